// mc-own-unit: it defines the fixture's parts with helpers of its own (their types are local to
// this file), and the filer tests compile it on its own as well.
// The real database of the tests: host services that keep the warnings, a reactor that keeps
// the object events, audit information that keeps the reports, and the undo filer's records.
#include "tests/database/support/RealDbFixture.h"

#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/host/OdCopyFiler.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
#include "filers/dxf/OdDxfFilersInit.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
template <class T>
void registerOnce()
{
  // desc is null until rxInit has run, so repeated calls and classes registered elsewhere are left
  // alone.
  if (!T::desc()) T::rxInit();
}

std::string plain(const OdString& text)
{
  std::string out;
  // Cuts each character to one char, so only plain ASCII text comes through unchanged.
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

// Host services that keep every warning text (when given a list).
class RecordingHost : public OdDbHostAppServices2
{
public:
  // Borrowed, not owned. RealDb points it at its own list; the host in coreNewDatabase leaves it
  // null and drops its warnings.
  std::vector<std::string>* warnings = nullptr;
  void warningText(const OdString& message) override
  {
    if (warnings) warnings->push_back(plain(message));
  }
};

// Turns each notification into a fixed text in one shared list, so tests can compare the order of
// events as well as their number.
class RecordingReactor : public OdDbDatabaseReactor
{
public:
  std::vector<std::string>* events = nullptr;
  void onObjectAppended(const OdDbDatabase*, const OdDbObject*) override { note("db appended"); }
  void onObjectUnappended(const OdDbDatabase*, const OdDbObject*) override { note("db unappended"); }
  void onObjectReappended(const OdDbDatabase*, const OdDbObject*) override { note("db reappended"); }
  void onObjectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { note("db openedForModify"); }
  void onObjectModified(const OdDbDatabase*, const OdDbObject*) override { note("db modified"); }
  void onObjectErased(const OdDbDatabase*, const OdDbObject*, bool erased) override
  {
    note(erased ? "db erased 1" : "db erased 0");
  }

private:
  void note(const char* text)
  {
    if (events) events->push_back(text);
  }
};

class RecordingAuditInfo : public OdDbAuditInfo
{
public:
  std::vector<std::string>* printed = nullptr;
  using OdDbAuditInfo::printError;
  // Leaves out the first argument and joins the other three. The using line above keeps the base's
  // other printError overloads callable, which this override would otherwise hide.
  void printError(const OdString&, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override
  {
    if (printed) printed->push_back(plain(value) + " | " + plain(validation) + " | " + plain(defaultValue));
  }
};
}  // namespace

// Parents come before the classes derived from them, such as OdDbFiler before the DWG and DXF
// filers. Each RealDb calls this again, hence registerOnce.
void coreRegisterClasses()
{
  registerOnce<OdResBuf>();
  registerOnce<OdDbFiler>();
  registerOnce<OdDbDwgFiler>();
  registerOnce<OdDbDxfFiler>();
  registerOnce<OdDbCommonDxfFilerImpl>();
  registerOnce<OdDbAsciiDxfFilerImpl>();
  registerOnce<OdDbBinaryDxfFilerImpl>();
  registerOnce<OdDbFilerController>();
  registerOnce<OdDbDatabaseFilerController>();
  registerOnce<OdDbBaseHostAppServices>();
  registerOnce<OdDbHostAppServices>();
  odDbCoreInit();
  odDxfFilersAttach();
}

OdDbDatabasePtr coreNewDatabase()
{
  coreRegisterClasses();
  // Static because the database keeps a plain pointer to its host and the caller may hold the
  // database for long. It is constructed on the first call, after the classes are registered.
  static OdStaticRxObject<RecordingHost> host;
  return host.createDatabase(false, 0);
}

// Walks the records backwards: each starts with the offset of the one before it, and a negative
// offset ends the chain. With records at 0 and 40 in a stream of 100 bytes, the walk reads 40
// first, then 0. A database without records gives an empty list.
std::vector<CoreUndoRecord> coreUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer)
{
  std::vector<CoreUndoRecord> records;
  const OdUInt64 at = filer->tell();
  filer->seek(0, 2);
  OdUInt64 end = filer->tell();
  OdInt32 start = OdDbDatabaseImpl::getImpl(database)->m_lastUndoRecord;
  while (start >= 0) {
    filer->seek(start, 0);
    const OdInt32 previous = filer->readInt32();
    CoreUndoRecord record;
    record.offset = OdUInt64(start);
    record.id = filer->readSoftPointerId();
    record.full = filer->readBool();
    // The body runs from behind the header just read to the start of the next newer record, or to
    // the stream's end for the newest. In the example above, the record at 0 ends at 40.
    record.bodyLength = end - filer->tell();
    // Inserting in front turns the newest-first walk into an oldest-first result.
    records.insert(records.begin(), record);
    end = OdUInt64(start);
    start = previous;
  }
  // The filer may still be in use for recording, so its position must be as it was before the
  // walk.
  filer->seek(OdInt64(at), 0);
  return records;
}

// ---- RealDb ---------------------------------------------------------------------------------

