// OdDbMPolygon: run-time class, the private hatch and the operations forwarded to it,
// drawing, explode, transformation and the save to older releases.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/hatches/OdDbMPolygon.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbPolyline.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbMPolygonImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePolyline2d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbMPolygon, OdDbMPolygonImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbMPolygon, OdDbMPolygon_pseudoConstructor)

OdDbMPolygon::OdDbMPolygon(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbMPolygon::~OdDbMPolygon() = default;

// The hatch is created along with the impl, and the methods here use m_hatch without a null test,
// so it has to stay set for the whole life of the object.
OdDbMPolygonImpl::OdDbMPolygonImpl() : m_hatch(OdDbHatch::createObject())
{
  m_hatch->setHatchStyle(OdDbHatch::kNormal);
}

OdDbMPolygonImpl::~OdDbMPolygonImpl() = default;

// Hands out a writable hatch from a const impl. Const methods of the MPolygon rely on this to
// change the hatch for the length of a call and put it back afterwards.
OdDbHatchImpl* OdDbMPolygonImpl::hatchImpl() const { return implOf(m_hatch.get()); }

void OdDbMPolygonImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // Releases after 12 take the ordinary entity path. For release 12 and older the base preparation
  // is not run at all, because the object is erased instead of being written.
  if (version > kDbRelease12) {
    OdDbEntityImpl::prepareForSave(object, saveType, version);
    return;
  }
  // A null object is tolerated, and one that is already erased is not erased a second time.
  if (object && !object->isErased()) object->erase();
}

namespace
{

// The private hatch is in no database, so its pattern manager is the MPolygon's: the hatch
// borrows the MPolygon's database for one call that may look a pattern up.
class BorrowedDatabase
{
public:
  explicit BorrowedDatabase(const OdDbMPolygonImpl* d) : m_hatch(d->hatchImpl())
  {
    // Lends only when the hatch has no database and the MPolygon has one. A nested borrow
    // therefore finds the database already set, lends nothing and leaves the clearing to the outer
    // one.
    if (m_hatch->database() || !d->database()) return;
    m_hatch->setDatabase(d->database());
    m_lent = true;
  }
  ~BorrowedDatabase()
  {
    // Runs on an exception too, so a pattern call that throws still leaves the hatch without a
    // database.
    if (m_lent) m_hatch->setDatabase(nullptr);
  }
  // A copy would carry m_lent along and take the database away while the other borrower still
  // needs it.
  BorrowedDatabase(const BorrowedDatabase&) = delete;
  BorrowedDatabase& operator=(const BorrowedDatabase&) = delete;

private:
  OdDbHatchImpl* m_hatch;
  bool m_lent = false;
};

// A pattern setter on behalf of the MPolygon: read access first, and write access only when
// the hatch's value changes (a solid fill is refused by the hatch itself).
template <class T, class Setter>
void setPatternValue(OdDbMPolygon* polygon, T current, T value, Setter set)
{
  // Read access is enough for the comparison, so setting an unchanged value on a patterned hatch
  // works on an MPolygon that is open only for reading.
  const OdDbMPolygonImpl* d = readImpl(polygon);
  // A solid fill skips the shortcut: setting angle 0 where the angle is already 0 still reaches
  // the hatch's setter, which gives its refusal instead of a silent success.
  if (!d->m_hatch->isSolidFill() && current == value) return;
  polygon->assertWriteEnabled();
  // Must stay alive until the setter below has returned, since the setter may look the pattern up.
  BorrowedDatabase borrowed(d);
  set(d->m_hatch.get());
}

OdDbHatchImpl* gradientForWrite(OdDbMPolygon* polygon)
{
  // Write access is taken before the gradient test, so a call that ends in eNotApplicable has
  // already passed through writeImpl.
  OdDbHatchImpl* hatch = writeImpl(polygon)->hatchImpl();
  if (!hatch->m_gradientFill) throw OdError(eNotApplicable);
  // The caller stores its new value through the returned pointer right after this. Nothing may
  // rebuild the cache in between, or it would hold the old value.
  hatch->invalidateCache();
  return hatch;
}
}  // namespace

// ---- the hatch's values --------------------------------------------------------------------

OdDbHatchPtr OdDbMPolygon::hatch() { return writeImpl(this)->m_hatch; }
double OdDbMPolygon::elevation() const { return readImpl(this)->hatchImpl()->m_elevation; }
void OdDbMPolygon::setElevation(double elevation) { writeImpl(this)->m_hatch->setElevation(elevation); }
OdGeVector3d OdDbMPolygon::normal() const { return readImpl(this)->hatchImpl()->m_normal; }
void OdDbMPolygon::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_hatch->setNormal(normal); }

