// The in-memory dialog templates, written as the dialog builder reads them.
#include "dialogs/dialog_templates.h"

#include <new>

#include "platform/message.h"

using namespace platform;

namespace {

// Holds the layout of every dialog as constant tables and turns one of them into a binary dialog
// template in memory when it is to be shown. ShowDialog asks BuildDialogTemplate for the block,
// which writes the header, then each control behind it, and hands the block to the modal dialog
// call. BindDialogTables must have run first: until then the dialogs have no controls. The control
// lists and the headers are matched by position alone, so both must keep the order of the dialog
// numbers.
constexpr uint32_t kCaptioned = WS_POPUP | WS_CAPTION;
// None of these control styles includes WS_CHILD; WriteDialogItem adds it to every control.
constexpr uint32_t kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP;
// LBS_NOTIFY makes the list report selection changes and double clicks, which AccountListProc
// waits for. There is no sorting style, so a row's index stays the index of its account in the
// block.
constexpr uint32_t kList = WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY;
constexpr uint32_t kLeft = WS_VISIBLE | SS_LEFT;
constexpr uint32_t kCentre = WS_VISIBLE | SS_CENTER;
constexpr uint32_t kFrame = WS_VISIBLE | SS_BLACKFRAME;
constexpr uint32_t kDefault = WS_VISIBLE | BS_DEFPUSHBUTTON;
constexpr uint32_t kPush = WS_VISIBLE | BS_PUSHBUTTON;
// Ends each list. The loops test the null class name, so a list without this entry would be read
// past its end.
constexpr DialogItem kEnd{0, 0, 0, 0, 0, 0, nullptr, nullptr};

// The columns are x, y, width, height, id, style, class and text, with the measures in dialog
// units. Ids 1 and 2 are IDOK and IDCANCEL in every table here.
constexpr DialogItem kPrintRange[] = {{54, 50, 23, 9, 2500, kLeft, "STATIC", "From:"},
                                      {54, 64, 23, 9, 2501, kLeft, "STATIC", "To:"},
                                      {15, 31, 23, 12, 1000, WS_VISIBLE | BS_RADIOBUTTON, "BUTTON", "&All"},
                                      {15, 49, 32, 12, 1001, WS_VISIBLE | BS_RADIOBUTTON, "BUTTON", "&Range"},
                                      {79, 48, 33, 12, 2100, kEdit, "EDIT", ""},
                                      {79, 63, 33, 12, 2101, kEdit, "EDIT", ""},
                                      {29, 96, 31, 14, 1, kDefault, "BUTTON", "&OK"},
                                      {76, 96, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
                                      {8, 13, 117, 71, 2504, WS_VISIBLE | BS_GROUPBOX, "button", "Print Range"},
                                      kEnd};

// AccountListProc fills 2110 with the names and shows the selected account's file name in 2113,
// replacing the text given here.
constexpr DialogItem kOpenAccount[] = {{6, 17, 111, 43, 2110, kList, "LISTBOX", ""},
                                       {50, 63, 70, 9, 2113, kLeft, "STATIC", "BRASS1.BLF"},
                                       {26, 79, 31, 14, 1, kDefault, "BUTTON", "&OK"},
                                       {65, 79, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
                                       {6, 6, 33, 9, 2500, kLeft, "STATIC", "Account:"},
                                       {6, 63, 37, 9, 2501, kLeft, "STATIC", "File Name:"},
                                       kEnd};

// Here 2110 is a plain text showing the account's name, not a list as in the Open and Delete
// dialogs.
constexpr DialogItem kDeleteVerify[] = {
    {6, 17, 110, 13, 2504, kFrame, "static", ""},
    {8, 19, 107, 9, 2110, kLeft, "STATIC", "BRASS1.BLF"},
    {6, 6, 33, 9, 2500, kLeft, "STATIC", "Account:"},
    {6, 35, 37, 9, 2501, kLeft, "STATIC", "File Name:"},
    {26, 50, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {65, 50, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {50, 35, 70, 9, 2113, kLeft, "STATIC", "BRASS1.BLF"},
    {5, 79, 101, 18, 2502, kLeft, "STATIC", "Deletion of this account is permanent."},
    {5, 72, 102, 2, 2503, kFrame, "static", ""},
    kEnd};

// Must keep the ids of kOpenAccount: one procedure serves both, and it sets this dialog's fonts by
// walking the Open table.
constexpr DialogItem kDeleteAccount[] = {{6, 17, 111, 43, 2110, kList, "LISTBOX", ""},
                                         {50, 63, 70, 9, 2113, kLeft, "STATIC", "BRASS1.BLF"},
                                         {6, 6, 33, 9, 2500, kLeft, "STATIC", "Account:"},
                                         {6, 63, 37, 9, 2501, kLeft, "STATIC", "File Name:"},
                                         {26, 79, 31, 14, 1, kDefault, "BUTTON", "&OK"},
                                         {65, 79, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
                                         kEnd};

// The entry must have the id 2120 in this and every other question dialog, since QuestionProc
// reads and fills that control only.
constexpr DialogItem kAccountName[] = {
    {5, 18, 111, 12, 2120, kEdit, "EDIT", ""},
    {26, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {65, 38, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {16, 6, 80, 9, 2500, kLeft, "STATIC", "Checking Account Name:"},
    {5, 69, 101, 27, 2501, kLeft, "STATIC",
     "Enter a name for this checking account.  Examples:  Jorb's Checking, State Bank."},
    {5, 62, 102, 2, 2502, kFrame, "static", ""},
    kEnd};

constexpr DialogItem kEndingBalance[] = {
    {32, 18, 42, 12, 2120, kEdit, "EDIT", ""},
    {21, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {60, 38, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {25, 6, 55, 9, 2500, kLeft, "STATIC", "Ending Balance:"},
    {5, 69, 101, 27, 2501, kLeft, "STATIC",
     "Enter the ending balance from your last statement for this checking account."},
    {25, 20, 4, 9, 2502, kLeft, "STATIC", "$"},
    {5, 62, 102, 2, 2503, kFrame, "static", ""},
    kEnd};

// The MM/DD/YY asked for is 8 characters, exactly what the date question reads from the entry.
constexpr DialogItem kStatementDate[] = {
    {38, 18, 32, 12, 2120, kEdit, "EDIT", ""},
    {21, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {60, 38, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {46, 6, 19, 9, 2500, kLeft, "STATIC", "Date:"},
    {5, 63, 101, 27, 2501, kLeft, "STATIC",
     "Enter the date from your last statement for this checking account.  Format:  MM/DD/YY "},
    {5, 87, 94, 9, 2502, kLeft, "STATIC", "(i.e. 12/31/03)."},
    {5, 58, 102, 2, 2503, kFrame, "static", ""},
    kEnd};

// Only the buttons are controls; IntroProc paints the rest in pixels. The upper button begins at
// 116 units, which is 232 pixels with a base height of 16, just below the painted notice that ends
// at 178 + 50 = 228.
constexpr DialogItem kIntro[] = {{11, 134, 148, 14, 1, kDefault, "BUTTON", "&Open Existing Account"},
                                 {11, 116, 148, 14, 2, kPush, "BUTTON", "Create &New Account"},
                                 kEnd};

// Cancel is the default button although its id is 2, so Enter cancels the printing. Text 3070
// starts empty.
constexpr DialogItem kPrinting[] = {{0, 10, 100, 9, 2500, kCentre, "STATIC", "Sending"},
                                    {0, 20, 100, 9, 3070, kCentre, "STATIC", ""},
                                    {0, 30, 100, 9, 2501, kCentre, "STATIC", "to print spooler."},
                                    {34, 50, 32, 14, 2, kDefault, "BUTTON", "Cancel"},
                                    kEnd};

// For an SS_ICON control the text is the name of the icon resource, not words to show.
constexpr DialogItem kAbout[] = {{60, 17, 16, 16, 2500, WS_VISIBLE | SS_ICON, "STATIC", "BrassIcon"},
                                 {10, 41, 116, 9, 2501, kCentre, "STATIC", "BRASSLEAF"},
                                 {22, 51, 94, 9, 2502, kCentre, "STATIC", "Version 2.02"},
                                 {13, 75, 112, 9, 2503, kCentre, "STATIC", "A checkbook register you can trust."},
                                 {22, 90, 94, 9, 2505, kCentre, "STATIC", "The Brassleaf developers"},
                                 {22, 100, 94, 9, 2506, kCentre, "STATIC", "Free software, made with care"},
                                 {22, 110, 94, 9, 2507, kCentre, "STATIC", "for one person's money"},
                                 {1, 128, 130, 9, 2508, kCentre, "STATIC", "Help: press F1 in the register"},
                                 {48, 149, 42, 14, 1, kDefault, "BUTTON", "&OK"},
                                 kEnd};

// The entry is 47 units wide against 42 for the ending balance, as this question allows one digit
// more before the point.
constexpr DialogItem kCurrentBalance[] = {
    {32, 18, 47, 12, 2120, kEdit, "EDIT", ""},
    {21, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {60, 38, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {28, 6, 55, 9, 2500, kLeft, "STATIC", "Current Balance:"},
    {5, 69, 101, 26, 2501, kLeft, "STATIC",
     "Enter the current (ending) balance from your checking account bank statement."},
    {25, 20, 4, 9, 2502, kLeft, "STATIC", "$"},
    {5, 62, 102, 2, 2503, kFrame, "static", ""},
    kEnd};

constexpr DialogItem kStartPrompt[] = {
    {5, 7, 101, 26, 2502, kLeft, "STATIC", "You must create an account or open an existing account to use Brassleaf."},
    {21, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {60, 38, 31, 14, 2, kDefault, "BUTTON", "&Quit"},
    kEnd};

constexpr DialogItem kFind[] = {
    {5, 18, 111, 12, 2120, kEdit, "EDIT", ""},
    {26, 38, 31, 14, 1, kDefault, "BUTTON", "&OK"},
    {65, 38, 31, 14, 2, kPush, "BUTTON", "&Cancel"},
    {5, 6, 80, 9, 2500, kLeft, "STATIC", "Find what:"},
    {5, 69, 111, 27, 2501, kLeft, "STATIC", "Part of a description, an amount, a check number or a date."},
    {5, 62, 111, 2, 2502, kFrame, "static", ""},
    kEnd};

// Indexed by dialog number. A list too many does not compile, but one too few leaves a null at the
// end, which shows as a dialog without controls.
constexpr std::array<const DialogItem*, DIALOG_COUNT> kItemLists = {
    kPrintRange, kOpenAccount, kDeleteVerify, kDeleteAccount,  kAccountName, kEndingBalance, kStatementDate,
    kIntro,      kPrinting,    kAbout,        kCurrentBalance, kStartPrompt, kFind};

// All null until BindDialogTables copies the lists in.
std::array<const DialogItem*, DIALOG_COUNT> g_items{};

// Little-endian writes that never pass the end of the block.
class BlockWriter {
  public:
    // The block is borrowed and must be TEMPLATE_BLOCK_SIZE bytes long, since the bounds test
    // knows no other size.
    BlockWriter(unsigned char* block, std::size_t at) : block_(block), at_(at) {}
    void Word(uint16_t v) {
        // A word that does not fit moves the position to the end, so that everything after it is
        // dropped too and at() tells the caller that the block is full.
        if (at_ + 2 > TEMPLATE_BLOCK_SIZE) {
            at_ = TEMPLATE_BLOCK_SIZE;
            return;
        }
        // Low byte first: 0x1234 is stored as 34 12.
        block_[at_] = static_cast<unsigned char>(v & 0xFF);
        block_[at_ + 1] = static_cast<unsigned char>(v >> 8);
        at_ += 2;
    }
    void Dword(uint32_t v) {
        // Low word first, which together with Word gives a little-endian 32-bit value.
        Word(static_cast<uint16_t>(v & 0xFFFF));
        Word(static_cast<uint16_t>(v >> 16));
    }
    // A zero-terminated 16-bit string; each Windows-1252 byte becomes one 16-bit character.
    void String(const char* text) {
        // The cast through unsigned char keeps bytes above 127 positive: 0xE9 becomes 0x00E9,
        // where a signed char would give 0xFFE9. A null text is written as an empty string.
        for (const char* p = text ? text : ""; *p != '\0'; ++p) Word(static_cast<unsigned char>(*p));
        Word(0);
    }
    // Rounds up to the next multiple of 4: 45 becomes 48, and 48 stays. The bytes skipped keep the
    // zeros the block was created with.
    void AlignDword() { at_ = (at_ + 3) & ~std::size_t{3}; }
    std::size_t at() const { return at_; }

  private:
    unsigned char* block_;
    std::size_t at_;
};

// The tables are laid out for a base font of 8 by 16, and this keeps the size in pixels nearly the
// same under another. At base width 10, 122 units become 976 / 10 = 97, about 242 pixels instead
// of 244, the difference being the fraction cut off. A base of 0 leaves the units as they are and
// avoids the division.
uint16_t Scaled(uint16_t units, int factor, int base) {
    return static_cast<uint16_t>(base > 0 ? units * factor / base : units);
}

}  // namespace

// In the order of the dialog numbers, like kItemLists. Position 0, 0 is only a start, as
// PlaceDialog centres the dialogs it is called for. The empty menu and class mean no menu and the
// standard dialog class. No style here has DS_SETFONT, so the point size and face are not written.
const std::array<DialogHeader, DIALOG_COUNT> dialogHeaders = {{
    {kCaptioned, 0, 0, 136, 119, "", "", "Print Range", 0, ""},
    {kCaptioned, 0, 0, 122, 99, "", "", "Open Existing Account", 0, ""},
    {kCaptioned, 0, 0, 122, 102, "", "", "Delete Account Verification", 0, ""},
    {kCaptioned, 0, 0, 122, 99, "", "", "Delete Existing Account", 0, ""},
    {kCaptioned, 0, 0, 122, 99, "", "", "Create New Account", 0, ""},
    {kCaptioned, 0, 0, 112, 99, "", "", "Create New Account", 0, ""},
    {kCaptioned, 0, 0, 112, 99, "", "", "Create New Account", 0, ""},
    {WS_POPUP | WS_BORDER, 0, 0, 170, 154, "", "", "", 0, ""},
    {WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 100, 76, "", "", "Printing", 0, ""},
    {kCaptioned, 0, 0, 139, 175, "", "", "About", 0, ""},
    {kCaptioned, 0, 0, 112, 99, "", "", "Balance Brassleaf", 0, ""},
    {kCaptioned, 0, 0, 112, 58, "", "", "Brassleaf", 0, ""},
    {kCaptioned, 0, 0, 122, 99, "", "", "Find", 0, ""},
}};

void BindDialogTables() { g_items = kItemLists; }

// Null for a number out of range as well as for tables not yet bound; callers take either as a
// dialog without controls.
const DialogItem* DialogItems(int k) {
    return (k >= 0 && k < DIALOG_COUNT) ? g_items[static_cast<std::size_t>(k)] : nullptr;
}

// Returns the offset just behind the header, not yet aligned; WriteDialogItem aligns its own
// start.
std::size_t WriteDialogHeader(unsigned char* block, const DialogHeader& h, int base_x, int base_y) {
    BlockWriter out(block, 0);
    out.Dword(h.style);
    out.Dword(0);  // extended style
    out.Word(0);   // control count, raised by every item written
    out.Word(static_cast<uint16_t>(h.x));
    out.Word(static_cast<uint16_t>(h.y));
    out.Word(Scaled(h.cx, 8, base_x));
    out.Word(Scaled(h.cy, 16, base_y));
    out.String(h.menu);
    out.String(h.cls);
    out.String(h.caption);
    // A reader looks for the font fields only when this style bit is set, so writing them without
    // it would shift all that follows.
    if (h.style & DS_SETFONT) {
        out.Word(h.point_size);
        out.String(h.face);
    }
    return out.at();
}

// Appends one control at `at` and returns where the next may begin, so the calls must follow the
// header and one another in order.
std::size_t WriteDialogItem(unsigned char* block, std::size_t at, const DialogItem& item, int base_x, int base_y) {
    BlockWriter out(block, at);
    // Each control record has to start on a 4-byte boundary, and the strings before it can end on
    // any even offset.
    out.AlignDword();
    out.Dword(item.style | WS_CHILD);
    out.Dword(0);
    out.Word(Scaled(item.x, 8, base_x));
    out.Word(Scaled(item.y, 16, base_y));
    out.Word(Scaled(item.cx, 8, base_x));
    out.Word(Scaled(item.cy, 16, base_y));
    out.Word(item.id);
    out.String(item.cls);
    out.String(item.text);
    out.Word(0);  // no creation data
    // A control is counted only if it ended before the end of the block. One that was cut short
    // stays unannounced, so a reader of the template never meets half a record.
    if (out.at() < TEMPLATE_BLOCK_SIZE) {
        // The count lies at offset 8, behind the two 32-bit style fields. Bytes 05 00 are read as
        // 5 and written back as 06 00.
        const uint16_t count = static_cast<uint16_t>(block[8] | (block[9] << 8));
        BlockWriter(block, 8).Word(static_cast<uint16_t>(count + 1));
    }
    return out.at();
}

// Null for an unknown number and for lack of memory alike; ShowDialog shows the same message for
// both.
TemplateBlock BuildDialogTemplate(int k) {
    if (k < 0 || k >= DIALOG_COUNT) return nullptr;
    const long units = GetDialogBaseUnits();
    // The base units come packed in one value: the width in the low word, the height in the high
    // word.
    const int base_x = LOWORD(static_cast<uintptr_t>(units));
    const int base_y = HIWORD(static_cast<uintptr_t>(units));
    // The nothrow form gives null instead of an exception, so ShowDialog can tell the user. The
    // empty braces zero the block, which the alignment gaps rely on.
    TemplateBlock block(new (std::nothrow) std::array<unsigned char, TEMPLATE_BLOCK_SIZE>{});
    if (!block) return nullptr;
    std::size_t at = WriteDialogHeader(block->data(), dialogHeaders[static_cast<std::size_t>(k)], base_x, base_y);
    for (const DialogItem* item = DialogItems(k); item != nullptr && item->cls != nullptr; ++item)
        at = WriteDialogItem(block->data(), at, *item, base_x, base_y);
    return block;
}

// Runs the dialog to its end and returns what its procedure gave EndDialog, or 0 if no template
// could be built. `init` reaches the procedure as the LPARAM of WM_INITDIALOG, so it must point to
// the type that procedure expects.
intptr_t ShowDialog(HWND owner, int k, DLGPROC proc, LPARAM init) {
    TemplateBlock block = BuildDialogTemplate(k);
    if (!block) {
        MessageBox(owner, "Insufficient memory.", "Brass Leaf", MB_OK);
        return 0;
    }
    // The call is modal, so the block, released on return, outlives the dialog that reads it.
    return DialogBoxIndirectParam(block->data(), block->size(), owner, proc, init);
}
