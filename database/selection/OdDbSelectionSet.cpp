// OdDbSelectionSet: the drawing-database selection set and its iterator, the generic
// interfaces they implement, and the selection of a database's entities by filter.
#include "database/selection/OdDbSelectionSet.h"

#include <map>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbBaseFullSubentPath.h"
#include "database/selection/OdDbSelectionFilter.h"
#include "database/selection/OdDbSelectionMethod.h"
#include "database/selection/OdDbSelectionSetIterator.h"
#include "database/selection/OdDbVisualSelection.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

// Implements the selection set of one database, its iterator, the conversion between the two path
// forms, and a search that fills a set through a filter. A set keeps two structures in step: a map
// from stub to entry for lookup, and an order array in which each entry records its slot. The
// overloads for stubs and generic paths convert their argument and forward to the object-id forms,
// which do the work. Set-to-set operations read the other set through its iterator, so another
// implementation will do if its iterator is a database one.
KIT_RX_DEFINE(OdSelectionSet, OdRxObject);
KIT_RX_DEFINE(OdSelectionSetIterator, OdRxObject);
KIT_RX_DEFINE(OdDbSelectionSet, OdSelectionSet);
KIT_RX_DEFINE(OdDbSelectionSetIterator, OdSelectionSetIterator);
KIT_RX_DEFINE(OdDbSelectionMethod, OdRxObject);
KIT_RX_DEFINE(OdDbVisualSelection, OdDbSelectionMethod);

OdSelectionSet::OdSelectionSet() = default;
OdSelectionSet::~OdSelectionSet() = default;
OdSelectionSetIterator::OdSelectionSetIterator() = default;
OdSelectionSetIterator::~OdSelectionSetIterator() = default;
OdDbSelectionSet::OdDbSelectionSet() = default;
OdDbSelectionSet::~OdDbSelectionSet() = default;
OdDbSelectionSetIterator::OdDbSelectionSetIterator() = default;
OdDbSelectionSetIterator::~OdDbSelectionSetIterator() = default;
OdDbSelectionMethod::OdDbSelectionMethod() = default;
OdDbSelectionMethod::~OdDbSelectionMethod() = default;
OdDbVisualSelection::OdDbVisualSelection() = default;
OdDbVisualSelection::~OdDbVisualSelection() = default;

OdDbFullSubentPath OdDbBaseFullSubentPath::toDb() const
{
  OdArray<OdDbObjectId> ids;
  ids.reserve(m_stubs.size());
  for (OdDbStub* stub : m_stubs) ids.append(OdDbObjectId(stub));
  return OdDbFullSubentPath(ids, OdDbSubentId(m_type, m_index));
}

OdDbBaseFullSubentPath OdDbBaseFullSubentPath::fromDb(const OdDbFullSubentPath& path)
{
  OdArray<OdDbStub*> stubs;
  stubs.reserve(path.objectIds().size());
  for (const OdDbObjectId& id : path.objectIds()) stubs.append(id.stub());
  return OdDbBaseFullSubentPath(stubs, path.subentId().type(), path.subentId().index());
}

namespace
{
// Paths are equal by stub identity in every position, not by the cross-database comparison.
bool samePath(const OdDbFullSubentPath& a, const OdDbFullSubentPath& b)
{
  if (a.subentId() != b.subentId()) return false;
  const OdArray<OdDbObjectId>& x = a.objectIds();
  const OdArray<OdDbObjectId>& y = b.objectIds();
  // The sizes must be known to agree before the loop, which indexes y by the size of x.
  if (x.size() != y.size()) return false;
  for (OdUInt32 i = 0; i < x.size(); ++i)
    if (x[i].stub() != y[i].stub()) return false;
  return true;
}

class SelectionSetImpl : public OdDbSelectionSet
{
public:
  explicit SelectionSetImpl(OdDbDatabase* database) : m_database(database) {}
  ~SelectionSetImpl() override { clear(); }

  OdRxObject* baseDatabase() const override;
  OdSelectionSetIteratorPtr newIterator() const override;
  OdUInt32 numEntities() const override { return OdUInt32(m_entries.size()); }
  void append(const OdSelectionSet* other) override;
  void append(const OdDbBaseFullSubentPath& path, const OdDbSelectionMethod* method) override
  {
    append(path.toDb(), method);
  }
  void append(OdDbStub* id, const OdDbSelectionMethod* method) override { append(OdDbObjectId(id), method); }
  void remove(const OdSelectionSet* other) override;
  void remove(const OdDbBaseFullSubentPath& path) override { remove(path.toDb()); }
  void remove(OdDbStub* id) override { remove(OdDbObjectId(id)); }
  bool isMember(const OdDbBaseFullSubentPath& path) const override { return isMember(path.toDb()); }
  bool isMember(OdDbStub* id) const override { return isMember(OdDbObjectId(id)); }
  OdDbSelectionMethodPtr method(OdDbStub* id) const override { return method(OdDbObjectId(id)); }
  void clear() override
  {
    m_entries.clear();
    m_order.clear();
    m_holes = 0;
  }

