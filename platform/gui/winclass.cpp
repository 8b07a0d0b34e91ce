// Window classes, registered once per set of arguments.
#include "platform/gui/winclass_p.h"
#include "platform/gui/wnd.h"

#include <cstdio>
#include <map>

namespace {

std::map<std::string, AfxWndClass>& Classes() {
    static auto* classes = new std::map<std::string, AfxWndClass>;
    return *classes;
}

} // namespace

LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hCursor)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hbrBackground)),
                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(hIcon)));
    auto [it, inserted] = Classes().try_emplace(name);
    if (inserted) {
        it->second.name = name;
        it->second.nStyle = nClassStyle;
        it->second.hCursor = hCursor;
        it->second.hbrBackground = hbrBackground;
        it->second.hIcon = hIcon;
    }
    // The map's nodes never move, so the name stays valid for the whole run.
    return it->second.name.c_str();
}

const AfxWndClass* AfxFindWndClass(LPCSTR lpszClassName) {
    if (lpszClassName != nullptr && !IS_INTRESOURCE(lpszClassName)) {
        auto it = Classes().find(lpszClassName);
        if (it != Classes().end())
            return &it->second;
    }
    // The default class: double clicks, the arrow, the window colour.
    static const AfxWndClass* defaultClass = [] {
        auto* c = new AfxWndClass;
        c->name = "AfxWnd";
        c->nStyle = CS_DBLCLKS;
        c->hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        c->hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
        return c;
    }();
    return defaultClass;
}
