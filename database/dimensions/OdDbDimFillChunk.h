// The text fill colour as the binary chunk of the round-trip extended data of dimensions and
// their styles: six little-endian 32-bit integers, the third the packed colour.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdCmColor.h"

OdBinaryData odDimFillColorChunk(const OdCmColor& color);
// False, and color untouched, when the chunk is short or its packed colour is refused.
bool odDimColorFromFillChunk(const OdBinaryData& data, OdCmColor& color);
