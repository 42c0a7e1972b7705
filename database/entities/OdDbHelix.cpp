// The helix: parameters, the curve rebuilt from them, transforms, explode and filing.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbHelix.h"
#include <cmath>
#include <limits>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbHelixImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeTolerance.h"
#include "runtime/OdError.h"

// Keeps a set of helix parameters and derives the inherited spline curve from them. Setters store
// their value, adjust the quantity that the constraint rule lets vary, and then call rebuild,
// which does nothing until the helix is marked defined by createHelix or by reading a file.
// Explode and the save to older formats both go through odDbSplineOfHelix, which copies the
// finished curve into a plain spline. Filing writes the spline part first and the parameters after
// it.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbHelix, OdDbHelixImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbHelix, OdDbHelix_pseudoConstructor)

OdDbHelix::OdDbHelix(OdDbObjectImpl* impl) : OdDbSpline(impl) {}
OdDbHelix::~OdDbHelix() = default;

namespace {

const double kHelixTwoPi = 6.283185307179586476925286766559;
// Serves both as the shortest length worth normalizing and as the smallest turn height or turn
// count accepted as a divisor.
const double kSmall = 1e-10;

// A vector of length 1e-10 or less comes back unchanged, not set to zero, which avoids dividing by
// almost nothing.
OdGeVector3d unitOrZero(OdGeVector3d v)
{
  if (v.length() > kSmall) v /= v.length();
  return v;
}

// Ends a setter: the curve follows the parameters.
void changed(OdDbHelixImpl* impl) { impl->rebuild(); }
}  // namespace

// ---- the implementation ----------------------------------------------------------------------

void OdDbHelixImpl::rebuild()
{
  // Until the helix is defined, setters only store, so parameters can be given in any order
  // without building a curve from half of them.
  if (!(m_flags & kDefined)) return;
  // In this frame Z runs along the axis, so the helix reduces to a circle in XY plus a rise in Z.
  // The frame passes through the world origin, which is why the base point keeps its own offsets
  // below.
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_axis);
  const OdGeMatrix3d toHelix = toWorld.inverse();
  // Eight fit points per turn plus the closing one: 3 turns give 25 points, half a turn gives 5.
  const double rounded = std::round(m_turns * 8.0 + 1.0);
  // The range is tested before the conversion, since converting an out-of-range double to int is
  // undefined. The negated form also catches NaN, for which both comparisons are false.
  if (!(rounded >= double(std::numeric_limits<OdInt32>::min()) &&
        rounded <= double(std::numeric_limits<OdInt32>::max())))
    throw OdError(eAnArithmeticOverflow);
  const int n = int(rounded);
  OdGePoint3d start = m_startPoint, base = m_axisPoint;
  start.transformBy(toHelix);
  base.transformBy(toHelix);
  const double theta0 = std::atan2(start.y - base.y, start.x - base.x);
  // The start point is dropped to the base point's height first, so only the distance across the
  // axis counts: start (3, 4, 7) and base (0, 0, 2) give 5.
  const double r0 = OdGePoint3d(start.x, start.y, base.z).distanceTo(base);
  const double sweep = m_turns * kHelixTwoPi;
  // A left-handed helix is the right-handed one mirrored in the frame's XZ plane through the
  // base point.
  const double side = (m_flags & kRightHanded) ? 1.0 : -1.0;
  OdDbSplineData data;
  data.fitTolerance = odGeDefaultTolerance.equalPoint();
  if (n > 0) data.fitPoints.reserve(unsigned(n));
  // There is one interval fewer than points, so the last point falls on the full sweep; a single
  // point would otherwise divide by zero.
  const double step = n > 1 ? sweep / double(n - 1) : 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = double(i) * step;
    const double theta = theta0 + t;
    // The radius changes linearly with the angle: from 2 at the base to 6 at the top it is 4
    // halfway.
    const double r = r0 + t * (m_topRadius - r0) / sweep;
    // Height grows by one turn height per full circle, so 2.5 turns of height 4 end 10 above the
    // base point.
    OdGePoint3d point(base.x + r * std::cos(theta), base.y + side * r * std::sin(theta),
                      base.z + t * m_turnHeight / kHelixTwoPi);
    data.fitPoints.append(point.transformBy(toWorld));
  }
  const double dr = m_topRadius - r0;
  const double theta1 = theta0 + sweep;
  // The derivative of the point along the helix, taken over a parameter running from 0 to 1. This
  // scale multiplies by the sweep where the derivative by angle would divide by it; only the
  // direction is kept afterwards.
  OdGeVector3d startTangent(std::cos(theta0) * dr - std::sin(theta0) * r0 * sweep,
                            side * (std::sin(theta0) * dr + std::cos(theta0) * r0 * sweep),
                            m_turnHeight * m_turns);
  // The same derivative at the far end, hence the top radius and the final angle.
  OdGeVector3d endTangent(std::cos(theta1) * dr - std::sin(theta1) * m_topRadius * sweep,
                          side * (std::sin(theta1) * dr + std::cos(theta1) * m_topRadius * sweep),
                          m_turnHeight * m_turns);
  data.startTangent = unitOrZero(startTangent.transformBy(toWorld));
  data.endTangent = unitOrZero(endTangent.transformBy(toWorld));
  setCurve(data);
}

void OdDbHelixImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbSplineImpl::prepareForSave(object, saveType, version);
  // Only a live object going to a format from R13 to R14 is replaced; otherwise the helix stays as
  // it is.
  if (saveType != 1 || version < kDbRelease13Early || version > kDbRelease14 || object->isErased()) return;
  OdDbHelix* helix = static_cast<OdDbHelix*>(object);
  OdRxObjectPtrArray parts;
  if (helix->subExplode(parts) != eOk || parts.isEmpty()) return;
  OdDbSplinePtr spline = OdDbSpline::castFrom(parts[0].get());
  if (spline.isNull()) return;
  // Handing over changes the object in the database, so it must be open for writing. The spline
  // takes the helix's place, with its extended data and extension dictionary kept.
  if (!object->isWriteEnabled()) object->upgradeOpen();
  object->handOverTo(spline.get(), true, true);
}

OdDbSplinePtr odDbSplineOfHelix(const OdDbHelixImpl& impl)
{
  OdDbSplinePtr spline = OdDbSpline::createObject();
  OdDbSplineImpl* target = implOf(spline.get());
  // The casts restrict the assignment to the curve part, so the new spline keeps its own object
  // and entity data. Properties are left to the caller, as subExplode does.
  static_cast<OdGeNurbCurve3d&>(*target) = static_cast<const OdGeNurbCurve3d&>(impl);
  target->m_controlPtTol = impl.m_controlPtTol;
  // Must follow the assignment, because the curve was replaced without going through the spline's
  // own setters.
  target->makeStale();
  return spline;
}

// ---- parameters ------------------------------------------------------------------------------

void OdDbHelix::createHelix()
{
  OdDbHelixImpl* impl = writeImpl(this);
  // The flag has to be set first, as rebuild returns at once without it.
  impl->m_flags |= OdDbHelixImpl::kDefined;
  impl->rebuild();
}

OdGePoint3d OdDbHelix::axisPoint() const { return readImpl(this)->m_axisPoint; }
OdGePoint3d OdDbHelix::startPoint() const { return readImpl(this)->m_startPoint; }
OdGeVector3d OdDbHelix::axisVector() const { return readImpl(this)->m_axis; }
double OdDbHelix::topRadius() const { return readImpl(this)->m_topRadius; }
double OdDbHelix::turns() const { return readImpl(this)->m_turns; }
double OdDbHelix::turnHeight() const { return readImpl(this)->m_turnHeight; }
bool OdDbHelix::twist() const { return (readImpl(this)->m_flags & OdDbHelixImpl::kRightHanded) != 0; }
OdDbHelix::ConstrainType OdDbHelix::constrain() const { return ConstrainType(readImpl(this)->m_constrain); }

