// OdDbGroup: run-time class, construction, the member list and its DWG and DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbGroup.h"
#include <algorithm>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroupImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbGroup, OdDbGroupImpl)

OdDbGroup::OdDbGroup(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbGroup::~OdDbGroup() = default;

namespace
{

// A member that is neither null nor erased (an id without an object counts as erased).
bool isLive(const OdDbObjectId& id) { return !id.isErased(); }

// Description, anonymous and selectable flags (16 bits each), the count and the members as
// hard pointers. A file holds the live members only, read back without null entries (the
// list grows as they come, so a count the file cannot hold ends with the stream); the other
// filers (copy, undo, clone) carry every entry, null and erased ones included.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbGroupImpl> fileDwg(Io& io, Self& d)
{
  io.text(d.m_description);
  if constexpr (Io::kReading) {
    // A flag above 0 is set: a negative 16-bit value reads as clear.
    OdInt16 anonymous = 0, selectable = 0;
    io.int16(anonymous);
    io.int16(selectable);
    d.m_anonymous = anonymous > 0;
    d.m_selectable = selectable > 0;
    OdInt32 count = 0;
    io.int32(count);
    if (count < 0) {
      io.fail(eInvalidInput, __LINE__);
      return;
    }
    d.m_members.clear();
    if (io.isFile()) {
      for (OdInt32 i = 0; i < count && io.status() == eOk; ++i) {
        OdDbObjectId id;
        io.hardPointer(id);
        if (!id.isNull()) d.m_members.append(id);
      }
    } else {
      d.m_members.resize(OdUInt32(count));
      for (OdUInt32 i = 0; i < d.m_members.size(); ++i) io.hardPointer(d.m_members[i]);
    }
  } else {
    io.int16(d.m_anonymous);
    io.int16(d.m_selectable);
    OdInt32 count = 0;
    if (io.isFile()) {
      for (const OdDbObjectId& id : d.m_members)
        if (isLive(id)) ++count;
    } else {
      count = OdInt32(d.m_members.size());
    }
    io.int32(count);
    for (const OdDbObjectId& id : d.m_members)
      if (!io.isFile() || isLive(id)) io.hardPointer(id);
  }
}

// One 340 per live member; a handle named twice is read once.
void writeMembers(OdDbDxfFiler* filer, const OdDbGroupImpl& d, const OdDbObject*)
{
  for (const OdDbObjectId& id : d.m_members)
    if (isLive(id)) filer->writeObjectId(340, id);
}
void readMember(OdDbDxfFiler* filer, OdDbGroupImpl& d, OdDbObject*)
{
  const OdDbObjectId id = filer->readObjectId();
  if (!id.isNull() && !d.m_members.contains(id)) d.m_members.append(id);
}

using GroupRows = DxfRows<OdDbGroupImpl>;
const DxfTable<OdDbGroupImpl> kGroupDxf(OD_T("AcDbGroup"), {
    GroupRows::field(300, &OdDbGroupImpl::m_description),
    GroupRows::field(70, &OdDbGroupImpl::m_anonymous),
    GroupRows::field(71, &OdDbGroupImpl::m_selectable),
    GroupRows::custom(340, &readMember, &writeMembers),
});
}  // namespace

OdString OdDbGroup::description() const { return readImpl(this)->m_description; }
void OdDbGroup::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
bool OdDbGroup::isSelectable() const { return readImpl(this)->m_selectable; }
void OdDbGroup::setSelectable(bool selectable) { writeImpl(this)->m_selectable = selectable; }
bool OdDbGroup::isAnonymous() const { return readImpl(this)->m_anonymous; }

// The owner opened in the mode as a dictionary; null without an owner or when it does not
// open; OdError_NotThatKindOfClass when it is no dictionary.
static OdDbDictionaryPtr groupOwnerDictionary(const OdDbGroup* group, int mode)
{
  OdDbObjectPtr owner = group->ownerId().openObject(mode);
  if (owner.isNull()) return OdDbDictionaryPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(owner.get());
  if (dictionary.isNull()) throw OdError_NotThatKindOfClass(owner->isA(), OdDbDictionary::desc());
  return dictionary;
}

OdString OdDbGroup::name() const
{
  readImpl(this);
  OdDbDictionaryPtr owner = groupOwnerDictionary(this, OdDbObject::kForRead);
  const OdString key = owner.isNull() ? OdString() : owner->nameAt(objectId());
  return key.isEmpty() ? OdString(OD_T("*A")) : key;
}

void OdDbGroup::setName(const OdString& name)
{
  OdDbGroupImpl* impl = writeImpl(this);
  OdDbDictionaryPtr owner = groupOwnerDictionary(this, OdDbObject::kForWrite);
  if (owner.isNull()) throw OdError(eInvalidOwnerObject);
  const bool starred = !name.isEmpty() && name[0] == OdChar('*');
  if (impl->m_anonymous && starred) return;
  owner->setName(this->name(), name);
  impl->m_anonymous = starred;
}

void OdDbGroup::setAnonymous()
{
  OdDbGroupImpl* impl = writeImpl(this);
  if (impl->m_anonymous) return;
  const OdString current = name();
  if (current.isEmpty() || current[0] != OdChar('*')) {
    OdDbDictionaryPtr owner = groupOwnerDictionary(this, OdDbObject::kForWrite);
    if (!owner.isNull()) owner->setName(current, OD_T("*A"));
  }
  impl->m_anonymous = true;
}

OdUInt32 OdDbGroup::numEntities() const
{
  OdUInt32 count = 0;
  for (const OdDbObjectId& id : readImpl(this)->m_members)
    if (isLive(id)) ++count;
  return count;
}

OdUInt32 OdDbGroup::allEntityIds(OdArray<OdDbObjectId>& ids) const
{
  ids.clear();
  for (const OdDbObjectId& id : readImpl(this)->m_members)
    if (isLive(id)) ids.append(id);
  return ids.size();
}

// ---- member indexes and links -------------------------------------------------------------

namespace
{
// The list entry of the live member of that index; the list's size for the live count;
// eInvalidIndex past it.
OdUInt32 positionOf(const OdDbGroupImpl& d, OdUInt32 index)
{
  OdUInt32 live = 0;
  for (OdUInt32 i = 0; i < d.m_members.size(); ++i) {
    if (!isLive(d.m_members[i])) continue;
    if (live == index) return i;
    ++live;
  }
  if (live == index) return d.m_members.size();
  throw OdError(eInvalidIndex);
}

// The first entry equal to the id, else the list's size.
OdUInt32 find(const OdDbGroupImpl& d, const OdDbObjectId& id, OdUInt32 from = 0)
{
  for (OdUInt32 i = from; i < d.m_members.size(); ++i)
    if (d.m_members[i] == id) return i;
  return d.m_members.size();
}

// The group among the member's persistent reactors; the open's error passes on.
void link(const OdDbObjectId& group, const OdDbObjectId& member)
{
  if (group.isNull()) return;
  member.openObjectOrThrow(OdDbObject::kForWrite)->addPersistentReactor(group);
}

// The group out of the member's persistent reactors, erased members included; a member that
// does not open is left.
void unlink(const OdDbObjectId& group, const OdDbObjectId& member)
{
  if (group.isNull() || member.isNull()) return;
  OdDbObjectPtr object = member.openObject(OdDbObject::kForWrite, true);
  if (!object.isNull()) object->removePersistentReactor(group);
}

// Every id of the array checked against the list first, then the array inserted as one run
// before the entry, then each member linked in order.
void insertRun(OdDbGroup* group, OdDbGroupImpl* d, bool atIndex, OdUInt32 index,
               const OdArray<OdDbObjectId>& ids, bool atFront)
{
  for (const OdDbObjectId& id : ids)
    if (d->m_members.contains(id)) throw OdError(eEntityAlreadyInGroup);
  OdUInt32 at = atFront ? 0 : d->m_members.size();
  if (atIndex) at = positionOf(*d, index);
  OdArray<OdDbObjectId> list;
  list.reserve(d->m_members.size() + ids.size());
  for (OdUInt32 i = 0; i < at; ++i) list.append(d->m_members[i]);
  for (const OdDbObjectId& id : ids) list.append(id);
  for (OdUInt32 i = at; i < d->m_members.size(); ++i) list.append(d->m_members[i]);
  d->m_members = list;
  const OdDbObjectId self = group->objectId();
  for (const OdDbObjectId& id : ids) link(self, id);
}
}  // namespace

bool OdDbGroup::has(const OdDbEntity* entity) const
{
  const OdDbGroupImpl* impl = readImpl(this);
  return entity && impl->m_members.contains(entity->objectId());
}

void OdDbGroup::getIndex(const OdDbObjectId& id, OdUInt32& index) const
{
  const OdDbGroupImpl* impl = readImpl(this);
  OdUInt32 live = 0;
  for (const OdDbObjectId& entry : impl->m_members) {
    if (entry == id) {
      index = live;
      return;
    }
    if (isLive(entry)) ++live;
  }
  throw OdError(eThereIsNoEntityWithThisId);
}

void OdDbGroup::append(const OdDbObjectId& id)
{
  OdDbGroupImpl* impl = writeImpl(this);
  if (impl->m_members.contains(id)) throw OdError(eEntityAlreadyInGroup);
  impl->m_members.append(id);
  link(objectId(), id);
}

void OdDbGroup::append(const OdArray<OdDbObjectId>& ids) { insertRun(this, writeImpl(this), false, 0, ids, false); }

void OdDbGroup::prepend(const OdDbObjectId& id)
{
  OdDbGroupImpl* impl = writeImpl(this);
  if (impl->m_members.contains(id)) throw OdError(eEntityAlreadyInGroup);
  impl->m_members.insertAt(0, id);
  link(objectId(), id);
}

void OdDbGroup::prepend(const OdArray<OdDbObjectId>& ids) { insertRun(this, writeImpl(this), false, 0, ids, true); }

void OdDbGroup::insertAt(OdUInt32 index, const OdDbObjectId& id)
{
  OdDbGroupImpl* impl = writeImpl(this);
  const OdUInt32 at = positionOf(*impl, index);
  if (impl->m_members.contains(id)) throw OdError(eEntityAlreadyInGroup);
  impl->m_members.insertAt(at, id);
  link(objectId(), id);
}

void OdDbGroup::insertAt(OdUInt32 index, const OdArray<OdDbObjectId>& ids)
{
  insertRun(this, writeImpl(this), true, index, ids, false);
}

void OdDbGroup::remove(const OdDbObjectId& id)
{
  OdDbGroupImpl* impl = writeImpl(this);
  if (id.isNull()) throw OdError(eInvalidInput);
  const OdUInt32 at = find(*impl, id);
  if (at >= impl->m_members.size()) throw OdError(eThereIsNoEntityWithThisId);
  unlink(objectId(), id);
  impl->m_members[at] = OdDbObjectId();
}

void OdDbGroup::remove(OdUInt32 index, const OdArray<OdDbObjectId>& ids)
{
  OdDbGroupImpl* impl = writeImpl(this);
  const OdUInt32 start = positionOf(*impl, index);
  if (start >= impl->m_members.size()) throw OdError(eInvalidIndex);
  for (const OdDbObjectId& id : ids) {
    const OdUInt32 at = find(*impl, id);
    if (at >= impl->m_members.size()) throw OdError(eThereIsNoEntityWithThisId);
    if (at < start) throw OdError(eInvalidInput);
  }
  const OdDbObjectId self = objectId();
  for (const OdDbObjectId& id : ids) {
    const OdUInt32 at = find(*impl, id, start);
    if (at >= impl->m_members.size()) continue;
    unlink(self, id);
    impl->m_members[at] = OdDbObjectId();
  }
}

void OdDbGroup::remove(const OdArray<OdDbObjectId>& ids) { remove(0, ids); }

void OdDbGroup::removeAt(OdUInt32 index)
{
  OdDbGroupImpl* impl = writeImpl(this);
  const OdUInt32 at = positionOf(*impl, index);
  if (at >= impl->m_members.size()) throw OdError(eInvalidIndex);
  unlink(objectId(), impl->m_members[at]);
  impl->m_members[at] = OdDbObjectId();
}

void OdDbGroup::replace(const OdDbObjectId& oldId, const OdDbObjectId& newId)
{
  OdDbGroupImpl* impl = writeImpl(this);
  OdUInt32 at = impl->m_members.size();
  for (OdUInt32 i = 0; i < impl->m_members.size(); ++i) {
    if (impl->m_members[i] == newId) throw OdError(eEntityAlreadyInGroup);
    if (impl->m_members[i] == oldId) at = i;
  }
  if (at >= impl->m_members.size()) throw OdError(eThereIsNoEntityWithThisId);
  const OdDbObjectId self = objectId();
  unlink(self, oldId);
  impl->m_members[at] = newId;
  link(self, newId);
}

void OdDbGroup::transfer(OdUInt32 from, OdUInt32 to, OdUInt32 count)
{
  OdDbGroupImpl* impl = writeImpl(this);
  if (from == to || count == 0) return;
  const OdUInt32 f0 = positionOf(*impl, from), f1 = positionOf(*impl, from + count);
  const OdUInt32 t0 = positionOf(*impl, to), t1 = positionOf(*impl, to + count);
  OdDbObjectId* list = impl->m_members.mutableData();
  if (t0 < f1 && f0 < t1) {
    // Overlapping runs: the run moves to start at t0 by three reversals.
    std::reverse(list + f0, list + f1);
    if (f1 < t1) {
      std::reverse(list + f1, list + t1);
      std::reverse(list + f0, list + t1);
    } else {
      std::reverse(list + t0, list + f0);
      std::reverse(list + t0, list + f1);
    }
  } else {
    for (OdUInt32 i = 0; i < f1 - f0 && t0 + i < impl->m_members.size(); ++i) std::swap(list[f0 + i], list[t0 + i]);
  }
}

void OdDbGroup::reverse()
{
  OdDbGroupImpl* impl = writeImpl(this);
  std::reverse(impl->m_members.begin(), impl->m_members.end());
}

void OdDbGroup::clear()
{
  OdDbGroupImpl* impl = writeImpl(this);
  const OdDbObjectId self = objectId();
  for (const OdDbObjectId& id : impl->m_members) unlink(self, id);
  impl->m_members.clear();
}

// ---- the members' properties --------------------------------------------------------------

namespace
{
// Calls the step on every live member opened for write as an entity; a step that answers
// non-zero ends the walk with that code when stopAtFailure.
template <class Step>
OdResult forEachEntity(const OdDbGroup* group, bool stopAtFailure, Step step)
{
  const OdArray<OdDbObjectId> members = readImpl(group)->m_members;
  for (const OdDbObjectId& id : members) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    if (object.isNull()) continue;
    OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object.get());
    if (!entity) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    const OdResult result = step(entity);
    if (stopAtFailure && result != eOk) return result;
  }
  return eOk;
}
}  // namespace

