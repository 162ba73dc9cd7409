#include "register/event_msg.h"

EventMsg eventMsg{};
