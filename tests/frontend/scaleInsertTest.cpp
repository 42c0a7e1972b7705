// "/SCALE=" and "/INSERT=" through the front end's export on sample drawings: the scaled
// drawing's model-space entities grow by the factor by the rule of their class (checked per
// handle against the same conversion without the switch), its header follows; the inserted
// drawing's model-space entities join the output's model space after its own, their base
// point at the origin. Bad switches and inputs fail with their code and leave no output.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "database/objects/OdDbSortentsTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "frontend/sheetmill.h"
#include "frontend/text_utf8.h"
#include "geometry/OdGeExtents3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/in_process_run.h"
#include "tests/frontend/program_support.h"
#include "tests/frontend/temp_folder.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace scaleInsertTestFile {

namespace
{
// One model-space entity as read back: its class, and its extents when it has them.
struct Placed
{
  OdUInt64 handle = 0;
  std::string type;
  bool hasExtents = false;
  OdGeExtents3d extents;
};

// What the tests read of a drawing: the model-space entities in order and a few header values.
struct Drawing
{
  int code = 0;  // the load's error, 0 when it loaded
  std::vector<Placed> model;
  double ltscale = 0;
  int lunits = 0;
  OdGePoint3d insbase;
  std::set<std::string> blocks, layers;
};

std::set<std::string> recordNames(const OdDbObjectId& tableId)
{
  std::set<std::string> names;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject().get());
  if (table.isNull()) return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(it->getRecordId().openObject().get());
    if (!record.isNull()) names.insert(to_utf8(record->getName()));
  }
  return names;
}

Drawing readDrawing(const std::string& path)
{
  Drawing d;
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(path));
    d.ltscale = db->getLTSCALE();
    d.lunits = db->getLUNITS();
    d.insbase = db->getINSBASE();
    d.blocks = recordNames(db->getBlockTableId());
    d.layers = recordNames(db->getLayerTableId());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
      if (entity.isNull()) continue;
      Placed p;
      p.handle = OdUInt64(entity->objectId().getHandle());
      p.type = to_utf8(entity->isA()->getDxfClassName());
      // Polyface and polygon meshes are POLYLINE records but keep their geometry.
      const std::string cls = to_utf8(entity->isA()->getClassName());
      if (cls == "AcDbPolyFaceMesh" || cls == "AcDbPolygonMesh") p.type += " (mesh)";
      try {
        p.hasExtents = entity->getGeomExtents(p.extents) == eOk && p.extents.isValidExtents();
      } catch (const OdError&) {
      }
      d.model.push_back(p);
    }
  } catch (const OdError& e) {
    d.code = int(e.code());
  }
  return d;
}

// A copy of the drawing with another INSBASE, saved as R2000 DWG by the kit.
bool saveWithBasePoint(const std::string& from, const std::string& to, const OdGePoint3d& base)
{
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  try {
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(from));
    db->setINSBASE(base);
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(to), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2000, false, 16);
    return true;
  } catch (const OdError& e) {
    ADD_FAILURE() << "cannot save " << to << ": " << e.code();
    return false;
  }
}

bool near(const OdGePoint3d& a, const OdGePoint3d& b)
{
  const double tolerance = 1e-6 * (1.0 + a.asVector().length());
  return a.distanceTo(b) <= tolerance;
}

std::string text(const OdGePoint3d& p)
{
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ", " << p.z << ")";
  return out.str();
}

std::map<std::string, int> typeCounts(const std::vector<Placed>& entities, size_t from = 0, size_t count = size_t(-1))
{
  std::map<std::string, int> counts;
  for (size_t i = from; i < entities.size() && i - from < count; ++i) ++counts[entities[i].type];
  return counts;
}

std::string fileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool exists(const std::string& path)
{
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

class ScaleInsert : public InProcessRun
{
protected:
  ScaleInsert() : InProcessRun("fescale") {}
};

// The classes whose geometry a scale multiplies; the others keep theirs.
const std::set<std::string> kScaled = {"POINT",  "INSERT", "LINE",     "ARC",     "LWPOLYLINE",
                                       "SPLINE", "CIRCLE", "POLYLINE", "ELLIPSE", "TEXT", "ATTDEF", "ACAD_TABLE"};
}  // namespace

