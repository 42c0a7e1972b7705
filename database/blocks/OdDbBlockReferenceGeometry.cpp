// OdDbBlockReference: the block transform, transforms, extents, plane, the owned attributes
// with their sequence end, and the entry in the block's list of references.
#include <cmath>
#include <map>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockBoxWalk.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbObjectIteratorImpl.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"

// Boxes that outlive a single measurement: while an OdDbBlockBoxWalk stands on the thread,
// blockBox keeps here the box of each block it measured as the outermost one, keyed by the block's
// stub, and returns it on the next such request without walking the entities again.
struct OdDbFreshBlockBoxes
{
  std::map<OdDbStub*, OdGeExtents3d> measured;
};

namespace
{

// Tests angles only, not lengths: a matrix scaling by (1, 2, 3) passes, a skewed one does not.
// Callers that need even scaling test for it separately.
bool axesPerpendicular(const OdGeMatrix3d& m)
{
  const OdGeVector3d x = m.getCsXAxis(), y = m.getCsYAxis(), z = m.getCsZAxis();
  return x.isPerpendicularTo(y) && y.isPerpendicularTo(z) && x.isPerpendicularTo(z);
}

// What a measurement of extents on this thread knows: the blocks being measured (a block that
// holds a reference to itself is not entered twice, and nesting deeper than kMeasureDepth is
// not entered at all) and the box of each block measured so far in its own coordinates, so
// that a block inserted many times (or by many blocks) is measured once and each reference
// transforms its box. It lives while the outermost measurement runs. Initial-exec: the library
// is opened at run time, and the general-dynamic model goes through __tls_get_addr, whose
// dynamic blocks the sanitizers' leak checker misreads.
struct Measurement
{
  // Used as a stack: blockBox pushes a block before walking its entities and pops it afterwards,
  // also when an exception passes through.
  OdArray<OdDbObjectId> visiting;
  std::map<OdDbStub*, OdGeExtents3d> measured;  // an invalid box: the block shows nothing
};
const unsigned kMeasureDepth = 512;
// Null outside a measurement. Otherwise it points at a local of the outermost blockBox call, so it
// has to be reset before that call's frame goes away.
__attribute__((tls_model("initial-exec"))) thread_local Measurement* t_measurement = nullptr;

__attribute__((tls_model("initial-exec"))) thread_local OdDbFreshBlockBoxes* t_freshBoxes = nullptr;

bool measuring(const OdDbObjectId& id)
{
  // The answer true means "do not enter": either the block is already on the stack, or 512 blocks
  // are being measured and a further one is refused whatever its id.
  if (!t_measurement) return false;
  if (t_measurement->visiting.size() >= kMeasureDepth) return true;
  for (const OdDbObjectId& each : t_measurement->visiting)
    if (each == id) return true;
  return false;
}

// The box of the block's entities in the block's coordinates (invalid when they show nothing).
OdGeExtents3d blockBox(const OdDbBlockTableRecord* block)
{
  // Outside any other measurement the box is that of a fresh start: the walk's, when it kept one.
  const bool fresh = !t_measurement;
  // A block without an object id has no key, so its box is neither looked up nor kept.
  OdDbStub* const blockStub = block->objectId().isNull() ? nullptr : block->objectId().stub();
  // Only an outermost call may use the kept boxes. If A holds B and B holds a reference to A, then
  // B measured inside A lacks A's share, while B measured on its own includes it; keeping the
  // nested result would give later callers a box that depends on who asked first.
  if (fresh && t_freshBoxes && blockStub) {
    auto kept = t_freshBoxes->measured.find(blockStub);
    if (kept != t_freshBoxes->measured.end()) return kept->second;
  }
  Measurement own;
  Measurement* m = t_measurement ? t_measurement : &own;
  // Reads the old pointer at its declaration, so it must stand before the assignment below. Being
  // declared after own, it is destroyed first, and the thread's pointer is put back before own
  // dies, on every return and on an exception.
  struct Scope
  {
    Measurement* outer = t_measurement;
    ~Scope() { t_measurement = outer; }
  } scope;
  t_measurement = m;
  OdDbStub* stub = block->objectId().isNull() ? nullptr : block->objectId().stub();
  auto known = stub ? m->measured.find(stub) : m->measured.end();
  if (known != m->measured.end()) return known->second;
  // Must come before the walk: a reference inside the block reaches subGetGeomExtents, which asks
  // measuring() about this very id.
  m->visiting.push_back(block->objectId());
  OdGeExtents3d inside;
  try {
    for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      OdGeExtents3d part;
      // An entity that does not open, reports an error or has an invalid box is passed over; it
      // does not spoil the box of the others.
      if (!entity.isNull() && entity->getGeomExtents(part) == eOk && part.isValidExtents()) inside.addExt(part);
    }
  } catch (...) {
    // Without this the block would stay on the stack of an outer measurement that catches the
    // exception, and later references to it would be skipped. No box is stored for the unfinished
    // walk.
    m->visiting.removeLast();
    throw;
  }
  m->visiting.removeLast();
  // An invalid box is stored too, so a block that shows nothing is walked once and not for each of
  // its references.
  if (stub) m->measured[stub] = inside;
  if (fresh && t_freshBoxes && blockStub) t_freshBoxes->measured[blockStub] = inside;
  return inside;
}
}  // namespace

