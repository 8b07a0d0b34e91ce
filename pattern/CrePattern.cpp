/*
 * Defines the run-time class data and destructor that the class declares.
 */
#include "pattern/CrePattern.h"

IMPLEMENT_DYNAMIC(CrePattern, CObject)

CrePattern::~CrePattern() = default;
