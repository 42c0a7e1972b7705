// The material texture entry.
#include "graphics/gi/materials/OdGiMaterialTextureEntry.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiRasterImageLoader.h"
#include "graphics/gi/materials/OdGiProceduralGenerator.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiImageFileTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "runtime/raster/OdGiRasterImageDesc.h"
#include "runtime/raster/OdRasterConvertPE.h"

namespace
{
// The pixels set by each of the 100 levels.
const OdUInt8 kCounts[100] = {0,  0,  1,  2,  2,  3,  4,  4,  5,  6,  6,  7,  7,  8,  9,  9,  10, 11, 11, 12,
                              13, 13, 14, 15, 15, 16, 16, 17, 18, 18, 19, 20, 20, 21, 22, 22, 23, 24, 24, 25,
                              26, 26, 27, 27, 28, 29, 29, 30, 31, 31, 32, 33, 33, 34, 35, 35, 36, 36, 37, 38,
                              38, 39, 40, 40, 41, 42, 42, 43, 44, 44, 45, 45, 46, 47, 47, 48, 49, 49, 50, 51,
                              51, 52, 53, 53, 54, 54, 55, 56, 56, 57, 58, 58, 59, 60, 60, 61, 62, 62, 63, 64};

// The 100 patterns, built once from the 8 x 8 ordered-dither matrix.
struct DitherTable
{
  // One bit per pixel, all clear at first; the constructor only sets bits.
  OdUInt8 patterns[100][8] = {};
  DitherTable()
  {
    // Starts from the 2 x 2 matrix and doubles it twice, to 4 x 4 and 8 x 8. Each value m becomes
    // 4m, 4m + 2, 4m + 3 and 4m + 1 in the four quadrants, so the values stay distinct and end as
    // 0 to 63, each once. The 2 at row 0, column 1 becomes 8, 10, 11 and 9.
    int matrix[8][8] = {{0, 2}, {3, 1}};
    for (int size = 2; size < 8; size *= 2) {
      int next[8][8] = {};
      for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
          const int m = 4 * matrix[r][c];
          next[r][c] = m;
          next[r][c + size] = m + 2;
          next[r + size][c] = m + 3;
          next[r + size][c + size] = m + 1;
        }
      std::copy(&next[0][0], &next[0][0] + 64, &matrix[0][0]);
    }
    // As each value from 0 to 63 occurs once, comparing with the count sets exactly that many
    // pixels: level 2 sets one, at row 0, column 0, and level 99 sets all 64. The counts never
    // fall, so a higher level keeps every pixel of the lower ones.
    for (int level = 0; level < 100; ++level)
      for (int r = 0; r < 8; ++r)
        for (int k = 0; k < 8; ++k)
          if (matrix[r][k] < kCounts[level]) patterns[level][r] |= OdUInt8(1u << k);
  }
};

// A material colour as a pixel-order colour: a true colour's red, green and blue, an index
// colour through the palette, otherwise fallback.
OdUInt32 pixelColor(const OdGiMaterialColor& color, OdUInt32 fallback)
{
  const OdUInt32 value = color.color();
  const OdUInt8 method = OdCmColorValue::colorMethod(value);
  // The top byte holds the colour method, not alpha, and is masked off.
  if (method == OdCmColorValue::kByColor) return value & 0x00FFFFFFu;
  if (method == 0xC3 || method == 0xC7) return OdCmColorValue::lookUpRGB(OdUInt8(OdCmColorValue::colorIndex(value)));
  return fallback;
}

// Holds one texture data object, which each load replaces, and the size and scale used for
// procedural textures. Every load path either adopts data found in the cache or calls makeData,
// fills a pixel buffer and hands it to store.
class OdGiMaterialTextureEntryImpl : public OdGiMaterialTextureEntry
{
public:
  OdGiMaterialTextureDataPtr textureData() const override { return m_data; }
  // Having a data object is not enough: a load that fails after makeData leaves a new object
  // without pixels behind.
  bool isTextureLoaded() const override { return !m_data.isNull() && m_data->haveData(); }
  OdUInt32 proceduralWidth() const override { return m_width; }
  void setProceduralWidth(OdUInt32 width) override { m_width = width; }
  OdUInt32 proceduralHeight() const override { return m_height; }
  void setProceduralHeight(OdUInt32 height) override { m_height = height; }
  void setProceduralSize(OdUInt32 width, OdUInt32 height) override
  {
    setProceduralWidth(width);
    setProceduralHeight(height);
  }
  double proceduralScale() const override { return m_scale; }
  void setProceduralScale(double scale) override { m_scale = scale; }
  void setTextureData(OdGiMaterialTextureData* data) override { m_data = data; }

