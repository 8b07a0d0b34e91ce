/*
 * Reads files through POSIX descriptors, either raw or as text, and turns errno values into
 * exception causes. The base class passes a read straight to ReadRaw; the text class refills a
 * buffer with Fill and takes bytes from it through NextChar or, for whole lines, in runs. Both
 * share the descriptor and m_position, which in text mode follows the bytes taken from the buffer,
 * not those fetched into it. Reading with no file open throws in the base class but looks like the
 * end of the file in the text class.
 */
#include "platform/core/file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {
int CauseFromErrno(int err) {
    switch (err) {
    case ENOENT:
        return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
        return CFileException::accessDenied;
    case EISDIR:
        return CFileException::invalidFile;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case ENAMETOOLONG:
    case ENOTDIR:
        return CFileException::badPath;
    default:
        return CFileException::generic;
    }
}
} // namespace

CFile::~CFile() {
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // The call is virtual, so for a text file it also empties the buffer and no bytes of the
    // previous file remain. As it comes first, a failed Open leaves the object closed.
    Close();
    // The low two bits hold the access mode and the other flags are ignored: modeReadWrite with
    // shareDenyNone is 0x42, and 0x42 & 3 is 2, so it is refused.
    if ((nOpenFlags & 3) != modeRead) {
        if (pError)
            *pError = CFileException(CFileException::accessDenied, EROFS);
        return FALSE;
    }
    int fd = ::open(lpszFileName, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (pError)
            *pError = CFileException(CauseFromErrno(errno), errno);
        return FALSE;
    }
    struct stat st;
    int statErr = ::fstat(fd, &st) != 0 ? errno : 0; // st is unset when fstat fails
    // POSIX lets a directory be opened read-only, so it has to be caught here. The error is kept
    // in err because close may change errno.
    if (statErr != 0 || S_ISDIR(st.st_mode)) {
        int err = statErr != 0 ? statErr : EISDIR;
        ::close(fd);
        if (pError)
            *pError = CFileException(CauseFromErrno(err), err);
        return FALSE;
    }
    m_fd = fd;
    m_position = 0;
    // Only a regular file has a size to rely on; a pipe or device can still be read but reports
    // length 0.
    m_length = S_ISREG(st.st_mode) ? static_cast<unsigned long long>(st.st_size) : 0;
    return TRUE;
}

void CFile::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_position = 0;
    m_length = 0;
}

size_t CFile::ReadRaw(void* buf, size_t n) {
    for (;;) {
        ssize_t got = ::read(m_fd, buf, n);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno == EINTR)
            continue;
        throw CFileException(CauseFromErrno(errno), errno);
    }
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (m_fd < 0)
        throw CFileException(CFileException::invalidFile);
    size_t got = ReadRaw(lpBuf, nCount);
    m_position += got;
    return static_cast<UINT>(got);
}

DWORD CFile::GetPosition() const { return static_cast<DWORD>(m_position); }
DWORD CFile::GetLength() const { return static_cast<DWORD>(m_length); }

CStdioFile::~CStdioFile() { std::free(m_buffer); }

BOOL CStdioFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (!CFile::Open(lpszFileName, nOpenFlags, pError))
        return FALSE;
    // The 65536-byte buffer survives Close and serves the next Open; the destructor frees it.
    if (m_buffer == nullptr) {
        m_bufSize = 1 << 16;
        m_buffer = static_cast<char*>(std::malloc(m_bufSize));
        if (m_buffer == nullptr) {
            CFile::Close();
            return FALSE;
        }
    }
    m_bufPos = m_bufLen = 0;
    m_eof = false;
    return TRUE;
}

void CStdioFile::Close() {
    CFile::Close();
    m_bufPos = m_bufLen = 0;
    m_eof = false;
}

bool CStdioFile::Fill() {
    if (m_eof || m_fd < 0)
        return false;
    // Fill overwrites the buffer from its start, so callers must first have used up its bytes
    // (m_bufPos equal to m_bufLen).
    m_bufPos = 0;
    m_bufLen = ReadRaw(m_buffer, m_bufSize);
    if (m_bufLen == 0) {
        m_eof = true;
        return false;
    }
    return true;
}

// m_position counts the bytes of the file consumed, carriage returns included.
int CStdioFile::NextChar() {
    if (m_bufPos == m_bufLen && !Fill())
        return -1;
    unsigned char c = static_cast<unsigned char>(m_buffer[m_bufPos++]);
    ++m_position;
    if (c == '\r') {
        // The pair may be split between two blocks, so the next block is fetched to see what
        // follows. The carriage return is already held in c; at the end of the file it is returned
        // as text.
        if (m_bufPos == m_bufLen && !Fill())
            return '\r';
        if (m_buffer[m_bufPos] == '\n') {
            ++m_bufPos;
            ++m_position;
            return '\n';
        }
    }
    return c;
}

// nCount counts bytes after conversion, so m_position can move further: reading 3 bytes from a,
// CR, LF, b stores a, LF, b and advances it by 4.
UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    char* out = static_cast<char*>(lpBuf);
    UINT n = 0;
    while (n < nCount) {
        int c = NextChar();
        if (c < 0)
            break;
        out[n++] = static_cast<char>(c);
    }
    return n;
}

LPSTR CStdioFile::ReadString(LPSTR lpsz, UINT nMax) {
    if (lpsz == nullptr || nMax == 0)
        return nullptr;
    UINT n = 0;
    // One byte is kept for the null: with nMax 5 at most 4 bytes are stored, and the rest of a
    // longer line comes with the next call.
    while (n + 1 < nMax) {
        int c = NextChar();
        if (c < 0)
            break;
        lpsz[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    lpsz[n] = '\0';
    return n == 0 ? nullptr : lpsz;
}

BOOL CStdioFile::ReadString(CString& rString) {
    std::string line;
    bool any = false;
    for (;;) {
        if (m_bufPos == m_bufLen && !Fill())
            break;
        any = true;
        // Copy the run up to the next line feed or carriage return at once.
        const char* start = m_buffer + m_bufPos;
        size_t avail = m_bufLen - m_bufPos;
        size_t run = 0;
        while (run < avail && start[run] != '\n' && start[run] != '\r')
            ++run;
        line.append(start, run);
        m_bufPos += run;
        m_position += run;
        // The block ended before any line end was seen, so the line may go on in the next one.
        if (m_bufPos == m_bufLen)
            continue;
        int c = NextChar();
        if (c == '\n')
            break;
        line += static_cast<char>(c); // a lone carriage return is text
    }
    // An empty line has set any through its line feed and returns TRUE, as does a last line
    // without a line feed.
    if (!any) {
        rString.Empty();
        return FALSE;
    }
    rString = CString(line.data(), static_cast<int>(line.size()));
    return TRUE;
}
