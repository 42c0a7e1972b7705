// The raster image wrappers (forwarding, crop, image source, transparency mode) and the three
// operations of every raster image that make them.
#include <vector>
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImageCropWrapper.h"
#include "runtime/raster/OdGiRasterImageWrapper.h"
#include "runtime/raster/OdGiRasterImageSourceWrapper.h"
#include "runtime/raster/OdGiRasterImageTransparencyModeWrapper.h"

void OdGiRasterImageWrapper::setOriginal(const OdGiRasterImage* image)
{
  m_pImage = OdGiRasterImagePtr(const_cast<OdGiRasterImage*>(image));
}

OdGiRasterImageParam* OdGiRasterImageWrapper::param() const
{
  if (m_pImage.isNull() || !OdGiRasterImageParam::desc()) return nullptr;
  return static_cast<OdGiRasterImageParam*>(m_pImage->queryProtocol(OdGiRasterImageParam::desc()));
}

OdUInt32 OdGiRasterImageWrapper::supportedParameters() const
{
  const OdGiRasterImageParam* p = param();
  const OdUInt32 answer = p ? p->supportedParameters() : 0;
  if (p) const_cast<OdGiRasterImageParam*>(p)->release();
  return answer;
}

void OdGiRasterImageWrapper::setImageSource(int source)
{
  if (OdGiRasterImageParam* p = param()) {
    p->setImageSource(source);
    p->release();
  }
}

void OdGiRasterImageWrapper::setTransparencyMode(int mode)
{
  if (OdGiRasterImageParam* p = param()) {
    p->setTransparencyMode(mode);
    p->release();
  }
}

OdRxClass* OdGiRasterImageWrapper::isA() const { return OdGiRasterImageParam::desc(); }

OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageWrapper::newCopy() const
{
  return OdRxObjectImpl<OdGiRasterImageWrapper>::createObject();
}

OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageWrapperItl::newCopy() const
{
  return OdSmartPtr<OdGiRasterImageWrapper>(OdRxObjectImpl<OdGiRasterImageWrapperItl>::createObject().get());
}

OdRxObjectPtr OdGiRasterImageWrapper::clone() const
{
  OdSmartPtr<OdGiRasterImageWrapper> copy = newCopy();
  if (!m_pImage.isNull()) {
    OdRxObjectPtr image = m_pImage->clone();
    copy->m_pImage = OdGiRasterImagePtr(static_cast<OdGiRasterImage*>(image.get()));
  }
  return OdRxObjectPtr(copy.get());
}

void OdGiRasterImageCropWrapper::setCrop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height)
{
  const OdGiRasterImage* image = wrappedImage();
  const OdUInt32 w = image ? image->pixelWidth() : 0, h = image ? image->pixelHeight() : 0;
  if (x > w) x = w;
  if (y > h) y = h;
  if (OdUInt64(x) + width >= w) width = w - x;
  if (OdUInt64(y) + height >= h) height = h - y;
  m_x = x;
  m_y = y;
  m_width = width;
  m_height = height;
}

void OdGiRasterImageCropWrapper::scanLines(OdUInt8* bytes, OdUInt32 firstRow, OdUInt32 numRows) const
{
  const OdGiRasterImage* image = wrappedImage();
  if (!image || m_width == 0 || m_height == 0 || firstRow >= m_height) return;
  if (numRows > m_height - firstRow) numRows = m_height - firstRow;   // rows past the crop are not read
  const OdUInt32 depth = image->colorDepth();
  const OdUInt32 outSize = scanLineSize();
  const OdUInt32 inSize = image->scanLineSize();
  const OdUInt64 firstBit = OdUInt64(m_x) * depth;
  const OdUInt32 at = OdUInt32(firstBit / 8), shift = OdUInt32(firstBit % 8);
  if (at >= inSize) return;
  const OdUInt32 count = outSize < inSize - at ? outSize : inSize - at;
  std::vector<OdUInt8> line(inSize);
  for (OdUInt32 i = 0; i < numRows; ++i) {
    image->scanLines(line.data(), m_y + firstRow + i, 1);
    OdUInt8* out = bytes + OdUInt64(i) * outSize;
    if (shift == 0) {
      std::copy(line.begin() + at, line.begin() + at + count, out);
      continue;
    }
    // One bit stream, most significant bit first: each byte takes the rest of its source byte
    // and the head of the next one.
    for (OdUInt32 j = 0; j < count; ++j) {
      OdUInt8 b = OdUInt8(line[at + j] << shift);
      if (at + j + 1 < inSize) b = OdUInt8(b | (line[at + j + 1] >> (8 - shift)));
      out[j] = b;
    }
  }
}

