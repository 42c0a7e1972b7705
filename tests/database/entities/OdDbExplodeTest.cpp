// Explode through drawing: the entity's explode entry points and the replacement of an entity
// by its parts, or by an anonymous block of them, for an older file.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <vector>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbExplode.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbSolid.h"
#include "database/hatches/OdDbHatch.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbExplodeTestFile {

namespace
{
// An entity of the base class that draws a number of lines and explodes as the base does.
class Drawn : public OdDbEntity
{
public:
  explicit Drawn(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  int m_lines = 0;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    for (int i = 0; i < m_lines; ++i) {
      const OdGePoint3d points[2] = {OdGePoint3d(i, 0, 0), OdGePoint3d(i, 1, 0)};
      draw->geometry().polyline(2, points);
    }
    return true;
  }
};
typedef OdObjectWithImpl<Drawn, OdDbEntityImpl> DrawnObject;

// An entity drawing a mesh of 3 by 3 vertices and a shell that names a vertex it lacks.
class Meshes : public OdDbEntity
{
public:
  explicit Meshes(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    OdGePoint3d grid[9];
    for (int i = 0; i < 9; ++i) grid[i] = OdGePoint3d(i % 3, i / 3, 0);
    draw->geometry().mesh(3, 3, grid, nullptr, nullptr, nullptr);
    const OdInt32 faces[] = {4, 0, 1, 4, 3, 5, 0, 1, 2, 5, 8, -3, 0, 1, 2, 3, 0, 1, 99, 2, 6, 7, 9, 0};
    draw->geometry().shell(9, grid, OdInt32(sizeof faces / sizeof faces[0]), faces, nullptr, nullptr, nullptr);
    return true;
  }
};
typedef OdObjectWithImpl<Meshes, OdDbEntityImpl> MeshesObject;

class ExplodeTest : public SymtabDrawingTest
{
protected:
  ExplodeTest() : SymtabDrawingTest(true) {}
  OdSmartPtr<Drawn> drawn(int lines)
  {
    OdSmartPtr<Drawn> made(static_cast<Drawn*>(new DrawnObject()), kOdRxObjAttach);
    made->m_lines = lines;
    add(made.get(), db->getModelSpaceId());
    made->setColorIndex(3);
    return made;
  }
  int entityCount(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr block = blockId.openObject();
    int n = 0;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++n;
    return n;
  }
};
}  // namespace

TEST_F(ExplodeTest, EntryPointsAppendWhatExplodeMakes)
{
  OdSmartPtr<Drawn> base = drawn(2);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
  const int before = entityCount(db->getModelSpaceId());
  OdDbObjectIdArray ids;
  // The base entity's explode is not applicable: nothing is appended.
  EXPECT_EQ(eNotApplicable, base->explodeToBlock(space.get(), &ids));
  EXPECT_TRUE(ids.isEmpty());
  EXPECT_EQ(before, entityCount(db->getModelSpaceId()));
  // Its drawing explodes: one line a primitive, with the entity's colour.
  EXPECT_EQ(eOk, base->explodeGeometryToBlock(space.get(), &ids));
  ASSERT_EQ(2u, ids.size());
  EXPECT_EQ(before + 2, entityCount(db->getModelSpaceId()));
  OdDbLinePtr line = OdDbLine::castFrom(ids[1].openObject().get());
  ASSERT_FALSE(line.isNull());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), line->endPoint());
  EXPECT_EQ(3, line->colorIndex());
  OdRxObjectPtrArray parts;
  EXPECT_EQ(eCanNotExplodeEntity, drawn(0)->explodeGeometry(parts));
  EXPECT_TRUE(parts.isEmpty());
}

