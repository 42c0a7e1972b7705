// The 2007 page code: the literal order, streams derived by hand from the opcode table, the
// encoder's literal-run and back-reference forms, compress-then-decompress over varied data,
// and malformed or truncated streams, which fail with 5 and never write outside the output.
#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "runtime/OdError.h"
#include "tests/filers/dwg/DwgTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDwgR21CompressorTestFile {

namespace {
typedef DwgBytes Bytes;

// Literal bytes as stored for a run of the given bytes (chunks of 32, then the rest).
Bytes shuffled(const Bytes& run)
{
  Bytes stored(run.size());
  for (size_t at = 0; at < run.size(); at += 32) {
    const OdUInt32 chunk = OdUInt32(std::min<size_t>(32, run.size() - at));
    const OdUInt8* order = OdDwgR21Compressor::literalOrder(chunk);
    for (OdUInt32 i = 0; i < chunk; ++i) stored[at + order[i]] = run[at + i];
  }
  return stored;
}
}  // namespace

TEST(OdDwgR21Compressor, LiteralOrderIsAPermutationOfEveryChunk)
{
  for (OdUInt32 len = 1; len <= 32; ++len) {
    const OdUInt8* order = OdDwgR21Compressor::literalOrder(len);
    ASSERT_NE(nullptr, order) << len;
    std::vector<bool> seen(len, false);
    for (OdUInt32 i = 0; i < len; ++i) {
      ASSERT_LT(order[i], len) << len;
      EXPECT_FALSE(seen[order[i]]) << len;
      seen[order[i]] = true;
    }
  }
  EXPECT_EQ(nullptr, OdDwgR21Compressor::literalOrder(0));
  EXPECT_EQ(nullptr, OdDwgR21Compressor::literalOrder(33));
  const OdUInt8 row31[] = {30, 26, 27, 28, 29, 18, 19};
  EXPECT_EQ(0, std::memcmp(row31, OdDwgR21Compressor::literalOrder(31), sizeof(row31)));
  EXPECT_EQ(1, OdDwgR21Compressor::literalOrder(31)[29]);
  EXPECT_EQ(24, OdDwgR21Compressor::literalOrder(32)[0]);
  EXPECT_EQ(5, OdDwgR21Compressor::literalOrder(6)[0]);
}

TEST(OdDwgR21Compressor, DecodesHandBuiltStreams)
{
  const Bytes xyz = {'x', 'y', 'z'};
  const Bytes forty = dwgRandomBytes(40, 2);
  struct Case
  {
    const char* what;
    Bytes stream;
    Bytes output;
  } cases[] = {
      {"header with a first run of 5", dwgConcat({{0x20, 0, 0, 5}, shuffled({1, 2, 3, 4, 5})}), {1, 2, 3, 4, 5}},
      {"header with count 0: the first byte is a run of 0x20 + 8", dwgConcat({{0x20, 0, 0, 0}, shuffled(forty)}), forty},
      {"a first byte from 0x10 up is a run of op + 8", dwgConcat({{0x10}, shuffled(Bytes(24, 'q'))}), Bytes(24, 'q')},
      {"run of 23 + b", dwgConcat({{0x0F, 2}, shuffled(Bytes(25, 'r'))}), Bytes(25, 'r')},
      {"run with 16-bit extensions", dwgConcat({{0x0F, 0xFF, 0x16, 0x00}, shuffled(Bytes(300, 's'))}), Bytes(300, 's')},
      {"short form after literals: 0xF2 is length 15, offset 3",
       dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0xF2, 0x00}}), dwgConcat({xyz, xyz, xyz, xyz, xyz, xyz})},
      {"0x10 form: length 15, offset 3", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x1C, 0x02, 0x00}}),
       dwgConcat({xyz, xyz, xyz, xyz, xyz, xyz})},
      {"0x00 form after literals: length 19 + 16, offset 1",
       dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x00, 0x00, 0x80}}), dwgConcat({xyz, Bytes(35, 'z')})},
      {"0x20 form: offset without + 1, literal count in the last byte",
       dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x23, 0x03, 0x00, 0x0A}, shuffled({7, 8})}),
       dwgConcat({xyz, {'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y'}, {7, 8}})},
      {"0x28 form: 256 + b3 * 8 + ...", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x29, 0x00, 0x00, 0x01, 0x00}}),
       dwgConcat({xyz, Bytes(265, 'z')})},
      {"after a back-reference a byte below 0x10 is a literal run",
       dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x30, 0x00}, {0x00}, shuffled(Bytes(8, 'w'))}),
       dwgConcat({xyz, Bytes(3, 'z'), Bytes(8, 'w')})},
      {"after a back-reference 0xF3 is the 0x03 long form",
       dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x30, 0x00}, {0xF3, 0x00, 0x00}}),
       dwgConcat({xyz, Bytes(3, 'z'), Bytes(22, 'z')})},
  };
  OdDwgR21Compressor codec;
  for (const Case& c : cases) EXPECT_EQ(c.output, dwgDecoded(codec, c.stream, 1024)) << c.what;
}

