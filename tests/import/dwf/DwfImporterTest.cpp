// The DWF importer over drawings made here and exported by our DWF export: the result codes,
// the three kinds of input told by their first bytes, a sheet per layout with the entities,
// layers and texts the export wrote, and damaged inputs refused or read as far as they are
// sound, with what was left out said.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/layouts/OdDbLayout.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/hatches/OdDbHatch.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "export/dwf/DwfExport.h"
#include "export/dwf/DwfFontSubsetFiles.h"
#include "export/dwftoolkit/DwfPackageHeader.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "frontend/kit.h"
#include "platform/fonts/FontFiles.h"
#include "frontend/text_utf8.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/raster/OdGiRasterImage.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/export/dwf/DwfTestSupport.h"
#include "tests/import/dwf/DwfImportTestSupport.h"

namespace {

OdRxVariantPtr rxValue(const OdVariant& v)
{
  OdRxVariantPtr out = OdRxObjectImpl<OdRxVariant>::createObject();
  *out = v;
  return out;
}

// What one block holds, by class name, and its texts.
struct Contents
{
  std::map<std::string, int> classes;
  std::vector<std::string> texts;
  int entities = 0;
};

Contents contentsOf(const OdDbObjectId& blockId)
{
  Contents c;
  OdDbBlockTableRecordPtr block = blockId.openObject();
  for (const OdDbObjectId& entityId : dwftest::importedEntities(block->objectId())) {
    OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
    ++c.classes[to_utf8(e->isA()->getClassName())];
    ++c.entities;
    std::string text;
    if (dwftest::importedText(e.get(), text)) c.texts.push_back(text);
  }
  return c;
}

class DwfImport : public ::testing::Test
{
protected:
  FrontEndKit m_kit;
  OdDbDatabasePtr m_source, m_target;
  OdArray<OdString> m_problems;
  void SetUp() override
  {
    m_kit.host().meter().setQuiet(true);
    m_source = m_kit.host().createDatabase(true, 1);
    m_target = m_kit.host().createDatabase(true, 1);
  }
  OdDbObjectId layer(const OdString& name)
  {
    OdDbLayerTablePtr table = OdDbLayerTable::castFrom(m_source->getLayerTableId().openObject(OdDbObject::kForWrite).get());
    OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
    record->setName(name);
    return table->add(record.get());
  }
  void add(OdDbEntity* entity, const OdDbObjectId& layerId)
  {
    OdDbBlockTableRecordPtr space = m_source->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendOdDbEntity(entity);
    entity->setLayer(layerId);
  }
  // Two lines on two layers, a circle and a text.
  void drawSample()
  {
    const OdDbObjectId a = layer(OD_T("Alpha")), b = layer(OD_T("Beta"));
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    add(line.get(), a);
    line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 50, 0));
    line->setEndPoint(OdGePoint3d(100, 0, 0));
    add(line.get(), b);
    OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(50, 25, 0));
    circle->setRadius(20);
    add(circle.get(), a);
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10, 10, 0));
    text->setHeight(5);
    text->setTextString(OD_T("Searchable"));
    add(text.get(), b);
  }
  // A text style of the source drawing in arial.ttf.
  OdDbObjectId arialStyle()
  {
    OdDbSymbolTablePtr styles = m_source->getTextStyleTableId().openObject(OdDbObject::kForWrite);
    OdDbTextStyleTableRecordPtr arial = OdDbTextStyleTableRecord::createObject();
    arial->setName(OD_T("ArialText"));
    arial->setFileName(OD_T("arial.ttf"));
    arial->setFont(OD_T("Arial"), false, false, 0, 34);
    return styles->add(arial.get());
  }
  // A text of the string at the origin, of the height, in arial.ttf, on layer 0 of the source.
  void addArialText(const char16_t* string, double height)
  {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(0, 0, 0));
    text->setHeight(height);
    text->setTextStyle(arialStyle());
    text->setTextString(OdString(string));
    add(text.get(), m_source->getLayerZeroId());
  }
  std::string exportSample(const std::string& name, int format)
  {
    const std::string path = dwftest::tempPath(name);
    DwfExportOptions o;
    o.database = m_source.get();
    o.fileName = OdString(path.c_str());
    o.version = 600;
    o.format = format;
    EXPECT_TRUE(exportDwf(o));
    return path;
  }
  OdInt32 importFile(const std::string& path)
  {
    OdDwfImportPtr importer = odDwfCreateImporter();
    if (importer.isNull()) return -1;
    importer->properties()->insertOrReplace(u"DwfPath", rxValue(OdVariant(from_utf8(path))).get());
    importer->properties()->insertOrReplace(u"Database", m_target.get());
    const OdInt32 r = importer->import();
    m_problems = importer->problems();
    return r;
  }
  OdInt32 importBytes(const std::string& bytes)
  {
    const std::string path = dwftest::tempPath("input.bin");
    dwftest::writeFile(path, bytes);
    return importFile(path);
  }
  std::string problems() const
  {
    std::string out;
    for (const OdString& p : m_problems) out += to_utf8(p) + "\n";
    return out;
  }
  // Two words on one baseline of one colour, the second where the first's blank ends, on the
  // layers "Near" and "Next", exported in the format and imported: each imported text's string
  // and layer, sorted.
  std::vector<std::pair<std::string, std::string>> wordsOnTwoLayers(int format)
  {
    const OdDbObjectId arial = arialStyle();
    const struct
    {
      const char16_t* string;
      double x;
      const char16_t* layerName;
    } words[] = {{u"Near ", 0, u"Near"}, {u"other", 16, u"Next"}};
    for (const auto& w : words) {
      OdSmartPtr<OdDbText> text = OdDbText::createObject();
      text->setPosition(OdGePoint3d(w.x, 60, 0));
      text->setHeight(5);
      text->setTextStyle(arial);
      text->setTextString(OdString(w.string));
      add(text.get(), layer(OdString(w.layerName)));
    }
    std::vector<std::pair<std::string, std::string>> found;
    EXPECT_EQ(kDwfImportOk, importFile(exportSample("layers.dwf", format))) << problems();
    for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
      std::string string;
      if (dwftest::importedText(e.get(), string)) found.emplace_back(string, to_utf8(e->layer()));
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST(DwfInputKind, TheFirstTwelveBytesTellTheKind)
{
  const struct
  {
    const char* head;
    DwfInputKind kind;
  } cases[] = {
      {"(DWF V06.00)", kDwfInputPackage},  {"(DWF V07.10)", kDwfInputPackage}, {"(W2D V06.00)", kDwfInputW2d},
      {"(DWF V05.50)", kDwfInputOldW2d},   {"(DWF V00.55)", kDwfInputOldW2d},  {"(W2D V05.50)", kDwfInputUnknown},
      {"(DWF V6.000)", kDwfInputUnknown},  {"(DWF V06.0a)", kDwfInputUnknown}, {"(DWF V06.00", kDwfInputUnknown},
      {"PK\x03\x04rest", kDwfInputZip},    {"", kDwfInputUnknown},             {"(XYZ V06.00)", kDwfInputUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(c.kind, dwfInputKind(c.head)) << c.head;
}

TEST_F(DwfImport, ResultCodesOfInputsThatCannotBeRead)
{
  OdDwfImportPtr importer = odDwfCreateImporter();
  ASSERT_FALSE(importer.isNull());
  EXPECT_EQ(kDwfImportNoDatabase, importer->import()) << "no database";
  EXPECT_EQ(kDwfImportCannotRead, importBytes("not a drawing at all")) << "unknown kind";
  EXPECT_EQ(kDwfImportCannotRead, importBytes("(W2D V05.50)(EndOfDWF)")) << "W2D header below 6.00";
  EXPECT_EQ(kDwfImportCannotRead, importBytes(std::string("PK\x03\x04", 4) + "truncated")) << "a broken archive";
  EXPECT_EQ(0, contentsOf(m_target->getModelSpaceId()).entities);
}

TEST_F(DwfImport, BareStreamsOfBothHeadersGoIntoTheCurrentSpace)
{
  for (int version : {55, 600}) {
    SCOPED_TRACE(version);
    m_target = m_kit.host().createDatabase(true, 1);
    DwfW2dWriter w(version, false);
    const DwfPoint pts[3] = {{0, 0}, {1000, 0}, {1000, 500}};
    w.setLayer(1, u"Walls");
    w.polyline(pts, 3);
    w.outlineEllipse({500, 250}, 100, 100, 0, 0, 0);
    static_cast<DwfGraphicsStream&>(w).text({10, 10}, u"hello", nullptr);
    w.close();
    std::string bytes = w.bytes();
    if (version == 600) bytes.replace(0, 5, "(W2D ");
    ASSERT_EQ(kDwfImportOk, importBytes(bytes)) << problems();
    EXPECT_TRUE(m_problems.isEmpty()) << problems();
    Contents c = contentsOf(m_target->getModelSpaceId());
    EXPECT_EQ(1, c.classes["AcDbPolyline"]);
    EXPECT_EQ(1, c.classes["AcDbCircle"]);
    ASSERT_EQ(1u, c.texts.size());
    EXPECT_EQ("hello", c.texts[0]);
    OdDbSymbolTablePtr layers = m_target->getLayerTableId().openObject();
    EXPECT_TRUE(layers->has(OD_T("Walls")));
  }
}

// A stream's font named by a TrueType or OpenType file (as a style that names no face was written)
// gives a style of that file, its face the one the file holds; a face's name gives the face.
TEST_F(DwfImport, AFontNamedByItsFileIsTheStylesFile)
{
  const struct
  {
    const char16_t* name;
    const char* file;  // the style's file; empty: the face's, whichever is installed
    bool face;         // the style names a face
  } cases[] = {{u"arial.ttf", "arial.ttf", false}, {u"Fancy.OTF", "Fancy.OTF", false},
               {u"simsun.ttc", "simsun.ttc", false}, {u"Arial", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(to_utf8(OdString(c.name)));
    m_target = m_kit.host().createDatabase(true, 1);
    DwfW2dWriter w(600, false);
    DwfFont font;
    font.name = c.name;
    font.height = 500;
    static_cast<DwfGraphicsStream&>(w).setFont(font);
    static_cast<DwfGraphicsStream&>(w).text({10, 10}, u"named", nullptr);
    w.close();
    std::string bytes = w.bytes();
    bytes.replace(0, 5, "(W2D ");
    ASSERT_EQ(kDwfImportOk, importBytes(bytes)) << problems();
    int texts = 0;
    for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
      OdDbMTextPtr text = OdDbMText::castFrom(id.openObject().get());
      if (text.isNull()) continue;
      ++texts;
      OdDbTextStyleTableRecordPtr style = text->textStyle().openObject();
      ASSERT_FALSE(style.isNull());
      if (*c.file) {
        EXPECT_EQ(c.file, to_utf8(style->fileName()));
      }
      OdString face;
      bool bold = false, italic = false;
      int charset = 0, pitchAndFamily = 0;
      style->font(face, bold, italic, charset, pitchAndFamily);
      EXPECT_EQ(c.face, !face.isEmpty()) << to_utf8(face);
    }
    EXPECT_EQ(1, texts);
  }
}

// A shape-font text survives two generations (drawing, DWF, drawing, DWF, drawing) as one
// visible text of its string, height and place, with none of its glyph strokes: the import
// knows the searchable copy by the text's node (on a DWFx page by its record in the W2X part) and gives
// it back as the text.
TEST_F(DwfImport, AShapeFontTextStaysATextThroughTwoGenerations)
{
  drawSample();
  const OdDbDatabasePtr original = m_source;
  for (int format : {1, 2, 3}) {
    SCOPED_TRACE(format == 1 ? "binary" : format == 2 ? "ASCII" : "DWFx");
    m_source = original;
    for (int generation = 1; generation <= 2; ++generation) {
      SCOPED_TRACE(generation);
      m_target = m_kit.host().createDatabase(true, 1);
      ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 3 ? "generation.dwfx" : "generation.dwf", format)))
          << problems();
      EXPECT_TRUE(m_problems.isEmpty()) << problems();
      Contents c = contentsOf(m_target->getModelSpaceId());
      EXPECT_EQ(4, c.entities) << "the two lines, the circle and the text";
      EXPECT_EQ(2, c.classes["AcDbLine"]);
      // (A page's circle is a polyline through its points.)
      EXPECT_EQ(format == 3 ? 0 : 1, c.classes["AcDbCircle"]);
      EXPECT_EQ(format == 3 ? 1 : 0, c.classes["AcDbPolyline"]);
      EXPECT_EQ(1, c.classes["AcDbText"]);
      ASSERT_EQ(1u, c.texts.size());
      EXPECT_EQ("Searchable", c.texts[0]);
      OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
      for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId()))
        if (OdDbTextPtr text = OdDbText::castFrom(entityId.openObject().get())) {
          EXPECT_EQ(0, text->visibility()) << "the text shows";
          EXPECT_NEAR(5.0, text->height(), 0.01);
          EXPECT_NEAR(0.0, text->rotation(), 1e-6);
          EXPECT_NEAR(0.0, text->oblique(), 1e-6);
          EXPECT_NEAR(1.0, text->widthFactor(), 0.01);
          EXPECT_NEAR(10.0, text->position().x, 0.02);
          EXPECT_NEAR(10.0, text->position().y, 0.02);
          // In a style of the shape font the source's style draws with.
          OdDbTextStyleTableRecordPtr style = text->textStyle().openObject();
          ASSERT_FALSE(style.isNull());
          EXPECT_EQ("txt.shx", to_utf8(style->fileName()));
        }
      m_source = m_target;
    }
  }
}

