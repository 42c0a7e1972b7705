// The view protocol: the eye matrices and the zoom to extents that every viewed class shares,
// and the extension objects of the view and viewport records.
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbAbstractViewportDataForDbViewport.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdStaticRxObject.h"
#include <algorithm>
#include <cmath>

// Objects of different classes are viewed through extension objects that take the viewed object as
// an argument, so one static instance serves a whole class. The copying methods look up the
// source's protocol, read through its getters and write through the destination's own setters,
// which lets the two sides be of different classes. The zoom reads the view, gets a box in eye
// coordinates, and writes the result back through the same virtual setView. For the table records
// the view centre is folded into the target on reading and taken out again on writing. The
// extensions must be attached before a copy can find the source's protocol.
ODDB_DEFINE_LISTED_CLASS(OdAbstractViewPE, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportData, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForAbstractViewTabRec, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForDbViewTabRec, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForDbVpTabRec, nullptr)

namespace
{
// An absolute tolerance for coordinates, offsets and components of unit vectors; setView also
// scales it by a distance to get a relative one.
const double kTol = 1e-10;

// A NaN fails both comparisons, so it counts as zero here.
bool beyond(double value) { return value > kTol || value < -kTol; }

// The normal may have any length but zero. Point (1, 2, 5), origin (0, 0, 1) and normal (0, 0, 2)
// give the unit normal (0, 0, 1), a height of 4 and the result (1, 2, 1).
OdGePoint3d projectOnPlane(const OdGePoint3d& point, const OdGePoint3d& origin, const OdGeVector3d& normal)
{
  const OdGeVector3d unit = normal.normal();
  return point - unit * ((point - origin).dotProduct(unit));
}

// The eye position of a perspective zoom, one plane at a time: the points of the box that bound
// the two sides of the view's field, and where those sides meet.
class OdFieldTracker
{
public:
  // The slope is half the field's size per unit of depth, so the field's sides are the lines s =
  // ±slope * depth seen from the eye.
  explicit OdFieldTracker(double slope) : m_slope(slope) {}
  // The eye looks towards negative z, so s - slope * z is constant along the left side and -s -
  // slope * z along the right one. The point with the smallest value of each touches that side,
  // and all the others lie inside it. On a tie the earlier point stays.
  void add(double s, double z)
  {
    const double left = s - m_slope * z;
    const double right = -s - m_slope * z;
    if (left < m_leftValue) m_leftValue = left, m_left = OdGePoint2d(s, z);
    if (right < m_rightValue) m_rightValue = right, m_right = OdGePoint2d(s, z);
  }
  // The meeting point (s, z) of the two sides; (0, 0) when they are parallel.
  OdGePoint2d apex() const
  {
    // A zero slope means sides that do not converge, and the division below would fail.
    if (!beyond(m_slope)) return OdGePoint2d(0.0, 0.0);
    // m_left + t(-k, -1) = m_right + u(k, -1)
    const double t = (m_left.x - m_right.x - m_slope * (m_right.y - m_left.y)) / (2.0 * m_slope);
    // Going back from the left point to the eye makes t negative. With slope 0.5 and the points
    // (-1, 0) and (1, 0), t is -2 and the apex is (0, 2), where the half width at depth 2 is
    // exactly 1.
    return OdGePoint2d(m_left.x - t * m_slope, m_left.y - t);
  }

private:
  double m_slope;
  // The touching points as (s, z) pairs, so their y member holds a depth.
  OdGePoint2d m_left, m_right;
  // Larger than any ordinary coordinate, so that the first point added becomes the touching point
  // of both sides.
  double m_leftValue = 1e200, m_rightValue = 1e200;
};
}  // namespace

// The origin is the target, not the eye, and z points from the target towards the viewer. The up
// vector must already be perpendicular to the direction, since only lengths are corrected here.
// Direction (0, 0, 1) with up (0, 1, 0) gives x = (1, 0, 0), the plain world axes.
OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* vp) const
{
  const OdGeVector3d y = upVector(vp).normal();
  const OdGeVector3d z = direction(vp).normal();
  OdGeMatrix3d matrix;
  matrix.setCoordSystem(target(vp), y.crossProduct(z), y, z);
  return matrix;
}

// The axes have unit length, so sizes measured in eye coordinates are world sizes; zoomExtents
// relies on this when it turns a box into a field width and height.
OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* vp) const { return eyeToWorld(vp).inverse(); }

namespace
{
// The source's protocol of the class; OdError_NotThatKindOfClass when it has none.
template <class Protocol>
OdSmartPtr<Protocol> sourceProtocol(const OdRxObject* source)
{
  OdSmartPtr<Protocol> pe = Protocol::castFrom(source);
  // A null source is reported with a null class instead of being dereferenced.
  if (pe.isNull()) throw OdError_NotThatKindOfClass(source ? source->isA() : nullptr, Protocol::desc());
  return pe;
}

// Compares the object's own class by its exact name, so a derived class does not match, and a
// class can be tested for without its declaration.
bool isProtocolNamed(const OdRxObject* pe, const OdChar* name)
{
  return pe && pe->isA() && pe->isA()->getClassName() == name;
}

// Lengths count as well as directions: (0, 0, 1) and (0, 0, 2) are different.
bool sameWithin(const OdGeVector3d& a, const OdGeVector3d& b)
{
  return !beyond(a.x - b.x) && !beyond(a.y - b.y) && !beyond(a.z - b.z);
}
}  // namespace

