#pragma once

// Registers the model's own texts unless a resource table is registered.
void UseFallbackStringsIfNone();
