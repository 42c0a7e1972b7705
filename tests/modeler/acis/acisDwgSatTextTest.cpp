// The stored character form of SAT text in DWG and DXF: every byte above the blank but DEL
// becomes 159 minus it, and back.
#include <gtest/gtest.h>
#include <string>
#include "modeler/acis/AcisDwgSatText.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisTestText.h"

namespace {

TEST(AcisDwgSatText, TransformsEveryPrintableByteAndKeepsBlanks)
{
  // 'A' is 65 and 159 - 65 = 94, which is '^'. DEL would become 32, a blank, so it stays as it is;
  // 0xa0 gives -1, which wraps to 0xff.
  const struct { std::string text, stored; } cases[] = {
      {"A", "^"}, {"body $-1 #", "=0;& {rn |"}, {" \t\r\n", " \t\r\n"}, {"\x7f", "\x7f"}, {"~!", "!~"}, {"\xa0", "\xff"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ACIS::DwgSatText::decode(c.stored), c.text);
    std::string stored;
    ASSERT_TRUE(ACIS::DwgSatText::encode(c.text, stored));
    EXPECT_EQ(stored, c.stored);
  }
}

TEST(AcisDwgSatText, RefusesBytesTheStoredFormCannotGiveBack)
{
  std::string stored = "kept";
  // 0x80 would become 31 and 0x9f would become 0, control bytes that decoding leaves alone, so
  // neither could come back. The good bytes before 0x80 must not reach the output either.
  EXPECT_FALSE(ACIS::DwgSatText::encode("ok \x80", stored));
  EXPECT_FALSE(ACIS::DwgSatText::encode("\x9f", stored));
  EXPECT_EQ(stored, "kept");
}

TEST(AcisDwgSatText, StoredDataSetReadsAndGoesBackToTheSameStoredBytes)
{
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 1 2 3 #\r\n");
  std::string stored;
  ASSERT_TRUE(ACIS::DwgSatText::encode(text, stored));
  // Without this, an encode and decode that both did nothing would pass.
  EXPECT_NE(stored, text);
  ACIS::File file;
  const std::string plain = ACIS::DwgSatText::decode(stored);
  ASSERT_TRUE(file.read(plain.data(), plain.size())) << file.lastError();
  std::string out, outStored;
  ASSERT_TRUE(file.write(out));
  ASSERT_TRUE(ACIS::DwgSatText::encode(out, outStored));
  // Holds only if the writer repeats the text byte for byte, line ends included.
  EXPECT_EQ(outStored, stored);
}

}  // namespace
