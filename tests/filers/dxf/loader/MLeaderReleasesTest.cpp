// Multileaders through every release: one of each content kind made in memory reads back as
// itself from 2000 on and as one block reference of its drawn geometry from R14 down; the
// sample drawings that hold multileaders keep one stand-in per multileader in R14 and R12,
// and every multileader in 2000; the independent reader (Debian's python3-ezdxf, a black box)
// audits the DXF outputs without errors.
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbExplode.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "geometry/OdGeExtents3d.h"
#include "database/symtab/OdDbBlockTable.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace mLeaderReleasesTestFile {

namespace
{
// The multileaders and block references of the layout blocks (model and paper spaces).
struct LayoutCounts
{
  int mleaders = 0;
  int references = 0;
  int others = 0;
};

LayoutCounts layoutCounts(OdDbDatabase* db)
{
  LayoutCounts counts;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull() || !block->isLayout()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbEntityPtr entity = e->entity();
      if (!OdDbMLeader::castFrom(entity.get()).isNull()) ++counts.mleaders;
      else if (!OdDbBlockReference::castFrom(entity.get()).isNull()) ++counts.references;
      else ++counts.others;
    }
  }
  return counts;
}

struct Save
{
  int type;
  OdInt32 release;
  const char* name;
};

const Save kMLeaderSaves[] = {
    {int(kDbSaveDwg), 16, "R12 DWG"},   {int(kDbSaveDxf), 16, "R12 DXF"},   {int(kDbSaveDwg), 19, "R13 DWG"},
    {int(kDbSaveDwg), 21, "R14 DWG"},   {int(kDbSaveDxf), 21, "R14 DXF"},   {int(kDbSaveDwg), 23, "2000 DWG"},
    {int(kDbSaveDxf), 23, "2000 DXF"},  {int(kDbSaveDwg), 25, "2004 DWG"},  {int(kDbSaveDxf), 25, "2004 DXF"},
    {int(kDbSaveDwg), 27, "2007 DWG"},  {int(kDbSaveDxf), 27, "2007 DXF"},  {int(kDbSaveDwg), 29, "2010 DWG"},
    {int(kDbSaveDxf), 29, "2010 DXF"},
};

class MLeaderReleases : public DxfWriterTest
{
protected:
  // One multileader of each content kind in model space: a text, a block, none; the text
  // one also goes through the function before it closes.
  static void threeMultileaders(OdDbDatabase* db, const std::function<void(OdDbMLeader*)>& onText = nullptr)
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTablePtr table = OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    OdDbBlockTableRecordPtr disc = OdDbBlockTableRecord::createObject();
    disc->setName(OD_T("DISC"));
    const OdDbObjectId discId = table->add(disc.get());
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(5.0);
    disc->appendOdDbEntity(circle.get());
    for (int kind : {int(OdDbMLeader::kMTextContent), int(OdDbMLeader::kBlockContent), int(OdDbMLeader::kNoneContent)}) {
      OdDbMLeaderPtr leader = OdDbMLeader::createObject();
      leader->setDatabaseDefaults(db);
      model->appendOdDbEntity(leader.get());
      const double y = 20.0 * kind;
      if (kind == OdDbMLeader::kMTextContent) {
        OdDbMTextPtr text = OdDbMText::createObject();
        text->setDatabaseDefaults(db);
        text->setContents(OD_T("Note"));
        text->setTextHeight(0.18);
        text->setLocation(OdGePoint3d(10.0, y, 0.0));
        leader->setMText(text.get());
      } else {
        leader->setContentType(kind);
        if (kind == OdDbMLeader::kBlockContent) {
          leader->setBlockContentId(discId);
          leader->setBlockPosition(OdGePoint3d(20.0, y, 0.0));
        }
      }
      int line = -1;
      leader->addLeaderLine(OdGePoint3d(0.0, y - 3.0, 0.0), line);
      leader->addLastVertex(line, OdGePoint3d(2.0, y - 1.0, 0.0));
      if (onText && kind == OdDbMLeader::kMTextContent) onText(leader.get());
    }
  }
};

