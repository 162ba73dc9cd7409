// The standard controls: edit, scrollbar, static, button and list box. Every input a control
// receives becomes a message to its window procedure first; the class's own procedure does the
// ordinary work when a subclass passes the message on.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QValidator>
#include <QWheelEvent>
#include <utility>

#include "platform/cp1252.h"
#include "platform/qt/gdi_impl.h"
#include "platform/qt/window_impl.h"

namespace platform {

// Turns Qt input and signals into Windows-style messages, and carries such messages out on Qt
// widgets. CreateControlWidget builds the widget for a class name, and StandardProc gives the
// procedure that handles its messages. An edit sends keys and clicks through SendMessage first;
// what reaches EditProc is done by the widget's Base, with the original Qt event kept at hand
// meanwhile. Buttons and lists report to the parent by WM_COMMAND, scrollbars by WM_VSCROLL. A
// scrollbar's position belongs to the program: SetScrollRange and SetScrollPos change it, while
// the user's actions only ask for a change.
int VirtualKeyOf(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_End:
            return VK_END;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Insert:
            return VK_INSERT;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        default:
            break;
    }
    // Both sets number the function keys in sequence, so the offset carries over: F5 is VK_F1 + 4.
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F24) return VK_F1 + (key->key() - Qt::Key_F1);
    // For letters and digits Qt's key codes are the upper-case ASCII codes, which are the virtual
    // key codes too.
    if ((key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z) || (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9))
        return key->key();
    // 0 means no virtual key; keyPressEvent then sends no WM_KEYDOWN but may still send the key's
    // characters.
    return 0;
}

namespace {

// "Typing stops at the right edge": a text wider than the field is refused, as QLineEdit's own
// scroll rule would start scrolling there. The same check forces upper case.
class FitValidator : public QValidator {
  public:
    FitValidator(QLineEdit* edit, bool upper) : QValidator(edit), edit_(edit), upper_(upper) {}
    State validate(QString& input, int&) const override {
        // A validator may change its input, so the text is put in upper case here and measured in
        // the form it will have.
        if (upper_) input = input.toUpper();
        // The room is the field's width less QLineEdit's own margin of 2 on each side; the
        // text margins that keep the text off a drawn border are not taken from it.
        const int room = edit_->contentsRect().width() - 4;
        // Invalid makes QLineEdit refuse the edit, where Intermediate would let it stand. One
        // pixel is kept spare: a field with a contents width of 50 has a room of 46 and takes a
        // text 45 wide, not one of 46.
        return edit_->fontMetrics().horizontalAdvance(input) + 1 <= room ? Acceptable : Invalid;
    }

  private:
    QLineEdit* edit_;
    bool upper_;
};

// An edit control whose input makes a round trip. The Qt event handlers turn keys and clicks into
// messages to the window's procedure, where a subclass may change or swallow them; those passed on
// arrive at EditProc and then Base, which does the work with QLineEdit's own functions.
class EditWidget : public QLineEdit {
  public:
    explicit EditWidget(HWND window, QWidget* parent)
        : QLineEdit(parent), window_(window), bordered_((window->style & WS_BORDER) != 0) {
        // A click does not give focus by itself: Base sets the focus when WM_LBUTTONDOWN or
        // WM_RBUTTONDOWN arrives, so a procedure that swallows the click also keeps the focus from
        // moving.
        setFocusPolicy(Qt::TabFocus);
        // Text dragged in or out would change the field without any message to the procedure.
        setDragEnabled(false);
        setAcceptDrops(false);
        setFrame(false);
        // A white field, framed in black when it has a border. Painted here rather than by a
        // style sheet, which would be parsed again for each of the register's many fields.
        setAutoFillBackground(true);
        if (palette().color(QPalette::Base) != Qt::white) {  // the desktop's own fields may not be white
            QPalette white = palette();
            white.setColor(QPalette::Base, Qt::white);
            setPalette(white);
        }
        // Keeps the text clear of the one-pixel frame that paintEvent draws.
        if (bordered_) setTextMargins(1, 1, 1, 1);
        // The validator is a child of the edit, which deletes it.
        setValidator(new FitValidator(this, (window->style & ES_UPPERCASE) != 0));
        // The low two bits of the style hold the alignment; any value other than centre or right
        // is taken as left.
        const uint32_t align = window->style & 3;
        setAlignment((align == ES_CENTER  ? Qt::AlignHCenter
                      : align == ES_RIGHT ? Qt::AlignRight
                                          : Qt::AlignLeft) |
                     Qt::AlignVCenter);
    }

