// OdDbDimAssoc: run-time class, the point-reference slots, the geometry links, filing in DWG
// and DXF, audit, the steps before a save in an older version and the notifications.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimAssoc.h"
#include <set>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbStub.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Ties one dimension id to a fixed array of reference slots, where a filled slot is the only
// in-memory record that a point follows geometry; the flag bits are computed from the slots when
// asked for. Accessors reach this state through readImpl and writeImpl, while the two file readers
// fill it through implOf after a single write check. Both readers need the flags before the first
// reference, because the bits decide which slot each reference goes into. Persistent reactors are
// changed only by detachFromGeometry and linkToDimension, so setting an id or a slot leaves them
// as they were.
class OdDbDimAssocImpl : public OdDbObjectImpl
{
public:
  OdDbObjectId m_dimensionId;  // the dimension (soft pointer)
  OdUInt8 m_rotatedType = 1;   // stored and filed only
  OdUInt8 m_transSpatial = 0;  // dimension and geometry in different spaces
  OdDbPointRefPtr m_pointRefs[OdDbDimAssoc::kMaxPointRefs];  // null: that point does not follow geometry

  OdInt32 flags() const
  {
    OdInt32 bits = 0;
    // Builds the bits from the slots so that they cannot disagree with them: references in slots 0
    // and 2 give 1 | 4 = 5, and four empty slots give 0.
    for (int i = 0; i < OdDbDimAssoc::kMaxPointRefs; ++i)
      if (!m_pointRefs[i].isNull()) bits |= 1 << i;
    return bits;
  }

  // A dimension id that does not open is reported; with fixing the object's stub is marked
  // erased (no erase notification, nothing counted as fixed).
  void audit(OdDbAuditInfo* info) override
  {
    OdDbObjectImpl::audit(info);
    // Opening is the whole test. A null id fails it just as an erased dimension does, while an id
    // that opens as another class passes here and is only noticed by recomputeDimension.
    if (!m_dimensionId.openObject(OdDbObject::kForRead).isNull()) return;
    OdDbObjectPtr self = m_id.openObject(OdDbObject::kForRead, true);
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditPrintError(info, self.get(),
                                odDbFormatMessage(eDimensionId, odDbObjectIdToStr(m_dimensionId).c_str()),
                                odDbFormatMessage(eInvalid), odDbFormatMessage(eRemoved));
    if (OdDbAccess::auditFixErrors(info))
      if (OdDbStub* stub = m_id.stub()) stub->setFlags(kOdDbStubErased, true);
  }

  // Before R13 the object goes; so it does up to 2000 without SAVEROUNDTRIP. R13 and R14
  // DXF hold it as a proxy (SAVEROUNDTRIP on) or not at all.
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    // With SAVEROUNDTRIP off a save to 2000 takes the first branch; with it on, the same save goes
    // on to the base step and keeps the object as it is, since the second version test stops at
    // R14.
    if (version <= kDbRelease12 || (version <= kDbRelease2000 && !OdDbAccess::saveRoundTrip(object->database()))) {
      // Returns at once, so neither the base step nor the proxy step runs on an object that has
      // just been erased.
      object->erase();
      return;
    }
    OdDbObjectImpl::prepareForSave(object, saveType, version);
    // The proxy step comes after the base step and is limited to a non-zero save type, so other
    // saves to R13 and R14 with SAVEROUNDTRIP on keep the object itself.
    if (version <= kDbRelease14 && saveType != 0) odDbProxyOrEraseForOldRelease(object, saveType, version);
  }
};
}  // namespace
ODDB_IMPL_OF(OdDbDimAssoc, OdDbDimAssocImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDimAssoc, OdDbDimAssocImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDimAssoc, OdDbDimAssoc_pseudoConstructor)

