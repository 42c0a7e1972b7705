// The DWF import over real files: underlay.dwf, written by another program, with the lines,
// polylines and texts its W2D stream holds (counted here by a reader of this test's own), read
// by ezdxf without audit errors and placed at the drawing's own coordinates; and every sample
// drawing exported by our DWF export and imported back with its layouts, its texts and as many
// entities of each kind as the export drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/layouts/OdDbLayout.h"
#include "database/hatches/OdDbHatch.h"
#include "database/text/OdDbText.h"
#include "export/dwf/DwfExport.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/pdf/PdfExport.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/support/bitmap_compare.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {
namespace realfiles {

// The drawing objects of a binary W2D stream by their opcodes, as far as this small reader
// knows them; false when it meets one it does not.
struct OpcodeCounts
{
  int lines = 0, polylines = 0, texts = 0, images = 0;
};
bool countOpcodes(const std::string& b, OpcodeCounts& c, std::string& why)
{
  size_t i = 12;
  const auto u16 = [&](size_t at) { return unsigned((unsigned char)b[at]) | unsigned((unsigned char)b[at + 1]) << 8; };
  while (i < b.size()) {
    const unsigned char op = (unsigned char)b[i++];
    if (op == ' ' || op == '\r' || op == '\n' || op == '\t' || op == 'F' || op == 'f' || op == 'V' || op == 'v') continue;
    if (op == 'c') { i += 1; continue; }
    if (op == 0x03 || op == 0x17) { i += 4; continue; }
    if (op == '{') {
      const size_t size = u16(i) | size_t(u16(i + 2)) << 16;
      const unsigned code = u16(i + 4);
      if (code == 2 || code == 5 || code == 6 || code == 7 || code == 8 || code == 12) ++c.images;
      i += 4 + size;
      continue;
    }
    if (op == '(') {
      if (b.compare(i, 4, "Text") == 0) ++c.texts;
      int depth = 1;
      while (depth && i < b.size()) {
        const char ch = b[i++];
        if (ch == '\'') {
          while (i < b.size() && b[i] != '\'') i += b[i] == '\\' ? 2 : 1;
          ++i;
        } else if (ch == '(') {
          ++depth;
        } else if (ch == ')') {
          --depth;
        }
      }
      continue;
    }
    if (op == 0x10 || op == 'p') {
      unsigned n = (unsigned char)b[i++];
      if (n == 0) n = u16(i) + 256, i += 2;
      i += size_t(n) * (op == 'p' ? 8 : 4);
      ++(n == 2 ? c.lines : c.polylines);
      continue;
    }
    if (op == 0x0C || op == 'l') {
      i += op == 'l' ? 16 : 8;
      ++c.lines;
      continue;
    }
    why = "opcode " + std::to_string(op) + " at byte " + std::to_string(i - 1);
    return false;
  }
  return true;
}

// The drawing exported to a DWF 6 package (format 1 binary W2D, 3 DWFx) at the path.
bool exportPackage(OdDbDatabase* source, const std::string& path, int format,
                   OdArray<DwfExportedLayout>* exported = nullptr)
{
  DwfExportOptions o;
  o.database = source;
  o.fileName = from_utf8(path);
  o.version = 600;
  o.format = format;
  o.exported = exported;
  return exportDwf(o);
}

OdRxVariantPtr rxText(const std::string& s)
{
  OdRxVariantPtr out = OdRxObjectImpl<OdRxVariant>::createObject();
  *out = OdVariant(from_utf8(s));
  return out;
}

struct Kinds
{
  std::map<std::string, int> classes;
  std::vector<std::string> texts;
  int gradients = 0;
};
Kinds kindsOf(const OdDbObjectId& blockId)
{
  Kinds k;
  OdDbBlockTableRecordPtr block = blockId.openObject();
  for (const OdDbObjectId& entityId : dwftest::importedEntities(block->objectId())) {
    OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
    ++k.classes[to_utf8(e->isA()->getClassName())];
    std::string text;
    if (dwftest::importedText(e.get(), text)) k.texts.push_back(text);
    if (OdDbHatchPtr h = OdDbHatch::castFrom(e.get())) k.gradients += h->isGradient() ? 1 : 0;
  }
  return k;
}

// Each text is one string of the stream or several that follow one another there, and each
// string is in one text: false with `why` where a text is not, or a string is in none.
bool textsOfConsecutiveStrings(const std::vector<std::string>& written, const std::vector<std::string>& texts, std::string& why)
{
  std::map<std::string, int> left;
  for (const std::string& text : texts) ++left[text];
  // From each string on, the longest run of strings that makes a text not yet met.
  for (size_t first = 0; first < written.size();) {
    std::string run;
    size_t last = written.size();
    for (size_t j = first; j < written.size() && j < first + 1000; ++j) {
      // (A word joins the one before it only where that one ends in a blank.)
      const std::string& before = written[j - (j > first ? 1 : 0)];
      const bool blank = before.back() == ' ' || (before.size() >= 2 && before.compare(before.size() - 2, 2, "\xC2\xA0") == 0);
      if (j > first && !blank) break;
      run += written[j];
      auto known = left.find(run);
      if (known != left.end() && known->second > 0) last = j;
    }
    if (last == written.size()) {
      why = "the string \"" + written[first] + "\" is in no text";
      return false;
    }
    run.clear();
    for (size_t j = first; j <= last; ++j) run += written[j];
    --left[run];
    first = last + 1;
  }
  for (const auto& text : left)
    if (text.second != 0) {
      why = "the text \"" + text.first + "\" is no run of the stream's strings";
      return false;
    }
  return true;
}

// The filled polygons of a W2D stream whose points collapse to 2 or fewer or lie on one line:
// they have no area and make no hatch.
unsigned filledWithoutArea(const std::string& w2d)
{
  struct Count : DwfW2dParser::Sink
  {
    unsigned n = 0;
    void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state) override
    {
      if (!polygon || !state.fill || points.size() < 3) return;
      unsigned distinct = 1;
      for (size_t i = 1; i < points.size(); ++i)
        distinct += points[i].x != points[i - 1].x || points[i].y != points[i - 1].y ? 1 : 0;
      // Every point on the line through the first point and the first other one.
      size_t other = 1;
      while (other < points.size() && points[other].x == points[0].x && points[other].y == points[0].y) ++other;
      bool onALine = true;
      for (size_t i = other + 1; i < points.size() && onALine; ++i)
        onALine = static_cast<long double>(points[other].x - static_cast<long double>(points[0].x)) * (points[i].y - static_cast<long double>(points[0].y)) ==
                  static_cast<long double>(points[other].y - static_cast<long double>(points[0].y)) * (points[i].x - static_cast<long double>(points[0].x));
      n += distinct <= 2 || onALine ? 1 : 0;
    }
  } count;
  DwfW2dParser::parse(w2d, count);
  return count.n;
}

