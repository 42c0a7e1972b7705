// The procedural texture generator and its colour ramp.
#include "graphics/gi/materials/OdGiProceduralGenerator.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "graphics/gi/materials/OdGiNoiseGenerator.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Fills pixel buffers with wood or marble by turning noise at each pixel into a position in a
// colour ramp. The ramp builds gradients over index ranges and looks colours up by index or by a
// parameter from 0 to 1. Wood and marble build a ramp from their two colours only when the
// generator holds none, create a noise generator with a fixed seed, and hand a per-pixel colour
// function to one shared loop. Colours stay in ramp order until that loop writes them.
typedef OdGiProceduralGenerator::ColorRamp Ramp;

namespace
{
const double kRampPi = 3.141592653589793;

// A parameter into 0..1: its fraction when wrapping, else clamped. Not a number gives 0.
double normalizeParameter(double t, bool wrap)
{
  if (!(t == t)) return 0.0;
  if (wrap) {
    // Exactly 1 is kept, so the last ramp entry stays reachable; 1.25 becomes 0.25, -0.25 becomes
    // 0.75 and 2 becomes 0. An infinite t turns into not a number here, which the next line
    // catches.
    if (t < 0.0 || t > 1.0) t -= std::floor(t);
    return std::isfinite(t) ? t : 0.0;
  }
  return std::max(0.0, std::min(1.0, t));
}

// One of the four curves between two channel values.
double rampCurve(double a, double b, double t, int mode)
{
  switch (mode) {
  // The weight of b grows from 1/256 at t = 0 to 1 at t = 1; between 0 and 255 the midpoint is 255
  // / 16, about 15.9.
  case Ramp::kExponentialUp: return a + std::pow(2.0, 8.0 * t) / 256.0 * (b - a);
  case Ramp::kExponentialDown: return b + std::pow(2.0, 8.0 * (1.0 - t)) / 256.0 * (a - b);
  case Ramp::kCosine: {
    const double d = (1.0 - std::cos(kRampPi * t)) * 0.5;
    return (1.0 - d) * a + d * b;
  }
  default: return a + (b - a) * t;
  }
}

// The colours between, byte by byte.
OdUInt32 interpolate(OdUInt32 c1, OdUInt32 c2, double t, int mode)
{
  t = normalizeParameter(t, true);
  OdUInt32 result = 0;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const double value = rampCurve(double((c1 >> shift) & 0xFF), double((c2 >> shift) & 0xFF), t, mode);
    // Truncates: halfway from 0 to 255 gives 127.5, stored as 127.
    result |= (OdUInt32(OdInt32(std::trunc(value))) & 0xFFu) << shift;
  }
  return result;
}

// The ramp index of a double, truncated toward zero; out of the 32-bit range or not a number: 0.
OdInt64 truncated(double value)
{
  // Keeps the conversion to an integer defined and leaves room to negate the result.
  if (!(value == value) || std::fabs(value) > 2147483647.0) return 0;
  return OdInt64(std::trunc(value));
}
}  // namespace

void Ramp::setColors(const OdUInt32* values, OdUInt32 count)
{
  resize(count);
  for (OdUInt32 i = 0; values && i < count; ++i) m_colors[i] = values[i];
}

OdUInt32 Ramp::normalizeIndex(OdUInt32 index) const
{
  if (index < size()) return index;
  // Must precede the modulo, which would divide by zero. For size 4, index 6 gives 2 with repeat
  // and 3 without.
  if (isEmpty()) return 0;
  return m_repeat ? index % size() : size() - 1;
}

OdUInt32 Ramp::indexAt(double parameter) const
{
  const double t = normalizeParameter(parameter, m_repeat != 0);
  // Truncates to the lower entry: with 5 entries 0.5 gives 2 and 0.3 gives 1. The result is at
  // most size() - 1, so colorAtParameter can use it directly.
  return size() ? OdUInt32(t * double(size() - 1)) : 0;
}

double Ramp::parameterAt(OdUInt32 index) const
{
  if (size() > 1) return double(index) / double(size() - 1);
  return isEmpty() ? 0.0 : double(index);
}

OdUInt32 Ramp::colorAt(OdUInt32 index) const { return isEmpty() ? 0 : m_colors[normalizeIndex(index)]; }

