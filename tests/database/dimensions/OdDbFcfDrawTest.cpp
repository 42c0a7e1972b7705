// The feature control frame's layout: rows and cells of its text, the cell boundaries and
// text pieces, the cache and its invalidation, the drawing through explode and the bounding
// queries, with a box font whose glyphs are one unit wide.
#include <gtest/gtest.h>
#include <memory>
#include <vector>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbFcfImpl.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/database/mtext/MTextTestFont.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbFcfDrawTestFile {

class FcfDrawTest : public SymtabDrawingTest
{
protected:
  FcfDrawTest() : SymtabDrawingTest(true) {}

  // A frame at the location with text height 1 (cell margins 0.5, rows 2 high).
  OdDbFcfPtr frame(const OdString& text, const OdGePoint3d& at = OdGePoint3d::kOrigin)
  {
    OdDbFcfPtr made = OdDbFcf::createObject();
    made->setDatabaseDefaults(db);
    add(made.get());
    made->setDimtxt(1.0);
    made->setDimscale(1.0);
    made->setText(text);
    made->setLocation(at);
    // The text style keeps no fixed height of its own: the text takes DIMTXT.
    OdDbTextStyleTableRecordPtr style =
        OdDbTextStyleTableRecord::castFrom(made->dimtxsty().openObject(OdDbObject::kForWrite).get());
    if (!style.isNull()) style->setTextSize(0.0);
    return made;
  }
  static OdDbFcfImpl* impl(OdDbFcf* f) { return static_cast<OdDbFcfImpl*>(OdDbObjectImpl::getImpl(f)); }
  // The record of scale 1, built by a bounding query.
  static const FcfLayout& layout(OdDbFcf* f)
  {
    OdGePoint3dArray points;
    f->getBoundingPoints(points);
    return impl(f)->layoutFor(1.0);
  }

  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    fonts.reset(new MTextFontScope);
  }
  void TearDown() override
  {
    fonts.reset();
    SymtabDrawingTest::TearDown();
  }

  std::unique_ptr<MTextFontScope> fonts;
};

struct Piece
{
  const char* text;
  double x, y;
};

struct LayoutCase
{
  const char* text;
  std::vector<std::vector<double>> rows;  // cell boundaries per row
  std::vector<Piece> pieces;
  unsigned halfHeights;
};

TEST_F(FcfDrawTest, TextsGiveTheirCellBoundariesAndPieces)
{
  const LayoutCase cases[] = {
      {"", {{0, 1}}, {}, 1},
      {"A", {{0, 2}}, {{"A", 0.5, -0.5}}, 1},
      {"A%%vB", {{0, 2, 4}}, {{"A", 0.5, -0.5}, {"B", 2.5, -0.5}}, 1},
      {"A%%V%%vB", {{0, 2, 4}}, {{"A", 0.5, -0.5}, {"B", 2.5, -0.5}}, 1},
      {"%%vAB%%v", {{0, 3}}, {{"AB", 0.5, -0.5}}, 1},
      {"A%%vB\nC", {{0, 2, 4}, {0, 2}}, {{"A", 0.5, -0.5}, {"B", 2.5, -0.5}, {"C", 0.5, -2.5}}, 2},
      {"A\n", {{0, 2}}, {{"A", 0.5, -0.5}}, 2},
      {"{\\Fgdt;j}%%v0.5%%vA", {{0, 2, 6, 8}}, {{"j", 0.5, -0.5}, {"0.5", 2.5, -0.5}, {"A", 6.5, -0.5}}, 1},
      {"A\n\nB", {{0, 2}, {0, 1}, {0, 2}}, {{"A", 0.5, -0.5}, {"B", 0.5, -4.5}}, 3},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.text);
    OdDbFcfPtr f = frame(OdString(c.text));
    const FcfLayout& made = layout(f.get());
    ASSERT_EQ(c.rows.size(), made.rowBoundaries.size());
    for (unsigned r = 0; r < c.rows.size(); ++r) {
      ASSERT_EQ(c.rows[r].size(), made.rowBoundaries[r].size()) << "row " << r;
      for (unsigned b = 0; b < c.rows[r].size(); ++b) EXPECT_NEAR(c.rows[r][b], made.rowBoundaries[r][b], 1e-9);
    }
    EXPECT_EQ(c.halfHeights, made.rowHalfHeights.size());
    ASSERT_EQ(c.pieces.size(), made.texts.size());
    for (unsigned i = 0; i < c.pieces.size(); ++i) {
      EXPECT_EQ(OdString(c.pieces[i].text), made.texts[i].text);
      EXPECT_NEAR(c.pieces[i].x, made.texts[i].position.x, 1e-9);
      EXPECT_NEAR(c.pieces[i].y, made.texts[i].position.y, 1e-9);
    }
  }
}

