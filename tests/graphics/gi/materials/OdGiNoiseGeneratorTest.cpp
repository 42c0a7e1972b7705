// The noise generator: the gradient noise of the reference algorithm over tables drawn from the
// C run-time generator seeded 32000 (values worked out independently from the published
// algorithm), lattice points, the dimension switch, turbulence, the clamped sum, fBm and gain.
#include <gtest/gtest.h>
#include <cmath>
#include <thread>
#include "graphics/gi/materials/OdGiNoiseGenerator.h"
#include "platform/crt/OdCrtRandom.h"
#include "runtime/OdError.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
namespace noiseGeneratorTestFile
{
TEST(NoiseGenerator, TheSeededTablesGiveTheReferenceNoise)
{
  GraphicsKitScope kit;
  OdGiNoiseGeneratorPtr noise = odGiCreateNoiseGenerator(32000);
  ASSERT_FALSE(noise.isNull());
  const struct
  {
    OdGePoint3d point;
    double value;
  } cases[] = {
      {OdGePoint3d(0.3, 0.7, 1.9), -0.0044701907612156866},
      {OdGePoint3d(-2.25, 5.5, 0.125), -0.040390581353605876},
      {OdGePoint3d(10.1, -3.3, 7.7), 0.30498927798369946},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.value, noise->noise3(c.point), 1e-15) << c.point.x;
  EXPECT_NEAR(-0.35783568354463974, noise->noise2(0.3, 0.7), 1e-15);
  EXPECT_NEAR(-0.27332812500014425, noise->noise1(0.3), 1e-15);
  // A second generator seeded alike gives the same values; the dimension switch.
  OdGiNoiseGeneratorPtr other = odGiCreateNoiseGenerator(32000);
  const OdGePoint3d p(1.25, -0.5, 3.75);
  EXPECT_EQ(noise->noise3(p), other->noise3(p));
  EXPECT_EQ(0.0, noise->noise(p, 0));
  EXPECT_EQ(noise->noise1(p.x), noise->noise(p, 1));
  EXPECT_EQ(noise->noise2(p.x, p.y), noise->noise(p, 2));
  EXPECT_EQ(noise->noise3(p), noise->noise(p, 5));
  // Lattice points give 0.
  EXPECT_EQ(0.0, noise->noise3(OdGePoint3d(2, -7, 11)));
  // Seeding on another thread leaves this thread's sequence alone.
  odCrtSeedRandom(5);
  const int first = odCrtRandom();
  odCrtSeedRandom(5);
  std::thread([] { odCrtSeedRandom(99); }).join();
  EXPECT_EQ(first, odCrtRandom());
}

TEST(NoiseGenerator, TheSumsAndFbmTakeTheirTermsAsListed)
{
  GraphicsKitScope kit;
  OdGiNoiseGeneratorPtr noise = odGiCreateNoiseGenerator(32000);
  const OdGePoint3d p(0.3, 0.7, 1.9);
  const auto scaled = [&p](double f) { return OdGePoint3d(p.x * f, p.y * f, p.z * f); };
  EXPECT_EQ(0.0, noise->turbulence(p, 0.75));
  EXPECT_EQ(std::fabs(noise->noise3(p)), noise->turbulence(p, 1.0));
  const double four = std::fabs(noise->noise3(scaled(4))) / 4 + std::fabs(noise->noise3(scaled(2))) / 2 +
                      std::fabs(noise->noise3(p));
  EXPECT_NEAR(four, noise->turbulence(p, 4.0), 1e-15);
  EXPECT_EQ(0.0, noise->fractalSum(p, 0.5));
  for (double f : {1.0, 16.0, 1e6, 1e300}) {
    const double s = noise->fractalSum(OdGePoint3d(0.37, 1.1, -2.9), f);
    EXPECT_TRUE(s >= -1.0 && s <= 1.0) << f;
  }
  // Octaves 2.5 with lacunarity 2 and H 0: three whole terms and half of the fourth.
  const double expected = noise->noise3(p) + noise->noise3(scaled(2)) + noise->noise3(scaled(4)) +
                          0.5 * noise->noise3(scaled(8));
  EXPECT_NEAR(expected, noise->fBm(p, 0.0, 2.0, 2.5), 1e-15);
  // With H 1 the weights are 1, 1/2, 1/4.
  const double weighted = noise->noise3(p) + noise->noise3(scaled(2)) / 2 + noise->noise3(scaled(4)) / 4;
  EXPECT_NEAR(weighted, noise->fBm(p, 1.0, 2.0, 3.0), 1e-15);
  // Past the weight table and not finite: bounded, no failure.
  EXPECT_TRUE(std::isfinite(noise->fBm(p, 0.5, 2.0, 1e9)));
  EXPECT_EQ(0.0, noise->fBm(p, 0.5, 2.0, NAN));
  for (double b : {0.1, 0.5, 0.9}) {
    EXPECT_EQ(0.0, odGiNoiseGain(0.0005, b));
    EXPECT_EQ(1.0, odGiNoiseGain(0.9995, b));
  }
  EXPECT_NEAR(0.5, odGiNoiseGain(0.5, 0.5), 1e-15);
  EXPECT_NEAR(0.25, odGiNoiseBias(0.25, 0.5), 1e-15);
}
}  // namespace noiseGeneratorTestFile
}  // namespace
