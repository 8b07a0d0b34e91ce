#include "model/InsertFingers.h"

#include "model/PlainNames.h"
#include "model/SiblingIndex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {
// The order of two plain names: their bytes'.
int ByteOrder(std::string_view name, std::string_view other) {
    const int n = name.compare(other);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

// The name a walk compares with: a node's own, but for a group node that a
// search made with the dotted name of the folders it stands for (marked
// passed, with a record, see CFolderManager::FoldsOnItsOwn), the first of
// them. A group whose case c was put off has a single component anyway.
std::string_view WalkedName(const CHierNewsGroup* pNode) {
    const std::string_view name = pNode->m_strName.View();
    if (!pNode->m_bPassed || pNode->m_pGroup == nullptr)
        return name;
    return name.substr(0, name.find('.'));
}

// CSiblingIndex::CompareKnown for a plain name, in one pass over the node's
// name: its bytes are checked for plain characters while they are compared.
// bNodePlain tells whether the node's name is plain too.
int ComparePlainName(std::string_view name, std::string_view other, bool& bNodePlain) {
    const size_t nCommon = std::min(name.size(), other.size());
    bNodePlain = false;
    int nOrder = 0;
    size_t i = 0;
    for (; i < nCommon; ++i) {
        const char ch = other[i];
        if (!IsPlainChar(ch))
            return CSiblingIndex::CompareNames(name, other);
        if (ch != name[i]) {
            nOrder = static_cast<unsigned char>(name[i]) < static_cast<unsigned char>(ch) ? -1 : 1;
            ++i;
            break;
        }
    }
    for (; i < other.size(); ++i)
        if (!IsPlainChar(other[i]))
            return CSiblingIndex::CompareNames(name, other);
    if (nOrder == 0 && name.size() != other.size())
        nOrder = name.size() < other.size() ? -1 : 1;
    bNodePlain = true;
    return nOrder;
}

// The walk stopped at pStopper. Names arrive in order, so the next look-up
// in this folder passes it and compares the child after it: that node, and
// the node an arena made after it (in a packed tree its first child or its
// next sibling), are asked for now, while the copy is placed, instead of
// waited for then.
void FetchNextAhead(const CHierNewsGroup* pStopper) {
    if (const CHierNewsGroup* pAfter = pStopper->m_pNextSibling) {
        __builtin_prefetch(pAfter);
        __builtin_prefetch(reinterpret_cast<const char*>(pAfter) + sizeof(CHierNewsGroup));
    }
}

int CompareWith(std::string_view name, bool bPlain, std::string_view nodeName) {
    bool bNodePlain;
    return bPlain ? ComparePlainName(name, nodeName, bNodePlain)
                  : CSiblingIndex::CompareNames(name, nodeName);
}
} // namespace

CHierNewsGroup* CInsertFingers::OrderedPlace(Finger& finger, CHierNewsGroup* pParent,
                                             std::string_view name, bool& bEqual) {
    // The place is the last child at or before the name. In an ordered chain
    // every child before the finger sorts before it, so when the finger is at
    // or before the name the place is the finger or after it.
    CHierNewsGroup* pPlace = nullptr;
    CHierNewsGroup* pNext = pParent->m_pFirstChild;
    bEqual = false;
    if (finger.pParent == pParent && finger.pChild != nullptr) {
        if (CSiblingIndex::SameBytes(finger.pChild->m_strName, name)) {
            bEqual = true;
            return finger.pChild;
        }
        const int nOrder = CSiblingIndex::Compare(name, finger.pChild->m_strName);
        if (nOrder >= 0) {
            pPlace = finger.pChild;
            pNext = nOrder == 0 ? nullptr : pPlace->m_pNextSibling;
            bEqual = nOrder == 0;
        }
    }
    while (pNext != nullptr) {
        const int nOrder = CSiblingIndex::Compare(name, pNext->m_strName);
        if (nOrder < 0) {
            FetchNextAhead(pNext);
            break;
        }
        pPlace = pNext;
        if (nOrder == 0) {
            // The next child sorts after this one, so after the name too.
            bEqual = true;
            break;
        }
        pNext = pNext->m_pNextSibling;
    }
    finger = Finger{pParent, pPlace};
    return pPlace;
}