    // The class's ordinary handling, reached when the procedure passes a message on.
    LRESULT Base(UINT message, WPARAM wparam, LPARAM lparam) {
        switch (message) {
            case WM_KEYDOWN:
                return KeyDown(static_cast<int>(wparam));
            case WM_CHAR:
                return Char(static_cast<unsigned char>(wparam));
            case WM_CUT:
                // Calls QLineEdit directly; sending WM_CUT again from here would come back to this
                // case without end.
                cut();
                return 0;
            case WM_COPY:
                copy();
                return 0;
            case WM_PASTE:
                PasteConverted();
                return 0;
            case WM_UNDO:
                undo();
                return 1;
            case EM_REPLACESEL:
                // insert replaces the selected text, or adds at the cursor when nothing is
                // selected.
                insert(FromCp1252(reinterpret_cast<const char*>(lparam)));
                return 0;
            case WM_LBUTTONDOWN:
                setFocus(Qt::MouseFocusReason);
                // The real press lets QLineEdit start a selection by dragging. A message sent by
                // other code has no event behind it, so it only places the cursor at the
                // coordinates packed in lparam.
                if (mouse_in_delivery_)
                    QLineEdit::mousePressEvent(mouse_in_delivery_);
                else
                    setCursorPosition(cursorPositionAt(QPoint(LOWORD(lparam), HIWORD(lparam))));
                return 0;
            case WM_RBUTTONDOWN:
                setFocus(Qt::MouseFocusReason);
                // The casts bring back the sign lost in packing: an x of -5 travels as 65531 and
                // is read as -5 again.
                ShowContextMenu(QPoint(static_cast<int16_t>(LOWORD(lparam)), static_cast<int16_t>(HIWORD(lparam))));
                return 0;
            case WM_SETTEXT:
                setText(FromCp1252(reinterpret_cast<const char*>(lparam)));
                return 1;
            case WM_GETTEXTLENGTH:
                // Counted in Windows-1252 bytes, the same form that WM_GETTEXT hands to CopyText.
                return static_cast<LRESULT>(ToCp1252(text()).size());
            case WM_GETTEXT:
                return CopyText(ToCp1252(text()), wparam, lparam);
            // wparam is the start and lparam the end, one past the last character selected. A
            // negative start removes the selection; a negative end, or one beyond the text,
            // reaches to the end. So 0 and -1 select everything, and 2 and 5 select the three
            // characters from index 2.
            case EM_SETSEL: {
                const int start = static_cast<int>(wparam);
                const int end = static_cast<int>(lparam);
                if (start < 0)
                    deselect();
                else if (end < 0 || end > text().size())
                    setSelection(start, text().size() - start);
                else
                    setSelection(start, end - start);
                return 0;
            }
            // Packs the start in the low word and the end in the high word; a selection from 2 to
            // 5 gives 5 * 65536 + 2 = 327682. With nothing selected both are the cursor position,
            // so equal halves mean a bare cursor.
            case EM_GETSEL: {
                const int start = hasSelectedText() ? selectionStart() : cursorPosition();
                const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
                return static_cast<LRESULT>(MAKELONG(static_cast<uint16_t>(start), static_cast<uint16_t>(end)));
            }
            case EM_LIMITTEXT:
                // A limit of 0 stands for the largest one given here, not for a field that takes
                // no text.
                setMaxLength(wparam == 0 ? 32767 : static_cast<int>(wparam));
                return 0;
            case WM_SETFONT:
                if (lparam || wparam) setFont(ToQFont(reinterpret_cast<GdiObject*>(wparam)));
                return 0;
            default:
                return DefWindowProc(window_, message, wparam, lparam);
        }
    }

  protected:
    // In a dialog, Tab, Return and Escape belong to the dialog's own keyboard handling.
    bool InDialog() const { return window_->parent != nullptr && window_->parent->dialog_proc != nullptr; }