double OdDbHelix::height() const
{
  const OdDbHelixImpl* impl = readImpl(this);
  return impl->m_turnHeight * impl->m_turns;
}

double OdDbHelix::baseRadius() const
{
  const OdDbHelixImpl* impl = readImpl(this);
  // This is the full distance in space. It equals the radius that rebuild measures as long as the
  // start point lies in the base plane, where setStartPoint puts it.
  return impl->m_startPoint.distanceTo(impl->m_axisPoint);
}

// In radians. Base radius 2, top radius 5 and height 3 give a quarter of pi; a height of 0 is
// allowed, since atan2 does not divide.
double OdDbHelix::taper() const { return std::atan2(topRadius() - baseRadius(), height()); }

double OdDbHelix::length() const
{
  const OdDbHelixImpl* impl = readImpl(this);
  OdGeInterval interval(1e-12);
  impl->getInterval(interval);
  // Measures the stored curve over its whole parameter range and not a helix formula, so it
  // includes the deviation of the fitted spline.
  return impl->OdGeNurbCurve3d::length(interval.lowerBound(), interval.upperBound());
}

void OdDbHelix::setAxisPoint(const OdGePoint3d& point, bool moveStartPoint)
{
  OdDbHelixImpl* impl = writeImpl(this);
  // The offset needs the old axis point, so this must run before the assignment below. Moving the
  // axis point by (5, 0, 0) takes a start point (2, 0, 0) to (7, 0, 0).
  if (moveStartPoint) impl->m_startPoint += point - impl->m_axisPoint;
  impl->m_axisPoint = point;
  changed(impl);
}

void OdDbHelix::setStartPoint(const OdGePoint3d& point)
{
  OdDbHelixImpl* impl = writeImpl(this);
  const double axis2 = impl->m_axis.dotProduct(impl->m_axis);
  // A zero axis defines no base plane to project onto; the start point is then left as it was.
  if (!(axis2 > 0.0)) {
    odGeErrorFunc(eInvalidAxis);
    return;
  }
  // Dividing by the squared length lets the axis have any length. With axis (0, 0, 2) through the
  // origin, point (3, 0, 4) gives 8 / 4 = 2, and taking away twice the axis leaves (3, 0, 0).
  const double along = (point - impl->m_axisPoint).dotProduct(impl->m_axis) / axis2;
  impl->m_startPoint = point - impl->m_axis * along;
  changed(impl);
}

void OdDbHelix::setAxisVector(const OdGeVector3d& axis)
{
  // Tested before the object is opened for writing. The axis is stored at the length given, so
  // code using it must not assume a unit vector.
  if (axis.isZeroLength()) throw OdError(eInvalidInput);
  OdDbHelixImpl* impl = writeImpl(this);
  impl->m_axis = axis;
  changed(impl);
}

void OdDbHelix::setHeight(double height)
{
  OdDbHelixImpl* impl = writeImpl(this);
  if (height < 0.0) {
    impl->m_axis = -impl->m_axis;
    height = -height;
  }
  // With the turn height fixed the number of turns gives way: height 10 at turn height 2 makes 5
  // turns. Under the other two rules the turns stay and the turn height changes.
  if (impl->m_constrain == kTurnHeight) {
    if (!(std::fabs(impl->m_turnHeight) > kSmall)) throw OdError(eNotApplicable);
    impl->m_turns = height / impl->m_turnHeight;
  } else {
    if (!(std::fabs(impl->m_turns) > kSmall)) throw OdError(eNotApplicable);
    impl->m_turnHeight = height / impl->m_turns;
  }
  changed(impl);
}

void OdDbHelix::setBaseRadius(double radius)
{
  OdDbHelixImpl* impl = writeImpl(this);
  OdGeVector3d out = impl->m_startPoint - impl->m_axisPoint;
  // Only the distance changes, the direction from the axis point is kept. If both points coincide
  // there is no direction, and the start point stays on the axis point.
  if (!out.isZeroLength()) out.normalize();
  impl->m_startPoint = impl->m_axisPoint + out * radius;
  changed(impl);
}

