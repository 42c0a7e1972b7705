// mc-own-unit: compiled on its own, its helpers share names with other tests in this folder.
// The extents measure of a graphics view passes over plain curves (lines, circles, arcs,
// ellipses, 3D faces, lightweight polylines, references of blocks of such curves) of the drawn
// space whose box lies inside what it has measured: over a table of drawings (curves well
// inside, touching and just past a frame, thick along a slanted normal, arcs in each quadrant,
// ellipses turned and slanted, bulges, dashed and text linetypes, references turned, mirrored,
// scaled unevenly, along a slanted normal, with by-block and layer-0 linetypes) and views (plan,
// twisted, from below, from the side, slanted), the box it measures is bit for bit the box it
// measures drawing everything, and it does pass over some. The box kept for a block, and the
// linetype kind kept for a layer and a linetype, follow a change of the block, the layer and
// the linetype.
#include <gtest/gtest.h>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "frontend/kit.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeVector2d.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
class MeasureDevice : public OdGsBaseVectorizeDevice
{
public:
  OdGiGeometrySimplifier m_terminal;
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
};

struct ViewCase
{
  const char* name;
  OdGeVector3d direction;   // from the target to the eye
  OdGeVector3d up;
};

const ViewCase kViews[] = {
    {"plan", OdGeVector3d(0, 0, 1), OdGeVector3d(0, 1, 0)},
    {"plan turned by 30 degrees", OdGeVector3d(0, 0, 1), OdGeVector3d(-0.5, std::sqrt(3.0) / 2, 0)},
    {"from below", OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0)},
    {"from the side", OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1)},
    {"slanted", OdGeVector3d(1, -1, 1), OdGeVector3d(0, 0, 1)},
};

