// Windows, classes, messages and the loop, on Qt widgets.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/cp1252.h"
#include "platform/qt/gdi_impl.h"
#include "platform/qt/menu_impl.h"
#include "platform/qt/window_impl.h"

namespace platform {
namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::map<std::string, WNDCLASS>& Classes() {
    static std::map<std::string, WNDCLASS> classes;
    return classes;
}

// The handles of the windows made here. A window is freed when its widget is deleted: until
// then the widget's own code may still look at it. A freed slot keeps nothing of its window and
// is handed out again oldest first, once kReuseAfter others wait, so that a handle kept past its
// window's end answers IsWindow false for a long while rather than naming a new window soon.
class WindowTable {
  public:
    HWND Add() {
        Window* slot = nullptr;
        if (free_.size() > kReuseAfter) {
            slot = free_.front();
            free_.pop_front();
            *slot = Window{};
        } else {
            slot = &slots_.emplace_back();
        }
        live_.push_back(slot);
        index_.insert(slot);
        return slot;
    }
    bool Holds(HWND window) const { return index_.contains(window); }
    void Free(HWND window) {
        if (index_.erase(window) == 0) return;
        live_.erase(std::find(live_.begin(), live_.end(), window));
        *window = Window{};  // its menu, names and procedures go now
        window->destroyed = true;
        free_.push_back(window);
    }
    // In the order they were made.
    const std::vector<Window*>& Live() const { return live_; }

  private:
    static constexpr std::size_t kReuseAfter = 256;
    std::deque<Window> slots_;  // never moves a window
    std::vector<Window*> live_;
    std::unordered_set<const Window*> index_;
    std::deque<Window*> free_;
};

// Never destroyed: a widget deleted during the program's exit still finds it.
WindowTable& Windows() {
    static auto* table = new WindowTable;
    return *table;
}

HWND g_main = nullptr;  // the first top-level window made: accelerators and re-activation

// A message carried through Qt's event queue.
class PostedMessage : public QEvent {
  public:
    static QEvent::Type Kind() {
        static int kind = QEvent::registerEventType();
        return static_cast<QEvent::Type>(kind);
    }
    PostedMessage(HWND w, UINT m, WPARAM wp, LPARAM lp)
        : QEvent(Kind()), window(w), message(m), wparam(wp), lparam(lp) {}
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

class MessagePump : public QObject {
  public:
    bool event(QEvent* e) override {
        if (e->type() != PostedMessage::Kind()) return QObject::event(e);
        auto* m = static_cast<PostedMessage*>(e);
        if (IsWindow(m->window)) SendMessage(m->window, m->message, m->wparam, m->lparam);
        return true;
    }
};

MessagePump& Pump() {
    static MessagePump* pump = new MessagePump;
    return *pump;
}

// BRASSLEAF_FIRST_PAINT=1 times the start for bench/startup.sh: the first paint of a window's
// client area prints the clock's reading (seconds since the epoch) and ends the program there.
// Nothing has been written by then, so ending without the usual close loses nothing.
void NoteFirstPaint() {
    static const bool wanted = [] {
        const char* value = std::getenv("BRASSLEAF_FIRST_PAINT");
        return value != nullptr && value[0] == '1';
    }();
    if (!wanted) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first paint %.6f\n", std::chrono::duration<double>(now).count());
    std::fflush(stdout);
    std::_Exit(0);
}

// The client area of a top-level window: it paints through the window's WM_PAINT.
class ClientArea : public QWidget {
  public:
    ClientArea(HWND window, COLORREF background) : window_(window) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, ToQColor(background));
        setPalette(p);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (window_->destroyed) return;
        {
            QPainter painter(this);
            PaintScope scope(window_, &painter);
            SendMessage(window_, WM_PAINT, 0, 0);
        }
        NoteFirstPaint();
    }
    void wheelEvent(QWheelEvent* e) override { SendWheel(window_, e); }

  private:
    HWND window_;
};

class TopLevel : public QMainWindow {
  public:
    explicit TopLevel(HWND window) : window_(window) {}