OdDbBlockBoxWalk::OdDbBlockBoxWalk() : m_outer(t_freshBoxes), m_boxes(new OdDbFreshBlockBoxes)
{
  // Walks may nest: the inner one starts with an empty map and hides the outer one's boxes until
  // it ends.
  t_freshBoxes = m_boxes;
}

OdDbBlockBoxWalk::~OdDbBlockBoxWalk()
{
  // The outer map goes back in place before this one is deleted, so the thread's pointer does not
  // dangle. Nested walks therefore have to end in the reverse order of their start, on the thread
  // that started them.
  t_freshBoxes = m_outer;
  delete m_boxes;
}

// ---- the implementation's geometry -----------------------------------------------------------

bool OdDbBlockReferenceImpl::admits(const OdRxClass* cls) { return cls && cls->isDerivedFrom(OdDbAttribute::desc()); }

OdDbBlockTableRecordPtr OdDbBlockReferenceImpl::openBlock(OdDbObject::OpenMode mode, bool openErased) const
{
  // A held block is returned as it is; the mode and openErased count only when the block is opened
  // by its id.
  if (!m_pHeldBlock.isNull()) return m_pHeldBlock;
  OdDbObjectPtr object;
  if (m_blockId.isNull() || m_blockId.openObjectResult(object, mode, openErased) != eOk) return OdDbBlockTableRecordPtr();
  return OdDbBlockTableRecord::castFrom(object.get());
}

OdGePoint3d OdDbBlockReferenceImpl::positionInEcs() const
{
  // For the default normal the plane's coordinates equal the world's, so the position is returned
  // without passing through a matrix and picks up no rounding.
  if (!odDbIsNonDefaultNormal(m_normal)) return m_position;
  return OdGeMatrix3d::worldToPlane(m_normal) * m_position;
}

void OdDbBlockReferenceImpl::setPositionFromEcs(const OdGePoint3d& inPlane)
{
  m_position = odDbIsNonDefaultNormal(m_normal) ? OdGeMatrix3d::planeToWorld(m_normal) * inPlane : inPlane;
}

bool OdDbBlockReferenceImpl::scaleValid(const OdGeScale3d& scale)
{
  // The sign is ignored, so a mirroring factor of -2 passes. Zero fails, and so does NaN, because
  // both comparisons are false for it.
  auto ok = [](double v) {
    const double size = std::fabs(v);
    return size > 1e-15 && size < 1e99;
  };
  return ok(scale.sx) && ok(scale.sy) && ok(scale.sz);
}

bool OdDbBlockReferenceImpl::uniformOnly() const
{
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  // A block that does not open puts no limit on the scale.
  return !block.isNull() && block->blockScaling() == 1;
}

