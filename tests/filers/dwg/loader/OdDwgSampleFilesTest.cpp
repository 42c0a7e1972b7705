// Every R13, R14, 2000, 2004 and 2010 sample drawing loads through the read driver, and every object of
// its object map reads when opened; an object comes back as a proxy only when its class is
// one the kit has not built.
#include <algorithm>
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxKitState.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"
#include "tests/support/test_data.h"

namespace {
// The sample files with the number of objects each holds once every object is read.
struct SampleRow
{
  const char* name;
  OdUInt32 objects;
};
const SampleRow kSamples[] = {
    {"dwg/r13/example_r13.dwg", 5785},     {"dwg/r14/Leader.dwg", 346},
    {"dwg/r14/example_r14.dwg", 832},      {"dwg/r14/sample_AC1014.dwg", 1120},  // less round-trip records and dictionaries gone on load (multileader style, hatches, multileaders, tables with their cell data tables; the tables' geometry objects stay, erased, for a save of their tables as read; the records' own extension dictionaries stay)
    {"dwg/r14/v.dwg", 51},                 {"dwg/r2000/Arc.dwg", 222},
    {"dwg/r2000/Constraints.dwg", 235},    {"dwg/r2000/Ellipse.dwg", 222},
    {"dwg/r2000/Leader.dwg", 258},         {"dwg/r2000/Line.dwg", 222},
    {"dwg/r2000/Multiline.dwg", 222},      {"dwg/r2000/PolyLine2D.dwg", 276},
    {"dwg/r2000/PolyLine3D.dwg", 229},     {"dwg/r2000/Polyline.dwg", 222},
    {"dwg/r2000/Spline.dwg", 222},         {"dwg/r2000/TS1.dwg", 336},
    {"dwg/r2000/Text.dwg", 223},           {"dwg/r2000/circle.dwg", 222},
    {"dwg/r2000/entities-2d.dwg", 74},     {"dwg/r2000/entities-3d.dwg", 75},
    {"dwg/r2000/example_2000.dwg", 750},   {"dwg/r2000/sample_2000.dwg", 61},
    {"dwg/r2000/sample_AC1015.dwg", 1047},
    {"dwg/r2004/Arc.dwg", 215},            {"dwg/r2004/Constraints.dwg", 227},
    {"dwg/r2004/Ellipse.dwg", 215},        {"dwg/r2004/HatchG.dwg", 229},
    {"dwg/r2004/Leader.dwg", 251},         {"dwg/r2004/Line.dwg", 215},
    {"dwg/r2004/Multiline.dwg", 215},      {"dwg/r2004/PolyLine3D.dwg", 222},
    {"dwg/r2004/Polyline.dwg", 215},       {"dwg/r2004/Spline.dwg", 215},
    {"dwg/r2004/Surface.dwg", 287},        {"dwg/r2004/Text.dwg", 216},
    {"dwg/r2004/Underlay.dwg", 217},       {"dwg/r2004/circle.dwg", 215},
    {"dwg/r2004/example_2004.dwg", 735},   {"dwg/r2004/material.dwg", 264},
    {"dwg/r2010/Arc.dwg", 208},            {"dwg/r2010/Constraints.dwg", 216},
    {"dwg/r2010/Ellipse.dwg", 208},        {"dwg/r2010/Leader.dwg", 245},
    {"dwg/r2010/Line.dwg", 208},           {"dwg/r2010/Multiline.dwg", 208},
    {"dwg/r2010/PolyLine3D.dwg", 215},     {"dwg/r2010/Polyline.dwg", 208},
    {"dwg/r2010/Spline.dwg", 208},         {"dwg/r2010/Text.dwg", 210},
    {"dwg/r2010/circle.dwg", 208},         {"dwg/r2010/example_2010.dwg", 536},
    {"dwg/r2010/gh209_1.dwg", 166},
};

}  // namespace

TEST_F(DwgWriterTest, SampleDrawingsLoadThroughTheReadDriver)
{
  MC_REQUIRE_DATA();
  int withEntities = 0;
  for (const SampleRow& row : kSamples) {
    SCOPED_TRACE(row.name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(row.name));
    ASSERT_FALSE(bytes.empty());
    RealDb loaded(false);
    EXPECT_EQ(eOk, dwgReadInto(loaded.db(), bytes));
    EXPECT_FALSE(loaded.db()->getModelSpaceId().isNull());
    // The read keeps model space's first live entity as it was when the read ended.
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(
        loaded.db()->getModelSpaceId().openObject(OdDbObject::kForRead).get());
    ASSERT_FALSE(space.isNull());
    OdDbObjectIteratorPtr it = space->newIterator();
    const OdDbObjectId kept = OdDbDatabaseImpl::getImpl(loaded.db())->m_loadFirstEntityId;
    EXPECT_EQ(it->done() ? OdDbObjectId() : it->objectId(), kept);
    if (!kept.isNull()) ++withEntities;
  }
  EXPECT_GT(withEntities, 40);
}

TEST_F(DwgWriterTest, SampleDrawingsReadEveryObjectOfTheirMap)
{
  MC_REQUIRE_DATA();
  for (const SampleRow& row : kSamples) {
    SCOPED_TRACE(row.name);
    DwgBytes bytes = dwgFileBytes(mc_data_path(row.name));
    dwgExpectEveryObjectOpens(bytes, row.objects);
  }
}
