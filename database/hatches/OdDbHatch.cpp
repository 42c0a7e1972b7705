// OdDbHatch: run-time class, construction, the plane, flags, pattern, loop, seed point and
// gradient accessors.
#include "database/hatches/OdDbHatch.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePolyline2d.h"
#include "runtime/OdError.h"

// Gives access to a hatch's stored state, which lives in an OdDbHatchImpl reached through readImpl
// for queries and writeImpl for changes. Changes to the style, loops and seed points, and the
// switch to a gradient, call invalidateCache before touching the data, so that results worked out
// from the old state are not reused. Most indexed calls report a bad index through their result
// code, while loopTypeAt raises it. Boundary ids tie loops to other objects, and clearing the
// associative flag undoes that tie on both sides.
ODDB_DEFINE_MAP_CLASS(OdDbHatch, OdDbHatchImpl)

OdDbHatch::OdDbHatch(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbHatch::~OdDbHatch() = default;

namespace
{

// Valid indices run from 0 to size - 1: with size 3, index 2 passes while 3 and -1 are bad. An
// empty list makes every index bad. The sign is tested before the cast to unsigned.
bool badIndex(int index, unsigned size) { return index < 0 || unsigned(index) >= size; }
}  // namespace

bool OdDbHatch::isPlanar() const { return true; }

OdResult OdDbHatch::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  // The plane passes through the origin moved along the normal by the elevation: normal (0, 0, 1)
  // and elevation 5 give the point (0, 0, 5). This is a true distance only while the normal has
  // unit length.
  plane.set(OdGePoint3d::kOrigin + impl->m_normal * impl->m_elevation, impl->m_normal);
  planarity = 2;
  return eOk;
}

// ---- plane and flags -------------------------------------------------------------------------

OdGeVector3d OdDbHatch::normal() const { return readImpl(this)->m_normal; }
// Normalising before storing keeps the elevation a distance along the normal, as getPlane relies
// on.
void OdDbHatch::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }
double OdDbHatch::elevation() const { return readImpl(this)->m_elevation; }
void OdDbHatch::setElevation(double elevation) { writeImpl(this)->m_elevation = elevation; }
bool OdDbHatch::associative() const { return readImpl(this)->m_associative; }

void OdDbHatch::setAssociative(bool associative)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // Setting the flag to its present value does nothing, so clearing it twice does not open the
  // boundary objects again.
  if (impl->m_associative == associative) return;
  impl->m_associative = associative;
  // Turning the flag on only records it; no reactor is attached and no boundary id is added here.
  if (associative) return;
  for (OdDbHatchImpl::Loop& loop : impl->m_loops) {
    for (const OdDbObjectId& id : loop.m_boundaryObjectIds) {
      // The boundary is opened for write because its reactor list changes. A null id or an object
      // that does not open is passed over, and its id is still dropped below.
      OdDbObjectPtr boundary = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForWrite);
      if (!boundary.isNull()) boundary->removePersistentReactor(objectId());
    }
    // Cleared only after the inner loop, which still walks this array.
    loop.m_boundaryObjectIds.clear();
  }
}

bool OdDbHatch::isSolidFill() const { return readImpl(this)->m_solidFill; }
bool OdDbHatch::isGradient() const { return readImpl(this)->m_gradientFill; }
bool OdDbHatch::isHatch() const { return !readImpl(this)->m_gradientFill; }

OdDbHatch::HatchObjectType OdDbHatch::hatchObjectType() const
{
  return readImpl(this)->m_gradientFill ? kGradientObject : kHatchObject;
}

void OdDbHatch::setHatchObjectType(HatchObjectType type)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // Leaving gradient mode clears just this flag. The solid fill and the name "SOLID" set below
  // remain, so a former gradient becomes a plain solid hatch, not the pattern it had before.
  if (type != kGradientObject) {
    impl->m_gradientFill = false;
    return;
  }
  impl->invalidateCache();
  impl->m_gradientFill = true;
  // A gradient is kept as a predefined solid fill with the gradient flag on top, so these fields
  // must change together. The old pattern lines go because a solid fill has none.
  impl->m_solidFill = true;
  impl->m_patternType = kPreDefined;
  impl->m_patternName = OD_T("SOLID");
  impl->m_patternLines.clear();
}

OdDbHatch::HatchStyle OdDbHatch::hatchStyle() const { return HatchStyle(readImpl(this)->m_hatchStyle); }

void OdDbHatch::setHatchStyle(HatchStyle style)
{
  OdDbHatchImpl* impl = writeImpl(this);
  impl->invalidateCache();
  impl->m_hatchStyle = style;
}

double OdDbHatch::pixelSize() const { return readImpl(this)->m_pixelSize; }
void OdDbHatch::setPixelSize(double size) { writeImpl(this)->m_pixelSize = size; }

// ---- pattern -------------------------------------------------------------------------------

OdDbHatch::HatchPatternType OdDbHatch::patternType() const { return HatchPatternType(readImpl(this)->m_patternType); }
OdString OdDbHatch::patternName() const { return readImpl(this)->m_patternName; }
double OdDbHatch::patternAngle() const { return readImpl(this)->m_patternAngle; }
double OdDbHatch::patternScale() const { return readImpl(this)->m_patternScale; }
// Reads the same field as patternScale, so both return the same number.
double OdDbHatch::patternSpace() const { return readImpl(this)->m_patternScale; }
bool OdDbHatch::patternDouble() const { return readImpl(this)->m_patternDouble; }

