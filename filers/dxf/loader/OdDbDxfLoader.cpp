// OdDbDxfLoader: the class map, the read from start to end, the section loops, the loading
// of one record, handles and the fix-ups after reading.
// mc-own-unit: a class of this file holds a type local to it, which a grouped compile would
// warn about (it would take this file for a header).
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/DbClassList.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/classes/OdDbReleaseDxfNames.h"
#include "filers/dxf/loader/OdDbDxfLoaderState.h"
#include "filers/dxf/loader/OdDbDxfMarkerlessFiler.h"
#include "filers/dxf/loader/OdDbDxfPlaceholders.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStreamBuf.h"

KIT_RX_DEFINE_DYNAMIC(OdDbDxfLoader, OdDbDatabaseFilerController);

namespace
{
struct NoCaseLess
{
  bool operator()(const OdString& a, const OdString& b) const { return a.compareNoCase(b) < 0; }
};
struct ExactLess
{
  bool operator()(const OdString& a, const OdString& b) const { return a.compare(b) < 0; }
};

// How the records of a class are made, found once per class in a load: the class that makes
// them (a registered class standing for a proxy class of the file), whether they are kept as a
// proxy of a file class without a kit class, and whether the class files its own fields yet.
struct Making
{
  OdRxClass* cls = nullptr;
  bool keptProxy = false;
  bool pending = false;
  bool placeholder = false;  // a DXF placeholder class, which chooses the real class
};

// A set of handles: a bit each for those below a limit (the loader takes the file's size, so
// that the bits take at most an eighth of the file's bytes), a hashed set for the others.
class HandleSet
{
public:
  void setLimit(OdUInt64 limit) { m_limit = limit; }
  bool contains(OdUInt64 handle) const
  {
    if (handle >= m_limit) return m_others.count(handle) != 0;
    const OdUInt64 word = handle >> 6;
    return word < m_bits.size() && ((m_bits[size_t(word)] >> (handle & 63)) & 1) != 0;
  }
  void insert(OdUInt64 handle)
  {
    if (handle >= m_limit) {
      m_others.insert(handle);
      return;
    }
    const size_t word = size_t(handle >> 6);
    if (word >= m_bits.size())
      m_bits.resize(std::min(std::max(word + 1, m_bits.size() * 2), size_t(m_limit / 64 + 1)), 0);
    m_bits[word] |= OdUInt64(1) << (handle & 63);
  }

private:
  OdUInt64 m_limit = 0;
  std::vector<OdUInt64> m_bits;
  std::unordered_set<OdUInt64> m_others;
};
}  // namespace

// Group-0 type names to the classes that create their records; keys compare without case.
struct OdDbDxfLoader::ClassMap
{
  std::map<OdString, OdRxClassPtr, NoCaseLess> entries;
  // The names asked for as they were spelt, with what the comparison without case found: most
  // records repeat a few type names, and an exact comparison is much cheaper.
  std::map<OdString, OdRxClass*, ExactLess> asked;
  // The name asked last and its class (a run of records of one type asks once); valid only
  // while lastValid.
  OdString lastName;
  OdRxClass* lastClass = nullptr;
  bool lastValid = false;
  // Records of types that no class here creates, by type: skipped, and named in one
  // warning at the end so that nothing goes unnoticed.
  std::map<OdString, int> unread;
  // The handles whose records this file has given already: a later record with one of them
  // is another object and gets a new handle.
  HandleSet readHandles;
  // The handles R12 records gave themselves (the others got new ones from the loader).
  HandleSet givenHandles;
  // How each class asked for makes its records (cleared with asked).
  std::unordered_map<const OdRxClass*, Making> making;
};

