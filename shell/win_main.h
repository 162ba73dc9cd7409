#pragma once

// Runs the program; answers its exit code (-1 for a second start).
int WinMain(int show_command);
