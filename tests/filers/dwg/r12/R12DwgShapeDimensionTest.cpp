// Shapes and dimensions through R12 DWG: every field their records carry survives a save as
// R12 DWG and a read back, for drawings made here (every dimension kind of R12) and for the
// sample drawings that hold them. Saved as later releases, shapes keep their fields, and
// dimensions read from R12 go out as references of their blocks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimensionImpl.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbAlignedDimensionImpl.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/entities/OdDbShape.h"
#include "database/entities/OdDbShapeImpl.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdError.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace r12DwgShapeDimensionTestFile {

namespace {
std::string num(double v)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return text;
}

std::string pt(const OdGePoint3d& p) { return "(" + num(p.x) + " " + num(p.y) + " " + num(p.z) + ")"; }
std::string pt(const OdGePoint2d& p) { return "(" + num(p.x) + " " + num(p.y) + ")"; }
std::string vec(const OdGeVector3d& v) { return "(" + num(v.x) + " " + num(v.y) + " " + num(v.z) + ")"; }

std::string nameOf(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? std::string("-") : std::string(record->getName().ansiChars());
}

// One line per shape: every field of its R12 record (without number and style: what DXF,
// which names the shape, keeps without the shape file).
std::string shapeLine(const OdDbShape* shape, bool numbered = true)
{
  const std::string number =
      numbered ? "#" + std::to_string(shape->shapeNumber()) + " style " + nameOf(shape->shapeStyleId()) + " " : "";
  return "shape " + number + "at " + pt(shape->position()) + " size " + num(shape->shapeSize()) + " rot " + num(shape->shapeRotation()) +
         " wf " + num(shape->widthFactor()) + " obl " + num(shape->obliqueAngle()) + " th " +
         num(shape->thickness()) + " n " + vec(shape->normal());
}

// One line per dimension: the common fields and the kind's points.
std::string dimensionLine(const OdDbEntity* entity)
{
  const auto* d = dynamic_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(entity));
  if (!d) return "no dimension implementation";
  std::string text = std::string(entity->isA()->getClassName().ansiChars()) + " block " + nameOf(d->m_blockId) +
                     " style " + nameOf(d->m_dimStyleId) + " 10" + pt(d->m_defPoint) + " 11" +
                     pt(d->m_textPosition) + " elev " + num(d->m_elevation) + " 12" + pt(d->m_blockPosition) +
                     " 70=" + std::to_string(d->typeAndFlags()) + " '" + d->m_dimText.ansiChars() + "' 53=" +
                     num(d->m_textRotation) + " 51=" + num(d->m_horizontalRotation) + " 54=" +
                     num(d->m_blockRotation) + " 52=" + num(d->m_obliqueAngle) + " n " + vec(d->m_normal);
  if (const auto* al = dynamic_cast<const OdDbAlignedDimensionImpl*>(d))
    text += " 13" + pt(al->m_xLine1Point) + " 14" + pt(al->m_xLine2Point);
  if (const auto* rot = dynamic_cast<const OdDbRotatedDimensionImpl*>(d)) text += " 50=" + num(rot->m_rotation);
  if (const auto* a3 = dynamic_cast<const OdDb3PointAngularDimensionImpl*>(d))
    text += " 13" + pt(a3->m_xLine1Point) + " 14" + pt(a3->m_xLine2Point) + " 15" + pt(a3->m_centerPoint);
  if (const auto* a2 = dynamic_cast<const OdDb2LineAngularDimensionImpl*>(d)) text += " 16" + pt(a2->arcPointInPlane());
  if (const auto* rad = dynamic_cast<const OdDbRadialDimensionImpl*>(d))
    text += " 15" + pt(rad->m_chordPoint) + " 40=" + num(rad->m_leaderLength);
  if (const auto* ord = dynamic_cast<const OdDbOrdinateDimensionImpl*>(d))
    text += " 13" + pt(ord->m_definingPoint) + " 14" + pt(ord->m_leaderEndPoint);
  return text;
}

