// For tests: scripted dialogs and injected keys, characters and clicks.
#include "platform/test_seam.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cstdio>
#include <utility>

#include "platform/qt/menu_impl.h"
#include "platform/qt/test_hooks.h"
#include "platform/qt/window_impl.h"

namespace platform::test {
namespace {

// Virtual keys that Qt numbers differently are translated one by one. The function keys and the
// codes both sides share are handled after the switch, so a key missing from both passes through
// with its number unchanged.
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
    // Both sides number the function keys consecutively, so the distance from F1 carries over:
    // VK_F3 is 0x72, two past VK_F1, and becomes Qt::Key_F1 + 2. The range ends at F24.
    if (vk >= VK_F1 && vk <= VK_F1 + 23) return static_cast<Qt::Key>(Qt::Key_F1 + (vk - VK_F1));
    return static_cast<Qt::Key>(vk);  // letters and digits share their codes
}

// Qt's edit widgets insert an event's text, not its key code, so the text must match the key.
// Arrows, function keys and other keys that type nothing get an empty string.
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
    // Virtual key codes of letters are the capitals; adding 32 gives the small letter, so 'A' (65)
    // without Shift becomes 'a' (97). Shift has no effect on the digits below.
    if (vk >= 'A' && vk <= 'Z') return QString(QChar(shift ? vk : vk + 32));
    if (vk >= '0' && vk <= '9') return QString(QChar(vk));
    return QString();
}

}  // namespace

namespace {

// Being local to the function, the reporter is built on first use, whichever of setting or
// reporting comes first.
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
    // Checked on each turn, since the dialog may have ended while the timer was pending. IsWindow
    // has to come first: only a live handle may be dereferenced.
    if (!IsWindow(dialog) || dialog->dialog_ended) return;
    QWidget* w = dialog->widget;
    // At tries == 0 the script runs even though the dialog never became active, so a desktop that
    // withholds activation cannot stall the test. Starting from 200 tries 5 ms apart, that is
    // after about a second.
    if ((QApplication::activeWindow() == w && w->isVisible()) || tries == 0) {
        script(dialog);
        // The script normally ends the dialog itself, so the handle is examined afresh before
        // anything is reported.
        if (IsWindow(dialog) && !dialog->dialog_ended) {
            ReportFailure("the dialog \"" + GetWindowText(dialog) + "\" was still up when its script ended");
            EndDialog(dialog, -1);
        }
        return;
    }
    // A timer rather than a sleep lets the dialog's modal loop go on delivering the events that
    // make it active. The lambda holds its own copy of the script, so installing another one
    // meanwhile does not change this run.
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
    // The zero timer puts the script off until an event loop turns, which for a dialog is its
    // modal loop; called straight from the hook, it would run before that loop could.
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
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, and widgets look for that code.
    if (key == Qt::Key_Tab && shift) key = Qt::Key_Backtab;
    // With Ctrl or Alt held the key is a command, so it carries no text that a widget might
    // insert.
    const QString text = (control || alt) ? QString() : KeyText(vk, shift);
    QTest::sendKeyEvent(QTest::Press, target, key, text, mods);
    // The press may have moved the focus or closed the window: the release goes where the
    // keyboard is now, as the window system would send it.
    if (QWidget* now = KeyboardTarget()) QTest::sendKeyEvent(QTest::Release, now, key, text, mods);
}

void TypeText(const std::string& cp1252_text) {
    for (char c : cp1252_text) {
        // Looked up again for every character, because the handling of the one before may have
        // moved the focus or closed the window. Typing stops when no target is left.
        QWidget* target = KeyboardTarget();
        if (target == nullptr) return;
        const QString text = FromCp1252(std::string(1, c));
        const QChar q = text.isEmpty() ? QChar() : text[0];
        // Qt's letter keys are the codes of the capitals, so 'a' is sent as key 0x41 with the text
        // "a". Case travels in the text alone, as no Shift is reported.
        const auto key = static_cast<Qt::Key>(q.isLetter() ? q.toUpper().unicode() : q.unicode());
        QTest::sendKeyEvent(QTest::Press, target, key, text, Qt::NoModifier);
        if (QWidget* now = KeyboardTarget()) QTest::sendKeyEvent(QTest::Release, now, key, text, Qt::NoModifier);
    }
}

void CommitText(const std::string& utf8_text) {
    QWidget* target = KeyboardTarget();
    if (target == nullptr) return;
    // Key code 0 matches no key, so only the text can have an effect. No release follows.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromStdString(utf8_text));
    QApplication::sendEvent(target, &press);
}

