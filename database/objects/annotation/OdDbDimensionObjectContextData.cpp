// The dimension context data: run-time classes, accessors, the copies from the dimension
// kinds, the transform and the DWG and DXF filing.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/objects/annotation/OdDbContextDataClassSupport.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbArcDimensionImpl.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDiametricDimensionImpl.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRadialDimensionLargeImpl.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFiler.h"
#include "database/objects/annotation/OdDbDimensionObjectContextDataImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

// Holds the values a dimension has in one annotation context: text placement, arrow flips, block,
// overridden variables and the points of its kind. A copyFrom takes them from a dimension and
// odDbApplyDimensionContextData puts them back, so the two must agree on which point sits in which
// m_points slot. The accessors and the DWG and DXF filing use the same slots. Filing runs from
// parent to kind: the scale data come first, then the common dimension fields, then the kind's
// points. The large radial data derive from the radial data and carry both point arrays.
ODDB_CONTEXT_DATA_CLASS(OdDbDimensionObjectContextData, OdDbDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbAlignedDimensionObjectContextData, OdDbAlignedDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbAngularDimensionObjectContextData, OdDbAngularDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbDiametricDimensionObjectContextData, OdDbDiametricDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbOrdinateDimensionObjectContextData, OdDbOrdinateDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbRadialDimensionObjectContextData, OdDbRadialDimensionObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbRadialDimensionLargeObjectContextData, OdDbRadialDimensionLargeObjectContextDataImpl)

using DimImpl = OdDbDimensionObjectContextDataImpl;

// ---- accessors ------------------------------------------------------------------------------

OdDbObjectId OdDbDimensionObjectContextData::blockId() const { return readImpl(this)->m_blockId; }
void OdDbDimensionObjectContextData::setBlockId(const OdDbObjectId& blockId) { writeImpl(this)->m_blockId = blockId; }
// True when at least one of the given bits is set. With flags 1, asking for 3 gives true.
bool OdDbDimensionObjectContextData::hasOverride(OdUInt8 bits) const { return (readImpl(this)->m_overrideFlags & bits) != 0; }
// Changes the bits alone and leaves the stored values as they are. The cast brings the result back
// from int: flags 5 with bits 4 switched off is 5 & ~4, which gives 1.
void OdDbDimensionObjectContextData::setOverride(OdUInt8 bits, bool on)
{
  DimImpl* impl = writeImpl(this);
  impl->m_overrideFlags = OdUInt8(on ? (impl->m_overrideFlags | bits) : (impl->m_overrideFlags & ~bits));
}
OdInt16 OdDbDimensionObjectContextData::dimatfit() const { return readImpl(this)->m_dimatfit; }
bool OdDbDimensionObjectContextData::dimsoxd() const { return readImpl(this)->m_dimsoxd; }
bool OdDbDimensionObjectContextData::dimtix() const { return readImpl(this)->m_dimtix; }
OdInt16 OdDbDimensionObjectContextData::dimtmove() const { return readImpl(this)->m_dimtmove; }
bool OdDbDimensionObjectContextData::dimtofl() const { return readImpl(this)->m_dimtofl; }
// Stores the value without touching its override bit, as do the setters for DIMSOXD, DIMTIX and
// DIMTMOVE. Applying the data to a dimension looks at the bit first, so a caller who wants the
// value used also calls setOverride.
void OdDbDimensionObjectContextData::setDimatfit(OdInt16 value) { writeImpl(this)->m_dimatfit = value; }
void OdDbDimensionObjectContextData::setDimsoxd(bool value) { writeImpl(this)->m_dimsoxd = value; }
void OdDbDimensionObjectContextData::setDimtix(bool value) { writeImpl(this)->m_dimtix = value; }
void OdDbDimensionObjectContextData::setDimtmove(OdInt16 value) { writeImpl(this)->m_dimtmove = value; }
void OdDbDimensionObjectContextData::setDimtofl(bool value)
{
  writeImpl(this)->m_dimtofl = value;
  // Here the bit follows the value: true sets it and false clears it. After false, applying the
  // data leaves the dimension's own DIMTOFL alone.
  setOverride(kDimtofl, value);
}
bool OdDbDimensionObjectContextData::defaultTextPosition() const { return readImpl(this)->m_defaultTextPosition; }
OdGePoint2d OdDbDimensionObjectContextData::textLocation() const { return readImpl(this)->m_textLocation; }
double OdDbDimensionObjectContextData::textRotation() const { return readImpl(this)->m_textRotation; }
bool OdDbDimensionObjectContextData::firstArrowFlipped() const { return readImpl(this)->m_firstArrowFlipped; }
bool OdDbDimensionObjectContextData::secondArrowFlipped() const { return readImpl(this)->m_secondArrowFlipped; }
void OdDbDimensionObjectContextData::setDefaultTextPosition(bool value) { writeImpl(this)->m_defaultTextPosition = value; }
void OdDbDimensionObjectContextData::setTextLocation(const OdGePoint2d& location)
{
  writeImpl(this)->m_textLocation = location;
}
void OdDbDimensionObjectContextData::setTextRotation(double rotation) { writeImpl(this)->m_textRotation = rotation; }
void OdDbDimensionObjectContextData::setFirstArrowFlipped(bool flipped) { writeImpl(this)->m_firstArrowFlipped = flipped; }
void OdDbDimensionObjectContextData::setSecondArrowFlipped(bool flipped)
{
  writeImpl(this)->m_secondArrowFlipped = flipped;
}
OdDbObjectPtr OdDbDimensionObjectContextData::block() const { return readImpl(this)->m_pBlock; }
// Independent of the block id: setting one does not update the other. The filing below carries the
// id and not this object.
void OdDbDimensionObjectContextData::setBlock(OdDbObject* block) { writeImpl(this)->m_pBlock = block; }
void OdDbDimensionObjectContextData::transformBy(const OdGeMatrix3d& xform) { writeImpl(this)->transformBy(xform); }

