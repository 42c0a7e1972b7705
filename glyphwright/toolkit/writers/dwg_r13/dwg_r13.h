// DWG writer of R13, R14 and R2000 (file version codes 5 to 7): the parts built so far.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/toolkit.h"

struct save_target;

// Sentinels of the R13-R2000 sections (16 bytes each).
extern const uint8_t g_dwg_classes_start[16];
extern const uint8_t g_dwg_classes_end[16];

// Writes the classes section at the file's current position: start sentinel, size, the
// class entries as bit data, CRC and end sentinel. Hands back the class numbers of the
// zombie entity and zombie object classes and the section's size (sentinel to sentinel).
int dwg_write_classes_section(tk_drawing* d, save_target* t, int16_t* zombie_entity, int16_t* zombie_object,
                              int32_t* section_size);
