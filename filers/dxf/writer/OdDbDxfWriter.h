// OdDbDxfWriter: writes a drawing database as a text or binary DXF file of any release from
// R2.5 to 2010 in one forward pass: HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS,
// THUMBNAILIMAGE and EOF, each section present as far as the release holds it.
//
// The write driver makes one writer per save (through the factory registered under
// "OdDbDxfWriter") on the DXF filer of the save's kind, gives it the stream and the preview
// and runs execute. Every object writes itself through the filer; the writer only decides
// the sections, the order of the records and which objects go where. Failures are thrown
// as OdError; the partly written stream is left to the caller.
#pragma once
#include <vector>
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/filing/OdDbDxfFiler.h"

class OdDbDatabase;
class OdGePoint2d;
class OdGePoint3d;
class OdRxClass;

class OdDbDxfWriter : public OdDbDatabaseFilerController
{
public:
  KIT_RX_DECLARE(OdDbDxfWriter);

  // The writer of one save on the filer: holds it and becomes its controller.
  static OdSmartPtr<OdDbDxfWriter> create(OdDbDxfFiler* filer);

  // writeDatabase for the attached database; memory exhaustion is thrown as OdError eOutOfMemory.
  OdResult execute() override;
  // The whole file. The database must be converted to the save version already.
  void writeDatabase(OdDbDatabase* database);

  // The sections, each with its frame, to the filer.
  void writeHeaderSection();
  void writeClassesSection();
  void writeTablesSection();
  void writeBlocksSection();
  void writeEntitiesSection();
  void writeObjectsSection();
  void writeThumbnailSection();
  // One CLASS record.
  static void writeClassRecord(OdDbDxfFiler* filer, OdRxClass* cls, bool wasProxy);

  // The header-variable writers: group 9 with the name (its leading "$" included), then
  // the value group.
  void headerInt8(const char* name, int code, OdInt8 value);
  void headerBool(const char* name, int code, bool value);
  void headerString(const char* name, int code, const OdString& value);
  void headerInt16(const char* name, int code, OdInt16 value);
  void headerInt16(const char* name, OdInt16 value) { headerInt16(name, 70, value); }
  // Group 40 with the filer's precision (places -1) or the decimal places given.
  void headerDouble(const char* name, double value, int places = -1);
  // Group 50; radians in memory.
  void headerAngle(const char* name, double value);
  void headerPoint2d(const char* name, int code, const OdGePoint2d& value);
  void headerPoint3d(const char* name, int code, const OdGePoint3d& value, int places = -1);
  void headerObjectId(const char* name, int code, const OdDbObjectId& id);

  OdDbDxfFiler* filer() const { return m_pFiler.get(); }
  // The objects still to be written to OBJECTS, in the order found.
  const std::vector<OdDbObjectId>& objectQueue() const { return m_queue; }

protected:
  OdDbDxfWriter();
  ~OdDbDxfWriter() override;

private:
  OdInt32 version() const { return dwgVersion(); }
  void beginSection(const char* name);
  void endSection();
  // Writes an object and queues the owned objects its filer reported.
  void writeObject(const OdDbObjectId& id);
  void writeOpenObject(const OdDbObject* object);
  void takeQueued();
  // Every entity of the block, in stored order.
  void writeBlockEntities(const OdDbObjectId& blockId);

  OdDbDxfFilerPtr m_pFiler;
  std::vector<OdDbObjectId> m_queue;
};
typedef OdSmartPtr<OdDbDxfWriter> OdDbDxfWriterPtr;

// True when the run-time class dictionary holds no class under the class's name: the
// drawing's class is not known to the kit.
bool odClassWasProxy(const OdRxClass* cls);
// 0x1F2 for a class of entities, 0x1F3 otherwise (a proxy class answers from its own flag).
OdUInt16 odClassItemClassId(const OdRxClass* cls);

// The factory of the write driver: a writer on the filer.
OdDbDatabaseFilerControllerPtr odDxfNewWriter(OdDbFiler* filer);
// Registers the writer under "OdDbDxfWriter" with the write driver unless a writer is
// registered there already; the removal takes out only this one.
void odDxfRegisterWriter();
void odDxfUnregisterWriter();
