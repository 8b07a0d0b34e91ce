// Drawing of one row, painted into an image and checked pixel by pixel: the
// picture cell and its place, tree lines and elbows, selection colours, the
// focus rectangle, the window colour behind the pictures, and the row height.
#include "HierListTestSupport.h"

#include "hierlist/HierRowGeometry.h"
#include "model/HierNewsGroup.h"
#include "platform/core/resources.h"
#include "platform/gui/controls/listbox.h"
#include "platform/gui/gdi.h"
#include "platform/gui/qtwindow_p.h"

#include <QApplication>
#include <QImage>
#include <QPalette>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QRgb s_marker = 0x123456; // what DrawItem did not touch

// A COLORREF keeps red in its lowest byte and a QRgb keeps blue there, so the channels are taken
// out one by one. RGB(0xF0, 0xE0, 0x10) is 0x10E0F0 as a COLORREF and becomes 0xF0E010. The alpha
// byte is cleared, as in s_marker, so that plain comparison works.
QRgb Rgb(COLORREF cr) {
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr)) & 0xFFFFFF;
}

// Pixel (x, y) of a 16-colour DIB resource, counted from the top, with the
// background index (the bottom-left pixel's) shown as crBackground.
class Sheet {
public:
    explicit Sheet(UINT id) : m_pImage(AfxFindBitmapResource(id)) {}
    bool Exists() const { return m_pImage != nullptr; }
    const BITMAPINFOHEADER& Header() const {
        return *reinterpret_cast<const BITMAPINFOHEADER*>(m_pImage->dib);
    }
    int Index(int x, int y) const {
        const BITMAPINFOHEADER& h = Header();
        // The pixels follow the 40-byte header and a colour table of 16 entries of 4 bytes each.
        const BYTE* bits = m_pImage->dib + 40 + 64;
        // The rows are stored bottom-up, so y is turned round: in a sheet 64 pixels high, y = 0 is
        // stored row 63 and y = 63 is stored row 0.
        const int row = h.biHeight - 1 - y;
        // Each byte holds two pixels, the left one in the high half. For x = 5 that is byte 2 of
        // the row and its low half. DibRowBytes gives the stored length of a row, padding
        // included.
        const BYTE b = bits[row * DibRowBytes(h.biWidth, 4) + x / 2];
        return x % 2 == 0 ? b >> 4 : b & 0x0F;
    }
    int BackgroundIndex() const { return Index(0, Header().biHeight - 1); }
    // Pixels with the background index take the given colour whatever the colour table says. The
    // other results carry a full alpha byte from qRgb, so callers mask it off before comparing.
    QRgb Color(int x, int y, COLORREF crBackground) const {
        const int i = Index(x, y);
        if (i == BackgroundIndex())
            return Rgb(crBackground);
        const RGBQUAD& q = reinterpret_cast<const RGBQUAD*>(m_pImage->dib + 40)[i];
        return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }

private:
    const AFX_RC_IMAGE* m_pImage;
};

// One item of chosen level, picture and line mask.
class CDrawItem : public CHierListItem {
public:
    CDrawItem(SHORT nLevel, SHORT nRow, SHORT nColumn, DWORD dwMask = 0)
        : m_nLevel(nLevel), m_nRow(nRow), m_nColumn(nColumn), m_dwMask(dwMask) {}
    // No child and no sibling: the item is handed straight to DrawItem and is not part of a tree.
    CHierListItem* GetFirstChild() override { return nullptr; }
    CHierListItem* GetNextSibling() override { return nullptr; }
    CString GetText() const override { return "Wg"; }
    SHORT GetLevel() const override { return m_nLevel; }
    DWORD GetLineMask() const override { return m_dwMask; }
    SHORT GetImageRow() const override { return m_nRow; }
    SHORT GetImageColumn() const override { return m_nColumn; }
    BOOL HasChildren() const override { return FALSE; }
    SHORT m_nLevel, m_nRow, m_nColumn;
    DWORD m_dwMask;
};

class HierListDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_sheet.Exists());
        ASSERT_TRUE(m_list.LoadPictures(105, 6, 4, TRUE, 1));
        // The row height is known once the pictures are loaded, since it depends on the cell
        // height as well as the font. The image is therefore made after LoadPictures.
        m_cyRow = m_list.m_cyRow;
        m_image = QImage(kWidth, m_cyRow, QImage::Format_RGB32);
        m_image.fill(QColor(s_marker));
    }

    // Paints one row rect {0, 0, kWidth, cyRow} into m_image.
    void Draw(CHierListItem* pItem, UINT nAction = ODA_DRAWENTIRE, UINT nState = 0) {
        // The image is not cleared here, so drawings pile up on it. Tests that look for untouched
        // pixels after a second drawing fill it with s_marker first, while others rely on the
        // earlier contents.
        HDC hDC = AfxCreateImageDC(&m_image);
        ASSERT_NE(hDC, nullptr);
        DRAWITEMSTRUCT d{};
        d.CtlType = ODT_LISTBOX;
        d.itemID = 0;
        d.itemAction = nAction;
        d.itemState = nState;
        d.hDC = hDC;
        d.rcItem = RECT{0, 0, kWidth, m_cyRow};
        // The item's pointer travels in itemData, as it does for an owner-drawn list box. A null
        // pItem is passed on as it is, for the test of rows without an item.
        d.itemData = reinterpret_cast<LPARAM>(pItem);
        m_list.DrawItem(&d);
        DeleteDC(hDC);
    }

    // The pixels of an RGB32 image come back with alpha 0xFF. Without the mask they would never
    // equal s_marker or the results of Rgb.
    QRgb At(int x, int y) const { return m_image.pixel(x, y) & 0xFFFFFF; }
    static QRgb Line() { return Rgb(GetSysColor(COLOR_WINDOWTEXT)) & 0xFFFFFF; }
    static QRgb Window() { return Rgb(GetSysColor(COLOR_WINDOW)) & 0xFFFFFF; }
    // Centres a 16-pixel picture in the row: a row height of 20 gives 10 - 8 = 2, so the picture
    // covers y 2 to 17.
    int PictureTop() const { return m_cyRow / 2 - 8; }

    // The 16 x 16 block at x matches sheet cell (column, row).
    ::testing::AssertionResult PictureIs(int x, int nColumn, int nRow,
                                         COLORREF crBackground) const {
        const int y0 = PictureTop();
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx) {
                // Cell (4, 3) begins at sheet pixel (64, 48). The expected colour is read from the
                // resource itself, not from the copy the list has loaded, so a loading error shows
                // up as a difference.
                const QRgb want = m_sheet.Color(nColumn * 16 + dx, nRow * 16 + dy, crBackground);
                if (At(x + dx, y0 + dy) != (want & 0xFFFFFF))
                    return ::testing::AssertionFailure()
                           << "cell (" << nColumn << ", " << nRow << ") differs at (" << dx << ", "
                           << dy << ")";
            }
        return ::testing::AssertionSuccess();
    }

    static constexpr int kWidth = 120;
    Sheet m_sheet{105};
    CHierListBox m_list;
    int m_cyRow = 0;
    QImage m_image;
};

TEST_F(HierListDraw, SheetGivesSixteenPixelCellsAndTheRowHeight) {
    EXPECT_EQ(m_list.m_cxCell, 16);
    EXPECT_EQ(m_list.m_cyCell, 16);
    EXPECT_EQ(m_list.m_nBitmapID, 105);
    EXPECT_EQ(m_list.m_nColumns, 6);
    EXPECT_EQ(m_list.m_nRows, 4);
    EXPECT_TRUE(m_list.m_bDrawLines);
    TEXTMETRIC tm{};
    HDC hDC = GetDC(nullptr);
    GetTextMetrics(hDC, &tm);
    ReleaseDC(nullptr, hDC);
    EXPECT_EQ(m_list.m_cyFont, tm.tmHeight);
    EXPECT_EQ(m_list.m_cyRow, std::max(16, tm.tmHeight));
    MEASUREITEMSTRUCT mi{};
    m_list.MeasureItem(&mi);
    EXPECT_EQ(static_cast<int>(mi.itemHeight), m_list.m_cyRow);
    EXPECT_EQ(m_sheet.BackgroundIndex(), 12);
}

