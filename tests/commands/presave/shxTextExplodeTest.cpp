// The pre-save pass's SHX text explode on drawings made through the kit: texts in a shipped
// SHX font become polylines that cover the text's own measured box, for each alignment and
// when mirrored or rotated; texts whose font cannot be read stay with a line that says so;
// a damaged or missing font archive leaves the explode going.
#include <dirent.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "tests/commands/presave/PresaveDrawing.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/entities/OdDbPolyline.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeExtents3d.h"
#include "tests/frontend/program_support.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace {
// A private folder (ending in "/") removed with what it holds.
struct TempDir
{
  std::string path;
  TempDir()
  {
    char pattern[] = "/tmp/shx_explode_XXXXXX";
    if (::mkdtemp(pattern)) path = std::string(pattern) + "/";
  }
  ~TempDir()
  {
    if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
  }
  int entries() const
  {
    int n = 0;
    if (DIR* d = ::opendir(path.c_str())) {
      while (dirent* e = ::readdir(d))
        if (e->d_name[0] != '.') ++n;
      ::closedir(d);
    }
    return n;
  }
};

std::vector<std::string>& reported()
{
  static std::vector<std::string> s_lines;
  return s_lines;
}
void collect(const char* line) { reported().push_back(line); }

class ShxTextExplode : public PresaveDrawing
{
public:
  void SetUp() override
  {
    PresaveDrawing::SetUp();
    reported().clear();
    fontFolder = mc_data_path("shx");
    if (fontFolder.empty() || access((fontFolder + "/kst32b.shx").c_str(), R_OK) != 0)
      GTEST_SKIP() << "the shipped SHX fonts are absent";
    fontFolder += "/";
  }
  // A text style on the font file (name only: the input folder is where it is found).
  OdDbObjectId style(const char* name, const char* file)
  {
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setFileName(from_utf8(file));
    return addRecord(db->getTextStyleTableId(), record.get(), name);
  }
  OdDbTextPtr text(const char* string, const OdDbObjectId& styleId, double height = 2.5)
  {
    OdDbTextPtr t = OdDbText::createObject();
    t->setDatabaseDefaults(db.get());
    t->setTextStyle(styleId);
    t->setTextString(from_utf8(string));
    t->setHeight(height);
    t->setPosition(OdGePoint3d(10, 20, 0));
    return t;
  }
  // A text of the style in model space (the database defaults would take the current style).
  OdDbObjectId addText(const char* string, const OdDbObjectId& styleId)
  {
    const OdDbObjectId id = add(text(string, styleId).get());
    OdDbText::castFrom(id.openObject(OdDbObject::kForWrite).get())->setTextStyle(styleId);
    return id;
  }
  // A text "A" exploded in a fresh drawing with the font of those bytes, found through the
  // search folders of the settings, and the settings' Segments.
  void explodeWithFont(const std::string& fontBytes, int segments)
  {
    db = kit()->host().createDatabase(true);
    TempDir dir;
    std::ofstream(dir.path + "shapes.shx", std::ios::binary) << fontBytes;
    const std::string ini = dir.path + "shtmill.ini";
    std::ofstream(ini) << "[Glyphwright]\r\nSegments=" << segments << "\r\n[SearchPaths]\r\n0=" << dir.path
                       << "\r\n";
    addText("A", style("SHAPES", "shapes.shx"));
    explode(ini);
  }
  void explode(const std::string& settingsFile = std::string())
  {
    presave_options o;
    o.explode = kExplodeShxText;
    o.inputFolder = fontFolder;
    o.settingsFile = settingsFile;
    o.report = collect;
    presave_entity_pass(db.get(), o);
  }
  // The box of every polyline's vertices in model space and their count.
  int polylines(OdGeExtents3d& box)
  {
    int n = 0;
    for (const OdDbObjectId& id : ids()) {
      OdDbPolylinePtr p = OdDbPolyline::castFrom(id.openObject().get());
      if (p.isNull()) continue;
      ++n;
      for (unsigned i = 0; i < p->numVerts(); ++i) {
        OdGePoint2d v;
        p->getPointAt(i, v);
        box.addPoint(OdGePoint3d(v.x, v.y, 0));
      }
    }
    return n;
  }
  std::string fontFolder;
};

struct LayoutCase
{
  const char* name;
  OdDb::TextHorzMode horz;
  OdDb::TextVertMode vert;
  bool mirrored;
  double rotation;
};

