// OdDwgR12FileLoader: reads a DWG file of release R12 or older ("AC1001" to "AC1009") into an
// empty database. Such a file is flat: a file header with the section offsets and every
// header variable, fixed-size table records, and three sections of entity records (entities,
// block entities, extra entities). The read driver makes OdDwgR12Loader for an ordinary load
// and OdDwgR12Recover for a recovering one; both read the whole file when attached.
//
// Failures are thrown as OdError: 202 for a file that is not a DWG of these releases, 317 for
// a release below 2.5, 25 for an entity type that does not exist, 5 for a record, table or
// section that does not fit the file, 28 for a record index that names no record, 81 for a
// CRC that does not match (only when the input is checked through a CRC-16 stream), 83 for a
// negative string length, 46 when the file ends inside a record. Every count and size read
// from the file is checked against the bytes the file holds before anything is made of it.
#pragma once
#include <set>
#include <vector>
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/objects/OdDbObjectId.h"
#include "filers/dwg/OdDwgFileController.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbAuditInfo;
class OdDbBlockTableRecord;
class OdDbEntity;
class OdDbFiler;
class OdDbObject;
class OdDbSymbolTable;
class OdDbSymbolTableRecord;
class OdR12DwgFiler;
class OdRxClass;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;

// The ten tables of the file, numbered as the loader keeps them.
enum OdDwgR12Table
{
  kR12BlockTable = 1,
  kR12LinetypeTable = 2,
  kR12LayerTable = 3,
  kR12TextStyleTable = 4,
  kR12ViewTable = 5,
  kR12UcsTable = 6,
  kR12ViewportTable = 7,
  kR12RegAppTable = 8,
  kR12DimStyleTable = 9,
  kR12VxTable = 10
};

// Record size, record count and file offset of the first record of one table.
struct DwgR12TableHeader
{
  OdInt16 recordSize = 0;
  OdInt32 count = 0;
  OdInt32 offset = 0;
};

// The file-level state: the section values of the file header and, per table, its header,
// the ids of its records in file order and whether each index was referred to.
struct DwgR12FileInfo
{
  OdUInt32 entitiesStart = 0, entitiesEnd = 0;
  OdUInt32 blocksStart = 0, blocksSize = 0;
  OdUInt32 extrasStart = 0, extrasSize = 0;
  DwgR12TableHeader tables[11];
  std::vector<OdDbObjectId> indexList[11];
  std::vector<bool> used[11];
};

// The version number of a version string of release R12 or older: 8 to 16 for "AC1001" to
// "AC1009", 0 to 7 for the releases before 2.5, -1 for any other text.
int odDwgR12VersionNumber(const char* version);
// The run-time class name of a table's records ("AcDbLayerTableRecord"), empty for no table.
const char* odDwgR12RecordClassName(int table);
// The name of the entity class an entity type makes, for messages ("AcDbLine"; the first
// class of a type several share; empty for a type no class holds and for the jump record).
OdString odDwgR12EntityName(int type);
// Whether the entity type exists (the types of the class list's R12 rows and the jump).
bool odDwgR12ValidEntityType(int type);
// The database's table of a table number (null for none).
OdDbObjectId odDwgR12TableId(OdDbDatabase* database, int table);
// The sentinels that mark the sections: entities begin (16 bytes), entities end (32), second
// header begin (64).
extern const OdUInt8 kOdDwgR12EntitiesBegin[16];
extern const OdUInt8 kOdDwgR12EntitiesEnd[32];
extern const OdUInt8 kOdDwgR12SecondHeaderBegin[64];
// The header's four unit factors and four 32-byte unit names.
const OdUInt32 kOdDwgR12UnitDataSize = 4 * 8 + 4 * 32;

class OdDwgR12FileLoader : public OdDwgFileController, public DwgR12FileInfo, public OdDbR12DwgContext
{
public:
  // ---- what the class sequences ask of the file ------------------------------------------
  bool r12RecordId(int table, int index, OdDbObjectId& id) override;
  int r12RecordIndex(int table, const OdDbObjectId& id) const override;
  const OdDbEntity* r12SequenceOwner() const override;
  OdDbBlockTableRecord* r12Block() const override;

  // ---- the read driver's operations ----------------------------------------------------
  // startDbLoading, then the whole load; a failed load leaves no loader in the database.
  void attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter) override;
  // Nothing: the file is read when attached.
  void finishLoading() override;
  void setAuditInfo(OdDbAuditInfo* audit) override;
  OdDbAuditInfo* auditInfo() const override { return m_audit; }

  // ---- load sequence ------------------------------------------------------------------
  // Version check (202, 317) and the database's file version.
  virtual void startDbLoading(OdDbDatabase* database);
  virtual void loadAllObjects();
  // The file header and the header variables.
  virtual void readHeader();
  // Every record of one table.
  virtual void loadTable(int table);
  // Creates record `index` of the table and reads it through the filer.
  virtual void loadTableRecord(int table, OdR12DwgFiler& filer, OdDbSymbolTable* symbols, int index);
  // The record at the stream's position into out (null for records that make no entity:
  // erased ones and jumps); false at the end of the list.
  virtual bool readEntity(OdDbEntityPtr& out);
  // The entity joins the database with the handle (a new one for 0).
  virtual void addEntity(OdDbEntity* entity, OdUInt64 handle);
  virtual bool seekSection(OdUInt32 offset, const char* sectionName);
  // 81 when the input is a CRC-16 stream whose register is not 0.
  virtual void checkCrc(const char* sectionName);
  // The record of the index (marked used); 28 when the file has records of the table but not
  // that many; the database's record at that position when the file has none.
  virtual bool recordIdFromIndex(int table, int index, OdDbObjectId& id);
  // The walk of an entity list met damage (what it met, and how the walk goes on): the load
  // fails (eInvalidInput), so that the drawing is recovered; recovery reports it and reads on.
  virtual void walkDamaged(const OdString& what, const OdString& action);

  // What the file header said and what the load made of it (for tests and reports).
  OdInt32 version() const { return m_version; }
  OdInt16 headerVariableCount() const { return m_headerCount; }
  OdUInt32 recordsRead() const { return m_recordsRead; }

  // ---- the current entity record (read by the entity readers) --------------------------
  struct EntityRecord
  {
    int type = 0;
    OdUInt8 flags = 0;
    OdInt16 layer = 0;
    OdUInt16 options = 0;
    OdUInt8 extension = 0;
    OdUInt16 length = 0;
    bool erased = false;
    bool failed = false;   // recovery: the record could not be read
    double elevation = 0.0;
    double thickness = 0.0;
    OdUInt64 handle = 0;
    bool paperSpace = false;
    std::vector<OdUInt8> xdata;
    std::vector<OdUInt8> body;
    OdUInt32 start = 0;
  };
  const EntityRecord& record() const { return m_record; }