OdDbDxfLoader::OdDbDxfLoader() : m_pClassMap(new ClassMap), m_pHeader(new HeaderState)
{
  // Every registered class with a DXF name, then the placeholders and the stand-ins that
  // must win over what the dictionary gave.
  if (odRuntimeIsRunning()) {
    OdRxDictionaryPtr classes = odRuntimeClassDictionary();
    if (!classes.isNull()) {
      for (OdRxDictionaryIteratorPtr it = classes->createIterator(kOdRxDictIterSequential); !it->atEnd(); it->advance()) {
        OdRxClass* cls = dynamic_cast<OdRxClass*>(it->currentObject().get());
        if (cls && !cls->getDxfClassName().isEmpty()) m_pClassMap->entries[cls->getDxfClassName()] = cls;
      }
    }
  }
  // The names older releases give records of the kit's classes.
  int older = 0;
  const OdDbOlderDxfName* names = odDbOlderDxfNames(older);
  for (int i = 0; i < older; ++i)
    if (OdRxClass* cls = names[i].cls()) m_pClassMap->entries[OdString(names[i].name)] = cls;
  setClassForDxfName(OD_T("DIMENSION"), OdDbDxfDimension::desc());
  setClassForDxfName(OD_T("INSERT"), OdDbDxfInsert::desc());
  setClassForDxfName(OD_T("VERTEX"), OdDbDxfVertex::desc());
  setClassForDxfName(OD_T("POLYLINE"), OdDbDxfPolyline::desc());
  setClassForDxfName(OD_T("ACAD_ZOMBIE_ENTITY"), OdDbProxyEntity::desc());
  setClassForDxfName(OD_T("ACAD_ZOMBIE_OBJECT"), OdDbProxyObject::desc());
  setClassForDxfName(OD_T("3DLINE"), OdDbLine::desc());
}

OdDbDxfLoader::~OdDbDxfLoader()
{
  delete m_pHeader;
  delete m_pClassMap;
}

void OdDbDxfLoader::setFiler(OdDbDxfFiler* filer)
{
  m_pFiler = filer;
  m_pCommon = dynamic_cast<OdDbCommonDxfFilerImpl*>(filer);
  if (filer) filer->setController(this);
}

OdRxClass* OdDbDxfLoader::classByDxfName(const OdString& name) const
{
  ClassMap& map = *m_pClassMap;
  if (map.lastValid && map.lastName == name) return map.lastClass;
  auto asked = map.asked.find(name);
  OdRxClass* cls = nullptr;
  if (asked != map.asked.end()) {
    cls = asked->second;
  } else {
    auto found = map.entries.find(name);
    cls = found == map.entries.end() ? nullptr : found->second.get();
    map.asked[name] = cls;
  }
  map.lastName = name;
  map.lastClass = cls;
  map.lastValid = true;
  return cls;
}

void OdDbDxfLoader::setClassForDxfName(const OdString& name, OdRxClass* cls)
{
  m_pClassMap->asked.clear();
  m_pClassMap->lastValid = false;
  m_pClassMap->making.clear();
  if (cls) m_pClassMap->entries[name] = cls;
  else m_pClassMap->entries.erase(name);
}

OdSmartPtr<OdDbObject> OdDbDxfLoader::loadDxfObject(OdDbDxfFiler* filer)
{
  // The records an object reads after its own start at the next group 0.
  if (auto* markerless = dynamic_cast<OdDbDxfMarkerlessFiler*>(filer)) markerless->finishRecord();
  return loadObject(0);
}

// ---- positions -----------------------------------------------------------------------

OdDbDxfLoader::Mark OdDbDxfLoader::mark() const
{
  Mark at;
  const OdDbCommonDxfFilerImpl* common = m_pCommon;
  at.position = common ? common->nextGroupPosition() : m_pFiler->tell();
  at.line = common ? common->nextGroupLine() : 0;
  return at;
}

void OdDbDxfLoader::restore(const Mark& at)
{
  m_pFiler->seek(OdInt64(at.position), kOdSeekFromStart);
  if (m_pCommon) m_pCommon->setLineNumber(at.line);
}

void OdDbDxfLoader::skipToNextGroupZero()
{
  // Most records end where their reading stopped.
  if (m_pFiler->atObjectEnd()) return;
  while (m_pFiler->nextCode() != 0) {
  }
  m_pFiler->pushBack();
}