// The multileaders of threeMultileaders read back: each keeps its content kind and its line's
// vertices.
void expectThreeKindsWithTheirLines(OdDbDatabase* db)
{
  int kinds = 0;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr e = model->newIterator(); !e->done(); e->step()) {
    OdDbMLeaderPtr leader = OdDbMLeader::castFrom(e->entity().get());
    if (leader.isNull()) continue;
    kinds |= 1 << leader->contentType();
    OdIntArray lines;
    leader->getLeaderLineIndexes(lines);
    ASSERT_EQ(1u, lines.size());
    int vertices = 0;
    EXPECT_EQ(eOk, leader->numVertices(lines[0], vertices));
    EXPECT_EQ(3, vertices);
  }
  EXPECT_EQ(7, kinds);
}

TEST_F(MLeaderReleases, MadeInMemoryTheyReadBackAsThemselvesOrAsOneStandInEach)
{
  RealDb rdb;
  threeMultileaders(rdb.db());
  ASSERT_EQ(3, layoutCounts(rdb.db()).mleaders);
  std::map<std::string, std::string> dxfFiles;
  for (const Save& save : kMLeaderSaves) {
    SCOPED_TRACE(save.name);
    const std::string bytes = dbSaveBytes(rdb.db(), save.type, save.release);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(bytes, &code);
    ASSERT_TRUE(back) << code;
    const LayoutCounts counts = layoutCounts(back->db());
    if (save.release >= 23) {
      EXPECT_EQ(3, counts.mleaders);
      EXPECT_EQ(0, counts.references);
      expectThreeKindsWithTheirLines(back->db());
    } else {
      EXPECT_EQ(0, counts.mleaders);
      EXPECT_EQ(3, counts.references);
    }
    EXPECT_EQ(0, counts.others);
    // The original drawing keeps its multileaders: the save takes its conversion back.
    EXPECT_EQ(3, layoutCounts(rdb.db()).mleaders);
    if (save.type == int(kDbSaveDxf)) dxfFiles[std::to_string(save.release)] = bytes;
  }
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  std::map<std::string, EzdxfReport> reports = ezdxfReadAll(dxfFiles);
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    const EzdxfReport& got = reports[file.first];
    ASSERT_TRUE(got.ran) << got.text;
    EXPECT_EQ(0, got.errors) << got.text;
    const bool old = std::stoi(file.first) <= 21;
    EXPECT_EQ(old ? 0 : 3, got.counts.count("MODEL MULTILEADER") ? got.counts.at("MODEL MULTILEADER") : 0) << got.text;
    EXPECT_EQ(old ? 3 : 0, got.counts.count("MODEL INSERT") ? got.counts.at("MODEL INSERT") : 0) << got.text;
  }
}

// A file of 2000 to 2007 whose multileaders carry the version group that 2010 brought (as
// other programs write them, right after the subclass marker) reads whole: each multileader with
// its content kind and its line.
TEST_F(MLeaderReleases, AVersionGroupInAnEarlierReleaseIsRead)
{
  RealDb rdb;
  threeMultileaders(rdb.db());
  for (const OdInt32 release : {23, 25, 27}) {
    SCOPED_TRACE(release);
    std::string bytes = dbSaveBytes(rdb.db(), int(kDbSaveDxf), release);
    const std::string eol = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const std::string marker = "100" + eol + "AcDbMLeader" + eol;
    int inserted = 0;
    for (size_t at = bytes.find(marker); at != std::string::npos; at = bytes.find(marker, at + 1)) {
      bytes.insert(at + marker.size(), "270" + eol + "2" + eol);
      ++inserted;
    }
    ASSERT_EQ(3, inserted);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(bytes, &code);
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(3, layoutCounts(back->db()).mleaders);
    expectThreeKindsWithTheirLines(back->db());
  }
}