    bool programmatic_resize = false;
    // Without a window manager nobody carries out a maximise (and Qt soon reports the window
    // restored again): the window then fills the screen itself, counts as maximised until it
    // is restored, and puts its restored rectangle back then.
    bool emulated_maximise = false;
    QRect restored_rect;

    int Kind() const {
        if (emulated_maximise) return SIZE_MAXIMIZED;
        if (isMinimized()) return SIZE_MINIMIZED;
        if (isMaximized() || isFullScreen()) return SIZE_MAXIMIZED;
        return SIZE_RESTORED;
    }

    void MaximiseIfNobodyDid(QRect restored) {
        QTimer::singleShot(150, this, [this, restored] {
            if (emulated_maximise || window_->destroyed || screen() == nullptr) return;
            if (isMaximized() && size() != restored.size()) return;  // a window manager did it
            if (!wants_maximise) return;
            emulated_maximise = true;
            restored_rect = restored;
            programmatic_resize = true;
            setGeometry(screen()->availableGeometry());
            programmatic_resize = false;
            NotifySize();
        });
    }
    void Restore() {
        wants_maximise = false;
        if (!emulated_maximise) return;
        emulated_maximise = false;
        programmatic_resize = true;
        move(restored_rect.topLeft());
        resize(restored_rect.size());
        programmatic_resize = false;
        NotifySize();
    }
    bool wants_maximise = false;

  protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();  // the procedure decides, through DestroyWindow
        if (!window_->destroyed) SendMessage(window_, WM_CLOSE, 0, 0);
    }
    void changeEvent(QEvent* e) override {
        QMainWindow::changeEvent(e);
        if (e->type() == QEvent::WindowStateChange) {
            // A window manager's restore arrives as a state change followed by resizes to the
            // restored rectangle; those are not a border drag for the size rule to undo.
            const auto old_state = static_cast<QWindowStateChangeEvent*>(e)->oldState();
            if ((old_state & Qt::WindowMaximized) && !isMaximized()) {
                restoring_ = true;
                QTimer::singleShot(500, this, [this] { restoring_ = false; });
            }
        }
        if (e->type() == QEvent::WindowStateChange && !emulated_maximise) NotifySize();
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !window_->destroyed)
            SendMessage(window_, WM_SETFOCUS, 0, 0);
    }
    void resizeEvent(QResizeEvent* e) override {
        QMainWindow::resizeEvent(e);
        if (!programmatic_resize && !restoring_ && Kind() == SIZE_RESTORED && isVisible()) {
            // The user dragged the border: the procedure may put the rectangle back.
            Rect proposed = GetWindowRect(window_);
            Rect answer = proposed;
            SendMessage(window_, WM_SIZING, 0, reinterpret_cast<LPARAM>(&answer));
            if (answer.right - answer.left != proposed.right - proposed.left ||
                answer.bottom - answer.top != proposed.bottom - proposed.top) {
                QTimer::singleShot(0, this, [this, answer] {
                    programmatic_resize = true;
                    resize(answer.right - answer.left, answer.bottom - answer.top);
                    programmatic_resize = false;
                });
                return;
            }
        }
        NotifySize();
    }
    void moveEvent(QMoveEvent* e) override {
        QMainWindow::moveEvent(e);
        // The moves of a window manager's restore pass through the maximised rectangle; they
        // are not the user's, and the restored rectangle is the one kept.
        if (Kind() != SIZE_RESTORED || restoring_ || !isVisible() || window_->destroyed) return;
        Rect r = GetWindowRect(window_);
        SendMessage(window_, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
    }

    void NotifySize() {
        if (window_->destroyed || window_->client == nullptr) return;
        const int kind = Kind();
        QSize client = window_->client->size();
        SendMessage(window_, WM_SIZE, static_cast<WPARAM>(kind),
                    static_cast<LPARAM>(
                        MAKELONG(static_cast<uint16_t>(client.width()), static_cast<uint16_t>(client.height()))));
    }

  private:
    HWND window_;
    bool restoring_ = false;
};

