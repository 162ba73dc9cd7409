// Modal dialogs run from in-memory templates: a header, then one item per control, 16-bit
// strings, items on 4-byte boundaries. One dialog unit is base/4 pixels across and base/8 down.
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstring>

#include "platform/dialog_template.h"
#include "platform/qt/gdi_impl.h"
#include "platform/qt/test_hooks.h"
#include "platform/qt/window_impl.h"

namespace platform {
namespace {

constexpr int kBaseX = 8;
constexpr int kBaseY = 16;

class DialogWidget : public QDialog {
  public:
    DialogWidget(HWND window, QWidget* owner) : QDialog(owner), window_(window) {}

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape) {
            SendMessage(window_, WM_COMMAND, IDCANCEL, 0);
        } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            SendMessage(window_, WM_COMMAND, static_cast<WPARAM>(DefaultButtonId()), 0);
        } else {
            QDialog::keyPressEvent(e);
        }
    }
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        activateWindow();  // with no window manager a new window is not active by itself
    }
    void paintEvent(QPaintEvent*) override {
        if (window_->destroyed) return;
        QPainter painter(this);
        {
            PaintScope scope(window_, &painter);
            if (window_->dialog_proc) window_->dialog_proc(window_, WM_PAINT, 0, 0);
        }
        if (bordered) {
            painter.setPen(Qt::black);
            painter.drawRect(0, 0, width() - 1, height() - 1);
        }
    }

  public:
    bool bordered = false;  // a border without a caption: the window manager draws none

  protected:
    // The close box of a captioned dialog is Escape: the procedure decides what it ends with.
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (!window_->destroyed) SendMessage(window_, WM_COMMAND, IDCANCEL, 0);
    }
    void reject() override {}

  private:
    int DefaultButtonId() const {
        // The focused push button is the default while it has the focus, as in a dialog box.
        if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
            focused != nullptr && focused->window() == this) {
            if (HWND w = WindowOf(focused)) return w->id;
        }
        for (QPushButton* b : findChildren<QPushButton*>()) {
            if (b->isDefault()) {
                if (HWND w = WindowOf(b)) return w->id;
            }
        }
        return IDOK;
    }
    HWND window_;
};

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    if (dialog->dialog_proc != nullptr && dialog->dialog_proc(dialog, message, wparam, lparam) != 0) return 0;
    return DefWindowProc(dialog, message, wparam, lparam);
}

// The width a window manager's title bar needs to show `caption` whole: the text in the title
// font, bold as title bars draw it, and room for the window's icon, its close box and the bar's
// padding. The window manager's own font is not known here; the desktop's title font is, and
// title bars use it or a smaller one.
int CaptionWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(caption) + 4 * metrics.height();
}

QColor BrushColour(intptr_t answer) {
    auto* brush = reinterpret_cast<GdiObject*>(answer);
    return brush != nullptr ? brush->color : QColor();
}

}  // namespace

long GetDialogBaseUnits() { return static_cast<long>(MAKELONG(kBaseX, kBaseY)); }

