/*
 * Defines the run-time class data that DECLARE_DYNAMIC declares in CNewsGroup.
 */
#include "model/NewsGroup.h"

IMPLEMENT_DYNAMIC(CNewsGroup, CObject)