// Accelerators are translated before any widget sees the key, whichever field has the focus.
class AcceleratorFilter : public QObject {
  public:
    AcceleratorFilter(HWND window, std::vector<Accelerator> table) : window_(window), table_(std::move(table)) {}

  protected:
    bool eventFilter(QObject* target, QEvent* e) override {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
        if (QApplication::activeModalWidget() != nullptr || !IsWindow(window_)) return false;
        auto* widget = qobject_cast<QWidget*>(target);
        if (widget == nullptr || widget->window() != window_->widget) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        for (const Accelerator& a : table_) {
            const bool alt = key->modifiers() & Qt::AltModifier;
            const bool control = key->modifiers() & Qt::ControlModifier;
            const bool match = a.alt_char  ? (alt && key->key() == std::toupper(a.key))
                               : a.control ? (control && !alt && VirtualKeyOf(key) == a.key)
                                           : (!alt && VirtualKeyOf(key) == a.key);
            if (!match) continue;
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();  // keep the key from the menu bar and the widget's shortcuts
                return true;
            }
            SendMessage(window_, WM_COMMAND, MAKELONG(static_cast<uint16_t>(a.command), 1), 0);
            return true;
        }
        return false;
    }

  private:
    HWND window_;
    std::vector<Accelerator> table_;
};

// The menu bar's overflow button takes a standard icon at once, whose PNG files Qt would read by
// asking every image plugin about the format, loading them all at each start; the same files
// are read here as PNG. Every other look is the style's own.
class PngIconStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton) return QProxyStyle::standardIcon(which, option, widget);
        const bool rtl =
            (option != nullptr ? option->direction : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
        QIcon icon;
        for (const int size : {8, 16, 32}) {
            const QImage image = ReadPng(QString(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1%2.png")
                                             .arg(rtl ? "rtl-" : "")
                                             .arg(size));
            if (image.isNull()) return QProxyStyle::standardIcon(which, option, widget);
            icon.addPixmap(QPixmap::fromImage(image));
        }
        return icon;
    }
};

}  // namespace

HWND NewWindow(const std::string& class_name, uint32_t style, int id, HWND parent) {
    HWND window = Windows().Add();
    window->class_name = Lower(class_name);
    window->style = style;
    window->id = id;
    window->parent = parent;
    return window;
}

void AttachWidget(HWND window, QWidget* widget) {
    widget->setProperty("brassleaf_hwnd", QVariant::fromValue<void*>(window));
    window->widget = widget;
    QObject::connect(widget, &QObject::destroyed, [window] { Windows().Free(window); });
}

HWND WindowOf(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        QVariant v = w->property("brassleaf_hwnd");
        if (v.isValid()) return static_cast<HWND>(v.value<void*>());
    }
    return nullptr;
}

QWidget* ClientOf(HWND window) {
    if (!IsWindow(window)) return nullptr;
    return window->client != nullptr ? window->client : window->widget.data();
}

QString FromCp1252(const std::string& text) { return QString::fromStdString(Cp1252ToUtf8(text)); }

std::string ToCp1252(const QString& text) {
    std::string out;
    for (char32_t cp : text.toUcs4()) {
        if (auto c = CodePointToCp1252(cp)) out += *c;
    }
    return out;
}

void SendWheel(HWND window, QWheelEvent* e) {
    const int delta = std::clamp(e->angleDelta().y(), -32768, 32767);
    if (delta == 0 || window->destroyed) {
        e->ignore();
        return;
    }
    const QPoint at = e->globalPosition().toPoint();
    SendMessage(window, WM_MOUSEWHEEL, MAKELONG(0, static_cast<uint16_t>(delta)),
                static_cast<LPARAM>(MAKELONG(static_cast<uint16_t>(at.x()), static_cast<uint16_t>(at.y()))));
    e->accept();
}

void ReactivateMain() {
    if (IsWindow(g_main) && g_main->widget && g_main->widget->isVisible()) {
        g_main->widget->activateWindow();
        g_main->widget->raise();
    }
}