TEST_F(FcfDrawTest, GdtCodesSelectTheSymbolFont)
{
  OdDbFcfPtr f = frame(OD_T("{\\Fgdt;j}%%v0.5"));
  const FcfLayout& made = layout(f.get());
  ASSERT_EQ(2u, made.texts.size());
  OdString symbolFont = made.texts[0].style.fileName();
  symbolFont.makeLower();
  EXPECT_NE(-1, symbolFont.find(OD_T("gdt")));
  OdString plainFont = made.texts[1].style.fileName();
  plainFont.makeLower();
  EXPECT_EQ(-1, plainFont.find(OD_T("gdt")));
}

TEST_F(FcfDrawTest, BoundingPointsAndOutlineFollowTheRows)
{
  OdDbFcfPtr f = frame(OD_T("A%%vB\nC"));
  OdGePoint3dArray corners;
  f->getBoundingPoints(corners);
  const OdGePoint3d expected[4] = {{0, 1, 0}, {4, 1, 0}, {4, -3, 0}, {0, -3, 0}};
  ASSERT_EQ(4u, corners.size());
  for (unsigned i = 0; i < 4; ++i) EXPECT_TRUE(corners[i].isEqualTo(expected[i])) << i;
  OdGePoint3dArray outline;
  outline.append(OdGePoint3d(9, 9, 9));
  f->getBoundingPline(outline);
  const OdGePoint3d path[7] = {{9, 9, 9}, {0, 1, 0}, {4, 1, 0}, {4, -1, 0}, {2, -1, 0}, {2, -3, 0}, {0, -3, 0}};
  ASSERT_EQ(7u, outline.size());
  for (unsigned i = 0; i < 7; ++i) EXPECT_TRUE(outline[i].isEqualTo(path[i])) << i;

  // Rows of one width: the outline is the rectangle.
  OdDbFcfPtr even = frame(OD_T("A\nB"));
  OdGePoint3dArray box;
  even->getBoundingPline(box);
  EXPECT_EQ(4u, box.size());
}

TEST_F(FcfDrawTest, FarNegativeLocationAndTurnedDirectionKeepTheirEdges)
{
  OdDbFcfPtr far = frame(OD_T("A%%vB"), OdGePoint3d(-1000, 5, 0));
  OdGePoint3dArray corners;
  far->getBoundingPoints(corners);
  EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(-996, 6, 0)));

  OdDbFcfPtr turned = frame(OD_T("A%%vB"), OdGePoint3d(10, 0, 0));
  turned->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis);
  turned->getBoundingPoints(corners);
  EXPECT_TRUE(corners[0].isEqualTo(OdGePoint3d(9, 0, 0)));
  EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(9, 4, 0)));
  EXPECT_TRUE(corners[2].isEqualTo(OdGePoint3d(11, 4, 0)));
  const FcfLayout& made = impl(turned.get())->layoutFor(1.0);
  ASSERT_EQ(2u, made.texts.size());
  EXPECT_TRUE(made.texts[1].position.isEqualTo(OdGePoint3d(10.5, 2.5, 0)));
}

TEST_F(FcfDrawTest, ZeroDimscaleCountsAsOne)
{
  OdDbFcfPtr f = frame(OD_T("A%%vB"));
  f->setDimscale(0.0);
  EXPECT_NEAR(4.0, layout(f.get()).rowBoundaries[0].last(), 1e-9);
  f->setDimscale(2.0);
  EXPECT_NEAR(8.0, layout(f.get()).rowBoundaries[0].last(), 1e-9);
}