class R12DwgShapeDimensionTest : public DxfLoadTest
{
protected:
  // The shapes and dimensions of every block, block by block in table order.
  enum Shapes
  {
    kShapesWhole,
    kShapesUnnumbered,
    kNoShapes
  };
  std::string summary(int* shapes = nullptr, int* dimensions = nullptr, Shapes withShapes = kShapesWhole)
  {
    std::string text;
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
        if (entity.isNull()) continue;
        if (auto* shape = dynamic_cast<OdDbShape*>(entity.get())) {
          if (withShapes != kNoShapes) text += shapeLine(shape, withShapes == kShapesWhole) + "\n";
          if (shapes) ++*shapes;
        } else if (dynamic_cast<OdDbDimension*>(entity.get())) {
          text += dimensionLine(entity.get()) + "\n";
          if (dimensions) ++*dimensions;
        }
      }
    }
    return text;
  }

  std::string saveR12(int& code, int type = kDbSaveDwg) { return saved(type, 16, code); }

  // Saved as R12 of the type and read back, the drawing has the same summary.
  void expectKeptThrough(int type, Shapes shapes)
  {
    const std::string before = summary(nullptr, nullptr, shapes);
    int code = 0;
    const std::string bytes = saveR12(code, type);
    ASSERT_EQ(0, code) << warnings();
    ASSERT_EQ(0, load(bytes)) << warnings();
    EXPECT_EQ(before, summary(nullptr, nullptr, shapes)) << (type == kDbSaveDwg ? "R12 DWG" : "R12 DXF");
  }

  void buildEveryKind();

  // Appends the entity to model space of the loaded drawing.
  void addToModel(OdDbEntity* entity)
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(model.isNull());
    model->appendOdDbEntity(entity);
  }
};

// Values off every default, one set per dimension kind of R12.
void fillDimension(OdDbEntity* entity, const OdDbObjectId& block, const OdDbObjectId& style, int seed)
{
  auto* d = dynamic_cast<OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(entity));
  ASSERT_NE(nullptr, d);
  const double s = seed;
  d->m_blockId = block;
  d->m_dimStyleId = style;
  d->m_defPoint = OdGePoint3d(1 + s, 2, 3);
  d->m_textPosition = OdGePoint2d(4, 5 + s);
  d->m_elevation = 0.5;
  d->m_blockPosition = OdGePoint2d(0.25, -0.75);
  d->m_userTextPosition = true;
  d->m_ownsBlock = seed % 2 == 0;
  d->m_ordinateUsesXAxis = seed == 6;
  d->m_dimText = OD_T("<> mm");
  d->m_textRotation = 0.125;
  d->m_horizontalRotation = 0.375;
  d->m_blockRotation = 0.625;
  d->m_normal = OdGeVector3d(0, 0.6, 0.8);
  if (auto* al = dynamic_cast<OdDbAlignedDimensionImpl*>(d)) {
    al->m_xLine1Point = OdGePoint3d(7, 8, 9);
    al->m_xLine2Point = OdGePoint3d(10, 11, 12);
    al->m_obliqueAngle = 0.5;
  }
  if (auto* rot = dynamic_cast<OdDbRotatedDimensionImpl*>(d)) rot->m_rotation = 0.75;
  if (auto* a3 = dynamic_cast<OdDb3PointAngularDimensionImpl*>(d)) {
    a3->m_xLine1Point = OdGePoint3d(13, 14, 15);
    a3->m_xLine2Point = OdGePoint3d(16, 17, 18);
    a3->m_centerPoint = OdGePoint3d(19, 20, 21);
  }
  // The arc point lies in the dimension plane (at its elevation); the summary shows it there.
  if (auto* a2 = dynamic_cast<OdDb2LineAngularDimensionImpl*>(d)) a2->setArcPointFromPlane(22, 23);
  if (auto* rad = dynamic_cast<OdDbRadialDimensionImpl*>(d)) {
    rad->m_chordPoint = OdGePoint3d(24, 25, 26);
    rad->m_leaderLength = 2.5;
  }
  if (auto* ord = dynamic_cast<OdDbOrdinateDimensionImpl*>(d)) {
    ord->m_definingPoint = OdGePoint3d(27, 28, 29);
    ord->m_leaderEndPoint = OdGePoint3d(30, 31, 32);
  }
}
}  // namespace

