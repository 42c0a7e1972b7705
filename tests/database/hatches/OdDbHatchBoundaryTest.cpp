// Hatch loops built from boundary entities: each kind's edges in the hatch plane, the text
// box, block references, chaining for a solid fill, associativity, and the refusals.
#include <gtest/gtest.h>
#include <cmath>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/hatches/OdDbHatch.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeLine2d.h"
#include "runtime/OdError.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// Named apart: the folder's tests build as one unit.
namespace hatch_boundary_test
{
const double kPi = 3.14159265358979323846;

class HatchBoundaryTest : public SymtabDrawingTest
{
protected:
  HatchBoundaryTest() : SymtabDrawingTest(true) {}
  // The entity appended to model space, closed; its id.
  OdDbObjectId inModelSpace(const OdDbEntityPtr& entity)
  {
    // The space stays open for write only until this function returns. The entity closes when the
    // caller's last pointer goes, so a caller that keeps its pointer still has the entity open.
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    return space->appendOdDbEntity(entity.get());
  }
  OdDbObjectId circle(const OdGePoint3d& centre, double radius)
  {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setCenter(centre);
    made->setRadius(radius);
    // The local pointer goes on return, so the circle is already closed when the caller uses the
    // id.
    return inModelSpace(made);
  }
  OdDbObjectId line(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    OdDbLinePtr made = OdDbLine::createObject();
    made->setStartPoint(a);
    made->setEndPoint(b);
    return inModelSpace(made);
  }
  static OdDbObjectIdArray ids(std::initializer_list<OdDbObjectId> items)
  {
    OdDbObjectIdArray out;
    for (const OdDbObjectId& id : items) out.push_back(id);
    return out;
  }
  static OdArray<OdGeCurve2d*> edgesOf(const OdDbHatchPtr& hatch, int loop)
  {
    OdArray<OdGeCurve2d*> edges;
    // A non-fatal check, because the fatal assertions return without a value and cannot be used in
    // a function that returns one. After a failure the callers' size checks end the test.
    EXPECT_EQ(eOk, hatch->getLoopAt(loop, edges));
    return edges;
  }
};

TEST_F(HatchBoundaryTest, ACircleGivesOneClosedArcAndATiltedPlaneAnEllipse)
{
  const OdDbObjectId id = circle(OdGePoint3d(3, 4, 0), 2.0);
  OdDbHatchPtr flat = OdDbHatch::createObject();
  ASSERT_EQ(eOk, flat->appendLoop(OdDbHatch::kExternal, ids({id})));
  const OdArray<OdGeCurve2d*> edges = edgesOf(flat, 0);
  ASSERT_EQ(1u, edges.size());
  // The type is asserted before the static_cast below, which would be undefined on a curve of
  // another class.
  ASSERT_EQ(OdDbHatch::kCirArc, odDbHatchEdgeType(*edges[0]));
  const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edges[0]);
  EXPECT_TRUE(arc->center().isEqualTo(OdGePoint2d(3, 4)));
  EXPECT_NEAR(2.0, arc->radius(), 1e-12);
  EXPECT_TRUE(arc->isClosed());
  EXPECT_EQ(OdDbHatch::kExternal, flat->loopTypeAt(0));

  // A plane turned by 60 degrees about x sees the circle as an ellipse of half the height.
  OdDbHatchPtr tilted = OdDbHatch::createObject();
  // The x axis lies in both planes, so the radius along it stays 2. Across it the circle shrinks
  // by cos 60 = 0.5, which gives the minor radius 2 * 0.5 = 1.
  tilted->setNormal(OdGeVector3d(0, -std::sin(kPi / 3), std::cos(kPi / 3)));
  ASSERT_EQ(eOk, tilted->appendLoop(OdDbHatch::kExternal, ids({id})));
  const OdArray<OdGeCurve2d*> seen = edgesOf(tilted, 0);
  ASSERT_EQ(1u, seen.size());
  ASSERT_EQ(OdDbHatch::kEllArc, odDbHatchEdgeType(*seen[0]));
  const OdGeEllipArc2d* ellipse = static_cast<const OdGeEllipArc2d*>(seen[0]);
  EXPECT_NEAR(2.0, ellipse->majorRadius(), 1e-9);
  EXPECT_NEAR(1.0, ellipse->minorRadius(), 1e-9);
  double area = 0.0;
  ASSERT_EQ(eOk, tilted->getArea(area));
  // The area of an ellipse is pi times both radii: pi * 2 * 1.
  EXPECT_NEAR(kPi * 2.0, area, 1e-6);
}

