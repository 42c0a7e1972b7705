// Raster image interfaces: default answers, row sizes and conversion.
#include "runtime/raster/OdGiRasterImage.h"

#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/raster/OdGiRasterImageParam.h"
#include "runtime/raster/OdRasterConvertPE.h"
#include "runtime/raster/OdGiMetafile.h"
#include "runtime/raster/OdRasterProcessingServices.h"
#include "runtime/raster/OdRxRasterServices.h"
#include "runtime/raster/OdRxRasterServicesPE.h"

KIT_RX_DEFINE(OdGiRasterImage, OdRxObject);
KIT_RX_DEFINE(OdGiRasterImageParam, OdGiRasterImage);
KIT_RX_DEFINE(OdRasterConvertPE, OdRxObject);
KIT_RX_DEFINE(OdGiMetafile, OdRxObject);
KIT_RX_DEFINE(OdRxRasterServicesPE, OdRxObject);
KIT_RX_DEFINE(OdRxRasterServices, OdRxModule);
KIT_RX_DEFINE(OdRasterProcessingServices, OdRxModule);

OdGiRasterImage::Units OdGiRasterImage::defaultResolution(double& x, double& y) const
{
  x = 0.0;
  y = 0.0;
  return kNone;
}

int OdGiRasterImage::transparentColorIndex() const
{
  return -1;
}

OdUInt32 OdGiRasterImage::scanLineSize() const
{
  const OdUInt64 bits = OdUInt64(pixelWidth()) * colorDepth();
  OdUInt64 n = (bits + 7) / 8;
  const OdUInt32 a = scanLinesAlignment();
  if (a > 1 && n % a != 0) n += a - n % a;
  return OdUInt32(n);
}

int OdGiRasterImage::imageSource() const
{
  return -1;
}

OdRxObjectPtr OdRxRasterServices::loadRasterImage(const OdString&) { return OdRxObjectPtr(); }

int OdGiRasterImage::transparencyMode() const
{
  return -1;
}

void OdGiRasterImageParam::setImageSource(int)
{
}

void OdGiRasterImageParam::setTransparencyMode(int)
{
}

OdUInt32 odBitmapRowSize(OdUInt32 width, OdUInt32 bits)
{
  const OdUInt64 total = OdUInt64(width) * bits;
  if (total == 0) return 0;  // an empty row has no bytes (the plain formula would wrap round)
  const OdUInt64 bytes = ((total - 1) >> 3) + 1;
  return OdUInt32((bytes + 3) & ~OdUInt64(3));
}

OdGiRasterImagePtr odConvertRasterImage(const OdGiRasterImage* source, bool trueColor, double brightness,
                                        double contrast, double fade, OdUInt32 fadeColor, bool mirrorX, bool mirrorY,
                                        bool reserved, const OdGiRasterImage* target, bool premultiplyAlpha)
{
  if (source == nullptr) throw OdError(eNullObjectPointer);
  // Loading the raster processor registers the conversion extension; a missing module shows up
  // as the failed query below.
  if (odRuntimeIsRunning()) odRuntimeLinker()->acquireModule(OD_T("RasterProcessor"), true);
  OdRxClass* pe = OdRasterConvertPE::desc();
  OdRasterConvertPEPtr converter = OdRasterConvertPE::castFrom(source);
  if (converter.get() == nullptr) throw OdError_NotThatKindOfClass(source->isA(), pe);
  return converter->convertImage(source, trueColor, brightness, contrast, fade, fadeColor, mirrorX, mirrorY, reserved,
                                 target, premultiplyAlpha);
}
