// The register's controls: their geometry, their creation and their layout.
#include "register/register_controls.h"

#include <cstddef>

#include "program/program_state.h"
#include "register/field_proc.h"
#include "register/register_numbers.h"

using namespace platform;

namespace {

constexpr int kGridFields = REGISTER_ROWS * ROW_FIELDS;

// A grid field takes its column's geometry; the two balance fields follow the columns' in the
// table.
const ControlGeometry& GeometryOf(int index) {
    // The remainder drops the row, so every row shares the seven column entries: field 15 is row
    // 2, column 1 and takes entry 1. Fields 133 and 134 lie past the grid and take entries 7 and
    // 8.
    return controlGeometry[static_cast<std::size_t>(index < kGridFields ? index % ROW_FIELDS
                                                                        : ROW_FIELDS + (index - kGridFields))];
}

}  // namespace

// For field 15 the left edge is gridLeft + 24, the top 27 + 2 * 24 = 75, the right edge gridLeft +
// 91 and the bottom 97.
Rect FieldRect(int index) {
    const ControlGeometry& g = GeometryOf(index);
    const int y = g.y + (index < kGridFields ? ROW_PITCH * (index / ROW_FIELDS) : 0);
    return Rect{gridLeft + g.x, y, gridLeft + g.x + g.width, y + g.height};
}

// The ids run on from FIRST_FIELD_ID in table order, so subtracting FIRST_FIELD_ID from a
// control's id gives back its field number.
void CreateRegisterControls(HWND parent) {
    for (int index = 0; index < FIELD_COUNT; ++index) {
        const ControlGeometry& g = GeometryOf(index);
        const Rect r = FieldRect(index);
        fieldWindows[static_cast<std::size_t>(index)] =
            CreateWindow("edit", "", g.style, r.left, r.top, g.width, g.height, parent, FIRST_FIELD_ID + index);
    }
    const ControlGeometry& bar = controlGeometry[9];
    scrollBar = CreateWindow("scrollbar", "", bar.style, gridLeft + bar.x, bar.y, bar.width, bar.height, parent, -1);
    SetScrollRange(scrollBar, SB_CTL, 0, 0, false);
    SetScrollPos(scrollBar, SB_CTL, 0, true);

    // The fields' own procedure, which the register's subclass passes messages on to.
    baseEditProc = GetWindowProc(fieldWindows[0]);
    // The loop must follow the reading of baseEditProc: afterwards field 0 would answer FieldProc,
    // and messages passed on would come straight back.
    for (HWND field : fieldWindows) SetWindowProc(field, FieldProc);
}

void LayoutControls() {
    for (int index = 0; index < FIELD_COUNT; ++index) {
        HWND field = fieldWindows[static_cast<std::size_t>(index)];
        if (field == nullptr) continue;
        const Rect r = FieldRect(index);
        MoveWindow(field, r.left, r.top, r.right - r.left, r.bottom - r.top, true);
    }
    if (scrollBar != nullptr) {
        const ControlGeometry& bar = controlGeometry[9];
        MoveWindow(scrollBar, gridLeft + bar.x, bar.y, bar.width, bar.height, true);
    }
}
