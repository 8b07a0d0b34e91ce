// The model's texts, for a build without the generated resource table.
#include "tools/tree/FallbackStrings.h"

#include "model/ModelTexts.h"

void UseFallbackStringsIfNone() {
    if (AfxGetResourceTables() == nullptr)
        AfxSetResourceTables(ModelTextTables());
}