    bool event(QEvent* e) override {
        // Tab and Backtab would move Qt's focus before keyPressEvent: they are keys here.
        if (e->type() == QEvent::KeyPress && !InDialog()) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        // Qt asks with this event before it tries a key as a shortcut. Accepting it makes the key
        // arrive as an ordinary press, so keyPressEvent handles undo, redo and select-all even if
        // a menu uses the same keys.
        if (e->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                key->matches(QKeySequence::SelectAll)) {
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }

    // The order matters: editing shortcuts become their own messages and end there; other keys
    // send WM_KEYDOWN first, if they have a virtual key, and then WM_CHAR for each character.
    // Backspace shows why both are needed: KeyDown does nothing for VK_BACK, and the character 8
    // that follows does the deleting.
    void keyPressEvent(QKeyEvent* e) override {
        if (window_->destroyed) return;
        if (InDialog() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)) {
            // An ignored key event goes on to the parent widget, where the dialog can act on it.
            e->ignore();
            return;
        }
        if (e->matches(QKeySequence::Cut)) return Send(WM_CUT, 0);
        if (e->matches(QKeySequence::Copy)) return Send(WM_COPY, 0);
        if (e->matches(QKeySequence::Paste)) return Send(WM_PASTE, 0);
        if (e->matches(QKeySequence::Undo)) return Send(WM_UNDO, 0);
        // Redo is dropped without a message, so the procedure never hears of it.
        if (e->matches(QKeySequence::Redo)) return;
        const int vk = VirtualKeyOf(e);
        // The outer event is kept and put back because a procedure may run its own event loop, in
        // which another key can arrive before this message has returned.
        QKeyEvent* outer = std::exchange(key_in_delivery_, e);
        if (vk != 0) Send(WM_KEYDOWN, static_cast<WPARAM>(vk));
        key_in_delivery_ = outer;
        // The characters of the key follow, as the message loop's translation makes them: of the
        // keys with Ctrl, only Ctrl+A's means anything to an edit control.
        if (e->matches(QKeySequence::SelectAll)) {
            // The procedure may have destroyed the window while it handled WM_KEYDOWN.
            if (IsWindow(window_)) Send(WM_CHAR, kSelectAllChar);
            return;
        }
        if ((e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) return;
        // Taken as whole code points, so a character stored as two UTF-16 units is not split. One
        // that Windows-1252 lacks is left out.
        for (char32_t cp : e->text().toUcs4()) {
            // Checked before each character, as handling the one before may have closed the
            // window.
            if (!IsWindow(window_)) return;
            if (auto c = CodePointToCp1252(cp)) Send(WM_CHAR, static_cast<unsigned char>(*c));
        }
    }

    // Text from an input method or a dead key comes here instead of as a key press. Only committed
    // text is used, and it takes the same WM_CHAR path as typing, so a subclass can filter it too.
    // Text still being composed is not shown in the field.
    void inputMethodEvent(QInputMethodEvent* e) override {
        for (char32_t cp : e->commitString().toUcs4()) {
            if (auto c = CodePointToCp1252(cp)) Send(WM_CHAR, static_cast<unsigned char>(*c));
        }
    }

    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        const LPARAM at = static_cast<LPARAM>(MAKELONG(static_cast<uint16_t>(p.x()), static_cast<uint16_t>(p.y())));
        // Starts as not passed on; EditProc sets it if WM_LBUTTONDOWN gets that far. The move and
        // release handlers depend on it.
        pressed_passed_ = false;
        QMouseEvent* outer = std::exchange(mouse_in_delivery_, e);
        if (e->button() == Qt::LeftButton) {
            Send(WM_LBUTTONDOWN, 0, at);
        } else if (e->button() == Qt::RightButton) {
            Send(WM_RBUTTONDOWN, 0, at);
        }
        mouse_in_delivery_ = outer;
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // If a subclass swallowed the press, QLineEdit never saw it and must not start selecting
        // from the moves that follow.
        if (pressed_passed_) QLineEdit::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A middle release would paste the X selection behind the procedure's back.
        if (e->button() == Qt::LeftButton && pressed_passed_) QLineEdit::mouseReleaseEvent(e);
        pressed_passed_ = false;
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        // A left double click counts as one more press: the procedure gets another WM_LBUTTONDOWN,
        // and QLineEdit's selecting of a whole word does not take place.
        if (e->button() == Qt::LeftButton) mousePressEvent(e);
    }
    // The menu is opened by WM_RBUTTONDOWN; accepting this event keeps QLineEdit's own menu from
    // appearing as well.
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { SendWheel(window_, e); }
    void paintEvent(QPaintEvent* e) override {
        QLineEdit::paintEvent(e);
        if (!bordered_) return;
        QPainter border(this);
        border.setPen(Qt::black);
        // drawRect with a one-pixel pen covers one pixel more than the size given, so a field 100
        // wide needs a rectangle 99 wide to keep its right edge visible.
        border.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  public:
    // Whether the latest left press got through the subclasses to EditProc. It is public because
    // EditProc, a free function, sets it.
    bool pressed_passed_ = false;

  private:
    // Goes in at the top of the window's procedures, so subclasses see the message before Base
    // does. Handlers for user input use this rather than calling Base.
    void Send(UINT message, WPARAM wparam, LPARAM lparam = 0) { SendMessage(window_, message, wparam, lparam); }

    // The Qt event this control is turning into a message, while that message travels through
    // its procedures: when the message reaches this control's own handling, the real event does
    // the ordinary work (a message passed on from elsewhere gets a plain equivalent instead).
    QKeyEvent* key_in_delivery_ = nullptr;
    QMouseEvent* mouse_in_delivery_ = nullptr;

    // Handles just the keys that move the cursor, and Delete. The rest answer 0 without effect,
    // since a key that makes text does its work through WM_CHAR.
    LRESULT KeyDown(int vk) {
        switch (vk) {
            case VK_LEFT:
            case VK_RIGHT:
            case VK_HOME:
            case VK_END:
            case VK_DELETE:
                // The real event is used only when it is for the same key, because a subclass may
                // pass on another key than the one pressed. It carries the modifiers, so
                // Shift+Left extends the selection.
                if (key_in_delivery_ && VirtualKeyOf(key_in_delivery_) == vk) {
                    QLineEdit::keyPressEvent(key_in_delivery_);
                } else {
                    const Qt::Key key = vk == VK_LEFT    ? Qt::Key_Left
                                        : vk == VK_RIGHT ? Qt::Key_Right
                                        : vk == VK_HOME  ? Qt::Key_Home
                                        : vk == VK_END   ? Qt::Key_End
                                                         : Qt::Key_Delete;
                    // Without modifiers, so the cursor moves plainly and selects nothing.
                    QKeyEvent synthetic(QEvent::KeyPress, key, Qt::NoModifier);
                    QLineEdit::keyPressEvent(&synthetic);
                }
                return 0;
            default:
                return 0;
        }
    }

    // The control character that Ctrl+A stands for, A being the first letter.
    static constexpr WPARAM kSelectAllChar = 1;

    // Takes one Windows-1252 byte. Other control characters, such as Tab (9) and Return (13),
    // insert nothing; 0x7F is left out as well, because Delete has already been dealt with as
    // VK_DELETE.
    LRESULT Char(unsigned char c) {
        if (c == 8) {
            backspace();
        } else if (c == kSelectAllChar) {
            selectAll();
        } else if (c >= 0x20 && c != 0x7F) {
            // insert replaces a selection and is subject to the length limit and the width check
            // of FitValidator.
            insert(FromCp1252(std::string(1, static_cast<char>(c))));
        }
        return 0;
    }

    // Only what Windows-1252 can hold is pasted.
    void PasteConverted() {
        QString clip = QApplication::clipboard()->text();
        // The field has a single line, so breaks and tabs become spaces, one for each character: a
        // "\r\n" pair leaves two.
        clip.replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
        insert(FromCp1252(ToCp1252(clip)));
    }

    // Runs the menu and sends the choice back as a message, so a subclass sees cut, copy and paste
    // from the menu just as it does from the keyboard. Select All acts on the widget directly.
    void ShowContextMenu(QPoint at) {
        QMenu menu(this);
        QAction* cut_action = menu.addAction("Cu&t");
        QAction* copy_action = menu.addAction("&Copy");
        QAction* paste_action = menu.addAction("&Paste");
        menu.addSeparator();
        QAction* all_action = menu.addAction("Select &All");
        cut_action->setEnabled(hasSelectedText());
        copy_action->setEnabled(hasSelectedText());
        paste_action->setEnabled(!QApplication::clipboard()->text().isEmpty());
        // Blocks in the menu's own event loop until the user chooses; nullptr when the menu is
        // dismissed, which matches none of the actions below.
        QAction* chosen = menu.exec(mapToGlobal(at));
        // Other events run while the menu is open, and one of them may have destroyed the window.
        if (!IsWindow(window_)) return;
        if (chosen == cut_action)
            Send(WM_CUT, 0);
        else if (chosen == copy_action)
            Send(WM_COPY, 0);
        else if (chosen == paste_action)
            Send(WM_PASTE, 0);
        else if (chosen == all_action)
            selectAll();
        ReactivateMain();
    }

    HWND window_;
    bool bordered_;
};

// The class procedure of an edit, last in line after any subclass. It answers 0 when the window's
// widget is gone or is not an edit.
LRESULT EditProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* edit = dynamic_cast<EditWidget*>(window->widget.data());
    if (edit == nullptr) return 0;
    // Set before Base runs: arriving here proves that no subclass swallowed the press, so the drag
    // and release may go to QLineEdit.
    if (message == WM_LBUTTONDOWN) edit->pressed_passed_ = true;
    return edit->Base(message, wparam, lparam);
}

// The application sets the position; the bar only reports what the user did with it.
class ScrollWidget : public QScrollBar {
  public:
    ScrollWidget(HWND window, QWidget* parent) : QScrollBar(Qt::Vertical, parent), window_(window) {
        setFocusPolicy(Qt::NoFocus);
        // An empty range leaves nothing to scroll until the program calls SetScrollRange.
        setRange(0, 0);
        // Qt emits this signal after moving the slider but before taking over the new value, which
        // gives Action the chance to put the slider back.
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
        connect(this, &QAbstractSlider::sliderReleased, this, [this] {
            // Where the user let go, read before the next line returns the slider to the program's
            // position.
            const int p = sliderPosition();
            setSliderPosition(position);
            Notify(SB_THUMBPOSITION, p);
            Notify(SB_ENDSCROLL, 0);
        });
    }
    // The position last set by the program, kept within the range. The slider may differ from it
    // during a drag; GetScrollPos answers this one.
    int position = 0;