const OdUInt8* OdGiRasterImageCropWrapper::scanLinesAddress() const
{
  const OdGiRasterImage* image = wrappedImage();
  if (!image || m_width != image->pixelWidth() || m_height != image->pixelHeight()) return nullptr;
  return image->scanLinesAddress();
}

OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageCropWrapper::newCopy() const
{
  OdSmartPtr<OdGiRasterImageCropWrapper> copy = OdRxObjectImpl<OdGiRasterImageCropWrapper>::createObject();
  copy->m_x = m_x;
  copy->m_y = m_y;
  copy->m_width = m_width;
  copy->m_height = m_height;
  return OdSmartPtr<OdGiRasterImageWrapper>(copy.get());
}

OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageSourceWrapper::newCopy() const
{
  OdSmartPtr<OdGiRasterImageSourceWrapper> copy = OdRxObjectImpl<OdGiRasterImageSourceWrapper>::createObject();
  copy->m_source = m_source;
  return OdSmartPtr<OdGiRasterImageWrapper>(copy.get());
}

OdSmartPtr<OdGiRasterImageWrapper> OdGiRasterImageTransparencyModeWrapper::newCopy() const
{
  OdSmartPtr<OdGiRasterImageTransparencyModeWrapper> copy =
      OdRxObjectImpl<OdGiRasterImageTransparencyModeWrapper>::createObject();
  copy->m_mode = m_mode;
  return OdSmartPtr<OdGiRasterImageWrapper>(copy.get());
}

OdGiRasterImagePtr OdGiRasterImage::crop(OdUInt32 x, OdUInt32 y, OdUInt32 width, OdUInt32 height) const
{
  OdSmartPtr<OdGiRasterImageCropWrapper> wrapper = OdRxObjectImpl<OdGiRasterImageCropWrapper>::createObject();
  wrapper->setWrappedImage(this);
  wrapper->setCrop(x, y, width, height);
  return OdGiRasterImagePtr(wrapper.get());
}

namespace
{
// The image itself when it answers the value already or takes it, else a wrapper answering it.
template <class Wrapper>
OdGiRasterImagePtr changeParameter(OdGiRasterImage* image, int value, int now, OdUInt32 bit,
                                   void (OdGiRasterImageParam::*set)(int))
{
  if (now == value) return OdGiRasterImagePtr(image);
  OdRxObject* found = OdGiRasterImageParam::desc() ? image->queryProtocol(OdGiRasterImageParam::desc()) : nullptr;
  OdSmartPtr<OdGiRasterImageParam> param(static_cast<OdGiRasterImageParam*>(found), kOdRxObjAttach);
  if (!param.isNull() && (param->supportedParameters() & bit)) {
    (param.get()->*set)(value);
    return OdGiRasterImagePtr(image);
  }
  OdSmartPtr<Wrapper> wrapper = OdRxObjectImpl<Wrapper>::createObject();
  wrapper->setWrappedImage(image);
  (static_cast<OdGiRasterImageParam*>(wrapper.get())->*set)(value);
  return OdGiRasterImagePtr(wrapper.get());
}
}  // namespace

OdGiRasterImagePtr OdGiRasterImage::changeImageSource(int source)
{
  return changeParameter<OdGiRasterImageSourceWrapper>(this, source, imageSource(), OdGiRasterImageParam::kImageSource,
                                                       &OdGiRasterImageParam::setImageSource);
}

OdGiRasterImagePtr OdGiRasterImage::changeTransparencyMode(int mode)
{
  return changeParameter<OdGiRasterImageTransparencyModeWrapper>(
      this, mode, transparencyMode(), OdGiRasterImageParam::kTransparencyMode,
      &OdGiRasterImageParam::setTransparencyMode);
}
