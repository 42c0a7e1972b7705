// The loops of a viewport's clip entity, built from entities of a real database: curves follow
// the deviation of the source, a polygon is one loop whatever its fill, a polyline clips along
// its centre line whatever its width, a thickness adds no sides (filled or not) nor, for a 2D
// solid drawn as a shell, its far copy, a face gives the loop of its corners, connected pieces
// of a block make one loop and a closed piece its own.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsClipBoundaryBuilder.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
const double kDeviation = 0.01;

// A draw whose deviation is one value for every kind and point.
class FixedDeviation : public OdStaticRxObject<OdGiBaseVectorizer>
{
public:
  double m_deviation = kDeviation;
  double deviation(const OdGiDeviationType, const OdGePoint3d&) const override { return m_deviation; }
};

class ClipBoundaryBuilder : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_context.setDatabase(m_db.get());
  }
  OdDbObjectId append(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    return model->appendEntity(entity);
  }
  // A closed outline of (0, 0), (4, 0), (4, 3), (0, 3) whose second side bulges outwards by a
  // half circle and whose third one inwards by a quarter of one.
  OdDbPolylinePtr outline(double constantWidth, bool vertexWidths)
  {
    OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setDatabaseDefaults(m_db.get());
    const double bulges[4] = {0.0, 1.0, -std::tan(M_PI / 8), 0.0};
    const OdGePoint2d corners[4] = {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 3), OdGePoint2d(0, 3)};
    for (unsigned int i = 0; i < 4; ++i)
      polyline->addVertexAt(i, corners[i], bulges[i], vertexWidths ? 0.2 : -1.0, vertexWidths ? 0.6 : -1.0);
    polyline->setClosed(true);
    if (constantWidth != 0.0) polyline->setConstantWidth(constantWidth);
    return polyline;
  }
  bool build(const OdDbObjectId& id)
  {
    m_builder.setContext(&m_context);
    m_builder.setDeviationSource(static_cast<OdGiWorldDraw*>(&m_source));
    return m_builder.build(id);
  }

  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  FixedDeviation m_source;
  ClippingBoundaryBuilder m_builder;
};

// The distance of a point from the outline drawn by outline(): from its two straight sides and
// from the circles of its two arcs (centre (4, 1.5), radius 1.5; centre (2, 5), radius 2 sqrt 2).
double offOutline(const OdGePoint3d& p)
{
  const OdGePoint2d q(p.x, p.y);
  auto segment = [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    const OdGeVector2d ab = b - a;
    const double t = std::max(0.0, std::min(1.0, (q - a).dotProduct(ab) / ab.dotProduct(ab)));
    return (q - (a + ab * t)).length();
  };
  const double inPlane = std::min({segment(OdGePoint2d(0, 0), OdGePoint2d(4, 0)),
                                   segment(OdGePoint2d(0, 3), OdGePoint2d(0, 0)),
                                   std::fabs((q - OdGePoint2d(4, 1.5)).length() - 1.5),
                                   std::fabs((q - OdGePoint2d(2, 5)).length() - std::sqrt(8.0))});
  return std::max(inPlane, std::fabs(p.z));
}

TEST_F(ClipBoundaryBuilder, AWidePolylineClipsAlongItsCentreLine)
{
  struct Case
  {
    const char* name;
    double constantWidth;
    bool vertexWidths;
  } cases[] = {{"no width", 0.0, false}, {"constant width", 0.5, false}, {"vertex widths", 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr polyline = outline(c.constantWidth, c.vertexWidths);
    ASSERT_TRUE(build(append(polyline.get())));
    ASSERT_EQ(1u, m_builder.loopSizes().size()) << "one loop for the whole outline";
    const OdGePoint3dArray& points = m_builder.points();
    EXPECT_EQ(unsigned(m_builder.loopSizes()[0]), points.size());
    ASSERT_GE(points.size(), 12u) << "the arcs are sampled";
    EXPECT_TRUE(points.first().isEqualTo(points.last())) << "the loop comes back to its start";
    double worst = 0.0, worstX = 0.0;
    for (const OdGePoint3d& p : points) {
      worst = std::max(worst, offOutline(p));
      worstX = std::max(worstX, p.x);
    }
    EXPECT_LT(worst, 1e-6) << "every point lies on the centre line";
    EXPECT_NEAR(5.5, worstX, kDeviation) << "the half circle reaches x = 5.5";
  }
}

TEST_F(ClipBoundaryBuilder, ThicknessAddsNoSidesAndAFaceGivesTheLoopOfItsCorners)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setDatabaseDefaults(m_db.get());
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(2.0);
  circle->setThickness(5.0);
  ASSERT_TRUE(build(append(circle.get())));
  ASSERT_EQ(1u, m_builder.loopSizes().size());
  for (const OdGePoint3d& p : m_builder.points()) {
    EXPECT_NEAR(0.0, p.z, 1e-9);
    EXPECT_NEAR(2.0, (p - OdGePoint3d(1, 2, 0)).length(), 1e-9);
  }

  OdDbFacePtr face = OdDbFace::createObject();
  face->setDatabaseDefaults(m_db.get());
  const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(6, 4, 0),
                                  OdGePoint3d(1, 3, 0)};
  for (OdUInt16 i = 0; i < 4; ++i) face->setVertexAt(i, corners[i]);
  ASSERT_TRUE(build(append(face.get())));
  ASSERT_EQ(1u, m_builder.loopSizes().size());
  ASSERT_EQ(5, m_builder.loopSizes()[0]);
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(m_builder.points()[i].isEqualTo(corners[i % 4])) << "corner " << i;
}