const LayoutCase kLayouts[] = {
    {"left", OdDb::kTextLeft, OdDb::kTextBase, false, 0.0},
    {"centre", OdDb::kTextCenter, OdDb::kTextBase, false, 0.0},
    {"right", OdDb::kTextRight, OdDb::kTextBase, false, 0.0},
    {"aligned", OdDb::kTextAlign, OdDb::kTextBase, false, 0.0},
    {"middle", OdDb::kTextMid, OdDb::kTextBase, false, 0.0},
    {"fit", OdDb::kTextFit, OdDb::kTextBase, false, 0.0},
    {"top centre", OdDb::kTextCenter, OdDb::kTextTop, false, 0.0},
    {"mirrored", OdDb::kTextLeft, OdDb::kTextBase, true, 0.0},
    {"rotated", OdDb::kTextLeft, OdDb::kTextBase, false, 0.6},
    {"rotated right", OdDb::kTextRight, OdDb::kTextBase, false, 2.0},
};

TEST_F(ShxTextExplode, PolylinesCoverTheTextsOwnBox)
{
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.name);
    db = kit()->host().createDatabase(true);
    const OdDbObjectId styleId = style("KST", (fontFolder + "kst32b.shx").c_str());
    OdDbTextPtr t = text("HELLO 42", styleId);
    t->setHorizontalMode(c.horz);
    t->setVerticalMode(c.vert);
    t->mirrorInX(c.mirrored);
    t->setRotation(c.rotation);
    t->setAlignmentPoint(OdGePoint3d(30, 20, 0));
    const OdDbObjectId id = add(t.get());
    OdDbTextPtr placed = OdDbText::castFrom(id.openObject(OdDbObject::kForWrite).get());
    placed->setTextStyle(styleId);  // the database defaults took the current style
    placed->adjustAlignment(db.get());
    placed.release();
    // The kit's own box of the text: the corners of its measured string.
    OdGePoint3dArray corners;
    OdDbText::castFrom(id.openObject().get())->getBoundingPoints(corners);
    ASSERT_EQ(4u, corners.size());
    OdGeExtents3d own;
    for (const OdGePoint3d& p : corners) own.addPoint(p);
    explode();
    EXPECT_EQ(0, kinds()["TEXT"]);
    OdGeExtents3d box;
    EXPECT_GE(polylines(box), 8);  // every letter at least one run
    const double tol = 0.02;  // the kit's box of a turned text is its corners', not the ink's
    EXPECT_NEAR(own.minPoint().x, box.minPoint().x, tol);
    EXPECT_NEAR(own.maxPoint().x, box.maxPoint().x, tol);
    EXPECT_NEAR(own.minPoint().y, box.minPoint().y, tol);
    EXPECT_NEAR(own.maxPoint().y, box.maxPoint().y, tol);
  }
}
TEST_F(ShxTextExplode, EveryRunIsAPolylineWithTheTextsProperties)
{
  const OdDbObjectId styleId = style("KST", "kst32b.shx");
  const OdDbObjectId red = layer("RED");
  OdDbTextPtr t = text("I", styleId);
  const OdDbObjectId id = add(t.get());
  OdDbTextPtr placed = OdDbText::castFrom(id.openObject(OdDbObject::kForWrite).get());
  placed->setTextStyle(styleId);
  placed->setLayer(red);
  placed->setColorIndex(3);
  placed.release();
  explode();
  EXPECT_EQ(0, kinds()["TEXT"]);
  int n = 0;
  for (const OdDbObjectId& e : ids()) {
    OdDbPolylinePtr p = OdDbPolyline::castFrom(e.openObject().get());
    ASSERT_FALSE(p.isNull());
    ++n;
    EXPECT_EQ(red, p->layerId());
    EXPECT_EQ(3, p->colorIndex());
    EXPECT_GE(p->numVerts(), 2u);
  }
  EXPECT_GE(n, 1);
  // The count of the texts drawn so, as the other converters give theirs.
  EXPECT_EQ(std::vector<std::string>{"1 entities of kind TEXT written as their parts or as other kinds"}, reported());
}

