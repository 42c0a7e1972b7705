// Layer filters: the filter classes with their DXF items, and the manager that loads the tree
// from the layer table's extension dictionary and saves it there.
#include "database/objects/filters/OdLyLayerFilter.h"
#include <set>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxDictionary.h"

namespace
{
// The pseudo-constructor behind each filter class. detach gives up the new object's reference and
// kOdRxObjAttach takes it over without adding one, so the count stays balanced.
template <class T>
OdRxObjectPtr makeFilter()
{
  return OdRxObjectPtr(OdRxObjectImpl<T>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

// Registers the class with makeFilter as its factory, which lets readTree build a filter from
// nothing but a stored class name. The static_cast in createObject holds because makeFilter<Class>
// has just made that very class.
#define ODLY_DEFINE_FILTER(Class)                                                 \
  ODDB_DEFINE_LISTED_CLASS(Class, &makeFilter<Class>)                             \
  OdSmartPtr<Class> Class::createObject()                                          \
  {                                                                                \
    return OdSmartPtr<Class>(static_cast<Class*>(makeFilter<Class>().detach()), kOdRxObjAttach); \
  }
ODLY_DEFINE_FILTER(OdLyLayerFilter)
ODLY_DEFINE_FILTER(OdLyLayerGroup)
ODLY_DEFINE_FILTER(OdLyRootFilter)
ODLY_DEFINE_FILTER(OdLyInUseFilter)
#undef ODLY_DEFINE_FILTER

bool isValidFilterName(const OdString& name)
{
  // find gives a negative index when the character is absent: "A*B" yields 1 for '*' and is
  // refused, while an empty name passes.
  return name.find(u'$') < 0 && name.find(u'#') < 0 && name.find(u'*') < 0;
}

// ---- the filters ----------------------------------------------------------------------------------

OdLyLayerFilter::OdLyLayerFilter() = default;
OdLyLayerFilter::~OdLyLayerFilter() = default;

OdString OdLyLayerFilter::name() const { return m_data.m_name; }

bool OdLyLayerFilter::setName(const OdString& name)
{
  if (!isValidFilterName(name)) return false;
  m_data.m_name = name;
  return true;
}

OdLyLayerFilter* OdLyLayerFilter::parent() const { return m_data.m_parent; }
const OdLyLayerFilterArray& OdLyLayerFilter::nestedFilters() const { return m_data.m_nested; }

void OdLyLayerFilter::addNestedFilter(OdLyLayerFilter* filter)
{
  if (!filter) throw OdError(eNullObjectPointer);
  // Ownership runs downwards only: the list counts the child, the child's parent pointer is plain.
  // A counted pointer back would keep both alive for good. The parent pointer is therefore good
  // only while something else holds the parent.
  m_data.m_nested.append(OdLyLayerFilterPtr(filter));
  filter->m_data.m_parent = this;
}

void OdLyLayerFilter::removeNestedFilter(OdLyLayerFilter* filter)
{
  for (OdUInt32 i = 0; i < m_data.m_nested.size(); ++i)
    if (m_data.m_nested[i].get() == filter) {
      // This may drop the last reference, so a caller that still needs the filter must hold its
      // own.
      m_data.m_nested.removeAt(i);
      return;
    }
}

bool OdLyLayerFilter::acceptsLayer(const OdDbLayerTableRecord*) const { return false; }
OdString OdLyLayerFilter::filterExpression() const { return m_data.m_expression; }

OdResult OdLyLayerFilter::setFilterExpression(const OdString& expression)
{
  m_data.m_expression = expression;
  return eOk;
}

namespace
{
// The end of the items: an xrecord's data, or the object's data of another filer.
bool atEnd(OdDbDxfFiler* filer)
{
  if (OdDbXrecDxfFiler* xrecord = dynamic_cast<OdDbXrecDxfFiler*>(filer)) return xrecord->atEndOfData();
  return filer->atEndOfObjectData();
}
}  // namespace

OdResult OdLyLayerFilter::readDxf(OdDbDxfFiler* filer)
{
  // nextCode steps to the next item, so a group left unread in the default case is simply passed
  // over. Items may come in any order, and a repeated 301 replaces the earlier one. Under readTree
  // the mark and the class name have already been consumed.
  while (!atEnd(filer)) {
    switch (filer->nextCode()) {
      case 90: filer->readInt32(); break;
      // The result of setName is ignored: a stored name with '$' leaves the name as it was, empty
      // for a new filter, and reading goes on.
      case 300: setName(filer->readString()); break;
      case 301: setFilterExpression(filer->readString()); break;
      default: break;
    }
  }
  return eOk;
}

void OdLyLayerFilter::writeDxf(OdDbDxfFiler* filer) const
{
  filer->writeInt32(90, 1);
  filer->writeString(300, name());
  filer->writeString(301, filterExpression());
}

bool OdLyLayerGroup::acceptsLayer(const OdDbLayerTableRecord* layer) const
{
  if (!layer) return false;
  const OdDbObjectId id = layer->objectId();
  for (const OdDbObjectId& listed : m_layerIds)
    if (listed == id) return true;
  return false;
}

OdResult OdLyLayerGroup::readDxf(OdDbDxfFiler* filer)
{
  while (!atEnd(filer)) {
    switch (filer->nextCode()) {
      case 90: filer->readInt32(); break;
      case 300: setName(filer->readString()); break;
      // The list is not cleared first: reading 330 B into a group that already lists A gives A, B.
      case 330: addLayerId(filer->readObjectId()); break;
      default: break;
    }
  }
  return eOk;
}

void OdLyLayerGroup::writeDxf(OdDbDxfFiler* filer) const
{
  // A group files its ids where a property filter files its expression; an expression set on a
  // group is not stored.
  filer->writeInt32(90, 1);
  filer->writeString(300, name());
  for (const OdDbObjectId& id : m_layerIds) filer->writeObjectId(330, id);
}

void OdLyLayerGroup::addLayerId(const OdDbObjectId& id) { m_layerIds.append(id); }

void OdLyLayerGroup::removeLayerId(const OdDbObjectId& id)
{
  // Only one entry goes: removing A from A, B, A leaves B, A, and the group still accepts layer A.
  for (OdUInt32 i = 0; i < m_layerIds.size(); ++i)
    if (m_layerIds[i] == id) {
      m_layerIds.removeAt(i);
      return;
    }
}

const OdArray<OdDbObjectId>& OdLyLayerGroup::layerIds() const { return m_layerIds; }

OdLyRootFilter::OdLyRootFilter() { setName(OdString(OD_T("All"))); }
OdLyInUseFilter::OdLyInUseFilter() { setName(OdString(OD_T("All Used Layers"))); }

bool OdLyInUseFilter::acceptsLayer(const OdDbLayerTableRecord* layer) const { return layer && layer->isInUse(); }

// ---- the manager ----------------------------------------------------------------------------------

ODDB_DEFINE_ABSTRACT_CLASS(OdLyLayerFilterManager)

namespace
{
// The manager made here has no database yet. newLayerFilterManager sets it, and until then loading
// and saving raise eNoDatabase.
OdRxObjectPtr makeManager()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdLyLayerFilterManagerImpl>::createObject().detach(), kOdRxObjAttach);
}

const OdChar* const kStoreKey = OD_T("ACLYDICTIONARY");

// Keeps absent and wrong apart: a null object gives a null dictionary, which callers take as
// "nothing stored", while an object of another class raises.
OdDbDictionaryPtr filterAsDictionary(const OdDbObjectPtr& object)
{
  if (object.isNull()) return OdDbDictionaryPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(object.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return dictionary;
}

// The records already read: a damaged drawing may keep a filter's record among its own nested
// filters, which would read it again and again. Filters nest at most kMaxFilterDepth deep.
const int kMaxFilterDepth = 64;

// Reads one level: each record in the owner's store becomes a filter under parent, then serves as
// the owner of the next level. current changes only at a marked record, so with several marks the
// last one read wins.
OdResult readTree(OdDbDatabase* db, const OdDbObject* owner, OdLyLayerFilter* parent, OdLyLayerFilterPtr& current,
                  std::set<OdDbObjectId>& seen, int depth)
{
  // The layer table's own store is depth 0, so depths 0 to 63 are read; anything deeper is left
  // out without an error.
  if (depth >= kMaxFilterDepth) return eOk;
  OdDbDictionaryPtr extension =
      filterAsDictionary(owner->extensionDictionary().openObject(OdDbObject::kForRead));
  if (extension.isNull()) return eOk;
  OdDbDictionaryPtr store =
      filterAsDictionary(extension->getAt(OdString(kStoreKey)).openObject(OdDbObject::kForRead));
  if (store.isNull()) return eOk;
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  for (OdDbDictionaryIteratorPtr it = store->newIterator(OdDbDictionary::kDictCollated); !it->done(); it->next()) {
    // The set is shared by the whole recursion, so a record reachable from two stores is loaded
    // only where it is met first.
    if (!seen.insert(it->objectId()).second) continue;
    OdDbObjectPtr object = it->getObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    OdDbXrecordPtr record = OdDbXrecord::castFrom(object.get());
    if (record.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbXrecord::desc());
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), db);
    bool marked = false;
    if (filer->atEndOfData()) continue;
    // The 290 mark is optional. When the first item is something else, pushBack returns it so that
    // the class name check below sees it.
    if (filer->nextCode() == 290) {
      marked = filer->readBool();
    } else {
      filer->pushBack();
    }
    if (filer->atEndOfData() || filer->nextCode() != 1) continue;
    const OdString className = filer->readString();
    OdRxObjectPtr found = classes.isNull() ? OdRxObjectPtr() : classes->valueByKey(className);
    // Skipping a record also skips the filters nested in it, since the recursion starts only after
    // its own filter is made.
    if (found.isNull()) continue;
    OdRxClass* cls = dynamic_cast<OdRxClass*>(found.get());
    if (!cls) throw OdError_NotThatKindOfClass(found->isA(), OdRxClass::desc());
    OdRxObjectPtr made = cls->createInstance();
    OdLyLayerFilterPtr filter = OdLyLayerFilter::castFrom(made.get());
    if (filter.isNull()) throw OdError_NotThatKindOfClass(made.isNull() ? cls : made->isA(), OdLyLayerFilter::desc());
    if (filter->readDxf(filer.get()) != eOk) continue;
    parent->addNestedFilter(filter.get());
    if (marked) current = filter;
    const OdResult nested = readTree(db, record.get(), filter.get(), current, seen, depth + 1);
    if (nested != eOk) return nested;
  }
  return eOk;
}

// Replaces one level of the stored tree, then recurses with each new record as owner. The old
// store goes first, so a parent with nothing left to store ends up without one.
void writeTree(OdDbDatabase* db, OdDbObject* owner, const OdLyLayerFilter* parent, const OdLyLayerFilter* current)
{
  {
    // The inner block lets go of the extension dictionary and the old store before the dictionary
    // is opened for write again below.
    OdDbDictionaryPtr extension =
        filterAsDictionary(owner->extensionDictionary().openObject(OdDbObject::kForWrite));
    if (!extension.isNull()) {
      const OdDbObjectId old = extension->remove(OdString(kStoreKey));
      OdDbObjectPtr stale = old.openObject(OdDbObject::kForWrite);
      if (!stale.isNull()) stale->erase();
    }
  }
  OdDbDictionaryPtr store;
  for (const OdLyLayerFilterPtr& filter : parent->nestedFilters()) {
    // A generated filter is passed over together with whatever is nested in it.
    if (filter.isNull() || filter->isGenerated()) continue;
    // The store is created at the first filter that needs it, and the extension dictionary only if
    // the owner has none.
    if (store.isNull()) {
      store = OdDbDictionary::createObject();
      if (owner->extensionDictionary().isNull()) owner->createExtensionDictionary();
      OdDbDictionaryPtr extension =
          filterAsDictionary(owner->extensionDictionary().openObject(OdDbObject::kForWrite));
      if (extension.isNull()) throw OdError(eNullObjectPointer);
      extension->setAt(OdString(kStoreKey), store.get());
    }
    OdDbXrecordPtr record = OdDbXrecord::createObject();
    store->setAt(OdString(OD_T("*A")), record.get());
    {
      OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), db);
      // The mark must precede the class name, as readTree looks for it only there. If current is
      // null, the root or another generated filter, no mark is written and the next load falls
      // back to the root.
      if (filter.get() == current) filer->writeBool(290, true);
      // readTree looks this name up among the run-time classes, so a filter class must be
      // registered under it to be loaded again.
      filer->writeString(1, filter->isA()->getClassName());
      filter->writeDxf(filer.get());
    }
    writeTree(db, record.get(), filter.get(), current);
  }
  store.release();
  // Done on every level, even when nothing was stored, because removing the old store may have
  // left the extension dictionary without entries.
  owner->releaseExtensionDictionary();
}
}  // namespace