bool RegisterClass(const WNDCLASS& window_class) {
    if (window_class.lpszClassName == nullptr || window_class.lpfnWndProc == nullptr) return false;
    return Classes().emplace(Lower(window_class.lpszClassName), window_class).second;
}

HWND CreateWindow(const char* class_name, const char* text, uint32_t style, int x, int y, int width, int height,
                  HWND parent, int id) {
    if (class_name == nullptr) return nullptr;
    const std::string name = Lower(class_name);
    const std::string caption = text ? text : "";

    if (WNDPROC standard = StandardProc(name); standard != nullptr) {
        QWidget* parent_widget = ClientOf(parent);
        if (parent_widget == nullptr) return nullptr;
        HWND window = NewWindow(name, style, id, parent);
        window->proc = window->base = standard;
        QWidget* widget = CreateControlWidget(window, name, caption, parent_widget);
        AttachWidget(window, widget);
        widget->setGeometry(x, y, width, height);
        if (style & WS_VISIBLE) widget->show();
        return window;
    }

    auto found = Classes().find(name);
    if (found == Classes().end()) return nullptr;
    const WNDCLASS& cls = found->second;
    HWND window = NewWindow(name, style, id, parent);
    window->proc = window->base = cls.lpfnWndProc;
    auto* top = new TopLevel(window);
    AttachWidget(window, top);
    top->setWindowTitle(FromCp1252(caption));
    if (cls.icon != nullptr) top->setWindowIcon(QIcon(IconPixmap(cls.icon)));
    auto* client = new ClientArea(window, cls.background);
    client->setProperty("brassleaf_hwnd", QVariant::fromValue<void*>(window));
    top->setCentralWidget(client);
    window->client = client;
    if (cls.menu != nullptr) window->menu = BuildMenuBar(window, top, cls.menu, cls.menu_items);
    top->programmatic_resize = true;
    top->move(x, y);
    top->resize(width, height);
    top->programmatic_resize = false;
    if (g_main == nullptr) g_main = window;

    if (SendMessage(window, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(window);
        return nullptr;
    }
    MINMAXINFO info{};
    SendMessage(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    if (info.ptMinTrackSize.x > 0 || info.ptMinTrackSize.y > 0)
        top->setMinimumSize(info.ptMinTrackSize.x, info.ptMinTrackSize.y);
    return window;
}

bool DestroyWindow(HWND window) {
    if (!IsWindow(window)) return false;
    if (window->widget && window->widget->isWindow() && window->dialog_proc == nullptr) {
        window->widget->hide();
        SendMessage(window, WM_DESTROY, 0, 0);
    }
    window->destroyed = true;
    window->menu.reset();  // its actions go with the window's widgets
    for (Window* w : Windows().Live()) {
        if (w->parent == window) w->destroyed = true;
    }
    if (window->widget) window->widget->deleteLater();
    if (window == g_main) g_main = nullptr;
    return true;
}

bool IsWindow(HWND window) { return Windows().Holds(window) && !window->destroyed && !window->widget.isNull(); }

LRESULT SendMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // A destroyed window's procedure never runs again, even while its widget awaits deletion.
    if (!IsWindow(window) || window->proc == nullptr) return 0;
    return window->proc(window, message, wparam, lparam);
}

bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!IsWindow(window)) return false;
    QCoreApplication::postEvent(&Pump(), new PostedMessage(window, message, wparam, lparam));
    return true;
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    return proc ? proc(window, message, wparam, lparam) : 0;
}

WNDPROC SetWindowProc(HWND window, WNDPROC proc) {
    if (!IsWindow(window)) return nullptr;
    return std::exchange(window->proc, proc);
}

WNDPROC GetWindowProc(HWND window) { return IsWindow(window) ? window->proc : nullptr; }

LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    std::copy_n(text.data(), n, out);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        case WM_SETTEXT:
            if (window && window->widget)
                window->widget->setWindowTitle(FromCp1252(reinterpret_cast<const char*>(lparam)));
            return 1;
        case WM_GETTEXTLENGTH:
            return window && window->widget ? static_cast<LRESULT>(ToCp1252(window->widget->windowTitle()).size()) : 0;
        case WM_GETTEXT:
            return CopyText(window && window->widget ? ToCp1252(window->widget->windowTitle()) : "", wparam, lparam);
        case WM_MOUSEWHEEL:
            // A control's turn goes on to its parent; a window of its own keeps it.
            if (window && StandardProc(window->class_name) != nullptr)
                return SendMessage(window->parent, message, wparam, lparam);
            return 0;
        default:
            return 0;
    }
}

namespace {
bool g_loop_running = false;
}

// The quit message ends the program's own loop only; without one there is nothing to end
// (Qt's exit would otherwise end whatever nested loop runs next).
void PostQuitMessage(int exit_code) {
    QTimer::singleShot(0, qApp, [exit_code] {
        if (g_loop_running) QCoreApplication::exit(exit_code);
    });
}

void SetAccelerators(HWND accel_window, const Accelerator* table, std::size_t count) {
    static std::unique_ptr<AcceleratorFilter> installed;
    if (installed) qApp->removeEventFilter(installed.get());
    installed.reset();
    if (accel_window == nullptr || table == nullptr || count == 0) return;
    installed = std::make_unique<AcceleratorFilter>(accel_window, std::vector<Accelerator>(table, table + count));
    qApp->installEventFilter(installed.get());
}

int RunMessageLoop(HWND accel_window, const Accelerator* table, std::size_t count) {
    SetAccelerators(accel_window, table, count);
    g_loop_running = true;
    const int code = QApplication::exec();
    g_loop_running = false;
    SetAccelerators(nullptr, nullptr, 0);
    return code;
}

void SetWindowText(HWND window, const std::string& text) {
    SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::string GetWindowText(HWND window) {
    if (!IsWindow(window)) return std::string();
    const auto length = static_cast<std::size_t>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0));
    std::string text(length + 1, '\0');
    const auto got =
        static_cast<std::size_t>(SendMessage(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(got, length));
    return text;
}

int GetDlgCtrlID(HWND window) { return IsWindow(window) ? window->id : 0; }

HWND GetDlgItem(HWND dialog, int id) {
    for (Window* w : Windows().Live()) {
        if (w->parent == dialog && w->id == id && !w->destroyed && w->widget) return w;
    }
    return nullptr;
}

HWND GetParent(HWND window) { return IsWindow(window) ? window->parent : nullptr; }

