// OdDbBlockReference filing: DWG, DXF and R12 DXF fields, the attribute records that follow
// an INSERT, the repair of read values and the block name settled after an R12 load.
#include <cmath>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockReferenceR12Dwg.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilerController.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxRuntime.h"

namespace
{

OdDbDatabase* referenceDatabaseOf(const OdDbObject* object, OdDbFiler* filer)
{
  OdDbDatabase* db = object->database();
  return db ? db : filer->database();
}

OdDbObjectId blockNamed(OdDbDatabase* db, const OdString& name)
{
  if (!db) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// A normal along z filed as exactly (0, 0, 1) or (0, 0, -1).
OdGeVector3d zSign(const OdGeVector3d& v)
{
  if (v.x == 0.0 && v.y == 0.0) return OdGeVector3d(0.0, 0.0, v.z > 0.0 ? 1.0 : -1.0);
  return v;
}

// Reading leaves the values as the file has them; then the scale is repaired, the rotation
// brought into one turn and the position taken from the normal's plane to the world.
void afterReading(OdDbBlockReferenceImpl& d, OdDbFiler* filer, const OdDbObject* reference,
                  const OdGePoint3d& inPlane)
{
  d.validateScale(filer->auditInfo(), reference);
  odDbNormalizeAngle(d.m_rotation);
  d.setPositionFromEcs(inPlane);
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockReferenceImpl> fileDwg(Io& io, Self& d, const OdDbObject* reference)
{
  OdGePoint3d inPlane = io.written([&] { return d.positionInEcs(); });
  io.point3d(inPlane);
  io.scale3d(d.m_scale);
  io.real(d.m_rotation);
  io.converted(d.m_normal, zSign, zSign, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.hardPointer(d.m_blockId);
  bool hasAttributes = io.written([&] { return d.hasLiveAttribute(); });
  io.boolean(hasAttributes);
  if (hasAttributes) {
    if constexpr (Io::kReading) odDbFileSubEntities(io, d.attributesForWrite());
    else odDbFileSubEntities(io, *d.attributes());
  } else {
    io.onRead(d, [&](auto& self) {
      if (self.attributes() && io.kind() != OdDbFiler::kCopyFiler && io.kind() != OdDbFiler::kUndoFiler) {
        self.attributes()->entityIds().clear();
        self.attributes()->m_sequenceEndId = OdDbObjectId();
      }
    });
  }
  io.onRead(d, [&](auto& self) {
    afterReading(self, io.filer(), reference, inPlane);
    self.registerByFiler(io.kind(), io.version());
  });
}

// ---- DXF rows ----------------------------------------------------------------------------------

bool bag(const OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kBagFiler; }

// Set when attributes or a sequence end follow the reference in the file.
OdInt16 attributesFlag(const OdDbBlockReferenceImpl& d)
{
  return (d.hasLiveAttribute() || !d.openSeqEnd(OdDbObject::kForRead).isNull()) ? 1 : 0;
}

// The block of the name a reference read; a name that a DXF load met before takes its block
// without a table lookup.
OdDbObjectId blockNamedInFile(OdDbDxfFiler* filer, const OdDbObject* reference, const OdString& name)
{
  OdDbDatabase* db = referenceDatabaseOf(reference, filer);
  OdDbDxfResolverQueue* loader = db ? odDbDxfLoaderOf(filer) : nullptr;
  OdDbObjectId block = loader ? loader->knownBlock(db, name) : OdDbObjectId();
  if (block.isNull()) {
    block = blockNamed(db, name);
    if (loader && !block.isNull()) loader->setKnownBlock(db, name, block);
  }
  return block;
}

void readName(OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject* reference)
{
  d.setBlockRecordId(blockNamedInFile(filer, reference, filer->readString()));
}

void writeName(OdDbDxfFiler* filer, const OdDbBlockReferenceImpl& d, const OdDbObject*)
{
  filer->writeString(2, odDbSymbolTableRecordName(d.m_blockId));
}

OdGePoint3d positionOf(const OdDbBlockReferenceImpl& d, const OdDbObject*) { return d.positionInEcs(); }

// The bag filer takes the scale, rotation and the array groups whatever their values.
void writeScaleAndRotation(OdDbDxfFiler* filer, const OdDbBlockReferenceImpl& d, const OdDbObject*)
{
  if (bag(filer)) {
    filer->writeDouble(41, d.m_scale.sx);
    filer->writeDouble(42, d.m_scale.sy);
    filer->writeDouble(43, d.m_scale.sz);
    filer->writeAngle(50, d.m_rotation);
    filer->writeInt16(70, 1);
    filer->writeInt16(71, 1);
    filer->writeDouble(44, 0.0);
    filer->writeDouble(45, 0.0);
    return;
  }
  filer->writeDoubleOpt(41, d.m_scale.sx, 1.0);
  filer->writeDoubleOpt(42, d.m_scale.sy, 1.0);
  filer->writeDoubleOpt(43, d.m_scale.sz, 1.0);
  filer->writeAngleOpt(50, d.m_rotation, 0.0);
}

void readNameR12(OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject* reference);

using BlockReferenceRows = DxfRows<OdDbBlockReferenceImpl>;
// R12: the name is settled once the file is read when the block comes later; the array groups
// are the multiple insert's (a single reference drops them); the position takes the elevation
// as its z when no z came.
const DxfTable<OdDbBlockReferenceImpl> kBlockReferenceDxf(
    OD_T("AcDbBlockReference"),
    {
        BlockReferenceRows::custom(
            66, [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject*) { filer->readInt16(); },
            [](OdDbDxfFiler* filer, const OdDbBlockReferenceImpl& d, const OdDbObject*) {
              filer->writeInt16Opt(66, attributesFlag(d), 0);
            })
            .r12(),
        BlockReferenceRows::custom(2, &readName, &writeName),
        BlockReferenceRows::custom(2, &readNameR12, &writeName).r12Only(),
        BlockReferenceRows::fieldAs(10, &OdDbBlockReferenceImpl::m_position, &positionOf).r12().elevated(),
        BlockReferenceRows::custom(
            41,
            [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject*) {
              d.m_scale.sx = filer->readDouble();
            },
            &writeScaleAndRotation)
            .r12(),
        BlockReferenceRows::custom(
            42,
            [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject*) {
              d.m_scale.sy = filer->readDouble();
            },
            nullptr)
            .r12(),
        BlockReferenceRows::custom(
            43,
            [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject*) {
              d.m_scale.sz = filer->readDouble();
            },
            nullptr)
            .r12(),
        BlockReferenceRows::custom(
            50,
            [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject*) {
              d.m_rotation = filer->readAngle();
            },
            nullptr)
            .r12(),
        BlockReferenceRows::custom(
            44, [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject*) { filer->readDouble(); },
            nullptr),
        BlockReferenceRows::custom(
            45, [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject*) { filer->readDouble(); },
            nullptr),
        BlockReferenceRows::custom(
            70, [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject*) { filer->readInt16(); },
            nullptr),
        BlockReferenceRows::custom(
            71, [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject*) { filer->readInt16(); },
            nullptr),
        BlockReferenceRows::prop<double>(44, nullptr,
                                         [](OdDbBlockReferenceImpl& d, double v) { d.setColumnSpacing(v); })
            .r12Only(),
        BlockReferenceRows::prop<double>(45, nullptr,
                                         [](OdDbBlockReferenceImpl& d, double v) { d.setRowSpacing(v); })
            .r12Only(),
        BlockReferenceRows::prop<OdInt16>(70, nullptr,
                                          [](OdDbBlockReferenceImpl& d, OdInt16 v) { d.setColumns(v); })
            .r12Only(),
        BlockReferenceRows::prop<OdInt16>(71, nullptr,
                                          [](OdDbBlockReferenceImpl& d, OdInt16 v) { d.setRows(v); })
            .r12Only(),
        BlockReferenceRows::normal(210, &OdDbBlockReferenceImpl::m_normal).r12(),
        BlockReferenceRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbBlockReferenceImpl&, OdDbObject* reference, int code) {
      odDbEntityDxfGroup(filer, reference, code);
    });

// ---- the block name of an R12 file, settled once the file is read ------------------------------

class BlockNameDxfLoadResolver : public DxfLoadResolver
{
public:
  BlockNameDxfLoadResolver(const OdDbObjectId& reference, const OdString& name, OdDbAuditInfo* info)
      : m_reference(reference), m_name(name), m_pAudit(info)
  {
  }

  void resolve() override
  {
    if (m_reference.isNull() || m_reference.isErased()) return;
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(m_reference.openObject(OdDbObject::kForWrite).get());
    if (reference.isNull()) return;
    OdDbDatabase* db = reference->database();
    OdDbObjectId block = blockNamed(db, m_name);
    if (block.isNull()) {
      OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      if (table.isNull()) return;
      OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
      // An anonymous name keeps its kind only ("*U").
      record->setName(m_name.getLength() > 2 && m_name[0] == OdChar('*') ? m_name.left(2) : m_name);
      block = table->add(record.get());
      const OdString value = odDbFormatMessage(eBlockTableRecordIsMissing, m_name.c_str());
      if (m_pAudit) {
        OdDbAccess::auditErrorsFound(m_pAudit, 1);
        OdDbAccess::auditErrorsFixed(m_pAudit, 1);
        OdDbAccess::auditPrintError(m_pAudit, reference.get(), value, odDbFormatMessage(eInvalid),
                                    odDbFormatMessage(eCreated));
      } else {
        OdDbAccess::warning(db, odDbObjectToStr(reference.get()) + OD_T(": ") + value + OD_T(" - ") +
                                    odDbFormatMessage(eCreated));
      }
    }
    reference->setBlockTableRecord(block);
  }

private:
  OdDbObjectId m_reference;
  OdString m_name;
  OdDbAuditInfo* m_pAudit;
};

void readNameR12(OdDbDxfFiler* filer, OdDbBlockReferenceImpl& d, OdDbObject* reference)
{
  const OdString name = filer->readString();
  const OdDbObjectId block = blockNamedInFile(filer, reference, name);
  if (!block.isNull()) {
    d.setBlockRecordId(block);
  } else if (OdDbDxfResolverQueue* loader = odDbDxfLoaderOf(filer)) {
    loader->addResolver(new BlockNameDxfLoadResolver(reference->objectId(), name, filer->auditInfo()));
  }
}

// Whether a class of the dictionary is an attribute class of the record name. The descent is
// asked first: it is a walk up a few parents, where the name would be copied and compared.
bool anyAttributeClassNamed(const OdRxDictionary* classes, const OdRxClass* attribute, const OdString& dxfName)
{
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(); !it->atEnd(); it->advance()) {
    OdRxClassPtr cls = OdRxClass::castFrom(it->currentObject().get());
    if (!cls.isNull() && cls->isDerivedFrom(attribute) && cls->getDxfClassName() == dxfName) return true;
  }
  return false;
}

// The classes whose records may follow an INSERT: attributes and classes derived from them.
// The attribute classes of the runtime are listed by one walk of its class dictionary and the
// list kept (per thread) while the dictionary's own change stamp stays, instead of a walk for
// every INSERT read. The dictionary holds the classes, so the list borrows them; a dictionary of
// another kind, or one whose entries are not the classes themselves, is walked every time.
// The runtime's class dictionary, looked up in the registry again (per thread) only when the
// registry's own change stamp moved: a record is asked about after every INSERT read.
OdRxDictionaryPtr classDictionary()
{
  struct Found
  {
    const OdRxDictionary* registry = nullptr;
    OdUInt64 stamp = 0;
    OdRxDictionary* classes = nullptr;  // held by the registry while its stamp stays
  };
  thread_local Found found;
  const OdRxDictionary* registry = odRuntimeRegistry();
  OdUInt64 stamp = 0;
  if (!registry || !odRxDictionaryOwnChangeStamp(registry, stamp)) return odRuntimeClassDictionary();
  if (found.registry == registry && found.stamp == stamp && found.classes) return OdRxDictionaryPtr(found.classes);
  OdRxDictionaryPtr classes = odRuntimeClassDictionary();
  found.registry = registry;
  found.stamp = stamp;
  found.classes = classes.get();
  return classes;
}

bool isAttributeRecord(const OdString& dxfName)
{
  static const OdString kAttribute(OD_T("ATTRIB"));
  if (dxfName == kAttribute) return true;
  OdRxDictionaryPtr classes = classDictionary();
  if (classes.isNull()) return false;
  const OdRxClass* attribute = OdDbAttribute::desc();
  struct Listed
  {
    const OdRxDictionary* dictionary = nullptr;
    const OdRxClass* attribute = nullptr;
    OdUInt64 stamp = 0;
    std::vector<const OdRxClass*> classes;
  };
  thread_local Listed listed;
  OdUInt64 stamp = 0;
  if (!odRxDictionaryOwnChangeStamp(classes.get(), stamp))
    return anyAttributeClassNamed(classes.get(), attribute, dxfName);
  if (listed.dictionary != classes.get() || listed.attribute != attribute || listed.stamp != stamp) {
    listed.dictionary = nullptr;
    listed.classes.clear();
    for (OdRxDictionaryIteratorPtr it = classes->createIterator(); !it->atEnd(); it->advance()) {
      const OdRxObjectPtr entry = it->currentObject();
      OdRxClassPtr cls = OdRxClass::castFrom(entry.get());
      if (cls.isNull() || !cls->isDerivedFrom(attribute)) continue;
      if (cls.get() != entry.get()) {
        listed.classes.clear();
        return anyAttributeClassNamed(classes.get(), attribute, dxfName);
      }
      listed.classes.push_back(cls.get());
    }
    listed.dictionary = classes.get();
    listed.attribute = attribute;
    listed.stamp = stamp;
  }
  for (const OdRxClass* cls : listed.classes)
    if (cls->getDxfClassName() == dxfName) return true;
  return false;
}

// R12 DWG: the insert's record without an array.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockReferenceImpl> fileR12Dwg(Io& io, Self&, OdDbBlockReference* reference)
{
  odDbFileR12DwgInsert(io, reference, [](Io&) {});
}
}  // namespace

ODDB_DEFINE_R12_DWG_OBJECT(OdDbBlockReference)

OdDbR12DwgInsertFields odDbR12DwgInsertFieldsOf(const OdDbBlockReference& reference)
{
  OdDbR12DwgInsertFields f;
  f.block = reference.blockTableRecord();
  f.position = reference.position();
  f.scale = reference.scaleFactors();
  f.rotation = reference.rotation();
  f.normal = reference.normal();
  return f;
}

void odDbR12DwgSetInsertFields(OdDbBlockReference& reference, const OdDbR12DwgInsertFields& f)
{
  if (!f.block.isNull()) reference.setBlockTableRecord(f.block);
  reference.setNormal(f.normal);
  reference.setPosition(f.position);
  OdGeScale3d scale = f.scale;
  if (std::fabs(scale.sx) < 1e-10) scale.sx = 1;
  if (std::fabs(scale.sy) < 1e-10) scale.sy = 1;
  if (std::fabs(scale.sz) < 1e-10) scale.sz = 1;
  reference.setScaleFactors(scale);
  reference.setRotation(f.rotation);
}

// ---- the implementation's filing steps ---------------------------------------------------------

void OdDbBlockReferenceImpl::validateScale(OdDbAuditInfo* info, const OdDbObject* reference)
{
  if (scaleValid(m_scale)) return;
  const OdString value = odDbFormatMessage(eScaleHasZeroComponent, m_scale.sx, m_scale.sy, m_scale.sz);
  auto repair = [](double& v) {
    const double size = std::fabs(v);
    if (!(size > 1e-15 && size < 1e99)) v = 1.0;
  };
  repair(m_scale.sx);
  repair(m_scale.sy);
  repair(m_scale.sz);
  if (info) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, const_cast<OdDbObject*>(reference), value,
                                odDbFormatMessage(eScaleMustHaveNoZeroComponents), OD_T("1.0"));
  } else {
    OdDbAccess::warning(database(), odDbObjectToStr(reference) + OD_T(":\n") + value);
  }
}

