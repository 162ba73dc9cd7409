// The local calendar date.
#include "platform/clock.h"

#include <ctime>

namespace platform {

LocalDate GetLocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return LocalDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