// ---- loops ---------------------------------------------------------------------------------

int OdDbHatch::numLoops() const { return int(readImpl(this)->m_loops.size()); }

OdInt32 OdDbHatch::loopTypeAt(int index) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  // Raised as an exception because the return value is the type word itself and has no room for an
  // error code.
  if (badIndex(index, impl->m_loops.size())) throw OdError(eInvalidIndex);
  return impl->m_loops[index].m_loopType;
}

OdResult OdDbHatch::getLoopAt(int index, OdArray<OdGeCurve2d*>& edges) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (badIndex(index, impl->m_loops.size())) return eInvalidIndex;
  const OdDbHatchImpl::Loop& loop = impl->m_loops[index];
  if (loop.isPolyline()) return eNotApplicable;
  // Copies the pointers, not the curves, so the caller must not delete them. On either error
  // above, the caller's array is left as it was.
  edges = loop.edges();
  return eOk;
}

OdResult OdDbHatch::getLoopAt(int index, OdArray<OdGePoint2d>& vertices, OdArray<double>& bulges) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (badIndex(index, impl->m_loops.size())) return eInvalidIndex;
  const OdDbHatchImpl::Loop& loop = impl->m_loops[index];
  if (!loop.isPolyline()) return eNotApplicable;
  vertices.clear();
  bulges.clear();
  // A polyline loop that holds no polyline still succeeds and gives two empty arrays; the clearing
  // above ensures no earlier contents survive.
  if (loop.polyline()) {
    vertices = loop.polyline()->vertices();
    bulges = loop.polyline()->bulges();
  }
  return eOk;
}

OdResult OdDbHatch::removeLoopAt(int index)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // Tested before the index, so index 0 on a hatch without loops gives eNotApplicable rather than
  // eInvalidIndex.
  if (impl->m_loops.isEmpty()) return eNotApplicable;
  if (badIndex(index, impl->m_loops.size())) return eInvalidIndex;
  impl->invalidateCache();
  // Later loops move down by one: after removing loop 1 of three, the former loop 2 answers to
  // index 1. A caller removing several should work from the highest index down.
  impl->m_loops.removeAt(unsigned(index));
  return eOk;
}

OdResult OdDbHatch::getAssocObjIdsAt(int index, OdArray<OdDbObjectId>& ids) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  // Cleared before the index check, so a bad index returns an empty list, unlike getLoopAt, which
  // leaves its arrays alone on an error.
  ids.clear();
  if (badIndex(index, impl->m_loops.size())) return eInvalidIndex;
  ids = impl->m_loops[index].m_boundaryObjectIds;
  return eOk;
}

void OdDbHatch::getAssocObjIds(OdArray<OdDbObjectId>& ids) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  ids.clear();
  // Ids come in loop order, and an object that bounds two loops appears twice.
  for (const OdDbHatchImpl::Loop& loop : impl->m_loops)
    for (const OdDbObjectId& id : loop.m_boundaryObjectIds) ids.push_back(id);
}

// ---- seed points ---------------------------------------------------------------------------

int OdDbHatch::numSeedPoints() const { return int(readImpl(this)->m_seedPoints.size()); }

OdResult OdDbHatch::getSeedPointAt(int index, OdGePoint2d& point) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  if (badIndex(index, impl->m_seedPoints.size())) return eInvalidIndex;
  point = impl->m_seedPoints[index];
  return eOk;
}

OdResult OdDbHatch::setSeedPointAt(int index, const OdGePoint2d& point)
{
  OdDbHatchImpl* impl = writeImpl(this);
  if (badIndex(index, impl->m_seedPoints.size())) return eInvalidIndex;
  impl->invalidateCache();
  // Replaces a point in place; the index one past the end is refused, so new points go through
  // appendSeedPoint.
  impl->m_seedPoints[index] = point;
  return eOk;
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point)
{
  OdDbHatchImpl* impl = writeImpl(this);
  impl->invalidateCache();
  impl->m_seedPoints.push_back(point);
}

OdResult OdDbHatch::removeSeedPointAt(int index)
{
  OdDbHatchImpl* impl = writeImpl(this);
  // As in removeLoopAt, an empty list gives eNotApplicable whatever the index.
  if (impl->m_seedPoints.isEmpty()) return eNotApplicable;
  if (badIndex(index, impl->m_seedPoints.size())) return eInvalidIndex;
  impl->invalidateCache();
  impl->m_seedPoints.removeAt(unsigned(index));
  return eOk;
}

// ---- gradient ------------------------------------------------------------------------------

OdString OdDbHatch::gradientName() const { return readImpl(this)->m_gradientName; }
// Shares its field with patternAngle, so a change to either angle shows in both.
double OdDbHatch::gradientAngle() const { return readImpl(this)->m_patternAngle; }
double OdDbHatch::gradientShift() const { return readImpl(this)->m_gradientShift; }
double OdDbHatch::getShadeTintValue() const { return readImpl(this)->m_gradientTint; }
bool OdDbHatch::getGradientOneColorMode() const { return readImpl(this)->m_gradientOneColorMode; }

OdResult OdDbHatch::getGradientColors(OdArray<OdCmColor>& colors, OdArray<double>& values) const
{
  const OdDbHatchImpl* impl = readImpl(this);
  // Without the gradient flag both arrays keep the caller's contents; otherwise they are replaced,
  // with values[i] the position of colors[i].
  if (!impl->m_gradientFill) return eNotApplicable;
  colors = impl->m_gradientColors;
  values = impl->m_gradientValues;
  return eOk;
}
