// OdDbCompoundObjectId and its block-reference path implementation: building paths, their
// queries, translation, transforms and filing.
#include "database/objects/OdDbCompoundObjectId.h"

#include "database/blocks/OdDbBlockReference.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbCompoundObjectIdImpl.h"
#include "database/objects/OdDbImpBlockRefPathObjectId.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
// Gives callers a value-like id that is either empty or owns one implementation object, and
// supplies the block-reference path as the default implementation. The public methods mostly check
// for the empty state and forward; setters create the implementation on demand, and reading from a
// file creates it from the class name stored there. The path is a list of entries running from the
// top id to the leaf, each with flags and an origin. Filing writes a presence flag, the class name
// and then the implementation's own data, and the readers must follow that order.
OdRxObjectPtr newCompoundObjectId()
{
  // detach gives up the creator's reference and kOdRxObjAttach takes it over, so the count stays
  // balanced.
  return OdRxObjectPtr(OdRxObjectImpl<OdDbCompoundObjectId>::createObject().detach(), kOdRxObjAttach);
}
OdRxObjectPtr newBlockRefPath()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbImpBlockRefPathObjectId>::createObject().detach(), kOdRxObjAttach);
}
}  // namespace

ODDB_DEFINE_LISTED_CLASS(OdDbCompoundObjectId, newCompoundObjectId)
ODDB_DEFINE_ABSTRACT_CLASS(OdDbCompoundObjectIdImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbImpBlockRefPathObjectId, newBlockRefPath)

OdDbCompoundObjectIdImpl::OdDbCompoundObjectIdImpl() = default;
OdDbCompoundObjectIdImpl::~OdDbCompoundObjectIdImpl() = default;
OdDbImpBlockRefPathObjectId::OdDbImpBlockRefPathObjectId() = default;
OdDbImpBlockRefPathObjectId::~OdDbImpBlockRefPathObjectId() = default;

// ---- the public id ----

OdDbCompoundObjectId::OdDbCompoundObjectId() = default;
// The pointer is stored without adding a reference, so the caller's reference passes to this id
// and is released by setEmpty.
OdDbCompoundObjectId::OdDbCompoundObjectId(OdDbCompoundObjectIdImpl* implementation) : m_impl(implementation) {}
OdDbCompoundObjectId::~OdDbCompoundObjectId() { setEmpty(); }

const OdDbCompoundObjectId& OdDbCompoundObjectId::empty()
{
  // Made on the first call and shared by all callers, which get a reference to the same object.
  static OdStaticRxObject<OdDbCompoundObjectId> s_empty;
  return s_empty;
}

OdDbCompoundObjectId& OdDbCompoundObjectId::operator=(const OdDbCompoundObjectId& other)
{
  if (&other != this) set(other, nullptr);
  return *this;
}

// A null id is not the same as an empty compound id: the default path stores it as its one entry,
// and isEmpty then answers false.
OdDbCompoundObjectId& OdDbCompoundObjectId::operator=(const OdDbObjectId& id)
{
  set(id, nullptr);
  return *this;
}

void OdDbCompoundObjectId::setEmpty()
{
  if (m_impl) m_impl->release();
  // Clearing the pointer after the release makes a second call do nothing, which matters because
  // the destructor calls this too.
  m_impl = nullptr;
}

bool OdDbCompoundObjectId::isEmpty() const { return m_impl == nullptr; }
// Only the presence of an implementation counts; the argument is ignored and the ids in the path
// are not examined.
bool OdDbCompoundObjectId::isValid(int) const { return m_impl != nullptr; }

OdDbCompoundObjectIdImpl* OdDbCompoundObjectId::ensureImpl()
{
  // An existing implementation is kept whatever its class, so a setter works through the class a
  // file brought in and not necessarily through the default one.
  if (m_impl) return m_impl;
  OdRxClass* cls = OdDbImpBlockRefPathObjectId::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = cls->createInstance();
  OdDbCompoundObjectIdImplPtr impl = OdDbCompoundObjectIdImpl::castFrom(made.get());
  if (impl.isNull()) throw OdError(eNotInitializedYet);
  // The smart pointer's reference moves to m_impl. Without the detach it would be released on
  // return and m_impl would be left pointing at an object it does not own.
  m_impl = impl.detach();
  return m_impl;
}

void OdDbCompoundObjectId::set(const OdDbObjectId& id, OdDbDatabase* database) { ensureImpl()->set(id, database); }

void OdDbCompoundObjectId::set(const OdDbCompoundObjectId& other, OdDbDatabase* database)
{
  if (&other == this) return;
  if (!other.m_impl) {
    setEmpty();
    return;
  }
  // The public id is passed, not its implementation, so the default path rebuilds itself from the
  // list of ids: origins are worked out again and flags start at their default.
  ensureImpl()->setFrom(&other, database);
}

