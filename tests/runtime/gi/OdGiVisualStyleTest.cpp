// Visual style copy, comparison and the preset configurations, over an in-memory implementation
// that can either keep (database flavour) or clear (graphics cache flavour) a bit on enable false.
#include <gtest/gtest.h>

#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiVisualStyle.h"

namespace {
// Keeps a colour as one 32-bit word that color() returns unchanged, so the tests can compare a
// stored colour with a literal such as 0xC2808080. A colour that was never set reads 0xC0000000.
class Color : public OdCmColorBase
{
public:
  OdUInt32 value = 0xC0000000;
  OdUInt32 color() const override { return value; }
  void setColor(OdUInt32 v) override { value = v; }
};

// Enabling sets the bit in either flavour; the two differ only on disable. With bits 12, bit 4 and
// enable false, the result is 8 when clearOnDisable is true and stays 12 when it is false.
void applyBit(OdUInt32& bits, OdUInt32 bit, bool enable, bool clearOnDisable)
{
  if (enable) bits |= bit;
  else if (clearOnDisable) bits &= ~bit;
}

// Setters that take a value and an enable flag store the value in both cases, so a disabled level
// still reads back. The flag then reaches a modifier bit for the two levels, or the colour mode
// for the two colours.
class Face : public OdGiFaceStyle
{
public:
  // Chooses the flavour for the two level setters. It has no say over setFaceModifierFlag or over
  // the colour setters.
  bool clear = false;
  OdInt32 model = 0, quality = 0, mode = 0;
  OdUInt32 mods = 0;
  double opacity = 0, specular = 0;
  Color c1, c2;
  void setLightingModel(OdInt32 v) override { model = v; }
  OdInt32 lightingModel() const override { return model; }
  void setLightingQuality(OdInt32 v) override { quality = v; }
  OdInt32 lightingQuality() const override { return quality; }
  void setFaceColorMode(OdInt32 v) override { mode = v; }
  OdInt32 faceColorMode() const override { return mode; }
  void setFaceModifiers(OdUInt32 v) override { mods = v; }
  // The explicit flag setter passes true, so disabling clears the bit in both flavours. That
  // leaves the setters with a value as the place where the flavours can diverge.
  void setFaceModifierFlag(OdUInt32 f, bool e) override { applyBit(mods, f, e, true); }
  OdUInt32 faceModifiers() const override { return mods; }
  bool isFaceModifierFlagSet(OdUInt32 f) const override { return (mods & f) != 0; }
  // The comma expression stores the level first and then touches the kOpacity bit. With e false
  // and clear false, a kOpacity bit that an earlier call set stays on beside the new value.
  void setOpacityLevel(double v, bool e) override { opacity = v, applyBit(mods, kOpacity, e, clear); }
  double opacityLevel() const override { return opacity; }
  void setSpecularLevel(double v, bool e) override { specular = v, applyBit(mods, kSpecular, e, clear); }
  double specularLevel() const override { return specular; }
  // Enabling a face colour changes the mode instead of a modifier bit: 3 here, 4 in setFaceColor2.
  // Disabling leaves the mode as it was, so when both colours are enabled the later call decides,
  // and a setFaceColorMode call after either one overrides it.
  void setFaceColor1(const OdCmColorBase& c, bool e) override
  {
    // The word is read out of the source colour, so this object's colour stays its own and holds
    // no reference to the caller's.
    c1.value = c.color();
    if (e) mode = 3;
  }
  OdCmColorBase& faceColor1() override { return c1; }
  const OdCmColorBase& faceColor1() const override { return c1; }
  void setFaceColor2(const OdCmColorBase& c, bool e) override
  {
    c2.value = c.color();
    if (e) mode = 4;
  }
  OdCmColorBase& faceColor2() override { return c2; }
  const OdCmColorBase& faceColor2() const override { return c2; }
};

// Keeps two separate bit words: styles, changed only through the edge style setters, and mods,
// which the modifier setters share with the setters for colour, opacity, width, overhang, jitter
// and halo gap. Since those share mods, a later setEdgeModifiers call replaces whatever their
// enable flags did.
class Edge : public OdGiEdgeStyle
{
public:
  bool clear = false;
  OdInt32 model = 0, obscuredLt = 0, interLt = 0, width = 0, overhang = 0, jitter = 0, halo = 0, apply = 0;
  OdUInt32 styles = 0, mods = 0;
  double crease = 0, opacity = 0;
  OdInt16 silhouette = 0, isolines = 0;
  bool hide = false;
  Color inter, obscured, edge, silhouetteColorValue;
  void setEdgeModel(OdInt32 v) override { model = v; }
  OdInt32 edgeModel() const override { return model; }
  void setEdgeStyles(OdUInt32 v) override { styles = v; }
  // Clears on disable in both flavours, as setEdgeModifierFlag does.
  void setEdgeStyleFlag(OdUInt32 f, bool e) override { applyBit(styles, f, e, true); }
  OdUInt32 edgeStyles() const override { return styles; }
  bool isEdgeStyleFlagSet(OdUInt32 f) const override { return (styles & f) != 0; }
  // This setter has no enable flag and leaves mods alone, and the same holds for the obscured and
  // silhouette colours. Only the edge colour has a modifier bit.
  void setIntersectionColor(const OdCmColorBase& c) override { inter.value = c.color(); }
  OdCmColorBase& intersectionColor() override { return inter; }
  const OdCmColorBase& intersectionColor() const override { return inter; }
  void setObscuredColor(const OdCmColorBase& c) override { obscured.value = c.color(); }
  OdCmColorBase& obscuredColor() override { return obscured; }
  const OdCmColorBase& obscuredColor() const override { return obscured; }
  void setObscuredLinetype(OdInt32 v) override { obscuredLt = v; }
  OdInt32 obscuredLinetype() const override { return obscuredLt; }
  void setIntersectionLinetype(OdInt32 v) override { interLt = v; }
  OdInt32 intersectionLinetype() const override { return interLt; }
  void setCreaseAngle(double v) override { crease = v; }
  double creaseAngle() const override { return crease; }
  void setEdgeModifiers(OdUInt32 v) override { mods = v; }
  void setEdgeModifierFlag(OdUInt32 f, bool e) override { applyBit(mods, f, e, true); }
  OdUInt32 edgeModifiers() const override { return mods; }
  bool isEdgeModifierFlagSet(OdUInt32 f) const override { return (mods & f) != 0; }
  // The colour word is stored even when e is false. With clear false such a call cannot turn
  // kEdgeColor off; setEdgeModifierFlag or setEdgeModifiers is needed for that.
  void setEdgeColor(const OdCmColorBase& c, bool e) override { edge.value = c.color(), applyBit(mods, kEdgeColor, e, clear); }
  OdCmColorBase& edgeColor() override { return edge; }
  const OdCmColorBase& edgeColor() const override { return edge; }
  void setEdgeOpacityLevel(double v, bool e) override { opacity = v, applyBit(mods, kEdgeOpacity, e, clear); }
  double edgeOpacityLevel() const override { return opacity; }
  void setEdgeWidth(OdInt32 v, bool e) override { width = v, applyBit(mods, kEdgeWidth, e, clear); }
  OdInt32 edgeWidth() const override { return width; }
  void setEdgeOverhang(OdInt32 v, bool e) override { overhang = v, applyBit(mods, kEdgeOverhang, e, clear); }
  OdInt32 edgeOverhang() const override { return overhang; }
  void setEdgeJitter(OdInt32 v, bool e) override { jitter = v, applyBit(mods, kEdgeJitter, e, clear); }
  OdInt32 edgeJitter() const override { return jitter; }
  void setSilhouetteColor(const OdCmColorBase& c) override { silhouetteColorValue.value = c.color(); }
  OdCmColorBase& silhouetteColor() override { return silhouetteColorValue; }
  const OdCmColorBase& silhouetteColor() const override { return silhouetteColorValue; }
  void setSilhouetteWidth(OdInt16 v) override { silhouette = v; }
  OdInt16 silhouetteWidth() const override { return silhouette; }
  void setHaloGap(OdInt32 v, bool e) override { halo = v, applyBit(mods, kEdgeHaloGap, e, clear); }
  OdInt32 haloGap() const override { return halo; }
  void setIsolineCount(OdInt16 v) override { isolines = v; }
  OdInt16 isolineCount() const override { return isolines; }
  void setHidePrecision(bool v) override { hide = v; }
  bool hidePrecision() const override { return hide; }
  void setEdgeStyleApply(OdInt32 v) override { apply = v; }
  OdInt32 edgeStyleApply() const override { return apply; }
};

// Needs no flavour switch: no setter here pairs a value with an enable flag, and the one flag
// setter clears on disable.
class Display : public OdGiDisplayStyle
{
public:
  OdUInt32 settings = 0;
  OdInt32 aux = 0, shadow = 0;
  double bright = 0;
  void setDisplaySettings(OdUInt32 v) override { settings = v; }
  void setDisplaySettingsFlag(OdUInt32 f, bool e) override { applyBit(settings, f, e, true); }
  OdUInt32 displaySettings() const override { return settings; }
  bool isDisplaySettingsFlagSet(OdUInt32 f) const override { return (settings & f) != 0; }
  void setAuxiliaryValue(OdInt32 v) override { aux = v; }
  OdInt32 auxiliaryValue() const override { return aux; }
  void setBrightness(double v) override { bright = v; }
  double brightness() const override { return bright; }
  void setShadowType(OdInt32 v) override { shadow = v; }
  OdInt32 shadowType() const override { return shadow; }
};

// Owns its three parts as members, so the references from faceStyle(), edgeStyle() and
// displayStyle() are valid as long as the style lives, and changes through them are changes to the
// style. The three set functions pass a source to the part's own set() and leave the part object
// itself in place.
class Style : public OdGiVisualStyle
{
public:
  // The default gives the flavour that keeps bits on disable. Face and edge have to agree, because
  // a preset configures both through the same style.
  explicit Style(bool clearOnDisable = false)
  {
    face.clear = clearOnDisable;
    edge.clear = clearOnDisable;
  }
  // The parts are public so that the tests can read and alter raw fields without going through the
  // interface they are checking.
  OdRxObjectImpl<Face> face;
  OdRxObjectImpl<Edge> edge;
  OdRxObjectImpl<Display> display;
  const OdGiFaceStyle& faceStyle() const override { return face; }
  OdGiFaceStyle& faceStyle() override { return face; }
  const OdGiEdgeStyle& edgeStyle() const override { return edge; }
  OdGiEdgeStyle& edgeStyle() override { return edge; }
  const OdGiDisplayStyle& displayStyle() const override { return display; }
  OdGiDisplayStyle& displayStyle() override { return display; }
  void setFaceStyle(const OdGiFaceStyle& s) override { face.set(s); }
  void setEdgeStyle(const OdGiEdgeStyle& s) override { edge.set(s); }
  void setDisplayStyle(const OdGiDisplayStyle& s) override { display.set(s); }
};
typedef OdRxObjectImpl<Style> TestStyle;
}  // namespace