void OdDbHelix::setTopRadius(double radius)
{
  OdDbHelixImpl* impl = writeImpl(this);
  impl->m_topRadius = radius;
  changed(impl);
}

void OdDbHelix::setTurns(double turns)
{
  OdDbHelixImpl* impl = writeImpl(this);
  // Keeps the total height, and must use the old turn count before it is overwritten: 4 turns of 3
  // changed to 6 turns give a turn height of 2, still 12 in all. With the turn height fixed, the
  // total height changes instead.
  if (impl->m_constrain == kTurns || impl->m_constrain == kHeight)
    impl->m_turnHeight = impl->m_turns * impl->m_turnHeight / turns;
  impl->m_turns = turns;
  changed(impl);
}

void OdDbHelix::setTurnHeight(double height)
{
  OdDbHelixImpl* impl = writeImpl(this);
  // Unless the turns are fixed, they absorb the change: 4 turns of height 3 become 2 turns of
  // height 6. The old turn height must still be in place here.
  if (impl->m_constrain != kTurns) impl->m_turns = impl->m_turnHeight * impl->m_turns / height;
  impl->m_turnHeight = height;
  changed(impl);
}

void OdDbHelix::setTwist(bool rightHanded)
{
  OdDbHelixImpl* impl = writeImpl(this);
  impl->m_flags = OdUInt8(rightHanded ? (impl->m_flags | OdDbHelixImpl::kRightHanded)
                                      : (impl->m_flags & ~OdDbHelixImpl::kRightHanded));
  changed(impl);
}

void OdDbHelix::setConstrain(ConstrainType type) { writeImpl(this)->m_constrain = OdInt32(type); }

// ---- geometry --------------------------------------------------------------------------------

OdResult OdDbHelix::subTransformBy(const OdGeMatrix3d& xform)
{
  // A non-uniform scale could turn the circular section into an ellipse, which one radius cannot
  // describe, so it is refused before anything is changed.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  OdDbHelixImpl* impl = writeImpl(this);
  impl->m_axisPoint.transformBy(xform);
  impl->m_startPoint.transformBy(xform);
  const bool rising = std::fabs(impl->m_turnHeight) > kSmall;
  OdGeVector3d axis = unitOrZero(impl->m_axis);
  // Giving the axis the length of one turn lets a single transform yield both the new direction
  // and the new turn height. A negative turn height comes out positive along a reversed axis.
  if (rising) axis *= impl->m_turnHeight;
  // A vector square to the axis carries the top radius through the transform in the same way;
  // scaling by 2 turns radius 5 into 10.
  const OdGeVector3d across =
      axis.isZeroLength() ? OdGeVector3d() : unitOrZero(axis.perpVector()) * impl->m_topRadius;
  axis.transformBy(xform);
  if (rising) impl->m_turnHeight = axis.length();
  impl->m_axis = unitOrZero(axis);
  // Without an axis there is no perpendicular to measure, so the scale factor is applied directly.
  if (across.isZeroLength() && impl->m_axis.isZeroLength()) {
    impl->m_topRadius *= xform.scale();
  } else {
    OdGeVector3d moved = across;
    impl->m_topRadius = moved.transformBy(xform).length();
  }
  // A negative determinant means a mirror, which swaps the handedness. It has to be done before
  // the rebuild, which reads the flag.
  if (xform.det() < 0.0) impl->m_flags ^= OdDbHelixImpl::kRightHanded;
  impl->rebuild();
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbHelix::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const OdDbHelixImpl* impl = readImpl(this);
  OdDbSplinePtr spline = odDbSplineOfHelix(*impl);
  // The curve copy carries no entity properties, so they are taken from the helix here.
  spline->setPropertiesFrom(this, true);
  entitySet.append(OdRxObjectPtr(spline.get()));
  return eOk;
}

// ---- filing ----------------------------------------------------------------------------------

