// Annotation context data of the sample drawings load as their classes and come back through
// saves: the DXF records of a DXF sample are written back with equal groups, and every sample
// saved as its own release, as 2010 DXF and as R2000 and 2007 DWG reads back with the same
// context data. They were read with their common part only, so each lost its geometry.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/text/OdDbText.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/annotation/OdDbScale.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
#include "tests/support/python_tools.h"
#include "tests/support/test_data.h"

namespace
{
// Each context-data object of the drawing by handle: its class and its own DXF groups.
std::map<OdUInt64, std::string> contextDataOf(OdDbDatabase* db)
{
  std::map<OdUInt64, std::string> out;
  const OdUInt64 last = OdUInt64(db->handseed());
  for (OdUInt64 handle = 1; handle < last; ++handle) {
    OdDbObjectId id = db->idFromHandle(OdDbHandle(handle), false);
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(id.openObject().get());
    if (data.isNull()) continue;
    TestFiling text = makeAsciiFiling(29);
    data->writeDxfFields(text.filer.get());
    const std::string groups = text.bytes();
    const size_t own = groups.find("AcDbObjectContextData");
    out[handle] = std::string(data->isA()->getClassName().ansiChars()) + "\n" +
                  (own == std::string::npos ? groups : groups.substr(own));
  }
  return out;
}

// Checks the context-data map of every entity (and attribute) whose extension dictionary has
// "AcDbContextDataManager": one collection per sub-dictionary, listing each of its entries
// with a context. Answers the number of entries listed.
int checkContextDataMaps(OdDbDatabase* db)
{
  int listed = 0;
  const auto check = [&](const OdDbEntity* entity) {
    OdDbDictionaryPtr extension = OdDbDictionary::castFrom(entity->extensionDictionary().openObject().get());
    if (extension.isNull()) return;
    OdDbDictionaryPtr manager =
        OdDbDictionary::castFrom(extension->getAt(OD_T("AcDbContextDataManager")).openObject().get());
    if (manager.isNull()) return;
    SCOPED_TRACE(std::string(entity->isA()->getClassName().ansiChars()) + " " +
                 std::string(entity->objectId().getHandle().ascii().ansiChars()));
    OdDbContextDataManager* map = OdDbObjectImpl::getImpl(entity)->contextDataManager();
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(manager->objectId(), map->dictionaryId());
    EXPECT_EQ(manager->numEntries(), map->subManagerCount());
    for (OdDbDictionaryIteratorPtr it = manager->newIterator(); !it->done(); it->next()) {
      OdDbContextDataSubManager* collection = map->getSubManager(it->name());
      ASSERT_NE(nullptr, collection) << it->name().ansiChars();
      OdDbDictionaryPtr entries = OdDbDictionary::castFrom(it->getObject().get());
      ASSERT_FALSE(entries.isNull());
      // Proxies of context-data classes the kit lacks stay in the dictionary, outside the map.
      unsigned ownClass = 0;
      for (OdDbDictionaryIteratorPtr entry = entries->newIterator(); !entry->done(); entry->next())
        if (!OdDbObjectContextData::castFrom(entry->getObject().get()).isNull()) ++ownClass;
      EXPECT_EQ(ownClass, collection->getDataCount());
      for (unsigned i = 0; i < collection->getDataCount(); ++i) {
        OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(collection->entryAt(i).m_pData.get());
        ASSERT_FALSE(data.isNull());
        ASSERT_NE(nullptr, data->context());
        EXPECT_FALSE(entries->nameAt(collection->entryAt(i).m_id).isEmpty());
        ++listed;
        // The entity's context protocol finds the data of the same context.
        OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(entity).get());
        if (pe.isNull()) continue;
        EXPECT_TRUE(pe->supportsCollection(entity, it->name()));
        EXPECT_TRUE(pe->hasContext(entity, *data->context()));
        OdDbObjectContextDataPtr found = pe->getContextData(entity, *data->context());
        ASSERT_FALSE(found.isNull());
        EXPECT_EQ(data->context()->uniqueIdentifier(), found->context()->uniqueIdentifier());
      }
    }
  };
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  for (OdDbSymbolTableIteratorPtr record = blocks->newIterator(); !record->done(); record->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record->getRecord().get());
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      check(entity.get());
      OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
      if (reference.isNull()) continue;
      for (OdDbObjectIteratorPtr a = reference->attributeIterator(); !a->done(); a->step()) check(a->entity().get());
    }
  }
  return listed;
}

bool sameValue(const std::string& a, const std::string& b)
{
  if (a == b) return true;
  char* endA = nullptr;
  char* endB = nullptr;
  const double x = std::strtod(a.c_str(), &endA), y = std::strtod(b.c_str(), &endB);
  if (endA == a.c_str() || endB == b.c_str()) return false;
  return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
}

// The groups of every record whose type names context data, by its handle (group 5).
std::map<std::string, std::vector<DxfGroup>> contextRecords(const std::vector<DxfGroup>& groups)
{
  std::map<std::string, std::vector<DxfGroup>> out;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0 || groups[i].value.find("CONTEXTDATA_CLASS") == std::string::npos) continue;
    std::vector<DxfGroup> record;
    std::string handle;
    for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j) {
      if (groups[j].code == 5) handle = groups[j].value;
      record.push_back(groups[j]);
    }
    out[handle] = record;
  }
  return out;
}
}  // namespace

class DxfSampleContextData : public DxfWriterTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DxfSampleContextData, ComeBackThroughEverySave)
{
  MC_REQUIRE_SAMPLE(GetParam());
  const std::string relative = GetParam();
  const std::string input = dxfFileBytes(mc_data_path(relative));
  // A DXF file names the classes of its context data in text; one that names none is left
  // to the loader tests.
  if (relative.compare(0, 4, "dxf/") == 0 && input.find("CONTEXTDATA_CLASS") == std::string::npos) return;
  int code = 0;
  std::unique_ptr<RealDb> drawing = dbReadBytes(input, &code);
  MC_REQUIRE_LOADED(relative, drawing != nullptr, "code " + std::to_string(code));
  const std::map<OdUInt64, std::string> before = contextDataOf(drawing->db());
  // The samples of 2010 hold context data.
  if (relative == "dxf/ascii/r2010/sample_AC1024_ascii.dxf") {
    EXPECT_FALSE(before.empty());
  }
  if (before.empty()) return;
  std::map<std::string, int> perClass;
  for (const auto& each : before) ++perClass[each.second.substr(0, each.second.find('\n'))];
  std::printf("CONTEXT DATA %s:", relative.c_str());
  for (const auto& c : perClass) std::printf(" %s %d", c.first.c_str(), c.second);
  std::printf("\n");
  const bool dwg = relative.compare(0, 4, "dwg/") == 0;
  const bool binary = relative.find("binary/") != std::string::npos;
  const int ownType = dwg ? int(kDbSaveDwg) : binary ? int(kDbSaveBinaryDxf) : int(kDbSaveDxf);
  const OdInt32 own = drawing->db()->originalFileVersion();
  const struct
  {
    int type;
    OdInt32 release;
    const char* name;
  } saves[] = {{ownType, own, "own"},
               {int(kDbSaveDxf), 29, "2010dxf"},
               {int(kDbSaveDwg), 23, "2000dwg"},
               {int(kDbSaveDwg), 27, "2007dwg"}};
  for (const auto& s : saves) {
    SCOPED_TRACE(s.name);
    std::string saved;
    try {
      saved = dbSaveBytes(drawing->db(), s.type, s.release);
    } catch (const OdError& e) {
      ADD_FAILURE() << "saving failed with " << int(e.code());
      continue;
    }
    // A text DXF sample's records go out with the groups they came with (the references of
    // the binary samples do not read as handles through the group reader of the test).
    if (s.type == int(kDbSaveDxf) && !dwg && !binary && s.release == own) {
      const auto read = contextRecords(dxfGroupsOfFile(input));
      const auto written = contextRecords(dxfGroupsOfFile(saved));
      // R14 and older hold context data as proxies, as their samples do: no record of their own
      // is written, a proxy stands for each.
      if (s.release <= 21) {
        EXPECT_TRUE(read.empty());
        EXPECT_TRUE(written.empty());
        size_t proxies = 0;
        for (const DxfGroup& group : dxfGroupsOfFile(saved))
          if (group.code == 0 && group.value == "ACAD_PROXY_OBJECT") ++proxies;
        EXPECT_LE(before.size(), proxies);
      } else {
        // Every context data of the drawing is written: those read, and those that reading
        // gave back to texts that an older release kept on the layer of their scale.
        EXPECT_EQ(before.size(), written.size());
        EXPECT_LE(read.size(), written.size());
        for (const auto& record : read) {
          SCOPED_TRACE(record.first);
          auto back = written.find(record.first);
          ASSERT_NE(written.end(), back);
          ASSERT_EQ(record.second.size(), back->second.size());
          for (size_t i = 0; i < record.second.size(); ++i) {
            EXPECT_EQ(record.second[i].code, back->second[i].code) << i;
            EXPECT_TRUE(sameValue(record.second[i].value, back->second[i].value))
                << record.second[i].code << ": " << record.second[i].value << " / " << back->second[i].value;
          }
        }
      }
    }
    std::unique_ptr<RealDb> again = dbReadBytes(saved);
    ASSERT_TRUE(again) << "the saved drawing does not read back";
    const std::map<OdUInt64, std::string> after = contextDataOf(again->db());
    EXPECT_EQ(before.size(), after.size());
    for (const auto& each : before) {
      auto found = after.find(each.first);
      ASSERT_NE(after.end(), found) << std::hex << each.first;
      // The scale record is kept too, so the data name their scale after the reload.
      EXPECT_EQ(each.second, found->second);
    }
  }
}

