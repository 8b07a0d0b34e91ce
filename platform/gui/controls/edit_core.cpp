/*
 * Runs an edit control on a Qt widget while answering the classic edit messages. Create picks a
 * QPlainTextEdit or a QLineEdit from the style, and Handle then translates each message into calls
 * on whichever one is set. Multi-line positions pass through QtFromClassic on the way in and
 * ClassicFromQt on the way out, because a line break counts as two characters in messages and as
 * one in Qt. Changes come back through Qt's textChanged signal and Notify, which tells the parent
 * unless SetText is running.
 */
#include "platform/gui/controls/edit_core_p.h"

#include "platform/gui/controls/editconst.h"
#include "platform/gui/controls/lbconst.h"
#include "platform/gui/qtwindow_p.h"

#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Block separators of a document as the program's line ends.
QString ToClassicLineEnds(QString text) {
    text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
    text.replace(QChar::LineSeparator, QLatin1String("\r\n"));
    return text;
}

// The palette of an edit made on the palette base: the frame line of
// WS_BORDER in the window-frame colour, the selection kept (ES_NOHIDESEL) or
// hidden while the edit has no focus. Edits made alike share one palette
// with every colour set, which their scroll bars take too: Qt's style caches
// its pictures of scroll bars under the palette's key, and a palette of its
// own for every edit (or one inherited and resolved anew for each scroll bar)
// would leave pictures in that cache for every edit ever made.
const QPalette& SharedEditPalette(const QPalette& base, bool bBorder, bool bNoHideSel) {
    struct Entry {
        QPalette base;
        bool bBorder;
        bool bNoHideSel;
        QPalette palette;
    };
    // The returned reference points into this vector, and a later call may move or erase the
    // entry. Hand it to setPalette before asking for another one.
    static std::vector<Entry> s_entries;
    for (const Entry& e : s_entries) {
        if (e.bBorder == bBorder && e.bNoHideSel == bNoHideSel && e.base == base)
            return e.palette;
    }
    QPalette pal = base;
    if (bBorder)
        pal.setColor(QPalette::WindowText, AfxQColor(GetSysColor(COLOR_WINDOWFRAME)));
    if (bNoHideSel) {
        pal.setColor(QPalette::Inactive, QPalette::Highlight,
                     pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
    } else {
        // The selection is hidden by painting it in the ordinary base and text colours. It still
        // exists and shows again when the edit becomes active.
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Base));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Text));
    }
    for (int g = 0; g < QPalette::NColorGroups; ++g) {
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = static_cast<QPalette::ColorGroup>(g);
            const auto role = static_cast<QPalette::ColorRole>(r);
            // Writing a brush back unchanged is not idle: it marks the role as set, so a widget
            // given this palette takes nothing for it from its parent.
            pal.setBrush(group, role, pal.brush(group, role));
        }
    }
    // A few kinds of edit on a few palettes: the oldest goes when the system
    // colours have changed often.
    if (s_entries.size() >= 8)
        s_entries.erase(s_entries.begin());
    s_entries.push_back({base, bBorder, bNoHideSel, pal});
    return s_entries.back().palette;
}

} // namespace