// The expression is looked up in the implementation of the named class. In the large radial data
// m_points therefore means its own two points, which hide the single chord point inherited from
// the radial data. That one is reached through the parent's chordPoint accessors.
#define ODDB_POINT_ACCESSORS(Class, getter, setter, expr)                                       \
  OdGePoint3d Class::getter() const { return readImpl(this)->expr; }                           \
  void Class::setter(const OdGePoint3d& point) { writeImpl(this)->expr = point; }
ODDB_POINT_ACCESSORS(OdDbAlignedDimensionObjectContextData, dimLinePoint, setDimLinePoint, m_points[0])
ODDB_POINT_ACCESSORS(OdDbAngularDimensionObjectContextData, arcPoint, setArcPoint, m_points[0])
ODDB_POINT_ACCESSORS(OdDbDiametricDimensionObjectContextData, farChordPoint, setFarChordPoint, m_points[0])
ODDB_POINT_ACCESSORS(OdDbDiametricDimensionObjectContextData, chordPoint, setChordPoint, m_points[1])
ODDB_POINT_ACCESSORS(OdDbOrdinateDimensionObjectContextData, featureLocationPoint, setFeatureLocationPoint, m_points[0])
ODDB_POINT_ACCESSORS(OdDbOrdinateDimensionObjectContextData, leaderEndPoint, setLeaderEndPoint, m_points[1])
ODDB_POINT_ACCESSORS(OdDbRadialDimensionObjectContextData, chordPoint, setChordPoint, m_points[0])
ODDB_POINT_ACCESSORS(OdDbRadialDimensionLargeObjectContextData, overrideCenter, setOverrideCenter, m_points[0])
ODDB_POINT_ACCESSORS(OdDbRadialDimensionLargeObjectContextData, jogPoint, setJogPoint, m_points[1])
#undef ODDB_POINT_ACCESSORS

// ---- copies from the dimension ---------------------------------------------------------------

