// OdGiImageBGRA32: a block of 32-bit pixels (blue in the lowest byte, then green, red, alpha),
// row after row, with its size. It does not own the pixels.
#pragma once
#include "platform/PlatformTypes.h"

struct OdGiImageBGRA32
{
  OdUInt32* m_pPixels = nullptr;
  OdUInt32 m_width = 0;
  OdUInt32 m_height = 0;
};
