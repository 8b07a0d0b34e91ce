/*
 * Keeps a row of picture buttons whose whole visible state lies in their style bits. Update
 * handlers reach those bits through CToolCmdUI and the mouse handlers change the pressed bit; both
 * go through SetButtonStyle, which repaints a button only when its style differs. A click runs
 * from OnLButtonDown, which captures the mouse and remembers the button, through OnMouseMove to
 * OnLButtonUp, which sends the command to the docking frame. Pictures come from one strip loaded
 * by LoadBitmap, with a second strip for disabled buttons, and each button holds its index into
 * them.
 */
#include "platform/gui/frames/toolbar.h"

#include "platform/core/resources.h"
#include "platform/gui/accessibility.h"

#include "platform/gui/frames/barlayout.h"
#include "platform/gui/frames/dibtools.h"
#include "platform/gui/frames/frame.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace {

// The state of a tool-bar button asked from its update handlers.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
        Apply(TBBS_DISABLED, !bOn);
    }
    void SetCheck(int nCheck = 1) override {
        m_nCheck = nCheck;
        Apply(TBBS_CHECKED, nCheck != 0);
    }
    void SetRadio(BOOL bOn = TRUE) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {} // buttons have no text

private:
    // m_pOther must point to a CToolBar and m_nIndex to the button being updated;
    // CToolBar::OnUpdateCmdUI sets both. Changing a single bit leaves the others alone, so an
    // update that arrives while a button is held does not release it.
    void Apply(UINT nBit, bool bSet) {
        CToolBar* pBar = static_cast<CToolBar*>(m_pOther);
        UINT nOld = pBar->GetButtonStyle(static_cast<int>(m_nIndex));
        UINT nNew = bSet ? (nOld | nBit) : (nOld & ~nBit);
        if (nNew != nOld) {
            pBar->SetButtonStyle(static_cast<int>(m_nIndex), nNew);
        }
    }
};

// The colours are read at the time of the call, so pictures made by LoadBitmap keep the system
// colours that held when they were loaded.
AFX_BUTTONCOLORS ButtonColors() {
    return AFX_BUTTONCOLORS{GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNSHADOW),
                            GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)};
}

// A bitmap made from a DIB in memory; null when the DIB is empty.
HBITMAP BitmapFromDib(const std::vector<BYTE>& dib) {
    if (dib.empty()) {
        return nullptr;
    }
    const auto* pHeader = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    // A colour count of 0 stands for the full table at up to 8 bits per pixel, so 4 bits mean 16
    // entries; deeper formats then have no table. The count is needed to find the pixels: a
    // 40-byte header and 16 entries of 4 bytes put them at offset 104.
    const int nColors = pHeader->biClrUsed != 0
                            ? static_cast<int>(pHeader->biClrUsed)
                            : (pHeader->biBitCount <= 8 ? 1 << pHeader->biBitCount : 0);
    const BYTE* pBits =
        dib.data() + pHeader->biSize + static_cast<size_t>(nColors) * sizeof(RGBQUAD);
    HDC hScreen = ::GetDC(nullptr);
    HBITMAP hBitmap =
        ::CreateDIBitmap(hScreen, pHeader, CBM_INIT, pBits,
                         reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, hScreen);
    return hBitmap;
}

} // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateBar(pParentWnd, dwStyle, nID);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd != nullptr) {
        // The bar's height follows from the button size through CalcFixedLayout, so the frame has
        // to lay out its bars again.
        if (CFrameWnd* pFrame = GetDockingFrame()) {
            pFrame->DelayRecalcLayout();
        }
        Invalidate();
    }
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CToolBar::LoadBitmap(LPCSTR lpszResourceName) {
    // Resources are found by number only; a name given as a string is refused.
    if (!IS_INTRESOURCE(lpszResourceName)) {
        return FALSE;
    }
    const AFX_RC_IMAGE* pRes = AfxFindBitmapResource(RESOURCE_ID(lpszResourceName));
    if (pRes == nullptr) {
        return FALSE;
    }
    const AFX_BUTTONCOLORS colors = ButtonColors();
    // Both pictures are made before the old ones are released, so a failed load leaves the bar
    // with the pictures it had.
    HBITMAP hImages = BitmapFromDib(AfxMapButtonColors(pRes->dib, pRes->size, colors));
    HBITMAP hDisabled = BitmapFromDib(AfxMakeDisabledDib(pRes->dib, pRes->size, colors));
    if (hImages == nullptr) {
        if (hDisabled != nullptr) {
            ::DeleteObject(hDisabled);
        }
        return FALSE;
    }
    m_bmImages.DeleteObject();
    m_bmImages.Attach(hImages);
    m_bmDisabled.DeleteObject();
    // A missing disabled strip does not fail the load, because DrawButton falls back to the normal
    // one.
    if (hDisabled != nullptr) {
        m_bmDisabled.Attach(hDisabled);
    }
    m_nBitmapID = RESOURCE_ID(lpszResourceName);
    return TRUE;
}