TEST_F(HierListDraw, LevelZeroRowHasNoLinesItsPictureAtTwoAndItsTextBoxAtEighteen) {
    // A level's picture starts at 2 + 16 * level and its text box 16 pixels further on. At level 0
    // that is 2 and 18, which leaves columns 0 and 1 for the marker.
    CDrawItem item(0, 2, 0, 0xFFFFFFFF); // every line bit: still no lines at level 0
    Draw(&item);
    EXPECT_EQ(At(0, 0), s_marker);
    EXPECT_EQ(At(1, m_cyRow - 1), s_marker);
    EXPECT_TRUE(PictureIs(2, 0, 2, GetSysColor(COLOR_WINDOW)));
    const QImage allBits = m_image.copy();
    CDrawItem noBits(0, 2, 0, 0);
    // The refill matters: without it, pixels the second drawing failed to touch would still hold
    // the first drawing and the images would match anyway.
    m_image.fill(QColor(s_marker));
    Draw(&noBits);
    EXPECT_EQ(m_image, allBits);
    EXPECT_EQ(At(18, 0), Window()); // the text box starts here
    EXPECT_EQ(At(kWidth - 1, m_cyRow - 1), Window());
}

// A group node of the newsgroup tree at level 2 (line mask 0).
CHierNewsGroup* MakeGroupNode(SHORT nLevel, BOOL bHasArticles) {
    // Allocates a node for the caller to own; the tests put it in a unique_ptr. Setting m_pGroup
    // is what makes it a group and not a folder, and the picture test relies on that difference.
    auto* pNode = new CHierNewsGroup("c++", bHasArticles);
    pNode->m_nLevel = nLevel;
    pNode->m_pGroup = new CNewsGroup("comp.lang.c++", bHasArticles, 0);
    return pNode;
}

TEST_F(HierListDraw, LevelTwoNewsgroupRowShowsOnlyItsElbow) {
    std::unique_ptr<CHierNewsGroup> pNode(MakeGroupNode(2, TRUE));
    Draw(pNode.get());
    // An odd row height rounds the elbow downwards on the screen: 17 gives 17 - 8 = 9, while 16
    // gives 8. The elbow of level n stands at x = 16 * n - 6, so level 2 has it at 26, and its arm
    // runs to 33, just before the picture at 34.
    const int yElbow = m_cyRow - m_cyRow / 2;
    for (int y = 0; y < yElbow; ++y)
        EXPECT_EQ(At(26, y), Line()) << "y " << y;
    for (int y = yElbow + 1; y < m_cyRow; ++y)
        EXPECT_EQ(At(26, y), s_marker) << "y " << y;
    for (int x = 26; x < 34; ++x)
        EXPECT_EQ(At(x, yElbow), Line()) << "x " << x;
    EXPECT_EQ(At(25, yElbow), s_marker);
    EXPECT_EQ(At(10, 0), s_marker);                              // no line at level 0
    EXPECT_TRUE(PictureIs(34, 4, 3, GetSysColor(COLOR_WINDOW))); // cyan page with text
    EXPECT_EQ(At(50, 0), Window());
}

TEST_F(HierListDraw, TestItemRowsDrawOddLevelLinesAndLongElbowsAtEvenLevels) {
    // The three items are at levels 1, 2 and 3, which puts their elbows at x = 10, 26 and 42. At
    // level 3, column 26 holds the line passing through from the level above.
    CHierTestItem level1(11100), level2(11110), level3(11111);
    const int yElbow = m_cyRow - m_cyRow / 2;

    Draw(&level2);
    for (int y = 0; y < m_cyRow; ++y)
        EXPECT_EQ(At(26, y), Line()) << "level 2, y " << y; // line and elbow down to the bottom
    EXPECT_EQ(At(33, yElbow), Line());
    EXPECT_EQ(At(10, 0), s_marker);

    m_image.fill(QColor(s_marker));
    Draw(&level3);
    for (int y = 0; y < m_cyRow; ++y)
        EXPECT_EQ(At(26, y), Line()) << "level 3, y " << y; // the level-1 line
    EXPECT_EQ(At(42, 0), Line());
    EXPECT_EQ(At(42, m_cyRow - 1), s_marker); // bit 4 clear: a short elbow
    EXPECT_EQ(At(10, 0), s_marker);

    m_image.fill(QColor(s_marker));
    Draw(&level1);
    EXPECT_EQ(At(10, 0), Line());
    EXPECT_EQ(At(10, m_cyRow - 1), s_marker);
}

