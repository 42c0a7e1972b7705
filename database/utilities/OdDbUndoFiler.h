// The undo filer of a drawing database: a copy filer in memory that holds the records of the
// current undo step (each record links to the one before it), divided by mark records, and
// replays them newest first. The database makes it on first use and keeps it; while an undo
// runs, what the undo changes goes to a second filer of this kind, the redo filer. Without an
// undo controller of the host's only the current step is kept: a new step discards the old;
// with one, each step closed by a new one goes to the controller and comes back when the
// records left in the filer are all undone.
#pragma once
#include "database/core/host/OdCopyFiler.h"
#include "database/module/OdDbUndoController.h"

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

  // Writes a mark record of the level; level 0 starts a new step and releases the redo filer.
  // The previous step, when the filer holds one, is closed by a link to its newest record and
  // handed to the undo controller (asked of the host services when there is none yet);
  // without a controller it is discarded. The filer must be the database's current one.
  void writeMark(OdInt32 level);
  // Replays the records back to the mark of the level, or all of them when there is none;
  // when the filer's records are used up the controller's newest step is taken back into the
  // filer and replayed in turn;
  // with record set what the replay replaces goes to the database's current undo filer.
  // The level-0 mark met leaves the filer without undo data. An error while a record is
  // applied takes back what the replay had done (through the records it wrote, when it
  // recorded), leaves the records in place and passes on.
  void undo(OdInt32 level, bool record);
  // True when the filer holds records (a mark counts) or the controller keeps a step.
  bool hasUndoData() const;
  // Empties the filer and the controller's steps and releases the redo filer.
  void clear();
  // The redo filer; with create a new one is made when there is none, the database records
  // undo and this filer holds records (else null).
  OdDbUndoFiler* redoFiler(bool create);
  void setRedoFiler(OdDbUndoFiler* filer);

  GroupState groupState() const { return m_groupState; }
  void setGroupState(GroupState state) { m_groupState = state; }
  OdInt32 lastMarkLevel() const { return m_lastMarkLevel; }
  // True when the current step holds a group start or a mark; else the controller's steps,
  // newest first: an ended group is passed over to its start, a group start outside it or a
  // mark answers true.
  bool hasOpenGroupMark() const;
  // The marked steps outside a group: the current step when it is marked and no group is
  // open, then the controller's steps newest first (with a group open, those up to its start
  // are passed over first).
  int countMarks(bool groupOpen) const;
  // The controller the closed steps go to (null until the host services give one).
  OdDbUndoController* undoController() const { return m_controller.get(); }

  // Where the newest record starts (-1: none) while the filer is not the database's current
  // one; the database keeps it for the current filer.
  OdInt32 m_lastRecord = -1;

private:
  // Takes the controller's newest step back into the stream, positioned so that its newest
  // record is replayed next and a new record overwrites its closing link; false when the
  // controller keeps no step (or an empty one).
  bool loadPreviousStep(OdInt32& lastRecord);

  OdSmartPtr<OdDbUndoFiler> m_redo;
  OdDbUndoControllerPtr m_controller;
  OdInt32 m_lastMarkLevel = 0;
  GroupState m_groupState = kNoGroup;
};
typedef OdSmartPtr<OdDbUndoFiler> OdDbUndoFilerPtr;

// The database's undo filer; with create one is made when there is none and the database
// records undo. Null while undo is suppressed or when none exists; OdError_NotThatKindOfClass
// when the filer the database keeps is of another class.
OdDbUndoFiler* odDbUndoFilerOf(OdDbDatabase* database, bool create);