TEST_F(ScaleInsert, ScaleMultipliesModelSpaceByTheRuleOfEachClass)
{
  MC_REQUIRE_DATA();
  const char* const samples[] = {"dwg/r2000/Line.dwg",     "dwg/r2000/Arc.dwg",        "dwg/r2000/circle.dwg",
                                 "dwg/r2000/Ellipse.dwg",  "dwg/r2000/Spline.dwg",     "dwg/r2000/Polyline.dwg",
                                 "dwg/r2000/PolyLine2D.dwg", "dwg/r2000/PolyLine3D.dwg", "dwg/r2000/Text.dwg",
                                 "dwg/r2000/entities-2d.dwg", "dwg/r2004/material.dwg", "dwg/r2010/example_2010.dwg"};
  int scaled = 0, kept = 0;
  std::set<std::string> scaledTypes;
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    const std::string input = mc_data_path(sample);
    const std::string before = fileBytes(input);
    // The same conversion without the switch is the reference, so that only the scale differs.
    // A 2010 solid's history has no form in R2000: the conversion names it left out (result 2).
    const int expected = std::string(sample) == "dwg/r2010/example_2010.dwg" ? 2 : 0;
    ASSERT_EQ(expected, convert(input, dir + "plain.dwg", "/2000")) << printed;
    ASSERT_EQ(expected, convert(input, dir + "scaled.dwg", "/2000 /SCALE=2.5 /UNITS=4")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Scale: model space by 2.5")) << printed;
    EXPECT_EQ(before, fileBytes(input));
    const Drawing plain = readDrawing(dir + "plain.dwg"), big = readDrawing(dir + "scaled.dwg");
    ASSERT_EQ(0, plain.code);
    ASSERT_EQ(0, big.code);
    EXPECT_DOUBLE_EQ(2.5, big.ltscale);
    EXPECT_EQ(4, big.lunits);
    ASSERT_EQ(plain.model.size(), big.model.size());
    for (size_t i = 0; i < plain.model.size(); ++i) {
      const Placed& a = plain.model[i];
      const Placed& b = big.model[i];
      ASSERT_EQ(a.handle, b.handle);
      ASSERT_EQ(a.type, b.type);
      if (!a.hasExtents || !b.hasExtents) {
        EXPECT_EQ(a.hasExtents, b.hasExtents) << a.type << " " << a.handle;
        continue;
      }
      const double f = kScaled.count(a.type) ? 2.5 : 1.0;
      const OdGePoint3d low(a.extents.minPoint().x * f, a.extents.minPoint().y * f, a.extents.minPoint().z * f);
      const OdGePoint3d high(a.extents.maxPoint().x * f, a.extents.maxPoint().y * f, a.extents.maxPoint().z * f);
      EXPECT_TRUE(near(low, b.extents.minPoint()) && near(high, b.extents.maxPoint()))
          << a.type << " " << a.handle << ": expected " << text(low) << "-" << text(high) << ", got "
          << text(b.extents.minPoint()) << "-" << text(b.extents.maxPoint());
      if (f != 1.0) {
        ++scaled;
        scaledTypes.insert(a.type);
      } else {
        ++kept;
      }
    }
  }
  std::printf("scaled %d entities of %zu classes, %d kept their geometry\n", scaled, scaledTypes.size(), kept);
  EXPECT_GE(scaledTypes.size(), 7u);
}

