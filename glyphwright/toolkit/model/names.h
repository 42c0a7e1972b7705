// Names of table records: the stored form of releases that limit names, and the check
// before a name is stored.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/model/drawing.h"

// Stored name of a table record for releases that limit names (out: 64 bytes).
void format_r12_name(const tk_drawing* d, const char* name, int32_t index, int32_t max_length, char* out);

// Checks a name before it is stored: empty names, forbidden characters and lengths over
// 255 (R2000) or 31 (older releases write shortened names) give 306 or 307.
int tk_check_name(const char* name, int allow_star);
