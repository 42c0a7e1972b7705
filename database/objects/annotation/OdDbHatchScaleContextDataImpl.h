// The implementations of the hatch scale and hatch view context data. Internal to database/.
#pragma once
#include "database/hatches/OdDbHatchImpl.h"
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"

class OdDbHatchScaleContextDataImpl : public OdDbAnnotScaleObjectContextDataImpl
{
public:
  OdArray<OdHatchPatternLine> m_patternLines;            // DXF 78 counts them
  double m_patternScale = 1.0;                           // DXF 40
  OdGeVector3d m_referenceDirection = OdGeVector3d::kXAxis;  // DXF 10
  // The hatch's loop records: type flags (2 polyline, 0x200 annotative) and owned geometry.
  OdArray<OdDbHatchImpl::Loop> m_loops;
  // The stroke cache, never filed.
  OdArray<OdGePoint2d> m_strokeStarts, m_strokeEnds;
  bool m_strokesValid = false;
};
ODDB_IMPL_OF(OdDbHatchScaleContextData, OdDbHatchScaleContextDataImpl);

class OdDbHatchViewContextDataImpl : public OdDbHatchScaleContextDataImpl
{
public:
  OdDbObjectId m_referencedObject;  // soft pointer, DXF 330
  OdGeVector3d m_direction;         // DXF 10
  double m_angle = 0.0;             // radians, DXF 51 in degrees
  bool m_flag = false;              // DXF 290
};
ODDB_IMPL_OF(OdDbHatchViewContextData, OdDbHatchViewContextDataImpl);

// A pattern line through the 2D matrix: its base point mapped, its offset through the linear
// part, its angle along the mapped direction and its dashes by the length that direction gets.
void odDbTransformHatchPatternLine(OdHatchPatternLine& line, const OdGeMatrix2d& xform);
