// The writer identification block: what the kit writes it reads back as its version, under
// the header CRC it was chained to; a block of the kit's former text is known too; other
// programs' bytes and blocks cut short give 0.
#include <gtest/gtest.h>
#include <vector>
#include "filers/dwg/OdDwgWriterIdentification.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace {
DwgBytes written(OdUInt16 crc)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  odDwgWriteWriterIdentification(*out, crc);
  DwgBytes bytes(static_cast<size_t>(out->length()));
  out->rewind();
  out->getBytes(bytes.data(), OdUInt32(bytes.size()));
  return bytes;
}

OdUInt32 readBack(DwgBytes bytes, OdUInt16 crc)
{
  const size_t length = bytes.size();
  bytes.push_back(0);  // a stream of no bytes still needs a block to lie over
  OdFlatMemStreamPtr in = OdFlatMemStream::createNew(bytes.data(), length);
  return odDwgReadWriterIdentification(*in, crc);
}

void hookVersion(OdUInt8 version[4])
{
  version[0] = 4;
  version[1] = 3;
  version[2] = 2;
  version[3] = 1;
}
}  // namespace

TEST(OdDwgWriterIdentification, WrittenBlockReadsBackAsTheKitsVersion)
{
  for (OdUInt16 crc : {OdUInt16(0), OdUInt16(0x1234), OdUInt16(0xFFFF)}) {
    const DwgBytes block = written(crc);
    ASSERT_EQ(16u, block.size());
    EXPECT_EQ(1u, readBack(block, crc)) << crc;  // version 1.0.0.0, lowest byte first
    // Chained to another CRC the text does not come out.
    EXPECT_EQ(0u, readBack(block, OdUInt16(crc ^ 0x5A))) << crc;
  }
  odDwgSetWriterVersionHook(hookVersion);
  const DwgBytes hooked = written(0x77);
  odDwgSetWriterVersionHook(nullptr);
  EXPECT_EQ(0x01020304u, readBack(hooked, 0x77));
}

TEST(OdDwgWriterIdentification, OtherBytesAndShortBlocksGiveZero)
{
  // The kit's former text, version 2.7.0.1, chained to CRC 0x1234.
  const DwgBytes former = {0x11, 0x36, 0x10, 0x32, 0x09, 0x24, 0x14, 0x29,
                           0xF1, 0x8B, 0x62, 0x38, 0xD1, 0xA9, 0x41, 0xD9};
  EXPECT_EQ(0x01000702u, readBack(former, 0x1234));
  const DwgBytes own = written(0x42);
  struct Case
  {
    const char* what;
    DwgBytes bytes;
  } cases[] = {
      {"another program's zeros", DwgBytes(16, 0)},
      {"random bytes", dwgRandomBytes(16, 7)},
      {"nothing after the sentinel", DwgBytes()},
      {"eight bytes of the block", DwgBytes(own.begin(), own.begin() + 8)},
      {"the text without its version", DwgBytes(own.begin(), own.begin() + 11)},
  };
  for (const Case& c : cases) EXPECT_EQ(0u, readBack(c.bytes, 0x42)) << c.what;
}