// Only the view itself is copied here; the UCS and the drawing aids have their own methods, setUcs
// and setProps. A source without the protocol raises the error before anything in the destination
// changes.
void OdAbstractViewPE::setView(OdRxObject* vp, const OdRxObject* source) const
{
  OdAbstractViewPEPtr src = sourceProtocol<OdAbstractViewPE>(source);
  setRenderMode(vp, src->renderMode(source));
  setVisualStyle(vp, src->visualStyle(source));
  OdGeVector2d offset = src->viewOffset(source);
  // A parallel graphics view copied onto a database view that already looks the same way keeps
  // the destination's stored target: the difference becomes the view centre.
  const bool fromGsView = isProtocolNamed(src.get(), OD_T("OdAbstractViewPeForGsView"));
  // Example in a top view: the source's target is (10, 5, 0) and the destination stores the target
  // (0, 0, 0) with the centre (2, 1). The offset becomes (10, 5), and the setView below stores
  // (10, 5, 0) less that offset, which is (0, 0, 0) again, with the centre (10, 5).
  if (fromGsView && !isProtocolNamed(this, OD_T("OdAbstractViewPeForGsView")) && !isPerspective(vp) &&
      !src->isPerspective(source)) {
    OdGeVector3d unit = src->direction(source);
    // A zero direction cannot be normalized, so it is read as a view from above.
    unit = unit.isZeroLength() ? OdGeVector3d::kZAxis : unit.normal();
    const OdGeVector3d up = src->upVector(source);
    if (sameWithin(direction(vp), unit) && sameWithin(upVector(vp), up)) {
      const OdGeVector3d x = up.crossProduct(unit).normal();
      const OdGePoint3d from = src->target(source);
      const OdGeVector2d own = viewOffset(vp);
      // The destination's target() already includes its view centre, so the centre is taken off to
      // get back to the stored point.
      const OdGePoint3d stored = target(vp) - x * own.x - up * own.y;
      const OdGeVector3d e = from - stored;
      offset.set(e.dotProduct(x), e.dotProduct(up));
      const OdGePoint3d rest = from - x * offset.x - up * offset.y;
      // The offset is dropped when it is zero within the tolerance, or when the source's
      // coordinate is lost beside the remaining one. With from.x = 0 and a stored x of 5, offset.x
      // is -5 and rest.x is 5; 5 - 0 == 5 holds, so the source's target is stored as it is with a
      // zero centre.
      if ((!beyond(offset.x) && !beyond(offset.y)) || (beyond(offset.x) && rest.x - from.x == rest.x) ||
          (beyond(offset.y) && rest.y - from.y == rest.y))
        offset.set(0.0, 0.0);
    }
  }
  // This overwrites the destination's target, direction and twist, so it has to follow the block
  // above, which still reads the old ones.
  setView(vp, src->target(source), src->direction(source), src->upVector(source), src->fieldWidth(source),
          src->fieldHeight(source), src->isPerspective(source), offset);
  setLensLength(vp, src->lensLength(source));
  // Named views and viewport entities have no rectangle of their own to give.
  if (!isProtocolNamed(src.get(), OD_T("OdDbAbstractViewportDataForDbViewTabRec")) &&
      !isProtocolNamed(src.get(), OD_T("OdDbAbstractViewportDataForDbViewport")))
    setViewport(vp, src->lowerLeftCorner(source), src->upperRightCorner(source));
  setFrontClipOn(vp, src->isFrontClipped(source));
  setBackClipOn(vp, src->isBackClipped(source));
  setFrontClipAtEye(vp, src->isFrontClipAtEye(source));
  const double front = src->frontClipDistance(source);
  double back = src->backClipDistance(source);
  const double larger = std::max(front, back);
  // Equal clip distances would leave no depth between the planes, so the back one becomes 0. The
  // tolerance grows with the distance: with a front distance of 1000, a back distance within 1e-7
  // of it counts as equal.
  if (-kTol * larger <= back - front && back - front <= kTol * larger) back = 0.0;
  setFrontClipDistance(vp, front);
  setBackClipDistance(vp, back);
  setElevation(vp, src->elevation(source));
}

// The default leaves the caller's array untouched, neither filled nor cleared, and its setter
// below ignores the list.
void OdAbstractViewPE::frozenLayers(const OdRxObject*, OdArray<OdDbObjectId>&) const {}
void OdAbstractViewPE::setFrozenLayers(OdRxObject*, const OdArray<OdDbObjectId>&) const {}

// Tries the most specific form first: an orthographic type, then a named UCS, then plain origin
// and axes. A source without a UCS leaves the destination as it was, elevation included.
void OdAbstractViewPE::setUcs(OdRxObject* vp, const OdRxObject* source) const
{
  OdAbstractViewPEPtr src = sourceProtocol<OdAbstractViewPE>(source);
  if (!src->hasUcs(source)) return;
  OdDbDatabase* db = nullptr;
  OdDbObjectPtr object = OdDbObject::castFrom(source);
  if (!object.isNull()) db = object->database();
  // The source may be no database object, or may not be in a drawing yet; then the destination's
  // database is used. It stays null when neither has one.
  if (!db) {
    object = OdDbObject::castFrom(vp);
    if (!object.isNull()) db = object->database();
  }
  const int type = src->orthoUcs(source, db);
  // orthoUcs answers 0 for a UCS that is not orthographic.
  if (type > 0) {
    setUcs(vp, type, db);
  } else {
    const OdDbObjectId id = src->ucsName(source);
    // A reference to an erased UCS record is not copied; the source's origin and axes are used in
    // its place.
    if (!id.isNull() && id.isValid() && !id.isErased()) {
      setUcs(vp, id);
    } else {
      OdGePoint3d origin;
      OdGeVector3d xAxis, yAxis;
      src->getUcs(source, origin, xAxis, yAxis);
      setUcs(vp, origin, xAxis, yAxis);
    }
  }
  // None of the three setUcs forms carries an elevation, so it is copied on its own.
  setElevation(vp, src->elevation(source));
}

