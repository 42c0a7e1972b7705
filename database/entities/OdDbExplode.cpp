// Explode through drawing: a world draw whose primitives become database entities, the entity's
// explode entry points that append to a block, and the anonymous-block replacement of entity
// kinds an older file cannot hold.
#include "database/entities/OdDbExplode.h"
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
#include "database/entities/OdDbExplodeDrawBase.h"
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
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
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

namespace
{
const double kPi = 3.14159265358979323846;
const double kTol = 1e-10;
const OdGeTolerance kExplodeTol = {kTol, kTol};

// The angle of a world vector in the object system of the normal, in [0, 2pi).
double planeAngle(const OdGeVector3d& v, const OdGeVector3d& normal)
{
  OdGeVector3d inPlane = v;
  inPlane.transformBy(OdGeMatrix3d::worldToPlane(normal));
  double angle = std::atan2(inPlane.y, inPlane.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

// Cuts one shell face (its holes following) into triangles of the shell's vertex numbers.
class ShellFaceSplitter : public OdGiGeometrySimplifier
{
public:
  std::vector<OdInt32> m_triangles;
  void triangleOut(const OdInt32* vertices, const OdGeVector3d*) override
  {
    m_triangles.insert(m_triangles.end(), vertices, vertices + 3);
  }
};

// Face records hold their vertex numbers as 16-bit integers.
const OdInt32 kFaceVertexLimit = 32767;

// The collector: its own geometry and traits; every primitive becomes entities of the kinds
// that hold it (lines and polylines, solids, circles, arcs, 3D faces, meshes, texts, xlines,
// rays). The R12 form overrides the steps whose kinds an R12 file lacks.
class OdGiDrawObjectForExplode : public OdDbExplodeDrawBase
{
public:
  OdGiDrawObjectForExplode(OdDbDatabase* database, double deviation, const OdDbEntity* byBlockSource,
                           const OdDbObjectId& textStyle, OdDbExplodeTextStyleFn textStyleFor, void* user)
      : m_database(database), m_deviation(deviation), m_byBlockSource(byBlockSource), m_textStyle(textStyle),
        m_textStyleFor(textStyleFor), m_user(user)
  {
  }
  virtual ~OdGiDrawObjectForExplode() = default;
  OdRxObjectPtrArray m_made;

  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker) override
  {
    makeCurveFromPoints(n, points);
  }
  // Three or four corners make a solid; other outlines their closed curve, a filled one its face
  // as a shell of one face too.
  void polygon(OdInt32 n, const OdGePoint3d* points) override
  {
    if (n == 3 || n == 4) {
      makeSolidFromPolygon(n, points);
      return;
    }
    if (n < 3) {
      makeCurveFromPoints(n, points);
      return;
    }
    if (m_entityTraitsData.m_fillType == kOdGiFillAlways) {
      std::vector<OdInt32> faces(1, n);
      for (OdInt32 i = 0; i < n; ++i) faces.push_back(i);
      shell(n, points, OdInt32(faces.size()), faces.data(), nullptr, nullptr, nullptr);
    }
    std::vector<OdGePoint3d> closed(points, points + n);
    closed.push_back(points[0]);
    makeCurveFromPoints(OdInt32(closed.size()), closed.data());
  }
  void worldLine(const OdGePoint3d points[2]) override { makeCurveFromPoints(2, points); }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    addArc(center, radius, normal, normal.perpVector(), 2.0 * kPi, kOdGiArcSimple);
  }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    if (circleThrough(a, b, c, center, normal, radius))
      addArc(center, radius, normal, a - center, 2.0 * kPi, kOdGiArcSimple);
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    if (!circleThrough(a, b, c, center, normal, radius)) {
      const OdGePoint3d ends[2] = {a, c};
      makeCurveFromPoints(2, ends);
      return;
    }
    addArc(center, radius, normal, a - center, (a - center).angleTo(c - center, normal), type);
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep, OdGiArcType type) override
  {
    addArc(center, radius, normal, start, sweep, type);
  }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) override
  {
    if (!(arc.majorRadius() > kTol)) return;
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(arc.center(), arc.normal(), arc.majorAxis() * arc.majorRadius(), arc.minorRadius() / arc.majorRadius(),
                 arc.startAng(), arc.endAng());
    collectEntity(ellipse.get(), true);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool, const OdGiTextStyle* style) override
  {
    // Trailing blanks make no part of a text, and a text of blanks none at all.
    OdString string = length < 0 ? OdString(msg) : OdString(msg, length);
    string.trimRight(u' ');
    if (string.isEmpty()) return;
    // Decorations of the style become the text's own switches.
    if (style && style->isOverlined()) string = OD_T("%%o") + string;
    if (style && style->isUnderlined()) string = OD_T("%%u") + string;
    OdDbTextPtr made = OdDbText::createObject();
    OdGeVector3d unitNormal = normal;
    if (unitNormal.isZeroLength()) unitNormal = OdGeVector3d::kZAxis;
    unitNormal.normalize();
    made->setNormal(unitNormal);
    made->setPosition(position);
    made->setRotation(planeAngle(direction, unitNormal));
    made->setTextString(string);
    made->setThickness(m_entityTraitsData.m_thickness);
    if (style) {
      made->setHeight(style->textSize());
      made->setWidthFactor(style->xScale());
      const double oblique = style->obliquingAngle();
      made->setOblique(oblique > kPi ? oblique - 2.0 * kPi : oblique);
      made->mirrorInX(style->isBackward());
      made->mirrorInY(style->isUpsideDown());
      if (!m_textStyle.isNull()) {
        made->setTextStyle(m_textStyle);
      } else if (m_textStyleFor) {
        const OdDbObjectId found = m_textStyleFor(*style, m_user);
        if (!found.isNull()) made->setTextStyle(found);
      } else if (m_database && !style->styleName().isEmpty()) {
        OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(m_database->getTextStyleTableId().openObject().get());
        if (!table.isNull()) made->setTextStyle(table->getAt(style->styleName()));
      }
    }
    collectEntity(made.get(), true);
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override
  {
    OdGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    text(position, normal, direction, msg.c_str(), -1, false, &style);
  }
  void draw(const OdGiDrawable* drawable) override
  {
    if (!drawable) return;
    if (const OdDbEntity* entity = OdDbEntityDrawable::entityOf(drawable))
      if (takesNestedWhole() && takeWhole(entity)) return;
    const OdGiSubEntityTraitsValues saved = m_entityTraitsData;
    drawable->dispatchSetAttributes(this);
    drawable->dispatchWorldDraw(this);
    m_entityTraitsData = saved;
  }
  // A polyline: a copy of the database polyline it shows when it is drawn whole (widths,
  // bulges and all), else its runs of straight segments as curves and its arc segments as arcs.
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) override
  {
    const unsigned n = polyline.numVerts();
    if (n == 0) return;
    if (copiesPolylines() && fromIndex == 0 && numSegs == 0) {
      OdDbEntityPtr whole = OdDbEntity::castFrom(polyline.getDbPolyline().get());
      if (!whole.isNull()) {
        OdDbEntityPtr copy = OdDbEntity::castFrom(whole->clone().get());
        if (!copy.isNull()) {
          collectEntity(copy.get(), true);
          return;
        }
      }
    }
    const unsigned segments = polyline.isClosed() ? n : n - 1;
    const unsigned last = numSegs == 0 ? segments : std::min<unsigned>(segments, fromIndex + numSegs);
    std::vector<OdGePoint3d> run;
    auto flush = [&]() {
      makeCurveFromPoints(OdInt32(run.size()), run.data());
      run.clear();
    };
    for (unsigned i = fromIndex; i < last; ++i) {
      if (polyline.segType(i) == OdGiPolyline::kLine) {
        OdGeLineSeg3d segment;
        polyline.getLineSegAt(i, segment);
        if (run.empty()) run.push_back(segment.startPoint());
        run.push_back(segment.endPoint());
      } else if (polyline.segType(i) == OdGiPolyline::kArc) {
        flush();
        OdGeCircArc3d arc;
        polyline.getArcSegAt(i, arc);
        OdGeVector3d start = arc.refVec();
        start.rotateBy(arc.startAng(), arc.normal());
        addArc(arc.center(), arc.radius(), arc.normal(), start, arc.endAng() - arc.startAng(), kOdGiArcSimple);
      }
    }
    flush();
  }
  // A mesh: a polygon mesh of its grid, or a polyface mesh of its cells when its faces carry
  // their own properties; grids too large for 16-bit vertex numbers are left out.
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*,
            const OdGiFaceData* faceData, const OdGiVertexData*) override
  {
    if (!vertices || rows < 2 || columns < 2 || rows >= kFaceVertexLimit || columns >= kFaceVertexLimit) return;
    const OdInt32 count = rows * columns;
    if (faceData && (faceData->colors() || faceData->trueColors() || faceData->layerIds() || faceData->visibility() ||
                     faceData->materials() || faceData->mappers() || faceData->transparency())) {
      OdDbPolyFaceMeshPtr made = OdDbPolyFaceMesh::createObject();
      for (OdInt32 i = 0; i < count; ++i) appendFaceVertex(made.get(), vertices[i]);
      OdInt32 face = 0;
      for (OdInt32 r = 1; r < rows; ++r)
        for (OdInt32 c = 1; c < columns; ++c, ++face) {
          OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
          const OdInt32 corners[4] = {(r - 1) * columns + c, (r - 1) * columns + c + 1, r * columns + c + 1,
                                      r * columns + c};
          for (OdUInt16 k = 0; k < 4; ++k) record->setVertexAt(k, OdInt16(corners[k]));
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
    for (OdInt32 i = 0; i < count; ++i) {
      OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
      vertex->setPosition(vertices[i]);
      applyCurrentTraits(vertex.get());
      made->addVertex(vertex.get());
    }
    collectEntity(made.get(), true);
  }
  // A shell: one 3D face when it is a single face of up to four corners without properties of
  // its own, else a polyface mesh of its faces cut to at most four corners; a shell of too many
  // vertices for 16-bit vertex numbers is cut into shells of fewer.
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*) override
  {
    if (!vertices || !faceList || numVertices <= 0 || faceListSize <= 0) return;
    // A face list whose counts run past its end, or whose numbers name no vertex, gives nothing.
    for (OdInt32 pos = 0; pos < faceListSize;) {
      const OdInt32 n = faceList[pos];
      if (n == INT32_MIN || std::abs(n) > faceListSize - pos - 1) return;
      for (OdInt32 k = 1; k <= std::abs(n); ++k)
        if (faceList[pos + k] < 0 || faceList[pos + k] >= numVertices) return;
      pos += 1 + std::abs(n);
    }
    if (numVertices >= kFaceVertexLimit) {
      splitLargeShell(vertices, faceListSize, faceList, edgeData, faceData);
      return;
    }
    const OdInt32 k = faceList[0];
    if (numVertices <= 4 && faceListSize <= 5 && faceListSize == k + 1 && k >= 3 && !faceData &&
        !(edgeData && (edgeData->colors() || edgeData->trueColors() || edgeData->layerIds()))) {
      OdDbFacePtr face = OdDbFace::createObject();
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
    ShellFaceSplitter splitter;
    splitter.setVertexData(numVertices, vertices);
    bool any = false;
    OdInt32 edge = 0;
    OdInt32 faceNumber = 0;
    for (OdInt32 pos = 0; pos < faceListSize; ++faceNumber) {
      // The face and the holes that follow it.
      OdInt32 end = pos + 1 + std::abs(faceList[pos]);
      while (end < faceListSize && faceList[end] < 0) end += 1 + (-faceList[end]);
      const OdInt32 n = std::abs(faceList[pos]);
      const bool shown = !(faceData && faceData->visibility() && faceData->visibility()[faceNumber] == kOdGiInvisible);
      if (shown && n >= 3 && n <= 4 && end == pos + 1 + n) {
        OdInt32 edges[4];
        for (OdInt32 i = 0; i < n; ++i) edges[i] = edge + i;
        appendFaceRecord(made.get(), n, faceList + pos + 1, edges, edgeVisibility, faceData, faceNumber);
        any = true;
      } else if (shown && n >= 3) {
        // Larger faces and faces with holes go as triangles; an edge of a triangle is shown when
        // it runs along a loop of the face.
        splitter.m_triangles.clear();
        splitter.shellFaceOut(end - pos, faceList + pos, nullptr);
        for (size_t t = 0; t + 2 < splitter.m_triangles.size(); t += 3) {
          const OdInt32* tri = &splitter.m_triangles[t];
          OdInt32 edges[3];
          for (int i = 0; i < 3; ++i) edges[i] = loopEdge(faceList, pos, end, edge, tri[i], tri[(i + 1) % 3]);
          appendFaceRecord(made.get(), 3, tri, edges, edgeVisibility, faceData, faceNumber);
          any = true;
        }
      }
      for (OdInt32 loop = pos; loop < end; loop += 1 + std::abs(faceList[loop])) edge += std::abs(faceList[loop]);
      pos = end;
    }
    if (any) collectEntity(made.get(), true);
  }
  // The unbounded lines themselves.
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override
  {
    OdDbXlinePtr made = OdDbXline::createObject();
    made->setOriginPoint(first);
    made->setDirection(second - first);
    collectEntity(made.get(), true);
  }
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override
  {
    OdDbRayPtr made = OdDbRay::createObject();
    made->setOriginPoint(base);
    made->setDirection(through - base);
    collectEntity(made.get(), true);
  }
  // A spline of the same control data.
  void nurbs(const OdGeNurbCurve3d& curve) override
  {
    if (curve.numControlPoints() == 0) return;
    collectEntity(odDbSplineOfCurve(curve, 1e-10).get(), true);
  }
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}

protected:
  virtual bool takesNestedWhole() const { return true; }
  virtual bool copiesPolylines() const { return true; }
  virtual bool makesFillHatches() const { return true; }

  // Points in model coordinates: none for fewer than two; a line for two; else a 2D polyline in
  // the points' plane, or a 3D polyline when they have none; closed when the last point repeats
  // the first. The points are taken to world coordinates first, so that the plane is the drawn one.
  void makeCurveFromPoints(OdInt32 n, const OdGePoint3d* points)
  {
    if (n < 2 || !points) return;
    std::vector<OdGePoint3d> world(points, points + n);
    const OdGeMatrix3d& toWorld = m_transforms.back();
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
    if (closed) world.pop_back();
    OdGeVector3d normal;
    if (world.size() < 3 || odGeCalculateNormal(world.data(), int(world.size()), &normal, tol) != kOdGePlaneOk) {
      OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
      for (const OdGePoint3d& point : world) {
        OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(point);
        applyCurrentTraits(vertex.get());
        made->appendVertex(vertex.get());
      }
      if (closed) made->makeClosed();
      collectEntity(made.get(), false);
      return;
    }
    OdGeMatrix3d toPlane;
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
      vertex->setPosition(OdGePoint3d(point.x, point.y, point.z - elevation));
      applyCurrentTraits(vertex.get());
      made->appendVertex(vertex.get());
    }
    if (closed) made->makeClosed();
    collectEntity(made.get(), false);
  }

  // A solid of three or four corners in model coordinates, its corners in outline order.
  void makeSolidFromPolygon(OdInt32 n, const OdGePoint3d* points)
  {
    OdDbSolidPtr made = OdDbSolid::createObject();
    OdDbSolidImpl* impl = implOf(made.get());
    OdGeVector3d normal;
    if (odGeCalculateNormal(points, n, &normal, kExplodeTol) == kOdGePlaneOk) {
      OdGeVector3d sum;
      for (OdInt32 i = 1; i + 1 < n; ++i) sum += (points[i] - points[0]).crossProduct(points[i + 1] - points[0]);
      if (!sum.isZeroLength()) impl->m_normal = sum.normal();
    }
    // The corners are held in the object system of the normal.
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(impl->m_normal);
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
      OdGePoint3d corner = points[i < n ? i : n - 1];
      corner.transformBy(toPlane);
      impl->m_corners[order[i]] = corner;
    }
    collectEntity(made.get(), true);
  }

  // Takes a made entity: under the current model transform when asked (a copy when it cannot
  // take it in place; dropped when neither works), with the current traits.
  void collectEntity(OdDbEntity* entity, bool transform)
  {
    OdDbEntityPtr kept(entity);
    if (transform && !m_transforms.back().isEqualTo(OdGeMatrix3d::kIdentity)) {
      OdResult result = eInvalidInput;
      try {
        result = entity->transformBy(m_transforms.back());
      } catch (const OdError&) {
      }
      if (result != eOk) {
        OdDbEntityPtr copy;
        try {
          if (entity->getTransformedCopy(m_transforms.back(), copy) != eOk) copy = nullptr;
        } catch (const OdError&) {
          copy = nullptr;
        }
        if (copy.isNull()) return;
        kept = copy;
      }
    }
    applyCurrentTraits(kept.get());
    m_made.append(OdRxObjectPtr(kept.get()));
  }

  // The drawn traits: layer, colour, linetype and its scale, lineweight, plot style, material and
  // transparency.
  void applyCurrentTraits(OdDbEntity* entity)
  {
    OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
    const OdGiSubEntityTraitsValues& traits = m_entityTraitsData;
    if (m_database) impl->m_pDatabase = m_database;
    impl->m_layerId = OdDbObjectId(traits.m_layer);
    impl->m_linetypeId = OdDbObjectId(traits.m_lineType);
    impl->m_color = traits.m_color.color();
    impl->m_lineWeight = OdInt16(traits.m_lineWeight);
    impl->m_linetypeScale = traits.m_lineTypeScale;
    impl->m_transparency = traits.m_transparency;
    if (traits.m_plotStyleNameType != OdDb::kPlotStyleNameIsDictDefault || traits.m_plotStyleNameId) {
      impl->m_plotStyleNameType = OdUInt8(traits.m_plotStyleNameType);
      impl->m_plotStyleNameId = OdDbObjectId(traits.m_plotStyleNameId);
    }
    if (traits.m_material) impl->setMaterialId(OdDbObjectId(traits.m_material));
  }