intptr_t DialogBoxIndirectParam(const void* dialog_template, std::size_t template_size, HWND owner, DLGPROC proc,
                                LPARAM init) {
    if (proc == nullptr) return -1;
    // Nothing past the template's own size is read, whatever its bytes claim.
    const std::optional<DialogTemplate> read = ReadDialogTemplate(dialog_template, template_size);
    if (!read) return -1;
    const uint32_t style = read->style;

    HWND dialog = NewWindow("#32770", style, 0, owner);
    dialog->proc = dialog->base = DialogWindowProc;
    dialog->dialog_proc = proc;
    QWidget* owner_widget = IsWindow(owner) ? owner->widget->window() : nullptr;
    auto* widget = new DialogWidget(dialog, owner_widget);
    AttachWidget(dialog, widget);
    const QString caption = FromCp1252(read->caption);
    widget->setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    const bool captioned = (style & WS_CAPTION) == WS_CAPTION;
    if (captioned) {
        // A title and a close box only. Asked for as a title without buttons, a window manager
        // such as openbox still draws minimise; naming the close box makes Qt say exactly
        // which decorations the dialog has.
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    } else {
        flags |= Qt::FramelessWindowHint;
        widget->bordered = (style & WS_BORDER) != 0;
    }
    widget->setWindowFlags(flags);
    // A caption wider than the template is not cut: the dialog grows to the right, and its
    // controls keep their places.
    const int width = read->cx * kBaseX / 4;
    widget->setFixedSize(captioned ? std::max(width, CaptionWidth(caption)) : width, read->cy * kBaseY / 8);
    widget->setWindowModality(Qt::ApplicationModal);

    std::vector<HWND> controls;
    for (const DialogTemplateItem& item : read->items) {
        HWND control = CreateWindow(item.cls.c_str(), item.text.c_str(), item.style, item.x * kBaseX / 4,
                                    item.y * kBaseY / 8, item.cx * kBaseX / 4, item.cy * kBaseY / 8, dialog, item.id);
        if (control) controls.push_back(control);
    }

    const QColor background = BrushColour(proc(dialog, WM_CTLCOLORDLG, 0, reinterpret_cast<LPARAM>(dialog)));
    if (background.isValid()) {
        QPalette p = widget->palette();
        p.setColor(QPalette::Window, background);
        widget->setPalette(p);
        widget->setAutoFillBackground(true);
    }
    for (HWND control : controls) {
        if (control->class_name != "static") continue;
        const QColor c = BrushColour(proc(dialog, WM_CTLCOLORSTATIC, 0, reinterpret_cast<LPARAM>(control)));
        if (!c.isValid()) continue;
        QPalette p = control->widget->palette();
        p.setColor(QPalette::Window, c);
        control->widget->setPalette(p);
        control->widget->setAutoFillBackground(true);
    }

    HWND first_tab = nullptr;
    for (HWND control : controls) {
        if (control->style & WS_TABSTOP) {
            first_tab = control;
            break;
        }
    }
    // Nonzero from the initialisation: the first tab stop takes the focus; zero: the procedure
    // has placed it.
    const bool default_focus = proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first_tab), init) != 0;
    intptr_t result = -1;
    if (!dialog->dialog_ended) {
        if (default_focus && first_tab != nullptr && !widget->isAncestorOf(QApplication::focusWidget()))
            first_tab->widget->setFocus();
        test::DialogStarted(dialog);
        if (captioned) KeepToCloseBox(widget);
        widget->exec();
    }
    result = dialog->dialog_ended ? dialog->dialog_result : -1;
    dialog->destroyed = true;
    for (HWND control : controls) control->destroyed = true;
    widget->hide();
    widget->deleteLater();
    ReactivateMain();
    return result;
}

bool EndDialog(HWND dialog, intptr_t result) {
    if (!IsWindow(dialog) || dialog->dialog_proc == nullptr) return false;
    dialog->dialog_ended = true;
    dialog->dialog_result = result;
    if (auto* d = qobject_cast<QDialog*>(dialog->widget.data())) d->done(0);
    return true;
}

bool SetDlgItemText(HWND dialog, int id, const std::string& text) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return false;
    SetWindowText(item, text);
    return true;
}

std::string GetDlgItemText(HWND dialog, int id, std::size_t max_chars) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return std::string();
    std::string text(max_chars + 1, '\0');
    const auto n =
        static_cast<std::size_t>(SendMessage(item, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(n, max_chars));
    return text;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessage(GetDlgItem(dialog, id), message, wparam, lparam);
}

}  // namespace platform

namespace platform::test {
namespace {
DialogStartedHook& Hook() {
    static DialogStartedHook hook;
    return hook;
}
}  // namespace

void SetDialogStartedHook(DialogStartedHook hook) { Hook() = std::move(hook); }
void DialogStarted(HWND dialog) {
    if (Hook()) Hook()(dialog);
}

}  // namespace platform::test
