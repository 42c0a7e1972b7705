// Entity records of the classes whose own fields are not built yet (dimensions, hatches,
// leaders, solids, ...), read from the sample DXF files of R13 and later: they keep the record
// they were loaded with, so that the DXF saved in the same release and form holds each of them
// whole. An independent reader (Debian's python3-ezdxf, a black box) finds as many of each of
// these kinds, in each space, in the saved file as in the file read, each with more than the
// common part of an entity.
#include <cctype>
#include <memory>
#include <set>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/ole/OdDbOleFrame.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyData.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/classes/OdDbFilingPending.h"
#include "database/core/database/OdDbDatabase.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/test_data.h"

namespace {

struct KeptCase
{
  const char* file;
};

// One file of each release where the kinds show (the others hold the same drawings); the
// binary one is read in text after its save.
const KeptCase kKeptCases[] = {
    {"dxf/ascii/r13/example_r13.dxf"},           {"dxf/ascii/r2000/sample_AC1015_ascii.dxf"},
    {"dxf/ascii/r2000/TS1.dxf"},
    {"dxf/ascii/r2004/example_2004.dxf"},
    {"dxf/binary/sample_AC1021_binary.dxf"},
};

// The DXF record types of the classes that do not file their own fields yet.
std::set<std::string> keptTypes()
{
  std::set<std::string> types;
  static const char* const kNames[] = {
#define ODDB_FILING_PENDING(name) name,
#include "database/classes/DbClasses.def"
  };
  for (const char* name : kNames) {
    const OdRxClass* cls =
        dynamic_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OdString(name)).get());
    if (!cls || !odDbClassFilingPending(cls)) continue;
    types.insert(std::string(cls->getDxfClassName().ansiChars()));
  }
  return types;
}

std::string caseName(const ::testing::TestParamInfo<KeptCase>& info)
{
  std::string name;
  for (const char* c = info.param.file; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

class DxfKeptRecords : public DxfWriterTest, public ::testing::WithParamInterface<KeptCase>
{
};

TEST_P(DxfKeptRecords, SavedInTheirOwnReleaseAndFormTheReaderFindsEachOne)
{
  MC_REQUIRE_DATA();
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  const KeptCase& c = GetParam();
  const std::string bytes = dxfFileBytes(mc_data_path(c.file));
  if (bytes.empty()) GTEST_SKIP() << c.file << " absent";
  std::set<std::string> kept = keptTypes();
  // Dimensions, hatches and leaders file their own fields: as many come out as went in, none
  // with its common part alone.
  ASSERT_FALSE(kept.count("DIMENSION") || kept.count("HATCH") || kept.count("LEADER"));
  kept.insert({"DIMENSION", "HATCH", "LEADER"});

  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(bytes, &code);
  ASSERT_TRUE(drawing) << "read failed with " << code;
  const OdInt32 release = drawing->db()->originalFileVersion();
  // A record written with its common part alone counts as "<kind>/COMMON", not as its kind
  // (the script reads the records of text DXF: the saves of binary files are read in text).
  std::map<std::string, EzdxfReport> reports =
      ezdxfReadAll({{"kept_input", bytes}, {"kept_output", dxfSave(drawing->db(), release, false)}},
                   "tests/filers/dxf/loader/ezdxf_kinds.py");
  const EzdxfReport& input = reports["kept_input"];
  const EzdxfReport& output = reports["kept_output"];
  ASSERT_TRUE(input.ran) << input.text;
  ASSERT_TRUE(output.ran) << output.text;

  int compared = 0;
  std::set<std::string> keys;
  for (const auto& entry : input.counts) keys.insert(entry.first);
  for (const auto& entry : output.counts) keys.insert(entry.first);
  for (const std::string& key : keys) {
    const std::string type = key.substr(key.find(' ') + 1);
    if (!kept.count(type)) continue;
    const auto in = input.counts.find(key), out = output.counts.find(key);
    EXPECT_EQ(in == input.counts.end() ? 0 : in->second, out == output.counts.end() ? 0 : out->second) << key;
    ++compared;
  }
  EXPECT_LT(0, compared) << "the file holds none of the kinds";
}

INSTANTIATE_TEST_SUITE_P(Samples, DxfKeptRecords, ::testing::ValuesIn(kKeptCases), caseName);

// The record types of the file's ENTITIES and BLOCKS sections whose records carry no subclass
// marker after the entity's, counted (sequence ends have no fields of their own).
std::map<std::string, int> recordsWithCommonPartAlone(const std::string& bytes)
{
  std::map<std::string, int> found;
  const std::vector<DxfGroup> groups = dxfGroupsOfFile(bytes);
  for (const char* section : {"BLOCKS", "ENTITIES"}) {
    const std::vector<DxfGroup> body = dxfSection(groups, section);
    for (size_t i = 0; i < body.size(); ++i) {
      if (body[i].code != 0 || body[i].value == "SEQEND") continue;
      bool own = false;
      for (size_t j = i + 1; j < body.size() && body[j].code != 0; ++j)
        own = own || (body[j].code == 100 && body[j].value != "AcDbEntity");
      if (!own) ++found[body[i].value];
    }
  }
  return found;
}

// The dimensions of every block, a proxy counted by the class it stands for.
int dimensionsIn(OdDbDatabase* db)
{
  int count = 0;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return count;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecordId().openObject().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbObjectPtr entity = e->objectId().openObject();
      if (entity.isNull()) continue;
      const OdRxClass* cls = entity->isA();
      if (const OdProxyStuff* kept = OdDbObjectImpl::getImpl(entity.get())->proxyStuff())
        cls = kept->m_pOriginalClass.get();
      if (cls && cls->isDerivedFrom(OdDbDimension::desc())) ++count;
    }
  }
  return count;
}

// Entities made in memory of classes that do not write their fields yet (an OLE frame) are left
// out of a save as DXF or DWG of 2000 (and the save says so) rather than written with their
// common part alone, and the drawing keeps them; a dimension is written with its fields.
TEST_F(DxfWriterTest, RecordsTheirClassCannotWriteAreLeftOutOfLaterSaves)
{
  RealDb drawing;
  OdDbDatabase* db = drawing.db();
  {
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(space.isNull());
    OdDbEntityPtr dimension = OdDbRotatedDimension::createObject();
    space->appendOdDbEntity(dimension.get());
    OdDbEntityPtr frame = OdDbOleFrame::createObject();
    ASSERT_FALSE(frame.isNull());
    space->appendOdDbEntity(frame.get());
    OdDbLinePtr line = OdDbLine::createObject();
    space->appendOdDbEntity(line.get());
  }
  ASSERT_EQ(1, dimensionsIn(db));

  const std::string dxf = dxfSave(db, 23, false);
  const std::map<std::string, int> alone = recordsWithCommonPartAlone(dxf);
  EXPECT_TRUE(alone.empty()) << alone.begin()->first;
  EXPECT_NE(std::string::npos, dxf.find("AcDbLine"));
  std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, int(kDbSaveDwg), 23));
  ASSERT_TRUE(back);
  EXPECT_EQ(1, dimensionsIn(back->db()));
  EXPECT_NE(std::string::npos, dxf.find("AcDbRotatedDimension"));
  int said = 0;
  for (const std::string& warning : drawing.warnings) {
    said += warning.find("1 OLEFRAME") != std::string::npos;
    EXPECT_EQ(std::string::npos, warning.find("DIMENSION")) << warning;
  }
  EXPECT_EQ(2, said);  // each save
  EXPECT_EQ(1, dimensionsIn(db));
}

}  // namespace
