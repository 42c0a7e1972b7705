// The writer identification block: its texts, its chain of bytes and the version hook.
#include "filers/dwg/OdDwgWriterIdentification.h"
#include <cstring>
#include "runtime/OdStreamBuf.h"

namespace {
const OdUInt8 kAddend = 0x3B;
const OdUInt8 kMask = 0xA5;
const char kCurrentText[9] = {'M', 'I', 'L', 'L', 'C', 'O', 'R', 'E', '1'};
const char kFormerText[9] = {'M', 'I', 'L', 'L', 'C', 'O', 'R', 'E', '0'};
const OdUInt8 kKitVersion[4] = {1, 0, 0, 0};

OdDwgWriterVersionHook s_versionHook = nullptr;

OdUInt8 scramble(OdUInt8 previous, OdUInt8 plain) { return OdUInt8(OdUInt8((previous ^ plain) + kAddend) ^ kMask); }
OdUInt8 unscramble(OdUInt8 previous, OdUInt8 stored) { return OdUInt8(OdUInt8((stored ^ kMask) - kAddend) ^ previous); }
}  // namespace

void odDwgSetWriterVersionHook(OdDwgWriterVersionHook hook) { s_versionHook = hook; }

void odDwgWriteWriterIdentification(OdStreamBuf& stream, OdUInt16 headerCrc)
{
  OdUInt8 plain[16] = {};
  std::memcpy(plain, kCurrentText, 9);
  OdUInt8 version[4];
  std::memcpy(version, kKitVersion, 4);
  if (s_versionHook) s_versionHook(version);
  std::memcpy(plain + 9, version, 4);
  OdUInt8 stored[16];
  OdUInt8 previous = OdUInt8(headerCrc);
  for (int i = 0; i < 16; ++i) previous = stored[i] = scramble(previous, plain[i]);
  stream.putBytes(stored, 16);
}

OdUInt32 odDwgReadWriterIdentification(OdStreamBuf& stream, OdUInt16 headerCrc)
{
  OdUInt8 plain[13];
  OdUInt8 previous = OdUInt8(headerCrc);
  for (int i = 0; i < 13; ++i) {
    // A block cut short is no block; reading never passes the end.
    if (stream.isEof()) return 0;
    const OdUInt8 stored = stream.getByte();
    plain[i] = unscramble(previous, stored);
    previous = stored;
    if (i == 8 && std::memcmp(plain, kCurrentText, 9) != 0 && std::memcmp(plain, kFormerText, 9) != 0) return 0;
  }
  return OdUInt32(plain[9]) | (OdUInt32(plain[10]) << 8) | (OdUInt32(plain[11]) << 16) | (OdUInt32(plain[12]) << 24);
}
