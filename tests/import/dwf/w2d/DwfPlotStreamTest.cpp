// Streams as a CAD program plots them, built byte by byte: their counted and quoted strings
// come back as the texts and text styles they name, the lines between texts, arcs and ellipses
// where they were drawn, a flat ellipse as the line it draws, and the plot's TrueType faces
// with a font file of the system's font configuration.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/layouts/OdDbLayout.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "export/dwftoolkit/DwfPackageWriter.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/font/OdFont.h"
#include "platform/fonts/FontFiles.h"
#include "tests/export/dwftoolkit/W2dStreamBytes.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace dwfPlotStreamTest {

using w2dbytes::Bytes;

std::vector<OdDbEntityPtr> entitiesOf(const OdDbObjectId& blockId)
{
  std::vector<OdDbEntityPtr> out;
  OdDbBlockTableRecordPtr block = blockId.openObject();
  for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step())
    out.push_back(OdDbEntity::castFrom(it->objectId().openObject().get()));
  return out;
}

OdDbTextStyleTableRecordPtr styleOf(const OdDbEntity* entity)
{
  const OdDbMText* text = dynamic_cast<const OdDbMText*>(entity);
  return text ? OdDbTextStyleTableRecordPtr(text->textStyle().openObject()) : OdDbTextStyleTableRecordPtr();
}

std::string typefaceOf(const OdDbTextStyleTableRecord* style)
{
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitchAndFamily = 0;
  style->font(typeface, bold, italic, charset, pitchAndFamily);
  return to_utf8(typeface);
}

const std::u16string kSong = u"\u5B8B\u4F53";  // the face SimSun

class DwfPlotStream : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_db = m_kit.host().createDatabase(true, 1);
  std::vector<OdDbEntityPtr> import(const std::string& body)
  {
    m_kit.host().meter().setQuiet(true);
    EXPECT_EQ(0, dwftest::importInto(m_db.get(), "(W2D V06.00)" + body + "(EndOfDWF)", "plot.w2d"));
    return entitiesOf(m_db->getModelSpaceId());
  }
};

// Counted strings (East Asian names and texts) and quoted ones (ASCII) in one stream: in the
// records before the drawing, the binary font's name and both binary texts. Every entity comes
// back with its string and the face of its style; the line after the last text shows that the
// walk read the stream to its end.
TEST_F(DwfPlotStream, CountedAndQuotedStringsComeBackAsTextsInTheirFaces)
{
  Bytes b;
  b.text("(Creator ").counted(u"CAD 2026 \u6253\u5370").text(")");
  b.text("(SourceFilename ").counted(u"D:\\\u9879\u76EE\\A.dwg").text(")");
  b.text("(Embed ").counted(u"image/vnd.dwg;").text(" ").counted(u"\u914D\u7535").text(" ").counted(u"\u7D29)").text(")");
  b.text("(FontExtension ").counted(kSong).text(" ").counted(kSong).text(")");
  // The font record of a real plot: name (counted), charset GB2312, family, height 202, width
  // scale 716, spacing 1228, flags 0x2000.
  b.text(std::string("\x06\xAB\x05\x7B\x02\x00\x00\x00\x8B\x5B\x53\x4F\x7D\x86\x00\xCA\x00\x00\x00\xCC\x02\xCC\x04\x00\x20\x00\x00", 27));
  b.u8('O').s32(1000).s32(2000);
  b.u8('x').s32(0).s32(0).counted(u"5kV \u914D\u7535\u5BA4");
  b.text("(FontExtension 'Arial' 'Arial Bold')").u8(0x06).u16(0x0023).text("'Arial'").u8(0).u32(150);
  b.u8(0x18).s32(16).s32(129).text("'NORTH'").u8(1).u8(1).s32(-1).s32(-9).s32(150).s32(0).s32(0).s32(48).s32(-150).s32(0).u8(1);
  b.u8('x').s32(7).s32(-82).text("'{\\\\Fsimplex|c134;\\\\W0.65;R322}'");
  b.u8(0x06).u16(0x0023).counted(kSong).u8(0x86).u32(150);
  b.u8(0x18).s32(0).s32(100).counted(u"\u914D\u7535\u5BA4").u8(1).u8(1)
      .s32(0).s32(-5).s32(300).s32(0).s32(0).s32(100).s32(-300).s32(0).u8(1);
  b.u8(0x0C).s16(10).s16(5).s16(10).s16(10);
  const std::vector<OdDbEntityPtr> made = import(b.b);
  const struct
  {
    const char* text;  // null: a line
    const char* face;
  } expected[] = {{"5kV \u914D\u7535\u5BA4", "\u5B8B\u4F53"}, {"NORTH", "Arial Bold"},
                  {"{\\Fsimplex|c134;\\W0.65;R322}", "Arial Bold"}, {"\u914D\u7535\u5BA4", "\u5B8B\u4F53"},
                  {nullptr, nullptr}};
  ASSERT_EQ(sizeof expected / sizeof expected[0], made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    if (!expected[i].text) {
      EXPECT_FALSE(OdDbLine::castFrom(made[i].get()).isNull());
      continue;
    }
    std::string text;
    ASSERT_TRUE(dwftest::importedText(made[i].get(), text));
    EXPECT_EQ(expected[i].text, text);
    OdDbTextStyleTableRecordPtr style = styleOf(made[i].get());
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(expected[i].face, typefaceOf(style.get()));
  }
}

