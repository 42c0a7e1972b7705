// OdDbVXTableRecord: the on state, the viewport and chain ids and their filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/layouts/OdDbViewport.h"
#include "database/layouts/OdDbViewportImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbVXTableRecordImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_MAP_CLASS(OdDbVXTableRecord, OdDbVXTableRecordImpl)

OdDbVXTableRecord::OdDbVXTableRecord(OdDbObjectImpl* impl) : OdDbSymbolTableRecord(impl) {}
OdDbVXTableRecord::~OdDbVXTableRecord() = default;

namespace
{
const OdUInt8 kOn = 0x01;

}  // namespace

bool OdDbVXTableRecord::isOn() const { return readImpl(this)->flagBit(kOn); }
void OdDbVXTableRecord::setIsOn(bool on) { writeImpl(this)->setFlagBit(kOn, on); }
OdDbObjectId OdDbVXTableRecord::viewportId() const { return readImpl(this)->m_viewportId; }
void OdDbVXTableRecord::setViewportId(const OdDbObjectId& id) { writeImpl(this)->m_viewportId = id; }
OdDbObjectId OdDbVXTableRecord::nextId() const { return readImpl(this)->m_nextId; }
void OdDbVXTableRecord::setNextId(const OdDbObjectId& id) { writeImpl(this)->m_nextId = id; }
void OdDbVXTableRecord::setName(const OdString& name) { writeImpl(this)->setNameField(name); }

namespace
{
// A file's record read carries the on state of its viewport.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbVXTableRecordImpl> fileDwg(Io& io, Self& d)
{
  io.flagBit(d.m_flags, kOn);
  io.softPointer(d.m_viewportId);
  io.hardPointer(d.m_nextId);
  io.onRead(d, [&io](auto& read) {
    if (io.status() != eOk || !io.isFile()) return;
    OdDbObjectPtr object;
    if (read.m_viewportId.openObjectResult(object, OdDbObject::kForRead) != eOk) return;
    OdDbViewportPtr viewport = OdDbViewport::castFrom(object.get());
    // A viewport kept as a proxy (its class does not file its fields yet) keeps its state itself.
    if (viewport.isNull() && OdDbObjectImpl::getImpl(object.get())->proxyStuff()) return;
    if (viewport.isNull()) throw OdError(eNotThatKindOfClass);
    // The state is one of the viewport's read fields: set in place, the viewport open for read.
    static_cast<OdDbViewportImpl*>(OdDbObjectImpl::getImpl(viewport.get()))->takeOnStateAsRead(read.flagBit(kOn));
  });
}

using VXTableRecordRows = DxfRows<OdDbVXTableRecordImpl>;
const DxfTable<OdDbVXTableRecordImpl> kVxDxf(OD_T("AcDbVXTableRecord"), {
    odDbRecordNameRow<OdDbVXTableRecordImpl>(),
    odDbRecordFlagsRow<OdDbVXTableRecordImpl>(),
    VXTableRecordRows::computed<bool>(290, [](const OdDbVXTableRecordImpl& d) { return d.flagBit(kOn); }),
    VXTableRecordRows::field(338, &OdDbVXTableRecordImpl::m_viewportId).writeOnly(),
    VXTableRecordRows::field(348, &OdDbVXTableRecordImpl::m_nextId).writeOnly(),
});
}  // namespace

// DXF writing states the record base's groups itself (an empty name is these records' normal one).
ODDB_DEFINE_FILING_FORMS(OdDbVXTableRecord, OdDbSymbolTableRecord, kVxDxf, DEF, DEF, DEF, OWN, DEF, NONE)

void OdDbVXTableRecord::writeDxfFields(OdDbDxfFiler* filer) const
{
  // The record base's groups, written here: the base refuses an empty name, which is the
  // normal name of these records.
  OdDbObject::writeDxfFields(filer);
  const OdDbVXTableRecordImpl* impl = readImpl(this);
  filer->writeSubclassMarker(OD_T("AcDbSymbolTableRecord"));
  filer->writeSubclassMarker(OdString(kVxDxf.subclass()));
  filer->writeString(2, impl->nameForFiling());
  filer->writeInt16(70, OdInt16(impl->flags() & ~kOdDbRecordReferenced));
  kVxDxf.writeRows(filer, *impl, this);
}