class MeasureLeavesOutInsideTest : public ::testing::TestWithParam<ViewCase>
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db;
  OdStaticRxObject<OdGiContextForDbDatabase> m_context;
  OdDbObjectId m_dashed, m_worded;

  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_db = m_kit.host().createDatabase(true, 1);
    m_context.setDatabase(m_db.get());
    OdDbLinetypeTablePtr table =
        OdDbLinetypeTable::castFrom(m_db->getLinetypeTableId().openObject(OdDbObject::kForWrite).get());
    const auto linetype = [&](const char* name, const char* word) {
      OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
      record->setName(OdString(name));
      record->setNumDashes(2);
      record->setDashLengthAt(0, 0.3);
      record->setDashLengthAt(1, -0.2);
      if (word) {
        // In the Standard style, well above the line.
        OdDbSymbolTablePtr styles =
            OdDbSymbolTable::castFrom(m_db->getTextStyleTableId().openObject(OdDbObject::kForRead).get());
        record->setTextAt(1, OdString(word));
        record->setShapeStyleAt(1, styles->getAt(OD_T("Standard")));
        record->setShapeScaleAt(1, 0.5);
        record->setShapeOffsetAt(1, OdGeVector2d(0.0, 2.0));
      }
      record->setPatternLength(0.5);
      return table->add(record.get());
    };
    m_dashed = linetype("H118DASHED", nullptr);
    m_worded = linetype("H118WORDED", "GAS");
  }
  void TearDown() override
  {
    OdGsBaseVectorizeView::setMeasureLeavesOutInside(true);
    m_db.release();
  }
  void append(OdDbEntity* entity, const OdDbObjectId& linetype = OdDbObjectId())
  {
    if (!linetype.isNull()) entity->setLinetype(linetype);
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(m_db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    space->appendEntity(entity);
  }
  void line(const OdGePoint3d& a, const OdGePoint3d& b, double thickness = 0.0, const OdDbObjectId& lt = {})
  {
    OdSmartPtr<OdDbLine> e = OdDbLine::createObject();
    e->setStartPoint(a);
    e->setEndPoint(b);
    e->setThickness(thickness);
    append(e.get(), lt);
  }
  void circle(const OdGePoint3d& c, double r, const OdGeVector3d& n = OdGeVector3d::kZAxis, double thickness = 0.0,
              const OdDbObjectId& lt = {})
  {
    OdSmartPtr<OdDbCircle> e = OdDbCircle::createObject();
    e->setCenter(c);
    e->setRadius(r);
    e->setNormal(n);
    e->setThickness(thickness);
    append(e.get(), lt);
  }
  void arc(const OdGePoint3d& c, double r, double from, double to, const OdGeVector3d& n = OdGeVector3d::kZAxis)
  {
    OdSmartPtr<OdDbArc> e = OdDbArc::createObject();
    e->setCenter(c);
    e->setRadius(r);
    e->setNormal(n);
    e->setStartAngle(from);
    e->setEndAngle(to);
    append(e.get());
  }
  void polyline(const std::vector<OdGePoint2d>& points, const std::vector<double>& bulges, bool closed,
                const OdGeVector3d& n = OdGeVector3d::kZAxis, double elevation = 0.0, double thickness = 0.0)
  {
    OdSmartPtr<OdDbPolyline> e = OdDbPolyline::createObject();
    for (unsigned i = 0; i < points.size(); ++i) e->addVertexAt(i, points[i], i < bulges.size() ? bulges[i] : 0.0);
    e->setClosed(closed);
    e->setNormal(n);
    e->setElevation(elevation);
    e->setThickness(thickness);
    append(e.get());
  }
  // A block of the given entities (appended by the function into the block), and its id.
  OdDbObjectId block(const char* name, const std::function<void(OdDbBlockTableRecord&)>& fill)
  {
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(m_db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(OdString(name));
    const OdDbObjectId id = table->add(record.get());
    fill(*record);
    return id;
  }
  void insert(const OdDbObjectId& blockId, const OdGePoint3d& at, double rotation = 0.0,
              const OdGeScale3d& scale = OdGeScale3d(), const OdGeVector3d& normal = OdGeVector3d::kZAxis,
              const OdDbObjectId& lt = {}, const OdDbObjectId& layer = {})
  {
    OdDbBlockReferencePtr e = OdDbBlockReference::createObject();
    e->setBlockTableRecord(blockId);
    e->setNormal(normal);
    e->setPosition(at);
    e->setRotation(rotation);
    e->setScaleFactors(scale);
    if (!layer.isNull()) e->setLayer(layer);
    append(e.get(), lt);
  }
  OdDbObjectId layerWith(const char* name, const OdDbObjectId& linetype)
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_db->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(name));
    layer->setLinetypeObjectId(linetype);
    return table->add(layer.get());
  }
  // A frame of solid lines around [-10, 10] x [-5, 5] at the height, drawn first, so that what
  // follows is measured against it.
  void frameAt(double z)
  {
    const OdGePoint3d a(-10, -5, z), b(10, -5, z), c(10, 5, z), d(-10, 5, z);
    line(a, b);
    line(b, c);
    line(c, d);
    line(d, a);
  }
  // The view's measure of model space, with the measure passing over what lies inside or not,
  // and how many drawables it passed over.
  OdGeExtents3d measure(const ViewCase& view, bool leaveOut, OdUInt32& leftOut)
  {
    OdGsBaseVectorizeView::setMeasureLeavesOutInside(leaveOut);
    OdSmartPtr<MeasureDevice> device = OdRxObjectImpl<MeasureDevice>::createObject();
    device->setUserGiContext(&m_context);
    OdGsViewPtr gsView = device->createView();
    device->addView(gsView.get());
    device->onSize(OdGsDeviceRect(0, 600, 800, 0));
    OdGiDrawablePtr space = m_context.openDrawable(m_db->getModelSpaceId().stub());
    gsView->add(space.get(), nullptr);
    const OdGePoint3d target(3.3, -1.7, 0.1);
    gsView->setView(target + view.direction * 10.0, target, view.up, 40.0, 30.0);
    OdGsBaseVectorizeView* own = dynamic_cast<OdGsBaseVectorizeView*>(gsView.get());
    OdGeExtents3d box;
    EXPECT_NE(nullptr, own);
    if (own) {
      EXPECT_TRUE(own->viewExtents(box));
      leftOut = own->measureLeftOut();
    }
    gsView->eraseAll();
    return box;
  }
};

}  // namespace