TEST_F(ExplodeTest, CurvesAndTextsComeBackAsThemselves)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 3));
  circle->setRadius(4);
  add(circle.get());
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, circle->explodeGeometry(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbCirclePtr back = OdDbCircle::castFrom(parts[0].get());
  ASSERT_FALSE(back.isNull());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), back->center());
  EXPECT_EQ(4.0, back->radius());

  OdDbTextPtr text = OdDbText::createObject();
  add(text.get());
  text->setTextString(OD_T("parts"));
  text->setHeight(2.5);
  text->setPosition(OdGePoint3d(5, 6, 0));
  parts.clear();
  ASSERT_EQ(eOk, text->explodeGeometry(parts));
  ASSERT_EQ(1u, parts.size());
  // A text of an ordinary style comes back as a multiline text whose codes carry the style,
  // its top left corner at the top of the text.
  OdDbMTextPtr made = OdDbMText::castFrom(parts[0].get());
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(0, made->contents().find(OD_T("\\Ftxt.shx;\\W1.0000000000;\\T1.0000000000;\\l\\o")));
  EXPECT_EQ(int(made->contents().getLength()) - 5, made->contents().find(OD_T("parts")));
  EXPECT_EQ(2.5, made->textHeight());
  EXPECT_EQ(OdDbMText::kTopLeft, made->attachment());
  EXPECT_NEAR(6.0 + 2.5, made->location().y, 0.5);
  EXPECT_EQ(text->textStyle(), made->textStyle());
}

TEST_F(ExplodeTest, OlderFilesGetThePartsOrAnAnonymousBlock)
{
  // Nothing drawn: the entity goes.
  OdSmartPtr<Drawn> empty = drawn(0);
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(empty.get(), 23, true).isNull());
  EXPECT_TRUE(empty->objectId().isErased());

  // One line, R12, replacing: the line takes the entity's identity; no block is made.
  OdSmartPtr<Drawn> one = drawn(1);
  const OdDbObjectId oneId = one->objectId();
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(one.get(), 16, true).isNull());
  EXPECT_FALSE(OdDbLine::castFrom(oneId.openObject().get()).isNull());

  // Without the replace flag the part itself comes back.
  OdSmartPtr<Drawn> kept = drawn(1);
  OdDbObjectPtr part = odDbExplodeToAnonymousBlock(kept.get(), 16, false);
  ASSERT_FALSE(OdDbLine::castFrom(part.get()).isNull());
  EXPECT_FALSE(kept->isErased());

  // Three lines for 2000: an anonymous block of three and a reference with the entity's
  // properties in its place.
  OdSmartPtr<Drawn> three = drawn(3);
  const OdDbObjectId threeId = three->objectId();
  EXPECT_TRUE(odDbExplodeToAnonymousBlock(three.get(), 23, true).isNull());
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(threeId.openObject().get());
  ASSERT_FALSE(reference.isNull());
  EXPECT_EQ(3, reference->colorIndex());
  OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
  ASSERT_FALSE(block.isNull());
  EXPECT_TRUE(block->isAnonymous());
  EXPECT_EQ(3, entityCount(block->objectId()));
}

// Polylines and meshes that an entity draws become entities too: a polyline itself (its
// segments as lines and arcs for R12), a mesh a polygon mesh.
TEST_F(ExplodeTest, PolylinesAndMeshesAreCollected)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  polyline->addVertexAt(1, OdGePoint2d(4, 0), 1.0);
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  add(polyline.get(), db->getModelSpaceId());
  auto kinds = [](const OdRxObjectPtrArray& parts) {
    std::map<std::string, int> counts;
    for (const OdRxObjectPtr& part : parts) ++counts[textOf(part->isA()->getClassName())];
    return counts;
  };
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, odDbExplodeByDrawing(polyline.get(), parts, kOdDbExplodeFull));
  EXPECT_EQ((std::map<std::string, int>{{"AcDbPolyline", 1}}), kinds(parts));
  parts.clear();
  ASSERT_EQ(eOk, odDbExplodeByDrawing(polyline.get(), parts, kOdDbExplodeAsR12));
  EXPECT_EQ((std::map<std::string, int>{{"AcDbLine", 1}, {"AcDbArc", 1}}), kinds(parts));

  OdSmartPtr<Meshes> meshes(static_cast<Meshes*>(new MeshesObject()), kOdRxObjAttach);
  add(meshes.get(), db->getModelSpaceId());
  for (OdDbExplodeKind kind : {kOdDbExplodeFull, kOdDbExplodeAsR12}) {
    parts.clear();
    ASSERT_EQ(eOk, odDbExplodeByDrawing(meshes.get(), parts, kind));
    // The mesh as a polygon mesh of its grid; the shell names a vertex it lacks and gives nothing.
    EXPECT_EQ((std::map<std::string, int>{{"AcDbPolygonMesh", 1}}), kinds(parts));
  }
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::castFrom(parts[0].get());
  ASSERT_FALSE(grid.isNull());
  EXPECT_EQ(3, grid->mCount());
  EXPECT_EQ(3, grid->nCount());
  std::vector<OdGePoint3d> corners;
  for (OdDbObjectIteratorPtr it = grid->newVertexIterator(); !it->done(); it->step())
    corners.push_back(OdDbPolygonMeshVertex::castFrom(it->entity().get())->position());
  ASSERT_EQ(9u, corners.size());
  EXPECT_EQ(OdGePoint3d(2, 2, 0), corners[8]);
}