  OdDbDatabase* database() const override { return m_database; }
  // The holes are closed first, so the ids come out in insertion order without the slots of
  // removed entities.
  OdArray<OdDbObjectId> objectIdArray() const override
  {
    compact();
    return m_order;
  }
  void append(const OdDbFullSubentPath& path, const OdDbSelectionMethod* method) override;
  void append(const OdArray<OdDbObjectId>& ids, const OdDbSelectionMethod* method) override
  {
    for (const OdDbObjectId& id : ids) append(id, method);
  }
  void append(const OdDbObjectId& id, const OdDbSelectionMethod* method) override;
  void remove(const OdDbFullSubentPath& path) override;
  void remove(const OdArray<OdDbObjectId>& ids) override
  {
    for (const OdDbObjectId& id : ids) remove(id);
  }
  void remove(const OdDbObjectId& id) override;
  bool isMember(const OdDbFullSubentPath& path) const override;
  bool isMember(const OdDbObjectId& id) const override { return m_entries.count(id.stub()) != 0; }
  OdDbSelectionMethodPtr method(const OdDbObjectId& id) const override
  {
    auto found = m_entries.find(id.stub());
    return found == m_entries.end() ? OdDbSelectionMethodPtr() : found->second.method;
  }

  // The iterator's queries by id.
  OdUInt32 subentCount(const OdDbObjectId& id) const
  {
    auto found = m_entries.find(id.stub());
    return found == m_entries.end() ? 0 : found->second.paths.size();
  }
  bool getSubentity(const OdDbObjectId& id, OdUInt32 index, OdDbFullSubentPath& path) const
  {
    auto found = m_entries.find(id.stub());
    if (found == m_entries.end() || index >= found->second.paths.size()) return false;
    path = found->second.paths[index];
    return true;
  }

private:
  struct Entry
  {
    OdDbSelectionMethodPtr method;  // may be null
    OdDbFullSubentPathArray paths;  // empty: selected as a whole
    OdUInt32 position = 0;          // index in m_order
  };
  // The caller must have checked that the id is not held yet; otherwise the method would be
  // replaced and the id would get a second slot in the order. The position is taken before the
  // append, which makes it the index of the new element.
  void add(const OdDbObjectId& id, const OdDbSelectionMethod* method, const OdDbFullSubentPath* path)
  {
    Entry& entry = m_entries[id.stub()];
    entry.method = method;
    if (path) entry.paths.append(*path);
    entry.position = m_order.size();
    m_order.append(id);
  }
  // Removal leaves a null hole in the order, closed up in one pass when half of it is holes
  // or when the order is handed out, so removing many entities stays linear.
  void compact() const
  {
    if (m_holes == 0) return;
    OdArray<OdDbObjectId> kept;
    kept.reserve(m_order.size() - m_holes);
    for (const OdDbObjectId& id : m_order) {
      if (id.isNull()) continue;
      // Ids move down as holes are dropped: with A, hole, B in the order, the entry of B goes from
      // position 2 to 1. remove trusts this number to find the slot it blanks.
      m_entries[id.stub()].position = kept.size();
      kept.append(id);
    }
    m_order = kept;
    m_holes = 0;
  }

  OdDbDatabase* m_database;                          // not reference-counted; never null
  // The map sorts by stub address, which says nothing of insertion, hence the separate order
  // array. Both are mutable because compact also runs from const methods.
  mutable std::map<OdDbStub*, Entry> m_entries;      // keyed by the id's stub
  mutable OdArray<OdDbObjectId> m_order;             // insertion order, null where removed
  mutable OdUInt32 m_holes = 0;
};

class SelectionSetIteratorImpl : public OdDbSelectionSetIterator
{
public:
  // The ids are copied here, while methods and paths are read from the live set. An id removed
  // during the walk is thus still visited, with a null method and no paths, and one added
  // meanwhile is not.
  explicit SelectionSetIteratorImpl(const SelectionSetImpl* set) : m_set(set), m_ids(set->objectIdArray()) {}

