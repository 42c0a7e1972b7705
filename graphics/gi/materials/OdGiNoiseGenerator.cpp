// The gradient noise generator.
#include "graphics/gi/materials/OdGiNoiseGenerator.h"
#include <algorithm>
#include <cmath>
#include "platform/crt/OdCrtRandom.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Computes smooth pseudo-random values by blending gradients attached to the corners of an integer
// lattice. A shuffled permutation table turns corner numbers into gradient indexes, the offsets
// from the corners are multiplied with those gradients, and the results are blended along one axis
// after another. setSeed builds the tables at once; without it the first noise call builds them.
// Turbulence, the fractal sum and fBm add up noise3 values taken at different scales, so they rest
// on the same tables.
const int kSize = 256;
const int kMask = 255;
// Moves coordinates from -4096 up into the positive range, where truncation equals rounding down.
// For c = -0.25, t is 4095.75, so b0 is 4095 & 255 = 255, b1 wraps to 0, r0 is 0.75 and r1 is
// -0.25.
const double kOffset = 4096.0;
const int kMostOctaves = 9;

// Has zero slope at t = 0 and t = 1, so neighbouring cells join without a crease; 0.25 gives
// 0.15625 and 0.5 gives 0.5.
double curve(double t) { return t * t * (3.0 - 2.0 * t); }
double lerp(double t, double a, double b) { return a + t * (b - a); }

// A gradient component from one draw: [-1, 1) in steps of 1/256.
double component() { return double((odCrtRandom() % (kSize + kSize)) - kSize) / kSize; }

// The lattice cell of a coordinate: both corners and the offsets from them.
struct Lattice
{
  int b0, b1;
  double r0, r1;
  explicit Lattice(double c)
  {
    const double t = c + kOffset;
    const double whole = std::trunc(t);
    b0 = int(OdInt64(whole) & kMask);
    b1 = (b0 + 1) & kMask;
    r0 = t - whole;
    r1 = r0 - 1.0;
  }
};

