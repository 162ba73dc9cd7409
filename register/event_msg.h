// One input event of the register engine.
#pragma once

#include <cstdint>

inline constexpr int32_t MBUTTON = 1;
inline constexpr int32_t KEYBD = 2;
inline constexpr int32_t INSERTDATE = 5;

// Engine key codes; only Tab and Return share their numbers with the virtual keys.
inline constexpr int32_t KEY_PAGE_DOWN = 1;
inline constexpr int32_t KEY_LINE_UP = 2;
inline constexpr int32_t KEY_PAGE_UP = 3;
inline constexpr int32_t KEY_TAB = 9;
inline constexpr int32_t KEY_LINE_DOWN = 10;
inline constexpr int32_t KEY_RETURN = 13;
inline constexpr int32_t KEY_CLIPBOARD = 32;

struct EventMsg {
    int32_t type;
    int32_t reserved[3];
    int32_t phase;  // PHASE_PRESSED, PHASE_THUMB or PHASE_FOLLOW_UP (register_numbers.h)
    int32_t key;
    int32_t n;  // field number (control id - FIRST_FIELD_ID), or the thumb position
};
static_assert(sizeof(EventMsg) == 7 * sizeof(int32_t));

extern EventMsg eventMsg;
