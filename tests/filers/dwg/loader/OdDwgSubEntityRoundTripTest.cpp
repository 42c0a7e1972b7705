// Sub-entity lists through an R14, R2000 and 2004 save and a read back: polylines, polyface
// meshes and block references with attributes made in memory, and sample drawings, come back
// with every live sub-entity in order, each with its values, and with their sequence end.
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbFaceRecord.h"
#include "database/entities/OdDbPolyFaceMesh.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/hatches/OdDbHatch.h"
#include "runtime/OdRxClass.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/filers/dwg/recover/DwgRecoverTestSupport.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgSubEntityRoundTripTestFile {

namespace
{
std::string pointText(const OdGePoint3d& p)
{
  return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z);
}

// The class and the values of one sub-entity.
std::string describe(const OdDbObjectId& id)
{
  OdDbObjectPtr object;
  const OdResult opened = id.openObjectResult(object, OdDbObject::kForRead);
  if (object.isNull()) return "unopened " + std::to_string(int(opened));
  std::string text = dwgNarrow(object->isA()->getClassName()) + " ";
  if (const OdDb2dVertex* v = dynamic_cast<const OdDb2dVertex*>(object.get())) return text + pointText(v->position());
  if (const OdDb3dPolylineVertex* v = dynamic_cast<const OdDb3dPolylineVertex*>(object.get()))
    return text + pointText(v->position());
  if (const OdDbPolyFaceMeshVertex* v = dynamic_cast<const OdDbPolyFaceMeshVertex*>(object.get()))
    return text + pointText(v->position());
  if (const OdDbFaceRecord* f = dynamic_cast<const OdDbFaceRecord*>(object.get())) {
    for (OdUInt16 i = 0; i < 4; ++i) text += std::to_string(f->getVertexAt(i)) + " ";
    return text;
  }
  if (const OdDbAttribute* a = dynamic_cast<const OdDbAttribute*>(object.get()))
    return text + dwgNarrow(a->tag()) + "=" + dwgNarrow(a->textString());
  return text;
}

// An owner's live sub-entities in order (handle and values) and its sequence end's handle;
// empty for an object that owns no sub-entity list.
std::vector<std::string> subEntities(const OdDbObjectId& ownerId)
{
  OdDbObjectPtr owner = ownerId.openObject(OdDbObject::kForWrite);
  OdDbObjectIteratorPtr it;
  OdDbObjectId end;
  if (OdDb2dPolyline* p = dynamic_cast<OdDb2dPolyline*>(owner.get())) {
    it = p->vertexIterator();
    if (OdDbSequenceEndPtr e = p->openSequenceEnd(OdDbObject::kForRead)) end = e->objectId();
  } else if (OdDb3dPolyline* p = dynamic_cast<OdDb3dPolyline*>(owner.get())) {
    it = p->vertexIterator();
    if (OdDbSequenceEndPtr e = p->openSequenceEnd(OdDbObject::kForRead)) end = e->objectId();
  } else if (OdDbPolyFaceMesh* p = dynamic_cast<OdDbPolyFaceMesh*>(owner.get())) {
    it = p->vertexIterator();
    if (OdDbSequenceEndPtr e = p->openSequenceEnd(OdDbObject::kForRead)) end = e->objectId();
  } else if (OdDbBlockReference* p = dynamic_cast<OdDbBlockReference*>(owner.get())) {
    it = p->attributeIterator();
    if (OdDbSequenceEndPtr e = p->openSequenceEnd(OdDbObject::kForRead)) end = e->objectId();
  }
  std::vector<std::string> out;
  if (it.isNull()) return out;
  for (; !it->done(); it->step())
    out.push_back(std::to_string(OdUInt64(it->objectId().getHandle())) + " " + describe(it->objectId()));
  out.push_back("end " + std::to_string(end.isNull() ? 0 : OdUInt64(end.getHandle())));
  return out;
}

// Every sub-entity list of the drawing, by owner handle.
std::map<OdUInt64, std::vector<std::string>> allSubEntities(OdDbDatabase* db)
{
  std::vector<OdDbObjectId> ids;
  OdDbDatabaseImpl::getImpl(db)->handleMap()->forEach([&](OdDbStub* stub) { ids.push_back(OdDbObjectId(stub)); });
  std::map<OdUInt64, std::vector<std::string>> lists;
  for (const OdDbObjectId& id : ids) {
    if (id.isErased()) continue;
    std::vector<std::string> list;
    try {
      list = subEntities(id);
    } catch (const OdError& e) {
      list.push_back("error " + std::to_string(int(e.code())));
    }
    if (!list.empty()) lists[OdUInt64(id.getHandle())] = list;
  }
  return lists;
}