// When the destination is a named view, only the first of these calls can have an effect, and a
// false value there disassociates its UCS. Calling this after setUcs can therefore undo the copied
// UCS of a named view.
void OdDbAbstractViewportData::setProps(OdRxObject* vp, const OdRxObject* source) const
{
  OdDbAbstractViewportDataPtr src = sourceProtocol<OdDbAbstractViewportData>(source);
  setUcsSavedWithViewport(vp, src->isUcsSavedWithViewport(source));
  setUcsFollowModeOn(vp, src->isUcsFollowModeOn(source));
  setUcsIconVisible(vp, src->isUcsIconVisible(source));
  setUcsIconAtOrigin(vp, src->isUcsIconAtOrigin(source));
  setCircleSides(vp, src->circleSides(source));
  setSnapOn(vp, src->isSnapOn(source));
  setSnapIsometric(vp, src->isSnapIsometric(source));
  setSnapAngle(vp, src->snapAngle(source));
  setSnapBase(vp, src->snapBase(source));
  setSnapIncrement(vp, src->snapIncrement(source));
  setSnapIsoPair(vp, src->snapIsoPair(source));
  setGridOn(vp, src->isGridOn(source));
  setGridIncrement(vp, src->gridIncrement(source));
}

// The given box is in the eye coordinates of the current view. False means that the view was not
// changed. The factor enlarges the field of a parallel view only; a perspective view ignores it.
bool OdAbstractViewPE::zoomExtents(OdRxObject* vp, const OdGeBoundBlock3d* extents, double factor) const
{
  const bool perspective = isPerspective(vp);
  OdGeBoundBlock3d box;
  if (extents) {
    box = *extents;
  } else {
    if (!viewExtents(vp, box)) return false;
    // A parallel view needs only minimum and maximum, so the block is made axis-aligned; a
    // perspective view keeps a skewed block, whose true corners give a tighter fit.
    if (!perspective) box.setToBox(true);
  }
  const OdGePoint3d target = this->target(vp);
  const OdGeVector3d direction = this->direction(vp);
  // Taken before the view is changed, since the box refers to this frame.
  const OdGeMatrix3d eyeToWorld = this->eyeToWorld(vp);
  double width = 0.0, height = 0.0;
  OdGePoint3d newTarget;
  if (perspective) {
    const double w = fieldWidth(vp), h = fieldHeight(vp);
    // The eye distance follows from the field's diagonal and the lens length. A field of 30 by 40
    // has the diagonal 50, so a lens length of 42 gives the distance 50 and the slopes 0.3 across
    // and 0.4 up.
    const double distance = std::sqrt(w * w + h * h) * lensLength(vp) / 42.0;
    // Written as a negation so that a NaN distance also ends here.
    if (!(distance > 0.0)) return false;  // no field to keep
    OdFieldTracker across(w / (2.0 * distance)), up(h / (2.0 * distance));
    OdGePoint3d base;
    OdGeVector3d side1, side2, side3;
    box.get(base, side1, side2, side3);
    const OdGePoint3d corners[8] = {base,         base + side1,         base + side2,         base + side1 + side2,
                                    base + side3, base + side3 + side1, base + side3 + side2, base + side3 + side1 + side2};
    // The width and the height are solved as two separate plane problems that share the depth z.
    for (const OdGePoint3d& corner : corners) {
      across.add(corner.x, corner.z);
      up.add(corner.y, corner.z);
    }
    const OdGePoint2d x = across.apex(), y = up.apex();
    // The two planes usually ask for different depths. The larger z is the eye farther back, from
    // which the points of the other plane still fit, as moving back only widens the field around
    // them.
    const OdGePoint3d eye = eyeToWorld * OdGePoint3d(x.x, y.x, std::max(x.y, y.y));
    // The new target stays in the plane of the old one, at right angles to the direction, so only
    // the eye's distance and the sideways position change.
    newTarget = projectOnPlane(eye, target, direction);
    const double reach = (newTarget - eye).length();
    // Width and height keep their ratio to the distance, and so the lens length and the field
    // angle stay as they were. With the 30 by 40 field at distance 50, a reach of 25 gives 15 by
    // 20.
    width = reach * w / distance;
    height = reach * h / distance;
  } else {
    // A box passed in by the caller may be skewed, and has not been through the conversion above.
    if (!box.isBox()) box.setToBox(true);
    OdGePoint3d low, high;
    box.getMinMaxPoints(low, high);
    // The centre is taken from coordinates kept within 1e101; the size from the box as it is.
    OdGePoint3d clampedLow(std::max(low.x, -1e101), std::max(low.y, -1e101), std::max(low.z, -1e101));
    OdGePoint3d clampedHigh(std::min(high.x, 1e101), std::min(high.y, 1e101), std::min(high.z, 1e101));
    const OdGePoint3d centre = clampedLow + (clampedHigh - clampedLow) * 0.5;
    newTarget = projectOnPlane(eyeToWorld * centre, target, direction);
    // A box from (-2, 0, 0) to (8, 4, 0) has the centre (3, 2, 0) and gives a field of 10 by 4;
    // the factor 1.1 makes it 11 by 4.4. The field is not fitted to the viewport's proportions
    // here.
    width = high.x - low.x;
    height = high.y - low.y;
    if (std::fabs(factor - 1.0) > kTol) width *= factor, height *= factor;
  }
  const OdGeVector3d upVector = this->upVector(vp);
  const OdGeVector3d xAxis = upVector.crossProduct(direction);
  const OdGeVector3d origin = newTarget.asVector();
  // The offset is the new target measured from the world origin along the view's x and up axes. In
  // a top view with the new target (3, 2, 7) it is (3, 2), so a table record stores the target (0,
  // 0, 7) and the centre (3, 2).
  setView(vp, newTarget, direction, upVector, width, height, perspective,
          OdGeVector2d(xAxis.dotProduct(origin), upVector.dotProduct(origin)));
  return true;
}