protected:
  OdDwgR12FileLoader();
  ~OdDwgR12FileLoader() override;

  OdStreamBuf& source() const;
  OdUInt64 fileLength() const;
  void readEntityList(OdDbBlockTableRecord* modelOwner, OdDbBlockTableRecord* paperOwner, OdUInt32 base, OdUInt32 end);
  bool readSubEntities(OdDbEntity* owner);
  // Whether a record of a known type whose length keeps it within the section starts there.
  bool nextRecordAt(OdUInt64 at);
  void createDefaults();
  void finishTables();
  void loadBlockDefinitions();
  void countProgress(OdUInt32 bytes);
  // Makes the record's name unique in the table (renaming it or the deleted record it meets).
  void makeUnique(OdDbSymbolTable* symbols, OdDbSymbolTableRecord* record, const OdString& name, int index);
  // Erases the record the database made by default under the name, when it is not one read.
  void dropDefaultRecord(OdDbSymbolTable* symbols, int table, const OdString& name);
  // The id at the index of the table when it was read (marked used), else null.
  OdDbObjectId indexedId(int table, int index);
  // The body of the current record read into the entity it makes (OdDwgR12Entities.cpp).
  OdDbEntityPtr readEntityBody(OdR12DwgFiler& filer);
  // Links a viewport to the VX record that names its record's offset.
  void linkViewport(OdDbEntity* viewport);
  void attachXData(OdDbEntity* entity);

  OdDbAuditInfo* m_audit = nullptr;
  OdInt32 m_version = 0;
  OdInt16 m_headerCount = 0;
  EntityRecord m_record;
  // The entity of the record in hand once it joined the database (recovery erases it when
  // the rest of its record fails).
  OdDbEntityPtr m_building;
  // The list being read.
  OdUInt32 m_sectionBase = 0, m_sectionEnd = 0;
  bool m_inBlock = false;
  bool m_attributesAnnounced = false;
  // The block record whose definition is being read (its BLOCK and ENDBLK records).
  OdDbBlockTableRecord* m_currentBlock = nullptr;
  // The POLYLINE or INSERT whose sub-entities are being read.
  OdDbEntity* m_subOwner = nullptr;
  std::vector<OdUInt32> m_blockOffsets;
  std::vector<std::pair<OdDbObjectId, OdInt32>> m_vxList;
  // Jump targets taken in the list being read: a second jump to one of them ends the list.
  std::set<OdUInt32> m_jumpsTaken;
  // The R12 flag byte of every record read, by table and index, and that of the record in hand.
  std::vector<OdUInt8> m_recordFlags[11];
  OdUInt8 m_pendingFlags = 0;
  OdUInt32 m_recordsRead = 0;
  OdUInt32 m_progressStep = 1;
  OdInt64 m_progressLeft = 1;

  // Header values applied once the tables exist.
  struct HeaderState
  {
    OdInt16 clayer = -1, celtype = -1, textstyle = -1, dimstyle = -1, ucsname = -1, pucsname = -1;
    OdString dimblk, dimblk1, dimblk2;
    OdGePoint2d viewCenter, snapUnit, snapBase, gridUnit;
    double viewSize = 0, snapAngle = 0, lensLength = 50, viewTwist = 0, frontZ = 0, backZ = 0;
    OdInt16 snapMode = 0, snapStyle = 0, snapIsoPair = 0, gridMode = 0, fastZoom = 1, ucsIcon = 0;
    OdGeVector3d viewDir = OdGeVector3d::kZAxis;
    OdGePoint3d target;
    OdInt16 paperViewport = 0;
    bool visretain = false;
  } m_header;
};

// The ordinary loader: checks CRCs when the host services ask for them.
class OdDwgR12Loader : public OdDwgR12FileLoader
{
public:
  void startDbLoading(OdDbDatabase* database) override;
  void loadAllObjects() override;
};

// The read driver's factories and their registration under "OdDwgR12Loader" and
// "OdDwgR12Recover".
OdDbDatabaseFilerControllerPtr odDwgNewR12Loader(OdDbFiler* unused);
OdDbDatabaseFilerControllerPtr odDwgNewR12Recover(OdDbFiler* unused);
void odDwgRegisterR12Loaders();
void odDwgUnregisterR12Loaders();
