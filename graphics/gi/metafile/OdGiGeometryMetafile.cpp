// OdGiGeometryMetafile: the record list and its playback.
// mc-own-unit: the records' allocation functions, inlined into the recorders' new-expressions of
// a grouped compile, draw a false mismatched new and delete warning from GCC at -O2.
#include "graphics/gi/metafile/OdGiGeometryMetafile.h"
#include "graphics/conveyor/OdGiConveyorNode.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
OdRxObjectPtr createMetafile() { return OdRxObjectImpl<OdGiGeometryMetafile>::createObject(); }
}  // namespace

KIT_RX_DEFINE_CONS(OdGiGeometryMetafile, OdRxObject, createMetafile);

OdGiGeometryMetafile::Record::~Record() = default;

void* OdGiGeometryMetafile::Record::operator new(std::size_t size)
{
  const std::size_t rounded = (size + 15) & ~std::size_t(15);
  if (CAllocator* allocator = odGiChunkAllocatorPeek(1))
    if (rounded <= 0xFFFFFFFFu) return allocator->alloc(OdUInt32(rounded));
  return ::operator new(size);
}

void OdGiGeometryMetafile::Record::operator delete(void* pointer)
{
  if (!pointer) return;
  CAllocator* allocator = odGiChunkAllocatorPeek(1);
  if (!allocator || !allocator->releaseIfOwned(pointer, 1)) ::operator delete(pointer);
}

OdGiGeometryMetafile::OdGiGeometryMetafile() = default;

OdGiGeometryMetafile::~OdGiGeometryMetafile() { clear(); }

void OdGiGeometryMetafile::setFirstRecord(Record* record)
{
  if (record == m_pFirst) return;
  clear();
  m_pFirst = record;
}

// Iterative, so that a long list cannot exhaust the stack.
void OdGiGeometryMetafile::clear()
{
  Record* r = m_pFirst;
  m_pFirst = nullptr;
  while (r) {
    Record* next = r->m_pNext;
    delete r;
    r = next;
  }
}

OdUInt32 OdGiGeometryMetafile::numRecords() const
{
  OdUInt32 n = 0;
  for (const Record* r = m_pFirst; r; r = r->m_pNext) ++n;
  return n;
}

void OdGiGeometryMetafile::play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const
{
  for (const Record* r = m_pFirst; r; r = r->m_pNext) r->play(geometry, context);
}

void OdGiGeometryMetafile::playThrough(OdGiConveyorOutput& output, OdGiConveyorContext& context) const
{
  for (const Record* r = m_pFirst; r; r = r->m_pNext) r->play(output.destination(), context);
}