TEST_F(HierListDraw, EachItemGetsThePictureCellItAsksFor) {
    CHierTestItem folder(11000), open(11000), sub(11100), leaf(11111);
    // Two items with the same number, so that the expanded state is the one difference between
    // them. It moves the picture two columns to the right, from 0 to 2; for newsgroup folders with
    // articles below it is from 1 to 3.
    open.m_bExpanded = TRUE;
    struct Case {
        CHierListItem* pItem;
        int nColumn, nRow;
    } cases[] = {{&folder, 0, 0}, {&open, 2, 0}, {&sub, 0, 1}, {&leaf, 4, 3}};
    for (const Case& c : cases) {
        m_image.fill(QColor(s_marker));
        Draw(c.pItem);
        // The level moves the picture along the row: 2 for the two folders at level 0, 18 for sub
        // at level 1 and 50 for leaf at level 3.
        const int x = 2 + 16 * c.pItem->GetLevel();
        EXPECT_TRUE(PictureIs(x, c.nColumn, c.nRow, GetSysColor(COLOR_WINDOW)))
            << c.pItem->GetText().GetString();
    }
    // Newsgroup nodes: folders green, groups cyan, papers for articles.
    CHierNewsGroup closed("comp", FALSE), closedArticles("alt", TRUE), openArticles("aus", TRUE);
    openArticles.m_bExpanded = TRUE;
    std::unique_ptr<CHierNewsGroup> pGroup(MakeGroupNode(0, FALSE));
    std::unique_ptr<CHierNewsGroup> pArticles(MakeGroupNode(0, TRUE));
    const Case nodes[] = {{&closed, 0, 2},
                          {&closedArticles, 1, 2},
                          {&openArticles, 3, 2},
                          {pGroup.get(), 5, 3},
                          {pArticles.get(), 4, 3}};
    for (const Case& c : nodes) {
        m_image.fill(QColor(s_marker));
        Draw(c.pItem);
        EXPECT_TRUE(PictureIs(2, c.nColumn, c.nRow, GetSysColor(COLOR_WINDOW)))
            << c.pItem->GetText().GetString();
    }
    // Goes through all 24 cells of the sheet, including those that no item above asks for.
    for (int nRow = 0; nRow < 4; ++nRow)
        for (int nColumn = 0; nColumn < 6; ++nColumn) {
            CDrawItem item(0, static_cast<SHORT>(nRow), static_cast<SHORT>(nColumn));
            m_image.fill(QColor(s_marker));
            Draw(&item);
            EXPECT_TRUE(PictureIs(2, nColumn, nRow, GetSysColor(COLOR_WINDOW)));
        }
}

