// OdDbGroup: run-time class, construction, the member list and its DWG and DXF filing.
#include "database/objects/OdDbGroup.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filers/OdDbDwgFieldIo.h"
#include "database/filers/OdDbDxfFieldIo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroupImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

ODDB_DEFINE_MAP_CLASS(OdDbGroup, OdDbGroupImpl)

OdDbGroup::OdDbGroup(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbGroup::~OdDbGroup() = default;

namespace
{
using Impl = OdDbGroupImpl;

// A member that is neither null nor erased (an id without an object counts as erased).
bool isLive(const OdDbObjectId& id) { return !id.isErased(); }

// Description, anonymous and selectable flags (16 bits each), the count and the members as
// hard pointers. A file holds the live members only, read back without null entries (the
// list grows as they come, so a count the file cannot hold ends with the stream); the other
// filers (copy, undo, clone) carry every entry, null and erased ones included.
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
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
void writeMembers(OdDbDxfFiler* filer, const Impl& d, const OdDbObject*)
{
  for (const OdDbObjectId& id : d.m_members)
    if (isLive(id)) filer->writeObjectId(340, id);
}
void readMember(OdDbDxfFiler* filer, Impl& d, OdDbObject*)
{
  const OdDbObjectId id = filer->readObjectId();
  if (!id.isNull() && !d.m_members.contains(id)) d.m_members.append(id);
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kGroupDxf(OD_T("AcDbGroup"), {
    R::field(300, &Impl::m_description),
    R::field(70, &Impl::m_anonymous),
    R::field(71, &Impl::m_selectable),
    R::custom(340, &readMember, &writeMembers),
});
}  // namespace

OdString OdDbGroup::description() const { return readImpl(this)->m_description; }
void OdDbGroup::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
bool OdDbGroup::isSelectable() const { return readImpl(this)->m_selectable; }
void OdDbGroup::setSelectable(bool selectable) { writeImpl(this)->m_selectable = selectable; }
bool OdDbGroup::isAnonymous() const { return readImpl(this)->m_anonymous; }

// The owner opened in the mode as a dictionary; null without an owner or when it does not
// open; OdError_NotThatKindOfClass when it is no dictionary.
static OdDbDictionaryPtr ownerDictionary(const OdDbGroup* group, int mode)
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
  OdDbDictionaryPtr owner = ownerDictionary(this, OdDbObject::kForRead);
  const OdString key = owner.isNull() ? OdString() : owner->nameAt(objectId());
  return key.isEmpty() ? OdString(OD_T("*A")) : key;
}

void OdDbGroup::setAnonymous()
{
  Impl* impl = writeImpl(this);
  if (impl->m_anonymous) return;
  const OdString current = name();
  if (current.isEmpty() || current[0] != OdChar('*')) {
    OdDbDictionaryPtr owner = ownerDictionary(this, OdDbObject::kForWrite);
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

void OdDbGroup::append(const OdDbObjectId& id)
{
  Impl* impl = writeImpl(this);
  if (impl->m_members.contains(id)) throw OdError(eEntityAlreadyInGroup);
  impl->m_members.append(id);
  const OdDbObjectId self = objectId();
  if (self.isNull()) return;
  id.openObjectOrThrow(OdDbObject::kForWrite)->addPersistentReactor(self);
}

OdResult OdDbGroup::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  OdDbObject::readDwgFields(filer);
  DwgReader io(filer, this);
  fileDwg(io, *implOf(this));
  return io.status();
}

void OdDbGroup::writeDwgFields(OdDbDwgFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *impl);
}

OdResult OdDbGroup::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled();
  OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  return kGroupDxf.read(filer, *implOf(this), this);
}

void OdDbGroup::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  kGroupDxf.write(filer, *impl, this);
}
