// OdDbObjectIterator: a walk over the entities of a block (or another entity owner) in the
// order they were appended.
#pragma once
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObject.h"

class OdDbEntity;

class OdDbObjectIterator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectIterator);

  // To the first entity (at beginning) or the last, then past erased ones when skipping
  // (null entries count as erased). The later steps that do not say otherwise skip as this
  // start did.
  virtual void start(bool atBeginning = true, bool skipErased = true);
  // True once the position has left the list, at either end.
  virtual bool done() const;
  // The id at the position; the null id when done.
  virtual OdDbObjectId objectId() const;
  // The entity at the position opened in the mode; null when done or when it does not open.
  virtual OdSmartPtr<OdDbEntity> entity(OdDbObject::OpenMode mode = OdDbObject::kForRead,
                                        bool openErased = false) const;
  // One entity toward the end (forward) or the start, then past erased ones when skipping.
  virtual void step(bool forward, bool skipErased);
  // The same, skipping erased entities as the last start did: a walk started without
  // skipping visits the erased entities all the way.
  void step(bool forward = true) { step(forward, m_skipsErased); }
  // Moves to the entity of the id (erased ones too); false (position kept) when it is not in
  // the list.
  virtual bool seek(const OdDbObjectId& id);
  virtual bool seek(const OdDbEntity* entity);

  // The same walk under its usual names. seekId and seekObject of an id the walk does not
  // hold end it; seekObject wants the object open for read (61 otherwise, and for null).
  void moveToStart(bool fromFirst = true, bool skipErasedIds = true) { start(fromFirst, skipErasedIds); }
  bool isDone() const { return done(); }
  OdDbObjectId currentId() const { return objectId(); }
  OdSmartPtr<OdDbEntity> openCurrentEntity(OdDbObject::OpenMode mode = OdDbObject::kForRead,
                                           bool includeErased = false) const;
  void moveNext(bool forward = true) { step(forward); }
  void moveNext(bool forward, bool skipErasedIds) { step(forward, skipErasedIds); }
  bool seekId(const OdDbObjectId& id);
  bool seekObject(const OdDbObject* object);

  ~OdDbObjectIterator() override;

  // A walk over a copy of the ids (entities appended later are not visited). Its clone walks
  // the same ids from the same position on its own.
  static OdSmartPtr<OdDbObjectIterator> over(const OdArray<OdDbObjectId>& ids, bool atBeginning = true,
                                             bool skipErased = true);

protected:
  OdDbObjectIterator();
  // Whether the last start skipped erased entities (each start records its flag here).
  bool m_skipsErased = true;

private:
  bool skippable(long position) const;
  OdArray<OdDbObjectId> m_ids;
  long m_position = 0;
};
typedef OdSmartPtr<OdDbObjectIterator> OdDbObjectIteratorPtr;
