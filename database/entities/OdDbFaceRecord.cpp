// OdDbFaceRecord: run-time class and construction.
#include "database/entities/OdDbFaceRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbVertexImpl.h"
#include "database/entities/OdDbFaceRecordImpl.h"

ODDB_DEFINE_MAP_CLASS(OdDbFaceRecord, OdDbFaceRecordImpl)

OdDbFaceRecord::OdDbFaceRecord(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFaceRecord::~OdDbFaceRecord() = default;