void OdDbBlockReferenceImpl::registerByFiler(int kind, int version)
{
  // An undo replay of the whole state brings the block's list back by the block's own
  // records: the reference is registered as that list says, and is not added again on close.
  if (flag(kOdDbImplUndoing) && !m_id.isNull()) {
    m_registered = listedInBlock();
    return;
  }
  switch (kind) {
    case OdDbFiler::kFileFiler: m_registered = !m_id.isNull() && version > kDbRelease14; break;
    case OdDbFiler::kCopyFiler:
    case OdDbFiler::kDeepCloneFiler: m_registered = false; break;
    case OdDbFiler::kIdXlateFiler:
      if (!openBlock(OdDbObject::kForRead).isNull() && !listedInBlock()) m_registered = false;
      break;
    case OdDbFiler::kIdFiler:
    case OdDbFiler::kPurgeFiler: break;
    default: m_registered = !m_id.isNull(); break;
  }
}

bool OdDbBlockReferenceImpl::listedInBlock() const
{
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead, true);
  if (block.isNull()) return false;
  return implOf(block.get())->listsBlockReference(m_id);
}

void OdDbBlockReferenceImpl::setBlockRecordId(const OdDbObjectId& id)
{
  if (m_blockId == id) return;
  if (!m_id.isNull()) {
    OdDbBlockTableRecordPtr old = openBlock(OdDbObject::kForWrite, true);
    if (!old.isNull()) old->removeBlockReferenceId(m_id);
  }
  m_registered = false;
  m_blockId = id;
  if (m_id.isNull()) return;
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForWrite);
  if (!block.isNull()) m_registered = block->addBlockReferenceId(m_id);
}