TEST(OdGiVisualStyle, PresetValues)
{
  TestStyle s;
  s.configureForType(16);
  EXPECT_EQ(3, s.face.mode);
  EXPECT_EQ(0xC2808080u, s.face.c2.value);
  EXPECT_EQ(0xC2808080u, s.edge.edge.value);
  EXPECT_EQ(-0.6, s.face.opacity);
  EXPECT_EQ(0xC3000007u, s.edge.inter.value);
  EXPECT_EQ(0xC8000000u, s.edge.obscured.value);
  // The range covers both ends, 0 and 16. Type 10 is left out because it has neither a name nor
  // settings, which the last line here and UnknownTypesChangeNothing check.
  for (OdUInt32 t = 0; t <= 16; ++t) {
    if (t == 10) continue;
    TestStyle v;
    v.configureForType(t);
    EXPECT_EQ(-0.6, v.face.opacity) << t;
    // Specular is +30 exactly when the specular modifier is on.
    EXPECT_EQ(v.face.mods == 2 ? 30.0 : -30.0, v.face.specular) << t;
    EXPECT_NE(nullptr, OdGiVisualStyle::presetName(t));
  }
  EXPECT_EQ(nullptr, OdGiVisualStyle::presetName(10));
}

// Types 4 and 5 produce equal styles. Types 11 to 14 each differ from type 15, but only within the
// four fields overwritten in the loop: brightness, edge modifiers and the two linetypes.
TEST(OdGiVisualStyle, PresetRelations)
{
  TestStyle a, b;
  a.configureForType(4);
  b.configureForType(5);
  EXPECT_TRUE(a.isEqualStyle(b));
  TestStyle base;
  base.configureForType(15);
  for (OdUInt32 t : {11u, 12u, 13u, 14u}) {
    TestStyle v;
    v.configureForType(t);
    EXPECT_FALSE(v.isEqualStyle(base)) << t;
    // These are the values type 15 has. If a preset from 11 to 14 differed from it in any further
    // compared field, the comparison below would still fail, so a new difference in a preset has
    // to be added here.
    v.display.bright = 0;
    v.edge.mods = 8;
    v.edge.obscuredLt = v.edge.interLt = 1;
    EXPECT_TRUE(v.isEqualStyle(base)) << t;
  }
}

