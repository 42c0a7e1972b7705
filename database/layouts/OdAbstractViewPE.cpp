// The view protocol: the eye matrices and the zoom to extents that every viewed class shares,
// and the extension objects of the view and viewport records.
#include "database/layouts/OdAbstractViewPE.h"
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

ODDB_DEFINE_LISTED_CLASS(OdAbstractViewPE, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportData, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForAbstractViewTabRec, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForDbViewTabRec, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbAbstractViewportDataForDbVpTabRec, nullptr)

namespace
{
const double kTol = 1e-10;

bool beyond(double value) { return value > kTol || value < -kTol; }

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
  explicit OdFieldTracker(double slope) : m_slope(slope) {}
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
    if (!beyond(m_slope)) return OdGePoint2d(0.0, 0.0);
    // m_left + t(-k, -1) = m_right + u(k, -1)
    const double t = (m_left.x - m_right.x - m_slope * (m_right.y - m_left.y)) / (2.0 * m_slope);
    return OdGePoint2d(m_left.x - t * m_slope, m_left.y - t);
  }

private:
  double m_slope;
  OdGePoint2d m_left, m_right;
  double m_leftValue = 1e200, m_rightValue = 1e200;
};
}  // namespace

OdGeMatrix3d OdAbstractViewPE::eyeToWorld(const OdRxObject* vp) const
{
  const OdGeVector3d y = upVector(vp).normal();
  const OdGeVector3d z = direction(vp).normal();
  OdGeMatrix3d matrix;
  matrix.setCoordSystem(target(vp), y.crossProduct(z), y, z);
  return matrix;
}

OdGeMatrix3d OdAbstractViewPE::worldToEye(const OdRxObject* vp) const { return eyeToWorld(vp).inverse(); }

bool OdAbstractViewPE::zoomExtents(OdRxObject* vp, const OdGeBoundBlock3d* extents, double factor) const
{
  const bool perspective = isPerspective(vp);
  OdGeBoundBlock3d box;
  if (extents) {
    box = *extents;
  } else {
    if (!viewExtents(vp, box)) return false;
    if (!perspective) box.setToBox(true);
  }
  const OdGePoint3d target = this->target(vp);
  const OdGeVector3d direction = this->direction(vp);
  const OdGeMatrix3d eyeToWorld = this->eyeToWorld(vp);
  double width = 0.0, height = 0.0;
  OdGePoint3d newTarget;
  if (perspective) {
    const double w = fieldWidth(vp), h = fieldHeight(vp);
    const double distance = std::sqrt(w * w + h * h) * lensLength(vp) / 42.0;
    if (!(distance > 0.0)) return false;  // no field to keep
    OdFieldTracker across(w / (2.0 * distance)), up(h / (2.0 * distance));
    OdGePoint3d base;
    OdGeVector3d side1, side2, side3;
    box.get(base, side1, side2, side3);
    const OdGePoint3d corners[8] = {base,         base + side1,         base + side2,         base + side1 + side2,
                                    base + side3, base + side3 + side1, base + side3 + side2, base + side3 + side1 + side2};
    for (const OdGePoint3d& corner : corners) {
      across.add(corner.x, corner.z);
      up.add(corner.y, corner.z);
    }
    const OdGePoint2d x = across.apex(), y = up.apex();
    const OdGePoint3d eye = eyeToWorld * OdGePoint3d(x.x, y.x, std::max(x.y, y.y));
    newTarget = projectOnPlane(eye, target, direction);
    const double reach = (newTarget - eye).length();
    width = reach * w / distance;
    height = reach * h / distance;
  } else {
    if (!box.isBox()) box.setToBox(true);
    OdGePoint3d low, high;
    box.getMinMaxPoints(low, high);
    // The centre is taken from coordinates kept within 1e101; the size from the box as it is.
    OdGePoint3d clampedLow(std::max(low.x, -1e101), std::max(low.y, -1e101), std::max(low.z, -1e101));
    OdGePoint3d clampedHigh(std::min(high.x, 1e101), std::min(high.y, 1e101), std::min(high.z, 1e101));
    const OdGePoint3d centre = clampedLow + (clampedHigh - clampedLow) * 0.5;
    newTarget = projectOnPlane(eyeToWorld * centre, target, direction);
    width = high.x - low.x;
    height = high.y - low.y;
    if (std::fabs(factor - 1.0) > kTol) width *= factor, height *= factor;
  }
  const OdGeVector3d upVector = this->upVector(vp);
  const OdGeVector3d xAxis = upVector.crossProduct(direction);
  const OdGeVector3d origin = newTarget.asVector();
  setView(vp, newTarget, direction, upVector, width, height, perspective,
          OdGeVector2d(xAxis.dotProduct(origin), upVector.dotProduct(origin)));
  return true;
}

// ---- the records' common base ------------------------------------------------------------------

namespace
{
template <class Record>
OdSmartPtr<Record> viewed(const OdRxObject* vp)
{
  OdSmartPtr<Record> record = Record::castFrom(vp);
  if (record.isNull()) throw OdError_NotThatKindOfClass(vp ? vp->isA() : nullptr, Record::desc());
  return record;
}

OdDbAbstractViewTableRecordPtr record(const OdRxObject* vp) { return viewed<OdDbAbstractViewTableRecord>(vp); }

// The arbitrary-axis x and y directions of a view direction.
void arbitraryAxes(const OdGeVector3d& direction, OdGeVector3d& x, OdGeVector3d& y)
{
  const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(direction);
  x = plane.getCsXAxis();
  y = plane.getCsYAxis();
}
}  // namespace