QWidget* AfxEditCore::Create(HWND hWnd, const CREATESTRUCT& cs, QWidget* pParentWidget) {
    // Stored first because Notify needs the handle and sends nothing without it.
    m_hWnd = hWnd;
    const DWORD style = static_cast<DWORD>(cs.style);
    QWidget* pWidget = nullptr;
    if (style & ES_MULTILINE) {
        auto* pPlain = new QPlainTextEdit(pParentWidget);
        // The guarded pointer becomes null when Qt deletes the widget, and for that reason the
        // other methods test it before use.
        m_pPlain = pPlain;
        // No wrapping where the edit scrolls sideways, as the classic edit.
        const bool wrap = !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
        pPlain->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        pPlain->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
        pPlain->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
        // Mouse input of the text area is this window's input too.
        AfxAttachInputWidget(hWnd, pPlain->viewport());
        // The widget is also the context object, so the connection ends with it. The initial text
        // set below raises this signal too, but SetText keeps Notify silent.
        QObject::connect(pPlain, &QPlainTextEdit::textChanged, pPlain,
                         [this]() { Notify(EN_CHANGE); });
        pWidget = pPlain;
        if (cs.lpszName && *cs.lpszName)
            SetText(cs.lpszName);
    } else {
        auto* pLine = new QLineEdit(pParentWidget);
        m_pLine = pLine;
        pLine->setFrame(false);
        if (style & ES_PASSWORD)
            pLine->setEchoMode(QLineEdit::Password);
        if (style & ES_CENTER)
            pLine->setAlignment(Qt::AlignHCenter);
        else if (style & ES_RIGHT)
            pLine->setAlignment(Qt::AlignRight);
        QObject::connect(pLine, &QLineEdit::textChanged, pLine, [this]() { Notify(EN_CHANGE); });
        pWidget = pLine;
        if (cs.lpszName && *cs.lpszName)
            SetText(cs.lpszName);
    }
    // QPlainTextEdit is a QFrame and QLineEdit is not, so this branch serves the multi-line edit,
    // and the single-line one uses its own setFrame.
    if (auto* pFrame = qobject_cast<QFrame*>(pWidget)) {
        // WS_BORDER is one line in the window-frame colour.
        if (style & WS_BORDER) {
            // A plain box is drawn in the WindowText colour, which SharedEditPalette sets to the
            // window-frame colour for bordered edits.
            pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
            pFrame->setLineWidth(1);
        } else {
            pFrame->setFrameStyle(QFrame::NoFrame);
        }
    } else if (m_pLine && (style & WS_BORDER)) {
        m_pLine->setFrame(true);
    }
    m_bFrameLine = qobject_cast<QFrame*>(pWidget) != nullptr && (style & WS_BORDER);
    m_bNoHideSel = (style & ES_NOHIDESEL) != 0;
    // Needs the widget pointer and both flags above, since they choose the shared palette.
    ApplyPalette();
    // A single-line edit without WS_TABSTOP takes the focus by a click but is passed over by Qt's
    // Tab handling; a multi-line edit accepts both.
    pWidget->setFocusPolicy((style & WS_TABSTOP) || (style & ES_MULTILINE) ? Qt::StrongFocus
                                                                           : Qt::ClickFocus);
    SetReadOnly(style & ES_READONLY);
    return pWidget;
}

void AfxEditCore::ApplyPalette() {
    QWidget* pWidget = m_pPlain ? static_cast<QWidget*>(m_pPlain.data()) : m_pLine.data();
    if (pWidget == nullptr)
        return;
    std::vector<QWidget*> bars;
    if (m_pPlain)
        bars = {m_pPlain->verticalScrollBar(), m_pPlain->horizontalScrollBar()};
    // From the palette the edit inherits now: the system colours may have
    // changed since it was made.
    pWidget->setPalette(QPalette());
    for (QWidget* pBar : bars)
        pBar->setPalette(QPalette());
    // The flags are those Create stored, so a WM_SYSCOLORCHANGE long afterwards rebuilds the same
    // kind of palette on the new colours.
    const QPalette& pal = SharedEditPalette(pWidget->palette(), m_bFrameLine, m_bNoHideSel);
    pWidget->setPalette(pal);
    for (QWidget* pBar : bars)
        pBar->setPalette(pal);
}

// Sends WM_COMMAND to the parent with the control's id in the low word and nCode in the high word.
// The call is synchronous, so the parent's handler runs inside the Qt signal. A window without
// WS_CHILD or without a parent sends nothing.
void AfxEditCore::Notify(WORD nCode) const {
    if (m_bSettingText || m_hWnd == nullptr)
        return;
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr || !(GetWindowLong(m_hWnd, GWL_STYLE) & WS_CHILD))
        return;
    ::SendMessage(hParent, WM_COMMAND,
                  MAKEWPARAM(static_cast<WORD>(GetWindowLong(m_hWnd, GWL_ID)), nCode),
                  reinterpret_cast<LPARAM>(m_hWnd));
}

// --- Text and positions ----------------------------------------------------------------

CString AfxEditCore::GetText() const {
    // The raw text keeps Qt's separator characters, which ToClassicLineEnds then turns into CR LF.
    if (m_pPlain)
        return AfxFromQString(ToClassicLineEnds(m_pPlain->document()->toRawText()));
    if (m_pLine)
        return AfxFromQString(m_pLine->text());
    return CString();
}

void AfxEditCore::SetText(LPCSTR lpszText) {
    const QString text = AfxToQString(lpszText ? lpszText : "");
    // Qt emits textChanged during the calls below, and Notify drops it while this flag is set. It
    // must be cleared on every way out, or the parent would hear of no later change.
    m_bSettingText = true;
    if (m_pPlain) {
        // CR LF, LF and CR all start a new block of the document.
        m_pPlain->setPlainText(text);
        m_pPlain->document()->setModified(false);
    } else if (m_pLine) {
        QString line = text;
        // A single-line edit has no line breaks, so each CR LF pair becomes one space.
        line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        m_pLine->setText(line);
        m_pLine->setModified(false);
    }
    m_bSettingText = false;
}

