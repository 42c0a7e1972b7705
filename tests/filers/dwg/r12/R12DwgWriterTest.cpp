// Drawings saved as R12 DWG through the write driver and read back: the entity counts per
// class stay, and the file's CRCs are checked on the way back in.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <cstdio>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMesh.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "filers/dwg/r12/OdDwgR12FileWriter.h"
#include "runtime/OdError.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace r12DwgWriterTestFile {

namespace {
std::string describe(const std::map<std::string, int>& counts)
{
  std::string text;
  for (const auto& e : counts) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}

std::string point(const OdGePoint3d& p)
{
  char text[96];
  std::snprintf(text, sizeof text, "(%.6g %.6g %.6g)", p.x, p.y, p.z);
  return text;
}

OdUInt32 u32(const std::string& b, size_t at)
{
  OdUInt32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | OdUInt8(b[at + size_t(i)]);
  return v;
}

class R12DwgWriterTest : public DxfLoadTest
{
protected:
  // What a reader of the drawing sees: the layers, and per entity of model space its class,
  // layer and defining values.
  std::string contents()
  {
    std::string text;
    OdDbSymbolTablePtr layers = OdDbSymbolTable::castFrom(drawing->db()->getLayerTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step())
      text += std::string("layer ") + it->getRecord()->getName().ansiChars() + "\n";
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr e = OdDbEntity::castFrom(it->objectId().openObject().get());
      text += std::string(e->isA()->getClassName().ansiChars()) + " on " + e->layer().ansiChars();
      if (auto* line = dynamic_cast<OdDbLine*>(e.get())) text += point(line->startPoint()) + point(line->endPoint());
      if (auto* circle = dynamic_cast<OdDbCircle*>(e.get()))
        text += point(circle->center()) + " r" + std::to_string(circle->radius());
      if (auto* arc = dynamic_cast<OdDbArc*>(e.get()))
        text += point(arc->center()) + " r" + std::to_string(arc->radius()) + " " + std::to_string(arc->startAngle());
      if (auto* t = dynamic_cast<OdDbText*>(e.get())) text += std::string(" '") + t->textString().ansiChars() + "'" + point(t->position());
      if (auto* ref = dynamic_cast<OdDbBlockReference*>(e.get())) text += point(ref->position());
      text += "\n";
    }
    return text;
  }

  // The loaded drawing saved as R12 DWG; empty with the error code in code when it fails.
  std::string saveR12(int& code) { return saved(kDbSaveDwg, 16, code); }

  // The drawing saved as R12 DWG and read back; null (and the test failed) when either fails.
  static std::unique_ptr<RealDb> savedAndRead(OdDbDatabase* db)
  {
    std::string bytes;
    try {
      bytes = dbSaveBytes(db, kDbSaveDwg, 16);
    } catch (const OdError& e) {
      ADD_FAILURE() << "OdError " << e.code() << " saving";
      return nullptr;
    }
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    EXPECT_NE(nullptr, read) << "code " << code;
    return read;
  }
};
}  // namespace

TEST_F(R12DwgWriterTest, SavedR12DwgReadsBackWithTheSameEntities)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/r12/entities-2d.dwg", "dwg/r12/entities-3d.dwg", "dwg/r12/TD1.DWG", "dwg/r12/PL1.DWG",
                           "dwg/r12/INSERT1.DWG", "dwg/pre-r12/r10-entities.dwg", "dxf/ascii/r12/entities-2d.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(file)))) << warnings();
    const std::string before = describe(entityCounts());
    const std::string values = contents();
    int code = 0;
    const std::string saved = saveR12(code);
    ASSERT_EQ(0, code) << warnings();
    ASSERT_EQ("AC1009", saved.substr(0, 6));
    ASSERT_EQ(0, load(saved)) << warnings();
    EXPECT_EQ(before, describe(entityCounts()));
    EXPECT_EQ(values, contents());
  }
}

