// What a screen reader hears of a dialog's group boxes. A label before a
// control already names it (its mnemonic buddy, which Qt's interfaces read);
// a group box names no control, yet "Reuse Window" means something else in
// each of the boxes that hold one. So a group box is named by its text, and
// each control inside it is described by that text, the innermost box
// counting when boxes nest.
#include "platform/gui/controls/dialog.h"

#include "platform/gui/qtwindow_p.h"

#include <QWidget>

namespace {

QString WithoutMnemonics(const CString& text) {
    const QString raw = AfxToQString(text);
    QString plain;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('&') && i + 1 < raw.size())
            ++i;
        plain += raw[i];
    }
    return plain;
}

} // namespace

void CDialog::DescribeControlsByGroups() {
    struct Box {
        CRect rect;
        QString name;
    };
    std::vector<Box> boxes;
    for (const ControlEntry& e : m_controls) {
        if (e.kind != AfxRcControlKind::GroupBox)
            continue;
        CString text;
        e.pWnd->GetWindowText(text);
        Box box{CRect(), WithoutMnemonics(text)};
        e.pWnd->GetWindowRect(&box.rect);
        if (QWidget* pWidget = AfxWidgetOf(e.pWnd->GetSafeHwnd()))
            pWidget->setAccessibleName(box.name);
        boxes.push_back(box);
    }
    if (boxes.empty())
        return;
    for (const ControlEntry& e : m_controls) {
        if (e.kind == AfxRcControlKind::GroupBox)
            continue;
        CRect rc;
        e.pWnd->GetWindowRect(&rc);
        const Box* pInner = nullptr;
        for (const Box& box : boxes) {
            CRect both;
            both.IntersectRect(&box.rect, &rc);
            if (both != rc)
                continue;
            if (pInner == nullptr ||
                box.rect.Width() * box.rect.Height() < pInner->rect.Width() * pInner->rect.Height())
                pInner = &box;
        }
        QWidget* pWidget = AfxWidgetOf(e.pWnd->GetSafeHwnd());
        if (pInner != nullptr && pWidget != nullptr && !pInner->name.isEmpty())
            pWidget->setAccessibleDescription(pInner->name);
    }
}
