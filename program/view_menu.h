// The View menu's tick: Current or All, whichever view the register shows.
#pragma once

extern int viewItemId;  // the ticked View item, IDM_VIEW_CURRENT at start

// Unticks the ticked View item, ticks `id` (IDM_VIEW_ALL or IDM_VIEW_CURRENT) and remembers it.
void TickViewItem(int id);
