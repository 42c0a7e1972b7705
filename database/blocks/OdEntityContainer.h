// OdEntityContainer: the list of sub-entities an object owns (a block's entities, a
// polyline's vertices, a reference's attributes), embedded in the owner's implementation as a
// part of it. The ids sit in a paged list (the page size is the owner's); while the owner is
// not in a database the sub-entities given to it are held by reference instead. The list
// makes new sub-entities the owner's, walks, copies and clones them, files its ids in DWG,
// hands common property changes and release conversions on to every sub-entity, and audits
// itself. Internal to database/.
#pragma once
#include <memory>

#include "database/objects/OdDbObject.h"
#include "runtime/OdLinkedArray.h"

class DwgReader;
class DwgWriter;
class OdCmColor;
class OdDbAuditInfo;
class OdDbDatabase;
class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbEntity;
class OdDbObjectImpl;
class OdDbStub;
class OdDbObjectIterator;
class OdGiMapperData;
class OdRxClass;
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;

class OdEntityContainer : public OdLinkedArray<OdDbObjectId>
{
public:
  explicit OdEntityContainer(OdUInt32 pageSize);
  virtual ~OdEntityContainer();

  // The implementation of the owner: its id (null while not resident) and database.
  virtual OdDbObjectImpl* ownerImpl() = 0;
  // The owner has become resident: held sub-entities join its database under it (an entity
  // with an id already only takes the owner), and the list holds their ids. A list of ids
  // whose first entry belongs to another database: OdError eIllegalReplacement.
  virtual void addSubentitiesToDatabase();
  // Each live sub-entity's DXF record.
  virtual void dxfOutSubentities(OdDbDxfFiler* filer) const;
  // Whether an entity of the class may be a sub-entity of the owner.
  virtual bool isValidSubentityClass(const OdRxClass* cls) const = 0;

  // One value given to every sub-entity, erased ones too (each opened for write), through
  // the entity's setter without handing it on further; the database defaults are handed on.
  virtual void setSubentsColorIndex(OdUInt16 index);
  virtual void setSubentsColor(const OdCmColor& color);
  virtual void setSubentsTransparency(OdUInt32 transparency);
  virtual void setSubentsDatabaseDefaults(OdDbDatabase* database);
  virtual void setSubentsColorId(const OdDbObjectId& colorId);
  virtual void setSubentsLayer(const OdDbObjectId& layerId);
  virtual void setSubentsLinetype(const OdDbObjectId& linetypeId);
  virtual void setSubentsMaterial(const OdDbObjectId& materialId);
  virtual void setSubentsVisualStyle(const OdDbObjectId& visualStyleId, int index);
  virtual void setSubentsPlotStyleName(int kind, const OdDbObjectId& id);
  virtual void setSubentsMaterialMapper(const OdGiMapperData* mapper);
  virtual void setSubentsLinetypeScale(double scale);
  virtual void setSubentsVisibility(int visibility);
  virtual void setSubentsLineWeight(OdInt16 lineWeight);
  virtual void copySubentsPropertiesFrom(const OdDbEntity* source);

  // Each live sub-entity's step after a load from, or before a save to, another release (save
  // type, version), the walk moving on before the step runs.
  virtual void restoreSubentsAfterLoad(int format, int version);
  virtual void prepareSubentsForSave(int format, int version);

  // What the list stores for a new sub-entity: OdError eNullObjectPointer for none,
  // eIllegalEntityType for a class the owner refuses. A resident owner: an entity without an
  // id joins the owner's database under it, one without an owner takes this one; one of
  // another owner gives eAlreadyInDatabase (while a drawing loads it takes this owner); the id.
  // An owner not resident holds an entity without an id by reference (the result is the null
  // id); one with an id gives eOwnerNotInDatabase.
  virtual OdDbObjectId attachSubentity(OdDbEntity* entity);
  // The list's own take-over of an entity given to the owner (a clone joining it); an entity
  // listed already is not listed twice. The entity open for write; eObjectNotInDatabase for
  // one that is not resident.
  virtual void appendEntity(OdDbObject* owner, OdDbEntity* entity);