class OdGiNoiseGeneratorImpl : public OdGiNoiseGenerator
{
public:
  void setSeed(OdUInt32 seed) override
  {
    // Seeding must come directly before the build, since a draw in between would shift the
    // sequence and change the tables.
    odCrtSeedRandom(seed);
    build();
  }
  double noise1(double x) override
  {
    ensureTables();
    // Coordinates too large for the lattice give no noise.
    if (!std::isfinite(x) || std::fabs(x) > 1e15) return 0.0;
    const Lattice l(x);
    const double sx = curve(l.r0);
    // At a whole coordinate r0 and the blend weight are both 0, so the noise there is 0.
    return lerp(sx, l.r0 * m_g1[m_p[l.b0]], l.r1 * m_g1[m_p[l.b1]]);
  }
  double noise2(double x, double y) override
  {
    ensureTables();
    if (!finite(x) || !finite(y)) return 0.0;
    const Lattice lx(x), ly(y);
    const int i = m_p[lx.b0], j = m_p[lx.b1];
    // The index sums reach 255 + 255 = 510, past the 256 distinct entries; the copies made by
    // build() serve them without another mask.
    const int b00 = m_p[i + ly.b0], b10 = m_p[j + ly.b0], b01 = m_p[i + ly.b1], b11 = m_p[j + ly.b1];
    const double sx = curve(lx.r0), sy = curve(ly.r0);
    const auto at = [this](int b, double rx, double ry) { return rx * m_g2[b][0] + ry * m_g2[b][1]; };
    const double a = lerp(sx, at(b00, lx.r0, ly.r0), at(b10, lx.r1, ly.r0));
    const double b = lerp(sx, at(b01, lx.r0, ly.r1), at(b11, lx.r1, ly.r1));
    return lerp(sy, a, b);
  }
  double noise3(const OdGePoint3d& point) override
  {
    ensureTables();
    if (!finite(point.x) || !finite(point.y) || !finite(point.z)) return 0.0;
    const Lattice lx(point.x), ly(point.y), lz(point.z);
    const int i = m_p[lx.b0], j = m_p[lx.b1];
    const int b00 = m_p[i + ly.b0], b10 = m_p[j + ly.b0], b01 = m_p[i + ly.b1], b11 = m_p[j + ly.b1];
    const double sx = curve(lx.r0), sy = curve(ly.r0), sz = curve(lz.r0);
    const auto at = [this](int b, double rx, double ry, double rz) {
      return rx * m_g3[b][0] + ry * m_g3[b][1] + rz * m_g3[b][2];
    };
    // The z corner is added straight to the hashed x and y index. u and v are corner values
    // blended along x, a and b are then blended along y, and c and d are the two z faces. The
    // variables are reused for the second face, so c must be taken first.
    double u = at(b00 + lz.b0, lx.r0, ly.r0, lz.r0), v = at(b10 + lz.b0, lx.r1, ly.r0, lz.r0);
    double a = lerp(sx, u, v);
    u = at(b01 + lz.b0, lx.r0, ly.r1, lz.r0);
    v = at(b11 + lz.b0, lx.r1, ly.r1, lz.r0);
    double b = lerp(sx, u, v);
    const double c = lerp(sy, a, b);
    u = at(b00 + lz.b1, lx.r0, ly.r0, lz.r1);
    v = at(b10 + lz.b1, lx.r1, ly.r0, lz.r1);
    a = lerp(sx, u, v);
    u = at(b01 + lz.b1, lx.r0, ly.r1, lz.r1);
    v = at(b11 + lz.b1, lx.r1, ly.r1, lz.r1);
    b = lerp(sx, u, v);
    const double d = lerp(sy, a, b);
    return lerp(sz, c, d);
  }
  double noise(const OdGePoint3d& point, OdInt32 dimension) override
  {
    switch (dimension) {
    case 0: return 0.0;
    case 1: return noise1(point.x);
    case 2: return noise2(point.x, point.y);
    default: return noise3(point);
    }
  }
  double turbulence(const OdGePoint3d& point, double frequency) override { return sum(point, frequency, true); }
  double fractalSum(const OdGePoint3d& point, double frequency) override
  {
    return std::max(-1.0, std::min(1.0, sum(point, frequency, false)));
  }
  double fBm(const OdGePoint3d& point, double H, double lacunarity, double octaves) override
  {
    if (!std::isfinite(octaves)) return 0.0;
    const double whole = std::trunc(octaves);
    const double remainder = octaves - whole;
    // The whole octaves: the integers i >= 0 with i < octaves, at most the weight table's.
    int n = 0;
    while (n < kMostOctaves && double(n) < octaves) ++n;
    // Filled up to and including n, because the fractional part below reads m_weights[n]. With
    // lacunarity 2 and H 1 the weights run 1, 0.5, 0.25.
    for (int i = 0; i <= n; ++i) m_weights[i] = std::pow(std::pow(lacunarity, double(i)), -H);
    double value = 0.0;
    OdGePoint3d p = point;
    for (int i = 0; i < n; ++i) {
      value += noise3(p) * m_weights[i];
      p = OdGePoint3d(p.x * lacunarity, p.y * lacunarity, p.z * lacunarity);
    }
    if (remainder != 0.0) value += remainder * noise3(p) * m_weights[n];
    return value;
  }

private:
  static bool finite(double c) { return std::isfinite(c) && std::fabs(c) <= 1e15; }
  void ensureTables()
  {
    if (m_pending) build();
  }
  // The draws in the reference order: per entry one for g1, two for g2, three for g3; then the
  // shuffle; then the copies past the end.
  void build()
  {
    for (int i = 0; i < kSize; ++i) {
      m_p[i] = i;
      m_g1[i] = component();
      for (int k = 0; k < 2; ++k) m_g2[i][k] = component();
      normalize(m_g2[i], 2);
      for (int k = 0; k < 3; ++k) m_g3[i][k] = component();
      normalize(m_g3[i], 3);
    }
    for (int i = kSize - 1; i > 0; --i) std::swap(m_p[i], m_p[odCrtRandom() % kSize]);
    // Runs upwards because the last two passes read entries 256 and 257, which the first two
    // passes wrote.
    for (int i = 0; i < kSize + 2; ++i) {
      m_p[kSize + i] = m_p[i];
      m_g1[kSize + i] = m_g1[i];
      for (int k = 0; k < 2; ++k) m_g2[kSize + i][k] = m_g2[i][k];
      for (int k = 0; k < 3; ++k) m_g3[kSize + i][k] = m_g3[i][k];
    }
    m_pending = false;
  }
  // A zero-length gradient stays zero.
  static void normalize(double* v, int n)
  {
    double length = 0.0;
    for (int k = 0; k < n; ++k) length += v[k] * v[k];
    length = std::sqrt(length);
    // Components are multiples of 1/256, so only an all-zero vector falls under the limit.
    for (int k = 0; k < n; ++k) v[k] = length > 1e-10 ? v[k] / length : v[k] * 0.0;
  }
  double sum(const OdGePoint3d& point, double frequency, bool absolute)
  {
    // Frequency 5 samples at 5, 2.5 and 1.25, and dividing by f gives the coarser samples more
    // weight. A frequency below 1 leaves the total at 0.
    double total = 0.0;
    // Halving ends within some 1100 steps for any finite frequency.
    for (double f = frequency; std::isfinite(f) && f >= 1.0; f /= 2.0) {
      const double n = noise3(OdGePoint3d(point.x * f, point.y * f, point.z * f));
      total += (absolute ? std::fabs(n) : n) / f;
    }
    return total;
  }

  int m_p[kSize + kSize + 2];
  double m_g3[kSize + kSize + 2][3];
  double m_g2[kSize + kSize + 2][2];
  double m_g1[kSize + kSize + 2];
  bool m_pending = true;
  double m_weights[kMostOctaves + 1] = {};
};

OdRxObjectPtr createNoiseGenerator()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiNoiseGeneratorImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiNoiseGenerator, OdRxObject, createNoiseGenerator);

OdGiNoiseGeneratorPtr odGiCreateNoiseGenerator(OdUInt32 seed)
{
  OdRxClass* cls = OdGiNoiseGenerator::desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdGiNoiseGeneratorPtr generator = OdGiNoiseGenerator::castFrom(made.get());
  if (generator.isNull()) throw OdError(eNotInitializedYet);
  generator->setSeed(seed);
  return generator;
}

// Maps a = 0.5 to b: with b = 0.25 the exponent is 2, and 0.5 squared is 0.25.
double odGiNoiseBias(double a, double b) { return std::pow(a, std::log(b) / std::log(0.5)); }

double odGiNoiseGain(double a, double b)
{
  // For b = 0.75 the exponent is 2, so a = 0.25 gives 0.125 and a = 0.75 gives 0.875; the two
  // halves mirror each other around 0.5.
  const double e = std::log(1.0 - b) / std::log(0.5);
  if (a < 0.001) return 0.0;
  if (a > 0.999) return 1.0;
  if (a < 0.5) return std::pow(2.0 * a, e) / 2.0;
  return 1.0 - std::pow(2.0 * (1.0 - a), e) / 2.0;
}