OdUInt64 OdDbDxfLoader::nextFreeHandle() const
{
  return OdDbLoaderAccess::newHandle(database());
}

// ---- the read ------------------------------------------------------------------------

OdString odDbDxfMessage(OdDbDatabase* database, OdResult code)
{
  OdDbHostAppServices* host = database ? database->appServices() : nullptr;
  return host ? host->formatMessage(code) : odDbFormatMessage(code);
}

bool odDbDxfAuditLine(OdDbAuditInfo* audit, const OdString& name, const OdRxObject* object, const OdString& value,
                      const OdString& validation, const OdString& fixed)
{
  if (!audit) return false;
  audit->errorsFound(1);
  audit->errorsFixed(1);
  if (object) audit->printError(object, value, validation, fixed);
  else audit->printError(name, value, validation, fixed);
  return true;
}

namespace
{
// The host warning "<message> on line/offset %d." with the filer's line.
void warnAtLine(OdDbDatabase* database, OdResult code, OdUInt64 line)
{
  OdString text;
  text.format(odDbDxfMessage(database, code).c_str(), int(OdUInt32(line)));
  OdDbAccess::warning(database, text);
}
}  // namespace

void OdDbDxfLoader::finishLoading()
{
  if (!database() || m_pFiler.isNull()) throw OdError(eNullObjectPointer);
  // Reactors hear beginDxfIn, then dxfInComplete after a read that ends normally or
  // abortDxfIn after one that ends in an error.
  OdDbDatabase* db = database();
  odDbFireDxfIn(db, 0);
  try {
    readDxf();
  } catch (...) {
    odDbFireDxfIn(db, 1);
    throw;
  }
  odDbFireDxfIn(db, 2);
}

void OdDbDxfLoader::readDxf()
{
  OdDbDatabase* db = database();
  OdStreamBuf* in = m_pFiler->controller() ? stream() : nullptr;
  if (!in) throw OdError(eNullObjectPointer);
  // The file is read ahead in blocks while it loads; the stream is left where the filer ends.
  struct ReadAhead
  {
    OdDbCommonDxfFilerImpl* filer;
    explicit ReadAhead(OdDbDxfFiler* f) : filer(dynamic_cast<OdDbCommonDxfFilerImpl*>(f))
    {
      if (filer) filer->setReadAhead(true);
    }
    ~ReadAhead()
    {
      if (filer) filer->setReadAhead(false);
    }
  } readAhead(m_pFiler.get());
  OdDbHostAppProgressMeter* meter = progressMeter();
  if (meter) {
    meter->start(odDbDxfMessage(db, eLoadingDxfFileTo));
    meter->setLimit(100);
  }
  m_progressCount = 0;
  m_progressStep = in->length() / 100;
  m_pClassMap->readHandles.setLimit(in->length());
  m_pClassMap->givenHandles.setLimit(in->length());
  if (m_progressStep == 0) m_progressStep = 1;

  const bool hadTables = !db->getBlockTableId().isNull();
  const Mark start = mark();
  OdInt32 version = 16;
  OdUInt64 handseed = 0, headerPosition = 0, headerLine = 0;
  try {
    scanHeader(version, handseed, headerPosition, headerLine);
  } catch (const OdError&) {
    warnAtLine(db, eErrorInDrawingHeaderOnLineOffset, mark().line);
    throw;
  }
  restore(start);
  if (version == kDbReleaseUnknown) throw OdError(eInvalidFileVersion);
  setDwgVersion(version, 0);

  if (!hadTables) {
    const OdInt32 codePage = OdDbAccess::codePage(db);
    db->setCurrentFormatVersion(version, 0);
    OdDbLoaderAccess::setOriginalVersion(db, version);
    OdDbLoaderAccess::setOriginalMaintenance(db, 0);
    if (handseed) OdDbLoaderAccess::setHandseed(db, handseed);
    if (version <= kDbRelease12) db->createDefaultContents(0);
    if (headerPosition) {
      restore(Mark{headerPosition, headerLine});
      try {
        readHeaderSection();
      } catch (const OdError&) {
        warnAtLine(db, eErrorInDrawingHeaderOnLineOffset, mark().line);
        throw;
      }
    }
    if (OdDbAccess::codePage(db) == 0 || OdDbAccess::codePage(db) == 1) db->setDrawingCodePageRaw(codePage);
  }

  try {
    if (version >= kDbRelease13Early || hadTables) readSections();
    else readSectionsR12();
  } catch (const OdError& e) {
    OdDbAuditInfo* audit = auditInfo();
    if (!audit || e.code() != eUnexpectedEndOfFile) {
      warnAtLine(db, eSyntaxErrorOrPrematureEndOfFile, mark().line);
      throw;
    }
    // A cut file keeps what was read; the fix-ups run as if it had ended here.
    odDbDxfAuditLine(audit, odDbDxfMessage(db, eDwgFile), nullptr, odDbDxfMessage(db, eFileTooShort), OdString(),
                     OdString());
    if (!hadTables && version <= kDbRelease12 && !m_r12DefaultsDone) addR12DefaultRecords();
  }

  if (!hadTables && version <= kDbRelease12) nameR12SpaceBlocks();
  if (!hadTables) {
    OdDbLoaderAccess::repairTablesAndSpaceBlocks(db, auditInfo(), true);
    OdDbLoaderAccess::repairFundamentals(db, auditInfo(), true);
    resolveHeaderNames();
  } else if (OdDbLoaderAccess::repairTablesAndSpaceBlocks(db, auditInfo(), true)) {
    // Tables or space blocks were missing: the drawing gets the records every drawing holds.
    OdDbLoaderAccess::repairFundamentals(db, auditInfo(), true);
  }
  resolveAll();
  completeCurrentLayer();
  bindDependentRecords();
  reportUnreadRecords();
  if (meter) meter->stop();
}

