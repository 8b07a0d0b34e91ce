// The built-in templates of the find and replace dialogs.
#include "platform/gui/controls/finddlg_p.h"

#include "platform/gui/controls/btnconst.h"

namespace {

constexpr DWORD s_child = WS_CHILD | WS_VISIBLE;
constexpr DWORD s_dialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The order matters: it is the tab order, and a label's access key leads to the control after it.
// Positions are in dialog units. The edit ends at 50 + 128 = 178 and the buttons fill 186 to 236,
// which leaves 6 of the width of 242. WS_GROUP on Up opens the radio group, Down joins it by
// having none, and Find Next starts the next group.
const AFX_RC_DIALOGITEM s_findItems[] = {
    {AfxRcControlKind::LText, "Fi&nd what:", -1, 6, 8, 42, 8, s_child | SS_LEFT},
    {AfxRcControlKind::Edit, "", AFX_IDC_FINDWHAT, 50, 6, 128, 12,
     s_child | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::AutoCheckBox, "Match &whole word only", AFX_IDC_WHOLEWORD, 6, 26, 104, 12,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::AutoCheckBox, "Match &case", AFX_IDC_MATCHCASE, 6, 42, 64, 12,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {AfxRcControlKind::GroupBox, "Direction", AFX_IDC_DIRECTION, 112, 24, 68, 30,
     s_child | BS_GROUPBOX},
    {AfxRcControlKind::Other, "&Up", AFX_IDC_UP, 116, 37, 26, 12,
     s_child | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {AfxRcControlKind::Other, "&Down", AFX_IDC_DOWN, 143, 37, 35, 12, s_child | BS_AUTORADIOBUTTON},
    {AfxRcControlKind::DefPushButton, "&Find Next", IDOK, 186, 6, 50, 14,
     s_child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::PushButton, "Cancel", IDCANCEL, 186, 24, 50, 14,
     s_child | BS_PUSHBUTTON | WS_TABSTOP},
};

// Controls shared with the find form keep their ids, so the same dialog code serves both. There is
// no direction group, as this form only searches down. The longer labels move the edits to 56, and
// with a width of 122 they still end at 178. The buttons step down by 18, and Cancel ends at 60 +
// 14 = 74 in a height of 80.
const AFX_RC_DIALOGITEM s_replaceItems[] = {
    {AfxRcControlKind::LText, "Fi&nd what:", -1, 6, 8, 48, 8, s_child | SS_LEFT},
    {AfxRcControlKind::Edit, "", AFX_IDC_FINDWHAT, 56, 6, 122, 12,
     s_child | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::LText, "Re&place with:", -1, 6, 26, 48, 8, s_child | SS_LEFT},
    {AfxRcControlKind::Edit, "", AFX_IDC_REPLACEWITH, 56, 24, 122, 12,
     s_child | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::AutoCheckBox, "Match &whole word only", AFX_IDC_WHOLEWORD, 6, 46, 110, 12,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::AutoCheckBox, "Match &case", AFX_IDC_MATCHCASE, 6, 62, 64, 12,
     s_child | BS_AUTOCHECKBOX | WS_TABSTOP},
    {AfxRcControlKind::DefPushButton, "&Find Next", IDOK, 186, 6, 50, 14,
     s_child | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
    {AfxRcControlKind::PushButton, "&Replace", AFX_IDC_REPLACE, 186, 24, 50, 14,
     s_child | BS_PUSHBUTTON | WS_TABSTOP},
    {AfxRcControlKind::PushButton, "Replace &All", AFX_IDC_REPLACEALL, 186, 42, 50, 14,
     s_child | BS_PUSHBUTTON | WS_TABSTOP},
    {AfxRcControlKind::PushButton, "Cancel", IDCANCEL, 186, 60, 50, 14,
     s_child | BS_PUSHBUTTON | WS_TABSTOP},
};

// The id tells an open dialog's form: the edit view compares it to decide between focusing that
// dialog and replacing it. The item count is taken from the array, so an added control needs no
// change here.
const AFX_RC_DIALOG s_find = {AFX_IDD_FIND,
                              0,
                              0,
                              242,
                              62,
                              s_dialog,
                              "Find",
                              8,
                              "MS Sans Serif",
                              s_findItems,
                              static_cast<int>(std::size(s_findItems))};
// As wide as the find form but 18 units higher, one button step.
const AFX_RC_DIALOG s_replace = {AFX_IDD_REPLACE,
                                 0,
                                 0,
                                 242,
                                 80,
                                 s_dialog,
                                 "Replace",
                                 8,
                                 "MS Sans Serif",
                                 s_replaceItems,
                                 static_cast<int>(std::size(s_replaceItems))};

} // namespace

// The result points to constant data that lasts for the whole program, so the caller must not free
// it.
const AFX_RC_DIALOG* AfxFindDialogTemplate(BOOL bFindOnly) {
    return bFindOnly ? &s_find : &s_replace;
}