// The context data of every sample (DXF and DWG) come back through saves in their own release
// and form, as 2010 DXF, as R2000 DWG and as 2007 DWG.
INSTANTIATE_TEST_SUITE_P(Samples, DxfSampleContextData,
                         ::testing::ValuesIn(mc_sample_params({"dxf", "dwg"}, {".dxf", ".dwg"}, true)), McSampleName());

namespace
{
// The number of context data per class name, and of proxies standing for context data.
std::map<std::string, int> contextDataClasses(OdDbDatabase* db, int& proxies)
{
  std::map<std::string, int> out;
  for (const auto& each : contextDataOf(db)) ++out[each.second.substr(0, each.second.find('\n'))];
  proxies = 0;
  const OdUInt64 last = OdUInt64(db->handseed());
  for (OdUInt64 handle = 1; handle < last; ++handle) {
    OdDbObjectId id = db->idFromHandle(OdDbHandle(handle), false);
    if (id.isNull() || id.isErased()) continue;
    OdDbProxyObjectPtr proxy = OdDbProxyObject::castFrom(id.openObject().get());
    if (!proxy.isNull() && std::string(proxy->originalDxfName().ansiChars()).find("CONTEXTDATA") != std::string::npos)
      ++proxies;
  }
  return out;
}

const char* const kR14LeaderDxf = "dxf/ascii/r14/Leader.dxf";

// ezdxf's audit errors and context-data record counts per file.
std::map<std::string, std::pair<int, std::map<std::string, int>>> ezdxfContextData(const std::vector<std::string>& files,
                                                                                     int& status)
{
  std::map<std::string, std::pair<int, std::map<std::string, int>>> reports;
  std::string command = "/usr/bin/python3 '" + mc_source_dir() + "/tests/filers/dxf/writer/ezdxf_context_data.py'";
  for (const std::string& file : files) command += " '" + file + "'";
  const std::string out = files.front() + ".report";
  command += " > '" + out + "' 2>&1";
  status = std::system(command.c_str());
  std::ifstream in(out);
  std::string line;
  std::pair<int, std::map<std::string, int>>* current = nullptr;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word, kind;
    int count = 0;
    words >> word;
    if (word == "FILE") {
      current = &reports[line.substr(5)];
      current->first = -1;
    } else if (current && word == "ERRORS") {
      words >> current->first;
    } else if (current && word == "CLASS") {
      words >> kind >> count;
      current->second[kind] = count;
    }
  }
  return reports;
}
}  // namespace

// The samples holding leader context data: the data load as their class (never a proxy) and
// keep their count per class through saves to their own release as DWG and as DXF; ezdxf
// counts as many of each record in the DXF written as in a DXF sample.
TEST_F(DxfWriterTest, EntityContextDataLoadAsTheirClassAndKeepTheirCounts)
{
  MC_REQUIRE_DATA();
  const char* const samples[] = {"dwg/r14/Leader.dwg",       "dwg/r2000/Leader.dwg",       "dwg/r2004/Leader.dwg",
                                 "dwg/r2007/Leader.dwg",     "dwg/r2010/Leader.dwg",       "dxf/ascii/r14/Leader.dxf",
                                 "dxf/ascii/r2000/Leader.dxf", "dxf/ascii/r2007/Leader.dxf", "dxf/ascii/r2010/Leader.dxf"};
  // A folder of this run's own: parallel runs of the suite write files of the same names.
  const std::string folder = testing::TempDir() + "mc_context_" + std::to_string(getpid()) + "/";
  std::filesystem::create_directories(folder);
  struct RemoveFolder
  {
    const std::string& path;
    ~RemoveFolder()
    {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removeFolder{folder};
  std::vector<std::string> dxfFiles;
  std::map<std::string, std::string> sourceOf;
  int files = 0;
  for (const char* relative : samples) {
    SCOPED_TRACE(relative);
    const std::string path = mc_data_path(relative);
    if (!std::filesystem::exists(path)) continue;
    ++files;
    std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path));
    ASSERT_TRUE(drawing);
    int proxies = 0;
    const std::map<std::string, int> before = contextDataClasses(drawing->db(), proxies);
    EXPECT_EQ(0, proxies);
    EXPECT_LE(1, before.count("AcDbLeaderObjectContextData") ? before.at("AcDbLeaderObjectContextData") : 0);
    const OdInt32 own = drawing->db()->originalFileVersion();
    for (int type : {int(kDbSaveDwg), int(kDbSaveDxf)}) {
      SCOPED_TRACE(type);
      const std::string saved = dbSaveBytes(drawing->db(), type, own);
      std::unique_ptr<RealDb> again = dbReadBytes(saved);
      ASSERT_TRUE(again);
      int againProxies = 0;
      EXPECT_EQ(before, contextDataClasses(again->db(), againProxies));
      EXPECT_EQ(0, againProxies);
      if (type != int(kDbSaveDxf)) continue;
      const std::string name = std::filesystem::path(relative).parent_path().filename().string() + "-" +
                               std::filesystem::path(relative).filename().string();
      const std::string written = folder + "context-" + name + ".dxf";
      std::ofstream(written, std::ios::binary) << saved;
      dxfFiles.push_back(written);
      if (std::string(relative).compare(0, 4, "dxf/") == 0) {
        dxfFiles.push_back(path);
        sourceOf[written] = path;
      }
    }
  }
  if (!files) GTEST_SKIP() << "no sample with leader context data";
  if (!mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf is absent: the DXF written are not read by ezdxf";
  int status = 0;
  const auto reports = ezdxfContextData(dxfFiles, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const std::string& path : dxfFiles) {
    SCOPED_TRACE(path);
    const auto found = reports.find(path);
    ASSERT_NE(reports.end(), found);
    // Every file written audits clean; the samples themselves are only counted.
    if (path.compare(0, folder.size(), folder) == 0) {
      EXPECT_EQ(0, found->second.first);
    }
    if (sourceOf.count(path) == 0) continue;
    // dxf/ascii/r14/Leader.dxf keeps the leader's context data as an ACAD_PROXY_OBJECT, and so
    // does its R14 save (the extension dictionary prepares its entries for the release): ezdxf
    // counts neither as context data.
    if (sourceOf[path] != mc_data_path(kR14LeaderDxf)) {
      EXPECT_LE(1, found->second.second.count("ACDB_LEADEROBJECTCONTEXTDATA_CLASS"));
    }
    const auto input = reports.find(sourceOf[path]);
    ASSERT_NE(reports.end(), input);
    EXPECT_EQ(input->second.second, found->second.second);
  }
}

// The maps are filled once the whole drawing is read: from DXF, and from DWG of 2007 and 2010,
// where the context data are read after their entity.
TEST_F(DxfWriterTest, ContextDataMapsAreFilledAfterEveryRead)
{
  MC_REQUIRE_DATA();
  int listed = 0, files = 0;
  for (const char* relative : {"dxf/ascii/r2010/sample_AC1024_ascii.dxf", "dxf/binary/sample_AC1024_binary.dxf",
                               "dxf/binary/sample_AC1021_binary.dxf"}) {
    SCOPED_TRACE(relative);
    const std::string path = mc_data_path(relative);
    if (!std::filesystem::exists(path)) continue;
    std::unique_ptr<RealDb> drawing = dbReadBytes(dxfFileBytes(path));
    ASSERT_TRUE(drawing);
    ++files;
    const int read = checkContextDataMaps(drawing->db());
    listed += read;
    for (OdInt32 release : {OdInt32(27), OdInt32(29)}) {
      SCOPED_TRACE(release);
      std::unique_ptr<RealDb> again = dbReadBytes(dbSaveBytes(drawing->db(), int(kDbSaveDwg), release));
      ASSERT_TRUE(again);
      EXPECT_EQ(read, checkContextDataMaps(again->db()));
    }
  }
  if (!files) GTEST_SKIP() << "no sample with context data";
  EXPECT_LT(0, listed);
}

namespace
{
// The annotation-scale data of the first block reference of model space: their count, and
// whether the one there is resident, default and of the context.
struct ReferenceScales
{
  unsigned count = 0;
  bool residentDefaultOfContext = false;
};

ReferenceScales scalesOfFirstReference(OdDbDatabase* db, const OdDbObjectContext* context)
{
  ReferenceScales out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  if (space.isNull()) return out;
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(it->entity().get());
    if (reference.isNull()) continue;
    OdDbContextDataManager* map = OdDbObjectImpl::getImpl(reference.get())->contextDataManager();
    OdDbContextDataSubManager* scales = map ? map->getSubManager(OD_T("ACDB_ANNOTATIONSCALES")) : nullptr;
    if (!scales) return out;
    out.count = scales->getDataCount();
    if (out.count == 1) {
      OdDbObjectContextDataPtr data = OdDbObjectContextData::castFrom(scales->entryAt(0).m_pData.get());
      out.residentDefaultOfContext = !scales->entryAt(0).m_id.isNull() && !data.isNull() &&
                                     data->isDefaultContext() && data->context() &&
                                     data->context()->uniqueIdentifier() == context->uniqueIdentifier();
    }
    return out;
  }
  return out;
}
}  // namespace