void OdDbDxfLoader::readSections()
{
  for (OdString name = nextSection(); !name.isEmpty(); name = nextSection()) {
    if (name == OD_T("CLASSES")) readClassesSection();
    else if (name == OD_T("TABLES")) readTablesSection();
    else if (name == OD_T("BLOCKS")) readBlocksSection();
    else if (name == OD_T("ENTITIES")) readEntitiesSection();
    else if (name == OD_T("OBJECTS")) readObjectsSection();
    else if (name == OD_T("THUMBNAILIMAGE")) {
      keepPreview();
      continue;
    } else {
      noteUnknownSection(name);
      continue;
    }
    updateProgress();
  }
}

void OdDbDxfLoader::readSectionsR12()
{
  auto defaultsOnce = [this]() {
    if (m_r12DefaultsDone) return;
    m_r12DefaultsDone = true;
    addR12DefaultRecords();
  };
  for (OdString name = nextSection(); !name.isEmpty(); name = nextSection()) {
    if (name == OD_T("TABLES")) {
      readTablesSection();
      defaultsOnce();
    } else if (name == OD_T("BLOCKS") || name == OD_T("ENTITIES") || name == OD_T("OBJECTS")) {
      defaultsOnce();
      if (name == OD_T("BLOCKS")) readBlocksSection();
      else if (name == OD_T("ENTITIES")) readEntitiesSection();
      else readObjectsSection();
    } else if (name == OD_T("CLASSES")) {
      readClassesSection();
    } else if (name == OD_T("THUMBNAILIMAGE")) {
      keepPreview();
      continue;
    } else {
      noteUnknownSection(name);
      continue;
    }
    updateProgress();
  }
  defaultsOnce();
}

void OdDbDxfLoader::noteUnknownSection(const OdString& name)
{
  // The header is read before the sections, and the solids' data section is none the
  // records are read from.
  if (name == OD_T("HEADER") || name == OD_T("ACDSDATA")) return;
  OdString text;
  text.format(OD_T("1 SECTION record(s) left out: no DXF section is named \"%ls\", its records are not read"),
              name.c_str());
  OdDbAccess::warning(database(), text);
}