// A drawing with no blocks but the two layout blocks: the blocks section is empty and
// begins where the second header does; the ten tables follow each other, each after its
// 32-byte sentinel.
TEST_F(R12DwgWriterTest, TheSectionsOfASavedFileLieWhereTheHeaderSays)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/BLANK.DWG"))));
  int code = 0;
  const std::string saved = saveR12(code);
  ASSERT_EQ(0, code);
  EXPECT_EQ(0x40000000u, u32(saved, 0x20)) << "blocks size 0";
  const OdUInt8 secondBegin[4] = {141, 212, 130, 19};
  EXPECT_EQ(0, std::memcmp(saved.data() + u32(saved, 0x1C), secondBegin, 4)) << "the second header at blocks start";
  // Table headers in file order of the tables: block, layer, style, linetype, view, UCS,
  // viewport, application, dimension style, VX (as the original release lays them out).
  const size_t headers[] = {0x2C, 0x36, 0x40, 0x4A, 0x54, 0x3EF, 0x500, 0x512, 0x522, 0x69F};
  OdUInt32 expected = u32(saved, 0x18) + 32;  // after the entities-end and block table start sentinels
  for (size_t at : headers) {
    const OdUInt32 size = OdUInt32(OdUInt8(saved[at]) | (OdUInt8(saved[at + 1]) << 8));
    const OdUInt32 count = u32(saved, at + 2), offset = u32(saved, at + 6);
    EXPECT_EQ(expected, offset) << "table header at " << at;
    expected = offset + count * size + 32;
  }
}

TEST_F(R12DwgWriterTest, AHeaderTextLongerThanItsFieldIsCutWithAWarning)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/LINE1.DWG"))));
  const std::string menu(70, 'M');
  OdDbDatabaseImpl::getImpl(drawing->db())->setMENUNAME(OdString(menu.c_str(), 0));
  int code = 0;
  const std::string saved = saveR12(code);
  ASSERT_EQ(0, code);
  EXPECT_NE(std::string::npos, warnings().find("String too long")) << warnings();
  // The warning names the string, its length and the field's room.
  EXPECT_NE(std::string::npos, warnings().find("String too long: \"" + menu.substr(15) + "\" (55 bytes) cut to 45 bytes"))
      << warnings();
  ASSERT_EQ(0, load(saved));
  EXPECT_EQ(OdString(menu.substr(0, 60).c_str(), 0), OdDbDatabaseImpl::getImpl(drawing->db())->getMENUNAME());
}


// A multiple insert keeps its columns, rows and spacings through an R12 DWG save; a spacing
// of 0 is left out of the record and reads back as 0.
TEST_F(R12DwgWriterTest, AMultipleInsertKeepsItsArray)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/INSERT1.DWG")))) << warnings();
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbObjectId block;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done() && block.isNull(); it->step())
    if (auto ref = OdDbBlockReference::castFrom(it->objectId().openObject().get())) block = ref->blockTableRecord();
  ASSERT_FALSE(block.isNull());
  struct Case
  {
    OdInt16 columns, rows;
    double columnSpacing, rowSpacing;
  };
  const Case cases[] = {{2, 3, 0.0, 5.0}, {4, 1, 2.5, 0.0}, {1, 1, 0.0, 0.0}};
  for (const Case& c : cases) {
    OdDbMInsertBlockPtr array = OdDbMInsertBlock::createObject();
    array->setBlockTableRecord(block);
    array->setColumnCount(c.columns);
    array->setRowCount(c.rows);
    array->setColumnSpacing(c.columnSpacing);
    array->setRowSpacing(c.rowSpacing);
    model->appendOdDbEntity(array.get());
  }
  model = nullptr;
  int code = 0;
  const std::string saved = saveR12(code);
  ASSERT_EQ(0, code) << warnings();
  ASSERT_EQ(0, load(saved)) << warnings();
  std::vector<std::string> found;
  model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step())
    if (auto array = OdDbMInsertBlock::castFrom(it->objectId().openObject().get()))
      found.push_back(std::to_string(array->columnCount()) + "x" + std::to_string(array->rowCount()) + " " +
                      std::to_string(array->columnSpacing()) + " " + std::to_string(array->rowSpacing()));
  const std::vector<std::string> expected = {"2x3 0.000000 5.000000", "4x1 2.500000 0.000000", "1x1 0.000000 0.000000"};
  EXPECT_EQ(expected, found);
}

