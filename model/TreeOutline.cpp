/*
 * Builds the whole outline in one string that is passed by reference down the recursion.
 * TreeOutline starts AppendChildren at depth 0, which has AppendNode write a child's line and then
 * calls itself for that child's own children, one depth further. Names go through OutlineEscape,
 * so a newline in a name cannot split a node's line.
 */
#include "model/TreeOutline.h"

#include "model/HierNewsGroup.h"
#include "platform/core/text.h"

namespace {
void AppendNode(std::string& out, const CHierNewsGroup* pNode, int nDepth) {
    out.append(static_cast<size_t>(nDepth) * 2, ' ');
    // Only the record pointer decides between G and F; the same test guards reading the record's
    // name below.
    out += pNode->m_pGroup != nullptr ? "G \"" : "F \"";
    out += OutlineEscape(pNode->m_strName.View());
    out += "\" level=";
    out += std::to_string(pNode->m_nLevel);
    out += " flag=";
    out += std::to_string(pNode->m_bHasArticles);
    if (pNode->m_pGroup != nullptr) {
        out += " record=\"";
        out += OutlineEscape(pNode->m_pGroup->m_strName.View());
        out += '"';
    }
    if (pNode->m_bExpanded)
        out += " open";
    out += '\n';
}

void AppendChildren(std::string& out, const CHierNewsGroup* pNode, int nDepth) {
    for (const CHierNewsGroup* pChild = pNode->m_pFirstChild; pChild != nullptr;
         pChild = pChild->m_pNextSibling) {
        AppendNode(out, pChild, nDepth);
        AppendChildren(out, pChild, nDepth + 1);
    }
}
} // namespace

std::string OutlineEscape(std::string_view bytes) {
    static const char s_hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : AfxBytesToUtf8(bytes)) {
        // Unsigned, since UTF-8 bytes from 0x80 up would be negative in a signed char and pass for
        // control bytes below.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                // Always two digits: 0x1F gives \x1F, from 1 and 15.
                out += "\\x";
                out += s_hex[c >> 4];
                out += s_hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

std::string TreeOutline(const CHierNewsGroup* pNode) {
    std::string out;
    if (pNode != nullptr)
        AppendChildren(out, pNode, 0);
    return out;
}