// An entity that draws one filled piece with a thickness: a circle, or a half circle closed by
// its chord.
class FilledThickPiece : public OdDbEntity
{
public:
  explicit FilledThickPiece(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  bool m_chord = false;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    draw->subEntityTraits().setThickness(5.0);
    if (m_chord)
      draw->geometry().circularArc(OdGePoint3d(1, 2, 0), 2.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, M_PI,
                                   kOdGiArcChord);
    else
      draw->geometry().circle(OdGePoint3d(1, 2, 0), 2.0, OdGeVector3d::kZAxis);
    return true;
  }
};
typedef OdObjectWithImpl<FilledThickPiece, OdDbEntityImpl> FilledThickPieceObject;

// Filled, a thick piece still gives its outline alone: one loop in the entity's plane.
TEST_F(ClipBoundaryBuilder, AFilledThickPieceGivesItsOutlineAlone)
{
  for (bool chord : {false, true}) {
    SCOPED_TRACE(chord ? "chord arc" : "circle");
    OdSmartPtr<FilledThickPiece> piece(static_cast<FilledThickPiece*>(new FilledThickPieceObject()), kOdRxObjAttach);
    piece->m_chord = chord;
    ASSERT_TRUE(build(append(piece.get())));
    ASSERT_EQ(1u, m_builder.loopSizes().size()) << "no sides, no second cap";
    ASSERT_GT(m_builder.loopSizes()[0], 8);
    for (const OdGePoint3d& p : m_builder.points()) {
      EXPECT_NEAR(0.0, p.z, 1e-9);
      const double fromCentre = (p - OdGePoint3d(1, 2, 0)).length();
      if (chord) EXPECT_TRUE(std::fabs(p.y - 2.0) < 1e-9 || (p.y > 2.0 && std::fabs(fromCentre - 2.0) < 1e-9));
      else EXPECT_NEAR(2.0, fromCentre, 1e-9);
    }
  }
}

// An entity that draws one polygon with the given draw flags, fill and thickness.
class FlaggedPolygon : public OdDbEntity
{
public:
  explicit FlaggedPolygon(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  OdUInt32 m_drawFlags = 0;
  OdGiFillType m_fill = kOdGiFillNever;
  double m_thickness = 0.0;
  static constexpr OdGePoint3d kCorners[4] = {{0, 0, 0}, {5, 0, 0}, {6, 4, 0}, {1, 3, 0}};
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    draw->subEntityTraits().setDrawFlags(m_drawFlags);
    draw->subEntityTraits().setFillType(m_fill);
    draw->subEntityTraits().setThickness(m_thickness);
    draw->geometry().polygon(4, kCorners);
    return true;
  }
};
typedef OdObjectWithImpl<FlaggedPolygon, OdDbEntityImpl> FlaggedPolygonObject;