// The polyline record's flags, counts and densities: a polygon mesh keeps its closure, surface
// type, counts and densities, a polyface mesh its vertex and face counts, a 3D polyline its
// closed flag through an R12 DWG save.
TEST_F(R12DwgWriterTest, PolylineFlagsMeshCountsAndDensitiesAreKept)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/LINE1.DWG")))) << warnings();
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::createObject();
  model->appendOdDbEntity(mesh.get());
  mesh->setMCount(2);
  mesh->setNCount(3);
  mesh->setMDensity(4);
  mesh->setNDensity(5);
  mesh->setSurfaceType(6);
  mesh->closeInN();
  for (int i = 0; i < 6; ++i) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
    vertex->setPosition(OdGePoint3d(i % 3, i / 3, 0.5 * i));
    mesh->addVertex(vertex.get(), i == 5 ? k3dControlVertex : k3dSimpleVertex);
  }
  OdDbPolyFaceMeshPtr faces = OdDbPolyFaceMesh::createObject();
  model->appendOdDbEntity(faces.get());
  for (int i = 0; i < 3; ++i) {
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(OdGePoint3d(i, i * i, 1));
    faces->appendVertex(vertex.get());
  }
  OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
  for (OdUInt16 i = 0; i < 3; ++i) face->setVertexAt(i, OdInt16(i + 1));
  faces->appendFaceRecord(face.get());
  OdDb3dPolylinePtr path = OdDb3dPolyline::createObject();
  model->appendOdDbEntity(path.get());
  for (int i = 0; i < 2; ++i) {
    OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
    vertex->setPosition(OdGePoint3d(i, 0, 2));
    path->appendVertex(vertex.get());
  }
  path->makeClosed();
  mesh = nullptr, faces = nullptr, path = nullptr, face = nullptr, model = nullptr;
  int code = 0;
  const std::string saved = saveR12(code);
  ASSERT_EQ(0, code) << warnings();
  ASSERT_EQ(0, load(saved)) << warnings();
  std::vector<std::string> found;
  model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObject();
    if (auto m = OdDbPolygonMesh::castFrom(object.get())) {
      std::string text = "mesh " + std::to_string(m->mCount()) + "x" + std::to_string(m->nCount()) + " density " +
                         std::to_string(m->mDensity()) + "x" + std::to_string(m->nDensity()) + " type " +
                         std::to_string(m->surfaceType()) + (m->isClosedInN() ? " closed-n" : "") +
                         (m->isClosedInM() ? " closed-m" : "");
      for (OdDbObjectIteratorPtr v = m->newVertexIterator(); !v->done(); v->step())
        text += " " + std::to_string(int(OdDbPolygonMeshVertex::castFrom(v->entity().get())->vertexType())) +
                point(OdDbPolygonMeshVertex::castFrom(v->entity().get())->position());
      found.push_back(text);
    } else if (auto f = OdDbPolyFaceMesh::castFrom(object.get())) {
      found.push_back("faces " + std::to_string(f->numVertices()) + " " + std::to_string(f->numFaces()));
    } else if (auto p = OdDb3dPolyline::castFrom(object.get())) {
      found.push_back(std::string("3d polyline") + (p->isClosed() ? " closed" : ""));
    }
  }
  const std::vector<std::string> expected = {
      "mesh 2x3 density 4x5 type 6 closed-n 0(0 0 0) 0(1 0 0.5) 0(2 0 1) 0(0 1 1.5) 0(1 1 2) 1(2 1 2.5)",
      "faces 3 1", "3d polyline closed"};
  EXPECT_EQ(expected, found);
}

// The header's unit factors and names are written back as they were read.
TEST_F(R12DwgWriterTest, TheUnitFactorsAndNamesAreWrittenBackAsRead)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/r12/LINE1.DWG", "dwg/r12/TD1.DWG"}) {
    SCOPED_TRACE(file);
    const std::string original = dxfFileBytes(mc_data_path(file));
    ASSERT_EQ(0, load(original));
    int code = 0;
    const std::string saved = saveR12(code);
    ASSERT_EQ(0, code) << warnings();
    ASSERT_GT(saved.size(), 0x53Fu + 160);
    EXPECT_NE(std::string(160, '\0'), original.substr(0x53F, 160)) << "the sample holds unit data";
    EXPECT_EQ(original.substr(0x53F, 160), saved.substr(0x53F, 160));
  }
}