// What the records of 2000 to 2007 cannot hold comes back from the round-trip xrecord: a
// vertical attachment with its landing, per-line overrides, the extension to the text.
TEST_F(MLeaderReleases, OlderRecordsKeepTheRestInTheRoundTripRecord)
{
  RealDb rdb;
  MLLeaderRoot root;
  OdGePoint3d base;
  double dogleg = 0.0;
  OdDbObjectId id;
  OdCmColor red;
  red.setColorIndex(1);
  threeMultileaders(rdb.db(), [&](OdDbMLeader* leader) {
    OdDbMLeaderImpl* d = static_cast<OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(leader));
    d->context.roots.at(0).attachmentDirection = 1;
    d->attachmentDirection = 1;
    d->context.textTopAttachment = 10;
    d->extendToText = true;
    leader->setLeaderLineColor(0, red);
    leader->setArrowSize(0, 0.5);
    d->updateConnectionPoints(d->context, leader);
    root = d->context.roots[0];
    base = d->context.contentBasePoint;
    dogleg = d->doglegLength;
    id = leader->objectId();
  });
  for (const Save& save : {Save{int(kDbSaveDwg), 25, "2004 DWG"}, Save{int(kDbSaveDxf), 27, "2007 DXF"},
                           Save{int(kDbSaveDwg), 23, "2000 DWG"}}) {
    SCOPED_TRACE(save.name);
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(rdb.db(), save.type, save.release), &code);
    ASSERT_TRUE(back) << code;
    OdDbMLeaderPtr read = OdDbMLeader::castFrom(back->db()->idFromHandle(id.getHandle()).openObject().get());
    ASSERT_FALSE(read.isNull());
    const OdDbMLeaderImpl* r = static_cast<const OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(read.get()));
    EXPECT_TRUE(read->extensionDictionary().isNull());
    EXPECT_TRUE(r->extendToText);
    EXPECT_EQ(1, r->attachmentDirection);
    EXPECT_EQ(10, r->context.textTopAttachment);
    EXPECT_EQ(9, r->context.textBottomAttachment);
    EXPECT_DOUBLE_EQ(dogleg, r->doglegLength);
    ASSERT_EQ(1u, r->context.roots.size());
    EXPECT_EQ(1, r->context.roots[0].attachmentDirection);
    EXPECT_DOUBLE_EQ(root.landingDistance, r->context.roots[0].landingDistance);
    EXPECT_TRUE(root.connectionPoint.isEqualTo(r->context.roots[0].connectionPoint));
    EXPECT_TRUE(base.isEqualTo(r->context.contentBasePoint));
    EXPECT_EQ(red, read->leaderLineColor(0));
    EXPECT_DOUBLE_EQ(0.5, read->arrowSize(0));
    EXPECT_EQ(kMLLineColor | kMLLineArrowSize, r->context.roots[0].lines.at(0).overrideFlags);
  }
  // The drawing saved keeps its own values.
  OdDbMLeaderPtr kept = OdDbMLeader::castFrom(id.openObject().get());
  EXPECT_EQ(1, static_cast<const OdDbMLeaderImpl*>(OdDbObjectImpl::getImpl(kept.get()))->context.roots[0].attachmentDirection);
  EXPECT_DOUBLE_EQ(dogleg, kept->doglegLength());
}

const char* const kMLeaderDrawings[] = {
    "dxf/ascii/r2010/sample_AC1024_ascii.dxf", "dxf/ascii/r2000/sample_AC1015_ascii.dxf",
    "dxf/ascii/r2007/Leader.dxf",              "dxf/ascii/r2010/Leader.dxf",
    "dxf/ascii/r2004/example_2004.dxf",        "dxf/ascii/r2007/example_2007.dxf",
    "dwg/r2007/Leader.dwg",                    "dwg/r2010/Leader.dwg",
    "dwg/r2007/example_2007.dwg",              "dwg/r2010/example_2010.dwg",
};

// Erases the multileaders of the layout blocks.
void eraseMultileaders(OdDbDatabase* db)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull() || !block->isLayout()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step())
      if (!OdDbMLeader::castFrom(e->entity().get()).isNull()) e->objectId().openObject(OdDbObject::kForWrite)->erase();
  }
}