TEST_P(MeasureLeavesOutInsideTest, MeasuresBitForBitWhatItMeasuresDrawingEverything)
{
  const double past = 1e-7;   // past the frame by far less than any box a wrong bound would give
  const OdGeVector3d slanted = OdGeVector3d(0.3, -0.4, 0.866).normal();
  struct Case
  {
    const char* name;
    std::function<void()> draw;
  };
  const std::vector<Case> cases = {
      {"curves well inside",
       [&] {
         line(OdGePoint3d(-1, -1, 0), OdGePoint3d(2, 1.5, 0));
         circle(OdGePoint3d(1, 1, 0), 2.0);
         arc(OdGePoint3d(-2, 0, 0), 1.5, 0.3, 2.2);
         polyline({{0, 0}, {3, 0}, {3, 2}}, {0.0, 0.7}, true);
       }},
      {"circles reaching just past each side",
       [&] {
         circle(OdGePoint3d(9, 0, 0), 1.0 + past);
         circle(OdGePoint3d(-9, 0, 0), 1.0 + past);
         circle(OdGePoint3d(0, 4, 0), 1.0 + past);
         circle(OdGePoint3d(0, -4, 0), 1.0 + past);
         circle(OdGePoint3d(0, 0, 0), 1.0);
       }},
      {"arcs with an extreme in each quadrant, one past the frame",
       [&] {
         for (int q = 0; q < 4; ++q) {
           const double mid = q * M_PI / 2;
           arc(OdGePoint3d(0, 0, 0), 4.0, mid - 0.4, mid + 0.4);
         }
         arc(OdGePoint3d(6, 0, 0), 4.0 + past, -0.3, 0.3);
         arc(OdGePoint3d(0, 1, 0), 4.0 + past, M_PI / 2 - 0.2, M_PI / 2 + 0.2);
       }},
      {"circles and arcs touching the frame, where rounding may carry them a little past",
       [&] {
         for (int i = 1; i <= 60; ++i) {
           const double r = 0.037 * i;
           circle(OdGePoint3d(10 - r, 0.013 * i, 0), r);
           circle(OdGePoint3d(0.011 * i, 5 - r, 0), r);
           arc(OdGePoint3d(-10 + r, -0.017 * i, 0), r, M_PI - 0.5, M_PI + 0.5);
         }
       }},
      {"lines touching and just past the frame",
       [&] {
         line(OdGePoint3d(-10, 0, 0), OdGePoint3d(10, 0, 0));
         line(OdGePoint3d(0, -5, 0), OdGePoint3d(0, 5, 0));
         line(OdGePoint3d(0, 0, 0), OdGePoint3d(10 + past, 1, 0));
         line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, past));
       }},
      {"thick curves along a slanted normal",
       [&] {
         circle(OdGePoint3d(0, 0, 0), 2.0, slanted, 0.5);
         circle(OdGePoint3d(0, 0, 0), 2.0, slanted);
         line(OdGePoint3d(-2, -2, 0), OdGePoint3d(2, 2, 0), 3.0);
         arc(OdGePoint3d(5, 0, 0), 3.0, 0.2, 4.0, slanted);
       }},
      {"bulges past the frame and a polyline in a slanted plane",
       [&] {
         polyline({{8, -1}, {8, 1}}, {1.0 + past}, false);   // a half circle of radius 1 about (8, 0)
         polyline({{-1, 3}, {1, 3}}, {-1.0}, false);
         polyline({{0, 0}, {2, 0}, {2, 1}}, {0.4}, false, slanted, 0.25, 0.5);
       }},
      {"references turned, mirrored, scaled unevenly and along a slanted normal",
       [&] {
         const OdDbObjectId bolt = block("H118BOLT", [&](OdDbBlockTableRecord& b) {
           OdSmartPtr<OdDbCircle> head = OdDbCircle::createObject();
           head->setRadius(0.5);
           b.appendEntity(head.get());
           OdSmartPtr<OdDbLine> shank = OdDbLine::createObject();
           shank->setStartPoint(OdGePoint3d(0, 0, 0));
           shank->setEndPoint(OdGePoint3d(2, 0.25, 0));
           b.appendEntity(shank.get());
           OdSmartPtr<OdDbArc> hook = OdDbArc::createObject();
           hook->setCenter(OdGePoint3d(2, 1, 0));
           hook->setRadius(0.75);
           hook->setStartAngle(-1.0);
           hook->setEndAngle(1.0);
           b.appendEntity(hook.get());
         });
         insert(bolt, OdGePoint3d(0, 0, 0));
         insert(bolt, OdGePoint3d(1, 1, 0), 0.7);
         insert(bolt, OdGePoint3d(-2, 1, 0), 2.5, OdGeScale3d(-1, 1, 1));
         insert(bolt, OdGePoint3d(2, -1, 0), 0.0, OdGeScale3d(2, 0.5, 1));
         insert(bolt, OdGePoint3d(-1, -2, 0), 1.0, OdGeScale3d(1.5), slanted);
         // Past the frame by a little: the arc's far side.
         insert(bolt, OdGePoint3d(10 - 2.75 + past, 0, 0));
         insert(bolt, OdGePoint3d(0, 3.5, 0), M_PI / 2, OdGeScale3d(1.0 + past));
       }},
      {"references whose curves take the reference's linetype",
       [&] {
         const OdDbObjectId worded = layerWith("H118WORDEDLAYER", m_worded);
         const OdDbObjectId inherit = block("H118INHERIT", [&](OdDbBlockTableRecord& b) {
           OdSmartPtr<OdDbLine> byBlock = OdDbLine::createObject();
           byBlock->setStartPoint(OdGePoint3d(-4, 0, 0));
           byBlock->setEndPoint(OdGePoint3d(4, 0, 0));
           byBlock->setLinetype(m_db->getLinetypeByBlockId());
           b.appendEntity(byBlock.get());
           OdSmartPtr<OdDbCircle> onZero = OdDbCircle::createObject();
           onZero->setRadius(1.0);
           onZero->setLayer(m_db->getLayerZeroId());
           b.appendEntity(onZero.get());
         });
         insert(inherit, OdGePoint3d(0, 0, 0), 0.0, OdGeScale3d(), OdGeVector3d::kZAxis, m_dashed);
         // The curves inside the frame, the texts of the linetype they take past it.
         insert(inherit, OdGePoint3d(0, 3.9, 0), 0.0, OdGeScale3d(), OdGeVector3d::kZAxis, m_worded);
         insert(inherit, OdGePoint3d(0, -3.9, 0), 0.0, OdGeScale3d(), OdGeVector3d::kZAxis, OdDbObjectId(), worded);
       }},
      {"ellipses turned, slanted and just past the frame, and 3D faces",
       [&] {
         const auto ellipse = [&](const OdGePoint3d& c, const OdGeVector3d& n, const OdGeVector3d& major, double ratio,
                                  double from, double to) {
           OdSmartPtr<OdDbEllipse> e = OdDbEllipse::createObject();
           e->set(c, n, major, ratio, from, to);
           append(e.get());
         };
         ellipse(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3, 1, 0), 0.4, 0.0, 2 * M_PI);
         ellipse(OdGePoint3d(1, -1, 0), slanted, OdGeVector3d(0.8, 0.6, 0).crossProduct(slanted), 0.7, 0.5, 4.0);
         // The major axis along x, its end past the frame.
         ellipse(OdGePoint3d(7, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(3 + past, 0, 0), 0.3, -0.5, 0.5);
         ellipse(OdGePoint3d(0, 3, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 2 + past, 0), 0.5, 0.0, 2 * M_PI);
         OdSmartPtr<OdDbFace> face = OdDbFace::createObject();
         face->setVertexAt(0, OdGePoint3d(-3, -3, 0));
         face->setVertexAt(1, OdGePoint3d(3, -3, 0));
         face->setVertexAt(2, OdGePoint3d(3, 3, 0.5));
         face->setVertexAt(3, OdGePoint3d(-3, 3, 0));
         append(face.get());
         face = OdDbFace::createObject();
         face->setVertexAt(0, OdGePoint3d(-1, -1, 0));
         face->setVertexAt(1, OdGePoint3d(10, -1, 0));
         face->setVertexAt(2, OdGePoint3d(10, 5, 0));
         face->setVertexAt(3, OdGePoint3d(-1, 5 + 3 * past, 0));   // past the ellipses
         append(face.get());
       }},
      {"dashed and text linetypes",
       [&] {
         line(OdGePoint3d(-9, 4.9, 0), OdGePoint3d(9, 4.9, 0), 0.0, m_dashed);
         circle(OdGePoint3d(0, 0, 0), 3.0, OdGeVector3d::kZAxis, 0.0, m_dashed);
         // The text of the linetype stands beside the line, past the frame's top.
         line(OdGePoint3d(-9, 4.99, 0), OdGePoint3d(9, 4.99, 0), 0.0, m_worded);
       }},
  };
  const ViewCase& view = GetParam();
  for (const Case& c : cases) {
    SetUp();
    frameAt(0.0);
    c.draw();
    // A few more inside, after everything else, to be passed over.
    circle(OdGePoint3d(0.5, 0.5, 0), 0.25);
    line(OdGePoint3d(-0.5, -0.5, 0), OdGePoint3d(0.5, 0.25, 0));
    OdUInt32 leftOutAll = 0, leftOut = 0;
    const OdGeExtents3d all = measure(view, false, leftOutAll);
    const OdGeExtents3d fast = measure(view, true, leftOut);
    const OdGePoint3d a[2] = {all.minPoint(), all.maxPoint()}, b[2] = {fast.minPoint(), fast.maxPoint()};
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a))
        << c.name << ", " << view.name << ": (" << a[0].x << " " << a[0].y << " " << a[0].z << ") (" << a[1].x << " "
        << a[1].y << " " << a[1].z << ") drawing everything, (" << b[0].x << " " << b[0].y << " " << b[0].z
        << ") (" << b[1].x << " " << b[1].y << " " << b[1].z << ") passing over";
    EXPECT_EQ(0u, leftOutAll) << c.name;
    EXPECT_GT(leftOut, 0u) << c.name << ", " << view.name << ": nothing was passed over";
    TearDown();
  }
}