// The segments of a W2D stream's construction lines (in object nodes named "AcDbXline" or
// "AcDbRay"), and the lines they make: the first segment of each node with a length.
void constructionParts(const std::string& w2d, unsigned& segments, unsigned& lines)
{
  struct Count : DwfW2dParser::Sink
  {
    unsigned segments = 0, lines = 0;
    bool inside = false, drawn = false;
    void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
    {
      if (node.name != "Node") return;
      const std::u16string name = node.string();
      inside = node.word(0) != "0" && (name == u"AcDbXline" || name == u"AcDbRay");
      drawn = false;
    }
    void objectNode(std::int32_t, const DwfW2dParser::State&) override { inside = false; }
    void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
    {
      if (!inside || polygon || points.size() != 2) return;
      ++segments;
      if (drawn || (points[0].x == points[1].x && points[0].y == points[1].y)) return;
      drawn = true;
      ++lines;
    }
  } count;
  DwfW2dParser::parse(w2d, count);
  segments += count.segments, lines += count.lines;
}

// The drawing objects of a W2D stream's shape-font texts (in object nodes named "AcDbText"):
// the strokes and arcs of their glyphs, which the import leaves out for the text.
void textStrokes(const std::string& w2d, unsigned& strokes, unsigned& arcs)
{
  struct Count : DwfW2dParser::Sink
  {
    unsigned strokes = 0, arcs = 0;
    bool inside = false;
    void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
    {
      if (node.name == "Node") inside = node.word(0) != "0" && node.string() == u"AcDbText";
    }
    void objectNode(std::int32_t, const DwfW2dParser::State&) override { inside = false; }
    void polyline(const std::vector<DwfPoint>&, bool, const DwfW2dParser::State&) override { strokes += inside; }
    void polytriangle(const std::vector<DwfPoint>&, const DwfW2dParser::State&) override { strokes += inside; }
    void ellipse(const DwfPoint&, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint16_t,
                 const DwfW2dParser::State&) override
    {
      arcs += inside;
    }
    void circle(const DwfPoint&, std::uint32_t, const DwfW2dParser::State&) override { arcs += inside; }
  } count;
  DwfW2dParser::parse(w2d, count);
  strokes += count.strokes, arcs += count.arcs;
}