// Model space of SHAPE1 (a drawing with a shape file style) with a shape and one dimension of
// each kind added, every field off its default.
void R12DwgShapeDimensionTest::buildEveryKind()
{
  // A drawing with a shape file style ("SHAPE1" holds one) and a block for the dimensions.
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/SHAPE1.DWG")))) << warnings();
    OdDbObjectId style;
    {
      int shapes = 0;
      summary(&shapes);
      ASSERT_EQ(1, shapes);
    }
    OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(drawing->db()->getTextStyleTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step()) style = it->getRecordId();
    ASSERT_FALSE(style.isNull());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("*D"));
    {
      OdDbSymbolTablePtr blocks =
          OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject(OdDbObject::kForWrite).get());
      blocks->add(block.get());
    }
    const OdDbObjectId blockId = block->objectId();
    block = nullptr;

    OdDbShapePtr shape = OdDbShape::createObject();
    shape->setNormal(OdGeVector3d(0.6, 0, 0.8));
    shape->setPosition(OdGePoint3d(3, 4, 5));
    shape->setShapeSize(2.5);
    shape->setShapeRotation(0.25);
    shape->setWidthFactor(-1.5);
    shape->setObliqueAngle(0.125);
    shape->setThickness(0.75);
    shape->setShapeNumber(131);
    shape->setShapeStyleId(style);
    addToModel(shape.get());
    shape = nullptr;

    OdDbEntityPtr kinds[] = {OdDbRotatedDimension::createObject(),      OdDbAlignedDimension::createObject(),
                             OdDb2LineAngularDimension::createObject(), OdDbDiametricDimension::createObject(),
                             OdDbRadialDimension::createObject(),       OdDb3PointAngularDimension::createObject(),
                             OdDbOrdinateDimension::createObject()};
    const OdDbObjectId dimStyle = OdDbDatabaseImpl::getImpl(drawing->db())->getDIMSTYLE();
    ASSERT_FALSE(dimStyle.isNull());
    int seed = 0;
    for (OdDbEntityPtr& kind : kinds) {
      fillDimension(kind.get(), blockId, dimStyle, seed++);
      addToModel(kind.get());
      kind = nullptr;
    }
}

// A shape and one dimension of each kind, every field off its default, read back from R12 DWG
// as they were saved: the kind from the type in the dimension's flags, its block, points,
// texts, angles, flags, normal and style.
TEST_F(R12DwgShapeDimensionTest, EveryKindKeepsItsFieldsThroughR12Dwg)
{
  MC_REQUIRE_DATA();
  ASSERT_NO_FATAL_FAILURE(buildEveryKind());
  int shapes = 0, dimensions = 0;
  summary(&shapes, &dimensions);
  ASSERT_EQ(2, shapes);
  ASSERT_EQ(7, dimensions);
  ASSERT_NO_FATAL_FAILURE(expectKeptThrough(kDbSaveDwg, kShapesWhole));
  // R12 DXF carries the fields as well; a shape goes there by its name, which only its shape
  // file knows (not in the sample folder).
  expectKeptThrough(kDbSaveDxf, kShapesUnnumbered);
}

