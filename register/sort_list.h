// The save's ordering step: the focused row's record moved to its place in date order.
#pragma once

// Toward the head, then (as the save calls them, in this order) toward the tail; each redraws
// the register from the list cursor when it moved anything.
void SortList();
void SortListDown();