// A factor not above 0 fails the file on LTSCALE before any change: no output, the input
// unchanged. "/UNITS=" outside 1 to 5 leaves LUNITS; a factor of 1e-6 or less is ignored.
TEST_F(ScaleInsert, BadFactorsAndUnits)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2000/Line.dwg");
  const std::string before = fileBytes(input);
  EXPECT_GT(-100, convert(input, dir + "neg.dwg", "/2000 /SCALE=-2"));
  EXPECT_NE(std::string::npos, printed.find("Scale: failed")) << printed;
  EXPECT_FALSE(exists(dir + "neg.dwg"));
  EXPECT_EQ(before, fileBytes(input));

  const Drawing original = readDrawing(input);
  ASSERT_EQ(0, original.code);
  const struct
  {
    const char* switches;
    double ltscale;
    int lunits;
  } cases[] = {
      {"/2000 /SCALE=3 /UNITS=6", 3.0, original.lunits},
      {"/2000 /SCALE=3 /UNITS=0", 3.0, original.lunits},
      {"/2000 /SCALE=3 /UNITS=1", 3.0, 1},
      {"/2000 /SCALE=0.0000001 /UNITS=4", original.ltscale, original.lunits},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    ASSERT_EQ(0, convert(input, dir + "out.dwg", c.switches)) << printed;
    const Drawing out = readDrawing(dir + "out.dwg");
    EXPECT_DOUBLE_EQ(c.ltscale, out.ltscale);
    EXPECT_EQ(c.lunits, out.lunits);
  }
}

// The inserted drawing's model space follows the output's own entities, moved so that its
// base point lands on the origin; its layers come along, the working block does not stay.
TEST_F(ScaleInsert, InsertAddsTheOtherDrawingsModelSpaceAtItsBasePoint)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* into;
    const char* inserted;
    OdGePoint3d base;
    const char* output;
  } cases[] = {
      {"dwg/r2000/Text.dwg", "dwg/r2000/circle.dwg", OdGePoint3d(1, 2, 0), "out.dwg"},
      {"dwg/r2000/Line.dwg", "dwg/r2000/Polyline.dwg", OdGePoint3d(-10, 0, 5), "out.dwg"},
      {"dwg/r2004/material.dwg", "dwg/r2000/Arc.dwg", OdGePoint3d(0, 0, 0), "out.dwg"},
      {"dwg/r2000/entities-2d.dwg", "dwg/r2000/Line.dwg", OdGePoint3d(3, 4, 0), "out.dxf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.into) + " + " + c.inserted);
    const std::string into = mc_data_path(c.into);
    const std::string inserted = dir + "inserted.dwg";
    ASSERT_TRUE(saveWithBasePoint(mc_data_path(c.inserted), inserted, c.base));
    const std::string insertedBytes = fileBytes(inserted);
    const Drawing a = readDrawing(into), b = readDrawing(inserted);
    ASSERT_EQ(0, a.code);
    ASSERT_EQ(0, b.code);
    ASSERT_FALSE(b.model.empty());
    const std::string out = dir + c.output;
    ASSERT_EQ(0, convert(into, out, "/2000 /INSERT=\"" + inserted + "\"")) << printed;
    EXPECT_NE(std::string::npos, printed.find("Insert: " + inserted + " ok, " + std::to_string(b.model.size()) +
                                              " entities"))
        << printed;
    EXPECT_EQ(insertedBytes, fileBytes(inserted));
    const Drawing o = readDrawing(out);
    ASSERT_EQ(0, o.code);
    ASSERT_EQ(a.model.size() + b.model.size(), o.model.size());
    EXPECT_EQ(typeCounts(a.model), typeCounts(o.model, 0, a.model.size()));
    EXPECT_EQ(typeCounts(b.model), typeCounts(o.model, a.model.size()));
    for (size_t i = 0; i < b.model.size(); ++i) {
      const Placed& from = b.model[i];
      const Placed& to = o.model[a.model.size() + i];
      ASSERT_EQ(from.type, to.type);
      ASSERT_EQ(from.hasExtents, to.hasExtents) << from.type;
      if (!from.hasExtents) continue;
      const OdGeVector3d shift = c.base.asVector();
      EXPECT_TRUE(near(from.extents.minPoint() - shift, to.extents.minPoint()) &&
                  near(from.extents.maxPoint() - shift, to.extents.maxPoint()))
          << from.type << ": expected " << text(from.extents.minPoint() - shift) << ", got "
          << text(to.extents.minPoint());
    }
    for (const std::string& layer : b.layers) EXPECT_EQ(1u, o.layers.count(layer)) << layer;
    for (const std::string& block : o.blocks) EXPECT_EQ(std::string::npos, block.find("SHEETMILL$INSERT")) << block;
  }
}