// Control forms of a text draw as the characters they stand for: each pair gives as many runs.
TEST_F(ShxTextExplode, ControlFormsDrawTheirCharacters)
{
  const std::pair<const char*, const char*> pairs[] = {
      {"%%uAB%%o", "AB"}, {"%%065B", "AB"}, {"A%%%", "A%"}, {"%%dX", "\xc2\xb0X"}, {"^ Z", "Z^"}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.first);
    int runs[2];
    for (int k = 0; k < 2; ++k) {
      db = kit()->host().createDatabase(true);
      const OdDbObjectId styleId = style("KST", "kst32b.shx");
      addText(k ? pair.second : pair.first, styleId);
      explode();
      EXPECT_EQ(0, kinds()["TEXT"]);
      runs[k] = kinds()["LWPOLYLINE"];
    }
    EXPECT_GT(runs[1], 0);
    EXPECT_EQ(runs[1], runs[0]);
  }
}

// An attribute definition in model space is a kind of text and is exploded like one.
TEST_F(ShxTextExplode, AnAttributeDefinitionIsExplodedLikeAText)
{
  const OdDbObjectId styleId = style("KST", "kst32b.shx");
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setTextString(OdString(u"AB"));
  definition->setTag(OdString(u"TAG"));
  definition->setHeight(2.5);
  const OdDbObjectId id = add(definition.get());
  OdDbText::castFrom(id.openObject(OdDbObject::kForWrite).get())->setTextStyle(styleId);
  explode();
  EXPECT_EQ(0, kinds()["ATTDEF"]);
  EXPECT_GE(kinds()["LWPOLYLINE"], 2);
  EXPECT_EQ(std::vector<std::string>{"1 entities of kind ATTDEF written as their parts or as other kinds"}, reported());
}

TEST_F(ShxTextExplode, AnEmptyTextIsErasedWithoutPolylines)
{
  const OdDbObjectId styleId = style("KST", "kst32b.shx");
  addText("", styleId);
  explode();
  EXPECT_TRUE(ids().empty());
}

// A font that is found nowhere (and no default font to stand in): the text stays, once said.
TEST_F(ShxTextExplode, ATextWhoseFontCannotBeReadStays)
{
  const OdDbObjectId styleId = style("GONE", "no_such_font.shx");
  for (int i = 0; i < 2; ++i) {
    addText("AB", styleId);
  }
  explode();
  EXPECT_EQ(2, kinds()["TEXT"]);
  EXPECT_EQ(0, kinds()["LWPOLYLINE"]);
  ASSERT_EQ(1u, reported().size());
  EXPECT_NE(std::string::npos, reported()[0].find("no_such_font.shx")) << reported()[0];
  EXPECT_NE(std::string::npos, reported()[0].find("not exploded")) << reported()[0];
}

// The settings' default font stands in for a font found nowhere.
TEST_F(ShxTextExplode, TheDefaultFontStandsInForAMissingFont)
{
  TempDir dir;
  const std::string ini = dir.path + "shtmill.ini";
  std::ofstream(ini) << "[Glyphwright]\r\nDefaultFont=" << fontFolder << "kst32b.shx\r\n";
  const OdDbObjectId styleId = style("GONE", "no_such_font.shx");
  addText("AB", styleId);
  explode(ini);
  EXPECT_EQ(0, kinds()["TEXT"]);
  EXPECT_GE(kinds()["LWPOLYLINE"], 2);
  EXPECT_EQ(std::vector<std::string>{"1 entities of kind TEXT written as their parts or as other kinds"}, reported());
}

// A TrueType style is dropped while the settings do not ask for replacement fonts.
TEST_F(ShxTextExplode, ATrueTypeTextStaysUnlessReplacementIsAskedFor)
{
  const OdDbObjectId styleId = style("TT", "arial.ttf");
  addText("AB", styleId);
  explode();
  EXPECT_EQ(1, kinds()["TEXT"]);
  EXPECT_TRUE(reported().empty());

  TempDir dir;
  const std::string ini = dir.path + "shtmill.ini";
  std::ofstream(ini) << "[Glyphwright]\r\nReplaceTTFFonts=1\r\nTTFFixedMapping=kst32b.shx\r\n";
  explode(ini);
  EXPECT_EQ(0, kinds()["TEXT"]);
  EXPECT_GE(kinds()["LWPOLYLINE"], 2);
}

struct ArchiveCase
{
  const char* name;
  const char* bytes;  // the archive's content; null: no archive
  size_t size;
  bool saysDamaged;
};

