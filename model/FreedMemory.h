// Giving memory back to the system where a search or the load is done with
// it, rather than where the allocator would get round to it.
//
// A search for "." keeps a list of the million groups it found (8 MB) and of
// the folders its copies went into (8 MB) while the copies, 100 MB of them,
// are made; held whole to the end, the two lists were the search's peak
// above what it leaves behind. Each list is read once, front to back or back
// to front, so the pages of the part read are given back as the reading
// goes, and the copies are made in the freed memory instead of beside it.
//
// What the allocator keeps of freed blocks for reuse stays resident until it
// decays (jemalloc: ten seconds, counted only while the program allocates).
// A search that makes many copies into a new results folder gives it back
// before its copies grow and again after its fold, so that neither the
// copies nor the list box's rows that follow are made beside it. Doing so
// in the allocator's settings (no decay, or a purging thread) slowed the
// load, whose freed blocks are reused at once.
#pragma once

#include <cstddef>
#include <vector>

// Gives the whole pages in [pFrom, pEnd) back to the system: they read as
// zeros when next touched. The bytes must belong to the caller and never be
// read again for what they held.
void GiveBackPages(const void* pFrom, const void* pEnd);

// Has the program's allocator give back the pages of every block freed so
// far. Nothing without jemalloc (sanitizer builds keep their own allocator).
void ReturnFreedPages();

// Gives back, a quarter megabyte at a time, the pages of the entries of list
// that a reading front to back has passed. Passed(i): entry i is about to be
// read, and no entry before it is read again.
// Without bGiveBack it gives nothing back.
template <class T> class CReadOnceFront {
public:
    explicit CReadOnceFront(const std::vector<T>& list, bool bGiveBack = true)
        : m_list(list), m_nGivenBack(bGiveBack ? 0 : list.size()) {}
    void Passed(size_t i) {
        if (i >= m_nGivenBack + s_nStep) {
            GiveBackPages(m_list.data() + m_nGivenBack, m_list.data() + i);
            m_nGivenBack = i;
        }
    }

private:
    static constexpr size_t s_nStep = (size_t(256) << 10) / sizeof(T);
    const std::vector<T>& m_list;
    size_t m_nGivenBack;
};

// The same for a reading back to front: entry i is about to be read, and no
// entry after it is read again.
template <class T> class CReadOnceBack {
public:
    explicit CReadOnceBack(const std::vector<T>& list, bool bGiveBack = true)
        : m_list(list), m_nGivenBackFrom(bGiveBack ? list.size() : 0) {}
    void Passed(size_t i) {
        if (i + 1 + s_nStep <= m_nGivenBackFrom) {
            GiveBackPages(m_list.data() + i + 1, m_list.data() + m_nGivenBackFrom);
            m_nGivenBackFrom = i + 1;
        }
    }

private:
    static constexpr size_t s_nStep = (size_t(256) << 10) / sizeof(T);
    const std::vector<T>& m_list;
    size_t m_nGivenBackFrom;
};
