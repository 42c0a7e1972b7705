// The resolver queue of a DXF load.
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/filing/OdDbFiler.h"
#include "database/filing/OdDbFilerController.h"

DxfLoadResolver::~DxfLoadResolver() = default;

OdDbDxfResolverQueue::~OdDbDxfResolverQueue()
{
  for (unsigned i = 0; i < m_resolvers.size(); ++i) delete m_resolvers[i];
}

void OdDbDxfResolverQueue::addResolver(DxfLoadResolver* resolver)
{
  if (resolver) m_resolvers.append(resolver);
}

void OdDbDxfResolverQueue::resolveAll()
{
  OdArray<DxfLoadResolver*> queued = m_resolvers;
  m_resolvers = OdArray<DxfLoadResolver*>();
  struct Owner
  {
    OdArray<DxfLoadResolver*>& list;
    ~Owner()
    {
      for (unsigned i = 0; i < list.size(); ++i) delete list[i];
    }
  } owner{queued};
  for (unsigned i = 0; i < queued.size(); ++i) queued[i]->resolve();
}

void OdDbDxfResolverQueue::setKnownLayer(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id)
{
  m_layerDatabase = database;
  m_layerName = name;
  m_layerId = id;
}

OdDbDxfResolverQueue* odDbDxfLoaderOf(OdDbFiler* filer)
{
  OdDbFilerController* controller = filer ? filer->controller() : nullptr;
  return controller ? controller->dxfResolverQueue() : nullptr;
}
