// Painting the main window: the panel and the column captions; the first paint starts the program.
#include "shell/painting.h"

#include "accounts/account_lifecycle.h"
#include "program/program_state.h"
#include "program/typed_messages.h"

using namespace platform;

// Stays 1 until the first paint is handled; PaintMainWindow then clears it, so
// WM_AFTER_FIRST_PAINT is posted once and later repaints only draw.
int firstPaint = 1;

// Draws three nested rectangles, each one pixel inside the last: a black outline, then two bevels
// whose left and top edges are paler than their right and bottom ones.
void DrawPanelFrame(HDC dc) {
    const int X = gridLeft, W = gridWidth, B = PANEL_HEIGHT;
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HPEN light = CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
    HPEN dark = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));

    HGDIOBJ previous = SelectObject(dc, black);
    const POINT outline[] = {{X, B}, {X, 0}, {X + W, 0}, {X + W, B}, {X, B}};
    Polyline(dc, outline, 5);

    SelectObject(dc, light);
    const POINT light_edge[] = {{X + 1, B - 1}, {X + 1, 1}, {X + W - 1, 1}};
    Polyline(dc, light_edge, 3);
    SelectObject(dc, black);
    const POINT black_edge[] = {{X + W - 1, 1}, {X + W - 1, B - 1}, {X + 1, B - 1}};
    Polyline(dc, black_edge, 3);

    SelectObject(dc, white);
    const POINT white_edge[] = {{X + 2, B - 2}, {X + 2, 2}, {X + W - 2, 2}};
    Polyline(dc, white_edge, 3);
    // This pen stays selected for the two horizontal lines below, so they come out dark grey too.
    SelectObject(dc, dark);
    const POINT dark_edge[] = {{X + W - 2, 2}, {X + W - 2, B - 2}, {X + 2, B - 2}};
    Polyline(dc, dark_edge, 3);

    // Along the bottom of the scrollbar, and just above the first row.
    MoveToEx(dc, X + 3, 484);
    LineTo(dc, X + W - 3, 484);
    MoveToEx(dc, X + 3, 26);
    LineTo(dc, X + W - 3, 26);

    // A pen must not be deleted while a device context still has it selected, so the earlier one
    // goes back first.
    SelectObject(dc, previous);
    for (HPEN pen : {white, light, dark, black}) DeleteObject(pen);
}

void DrawCaptions(HDC dc) {
    SetBkColor(dc, RGB(192, 192, 192));
    for (const Caption& c : captions) {
        // Only x shifts with the grid; y is used as given. Date, for example, runs from gridLeft +
        // 21 to gridLeft + 87.
        const Rect r{gridLeft + c.rect.left, c.rect.top, gridLeft + c.rect.right, c.rect.bottom};
        DrawText(dc, c.text, r, DT_SINGLELINE | DT_VCENTER | c.align);
    }
}

void PaintMainWindow() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(mainWindow, &paint);
    // DrawCaptions sets no font itself and relies on this one.
    SelectObject(dc, registerFont);
    DrawPanelFrame(dc);
    if (firstPaint) {
        firstPaint = 0;
        PostMessage(mainWindow, WM_AFTER_FIRST_PAINT, 0, 0);
    }
    DrawCaptions(dc);
    EndPaint(mainWindow, &paint);
}

void AfterFirstPaint() {
    for (HWND field : fieldWindows) SetControlFont(field, registerFont, true);
    StartupChoice();
}
