// Texture data kept in memory, the colour ramp, and the wood and marble generators with their
// default ramps.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "graphics/gi/materials/OdGiProceduralGenerator.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace proceduralGeneratorTestFile
{
typedef OdGiProceduralGenerator::ColorRamp Ramp;

TEST(MaterialTextureData, TheDefaultDataKeepsACopyOfThePixels)
{
  GraphicsKitScope kit;
  OdGiMaterialTextureDataPtr data = madeByClass<OdGiDefaultMaterialTextureDataImpl>();
  ASSERT_FALSE(data.isNull());
  EXPECT_FALSE(data->haveData());
  std::vector<OdUInt32> pixels(256 * 256);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = OdUInt32(i);
  OdGiMaterialTextureData::ImageDesc image;
  image.pixels = pixels.data();
  image.width = 256;
  image.height = 256;
  data->setTextureData(OdGiMaterialTextureData::DeviceData(), image);
  EXPECT_TRUE(data->haveData());
  OdArray<OdUInt32> out;
  out.append(7);
  OdUInt32 w = 0, h = 0;
  data->textureData(out, w, h);
  EXPECT_EQ(65536u, out.length());
  EXPECT_EQ(256u, w);
  EXPECT_EQ(256u, h);
  EXPECT_EQ(65535u, out[65535]);
  image.width = 2;
  image.height = 3;
  data->setTextureData(OdGiMaterialTextureData::DeviceData(), image);
  data->textureData(out, w, h);
  EXPECT_EQ(6u, out.length());
  EXPECT_EQ(3u, h);
  image.width = 0;
  data->setTextureData(OdGiMaterialTextureData::DeviceData(), image);
  EXPECT_FALSE(data->haveData());
  data->textureData(out, w, h);
  EXPECT_EQ(0u, h);
}

TEST(ProceduralGenerator, TheRampLooksUpWrapsAndInterpolates)
{
  Ramp ramp;
  ramp.resize(256);
  EXPECT_EQ(255u, ramp.indexAt(1.0));
  EXPECT_EQ(127u, ramp.indexAt(1.5));
  ramp.setRepeat(false);
  EXPECT_EQ(255u, ramp.indexAt(1.5));
  EXPECT_EQ(255u, ramp.normalizeIndex(300));
  ramp.setRepeat(true);
  EXPECT_EQ(44u, ramp.normalizeIndex(300));
  // Start above end writes nothing; start equal to end writes the first colour.
  ramp.setGradient(0x10, 0x20, 9, 5, Ramp::kLinear);
  EXPECT_EQ(0u, ramp.colorAt(5));
  ramp.setGradient(0x10, 0x20, 5, 5, Ramp::kLinear);
  EXPECT_EQ(0x10u, ramp.colorAt(5));
  // Mode 1 at t = 0 gives a + (b - a) / 256, at t = 1 b.
  Ramp two;
  two.resize(2);
  two.setGradient(0x00000000, 0x000000FF, 0, 1, Ramp::kExponentialUp);
  EXPECT_EQ(0u, two.colorAt(0)) << "0 + 255/256 truncates to 0";
  EXPECT_EQ(0xFFu, two.colorAt(1));
  two.setGradient(0x00000000, 0x00FF0000, 0, 1, Ramp::kLinear);
  EXPECT_EQ(0x00FF0000u, two.colorAt(1));
  Ramp empty;
  EXPECT_EQ(0u, empty.colorAt(3));
  EXPECT_EQ(0u, empty.colorAtParameter(0.5));
  EXPECT_EQ(0xAA22BB11u, odGiExchangeRedBlue(0xAA11BB22));
  // The spectrum: red first and last, green at a third, not repeated.
  const Ramp spectrum(101);
  EXPECT_FALSE(spectrum.repeat());
  EXPECT_EQ(0x0000FFu, spectrum.colorAt(0));
  EXPECT_EQ(0x00FF00u, spectrum.colorAt(spectrum.indexAt(0.33)));
  EXPECT_EQ(0xFF0000u, spectrum.colorAt(spectrum.indexAt(0.66)));
  EXPECT_EQ(0x0000FFu, spectrum.colorAt(100));
  // Five colours over the quarters; the shared entries take the later band's first colour.
  Ramp five;
  const OdUInt32 colors[5] = {0x10, 0x20, 0x30, 0x40, 0x50};
  five.setFiveColors(colors, 9, Ramp::kLinear);
  EXPECT_EQ(0x10u, five.colorAt(0));
  EXPECT_EQ(0x20u, five.colorAt(2));
  EXPECT_EQ(0x30u, five.colorAt(4));
  EXPECT_EQ(0x50u, five.colorAt(8));
}

TEST(ProceduralGenerator, WoodAndMarbleFillThePixelsFromTheirDefaultRamps)
{
  GraphicsKitScope kit;
  OdGiProceduralGeneratorPtr generator = madeByClass<OdGiProceduralGenerator>();
  ASSERT_FALSE(generator.isNull());
  EXPECT_FALSE(generator->generateProceduralTexture(OdGiProceduralTexturePtr(), nullptr, 1.0)) << "none plugged in";
  std::vector<OdUInt32> pixels(256 * 4, 0xDEADBEEF);
  OdGiProceduralGenerator::Image image;
  image.pixels = pixels.data();
  image.width = 256;
  image.height = 4;
  generator->generateProceduralWood(0x000000, 0xFFFFFF, 1.0, 1.0, 2.0, &image, 1.0);
  const Ramp& ramp = generator->colorRamp();
  ASSERT_EQ(256u, ramp.size());
  EXPECT_EQ(0u, ramp.colorAt(0));
  EXPECT_EQ(0xFFFFFFu, ramp.colorAt(127));
  EXPECT_EQ(0u, ramp.colorAt(255));
  for (OdUInt32 p : pixels) EXPECT_NE(0xDEADBEEFu, p);
  // The same arguments give the same pixels.
  std::vector<OdUInt32> again(pixels.size());
  image.pixels = again.data();
  OdGiProceduralGeneratorPtr second = madeByClass<OdGiProceduralGenerator>();
  second->generateProceduralWood(0x000000, 0xFFFFFF, 1.0, 1.0, 2.0, &image, 1.0);
  EXPECT_EQ(pixels, again);
  // Default parameters (spacing and frequency 0) still give a ramp colour for every pixel.
  second->generateProceduralWood(0x000000, 0xFFFFFF, 0.0, 0.0, 0.0, &image, 1.0);

  // Marble: the default ramp runs from colour 2 to colour 1 (pixel order in, exchanged inside).
  OdGiProceduralGeneratorPtr marble = madeByClass<OdGiProceduralGenerator>();
  image.pixels = pixels.data();
  marble->generateProceduralMarble(0x0000FF, 0xFF0000, 0.0, 1.0, &image, 1.0);
  EXPECT_EQ(odGiExchangeRedBlue(0xFF0000), marble->colorRamp().colorAt(0));
  EXPECT_EQ(odGiExchangeRedBlue(0x0000FF), marble->colorRamp().colorAt(255));
  // No turbulence: the parameter is (sin x + 1) / 2, with x from 0 to 1 along the row.
  const OdUInt32 j = 200;
  const double x = double(j) / 256.0;
  const OdUInt32 index = marble->colorRamp().indexAt((std::sin(x) + 1.0) * 0.5);
  EXPECT_EQ(odGiExchangeRedBlue(marble->colorRamp().colorAt(index)), pixels[j]);
  // Nothing written for an empty image.
  OdGiProceduralGenerator::Image none;
  marble->generateProceduralMarble(0, 0, 1.0, 1.0, &none, 1.0);
}
}  // namespace proceduralGeneratorTestFile
}  // namespace
