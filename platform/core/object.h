// CObject and run-time class information.
//
// Every class of the program's data and windows derives from CObject. A class
// that declares DECLARE_DYNAMIC can be asked for its name and base at run
// time (IsKindOf); DECLARE_DYNCREATE adds creation from the class record, which
// the splitter window uses to make its panes.
#pragma once

#include "platform/core/types.h"

class CObject;
class CDumpContext;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)(); // null: cannot be created by name
    const CRuntimeClass* m_pBaseClass;
    const CRuntimeClass* m_pNextClass; // the list of all classes

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// Links a class record into the list of all classes at static start-up.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

// The first class of the list of all classes, and look-up by name.
const CRuntimeClass* AfxFirstRuntimeClass();
const CRuntimeClass* AfxFindRuntimeClass(LPCSTR name);

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // Serialisation is not used by the program; the slot is kept.
    virtual void Serialize() {}
    virtual void AssertValid() const {}
    // Writes "a <class name>: " to the dump context.
    virtual void Dump(CDumpContext& dc) const;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                \
public:                                                                                            \
    static CRuntimeClass class##class_name;                                                        \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                              \
    DECLARE_DYNAMIC(class_name)                                                                    \
    static CObject* CreateObject();

#define PELIX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                          \
    CRuntimeClass class_name::class##class_name = {#class_name,                                    \
                                                   static_cast<int>(sizeof(class_name)),           \
                                                   0xFFFF,                                         \
                                                   pfnNew,                                         \
                                                   RUNTIME_CLASS(base_class_name),                 \
                                                   nullptr};                                       \
    static AFX_CLASSINIT _init_##class_name(&class_name::class##class_name);                       \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                             \
    PELIX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                           \
    CObject* class_name::CreateObject() { return new class_name; }                                 \
    PELIX_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, class_name::CreateObject)