namespace
{
// The overridable values: the bit, the variable's DXF code, and the dimension's effective value
// into the data.
void copyOverrides(const OdDbDimension* dimension, DimImpl& d)
{
  // Values and bits are cleared first so that nothing from an earlier copy survives. A value of 0
  // or false under a clear bit means "not overridden", not "switched off".
  d.m_dimtofl = d.m_dimsoxd = d.m_dimtix = false;
  d.m_dimatfit = d.m_dimtmove = 0;
  d.m_overrideFlags = 0;
  // The bit and the value are set together, and just for variables the dimension itself overrides.
  // A value that comes from the dimension style is not recorded, so the data do not freeze it.
  if (odDbHasDimOverride(dimension, 172)) {
    d.m_overrideFlags |= OdDbDimensionObjectContextData::kDimtofl;
    d.m_dimtofl = dimension->dimtofl();
  }
  if (odDbHasDimOverride(dimension, 175)) {
    d.m_overrideFlags |= OdDbDimensionObjectContextData::kDimsoxd;
    d.m_dimsoxd = dimension->dimsoxd();
  }
  if (odDbHasDimOverride(dimension, 289)) {
    d.m_overrideFlags |= OdDbDimensionObjectContextData::kDimatfit;
    d.m_dimatfit = dimension->dimatfit();
  }
  if (odDbHasDimOverride(dimension, 174)) {
    d.m_overrideFlags |= OdDbDimensionObjectContextData::kDimtix;
    d.m_dimtix = dimension->dimtix();
  }
  if (odDbHasDimOverride(dimension, 279)) {
    d.m_overrideFlags |= OdDbDimensionObjectContextData::kDimtmove;
    d.m_dimtmove = dimension->dimtmove();
  }
}

// The dimension's part of the data. The dimension holds no block object of its own in
// memory, so the data's block object stays as it was; the reserved flags are left too.
void copyDimension(const OdDbDimension* dimension, DimImpl& d)
{
  // The fields are read straight from the implementation below, past the dimension's accessors, so
  // the open state is checked here.
  dimension->assertReadEnabled();
  const OdDbDimensionImpl* from = static_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(dimension));
  d.m_blockId = from->m_blockId;
  d.m_textLocation = from->m_textPosition;
  d.m_textRotation = from->m_textRotation;
  d.m_firstArrowFlipped = from->m_firstArrowFlipped;
  d.m_secondArrowFlipped = from->m_secondArrowFlipped;
  // The two flags have opposite senses: the dimension notes a text position chosen by the user,
  // the data note the default one. Applying the data inverts it again.
  d.m_defaultTextPosition = !from->m_userTextPosition;
  copyOverrides(dimension, d);
}

template <class Kind>
bool isKind(const OdDbObject* object)
{
  // Used both to accept a source for copying and to check the target when applying, so the two
  // directions agree on which dimensions fit.
  return odDbKindOf<const Kind>(object) != nullptr;
}

template <class Kind>
const typename OdDbImplOf<Kind>::type& kindImpl(const OdDbObject* object)
{
  // The cast is unchecked. Call it after isKind has confirmed the same Kind for the object, or the
  // fields are read through the wrong type.
  return *static_cast<const typename OdDbImplOf<Kind>::type*>(OdDbObjectImpl::getImpl(object));
}

// Same class: the object part; the dimension kinds for which pick gives true: the dimension's
// part and then fill(d, dimension). Anything else is ignored.
template <class Data, class Pick, class Fill>
void copyKind(Data* self, const OdRxObject* source, Pick pick, Fill fill)
{
  // Compares the exact run-time class. Data of a parent or derived class do not match and, being
  // no dimension, end up ignored.
  if (source && source->isA() == self->isA()) {
    // The qualified name bypasses the virtual call. A plain copyFrom would come back to the kind's
    // override and recurse without end.
    self->OdDbObject::copyFrom(source);
    return;
  }
  const OdDbObject* object = dynamic_cast<const OdDbObject*>(source);
  const OdDbDimension* dimension = odDbKindOf<const OdDbDimension>(object);
  // Both tests come before the implementation is taken for writing, so a source that does not fit
  // leaves the data unchanged.
  if (!dimension || !pick(object)) return;
  // The type follows from Data, so fill receives the kind's own implementation with its points.
  // The common part is copied first and fill adds just what the kind has on top.
  auto* d = writeImpl(self);
  copyDimension(dimension, *d);
  fill(*d, object);
}
}  // namespace

void OdDbDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  // The general data accept any dimension and have no points, so fill has nothing to do.
  copyKind(this, source, [](const OdDbObject*) { return true; }, [](DimImpl&, const OdDbObject*) {});
}

void OdDbAlignedDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source,
           [](const OdDbObject* o) { return isKind<OdDbAlignedDimension>(o) || isKind<OdDbRotatedDimension>(o); },
           [](OdDbAlignedDimensionObjectContextDataImpl& d, const OdDbObject* o) {
             // Aligned and rotated dimensions both keep this point in the common m_defPoint, so
             // the cast to the common implementation serves the two.
             d.m_points[0] = static_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(o))->m_defPoint;
           });
}

void OdDbAngularDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source,
           [](const OdDbObject* o) {
             return isKind<OdDb2LineAngularDimension>(o) || isKind<OdDb3PointAngularDimension>(o) ||
                    isKind<OdDbArcDimension>(o);
           },
           [](OdDbAngularDimensionObjectContextDataImpl& d, const OdDbObject* o) {
             // The two-line angular dimension keeps its arc point in a field of its own. For the
             // three-point and arc dimensions the same slot is filled from the common m_defPoint.
             // The apply function makes the same distinction on the way back.
             d.m_points[0] = isKind<OdDb2LineAngularDimension>(o)
                                 ? kindImpl<OdDb2LineAngularDimension>(o).m_arcPoint
                                 : static_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(o))->m_defPoint;
           });
}

void OdDbDiametricDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source, [](const OdDbObject* o) { return isKind<OdDbDiametricDimension>(o); },
           [](OdDbDiametricDimensionObjectContextDataImpl& d, const OdDbObject* o) {
             const auto& from = kindImpl<OdDbDiametricDimension>(o);
             // Slot 0 is the far chord point and comes from the common m_defPoint; slot 1 is the
             // chord point. The accessors above name the slots in this order.
             d.m_points[0] = from.m_defPoint;
             d.m_points[1] = from.m_chordPoint;
           });
}

void OdDbOrdinateDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source, [](const OdDbObject* o) { return isKind<OdDbOrdinateDimension>(o); },
           [](OdDbOrdinateDimensionObjectContextDataImpl& d, const OdDbObject* o) {
             const auto& from = kindImpl<OdDbOrdinateDimension>(o);
             // Both points come from fields of the ordinate dimension, and the common m_defPoint
             // plays no part. Slot 0 is the feature location, slot 1 the leader end.
             d.m_points[0] = from.m_definingPoint;
             d.m_points[1] = from.m_leaderEndPoint;
           });
}

void OdDbRadialDimensionObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source, [](const OdDbObject* o) { return isKind<OdDbRadialDimension>(o); },
           [](OdDbRadialDimensionObjectContextDataImpl& d, const OdDbObject* o) {
             // The chord point is the one point taken over. The dimension's m_defPoint is not part
             // of these data and stays unchanged when they are applied.
             d.m_points[0] = kindImpl<OdDbRadialDimension>(o).m_chordPoint;
           });
}

void OdDbRadialDimensionLargeObjectContextData::copyFrom(const OdRxObject* source)
{
  copyKind(this, source, [](const OdDbObject* o) { return isKind<OdDbRadialDimensionLarge>(o); },
           [](OdDbRadialDimensionLargeObjectContextDataImpl& d, const OdDbObject* o) {
             const auto& from = kindImpl<OdDbRadialDimensionLarge>(o);
             // The qualified name reaches the radial data's array, which the large data's own
             // m_points hides. Without it the chord point would land in slot 0 of the own array
             // and be overwritten by the next line.
             d.OdDbRadialDimensionObjectContextDataImpl::m_points[0] = from.m_chordPoint;
             d.m_points[0] = from.m_overrideCenter;
             d.m_points[1] = from.m_jogPoint;
           });
}

