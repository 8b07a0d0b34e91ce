// Message maps: finding an entry along a class's chain of maps, and the
// dispatch of window messages and commands through them.
#include "platform/gui/windowrecord_p.h"

#include <unordered_map>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID) {
    if (nMessage == WM_COMMAND)
        return e.nMessage == WM_COMMAND && e.pnRegisteredMessage == nullptr && e.nCode == nCode &&
               nID >= e.nID && nID <= e.nLastID;
    if (e.nMessage == 0 && e.pnRegisteredMessage != nullptr)
        return *e.pnRegisteredMessage == nMessage && nMessage != 0;
    return e.nMessage == nMessage && nMessage != 0;
}

const AFX_MSGMAP_ENTRY* Search(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode, UINT nID) {
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->pfn != nullptr; ++e) {
            if (Matches(*e, nMessage, nCode, nID))
                return e;
        }
    }
    return nullptr;
}

// Window messages arrive often (mouse moves, paints); their look-up by map
// and message number is remembered. Registered numbers are fixed once
// registered, so they can be remembered too.
struct CacheKey {
    const AFX_MSGMAP* pMap;
    UINT nMessage;
    bool operator==(const CacheKey& o) const { return pMap == o.pMap && nMessage == o.nMessage; }
};
struct CacheHash {
    size_t operator()(const CacheKey& k) const {
        return std::hash<const void*>()(k.pMap) ^ (static_cast<size_t>(k.nMessage) * 0x9E3779B1u);
    }
};

} // namespace

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage, UINT nCode,
                                            UINT nID) {
    if (nMessage == WM_COMMAND)
        return Search(pMap, nMessage, nCode, nID);
    static auto* cache = new std::unordered_map<CacheKey, const AFX_MSGMAP_ENTRY*, CacheHash>;
    CacheKey key{pMap, nMessage};
    auto it = cache->find(key);
    if (it != cache->end())
        return it->second;
    const AFX_MSGMAP_ENTRY* e = Search(pMap, nMessage, nCode, nID);
    cache->emplace(key, e);
    return e;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP_ENTRY* e =
        AfxFindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (e == nullptr)
        return FALSE;
    if (pHandlerInfo != nullptr) {
        // A probe: say who would take it, run nothing.
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL call{WM_COMMAND, nID, 0, 0, pExtra};
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        pCmdUI->m_bContinueRouting = FALSE;
        e->pfn(this, call);
        return !pCmdUI->m_bContinueRouting;
    }
    e->pfn(this, call);
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(GetMessageMap(), message, 0, 0);
    if (e == nullptr)
        return FALSE;
    AFX_MSGCALL call{message, wParam, lParam, 0, nullptr};
    e->pfn(this, call);
    *pResult = call.lResult;
    return TRUE;
}

namespace {

// Records the state an update handler gives a command, without a menu or
// button behind it.
class CTestCmdUI : public CCmdUI {
public:
    void SetCheck(int) override {}
    void SetText(LPCSTR) override {}
};

} // namespace

// A command from a menu, an accelerator or a tool bar (no control window
// behind it) runs only when its update handler leaves it enabled, so a
// disabled command does nothing however it is chosen. Control
// notifications go straight to the handlers.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()
