// The whole non-windowing platform core.
#pragma once

#include "platform/core/appservices.h"
#include "platform/core/collate.h"
#include "platform/core/cstring.h"
#include "platform/core/dib.h"
#include "platform/core/dump.h"
#include "platform/core/file.h"
#include "platform/core/format.h"
#include "platform/core/object.h"
#include "platform/core/resources.h"
#include "platform/core/text.h"
#include "platform/core/types.h"
