// The services that the application object offers to the layers below it.
//
// The newsgroup model reports progress while it loads, and the list boxes show
// the wait cursor while they expand; both run below the application's own
// layer. They reach the application through this seam: the application
// object installs its services at start-up, and tests install a recorder.
// Without any services the calls do nothing, and message boxes answer with
// their default button.
#pragma once

#include "platform/core/types.h"

// Message box styles and answers, with the values of the classic API.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The default answer of a message box of the given style: its first button
// unless MB_DEFBUTTON2 or MB_DEFBUTTON3 picks another.
int AfxDefaultMessageBoxAnswer(UINT nType);

class IAppServices {
public:
    virtual ~IAppServices() = default;
    // The text of the status bar's message pane; with bUpdateNow the pane is
    // repainted before the call returns.
    virtual void SetStatusText(LPCSTR lpszText, BOOL bUpdateNow) = 0;
    // The status bar's progress display: 0 starts or ends it, 1 to 100 shows
    // a percentage.
    virtual void SetPercent(int nPercent) = 0;
    // The start and end of a long operation: the wait cursor and the busy lamp.
    virtual void BeginLongOperation() = 0;
    virtual void EndLongOperation() = 0;
    // Shows a message box and returns the button chosen.
    virtual int MessageBox(LPCSTR lpszText, UINT nType) = 0;
};

void AfxSetAppServices(IAppServices* pServices);
IAppServices* AfxGetAppServices();

// The status text and progress display of the application.
void AfxSetStatusText(LPCSTR lpszText, BOOL bUpdateNow);
void AfxSetStatusPercent(int nPercent);

// A message box with the application's name as its caption.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Brackets a long operation for the lifetime of a local object: the wait
// cursor shows and the status bar's lamp is red until it is destroyed.
class CLongOperation {
public:
    CLongOperation();
    ~CLongOperation();
    CLongOperation(const CLongOperation&) = delete;
    CLongOperation& operator=(const CLongOperation&) = delete;
};