// Each sample drawing of R12 and older that holds shapes or dimensions: what they read as
// (a shape number and a style, a dimension's block and text position) and the same again
// after a save as R12 DWG and a read back, then as R12 DXF (without the shape's number).
TEST_F(R12DwgShapeDimensionTest, SampleShapesAndDimensionsSurviveR12Dwg)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    int shapes;
    int dimensions;
  } cases[] = {
      {"dwg/r12/SHAPE1.DWG", 1, 0},
      {"dwg/r12/DIM1.DWG", 0, 1},
      {"dwg/pre-r12/r9-entities.dwg", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(c.file)))) << warnings();
    int shapes = 0, dimensions = 0;
    const std::string before = summary(&shapes, &dimensions);
    EXPECT_EQ(c.shapes, shapes);
    EXPECT_EQ(c.dimensions, dimensions);
    // What the records hold is read, not left at the defaults.
    EXPECT_EQ(std::string::npos, before.find("shape #0")) << before;
    EXPECT_EQ(std::string::npos, before.find("style - at")) << before;
    EXPECT_EQ(std::string::npos, before.find("block -")) << before;
    EXPECT_EQ(std::string::npos, before.find("11(0 0)")) << before;
    ASSERT_NO_FATAL_FAILURE(expectKeptThrough(kDbSaveDwg, kShapesWhole));
    expectKeptThrough(kDbSaveDxf, kShapesUnnumbered);
  }
}

// The R12 DXF samples with dimensions: each DIMENSION record becomes the kind its group 70
// names (bits 32, 64 and 128 are flags), with its block and points, and keeps them through
// R12 DWG and R12 DXF. A SHAPE record brings its position, size and angles.
TEST_F(R12DwgShapeDimensionTest, R12DxfDimensionsReadAsTheirKindAndSurviveR12Dwg)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    const char* counts;
    const char* shape;
  } cases[] = {
      // Group 70: 0 5 2 4 131 6 70 1 1 0 0.
      {"dxf/ascii/r12/sample_AC1009_ascii.dxf",
       " AcDb2LineAngularDimension=1 AcDb3PointAngularDimension=1 AcDbAlignedDimension=2 AcDbDiametricDimension=1"
       " AcDbOrdinateDimension=2 AcDbRadialDimension=1 AcDbRotatedDimension=3",
       nullptr},
      // Group 70: 1 6 70 2 6 0 0 0 0.
      {"dxf/ascii/r12/example_r12.dxf",
       " AcDb2LineAngularDimension=1 AcDbAlignedDimension=1 AcDbOrdinateDimension=3 AcDbRotatedDimension=4", nullptr},
      {"dxf/ascii/r12/entities-2d.dxf", " AcDbAlignedDimension=1", "at (6 6 0) size 1 rot 0.523598776 wf 1"},
      {"dxf/ascii/r12/entities-3d.dxf", " AcDbAlignedDimension=1", nullptr},
      {"dxf/ascii/pre-r12/r10-entities.dxf", " AcDbAlignedDimension=1", nullptr},
      {"dxf/ascii/pre-r12/r2.6-entities.dxf", " AcDbAlignedDimension=1", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(c.file)))) << warnings();
    std::string counts;
    for (const auto& e : entityCounts())
      if (e.first.find("Dimension") != std::string::npos) counts += " " + e.first + "=" + std::to_string(e.second);
    EXPECT_EQ(std::string(c.counts), counts);
    const std::string before = summary(nullptr, nullptr, kNoShapes);
    EXPECT_EQ(std::string::npos, before.find("block -")) << before;
    EXPECT_EQ(std::string::npos, before.find("10(0 0 0) 11(0 0)")) << before;
    if (c.shape) {
      const std::string shapes = summary();
      EXPECT_NE(std::string::npos, shapes.find(c.shape)) << shapes;
    }
    ASSERT_NO_FATAL_FAILURE(expectKeptThrough(kDbSaveDwg, kNoShapes));
    if (c.shape) {
      const std::string shapes = summary();
      EXPECT_NE(std::string::npos, shapes.find(c.shape)) << shapes;
    }
    expectKeptThrough(kDbSaveDxf, kShapesUnnumbered);
  }
}

namespace {
std::string num6(double v)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return text;
}

