// The implementation of a UCS record: the coordinate system with its orthographic data and
// the origins of its orthographic views. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

// The origin of one orthographic view (type 1 to 6) built on a UCS.
struct OdDbUCSOrthoOrigin
{
  OdInt16 m_type = 0;
  OdGePoint3d m_origin;
};

class OdDbUCSTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  OdGePoint3d m_origin;
  OdGeVector3d m_xAxis = OdGeVector3d(1.0, 0.0, 0.0);
  OdGeVector3d m_yAxis = OdGeVector3d(0.0, 1.0, 0.0);
  OdInt16 m_orthoViewType = 0;
  double m_elevation = 0.0;
  OdDbObjectId m_baseUcsId;
  OdDbObjectId m_namedUcsId;  // filed in DWG only
  OdArray<OdDbUCSOrthoOrigin> m_orthoOrigins;
};