// The reverse of the copyFrom functions. The common values go to any dimension, but points are
// written just when the kind of the data fits the dimension. With aligned data on a radial
// dimension, for example, the text placement, flips, block and overrides change and the points
// stay. A null argument makes the call do nothing.
void odDbApplyDimensionContextData(OdDbDimension* dimension, const OdDbDimensionObjectContextData* data)
{
  if (!dimension || !data) return;
  // The fields below are set directly in the implementation, so the write state is checked once
  // before the first change.
  dimension->assertWriteEnabled();
  OdDbDimensionImpl* to = static_cast<OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(dimension));
  const DimImpl& d = *readImpl(data);
  to->m_textPosition = d.m_textLocation;
  to->m_textRotation = d.m_textRotation;
  to->m_userTextPosition = !d.m_defaultTextPosition;
  to->m_firstArrowFlipped = d.m_firstArrowFlipped;
  to->m_secondArrowFlipped = d.m_secondArrowFlipped;
  // Data without a block, such as those read by a deep clone, leave the dimension the block it
  // has.
  if (!d.m_blockId.isNull()) to->m_blockId = d.m_blockId;
  // A clear bit means the data have no say about the variable, and the dimension's value stays.
  // Writing it regardless would turn the placeholder 0 or false into an override.
  if (d.m_overrideFlags & OdDbDimensionObjectContextData::kDimtofl) dimension->setDimtofl(d.m_dimtofl);
  if (d.m_overrideFlags & OdDbDimensionObjectContextData::kDimsoxd) dimension->setDimsoxd(d.m_dimsoxd);
  if (d.m_overrideFlags & OdDbDimensionObjectContextData::kDimatfit) dimension->setDimatfit(d.m_dimatfit);
  if (d.m_overrideFlags & OdDbDimensionObjectContextData::kDimtix) dimension->setDimtix(d.m_dimtix);
  if (d.m_overrideFlags & OdDbDimensionObjectContextData::kDimtmove) dimension->setDimtmove(d.m_dimtmove);
  // The kind's points, each back where its copy took it from.
  if (const auto* aligned = dynamic_cast<const OdDbAlignedDimensionObjectContextData*>(data)) {
    // The same pair of kinds that the aligned copyFrom accepts. Widening one of the two tests
    // calls for the other to follow.
    if (isKind<OdDbAlignedDimension>(dimension) || isKind<OdDbRotatedDimension>(dimension))
      to->m_defPoint = readImpl(aligned)->m_points[0];
  } else if (const auto* angular = dynamic_cast<const OdDbAngularDimensionObjectContextData*>(data)) {
    // Mirrors the choice made in the angular copyFrom: the arc point returns to m_arcPoint for a
    // two-line dimension and to m_defPoint for the other two kinds.
    if (isKind<OdDb2LineAngularDimension>(dimension))
      static_cast<OdDb2LineAngularDimensionImpl*>(to)->m_arcPoint = readImpl(angular)->m_points[0];
    else if (isKind<OdDb3PointAngularDimension>(dimension) || isKind<OdDbArcDimension>(dimension))
      to->m_defPoint = readImpl(angular)->m_points[0];
  } else if (const auto* diametric = dynamic_cast<const OdDbDiametricDimensionObjectContextData*>(data)) {
    if (isKind<OdDbDiametricDimension>(dimension)) {
      to->m_defPoint = readImpl(diametric)->m_points[0];
      static_cast<OdDbDiametricDimensionImpl*>(to)->m_chordPoint = readImpl(diametric)->m_points[1];
    }
  } else if (const auto* ordinate = dynamic_cast<const OdDbOrdinateDimensionObjectContextData*>(data)) {
    if (isKind<OdDbOrdinateDimension>(dimension)) {
      static_cast<OdDbOrdinateDimensionImpl*>(to)->m_definingPoint = readImpl(ordinate)->m_points[0];
      static_cast<OdDbOrdinateDimensionImpl*>(to)->m_leaderEndPoint = readImpl(ordinate)->m_points[1];
    }
  } else if (const auto* large = dynamic_cast<const OdDbRadialDimensionLargeObjectContextData*>(data)) {
    // The large data have to be tested before the radial data. They derive from them, so the
    // radial cast would succeed as well and the override centre and jog point would not be
    // applied.
    if (isKind<OdDbRadialDimensionLarge>(dimension)) {
      auto* own = static_cast<OdDbRadialDimensionLargeImpl*>(to);
      const auto* from = readImpl(large);
      // Again the radial data's array, named in full because the own m_points of the large data
      // hides it.
      own->m_chordPoint = from->OdDbRadialDimensionObjectContextDataImpl::m_points[0];
      own->m_overrideCenter = from->m_points[0];
      own->m_jogPoint = from->m_points[1];
    }
  } else if (const auto* radial = dynamic_cast<const OdDbRadialDimensionObjectContextData*>(data)) {
    // Reached by plain radial data alone, as the large data were caught by the branch before.
    if (isKind<OdDbRadialDimension>(dimension))
      static_cast<OdDbRadialDimensionImpl*>(to)->m_chordPoint = readImpl(radial)->m_points[0];
  }
}