// The walk of the chain as it stands, from the start or, for a name at or
// after the finger's, on from the finger's place.
CHierNewsGroup* CInsertFingers::AnyOrderPlace(Finger& finger, CHierNewsGroup* pParent,
                                              std::string_view name, bool& bEqual) {
    CHierNewsGroup* pPlace = nullptr;
    // Whether the place's name equals the name, when known without a
    // comparison: 1 while nothing is passed.
    int nPlaceOrder = 1;
    if (finger.pParent == pParent && name == finger.name) {
        // The same name again (the leading components of consecutive
        // copies): the walk for it stopped at the child after the place,
        // which still follows it. The chain changes only by links made
        // through this finger, and NoteLinked moves the place onto a
        // child linked there, right ahead of that same child.
        bEqual = finger.bEqual;
        return finger.pChild;
    }
    const bool bPlain = IsPlainName(name);
    if (finger.pParent == pParent) {
        const bool bAfter = bPlain && finger.bNamePlain
                                ? name.compare(finger.name) > 0
                                : CSiblingIndex::CompareNames(name, finger.name) >= 0;
        if (bAfter) {
            pPlace = finger.pChild;
            nPlaceOrder = pPlace != nullptr ? -2 : 1; // -2: not yet compared
        }
    }
    // The child that ended the finger's last walk, when its name is plain:
    // names arrive in order, so the next walk here passes it first, and its
    // name is then compared by its bytes without being checked again.
    const CHierNewsGroup* pPlainStopper = nullptr;
    for (CHierNewsGroup* pNext = pPlace != nullptr ? pPlace->m_pNextSibling
                                                   : pParent->m_pFirstChild;
         pNext != nullptr; pNext = pNext->m_pNextSibling) {
        int nOrder;
        bool bNodePlain = false;
        const std::string_view nextName = WalkedName(pNext);
        if (!bPlain)
            nOrder = CSiblingIndex::CompareNames(name, nextName);
        else if (pNext == finger.pPlainStopper)
            nOrder = ByteOrder(name, nextName);
        else
            nOrder = ComparePlainName(name, nextName, bNodePlain);
        if (nOrder < 0) {
            if (bNodePlain)
                pPlainStopper = pNext;
            FetchNextAhead(pNext);
            break;
        }
        pPlace = pNext;
        nPlaceOrder = nOrder;
    }
    finger.pPlainStopper = pPlainStopper;
    if (nPlaceOrder == -2)
        nPlaceOrder = CompareWith(name, bPlain, WalkedName(pPlace));
    bEqual = pPlace != nullptr && nPlaceOrder == 0;
    finger.pParent = pParent;
    finger.pChild = pPlace;
    finger.bEqual = bEqual;
    finger.name = name;
    finger.bNamePlain = bPlain;
    return pPlace;
}

void CInsertFingers::NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild) {
    // The link follows the look-up at the same depth; a folded group's new
    // child is a level further down and is met by walking.
    if (m_nLastDepth < m_fingers.size() && m_fingers[m_nLastDepth].pParent == pParent) {
        // The new child bears the name looked up.
        m_fingers[m_nLastDepth].pChild = pChild;
        m_fingers[m_nLastDepth].bEqual = true;
        return;
    }
    // A folded group's old record went in ahead of its children, perhaps
    // ahead of a finger's place and after the finger's name: that finger
    // walks from the start again. A first child cannot be: a finger in a
    // folder with no children has no place, and walks from the start.
    if (m_bAnyOrder && pChild->m_pNextSibling != nullptr)
        for (Finger& finger : m_fingers)
            if (finger.pParent == pParent)
                finger.pParent = nullptr;
}

size_t CInsertFingers::SharedSteps(std::string_view name) const {
    if (m_steps.empty())
        return 0;
    // Only the bytes up to the last step's separator can matter.
    const size_t nCompared =
        std::min({name.size(), m_stepsName.size(), m_steps.back().nSeparatorAt + 1});
    const char* pA = name.data();
    const char* pB = m_stepsName.data();
    size_t nSame = 0;
    // Eight bytes at a time: the copies' names are tens of bytes long.
    bool bDiffer = false;
    while (nSame + sizeof(uint64_t) <= nCompared) {
        uint64_t a, b;
        std::memcpy(&a, pA + nSame, sizeof a);
        std::memcpy(&b, pB + nSame, sizeof b);
        if (a != b) {
            if constexpr (std::endian::native == std::endian::little) {
                nSame += static_cast<size_t>(std::countr_zero(a ^ b)) / 8;
                bDiffer = true;
            }
            break;
        }
        nSame += sizeof a;
    }
    while (!bDiffer && nSame < nCompared && pA[nSame] == pB[nSame])
        ++nSame;
    size_t nShared = 0;
    while (nShared < m_steps.size() && m_steps[nShared].nSeparatorAt < nSame)
        ++nShared;
    // A component that the name's end follows right after its separator
    // ("a.b.") is the name's last one, not a step.
    if (nShared > 0 && m_steps[nShared - 1].nSeparatorAt + 1 >= name.size())
        --nShared;
    return nShared;
}

void CInsertFingers::BeginName(std::string_view name, size_t nSharedSteps) {
    m_stepsName = name;
    m_steps.resize(nSharedSteps);
}
