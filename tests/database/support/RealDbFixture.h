// A real drawing database for the tests, made through host services of the test's own, and
// what the tests observe of it: its reactor events, the host's warnings, the object records
// of its undo filer and the reports of an audit run.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"

class OdDbAuditInfo;
class OdDbDwgFiler;
class OdDbHostAppServices;

// Registers the run-time classes the filers and controllers need (those that are not
// registered yet) and the database class.
void coreRegisterClasses();

// A new empty database (no default contents) made through host services of the test's
// own that live as long as the program.
OdDbDatabasePtr coreNewDatabase();

// The object records in the database's undo filer, oldest first: each record's object,
// where it starts, whether it holds the object's full state, and the length of what
// follows its header.
struct CoreUndoRecord
{
  OdDbObjectId id;
  OdUInt64 offset = 0;
  bool full = false;
  OdUInt64 bodyLength = 0;
};
std::vector<CoreUndoRecord> coreUndoRecords(OdDbDatabase* database, OdDbDwgFiler* filer);

// A database of its own host services. With defaults it holds a new drawing's tables,
// dictionaries and standard records (the database module's classes must be registered,
// as under CoreModuleTest); without, it is empty. The observers record from construction
// on; the default contents are made before they attach.
class RealDb
{
public:
  explicit RealDb(bool defaults = true);
  ~RealDb();
  RealDb(const RealDb&) = delete;
  RealDb& operator=(const RealDb&) = delete;

  OdDbDatabase* db() const;
  OdDbHostAppServices* host() const;

  // Makes the object resident under the next handle (or the given one) with the owner.
  OdDbObjectId add(OdDbObject* object, const OdDbObjectId& owner = OdDbObjectId(), OdUInt64 handle = 0);
  // The id of the handle; with create a new stub when the handle is unknown.
  OdDbObjectId stubOf(OdUInt64 handle, bool create);
  // A record of the registered-application or layer table under the name (the present one
  // when the name is there already). Null without the table.
  OdDbObjectId addRegApp(const OdString& name);
  OdDbObjectId addLayer(const OdString& name);

  // Gives the database an undo filer in memory and turns recording on; undoRecords reads
  // its object records; undo replays those from the position on, newest first.
  void enableUndo();
  OdDbDwgFiler* undoFiler() const;
  std::vector<CoreUndoRecord> undoRecords() const;
  OdUInt64 undoSize() const;
  void undo(OdUInt64 position = 0);

  // What the database's reactor saw: "db appended", "db unappended", "db reappended",
  // "db openedForModify", "db modified", "db erased 1" (erased) or "db erased 0" (unerased).
  std::vector<std::string> events;
  // The texts the host was given as warnings.
  std::vector<std::string> warnings;
  // The audit information of the tests' runs (its fix flag and counts are the real ones);
  // each error it is given is printed as "value | validation | default". restartAudit
  // starts a new one (counts zero, nothing printed) with the fix flag.
  OdDbAuditInfo* auditInfo() const;
  OdDbAuditInfo* restartAudit(bool fix);
  std::vector<std::string> printed;

private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
};
