// Built only by the layering test, which expects it not to compile: the ledger's include path
// holds the ledger and what it links, never a folder above it.
#include "shell/main_window.h"

int Probe() { return 0; }
