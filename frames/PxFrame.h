// CpxFrame: the base of the program's MDI child windows.
//
// A frame knows its window type (103 group list, 104 article list, 106
// article view), which is also the id of its menu, accelerators, caption and
// tool-bar bitmap. It takes its placement from the interface options, puts
// its own bitmap and buttons on the main window's single tool bar when it is
// activated, and opens the find dialog, whose notifications go to
// DoFindReplace.
#pragma once

#include "platform/gui/frames/mdi.h"

class CFindReplaceDialog;
class CMainFrame;

class CpxFrame : public CMDIChildWnd {
    DECLARE_DYNAMIC(CpxFrame)
public:
    CpxFrame() = default;
    ~CpxFrame() override = default;

    // Stores nIDResource as the window type first (PreCreateWindow and the
    // activation read it), then loads the frame, its menu and accelerators.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Places the window at the stored rectangle of its type, computing that
    // (SetDefaultRect) the first time.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // A notification of a find dialog this frame opened. Does nothing here.
    virtual void DoFindReplace(CFindReplaceDialog* pDialog);
    // The frame's tool-bar command ids (ID_SEPARATOR for a gap) and their
    // count. Asked on every activation; null and 0 here.
    virtual const UINT* GetToolBarButtons(int& nCount);
    // Computes the type's default rectangle from the MDI client rectangle and
    // stores it in the options. Called only while the window is being made.
    // Does nothing here, so the type opens at the system's default place.
    virtual void SetDefaultRect(const RECT& rcClient);

    // The application's main window.
    CMainFrame* GetMainFrame() const;

    UINT m_nWindowType = 0;

protected:
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnEditFind();
    LRESULT OnFindReplace(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
