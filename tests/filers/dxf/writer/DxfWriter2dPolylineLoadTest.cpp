// 2D polylines through whole files: loading an R14 or older file turns the simple and
// curve-fit ones into lightweight polylines when the host's PLINETYPE is 2 (the default), and
// the vertex identifiers of a 2D polyline survive the files of R14 to 2007.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/objects/OdDbStub.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "database/objects/OdDbDictionary.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dxfWriter2dPolylineLoadTestFile {

namespace
{
OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
{
  return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
}

// A closed simple polyline of three vertices (a bulge on the first, identifiers 7, 8, 9) and a
// cubic spline-fit one, which no lightweight polyline can hold. The simple one's handle.
OdDbHandle fillDrawing(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr space = modelSpace(db, OdDbObject::kForWrite);
  OdDb2dPolylinePtr simple = OdDb2dPolyline::createObject();
  simple->setDatabaseDefaults(db);
  simple->makeClosed();
  simple->setElevation(1.5);
  space->appendOdDbEntity(simple.get());
  const double xs[3] = {0, 4, 4};
  const double ys[3] = {0, 0, 3};
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(xs[i], ys[i], 0));
    if (i == 0) v->setBulge(0.5);
    v->setVertexIdentifier(7 + i);
    simple->appendVertex(v.get());
  }
  OdDb2dPolylinePtr spline = OdDb2dPolyline::createObject();
  spline->setDatabaseDefaults(db);
  spline->setPolyType(k2dCubicSplinePoly);
  space->appendOdDbEntity(spline.get());
  for (int i = 0; i < 3; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(10 + i, i % 2, 0));
    spline->appendVertex(v.get());
  }
  return simple->objectId().getHandle();
}

// A drawing read from the bytes by a host whose PLINETYPE is the one given.
std::unique_ptr<RealDb> readWithPlinetype(const std::string& bytes, OdInt16 plinetype)
{
  std::unique_ptr<RealDb> drawing(new RealDb(false));
  drawing->host()->setPLINETYPE(plinetype);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(bytes.size() + 1);
  stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  stream->seek(0, kOdSeekFromStart);
  try {
    drawing->db()->readStream(stream.get(), false, nullptr);
  } catch (const OdError& e) {
    ADD_FAILURE() << "the read failed with " << int(e.code());
  }
  return drawing;
}

struct SpaceCounts
{
  int lightweight = 0;
  int heavy = 0;
};

// The live objects of the class in the whole drawing.
int liveObjects(OdDbDatabase* db, const OdRxClass* cls)
{
  int count = 0;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) {
    if (stub->isErased()) return;
    OdDbObjectPtr object = OdDbObjectId(stub).openObject(OdDbObject::kForRead);
    if (!object.isNull() && object->isA() == cls) ++count;
  });
  return count;
}

SpaceCounts countPolylines(OdDbDatabase* db)
{
  SpaceCounts counts;
  OdDbBlockTableRecordPtr space = modelSpace(db);
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = it->entity();
    if (!OdDbPolyline::castFrom(entity.get()).isNull()) ++counts.lightweight;
    if (!OdDb2dPolyline::castFrom(entity.get()).isNull()) ++counts.heavy;
  }
  return counts;
}

struct SaveCase
{
  const char* name;
  int saveType;
  OdInt32 release;
};

const SaveCase kSaves[] = {
    {"R12 DXF", kDbSaveDxf, 16},   {"R12 DWG", kDbSaveDwg, 16},   {"R13 DXF", kDbSaveDxf, 19},
    {"R14 DXF", kDbSaveDxf, 21},   {"R14 binary DXF", kDbSaveBinaryDxf, 21}, {"R13 DWG", kDbSaveDwg, 19}, {"R14 DWG", kDbSaveDwg, 21},
    {"2000 DXF", kDbSaveDxf, 23},  {"2000 DWG", kDbSaveDwg, 23},
    {"2007 DXF", kDbSaveDxf, 27},
};
}  // namespace