OdGePoint3d OdDbAbstractViewportDataForAbstractViewTabRec::target(const OdRxObject* vp) const
{
  OdDbAbstractViewTableRecordPtr view = record(vp);
  const OdGePoint2d centre = view->centerPoint();
  OdGePoint3d point = view->target();
  if (!beyond(centre.x) && !beyond(centre.y)) return point;
  const OdGeVector3d up = upVector(vp);
  const OdGeVector3d x = up.crossProduct(direction(vp)).normal();
  return point + x * centre.x + up * centre.y;
}

OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::direction(const OdRxObject* vp) const
{
  const OdGeVector3d direction = record(vp)->viewDirection();
  if (direction.x == 0.0 && direction.y == 0.0 && direction.z == 0.0) return OdGeVector3d(0.0, 0.0, 1.0);
  return direction;
}

OdGeVector3d OdDbAbstractViewportDataForAbstractViewTabRec::upVector(const OdRxObject* vp) const
{
  const OdGeVector3d direction = this->direction(vp);
  OdGeVector3d x, y;
  arbitraryAxes(direction, x, y);
  return y.rotateBy(record(vp)->viewTwist(), -direction);
}

double OdDbAbstractViewportDataForAbstractViewTabRec::fieldWidth(const OdRxObject* vp) const { return record(vp)->width(); }
double OdDbAbstractViewportDataForAbstractViewTabRec::fieldHeight(const OdRxObject* vp) const { return record(vp)->height(); }
bool OdDbAbstractViewportDataForAbstractViewTabRec::isPerspective(const OdRxObject* vp) const
{
  return record(vp)->perspectiveEnabled();
}
OdGeVector2d OdDbAbstractViewportDataForAbstractViewTabRec::viewOffset(const OdRxObject* vp) const
{
  return record(vp)->centerPoint().asVector();
}
double OdDbAbstractViewportDataForAbstractViewTabRec::lensLength(const OdRxObject* vp) const { return record(vp)->lensLength(); }

void OdDbAbstractViewportDataForAbstractViewTabRec::setView(OdRxObject* vp, const OdGePoint3d& target,
                                                             const OdGeVector3d& direction, const OdGeVector3d& upVector,
                                                             double fieldWidth, double fieldHeight, bool perspective,
                                                             const OdGeVector2d& viewOffset) const
{
  OdDbAbstractViewTableRecordPtr view = record(vp);
  view->setViewDirection(direction);
  OdGeVector3d x = upVector.crossProduct(direction);
  if (beyond(viewOffset.x) || beyond(viewOffset.y)) {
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
  view->setViewTwist(x.isZeroLength() ? 0.0 : x.angleTo(arbitraryX, direction));
}

// ---- views and viewports -----------------------------------------------------------------------

bool OdDbAbstractViewportDataForDbViewTabRec::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d&) const
{
  viewed<OdDbViewTableRecord>(vp);
  return false;
}

bool OdDbAbstractViewportDataForDbVpTabRec::viewExtents(const OdRxObject* vp, OdGeBoundBlock3d& extents) const
{
  OdDbViewportTableRecordPtr viewport = viewed<OdDbViewportTableRecord>(vp);
  OdDbDatabase* db = viewport->database();
  if (!db) throw OdError(eNoDatabase);
  const OdGeMatrix3d toEye = worldToEye(vp);
  // Model space as its entities measure it; the drawing limits when they give nothing.
  OdGeExtents3d world;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForRead).get());
  if (space.isNull() || space->getGeomExtents(world) != eOk || !world.isValidExtents()) {
    const OdGePoint2d low = db->getLIMMIN(), high = db->getLIMMAX();
    if (low.isEqualTo(high)) return false;
    world = OdGeExtents3d(OdGePoint3d(low.x, low.y, 0.0), OdGePoint3d(high.x, high.y, 0.0));
  }
  const OdGePoint3d& a = world.minPoint();
  const OdGePoint3d& b = world.maxPoint();
  OdGeExtents3d eye;
  for (int corner = 0; corner < 8; ++corner)
    eye.addPoint(toEye * OdGePoint3d(corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z));
  extents.set(eye.minPoint(), eye.maxPoint());
  return true;
}

// ---- attachment ----------------------------------------------------------------------------------

namespace
{
OdStaticRxObject<OdDbAbstractViewportDataForDbVpTabRec> s_viewportRecordData;
OdStaticRxObject<OdDbAbstractViewportDataForDbViewTabRec> s_viewRecordData;
}  // namespace

void odDbAttachViewExtensions()
{
  OdDbViewportTableRecord::desc()->attachExtension(OdAbstractViewPE::desc(), &s_viewportRecordData);
  OdDbViewportTableRecord::desc()->attachExtension(OdDbAbstractViewportData::desc(), &s_viewportRecordData);
  OdDbViewTableRecord::desc()->attachExtension(OdAbstractViewPE::desc(), &s_viewRecordData);
  OdDbViewTableRecord::desc()->attachExtension(OdDbAbstractViewportData::desc(), &s_viewRecordData);
}

void odDbDetachViewExtensions()
{
  OdDbViewportTableRecord::desc()->detachExtension(OdAbstractViewPE::desc());
  OdDbViewportTableRecord::desc()->detachExtension(OdDbAbstractViewportData::desc());
  OdDbViewTableRecord::desc()->detachExtension(OdAbstractViewPE::desc());
  OdDbViewTableRecord::desc()->detachExtension(OdDbAbstractViewportData::desc());
}