// One pass over the samples: saved as 2000, R14 and R12, each multileader is kept (2000) or
// stands as exactly one block reference (R14, R12: as many more references as the same
// drawing without its multileaders gives, since other kinds become references there too).
TEST_F(MLeaderReleases, SamplesKeepOneStandInPerMultileader)
{
  MC_REQUIRE_DATA();
  const Save saves[] = {{int(kDbSaveDwg), 23, "2000 DWG"},
                        {int(kDbSaveDwg), 21, "R14 DWG"},
                        {int(kDbSaveDxf), 21, "R14 DXF"},
                        {int(kDbSaveDxf), 16, "R12 DXF"}};
  int samples = 0;
  std::map<std::string, std::string> dxfOutputs;
  for (const char* sample : kMLeaderDrawings) {
    SCOPED_TRACE(sample);
    const std::string bytes = dxfFileBytes(mc_data_path(sample));
    if (bytes.empty()) continue;
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_TRUE(read) << code;
    const LayoutCounts input = layoutCounts(read->db());
    EXPECT_LT(0, input.mleaders);
    ++samples;
    std::map<std::string, LayoutCounts> outputs;
    for (const Save& save : saves) {
      const std::string saved = dbSaveBytes(read->db(), save.type, save.release);
      std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
      ASSERT_TRUE(back) << save.name << ": " << code;
      outputs[save.name] = layoutCounts(back->db());
      if (save.type == int(kDbSaveDxf)) dxfOutputs[std::to_string(samples) + "_" + std::to_string(save.release)] = saved;
    }
    eraseMultileaders(read->db());
    for (const Save& save : saves) {
      SCOPED_TRACE(save.name);
      const LayoutCounts& output = outputs[save.name];
      if (save.release >= 23) {
        EXPECT_EQ(input.mleaders, output.mleaders);
        EXPECT_EQ(input.references, output.references);
        continue;
      }
      std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(read->db(), save.type, save.release), &code);
      ASSERT_TRUE(back) << code;
      const LayoutCounts without = layoutCounts(back->db());
      EXPECT_EQ(0, output.mleaders);
      EXPECT_EQ(without.references + input.mleaders, output.references);
      EXPECT_EQ(without.others, output.others);
    }
  }
  if (samples == 0) GTEST_SKIP() << "no multileader sample is present";
  // The independent reader finds no fault in the R14 and R12 outputs, and no multileader.
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  std::map<std::string, EzdxfReport> reports = ezdxfReadAll(dxfOutputs);
  for (const auto& file : dxfOutputs) {
    SCOPED_TRACE(file.first);
    const EzdxfReport& got = reports[file.first];
    ASSERT_TRUE(got.ran) << got.text;
    EXPECT_EQ(0, got.errors) << got.text;
    EXPECT_EQ(0u, got.counts.count("MODEL MULTILEADER")) << got.text;
  }
}

// The kinds and the extents of the parts a multileader's drawing gives (its multiline text as
// its single-line texts), texts left out of the extents (their boxes depend on the font).
struct DrawnParts
{
  std::map<std::string, int> kinds;
  OdGeExtents3d extents;
};

void addPart(const OdDbEntity* part, DrawnParts& out)
{
  const OdString name = part->isA()->getDxfClassName();
  std::string kind;
  for (int i = 0; i < name.getLength(); ++i) kind += char(name[i]);
  ++out.kinds[kind];
  if (!OdDbText::castFrom(part).isNull()) return;
  OdGeExtents3d box;
  if (part->getGeomExtents(box) == eOk) out.extents.addExt(box);
}

// The boxes of the input's multileaders as ezdxf renders them (their virtual entities taken
// apart, texts left out: their extents depend on the fonts), by handle: "x0 y0 x1 y1".
std::map<OdUInt64, std::vector<double>> ezdxfLeaderBoxes(const std::string& path, std::string& log)
{
  std::map<OdUInt64, std::vector<double>> out;
  mc_python_text("-c import sys, ezdxf\n"
                 "from ezdxf import bbox, disassemble\n"
                 "doc = ezdxf.readfile(sys.argv[1])\n"
                 "for m in doc.modelspace().query('MULTILEADER'):\n"
                 "    parts = [e for e in disassemble.recursive_decompose(m.virtual_entities())\n"
                 "             if e.dxftype() not in ('TEXT', 'MTEXT', 'ATTRIB', 'ATTDEF')]\n"
                 "    b = bbox.extents(parts, fast=False)\n"
                 "    if b.has_data: print('LEADER', m.dxf.handle, b.extmin.x, b.extmin.y, b.extmax.x, b.extmax.y)\n",
                 {path}, log);
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string head, handle;
    std::vector<double> box(4);
    if (words >> head >> handle >> box[0] >> box[1] >> box[2] >> box[3] && head == "LEADER")
      out[std::stoull(handle, nullptr, 16)] = box;
  }
  return out;
}