OdDbObjectId appendToModelSpace(OdDbDatabase* db, OdDbEntity* entity)
{
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  return space->appendOdDbEntity(entity);
}

OdGePoint3d nth(int i) { return OdGePoint3d(i + 1.5, 10.0 * (i + 1), 0.25 * i); }

// The owners made in memory, each closed by its sequence end. A list of 2004 and later counts
// its sub-entities, whose ids stand in another stream than the count: lists longer than a
// few take more bits than the owner's data has left.
const int kSubEntities = 9;

void add2dPolyline(OdDbDatabase* db)
{
  OdDb2dPolylinePtr line = OdDb2dPolyline::createObject();
  appendToModelSpace(db, line.get());
  for (int i = 0; i < kSubEntities; ++i) {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPosition(OdGePoint3d(nth(i).x, nth(i).y, 0.0));
    line->appendVertex(v.get());
  }
}

void add3dPolyline(OdDbDatabase* db)
{
  OdDb3dPolylinePtr line = OdDb3dPolyline::createObject();
  appendToModelSpace(db, line.get());
  for (int i = 0; i < kSubEntities; ++i) {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPosition(nth(i));
    line->appendVertex(v.get());
  }
}

void addPolyFaceMesh(OdDbDatabase* db)
{
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  appendToModelSpace(db, mesh.get());
  for (int i = 0; i < kSubEntities - 2; ++i) {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::createObject();
    v->setPosition(nth(i));
    mesh->appendVertex(v.get());
  }
  for (OdInt16 first : {1, 4}) {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    for (OdUInt16 i = 0; i < 3; ++i) face->setVertexAt(i, OdInt16(first + i));
    mesh->appendFaceRecord(face.get());
  }
}

void addBlockReferenceWithAttributes(OdDbDatabase* db)
{
  OdDbBlockTablePtr blocks = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OdString(u"TAGGED"));
  const OdDbObjectId blockId = blocks->add(block.get());
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setBlockTableRecord(blockId);
  appendToModelSpace(db, ref.get());
  for (int i = 0; i < kSubEntities; ++i) {
    OdDbAttributePtr a = OdDbAttribute::createObject();
    a->setTag(OdString(("TAG" + std::to_string(i)).c_str(), 0));
    a->setTextString(OdString(("value " + std::to_string(i)).c_str(), 0));
    a->setPosition(nth(i));
    ref->appendAttribute(a.get());
  }
}

struct MadeCase
{
  const char* name;
  void (*build)(OdDbDatabase*);
};
const MadeCase kMadeCases[] = {
    {"2D polyline", add2dPolyline},
    {"3D polyline", add3dPolyline},
    {"polyface mesh", addPolyFaceMesh},
    {"block reference with attributes", addBlockReferenceWithAttributes},
};
const OdInt32 kReleases[] = {21, 23, 25};  // R14, R2000 and 2004 (whose list is counted)

// Saves the drawing as each release, reads it back and expects the same sub-entity lists.
void expectListsSurviveEachRelease(OdDbDatabase* db, size_t lists)
{
  const auto before = allSubEntities(db);
  ASSERT_EQ(lists, before.size());
  for (const OdInt32 release : kReleases) {
    SCOPED_TRACE(release);
    DwgBytes saved;
    ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(db, release); }));
    // The hosts keep the 2D polylines of R14 files as filed (a default host makes them
    // lightweight polylines on load, which their own test covers).
    RealDb again(false);
    again.host()->setPLINETYPE(0);
    ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
    const auto after = allSubEntities(again.db());
    for (const auto& list : before) {
      SCOPED_TRACE(list.first);
      const auto found = after.find(list.first);
      ASSERT_NE(after.end(), found);
      EXPECT_EQ(list.second, found->second);
    }
    // The saved file keeps its lists through another save of the same release.
    DwgBytes resaved;
    ASSERT_EQ(eOk, dwgErrorOf([&] { resaved = dwgSave(again.db(), release); }));
    RealDb third(false);
    third.host()->setPLINETYPE(0);
    ASSERT_EQ(eOk, dwgReadInto(third.db(), resaved));
    EXPECT_EQ(after, allSubEntities(third.db()));
  }
}
}  // namespace

TEST_F(DwgWriterTest, SubEntityListsMadeInMemoryComeBackWholeFromEachRelease)
{
  for (const MadeCase& c : kMadeCases) {
    SCOPED_TRACE(c.name);
    RealDb rdb;
    c.build(rdb.db());
    // Each sub-entity of a list made in memory has its handle and no link of a file.
    expectListsSurviveEachRelease(rdb.db(), 1);
  }
  // All four owners in one drawing: the lists of one block do not run into each other.
  RealDb all;
  for (const MadeCase& c : kMadeCases) c.build(all.db());
  expectListsSurviveEachRelease(all.db(), 4);
}

