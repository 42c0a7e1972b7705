// OdCodePageMapper: code page descriptors, character and text conversion, escapes and
// big fonts. The platform converters answer first; the built-in byte tables catch what
// they cannot convert.
#include "runtime/OdCodePageMapper.h"

#include <mutex>
#include <vector>

#include "platform/nls/code_pages.h"
#include "platform/text/case_map.h"
#include "runtime/OdCodePageTables.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"
#include "runtime/OdTextCodec.h"

namespace
{
// A row is found by its position, not by its id field. That field only tells real entries
// (non-zero) from undefined ones.
struct Descriptor
{
  OdInt32 id;                 // 0 for the undefined entries 0 and 43
  // Can differ from tableName: id 2 is "iso8859_1" here and "iso8859-1" there, and id 43 is
  // "undefined" here but "ansi_1200" there. nameOf and idFromName use this spelling,
  // odCodePageNameText and odCodePageFromName the other.
  const OdChar* name;         // the name the mapper answers
  const OdChar* tableName;    // the code page name table's entry
  OdInt32 windowsCodePage;
};

// The row order must match the OdCodePageId values, because lookups index this array directly with
// an id. Id 45 has no row, so the code handles it separately.
const Descriptor s_descriptors[45] = {
  {0, u"undefined", u"undefined", 0},
  {1, u"ascii", u"ascii", 20127},
  {2, u"iso8859_1", u"iso8859-1", 28591},
  {3, u"iso8859_2", u"iso8859-2", 28592},
  {4, u"iso8859_3", u"iso8859-3", 28593},
  {5, u"iso8859_4", u"iso8859-4", 28594},
  {6, u"iso8859_5", u"iso8859-5", 28595},
  {7, u"iso8859_6", u"iso8859-6", 28596},
  {8, u"iso8859_7", u"iso8859-7", 28597},
  {9, u"iso8859_8", u"iso8859-8", 28598},
  {10, u"iso8859_9", u"iso8859-9", 28599},
  {11, u"dos437", u"dos437", 437},
  {12, u"dos850", u"dos850", 850},
  {13, u"dos852", u"dos852", 852},
  {14, u"dos855", u"dos855", 855},
  {15, u"dos857", u"dos857", 857},
  {16, u"dos860", u"dos860", 860},
  {17, u"dos861", u"dos861", 861},
  {18, u"dos863", u"dos863", 863},
  {19, u"dos864", u"dos864", 864},
  {20, u"dos865", u"dos865", 865},
  {21, u"dos869", u"dos869", 869},
  {22, u"dos932", u"dos932", 932},
  {23, u"mac_roman", u"mac-roman", 10000},
  {24, u"big5", u"big5", 10002},
  {25, u"ksc5601", u"ksc5601", 949},
  {26, u"johab", u"johab", 1361},
  {27, u"dos866", u"dos866", 866},
  {28, u"ansi_1250", u"ansi_1250", 1250},
  {29, u"ansi_1251", u"ansi_1251", 1251},
  {30, u"ansi_1252", u"ansi_1252", 1252},
  {31, u"gb2312", u"gb2312", 20936},
  {32, u"ansi_1253", u"ansi_1253", 1253},
  {33, u"ansi_1254", u"ansi_1254", 1254},
  {34, u"ansi_1255", u"ansi_1255", 1255},
  {35, u"ansi_1256", u"ansi_1256", 1256},
  {36, u"ansi_1257", u"ansi_1257", 1257},
  {37, u"ansi_874", u"ansi_874", 874},
  {38, u"ansi_932", u"ansi_932", 932},
  {39, u"ansi_936", u"ansi_936", 936},
  {40, u"ansi_949", u"ansi_949", 949},
  {41, u"ansi_950", u"ansi_950", 950},
  {42, u"ansi_1361", u"ansi_1361", 1361},
  {0, u"undefined", u"ansi_1200", 0},
  {44, u"ansi_1258", u"ansi_1258", 1258},
};

const OdChar* const kCntName = u"cnt";

struct BigFont
{
  const char16_t* name;
  int number;
};

// Matched by exact comparison with the result of fontKey, so a name here must be lower case,
// without a path and with its extension. The number is the digit of a \M+n escape, 1 to 5.
const BigFont s_builtInBigFonts[] = {
  {u"@extfont2.shx", 1}, {u"bigfont.shx", 1},  {u"chineset.shx", 2}, {u"extfont.shx", 1},
  {u"extfont2.shx", 1},  {u"gbcbig.shx", 5},   {u"whgdtxt.shx", 3},  {u"whgtxt.shx", 3},
  {u"whtgtxt.shx", 3},   {u"whtmtxt.shx", 3},
};

// The registered big fonts, kept with their names already reduced and lower-cased.
struct MapperState
{
  // Recursive because registerBigFont calls bigFontNumber, which takes the lock again, while
  // already holding it.
  std::recursive_mutex lock;
  std::vector<std::pair<std::u16string, int>> registered;
};

MapperState& state()
{
  // Created on first use, so a call made during static initialisation elsewhere still finds a
  // constructed lock and list.
  static MapperState s;
  return s;
}

OdChar s_identityTable[128];
OdChar s_katakanaTable[128];
// Stands in when an id has no built-in table: each high byte then gives 0, which decodeText treats
// as not converted, and no character from 128 up can match it.
const OdChar s_zeroTable[128] = {};

bool buildSpecialTables()
{
  for (int i = 0; i < 128; ++i) {
    s_identityTable[i] = OdChar(0x80 + i);
    int b = 0x80 + i;
    // Bytes 0xA1 to 0xDF map in order to the half-width katakana block: 0xB1 gives 0xFF61 + 0x10 =
    // 0xFF71. The other high bytes stay 0.
    s_katakanaTable[i] = (b >= 0xA1 && b <= 0xDF) ? OdChar(0xFF61 + (b - 0xA1)) : 0;
  }
  return true;
}

const Descriptor& descriptorOf(OdCodePageId id)
{
  return (id >= 0 && id <= 44) ? s_descriptors[id] : s_descriptors[0];
}

// Returns 128 characters for bytes 0x80 to 0xFF, never null. Callers fold aliases with
// odAnsiCodePage first, so id 22 arrives here as 38 and gets the katakana table.
const OdChar* builtInTable(OdCodePageId id)
{
  // Initialising a local static runs the build exactly once, even with several threads, and before
  // either table is handed out.
  static const bool built = buildSpecialTables();
  (void)built;
  if (id < 0 || id > 44 || id == 0 || id == 43) return s_identityTable;
  if (id == 38) return s_katakanaTable;
  const OdChar* t = odBuiltInCodePageTable(id);
  return t ? t : s_zeroTable;
}

std::u16string lowered(const OdChar* text)
{
  std::u16string s;
  if (text)
    for (; *text; ++text) s.push_back(platform::toLower(*text));
  return s;
}

// The font name as compared: the part after the last separator, ".shx" added when it
// has no ".", lower case.
std::u16string fontKey(const OdChar* fileName)
{
  std::u16string s = lowered(fileName);
  size_t cut = s.find_last_of(u"\\/");
  // The path must go before the search for a dot, or a dot in a folder name would suppress the
  // extension: "C:\Fonts.v2\BigFont" becomes "bigfont.shx".
  if (cut != std::u16string::npos) s.erase(0, cut + 1);
  if (s.find(u'.') == std::u16string::npos) s += u".shx";
  return s;
}

int hexValue(unsigned c)
{
  if (c >= '0' && c <= '9') return int(c - '0');
  if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
  return -1;
}

// The caller must make sure that four characters are readable. On a non-hex character the result
// is false and code keeps its old value.
bool readHex4(const char* text, OdUInt16& code)
{
  unsigned v = 0;
  for (int i = 0; i < 4; ++i) {
    int h = hexValue(static_cast<unsigned char>(text[i]));
    if (h < 0) return false;
    v = v * 16 + unsigned(h);
  }
  code = OdUInt16(v);
  return true;
}

// The inverse of odMifDigit for 1 to 5. Other numbers, including the -1 of an unknown big font,
// give kCpUndefined.
OdCodePageId idOfEscapeNumber(int number)
{
  switch (number) {
    case 1: return kCpAnsi932;
    case 2: return kCpAnsi950;
    case 3: return kCpAnsi949;
    case 4: return kCpAnsi1361;
    case 5: return kCpAnsi936;
    default: return kCpUndefined;
  }
}

int escapeNumberOf(OdCodePageId id)
{
  return odMifDigit(id) - u'0';
}

const char* const kHexUpper = "0123456789ABCDEF";
}  // namespace

