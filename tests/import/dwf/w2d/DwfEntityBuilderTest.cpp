// What the W2D rendition gives each entity beyond its geometry: the hatch pattern of the fill
// pattern, the group of the object node, the clipped block of a viewport with a contour, and
// ByLayer while the stream has given no colour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/objects/filters/OdDbIndex.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/text/OdDbMText.h"
#include "frontend/kit.h"
#include "geometry/OdGeExtents3d.h"
#include "frontend/text_utf8.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

std::vector<OdDbEntityPtr> entitiesOf(const OdDbObjectId& blockId)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr block = blockId.openObject();
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    out.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  return out;
}

// Each test imports its stream into a drawing of its own.
class DwfRendition : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db = m_kit.host().createDatabase(true, 1);
  std::vector<OdDbEntityPtr> import(const std::string& records)
  {
    m_kit.host().meter().setQuiet(true);
    EXPECT_EQ(0, dwftest::importInto(m_db.get(), "(W2D V06.00)" + records + "(EndOfDWF)", "rendition.w2d"));
    return entitiesOf(m_db->getModelSpaceId());
  }
};

TEST_F(DwfRendition, FillPatternsChooseTheHatchPattern)
{
  struct Case
  {
    const char* fill;
    const char* pattern;
    double angle;
  } cases[] = {{"'Slant Left'", "ANSI31", 1.5707963267948966},
               {"'Slant Right'", "ANSI31", 0},
               {"2", "SQUARE", 0},
               {"'Vertical Bars'", "LINE", 1.5707963267948966},
               {"0", "SOLID", 0},
               {"Solid", "SOLID", 0}};
  std::string records = "F";
  for (const Case& c : cases) records += std::string("(FillPattern ") + c.fill + ")Y 3 0,0 100,0 0,100";
  const std::vector<OdDbEntityPtr> hatches = import(records);
  ASSERT_EQ(sizeof cases / sizeof cases[0], hatches.size());
  for (size_t i = 0; i < hatches.size(); ++i) {
    SCOPED_TRACE(cases[i].fill);
    OdDbHatchPtr hatch = OdDbHatch::castFrom(hatches[i].get());
    ASSERT_FALSE(hatch.isNull());
    EXPECT_EQ(cases[i].pattern, to_utf8(hatch->patternName()));
    EXPECT_NEAR(cases[i].angle, hatch->patternAngle(), 1e-12);
    EXPECT_DOUBLE_EQ(1.0, hatch->patternScale());
    EXPECT_FALSE(hatch->associative());
    EXPECT_EQ(OdDbHatch::kNormal, hatch->hatchStyle());
    EXPECT_EQ(1, hatch->numLoops());
  }
}

// Texts are multiline texts, bottom left on the W2D baseline, their font's spacing, slant and width
// as formatting codes in front of the string (whose own backslashes and braces are escaped); a
// font with flag 0x2000 takes them from the text's box.
TEST_F(DwfRendition, TextsAreMultilineTextsWithTheFontsCodes)
{
  const std::vector<OdDbEntityPtr> made = import(
      "(Font 'Arial' (Height 100) (Rotation 16384) (Oblique 2048))(Text 0,0 'turned')"
      "(Font 'Arial' (Height 100) (Rotation 0) (Oblique 0) (Spacing 512) (WidthScale 819))(Text 0,0 'a')"
      "(Font 'Arial' (Height 100) (Spacing 8192) (WidthScale 1024) (Flags 24))(Text 0,0 'lines')"
      "(Font 'Arial' (Height 100) (Spacing 1024) (Oblique 2048) (Flags 8192))"
      "(Text 0,0 'flat' (Bounds 0,0 0,0 0,100 0,100))"
      "(Text 0,0 'down' (Bounds 0,0 100,0 100,-50 0,-50))"
      "(Font 'Arial' (Height 100) (Oblique 0) (Flags 0))(Text 500,500 'x\\\\y{z}')L 0,0 1000,0");
  ASSERT_EQ(7u, made.size());
  struct Case
  {
    const char* contents;
    double rotation;
  } cases[] = {{"\\Q11;turned", 1.5707963267948966}, {"\\W0.8;\\T0.75;a", 0}, {"\\T4;\\O\\Llines", 0},
               {"\\Q11;flat", 0}, {"\\Q0;down", 3.141592653589793}, {"x\\\\y\\{z\\}", 0}};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].contents);
    OdDbMTextPtr text = OdDbMText::castFrom(made[i].get());
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(OdDbMText::kBottomLeft, text->attachment());
    std::string contents = to_utf8(text->contents());
    // The width code of the fitted box follows the slant code: only its presence is fixed.
    if (i == 4 && contents.rfind("\\W", 0) == 0) contents = contents.substr(contents.find(';') + 1);
    EXPECT_EQ(cases[i].contents, contents);
    EXPECT_NEAR(cases[i].rotation, text->rotation(), 1e-12);
  }
  // A TrueType text's location lies below its W2D position by the descent.
  OdDbMTextPtr last = OdDbMText::castFrom(made[5].get());
  OdGeExtents3d line;
  ASSERT_EQ(eOk, made[6]->getGeomExtents(line));
  const double scale = (line.maxPoint().x - line.minPoint().x) / 1000.0;
  EXPECT_NEAR(line.minPoint().x + 500.0 * scale, last->location().x, 1e-9);
  EXPECT_LT(last->location().y, line.minPoint().y + 500.0 * scale - 0.05 * last->textHeight());
}