OdInt32 importInto(OdDbDatabase* db, const std::string& path, std::string& problems)
{
  OdDwfImportPtr importer = odDwfCreateImporter();
  if (importer.isNull()) return -1;
  importer->properties()->insertOrReplace(u"DwfPath", rxText(path).get());
  importer->properties()->insertOrReplace(u"Database", db);
  const OdInt32 r = importer->import();
  for (const OdString& p : importer->problems()) problems += to_utf8(p) + "\n";
  return r;
}

TEST(DwfImportRealFiles, AnotherProgramsPackageImportsWithItsOpcodes)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwf/underlay.dwf");
  DwfZipReader zip;
  std::string error, w2d;
  ASSERT_TRUE(zip.open(path, error)) << error;
  for (const auto& m : zip.members())
    if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".w2d") == 0) {
      ASSERT_TRUE(zip.read(m.name, w2d, 1 << 24, error));
    }
  OpcodeCounts expected;
  ASSERT_TRUE(countOpcodes(w2d, expected, error)) << error;

  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  EXPECT_TRUE(problems.empty()) << problems;
  // The sheet is the model layout: its entities in model space.
  Kinds k = kindsOf(db->getModelSpaceId());
  // Its PNG image is a raster image whose definition holds the picture decoded.
  EXPECT_EQ(1, expected.images);
  EXPECT_EQ(expected.images, k.classes["AcDbRasterImage"]);
  OdDbObjectId definitionId;
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId()))
      if (OdDbRasterImagePtr image = OdDbRasterImage::castFrom(entityId.openObject().get())) {
        definitionId = image->definitionId();
        EXPECT_TRUE(image->hasDisplayFlag(OdDbRasterImage::kTransparent)) << "a PNG keeps its transparency";
      }
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(definitionId.openObject().get());
    ASSERT_FALSE(definition.isNull());
    OdGiRasterImagePtr picture = definition->image(false);
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(picture->scanLineSize(), 0u) << "the PNG is decoded";
  }
  EXPECT_EQ(expected.lines, k.classes["AcDbLine"]);
  EXPECT_EQ(expected.polylines, k.classes["AcDbPolyline"]);
  EXPECT_EQ(expected.texts, int(k.texts.size()));
  EXPECT_GT(expected.polylines, 0);
  // The units' transform brings the frame back to the drawing's coordinates: a box from about
  // the origin, 4844 by 3426 logical units at 117.17 units a drawing unit.
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
  for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
    OdDbPolylinePtr pline = OdDbPolyline::castFrom(entityId.openObject().get());
    if (pline.isNull()) continue;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (unsigned i = 0; i < pline->numVerts(); ++i) {
      OdGePoint2d p;
      pline->getPointAt(i, p);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    EXPECT_NEAR(0.0, x0, 0.01);
    EXPECT_NEAR(0.0, y0, 0.01);
    EXPECT_NEAR(4844 / 117.16951186, x1 - x0, 0.01);
    EXPECT_NEAR(3426 / 117.17270424, y1 - y0, 0.01);
  }
  // ezdxf reads the DXF of it without audit errors.
  const std::string dxf = dwftest::tempPath("underlay.dxf");
  const std::string png = dwftest::tempPath("underlay_Image1.png");
  std::remove(png.c_str());
  odDbWriteFile(db.get(), from_utf8(dxf), {kDbSaveDxf, kDbRelease2010, false, 16}, &kit.system());
  // The save writes the image beside the drawing, named after it, and points the definition at it.
  dwftest::Picture written;
  ASSERT_TRUE(dwftest::readPng(png, written)) << png;
  {
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(definitionId.openObject().get());
    EXPECT_EQ(png, to_utf8(definition->sourcePath()));
    EXPECT_EQ(OdGeVector2d(written.width, written.height), definition->sizeInPixels());
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent";
  const McEzdxfAudit audit = mc_ezdxf_audit(dxf);
  EXPECT_TRUE(audit.read) << audit.messages;
  EXPECT_EQ(0, audit.errors) << audit.messages;
}

std::vector<std::string> drawings()
{
  std::vector<std::string> files = mc_sample_files(
      {"dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000", "dwg/r2004", "dwg/r2007", "dwg/r2010", "dxf/ascii/r12",
       "dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010",
       "dxf/binary"},
      {".dwg", ".dxf"});
  if (files.empty()) files.push_back("");  // one case that skips
  return files;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
  std::string name = info.param.empty() ? std::string("none") : info.param;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(info.index);
}

class DwfImportOfExports : public ::testing::TestWithParam<std::string>
{
};

