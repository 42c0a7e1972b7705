// OdDwgR12FileLoader: the file header, the header variables, the tables, the default records,
// the entity lists and the finishing of the tables.
#include "filers/dwg/r12/OdDwgR12FileLoader.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include <algorithm>
#include <cstring>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbVertex.h"
#include "database/objects/OdDbDictionary.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbFileAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/filing/OdDbPlainHeader.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleVars.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbRegAppTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "database/blocks/OdDbR12SpaceBlockNames.h"
#include "filers/dwg/r12/OdDwgR12FileWriter.h"
#include "filers/dwg/r12/OdR12DwgFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/time/OdDbDateTime.h"

// ---- names and numbers ---------------------------------------------------------------------

int odDwgR12VersionNumber(const char* v)
{
  // A null text or one that does not begin with AC is no drawing version and gives -1, as does a
  // version absent from the list below.
  if (!v || v[0] != 'A' || v[1] != 'C') return -1;
  struct Entry
  {
    const char* text;
    int number;
  };
  // The numbers order the formats by age. startDbLoading turns 0 to 7 away as too early and loads
  // 8 to 16, so a new entry must keep to these two ranges.
  static const Entry entries[] = {{"AC1.2", 0},   {"AC1.40", 0},  {"AC1.50", 0},  {"AC2.10", 5},
                                  {"AC2.21", 6},  {"AC2.22", 7},  {"AC1001", 8},  {"AC1002", 9},
                                  {"AC1003", 10}, {"AC1004", 11}, {"AC1005", 12}, {"AC1006", 13},
                                  {"AC1007", 14}, {"AC1008", 15}, {"AC1009", 16}};
  for (const Entry& e : entries) {
    const size_t n = std::strlen(e.text);
    // A six-character entry matches by its prefix alone, while the five-character "AC1.2" must be
    // followed by a blank or the end of the text, so that "AC1.25" is not taken for it.
    if (std::strncmp(v, e.text, n) == 0 && (n == 6 || v[n] == '\0' || v[n] == ' ' || v[n] == 0)) return e.number;
  }
  return -1;
}

const char* odDwgR12RecordClassName(int table)
{
  // The position in the list is the table number, so slot 0 is a filler and the order is bound to
  // the kR12 table constants.
  static const char* const names[] = {"",
                                      "AcDbBlockTableRecord",
                                      "AcDbLinetypeTableRecord",
                                      "AcDbLayerTableRecord",
                                      "AcDbTextStyleTableRecord",
                                      "AcDbViewTableRecord",
                                      "AcDbUCSTableRecord",
                                      "AcDbViewportTableRecord",
                                      "AcDbRegAppTableRecord",
                                      "AcDbDimStyleTableRecord",
                                      "AcDbVXTableRecord"};
  return table >= 1 && table <= 10 ? names[table] : "";
}

OdString odDwgR12EntityName(int type)
{
  // A type without a class gives an empty name and no error, so the function can be asked about
  // any type number.
  const OdDbR12DwgClass* row = odDbR12DwgClassOfType(type);
  return row ? row->desc()->getClassName() : OdString();
}

// The jump record (18) belongs to the file, every other type to its classes.
bool odDwgR12ValidEntityType(int type) { return type == 18 || odDbR12DwgClassOfType(type); }

// A number that is no R12 table gives a null id.
OdDbObjectId odDwgR12TableId(OdDbDatabase* db, int table)
{
  switch (table) {
  case kR12BlockTable: return db->getBlockTableId();
  case kR12LinetypeTable: return db->getLinetypeTableId();
  case kR12LayerTable: return db->getLayerTableId();
  case kR12TextStyleTable: return db->getTextStyleTableId();
  case kR12ViewTable: return db->getViewTableId();
  case kR12UcsTable: return db->getUCSTableId();
  case kR12ViewportTable: return db->getViewportTableId();
  case kR12RegAppTable: return db->getRegAppTableId();
  case kR12DimStyleTable: return db->getDimStyleTableId();
  case kR12VxTable: return odDbVxTableId(db);
  }
  return OdDbObjectId();
}

const OdUInt8 kOdDwgR12EntitiesBegin[16] = {196, 110, 104, 84, 248, 110, 51, 48, 99, 62, 193, 133, 42, 220, 148, 1};
const OdUInt8 kOdDwgR12EntitiesEnd[32] = {59,  145, 151, 171, 7,   145, 204, 207, 156, 193, 62,  122, 213, 35,  107, 254,
                                          219, 239, 179, 240, 199, 62,  109, 166, 201, 182, 36,  92,  76,  111, 50,  203};
const OdUInt8 kOdDwgR12SecondHeaderBegin[64] = {
    0x8D, 0xD4, 0x82, 0x13, 0xC1, 0x73, 0x77, 0x93, 0x85, 0x8D, 0xF5, 0x02, 0x37, 0x93, 0x7B, 0xD9,
    0xD5, 0xF9, 0xD3, 0xBB, 0x0A, 0xA9, 0x69, 0xA6, 0xCD, 0x1C, 0x87, 0xC7, 0xEE, 0x80, 0x4B, 0x17,
    0x2A, 0x06, 0x2C, 0x44, 0xF5, 0x56, 0x96, 0x59, 0x32, 0xE3, 0x78, 0x38, 0x11, 0x7F, 0xB4, 0xE8,
    0x29, 0x8D, 0xD1, 0x49, 0xA9, 0x73, 0x1F, 0xEA, 0x99, 0xDE, 0x32, 0xF9, 0x4D, 0x0A, 0xE0, 0x19};

namespace {
// Opens a table for writing and throws when the object is missing or no symbol table, so callers
// use the result without a test. The table stays open as long as the returned pointer is held.
OdSmartPtr<OdDbSymbolTable> openTable(OdDbDatabase* db, int table)
{
  OdDbObjectPtr object = odDwgR12TableId(db, table).openObject(OdDbObject::kForWrite);
  OdSmartPtr<OdDbSymbolTable> symbols = OdDbSymbolTable::castFrom(object.get());
  if (symbols.isNull())
    throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbSymbolTable::desc());
  return symbols;
}

// The host's wording of a message comes first; without a database or a host, the library's own
// text stands in.
OdString message(OdDbDatabase* db, OdResult code)
{
  OdDbHostAppServices* host = db ? db->appServices() : nullptr;
  return host ? host->formatMessage(code) : odErrorMessageText(code);
}

// The class name and handle of an object, as warnings name it.
OdString describe(const OdDbObject* object)
{
  OdString text = object->isA() ? object->isA()->getClassName() : OdString();
  OdString handle;
  handle.format(OD_T("(%llX)"), (unsigned long long)OdUInt64(object->objectId().getHandle()));
  return text + handle;
}

// The view mode of a VIEW or VPORT record; its bit 0x10 is stored inverted.
void setViewMode(OdDbAbstractViewTableRecord* view, OdInt16 stored)
{
  // The exclusive or turns bit 0x10 round and leaves the rest: a stored 0x01 becomes 0x11,
  // perspective with the front clip at the eye, and a stored 0x11 becomes 0x01, perspective
  // without it.
  const OdUInt8 mode = OdUInt8(stored ^ 0x10);
  view->setPerspectiveEnabled((mode & 0x01) != 0);
  view->setFrontClipEnabled((mode & 0x02) != 0);
  view->setBackClipEnabled((mode & 0x04) != 0);
  view->setFrontClipAtEye((mode & 0x10) != 0);
}

bool nonZero(OdInt16 value) { return value != 0; }

OdDbDateTime dateOf(OdR12DwgFiler& f)
{
  OdInt32 day = 0, msec = 0;
  f.readDate(day, msec);
  OdDbDateTime date;
  date.setJulianDate(day, msec);
  return date;
}
}  // namespace

// ---- construction and the driver's operations ---------------------------------------------

OdDwgR12FileLoader::OdDwgR12FileLoader() = default;
OdDwgR12FileLoader::~OdDwgR12FileLoader() = default;

void OdDwgR12FileLoader::setAuditInfo(OdDbAuditInfo* audit)
{
  m_audit = audit;
  OdDwgFileController::setAuditInfo(audit);
}

// The stream that the header, the tables and the entity walk read from; it throws when no stream
// is set, so none of them has to test for null.
OdStreamBuf& OdDwgR12FileLoader::source() const
{
  OdStreamBuf* s = stream();
  if (!s) throw OdError(eNullObjectPointer);
  return *s;
}

OdUInt64 OdDwgR12FileLoader::fileLength() const { return source().length(); }

void OdDwgR12FileLoader::attach(OdDbDatabase* database, OdDbHostAppProgressMeter* meter)
{
  if (!database) throw OdError(eNoDatabase);
  OdDwgFileController::attach(database, meter);
  // The whole drawing is read within attach. When any step throws, the database gives up this
  // controller, if it still is its controller, and the link to the database is cut before the
  // error goes on to the caller.
  try {
    startDbLoading(database);
    loadAllObjects();
  } catch (...) {
    if (database && odDbFileController(database) == this) odDbReleaseFileController(database);
    setDatabase(nullptr);
    throw;
  }
}

// Nothing is left to do here, as attach has already loaded all objects.
void OdDwgR12FileLoader::finishLoading() {}