// A contour set is one hatch of the loops that keep an area, with fill on or off (a contour set
// always shades its region); one whose loops all collapse makes nothing.
TEST_F(DwfRendition, ContourSetsAreOneHatchOfTheirLoops)
{
  const std::vector<OdDbEntityPtr> made = import("F(Contour 3 4 3 3 0,0 100,0 100,100 0,100 10,10 20,10 10,20 5,5 5,5 5,5)"
                                                 "(Contour 1 3 7,7 7,7 7,7)"
                                                 "f(Contour 2 3 3 0,0 10,0 0,10 20,20 30,20 20,30)");
  ASSERT_EQ(2u, made.size());
  OdDbHatchPtr hatch = OdDbHatch::castFrom(made[0].get());
  ASSERT_FALSE(hatch.isNull());
  EXPECT_EQ(2, hatch->numLoops()) << "the collapsed loop is left out";
  OdDbHatchPtr unfilled = OdDbHatch::castFrom(made[1].get());
  ASSERT_FALSE(unfilled.isNull());
  EXPECT_EQ(2, unfilled->numLoops());
}

// A fill whose points lie on one line (a degenerate fill such as a plot draws along a line)
// encloses nothing and makes no hatch, in a polygon, a contour set's loop and a triangle strip:
// a hatch of it would draw nothing, and a drawing saved again would not hold it.
TEST_F(DwfRendition, FillsOnALineMakeNoHatch)
{
  const std::vector<OdDbEntityPtr> made = import("FP 3 0,0 100,0 0,0 P 4 0,0 50,50 100,100 20,20 P 3 0,0 100,0 0,1 "
                                                 "(Contour 2 3 3 0,0 10,0 0,10 20,20 30,30 40,40)"
                                                 "T 5 0,0 10,10 20,20 10,10 40,40 T 4 0,0 10,0 20,0 30,1 f");
  ASSERT_EQ(3u, made.size()) << "the thin triangle, the contour set and the strip with an area";
  for (const OdDbEntityPtr& e : made) ASSERT_FALSE(OdDbHatch::castFrom(e.get()).isNull());
  EXPECT_EQ(1, OdDbHatch::castFrom(made[1].get())->numLoops()) << "the loop on a line is left out";
}

// Layers by their cleaned names; "0" is the drawing's layer 0; a name no layer takes is a
// generated one; each layer met becomes the current layer (but "0").
TEST_F(DwfRendition, LayersByNameAndTheCurrentLayer)
{
  const std::vector<OdDbEntityPtr> lines = import("(Layer 1 'A/B')L 0,0 1,0(Layer 2 'A|B')L 0,1 1,1(Layer 4 ' lead')L 0,2 1,2"
                                                  "(Layer 1)L 0,3 1,3(Layer 3 '0')L 0,4 1,4");
  ASSERT_EQ(5u, lines.size());
  OdDbLayerTableRecordPtr ab = OdDbLayerTableRecord::castFrom(lines[0]->layerId().openObject().get());
  ASSERT_FALSE(ab.isNull());
  EXPECT_EQ("A_B", to_utf8(ab->getName()));
  EXPECT_EQ(lines[0]->layerId(), lines[1]->layerId());
  OdDbLayerTableRecordPtr generated = OdDbLayerTableRecord::castFrom(lines[2]->layerId().openObject().get());
  EXPECT_EQ(to_utf8(odDbAuditGeneratedNameN(4, m_db->appServices())), to_utf8(generated->getName()));
  EXPECT_EQ(lines[0]->layerId(), lines[3]->layerId());
  EXPECT_EQ(m_db->getLayerZeroId(), lines[4]->layerId());
  EXPECT_EQ(lines[0]->layerId(), m_db->getCLAYER()) << "layer 0 leaves the current layer as it was";
}

