// Code page conversions: for each Windows code page a pair of lookup tables, built once
// from the C library's converters (iconv), with lead-byte ranges of our own. After the
// tables are built the conversions take no lock and call no converter.
#include "platform/nls/code_pages.h"

#include <iconv.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace platform
{
namespace
{
struct CodePageInfo
{
  int codePage;
  const char* converterName;
  // Lead-byte ranges (pairs of first and last byte), ending with 0, 0.
  std::uint8_t leadRanges[8];
};

const CodePageInfo s_codePages[] = {
  {20127, "ASCII", {0}},
  {28591, "ISO-8859-1", {0}},
  {28592, "ISO-8859-2", {0}},
  {28593, "ISO-8859-3", {0}},
  {28594, "ISO-8859-4", {0}},
  {28595, "ISO-8859-5", {0}},
  {28596, "ISO-8859-6", {0}},
  {28597, "ISO-8859-7", {0}},
  {28598, "ISO-8859-8", {0}},
  {28599, "ISO-8859-9", {0}},
  {437, "CP437", {0}},
  {850, "CP850", {0}},
  {852, "CP852", {0}},
  {855, "CP855", {0}},
  {857, "CP857", {0}},
  {860, "CP860", {0}},
  {861, "CP861", {0}},
  {863, "CP863", {0}},
  {864, "CP864", {0}},
  {865, "CP865", {0}},
  {866, "CP866", {0}},
  {869, "CP869", {0}},
  {874, "CP874", {0}},
  {1250, "CP1250", {0}},
  {1251, "CP1251", {0}},
  {1252, "CP1252", {0}},
  {1253, "CP1253", {0}},
  {1254, "CP1254", {0}},
  {1255, "CP1255", {0}},
  {1256, "CP1256", {0}},
  {1257, "CP1257", {0}},
  {1258, "CP1258", {0}},
  {10000, "MACINTOSH", {0}},
  {932, "CP932", {0x81, 0x9F, 0xE0, 0xFC, 0, 0}},
  {936, "CP936", {0x81, 0xFE, 0, 0}},
  {949, "CP949", {0x81, 0xFE, 0, 0}},
  {950, "CP950", {0x81, 0xFE, 0, 0}},
  {10002, "BIG5", {0x81, 0xFE, 0, 0}},
  {20936, "GB2312", {0xA1, 0xFE, 0, 0}},
  {1361, "JOHAB", {0x84, 0xD3, 0xD8, 0xDE, 0xE0, 0xF9, 0, 0}},
};
const int kCodePageCount = int(sizeof s_codePages / sizeof s_codePages[0]);
static_assert(kCodePageCount <= 64, "indexOf packs the index into six bits");
const char16_t kNone = 0xFFFF;  // no character (U+FFFF is a non-character everywhere)

// Lookup tables of one code page. toWide is indexed by the byte for single bytes and by
// lead * 256 + trail for pairs; fromWide holds the code (lead * 256 + trail, or the byte),
// with hasCode telling which entries are set.
struct Tables
{
  bool lead[256] = {};
  std::vector<char16_t> toWide;
  std::vector<std::uint16_t> fromWide;
  std::vector<bool> hasCode;
};

struct Slot
{
  std::once_flag once;
  std::unique_ptr<Tables> tables;  // null when the converter is missing
  std::atomic<bool> built{false};  // set once `tables` is final
};

Slot s_slots[sizeof s_codePages / sizeof s_codePages[0]];
std::atomic<int> s_ansi{1252};
std::atomic<int> s_oem{437};

// The last code page asked for and its index (code page * 64 + index), or -1: text is converted
// a character at a time, nearly always in one code page.
std::atomic<std::int64_t> s_lastIndex{-1};

int indexOf(int codePage)
{
  const std::int64_t last = s_lastIndex.load(std::memory_order_relaxed);
  if (last >= 0 && (last >> 6) == codePage) return int(last & 63);
  for (int i = 0; i < kCodePageCount; ++i)
    if (s_codePages[i].codePage == codePage) {
      s_lastIndex.store(std::int64_t(codePage) * 64 + i, std::memory_order_relaxed);
      return i;
    }
  return -1;
}

// One character through the converter, or kNone.
char16_t convertOne(iconv_t cd, const std::uint8_t* bytes, size_t count)
{
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2];
  std::memcpy(in, bytes, count);
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = count, outLeft = sizeof out;
  if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0) return kNone;
  if (sizeof out - outLeft != 2) return kNone;  // nothing, or a character past U+FFFF
  return char16_t(std::uint8_t(out[0]) | (std::uint8_t(out[1]) << 8));
}

