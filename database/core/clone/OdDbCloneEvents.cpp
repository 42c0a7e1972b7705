// The copy notifications: each walks a snapshot of the event service's reactors and skips a
// reactor that has left the live list meanwhile; one added meanwhile waits for the next.
#include "database/core/clone/OdDbCloneEvents.h"

#include "database/core/database/OdRxEvent.h"

namespace {
bool isLive(const OdArray<OdRxEventReactorPtr>& live, const OdRxEventReactor* reactor)
{
  for (unsigned i = 0; i < live.size(); ++i)
    if (live[i].get() == reactor) return true;
  return false;
}

template <class F>
void fire(F notify)
{
  // The service stays alive while its reactors run, even if one takes it out of the registry.
  const OdRxEventPtr service = odRxEvent();
  OdRxEventImpl* impl = dynamic_cast<OdRxEventImpl*>(service.get());
  if (!impl) return;
  const OdArray<OdRxEventReactorPtr> snapshot = impl->reactors();
  for (unsigned i = 0; i < snapshot.size(); ++i) {
    OdRxEventReactor* reactor = snapshot[i].get();
    if (isLive(impl->reactors(), reactor)) notify(reactor);
  }
}
}  // namespace

void odDbFireBeginDeepClone(OdDbDatabase* to, OdDbIdMapping& map)
{
  fire([&](OdRxEventReactor* r) { r->beginDeepClone(to, map); });
}
void odDbFireBeginDeepCloneXlation(OdDbIdMapping& map)
{
  fire([&](OdRxEventReactor* r) { r->beginDeepCloneXlation(map); });
}
void odDbFireAbortDeepClone(OdDbIdMapping& map)
{
  fire([&](OdRxEventReactor* r) { r->abortDeepClone(map); });
}
void odDbFireEndDeepClone(OdDbIdMapping& map)
{
  fire([&](OdRxEventReactor* r) { r->endDeepClone(map); });
}
void odDbFireBeginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map)
{
  fire([&](OdRxEventReactor* r) { r->beginWblockObjects(from, map); });
}
void odDbFireWblockNotice(OdDbDatabase* database)
{
  fire([&](OdRxEventReactor* r) { r->wblockNotice(database); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from)
{
  fire([&](OdRxEventReactor* r) { r->beginWblock(to, from); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId)
{
  fire([&](OdRxEventReactor* r) { r->beginWblock(to, from, blockId); });
}
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& basePoint)
{
  fire([&](OdRxEventReactor* r) { r->beginWblock(to, from, basePoint); });
}
void odDbFireOtherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  fire([&](OdRxEventReactor* r) { r->otherWblock(to, map, from); });
}
void odDbFireAbortWblock(OdDbDatabase* to)
{
  fire([&](OdRxEventReactor* r) { r->abortWblock(to); });
}
void odDbFireEndWblock(OdDbDatabase* to)
{
  fire([&](OdRxEventReactor* r) { r->endWblock(to); });
}
void odDbFireBeginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from)
{
  fire([&](OdRxEventReactor* r) { r->beginInsert(to, blockName, from); });
}
void odDbFireBeginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from)
{
  fire([&](OdRxEventReactor* r) { r->beginInsert(to, transform, from); });
}
void odDbFireOtherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  fire([&](OdRxEventReactor* r) { r->otherInsert(to, map, from); });
}
void odDbFireAbortInsert(OdDbDatabase* to)
{
  fire([&](OdRxEventReactor* r) { r->abortInsert(to); });
}
void odDbFireEndInsert(OdDbDatabase* to)
{
  fire([&](OdRxEventReactor* r) { r->endInsert(to); });
}