TEST_P(DwfImportOfExports, LayoutsTextsAndEntitiesComeBack)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample drawings";
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source;
  try {
    source = kit.host().readFile(from_utf8(mc_data_path(GetParam())));
  } catch (const OdError& e) {
    FAIL() << "cannot read " << GetParam() << ": " << to_utf8(e.description());
  }
  const std::string path = dwftest::tempPath("back.dwf");
  OdArray<DwfExportedLayout> exported;
  ASSERT_TRUE(exportPackage(source.get(), path, 1, &exported));
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  // Nothing is left out.
  EXPECT_TRUE(problems.empty()) << problems;
  const DwfPackageReader::Package package = DwfPackageReader::read(path);
  ASSERT_EQ(exported.size(), package.sections.size());
  for (OdUInt32 i = 0; i < exported.size(); ++i) {
    const DwfExportedLayout& e = exported[i];
    SCOPED_TRACE(to_utf8(e.name));
    const OdDbObjectId layoutId = db->findLayoutNamed(e.name);
    ASSERT_FALSE(layoutId.isNull()) << "the layout comes back";
    OdDbLayoutPtr layout = layoutId.openObject();
    Kinds k = kindsOf(layout->getBlockTableRecordId());
    // Polylines and polygons come back as lines, polylines and solid hatches (but filled ones
    // without area), Gouraud triangles as solid or gradient hatches, outline ellipses as
    // circles, arcs and ellipses, texts as texts.
    // The segments of rays and xlines make a ray or an xline each (their dashes one).
    // A shape-font text's strokes and arcs give nothing: its searchable copy is the text.
    unsigned withoutArea = 0, constructionSegments = 0, constructionLines = 0, strokes = 0, arcs = 0;
    for (const DwfPackageReader::Resource& r : package.sections[i].resources) {
      std::string bytes, error;
      if (r.mime == "application/x-w2d" && DwfPackageReader::member(path, r.href, bytes, 1u << 30, error)) {
        withoutArea += filledWithoutArea(bytes);
        constructionParts(bytes, constructionSegments, constructionLines);
        textStrokes(bytes, strokes, arcs);
      }
    }
    EXPECT_EQ(int(e.polylines + e.polygons + e.triangles - withoutArea - constructionSegments - strokes),
              k.classes["AcDbLine"] + k.classes["AcDbPolyline"] + k.classes["AcDbHatch"]);
    EXPECT_EQ(int(constructionLines), k.classes["AcDbXline"] + k.classes["AcDbRay"]);
    EXPECT_GE(int(e.triangles), k.gradients);
    EXPECT_EQ(int(e.ellipses - arcs),
              k.classes["AcDbCircle"] + k.classes["AcDbArc"] + k.classes["AcDbEllipse"] + k.classes["AcDbPoint"]);
    EXPECT_EQ(0, k.classes["AcDbTrace"] + k.classes["AcDbSolid"]);
    EXPECT_EQ(int(e.images), k.classes["AcDbRasterImage"]);
    // The strings the stream holds, in its order, each once as it was written (an empty one
    // makes no text); the words of a line (a multiline text is drawn a word at a time) in one.
    std::vector<std::string> written;
    for (const DwfPackageReader::Resource& r : package.sections[i].resources)
      for (const std::u16string& t : r.w2d.texts)
        if (!t.empty()) written.push_back(dwfUtf8(t));
    EXPECT_EQ(e.texts, package.sections[i].resources[0].w2d.texts.size());
    std::string why;
    EXPECT_TRUE(textsOfConsecutiveStrings(written, k.texts, why)) << why;
    EXPECT_LE(k.texts.size(), written.size());
  }
}

TEST_P(DwfImportOfExports, DwfxLayoutsAndTextsComeBack)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample drawings";
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source;
  try {
    source = kit.host().readFile(from_utf8(mc_data_path(GetParam())));
  } catch (const OdError& e) {
    FAIL() << "cannot read " << GetParam() << ": " << to_utf8(e.description());
  }
  const std::string path = dwftest::tempPath("back.dwfx");
  OdArray<DwfExportedLayout> exported;
  ASSERT_TRUE(exportPackage(source.get(), path, 3, &exported));
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  const DwfPackageReader::Package package = DwfPackageReader::read(path);
  ASSERT_EQ(exported.size(), package.sections.size());
  for (OdUInt32 i = 0; i < exported.size(); ++i) {
    SCOPED_TRACE(to_utf8(exported[i].name));
    const OdDbObjectId layoutId = db->findLayoutNamed(exported[i].name);
    ASSERT_FALSE(layoutId.isNull()) << "the layout comes back";
    OdDbLayoutPtr layout = layoutId.openObject();
    Kinds k = kindsOf(layout->getBlockTableRecordId());
    // Every glyph run of the page, each once, in its order; the words of a line in one text.
    std::vector<std::string> onPage;
    for (const std::u16string& t : package.sections[i].pageTexts)
      if (!t.empty()) onPage.push_back(dwfUtf8(t));
    std::string why;
    EXPECT_TRUE(textsOfConsecutiveStrings(onPage, k.texts, why)) << why;
    EXPECT_LE(k.texts.size(), onPage.size());
  }
}

