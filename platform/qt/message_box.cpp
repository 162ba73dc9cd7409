// Message boxes over their owners, and the default beep.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include "platform/qt/window_impl.h"

namespace platform {

// Shows the request as a modal box and returns only once it is closed, with IDOK, IDYES or IDNO.
// An owner that is no longer a window leaves the box without a parent.
int WindowMessageSink(const MessageRequest& request) {
    HWND owner = static_cast<HWND>(request.owner);
    QWidget* parent = IsWindow(owner) ? owner->widget->window() : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(FromCp1252(request.caption));
    box.setText(FromCp1252(request.text));
    // The icon is one value within these bits, not a set of flags, so it is masked out and
    // compared whole.
    const uint32_t icon = request.flags & 0xF0;
    box.setIcon(icon == MB_ICONINFORMATION ? QMessageBox::Information
                : icon == MB_ICONQUESTION  ? QMessageBox::Question
                : icon == MB_ICONWARNING   ? QMessageBox::Warning
                                           : QMessageBox::NoIcon);
    const bool yes_no = (request.flags & 0x0F) == MB_YESNO;
    QAbstractButton* named_yes = nullptr;
    if (yes_no && !request.yes_label.empty()) {
        // Kept so that the answer can be told by comparing pointers after the box closes.
        named_yes = box.addButton(FromCp1252(request.yes_label), QMessageBox::YesRole);
        QPushButton* named_no = box.addButton(FromCp1252(request.no_label), QMessageBox::NoRole);
        box.setDefaultButton((request.flags & MB_DEFBUTTON2) ? named_no : static_cast<QPushButton*>(named_yes));
        // Escape then counts as No.
        box.setEscapeButton(named_no);
    } else if (yes_no) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton((request.flags & MB_DEFBUTTON2) ? QMessageBox::No : QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // Set before the box is shown, as changing the modality of a visible widget has no effect.
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Ctrl+C copies what the box says, as message boxes commonly allow, so that a user can
    // paste a message into a note or a report.
    QShortcut copy(QKeySequence::Copy, &box);
    QObject::connect(&copy, &QShortcut::activated, &box,
                     [&box] { QApplication::clipboard()->setText(box.windowTitle() + "\n" + box.text()); });
    KeepToCloseBox(&box);
    // Runs a nested event loop, so timers and other events are still handled during the wait.
    const int answer = box.exec();
    ReactivateMain();
    if (!yes_no) return IDOK;
    // With custom buttons the value of exec() is no standard button, so the clicked button
    // decides.
    if (named_yes != nullptr) return box.clickedButton() == named_yes ? IDYES : IDNO;
    return answer == QMessageBox::Yes ? IDYES : IDNO;
}

void MessageBeepNow() { QApplication::beep(); }

}  // namespace platform