// Separators use up no picture: for a button, a separator and a button the image indices are 0, -1
// and 1. A null lpIDArray gives nIDCount buttons with id 0, to be filled in through SetButtonInfo.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    std::vector<Button> buttons;
    int iImage = 0;
    for (int i = 0; i < nIDCount; ++i) {
        UINT nID = lpIDArray != nullptr ? lpIDArray[i] : 0;
        if (lpIDArray != nullptr && nID == ID_SEPARATOR) {
            buttons.push_back(Button{ID_SEPARATOR, TBBS_SEPARATOR, -1});
        } else {
            buttons.push_back(Button{nID, TBBS_BUTTON, iImage++});
        }
    }
    m_buttons = std::move(buttons);
    // The captured index pointed into the old list, so a press in progress is dropped and
    // OnLButtonUp will send no command for it.
    m_iButtonCapture = -1;
    if (m_hWnd != nullptr) {
        Invalidate();
    }
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::ItemsChanged);
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        // The style bit makes a separator, not the id, so a separator is passed over even when its
        // id equals nIDFind.
        if (m_buttons[i].nID == nIDFind && !(m_buttons[i].nStyle & TBBS_SEPARATOR)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nID
                                              : ID_SEPARATOR;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        *lpRect = RECT{0, 0, 0, 0};
        return;
    }
    std::vector<BOOL> separators;
    for (const Button& button : m_buttons) {
        separators.push_back((button.nStyle & TBBS_SEPARATOR) != 0);
    }
    // The whole row is laid out to answer for one button, since separators and buttons before it
    // decide where it starts.
    std::vector<RECT> rects(m_buttons.size());
    AfxLayoutToolButtons(separators.data(), GetCount(), m_sizeButton, rects.data());
    *lpRect = rects[static_cast<size_t>(nIndex)];
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_buttons[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    // Update handlers may set the same state again and again; this test keeps that from causing
    // repaints and accessibility notices.
    if (button.nStyle != nStyle) {
        button.nStyle = nStyle;
        InvalidateButton(nIndex);
        AfxNotifyAccessible(m_hWnd, AfxAccessChange::StateChanged, nIndex);
    }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = ID_SEPARATOR;
        nStyle = 0;
        iImage = -1;
        return;
    }
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    nID = button.nID;
    nStyle = button.nStyle;
    iImage = button.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    if (nIndex < 0 || nIndex >= GetCount()) {
        return;
    }
    m_buttons[static_cast<size_t>(nIndex)] = Button{nID, nStyle, iImage};
    if (m_hWnd != nullptr) {
        Invalidate(); // a separator's width differs from a button's
    }
    AfxNotifyAccessible(m_hWnd, AfxAccessChange::ItemsChanged);
}

// The thickness comes from the button size alone, and the length is a fixed 32767 whatever the
// number of buttons.
CSize CToolBar::CalcFixedLayout(BOOL, BOOL bHorz) {
    int cy = AfxToolBarHeight(m_sizeButton);
    return bHorz ? CSize(32767, cy) : CSize(cy, 32767);
}

void CToolBar::InvalidateButton(int nIndex) {
    if (m_hWnd == nullptr) {
        return;
    }
    CRect rect;
    GetItemRect(nIndex, rect);
    InvalidateRect(rect, TRUE);
}

