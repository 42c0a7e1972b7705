// OdDbCommandContext and OdDbUserIO: the drawing forms of the editor interfaces, and the
// selection filters a drawing's user input asks.
#include "database/editor/OdDbCommandContext.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbUserIO.h"
#include "database/editor/OdEdSSetTracker.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbCommandContext, OdEdCommandContext);
KIT_RX_DEFINE(OdDbUserIO, OdEdUserIO);

OdDbCommandContext::OdDbCommandContext() = default;
OdDbCommandContext::~OdDbCommandContext() = default;
OdDbUserIO::OdDbUserIO() = default;
OdDbUserIO::~OdDbUserIO() = default;

OdDbDatabasePtr OdDbCommandContext::database() const { return OdDbDatabase::castFrom(databaseObject()); }

OdDbUserIO* OdDbCommandContext::dbUserIO()
{
  OdEdUserIO* io = userIO();
  OdDbUserIOPtr drawingIO = OdDbUserIO::castFrom(io);
  if (drawingIO.isNull()) throw OdError_NotThatKindOfClass(io ? io->isA() : nullptr, OdDbUserIO::desc());
  return drawingIO.get();
}

OdDbCommandContext* OdDbCommandContext::cast(OdEdCommandContext* context)
{
  OdDbCommandContextPtr drawing = OdDbCommandContext::castFrom(context);
  if (drawing.isNull())
    throw OdError_NotThatKindOfClass(context ? context->isA() : nullptr, OdDbCommandContext::desc());
  return drawing.get();
}

KIT_RX_DEFINE(OdSSetTracker, OdEdInputTracker);
KIT_RX_DEFINE(OdEdSSetTracker, OdSSetTracker);

OdSSetTracker::OdSSetTracker() = default;
OdSSetTracker::~OdSSetTracker() = default;
OdEdSSetTracker::OdEdSSetTracker() = default;
OdEdSSetTracker::~OdEdSSetTracker() = default;

bool OdEdSSetTracker::acceptsAppendId(const OdDbObjectId& id, const OdDbSelectionMethod* method)
{
  return acceptsAppend(id.stub(), method);
}

bool OdEdSSetTracker::acceptsRemoveId(const OdDbObjectId& id, const OdDbSelectionMethod* method)
{
  return acceptsRemove(id.stub(), method);
}

int OdEdSSetTracker::addDrawables(OdGsView*) { return 0; }
void OdEdSSetTracker::removeDrawables(OdGsView*) {}