  OdDbSelectionMethodPtr method() const override
  {
    return done() ? OdDbSelectionMethodPtr() : m_set->method(m_ids[m_position]);
  }
  bool done() const override { return m_position >= m_ids.size(); }
  // Stepping at the end does nothing, so the position never passes the size. The result tells
  // whether there is a current id after the step.
  bool next() override
  {
    if (!done()) ++m_position;
    return !done();
  }
  OdUInt32 subentCount() override { return done() ? 0 : m_set->subentCount(m_ids[m_position]); }
  bool getSubentity(OdUInt32 index, OdDbBaseFullSubentPath& path) override
  {
    OdDbFullSubentPath full;
    if (!getSubentity(index, full)) return false;
    path = OdDbBaseFullSubentPath::fromDb(full);
    return true;
  }
  bool getSubentity(OdUInt32 index, OdDbFullSubentPath& path) override
  {
    return !done() && m_set->getSubentity(m_ids[m_position], index, path);
  }
  OdDbStub* id() const override { return objectId().stub(); }
  OdDbObjectId objectId() const override { return done() ? OdDbObjectId() : m_ids[m_position]; }

private:
  OdSmartPtr<SelectionSetImpl> m_set;  // one reference for the iterator's life
  OdArray<OdDbObjectId> m_ids;         // the set's order when the walk began
  OdUInt32 m_position = 0;
};

OdRxObject* SelectionSetImpl::baseDatabase() const { return m_database; }

OdSelectionSetIteratorPtr SelectionSetImpl::newIterator() const
{
  return OdSelectionSetIteratorPtr(OdRxObjectImpl<SelectionSetIteratorImpl>::createObject(this));
}

// An entity already held keeps its first method and its paths; appending it again changes nothing.
void SelectionSetImpl::append(const OdDbObjectId& id, const OdDbSelectionMethod* method)
{
  if (isMember(id)) return;
  add(id, method, nullptr);
}

// Entries are filed under the last id of the path, and a path without ids is ignored. For an
// entity already held, the path joins its list unless an equal one is there, and the method stays
// as it was.
void SelectionSetImpl::append(const OdDbFullSubentPath& path, const OdDbSelectionMethod* method)
{
  if (path.objectIds().isEmpty()) return;
  const OdDbObjectId key = path.objectIds().last();
  auto found = m_entries.find(key.stub());
  if (found == m_entries.end()) {
    add(key, method, &path);
    return;
  }
  for (const OdDbFullSubentPath& held : found->second.paths)
    if (samePath(held, path)) return;
  found->second.paths.append(path);
}

void SelectionSetImpl::remove(const OdDbObjectId& id)
{
  auto found = m_entries.find(id.stub());
  if (found == m_entries.end()) return;
  // The slot is blanked before the erase, because the position is lost with the entry.
  m_order[found->second.position] = OdDbObjectId();
  m_entries.erase(found);
  // Integer division sets the threshold: an order of 5 is compacted at its third hole, an order of
  // 1 at its first. Each such pass drops more than half of the slots.
  if (++m_holes > m_order.size() / 2) compact();
}

void SelectionSetImpl::remove(const OdDbFullSubentPath& path)
{
  if (path.objectIds().isEmpty()) return;
  const OdDbObjectId key = path.objectIds().last();
  auto found = m_entries.find(key.stub());
  if (found == m_entries.end()) return;
  OdDbFullSubentPathArray& paths = found->second.paths;
  // One match is enough, since append keeps no two equal paths. A path that is not held leaves an
  // entry with other paths unchanged.
  for (OdUInt32 i = 0; i < paths.size(); ++i)
    if (samePath(paths[i], path)) {
      paths.removeAt(i);
      break;
    }
  // An entity held as a whole has no paths: removing any path of it removes it.
  if (paths.isEmpty()) remove(key);
}

// Asks for this very path: an entity held as a whole has no paths and gives false here, though
// isMember on its id gives true.
bool SelectionSetImpl::isMember(const OdDbFullSubentPath& path) const
{
  if (path.objectIds().isEmpty()) return false;
  auto found = m_entries.find(path.objectIds().last().stub());
  if (found == m_entries.end()) return false;
  for (const OdDbFullSubentPath& held : found->second.paths)
    if (samePath(held, path)) return true;
  return false;
}

// The set operations need ids and paths in database form, so a set whose iterator is of another
// kind is refused with an exception. A null iterator fails the same test, and the conditional
// keeps the error from dereferencing it.
OdDbSelectionSetIteratorPtr databaseIterator(const OdSelectionSet* set)
{
  OdSelectionSetIteratorPtr generic = set->newIterator();
  OdDbSelectionSetIteratorPtr it = OdDbSelectionSetIterator::castFrom(generic.get());
  if (it.isNull()) throw OdError_NotThatKindOfClass(generic.get() ? generic->isA() : nullptr,
                                                    OdDbSelectionSetIterator::desc());
  return it;
}

// The entity goes in by id first, so that one without paths arrives too; its paths then join the
// same entry. Appending a set to itself ends, because equal paths are not added again and the list
// being read does not grow.
void SelectionSetImpl::append(const OdSelectionSet* other)
{
  for (OdDbSelectionSetIteratorPtr it = databaseIterator(other); !it->done(); it->next()) {
    OdDbSelectionMethodPtr how = it->method();
    append(it->objectId(), how.get());
    OdDbFullSubentPath path;
    for (OdUInt32 i = 0; it->getSubentity(i, path); ++i) append(path, how.get());
  }
}

void SelectionSetImpl::remove(const OdSelectionSet* other)
{
  for (OdDbSelectionSetIteratorPtr it = databaseIterator(other); !it->done(); it->next()) {
    OdDbFullSubentPath path;
    // Paths go first, because taking the last one already removes the entity; membership is
    // therefore looked up afresh below.
    for (OdUInt32 i = 0; it->getSubentity(i, path); ++i) remove(path);
    const OdDbObjectId id = it->objectId();
    // Equal stubs are equal ids; only an id of another database needs the comparison that
    // follows redirections, over this set's own order.
    OdDbObjectId mine;
    if (isMember(id)) {
      mine = id;
    } else if (id.database() != m_database) {
      compact();
      for (const OdDbObjectId& held : m_order)
        if (held == id) {
          mine = held;
          break;
        }
    }
    // An entity that still has paths here stays selected by them. mine is a copy, so it keeps its
    // value when remove blanks the slot.
    if (!mine.isNull() && subentCount(mine) == 0) remove(mine);
  }
}
}  // namespace

