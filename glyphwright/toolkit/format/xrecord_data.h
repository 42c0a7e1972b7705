// XRECORD data of R13-R2000 DWG files: the toolkit's item list (group code, value tag and
// value, as the DXF reader stores it) packed into the file's item bytes and back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/records.h"

// How the file stores the value of a group code.
enum xrecord_value_kind {
  XK_NONE,     // no value the file can hold: such an item is left out
  XK_TEXT,     // RS byte count, RC code page, the bytes
  XK_BOOL,     // 1 byte
  XK_INT8,     // 1 byte
  XK_INT16,    // 2 bytes
  XK_INT32,    // 4 bytes
  XK_INT64,    // 8 bytes
  XK_DOUBLE,   // 8 bytes
  XK_POINT,    // three doubles
  XK_BINARY,   // 1 byte count (at most 255), the bytes
  XK_HANDLE    // 8 bytes, least significant first
};

xrecord_value_kind xrecord_kind_of(int code);

// Packs the items (multi-byte numbers little-endian, texts with `codepage`). A value kept
// under another tag than its code's kind is converted (texts of numbers parsed, a point given
// as separate x, y and z items joined); items whose code has no kind are left out and counted
// in `*skipped` when given. 0 when the stored items are malformed.
int xrecord_pack(const byte_store& items, uint8_t codepage, std::vector<uint8_t>* out, int* skipped = nullptr);
// Reads item bytes back into the item list; 0 when they end inside an item or name a code
// without a kind (the items before it are kept). The code page of the first text goes to
// `*codepage` when given (-1 without texts).
int xrecord_unpack(const uint8_t* data, size_t n, byte_store* items, int* codepage = nullptr);
