/*
 * Keeps the class records and answers questions about them. At static start-up each AFX_CLASSINIT
 * puts its record at the front of one global list, which look-up by name walks; derivation tests
 * follow the base pointers instead.
 */
#include "platform/core/object.h"

#include "platform/core/dump.h"

#include <cstring>

namespace {
// Constant-initialised, so it is already null when constructors in other source files start
// linking records.
const CRuntimeClass* g_firstClass = nullptr;
}

CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF,
                                       nullptr,   nullptr,                           nullptr};

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = g_firstClass;
    g_firstClass = pNewClass;
}

const CRuntimeClass* AfxFirstRuntimeClass() { return g_firstClass; }

const CRuntimeClass* AfxFindRuntimeClass(LPCSTR name) {
    // The root record is never linked into the list, so it is matched separately.
    if (name != nullptr && std::strcmp(name, "CObject") == 0)
        return &CObject::classCObject;
    for (const CRuntimeClass* c = g_firstClass; c != nullptr; c = c->m_pNextClass)
        if (name != nullptr && std::strcmp(c->m_lpszClassName, name) == 0)
            return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // Compares record addresses, starting with this one, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == pBaseClass)
            return TRUE;
    return FALSE;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Dump(CDumpContext& dc) const {
    dc << "a " << GetRuntimeClass()->m_lpszClassName << ": ";
}
