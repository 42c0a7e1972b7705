// The explode collector: a vectorizer whose primitives become entities that are not in a
// database, with the traits current when each was drawn.
#include "database/entities/OdGiDrawObjectForExplode.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/gi/OdGiDrawable.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdErrorContextWithId.h"
#include "database/symtab/OdDbTextStyleTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/gi/OdGiTextExtents.h"

namespace
{
// Runs an entity's own drawing code and gathers the results in m_made, which explode hands to the
// caller once the draw has ended. Primitives arrive either directly at methods such as circle,
// shell and text, or through the conveyor at polylineOut and the emit methods, by then in world
// coordinates. Most makers end in collectEntity, which moves the new entity to world space if
// needed, stamps it with m_entityTraitsData and appends it. Nested entities that can be copied
// whole bypass that step and go in through listEntity. The traits therefore have to be set before
// the primitives that use them, and entryTransform has to know which of the two paths is running.
const double kPi = 3.14159265358979323846;
// Serves as the zero limit for radii and for the cross product of three points, and as the slack
// by which a sweep may fall short of a full turn.
const double kTol = 1e-10;
const OdGeTolerance kExplodeTol = {kTol, kTol};

// The angle of a world vector in the object system of the normal, in [0, 2pi).
double planeAngle(const OdGeVector3d& v, const OdGeVector3d& normal)
{
  OdGeVector3d inPlane = v;
  inPlane.transformBy(OdGeMatrix3d::worldToPlane(normal));
  // atan2 gives negative angles for the lower half plane, which the next step lifts by one turn: a
  // vector along -y gives -pi/2 and comes back as 3pi/2. The z left after the transform plays no
  // part, so the vector need not lie in the plane.
  double angle = std::atan2(inPlane.y, inPlane.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

// Cuts one shell face (its holes following) into triangles of the shell's vertex numbers.
class ShellFaceSplitter : public OdGiGeometrySimplifier
{
public:
  // Three vertex numbers per triangle, in the order the triangles come out.
  std::vector<OdInt32> m_triangles;
  void triangleOut(const OdInt32* vertices, const OdGeVector3d*) override
  {
    m_triangles.insert(m_triangles.end(), vertices, vertices + 3);
  }
};

// Face records hold their vertex numbers as 16-bit integers.
const OdInt32 kFaceVertexLimit = 32767;

// Whether face data holds what the made faces take (colours, layers, visibility, materials,
// mappers, transparency); normals and selection markers are not taken.
bool carriesFaceProperties(const OdGiFaceData* faceData)
{
  // The answer picks the entity kind: mesh then builds a polyface mesh instead of a polygon mesh,
  // and shell does not reduce the data to a single face, because the per-face values are put on
  // face records.
  return faceData && (faceData->colors() || faceData->trueColors() || faceData->layerIds() || faceData->visibility() ||
                      faceData->materials() || faceData->mappers() || faceData->transparency());
}

}  // namespace

OdRxObject* OdGiDrawObjectForExplode::Context::database() const { return m_database; }

OdSmartPtr<OdGiDrawable> OdGiDrawObjectForExplode::Context::drawableById(OdDbStub*) const
{
  // Drawables given by id come back null here; nested content reaches the collector through draw
  // instead.
  return OdSmartPtr<OdGiDrawable>();
}

OdGiDrawObjectForExplode::OdGiDrawObjectForExplode()
{
  // Invisible entities and those on layers that are off or frozen still give their parts; without
  // these flags an explode of such an entity could come out empty.
  setVectorizerFlags(kDrawInvisible | kDrawLayerOff | kDrawLayerFrozen, true);
  setContext(&m_context);
  OdGiGeometrySimplifier::setDrawContext(this);
  // The conveyor ends in this same object, seen as a simplifier: what it reduces to simpler
  // geometry comes back through polylineOut and the emit methods.
  output().setDestination(static_cast<OdGiGeometrySimplifier&>(*this));
}

OdGiDrawObjectForExplode::~OdGiDrawObjectForExplode()
{
  // Both pointers lead back into this object (the context is a member), so they are taken out
  // before members and bases are destroyed.
  OdGiGeometrySimplifier::setDrawContext(nullptr);
  setContext(nullptr);
}

// Entities may ask for this while they draw and give other geometry for an explode than for the
// display.
OdGiRegenType OdGiDrawObjectForExplode::regenType() const { return kOdGiForExplode; }

// Nothing is resolved, so a colour or linetype set as ByLayer stays ByLayer in the traits and
// reaches the made entities that way.
void OdGiDrawObjectForExplode::resolveTraits(const OdGiSubEntityTraitsValues*, OdGiSubEntityTraitsValues&) {}

OdResult OdGiDrawObjectForExplode::explode(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet)
{
  // The caller's array may already hold entries, so success is judged by growth, not by size: 5
  // before and 5 after is still eCanNotExplodeEntity.
  const OdUInt32 before = entitySet.size();
  // Null for an entity outside a drawing. The made entities then get no database, and the text
  // methods skip the steps that look up styles or measure.
  m_database = entity->database();
  m_context.m_database = m_database;
  startVectorization();
  // The vectorization ends however the drawing does.
  struct Finish
  {
    OdGiBaseVectorizer& vectorizer;
    ~Finish() { vectorizer.finishVectorization(); }
  } finish{*this};
  // The traits have to be in place before the draw, since makers copy m_entityTraitsData at the
  // moment a primitive arrives.
  prepareTraits(entity);
  m_budget.setLimits(kExplodeLimit, kExplodeLimit);
  m_budget.reset();
  drawWithFallback(entity);
  // A spent budget gives up the whole result rather than returning part of it: nothing has been
  // appended to entitySet yet, so the caller's array is unchanged.
  if (m_budget.spent()) {
    m_made.clear();
    return eCanNotExplodeEntity;
  }
  for (const OdRxObjectPtr& made : m_made) entitySet.append(made);
  return entitySet.size() > before ? eOk : eCanNotExplodeEntity;
}

void OdGiDrawObjectForExplode::prepareTraits(const OdDbEntity* entity)
{
  // Starting from fresh values keeps traits of an earlier draw out; the entity's own attributes
  // are then written over them.
  m_entityTraitsData = OdGiSubEntityTraitsValues();
  setAllTraitsChanged();
  entity->setAttributes(this);
}

void OdGiDrawObjectForExplode::drawWithFallback(const OdDbEntity* entity)
{
  // A true result means the world draw was complete; false asks for the viewport draw as well.
  if (entity->worldDraw(this)) return;
  // An explode has no viewport: a viewport draw that asks for one leaves what the world draw gave
  // (and nothing of its own half-way output), as it did before the fallback existed.
  const OdUInt32 made = m_made.size();
  try {
    entity->viewportDraw(viewportDraw());
  } catch (const OdError& error) {
    // Other errors go on to the caller of explode; Finish still ends the vectorization while the
    // stack unwinds.
    if (error.code() != eNotApplicable) throw;
    m_made.resize(made);
  }
}

// With true, a nested entity that cannot be copied is exploded just when its transform answered
// eExplodeBeforeTransform; after another failure it goes straight to primitives.
void OdGiDrawObjectForExplode::draw(const OdGiDrawable* drawable) { drawNestedDrawable(drawable, true); }

// Tries up to three ways in turn: a copy of the whole entity in world space, the parts of its own
// explode, and last its primitives. A drawable that is not an entity, or a collector whose
// takesNestedWhole gives false, goes directly to the last.
void OdGiDrawObjectForExplode::drawNestedDrawable(const OdGiDrawable* drawable, bool explodeOnlyBeforeTransform)
{
  if (!drawable) return;
  const OdDbEntity* entity = OdDbEntityDrawable::entityOf(drawable);
  if (!entity || !takesNestedWhole()) {
    drawIntoPrimitives(drawable);
    return;
  }
  OdDbEntityPtr copy;
  OdResult result = eOk;
  const OdGeMatrix3d toWorld = getModelToWorldTransform();
  // Under an identity matrix a plain clone is enough, so entities that refuse a transformed copy
  // can still be kept whole.
  if (toWorld.isEqualTo(OdGeMatrix3d::kIdentity)) {
    copy = OdDbEntity::castFrom(entity->clone().get());
    if (copy.isNull()) result = eNotApplicable;
  } else {
    try {
      // Failure may come back as a result or as an exception. Both end in result, because its code
      // decides below whether an explode is tried.
      result = entity->getTransformedCopy(toWorld, copy);
    } catch (const OdError& error) {
      result = error.code();
    }
    // A copy left behind by a failed transform must not be listed.
    if (result != eOk) copy = nullptr;
  }
  if (!copy.isNull()) {
    // The copy keeps its own layer, colour and other properties and is in world space already, so
    // it passes by collectEntity, which would transform and restamp it.
    listEntity(copy.get());
    return;
  }
  // Its explode's parts, drawn in turn; where that gives nothing (or the failure asks for no
  // explode) its primitives, so that nothing drawn is lost.
  if ((!explodeOnlyBeforeTransform || result == eExplodeBeforeTransform) && m_nestedDepth < 16) {
    OdRxObjectPtrArray parts;
    try {
      entity->explode(parts);
    } catch (const OdError&) {
      // An explode that throws may have appended some parts. Dropping them sends the entity to its
      // primitives instead of drawing half of it.
      parts.clear();
    }
    if (!parts.isEmpty()) {
      // Drawing a part can come back to this method and explode again. The count stops that at 16
      // levels, after which an entity that cannot be copied goes to its primitives, so parts that
      // yield further parts cannot recurse without end.
      ++m_nestedDepth;
      for (const OdRxObjectPtr& part : parts) {
        OdDbEntityPtr piece = OdDbEntity::castFrom(part.get());
        if (!piece.isNull()) {
          // The parts are in the coordinates of the entity they came from, so they are drawn under
          // the same model matrix, which is applied to their copies in turn.
          OdDbEntityDrawable nested(piece.get());
          draw(&nested);
        }
      }
      --m_nestedDepth;
      return;
    }
  }
  drawIntoPrimitives(drawable);
}

void OdGiDrawObjectForExplode::drawIntoPrimitives(const OdGiDrawable* drawable)
{
  // The nested drawable sets its own traits. Putting the saved ones back keeps its colour or layer
  // off what the outer entity draws next.
  const OdGiSubEntityTraitsValues saved = m_entityTraitsData;
  drawable->dispatchSetAttributes(this);
  drawable->dispatchWorldDraw(this);
  m_entityTraitsData = saved;
}

void OdGiDrawObjectForExplode::listEntity(OdDbEntity* entity) { m_made.append(OdRxObjectPtr(entity)); }

void OdGiDrawObjectForExplode::polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker)
{
  makeCurveFromPoints(n, points);
}

void OdGiDrawObjectForExplode::polygon(OdInt32 n, const OdGePoint3d* points)
{
  // The corner count picks the result: three or four make a solid, two a line, fewer nothing, and
  // five or more a closed outline, with a filled shell before it when the fill type asks for one.
  if (n == 3 || n == 4) {
    makeSolidFromPolygon(n, points);
    return;
  }
  if (n < 3) {
    makeCurveFromPoints(n, points);
    return;
  }
  if (m_entityTraitsData.m_fillType == kOdGiFillAlways) {
    // The face list of a single loop: for five points it becomes {5, 0, 1, 2, 3, 4}.
    std::vector<OdInt32> faces(1, n);
    for (OdInt32 i = 0; i < n; ++i) faces.push_back(i);
    shell(n, points, OdInt32(faces.size()), faces.data(), nullptr, nullptr, nullptr);
  }
  std::vector<OdGePoint3d> closed(points, points + n);
  // Repeating the first point makes the ends equal, which is how makeCurveFromPoints knows to
  // close the polyline.
  closed.push_back(points[0]);
  makeCurveFromPoints(OdInt32(closed.size()), closed.data());
}

// World points: through the conveyor to the simplifier's curve output.
void OdGiDrawObjectForExplode::worldLine(const OdGePoint3d points[2]) { OdGiBaseVectorizer::worldLine(points); }

OdGeMatrix3d OdGiDrawObjectForExplode::entryTransform() const
{
  // The matrix still owed to incoming points. Points that came down the conveyor are in world
  // space already, and a second transform would misplace them.
  return m_inModel ? getModelToWorldTransform() : OdGeMatrix3d();
}

void OdGiDrawObjectForExplode::polylineOut(OdInt32 n, const OdGePoint3d* points)
{
  // Runs the maker shared with the direct path as world input, so that entryTransform adds
  // nothing. The emit methods below work the same way.
  inWorld([&]() { makeCurveFromPoints(n, points); });
}

void OdGiDrawObjectForExplode::emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                         const OdInt32* faceList, const OdGiEdgeData* edgeData,
                                         const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  inWorld([&]() { shell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData); });
}