// ---- Code page ids -------------------------------------------------------------------

OdCodePageId odAnsiCodePage(OdCodePageId id)
{
  switch (id) {
    case kCpDos932: return kCpAnsi932;
    case kCpBig5: return kCpAnsi950;
    case kCpKsc5601: return kCpAnsi949;
    case kCpJohab: return kCpAnsi1361;
    case kCpGb2312: return kCpAnsi936;
    default: return id;
  }
}

bool odIsDoubleByteCodePage(OdCodePageId id)
{
  // The range test relies on ids 38 to 42 being consecutive and all double-byte.
  return id == kCpDos932 || id == kCpBig5 || id == kCpKsc5601 || id == kCpJohab || id == kCpGb2312 ||
         (id >= kCpAnsi932 && id <= kCpAnsi1361);
}

OdChar odMifDigit(OdCodePageId id)
{
  // Folding the alias first lets both ids of a pair share a digit: 24 becomes 41 and gives '2',
  // just as 41 does.
  switch (odAnsiCodePage(id)) {
    case kCpAnsi932: return u'1';
    case kCpAnsi950: return u'2';
    case kCpAnsi949: return u'3';
    case kCpAnsi1361: return u'4';
    case kCpAnsi936: return u'5';
    default: return u'0';
  }
}

const OdChar* odCodePageNameText(OdCodePageId id)
{
  if (id == kCpCnt) return kCntName;
  if (id < 0 || id > 44) return nullptr;
  return s_descriptors[id].tableName;
}

