// OdCellGridProperties: a set of border properties, the members named by its mask
// (OdCellGridFormat::Override bits) counting, taken from or given to the borders of a cell
// format.
#pragma once
#include "database/tables/OdCellFormat.h"

struct OdCellGridProperties
{
  OdInt32 m_propertyMask = 0;
  OdInt32 m_lineStyle = 1;
  OdInt32 m_lineWeight = -2;
  OdDbObjectId m_linetype;
  OdCmColor m_color;
  OdInt32 m_visibility = 0;
  double m_doubleLineSpacing = 0.045;

  // The masked members from the border, and into it (its own mask and the rest untouched).
  void takeFrom(const OdCellGridFormat& grid)
  {
    if (m_propertyMask & OdCellGridFormat::kLineStyle) m_lineStyle = grid.m_lineStyle;
    if (m_propertyMask & OdCellGridFormat::kLineWeight) m_lineWeight = grid.m_lineWeight;
    if (m_propertyMask & OdCellGridFormat::kLinetype) m_linetype = grid.m_linetype;
    if (m_propertyMask & OdCellGridFormat::kColor) m_color = grid.m_color;
    if (m_propertyMask & OdCellGridFormat::kVisibility) m_visibility = grid.m_visibility;
    if (m_propertyMask & OdCellGridFormat::kDoubleLineSpacing) m_doubleLineSpacing = grid.m_doubleLineSpacing;
  }
  void giveTo(OdCellGridFormat& grid) const
  {
    if (m_propertyMask & OdCellGridFormat::kLineStyle) grid.m_lineStyle = m_lineStyle;
    if (m_propertyMask & OdCellGridFormat::kLineWeight) grid.m_lineWeight = m_lineWeight;
    if (m_propertyMask & OdCellGridFormat::kLinetype) grid.m_linetype = m_linetype;
    if (m_propertyMask & OdCellGridFormat::kColor) grid.m_color = m_color;
    if (m_propertyMask & OdCellGridFormat::kVisibility) grid.m_visibility = m_visibility;
    if (m_propertyMask & OdCellGridFormat::kDoubleLineSpacing) grid.m_doubleLineSpacing = m_doubleLineSpacing;
  }
};