TEST(OdGiVisualStyle, UnknownTypesChangeNothing)
{
  TestStyle s;
  // Type 9 first puts the style in a configured state. Starting from a fresh style, a reset to
  // defaults by type 10 or 17 would go unnoticed.
  s.configureForType(9);
  TestStyle before;
  before.set(s);
  s.configureForType(10);
  s.configureForType(17);
  EXPECT_TRUE(s.isEqualStyle(before));
}

// Both styles get the same preset, and 12 is 8 + 4 while the clearing one ends with 8. The
// flavours differ only on disable, so bit 4 was already on when a setter with enable false reached
// it.
TEST(OdGiVisualStyle, ClearingImplementationLosesTheEnableBitsOfThicken)
{
  TestStyle keep, clearing(true);
  keep.configureForType(13);
  clearing.configureForType(13);
  EXPECT_EQ(12u, keep.edge.mods);
  EXPECT_EQ(8u, clearing.edge.mods);
}

TEST(OdGiVisualStyle, CopyEndsWithTheOtherModifiersAndComparesColoursByValue)
{
  OdRxObjectImpl<Face> a, b;
  a.mods = 2;
  b.mods = 1;
  // The target starts with bit 1 and the source with bit 2. A result of 2, not 3, shows that the
  // copy drops the target's old modifiers, even though this face keeps bits when a level setter
  // disables them.
  b.set(a);
  EXPECT_EQ(2u, b.mods);
  EXPECT_TRUE(a.isEqualStyle(b));
  OdRxObjectImpl<Display> d1, d2;
  d2.aux = 1;
  EXPECT_FALSE(d1.isEqualStyle(d2));
  TestStyle s, t;
  s.configureForType(2);
  t.set(s);
  EXPECT_TRUE(t.isEqualStyle(s));
  // One changed colour word deep in the edge part must make the whole style unequal, so the
  // comparison has to look at the colour's value inside the nested part.
  t.edge.edge.value = 0xC3000001;
  EXPECT_FALSE(t.isEqualStyle(s));
}
