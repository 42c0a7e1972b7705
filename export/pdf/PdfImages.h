// Raster images as image XObjects: palette images with an indexed colour space (a colour-key
// mask for a transparent index), other images as DeviceRGB with a stencil mask from a 32-bit
// alpha channel; and the document-wide "DWGPalette" indexed colour space.
#pragma once
#include "export/pdf/model/PdfDocument.h"
#include "runtime/raster/OdGiRasterImage.h"

namespace RI_ZAZ {

class PDFXObjectDictionary : public PDFStreamDictionary
{
  PDF_DECLARE_OBJECT(PDFXObjectDictionary, kPDFXObjectDictionary, PDFStreamDictionary)
  void init() override;
};

class PDFImageDictionary : public PDFXObjectDictionary
{
  PDF_DECLARE_OBJECT(PDFImageDictionary, kPDFImageDictionary, PDFXObjectDictionary)
  void init() override;
};

class PDFXObject : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFXObject, kPDFXObject, PDFStream)
};

class PDFImage : public PDFXObject
{
  PDF_DECLARE_OBJECT(PDFImage, kPDFImage, PDFXObject)
  void init() override;
};
typedef PDFSmartPtr<PDFImage> PDFImagePtr;

// Three bytes per colour.
class PDFRGBStream : public PDFStream
{
  PDF_DECLARE_OBJECT(PDFRGBStream, kPDFRGBStream, PDFStream)
  void init() override;
  void appendColor(OdUInt8 red, OdUInt8 green, OdUInt8 blue);
  void appendPalette(const OdUInt8* triples, OdUInt32 count);
};

// [/Indexed base highest lookup]
class PDFIndexedColorSpace : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFIndexedColorSpace, kPDFIndexedColorSpace, PDFArray)
  void init() override;
  bool exportDirect(PDFIStream* out) override;
  virtual void updateHighestIndex() {}
  PDFObject* baseColorSpace() const { return (*this)[1].get(); }
  PDFObject* highestIndex() const { return (*this)[2].get(); }
  PDFObject* lookup() const { return (*this)[3].get(); }
};

class PDFIndexedRGBColorSpace : public PDFIndexedColorSpace
{
  PDF_DECLARE_OBJECT(PDFIndexedRGBColorSpace, kPDFIndexedRGBColorSpace, PDFIndexedColorSpace)
  void init() override;
  void updateHighestIndex() override;
  PDFRGBStream* rgbLookup() const { return static_cast<PDFRGBStream*>(lookup()); }
};
typedef PDFSmartPtr<PDFIndexedRGBColorSpace> PDFIndexedRGBColorSpacePtr;

class PDFColorKeyMaskArray : public PDFArray
{
  PDF_DECLARE_OBJECT(PDFColorKeyMaskArray, kPDFColorKeyMaskArray, PDFArray)
  virtual void addRGBKey(int r, int g, int b) { addRange(r, g, b, r, g, b); }
  virtual void addRange(int minR, int minG, int minB, int maxR, int maxG, int maxB);
  virtual void addIndexKey(int index) { addIndexRange(index, index); }
  virtual void addIndexRange(int minIndex, int maxIndex);
};

// A new image XObject; a non-mask image is listed in the XObject resources as IM<n> (also its
// Name), a stencil mask is not listed.
PDFImagePtr createImageXObject(PDFResourceDictionary* resources, bool isMask);

// Fills the XObject from the image. Colours have red in the low byte. OdError 3 for a pixel
// layout that is not supported, OdError 5 for an empty image. Brightness and contrast (50
// neutral) and fade (0 neutral, towards the background colour) change the colours of the pixels
// or of the palette through the raster processor; a two-colour image takes the entity and background colours as they are.
// An alpha channel becomes a stencil mask. In the images the device renders itself alpha 255
// marks where nothing was drawn, so those pixels are left out; in an image entity's picture (alphaIsOpacity)
// alpha 255 is opaque, so only those pixels are painted.
void writeImage(OdGiRasterImage* source, PDFImage* image, bool transparent, double brightness, double contrast,
                double fade, OdUInt32 entityColor, PDFDocument& document, OdUInt32 backgroundColor,
                bool alphaIsOpacity = false);

// A one-bit image of the pixels whose alpha byte is 255, or null for a source that is neither
// BGRA nor RGBA.
OdGiRasterImagePtr makeAlphaMask(OdGiRasterImage* source);
// OdError 5 unless the mask has one bit per pixel.
void writeMask(OdGiRasterImage* mask, PDFImage* maskImage);

PDFIndexedRGBColorSpacePtr createPaletteColorSpace(PDFDocument& document, const OdUInt32* palette, OdUInt32 count);
PDFIndexedRGBColorSpacePtr createIndexedColorSpace(PDFDocument& document, const OdUInt8* triples, OdUInt32 count);
// A new Resources dictionary whose ColorSpace holds "DWGPalette" over the 256 colours.
PDFSmartPtr<PDFResourceDictionary> createSharedResources(PDFDocument& document, const OdUInt32* palette256);

}  // namespace RI_ZAZ