// A reference to an annotative block that was stored without annotation-scale data gets the
// data of the current scale on reading, kept in the drawing: a second save and read finds the
// same one entry instead of adding another. A block that is not annotative gets none.
TEST_F(DxfWriterTest, AnAnnotativeBlocksReferenceGetsTheCurrentScaleOnceAfterReading)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } saves[] = {{"2010 DXF", int(kDbSaveDxf), 29}, {"2007 DWG", int(kDbSaveDwg), 27}};
  for (bool annotative : {true, false}) {
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(save.name) + (annotative ? " annotative" : " plain"));
      RealDb rdb;
      OdDbDatabase* db = rdb.db();
      OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
      part->setName(OD_T("PART"));
      const OdDbObjectId partId =
          OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
      if (annotative) {
        ASSERT_EQ(eOk, odDbAnnotativeObjectPE(part.get())->setAnnotative(part.get(), true));
      }
      part.release();
      {
        OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(partId);
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
        space->appendOdDbEntity(reference.get());
      }
      std::string saved;
      ASSERT_NO_THROW(saved = dbSaveBytes(db, save.type, save.release));
      std::unique_ptr<RealDb> back = dbReadBytes(saved);
      ASSERT_TRUE(back);

      OdDbObjectContextPtr current = OdDbObjectContext::castFrom(back->db()->getCANNOSCALE().get());
      ASSERT_FALSE(current.isNull());
      ReferenceScales first = scalesOfFirstReference(back->db(), current.get());
      EXPECT_EQ(annotative ? 1u : 0u, first.count);
      EXPECT_EQ(annotative, first.residentDefaultOfContext);

      std::string again;
      try {
        again = dbSaveBytes(back->db(), save.type, save.release);
      } catch (const OdError& e) {
        FAIL() << "the second save failed with " << int(e.code());
      }
      std::unique_ptr<RealDb> second = dbReadBytes(again);
      ASSERT_TRUE(second);
      OdDbObjectContextPtr secondCurrent = OdDbObjectContext::castFrom(second->db()->getCANNOSCALE().get());
      ASSERT_FALSE(secondCurrent.isNull());
      ReferenceScales next = scalesOfFirstReference(second->db(), secondCurrent.get());
      EXPECT_EQ(annotative ? 1u : 0u, next.count);
      EXPECT_EQ(annotative, next.residentDefaultOfContext);
    }
  }
}