// The inserted drawing's draw order comes along: its entities are drawn in the output's model
// space in the order they were drawn in their own.
TEST_F(ScaleInsert, InsertKeepsTheInsertedDrawingsDrawOrder)
{
  MC_REQUIRE_DATA();
  const std::string into = mc_data_path("dwg/r2000/Text.dwg");
  const std::string inserted = dir + "drawn.dwg";
  std::vector<OdUInt64> wanted;  // the inserted entities' handles in their draw order
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2000/sample_2000.dwg")));
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdArray<OdDbObjectId> ids;
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step()) ids.append(it->objectId());
    ASSERT_GE(ids.size(), 3u);
    // The last drawn first.
    OdArray<OdDbObjectId> last;
    last.append(ids.last());
    model->getSortentsTable(true)->moveToBottom(last);
    for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step())
      wanted.push_back(OdUInt64(it->objectId().getHandle()));
    ASSERT_EQ(OdUInt64(ids.last().getHandle()), wanted.front());
    model.release();
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(inserted), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2000, false, 16);
  }
  const Drawing a = readDrawing(into), b = readDrawing(inserted);
  ASSERT_EQ(0, a.code);
  ASSERT_EQ(wanted.size(), b.model.size());
  const std::string out = dir + "out.dwg";
  ASSERT_EQ(0, convert(into, out, "/2000 /INSERT=\"" + inserted + "\"")) << printed;
  // The output's model space in draw order: the inserted entities (those after the drawing's own
  // in entity order), matched by their place in the inserted drawing's entity order.
  FrontEndKit kit;
  kit.host().meter().setQuiet(true);
  OdDbDatabasePtr db = kit.host().readFile(from_utf8(out));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  std::map<OdUInt64, size_t> place;  // output handle -> index in the inserted drawing's entity order
  size_t index = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step(), ++index)
    if (index >= a.model.size()) place[OdUInt64(it->objectId().getHandle())] = index - a.model.size();
  std::vector<OdUInt64> got;
  for (OdDbObjectIteratorPtr it = model->newIterator(true, true, true); !it->done(); it->step()) {
    auto found = place.find(OdUInt64(it->objectId().getHandle()));
    if (found != place.end()) got.push_back(b.model[found->second].handle);
  }
  EXPECT_EQ(wanted, got);
}

// A bare "/INSERT", a drawing to insert that is missing, of another kind, or no drawing at
// all: the code, a line, no output file.
TEST_F(ScaleInsert, BadDrawingsToInsert)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2000/Line.dwg");
  std::ofstream(dir + "words.dwg") << "This is a text file and no drawing at all, only words.\n";
  std::ofstream(dir + "words.txt") << "words\n";
  const struct
  {
    std::string switches;
    bool exact;
    int code;
    const char* line;
  } cases[] = {
      {"/INSERT", true, -46, "Error: /INSERT names no drawing"},
      {"/INSERT=", true, -46, "Error: /INSERT= names no drawing"},
      {"/INSERT=" + dir + "missing.dwg", true, -19, "Error: the drawing to insert"},
      {"/INSERT=" + dir + "words.txt", true, -33, "Error: wrong extension of the drawing to insert"},
      {"/INSERT=" + dir + "words.dwg", false, -100, "Loading Error...Translation aborted."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.switches);
    const int result = convert(input, dir + "out.dwg", "/2000 " + c.switches);
    if (c.exact) EXPECT_EQ(c.code, result);
    else EXPECT_GT(c.code, result);
    EXPECT_NE(std::string::npos, printed.find(c.line)) << printed;
    EXPECT_FALSE(exists(dir + "out.dwg"));
  }
}