// A sample whose 3D polyline 1c1 holds six vertices, the last of them (1c8) reached only
// through the list's end: it comes back whole from every release.
TEST_F(DwgWriterTest, TheListsOfASampleDrawingComeBackWholeFromEachRelease)
{
  MC_REQUIRE_DATA();
  const std::string path = mc_data_path("dwg/r2000/PolyLine3D.dwg");
  DwgBytes bytes = dwgFileBytes(path);
  if (bytes.empty()) GTEST_SKIP() << path << " absent";
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
  const OdDbObjectId last = loaded.stubOf(0x1c8, false);
  ASSERT_FALSE(last.isNull());
  EXPECT_FALSE(last.isErased());
  const auto lists = allSubEntities(loaded.db());
  const auto polyline = lists.find(0x1c1);
  ASSERT_NE(lists.end(), polyline);
  EXPECT_EQ(7u, polyline->second.size());
  expectListsSurviveEachRelease(loaded.db(), lists.size());
}

// A plain read loads every sub-entity of the R13-2000 chains: the lists equal those of a read
// whose loader stays attached and loads each object as it is opened (the last vertex of a
// chain whose links do not reach it was left unloaded and opened as permanently erased:
// example_r13's last vertex afe of polyline 141, entities-2d's attribute 42, the only one of
// its insert).
TEST_F(DwgWriterTest, PlainReadLoadsEverySubEntityTheAttachedLoaderFinds)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/r13/example_r13.dwg", "dwg/r2000/PolyLine2D.dwg", "dwg/r2000/PolyLine3D.dwg",
                           "dwg/r2000/entities-2d.dwg"}) {
    SCOPED_TRACE(file);
    const std::string path = mc_data_path(file);
    DwgBytes bytes = dwgFileBytes(path);
    if (bytes.empty()) GTEST_SKIP() << path << " absent";
    RealDb plain(false);
    ASSERT_EQ(eOk, dwgReadInto(plain.db(), bytes));
    RealDb attached(false);
    ASSERT_EQ(eOk, dwgLoadInto(attached.db(), bytes, false));
    auto expected = allSubEntities(attached.db());
    EXPECT_FALSE(expected.empty());
    // A whole-file read turns a reference that stands for a hatch of an older release back
    // into the hatch, which has no sub-entities; a read whose loader stays attached keeps it.
    for (auto it = expected.begin(); it != expected.end();) {
      const OdDbObjectId id = plain.stubOf(it->first, false);
      const bool hatch = !id.isNull() && !OdDbHatch::castFrom(id.openObject().get()).isNull();
      it = hatch ? expected.erase(it) : std::next(it);
    }
    EXPECT_EQ(expected, allSubEntities(plain.db()));
  }
}

// A drawing cut short loses the sequence end of a polyline whose first and last vertices are
// still in the file: the recovered polyline gets a new one (a lost one counts as missing), so
// that its DXF holds "SEQEND" after the vertices and reads back.
TEST_F(DwgWriterTest, APolylineThatLostItsSequenceEndGetsANewOneAndItsDxfReadsBack)
{
  MC_REQUIRE_DATA();
  const DwgBytes original = dwgFileBytes(mc_data_path("dwg/r13/example_r13.dwg"));
  if (original.empty()) GTEST_SKIP() << "example_r13.dwg absent";
  // Past the header variables and the classes, at three elevenths of the rest: the file keeps
  // polyline 75b, its first vertex 1118 and last vertex, and loses every vertex between them and
  // its sequence end.
  const DwgWrittenFile file = dwgParse(original);
  size_t from = 0;
  for (int section : {0, 1}) from = std::max(from, size_t(file.locators[section].seeker) + file.locators[section].size);
  DwgBytes bytes = original;
  bytes.resize(from + (bytes.size() - from) * 3 / 11);
  for (const OdInt32 release : {23, 29}) {
    SCOPED_TRACE(release);
    // The recovery keeps the R13 polyline a 2D polyline (the host's PLINETYPE 0).
    const DwgRecoverOutcome out = dwgRecover(bytes, true, nullptr, release, 0);
    ASSERT_EQ(eOk, out.code);
    ASSERT_EQ(eOk, out.dxfCode);
    EXPECT_EQ(eOk, out.dxfRereadCode);
    DwgBytes text(out.dxf.begin(), out.dxf.end());
    RealDb reread(false);
    ASSERT_EQ(eOk, dwgReadInto(reread.db(), text));
    const std::vector<std::string> list = subEntities(reread.stubOf(0x75b, false));
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(0u, list.front().rfind("4376 AcDb2dVertex", 0)) << list.front();
    EXPECT_NE("end 0", list.back());
  }
}

}  // namespace odDwgSubEntityRoundTripTestFile
}  // namespace