void OdGiDrawObjectForExplode::emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices,
                                        const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                                        const OdGiVertexData* vertexData)
{
  inWorld([&]() { mesh(rows, columns, vertices, edgeData, faceData, vertexData); });
}

void OdGiDrawObjectForExplode::emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                          const OdGeVector3d*)
{
  inWorld([&]() { circle(center, radius, normal); });
}

void OdGiDrawObjectForExplode::emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b,
                                                       const OdGePoint3d& c, const OdGeVector3d*)
{
  inWorld([&]() { circle(a, b, c); });
}

void OdGiDrawObjectForExplode::emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                               const OdGeVector3d& start, double sweep, OdGiArcType type,
                                               const OdGeVector3d*)
{
  inWorld([&]() { circularArc(center, radius, normal, start, sweep, type); });
}

void OdGiDrawObjectForExplode::emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b,
                                                    const OdGePoint3d& c, OdGiArcType type, const OdGeVector3d*)
{
  inWorld([&]() { circularArc(a, b, c, type); });
}

void OdGiDrawObjectForExplode::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  // A full sweep makes addArc build a circle, which has no start, so the perpendicular vector
  // merely fills the argument.
  addArc(center, radius, normal, normal.perpVector(), 2.0 * kPi, kOdGiArcSimple);
}

void OdGiDrawObjectForExplode::circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
{
  OdGePoint3d center;
  OdGeVector3d normal;
  double radius = 0.0;
  // Points on one line define no circle and give no entity here; the arc through three points
  // falls back to a straight line instead.
  if (circleThrough(a, b, c, center, normal, radius))
    addArc(center, radius, normal, a - center, 2.0 * kPi, kOdGiArcSimple);
}

