// Filing steps shared by the leader and the feature control frame. Internal to database/.
#pragma once
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdSmartPtr.h"

class OdDbDimStyleTableRecord;
class OdDbDxfFiler;
class OdDbObject;

// A normal along z goes to and comes from DWG as exactly (0, 0, 1) or, for a z that is not
// positive, (0, 0, -1).
OdGeVector3d odDbDwgAxisNormal(const OdGeVector3d& normal);
// The dimension style named by the string value of the group just read, looked up in the
// object's drawing (else the filer's); null when the table has no such record. OdError
// eNoDatabase without a drawing.
OdDbObjectId odDbDimStyleNamed(OdDbDxfFiler* filer, const OdDbObject* object);
// Group 3, the style's name (empty without a style), written in every case.
void odDbWriteDimStyleName(OdDbDxfFiler* filer, const OdDbObjectId& styleId);
// The dimension style record of the id (open for read); OdError_NotThatKindOfClass for an id
// that opens as anything else or not at all.
OdSmartPtr<OdDbDimStyleTableRecord> odDbDimStyleRecordOf(const OdDbObjectId& recordId);

// The DXF row of the dimension style's name, for an implementation with m_dimStyleId.
template <class Impl>
DxfRow odDbDimStyleNameRow()
{
  return DxfRows<Impl>::custom(
      3, [](OdDbDxfFiler* filer, Impl& d, OdDbObject* object) { d.m_dimStyleId = odDbDimStyleNamed(filer, object); },
      [](OdDbDxfFiler* filer, const Impl& d, const OdDbObject*) { odDbWriteDimStyleName(filer, d.m_dimStyleId); });
}