OdDbDimAssoc::OdDbDimAssoc(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbDimAssoc::~OdDbDimAssoc() = default;

namespace
{

void checkIndex(int index)
{
  // Both ends are tested because the index goes straight into a plain array; 0 to 3 pass, and -1
  // and 4 throw.
  if (index < 0 || index >= OdDbDimAssoc::kMaxPointRefs) throw OdError_InvalidIndex();
}

// The object opened for write, or the open's error thrown.
OdDbObjectPtr openForWriteOrThrow(const OdDbObjectId& id)
{
  // Takes the result code along with the object, so the caller's exception carries the real reason
  // for the failed open instead of a bare null pointer.
  OdDbObjectPtr object;
  const OdResult result = id.openObjectResult(object, OdDbObject::kForWrite);
  if (result != eOk) throw OdError(result);
  return object;
}

// Adds to a set shared by all references, so geometry named by several of them is kept once. Null
// ids are dropped here, and callers may open what they get without testing for them.
void collectIds(std::set<OdDbObjectId>& ids, const OdDbOsnapPointRef::PointRefEntity& entity)
{
  for (const OdDbObjectId& id : entity.objectIds)
    if (!id.isNull()) ids.insert(id);
}
}  // namespace

// ---- accessors ------------------------------------------------------------------------------

OdDbObjectId OdDbDimAssoc::dimensionId() const { return readImpl(this)->m_dimensionId; }
// Only the id changes. A caller that moves the tie to another dimension has to call
// linkToDimension(false) before and linkToDimension(true) after, because that method works on
// whichever id is stored at the time.
void OdDbDimAssoc::setDimensionId(const OdDbObjectId& dimensionId) { writeImpl(this)->m_dimensionId = dimensionId; }
OdUInt8 OdDbDimAssoc::rotatedType() const { return readImpl(this)->m_rotatedType; }
void OdDbDimAssoc::setRotatedType(OdUInt8 type) { writeImpl(this)->m_rotatedType = type; }
bool OdDbDimAssoc::isTransSpatial() const { return readImpl(this)->m_transSpatial != 0; }
void OdDbDimAssoc::setTransSpatial(bool on) { writeImpl(this)->m_transSpatial = on ? 1 : 0; }
OdInt32 OdDbDimAssoc::associativityFlags() const { return readImpl(this)->flags(); }

void OdDbDimAssoc::setAssociativityFlags(OdInt32 bits)
{
  // Goes through setPointAssociative for each slot, so references that already exist survive when
  // their bit stays set. With slots 0 and 1 filled, bits of 6 release slot 0, keep slot 1 and
  // create slot 2. Bits above the fourth are ignored.
  for (int i = 0; i < kMaxPointRefs; ++i) setPointAssociative(i, (bits >> i) & 1);
}

bool OdDbDimAssoc::isPointAssociative(int index) const
{
  checkIndex(index);
  return !readImpl(this)->m_pointRefs[index].isNull();
}

void OdDbDimAssoc::setPointAssociative(int index, bool on)
{
  // The index is checked before write access is asked for, so a bad index throws without touching
  // the object.
  checkIndex(index);
  OdDbDimAssocImpl* impl = writeImpl(this);
  OdDbPointRefPtr& slot = impl->m_pointRefs[index];
  // Null and wanted state are compared crosswise: an empty slot with on = false, or a filled one
  // with on = true, is already right and returns here. This keeps an existing reference from being
  // replaced by one with default values.
  if (slot.isNull() != on) return;
  if (on) slot = OdDbOsnapPointRef::createObject();
  else slot.release();
}

OdDbPointRefPtr OdDbDimAssoc::pointRef(int index) const
{
  checkIndex(index);
  return readImpl(this)->m_pointRefs[index];
}

void OdDbDimAssoc::setPointRef(int index, OdDbPointRef* ref)
{
  // Write access is asked for before the index is checked, so on an object not open for write the
  // access error comes first even when the index is bad too.
  OdDbDimAssocImpl* impl = writeImpl(this);
  checkIndex(index);
  // The slot takes the given reference itself, without making a copy, so a later change to that
  // reference shows up here as well.
  impl->m_pointRefs[index] = ref;
}

OdResult OdDbDimAssoc::removePointRef(int index)
{
  // Returns before writeImpl, so a bad index is answered even on an object that is open for read
  // only.
  if (index < 0 || index >= kMaxPointRefs) return eInvalidIndex;
  writeImpl(this)->m_pointRefs[index].release();
  return eOk;
}

// ---- geometry and dimension links ------------------------------------------------------------

void OdDbDimAssoc::geometryIds(OdArray<OdDbObjectId>& ids) const
{
  const OdDbDimAssocImpl* impl = readImpl(this);
  std::set<OdDbObjectId> found;
  for (const OdDbPointRefPtr& ref : impl->m_pointRefs) {
    // A slot may hold a reference of another class. The cast then gives null and the slot is
    // skipped, since only snap references name a main and an intersect entity.
    const OdDbOsnapPointRef* snap = ref.isNull() ? nullptr : OdDbOsnapPointRef::castFrom(ref.get()).get();
    if (!snap) continue;
    collectIds(found, snap->mainEntity());
    collectIds(found, snap->intersectEntity());
  }
  // The caller's array is emptied only after the set is complete, and its former contents are
  // replaced, not added to.
  ids.resize(0);
  ids.reserve(unsigned(found.size()));
  for (const OdDbObjectId& id : found) ids.append(id);
}

void OdDbDimAssoc::detachFromGeometry()
{
  OdArray<OdDbObjectId> geometry;
  // The ids are gathered first, while the slots are still filled. Clearing the references before
  // this call would leave the reactors on the geometry with nothing to find them by.
  geometryIds(geometry);
  const OdDbObjectId self = objectId();
  for (const OdDbObjectId& id : geometry) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    // Geometry that does not open for write is passed over, so one erased entity does not stop the
    // rest from being released.
    if (!object.isNull()) object->removePersistentReactor(self);
  }
  const OdDbObjectId dimensionId = readImpl(this)->m_dimensionId;
  // Without a dimension id the work ends after the geometry, and this is not an error.
  if (dimensionId.isNull()) return;
  // Unlike the geometry, a dimension that fails to open throws. The geometry reactors are already
  // gone by then, so a caller that catches the error has a half-detached object.
  OdDbObjectPtr dimension = openForWriteOrThrow(dimensionId);
  dimension->removePersistentReactor(self);
  const OdDbObjectId dictionaryId = dimension->extensionDictionary();
  if (dictionaryId.isNull()) return;
  OdDbObjectPtr object = openForWriteOrThrow(dictionaryId);
  OdDbDictionary* dictionary = OdDbDictionary::castFrom(object.get()).get();
  if (!dictionary) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  dictionary->remove(OdString(OD_T("ACAD_DIMASSOC")));
  // Gives up this function's write open on the dictionary before the dimension is asked to release
  // it, since the dimension has to work on that same dictionary.
  object.release();
  dimension->releaseExtensionDictionary();
}

