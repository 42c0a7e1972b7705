// Every DWG of release R12 and older in the sample folder read through the read driver, with
// and without recovery: the entity counts per class equal those of the same drawings' DXF
// where the folder has one, and those of the one-entity drawings what their names say. The
// releases before 2.5 are refused with 317.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbVXTableRecord.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
typedef std::map<std::string, int> Counts;

std::string describe(const Counts& counts)
{
  std::string text;
  for (const auto& e : counts) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}
}  // namespace

TEST_F(DxfLoadTest, R12DwgFilesHoldWhatTheirDxfHolds)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* dwg;
    const char* dxf;
  } pairs[] = {
      {"dwg/r12/entities-2d.dwg", "dxf/ascii/r12/entities-2d.dxf"},
      {"dwg/r12/entities-3d.dwg", "dxf/ascii/r12/entities-3d.dxf"},
      {"dwg/pre-r12/r10-entities.dwg", "dxf/ascii/pre-r12/r10-entities.dxf"},
      {"dwg/pre-r12/r2.6-entities.dwg", "dxf/ascii/pre-r12/r2.6-entities.dxf"},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.dwg);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(pair.dxf))));
    const Counts expected = entityCounts();
    ASSERT_FALSE(expected.empty());
    for (int audit = 0; audit < 2; ++audit) {
      EXPECT_EQ(0, load(dxfFileBytes(mc_data_path(pair.dwg)), audit != 0)) << warnings();
      EXPECT_EQ(describe(expected), describe(entityCounts())) << "audit " << audit;
    }
  }
}

TEST_F(DxfLoadTest, R12DwgOneEntityFilesHoldTheirEntity)
{
  MC_REQUIRE_DATA();
  const struct
  {
    const char* file;
    const char* counts;
  } cases[] = {
      {"dwg/r12/3DFACE1.DWG", " AcDbFace=1"},
      {"dwg/r12/ARC1.DWG", " AcDbArc=1"},
      {"dwg/r12/BLANK.DWG", ""},
      {"dwg/r12/CIRCLE1.DWG", " AcDbCircle=1"},
      // The dimension and its block: two arrows, three definition points, four lines, the text.
      {"dwg/r12/DIM1.DWG", " AcDbAlignedDimension=1 AcDbLine=4 AcDbPoint=3 AcDbSolid=2 AcDbText=1"},
      // The reference and the line of its block.
      {"dwg/r12/INSERT1.DWG", " AcDbBlockReference=1 AcDbLine=1"},
      {"dwg/r12/JUMP1.DWG", " AcDb2dPolyline=1"},
      {"dwg/r12/LINE1.DWG", " AcDbLine=1"},
      {"dwg/r12/PL1.DWG", " AcDb2dPolyline=1"},
      {"dwg/r12/POINT1.DWG", " AcDbPoint=1"},
      {"dwg/r12/SHAPE1.DWG", " AcDbShape=1"},
      // A line and the paper-space viewport.
      {"dwg/r12/TD1.DWG", " AcDbLine=1 AcDbViewport=1"},
      {"dwg/r12/TEXT1.DWG", " AcDbText=1"},
      {"dwg/r12/UM1.DWG", ""},
      {"dwg/pre-r12/r9-entities.dwg",
       " AcDb2dPolyline=2 AcDbAlignedDimension=1 AcDbArc=1 AcDbAttributeDefinition=2 AcDbBlockReference=2 AcDbCircle=1"
       " AcDbFace=1 AcDbLine=7 AcDbPoint=4 AcDbShape=1 AcDbSolid=3 AcDbText=1 AcDbTrace=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (int audit = 0; audit < 2; ++audit) {
      EXPECT_EQ(0, load(dxfFileBytes(mc_data_path(c.file)), audit != 0)) << warnings();
      EXPECT_EQ(std::string(c.counts), describe(entityCounts())) << "audit " << audit;
      EXPECT_TRUE(drawing->warnings.empty()) << warnings();
    }
  }
}

TEST_F(DxfLoadTest, R12DwgOfReleasesBefore2Point5IsRefused)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/pre-r12/r1.4-entities.dwg", "dwg/pre-r12/r2.10-entities.dwg"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(int(eUnsupportedEarlyDwgFileVersion), load(dxfFileBytes(mc_data_path(file))));
    EXPECT_EQ(int(eUnsupportedEarlyDwgFileVersion), load(dxfFileBytes(mc_data_path(file)), true));
  }
}

// The paper-space viewport of TD1 is linked to the VX record that names its record's offset.
TEST_F(DxfLoadTest, R12DwgViewportIsLinkedToItsVxRecord)
{
  MC_REQUIRE_DATA();
  ASSERT_EQ(0, load(dxfFileBytes(mc_data_path("dwg/r12/TD1.DWG"))));
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(drawing->db()->getPaperSpaceId().openObject().get());
  ASSERT_FALSE(paper.isNull());
  OdDbObjectId viewport;
  for (OdDbObjectIteratorPtr it = paper->newIterator(); !it->done(); it->step())
    if (OdDbViewport::castFrom(it->objectId().openObject().get()).get()) viewport = it->objectId();
  ASSERT_FALSE(viewport.isNull());
  OdDbSymbolTablePtr vx =
      OdDbSymbolTable::castFrom(OdDbDatabaseImpl::getImpl(drawing->db())->m_tableIds[kVXTable].openObject().get());
  ASSERT_FALSE(vx.isNull());
  int linked = 0;
  for (OdDbSymbolTableIteratorPtr it = vx->newIterator(); !it->done(); it->step()) {
    OdDbVXTableRecordPtr record = OdDbVXTableRecord::castFrom(it->getRecord().get());
    if (!record.isNull() && record->viewportId() == viewport) ++linked;
  }
  EXPECT_EQ(1, linked);
}
