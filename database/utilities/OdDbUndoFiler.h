// The undo filer of a drawing database: a copy filer in memory that holds the records of the
// current undo step (each record links to the one before it), divided by mark records, and
// replays them newest first. The database makes it on first use and keeps it; while an undo
// runs, what the undo changes goes to a second filer of this kind, the redo filer. Without an
// undo controller of the host's only the current step is kept: a new step discards the old.
#pragma once
#include "database/core/host/OdCopyFiler.h"

class OdDbUndoFiler : public OdDbMemoryCopyFiler
{
public:
  // Group state of the current step.
  enum GroupState
  {
    kNoGroup = 0,
    kGroupBegun = 1,
    kGroupEnded = 2,
    kMarked = 3,
  };

  OdDbFiler::FilerType filerKind() const override { return OdDbFiler::kUndoFiler; }

  // A new filer for the database, empty.
  static OdSmartPtr<OdDbUndoFiler> createFor(OdDbDatabase* database);

  // Writes a mark record of the level; level 0 starts a new step, which discards the records
  // of the previous one and the redo filer. The filer must be the database's current one.
  void writeMark(OdInt32 level);
  // Replays the records back to the mark of the level, or all of them when there is none;
  // with record set what the replay replaces goes to the database's current undo filer.
  // The level-0 mark met leaves the filer without undo data. An error while a record is
  // applied takes back what the replay had done (through the records it wrote, when it
  // recorded), leaves the records in place and passes on.
  void undo(OdInt32 level, bool record);
  // True when the filer holds records (a mark counts).
  bool hasUndoData() const;
  // Empties the filer and releases the redo filer.
  void clear();
  // The redo filer; with create a new one is made when there is none, the database records
  // undo and this filer holds records (else null).
  OdDbUndoFiler* redoFiler(bool create);
  void setRedoFiler(OdDbUndoFiler* filer);

  GroupState groupState() const { return m_groupState; }
  void setGroupState(GroupState state) { m_groupState = state; }
  OdInt32 lastMarkLevel() const { return m_lastMarkLevel; }
  // True when the current step holds a group start or a mark.
  bool hasOpenGroupMark() const { return m_groupState == kGroupBegun || m_groupState == kMarked; }
  // The marks outside a group: the current step's, when it is marked and no group is open.
  int countMarks(bool groupOpen) const { return m_groupState == kMarked && !groupOpen ? 1 : 0; }

  // Where the newest record starts (-1: none) while the filer is not the database's current
  // one; the database keeps it for the current filer.
  OdInt32 m_lastRecord = -1;

private:
  OdSmartPtr<OdDbUndoFiler> m_redo;
  OdInt32 m_lastMarkLevel = 0;
  GroupState m_groupState = kNoGroup;
};
typedef OdSmartPtr<OdDbUndoFiler> OdDbUndoFilerPtr;

// The database's undo filer; with create one is made when there is none and the database
// records undo. Null while undo is suppressed or when none exists; OdError_NotThatKindOfClass
// when the filer the database keeps is of another class.
OdDbUndoFiler* odDbUndoFilerOf(OdDbDatabase* database, bool create);
