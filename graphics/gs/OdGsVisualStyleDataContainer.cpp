// The visual style kept as plain values.
#include "graphics/gs/OdGsVisualStyleDataContainer.h"

namespace
{
// Stores the style values it is given and keeps the flag words in step with them. A setter with an
// enable argument writes its value first and then, in most cases, sets or clears a modifier bit
// through applyFlag, so a disabled value is still kept and can be read back. The face colours
// differ: enabling one selects a colour mode instead of a bit.
void applyFlag(OdUInt32& flags, OdUInt32 flag, bool on)
{
  // From 0x8, turning 0x4 on gives 0xC, and turning 0x8 off then leaves 0x4. A flag of several
  // bits is set or cleared as a whole.
  flags = on ? (flags | flag) : (flags & ~flag);
}
}  // namespace

typedef OdGsVisualStyleDataContainer::OdCmColorBaseAdapt ColorAdapt;
typedef OdGsVisualStyleDataContainer::OdGsFaceStyleDataContainer FaceData;
typedef OdGsVisualStyleDataContainer::OdGsEdgeStyleDataContainer EdgeData;
typedef OdGsVisualStyleDataContainer::OdGsDisplayStyleDataContainer DisplayData;

ColorAdapt::OdCmColorBaseAdapt(OdUInt8 method) { setColorMethod(method); }
ColorAdapt::OdCmColorBaseAdapt(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
    : m_value(OdCmColorValue::rgbValue(red, green, blue))
{
}
void ColorAdapt::setColor(OdUInt32 value) { OdCmColorValue::setColor(m_value, value); }
void ColorAdapt::setColorMethod(OdUInt8 method) { OdCmColorValue::setColorMethod(m_value, method); }

// Red occupies bits 16 to 23: 0xC2102030 with red 0xFF becomes 0xC2FF2030, the top byte untouched.
void ColorAdapt::setRed(OdUInt8 red) { m_value = (m_value & 0xFF00FFFFu) | (OdUInt32(red) << 16); }
void ColorAdapt::setGreen(OdUInt8 green) { m_value = (m_value & 0xFFFF00FFu) | (OdUInt32(green) << 8); }
void ColorAdapt::setBlue(OdUInt8 blue) { m_value = (m_value & 0xFFFFFF00u) | blue; }
bool ColorAdapt::setNames(const OdString&, const OdString&) { return false; }
OdString ColorAdapt::colorName() const { return OdString(); }
OdString ColorAdapt::bookName() const { return OdString(); }
OdString ColorAdapt::colorNameForDisplay() const { return OdString(); }

void FaceData::setFaceModifierFlag(OdUInt32 flag, bool on) { applyFlag(m_modifiers, flag, on); }

void FaceData::setOpacityLevel(double level, bool enable)
{
  m_opacity = level;
  applyFlag(m_modifiers, kOpacity, enable);
}

void FaceData::setSpecularLevel(double level, bool enable)
{
  m_specular = level;
  applyFlag(m_modifiers, kSpecular, enable);
}

void FaceData::setFaceColor1(const OdCmColorBase& color, bool enable)
{
  m_color1.setColor(color.color());
  // Disabling does not restore an earlier mode: once it is 3, a call with false stores the colour
  // and leaves 3. The two face colours share this one mode, so the last one enabled wins.
  if (enable) m_colorMode = 3;
}

void FaceData::setFaceColor2(const OdCmColorBase& color, bool enable)
{
  m_color2.setColor(color.color());
  if (enable) m_colorMode = 4;
}

namespace
{
// Declared after the face setters, so the kOpacity they use is not this 0x80.
enum EdgeModifier : OdUInt32 { kOverhang = 0x1, kJitter = 0x2, kWidth = 0x4, kColor = 0x8, kHaloGap = 0x10, kOpacity = 0x80 };
}  // namespace

// Styles and modifiers are separate words, so bit 0x4 here has nothing to do with kWidth.
void EdgeData::setEdgeStyleFlag(OdUInt32 flag, bool on) { applyFlag(m_styles, flag, on); }
void EdgeData::setEdgeModifierFlag(OdUInt32 flag, bool on) { applyFlag(m_modifiers, flag, on); }

void EdgeData::setEdgeColor(const OdCmColorBase& color, bool enable)
{
  m_color.setColor(color.color());
  // A new edge style starts with modifiers 8, the colour bit already on; passing false takes it to
  // 0.
  applyFlag(m_modifiers, kColor, enable);
}

void EdgeData::setEdgeOpacityLevel(double level, bool enable)
{
  m_opacity = level;
  applyFlag(m_modifiers, kOpacity, enable);
}

void EdgeData::setEdgeWidth(OdInt32 width, bool enable)
{
  m_width = width;
  applyFlag(m_modifiers, kWidth, enable);
}

void EdgeData::setEdgeOverhang(OdInt32 overhang, bool enable)
{
  m_overhang = overhang;
  applyFlag(m_modifiers, kOverhang, enable);
}

void EdgeData::setEdgeJitter(OdInt32 jitter, bool enable)
{
  m_jitter = jitter;
  applyFlag(m_modifiers, kJitter, enable);
}

void EdgeData::setHaloGap(OdInt32 gap, bool enable)
{
  m_haloGap = gap;
  // On a new edge style, enabling the gap turns 0x8 into 0x18.
  applyFlag(m_modifiers, kHaloGap, enable);
}

// The settings start at 1, so backgrounds are shown until flag 0x1 is turned off.
void DisplayData::setDisplaySettingsFlag(OdUInt32 flag, bool on) { applyFlag(m_settings, flag, on); }