TEST_F(HatchBoundaryTest, AClosedPolylineWithABulgeGivesSegmentsAndOneArcInPlaneCoordinates)
{
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  const OdGePoint2d corners[4] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(0, 4)};
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means 4 * atan(1) = pi, a half
  // circle. It belongs to the segment that starts at vertex 1 and runs from (4, 0) to (4, 4), so
  // the centre is (4, 2) and the radius 2.
  for (unsigned i = 0; i < 4; ++i) polyline->addVertexAt(i, corners[i], i == 1 ? 1.0 : 0.0);
  polyline->setClosed(true);
  polyline->setElevation(2.0);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // The hatch plane is raised to the polyline's elevation, so the two are coplanar and the edges
  // keep the polyline's own x and y.
  hatch->setElevation(2.0);
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids({inModelSpace(polyline)})));
  const OdArray<OdGeCurve2d*> edges = edgesOf(hatch, 0);
  ASSERT_EQ(4u, edges.size());
  int arcs = 0;
  for (const OdGeCurve2d* edge : edges) arcs += odDbHatchEdgeType(*edge) == OdDbHatch::kCirArc ? 1 : 0;
  EXPECT_EQ(1, arcs);
  // Edges follow the order of the vertices, so the arc must be edge 1, where the bulge was set.
  ASSERT_EQ(OdDbHatch::kCirArc, odDbHatchEdgeType(*edges[1]));
  const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edges[1]);
  EXPECT_TRUE(arc->center().isEqualTo(OdGePoint2d(4, 2), OdGeTolerance{1e-9, 1e-9}));
  EXPECT_NEAR(2.0, arc->radius(), 1e-9);
  // The half circle bulges outwards: the loop holds the square and half a disc.
  double area = 0.0;
  ASSERT_EQ(eOk, hatch->getArea(area));
  // The square gives 4 * 4 = 16 and the half disc pi * 2 * 2 / 2 = 2 pi. An arc that bulged
  // inwards would subtract this instead.
  EXPECT_NEAR(16.0 + kPi * 2.0, area, 1e-9);
}

TEST_F(HatchBoundaryTest, ATextGivesAWidenedBoxAndTheTextBoxBit)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setPosition(OdGePoint3d(10, 10, 0));
  text->setHeight(3.0);
  text->setTextString(OD_T("BOX"));
  // The text's own corners are taken before the loop is built, as the reference for the widened
  // box below.
  OdGePoint3dArray corners;
  text->getBoundingPoints(corners);
  ASSERT_EQ(4u, corners.size());
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, ids({inModelSpace(text)})));
  // The loop type is not stored as passed: the polyline bit is gone and the text box bit is set,
  // while the external bit stays.
  EXPECT_EQ(OdDbHatch::kTextbox | OdDbHatch::kExternal, hatch->loopTypeAt(0));
  const OdArray<OdGeCurve2d*> edges = edgesOf(hatch, 0);
  ASSERT_EQ(4u, edges.size());
  for (const OdGeCurve2d* edge : edges) EXPECT_EQ(OdDbHatch::kLine, odDbHatchEdgeType(*edge));
  OdGePoint2d start;
  ASSERT_TRUE(edges[0]->hasStartPoint(start));
  // The first edge starts at corner 2 of the text, moved out by 1.0 in both directions for this
  // text of height 3.0.
  EXPECT_TRUE(start.isEqualTo(OdGePoint2d(corners[2].x - 1.0, corners[2].y - 1.0), OdGeTolerance{1e-9, 1e-9}));
}

