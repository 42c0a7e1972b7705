// The clips of the sample drawings' block references: each spatial filter loads as its own
// class (not a proxy) and comes back with the same boundary, planes, transforms and enabled
// flag after R2000 and 2010 saves.
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace
{
// A filter's values as text, for comparing loads.
std::string describe(const OdDbSpatialFilter* filter)
{
  std::string out;
  auto number = [&](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g ", v);
    out += text;
  };
  for (const OdGePoint2d& p : filter->boundaryPoints()) {
    number(p.x);
    number(p.y);
  }
  out += filter->isClipEnabled() ? "on " : "off ";
  out += filter->frontClipEnabled() ? "front " : "";
  number(filter->frontClipDistance());
  out += filter->backClipEnabled() ? "back " : "";
  number(filter->backClipDistance());
  OdGeMatrix3d inverseBlock, clipSpace;
  filter->transforms(inverseBlock, clipSpace);
  for (const OdGeMatrix3d* m : {&inverseBlock, &clipSpace})
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) number(m->entry[r][c]);
  return out;
}

// Every block reference's "SPATIAL" entry by the reference's handle; proxies counted apart.
std::map<OdUInt64, std::string> filtersOf(OdDbDatabase* db, int& proxies)
{
  std::map<OdUInt64, std::string> found;
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject().get());
  if (blocks.isNull()) return found;
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord().get());
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr e = block->newIterator(); !e->done(); e->step()) {
      OdDbBlockReferencePtr ref = OdDbBlockReference::castFrom(e->entity().get());
      if (ref.isNull() || ref->extensionDictionary().isNull()) continue;
      OdDbDictionaryPtr extension = OdDbDictionary::castFrom(ref->extensionDictionary().openObject().get());
      if (extension.isNull()) continue;
      OdDbDictionaryPtr filters = OdDbDictionary::castFrom(extension->getAt(OD_T("ACAD_FILTER")).openObject().get());
      if (filters.isNull()) continue;
      OdDbObjectPtr entry = filters->getAt(OD_T("SPATIAL")).openObject();
      if (entry.isNull()) continue;
      OdDbSpatialFilterPtr filter = OdDbSpatialFilter::castFrom(entry.get());
      if (filter.isNull()) {
        ++proxies;
        continue;
      }
      found[OdUInt64(ref->objectId().getHandle())] = describe(filter.get());
    }
  }
  return found;
}
}  // namespace

TEST_F(DwgWriterTest, SampleSpatialFiltersLoadAsTheirClassAndKeepTheirValuesThroughSaves)
{
  MC_REQUIRE_DATA();
  int files = 0, filters = 0;
  for (const char* name : {"dwg/r14/sample_AC1014.dwg", "dwg/r2000/sample_AC1015.dwg", "dwg/r2007/sample_AC1021.dwg"}) {
    SCOPED_TRACE(name);
    if (!std::filesystem::exists(mc_data_path(name))) continue;
    ++files;
    DwgBytes bytes = dwgFileBytes(mc_data_path(name));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    int proxies = 0;
    const auto before = filtersOf(loaded.db(), proxies);
    EXPECT_EQ(0, proxies);
    filters += int(before.size());
    for (OdInt32 release : {23, 29}) {
      SCOPED_TRACE(release);
      DwgBytes saved;
      EXPECT_NO_THROW(saved = dwgSave(loaded.db(), release));
      ASSERT_GT(saved.size(), 0x100u);
      RealDb again(false);
      ASSERT_EQ(eOk, dwgReadInto(again.db(), saved));
      EXPECT_EQ(before, filtersOf(again.db(), proxies));
      EXPECT_EQ(0, proxies);
    }
  }
  if (files == 0) GTEST_SKIP() << "none of the sample drawings with clipped references is there";
  EXPECT_LT(0, filters);
  std::printf("spatial filters of the DWG samples: %d\n", filters);
}