void OdDbDimAssoc::linkToDimension(bool on)
{
  // Opens for write because the reactor list belongs to the dimension. A null id throws here too,
  // as it does not open.
  OdDbObjectPtr dimension = openForWriteOrThrow(readImpl(this)->m_dimensionId);
  if (on) dimension->addPersistentReactor(objectId());
  else dimension->removePersistentReactor(objectId());
}

OdResult OdDbDimAssoc::recomputeDimension(bool force)
{
  OdDbObjectPtr object = readImpl(this)->m_dimensionId.openObject(OdDbObject::kForWrite);
  // The raw pointer is valid only as long as object holds the dimension open, so object has to
  // stay in scope until the block is rebuilt.
  OdDbDimension* dimension = OdDbDimension::castFrom(object.get()).get();
  if (!dimension) return eNullObjectPointer;
  // Runs with the dimension open for write, which the open above provides, and eOk says only that
  // the rebuild was asked for.
  odDimRecomputeBlock(dimension, force);
  return eOk;
}

// ---- DWG ------------------------------------------------------------------------------------

OdResult OdDbDimAssoc::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  OdDbDimAssocImpl* impl = implOf(this);
  DwgReader io(filer, this);
  OdInt32 flags = 0;
  // The four fields must be read in the order in which writeDwgFields puts them out, as a DWG
  // stream carries no tags to tell them apart.
  io.int32(flags);
  io.boolean(impl->m_transSpatial);
  io.uint8(impl->m_rotatedType);
  io.softPointer(impl->m_dimensionId);
  // Testing the status in the loop stops the reading of references once a field before them has
  // failed, because the flags may then be meaningless.
  for (int i = 0; i < kMaxPointRefs && io.status() == eOk; ++i) {
    // A clear bit means that nothing was written for this slot. Flags of 5 make the loop read two
    // references, into slots 0 and 2, and skip 1 and 3.
    if (!((flags >> i) & 1)) continue;
    OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
    // The reference goes into its slot before it is read, so a failed read leaves it there partly
    // filled.
    impl->m_pointRefs[i] = ref;
    const OdResult result = ref->readDwg(filer);
    if (result != eOk) return result;
  }
  return io.status();
}

void OdDbDimAssoc::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbDimAssocImpl* impl = readImpl(this);
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  // The flags come from the slots in the same call that writes the references, so the number of
  // set bits equals the number of references that follow. The reader depends on this.
  io.int32(impl->flags());
  io.boolean(impl->m_transSpatial);
  io.uint8(impl->m_rotatedType);
  io.softPointer(impl->m_dimensionId);
  for (const OdDbPointRefPtr& ref : impl->m_pointRefs)
    if (!ref.isNull()) ref->writeDwg(filer);
}

// ---- DXF ------------------------------------------------------------------------------------