namespace
{
// Layer NOTES and its decomposition layer "NOTES @ 0.5" of the scale 1:2, marked as one, with
// or without the scale information; the latter's id.
OdDbObjectId addHalfScaleLayerOfNotes(RealDb& rdb, bool withInfo)
{
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId source = rdb.addLayer(OD_T("NOTES"));
  const OdDbObjectId decomposed = rdb.addLayer(OD_T("NOTES @ 0.5"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
  if (half.isNull()) return OdDbObjectId();
  OdDbObjectPtr layer = decomposed.openObject(OdDbObject::kForWrite);
  odDbMarkAnnotative(layer.get(), OD_T("AcadAnnotativeDecomposition"));
  if (withInfo) {
    layer->createExtensionDictionary();
    OdDbDictionaryPtr extension =
        OdDbDictionary::castFrom(layer->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbXrecordPtr info = OdDbXrecord::createObject();
    extension->setAt(OD_T("ASDK_XREC_ANNO_SCALE_INFO"), info.get());
    OdResBufPtr version = OdResBuf::newRb(70);
    version->setInt16(1);
    OdResBufPtr scaleItem = OdResBuf::newRb(340);
    scaleItem->setObjectId(half->scaleId());
    OdResBufPtr layerItem = OdResBuf::newRb(340);
    layerItem->setObjectId(source);
    version->setNext(scaleItem.get());
    scaleItem->setNext(layerItem.get());
    info->setFromRbChain(version.get(), db);
  }
  return decomposed;
}
}  // namespace

// A text that an older release kept on the layer of one scale of a decomposition comes back
// annotative, with that scale, on the layer it came from; the decomposition layer stays.
TEST_F(DxfWriterTest, AnEntityOnADecompositionLayerComesBackAnnotativeOnItsLayer)
{
  const struct
  {
    const char* name;
    int type;
    OdInt32 release;
  } saves[] = {{"2010 DXF", int(kDbSaveDxf), 29}, {"2004 DWG", int(kDbSaveDwg), 25}};
  for (bool withInfo : {true, false}) {
    for (const auto& save : saves) {
      SCOPED_TRACE(std::string(save.name) + (withInfo ? " with scale information" : " without"));
      RealDb rdb;
      OdDbDatabase* db = rdb.db();
      const OdDbObjectId decomposed = addHalfScaleLayerOfNotes(rdb, withInfo);
      ASSERT_FALSE(decomposed.isNull());
      {
        OdDbTextPtr text = OdDbText::createObject();
        text->setTextString(OD_T("note"));
        text->setLayer(decomposed);
        OdDbBlockTableRecordPtr space =
            OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
        space->appendOdDbEntity(text.get());
      }
      std::string saved;
      ASSERT_NO_THROW(saved = dbSaveBytes(db, save.type, save.release));
      int code = 0;
      std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
      ASSERT_TRUE(back) << "refused with " << code;
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
      OdDbTextPtr text;
      for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done() && text.isNull(); it->step())
        text = OdDbText::castFrom(it->entity().get());
      ASSERT_FALSE(text.isNull());
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(text->layerId().openObject().get());
      ASSERT_FALSE(layer.isNull());
      OdDbAnnotationScalePtr backHalf =
          odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:2"));
      ASSERT_FALSE(backHalf.isNull());
      if (withInfo) {
        EXPECT_EQ(OdString(OD_T("NOTES")), layer->getName());
        EXPECT_TRUE(odDbAnnotativeObjectPE(text.get())->isAnnotative(text.get()));
        EXPECT_TRUE(odDbObjectContextPE(text.get())->hasContext(text.get(), *backHalf));
      } else {
        EXPECT_EQ(OdString(OD_T("NOTES @ 0.5")), layer->getName());
        EXPECT_FALSE(odDbAnnotativeObjectPE(text.get())->isAnnotative(text.get()));
      }
    }
  }
}

namespace
{
// An annotative text on layer NOTES with the scales 1:1 (default, at y = 1) and 1:2 (at
// y = 2) in model space of the drawing; its id.
OdDbObjectId addAnnotativeText(RealDb& rdb, const OdString& string)
{
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId notes = rdb.addLayer(OD_T("NOTES"));
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
  EXPECT_FALSE(one.isNull() || half.isNull());
  if (one.isNull() || half.isNull()) return OdDbObjectId();
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(string);
  text->setPosition(OdGePoint3d(0, 1, 0));
  text->setLayer(notes);
  OdDbBlockTableRecordPtr space =
      OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  const OdDbObjectId id = space->appendOdDbEntity(text.get());
  odDbMarkAnnotative(text.get(), OD_T("AcadAnnotative"));
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  EXPECT_EQ(eOk, pe->addContext(text.get(), *one));
  EXPECT_EQ(eOk, pe->addContext(text.get(), *half));
  OdDbTextObjectContextDataPtr halfData = OdDbTextObjectContextData::castFrom(pe->getContextData(text.get(), *half).get());
  EXPECT_FALSE(halfData.isNull());
  if (!halfData.isNull()) halfData->setPosition(OdGePoint2d(0, 2));
  halfData.release();
  OdDbObjectImpl::getImpl(text.get())->contextDataManager()->saveToExtensionDictionary(text.get());
  return id;
}

// The groups of each record of a section as (type, groups), in file order.
std::vector<std::pair<std::string, std::vector<DxfGroup>>> sectionRecordsOfDecomposition(const std::vector<DxfGroup>& section)
{
  std::vector<std::pair<std::string, std::vector<DxfGroup>>> out;
  for (const DxfGroup& g : section) {
    if (g.code == 0) out.push_back({g.value, {}});
    else if (!out.empty()) out.back().second.push_back(g);
  }
  return out;
}

std::string groupValueOfDecomposition(const std::vector<DxfGroup>& record, int code)
{
  for (const DxfGroup& g : record)
    if (g.code == code) return g.value;
  return std::string();
}

bool recordHoldsValue(const std::vector<DxfGroup>& record, const std::string& value)
{
  for (const DxfGroup& g : record)
    if (g.value == value) return true;
  return false;
}

// What a written DXF holds of the decomposition: the model-space texts and inserts, the
// texts of anonymous blocks by their layer.
struct WrittenDecompositionForm
{
  int modelTexts = 0;
  std::vector<std::string> markedInserts;  // handles of inserts carrying the decomposition mark
  std::vector<std::string> copyLayers;     // layers of the texts in "*U" blocks
  std::vector<std::string> copyYs;         // and their y
  bool annotativeMark = false;             // a text still carries "AcadAnnotative"
  std::string modelTextLayer;
};

WrittenDecompositionForm writtenDecompositionForm(const std::string& bytes)
{
  WrittenDecompositionForm out;
  const std::vector<DxfGroup> groups = dxfGroupsOfFile(bytes);
  for (const auto& record : sectionRecordsOfDecomposition(dxfSection(groups, "ENTITIES"))) {
    if (record.first == "TEXT") {
      ++out.modelTexts;
      out.modelTextLayer = groupValueOfDecomposition(record.second, 8);
      out.annotativeMark = out.annotativeMark || recordHoldsValue(record.second, "AcadAnnotative");
    }
    if (record.first == "INSERT" && recordHoldsValue(record.second, "AcadAnnotativeDecomposition"))
      out.markedInserts.push_back(groupValueOfDecomposition(record.second, 5));
  }
  bool anonymous = false;
  for (const auto& record : sectionRecordsOfDecomposition(dxfSection(groups, "BLOCKS"))) {
    if (record.first == "BLOCK") anonymous = groupValueOfDecomposition(record.second, 2).compare(0, 2, "*U") == 0;
    if (record.first == "TEXT" && anonymous) {
      out.copyLayers.push_back(groupValueOfDecomposition(record.second, 8));
      out.copyYs.push_back(groupValueOfDecomposition(record.second, 20));
      out.annotativeMark = out.annotativeMark || recordHoldsValue(record.second, "AcadAnnotative");
    }
  }
  return out;
}

// The texts of model space.
std::vector<OdDbTextPtr> modelSpaceTexts(OdDbDatabase* db)
{
  std::vector<OdDbTextPtr> out;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (OdDbTextPtr text = OdDbText::castFrom(it->entity().get())) out.push_back(text);
  return out;
}

unsigned annotationScaleCount(const OdDbObject* object)
{
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(object)->contextDataManager();
  OdDbContextDataSubManager* scales = map ? map->getSubManager(OD_T("ACDB_ANNOTATIONSCALES")) : nullptr;
  return scales ? scales->getDataCount() : 0;
}

std::string entityLayerName(const OdDbEntity* entity)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(entity->layerId().openObject().get());
  return layer.isNull() ? std::string() : std::string(layer->getName().ansiChars());
}
}  // namespace

// Saved to 2004 with SAVEFIDELITY on, a text of two annotation scales goes as a marked
// reference to a "*U" block holding one text per scale, each on the layer of its scale and
// placed as that scale shows it; read back, the reference turns into one annotative text again
// with both scales (1:1 the default) on its own layer, under the reference's handle.
TEST_F(DxfWriterTest, AnAnnotativeTextOfTwoScalesGoesToAnOlderReleaseAsABlockAndComesBack)
{
  const struct
  {
    const char* name;
    int type;
  } saves[] = {{"DXF", int(kDbSaveDxf)}, {"DWG", int(kDbSaveDwg)}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    RealDb rdb;
    const OdDbObjectId id = addAnnotativeText(rdb, OD_T("note"));
    ASSERT_FALSE(id.isNull());
    std::string saved;
    try {
      saved = dbSaveBytes(rdb.db(), save.type, 25);
    } catch (const OdError& e) {
      FAIL() << "saving failed with " << int(e.code()) << " " << e.description().ansiChars();
    }
    // The drawing itself is left as it was.
    OdDbTextPtr kept = OdDbText::castFrom(id.openObject().get());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(2u, annotationScaleCount(kept.get()));
    EXPECT_EQ("NOTES", entityLayerName(kept.get()));
    kept.release();
    if (save.type == int(kDbSaveDxf)) {
      const WrittenDecompositionForm form = writtenDecompositionForm(saved);
      EXPECT_EQ(0, form.modelTexts);
      ASSERT_EQ(1u, form.markedInserts.size());
      EXPECT_EQ(std::string(id.getHandle().ascii().ansiChars()), form.markedInserts[0]);
      ASSERT_EQ(2u, form.copyLayers.size());
      std::vector<std::string> layers = form.copyLayers;
      std::sort(layers.begin(), layers.end());
      EXPECT_EQ((std::vector<std::string>{"NOTES @ 0.5", "NOTES @ 1"}), layers);
      for (size_t i = 0; i < 2; ++i)
        EXPECT_DOUBLE_EQ(form.copyLayers[i] == "NOTES @ 1" ? 1.0 : 2.0, std::atof(form.copyYs[i].c_str()));
      EXPECT_FALSE(form.annotativeMark);
    }
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
    ASSERT_TRUE(back) << "refused with " << code;
    std::vector<OdDbTextPtr> texts = modelSpaceTexts(back->db());
    ASSERT_EQ(1u, texts.size());
    OdDbText* text = texts[0].get();
    EXPECT_EQ(id.getHandle(), text->objectId().getHandle());
    EXPECT_EQ("NOTES", entityLayerName(text));
    EXPECT_EQ(OdString(OD_T("note")), text->textString());
    EXPECT_TRUE(odDbAnnotativeObjectPE(text)->isAnnotative(text));
    EXPECT_FALSE(odDbHasAnnotativeMark(text, OD_T("AcadAnnotativeDecomposition")));
    ASSERT_EQ(2u, annotationScaleCount(text));
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(text);
    OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:1"));
    OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:2"));
    ASSERT_FALSE(one.isNull() || half.isNull());
    OdDbTextObjectContextDataPtr oneData = OdDbTextObjectContextData::castFrom(pe->getContextData(text, *one).get());
    OdDbTextObjectContextDataPtr halfData = OdDbTextObjectContextData::castFrom(pe->getContextData(text, *half).get());
    ASSERT_FALSE(oneData.isNull() || halfData.isNull());
    EXPECT_TRUE(oneData->isDefaultContext());
    EXPECT_FALSE(halfData->isDefaultContext());
    EXPECT_DOUBLE_EQ(1.0, oneData->position().y);
    EXPECT_DOUBLE_EQ(2.0, halfData->position().y);
    EXPECT_DOUBLE_EQ(1.0, text->position().y);
    // No block reference is left, and a save to the newest release keeps the text whole.
    OdDbBlockTableRecordPtr space =
        OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      EXPECT_TRUE(OdDbBlockReference::castFrom(it->entity().get()).isNull());
    space.release();
    oneData.release();
    halfData.release();
    texts.clear();
    std::string newestBytes;
    try {
      newestBytes = dbSaveBytes(back->db(), int(kDbSaveDxf), 29);
    } catch (const OdError& e) {
      FAIL() << "saving the restored text failed with " << e.description().ansiChars();
    }
    std::unique_ptr<RealDb> newest = dbReadBytes(newestBytes);
    ASSERT_TRUE(newest);
    texts = modelSpaceTexts(newest->db());
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(2u, annotationScaleCount(texts[0].get()));
  }
}

// The other saves of the same text: SAVEFIDELITY off writes the text alone as the current
// scale shows it, on its own layer; R12 drops the mark and makes no block; a second text
// decomposed for the same layer and scales reuses the layers made for the first.
TEST_F(DxfWriterTest, TheOtherSavesOfAnAnnotativeText)
{
  {
    SCOPED_TRACE("SAVEFIDELITY off, 1:2 current");
    RealDb rdb;
    ASSERT_FALSE(addAnnotativeText(rdb, OD_T("note")).isNull());
    rdb.host()->setSAVEFIDELITY(0);
    OdDbAnnotationScalePtr half =
        odDbAnnotationScaleByName(rdb.db()->getScaleListDictionaryId(true), OD_T("1:2"));
    rdb.db()->setCANNOSCALE(half.get());
    const std::string saved = dbSaveBytes(rdb.db(), int(kDbSaveDxf), 25);
    const WrittenDecompositionForm form = writtenDecompositionForm(saved);
    EXPECT_EQ(1, form.modelTexts);
    EXPECT_EQ("NOTES", form.modelTextLayer);
    EXPECT_TRUE(form.markedInserts.empty());
    EXPECT_TRUE(form.copyLayers.empty());
    const std::vector<DxfGroup> groups = dxfGroupsOfFile(saved);
    for (const auto& record : sectionRecordsOfDecomposition(dxfSection(groups, "ENTITIES")))
      if (record.first == "TEXT") {
        EXPECT_DOUBLE_EQ(2.0, std::atof(groupValueOfDecomposition(record.second, 20).c_str()));
      }
    for (const auto& record : sectionRecordsOfDecomposition(dxfSection(groups, "TABLES")))
      if (record.first == "LAYER") {
        EXPECT_EQ(std::string::npos, groupValueOfDecomposition(record.second, 2).find(" @ "));
      }
  }
  {
    SCOPED_TRACE("R12");
    RealDb rdb;
    ASSERT_FALSE(addAnnotativeText(rdb, OD_T("note")).isNull());
    const WrittenDecompositionForm form = writtenDecompositionForm(dbSaveBytes(rdb.db(), int(kDbSaveDxf), 16));
    EXPECT_EQ(1, form.modelTexts);
    EXPECT_TRUE(form.markedInserts.empty());
    EXPECT_TRUE(form.copyLayers.empty());
    EXPECT_FALSE(form.annotativeMark);
  }
  {
    SCOPED_TRACE("two texts");
    RealDb rdb;
    ASSERT_FALSE(addAnnotativeText(rdb, OD_T("first")).isNull());
    ASSERT_FALSE(addAnnotativeText(rdb, OD_T("second")).isNull());
    const std::string saved = dbSaveBytes(rdb.db(), int(kDbSaveDxf), 25);
    const WrittenDecompositionForm form = writtenDecompositionForm(saved);
    EXPECT_EQ(2u, form.markedInserts.size());
    ASSERT_EQ(4u, form.copyLayers.size());
    int layers = 0;
    for (const auto& record : sectionRecordsOfDecomposition(dxfSection(dxfGroupsOfFile(saved), "TABLES")))
      if (record.first == "LAYER" && groupValueOfDecomposition(record.second, 2).find(" @ ") != std::string::npos) ++layers;
    EXPECT_EQ(2, layers);
    std::unique_ptr<RealDb> back = dbReadBytes(saved);
    ASSERT_TRUE(back);
    const std::vector<OdDbTextPtr> texts = modelSpaceTexts(back->db());
    ASSERT_EQ(2u, texts.size());
    for (const OdDbTextPtr& text : texts) {
      EXPECT_EQ(2u, annotationScaleCount(text.get()));
      EXPECT_EQ("NOTES", entityLayerName(text.get()));
    }
  }
}

// A marked reference whose block holds an entity without scale information on its layer is
// no decomposition: it stays a block reference with its block.
TEST_F(DxfWriterTest, AMarkedReferenceToAPlainBlockStaysAReference)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*U"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(OD_T("plain"));
  block->appendOdDbEntity(text.get());
  text.release();
  block.release();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
      ->appendOdDbEntity(reference.get());
  odDbMarkAnnotative(reference.get(), OD_T("AcadAnnotativeDecomposition"));
  reference.release();
  for (int type : {int(kDbSaveDxf), int(kDbSaveDwg)}) {
    SCOPED_TRACE(type);
    std::unique_ptr<RealDb> back = dbReadBytes(dbSaveBytes(db, type, 29));
    ASSERT_TRUE(back);
    EXPECT_TRUE(modelSpaceTexts(back->db()).empty());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
    int references = 0;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbBlockReferencePtr found = OdDbBlockReference::castFrom(it->entity().get())) {
        ++references;
        OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::castFrom(found->blockTableRecord().openObject().get());
        ASSERT_FALSE(target.isNull());
        EXPECT_FALSE(target->isErased());
        EXPECT_TRUE(odDbHasAnnotativeMark(found.get(), OD_T("AcadAnnotativeDecomposition")));
      }
    EXPECT_EQ(1, references);
  }
}

