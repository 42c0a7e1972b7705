// The page code of the 2004 format: streams derived by hand from the token layout, the
// encoder's choice of form at every boundary, compress-then-decompress over varied data, and
// malformed or truncated streams that must fail with 5 without touching memory outside the
// buffers.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18Compressor.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/DwgTestSupport.h"

namespace {
typedef DwgBytes Bytes;

const Bytes kEnd = {0x11, 0x00, 0x00};
}  // namespace

TEST(OdDwgR18Compressor, EmptyInputIsTheTerminatorAlone)
{
  OdDwgR18Compressor codec;
  EXPECT_EQ(kEnd, dwgCompressed(codec, Bytes()));
  EXPECT_TRUE(dwgDecoded(codec, kEnd, 16).empty());
  EXPECT_TRUE(dwgDecoded(codec, Bytes(), 16).empty());
}

TEST(OdDwgR18Compressor, ZeroPageIsFiveLiteralsAndOneMediumMatch)
{
  // The probe at offset 4 only fills its slot; offset 5 matches it at distance 1 up to the end:
  // length 0x7400 - 5 = 29691, an extended count of 29691 - 33 = 29658 = 116 zero bytes and 78.
  OdDwgR18Compressor codec;
  const Bytes page(0x7400, 0);
  Bytes expected = {0x02, 0, 0, 0, 0, 0, 0x20};
  expected.insert(expected.end(), 116, 0);
  expected.insert(expected.end(), {78, 0x00, 0x00, 0x11, 0x00, 0x00});
  const Bytes coded = dwgCompressed(codec, page);
  EXPECT_EQ(expected, coded);
  EXPECT_EQ(page, dwgDecoded(codec, coded, 0x7400));
}

TEST(OdDwgR18Compressor, DecodesHandBuiltStreams)
{
  const Bytes abcd = {'a', 'b', 'c', 'd'};
  struct Case
  {
    const char* what;
    Bytes stream;
    Bytes output;
  } cases[] = {
      {"literal run of 4", dwgConcat({{0x01}, abcd, kEnd}), abcd},
      {"literal run of 18", dwgConcat({{0x0F}, Bytes(18, 'x'), kEnd}), Bytes(18, 'x')},
      {"literal run of 19 (extended count 1)", dwgConcat({{0x00, 0x01}, Bytes(19, 'y'), kEnd}), Bytes(19, 'y')},
      {"short match, offset 4 length 4", dwgConcat({{0x01}, abcd, {0x5C, 0x00}, kEnd}), dwgConcat({abcd, abcd})},
      {"medium match of offset 1 repeats one byte",
       dwgConcat({{0x01}, abcd, {0x28, 0x00, 0x00}, kEnd}), dwgConcat({abcd, Bytes(10, 'd')})},
      {"offset 1 length 100 by overlapping copy",
       dwgConcat({{0x01}, abcd, {0x20, 67, 0x00, 0x00}, kEnd}), dwgConcat({abcd, Bytes(100, 'd')})},
      {"literal count 2 rides in the match",
       dwgConcat({{0x01}, abcd, {0x5E, 0x00}, {'e', 'f'}, {0x40, 0x00}, kEnd}),
       dwgConcat({abcd, abcd, {'e', 'f'}, Bytes(3, 'f')})},
      {"a literal-length token after a match with count 0",
       dwgConcat({{0x01}, abcd, {0x40, 0x00}, {0x02}, Bytes(5, 'z'), kEnd}),
       dwgConcat({abcd, Bytes(3, 'd'), Bytes(5, 'z')})},
      {"the input may end without the terminator", dwgConcat({{0x01}, abcd}), abcd},
      {"bytes after the terminator are ignored", dwgConcat({{0x01}, abcd, kEnd, {0x01, 'q'}}), abcd},
  };
  OdDwgR18Compressor codec;
  for (const Case& c : cases) EXPECT_EQ(c.output, dwgDecoded(codec, c.stream, 512)) << c.what;
}