TEST_F(FcfDrawTest, EditsAndStyleChangesEmptyTheCache)
{
  OdDbFcfPtr f = frame(OD_T("A"));
  layout(f.get());
  EXPECT_EQ(1u, impl(f.get())->m_layoutCache.size());
  f->setText(OD_T("AB"));
  EXPECT_TRUE(impl(f.get())->m_layoutCache.isEmpty());
  EXPECT_NEAR(3.0, layout(f.get()).rowBoundaries[0].last(), 1e-9);
  f->setLocation(OdGePoint3d(1, 0, 0));
  EXPECT_TRUE(impl(f.get())->m_layoutCache.isEmpty());
  layout(f.get());
  f->setDimtxt(2.0);
  EXPECT_TRUE(impl(f.get())->m_layoutCache.isEmpty());

  // A frame without its own text height follows its style's.
  OdDbFcfPtr g = OdDbFcf::createObject();
  g->setDatabaseDefaults(db);
  add(g.get());
  g->setText(OD_T("A"));
  const double before = layout(g.get()).rowHalfHeights[0];
  {
    OdDbDimStyleTableRecordPtr style =
        OdDbDimStyleTableRecord::castFrom(g->dimensionStyle().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(style.isNull());
    style->setDimtxt(style->dimtxt() * 3.0);
  }
  EXPECT_NEAR(3.0 * before, layout(g.get()).rowHalfHeights[0], 1e-9);
}

TEST_F(FcfDrawTest, ExplodeGivesTheFrameLinesAndTexts)
{
  OdDbFcfPtr f = frame(OD_T("A%%vB"));
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, f->explode(parts));
  int lines = 0, texts = 0;
  OdGeExtents3d box;
  for (const OdRxObjectPtr& part : parts) {
    if (OdDbLine* line = OdDbLine::castFrom(part.get()).get()) {
      ++lines;
      box.addPoint(line->startPoint());
      box.addPoint(line->endPoint());
    } else if (OdDbMText* text = OdDbMText::castFrom(part.get()).get()) {
      // Texts of the frame's ordinary style come as multiline texts.
      ++texts;
      EXPECT_NEAR(1.0, text->textHeight(), 1e-9);
    }
  }
  EXPECT_EQ(5, lines);  // three cell edges, the top and the bottom
  EXPECT_EQ(2, texts);
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(0, -1, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(4, 1, 0)));

  // An empty frame draws the top of its one row.
  OdDbFcfPtr empty = frame(OD_T(""));
  parts.clear();
  ASSERT_EQ(eOk, empty->explode(parts));
  ASSERT_EQ(1u, parts.size());
  OdDbLine* line = OdDbLine::castFrom(parts[0].get()).get();
  ASSERT_NE(nullptr, line);
  EXPECT_NEAR(1.0, line->startPoint().distanceTo(line->endPoint()), 1e-9);
}

TEST_F(FcfDrawTest, ExtentsAreTheOutlineBox)
{
  OdDbFcfPtr f = frame(OD_T("A%%vB\nC"), OdGePoint3d(2, 3, 0));
  OdGeExtents3d box;
  ASSERT_EQ(eOk, f->getGeomExtents(box));
  EXPECT_TRUE(box.minPoint().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(OdGePoint3d(6, 4, 0)));
}

