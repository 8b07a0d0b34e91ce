// The behaviour of an edit control, shared by CEdit and CEditView.
//
// A multi-line edit is a QPlainTextEdit, a single-line one a QLineEdit. The
// program sees the classic text: lines end with CR LF (CR LF, a lone LF and
// a lone CR all become line breaks on the way in), and positions count
// characters with a line break as two. Read-only edits take no typing,
// cutting or pasting, but select and copy as usual.
#pragma once

#include "platform/core/cstring.h"
#include "platform/gui/wnd.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

class AfxEditCore {
public:
    // Makes the widget for a window being created.
    QWidget* Create(HWND hWnd, const CREATESTRUCT& cs, QWidget* pParentWidget);
    // The edit's handling of a message; bHandled FALSE leaves it to CWnd.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& bHandled);

    QPlainTextEdit* Plain() const { return m_pPlain.data(); }

    CString GetText() const;
    void SetText(LPCSTR lpszText);
    bool IsReadOnly() const;
    void SetReadOnly(bool bReadOnly);
    bool HasSelection() const;
    bool CanUndo() const;
    void ShowScrollBar(UINT nBar, BOOL bShow);

    // Classic positions and Qt's, both ways.
    int ClassicFromQt(int nQtPos) const;
    int QtFromClassic(int nPos) const;
    int ClassicLength() const;

private:
    void Notify(WORD nCode) const;
    void GetSel(int* pStart, int* pEnd) const;
    void SetSel(int nStart, int nEnd);
    // The edit's colours from the palette it would inherit: the frame line
    // of WS_BORDER, the selection while the edit has no focus.
    void ApplyPalette();

    HWND m_hWnd = nullptr;
    QPointer<QPlainTextEdit> m_pPlain;
    QPointer<QLineEdit> m_pLine;
    bool m_bSettingText = false;
    bool m_bFrameLine = false;
    bool m_bNoHideSel = false;
};