void OdDwgR12FileLoader::startDbLoading(OdDbDatabase* database)
{
  setDatabase(database);
  OdStreamBuf& s = source();
  s.seek(0, kOdSeekFromStart);
  // The CRC register starts from 0 at the first byte of the file; readHeader sets it again in the
  // same way before its own pass.
  setCrc16(this, 0);
  // Six bytes are read into seven, so the last one stays zero and ends the text for the version
  // lookup.
  char name[7] = {};
  s.getBytes(name, 6);
  if (name[0] != 'A' || name[1] != 'C') throw OdError(eBadDwgFile);
  // The lookup gives -1 for an AC version outside its list, such as AC1012; that passes the first
  // range test and fails the second, so it is reported as a bad file and not as an early version.
  const int number = odDwgR12VersionNumber(name);
  if (number >= 0 && number <= 7) throw OdError(eUnsupportedEarlyDwgFileVersion);
  if (number < 8 || number > 16) throw OdError(eBadDwgFile);
  // From here on, the tests of which fields a header, a table record or an entity holds go by this
  // number.
  m_version = number;
  setDwgVersion(number, 0);
  OdDbLoaderAccess::setOriginalVersion(database, number);
  OdDbLoaderAccess::setOriginalMaintenance(database, 0);
}

void OdDwgR12Loader::startDbLoading(OdDbDatabase* database)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  // The stream is wrapped in one that keeps a CRC unless the host has turned the full check off;
  // without a host the check is made. The wrapping must come before the base class reads its first
  // byte, and it is left out when a CRC stream is already in place. Without such a stream checkCrc
  // accepts whatever it is asked about.
  if (stream() && (!host || host->fullCrcCheck()) && !findCrc16Stream(this)) {
    OdStreamBufPtr input(stream());
    OdStreamWithCrc16Ptr crc = createCrc16Stream(input.get());
    setStream(crc.get());
  }
  OdDwgR12FileLoader::startDbLoading(database);
}

void OdDwgR12Loader::loadAllObjects()
{
  OdDbHostAppProgressMeter* meter = progressMeter();
  // A meter is optional. Its limit of 100 goes with the step computed in the base class, which is
  // about one hundredth of the bytes of the entity sections.
  if (meter) {
    meter->start(message(database(), eLoadingDwgFileTo));
    meter->setLimit(100);
  }
  OdDwgR12FileLoader::loadAllObjects();
  if (meter) meter->stop();
}

void OdDwgR12FileLoader::countProgress(OdUInt32 bytes)
{
  // One tick is given each time a step's worth of record bytes has gone by. With a step of 500 and
  // 120 left, a record of 300 bytes gives a tick, and the count starts again at 500; the excess of
  // 180 is not carried over.
  m_progressLeft -= bytes;
  if (m_progressLeft <= 0) {
    meterProgress();
    m_progressLeft = m_progressStep;
  }
}

void OdDwgR12FileLoader::loadAllObjects()
{
  // The order of the stages matters: entities and block contents name layers, linetypes and blocks
  // by table index, so the tables must be loaded first, and finishTables can run only when all
  // references have been seen.
  OdDbDatabase* db = database();
  OdDbPlainHeader header(db);
  // The database's own records first, as for a drawing of this release.
  OdDbLoaderAccess::setOriginalFileType(db, 0);
  // The version is set before any contents are made, so that the defaults created below find it in
  // place.
  db->setCurrentFormatVersion(m_version, 0);
  // The header is read once before the default records are made, so that they take handles
  // above the file's handle seed and the file's own objects keep theirs; it is read again
  // after, as the defaults set header values of their own.
  readHeader();
  db->createDefaultContents(0);
  readHeader();
  // An entity section whose end lies before its start counts as empty here, so the unsigned
  // difference cannot wrap. The 1 added to the step keeps it above zero for small files: 50 bytes
  // give a step of 1, 50000 bytes a step of 501.
  const OdUInt64 sections = OdUInt64(entitiesEnd > entitiesStart ? entitiesEnd - entitiesStart : 0) + blocksSize + extrasSize;
  m_progressStep = OdUInt32(sections / 100 + 1);
  m_progressLeft = m_progressStep;

  // The code page from the header is held here and set again after the tables, so that no change
  // made to it while they load can last.
  const OdInt32 codePage = header.getDWGCODEPAGE();
  // A table comes after those it refers to. Blocks lead, because records of the other tables may
  // name an xref block by index and dimension styles name arrow blocks; linetypes precede layers,
  // and text styles precede dimension styles.
  static const int order[] = {kR12BlockTable, kR12LinetypeTable, kR12LayerTable, kR12ViewportTable, kR12UcsTable,
                              kR12RegAppTable, kR12ViewTable, kR12TextStyleTable, kR12DimStyleTable, kR12VxTable};
  for (int table : order) loadTable(table);
  header.setDWGCODEPAGE(codePage);
  createDefaults();

  loadBlockDefinitions();

  // Both spaces are opened together because one entity list holds the entities of both, and a bit
  // in each record chooses between them.
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
  if (model.isNull() || paper.isNull()) throw OdError(eNotThatKindOfClass);
  if (seekSection(entitiesStart, "EntityList")) readEntityList(model.get(), paper.get(), extrasStart, entitiesEnd);
  // The space blocks are let go before finishTables, which opens table records for writing itself.
  model.release();
  paper.release();

  // This must follow both the block definitions and the entity list, whose reads mark the table
  // records in use.
  finishTables();
  // The defaults of this release named the space blocks in its own way.
  odDbNameR12SpaceBlocks(db);
  OdDbLoaderAccess::repairFundamentals(db, m_audit, true);
}

// ---- header ---------------------------------------------------------------------------------

namespace {
// One table's entry in the file header takes ten bytes: a record size of two, then a count and an
// offset of four each.
void readTableHeader(OdR12DwgFiler& f, DwgR12TableHeader& h, int version)
{
  h.recordSize = f.readInt16();
  h.count = f.readInt32();
  // Up to this release the low 16 bits alone are taken as the count, so that 0x00030005 means 5
  // records.
  if (version <= kDbRelease26) h.count &= 0xFFFF;
  h.offset = f.readInt32();
}
}  // namespace

