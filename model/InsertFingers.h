// CInsertFingers: where a name belongs among a folder's children, for names
// that arrive in the order of the tree they come from.
//
// The search copies every match into a new results folder in tree order, so
// consecutive names share their leading components and each new component
// sorts at or after the previous one at its depth. Keeping, for every depth,
// the child where the previous insertion stopped, the place of the next name
// is found by walking on from there: placing a million copies costs one pass
// over each results chain instead of a look-up per component. A name that
// sorts before the finger is placed by walking its chain from the start, so
// any order gives exactly the place the plain walk gives.
//
// A repeated search copies into results that folding has left with chains
// out of order ("eros.story.bilder" before "eros-center"). The walk still
// stops at the first child after the name, so for names arriving in
// ascending order at one folder the stopping child only moves on: every
// child the walk passed for the previous name sorts at or before it, and so
// at or before the next. With bAnyOrderChains each finger keeps the name it
// was placed for and walks on from its place only for a name at or after
// that one; the copies of a search then merge with each results chain in one
// pass instead of a look-up per component.
#pragma once

#include "model/HierNewsGroup.h"

#include <string_view>
#include <vector>

class CInsertFingers {
public:
    // bAnyOrderChains: chains may be in any order, at the cost of one more
    // comparison per look-up. Otherwise every chain met must be in strictly
    // ascending order.
    explicit CInsertFingers(bool bAnyOrderChains = false) : m_bAnyOrder(bAnyOrderChains) {}

    // The last child of pParent whose name is at or before name in lstrcmp
    // order (the walk stops at the first child after it), or null; bEqual
    // tells whether that child's name equals name. nDepth is the insertion's
    // pass, 1 for the first component. Without bAnyOrderChains, pParent's
    // chain must be in strictly ascending order. The bytes of name must stay
    // as they are while the fingers live (a search's names are its sources'
    // names): a finger keeps a view of the last one.
    CHierNewsGroup* FindPlace(CHierNewsGroup* pParent, SHORT nDepth, std::string_view name,
                              bool& bEqual) {
        // Here, so that each of a copy's look-ups goes straight to its walk.
        const size_t nAt = nDepth < 0 ? 0 : static_cast<size_t>(nDepth);
        if (nAt >= m_fingers.size())
            m_fingers.resize(nAt + 1);
        m_nLastDepth = nAt;
        return m_bAnyOrder ? AnyOrderPlace(m_fingers[nAt], pParent, name, bEqual)
                           : OrderedPlace(m_fingers[nAt], pParent, name, bEqual);
    }
    // pChild has just been linked among pParent's children.
    void NoteLinked(CHierNewsGroup* pParent, CHierNewsGroup* pChild);
    bool AnyOrderChains() const { return m_bAnyOrder; }

    // The folders that the previous name's insertion went into, one per
    // leading component. A name that repeats those components byte for
    // byte, each with the separator after it, goes into the very same
    // folders: at each of them the look-up would find the child the
    // previous name went into (a folder by then) under that same name, as
    // the finger's own short cut does, and nothing above them changed since.
    // Consecutive copies of a search share most of their components, which
    // are then neither split nor looked up.
    //
    // The number of leading components of name that are such steps.
    size_t SharedSteps(std::string_view name) const;
    CHierNewsGroup* StepFolder(size_t nStep) const { return m_steps[nStep].pFolder; }
    // Where in the name the separator after the step's component stands.
    size_t StepSeparator(size_t nStep) const { return m_steps[nStep].nSeparatorAt; }
    // A new name is being inserted, keeping its first nSharedSteps steps;
    // name must stay valid until the next BeginName.
    void BeginName(std::string_view name, size_t nSharedSteps);
    // The insertion went into pFolder for the component that ends at
    // nSeparatorAt, with more components after it.
    void NoteStep(CHierNewsGroup* pFolder, size_t nSeparatorAt) {
        m_steps.push_back(Step{pFolder, nSeparatorAt});
    }

private:
    struct Finger {
        const CHierNewsGroup* pParent = nullptr;
        CHierNewsGroup* pChild = nullptr; // a child of pParent, or null
        // Any-order chains: the name pChild was found for; every child up to
        // pChild sorts at or before it. It is the caller's (see FindPlace).
        std::string_view name;
        bool bNamePlain = true; // name is plain (IsPlainName, model/PlainNames.h)
        bool bEqual = false;    // pChild's name equals name
        // Any-order chains: the child that ended the last walk, if its
        // name is plain; names stay as they are while the fingers live.
        const CHierNewsGroup* pPlainStopper = nullptr;
    };
    CHierNewsGroup* AnyOrderPlace(Finger& finger, CHierNewsGroup* pParent, std::string_view name,
                                  bool& bEqual);
    CHierNewsGroup* OrderedPlace(Finger& finger, CHierNewsGroup* pParent, std::string_view name,
                                 bool& bEqual);

    struct Step {
        CHierNewsGroup* pFolder;
        size_t nSeparatorAt;
    };

    const bool m_bAnyOrder;
    std::vector<Finger> m_fingers; // by depth
    size_t m_nLastDepth = 0;
    std::string_view m_stepsName; // the name whose insertion made m_steps
    std::vector<Step> m_steps;
};