void OdGiDrawObjectForExplode::circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type)
{
  OdGePoint3d center;
  OdGeVector3d normal;
  double radius = 0.0;
  if (!circleThrough(a, b, c, center, normal, radius)) {
    const OdGePoint3d ends[2] = {a, c};
    makeCurveFromPoints(2, ends);
    return;
  }
  // The normal comes from the order a, b, c, so the angle measured about it from a to c passes
  // through b. For (1,0), (0,1), (0,-1) the centre is the origin, the normal +z and the sweep
  // 3pi/2.
  addArc(center, radius, normal, a - center, (a - center).angleTo(c - center, normal), type);
}

void OdGiDrawObjectForExplode::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                 double sweep, OdGiArcType type)
{
  addArc(center, radius, normal, start, sweep, type);
}

void OdGiDrawObjectForExplode::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType)
{
  // Guards the division below; the negated comparison also turns away a radius that is not a
  // number.
  if (!(arc.majorRadius() > kTol)) return;
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  // The ellipse takes its major axis as a vector of full length and the minor one as a ratio:
  // radii 4 and 2 give 0.5. The arc type is not used, so an elliptical sector gets no fill.
  ellipse->set(arc.center(), arc.normal(), arc.majorAxis() * arc.majorRadius(), arc.minorRadius() / arc.majorRadius(),
               arc.startAng(), arc.endAng());
  collectEntity(ellipse.get(), true);
}

void OdGiDrawObjectForExplode::pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs)
{
  const unsigned n = polyline.numVerts();
  if (n == 0) return;
  // Index and segment count both 0 mean the whole polyline. If a database polyline stands behind
  // it, that is kept as one entity.
  if (copiesPolylines() && fromIndex == 0 && numSegs == 0) {
    OdDbEntityPtr whole = OdDbEntity::castFrom(polyline.getDbPolyline().get());
    if (!whole.isNull()) {
      OdDbEntityPtr copy = OdDbEntity::castFrom(whole->clone().get());
      if (!copy.isNull()) {
        // collectEntity transforms and restamps what it is given, so it gets the clone and the
        // source polyline stays as it was.
        collectEntity(copy.get(), true);
        return;
      }
    }
  }
  // Parts of polylines, and polylines not copied, go down the conveyor.
  OdGiBaseVectorizer::pline(polyline, fromIndex, numSegs);
}

