// The default graphics-node and context-data links.
#include "database/objects/OdDbObjectServiceLinks.h"

OdDbGsNodeLink::~OdDbGsNodeLink() = default;
void OdDbGsNodeLink::objectReplaced(void*, OdDbObject*, OdDbObject*) {}
bool OdDbGsNodeLink::sameModel(void*, void*) { return true; }
void OdDbGsNodeLink::objectErased(void*, OdDbObject*) {}
void OdDbGsNodeLink::objectAdded(void*, OdDbObject*) {}

OdDbContextDataLink::~OdDbContextDataLink() = default;
void OdDbContextDataLink::objectClosed(OdDbContextDataManager*, OdDbObject*) {}
void OdDbContextDataLink::writeToFiler(OdDbContextDataManager*, OdDbDwgFiler*) {}
void OdDbContextDataLink::readFromFiler(OdDbContextDataManager*, OdDbDwgFiler*, OdDbObject*) {}
void OdDbContextDataLink::objectHandedOver(OdDbContextDataManager*, OdDbObject*) {}
void OdDbContextDataLink::extensionDictionaryTaken(OdDbContextDataManager*, OdDbObject*) {}

namespace {
OdDbGsNodeLink s_defaultGsNodeLink;
OdDbGsNodeLink* s_gsNodeLink = &s_defaultGsNodeLink;
OdDbContextDataLink s_defaultContextDataLink;
OdDbContextDataLink* s_contextDataLink = &s_defaultContextDataLink;
}  // namespace

void odDbSetGsNodeLink(OdDbGsNodeLink* link) { s_gsNodeLink = link ? link : &s_defaultGsNodeLink; }
OdDbGsNodeLink& odDbGsNodeLink() { return *s_gsNodeLink; }
void odDbSetContextDataLink(OdDbContextDataLink* link) { s_contextDataLink = link ? link : &s_defaultContextDataLink; }
OdDbContextDataLink& odDbContextDataLink() { return *s_contextDataLink; }