TEST_F(HatchBoundaryTest, ABlockReferenceGivesItsLinesAndItsAttributesButNotItsDefinitions)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PART"));
  OdDbSymbolTablePtr blocks = db->getBlockTableId().openObject(OdDbObject::kForWrite);
  // The record joins the block table before it gets entities, and its id is kept for the reference
  // made below.
  const OdDbObjectId blockId = blocks->add(block.get());
  OdDbLinePtr inner = OdDbLine::createObject();
  inner->setEndPoint(OdGePoint3d(5, 0, 0));
  block->appendOdDbEntity(inner.get());
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setDatabaseDefaults(db);
  definition->setTag(OD_T("T"));
  definition->setTextString(OD_T("DEF"));
  definition->setHeight(1.0);
  block->appendOdDbEntity(definition.get());
  // Closes the block record before the hatch has to read its contents through the reference.
  block.release();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(1, 1, 0));
  const OdDbObjectId referenceId = inModelSpace(reference);
  OdDbHatchPtr plain = OdDbHatch::createObject();
  ASSERT_EQ(eOk, plain->appendLoop(0, ids({referenceId})));
  // A definition that counted would add the four sides of its text box, so one edge shows that it
  // was left out.
  ASSERT_EQ(1u, edgesOf(plain, 0).size()) << "the line only";
  OdGePoint2d start;
  edgesOf(plain, 0)[0]->hasStartPoint(start);
  // The line starts at the block's origin, and the reference's position (1, 1) moves it there: the
  // edges come out in the drawing's coordinates, not the block's.
  EXPECT_TRUE(start.isEqualTo(OdGePoint2d(1, 1)));

  OdDbBlockReferencePtr open = referenceId.openObject(OdDbObject::kForWrite);
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setDatabaseDefaults(db);
  attribute->setTag(OD_T("T"));
  attribute->setTextString(OD_T("VALUE"));
  attribute->setHeight(1.0);
  open->appendAttribute(attribute.get());
  // The attribute and then the reference opened for write are let go before the next hatch reads
  // them.
  attribute.release();
  open.release();
  OdDbHatchPtr withAttribute = OdDbHatch::createObject();
  ASSERT_EQ(eOk, withAttribute->appendLoop(0, ids({referenceId})));
  // One edge for the line and four for the box around the attribute's text.
  EXPECT_EQ(5u, edgesOf(withAttribute, 0).size()) << "the line and the attribute's box";
}

TEST_F(HatchBoundaryTest, ASolidFillChainsItsEdgesAndRefusesAnOpenChain)
{
  // Four sides out of order, one of them backwards.
  const OdDbObjectId a = line(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
  const OdDbObjectId c = line(OdGePoint3d(4, 4, 0), OdGePoint3d(0, 4, 0));
  // This side runs from (4, 4) down to (4, 0), against the direction of the others. The chain from
  // a's end at (4, 0) has to turn it round to go on to c.
  const OdDbObjectId b = line(OdGePoint3d(4, 4, 0), OdGePoint3d(4, 0, 0));
  const OdDbObjectId d = line(OdGePoint3d(0, 4, 0), OdGePoint3d(0, 0, 0));
  OdDbHatchPtr solid = OdDbHatch::createObject();
  // The solid pattern is set before the loop is added, because appendLoop itself decides by the
  // fill whether to chain the edges and whether to refuse an open chain.
  solid->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
  // The list is out of order as well: c comes before b, yet the loop can only run a, reversed b,
  // c, d.
  ASSERT_EQ(eOk, solid->appendLoop(OdDbHatch::kExternal, ids({a, c, b, d})));
  const OdArray<OdGeCurve2d*> edges = edgesOf(solid, 0);
  ASSERT_EQ(4u, edges.size());
  for (unsigned i = 0; i < 4; ++i) {
    OdGePoint2d end, next;
    edges[i]->hasEndPoint(end);
    // The remainder takes the last edge back to edge 0, so the closing joint is checked like the
    // other three.
    edges[(i + 1) % 4]->hasStartPoint(next);
    EXPECT_TRUE(end.isEqualTo(next)) << i;
  }
  double area = 0.0;
  ASSERT_EQ(eOk, solid->getArea(area));
  EXPECT_NEAR(16.0, area, 1e-9);
  // Three sides do not close: nothing is added.
  EXPECT_EQ(eInvalidInput, solid->appendLoop(OdDbHatch::kExternal, ids({a, b, c})));
  // The loop added earlier is still the only one, so a refused append leaves the hatch as it was.
  EXPECT_EQ(1, solid->numLoops());
  // A pattern fill takes them as they come.
  OdDbHatchPtr pattern = OdDbHatch::createObject();
  // The same three sides that the solid fill refused are accepted here, so for a pattern fill an
  // eOk does not mean that the loop is closed.
  EXPECT_EQ(eOk, pattern->appendLoop(OdDbHatch::kExternal, ids({a, b, c})));
}

TEST_F(HatchBoundaryTest, RefusalsAddNoLoop)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // Three ways to add nothing: a polyline without vertices is degenerate, a layer table is no
  // entity, and an empty list is accepted with eOk. A caller cannot take eOk alone as proof of a
  // new loop.
  EXPECT_EQ(eDegenerateGeometry, hatch->appendLoop(0, ids({inModelSpace(OdDbPolyline::createObject())})));
  EXPECT_EQ(eNotThatKindOfClass, hatch->appendLoop(0, ids({db->getLayerTableId()})));
  EXPECT_EQ(eOk, hatch->appendLoop(0, OdDbObjectIdArray()));
  EXPECT_EQ(0, hatch->numLoops());
  // The hatch has no loops, so index 1 lies beyond the end.
  EXPECT_EQ(eInvalidIndex, hatch->insertLoopAt(1, 0, ids({circle(OdGePoint3d(0, 0, 0), 1.0)})));
  OdArray<OdGePoint2d> vertices;
  vertices.push_back(OdGePoint2d(0, 0));
  // The overload that takes vertices checks its index too, here a negative one.
  EXPECT_EQ(eInvalidIndex, hatch->insertLoopAt(-1, OdDbHatch::kPolyline, vertices, OdArray<double>()));
  EXPECT_EQ(0, hatch->numLoops());
}

