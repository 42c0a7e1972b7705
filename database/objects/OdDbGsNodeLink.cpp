// The default graphics-node link.
#include "database/objects/OdDbGsNodeLink.h"

// Supplies do-nothing graphics-node hooks and keeps a single pointer to the link in force. The
// pointer starts at the default object and returns to it on null; an installed link is not owned,
// so it must outlive its use here.
OdDbGsNodeLink::~OdDbGsNodeLink() = default;
void OdDbGsNodeLink::objectReplaced(void*, OdDbObject*, OdDbObject*) {}
bool OdDbGsNodeLink::sameModel(void*, void*) { return true; }
void OdDbGsNodeLink::objectErased(void*, OdDbObject*) {}
void OdDbGsNodeLink::objectAdded(void*, OdDbObject*) {}
void* OdDbGsNodeLink::addToCache(const OdDbObject*) { return nullptr; }
void OdDbGsNodeLink::highlight(void*, const OdGiPathNode&, bool) {}
void OdDbGsNodeLink::objectModified(void*, OdDbObject*, const OdDbObjectId&) {}

namespace {
OdDbGsNodeLink s_defaultGsNodeLink;
OdDbGsNodeLink* s_gsNodeLink = &s_defaultGsNodeLink;
}  // namespace

void odDbSetGsNodeLink(OdDbGsNodeLink* link) { s_gsNodeLink = link ? link : &s_defaultGsNodeLink; }
OdDbGsNodeLink& odDbGsNodeLink() { return *s_gsNodeLink; }