// An entity whose drawing is given by the test.
class Primitive : public OdDbEntity
{
public:
  explicit Primitive(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  std::function<void(OdGiWorldDraw*)> m_draw;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    m_draw(draw);
    return true;
  }
};
typedef OdObjectWithImpl<Primitive, OdDbEntityImpl> PrimitiveObject;

// The kinds made, in order, as "class" or "class:detail".
std::string describe(const OdRxObjectPtr& part)
{
  std::string out = textOf(part->isA()->getClassName());
  if (OdDb2dPolylinePtr p = OdDb2dPolyline::castFrom(part.get())) {
    int n = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) ++n;
    out += ":" + std::to_string(n) + (p->isClosed() ? "c" : "o");
  } else if (OdDb3dPolylinePtr p = OdDb3dPolyline::castFrom(part.get())) {
    int n = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step()) ++n;
    out += ":" + std::to_string(n) + (p->isClosed() ? "c" : "o");
  } else if (OdDbPolyFaceMeshPtr p = OdDbPolyFaceMesh::castFrom(part.get())) {
    int vertices = 0, faces = 0;
    for (OdDbObjectIteratorPtr it = p->vertexIterator(); !it->done(); it->step())
      (OdDbFaceRecord::castFrom(it->entity().get()).isNull() ? vertices : faces)++;
    out += ":" + std::to_string(vertices) + "v" + std::to_string(faces) + "f";
  }
  return out;
}

class ExplodePrimitiveTest : public ExplodeTest
{
protected:
  OdRxObjectPtrArray explodeDrawing(std::function<void(OdGiWorldDraw*)> draw, OdDbExplodeKind kind,
                                    OdResult expected = eOk)
  {
    OdSmartPtr<Primitive> entity(static_cast<Primitive*>(new PrimitiveObject()), kOdRxObjAttach);
    entity->m_draw = draw;
    add(entity.get(), db->getModelSpaceId());
    OdRxObjectPtrArray parts;
    EXPECT_EQ(expected, odDbExplodeByDrawing(entity.get(), parts, kind));
    return parts;
  }
  std::string kindsOf(const OdRxObjectPtrArray& parts)
  {
    std::string out;
    for (const OdRxObjectPtr& part : parts) out += (out.empty() ? "" : " ") + describe(part);
    return out;
  }
};

const OdGePoint3d kQuad[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(0, 3, 0)};