// Each earlier line break adds one to the position, and the block number counts those breaks. In
// "ab", CR LF, "cd" the letter c is at 3 in Qt and at 3 + 1 = 4 here.
int AfxEditCore::ClassicFromQt(int nQtPos) const {
    if (!m_pPlain)
        return nQtPos;
    QTextBlock block = m_pPlain->document()->findBlock(nQtPos);
    return nQtPos + (block.isValid() ? block.blockNumber() : 0);
}

// Finds the line by binary search, then takes off one for each break before it. In "ab", CR LF,
// "cd" position 4 falls in block 1 and gives 4 - 1 = 3. Position 3, between CR and LF, stays in
// block 0 and is cut back to that line's end, 2. Values outside the text go to its nearest end.
int AfxEditCore::QtFromClassic(int nPos) const {
    if (!m_pPlain)
        return std::clamp(nPos, 0, m_pLine ? static_cast<int>(m_pLine->text().size()) : 0);
    QTextDocument* doc = m_pPlain->document();
    if (nPos <= 0)
        return 0;
    // The last block whose classic start is at or before nPos.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        // Rounded up because lo may be set to mid: rounded down, lo = 0 and hi = 1 would give mid
        // = 0 for ever.
        int mid = (lo + hi + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= nPos)
            lo = mid;
        else
            hi = mid - 1;
    }
    QTextBlock block = doc->findBlockByNumber(lo);
    int pos = nPos - lo;
    int end = block.position() + block.length() - 1; // before the block separator
    return std::min(pos, end);
}

int AfxEditCore::ClassicLength() const {
    if (m_pPlain) {
        QTextDocument* doc = m_pPlain->document();
        // Qt counts a final separator that is not part of the text, hence the first - 1. The
        // remaining breaks each add one: "ab", CR LF, "cd" gives 6 - 1 + 1 = 6.
        return doc->characterCount() - 1 + (doc->blockCount() - 1);
    }
    return m_pLine ? static_cast<int>(m_pLine->text().size()) : 0;
}

void AfxEditCore::GetSel(int* pStart, int* pEnd) const {
    if (m_pPlain) {
        QTextCursor c = m_pPlain->textCursor();
        *pStart = ClassicFromQt(c.selectionStart());
        *pEnd = ClassicFromQt(c.selectionEnd());
    } else if (m_pLine) {
        // QLineEdit has no selection start to give when nothing is selected, so the caret position
        // stands for both ends.
        if (m_pLine->hasSelectedText()) {
            *pStart = m_pLine->selectionStart();
            *pEnd = m_pLine->selectionEnd();
        } else {
            *pStart = *pEnd = m_pLine->cursorPosition();
        }
    } else {
        *pStart = *pEnd = 0;
    }
}

void AfxEditCore::SetSel(int nStart, int nEnd) {
    if (nStart == -1) {
        // Only the selection goes; the caret stays.
        if (m_pPlain) {
            QTextCursor c = m_pPlain->textCursor();
            c.clearSelection();
            m_pPlain->setTextCursor(c);
        } else if (m_pLine) {
            m_pLine->deselect();
        }
        return;
    }
    const int length = ClassicLength();
    // An end of -1 means the end of the text, so the pair 0 and -1 selects everything.
    if (nEnd < 0 || nEnd > length)
        nEnd = length;
    nStart = std::clamp(nStart, 0, length);
    if (m_pPlain) {
        QTextCursor c = m_pPlain->textCursor();
        // The first call places the anchor and the second moves only the caret, so the caret ends
        // at nEnd even when nEnd lies before nStart.
        c.setPosition(QtFromClassic(nStart));
        c.setPosition(QtFromClassic(nEnd), QTextCursor::KeepAnchor);
        m_pPlain->setTextCursor(c);
    } else if (m_pLine) {
        m_pLine->setSelection(nStart, nEnd - nStart);
    }
}

// --- State ---------------------------------------------------------------------------------

bool AfxEditCore::IsReadOnly() const {
    if (m_pPlain)
        return m_pPlain->isReadOnly();
    return m_pLine && m_pLine->isReadOnly();
}

