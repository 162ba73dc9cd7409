// For tests: scripted dialogs and injected keys, characters and clicks.
#include "platform/test_seam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "platform/qt/test_hooks.h"
#include "platform/qt/window_impl.h"

namespace platform::test {
namespace {

Qt::Key QtKey(int vk) {
    switch (vk) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_TAB:
            return Qt::Key_Tab;
        case VK_RETURN:
            return Qt::Key_Return;
        case VK_ESCAPE:
            return Qt::Key_Escape;
        case VK_PRIOR:
            return Qt::Key_PageUp;
        case VK_NEXT:
            return Qt::Key_PageDown;
        case VK_END:
            return Qt::Key_End;
        case VK_HOME:
            return Qt::Key_Home;
        case VK_LEFT:
            return Qt::Key_Left;
        case VK_UP:
            return Qt::Key_Up;
        case VK_RIGHT:
            return Qt::Key_Right;
        case VK_DOWN:
            return Qt::Key_Down;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        default:
            break;
    }
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
    return static_cast<Qt::Key>(vk);  // letters and digits share their codes
}

QString KeyText(int vk, bool shift) {
    switch (vk) {
        case VK_BACK:
            return "\b";
        case VK_TAB:
            return "\t";
        case VK_RETURN:
            return "\r";
        case VK_ESCAPE:
            return QString(QChar(0x1B));
        default:
            break;
    }
    if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift ? vk : vk + 32));
    if (vk >= '0' && vk <= '9') return QString(QChar(vk));
    return QString();
}

}  // namespace

namespace {

FailureReporter& Reporter() {
    static FailureReporter reporter;
    return reporter;
}

void ReportFailure(const std::string& what) {
    if (Reporter())
        Reporter()(what);
    else
        std::fprintf(stderr, "test seam: %s\n", what.c_str());
}

// The script answers as the user would: once the dialog is the active window.
void RunWhenActive(DialogScript script, HWND dialog, int tries) {
    if (!IsWindow(dialog) || dialog->dialog_ended) return;
    QWidget* w = dialog->widget;
    if ((QApplication::activeWindow() == w && w->isVisible()) || tries == 0) {
        script(dialog);
        if (IsWindow(dialog) && !dialog->dialog_ended) {
            ReportFailure("the dialog \"" + GetWindowText(dialog) + "\" was still up when its script ended");
            EndDialog(dialog, -1);
        }
        return;
    }
    QTimer::singleShot(5, [script, dialog, tries] { RunWhenActive(script, dialog, tries - 1); });
}

QWidget* KeyboardTarget() {
    if (QWidget* focus = QApplication::focusWidget()) return focus;
    return QApplication::activeWindow();
}

}  // namespace

void SetFailureReporter(FailureReporter reporter) { Reporter() = std::move(reporter); }

void SetDialogScript(DialogScript script) {
    if (!script) return SetDialogStartedHook(nullptr);
    SetDialogStartedHook(
        [script](HWND dialog) { QTimer::singleShot(0, [script, dialog] { RunWhenActive(script, dialog, 200); }); });
}

void PressKey(int vk, bool shift, bool control, bool alt) {
    QWidget* target = KeyboardTarget();
    if (target == nullptr) return;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (control) mods |= Qt::ControlModifier;
    if (alt) mods |= Qt::AltModifier;
    Qt::Key key = QtKey(vk);
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    const QString text = (control || alt) ? QString() : KeyText(vk, shift);
    QTest::sendKeyEvent(QTest::Press, target, key, text, mods);
    // The press may have moved the focus or closed the window: the release goes where the
    // keyboard is now, as the window system would send it.
    if (QWidget* now = KeyboardTarget()) QTest::sendKeyEvent(QTest::Release, now, key, text, mods);
}

void TypeText(const std::string& cp1252_text) {
    for (char c : cp1252_text) {
        QWidget* target = KeyboardTarget();
        if (target == nullptr) return;
        const QString text = FromCp1252(std::string(1, c));
        const QChar q = text.isEmpty() ? QChar() : text[0];
        const auto key = static_cast<Qt::Key>(q.isLetter() ? q.toUpper().unicode() : q.unicode());
        QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
        if (QWidget* now = KeyboardTarget()) QTest::sendKeyEvent(QTest::Release, now, key, text, Qt::NoModifier);
    }
}

namespace {

// A context menu runs its own loop until the user picks something; in a test nobody would, so
// one that a click opens is closed as soon as it shows, as Escape would close it.
class PopupCloser : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) QTimer::singleShot(0, menu, &QMenu::close);
        }
        return false;
    }
};

void CloseContextMenus() {
    static PopupCloser* closer = [] {
        auto* c = new PopupCloser;
        qApp->installEventFilter(c);
        return c;
    }();
    (void)closer;
}

// The widget a real pointer at (x, y) of the window would reach, and the point in its terms.
std::pair<QWidget*, QPoint> UnderPointer(HWND window, int x, int y) {
    QWidget* outer = window->widget;
    QWidget* inner = outer->childAt(x, y);
    if (inner == nullptr) return {outer, QPoint(x, y)};
    return {inner, inner->mapFrom(outer, QPoint(x, y))};
}

}  // namespace

void Click(HWND window, int x, int y, bool right) {
    if (!IsWindow(window)) return;
    CloseContextMenus();
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    const auto [target, at] = UnderPointer(window, x, y);
    QTest::mouseClick(target, button, Qt::NoModifier, at);
}

void DoubleClick(HWND window, int x, int y) {
    if (!IsWindow(window)) return;
    const auto [target, at] = UnderPointer(window, x, y);
    // What widgets receive from the window system: press, release, then the second press as a
    // double click, and its release.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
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

namespace {

// A printer the user chose that cannot take the document, as a PDF file in a folder that is
// not there: every page fails with the reason.
class FailedDocument : public PrintDocument {
  public:
    explicit FailedDocument(std::string error) : error_(std::move(error)) {}
    PaperSize Paper() const override { return PAPER_A4; }
    bool Page(const PrintPage&) override { return false; }
    bool Finish() override { return false; }
    void Abort() override {}
    std::string Error() const override { return error_; }

  private:
    std::string error_;
};

}  // namespace

void ChoosePdfPrinter(const std::string* path) {
    if (path == nullptr) return SetPrinterChoiceHook(nullptr);
    const std::string file = *path;
    SetPrinterChoiceHook([file]() -> std::unique_ptr<PrintDocument> {
        if (file.empty()) return nullptr;
        std::string error;
        if (auto document = OpenPdfDocument(file, PAPER_A4, &error)) return document;
        return std::make_unique<FailedDocument>(error);
    });
}

void ProcessEvents() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

bool WaitFor(const std::function<bool()>& condition, int timeout_ms) { return QTest::qWaitFor(condition, timeout_ms); }

}  // namespace platform::test