  // A walk over the sub-entities, the ids or the held entities, positioned at the start or
  // the end. The list may change while it is walked: the walk sees it as it was at the start
  // (a walk of a longer id list goes over the list itself until the list changes).
  OdDbObjectIteratorPtr newIterator(bool atStart = true, bool skipErased = true) const;
  // At the end, or behind the entry of `after` (at the front for null; at the end when the
  // list does not hold it). An owner not resident whose list holds ids:
  // eObjectNotInDatabase; an `after` with an id while the owner is not resident
  // eOwnerNotInDatabase, one without while it is, eObjectNotInDatabase. The new id (null while
  // the owner is not resident).
  OdDbObjectId appendSubentity(OdDbEntity* entity);
  OdDbObjectId insertSubentityAfter(const OdDbObjectId& after, OdDbEntity* entity);
  // Takes the first entry equal to the id out of the list and answers it; eInvalidIndex when
  // the list does not hold it.
  OdDbObjectId removeSubentity(const OdDbObjectId& id);
  // The first live entry; null while the owner is not resident or when there is none.
  OdDbObjectId firstSubentityId() const;
  // The live entry after the id; null after the last and for an id the list does not hold.
  // The walk is kept between calls, so stepping through the list is linear.
  OdDbObjectId nextSubentityId(const OdDbObjectId& id) const;
  // The list becomes the live ids of the other list, in order.
  void copyIdsFrom(const OdEntityContainer& other);
  // The list becomes clones of the other list's live sub-entities, each attached anew. The
  // class-mismatch error for a clone that is no entity.
  void cloneSubentitiesFrom(const OdEntityContainer& other);
  // Every id (erased ones too) after its count, as hard owners: the hand-over of an
  // identity and deep clones.
  void writeAllIds(OdDbDwgFiler* filer) const;
  void readAllIds(OdDbDwgFiler* filer);
  // The list in DWG: nothing for undo filers; for files up to 2000 the first and last live
  // id (soft pointers; the chain runs through the entities' links), later files every live
  // id (hard owner) and their count; other filers the count and the ids (0 for held
  // entities); copy filers' ids are read and dropped.
  void dwgOutList(DwgWriter& io) const;
  void dwgInList(DwgReader& io);
  // A chain of a file up to 2000 (the first and last id while pending) becomes the full list
  // by the entities' next links as far as they are loaded.
  void resolveChain();
  // For a list just read from an R2000 or older file (a chain given by its first and last id):
  // whether the chain ends before its last sub-entity (a sub-entity without links, zero
  // handles, ends it too); followed through the loaded sub-entities' links, none opened.
  bool pendingChainIsCut() const;
  // Whether the chain of loaded entities from first, each naming the next by its links, ends
  // (at a missing link, an unloaded or repeated id or one that is no entity) before last.
  static bool chainEndsBefore(const OdDbStub* first, const OdDbStub* last);
  // The same under audit: a chain whose links stop short of its last entity is reported on
  // the owner and joined by walking back from the last entity.
  void auditChain(OdDbAuditInfo* info, OdDbObject* owner);
  // Entries that repeat an id already seen or hold a class the owner refuses are reported
  // on the owner ("Multiple entries of reference", "Invalid subentity type") and, when
  // fixing, taken out.
  void auditList(OdDbAuditInfo* info, OdDbObject* owner);
  // Lets go of the held entities.
  void releaseHeldSubentities();
  // Drops the walk kept by nextSubentityId.
  void resetIteratorCache() const;

  // A sub-entity of the owner (open for write) was modified: unless the owner is erased or
  // does not take the sub-entity's class, the owner's reactors, transient and persistent (the
  // owner itself left out), receive the sub-object-modified event.
  void notifySubObjModified(OdDbObject* owner, const OdDbObject* subObject);

  // The ids, for code that walks them as a list.
  OdLinkedArray<OdDbObjectId>& entityIds() { return *this; }
  const OdLinkedArray<OdDbObjectId>& entityIds() const { return *this; }
  // The object as an entity; null for none, the class-mismatch error for another class.
  static OdSmartPtr<OdDbEntity> entityOrRaise(const OdDbObjectPtr& object);
  // True while the entries are ids (no entity is held by reference).
  bool isResolved() const;

protected:
  // The owner's id (null while not resident or without an owner part) and database.
  OdDbObjectId ownerId();
  OdDbDatabase* ownerDatabase();

private:
  // What few lists need, made on first need and dropped when empty again: while the owner is
  // not in a database the sub-entities given to it, held by reference (the id list is empty
  // then; they join the owner's database with it), and the walk kept by nextSubentityId.
  struct Extras;
  Extras& extras() const;
  void dropEmptyExtras() const;
  mutable std::unique_ptr<Extras> m_extras;
};
