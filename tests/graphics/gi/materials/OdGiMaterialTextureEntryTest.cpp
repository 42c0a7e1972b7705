// The material texture entry: dither patterns by coverage, wood and marble at the entry's
// procedural size with colours by true colour and palette, generic textures without a generator,
// material maps that name nothing, image files through the context's loader and the cache.
#include <gtest/gtest.h>
#include "graphics/gi/materials/OdGiMaterialTextureEntry.h"
#include "graphics/rasterprocessor/OdRasterProcessor.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmColorValue.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestPictureContext.h"

namespace
{
namespace textureEntryTestFile
{
int setPixels(const OdGiMaterialTextureEntry& entry)
{
  OdArray<OdUInt32> pixels;
  OdUInt32 w = 0, h = 0;
  entry.textureData()->textureData(pixels, w, h);
  int set = 0;
  for (OdUInt32 p : pixels) set += p == 0xFFFFFFFFu;
  return set;
}

TEST(MaterialTextureEntry, DitherProceduralAndMapLoads)
{
  GraphicsKitScope kit;
  OdGiMaterialTextureEntryPtr entry = madeByClass<OdGiMaterialTextureEntry>();
  ASSERT_FALSE(entry.isNull());
  OdRxClass* data = OdGiDefaultMaterialTextureDataImpl::desc();
  const OdGiMaterialTextureEntry::DeviceData device;
  EXPECT_TRUE(entry->loadDitherTexture(device, data, nullptr, 0.5));
  EXPECT_EQ(34, setPixels(*entry)) << "level 53";
  EXPECT_TRUE(entry->loadDitherTexture(device, data, nullptr, 1.0));
  EXPECT_EQ(64, setPixels(*entry));
  EXPECT_FALSE(entry->loadDitherTexture(device, data, nullptr, -0.05) && setPixels(*entry) != 0);
  EXPECT_EQ(0, setPixels(*entry));
  // A class that makes no texture data is refused.
  try {
    entry->loadDitherTexture(device, OdGiWoodTexture::desc(), nullptr, 0.5);
    ADD_FAILURE() << "a wood texture was taken for texture data";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }

  // Wood: red by true colour and red by palette index 1 give a red image.
  OdGiWoodTexturePtr wood = madeByClass<OdGiWoodTexture>();
  OdGiMaterialColor first, second;
  first.setColor(OdCmColorValue::rgbValue(255, 0, 0));
  second.setColor(0xC3000001);
  wood->setColor1(first);
  wood->setColor2(second);
  wood->setRingSpacing(2.0);
  wood->setRingFrequency(1.0);
  entry->setProceduralSize(16, 8);
  EXPECT_TRUE(entry->loadTexture(device, data, nullptr, OdGiMaterialTexturePtr(wood.get()), nullptr));
  OdArray<OdUInt32> pixels;
  OdUInt32 w = 0, h = 0;
  entry->textureData()->textureData(pixels, w, h);
  EXPECT_EQ(16u, w);
  EXPECT_EQ(8u, h);
  for (OdUInt32 p : pixels) EXPECT_EQ(0x00FF0000u, p);
  // A generic texture without a plugged-in generator: empty data, false.
  EXPECT_FALSE(entry->loadTexture(device, data, nullptr, OdGiMaterialTexturePtr(madeByClass<OdGiGenericTexture>().get()),
                                  nullptr));
  ASSERT_FALSE(entry->textureData().isNull());
  EXPECT_FALSE(entry->isTextureLoaded());
  // Maps that name nothing.
  OdGiMaterialMap map;
  map.setSource(OdGiMaterialMap::kFile);
  EXPECT_FALSE(entry->loadMaterialMap(device, data, nullptr, map, nullptr));
  map.setSource(OdGiMaterialMap::kProcedural);
  EXPECT_FALSE(entry->loadMaterialMap(device, data, nullptr, map, nullptr));
  map.setSource(OdGiMaterialMap::kScene);
  map.setTexture(wood.get());
  EXPECT_FALSE(entry->loadMaterialMap(device, data, nullptr, map, nullptr));
}

TEST(MaterialTextureEntry, AnImageFileIsConvertedToTexturePixelsAndSharedThroughTheCache)
{
  GraphicsKitScope kit;
  // The picture converter the program's module table holds.
  ASSERT_NE(nullptr, odRuntimeLinker()->registerModule(odRasterProcessorModuleEntry(OD_T("RasterProcessor"))));
  OdStaticRxObject<TestPictureContext> context(OD_T("wall.png"), 3, 2);
  OdGiMaterialTextureManagerPtr cache = madeByClass<OdGiMaterialTextureManager>();
  OdGiMaterialTextureEntryPtr entry = madeByClass<OdGiMaterialTextureEntry>();
  OdRxClass* data = OdGiDefaultMaterialTextureDataImpl::desc();
  const OdGiMaterialTextureEntry::DeviceData device;
  EXPECT_FALSE(entry->loadFileTexture(device, data, &context, OD_T("missing.png"), cache.get()));
  try {
    ASSERT_TRUE(entry->loadFileTexture(device, data, &context, OD_T("wall.png"), cache.get()));
  } catch (const OdError& e) {
    FAIL() << "raised " << e.code();
  }
  EXPECT_EQ(10u, context.loader.lastHint) << "the texture search hint";
  OdArray<OdUInt32> pixels;
  OdUInt32 w = 0, h = 0;
  entry->textureData()->textureData(pixels, w, h);
  EXPECT_EQ(3u, w);
  EXPECT_EQ(2u, h);
  ASSERT_EQ(6u, pixels.length());
  EXPECT_EQ(0xFFu, pixels[0] & 0x00FFFFFFu) << "blue in bits 0-7";
  // A second entry finds the data in the cache without loading.
  const int loads = context.loader.loads;
  OdGiMaterialTextureEntryPtr other = madeByClass<OdGiMaterialTextureEntry>();
  EXPECT_TRUE(other->loadFileTexture(device, data, &context, OD_T("wall.png"), cache.get()));
  EXPECT_EQ(entry->textureData().get(), other->textureData().get());
  EXPECT_EQ(loads, context.loader.loads);
  entry.release();
  other.release();
  cache.release();
  EXPECT_TRUE(odRuntimeLinker()->unloadModuleByName(OD_T("RasterProcessor")));
}
}  // namespace textureEntryTestFile
}  // namespace