// ---- DWG ------------------------------------------------------------------------------------

namespace
{
// DIMATFIT and DIMTMOVE travel as bools: a value other than 0 comes back as 1. A deep clone
// does not carry the block, which belongs to the source.
template <class Io, class Self>
void fileDimensionDwg(Io& io, Self& d)
{
  // One sequence serves reading and writing, so the two cannot drift apart. The order is the
  // layout of the record: moving, adding or dropping a line shifts all later fields of existing
  // drawings.
  io.point2d(d.m_textLocation);
  io.boolean(d.m_defaultTextPosition);
  io.real(d.m_textRotation);
  io.hardPointer(d.m_blockId);
  // The id is read from the stream in a deep clone as well, because the fields after it would
  // otherwise be read from the wrong place. It is cleared afterwards.
  if constexpr (Io::kReading) {
    if (io.kind() == OdDbFiler::kDeepCloneFiler) d.m_blockId = OdDbObjectId();
  }
  // The reserved flags have no accessor here but are filed like the rest, which carries their
  // values through a load and a save.
  io.boolean(d.m_reservedA);
  io.boolean(d.m_dimtofl);
  io.boolean(d.m_dimsoxd);
  // The first function makes the filed bool from the member, the second the member from the bool.
  // A DIMATFIT of 3 is written as true and read back as 1.
  io.converted(d.m_dimatfit, [](OdInt16 v) { return v != 0; }, [](bool v) { return OdInt16(v ? 1 : 0); },
               [](auto& inner, auto& v) { inner.boolean(v); });
  io.boolean(d.m_dimtix);
  io.converted(d.m_dimtmove, [](OdInt16 v) { return v != 0; }, [](bool v) { return OdInt16(v ? 1 : 0); },
               [](auto& inner, auto& v) { inner.boolean(v); });
  io.uint8(d.m_overrideFlags);
  io.boolean(d.m_reservedB);
  // The second arrow comes before the first. Both are plain bools, so swapping the lines would
  // exchange the flips without any error.
  io.boolean(d.m_secondArrowFlipped);
  io.boolean(d.m_firstArrowFlipped);
}

// A kind's points after its parent's fields.
template <unsigned N, class Base, class Io, class Self>
void filePointsDwg(Io& io, Self& d)
{
  // N and Base pick the array of one level of the class chain. For the large radial data the
  // parent's call files the chord point and this one the two own points, so no point is filed
  // twice.
  for (auto& point : d.OdDbDimensionPointsContextDataImpl<N, Base>::m_points) io.point3d(point);
}

// ---- DXF ------------------------------------------------------------------------------------

using DimContextRows = DxfRows<DimImpl>;

// Turns the block name into an id. The object's database is preferred, with the filer's as the
// fallback for an object that is not in one yet.
void readBlockName(OdDbDxfFiler* filer, DimImpl& d, OdDbObject* object)
{
  OdString name;
  // The value is read before any early return, so the filer has moved past it whatever happens
  // next.
  filer->readString(name);
  OdDbDatabase* db = object && object->database() ? object->database() : filer->database();
  // Cleared first, so an empty name or a missing database leaves a null id and not the one from
  // before.
  d.m_blockId = OdDbObjectId();
  if (!db || name.isEmpty()) return;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  // The name is resolved at once, so the block has to be in the block table by the time this group
  // is read.
  if (!table.isNull()) d.m_blockId = table->getAt(name);
}

// Group 2 only for a block that is there.
void writeBlockName(OdDbDxfFiler* filer, const DimImpl& d, const OdDbObject*)
{
  // A null id is tested first, then an erased block. In both cases the group is left out, since
  // its name would lead to no usable block on reading.
  if (!d.m_blockId.isNull() && !d.m_blockId.isErased()) filer->writeName(2, odDbSymbolTableRecordName(d.m_blockId));
}

// Ties the group codes to the common fields. DIMATFIT and DIMTMOVE are bound directly as numbers
// under 70 and 71, without the conversion to bool that the DWG sequence makes. Code 296 is the
// second arrow and 297 the first, so the pair runs against the order one might expect.
const DxfTable<DimImpl> kDimensionDxf(OD_T("AcDbDimensionObjectContextData"), {
    DimContextRows::custom(2, &readBlockName, &writeBlockName),
    DimContextRows::field(293, &DimImpl::m_reservedA),
    DimContextRows::field(10, &DimImpl::m_textLocation),
    DimContextRows::field(294, &DimImpl::m_defaultTextPosition),
    DimContextRows::field(140, &DimImpl::m_textRotation),
    DimContextRows::field(298, &DimImpl::m_dimtofl),
    DimContextRows::field(291, &DimImpl::m_dimsoxd),
    DimContextRows::field(70, &DimImpl::m_dimatfit),
    DimContextRows::field(292, &DimImpl::m_dimtix),
    DimContextRows::field(71, &DimImpl::m_dimtmove),
    DimContextRows::field(280, &DimImpl::m_overrideFlags),
    DimContextRows::field(295, &DimImpl::m_reservedB),
    DimContextRows::field(296, &DimImpl::m_secondArrowFlipped),
    DimContextRows::field(297, &DimImpl::m_firstArrowFlipped),
});

// A kind's marker and its points under the codes from first on.
template <class Impl, unsigned N, class Base = DimImpl>
class PointsDxf
{
public:
  // Keeps the pointer and not a copy of the text, so the marker has to outlive the object. The
  // filing macro below passes string literals, which do.
  explicit PointsDxf(const OdChar* marker) : m_marker(marker) {}
  // Data without this marker are accepted: the call returns eOk and the points keep the values
  // they had.
  OdResult read(OdDbDxfFiler* filer, Impl& d) const
  {
    if (!filer->atSubclass(OdString(m_marker))) return eOk;
    while (!filer->atEndOfObjectData()) {
      const int code = filer->nextCode();
      // Turns the code into a slot. With two points starting at 11, code 12 gives slot 1; in the
      // large radial data, which start at 12, it gives slot 0.
      const int at = code - first();
      // Both bounds are needed, as a code below the first gives a negative index. With one point
      // from 11, code 10 gives -1 and code 12 gives 1, and both are passed over.
      if (at >= 0 && at < int(N)) filer->readPoint3d(points(d)[at]);
    }
    return eOk;
  }
  void write(OdDbDxfFiler* filer, const Impl& d) const
  {
    filer->writeSubclassMarker(OdString(m_marker));
    // Uses the same first code and slot order as read(), so each point returns to the slot it came
    // from.
    for (unsigned i = 0; i < N; ++i) filer->writePoint3d(first() + int(i), points(d)[i]);
  }

private:
  // Naming the base in full selects this level's array. A plain d.m_points would do for most
  // kinds, but Base is what tells the large radial data's array from the inherited one.
  static OdGePoint3d* points(Impl& d) { return d.OdDbDimensionPointsContextDataImpl<N, Base>::m_points; }
  static const OdGePoint3d* points(const Impl& d) { return d.OdDbDimensionPointsContextDataImpl<N, Base>::m_points; }
  // The large radial data's own points follow the radial data's 11.
  static int first() { return std::is_same<Base, DimImpl>::value ? 11 : 12; }
  const OdChar* m_marker;
};
}  // namespace