TEST_F(HatchBoundaryTest, AnAssociativeHatchInTheDrawingKeepsItsBoundariesAndWatchesThem)
{
  const OdDbObjectId first = circle(OdGePoint3d(0, 0, 0), 5.0);
  const OdDbObjectId second = circle(OdGePoint3d(0, 0, 0), 2.0);
  // The temporary pointer goes at the end of this statement and closes the hatch for the first
  // time. Opened again below it is no longer new, so its boundaries are watched as soon as they
  // are added.
  const OdDbObjectId hatchId = inModelSpace(OdDbHatch::createObject());
  OdDbHatchPtr hatch = hatchId.openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(hatch->isNewObject());
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids({first})));
  // Inserting at 0 moves the first loop to index 1. The ids follow the loops and not the calls, so
  // the second circle is expected first in the list.
  ASSERT_EQ(eOk, hatch->insertLoopAt(0, OdDbHatch::kOutermost, ids({second})));
  EXPECT_EQ(OdDbHatch::kOutermost, hatch->loopTypeAt(0));
  OdDbObjectIdArray kept;
  hatch->getAssocObjIds(kept);
  ASSERT_EQ(2u, kept.size());
  EXPECT_EQ(second, kept[0]);
  // The reactors are already there while the hatch is still open for write; they do not wait for
  // its close.
  for (const OdDbObjectId& id : {first, second}) EXPECT_TRUE(id.openObject()->hasPersistentReactor(hatchId));
  // Without associativity the ids go and the boundaries stop watching.
  hatch->setAssociative(false);
  hatch->getAssocObjIds(kept);
  EXPECT_TRUE(kept.isEmpty());
  EXPECT_FALSE(first.openObject()->hasPersistentReactor(hatchId));
  // A loop added after associativity was turned off is accepted, but its source id is not kept.
  ASSERT_EQ(eOk, hatch->appendLoop(0, ids({second})));
  hatch->getAssocObjIds(kept);
  EXPECT_TRUE(kept.isEmpty());
  // Setting ids for a loop directly attaches the reactor again, even after setAssociative(false).
  EXPECT_EQ(eOk, hatch->setAssocObjIdsAt(0, ids({first})));
  EXPECT_TRUE(first.openObject()->hasPersistentReactor(hatchId));
  // The hatch has three loops by now, with indices 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(eInvalidIndex, hatch->setAssocObjIdsAt(3, ids({first})));
}

