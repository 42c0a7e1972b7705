// Drawings with tables saved as DWG of every release the way the conversion front end saves
// them (the drawing is dropped after its save, so nothing of the save's conversion is
// recorded) and read back: every table keeps its rows and columns.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/tables/OdDbTable.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"

namespace
{
// "rows x columns" of every table of the drawing, by handle order.
std::vector<std::string> tableGrids(OdDbDatabase* db)
{
  std::vector<std::string> grids;
  const OdUInt64 seed = OdUInt64(db->handseed());
  for (OdUInt64 h = 1; h < seed && h < 0x100000; ++h) {
    const OdDbObjectId id = db->idFromHandle(OdDbHandle(h));
    if (id.isNull() || id.isErased()) continue;
    OdDbObjectPtr object = id.openObject();
    if (const OdDbTable* t = dynamic_cast<const OdDbTable*>(object.get()))
      grids.push_back(std::to_string(t->numRows()) + " x " + std::to_string(t->numColumns()));
  }
  return grids;
}

class TableGridLayout : public DwgWriterTest
{
};

TEST_F(TableGridLayout, TablesKeepTheirGridsInASaveThatRecordsNothing)
{
  MC_REQUIRE_DATA();
  for (const char* sample : {"dwg/r2000/TS1.dwg", "dxf/ascii/r2000/TS1.dxf", "dwg/r2000/sample_AC1015.dwg"}) {
    SCOPED_TRACE(sample);
    const DwgBytes input = dwgFileBytes(mc_data_path(sample));
    std::vector<std::string> original;
    for (OdInt32 release : {23, 25, 27, 29}) {
      SCOPED_TRACE(release);
      DwgBytes copy = input;
      RealDb loaded(false);
      ASSERT_EQ(eOk, dwgReadInto(loaded.db(), copy));
      if (original.empty()) original = tableGrids(loaded.db());
      ASSERT_FALSE(original.empty());
      odDbSetDiscardedAfterSave(loaded.db(), true);
      DwgBytes saved;
      ASSERT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), release); }));
      RealDb read(false);
      ASSERT_EQ(eOk, dwgReadInto(read.db(), saved));
      EXPECT_EQ(original, tableGrids(read.db()));
    }
  }
}
}  // namespace