void OdGiDrawObjectForExplode::mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*,
          const OdGiFaceData* faceData, const OdGiVertexData*)
{
  // A grid needs two rows and two columns to hold a cell, and both counts are stored as 16-bit
  // numbers further down.
  if (!vertices || rows < 2 || columns < 2 || rows >= kFaceVertexLimit || columns >= kFaceVertexLimit) return;
  const OdInt32 count = rows * columns;
  if (carriesFaceProperties(faceData)) {
    OdDbPolyFaceMeshPtr made = OdDbPolyFaceMesh::createObject();
    for (OdInt32 i = 0; i < count; ++i) appendFaceVertex(made.get(), vertices[i]);
    OdInt32 face = 0;
    for (OdInt32 r = 1; r < rows; ++r)
      for (OdInt32 c = 1; c < columns; ++c, ++face) {
        OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
        // Face records count vertices from 1, row by row. With 3 columns, the first cell (r = 1, c
        // = 1) gets 1, 2, 5, 4, which runs around the cell rather than across it.
        const OdInt32 corners[4] = {(r - 1) * columns + c, (r - 1) * columns + c + 1, r * columns + c + 1,
                                    r * columns + c};
        for (OdUInt16 k = 0; k < 4; ++k) record->setVertexAt(k, OdInt16(corners[k]));
        // A face not marked visible stays in this mesh with its four edges hidden, whereas shell
        // leaves out a face marked invisible.
        if (const OdUInt8* visibility = faceData->visibility())
          if (visibility[face] != kOdGiVisible)
            for (OdUInt16 k = 0; k < 4; ++k) record->makeEdgeInvisibleAt(k);
        applyFaceData(record.get(), faceData, face);
        made->appendFaceRecord(record.get());
      }
    collectEntity(made.get(), true);
    return;
  }
  OdDbPolygonMeshPtr made = OdDbPolygonMesh::createObject();
  made->setMCount(OdInt16(rows));
  made->setNCount(OdInt16(columns));
  // The vertices go in row by row, so the column runs fastest; that is the order in which M rows
  // of N columns are read back.
  for (OdInt32 i = 0; i < count; ++i) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
    vertex->setPosition(vertices[i]);
    applyCurrentTraits(vertex.get());
    made->addVertex(vertex.get());
  }
  collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
           const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*)
{
  // The loops below index the lists without further tests, so counts and vertex numbers have to be
  // checked first.
  if (!isSoundShell(numVertices, vertices, faceListSize, faceList)) return;
  if (numVertices >= kFaceVertexLimit) {
    // Vertex numbers from 32767 up do not go into one mesh; the shell is cut into runs that come
    // back through this method.
    splitLargeShell(vertices, faceListSize, faceList, edgeData, faceData);
    return;
  }
  const OdInt32 k = faceList[0];
  // One loop that fills the list and has three or four corners, as in {3, 0, 1, 2} with size 4,
  // needs no mesh and becomes a single face, unless faces or edges carry properties of their own.
  if (numVertices <= 4 && faceListSize <= 5 && faceListSize == k + 1 && k >= 3 && !carriesFaceProperties(faceData) &&
      !(edgeData && (edgeData->colors() || edgeData->trueColors() || edgeData->layerIds()))) {
    OdDbFacePtr face = OdDbFace::createObject();
    // A face has four corners, so a triangle repeats its last one: the list entries taken are 0,
    // 1, 2, 2.
    for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, vertices[faceList[1 + (i < k ? i : k - 1)]]);
    if (edgeData && edgeData->visibility())
      for (OdUInt16 i = 0; i < OdUInt16(k); ++i)
        if (edgeData->visibility()[i] == kOdGiInvisible) face->makeEdgeInvisibleAt(i);
    collectEntity(face.get(), true);
    return;
  }
  OdDbPolyFaceMeshPtr made = OdDbPolyFaceMesh::createObject();
  for (OdInt32 i = 0; i < numVertices; ++i) appendFaceVertex(made.get(), vertices[i]);
  const OdUInt8* edgeVisibility = edgeData ? edgeData->visibility() : nullptr;
  std::vector<OdInt32> triangles;
  bool any = false;
  // Number of the current face's first edge in the edge data, which counts edges through the whole
  // list.
  OdInt32 edge = 0;
  OdInt32 faceNumber = 0;
  // One step covers a face with its holes, whose counts are negative: {4, 0, 1, 2, 3, -3, 4, 5, 6}
  // gives end = 9. faceNumber thus rises once for the group, as face data has one entry per face
  // and none for a hole.
  for (OdInt32 pos = 0; pos < faceListSize; ++faceNumber) {
    // The face and the holes that follow it.
    OdInt32 end = pos + 1 + std::abs(faceList[pos]);
    while (end < faceListSize && faceList[end] < 0) end += 1 + (-faceList[end]);
    const OdInt32 n = std::abs(faceList[pos]);
    const bool shown = !(faceData && faceData->visibility() && faceData->visibility()[faceNumber] == kOdGiInvisible);
    // The test on end tells that no hole follows; such a triangle or quadrilateral fits a face
    // record as it is.
    if (shown && n >= 3 && n <= 4 && end == pos + 1 + n) {
      OdInt32 edges[4];
      for (OdInt32 i = 0; i < n; ++i) edges[i] = edge + i;
      appendFaceRecord(made.get(), n, faceList + pos + 1, edges, edgeVisibility, faceData, faceNumber);
      any = true;
    } else if (shown && n >= 3) {
      // Larger faces and faces with holes go as triangles; an edge of a triangle is shown when
      // it runs along a loop of the face.
      triangulateFace(numVertices, vertices, end - pos, faceList + pos, triangles);
      for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const OdInt32* tri = &triangles[t];
        OdInt32 edges[3];
        // In a pentagon 0 to 4, the triangle 0, 1, 2 gets the face's first two edges, while its
        // side 2 to 0 cuts through the inside and gets -1, which hides it.
        for (int i = 0; i < 3; ++i) edges[i] = loopEdge(faceList, pos, end, edge, tri[i], tri[(i + 1) % 3]);
        appendFaceRecord(made.get(), 3, tri, edges, edgeVisibility, faceData, faceNumber);
        any = true;
      }
    }
    // Edges of skipped faces and of holes are counted too; otherwise the visibility of later faces
    // would shift. A face of 4 corners with a hole of 3 moves the number on by 7.
    for (OdInt32 loop = pos; loop < end; loop += 1 + std::abs(faceList[loop])) edge += std::abs(faceList[loop]);
    pos = end;
  }
  // When no face was shown or could be cut into triangles, the mesh has vertices but no faces and
  // is not listed.
  if (any) collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::xline(const OdGePoint3d& first, const OdGePoint3d& second)
{
  OdDbXlinePtr made = OdDbXline::createObject();
  made->setOriginPoint(first);
  made->setDirection(second - first);
  collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::ray(const OdGePoint3d& base, const OdGePoint3d& through)
{
  OdDbRayPtr made = OdDbRay::createObject();
  made->setOriginPoint(base);
  made->setDirection(through - base);
  collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::nurbs(const OdGeNurbCurve3d& curve)
{
  if (curve.numControlPoints() == 0) return;
  collectEntity(odDbSplineOfCurve(curve, 1e-10).get(), true);
}

// Clipping is left out of an explode: entities are made whole even where a boundary would cut them
// on display.
void OdGiDrawObjectForExplode::pushClipBoundary(OdGiClipBoundary*) {}

void OdGiDrawObjectForExplode::popClipBoundary() {}

// False would send nested entities to their primitives without trying to copy them.
bool OdGiDrawObjectForExplode::takesNestedWhole() const { return true; }

// False would send whole polylines down the conveyor, as parts of polylines go now.
bool OdGiDrawObjectForExplode::copiesPolylines() const { return true; }

// False would leave sectors and chords as bare curves without their solid fill.
bool OdGiDrawObjectForExplode::makesFillHatches() const { return true; }

void OdGiDrawObjectForExplode::makeCurveFromPoints(OdInt32 n, const OdGePoint3d* points)
{
  if (n < 2 || !points) return;
  std::vector<OdGePoint3d> world(points, points + n);
  // The points are moved to world here, since plane, normal and elevation are worked out from
  // them. The entities are therefore collected without a further transform.
  const OdGeMatrix3d toWorld = entryTransform();
  if (!toWorld.isEqualTo(OdGeMatrix3d::kIdentity))
    for (OdGePoint3d& point : world) point.transformBy(toWorld);
  const double thickness = m_entityTraitsData.m_thickness;
  if (n == 2) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(world[0]);
    line->setEndPoint(world[1]);
    line->setThickness(thickness);
    collectEntity(line.get(), false);
    return;
  }
  const OdGeTolerance tol = kExplodeTol;
  const bool closed = world.front().isEqualTo(world.back(), tol);
  // The repeated end point is replaced by the closed flag: a square given as five points becomes a
  // closed polyline of four vertices.
  if (closed) world.pop_back();
  OdGeVector3d normal;
  // A 2D polyline needs a plane. Points off a common plane or on one line become a 3D polyline, as
  // do lists with too few points once the repeated end is gone: A, B, A leaves two.
  if (world.size() < 3 || odGeCalculateNormal(world.data(), int(world.size()), &normal, tol) != kOdGePlaneOk) {
    OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& point : world) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(point);
      // Vertices are entities with properties of their own, so they are stamped as well as the
      // polyline.
      applyCurrentTraits(vertex.get());
      made->appendVertex(vertex.get());
    }
    if (closed) made->makeClosed();
    collectEntity(made.get(), false);
    return;
  }
  OdGeMatrix3d toPlane;
  // A normal along -z is turned to +z as well. toPlane then stays the identity, and the x and y of
  // the points are kept as drawn.
  if (normal.isParallelTo(OdGeVector3d::kZAxis)) normal = OdGeVector3d::kZAxis;
  else toPlane = OdGeMatrix3d::worldToPlane(normal);
  for (OdGePoint3d& point : world) point.transformBy(toPlane);
  const double elevation = world.front().z;
  OdDb2dPolylinePtr made = OdDb2dPolyline::createObject();
  made->setNormal(normal);
  made->setElevation(elevation);
  made->setThickness(thickness);
  for (const OdGePoint3d& point : world) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    // The first point's height becomes the elevation and is taken off the vertices: points at z =
    // 5 give elevation 5 and vertices at 0.
    vertex->setPosition(OdGePoint3d(point.x, point.y, point.z - elevation));
    applyCurrentTraits(vertex.get());
    made->appendVertex(vertex.get());
  }
  if (closed) made->makeClosed();
  collectEntity(made.get(), false);
}

void OdGiDrawObjectForExplode::makeSolidFromPolygon(OdInt32 n, const OdGePoint3d* points)
{
  OdGeVector3d normal;
  if (odGeCalculateNormal(points, n, &normal, kExplodeTol) == kOdGePlaneOk) {
    OdGeVector3d sum;
    // The call above just tests that the points share a plane; the direction comes from this sum
    // over the triangles at the first point, so it follows the drawing order. The unit square
    // drawn counterclockwise gives 1 + 1 along +z.
    for (OdInt32 i = 1; i + 1 < n; ++i) sum += (points[i] - points[0]).crossProduct(points[i + 1] - points[0]);
    if (!sum.isZeroLength()) {
      const OdGeVector3d unit = sum.normal();
      makeSolidWithNormal(n, points, &unit);
      return;
    }
  }
  // Corners without a common plane, or whose triangles cancel out as in a crossed quadrilateral,
  // leave the solid its initial normal.
  makeSolidWithNormal(n, points, nullptr);
}

