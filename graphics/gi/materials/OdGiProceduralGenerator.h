// OdGiProceduralGenerator: turns a procedural material texture's parameters into pixels: wood
// rings and marble veins from two colours, a few numbers and three-dimensional noise (seeded
// 32000 each call, so the same arguments give the same image), each pixel's colour looked up in
// a colour ramp. A host may plug in a generator of its own through OdGiProceduralGeneratorPE.
// Ramp colours keep red in bits 0-7 and blue in bits 16-23, the other way round from texture
// pixels (the red-blue exchange converts).
#pragma once
#include "graphics/gi/materials/OdGiMaterialTextureData.h"
#include "runtime/gi/OdGiMaterialTexture.h"

class OdGiProceduralGenerator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiProceduralGenerator);
  // The colours of a lookup by index or parameter (0 the first entry, 1 the last); with repeat,
  // positions outside wrap around, without they are clamped to the ends.
  class ColorRamp
  {
  public:
    // Interpolation modes of the gradients.
    enum Mode { kLinear = 0, kExponentialUp = 1, kExponentialDown = 2, kCosine = 3 };
    ColorRamp() = default;
    // The spectrum of count entries: red, yellow, green, cyan, blue, magenta, red, not repeated.
    explicit ColorRamp(OdUInt32 spectrumCount);
    // A copy of another ramp with colours appended.
    ColorRamp(const ColorRamp& other, const OdArray<OdUInt32>& more) : ColorRamp(other) { append(more); }
    ColorRamp(const ColorRamp&) = default;
    ColorRamp& operator=(const ColorRamp&) = default;
    const OdArray<OdUInt32>& colors() const { return m_colors; }
    OdUInt32 size() const { return m_colors.length(); }
    bool isEmpty() const { return m_colors.isEmpty(); }
    bool repeat() const { return m_repeat != 0; }
    void setRepeat(bool on) { m_repeat = on ? 1 : 0; }
    void resize(OdUInt32 count) { m_colors.resize(count, 0); }
    void resize(OdUInt32 fill, OdUInt32 count) { m_colors.resize(count, fill); }
    void setColors(const OdUInt32* values, OdUInt32 count);
    OdUInt32 normalizeIndex(OdUInt32 index) const;
    OdUInt32 indexAt(double parameter) const;
    double parameterAt(OdUInt32 index) const;
    OdUInt32 colorAt(OdUInt32 index) const;
    OdUInt32 colorAtParameter(double parameter) const;
    void fill(OdUInt32 color, OdUInt32 start, OdUInt32 end);
    void fillParameters(OdUInt32 color, double p0, double p1) { fill(color, indexAt(p0), indexAt(p1)); }
    void setGradient(OdUInt32 color1, OdUInt32 color2, OdUInt32 start, OdUInt32 end, int mode);
    void setGradientParameters(OdUInt32 color1, OdUInt32 color2, double p0, double p1, int mode)
    {
      setGradient(color1, color2, indexAt(p0), indexAt(p1), mode);
    }
    void append(const OdArray<OdUInt32>& colors) { m_colors.append(colors); }
    void setTwoColors(OdUInt32 c1, OdUInt32 c2, OdUInt32 count, int mode);
    void setThreeColors(OdUInt32 c1, OdUInt32 c2, OdUInt32 c3, OdUInt32 count, int mode1, int mode2);
    void setThreeColors(OdUInt32 c1, OdUInt32 c2, OdUInt32 c3, OdUInt32 count, int mode)
    {
      setThreeColors(c1, c2, c3, count, mode, mode);
    }
    // Gradients over 0-0.33, 0.33-0.66, 0.66-1; modes: one per gradient.
    void setFourColors(const OdUInt32 colors[4], OdUInt32 count, const int modes[3]);
    void setFourColors(const OdUInt32 colors[4], OdUInt32 count, int mode);
    // Gradients over the four quarters.
    void setFiveColors(const OdUInt32 colors[5], OdUInt32 count, const int modes[4]);
    void setFiveColors(const OdUInt32 colors[5], OdUInt32 count, int mode);

  private:
    OdArray<OdUInt32> m_colors;
    OdInt32 m_repeat = 1;
  };
  // An image descriptor the generators write into (width x height pixels already there).
  struct Image
  {
    OdUInt32* pixels = nullptr;
    OdUInt32 width = 0;
    OdUInt32 height = 0;
  };

  // True when a plugged-in generator made the image; false (nothing written) without one.
  virtual bool generateProceduralTexture(OdGiProceduralTexturePtr texture, Image* image, double scale) = 0;
  // Colours in pixel order.
  virtual void generateProceduralWood(OdUInt32 color1, OdUInt32 color2, double noiseAmplitude, double ringFrequency,
                                      double ringSpacing, Image* image, double scale) = 0;
  virtual void generateProceduralMarble(OdUInt32 color1, OdUInt32 color2, double turbulenceAmplitude,
                                        double noiseScale, Image* image, double scale) = 0;
  virtual void setColorRamp(const ColorRamp& ramp) = 0;
  virtual ColorRamp& colorRamp() = 0;
};
typedef OdSmartPtr<OdGiProceduralGenerator> OdGiProceduralGeneratorPtr;

class OdGiProceduralGeneratorPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiProceduralGeneratorPE);
  virtual bool generateProceduralTexture(OdGiProceduralTexturePtr texture, OdGiProceduralGenerator::Image* image,
                                         double scale) = 0;
};
typedef OdSmartPtr<OdGiProceduralGeneratorPE> OdGiProceduralGeneratorPEPtr;

// A colour with bits 0-7 and 16-23 exchanged.
inline OdUInt32 odGiExchangeRedBlue(OdUInt32 color)
{
  return (color & 0xFF00FF00u) | ((color & 0xFFu) << 16) | ((color >> 16) & 0xFFu);
}
