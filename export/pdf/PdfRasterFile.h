// Image files read into raster images for the PDF image writer and the host's raster services:
// PNG (libpng; kept with its alpha channel as RGBA, otherwise RGB), JPEG (libjpeg; RGB) and
// uncompressed BMP (one-bit images packed, other palette images as 8-bit indices, else RGB or
// RGBA). Rows are stored bottom row first.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace RI_ZAZ {

// eOk and the image; eFileNotFound when the file cannot be opened or is no regular file (a FIFO,
// a device, a folder) or is larger than 256 MB, eInvalidInput when it is no PNG, JPEG or BMP
// file or it is damaged or empty (no image then). Nothing waits on what the path names.
OdResult pdfReadRasterFile(const char* utf8Path, OdGiRasterImagePtr& image);

// An in-memory image of packed rows, bottom row first, with the given layout (24-bit RGB or
// 32-bit RGBA, or 8-bit indices into a palette whose colours have red in the low byte).
OdGiRasterImagePtr pdfMemoryRasterImage(OdUInt32 width, OdUInt32 height, OdUInt32 bitsPerPixel, bool alpha,
                                        const OdUInt8* rows, const OdUInt32* palette = nullptr,
                                        OdUInt32 paletteCount = 0);

}  // namespace RI_ZAZ
