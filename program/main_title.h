// The main window's title: the product name alone, or with the open account's name.
#pragma once

#include <string>

std::string MainTitle(int with_account);
void SetMainTitle(int with_account);