private:
  void appendFaceVertex(OdDbPolyFaceMesh* mesh, const OdGePoint3d& point)
  {
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(point);
    applyCurrentTraits(vertex.get());
    mesh->appendVertex(vertex.get());
  }

  // One face record of n (3 or 4) vertex numbers counted from 0; an edge is hidden when it has
  // no edge of the shell (-1) or the shell's edge is invisible.
  void appendFaceRecord(OdDbPolyFaceMesh* mesh, OdInt32 n, const OdInt32* corners, const OdInt32* edges,
                        const OdUInt8* edgeVisibility, const OdGiFaceData* faceData, OdInt32 faceNumber)
  {
    OdDbFaceRecordPtr record = OdDbFaceRecord::createObject();
    applyCurrentTraits(record.get());
    for (OdInt32 i = 0; i < n; ++i) {
      record->setVertexAt(OdUInt16(i), OdInt16(corners[i] + 1));
      if (edges[i] < 0 || (edgeVisibility && edgeVisibility[edges[i]] == kOdGiInvisible))
        record->makeEdgeInvisibleAt(OdUInt16(i));
    }
    applyFaceData(record.get(), faceData, faceNumber);
    mesh->appendFaceRecord(record.get());
  }

  // The face's own colour, material and transparency.
  static void applyFaceData(OdDbFaceRecord* record, const OdGiFaceData* faceData, OdInt32 face)
  {
    if (!faceData) return;
    OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(record);
    if (const OdUInt16* colors = faceData->colors()) impl->m_color = OdCmEntityColor::fromIndex(OdInt16(colors[face])).color();
    if (const OdCmEntityColor* colors = faceData->trueColors()) impl->m_color = colors[face].color();
    if (OdDbStub* const* materials = faceData->materials()) impl->setMaterialId(OdDbObjectId(materials[face]));
    if (const OdUInt32* transparency = faceData->transparency()) impl->m_transparency = transparency[face];
  }

  // The number of the shell edge from a to b when they follow each other in a loop of the face
  // between pos and end (edges numbered from first), else -1.
  static OdInt32 loopEdge(const OdInt32* faceList, OdInt32 pos, OdInt32 end, OdInt32 first, OdInt32 a, OdInt32 b)
  {
    OdInt32 edge = first;
    for (OdInt32 loop = pos; loop < end; loop += 1 + std::abs(faceList[loop])) {
      const OdInt32 n = std::abs(faceList[loop]);
      const OdInt32* v = faceList + loop + 1;
      for (OdInt32 i = 0; i < n; ++i) {
        const OdInt32 from = v[i], to = v[(i + 1) % n];
        if ((from == a && to == b) || (from == b && to == a)) return edge + i;
      }
      edge += n;
    }
    return -1;
  }

  // Consecutive runs of faces of fewer than the limit's vertex numbers in all, each a shell of
  // its own with the vertices it uses renumbered in order of first use; a hole loop ends it.
  void splitLargeShell(const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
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
      std::map<OdInt32, OdInt32> renumbered;
      OdInt32 used = 0;
      while (pos < faceListSize) {
        const OdInt32 n = faceList[pos];
        if (n < 0) return;
        if (used > 0 && used + n >= kFaceVertexLimit) break;
        runFaces.push_back(n);
        for (OdInt32 k = 1; k <= n; ++k) {
          auto found = renumbered.emplace(faceList[pos + k], OdInt32(runVertices.size()));
          if (found.second) runVertices.push_back(vertices[faceList[pos + k]]);
          runFaces.push_back(found.first->second);
          if (edgeData && edgeData->visibility()) runEdgeVisibility.push_back(edgeData->visibility()[edge + k - 1]);
        }
        if (faceData && faceData->visibility()) runFaceVisibility.push_back(faceData->visibility()[face]);
        if (faceData && faceData->colors()) runFaceColors.push_back(faceData->colors()[face]);
        if (faceData && faceData->trueColors()) runFaceTrueColors.push_back(faceData->trueColors()[face]);
        used += n;
        edge += n;
        ++face;
        pos += 1 + n;
      }
      OdGiEdgeData runEdges;
      if (!runEdgeVisibility.empty()) runEdges.setVisibility(runEdgeVisibility.data());
      OdGiFaceData runFaceData;
      if (!runFaceVisibility.empty()) runFaceData.setVisibility(runFaceVisibility.data());
      if (!runFaceColors.empty()) runFaceData.setColors(runFaceColors.data());
      if (!runFaceTrueColors.empty()) runFaceData.setTrueColors(runFaceTrueColors.data());
      shell(OdInt32(runVertices.size()), runVertices.data(), OdInt32(runFaces.size()), runFaces.data(),
            edgeData ? &runEdges : nullptr, faceData ? &runFaceData : nullptr, nullptr);
    }
  }

  // A copy of the entity under the current model transform, with its own properties; an
  // entity that cannot take the transform is exploded and its parts are taken so. False when
  // neither works (nothing is added then).
  bool takeWhole(const OdDbEntity* entity, int depth = 0)
  {
    OdDbEntityPtr copy;
    if (m_transforms.back().isEqualTo(OdGeMatrix3d::kIdentity)) {
      copy = OdDbEntity::castFrom(entity->clone().get());
    } else {
      try {
        if (entity->getTransformedCopy(m_transforms.back(), copy) != eOk) copy = nullptr;
      } catch (const OdError&) {
        copy = nullptr;
      }
    }
    if (copy.isNull()) {
      OdRxObjectPtrArray parts;
      try {
        if (depth > 8 || entity->explode(parts) != eOk || parts.isEmpty()) return false;
      } catch (const OdError&) {
        return false;
      }
      const OdUInt32 before = m_made.size();
      for (const OdRxObjectPtr& part : parts) {
        OdDbEntityPtr piece = OdDbEntity::castFrom(part.get());
        if (!piece.isNull() && takeWhole(piece.get(), depth + 1)) continue;
        if (m_made.size() > before) m_made.removeSubArray(before, m_made.size() - 1);
        return false;
      }
      return true;
    }
    if (m_byBlockSource) odDbSubstituteByBlock(copy.get(), m_byBlockSource);
    m_made.append(OdRxObjectPtr(copy.get()));
    return true;
  }

  // An arc (a circle for a full turn) in world coordinates; a sector or chord arc gets its
  // solid-filled area as a hatch too.
  void addArc(const OdGePoint3d& modelCenter, double radius, const OdGeVector3d& modelNormal,
              const OdGeVector3d& modelStart, double sweep, OdGiArcType type)
  {
    if (!(radius > kTol) || modelNormal.isZeroLength()) return;
    OdGeVector3d unitNormal = modelNormal;
    unitNormal.normalize();
    OdDbCurvePtr made;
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
      arc->setEndAngle(startAngle + turn);
      made = arc;
    }
    collectEntity(made.get(), true);
    if ((type == kOdGiArcSector || type == kOdGiArcChord) && makesFillHatches() && m_made.size() > 0 &&
        m_made.last().get() == made.get())
      addFillHatch(made.get(), type);
  }

  // The solid fill of a sector or chord arc (already in world coordinates) in the arc's plane.
  void addFillHatch(const OdDbCurve* curve, OdGiArcType type)
  {
    OdDbArcPtr arc = OdDbArc::castFrom(curve);
    OdDbCirclePtr circle = OdDbCircle::castFrom(curve);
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
    for (OdGePoint3d* p : {&start, &end, &mid, &c}) p->transformBy(toPlane);
    const OdGePoint2d s(start.x, start.y), e(end.x, end.y), m(mid.x, mid.y), o(c.x, c.y);
    OdArray<OdGeCurve2d*> edges;
    if (!arc.isNull()) {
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
    if (m_database) hatch->setDatabaseDefaults(m_database);
    hatch->setNormal(normal);
    hatch->setElevation(c.z);
    hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    if (hatch->appendLoop(OdDbHatch::kOutermost, edges) != eOk) {
      for (OdGeCurve2d* edge : edges) delete edge;
      return;
    }
    collectEntity(hatch.get(), false);
  }

  static bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                            OdGeVector3d& normal, double& radius)
  {
    const OdGeVector3d ab = b - a, ac = c - a;
    normal = ab.crossProduct(ac);
    const double n2 = normal.dotProduct(normal);
    if (!(n2 > kTol * kTol)) return false;
    const OdGeVector3d offset =
        (normal.crossProduct(ab) * ac.dotProduct(ac) + ac.crossProduct(normal) * ab.dotProduct(ab)) / (2.0 * n2);
    center = a + offset;
    radius = offset.length();
    normal.normalize();
    return true;
  }

