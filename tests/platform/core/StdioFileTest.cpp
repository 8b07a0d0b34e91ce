// CFile and CStdioFile: opening, text-mode reading, positions.
#include "platform/core/file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
class StdioFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = ::testing::TempDir() + "pelix-file-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and m_dir is taken only after the name is final.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override {
        // The files go first, because a directory can be removed only when it is empty.
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        std::remove(m_dir.c_str());
    }
    std::string Write(const std::string& bytes) {
        // The number of files written so far makes the name, f0 and then f1, so a test can write
        // several without a clash.
        std::string path = m_dir + "/f" + std::to_string(m_files.size());
        // Binary mode keeps the line endings as given, which the expected positions rely on.
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        m_files.push_back(path);
        return path;
    }
    // Every piece ReadString(LPSTR, nMax) returns, with the position after it.
    static std::vector<std::pair<std::string, DWORD>> Pieces(CStdioFile& file, UINT nMax) {
        std::vector<std::pair<std::string, DWORD>> out;
        std::vector<char> buf(nMax + 1, '#');
        // The position is taken after each read, and it counts bytes used from the file, not
        // characters returned: "a\r\n" comes back as the two characters "a\n" with position 3.
        while (file.ReadString(buf.data(), nMax) != nullptr)
            out.emplace_back(buf.data(), file.GetPosition());
        return out;
    }
    static std::vector<std::string> Lines(CStdioFile& file) {
        std::vector<std::string> out;
        CString line;
        // An empty line still returns TRUE with an empty string, so it does not end the loop.
        while (file.ReadString(line))
            out.emplace_back(line.View());
        return out;
    }
    std::string m_dir;
    std::vector<std::string> m_files;
};

using Piece = std::pair<std::string, DWORD>;
using PieceList = std::vector<Piece>;
using LineList = std::vector<std::string>;
} // namespace

TEST_F(StdioFileTest, CarriageReturnLineFeedReadsAsLineFeed) {
    // Ten bytes whose line feeds sit at offsets 2, 6 and 8, so the pieces end at 3, 7 and 9. The
    // last carriage return has nothing after it and is kept as text, ending at 10.
    std::string path = Write("a\r\nb\rc\n\r\n\r");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 10u);
    // A lone carriage return is text; the one before a line feed is not.
    EXPECT_EQ(Pieces(file, 256), (PieceList{{"a\n", 3}, {"b\rc\n", 7}, {"\n", 9}, {"\r", 10}}));
    // Opening again without a Close must start from the beginning. The CString form then drops the
    // line feed that the buffer form keeps.
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(Lines(file), (LineList{"a", "b\rc", "", "\r"}));
}