void OdDbGroup::setColor(const OdCmColor& color)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { e->setColor(color, true); return eOk; });
}

void OdDbGroup::setColorIndex(OdUInt16 index)
{
  if (index > 257) throw OdError(eInvalidInput);
  OdCmColor color;
  color.setColorIndex(OdInt16(index));
  setColor(color);
}

void OdDbGroup::setLayer(const OdString& name)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLayer(name, true, false); });
}
void OdDbGroup::setLayer(const OdDbObjectId& layerId)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLayer(layerId, true, false); });
}
void OdDbGroup::setLinetype(const OdString& name)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLinetype(name, true); });
}
void OdDbGroup::setLinetype(const OdDbObjectId& linetypeId)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLinetype(linetypeId, true); });
}
void OdDbGroup::setLinetypeScale(double scale)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLinetypeScale(scale, true); });
}
void OdDbGroup::setVisibility(int visibility)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setVisibility(visibility, true); });
}
void OdDbGroup::setLineweight(OdInt16 lineWeight)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setLineWeight(lineWeight, true); });
}
void OdDbGroup::setPlotStyleName(const OdString& name)
{
  forEachEntity(this, false, [&](OdDbEntity* e) { return e->setPlotStyleName(name, true); });
}
OdResult OdDbGroup::setMaterial(const OdString& name)
{
  return forEachEntity(this, true, [&](OdDbEntity* e) { return e->setMaterial(name, true); });
}
OdResult OdDbGroup::setMaterial(const OdDbObjectId& materialId)
{
  return forEachEntity(this, true, [&](OdDbEntity* e) { return e->setMaterial(materialId, true); });
}