// The node of a shape-font text ("AcDbText") as a stream holds it: the invisible copy comes
// back as the visible text, its height and turn from its box, and the strokes of the node are
// left out; what follows the node comes back. Without the node (another writer's stream) the
// invisible copy stays an invisible text and the strokes come back as they are.
TEST_F(DwfImport, AShapeFontTextsNodeGivesOneTextOfItsBox)
{
  for (bool node : {true, false}) {
    SCOPED_TRACE(node ? "in its node" : "no node");
    m_target = m_kit.host().createDatabase(true, 1);
    DwfW2dWriter w(600, false);
    // A text 200 units high, turned a quarter: its baseline runs up from (5000, 1000).
    const DwfPoint box[4] = {{5000, 1000}, {5000, 1600}, {4800, 1600}, {4800, 1000}};
    const DwfPoint stroke[3] = {{4990, 1000}, {4800, 1100}, {4990, 1200}};
    const DwfPoint after[2] = {{0, 0}, {1000, 0}};
    if (node) w.setObjectNode(1, u"AcDbText", true);
    w.setVisible(false);
    static_cast<DwfGraphicsStream&>(w).text({5000, 1000}, u"ABC", box);
    w.setVisible(true);
    w.polyline(stroke, 3);
    w.setObjectNode(0, std::u16string());
    w.endDrawable();
    w.polyline(after, 2);
    w.close();
    ASSERT_EQ(kDwfImportOk, importBytes(w.bytes())) << problems();
    Contents c = contentsOf(m_target->getModelSpaceId());
    ASSERT_EQ(1u, c.texts.size());
    EXPECT_EQ("ABC", c.texts[0]);
    EXPECT_EQ(1, c.classes["AcDbLine"]) << "the line after the text";
    EXPECT_EQ(node ? 0 : 1, c.classes["AcDbPolyline"]) << "the stroke";
    double length = 0.0;
    OdDbEntityPtr text;
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
      if (OdDbLinePtr line = OdDbLine::castFrom(e.get())) length = line->startPoint().distanceTo(line->endPoint());
      if (OdDbText::castFrom(e.get()).get() || OdDbMText::castFrom(e.get()).get()) text = e;
    }
    ASSERT_FALSE(text.isNull());
    ASSERT_GT(length, 0.0);
    EXPECT_EQ(node ? 0 : 1, text->visibility());
    // In its node a text (the multiline text of another writer's copy as before).
    OdDbTextPtr single = OdDbText::castFrom(text.get());
    ASSERT_EQ(node, !single.isNull());
    if (node) {
      EXPECT_NEAR(length * 200.0 / 1000.0, single->height(), length * 1e-6);
      EXPECT_NEAR(3.141592653589793 / 2, single->rotation(), 1e-9);
    }
  }
}

// A DWFx page of a shape-font text in the form our export records it, built here into the page
// of an empty drawing: the text's transparent copy, its red stroke and a line after it, and in
// the W2X part a Text with the text's box (200 units high, turned a quarter: its baseline runs up
// from (5000, 1000)) and shape font that names the stroke's figure (its path counted on the page,
// its first point) and the copy's glyph run. The page gives one visible text of the box's height
// and turn, in the stroke's colour and a style of that file, the stroke left out, and the line.
// Without the record (another writer's page), with a record whose figure starts elsewhere (a page
// changed since) or with a record of no string, the copy is an invisible text and the stroke comes
// back as before.
TEST_F(DwfImport, AShapeFontTextsRecordGivesOneTextOfItsBox)
{
  const std::string empty = exportSample("empty.dwfx", 3);
  enum Form { kMarked, kNoRecord, kElsewhere, kNoString };
  for (const Form form : {kMarked, kNoRecord, kElsewhere, kNoString}) {
    SCOPED_TRACE(form == kMarked      ? "recorded"
                 : form == kNoRecord  ? "no record"
                 : form == kElsewhere ? "a figure that starts elsewhere"
                                      : "a record without a string");
    m_target = m_kit.host().createDatabase(true, 1);
    const std::string path = dwftest::tempPath("marked.dwfx");
    int pages = 0, extensions = 0;
    std::string error, stroke, glyphs;
    const auto count = [](const std::string& text, const std::string& what) {
      int n = 0;
      for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
      return std::to_string(n);
    };
    const bool rewritten = dwftest::rewritePackage(empty, path, [&](const std::string& name, std::string& bytes) {
      if (name.size() > 6 && name.compare(name.size() - 6, 6, ".fpage") == 0) {
        const std::size_t end = bytes.rfind("</Canvas></FixedPage>");
        if (end == std::string::npos) return;
        ++pages;
        stroke = count(bytes.substr(0, end), "<Path "), glyphs = count(bytes.substr(0, end), "<Glyphs");
        bytes.insert(end, "<Glyphs FontUri=\"/Documents/1/Resources/none.ttf\" FontRenderingEmSize=\"200\" "
                          "OriginX=\"0\" OriginY=\"0\" UnicodeString=\"ABC\" Fill=\"#00FFFFFF\" "
                          "RenderTransform=\"0,1,1,0,5000,1000\"/>"
                          "<Path Data=\"M 4990,1000 L 4800,1100 4990,1200\" Stroke=\"#FFFF0000\" StrokeThickness=\"10\"/>"
                          "<Path Data=\"M 0,0 L 1000,0\" Stroke=\"#FF000000\" StrokeThickness=\"10\"/>");
      }
    }, error);
    ASSERT_TRUE(rewritten) << error;
    ASSERT_FALSE(stroke.empty());
    // The record names the page's stroke, found above.
    const bool recorded = dwftest::rewritePackage(path, path + ".2", [&](const std::string& name, std::string& bytes) {
      if (name.size() > 8 && name.compare(name.size() - 8, 8, ".w2x.xml") == 0 && form != kNoRecord) {
        const std::size_t end = bytes.rfind("</W2X>");
        if (end == std::string::npos) return;
        ++extensions;
        bytes.insert(end, std::string("<Text x=\"5000\" y=\"1000\" string=\"") + (form == kNoString ? "" : "ABC") +
                              "\" font=\"txt.shx\" height=\"200\" rotation=\"16384\" "
                              "box=\"5000,1000 5000,1600 4800,1600 4800,1000\" strokes=\"" + stroke + ",0,1,4990," +
                              (form == kElsewhere ? "1001" : "1000") + "\" glyphs=\"" + glyphs + "\"/>");
      }
    }, error);
    ASSERT_TRUE(recorded) << error;
    ASSERT_EQ(0, std::rename((path + ".2").c_str(), path.c_str()));
    ASSERT_EQ(1, pages);
    ASSERT_EQ(form == kNoRecord ? 0 : 1, extensions);
    ASSERT_EQ(kDwfImportOk, importFile(path)) << problems();
    Contents c = contentsOf(m_target->getModelSpaceId());
    ASSERT_EQ(1u, c.texts.size());
    EXPECT_EQ("ABC", c.texts[0]);
    EXPECT_EQ(1, c.classes["AcDbLine"]) << "the line after the text";
    EXPECT_EQ(form == kMarked ? 0 : 1, c.classes["AcDbPolyline"]) << "the stroke";
    EXPECT_EQ(form == kMarked ? 2 : 3, c.entities);
    double length = 0.0;
    OdDbEntityPtr text;
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
      if (OdDbLinePtr line = OdDbLine::castFrom(e.get())) length = line->startPoint().distanceTo(line->endPoint());
      if (OdDbText::castFrom(e.get()).get() || OdDbMText::castFrom(e.get()).get()) text = e;
    }
    ASSERT_FALSE(text.isNull());
    ASSERT_GT(length, 0.0);
    EXPECT_EQ(form == kMarked ? 0 : 1, text->visibility());
    OdDbTextPtr single = OdDbText::castFrom(text.get());
    ASSERT_EQ(form == kMarked, !single.isNull()) << "a text of its record, else the multiline text of a glyph run";
    if (form != kMarked) continue;
    // (Within the page's resolution: the reader's logical units are coarser than the sheet's.)
    EXPECT_NEAR(length * 200.0 / 1000.0, single->height(), length * 200.0 / 1000.0 * 0.02);
    EXPECT_NEAR(3.141592653589793 / 2, single->rotation(), 1e-6);
    EXPECT_NEAR(0.0, single->oblique(), 0.02);
    EXPECT_EQ(1, single->colorIndex()) << "the red of its stroke";
    OdDbTextStyleTableRecordPtr style = single->textStyle().openObject();
    ASSERT_FALSE(style.isNull());
    EXPECT_EQ("txt.shx", to_utf8(style->fileName()));
  }
}