void CToolBar::DrawButton(CDC* pDC, int nIndex) {
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    if (button.nStyle & TBBS_SEPARATOR) {
        return;
    }
    CRect rect;
    GetItemRect(nIndex, rect);
    // A checked button is drawn sunken just like one being pressed, so a checked button looks the
    // same while it is held down.
    const BOOL bPressed = (button.nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    const BOOL bDisabled = (button.nStyle & TBBS_DISABLED) != 0;
    // Face and a raised (or, pressed, sunken) frame: black outline, then
    // highlight and shadow inside it.
    pDC->FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
    pDC->Draw3dRect(rect, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    if (bPressed) {
        pDC->Draw3dRect(inner, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNFACE));
    } else {
        pDC->Draw3dRect(inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    }
    if (button.iImage < 0) {
        return;
    }
    CBitmap& source = bDisabled && m_bmDisabled.GetSafeHandle() ? m_bmDisabled : m_bmImages;
    if (source.GetSafeHandle() == nullptr) {
        return;
    }
    BITMAP bm{};
    source.GetBitmap(&bm);
    // The pictures stand side by side in the strip: with images 16 wide, index 3 starts at x = 48.
    const int xSrc = button.iImage * static_cast<int>(m_sizeImage.cx);
    if (xSrc >= bm.bmWidth) {
        return; // more buttons than pictures: the button stays blank
    }
    // A picture 16 wide in a button 24 wide gets a margin of 4 on the left. A pressed button moves
    // it one pixel right and down, which makes the button seem to sink.
    int x = rect.left + (rect.Width() - static_cast<int>(m_sizeImage.cx)) / 2;
    int y = rect.top + (rect.Height() - static_cast<int>(m_sizeImage.cy)) / 2;
    if (bPressed) {
        ++x;
        ++y;
    }
    // The copy stops at the edge of the strip: if the strip is 60 wide and the picture starts at
    // 48, only 12 columns are copied.
    const int cx = std::min(static_cast<int>(m_sizeImage.cx), bm.bmWidth - xSrc);
    const int cy = std::min(static_cast<int>(m_sizeImage.cy), bm.bmHeight);
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(&source);
    pDC->BitBlt(x, y, cx, cy, &memDC, xSrc, 0, SRCCOPY);
    // The old bitmap goes back before memDC is destroyed, so the strip is free again; a bitmap can
    // be selected into only one memory context at a time.
    memDC.SelectObject(pOld);
}

void CToolBar::DoPaint(CDC* pDC) {
    const int nSaved = pDC->SaveDC();
    CControlBar::DoPaint(pDC);
    CRect clip;
    pDC->GetClipBox(clip);
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect, overlap;
        GetItemRect(i, rect);
        if (clip.IsRectEmpty() || overlap.IntersectRect(&clip, &rect)) {
            DrawButton(pDC, i);
        }
    }
    pDC->RestoreDC(nSaved);
}

// One state object serves all the buttons in turn. Its index and id are set anew for each, and the
// two flags are cleared so that the answer for one button does not count as an answer for the
// next.
void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        if (button.nStyle & TBBS_SEPARATOR) {
            continue;
        }
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = button.nID;
        state.m_bEnableChanged = FALSE;
        state.m_bContinueRouting = FALSE;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Separators and disabled buttons are not hit, so a click on them is treated like one on the bare
// bar.
int CToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        if (button.nStyle & (TBBS_SEPARATOR | TBBS_DISABLED)) {
            continue;
        }
        CRect rect;
        GetItemRect(i, rect);
        if (rect.PtInRect(point)) {
            return i;
        }
    }
    return -1;
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    m_iButtonCapture = HitTest(point);
    if (m_iButtonCapture < 0) {
        Default();
        return;
    }
    // With the capture held, the release reaches this bar even when the mouse has left it, so the
    // press can be ended properly.
    SetCapture();
    Button& button = m_buttons[static_cast<size_t>(m_iButtonCapture)];
    SetButtonStyle(m_iButtonCapture, button.nStyle | TBBS_PRESSED);
    // Painting at once shows the pressed look before any further message is handled.
    UpdateWindow();
    // The pressed button's prompt shows while the mouse is down.
    if (CFrameWnd* pFrame = GetDockingFrame()) {
        pFrame->SetMessageText(button.nID);
    }
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        Default();
        return;
    }
    // Pressed while the mouse is over the button it went down on.
    CRect rect;
    GetItemRect(m_iButtonCapture, rect);
    UINT nStyle = GetButtonStyle(m_iButtonCapture);
    // Sliding off the button lifts it and sliding back presses it again; the capture stays, so the
    // choice remains open until release.
    UINT nNew = rect.PtInRect(point) ? (nStyle | TBBS_PRESSED) : (nStyle & ~TBBS_PRESSED);
    SetButtonStyle(m_iButtonCapture, nNew);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_iButtonCapture < 0) {
        Default();
        return;
    }
    // The index is copied because the member is cleared before anything else happens, which ends
    // the press even if a later step returns early.
    const int nIndex = m_iButtonCapture;
    m_iButtonCapture = -1;
    ReleaseCapture();
    // The style is read before the pressed bit is removed, since the test for sending the command
    // below needs the bit as it was at release.
    const UINT nStyle = GetButtonStyle(nIndex);
    const UINT nID = GetItemID(nIndex);
    SetButtonStyle(nIndex, nStyle & ~TBBS_PRESSED);
    CFrameWnd* pFrame = GetDockingFrame();
    if (pFrame == nullptr) {
        return;
    }
    // The idle text goes back before the command is sent, so a message set by the command's
    // handler is not overwritten.
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    CRect rect;
    GetItemRect(nIndex, rect);
    // The button may have been disabled by an update while it was held, so that is tested again
    // here, along with the release point.
    if ((nStyle & TBBS_PRESSED) && rect.PtInRect(point) && !(nStyle & TBBS_DISABLED)) {
        // The frame runs only enabled commands (OnCommand checks again).
        pFrame->SendMessage(WM_COMMAND, nID, 0);
    }
}
