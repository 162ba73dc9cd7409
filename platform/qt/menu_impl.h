#pragma once

#include <QAction>
#include <QMainWindow>
#include <map>
#include <memory>

#include "platform/ui.h"

namespace platform {

struct Menu {
    std::map<int, QAction*> actions;
};

// Builds the menu bar of `top` from a flat description table; items send WM_COMMAND.
std::unique_ptr<Menu> BuildMenuBar(HWND window, QMainWindow* top, const MenuItem* items, std::size_t count);

}  // namespace platform
