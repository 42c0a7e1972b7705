// OdDbIdBuffer: run-time class, construction, the list with its iterator and the DWG and
// DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbIdBuffer.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbIdBufferImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxObjectImpl.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbIdBuffer, OdDbIdBufferImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbIdBuffer, OdDbIdBuffer_pseudoConstructor)

OdDbIdBuffer::OdDbIdBuffer(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbIdBuffer::~OdDbIdBuffer() = default;

namespace
{

// Reading a file grows the list by at most this many entries at a time, so a damaged count
// is never allocated at once.
const OdUInt32 kReadStep = 65535;

// The leading byte, the count and the ids. A file holds the ids that are not erased (null
// ones read back are dropped); the other filers (copy, undo, clone) carry every entry.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbIdBufferImpl> fileDwg(Io& io, Self& d)
{
  io.uint8(d.m_leadingByte);
  if constexpr (Io::kReading) {
    OdInt32 count = 0;
    io.int32(count);
    if (count < 0) {
      io.fail(eInvalidInput, __LINE__);
      return;
    }
    d.m_ids.clear();
    if (io.isFile()) {
      for (OdInt32 i = 0; i < count && io.status() == eOk; ++i) {
        if (d.m_ids.size() == d.m_ids.physicalLength()) d.m_ids.reserve(d.m_ids.size() + kReadStep);
        OdDbObjectId id;
        io.softPointer(id);
        if (!id.isNull()) d.m_ids.append(id);
      }
    } else {
      d.m_ids.resize(OdUInt32(count));
      for (OdUInt32 i = 0; i < d.m_ids.size(); ++i) io.softPointer(d.m_ids[i]);
    }
  } else {
    OdInt32 count = 0;
    if (io.isFile()) {
      for (const OdDbObjectId& id : d.m_ids)
        if (!id.isErased()) ++count;
    } else {
      count = OdInt32(d.m_ids.size());
    }
    io.int32(count);
    for (const OdDbObjectId& id : d.m_ids)
      if (!io.isFile() || !id.isErased()) io.softPointer(id);
  }
}

// One 330 per entry, null and erased ones included; every 330 read is appended.
void writeIds(OdDbDxfFiler* filer, const OdDbIdBufferImpl& d, const OdDbObject*)
{
  for (const OdDbObjectId& id : d.m_ids) filer->writeObjectId(330, id);
}
void readId(OdDbDxfFiler* filer, OdDbIdBufferImpl& d, OdDbObject*) { d.m_ids.append(filer->readObjectId()); }

using IdBufferRows = DxfRows<OdDbIdBufferImpl>;
const DxfTable<OdDbIdBufferImpl> kIdBufferDxf(OD_T("AcDbIdBuffer"), {
    IdBufferRows::custom(330, &readId, &writeIds),
});

class IteratorImpl : public OdDbIdBufferIterator
{
public:
  OdDbIdBufferPtr m_buffer;  // counted: the buffer lives as long as the iterator
  OdUInt32 m_position = 0;

  const OdArray<OdDbObjectId>& ids() const { return readImpl(m_buffer.get())->m_ids; }
  void start() override { m_position = 0; }
  bool done() const override { return m_position >= m_buffer->numIds(); }
  void next() override { ++m_position; }
  OdDbObjectId id() const override
  {
    if (m_position >= ids().size()) throw OdError_InvalidIndex();
    return ids()[m_position];
  }
  bool seek(const OdDbObjectId& id) override
  {
    for (start(); !done(); next())
      if (ids()[m_position] == id) return true;
    return false;
  }
  void removeCurrentId() override
  {
    OdDbIdBufferImpl* impl = writeImpl(m_buffer.get());
    if (m_position >= impl->m_ids.size()) throw OdError_InvalidIndex();
    impl->m_ids.removeAt(m_position);
  }
};
}  // namespace

OdUInt32 OdDbIdBuffer::numIds() const { return readImpl(this)->m_ids.size(); }

OdDbIdBufferIteratorPtr OdDbIdBuffer::newIterator() const
{
  readImpl(this);
  OdSmartPtr<IteratorImpl> it = OdRxObjectImpl<IteratorImpl>::createObject();
  it->m_buffer = const_cast<OdDbIdBuffer*>(this);
  return OdDbIdBufferIteratorPtr(it.get());
}

void OdDbIdBuffer::addId(const OdDbObjectId& id) { writeImpl(this)->m_ids.append(id); }

void OdDbIdBuffer::removeAll()
{
  OdDbIdBufferImpl* impl = writeImpl(this);
  impl->m_ids.clear();
  impl->m_leadingByte = 0;
}

ODDB_DEFINE_FILING(OdDbIdBuffer, OdDbObject, kIdBufferDxf)

