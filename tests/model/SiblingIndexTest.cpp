// The sibling index and the insertion fingers give the place that walking
// the chain gives.
#include "model/SiblingIndex.h"
#include "model/InsertFingers.h"
#include "model/KeyedChildren.h"
#include "platform/core/collate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {
std::vector<std::string> Probes() {
    std::vector<std::string> probes = {"",   "a",   "A", "Z",  "zz",   "~",
                                       "0",  "9",   "-", ".",  "\xe9", "caf\xc3\xa9",
                                       "b-", "b.z", "m", "mm", "n0",   "n00"};
    for (int i = 0; i < 100; ++i)
        probes.push_back("n" + std::to_string(i));
    return probes;
}

// A folder with the given children, in the given order.
CHierNewsGroup* FolderOf(const std::vector<std::string>& names) {
    auto* pFolder = new CHierNewsGroup("folder", FALSE);
    CHierNewsGroup** ppLink = &pFolder->m_pFirstChild;
    for (const std::string& name : names) {
        *ppLink = new CHierNewsGroup(CString(name), FALSE);
        ppLink = &(*ppLink)->m_pNextSibling;
    }
    return pFolder;
}

void ExpectSamePlaces(CHierNewsGroup* pFolder, bool bChainsOrdered) {
    CSiblingIndex index(bChainsOrdered);
    for (const std::string& probe : Probes())
        EXPECT_EQ(index.FindPlace(pFolder, probe), CSiblingIndex::WalkToPlace(pFolder, probe))
            << "\"" << probe << "\"";
}
} // namespace

TEST(SiblingIndex, SortedChainsSmallAndLarge) {
    for (int nChildren :
         {0, 1, 2, CSiblingIndex::s_nIndexedFanOut - 1, CSiblingIndex::s_nIndexedFanOut, 80}) {
        std::vector<std::string> names;
        for (int i = 0; i < nChildren; ++i)
            names.push_back("n" + std::to_string(i * 3));
        std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
            return lstrcmp(x.c_str(), y.c_str()) < 0;
        });
        CHierNewsGroup* pFolder = FolderOf(names);
        ExpectSamePlaces(pFolder, true);
        ExpectSamePlaces(pFolder, false);
        delete pFolder;
    }
}

TEST(InsertFingers, ProbesInAnyOrderFindThePlacesOfTheWalk) {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back("n" + std::to_string(i * 5));
    names.insert(names.end(), {"b-", "caf\xc3\xa9", "A", "zz"});
    std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y) {
        return lstrcmp(x.c_str(), y.c_str()) < 0;
    });
    CHierNewsGroup* pFolder = FolderOf(names);
    CHierNewsGroup* pOther = FolderOf({"a", "n1"});
    std::vector<std::string> probes = Probes();
    std::sort(probes.begin(), probes.end(), [](const std::string& x, const std::string& y) {
        return lstrcmp(x.c_str(), y.c_str()) < 0;
    });
    std::vector<std::string> shuffled = probes;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    // In order, as a search brings them, then in any order: each probe's
    // place, and whether it names a child, are the walk's. Probes into
    // another folder at the same depth move the finger away in between.
    for (const std::vector<std::string>* pOrder : {&probes, &shuffled}) {
        CInsertFingers fingers;
        for (const std::string& probe : *pOrder) {
            bool bEqual = false;
            CHierNewsGroup* pWalked = CSiblingIndex::WalkToPlace(pFolder, probe);
            EXPECT_EQ(fingers.FindPlace(pFolder, 1, probe, bEqual), pWalked)
                << "\"" << probe << "\"";
            EXPECT_EQ(bEqual,
                      pWalked != nullptr && CSiblingIndex::Compare(probe, pWalked->m_strName) == 0);
            if (probe.size() == 2)
                fingers.FindPlace(pOther, 1, probe, bEqual);
        }
    }
    delete pFolder;
    delete pOther;
}