namespace
{
// Id, translation and purge filers see only the spline's references.
bool filesOwnFields(const OdDbDwgFiler* filer)
{
  const OdDbFiler::FilerType kind = filer->filerKind();
  return kind != OdDbFiler::kIdXlateFiler && kind != OdDbFiler::kIdFiler && kind != OdDbFiler::kPurgeFiler;
}

// The helix's own DWG fields, after the spline's.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbHelixImpl> fileDwg(Io& io, Self& d)
{
  // The fields below hold numbers and points but no object ids, so filers that only collect or
  // translate references need none of them.
  if (!filesOwnFields(io.filer())) return;
  // The fields carry no tags, so their order is the file layout and must be the same for reading
  // and writing.
  io.int32(d.m_majorRelease);
  io.int32(d.m_maintRelease);
  io.point3d(d.m_axisPoint);
  io.point3d(d.m_startPoint);
  io.vector3d(d.m_axis);
  io.real(d.m_topRadius);
  io.real(d.m_turns);
  io.real(d.m_turnHeight);
  io.flagBit(d.m_flags, OdDbHelixImpl::kRightHanded);
  io.uint8(d.m_constrain);
  // A helix read is defined; of its flags only the handedness comes from the file.
  io.onRead(d, [](auto& self) {
    // Without the defined mark, setters called after a load would store their values but leave the
    // curve unchanged.
    self.m_flags = OdUInt8(OdDbHelixImpl::kDefined | (self.m_flags & OdDbHelixImpl::kRightHanded));
  });
}

using HelixRows = DxfRows<OdDbHelixImpl>;
const DxfTable<OdDbHelixImpl> kHelixDxf(
    OD_T("AcDbHelix"),
    {
        HelixRows::field(90, &OdDbHelixImpl::m_majorRelease),
        HelixRows::field(91, &OdDbHelixImpl::m_maintRelease),
        HelixRows::field(10, &OdDbHelixImpl::m_axisPoint).precision(16),
        HelixRows::field(11, &OdDbHelixImpl::m_startPoint).precision(16),
        HelixRows::field(12, &OdDbHelixImpl::m_axis).precision(16),
        HelixRows::field(40, &OdDbHelixImpl::m_topRadius).precision(16),
        HelixRows::field(41, &OdDbHelixImpl::m_turns).precision(16),
        HelixRows::field(42, &OdDbHelixImpl::m_turnHeight).precision(16),
        HelixRows::prop<bool>(
            290, [](const OdDbHelixImpl& d) { return (d.m_flags & OdDbHelixImpl::kRightHanded) != 0; },
            [](OdDbHelixImpl& d, bool on) {
              // Only the handedness bit changes, so the other flags survive the reading of this
              // group.
              d.m_flags = OdUInt8(on ? d.m_flags | OdDbHelixImpl::kRightHanded
                                     : d.m_flags & ~OdDbHelixImpl::kRightHanded);
            }),
        HelixRows::field(280, &OdDbHelixImpl::m_constrain),
    },
    nullptr,
    // A helix read is defined; of its flags only the handedness comes from the file.
    DxfReadSteps<OdDbHelixImpl>{nullptr, [](OdDbDxfFiler*, OdDbHelixImpl& d, OdDbObject*) {
                                  d.m_flags = OdUInt8(OdDbHelixImpl::kDefined |
                                                      (d.m_flags & OdDbHelixImpl::kRightHanded));
                                }});
}  // namespace

// Files of R12 and older hold no helix: nothing of it is written there, so the DXF writing is
// by hand.
void OdDbHelix::writeDxfFields(OdDbDxfFiler* filer) const
{
  // Returning before the base class call keeps the spline part out of such a file as well.
  if (filer->fileVersion() <= kDbRelease12) return;
  OdDbSpline::writeDxfFields(filer);
  kHelixDxf.write(filer, *readImpl(this), this);
}

// OWN stands for the DXF writer defined by hand above.
ODDB_DEFINE_FILING_FORMS(OdDbHelix, OdDbSpline, kHelixDxf, DEF, DEF, DEF, OWN, NONE, NONE)
