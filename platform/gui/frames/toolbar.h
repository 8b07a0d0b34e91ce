// CToolBar: a row of picture buttons for commands.
//
// The pictures come from one bitmap whose images stand side by side, each
// sizeImage large; they go in order to the buttons that are not separators.
// A button is enabled, checked or disabled by its command's update handlers
// in idle time; clicking an enabled button sends WM_COMMAND with its id to
// the frame.
#pragma once

#include "platform/gui/frames/ctrlbar.h"
#include "platform/gui/gdi.h"

#include <vector>

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // The bar's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);

    // Button and image sizes; may be called before the window exists. The
    // defaults are 24 x 22 and 16 x 15.
    void SetSizes(SIZE sizeButton, SIZE sizeImage);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }

    // Takes the pictures from bitmap resource nIDResource. FALSE, with
    // pictures and buttons as they were, when there is no such bitmap.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCSTR lpszResourceName);
    // The resource id of the pictures last loaded; 0 before the first load.
    UINT GetBitmapID() const { return m_nBitmapID; }

    // The buttons, in order; ID_SEPARATOR makes a gap. A null array makes
    // nIDCount empty buttons whose ids are set later (SetButtonInfo).
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const override { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT nIDFind) const; // -1 when no button has the id
    UINT GetItemID(int nIndex) const;       // ID_SEPARATOR for gaps and bad indexes
    virtual void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    struct Button {
        UINT nID;
        UINT nStyle; // TBBS_*
        int iImage;  // index in the bitmap; -1 for a separator
    };

    void DrawButton(CDC* pDC, int nIndex);
    int HitTest(CPoint point) const; // the enabled button under point, or -1
    void InvalidateButton(int nIndex);

    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    std::vector<Button> m_buttons;
    CSize m_sizeButton{24, 22};
    CSize m_sizeImage{16, 15};
    CBitmap m_bmImages;        // the pictures in the desktop's button colours
    CBitmap m_bmDisabled;      // their grey embossed form
    int m_iButtonCapture = -1; // the button the mouse went down on
    UINT m_nBitmapID = 0;      // the resource of m_bmImages
};