TEST_F(DwfRendition, ObjectNodesBecomeGroups)
{
  const std::vector<OdDbEntityPtr> lines = import("(Node 5 '')L 0,0 10,0(Node 6 '')L 0,1 10,1(Node 5 '')L 0,2 10,2"
                                                  "(Node 8 'Walls')L 0,3 10,3(Node 9 'Walls')L 0,4 10,4"
                                                  "(Node -1 '')L 0,5 10,5");
  ASSERT_EQ(6u, lines.size());
  OdDbDictionaryPtr groups = m_db->getGroupDictionaryId(false).openObject();
  ASSERT_FALSE(groups.isNull());
  struct Group
  {
    const char* key;
    std::vector<size_t> members;
  } expected[] = {{"Node5", {0, 2}}, {"Node6", {1}}, {"Walls", {3}}, {"Node9", {4}}};
  EXPECT_EQ(4u, groups->numEntries());
  for (const Group& g : expected) {
    SCOPED_TRACE(g.key);
    OdDbGroupPtr group = OdDbGroup::castFrom(groups->getAt(OdString(from_utf8(g.key).c_str())).openObject().get());
    ASSERT_FALSE(group.isNull());
    EXPECT_EQ(g.key, to_utf8(group->name()));
    EXPECT_TRUE(group->isSelectable());
    ASSERT_EQ(g.members.size(), size_t(group->numEntities()));
    for (size_t m : g.members) EXPECT_TRUE(group->has(lines[m].get()));
  }
}

TEST_F(DwfRendition, ViewportContoursClipTheBlocksOfWhatFollows)
{
  const std::vector<OdDbEntityPtr> top =
      import("L 0,0 10,0(Viewport '' (Contour 1 5 0,0 100,0 100,100 0,100 0,0))L 0,1 10,1"
             "(Viewport '' (Contour 1 2 0,0 50,50))L 0,2 10,2L 0,3 10,3(Viewport '')L 0,4 10,4");
  ASSERT_EQ(4u, top.size());
  struct Reference
  {
    size_t at;
    const char* block;
    unsigned outline;
    size_t entities;
  } expected[] = {{1, "Viewport1", 4, 1}, {2, "Viewport2", 2, 2}};
  for (const Reference& r : expected) {
    SCOPED_TRACE(r.block);
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(top[r.at].get());
    ASSERT_FALSE(reference.isNull());
    OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
    EXPECT_EQ(r.block, to_utf8(block->getName()));
    EXPECT_EQ(7, reference->colorIndex());
    EXPECT_EQ(r.entities, entitiesOf(block->objectId()).size());
    OdDbSpatialFilterPtr filter =
        OdDbSpatialFilter::castFrom(odDbGetFilterByClass(reference.get(), OdDbSpatialFilter::desc()).get());
    ASSERT_FALSE(filter.isNull());
    OdGePoint2dArray points;
    OdGeVector3d normal;
    double elevation = 1, front = 0, back = 0;
    bool enabled = false;
    filter->queryClip(points, normal, elevation, front, back, enabled);
    EXPECT_EQ(r.outline, points.size());
    EXPECT_TRUE(enabled);
    EXPECT_EQ(OdDbSpatialFilter::kNoPlane, front);
    EXPECT_EQ(OdDbSpatialFilter::kNoPlane, back);
  }
  EXPECT_TRUE(OdDbBlockReference::castFrom(top[3].get()).isNull());
}

TEST_F(DwfRendition, EntitiesAreByLayerUntilTheStreamGivesAColour)
{
  const std::vector<OdDbEntityPtr> lines = import("L 0,0 10,0C 255,0,0,255 L 0,1 10,1");
  ASSERT_EQ(2u, lines.size());
  EXPECT_TRUE(lines[0]->color().isByLayer());
  EXPECT_EQ(255, lines[1]->color().red());
  EXPECT_FALSE(lines[1]->color().isByLayer());
}