void OdDwgR12FileLoader::readHeader()
{
  // The fields are read in the order in which they lie in the file. A value that is read and
  // dropped, or skipped, is still needed for its length: leaving one out would shift all the
  // fields after it.
  OdDbPlainHeader header(database());
  OdDbDatabase* db = database();
  const int v = m_version;
  OdStreamBuf& s = source();
  // loadAllObjects calls this method twice, so it goes back to the start of the file and sets the
  // CRC register anew each time.
  s.seek(0, kOdSeekFromStart);
  setCrc16(this, 0);
  OdStaticRxObject<OdR12DwgFiler> f;
  f.attach(&s, this);
  // The first 6 bytes are the version text that startDbLoading has already examined.
  f.skip(6 + 11);
  m_headerCount = f.readInt16();
  // The tests below compare this count to decide which fields exist. Raising it to 160 for these
  // two versions lets them take the table header of the registered applications, which needs a
  // count above 159.
  if ((v == kDbRelease10Early || v == kDbRelease10) && m_headerCount < 160) m_headerCount = 160;
  f.skip(1);
  entitiesStart = OdUInt32(f.readInt32());
  entitiesEnd = OdUInt32(f.readInt32());
  blocksStart = OdUInt32(f.readInt32());
  // The two top bits are cut off and do not belong to the size: 0x40000200 means 0x200 bytes.
  blocksSize = OdUInt32(f.readInt32()) & 0x3FFFFFFF;
  extrasStart = OdUInt32(f.readInt32());
  extrasSize = OdUInt32(f.readInt32()) & 0x3FFFFFFF;
  // With no offset of its own, the extras section is taken to begin where the blocks section ends:
  // blocks at 5000 with 300 bytes put it at 5300.
  if (extrasStart == 0) extrasStart = blocksStart + blocksSize;
  readTableHeader(f, tables[kR12BlockTable], v);
  readTableHeader(f, tables[kR12LayerTable], v);
  readTableHeader(f, tables[kR12TextStyleTable], v);
  readTableHeader(f, tables[kR12LinetypeTable], v);
  readTableHeader(f, tables[kR12ViewTable], v);

  header.setINSBASE(f.readPoint3d());
  const OdInt16 plinegen = f.readInt16();
  // The two bytes are there in any version, but they are applied from this release on; before it
  // the database keeps its own value.
  if (v >= kDbRelease11Early) header.setPLINEGEN(plinegen != 0);
  header.setEXTMIN(f.readPoint3d());
  header.setEXTMAX(f.readPoint3d());
  header.setLIMMIN(f.readPoint2d());
  header.setLIMMAX(f.readPoint2d());
  // The view, snap and grid values belong to the active viewport, whose record may not exist yet.
  // They wait in m_header until createDefaults writes them to it.
  m_header.viewCenter = f.readPoint2d();
  f.readDouble();
  m_header.viewSize = f.readDouble();
  m_header.snapMode = f.readInt16();
  m_header.snapUnit = f.readPoint2d();
  m_header.snapBase = f.readPoint2d();
  m_header.snapAngle = f.readDouble();
  m_header.snapStyle = f.readInt16();
  m_header.snapIsoPair = f.readInt16();
  m_header.gridMode = f.readInt16();
  m_header.gridUnit = f.readPoint2d();
  header.setORTHOMODE(nonZero(f.readInt16()));
  header.setREGENMODE(nonZero(f.readInt16()));
  header.setFILLMODE(nonZero(f.readInt16()));
  header.setQTEXTMODE(nonZero(f.readInt16()));
  f.readInt16();
  header.setLTSCALE(f.readDouble());
  header.setTEXTSIZE(f.readDouble());
  header.setTRACEWID(f.readDouble());
  // This is an index into a layer table not loaded yet. Like the linetype, text style, dimension
  // style and UCS indexes below, it is kept as a number and turned into an id in createDefaults.
  m_header.clayer = f.readInt16();
  f.skip(10);
  const bool psltscale = f.readBool();
  header.setPSLTSCALE(v >= kDbRelease12 ? psltscale : false);
  f.skip(1);
  OdInt16 treedepth = f.readInt16();
  // The field has a meaning from release 12 on. An older file is treated as holding 0, and 0 is
  // replaced with 3020.
  if (v < kDbRelease12) treedepth = 0;
  header.setTREEDEPTH(treedepth == 0 ? 3020 : treedepth);
  f.skip(10);
  header.setLUNITS(f.readInt16());
  header.setLUPREC(f.readInt16());
  f.readInt16();
  f.readPoint2d();
  header.setSKETCHINC(f.readDouble());
  header.setFILLETRAD(f.readDouble());
  header.setAUNITS(f.readInt16());
  header.setAUPREC(f.readInt16());
  m_header.textstyle = f.readInt16();
  f.readInt16();
  header.setATTMODE(f.readInt16());
  // The menu name is stored in two pieces, 15 characters here and 45 after the dimension
  // variables; they are joined before the name is set.
  OdString menu = f.readFixedString(15);
  header.setDimscale(f.readDouble());
  header.setDimasz(f.readDouble());
  header.setDimexo(f.readDouble());
  header.setDimdli(f.readDouble());
  header.setDimexe(f.readDouble());
  header.setDimtp(f.readDouble());
  header.setDimtm(f.readDouble());
  header.setDimtxt(f.readDouble());
  header.setDimcen(f.readDouble());
  header.setDimtsz(f.readDouble());
  header.setDimtol(f.readBool());
  header.setDimlim(f.readBool());
  header.setDimtih(f.readBool());
  header.setDimtoh(f.readBool());
  header.setDimse1(f.readBool());
  header.setDimse2(f.readBool());
  header.setDimtad(f.readUInt8());
  header.setLIMCHECK(nonZero(f.readInt16()));
  menu += f.readFixedString(45);
  header.setMENUNAME(menu);
  header.setELEVATION(f.readDouble());
  header.setTHICKNESS(f.readDouble());
  m_header.viewDir = f.readVector3d();
  f.skip(146);
  f.readInt16();
  header.setDimzin(f.readUInt8());
  header.setDimrnd(f.readDouble());
  header.setDimdle(f.readDouble());
  // The arrow block is known by name alone at this point and is looked up in createDefaults, when
  // the block table has been loaded.
  m_header.dimblk = f.readFixedString(31);
  f.skip(4);
  f.readInt16();
  const OdInt16 color = f.readInt16();
  OdCmColor cecolor;
  cecolor.setColorIndex(OdUInt16(color));
  header.setCECOLOR(cecolor);
  m_header.celtype = f.readInt16();
  header.setTDUCREATE(dateOf(f));
  header.setTDUUPDATE(dateOf(f));
  header.setTDINDWG(dateOf(f));
  header.setTDUSRTIMER(dateOf(f));
  header.setUSRTIMER(nonZero(f.readInt16()));
  m_header.fastZoom = f.readInt16();
  header.setSKPOLY(nonZero(f.readInt16()));
  f.skip(14);
  header.setANGBASE(f.readDouble());
  header.setANGDIR(nonZero(f.readInt16()));
  header.setPDMODE(f.readInt16());
  header.setPDSIZE(f.readDouble());
  header.setPLINEWID(f.readDouble());
  // A short header of these early versions has no user variables. The 50 bytes skipped are the
  // space of five 2-byte integers and five doubles, and the variables are set to 0 so that no
  // earlier value shows through.
  if (v <= kDbRelease25 && m_headerCount <= 104) {
    f.skip(50);
    header.setUSERI1(0), header.setUSERI2(0), header.setUSERI3(0), header.setUSERI4(0), header.setUSERI5(0);
    header.setUSERR1(0), header.setUSERR2(0), header.setUSERR3(0), header.setUSERR4(0), header.setUSERR5(0);
  } else {
    header.setUSERI1(f.readInt16()), header.setUSERI2(f.readInt16()), header.setUSERI3(f.readInt16());
    header.setUSERI4(f.readInt16()), header.setUSERI5(f.readInt16());
    header.setUSERR1(f.readDouble()), header.setUSERR2(f.readDouble()), header.setUSERR3(f.readDouble());
    header.setUSERR4(f.readDouble()), header.setUSERR5(f.readDouble());
  }
  // The 52 bytes skipped equal the length of the other branch: four single bytes, two texts of 16
  // and two doubles. Both branches must leave the stream at the same place.
  if (v <= kDbRelease25) {
    f.skip(52);
  } else {
    header.setDimalt(f.readBool());
    header.setDimaltd(f.readUInt8());
    header.setDIMASO(f.readBool());
    header.setDIMSHO(f.readBool());
    header.setDimpost(f.readFixedString(16));
    header.setDimapost(f.readFixedString(16));
    header.setDimaltf(f.readDouble());
    header.setDimlfac(f.readDouble());
  }
  if (v >= kDbRelease9) {
    header.setSPLINESEGS(f.readInt16());
    header.setSPLFRAME(nonZero(f.readInt16()));
    f.skip(4);
    header.setCHAMFERA(f.readDouble());
    header.setCHAMFERB(f.readDouble());
    // The value is read in any case to keep the position, and used when the field count says that
    // the header really holds it.
    const OdInt16 mirrtext = f.readInt16();
    if (m_headerCount >= 81) header.setMIRRTEXT(mirrtext != 0);
  }
  if (v >= kDbRelease10Early) {
    readTableHeader(f, tables[kR12UcsTable], v);
    const OdInt16 codePage = f.readInt16();
    // A number outside 1 to 44, or a header older than this release, leaves the code page of the
    // database as it is.
    if (v >= kDbRelease11Early && codePage >= 1 && codePage <= 44) header.setDWGCODEPAGE(codePage);
    header.setUCSORG(f.readPoint3d());
    header.setUCSXDIR(f.readVector3d());
    header.setUCSYDIR(f.readVector3d());
    m_header.target = f.readPoint3d();
    m_header.lensLength = f.readDouble();
    m_header.viewTwist = f.readDouble();
    m_header.frontZ = f.readDouble();
    m_header.backZ = f.readDouble();
    f.readInt16();
    header.setDimtofl(f.readBool());
    // The text takes 32 bytes and one more is skipped, so each of the two arrow names fills 33.
    m_header.dimblk1 = f.readFixedString(32);
    f.skip(1);
    m_header.dimblk2 = f.readFixedString(32);
    f.skip(1);
    header.setDimsah(f.readBool());
    header.setDimtix(f.readBool());
    header.setDimsoxd(f.readBool());
    header.setDimtvp(f.readDouble());
    f.skip(32 + 1);
    const OdInt16 handling = f.readInt16();
    const OdUInt64 seed = f.readHandle();
    // A seed is taken over when handling is on and the seed is not 0; otherwise the database goes
    // on with its own.
    if ((handling & 0xFF) != 0 && seed) header.setHANDSEED(seed);
    // Handling off: the entities carry no handles, and a save to R12 DWG writes none again.
    header.setR12WithoutHandles((handling & 0xFF) == 0);
    header.setSURFU(f.readInt16());
    header.setSURFV(f.readInt16());
    header.setSURFTYPE(f.readInt16());
    header.setSURFTAB1(f.readInt16());
    header.setSURFTAB2(f.readInt16());
    readTableHeader(f, tables[kR12ViewportTable], v);
    f.readInt16();
    header.setSPLINETYPE(f.readInt16());
    m_header.ucsIcon = f.readInt16();
    m_header.ucsname = f.readInt16();
    // An R10 file may end its header here, where its entity section starts: what lies at
    // the entities start is no header field.
    if (s.tell() + 12 <= entitiesStart || v >= kDbRelease11Early) {
      // The 12 bytes asked for in the test are this table header of 10 bytes and the 2-byte value
      // after it. It is read into a local first, so that a header whose count does not reach this
      // field leaves the stored entry for registered applications unchanged.
      DwgR12TableHeader appids;
      readTableHeader(f, appids, v);
      if (m_headerCount > 159) tables[kR12RegAppTable] = appids;
      f.readInt16();
    }
  }
  if (v >= kDbRelease11Early) {
    f.skip(4);
    readTableHeader(f, tables[kR12DimStyleTable], v);
    m_header.dimstyle = f.readInt16();
    f.skip(3);
    OdCmColor c;
    // The three colours are read one after another into the same variable, each handed on before
    // the next read replaces it.
    c.setColorIndex(OdUInt16(f.readInt16()));
    header.setDimclrd(c);
    c.setColorIndex(OdUInt16(f.readInt16()));
    header.setDimclre(c);
    c.setColorIndex(OdUInt16(f.readInt16()));
    header.setDimclrt(c);
    header.setSHADEDGE(f.readInt16());
    header.setSHADEDIF(f.readInt16());
    header.setUNITMODE(f.readInt16());
    f.readInt16();
    // The unit factors and names: kept as they are, only to be written back.
    header.r12UnitData().resize(kOdDwgR12UnitDataSize);
    f.readBytes(header.r12UnitData().mutableData(), kOdDwgR12UnitDataSize);
    header.setDimtfac(f.readDouble());
    header.setPUCSORG(f.readPoint3d());
    header.setPUCSXDIR(f.readVector3d());
    header.setPUCSYDIR(f.readVector3d());
    m_header.pucsname = f.readInt16();
    header.setTILEMODE(nonZero(f.readInt16()));
    header.setPLIMCHECK(nonZero(f.readInt16()));
    m_header.paperViewport = f.readInt16();
    header.setPEXTMIN(f.readPoint3d());
    header.setPEXTMAX(f.readPoint3d());
    header.setPLIMMIN(f.readPoint2d());
    header.setPLIMMAX(f.readPoint2d());
    header.setPINSBASE(f.readPoint3d());
    readTableHeader(f, tables[kR12VxTable], v);
    header.setMAXACTVP(f.readInt16());
    header.setDimgap(f.readDouble());
    header.setPELEVATION(f.readDouble());
    const OdInt16 visretain = f.readInt16();
    // The value is read in any case, but a header with a count of 204 or less does not define it,
    // and the database's setting stands.
    if (m_headerCount > 204) header.setVISRETAIN(visretain != 0);
    // The stored CRC is fed through the register after the constant: 0 when it matches.
    OdStreamWithCrc16* crc = findCrc16Stream(this);
    if (crc) crc->setCrc(OdUInt16(crc->crc() ^ 0x6718));
    f.readInt16();
    // The sum is tested for a count of exactly 205; with another count the stored value is read
    // and not judged.
    if (m_headerCount == 205) checkCrc("Header");
  }
  // The layer records consult this copy when they decide whether an xref layer takes its linetype
  // from the file.
  m_header.visretain = header.getVISRETAIN();
  (void)db;
}

