// CButton and CStatic: the buttons and static controls of dialogs, shown by
// Qt's own widgets.
//
// A push button, check box or radio button tells its parent of a click with
// WM_COMMAND (BN_CLICKED), posted rather than sent, so that the parent may
// destroy the dialog, and the button with it, from its handler.
#pragma once

#include "platform/gui/controls/btnconst.h"
#include "platform/gui/wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override;

    // The window's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;

protected:
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DWORD m_dwKind = 0; // BS_* type of the button
};

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
    ~CStatic() override;

    // The window's own form beside CWnd's general one, which stays callable
    // (and overridable) on this class as it is on every window.
    using CWnd::Create;
    BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID = 0xFFFF);
    // The control that the text's mnemonic (Alt and the letter after '&')
    // focuses; dialogs give each label the control after it.
    void SetMnemonicBuddy(CWnd* pBuddy);

protected:
    QWidget* CreateNativeWidget(const CREATESTRUCT& cs, QWidget* pParentWidget) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HICON m_hIcon = nullptr;
    bool m_bBuddy = false;
};
