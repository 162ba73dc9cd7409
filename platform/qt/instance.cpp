// One Brassleaf per user: a lock file decides who is first (it is stale only when its process
// has died); the first listens on a local socket that only this user can reach, and a later
// start asks it to come to the front.
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {

std::unique_ptr<QLockFile> g_lock;
QLocalServer* g_server = nullptr;
HWND g_instance_window = nullptr;

QString Folder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return dir;
}

QString SocketName(const std::string& name) {
    return QString::fromStdString(name) + "-" + QString::number(QDir::home().absolutePath().size()) + "-" +
           qEnvironmentVariable("USER", "user");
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
    const QString socket = SocketName(name);
    QLocalServer::removeServer(socket);  // a dead first instance's leftover
    g_server = new QLocalServer;
    g_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (g_server->listen(socket)) {
        QObject::connect(g_server, &QLocalServer::newConnection, g_server, [] {
            while (QLocalSocket* peer = g_server->nextPendingConnection()) {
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
    socket.connectToServer(SocketName(name));
    if (!socket.waitForConnected(2000)) return false;
    socket.write("raise\n");
    socket.waitForBytesWritten(2000);
    socket.waitForDisconnected(500);
    return true;
}

}  // namespace platform
