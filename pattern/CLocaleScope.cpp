#include "pattern/CLocaleScope.h"

namespace {
locale_t CLocale() {
    // The C library hands out its built-in C locale here; nothing to free.
    static const locale_t s_cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_cLocale;
}
} // namespace

CLocaleScope::CLocaleScope() : m_previous(static_cast<locale_t>(0)) {
    if (locale_t c = CLocale())
        m_previous = uselocale(c);
}

CLocaleScope::~CLocaleScope() {
    if (m_previous != static_cast<locale_t>(0))
        uselocale(m_previous);
}
