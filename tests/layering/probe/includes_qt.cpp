// Built only by the layering test, which expects it not to compile: a file above the platform
// layer does not see Qt's headers, whatever it links.
#include <QWidget>

int Probe() { return 0; }