// Each primitive gives the entity kinds that hold it: full and R12 forms side by side.
TEST_F(ExplodePrimitiveTest, EachPrimitiveBecomesTheKindThatHoldsIt)
{
  static const OdGePoint3d kCollinear[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)};
  static const OdGePoint3d kLoop[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0),
                                       OdGePoint3d(0, 0, 0)};
  static const OdGePoint3d kPentagon[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(5, 2, 0),
                                           OdGePoint3d(2, 4, 0), OdGePoint3d(-1, 2, 0)};
  static const OdGiEdgeData* const kNoEdges = nullptr;
  struct Case
  {
    const char* name;
    std::function<void(OdGiWorldGeometry&)> draw;
    const char* full;
    const char* r12;
  };
  const Case cases[] = {
      {"two points", [](OdGiWorldGeometry& g) { g.polyline(2, kQuad); }, "AcDbLine", "AcDbLine"},
      {"collinear points", [](OdGiWorldGeometry& g) { g.polyline(3, kCollinear); }, "AcDb3dPolyline:3o",
       "AcDb3dPolyline:3o"},
      {"a closed loop", [](OdGiWorldGeometry& g) { g.polyline(4, kLoop); }, "AcDb2dPolyline:3c", "AcDb2dPolyline:3c"},
      {"an open run", [](OdGiWorldGeometry& g) { g.polyline(4, kQuad); }, "AcDb2dPolyline:4o", "AcDb2dPolyline:4o"},
      {"a triangle", [](OdGiWorldGeometry& g) { g.polygon(3, kQuad); }, "AcDbSolid", "AcDbSolid"},
      {"a pentagon", [](OdGiWorldGeometry& g) { g.polygon(5, kPentagon); }, "AcDb2dPolyline:5c",
       "AcDb2dPolyline:5c"},
      {"a shell of one quad", [](OdGiWorldGeometry& g) {
         const OdInt32 faces[] = {4, 0, 1, 2, 3};
         g.shell(4, kQuad, 5, faces, kNoEdges, nullptr, nullptr);
       }, "AcDbFace", "AcDbFace"},
      {"a shell of a pentagon and a quad", [](OdGiWorldGeometry& g) {
         OdGePoint3d points[8];
         for (int i = 0; i < 5; ++i) points[i] = kPentagon[i];
         points[5] = OdGePoint3d(4, 0, 1), points[6] = OdGePoint3d(5, 2, 1), points[7] = OdGePoint3d(0, 0, 1);
         const OdInt32 faces[] = {5, 0, 1, 2, 3, 4, 4, 1, 5, 6, 2};
         g.shell(8, points, 11, faces, kNoEdges, nullptr, nullptr);
       }, "AcDbPolyFaceMesh:8v4f", "AcDbPolyFaceMesh:8v4f"},
      {"a mesh", [](OdGiWorldGeometry& g) {
         OdGePoint3d grid[6];
         for (int i = 0; i < 6; ++i) grid[i] = OdGePoint3d(i % 3, i / 3, 0);
         g.mesh(2, 3, grid, nullptr, nullptr, nullptr);
       }, "AcDbPolygonMesh", "AcDbPolygonMesh"},
      {"an xline", [](OdGiWorldGeometry& g) { g.xline(OdGePoint3d(1, 2, 0), OdGePoint3d(5, 5, 0)); }, "AcDbXline",
       "AcDbLine"},
      {"a ray", [](OdGiWorldGeometry& g) { g.ray(OdGePoint3d(1, 2, 0), OdGePoint3d(5, 5, 0)); }, "AcDbRay", "AcDbLine"},
      {"a sector arc", [](OdGiWorldGeometry& g) {
         g.circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.5, kOdGiArcSector);
       }, "AcDbArc AcDbHatch", "AcDbArc"},
      {"a chord arc", [](OdGiWorldGeometry& g) {
         g.circularArc(OdGePoint3d(0, 0, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.5, kOdGiArcChord);
       }, "AcDbArc AcDbHatch", "AcDbArc"},
      {"a full ellipse", [](OdGiWorldGeometry& g) {
         OdGeEllipArc3d ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 4.0, 2.0);
         g.ellipArc(ellipse);
       }, "AcDbEllipse", "AcDb2dPolyline:32c"},
      {"a spline of four control points", [](OdGiWorldGeometry& g) {
         OdGePoint3dArray controls;
         for (int i = 0; i < 4; ++i) controls.append(OdGePoint3d(i, i % 2, 0));
         OdGeKnotVector knots;
         for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
         g.nurbs(OdGeNurbCurve3d(3, knots, controls));
       }, "AcDbSpline", "AcDb2dPolyline:25o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto draw = [&](OdGiWorldDraw* d) { c.draw(d->geometry()); };
    EXPECT_EQ(c.full, kindsOf(explodeDrawing(draw, kOdDbExplodeFull)));
    EXPECT_EQ(c.r12, kindsOf(explodeDrawing(draw, kOdDbExplodeAsR12)));
  }
}

