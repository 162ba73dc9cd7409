// One Brassleaf per user: a lock file decides who is first (it is stale only when its process
// has died); the first listens on a local socket that only this user can reach, and a later
// start asks it to come to the front. Both live in a folder of this user's alone, never in one
// another user made or may write into, where they could have put a lock and a socket first.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {

std::unique_ptr<QLockFile> g_lock;
// Deleted by ReleaseFirstInstance while the application still runs, never at exit.
QLocalServer* g_server = nullptr;
HWND g_instance_window = nullptr;
// The folder the claim chose; a later start asks in the same one.
QString g_folder;
// The socket's file while this start listens there: bound here rather than by the server,
// which therefore does not remove it.
QString g_socket;

QString InstancePath(const std::string& name, const char* kind) {
    return g_folder + "/" + QString::fromStdString(name) + kind;
}

// A socket's address holds a path of at most 107 bytes; a runtime folder deep in a long home
// or build folder gives a longer one. The folder is then opened and the socket reached through
// its descriptor's name under /proc, which is short whatever the folder's own path.
class SocketAddress {
  public:
    explicit SocketAddress(const QString& path) {
        const QByteArray full = path.toLocal8Bit();
        std::string name = full.toStdString();
        if (name.size() >= sizeof address_.sun_path) {
            const auto slash = name.find_last_of('/');
            folder_ = ::open(name.substr(0, slash).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (folder_ < 0) return;
            name = "/proc/self/fd/" + std::to_string(folder_) + name.substr(slash);
            if (name.size() >= sizeof address_.sun_path) return;
        }
        address_.sun_family = AF_UNIX;
        name.copy(address_.sun_path, name.size());
        valid_ = true;
    }
    ~SocketAddress() {
        if (folder_ >= 0) ::close(folder_);
    }
    SocketAddress(const SocketAddress&) = delete;
    SocketAddress& operator=(const SocketAddress&) = delete;

    // A socket bound there and listening, or connected there; -1 when it cannot be.
    int Listen() const {
        return Socket(
            [](int fd, const sockaddr* a, socklen_t n) { return ::bind(fd, a, n) == 0 && ::listen(fd, 16) == 0; });
    }
    int Connect() const {
        return Socket([](int fd, const sockaddr* a, socklen_t n) { return ::connect(fd, a, n) == 0; });
    }

  private:
    template <typename Step>
    int Socket(Step step) const {
        if (!valid_) return -1;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        if (step(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_)) return fd;
        ::close(fd);
        return -1;
    }

    sockaddr_un address_{};
    int folder_ = -1;
    bool valid_ = false;
};

// Only a process of this same user may ask for the raise.
bool PeerIsThisUser(QLocalSocket* peer) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) ==
               0 &&
           credentials.uid == ::getuid();
}

void BringForward() {
    HWND w = g_instance_window;
    if (!IsWindow(w)) return;
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    SetForegroundWindow(w);
}

}  // namespace

void SetInstanceWindow(HWND window) { g_instance_window = window; }

bool ClaimFirstInstance(const std::string& name) {
    std::string why;
    g_folder = QString::fromStdString(GetPrivateRuntimeFolder(&why));
    if (g_folder.isEmpty()) {
        std::fprintf(stderr,
                     "brassleaf: no folder of this user's alone for the single-instance lock (%s); going on "
                     "without it, so a later start will not find this one\n",
                     why.c_str());
        return true;
    }
    g_lock = std::make_unique<QLockFile>(InstancePath(name, ".lock"));
    g_lock->setStaleLockTime(0);  // stale only when the holder's process is gone
    if (!g_lock->tryLock(0)) {
        g_lock.reset();
        return false;
    }
    const QString socket = InstancePath(name, ".socket");
    QLocalServer::removeServer(socket);  // a dead first instance's leftover
    g_server = new QLocalServer;
    g_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Looked at again now that the lock is held: the folder must not have changed hands since.
    if (const std::string problem = WhyNotPrivateFolder(g_folder.toStdString()); !problem.empty()) {
        std::fprintf(stderr, "brassleaf: %s %s; going on as the only instance\n", g_folder.toLocal8Bit().constData(),
                     problem.c_str());
    } else if (const int listening = SocketAddress(socket).Listen();
               listening < 0 || !g_server->listen(static_cast<qintptr>(listening))) {
        // Later starts then cannot find this one and start on their own; this one goes on.
        const std::string why = listening < 0 ? std::strerror(errno) : g_server->errorString().toStdString();
        if (listening >= 0) ::close(listening);
        std::fprintf(stderr, "brassleaf: cannot listen for later starts at %s (%s); going on as the only instance\n",
                     socket.toLocal8Bit().constData(), why.c_str());
    } else {
        g_socket = socket;
        QObject::connect(g_server, &QLocalServer::newConnection, g_server, [] {
            while (QLocalSocket* peer = g_server->nextPendingConnection()) {
                if (!PeerIsThisUser(peer)) {
                    peer->abort();
                    peer->deleteLater();
                    continue;
                }
                QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer] {
                    if (peer->readAll().startsWith("raise")) BringForward();
                    peer->disconnectFromServer();
                });
                QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            }
        });
    }
    return true;
}

void ReleaseFirstInstance() {
    // The peers still connected are the server's children and go with it.
    delete std::exchange(g_server, nullptr);
    if (!g_socket.isEmpty()) ::unlink(std::exchange(g_socket, QString()).toLocal8Bit().constData());
    if (g_lock) g_lock->unlock();
    g_lock.reset();
    g_folder.clear();
    g_instance_window = nullptr;
}

bool ActivateFirstInstance(const std::string& name) {
    if (g_folder.isEmpty()) return false;
    const int connected = SocketAddress(InstancePath(name, ".socket")).Connect();
    if (connected < 0) return false;
    QLocalSocket socket;
    if (!socket.setSocketDescriptor(connected)) {
        ::close(connected);
        return false;
    }
    socket.write("raise\n");
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(500);
    return true;
}

}  // namespace platform