// ---- tables -----------------------------------------------------------------------------------

void OdDwgR12FileLoader::loadTable(int table)
{
  const DwgR12TableHeader& h = tables[table];
  // An empty table leaves its index list empty, which recordIdFromIndex takes as the sign to look
  // among the database's own records.
  if (h.count == 0) return;
  // The records must lie within the file, each at least as long as its common part.
  const OdUInt64 length = fileLength();
  // The common part is one byte of flags and 32 of name, 33 in all, and 35 from release 11 on with
  // the 2-byte xref index.
  const OdUInt64 minimum = 1 + 32 + (m_version >= kDbRelease11Early ? 2 : 0);
  // The offset is compared with the file length before the two are subtracted, so the unsigned
  // difference cannot go below zero; the product is formed in 64 bits, where a 32-bit one could
  // wrap.
  if (h.count < 0 || h.offset < 0 || OdUInt64(h.recordSize) < minimum || OdUInt64(h.offset) > length ||
      OdUInt64(h.count) * OdUInt64(h.recordSize) > length - OdUInt64(h.offset))
    throw OdError(eInvalidInput);
  OdSmartPtr<OdDbSymbolTable> symbols = openTable(database(), table);
  if (!seekSection(OdUInt32(h.offset), odDwgR12RecordClassName(table))) return;
  OdStaticRxObject<OdR12DwgFiler> f;
  f.attach(&source(), this);
  for (int i = 0; i < h.count; ++i) {
    // Each record is sought from its own computed start, so loadTableRecord may leave the end of a
    // record unread without shifting the next. With an offset of 2000 and 41 bytes a record,
    // record 3 starts at 2123.
    const OdUInt64 start = OdUInt64(h.offset) + OdUInt64(i) * OdUInt64(h.recordSize);
    source().seek(OdInt64(start), kOdSeekFromStart);
    loadTableRecord(table, f, symbols.get(), i);
  }
}

// Gives the record at a file index and marks it as used, which keeps a record flagged as deleted
// from being erased in finishTables. An index outside the list gives a null id and marks nothing.
OdDbObjectId OdDwgR12FileLoader::indexedId(int table, int index)
{
  if (index < 0 || size_t(index) >= indexList[table].size()) return OdDbObjectId();
  used[table][size_t(index)] = true;
  return indexList[table][size_t(index)];
}

// The strict form of indexedId: it either gives an id or throws. Entities use it, where a wrong
// index means damage, while the header's indexes go through indexedId and fall back to a default.
bool OdDwgR12FileLoader::recordIdFromIndex(int table, int index, OdDbObjectId& id)
{
  if (index >= 0 && size_t(index) < indexList[table].size()) {
    id = indexedId(table, index);
    return true;
  }
  // An index past the end is an error when the file has records of the table. The search in the
  // database's table below is for a file that has none, and a negative index is refused there too.
  if (!indexList[table].empty() || index < 0) throw OdError(eInvalidIndex);
  // The file has no records of the table: the database's record at that position.
  OdSmartPtr<OdDbSymbolTable> symbols = openTable(database(), table);
  // The records are counted in the order of the iterator, so index 0 stands for the first one it
  // gives.
  int at = 0;
  for (OdDbSymbolTableIteratorPtr it = symbols->newIterator(); !it->done(); it->step(), ++at) {
    if (at == index) {
      id = it->getRecordId();
      return true;
    }
  }
  throw OdError(eInvalidIndex);
}

// Removes a record that the database made for itself when the file brings one of the same name;
// otherwise makeUnique would find the name taken and rename the file's record.
void OdDwgR12FileLoader::dropDefaultRecord(OdDbSymbolTable* symbols, int table, const OdString& name)
{
  const OdDbObjectId existing = symbols->getAt(name);
  if (existing.isNull()) return;
  // A record already loaded from the file is kept, and the clash of the two names is left to
  // makeUnique.
  for (const OdDbObjectId& id : indexList[table])
    if (id == existing) return;
  // The default dimension style is the current one; the defaults choose it again later.
  OdDbPlainHeader header(database());
  if (table == kR12DimStyleTable && header.getDIMSTYLE() == existing) header.setDIMSTYLE(OdDbObjectId());
  OdDbObjectPtr object = existing.openObject(OdDbObject::kForWrite);
  if (!object.isNull()) object->erase();
}

// Names a record so that no other in its table has the same name. A free name is taken as it is;
// for a taken one, either the new record or the one that holds the name gets a suffix, depending
// on whether the holder is flagged as deleted.
void OdDwgR12FileLoader::makeUnique(OdDbSymbolTable* symbols, OdDbSymbolTableRecord* record, const OdString& name,
                                    int index)
{
  const OdDbObjectId existing = symbols->getAt(name);
  if (existing.isNull()) {
    OdDbLoaderAccess::setRecordNameField(record, name);
    return;
  }
  // The suffix is added again until the name is free: for WALL at index 7 the first try is WALL_7
  // and the next WALL_7_7.
  OdString unique = name;
  do {
    OdString next;
    next.format(OD_T("%ls_%d"), unique.c_str(), index);
    unique = next;
  } while (!symbols->getAt(unique).isNull());
  // The existing record of the name: its R12 flags are remembered with the index lists.
  bool existingDeleted = false;
  // The flags are found by searching the lists for the id. A record that did not come from the
  // file is in none of them and counts as not deleted.
  for (int t = 1; t <= 10; ++t)
    for (size_t i = 0; i < indexList[t].size(); ++i)
      if (indexList[t][i] == existing) existingDeleted = (m_recordFlags[t][i] & 0x80) != 0;
  // A deleted holder gives way: it takes the suffixed name, and the record being loaded gets the
  // name as the file has it.
  if (existingDeleted) {
    OdDbObjectPtr other = existing.openObject(OdDbObject::kForWrite);
    OdDbSymbolTableRecordPtr otherRecord = OdDbSymbolTableRecord::castFrom(other.get());
    if (!otherRecord.isNull()) otherRecord->setName(unique);
    OdDbLoaderAccess::setRecordNameField(record, name);
    return;
  }
  OdDbLoaderAccess::setRecordNameField(record, unique);
  // A new record that is itself flagged as deleted is renamed without a message.
  if (m_pendingFlags & 0x80) return;
  OdString duplicate;
  duplicate.format(message(database(), eDuplicateRecordName617).c_str(), name.c_str());
  // With an audit running, the clash is counted as found and fixed and printed there; otherwise it
  // becomes a warning of the database.
  if (m_audit) {
    OdDbAccess::auditErrorsFound(m_audit, 1);
    OdDbAccess::auditErrorsFixed(m_audit, 1);
    OdDbAccess::auditPrintError(m_audit, record, duplicate, message(database(), eInvalid), message(database(), eRepaired));
  } else {
    OdDbAccess::warning(database(), describe(record) + OD_T(": ") + duplicate + OD_T(" - ") + message(database(), eRepaired));
  }
}