  protected:
    // A turn of the wheel is the program's to act on, as a click on the arrows is.
    void wheelEvent(QWheelEvent* e) override { SendWheel(window_, e); }

  private:
    void Action(int action) {
        int code = -1;
        switch (action) {
            case SliderSingleStepAdd:
                code = SB_LINEDOWN;
                break;
            case SliderSingleStepSub:
                code = SB_LINEUP;
                break;
            case SliderPageStepAdd:
                code = SB_PAGEDOWN;
                break;
            case SliderPageStepSub:
                code = SB_PAGEUP;
                break;
            case SliderMove:
                // During a drag the slider stays under the pointer and is not put back; the
                // program is just told where it is.
                Notify(SB_THUMBTRACK, sliderPosition());
                return;
            default:
                return;
        }
        setSliderPosition(position);  // undo Qt's own step: the procedure decides
        Notify(code, 0);
    }
    // Packs the code in the low word and the position in the high word, 16 bits each. lparam names
    // the bar, so a parent with several can tell them apart.
    void Notify(int code, int pos) {
        HWND parent = window_->parent;
        SendMessage(parent, WM_VSCROLL, MAKELONG(static_cast<uint16_t>(code), static_cast<uint16_t>(pos)),
                    reinterpret_cast<LPARAM>(window_));
    }
    HWND window_;
};

// Serves static controls, buttons and scrollbars, and whatever ListProc does not handle itself.
// The widget's type decides how a message is carried out.
LRESULT ControlDefaultProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    QWidget* w = window->widget;
    switch (message) {
        case WM_SETFONT:
            if (wparam) w->setFont(ToQFont(reinterpret_cast<GdiObject*>(wparam)));
            return 0;
        case WM_SETTEXT: {
            const QString text = FromCp1252(reinterpret_cast<const char*>(lparam));
            // Each widget type keeps its text under a different function. A widget of another
            // type, such as a black frame, ignores the text, and the answer is still 1.
            if (auto* label = qobject_cast<QLabel*>(w))
                label->setText(text);
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                button->setText(text);
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                group->setTitle(text);
            return 1;
        }
        case BM_SETCHECK:
            // A button that cannot be checked, such as a push button, ignores the message.
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable()) {
                button->setChecked(wparam == BST_CHECKED);
            }
            return 0;
        case BM_GETCHECK: {
            auto* button = qobject_cast<QAbstractButton*>(w);
            return button && button->isChecked() ? static_cast<LRESULT>(BST_CHECKED)
                                                 : static_cast<LRESULT>(BST_UNCHECKED);
        }
        // Both messages work from the same converted bytes, so the length is measured on exactly
        // the text that is handed to CopyText.
        case WM_GETTEXTLENGTH:
        case WM_GETTEXT: {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            else if (auto* group = qobject_cast<QGroupBox*>(w))
                text = group->title();
            const std::string bytes = ToCp1252(text);
            if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(bytes.size());
            return CopyText(bytes, wparam, lparam);
        }
        default:
            return DefWindowProc(window, message, wparam, lparam);
    }
}