void OdDbDxfLoader::keepPreview()
{
  // The front end asks for the file's own preview before it reads; otherwise the section is
  // passed over like any other.
  if (!database()->retainOriginalPreview()) return;
  OdBinaryData preview;
  readThumbnailSection(&preview);
  database()->setPreviewBitmap(preview.isEmpty() ? nullptr : preview.getPtr(), preview.size());
}

OdString OdDbDxfLoader::nextSection()
{
  forgetKnownLayers();
  for (;;) {
    if (m_pFiler->nextCode() != 0) continue;
    const OdString text = m_pFiler->readString();
    if (text.compareNoCase(OD_T("EOF")) == 0) return OdString();
    if (text.compareNoCase(OD_T("SECTION")) != 0) continue;
    if (m_pFiler->nextCode() != 2) throw OdError(eBadDxfSequence);
    return m_pFiler->readString();
  }
}

void OdDbDxfLoader::updateProgress()
{
  OdDbHostAppProgressMeter* meter = progressMeter();
  const OdUInt64 steps = m_pFiler->tell() / m_progressStep;
  while (OdUInt64(m_progressCount) < steps) {
    if (meter) meter->meterProgress();
    ++m_progressCount;
  }
}

// ---- one record ----------------------------------------------------------------------

OdUInt64 OdDbDxfLoader::readObjectHandle(OdUInt64* given)
{
  OdUInt64 handle = 0;
  if (dwgVersion() >= kDbRelease13Early) {
    const int code = m_pFiler->nextCode();
    if (code == 5 || code == 105) {
      handle = m_pCommon && odDxfIsTextKind(odDxfGroupCodeKind(code)) ? m_pCommon->textHandle()
                                                                     : odDbDxfHandleOf(m_pFiler.get(), code);
    } else {
      m_pFiler->pushBack();
    }
  } else if (OdDbLoaderAccess::handseed(database()) != 0) {
    const Mark start = mark();
    while (!m_pFiler->atEndOfObjectData()) {
      const int code = m_pFiler->nextCode();
      if (code != 5 && code != 105) continue;
      handle = odDbDxfHandleOf(m_pFiler.get(), code);
      break;
    }
    restore(start);
    if (given) *given = handle;
    if (handle) {
      OdDbObjectId used = database()->idFromHandle(OdDbHandle(handle), false);
      if (!used.isNull() && used.stub()->object()) handle = 0;
    }
  }
  return handle ? handle : nextFreeHandle();
}

void OdDbDxfLoader::reportRecord(const OdString& type, OdUInt64 handle, OdDbObject* object)
{
  OdDbDatabase* db = database();
  OdString handleText;
  handleText.format(OD_T("(%ls)"), OdDbHandle(handle).ascii().c_str());
  if (odDbDxfAuditLine(auditInfo(), type, nullptr, handleText, odDbDxfMessage(db, eInvalid), odDbDxfMessage(db, eSkip)))
    return;
  OdString name = object && object->isA() ? object->isA()->getClassName() : type;
  OdDbAccess::warning(db, odDbFormatMessage(eObjectHasInvalidData, (name + handleText).c_str()));
}

void OdDbDxfLoader::reportRepeatedHandle(const OdString& type, OdUInt64 handle, OdUInt64 fresh)
{
  OdDbDatabase* db = database();
  OdString value, fixed;
  value.format(OD_T("(%ls) %ls"), OdDbHandle(handle).ascii().c_str(), odDbDxfMessage(db, eHandleInUse).c_str());
  fixed = odDbFormatMessage(eSetTo504, (OD_T("(") + OdDbHandle(fresh).ascii() + OD_T(")")).c_str());
  if (!odDbDxfAuditLine(auditInfo(), type, nullptr, value, odDbDxfMessage(db, eInvalid), fixed)) {
    OdDbAccess::warning(db, type + OD_T(" ") + value + OD_T(" - ") + fixed);
  }
}