// Reads one record: the common part, the name made fit for the table, the xref link, and then the
// fields of its table. The stream must stand at the start of the record, and index must be its
// position in the file, as the lists filled at the end are addressed by it.
void OdDwgR12FileLoader::loadTableRecord(int table, OdR12DwgFiler& f, OdDbSymbolTable* symbols, int index)
{
  OdDbDatabase* db = database();
  OdRxObjectPtr made = odRuntimeCreateFromClassName(OdString(odDwgR12RecordClassName(table), 0));
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(made.get());
  if (record.isNull()) throw OdError(eNotThatKindOfClass);
  const OdUInt8 flags = OdUInt8(f.readUInt8() & ~0x20);
  // makeUnique needs the flags of this record before they enter m_recordFlags at the end of the
  // method, so they are passed to it through this member.
  m_pendingFlags = flags;
  OdString name = f.readFixedString(32);
  // Older records have no xref index; the -1 makes the xref step below pass them over.
  OdInt16 xrefIndex = -1;
  if (m_version >= kDbRelease11Early) xrefIndex = f.readInt16();
  // Bit 0x80, the deleted mark, goes to m_recordFlags alone, and bit 0x10 is set again below when
  // the xref block is found. Flags of 0xD1 give 0x41 here.
  OdDbLoaderAccess::setRecordFlags(record.get(), OdUInt16(flags & 0x7F & ~0x10));

  if (table == kR12BlockTable) {
    OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(record.get());
    if (name.isEmpty()) {
      // A block without a name is an anonymous one and gets the name that such blocks share.
      name = OD_T("*U");
      if (block) OdDbLoaderAccess::setBlockAnonymous(block);
    } else if (block) {
      OdDbLoaderAccess::setBlockNameForVersion(block, name, m_version);
      name = OdDbLoaderAccess::blockNameField(block);
    }
    if (block) OdDbLoaderAccess::setBlockNameNotSplit(block);
    // Names that begin with an asterisk may occur more than once, so they are set without the
    // search for a free name.
    if (name.getLength() > 0 && name[0] == '*') OdDbLoaderAccess::setRecordNameField(record.get(), name);
    else makeUnique(symbols, record.get(), name, index);
  } else if (table != kR12VxTable) {
    // A record without a name still needs one to be found by; at index 3 it becomes $TEMP_REC3.
    if (name.isEmpty()) name.format(OD_T("%ls%d"), OD_T("$TEMP_REC"), index);
    dropDefaultRecord(symbols, table, name);
    // Several viewport records may carry the same name, as those of a divided screen do, so no
    // suffix is added.
    if (table == kR12ViewportTable) OdDbLoaderAccess::setRecordNameField(record.get(), name);
    else makeUnique(symbols, record.get(), name, index);
  } else {
    OdDbLoaderAccess::setRecordNameField(record.get(), name);
  }
  // The record must be in its table before the lists below are filled, as they store the object id
  // that it has from then on.
  symbols->add(record.get());
  // The link is made when the record has an xref index and its name contains a bar, as in
  // PLAN|WALL. Bit 0x10 then marks it as dependent, and finishTables tests that bit.
  if (xrefIndex >= 0 && name.find(OD_T("|")) >= 0) {
    const OdDbObjectId block = indexedId(kR12BlockTable, xrefIndex);
    if (!block.isNull()) {
      OdDbLoaderAccess::setRecordXrefBlockId(record.get(), block);
      OdDbLoaderAccess::setRecordFlags(record.get(), OdUInt16(OdDbLoaderAccess::recordFlags(record.get()) | 0x10));
    }
  }

  switch (table) {
  case kR12BlockTable:
    // One offset is added for each block record, so the list runs in step with the index list of
    // the blocks. The low 26 bits are the distance from the start of the blocks section.
    m_blockOffsets.push_back(OdUInt32(f.readInt32()) & 0x3FFFFFF);
    break;
  case kR12LinetypeTable: {
    OdDbLinetypeTableRecord* lt = static_cast<OdDbLinetypeTableRecord*>(record.get());
    lt->setDescription(f.readFixedString(48));
    f.readUInt8();
    int dashes = f.readUInt8();
    // A record has room for 12 dash lengths, so a larger count is cut to 12. All 12 are read, and
    // the first ones up to the count are used.
    if (dashes > 12) dashes = 12;
    lt->setPatternLength(f.readDouble());
    double lengths[12];
    for (double& d : lengths) d = f.readDouble();
    lt->setNumDashes(dashes);
    for (int i = 0; i < dashes; ++i) lt->setDashLengthAt(i, lengths[i]);
    break;
  }
  case kR12LayerTable: {
    OdDbLayerTableRecord* layer = static_cast<OdDbLayerTableRecord*>(record.get());
    OdInt16 color = f.readInt16();
    // The sign of the colour tells whether the layer is on: -3 is colour 3 on a layer that is off.
    const bool off = color < 0;
    if (off) color = OdInt16(-color);
    // A deleted layer gets colour 7, and so does one whose number is 0 or above 255.
    if (flags & 0x80) color = 7;
    if (color == 0 || color > 255) color = 7;
    layer->setColorIndex(color);
    layer->setIsOff(off);
    layer->setIsFrozen((flags & 0x01) != 0);
    layer->setIsLocked((flags & 0x04) != 0);
    const OdInt16 lt = f.readInt16();
    // A layer of an xref, known by the bar in its name, takes its linetype from this record when
    // VISRETAIN is on. Any other layer takes it in either case.
    if (name.find(OD_T("|")) < 0 || m_header.visretain) {
      // 32766 and 32767 stand for BYBLOCK and BYLAYER and are no indexes. An index without a
      // record leaves the linetype the new layer came with.
      if (lt == 32766) layer->setLinetypeObjectId(OdDbAccess::linetypeByBlockId(db));
      else if (lt == 32767) layer->setLinetypeObjectId(OdDbAccess::linetypeByLayerId(db));
      else if (lt >= 0) {
        const OdDbObjectId id = indexedId(kR12LinetypeTable, lt);
        if (!id.isNull()) layer->setLinetypeObjectId(id);
      }
    }
    break;
  }
  case kR12TextStyleTable: {
    OdDbTextStyleTableRecord* style = static_cast<OdDbTextStyleTableRecord*>(record.get());
    style->setTextSize(f.readDouble());
    style->setXScale(f.readDouble());
    style->setObliquingAngle(f.readDouble());
    // Bit 0x02 mirrors the text backwards and bit 0x04 turns it upside down; a value of 6 does
    // both.
    const OdUInt8 generation = f.readUInt8();
    style->setIsBackwards((generation & 0x02) != 0);
    style->setIsUpsideDown((generation & 0x04) != 0);
    style->setLastHeight(f.readDouble());
    style->setFileName(f.readFixedString(64));
    // A shape file record has no use for a big font, so its name is left unread; loadTable seeks
    // to the start of the next record anyway.
    if (flags & 0x01) style->setIsShapeFile(true);
    else style->setBigFontFileName(f.readFixedString(64));
    if (flags & 0x04) style->setIsVertical(true);
    break;
  }
  case kR12ViewTable: {
    OdDbViewTableRecord* view = static_cast<OdDbViewTableRecord*>(record.get());
    view->setHeight(f.readDouble());
    view->setCenterPoint(f.readPoint2d());
    view->setWidth(f.readDouble());
    view->setViewDirection(f.readVector3d());
    // In older versions a view record ends with the view direction, and the new record keeps its
    // own values for the rest.
    if (m_version >= kDbRelease10Early) {
      setViewMode(view, f.readInt16());
      view->setTarget(f.readPoint3d());
      view->setLensLength(f.readDouble());
      view->setViewTwist(f.readDouble());
      view->setFrontClipDistance(f.readDouble());
      view->setBackClipDistance(f.readDouble());
      const OdInt16 render = f.readInt16();
      // A mode outside 0 to 6 is replaced with 0.
      view->setRenderMode(render >= 7 || render < 0 ? 0 : render);
    }
    break;
  }
  case kR12UcsTable: {
    OdDbUCSTableRecord* ucs = static_cast<OdDbUCSTableRecord*>(record.get());
    ucs->setOrigin(f.readPoint3d());
    ucs->setXAxis(f.readVector3d());
    ucs->setYAxis(f.readVector3d());
    break;
  }
  case kR12ViewportTable: {
    OdDbViewportTableRecord* vp = static_cast<OdDbViewportTableRecord*>(record.get());
    vp->setLowerLeftCorner(f.readPoint2d());
    vp->setUpperRightCorner(f.readPoint2d());
    vp->setTarget(f.readPoint3d());
    vp->setViewDirection(f.readVector3d());
    vp->setViewTwist(f.readDouble());
    const double height = f.readDouble();
    vp->setHeight(height);
    vp->setCenterPoint(f.readPoint2d());
    // The width is not stored but follows from the height and the ratio: 9 with 0.75 gives 12. A
    // ratio of nearly 0 would make the division useless, and the width is then set equal to the
    // height.
    const double ratio = f.readDouble();
    vp->setWidth(ratio > 1e-10 || ratio < -1e-10 ? height / ratio : height);
    vp->setLensLength(f.readDouble());
    vp->setFrontClipDistance(f.readDouble());
    vp->setBackClipDistance(f.readDouble());
    setViewMode(vp, f.readInt16());
    vp->setCircleSides(f.readInt16());
    vp->setFastZoomsEnabled(f.readInt16() != 0);
    // Two switches share one number: bit 1 shows the icon and bit 2 puts it at the origin, so 3
    // does both.
    const OdInt16 icon = f.readInt16();
    vp->setIconEnabled((icon & 1) != 0);
    vp->setIconAtOrigin((icon & 2) != 0);
    vp->setSnapEnabled(f.readInt16() != 0);
    vp->setGridEnabled(f.readInt16() != 0);
    vp->setIsometricSnapEnabled(f.readInt16() != 0);
    vp->setSnapPair(f.readInt16());
    vp->setSnapAngle(f.readDouble());
    vp->setSnapBase(f.readPoint2d());
    vp->setSnapIncrements(f.readPoint2d());
    vp->setGridIncrements(f.readPoint2d());
    break;
  }
  case kR12RegAppTable:
    // Bit 0x10 is taken away again, so that finishTables does not erase an application as
    // xref-dependent when VISRETAIN is off.
    OdDbLoaderAccess::setRecordFlags(record.get(), OdUInt16(OdDbLoaderAccess::recordFlags(record.get()) & ~0x30));
    break;
  case kR12DimStyleTable: {
    OdDimensionInfo& d = odDbDimVarsOf(static_cast<OdDbDimStyleTableRecord*>(record.get()));
    // No text style is read from the record, so the first one of the database is set.
    d.setDimtxsty(OdDbAccess::firstTextStyleId(db));
    d.setDimscale(f.readDouble());
    d.setDimasz(f.readDouble());
    d.setDimexo(f.readDouble());
    d.setDimdli(f.readDouble());
    d.setDimexe(f.readDouble());
    d.setDimrnd(f.readDouble());
    d.setDimdle(f.readDouble());
    d.setDimtp(f.readDouble());
    d.setDimtm(f.readDouble());
    d.setDimtxt(f.readDouble());
    d.setDimcen(f.readDouble());
    d.setDimtsz(f.readDouble());
    d.setDimaltf(f.readDouble());
    d.setDimlfac(f.readDouble());
    d.setDimtvp(f.readDouble());
    d.setDimtol(f.readUInt8() != 0);
    d.setDimlim(f.readUInt8() != 0);
    d.setDimtih(f.readUInt8() != 0);
    d.setDimtoh(f.readUInt8() != 0);
    d.setDimse1(f.readUInt8() != 0);
    d.setDimse2(f.readUInt8() != 0);
    d.setDimtad(f.readUInt8());
    d.setDimzin(f.readUInt8());
    d.setDimalt(f.readUInt8() != 0);
    d.setDimaltd(f.readUInt8());
    d.setDimtofl(f.readUInt8() != 0);
    d.setDimsah(f.readUInt8() != 0);
    d.setDimtix(f.readUInt8() != 0);
    d.setDimsoxd(f.readUInt8() != 0);
    d.setDimpost(f.readFixedString(16));
    d.setDimapost(f.readFixedString(16));
    for (int which = 0; which < 3; ++which) {
      // Each arrow name fills 33 bytes. An empty name leaves the arrow unset; any other is
      // resolved by name, for which the block table must be loaded already.
      const OdString arrow = f.readFixedString(33);
      if (!arrow.isEmpty()) odDbSetArrowBlock(d, which, odDbArrowBlockIdByName(db, arrow));
    }
    OdCmColor c;
    c.setColorIndex(OdUInt16(f.readInt16()));
    d.setDimclrd(c);
    c.setColorIndex(OdUInt16(f.readInt16()));
    d.setDimclre(c);
    c.setColorIndex(OdUInt16(f.readInt16()));
    d.setDimclrt(c);
    d.setDimtfac(f.readDouble());
    d.setDimgap(f.readDouble());
    break;
  }
  case kR12VxTable: {
    OdDbVXTableRecord* vx = static_cast<OdDbVXTableRecord*>(record.get());
    // The record is paired with the file offset of its viewport entity. linkViewport later
    // searches these pairs for the offset at which the entity was read.
    m_vxList.push_back(std::make_pair(record->objectId(), f.readInt32()));
    const OdInt16 number = f.readInt16();
    // The number is parked in the name as decimal text. linkViewport reads it back as the table
    // position of the next record in the chain and then gives the record its final name.
    if (number) {
      OdString text;
      text.format(OD_T("%d"), int(number));
      vx->setName(text);
    }
    break;
  }
  }
  // The three lists grow together, one entry for each record and deleted ones included, so that an
  // index in the file addresses the same record in all of them. Leaving one out would shift the
  // references after it.
  indexList[table].push_back(record->objectId());
  used[table].push_back(false);
  m_recordFlags[table].push_back(flags);
}