// The class procedure of a list box. Rows count from 0, and messages not special to lists go on to
// ControlDefaultProc.
LRESULT ListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* list = qobject_cast<QListWidget*>(window->widget.data());
    if (list == nullptr) return 0;
    switch (message) {
        case LB_ADDSTRING:
            list->addItem(FromCp1252(reinterpret_cast<const char*>(lparam)));
            // The new item goes at the end, so its row is the count less one: the first item added
            // answers 0.
            return list->count() - 1;
        case LB_SETCURSEL: {
            const QSignalBlocker quiet(list);  // the program's own choice notifies nothing
            list->setCurrentRow(static_cast<int>(wparam));
            return static_cast<LRESULT>(wparam);
        }
        case LB_GETCURSEL:
            // -1 while no row is current.
            return list->currentRow();
        case LB_GETCOUNT:
            return list->count();
        default:
            return ControlDefaultProc(window, message, wparam, lparam);
    }
}

// Reports an event to the parent as WM_COMMAND with the control's id in the low word and the code
// in the high word: id 5 with code 1 gives 65541. SendMessage is given the control itself in
// lparam.
void NotifyParent(HWND window, uint16_t code) {
    SendMessage(window->parent, WM_COMMAND, MAKELONG(static_cast<uint16_t>(window->id), code),
                reinterpret_cast<LPARAM>(window));
}

