// Helpers shared by the DWG filer tests.
#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "database/filing/OdBinaryData.h"
#include "filers/dwg/OdDwgStream.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "runtime/OdError.h"

typedef std::vector<OdUInt8> DwgBytes;

// The entries of one object-map page's body (a modular handle delta and a signed modular
// offset delta each, both from 0 at the page's start), appended as (handle, offset).
inline void dwgMapPageEntries(const OdUInt8* cursor, const OdUInt8* stop, std::vector<std::pair<OdUInt64, OdInt64>>& entries)
{
  OdUInt64 handle = 0;
  OdInt64 offset = 0;
  while (cursor < stop) {
    OdUInt64 dh = 0;
    OdInt32 doff = 0;
    odDwgReadModularChar(cursor, stop, dh);
    odDwgReadSignedModularChar(cursor, stop, doff);
    handle += dh;
    offset += doff;
    entries.emplace_back(handle, offset);
  }
}

// The result code of the OdError the body throws, eOk when it throws none.
inline OdResult dwgErrorOf(const std::function<void()>& body)
{
  try {
    body();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

inline DwgBytes dwgRandomBytes(size_t n, unsigned seed)
{
  std::mt19937 gen(seed);
  DwgBytes b(n);
  for (OdUInt8& x : b) x = OdUInt8(gen());
  return b;
}

inline DwgBytes dwgConcat(std::initializer_list<DwgBytes> parts)
{
  DwgBytes all;
  for (const DwgBytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The coded form of input through a page codec's compress.
template <class Codec>
DwgBytes dwgCompressed(Codec& codec, const DwgBytes& input)
{
  OdBinaryData out;
  codec.compress(input.data(), OdUInt32(input.size()), out);
  return DwgBytes(out.getPtr(), out.getPtr() + out.length());
}

// Decodes into an output of exactly capacity bytes followed by guard bytes that must stay
// untouched; the result is cut to the bytes produced.
template <class Codec>
DwgBytes dwgDecoded(Codec& codec, const DwgBytes& stream, OdUInt32 capacity)
{
  DwgBytes out(size_t(capacity) + 16, 0xEE);
  const OdUInt32 n = codec.decompress(stream.data(), OdUInt32(stream.size()), out.data(), capacity);
  for (size_t i = capacity; i < out.size(); ++i) EXPECT_EQ(0xEE, out[i]) << "byte written past the output";
  out.resize(n);
  return out;
}

// The result code of decoding stream into capacity bytes.
template <class Codec>
OdResult dwgDecodeError(Codec& codec, const DwgBytes& stream, OdUInt32 capacity)
{
  return dwgErrorOf([&] { dwgDecoded(codec, stream, capacity); });
}

// What the damage rounds of a codec gave: decodes that ended well, refusals (code 5).
struct DwgDamageCounts
{
  int cutsRead = 0, cutsRefused = 0, changesRead = 0, changesRefused = 0;
};

// Every truncation of the coded input, and rounds of three random byte changes, decode
// completely or fail with 5; the guard bytes show that nothing is written past the output.
// What a cut stream decodes is the start of the input (a stream's first part holds no bytes
// of another input); a stream of three changed bytes decodes to as many bytes as asked at most.
template <class Codec>
DwgDamageCounts dwgExpectDamageIsRefused(Codec& codec, const DwgBytes& input, unsigned seed)
{
  DwgDamageCounts counts;
  const DwgBytes coded = dwgCompressed(codec, input);
  for (size_t cut = 0; cut < coded.size(); ++cut) {
    DwgBytes out;
    const OdResult r = dwgErrorOf([&] { out = dwgDecoded(codec, DwgBytes(coded.begin(), coded.begin() + long(cut)), OdUInt32(input.size())); });
    EXPECT_TRUE(r == eOk || r == eInvalidInput) << "cut at " << cut;
    if (r != eOk) {
      ++counts.cutsRefused;
      continue;
    }
    ++counts.cutsRead;
    EXPECT_TRUE(out.size() <= input.size() && std::equal(out.begin(), out.end(), input.begin())) << "cut at " << cut;
  }
  std::mt19937 gen(seed);
  for (int round = 0; round < 300; ++round) {
    DwgBytes damaged = coded;
    for (int k = 0; k < 3; ++k) damaged[gen() % damaged.size()] = OdUInt8(gen());
    DwgBytes out;
    const OdResult r = dwgErrorOf([&] { out = dwgDecoded(codec, damaged, OdUInt32(input.size())); });
    EXPECT_TRUE(r == eOk || r == eInvalidInput) << "round " << round;
    if (r == eOk) {
      ++counts.changesRead;
      EXPECT_LE(out.size(), input.size()) << "round " << round;
    } else {
      ++counts.changesRefused;
    }
  }
  return counts;
}

// Page encryption by XOR with a rolling key; refuses when told to.
class DwgXorCrypt : public OdDwgPageCrypt
{
public:
  bool refuse = false;
  bool encrypt(OdUInt8* bytes, OdUInt32 length) override { return apply(bytes, length); }
  bool decrypt(OdUInt8* bytes, OdUInt32 length) override { return apply(bytes, length); }

private:
  bool apply(OdUInt8* bytes, OdUInt32 length)
  {
    if (refuse) return false;
    for (OdUInt32 i = 0; i < length; ++i) bytes[i] ^= OdUInt8(0x5A + i * 7);
    return true;
  }
};
