// The desktop services the menu starts: another program, and the help viewer.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {
QTextBrowser* g_help = nullptr;
}

std::string GetProgramFolder() { return QCoreApplication::applicationDirPath().toStdString() + "/"; }

bool StartProgram(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromStdString(candidate));
        if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
    }
    return false;
}

bool WinHelp(HWND owner, const std::string& path, UINT command) {
    if (command == HELP_QUIT) {
        if (g_help) g_help->close();
        delete g_help;
        g_help = nullptr;
        return true;
    }
    if (g_help == nullptr) {
        g_help = new QTextBrowser;
        g_help->setWindowTitle("Brassleaf Help");
        g_help->resize(640, 560);
        g_help->setOpenExternalLinks(false);
    }
    const QFileInfo file(QString::fromStdString(path));
    if (file.exists()) {
        g_help->setSource(QUrl::fromLocalFile(file.absoluteFilePath()), QTextDocument::HtmlResource);
    } else {
        g_help->setHtml("<p>The help file " + file.fileName().toHtmlEscaped() + " was not found.</p>");
    }
    (void)owner;
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

}  // namespace platform