// ---- entry points ---------------------------------------------------------------------------

OdResult OdDbDimensionObjectContextData::readContextFields(OdDbDwgFiler* filer)
{
  // The parent's fields stand first in the record. If reading them fails, the position in the
  // stream is unknown, so the status is returned and nothing more is read.
  const OdResult base = OdDbAnnotScaleObjectContextData::readContextFields(filer);
  if (base != eOk) return base;
  // The lambda takes its argument as auto because the reader and writer are different types that
  // share the one field sequence. The reader's status becomes the result.
  return odDbContextDataReadWith(filer, this, [&](auto& io) { fileDimensionDwg(io, *implOf(this)); });
}

void OdDbDimensionObjectContextData::writeContextFields(OdDbDwgFiler* filer) const
{
  // The parent writes first, matching the order in readContextFields. Changing one of the two
  // alone would make the records unreadable.
  OdDbAnnotScaleObjectContextData::writeContextFields(filer);
  odDbContextDataWriteWith(filer, this, [&](auto& io) { fileDimensionDwg(io, *readImpl(this)); });
}

ODDB_DEFINE_FILING_FORMS(OdDbDimensionObjectContextData, OdDbAnnotScaleObjectContextData, kDimensionDxf, NONE, NONE, DEF, DEF, NONE, NONE)

