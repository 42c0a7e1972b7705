// OdGiVisualStyle: copy, comparison and the preset configurations.
#include "runtime/gi/OdGiVisualStyle.h"

#include "runtime/OdRxClass.h"

// Works wholly through the virtual accessors of the face, edge and display sub-styles, so any
// implementation can be copied, compared or configured whatever way it stores them. The presets
// are rows of one constant table indexed by the type number, and a parallel table gives their
// names under the same index. Configuring picks a row and writes it, together with the values
// common to all presets, into the three sub-styles in place.
KIT_RX_DEFINE(OdGiVisualStyle, OdRxObject);

// The sub-styles are handed over one by one to the virtual setters, so the two styles may be of
// different implementing classes.
OdGiVisualStyle& OdGiVisualStyle::set(const OdGiVisualStyle& other)
{
  setFaceStyle(other.faceStyle());
  setEdgeStyle(other.edgeStyle());
  setDisplayStyle(other.displayStyle());
  return *this;
}

// Comparison stops at the first sub-style that differs, and only these three parts count, not the
// class of the other object.
bool OdGiVisualStyle::isEqualStyle(const OdGiVisualStyle& other) const
{
  return faceStyle().isEqualStyle(other.faceStyle()) && edgeStyle().isEqualStyle(other.edgeStyle()) &&
         displayStyle().isEqualStyle(other.displayStyle());
}

namespace {
// The values by which the presets differ; everything else is common to all of them.
struct Preset
{
  // The table rows are filled by position, so the order of these fields must stay that of the
  // columns in kPresets.
  OdInt32 lightingModel, lightingQuality, faceColorMode;
  // 30 in the first four presets and -30 in the others.
  double specular;
  OdUInt32 faceColor2;
  OdUInt32 faceModifiers;
  OdInt32 edgeModel;
  OdUInt32 edgeStyles;
  // Both are 1 except in 3D Hidden, where the obscured one is 2, and Linepattern, where both are
  // 7.
  OdInt32 obscuredLinetype, intersectionLinetype;
  // 40 for 3D Hidden and Conceptual, 1 for the other presets.
  double crease;
  OdUInt32 edgeModifiers;
  OdUInt32 edgeColor;
  OdInt16 silhouetteWidth;
  OdUInt32 displaySettings;
  // Nonzero only for Dim (-50) and Brighten (50); those two rows are otherwise identical.
  double brightness;
};

// Packed colours: the top byte is the colour method (0xC2 is true colour) and the lower bytes hold
// the colour itself.
const OdUInt32 kWhite = 0xC2FFFFFF;
const OdUInt32 kGrey = 0xC2808080;
const OdUInt32 kIndex7 = 0xC3000007;
const OdUInt32 kNoColor = 0xC8000000;

// Indexed by type; type 10 has no preset.
const Preset kPresets[17] = {
    {2, 1, 1, 30, kWhite, 2, 0, 4, 1, 1, 1.0, 8, kIndex7, 5, 13, 0},          // Flat
    {2, 1, 1, 30, kWhite, 2, 1, 4, 1, 1, 1.0, 0, kNoColor, 5, 13, 0},         // FlatWithEdges
    {2, 2, 1, 30, kWhite, 2, 0, 4, 1, 1, 1.0, 0, kIndex7, 5, 13, 0},          // Gouraud
    {2, 2, 1, 30, kWhite, 2, 1, 4, 1, 1, 1.0, 0, kNoColor, 5, 13, 0},         // GouraudWithEdges
    {0, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 0, kNoColor, 5, 1, 0},         // 2dWireframe
    {0, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 0, kNoColor, 5, 1, 0},         // 3dWireframe
    {1, 2, 2, -30, kWhite, 0, 2, 2, 2, 1, 40.0, 0, kNoColor, 3, 1, 0},        // 3D Hidden
    {1, 0, 1, -30, kWhite, 0, 0, 4, 1, 1, 1.0, 8, kIndex7, 5, 1, 0},          // Basic
    {2, 2, 0, -30, kWhite, 0, 1, 0, 1, 1, 1.0, 8, 0xC2787878, 5, 13, 0},      // Realistic
    {3, 2, 0, -30, kWhite, 0, 2, 2, 1, 1, 40.0, 8, kIndex7, 3, 1, 0},         // Conceptual
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                         // 10: none
    {2, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 8, kIndex7, 5, 1, -50},        // Dim
    {2, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 8, kIndex7, 5, 1, 50},         // Brighten
    {2, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 12, kIndex7, 5, 1, 0},         // Thicken
    {2, 2, 0, -30, kWhite, 0, 1, 4, 7, 7, 1.0, 8, kIndex7, 5, 1, 0},          // Linepattern
    {2, 2, 0, -30, kWhite, 0, 1, 4, 1, 1, 1.0, 8, kIndex7, 5, 1, 0},          // Facepattern
    {2, 2, 3, -30, kGrey, 0, 1, 4, 1, 1, 1.0, 8, kGrey, 5, 1, 0},             // ColorChange
};

// Must stay in step with kPresets and the Type enumeration; the null at index 10 keeps the later
// names at their own numbers.
const OdChar* const kPresetNames[17] = {
    u"Flat",      u"FlatWithEdges", u"Gouraud",    u"GouraudWithEdges", u"2dWireframe", u"3dWireframe",
    u"3D Hidden", u"Basic",         u"Realistic",  u"Conceptual",       nullptr,        u"Dim",
    u"Brighten",  u"Thicken",       u"Linepattern", u"Facepattern",     u"ColorChange"};
}  // namespace