TEST_F(HierListDraw, SelectionColoursOnlyTheTextBox) {
    // At level 1 the picture starts at 18 and the text box at 34, so columns 0 to 17 belong to the
    // tree lines.
    CDrawItem item(1, 0, 0);
    Draw(&item, ODA_DRAWENTIRE, ODS_SELECTED);
    const QRgb highlight = Rgb(GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(At(34, 0), highlight);
    EXPECT_EQ(At(kWidth - 1, m_cyRow - 1), highlight);
    EXPECT_TRUE(PictureIs(18, 0, 0, GetSysColor(COLOR_WINDOW)));
    EXPECT_EQ(At(0, 0), s_marker);

    // A selection change repaints the text box alone.
    m_image.fill(QColor(s_marker));
    Draw(&item, ODA_SELECT, ODS_SELECTED);
    EXPECT_EQ(At(34, 0), highlight);
    EXPECT_EQ(At(18 + 8, PictureTop() + 8), s_marker);
    EXPECT_EQ(At(10, 0), s_marker);
    // There is no refill before this call: the highlight from the previous drawing has to be
    // replaced by the window colour.
    Draw(&item, ODA_SELECT, 0);
    EXPECT_EQ(At(34, 0), Window());

    // The text itself has the highlight text colour somewhere.
    m_image.fill(QColor(s_marker));
    Draw(&item, ODA_DRAWENTIRE, ODS_SELECTED);
    const QRgb text = Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
    bool bTextSeen = false;
    // Both loops stop at the first pixel found. The exact shape of the letters depends on the
    // font, so one pixel in the text colour is enough.
    for (int x = 35; x < kWidth && !bTextSeen; ++x)
        for (int y = 0; y < m_cyRow && !bTextSeen; ++y)
            bTextSeen = At(x, y) == text;
    EXPECT_TRUE(bTextSeen);
}

TEST_F(HierListDraw, FocusRectangleFramesTheTextBox) {
    CDrawItem item(0, 0, 0);
    Draw(&item);
    const QImage plain = m_image.copy();
    Draw(&item, ODA_FOCUS, ODS_FOCUS);
    // Dots on the text box's frame, nothing inside it or left of it.
    int nChangedOnFrame = 0;
    // Each comparison adds 0 or 1. The frame is dotted, so only part of the 102 pixels along the
    // top edge can change, and the test asks for more than 10.
    for (int x = 18; x < kWidth; ++x)
        nChangedOnFrame += m_image.pixel(x, 0) != plain.pixel(x, 0);
    EXPECT_GT(nChangedOnFrame, 10);
    EXPECT_EQ(m_image.pixel(kWidth / 2, m_cyRow / 2 + 1), plain.pixel(kWidth / 2, m_cyRow / 2 + 1));
    EXPECT_EQ(m_image.pixel(17, 0), plain.pixel(17, 0));
    // Drawing it again takes it away.
    Draw(&item, ODA_FOCUS, 0);
    EXPECT_EQ(m_image, plain);

    // A full drawing of the focused row includes it; a selection change does not.
    m_image.fill(QColor(s_marker));
    Draw(&item, ODA_DRAWENTIRE, ODS_FOCUS);
    EXPECT_NE(m_image, plain);
    // This repaints the text box over the frame left by the full drawing. Pixel (30, 0) lies on
    // the top edge and must be back to its plain colour.
    Draw(&item, ODA_SELECT, ODS_FOCUS);
    EXPECT_EQ(m_image.pixel(30, 0), plain.pixel(30, 0));
}

TEST_F(HierListDraw, RowsWithoutItemOrIdDrawNothing) {
    Draw(nullptr);
    CDrawItem item(1, 0, 0);
    HDC hDC = AfxCreateImageDC(&m_image);
    DRAWITEMSTRUCT d{};
    // An item number of -1 stands for "no row", as in an empty list box. Draw uses itemID 0, so
    // the structure is filled in by hand. The item itself is valid, so nothing but the number can
    // stop the drawing.
    d.itemID = static_cast<UINT>(-1);
    d.itemAction = ODA_DRAWENTIRE;
    d.itemState = ODS_FOCUS;
    d.hDC = hDC;
    d.rcItem = RECT{0, 0, kWidth, m_cyRow};
    d.itemData = reinterpret_cast<LPARAM>(&item);
    m_list.DrawItem(&d);
    DeleteDC(hDC);
    // Both attempts went to the same image, so this one comparison covers the missing item and the
    // missing number.
    QImage untouched(kWidth, m_cyRow, QImage::Format_RGB32);
    untouched.fill(QColor(s_marker));
    EXPECT_EQ(m_image, untouched);
}

TEST_F(HierListDraw, LinesOffDrawsNone) {
    // Loads the same sheet again with the line flag off. Column 26 is where the level 2 item has
    // its line from top to bottom when lines are on.
    ASSERT_TRUE(m_list.LoadPictures(105, 6, 4, FALSE, 1));
    CHierTestItem item(11110);
    Draw(&item);
    for (int y = 0; y < m_cyRow; ++y)
        EXPECT_EQ(At(26, y), s_marker);
}

TEST_F(HierListDraw, LoadingChangesOnlyTheLoadedCopyOfTheSheet) {
    const AFX_RC_IMAGE* pImage = AfxFindBitmapResource(105);
    // A copy of the bytes is needed because pImage points at the resource itself; comparing that
    // with itself after the load would prove nothing.
    const std::vector<BYTE> before(pImage->dib, pImage->dib + pImage->size);
    ASSERT_TRUE(m_list.LoadPictures(105, 6, 4, TRUE, 1));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pImage->dib));
    EXPECT_FALSE(m_list.LoadPictures(9999, 6, 4, TRUE, 1));
}

