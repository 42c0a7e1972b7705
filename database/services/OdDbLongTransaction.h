// OdDbLongTransaction: one reference edit: entities checked out of an origin block into a
// destination block, with the set of objects that take part.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"

class OdDbIdMapping;
class OdDbLongTransWorkSetIterator;

class OdDbLongTransaction : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbLongTransaction);

  // Queries need read access, changes write access.
  int kind() const;
  OdDbObjectId originBlock() const;
  OdDbObjectId destinationBlock() const;
  // False for an id outside the work set; with includeErased true for any entry, otherwise
  // only for an entry not removed whose object is not erased.
  bool hasWorkSetEntry(const OdDbObjectId& id, bool includeErased = false) const;
  // Adds an entity of the origin or the destination block to the work set (replacing the
  // flags it had), with, for one of the destination, the objects of that block it refers to
  // by hard reference as entries of their own. Refused with eNullObjectId, with
  // eNoActiveTransactions while the work set is empty, eWrongDatabase for another drawing,
  // eObjectWasErased, eEntityReferencesItself for the edited reference or a reference to the
  // origin block, eAnObjectInEntitiesToMoveIsNotAn when it does not open, eInvalidOwnerObject
  // for another owner; OdError_NotThatKindOfClass for an object that is not an entity.
  OdResult addWorkSetEntry(const OdDbObjectId& id);
  // Marks the entry removed (it stays listed); eKeyNotFound when the id is not in the set.
  OdResult removeWorkSetEntry(const OdDbObjectId& id);
  // Refreshes the secondary entries: those that no member of the destination block refers to
  // any more are marked removed. OdError_NotThatKindOfClass for a member that is not an entity.
  OdResult refreshDependents();
  // A walk over the work set in id order, started (see OdDbLongTransWorkSetIterator).
  OdSmartPtr<OdDbLongTransWorkSetIterator> createWorkSetIterator(bool includeRemoved = false,
                                                                 bool includeSecondary = false) const;
  // Erases the work set's objects not removed (with keepAdded not those added after the
  // check-out); those erased already stay as they are.
  void eraseClones(bool keepAdded);
  // The sources of the members show again, but those that were invisible before the check-out.
  void showSources();
  // The check-out recorded for undo: the drawing is marked as holding a long transaction.
  // The end of the transaction (check-in or abort) recorded with the id map as it is then.
  // When the origin is another drawing, each begins an undo step there, which taking the
  // record back takes back with it.
  void beginCheckOut();
  void recordEnd();
  // The edited reference inserts a temporary empty block named after its own ("NAME-RefEdit0",
  // the first number free) while the edit lasts, and the sources of the members are hidden;
  // a null id only clears the reference. Restoring gives the reference its own block back and
  // erases the temporary one (only that one: a block the reference was given meanwhile stays).
  void setEditedReference(const OdDbObjectId& referenceId);
  void restoreEditedReference();
  // The origin block's name (empty when it does not open).
  OdString displayName() const;
  // The original whose clone the id is, in the id map; null when none.
  OdDbObjectId sourceOf(const OdDbObjectId& cloneId) const;
  // The id map of the last copy: original to clone after a check-out, clone to copy after a
  // check-in (null before the first; no reference added).
  OdDbIdMapping* cloneMap() const;

  // A file gets the object base only; an undo filer also the work set with its flags, the
  // blocks, the edited reference with what it inserted, the previous layer and the type.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The records of the check-out and of the end of the transaction taken back (and brought
  // back again by a redo), each recording its opposite.
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbLongTransaction(OdDbObjectImpl* impl);
  ~OdDbLongTransaction() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbLongTransaction> OdDbLongTransactionPtr;