TEST(InsertFingers, AnyOrderChainsGiveTheWalkAlsoAfterLinks) {
    // A chain that folding left out of order, and names arriving in order
    // (as a repeated search brings them, with another folder in between)
    // and then shuffled; each name not found is linked where the walk puts
    // it, and a group's old record is pushed below it now and then.
    std::vector<std::string> probes = Probes();
    std::sort(probes.begin(), probes.end(), [](const std::string& x, const std::string& y) {
        return lstrcmp(x.c_str(), y.c_str()) < 0;
    });
    std::vector<std::string> shuffled = probes;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    for (const std::vector<std::string>* pOrder : {&probes, &shuffled}) {
        CHierNewsGroup* pFolder = FolderOf({"n5.x", "n5-a", "a", "n50", "n1", "zz", "b.z", "n50",
                                            "m", "n7", "n3", "n2", "n9", "n8", "n10.y"});
        CHierNewsGroup* pOther = FolderOf({"a", "n1"});
        CInsertFingers fingers(true);
        int nLinked = 0;
        for (const std::string& probe : *pOrder) {
            bool bEqual = false;
            CHierNewsGroup* pWalked = CSiblingIndex::WalkToPlace(pFolder, probe);
            ASSERT_EQ(fingers.FindPlace(pFolder, 2, probe, bEqual), pWalked) << probe;
            ASSERT_EQ(bEqual,
                      pWalked != nullptr && CSiblingIndex::Compare(probe, pWalked->m_strName) == 0);
            if (!bEqual && !probe.empty()) {
                auto* pNew = new CHierNewsGroup(CString(probe), FALSE);
                CHierNewsGroup** ppLink =
                    pWalked ? &pWalked->m_pNextSibling : &pFolder->m_pFirstChild;
                pNew->m_pNextSibling = *ppLink;
                *ppLink = pNew;
                fingers.NoteLinked(pFolder, pNew);
                if (++nLinked % 7 == 0) {
                    // As a folded group takes its old record one level down,
                    // after a look-up one level up: a child that ends every
                    // walk now stands first.
                    fingers.FindPlace(pOther, 1, probe, bEqual);
                    auto* pDown = new CHierNewsGroup("zzz", FALSE);
                    pDown->m_pNextSibling = pFolder->m_pFirstChild;
                    pFolder->m_pFirstChild = pDown;
                    fingers.NoteLinked(pFolder, pDown);
                }
            }
            if (probe.size() == 2)
                fingers.FindPlace(pOther, 2, probe, bEqual);
        }
        delete pFolder;
        delete pOther;
    }
}

TEST(SiblingIndex, UnsortedChainIsWalkedAsItStands) {
    // Folding can leave a results folder's children out of order: "fan.x"
    // (once "fan") now sorts after "fan-club".
    std::vector<std::string> names = {"fan.x", "fan-club", "a",  "n5", "n1", "zz", "b.z",
                                      "n50",   "m",        "n7", "n3", "n2", "n9", "n8"};
    CHierNewsGroup* pFolder = FolderOf(names);
    ExpectSamePlaces(pFolder, false);
    delete pFolder;
}

TEST(SiblingIndex, FollowsLinksMadeDuringTheBatch) {
    for (bool bChainsOrdered : {true, false}) {
        CHierNewsGroup* pFolder = FolderOf({});
        CSiblingIndex index(bChainsOrdered);
        std::vector<std::string> names;
        for (int i = 0; i < 300; ++i)
            names.push_back("g" + std::to_string(i * 7 % 300));
        for (const std::string& name : names) {
            CHierNewsGroup* pPlace = index.FindPlace(pFolder, name);
            ASSERT_EQ(pPlace, CSiblingIndex::WalkToPlace(pFolder, name)) << name;
            auto* pNew = new CHierNewsGroup(CString(name), FALSE);
            CHierNewsGroup** ppLink = pPlace ? &pPlace->m_pNextSibling : &pFolder->m_pFirstChild;
            pNew->m_pNextSibling = *ppLink;
            *ppLink = pNew;
            index.NoteLinked(pFolder, pNew);
            // An equal name is its own place.
            ASSERT_EQ(index.FindPlace(pFolder, name), pNew);
        }
        delete pFolder;
    }
}

TEST(KeyedChildren, PredecessorMatchesACollationScan) {
    std::mt19937 random(99);
    std::vector<std::unique_ptr<CHierNewsGroup>> nodes;
    std::vector<CHierNewsGroup*> added;
    CKeyedChildren keyed;
    const char* const parts[] = {"a", "B",       "b",        "10", "9", "-",
                                 "_", "caf\xe9", "\xc3\xa9", "zz", "Z"};
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
            name += parts[random() % std::size(parts)];
        name += std::to_string(random() % 50);
        bool bKnown = std::any_of(added.begin(), added.end(),
                                  [&](CHierNewsGroup* p) { return p->m_strName == name.c_str(); });
        // The predecessor of a name, compared with a scan by lstrcmp.
        CHierNewsGroup* pExpected = nullptr;
        for (CHierNewsGroup* p : added)
            if (lstrcmp(p->m_strName, name.c_str()) <= 0 &&
                (pExpected == nullptr || lstrcmp(pExpected->m_strName, p->m_strName) < 0))
                pExpected = p;
        ASSERT_EQ(keyed.Predecessor(name), pExpected) << name;
        if (bKnown)
            continue;
        // Every third addition is not the name just probed.
        if (i % 3 == 0)
            keyed.Predecessor("probe" + std::to_string(i));
        nodes.push_back(std::make_unique<CHierNewsGroup>(CString(name), FALSE));
        keyed.Add(nodes.back().get());
        added.push_back(nodes.back().get());
    }
}

