// The article view's pane: where it puts its edit view and the sunken frame
// it paints around it.
#include "platform/gui/afxwin.h"
#include "platform/gui/qtwindow_p.h"
#include "views/PxEdit.h"
#include "views/PxEditClient.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class EditPaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Parent", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300,
                                      200, nullptr, nullptr));
        ASSERT_TRUE(m_pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40),
                                  &m_parent, 0xE900));
    }
    void TearDown() override {
        if (m_parent.m_hWnd != nullptr)
            m_parent.DestroyWindow();
    }

    // The edit view's rectangle in the pane's client coordinates.
    CRect EditRect() const {
        CRect rect;
        m_pane.m_pEdit->GetWindowRect(&rect);
        m_pane.ScreenToClient(&rect);
        return rect;
    }

    CWnd m_parent;
    CpxEditClient m_pane;
};

COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb rgb = image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TEST_F(EditPaneTest, MakesItsEditViewTwoPixelsInside) {
    ASSERT_NE(m_pane.m_pEdit, nullptr);
    EXPECT_TRUE(m_pane.m_pEdit->IsKindOf(RUNTIME_CLASS(CpxEdit)));
    EXPECT_EQ(m_pane.m_pEdit->GetDlgCtrlID(), 0xE903);
    EXPECT_EQ(m_pane.m_pEdit->GetParent(), &m_pane);
    EXPECT_EQ(EditRect(), CRect(2, 2, 98, 38));
    EXPECT_TRUE(m_pane.m_pEdit->GetStyle() & WS_BORDER);
}

TEST_F(EditPaneTest, ResizingMovesTheSameEditView) {
    CpxEdit* pEdit = m_pane.m_pEdit;
    m_pane.MoveWindow(0, 0, 200, 80);
    EXPECT_EQ(m_pane.m_pEdit, pEdit);
    EXPECT_EQ(EditRect(), CRect(2, 2, 198, 78));
    int nEdits = 0;
    for (CWnd* p = m_pane.GetTopWindow(); p != nullptr; p = p->GetWindow(GW_HWNDNEXT))
        ++nEdits;
    EXPECT_EQ(nEdits, 1);
}

TEST_F(EditPaneTest, UsesTheApplicationWindowClass) {
    // Light grey background: the class registered with the stock brush.
    m_pane.Invalidate();
    m_pane.UpdateWindow();
    const QImage image = AfxBackingImageOf(m_pane.m_hWnd);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(PixelAt(image, 0, 0), RGB(192, 192, 192));
    EXPECT_EQ(PixelAt(image, 99, 39), RGB(192, 192, 192));
}

TEST_F(EditPaneTest, PaintsSunkenFrameOutsideTheEditView) {
    m_pane.Invalidate();
    m_pane.UpdateWindow();
    const QImage image = AfxBackingImageOf(m_pane.m_hWnd);
    ASSERT_EQ(image.width(), 100);
    ASSERT_EQ(image.height(), 40);
    const COLORREF grey = RGB(128, 128, 128);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF background = RGB(192, 192, 192);
    // Grey along y = 1 from x = 2 to 97 and along x = 1 from y = 1 to 38.
    for (int x = 2; x <= 97; ++x)
        EXPECT_EQ(PixelAt(image, x, 1), grey) << "top x=" << x;
    for (int y = 1; y <= 38; ++y)
        EXPECT_EQ(PixelAt(image, 1, y), grey) << "left y=" << y;
    // White along y = 38 from x = 2 to 97 and along x = 98 from y = 1 to 38.
    for (int x = 2; x <= 97; ++x)
        EXPECT_EQ(PixelAt(image, x, 38), white) << "bottom x=" << x;
    for (int y = 1; y <= 38; ++y)
        EXPECT_EQ(PixelAt(image, 98, y), white) << "right y=" << y;
    // Line ends are not drawn: the grey top line stops short of x = 98 and
    // the outermost ring keeps the class background.
    EXPECT_EQ(PixelAt(image, 98, 1), white);
    for (int x = 0; x < 100; ++x) {
        EXPECT_EQ(PixelAt(image, x, 0), background) << "x=" << x;
        EXPECT_EQ(PixelAt(image, x, 39), background) << "x=" << x;
    }
    for (int y = 0; y < 40; ++y) {
        EXPECT_EQ(PixelAt(image, 0, y), background) << "y=" << y;
        EXPECT_EQ(PixelAt(image, 99, y), background) << "y=" << y;
    }
}

} // namespace