OdUInt32 Ramp::colorAtParameter(double parameter) const { return isEmpty() ? 0 : m_colors[indexAt(parameter)]; }

void Ramp::fill(OdUInt32 color, OdUInt32 start, OdUInt32 end)
{
  if (isEmpty()) return;
  start = normalizeIndex(start);
  // Both ends are inclusive. With repeat on, an end equal to size() wraps to 0, so the last entry
  // must be named as size() - 1.
  end = normalizeIndex(end);
  for (OdUInt32 i = start; i <= end && end >= start; ++i) m_colors[i] = color;
}

void Ramp::setGradient(OdUInt32 color1, OdUInt32 color2, OdUInt32 start, OdUInt32 end, int mode)
{
  if (isEmpty()) return;
  start = normalizeIndex(start);
  end = normalizeIndex(end);
  // A single entry takes color1; the step below would divide by zero.
  if (start == end) {
    fill(color1, start, end);
    return;
  }
  if (end < start) return;
  const double step = 1.0 / double(end - start);
  for (OdUInt32 i = start; i <= end; ++i) m_colors[i] = interpolate(color1, color2, double(i - start) * step, mode);
}

void Ramp::setTwoColors(OdUInt32 c1, OdUInt32 c2, OdUInt32 count, int mode)
{
  resize(count);
  setGradientParameters(c1, c2, 0.0, 1.0, mode);
}

void Ramp::setThreeColors(OdUInt32 c1, OdUInt32 c2, OdUInt32 c3, OdUInt32 count, int mode1, int mode2)
{
  resize(count);
  // With 256 entries 0.5 is index 127, so the gradients cover 0 to 127 and 127 to 255, and the
  // second rewrites the shared entry.
  setGradientParameters(c1, c2, 0.0, 0.5, mode1);
  setGradientParameters(c2, c3, 0.5, 1.0, mode2);
}

namespace
{
// Gradients of the colours over the break points, one mode each.
void setBands(Ramp& ramp, const OdUInt32* colors, const double* breaks, int bands, const int* modes)
{
  // Needs one more colour and break point than there are bands; neighbouring bands share the entry
  // at their break.
  for (int b = 0; b < bands; ++b)
    ramp.setGradientParameters(colors[b], colors[b + 1], breaks[b], breaks[b + 1], modes[b]);
}
}  // namespace

void Ramp::setFourColors(const OdUInt32 colors[4], OdUInt32 count, const int modes[3])
{
  // With 256 entries the breaks fall on indexes 0, 84, 168 and 255.
  static const double kBreaks[4] = {0.0, 0.33, 0.66, 1.0};
  resize(count);
  setBands(*this, colors, kBreaks, 3, modes);
}

void Ramp::setFourColors(const OdUInt32 colors[4], OdUInt32 count, int mode)
{
  const int modes[3] = {mode, mode, mode};
  setFourColors(colors, count, modes);
}

void Ramp::setFiveColors(const OdUInt32 colors[5], OdUInt32 count, const int modes[4])
{
  static const double kBreaks[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
  resize(count);
  setBands(*this, colors, kBreaks, 4, modes);
}

void Ramp::setFiveColors(const OdUInt32 colors[5], OdUInt32 count, int mode)
{
  const int modes[4] = {mode, mode, mode, mode};
  setFiveColors(colors, count, modes);
}

Ramp::ColorRamp(OdUInt32 spectrumCount)
{
  resize(spectrumCount);
  static const OdUInt32 kColors[7] = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF};
  static const double kBreaks[7] = {0.0, 0.16, 0.33, 0.49, 0.66, 0.83, 1.0};
  static const int kModes[6] = {kLinear, kLinear, kLinear, kLinear, kLinear, kLinear};
  setBands(*this, kColors, kBreaks, 6, kModes);
  setRepeat(false);
}

