// OdDbFrame: run-time class (abstract: no instances, DWG version 0, no names).
#include "database/entities/ole/OdDbFrame.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_CLASS(OdDbFrame, OdDbEntity, OD_T("AcDbFrame"), odNullConstructor, 0, 0, 0, OdString(), OdString())

OdDbFrame::OdDbFrame(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFrame::~OdDbFrame() = default;