// ---- DWG ----------------------------------------------------------------------------------------

ODDB_DEFINE_FILING_FORMS(OdDbBlockReference, OdDbEntity, kBlockReferenceDxf, DEF, DEF, OWN, DEF, OWN, DEF)

// ---- DXF ----------------------------------------------------------------------------------------

OdResult OdDbBlockReference::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(kBlockReferenceDxf.subclassName())) return eOk;
  OdDbBlockReferenceImpl* impl = implOf(this);
  impl->m_position = impl->positionInEcs();
  const OdResult rows = kBlockReferenceDxf.readRows(filer, *impl, this);
  afterReading(*impl, filer, this, impl->m_position);
  return rows;
}

// The common entity groups come among the reference's own: each goes to the entity's group reader.
OdResult OdDbBlockReference::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbBlockReferenceImpl* impl = implOf(this);
  impl->m_position = impl->positionInEcs();
  const OdResult rows = kBlockReferenceDxf.readR12(filer, *impl, this);
  afterReading(*impl, filer, this, impl->m_position);
  return rows;
}

OdResult OdDbBlockReference::readDxf(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxf(filer);
  if (result != eOk || filer->filerKind() == OdDbFiler::kBagFiler) return result;
  OdDbBlockReferenceImpl* impl = implOf(this);
  OdDbFilerController* controller = filer->controller();
  for (;;) {
    if (filer->nextCode() != 0) throw OdError(eBadDxfSequence);
    const OdString type = filer->readString();
    filer->pushBack();
    if (!controller) return eOk;
    static const OdString kSequenceEnd(OD_T("SEQEND"));
    if (type == kSequenceEnd) {
      odDbTakeSequenceEndDxf(filer, impl->attributesForWrite(), this);
      return eOk;
    }
    // A record of another kind belongs to the caller: the reference ends before it.
    if (!isAttributeRecord(type)) return eOk;
    const OdUInt64 before = odDbDxfPosition(filer);
    OdDbObjectPtr object = controller->loadDxfObject(filer);
    if (object.isNull()) {
      if (before != ~OdUInt64(0) && odDbDxfPosition(filer) == before) odDbSkipDxfRecord(filer);
      continue;
    }
    OdDbEntityPtr attribute = OdDbEntity::castFrom(object.get());
    if (attribute.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
    if (!attribute->objectId().isNull()) attribute->setOwnerId(OdDbObjectId());
    impl->attributesForWrite().appendSubentity(attribute.get());
  }
}

void OdDbBlockReference::writeDxf(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxf(filer);
  if (const OdDbBlockReferenceAttributes* attributes = readImpl(this)->attributes()) attributes->dxfOut(filer);
}
