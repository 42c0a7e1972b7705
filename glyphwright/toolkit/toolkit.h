// The older drawing toolkit: its control block, start and end, drawings, records,
// cursors, look-ups, byte stores, text and handle helpers, and opening and saving files.
// Operations return 1 on success and 0 on failure with the error number in the control block.
#pragma once
#include <cstdint>
#include "glyphwright/toolkit/format/releases.h"
#include "glyphwright/toolkit/model/control.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/model/errors.h"
#include "glyphwright/toolkit/model/records.h"
#include "glyphwright/toolkit/model/stores.h"

// Opens a DXF (text or binary) or DWG file of a release up to R2000; null with the error set.
tk_drawing* open_drawing(const char* path);
int save_drawing(tk_drawing* d, const char* path, int dxf, int16_t file_version, int unused1, int16_t decimals,
                 int dxf_again, int unused2);
