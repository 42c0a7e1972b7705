// OdGiSubEntityTraitsValues: the plain record of every trait value a drawable can set on its
// geometry, and the bits of the traits-changed mask. The vectorizer keeps what the drawable set
// and the effective (resolved) values in two of them; every stage reads the effective one.
#pragma once
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTypes.h"
#include "runtime/color/OdCmEntityColor.h"

// Bits of the traits-changed mask.
enum OdGiTraitsChangedBits : OdUInt32 {
  kColorChanged = 0x1,
  kLayerChanged = 0x2,
  kLineTypeChanged = 0x4,
  kFillTypeChanged = 0x8,
  kLineWeightChanged = 0x10,
  kLineTypeScaleChanged = 0x20,
  kThicknessChanged = 0x40,
  kPlotStyleChanged = 0x80,
  kMaterialChanged = 0x100,
  kMapperChanged = 0x200,
  kVisualStyleChanged = 0x400,
  kTransparencyChanged = 0x800,
  kDrawFlagsChanged = 0x1000,
  kSelectionGeomChanged = 0x2000,
  kShadowFlagsChanged = 0x4000,
  kSectionableChanged = 0x8000,
  kSelectionFlagsChanged = 0x10000,
  kAllTraitsChanged = 0x7ffff
};

class OdGiSubEntityTraitsValues
{
public:
  // Layer state flags.
  enum { kLayerOff = 0x1, kLayerFrozen = 0x2 };
  // Bits of the flag word above the auxiliary byte.
  enum { kSelectionGeomFlag = 0x100, kSectionableFlag = 0x200 };

  OdUInt32 m_layerFlags = 0;
  OdCmEntityColor m_color = OdCmEntityColor::fromIndex(7);
  OdDbStub* m_layer = nullptr;
  OdDbStub* m_lineType = nullptr;
  OdGiFillType m_fillType = kOdGiFillNever;
  OdDb::LineWeight m_lineWeight = OdDb::kLnWt000;
  double m_lineTypeScale = 1.0;
  double m_thickness = 0.0;
  OdDb::PlotStyleNameType m_plotStyleNameType = OdDb::kPlotStyleNameIsDictDefault;
  OdDbStub* m_plotStyleNameId = nullptr;
  OdDbStub* m_material = nullptr;
  bool m_hasMapper = false;
  OdGiMapperData m_mapper;
  OdDbStub* m_visualStyle = nullptr;
  OdUInt32 m_transparency = kOdGiTransparencyOpaque;
  OdUInt32 m_drawFlags = 0;
  OdGiSubEntityTraits::ShadowFlags m_shadowFlags = OdGiSubEntityTraits::kShadowsCastAndReceive;
  OdUInt16 m_flags = 0;   // low byte: auxiliary flags

  // Null without a mapper.
  const OdGiMapperData* mapper() const { return m_hasMapper ? &m_mapper : nullptr; }
  OdUInt8 selectionFlags() const { return OdUInt8(m_flags & 0xff); }
  bool selectionGeom() const { return (m_flags & kSelectionGeomFlag) != 0; }
  bool sectionable() const { return (m_flags & kSectionableFlag) != 0; }
};