OdGeMatrix3d OdDbBlockReferenceImpl::computeBlockTransform(const OdDbBlkRefObjectContextData* context) const
{
  const OdGeScale3d scale = context ? context->scaleFactors() : m_scale;
  const double rotation = context ? context->rotation() : m_rotation;
  const OdGePoint3d position = context ? contextPosition(context) : m_position;
  // The rightmost factor acts first: scale in block coordinates, then from the plane of the normal
  // to the world, then the turn about the normal.
  OdGeMatrix3d m = OdGeMatrix3d::rotation(rotation, m_normal) * OdGeMatrix3d::planeToWorld(m_normal) *
                   OdGeMatrix3d::scaling(scale.sx, scale.sy, scale.sz);
  m.setTranslation(position - OdGePoint3d::kOrigin);
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  if (!block.isNull()) {
    const OdGePoint3d origin = block->origin();
    // Multiplied on the right, so the base point is subtracted before anything else. With scale 2,
    // no rotation, position (10, 0, 0) and base point (1, 0, 0), the block point (1, 0, 0) lands
    // on x = 10 and (2, 0, 0) on x = 12.
    if (!origin.isEqualTo(OdGePoint3d::kOrigin)) m.postMultBy(OdGeMatrix3d::translation(OdGePoint3d::kOrigin - origin));
  }
  return m;
}

OdGeMatrix3d OdDbBlockReferenceImpl::drawnBlockTransform(const OdDbBlkRefObjectContextData* context) const
{
  OdGeMatrix3d m = computeBlockTransform(context);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      if (std::fabs(m.entry[row][column]) <= 1e-20) m.entry[row][column] = 0.0;
  return m;
}

// The inverse of computeBlockTransform. The fields are assigned only after every check has passed,
// so a refused matrix leaves the reference as it was.
OdResult OdDbBlockReferenceImpl::setBlockTransform(const OdGeMatrix3d& xform)
{
  if (!axesPerpendicular(xform)) return eInvalidInput;
  if (uniformOnly() && !xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdGeMatrix3d m = xform;
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForRead);
  if (!block.isNull()) {
    const OdGePoint3d origin = block->origin();
    // Undoes the base point shift of computeBlockTransform. In its example of scale 2, position 10
    // and base point 1, the full matrix has translation 10 - 2 = 8; shifting by +1 on the right
    // adds 2 and gives back 10, the position to store.
    if (!origin.isEqualTo(OdGePoint3d::kOrigin)) m.postMultBy(OdGeMatrix3d::translation(origin - OdGePoint3d::kOrigin));
  }
  OdGePoint3d origin;
  OdGeScale3d scale;
  OdGeVector3d normal;
  double rotation = 0.0;
  if (!odGeDecomposeBlockTransform(m, origin, scale, normal, rotation)) return eInvalidInput;
  m_scale = scale;
  m_position = origin;
  m_normal = normal;
  m_rotation = rotation;
  return eOk;
}

// Null and erased ids do not count, so a list may exist and hold ids while the answer is still
// false. The sequence end depends on this answer, not on the list being there.
bool OdDbBlockReferenceImpl::hasLiveAttribute() const
{
  for (const OdDbObjectId& id : attributeIds())
    if (!id.isNull() && !id.isErased()) return true;
  return false;
}

// ---- the list of attributes --------------------------------------------------------------------

OdDbObjectImpl* OdDbBlockReferenceAttributes::ownerImpl() { return &m_owner; }
bool OdDbBlockReferenceAttributes::isValidSubentityClass(const OdRxClass* cls) const
{
  return OdDbBlockReferenceImpl::admits(cls);
}
bool OdDbBlockReferenceAttributes::needsSeqEnd() const { return m_owner.hasLiveAttribute(); }

OdDbBlockReferenceAttributes& OdDbBlockReferenceImpl::attributesForWrite()
{
  // Made by write access only; the read accessors below cope with a null list and do not create
  // one.
  if (!m_pAttributes) m_pAttributes.reset(new OdDbBlockReferenceAttributes(*this));
  return *m_pAttributes;
}

const OdLinkedArray<OdDbObjectId>& OdDbBlockReferenceImpl::attributeIds() const
{
  // One empty list shared by all references without attributes, so that a reference can be
  // returned and callers can loop without testing for a list.
  static const OdLinkedArray<OdDbObjectId> kNone;
  return m_pAttributes ? m_pAttributes->entityIds() : kNone;
}

OdDbObjectIteratorPtr OdDbBlockReferenceImpl::newAttributeIterator(bool atStart, bool skipErased) const
{
  if (m_pAttributes) return m_pAttributes->newIterator(atStart, skipErased);
  // Callers get a started iterator that is done at once, never null, so they need no special case
  // for a reference without attributes.
  OdDbObjectIteratorPtr it = OdDbObjectIteratorImpl::createOverCopy(OdLinkedArray<OdDbObjectId>());
  it->start(atStart, skipErased);
  return it;
}