// Decomposition layers by name: made once per source layer and scale and then reused; a
// second scale whose factor prints the same renames the first layer "(1)" and takes "(2)", a
// third takes "(3)"; a layer of the user's that only has the name is left alone.
TEST_F(DxfWriterTest, DecompositionLayersAreNamedPerScaleAndReused)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId notes = rdb.addLayer(OD_T("NOTES"));
  const OdDbObjectId scaleList = db->getScaleListDictionaryId(true);
  OdDbDictionaryPtr list = OdDbDictionary::castFrom(scaleList.openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(list.isNull());
  std::vector<OdDbAnnotationScalePtr> thirds;
  for (double drawing : {3.0, 3.00001, 2.99999}) {
    OdDbScalePtr scale = OdDbScale::createObject();
    OdString name;
    name.format(OD_T("third %g"), drawing);
    scale->setScaleName(name);
    scale->setPaperUnits(1.0);
    scale->setDrawingUnits(drawing);
    OdString key;
    key.format(OD_T("A%d"), int(thirds.size()));
    list->setAt(key, scale.get());
    scale.release();
    thirds.push_back(odDbAnnotationScaleByName(scaleList, name));
    ASSERT_FALSE(thirds.back().isNull());
  }
  list.release();
  const auto nameOf = [](const OdDbObjectId& id) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::castFrom(id.openObject().get());
    return layer.isNull() ? std::string() : std::string(layer->getName().ansiChars());
  };
  const OdDbObjectId first = odDbDecompositionLayer(db, notes, *thirds[0]);
  EXPECT_EQ("NOTES @ 0.3333", nameOf(first));
  EXPECT_EQ(first, odDbDecompositionLayer(db, notes, *thirds[0]));
  OdDbObjectId source;
  EXPECT_EQ(thirds[0]->scaleId(), odDbReadAnnoScaleInfo(first, &source));
  EXPECT_EQ(notes, source);
  OdDbObjectPtr firstLayer = first.openObject();
  EXPECT_TRUE(odDbHasAnnotativeMark(firstLayer.get(), OD_T("AcadAnnotativeDecomposition")));
  firstLayer.release();
  const OdDbObjectId second = odDbDecompositionLayer(db, notes, *thirds[1]);
  EXPECT_EQ("NOTES @ 0.3333 (1)", nameOf(first));
  EXPECT_EQ("NOTES @ 0.3333 (2)", nameOf(second));
  EXPECT_EQ(second, odDbDecompositionLayer(db, notes, *thirds[1]));
  EXPECT_EQ(first, odDbDecompositionLayer(db, notes, *thirds[0]));
  const OdDbObjectId third = odDbDecompositionLayer(db, notes, *thirds[2]);
  EXPECT_EQ("NOTES @ 0.3333 (3)", nameOf(third));
  // The user's own layer of the plain name keeps it; the form goes to a numbered one.
  const OdDbObjectId own = rdb.addLayer(OD_T("PLAN @ 0.3333"));
  const OdDbObjectId plan = rdb.addLayer(OD_T("PLAN"));
  const OdDbObjectId planned = odDbDecompositionLayer(db, plan, *thirds[0]);
  EXPECT_EQ("PLAN @ 0.3333", nameOf(own));
  EXPECT_EQ("PLAN @ 0.3333 (2)", nameOf(planned));
}