namespace
{
// How a class makes its records: its own objects, or for a class read from the file whose kit
// class is not there, objects kept as proxies; a proxy class whose kit class is registered
// makes that class's objects.
Making makingFor(OdRxClass* cls)
{
  Making making;
  if (!cls) return making;
  if (OdProxyClass* proxy = dynamic_cast<OdProxyClass*>(cls)) {
    OdRxDictionaryPtr classes = odRuntimeClassDictionary();
    OdRxClass* registered =
        classes.isNull() ? nullptr : dynamic_cast<OdRxClass*>(classes->valueByKey(proxy->getClassName()).get());
    if (registered && !dynamic_cast<OdProxyClass*>(registered)) return makingFor(registered);
    making.cls = proxy;
    making.keptProxy = true;
    return making;
  }
  making.cls = cls;
  making.pending = odDbClassFilingPending(cls);
  making.placeholder = cls->isDerivedFrom(OdDbDxfBase::desc());
  return making;
}

// The object made as the class's making says. A class that does not file its own fields yet
// is kept as a proxy too (R13 and later files: the proxy keeps the groups that follow the
// common part); R12 files have no subclass groups to part them.
OdDbObjectPtr createAs(const Making& making, int dwgVersion)
{
  OdRxClass* cls = making.cls;
  if (!cls) return OdDbObjectPtr();
  if (making.keptProxy) {
    OdDbObjectPtr kept = static_cast<OdProxyClass*>(cls)->isEntity()
                             ? OdDbObjectPtr(OdDbProxyEntity::createObject().get())
                             : OdDbObjectPtr(OdDbProxyObject::createObject().get());
    OdDbLoaderAccess::setProxyOriginalClass(kept.get(), cls);
    return kept;
  }
  if (making.pending && dwgVersion > kDbRelease12) {
    OdDbObjectPtr kept = odDbPendingFilingProxy(cls);
    if (!kept.isNull()) return kept;
  }
  // The made object's class asked first: a C++ cast down from OdRxObject costs about as much
  // as reading a small record's groups.
  OdRxObjectPtr made = cls->createInstance();
  OdDbObjectPtr object(!made.isNull() && made->isA()->isDerivedFrom(OdDbObject::desc())
                           ? static_cast<OdDbObject*>(made.get())
                           : nullptr);
  // A marked proxy (of a DXF-zombie class) stands for the record's class; a plain proxy
  // record names its class itself.
  if (!object.isNull() && object->isA() != cls && OdDbLoaderAccess::isProxy(object.get()) &&
      !OdDbLoaderAccess::proxyOriginalClass(object.get()))
    OdDbLoaderAccess::setProxyOriginalClass(object.get(), cls);
  return object;
}
}  // namespace