void OdDbCompoundObjectId::setPath(const OdDbObjectId& leafId, const OdArray<OdDbObjectId>& path, OdDbDatabase* database)
{
  ensureImpl()->setPath(leafId, path, database);
}

void OdDbCompoundObjectId::setFullPath(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database)
{
  // An empty list drops the implementation. Passing it on would leave a path without entries, for
  // which leafId throws instead of giving a null id.
  if (ids.isEmpty()) {
    setEmpty();
    return;
  }
  ensureImpl()->setFullPath(ids, database);
}

OdDbObjectId OdDbCompoundObjectId::topId() const { return m_impl ? m_impl->topId() : OdDbObjectId(); }
OdDbObjectId OdDbCompoundObjectId::leafId() const { return m_impl ? m_impl->leafId() : OdDbObjectId(); }

OdResult OdDbCompoundObjectId::getFullPath(OdArray<OdDbObjectId>& ids) const
{
  // With no implementation the list stays as the caller passed it, whereas the path's own version
  // clears it first.
  if (m_impl) m_impl->getFullPath(ids);
  return eOk;
}

OdResult OdDbCompoundObjectId::getPath(OdArray<OdDbObjectId>& ids) const
{
  if (m_impl) m_impl->getPath(ids);
  return eOk;
}

// An empty id counts as simple, so a true answer does not promise that there is a leaf.
bool OdDbCompoundObjectId::isSimpleObjectId() const { return !m_impl || m_impl->isSimpleObjectId(); }

OdResult OdDbCompoundObjectId::getTransform(OdGeMatrix3d& matrix) const
{
  if (m_impl) m_impl->getTransform(matrix);
  else matrix.setToIdentity();
  return eOk;
}

bool OdDbCompoundObjectId::remap(const OdDbIdMapping& idMapping) { return m_impl && m_impl->remap(idMapping); }

bool OdDbCompoundObjectId::isEqualTo(const OdDbCompoundObjectId& other) const
{
  // Two empty ids are equal, and an empty one never equals one with an implementation, even if
  // that holds only a null id.
  if (!m_impl || !other.m_impl) return !m_impl && !other.m_impl;
  // The classes must match exactly before the implementations compare their contents.
  if (m_impl->isA() != other.m_impl->isA()) return false;
  return m_impl->isEqualTo(other.m_impl);
}

OdResult OdDbCompoundObjectId::dwgOutFields(OdDbDwgFiler* filer) const
{
  // The flag is all that is filed for an empty id. Otherwise the class name follows, which the
  // reader needs to create the right implementation before it can read the rest.
  filer->writeBool(m_impl != nullptr);
  if (!m_impl) return eOk;
  filer->writeString(m_impl->isA()->getClassName());
  return m_impl->dwgOut(filer);
}

OdResult OdDbCompoundObjectId::dxfOutFields(OdDbDxfFiler* filer) const
{
  filer->writeBool(290, m_impl != nullptr);
  if (!m_impl) return eOk;
  filer->writeString(1, m_impl->isA()->getClassName());
  return m_impl->dxfOut(filer);
}

// The implementation named by a file replaces the current one: a class that does not exist
// is an improperly read object, one of another kind not an implementation at all.
OdResult OdDbCompoundObjectId::adoptByClassName(const OdString& className)
{
  OdRxObjectPtr made = odRuntimeCreateFromClassName(className);
  if (made.isNull()) throw OdError(eObjectImproperlyRead);
  OdDbCompoundObjectIdImplPtr impl = OdDbCompoundObjectIdImpl::castFrom(made.get());
  if (impl.isNull()) throw OdError_NotThatKindOfClass(made->isA(), OdDbCompoundObjectIdImpl::desc());
  // The old implementation goes only after the new one has been created and its kind checked, so
  // either throw above leaves this id as it was.
  setEmpty();
  m_impl = impl.detach();
  return eOk;
}

OdResult OdDbCompoundObjectId::dwgInFields(OdDbDwgFiler* filer, int n)
{
  // A negative n is turned away before anything is taken from the filer.
  if (n < 0) return eMakeMeProxy;
  if (!filer->readBool()) return eOk;
  adoptByClassName(filer->readString());
  // m_impl cannot be null here, because adoptByClassName either sets it or throws.
  return m_impl->dwgIn(filer);
}

OdResult OdDbCompoundObjectId::dxfInFields(OdDbDxfFiler* filer, int n)
{
  if (n < 0) return eMakeMeProxy;
  if (!filer->readBool()) return eOk;
  // The class name must follow the flag directly; the DXF groups of a compound id are read in the
  // order written, not in any order.
  if (filer->nextCode() != 1) return eBadDxfSequence;
  OdString className;
  filer->readString(className);
  adoptByClassName(className);
  return m_impl->dxfIn(filer);
}