void odCodePageName(OdString& name, OdCodePageId id)
{
  const OdChar* text = odCodePageNameText(id);
  // Thrown before the assignment, so name is unchanged on failure.
  if (!text) throw OdError(eInvalidInput);
  name = text;
}

OdCodePageId odCodePageFromName(const OdChar* text)
{
  if (!text) return kCpUndefined;
  std::u16string key = lowered(text);
  // Staying within 0 to 45 keeps odCodePageNameText from returning null, which the string
  // comparison could not take.
  for (int id = 45; id >= 0; --id)
    if (key == odCodePageNameText(OdCodePageId(id))) return OdCodePageId(id);
  return kCpUndefined;
}

void odCodePageNarrowToWide(const char* text, int length, int codepage, std::u16string& out)
{
  // decodeText clears its output, so the text goes through a temporary to be appended without
  // losing what out already holds.
  std::u16string converted;
  if (text && length > 0) OdCodePageMapper::decodeText(OdCodePageId(codepage), text, size_t(length), converted);
  out += converted;
}

void odCodePageWideToNarrow(const OdChar* text, int length, int codepage, std::string& out)
{
  std::string converted;
  if (text && length > 0) OdCodePageMapper::encodeText(OdCodePageId(codepage), text, size_t(length), converted);
  out += converted;
}

// ---- Characters ----------------------------------------------------------------------

OdInt32 OdCodePageMapper::windowsCodePageOf(OdCodePageId id)
{
  id = odAnsiCodePage(id);
  const Descriptor& d = descriptorOf(id);
  // Ids without a Windows code page get 3, and so does kCpAscii despite the 20127 in its row.
  // Because of the folding above, id 24 answers 950 from row 41, not the 10002 of its own row.
  if (d.windowsCodePage == 0 || id == kCpAscii) return 3;
  return d.windowsCodePage;
}