void AfxEditCore::SetReadOnly(bool bReadOnly) {
    if (m_pPlain) {
        // Must come before the flags below, because setReadOnly replaces the interaction flags
        // with its own set for either mode.
        m_pPlain->setReadOnly(bReadOnly);
        // A read-only edit still moves its caret and selects from the keyboard.
        if (bReadOnly)
            m_pPlain->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
    } else if (m_pLine) {
        m_pLine->setReadOnly(bReadOnly);
    }
}

bool AfxEditCore::HasSelection() const {
    if (m_pPlain)
        return m_pPlain->textCursor().hasSelection();
    return m_pLine && m_pLine->hasSelectedText();
}

bool AfxEditCore::CanUndo() const {
    // Undoing changes the text, so a read-only edit refuses it even when the widget has steps
    // stored.
    if (IsReadOnly())
        return false;
    if (m_pPlain)
        return m_pPlain->document()->isUndoAvailable();
    return m_pLine && m_pLine->isUndoAvailable();
}

void AfxEditCore::ShowScrollBar(UINT nBar, BOOL bShow) {
    // Only the multi-line edit has scroll bars; for a single-line one the call does nothing.
    if (!m_pPlain)
        return;
    const Qt::ScrollBarPolicy policy = bShow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (nBar == SB_HORZ || nBar == SB_BOTH)
        m_pPlain->setHorizontalScrollBarPolicy(policy);
    if (nBar == SB_VERT || nBar == SB_BOTH)
        m_pPlain->setVerticalScrollBarPolicy(policy);
}

// --- Messages ----------------------------------------------------------------------------------

