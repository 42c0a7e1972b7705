// The copy notifications, sent through the event service's own senders.
#include "database/core/clone/OdDbCloneEvents.h"

#include "database/core/database/OdRxEvent.h"

namespace {
// Runs the sender of the registered event service, which notifies under its lock over a
// snapshot of its reactors; nothing is sent without a service of the kit's class.
template <class F>
void fire(F send)
{
  // The service stays alive while its reactors run, even if one takes it out of the registry.
  const OdRxEventPtr service = odRxEvent();
  if (OdRxEventImpl* impl = dynamic_cast<OdRxEventImpl*>(service.get())) send(*impl);
}
}  // namespace

void odDbFireBeginDeepClone(OdDbDatabase* to, OdDbIdMapping& map)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginDeepClone(to, map); });
}
void odDbFireBeginDeepCloneXlation(OdDbIdMapping& map)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginDeepCloneXlation(map); });
}
void odDbFireAbortDeepClone(OdDbIdMapping& map)
{
  fire([&](OdRxEventImpl& e) { e.fireAbortDeepClone(map); });
}
void odDbFireEndDeepClone(OdDbIdMapping& map)
{
  fire([&](OdRxEventImpl& e) { e.fireEndDeepClone(map); });
}
void odDbFireBeginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginWblockObjects(from, map); });
}
void odDbFireWblockNotice(OdDbDatabase* database)
{
  fire([&](OdRxEventImpl& e) { e.fireWblockNotice(database); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginWblock(to, from); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginWblock(to, from, blockId); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& basePoint)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginWblock(to, from, basePoint); });
}
void odDbFireOtherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  fire([&](OdRxEventImpl& e) { e.fireOtherWblock(to, map, from); });
}
void odDbFireAbortWblock(OdDbDatabase* to)
{
  fire([&](OdRxEventImpl& e) { e.fireAbortWblock(to); });
}
void odDbFireEndWblock(OdDbDatabase* to)
{
  fire([&](OdRxEventImpl& e) { e.fireEndWblock(to); });
}
void odDbFireBeginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginInsert(to, blockName, from); });
}
void odDbFireBeginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from)
{
  fire([&](OdRxEventImpl& e) { e.fireBeginInsert(to, transform, from); });
}
void odDbFireOtherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  fire([&](OdRxEventImpl& e) { e.fireOtherInsert(to, map, from); });
}
void odDbFireAbortInsert(OdDbDatabase* to)
{
  fire([&](OdRxEventImpl& e) { e.fireAbortInsert(to); });
}
void odDbFireEndInsert(OdDbDatabase* to)
{
  fire([&](OdRxEventImpl& e) { e.fireEndInsert(to); });
}
