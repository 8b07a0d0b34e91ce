/*
 * Keeps the process-wide hook in a bare pointer that is swapped but never deleted here, and reads
 * Qt's platform name to tell whether anyone could answer a dialog.
 */
#include "platform/gui/controls/automation_hook.h"

#include <QGuiApplication>

namespace {
IAfxAutomationHook* g_pHook = nullptr;
}

IAfxAutomationHook* AfxSetAutomationHook(IAfxAutomationHook* pHook) {
    IAfxAutomationHook* previous = g_pHook;
    g_pHook = pHook;
    return previous;
}

IAfxAutomationHook* AfxGetAutomationHook() {
    return g_pHook;
}

BOOL AfxNobodyToAsk() {
    if (g_pHook != nullptr)
        return FALSE;
    return QGuiApplication::platformName() == QLatin1String("offscreen") ||
           QGuiApplication::platformName() == QLatin1String("minimal");
}
