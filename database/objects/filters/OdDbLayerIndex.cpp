// OdDbLayerIndex: run-time class, the filtered iterator over the index's id buffers, and the
// DWG and DXF filing.
#include "database/objects/filters/OdDbLayerIndex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbIdBuffer.h"
#include "database/objects/filters/OdDbBlockIterator.h"
#include "database/objects/filters/OdDbIndexImpl.h"
#include "database/objects/filters/OdDbLayerFilter.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
struct LayerIndexEntry
{
  OdString m_layerName;
  OdUInt32 m_idCount = 0;    // the buffer's id count, as filed
  OdDbObjectId m_bufferId;  // hard owner
};

class OdDbLayerIndexImpl : public OdDbIndexImpl
{
public:
  OdArray<LayerIndexEntry> m_entries;
  LayerIndexEntry m_pending;  // DXF reading: the entry its groups are building
};

}  // namespace
ODDB_IMPL_OF(OdDbLayerIndex, OdDbLayerIndexImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLayerIndex, OdDbLayerIndexImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLayerIndex, OdDbLayerIndex_pseudoConstructor)

OdDbLayerIndex::OdDbLayerIndex(OdDbObjectImpl* impl) : OdDbIndex(impl) {}
OdDbLayerIndex::~OdDbLayerIndex() = default;

// ---- the iterator ---------------------------------------------------------------------------------

namespace
{
// The entities of the filter's layers: one id buffer iterator per layer, in the filter's order.
class OdDbLayerIndexIterator : public OdDbFilteredBlockIterator
{
public:
  OdDbLayerIndexPtr m_index;  // counted: the index lives as long as the walk
  OdArray<OdDbIdBufferIteratorPtr> m_buffers;
  OdUInt32 m_position = 0;

  bool atEnd() const { return m_position >= m_buffers.size(); }
  // From the current buffer on, the first one that is not exhausted.
  void settle()
  {
    while (!atEnd() && m_buffers[m_position]->done()) {
      ++m_position;
      if (!atEnd()) m_buffers[m_position]->start();
    }
  }
  void start() override
  {
    m_position = 0;
    if (!atEnd()) m_buffers[0]->start();
  }
  OdDbObjectId next() override
  {
    if (atEnd()) return OdDbObjectId();
    m_buffers[m_position]->next();
    settle();
    return currentId();
  }
  OdDbObjectId currentId() const override { return atEnd() ? OdDbObjectId() : m_buffers[m_position]->id(); }
  bool seek(const OdDbObjectId& id) override
  {
    for (m_position = 0; !atEnd(); ++m_position)
      if (m_buffers[m_position]->seek(id)) return true;
    return false;
  }
  double hitEstimate() const override { return 0.0; }
  bool admits(const OdDbObjectId&) const override { return true; }
};
}  // namespace

OdDbFilteredBlockIteratorPtr OdDbLayerIndex::newFilteredIterator(const OdDbFilter* filter) const
{
  const OdDbLayerFilter* layers = dynamic_cast<const OdDbLayerFilter*>(filter);
  if (!layers) throw OdError_NotThatKindOfClass(filter ? filter->isA() : nullptr, OdDbLayerFilter::desc());
  if (!isCurrent() || !layers->isValid(database())) return OdDbFilteredBlockIteratorPtr();
  OdSmartPtr<OdDbLayerIndexIterator> it = OdRxObjectImpl<OdDbLayerIndexIterator>::createObject();
  it->m_index = const_cast<OdDbLayerIndex*>(this);
  const OdUInt32 count = layers->layerCount();
  for (OdUInt32 i = 0; i < count; ++i) {
    OdDbObjectPtr object = bufferIdOf(layers->layerAt(i)).openObjectOrThrow(OdDbObject::kForRead);
    OdDbIdBufferPtr buffer = OdDbIdBuffer::castFrom(object.get());
    if (buffer.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbIdBuffer::desc());
    it->m_buffers.append(buffer->newIterator());
  }
  it->start();
  return OdDbFilteredBlockIteratorPtr(it.get());
}