// Lines drawn end to end with texts, a partial circle and an ellipse between them (each moving
// the current point by its relative points) come back end to end along one line.
TEST_F(DwfPlotStream, LinesBetweenTextsArcsAndEllipsesComeBackWhereTheyWereDrawn)
{
  const std::vector<OdDbEntityPtr> made = import(w2dbytes::linesBetweenTextsArcsAndEllipses());
  std::vector<OdDbLinePtr> lines;
  for (const OdDbEntityPtr& e : made)
    if (OdDbLinePtr l = OdDbLine::castFrom(e.get())) lines.push_back(l);
  ASSERT_EQ(6u, lines.size());
  ASSERT_EQ(11u, made.size()) << "three texts, an arc and an ellipse between the lines";
  const double step = lines[0]->endPoint().x - lines[0]->startPoint().x;
  ASSERT_GT(step, 0.0);
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(lines[0]->startPoint().y, lines[i]->startPoint().y, step * 1e-9);
    EXPECT_NEAR(lines[0]->startPoint().y, lines[i]->endPoint().y, step * 1e-9);
    EXPECT_NEAR(lines[0]->startPoint().x + step * double(i), lines[i]->startPoint().x, step * 1e-9);
    EXPECT_NEAR(step, lines[i]->endPoint().x - lines[i]->startPoint().x, step * 1e-9);
  }
}

// An ellipse with one radius 0 is the line it draws (whole: both ways from the centre along its
// axis; an arc: as far as its angles reach), filled or not; with both radii 0 it is a point.
TEST_F(DwfPlotStream, AFlatEllipseComesBackAsALine)
{
  Bytes b;
  b.text("L 0,0 1000,0 L 0,1000 1000,1000");  // the frame that fixes the scale
  b.u8('O').s32(500).s32(500);
  b.u8('e').s32(0).s32(0).u32(100).u32(0).u16(0).u16(0).u16(0);       // whole, along x
  b.u8('e').s32(0).s32(0).u32(0).u32(100).u16(0).u16(0).u16(0);       // whole, along y
  b.u8('e').s32(0).s32(0).u32(100).u32(0).u16(0).u16(16384).u16(0);   // quarter arc: centre to +x
  b.u8('e').s32(0).s32(0).u32(100).u32(0).u16(0).u16(0).u16(8192);    // whole, tilted 45 degrees
  b.text("F").u8('e').s32(0).s32(0).u32(100).u32(0).u16(0).u16(0).u16(0).text("f");  // filled
  b.u8(0x92).s32(0).s32(0).u32(0).u16(0).u16(0);                      // radius 0: a point
  const std::vector<OdDbEntityPtr> made = import(b.b);
  ASSERT_EQ(8u, made.size());
  OdDbLinePtr frame = OdDbLine::castFrom(made[0].get());
  ASSERT_FALSE(frame.isNull());
  const double unit = (frame->endPoint().x - frame->startPoint().x) / 1000.0;
  const OdGePoint3d origin = frame->startPoint();
  const auto at = [&](double x, double y) { return OdGePoint3d(origin.x + x * unit, origin.y + y * unit, 0); };
  const struct
  {
    OdGePoint3d from, to;
  } expected[] = {{at(400, 500), at(600, 500)},
                  {at(500, 400), at(500, 600)},
                  {at(500, 500), at(600, 500)},
                  {at(500 - 70.710678, 500 - 70.710678), at(500 + 70.710678, 500 + 70.710678)},
                  {at(400, 500), at(600, 500)}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    OdDbLinePtr line = OdDbLine::castFrom(made[i + 2].get());
    ASSERT_FALSE(line.isNull());
    EXPECT_NEAR(0.0, line->startPoint().distanceTo(expected[i].from), unit * 1e-3);
    EXPECT_NEAR(0.0, line->endPoint().distanceTo(expected[i].to), unit * 1e-3);
  }
  OdDbPointPtr point = OdDbPoint::castFrom(made[7].get());
  ASSERT_FALSE(point.isNull());
  EXPECT_NEAR(0.0, point->position().distanceTo(at(500, 500)), unit * 1e-3);
}