// A polygon gives the one loop of its corners whatever its fill: drawn with its outline (draw
// flag 0x8000) and filled it is still one loop, not the face and then the outline again.
TEST_F(ClipBoundaryBuilder, APolygonGivesOneLoopWhateverItsFill)
{
  struct Case
  {
    const char* name;
    OdUInt32 drawFlags;
    OdGiFillType fill;
    double thickness;
  } cases[] = {{"plain", 0, kOdGiFillNever, 0.0},
               {"filled", 0, kOdGiFillAlways, 0.0},
               {"with its outline, filled", 0x8000, kOdGiFillAlways, 0.0},
               {"with its outline, not filled", 0x8000, kOdGiFillNever, 0.0},
               {"with its outline, filled and thick", 0x8000, kOdGiFillAlways, 5.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdSmartPtr<FlaggedPolygon> polygon(static_cast<FlaggedPolygon*>(new FlaggedPolygonObject()), kOdRxObjAttach);
    polygon->m_drawFlags = c.drawFlags;
    polygon->m_fill = c.fill;
    polygon->m_thickness = c.thickness;
    ASSERT_TRUE(build(append(polygon.get())));
    ASSERT_EQ(1, m_builder.loopCount());
    ASSERT_EQ(4, m_builder.loopSizes()[0]);
    for (unsigned int i = 0; i < 4; ++i)
      EXPECT_TRUE(m_builder.points()[i].isEqualTo(FlaggedPolygon::kCorners[i])) << "corner " << i;
  }
}

// A 2D solid (drawn as a shell) gives the one loop of its outline: with a thickness the same
// loop as without, in its own plane, neither sides nor the far copy. A quadrilateral gives its
// four corners in outline order, a bow tie its two triangles joined at the crossing.
TEST_F(ClipBoundaryBuilder, AThickSolidGivesTheLoopsOfItsOutline)
{
  struct Case
  {
    const char* name;
    OdGePoint3d corners[4];
    int size;
  } cases[] = {{"quadrilateral", {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {4, 3, 0}}, 4},
               {"bow tie", {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 0}}, 5},
               {"triangle", {{0, 0, 0}, {4, 0, 0}, {2, 3, 0}, {0, 0, 0}}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OdArray<int> flatSizes;
    OdGePoint3dArray flatPoints;
    for (double thickness : {0.0, 5.0}) {
      SCOPED_TRACE(thickness);
      OdDbSolidPtr solid = OdDbSolid::createObject();
      solid->setDatabaseDefaults(m_db.get());
      for (int i = 0; i < 4; ++i) solid->setPointAt(i, c.corners[i]);
      static_cast<OdDbSolidImpl*>(OdDbObjectImpl::getImpl(solid.get()))->setThickness(thickness);
      ASSERT_TRUE(build(append(solid.get())));
      ASSERT_EQ(1, m_builder.loopCount());
      EXPECT_EQ(c.size, m_builder.loopSizes()[0]);
      for (const OdGePoint3d& p : m_builder.points()) EXPECT_NEAR(0.0, p.z, 1e-9);
      if (thickness == 0.0) {
        flatSizes = m_builder.loopSizes();
        flatPoints = m_builder.points();
      } else {
        // The same corners, possibly drawn from another one or the other way round.
        EXPECT_EQ(flatSizes, m_builder.loopSizes());
        for (const OdGePoint3d& p : m_builder.points())
          EXPECT_TRUE(std::any_of(flatPoints.begin(), flatPoints.end(), [&](const OdGePoint3d& q) { return q.isEqualTo(p); }));
      }
    }
    if (c.size == 4) {
      const int order[4] = {0, 1, 3, 2};
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(flatPoints[unsigned(i)].isEqualTo(c.corners[order[i]])) << i;
    }
  }
}

// A circle that notes the deviation its draw answers.
class ProbeCircle : public OdDbEntity
{
public:
  explicit ProbeCircle(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
  mutable double m_seen = -1.0;
  bool subWorldDraw(OdGiWorldDraw* draw) const override
  {
    m_seen = draw->deviation(kOdGiMaxDevForCircle, OdGePoint3d(1, 2, 0));
    draw->geometry().circle(OdGePoint3d(1, 2, 0), 2.0, OdGeVector3d::kZAxis);
    return true;
  }
};
typedef OdObjectWithImpl<ProbeCircle, OdDbEntityImpl> ProbeCircleObject;

// The largest distance between a chord of the loop and the circle of centre (1, 2), radius 2.
double widestGap(const OdArray<int>& sizes, const OdGePoint3dArray& points)
{
  double widest = 0.0;
  for (int i = 0; i + 1 < sizes[0]; ++i) {
    const OdGePoint3d middle = points[unsigned(i)] + (points[unsigned(i) + 1] - points[unsigned(i)]) / 2.0;
    widest = std::max(widest, 2.0 - (middle - OdGePoint3d(1, 2, 0)).length());
  }
  return widest;
}

// The entity and the tessellation of its curves both take the source's deviation: chords stay
// within it without being much finer, a finer deviation gives more points, and a null source
// leaves the one set before in place.
TEST_F(ClipBoundaryBuilder, CurvesFollowTheDeviationOfTheSource)
{
  OdSmartPtr<ProbeCircle> probe(static_cast<ProbeCircle*>(new ProbeCircleObject()), kOdRxObjAttach);
  const OdDbObjectId id = append(probe.get());
  int coarser = 0;
  for (double deviation : {0.02, 0.002}) {
    SCOPED_TRACE(deviation);
    m_source.m_deviation = deviation;
    ASSERT_TRUE(build(id));
    EXPECT_EQ(deviation, probe->m_seen) << "the entity asks the builder";
    ASSERT_EQ(1, m_builder.loopCount());
    const double gap = widestGap(m_builder.loopSizes(), m_builder.points());
    EXPECT_LE(gap, deviation);
    EXPECT_GT(gap, deviation / 2.0);
    EXPECT_GT(m_builder.loopSizes()[0], coarser);
    coarser = m_builder.loopSizes()[0];
  }
  const OdGePoint3dArray fine = m_builder.points();
  m_builder.setDeviationSource(nullptr);
  ASSERT_TRUE(m_builder.build(id));
  EXPECT_EQ(0.002, probe->m_seen);
  EXPECT_EQ(fine, m_builder.points());
}

TEST_F(ClipBoundaryBuilder, ConnectedPiecesMakeOneLoopAndAClosedPieceItsOwn)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PIECES"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  auto line = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    OdDbLinePtr l = OdDbLine::createObject();
    l->setStartPoint(a);
    l->setEndPoint(b);
    block->appendEntity(l.get());
  };
  line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  line(OdGePoint3d(2, 0, 0), OdGePoint3d(2, 2, 0));
  // Starts where the second line ends, but is closed by itself.
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 2, 0));
  circle->setRadius(1.0);
  block->appendEntity(circle.get());
  line(OdGePoint3d(5, 5, 0), OdGePoint3d(6, 5, 0));
  block.release();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(m_db.get());
  reference->setBlockTableRecord(blockId);
  ASSERT_TRUE(build(append(reference.get())));
  const OdArray<int>& sizes = m_builder.loopSizes();
  ASSERT_EQ(3u, sizes.size());
  EXPECT_EQ(3, sizes[0]) << "the two lines are one loop";
  EXPECT_GT(sizes[1], 8) << "the circle";
  EXPECT_EQ(2, sizes[2]) << "a line apart starts a loop of its own";
  EXPECT_TRUE(m_builder.points()[2].isEqualTo(OdGePoint3d(2, 2, 0)));
  EXPECT_TRUE(m_builder.points()[3].isEqualTo(OdGePoint3d(2, 2, 0))) << "the circle starts there";
}

