// OdGiIndirectEntityAccessor: what the graphics system asks the drawing about objects whose
// classes it does not know. A drawing context offers it as a protocol extension: the context's
// queryProtocol answers it for this class.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGiDrawable;
class OdGiIndirectEntityDataBase;

class OdGiIndirectEntityAccessor : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiIndirectEntityAccessor);
  // Kinds of objects.
  enum Kind {
    kLayout = 0,
    kViewport = 1,
    kHatch = 2,
    kBlockTableRecord = 3,
    kBlockReference = 4,
    kMInsertBlock = 5,
    kAttributeDefinition = 6,
    kSortentsTable = 7,
    kLongTransaction = 8,
    kAttribute = 9,
    kDimension = 10,
    kRay = 11,
    kUnderlayReference = 12,
    kXline = 13
  };
  // The object is of the kind's class (derived classes count); a drawable that stands for a
  // persistent object answers for that object. False for null and unknown kinds.
  virtual bool isKind(const OdRxObject* object, int kind) const = 0;
  // The data object of the kind (not counted: it lives as long as the accessor); null for a
  // kind without one and for an object given that is not of the kind.
  virtual OdGiIndirectEntityDataBase* getData(const OdRxObject* object, int kind) const = 0;
  // The database is open because undo replays it (false for none).
  virtual bool isUndoing(OdRxObject* database) const = 0;
  // The database's model-space block, current paper-space block and active layout; null for
  // none.
  virtual OdDbStub* modelSpaceId(OdRxObject* database) const = 0;
  virtual OdDbStub* paperSpaceId(OdRxObject* database) const = 0;
  virtual OdDbStub* activeLayoutId(OdRxObject* database) const = 0;
  // Asks the database to hold the objects it has in memory while the graphics system refers to
  // them (its object-retention mode 1); null is ignored.
  virtual void setDatabaseObjectRetention(OdRxObject* database) const = 0;
  // The number the database answers for the graphics system; 0 for none.
  virtual OdInt32 databaseNumber(OdRxObject* database) const = 0;

  // The object of the id opened for read, erased ones too, as a drawable; null when it does
  // not open.
  virtual OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id) const = 0;
  // The object's proxy mark: it stands for an object of a class the kit does not know (false
  // for anything that is no database object).
  virtual bool isDatabaseFlagSet(const OdRxObject* object) const = 0;
  // The id an id stands for: a redirected id's target (null for one without target), any other
  // id itself. Ids are taken as they are where the drawing has no redirections.
  virtual OdDbStub* resolvedId(OdDbStub* id) const { return id; }

  // What a watcher of referenced drawings hears when one of them goes.
  class DatabaseUnloadReactor
  {
  public:
    virtual ~DatabaseUnloadReactor() = default;
    virtual void databaseUnloaded(OdRxObject* database) = 0;
  };
  // Attaches to the database the reactor that tells the target when the database goes (a new
  // one when reactor is null) and returns it. A database argument that is no drawing database
  // raises the wrong-class error.
  virtual OdSmartPtr<OdRxObject> attachUnloadReactor(OdRxObject* database, OdRxObject* reactor,
                                                     DatabaseUnloadReactor* target) const = 0;
  // Takes the reactor off the database (the wrong-class error for a database argument that is no
  // drawing database).
  virtual void detachUnloadReactor(OdRxObject* database, OdRxObject* reactor) const = 0;
};
typedef OdSmartPtr<OdGiIndirectEntityAccessor> OdGiIndirectEntityAccessorPtr;
