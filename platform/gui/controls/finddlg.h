// CFindReplaceDialog: the common find dialog, modeless.
//
// Its owner hears of it through the registered message FINDMSGSTRING,
// SENT with lParam = the dialog's FINDREPLACE: FR_FINDNEXT when the user
// presses Find Next (Enter), FR_REPLACE / FR_REPLACEALL in the replace form,
// FR_DIALOGTERM when the dialog closes (Cancel, Escape, the window's close
// box, or the dialog's window destroyed by anyone else, its owner's top-level
// window included). After FR_DIALOGTERM the dialog destroys its window and
// PostNcDestroy deletes the object, as the classic framework's find dialog
// does. The owner
// may also destroy the dialog from inside any notification; the dialog then
// touches nothing of itself afterwards. Any number can be open at once.
#pragma once

#include "platform/gui/controls/dialog.h"

#include <memory>

constexpr DWORD FR_DOWN = 0x00000001;
constexpr DWORD FR_WHOLEWORD = 0x00000002;
constexpr DWORD FR_MATCHCASE = 0x00000004;
constexpr DWORD FR_FINDNEXT = 0x00000008;
constexpr DWORD FR_REPLACE = 0x00000010;
constexpr DWORD FR_REPLACEALL = 0x00000020;
constexpr DWORD FR_DIALOGTERM = 0x00000040;
constexpr DWORD FR_SHOWHELP = 0x00000080;
constexpr DWORD FR_NOUPDOWN = 0x00000400;
constexpr DWORD FR_NOMATCHCASE = 0x00000800;
constexpr DWORD FR_NOWHOLEWORD = 0x00001000;
constexpr DWORD FR_HIDEUPDOWN = 0x00004000;
constexpr DWORD FR_HIDEMATCHCASE = 0x00008000;
constexpr DWORD FR_HIDEWHOLEWORD = 0x00010000;

#define FINDMSGSTRING "commdlg_FindReplace"

struct FINDREPLACE {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    DWORD Flags;
    LPSTR lpstrFindWhat;
    LPSTR lpstrReplaceWith;
    WORD wFindWhatLen;
    WORD wReplaceWithLen;
    LPARAM lCustData; // the CFindReplaceDialog
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef FINDREPLACE* LPFINDREPLACE;

// The built-in templates and control ids, with the classic numbers.
constexpr UINT AFX_IDD_FIND = 1540;
constexpr UINT AFX_IDD_REPLACE = 1541;
constexpr int AFX_IDC_FINDWHAT = 0x0480;
constexpr int AFX_IDC_REPLACEWITH = 0x0481;
constexpr int AFX_IDC_WHOLEWORD = 0x0410;
constexpr int AFX_IDC_MATCHCASE = 0x0411;
constexpr int AFX_IDC_UP = 0x0420;
constexpr int AFX_IDC_DOWN = 0x0421;
constexpr int AFX_IDC_DIRECTION = 0x0430;
constexpr int AFX_IDC_REPLACE = 0x0400;
constexpr int AFX_IDC_REPLACEALL = 0x0401;

class CFindReplaceDialog : public CDialog {
    DECLARE_DYNAMIC(CFindReplaceDialog)
public:
    CFindReplaceDialog();
    ~CFindReplaceDialog() override;

    FINDREPLACE m_fr;

    // Makes and shows the dialog; pParentWnd (null: the main window) is the
    // owner that receives the notifications.
    BOOL Create(BOOL bFindDialogOnly, LPCSTR lpszFindWhat, LPCSTR lpszReplaceWith = nullptr,
                DWORD dwFlags = FR_DOWN, CWnd* pParentWnd = nullptr);

    // The dialog that sent a notification.
    static CFindReplaceDialog* GetNotifier(LPARAM lParam);

    CString GetFindString() const;
    CString GetReplaceString() const;
    BOOL SearchDown() const { return (m_fr.Flags & FR_DOWN) != 0; }
    BOOL FindNext() const { return (m_fr.Flags & FR_FINDNEXT) != 0; }
    BOOL MatchCase() const { return (m_fr.Flags & FR_MATCHCASE) != 0; }
    BOOL MatchWholeWord() const { return (m_fr.Flags & FR_WHOLEWORD) != 0; }
    BOOL ReplaceCurrent() const { return (m_fr.Flags & FR_REPLACE) != 0; }
    BOOL ReplaceAll() const { return (m_fr.Flags & FR_REPLACEALL) != 0; }
    BOOL IsTerminating() const { return (m_fr.Flags & FR_DIALOGTERM) != 0; }

    // Doing what the user does, for tests and the automation driver. Each
    // Press may end with the dialog deleted: use the pointer no more after
    // a press unless the owner is known to keep the dialog.
    void SetFindText(LPCSTR lpszText);
    void SetReplaceText(LPCSTR lpszText);
    void SetMatchCase(BOOL bMatchCase);
    void SetSearchDown(BOOL bDown);
    void PressFindNext();
    void PressReplace();
    void PressReplaceAll();
    void PressCancel();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;     // Find Next
    void OnCancel() override; // closes the dialog
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override; // delete this
    // A dialog destroyed without being closed (its owner's top-level window
    // going first, at quit) still tells its owner FR_DIALOGTERM, so that no
    // owner keeps a pointer to the deleted object; an owner that destroys it
    // inside a notification is not told again.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetDlgItemTextOf(int nID, LPCSTR lpszText);
    void ReadControls();
    void UpdateFindNextButton();
    // Sends the notification; FALSE when the owner destroyed the dialog.
    bool Notify(DWORD dwFlag);
    void Terminate();

    char m_szFindWhat[128];
    char m_szReplaceWith[128];
    bool m_bFindOnly = true;
    bool m_bTerminating = false;
    bool m_bNotifying = false; // the owner is handling a notification
    std::shared_ptr<bool> m_pAlive;
};