namespace {

// The handle is dereferenced only once IsWindow has confirmed it; callers get nullptr for a
// missing window and must check.
QWidget* WidgetOf(HWND window) { return IsWindow(window) ? window->widget.data() : nullptr; }

// qobject_cast answers nullptr for a null widget as well as for one of another type, so callers
// need a single check for both.
template <typename T>
T* WidgetAs(HWND window) {
    return qobject_cast<T*>(WidgetOf(window));
}

}  // namespace

std::vector<std::string> ListEntries(HWND list) {
    std::vector<std::string> entries;
    if (auto* widget = WidgetAs<QListWidget>(list))
        for (int i = 0; i < widget->count(); ++i) entries.push_back(ToCp1252(widget->item(i)->text()));
    return entries;
}

int ListCurrentRow(HWND list) {
    auto* widget = WidgetAs<QListWidget>(list);
    return widget == nullptr ? -1 : widget->currentRow();
}

Rect ListEntryRect(HWND list, int row) {
    auto* widget = WidgetAs<QListWidget>(list);
    // QListWidget::item answers nullptr for a negative row or one past the end, which covers bad
    // rows without a range check.
    QListWidgetItem* item = widget == nullptr ? nullptr : widget->item(row);
    if (item == nullptr) return Rect{0, 0, 0, 0};
    // Entries are laid out in the viewport, which sits inside the list's frame.
    const QRect r = widget->visualItemRect(item).translated(widget->viewport()->mapTo(widget, QPoint(0, 0)));
    // QRect::right() is the last pixel inside, so the edges are computed from the width and height
    // instead: left 2 and width 100 give right 102, one past the entry.
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

bool IsShown(HWND window) {
    QWidget* widget = WidgetOf(window);
    return widget != nullptr && widget->isVisible();
}

COLORREF BackgroundColour(HWND window) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) return 0xFFFFFFFFu;
    // This is the palette's entry, not a painted pixel; PixelAt reads what is really drawn.
    const QColor c = widget->palette().color(QPalette::Window);
    return RGB(c.red(), c.green(), c.blue());
}

ScrollBarShown ShownScrollBar(HWND bar) {
    auto* slider = WidgetAs<QAbstractSlider>(bar);
    if (slider == nullptr) return ScrollBarShown{0, 0, 0};
    return ScrollBarShown{slider->value(), slider->minimum(), slider->maximum()};
}

void ScrollByUser(HWND bar, int sb_code) {
    auto* slider = WidgetAs<QAbstractSlider>(bar);
    if (slider == nullptr) return;
    // What a click on the arrows or the trough makes of it.
    switch (sb_code) {
        case SB_LINEUP:
            // triggerAction emits actionTriggered as the mouse does, before Qt takes over the new
            // value. A plain setValue would skip that signal.
            return slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
        case SB_LINEDOWN:
            return slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        case SB_PAGEUP:
            return slider->triggerAction(QAbstractSlider::SliderPageStepSub);
        case SB_PAGEDOWN:
            return slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        default:
            return;
    }
}

namespace {

QAction* ActionOf(HMENU menu, int id) {
    if (menu == nullptr) return nullptr;
    // find, unlike operator[], leaves the map unchanged when the id is not there.
    const auto found = menu->actions.find(id);
    return found == menu->actions.end() ? nullptr : found->second;
}

}  // namespace

MenuMark ShownMark(HMENU menu, int id) {
    const QAction* action = ActionOf(menu, id);
    if (action == nullptr) return MenuMark::Missing;
    // Must precede the isChecked test: an action that is not checkable also answers false there
    // and would pass for an empty box.
    if (!action->isCheckable()) return MenuMark::None;
    return action->isChecked() ? MenuMark::Tick : MenuMark::EmptyBox;
}

void ChooseMenuItem(HMENU menu, int id) {
    if (QAction* action = ActionOf(menu, id)) action->trigger();
}

// This and the next two act on the widget directly, going around ShowWindow and MoveWindow, so the
// change reaches the layer from outside as a window manager's would.
void MinimiseByWindowManager(HWND window) {
    if (QWidget* widget = WidgetOf(window)) widget->showMinimized();
}

void MoveByWindowManager(HWND window, int x, int y) {
    if (QWidget* widget = WidgetOf(window)) widget->move(x, y);
}

void ResizeByWindowManager(HWND window, int width, int height) {
    if (QWidget* widget = WidgetOf(window)) widget->resize(width, height);
}

