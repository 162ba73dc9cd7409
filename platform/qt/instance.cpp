// One Brassleaf per user: a lock file decides who is first (it is stale only when its process
// has died); the first listens on a local socket that only this user can reach, and a later
// start asks it to come to the front. Both live in a folder of this user's alone, never in one
// another user made or may write into, where they could have put a lock and a socket first.
// The socket is a plain AF_UNIX one watched by the event loop: the whole exchange is one word.
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLockFile>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {

class InstanceServer;

std::unique_ptr<QLockFile> g_lock;
// Deleted by ReleaseFirstInstance while the application still runs, never at exit.
InstanceServer* g_server = nullptr;
HWND g_instance_window = nullptr;
// The folder the claim chose; a later start asks in the same one.
QString g_folder;
// The socket's file while this start listens there, removed when the claim is given up.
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
bool PeerIsThisUser(int peer) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
}

void BringForward() {
    HWND w = g_instance_window;
    if (!IsWindow(w)) return;
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    SetForegroundWindow(w);
}

// Waits at most `timeout` for `events` on `fd`; false when they did not come.
bool WaitFor(int fd, short events, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd watched{fd, events, 0};
        const int ready =
            ::poll(&watched, 1, static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count())));
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

// The listening socket and the starts connected to it, each watched by the event loop. A peer
// is heard once: what it sent first is looked at and the connection is closed, as a later start
// sends its whole request at once.
class InstanceServer : public QObject {
  public:
    explicit InstanceServer(int listening) : listening_(listening) {
        // Taking the starts waiting must never hold up the loop.
        ::fcntl(listening_, F_SETFL, ::fcntl(listening_, F_GETFL) | O_NONBLOCK);
        auto* notifier = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
        QObject::connect(notifier, &QSocketNotifier::activated, this, [this] { Accept(); });
    }
    ~InstanceServer() override {
        // The peers' notifiers are children and go after this; their sockets are closed here.
        for (QObject* child : children()) {
            if (auto* peer = qobject_cast<QSocketNotifier*>(child); peer && peer->socket() != listening_)
                ::close(static_cast<int>(peer->socket()));
        }
        ::close(listening_);
    }
    InstanceServer(const InstanceServer&) = delete;
    InstanceServer& operator=(const InstanceServer&) = delete;

  private:
    void Accept() {
        for (;;) {
            const int peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (peer < 0) {
                if (errno == EINTR) continue;
                return;  // none waiting (EAGAIN), or one that went before it was taken
            }
            if (!PeerIsThisUser(peer)) {
                ::close(peer);
                continue;
            }
            auto* notifier = new QSocketNotifier(peer, QSocketNotifier::Read, this);
            QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] { Hear(notifier); });
        }
    }

    static void Hear(QSocketNotifier* notifier) {
        const int peer = static_cast<int>(notifier->socket());
        char said[64];
        ssize_t got = 0;
        do got = ::recv(peer, said, sizeof said, 0);
        while (got < 0 && errno == EINTR);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // nothing after all
        notifier->setEnabled(false);
        ::close(peer);
        notifier->deleteLater();
        if (got > 0 && std::string_view(said, static_cast<std::size_t>(got)).starts_with("raise")) BringForward();
    }

    int listening_;
};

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
    ::unlink(socket.toLocal8Bit().constData());  // a dead first instance's leftover
    // Looked at again now that the lock is held: the folder must not have changed hands since.
    if (const std::string problem = WhyNotPrivateFolder(g_folder.toStdString()); !problem.empty()) {
        std::fprintf(stderr, "brassleaf: %s %s; going on as the only instance\n", g_folder.toLocal8Bit().constData(),
                     problem.c_str());
    } else if (const int listening = SocketAddress(socket).Listen(); listening < 0) {
        // Later starts then cannot find this one and start on their own; this one goes on.
        std::fprintf(stderr, "brassleaf: cannot listen for later starts at %s (%s); going on as the only instance\n",
                     socket.toLocal8Bit().constData(), std::strerror(errno));
    } else {
        g_server = new InstanceServer(listening);
        g_socket = socket;
    }
    return true;
}

void ReleaseFirstInstance() {
    // The peers still connected go with the server.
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
    // The request whole, then a short wait for the first instance to hang up once it has it.
    constexpr std::string_view request = "raise\n";
    std::size_t sent = 0;
    while (sent < request.size() && WaitFor(connected, POLLOUT, std::chrono::milliseconds(2000))) {
        const ssize_t n = ::send(connected, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
    char ignored[64];
    while (WaitFor(connected, POLLIN, std::chrono::milliseconds(500))) {
        const ssize_t n = ::recv(connected, ignored, sizeof ignored, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) break;
    }
    ::close(connected);
    return true;
}

}  // namespace platform