// A line of a dotted linetype keeps its dots through DWF 6, generation after generation: the
// stream draws each dot as a line of no length (a polyline of one point draws nothing), which
// comes back as a point (a line of no length, as from a page), and the next package holds them
// again. A stream of older writers' one-point polylines gives the points too.
TEST(DwfImportRealFiles, ADottedLineKeepsItsDotsThroughDwf6)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().createDatabase(true, 1);
  {
    OdDbSymbolTablePtr linetypes = source->getLinetypeTableId().openObject(OdDbObject::kForWrite);
    OdDbLinetypeTableRecordPtr dot = OdDbLinetypeTableRecord::createObject();
    dot->setName(OD_T("DOT"));
    dot->setNumDashes(2);
    dot->setDashLengthAt(0, 0.0);
    dot->setDashLengthAt(1, -0.25);
    dot->setPatternLength(0.25);
    const OdDbObjectId dotId = linetypes->add(dot.get());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(10, 0, 0));
    OdDbBlockTableRecordPtr model = source->getModelSpaceId().openObject(OdDbObject::kForWrite);
    model->appendOdDbEntity(line.get());
    line->setLinetype(dotId);
  }
  struct Polylines : DwfW2dParser::Sink
  {
    int onePoint = 0;
    void polyline(const std::vector<DwfPoint>& points, bool, const DwfW2dParser::State&) override { onePoint += points.size() == 1; }
  };
  int dots[2] = {};
  for (int generation = 0; generation < 2; ++generation) {
    SCOPED_TRACE(generation);
    const std::string path = dwftest::tempPath("dotted.dwf");
    ASSERT_TRUE(exportPackage(source.get(), path, 1));
    const DwfPackageReader::Package package = DwfPackageReader::read(path);
    ASSERT_TRUE(package.ok && !package.sections.empty()) << package.error;
    std::string w2d, error;
    ASSERT_TRUE(DwfPackageReader::member(package, package.sections[0].resources[0].href, w2d, 1u << 30, error)) << error;
    Polylines seen;
    ASSERT_TRUE(DwfW2dParser::parse(w2d, seen).ok);
    EXPECT_EQ(0, seen.onePoint) << "no polyline of one point";
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    std::string problems;
    ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
    const Kinds k = kindsOf(db->getModelSpaceId());
    EXPECT_EQ(0, k.classes.count("AcDbPolyline") + k.classes.count("AcDb2dPolyline"));
    for (const OdDbObjectId& id : dwftest::importedEntities(db->getModelSpaceId()))
      if (OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get())) dots[generation] += line->startPoint() == line->endPoint();
    source = db;
  }
  EXPECT_GT(dots[0], 20);
  EXPECT_EQ(dots[0], dots[1]) << "the next generation keeps them";

  OdDbDatabasePtr older = kit.host().createDatabase(true, 1);
  ASSERT_EQ(0, dwftest::importInto(older.get(), std::string("(W2D V06.00)l\0\0\0\0\0\0\0\0\0\x10\0\0\0\0\0\0p\x01\x10\x27\0\0\0\0\0\0(EndOfDWF)", 49), "older.w2d"));
  const Kinds k = kindsOf(older->getModelSpaceId());
  EXPECT_EQ((std::map<std::string, int>{{"AcDbLine", 2}}), k.classes) << "the line and the point";
}

// Entities with a thickness (wide polylines, circles among them, of POLI-ALL210_12) are drawn
// in a DWF 6 stream as on a DWFx page: their faces through points as fine as the paper shows,
// not cut to a logical unit (once 448,708 entities from the stream where the page gave 4,665).
TEST(DwfImportRealFiles, ThickEntitiesComeBackFromDwf6AsFromDwfx)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().readFile(from_utf8(mc_data_path("dxf/ascii/r12/POLI-ALL210_12.DXF")));
  int entities[2] = {};
  const int formats[2] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(formats[i]);
    const std::string path = dwftest::tempPath(formats[i] == 1 ? "thick.dwf" : "thick.dwfx");
    ASSERT_TRUE(exportPackage(source.get(), path, formats[i]));
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    std::string problems;
    ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
    for (const auto& each : kindsOf(db->getModelSpaceId()).classes) entities[i] += each.second;
  }
  ASSERT_GT(entities[1], 1000);
  EXPECT_LT(entities[0], entities[1] * 3 / 2) << "DWF 6 " << entities[0] << ", DWFx " << entities[1];
}

