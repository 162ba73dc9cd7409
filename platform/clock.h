// The local calendar date. Callable from any thread; it never blocks.
#pragma once

namespace platform {

struct LocalDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// Today in the local time zone (as TZ says). Cannot fail: a clock before 1970 still answers a
// valid date.
LocalDate GetLocalDate();

}  // namespace platform