// ---- the records' common base ------------------------------------------------------------------

namespace
{
// Serves as the accessor and as the class check: methods that need nothing from the record still
// call it for the error. The const of the argument does not carry over to the result, so setters
// and getters can share it.
template <class Record>
OdSmartPtr<Record> viewed(const OdRxObject* vp)
{
  OdSmartPtr<Record> viewPERecord = Record::castFrom(vp);
  if (viewPERecord.isNull()) throw OdError_NotThatKindOfClass(vp ? vp->isA() : nullptr, Record::desc());
  return viewPERecord;
}

// Casts to the common base class, so the same accessors work for named views and tiled viewports.
OdDbAbstractViewTableRecordPtr viewPERecord(const OdRxObject* vp)
{
  return viewed<OdDbAbstractViewTableRecord>(vp);
}

// The arbitrary-axis x and y directions of a view direction.
void arbitraryAxes(const OdGeVector3d& direction, OdGeVector3d& x, OdGeVector3d& y)
{
  // The stored twist is measured against these axes, so reading and writing must both use them.
  // Direction (0, 0, 1) gives x = (1, 0, 0) and y = (0, 1, 0).
  const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(direction);
  x = plane.getCsXAxis();
  y = plane.getCsYAxis();
}
}  // namespace

// Returns the point in the middle of the view, not the stored target: a stored target (0, 0, 7)
// with the centre (3, 2) in a top view reads as (3, 2, 7). setView is the reverse.
OdGePoint3d OdDbAbstractViewportDataForAbstractViewTabRec::target(const OdRxObject* vp) const
{
  OdDbAbstractViewTableRecordPtr view = viewPERecord(vp);
  const OdGePoint2d centre = view->centerPoint();
  OdGePoint3d point = view->target();
  if (!beyond(centre.x) && !beyond(centre.y)) return point;
  const OdGeVector3d up = upVector(vp);
  const OdGeVector3d x = up.crossProduct(direction(vp)).normal();
  return point + x * centre.x + up * centre.y;
}

OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::direction(const OdRxObject* vp) const
{
  const OdGeVector3d direction = viewPERecord(vp)->viewDirection();
  // The axes of a zero direction are undefined, so it reads as a view from above. The test is
  // exact; a very short direction is returned as it is.
  if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) return OdGeVector3d(0.0, 0.0, 1.0);
  return direction;
}

OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::upVector(const OdRxObject* vp) const
{
  const OdGeVector3d direction = this->direction(vp);
  OdGeVector3d x, y;
  arbitraryAxes(direction, x, y);
  // Turning about the negated direction matches the sign of the twist that setView stores. In a
  // top view a twist of a quarter turn takes the y axis (0, 1, 0) to the up vector (1, 0, 0).
  return y.rotateBy(viewPERecord(vp)->viewTwist(), -direction);
}