TEST(OdDwgR18Compressor, DecodesLongMatchesWithBitThreeOfTheOpcode)
{
  // A literal run of 0xC000 bytes, then long matches back to its first bytes.
  const Bytes run = dwgRandomBytes(0xC000, 7);
  // The token of 0xC000 literals: 0x00, then the extended count 49134 as 192 zero bytes and 174.
  Bytes head = {0x00};
  head.insert(head.end(), 192, 0);
  head.push_back(174);
  ASSERT_EQ(49134u, 255u * 192 + 174);
  struct Case
  {
    Bytes match;
    OdUInt32 offset;
  } cases[] = {
      {{0x12, 0x00, 0x00}, 0x4000},  // d = 0: the lowest long offset
      {{0x12, 0x04, 0x00}, 0x4001},
      {{0x1A, 0x00, 0x00}, 0x8000},  // bit 3 carries 0x4000 of the distance
      {{0x1A, 0xFC, 0xFF}, 0xBFFF},
  };
  OdDwgR18Compressor codec;
  for (const Case& c : cases) {
    const Bytes stream = dwgConcat({head, run, c.match, kEnd});
    Bytes expected = run;
    for (int i = 0; i < 4; ++i) expected.push_back(expected[expected.size() - c.offset]);
    EXPECT_EQ(expected, dwgDecoded(codec, stream, 0xC000 + 4)) << std::hex << c.offset;
  }
}

TEST(OdDwgR18Compressor, EncoderPicksTheFormByOffset)
{
  // 13 random bytes, zeros up to the given distance past offset 8 (one long match of offset 1,
  // so that few positions are hashed), a five-byte repeat of the bytes at offset 8, 24 random
  // bytes. The repeat is the last match, emitted with the trailing literal count 24 (low bits
  // 0) before the literal-length token {0x00, 6}.
  struct Case
  {
    OdUInt32 distance;
    Bytes match;  // empty: no match can reach that far
  } cases[] = {
      {1024, {0x6C, 0xFF}},
      {1025, {0x23, 0x00, 0x10}},
      {0x4000, {0x23, 0xFC, 0xFF}},
      {0x4001, {0x13, 0x04, 0x00}},
      {0x8000, {0x1B, 0x00, 0x00}},
      {0xBFFF, {0x1B, 0xFC, 0xFF}},
      {0xC000, {}},
  };
  OdDwgR18Compressor codec;
  for (const Case& c : cases) {
    Bytes input = dwgRandomBytes(c.distance + 13 + 24, c.distance);
    for (size_t i = 8; i < 13; ++i) input[i] |= 1;
    std::fill(input.begin() + 13, input.begin() + long(c.distance) + 8, OdUInt8(0));
    std::memcpy(&input[c.distance + 8], &input[8], 5);
    input[c.distance + 13] = 1;
    const Bytes coded = dwgCompressed(codec, input);
    EXPECT_EQ(input, dwgDecoded(codec, coded, OdUInt32(input.size()))) << c.distance;
    const size_t literals = c.match.empty() ? 29 : 24;
    const Bytes tail(input.end() - long(literals), input.end());
    const Bytes expected =
        dwgConcat({c.match, {0x00, OdUInt8(literals - 18)}, tail, kEnd});
    ASSERT_GT(coded.size(), expected.size());
    EXPECT_EQ(expected, Bytes(coded.end() - long(expected.size()), coded.end())) << c.distance;
  }
}

