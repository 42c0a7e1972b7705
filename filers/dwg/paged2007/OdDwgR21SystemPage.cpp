// 2007-format system pages.
#include "filers/dwg/paged2007/OdDwgR21SystemPage.h"
#include <cstring>
#include "database/filing/OdBinaryData.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21RandomGenerator.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "runtime/OdError.h"

namespace {
// With the repeat count and the stored size both held to 2^26, their product stays within 2^52, so
// the 64-bit codeword sums of a decode cannot wrap.
const OdUInt64 kMaxMapData = OdUInt64(1) << 26;

OdUInt64 systemRound8(OdUInt64 n) { return (n + 7) & ~OdUInt64(7); }

// The last codeword counts as whole: 0 bytes give 0 codewords, 239 give 1 and 240 give 2.
OdUInt64 codewordBlocks(OdUInt64 bytes) { return (bytes + 238) / 239; }
}  // namespace

OdUInt32 odDwgR21SystemPageSize(OdUInt64 estimate)
{
  // An estimate of 1000 doubles to 2000 bytes, which take 9 codewords or 2295 bytes, and 2304
  // after the rounding to 32.
  const OdUInt64 s = 2 * systemRound8(estimate);
  const OdUInt64 p = codewordBlocks(s) * OdDwgR21ReedSolomonCoder::kLength;
  if (p < 1024) return 1024;
  return OdUInt32((p + 31) & ~OdUInt64(31));
}

OdUInt64 odDwgR21SystemPageReadLength(const OdDwgR21SystemPageInfo& info)
{
  const OdUInt64 coded = codewordBlocks(info.repeatCount * systemRound8(info.storedSize)) * OdDwgR21ReedSolomonCoder::kLength;
  return (coded + 31) & ~OdUInt64(31);
}

void odDwgR21EncodeSystemPage(const OdUInt8* data, OdUInt32 n, OdUInt32 pageSize, OdUInt64 seed, const OdUInt8* pad,
                              OdDwgR21Compressor& codec, std::vector<OdUInt8>& page, OdDwgR21SystemPageInfo& info)
{
  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::systemCode();
  info.dataSize = n;
  info.dataCrc = calcSeededCrcR(data, n, seed);
  OdBinaryData packed;
  codec.compress(data, n, packed);
  std::vector<OdUInt8> stored;
  // The packed form is kept when it is strictly shorter, so equal sizes in info tell the decoder
  // that the bytes are raw.
  if (packed.length() && packed.length() < n)
    stored.assign(packed.getPtr(), packed.getPtr() + packed.length());
  else
    stored.assign(data, data + n);
  info.storedSize = stored.size();
  info.storedCrc = calcSeededCrcR(stored.data(), OdUInt32(stored.size()), seed);
  // The zero fill comes after the CRC is taken, so the CRC covers the storedSize bytes without it.
  const OdUInt64 m8 = systemRound8(stored.size());
  stored.resize(size_t(m8), 0);
  // A page of 1024 bytes has 4 whole codewords, room for 956 bytes, so a copy of 104 bytes fits 9
  // times.
  const OdUInt64 room = OdUInt64(pageSize / OdDwgR21ReedSolomonCoder::kLength) * coder.k();
  info.repeatCount = m8 ? room / m8 : 0;
  if (m8 && info.repeatCount == 0) throw OdError(eInvalidInput);
  std::vector<OdUInt8> copies;
  copies.reserve(size_t(info.repeatCount * m8));
  for (OdUInt64 i = 0; i < info.repeatCount; ++i) copies.insert(copies.end(), stored.begin(), stored.end());
  page.assign(pageSize, 0);
  OdUInt32 used = 0;
  if (!copies.empty())
    used = encodeInterleaved(page.data(), copies.data(), OdUInt32(copies.size()), coder, pad) *
           OdDwgR21ReedSolomonCoder::kLength;
  // The tail after the last codeword starts again at pad[0] and repeats the pad bytes; for empty
  // data it is the whole page.
  for (OdUInt32 i = used, k = 0; i < pageSize; ++i, k = (k + 1) % OdDwgR21RandomGenerator::kPadBytes)
    page[i] = pad[k];
}

void odDwgR21DecodeSystemPage(const OdUInt8* page, OdUInt64 length, const OdDwgR21SystemPageInfo& info, OdUInt64 seed,
                              OdUInt64 maxDataSize, OdDwgR21Compressor& codec, std::vector<OdUInt8>& data)
{
  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::systemCode();
  if (info.dataSize > maxDataSize || info.dataSize > kMaxMapData || info.storedSize > kMaxMapData ||
      info.repeatCount > kMaxMapData ||
      (info.storedSize && info.repeatCount == 0))
    throw OdError(eInvalidInput);
  const OdUInt64 m8 = systemRound8(info.storedSize);
  const OdUInt64 blocks = codewordBlocks(info.repeatCount * m8);
  if (blocks * OdDwgR21ReedSolomonCoder::kLength > length) throw OdError(eInvalidInput);
  std::vector<OdUInt8> stored(static_cast<size_t>(m8));
  // One copy is taken out, yet the block count is that of all copies, as it is the stride of the
  // interleaving. The stored CRC decides whether the bytes are accepted, not the answer of this
  // call.
  if (m8) decodeInterleaved(stored.data(), page, OdUInt32(m8), OdUInt32(blocks), coder);
  if (calcSeededCrcR(stored.data(), OdUInt32(info.storedSize), seed) != info.storedCrc) throw OdError(eCRCDoesNotMatch);
  if (info.storedSize > info.dataSize) throw OdError(eInvalidInput);
  data.assign(size_t(info.dataSize), 0);
  if (info.storedSize == info.dataSize) {
    if (info.dataSize) std::memcpy(data.data(), stored.data(), size_t(info.dataSize));
  } else if (codec.decompress(stored.data(), OdUInt32(info.storedSize), data.data(), OdUInt32(info.dataSize)) !=
             info.dataSize) {
    throw OdError(eInvalidInput);  // a stream that ends early
  }
  // This catches a stream that unpacks to the right length but to other bytes.
  if (calcSeededCrcR(data.data(), OdUInt32(data.size()), seed) != info.dataCrc) throw OdError(eCRCDoesNotMatch);
}