TEST_F(DxfWriterTest, OldFilesLoadTheirSimple2dPolylinesAsLightweightOnesWhenPlinetypeIs2)
{
  RealDb source;
  const OdDbHandle handle = fillDrawing(source.db());
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    const std::string bytes = dbSaveBytes(source.db(), c.saveType, c.release);
    const bool old = c.release <= 21;

    std::unique_ptr<RealDb> converted = readWithPlinetype(bytes, 2);
    const SpaceCounts counts = countPolylines(converted->db());
    EXPECT_EQ(old ? 1 : 0, counts.lightweight);
    EXPECT_EQ(old ? 1 : 2, counts.heavy);
    // The converted polyline's vertices and sequence end went with it.
    EXPECT_EQ(old ? 3 : 6, liveObjects(converted->db(), OdDb2dVertex::desc()));
    EXPECT_EQ(old ? 1 : 2, liveObjects(converted->db(), OdDbSequenceEnd::desc()));
    if (old) {
      // The lightweight polyline takes over the old one's id and its data.
      const OdDbObjectId id = converted->db()->idFromHandle(handle);
      OdDbPolylinePtr light = OdDbPolyline::castFrom(id.openObject(OdDbObject::kForRead).get());
      ASSERT_FALSE(light.isNull());
      EXPECT_EQ(3u, light->numVerts());
      EXPECT_TRUE(light->isClosed());
      EXPECT_DOUBLE_EQ(1.5, light->elevation());
      EXPECT_DOUBLE_EQ(0.5, light->getBulgeAt(0));
      OdGePoint2d p;
      light->getPointAt(2, p);
      EXPECT_EQ(OdGePoint2d(4, 3), p);
      EXPECT_EQ(converted->db()->getModelSpaceId(), light->ownerId());
      // A save for R12 stands a 2D polyline in for it; taking the save back leaves no
      // vertex or sequence end of the stand-in behind.
      light.release();
      dbSaveBytes(converted->db(), kDbSaveDxf, 16);
      EXPECT_EQ(3, liveObjects(converted->db(), OdDb2dVertex::desc()));
      EXPECT_EQ(1, liveObjects(converted->db(), OdDbSequenceEnd::desc()));
      // And it is written as one.
      const std::string again = dbSaveBytes(converted->db(), kDbSaveDxf, 29);
      std::unique_ptr<RealDb> back = readWithPlinetype(again, 2);
      EXPECT_EQ(1, countPolylines(back->db()).lightweight);
      EXPECT_EQ(1, countPolylines(back->db()).heavy);
    }

    // Another PLINETYPE keeps the 2D polylines.
    std::unique_ptr<RealDb> kept = readWithPlinetype(bytes, 0);
    EXPECT_EQ(0, countPolylines(kept->db()).lightweight);
    EXPECT_EQ(2, countPolylines(kept->db()).heavy);
  }
}

TEST_F(DxfWriterTest, VertexIdentifiersOf2dPolylinesSurviveTheFilesOfR14To2007)
{
  RealDb source;
  const OdDbHandle handle = fillDrawing(source.db());
  const SaveCase saves[] = {{"2007 DXF", kDbSaveDxf, 27}, {"2004 DWG", kDbSaveDwg, 25}, {"2000 DXF", kDbSaveDxf, 23},
                            {"2000 DWG", kDbSaveDwg, 23}, {"2010 DXF", kDbSaveDxf, 29}};
  for (const SaveCase& c : saves) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<RealDb> back = readWithPlinetype(dbSaveBytes(source.db(), c.saveType, c.release), 2);
    OdDb2dPolylinePtr polyline =
        OdDb2dPolyline::castFrom(back->db()->idFromHandle(handle).openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(polyline.isNull());
    std::vector<OdInt32> identifiers;
    for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
      OdDb2dVertexPtr vertex = OdDb2dVertex::castFrom(it->entity().get());
      ASSERT_FALSE(vertex.isNull());
      identifiers.push_back(vertex->vertexIdentifier());
      // The round-trip record is taken back and erased.
      OdDbDictionaryPtr extension =
          OdDbDictionary::castFrom(vertex->extensionDictionary().openObject(OdDbObject::kForRead).get());
      EXPECT_TRUE(extension.isNull() || extension->getAt(OdString(u"ACAD_XREC_ROUNDTRIP")).isNull());
    }
    EXPECT_EQ((std::vector<OdInt32>{7, 8, 9}), identifiers);
  }
}

}  // namespace dxfWriter2dPolylineLoadTestFile
}  // namespace