OdResult OdDbDimAssoc::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  // Data without this subclass marker is accepted and leaves the members as they were.
  if (!filer->atSubclass(OdString(OD_T("AcDbDimAssoc")))) return eOk;
  OdDbDimAssocImpl* impl = implOf(this);
  // A borrowed pointer: the object is owned by its slot or, for a chained reference, by the
  // reference before it.
  OdDbOsnapPointRef* current = nullptr;  // the reference the groups fill
  int slot = -1;
  OdInt32 flags = 0;
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 1: {
        if (filer->readString() != OD_T("AcDbOsnapPointRef")) return eInvalidInput;
        // A chained reference announced by group 75 takes this group 1, and no slot is used up.
        // After it, a group 1 moves on to the next slot unless the chained one has announced
        // another.
        if (current && !current->lastPointRef().isNull()) {
          current = current->lastPointRef().get();
          break;
        }
        // Moves to the next slot whose bit is set. With flags of 5 the first reference goes to
        // slot 0 and the second to slot 2; a third runs up to 4 and is refused.
        do ++slot;
        while (slot < kMaxPointRefs && !((flags >> slot) & 1));
        if (slot >= kMaxPointRefs) return eInvalidInput;
        OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
        impl->m_pointRefs[slot] = ref;
        current = ref.get();
        break;
      }
      case 70: impl->m_transSpatial = filer->readInt16() != 0 ? 1 : 0; break;
      case 71: impl->m_rotatedType = OdUInt8(filer->readInt16()); break;
      // Must come before the first group 1. While the flags are still 0 the search for a slot
      // finds none and the input is refused.
      case 90: flags = filer->readInt32(); break;
      case 330: impl->m_dimensionId = filer->readObjectId(); break;
      default: {
        if (!current) return eInvalidInput;
        // Both entities are fetched up front because the groups of the two are interleaved; which
        // one is filled depends on the code alone.
        OdDbOsnapPointRef::PointRefEntity& main = current->entityForReading(true);
        OdDbOsnapPointRef::PointRefEntity& other = current->entityForReading(false);
        switch (code) {
          case 72: current->setOsnapMode(filer->readInt16()); break;
          case 73: main.subentType = filer->readInt16(); break;
          case 74: other.subentType = filer->readInt16(); break;
          case 91: main.subentIndex = filer->readInt32(); break;
          case 92: other.subentIndex = filer->readInt32(); break;
          case 40: current->setNearOsnap(filer->readDouble()); break;
          case 10: {
            OdGePoint3d point;
            filer->readPoint3d(point);
            current->setOsnapPoint(point);
            break;
          }
          case 75:
            // The chained reference is filled by the next group 1.
            if (filer->readInt16() != 0) current->setLastPointRef(OdDbOsnapPointRef::createObject().get());
            break;
          case 331: main.objectIds.append(filer->readObjectId()); break;
          case 332: other.objectIds.append(filer->readObjectId()); break;
          case 301: main.xrefHandles.append(odDbParseHexHandle(filer->readString())); break;
          case 302: other.xrefHandles.append(odDbParseHexHandle(filer->readString())); break;
          // Once a reference is open, unknown codes are passed over. Before the first one they
          // fail the test on current above.
          default: break;
        }
        break;
      }
    }
  }
  return eOk;
}

void OdDbDimAssoc::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbDimAssocImpl* impl = readImpl(this);
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("AcDbDimAssoc")));
  filer->writeObjectId(330, impl->m_dimensionId);
  // Stands ahead of the references because readDxfFields chooses their slots from this value.
  filer->writeInt32(90, impl->flags());
  filer->writeInt16(70, impl->m_transSpatial ? 1 : 0);
  filer->writeInt16(71, impl->m_rotatedType);
  for (const OdDbPointRefPtr& ref : impl->m_pointRefs)
    if (!ref.isNull()) ref->writeDxf(filer);
}

// ---- notifications --------------------------------------------------------------------------

// The erase and graphics reactions go to the watcher extension of this class (none is attached,
// so they change nothing); the watcher protocol has no copy or opened-for-modify operation.
namespace
{
bool dimAssocReacts(const OdDbObject* self)
{
  const OdDbDatabase* db = self->database();
  // Keeps reactions quiet while the drawing is still being read or reactor updates are switched
  // off.
  return !odDbIsDatabaseLoading(db) && !odDbSkipsReactorUpdates(db);
}
}  // namespace

void OdDbDimAssoc::copied(const OdDbObject*, const OdDbObject*) { assertNotifyEnabled(); }
void OdDbDimAssoc::erased(const OdDbObject* object, bool erasing)
{
  // The access check comes first and holds even when the reaction is then skipped. Notifications
  // sent while the object is undoing are dropped, since undo restores recorded states by itself.
  assertNotifyEnabled();
  if (dimAssocReacts(this) && object && !object->isUndoing()) OdDbEvalWatcherPE::notifyErased(this, erasing);
}
void OdDbDimAssoc::openedForModify(const OdDbObject*) { assertNotifyEnabled(); }
void OdDbDimAssoc::modifiedGraphics(const OdDbObject* object)
{
  assertNotifyEnabled();
  if (dimAssocReacts(this) && object && !object->isUndoing()) OdDbEvalWatcherPE::notifyModified(this, object);
}
