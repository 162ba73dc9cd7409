// The ticks of the View menu.
#include "program/view_menu.h"

#include "program/program_state.h"
#include "resources/command_ids.h"

// Keeps one View item ticked. The old item is unticked first, so that passing the ticked id again
// leaves it ticked.
int viewItemId = IDM_VIEW_CURRENT;

void TickViewItem(int id) {
    platform::CheckMenuItem(mainMenu, viewItemId, platform::MF_BYCOMMAND | platform::MF_UNCHECKED);
    platform::CheckMenuItem(mainMenu, id, platform::MF_BYCOMMAND | platform::MF_CHECKED);
    viewItemId = id;
}
