// Value kinds of DXF group codes.
#include "glyphwright/toolkit/format/group_codes.h"

// Finds the value kind of a DXF group code by range tests; a code outside them is text, as 1 and
// 100 are. Neighbours can differ: 1070 is DXV_INT16 but 1071 is DXV_INT32.
dxf_value_kind dxf_value_kind_of(int c)
{
  if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 1010 && c <= 1059))
    return DXV_REAL;
  if (c >= 290 && c <= 299) return DXV_INT8;
  if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
      (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
    return DXV_INT16;
  if ((c >= 90 && c <= 99) || c == 1071) return DXV_INT32;
  if (c == 5 || c == 105 || (c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 1005) return DXV_HANDLE;
  if ((c >= 310 && c <= 319) || c == 1004) return DXV_CHUNK;
  return DXV_TEXT;
}