TEST_F(HatchBoundaryTest, ANewHatchWatchesItsBoundariesFromItsFirstClose)
{
  const OdDbObjectId first = circle(OdGePoint3d(0, 0, 0), 5.0);
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  // The local pointer keeps the hatch open after the append, so it is in the drawing and has an id
  // but is still new.
  const OdDbObjectId hatchId = inModelSpace(hatch);
  ASSERT_TRUE(hatch->isNewObject());
  ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids({first})));
  EXPECT_FALSE(first.openObject()->hasPersistentReactor(hatchId)) << "not while new";
  // Releasing the last pointer closes the hatch for the first time, and only then does the circle
  // get the reactor.
  hatch.release();
  EXPECT_TRUE(first.openObject()->hasPersistentReactor(hatchId));
  // A boundary gone by the first close ends the associativity.
  const OdDbObjectId second = circle(OdGePoint3d(0, 0, 0), 1.0);
  OdDbHatchPtr other = OdDbHatch::createObject();
  const OdDbObjectId otherId = inModelSpace(other);
  ASSERT_EQ(eOk, other->appendLoop(OdDbHatch::kExternal, ids({second})));
  // The circle is erased after the loop was built from it but before the hatch's first close, when
  // the reactors would be attached.
  second.openObject(OdDbObject::kForWrite)->erase();
  other.release();
  // Opens the hatch again, since the outcome is settled by the close just made.
  other = otherId.openObject();
  EXPECT_FALSE(other->associative());
  OdDbObjectIdArray kept;
  other->getAssocObjIds(kept);
  EXPECT_TRUE(kept.isEmpty());
}

// A copy keeps the associativity only with every boundary copied along: then the copied
// boundaries watch the copy; otherwise the copy has no boundary ids and nothing watches it.
TEST_F(HatchBoundaryTest, ACopyStaysAssociativeOnlyWithItsBoundaries)
{
  const OdDbObjectId first = circle(OdGePoint3d(0, 0, 0), 5.0);
  const OdDbObjectId second = circle(OdGePoint3d(0, 0, 0), 2.0);
  OdDbObjectId hatchId;
  {
    // The hatch lives in a scope of its own: its close at the end attaches the reactors that the
    // copies below start from.
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatchId = inModelSpace(hatch);
    ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kExternal, ids({first})));
    ASSERT_EQ(eOk, hatch->appendLoop(OdDbHatch::kDefault, ids({second})));
  }
  ASSERT_TRUE(first.openObject()->hasPersistentReactor(hatchId));
  struct Case
  {
    std::vector<OdDbObjectId> copied;
    bool associative;
  };
  // The cases copy the hatch with both boundaries, with one of the two, and alone. Their sizes 3,
  // 2 and 1 differ, so the trace names the case.
  for (const Case& c : {Case{{hatchId, first, second}, true}, Case{{hatchId, first}, false}, Case{{hatchId}, false}}) {
    SCOPED_TRACE(c.copied.size());
    OdDbIdMappingPtr map = odDbCreateIdMapping(8);
    OdDbObjectIdArray list;
    for (const OdDbObjectId& id : c.copied) list.push_back(id);
    db->deepCloneObjects(list, db->getModelSpaceId(), *map, false);
    // Finds the copy made for a source id: lookup goes by the entry's key and fills in its value,
    // which starts as a null id.
    auto copyOf = [&](const OdDbObjectId& id) {
      OdDbIdMapEntry entry(id, OdDbObjectId());
      EXPECT_TRUE(map->lookup(entry));
      return entry.value();
    };
    const OdDbObjectId copy = copyOf(hatchId);
    OdDbHatchPtr copied = copy.openObject();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(c.associative, copied->associative());
    OdDbObjectIdArray kept;
    copied->getAssocObjIds(kept);
    // All or nothing: with one of two boundaries copied, the copy keeps no ids at all, not even
    // that of the boundary that came along.
    EXPECT_EQ(c.associative ? 2u : 0u, kept.size());
    // Starts at 1 because entry 0 of each case is the hatch itself; the rest are boundaries.
    for (size_t i = 1; i < c.copied.size(); ++i) {
      OdDbObjectPtr boundary = copyOf(c.copied[i]).openObject();
      EXPECT_EQ(c.associative, boundary->hasPersistentReactor(copy)) << i;
      // The source circle is watched by the source hatch, but that link must not come along: a
      // copied boundary would otherwise notify a hatch it does not bound.
      EXPECT_FALSE(boundary->hasPersistentReactor(hatchId)) << i;
    }
    // The source keeps its boundaries and their watching.
    EXPECT_TRUE(hatchId.openObject().get() && OdDbHatch::castFrom(hatchId.openObject().get())->associative());
    EXPECT_TRUE(first.openObject()->hasPersistentReactor(hatchId));
    // The reverse also holds: the original circle does not watch the copy, even when the copy is
    // associative.
    EXPECT_FALSE(first.openObject()->hasPersistentReactor(copy));
  }
}
}  // namespace hatch_boundary_test