void OdGiDrawObjectForExplode::makeSolidWithNormal(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal)
{
  OdDbSolidPtr made = OdDbSolid::createObject();
  OdDbSolidImpl* impl = implOf(made.get());
  if (normal) impl->m_normal = *normal;
  // The corners are held in the object system of the normal.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(impl->m_normal);
  // A solid holds its last two corners crosswise: the third point goes to slot 3 and the fourth to
  // slot 2. Stored in drawing order, a square would fill as a bow tie.
  const int order[4] = {0, 1, 3, 2};
  for (int i = 0; i < 4; ++i) {
    // A triangle gives its last point twice, so slots 2 and 3 hold the same corner.
    OdGePoint3d corner = points[i < n ? i : n - 1];
    corner.transformBy(toPlane);
    impl->m_corners[order[i]] = corner;
  }
  collectEntity(made.get(), true);
}

bool OdGiDrawObjectForExplode::isSoundShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                                            const OdInt32* faceList)
{
  if (!vertices || !faceList || numVertices <= 0 || faceListSize <= 0) return false;
  for (OdInt32 pos = 0; pos < faceListSize;) {
    const OdInt32 n = faceList[pos];
    // INT32_MIN has no positive counterpart, so it is turned away before abs. The second test
    // keeps the loop inside the list: in a list of 4, a count of 3 at the start just fits and 4
    // does not.
    if (n == INT32_MIN || std::abs(n) > faceListSize - pos - 1) return false;
    for (OdInt32 k = 1; k <= std::abs(n); ++k)
      if (faceList[pos + k] < 0 || faceList[pos + k] >= numVertices) return false;
    pos += 1 + std::abs(n);
  }
  return true;
}

void OdGiDrawObjectForExplode::triangulateFace(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 size,
                                               const OdInt32* face, std::vector<OdInt32>& triangles)
{
  ShellFaceSplitter splitter;
  splitter.setVertexData(numVertices, vertices);
  splitter.shellFaceOut(size, face, nullptr);
  // The swap replaces what the caller's vector held, so triangles of the face before do not stay
  // in it.
  triangles.swap(splitter.m_triangles);
}

void OdGiDrawObjectForExplode::collectEntity(OdDbEntity* entity, bool transform)
{
  OdDbEntityPtr kept(entity);
  const OdGeMatrix3d toWorld = transform ? entryTransform() : OdGeMatrix3d();
  if (transform && !toWorld.isEqualTo(OdGeMatrix3d::kIdentity)) {
    // Starts as a failure, so that a transformBy that throws is handled like one that returns an
    // error.
    OdResult result = eInvalidInput;
    try {
      result = entity->transformBy(toWorld);
    } catch (const OdError&) {
    }
    // Some entities cannot take a matrix in place, such as a circle under uneven scaling; their
    // transformed copy may be an entity of another class.
    if (result != eOk) {
      OdDbEntityPtr copy;
      try {
        if (entity->getTransformedCopy(toWorld, copy) != eOk) copy = nullptr;
      } catch (const OdError&) {
        copy = nullptr;
      }
      // If neither way works, nothing is listed for this primitive.
      if (copy.isNull()) return;
      kept = copy;
    }
  }
  // Stamped after the transform, because the entity kept may be the copy and not the one passed
  // in.
  applyCurrentTraits(kept.get());
  m_made.append(OdRxObjectPtr(kept.get()));
}

void OdGiDrawObjectForExplode::applyCurrentTraits(OdDbEntity* entity)
{
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
  const OdGiSubEntityTraitsValues& traits = m_entityTraitsData;
  if (m_database) impl->setDatabase(m_database);
  impl->m_layerId = OdDbObjectId(traits.m_layer);
  impl->m_linetypeId = OdDbObjectId(traits.m_lineType);
  impl->m_color = traits.m_color.color();
  impl->m_lineWeight = OdInt16(traits.m_lineWeight);
  impl->setLinetypeScaleValue(traits.m_lineTypeScale);
  impl->setTransparencyValue(traits.m_transparency);
  // The default type without an id is not written, so the entity keeps the plot style it was
  // created with.
  if (traits.m_plotStyleNameType != OdDb::kPlotStyleNameIsDictDefault || traits.m_plotStyleNameId) {
    impl->m_plotStyleNameType = OdUInt8(traits.m_plotStyleNameType);
    impl->setHeldPlotStyleNameId(OdDbObjectId(traits.m_plotStyleNameId));
  }
  // A null material leaves the entity's own in place.
  if (traits.m_material) impl->setMaterialId(OdDbObjectId(traits.m_material));
}

void OdGiDrawObjectForExplode::appendFaceVertex(OdDbPolyFaceMesh* mesh, const OdGePoint3d& point)
{
  OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
  vertex->setPosition(point);
  applyCurrentTraits(vertex.get());
  mesh->appendVertex(vertex.get());
}

void OdGiDrawObjectForExplode::appendFaceRecord(OdDbPolyFaceMesh* mesh, OdInt32 n, const OdInt32* corners, const OdInt32* edges,
                      const OdUInt8* edgeVisibility, const OdGiFaceData* faceData, OdInt32 faceNumber)
{
  OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
  applyCurrentTraits(record.get());
  for (OdInt32 i = 0; i < n; ++i) {
    // The shell counts its vertices from 0 and the record from 1.
    record->setVertexAt(OdUInt16(i), OdInt16(corners[i] + 1));
    // The test for -1 has to come first, since that number cannot index the visibility array.
    // Without edge data, the edges of the face's loops all show.
    if (edges[i] < 0 || (edgeVisibility && edgeVisibility[edges[i]] == kOdGiInvisible))
      record->makeEdgeInvisibleAt(OdUInt16(i));
  }
  // Applied after the current traits, so a face's own colour, material or transparency wins.
  applyFaceData(record.get(), faceData, faceNumber);
  mesh->appendFaceRecord(record.get());
}

void OdGiDrawObjectForExplode::applyFaceData(OdDbFaceRecord* record, const OdGiFaceData* faceData, OdInt32 face)
{
  if (!faceData) return;
  OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(record);
  if (const OdUInt16* colors = faceData->colors()) impl->m_color = OdCmEntityColor::fromIndex(OdInt16(colors[face])).color();
  // Comes after the colour index, so a true colour wins where both are given.
  if (const OdCmEntityColor* colors = faceData->trueColors()) impl->m_color = colors[face].color();
  if (OdDbStub* const* materials = faceData->materials()) impl->setMaterialId(OdDbObjectId(materials[face]));
  if (const OdUInt32* transparency = faceData->transparency()) impl->setTransparencyValue(transparency[face]);
}

OdInt32 OdGiDrawObjectForExplode::loopEdge(const OdInt32* faceList, OdInt32 pos, OdInt32 end, OdInt32 first, OdInt32 a, OdInt32 b)
{
  OdInt32 edge = first;
  for (OdInt32 loop = pos; loop < end; loop += 1 + std::abs(faceList[loop])) {
    const OdInt32 n = std::abs(faceList[loop]);
    const OdInt32* v = faceList + loop + 1;
    for (OdInt32 i = 0; i < n; ++i) {
      const OdInt32 from = v[i], to = v[(i + 1) % n];
      // A triangle side may run against the loop, so both directions match. With first = 6 and the
      // loop 10, 11, 12, 13, the pair 12, 11 gives edge 7.
      if ((from == a && to == b) || (from == b && to == a)) return edge + i;
    }
    edge += n;
  }
  return -1;
}

