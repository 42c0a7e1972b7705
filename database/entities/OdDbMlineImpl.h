// The implementation of the multiline entity and its vertex records. Internal to database/.
#pragma once
#include <cfloat>
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

// The parameters of one style element at one vertex.
struct MlineElementParams
{
  OdArray<double> m_areaFillParams;
  // First the distance along the miter to the element, then the pen-down / pen-up distances
  // along the segment.
  OdArray<double> m_segmentParams;
};

struct MlineVertex
{
  OdGePoint3d m_point;
  OdGeVector3d m_direction;  // unit direction of the segment starting here
  OdGeVector3d m_miter;      // unit miter direction
  OdArray<MlineElementParams> m_elementParams;  // one per style element
};

class OdDbMlineImpl : public OdDbEntityImpl
{
public:
  // The justification offset, computed on demand; the largest double means not computed.
  double m_cachedJustificationOffset = DBL_MAX;
  double m_scale = 1.0;                           // DXF 40
  OdGePoint3d m_basePoint;                        // DXF 10
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;   // DXF 210
  OdInt16 m_flags = 0;                            // DXF 71
  OdUInt8 m_justification = 1;                    // DXF 70: 0 top, 1 zero, 2 bottom
  OdUInt8 m_lineCount = 0;                        // DXF 73: the style's element count
  OdArray<MlineVertex> m_vertices;                // DXF 72 counts them
  OdDbObjectId m_styleId;                         // DXF 340
};