TEST_F(DwfImport, PackagesComeBackWithTheirEntitiesLayersAndTexts)
{
  drawSample();
  for (int format : {1, 2}) {
    SCOPED_TRACE(format == 1 ? "binary" : "ASCII");
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample("sample.dwf", format))) << problems();
    EXPECT_TRUE(m_problems.isEmpty()) << problems();
    Contents c = contentsOf(m_target->getModelSpaceId());
    // The shape-font text comes back as the text (its searchable copy), without its strokes.
    EXPECT_EQ(1, c.classes["AcDbCircle"]);
    EXPECT_EQ(1, c.classes["AcDbText"]);
    ASSERT_EQ(1u, c.texts.size());
    EXPECT_EQ("Searchable", c.texts[0]);
    int longLines = 0;
    OdDbSymbolTablePtr layers = m_target->getLayerTableId().openObject();
    EXPECT_TRUE(layers->has(OD_T("Alpha")));
    EXPECT_TRUE(layers->has(OD_T("Beta")));
    // The model sheet keeps the drawing's own coordinates (within a logical unit).
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      if (OdDbCirclePtr circle = OdDbCircle::castFrom(entityId.openObject().get())) {
        EXPECT_NEAR(50.0, circle->center().x, 0.05);
        EXPECT_NEAR(25.0, circle->center().y, 0.05);
        EXPECT_NEAR(20.0, circle->radius(), 0.05);
      }
      OdDbLinePtr line = OdDbLine::castFrom(entityId.openObject().get());
      if (!line.isNull() && line->startPoint().distanceTo(line->endPoint()) > 50) {
        ++longLines;
        OdDbLayerTableRecordPtr on = line->layerId().openObject();
        EXPECT_EQ(line->startPoint().y < 1 ? OdString(u"Alpha") : OdString(u"Beta"), on->getName());
      }
    }
    EXPECT_EQ(2, longLines);
  }
}

namespace {
// The point counts of the stroked polylines of a stream or a page, in order of size.
// Those of a shape-font text's node ("AcDbText") apart: the import leaves them out for the text.
struct StrokeSizes : DwfW2dParser::Sink
{
  std::vector<size_t> sizes, textSizes;
  bool inText = false;
  void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
  {
    if (node.name == "Node") inText = node.word(0) != "0" && node.string() == u"AcDbText";
  }
  void objectNode(std::int32_t, const DwfW2dParser::State&) override { inText = false; }
  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State&) override
  {
    if (!polygon) (inText ? textSizes : sizes).push_back(points.size());
  }
};
}  // namespace

// The strokes of one drawable that follow on from one another are one polyline of the stream
// (the text's shape-font strokes), and come back as that one polyline with all its points; the
// lines of a frame drawn end to end are drawables of their own and come back as four lines.
TEST_F(DwfImport, StrokesJoinedInTheStreamComeBackAsThePolylinesWritten)
{
  drawSample();
  const OdDbObjectId frame = layer(OD_T("Frame"));
  const OdGePoint3d corners[5] = {{-10, -10, 0}, {110, -10, 0}, {110, 60, 0}, {-10, 60, 0}, {-10, -10, 0}};
  for (int i = 0; i < 4; ++i) {
    OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
    line->setStartPoint(corners[i]);
    line->setEndPoint(corners[i + 1]);
    add(line.get(), frame);
  }
  // A polyline of a line, a half circle and a line: on a page (where the arc goes through its
  // points) one figure from its first point to its last.
  OdSmartPtr<OdDbPolyline> outline = OdDbPolyline::createObject();
  outline->addVertexAt(0, OdGePoint2d(0, -30), 0);
  outline->addVertexAt(1, OdGePoint2d(60, -30), 1);
  outline->addVertexAt(2, OdGePoint2d(60, -10), 0);
  outline->addVertexAt(3, OdGePoint2d(0, -10), 0);
  add(outline.get(), frame);
  for (int format : {1, 2, 3}) {
    SCOPED_TRACE(format);
    m_target = m_kit.host().createDatabase(true, 1);
    const std::string path = exportSample(format == 3 ? "joined.dwfx" : "joined.dwf", format);
    ASSERT_EQ(kDwfImportOk, importFile(path)) << problems();
    EXPECT_TRUE(m_problems.isEmpty()) << problems();
    // What the stream holds.
    const DwfPackageReader::Package package = DwfPackageReader::read(path);
    ASSERT_TRUE(package.ok) << package.error;
    ASSERT_EQ(1u, package.sections.size());
    const DwfPackageReader::Resource& graphic = package.sections[0].resources[0];
    std::string bytes, error;
    ASSERT_TRUE(DwfPackageReader::member(package, graphic.href, bytes, 1u << 30, error)) << error;
    StrokeSizes written;
    if (format == 3) {
      // The page with the texts its graphics extension marks.
      DwfXamlReader::Options options;
      options.markedTexts = dwftest::pageMarkedTexts(package, graphic.href);
      EXPECT_EQ(1u, options.markedTexts.size());
      ASSERT_TRUE(DwfXamlReader::read(bytes, written, DwfXamlReader::PartSource(), options).ok);
    } else {
      ASSERT_TRUE(DwfW2dParser::parse(bytes, written).ok);
    }
    // What came back: lines of two points, polylines of theirs.
    StrokeSizes back;
    int frameLines = 0, wholeOutline = 0;
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& id : dwftest::importedEntities(space->objectId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
      if (OdDbLinePtr line = OdDbLine::castFrom(e.get())) {
        back.sizes.push_back(2);
        // The frame's by its corners (a DWFx page has no layers).
        const auto corner = [&corners](const OdGePoint3d& p) {
          for (const OdGePoint3d& c : corners)
            if (p.distanceTo(c) < 0.05) return true;
          return false;
        };
        frameLines += corner(line->startPoint()) && corner(line->endPoint());
      } else if (OdDbPolylinePtr pline = OdDbPolyline::castFrom(e.get())) {
        back.sizes.push_back(pline->numVerts());
        OdGePoint2d first, last;
        pline->getPointAt(0, first);
        pline->getPointAt(pline->numVerts() - 1, last);
        wholeOutline += first.distanceTo(OdGePoint2d(0, -30)) < 0.05 && last.distanceTo(OdGePoint2d(0, -10)) < 0.05;
      }
    }
    EXPECT_EQ(4, frameLines) << "one line a drawable";
    if (format == 3) {
      EXPECT_EQ(1, wholeOutline) << "the outline's line, arc and line are one figure";
    }
    std::sort(written.sizes.begin(), written.sizes.end());
    std::sort(back.sizes.begin(), back.sizes.end());
    EXPECT_EQ(written.sizes, back.sizes);
    // The text's strokes are in its node (on a page the figures its record names).
    EXPECT_FALSE(written.textSizes.empty());
    written.sizes.insert(written.sizes.end(), written.textSizes.begin(), written.textSizes.end());
    // Neither a line nor the circle (nine points or more through its outline on a page).
    EXPECT_TRUE(std::any_of(written.sizes.begin(), written.sizes.end(), [](size_t n) { return n > 2 && n < 9; }))
        << "strokes that follow on are one polyline";
  }
}

// Construction lines come back as construction lines: an XLINE and a RAY reach the W2D stream as
// the segments the sheet shows, in object nodes that name them, and the import makes the XLINE
// and the RAY of their first segment again (no line, no group), on their own line: a dashed one
// gives one entity. The drawing's extents are those of the rest, as they were.
TEST_F(DwfImport, XlinesAndRaysComeBackAsTheyWere)
{
  drawSample();
  const OdDbObjectId c = layer(OD_T("Construction"));
  OdSmartPtr<OdDbXline> xline = OdDbXline::createObject();
  xline->setOriginPoint(OdGePoint3d(20, 10, 0));
  xline->setDirection(OdGeVector3d(1, 2, 0));
  add(xline.get(), c);
  OdSmartPtr<OdDbRay> ray = OdDbRay::createObject();
  ray->setOriginPoint(OdGePoint3d(60, 30, 0));
  ray->setDirection(OdGeVector3d(1, -1, 0));
  add(ray.get(), c);
  for (int format : {1, 2}) {
    SCOPED_TRACE(format);
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample("construction.dwf", format))) << problems();
    const Contents contents = contentsOf(m_target->getModelSpaceId());
    EXPECT_EQ(1, contents.classes.count("AcDbXline") ? contents.classes.at("AcDbXline") : 0);
    EXPECT_EQ(1, contents.classes.count("AcDbRay") ? contents.classes.at("AcDbRay") : 0);
    OdDbDictionaryPtr groups = m_target->getGroupDictionaryId(true).openObject();
    EXPECT_EQ(0u, groups->numEntries()) << "a construction line's node is no group";
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    const double along = 1e-3;
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
      // The sheet's clip is its page, which cuts none of the rest: the lines run on beyond
      // it as they did, in model space itself and not in the clip's block.
      if (!OdDbXline::castFrom(e.get()).isNull() || !OdDbRay::castFrom(e.get()).isNull()) {
        EXPECT_EQ(m_target->getModelSpaceId(), e->ownerId());
      }
      if (OdDbXlinePtr x = OdDbXline::castFrom(e.get())) {
        // On the line through (20, 10) along (1, 2), either way round.
        const OdGeVector3d d = x->direction(), off = x->originPoint() - OdGePoint3d(20, 10, 0);
        EXPECT_NEAR(0.0, d.crossProduct(OdGeVector3d(1, 2, 0).normal()).length(), along);
        EXPECT_NEAR(0.0, off.crossProduct(OdGeVector3d(1, 2, 0).normal()).length(), 0.05);
      } else if (OdDbRayPtr r = OdDbRay::castFrom(e.get())) {
        // From its base along its way.
        EXPECT_NEAR(0.0, r->originPoint().distanceTo(OdGePoint3d(60, 30, 0)), 0.05);
        EXPECT_NEAR(0.0, (r->direction() - OdGeVector3d(1, -1, 0).normal()).length(), along);
      }
    }
  }
}