std::unique_ptr<Tables> build(const CodePageInfo& info)
{
  iconv_t cd = iconv_open("UTF-16LE", info.converterName);
  if (cd == iconv_t(-1)) return nullptr;
  auto t = std::make_unique<Tables>();
  for (int i = 0; info.leadRanges[i] != 0; i += 2)
    for (int b = info.leadRanges[i]; b <= info.leadRanges[i + 1]; ++b) t->lead[b] = true;
  t->toWide.assign(65536, kNone);
  t->fromWide.assign(65536, 0);
  t->hasCode.assign(65536, false);
  auto enter = [&](std::uint16_t code, char16_t w) {
    t->toWide[code] = w;
    if (w != kNone && !t->hasCode[w]) {  // the first code of a character wins
      t->fromWide[w] = code;
      t->hasCode[w] = true;
    }
  };
  for (int b = 0; b < 256; ++b) {
    if (t->lead[b]) continue;
    std::uint8_t byte = std::uint8_t(b);
    enter(std::uint16_t(b), convertOne(cd, &byte, 1));
  }
  for (int b = 0; b < 256; ++b) {
    if (!t->lead[b]) continue;
    for (int trail = 0x40; trail < 256; ++trail) {
      std::uint8_t pair[2] = {std::uint8_t(b), std::uint8_t(trail)};
      enter(std::uint16_t(b * 256 + trail), convertOne(cd, pair, 2));
    }
  }
  iconv_close(cd);
  return t;
}

const Tables* tablesOf(int codePage)
{
  int i = indexOf(nlsResolveCodePage(codePage));
  if (i < 0) return nullptr;
  Slot& slot = s_slots[i];
  if (!slot.built.load(std::memory_order_acquire))
    std::call_once(slot.once, [&] {
      slot.tables = build(s_codePages[i]);
      slot.built.store(true, std::memory_order_release);
    });
  return slot.tables.get();
}
}  // namespace

int nlsAnsiCodePage() { return s_ansi.load(); }
int nlsOemCodePage() { return s_oem.load(); }

bool nlsSetAnsiCodePage(int codePage)
{
  if (codePage <= 3 || !nlsIsValidCodePage(codePage)) return false;
  s_ansi = codePage;
  return true;
}

bool nlsSetOemCodePage(int codePage)
{
  if (codePage <= 3 || !nlsIsValidCodePage(codePage)) return false;
  s_oem = codePage;
  return true;
}

int nlsResolveCodePage(int codePage)
{
  switch (codePage) {
    case 0:
    case 3: return s_ansi.load();
    case 1: return s_oem.load();
    case 2: return 10000;
    default: return codePage;
  }
}

bool nlsIsValidCodePage(int codePage) { return tablesOf(codePage) != nullptr; }

bool nlsIsLeadByte(int codePage, std::uint8_t byte)
{
  const Tables* t = tablesOf(codePage);
  return t && t->lead[byte];
}

int nlsWideToBytes(int codePage, char16_t character, std::uint8_t bytes[2], bool* usedDefault)
{
  const Tables* t = tablesOf(codePage);
  if (!t) return 0;
  bool missing = !t->hasCode[character];
  if (usedDefault) *usedDefault = missing;
  std::uint16_t code = missing ? std::uint16_t('?') : t->fromWide[character];
  if (code > 0xFF) {
    bytes[0] = std::uint8_t(code >> 8);
    bytes[1] = std::uint8_t(code);
    return 2;
  }
  bytes[0] = std::uint8_t(code);
  return 1;
}

bool nlsBytesToWide(int codePage, const std::uint8_t* bytes, std::size_t count, char16_t* character)
{
  const Tables* t = tablesOf(codePage);
  if (!t || !bytes || count < 1 || count > 2) return false;
  std::uint16_t code;
  if (count == 2) {
    if (!t->lead[bytes[0]]) return false;
    code = std::uint16_t(bytes[0] * 256 + bytes[1]);
  } else {
    if (t->lead[bytes[0]]) return false;
    code = bytes[0];
  }
  char16_t w = t->toWide[code];
  if (w == kNone) return false;
  if (character) *character = w;
  return true;
}
}  // namespace platform