namespace {
// The entity's extended data, an item a line ("code value").
std::string xdataText(const OdDbEntity* entity)
{
  std::string text;
  for (OdResBufPtr rb = entity->xData(); !rb.isNull(); rb = rb->next()) {
    const int code = rb->restype();
    text += std::to_string(code) + " ";
    char value[96];
    if (code == 1004) {
      text += std::to_string(rb->getBinaryChunk().size()) + " bytes";
    } else if (code == 1005) {
      text += std::to_string(rb->getHandle());
    } else if (code >= 1010 && code <= 1013) {
      text += point(rb->getPoint3d());
    } else if (code >= 1040 && code <= 1042) {
      std::snprintf(value, sizeof value, "%.6g", rb->getDouble());
      text += value;
    } else if (code == 1070) {
      text += std::to_string(rb->getInt16());
    } else if (code == 1071) {
      text += std::to_string(rb->getInt32());
    } else {
      text += rb->getString().ansiChars();
    }
    text += "\n";
  }
  return text;
}
}  // namespace

// Extended data of two applications goes into the R12 record and comes back item by item: the
// application and layer by their table indexes, texts in the code page (a text over 255 bytes
// cut to 255), the braces, a handle, points, reals and integers.
TEST_F(R12DwgWriterTest, ExtendedDataOfEveryKindIsWrittenAndReadBack)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/LINE1.DWG")))) << warnings();
  OdDbDatabase* db = drawing->db();
  db->newRegApp(OD_T("FIRSTAPP"));
  db->newRegApp(OD_T("SECONDAPP"));
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbObjectIteratorPtr it = model->newIterator();
  ASSERT_FALSE(it->done());
  const OdDbObjectId lineId = it->objectId();
  const std::string longText(300, 'x');
  {
    OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(line.isNull());
    OdResBufPtr head = OdResBuf::newRb(1001), tail = head;
    head->setString(OD_T("FIRSTAPP"));
    const auto add = [&](int code) {
      OdResBufPtr item = OdResBuf::newRb(code);
      tail->setNext(item.get());
      tail = item;
      return item;
    };
    add(1000)->setString(OD_T("a text"));
    add(1002)->setString(OD_T("{"));
    add(1003)->setString(OD_T("0"));
    add(1005)->setHandle(0x1234);
    add(1010)->setPoint3d(OdGePoint3d(1, 2, 3));
    add(1040)->setDouble(2.5);
    add(1070)->setInt16(-7);
    add(1071)->setInt32(123456);
    OdBinaryData bytes;
    bytes.resize(5);
    add(1004)->setBinaryChunk(bytes);
    add(1002)->setString(OD_T("}"));
    add(1001)->setString(OD_T("SECONDAPP"));
    add(1000)->setString(OdString(longText.c_str()));
    line->setXData(head.get());
  }
  OdDbEntityPtr line = OdDbEntity::castFrom(lineId.openObject().get());
  std::string expected = xdataText(line.get());
  ASSERT_NE(std::string::npos, expected.find("1003 0\n")) << expected;
  expected.replace(expected.find(longText), longText.size(), std::string(255, 'x'));
  line = nullptr;
  model = nullptr;
  it = nullptr;
  int code = 0;
  const std::string saved = saveR12(code);
  ASSERT_EQ(0, code) << warnings();
  ASSERT_EQ(0, load(saved)) << warnings();
  model = OdDbBlockTableRecord::castFrom(drawing->db()->getModelSpaceId().openObject().get());
  it = model->newIterator();
  ASSERT_FALSE(it->done());
  line = OdDbEntity::castFrom(it->objectId().openObject().get());
  EXPECT_EQ(expected, xdataText(line.get()));
}

// A new drawing with two 2D polylines comes back from an R12 DWG save with its polylines and
// vertices, and with its space blocks under the names of the later releases: saved again as
// DXF of R12, R13 or 2010, it reads back (the R12 names beside the later ones gave 104).
TEST_F(R12DwgWriterTest, TwoPolylinesOfANewDrawingReadBack)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int p = 0; p < 2; ++p) {
      OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
      polyline->setDatabaseDefaults(db);
      model->appendOdDbEntity(polyline.get());
      for (int i = 0; i < 3; ++i) {
        OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition(OdGePoint3d(i, p + i * i, 0));
        polyline->appendVertex(vertex.get());
      }
    }
  }
  std::unique_ptr<RealDb> read = savedAndRead(db);
  ASSERT_NE(nullptr, read);
  std::vector<std::string> found;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(read->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObject();
    std::string text = object->isA()->getClassName().ansiChars();
    if (auto polyline = OdDb2dPolyline::castFrom(object.get()))
      for (OdDbObjectIteratorPtr v = polyline->vertexIterator(); !v->done(); v->step())
        text += point(OdDb2dVertex::castFrom(v->entity().get())->position());
    found.push_back(text);
  }
  const std::vector<std::string> expected = {"AcDb2dPolyline(0 0 0)(1 1 0)(2 4 0)", "AcDb2dPolyline(0 1 0)(1 2 0)(2 5 0)"};
  EXPECT_EQ(expected, found);
  model.release();
  // The space blocks take the names of the later releases, so that the drawing read back
  // saves as DXF of a later release and reads again.
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(read->db()->getPaperSpaceId().openObject().get());
  model = OdDbBlockTableRecord::castFrom(read->db()->getModelSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  EXPECT_EQ("*Model_Space", std::string(model->getName().ansiChars()));
  EXPECT_EQ("*Paper_Space", std::string(paper->getName().ansiChars()));
  model.release();
  paper.release();
  for (OdInt32 release : {16, 19, 29}) {
    SCOPED_TRACE(release);
    std::string again;
    try {
      again = dbSaveBytes(read->db(), kDbSaveDxf, release);
    } catch (const OdError& e) {
      ADD_FAILURE() << "OdError " << e.code() << " saving";
      continue;
    }
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(again, &code);
    EXPECT_NE(nullptr, back) << "code " << code;
  }
}