// ---- the group's life: close, copies of members, clones, audit ----------------------------

void OdDbGroup::subClose()
{
  OdDbObject::subClose();
  // Runs inside a close, which must not raise: only a group still open for write acts.
  OdDbGroupImpl* impl = implOf(this);
  if (!isWriteEnabled() || isUndoing() || isFilledByCopy() || impl->m_id.isNull() ||
      odDbIsDatabaseLoading(impl->database()))
    return;
  const bool erased = isErased(), toggled = isEraseStatusToggled();
  if (!(erased ? toggled : (toggled || isNewObject()))) return;
  for (const OdDbObjectId& id : impl->m_members) {
    if (id.isNull()) continue;
    OdDbObjectPtr member = id.openObject(kForWrite, true);
    if (member.isNull()) continue;
    try {
      if (erased) member->removePersistentReactor(impl->m_id);
      else member->addPersistentReactor(impl->m_id);
    } catch (const OdError&) {
    }
  }
}

void OdDbGroup::copied(const OdDbObject*, const OdDbObject* newObject)
{
  OdDbObject* copy = const_cast<OdDbObject*>(newObject);
  if (copy && copy->isWriteEnabled()) copy->removePersistentReactor(objectId());
}

void OdDbGroup::appendToOwner(OdDbCloneIdPair&, OdDbObject* owner, OdDbIdMapping*)
{
  OdDbDictionary* destination = dynamic_cast<OdDbDictionary*>(owner);
  if (!destination) throw OdError(eInvalidOwnerObject);
  OdDbGroupImpl* impl = writeImpl(this);
  const OdDbObjectId startOwner = impl->m_id.isNull() ? OdDbObjectId() : impl->m_id.stub()->ownerId();
  if (!startOwner.isNull()) removePersistentReactor(startOwner);
  impl->m_anonymous = true;
  destination->setAt(OD_T("*A"), this);
}

