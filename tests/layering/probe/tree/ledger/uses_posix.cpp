// Read only by the layering test, as a tree of its own: a POSIX header outside platform/ must
// fail the include check.
#include <signal.h>

#include <string>

int Probe() { return SIGTERM; }
