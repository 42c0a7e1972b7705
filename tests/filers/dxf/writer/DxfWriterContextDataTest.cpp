// Annotation context data of the sample drawings load as their classes and come back through
// saves: the DXF records of a DXF sample are written back with equal groups, and every sample
// saved as its own release, as 2010 DXF and as R2000 and 2007 DWG reads back with the same
// context data. They were read with their common part only, so each lost its geometry.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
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
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"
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
      EXPECT_EQ(ownClass, collection->entryCount());
      for (unsigned i = 0; i < collection->entryCount(); ++i) {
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

TEST_F(DxfWriterTest, ContextDataComeBackThroughEverySave)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files;
  for (const char* folder : {"dxf", "dwg"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(mc_data_path(folder))) {
      std::string lower = entry.path().extension().string();
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      if (entry.is_regular_file() && (lower == ".dxf" || lower == ".dwg")) files.push_back(entry.path().string());
    }
  std::sort(files.begin(), files.end());
  int samples = 0, objects = 0, records = 0;
  for (const std::string& path : files) {
    const std::string relative = path.substr(mc_data_path("").size());
    SCOPED_TRACE(relative);
    const std::string input = dxfFileBytes(path);
    // A DXF file names the classes of its context data in text; one that names none is left
    // to the loader tests.
    if (relative.compare(0, 4, "dxf/") == 0 && input.find("CONTEXTDATA_CLASS") == std::string::npos) continue;
    std::unique_ptr<RealDb> drawing = dbReadBytes(input);
    if (!drawing) continue;  // the loader tests give the files the kit refuses
    const std::map<OdUInt64, std::string> before = contextDataOf(drawing->db());
    if (before.empty()) continue;
    ++samples;
    objects += int(before.size());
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
        EXPECT_EQ(read.size(), written.size());
        for (const auto& record : read) {
          SCOPED_TRACE(record.first);
          ++records;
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
  EXPECT_LT(0, samples);
  std::printf("%d samples hold %d context-data objects; %d DXF records compared\n", samples, objects, records);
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
    out.count = scales->entryCount();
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
      if (annotative) ASSERT_EQ(eOk, odDbAnnotativeObjectPE(part.get())->setAnnotative(part.get(), true));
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
