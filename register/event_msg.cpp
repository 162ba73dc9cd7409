// The input event the register is handed, one at a time.
#include "register/event_msg.h"

EventMsg eventMsg{};
