// dwfEncodePng: a W2D image (bitonal, mapped, RGB or RGBA) as the bytes of a PNG file, for the
// image parts of a DWFx page. Empty for a JPEG image or rows that disagree with the size.
#pragma once
#include <string>

struct DwfImage;

std::string dwfEncodePng(const DwfImage& image);