// Where a sheet's viewport cuts its drawing (a viewport of a layout onto model space), a
// construction line drawn in it is cut with the rest: it stays in the clip's block. Where the
// viewport is a rectangle round all the sheet draws, it is no more than the page's edge.
TEST_F(DwfImport, AConstructionLineIsClippedOnlyByAViewportThatCutsTheSheet)
{
  const struct
  {
    const char* name;
    DwfPoint clipHigh;
    bool inClipBlock;
  } cases[] = {{"the page", {4000, 3000}, false}, {"a viewport inside the page", {2000, 1500}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DwfW2dWriter w(600, false);
    w.setClip({4}, {{0, 0}, {c.clipHigh.x, 0}, c.clipHigh, {0, c.clipHigh.y}});
    const DwfPoint frame[5] = {{100, 100}, {3900, 100}, {3900, 2900}, {100, 2900}, {100, 100}};
    w.polyline(frame, 5);
    w.setObjectNode(1, u"AcDbXline");
    const DwfPoint across[2] = {{0, 1000}, {c.clipHigh.x, 1000}};
    w.polyline(across, 2);
    w.setObjectNode(0, u"");
    w.close();
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importBytes(w.bytes())) << problems();
    int xlines = 0;
    for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
      OdDbXlinePtr x = OdDbXline::castFrom(id.openObject().get());
      if (x.isNull()) continue;
      ++xlines;
      EXPECT_EQ(c.inClipBlock, x->ownerId() != m_target->getModelSpaceId());
    }
    EXPECT_EQ(1, xlines);
  }
}

TEST_F(DwfImport, AStreamIsReadInsteadOfTheFile)
{
  drawSample();
  std::string package;
  {
    std::ifstream in(exportSample("streamed.dwf", 1), std::ios::binary);
    package.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  DwfW2dWriter w(600, false);
  const DwfPoint pts[2] = {{0, 0}, {100, 100}};
  w.polyline(pts, 2);
  w.close();
  for (const std::string& bytes : {package, w.bytes()}) {
    m_target = m_kit.host().createDatabase(true, 1);
    OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
    stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    stream->rewind();
    OdDwfImportPtr importer = odDwfCreateImporter();
    importer->properties()->insertOrReplace(u"DwfPath", rxValue(OdVariant(OdString(u"/no/such/file.dwf"))).get());
    importer->properties()->insertOrReplace(u"Stream", stream.get());
    importer->properties()->insertOrReplace(u"Database", m_target.get());
    EXPECT_EQ(kDwfImportOk, importer->import());
    EXPECT_GT(contentsOf(m_target->getModelSpaceId()).classes["AcDbLine"], 0) << bytes.substr(0, 12);
  }
}

TEST_F(DwfImport, DwfxPagesComeBackWithTheirTextsAndOutlines)
{
  drawSample();
  ASSERT_EQ(kDwfImportOk, importFile(exportSample("sample.dwfx", 3))) << problems();
  EXPECT_TRUE(m_problems.isEmpty()) << problems();
  Contents c = contentsOf(m_target->getModelSpaceId());
  ASSERT_EQ(1u, c.texts.size());
  EXPECT_EQ("Searchable", c.texts[0]);
  // The page holds outlines only: the lines and the circle through its points; the shape-font
  // text is the text its record gives, without its strokes.
  EXPECT_EQ(3, c.classes["AcDbLine"] + c.classes["AcDbPolyline"]);
  EXPECT_EQ(0, c.classes["AcDbCircle"]);
  EXPECT_EQ(1, c.classes["AcDbText"]);
}

TEST_F(DwfImport, AStreamThatBreaksOffKeepsWhatCameBeforeAndSaysSo)
{
  DwfW2dWriter w(600, true);
  const DwfPoint a[2] = {{0, 0}, {100, 100}}, b[2] = {{0, 100}, {100, 0}};
  w.polyline(a, 2);
  w.polyline(b, 2);
  w.close();
  const std::string good = w.bytes();
  const size_t second = good.find('\x10', good.find('\x10') + 1);
  ASSERT_NE(std::string::npos, second);
  const struct
  {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"unknown opcode", good.substr(0, second) + "\x01" + good.substr(second)},
      {"count beyond the bytes left", good.substr(0, second) + "\x10\xff\x01\x02"},
      {"truncated", good.substr(0, second + 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    m_target = m_kit.host().createDatabase(true, 1);
    EXPECT_EQ(kDwfImportOk, importBytes(c.bytes));
    EXPECT_EQ(1, contentsOf(m_target->getModelSpaceId()).classes["AcDbLine"]);
    ASSERT_EQ(1u, m_problems.size());
    EXPECT_NE(std::string::npos, problems().find("not read")) << problems();
  }
}

TEST_F(DwfImport, DamagedPackagesAreRefusedOrReadAsFarAsTheyHold)
{
  drawSample();
  const std::string path = exportSample("damaged.dwf", 1);
  std::string good;
  {
    std::ifstream in(path, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(good.size(), 100u);
  // Every truncation refuses the package or reads what it holds; none crashes.
  for (size_t cut = 12; cut < good.size(); cut += 97) {
    m_target = m_kit.host().createDatabase(true, 1);
    const OdInt32 r = importBytes(good.substr(0, cut));
    EXPECT_TRUE(r == kDwfImportCannotRead || r == kDwfImportFailed || r == kDwfImportOk) << cut;
  }
  // A local header whose sizes lie: the member is refused, the import says so.
  {
    // The W2D member's name: first in its local header (30 bytes in), then in its directory entry (46).
    std::string lying = good;
    const size_t name = lying.find(".w2d");
    const size_t local = lying.rfind("PK\x03\x04", name), central = lying.rfind("PK\x01\x02", lying.find(".w2d", name + 4));
    ASSERT_NE(std::string::npos, local);
    ASSERT_NE(std::string::npos, central);
    ASSERT_LT(local, central);
    lying[local + 22] = '\xff', lying[local + 23] = '\xff', lying[local + 24] = '\xff', lying[local + 25] = '\x7f';
    lying[central + 24] = '\xff', lying[central + 25] = '\xff', lying[central + 26] = '\xff', lying[central + 27] = '\x7f';
    m_target = m_kit.host().createDatabase(true, 1);
    const OdInt32 r = importBytes(lying);
    EXPECT_TRUE(r != kDwfImportOk || !m_problems.isEmpty()) << "a lying size passes unsaid";
  }
  // A manifest naming a part the archive lacks.
  {
    DwfZipWriter zip("(DWF V06.00)");
    zip.add("manifest.xml",
            "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections><dwf:Section "
            "type=\"com.autodesk.dwf.ePlot\" name=\"s1\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d streaming "
            "graphics\" mime=\"application/x-w2d\" href=\"s1\\missing.w2d\"/></dwf:Toc></dwf:Section></dwf:Sections>"
            "</dwf:Manifest>");
    m_target = m_kit.host().createDatabase(true, 1);
    EXPECT_EQ(kDwfImportOk, importBytes(zip.finish()));
    EXPECT_NE(std::string::npos, problems().find("missing.w2d")) << problems();
  }
  // An image larger than its bytes is refused by the stream, not allocated.
  {
    DwfW2dWriter w(600, true);
    DwfImage image;
    image.format = DwfImage::kRgb;
    image.columns = 2, image.rows = 2;
    image.data = std::string(12, '\x7f');
    image.maxCorner = {50, 50};
    w.image(image);
    w.close();
    std::string huge = w.bytes();
    const size_t block = huge.find('{');
    huge[block + 7] = '\xff', huge[block + 8] = '\xff', huge[block + 9] = '\xff', huge[block + 10] = '\xff';
    m_target = m_kit.host().createDatabase(true, 1);
    EXPECT_EQ(kDwfImportOk, importBytes(huge));
    EXPECT_NE(std::string::npos, problems().find("image")) << problems();
  }
}

// A DWF 6 package of plot sections, each naming the stream its index maps to (stream(i)).
std::string packageOfSections(int sections, const std::function<std::string(int)>& stream,
                              const std::function<std::string(const std::string&)>& bytes)
{
  DwfZipWriter zip("(DWF V06.00)");
  std::string manifest = "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>";
  std::set<std::string> written;
  for (int i = 0; i < sections; ++i) {
    const std::string href = stream(i);
    manifest += "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s" + std::to_string(i) +
                "\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d streaming graphics\" mime=\"application/x-w2d\" "
                "href=\"" + href + "\"/></dwf:Toc></dwf:Section>";
    if (written.insert(href).second) zip.add(href, bytes(href));
  }
  zip.add("manifest.xml", manifest + "</dwf:Sections></dwf:Manifest>");
  return zip.finish();
}

// A W2D stream of 16-bit lines.
std::string streamOfLines(int lines)
{
  std::string w = "(W2D V06.00)";
  for (int i = 0; i < lines; ++i) w += std::string("\x0C\x01\x00\x01\x00\x05\x00\x05\x00", 9);
  return w + "(EndOfDWF)";
}

// The work a package may cost is bounded by the package: a manifest of more sections than a
// package may hold is refused whole (its own result), the layouts of many sections are named
// "Layout1" ... each once, a member that inflates past the package's budget is refused with
// a problem, and sections that together make more entities than the budget allows (one stream
// named by every section) end the import with a problem instead of drawing on.
TEST_F(DwfImport, APackageCostsWhatItsSizeAllows)
{
  const auto one = [](int) { return std::string("s\\one.w2d"); };
  const auto lines = [](const std::string&) { return streamOfLines(1); };
  EXPECT_EQ(kDwfImportTooMuchWork, importBytes(packageOfSections(int(DwfPackageReader::kMaxSections) + 1, one, lines)));
  EXPECT_NE(std::string::npos, problems().find("more than the 4096 a package may hold")) << problems();
  // Model space, "Layout1" and "Layout2" of a new drawing.
  const int before = m_kit.host().createDatabase(true, 1)->countLayouts();
  EXPECT_EQ(before, m_target->countLayouts()) << "nothing of it is brought in";
  m_target = m_kit.host().createDatabase(true, 1);

  ASSERT_EQ(kDwfImportOk, importBytes(packageOfSections(600, one, lines))) << problems();
  EXPECT_EQ("", problems());
  EXPECT_EQ(before + 600, m_target->countLayouts());
  for (const char* name : {"Layout3", "Layout300", "Layout602"})
    EXPECT_FALSE(m_target->findLayoutNamed(OdString(from_utf8(name))).isNull()) << name;
  EXPECT_TRUE(m_target->findLayoutNamed(OD_T("Layout603")).isNull());

  // 80 MB of blanks deflate to some 80 KB: past 64 MiB, the floor of the budget.
  m_target = m_kit.host().createDatabase(true, 1);
  const std::string inflating = packageOfSections(1, one, [](const std::string&) {
    return "(W2D V06.00)" + std::string(80u << 20, ' ') + "(EndOfDWF)";
  });
  ASSERT_LT(inflating.size(), 1u << 20);
  EXPECT_EQ(kDwfImportOk, importBytes(inflating));
  EXPECT_NE(std::string::npos, problems().find("budget of inflated bytes")) << problems();

  // 100 sections of one stream of 2,000 lines: 200,000 lines from 6 KB, past the budget of
  // 100,000 after 51 sections.
  m_target = m_kit.host().createDatabase(true, 1);
  const std::string repeated = packageOfSections(100, one, [](const std::string&) { return streamOfLines(2000); });
  ASSERT_LT(repeated.size(), 16000u);
  EXPECT_EQ(kDwfImportOk, importBytes(repeated));
  EXPECT_NE(std::string::npos, problems().find("made more than 100000 entities, its budget; the sections from s51 on are not read")) << problems();
}

// After a package the layout of its first sheet is current (the sheet a viewer opens first),
// or, when the first holds nothing, the first sheet that holds drawing: a page made of the
// drawing then prints what the package drew, not the last sheet (empty here).
TEST_F(DwfImport, TheFirstSheetThatHoldsDrawingIsLeftCurrent)
{
  const struct
  {
    std::vector<int> lines;  // a sheet's lines
    int current;             // the lines of the sheet left current
  } cases[] = {{{3, 0}, 3}, {{0, 1, 2, 0}, 1}, {{2, 5}, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.current);
    m_target = m_kit.host().createDatabase(true, 1);
    const auto name = [](int i) { return "s\\" + std::to_string(i) + ".w2d"; };
    const std::string package = packageOfSections(int(c.lines.size()), name, [&](const std::string& href) {
      return streamOfLines(c.lines[std::size_t(href[2] - '0')]);
    });
    ASSERT_EQ(kDwfImportOk, importBytes(package)) << problems();
    OdDbLayoutPtr layout = m_target->currentLayoutId().openObject();
    EXPECT_EQ(c.current, contentsOf(layout->getBlockTableRecordId()).classes["AcDbLine"]);
  }
}

TEST_F(DwfImport, AProtectedPackageOpensWithItsPasswordOnly)
{
  if (pdftest::findTool("zip").empty()) GTEST_SKIP() << "zip is not installed: no protected archive to read";
  // A package of one sheet whose members are encrypted by zip, after the DWF 6 header.
  const std::string folder = dwftest::tempPath("protected");
  int status = 0;
  pdftest::runCommand("rm -rf '" + folder + "' && mkdir -p '" + folder + "/s1'", status);
  ASSERT_EQ(0, status);
  dwftest::writeFile(folder + "/manifest.xml",
                     "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections><dwf:Section "
                     "type=\"com.autodesk.dwf.ePlot\" name=\"s1\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d "
                     "streaming graphics\" mime=\"application/x-w2d\" href=\"s1\\a.w2d\"/></dwf:Toc></dwf:Section>"
                     "</dwf:Sections></dwf:Manifest>");
  DwfW2dWriter w(600, true);
  const DwfPoint pts[2] = {{0, 0}, {1000, 1000}};
  w.polyline(pts, 2);
  w.close();
  dwftest::writeFile(folder + "/s1/a.w2d", w.bytes());
  const std::string zipped = folder + ".zip", package = folder + ".dwf";
  dwftest::writeFile(package + ".head", "(DWF V06.00)");
  const std::string out = pdftest::runCommand("cd '" + folder + "' && rm -f '" + zipped + "' && zip -q -P secret -r '" +
                                                  zipped + "' manifest.xml s1 && cat '" + package + ".head' '" + zipped +
                                                  "' > '" + package + "' && zip -q -A '" + package + "'",
                                              status);
  ASSERT_EQ(0, status) << out;
  const struct
  {
    const char* password;
    OdInt32 result;
  } cases[] = {{"", kDwfImportBadPassword}, {"wrong", kDwfImportBadPassword}, {"secret", kDwfImportOk}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    m_target = m_kit.host().createDatabase(true, 1);
    OdDwfImportPtr importer = odDwfCreateImporter();
    importer->properties()->insertOrReplace(u"DwfPath", rxValue(OdVariant(from_utf8(package))).get());
    importer->properties()->insertOrReplace(u"Password", rxValue(OdVariant(from_utf8(c.password))).get());
    importer->properties()->insertOrReplace(u"Database", m_target.get());
    EXPECT_EQ(c.result, importer->import()) << (importer->problems().isEmpty() ? std::string() : to_utf8(importer->problems()[0]));
    // The sheet has no layout name: a new layout, made current, takes it.
    OdDbLayoutPtr layout = m_target->currentLayoutId().openObject();
    EXPECT_EQ(c.result == kDwfImportOk ? 1 : 0, contentsOf(layout->getBlockTableRecordId()).classes["AcDbLine"]);
  }
}

TEST_F(DwfImport, SheetsGoIntoLayoutsOfTheirNames)
{
  drawSample();
  const std::string path = exportSample("sheets.dwf", 1);
  // Imported twice by one importer: the second time "Model" is taken, and the sheet gets a new layout.
  OdDwfImportPtr importer = odDwfCreateImporter();
  importer->properties()->insertOrReplace(u"DwfPath", rxValue(OdVariant(from_utf8(path))).get());
  importer->properties()->insertOrReplace(u"Database", m_target.get());
  ASSERT_EQ(kDwfImportOk, importer->import());
  // The two lines, the circle and the text.
  const int once = contentsOf(m_target->getModelSpaceId()).entities;
  EXPECT_EQ(4, once);
  const auto layoutCount = [&] {
    OdDbDictionaryPtr layouts = m_target->getLayoutDictionaryId().openObject();
    return layouts->numEntries();
  };
  const OdUInt32 before = layoutCount();
  ASSERT_EQ(kDwfImportOk, importer->import());
  EXPECT_EQ(once, contentsOf(m_target->getModelSpaceId()).entities) << "model space filled once";
  // The name "Model" is taken: the sheet gets a layout of its section's name.
  EXPECT_EQ(before + 1, layoutCount());
  OdDbLayoutPtr layout = m_target->currentLayoutId().openObject();
  EXPECT_NE(OdString(u"Model"), layout->getLayoutName());
  Contents sheet = contentsOf(layout->getBlockTableRecordId());
  EXPECT_EQ(once, sheet.entities - sheet.classes["AcDbViewport"]);
  // A sheet number beyond the sheets fails.
  importer->properties()->insertOrReplace(u"LayoutNumber", rxValue(OdVariant(OdInt32(5))).get());
  EXPECT_EQ(kDwfImportFailed, importer->import());
}

}  // namespace

namespace {
// A TrueType text's height survives the way there and back: the W2D font carries the face's em,
// which the export makes of the text's height and the import takes back to it.
TEST_F(DwfImport, TrueTypeTextsComeBackAtTheirHeight)
{
  std::u16string file, family;
  if (!platform::findTrueTypeFontFile(u"Arial", file) && !platform::findSubstituteFontFamily(u"Arial", family))
    GTEST_SKIP() << "no Arial face and none in its place";
  const OdDbObjectId styleId = arialStyle();
  for (double height : {5.0, 0.5}) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10, 10 * height, 0));
    text->setTextString(OD_T("Height"));
    add(text.get(), layer(height > 1 ? OD_T("Big") : OD_T("Small")));
    text->setTextStyle(styleId);
    text->setHeight(height);
  }
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(100, 100, 0));
  add(line.get(), layer(OD_T("Lines")));
  ASSERT_EQ(kDwfImportOk, importFile(exportSample("heights.dwf", 1))) << problems();
  std::vector<double> heights;
  OdDbBlockTableRecordPtr model = m_target->getModelSpaceId().openObject();
  for (const OdDbObjectId& entityId : dwftest::importedEntities(model->objectId())) {
    std::string text;
    double height = 0;
    if (dwftest::importedText(OdDbEntity::castFrom(entityId.openObject().get()).get(), text, &height))
      heights.push_back(height);
  }
  ASSERT_EQ(2u, heights.size());
  std::sort(heights.begin(), heights.end());
  EXPECT_NEAR(0.5, heights[0], 0.01);
  EXPECT_NEAR(5.0, heights[1], 0.05);
}

