// The main window the register tests drive: each test program links one maker, the shell's
// own window or a stand-in that passes on only what the register needs.
#pragma once

// Makes mainWindow with the register's controls and shows it; false when it cannot be made.
bool MakeMainWindow();