// ---- defaults ---------------------------------------------------------------------------------

void OdDwgR12FileLoader::createDefaults()
{
  // Makes sure that the records a drawing cannot be without exist, whether they came from the file
  // or not, and then turns the names and indexes kept in m_header into ids. Both need the tables
  // to be loaded.
  OdDbDatabase* db = database();
  OdDbPlainHeader header(db);

  OdSmartPtr<OdDbSymbolTable> layers = openTable(db, kR12LayerTable);
  OdDbObjectId layerZero = layers->getAt(OD_T("0"));
  if (layerZero.isNull()) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("0"));
    OdDbObjectPtr dictionary = OdDbAccess::plotStyleNameDictionaryId(db).openObject(OdDbObject::kForRead);
    // A new layer takes the default plot style when the dictionary of plot style names has one.
    if (auto* withDefault = dynamic_cast<OdDbDictionaryWithDefault*>(dictionary.get()))
      layer->setPlotStyleNameId(withDefault->defaultId());
    layerZero = layers->add(layer.get());
  }
  OdDbLoaderAccess::setLayerZeroId(db, layerZero);
  // Layer 0 is made current first, so that it stays so when the header's layer index below leads
  // to no record.
  db->setCLAYER(layerZero);
  layers.release();

  OdSmartPtr<OdDbSymbolTable> styles = openTable(db, kR12TextStyleTable);
  OdDbObjectId standard = styles->getAt(OD_T("Standard"));
  if (standard.isNull()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(OD_T("Standard"));
    setTextStyleDefaults(style.get(), false);
    standard = styles->add(style.get());
    style->setFileName(OD_T("txt"));
  }
  // The style found or made here also serves further down as the text style of a dimension style
  // that has none.
  OdDbLoaderAccess::setTextStyleStandardId(db, standard);
  db->setCurrentTextStyle(standard);
  db->setDIMTXSTY(standard);
  styles.release();

  db->newRegApp(OD_T("ACAD"));

  OdSmartPtr<OdDbSymbolTable> viewports = openTable(db, kR12ViewportTable);
  OdDbObjectId active = viewports->getAt(OD_T("*Active"));
  if (active.isNull()) {
    OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::createObject();
    record->setName(OD_T("*Active"));
    setActiveViewportDefaults(record.get(), false);
    active = viewports->add(record.get());
  }
  viewports.release();
  {
    OdDbViewportTableRecordPtr vp = OdDbViewportTableRecord::castFrom(active.openObject(OdDbObject::kForWrite).get());
    if (!vp.isNull()) {
      // The view values of the header are written over the active viewport even when that record
      // came from the file, so the header decides what it shows.
      const HeaderState& h = m_header;
      vp->setCenterPoint(h.viewCenter);
      vp->setHeight(h.viewSize);
      vp->setSnapEnabled(h.snapMode != 0);
      // The snap spacing is taken when both parts are above zero by a margin; otherwise the record
      // keeps the spacing it has.
      if (h.snapUnit.x > 1e-13 && h.snapUnit.y > 1e-13) vp->setSnapIncrements(h.snapUnit);
      vp->setSnapBase(h.snapBase);
      vp->setSnapAngle(h.snapAngle);
      vp->setIsometricSnapEnabled(h.snapStyle != 0);
      vp->setSnapPair(h.snapIsoPair);
      vp->setGridEnabled(h.gridMode != 0);
      vp->setGridIncrements(h.gridUnit);
      vp->setViewDirection(h.viewDir);
      vp->setFastZoomsEnabled(h.fastZoom != 0);
      vp->setTarget(h.target);
      vp->setLensLength(h.lensLength);
      vp->setViewTwist(h.viewTwist);
      vp->setFrontClipDistance(h.frontZ);
      vp->setBackClipDistance(h.backZ);
      vp->setIconEnabled((h.ucsIcon & 1) != 0);
      vp->setIconAtOrigin((h.ucsIcon & 2) != 0);
    }
  }

  OdSmartPtr<OdDbSymbolTable> linetypes = openTable(db, kR12LinetypeTable);
  OdDbObjectId continuous = linetypes->getAt(OD_T("Continuous"));
  if (continuous.isNull()) {
    OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName(OD_T("Continuous"));
    linetype->setDescription(OD_T("Solid line"));
    continuous = linetypes->add(linetype.get());
  }
  OdDbLoaderAccess::setLinetypeContinuousId(db, continuous);
  linetypes.release();

  OdSmartPtr<OdDbSymbolTable> dimStyles = openTable(db, kR12DimStyleTable);
  // The standard dimension style is chosen in three steps: the one named Standard, then the first
  // record of the file not flagged as deleted, and at last a new one.
  OdDbObjectId current = dimStyles->getAt(OD_T("Standard"));
  for (size_t i = 0; current.isNull() && i < indexList[kR12DimStyleTable].size(); ++i)
    if (!(m_recordFlags[kR12DimStyleTable][i] & 0x80)) current = indexList[kR12DimStyleTable][i];
  if (current.isNull()) {
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::createObject();
    style->setName(OD_T("Standard"));
    style->setDimtxsty(standard);
    current = dimStyles->add(style.get());
  }
  {
    // The database's own "Standard" was made before the drawing had a text style.
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::castFrom(current.openObject(OdDbObject::kForWrite).get());
    if (!style.isNull() && odDbDimVarsOf(style.get()).dimtxsty().isNull()) odDbDimVarsOf(style.get()).setDimtxsty(standard);
  }
  OdDbLoaderAccess::setDimStyleStandardId(db, current);
  header.setDIMSTYLE(current);
  dimStyles.release();

  // An empty name leaves the header variable as it is. The blocks can be found by name now that
  // their table has been read.
  if (!m_header.dimblk.isEmpty()) header.setDimblk(odDbArrowBlockIdByName(db, m_header.dimblk));
  if (!m_header.dimblk1.isEmpty()) header.setDimblk1(odDbArrowBlockIdByName(db, m_header.dimblk1));
  if (!m_header.dimblk2.isEmpty()) header.setDimblk2(odDbArrowBlockIdByName(db, m_header.dimblk2));

  // From here on the header's indexes replace the fallbacks set above. indexedId also marks the
  // record as used, so that a current layer or style flagged as deleted survives finishTables.
  OdDbObjectId id = indexedId(kR12LayerTable, m_header.clayer);
  if (!id.isNull()) db->setCLAYER(id);
  const OdInt16 lt = m_header.celtype;
  // The codes depend on the version. Up to release 10, 0xFF means BYBLOCK and 0x100 is passed
  // over; later, 0xFF is the plain index 255. The code 0x7FFF is no index either, and CELTYPE then
  // stays as it was.
  if (lt == 0x7FFE || (m_version <= kDbRelease10 && lt == 0xFF)) {
    db->setCELTYPE(OdDbAccess::linetypeByBlockId(db));
  } else if (lt >= 0 && lt != 0x7FFF && !(m_version <= kDbRelease10 && lt == 0x100)) {
    id = indexedId(kR12LinetypeTable, lt);
    if (!id.isNull()) db->setCELTYPE(id);
  }
  id = indexedId(kR12TextStyleTable, m_header.textstyle);
  if (!id.isNull()) db->setCurrentTextStyle(id);
  id = indexedId(kR12DimStyleTable, m_header.dimstyle);
  if (!id.isNull()) header.setDIMSTYLE(id);
  id = indexedId(kR12UcsTable, m_header.ucsname);
  if (!id.isNull()) header.setUCSNAME(id);
  id = indexedId(kR12UcsTable, m_header.pucsname);
  if (!id.isNull()) header.setPUCSNAME(id);
}