OdResult OdDbMPolygon::evaluateHatch(bool underEstimateNumLines)
{
  const OdDbMPolygonImpl* d = readImpl(this);
  OdDbHatchImpl* hatch = d->hatchImpl();
  // The mark is lowered to 0 for this one evaluation when it is 1e10 or more, and the saved value
  // is written back afterwards, so the call leaves the mark as it found it.
  const double mark = hatch->m_evaluationMark;
  if (mark >= 1e10) hatch->m_evaluationMark = 0.0;
  // The dash limit is worked out from the MPolygon's database, as the private hatch has none of
  // its own. Without underestimating, the largest 32-bit value is passed as the limit.
  const OdResult result = hatch->evaluateHatch(underEstimateNumLines ? hatch->dashLimit(d->database()) : 0xFFFFFFFFu);
  hatch->m_evaluationMark = mark;
  return result;
}

OdDbHatch::HatchPatternType OdDbMPolygon::patternType() const { return readImpl(this)->m_hatch->patternType(); }
OdString OdDbMPolygon::patternName() const { return readImpl(this)->m_hatch->patternName(); }

void OdDbMPolygon::setPattern(OdDbHatch::HatchPatternType type, const OdString& name)
{
  // Unlike the single-value setters, this takes write access at once, without comparing the new
  // pattern with the current one.
  const OdDbMPolygonImpl* d = writeImpl(this);
  BorrowedDatabase borrowed(d);
  d->m_hatch->setPattern(type, name);
}

double OdDbMPolygon::patternAngle() const { return readImpl(this)->hatchImpl()->m_patternAngle; }
void OdDbMPolygon::setPatternAngle(double angle)
{
  setPatternValue(this, patternAngle(), angle, [&](OdDbHatch* h) { h->setPatternAngle(angle); });
}
double OdDbMPolygon::patternScale() const { return readImpl(this)->hatchImpl()->m_patternScale; }
void OdDbMPolygon::setPatternScale(double scale)
{
  setPatternValue(this, patternScale(), scale, [&](OdDbHatch* h) { h->setPatternScale(scale); });
}
double OdDbMPolygon::patternSpace() const { return readImpl(this)->hatchImpl()->m_patternScale; }
void OdDbMPolygon::setPatternSpace(double space)
{
  setPatternValue(this, patternSpace(), space, [&](OdDbHatch* h) { h->setPatternSpace(space); });
}
bool OdDbMPolygon::patternDouble() const { return readImpl(this)->hatchImpl()->m_patternDouble; }
void OdDbMPolygon::setPatternDouble(bool isDouble)
{
  setPatternValue(this, patternDouble(), isDouble, [&](OdDbHatch* h) { h->setPatternDouble(isDouble); });
}

int OdDbMPolygon::numPatternDefinitions() const
{
  const OdDbMPolygonImpl* d = readImpl(this);
  // Needed even for a query: counting the definitions may require the pattern to be looked up
  // first.
  BorrowedDatabase borrowed(d);
  return d->m_hatch->numPatternDefinitions();
}

void OdDbMPolygon::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                          double& offsetY, OdArray<double>& dashes) const
{
  const OdDbMPolygonImpl* d = readImpl(this);
  BorrowedDatabase borrowed(d);
  d->m_hatch->getPatternDefinitionAt(index, angle, baseX, baseY, offsetX, offsetY, dashes);
}

OdCmColor OdDbMPolygon::patternColor() const { return readImpl(this)->m_hatch->color(); }
// The pattern's colour is the private hatch's entity colour. The MPolygon's own colour is separate
// and is used for the outlines in subWorldDraw.
void OdDbMPolygon::setPatternColor(const OdCmColor& color) { writeImpl(this)->m_hatch->setColor(color, true); }
OdResult OdDbMPolygon::getArea(double& area) const { return readImpl(this)->m_hatch->getArea(area); }
OdGeVector2d OdDbMPolygon::getOffsetVector() const { return readImpl(this)->hatchImpl()->m_offsetVector; }
int OdDbMPolygon::numMPolygonLoops() const { return int(readImpl(this)->hatchImpl()->m_loops.size()); }

OdResult OdDbMPolygon::getMPolygonLoopAt(int index, OdArray<OdGePoint2d>& vertices, OdArray<double>& bulges) const
{
  const OdDbHatchImpl* hatch = readImpl(this)->hatchImpl();
  if (index < 0 || unsigned(index) >= hatch->m_loops.size()) return eInvalidInput;
  const OdGePolyline2d* polyline = hatch->m_loops[unsigned(index)].polyline();
  // A loop without a polyline still counts in numMPolygonLoops, so a valid index can end here.
  if (!polyline) return eInvalidInput;
  // These are the stored coordinates: m_offsetVector is not added, whereas drawing and explode do
  // add it.
  vertices = polyline->vertices();
  // Assigned only when the polyline has bulges. Otherwise the caller's array keeps its contents,
  // so pass in an empty one.
  if (polyline->hasBulges()) bulges = polyline->bulges();
  return eOk;
}

// ---- gradient ------------------------------------------------------------------------------

