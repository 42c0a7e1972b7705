// Filing steps shared by the leader and the feature control frame.
#include "database/dimensions/OdDbDimFiling.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Turns normals, style names and style ids into the form that filing needs, and opens style
// records for callers that cannot go on without one. A name that is not found gives a null id,
// whereas a record of the wrong class throws. The axis test is exact: (0, 0, 0.5) becomes (0, 0,
// 1), the zero vector becomes (0, 0, -1), and any other direction passes unscaled.
OdGeVector3d odDbDwgAxisNormal(const OdGeVector3d& normal)
{
  if (normal.x == 0.0 && normal.y == 0.0) return OdGeVector3d(0.0, 0.0, normal.z > 0.0 ? 1.0 : -1.0);
  return normal;
}

OdDbObjectId odDbDimStyleNamed(OdDbDxfFiler* filer, const OdDbObject* object)
{
  // Read before anything can throw, so the group's value is consumed in every case. The drawing is
  // checked next, so even an empty name throws without one.
  const OdString name = filer->readString();
  OdDbDatabase* db = object && object->database() ? object->database() : filer->database();
  if (!db) throw OdError(eNoDatabase);
  if (name.isEmpty()) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getDimStyleTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

void odDbWriteDimStyleName(OdDbDxfFiler* filer, const OdDbObjectId& styleId)
{
  filer->writeString(3, odDbSymbolTableRecordName(styleId));
}

OdDbDimStyleTableRecordPtr odDbDimStyleRecordOf(const OdDbObjectId& recordId)
{
  OdDbObjectPtr object = recordId.openObject();
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::castFrom(object.get());
  if (record.isNull())
    throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbDimStyleTableRecord::desc());
  return record;
}
