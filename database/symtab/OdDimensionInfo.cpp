// OdDimensionInfo: defaults, copy and the two derived values of older releases.
#include "database/symtab/OdDimensionInfo.h"

OdDimensionInfo::OdDimensionInfo()
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) , m_##name(imperial)
    : m_reserved(0)
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
{
}

OdDimensionInfo::~OdDimensionInfo() = default;

OdDimensionInfo::OdDimensionInfo(const OdDimensionInfo& other) : OdDimensionInfo() { *this = other; }

OdDimensionInfo& OdDimensionInfo::operator=(const OdDimensionInfo& other)
{
  if (this == &other) return *this;
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = other.m_##name;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return *this;
}

void OdDimensionInfo::setDefaults(int measurement)
{
  if (measurement == 0) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = imperial;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  } else {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = metric;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  }
}

OdInt16 OdDimensionInfo::dimfit() const
{
  if (m_dimatfit < 0 || m_dimatfit > 3 || m_dimtmove < 0 || m_dimtmove > 2) return 3;
  if (m_dimtmove == 0) return m_dimatfit;
  return m_dimtmove == 1 ? 4 : 5;
}

void OdDimensionInfo::setDimfit(OdInt16 value)
{
  static const OdInt16 kAtfit[6] = {0, 1, 2, 3, 3, 3};
  static const OdInt16 kTmove[6] = {0, 0, 0, 0, 1, 2};
  if (value < 0 || value > 5) {
    m_dimatfit = 3;
    m_dimtmove = 0;
    return;
  }
  m_dimatfit = kAtfit[value];
  m_dimtmove = kTmove[value];
}

OdInt16 OdDimensionInfo::dimunit() const
{
  static const OdInt16 kDecimalFrac[6] = {1, 2, 3, 4, 5, 8};
  static const OdInt16 kStackedFrac[6] = {1, 2, 3, 6, 7, 8};
  if (m_dimlunit < 1 || m_dimlunit > 6 || m_dimfrac < 0 || m_dimfrac > 2) return 2;
  return m_dimfrac == 2 ? kStackedFrac[m_dimlunit - 1] : kDecimalFrac[m_dimlunit - 1];
}

void OdDimensionInfo::setDimunit(OdInt16 value)
{
  static const OdInt16 kLunit[8] = {1, 2, 3, 4, 5, 4, 5, 6};
  static const OdInt16 kFrac[8] = {0, 0, 0, 0, 0, 2, 2, 0};
  if (value < 1 || value > 8) {
    m_dimlunit = 2;
    m_dimfrac = 2;
    return;
  }
  m_dimlunit = kLunit[value - 1];
  m_dimfrac = kFrac[value - 1];
}

bool OdDimensionInfo::sameValues(const OdDimensionInfo& other) const
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (!(m_##name == other.m_##name)) return false;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return true;
}