// A sample's multileaders saved to R14 stand as references of blocks that hold exactly the
// parts of their drawing: the same kinds (lines, solids, polylines, splines, texts ...) over
// the same extents, which are those of ezdxf's rendering of the input's multileaders too.
TEST_F(MLeaderReleases, SavedToR14TheyKeepTheirDrawnGeometry)
{
  MC_REQUIRE_DATA();
  const std::string bytes = dxfFileBytes(mc_data_path("dxf/ascii/r2007/Leader.dxf"));
  if (bytes.empty()) GTEST_SKIP() << "dxf/ascii/r2007/Leader.dxf is absent";
  int code = 0;
  std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
  ASSERT_TRUE(read) << code;
  std::map<OdUInt64, DrawnParts> drawn;
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(read->db()->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr e = model->newIterator(); !e->done(); e->step()) {
    OdDbMLeaderPtr leader = OdDbMLeader::castFrom(e->entity().get());
    if (leader.isNull()) continue;
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, odDbExplodeByDrawing(leader.get(), parts, kOdDbExplodeFull));
    DrawnParts& mine = drawn[OdUInt64(leader->objectId().getHandle())];
    for (const OdRxObjectPtr& part : parts) {
      OdRxObjectPtrArray lines;
      OdDbMTextPtr text = OdDbMText::castFrom(part.get());
      if (!text.isNull() && text->explode(lines) == eOk) {
        for (const OdRxObjectPtr& line : lines) addPart(OdDbEntity::castFrom(line.get()).get(), mine);
      } else {
        addPart(OdDbEntity::castFrom(part.get()).get(), mine);
      }
    }
  }
  ASSERT_FALSE(drawn.empty());
  // The explode is our own drawing: ezdxf renders the same multileaders over the same box (within
  // a hundredth of its diagonal, arrowheads drawn apart).
  if (mc_ezdxf_available()) {
    std::string log;
    const std::map<OdUInt64, std::vector<double>> rendered =
        ezdxfLeaderBoxes(mc_data_path("dxf/ascii/r2007/Leader.dxf"), log);
    EXPECT_EQ(drawn.size(), rendered.size()) << log;
    for (const auto& leader : drawn) {
      const auto found = rendered.find(leader.first);
      if (found == rendered.end()) continue;
      const std::vector<double>& box = found->second;
      const double tolerance = 0.01 * std::hypot(box[2] - box[0], box[3] - box[1]);
      const OdGeExtents3d& ours = leader.second.extents;
      EXPECT_NEAR(box[0], ours.minPoint().x, tolerance) << std::hex << leader.first;
      EXPECT_NEAR(box[1], ours.minPoint().y, tolerance) << std::hex << leader.first;
      EXPECT_NEAR(box[2], ours.maxPoint().x, tolerance) << std::hex << leader.first;
      EXPECT_NEAR(box[3], ours.maxPoint().y, tolerance) << std::hex << leader.first;
    }
  }
  for (int type : {int(kDbSaveDxf), int(kDbSaveDwg)}) {
    SCOPED_TRACE(type);
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(read->db(), type, 21), &code);
    ASSERT_TRUE(back) << code;
    for (const auto& leader : drawn) {
      SCOPED_TRACE(leader.first);
      OdDbBlockReferencePtr reference =
          OdDbBlockReference::castFrom(back->db()->idFromHandle(OdDbHandle(leader.first)).openObject().get());
      ASSERT_FALSE(reference.isNull());
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject().get());
      ASSERT_FALSE(block.isNull());
      DrawnParts saved;
      for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) addPart(e->entity().get(), saved);
      EXPECT_EQ(leader.second.kinds, saved.kinds);
      EXPECT_TRUE(saved.extents.minPoint().isEqualTo(leader.second.extents.minPoint(), OdGeTolerance{1e-6, 1e-6}));
      EXPECT_TRUE(saved.extents.maxPoint().isEqualTo(leader.second.extents.maxPoint(), OdGeTolerance{1e-6, 1e-6}));
    }
  }
}
}  // namespace

}  // namespace mLeaderReleasesTestFile
}  // namespace
