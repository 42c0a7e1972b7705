// OdDbSpatialIndex: run-time class, the rebuild notes and the DWG and DXF filing.
#include "database/objects/filters/OdDbSpatialIndex.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/filters/OdDbBlockIterator.h"
#include "database/objects/filters/OdDbIndexImpl.h"
#include "database/filing/OdBinaryData.h"

namespace
{
class OdDbSpatialIndexImpl : public OdDbIndexImpl
{
public:
  OdDbObjectId m_indexedBlock;  // named by the last rebuild; never filed
  OdBinaryData m_data;
  OdArray<OdDbObjectId> m_ids;
  OdBinaryData m_trailingBits;  // what a file held after the known fields, bit for bit
  OdUInt32 m_trailingBitCount = 0;
  double m_values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};  // kept as read, not interpreted
};

const OdChar* const kEndText = OD_T("END ACDBSPATIALINDEX BINARY DATA");
}  // namespace
ODDB_IMPL_OF(OdDbSpatialIndex, OdDbSpatialIndexImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSpatialIndex, OdDbSpatialIndexImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSpatialIndex, OdDbSpatialIndex_pseudoConstructor)

OdDbSpatialIndex::OdDbSpatialIndex(OdDbObjectImpl* impl) : OdDbIndex(impl) {}
OdDbSpatialIndex::~OdDbSpatialIndex() = default;

namespace
{
// A spatial index read from a file leaves the drawing: out of its dictionary, then erased.
// An owner that cannot be opened or is no dictionary does not keep it from being erased.
void dropFromDrawing(OdDbSpatialIndex* index)
{
  OdDbObjectPtr owner = index->ownerId().openObject(OdDbObject::kForWrite);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(owner.get())) dictionary->removeId(index->objectId());
  owner.release();
  index->erase();
}
}  // namespace

OdDbFilteredBlockIteratorPtr OdDbSpatialIndex::newFilteredIterator(const OdDbFilter*) const
{
  return OdDbFilteredBlockIteratorPtr();
}

void OdDbSpatialIndex::rebuildAll(OdDbIndexUpdateData* data)
{
  if (data) writeImpl(this)->m_indexedBlock = data->m_blockId;
}

void OdDbSpatialIndex::rebuildChanged(OdDbBlockChangeIterator* changes)
{
  if (changes) writeImpl(this)->m_indexedBlock = changes->updateData().m_blockId;
}

OdDbObjectId OdDbSpatialIndex::indexedBlock() const { return readImpl(this)->m_indexedBlock; }

OdResult OdDbSpatialIndex::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  const OdResult base = OdDbIndex::readDwgFields(filer);
  if (base != eOk) return base;
  OdDbSpatialIndexImpl* d = implOf(this);
  DwgReader io(filer, this);
  for (double& value : d->m_values) io.real(value);
  OdInt32 size = 0;
  io.int32(size);
  if (size < 0) return io.fail(eInvalidInput, __LINE__);
  io.bytes(d->m_data, OdUInt32(size));
  if (io.status() != eOk) return io.status();
  // The ids travel in the reference stream: their count is checked against what it can hold.
  OdUInt32 count = 0;
  if (!io.count32(count, 0)) return io.status();
  d->m_ids.clear();
  for (OdUInt32 i = 0; i < count && io.status() == eOk; ++i) {
    OdDbObjectId id;
    io.softPointer(id);
    if (!io.isFile() || !id.isNull()) d->m_ids.append(id);
  }
  if (io.status() != eOk || !io.isFile()) return io.status();
  if (const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices()) {
    OdBinaryData strings;
    OdUInt32 stringBits = 0;
    bool hasStrings = false;
    services->readRemainingBits(filer, d->m_trailingBits, d->m_trailingBitCount, strings, stringBits, hasStrings);
  }
  dropFromDrawing(this);
  return eObjectWasErased;
}

void OdDbSpatialIndex::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbSpatialIndexImpl* d = readImpl(this);
  OdDbIndex::writeDwgFields(filer);
  DwgWriter io(filer, this);
  for (double value : d->m_values) io.real(value);
  io.int32(OdInt32(d->m_data.size()));
  io.bytes(d->m_data, d->m_data.size());
  // A file keeps the ids that are not erased.
  OdInt32 count = 0;
  for (const OdDbObjectId& id : d->m_ids)
    if (!io.isFile() || !id.isErased()) ++count;
  io.int32(count);
  for (const OdDbObjectId& id : d->m_ids)
    if (!io.isFile() || !id.isErased()) io.softPointer(id);
  if (io.isFile() && d->m_trailingBitCount)
    if (const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices())
      services->writeBits(filer, d->m_trailingBits, d->m_trailingBitCount);
}

OdResult OdDbSpatialIndex::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  const OdResult base = OdDbIndex::readDxfFields(filer);
  if (base != eOk) return base;
  if (!filer->atSubclass(OdString(OD_T("AcDbSpatialIndex")))) return eOk;
  OdDbSpatialIndexImpl* d = implOf(this);
  d->m_data.clear();
  if (!filer->atEndOfObjectData()) {
    // Items in a fixed order: their group codes are not checked.
    for (double& value : d->m_values) {
      filer->nextCode();
      value = filer->readDouble();
    }
    filer->nextCode();
    const OdInt32 count = filer->readInt32();
    d->m_ids.clear();
    // Only the ids present are appended: nothing is reserved for the count claimed.
    for (OdInt32 i = 0; i < count && !filer->atEndOfObjectData(); ++i) {
      filer->nextCode();
      d->m_ids.append(filer->readObjectId());
    }
  }
  if (!filer->atEndOfObjectData()) {
    filer->nextCode();
    filer->readInt32();  // the byte count: the chunks present decide
    while (!filer->atEndOfObjectData()) {
      const int code = filer->nextCode();
      if (code == 310) {
        OdBinaryData chunk;
        filer->readBinaryChunk(chunk);
        d->m_data.append(chunk);
      } else if (code == 1 && filer->readString() == kEndText) {
        break;
      } else {
        return eBadDxfSequence;
      }
    }
  }
  dropFromDrawing(this);
  return eOk;
}

void OdDbSpatialIndex::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbSpatialIndexImpl* d = readImpl(this);
  OdDbIndex::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("AcDbSpatialIndex")));
  for (double value : d->m_values) filer->writeDouble(40, value);
  filer->writeInt32(90, OdInt32(d->m_ids.size()));
  for (const OdDbObjectId& id : d->m_ids) filer->writeObjectId(330, id);
  filer->writeInt32(90, OdInt32(d->m_data.size()));
  filer->writeBinaryChunk(310, d->m_data);
  filer->writeString(1, OdString(kEndText));
}