// A DWFx of a drawing of one line comes back in the drawing's units: the page's transform and
// its graphics extension's units undone, the paper's white rectangle no entity, the black of
// colour 7 on white paper colour 7 again.
TEST(DwfImportRealFiles, ADwfxComesBackInDrawingUnits)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().readFile(from_utf8(mc_data_path("dwg/r12/LINE1.DWG")));
  const std::string path = dwftest::tempPath("line1.dwfx");
  ASSERT_TRUE(exportPackage(source.get(), path, 3));
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  const Kinds k = kindsOf(db->getModelSpaceId());
  EXPECT_EQ((std::map<std::string, int>{{"AcDbLine", 1}}), k.classes);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject();
  for (const OdDbObjectId& id : dwftest::importedEntities(space->objectId())) {
    OdDbLinePtr line = OdDbLine::castFrom(id.openObject().get());
    ASSERT_FALSE(line.isNull());
    EXPECT_NEAR(0.0, line->startPoint().distanceTo(OdGePoint3d(1, 1, 0)), 1e-4);
    EXPECT_NEAR(0.0, line->endPoint().distanceTo(OdGePoint3d(2, 2, 0)), 1e-4);
    EXPECT_EQ(7, line->colorIndex());
  }
}

// A DWF 6 round trip of a drawing with several paper-space layouts gives one layout per sheet,
// each by its own name and holding its sheet's drawing.
TEST(DwfImportRealFiles, EachSheetComesBackInALayoutOfItsName)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/sample_AC1015.dwg")));
  const std::string path = dwftest::tempPath("layouts.dwf");
  OdArray<DwfExportedLayout> exported;
  ASSERT_TRUE(exportPackage(source.get(), path, 1, &exported));
  ASSERT_EQ(4u, exported.size());
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  std::vector<std::string> names;
  for (const DwfExportedLayout& e : exported) {
    SCOPED_TRACE(to_utf8(e.name));
    names.push_back(to_utf8(e.name));
    const OdDbObjectId layoutId = db->findLayoutNamed(e.name);
    ASSERT_FALSE(layoutId.isNull());
    OdDbLayoutPtr layout = layoutId.openObject();
    int entities = 0;
    for (const auto& each : kindsOf(layout->getBlockTableRecordId()).classes) entities += each.second;
    EXPECT_GT(entities, 0);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"Layout1", "Layout2", "Model", "MyLayout"}), names);
}

// A DWFx round trip of a drawing whose model is small on its page: the page's points (filled
// squares of one page pixel, as the writer draws a zero-length stroke) come back as points (lines
// of no length), not as hatches a pixel wide over the drawing: the hatches are at most the other
// filled paths.
TEST(DwfImportRealFiles, DwfxPointsComeBackAsPoints)
{
  MC_REQUIRE_DATA();
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/example_2000.dwg")));
  const std::string path = dwftest::tempPath("points.dwfx");
  ASSERT_TRUE(exportPackage(source.get(), path, 3));
  // The pages' filled paths and, among them, the squares of at most one pixel under the page's
  // transform (its first canvas's scale) in the writer's form of a point.
  unsigned filled = 0, dots = 0, pages = 0;
  const DwfPackageReader::Package package = DwfPackageReader::read(path);
  for (int n = 1;; ++n) {
    std::string page, error;
    if (!DwfPackageReader::member(path, "Documents/1/Pages/" + std::to_string(n) + ".fpage", page, 1u << 30, error)) break;
    ++pages;
    const std::size_t transform = page.find("<Canvas RenderTransform=\"");
    const double scale = transform == std::string::npos ? 1.0 : std::atof(page.c_str() + transform + 25);
    // The paths of shape-font texts' figures (their strokes give the text, not entities), by
    // their count on the page.
    std::set<std::uint32_t> texts;
    for (const DwfXamlMarkedText& t : dwftest::pageMarkedTexts(package, "Documents/1/Pages/" + std::to_string(n) + ".fpage"))
      for (const DwfXamlMarkedText::Figures& run : t.strokes) texts.insert(run.path);
    std::uint32_t number = 0;
    for (std::size_t at = page.find("<Path "); at != std::string::npos; at = page.find("<Path ", at + 1)) {
      if (texts.count(number++)) continue;
      const std::string element = page.substr(at, page.find('>', at) - at);
      if (element.find(" Fill=") == std::string::npos) continue;
      ++filled;
      long x0, y0, x1, y1, x2, y2, x3, y3;
      if (std::sscanf(element.c_str(), "<Path Data=\"M %ld,%ld L %ld,%ld %ld,%ld %ld,%ld Z\"", &x0, &y0, &x1, &y1, &x2, &y2,
                      &x3, &y3) == 8 &&
          y1 == y0 && x2 == x1 && y3 == y2 && x3 == x0 && x1 - x0 == y2 - y0 && x1 - x0 > 0 && (x1 - x0) * scale <= 1.0)
        ++dots;
    }
  }
  ASSERT_GT(pages, 0u);
  ASSERT_GT(dots, 100u);
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  int hatches = 0, points = 0;
  for (const OdDbObjectId& id : dwftest::importedEntities(db->getModelSpaceId())) {
    OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
    if (!OdDbHatch::castFrom(e.get()).isNull()) ++hatches;
    if (OdDbLinePtr line = OdDbLine::castFrom(e.get())) points += line->startPoint() == line->endPoint() ? 1 : 0;
  }
  // Each page's paper rectangle is no entity, and no point a hatch.
  EXPECT_LE(hatches, int(filled - pages - dots));
  EXPECT_GE(points, int(dots));
}