const OdChar* OdGiVisualStyle::presetName(OdUInt32 type)
{
  // The range test comes before the lookup; type 10 passes it and gets its null from the table.
  return type < 17 ? kPresetNames[type] : nullptr;
}

void OdGiVisualStyle::configureForType(OdUInt32 type)
{
  // Row 10 is only a filler of zeros, so it has to be turned away here or it would overwrite the
  // style. The type is unsigned, so a negative number converted to it is also above 16.
  if (type > 16 || type == kCustom) return;
  const Preset& p = kPresets[type];
  // Every preset makes the same calls in the same order; colours go straight to the colour
  // objects, so they touch no modifier bit and no colour mode.
  OdGiFaceStyle& face = faceStyle();
  face.setLightingModel(p.lightingModel);
  face.setLightingQuality(p.lightingQuality);
  face.setFaceColorMode(p.faceColorMode);
  face.setOpacityLevel(-0.6, false);
  face.setSpecularLevel(p.specular, false);
  face.faceColor2().setColor(p.faceColor2);
  face.setFaceModifiers(p.faceModifiers);

  OdGiEdgeStyle& edge = edgeStyle();
  edge.setEdgeModel(p.edgeModel);
  edge.setEdgeStyles(p.edgeStyles);
  // From here on, preset values mix with constants that are the same for all presets; a value that
  // has to vary by preset needs a field and a column in the table.
  edge.intersectionColor().setColor(kIndex7);
  edge.obscuredColor().setColor(kNoColor);
  edge.setObscuredLinetype(p.obscuredLinetype);
  edge.setCreaseAngle(p.crease);
  edge.setEdgeModifiers(p.edgeModifiers);
  edge.edgeColor().setColor(p.edgeColor);
  edge.setEdgeOpacityLevel(1.0, false);
  edge.setEdgeWidth(1, false);
  edge.setEdgeOverhang(6, false);
  edge.setEdgeJitter(2, false);
  edge.silhouetteColor().setColor(kIndex7);
  edge.setSilhouetteWidth(p.silhouetteWidth);
  edge.setHaloGap(0, false);
  edge.setIsolineCount(0);
  edge.setHidePrecision(false);
  edge.setEdgeStyleApply(0);
  edge.setIntersectionLinetype(p.intersectionLinetype);

  OdGiDisplayStyle& display = displayStyle();
  display.setDisplaySettings(p.displaySettings);
  display.setBrightness(p.brightness);
  display.setShadowType(0);
}