// A drawing's arcs as a plot gives them, each by the partial-circle opcode (centre, radius, then
// the start and end angles counterclockwise in 65536 parts of a turn), come back as the arcs
// of the drawing: the same centre, radius, start and end points. The arcs lie in each quadrant,
// run through angle 0 and are short and long, so that no two of their ends could stand for each
// other.
TEST_F(DwfPlotStream, PartialCirclesComeBackAsTheArcsOfTheirDrawing)
{
  const double kTurn = 65536.0, kPi = 3.14159265358979323846;
  struct DrawnArc
  {
    double x, y, radius, start, end;  // page units, radians
  };
  const DrawnArc drawing[] = {
      {200, 200, 50, 0.25, 1.0},    {700, 250, 80, 2.0, 3.0},  {300, 700, 60, 3.5, 5.5},
      {650, 650, 120, 5.0, 0.75},   {500, 500, 30, 0.1, 6.0},  {800, 800, 40, 4.0, 4.2},
  };
  Bytes b;
  b.text("L 0,0 1000,0 L 0,1000 1000,1000");  // the frame that fixes the scale
  for (const DrawnArc& a : drawing) {
    b.u8('O').s32(std::int32_t(a.x)).s32(std::int32_t(a.y));
    b.u8(0x92).s32(0).s32(0).u32(std::uint32_t(a.radius));
    b.u16(unsigned(std::lround(a.start / (2 * kPi) * kTurn)) & 0xFFFF).u16(unsigned(std::lround(a.end / (2 * kPi) * kTurn)) & 0xFFFF);
  }
  const std::vector<OdDbEntityPtr> made = import(b.b);
  ASSERT_EQ(2 + std::size(drawing), made.size());
  OdDbLinePtr frame = OdDbLine::castFrom(made[0].get());
  ASSERT_FALSE(frame.isNull());
  const double unit = (frame->endPoint().x - frame->startPoint().x) / 1000.0;
  const OdGePoint3d origin = frame->startPoint();
  const auto at = [&](double x, double y) { return OdGePoint3d(origin.x + x * unit, origin.y + y * unit, 0); };
  // An angle to 16 bits is within 1e-4 radians.
  const double near = 2e-4 * 120 * unit;
  for (size_t i = 0; i < std::size(drawing); ++i) {
    SCOPED_TRACE(i);
    const DrawnArc& a = drawing[i];
    OdDbArcPtr arc = OdDbArc::castFrom(made[i + 2].get());
    ASSERT_FALSE(arc.isNull());
    EXPECT_NEAR(0.0, arc->center().distanceTo(at(a.x, a.y)), unit * 1e-6);
    EXPECT_NEAR(a.radius * unit, arc->radius(), unit * 1e-6);
    OdGePoint3d start, end;
    ASSERT_EQ(eOk, arc->getStartPoint(start));
    ASSERT_EQ(eOk, arc->getEndPoint(end));
    EXPECT_NEAR(0.0, start.distanceTo(at(a.x + a.radius * std::cos(a.start), a.y + a.radius * std::sin(a.start))), near);
    EXPECT_NEAR(0.0, end.distanceTo(at(a.x + a.radius * std::cos(a.end), a.y + a.radius * std::sin(a.end))), near);
  }
}