// ---- the block-reference path ----

namespace
{
// Origin 1 for an id whose stub the reference database holds, else 2.
OdUInt8 originIn(const OdDbObjectId& id, const OdDbDatabase* database)
{
  return id.originalDatabase() == database ? 1 : 2;
}
}  // namespace

bool OdDbImpBlockRefPathObjectId::isEqualTo(const OdDbCompoundObjectIdImpl* other) const
{
  // The cast gives null for another class and for a null pointer alike, and both count as unequal.
  const OdDbImpBlockRefPathObjectId* path = dynamic_cast<const OdDbImpBlockRefPathObjectId*>(other);
  if (!path || path->m_entries.size() != m_entries.size()) return false;
  for (OdUInt32 i = 0; i < m_entries.size(); ++i) {
    const Entry& a = m_entries[i];
    const Entry& b = path->m_entries[i];
    // All three fields count, position by position: the same ids with a different origin in one
    // entry make unequal paths.
    if (a.id != b.id || a.flags != b.flags || a.origin != b.origin) return false;
  }
  return true;
}

OdDbObjectId OdDbImpBlockRefPathObjectId::topId() const
{
  return m_entries.isEmpty() ? OdDbObjectId() : m_entries.first().id;
}

OdDbObjectId OdDbImpBlockRefPathObjectId::leafId() const
{
  // Unlike topId, which gives a null id, a path without entries raises an error here.
  if (m_entries.isEmpty()) throw OdError_InvalidIndex();
  return m_entries.last().id;
}

void OdDbImpBlockRefPathObjectId::set(const OdDbObjectId& id, OdDbDatabase*)
{
  Entry leaf;
  leaf.id = id;
  m_entries.clear();
  m_entries.append(leaf);
}

void OdDbImpBlockRefPathObjectId::setPath(const OdDbObjectId& leafId, const OdArray<OdDbObjectId>& path,
                                          OdDbDatabase* database)
{
  // Without a database the leaf's own one is the reference; setFullPath uses the first id's
  // instead.
  if (!database) database = leafId.database();
  OdArray<Entry> entries;
  entries.reserve(path.size() + 1);
  for (const OdDbObjectId& id : path) {
    Entry entry;
    entry.origin = originIn(id, database);
    entry.id = id;
    entries.append(entry);
  }
  // The leaf is not measured against the database: it keeps the default flags and origin of an
  // entry.
  Entry leaf;
  leaf.id = leafId;
  entries.append(leaf);
  // The list is built aside and assigned at the end, so the present path stays whole until the new
  // one is complete.
  m_entries = entries;
}

void OdDbImpBlockRefPathObjectId::setFullPath(const OdArray<OdDbObjectId>& ids, OdDbDatabase* database)
{
  if (!database && !ids.isEmpty()) database = ids.first().database();
  OdArray<Entry> entries;
  entries.reserve(ids.size());
  for (const OdDbObjectId& id : ids) {
    Entry entry;
    // With ids whose original databases are A, A and B, and A as the reference, the origins become
    // 1, 1 and 2.
    entry.origin = originIn(id, database);
    entry.id = id;
    entries.append(entry);
  }
  m_entries = entries;
}

void OdDbImpBlockRefPathObjectId::setFrom(const OdRxObject* source, OdDbDatabase* database)
{
  if (const OdDbImpBlockRefPathObjectId* path = dynamic_cast<const OdDbImpBlockRefPathObjectId*>(source)) {
    // Between two paths the entries are taken over with their flags and origins, and the database
    // argument plays no part.
    m_entries = path->m_entries;
    return;
  }
  const OdDbCompoundObjectId* compound = dynamic_cast<const OdDbCompoundObjectId*>(source);
  if (!compound) throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, OdDbCompoundObjectId::desc());
  OdArray<OdDbObjectId> ids;
  // A compound id without an implementation yields no ids, so this path ends up without entries.
  if (compound->implementation()) compound->implementation()->getFullPath(ids);
  setFullPath(ids, database);
}

OdResult OdDbImpBlockRefPathObjectId::getPath(OdArray<OdDbObjectId>& ids) const
{
  ids.clear();
  // Writing i + 1 < size keeps the unsigned arithmetic from wrapping: with no entries, size - 1
  // would be 4294967295. For entries A, B and C the result is A and B.
  for (OdUInt32 i = 0; i + 1 < m_entries.size(); ++i) ids.append(m_entries[i].id);
  return eOk;
}

OdResult OdDbImpBlockRefPathObjectId::getFullPath(OdArray<OdDbObjectId>& ids) const
{
  getPath(ids);
  // getPath has already cleared the list, so the caller gets this error together with an empty
  // list.
  if (m_entries.isEmpty()) return eInvalidIndex;
  ids.append(m_entries.last().id);
  return eOk;
}

