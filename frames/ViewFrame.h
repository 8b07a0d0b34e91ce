// CViewFrame: the article view window (window type 106).
//
// Its client is a static splitter with two panes, one above the other: the
// header pane shows the article's header lines, the body pane the rest.
// Both are read-only edit views whose text can still be selected, copied,
// searched and printed. The Subject becomes the caption; the sender and
// organisation go to the status bar.
#pragma once

#include "frames/PxFrame.h"
#include "platform/gui/frames/splitter.h"

class CpxEdit;

class CViewFrame : public CpxFrame {
    DECLARE_DYNAMIC(CViewFrame)
public:
    CViewFrame() = default;
    ~CViewFrame() override = default;

    // The splitter and its two panes; FALSE (the window is not made) when
    // the splitter or a pane cannot be created.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    const UINT* GetToolBarButtons(int& nCount) override;

    // Shows pszText (not changed; null reads as empty) split into header
    // and body, makes its Subject the caption ("Untitled Article" without
    // one) and, when a From line names the sender, reports the sender and
    // the organisation in the status bar at once. Always TRUE.
    BOOL LoadArticle(LPCSTR pszText);

    CSplitterWnd m_wndSplitter;
    // The panes' edit views; null until OnCreateClient has run, or when a
    // pane could not make its view. Not owned: released with their windows.
    CpxEdit* m_pHeaderView = nullptr;
    CpxEdit* m_pBodyView = nullptr;

protected:
    // Placeholders: each command has a handler, so each stays enabled, and
    // none does anything yet.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnFileSaveAs();
    void OnArticleNext();
    void OnGroupNext();
    void OnArticlePrev();
    void OnGroupPrev();

    DECLARE_MESSAGE_MAP()
};
