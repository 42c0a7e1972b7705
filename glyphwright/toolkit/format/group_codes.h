// Value kinds of DXF group codes, shared by the DXF reader and writer. In binary DXF a real
// takes 8 bytes, the integers 1, 2 or 4, a chunk a length byte and its bytes, and handles and
// texts are NUL-ended strings.
#pragma once

enum dxf_value_kind { DXV_REAL, DXV_INT8, DXV_INT16, DXV_INT32, DXV_HANDLE, DXV_CHUNK, DXV_TEXT };
dxf_value_kind dxf_value_kind_of(int code);
