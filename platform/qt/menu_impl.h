// The menu bar behind an HMENU in the Qt backend. Private to platform/qt; GUI thread only.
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

    // `id` must be one of the menu's items (std::out_of_range otherwise).
    void SetTick(int id, bool on) {
        ticked[id] = on;
        QAction* action = actions.at(id);
        action->setCheckable(on);
        action->setChecked(on);
    }
};

// Builds the menu bar of `top` from a flat description table (the `count` entries of `items`,
// read no further); choosing an item posts WM_COMMAND with its id to `window`. Cannot fail: an
// item without text gets an empty one, and a table that ends early leaves its levels open.
std::unique_ptr<Menu> BuildMenuBar(HWND window, QMainWindow* top, const MenuItem* items, std::size_t count);

}  // namespace platform