// TrueType texts keep their characters beyond Latin-1 (sharp s, omega, an ideograph) and their
// style's face and font file through a DWF 6 round trip of either W2D form and through DWFx.
TEST_F(DwfImport, TrueTypeTextsKeepTheirCharactersAndFontFile)
{
  const OdDbObjectId styleId = arialStyle();
  const std::u16string strings[] = {u"Stra\u00DFe", u"\u03A9", u"\u6C34"};
  double y = 0;
  const OdDbObjectId texts = layer(OD_T("Texts"));
  for (const std::u16string& s : strings) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10, y += 10, 0));
    text->setTextString(OdString(s.c_str()));
    add(text.get(), texts);
    text->setTextStyle(styleId);
    text->setHeight(5);
  }
  for (int format : {1, 2, 3}) {
    SCOPED_TRACE(format);
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 3 ? "unicode.dwfx" : "unicode.dwf", format))) << problems();
    std::vector<std::string> found;
    OdDbObjectId style;
    OdDbBlockTableRecordPtr model = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(model->objectId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
      std::string text;
      if (!dwftest::importedText(e.get(), text)) continue;
      found.push_back(text);
      if (OdDbMTextPtr m = OdDbMText::castFrom(e.get())) style = m->textStyle();
    }
    std::sort(found.begin(), found.end());
    // A DWFx page draws a text whose face lacks a character as the glyphs of a face that has it,
    // with a transparent searchable copy of the text: the ideograph comes back as a text too.
    EXPECT_EQ((std::vector<std::string>{"Stra\xC3\x9F" "e", "\xCE\xA9", "\xE6\xB0\xB4"}), found);
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom(style.openObject().get());
    ASSERT_FALSE(record.isNull());
    OdString typeface;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    record->font(typeface, bold, italic, charset, pitchAndFamily);
    // A W2D font names its face; a DWFx page's glyphs name the font part embedded, whose face
    // is the family in its naming table (the one the writer embedded).
    if (format == 3) {
      EXPECT_FALSE(typeface.isEmpty());
    } else {
      EXPECT_EQ("Arial", to_utf8(typeface));
    }
    std::u16string file, family;
    if (platform::findTrueTypeFontFile(u"Arial", file) || platform::findSubstituteFontFamily(u"Arial", family)) {
      EXPECT_FALSE(record->fileName().isEmpty()) << "a face installed here has its file";
    }
  }
}