void OdGiDrawObjectForExplode::splitLargeShell(const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                     const OdGiEdgeData* edgeData, const OdGiFaceData* faceData)
{
  OdInt32 pos = 0;
  OdInt32 face = 0;
  OdInt32 edge = 0;
  while (pos < faceListSize) {
    std::vector<OdInt32> runFaces;
    std::vector<OdGePoint3d> runVertices;
    std::vector<OdUInt8> runEdgeVisibility, runFaceVisibility;
    std::vector<OdUInt16> runFaceColors;
    std::vector<OdCmEntityColor> runFaceTrueColors;
    // Maps vertex numbers of the whole shell to those of the run, which start at 0 again.
    std::map<OdInt32, OdInt32> renumbered;
    OdInt32 used = 0;
    while (pos < faceListSize) {
      const OdInt32 n = faceList[pos];
      if (n < 0) return;
      // used counts corners, so it is at least the number of different vertices in the run. A run
      // of 32760 corners still takes a face of 6 but not one of 7.
      if (used > 0 && used + n >= kFaceVertexLimit) break;
      runFaces.push_back(n);
      for (OdInt32 k = 1; k <= n; ++k) {
        // A vertex met before keeps its number and is stored once: the entries 7, 9, 7 become 0,
        // 1, 0.
        auto found = renumbered.emplace(faceList[pos + k], OdInt32(runVertices.size()));
        if (found.second) runVertices.push_back(vertices[faceList[pos + k]]);
        runFaces.push_back(found.first->second);
        if (edgeData && edgeData->visibility()) runEdgeVisibility.push_back(edgeData->visibility()[edge + k - 1]);
      }
      if (faceData && faceData->visibility()) runFaceVisibility.push_back(faceData->visibility()[face]);
      if (faceData && faceData->colors()) runFaceColors.push_back(faceData->colors()[face]);
      if (faceData && faceData->trueColors()) runFaceTrueColors.push_back(faceData->trueColors()[face]);
      used += n;
      // Edge and face numbers go on through the whole shell and do not start again with a run,
      // because the source arrays are indexed by them.
      edge += n;
      ++face;
      pos += 1 + n;
    }
    OdGiEdgeData runEdges;
    // The run's data points into these local vectors, which have to live until shell returns.
    if (!runEdgeVisibility.empty()) runEdges.setVisibility(runEdgeVisibility.data());
    OdGiFaceData runFaceData;
    if (!runFaceVisibility.empty()) runFaceData.setVisibility(runFaceVisibility.data());
    if (!runFaceColors.empty()) runFaceData.setColors(runFaceColors.data());
    if (!runFaceTrueColors.empty()) runFaceData.setTrueColors(runFaceTrueColors.data());
    shell(OdInt32(runVertices.size()), runVertices.data(), OdInt32(runFaces.size()), runFaces.data(),
          edgeData ? &runEdges : nullptr, faceData ? &runFaceData : nullptr, nullptr);
  }
}

void OdGiDrawObjectForExplode::addArc(const OdGePoint3d& modelCenter, double radius, const OdGeVector3d& modelNormal,
            const OdGeVector3d& modelStart, double sweep, OdGiArcType type)
{
  // Without a radius or a normal there is no circle to place; a radius that is not a number fails
  // the test too.
  if (!(radius > kTol) || modelNormal.isZeroLength()) return;
  OdGeVector3d unitNormal = modelNormal;
  unitNormal.normalize();
  OdDbCurvePtr made;
  // A turn of 2pi or more in either direction is a circle; an arc with equal ends would lose it.
  if (std::fabs(sweep) >= 2.0 * kPi - kTol) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setNormal(unitNormal);
    circle->setCenter(modelCenter);
    circle->setRadius(radius);
    circle->setThickness(m_entityTraitsData.m_thickness);
    made = circle;
  } else {
    OdGeVector3d from = modelStart;
    double turn = sweep;
    if (turn < 0.0) {
      // Arcs run counterclockwise about their normal, so a clockwise one starts from its far end:
      // start 90 and sweep -90 degrees become start 0 and sweep 90.
      from.rotateBy(turn, unitNormal);
      turn = -turn;
    }
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setNormal(unitNormal);
    arc->setCenter(modelCenter);
    arc->setRadius(radius);
    arc->setThickness(m_entityTraitsData.m_thickness);
    const double startAngle = planeAngle(from, unitNormal);
    arc->setStartAngle(startAngle);
    // May pass a full turn: start 270 and sweep 180 degrees give an end of 450.
    arc->setEndAngle(startAngle + turn);
    made = arc;
  }
  collectEntity(made.get(), true);
  // collectEntity may have dropped the curve or replaced it by a copy of another class. The fill
  // is added just when the very arc or circle made here was listed, as addFillHatch reads one of
  // those two.
  if ((type == kOdGiArcSector || type == kOdGiArcChord) && makesFillHatches() && m_made.size() > 0 &&
      m_made.last().get() == made.get())
    addFillHatch(made.get(), type);
}

void OdGiDrawObjectForExplode::addFillHatch(const OdDbCurve* curve, OdGiArcType type)
{
  OdDbArcPtr arc = OdDbArc::castFrom(curve);
  OdDbCirclePtr circle = OdDbCircle::castFrom(curve);
  // The curve is an arc or a circle, so where the arc is null the circle is not.
  const OdGeVector3d normal = !arc.isNull() ? arc->normal() : circle->normal();
  const OdGePoint3d center = !arc.isNull() ? arc->center() : circle->center();
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdGePoint3d start, end, mid;
  double startParam = 0.0, endParam = 0.0;
  curve->getStartParam(startParam);
  curve->getEndParam(endParam);
  curve->getPointAtParam(startParam, start);
  curve->getPointAtParam(endParam, end);
  curve->getPointAtParam(0.5 * (startParam + endParam), mid);
  OdGePoint3d c = center;
  // The curve was moved to world when it was collected. The loop's edges are wanted in the plane
  // of the normal, and the z left in the centre becomes the hatch's elevation.
  for (OdGePoint3d* p : {&start, &end, &mid, &c}) p->transformBy(toPlane);
  const OdGePoint2d s(start.x, start.y), e(end.x, end.y), m(mid.x, mid.y), o(c.x, c.y);
  OdArray<OdGeCurve2d*> edges;
  if (!arc.isNull()) {
    // The edges follow one another to close the loop: a sector runs along the arc, to the centre
    // and back to the start, a chord along the arc and straight back.
    edges.append(new OdGeCircArc2d(s, m, e));
    if (type == kOdGiArcSector) {
      edges.append(new OdGeLineSeg2d(e, o));
      edges.append(new OdGeLineSeg2d(o, s));
    } else {
      edges.append(new OdGeLineSeg2d(e, s));
    }
  } else {
    edges.append(new OdGeCircArc2d(o, circle->radius()));
  }
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // Comes before the other settings, so that these win over the drawing's defaults.
  if (m_database) hatch->setDatabaseDefaults(m_database);
  hatch->setNormal(normal);
  hatch->setElevation(c.z);
  hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  if (hatch->appendLoop(OdDbHatch::kOutermost, edges) != eOk) {
    // The hatch takes over the edges when the loop is accepted; after a refusal they are still
    // owned here.
    for (OdGeCurve2d* edge : edges) delete edge;
    return;
  }
  // Built from a curve in world space, so it must not be transformed again.
  collectEntity(hatch.get(), false);
}

