// Waiting for a new top-level window to reach the screen.
//
// A window shown by the program becomes visible on the screen only once the
// window system has mapped and exposed it, which Qt learns from events. A
// handler that shows its window and then works without returning to the
// event loop (start-up reading newsrc) would paint into a window that never
// appears. UpdateWindow therefore waits here, handling events other than
// user input, until the window is exposed. Posted messages and idle
// processing wait meanwhile, so UpdateWindow dispatches nothing of the
// program's, as the classic call does not.
#pragma once

class QWidget;

// Returns at once when the top-level window of pWidget is exposed, hidden, or
// has no native window; otherwise handles events until it is exposed, for
// two seconds at most.
void AfxWaitUntilExposed(QWidget* pWidget);

// TRUE while AfxWaitUntilExposed handles events; the message queue holds
// its posted messages and idle processing then.
bool AfxIsWaitingForExpose();
