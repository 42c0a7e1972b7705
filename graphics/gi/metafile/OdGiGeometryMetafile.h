// OdGiGeometryMetafile: a recorded stream of conveyor geometry and trait changes that can be
// played back any number of times into another geometry with another drawing context. It is a
// singly linked list of records; each record makes one call again (a geometry record calls the
// destination geometry, a trait record sets traits on the context's sub-entity traits).
#pragma once
#include <cstddef>
#include "graphics/gi/memory/OdGiChunkAllocator.h"
#include "runtime/OdRxObject.h"
#include "platform/PlatformTypes.h"

class OdGiConveyorContext;
class OdGiConveyorGeometry;
class OdGiConveyorOutput;

class OdGiGeometryMetafile : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiGeometryMetafile);

  class Record
  {
  public:
    Record() = default;
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    virtual ~Record();
    // Records come from the records allocator (chunk allocator 1) while one lives (a metafile
    // or metafiler holds it), else from the heap; sizes are rounded to 16 bytes for alignment.
    static void* operator new(std::size_t size);
    static void operator delete(void* pointer);
    // Makes the recorded call. Geometry records ignore the context, trait records the geometry.
    virtual void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const = 0;
    Record* m_pNext = nullptr;   // null for the last record
  };

  OdGiGeometryMetafile();
  ~OdGiGeometryMetafile() override;
  // The first record, or null for an empty metafile.
  Record* firstRecord() const { return m_pFirst; }
  // Takes the list that begins with the record (the old list is destroyed).
  void setFirstRecord(Record* record);
  // Destroys every record.
  void clear();
  bool isEmpty() const { return m_pFirst == nullptr; }
  OdUInt32 numRecords() const;
  // One call per record into the geometry.
  void play(OdGiConveyorGeometry& geometry, OdGiConveyorContext& context) const;
  // As play, with the output's destination taken anew before every record: a trait record may
  // rewire the output (a linetyper that turns on or off), and what follows goes where it now leads.
  void playThrough(OdGiConveyorOutput& output, OdGiConveyorContext& context) const;

private:
  OdGiChunkAllocatorHold m_records{1};   // keeps the records' memory alive; released after clear
  Record* m_pFirst = nullptr;
};
typedef OdSmartPtr<OdGiGeometryMetafile> OdGiGeometryMetafilePtr;