OdResult OdCodePageMapper::toMultiByteChar(OdChar character, OdCodePageId id, OdUInt16& code)
{
  id = odAnsiCodePage(id);
  int windowsCodePage = windowsCodePageOf(id);
  OdUInt8 bytes[2];
  bool usedDefault = false;
  // Only a code of the code page itself: the bytes of another one (the ANSI or the OEM code
  // page) would be read back as other characters, so a character the code page cannot hold
  // fails here, and a text keeps it as its \U+XXXX escape.
  int count = platform::nlsWideToBytes(windowsCodePage, character, bytes, &usedDefault);
  // A default character means the code page lacks this one, so the bytes are dropped and the
  // built-in table is tried.
  if (usedDefault) count = 0;
  if (count > 0) {
    OdChar back = 0;
    // Reading the bytes back must give the same character. This refuses a mere look-alike that the
    // converter chose without reporting a default.
    if (platform::nlsBytesToWide(windowsCodePage, bytes, size_t(count), &back) && back == character) {
      // Two bytes are packed with the lead byte high: 0x82 0xA0 becomes 0x82A0. A single byte
      // leaves the high half zero, which encodeText uses to tell the two apart.
      code = count == 1 ? bytes[0] : OdUInt16(bytes[0] * 256 + bytes[1]);
      return eOk;
    }
  }
  if (character < 128) {
    code = character;
    return eCodepageNotFound;
  }
  // Searches the table backwards, from character to byte. The zeros that mark unmapped bytes
  // cannot match, since characters below 128 have already returned.
  const OdChar* table = builtInTable(id);
  for (int i = 0; i < 128; ++i) {
    if (table[i] == character) {
      code = OdUInt16(128 + i);
      return eOk;
    }
  }
  return eCodepageNotFound;
}

OdResult OdCodePageMapper::toUnicodeChar(OdUInt16 code, OdCodePageId id, OdChar& character)
{
  id = odAnsiCodePage(id);
  int windowsCodePage = windowsCodePageOf(id);
  OdUInt8 high = OdUInt8(code >> 8);
  OdUInt8 low = OdUInt8(code);
  OdChar converted = 0;
  bool ok;
  // A non-zero high byte that is a lead byte in this code page makes the code a pair; a code below
  // 0x100 is converted as one byte.
  if (high != 0 && platform::nlsIsLeadByte(windowsCodePage, high)) {
    OdUInt8 pair[2] = {high, low};
    ok = platform::nlsBytesToWide(windowsCodePage, pair, 2, &converted);
  } else {
    ok = platform::nlsBytesToWide(windowsCodePage, &low, 1, &converted);
  }
  if (ok) {
    character = converted;
    return eOk;
  }
  if (code <= 127) {
    character = code;
    return eOk;
  }
  // The tables cover single bytes only. This test and the one for 127 above keep the index within
  // 0 to 127.
  if (code > 255) return eCodepageNotFound;
  // The entry may be 0 for an unmapped byte and the result is still eOk, so a caller has to check
  // the character too, as decodeText does.
  character = builtInTable(id)[code - 128];
  return eOk;
}

bool OdCodePageMapper::isLeadByte(OdUInt8 byte, OdCodePageId id)
{
  return platform::nlsIsLeadByte(windowsCodePageOf(id), byte);
}

bool OdCodePageMapper::isCodePageAvailable(OdCodePageId)
{
  // Every descriptor exists from the mapper's creation on.
  return true;
}

OdCodePageId OdCodePageMapper::idFromWindowsCodePage(OdInt32 windowsCodePage)
{
  // Going down from 44 lets the ANSI id win where two rows share a number: 949 gives 40 rather
  // than 25, and 1361 gives 42 rather than 26.
  for (int id = 44; id >= 0; --id)
    if (s_descriptors[id].windowsCodePage == windowsCodePage) return OdCodePageId(id);
  return kCpUndefined;
}