OdDbSequenceEndPtr OdDbBlockReferenceImpl::openSeqEnd(OdDbObject::OpenMode mode) const
{
  return m_pAttributes ? m_pAttributes->openSeqEnd(mode) : OdDbSequenceEndPtr();
}

void OdDbBlockReferenceImpl::subObjModified(OdDbObject* owner, const OdDbObject* subObject)
{
  OdDbEntityImpl::subObjModified(owner, subObject);
  // Only an attribute of the list is heard of: a reference without a list has none.
  if (m_pAttributes) m_pAttributes->notifySubObjModified(owner, subObject);
}

// ---- the public operations -------------------------------------------------------------------

OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& xform) { return writeImpl(this)->setBlockTransform(xform); }

bool OdDbBlockReference::treatAsOdDbBlockRefForExplode() const { return false; }

OdResult OdDbBlockReference::explodeToOwnerSpace() const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  if (impl->m_id.isNull()) return eObjectNotInDatabase;
  const OdGeScale3d& s = impl->m_scale;
  // Compares magnitudes, so mirrored scales count as even: (2, -2, 2) goes on, (2, 2, 3) ends with
  // eNotApplicable.
  const auto differ = [](double a, double b) { return std::fabs(std::fabs(a) - std::fabs(b)) > 1e-10; };
  if (differ(s.sx, s.sy) || differ(s.sx, s.sz) || differ(s.sy, s.sz)) return eNotApplicable;
  OdDbObjectPtr owner;
  // The owner must open for write and be a block table record, since the pieces are added to it.
  // The local pointer keeps it open through the explode.
  if (ownerId().openObjectResult(owner, kForWrite) != eOk || OdDbBlockTableRecord::castFrom(owner.get()).isNull())
    return eInvalidOwnerObject;
  return const_cast<OdDbBlockReference*>(this)->explodeToBlock(OdDbBlockTableRecord::castFrom(owner.get()).get(), nullptr);
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute)
{
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  // The list comes into being here on the first attribute; the class it accepts is decided by
  // isValidSubentityClass.
  return impl->attributesForWrite().appendSubentity(attribute);
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator(bool atBeginning, bool skipErased) const
{
  return readImpl(this)->newAttributeIterator(atBeginning, skipErased);
}

OdDbSequenceEndPtr OdDbBlockReference::openSequenceEnd(OpenMode mode)
{
  return readImpl(this)->openSeqEnd(mode);
}

OdUInt32 OdDbBlockReference::subSetAttributes(OdGiDrawableTraits* traits) const
{
  // The flag is added to the base class's result, so the base's own flags survive.
  return OdDbEntity::subSetAttributes(traits) | 4u;
}

bool OdDbBlockReference::isPlanar() const { return true; }

OdResult OdDbBlockReference::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  // Without a block there is no plane to report, and both output arguments stay untouched.
  if (impl->openBlock(kForRead).isNull()) return eNotApplicable;
  const OdGeMatrix3d m = blockTransform();
  // This is the XY plane of the block's coordinates carried to the world. Its origin is the image
  // of the block's (0, 0, 0), which differs from the insertion position when the block has a base
  // point.
  plane.set(m.getCsOrigin(), m.getCsXAxis(), m.getCsYAxis());
  planarity = 1;
  return eOk;
}

OdResult OdDbBlockReference::subGetCompoundObjectTransform(OdGeMatrix3d& xform) const
{
  xform = readImpl(this)->computeBlockTransform();
  return eOk;
}

namespace
{
// The entity of the id opened for read (null when it does not open as one).
OdDbEntityPtr openedEntity(const OdDbObjectId& id) { return OdDbEntity::castFrom(id.openObject().get()); }
}  // namespace

OdResult OdDbBlockReference::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark,
                                                         const OdGePoint3d& pickPoint, const OdGeMatrix3d& viewXform,
                                                         OdDbFullSubentPathArray& subentPaths,
                                                         const OdDbObjectIdArray* entAndInsertStack) const
{
  assertReadEnabled();
  if (!entAndInsertStack) return eInvalidInput;
  // A null stack is an error code, an empty one an exception; the test must precede first().
  if (entAndInsertStack->isEmpty()) throw OdError_InvalidIndex();
  const OdDbObjectId first = entAndInsertStack->first();
  if (first.isNull()) return eNullObjectId;
  const OdDbEntityPtr entity = openedEntity(first);
  // A reference first would send the request round again.
  if (entity.isNull() || !OdDbBlockReference::castFrom(entity.get()).isNull()) return eInvalidInput;
  return entity->getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, subentPaths, entAndInsertStack);
}

