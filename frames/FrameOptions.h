// The interface options: per window type, whether an open window is reused,
// whether its list uses extended selection, and where the window goes.
//
// They live in memory for one run. Callers change them by copy, change and
// replace: take a copy of the application's options, change the copy, and
// give it back with SetOptions; nobody keeps a reference across calls.
#pragma once

#include "platform/core/object.h"

class CFrameOptions : public CObject {
    DECLARE_DYNAMIC(CFrameOptions)
public:
    // The owning CpxOptions gives every field its value; the initialisers
    // only keep a record made on its own from holding garbage.
    CFrameOptions() = default;
    CFrameOptions(const CFrameOptions& src) = default;
    CFrameOptions& operator=(const CFrameOptions& src) = default;
    ~CFrameOptions() override = default;

    BOOL m_bReuse = FALSE;       // opening this type brings an open window forward
    BOOL m_bExtendedSel = FALSE; // its list box uses extended selection
    // MDI-client coordinates for child windows, screen coordinates for the
    // main window; rectDefault until a default has been computed.
    RECT m_rect{};
};

class CpxOptions : public CObject {
    DECLARE_DYNAMIC(CpxOptions)
public:
    CpxOptions();
    CpxOptions(const CpxOptions& src);
    CpxOptions& operator=(const CpxOptions& src);
    ~CpxOptions() override = default;

    // The record of window type 2, 103, 104 or 106. Any other type gets the
    // main window's record, so a stray type can never index past the array.
    CFrameOptions& GetFrameOptions(UINT nType);
    const CFrameOptions& GetFrameOptions(UINT nType) const;

    BOOL GetReuse(UINT nType) const;
    void SetReuse(UINT nType, BOOL bReuse);
    BOOL GetExtendedSel(UINT nType) const;
    void SetExtendedSel(UINT nType, BOOL bExtendedSel);
    RECT GetRect(UINT nType) const;
    void SetRect(UINT nType, const RECT& rect);

    // Reuse on for the three child types, extended selection for the two
    // lists, and no rectangle computed yet for any type.
    void SetDefaults();

    // [0] main window (2), [1] article list (104), [2] group list (103),
    // [3] article view (106).
    CFrameOptions m_frameOptions[4];

private:
    static int IndexOfType(UINT nType);
};
