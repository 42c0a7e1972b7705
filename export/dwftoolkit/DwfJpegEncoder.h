// dwfEncodeJpeg: the rows of an RGB W2D image as the bytes of a JPEG file (libjpeg, written to
// memory), for the JPEG form of W2D images and DWFx image parts. Empty when the image is not
// RGB, its rows disagree with its size, or the encoder fails.
#pragma once
#include <string>

struct DwfImage;

std::string dwfEncodeJpeg(const DwfImage& image, int quality = 90);