TEST_F(ClipBoundaryBuilder, AnIdThatDoesNotOpenGivesNoLoopAndAnotherClassIsRefused)
{
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setRadius(1.0);
  ASSERT_TRUE(build(append(circle.get())));
  EXPECT_FALSE(build(OdDbObjectId()));
  EXPECT_TRUE(m_builder.loopSizes().empty()) << "a build starts empty";
  EXPECT_TRUE(m_builder.points().empty());
  try {
    build(m_db->getLayerZeroId());
    FAIL() << "a layer is no entity";
  } catch (const OdError& e) {
    EXPECT_EQ(eNotThatKindOfClass, e.code());
  }
}
}  // namespace

// A face list whose next count is the least integer (no loop's count, nor its negation) ends
// the shell's loops there.
TEST(ClipBoundaryLoops, AShellEndsAtACountNoLoopCanHave)
{
  ClippingBoundaryBuilder::Loops loops;
  const OdGePoint3d vertices[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)};
  const OdInt32 faces[6] = {3, 0, 1, 2, INT32_MIN, 0};
  loops.emitShell(3, vertices, 6, faces, nullptr, nullptr, nullptr);
  ASSERT_EQ(1u, loops.sizes().size());
  EXPECT_EQ(3, loops.sizes()[0]);
}
