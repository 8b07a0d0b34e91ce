// The session bus, connected ahead of the first window.
//
// Under X11 and Wayland, Qt's accessibility bridge (AT-SPI, through which
// screen readers find the program) connects to the session bus when the first
// window is shown, and the main thread waits for it: finding the bus (on a
// display without a bus address libdbus runs dbus-launch to ask the display
// for one), connecting and the bus's greeting took 10 to 20 ms of start-up.
// Qt keeps one session-bus connection per process, shared by every user, so
// a thread of the layer's own can make it while the main thread builds the
// main window; the bridge then finds it made, or waits only for its rest.
// Nothing else changes: the bridge is made when and as Qt makes it, and it
// watches for an accessibility bus that starts later just as before.
#pragma once

// Starts connecting to the session bus on a thread of its own, on the
// platforms whose accessibility bridge uses it; does nothing elsewhere (the
// offscreen platform of the tests) or when called again. Qt's application
// object must exist.
void AfxConnectSessionBusEarly();

// Waits until that connection is made (at once when none was started). The
// entry point calls it once start-up is over, so that the thread never
// outlives Qt's own objects at exit.
void AfxAwaitSessionBus();
