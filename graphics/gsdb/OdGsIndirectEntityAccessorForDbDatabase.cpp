// What the graphics system asks a drawing database about its objects.
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseReactor.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "database/entities/OdDbXline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/services/OdDbLongTransaction.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Answers the graphics system's questions about drawing-database objects. Questions about an
// object's kind go through objectOf, which turns a drawable into the database object it stands
// for; isKind then tests that object's class, and getData relies on isKind before it hands out one
// of the member data objects. Questions about a database first cast the given OdRxObject to
// OdDbDatabase: the undo and id queries answer false or null for anything else, while attaching
// and detaching an unload reactor raise OdError_NotThatKindOfClass. An attached reactor made here
// passes the database's destruction on to its target.
template <class T>
bool is(const OdRxObject* object)
{
  return !T::castFrom(object).isNull();
}

// Tells its target when the database it is attached to goes.
class OdGsXrefUnloadReactor : public OdDbDatabaseReactor
{
public:
  // Not owned: the target has to outlive the attachment or detach first. Null makes the reactor
  // silent.
  OdGiIndirectEntityAccessor::DatabaseUnloadReactor* m_pTarget = nullptr;
  void onDatabaseDestroying(const OdDbDatabase* database) override
  {
    // The target may detach and let go of this reactor while it hears the news.
    OdSmartPtr<OdRxObject> self(this);
    if (m_pTarget) m_pTarget->databaseUnloaded(const_cast<OdDbDatabase*>(database));
  }
};

// The strict cast used by attach and detach. A null argument throws as well, with null as the
// class found, since there is no object to ask for isA.
OdDbDatabase* drawingDatabase(OdRxObject* database)
{
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  if (!db) throw OdError_NotThatKindOfClass(database ? database->isA() : nullptr, OdDbDatabase::desc());
  return db;
}
}  // namespace

// The result is a borrowed pointer. When the object is opened here, opened holds it, so the caller
// must keep opened alive for as long as it uses the result; on the other paths opened is left as
// it was.
const OdRxObject* OdGsIndirectEntityAccessorForDbDatabase::objectOf(const OdRxObject* drawable, OdRxObjectPtr& opened)
{
  // The drawing context's stand-ins hold their objects open: asked as they are, not opened
  // again (one still bound to its id: an object that gave its id away is looked up by it).
  if (const OdDbObject* held = OdGiContextForDbDatabase::heldObjectOf(drawable))
    if (!held->objectId().isNull()) return held;
  // A database object stands for itself.
  if (dynamic_cast<const OdDbObject*>(drawable)) return drawable;
  // Other persistent drawables stand for the object of their id.
  if (const OdGiDrawable* d = dynamic_cast<const OdGiDrawable*>(drawable))
    if (d->isPersistent() && d->id()) {
      OdDbObjectPtr object = OdDbObjectId(d->id()).openObject(OdDbObject::kForRead, true);
      // An id that does not open is no error: the drawable itself is returned below and is tested
      // as it is.
      if (!object.isNull()) {
        opened = object.get();
        return opened.get();
      }
    }
  return drawable;
}

OdGiIndirectEntityDataBase* OdGsIndirectEntityAccessorForDbDatabase::getData(const OdRxObject* object, int kind) const
{
  OdGiIndirectEntityDataBase* data = nullptr;
  switch (kind) {
  case kLayout: data = &m_layout; break;
  case kHatch: data = &m_hatch; break;
  case kBlockTableRecord: data = &m_block; break;
  case kBlockReference:
  case kMInsertBlock: data = &m_blockReference; break;
  case kAttributeDefinition: data = &m_attributeDefinition; break;
  case kSortentsTable: data = &m_sortents; break;
  case kLongTransaction: data = &m_longTransaction; break;
  // Kinds without data leave here, before the object is looked at, so nothing is opened for them.
  default: return nullptr;
  }
  // A null object gets the data of the kind with no class test. Any other must be of the kind
  // asked for: a plain block reference asked for as kMInsertBlock gets null, although both kinds
  // share m_blockReference.
  return !object || isKind(object, kind) ? data : nullptr;
}

bool OdGsIndirectEntityAccessorForDbDatabase::isUndoing(OdRxObject* database) const
{
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  return db && db->isUndoing();
}

// A null id gives a null pointer without an open. Erased objects are opened too, so a caller that
// must not show them has to check for itself.
OdSmartPtr<OdGiDrawable> OdGsIndirectEntityAccessorForDbDatabase::openDrawable(OdDbStub* id) const
{
  if (!id) return OdSmartPtr<OdGiDrawable>();
  OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDbObject::kForRead, true);
  return OdGiContextForDbDatabase::drawableOf(object.get());
}

OdDbStub* OdGsIndirectEntityAccessorForDbDatabase::resolvedId(OdDbStub* id) const
{
  // The null test has to come first, because redirected is called through the pointer.
  return id ? id->redirected() : nullptr;
}

