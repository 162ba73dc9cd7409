// The program's own command line: the two questions it answers without opening a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What "--help" or "--version" asks for, to be printed before the program ends; nothing for any
// other command line, which goes on to the window system as before.
std::optional<std::string> CommandLineAnswer(const std::vector<std::string>& args);