// The copy of a reference for one scale: the reference gets the scale, and each attribute
// switches to that scale and shows its data there.
TEST_F(DxfWriterTest, ACopyForOneScaleSwitchesItsAttributesToTheScale)
{
  RealDb rdb;
  OdDbDatabase* db = rdb.db();
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
  ASSERT_FALSE(one.isNull() || half.isNull());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
      ->appendOdDbEntity(reference.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setPosition(OdGePoint3d(0, 1, 0));
  reference->appendAttribute(attribute.get());
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(attribute.get());
  ASSERT_EQ(eOk, pe->addContext(attribute.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(attribute.get(), *half));
  {
    OdDbTextObjectContextDataPtr data =
        OdDbTextObjectContextData::castFrom(pe->getContextData(attribute.get(), *half).get());
    ASSERT_FALSE(data.isNull());
    data->setPosition(OdGePoint2d(0, 5));
  }
  attribute.release();
  odDbApplyScaleToCopyAttributes(reference.get(), *half);
  EXPECT_TRUE(odDbObjectContextPE(reference.get())->hasContext(reference.get(), *half));
  OdDbObjectIteratorPtr it = reference->attributeIterator();
  ASSERT_FALSE(it->done());
  OdDbAttributePtr switched = OdDbAttribute::castFrom(it->entity().get());
  ASSERT_FALSE(switched.isNull());
  EXPECT_DOUBLE_EQ(5.0, switched->position().y);
  OdDbObjectContextDataPtr chosen = pe->getDefaultContextData(switched.get(), OD_T("ACDB_ANNOTATIONSCALES"));
  ASSERT_FALSE(chosen.isNull());
  EXPECT_TRUE(chosen->matchesContext(half.get()));
  EXPECT_FALSE(odDbHasAnnotativeMark(switched.get(), OD_T("AcadMAttdefInAnnoBlockDecomposition")));
}

namespace
{
// An annotative reference on layer NOTES to the annotative block PART with the scales 1:1 (default, at
// x = 0) and 1:2 (at x = 10), holding one attribute with the same scales (at y = 1 and y = 5).
OdDbObjectId addAnnotativeReferenceWithAttribute(RealDb& rdb)
{
  OdDbDatabase* db = rdb.db();
  const OdDbObjectId notes = rdb.addLayer(OD_T("NOTES"));
  OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:1"));
  OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
  EXPECT_FALSE(one.isNull() || half.isNull());
  if (one.isNull() || half.isNull()) return OdDbObjectId();
  OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
  part->setName(OD_T("PART"));
  const OdDbObjectId partId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
  EXPECT_EQ(eOk, odDbAnnotativeObjectPE(part.get())->setAnnotative(part.get(), true));
  part.release();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(partId);
  reference->setLayer(notes);
  const OdDbObjectId id = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
                              ->appendOdDbEntity(reference.get());
  odDbMarkAnnotative(reference.get(), OD_T("AcadAnnotative"));
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(reference.get());
  EXPECT_EQ(eOk, pe->addContext(reference.get(), *one));
  EXPECT_EQ(eOk, pe->addContext(reference.get(), *half));
  {
    OdDbBlkRefObjectContextDataPtr data =
        OdDbBlkRefObjectContextData::castFrom(pe->getContextData(reference.get(), *half).get());
    EXPECT_FALSE(data.isNull());
    if (!data.isNull()) data->setPosition(OdGePoint3d(10, 0, 0));
  }
  OdDbObjectImpl::getImpl(reference.get())->contextDataManager()->saveToExtensionDictionary(reference.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setTag(OD_T("T"));
  attribute->setTextString(OD_T("value"));
  attribute->setPosition(OdGePoint3d(0, 1, 0));
  attribute->setLayer(notes);
  reference->appendAttribute(attribute.get());
  OdDbObjectContextPEPtr attributePe = odDbObjectContextPE(attribute.get());
  EXPECT_EQ(eOk, attributePe->addContext(attribute.get(), *one));
  EXPECT_EQ(eOk, attributePe->addContext(attribute.get(), *half));
  {
    OdDbTextObjectContextDataPtr data =
        OdDbTextObjectContextData::castFrom(attributePe->getContextData(attribute.get(), *half).get());
    EXPECT_FALSE(data.isNull());
    if (!data.isNull()) data->setPosition(OdGePoint2d(0, 5));
  }
  OdDbObjectImpl::getImpl(attribute.get())->contextDataManager()->saveToExtensionDictionary(attribute.get());
  return id;
}

// The attributes of a reference, in order.
std::vector<OdDbAttributePtr> attributesOf(const OdDbBlockReference* reference)
{
  std::vector<OdDbAttributePtr> out;
  for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step())
    if (OdDbAttributePtr attribute = OdDbAttribute::castFrom(it->entity().get())) out.push_back(attribute);
  return out;
}

double attributeYAt(const OdDbAttribute* attribute, const OdDbAnnotationScale* scale)
{
  OdDbTextObjectContextDataPtr data =
      OdDbTextObjectContextData::castFrom(odDbObjectContextPE(attribute)->getContextData(attribute, *scale).get());
  return data.isNull() ? -1.0 : data->position().y;
}
}  // namespace

// Saved to 2004, an annotative reference with an attribute goes as a block of one reference per
// scale, each with its own attribute placed as that scale shows it; read back it is one
// reference again, under its handle, with both scales, and its attribute has both too.
TEST_F(DxfWriterTest, AnAnnotativeReferenceWithAnAttributeGoesAsABlockAndComesBack)
{
  const struct
  {
    const char* name;
    int type;
  } saves[] = {{"DXF", int(kDbSaveDxf)}, {"DWG", int(kDbSaveDwg)}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.name);
    RealDb rdb;
    const OdDbObjectId id = addAnnotativeReferenceWithAttribute(rdb);
    ASSERT_FALSE(id.isNull());
    std::string saved;
    try {
      saved = dbSaveBytes(rdb.db(), save.type, 25);
    } catch (const OdError& e) {
      FAIL() << "saving failed with " << int(e.code()) << " " << e.description().ansiChars();
    }
    {
      // The drawing keeps its reference, scales and attribute.
      OdDbBlockReferencePtr kept = OdDbBlockReference::castFrom(id.openObject().get());
      ASSERT_FALSE(kept.isNull());
      EXPECT_EQ(2u, annotationScaleCount(kept.get()));
      const std::vector<OdDbAttributePtr> attributes = attributesOf(kept.get());
      ASSERT_EQ(1u, attributes.size());
      EXPECT_EQ(2u, annotationScaleCount(attributes[0].get()));
    }
    if (save.type == int(kDbSaveDxf)) {
      // Each copy in the "*U" block carries an attribute of its own, at its scale's place.
      const std::vector<DxfGroup> groups = dxfGroupsOfFile(saved);
      bool anonymous = false;
      std::vector<double> ys;
      int inserts = 0;
      for (const auto& record : sectionRecordsOfDecomposition(dxfSection(groups, "BLOCKS"))) {
        if (record.first == "BLOCK") anonymous = groupValueOfDecomposition(record.second, 2).compare(0, 2, "*U") == 0;
        if (!anonymous) continue;
        if (record.first == "INSERT") ++inserts;
        if (record.first == "ATTRIB") ys.push_back(std::atof(groupValueOfDecomposition(record.second, 20).c_str()));
      }
      EXPECT_EQ(2, inserts);
      std::sort(ys.begin(), ys.end());
      EXPECT_EQ((std::vector<double>{1.0, 5.0}), ys);
    }
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
    ASSERT_TRUE(back) << "refused with " << code;
    OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:1"));
    OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:2"));
    ASSERT_FALSE(one.isNull() || half.isNull());
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
    std::vector<OdDbBlockReferencePtr> references;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
      if (OdDbBlockReferencePtr found = OdDbBlockReference::castFrom(it->entity().get())) references.push_back(found);
    ASSERT_EQ(1u, references.size());
    OdDbBlockReference* reference = references[0].get();
    EXPECT_EQ(id.getHandle(), reference->objectId().getHandle());
    EXPECT_FALSE(odDbHasAnnotativeMark(reference, OD_T("AcadAnnotativeDecomposition")));
    EXPECT_TRUE(odDbAnnotativeObjectPE(reference)->isAnnotative(reference));
    EXPECT_EQ("NOTES", entityLayerName(reference));
    OdDbBlockTableRecordPtr target = OdDbBlockTableRecord::castFrom(reference->blockTableRecord().openObject().get());
    ASSERT_FALSE(target.isNull());
    EXPECT_EQ(OdString(OD_T("PART")), target->getName());
    ASSERT_EQ(2u, annotationScaleCount(reference));
    OdDbBlkRefObjectContextDataPtr halfPlace =
        OdDbBlkRefObjectContextData::castFrom(odDbObjectContextPE(reference)->getContextData(reference, *half).get());
    ASSERT_FALSE(halfPlace.isNull());
    EXPECT_DOUBLE_EQ(10.0, halfPlace->position().x);
    EXPECT_DOUBLE_EQ(0.0, reference->position().x);
    const std::vector<OdDbAttributePtr> attributes = attributesOf(reference);
    ASSERT_EQ(1u, attributes.size());
    const OdDbAttribute* attribute = attributes[0].get();
    EXPECT_EQ(reference->objectId(), attribute->ownerId());
    EXPECT_EQ(OdString(OD_T("value")), attribute->textString());
    ASSERT_EQ(2u, annotationScaleCount(attribute));
    EXPECT_DOUBLE_EQ(1.0, attributeYAt(attribute, one.get()));
    EXPECT_DOUBLE_EQ(5.0, attributeYAt(attribute, half.get()));
    EXPECT_DOUBLE_EQ(1.0, attribute->position().y);
    OdDbObjectContextDataPtr defaultData =
        odDbObjectContextPE(attribute)->getDefaultContextData(attribute, OD_T("ACDB_ANNOTATIONSCALES"));
    ASSERT_FALSE(defaultData.isNull());
    EXPECT_TRUE(defaultData->matchesContext(one.get()));
  }
}

namespace
{
// The layer name of the sequence end that closes the entity's sub-entities; empty without one.
std::string sequenceEndLayerName(const OdDbEntity* entity)
{
  OdEntitySeqEndContainer* list = OdDbObjectImpl::getImpl(entity)->subEntityList(false);
  if (!list) return std::string();
  OdDbSequenceEndPtr end = list->openSeqEnd(OdDbObject::kForRead);
  return end.isNull() ? std::string() : entityLayerName(end.get());
}
}  // namespace

// An entity with sub-entities that an older release kept on a decomposition layer goes back to
// its layer with its sequence end: a reference's attributes and sequence end keep their own
// layers when the reference's changes, so the sequence end is put back by itself.
TEST_F(DxfWriterTest, ASequenceEndLeavesTheDecompositionLayerWithItsOwner)
{
  const struct
  {
    const char* name;
    bool reference;
    int type;
    OdInt32 release;
  } cases[] = {{"2010 DXF", true, int(kDbSaveDxf), 29},
               {"2004 DXF", true, int(kDbSaveDxf), 25},
               {"2010 DWG", true, int(kDbSaveDwg), 29},
               {"2004 DWG", true, int(kDbSaveDwg), 25},
               {"2010 DXF", false, int(kDbSaveDxf), 29},
               {"2004 DWG", false, int(kDbSaveDwg), 25}};
  for (const auto& save : cases) {
    const bool reference = save.reference;
    {
      SCOPED_TRACE(std::string(save.name) + (reference ? " reference" : " 2D polyline"));
      RealDb rdb;
      OdDbDatabase* db = rdb.db();
      const OdDbObjectId decomposed = addHalfScaleLayerOfNotes(rdb, true);
      ASSERT_FALSE(decomposed.isNull());
      OdDbBlockTableRecordPtr space =
          OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
      OdDbObjectId id;
      if (reference) {
        OdDbBlockTableRecordPtr part = OdDbBlockTableRecord::createObject();
        part->setName(OD_T("PART"));
        const OdDbObjectId partId =
            OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(part.get());
        part.release();
        OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
        insert->setBlockTableRecord(partId);
        insert->setLayer(decomposed);
        id = space->appendOdDbEntity(insert.get());
        OdDbAttributePtr attribute = OdDbAttribute::createObject();
        attribute->setTag(OD_T("T"));
        attribute->setTextString(OD_T("value"));
        attribute->setLayer(decomposed);
        insert->appendAttribute(attribute.get());
      } else {
        OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
        polyline->setLayer(decomposed);
        id = space->appendOdDbEntity(polyline.get());
        for (double x : {0.0, 1.0}) {
          OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
          vertex->setPosition(OdGePoint3d(x, 0, 0));
          polyline->appendVertex(vertex.get());
        }
      }
      space.release();
      {
        OdDbEntityPtr owner = OdDbEntity::castFrom(id.openObject().get());
        ASSERT_FALSE(owner.isNull());
        ASSERT_EQ("NOTES @ 0.5", sequenceEndLayerName(owner.get()));
      }
      std::string saved;
      ASSERT_NO_THROW(saved = dbSaveBytes(db, save.type, save.release));
      int code = 0;
      std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
      ASSERT_TRUE(back) << "refused with " << code;
      OdDbBlockTableRecordPtr backSpace =
          OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
      OdDbEntityPtr owner;
      for (OdDbObjectIteratorPtr it = backSpace->newIterator(); !it->done() && owner.isNull(); it->step())
        owner = it->entity();
      ASSERT_FALSE(owner.isNull());
      EXPECT_EQ("NOTES", entityLayerName(owner.get()));
      EXPECT_EQ("NOTES", sequenceEndLayerName(owner.get()));
    }
  }
}

// Made ready for a 2004 save with one annotation scale (1:2), an annotative dimension or
// feature-control frame goes to the layer of that scale with a dimension-scale override of
// 1 / 0.5. These classes have no context-data protocol yet, so such an entity cannot go
// through a whole save (the save's copies of it refuse its map): the step is run by itself.
// A rotated dimension of two annotation scales, its text placed apart for 1:2, saved to 2004
// with SAVEFIDELITY on: it goes as a block of one dimension per scale, each showing its scale's
// data, and comes back as one annotative dimension with dimension data for both scales.
TEST_F(DxfWriterTest, AnAnnotativeDimensionOfTwoScalesGoesToAnOlderReleaseAsABlockAndComesBack)
{
  for (int type : {int(kDbSaveDxf), int(kDbSaveDwg)}) {
    SCOPED_TRACE(type);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    const OdDbObjectId dims = rdb.addLayer(OD_T("DIMS"));
    OdDbAnnotationScalePtr one = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:1"));
    OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
    ASSERT_FALSE(one.isNull() || half.isNull());
    OdDbObjectId id;
    {
      OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
      dimension->setDatabaseDefaults(db);
      dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
      dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
      dimension->setDimLinePoint(OdGePoint3d(0, 5, 0));
      dimension->setTextPosition(OdGePoint3d(5, 6, 0));
      dimension->useSetTextPosition();
      dimension->setLayer(dims);
      id = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
               ->appendOdDbEntity(dimension.get());
      odDbMarkAnnotative(dimension.get(), OD_T("AcadAnnotative"));
      OdDbObjectContextPEPtr pe = odDbObjectContextPE(dimension.get());
      ASSERT_EQ(eOk, pe->addContext(dimension.get(), *one));
      ASSERT_EQ(eOk, pe->addContext(dimension.get(), *half));
      OdDbAlignedDimensionObjectContextDataPtr halfData =
          OdDbAlignedDimensionObjectContextData::castFrom(pe->getContextData(dimension.get(), *half).get());
      ASSERT_FALSE(halfData.isNull());
      halfData->setTextLocation(OdGePoint2d(5, 12));
      halfData->setDimLinePoint(OdGePoint3d(0, 11, 0));
      halfData.release();
      OdDbObjectImpl::getImpl(dimension.get())->contextDataManager()->saveToExtensionDictionary(dimension.get());
    }
    std::string saved;
    try {
      saved = dbSaveBytes(db, type, 25);
    } catch (const OdError& e) {
      FAIL() << "saving failed with " << int(e.code()) << " " << e.description().ansiChars();
    }
    if (type == int(kDbSaveDxf)) {
      // Two dimensions in the "*U" block, one per scale, each with its own text place.
      const std::vector<DxfGroup> groups = dxfGroupsOfFile(saved);
      int dimensions = 0;
      std::vector<std::string> textYs;
      for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].code != 0 || groups[i].value != "DIMENSION") continue;
        ++dimensions;
        for (size_t j = i + 1; j < groups.size() && groups[j].code != 0; ++j)
          if (groups[j].code == 21) textYs.push_back(groups[j].value);
      }
      EXPECT_EQ(2, dimensions);
      std::sort(textYs.begin(), textYs.end(), [](const std::string& a, const std::string& b) {
        return std::atof(a.c_str()) < std::atof(b.c_str());
      });
      ASSERT_EQ(2u, textYs.size());
      EXPECT_DOUBLE_EQ(6.0, std::atof(textYs[0].c_str()));
      EXPECT_DOUBLE_EQ(12.0, std::atof(textYs[1].c_str()));
    }
    int code = 0;
    std::unique_ptr<RealDb> back = dbReadBytes(saved, &code);
    ASSERT_TRUE(back) << "refused with " << code;
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(back->db()->getModelSpaceId().openObject().get());
    OdDbRotatedDimensionPtr dimension;
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      EXPECT_TRUE(OdDbBlockReference::castFrom(it->entity().get()).isNull());
      if (dimension.isNull()) dimension = OdDbRotatedDimension::castFrom(it->entity().get());
    }
    space.release();
    ASSERT_FALSE(dimension.isNull());
    EXPECT_EQ(id.getHandle(), dimension->objectId().getHandle());
    EXPECT_EQ("DIMS", entityLayerName(dimension.get()));
    EXPECT_TRUE(odDbAnnotativeObjectPE(dimension.get())->isAnnotative(dimension.get()));
    ASSERT_EQ(2u, annotationScaleCount(dimension.get()));
    OdDbAnnotationScalePtr backOne = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:1"));
    OdDbAnnotationScalePtr backHalf = odDbAnnotationScaleByName(back->db()->getScaleListDictionaryId(true), OD_T("1:2"));
    ASSERT_FALSE(backOne.isNull() || backHalf.isNull());
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(dimension.get());
    OdDbAlignedDimensionObjectContextDataPtr oneData =
        OdDbAlignedDimensionObjectContextData::castFrom(pe->getContextData(dimension.get(), *backOne).get());
    OdDbAlignedDimensionObjectContextDataPtr halfData =
        OdDbAlignedDimensionObjectContextData::castFrom(pe->getContextData(dimension.get(), *backHalf).get());
    ASSERT_FALSE(oneData.isNull() || halfData.isNull());
    EXPECT_TRUE(oneData->isDefaultContext());
    EXPECT_DOUBLE_EQ(6.0, oneData->textLocation().y);
    EXPECT_DOUBLE_EQ(12.0, halfData->textLocation().y);
    EXPECT_DOUBLE_EQ(11.0, halfData->dimLinePoint().y);
    EXPECT_DOUBLE_EQ(6.0, dimension->textPosition().y);
  }
}