// A mirrored TrueType text keeps its mirroring through a round trip of a W2D stream and of a
// DWFx page alike: a backward text (mirrored in X) comes back in a backward style, an upside-down
// one (mirrored in Y) in an upside-down style, each at its own rotation.
TEST_F(DwfImport, MirroredTextsComeBackMirrored)
{
  std::u16string installed, substitute;
  if (!platform::findTrueTypeFontFile(u"Arial", installed) && !platform::findSubstituteFontFamily(u"Arial", substitute))
    GTEST_SKIP() << "no Arial face and none in its place";
  const OdDbObjectId styleId = arialStyle();
  const double degree = 3.141592653589793 / 180.0;
  const struct
  {
    const char16_t* string;
    bool inX, inY;
    double rotation;
  } cases[] = {{u"Backward", true, false, 0.0},
               {u"Upside", false, true, 0.0},
               {u"Plain", false, false, 0.0},
               {u"BackTurned", true, false, 30 * degree}};
  double y = 0;
  const OdDbObjectId texts = layer(OD_T("Texts"));
  for (const auto& c : cases) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(40, y += 20, 0));
    text->setTextString(OdString(c.string));
    add(text.get(), texts);
    text->setTextStyle(styleId);
    text->setHeight(5);
    text->mirrorInX(c.inX);
    text->mirrorInY(c.inY);
    text->setRotation(c.rotation);
  }
  for (int format : {1, 3}) {
    SCOPED_TRACE(format);
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 3 ? "mirrored.dwfx" : "mirrored.dwf", format))) << problems();
    std::map<std::string, std::pair<bool, bool>> mirrored;
    std::map<std::string, double> turned;
    for (const OdDbObjectId& entityId : dwftest::importedEntities(m_target->getModelSpaceId())) {
      OdDbMTextPtr m = OdDbMText::castFrom(entityId.openObject().get());
      std::string text;
      if (m.isNull() || !dwftest::importedText(m.get(), text)) continue;
      OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(m->textStyle().openObject().get());
      ASSERT_FALSE(style.isNull()) << text;
      mirrored[text] = {style->isBackwards(), style->isUpsideDown()};
      turned[text] = m->rotation();
    }
    for (const auto& c : cases) {
      const std::string name = to_utf8(OdString(c.string));
      ASSERT_EQ(1u, mirrored.count(name)) << name;
      EXPECT_EQ(c.inX, mirrored[name].first) << name << ": backward";
      EXPECT_EQ(c.inY, mirrored[name].second) << name << ": upside down";
      EXPECT_NEAR(0.0, std::remainder(turned[name] - c.rotation, 6.283185307179586), 1e-3) << name << ": rotation";
    }
  }
}

// A DWF 6 package embeds with each section the TrueType faces its texts were drawn in, as the
// caller prepared them once the layouts were drawn: each face cut down to the characters the
// package shows (one subset file a face, named by both sections), and the import reads the
// texts back in their face.
TEST_F(DwfImport, ADwf6PackageEmbedsEachFaceCutToTheCharactersShown)
{
  std::u16string installed, substitute;
  if (!platform::findTrueTypeFontFile(u"Arial", installed) && !platform::findSubstituteFontFamily(u"Arial", substitute))
    GTEST_SKIP() << "no Arial face and none in its place";
  const OdDbObjectId styleId = arialStyle();
  const std::pair<OdDbObjectId, const char16_t*> texts[] = {{m_source->getModelSpaceId(), u"Model"},
                                                            {m_source->getPaperSpaceId(), u"Paper"}};
  for (const auto& t : texts) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(10, 10, 0));
    text->setHeight(5);
    text->setTextString(OdString(t.second));
    OdDbBlockTableRecord::castFrom(t.first.openObject(OdDbObject::kForWrite).get())->appendOdDbEntity(text.get());
    text->setTextStyle(styleId);
  }
  const std::string path = dwftest::tempPath("subsets.dwf");
  std::vector<std::string> prepared;
  std::string fontFile;
  {
    DwfFontSubsetFiles subsets;
    DwfExportOptions o;
    o.database = m_source.get();
    o.fileName = OdString(path.c_str());
    o.version = 600;
    o.format = 1;
    for (const char16_t* layout : {u"Model", u"Layout1"}) {
      DwfPageInfo page;
      page.layout = OdString(layout);
      o.pageInfos.append(page);
    }
    o.prepareFonts = [&](const std::vector<std::vector<DwfDrawnFace>>& drawn, std::vector<OdArray<DwfFontSpec>>& fonts) {
      ASSERT_EQ(2u, drawn.size());
      for (const std::vector<DwfDrawnFace>& layout : drawn) ASSERT_EQ(1u, layout.size()) << "the one face of its text";
      fontFile = to_utf8(drawn[0][0].file);
      subsets.prepare(drawn, fonts);
    };
    ASSERT_TRUE(exportDwf(o));
    EXPECT_TRUE(subsets.problems().empty());
    prepared = subsets.files();
  }
  ASSERT_EQ(1u, prepared.size()) << "one file for the face of both sections";
  EXPECT_FALSE(std::ifstream(prepared[0]).good()) << "the prepared file goes with its owner";

  DwfZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.open(path, error)) << error;
  std::vector<std::string> faces, descriptors;
  for (const DwfZipReader::Member& m : zip.members()) {
    std::string bytes;
    if (m.name.size() > 4 && m.name.compare(m.name.size() - 4, 4, ".ttf") == 0) {
      ASSERT_TRUE(zip.read(m.name, bytes, 1u << 26, error)) << error;
      faces.push_back(bytes);
    } else if (m.name.find("descriptor.xml") != std::string::npos) {
      ASSERT_TRUE(zip.read(m.name, bytes, 1u << 20, error)) << error;
      descriptors.push_back(bytes);
    }
  }
  ASSERT_EQ(2u, faces.size()) << "each section holds the face its text was drawn in";
  EXPECT_EQ(faces[0], faces[1]);
  const std::string whole = pdftest::readWholeFile(fontFile);
  EXPECT_LT(faces[0].size(), whole.size() / 3) << "the face is cut down (" << faces[0].size() << " of " << whole.size() << ")";
  for (char16_t c : std::u16string(u"ModelPap")) EXPECT_GT(pdftest::glyphOutlineLength(faces[0], c), 0) << char(c);
  for (char16_t c : std::u16string(u"QZq")) EXPECT_EQ(0, pdftest::glyphOutlineLength(faces[0], c)) << char(c);
  ASSERT_EQ(2u, descriptors.size());
  for (const std::string& d : descriptors) {
    EXPECT_NE(std::string::npos, d.find("previewPrint")) << d;
    EXPECT_NE(std::string::npos, d.find("unicode")) << d;
  }

  ASSERT_EQ(kDwfImportOk, importFile(path)) << problems();
  for (const auto& t : texts) {
    SCOPED_TRACE(to_utf8(OdString(t.second)));
    const OdDbObjectId layoutId = m_target->findLayoutNamed(t.first == m_source->getModelSpaceId() ? OD_T("Model") : OD_T("Layout1"));
    ASSERT_FALSE(layoutId.isNull());
    OdDbLayoutPtr layout = layoutId.openObject();
    int found = 0;
    for (const OdDbObjectId& entityId : dwftest::importedEntities(layout->getBlockTableRecordId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(entityId.openObject().get());
      std::string text;
      if (!dwftest::importedText(e.get(), text) || text != to_utf8(OdString(t.second))) continue;
      ++found;
      OdDbMTextPtr m = OdDbMText::castFrom(e.get());
      OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::castFrom((m.isNull() ? OdDbObjectId() : m->textStyle()).openObject().get());
      ASSERT_FALSE(record.isNull());
      OdString typeface;
      bool bold = false, italic = false;
      int charset = 0, pitchAndFamily = 0;
      record->font(typeface, bold, italic, charset, pitchAndFamily);
      EXPECT_EQ("Arial", to_utf8(typeface));
    }
    EXPECT_EQ(1, found);
  }
}
}  // namespace

namespace {
// The hyperlinks of an entity as "address|description" texts, in order.
std::vector<std::string> linksOf(const OdDbEntity* entity)
{
  std::vector<std::string> out;
  OdDbHyperlinkCollectionPtr links = OdDbEntityHyperlinkPE::castFrom(entity)->hyperlinksOf(entity, false);
  for (int i = 0; i < links->count(); ++i)
    out.push_back(to_utf8(links->item(i)->name()) + "|" + to_utf8(links->item(i)->description()));
  return out;
}
void link(OdDbEntity* entity, const OdString& address, const OdString& description)
{
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  links->addTail(address, description, OD_T("#view"));
  OdDbEntityHyperlinkPE::castFrom(entity)->setHyperlinks(entity, links.get());
}

TEST_F(DwfImport, HyperlinksComeBackOnWhatTheyEnclose)
{
  // A circle linked to A; a block whose line is linked to B, referenced twice with the link C and
  // once without; a circle after them without any; a circle with A's address and another text.
  const OdDbObjectId layer0 = m_source->getLayerZeroId();
  OdSmartPtr<OdDbCircle> circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(10, 10, 0));
  circle->setRadius(5);
  add(circle.get(), layer0);
  link(circle.get(), OD_T("http://a.example/"), OD_T("A"));
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(m_source->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("Linked"));
  const OdDbObjectId blockId = blocks->add(block.get());
  OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(30, 0, 0));
  block->appendOdDbEntity(line.get());
  link(line.get(), OD_T("http://b.example/"), OD_T("B"));
  for (int i = 0; i < 3; ++i) {
    OdSmartPtr<OdDbBlockReference> reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(0, 30.0 + 20 * i, 0));
    add(reference.get(), layer0);
    if (i < 2) link(reference.get(), OD_T("http://c.example/"), OD_T("C"));
  }
  circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(60, 10, 0));
  circle->setRadius(5);
  add(circle.get(), layer0);
  circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(80, 10, 0));
  circle->setRadius(5);
  add(circle.get(), layer0);
  link(circle.get(), OD_T("http://a.example/"), OD_T("other"));

  for (int format : {1, 2}) {
    SCOPED_TRACE(format == 1 ? "binary" : "ASCII");
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample("links.dwf", format))) << problems();
    std::map<int, std::vector<std::string>> circles;  // by centre x
    std::map<int, std::vector<std::string>> lines;    // by y
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      OdDbEntityPtr e = entityId.openObject();
      if (OdDbCirclePtr c = OdDbCircle::castFrom(e.get())) circles[int(std::lround(c->center().x))] = linksOf(e.get());
      if (OdDbLinePtr l = OdDbLine::castFrom(e.get())) lines[int(std::lround(l->startPoint().y))] = linksOf(e.get());
    }
    using L = std::vector<std::string>;
    EXPECT_EQ((L{"http://a.example/|A"}), circles[10]);
    EXPECT_EQ(L{}, circles[60]);
    EXPECT_EQ((L{"http://a.example/|other"}), circles[80]);
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ((L{"http://c.example/|C", "http://b.example/|B"}), lines[30]);
    EXPECT_EQ((L{"http://c.example/|C", "http://b.example/|B"}), lines[50]);
    EXPECT_EQ((L{"http://b.example/|B"}), lines[70]);
  }
}