// The check upholds the rule that a set's m_database is never null.
OdDbSelectionSetPtr OdDbSelectionSet::createObject(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
  return OdDbSelectionSetPtr(OdRxObjectImpl<SelectionSetImpl>::createObject(database));
}

// Going through the iterator and not objectIdArray lets this take a set known just by its generic
// interface.
OdArray<OdDbObjectId> odDbSelectionSetObjectIds(const OdSelectionSet* set)
{
  OdArray<OdDbObjectId> ids;
  ids.reserve(set->numEntities());
  for (OdDbSelectionSetIteratorPtr it = databaseIterator(set); !it->done(); it->next()) ids.append(it->objectId());
  return ids;
}

// Walks the block of each layout in the layout dictionary and offers its entities to the filter.
// createObject comes first because it holds the null check for database, which the later lines use
// directly.
OdDbSelectionSetPtr OdDbSelectionSet::select(OdDbDatabase* database, const OdRxObject* filter)
{
  OdDbSelectionSetPtr set = createObject(database);
  OdUInt32 spaceBits = 0;
  OdDbSelectionFilterPtr test = odDbToSelectionFilter(database, filter, &spaceBits);
  OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(database->getLayoutDictionaryId(false).openObject().get());
  // Without a layout dictionary the result is an empty set and no error, whereas an entry that is
  // not a layout raises one.
  if (layouts.isNull()) return set;
  const OdDbObjectId model = database->getModelSpaceId();
  for (OdDbDictionaryIteratorPtr entry = layouts->newIterator(); !entry->done(); entry->next()) {
    OdDbObjectPtr object = entry->getObject();
    OdDbLayoutPtr layout = OdDbLayout::castFrom(object.get());
    if (layout.isNull()) throw OdError_NotThatKindOfClass(object.get() ? object->isA() : nullptr, OdDbLayout::desc());
    OdDbObjectPtr blockObject = layout->getBlockTableRecordId().openObject();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(blockObject.get());
    if (block.isNull())
      throw OdError_NotThatKindOfClass(blockObject.get() ? blockObject->isA() : nullptr, OdDbBlockTableRecord::desc());
    const bool isModel = block->objectId() == model;
    // Whole blocks are skipped before their entities are opened. Bits of 2 leave out model space,
    // 1 leaves nothing else, and 0 or 3 walk every layout. For simple lists this is what enforces
    // a model-space restriction, since acceptSimple does not test it.
    if ((spaceBits == 2 && isModel) || (spaceBits == 1 && !isModel)) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId id = it->objectId();
      // Without a filter every entity is taken. An error raised by accept ends the search, and the
      // set built so far is not returned.
      if (test.isNull() || test->accept(id)) set->append(id);
    }
  }
  return set;
}
