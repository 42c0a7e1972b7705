// OdDwgR12FileWriter: saves a database (already brought down to R12 by the version
// conversion) as a DWG file of release R11/R12 ("AC1009"): the table records are built in
// memory first, since entity records refer to them by index; then the file header's place,
// the entities of model and paper space, the reserved table area, the block definitions and
// the second header are written, and the tables and the header last. Entities of classes
// that R12 cannot hold are left out. Failures are thrown as OdError.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "filers/dwg/OdDwgFileController.h"

class OdDbBlockTableRecord;
class OdDbFiler;
class OdDbEntity;
class OdDbSymbolTableRecord;

class OdDwgR12FileWriter : public OdDwgFileController, public OdDbR12DwgContext
{
public:
  // ---- what the class sequences ask of the file ------------------------------------------
  bool r12RecordId(int table, int index, OdDbObjectId& id) override;
  int r12RecordIndex(int table, const OdDbObjectId& id) const override;
  const OdDbEntity* r12SequenceOwner() const override;
  OdDbBlockTableRecord* r12Block() const override;
  SequenceHead r12SequenceHead() const override;
  OdInt16 r12ViewportNumber() const override;
  // The text cut to the record's share of room (see m_textCap), its size kept.
  void r12String(std::string& body, const OdString& value, OdDbDatabase* database) override;

  // The write driver's operation: the database's file through the controller's stream.
  OdResult execute() override;
  void writeFile(OdStreamBuf* stream, OdDbDatabase* database);

  // The index of the record among those written for the table, -1 for null or unknown ids.
  int tableIndexOf(int table, const OdDbObjectId& id) const;
  void addTableEntry(int table, const OdDbObjectId& id, const OdString& name);

  // The text's narrow bytes in a field of exactly width bytes; a longer text is cut and the
  // host warned (154 "String too long").
  void writeFixedString(std::string& out, const OdString& text, size_t width);

protected:
  // The record bytes of one table record (without its CRC); false when R12 has no place for it.
  bool tableRecord(int table, const OdDbSymbolTableRecord* record, std::string& out);
  // The entity's record (framing, common part, body) appended to the file; false when the
  // entity is not written.
  bool writeEntity(const OdDbEntity* entity);
  void writeBlockEntities(const OdDbBlockTableRecord* block);
  // The entity's extended data in the R12 form, each application's group led by its APPID
  // index; empty when it has none.
  std::string r12XData(const OdDbEntity* entity);
  void writeHeader();

  OdStreamBuf* m_out = nullptr;
  std::vector<OdDbObjectId> m_ids[11];
  // The index of each record's stub in m_ids (the first, should one be listed twice), so that
  // an entity's or block's look-up of its records costs the same however many there are.
  std::unordered_map<const OdDbStub*, int> m_indexOfStub[11];
  std::vector<std::string> m_records[11];
  std::vector<size_t> m_blockAddress;  // where in each block record its address lies
  OdUInt32 m_tableOffset[11] = {};
  OdUInt32 m_entitiesStart = 0, m_entitiesEnd = 0, m_blocksStart = 0, m_blocksSize = 0;
  bool m_paperSpace = false;
  // A VX record that names a viewport: the record's index and where in its bytes the
  // viewport's file offset and the linked record's index go, filled once both are known.
  struct VxLink
  {
    OdDbObjectId viewport, linked;
    size_t record = 0, at = 0;
  };
  std::vector<VxLink> m_vxLinks;
  OdInt16 m_viewportCount = 1;    // the number the next viewport entity takes
  OdInt16 m_viewportNumber = 0;   // the number of the viewport being written
  OdInt16 m_currentViewport = 0;  // the number of the current viewport, 0 while none
  OdDbBlockTableRecord* m_block = nullptr;  // the block whose definition is written
  bool m_inBlocks = false;    // the block section is written: record offsets count from its start
  bool m_withoutHandles = false;  // the drawing was read from an R12 DWG whose handling was off
  // The offset of the polyline or insert whose sequence is written (its SEQEND names it) and
  // its elevation (which its vertices and SEQEND repeat); -1 while none.
  OdInt64 m_sequenceOwnerAt = -1;
  double m_sequenceElevation = 0.0;
  // The polyline or insert whose sub-entities are written; null while none.
  const OdDbEntity* m_sequenceOwner = nullptr;
  // The record's counted strings take at most m_textCap bytes each; their sizes as written are
  // kept to share the room when the record would pass its 16-bit length, and m_textCut says
  // whether one was cut, m_textCutFrom the longest one's size before it was cut.
  std::vector<size_t> m_texts;
  size_t m_textCap = 0x7FFF;
  bool m_textCut = false;
  size_t m_textCutFrom = 0;
};

// The write driver's factory ("OdDwgR12FileWriter", registered with the R12 loaders).
OdDbDatabaseFilerControllerPtr odDwgNewR12FileWriter(OdDbFiler* unused);

// The ids the writers' look-ups of table records compared so far (the work they did, for tests).
OdUInt64 odDwgR12RecordIdComparisons();
