// CDumpContext: the diagnostic dump.
//
// Objects write themselves to a dump context with Dump. afxDump writes to the
// standard error stream; a context made on a std::string collects the text,
// which is how tests and the automation driver read a dump.
#pragma once

#include "platform/core/types.h"

#include <string>

class CObject;
class CString;

class CDumpContext {
public:
    // With no target the output goes to the standard error stream.
    explicit CDumpContext(std::string* pTarget = nullptr) : m_pTarget(pTarget) {}

    CDumpContext& operator<<(LPCSTR psz);
    CDumpContext& operator<<(const CString& s);
    CDumpContext& operator<<(char ch);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(unsigned int n);
    CDumpContext& operator<<(long n);
    CDumpContext& operator<<(unsigned long n);
    CDumpContext& operator<<(short n);
    CDumpContext& operator<<(unsigned short n);
    CDumpContext& operator<<(const void* p); // as $ and hexadecimal
    // An object dumps itself; a null object pointer writes "NULL".
    CDumpContext& operator<<(const CObject* pObj);
    CDumpContext& operator<<(const CObject& obj);

    void Flush();

private:
    void Write(const char* p, size_t n);
    std::string* m_pTarget;
};

extern CDumpContext afxDump;