// Each kind: the parent's fields, then its points.
#define ODDB_DIMENSION_KIND_FILING(Class, Parent, N, Base, marker)                                \
  namespace                                                                                       \
  {                                                                                               \
  const PointsDxf<OdDbImplOf<Class>::type, N, Base> k##Class##Dxf(OD_T(marker));                  \
  }                                                                                               \
  OdResult Class::readContextFields(OdDbDwgFiler* filer)                                          \
  {                                                                                               \
    const OdResult base = Parent::readContextFields(filer);                                       \
    if (base != eOk) return base;                                                                 \
    return odDbContextDataReadWith(filer, this, [&](auto& io) { filePointsDwg<N, Base>(io, *implOf(this)); }); \
  }                                                                                               \
  void Class::writeContextFields(OdDbDwgFiler* filer) const                                       \
  {                                                                                               \
    Parent::writeContextFields(filer);                                                            \
    odDbContextDataWriteWith(filer, this, [&](auto& io) { filePointsDwg<N, Base>(io, *readImpl(this)); }); \
  }                                                                                               \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)                                              \
  {                                                                                               \
    const OdResult base = Parent::readDxfFields(filer);                                           \
    if (base != eOk) return base;                                                                 \
    return k##Class##Dxf.read(filer, *implOf(this));                                              \
  }                                                                                               \
  void Class::writeDxfFields(OdDbDxfFiler* filer) const                                           \
  {                                                                                               \
    Parent::writeDxfFields(filer);                                                                \
    k##Class##Dxf.write(filer, *readImpl(this));                                                  \
  }

ODDB_DIMENSION_KIND_FILING(OdDbAlignedDimensionObjectContextData, OdDbDimensionObjectContextData, 1, DimImpl,
                           "AcDbAlignedDimensionObjectContextData")
ODDB_DIMENSION_KIND_FILING(OdDbAngularDimensionObjectContextData, OdDbDimensionObjectContextData, 1, DimImpl,
                           "AcDbAngularDimensionObjectContextData")
ODDB_DIMENSION_KIND_FILING(OdDbDiametricDimensionObjectContextData, OdDbDimensionObjectContextData, 2, DimImpl,
                           "AcDbDiametricDimensionObjectContextData")
ODDB_DIMENSION_KIND_FILING(OdDbOrdinateDimensionObjectContextData, OdDbDimensionObjectContextData, 2, DimImpl,
                           "AcDbOrdinateDimensionObjectContextData")
ODDB_DIMENSION_KIND_FILING(OdDbRadialDimensionObjectContextData, OdDbDimensionObjectContextData, 1, DimImpl,
                           "AcDbRadialDimensionObjectContextData")
ODDB_DIMENSION_KIND_FILING(OdDbRadialDimensionLargeObjectContextData, OdDbRadialDimensionObjectContextData, 2,
                           OdDbRadialDimensionObjectContextDataImpl, "AcDbRadialDimensionLargeObjectContextData")
#undef ODDB_DIMENSION_KIND_FILING
