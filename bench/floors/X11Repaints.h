// The floor of a real window's progress: what the X server must be sent
// while the load repaints, and nothing else.
#pragma once

// Opens a connection of its own to the display, maps a small window, then
// sends nRepaints pictures of 7 x 9 pixels (a few digits of the status text,
// a column of the progress bar), each flushed to the server at once as the
// load's repaints are, without waiting for any reply. dSpacingUs of busy
// work (a spin on the clock) lies between two pictures, as the load's own
// work lies between its repaints: a server that has gone back to sleep in
// between must be woken for each. Returns the milliseconds of the sending
// alone (the spins left out), or a negative value without a display. With
// bBatched the pictures go in one flush at the end instead: the difference
// is what flushing each one costs.
double FloorX11Repaints(int nRepaints, double dSpacingUs, bool bBatched);