void OdDbGroupImpl::audit(OdDbAuditInfo* info)
{
  OdDbObjectImpl::audit(info);
  const bool fix = OdDbAccess::auditFixErrors(info);
  OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
  const OdString invalid = odDbFormatMessage(eInvalid);
  int errors = 0;
  for (OdUInt32 i = 0; i < m_members.size(); ++i) {
    const OdDbObjectId id = m_members[i];
    if (!isLive(id)) continue;
    OdDbObjectPtr member = id.openObject(OdDbObject::kForRead);
    if (!member.isNull() && dynamic_cast<OdDbEntity*>(member.get())) {
      if (member->hasPersistentReactor(m_id)) continue;
      ++errors;
      OdDbAccess::auditPrintError(info, self.get(),
                                  odDbFormatMessage(eEntityInGroupDoesNotHaveGroup, odDbObjectIdToStr(id).c_str()),
                                  invalid, odDbFormatMessage(eAddPersistentReactor));
      if (fix) {
        member->upgradeOpen();
        member->addPersistentReactor(m_id);
      }
    } else {
      ++errors;
      OdDbAccess::auditPrintError(info, self.get(), odDbFormatMessage(eEntryObject, odDbObjectIdToStr(id).c_str()),
                                  invalid, odDbFormatMessage(eRemoved));
      if (fix) m_members[i] = OdDbObjectId();
    }
  }
  if (errors) {
    OdDbAccess::auditErrorsFound(info, errors);
    if (fix) OdDbAccess::auditErrorsFixed(info, errors);
  }
}