protected:
  OdDbDatabase* m_database;
  double m_deviation;

private:
  const OdDbEntity* m_byBlockSource;  // borrowed; null: copies keep their by-block properties
  OdDbObjectId m_textStyle;
  OdDbExplodeTextStyleFn m_textStyleFor;
  void* m_user;
};

// The collector for R12 files: nested entities are drawn into their parts, polylines into
// lines, polylines and arcs, ellipses and splines into polylines through sample points, xlines
// and rays into lines; no hatch is made for sector and chord arcs (an R12 file holds none).
class OdGiDrawObjectForExplodeAsR12 : public OdGiDrawObjectForExplode
{
public:
  OdGiDrawObjectForExplodeAsR12(OdDbDatabase* database, double deviation, const OdDbEntity* byBlockSource,
                                const OdDbObjectId& textStyle, OdDbExplodeTextStyleFn textStyleFor, void* user)
      : OdGiDrawObjectForExplode(database, deviation, byBlockSource, textStyle, textStyleFor, user)
  {
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    m_accuracy = host ? host->getR12SaveAccuracy() : OdInt16(8);
  }
  // At least the accuracy's points a quarter turn, more where the deviation asks for them.
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType) override
  {
    const double sweep = arc.endAng() - arc.startAng();
    int n = int(std::floor(m_accuracy * sweep / (kPi / 2.0) + 1.5));
    if (n < 2) n = 2;
    if (m_deviation > 0.0 && m_deviation < arc.majorRadius()) {
      const double step = 2.0 * std::acos(1.0 - m_deviation / arc.majorRadius());
      n = std::max(n, int(std::ceil(std::fabs(sweep) / step)) + 1);
    }
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < n; ++i) points.push_back(arc.evalPoint(arc.startAng() + sweep * i / (n - 1)));
    if (endPoints) {
      points.front() = endPoints[0];
      points.back() = endPoints[1];
    }
    makeCurveFromPoints(OdInt32(points.size()), points.data());
  }
  // The accuracy's points a control-point span.
  void nurbs(const OdGeNurbCurve3d& curve) override
  {
    const int k = curve.numControlPoints();
    if (k == 0) return;
    const int n = std::max(2, m_accuracy * (k - 1) + 1);
    OdGePoint3dArray points;
    curve.getSamplePoints(n, points);
    makeCurveFromPoints(OdInt32(points.length()), points.getPtr());
  }
  // The line from the base point through the second point.
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override { ray(first, second); }
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override
  {
    const OdGePoint3d ends[2] = {base, through};
    makeCurveFromPoints(2, ends);
  }

