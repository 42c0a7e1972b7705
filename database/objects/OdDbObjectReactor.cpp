// OdDbObjectReactor: the default notifications do nothing.
#include "database/objects/OdDbObjectReactor.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbObjectReactor, OdRxObject);

OdDbObjectReactor::OdDbObjectReactor() = default;
OdDbObjectReactor::~OdDbObjectReactor() = default;
void OdDbObjectReactor::cancelled(const OdDbObject*) {}
void OdDbObjectReactor::copied(const OdDbObject*, const OdDbObject*) {}
void OdDbObjectReactor::erased(const OdDbObject*, bool) {}
void OdDbObjectReactor::goodbye(const OdDbObject*) {}
void OdDbObjectReactor::openedForModify(const OdDbObject*) {}
void OdDbObjectReactor::modified(const OdDbObject*) {}
void OdDbObjectReactor::modifiedGraphics(const OdDbObject*) {}
void OdDbObjectReactor::subObjModified(const OdDbObject*, const OdDbObject*) {}
void OdDbObjectReactor::modifyUndone(const OdDbObject*) {}
void OdDbObjectReactor::modifiedXData(const OdDbObject*) {}
void OdDbObjectReactor::unappended(const OdDbObject*) {}
void OdDbObjectReactor::reappended(const OdDbObject*) {}
void OdDbObjectReactor::objectClosed(const OdDbObjectId&) {}