  bool loadDitherTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext*, double coverage) override
  {
    if (!makeData(dataClass)) return false;
    // Level 3 + coverage x 100, truncated toward zero (the pattern clamps it to 0..99).
    const double level = 3.0 + coverage * 100.0;
    // Coverage 0.5 gives level 53, which sets 34 of the 64 pixels; coverage 0 gives level 3 and
    // still sets 2. The limits are applied before the conversion to int, which is undefined for a
    // value out of range, and a NaN takes level 0.
    const OdUInt8* pattern = odGiDitherPattern(level == level ? int(std::max(-1.0, std::min(100.0, std::trunc(level)))) : 0);
    OdUInt32 pixels[64];
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k) pixels[r * 8 + k] = (pattern[r] >> k) & 1 ? 0xFFFFFFFFu : 0u;
    store(deviceData, pixels, 8, 8);
    return isTextureLoaded();
  }
  bool loadFileTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context, const OdString& fileName,
                       OdGiMaterialTextureManager* cache) override;
  bool loadTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context, OdGiMaterialTexturePtr texture,
                   OdGiMaterialTextureManager* cache) override
  {
    // A null texture fails both casts and answers false.
    if (OdGiProceduralTexture* procedural = dynamic_cast<OdGiProceduralTexture*>(texture.get()))
      return loadProcedural(deviceData, dataClass, context, procedural, cache);
    if (OdGiImageFileTexture* file = dynamic_cast<OdGiImageFileTexture*>(texture.get()))
      return loadFileTexture(deviceData, dataClass, context, file->sourceFileName(), cache);
    return false;
  }
  bool loadMaterialMap(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context, const OdGiMaterialMap& map,
                       OdGiMaterialTextureManager* cache) override
  {
    if (map.source() != OdGiMaterialMap::kFile && map.source() != OdGiMaterialMap::kProcedural) return false;
    // A texture object takes precedence over the map's file name, and its result is final: the
    // name is not tried when loading the object fails.
    if (!map.texture().isNull()) return loadTexture(deviceData, dataClass, context, map.texture(), cache);
    if (map.source() == OdGiMaterialMap::kFile && !map.sourceFileName().isEmpty())
      return loadFileTexture(deviceData, dataClass, context, map.sourceFileName(), cache);
    return false;
  }

private:
  // New texture data through the class: false when it makes nothing.
  bool makeData(OdRxClass* dataClass)
  {
    // A null class counts as making nothing. An object of the wrong kind throws before m_data is
    // touched, whereas a null result clears m_data, so the earlier texture is dropped.
    OdRxObjectPtr made = dataClass ? dataClass->createInstance() : OdRxObjectPtr();
    OdGiMaterialTextureDataPtr data = OdGiMaterialTextureData::castFrom(made.get());
    if (!made.isNull() && data.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdGiMaterialTextureData::desc());
    m_data = data;
    return !m_data.isNull();
  }
  // Needs a successful makeData first, as m_data is used without a check.
  void store(const DeviceData& deviceData, const OdUInt32* pixels, OdUInt32 width, OdUInt32 height)
  {
    OdGiMaterialTextureData::ImageDesc image;
    image.pixels = pixels;
    image.width = width;
    image.height = height;
    m_data->setTextureData(deviceData, image);
  }
  bool loadProcedural(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                      OdGiProceduralTexture* texture, OdGiMaterialTextureManager* cache);

  OdGiMaterialTextureDataPtr m_data;
  OdUInt32 m_width = 256;
  OdUInt32 m_height = 256;
  double m_scale = 1.0;
};

bool OdGiMaterialTextureEntryImpl::loadFileTexture(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                                                   const OdString& fileName, OdGiMaterialTextureManager* cache)
{
  // The cache is asked before anything is made. On a hit the entry shares the cached data object,
  // and neither the load hook nor the image loader runs.
  if (cache) {
    OdGiMaterialTextureDataPtr found =
        OdGiMaterialTextureData::castFrom(cache->loadByFileName(deviceData, dataClass, context, this, fileName).get());
    if (!found.isNull()) {
      m_data = found;
      return true;
    }
  }
  if (!makeData(dataClass)) return false;
  OdGiMaterialTextureLoadPEPtr hook = OdGiMaterialTextureLoadPE::castFrom(this);
  // A copy, because the hook may rewrite the name. The cache goes on using the caller's fileName,
  // so a later request for the same name finds the data whatever path was really read.
  OdString path = fileName;
  OdRxObject* database = context ? context->database() : nullptr;
  if (!hook.isNull()) hook->startTextureLoading(path, database);
  OdGiRasterImagePtr image = OdGiRasterImageLoader::create()->loadRasterImage(path, context, 10);
  if (image.isNull()) {
    if (!hook.isNull()) hook->textureLoadingFailed(path, database);
    return false;
  }
  if (!hook.isNull()) hook->textureLoaded(path, database);
  const OdUInt32 w = image->pixelWidth(), h = image->pixelHeight();
  OdSmartPtr<OdGiRasterImageDesc> target = OdGiRasterImageDesc::createObject(w, h);
  target->setColorDepth(32);
  // A reference into the descriptor, so these assignments set the conversion target itself. The
  // offsets are the bit positions that ImageDesc expects: blue lowest, alpha highest.
  OdGiRasterImage::PixelFormatInfo& format = target->pixelFormatRef();
  format.redOffset = 16, format.numRedBits = 8;
  format.greenOffset = 8, format.numGreenBits = 8;
  format.blueOffset = 0, format.numBlueBits = 8;
  format.alphaOffset = 24, format.numAlphaBits = 8;
  format.bitsPerPixel = 32;
  OdGiRasterImagePtr converted = odConvertRasterImage(image.get(), true, 50.0, 50.0, 0.0, 0, false, false, false,
                                                      target.get());
  // The buffer below is sized from the source image, so a converted image of another size must not
  // be read into it.
  if (converted.isNull() || converted->pixelWidth() != w || converted->pixelHeight() != h) return false;
  std::vector<OdUInt32> pixels(size_t(w) * h);
  if (!pixels.empty()) converted->scanLines(reinterpret_cast<OdUInt8*>(pixels.data()), 0, h);
  store(deviceData, pixels.data(), w, h);
  // Only data that really holds pixels is shared through the cache.
  if (cache && isTextureLoaded()) cache->storeByFileName(fileName, m_data.get());
  return isTextureLoaded();
}