std::string pt6(const OdGePoint3d& p) { return "(" + num6(p.x) + " " + num6(p.y) + " " + num6(p.z) + ")"; }

// The report of ezdxf_dimensions.py beside this file over the bytes; empty when it did not
// run to its end (the exit status is checked).
std::string ezdxfDimensions(const std::string& bytes, const char* option = "")
{
  char name[] = "/tmp/mc_r12dim_XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return std::string();
  close(fd);
  const std::string file = std::string(name) + ".dxf";
  std::rename(name, file.c_str());
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return std::string();
  std::fwrite(bytes.data(), 1, bytes.size(), out);
  std::fclose(out);
  const std::string report = file + ".txt";
  const std::string command = "/usr/bin/python3 '" + mc_source_dir() + "/tests/filers/dwg/r12/ezdxf_dimensions.py' '" +
                              file + "' " + option + " > '" + report + "' 2>&1";
  const int status = std::system(command.c_str());
  std::string text;
  if (FILE* in = std::fopen(report.c_str(), "rb")) {
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) text.append(chunk, n);
    std::fclose(in);
  }
  std::remove(file.c_str());
  std::remove(report.c_str());
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::string();
  return text;
}
}  // namespace

// The R12 DXF of every dimension kind and of shapes, read by Debian's python3-ezdxf (a black
// box): no audit error, and each dimension's type and flags, block, definition point and text
// point, each shape's position, size and rotation (degrees) as the drawing has them.
TEST_F(R12DwgShapeDimensionTest, EzdxfReadsTheR12DxfDimensionsAndShapes)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  ASSERT_NO_FATAL_FAILURE(buildEveryKind());
  std::string expected = "ERRORS 0\n";
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(it->objectId().openObject().get());
    if (const auto* shape = dynamic_cast<const OdDbShapeImpl*>(OdDbObjectImpl::getImpl(entity.get()))) {
      // The shape file is not at hand: the name is empty.
      expected += "SHAPE  " + pt6(shape->m_position) + " " + num6(shape->m_size) + " " +
                  num6(shape->m_rotation * 180.0 / 3.14159265358979323846) + "\n";
    } else if (const auto* d = dynamic_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(entity.get()))) {
      expected += "DIMENSION " + std::to_string(d->typeAndFlags()) + " " + nameOf(d->m_blockId) + " " +
                  pt6(d->m_defPoint) + " " + pt6(OdGePoint3d(d->m_textPosition.x, d->m_textPosition.y, d->m_elevation)) +
                  "\n";
    }
  }
  int code = 0;
  const std::string dxf = saveR12(code, kDbSaveDxf);
  ASSERT_EQ(0, code) << warnings();
  EXPECT_EQ(expected, ezdxfDimensions(dxf));
}

