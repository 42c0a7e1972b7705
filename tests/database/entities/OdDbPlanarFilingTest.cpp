// Doubles filed against a default and a line's point pair, read from a DWG bit stream in one
// step by the stream itself and part by part through the other filer operations: the same
// values at every bit offset, and the same position after them.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "database/entities/OdDbPlanarFiling.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/FileBitStream.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbPlanarFilingTestFile {

// A bit stream that leaves the double against a default to its caller's part-by-part reading.
class PartsOnlyStream : public FileBitStream
{
public:
  bool readBitDefaultDouble(double, double&) override { return false; }
};

double fromBits(OdUInt64 bits)
{
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

struct Case
{
  const char* name;
  double value;
  double defaultValue;
};

TEST(OdDbPlanarFiling, DefaultDoublesAndLinePointsReadAlikeInOneStepAndByParts)
{
  const double infinity = fromBits(0x7FF0000000000000ull);
  const Case cases[] = {
      {"the default", 2.5, 2.5},
      {"low 32 bits", fromBits(0x4004000000000001ull), 2.5},
      {"low 48 bits", fromBits(0x4004000100000001ull), 2.5},
      {"a raw double", -1234.0625, 2.5},
      {"a patch giving an infinite exponent", fromBits(0x7FF0000000000001ull), infinity},
      {"a raw double with a zero exponent", fromBits(0x0000000000000001ull), 2.5},
  };
  for (int lead = 0; lead < 8; ++lead)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(lead) + " bits");
      OdBinaryData bytes;
      OdUInt64 bits = 0;
      {
        OdStaticRxObject<FileBitStream> out;
        out.openForWrite(bytes);
        for (int i = 0; i < lead; ++i) out.writeBit(i % 3 == 0);
        out.writeDefaultDouble(c.value, c.defaultValue);
        odDbWriteLinePoints(&out, OdGePoint3d(1, 2, 3), OdGePoint3d(1.5, 2, c.value));
        out.writeBit(true);
        bits = out.tellBits();
        out.releaseBuffer();
      }
      OdStaticRxObject<FileBitStream> whole;
      OdStaticRxObject<PartsOnlyStream> parts;
      whole.openForRead(bytes, OdUInt32(bits));
      parts.openForRead(bytes, OdUInt32(bits));
      for (int i = 0; i < lead; ++i) {
        EXPECT_EQ(i % 3 == 0, whole.readBool());
        EXPECT_EQ(i % 3 == 0, parts.readBool());
      }
      const double one = odDbReadDefaultDouble(&whole, c.defaultValue);
      const double other = odDbReadDefaultDouble(&parts, c.defaultValue);
      EXPECT_EQ(0, std::memcmp(&one, &other, 8));
      EXPECT_EQ(whole.tellBits(), parts.tellBits());
      OdGePoint3d wholeStart, wholeEnd, partStart, partEnd;
      odDbReadLinePoints(&whole, wholeStart, wholeEnd);
      odDbReadLinePoints(&parts, partStart, partEnd);
      EXPECT_EQ(OdGePoint3d(1, 2, 3), wholeStart);
      EXPECT_EQ(OdGePoint3d(1, 2, 3), partStart);
      EXPECT_EQ(0, std::memcmp(&wholeEnd, &partEnd, sizeof(OdGePoint3d)));
      EXPECT_TRUE(whole.readBool());
      EXPECT_TRUE(parts.readBool());
      EXPECT_EQ(bits, whole.tellBits());
      EXPECT_EQ(bits, parts.tellBits());
    }
}

// A patch or raw double cut short by the end of the stream fails both ways.
TEST(OdDbPlanarFiling, ADefaultDoubleCutShortFailsInOneStepAndByParts)
{
  for (const double value : {fromBits(0x4004000000000001ull), fromBits(0x4004000100000001ull), -1234.0625}) {
    OdBinaryData bytes;
    OdUInt64 bits = 0;
    {
      OdStaticRxObject<FileBitStream> out;
      out.openForWrite(bytes);
      out.writeDefaultDouble(value, 2.5);
      bits = out.tellBits();
      out.releaseBuffer();
    }
    OdStaticRxObject<FileBitStream> whole;
    OdStaticRxObject<PartsOnlyStream> parts;
    whole.openForRead(bytes, OdUInt32(bits - 1));
    parts.openForRead(bytes, OdUInt32(bits - 1));
    EXPECT_THROW(odDbReadDefaultDouble(&whole, 2.5), OdError);
    EXPECT_THROW(odDbReadDefaultDouble(&parts, 2.5), OdError);
  }
}

}  // namespace odDbPlanarFilingTestFile
}  // namespace