TEST(OdDwgR21Compressor, EncoderForms)
{
  OdDwgR21Compressor codec;
  // A first run of 1 to 7 bytes gets the 4-byte header; 8 and more a single opcode byte.
  EXPECT_EQ(dwgConcat({{0x20, 0, 0, 2}, shuffled({'a', 'b'})}), dwgCompressed(codec, {'a', 'b'}));
  const Bytes eight = dwgRandomBytes(8, 1);
  EXPECT_EQ(dwgConcat({{0x00}, shuffled(eight)}), dwgCompressed(codec, eight));
  const Bytes three = dwgRandomBytes(300, 3);
  EXPECT_EQ(dwgConcat({{0x0F, 0xFF, 0x16, 0x00}, shuffled(three)}), dwgCompressed(codec, three));
  // A 15-byte match at distance 3 right after literals: the short form 0xF2.
  const Bytes periodic = {'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z'};
  EXPECT_EQ(dwgConcat({{0x20, 0, 0, 3}, shuffled({'x', 'y', 'z'}), {0xF2, 0x00}}), dwgCompressed(codec, periodic));
  EXPECT_TRUE(dwgCompressed(codec, Bytes()).empty());
}

TEST(OdDwgR21Compressor, FarMatchesNeedFourBytesAndStopAt0xFFFF)
{
  // Random data with a copy of equalBytes bytes at the given distance. Whether the copy was
  // used shows against a control input whose copy starts with a different byte: the rest of
  // the stream (and any chance match elsewhere) is the same in both.
  OdDwgR21Compressor codec;
  struct Case
  {
    OdUInt32 distance;
    int equalBytes;
    bool matched;
  } cases[] = {{8192, 3, true}, {8193, 3, false}, {10000, 3, false}, {10000, 4, true}, {0xFFFF, 10, true},
               {0x10000, 10, false}, {70000, 10, false}};
  for (const Case& c : cases) {
    Bytes input = dwgRandomBytes(c.distance + 40, c.distance);
    for (int i = 0; i < c.equalBytes; ++i) input[c.distance + 20 + i] = input[20 + i];
    input[c.distance + 20 + c.equalBytes] = OdUInt8(input[20 + c.equalBytes] + 1);
    Bytes control = input;
    control[c.distance + 20] = OdUInt8(input[20] + 1);
    const Bytes coded = dwgCompressed(codec, input);
    EXPECT_EQ(input, dwgDecoded(codec, coded, OdUInt32(input.size()))) << c.distance;
    EXPECT_EQ(c.matched, coded.size() != dwgCompressed(codec, control).size()) << c.distance << " " << c.equalBytes;
  }
}