TEST(OdDwgR18Compressor, ExtendedCountsAtTheirBoundaries)
{
  // Incompressible inputs of 18 + v bytes code as 0x00, the extended count of v, the bytes.
  struct Case
  {
    OdUInt32 value;
    Bytes count;
  } cases[] = {{1, {0x01}}, {255, {0xFF}}, {256, {0x00, 0x01}}, {510, {0x00, 0xFF}}, {511, {0x00, 0x00, 0x01}}};
  OdDwgR18Compressor codec;
  for (const Case& c : cases) {
    const Bytes input = dwgRandomBytes(18 + c.value, 100 + c.value);
    const Bytes expected = dwgConcat({{0x00}, c.count, input, kEnd});
    const Bytes coded = dwgCompressed(codec, input);
    EXPECT_EQ(expected, coded) << c.value;
    EXPECT_EQ(input, dwgDecoded(codec, coded, OdUInt32(input.size()))) << c.value;
  }
  // 18 bytes take the single-byte token 0x0F.
  const Bytes eighteen = dwgRandomBytes(18, 5);
  EXPECT_EQ(dwgConcat({{0x0F}, eighteen, kEnd}), dwgCompressed(codec, eighteen));
}

TEST(OdDwgR18Compressor, LastNineteenBytesAreNeverSearched)
{
  Bytes input = dwgRandomBytes(40, 11);
  std::memcpy(&input[25], &input[4], 15);  // the repeat lies in the last 19 bytes
  OdDwgR18Compressor codec;
  EXPECT_EQ(dwgConcat({{0x00, 22}, input, kEnd}), dwgCompressed(codec, input));
}

TEST(OdDwgR18Compressor, ShortInputsCannotBeCoded)
{
  OdDwgR18Compressor codec;
  for (size_t n = 1; n <= 3; ++n) {
    OdBinaryData out;
    try {
      codec.compress(Bytes(n, 1).data(), OdUInt32(n), out);
      ADD_FAILURE() << n;
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidInput, e.code());
    }
  }
  const Bytes four = {1, 2, 3, 4};
  EXPECT_EQ(dwgConcat({{0x01}, four, kEnd}), dwgCompressed(codec, four));
}

TEST(OdDwgR18Compressor, CompressThenDecompressRestoresEveryInput)
{
  std::vector<Bytes> inputs;
  for (size_t n : {4, 5, 19, 20, 21, 22, 23, 64, 0x73FF, 0x7400, 0x7401}) inputs.push_back(dwgRandomBytes(n, unsigned(n)));
  inputs.push_back(Bytes(0x7400, 0xAB));
  inputs.push_back(Bytes(100000, 0));
  // Runs of every length around the form boundaries, separated by random bytes.
  Bytes runs;
  for (size_t len : {3, 9, 10, 14, 15, 33, 34, 255, 256, 300}) {
    const Bytes noise = dwgRandomBytes(7, unsigned(len));
    runs.insert(runs.end(), noise.begin(), noise.end());
    runs.insert(runs.end(), len, OdUInt8(len));
  }
  runs.resize(runs.size() + 25, 0x55);
  inputs.push_back(runs);
  // Text-like data with repeats at many distances, and a few bytes of a small alphabet.
  Bytes text;
  std::mt19937 gen(3);
  const char* words[] = {"LINE ", "CIRCLE ", "AcDbEntity ", "0\n", "LAYER ", "ByLayer "};
  while (text.size() < 70000) {
    const char* w = words[gen() % 6];
    text.insert(text.end(), w, w + std::strlen(w));
  }
  inputs.push_back(text);
  Bytes alphabet(50000);
  for (OdUInt8& b : alphabet) b = OdUInt8('a' + gen() % 3);
  inputs.push_back(alphabet);
  // Copies of a random block at long distances.
  const Bytes block = dwgRandomBytes(0x3000, 9);
  inputs.push_back(dwgConcat({block, dwgRandomBytes(0x5000, 10), block, dwgRandomBytes(0x4000, 12), block, Bytes(30, 1)}));

  OdDwgR18Compressor codec;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Bytes coded = dwgCompressed(codec, inputs[i]);
    EXPECT_EQ(inputs[i], dwgDecoded(codec, coded, OdUInt32(inputs[i].size()))) << "input " << i;
  }
  EXPECT_LT(dwgCompressed(codec, text).size(), text.size() / 4);
}

