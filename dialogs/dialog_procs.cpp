// The dialog procedures: the account questions, the lists, the intro and start prompt, About.
#include "dialogs/dialog_procs.h"

#include <string>
#include <type_traits>

#include "dialogs/account_list_block.h"
#include "dialogs/dialog_templates.h"
#include "platform/files.h"
#include "program/date_messages.h"
#include "program/program_state.h"
#include "program/typed_messages.h"
#include "values/amount.h"
#include "values/date.h"

using namespace platform;

namespace {

// Answers the messages of the account, list, intro, start, About and find dialogs. A procedure
// binds the caller's object to its own static pointer at WM_INITDIALOG, since later messages no
// longer carry it; that object must therefore outlive the dialog. The dialogs that ask for one
// text go through QuestionProc, steered by a Question record, and those with buttons alone through
// ButtonsProc. Text answers come back through the caller's string, list choices through the
// AccountListBlock, and the button pressed as the result given to EndDialog.
constexpr int kEntry = 2120;

// A dialog procedure answers a colour message with the brush itself as its return value, so this
// value must be returned unchanged.
intptr_t Brush() { return BrushAnswer(dialogBrush); }

// Edit and list box colour messages are not among these, so those controls fall through to the 0
// answer and keep their default colours.
bool IsColourMessage(UINT message) { return message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC; }

// The low word is the control or button id; the high word, which AccountListProc reads separately,
// is the notification code.
int CommandOf(WPARAM wparam) { return LOWORD(wparam); }

// Ends the dialog with `result` when the command is `id`; answers whether it did.
bool EndOn(HWND dialog, WPARAM wparam, int id, intptr_t result) {
    // Nothing is touched on a mismatch, so calls can be chained with || and at most one of them
    // ends the dialog.
    if (CommandOf(wparam) != id) return false;
    EndDialog(dialog, result);
    return true;
}

// The message box blocks and takes the focus while it is up, so the entry is focused and selected
// again after it closes, not only before.
void RefuseEntry(HWND dialog, const char* text, const char* caption) {
    SetFocus(GetDlgItem(dialog, kEntry));
    MessageBeep();
    MessageBox(dialog, text, caption, MB_OK | MB_ICONINFORMATION);
    SelectRefused(dialog, kEntry);
}

// The four question dialogs differ only in these: their template, how much of the entry they
// read, what else their initialisation does, and the test of the answer, which explains a
// refusal itself.
struct Question {
    // Names the template whose controls get the dialog font, and turns the LPARAM back into the
    // caller's string.
    DialogParam<std::string> param;
    std::size_t chars;
    // May be null. Runs after the initial text is in the entry, so a selection made here covers
    // that text.
    void (*prepare)(HWND dialog);
    // Gets the text by reference: whatever it leaves there is what QuestionProc stores.
    bool (*accept)(HWND dialog, std::string& text);
};

// `answer` refers to the calling procedure's static pointer: WM_INITDIALOG sets it and the later
// WM_COMMAND reads it. The dialog ends with 1 for an accepted OK and 2 for Cancel; a refused OK
// leaves it open.
intptr_t QuestionProc(const Question& q, std::string*& answer, HWND dialog, UINT message, WPARAM wparam,
                      LPARAM lparam) {
    if (IsColourMessage(message)) return Brush();
    if (message == WM_INITDIALOG) {
        answer = q.param.From(lparam);
        PlaceDialog(dialog, q.param.dialog, 0);
        SetDlgItemText(dialog, kEntry, answer ? *answer : std::string());
        if (q.prepare) q.prepare(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (CommandOf(wparam) == IDOK) {
        std::string text = GetDlgItemText(dialog, kEntry, q.chars);
        const bool accepted = q.accept(dialog, text);
        // Stored even when refused, so after a refusal followed by Cancel the caller's string
        // holds the refused text. Only the result 1 tells that the string is an accepted answer.
        if (answer) *answer = text;
        if (accepted) EndDialog(dialog, 1);
        return 1;
    }
    return EndOn(dialog, wparam, IDCANCEL, 2) ? 1 : 0;
}

// The limit test is a template argument so that the balance questions share this body, each with
// its own limit and message.
template <int (*LimitTest)(std::string&)>
bool AcceptBalance(HWND dialog, std::string& text, const char* message) {
    // The order matters: the limit test is reached only by text that has already passed as a
    // balance.
    if (IsBalanceTextBad(text) || LimitTest(text)) {
        RefuseEntry(dialog, message, "Amount Error");
        return false;
    }
    return true;
}

// The limit stops typing at 88 characters, which with a terminating zero fill the 89 bytes of one
// name in the account lists. Only a wholly empty name is refused; one of spaces passes.
constexpr Question kAccountName{
    kAccountNameParam, ACCOUNT_NAME_CHARS,
    [](HWND dialog) { SendDlgItemMessage(dialog, kEntry, EM_LIMITTEXT, ACCOUNT_NAME_CHARS, 0); },
    [](HWND dialog, std::string& text) {
        if (!text.empty()) return true;
        RefuseEntry(dialog, "Account must have a name.", "Name Error");
        return false;
    }};

// The format shown, 000,000.00, is 10 characters long and 11 are read, so an entry one character
// too long still reaches the tests whole.
constexpr Question kEndingBalance{kEndingBalanceParam, ENDING_BALANCE_CHARS, nullptr,
                                  [](HWND dialog, std::string& text) {
                                      return AcceptBalance<IsOverSixDigits>(
                                          dialog, text, "Enter a valid amount in the following\nformat 000,000.00.");
                                  }};

// The same test with a wider limit: 0,000,000.00 is 12 characters and 14 are read.
constexpr Question kCurrentBalance{kCurrentBalanceParam, CURRENT_BALANCE_CHARS, nullptr,
                                   [](HWND dialog, std::string& text) {
                                       return AcceptBalance<IsOverSevenDigits>(
                                           dialog, text, "Enter a valid amount in the following\nformat 0,000,000.00.");
                                   }};

// The date goes to the program's Date object; the caller takes it from there.
constexpr Question kStatementDate{kStatementDateParam, STATEMENT_DATE_CHARS, ShowStatementDatePrompt,
                                  [](HWND dialog, std::string& text) {
                                      // Parsing works on a copy, so the text that QuestionProc
                                      // stores stays as the user typed it.
                                      std::string parsed = text;
                                      if (theDate.ParseDate(parsed)) return true;
                                      SetFocus(GetDlgItem(dialog, kEntry));
                                      // DateErrorMsg words the refusal here, so RefuseEntry is not
                                      // used, but the steps keep its order: focus, message, then
                                      // selection.
                                      DateErrorMsg(dialog, ERR_DIALOG);
                                      SelectRefused(dialog, kEntry);
                                      return false;
                                  }};

// Selecting everything lets the first key typed replace the previous search text. An empty text is
// accepted too, so the caller has to deal with it.
constexpr Question kFind{kFindParam, FIND_TEXT_CHARS,
                         [](HWND dialog) {
                             SendDlgItemMessage(dialog, kEntry, EM_LIMITTEXT, FIND_TEXT_CHARS, 0);
                             SendDlgItemMessage(dialog, kEntry, EM_SETSEL, 0, -1);
                         },
                         [](HWND, std::string&) { return true; }};

// The dialogs whose buttons only end them: command 1 with `first`, command 2 with `second`.
intptr_t ButtonsProc(int template_id, intptr_t first, intptr_t second, HWND dialog, UINT message, WPARAM wparam) {
    if (IsColourMessage(message)) return Brush();
    if (message == WM_INITDIALOG) {
        PlaceDialog(dialog, template_id, 0);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    return (EndOn(dialog, wparam, IDOK, first) || EndOn(dialog, wparam, IDCANCEL, second)) ? 1 : 0;
}

}  // namespace

intptr_t DialogColour(UINT message) { return IsColourMessage(message) ? Brush() : 0; }

// Centres the dialog on the main window, shifted down by `dy`. The origin comes from the window's
// current rectangle but the size from mainRect: with m.left 100, W 800 and w 300 the left edge is
// 100 + 250 = 350. A dialog wider than W gets a negative offset and sticks out evenly on both
// sides.
void PlaceDialog(HWND dialog, int k, int dy) {
    const Rect d = GetWindowRect(dialog);
    const Rect m = GetWindowRect(mainWindow);
    const int w = d.right - d.left, h = d.bottom - d.top;
    const int W = mainRect.right - mainRect.left, H = mainRect.bottom - mainRect.top;
    MoveWindow(dialog, m.left + (W - w) / 2, m.top + (H - h) / 2 + dy, w, h, false);
    // A negative template number means placement only, with the controls' fonts left alone.
    if (k < 0) return;
    // The walk stops at the entry without a class name, and does nothing when the template has no
    // bound table.
    for (const DialogItem* item = DialogItems(k); item != nullptr && item->cls != nullptr; ++item)
        SetControlFont(GetDlgItem(dialog, item->id), dialogFont, false);
}

void SelectRefused(HWND dialog, int id) {
    SetFocus(GetDlgItem(dialog, id));
    // From 0 to -1 is the edit control's way of saying the whole text.
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
}

// Shows one account and deletes its file itself on OK, while the dialog is still open. It reads
// the first string at `names` and at `file_names`, so the caller must point both at the chosen
// account.
intptr_t DeleteVerifyProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static const AccountListBlock* block = nullptr;
    if (IsColourMessage(message)) return Brush();
    if (message == WM_INITDIALOG) {
        block = kDeleteVerifyParam.From(lparam);
        PlaceDialog(dialog, kDeleteVerifyParam.dialog, 0);
        if (block) {
            SetDlgItemText(dialog, 2110, block->names ? block->names : "");
            SetDlgItemText(dialog, 2113, block->file_names ? block->file_names : "");
        }
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    // The answer stays OK either way, but a file that is still there is never taken for gone.
    if (CommandOf(wparam) == IDOK && block && block->file_names && !DeleteFile(block->file_names))
        MessageBox(dialog, DELETE_FAILED_TEXT, "Delete Account", MB_OK | MB_ICONINFORMATION);
    return (EndOn(dialog, wparam, IDOK, 1) || EndOn(dialog, wparam, IDCANCEL, 2)) ? 1 : 0;
}

intptr_t AccountListProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static AccountListBlock* block = nullptr;
    if (IsColourMessage(message)) return Brush();
    if (message == WM_INITDIALOG) {
        // Both lists have the Open list's controls and are given the same block.
        static_assert(std::is_same_v<decltype(kOpenAccountParam), decltype(kDeleteAccountParam)>);
        // The Open template's number also serves the Delete list when fonts are set; this works
        // because both tables use the same control ids, which must stay alike.
        block = kOpenAccountParam.From(lparam);
        PlaceDialog(dialog, kOpenAccountParam.dialog, 0);
        if (block == nullptr) return 1;
        // Names lie 89 bytes apart whatever `name_width` says: the third, i = 2, starts at byte
        // 178.
        for (int i = 0; i < block->count; ++i)
            AddListString(GetDlgItem(dialog, 2110), block->names + i * ACCOUNT_NAME_STRIDE);
        SetDlgItemText(dialog, 2113, block->file_names ? block->file_names : "");
        SendDlgItemMessage(dialog, 2110, LB_SETCURSEL, 0, 0);
        SetFocus(GetDlgItem(dialog, 2110));
        // Matches the list's first row, so OK without moving the selection answers account 1. It
        // is set whatever `count` is.
        block->selection = 1;
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    if (EndOn(dialog, wparam, IDOK, 1) || EndOn(dialog, wparam, IDCANCEL, 2)) return 1;
    if (CommandOf(wparam) == 2110 && block != nullptr) {
        if (HIWORD(wparam) == LBN_SELCHANGE) {
            const int index = static_cast<int>(SendDlgItemMessage(dialog, 2110, LB_GETCURSEL, 0, 0));
            // A list without a selection answers a negative index; the earlier choice then stands.
            if (index < 0 || index >= block->count) return 1;
            // The list counts from 0 and the block from 1: row 2 is stored as 3.
            block->selection = index + 1;
            SetDlgItemText(dialog, 2113, block->file_names + index * block->file_name_stride);
            return 1;
        }
        // Same as OK. The row is not read again, because the first click of the pair has already
        // reported its selection change.
        if (HIWORD(wparam) == LBN_DBLCLK) {
            EndDialog(dialog, 1);
            return 1;
        }
    }
    return 0;
}

intptr_t AccountNameProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    // Each question procedure has a pointer of its own, so different questions do not disturb one
    // another, but two open copies of the same one would share it.
    static std::string* answer = nullptr;
    return QuestionProc(kAccountName, answer, dialog, message, wparam, lparam);
}

intptr_t EndingBalanceProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static std::string* answer = nullptr;
    return QuestionProc(kEndingBalance, answer, dialog, message, wparam, lparam);
}

intptr_t CurrentBalanceProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static std::string* answer = nullptr;
    return QuestionProc(kCurrentBalance, answer, dialog, message, wparam, lparam);
}

