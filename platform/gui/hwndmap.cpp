// The handle registry: window records by handle, windows by widget.
#include "platform/gui/livetables.h"
#include "platform/gui/windowrecord_p.h"

#include <memory>
#include <unordered_map>

namespace {

// The records map owns the window records; the widget map and the top-level list hold only
// handles, which must be looked up again through AfxRecordOf.
struct Registry {
    std::unordered_map<uintptr_t, std::unique_ptr<AfxWindowRecord>> records;
    std::unordered_map<const QWidget*, HWND> widgets;
    std::vector<HWND> topLevels;
    // Handles start well above the values that mean "top" and "bottom".
    uintptr_t nextHandle = 0x10000;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry; // outlives every static window
    return *registry;
}

} // namespace

// A null, unknown or deleted handle gives null. The pointer is borrowed and dies with
// AfxDeleteWindowRecord.
AfxWindowRecord* AfxRecordOf(HWND hWnd) {
    if (hWnd == nullptr)
        return nullptr;
    auto& records = TheRegistry().records;
    auto it = records.find(reinterpret_cast<uintptr_t>(hWnd));
    return it == records.end() ? nullptr : it->second.get();
}

// The counter only grows, 0x10000 then 0x10004, so a stale handle does not find a newer window.
// Each record is its own heap object, so the returned pointer survives a rehash of the map.
AfxWindowRecord* AfxNewWindowRecord() {
    Registry& reg = TheRegistry();
    uintptr_t id = reg.nextHandle;
    reg.nextHandle += 4;
    auto rec = std::make_unique<AfxWindowRecord>();
    rec->hWnd = reinterpret_cast<HWND>(id);
    AfxWindowRecord* p = rec.get();
    reg.records.emplace(id, std::move(rec));
    return p;
}

// Erases only the map entry; this function touches neither the widget map nor the sibling lists.
void AfxDeleteWindowRecord(HWND hWnd) {
    TheRegistry().records.erase(reinterpret_cast<uintptr_t>(hWnd));
}

void AfxMapWidget(QWidget* pWidget, HWND hWnd) {
    if (pWidget == nullptr)
        return;
    auto& widgets = TheRegistry().widgets;
    // The insertion succeeds only for a widget not yet mapped, so mapping it again replaces the
    // handle without adding a second connection. The lambda uses the pointer purely as a key,
    // since the widget is already being destroyed when it runs.
    if (widgets.emplace(pWidget, hWnd).second) {
        // A widget that Qt deletes under us (its Qt parent went) leaves no
        // stale entry behind.
        QObject::connect(pWidget, &QObject::destroyed,
                         [pWidget]() { TheRegistry().widgets.erase(pWidget); });
    } else {
        widgets[pWidget] = hWnd;
    }
}

void AfxUnmapWidget(const QWidget* pWidget) {
    TheRegistry().widgets.erase(pWidget);
}

HWND AfxHandleOf(const QWidget* pWidget) {
    auto& widgets = TheRegistry().widgets;
    auto it = widgets.find(pWidget);
    return it == widgets.end() ? nullptr : it->second;
}

// The nearest mapped ancestor wins, so an unmapped inner part of a control yields the control's
// handle.
HWND AfxWindowFromWidget(const QWidget* pWidget) {
    for (const QWidget* w = pWidget; w != nullptr; w = w->parentWidget()) {
        if (HWND h = AfxHandleOf(w))
            return h;
    }
    return nullptr;
}

QWidget* AfxWidgetOf(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec ? rec->outer.data() : nullptr;
}

QWidget* AfxClientWidgetOf(HWND hWnd) {
    AfxWindowRecord* rec = AfxRecordOf(hWnd);
    return rec ? rec->client.data() : nullptr;
}

std::vector<HWND>& AfxTopLevelWindows() {
    return TheRegistry().topLevels;
}

// A child whose parent has no record falls back to the top-level list. The reference is to the
// live list, so changes through it take effect directly, and a parent's list lasts only as long as
// its record.
std::vector<HWND>& AfxSiblingList(AfxWindowRecord* pRec) {
    if (pRec->bChild) {
        if (AfxWindowRecord* parent = AfxRecordOf(pRec->hParent))
            return parent->children;
    }
    return TheRegistry().topLevels;
}

size_t AfxCountWindowRecords() {
    return TheRegistry().records.size();
}

size_t AfxCountMappedWidgets() {
    return TheRegistry().widgets.size();
}

BOOL IsWindow(HWND hWnd) {
    return AfxRecordOf(hWnd) != nullptr;
}
