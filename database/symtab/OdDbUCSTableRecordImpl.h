// The implementation of a UCS record: the coordinate system with its orthographic data and
// the origins of its orthographic views. Internal to database/.
#pragma once
#include "database/layouts/OdDbViewInfo.h"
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

// The coordinate system itself is the shared UCS data (its named UCS id is filed in DWG only).
class OdDbUCSTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdUCSInfo
{
public:
  OdArray<OdDbUCSOrthoOrigin> m_orthoOrigins;
};
ODDB_IMPL_OF(OdDbUCSTableRecord, OdDbUCSTableRecordImpl);