TEST_F(DxfWriterTest, AnAnnotativeDimensionReadiedForAnOlderReleaseGetsItsScalesDimscale)
{
  const struct
  {
    const char* name;
    OdDbEntityPtr (*make)();
  } cases[] = {{"rotated dimension", [] { return OdDbEntityPtr(OdDbRotatedDimension::createObject()); }},
               {"feature-control frame", [] { return OdDbEntityPtr(OdDbFcf::createObject()); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RealDb rdb;
    OdDbDatabase* db = rdb.db();
    const OdDbObjectId dims = rdb.addLayer(OD_T("DIMS"));
    OdDbAnnotationScalePtr half = odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), OD_T("1:2"));
    ASSERT_FALSE(half.isNull());
    OdDbEntityPtr entity = c.make();
    entity->setLayer(dims);
    OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
        ->appendOdDbEntity(entity.get());
    odDbMarkAnnotative(entity.get(), OD_T("AcadAnnotative"));
    OdDbEntityImpl* impl = static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(entity.get()));
    impl->createContextDataMap();
    OdDbContextDataSubManager* scales = new OdDbContextDataSubManager(OD_T("ACDB_ANNOTATIONSCALES"));
    ASSERT_EQ(eOk, impl->contextDataManager()->addSubManager(scales));
    {
      OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
      data->setContext(half.get());
      data->setIsDefaultContext(true);
      scales->addContextData(data.get());
    }
    ASSERT_TRUE(odDbIsAnnotative(entity.get()));
    EXPECT_FALSE(odDbHasDimOverride(entity.get(), 40));
    EXPECT_FALSE(odDbPrepareAnnotativeForSave(*impl, entity.get(), int(kDbSaveDwg), 25));
    EXPECT_EQ("DIMS @ 0.5", entityLayerName(entity.get()));
    OdResBufPtr dimscale = odDbGetDimOverride(entity.get(), 40);
    ASSERT_FALSE(dimscale.isNull()) << "no Dimscale override";
    EXPECT_EQ(1040, dimscale->restype());
    EXPECT_DOUBLE_EQ(2.0, dimscale->getDouble());
  }
}
