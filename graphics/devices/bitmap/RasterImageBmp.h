// Writes a raster image as a Windows bitmap file: the 14-byte file header, the 40-byte
// information header, the image's palette bytes and its scan lines as they are (scan line 0,
// the bottom row, first; the image's own padding). Resolutions are the image's pixels per unit,
// truncated; an image of zero resolution writes 0.
#pragma once
#include "runtime/OdStreamBuf.h"
#include "runtime/OdString.h"

class OdGiRasterImage;

// Creates or replaces the file through the system services; their error when it cannot be
// opened, the stream's while writing (the file keeps what was written).
void writeRasterImageBmp(const OdGiRasterImage* image, const OdString& fileName);
// The same into a stream at its position.
void writeRasterImageBmp(const OdGiRasterImage* image, OdStreamBuf* stream);
