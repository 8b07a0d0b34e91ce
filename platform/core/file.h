// Files: CFile, CStdioFile and CFileException.
//
// Only reading is needed: the subscription file is opened read-only and never
// written. CStdioFile reads in text mode, where a carriage return followed by
// a line feed reads as one line feed.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

#include <cstdio>

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    ~CException() override = default;
};

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };
    explicit CFileException(int cause = none, LONG lOsError = -1)
        : m_cause(cause), m_lOsError(lOsError) {}
    int m_cause;
    LONG m_lOsError; // errno
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() override;

    // Opens for reading; FALSE (with the cause in pError) on failure. A
    // directory cannot be opened as a file.
    virtual BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
    virtual void Close();
    // Reads up to nCount bytes; throws CFileException on a read error.
    virtual UINT Read(void* lpBuf, UINT nCount);
    // Bytes consumed from the file so far.
    virtual DWORD GetPosition() const;
    virtual DWORD GetLength() const;
    // The same, without the 32-bit limit of the classic interface.
    unsigned long long GetPosition64() const { return m_position; }
    unsigned long long GetLength64() const { return m_length; }

    BOOL IsOpen() const { return m_fd >= 0; }

protected:
    // Reads raw bytes from the descriptor; throws on error, 0 at end.
    size_t ReadRaw(void* buf, size_t n);

    int m_fd = -1;
    unsigned long long m_position = 0;
    unsigned long long m_length = 0;
};

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    ~CStdioFile() override;

    BOOL Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    UINT Read(void* lpBuf, UINT nCount) override;

    // Reads at most nMax - 1 bytes, stopping after a line feed, which stays in
    // the text; returns null at the end of the file.
    LPSTR ReadString(LPSTR lpsz, UINT nMax);
    // Reads one whole line, however long, without its line feed; FALSE at the
    // end of the file. Throws CFileException on a read error.
    BOOL ReadString(CString& rString);

private:
    // Returns the next byte of the text stream, -1 at the end. A carriage
    // return that precedes a line feed is dropped.
    int NextChar();
    bool Fill();

    char* m_buffer = nullptr;
    size_t m_bufSize = 0;
    size_t m_bufPos = 0;
    size_t m_bufLen = 0;
    bool m_eof = false;
};