namespace {
// CRC-16 of the records (reflected polynomial 0xA001) from the seed over the bytes.
OdUInt16 crc16(OdUInt16 crc, const std::string& bytes, size_t from, size_t to)
{
  for (size_t i = from; i < to; ++i) {
    crc = OdUInt16(crc ^ OdUInt8(bytes[i]));
    for (int bit = 0; bit < 8; ++bit) crc = OdUInt16((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
  }
  return crc;
}
}  // namespace

// A DIMENSION record whose dimension type is 7 (its record CRC made right again): the load
// fails with 28, a recovering load goes on without the dimension.
TEST_F(R12DwgShapeDimensionTest, ADimensionTypeAbove6FailsTheLoad)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/BLANK.DWG")))) << warnings();
  OdDbEntityPtr aligned = OdDbAlignedDimension::createObject();
  auto* d = dynamic_cast<OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(aligned.get()));
  ASSERT_NE(nullptr, d);
  d->m_defPoint = OdGePoint3d(1234.5, 2345.5, 3456.5);
  addToModel(aligned.get());
  aligned = nullptr;
  int code = 0;
  std::string bytes = saveR12(code);
  ASSERT_EQ(0, code) << warnings();
  ASSERT_EQ(0, load(bytes)) << warnings();
  ASSERT_EQ(1, entityCounts()["AcDbAlignedDimension"]);
  // The record: type 23, flags, length; the body runs block index, definition point, text
  // point (x, y), then the flags byte (no clone point: options bit 0x01 is clear).
  std::string point(24, '\0');
  const double xyz[3] = {1234.5, 2345.5, 3456.5};
  std::memcpy(&point[0], xyz, 24);
  const size_t at = bytes.find(point);
  ASSERT_NE(std::string::npos, at);
  size_t start = std::string::npos, length = 0;
  for (size_t s = at - 4; s + 40 > at && s > 0; --s) {
    const size_t n = OdUInt8(bytes[s + 2]) | (OdUInt8(bytes[s + 3]) << 8);
    if (OdUInt8(bytes[s]) == 23 && s + n <= bytes.size() && s + n > at + 40) {
      start = s, length = n;
      break;
    }
  }
  ASSERT_NE(std::string::npos, start);
  const size_t flags = at + 24 + 16;
  ASSERT_EQ(0x21, OdUInt8(bytes[flags])) << "aligned (1), owning its block (0x20)";
  bytes[flags] = char(0x27);
  const OdUInt16 crc = crc16(0xC0C1, bytes, start, start + length - 2);
  bytes[start + length - 2] = char(crc & 0xFF);
  bytes[start + length - 1] = char(crc >> 8);
  EXPECT_EQ(int(eInvalidIndex), load(bytes));
  EXPECT_EQ(0, load(bytes, true)) << warnings();
  EXPECT_EQ(0, entityCounts()["AcDbAlignedDimension"]);
}

// An R12 DXF dimension inside a block that comes before the dimension's own block finds its
// block once the file is read; one naming a block the file lacks has none. A SHAPE with 38
// and no 30 stands at that elevation.
TEST_F(R12DwgShapeDimensionTest, R12DxfDimensionBlockIsFoundAfterTheFile)
{
  const std::string dimension = "  0\nDIMENSION\n  8\n0\n  2\n*D1\n 10\n1.0\n 20\n2.0\n 30\n0.0\n 11\n3.0\n 21\n4.0\n"
                                " 31\n0.0\n 70\n1\n 13\n5.0\n 23\n6.0\n 33\n0.0\n 14\n7.0\n 24\n8.0\n 34\n0.0\n";
  const std::string bytes =
      "  0\nSECTION\n  2\nBLOCKS\n"
      "  0\nBLOCK\n  8\n0\n  2\nA\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" + dimension + "  0\nENDBLK\n  8\n0\n"
      "  0\nBLOCK\n  8\n0\n  2\n*D1\n 70\n1\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
      "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n0.0\n 31\n0.0\n  0\nENDBLK\n  8\n0\n"
      "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
      "  0\nINSERT\n  8\n0\n  2\nA\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" +
      std::string(dimension).replace(dimension.find("*D1"), 3, "*D9") +
      "  0\nSHAPE\n  8\n0\n 10\n1.0\n 20\n2.0\n 38\n5.0\n 40\n2.0\n  2\nNONE\n 50\n90.0\n"
      "  0\nENDSEC\n  0\nEOF\n";
  ASSERT_EQ(0, load(bytes)) << warnings();
  const std::string text = summary();
  EXPECT_NE(std::string::npos, text.find("AcDbAlignedDimension block *D1 style Standard 10(1 2 0) 11(3 4)")) << text;
  EXPECT_NE(std::string::npos, text.find("AcDbAlignedDimension block - style Standard 10(1 2 0) 11(3 4)")) << text;
  EXPECT_NE(std::string::npos, text.find("shape #0 style - at (1 2 5) size 2 rot 1.57079633")) << text;
}

// ---- saves as later releases -------------------------------------------------------------------