// The font archive beside the settings file: missing is no error; damaged says so. Either way
// the fonts found elsewhere still explode their texts and no unpacking folder is left behind.
TEST_F(ShxTextExplode, AMissingOrDamagedFontArchiveLeavesTheExplodeGoing)
{
  static const char kNotZip[] = "this is no zip archive at all";
  static const char kTruncated[] = "PK\x03\x04\x14\x00\x00\x00\x08\x00";
  const ArchiveCase cases[] = {{"missing", nullptr, 0, false},
                               {"not a zip", kNotZip, sizeof(kNotZip) - 1, true},
                               {"truncated", kTruncated, sizeof(kTruncated) - 1, true}};
  for (const ArchiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    db = kit()->host().createDatabase(true);
    reported().clear();
    TempDir dir;
    const std::string ini = dir.path + "shtmill.ini";
    std::ofstream(ini) << "[Glyphwright]\r\nTmpDir=" << dir.path << "\r\n";
    if (c.bytes) std::ofstream(dir.path + "stdfonts.csz", std::ios::binary).write(c.bytes, std::streamsize(c.size));
    const OdDbObjectId styleId = style("KST", "kst32b.shx");
    addText("AB", styleId);
    explode(ini);
    EXPECT_EQ(0, kinds()["TEXT"]);
    bool damaged = false;
    for (const std::string& l : reported()) damaged = damaged || l.find("damaged") != std::string::npos;
    EXPECT_EQ(c.saysDamaged, damaged);
    EXPECT_EQ(c.bytes ? 2 : 1, dir.entries()) << "the unpacking folder is removed";
  }
}
}  // namespace