OdCodePageId OdCodePageMapper::idFromCharset(OdUInt16 charset)
{
  // Double-byte charsets answer with the ANSI id, not its alias: 128 gives 38, not 22. Unlisted
  // charsets give kCpUndefined.
  switch (charset) {
    case 0: return kCpAnsi1252;
    case 128: return kCpAnsi932;
    case 129: return kCpAnsi949;
    case 134: return kCpAnsi936;
    case 136: return kCpAnsi950;
    case 161: return kCpAnsi1253;
    case 162: return kCpAnsi1254;
    case 177: return kCpAnsi1255;
    case 178: return kCpAnsi1256;
    case 186: return kCpAnsi1257;
    case 204: return kCpAnsi1251;
    case 222: return kCpAnsi874;
    case 238: return kCpAnsi1250;
    default: return kCpUndefined;
  }
}

OdResult OdCodePageMapper::nameOf(OdCodePageId id, std::u16string& name)
{
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  const Descriptor& d = descriptorOf(id);
  // Covers ids 0 and 43 and those out of range, which descriptorOf sends to row 0. The name is
  // then left as it was.
  if (d.id == 0) return eCodepageNotFound;
  name = d.name;
  return eOk;
}

OdResult OdCodePageMapper::idFromName(const OdChar* name, OdCodePageId& id)
{
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  std::u16string key = lowered(name);
  // Set before the search, so id is defined on failure as well. A null name becomes an empty key,
  // which matches no row.
  id = kCpUndefined;
  for (int i = 44; i >= 0; --i) {
    if (key == s_descriptors[i].name) {
      id = OdCodePageId(s_descriptors[i].id);
      // The text "undefined" does match a row, but that row's id is 0, so it still counts as not
      // found.
      return id == kCpUndefined ? eCodepageNotFound : eOk;
    }
  }
  return eCodepageNotFound;
}

// ---- Escapes -------------------------------------------------------------------------

int OdCodePageMapper::makeUnicodeEscape(OdUInt16 code, char* buffer, size_t size)
{
  // Exactly seven characters are written, with no terminating zero; the caller must use the
  // returned length. 0 means that nothing was written.
  if (!buffer || size < 7) return 0;
  buffer[0] = '\\';
  buffer[1] = 'U';
  buffer[2] = '+';
  // Takes the hex digits from the highest down: 0x20AC is shifted by 12, 8, 4 and 0 and gives
  // "20AC".
  for (int i = 0; i < 4; ++i) buffer[3 + i] = kHexUpper[(code >> (12 - 4 * i)) & 0xF];
  return 7;
}

int OdCodePageMapper::makeMultiByteEscape(OdUInt16 code, OdCodePageId id, OdChar* buffer, size_t size)
{
  if (!buffer || size < 8) return 0;
  buffer[0] = u'\\';
  buffer[1] = u'M';
  buffer[2] = u'+';
  // Only a double-byte id gives a digit from 1 to 5. Any other gives '0', which
  // readMultiByteEscape does not accept.
  buffer[3] = odMifDigit(id);
  for (int i = 0; i < 4; ++i) buffer[4 + i] = OdChar(kHexUpper[(code >> (12 - 4 * i)) & 0xF]);
  return 8;
}

bool OdCodePageMapper::readUnicodeEscape(const char* text, size_t available, OdUInt16& code)
{
  // The length is checked before any character is read, so an escape cut off at the end of a text
  // is not recognised.
  if (!text || available < 7) return false;
  if (text[0] != '\\' || (text[1] != 'U' && text[1] != 'u') || text[2] != '+') return false;
  return readHex4(text + 3, code);
}

bool OdCodePageMapper::readMultiByteEscape(const char* text, size_t available, OdUInt16& code, OdCodePageId& id)
{
  if (!text || available < 8) return false;
  if (text[0] != '\\' || (text[1] != 'M' && text[1] != 'm') || text[2] != '+') return false;
  if (text[3] < '1' || text[3] > '5') return false;
  // Both outputs are written only when the whole escape is valid; on false, code and id keep their
  // old values.
  if (!readHex4(text + 4, code)) return false;
  id = idOfEscapeNumber(text[3] - '0');
  return true;
}

