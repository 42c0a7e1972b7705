// OdDbFrame: run-time class (abstract: no instances, DWG version 0, no names).
#include "database/entities/ole/OdDbFrame.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_LISTED_CLASS(OdDbFrame, odNullConstructor)

OdDbFrame::OdDbFrame(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbFrame::~OdDbFrame() = default;