double OdDbAbstractViewportDataForAbstractViewTabRec::fieldWidth(const OdRxObject* vp) const
{
  return viewPERecord(vp)->width();
}
double OdDbAbstractViewportDataForAbstractViewTabRec::fieldHeight(const OdRxObject* vp) const
{
  return viewPERecord(vp)->height();
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::isPerspective(const OdRxObject* vp) const
{
  return viewPERecord(vp)->perspectiveEnabled();
}
OdGeVector2d OdDbAbstractViewportDataForAbstractViewTabRec::viewOffset(const OdRxObject* vp) const
{
  // target() already contains this offset. The two are meant to be handed to setView together,
  // which subtracts it again; adding it to target() would count it twice.
  return viewPERecord(vp)->centerPoint().asVector();
}
double OdDbAbstractViewportDataForAbstractViewTabRec::lensLength(const OdRxObject* vp) const
{
  return viewPERecord(vp)->lensLength();
}

// The target is the middle of the view and the offset says how much of it goes into the stored
// centre, so the picture does not depend on the offset. The up vector must have unit length, since
// it is used unscaled.
void OdDbAbstractViewportDataForAbstractViewTabRec::setView(OdRxObject* vp, const OdGePoint3d& target,
                                                             const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                             double fieldWidth, double fieldHeight, bool perspective,
                                                             const OdGeVector2d& viewOffset) const
{
  OdDbAbstractViewTableRecordPtr view = viewPERecord(vp);
  view->setViewDirection(direction);
  OdGeVector3d x = upVector.crossProduct(direction);
  if (beyond(viewOffset.x) || beyond(viewOffset.y)) {
    // The offset is a length along x, so x must be a unit vector here; in the other branch only
    // its angle matters.
    x.normalize();
    view->setTarget(target - x * viewOffset.x - upVector * viewOffset.y);
    view->setCenterPoint(OdGePoint2d(viewOffset.x, viewOffset.y));
  } else {
    view->setTarget(target);
    view->setCenterPoint(OdGePoint2d(0.0, 0.0));
  }
  view->setHeight(fieldHeight);
  view->setWidth(fieldWidth);
  view->setPerspectiveEnabled(perspective);
  // The twist: from the view's x axis to the arbitrary-axis x direction, about the direction.
  OdGeVector3d arbitraryX, arbitraryY;
  arbitraryAxes(direction, arbitraryX, arbitraryY);
  // An up vector parallel to the direction gives a zero x and no angle, so the twist becomes 0. In
  // a top view with up (1, 0, 0), x is (0, -1, 0), and the angle to (1, 0, 0) about z is a quarter
  // turn, from which upVector gets the same up vector back.
  view->setViewTwist(x.isZeroLength() ? 0.0 : x.angleTo(arbitraryX, direction));
}

void OdDbAbstractViewportDataForAbstractViewTabRec::setLensLength(OdRxObject* vp, double lensLength) const
{
  viewPERecord(vp)->setLensLength(lensLength);
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::isFrontClipped(const OdRxObject* vp) const
{
  return viewPERecord(vp)->frontClipEnabled();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setFrontClipOn(OdRxObject* vp, bool on) const
{
  viewPERecord(vp)->setFrontClipEnabled(on);
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::isBackClipped(const OdRxObject* vp) const
{
  return viewPERecord(vp)->backClipEnabled();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setBackClipOn(OdRxObject* vp, bool on) const
{
  viewPERecord(vp)->setBackClipEnabled(on);
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::isFrontClipAtEye(const OdRxObject* vp) const
{
  return viewPERecord(vp)->frontClipAtEye();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setFrontClipAtEye(OdRxObject* vp, bool atEye) const
{
  viewPERecord(vp)->setFrontClipAtEye(atEye);
}
double OdDbAbstractViewportDataForAbstractViewTabRec::frontClipDistance(const OdRxObject* vp) const
{
  return viewPERecord(vp)->frontClipDistance();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setFrontClipDistance(OdRxObject* vp, double distance) const
{
  viewPERecord(vp)->setFrontClipDistance(distance);
}
double OdDbAbstractViewportDataForAbstractViewTabRec::backClipDistance(const OdRxObject* vp) const
{
  return viewPERecord(vp)->backClipDistance();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setBackClipDistance(OdRxObject* vp, double distance) const
{
  viewPERecord(vp)->setBackClipDistance(distance);
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setRenderMode(OdRxObject* vp, int renderMode) const
{
  viewPERecord(vp)->setRenderMode(renderMode);
}
int OdDbAbstractViewportDataForAbstractViewTabRec::renderMode(const OdRxObject* vp) const
{
  return viewPERecord(vp)->renderMode();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setVisualStyle(OdRxObject* vp, const OdDbObjectId& id) const
{
  viewPERecord(vp)->setVisualStyle(id);
}
OdDbObjectId OdDbAbstractViewportDataForAbstractViewTabRec::visualStyle(const OdRxObject* vp) const
{
  return viewPERecord(vp)->visualStyle();
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::hasUcs(const OdRxObject* vp) const
{
  // Called for its class check alone. The named view overrides this answer.
  viewPERecord(vp);
  return true;
}
int OdDbAbstractViewportDataForAbstractViewTabRec::orthoUcs(const OdRxObject* vp, OdDbDatabase* database) const
{
  int type = 0;
  // The type is used only when the record says that its UCS is orthographic; 0 sends
  // OdAbstractViewPE::setUcs on to the named or plain form.
  return viewPERecord(vp)->isUcsOrthographic(type, database) ? type : 0;
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setUcs(OdRxObject* vp, const OdGePoint3d& origin,
                                                            const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) const
{
  viewPERecord(vp)->setUcs(origin, xAxis, yAxis);
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::setUcs(OdRxObject* vp, const OdDbObjectId& ucsId) const
{
  viewPERecord(vp)->setUcs(ucsId);
  return true;
}
bool OdDbAbstractViewportDataForAbstractViewTabRec::setUcs(OdRxObject* vp, int orthoType, OdDbDatabase* database) const
{
  viewPERecord(vp)->setUcs(orthoType, database);
  return true;
}
OdDbObjectId OdDbAbstractViewportDataForAbstractViewTabRec::ucsName(const OdRxObject* vp) const
{
  return viewPERecord(vp)->ucsName();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis,
                                                            OdGeVector3d& yAxis) const
{
  viewPERecord(vp)->getUcs(origin, xAxis, yAxis);
}
double OdDbAbstractViewportDataForAbstractViewTabRec::elevation(const OdRxObject* vp) const
{
  return viewPERecord(vp)->elevation();
}
void OdDbAbstractViewportDataForAbstractViewTabRec::setElevation(OdRxObject* vp, double elevation) const
{
  viewPERecord(vp)->setElevation(elevation);
}

// ---- views and viewports -----------------------------------------------------------------------

bool OdDbAbstractViewportDataForDbViewTabRec::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d&) const
{
  // A named view has no extents to offer, so zoomExtents without a box returns false for it and
  // changes nothing; a caller has to pass the box.
  viewed<OdDbViewTableRecord>(vp);
  return false;
}

// A named view's drawing aids are fixed: its setters change nothing.
#define VIEW_RECORD OdDbAbstractViewportDataForDbViewTabRec
// Both generated methods still check the class, so a wrong object raises the error even where the
// value is constant or ignored.
#define VIEW_CONSTANT(Type, getter, setter, value)                      \
  Type VIEW_RECORD::getter(const OdRxObject* vp) const                  \
  {                                                                     \
    viewed<OdDbViewTableRecord>(vp);                                    \
    return value;                                                       \
  }                                                                     \
  void VIEW_RECORD::setter(OdRxObject* vp, Type) const { viewed<OdDbViewTableRecord>(vp); }
// These are also the values that setProps hands to a viewport when the source is a named view: 100
// circle sides, grid and snap off, the icon visible at the origin.
VIEW_CONSTANT(bool, isUcsFollowModeOn, setUcsFollowModeOn, false)
VIEW_CONSTANT(OdUInt16, circleSides, setCircleSides, 100)
VIEW_CONSTANT(bool, isGridOn, setGridOn, false)
VIEW_CONSTANT(bool, isUcsIconVisible, setUcsIconVisible, true)
VIEW_CONSTANT(bool, isUcsIconAtOrigin, setUcsIconAtOrigin, true)
VIEW_CONSTANT(bool, isSnapOn, setSnapOn, false)
VIEW_CONSTANT(bool, isSnapIsometric, setSnapIsometric, false)
VIEW_CONSTANT(double, snapAngle, setSnapAngle, 0.0)
VIEW_CONSTANT(OdUInt16, snapIsoPair, setSnapIsoPair, 0)
VIEW_CONSTANT(OdGsView*, gsView, setGsView, nullptr)
#undef VIEW_CONSTANT
OdGeVector2d VIEW_RECORD::gridIncrement(const OdRxObject* vp) const
{
  // The point and vector properties are written out because their setters take a reference, while
  // the macro's take the value itself.
  viewed<OdDbViewTableRecord>(vp);
  return OdGeVector2d(0.0, 0.0);
}
void VIEW_RECORD::setGridIncrement(OdRxObject* vp, const OdGeVector2d&) const { viewed<OdDbViewTableRecord>(vp); }
OdGePoint2d VIEW_RECORD::snapBase(const OdRxObject* vp) const
{
  viewed<OdDbViewTableRecord>(vp);
  return OdGePoint2d(0.0, 0.0);
}
void VIEW_RECORD::setSnapBase(OdRxObject* vp, const OdGePoint2d&) const { viewed<OdDbViewTableRecord>(vp); }
OdGeVector2d VIEW_RECORD::snapIncrement(const OdRxObject* vp) const
{
  viewed<OdDbViewTableRecord>(vp);
  return OdGeVector2d(1.0, 1.0);
}
void VIEW_RECORD::setSnapIncrement(OdRxObject* vp, const OdGeVector2d&) const { viewed<OdDbViewTableRecord>(vp); }
OdGePoint2d VIEW_RECORD::lowerLeftCorner(const OdRxObject* vp) const
{
  // The full unit square is only a nominal answer: setView does not copy it, so a viewport that
  // takes over a named view keeps its own rectangle.
  viewed<OdDbViewTableRecord>(vp);
  return OdGePoint2d(0.0, 0.0);
}
OdGePoint2d VIEW_RECORD::upperRightCorner(const OdRxObject* vp) const
{
  viewed<OdDbViewTableRecord>(vp);
  return OdGePoint2d(1.0, 1.0);
}
void VIEW_RECORD::setViewport(OdRxObject* vp, const OdGePoint2d&, const OdGePoint2d&) const
{
  viewed<OdDbViewTableRecord>(vp);
}
// Narrows the base class's constant answer: without an associated UCS, setUcs copies nothing from
// this view.
bool VIEW_RECORD::hasUcs(const OdRxObject* vp) const { return viewed<OdDbViewTableRecord>(vp)->isUcsAssociatedToView(); }
bool VIEW_RECORD::isUcsSavedWithViewport(const OdRxObject* vp) const { return hasUcs(vp); }
void VIEW_RECORD::setUcsSavedWithViewport(OdRxObject* vp, bool saved) const
{
  OdDbViewTableRecordPtr view = viewed<OdDbViewTableRecord>(vp);
  // Only false acts; true leaves the association as it is.
  if (!saved) view->disassociateUcsFromView();
}
#undef VIEW_RECORD

// A tiled viewport's settings, one to one.
#define VP_RECORD OdDbAbstractViewportDataForDbVpTabRec
namespace
{
OdDbViewportTableRecordPtr tiled(const OdRxObject* vp) { return viewed<OdDbViewportTableRecord>(vp); }
}  // namespace
OdGePoint2d VP_RECORD::lowerLeftCorner(const OdRxObject* vp) const { return tiled(vp)->lowerLeftCorner(); }
OdGePoint2d VP_RECORD::upperRightCorner(const OdRxObject* vp) const { return tiled(vp)->upperRightCorner(); }
void VP_RECORD::setViewport(OdRxObject* vp, const OdGePoint2d& lowerLeft, const OdGePoint2d& upperRight) const
{
  OdDbViewportTableRecordPtr viewPERecord = tiled(vp);
  viewPERecord->setLowerLeftCorner(lowerLeft);
  viewPERecord->setUpperRightCorner(upperRight);
}
OdDbObjectId VP_RECORD::ucsName(const OdRxObject* vp) const
{
  OdDbViewportTableRecordPtr viewPERecord = tiled(vp);
  OdDbDatabase* db = viewPERecord->database();
  // A viewport that does not save its own UCS shows the drawing's current one, so the header
  // answers for it. getUcs and elevation make the same test, which keeps name, axes and elevation
  // from one source. A record outside a database can only answer for itself.
  return (viewPERecord->isUcsSavedWithViewport() || !db) ? viewPERecord->ucsName() : db->getUCSNAME();
}
void VP_RECORD::getUcs(const OdRxObject* vp, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  OdDbViewportTableRecordPtr viewPERecord = tiled(vp);
  OdDbDatabase* db = viewPERecord->database();
  // Returns here with the record's own values; the header's are read only below, where the
  // database is known to exist.
  if (viewPERecord->isUcsSavedWithViewport() || !db) return viewPERecord->getUcs(origin, xAxis, yAxis);
  origin = db->getUCSORG();
  xAxis = db->getUCSXDIR();
  yAxis = db->getUCSYDIR();
}
double VP_RECORD::elevation(const OdRxObject* vp) const
{
  OdDbViewportTableRecordPtr viewPERecord = tiled(vp);
  OdDbDatabase* db = viewPERecord->database();
  return (viewPERecord->isUcsSavedWithViewport() || !db) ? viewPERecord->elevation() : db->getELEVATION();
}
bool VP_RECORD::isUcsSavedWithViewport(const OdRxObject* vp) const { return tiled(vp)->isUcsSavedWithViewport(); }
void VP_RECORD::setUcsSavedWithViewport(OdRxObject* vp, bool saved) const { tiled(vp)->setUcsPerViewport(saved); }
bool VP_RECORD::isUcsFollowModeOn(const OdRxObject* vp) const { return tiled(vp)->ucsFollowMode(); }
void VP_RECORD::setUcsFollowModeOn(OdRxObject* vp, bool on) const { tiled(vp)->setUcsFollowMode(on); }
OdUInt16 VP_RECORD::circleSides(const OdRxObject* vp) const { return OdUInt16(tiled(vp)->circleSides()); }
void VP_RECORD::setCircleSides(OdRxObject* vp, OdUInt16 sides) const { tiled(vp)->setCircleSides(sides); }
bool VP_RECORD::isGridOn(const OdRxObject* vp) const { return tiled(vp)->gridEnabled(); }
void VP_RECORD::setGridOn(OdRxObject* vp, bool on) const { tiled(vp)->setGridEnabled(on); }
// The record keeps a pair of spacings as a point and the protocol passes a vector; the components
// are the same.
OdGeVector2d VP_RECORD::gridIncrement(const OdRxObject* vp) const { return tiled(vp)->gridIncrements().asVector(); }
void VP_RECORD::setGridIncrement(OdRxObject* vp, const OdGeVector2d& increment) const
{
  tiled(vp)->setGridIncrements(OdGePoint2d(increment.x, increment.y));
}
bool VP_RECORD::isUcsIconVisible(const OdRxObject* vp) const { return tiled(vp)->iconEnabled(); }
void VP_RECORD::setUcsIconVisible(OdRxObject* vp, bool visible) const { tiled(vp)->setIconEnabled(visible); }
bool VP_RECORD::isUcsIconAtOrigin(const OdRxObject* vp) const { return tiled(vp)->iconAtOrigin(); }
void VP_RECORD::setUcsIconAtOrigin(OdRxObject* vp, bool atOrigin) const { tiled(vp)->setIconAtOrigin(atOrigin); }
bool VP_RECORD::isSnapOn(const OdRxObject* vp) const { return tiled(vp)->snapEnabled(); }
void VP_RECORD::setSnapOn(OdRxObject* vp, bool on) const { tiled(vp)->setSnapEnabled(on); }
bool VP_RECORD::isSnapIsometric(const OdRxObject* vp) const { return tiled(vp)->isometricSnapEnabled(); }
void VP_RECORD::setSnapIsometric(OdRxObject* vp, bool isometric) const { tiled(vp)->setIsometricSnapEnabled(isometric); }
double VP_RECORD::snapAngle(const OdRxObject* vp) const { return tiled(vp)->snapAngle(); }
void VP_RECORD::setSnapAngle(OdRxObject* vp, double angle) const { tiled(vp)->setSnapAngle(angle); }
OdGePoint2d VP_RECORD::snapBase(const OdRxObject* vp) const { return tiled(vp)->snapBase(); }
void VP_RECORD::setSnapBase(OdRxObject* vp, const OdGePoint2d& base) const { tiled(vp)->setSnapBase(base); }
OdGeVector2d VP_RECORD::snapIncrement(const OdRxObject* vp) const { return tiled(vp)->snapIncrements().asVector(); }
void VP_RECORD::setSnapIncrement(OdRxObject* vp, const OdGeVector2d& increment) const
{
  tiled(vp)->setSnapIncrements(OdGePoint2d(increment.x, increment.y));
}
OdUInt16 VP_RECORD::snapIsoPair(const OdRxObject* vp) const { return OdUInt16(tiled(vp)->snapPair()); }
void VP_RECORD::setSnapIsoPair(OdRxObject* vp, OdUInt16 pair) const { tiled(vp)->setSnapPair(pair); }
// The cast is not checked at run time, so the stored pointer has to be an OdGsView, as setGsView
// ensures.
OdGsView* VP_RECORD::gsView(const OdRxObject* vp) const { return static_cast<OdGsView*>(tiled(vp)->gsView()); }
void VP_RECORD::setGsView(OdRxObject* vp, OdGsView* view) const { tiled(vp)->setGsView(view); }
#undef VP_RECORD

namespace
{
// Shared by the whole process; while it is null, odDbSpaceExtentsInEye measures the entities
// itself.
OdDbViewExtentsMeasure s_viewExtentsMeasure = nullptr;
}  // namespace

void odDbSetViewExtentsMeasure(OdDbViewExtentsMeasure measure) { s_viewExtentsMeasure = measure; }

// A viewport entity in a layout other than the current one must be measured in its own paper
// space. Tiled viewports, entities in model space and entities without an owner get the current
// paper space.
OdDbObjectId odDbViewedPaperSpaceId(const OdRxObject* viewport, OdDbDatabase* db)
{
  const OdDbViewport* entity = dynamic_cast<const OdDbViewport*>(viewport);
  if (entity && !entity->ownerId().isNull() && entity->ownerId() != db->getModelSpaceId()) {
    OdDbObjectPtr owner;
    // The open reports a status instead of being relied on, so an owner that does not open leads
    // to the current paper space below.
    if (entity->ownerId().openObjectResult(owner, OdDbObject::kForRead) == eOk) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(owner.get());
      // A block without a layout is no paper space, so it is not accepted as one.
      if (!block.isNull() && !block->getLayoutId().isNull()) return block->objectId();
    }
  }
  return db->getPaperSpaceId();
}

namespace
{
// The paper limits of the layout of a paper-space block: the header's for the current paper
// space, the layout's own for another. False when the layout does not open.
bool paperLimitsOf(const OdDbObjectId& spaceId, OdDbDatabase* db, OdGePoint2d& low, OdGePoint2d& high)
{
  // Filled in first, so that after a false return the caller still holds the header's limits;
  // odDbSpaceExtentsInEye ignores the result and relies on this.
  low = db->getPLIMMIN();
  high = db->getPLIMMAX();
  if (spaceId == db->getPaperSpaceId()) return true;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForRead).get());
  if (block.isNull()) return false;
  OdDbLayoutPtr layout = OdDbLayout::castFrom(block->getLayoutId().openObject(OdDbObject::kForRead).get());
  if (layout.isNull()) return false;
  low = layout->getLimMin();
  high = layout->getLimMax();
  return true;
}
}  // namespace

// Three sources in order: the registered measure, the entities of the space, the drawing limits.
// The result is a box aligned with the eye axes.
bool odDbSpaceExtentsInEye(const OdRxObject* viewport, OdDbDatabase* db, bool paperSpace, const OdGeMatrix3d& toEye,
                           bool pointLimitsFail, OdGeBoundBlock3d& extents)
{
  // A positive answer means that the box is filled and already in eye coordinates, as it is
  // returned untransformed. Zero goes straight to the limits, and a negative one has the entities
  // measured.
  const int measured = s_viewExtentsMeasure ? s_viewExtentsMeasure(viewport, db, paperSpace, extents) : -1;
  if (measured > 0) return true;
  // The space as its entities measure it; the drawing limits when nothing is drawn.
  OdGeExtents3d world;
  bool limits = measured == 0;
  const OdDbObjectId spaceId = paperSpace ? odDbViewedPaperSpaceId(viewport, db) : db->getModelSpaceId();
  if (!limits) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForRead).get());
    // A space that does not open, fails to measure or is empty ends in the limits instead of an
    // error.
    limits = space.isNull() || space->getGeomExtents(world) != eOk || !world.isValidExtents();
  }
  if (limits) {
    OdGePoint2d low = db->getLIMMIN(), high = db->getLIMMAX();
    if (paperSpace) paperLimitsOf(spaceId, db, low, high);
    // Limits that meet in one point would give a field of zero size. A caller that asks for it
    // gets false here; otherwise the single point is used.
    if (pointLimitsFail && low.isEqualTo(high)) return false;
    world = OdGeExtents3d(OdGePoint3d(low.x, low.y, 0.0), OdGePoint3d(high.x, high.y, 0.0));
  }
  const OdGePoint3d& a = world.minPoint();
  const OdGePoint3d& b = world.maxPoint();
  OdGeExtents3d eye;
  // Bits 1, 2 and 4 choose the maximum in x, y and z, so corner 5 is (b.x, a.y, b.z). All eight
  // are needed because a turned view can bring any of them to the edge: a 10 by 10 square turned
  // by 45 degrees is about 14.14 wide in the eye.
  for (int corner = 0; corner < 8; ++corner)
    eye.addPoint(toEye * OdGePoint3d(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z));
  extents.set(eye.minPoint(), eye.maxPoint());
  return true;
}

bool OdDbAbstractViewportDataForDbVpTabRec::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const
{
  OdDbViewportTableRecordPtr viewport = viewed<OdDbViewportTableRecord>(vp);
  OdDbDatabase* db = viewport->database();
  if (!db) throw OdError(eNoDatabase);
  // A tiled viewport shows model space, hence false. The matrix is the inverse of the one
  // zoomExtents uses to bring the box's centre back to the world.
  return odDbSpaceExtentsInEye(vp, db, false, worldToEye(vp), true, extents);
}

// ---- attachment ----------------------------------------------------------------------------------

namespace
{
// One object per viewed class stands for both protocols, and the class descriptions refer to these
// statics while attached.
OdStaticRxObject<OdDbAbstractViewportDataForDbViewport> s_viewportEntityData;
OdStaticRxObject<OdDbAbstractViewportDataForDbVpTabRec> s_viewportRecordData;
OdStaticRxObject<OdDbAbstractViewportDataForDbViewTabRec> s_viewRecordData;
void (*s_gsViewExtensionStop)() = nullptr;
}  // namespace

void odDbSetGsViewExtensionStop(void (*stop)()) { s_gsViewExtensionStop = stop; }

// The class descriptions must exist before this runs. Each class is registered under both
// protocols, since a lookup asks for one of them by its own description.
void odDbAttachViewExtensions()
{
  OdDbViewport::desc()->attachExtension(OdAbstractViewPE::desc(), &s_viewportEntityData);
  OdDbViewport::desc()->attachExtension(OdDbAbstractViewportData::desc(), &s_viewportEntityData);
  OdDbViewportTableRecord::desc()->attachExtension(OdAbstractViewPE::desc(), &s_viewportRecordData);
  OdDbViewportTableRecord::desc()->attachExtension(OdDbAbstractViewportData::desc(), &s_viewportRecordData);
  OdDbViewTableRecord::desc()->attachExtension(OdAbstractViewPE::desc(), &s_viewRecordData);
  OdDbViewTableRecord::desc()->attachExtension(OdDbAbstractViewportData::desc(), &s_viewRecordData);
}

void odDbDetachViewExtensions()
{
  if (void (*stop)() = s_gsViewExtensionStop) {
    // Cleared before the call, so a repeated or nested detach does not run the stop function
    // twice. It runs while the extensions below are still attached.
    s_gsViewExtensionStop = nullptr;
    stop();
  }
  // Undoes odDbAttachViewExtensions pair by pair; an extension added there needs its counterpart
  // here.
  OdDbViewport::desc()->detachExtension(OdAbstractViewPE::desc());
  OdDbViewport::desc()->detachExtension(OdDbAbstractViewportData::desc());
  OdDbViewportTableRecord::desc()->detachExtension(OdAbstractViewPE::desc());
  OdDbViewportTableRecord::desc()->detachExtension(OdDbAbstractViewportData::desc());
  OdDbViewTableRecord::desc()->detachExtension(OdAbstractViewPE::desc());
  OdDbViewTableRecord::desc()->detachExtension(OdDbAbstractViewportData::desc());
}
