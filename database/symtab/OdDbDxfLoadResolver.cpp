// The resolver queue of a DXF load.
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/filing/OdDbFiler.h"
#include "database/filing/OdDbFilerController.h"

// Holds the fix-ups that a DXF load puts off until its end, and two name caches that spare table
// lookups for layers and blocks. Code that reads a record gets the queue through odDbDxfLoaderOf
// and hands it a resolver; resolveAll later runs and deletes what was queued. Each cache belongs
// to one drawing at a time: storing a name for another drawing empties it first, and a lookup for
// another drawing misses.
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
  // The list is set aside before anything runs, so a resolver queued by a running one lands in the
  // fresh member list and waits for the next resolveAll.
  OdArray<DxfLoadResolver*> queued = m_resolvers;
  m_resolvers = OdArray<DxfLoadResolver*>();
  // Deletes the resolvers on leaving, also when a resolve throws; those behind the one that threw
  // are then deleted without having run.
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

size_t OdDbDxfResolverQueue::NameHash::operator()(const std::u16string& name) const
{
  OdUInt64 hash = 14695981039346656037ull;
  for (const char16_t c : name) hash = (hash ^ OdUInt64(c)) * 1099511628211ull;
  return size_t(hash);
}

OdDbObjectId OdDbDxfResolverQueue::knownLayer(const OdDbDatabase* database, const OdString& name)
{
  // A null id means the name is not known here, not that the drawing lacks the layer.
  if (database != m_layerDatabase || m_layers.empty()) return OdDbObjectId();
  m_probe.assign(name.c_str(), size_t(name.getLength()));
  const auto found = m_layers.find(m_probe);
  return found == m_layers.end() ? OdDbObjectId() : found->second;
}

OdDbObjectId OdDbDxfResolverQueue::knownLayer(const OdDbDatabase* database, const char* bytes, size_t size)
{
  if (database != m_layerDatabase || m_layerBytes.empty()) return OdDbObjectId();
  m_byteProbe.assign(bytes, size);
  const auto found = m_layerBytes.find(m_byteProbe);
  return found == m_layerBytes.end() ? OdDbObjectId() : found->second;
}

void OdDbDxfResolverQueue::setKnownLayer(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id)
{
  if (database != m_layerDatabase) {
    m_layers.clear();
    m_layerBytes.clear();
    m_layerDatabase = database;
  }
  const OdChar* chars = name.c_str();
  const size_t length = size_t(name.getLength());
  m_layers[std::u16string(chars, length)] = id;
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) {
    // The name is already in m_layers by now, so a character from 128 up only keeps it out of the
    // byte lookup.
    if (chars[i] >= 128) return;
    bytes[i] = char(chars[i]);
  }
  m_layerBytes[bytes] = id;
}

void OdDbDxfResolverQueue::forgetKnownLayers()
{
  m_layers.clear();
  m_layerBytes.clear();
  m_layerDatabase = nullptr;
  // Forgetting the layers drops the blocks too, while forgetKnownBlocks leaves the layers alone.
  forgetKnownBlocks();
}

OdDbObjectId OdDbDxfResolverQueue::knownBlock(const OdDbDatabase* database, const OdString& name)
{
  if (database != m_blockDatabase || m_blocks.empty()) return OdDbObjectId();
  m_probe.assign(name.c_str(), size_t(name.getLength()));
  const auto found = m_blocks.find(m_probe);
  return found == m_blocks.end() ? OdDbObjectId() : found->second;
}

void OdDbDxfResolverQueue::setKnownBlock(const OdDbDatabase* database, const OdString& name, const OdDbObjectId& id)
{
  if (database != m_blockDatabase) {
    m_blocks.clear();
    m_blockDatabase = database;
  }
  m_blocks[std::u16string(name.c_str(), size_t(name.getLength()))] = id;
}

void OdDbDxfResolverQueue::forgetKnownBlocks()
{
  m_blocks.clear();
  m_blockDatabase = nullptr;
}

OdDbDxfResolverQueue* odDbDxfLoaderOf(OdDbFiler* filer)
{
  OdDbFilerController* controller = filer ? filer->controller() : nullptr;
  return controller ? controller->dxfResolverQueue() : nullptr;
}
