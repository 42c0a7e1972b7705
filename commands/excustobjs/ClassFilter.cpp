// ClassFilter and ViewportSelFilter: the class check of a selection.
#include "commands/excustobjs/ClassFilter.h"

#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"

bool ClassFilter::acceptsAppendId(const OdDbObjectId& id, const OdDbSelectionMethod*)
{
  try {
    OdDbObjectPtr object = id.openObjectOrThrow();
    return !m_accepted || object->supportsClass(m_accepted);
  } catch (const OdError&) {
    return false;  // an object that does not open stays out
  }
}

bool ClassFilter::acceptsRemoveId(const OdDbObjectId& id, const OdDbSelectionMethod* method)
{
  return acceptsAppendId(id, method);
}

int ClassFilter::addDrawables(OdGsView*) { return 0; }
void ClassFilter::removeDrawables(OdGsView*) {}

ViewportSelFilter::ViewportSelFilter() : ClassFilter(OdDbViewport::desc()) {}
