// Checksum streams, the page checksum and the measuring stream, against the published check
// values of the checksums and sums computed the slow way.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "database/filing/OdDbFilerController.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odStreamWithCrcTestFile {

namespace {
// The checksums are tried first as bare functions, then inside stream wrappers, and last through
// the controller's file helpers, with these nine digits as the common input of the first two
// stages. The update functions take the register and return it, so the caller picks the seed and
// can carry a sum on from one run of bytes to the next. Expected values are either constants or
// sums recomputed in the test one byte or one bit at a time.
const char kCheck[] = "123456789";
const OdUInt8* checkBytes() { return reinterpret_cast<const OdUInt8*>(kCheck); }

class Controller : public OdDbFilerController
{
};

// The body is a plain function pointer, so a lambda passed here can capture nothing; the stream
// reaches it as the argument.
OdResult errorOf(void (*body)(OdMeasurementIo&), OdMeasurementIo& io)
{
  try {
    body(io);
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}
}  // namespace

TEST(OdStreamWithCrc, Crc16IsTheArcChecksum)
{
  const OdUInt8 one = 0x01;
  EXPECT_EQ(0xC0C1, OdStreamWithCrc16::update(0, &one, 1));
  const OdUInt8 firstEntries[3] = {0x01, 0x02, 0x03};
  // From a zero register one byte gives that byte's table entry. For 0x01 the eight steps run
  // A001, F001, D801, CC01, C601, C301, C181, C0C1.
  const OdUInt16 expected[3] = {0xC0C1, 0xC181, 0x0140};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], OdStreamWithCrc16::update(0, &firstEntries[i], 1));
  // With a count of zero the pointer may be null and the register comes back unchanged.
  EXPECT_EQ(0xC0C1, OdStreamWithCrc16::update(0xC0C1, nullptr, 0));
  EXPECT_EQ(0xBB3D, OdStreamWithCrc16::update(0, checkBytes(), 9));
}