LRESULT AfxEditCore::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // Messages count as handled unless a case says otherwise. A case that CWnd must see as well
    // clears the flag, and the callers then drop the value returned here.
    bHandled = true;
    // Null for a single-line edit, so the cases below also use it as the test for multi-line.
    QTextDocument* doc = m_pPlain ? m_pPlain->document() : nullptr;
    switch (message) {
    case WM_SETTEXT:
        SetText(reinterpret_cast<LPCSTR>(lParam));
        bHandled = false; // the window's own copy of the text stays right
        return TRUE;
    case WM_GETTEXT: {
        const int nMax = static_cast<int>(wParam);
        LPSTR buf = reinterpret_cast<LPSTR>(lParam);
        if (buf == nullptr || nMax <= 0)
            return 0;
        const CString text = GetText();
        // One byte is kept for the terminator: a buffer of 5 takes 4 characters of a longer text,
        // and 4 is returned.
        const int n = std::min(text.GetLength(), nMax - 1);
        std::memcpy(buf, text.GetString(), static_cast<size_t>(n));
        buf[n] = '\0';
        return n;
    }
    case WM_GETTEXTLENGTH:
        // Converts the whole text to measure it, so the length agrees with what WM_GETTEXT copies.
        return GetText().GetLength();
    case EM_SETREADONLY:
        SetReadOnly(wParam != 0);
        return TRUE;
    case WM_SYSCOLORCHANGE:
        ApplyPalette();
        bHandled = false;
        return 0;
    case EM_GETSEL: {
        int start = 0, end = 0;
        GetSel(&start, &end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The packed result has 16 bits for each end, so position 70000 is reported as 65535. The
        // DWORDs written through the pointers carry the full values.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(std::min(start, 0xFFFF)),
                                             static_cast<WORD>(std::min(end, 0xFFFF))));
    }
    case EM_SETSEL:
        SetSel(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        return TRUE;
    // Replaces the selection, or inserts at the caret if there is none. SetText's flag is not set
    // here, so the parent hears EN_CHANGE.
    case EM_REPLACESEL: {
        const QString text = AfxToQString(reinterpret_cast<LPCSTR>(lParam));
        if (m_pPlain)
            m_pPlain->insertPlainText(text);
        else if (m_pLine)
            m_pLine->insert(text);
        return 0;
    }
    case EM_GETLINECOUNT:
        // An empty document still has one block, so the count never falls below 1.
        return doc ? doc->blockCount() : 1;
    case EM_LINEFROMCHAR: {
        if (!doc)
            return 0;
        int pos = static_cast<int>(static_cast<intptr_t>(wParam));
        // A negative position asks for the line where the selection starts.
        int q = pos < 0 ? m_pPlain->textCursor().selectionStart() : QtFromClassic(pos);
        return doc->findBlock(q).blockNumber();
    }
    case EM_LINEINDEX: {
        // The single line starts at 0, and a higher line number does not exist.
        if (!doc)
            return static_cast<int>(static_cast<intptr_t>(wParam)) <= 0 ? 0 : -1;
        int line = static_cast<int>(static_cast<intptr_t>(wParam));
        // A negative line number means the line with the caret; one past the last line gives -1
        // below.
        if (line < 0)
            line = m_pPlain->textCursor().blockNumber();
        QTextBlock block = doc->findBlockByNumber(line);
        return block.isValid() ? ClassicFromQt(block.position()) : -1;
    }
    case EM_LINELENGTH: {
        if (!doc)
            return m_pLine ? m_pLine->text().size() : 0;
        // This is a character position, not a line number. In "ab", CR LF, "cdef" position 1 gives
        // length 2 and position 4 gives length 4.
        int pos = static_cast<int>(static_cast<intptr_t>(wParam));
        int q = pos < 0 ? m_pPlain->textCursor().position() : QtFromClassic(pos);
        QTextBlock block = doc->findBlock(q);
        return block.isValid() ? AfxFromQString(block.text()).GetLength() : 0;
    }
    case EM_GETLINE: {
        char* buf = reinterpret_cast<char*>(lParam);
        if (buf == nullptr)
            return 0;
        WORD nMax = 0;
        // The capacity has to be read before the line overwrites it. Copying the bytes makes no
        // demand on the buffer's alignment.
        std::memcpy(&nMax, buf, sizeof(nMax));
        CString line;
        if (doc) {
            QTextBlock block = doc->findBlockByNumber(static_cast<int>(wParam));
            if (!block.isValid())
                return 0;
            line = AfxFromQString(block.text());
        } else if (m_pLine) {
            line = AfxFromQString(m_pLine->text());
        }
        // Only the characters are copied, with no terminator, so the caller must go by the
        // returned count.
        const int n = std::min<int>(line.GetLength(), nMax);
        std::memcpy(buf, line.GetString(), static_cast<size_t>(n));
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        // Asks for the text at the top left corner of the viewport, so the answer follows the
        // scrolling and not the caret.
        return m_pPlain ? m_pPlain->cursorForPosition(QPoint(0, 0)).blockNumber() : 0;
    case EM_LINESCROLL:
        if (m_pPlain) {
            QScrollBar* v = m_pPlain->verticalScrollBar();
            v->setValue(v->value() + static_cast<int>(lParam));
            QScrollBar* h = m_pPlain->horizontalScrollBar();
            // The vertical bar of a QPlainTextEdit counts lines but the horizontal one counts
            // pixels, so columns are multiplied by the average character width.
            h->setValue(h->value() + static_cast<int>(static_cast<intptr_t>(wParam)) *
                                         m_pPlain->fontMetrics().averageCharWidth());
        }
        return TRUE;
    case EM_SCROLLCARET:
        if (m_pPlain)
            m_pPlain->ensureCursorVisible();
        return TRUE;
    case EM_GETMODIFY:
        return doc ? doc->isModified() : (m_pLine && m_pLine->isModified());
    case EM_SETMODIFY:
        if (doc)
            doc->setModified(wParam != 0);
        else if (m_pLine)
            m_pLine->setModified(wParam != 0);
        return 0;
    case EM_LIMITTEXT:
        // Zero asks for the default limit of 32767 characters. A multi-line edit ignores the
        // message.
        if (m_pLine)
            m_pLine->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
        return 0;
    case EM_CANUNDO:
        return CanUndo();
    case EM_UNDO:
    case WM_UNDO:
        // A true answer also proves that one of the two widgets exists, which the plain else below
        // relies on.
        if (!CanUndo())
            return FALSE;
        if (m_pPlain)
            m_pPlain->undo();
        else
            m_pLine->undo();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        if (doc)
            doc->clearUndoRedoStacks();
        return 0;
    case WM_COPY:
        if (m_pPlain)
            m_pPlain->copy();
        else if (m_pLine)
            m_pLine->copy();
        return 0;
    case WM_CUT:
        // Tested here so that the message leaves a read-only edit's text alone; WM_COPY needs no
        // such test.
        if (IsReadOnly())
            return 0;
        if (m_pPlain)
            m_pPlain->cut();
        else if (m_pLine)
            m_pLine->cut();
        return 0;
    case WM_PASTE:
        if (IsReadOnly())
            return 0;
        if (m_pPlain)
            m_pPlain->paste();
        else if (m_pLine)
            m_pLine->paste();
        return 0;
    case WM_CLEAR:
        if (IsReadOnly())
            return 0;
        if (m_pPlain)
            m_pPlain->textCursor().removeSelectedText();
        else if (m_pLine)
            m_pLine->del();
        return 0;
    default:
        bHandled = false;
        return 0;
    }
}