// A drawing to insert whose model space holds an entity that cannot take the move to its
// base point: the insert fails and is taken back whole, and the output is the drawing as the
// same conversion without "/INSERT=" writes it (entities, layers, blocks), with the failure
// reported and counted.
TEST_F(ScaleInsert, AFailedInsertIsTakenBackAndTheDrawingSavedWithoutIt)
{
  MC_REQUIRE_DATA();
  const std::string input = mc_data_path("dwg/r2000/Text.dwg");
  const std::string inserted = dir + "unmovable.dwg";
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    // The first surface of this drawing cannot be moved to the base point: its SAB data is
    // given a record the ACIS model does not read (a keyword tag no reader knows), so no
    // transform moves its body.
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2004/Surface.dwg")));
    // A layer of its own, so that the merged layer shows when it is not taken back.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OD_T("UNMOVABLE"));
    const OdDbObjectId layerId =
        OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
    layer.release();
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
    OdDbEntityPtr first = model->newIterator()->entity(OdDbObject::kForWrite);
    ASSERT_FALSE(first.isNull());
    first->setLayer(layerId);
    first.release();
    bool spoiled = false;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done() && !spoiled; it->step()) {
      OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
      OdDbModelerGeometryImpl* modeler =
          entity.isNull() ? nullptr : dynamic_cast<OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(entity.get()));
      if (!modeler) continue;
      OdDbAcisBlock data = modeler->acisData();
      const std::size_t body = data.data.find(std::string("\x0d\x04" "body"));
      ASSERT_TRUE(data.present && data.binary && body != std::string::npos);
      data.data[body] = char(99);
      modeler->setAcisData(data);
      spoiled = true;
    }
    ASSERT_TRUE(spoiled);
    model.release();
    db->setINSBASE(OdGePoint3d(1, 2, 0));
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(inserted), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2004, false, 16);
  }
  const Drawing toInsert = readDrawing(inserted);
  ASSERT_EQ(0, toInsert.code);
  ASSERT_EQ(1u, toInsert.layers.count("UNMOVABLE"));
  ASSERT_EQ(0, convert(input, dir + "plain.dwg", "/2000")) << printed;
  const int result = convert(input, dir + "out.dwg", "/2000 /INSERT=\"" + inserted + "\"");
  EXPECT_EQ(-100 - int(eGeneralModelingFailure), result) << printed;
  EXPECT_NE(std::string::npos, printed.find("Insert: " + inserted + " failed, nothing of it is kept")) << printed;
  EXPECT_NE(std::string::npos, printed.find("cannot take the transform")) << printed;
  EXPECT_NE(std::string::npos, printed.find("Save: ok")) << printed;
  const Drawing plain = readDrawing(dir + "plain.dwg"), out = readDrawing(dir + "out.dwg");
  ASSERT_EQ(0, out.code);
  ASSERT_EQ(plain.model.size(), out.model.size());
  for (size_t i = 0; i < plain.model.size(); ++i) {
    EXPECT_EQ(plain.model[i].handle, out.model[i].handle);
    EXPECT_EQ(plain.model[i].type, out.model[i].type);
  }
  EXPECT_EQ(plain.layers, out.layers);
  EXPECT_EQ(plain.blocks, out.blocks);
}

// ezdxf's reading (a black box) of each model-space dimension of a DXF file, in order: a line
// "DIM <block name> <entity types of its block>" each.
std::string dimensionBlocks(const std::string& path)
{
  std::string text;
  const int rc = mc_python_text("-c import ezdxf, sys\n"
                                "d = ezdxf.readfile(sys.argv[1])\n"
                                "for e in d.modelspace().query('DIMENSION'):\n"
                                "    b = d.blocks.get(e.dxf.geometry)\n"
                                "    print('DIM', e.dxf.geometry, ' '.join(x.dxftype() for x in b) if b else '-')\n",
                                {path}, text);
  EXPECT_EQ(0, rc) << text;
  return text;
}