// ---- Texts ---------------------------------------------------------------------------

void OdCodePageMapper::decodeText(OdCodePageId id, const char* bytes, size_t count, std::u16string& out)
{
  out.clear();
  if (!bytes) return;
  out.reserve(count + 1);
  const bool doubleByte = odIsDoubleByteCodePage(id);
  size_t i = 0;
  while (i < count && bytes[i] != 0) {
    OdUInt8 b = OdUInt8(bytes[i]);
    // Escapes are tried before the plain ASCII copy, since a backslash is itself below 0x80. One
    // that starts no valid escape falls through and is copied as a character.
    if (b == '\\') {
      OdUInt16 code;
      OdCodePageId escapeId;
      if (readUnicodeEscape(bytes + i, count - i, code)) {
        out.push_back(code);
        i += 7;
        continue;
      }
      if (readMultiByteEscape(bytes + i, count - i, code, escapeId)) {
        OdChar w;
        // The escape names its own code page, so the text's id plays no part: \M+182A0 is 0x82A0
        // in id 38, U+3042. If conversion fails, its eight characters are kept as they stand.
        if (toUnicodeChar(code, escapeId, w) == eOk)
          out.push_back(w);
        else
          for (int k = 0; k < 8; ++k) out.push_back(OdUInt8(bytes[i + k]));
        i += 8;
        continue;
      }
    }
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    OdUInt16 code = b;
    bool twoBytes = false;
    // A lead byte at the end of the text or before a zero is taken as a single byte, so the loop
    // neither reads past count nor skips the terminator.
    if (isLeadByte(b, id) && i + 1 < count && bytes[i + 1] != 0) {
      code = OdUInt16(b * 256 + OdUInt8(bytes[i + 1]));
      twoBytes = true;
    }
    // Stepping over both bytes keeps a trail byte from being examined alone. In code page 932 the
    // pair 0x83 0x5C ends in the value of a backslash and must not start an escape.
    i += twoBytes ? 2 : 1;
    OdChar w = 0;
    // A '?' counts as a failure because it is a usual substitute for an unconvertible character. A
    // real one is below 0x80 and was copied earlier.
    if (toUnicodeChar(code, id, w) != eOk || w == 0 || w == u'?') {
      // An unconvertible pair is kept as its \M+nXXXX escape, so the code survives and can be read
      // again later. Otherwise the code itself is stored as the character.
      if (doubleByte && twoBytes) {
        OdChar escape[8];
        makeMultiByteEscape(code, id, escape, 8);
        out.append(escape, 8);
      } else {
        out.push_back(code);
      }
    } else {
      out.push_back(w);
    }
  }
}

void OdCodePageMapper::encodeText(OdCodePageId id, const OdChar* text, size_t count, std::string& out)
{
  out.clear();
  if (!text) return;
  out.reserve(count + 1);
  for (size_t i = 0; i < count && text[i] != 0; ++i) {
    OdChar c = text[i];
    // ASCII bypasses the converter, so escapes already spelled out in the text pass through
    // unchanged.
    if (c < 128) {
      out.push_back(char(c));
      continue;
    }
    OdUInt16 code = 0;
    if (toMultiByteChar(c, id, code) == eOk) {
      // A zero high half means a single-byte code, and writing it would put a zero into the text,
      // where decodeText stops.
      if (code >> 8) out.push_back(char(code >> 8));
      out.push_back(char(code & 0xFF));
    } else {
      char escape[7];
      makeUnicodeEscape(c, escape, 7);
      out.append(escape, 7);
    }
  }
}