bool OdGiDrawObjectForExplode::circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                          OdGeVector3d& normal, double& radius)
{
  const OdGeVector3d ab = b - a, ac = c - a;
  normal = ab.crossProduct(ac);
  const double n2 = normal.dotProduct(normal);
  // The squared length of the cross product vanishes for points on one line, where the division
  // below has no meaning.
  if (!(n2 > kTol * kTol)) return false;
  // Vector from a to the centre. For (1,0), (0,1), (-1,0): normal (0,0,2), n2 = 4, sum (-8,0,0),
  // divided by 8 gives (-1,0,0), so the centre is the origin and the radius 1.
  const OdGeVector3d offset =
      (normal.crossProduct(ab) * ac.dotProduct(ac) + ac.crossProduct(normal) * ab.dotProduct(ab)) / (2.0 * n2);
  center = a + offset;
  radius = offset.length();
  // The normal keeps its raw length up to here, because the formula above divides by its square.
  normal.normalize();
  return true;
}

// ---- texts ------------------------------------------------------------------------------------

namespace
{
// The message without its trailing blanks.
OdString trimmedMessage(const OdChar* msg, OdInt32 length)
{
  // A null message counts as empty, and a negative length means the text runs to its terminating
  // zero.
  OdString string = !msg ? OdString() : length < 0 ? OdString(msg) : OdString(msg, length);
  string.trimRight(u' ');
  return string;
}

OdGeVector3d unitNormalOf(const OdGeVector3d& normal)
{
  OdGeVector3d unit = normal;
  // A zero vector has no direction to normalize, so the z axis stands in.
  if (unit.isZeroLength()) unit = OdGeVector3d::kZAxis;
  unit.normalize();
  return unit;
}

OdString fixed10(double value)
{
  OdString text;
  text.format(OD_T("%.10f"), value);
  return text;
}

// Whether a style is drawn in a shape font: one that names no TrueType typeface and whose
// loaded font, if any, is a shape font.
bool isShxStyle(const OdGiTextStyle& style)
{
  if (!style.typeface().isEmpty()) return false;
  return !style.fontsLoaded() || style.isShxFont();
}

// The inline codes that carry a style's font, width factor, tracking, obliquing and decorations.
OdString styleCodes(const OdGiTextStyle& style)
{
  OdString font;
  if (isShxStyle(style)) {
    OdString file = style.fileName();
    // A font name without a dot gets the extension: txt becomes \Ftxt.shx; in the contents.
    if (file.find(u'.') < 0) file += OD_T(".shx");
    font.format(OD_T("\\F%ls;"), file.c_str());
  } else {
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitch = 0;
    style.trueTypeFont(typeface, bold, italic, charset, pitch);
    if (typeface.isEmpty()) typeface = style.fileName();
    font.format(OD_T("\\f%ls|b%d|i%d|c%d|p%d;"), typeface.c_str(), bold ? 1 : 0, italic ? 1 : 0, charset, pitch);
  }
  OdString oblique;
  // The code takes degrees: pi/12 becomes \Q15.0000000000; and an upright style writes none.
  if (style.obliquingAngle() != 0.0)
    oblique.format(OD_T("\\Q%ls;"), fixed10(style.obliquingAngle() * 180.0 / kPi).c_str());
  OdString prefix;
  // The capital letters start underline and overline, the small ones end them, so both states are
  // written out.
  prefix.format(OD_T("%ls\\W%ls;\\T%ls;%ls\\%lc\\%lc"), font.c_str(), fixed10(style.xScale()).c_str(),
                fixed10(style.trackingPercent()).c_str(), oblique.c_str(), style.isUnderlined() ? u'L' : u'l',
                style.isOverlined() ? u'O' : u'o');
  return prefix;
}

// Whether a drawn style and a record's draw the same characters: the same loaded fonts, and
// the same font file, big font, typeface, weight and slant (one substitute font stands for
// every font that is not found, so the loaded fonts alone would match a record of another font).
bool sameFonts(const OdGiTextStyle& drawn, const OdGiTextStyle& record)
{
  if (drawn.getFont() != record.getFont() || drawn.getBigFont() != record.getBigFont()) return false;
  OdString faceA, faceB;
  bool boldA = false, boldB = false, italicA = false, italicB = false;
  int charsetA = 0, charsetB = 0, pitchA = 0, pitchB = 0;
  drawn.trueTypeFont(faceA, boldA, italicA, charsetA, pitchA);
  record.trueTypeFont(faceB, boldB, italicB, charsetB, pitchB);
  // As soon as one side names a typeface the font files are not compared; character set and pitch
  // do not count as a difference.
  if (!faceA.isEmpty() || !faceB.isEmpty())
    return faceA.compareNoCase(faceB) == 0 && boldA == boldB && italicA == italicB;
  return drawn.fileName().compareNoCase(record.fileName()) == 0 &&
         drawn.bigFontFileName().compareNoCase(record.bigFontFileName()) == 0;
}
}  // namespace

