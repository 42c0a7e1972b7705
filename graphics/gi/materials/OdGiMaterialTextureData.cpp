// Material texture data kept in memory, and the extension points of texture loading.
#include "graphics/gi/materials/OdGiMaterialTextureData.h"
#include <algorithm>
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Registers the texture data classes and keeps pixels in one array with only the width beside it,
// the height being worked out on reading.
KIT_RX_DEFINE(OdGiMaterialTextureData, OdRxObject);
KIT_RX_DEFINE_DYNAMIC(OdGiDefaultMaterialTextureDataImpl, OdGiMaterialTextureData);
KIT_RX_DEFINE(OdGiMaterialTextureLoadPE, OdRxObject);
KIT_RX_DEFINE(OdGiMaterialTextureLoaderExt, OdRxObject);

void OdGiDefaultMaterialTextureDataImpl::setTextureData(DeviceData, const ImageDesc& image)
{
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32. The throw precedes any change to
  // the members.
  const OdUInt64 count = OdUInt64(image.width) * image.height;
  if (count > 0xFFFFFFFFu) throw OdError(eOutOfMemory);
  m_pixels.resize(OdArray<OdUInt32>::size_type(count));
  if (count && image.pixels) std::copy(image.pixels, image.pixels + count, &m_pixels[0]);
  m_width = image.width;
}

void OdGiDefaultMaterialTextureDataImpl::textureData(OdArray<OdUInt32>& pixels, OdUInt32& width,
                                                     OdUInt32& height) const
{
  pixels.clear();
  pixels.append(m_pixels);
  width = m_width;
  // 12 pixels of width 4 give height 3; width 0 gives 0.
  height = m_width ? m_pixels.length() / m_width : 0;
}