intptr_t StatementDateProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static std::string* answer = nullptr;
    return QuestionProc(kStatementDate, answer, dialog, message, wparam, lparam);
}

// Paints the pictures itself and leaves the rest to ButtonsProc. Command 1, the Open button, ends
// with 1; command 2, the Create button, with 0.
intptr_t IntroProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(dialog, &paint);
        HDC memory = CreateCompatibleDC(dc);
        SelectObject(memory, introBitmap);
        BitBlt(dc, 24, 16, 291, 162, memory, 0, 0, SRCCOPY);
        HBITMAP notice = LoadBitmap("CopyRight");
        SelectObject(memory, notice);
        // The notice starts right under the picture: 16 + 162 = 178.
        BitBlt(dc, 10, 178, 320, 50, memory, 0, 0, SRCCOPY);
        // The memory context goes first, because a bitmap still selected into a context cannot be
        // deleted. `introBitmap` is shared and is kept for the next paint.
        DeleteDC(memory);
        DeleteObject(notice);
        EndPaint(dialog, &paint);
        return 0;
    }
    return ButtonsProc(DLG_INTRO, 1, 0, dialog, message, wparam);
}

intptr_t StartPromptProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    return ButtonsProc(DLG_START_PROMPT, 1, 2, dialog, message, wparam);
}

// The template has only button 1; the result 2 is for a command 2 that comes without a button, as
// Escape sends in a Windows dialog.
intptr_t AboutProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
    return ButtonsProc(DLG_ABOUT, 1, 2, dialog, message, wparam);
}

intptr_t FindProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
    static std::string* answer = nullptr;
    return QuestionProc(kFind, answer, dialog, message, wparam, lparam);
}