TEST(OdDwgR21Compressor, CompressThenDecompressRestoresEveryInput)
{
  std::vector<Bytes> inputs;
  for (size_t n : {1, 2, 3, 4, 7, 8, 22, 23, 277, 278, 1000, 0xF800}) inputs.push_back(dwgRandomBytes(n, unsigned(n)));
  inputs.push_back(Bytes(0xF800, 0));
  inputs.push_back(Bytes(200000, 0x33));  // matches capped at 65791 bytes
  Bytes runs;
  std::mt19937 gen(5);
  for (size_t len : {3, 7, 8, 15, 16, 18, 19, 34, 35, 50, 51, 255, 256, 300, 5000}) {
    const Bytes noise = dwgRandomBytes(1 + gen() % 12, unsigned(len));
    runs.insert(runs.end(), noise.begin(), noise.end());
    runs.insert(runs.end(), len, OdUInt8(len));
  }
  inputs.push_back(runs);
  Bytes text;
  const char* words[] = {"AcDbEntity", "AcDbLine", "ByLayer", "Standard", "0", "\x01\x02"};
  while (text.size() < 100000) {
    const char* w = words[gen() % 6];
    text.insert(text.end(), w, w + std::strlen(w));
    if (gen() % 4 == 0) text.push_back(OdUInt8(gen()));
  }
  inputs.push_back(text);
  const Bytes block = dwgRandomBytes(3000, 6);
  inputs.push_back(dwgConcat({block, dwgRandomBytes(9000, 7), block, dwgRandomBytes(40000, 8), block}));

  OdDwgR21Compressor codec;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Bytes coded = dwgCompressed(codec, inputs[i]);
    EXPECT_EQ(inputs[i], dwgDecoded(codec, coded, OdUInt32(inputs[i].size()))) << "input " << i;
  }
  EXPECT_LT(dwgCompressed(codec, text).size(), text.size() / 3);
}

TEST(OdDwgR21Compressor, MalformedStreamsFailWithInvalidInput)
{
  const Bytes xyz = {'x', 'y', 'z'};
  struct Case
  {
    const char* what;
    Bytes stream;
    OdUInt32 capacity;
  } cases[] = {
      {"literal run beyond the output", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz)}), 2},
      {"back-reference beyond the output", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x40, 0x00}}), 5},
      {"offset before the start", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x33, 0x00}}), 64},
      {"offset 0 of the 0x20 form", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x23, 0x00, 0x00, 0x00}}), 64},
      {"literal run cut off", {0x05, 1, 2}, 64},
      {"header cut off", {0x20, 0}, 64},
      {"run extension cut off", {0x0F, 0xFF, 0xFF}, 64},
      {"back-reference cut off", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x28, 0x00}}), 64},
      {"literals after a back-reference cut off", dwgConcat({{0x20, 0, 0, 3}, shuffled(xyz), {0x30, 0x02}, {1}}), 64},
  };
  OdDwgR21Compressor codec;
  for (const Case& c : cases) EXPECT_EQ(eInvalidInput, dwgDecodeError(codec, c.stream, c.capacity)) << c.what;
}

TEST(OdDwgR21Compressor, TruncatedAndDamagedStreamsNeverOverrun)
{
  OdDwgR21Compressor codec;
  Bytes input = dwgRandomBytes(4000, 31);
  for (size_t i = 0; i < input.size(); i += 60) std::memset(&input[i], 0x41, 25);
  // The whole stream gives the input back; each damage ends in a read or a refusal, and
  // both happen (so the refusals are reached, and not every change is taken for an error).
  EXPECT_EQ(input, dwgDecoded(codec, dwgCompressed(codec, input), OdUInt32(input.size())));
  const DwgDamageCounts counts = dwgExpectDamageIsRefused(codec, input, 78);
  EXPECT_GT(counts.cutsRefused, 0);
  EXPECT_GT(counts.changesRefused, 0);
  EXPECT_GT(counts.changesRead + counts.cutsRead, 0);
}

}  // namespace odDwgR21CompressorTestFile
}  // namespace
