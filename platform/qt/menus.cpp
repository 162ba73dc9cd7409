// Menus from a description table, with tick marks.
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "platform/qt/menu_impl.h"
#include "platform/qt/window_impl.h"

namespace platform {

std::unique_ptr<Menu> BuildMenuBar(HWND window, QMainWindow* top, const MenuItem* items, std::size_t count) {
    auto menu = std::make_unique<Menu>();
    QMenuBar* bar = top->menuBar();
    bar->setNativeMenuBar(false);
    // As in a menu resource: MF_END marks the last item of a level; on a popup it means the
    // level holding the popup ends once the popup's own items have ended.
    struct Level {
        QMenu* menu;
        bool parent_ends_after;
    };
    std::vector<Level> open;
    for (std::size_t i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        const QString text = FromCp1252(item.text ? item.text : "");
        if (item.flags & MF_POPUP) {
            QMenu* popup = open.empty() ? bar->addMenu(text) : open.back().menu->addMenu(text);
            open.push_back(Level{popup, (item.flags & MF_END) != 0});
            continue;
        }
        if (item.flags & MF_SEPARATOR) {
            if (!open.empty()) open.back().menu->addSeparator();
        } else {
            QAction* action = open.empty() ? bar->addAction(text) : open.back().menu->addAction(text);
            const int id = item.id;
            menu->actions[id] = action;
            menu->SetTick(id, (item.flags & MF_CHECKED) != 0);
            // Posted, as a menu command arrives after the menu has closed.
            Menu* owner = menu.get();
            QObject::connect(action, &QAction::triggered, action, [window, id, owner](bool) {
                owner->SetTick(id, owner->ticked[id]);  // only CheckMenuItem ticks
                PostMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
            });
        }
        if (item.flags & MF_END) {
            bool ends = true;
            while (ends && !open.empty()) {
                ends = open.back().parent_ends_after;
                open.pop_back();
            }
        }
    }
    return menu;
}

HMENU GetMenu(HWND window) { return IsWindow(window) ? window->menu.get() : nullptr; }

uint32_t CheckMenuItem(HMENU menu, int id, uint32_t check) {
    if (menu == nullptr) return 0xFFFFFFFFu;
    auto found = menu->actions.find(id);
    if (found == menu->actions.end()) return 0xFFFFFFFFu;
    const uint32_t previous = menu->ticked[id] ? MF_CHECKED : MF_UNCHECKED;
    menu->SetTick(id, (check & MF_CHECKED) != 0);
    return previous;
}

uint32_t GetMenuState(HMENU menu, int id, uint32_t) {
    if (menu == nullptr) return 0xFFFFFFFFu;
    auto found = menu->actions.find(id);
    if (found == menu->actions.end()) return 0xFFFFFFFFu;
    return menu->ticked[id] ? MF_CHECKED : MF_UNCHECKED;
}

}  // namespace platform
