// The one place that knows which frame class serves which window type.
//
// Window creation (CreateNewWindow) asks here for the frame object of a
// type; an unknown type gets none, which the caller reports as "Error
// creating new Window". The list frames take their selection style from the
// type's extended-selection option, so the Interface Options dialog changes
// the style of list windows opened afterwards.
#include "frames/ArticlesFrame.h"
#include "frames/GroupsFrame.h"
#include "frames/NewsReaderApp.h"
#include "frames/ViewFrame.h"
#include "resources/resource.h"

CpxFrame* CNewsReaderApp::NewFrameOfType(UINT nType) {
    switch (nType) {
    case IDR_GROUPLIST:
        return new CGroupsFrame(GetOptions().GetExtendedSel(IDR_GROUPLIST));
    case IDR_ARTICLELIST:
        return new CArticlesFrame(GetOptions().GetExtendedSel(IDR_ARTICLELIST));
    case IDR_ARTICLEVIEW:
        return new CViewFrame;
    default:
        return nullptr;
    }
}