bool OdGiMaterialTextureEntryImpl::loadProcedural(DeviceData deviceData, OdRxClass* dataClass, OdGiContext* context,
                                                  OdGiProceduralTexture* texture, OdGiMaterialTextureManager* cache)
{
  // A counted pointer to the texture, which serves as the cache key for both the lookup and the
  // later store.
  const OdGiMaterialTexturePtr key(texture);
  if (cache) {
    OdGiMaterialTextureDataPtr found =
        OdGiMaterialTextureData::castFrom(cache->loadByTexture(deviceData, dataClass, context, this, key).get());
    if (!found.isNull()) {
      m_data = found;
      return true;
    }
  }
  if (!makeData(dataClass)) return false;
  OdRxClass* cls = OdGiProceduralGenerator::desc();
  OdGiProceduralGeneratorPtr generator =
      cls ? OdGiProceduralGenerator::castFrom(cls->createInstance().get()) : OdGiProceduralGeneratorPtr();
  if (generator.isNull()) throw OdError(eNotInitializedYet);
  // Zero-filled, and multiplied as size_t. The image below is only a view of this buffer: the
  // generator writes through it, and the vector must outlive the calls.
  std::vector<OdUInt32> pixels(size_t(m_width) * m_height);
  OdGiProceduralGenerator::Image image;
  image.pixels = pixels.data();
  image.width = m_width;
  image.height = m_height;
  // The generator's general method gets the first chance at any texture; the built-in wood and
  // marble are used only when it answers false.
  const bool plugged = generator->generateProceduralTexture(OdGiProceduralTexturePtr(texture), &image, m_scale);
  bool made = plugged;
  if (!plugged) {
    if (OdGiWoodTexture* wood = dynamic_cast<OdGiWoodTexture*>(texture)) {
      // A colour that is neither a true nor an index colour falls back to 0 for the first and to
      // all bits set for the second.
      generator->generateProceduralWood(pixelColor(wood->color1(), 0), pixelColor(wood->color2(), 0xFFFFFFFFu),
                                        wood->noiseAmplitude(), wood->ringFrequency(), wood->ringSpacing(), &image,
                                        m_scale);
      made = true;
    } else if (OdGiMarbleTexture* marble = dynamic_cast<OdGiMarbleTexture*>(texture)) {
      generator->generateProceduralMarble(pixelColor(marble->color1(), 0), pixelColor(marble->color2(), 0xFFFFFFFFu),
                                          marble->turbulenceAmplitude(), marble->noiseScale(), &image, m_scale);
      made = true;
    }
  }
  // For a kind nobody generated nothing is stored, so the zeroed buffer does not pass for a
  // texture.
  if (made) store(deviceData, pixels.data(), m_width, m_height);
  const bool loaded = isTextureLoaded();
  if (loaded && cache) cache->storeByTexture(key, m_data.get());
  return loaded;
}

OdRxObjectPtr createTextureEntry() { return OdRxObjectPtr(OdRxObjectImpl<OdGiMaterialTextureEntryImpl>::createObject().get()); }
}  // namespace

KIT_RX_DEFINE_CONS(OdGiMaterialTextureEntry, OdRxObject, createTextureEntry);

const OdUInt8* odGiDitherPattern(int level)
{
  // Built on the first call and kept until the program ends, so the returned row pointer stays
  // valid. Level -5 reads pattern 0 and level 250 pattern 99.
  static const DitherTable table;
  return table.patterns[std::max(0, std::min(99, level))];
}

int odGiDitherLevel(double fraction)
{
  // 0.257 gives 25 and -0.5 gives -50: the result is not held to 0-99, which odGiDitherPattern
  // does itself. NaN answers 0, and the limit of a million either way keeps the conversion to int
  // defined.
  const double level = fraction * 100.0;
  if (!(level == level)) return 0;
  return int(std::max(-1e6, std::min(1e6, std::trunc(level))));
}