// ---- block definitions and entity lists ------------------------------------------------------

void OdDwgR12FileLoader::loadBlockDefinitions()
{
  // Block i of the index list has its contents at offset i, as both lists got one entry for each
  // record. The second bound keeps the walk within the offsets.
  for (size_t i = 0; i < indexList[kR12BlockTable].size() && i < m_blockOffsets.size(); ++i) {
    // The contents of a deleted block are not read; the record itself stays until finishTables
    // decides about it.
    if (m_recordFlags[kR12BlockTable][i] & 0x80) continue;
    OdDbBlockTableRecordPtr block =
        OdDbBlockTableRecord::castFrom(indexList[kR12BlockTable][i].openObject(OdDbObject::kForWrite).get());
    if (block.isNull()) continue;
    if (!seekSection(blocksStart + m_blockOffsets[i], "BlockRecord")) continue;
    // readEntityBody attaches the begin and end records of the block through this member. It is a
    // plain pointer, valid while block is held, so it is cleared on both ways out.
    m_currentBlock = block.get();
    try {
      // Passing the block as both owners is what tells readEntityList that it walks a block and
      // not a space.
      readEntityList(block.get(), block.get(), blocksStart, blocksStart + blocksSize);
    } catch (...) {
      m_currentBlock = nullptr;
      throw;
    }
    m_currentBlock = nullptr;
  }
}

namespace {
bool isSubEntityOf(const OdDbEntity* owner, const OdRxClass* cls);
}

// Walks one run of records from the current position of the stream and appends each entity to its
// owner. The caller must have sought the first record; base and end describe the section the run
// starts in, and a jump record may move the end.
void OdDwgR12FileLoader::readEntityList(OdDbBlockTableRecord* modelOwner, OdDbBlockTableRecord* paperOwner,
                                        OdUInt32 base, OdUInt32 end)
{
  m_inBlock = modelOwner == paperOwner;
  m_sectionBase = base;
  m_sectionEnd = end;
  // Jumps are remembered for one run at a time, since another run may well lead to the same place.
  m_jumpsTaken.clear();
  // The last entity read is let go while the load still runs: closed after it, a text would
  // be aligned again and its stored height recomputed.
  struct Release
  {
    OdDbEntityPtr& held;
    // The destructor lets the entity go on each way out of the walk, an exception included.
    ~Release() { held = OdDbEntityPtr(); }
  } release{m_building};
  OdStreamBuf& s = source();
  bool begun = false;  // a block's walk met its BLOCK record
  // The walk ends before its section's end: the bytes left are said.
  const auto leftShort = [&](OdUInt64 at) {
    // A file shorter than its section claims ends the walk at the end of the file, so the smaller
    // of the two is the place to compare with.
    const OdUInt64 end = std::min<OdUInt64>(m_sectionEnd, fileLength());
    if (m_inBlock || at >= end) return;
    OdString what, action;
    what.format(OD_T("The entity list ends at %llu, before its section's end at %llu"), (unsigned long long)at,
                (unsigned long long)end);
    action.format(OD_T("%llu bytes left unread"), (unsigned long long)(end - at));
    // walkDamaged of this class throws, so the steps written after a call to it run only where a
    // derived class has one that returns.
    walkDamaged(what, action);
  };
  for (;;) {
    const OdUInt64 at = s.tell();
    if (at >= m_sectionEnd || at >= fileLength()) return;
    OdDbEntityPtr entity;
    // A false answer means the end mark of the list was read. For a block that is accepted; for a
    // space, bytes left before the end are reported.
    if (!readEntity(entity)) {
      leftShort(at);
      return;
    }
    if (m_record.failed) continue;
    // The type is copied, because readSubEntities below reads further records into m_record.
    const int type = m_record.type;
    if (type == 12) begun = true;
    if (type == 13 && m_inBlock && !begun) {
      // The end of a block before its beginning: its type byte is damaged, the block's entities
      // follow it.
      OdString what;
      what.format(OD_T("An end of block record at %u before its block's beginning"), unsigned(m_record.start));
      walkDamaged(what, OD_T("read on after it"));
      begun = true;
      continue;
    }
    if (type == 13) return;
    // An erased record or a jump gives no entity. A block's beginning, a sequence end or a vertex,
    // among others, does give one, but it belongs to a block or an owner and not to the list.
    if (entity.isNull() || type == 12 || type == 16 || type == 17 || type == 18 || type == 20) continue;
    // Within a block both owners are the same record, so the paper space bit makes no difference
    // there.
    OdDbBlockTableRecord* owner = m_record.paperSpace ? paperOwner : modelOwner;
    owner->appendOdDbEntity(entity.get());
    if (type == 15 && !m_inBlock) {
      OdDbLoaderAccess::clearBlockHasAttributes(owner);
    }
    // The head of a sequence is appended before its parts are read, as these take it for their
    // owner. The announcement is cleared first, so that it counts for this insert alone. A
    // sequence that breaks off ends the whole walk.
    if ((type == 14 && m_attributesAnnounced) || type == 19) {
      m_attributesAnnounced = false;
      if (!readSubEntities(entity.get())) return;
    }
    if (type == 24) linkViewport(entity.get());
  }
}

void OdDwgR12FileLoader::walkDamaged(const OdString&, const OdString&) { throw OdError(eInvalidInput); }

namespace {
bool isSubEntityOf(const OdDbEntity* owner, const OdRxClass* cls)
{
  // An insert may hold attributes; any other owner of a sequence holds vertices or face records.
  if (!cls) return false;
  if (owner->isA()->isDerivedFrom(OdDbBlockReference::desc())) return cls->isDerivedFrom(OdDbAttribute::desc());
  return cls->isDerivedFrom(OdDbVertex::desc()) || cls->isDerivedFrom(OdDbFaceRecord::desc());
}
}  // namespace

// Reads the records after a polyline or an insert as its parts up to the sequence end. It answers
// true when that end was found, and false when the owner can hold no parts or the run breaks off
// before it.
bool OdDwgR12FileLoader::readSubEntities(OdDbEntity* owner)
{
  if (!OdDbLoaderAccess::hasSubEntityList(owner)) return false;
  OdStreamBuf& s = source();
  // While this is set, readEntityBody makes vertex records of the class that suits the owner, such
  // as a mesh vertex for a mesh. The guard below clears it on every way out.
  m_subOwner = owner;
  struct Reset
  {
    OdDbEntity*& target;
    ~Reset() { target = nullptr; }
  } reset{m_subOwner};
  for (;;) {
    const OdUInt64 at = s.tell();
    if (at >= m_sectionEnd || at >= fileLength()) return false;
    OdDbEntityPtr entity;
    if (!readEntity(entity)) return false;
    if (m_record.failed) return false;
    // These give no entity. A jump has already moved the stream, so the sequence goes on at its
    // target.
    if (m_record.erased || m_record.type == 18) continue;
    if (entity.isNull()) return false;
    // The end record is no part of the list: it is tied to the owner by its id and gets the
    // owner's id in turn.
    if (m_record.type == 17) {
      OdDbLoaderAccess::setSequenceEndId(owner, entity->objectId());
      entity->setOwnerId(owner->objectId());
      return true;
    }
    // A record the owner cannot hold means the sequence end is missing: the run fails.
    if (!isSubEntityOf(owner, entity->isA())) {
      // readEntityBody has already added the entity to the database, so it must be erased here and
      // not just dropped.
      entity->erase();
      return false;
    }
    OdDbLoaderAccess::appendSubEntity(owner, entity.get());
  }
}

bool OdDwgR12FileLoader::seekSection(OdUInt32 offset, const char*)
{
  // An offset equal to the file length is let through, and the walk ends there at once; one beyond
  // it is an error.
  if (OdUInt64(offset) > fileLength()) throw OdError(eInvalidInput);
  source().seek(OdInt64(offset), kOdSeekFromStart);
  return true;
}

void OdDwgR12FileLoader::checkCrc(const char*)
{
  // The stored CRC has been read through the register by now, which leaves 0 when the bytes are
  // intact. Without a CRC stream there is nothing to compare.
  if (findCrc16Stream(this) && getCrc16(this) != 0) throw OdError(eCRCDoesNotMatch);
}

void OdDwgR12FileLoader::addEntity(OdDbEntity* entity, OdUInt64 handle)
{
  // The entity is added without an owner; that is set when it is appended to a block or tied to
  // its sequence.
  database()->addObject(entity, OdDbObjectId(), OdDbHandle(handle));
}