// A plot's TrueType faces get a font file where the system has one for them: a face with the
// style words after its family, a logical face of Java programs and an East Asian face (by its
// character set), as a face the font configuration knows does.
TEST_F(DwfPlotStream, APlotsTrueTypeFacesGetAFontFile)
{
  std::u16string file;
  const bool sans = platform::findGenericFontFile("sans-serif", nullptr, file);
  const bool chinese = platform::findGenericFontFile("serif", "zh-cn", file);
  if (!sans) GTEST_SKIP() << "no font for the generic family sans-serif installed";
  std::u16string arial, family;
  const bool arialFound = platform::findTrueTypeFontFile(u"Arial", arial) ||
                          (platform::findSubstituteFontFamily(u"Arial", family) && platform::findTrueTypeFontFile(family.c_str(), arial));
  Bytes b;
  b.u8(0x06).u16(0x0023).text("'Arial Bold'").u8(0).u32(100).u8('x').s32(0).s32(0).text("'a'");
  b.u8(0x06).u16(0x0023).text("'SansSerif Bold'").u8(0).u32(100).u8('x').s32(0).s32(200).text("'b'");
  b.u8(0x06).u16(0x0023).counted(kSong).u8(0x86).u32(100).u8('x').s32(0).s32(200).counted(u"\u5317");
  const std::vector<OdDbEntityPtr> made = import(b.b);
  ASSERT_EQ(3u, made.size());
  const struct
  {
    const char* face;
    bool installed;
    OdUInt16 character;
  } expected[] = {{"Arial Bold", arialFound, u'a'}, {"SansSerif Bold", true, u'b'}, {"\u5B8B\u4F53", chinese, 0x5317}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].face);
    OdDbTextStyleTableRecordPtr style = styleOf(made[i].get());
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ(expected[i].face, typefaceOf(style.get()));
    if (!expected[i].installed) {
      std::printf("no installed font for %s: its style keeps no file\n", expected[i].face);
      continue;
    }
    const std::string name = to_utf8(style->fileName());
    EXPECT_FALSE(name.empty());
    std::u16string path;
    EXPECT_TRUE(platform::findInstalledFontFileNamed(style->fileName().c_str(), path)) << name;
    // The style draws in a TrueType font that has the text's characters.
    OdGiTextStyle gi;
    odDbGetGiTextStyle(style->objectId(), gi);
    ASSERT_NE(nullptr, gi.getFont());
    EXPECT_FALSE(gi.getFont()->isShapeFont());
    EXPECT_TRUE(gi.getFont()->containsChar(expected[i].character));
  }
}

// A package's sheet on a paper that no media of the DWF device has (a plot's 634 x 301 mm) comes
// back on a layout of that paper, as the section gives it; one of a media's size takes that media.
TEST_F(DwfPlotStream, ASheetComesBackOnItsSectionsPaper)
{
  const struct
  {
    double width, height;
    const char* media;
  } cases[] = {{634, 301, "UserDefinedMetric (634.00 x 301.00MM)"}, {420, 297, "ISO_full_bleed_A3_(420.00_x_297.00_MM)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.media);
    m_db = m_kit.host().createDatabase(true, 1);
    DwfPackageWriter package;
    DwfPackageSection section;
    section.title = "Plot";
    section.paperWidth = c.width, section.paperHeight = c.height;
    section.properties.push_back({"Layout Name", "Plot", "", "", ""});
    DwfPackageResource graphic;
    graphic.kind = DwfPackageResource::kGraphic;
    graphic.role = "2d streaming graphics";
    graphic.mime = "application/x-w2d";
    graphic.extension = ".w2d";
    graphic.bytes = "(W2D V06.00)L 0,0 6340,3010(EndOfDWF)";
    section.resources.push_back(graphic);
    package.addSection(section);
    m_kit.host().meter().setQuiet(true);
    ASSERT_EQ(0, dwftest::importInto(m_db.get(), package.write({"maker", "product", "1", "provider", "2"}), "plot.dwf"));
    OdDbLayoutPtr layout = m_db->findLayoutNamed(OD_T("Plot")).openObject();
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ(c.media, to_utf8(layout->getCanonicalMediaName()));
    EXPECT_EQ(OdDbPlotSettings::k0degrees, layout->plotRotation());
    double width = 0, height = 0;
    layout->getPlotPaperSize(width, height);
    EXPECT_NEAR(c.width, width, 1e-6);
    EXPECT_NEAR(c.height, height, 1e-6);
    EXPECT_NEAR(c.width, layout->getLimMax().x, 1e-6);
    EXPECT_NEAR(c.height, layout->getLimMax().y, 1e-6);
  }
}

}  // namespace dwfPlotStreamTest