// A DWF 6 and a DWFx round trip of a drawing with several paper-space layouts, written as DXF,
// is read by ezdxf with each sheet in its own layout: every block record of a space has a name
// of its own ("*Paper_Space" for the current layout, "*Paper_Space0", "*Paper_Space1" ... for
// the others), so that no layout takes another's block.
TEST(DwfImportRealFiles, AnotherReaderFindsEachSheetInItsOwnLayout)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent";
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/sample_AC1015.dwg")));
  for (const int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF" : "DWFx");
    const std::string path = dwftest::tempPath(format == 1 ? "spaces.dwf" : "spaces.dwfx");
    ASSERT_TRUE(exportPackage(source.get(), path, format));
    OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
    std::string problems;
    ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
    const std::string dxf = dwftest::tempPath("spaces.dxf");
    odDbWriteFile(db.get(), from_utf8(dxf), {kDbSaveDxf, kDbRelease2010, false, 16}, &kit.system());
    std::string text;
    ASSERT_EQ(0, mc_python_text("-c import ezdxf,sys\n"
                                "d = ezdxf.readfile(sys.argv[1])\n"
                                "for l in sorted(d.layouts, key=lambda l: l.name): print(l.name, len(l) > 0)\n"
                                "print(sorted(b.dxf.name.upper() for b in d.block_records if 'SPACE' in b.dxf.name.upper()))\n",
                                {dxf}, text))
        << text;
    EXPECT_EQ("Layout1 True\nLayout2 True\nModel True\nMyLayout True\n"
              "['*MODEL_SPACE', '*PAPER_SPACE', '*PAPER_SPACE0', '*PAPER_SPACE1']\n",
              text);
  }
}

