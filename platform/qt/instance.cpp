// One Brassleaf per user: a lock file decides who is first (it is stale only when its process
// has died); the first listens on a local socket that only this user can reach, and a later
// start asks it to come to the front. Both live in the user's private runtime folder, never in
// the shared temporary folder where another user could take the name first.
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {

std::unique_ptr<QLockFile> g_lock;
QLocalServer* g_server = nullptr;
HWND g_instance_window = nullptr;

// A folder of ours alone: a directory, owned by this user, reachable by nobody else (the same
// test as the runtime folder's).
bool IsPrivateFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

QString Folder() { return QString::fromStdString(GetPrivateRuntimeFolder()); }

QString SocketPath(const std::string& name) { return Folder() + "/" + QString::fromStdString(name) + ".socket"; }

// Only a process of this same user may ask for the raise.
bool PeerIsThisUser(QLocalSocket* peer) {
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    return ::getsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials,
                        &size) == 0 &&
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
    g_lock = std::make_unique<QLockFile>(Folder() + "/" + QString::fromStdString(name) + ".lock");
    g_lock->setStaleLockTime(0);  // stale only when the holder's process is gone
    if (!g_lock->tryLock(0)) {
        g_lock.reset();
        return false;
    }
    const QString socket = SocketPath(name);
    QLocalServer::removeServer(socket);  // a dead first instance's leftover
    g_server = new QLocalServer;
    g_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!IsPrivateFolder(Folder().toStdString()) || !g_server->listen(socket)) {
        // Later starts then cannot find this one and start on their own; this one goes on.
        std::fprintf(stderr, "brassleaf: cannot listen for later starts at %s (%s); going on as the only instance\n",
                     socket.toLocal8Bit().constData(), g_server->errorString().toLocal8Bit().constData());
    } else {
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

bool ActivateFirstInstance(const std::string& name) {
    QLocalSocket socket;
    socket.connectToServer(SocketPath(name));
    if (!socket.waitForConnected(2000)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(500);
    return true;
}

}  // namespace platform