void OdDbMPolygon::setGradientAngle(double angle) { gradientForWrite(this)->m_patternAngle = angle; }
void OdDbMPolygon::setGradientOneColorMode(bool oneColorMode) { gradientForWrite(this)->m_gradientOneColorMode = oneColorMode; }
void OdDbMPolygon::setGradientName(const OdString& name) { gradientForWrite(this)->m_gradientName = name; }
void OdDbMPolygon::setGradientShift(float shift) { writeImpl(this)->hatchImpl()->m_gradientShift = shift; }

void OdDbMPolygon::setGradientColors(unsigned count, const OdCmColor* colors, const double* values)
{
  implOf(this)->m_hatch->setGradientColors(count, colors, values);
}

// ---- drawing, explode and transformation ---------------------------------------------------

bool OdDbMPolygon::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbMPolygonImpl* d = readImpl(this);
  const OdDbHatchImpl* hatch = d->hatchImpl();
  OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
  // The pattern is drawn first in the hatch's colour; the traits are then switched to the
  // MPolygon's colour for the loop outlines.
  traits.setColor(OdUInt16(d->m_hatch->colorIndex()));
  {
    BorrowedDatabase borrowed(d);
    d->m_hatch->worldDraw(worldDraw);
  }
  traits.setColor(OdUInt16(colorIndex()));
  // With the normal along Z, plane and world coordinates agree, and the transformation of each
  // point is skipped.
  const bool inPlane = hatch->m_normal.isEqualTo(OdGeVector3d::kZAxis);
  const OdGeMatrix3d toWorld = inPlane ? OdGeMatrix3d::kIdentity : OdGeMatrix3d::planeToWorld(hatch->m_normal);
  OdGePoint2dArray samples;
  samples.setPhysicalLength(128);
  OdGePoint3dArray points;
  for (const OdDbHatchImpl::Loop& loop : hatch->m_loops) {
    const OdGePolyline2d* polyline = loop.polyline();
    if (!polyline) continue;
    hatch->loopPoints(loop, 0.0, samples);
    points.clear();
    for (const OdGePoint2d& s : samples) {
      // Offset and elevation belong to the hatch plane, so they are applied before toWorld. A
      // sample (2, 3) with offset (10, 0) and elevation 5 becomes (12, 3, 5), and only then is it
      // turned into world space.
      OdGePoint3d p(s.x + hatch->m_offsetVector.x, s.y + hatch->m_offsetVector.y, hatch->m_elevation);
      if (!inPlane) p.transformBy(toWorld);
      // The samples of one segment end where the next begin: each point is drawn once.
      if (points.isEmpty() || !points.last().isEqualTo(p)) points.push_back(p);
    }
    // Guards the first() and last() calls below, which need at least one point.
    if (points.isEmpty()) continue;
    // The closing segment has to be given explicitly: a closed square sampled as four distinct
    // points is sent as five, the fifth equal to the first.
    if (polyline->isClosed() && !points.last().isEqualTo(points.first())) points.push_back(points.first());
    worldDraw->geometry().polyline(OdInt32(points.size()), points.getPtr());
  }
  return true;
}

void OdDbMPolygon::saveAs(OdGiWorldDraw*, int) const {}

OdResult OdDbMPolygon::subExplode(OdRxObjectPtrArray& entitySet) const
{
  // Explode gives one polyline per loop that has one; the pattern itself yields no entities.
  const OdDbHatchImpl* hatch = readImpl(this)->hatchImpl();
  for (const OdDbHatchImpl::Loop& loop : hatch->m_loops) {
    const OdGePolyline2d* shape = loop.polyline();
    if (!shape) continue;
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setPropertiesFrom(this, true);
    polyline->setNormal(hatch->m_normal);
    polyline->setElevation(hatch->m_elevation);
    const OdGePoint2dArray& vertices = shape->vertices();
    const OdGeDoubleArray& bulges = shape->bulges();
    // The bulge array may be shorter than the vertex array, and missing entries count as 0. Four
    // vertices with no bulges give four straight segments.
    for (unsigned i = 0; i < vertices.size(); ++i)
      polyline->addVertexAt(i, vertices[i] + hatch->m_offsetVector, i < bulges.size() ? bulges[i] : 0.0, -1.0, -1.0);
    // Set for every loop without consulting isClosed, which the drawing code does consult.
    polyline->setClosed(true);
    entitySet.append(OdRxObjectPtr(polyline.get()));
  }
  return eOk;
}

OdResult OdDbMPolygon::subTransformBy(const OdGeMatrix3d& xform)
{
  // Transforming the hatch is enough, because the loops, normal, elevation and offset are all kept
  // there and read from there.
  return writeImpl(this)->m_hatch->transformBy(xform);
}

void OdDbMPolygon::subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents)
{
  OdDbEntity::subSetDatabaseDefaults(database, doSubents);
  // The hatch is no database object of its own, so its defaults are set only from here, and only
  // when the caller asks for subentities.
  if (doSubents) implOf(this)->m_hatch->setDatabaseDefaults(database, false);
}