// Opcodes of other writers, in their binary form, become the entities they draw: a font with its
// field mask the text style of its face (and the text after it), a triangle strip one hatch of
// its outline, markers points, the partial circle an arc, a filled ellipse a hatch; a Gouraud
// polyline makes nothing while gradients go to hatches; each entity keeps the object node's
// group.
TEST_F(DwfRendition, OtherWritersBinaryOpcodesMakeTheirEntities)
{
  std::string b;
  const auto u8 = [&](unsigned v) { b += char(v & 0xFF); };
  const auto u16 = [&](unsigned v) { u8(v), u8(v >> 8); };
  const auto s32 = [&](std::int32_t v) { u16(std::uint32_t(v) & 0xFFFF), u16(std::uint32_t(v) >> 16); };
  u8('N'), s32(9);                                                   // object node 9
  u8(0x06), u16(0x0023), b += "'Times New Roman'", u8(0), s32(209);  // font: name, charset, height
  u8('x'), s32(100), s32(100), b += "'D'";                           // text at (100,100)
  u8(0x14), u8(5);                                                   // a strip of five points
  for (int i = 0; i < 5; ++i) u16(i == 0 ? 0 : 10), u16(i % 2 ? 10 : std::uint16_t(-10));
  u8('m'), u8(2), s32(5), s32(5), s32(1), s32(1);                    // two markers
  u8(0x92), s32(100), s32(0), s32(50), u16(0), u16(16384);           // a quarter arc
  b += "F";
  u8('e'), s32(0), s32(0), s32(40), s32(20), u16(0), u16(0), u16(0);  // a filled ellipse
  b += "f";
  u8(0x11), u8(2), u16(0), u16(0), s32(0), u16(5), u16(5), s32(0);  // a Gouraud polyline
  const std::vector<OdDbEntityPtr> made = import(b);
  ASSERT_EQ(6u, made.size());
  std::string text;
  ASSERT_TRUE(dwftest::importedText(made[0].get(), text));
  EXPECT_EQ("D", text);
  OdDbTextStyleTableRecordPtr style = OdDbMText::castFrom(made[0].get())->textStyle().openObject();
  ASSERT_FALSE(style.isNull());
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  style->font(typeface, bold, italic, charset, pitchAndFamily);
  EXPECT_EQ("Times New Roman", to_utf8(typeface));
  // The strip's outline runs P0, P2, P4, P3, P1.
  OdDbHatchPtr strip = OdDbHatch::castFrom(made[1].get());
  ASSERT_FALSE(strip.isNull());
  ASSERT_EQ(1, strip->numLoops());
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  strip->getLoopAt(0, vertices, bulges);
  ASSERT_EQ(5u, vertices.size());
  EXPECT_LT(vertices[0].x, vertices[1].x);
  EXPECT_LT(vertices[1].x, vertices[2].x);
  EXPECT_GT(vertices[2].x, vertices[3].x);
  EXPECT_GT(vertices[3].x, vertices[4].x);
  EXPECT_GT(vertices[3].y, vertices[2].y) << "the odd points lie on the other side";
  EXPECT_FALSE(OdDbPoint::castFrom(made[2].get()).isNull());
  EXPECT_FALSE(OdDbPoint::castFrom(made[3].get()).isNull());
  OdDbArcPtr arc = OdDbArc::castFrom(made[4].get());
  ASSERT_FALSE(arc.isNull());
  EXPECT_NEAR(0.0, arc->startAngle(), 1e-12);
  EXPECT_NEAR(1.5707963267948966, arc->endAngle(), 1e-12);
  EXPECT_FALSE(OdDbHatch::castFrom(made[5].get()).isNull()) << "the filled ellipse";
  // All in the object node's group.
  OdDbDictionaryPtr groups = m_db->getGroupDictionaryId().openObject();
  OdDbGroupPtr group = OdDbGroup::castFrom(groups->getAt(OD_T("Node9")).openObject().get());
  ASSERT_FALSE(group.isNull());
  EXPECT_EQ(6u, group->numEntities());
}

// A named view becomes the paper-space view record of its cleaned name over its box; a view
// without a name makes none.
TEST_F(DwfRendition, NamedViewsBecomeViewRecords)
{
  import("L 0,0 1000,500(NamedView 0,0 1000,500 'North/East')(NamedView 0,0 10,10 '')");
  OdDbSymbolTablePtr views = m_db->getViewTableId().openObject();
  OdDbViewTableRecordPtr north = OdDbViewTableRecord::castFrom(views->getAt(OD_T("North_East")).openObject().get());
  ASSERT_FALSE(north.isNull());
  EXPECT_TRUE(north->isPaperspaceView());
  EXPECT_NEAR(2.0, north->width() / north->height(), 1e-9);
  int records = 0;
  for (OdDbSymbolTableIteratorPtr it = views->newIterator(); !it->done(); it->step()) ++records;
  EXPECT_EQ(1, records);
}

}  // namespace
