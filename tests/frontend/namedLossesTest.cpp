// What a save cannot keep is named, and the run's result says that something is left out: a
// drawing's custom properties past the ten an R2000 file holds.
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/objects/OdDbDatabaseSummaryInfo.h"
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
// save keeps all twelve. (A result of 2 is the program's exit status 3.)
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

}  // namespace namedLossesTestFile
}  // namespace