// After the user changes the colours, the pictures sit on the new window
// colour and keep their cells.
TEST_F(HierListTest, PicturesFollowASystemColourChange) {
    const QPalette oldPalette = QApplication::palette();
    QPalette palette = oldPalette;
    // GetSysColor(COLOR_WINDOW) follows the palette's Base colour; the assertion below makes sure
    // of it before the list is told.
    palette.setColor(QPalette::Base, QColor(0xF0, 0xE0, 0x10));
    QApplication::setPalette(palette);
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    ASSERT_EQ(crWindow, RGB(0xF0, 0xE0, 0x10));
    // The window colour is worked into the pictures when they are loaded, so the list has to renew
    // them on this message. Without that, the old colour would stay behind the pictures.
    m_list.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_list.m_cxCell, 16);
    EXPECT_EQ(m_list.m_cyCell, 16);

    QImage image(60, m_list.m_cyRow, QImage::Format_RGB32);
    image.fill(QColor(s_marker));
    CDrawItem item(0, 1, 4);
    HDC hDC = AfxCreateImageDC(&image);
    DRAWITEMSTRUCT d{};
    d.itemAction = ODA_DRAWENTIRE;
    d.hDC = hDC;
    d.rcItem = RECT{0, 0, 60, m_list.m_cyRow};
    d.itemData = reinterpret_cast<LPARAM>(&item);
    m_list.DrawItem(&d);
    DeleteDC(hDC);
    QApplication::setPalette(oldPalette);

    // The cell's own background pixels (its top-left corner is one) show the
    // new colour; so does the text box.
    Sheet sheet(105);
    const int y0 = m_list.m_cyRow / 2 - 8;
    // Checks the premise of the next line: the corner pixel of cell (4, 1) really is background.
    // The old palette is back by now, so the expected colours are written out and not asked from
    // GetSysColor.
    ASSERT_EQ(sheet.Index(4 * 16, 1 * 16), sheet.BackgroundIndex());
    EXPECT_EQ(image.pixel(2, y0) & 0xFFFFFF, qRgb(0xF0, 0xE0, 0x10) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(40, 0) & 0xFFFFFF, qRgb(0xF0, 0xE0, 0x10) & 0xFFFFFF);
}

TEST_F(HierListTest, RowsTakeTheRowHeight) {
    m_list.SetRoot(&m_testRoot);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m_list.SendMessage(LB_GETITEMHEIGHT, static_cast<WPARAM>(i)), m_list.m_cyRow);
    RECT rc{};
    m_list.SendMessage(LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    // Row 1 has exactly one row above it, so its top equals the row height.
    EXPECT_EQ(rc.top, m_list.m_cyRow);
    EXPECT_EQ(rc.bottom - rc.top, m_list.m_cyRow);
}

// --- Sheets of other cell sizes --------------------------------------------------------

// A 16-colour sheet of 6 x 4 cells of the given size whose bottom-left pixel
// has colour index nBackground; every other pixel has index 1.
std::vector<BYTE> MakeSheet(int nCell, int nBackground) {
    const int cx = 6 * nCell, cy = 4 * nCell;
    const DWORD rowBytes = DibRowBytes(cx, 4);
    // The fill byte 0x11 sets both pixels of each byte to index 1; the header and colour table are
    // written over it afterwards. A cell size of 8 gives a 48 x 32 sheet with 24 bytes a row, in
    // all 40 + 64 + 768 = 872 bytes.
    std::vector<BYTE> dib(40 + 64 + rowBytes * cy, 0x11);
    BITMAPINFOHEADER h{};
    h.biSize = 40;
    h.biWidth = cx;
    h.biHeight = cy;
    h.biPlanes = 1;
    h.biBitCount = 4;
    h.biSizeImage = rowBytes * cy;
    std::memcpy(dib.data(), &h, sizeof h);
    for (int i = 0; i < 16; ++i) {
        // RGBQUAD lists blue first, so entry 1 is blue 16, green 239 and red 8. Each entry differs
        // from the others, and the largest value, 15 * 16 = 240, still fits a byte.
        const RGBQUAD q{BYTE(i * 16), BYTE(255 - i * 16), BYTE(i * 8), 0};
        std::memcpy(dib.data() + 40 + 4 * i, &q, 4);
    }
    // The first pixel byte is the left end of the bottom row. Background 3 makes it 0x31: the
    // corner pixel gets index 3 and its right neighbour keeps 1.
    dib[40 + 64] = static_cast<BYTE>((nBackground << 4) | 1);
    return dib;
}

