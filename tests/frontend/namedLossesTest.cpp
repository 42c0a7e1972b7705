// What a run cannot keep is named, and its result says that something is left out (a result of 2
// is the program's exit status 3): a drawing's custom properties past the ten an R2000 file
// holds, a text longer than an R12 DWG record holds, a DXF section of a name no DXF holds.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
#include "database/text/OdDbText.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "runtime/OdError.h"
#include "runtime/OdStreamBuf.h"
#include "tests/frontend/in_process_run.h"
#include "tests/support/test_data.h"

namespace {
namespace namedLossesTestFile {

class NamedLosses : public InProcessRun
{
protected:
  NamedLosses() : InProcessRun("felosses") {}
};

// Twelve custom properties: an R2000 save keeps the first ten and names the other two; a 2004
// save keeps all twelve.
TEST_F(NamedLosses, CustomPropertiesPastTheTenOfR2000AreNamed)
{
  MC_REQUIRE_DATA();
  const std::string input = dir + "twelve.dwg";
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2004/Line.dwg")));
    OdDbDatabaseSummaryInfoPtr info = odDbGetSummaryInfo(db.get());
    for (int i = 1; i <= 12; ++i) {
      OdString key, value;
      key.format(OD_T("Key%d"), i);
      value.format(OD_T("Value %d"), i);
      info->addCustomInfo(key, value);
    }
    odDbPutSummaryInfo(info.get());
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(input), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2004, false, 16);
  }
  EXPECT_EQ(2, convert(input, dir + "out2000.dwg", "/2000")) << printed;
  EXPECT_NE(std::string::npos,
            printed.find("2 custom properties left out of the save: the release holds 10 (\"Key11\", \"Key12\")"))
      << printed;
  EXPECT_EQ(0, convert(input, dir + "out2004.dwg", "/2004")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("custom properties left out")) << printed;
}

// A text of 40,000 letters: an R12 DWG record holds 32,767 bytes, so the R12 save cuts it and
// the result says so; R12 DXF keeps it whole.
TEST_F(NamedLosses, ATextCutToWhatAnR12RecordHoldsIsNamed)
{
  MC_REQUIRE_DATA();
  const std::string input = dir + "long.dwg";
  {
    FrontEndKit kit;
    kit.host().meter().setQuiet(true);
    OdDbDatabasePtr db = kit.host().readFile(from_utf8(mc_data_path("dwg/r2004/Line.dwg")));
    OdDbTextPtr text = OdDbText::createObject();
    text->setTextString(from_utf8(std::string(40000, 'a')));
    OdDbBlockTableRecordPtr space = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendOdDbEntity(text.get());
    text.release();
    space.release();
    OdStreamBufPtr stream = kit.system().openFileStream(from_utf8(input), 0x40000000u, 0x40, 2);
    db->writeStream(stream.get(), kDbSaveDwg, kDbRelease2004, false, 16);
  }
  EXPECT_EQ(2, convert(input, dir + "out.dwg", "/12")) << printed;
  EXPECT_NE(std::string::npos, printed.find("String too long: a text of TEXT (")) << printed;
  // The drawing's empty second layout goes with its block, named; the text is whole.
  EXPECT_EQ(2, convert(input, dir + "out.dxf", "/12")) << printed;
  EXPECT_NE(std::string::npos, printed.find("1 BLOCK record(s) left out: R12 holds one paper space")) << printed;
  EXPECT_EQ(std::string::npos, printed.find("String too long")) << printed;
}

// A DXF whose BLOCKS section name is damaged in one bit ("BLOCK[") reads without its blocks:
// the section is named, and the result says so; the file as it was reads without the line.
TEST_F(NamedLosses, ASectionOfANameNoDxfHoldsIsNamed)
{
  MC_REQUIRE_DATA();
  for (const char* sample : {"dxf/ascii/r2000/entities-2d.dxf", "dxf/ascii/r12/entities-2d.dxf"}) {
    SCOPED_TRACE(sample);
    std::ifstream in(mc_data_path(sample), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string bytes = text.str();
    const std::string name = "\nBLOCKS";
    const size_t at = bytes.find(name + "\r\n") != std::string::npos ? bytes.find(name + "\r\n") : bytes.find(name + "\n");
    ASSERT_NE(std::string::npos, at);
    const std::string damaged = dir + "damaged.dxf";
    std::ofstream(damaged, std::ios::binary) << bytes.replace(at + 6, 1, "[");
    EXPECT_EQ(2, convert(damaged, dir + "out.dxf", "/0")) << printed;
    EXPECT_NE(std::string::npos,
              printed.find("1 SECTION record(s) left out: no DXF section is named \"BLOCK[\", its records are not read"))
        << printed;
    EXPECT_EQ(0, convert(mc_data_path(sample), dir + "out.dxf", "/0")) << printed;
    EXPECT_EQ(std::string::npos, printed.find("SECTION record(s)")) << printed;
  }
}

}  // namespace namedLossesTestFile
}  // namespace
