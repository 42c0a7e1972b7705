// Deferred fix-ups of a DXF load. A record read from DXF that names what it refers to (an
// arrow block, a text style) before the tables holding those are read queues a resolver with
// the loader, which runs every queued resolver once the whole file is read.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbFiler;

class DxfLoadResolver
{
public:
  virtual ~DxfLoadResolver();
  virtual void resolve() = 0;
};

// The part of a DXF loader that keeps the resolvers. A loader (a filer controller) derives
// from it as well; resolveAll runs the resolvers in the order they were queued and empties
// the queue, also when one raises.
class OdDbDxfResolverQueue
{
public:
  OdDbDxfResolverQueue() = default;
  virtual ~OdDbDxfResolverQueue();
  OdDbDxfResolverQueue(const OdDbDxfResolverQueue&) = delete;
  OdDbDxfResolverQueue& operator=(const OdDbDxfResolverQueue&) = delete;
  // Takes ownership.
  void addResolver(DxfLoadResolver* resolver);
  void resolveAll();
  unsigned size() const { return m_resolvers.size(); }
  // The layer that the entity read last named (the name as written) and the drawing's table
  // held: the entities after it on that layer take it without a lookup. The loader forgets it
  // at every section, before the tables can change.
  OdDbObjectId knownLayer(const OdDbDatabase* database, const OdString& name) const
  {
    return database == m_layerDatabase && name == m_layerName ? m_layerId : OdDbObjectId();
  }
  void setKnownLayer(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id);
  void forgetKnownLayer() { setKnownLayer(nullptr, OdString(), OdDbObjectId()); }

private:
  OdArray<DxfLoadResolver*> m_resolvers;
  const OdDbDatabase* m_layerDatabase = nullptr;
  OdString m_layerName;
  OdDbObjectId m_layerId;
};

// The filer's controller as the DXF loader's resolver queue; null when the controller is no
// DXF loader (or there is none).
OdDbDxfResolverQueue* odDbDxfLoaderOf(OdDbFiler* filer);