ODDB_DEFINE_LISTED_CLASS(OdLyLayerFilterManagerImpl, &makeManager)
OdSmartPtr<OdLyLayerFilterManagerImpl> OdLyLayerFilterManagerImpl::createObject()
{
  return OdSmartPtr<OdLyLayerFilterManagerImpl>(static_cast<OdLyLayerFilterManagerImpl*>(makeManager().detach()),
                                                kOdRxObjAttach);
}

OdResult OdLyLayerFilterManagerImpl::loadFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current)
{
  // The fixed filters and both results are set before anything can raise for a missing database or
  // layer table, so a caller that catches the error still has a usable minimal tree.
  OdLyLayerFilterPtr all = OdLyRootFilter::createObject();
  all->addNestedFilter(OdLyInUseFilter::createObject().get());
  root = all;
  current = all;
  if (m_database.isNull()) throw OdError(eNoDatabase);
  OdDbObjectPtr table = m_database->getLayerTableId().openObjectOrThrow(OdDbObject::kForRead);
  std::set<OdDbObjectId> seen;
  return readTree(m_database.get(), table.get(), all.get(), current, seen, 0);
}

void OdLyLayerFilterManagerImpl::saveFilters(const OdLyLayerFilter* root, const OdLyLayerFilter* current)
{
  if (!root) throw OdError(eNullObjectPointer);
  if (m_database.isNull()) throw OdError(eNoDatabase);
  // Open for write because writeTree may have to give the table an extension dictionary.
  OdDbObjectPtr table = m_database->getLayerTableId().openObjectOrThrow(OdDbObject::kForWrite);
  writeTree(m_database.get(), table.get(), root, current);
}

OdLyLayerFilterManagerPtr newLayerFilterManager(OdDbDatabase* database)
{
  OdRxClass* cls = OdLyLayerFilterManagerImpl::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdSmartPtr<OdLyLayerFilterManagerImpl> manager = OdLyLayerFilterManagerImpl::castFrom(cls->createInstance().get());
  if (manager.isNull()) throw OdError(eNotInitializedYet);
  // A null database is not refused here; it shows up as eNoDatabase at the first load or save.
  manager->m_database = database;
  return OdLyLayerFilterManagerPtr(manager.get());
}