OdDbObjectPtr OdDbDxfLoader::loadObject(OdUInt64 offset)
{
  if (offset) m_pFiler->seek(OdInt64(offset), kOdSeekFromStart);
  if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  const OdString type = m_pFiler->readString();
  m_currentId = OdDbObjectId();
  OdUInt64 given = 0;
  OdUInt64 handle = readObjectHandle(&given);
  // An R12 record whose handle an earlier record of the file gave itself has a new one already
  // (one that took a handle the loader gave a record without its own is not named: the file
  // holds its handle once).
  if (given && given != handle && m_pClassMap->givenHandles.contains(given)) reportRepeatedHandle(type, given, handle);
  if (given && given == handle) m_pClassMap->givenHandles.insert(given);
  OdDbDatabase* db = database();
  OdDbObjectId id = db->idFromHandle(OdDbHandle(handle), true);
  OdDbObjectPtr object;
  if (id.stub()->object() && !id.stub()->flagsSet(kOdDbStubPermanentlyErased))
    object = id.openObject(OdDbObject::kForWrite, true);
  const bool repeated = !object.isNull() && m_pClassMap->readHandles.contains(handle);
  if (repeated || (!object.isNull() && object->isA()->getDxfClassName().compareNoCase(type) != 0)) {
    // A handle that an earlier record of the file or an object of another type holds already:
    // the record gets a new one, so that neither is lost.
    const OdUInt64 fresh = nextFreeHandle();
    reportRepeatedHandle(type, handle, fresh);
    handle = fresh;
    id = db->idFromHandle(OdDbHandle(handle), true);
    object = OdDbObjectPtr();
  }
  m_currentId = id;
  m_pClassMap->readHandles.insert(handle);
  int lacksMarkers = -1;  // whether the record lacks its subclass markers: -1 not asked yet

  if (object.isNull()) {
    OdRxClass* cls = classByDxfName(type);
    auto known = m_pClassMap->making.find(cls);
    if (known == m_pClassMap->making.end()) known = m_pClassMap->making.emplace(cls, makingFor(cls)).first;
    object = createAs(known->second, dwgVersion());
    if (object.isNull()) {
      ++m_pClassMap->unread[type];
      skipToNextGroupZero();
      updateProgress();
      return OdDbObjectPtr();
    }
    // A placeholder of a family of classes reads the record far enough to choose the class
    // before it is bound to the id: the object of that class is then made and bound, and the
    // record read once through it, without the placeholder handing its id over (a record
    // without markers keeps the placeholder's own reading, which the markerless filer follows).
    if (known->second.placeholder && object->isA()->isDerivedFrom(OdDbDxfBase::desc()))
      lacksMarkers = dwgVersion() > kDbRelease12 && OdDbDxfMarkerlessFiler::recordLacksMarkers(this) ? 1 : 0;
    if (lacksMarkers == 0) {
      const Mark before = mark();
      OdDbObjectPtr target;
      bool chosen = false;
      try {
        chosen = static_cast<OdDbDxfBase*>(object.get())->readTarget(m_pFiler.get(), target) == eOk;
      } catch (const OdError&) {
        // The placeholder's own reading below meets the fault again, where it is handled.
        chosen = false;
      }
      restore(before);
      if (chosen) {
        object = target;
        // What the hand-over did to the database: the class recorded, a full undo record asked for.
        OdDbAccess::addClassOfObject(db, object.get());
        OdDbAccess::setUndoState(db, OdDbAccess::undoState(db) | kOdDbUndoFullRecordRequested);
      }
    }
    id.stub()->setObject(object.get());
  }

  const Mark start = mark();
  OdString recordName;
  // The class asked first: the cast alone costs more than most records' reading of a group.
  OdDbBlockTableRecord* blockRecord = object->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())
                                          ? dynamic_cast<OdDbBlockTableRecord*>(object.get())
                                          : nullptr;
  if (blockRecord && dwgVersion() >= kDbRelease13Early) {
    // The block record reads no groups of its own yet; its name is taken here.
    for (int code = m_pFiler->nextCode(); code != 0; code = m_pFiler->nextCode()) {
      if (code == 2 && recordName.isEmpty()) recordName = m_pFiler->readString();
    }
    restore(start);
  }
  OdResult result = eOk;
  try {
    // A record of a later release written without its subclass markers: each part of the
    // class finds its groups all the same (not a proxy's: its groups are kept as they stand).
    OdDbDxfFilerPtr reader = m_pFiler;
    if (dwgVersion() > kDbRelease12 && !OdDbLoaderAccess::isProxy(object.get()) &&
        (lacksMarkers < 0 ? OdDbDxfMarkerlessFiler::recordLacksMarkers(this) : lacksMarkers == 1))
      reader = OdDbDxfMarkerlessFiler::create(this, object->isA());
    result = object->readDxf(reader.get());
    if (blockRecord && result == eOk && blockRecord->getName().isEmpty() && !recordName.isEmpty())
      OdDbLoaderAccess::setBlockNameForVersion(blockRecord, recordName, dwgVersion());
    if (result == eMakeMeProxy) {
      const bool entity = !OdDbEntity::castFrom(object.get()).isNull();
      OdDbObjectPtr proxy = entity ? OdDbObjectPtr(OdDbProxyEntity::createObject().get())
                                   : OdDbObjectPtr(OdDbProxyObject::createObject().get());
      OdDbLoaderAccess::setProxyOriginalClass(proxy.get(), object->isA());
      object->handOverTo(proxy.get());
      restore(start);
      object = proxy.get();
      result = object->readDxf(m_pFiler.get());
    }
  } catch (const OdError& e) {
    // A stream that ends or holds no more groups cannot be read past the record.
    const OdResult code = e.code();
    if (!auditInfo() || code == eUnexpectedEndOfFile || code == eInvalidGroupCode || code == eStringTooLong) throw;
    result = eBadDxfSequence;
  }

  if (result == eOk) {
    object = id.openObject(OdDbObject::kForWrite, true);
    if (!object.isNull()) OdDbAccess::addClassOfObject(db, object.get());
    updateProgress();
    return object;
  }
  reportRecord(type, handle, object.get());
  id.stub()->markPermanentlyErased();
  skipToNextGroupZero();
  updateProgress();
  return OdDbObjectPtr();
}

