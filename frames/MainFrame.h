// CMainFrame: the MDI main window, with the program's only tool bar and its
// status bar. Child frames put their own bitmap and buttons on the tool bar;
// the status text, the long operations and the newsrc loader reach both bars
// through the application's main window.
#pragma once

#include "platform/gui/frames/mdi.h"
#include "platform/gui/frames/toolbar.h"
#include "views/ProgressStatusBar.h"

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame() = default;
    ~CMainFrame() override = default;

    // Places the window at the stored rectangle of the main window,
    // computing it the first time.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Stores the default rectangle: a caption-plus-frame margin at the left,
    // top and right, and one icon spacing above the bottom of the screen.
    void SetDefaultRect();

    CProgressStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // The status bar's panes: message, Caps, Num, Scroll, lamp.
    static const UINT s_indicators[5];

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The Interface Options dialog.
    void OnOptionsInterface();

    DECLARE_MESSAGE_MAP()
};