void OdGiDrawObjectForExplode::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                    const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                                    const OdGiTextStyle* style)
{
  OdGiTextStyle drawn;
  // Fonts are loaded into a copy, which leaves the caller's style as it was.
  if (style) drawn = *style;
  if (m_database) drawn.loadFonts(m_database);
  // Mirrored and vertical texts, and texts of no height (a multiline text needs one), stay
  // single-line texts.
  if (drawn.isBackward() || drawn.isUpsideDown() || drawn.isVertical() || !(drawn.textSize() > 0.0)) {
    makeTextEntity(position, normal, direction, msg, length, raw, drawn);
    return;
  }
  OdString message = trimmedMessage(msg, length);
  if (message.isEmpty()) return;
  const OdGeVector3d unitNormal = unitNormalOf(normal);
  const double rotation = planeAngle(direction, unitNormal);
  OdDbMTextPtr made = OdDbMText::createObject();
  OdGePoint3d location = position;
  if (m_database) {
    // The text gets the drawing's current style; the fonts and widths of the drawn one travel in
    // the inline codes put before the message.
    made->setTextStyle(OdDbAccess::textStyleId(m_database));
    // The top left corner of the text's box.
    OdGiTextStyle measured = drawn;
    OdGePoint3d min, max, end;
    odGiTextExtents(measured, m_database, message.c_str(), OdInt32(message.getLength()), min, max, end);
    // The drawn position is on the baseline, the multiline text hangs from its top left corner.
    // With min.x 0.1, max.y 2.5 and text size 3, the shift is (0.1, 3).
    OdGeVector3d offset(min.x, std::max(max.y, drawn.textSize()), 0.0);
    // Turned in the plane first and taken to world after; the other way round it would turn about
    // the world's z axis.
    offset.rotateBy(rotation, OdGeVector3d::kZAxis);
    offset.transformBy(OdGeMatrix3d::planeToWorld(unitNormal));
    location += offset;
    made->setWidth(end.x);
  }
  made->setNormal(unitNormal);
  made->setAttachment(OdDbMText::kTopLeft);
  made->setLocation(location);
  made->setRotation(rotation);
  made->setTextHeight(drawn.textSize());
  // A message of one brace or backslash would be read as formatting, so it is escaped.
  if (message.getLength() == 1 && (message[0] == u'{' || message[0] == u'}' || message[0] == u'\\'))
    message = OD_T("\\") + message;
  made->setContents(styleCodes(drawn) + message);
  collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::text(const OdGePoint3d& position, const OdGeVector3d& normal,
                                    const OdGeVector3d& direction, double height, double width, double oblique,
                                    const OdString& msg)
{
  const OdString message = trimmedMessage(msg.c_str(), -1);
  if (message.isEmpty()) return;
  const OdGeVector3d unitNormal = unitNormalOf(normal);
  OdDbTextPtr made = OdDbText::createObject();
  if (m_database) {
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(m_database->getTextStyleTableId().openObject().get());
    OdDbSymbolTableIteratorPtr it = table.isNull() ? OdDbSymbolTableIteratorPtr() : table->newIterator();
    // No style comes with this form of text, so the first record of the table is used.
    if (!it.isNull() && !it->done()) made->setTextStyle(it->getRecordId());
  }
  made->setNormal(unitNormal);
  made->setPosition(position);
  made->setRotation(planeAngle(direction, unitNormal));
  made->setThickness(m_entityTraitsData.m_thickness);
  made->setHeight(height);
  made->setWidthFactor(width);
  // Angles above pi are slants to the other side: 350 degrees becomes -10.
  made->setOblique(oblique > kPi ? oblique - 2.0 * kPi : oblique);
  made->setTextString(message);
  collectEntity(made.get(), true);
}

void OdGiDrawObjectForExplode::makeTextEntity(const OdGePoint3d& position, const OdGeVector3d& normal,
                                              const OdGeVector3d& direction, const OdChar* msg, OdInt32 length,
                                              bool raw, const OdGiTextStyle& style)
{
  OdString message = trimmedMessage(msg, length);
  if (message.isEmpty()) return;
  OdDbTextPtr made = OdDbText::createObject();
  OdDbObjectId styleId = findTextStyle(style);
  // No record matches the drawn style, so the drawing's current one is taken.
  if (styleId.isNull() && m_database) styleId = OdDbAccess::textStyleId(m_database);
  if (!styleId.isNull()) made->setTextStyle(styleId);
  const OdGeVector3d unitNormal = unitNormalOf(normal);
  made->setNormal(unitNormal);
  made->setPosition(position);
  made->setRotation(planeAngle(direction, unitNormal));
  made->setThickness(m_entityTraitsData.m_thickness);
  made->setHeight(style.textSize());
  made->setWidthFactor(style.xScale());
  const double oblique = style.obliquingAngle();
  made->setOblique(oblique > kPi ? oblique - 2.0 * kPi : oblique);
  made->mirrorInX(style.isBackward());
  made->mirrorInY(style.isUpsideDown());
  // Done before the decoration codes are put in front, as those have to stay codes.
  if (raw) message.replace(OD_T("%%"), OD_T("%%%%"));
  if (style.isUnderlined()) message = OD_T("%%U") + message;
  if (style.isOverlined()) message = OD_T("%%O") + message;
  made->setTextString(message);
  collectEntity(made.get(), true);
}

OdDbObjectId OdGiDrawObjectForExplode::findTextStyle(const OdGiTextStyle& style)
{
  if (!m_database) return OdDbObjectId();
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(m_database->getTextStyleTableId().openObject().get());
  if (table.isNull()) return OdDbObjectId();
  OdGiTextStyle drawn = style;
  // sameFonts compares loaded fonts, so both sides need theirs loaded.
  drawn.loadFonts(m_database);
  const OdUInt16 direction = OdGiTextStyle::kVertical | OdGiTextStyle::kBackward | OdGiTextStyle::kUpsideDown;
  auto matches = [&](const OdDbObjectId& id) {
    const OdGiTextStyle* record = recordStyle(id);
    return record && (drawn.flags() & direction) == (record->flags() & direction) && sameFonts(drawn, *record);
  };
  // The style's own name is tried first, so that of several matching records the one it was drawn
  // with is found.
  if (!style.styleName().isEmpty()) {
    const OdDbObjectId named = table->getAt(style.styleName());
    if (!named.isNull() && matches(named)) return named;
  }
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    if (matches(it->getRecordId())) return it->getRecordId();
  return OdDbObjectId();
}

const OdGiTextStyle* OdGiDrawObjectForExplode::recordStyle(const OdDbObjectId& id)
{
  // A search may ask for the same record many times, so a style is read and its fonts loaded once.
  // The pointer returned leads into this list and is used before another style is added.
  for (const auto& known : m_recordStyles)
    if (known.first == id) return &known.second;
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(id.openObject().get());
  if (record.isNull() || record->isShapeFile()) return nullptr;
  OdGiTextStyle style;
  odDbGetGiTextStyle(id, style);
  style.loadFonts(m_database);
  m_recordStyles.emplace_back(id, style);
  return &m_recordStyles.back().second;
}

OdDbObjectId OdGiDrawObjectForExplode::findOrCreateTextStyle(const OdGiTextStyle& style)
{
  // The qualified name runs this class's own search, whatever a derived class puts in its place.
  const OdDbObjectId found = OdGiDrawObjectForExplode::findTextStyle(style);
  if (!found.isNull() || !m_database) return found;
  return createExplodedTextStyle(style);
}

OdDbObjectId OdGiDrawObjectForExplode::createExplodedTextStyle(const OdGiTextStyle& style)
{
  if (!m_database) return OdDbObjectId();
  OdDbTextStyleTableRecordPtr made = OdDbTextStyleTableRecord::createObject();
  OdString file = style.fileName();
  if (file.isEmpty() && isShxStyle(style)) file = style.typeface();
  made->setFileName(file);
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style.trueTypeFont(typeface, bold, italic, charset, pitch);
  if (!typeface.isEmpty()) made->setFont(typeface, bold, italic, charset, pitch);
  made->setBigFontFileName(style.bigFontFileName());
  made->setIsVertical(style.isVertical());
  made->setIsUpsideDown(style.isUpsideDown());
  made->setIsBackwards(style.isBackward());
  OdDbSymbolTablePtr table =
      OdDbSymbolTable::castFrom(m_database->getTextStyleTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) return OdDbObjectId();
  // Tries EXPLODED0, EXPLODED1 and so on until the table accepts one: with the first two taken,
  // the third try adds EXPLODED2. An error other than a duplicate name ends the loop and goes to
  // the caller.
  for (int n = 0;; ++n) {
    OdString name;
    name.format(OD_T("EXPLODED%d"), n);
    made->setName(name);
    try {
      return table->add(made.get());
    } catch (const OdError_DuplicateRecordName&) {
    }
  }
}

void OdGiDrawObjectForExplode::makeSplineFromNurbs(const OdGeNurbCurve3d& curve)
{
  if (curve.numControlPoints() == 0) return;
  // Differs from nurbs in the two further arguments given to the spline maker.
  collectEntity(odDbSplineOfCurve(curve, 1e-10, true, 1e-9).get(), true);
}
