// The sizes of the windowing layer's tables of live things: what a window,
// a device context, a drawing object, a menu or a posted message leaves
// behind when nobody frees it. A program that has closed every window it
// opened since some earlier moment holds as many entries as it did then;
// benchmarks and tests compare them across long runs.
#pragma once

#include <cstddef>

struct AfxLiveTables {
    size_t nWindows = 0;           // window handles with a record
    size_t nWidgets = 0;           // widgets mapped to a window handle
    size_t nDeviceContexts = 0;    // device context handles not yet released or deleted
    size_t nGdiObjects = 0;        // pens, brushes, fonts, bitmaps and regions, stock ones included
    size_t nPostedMessages = 0;    // messages posted and not yet handled
    size_t nQtWidgets = 0;         // every Qt widget of the process, ours and Qt's own
    size_t nMenus = 0;             // menu handles, popups included
    size_t nAcceleratorTables = 0; // accelerator table handles

    bool operator==(const AfxLiveTables&) const = default;
};

// Every table at once.
AfxLiveTables AfxCountLiveTables();

// Counters of the single tables, each in the source that keeps the table.
size_t AfxCountWindowRecords();
size_t AfxCountMappedWidgets();
size_t AfxCountDeviceContexts();
size_t AfxCountGdiObjects();
size_t AfxCountPostedMessages();
// In the window-free menu and accelerator library (platform_gui_frames_logic).
size_t AfxCountLiveMenus();
size_t AfxCountLiveAcceleratorTables();