OdResult OdDbBlockReference::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath,
                                                         OdArray<OdInt32>& gsMarkers) const
{
  assertReadEnabled();
  const OdDbObjectIdArray& ids = subPath.objectIds();
  if (ids.isEmpty()) return eInvalidInput;
  const OdDbObjectId last = ids.last();
  if (last.isNull()) return eNullObjectId;
  // The last id of the path decides who answers. For the reference itself only a path with the
  // null subentity type is accepted; index 0 adds no marker and still returns eOk.
  if (last == objectId()) {
    if (subPath.subentId().type() != OdDb::kNullSubentType) return eIllegalEntityType;
    if (subPath.subentId().index() != 0) gsMarkers.append(subPath.subentId().index());
    return eOk;
  }
  const OdDbEntityPtr entity = openedEntity(last);
  if (entity.isNull()) return eInvalidInput;
  // A nested reference at the end of the path is refused, not asked in turn.
  if (!OdDbBlockReference::castFrom(entity.get()).isNull()) return eIllegalEntityType;
  return entity->getGsMarkersAtSubentPath(subPath, gsMarkers);
}

OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbBlockReferenceImpl* impl = writeImpl(this);
  // The matrix multiplies from the left, so it acts in world space after the block transform. This
  // step can fail and therefore comes first: on an error the attributes, contexts and extended
  // data have not been touched.
  const OdResult result = impl->setBlockTransform(xform * impl->computeBlockTransform());
  if (result != eOk) return result;
  // Attributes lie in world coordinates and do not pass through the block transform, so each has
  // to be moved on its own. Those that do not open are skipped.
  for (const OdDbObjectId& id : impl->attributeIds()) {
    OdDbEntityPtr attribute = OdDbEntity::castFrom(id.openObject(kForWrite).get());
    if (!attribute.isNull()) attribute->transformBy(xform);
  }
  impl->transformContexts(this, xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbBlockReference::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Tested before the uniform check so that a skewed matrix gives eInvalidInput, and only a
  // perpendicular but uneven one gives the scaling error.
  if (!axesPerpendicular(xform)) return eInvalidInput;
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdDbBlockReferencePtr clone = OdDbBlockReference::castFrom(this->clone().get());
  if (clone.isNull()) return eNotApplicable;
  OdDbBlockReferenceImpl* cloned = implOf(clone.get());
  // Starts from this object's transform and writes into the clone, so the stored position, scale,
  // normal and rotation here do not change.
  const OdResult result = cloned->setBlockTransform(xform * impl->computeBlockTransform());
  if (result != eOk) return result;
  clone->xDataTransformBy(xform);
  cloned->transformContexts(clone.get(), xform);
  for (const OdDbObjectId& id : cloned->attributeIds()) {
    OdDbEntityPtr attribute = OdDbEntity::castFrom(id.openObject(kForWrite).get());
    if (!attribute.isNull()) attribute->transformBy(xform);
  }
  copy = clone;
  return eOk;
}

OdResult OdDbBlockReference::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdGeExtents3d found;
  bool any = false;
  OdDbBlockTableRecordPtr block = impl->openBlock(kForRead);
  // An external reference whose drawing is missing measures what its drawing shows instead.
  if (!block.isNull() && block->xrefStatus() > OdDbBlockTableRecord::kXrfUnreferenced) {
    return OdDbEntity::subGetGeomExtents(extents);
  }
  // A block already being measured adds nothing, which ends the recursion; the reference's
  // attributes are still counted below.
  if (!block.isNull() && !measuring(block->objectId())) {
    OdGeExtents3d inside = blockBox(block.get());
    if (inside.isValidExtents()) {
      // Transforms the finished box, not the entities, so a turned reference can report more than
      // a tight fit: a circle of radius 1 has a box 2 wide, which turned by 45 degrees becomes
      // about 2.83 wide.
      inside.transformBy(blockTransform());
      found.addExt(inside);
      any = true;
    }
  }
  for (const OdDbObjectId& id : impl->attributeIds()) {
    if (id.isErased()) continue;
    OdDbEntityPtr attribute = OdDbEntity::castFrom(id.openObject(kForRead).get());
    OdGeExtents3d part;
    if (!attribute.isNull() && attribute->getGeomExtents(part) == eOk && part.isValidExtents()) {
      found.addExt(part);
      any = true;
    }
  }
  // Neither the block nor an attribute showed anything; the caller's extents keep their old value.
  if (!any) return eInvalidExtents;
  extents = found;
  return eOk;
}