// The register taken several bytes at a time agrees with the bit-by-bit register for every
// length and start, whatever the bytes and the seed.
TEST(OdStreamWithCrc, Crc16OfLongRunsIsTheBitwiseChecksum)
{
  // 67 is no multiple of 4 or 8, so runs that end in a partial group are covered. The factor 151
  // is odd, so no two of the bytes are equal.
  std::vector<OdUInt8> bytes(67);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = OdUInt8(i * 151 + 7);
  const auto bitwise = [](OdUInt16 crc, const OdUInt8* data, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      crc = OdUInt16(crc ^ data[i]);
      for (int k = 0; k < 8; ++k) crc = OdUInt16((crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
  };
  for (const OdUInt16 seed : {OdUInt16(0), OdUInt16(0xC0C1), OdUInt16(0xFFFF)})
    for (size_t start = 0; start < 3; ++start)
      for (size_t count = 0; start + count <= bytes.size(); ++count)
        ASSERT_EQ(bitwise(seed, bytes.data() + start, count),
                  OdStreamWithCrc16::update(seed, bytes.data() + start, OdUInt32(count)))
            << "seed " << seed << ", start " << start << ", " << count << " bytes";
}

TEST(OdStreamWithCrc, Crc32RegisterIsTheComplementOfTheIeeeChecksum)
{
  EXPECT_EQ(0xFFFFFFFFu, OdStreamWithCrc32::update(0xFFFFFFFFu, nullptr, 0));
  // The update leaves the final inversion to the caller, hence the ~ here.
  EXPECT_EQ(0xCBF43926u, ~OdStreamWithCrc32::update(0xFFFFFFFFu, checkBytes(), 9));
}

TEST(OdStreamWithCrc, WrappersChecksumWhatPassesBothWays)
{
  OdMemoryStreamPtr inner = OdMemoryStream::createNew();
  OdStreamWithCrc16Ptr crc16 = createCrc16Stream(inner.get());
  // The wrappers are stacked: a byte put to crc32 passes through crc16 into inner, so one write
  // feeds both registers.
  OdStreamWithCrc32Ptr crc32 = createCrc32Stream(crc16.get());
  EXPECT_EQ(0, crc16->crc());
  EXPECT_EQ(0xFFFFFFFFu, crc32->crc());
  crc32->putByte(checkBytes()[0]);
  // Splitting the digits 1 + 8 shows that putByte and putBytes continue the same sum.
  crc32->putBytes(checkBytes() + 1, 8);
  EXPECT_EQ(0xBB3D, crc16->crc());
  EXPECT_EQ(0xCBF43926u, ~crc32->crc());
  EXPECT_EQ(9u, crc32->tell());
  EXPECT_EQ(9u, crc32->length());

  crc32->rewind();
  EXPECT_EQ(0u, inner->tell());
  // Both registers go back to their seeds, so the reading pass must arrive at the same sums as the
  // writing pass.
  crc16->setCrc(0);
  crc32->setCrc(0xFFFFFFFFu);
  char back[9] = {};
  back[0] = char(crc32->getByte());
  crc32->getBytes(back + 1, 8);
  EXPECT_EQ(0, std::memcmp(back, kCheck, 9));
  EXPECT_EQ(0xBB3D, crc16->crc());
  EXPECT_EQ(0xCBF43926u, ~crc32->crc());
  EXPECT_TRUE(crc32->isEof());
}

TEST(OdStreamWithCrc, PageChecksumIsAdlerFromASeed)
{
  // 5552 is the longest run of 0xFF bytes for which Adler's second sum surely fits 32 bits without
  // a reduction; one byte more catches a modulo taken too late.
  std::vector<OdUInt8> ones(5553, 0xFF);
  OdUInt32 a = 0, b = 0;
  for (OdUInt8 byte : ones) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ((b << 16) | a, pageChecksum(0, ones.data(), OdUInt32(ones.size())));
  std::vector<OdUInt8> zeros(9000, 0);
  // With seed 0 both sums stay 0 over zeros, whatever the length; a seed of 1 would make the upper
  // half grow.
  EXPECT_EQ(0u, pageChecksum(0, zeros.data(), OdUInt32(zeros.size())));
  const char* text = "Wikipedia";
  // Seed 1 gives the standard Adler-32. The low half 0x0398 is 920, one more than the sum of the
  // nine letters.
  EXPECT_EQ(0x11E60398u, pageChecksum(1, reinterpret_cast<const OdUInt8*>(text), 9));
  OdBinaryData array;
  for (int i = 0; i < 9; ++i) array.append(OdUInt8(text[i]));
  EXPECT_EQ(0x11E60398u, bufferChecksum(1, array));
}

TEST(OdStreamWithCrc, MeasurementCountsWithoutStoring)
{
  OdMeasurementIo io(100);
  const OdUInt8 bytes[9] = {};
  io.putByte(7);
  io.putBytes(bytes, 9);
  // The position counts from the starting 100, the length only the 10 bytes put.
  EXPECT_EQ(110u, io.tell());
  EXPECT_EQ(10u, io.length());
  EXPECT_TRUE(io.isEof());
  OdUInt8 in[4] = {1, 2, 3, 4};
  // Reading yields nothing: the buffer keeps its 1, getByte gives 0 and the position stays at 110.
  io.getBytes(in, 4);
  EXPECT_EQ(0, io.getByte());
  EXPECT_EQ(110u, io.tell());
  EXPECT_EQ(1, in[0]);
  EXPECT_EQ(eNotApplicable, errorOf([](OdMeasurementIo& m) { m.seek(0, kOdSeekFromStart); }, io));
}

TEST(OdStreamWithCrc, ControllerFileHelpers)
{
  OdStaticRxObject<Controller> controller;
  OdMemoryStreamPtr file = OdMemoryStream::createNew();
  controller.setStream(file.get());
  EXPECT_EQ(nullptr, findCrc16Stream(&controller));
  setCrc16(&controller, 0x1234);  // no CRC stream: ignored
  EXPECT_EQ(0, getCrc16(&controller));
  putFileInt16(&controller, 0x0102);
  putFileInt32(&controller, 0x03040506);
  putFileInt64(&controller, 0x0708090A0B0C0D0ELL);
  EXPECT_EQ(14u, tellFile(&controller));

  OdStreamWithCrc16Ptr crc = createCrc16Stream(file.get());
  controller.setStream(crc.get());
  ASSERT_EQ(crc.get(), findCrc16Stream(&controller));
  setCrc16(&controller, 0xC0C1);
  EXPECT_EQ(0xC0C1, getCrc16(&controller));
  // The next byte must land after the 14 already in the file, as the fifteenth.
  seekFile(&controller, 0, kOdSeekFromEnd);
  putFileByte(&controller, 0x01);
  // An empty write from a null pointer must change neither the sum nor the file.
  putFileBytes(&controller, nullptr, 0);
  EXPECT_EQ(OdStreamWithCrc16::update(0xC0C1, reinterpret_cast<const OdUInt8*>("\x01"), 1), getCrc16(&controller));

  seekFile(&controller, 0, kOdSeekFromStart);
  OdUInt8 stored[15] = {};
  // Read from the file itself, beneath the CRC wrapper. The integers lie lowest byte first, so
  // 0x0102 is stored as 02 01.
  file->getBytes(stored, 15);
  const OdUInt8 expected[15] = {0x02, 0x01, 0x06, 0x05, 0x04, 0x03, 0x0E, 0x0D, 0x0C, 0x0B, 0x0A, 0x09, 0x08, 0x07, 0x01};
  EXPECT_EQ(0, std::memcmp(stored, expected, 15));
}

}  // namespace odStreamWithCrcTestFile
}  // namespace