// An annotative frame keeps a placement per scale: at scale 1:2 the text is twice DIMTXT high
// and placement edits go to that scale's data; the default scale shows the frame's own.
TEST_F(FcfDrawTest, AnnotationScalesKeepTheirOwnPlacementAndTextHeight)
{
  OdDbFcfPtr f = frame(OD_T("A"), OdGePoint3d(1, 0, 0));
  const OdDbObjectId scales = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(scales, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scales, OD_T("1:2"));
  ASSERT_FALSE(one.isNull());
  ASSERT_FALSE(half.isNull());
  db->setCANNOSCALE(one.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(f.get())->setAnnotative(f.get(), true));
  ASSERT_EQ(eOk, odDbObjectContextPE(f.get())->addContext(f.get(), *half));
  db->setCANNOSCALE(half.get());

  OdGePoint3dArray corners;
  f->getBoundingPoints(corners);
  // Text height 2: margins of 1 around a glyph 2 wide, a row 4 high.
  EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(5, 2, 0)));
  EXPECT_TRUE(corners[2].isEqualTo(OdGePoint3d(5, -2, 0)));

  f->setLocation(OdGePoint3d(10, 0, 0));
  EXPECT_EQ(OdGePoint3d(10, 0, 0), f->location());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), impl(f.get())->m_location);
  f->getBoundingPoints(corners);
  EXPECT_TRUE(corners[0].isEqualTo(OdGePoint3d(10, 2, 0)));
  f->setOrientation(OdGeVector3d::kZAxis, OdGeVector3d::kYAxis);
  EXPECT_EQ(OdGeVector3d::kYAxis, f->direction());
  EXPECT_EQ(OdGeVector3d::kXAxis, impl(f.get())->m_direction);

  // Only the scale that moved lost its layout.
  db->setCANNOSCALE(one.get());
  f->getBoundingPoints(corners);
  ASSERT_EQ(2u, impl(f.get())->m_layoutCache.size());
  db->setCANNOSCALE(half.get());
  f->setLocation(OdGePoint3d(20, 0, 0));
  EXPECT_TRUE(impl(f.get())->layoutFor(1.0).isBuilt());
  EXPECT_FALSE(impl(f.get())->layoutFor(0.5).isBuilt());

  // The default scale's data mirror the frame's own fields.
  db->setCANNOSCALE(one.get());
  EXPECT_EQ(OdGePoint3d(1, 0, 0), f->location());
  f->setLocation(OdGePoint3d(3, 0, 0));
  EXPECT_EQ(OdGePoint3d(3, 0, 0), impl(f.get())->m_location);
  f->getBoundingPoints(corners);
  EXPECT_TRUE(corners[1].isEqualTo(OdGePoint3d(5, 1, 0)));

  // A transform moves every scale's placement.
  ASSERT_EQ(eOk, f->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 5, 0))));
  EXPECT_EQ(OdGePoint3d(3, 5, 0), f->location());
  db->setCANNOSCALE(half.get());
  EXPECT_EQ(OdGePoint3d(20, 5, 0), f->location());
  EXPECT_EQ(OdGeVector3d::kYAxis, f->direction());
}

// The first text a draw of the frame sends, or "none".
std::string firstText(const std::vector<std::string>& log)
{
  for (const std::string& line : log)
    if (line.compare(0, 5, "text ") == 0) return line.substr(5);
  return "none";
}