// A vertex width the record leaves out reads as the polyline's default width: a zero width
// beside a non-zero default is written, so that it comes back as zero (and not as the default).
TEST_F(R12DwgWriterTest, AZeroVertexWidthBesideADefaultWidthIsKept)
{
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
    polyline->setDatabaseDefaults(db);
    polyline->setDefaultStartWidth(2.0);
    polyline->setDefaultEndWidth(2.0);
    model->appendOdDbEntity(polyline.get());
    const double widths[3][2] = {{2.0, 2.0}, {0.0, 0.0}, {3.0, 0.0}};
    for (int i = 0; i < 3; ++i) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
      vertex->setPosition(OdGePoint3d(i, i, 0));
      vertex->setStartWidth(widths[i][0]);
      vertex->setEndWidth(widths[i][1]);
      polyline->appendVertex(vertex.get());
    }
  }
  std::unique_ptr<RealDb> read = savedAndRead(db);
  ASSERT_NE(nullptr, read);
  std::string found;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(read->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDb2dPolylinePtr polyline = OdDb2dPolyline::castFrom(it->objectId().openObject().get());
    ASSERT_FALSE(polyline.isNull());
    found += "default " + std::to_string(polyline->defaultStartWidth()) + "/" + std::to_string(polyline->defaultEndWidth());
    for (OdDbObjectIteratorPtr v = polyline->vertexIterator(); !v->done(); v->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(v->entity().get());
      found += " " + std::to_string(vertex->startWidth()) + "/" + std::to_string(vertex->endWidth());
    }
  }
  EXPECT_EQ("default 2.000000/2.000000 2.000000/2.000000 0.000000/0.000000 3.000000/0.000000", found);
}


// A drawing of many blocks, each with a line and inserted once: each block and entity finds its
// table records in a few look-ups, however many records the tables hold (a walk of the block
// records for each block made the save quadratic in the blocks), and every block reads back.
TEST_F(R12DwgWriterTest, ManyBlocksFindTheirRecordsWithoutAWalkOfTheTable)
{
  const int kBlocks = 600;
  RealDb source;
  OdDbDatabase* db = source.db();
  {
    OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    for (int i = 0; i < kBlocks; ++i) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
      block->setName(OdString(("B" + std::to_string(i)).c_str()));
      const OdDbObjectId blockId = blocks->add(block.get());
      OdDbLinePtr line = OdDbLine::createObject();
      line->setDatabaseDefaults(db);
      line->setEndPoint(OdGePoint3d(i, 1, 0));
      block->appendOdDbEntity(line.get());
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setDatabaseDefaults(db);
      reference->setBlockTableRecord(blockId);
      model->appendOdDbEntity(reference.get());
    }
  }
  const OdUInt64 before = odDwgR12RecordIdComparisons();
  std::unique_ptr<RealDb> read = savedAndRead(db);
  EXPECT_LE(odDwgR12RecordIdComparisons() - before, OdUInt64(kBlocks) * 20) << "a walk of the records per block";
  ASSERT_NE(nullptr, read);
  int named = 0;
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(read->db()->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    named += it->getRecord()->getName().ansiChars()[0] == 'B' ? 1 : 0;
  EXPECT_EQ(kBlocks, named);
}
}  // namespace r12DwgWriterTestFile
}  // namespace
