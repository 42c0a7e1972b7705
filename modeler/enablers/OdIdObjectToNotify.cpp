// OdIdObjectToNotify: registration, the list and its filing.
#include "modeler/enablers/OdIdObjectToNotify.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "modeler/enablers/OdIdViewEntity.h"
#include "runtime/OdArray.h"

class OdIdObjectToNotifyImpl : public OdDbObjectImpl
{
public:
  OdArray<OdIdObjectToNotify::Entry> m_entries;  // in the order read or appended

  // The count and the entries, only on a file filer. Reading appends behind what the list
  // holds already.
  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d)
  {
    if (!io.isFile()) return;
    OdInt32 count = OdInt32(d.m_entries.size());
    io.int32(count);
    if constexpr (Io::kReading) {
      // A zero or negative count adds nothing. The data stream holds at least the value's two
      // bits an entry (the references may go to a stream of their own).
      if (count <= 0 || !io.acceptItems(OdUInt32(count), 2)) return;
      d.m_entries.resize(d.m_entries.size() + OdUInt32(count));
    }
    for (OdUInt32 i = d.m_entries.size() - OdUInt32(count); i < d.m_entries.size(); ++i) {
      io.softPointer(d.m_entries[i].object);
      io.int32(d.m_entries[i].value);
    }
  }
};
ODDB_IMPL_OF(OdIdObjectToNotify, OdIdObjectToNotifyImpl);
ODDB_DEFINE_JOINED_CONSTRUCTION(OdIdObjectToNotify, OdIdObjectToNotifyImpl)
ODDB_DEFINE_CLASS(OdIdObjectToNotify, OdDbObject, u"AcIdObjectToNotify", OdIdObjectToNotify_pseudoConstructor, 29, 4,
                  1024, u"ACIDOBJECTTONOTIFY", kOdIdViewObjAppName)

OdIdObjectToNotify::OdIdObjectToNotify(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdIdObjectToNotify::~OdIdObjectToNotify() = default;

OdUInt32 OdIdObjectToNotify::numEntries() const { return readImpl(this)->m_entries.size(); }

OdIdObjectToNotify::Entry OdIdObjectToNotify::entryAt(OdUInt32 index) const
{
  const OdIdObjectToNotifyImpl* impl = readImpl(this);
  if (index >= impl->m_entries.size()) throw OdError(eInvalidIndex);
  return impl->m_entries[index];
}

void OdIdObjectToNotify::appendEntry(const OdDbObjectId& object, OdInt32 value)
{
  Entry entry;
  entry.object = object;
  entry.value = value;
  writeImpl(this)->m_entries.append(entry);
}

OdResult OdIdObjectToNotify::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbObject::readDwgFields(filer);
  if (base != eOk) return base;
  DwgReader io(filer, this);
  OdIdObjectToNotifyImpl::fileDwg(io, *implOf(this));
  return io.status();
}

void OdIdObjectToNotify::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  OdIdObjectToNotifyImpl::fileDwg(io, *implOf(this));
}
