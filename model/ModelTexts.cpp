/*
 * Builds one constant resource table from the string list and hands out its address, which stays
 * valid for the program's run.
 */
#include "model/ModelTexts.h"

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

AFX_RC_TABLES MakeTables() {
    // Value-initialised, so that the fields not set below are zero or null.
    AFX_RC_TABLES tables{};
    tables.strings = s_strings;
    tables.stringCount = static_cast<int>(std::size(s_strings));
    return tables;
}
const AFX_RC_TABLES s_tables = MakeTables();
} // namespace

const AFX_RC_TABLES* ModelTextTables() {
    return &s_tables;
}
