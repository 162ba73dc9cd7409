#pragma once

#include <QAction>
#include <QMainWindow>
#include <map>
#include <memory>

#include "platform/ui.h"

namespace platform {

// The tick of an item is kept here: the action is checkable only while ticked, so an unticked
// item shows no empty check box, and a click on the item never changes its tick.
struct Menu {
    std::map<int, QAction*> actions;
    std::map<int, bool> ticked;

    void SetTick(int id, bool on) {
        ticked[id] = on;
        QAction* action = actions.at(id);
        action->setCheckable(on);
        action->setChecked(on);
    }
};

// Builds the menu bar of `top` from a flat description table; items send WM_COMMAND.
std::unique_ptr<Menu> BuildMenuBar(HWND window, QMainWindow* top, const MenuItem* items, std::size_t count);

}  // namespace platform
