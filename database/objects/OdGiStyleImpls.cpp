// The face, edge and display styles that keep their properties in fields: defaults, the flag
// setters and the setters that also switch on their modifier or colour mode.
#include "database/objects/OdGiDisplayStyleImpl.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

KIT_RX_DEFINE_DYNAMIC(OdGiFaceStyleImpl, OdGiFaceStyle);
KIT_RX_DEFINE_DYNAMIC(OdGiEdgeStyleImpl, OdGiEdgeStyle);
KIT_RX_DEFINE_DYNAMIC(OdGiDisplayStyleImpl, OdGiDisplayStyle);

// Clearing masks with the complement, so the other bits survive: bits 5 with flag 4 gives 1 when
// disabled and stays 5 when enabled. A flag argument holding several bits sets or clears them
// together.
static OdUInt32 withFlag(OdUInt32 bits, OdUInt32 flag, bool enable) { return enable ? (bits | flag) : (bits & ~flag); }

// The remaining fields take their in-class initialisers; white needs a call, since it is set
// through the colour's own setter.
OdGiFaceStyleImpl::OdGiFaceStyleImpl() { m_faceColor2.setRGB(255, 255, 255); }

void OdGiFaceStyleImpl::setFaceModifierFlag(OdUInt32 flag, bool enable)
{
  m_faceModifiers = withFlag(m_faceModifiers, flag, enable);
}

// The level is stored as given, without a range check, whatever enable says. Passing false leaves
// the kOpacity bit as it was and does not clear it; setFaceModifierFlag(kOpacity, false) does
// that.
void OdGiFaceStyleImpl::setOpacityLevel(double level, bool enable)
{
  m_opacityLevel = level;
  if (enable) m_faceModifiers |= kOpacity;
}

void OdGiFaceStyleImpl::setSpecularLevel(double level, bool enable)
{
  m_specularLevel = level;
  if (enable) m_faceModifiers |= kSpecular;
}

void OdGiFaceStyleImpl::setFaceColor1(const OdCmColorBase& color, bool enable)
{
  m_faceColor1 = color;
  // The mode is a single value and not a bit set, so enabling here replaces whichever mode was
  // chosen before. With enable false the colour is stored and the mode stays.
  if (enable) m_faceColorMode = 3;
}

// Both colours keep their own field: enabling colour 1 and then colour 2 ends in mode 4 with
// colour 1 still stored.
void OdGiFaceStyleImpl::setFaceColor2(const OdCmColorBase& color, bool enable)
{
  m_faceColor2 = color;
  if (enable) m_faceColorMode = 4;
}

OdGiEdgeStyleImpl::OdGiEdgeStyleImpl()
{
  // The foreground method, which the colour keeps as colour index 7.
  m_edgeColor.setColorMethod(0xC5);
  m_silhouetteColor.setColorMethod(0xC5);
  m_intersectionColor.setColorMethod(0xC5);
  m_obscuredColor.setColorIndex(257);
}

void OdGiEdgeStyleImpl::setEdgeStyleFlag(OdUInt32 flag, bool enable)
{
  m_edgeStyles = withFlag(m_edgeStyles, flag, enable);
}

void OdGiEdgeStyleImpl::setEdgeModifierFlag(OdUInt32 flag, bool enable)
{
  m_edgeModifiers = withFlag(m_edgeModifiers, flag, enable);
}

// This setter and those below write only m_edgeModifiers when enabled, never m_edgeStyles. As with
// the face setters, enable false keeps an already set bit, and clearing it takes
// setEdgeModifierFlag.
void OdGiEdgeStyleImpl::setEdgeColor(const OdCmColorBase& color, bool enable)
{
  m_edgeColor = color;
  if (enable) m_edgeModifiers |= kEdgeColor;
}

void OdGiEdgeStyleImpl::setEdgeOpacityLevel(double level, bool enable)
{
  m_opacityLevel = level;
  if (enable) m_edgeModifiers |= kEdgeOpacity;
}

void OdGiEdgeStyleImpl::setEdgeWidth(OdInt32 width, bool enable)
{
  m_edgeWidth = width;
  if (enable) m_edgeModifiers |= kEdgeWidth;
}

void OdGiEdgeStyleImpl::setEdgeOverhang(OdInt32 overhang, bool enable)
{
  m_overhangAmount = overhang;
  if (enable) m_edgeModifiers |= kEdgeOverhang;
}

void OdGiEdgeStyleImpl::setEdgeJitter(OdInt32 jitter, bool enable)
{
  m_jitterAmount = jitter;
  if (enable) m_edgeModifiers |= kEdgeJitter;
}

void OdGiEdgeStyleImpl::setHaloGap(OdInt32 gap, bool enable)
{
  m_haloGap = gap;
  if (enable) m_edgeModifiers |= kEdgeHaloGap;
}