// The geometry of the parts is the drawn one.
TEST_F(ExplodePrimitiveTest, PartsKeepTheDrawnGeometry)
{
  // A run in a plane at height 5 facing down: a 2D polyline of normal +Z at elevation 5.
  const OdGePoint3d high[3] = {OdGePoint3d(0, 0, 5), OdGePoint3d(0, 4, 5), OdGePoint3d(3, 4, 5)};
  OdRxObjectPtrArray parts = explodeDrawing([&](OdGiWorldDraw* d) {
    d->subEntityTraits().setThickness(2.0);
    d->geometry().polyline(3, high);
  }, kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  OdDb2dPolylinePtr run = OdDb2dPolyline::castFrom(parts[0].get());
  ASSERT_FALSE(run.isNull());
  EXPECT_EQ(OdGeVector3d::kZAxis, run->normal());
  EXPECT_DOUBLE_EQ(5.0, run->elevation());
  EXPECT_DOUBLE_EQ(2.0, run->thickness());
  int i = 0;
  for (OdDbObjectIteratorPtr it = run->vertexIterator(); !it->done(); it->step(), ++i) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
    EXPECT_TRUE(run->vertexPosition(*vertex).isEqualTo(high[i])) << i;
    EXPECT_DOUBLE_EQ(0.0, vertex->position().z);
  }
  EXPECT_EQ(3, i);

  // A triangle: a solid whose corners 2 and 3 are both its third point.
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().polygon(3, kQuad); }, kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  OdDbSolidPtr solid = OdDbSolid::castFrom(parts[0].get());
  ASSERT_FALSE(solid.isNull());
  EXPECT_EQ(kQuad[1], solid->getPointAt(1));
  EXPECT_EQ(kQuad[2], solid->getPointAt(2));
  EXPECT_EQ(kQuad[2], solid->getPointAt(3));

  // A triangle shell: a face whose corners 2 and 3 are the same; a hidden second edge stays hidden.
  const OdInt32 triangle[] = {3, 0, 1, 2};
  const OdUInt8 visibility[] = {kOdGiVisible, kOdGiInvisible, kOdGiVisible};
  OdGiEdgeData edges;
  edges.setVisibility(visibility);
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().shell(3, kQuad, 4, triangle, &edges, nullptr, nullptr); },
                         kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  OdDbFacePtr face = OdDbFace::castFrom(parts[0].get());
  ASSERT_FALSE(face.isNull());
  OdGePoint3d corner2, corner3;
  face->getVertexAt(2, corner2);
  face->getVertexAt(3, corner3);
  EXPECT_EQ(kQuad[2], corner2);
  EXPECT_EQ(kQuad[2], corner3);
  EXPECT_TRUE(face->isEdgeVisibleAt(0));
  EXPECT_FALSE(face->isEdgeVisibleAt(1));

  // A quad shell with a face colour: a polyface mesh of four vertices and one face of that colour.
  const OdInt32 quad[] = {4, 0, 1, 2, 3};
  const OdUInt16 colors[] = {3};
  OdGiFaceData faceData;
  faceData.setColors(colors);
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().shell(4, kQuad, 5, quad, nullptr, &faceData, nullptr); },
                         kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  EXPECT_EQ("AcDbPolyFaceMesh:4v1f", describe(parts[0]));
  OdDbPolyFaceMeshPtr faced = OdDbPolyFaceMesh::castFrom(parts[0].get());
  for (OdDbObjectIteratorPtr it = faced->vertexIterator(); !it->done(); it->step())
    if (OdDbFaceRecordPtr record = OdDbFaceRecord::castFrom(it->entity().get())) {
      EXPECT_EQ(3, record->colorIndex());
      for (OdUInt16 k = 0; k < 4; ++k) EXPECT_EQ(k + 1, record->getVertexAt(k));
    }

  // A 2 by 3 mesh with face colours: six vertices and the faces 1 2 5 4 and 2 3 6 5.
  OdGePoint3d grid[6];
  for (int k = 0; k < 6; ++k) grid[k] = OdGePoint3d(k % 3, k / 3, 0);
  const OdUInt16 meshColors[] = {1, 2};
  OdGiFaceData meshFaces;
  meshFaces.setColors(meshColors);
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().mesh(2, 3, grid, nullptr, &meshFaces, nullptr); },
                         kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  EXPECT_EQ("AcDbPolyFaceMesh:6v2f", describe(parts[0]));
  std::vector<std::string> records;
  faced = OdDbPolyFaceMesh::castFrom(parts[0].get());
  for (OdDbObjectIteratorPtr it = faced->vertexIterator(); !it->done(); it->step())
    if (OdDbFaceRecordPtr record = OdDbFaceRecord::castFrom(it->entity().get())) {
      std::string r = std::to_string(record->colorIndex()) + ":";
      for (OdUInt16 k = 0; k < 4; ++k) r += std::to_string(record->getVertexAt(k));
      records.push_back(r);
    }
  EXPECT_EQ((std::vector<std::string>{"1:1254", "2:2365"}), records);

  // A 2 by 3 mesh without face data: M 2, N 3.
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().mesh(2, 3, grid, nullptr, nullptr, nullptr); },
                         kOdDbExplodeFull);
  ASSERT_EQ(1u, parts.size());
  OdDbPolygonMeshPtr polygonMesh = OdDbPolygonMesh::castFrom(parts[0].get());
  ASSERT_FALSE(polygonMesh.isNull());
  EXPECT_EQ(2, polygonMesh->mCount());
  EXPECT_EQ(3, polygonMesh->nCount());

  // A mesh too large for 16-bit vertex numbers gives nothing.
  std::vector<OdGePoint3d> large(80000);
  explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().mesh(40000, 2, large.data(), nullptr, nullptr, nullptr); },
                 kOdDbExplodeFull, eCanNotExplodeEntity);

  // R12: a ray is one line starting at its base point.
  parts = explodeDrawing([&](OdGiWorldDraw* d) { d->geometry().ray(OdGePoint3d(1, 2, 0), OdGePoint3d(5, 5, 0)); },
                         kOdDbExplodeAsR12);
  ASSERT_EQ(1u, parts.size());
  EXPECT_EQ(OdGePoint3d(1, 2, 0), OdDbLine::castFrom(parts[0].get())->startPoint());

  // A sector arc's hatch: one loop of the arc and two lines through the centre.
  parts = explodeDrawing([&](OdGiWorldDraw* d) {
    d->geometry().circularArc(OdGePoint3d(1, 1, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.5,
                              kOdGiArcSector);
  }, kOdDbExplodeFull);
  ASSERT_EQ(2u, parts.size());
  OdDbHatchPtr hatch = OdDbHatch::castFrom(parts[1].get());
  ASSERT_FALSE(hatch.isNull());
  EXPECT_TRUE(hatch->isSolidFill());
  ASSERT_EQ(1, hatch->numLoops());
  OdArray<OdGeCurve2d*> loop;
  ASSERT_EQ(eOk, hatch->getLoopAt(0, loop));
  EXPECT_EQ(3u, loop.size());
}

// A shell of more vertices than face records can number is cut into meshes that can.
TEST_F(ExplodePrimitiveTest, ALargeShellIsCutIntoMeshesOfSixteenBitNumbers)
{
  const OdInt32 quads = 9000;
  std::vector<OdGePoint3d> points;
  std::vector<OdInt32> faces;
  for (OdInt32 q = 0; q < quads; ++q) {
    faces.push_back(4);
    for (int k = 0; k < 4; ++k) {
      faces.push_back(OdInt32(points.size()));
      points.push_back(OdGePoint3d(q + (k == 1 || k == 2), k >= 2, 0));
    }
  }
  OdRxObjectPtrArray parts = explodeDrawing([&](OdGiWorldDraw* d) {
    d->geometry().shell(OdInt32(points.size()), points.data(), OdInt32(faces.size()), faces.data(), nullptr, nullptr,
                        nullptr);
  }, kOdDbExplodeFull);
  // 32764 vertices (8191 quads) in the first, the remaining 809 quads in the second.
  EXPECT_EQ("AcDbPolyFaceMesh:32764v8191f AcDbPolyFaceMesh:3236v809f", kindsOf(parts));
}

}  // namespace odDbExplodeTestFile
}  // namespace