// Gouraud triangles: one colour gives a solid hatch of it; two give a linear gradient at right
// angles to the edge of equal colour; upper corners that differ in alpha only give nothing, as
// does every triangle with ProcessGradients off.
TEST_F(DwfImport, GouraudTrianglesBecomeSolidOrGradientHatches)
{
  const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, black = 0xFF000000u;
  struct Case
  {
    std::uint32_t colours[3];
    bool gradients;  // the importer property
    int hatches;
    bool gradient;
    double angle;
  };
  const double quarter = 1.5707963267948966;
  const Case cases[] = {{{blue, blue, blue}, true, 1, false, 0},
                        {{red, red, blue}, true, 1, true, quarter},
                        {{black, red, 0x80FF0000u}, true, 0, false, 0},
                        {{red, red, blue}, false, 0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    m_target = m_kit.host().createDatabase(true, 1);
    DwfW2dWriter w(55, false);
    const DwfPoint corners[3] = {{0, 0}, {1000, 0}, {0, 1000}};
    w.gouraudTriangle(corners, c.colours);
    w.close();
    OdDwfImportPtr importer = odDwfCreateImporter();
    const std::string path = dwftest::tempPath("gouraud.w2d");
    dwftest::writeFile(path, w.bytes());
    importer->properties()->insertOrReplace(u"DwfPath", rxValue(OdVariant(from_utf8(path))).get());
    importer->properties()->insertOrReplace(u"Database", m_target.get());
    importer->properties()->insertOrReplace(u"ProcessGradients", rxValue(OdVariant(c.gradients)).get());
    ASSERT_EQ(kDwfImportOk, importer->import());
    Contents contents = contentsOf(m_target->getModelSpaceId());
    EXPECT_EQ(c.hatches, contents.entities);
    if (c.hatches != 1) continue;
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    OdDbHatchPtr hatch = OdDbHatch::castFrom(space->newIterator()->objectId().openObject().get());
    ASSERT_FALSE(hatch.isNull());
    EXPECT_EQ(c.gradient, hatch->isGradient());
    if (!c.gradient) {
      EXPECT_EQ(OdString(u"SOLID"), hatch->patternName());
      EXPECT_EQ(0, hatch->color().red());
      EXPECT_EQ(255, hatch->color().blue());
      continue;
    }
    EXPECT_NEAR(c.angle, hatch->gradientAngle(), 1e-6);
    OdArray<OdCmColor> colours;
    OdArray<double> values;
    ASSERT_EQ(eOk, hatch->getGradientColors(colours, values));
    ASSERT_EQ(2u, colours.size());
    // Red along the lower edge, blue at the top corner.
    EXPECT_EQ(255, colours[0].red());
    EXPECT_EQ(255, colours[1].blue());
  }
}


// Fills and TrueType texts keep their counts through a second generation (DWF -> drawing ->
// DWF -> drawing), in a DWF 6 package and a DWFx one: a solid hatch with a hole comes back as one
// hatch of its two loops, a solid and a shaded triangle as one hatch each, a TrueType text as one
// text (on a DWFx page, where a text whose face lacks a character is drawn as its glyphs, too:
// the glyphs' fills are left out with the copy's node). Before, each fill came back as the
// triangles it was cut into, and each of those as more triangles the next time.
TEST_F(DwfImport, FillsAndGlyphsKeepTheirCountsThroughTwoGenerations)
{
  const auto solid = [](const std::vector<std::vector<OdGePoint2d>>& loops) {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setPattern(OdDbHatch::kPreDefined, OD_T("SOLID"));
    for (const std::vector<OdGePoint2d>& loop : loops) {
      OdGePoint2dArray vertices;
      for (const OdGePoint2d& p : loop) vertices.append(p);
      hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, vertices, OdArray<double>().resize(vertices.size()));
    }
    return hatch;
  };
  const OdDbObjectId zero = m_source->getLayerZeroId();
  add(solid({{{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {{10, 10}, {30, 10}, {30, 30}, {10, 30}}}).get(), zero);
  add(solid({{{50, 0}, {90, 0}, {70, 35}}}).get(), zero);
  OdDbHatchPtr shaded = solid({{{100, 0}, {150, 0}, {110, 40}}});
  shaded->setHatchObjectType(OdDbHatch::kGradientObject);
  shaded->setGradient(OdDbHatch::kPreDefinedGradient, OD_T("LINEAR"));
  OdCmColor pair[2];
  pair[0].setRGB(0, 0, 255);
  pair[1].setRGB(255, 255, 0);
  const double values[2] = {0.0, 1.0};
  shaded->setGradientColors(2, pair, values);
  add(shaded.get(), zero);
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(0, 60, 0));
  text->setHeight(8);
  text->setTextStyle(arialStyle());
  add(text.get(), zero);
  const OdDbDatabasePtr original = m_source;
  for (int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF" : "DWFx");
    m_source = original;
    // A DWFx page draws the text as its glyphs: Arial lacks the Han character.
    text->setTextString(format == 1 ? OdString(u"Beads") : OdString(u"Bead \u4E2D"));
    std::map<std::string, int> first;
    for (int generation = 1; generation <= 2; ++generation) {
      SCOPED_TRACE(generation);
      m_target = m_kit.host().createDatabase(true, 1);
      ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 1 ? "fills.dwf" : "fills.dwfx", format))) << problems();
      std::map<std::string, int> classes = contentsOf(m_target->getModelSpaceId()).classes;
      int hatches = 0, withHoles = 0, texts = 0;
      for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
        OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
        std::string string;
        if (dwftest::importedText(e.get(), string) && e->visibility() == 0) ++texts;
        OdDbHatchPtr hatch = OdDbHatch::castFrom(e.get());
        if (hatch.isNull()) continue;
        ++hatches;
        withHoles += hatch->numLoops() > 1 ? 1 : 0;
      }
      // (On the DWFx page the text's glyphs are in its node with its copy: the text comes back,
      // its glyphs' fills do not.)
      EXPECT_EQ(3, hatches) << "the hatch with a hole, the solid and the shaded triangle";
      EXPECT_EQ(1, withHoles);
      EXPECT_EQ(1, texts) << "the text";
      if (generation == 1) first = classes;
      else EXPECT_EQ(first, classes) << "the second generation holds what the first did";
      m_source = m_target;
    }
  }
}

// A TrueType text drawn as its glyphs after a shape-font text (on a DWFx page, Arial lacks the
// Han character) has its invisible searchable copy in its own face, height and turn: it comes
// back in a style of that face at the text's height, not in the shape font's style at the
// shape-font text's height (the font record the shape-font text left in force).
TEST_F(DwfImport, ATrueTypeTextsCopyAfterAShapeFontTextIsInItsOwnFace)
{
  drawSample();
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(0, 60, 0));
  text->setHeight(8);
  text->setTextStyle(arialStyle());
  text->setTextString(OdString(u"Bead \u4E2D"));
  add(text.get(), m_source->getLayerZeroId());
  ASSERT_EQ(kDwfImportOk, importFile(exportSample("copyface.dwfx", 3))) << problems();
  int copies = 0;
  for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
    OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
    std::string string;
    double height = 0.0;
    if (!dwftest::importedText(e.get(), string, &height) || string.find("Bead") == std::string::npos) continue;
    ++copies;
    OdDbObjectId styleId;
    if (OdDbMTextPtr m = OdDbMText::castFrom(e.get())) styleId = m->textStyle(), height = m->textHeight();
    if (OdDbTextPtr t = OdDbText::castFrom(e.get())) styleId = t->textStyle();
    OdDbTextStyleTableRecordPtr style = styleId.openObject();
    ASSERT_FALSE(style.isNull());
    EXPECT_NE("txt.shx", to_utf8(style->fileName())) << "not in the shape-font text's style";
    // (Arial, or the face installed in its place.)
    OdString face;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style->font(face, bold, italic, charset, pitchAndFamily);
    EXPECT_FALSE(face.isEmpty());
    EXPECT_FALSE(style->isShapeFile());
    EXPECT_NEAR(8.0, height, 0.05) << "at the text's own height, not the shape-font text's 5";
  }
  EXPECT_EQ(1, copies);
}

// A TrueType style that names only its font file ("arial.ttf", no face) keeps its texts whole
// and in a TrueType face through two generations: the stream names the family the file holds,
// and a font named by a file's name (".ttf", ".otf", ".ttc") is the style's file.
TEST_F(DwfImport, AStyleNamingOnlyItsFontFileKeepsItsTextsWhole)
{
  OdDbSymbolTablePtr styles = m_source->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  OdDbTextStyleTableRecordPtr fileOnly = OdDbTextStyleTableRecord::createObject();
  fileOnly->setName(OD_T("FileOnly"));
  fileOnly->setFileName(OD_T("arial.ttf"));
  const OdDbObjectId styleId = styles->add(fileOnly.get());
  fileOnly.release();
  styles.release();
  OdSmartPtr<OdDbText> text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(0, 0, 0));
  text->setHeight(5);
  text->setTextStyle(styleId);
  text->setTextString(OD_T("Plain words"));
  add(text.get(), m_source->getLayerZeroId());
  const OdDbDatabasePtr original = m_source;
  for (int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF" : "DWFx");
    m_source = original;
    for (int generation = 1; generation <= 2; ++generation) {
      SCOPED_TRACE(generation);
      m_target = m_kit.host().createDatabase(true, 1);
      ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 1 ? "fileonly.dwf" : "fileonly.dwfx", format))) << problems();
      std::vector<std::string> strings;
      for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
        OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
        std::string string;
        if (!dwftest::importedText(e.get(), string)) continue;
        strings.push_back(string);
        OdDbObjectId textStyle;
        if (OdDbMTextPtr m = OdDbMText::castFrom(e.get())) textStyle = m->textStyle();
        if (OdDbTextPtr t = OdDbText::castFrom(e.get())) textStyle = t->textStyle();
        OdGiTextStyle gi;
        odDbGetGiTextStyle(textStyle, gi);
        EXPECT_FALSE(gi.isShxFont()) << "in a TrueType face, not the stand-in shape font";
        OdDbTextStyleTableRecordPtr style = textStyle.openObject();
        EXPECT_FALSE(style->fileName().isEmpty()) << "the style has a font file";
      }
      EXPECT_EQ(std::vector<std::string>{"Plain words"}, strings);
      m_source = m_target;
    }
  }
}