protected:
  bool takesNestedWhole() const override { return false; }
  bool copiesPolylines() const override { return false; }
  bool makesFillHatches() const override { return false; }

private:
  int m_accuracy;
};

}  // namespace

OdResult odDbExplodeByDrawing(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet, OdDbExplodeKind kind,
                              double deviation, const OdDbEntity* byBlockSource,
                              const OdDbObjectId& textStyle, OdDbExplodeTextStyleFn textStyleFor, void* user)
{
  OdGiDrawObjectForExplode full(entity->database(), deviation, byBlockSource, textStyle, textStyleFor, user);
  OdGiDrawObjectForExplodeAsR12 r12(entity->database(), deviation, byBlockSource, textStyle, textStyleFor, user);
  OdGiDrawObjectForExplode& collector = kind == kOdDbExplodeAsR12 ? r12 : full;
  entity->setAttributes(&collector);
  entity->worldDraw(&collector);
  if (collector.m_made.isEmpty()) return eCanNotExplodeEntity;
  for (const OdRxObjectPtr& made : collector.m_made) entitySet.append(made);
  return eOk;
}

void odDbSubstituteByBlock(OdDbEntity* entity, const OdDbEntity* source)
{
  OdDbDatabase* database = entity->database() ? entity->database() : source->database();
  if (database && entity->layerId() == database->getLayerZeroId()) entity->setLayer(source->layerId(), true, true);
  if (database && entity->linetypeId() == database->getLinetypeByBlockId()) entity->setLinetype(source->linetypeId());
  if (entity->lineWeight() == -2) entity->setLineWeight(source->lineWeight());
  if (entity->color().isByBlock()) entity->setColor(source->color());
}