namespace {
struct LaterSave
{
  int type;
  int version;
};
const LaterSave kLaterSaves[] = {{kDbSaveDwg, 23}, {kDbSaveDwg, 29}, {kDbSaveDxf, 23}};

std::string saveLabel(const LaterSave& s) { return (s.type == kDbSaveDwg ? "DWG " : "DXF ") + std::to_string(s.version); }

// Layer, colour, linetype, lineweight and visibility of an entity.
std::string properties(const OdDbEntity* entity)
{
  return std::string(" layer ") + entity->layer().ansiChars() + " color " + std::to_string(entity->colorIndex()) +
         " lt " + entity->linetype().ansiChars() + " lw " + std::to_string(entity->lineWeight()) + " vis " +
         std::to_string(entity->visibility());
}
}  // namespace

// With the DWG filers of R13 and later started as well.
class R12LaterReleasesTest : public R12DwgShapeDimensionTest
{
protected:
  void SetUp() override
  {
    odDwgFilersAttach();
    R12DwgShapeDimensionTest::SetUp();
  }
  void TearDown() override
  {
    R12DwgShapeDimensionTest::TearDown();
    odDwgFilersDetach();
  }
};

// SHAPE1's shape, saved as DWG of 2000 and 2010 and as DXF of 2000, reads back with every field
// (DWG with its number and style; DXF, which names the shape, with the number where the shape
// file that names it is not at hand), and ezdxf reads the DXF shape with its fields.
TEST_F(R12LaterReleasesTest, ShapesKeepTheirFieldsInLaterReleases)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/SHAPE1.DWG")))) << warnings();
  int shapes = 0;
  const std::string whole = summary(&shapes);
  ASSERT_EQ(1, shapes);
  const std::string unnumbered = summary(nullptr, nullptr, kShapesUnnumbered);
  std::string ezdxfExpected = "ERRORS 0\n";
  OdInt16 number = 0;
  {
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbShapePtr shape = OdDbShape::castFrom(it->objectId().openObject().get());
      if (shape.isNull()) continue;
      const auto* d = dynamic_cast<const OdDbShapeImpl*>(OdDbObjectImpl::getImpl(shape.get()));
      number = d->m_shapeNumber;
      ezdxfExpected += "SHAPE " + std::string(shape->shapeName().ansiChars()) + " " + pt6(d->m_position) + " " +
                       num6(d->m_size) + " " + num6(d->m_rotation * 180.0 / 3.14159265358979323846) + " wf " +
                       num6(d->m_widthFactor) + " obl " + num6(d->m_oblique * 180.0 / 3.14159265358979323846) +
                       " th " + num6(d->m_thickness) + "\n";
    }
  }
  ASSERT_NE(0, number);
  std::unique_ptr<RealDb> source = std::move(drawing);
  for (const LaterSave& s : kLaterSaves) {
    SCOPED_TRACE(saveLabel(s));
    drawing = std::move(source);
    int code = 0;
    const std::string bytes = saved(s.type, s.version, code);
    ASSERT_EQ(0, code) << warnings();
    EXPECT_EQ(std::string::npos, warnings().find("SHAPE")) << warnings();
    source = std::move(drawing);
    ASSERT_EQ(0, load(bytes)) << warnings();
    if (s.type == kDbSaveDwg) {
      EXPECT_EQ(whole, summary());
      continue;
    }
    EXPECT_EQ(unnumbered, summary(nullptr, nullptr, kShapesUnnumbered));
    EXPECT_NE(std::string::npos, summary().find("shape #" + std::to_string(number))) << summary();
    if (!mc_ezdxf_available()) continue;
    EXPECT_EQ(ezdxfExpected, ezdxfDimensions(bytes, "shapes"));
  }
}

namespace {
// The R12 samples with dimensions, and how many dimensions each holds.
struct DimensionSample
{
  const char* file;
  int dimensions;
};
const DimensionSample kDimensionSamples[] = {
    {"dwg/r12/DIM1.DWG", 1},
    {"dxf/ascii/r12/example_r12.dxf", 9},
};
}  // namespace