// A display draw of a paper-space viewport shows the viewport's scale (a viewport without one,
// model space and the other kinds of draw the drawing's current one); a scale the frame has no
// data for shows the default data only when annotative objects show at every scale; a
// viewport id that is no viewport is refused.
TEST_F(FcfDrawTest, EachPaperViewportDrawsItsOwnScalesPlacement)
{
  OdDbFcfPtr f = frame(OD_T("A"), OdGePoint3d(1, 0, 0));
  const OdDbObjectId scales = db->getScaleListDictionaryId(true);
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(scales, OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(scales, OD_T("1:2"));
  OdDbAnnotationScalePtr quarter = odDbAnnotationScaleByName(scales, OD_T("1:4"));
  ASSERT_FALSE(one.isNull() || half.isNull() || quarter.isNull());
  db->setCANNOSCALE(one.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(f.get())->setAnnotative(f.get(), true));
  ASSERT_EQ(eOk, odDbObjectContextPE(f.get())->addContext(f.get(), *half));
  db->setCANNOSCALE(half.get());
  f->setLocation(OdGePoint3d(5, 6, 0));
  db->setCANNOSCALE(one.get());

  OdDbObjectId atHalf, atQuarter, unscaled;
  {
    OdDbBlockTableRecordPtr paper =
        OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(paper.isNull());
    for (OdDbObjectId* each : {&atHalf, &atQuarter, &unscaled}) {
      OdDbViewportPtr vp = OdDbViewport::createObject();
      paper->appendOdDbEntity(vp.get());
      if (each == &atHalf) {
        ASSERT_EQ(eOk, vp->setAnnotationScale(half.get()));
      }
      if (each == &atQuarter) {
        ASSERT_EQ(eOk, vp->setAnnotationScale(quarter.get()));
      }
      *each = vp->objectId();
    }
  }
  // At 1:2 the text is 2 high: its piece starts one margin (1) in and half its height down.
  const std::string atOwn = "(1.5,-0.5,0)", atHalfScale = "(6,5,0)";
  const struct
  {
    const char* name;
    bool tileMode;
    bool allVisible;
    OdGiRegenType regen;
    OdDbObjectId* viewport;
    std::string text;
  } rows[] = {
      {"1:2 viewport", false, false, kOdGiStandardDisplay, &atHalf, atHalfScale},
      {"a viewport without a scale takes the current one", false, false, kOdGiStandardDisplay, &unscaled, atOwn},
      {"model space takes the current scale", true, false, kOdGiStandardDisplay, &atHalf, atOwn},
      {"explode takes the current scale", false, false, kOdGiForExplode, &atHalf, atOwn},
      {"1:4 viewport, not all visible", false, false, kOdGiStandardDisplay, &atQuarter, "none"},
      {"1:4 viewport, all visible", false, true, kOdGiStandardDisplay, &atQuarter, atOwn},
      {"1:4 viewport in an explode", false, false, kOdGiForExplode, &atQuarter, atOwn},
  };
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject().get());
  OdDbLayoutPtr layout = OdDbLayout::castFrom(paper->getLayoutId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(layout.isNull());
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    db->setTILEMODE(row.tileMode);
    layout->setAnnoAllVisible(row.allVisible);
    OdStaticRxObject<RecordingWorldDraw> world;
    world.m_context.m_database = db;
    world.m_regenType = row.regen;
    RecordingViewportDraw viewport(world);
    viewport.m_viewportObject = row.viewport->stub();
    f->viewportDraw(&viewport);
    EXPECT_EQ(row.text, firstText(world.log));
  }
  // Model space at a scale without data: ANNOALLVISIBLE decides.
  db->setTILEMODE(true);
  db->setCANNOSCALE(quarter.get());
  for (const bool allVisible : {false, true}) {
    db->setANNOALLVISIBLE(allVisible);
    OdStaticRxObject<RecordingWorldDraw> world;
    world.m_context.m_database = db;
    RecordingViewportDraw viewport(world);
    f->viewportDraw(&viewport);
    EXPECT_EQ(allVisible ? atOwn : "none", firstText(world.log));
  }
  // A paper-space display draw into something that is no viewport.
  db->setTILEMODE(false);
  OdStaticRxObject<RecordingWorldDraw> world;
  world.m_context.m_database = db;
  RecordingViewportDraw viewport(world);
  viewport.m_viewportObject = f->objectId().stub();
  EXPECT_THROW(f->viewportDraw(&viewport), OdError_NotThatKindOfClass);
}

// A scale's data made the frame's own: its placement, and the layouts go.
TEST_F(FcfDrawTest, AScalesDataBecomeTheFramesOwn)
{
  OdDbFcfPtr f = frame(OD_T("A"), OdGePoint3d(1, 0, 0));
  layout(f.get());
  ASSERT_FALSE(impl(f.get())->m_layoutCache.isEmpty());
  OdDbFcfObjectContextDataPtr data = OdDbFcfObjectContextData::createObject();
  data->setLocation(OdGePoint3d(7, 8, 0));
  data->setDirection(OdGeVector3d::kYAxis);
  odDbApplyContextData(f.get(), data.get());
  EXPECT_EQ(OdGePoint3d(7, 8, 0), impl(f.get())->m_location);
  EXPECT_EQ(OdGeVector3d::kYAxis, impl(f.get())->m_direction);
  EXPECT_TRUE(impl(f.get())->m_layoutCache.isEmpty());
}

}  // namespace odDbFcfDrawTestFile
}  // namespace