INSTANTIATE_TEST_SUITE_P(Views, MeasureLeavesOutInsideTest, ::testing::ValuesIn(kViews),
                         [](const ::testing::TestParamInfo<ViewCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

TEST_F(MeasureLeavesOutInsideTest, TheBoxKeptForABlockFollowsAChangeOfTheBlock)
{
  const ViewCase& view = kViews[0];
  frameAt(0.0);
  OdDbObjectId circleId;
  const OdDbObjectId ring = block("H118RING", [&](OdDbBlockTableRecord& b) {
    OdSmartPtr<OdDbCircle> c = OdDbCircle::createObject();
    c->setRadius(1.0);
    circleId = b.appendEntity(c.get());
  });
  insert(ring, OdGePoint3d(0, 0, 0));
  OdUInt32 leftOutBefore = 0, leftOut = 0, unused = 0;
  const OdGeExtents3d before = measure(view, true, leftOutBefore);
  // The frame's last two lines and the reference inside it are passed over.
  EXPECT_EQ(3u, leftOutBefore);
  // The block's circle now reaches past the frame: the reference is drawn and moves the box.
  {
    OdSmartPtr<OdDbCircle> c = OdDbCircle::castFrom(circleId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(c.isNull());
    c->setCenter(OdGePoint3d(12, 0, 0));
  }
  const OdGeExtents3d after = measure(view, true, leftOut);
  const OdGeExtents3d drawn = measure(view, false, unused);
  EXPECT_EQ(leftOutBefore - 1, leftOut) << "the reference is drawn";
  EXPECT_GT(after.maxPoint().x, before.maxPoint().x);
  const OdGePoint3d a[2] = {drawn.minPoint(), drawn.maxPoint()}, b[2] = {after.minPoint(), after.maxPoint()};
  EXPECT_EQ(0, std::memcmp(a, b, sizeof a)) << after.maxPoint().x << " passing over, " << drawn.maxPoint().x
                                            << " drawing everything";
}

TEST_F(MeasureLeavesOutInsideTest, TheLinetypeKeptForALayerOrALinetypeFollowsItsChange)
{
  const ViewCase& view = kViews[0];
  frameAt(0.0);
  const OdDbObjectId layer = layerWith("H118PLAIN", m_db->getLinetypeContinuousId());
  const auto lineOn = [&](double y) {
    OdSmartPtr<OdDbLine> e = OdDbLine::createObject();
    e->setStartPoint(OdGePoint3d(-8, y, 0));
    e->setEndPoint(OdGePoint3d(8, y, 0));
    e->setLayer(layer);
    append(e.get());
  };
  lineOn(3.9);
  OdUInt32 leftOut = 0, unused = 0;
  const auto measuresAsDrawn = [&](const char* when) {
    const OdGeExtents3d fast = measure(view, true, leftOut);
    const OdGeExtents3d drawn = measure(view, false, unused);
    const OdGePoint3d a[2] = {drawn.minPoint(), drawn.maxPoint()}, b[2] = {fast.minPoint(), fast.maxPoint()};
    EXPECT_EQ(0, std::memcmp(a, b, sizeof a))
        << when << ": " << fast.maxPoint().y << " passing over, " << drawn.maxPoint().y << " drawing everything";
    return drawn;
  };
  const OdGeExtents3d plain = measuresAsDrawn("solid");
  EXPECT_EQ(3u, leftOut) << "the frame's last two lines and the line on the layer";
  // The layer's linetype becomes one with a text, which stands past the frame's top.
  {
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::castFrom(layer.openObject(OdDbObject::kForWrite).get());
    record->setLinetypeObjectId(m_dashed);
  }
  measuresAsDrawn("dashed");
  EXPECT_EQ(3u, leftOut) << "dashes stay on the line";
  {
    OdDbLinetypeTableRecordPtr record =
        OdDbLinetypeTableRecord::castFrom(m_dashed.openObject(OdDbObject::kForWrite).get());
    OdDbLinetypeTableRecordPtr worded =
        OdDbLinetypeTableRecord::castFrom(m_worded.openObject(OdDbObject::kForRead).get());
    record->setTextAt(1, worded->textAt(1));
    record->setShapeStyleAt(1, worded->shapeStyleAt(1));
    record->setShapeScaleAt(1, worded->shapeScaleAt(1));
    record->setShapeOffsetAt(1, worded->shapeOffsetAt(1));
  }
  const OdGeExtents3d worded = measuresAsDrawn("a text in the dashes");
  EXPECT_EQ(2u, leftOut) << "the line is drawn";
  EXPECT_GT(worded.maxPoint().y, plain.maxPoint().y);
}
