// OdGsSharedRefKey: the key of a shared definition and its order.
#include "graphics/gs/OdGsSharedRefKey.h"
#include <cstdint>

// Builds a key from the effective traits and the three axis lengths, and orders keys field by
// field so that an ordered map can find the definition that like references share. Outside
// plotting the plot style fields take fixed values, so references that differ only in plot style
// get equal keys.
OdGsSharedRefKey::OdGsSharedRefKey(const OdGiSubEntityTraitsValues& traits, bool plotGeneration, const double scale[3])
    : m_layer(traits.m_layer),
      m_lineType(traits.m_lineType),
      m_color(traits.m_color.color()),
      m_lineWeight(OdInt32(traits.m_lineWeight)),
      m_lineTypeScale(traits.m_lineTypeScale),
      m_plotStyleNameType(plotGeneration ? OdInt32(traits.m_plotStyleNameType) : 2),
      m_plotStyleNameId(plotGeneration ? traits.m_plotStyleNameId : nullptr),
      m_material(traits.m_material),
      m_transparency(traits.m_transparency)
{
  for (int i = 0; i < 3; ++i) m_scale[i] = scale[i];
}

namespace
{
// -1, 0 or 1 as a orders before, with or after b.
template <class T>
int order(T a, T b)
{
  return a < b ? -1 : (b < a ? 1 : 0);
}
// Ids are compared by address as integers, since the language leaves the order of unrelated
// pointers unspecified. The order can therefore change from run to run.
int orderIds(const OdDbStub* a, const OdDbStub* b) { return order(std::uintptr_t(a), std::uintptr_t(b)); }
int orderDoubles(double a, double b)
{
  // Lengths worked out from different matrices may differ in their last digits: 1.0 and
  // 1.00000000005 count as equal here, 1.0 and 1.0000000002 do not.
  if (a - b <= 1e-10 && b - a <= 1e-10) return 0;
  return a < b ? -1 : 1;
}
}  // namespace

bool OdGsSharedRefKey::operator<(const OdGsSharedRefKey& o) const
{
  const int steps[] = {orderIds(m_layer, o.m_layer),
                       orderIds(m_lineType, o.m_lineType),
                       order(m_color, o.m_color),
                       order(m_lineWeight, o.m_lineWeight),
                       orderDoubles(m_lineTypeScale, o.m_lineTypeScale),
                       orderIds(m_material, o.m_material),
                       order(m_transparency, o.m_transparency),
                       orderDoubles(m_scale[0], o.m_scale[0]),
                       orderDoubles(m_scale[1], o.m_scale[1]),
                       orderDoubles(m_scale[2], o.m_scale[2]),
                       order(m_plotStyleNameType, o.m_plotStyleNameType),
                       orderIds(m_plotStyleNameId, o.m_plotStyleNameId)};
  // With equal layers and linetypes but colours 3 and 5, the colour step is -1 and the answer is
  // true, whatever the later steps hold.
  for (int s : steps)
    if (s) return s < 0;
  return false;
}
