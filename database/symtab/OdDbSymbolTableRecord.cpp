// OdDbSymbolTableRecord: run-time class, the name, the external-reference state and the
// erase and id-swap hooks.
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbStub.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "runtime/OdRxClass.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbSymbolTableRecord)

OdDbSymbolTableRecord::OdDbSymbolTableRecord(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSymbolTableRecord::~OdDbSymbolTableRecord() = default;

OdDbSymbolTableRecordImpl* OdDbSymbolTableRecord::recordImpl() const
{
  return static_cast<OdDbSymbolTableRecordImpl*>(m_pImpl);
}

OdString OdDbSymbolTableRecord::getName() const
{
  assertReadEnabled();
  return recordImpl()->name();
}

void OdDbSymbolTableRecord::setName(const OdString& name)
{
  assertWriteEnabled();
  recordImpl()->validateName(name);
  recordImpl()->setName(name);
}

bool OdDbSymbolTableRecord::isDependent() const
{
  assertReadEnabled();
  return recordImpl()->isDependent();
}

bool OdDbSymbolTableRecord::isResolved() const
{
  assertReadEnabled();
  return recordImpl()->isResolved();
}

OdDbObjectId OdDbSymbolTableRecord::xrefBlockId() const
{
  assertReadEnabled();
  return recordImpl()->m_xrefBlockId;
}

void OdDbSymbolTableRecord::setXrefBlockId(const OdDbObjectId& xrefBlockId)
{
  recordImpl()->setXrefBlockId(xrefBlockId, this);
}

namespace
{
// The owner table of a resident record opened in the mode, or null.
OdDbSymbolTable* ownerTable(const OdDbObjectImpl* impl, OdDbObjectPtr& holder, OdDbObject::OpenMode mode)
{
  if (impl->m_id.isNull()) return nullptr;
  holder = impl->m_id.stub()->ownerId().openObject(mode, true);
  return dynamic_cast<OdDbSymbolTable*>(holder.get());
}
}  // namespace

OdResult OdDbSymbolTableRecord::subErase(bool erasing)
{
  OdResult result = OdDbObject::subErase(erasing);
  if (result != eOk || erasing) return result;
  OdDbObjectPtr holder;
  OdDbSymbolTable* table = ownerTable(m_pImpl, holder, kForRead);
  if (!table) return eOk;
  OdDbSymbolTableImpl* tableImpl = table->tableImpl();
  if (!tableImpl->requiresUniqueName(this)) return eOk;
  OdUInt32 at = 0;
  if (tableImpl->findLive(recordImpl()->name(), false, at) && tableImpl->m_items[tableImpl->m_index[at]].m_id != m_pImpl->m_id)
    return eDuplicateRecordName;
  return eOk;
}

void OdDbSymbolTableRecord::swapIdHook(const OdDbObjectId& otherId, bool swapXData, bool swapExtDict)
{
  OdDbObject::swapIdHook(otherId, swapXData, swapExtDict);
  OdDbObjectPtr holder;
  if (OdDbSymbolTable* table = ownerTable(m_pImpl, holder, kForRead)) table->tableImpl()->markIndexUnsorted();
}

// ---- filing ----------------------------------------------------------------------------

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSymbolTableRecordImpl> fileDwg(Io& io, Self& d)
{
  odDbFileRecordDwg(io, d);
}
}  // namespace

OdResult OdDbSymbolTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  OdResult result = OdDbObject::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbSymbolTableRecordImpl* impl = recordImpl();
  DwgReader io(filer);
  fileDwg(io, *impl);
  // A dependent record of a file stays only with its reference (or a bar in its name), and
  // only when the drawing keeps external-reference layer settings.
  if (io.isFile() && impl->isDependent()) {
    impl->setResolved(false);
    if (!impl->m_xrefBlockId.isNull() || impl->name().find(OdChar('|')) > 0) {
      if (!OdDbAccess::visRetain(filer->database() ? filer->database() : impl->database())) {
        erase(true);
        return eObjectWasErased;
      }
    } else {
      impl->setFlagBit(kOdDbRecordDependent, false);
    }
  }
  return io.status();
}

namespace
{
const OdChar kTextStyleClass[] = OD_T("AcDbTextStyleTableRecord");
const OdChar kBlockClass[] = OD_T("AcDbBlockTableRecord");

OdString classNameOf(const OdDbObject* object)
{
  OdRxClass* cls = object->isA();
  return cls ? cls->getClassName() : OdString();
}

// The record's own subclass marker opens the groups of the derived class.
void writeClassMarker(OdDbDxfFiler* filer, const OdDbSymbolTableRecordImpl&, const OdDbObject* object)
{
  const OdString className = classNameOf(object);
  if (!className.isEmpty()) filer->writeSubclassMarker(className);
}

// Only an unnamed shape-file style may go without a name.
void writeCheckedName(OdDbDxfFiler* filer, const OdDbSymbolTableRecordImpl& d, const OdDbObject* object)
{
  const OdString name = d.nameForFiling();
  if (name.isEmpty() && !(classNameOf(object) == OdString(kTextStyleClass) && (d.flags() & 0x01)))
    throw OdError(eInvalidSymbolTableName);
  filer->writeString(2, name);
}

void writeName(OdDbDxfFiler* filer, const OdDbSymbolTableRecordImpl& d, const OdDbObject*)
{
  filer->writeString(2, d.nameForFiling());
}

// The referenced bit (0x40) is never written.
void writeAnyFlags(OdDbDxfFiler* filer, const OdDbSymbolTableRecordImpl& d, const OdDbObject*)
{
  filer->writeInt16(70, OdInt16(d.flags() & 0xBF));
}

// Block records carry no flags group after R12.
void writeFlags(OdDbDxfFiler* filer, const OdDbSymbolTableRecordImpl& d, const OdDbObject* object)
{
  if (classNameOf(object) != OdString(kBlockClass)) writeAnyFlags(filer, d, object);
}

using SymbolTableRecordRows = DxfRows<OdDbSymbolTableRecordImpl>;
// The base's groups are read by each record inside its own subclass (odDbRecordNameRow);
// groups under the base marker itself are skipped.
const DxfTable<OdDbSymbolTableRecordImpl> kRecordDxf(OD_T("AcDbSymbolTableRecord"), {
    SymbolTableRecordRows::custom(100, nullptr, &writeClassMarker),
    SymbolTableRecordRows::custom(2, nullptr, &writeCheckedName),
    SymbolTableRecordRows::custom(2, nullptr, &writeName).r12Only(),
    SymbolTableRecordRows::custom(70, nullptr, &writeFlags),
    SymbolTableRecordRows::custom(70, nullptr, &writeAnyFlags).r12Only(),
});
}  // namespace

// DWG reading drops a dependent record that the drawing does not keep.
ODDB_DEFINE_FILING_FORMS(OdDbSymbolTableRecord, OdDbObject, kRecordDxf, OWN, DEF, DEF, DEF, NONE, DEF)
