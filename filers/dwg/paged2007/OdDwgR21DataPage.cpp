// Encoding and decoding of 2007-format data pages.
#include "filers/dwg/paged2007/OdDwgR21DataPage.h"
#include <cstring>
#include "database/filing/OdBinaryData.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2007/OdDwgR21Checksums.h"
#include "filers/dwg/paged2007/OdDwgR21Compressor.h"
#include "filers/dwg/paged2007/OdDwgR21ReedSolomon.h"
#include "runtime/OdError.h"

namespace {
// Turns the data of one section page into its stored bytes and back. Encoding takes the checksum
// of the plain data, compresses when that saves space, encrypts, takes a CRC of the result and
// adds Reed-Solomon parity last. Decoding runs these steps in reverse and checks the CRC before
// decryption and the checksum at the end. The page descriptor carries the two sizes and two check
// values between the directions, and the same page format must be given to both.
const OdUInt64 kParityVersion = 0x60100;
const OdUInt64 kInterleaved = 4;

// Next multiple of 8: 13 gives 16, while 16 and 0 stay as they are.
OdUInt32 round8(OdUInt64 n) { return OdUInt32((n + 7) & ~OdUInt64(7)); }

bool hasAppendedParity(const OdDwgR21PageFormat& format)
{
  return format.encoding != kInterleaved && format.streamVersion >= kParityVersion;
}
}  // namespace

void odDwgR21EncodeDataPage(const OdUInt8* data, OdUInt32 dataSize, const OdDwgR21PageFormat& format,
                            OdDwgR21Compressor& codec, std::vector<OdUInt8>& stored, OdDwgR21PageInfo& info)
{
  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::dataCode();
  info.dataSize = dataSize;
  info.checksum = calcPageChecksum(data, dataSize, format.crcSeed);
  std::vector<OdUInt8> bytes(data, data + dataSize);
  if (format.compressed) {
    OdBinaryData packed;
    codec.compress(data, dataSize, packed);
    // The packed form is taken only when strictly shorter, because the decoder recognises
    // uncompressed data by equal stored and data sizes. Data of 1000 bytes that packs to 1000 is
    // therefore stored as it is.
    if (packed.length() && packed.length() < dataSize) bytes.assign(packed.getPtr(), packed.getPtr() + packed.length());
  }
  info.storedSize = bytes.size();
  if (format.encrypted) {
    if (!format.crypt || !format.crypt->encrypt(bytes.data(), OdUInt32(bytes.size())))
      throw OdError(eHostAppCannotDecryptData);
  }
  // The CRC covers the bytes after encryption but before the zero padding, so storedSize and not
  // the rounded size bounds it when reading.
  info.crc = calcSeededCrcR(bytes.data(), OdUInt32(bytes.size()), format.crcSeed);
  const OdUInt32 rounded = round8(bytes.size());
  bytes.resize(rounded, 0);
  if (format.encoding == kInterleaved) {
    const OdUInt32 blocks = (rounded + coder.k() - 1) / coder.k();
    stored.assign(size_t(blocks) * OdDwgR21ReedSolomonCoder::kLength, 0);
    encodeInterleaved(stored.data(), bytes.data(), rounded, coder, format.pad);
  } else if (hasAppendedParity(format)) {
    const OdUInt32 blocks = (rounded + coder.k() - 1) / coder.k();
    stored = bytes;
    stored.resize(size_t(rounded) + size_t(blocks) * coder.parityLength());
    encodeAppended(bytes.data(), rounded, coder, stored.data() + rounded, format.pad);
  } else {
    stored = bytes;
  }
}

void odDwgR21DecodeDataPage(const OdUInt8* page, OdUInt32 pageLength, const OdDwgR21PageInfo& info,
                            const OdDwgR21PageFormat& format, OdDwgR21Compressor& codec, OdUInt8* data,
                            OdUInt32 dataCapacity)
{
  const OdDwgR21ReedSolomonCoder& coder = OdDwgR21ReedSolomonCoder::dataCode();
  // The limit on the stored size keeps the 32-bit casts and the rounding below in range:
  // 0x7FFFFFFF still rounds to 0x80000000.
  if (info.storedSize > 0x7FFFFFFF || info.dataSize > dataCapacity) throw OdError(eInvalidInput);
  const OdUInt32 rounded = round8(info.storedSize);
  const OdUInt32 blocks = (rounded + coder.k() - 1) / coder.k();
  std::vector<OdUInt8> bytes;
  // The codewords are corrected only when the data as stored fails its CRC: clean pages, the
  // rule, then cost one CRC instead of the syndromes of every codeword.
  const auto crcFits = [&] {
    return calcSeededCrcR(bytes.data(), OdUInt32(info.storedSize), format.crcSeed) == info.crc;
  };
  bool fits = false;
  if (format.encoding == kInterleaved) {
    if (OdUInt64(blocks) * OdDwgR21ReedSolomonCoder::kLength > pageLength) throw OdError(eInvalidInput);
    // Whole codewords are gathered, so the buffer may run past storedSize; only the first
    // storedSize bytes are checked and used.
    bytes.resize(size_t(blocks) * coder.k());
    gatherInterleaved(bytes.data(), page, OdUInt32(bytes.size()), blocks, coder);
    fits = crcFits();
    if (!fits) {
      decodeInterleaved(bytes.data(), page, OdUInt32(bytes.size()), blocks, coder);
      fits = crcFits();
    }
  } else {
    const bool parity = hasAppendedParity(format) && format.pad;
    // With parity the page must hold the data rounded to 8 plus the parity of each block; without
    // it the bare stored bytes are enough.
    const OdUInt64 needed = parity ? OdUInt64(rounded) + OdUInt64(blocks) * coder.parityLength() : info.storedSize;
    if (needed > pageLength) throw OdError(eInvalidInput);
    // The tail stays zero when only storedSize bytes are copied.
    bytes.assign(rounded, 0);
    if (rounded) std::memcpy(bytes.data(), page, parity ? rounded : size_t(info.storedSize));
    fits = crcFits();
    if (!fits && parity) {
      decodeAppended(bytes.data(), rounded, coder, page + rounded, format.pad);
      fits = crcFits();
    }
  }
  if (!fits) throw OdError(eCRCDoesNotMatch);
  if (format.encrypted && format.crypt && !format.crypt->decrypt(bytes.data(), OdUInt32(info.storedSize)))
    throw OdError(eHostAppCannotDecryptData);
  if (info.storedSize == info.dataSize) {
    if (info.dataSize) std::memcpy(data, bytes.data(), size_t(info.dataSize));
  } else {
    if (info.storedSize > info.dataSize) throw OdError(eInvalidInput);
    // Compressed data that does not fill the page's data size is damaged.
    if (codec.decompress(bytes.data(), OdUInt32(info.storedSize), data, OdUInt32(info.dataSize)) != info.dataSize)
      throw OdError(eInvalidInput);
  }
  // The calculated checksum is compared with the low 32 bits, so a descriptor with anything in the
  // high half is refused as well.
  if (calcPageChecksum(data, OdUInt32(info.dataSize), format.crcSeed) != (info.checksum & 0xFFFFFFFFu) ||
      (info.checksum >> 32) != 0)
    throw OdError(eCRCDoesNotMatch);
}