// The first page of a PDF of the layout on a 360 x 240 mm page at 40 dpi; false when there is none.
bool pdfPicture(OdDbDatabase* db, const OdString& layout, const std::string& name, dwftest::Picture& picture)
{
  OdMemoryStreamPtr pdf = OdMemoryStream::createNew(4096);
  PdfExportOptions po;
  po.database = db;
  po.output = pdf;
  PdfPageSetup page;
  page.set(360.0, 240.0, 0, 0, 0, 0);
  po.pages.append(PdfPage{layout, page});
  if (exportPdf(po) != kPdfOk) return false;
  std::string bytes(size_t(pdf->length()), '\0');
  pdf->rewind();
  if (!bytes.empty()) pdf->getBytes(&bytes[0], OdUInt32(bytes.size()));
  const std::string path = dwftest::tempPath(name + ".pdf");
  dwftest::writeFile(path, bytes);
  int status = 0;
  pdftest::runCommand("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + path + "' '" + dwftest::tempPath(name) + "'", status);
  return status == 0 && dwftest::readPpm(dwftest::tempPath(name + ".ppm"), picture);
}

// Drawings whose imported model page differs from the drawing's, and why. A row that stops
// differing fails, so that the table stays true.
const struct
{
  const char* file;
  const char* why;
} kLooksOtherwise[] = {
    {"dwg/r13/example_r13.dwg", "shape-font boxes"},          {"dwg/r14/example_r14.dwg", "shape-font boxes"},
    {"dwg/r2000/example_2000.dwg", "shape-font boxes"},       {"dwg/r2004/example_2004.dwg", "shape-font boxes"},
    {"dwg/r2007/example_2007.dwg", "shape-font boxes"},       {"dwg/r2010/example_2010.dwg", "shape-font boxes"},
    {"dxf/ascii/r13/example_r13.dxf", "shape-font boxes"},    {"dxf/ascii/r14/example_r14.dxf", "shape-font boxes"},
    {"dxf/ascii/r2000/example_2000.dxf", "shape-font boxes"}, {"dxf/ascii/r2004/example_2004.dxf", "shape-font boxes"},
    {"dxf/ascii/r2007/example_2007.dxf", "shape-font boxes"}, {"dxf/ascii/r2010/example_2010.dxf", "shape-font boxes"},
    {"dwg/r2004/material.dwg", "shaded view"},                {"dxf/ascii/r2004/material.dxf", "shaded view"},
    {"dxf/ascii/r2010/3dsolids.dxf", "shaded view"},
};
// Why: "shape-font boxes": the drawing's attributes are in a shape font, which the drawing's
// extents count by each text's box; the import has their strokes (and an invisible searchable
// text each), which reach less far, so that its page is framed a little tighter (example_2000.dwg:
// the drawing 1 to 3 % larger and 3 pixels higher, 87 % and 86 % of the ink found the two ways;
// with the attributes left out of the drawing, all of it both ways).
// A model page that is a shaded view (the DWF holds it as one picture) comes back as that
// picture, without a frame of lines round it (ATMOS-DC22S and 3dsolids). "shaded view": the
// picture is the whole device rectangle, of the shape of the paper's printable area, so that the
// import's extents (the picture's) reach beyond the drawing's where the drawing's shape is not
// the paper's, and its page is framed wider (material: 3.68 by 3.10 drawing units where the
// drawing is 3.61 by 2.40; 64 % and 24 % of the ink found).
// The export's own rows (the OLE frame's picture of TS1 on a DWFx page) are no difference here:
// both sides are our PDF, which draws the picture alike.
const char* looksOtherwise(const std::string& file)
{
  for (const auto& row : kLooksOtherwise)
    if (file == row.file) return row.why;
  return nullptr;
}

// The model layout of the drawing and of its DWF imported back, each as our PDF draws it: the
// ink of each is found in the other (90 % within 3 pixels).
TEST_P(DwfImportOfExports, TheModelPageLooksAsTheDrawings)
{
  MC_REQUIRE_DATA();
  if (GetParam().empty()) GTEST_SKIP() << "no sample drawings";
  if (pdftest::findTool("pdftoppm").empty()) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr source;
  try {
    source = kit.host().readFile(from_utf8(mc_data_path(GetParam())));
  } catch (const OdError& e) {
    FAIL() << "cannot read " << GetParam() << ": " << to_utf8(e.description());
  }
  const std::string path = dwftest::tempPath("look.dwf");
  OdArray<DwfExportedLayout> exported;
  ASSERT_TRUE(exportPackage(source.get(), path, 1, &exported));
  ASSERT_FALSE(exported.isEmpty());
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  std::string problems;
  ASSERT_EQ(0, importInto(db.get(), path, problems)) << problems;
  dwftest::Picture before, after;
  if (!pdfPicture(source.get(), exported[0].name, "look-a", before)) GTEST_SKIP() << "no PDF of the layout";
  ASSERT_TRUE(pdfPicture(db.get(), exported[0].name, "look-b", after));
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  // pdftoppm's resampling of a picture at a density that is no whole multiple of its own leaves
  // white as 254 here and there (a shaded view's picture): near-white is paper, in both pictures.
  for (dwftest::Picture* picture : {&before, &after})
    for (size_t i = 0; i + 2 < picture->rgb.size(); i += 3)
      if (picture->rgb[i] >= 250 && picture->rgb[i + 1] >= 250 && picture->rgb[i + 2] >= 250)
        picture->rgb[i] = picture->rgb[i + 1] = picture->rgb[i + 2] = 255;
  const double found = bitmapInkMatch(before.rgb, after.rgb, before.width, before.height, 3);
  const double back = bitmapInkMatch(after.rgb, before.rgb, before.width, before.height, 3);
  if (const char* why = looksOtherwise(GetParam())) {
    EXPECT_LT(std::min(found, back), 0.90) << "known to differ (" << why << ") but matches: delete its row";
    return;
  }
  EXPECT_GE(found, 0.90) << "ink of the drawing";
  EXPECT_GE(back, 0.90) << "ink of the import";
}

INSTANTIATE_TEST_SUITE_P(SampleDrawings, DwfImportOfExports, ::testing::ValuesIn(drawings()), caseName);

}  // namespace realfiles
}  // namespace
