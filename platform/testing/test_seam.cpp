#include "platform/test_seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include "platform/qt/test_hooks.h"
#include "platform/qt/window_impl.h"

namespace platform::test {
namespace {


Qt::Key QtKey(int vk) {
    switch (vk) {
        case VK_BACK: return Qt::Key_Backspace;
        case VK_TAB: return Qt::Key_Tab;
        case VK_RETURN: return Qt::Key_Return;
        case VK_ESCAPE: return Qt::Key_Escape;
        case VK_PRIOR: return Qt::Key_PageUp;
        case VK_NEXT: return Qt::Key_PageDown;
        case VK_END: return Qt::Key_End;
        case VK_HOME: return Qt::Key_Home;
        case VK_LEFT: return Qt::Key_Left;
        case VK_UP: return Qt::Key_Up;
        case VK_RIGHT: return Qt::Key_Right;
        case VK_DOWN: return Qt::Key_Down;
        case VK_INSERT: return Qt::Key_Insert;
        case VK_DELETE: return Qt::Key_Delete;
        default: break;
    }
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
    return static_cast<Qt::Key>(vk);  // letters and digits share their codes
}

QString KeyText(int vk, bool shift) {
    switch (vk) {
        case VK_BACK: return "\b";
        case VK_TAB: return "\t";
        case VK_RETURN: return "\r";
        case VK_ESCAPE: return QString(QChar(0x1B));
        default: break;
    }
    if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift ? vk : vk + 32));
    if (vk >= '0' && vk <= '9') return QString(QChar(vk));
    return QString();
}

}  // namespace


namespace {
// The script answers as the user would: once the dialog is the active window.
void RunWhenActive(DialogScript script, HWND dialog, int tries) {
    if (!IsWindow(dialog)) return;
    QWidget* w = dialog->widget;
    if ((QApplication::activeWindow() == w && w->isVisible()) || tries == 0) {
        script(dialog);
        return;
    }
    QTimer::singleShot(5, [script, dialog, tries] { RunWhenActive(script, dialog, tries - 1); });
}
}  // namespace

void SetDialogScript(DialogScript script) {
    if (!script) return SetDialogStartedHook(nullptr);
    SetDialogStartedHook([script](HWND dialog) {
        QTimer::singleShot(0, [script, dialog] { RunWhenActive(script, dialog, 200); });
    });
}

void PressKey(HWND window, int vk, bool shift, bool control, bool alt) {
    if (!IsWindow(window)) return;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (control) mods |= Qt::ControlModifier;
    if (alt) mods |= Qt::AltModifier;
    Qt::Key key = QtKey(vk);
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    QString text = (control || alt) ? QString() : KeyText(vk, shift);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(window->widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    if (IsWindow(window)) QApplication::sendEvent(window->widget, &release);
}

void TypeText(HWND window, const std::string& cp1252_text) {
    for (char c : cp1252_text) {
        if (!IsWindow(window)) return;
        const QString text = FromCp1252(std::string(1, c));
        const QChar q = text.isEmpty() ? QChar() : text[0];
        const int key = q.isLetter() ? q.toUpper().unicode() : q.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(window->widget, &press);
    }
}

void Click(HWND window, int x, int y, bool right) {
    if (!IsWindow(window)) return;
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    const QPointF local(x, y);
    const QPointF global = window->widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(window->widget, &press);
    if (!IsWindow(window)) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->widget, &release);
}

void ClickButton(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return;
    if (auto* button = qobject_cast<QAbstractButton*>(item->widget.data())) button->click();
}

COLORREF PixelAt(HWND window, int x, int y) {
    QWidget* client = ClientOf(window);
    if (client == nullptr) return 0xFFFFFFFFu;
    const QImage image = client->grab().toImage();
    const QColor c = image.pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

}  // namespace platform::test