HWND SetFocus(HWND window) {
    HWND previous = GetFocus();
    if (IsWindow(window)) window->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() { return WindowOf(QApplication::focusWidget()); }

bool ShowWindow(HWND window, int show_command) {
    if (!IsWindow(window)) return false;
    QWidget* w = window->widget;
    const bool was_visible = w->isVisible();
    auto* top = dynamic_cast<TopLevel*>(w);
    if (top) top->programmatic_resize = true;
    const QRect before(w->pos(), w->size());
    switch (show_command) {
        case SW_HIDE:
            w->hide();
            break;
        case SW_SHOWMINIMIZED:
            w->showMinimized();
            break;
        case SW_SHOWMAXIMIZED:
            if (top) top->wants_maximise = true;
            w->showMaximized();
            if (top) top->MaximiseIfNobodyDid(before);
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            w->showNormal();
            if (top) top->Restore();
            break;
        default:
            w->show();
            break;
    }
    if (top) top->programmatic_resize = false;
    if (w->isWindow() && show_command != SW_HIDE && show_command != SW_SHOWMINIMIZED) {
        w->raise();
        w->activateWindow();
    }
    return was_visible;
}

bool IsIconic(HWND window) { return IsWindow(window) && window->widget->isMinimized(); }
bool IsZoomed(HWND window) {
    if (!IsWindow(window)) return false;
    auto* top = dynamic_cast<TopLevel*>(window->widget.data());
    return top ? top->Kind() == SIZE_MAXIMIZED : window->widget->isMaximized();
}

bool SetForegroundWindow(HWND window) {
    if (!IsWindow(window)) return false;
    window->widget->raise();
    window->widget->activateWindow();
    return true;
}

bool MoveWindow(HWND window, int x, int y, int width, int height, bool repaint) {
    if (!IsWindow(window)) return false;
    QWidget* w = window->widget;
    auto* top = dynamic_cast<TopLevel*>(w);
    if (top) top->programmatic_resize = true;
    if (w->isWindow()) {
        w->move(x, y);
        w->resize(width, height);
    } else {
        w->setGeometry(x, y, width, height);
    }
    if (top) top->programmatic_resize = false;
    if (repaint) w->update();
    return true;
}

Rect GetWindowRect(HWND window) {
    if (!IsWindow(window)) return Rect{0, 0, 0, 0};
    QWidget* w = window->widget;
    QRect r = w->isWindow() ? QRect(w->pos(), w->size()) : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

Rect GetClientRect(HWND window) {
    QWidget* w = ClientOf(window);
    if (w == nullptr) return Rect{0, 0, 0, 0};
    return Rect{0, 0, w->width(), w->height()};
}

bool InvalidateRect(HWND window) {
    QWidget* w = ClientOf(window);
    if (w) w->update();
    return w != nullptr;
}

bool UpdateWindow(HWND window) {
    QWidget* w = ClientOf(window);
    if (w) w->repaint();
    return w != nullptr;
}

namespace {

// The height QMenuBar gives itself for one line of items, asked of the style as the bar asks it;
// building a bar for it would cost the start its style icons and the image plugins they load.
int MenuBarHeight() {
    QStyle* style = QApplication::style();
    const QFont font = QApplication::font("QMenuBar");
    QStyleOptionMenuItem item;
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.checkType = QStyleOptionMenuItem::NotCheckable;
    item.text = "&File";
    item.font = font;
    item.fontMetrics = QFontMetrics(font);
    const QSize text = item.fontMetrics.size(Qt::TextShowMnemonic, item.text);
    const int line = style->sizeFromContents(QStyle::CT_MenuBarItem, &item, text, nullptr).height();
    const int frame = style->pixelMetric(QStyle::PM_MenuBarPanelWidth);
    const int margin = style->pixelMetric(QStyle::PM_MenuBarVMargin);
    QStyleOptionMenuItem bar;
    bar.menuItemType = QStyleOptionMenuItem::Normal;
    bar.checkType = QStyleOptionMenuItem::NotCheckable;
    const QSize content(text.width(), line + 2 * (frame + margin));
    return style->sizeFromContents(QStyle::CT_MenuBar, &bar, content, nullptr).height();
}

}  // namespace

int GetSystemMetrics(int index) {
    QScreen* screen = QGuiApplication::primaryScreen();
    switch (index) {
        case SM_CXSCREEN:
            return screen ? screen->geometry().width() : 0;
        case SM_CYSCREEN:
            return screen ? screen->geometry().height() : 0;
        // The window here is what Qt calls the window's geometry: its caption and frame belong
        // to the desktop's window manager, outside it.
        case SM_CXFRAME:
        case SM_CYFRAME:
        case SM_CYCAPTION:
            return 0;
        case SM_CYMENU:
            return MenuBarHeight();
        default:
            return 0;
    }
}

int GetWheelScrollLines() { return std::max(1, QGuiApplication::styleHints()->wheelScrollLines()); }

void InitApplication(int* argc, char** argv) {
    if (QApplication::instance() == nullptr) {
        static int fallback_argc = 1;
        static char name[] = "brassleaf";
        static char* fallback_argv[] = {name, nullptr};
        if (argc == nullptr) {
            argc = &fallback_argc;
            argv = fallback_argv;
        }
        // The menu bar is always the window's own: without this the toolkit asks the session bus
        // whether the desktop offers a global menu, a round trip that waits at every start.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        // The application object lives as long as the process: windows and their handles
        // are released with it at exit.
        new QApplication(*argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(new PngIconStyle(QApplication::style()->name()));
    }
}

}  // namespace platform