// ---- the layer index ------------------------------------------------------------------------------

OdUInt32 OdDbLayerIndex::numEntries() const { return readImpl(this)->m_entries.size(); }

namespace
{
const LayerIndexEntry& entryAt(const OdDbLayerIndexImpl* d, OdUInt32 index)
{
  if (index >= d->m_entries.size()) throw OdError_InvalidIndex();
  return d->m_entries[index];
}
}  // namespace

OdString OdDbLayerIndex::layerAt(OdUInt32 index) const { return entryAt(readImpl(this), index).m_layerName; }
OdUInt32 OdDbLayerIndex::idCountAt(OdUInt32 index) const { return entryAt(readImpl(this), index).m_idCount; }
OdDbObjectId OdDbLayerIndex::bufferIdAt(OdUInt32 index) const { return entryAt(readImpl(this), index).m_bufferId; }

void OdDbLayerIndex::addEntry(const OdString& layerName, const OdDbObjectId& bufferId, OdUInt32 idCount)
{
  LayerIndexEntry entry;
  entry.m_layerName = layerName;
  entry.m_bufferId = bufferId;
  entry.m_idCount = idCount;
  writeImpl(this)->m_entries.append(entry);
}

OdDbObjectId OdDbLayerIndex::bufferIdOf(const OdString& layerName) const
{
  for (const LayerIndexEntry& entry : readImpl(this)->m_entries)
    if (entry.m_layerName.compareNoCase(layerName) == 0) return entry.m_bufferId;
  return OdDbObjectId();
}

namespace
{

// In a file or for an id filer only, the entries (count, then per entry id count, name and
// buffer); other filers carry the base only. An entry takes at least its id count and its
// name (two bits each) in the data stream.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLayerIndexImpl> fileDwg(Io& io, Self& d)
{
  io.onRead(d, [](auto& self) { self.m_entries.clear(); });
  if (!io.isFile() && io.kind() != OdDbFiler::kIdFiler) return;
  io.array32(d.m_entries, 4, [](auto& walker, auto& entry) {
    walker.int32(entry.m_idCount);
    walker.text(entry.m_layerName);
    walker.hardOwnership(entry.m_bufferId);
  });
}

// Per entry 8 name, 360 buffer, 90 id count. A 90 ends an entry; the name and buffer stay for
// an entry that does not give its own.
void readName(OdDbDxfFiler* filer, OdDbLayerIndexImpl& d, OdDbObject*)
{
  d.m_pending.m_layerName = filer->readString();
}
void readBuffer(OdDbDxfFiler* filer, OdDbLayerIndexImpl& d, OdDbObject*)
{
  d.m_pending.m_bufferId = filer->readObjectId();
}
void readIdCount(OdDbDxfFiler* filer, OdDbLayerIndexImpl& d, OdDbObject*)
{
  d.m_pending.m_idCount = filer->readUInt32();
  d.m_entries.append(d.m_pending);
}
void writeEntries(OdDbDxfFiler* filer, const OdDbLayerIndexImpl& d, const OdDbObject*)
{
  for (const LayerIndexEntry& entry : d.m_entries) {
    filer->writeString(8, entry.m_layerName);
    filer->writeObjectId(360, entry.m_bufferId);
    filer->writeInt32(90, OdInt32(entry.m_idCount));
  }
}
void startEntry(OdDbDxfFiler*, OdDbLayerIndexImpl& d, OdDbObject*) { d.m_pending = LayerIndexEntry(); }

using LayerIndexRows = DxfRows<OdDbLayerIndexImpl>;
const DxfTable<OdDbLayerIndexImpl> kLayerIndexDxf(OD_T("AcDbLayerIndex"),
                                    {
                                        LayerIndexRows::custom(8, &readName, &writeEntries),
                                        LayerIndexRows::custom(360, &readBuffer, nullptr),
                                        LayerIndexRows::custom(90, &readIdCount, nullptr),
                                    },
                                    nullptr, {&startEntry, &startEntry});
}  // namespace

ODDB_DEFINE_FILING(OdDbLayerIndex, OdDbIndex, kLayerIndexDxf)