// A multiline text is drawn a word at a time (each word with its blanks one text of the stream):
// the words of a line come back as one text of the line, in either generation, while texts that
// do not go on one another's line (the next line, another colour, a gap wider than the text's
// height) stay apart. (A line's last blanks are trimmed where the multiline text lays it out.)
TEST_F(DwfImport, TheWordsOfALineComeBackAsOneText)
{
  const OdDbObjectId arial = arialStyle();
  OdSmartPtr<OdDbMText> lines = OdDbMText::createObject();
  lines->setLocation(OdGePoint3d(0, 100, 0));
  lines->setTextHeight(5);
  lines->setTextStyle(arial);
  lines->setContents(OD_T("Three short words\\Pand a second line"));
  add(lines.get(), m_source->getLayerZeroId());
  const struct
  {
    const char16_t* string;
    double x;
    OdUInt16 colour;
  } apart[] = {{u"Left ", 0, 7}, {u"far", 60, 7}, {u"Near ", 0, 7}, {u"other", 16, 1}};
  double y = 60;
  for (const auto& a : apart) {
    OdSmartPtr<OdDbText> text = OdDbText::createObject();
    text->setPosition(OdGePoint3d(a.x, y, 0));
    text->setHeight(5);
    text->setTextStyle(arial);
    text->setTextString(OdString(a.string));
    add(text.get(), m_source->getLayerZeroId());
    text->setColorIndex(a.colour);
    if (a.x > 0) y -= 20;
  }
  const OdDbDatabasePtr original = m_source;
  for (int format : {1, 3}) {
    SCOPED_TRACE(format == 1 ? "DWF" : "DWFx");
    m_source = original;
    for (int generation = 1; generation <= 2; ++generation) {
      SCOPED_TRACE(generation);
      m_target = m_kit.host().createDatabase(true, 1);
      ASSERT_EQ(kDwfImportOk, importFile(exportSample(format == 1 ? "words.dwf" : "words.dwfx", format))) << problems();
      std::vector<std::string> strings = contentsOf(m_target->getModelSpaceId()).texts;
      std::sort(strings.begin(), strings.end());
      EXPECT_EQ((std::vector<std::string>{"Left ", "Near ", "Three short words", "and a second line", "far", "other"}),
                strings);
      m_source = m_target;
    }
  }
}

// A word on another layer than the open text stays its own text on its own layer (the words of
// a line join only within one layer): DWF 6 of binary streams.
TEST_F(DwfImport, AWordOnAnotherLayerStaysItsOwnTextInDwf6)
{
  const std::vector<std::pair<std::string, std::string>> expected = {{"Near ", "Near"}, {"other", "Next"}};
  EXPECT_EQ(expected, wordsOnTwoLayers(1));
}

// The same from a DWF 6 package of ASCII streams.
TEST_F(DwfImport, AWordOnAnotherLayerStaysItsOwnTextInAsciiStreams)
{
  const std::vector<std::pair<std::string, std::string>> expected = {{"Near ", "Near"}, {"other", "Next"}};
  EXPECT_EQ(expected, wordsOnTwoLayers(2));
}

// A text whose face lacks a character (Arial, the Han character) comes back one text in either
// generation, its characters whole: the second export draws the imported multiline text a piece
// at a time (the words, and the characters the face lacks in a face that has them), and the
// pieces of a line join again.
TEST_F(DwfImport, ATextWhoseFaceLacksACharacterStaysOneText)
{
  addArialText(u"Bead\u4E2Dand more", 5);
  for (int generation = 1; generation <= 2; ++generation) {
    SCOPED_TRACE(generation);
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample("lacks.dwf", 1))) << problems();
    EXPECT_EQ(std::vector<std::string>{u8"Bead\u4E2Dand more"}, contentsOf(m_target->getModelSpaceId()).texts);
    m_source = m_target;
  }
}

// A TrueType text drawn as its glyphs (on a DWFx page, Arial lacks the Han character) comes back
// as one visible text in its face at its height, without the fills of its glyphs, in either
// generation: the copy and the fills are in a text's node, as a shape-font text's are.
TEST_F(DwfImport, ATextDrawnAsGlyphsComesBackOneTextWithoutItsFills)
{
  addArialText(u"Bead \u4E2D", 8);
  for (int generation = 1; generation <= 2; ++generation) {
    SCOPED_TRACE(generation);
    m_target = m_kit.host().createDatabase(true, 1);
    ASSERT_EQ(kDwfImportOk, importFile(exportSample("glyphs.dwfx", 3))) << problems();
    std::map<std::string, int> classes = contentsOf(m_target->getModelSpaceId()).classes;
    EXPECT_EQ(0, classes["AcDbHatch"]) << "no fills of the glyphs";
    std::vector<std::string> strings;
    for (const OdDbObjectId& id : dwftest::importedEntities(m_target->getModelSpaceId())) {
      OdDbEntityPtr e = OdDbEntity::castFrom(id.openObject().get());
      std::string string;
      double height = 0.0;
      if (!dwftest::importedText(e.get(), string, &height)) continue;
      strings.push_back(string);
      EXPECT_EQ(0, e->visibility()) << "the text shows";
      EXPECT_NEAR(8.0, height, 0.1);
    }
    EXPECT_EQ(std::vector<std::string>{u8"Bead \u4E2D"}, strings);
    m_source = m_target;
  }
}

// The host's meter runs to its end over a bare stream and over a package.
TEST_F(DwfImport, TheMeterRunsToItsEnd)
{
  drawSample();
  const std::string package = exportSample("meter.dwf", 2);
  DwfW2dWriter w(55, false);
  const DwfPoint pts[2] = {{0, 0}, {1000, 500}};
  w.polyline(pts, 2);
  w.close();
  for (const std::string& bytes : {std::string(), w.bytes()}) {
    SCOPED_TRACE(bytes.empty() ? "package" : "bare stream");
    m_target = m_kit.host().createDatabase(true, 1);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(nullptr, out);
    m_kit.host().meter().setQuiet(false);
    m_kit.host().meter().setOutput(out, true);
    const OdInt32 r = bytes.empty() ? importFile(package) : importBytes(bytes);
    m_kit.host().meter().setQuiet(true);
    m_kit.host().meter().setOutput(stderr, false);
    std::string shown(1 << 16, '\0');
    std::rewind(out);
    shown.resize(std::fread(&shown[0], 1, shown.size(), out));
    std::fclose(out);
    EXPECT_EQ(kDwfImportOk, r) << problems();
    EXPECT_NE(std::string::npos, shown.find("Progress: 100.00%")) << shown;
  }
}


// The sheet's view record becomes the view of the model: the drawing comes back in view.
TEST_F(DwfImport, TheSheetsViewIsTheModelsActiveView)
{
  drawSample();  // within (0,0)-(100,50)
  OdDbViewportTableRecordPtr before =
      OdDbViewportTableRecord::castFrom(m_target->activeViewportId().openObject(OdDbObject::kForWrite).get());
  before->setCenterPoint(OdGePoint2d(-5000, -5000));
  before->setHeight(1);
  before.release();
  ASSERT_EQ(kDwfImportOk, importFile(exportSample("view.dwf", 2))) << problems();
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::castFrom(m_target->activeViewportId().openObject().get());
  ASSERT_FALSE(active.isNull());
  // The export shows the drawing with a border: the whole of it and not much more.
  EXPECT_NEAR(50.0, active->centerPoint().x, 5.0);
  EXPECT_NEAR(25.0, active->centerPoint().y, 5.0);
  EXPECT_GE(active->height(), 50.0);
  EXPECT_GE(active->width(), 100.0);
  EXPECT_LE(active->width(), 160.0);
}


// The pictures of a DWFx page (a shaded view's, here in both forms) come back as raster images
// over the rectangle of their path, their pixels decoded.
// Rewrites a DWFx package so that its fixed pages name their pictures relative to their folders.
void relativePictureNames(const std::string& path)
{
  DwfZipReader zip;
  std::string error;
  ASSERT_TRUE(zip.open(path, error)) << error;
  DwfZipWriter out;
  int rewritten = 0;
  for (const DwfZipReader::Member& m : zip.members()) {
    std::string bytes;
    ASSERT_TRUE(zip.read(m.name, bytes, 1u << 30, error)) << error;
    const bool page = m.name.size() > 6 && m.name.compare(m.name.size() - 6, 6, ".fpage") == 0;
    for (size_t at = 0; page && (at = bytes.find("ImageSource=\"/", at)) != std::string::npos;) {
      at += 13;
      std::string up;
      for (char c : m.name) up += c == '/' ? "../" : "";
      bytes.replace(at, 1, up);
      ++rewritten;
    }
    out.add(m.name, bytes);
  }
  ASSERT_GT(rewritten, 0);
  dwftest::writeFile(path, out.finish());
}

TEST_F(DwfImport, DwfxPagePicturesComeBackAsRasterImages)
{
  drawSample();
  {
    OdDbViewportTableRecordPtr active =
        OdDbViewportTableRecord::castFrom(m_source->activeViewportId().openObject(OdDbObject::kForWrite).get());
    active->setRenderMode(4);
  }
  // The third time the pages name their pictures relative to their own folders.
  for (const int form : {0, 1, 2}) {
    const bool jpeg = form == 0;
    SCOPED_TRACE(form == 0 ? "JPEG" : form == 1 ? "PNG" : "PNG by a relative name");
    m_target = m_kit.host().createDatabase(true, 1);
    const std::string path = dwftest::tempPath("shaded.dwfx");
    DwfExportOptions o;
    o.database = m_source.get();
    o.fileName = OdString(path.c_str());
    o.version = 600;
    o.format = 3;
    o.jpegRasterImages = jpeg ? 1 : 0;
    ASSERT_TRUE(exportDwf(o));
    if (form == 2) relativePictureNames(path);
    ASSERT_EQ(kDwfImportOk, importFile(path)) << problems();
    EXPECT_TRUE(m_problems.isEmpty()) << problems();
    Contents c = contentsOf(m_target->getModelSpaceId());
    ASSERT_EQ(1, c.classes["AcDbRasterImage"]);
    OdDbBlockTableRecordPtr space = m_target->getModelSpaceId().openObject();
    for (const OdDbObjectId& entityId : dwftest::importedEntities(space->objectId())) {
      OdDbRasterImagePtr image = OdDbRasterImage::castFrom(entityId.openObject().get());
      if (image.isNull()) continue;
      OdDbRasterImageDefPtr definition = OdDbRasterImageDef::castFrom(image->definitionId().openObject().get());
      ASSERT_FALSE(definition.isNull());
      OdGiRasterImagePtr picture = definition->image(false);
      ASSERT_FALSE(picture.isNull());
      EXPECT_GT(picture->scanLineSize(), 0u) << "the picture is decoded";
      EXPECT_GT(picture->pixelWidth(), 10u);
    }
  }
}

}  // namespace
