// The desktop services the menu starts: another program, and the help viewer.
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>
#include <QtMath>
#include <algorithm>

#include "platform/qt/window_impl.h"

namespace platform {
namespace {
QTextBrowser* g_help = nullptr;

constexpr int kHelpWidth = 640;
constexpr int kHelpHeight = 560;

// The help window's default size and place: 640 by 560, or wider where a line of the page cannot
// wrap, so that no horizontal scrollbar is needed; never larger than the screen's available area
// with the window manager's frame, and centred on it.
void PlaceHelp(QTextBrowser* help, QWidget* owner) {
    QScreen* screen =
        owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    // The frame is known once a window manager has put one round a window: the owner's is the
    // help window's too. Without an owner, room for a title bar and borders.
    QSize frame = owner != nullptr ? owner->frameGeometry().size() - owner->size() : QSize(8, 32);
    frame = frame.expandedTo(QSize(0, 0));
    // Laid out as narrow as it goes, the page is as wide as what cannot wrap.
    QTextDocument* document = help->document();
    const qreal text_width = document->textWidth();
    document->setTextWidth(1);
    const int least = qCeil(document->idealWidth());
    document->setTextWidth(text_width);
    const int chrome = 2 * help->frameWidth() + help->verticalScrollBar()->sizeHint().width() + 2;
    const int width = std::min(std::max(kHelpWidth, least + chrome), area.width() - frame.width());
    const int height = std::min(kHelpHeight, area.height() - frame.height());
    help->resize(width, height);
    help->move(area.x() + (area.width() - frame.width() - width) / 2,
               area.y() + (area.height() - frame.height() - height) / 2);
}

}  // namespace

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
        g_help->setOpenExternalLinks(false);
    }
    const QFileInfo file(QString::fromStdString(path));
    if (file.exists()) {
        g_help->setSource(QUrl::fromLocalFile(file.absoluteFilePath()), QTextDocument::HtmlResource);
    } else {
        g_help->setHtml("<p>The help file " + file.fileName().toHtmlEscaped() + " was not found.</p>");
    }
    // A window the user has open keeps the size and place the user gave it.
    if (!g_help->isVisible()) PlaceHelp(g_help, IsWindow(owner) ? owner->widget->window() : nullptr);
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}

}  // namespace platform
