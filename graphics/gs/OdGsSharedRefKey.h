// OdGsSharedRefKey: what block references must have alike to draw their block from one shared
// definition: the effective traits they draw under (the plot style only while a plot is made:
// otherwise type 2 and no id) and the lengths of the three axes of their transform. A block
// node keeps its definitions in a map ordered by it.
#pragma once
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"

struct OdGsSharedRefKey
{
  OdDbStub* m_layer = nullptr;
  OdDbStub* m_lineType = nullptr;
  OdUInt32 m_color = 0;
  OdInt32 m_lineWeight = 0;
  double m_lineTypeScale = 1.0;
  OdInt32 m_plotStyleNameType = 2;
  OdDbStub* m_plotStyleNameId = nullptr;
  OdDbStub* m_material = nullptr;
  OdUInt32 m_transparency = 0;
  double m_scale[3] = {1.0, 1.0, 1.0};

  OdGsSharedRefKey() = default;
  OdGsSharedRefKey(const OdGiSubEntityTraitsValues& traits, bool plotGeneration, const double scale[3]);
  // Layer, linetype and colour unsigned, lineweight signed, then the linetype scale, material,
  // transparency and the three scales (doubles within 1e-10 are equal), then the plot style
  // type and id: the first field that differs decides.
  bool operator<(const OdGsSharedRefKey& other) const;
};