// Names of lower-case letters, digits, dots and hyphens are compared by
// their bytes; that must be the collation's order.
TEST(SiblingIndex, PlainNamesCompareAsTheCollationDoes) {
    std::mt19937 random(7);
    const char alphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz...---";
    auto make = [&] {
        std::string s;
        for (int n = static_cast<int>(random() % 5); n > 0; --n)
            s += alphabet[random() % (sizeof alphabet - 1)];
        return s;
    };
    for (int i = 0; i < 100000; ++i) {
        std::string a = make(), b = i % 4 == 0 ? a + make() : make();
        int expected = lstrcmp(a.c_str(), b.c_str());
        EXPECT_EQ(CSiblingIndex::Compare(a, CString(b)), expected) << a << " " << b;
    }
    // And anything else still goes to the collation.
    EXPECT_EQ(CSiblingIndex::Compare("a_b", CString("a0")), lstrcmp("a_b", "a0"));
    EXPECT_EQ(CSiblingIndex::Compare("a+b", CString("a.b")), lstrcmp("a+b", "a.b"));
    EXPECT_EQ(CSiblingIndex::Compare("B", CString("a")), lstrcmp("B", "a"));
}

namespace {
// Places name among pParent's children as insertion does: the place the
// index gives must be the walk's, and an equal name is found, not linked.
CHierNewsGroup* PlaceChild(CSiblingIndex& index, CHierNewsGroup* pParent, const std::string& name) {
    bool bEqual = false;
    CHierNewsGroup* pPlace = index.FindPlace(pParent, name, &bEqual);
    EXPECT_EQ(pPlace, CSiblingIndex::WalkToPlace(pParent, name)) << name;
    EXPECT_EQ(bEqual, pPlace != nullptr && pPlace->m_strName == name.c_str()) << name;
    if (bEqual)
        return pPlace;
    auto* pNew = new CHierNewsGroup(CString(name), FALSE);
    CHierNewsGroup** ppLink = pPlace ? &pPlace->m_pNextSibling : &pParent->m_pFirstChild;
    pNew->m_pNextSibling = *ppLink;
    *ppLink = pNew;
    index.NoteLinked(pParent, pNew);
    return pNew;
}
} // namespace

TEST(SiblingIndex, ScopesForgetOnlyWhatTheWalkFindsAgain) {
    // Each scope fills one child of a kept top folder; a later scope that
    // goes back into a forgotten subtree, wide or narrow, still gets the
    // walk's places and finds the children already there.
    CHierNewsGroup* pTop = FolderOf({});
    CSiblingIndex index(true);
    index.KeepAcrossScopes(pTop);
    const std::vector<std::string> firsts = {"m", "c", "x", "c", "m", "a"};
    for (size_t s = 0; s < firsts.size(); ++s) {
        index.BeginScope(s % 2 == 0 ? 0 : 500);
        CHierNewsGroup* pFirst = PlaceChild(index, pTop, firsts[s]);
        // Wide below "m" and "c", narrow below the others.
        const int nChildren = firsts[s] == "m" || firsts[s] == "c" ? 40 : 5;
        for (int i = 0; i < nChildren; ++i) {
            const std::string name = "g" + std::to_string((i * 7 + static_cast<int>(s)) % 45);
            CHierNewsGroup* pChild = PlaceChild(index, pFirst, name);
            PlaceChild(index, pChild, "leaf");
            EXPECT_EQ(PlaceChild(index, pFirst, name), pChild);
        }
    }
    int nTop = 0;
    for (CHierNewsGroup* p = pTop->m_pFirstChild; p != nullptr; p = p->m_pNextSibling)
        ++nTop;
    EXPECT_EQ(nTop, 4);
    delete pTop;
}