namespace
{
// The database's undo filer: a copy filer in memory of the undo kind.
class UndoFiler : public OdDbMemoryCopyFiler
{
public:
  OdDbFiler::FilerType filerKind() const override { return OdDbFiler::kUndoFiler; }
};
}  // namespace

// The host goes last: the database keeps a plain pointer to it.
struct RealDb::Parts
{
  // The order of these members matters: they are destroyed from the last to the first, so the undo
  // filer and the database go before the reactor and the host.
  OdStaticRxObject<RecordingHost> host;
  OdStaticRxObject<RecordingReactor> reactor;
  std::unique_ptr<RecordingAuditInfo> audit;
  OdDbDatabasePtr database;
  OdSmartPtr<UndoFiler> undo;
};

RealDb::RealDb(bool defaults) : m_parts(new Parts)
{
  coreRegisterClasses();
  // The recorders point at the public lists of this object, which is why RealDb cannot be copied.
  // The lists are declared before m_parts and so outlive the recorders. Warnings given while the
  // database is being created are already kept.
  m_parts->host.warnings = &warnings;
  m_parts->reactor.events = &events;
  restartAudit(false);
  m_parts->database = m_parts->host.createDatabase(defaults, 0);
  m_parts->database->addDatabaseReactor(&m_parts->reactor);
}

RealDb::~RealDb()
{
  if (m_parts->database.isNull()) return;
  // The observers are detached while the database is still alive: first the reactor, then the undo
  // filer, which is released only once the database no longer refers to it. The database goes
  // last, with its host still there.
  m_parts->database->removeDatabaseReactor(&m_parts->reactor);
  odDbSetUndoFiler(m_parts->database.get(), nullptr);
  m_parts->undo.release();
  m_parts->database.release();
}

OdDbDatabase* RealDb::db() const { return m_parts->database.get(); }
OdDbHostAppServices* RealDb::host() const { return &m_parts->host; }
OdDbAuditInfo* RealDb::auditInfo() const { return m_parts->audit.get(); }

OdDbAuditInfo* RealDb::restartAudit(bool fix)
{
  // Destroys the former audit information, so pointers returned earlier by auditInfo or
  // restartAudit are no longer valid.
  m_parts->audit.reset(new RecordingAuditInfo);
  m_parts->audit->printed = &printed;
  m_parts->audit->setFixErrors(fix);
  printed.clear();
  return m_parts->audit.get();
}

OdDbObjectId RealDb::add(OdDbObject* object, const OdDbObjectId& owner, OdUInt64 handle)
{
  return db()->addObject(object, owner, OdDbHandle(handle));
}

OdDbObjectId RealDb::stubOf(OdUInt64 handle, bool create)
{
  // Handle 0 gives a null id even with create set, so no stub is made for it.
  if (handle == 0) return OdDbObjectId();
  return db()->idFromHandle(OdDbHandle(handle), create);
}

OdDbObjectId RealDb::addRegApp(const OdString& name)
{
  db()->newRegApp(name);
  OdDbRegAppTablePtr table = odDbOpenTable<OdDbRegAppTable>(db()->getRegAppTableId());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

OdDbObjectId RealDb::addLayer(const OdString& name)
{
  // Opened for write because a record may be added below.
  OdDbLayerTablePtr table = odDbOpenTable<OdDbLayerTable>(db()->getLayerTableId(), OdDbObject::kForWrite);
  if (table.isNull()) return OdDbObjectId();
  OdDbObjectId present = table->getAt(name);
  // A present name returns here, so calling this twice with one name gives the same id and one
  // record.
  if (!present.isNull()) return present;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  // The name is set before the record is added, so the table receives it already named.
  layer->setName(name);
  return table->add(layer.get());
}

void RealDb::enableUndo()
{
  m_parts->undo = OdRxObjectImpl<UndoFiler>::createObject();
  // The filer gets its database before it is installed, and it is installed before recording is
  // turned on below.
  m_parts->undo->setDatabase(db());
  odDbSetUndoFiler(db(), m_parts->undo.get());
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db());
  // Installing the filer is not all: the suppression count is cleared and the allowed flag set as
  // well.
  impl->m_undoSuppression = 0;
  impl->setStateFlag(kDbUndoAllowed, true);
}

OdDbDwgFiler* RealDb::undoFiler() const { return m_parts->undo.get(); }

std::vector<CoreUndoRecord> RealDb::undoRecords() const
{
  if (m_parts->undo.isNull()) return std::vector<CoreUndoRecord>();
  return coreUndoRecords(db(), m_parts->undo.get());
}

OdUInt64 RealDb::undoSize() const
{
  OdDbDwgFiler* filer = m_parts->undo.get();
  if (!filer) return 0;
  const OdUInt64 at = filer->tell();
  // Origin 2 counts from the end, so the position after this seek is the size. A size noted before
  // a change can be passed to undo later: with 120 noted, undo(120) replays only what was recorded
  // after it.
  filer->seek(0, 2);
  const OdUInt64 size = filer->tell();
  filer->seek(OdInt64(at), 0);
  return size;
}

void RealDb::undo(OdUInt64 position) { odDbUndoObjectRecords(db(), position); }