// ---- the iterator -------------------------------------------------------------------------

KIT_RX_DEFINE(OdDbGroupIterator, OdRxObject);
OdDbGroupIterator::OdDbGroupIterator() = default;
OdDbGroupIterator::~OdDbGroupIterator() = default;

namespace
{
// Two positions into the group's list: the current entry and the end.
class OdDbGroupIteratorImpl : public OdDbGroupIterator
{
public:
  explicit OdDbGroupIteratorImpl(const OdDbGroup* group) : m_group(group), m_list(&implOf(group)->m_members)
  {
    skipToLive();
  }
  OdDbObjectPtr getObject(OdDbObject::OpenMode mode) override
  {
    return done() ? OdDbObjectPtr() : (*m_list)[m_at].openObject(mode, false);
  }
  OdDbObjectId objectId() const override { return done() ? OdDbObjectId() : (*m_list)[m_at]; }
  bool done() const override { return m_at >= m_list->size(); }
  bool next() override
  {
    if (done()) return false;
    ++m_at;
    skipToLive();
    return !done();
  }

private:
  void skipToLive()
  {
    while (!done() && !isLive((*m_list)[m_at])) ++m_at;
  }
  OdSmartPtr<OdDbGroup> m_group;
  const OdArray<OdDbObjectId>* m_list;
  OdUInt32 m_at = 0;
};
}  // namespace

OdDbGroupIteratorPtr OdDbGroup::newIterator() const
{
  readImpl(this);
  return OdDbGroupIteratorPtr(new OdRxObjectImpl<OdDbGroupIteratorImpl>(this), kOdRxObjAttach);
}

ODDB_DEFINE_FILING(OdDbGroup, OdDbObject, kGroupDxf)