// Reads the record at the stream's position into m_record and, unless it is erased or a jump,
// makes its entity. The answer is false at the end mark of a list. After true, the stream stands
// at the next record to read, which for a jump is its target.
bool OdDwgR12FileLoader::readEntity(OdDbEntityPtr& out)
{
  out = OdDbEntityPtr();
  m_building = OdDbEntityPtr();
  OdStreamBuf& s = source();
  // The register gets its start value before the type byte is read, as the CRC of a record covers
  // it from its first byte.
  setCrc16(this, 0xC0C1);
  EntityRecord& r = m_record;
  // All fields are reset, so that a handle, an elevation or extended data of the last record
  // cannot pass to this one.
  r = EntityRecord();
  r.start = OdUInt32(s.tell());
  OdStaticRxObject<OdR12DwgFiler> f;
  f.attach(&s, this);
  const OdUInt8 typeByte = f.readUInt8();
  // The byte 0xFF ends the list and must be tested before it is split up. Otherwise the top bit
  // marks an erased record and the other seven are the type: 0x93 is an erased record of type 19.
  if (typeByte == 0xFF) return false;
  r.erased = (typeByte & 0x80) != 0;
  r.type = typeByte & 0x7F;
  r.flags = f.readUInt8();
  // The length is unsigned and counts from the type byte: 0x9C40 means 40000 bytes and not a
  // negative number.
  r.length = OdUInt16(f.readInt16());
  if (!odDwgR12ValidEntityType(r.type)) throw OdError(eIllegalEntityType);
  ++m_recordsRead;
  // A length of 0 counts as the 4 bytes of the record head, so that progress still advances.
  countProgress(r.length ? r.length : 4);
  if (r.type == 18) {
    const OdUInt32 target = OdUInt32(f.readInt32());
    // The low 26 bits are the distance and the top bit names the extras section: 0x80000100 is
    // byte 0x100 of it.
    const OdUInt32 offset = target & 0x3FFFFFF;
    const bool extra = (target & 0x80000000u) != 0;
    OdUInt32 next;
    if (m_inBlock) {
      next = blocksStart + offset;
      // Within a block the distance counts from the start of the blocks section in either case.
      // When the extras follow the blocks without a gap, the walk may run on into them, so the end
      // moves to the end of the extras.
      m_sectionEnd = (extra && blocksStart + blocksSize == extrasStart) ? extrasStart + extrasSize : blocksStart + blocksSize;
    } else if (extra) {
      next = extrasStart + offset;
      m_sectionEnd = extrasStart + extrasSize;
    } else {
      // For the main entity section the value is a position in the file and needs no base.
      next = offset;
      m_sectionEnd = entitiesEnd;
    }
    // A jump taken twice would read the same records again without end.
    if (!m_jumpsTaken.insert(next).second) throw OdError(eInvalidInput);
    // A jump with a CRC has at least 10 bytes: 4 of head, 4 of target and 2 of CRC. The sum must
    // be tested before the seek leaves the record.
    if (m_version >= kDbRelease11Early && r.length >= 10) {
      f.readInt16();
      checkCrc("Object");
    }
    seekSection(next, "Entity NEXTLOCATION");
    return true;
  }
  r.layer = f.readInt16();
  r.options = OdUInt16(f.readInt16());
  if (r.flags & 0x40) {
    r.extension = f.readUInt8();
    if (r.extension & 0x02) {
      const OdInt16 size = f.readInt16();
      // The extended data has to end within its own record, and a negative size is refused before
      // it could become a huge unsigned one.
      if (size < 0 || OdUInt64(s.tell()) + OdUInt64(size) > OdUInt64(r.start) + r.length) throw OdError(eInvalidInput);
      r.xdata.resize(size_t(size));
      if (size) f.readBytes(r.xdata.data(), OdUInt32(size));
    }
  }
  // The body is what the length leaves after the part already read. A record at 1000 of 60 bytes,
  // with the stream at 1008, has 52 bytes left, and 50 from release 11 on, where the last 2 are
  // the CRC.
  OdInt64 body = OdInt64(r.start) + r.length - OdInt64(s.tell());
  if (m_version >= kDbRelease11Early) body -= 2;
  if (body < 0) throw OdError(eInvalidInput);
  if (OdUInt64(body) > fileLength() - s.tell()) throw OdError(eUnexpectedEndOfFile);
  // A record that passes its section's end has a damaged length: its body is read up to that
  // end, and the walk reads on where the body ends, when a record can be found there.
  const OdUInt64 bodyStart = s.tell();
  const bool pastEnd = m_sectionEnd > r.start && OdUInt64(r.start) + r.length > m_sectionEnd;
  // The cut goes down to 0 when the record's head alone already reaches the end of the section.
  if (pastEnd) body = OdInt64(std::min<OdUInt64>(OdUInt64(body), m_sectionEnd > bodyStart ? m_sectionEnd - bodyStart : 0));
  r.body.resize(size_t(body));
  // The bytes of an erased record are read as well, so that the CRC and the position come out
  // right, but no entity is made of them.
  if (body) f.readBytes(r.body.data(), OdUInt32(body));
  OdUInt64 used = 0;
  if (!r.erased) {
    OdFlatMemStreamPtr memory = OdFlatMemStream::createNew(r.body.empty() ? nullptr : r.body.data(), r.body.size());
    OdStaticRxObject<OdR12DwgFiler> bodyFiler;
    bodyFiler.attach(memory.get(), this);
    out = readEntityBody(bodyFiler);
    // The position in the memory stream tells how many bytes the fields really took, which is the
    // one hint at the record's true length when the stored one is damaged.
    used = memory->tell();
  }
  if (pastEnd) {
    // The next record is looked for right after the bytes used and, from release 11 on, the 2
    // bytes of CRC.
    const OdUInt64 next = bodyStart + used + (m_version >= kDbRelease11Early ? 2 : 0);
    const bool found = !r.erased && next < m_sectionEnd && nextRecordAt(next);
    OdString what, action;
    what.format(OD_T("The entity record at %u of %u bytes passes its section's end at %u"), unsigned(r.start),
                unsigned(r.length), unsigned(m_sectionEnd));
    if (found)
      action.format(OD_T("read on at %llu, after its %llu bytes read"), (unsigned long long)next,
                    (unsigned long long)(next - r.start));
    else
      action.format(OD_T("%llu bytes left unread"), (unsigned long long)(m_sectionEnd - std::min<OdUInt64>(bodyStart, m_sectionEnd)));
    walkDamaged(what, action);
    // When no record is found there, the stream goes to the end of the section, where the walk
    // over the list stops.
    s.seek(OdInt64(found ? next : m_sectionEnd), kOdSeekFromStart);
    return true;
  }
  // Reading the stored CRC takes it through the register, so it must be read before the check.
  if (m_version >= kDbRelease11Early) {
    f.readInt16();
    checkCrc("Object");
  }
  return true;
}

// Answers whether the bytes at a place look like the head of a record: a known type, a length of
// at least the 4 bytes of the head, and an end within the section. The stream is put back where it
// was.
bool OdDwgR12FileLoader::nextRecordAt(OdUInt64 at)
{
  OdStreamBuf& s = source();
  if (at + 4 > m_sectionEnd || at + 4 > fileLength()) return false;
  const OdUInt64 back = s.tell();
  s.seek(OdInt64(at), kOdSeekFromStart);
  OdUInt8 head[4];
  s.getBytes(head, 4);
  s.seek(OdInt64(back), kOdSeekFromStart);
  // The low byte comes first: 0x2C and 0x01 give a length of 300.
  const OdUInt32 length = OdUInt32(head[2] | (head[3] << 8));
  return odDwgR12ValidEntityType(head[0] & 0x7F) && length >= 4 && at + length <= m_sectionEnd;
}

// ---- finishing ----------------------------------------------------------------------------------

void OdDwgR12FileLoader::finishTables()
{
  // Erases what the file marks as deleted, which could not be done during loading, as an entity
  // read later may still refer to such a record.
  OdDbDatabase* db = database();
  const bool visretain = OdDbPlainHeader(db).getVISRETAIN();
  for (int table = 1; table <= 10; ++table) {
    for (size_t i = 0; i < indexList[table].size(); ++i) {
      OdDbObjectPtr record = indexList[table][i].openObject(OdDbObject::kForWrite);
      if (record.isNull()) continue;
      const bool deleted = (m_recordFlags[table][i] & 0x80) != 0;
      // A deleted record that something referred to by index stays, so that no entity is left
      // pointing at an erased one.
      if (deleted && !used[table][i]) {
        record->erase();
        continue;
      }
      // With VISRETAIN off, the records that depend on an xref are erased, whether they were used
      // or not.
      if (!visretain && (OdDbLoaderAccess::recordFlags(record.get()) & 0x10)) record->erase();
    }
  }
}

// ---- registration -------------------------------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDwgNewR12Loader(OdDbFiler*)
{
  return OdDbDatabaseFilerControllerPtr(OdRxObjectImpl<OdDwgR12Loader>::createObject().get());
}

void odDwgRegisterR12Loaders()
{
  // A name that already has a factory is left alone, so a second call changes nothing.
  if (!odDbControllerFactory("OdDwgR12Loader")) odDbRegisterControllerFactory("OdDwgR12Loader", odDwgNewR12Loader);
  if (!odDbControllerFactory("OdDwgR12Recover")) odDbRegisterControllerFactory("OdDwgR12Recover", odDwgNewR12Recover);
  if (!odDbControllerFactory("OdDwgR12FileWriter"))
    odDbRegisterControllerFactory("OdDwgR12FileWriter", odDwgNewR12FileWriter);
}

void odDwgUnregisterR12Loaders()
{
  // A factory is taken out when it is still the one registered here; one that another module has
  // put in its place stays.
  if (odDbControllerFactory("OdDwgR12Loader") == odDwgNewR12Loader) odDbRegisterControllerFactory("OdDwgR12Loader", nullptr);
  if (odDbControllerFactory("OdDwgR12Recover") == odDwgNewR12Recover) odDbRegisterControllerFactory("OdDwgR12Recover", nullptr);
  if (odDbControllerFactory("OdDwgR12FileWriter") == odDwgNewR12FileWriter)
    odDbRegisterControllerFactory("OdDwgR12FileWriter", nullptr);
}