namespace {
// A shapes 1.0 font of its info entry and one shape 'A': the given definition bytes.
std::string shapesFont(const std::vector<unsigned char>& definition)
{
  std::string b = "AutoCAD-86 shapes 1.0\r\n\x1a";
  auto put16 = [&](unsigned v) {
    b += char(v & 0xFF);
    b += char(v >> 8);
  };
  const std::string info = std::string("T\0", 2) + std::string("\x0a\x02\x00\x00", 4);
  const std::string shape = std::string("A\0", 2) + std::string(definition.begin(), definition.end());
  put16(0);
  put16(65);
  put16(2);
  put16(0);
  put16(unsigned(info.size()));
  put16(65);
  put16(unsigned(shape.size()));
  return b + info + shape;
}

struct ArcCase
{
  const char* name;
  std::vector<unsigned char> definition;  // of shape 'A'; height 10
  int segments;
  std::vector<unsigned> vertices;  // of each polyline, in order
};

// Octant arcs are flattened into Segments chords per half circle, a short arc into one chord;
// a pen-up move between runs keeps them apart, and so does each restored position.
TEST_F(ShxTextExplode, ArcsAreFlattenedIntoChordsBySegments)
{
  const ArcCase cases[] = {
      {"half circle", {0x0A, 10, 0x04, 0}, 12, {13}},
      {"half circle, 4 segments", {0x0A, 10, 0x04, 0}, 4, {5}},
      {"one octant, 2 segments: one chord", {0x0A, 10, 0x01, 0}, 2, {2}},
      {"two runs", {0x10, 2, 0x10, 1, 0x10, 0}, 12, {2, 2}},
      {"arc then a pen-up move", {0x0A, 10, 0x04, 2, 0x30, 1, 0x30, 0}, 12, {13, 2}},
      {"each pop ends a run", {5, 5, 5, 5, 5, 0x10, 6, 0x14, 6, 0x14, 6, 0x14, 6, 0x14, 6, 0x14, 0}, 12,
       {2, 2, 2, 2, 2, 2}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    explodeWithFont(shapesFont(c.definition), c.segments);
    std::vector<unsigned> vertices;
    for (const OdDbObjectId& e : ids()) {
      OdDbPolylinePtr p = OdDbPolyline::castFrom(e.openObject().get());
      if (!p.isNull()) vertices.push_back(p->numVerts());
    }
    EXPECT_EQ(0, kinds()["TEXT"]);
    EXPECT_EQ(c.vertices, vertices);
  }
}

// A glyph that calls itself as its subshape, or a missing subshape: the glyph stops, what it
// drew stays and the text is erased.
TEST_F(ShxTextExplode, ASubshapeThatNeverEndsOrIsMissingStopsTheGlyph)
{
  struct Case
  {
    const char* name;
    std::vector<unsigned char> definition;
    int atLeast, atMost;
  };
  const Case cases[] = {{"calls itself", {0x10, 7, 65, 0}, 2, 1100}, {"missing subshape", {0x10, 7, 66, 0x10, 0}, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    explodeWithFont(shapesFont(c.definition), 12);
    EXPECT_EQ(0, kinds()["TEXT"]);
    EXPECT_GE(kinds()["LWPOLYLINE"], c.atLeast);
    EXPECT_LE(kinds()["LWPOLYLINE"], c.atMost);
  }
}

// Fonts found only in the archive beside the settings file are unpacked and drawn; a member
// whose name climbs out of the folder lands inside it; the folder is gone afterwards.
TEST_F(ShxTextExplode, FontsOfTheArchiveAreUsed)
{
  if (std::system("/usr/bin/python3 -c 'import zipfile' >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "/usr/bin/python3 is absent: no archive to test with";
  TempDir dir;
  const std::string archive = dir.path + "stdfonts.csz";
  const std::string make = "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w',"
                           "zipfile.ZIP_DEFLATED); z.write(sys.argv[2],'../inarchive.shx'); z.writestr('empty.txt',''); "
                           "z.close()\" '" +
                           archive + "' '" + fontFolder + "kst32b.shx'";
  ASSERT_EQ(0, std::system(make.c_str()));
  const std::string ini = dir.path + "shtmill.ini";
  std::ofstream(ini) << "[Glyphwright]\r\nTmpDir=" << dir.path << "\r\n";
  const OdDbObjectId styleId = style("ARCH", "inarchive.shx");
  addText("AB", styleId);
  explode(ini);
  EXPECT_EQ(0, kinds()["TEXT"]);
  EXPECT_GE(kinds()["LWPOLYLINE"], 2);
  EXPECT_EQ(std::vector<std::string>{"1 entities of kind TEXT written as their parts or as other kinds"}, reported());
  EXPECT_EQ(2, dir.entries()) << "nothing beside the settings and the archive";
}
}  // namespace

namespace {
std::map<std::string, int> modelCounts(const std::string& dxf, int& errors, int& status)
{
  std::string out;
  status = runProgram("/usr/bin/python3 '" + mc_source_dir() + "/tests/commands/presave/ezdxf_shx_explode.py' '" +
                          dxf + "'",
                      out);
  std::map<std::string, int> counts;
  std::istringstream lines(out);
  std::string word;
  errors = -1;
  while (lines >> word) {
    if (word == "ERRORS") lines >> errors;
    if (word == "MODEL") {
      std::string kind;
      int n = 0;
      lines >> kind >> n;
      counts[kind] = n;
    }
  }
  return counts;
}

// Through the program: a sample whose texts use "txt", with that font beside the drawing
// (links to a shipped font, read in place); "/X=2" leaves no text in model space.
TEST(ShxTextExplodeProgram, SheetmillWithX2LeavesNoTextInModelSpace)
{
  MC_REQUIRE_DATA();
  const std::string sample = mc_data_path("dxf/ascii/r2000/entities-2d.dxf");
  const std::string font = mc_data_path("shx/kst32b.shx");
  if (access(sample.c_str(), R_OK) != 0 || access(font.c_str(), R_OK) != 0)
    GTEST_SKIP() << "the sample drawing or the shipped font is absent";
  if (!mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the output cannot be read";
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string input = dir.path + "entities-2d.dxf";
  ASSERT_EQ(0, ::symlink(sample.c_str(), input.c_str()));
  ASSERT_EQ(0, ::symlink(font.c_str(), (dir.path + "txt.shx").c_str()));
  int errors = 0, status = 0;
  const std::map<std::string, int> before = modelCounts(input, errors, status);
  ASSERT_EQ(0, status);
  ASSERT_GT(before.count("TEXT") ? before.at("TEXT") : 0, 0) << "the sample holds texts";

  const std::string output = dir.path + "out.dxf";
  std::string printed;
  ASSERT_EQ(0, runProgram(std::string(SHEETMILL_PROGRAM) + " '" + input + "' '" + output + "' /X=2", printed))
      << printed;
  EXPECT_EQ(std::string::npos, printed.find("not applied")) << printed;
  const std::map<std::string, int> after = modelCounts(output, errors, status);
  ASSERT_EQ(0, status);
  EXPECT_EQ(0, errors);
  EXPECT_EQ(0u, after.count("TEXT")) << printed;
  const int polylinesBefore = before.count("LWPOLYLINE") ? before.at("LWPOLYLINE") : 0;
  EXPECT_GT(after.count("LWPOLYLINE") ? after.at("LWPOLYLINE") : 0, polylinesBefore);
}
}  // namespace
