// The program-wide objects many folders share.
#include "program/program_state.h"

namespace {

// Deletes the dialog font at exit, before the objects made ahead of it go.
struct DialogFontHolder {
    DialogFontHolder() { dialogFont = platform::CreateFont(-13, "Arial Bold"); }
    ~DialogFontHolder() { platform::DeleteObject(dialogFont); }
};

}  // namespace

platform::HFONT dialogFont = nullptr;

// One translation unit, so that they are made in this order and destroyed in the reverse.
ProgramOptions programOptions;
AcctFile acctFile;
Date theDate;
static DialogFontHolder dialog_font_holder;

platform::HWND mainWindow = nullptr;
std::array<platform::HWND, FIELD_COUNT> fieldWindows{};
platform::HWND scrollBar = nullptr;
platform::WNDPROC baseEditProc = nullptr;
int gridLeft = 0;
int gridWidth = 800;
int minTrackWidth = 790;
int minTrackHeight = 546;
platform::Rect mainRect{0, 0, 0, 0};
platform::HFONT registerFont = nullptr;
platform::HBRUSH dialogBrush = nullptr;
platform::HMENU mainMenu = nullptr;
platform::HBITMAP introBitmap = nullptr;