void OdCodePageMapper::decodeUtf8(const char* bytes, size_t count, std::u16string& out)
{
  out.clear();
  if (!bytes) return;
  // A count of 0 means that the text ends at its first zero. With any other count, zeros inside
  // the range are converted like other bytes.
  if (count == 0)
    while (bytes[count]) ++count;
  const OdUInt8* s = reinterpret_cast<const OdUInt8*>(bytes);
  // The bounds check is part of the test, so a sequence cut off at the end fails it and its bytes
  // are taken singly.
  auto continuation = [&](size_t k) { return k < count && s[k] >= 0x80 && s[k] <= 0xBF; };
  for (size_t i = 0; i < count;) {
    OdUInt8 b = s[i];
    if (b >= 0xE0 && continuation(i + 1) && continuation(i + 2)) {
      // The cast to 16 bits drops the marker bits of a three-byte lead: E2 82 AC gives 0x2000 |
      // 0x0080 | 0x002C = 0x20AC.
      out.push_back(OdChar((b << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F)));
      i += 3;
    } else if (b >= 0xC0 && continuation(i + 1)) {
      // The lead byte gives five bits and the next six: C3 A9 gives 0xC0 | 0x29 = 0xE9.
      out.push_back(OdChar(((b & 0x1F) << 6) | (s[i + 1] & 0x3F)));
      i += 2;
    } else {
      // ASCII, and also a byte that fits no sequence, which becomes the character of the same
      // value instead of being dropped.
      out.push_back(b);
      ++i;
    }
  }
}

void OdCodePageMapper::encodeUtf8(const OdChar* text, size_t count, std::string& out)
{
  out.clear();
  if (!text) return;
  if (count == 0)
    while (text[count]) ++count;
  // Each 16-bit unit is written on its own, so a surrogate pair becomes two three-byte sequences,
  // which decodeUtf8 turns back into the same two units.
  for (size_t i = 0; i < count; ++i) {
    unsigned c = text[i];
    if (c >= 0x800) {
      out.push_back(char(0xE0 | (c >> 12)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c >= 0x80) {
      out.push_back(char(0xC0 | (c >> 6)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(c));
    }
  }
}

// ---- Big fonts -----------------------------------------------------------------------

int OdCodePageMapper::bigFontNumber(const OdChar* fontFileName)
{
  if (!fontFileName) return -1;
  std::u16string key = fontKey(fontFileName);
  // The built-in list is constant and needs no lock. It is searched first, and its names cannot be
  // registered with another number.
  for (const BigFont& f : s_builtInBigFonts)
    if (key == f.name) return f.number;
  MapperState& s = state();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  for (const auto& f : s.registered)
    if (key == f.first) return f.second;
  return -1;
}

OdCodePageId OdCodePageMapper::bigFontCodePageId(const OdChar* fontFileName)
{
  return idOfEscapeNumber(bigFontNumber(fontFileName));
}

OdResult OdCodePageMapper::registerBigFont(const OdChar* fontFileName, int number)
{
  if (number < 1 || number > 5 || !fontFileName) return eInvalidInput;
  MapperState& s = state();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  // The check and the insertion happen under one lock, so two threads cannot both add the same
  // name. A known font keeps its number, even when the same one is given again.
  if (bigFontNumber(fontFileName) != -1) return eNotApplicable;
  s.registered.emplace_back(fontKey(fontFileName), number);
  return eOk;
}

OdResult OdCodePageMapper::registerBigFontForId(const OdChar* fontFileName, OdCodePageId id)
{
  // Without this check the escape number would be 0. An alias works like its ANSI id: both 24 and
  // 41 register the font with number 2.
  if (!odIsDoubleByteCodePage(id)) return eInvalidInput;
  return registerBigFont(fontFileName, escapeNumberOf(id));
}

void OdCodePageMapper::rebuild()
{
  // The descriptors and tables are constant data: nothing is missing to create again.
  // The kit strings convert their narrow text through the mapper from now on.
  std::lock_guard<std::recursive_mutex> guard(state().lock);
  odSetTextCodec(odCodePageNarrowToWide, odCodePageWideToNarrow);
}

void OdCodePageMapper::clear()
{
  MapperState& s = state();
  std::lock_guard<std::recursive_mutex> guard(s.lock);
  // Only registered fonts are forgotten; the built-in ones stay known. The codec is removed as
  // well, until rebuild installs it again.
  s.registered.clear();
  odSetTextCodec(nullptr, nullptr);
}