OdResult OdDbBlockReference::geomExtentsBestFit(OdGeExtents3d& extents, const OdGeMatrix3d& xform) const
{
  const OdDbBlockReferenceImpl* impl = readImpl(this);
  OdDbBlockTableRecordPtr block = impl->openBlock(kForRead);
  OdGeExtents3d found;
  bool any = false;
  if (!block.isNull() && block->xrefStatus() > OdDbBlockTableRecord::kXrfUnreferenced) {
    // What a missing external drawing shows, its box transformed.
    OdGeExtents3d shown;
    // The qualified call goes to the entity's own version; an unqualified one would come back to
    // this class's override.
    if (OdDbEntity::subGetGeomExtents(shown) == eOk && shown.isValidExtents()) {
      shown.transformBy(xform);
      found.addExt(shown);
      any = true;
    }
  } else if (!block.isNull()) {
    OdGeExtents3d inside;
    OdDbBlockTableRecordImpl* blockImpl = static_cast<OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(block.get()));
    // The combined matrix is handed down to the block, where subGetGeomExtents would transform a
    // box already made.
    if (blockImpl->extentsUnder(block.get(), xform * impl->computeBlockTransform(), inside) == eOk) {
      found.addExt(inside);
      any = true;
    }
  }
  // Worked out once, as the matrix is the same for each attribute.
  const bool identity = xform.isEqualTo(OdGeMatrix3d::kIdentity);
  for (const OdDbObjectId& id : impl->attributeIds()) {
    if (id.isErased()) continue;
    OdDbEntityPtr attribute = OdDbEntity::castFrom(id.openObject(kForRead).get());
    OdGeExtents3d part;
    if (attribute.isNull() || odDbEntityExtentsUnder(attribute.get(), xform, identity, part) != eOk) continue;
    found.addExt(part);
    any = true;
  }
  if (!any) return eInvalidExtents;
  extents = found;
  return eOk;
}

// ---- attributes' sequence end and the block's list of references -----------------------------

void OdDbBlockReference::subClose()
{
  OdDbEntity::subClose();
  OdDbBlockReferenceImpl* impl = implOf(this);
  // A close after mere reading creates no sequence end and does not open the block for write.
  if (!isModified() && !isModifiedGraphics()) return;
  // A live attribute implies a list, so attributes() is not null here.
  if (impl->hasLiveAttribute()) impl->attributes()->createSeqEnd();
  // Already listed, not yet in a database, or without a block id: there is nothing to enter. A
  // reference that gets its id later is entered at a later modified close.
  if (impl->m_registered || impl->m_id.isNull() || impl->m_blockId.isNull()) return;
  OdDbBlockTableRecordPtr block = impl->openBlock(kForWrite);
  // The flag takes the result of the add, so an entry that failed, or a block that did not open,
  // is tried again at the next modified close.
  if (!block.isNull()) impl->m_registered = block->addBlockReferenceId(impl->m_id);
}

void OdDbBlockReference::handOverHook(OdDbObject* newObject)
{
  OdDbBlockReferenceImpl* impl = implOf(this);
  const bool registered = impl->m_registered;
  // Cleared in every case: from here on the list entry belongs to the successor or is removed.
  impl->m_registered = false;
  OdDbBlockReference* successor = OdDbBlockReference::castFrom(newObject).get();
  if (successor) {
    // The successor takes over the object id, so the entry in the block's list stays right and
    // only the flag moves; adding it again at close is thus avoided.
    implOf(successor)->m_registered = registered;
  } else if (!impl->m_id.isNull()) {
    // Opened even when erased, so that an erased block also drops the id of an object that is no
    // longer a block reference.
    OdDbBlockTableRecordPtr block = impl->openBlock(kForWrite, true);
    if (!block.isNull()) block->removeBlockReferenceId(impl->m_id);
  }
  OdDbEntity::handOverHook(newObject);
}