bool OdDbImpBlockRefPathObjectId::remap(const OdDbIdMapping& idMapping)
{
  bool replaced = false;
  for (OdUInt32 i = 0; i < m_entries.size(); ++i) {
    OdDbIdMapEntry mapped(m_entries[i].id, OdDbObjectId());
    // An id that is not in the mapping, or that maps to itself, stays and does not count as a
    // change. A replaced id keeps its entry's flags and origin.
    if (!idMapping.lookup(mapped) || mapped.value() == m_entries[i].id) continue;
    m_entries[i].id = mapped.value();
    replaced = true;
  }
  return replaced;
}

int OdDbImpBlockRefPathObjectId::getTransform(OdGeMatrix3d& matrix) const
{
  matrix.setToIdentity();
  // The leaf is left out because it may be any object; every entry before it has to open as a
  // block reference, or the call throws.
  for (OdUInt32 i = 0; i + 1 < m_entries.size(); ++i) {
    OdDbObjectPtr object = m_entries[i].id.openObjectOrThrow();
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(object.get());
    if (reference.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbBlockReference::desc());
    matrix.preMultBy(reference->blockTransform());
  }
  // Gives 0 for no entries, 1 for a leaf alone and otherwise the number of block references: three
  // entries give 2. So 1 can mean a lone leaf or one reference.
  return m_entries.size() < 2 ? int(m_entries.size()) : int(m_entries.size()) - 1;
}

OdResult OdDbImpBlockRefPathObjectId::dwgOut(OdDbDwgFiler* filer) const
{
  filer->writeInt16(0);
  filer->writeInt32(OdInt32(m_entries.size()));
  for (const Entry& entry : m_entries) {
    filer->writeInt8(OdInt8(entry.flags));
    filer->writeInt8(OdInt8(entry.origin));
    filer->writeSoftPointerId(entry.id);
  }
  return eOk;
}

OdResult OdDbImpBlockRefPathObjectId::dwgIn(OdDbDwgFiler* filer)
{
  // The constant 0 from dwgOut is read and dropped; the count follows it.
  filer->readInt16();
  const OdInt32 count = filer->readInt32();
  // Each entry takes at least its two bytes of flags and origin.
  if (count < 0 || OdUInt64(count) > filer->bytesLeft() / 2) return eObjectImproperlyRead;
  OdArray<Entry> entries;
  // The count has passed the check above, so the reservation is bounded by the data present: 10
  // bytes left admit at most 5 entries.
  entries.reserve(OdUInt32(count));
  for (OdInt32 i = 0; i < count; ++i) {
    Entry entry;
    entry.flags = OdUInt8(filer->readInt8());
    entry.origin = OdUInt8(filer->readInt8());
    entry.id = filer->readSoftPointerId();
    entries.append(entry);
  }
  // The path is replaced only now, so a refused count leaves the earlier entries in place.
  m_entries = entries;
  return eOk;
}

OdResult OdDbImpBlockRefPathObjectId::dxfOut(OdDbDxfFiler* filer) const
{
  filer->writeInt32(90, 0);
  filer->writeInt32(91, OdInt32(m_entries.size()));
  for (const Entry& entry : m_entries) {
    // Flags come before origin although their group code is higher. dxfIn checks for 281, 280 and
    // 332 in exactly this order, so the two methods must change together.
    filer->writeInt8(281, OdInt8(entry.flags));
    filer->writeInt8(280, OdInt8(entry.origin));
    filer->writeObjectId(332, entry.id);
  }
  return eOk;
}

OdResult OdDbImpBlockRefPathObjectId::dxfIn(OdDbDxfFiler* filer)
{
  // Unlike dwgIn, this drops the old path at once. If three entries are announced and only two
  // follow, the path keeps those two and the result is eBadDxfSequence.
  m_entries.clear();
  if (filer->nextCode() != 90) return eBadDxfSequence;
  filer->readInt32();
  if (filer->nextCode() != 91) return eBadDxfSequence;
  // A count of zero or less skips the loop and gives a path without entries and eOk.
  const OdInt32 count = filer->readInt32();
  // Entries are appended as their groups arrive: a count larger than the groups that follow
  // costs nothing before the sequence breaks.
  for (OdInt32 i = 0; i < count; ++i) {
    Entry entry;
    if (filer->nextCode() != 281) return eBadDxfSequence;
    entry.flags = OdUInt8(filer->readInt8());
    if (filer->nextCode() != 280) return eBadDxfSequence;
    entry.origin = OdUInt8(filer->readInt8());
    if (filer->nextCode() != 332) return eBadDxfSequence;
    entry.id = filer->readObjectId();
    m_entries.append(entry);
  }
  return eOk;
}