class R12DimensionsInLaterReleasesTest : public R12LaterReleasesTest,
                                         public ::testing::WithParamInterface<DimensionSample>
{
protected:
  // Block by block in table order: the name, then each entity; a dimension (counted) with its
  // block and properties; each reference with its block, position, scale, rotation and
  // properties.
  std::string layout(int* dimensions)
  {
    std::string text;
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(drawing->db()->getBlockTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
      text += std::string("block ") + block->getName().ansiChars() + "\n";
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
        OdDbEntityPtr entity = OdDbEntity::castFrom(e->objectId().openObject().get());
        if (entity.isNull()) continue;
        if (const auto* d = dynamic_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(entity.get()))) {
          text += "  dimension " + nameOf(d->m_blockId) + properties(entity.get());
          ++*dimensions;
        } else if (auto* reference = dynamic_cast<OdDbBlockReference*>(entity.get())) {
          text += "  reference " + nameOf(reference->blockTableRecord()) + " " + pt(reference->position()) + " " +
                  num(reference->scaleFactors().sx) + " " + num(reference->rotation()) + properties(entity.get());
        } else {
          text += std::string("  ") + entity->isA()->getClassName().ansiChars();
        }
        OdResBufPtr xdata = entity->xData();
        text += xdata.isNull() ? "\n" : " with extended data\n";
      }
    }
    return text;
  }
};

// A sample's dimensions, saved as DWG of 2000 and 2010 and DXF of 2000, arrive as dimensions
// of their kinds with their fields, blocks and properties (no stand-in references and no
// warning), and the drawing keeps them. ezdxf reads the DXF without audit errors and finds
// every dimension with its block and points.
TEST_P(R12DimensionsInLaterReleasesTest, DimensionsKeepTheirKindAndFields)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(GetParam().file)))) << warnings();
  int dimensions = 0;
  const std::string before = layout(&dimensions);
  ASSERT_EQ(GetParam().dimensions, dimensions);
  const std::string dimensionsBefore = summary(nullptr, nullptr, kNoShapes);
  std::unique_ptr<RealDb> source = std::move(drawing);
  for (const LaterSave& s : kLaterSaves) {
    SCOPED_TRACE(saveLabel(s));
    drawing = std::move(source);
    drawing->warnings.clear();
    int code = 0;
    const std::string bytes = saved(s.type, s.version, code);
    ASSERT_EQ(0, code) << warnings();
    EXPECT_EQ(std::string::npos, warnings().find("DIMENSION")) << warnings();
    EXPECT_EQ(std::string::npos, warnings().find("left out")) << warnings();
    source = std::move(drawing);
    ASSERT_EQ(0, load(bytes)) << warnings();
    int after = 0;
    EXPECT_EQ(before, layout(&after));
    EXPECT_EQ(dimensions, after);
    EXPECT_EQ(dimensionsBefore, summary(nullptr, nullptr, kNoShapes));
    if (s.type != kDbSaveDxf || !mc_ezdxf_available()) continue;
    const std::string report = ezdxfDimensions(bytes);
    EXPECT_EQ(0u, report.find("ERRORS 0\n")) << report;
    int found = 0;
    for (size_t at = report.find("\nDIMENSION "); at != std::string::npos; at = report.find("\nDIMENSION ", at + 1))
      ++found;
    EXPECT_EQ(dimensions, found) << report;
    EXPECT_EQ(std::string::npos, report.find(" None ")) << report;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, R12DimensionsInLaterReleasesTest, ::testing::ValuesIn(kDimensionSamples),
                         [](const ::testing::TestParamInfo<DimensionSample>& info) {
                           std::string name = info.param.file;
                           name = name.substr(name.rfind('/') + 1);
                           for (char& c : name)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace r12DwgShapeDimensionTestFile
}  // namespace