namespace
{
class OdGiProceduralGeneratorImpl : public OdGiProceduralGenerator
{
public:
  bool generateProceduralTexture(OdGiProceduralTexturePtr texture, Image* image, double scale) override
  {
    OdGiProceduralGeneratorPEPtr plugged = OdGiProceduralGeneratorPE::castFrom(this);
    return !plugged.isNull() && plugged->generateProceduralTexture(texture, image, scale);
  }
  void generateProceduralWood(OdUInt32 color1, OdUInt32 color2, double noiseAmplitude, double ringFrequency,
                              double ringSpacing, Image* image, double scale) override
  {
    if (!image) return;
    // A ramp that is already there wins over color1 and color2, whether it was set from outside or
    // left by an earlier call.
    if (m_ramp.isEmpty()) {
      const OdUInt32 a = odGiExchangeRedBlue(color1), b = odGiExchangeRedBlue(color2);
      m_ramp.resize(image->width);
      m_ramp.setGradientParameters(a, b, 0.0, 0.5, Ramp::kLinear);
      // Runs back to the first colour so that the ramp joins itself where the ring index wraps.
      m_ramp.setGradientParameters(b, a, 0.5, 1.0, Ramp::kLinear);
    }
    OdGiNoiseGeneratorPtr noise = odGiCreateNoiseGenerator(32000);
    const double n4 = std::floor(double(m_ramp.size()) / 4.0);
    const OdInt64 size = OdInt64(m_ramp.size());
    forEachPixel(*image, scale, [&](double x, double y) {
      const double n = noise->noise3(OdGePoint3d(x, y, 0.0));
      OdInt64 k = truncated((n * n4 * noiseAmplitude + (double(size) / ringSpacing) * y) * ringFrequency);
      // colorAt takes an unsigned index, so a negative k is first raised by whole ramp lengths:
      // with 256 entries, -300 gains 512 and becomes 212.
      if (k < 0 && size > 0) k += ((-k + size - 1) / size) * size;
      return m_ramp.colorAt(OdUInt32(std::max<OdInt64>(0, k)));
    });
  }
  void generateProceduralMarble(OdUInt32 color1, OdUInt32 color2, double turbulenceAmplitude, double noiseScale,
                                Image* image, double scale) override
  {
    if (!image) return;
    if (m_ramp.isEmpty()) {
      m_ramp.resize(image->width);
      m_ramp.setGradientParameters(odGiExchangeRedBlue(color2), odGiExchangeRedBlue(color1), 0.0, 1.0, Ramp::kLinear);
    }
    OdGiNoiseGeneratorPtr noise = odGiCreateNoiseGenerator(32000);
    forEachPixel(*image, scale, [&](double x, double y) {
      const OdGePoint3d p(2.0 * x / noiseScale, 2.0 * y / noiseScale, 0.0);
      // Frequency 1 makes the sum a single term, |noise3(p)|.
      const double t = noise->turbulence(p, 1.0);
      // Brings the sine from -1..1 to 0..1: x = 0 and t = 0 give 0.5, the middle of the ramp.
      const double parameter = (std::sin(x + 10.0 * turbulenceAmplitude * t) + 1.0) * 0.5;
      return m_ramp.isEmpty() ? 0u : m_ramp.colorAt(m_ramp.indexAt(parameter));
    });
  }
  void setColorRamp(const ColorRamp& ramp) override { m_ramp = ramp; }
  ColorRamp& colorRamp() override { return m_ramp; }

private:
  // Every pixel at its texture-space point, the colour after the red-blue exchange.
  template <class F>
  static void forEachPixel(const Image& image, double scale, F colorOf)
  {
    if (!image.pixels) return;
    for (OdUInt32 i = 0; i < image.height; ++i)
      for (OdUInt32 j = 0; j < image.width; ++j) {
        // Samples start at 0 and stop short of scale: width 4 and scale 2 give x = 0, 0.5, 1 and
        // 1.5.
        const double x = scale * (double(j) / image.width), y = (double(i) / image.height) * scale;
        // Rows follow each other without padding, and the offset is computed in 64 bits because
        // width times height can exceed 32.
        image.pixels[OdUInt64(i) * image.width + j] = odGiExchangeRedBlue(colorOf(x, y));
      }
  }
  ColorRamp m_ramp;
};

OdRxObjectPtr createGenerator()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiProceduralGeneratorImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiProceduralGenerator, OdRxObject, createGenerator);
// The class is abstract, so no create function is given.
KIT_RX_DEFINE(OdGiProceduralGeneratorPE, OdRxObject);
