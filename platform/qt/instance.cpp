// One Brassleaf per user: a lock file decides who is first (it is stale only when its process
// has died); the first listens on a local socket that only this user can reach, and a later
// start asks it to come to the front. Both live in a folder of this user's alone, never in one
// another user made or may write into, where they could have put a lock and a socket first.
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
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

QString InstancePath(const std::string& name, const char* kind) {
    return g_folder + "/" + QString::fromStdString(name) + kind;
}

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
    } else if (!g_server->listen(socket)) {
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

void ReleaseFirstInstance() {
    // Closing removes the socket's file; the peers still connected are its children and go
    // with it.
    delete std::exchange(g_server, nullptr);
    if (g_lock) g_lock->unlock();
    g_lock.reset();
    g_folder.clear();
    g_instance_window = nullptr;
}

bool ActivateFirstInstance(const std::string& name) {
    if (g_folder.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(InstancePath(name, ".socket"));
    if (!socket.waitForConnected(2000)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(500);
    return true;
}

}  // namespace platform