TEST_F(StdioFileTest, LongLinesComeInPiecesOfNMaxMinusOne) {
    std::string path = Write(std::string(300, 'a') + "\n" + "bc\r\n" + "tail");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // The 300 letters split into 255 and 45. The line feed brings the position to 301, "bc\r\n"
    // adds 4 and "tail" another 4, which makes 309.
    EXPECT_EQ(Pieces(file, 256), (PieceList{{std::string(255, 'a'), 255},
                                            {std::string(45, 'a') + "\n", 301},
                                            {"bc\n", 305},
                                            {"tail", 309}}));
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST_F(StdioFileTest, SmallBuffersStillEndWithANull) {
    std::string path = Write("abc\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // Size 3 gives two characters a read, so the line feed arrives with the "c".
    EXPECT_EQ(Pieces(file, 3), (PieceList{{"ab", 2}, {"c\n", 4}}));
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // Size 2 is the smallest that can still move forward: one character and the null.
    EXPECT_EQ(Pieces(file, 2), (PieceList{{"a", 1}, {"b", 2}, {"c", 3}, {"\n", 4}}));
}

TEST_F(StdioFileTest, WholeLinesOfAnyLength) {
    std::string longLine(100000, 'x');
    longLine[50000] = '\r'; // a lone carriage return deep inside
    std::string path = Write(longLine + "\r\nshort\n\nlast");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line.GetLength(), 100000);
    EXPECT_EQ(std::string(line.View()), longLine);
    // 100000 characters and the dropped two-byte ending; "short" and its line feed then add 6,
    // giving 100008.
    EXPECT_EQ(file.GetPosition(), 100002u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "short");
    EXPECT_EQ(file.GetPosition(), 100008u);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    // A last line without a line feed still counts as a line; only the read after it fails, and
    // that one clears the string.
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "last");
    EXPECT_EQ(file.GetPosition(), file.GetLength());
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(StdioFileTest, PairSplitByTheReadBufferStillJoins) {
    // The reader fills 64 KiB at a time; put the carriage return last in the
    // first fill, and a lone one last in the second.
    const size_t kFill = 1 << 16;
    // The x's fill offsets 0 to 65534, so the carriage return is the last byte of the first fill
    // and its line feed opens the second. After that line feed, 65534 y's put the lone carriage
    // return last in the second fill, with 'z' opening the third. Both cases can be decided only
    // by looking into the next fill.
    std::string first(kFill - 1, 'x');
    std::string second(kFill - 2, 'y');
    std::string path = Write(first + "\r\n" + second + "\rz\n");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(Lines(file), (LineList{first, second + "\rz"}));

    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    std::string all;
    std::vector<char> buf(300);
    // The pieces joined together must equal the file with just the one pair reduced to a line
    // feed, so nothing is lost or doubled where a piece or a fill ends.
    while (file.ReadString(buf.data(), 300) != nullptr)
        all += buf.data();
    EXPECT_EQ(all, first + "\n" + second + "\rz\n");
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST_F(StdioFileTest, EmptyFileReadsNothing) {
    std::string path = Write("");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(file.GetLength(), 0u);
    char buf[16] = "untouched";
    EXPECT_EQ(file.ReadString(buf, sizeof buf), nullptr);
    CString line("old");
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
    EXPECT_EQ(file.GetPosition(), 0u);
}

TEST_F(StdioFileTest, OpenFailuresSayWhy) {
    CStdioFile file;
    CFileException missing;
    EXPECT_FALSE(file.Open((m_dir + "/no-such-newsrc").c_str(), CFile::modeRead, &missing));
    EXPECT_EQ(missing.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(missing.m_lOsError, ENOENT);
    EXPECT_FALSE(file.IsOpen());

    CFileException directory;
    // On Linux the plain system call opens a directory for reading without an error, so this
    // refusal does not come by itself. The cause must be set, and must differ from a missing file.
    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead, &directory));
    EXPECT_NE(directory.m_cause, CFileException::none);
    EXPECT_NE(directory.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(m_dir.c_str(), CFile::modeRead)); // no exception object

    std::string path = Write("x");
    CFileException writing;
    // The file exists and the test has just written it, so it is the write mode that is refused
    // here.
    EXPECT_FALSE(file.Open(path.c_str(), CFile::modeWrite, &writing));
    EXPECT_EQ(writing.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(StdioFileTest, ReadInTextModeAndReopen) {
    std::string path = Write("ab\r\ncd");
    CStdioFile file;
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead | CFile::typeText));
    char buf[8] = {};
    // Six bytes become five characters, while the position still counts the six bytes in the file.
    EXPECT_EQ(file.Read(buf, sizeof buf), 5u);
    EXPECT_EQ(std::string(buf, 5), "ab\ncd");
    EXPECT_EQ(file.GetPosition(), 6u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetPosition(), 0u);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, "ab");

    // The plain CFile does no translation: the same six bytes come back with the carriage return
    // in place.
    CFile raw;
    ASSERT_TRUE(raw.Open(path.c_str(), CFile::modeRead));
    EXPECT_EQ(raw.Read(buf, sizeof buf), 6u);
    EXPECT_EQ(std::string(buf, 6), "ab\r\ncd");
    EXPECT_EQ(raw.GetPosition(), 6u);
}

TEST_F(StdioFileTest, ReadErrorThrowsFileException) {
    // Reading the process's own memory at address 0 fails with an I/O error.
    CStdioFile file;
    if (!file.Open("/proc/self/mem", CFile::modeRead))
        GTEST_SKIP() << "no /proc/self/mem";
    CString line;
    // An error must not come back as FALSE, which means the end of the file; a loop over the lines
    // would then take a half-read file for a complete one.
    EXPECT_THROW(file.ReadString(line), CFileException);
}