std::vector<std::string> linesOf(const std::string& text)
{
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The kinds of the block's entities of a "DIM" line, without the block's name.
std::string contentsOf(const std::string& line)
{
  const size_t name = line.find(' '), after = line.find(' ', name + 1);
  return after == std::string::npos ? std::string() : line.substr(after + 1);
}

std::string nameOf(const std::string& line)
{
  const size_t name = line.find(' '), after = line.find(' ', name + 1);
  return line.substr(name + 1, after - name - 1);
}

// The inserted drawing's anonymous blocks are its own: each inserted dimension draws the block
// its drawing gave it (not the host's block of the same name), under a name no host dimension
// uses, and the host's dimensions keep theirs; no record is owned twice.
TEST_F(ScaleInsert, InsertedAnonymousBlocksKeepTheirOwnContents)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string host = mc_data_path("dxf/ascii/r2010/example_2010.dxf");
  const std::string inserted = mc_data_path("dxf/ascii/r2000/example_2000.dxf");
  const std::vector<std::string> own = linesOf(dimensionBlocks(host)), theirs = linesOf(dimensionBlocks(inserted));
  ASSERT_GE(own.size(), 5u);
  ASSERT_GE(theirs.size(), 5u);
  ASSERT_EQ(0, convert(host, dir + "out.dxf", "/INSERT=" + inserted)) << printed;
  EXPECT_EQ(std::string::npos, printed.find("Duplicate ownership")) << printed;
  const std::vector<std::string> out = linesOf(dimensionBlocks(dir + "out.dxf"));
  ASSERT_EQ(own.size() + theirs.size(), out.size());
  std::set<std::string> hostNames;
  for (size_t i = 0; i < own.size(); ++i) {
    EXPECT_EQ(own[i], out[i]);
    hostNames.insert(nameOf(out[i]));
  }
  int renamed = 0;
  for (size_t i = 0; i < theirs.size(); ++i) {
    const std::string& got = out[own.size() + i];
    SCOPED_TRACE(theirs[i] + " -> " + got);
    EXPECT_EQ(contentsOf(theirs[i]), contentsOf(got));
    EXPECT_EQ(0u, hostNames.count(nameOf(got)));
    if (nameOf(got) != nameOf(theirs[i])) ++renamed;
  }
  EXPECT_GE(renamed, 5);
}

// A text keeps one elevation for both its points: "/SCALE=" multiplies the z of TEXT, ATTDEF
// and ATTRIB by the factor once, as it does the INSERT that holds the attribute (read back by
// ezdxf against the same conversion without the switch).
TEST_F(ScaleInsert, ScaleMultipliesTheElevationOfTextsOnce)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "ezdxf is not installed";
  const std::string input = mc_data_path("dxf/ascii/r12/entities-3d.dxf");
  ASSERT_EQ(0, convert(input, dir + "plain.dxf", "")) << printed;
  ASSERT_EQ(0, convert(input, dir + "scaled.dxf", "/SCALE=2")) << printed;
  const char* script = "-c import ezdxf, sys\n"
                       "d = ezdxf.readfile(sys.argv[1])\n"
                       "for e in d.modelspace().query('TEXT ATTDEF INSERT'):\n"
                       "    print(e.dxftype(), e.dxf.handle, *e.dxf.insert)\n"
                       "    if e.dxftype() == 'INSERT':\n"
                       "        for a in e.attribs: print('ATTRIB', a.dxf.handle, *a.dxf.insert)\n";
  std::string plainText, scaledText;
  ASSERT_EQ(0, mc_python_text(script, {dir + "plain.dxf"}, plainText)) << plainText;
  ASSERT_EQ(0, mc_python_text(script, {dir + "scaled.dxf"}, scaledText)) << scaledText;
  const std::vector<std::string> plain = linesOf(plainText), scaled = linesOf(scaledText);
  ASSERT_EQ(plain.size(), scaled.size()) << plainText << scaledText;
  std::set<std::string> kinds;
  for (size_t i = 0; i < plain.size(); ++i) {
    SCOPED_TRACE(plain[i] + " | " + scaled[i]);
    std::istringstream a(plain[i]), b(scaled[i]);
    std::string kindA, kindB, handleA, handleB;
    double pa[3], pb[3];
    a >> kindA >> handleA >> pa[0] >> pa[1] >> pa[2];
    b >> kindB >> handleB >> pb[0] >> pb[1] >> pb[2];
    ASSERT_EQ(kindA + handleA, kindB + handleB);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(2 * pa[k], pb[k], 1e-9) << "coordinate " << k;
    if (pa[2] != 0) kinds.insert(kindA);
  }
  // Each kind is there with a z that is not 0.
  EXPECT_EQ((std::set<std::string>{"ATTDEF", "ATTRIB", "INSERT", "TEXT"}), kinds);
}

}  // namespace scaleInsertTestFile
}  // namespace
