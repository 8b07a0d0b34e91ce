// The model's texts, for a build without the generated resource table.
#include "tools/tree/FallbackStrings.h"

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
    {IDS_NEWSRC_SYNTAX_ERROR, "There was a syntax error in the NEWSRC file."},
};
const AFX_RC_TABLES s_tables = {s_strings, static_cast<int>(std::size(s_strings)),
                                nullptr,   0,
                                nullptr,   0,
                                nullptr,   0,
                                nullptr,   0,
                                nullptr,   0,
                                nullptr};
} // namespace

void UseFallbackStringsIfNone() {
    if (AfxGetResourceTables() == nullptr)
        AfxSetResourceTables(&s_tables);
}