class HierListSheets : public ::testing::Test {
protected:
    void SetUp() override {
        m_pOld = AfxGetResourceTables();
        ASSERT_NE(m_pOld, nullptr);
        m_small = MakeSheet(8, 3);
        m_large = MakeSheet(32, 12);
        // The table entries point into the vectors, so the sheets are built first and must not be
        // resized while the tables are in use.
        m_images[0] = AFX_RC_IMAGE{201, m_small.data(), static_cast<DWORD>(m_small.size())};
        m_images[1] = AFX_RC_IMAGE{202, m_large.data(), static_cast<DWORD>(m_large.size())};
        // Starts from a copy of the current tables and swaps the bitmap list alone, so other
        // resources are still found. The copy is a member because it has to outlive SetUp;
        // TearDown puts the old tables back.
        m_tables = *m_pOld;
        m_tables.bitmaps = m_images;
        m_tables.bitmapCount = 2;
        AfxSetResourceTables(&m_tables);
    }
    void TearDown() override { AfxSetResourceTables(m_pOld); }

    const AFX_RC_TABLES* m_pOld = nullptr;
    AFX_RC_TABLES m_tables{};
    AFX_RC_IMAGE m_images[2]{};
    std::vector<BYTE> m_small, m_large;
};

TEST_F(HierListSheets, RowHeightIsTheLargerOfCellAndFont) {
    CHierListBox small, large;
    ASSERT_TRUE(small.LoadPictures(201, 6, 4, TRUE, 1));
    ASSERT_TRUE(large.LoadPictures(202, 6, 4, TRUE, 1));
    EXPECT_EQ(small.m_cyCell, 8);
    EXPECT_GT(small.m_cyFont, 8);
    // The 8-pixel cell is lower than the font, so the font decides the row height. With the
    // 32-pixel cell it is the other way round.
    EXPECT_EQ(small.m_cyRow, small.m_cyFont);
    EXPECT_EQ(large.m_cxCell, 32);
    EXPECT_EQ(large.m_cyRow, 32);
}

// The background is whatever index the bottom-left pixel has, not a fixed one.
TEST_F(HierListSheets, TheBottomLeftPixelsColourBecomesTheWindowColour) {
    CHierListBox list;
    ASSERT_TRUE(list.LoadPictures(201, 6, 4, TRUE, 1));
    // Byte 52 is the blue value of colour 3, written by MakeSheet as 48. Had the load put the
    // window colour into the resource instead of its own copy, this byte could have changed.
    EXPECT_EQ(m_small[40 + 4 * 3], BYTE(3 * 16)); // the resource keeps its table
    QImage image(60, list.m_cyRow, QImage::Format_RGB32);
    image.fill(QColor(s_marker));
    CDrawItem item(0, 3, 0); // the bottom-left cell
    HDC hDC = AfxCreateImageDC(&image);
    DRAWITEMSTRUCT d{};
    d.itemAction = ODA_DRAWENTIRE;
    d.hDC = hDC;
    d.rcItem = RECT{0, 0, 60, list.m_cyRow};
    d.itemData = reinterpret_cast<LPARAM>(&item);
    list.DrawItem(&d);
    DeleteDC(hDC);
    // Half of the 8-pixel cell is 4. In a row 16 high the picture covers y 4 to 11, so y0 + 7 is
    // its bottom line.
    const int y0 = list.m_cyRow / 2 - 4;
    // Sheet row 0 of the pixel data is the picture's bottom row: the cell's
    // bottom-left pixel is index 3, its neighbour index 1.
    EXPECT_EQ(image.pixel(2, y0 + 7) & 0xFFFFFF, Rgb(GetSysColor(COLOR_WINDOW)) & 0xFFFFFF);
    EXPECT_EQ(image.pixel(3, y0 + 7) & 0xFFFFFF, qRgb(8, 255 - 16, 16) & 0xFFFFFF);
}

} // namespace