// A radio button without automatic checking: the program decides what is ticked.
class ManualRadio : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    // Qt calls this on a click, before it emits clicked. Doing nothing leaves the tick as it was,
    // while the parent still gets BN_CLICKED and can move the tick with BM_SETCHECK.
    void nextCheckState() override {}
};

// Draws only a one-pixel black outline in place of QFrame's own frame, and fills nothing, so what
// lies inside remains visible.
class BlackFrame : public QFrame {
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.drawRect(0, 0, width() - 1, height() - 1);
    }
};

}  // namespace

// Names are compared exactly, in lower case; nullptr tells the caller that the name is no standard
// class.
WNDPROC StandardProc(const std::string& name) {
    if (name == "edit") return EditProc;
    if (name == "listbox") return ListProc;
    if (name == "scrollbar" || name == "static" || name == "button") return ControlDefaultProc;
    return nullptr;
}

// Builds the Qt widget for a class name; a name not tested for below becomes a static control. The
// parent widget owns the result. The signal handlers keep `window` and read through it, so it must
// remain valid for as long as the widget can emit.
QWidget* CreateControlWidget(HWND window, const std::string& name, const std::string& text, QWidget* parent) {
    const uint32_t style = window->style;
    const QString qtext = FromCp1252(text);
    if (name == "edit") {
        auto* edit = new EditWidget(window, parent);
        // A field made empty, as most are, is left as made: setting no text costs a change event.
        if (!qtext.isEmpty()) edit->setText(qtext);
        // textEdited comes of the user's changes only, never of a text the program sets.
        if (window->parent != nullptr && window->parent->dialog_proc != nullptr)
            QObject::connect(edit, &QLineEdit::textEdited, edit, [window] { NotifyParent(window, EN_CHANGE); });
        return edit;
    }
    if (name == "scrollbar") return new ScrollWidget(window, parent);
    if (name == "listbox") {
        auto* list = new QListWidget(parent);
        QObject::connect(list, &QListWidget::currentRowChanged, list, [window](int) {
            // The style is read when the event comes, not when the list is made.
            if (window->style & LBS_NOTIFY) NotifyParent(window, LBN_SELCHANGE);
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [window](QListWidgetItem*) {
            if (window->style & LBS_NOTIFY) NotifyParent(window, LBN_DBLCLK);
        });
        return list;
    }
    if (name == "button") {
        // The low four bits of the style hold the kind of button; the other bits are flags such as
        // WS_TABSTOP.
        const uint32_t kind = style & 0x0F;
        if (kind == BS_GROUPBOX) {
            // Made after the controls it frames, it would lie over them and take their clicks.
            auto* group = new QGroupBox(qtext, parent);
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->lower();
            return group;
        }
        QAbstractButton* button = nullptr;
        if (kind == BS_RADIOBUTTON) {
            button = new ManualRadio(qtext, parent);
        } else {
            auto* push = new QPushButton(qtext, parent);
            push->setDefault(kind == BS_DEFPUSHBUTTON);
            // Otherwise a push button in a Qt dialog would become the default when it gets the
            // focus, and Return would press it instead of the one marked BS_DEFPUSHBUTTON.
            push->setAutoDefault(false);
            button = push;
        }
        // StrongFocus takes the focus by Tab and by click, ClickFocus by click alone, so a button
        // without WS_TABSTOP is passed over by Tab.
        button->setFocusPolicy((style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        QObject::connect(button, &QAbstractButton::clicked, button, [window] { NotifyParent(window, BN_CLICKED); });
        return button;
    }
    // static
    const uint32_t kind = style & 0x1F;
    if (kind == SS_BLACKFRAME) return new BlackFrame(parent);
    auto* label = new QLabel(parent);
    if (kind == SS_ICON) {
        // For an icon, the text says which picture to show and is not displayed.
        label->setPixmap(IconPixmap(text));
        return label;
    }
    label->setText(qtext);
    // Without this QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    return label;
}

// ---- Scrollbars ------------------------------------------------------------------------
namespace {
// Gives nullptr for a handle that is no longer a window and for a window that is not a scrollbar;
// the four functions below then change nothing and answer false or 0.
ScrollWidget* BarOf(HWND bar) { return IsWindow(bar) ? dynamic_cast<ScrollWidget*>(bar->widget.data()) : nullptr; }
}  // namespace

bool SetScrollRange(HWND bar, int, int min, int max, bool redraw) {
    ScrollWidget* w = BarOf(bar);
    if (w == nullptr) return false;
    // Moving the slider from code can emit the same signals as a user's action; blocked, they do
    // not come back to the parent as WM_VSCROLL.
    const QSignalBlocker quiet(w);
    // A maximum below the minimum becomes an empty range: 5 and 3 give 5 to 5. This must come
    // before the clamp, which reads the new limits.
    w->setRange(min, std::max(min, max));
    // A position outside the new range moves to the nearer end: 80 becomes 50 when the range
    // shrinks to 0 to 50.
    w->position = std::clamp(w->position, w->minimum(), w->maximum());
    w->setSliderPosition(w->position);
    if (redraw) w->update();
    return true;
}

// Answers the position before the change. A value out of range is brought to the nearer end, so
// the caller should read the result with GetScrollPos if it needs the position really set.
int SetScrollPos(HWND bar, int, int pos, bool redraw) {
    ScrollWidget* w = BarOf(bar);
    if (w == nullptr) return 0;
    const QSignalBlocker quiet(w);
    const int previous = w->position;
    w->position = std::clamp(pos, w->minimum(), w->maximum());
    w->setSliderPosition(w->position);
    if (redraw) w->update();
    return previous;
}

int GetScrollPos(HWND bar, int) {
    ScrollWidget* w = BarOf(bar);
    return w ? w->position : 0;
}

void GetScrollRange(HWND bar, int, int* min, int* max) {
    ScrollWidget* w = BarOf(bar);
    *min = w ? w->minimum() : 0;
    *max = w ? w->maximum() : 0;
}

}  // namespace platform
