// The texts the model and the article parser load, for a build without the
// generated resources.
#include "fuzz/FuzzSupport.h"

#include "platform/core/resources.h"
#include "resources/resource.h"

#include <iterator>

namespace {
const AFX_RC_STRING s_strings[] = {
    {IDS_READING_LINE, "Reading line %d of newsrc..."},
    {IDS_LOAD_COMPLETE, "Load complete."},
    {IDS_SEARCH_RESULTS, "Search Results"},
    {IDS_SUBSCRIBED, "Subscribed"},
    {IDS_UNSUBSCRIBED, "Unsubscribed"},
    {IDS_UNTITLED_ARTICLE, "Untitled Article"},
    {IDS_LOADED_ARTICLE_BY, "Loaded article by %s"},
    {IDS_NEWSRC_SYNTAX_ERROR, "There was a syntax error in the NEWSRC file."},
    {IDS_LOADED_ARTICLE_BY_FROM, "Loaded article by %s from %s."},
    {IDS_HEADER_LINE_PATTERN, ".*:.*$"},
    {IDS_FROM_PATTERN, "^From:[\t ]*([^ \t].*[^ \t])[\t ]*\\((.*)\\)"},
    {IDS_SUBJECT_PATTERN, "^Subject: [ \t]*([^\t ].*[^\t ])[ \t]*\r$"},
    {IDS_ORGANIZATION_PATTERN, "^Organi.ation:[ \t]*([^\t ].*[^\t ])[ \t]*\r$"},
};
AFX_RC_TABLES MakeTables() {
    AFX_RC_TABLES tables{};
    // Only the pointer is stored, so the array must have static storage.
    tables.strings = s_strings;
    tables.stringCount = static_cast<int>(std::size(s_strings));
    return tables;
}
const AFX_RC_TABLES s_tables = MakeTables();
} // namespace

void FuzzUseStrings() {
    // Tables registered earlier stay in force, which also makes repeated calls harmless.
    if (AfxGetResourceTables() == nullptr)
        AfxSetResourceTables(&s_tables);
}