// ---- after the sections -------------------------------------------------------------

void OdDbDxfLoader::bindDependentRecords()
{
  OdDbDatabase* db = database();
  const OdDbObjectId tables[] = {db->getBlockTableId(),   db->getLinetypeTableId(), db->getLayerTableId(),
                                 db->getTextStyleTableId(), db->getViewTableId(),   db->getUCSTableId(),
                                 db->getRegAppTableId(),  db->getDimStyleTableId()};
  for (const OdDbObjectId& tableId : tables) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
    if (table.isNull()) continue;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
      OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(it->getRecordId().openObject().get());
      if (record.isNull() || !record->isDependent()) continue;
      const OdString name = record->getName();
      const int bar = name.find(OdChar('|'));
      if (bar < 1) continue;
      const OdDbObjectId block = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get())
                                     ->getAt(name.left(bar));
      if (block.isNull()) continue;
      record->upgradeOpen();
      record->setXrefBlockId(block);
    }
  }
}

void OdDbDxfLoader::reportUnreadRecords()
{
  if (m_pClassMap->unread.empty()) return;
  OdString text(OD_T("Records not read (no class to hold them):"));
  for (const auto& entry : m_pClassMap->unread) {
    OdString item;
    item.format(OD_T(" %ls %d"), entry.first.c_str(), entry.second);
    text += item;
  }
  OdDbAccess::warning(database(), text);
}

OdUInt64 odDbDxfHandleOf(OdDbDxfFiler* filer, int code)
{
  const int kind = odDxfGroupCodeKind(code);
  if (kind == kDxfName || kind == kDxfString || kind == kDxfLayerName || kind == kDxfHandle) {
    const OdString text = filer->readString();
    return OdDbHandle::fromText(text.c_str(), text.getLength());
  }
  return filer->readHandle();
}

std::string odDbAsciiOf(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += text[i] < 128 ? char(text[i]) : '?';
  return out;
}

// ---- registration --------------------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDbNewDxfLoader(OdDbFiler* dxfFiler)
{
  if (!OdDbDxfLoader::desc()) return OdDbDatabaseFilerControllerPtr();
  OdDbDxfLoaderPtr loader = OdDbDxfLoader::createObject();
  loader->setFiler(dynamic_cast<OdDbDxfFiler*>(dxfFiler));
  return OdDbDatabaseFilerControllerPtr(loader.get());
}

void odDbDxfLoaderInit()
{
  OdDbDxfLoader::rxInit();
  OdDbDxfMarkerlessFiler::rxInit();
  odDbDxfPlaceholdersInit();
  // A loader that the host registered under the name stays in place.
  if (!odDbControllerFactory("OdDbDxfLoader")) odDbRegisterControllerFactory("OdDbDxfLoader", odDbNewDxfLoader);
}

void odDbDxfLoaderUninit()
{
  if (odDbControllerFactory("OdDbDxfLoader") == odDbNewDxfLoader) odDbRegisterControllerFactory("OdDbDxfLoader", nullptr);
  odDbDxfPlaceholdersUninit();
  OdDbDxfMarkerlessFiler::rxUninit();
  OdDbDxfLoader::rxUninit();
}
