// Drawings saved as R12 DWG through the write driver and read back: the entity counts per
// class stay, and the file's CRCs are checked on the way back in.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include "database/core/io/OdDbWriteDriver.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dxf/loader/DxfLoadSupport.h"
#include "tests/support/test_data.h"

namespace {
std::string describe(const std::map<std::string, int>& counts)
{
  std::string text;
  for (const auto& e : counts) text += " " + e.first + "=" + std::to_string(e.second);
  return text;
}

class R12DwgWriterTest : public DxfLoadTest
{
protected:
  // The loaded drawing saved as R12 DWG; empty with the error code in code when it fails.
  std::string saveR12(int& code)
  {
    code = 0;
    OdMemoryStreamPtr out = OdMemoryStream::createNew();
    try {
      odDbWriteStream(drawing->db(), out.get(), kDbSaveDwg, 16, false, 16);
    } catch (const OdError& e) {
      code = e.code();
      return std::string();
    }
    std::string bytes(size_t(out->length()), '\0');
    out->seek(0, kOdSeekFromStart);
    if (!bytes.empty()) out->getBytes(&bytes[0], OdUInt32(bytes.size()));
    return bytes;
  }
};
}  // namespace

TEST_F(R12DwgWriterTest, SavedR12DwgReadsBackWithTheSameEntities)
{
  MC_REQUIRE_DATA();
  for (const char* file : {"dwg/r12/entities-2d.dwg", "dwg/r12/entities-3d.dwg", "dwg/r12/TD1.DWG", "dwg/r12/PL1.DWG",
                           "dwg/r12/INSERT1.DWG", "dwg/pre-r12/r10-entities.dwg", "dxf/ascii/r12/entities-2d.dxf"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(0, load(dxfFileBytes(mc_data_path(file)))) << warnings();
    const std::string before = describe(entityCounts());
    int code = 0;
    const std::string saved = saveR12(code);
    ASSERT_EQ(0, code) << warnings();
    ASSERT_EQ("AC1009", saved.substr(0, 6));
    ASSERT_EQ(0, load(saved)) << warnings();
    EXPECT_EQ(before, describe(entityCounts()));
  }
}