bool OdGsIndirectEntityAccessorForDbDatabase::isDatabaseFlagSet(const OdRxObject* object) const
{
  const OdDbObject* dbObject = dynamic_cast<const OdDbObject*>(object);
  // The flag is read from the object passed in. There is no lookup through objectOf as in isKind,
  // so a drawable that merely stands for a database object answers false.
  return dbObject && OdDbObjectImpl::getImpl(dbObject)->flag(kOdDbImplProxy);
}

bool OdGsIndirectEntityAccessorForDbDatabase::isKind(const OdRxObject* drawable, int kind) const
{
  // The drawing context hands out stand-ins for the database's objects: their object is tested.
  OdRxObjectPtr opened;
  const OdRxObject* object = objectOf(drawable, opened);
  if (!object) return false;
  // The kinds overlap, because castFrom accepts derived classes: a multiple insert answers true
  // for kBlockReference and for kMInsertBlock. Code that must tell the two apart has to ask for
  // kMInsertBlock.
  switch (kind) {
  case kLayout: return is<OdDbLayout>(object);
  case kViewport: return is<OdDbViewport>(object);
  case kHatch: return is<OdDbHatch>(object);
  case kBlockTableRecord: return is<OdDbBlockTableRecord>(object);
  case kBlockReference: return is<OdDbBlockReference>(object);
  case kMInsertBlock: return is<OdDbMInsertBlock>(object);
  case kAttributeDefinition: return is<OdDbAttributeDefinition>(object);
  case kSortentsTable: return is<OdDbSortentsTable>(object);
  case kLongTransaction: return is<OdDbLongTransaction>(object);
  case kAttribute: return is<OdDbAttribute>(object);
  case kDimension: return is<OdDbDimension>(object);
  case kRay: return is<OdDbRay>(object);
  case kUnderlayReference: return is<OdDbUnderlayReference>(object);
  case kXline: return is<OdDbXline>(object);
  default: return false;
  }
}

OdDbStub* OdGsIndirectEntityAccessorForDbDatabase::modelSpaceId(OdRxObject* database) const
{
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  return db ? db->getModelSpaceId().stub() : nullptr;
}

OdDbStub* OdGsIndirectEntityAccessorForDbDatabase::paperSpaceId(OdRxObject* database) const
{
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  return db ? db->getPaperSpaceId().stub() : nullptr;
}

OdDbStub* OdGsIndirectEntityAccessorForDbDatabase::activeLayoutId(OdRxObject* database) const
{
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(database);
  if (!db) return nullptr;
  // The layout is reached in two steps: the database gives the id of the active layout's block
  // record, and the record gives the id of its layout. A record that does not open gives null.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(db->getActiveLayoutBTRId().openObject().get());
  return block.isNull() ? nullptr : block->getLayoutId().stub();
}

void OdGsIndirectEntityAccessorForDbDatabase::setDatabaseObjectRetention(OdRxObject* database) const
{
  if (OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(dynamic_cast<OdDbDatabase*>(database)))
    impl->setObjectRetention(1);
}

OdInt32 OdGsIndirectEntityAccessorForDbDatabase::databaseNumber(OdRxObject* database) const
{
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(dynamic_cast<OdDbDatabase*>(database));
  return impl ? impl->m_databaseNumber : 0;
}

OdSmartPtr<OdRxObject> OdGsIndirectEntityAccessorForDbDatabase::attachUnloadReactor(
    OdRxObject* database, OdRxObject* reactor, DatabaseUnloadReactor* target) const
{
  OdDbDatabase* db = drawingDatabase(database);
  OdSmartPtr<OdDbDatabaseReactor> attached = OdDbDatabaseReactor::castFrom(reactor);
  // A reactor passed in is attached as it stands and keeps the target it already has; target is
  // used only for one made here. Null or an object that is not a database reactor counts as none.
  if (attached.isNull()) {
    auto made = OdRxObjectImpl<OdGsXrefUnloadReactor>::createObject();
    made->m_pTarget = target;
    attached = made.get();
  }
  db->addDatabaseReactor(attached.get());
  // The caller shares ownership of the reactor and needs this pointer to detach it later.
  return OdSmartPtr<OdRxObject>(attached.get());
}

void OdGsIndirectEntityAccessorForDbDatabase::detachUnloadReactor(OdRxObject* database, OdRxObject* reactor) const
{
  OdDbDatabase* db = drawingDatabase(database);
  // A null reactor or one of another class is ignored, but the database was checked before that,
  // so a wrong database still raises.
  if (OdDbDatabaseReactor* r = dynamic_cast<OdDbDatabaseReactor*>(reactor)) db->removeDatabaseReactor(r);
}

OdGsIndirectEntityAccessorForDbDatabase* OdGsIndirectEntityAccessorForDbDatabase::instance()
{
  // Built on the first call and kept until the program ends; callers must not delete it.
  static OdStaticRxObject<OdGsIndirectEntityAccessorForDbDatabase> s_accessor;
  return &s_accessor;
}
