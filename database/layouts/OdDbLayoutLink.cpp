// The default layout link: no tables, no dictionaries, imperial, an empty header.
#include "database/layouts/OdDbLayoutLink.h"

namespace
{
// An instance of the base class itself, so a caller gets its harmless answers when nothing is
// installed and needs no null test.
OdDbLayoutLink s_defaultLink;
OdDbLayoutLink* s_pLink = nullptr;
}  // namespace

OdDbLayoutLink::~OdDbLayoutLink() = default;
OdDbObjectId OdDbLayoutLink::modelSpaceId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbLayoutLink::paperSpaceId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbLayoutLink::viewTableId(OdDbDatabase*) { return OdDbObjectId(); }
OdDbObjectId OdDbLayoutLink::layoutDictionaryId(OdDbDatabase*, bool) { return OdDbObjectId(); }
OdDbObjectId OdDbLayoutLink::plotSettingsDictionaryId(OdDbDatabase*, bool) { return OdDbObjectId(); }
bool OdDbLayoutLink::isMetric(OdDbDatabase*) { return false; }
OdGePoint3d OdDbLayoutLink::headerPoint(OdDbDatabase*, OdDbLayoutHeaderValue, bool) { return OdGePoint3d(); }
// The point is dropped: after setting (1, 2, 0), headerPoint still answers the origin.
void OdDbLayoutLink::setHeaderPoint(OdDbDatabase*, OdDbLayoutHeaderValue, bool, const OdGePoint3d&) {}
bool OdDbLayoutLink::headerSwitch(OdDbDatabase*, OdDbLayoutHeaderValue, bool) { return false; }
void OdDbLayoutLink::setHeaderSwitch(OdDbDatabase*, OdDbLayoutHeaderValue, bool, bool) {}

void odDbSetLayoutLink(OdDbLayoutLink* link) { s_pLink = link; }
// The choice is made on each call, so a reference kept across odDbSetLayoutLink still names the
// earlier link. An installed link must outlive its use here, as only its address is held.
OdDbLayoutLink& odDbLayoutLink() { return s_pLink ? *s_pLink : s_defaultLink; }