TEST(OdDwgR18Compressor, MalformedStreamsFailWithInvalidInput)
{
  const Bytes abcd = {'a', 'b', 'c', 'd'};
  struct Case
  {
    const char* what;
    Bytes stream;
    OdUInt32 capacity;
  } cases[] = {
      {"match with the output already full", dwgConcat({{0x01}, abcd, {0x40, 0x00}, kEnd}), 4},
      {"match longer than the room left", dwgConcat({{0x01}, abcd, {0x28, 0x00, 0x00}, kEnd}), 8},
      {"literal run longer than the output", dwgConcat({{0x01}, abcd, kEnd}), 3},
      {"offset before the start of the output", dwgConcat({{0x01}, abcd, {0x50, 0x01}, kEnd}), 64},
      {"match first in the stream", dwgConcat({{0x40, 0x00}, kEnd}), 64},
      {"opcode byte below 0x10 after a literal run", dwgConcat({{0x01}, abcd, {0x05}, kEnd}), 64},
      {"literal run cut off", {0x05, 'a', 'b'}, 64},
      {"extended count cut off", {0x00, 0x00, 0x00}, 64},
      {"medium match cut off", dwgConcat({{0x01}, abcd, {0x28, 0x00}}), 64},
      {"short match cut off", dwgConcat({{0x01}, abcd, {0x40}}), 64},
      {"trailing literals cut off", dwgConcat({{0x01}, abcd, {0x5E, 0x00, 'e'}}), 64},
  };
  OdDwgR18Compressor codec;
  for (const Case& c : cases) EXPECT_EQ(eInvalidInput, dwgDecodeError(codec, c.stream, c.capacity)) << c.what;
}

TEST(OdDwgR18Compressor, AnArrayThatDecodesShortIsRefused)
{
  OdDwgR18Compressor codec;
  Bytes input = dwgRandomBytes(300, 22);
  std::memset(&input[100], 0, 100);
  const Bytes coded = dwgCompressed(codec, input);
  struct Case
  {
    const char* what;
    Bytes stream;
    OdUInt32 expected;
    OdResult result;
  } cases[] = {
      {"the whole stream", coded, 300, eOk},
      {"a size above what the stream holds", coded, 301, eInvalidInput},
      {"a stream without its terminator", Bytes(coded.begin(), coded.end() - 3), 300, eOk},
      {"literals without the rest of the stream", dwgConcat({{0x01}, {'a', 'b', 'c', 'd'}}), 5, eInvalidInput},
      {"the terminator alone", kEnd, 1, eInvalidInput},
  };
  for (const Case& c : cases) {
    OdBinaryData in, out;
    in.resize(OdUInt32(c.stream.size()));
    if (!c.stream.empty()) std::memcpy(in.mutableData(), c.stream.data(), c.stream.size());
    EXPECT_EQ(c.result, dwgErrorOf([&] { codec.decompressArray(in, out, c.expected); })) << c.what;
    if (c.result == eOk) {
      EXPECT_EQ(input, Bytes(out.getPtr(), out.getPtr() + out.length())) << c.what;
    }
  }
}

TEST(OdDwgR18Compressor, TruncatedAndDamagedStreamsNeverOverrun)
{
  OdDwgR18Compressor codec;
  Bytes input = dwgRandomBytes(3000, 21);
  for (size_t i = 0; i < input.size(); i += 50) std::memset(&input[i], 0, 20);
  // The whole stream gives the input back; each damage ends in a read or a refusal, and
  // both happen (so the refusals are reached, and not every change is taken for an error).
  EXPECT_EQ(input, dwgDecoded(codec, dwgCompressed(codec, input), OdUInt32(input.size())));
  const DwgDamageCounts counts = dwgExpectDamageIsRefused(codec, input, 77);
  EXPECT_GT(counts.cutsRefused, 0);
  EXPECT_GT(counts.changesRefused, 0);
  EXPECT_GT(counts.changesRead + counts.cutsRead, 0);
}
