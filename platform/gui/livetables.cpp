/*
 * Takes a snapshot by calling each table's own counter in turn, keeping no state between calls.
 */
#include "platform/gui/livetables.h"

#include <QApplication>

AfxLiveTables AfxCountLiveTables() {
    AfxLiveTables t;
    t.nWindows = AfxCountWindowRecords();
    t.nWidgets = AfxCountMappedWidgets();
    t.nDeviceContexts = AfxCountDeviceContexts();
    t.nGdiObjects = AfxCountGdiObjects();
    t.nPostedMessages = AfxCountPostedMessages();
    t.nMenus = AfxCountLiveMenus();
    t.nAcceleratorTables = AfxCountLiveAcceleratorTables();
    // Without an application object the Qt count stays 0.
    if (qApp != nullptr)
        t.nQtWidgets = static_cast<size_t>(QApplication::allWidgets().size());
    return t;
}
