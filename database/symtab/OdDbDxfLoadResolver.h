// Deferred fix-ups of a DXF load. A record read from DXF that names what it refers to (an
// arrow block, a text style) before the tables holding those are read queues a resolver with
// the loader, which runs every queued resolver once the whole file is read.
#pragma once
#include <string>
#include <unordered_map>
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
  // The layers that entities read so far named (each name as written) and the drawing's
  // table held: a later entity naming one takes it without a table lookup. The loader forgets
  // them at every section, before the tables can change.
  OdDbObjectId knownLayer(const OdDbDatabase* database, const OdString& name);
  // The same for a name given as its own bytes (each a character below 128).
  OdDbObjectId knownLayer(const OdDbDatabase* database, const char* bytes, size_t size);
  void setKnownLayer(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id);
  void forgetKnownLayers();
  // The blocks that block references read so far named, kept and forgotten as the layers are
  // (the loader forgets them also where a block definition starts).
  OdDbObjectId knownBlock(const OdDbDatabase* database, const OdString& name);
  void setKnownBlock(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id);
  void forgetKnownBlocks();

private:
  OdArray<DxfLoadResolver*> m_resolvers;
  const OdDbDatabase* m_layerDatabase = nullptr;  // the drawing the known layers are of
  // A layer name's characters mixed (FNV-1a): quick for short names, and a table of a few
  // names is searched by it rather than name by name.
  struct NameHash
  {
    size_t operator()(const std::u16string& name) const;
  };
  std::unordered_map<std::u16string, OdDbObjectId, NameHash> m_layers;
  std::u16string m_probe;  // the name looked up, its buffer kept from one lookup to the next
  // The names of m_layers whose characters are all below 128, as those bytes.
  std::unordered_map<std::string, OdDbObjectId> m_layerBytes;
  std::string m_byteProbe;
  const OdDbDatabase* m_blockDatabase = nullptr;  // the drawing the known blocks are of
  std::unordered_map<std::u16string, OdDbObjectId, NameHash> m_blocks;
};

// The filer's controller as the DXF loader's resolver queue; null when the controller is no
// DXF loader (or there is none).
OdDbDxfResolverQueue* odDbDxfLoaderOf(OdDbFiler* filer);