// ---- the entity's explode entry points ------------------------------------------------------

namespace
{
OdResult appendParts(const OdRxObjectPtrArray& parts, OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  for (const OdRxObjectPtr& part : parts) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(part.get());
    if (entity.isNull()) continue;
    const OdDbObjectId id = block->appendEntity(entity.get());
    if (ids) ids->append(id);
  }
  return eOk;
}
}  // namespace

OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult result = explode(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

OdResult OdDbEntity::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return odDbExplodeByDrawing(this, entitySet, kOdDbExplodeGeometry);
}

OdResult OdDbEntity::explodeGeometryToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult result = explodeGeometry(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

// ---- replacement for older files ------------------------------------------------------------

OdDbObjectPtr odDbExplodeToAnonymousBlock(OdDbEntity* entity, int version, bool replace, int options)
{
  OdDbDatabase* database = entity->database();
  OdRxObjectPtrArray parts;
  if (version > 16) {
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeFull);
  } else {
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeAsR12, host ? host->getR12SaveDeviation() : 0.0);
  }
  if (options & kOdDbStandInSingleLineTexts) {
    OdRxObjectPtrArray texts;
    for (const OdRxObjectPtr& part : parts) {
      OdDbMTextPtr text = OdDbMText::castFrom(part.get());
      OdRxObjectPtrArray lines;
      if (text.isNull() || text->explode(lines) != eOk) texts.append(part);
      else texts.append(lines);
    }
    parts = texts;
  }
  const bool alwaysBlock = (options & kOdDbStandInAlwaysBlock) != 0;
  if (parts.isEmpty() && !alwaysBlock) {
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    entity->erase();
    return OdDbObjectPtr();
  }
  if (parts.size() == 1 && !alwaysBlock) {
    OdDbEntityPtr part = OdDbEntity::castFrom(parts[0].get());
    if (part.isNull()) return OdDbObjectPtr();
    if (!replace && !part->isDatabaseResident()) return part;
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    if (part->isDatabaseResident()) entity->swapIdWith(part->objectId(), false, false);
    else {
      entity->handOverTo(part.get(), true, true);
      // The vertices of a polyline or mesh join the database with it.
      odDbMakeHeldSubEntitiesResident(part.get());
    }
    return OdDbObjectPtr();
  }
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*X"));
  const OdDbObjectId blockId = table->add(block.get());
  appendParts(parts, block.get(), nullptr);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPropertiesFrom(entity, true);
  reference->setBlockTableRecord(blockId);
  if (!replace) return reference;
  if (!entity->isWriteEnabled()) entity->upgradeOpen();
  entity->handOverTo(reference.get(), false, false);
  return OdDbObjectPtr();
}