bool DestroyWindowNow(HWND window) {
    // Taken before DestroyWindow, after which the handle no longer leads to the widget. QPointer
    // turns null by itself when the widget is deleted, and it is null from the start for a missing
    // window, which therefore answers true.
    const QPointer<QWidget> widget = WidgetOf(window);
    DestroyWindow(window);
    // A null receiver carries out the pending deletions of all objects, not just this window's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return widget.isNull();
}

namespace {

// A context menu runs its own loop until the user picks something; in a test nobody would, so
// one that a click opens is closed as soon as it shows, as Escape would close it.
class PopupCloser : public QObject {
  public:
    // As a filter on the application it sees every object's events, so once installed it closes
    // any QMenu that is shown. Closing waits for the next loop turn, after the Show event is done,
    // and is dropped if the menu is deleted first. False lets each event go on to its receiver.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* menu = qobject_cast<QMenu*>(watched)) QTimer::singleShot(0, menu, &QMenu::close);
        }
        return false;
    }
};

void CloseContextMenus() {
    // The static's initialiser runs once, so repeated clicks do not stack up filters. The
    // application object must exist by then.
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
    // childAt answers nullptr where no child covers the point, and the window itself is then the
    // target. Otherwise the point is shifted: (15, 26) over a direct child placed at (10, 20)
    // becomes (5, 6).
    QWidget* inner = outer->childAt(x, y);
    if (inner == nullptr) return {outer, QPoint(x, y)};
    return {inner, inner->mapFrom(outer, QPoint(x, y))};
}

}  // namespace

void Click(HWND window, int x, int y, bool right) {
    if (!IsWindow(window)) return;
    // Has to come before the click, which would not return while a menu it opened was running its
    // own loop.
    CloseContextMenus();
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    const auto [target, at] = UnderPointer(window, x, y);
    QTest::mouseClick(target, button, Qt::NoModifier, at);
}

void DoubleClick(HWND window, int x, int y) {
    if (!IsWindow(window)) return;
    // Found once, before the first click, so the whole sequence goes to the same widget.
    const auto [target, at] = UnderPointer(window, x, y);
    // What widgets receive from the window system: press, release, then the second press as a
    // double click, and its release.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
}

void Wheel(HWND window, int x, int y, int delta) {
    if (!IsWindow(window)) return;
    const auto [target, at] = UnderPointer(window, x, y);
    // Qt's angle delta also counts 120 a notch, positive away from the user, so `delta` needs no
    // conversion. The empty pixel delta marks a plain wheel.
    QWheelEvent turn(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &turn);
}

void ClickButton(HWND dialog, int id) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return;
    // A control that is not a button casts to nullptr and is left alone; click() does nothing on a
    // disabled button.
    if (auto* button = qobject_cast<QAbstractButton*>(item->widget.data())) button->click();
}

COLORREF PixelAt(HWND window, int x, int y) {
    QWidget* client = ClientOf(window);
    if (client == nullptr) return 0xFFFFFFFFu;
    // grab() renders the widget into a pixmap, so the window need not be visible or uncovered on
    // the screen.
    const QImage image = client->grab().toImage();
    // Outside the image pixelColor answers an invalid colour, whose parts are all 0, hence black.
    const QColor c = image.pixelColor(x, y);
    return RGB(c.red(), c.green(), c.blue());
}

namespace {

// A printer the user chose that cannot take the document, as a PDF file in a folder that is
// not there: every page fails with the reason.
class FailedDocument : public PrintDocument {
  public:
    explicit FailedDocument(std::string error) : error_(std::move(error)) {}
    // The paper is still answered, so a caller can lay out its pages before the first Page call
    // fails.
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
    // Copied because the hook outlives this call and the caller's string.
    const std::string file = *path;
    SetPrinterChoiceHook([file]() -> std::unique_ptr<PrintDocument> {
        if (file.empty()) return nullptr;
        std::string error;
        // The file is opened at each print, not when the path is chosen, so a bad path shows up
        // only then, as the failing document below.
        if (auto document = OpenPdfDocument(file, PAPER_A4, &error)) return document;
        return std::make_unique<FailedDocument>(error);
    });
}

void ProcessEvents() {
    // Each pass may queue more work, such as a posted message asking for a paint; the fixed count
    // ends this even when handlers keep queuing.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The condition is called repeatedly between rounds of events, so it should be quick and free of
// side effects.
bool WaitFor(const std::function<bool()>& condition, int timeout_ms) { return QTest::qWaitFor(condition, timeout_ms); }

}  // namespace platform::test
