// Registered window messages: one number per name, from 0xC000 up.
#include "platform/gui/wnd.h"

#include <cctype>
#include <map>
#include <string>

UINT RegisterWindowMessage(LPCSTR lpString) {
    // Called from static initialisers of other files, so the map is made on
    // first use.
    static auto* names = new std::map<std::string, UINT>;
    if (lpString == nullptr || *lpString == '\0')
        return 0;
    // Names compare without regard to case, as the classic system does.
    std::string key(lpString);
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto [it, inserted] = names->try_emplace(key, 0);
    if (inserted)
        it->second = 0xC000 + static_cast<UINT>(names->size() - 1);
    return it->second;
}
