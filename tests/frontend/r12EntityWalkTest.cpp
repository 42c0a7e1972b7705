// The entity walk of an R2.x or R12 file that meets damage says so, the run is not plain success
// (the drawing is recovered), and the walk reads on where the next record is: one flipped byte of
// the R2.6 sample (a record's length past its section's end, a block's first record turned into
// an end of block) loses none of its entities.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "frontend/command/sheetmill_help.h"
#include "tests/frontend/in_process_run.h"
#include "tests/frontend/program_support.h"
#include "tests/support/test_data.h"

namespace
{
class R12EntityWalk : public InProcessRun
{
protected:
  R12EntityWalk() : InProcessRun("mc-r12walk") {}
};

TEST_F(R12EntityWalk, ADamagedRecordIsSaidAndTheWalkReadsOn)
{
  MC_REQUIRE_DATA();
  const std::string sample = mc_data_path("dwg/pre-r12/r2.6-entities.dwg");
  std::ifstream in(sample, std::ios::binary);
  ASSERT_TRUE(in) << sample;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(3347u, bytes.size());
  ASSERT_EQ(0, convert(sample, dir + "whole.dxf", "")) << printed;
  int code = 0;
  const std::map<std::string, int> whole = kitEntityCounts(dir + "whole.dxf", code);
  ASSERT_EQ(0, code);
  const struct
  {
    size_t offset;
    char value;
    std::string said;
  } cases[] = {
      // The CIRCLE at 1093: its length's high byte 0 becomes 4 (1,056 bytes, past the end at 1992).
      {1096, '\x04', "The entity record at 1093 of 1056 bytes passes its section's end at 1992 (; read on at 1125, after its 32 "
       "bytes read)"},
      // The first record of the blocks section, a BLOCK (12), becomes an ENDBLK (13).
      {2758, '\x0d', "An end of block record at 2758 before its block's beginning (; read on after it)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    std::string damaged = bytes;
    damaged[c.offset] = c.value;
    const std::string input = dir + "damaged" + std::to_string(c.offset) + ".dwg";
    std::ofstream(input, std::ios::binary) << damaged;
    const std::string output = dir + "out" + std::to_string(c.offset) + ".dxf";
    EXPECT_EQ(kSheetmillResultRecovered, convert(input, output, "")) << printed;
    EXPECT_NE(std::string::npos, printed.find(c.said)) << printed;
    EXPECT_EQ(whole, kitEntityCounts(output, code)) << printed;
  }
}
}  // namespace
