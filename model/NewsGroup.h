// CNewsGroup: the record of one newsgroup.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CNewsGroup : public CObject {
    DECLARE_DYNAMIC(CNewsGroup)
public:
    CNewsGroup(CString strName, BOOL bHasArticles, SHORT nReserved)
        : m_nReserved(nReserved), m_bHasArticles(bHasArticles), m_strName(std::move(strName)) {}
    ~CNewsGroup() override = default;
    CNewsGroup(const CNewsGroup&) = delete;
    CNewsGroup& operator=(const CNewsGroup&) = delete;

    SHORT m_nReserved;      // always 0; a search result carries it over
    BOOL m_bHasArticles;    // drawn with the filled page picture
    bool m_bPlaced = false; // made in a tree arena: DeleteRecord only destroys it
    // The full dotted name as read, every byte kept. Never changed in place:
    // a search's copy may show its source's name block (NewCopyBelow).
    CString m_strName;
};

// Deletes a record, or, for a record made in a tree arena, destroys it and
// leaves its memory to the arena (model/TreeArena.cpp). Null is allowed.
void DeleteRecord(CNewsGroup* pGroup);
