// CProgressStatusBar: the main window's status bar, with a busy lamp in its
// last pane and a progress mode.
//
// Normally the bar has the five panes the main frame gives it; the last one
// holds the lamp, green while idle and red during a long operation. In
// progress mode the panes are replaced by two: the message pane and a pane
// with a blue bar from 0 to 100 percent. Progress mode is on exactly while
// m_pSavedIDs holds the normal panes' ids.
#pragma once

#include "platform/gui/frames/statusbar.h"

#include <memory>

class CProgressStatusBar : public CStatusBar {
public:
    CProgressStatusBar() = default;
    ~CProgressStatusBar() override = default;

    // Pane 4, the lamp, becomes 16 pixels wide; its id and style stay.
    void SetLampPaneWidth();
    // Records the lamp state. Outside progress mode the lamp is repainted,
    // at once when it turns red, so that it shows before the work starts.
    void SetBusy(BOOL bBusy);
    // 0 starts progress mode, or ends it when it is on; 1 to 100 moves the
    // bar; above 100 ends it. Percentages outside progress mode are ignored.
    void SetPercent(int nPercent);

    // The platform's panes everywhere but the lamp or the bar, then those.
    void DoPaint(CDC* pDC) override;

    BOOL IsProgressMode() const { return m_pSavedIDs != nullptr; }

    BOOL m_bBusy = FALSE;
    std::unique_ptr<UINT[]> m_pSavedIDs; // the normal panes' ids during progress mode
    SHORT m_nSavedCount = 0;
    SHORT m_nPercent = 0;

    static constexpr int s_nLampPane = 4;
    static constexpr int s_nProgressPane = 1;
    static constexpr int s_cxLamp = 16;

protected:
    // The part of the bar that DoPaint draws itself: the progress pane's
    // inside in progress mode, else the lamp pane.
    CRect GetSpecialRect() const;
    void StartProgress();
    void EndProgress();

    DECLARE_MESSAGE_MAP()
};
