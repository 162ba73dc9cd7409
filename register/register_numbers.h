// The register's numbers: its shape, the phases of a mouse event, and the verdicts on a row's
// date. The shape has its home below the register (the list pages by it, the program holds a
// handle for each field); the register takes it from here.
#pragma once

#include <cstdint>

#include "ledger/list.h"
#include "program/program_state.h"

static_assert(FIELD_COUNT == 135 && OPENING_BALANCE_ID == FIRST_FIELD_ID + REGISTER_ROWS * ROW_FIELDS);

// A field number n is row n / ROW_FIELDS and column n % ROW_FIELDS; the row past the grid holds
// the two balance fields.
inline constexpr int BALANCE_FIELDS_ROW = REGISTER_ROWS;

// EventMsg::phase.
inline constexpr int32_t PHASE_FOLLOW_UP = 0;  // keys, clipboard edits, the second pass of a click
inline constexpr int32_t PHASE_PRESSED = 3;    // a button pressed in a field
inline constexpr int32_t PHASE_THUMB = 4;      // the scrollbar's thumb released at a position

// What retDateCorrect, checkDate2 and IsDateGood answer.
inline constexpr int DATE_BAD = 0;  // bad, or not judged yet
inline constexpr int DATE_GOOD = 1;
inline constexpr int DATE_EMPTY = 2;  // only checkDate2 tells an empty date from a bad one
