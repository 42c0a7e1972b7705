// Reading a SAT or SAB data set: lexing, record layouts, references and their checks.
#include "modeler/acis/AcisFileReader.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisKeywordRegistry.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisSplineDefinition.h"
#include "modeler/acis/AcisTokenText.h"

namespace ACIS {

namespace {

// Turns the bytes of one SAT or SAB data set into linked Entity records in the File. read() drives
// it. The header comes first, then the lexers cut the records into a flat token list in which an
// Entity holds a range. After that, readLayout() walks the fields and queues references in
// m_pending, and resolve() turns the queued numbers into pointers. The lexers share the cursor
// m_pos, which need() guards against the end of the data. Chains are checked and the list
// reordered last, because references count records in the order they were read.
const char kSabMarker[] = "ACIS BinaryFile";
// The 15 characters without the closing zero byte; the SAB header counts start straight after
// them.
const std::uint32_t kSabMarkerLength = 15;

// "-" and one to ten decimal digits: the form a record number takes at the start of a record.
bool isRecordNumber(const char* word, std::size_t length)
{
  // The sign and at most ten digits make eleven characters, so "-0" and "-4294967295" pass here
  // while "-" and "-12x" do not. Whether the value fits 32 bits is tested later, in
  // lexSatRecord().
  if (length < 2 || length > 11 || word[0] != '-') return false;
  for (std::size_t i = 1; i < length; ++i)
    if (word[i] < '0' || word[i] > '9') return false;
  return true;
}

}  // namespace

void FileReader::runsPast(std::uint64_t bytes, const char* what) const
{
  tokentext::invalid(std::string(what) + " of " + std::to_string(bytes) +
                     " bytes runs past the end of the data" + tokentext::at(m_pos));
}

// A token holds an offset and a length into the source, not a copy of its text. The SAT lexers
// fill in sepLength afterwards, once they have skipped the blanks that follow.
void FileReader::addToken(std::uint8_t kind, std::uint32_t offset, std::uint32_t length)
{
  Token t;
  t.kind = kind;
  t.offset = offset;
  t.length = length;
  m_file.m_tokens.push_back(t);
}

std::uint32_t FileReader::skipBlanks()
{
  const std::uint32_t start = m_pos;
  while (m_pos < m_size && tokentext::isBlank(static_cast<unsigned char>(m_data[m_pos]))) ++m_pos;
  // The SAT lexers store this count as the token's sepLength, so the width of the gap between two
  // tokens is kept.
  return m_pos - start;
}

// With stopAtHash a "#" ends the word even without a blank before it, so "$5#" gives "$5" and then
// a terminator. Header words and string lengths pass false and end at blanks alone.
std::uint32_t FileReader::satWordEnd(std::uint32_t from, bool stopAtHash) const
{
  std::uint32_t end = from;
  while (end < m_size && !tokentext::isBlank(static_cast<unsigned char>(m_data[end])) &&
         !(stopAtHash && m_data[end] == '#'))
    ++end;
  return end;
}

std::string FileReader::satHeaderWord(std::size_t maxLength)
{
  skipBlanks();
  const std::uint32_t end = satWordEnd(m_pos, false);
  // skipBlanks() has just run, so an empty word can mean nothing but the end of the data.
  if (end == m_pos) tokentext::invalid("the header ends early" + tokentext::at(m_pos));
  if (end - m_pos > maxLength) tokentext::invalid("an over-long header word" + tokentext::at(m_pos));
  std::string word(m_data + m_pos, end - m_pos);
  m_pos = end;
  // Exactly one blank is taken. satHeaderString() relies on this: after a length, any further
  // blank already belongs to the string's bytes.
  if (m_pos < m_size) ++m_pos;  // the blank after the word
  return word;
}

// Reads an optional "@", a length word, one blank and then that many bytes. For "@5 a b c" the
// word is "5", the cursor lands on "a", and the text is "a b c", blanks included.
std::string FileReader::satHeaderString()
{
  skipBlanks();
  if (m_pos < m_size && m_data[m_pos] == '@') ++m_pos;
  const std::string lengthWord = satHeaderWord(29);
  double length = 0;
  // The length is parsed as a double, so it must be shown to be a whole number. A NaN is refused
  // here too, since it differs from its own floor.
  if (!tokentext::parseSatNumber(lengthWord.data(), lengthWord.size(), &length) || length < 0 ||
      length != std::floor(length))
    tokentext::invalid("the header's string length \"" + lengthWord + "\" is not a count" +
                       tokentext::at(m_pos));
  // Compared as doubles before the cast, because converting a double too large for the integer
  // type is undefined. Asking need() for one byte more than the whole data makes it fail whatever
  // the cursor is.
  if (length > double(m_size - m_pos)) need(std::uint64_t(m_size) + 1, "a header string");
  need(std::uint64_t(length), "a header string");
  std::string text(m_data + m_pos, std::size_t(length));
  m_pos += std::uint32_t(length);
  return text;
}

double FileReader::satHeaderReal()
{
  const std::string word = satHeaderWord(59);
  double value = 0;
  if (!tokentext::parseSatNumber(word.data(), word.size(), &value))
    tokentext::invalid("the header value \"" + word + "\" is not a number" + tokentext::at(m_pos));
  if (!std::isfinite(value))
    tokentext::invalid("the header value \"" + word + "\" is not a finite number" + tokentext::at(m_pos));
  return value;
}

void FileReader::readHeader()
{
  // Version, record count, body count and flags, in that order in both formats.
  std::int32_t counts[4];
  if (m_file.m_binary) {
    m_pos = kSabMarkerLength;
    need(16, "the header counts");
    // The counts are 32-bit little-endian integers at offsets 15, 19, 23 and 27, which leaves the
    // cursor at 31.
    for (int i = 0; i < 4; ++i) counts[i] = tokentext::le32(m_data + m_pos + 4 * i);
    m_pos += 16;
  } else {
    for (std::int32_t& count : counts) {
      const std::string word = satHeaderWord(29);
      double value = 0;
      // The range is tested before the cast to a 32-bit integer, which would be undefined for a
      // value outside it. "700.0" would pass if the parser takes it, "700.5" would not.
      if (!tokentext::parseSatNumber(word.data(), word.size(), &value) || value != std::floor(value) ||
          (value < -2147483648.0 || value > 2147483647.0))
        tokentext::invalid("the header count \"" + word + "\" is not an integer" + tokentext::at(m_pos));
      count = std::int32_t(value);
    }
  }
  m_file.m_countsEnd = m_pos;
  m_file.m_version = counts[0];
  m_file.m_recordCount = counts[1];
  m_file.m_bodyCount = counts[2];
  m_file.m_flags = counts[3];
  const std::int32_t v = m_file.m_version;
  // Versions from 105 to 1100 are taken as a range and three later ones by exact value, so 1100
  // passes and 1101 is refused. Later version tests in this reader can rely on that set.
  if (!((v >= 105 && v <= 1100) || v == 20800 || v == 21200 || v == 21500))
    throw ABException(ABException::kInvalidData, "ACIS version " + std::to_string(v) + " is not one this reader reads");
  // Headers before version 200 end with the four counts; the fields below then keep the values the
  // File already had. From 200 on the order is fixed: three strings, then three reals.
  if (v >= 200) {
    const bool sab = m_file.m_binary;
    m_file.m_productId = sab ? sabHeaderString() : satHeaderString();
    m_file.m_acisVersion = sab ? sabHeaderString() : satHeaderString();
    m_file.m_date = sab ? sabHeaderString() : satHeaderString();
    // Puts m_scaleBegin on the first character of the number. satHeaderReal() would skip these
    // blanks as well, but the recorded range would then start too early.
    if (!sab) skipBlanks();
    m_file.m_scaleBegin = m_pos;
    m_file.m_unitScale = m_file.m_readUnitScale = sab ? sabHeaderReal() : satHeaderReal();
    // satHeaderReal() has also stepped over the blank after the number, so for SAT the end is
    // found again from the beginning. In SAB the cursor stands exactly at the end, and the range
    // covers the tag as well as the eight bytes.
    m_file.m_scaleEnd = sab ? m_pos : satWordEnd(m_file.m_scaleBegin, false);
    m_file.m_absTolerance = sab ? sabHeaderReal() : satHeaderReal();
    m_file.m_normalTolerance = sab ? sabHeaderReal() : satHeaderReal();
  }
}

// The tag gives the width of the length: one byte for 7, two for 8 and four for 9, low byte first.
// Tag 8 followed by the bytes 44 and 1 announces 44 + 256 = 300 characters.
std::string FileReader::sabHeaderString()
{
  need(1, "a header string");
  const unsigned char tag = static_cast<unsigned char>(m_data[m_pos++]);
  std::uint64_t length = 0;
  if (tag == 7) {
    need(1, "a string length");
    length = static_cast<unsigned char>(m_data[m_pos]);
    m_pos += 1;
  } else if (tag == 8) {
    need(2, "a string length");
    length = std::uint64_t(static_cast<unsigned char>(m_data[m_pos])) | std::uint64_t(static_cast<unsigned char>(m_data[m_pos + 1])) << 8;
    m_pos += 2;
  } else if (tag == 9) {
    need(4, "a string length");
    // Going through the unsigned type keeps a length with its top bit set a large positive number,
    // which need() then refuses, instead of a sign-extended one.
    length = std::uint32_t(tokentext::le32(m_data + m_pos));
    m_pos += 4;
  } else {
    tokentext::invalid("expected a string in the header, found tag " + std::to_string(tag) +
                       tokentext::at(m_pos - 1));
  }
  need(length, "a header string");
  std::string text(m_data + m_pos, std::size_t(length));
  m_pos += std::uint32_t(length);
  return text;
}

double FileReader::sabHeaderReal()
{
  // One tag byte and eight bytes of double are checked together, so both reads below stay inside
  // the data.
  need(9, "a header real");
  if (m_data[m_pos] != 6) tokentext::invalid("expected a real in the header" + tokentext::at(m_pos));
  const double value = tokentext::le64(m_data + m_pos + 1, nullptr);
  m_pos += 9;
  return value;
}

// The comparison is with lower-case spellings, so both lexers lower the keyword before they ask.
bool FileReader::isEndKeyword(const std::string& lower)
{
  // Every other record is told by its first letter.
  if (lower.empty() || (lower[0] != 'e' && lower[0] != 'b')) return false;
  return lower == "end-of-acis-data" || lower == "end-of-asm-data" || lower == "begin-of-acis-history-data";
}

void FileReader::checkKeyword(const std::string& keyword, std::uint32_t start) const
{
  // Every keyword read is one that the text form can write and read back as the same keyword:
  // not empty, no blank or "#" in it (they end a word there), and not in
  // a record number's form (in data without numbers it would read as one).
  if (keyword.empty()) tokentext::invalid("a record without a keyword" + tokentext::at(start));
  // A SAT word has already been cut at blanks and "#", so this loop matters for SAB, whose
  // keywords are counted bytes that may hold anything.
  for (char c : keyword)
    if (tokentext::isBlank(static_cast<unsigned char>(c)) || c == '#')
      tokentext::invalid("a keyword with a blank or \"#\" in it" + tokentext::at(start));
  // In SAT this catches a second number where the keyword belongs, as in "-5 -6".
  if (isRecordNumber(keyword.data(), keyword.size()))
    tokentext::invalid("a keyword in the form of a record number" + tokentext::at(start));
}

// The trailer starts at the end keyword itself. The history starts at the cursor, so callers must
// move m_pos past the keyword before they call this.
void FileReader::endRecords(const std::string& keyword, std::uint32_t keywordStart)
{
  m_file.m_trailerBegin = keywordStart;
  if (keyword == "begin-of-acis-history-data") m_historyBegin = m_pos;
}

// The history section is kept as the bytes read, but it must be closed by its end marker: the
// marker's characters one by one, then a zero byte, a blank or the end of the data.
void FileReader::matchHistoryEnd(std::uint32_t from) const
{
  static const char kMarker[] = "End-of-ACIS-History-Section";
  const std::uint32_t length = sizeof(kMarker) - 1;
  for (std::uint32_t i = 0; i < length; ++i)
    if (from + i >= m_size || m_data[from + i] != kMarker[i])
      tokentext::invalid("the history section does not end with its marker" + tokentext::at(from + i));
  // A marker that ends exactly with the data is accepted. Otherwise the byte after it decides, so
  // a longer word that merely starts with the marker is refused.
  if (from + length < m_size) {
    const unsigned char next = static_cast<unsigned char>(m_data[from + length]);
    if (next != 0 && next != ' ' && next != '\r' && next != '\n' && next != '\t')
      tokentext::invalid("the history section's end marker runs on" + tokentext::at(from + length));
  }
}

// Takes one field and the blanks after it. The caller has made sure that a byte is left at the
// cursor and that it is not a blank.
void FileReader::lexSatField()
{
  const std::uint32_t start = m_pos;
  const char c = m_data[m_pos];
  std::uint8_t kind;
  // One byte is taken whatever follows, so a record may start directly after the "#".
  if (c == '#') {
    m_pos += 1;
    kind = Token::kTerminator;
  } else if (c == '@' && m_file.m_version >= 700) {
    // "@", the length, one blank, exactly that many bytes (from version 700; before it a
    // string is its length and its bytes, and "@" is a character like another).
    std::uint32_t end = satWordEnd(m_pos + 1, false);
    // Copied so that strtoll() meets a zero byte; the source itself has none after the digits.
    const std::string lengthWord(m_data + m_pos + 1, end - m_pos - 1);
    char* stop = nullptr;
    // -1 stands for a missing or over-long word and is refused below before stop is looked at. A
    // number too large for strtoll() comes back as the largest long long, which need() then
    // refuses.
    const long long length = lengthWord.empty() || lengthWord.size() > 29 ? -1 : std::strtoll(lengthWord.c_str(), &stop, 10);
    if (length < 0 || stop != lengthWord.c_str() + lengthWord.size())
      tokentext::invalid("the string length \"" + lengthWord + "\" is not a count" + tokentext::at(start));
    m_pos = end;
    // Just one blank separates the length from the bytes. The bytes are skipped by count and not
    // scanned, so a string may contain "#" or start with a blank.
    if (m_pos < m_size) ++m_pos;
    need(std::uint64_t(length), "a string");
    m_pos += std::uint32_t(length);
    // The kind follows the width a length field would need: 255 bytes give kString1, 256 give
    // kString2 and 65536 give kString4.
    kind = length < 256 ? Token::kString1 : length < 65536 ? Token::kString2 : Token::kString4;
  } else {
    m_pos = satWordEnd(m_pos, true);
    const std::uint32_t length = m_pos - start;
    // "$12" and "$-1" are references. "$", "$-" and "$1a" are not, nor is a word of more than 12
    // characters; these stay plain words.
    if (c == '$') {
      bool digits = length > 1;
      for (std::uint32_t i = 1; i < length; ++i) {
        const char d = m_data[start + i];
        if (!((d >= '0' && d <= '9') || (i == 1 && d == '-' && length > 2))) digits = false;
      }
      kind = digits && length <= 12 ? Token::kRef : Token::kSatWord;
    } else if (length == 1 && c == '{') {
      // A brace opens or closes a subtype only as a word of its own; "{a" goes on to the numeric
      // test below.
      kind = Token::kSubBegin;
    } else if (length == 1 && c == '}') {
      kind = Token::kSubEnd;
    } else {
      kind = tokentext::looksNumeric(m_data + start, length) ? Token::kSatNumber : Token::kSatWord;
    }
  }
  addToken(kind, start, m_pos - start);
  // Besides recording the gap, this leaves the cursor on the next field, or after a terminator on
  // the next record, which is where the lexers expect it.
  m_file.m_tokens.back().sepLength = skipBlanks();
}

// Reads an optional record number, the keyword and the fields up to the terminator. The Entity
// joins the File only when complete; at an end marker it is dropped and false is returned.
bool FileReader::lexSatRecord()
{
  if (m_pos >= m_size) tokentext::invalid("the data ends before the end marker" + tokentext::at(m_pos));
  auto entity = std::make_unique<Entity>();
  entity->tokenBegin = std::uint32_t(m_file.m_tokens.size());
  // The record number of a numbered data set: "-" and decimal digits.
  if (m_data[m_pos] == '-') {
    const std::uint32_t end = satWordEnd(m_pos, true);
    if (isRecordNumber(m_data + m_pos, end - m_pos)) {
      // Read from the digits alone (the data need not end in a zero byte); a number past the
      // largest 32-bit one would wrap, and no data set holds that many records.
      std::int64_t number = 0;
      // At most ten digits reach this loop, so the 64-bit sum cannot overflow before it is
      // compared.
      for (std::uint32_t i = m_pos + 1; i < end; ++i) number = number * 10 + (m_data[i] - '0');
      if (number > INT32_MAX)
        tokentext::invalid("record number " + std::to_string(number) + " is larger than the data can hold" +
                           tokentext::at(m_pos));
      entity->number = std::int32_t(number);
      addToken(Token::kSatRecordNumber, m_pos, end - m_pos);
      m_pos = end;
      m_file.m_tokens.back().sepLength = skipBlanks();
      if (m_pos >= m_size) tokentext::invalid("the data ends after a record number" + tokentext::at(m_pos));
    }
  }
  const std::uint32_t keywordStart = m_pos;
  // The word also stops at "#", so a record that starts with its terminator gives an empty keyword
  // and is refused.
  const std::uint32_t end = satWordEnd(m_pos, true);
  if (end == m_pos) tokentext::invalid("a record without a keyword" + tokentext::at(m_pos));
  if (end - m_pos > 255) tokentext::invalid("an over-long keyword" + tokentext::at(m_pos));
  // Lowered for lookups and comparisons; the token still points at the spelling in the source.
  entity->keyword = tokentext::lowerCase(std::string(m_data + m_pos, end - m_pos));
  checkKeyword(entity->keyword, keywordStart);
  if (isEndKeyword(entity->keyword)) {
    m_file.m_tokens.resize(entity->tokenBegin);
    if (entity->number >= 0)
      tokentext::invalid("a record number in front of the end marker" + tokentext::at(keywordStart));
    // The cursor must be past the keyword here, since endRecords() takes it as the start of the
    // history.
    m_pos = end;
    endRecords(entity->keyword, keywordStart);
    return false;
  }
  addToken(Token::kIdent, m_pos, end - m_pos);
  m_pos = end;
  m_file.m_tokens.back().sepLength = skipBlanks();
  entity->fieldBegin = std::uint32_t(m_file.m_tokens.size());
  while (true) {
    if (m_pos >= m_size)
      tokentext::invalid("the data ends inside the record \"" + entity->keyword + "\"" +
                         tokentext::at(m_pos));
    lexSatField();
    if (m_file.m_tokens.back().kind == Token::kTerminator) break;
  }
  entity->tokenEnd = std::uint32_t(m_file.m_tokens.size());
  m_file.m_entities.push_back(std::move(entity));
  return true;
}

// Takes a tag byte and its payload. The tag is stored unchanged as the token kind, so
// Token::kTerminator has to equal the SAB tag value for the test in lexSabRecord() to end a
// record.
void FileReader::lexSabField()
{
  const std::uint32_t start = m_pos;
  need(1, "a token");
  const unsigned char tag = static_cast<unsigned char>(m_data[m_pos++]);
  std::uint64_t payload = 0;
  switch (tag) {
    case 4: case 12: case 21: payload = 4; break;
    case 6: case 23: payload = 8; break;
    case 19: case 20: payload = 24; break;
    case 10: case 11: case 15: case 16: case 17: payload = 0; break;
    case 7: case 13: case 14:
      need(1, "a length");
      // The payload includes the length field itself: tag 7 with length 3 has a payload of 1 + 3 =
      // 4, and the token is 5 bytes long. The two-byte and four-byte lengths below work the same
      // way.
      payload = 1 + std::uint64_t(static_cast<unsigned char>(m_data[m_pos]));
      break;
    case 8:
      need(2, "a length");
      payload = 2 + (std::uint64_t(static_cast<unsigned char>(m_data[m_pos])) | std::uint64_t(static_cast<unsigned char>(m_data[m_pos + 1])) << 8);
      break;
    case 9: case 18:
      need(4, "a length");
      payload = 4 + std::uint64_t(std::uint32_t(tokentext::le32(m_data + m_pos)));
      break;
    default:
      tokentext::invalid("unknown tag " + std::to_string(tag) + tokentext::at(start));
  }
  // The payload is 64 bits wide, so even the largest four-byte length is compared without
  // wrapping. The narrowing on the next line depends on this check.
  need(payload, "a token");
  m_pos += std::uint32_t(payload);
  addToken(tag, start, m_pos - start);
}

// The keyword comes in pieces: tag 14 marks a piece with more to follow, tag 13 the last one. A
// "plane" under 14 and a "surface" under 13 join to "plane-surface", the form a SAT file writes as
// one word.
bool FileReader::lexSabRecord()
{
  if (m_pos >= m_size) tokentext::invalid("the data ends before the end marker" + tokentext::at(m_pos));
  auto entity = std::make_unique<Entity>();
  entity->tokenBegin = std::uint32_t(m_file.m_tokens.size());
  const std::uint32_t keywordStart = m_pos;
  std::string keyword;
  while (true) {
    need(2, "a keyword");
    const unsigned char tag = static_cast<unsigned char>(m_data[m_pos]);
    if (tag != 13 && tag != 14)
      tokentext::invalid("expected a keyword, found tag " + std::to_string(tag) + tokentext::at(m_pos));
    const std::uint32_t length = static_cast<unsigned char>(m_data[m_pos + 1]);
    m_pos += 2;
    need(length, "a keyword");
    keyword.append(m_data + m_pos, length);
    m_pos += length;
    // Tested after each piece, so a long run of tag 14 pieces cannot build up an endless keyword.
    if (keyword.size() > 255) tokentext::invalid("an over-long keyword" + tokentext::at(keywordStart));
    // The cursor is already past the text, so the token starts length + 2 bytes back and covers
    // tag, length byte and text.
    addToken(tag, m_pos - length - 2, length + 2);
    if (tag == 13) break;
    keyword += '-';
  }
  entity->keyword = tokentext::lowerCase(std::move(keyword));
  checkKeyword(entity->keyword, keywordStart);
  if (isEndKeyword(entity->keyword)) {
    // The keyword pieces were added as tokens before the keyword was known to be an end marker;
    // they belong to no record and are taken off again.
    m_file.m_tokens.resize(entity->tokenBegin);
    endRecords(entity->keyword, keywordStart);
    return false;
  }
  entity->fieldBegin = std::uint32_t(m_file.m_tokens.size());
  while (true) {
    if (m_pos >= m_size)
      tokentext::invalid("the data ends inside the record \"" + entity->keyword + "\"" +
                         tokentext::at(m_pos));
    lexSabField();
    if (m_file.m_tokens.back().kind == Token::kTerminator) break;
  }
  entity->tokenEnd = std::uint32_t(m_file.m_tokens.size());
  m_file.m_entities.push_back(std::move(entity));
  return true;
}

// Reads the fields common to records, then those the layout table lists, in file order. Most
// values are read to check them and move the cursor on; references go to m_pending, since their
// targets may come later in the data.
void FileReader::readLayout(Entity& e)
{
  auto found = m_matches.find(e.keyword);
  // The registry is asked once per distinct keyword. The reference taken below stays valid, as an
  // unordered_map does not move its elements when it grows.
  if (found == m_matches.end()) found = m_matches.emplace(e.keyword, KnownKeyword{KeywordRegistry::find(e.keyword)}).first;
  KnownKeyword& known = found->second;
  const KeywordRegistry::Match& match = known.match;
  e.kind = match.kind;
  e.registryKey = match.key;
  e.unknownPrefix = match.unknownPrefix;
  const std::int32_t v = m_file.m_version;
  FieldCursor f(m_file, e);
  std::uint32_t offset = 0;
  std::int32_t index = f.ref("attribute", &offset);
  // The slot points into an Entity owned through a unique_ptr, so reordering the entity list does
  // not invalidate it.
  m_pending.push_back({&e.attrib, index, kExpectAny, offset});
  if (v >= 700) e.history = f.integer("history number");
  if (RecordLayout::hasPattern(e.kind) && v >= 700) {
    index = f.ref("pattern", &offset);
    m_pending.push_back({&e.pattern, index, kExpectAny, offset});
  }
  if (m_file.m_geometryCounts && File::hasGeometryCount(e)) f.integer("geometry count");
  // Bodies are counted only in a single-body read, because the left side of the condition decides
  // first.
  if (e.kind == RecordKind::kBody && m_singleBody && ++m_bodies > 1)
    throw ABException(ABException::kInvalidData, "a second body in a single-body read");
  int count = 0;
  // The first record of a keyword works out the layout and stores a copy before any field is read.
  // Later ones take that copy, so what happens in one record's fields does not alter it.
  if (!known.layoutKnown) {
    RecordLayout::keepFields(e);
    known.fields = e.layoutFields;
    known.count = e.layoutCount;
    known.complete = e.layoutComplete;
    known.layoutKnown = true;
  } else {
    e.layoutFields = known.fields;
    e.layoutCount = known.count;
    e.layoutComplete = known.complete;
    e.layoutKnown = true;
  }
  const FieldSpec* fields = RecordLayout::fields(e, &count);
  for (int i = 0; i < count; ++i) {
    const FieldSpec& spec = fields[i];
    if (v < spec.since) continue;
    // doubleSided comes from an earlier field of the same record, so the table must list the
    // sidedness field before the fields that depend on it.
    if ((spec.flags & FieldSpec::kIfDoubleSided) && !e.doubleSided) continue;
    if (spec.flags & FieldSpec::kTolerant) {
      // A field that may be missing: when it does not read, the record keeps the rest of its
      // tokens as they came.
      FieldCursor probe = f;
      // The probe is a copy of the cursor. If it succeeds, the switch below reads the same field
      // again with f; if it fails, f has not moved and the field loop ends.
      try {
        probe.logical(spec.trueName, spec.falseName, spec.what);
      } catch (const ABException&) {
        e.fieldsUnread = true;
        break;
      }
    }
    switch (spec.type) {
      case FieldSpec::kRef:
        index = f.ref(spec.what, &offset);
        // A negative slot marks a reference that is read for its form but not linked in the
        // Entity.
        if (spec.slot >= 0) m_pending.push_back({&e.ref[spec.slot], index, spec.expected, offset});
        break;
      case FieldSpec::kCountedLong:
        if (m_file.m_geometryCounts) f.integer(spec.what);
        break;
      case FieldSpec::kLong:
      case FieldSpec::kEndNumber:
      case FieldSpec::kToleranceMark:
        f.integer(spec.what);
        break;
      case FieldSpec::kLong64:
        f.integer64(spec.what);
        break;
      case FieldSpec::kTolerance:
      case FieldSpec::kToleranceCopy:
        f.real(spec.what);
        break;
      case FieldSpec::kReal: {
        const double value = f.real(spec.what);
        if (spec.flags & FieldSpec::kEdgeStartParam) e.param[0] = value;
        if (spec.flags & FieldSpec::kEdgeEndParam) {
          e.param[1] = value;
          // Set with the end parameter, so the table must list the start parameter first for both
          // to be filled when this is true.
          e.paramsKnown = true;
        }
        break;
      }
      case FieldSpec::kLogical:
      case FieldSpec::kSense: {
        // Before version 202 a sense is written as an integer, with any non-zero value meaning
        // true; from 202 on it is a logical with its two names.
        const bool value = spec.type == FieldSpec::kSense && v < 202 ? f.integer(spec.what) != 0
                                                                      : f.logical(spec.trueName, spec.falseName, spec.what);
        if (spec.flags & FieldSpec::kReversed) e.reversed = value;
        if (spec.flags & FieldSpec::kSidedness) e.doubleSided = value;
        break;
      }
      case FieldSpec::kString:
        f.string(spec.what);
        break;
      case FieldSpec::kPosition:
      case FieldSpec::kVector: {
        double xyz[3];
        f.position(xyz, spec.what);
        if (e.kind == RecordKind::kPoint)
          for (int k = 0; k < 3; ++k) e.position[k] = xyz[k];
        break;
      }
      case FieldSpec::kInterval: {
        double value;
        f.bound(&value, v, spec.what);
        break;
      }
      case FieldSpec::kEnum:
        f.enumeration(spec.enumNames, v, spec.what);
        break;
      case FieldSpec::kRefinement: case FieldSpec::kLongList: case FieldSpec::kPositionList: case FieldSpec::kSurfaceDefinition: case FieldSpec::kTagOrigin:
      case FieldSpec::kVertedges: case FieldSpec::kShader: case FieldSpec::kRenderTransform:
        skipCompoundField(f, spec, v);
        break;
    }
  }
  // A field that did not read leaves the record with another layout.
  if (e.fieldsUnread) RecordLayout::keepFields(e);
}

// Must run before the list is sorted or normalised: in data without numbers, a reference means the
// position at which the record was read.
void FileReader::resolve()
{
  std::vector<Entity*> byNumber;
  if (m_file.m_numbered) {
    // The table has one entry per possible number, so records 0, 1 and 5 give six entries with 2
    // to 4 left null. read() has already held the largest number below the data size, which bounds
    // this allocation.
    byNumber.assign(std::size_t(m_maxNumber) + 1, nullptr);
    for (auto& e : m_file.m_entities) {
      if (byNumber[std::size_t(e->number)])
        tokentext::invalid("two records numbered " + std::to_string(e->number));
      byNumber[std::size_t(e->number)] = e.get();
    }
  } else {
    byNumber.reserve(m_file.m_entities.size());
    for (auto& e : m_file.m_entities) byNumber.push_back(e.get());
  }
  for (const PendingRef& p : m_pending) {
    // -1 is the null reference, and the slot is left as it was.
    if (p.index == -1) continue;
    // Other negative numbers, numbers past the table and gaps in the numbering are refused alike.
    if (p.index < 0 || std::size_t(p.index) >= byNumber.size() || !byNumber[std::size_t(p.index)])
      tokentext::invalid("record number " + std::to_string(p.index) + " is out of range" +
                         tokentext::at(p.offset));
    Entity* target = byNumber[std::size_t(p.index)];
    bool ok;
    switch (p.expected) {
      case kExpectAny: ok = true; break;
      case kExpectCurve: ok = recordCategory(target->kind) == RecordCategory::kCurve; break;
      case kExpectSurface: ok = recordCategory(target->kind) == RecordCategory::kSurface; break;
      case kExpectLoopOrWire: ok = target->kind == RecordKind::kLoop || target->kind == RecordKind::kWire; break;
      // Any other expected value is a RecordKind stored as a byte, and the target must be of that
      // very kind.
      default: ok = std::uint8_t(target->kind) == p.expected;
    }
    if (!ok && target->kind == RecordKind::kUnknown) {
      // A class the registry does not know whose keyword ends in the expected category.
      const std::string& k = target->keyword;
      // The suffix must follow a "-": "foo-curve" passes as a curve, while "foocurve" and a bare
      // "curve" do not.
      const auto endsWith = [&](const char* s) {
        const std::size_t n = std::strlen(s);
        return k.size() > n && k.compare(k.size() - n, n, s) == 0 && k[k.size() - n - 1] == '-';
      };
      ok = (p.expected == kExpectCurve && endsWith("curve")) || (p.expected == kExpectSurface && endsWith("surface"));
    }
    if (!ok)
      tokentext::invalid("record " + std::to_string(p.index) + " (\"" + target->keyword +
                         "\") is not the kind of record this reference needs" + tokentext::at(p.offset));
    *p.slot = target;
  }
  // The records by the numbers they were read with, for the references of the tokens that no
  // layout reads (a number that names no record keeps its text when written).
  m_file.m_byReadNumber.swap(byNumber);
}

// The next-chains (lumps of a body, shells of a lump, faces of a shell, loops of a face,
// wires, subshells) must end: a chain that comes back to itself is refused. Each record is
// walked once.
void FileReader::checkChains()
{
  // 0 is not visited, 1 is on the walk in progress, 2 is known to lead to an end.
  std::vector<std::uint8_t> state(m_file.m_entities.size(), 0);
  // The number becomes an index into state, which overwrites the number read from the data.
  // References must be resolved and the list sorted by then.
  for (std::size_t i = 0; i < m_file.m_entities.size(); ++i) m_file.m_entities[i]->number = std::int32_t(i);
  for (auto& start : m_file.m_entities) {
    switch (start->kind) {
      case RecordKind::kLump: case RecordKind::kShell: case RecordKind::kFace: case RecordKind::kLoop:
      case RecordKind::kWire: break;
      case RecordKind::kSubshell: break;
      default: continue;
    }
    // The next record of a subshell is in ref[1]; for the other kinds listed it is in ref[0].
    const int slot = start->kind == RecordKind::kSubshell ? 1 : 0;
    if (state[std::size_t(start->number)] != 0) continue;
    Entity* e = start.get();
    // The walk stops at a null, at a 2, whose rest has been followed before, or at a 1, which this
    // same walk has set. With A to B to C to B, all three are marked 1 and the second visit to B
    // reveals the loop.
    while (e && state[std::size_t(e->number)] == 0) {
      state[std::size_t(e->number)] = 1;
      e = e->ref[slot];
    }
    if (e && state[std::size_t(e->number)] == 1)
      tokentext::invalid("the chain of \"" + e->keyword + "\" records through record " +
                         std::to_string(e->number) + " comes back to itself");
    // Goes over the same stretch again and marks it finished, so that a later chain running into
    // it is not taken for a loop.
    for (e = start.get(); e && state[std::size_t(e->number)] == 1; e = e->ref[slot]) state[std::size_t(e->number)] = 2;
  }
}

void FileReader::normalise()
{
  auto& list = m_file.m_entities;
  // Bodies first, after a leading asmheader; then an asmheader first in every File read.
  const bool asmFirst = !list.empty() && list.front()->kind == RecordKind::kAsmHeader;
  // The order within both groups is kept: asmheader, face, body 1, lump, body 2 becomes asmheader,
  // body 1, body 2, face, lump.
  std::stable_partition(list.begin() + (asmFirst ? 1 : 0), list.end(),
                        [](const std::unique_ptr<Entity>& e) { return e->kind == RecordKind::kBody; });
  if (!asmFirst) {
    // This header has no tokens from the source; m_addedAsmHeader records that it was put in here.
    // An empty list gets one too.
    auto header = std::make_unique<Entity>();
    header->kind = RecordKind::kAsmHeader;
    header->keyword = "asmheader";
    header->registryKey = "asmheader";
    list.insert(list.begin(), std::move(header));
    m_file.m_addedAsmHeader = true;
  }
  // Must come last, as both the partition and the insertion shift positions.
  m_file.setEntityNumbersToPositions();
}

void FileReader::read()
{
  m_data = m_file.m_source.data();
  m_size = std::uint32_t(m_file.m_source.size());
  // The size is tested first so that memcmp() does not read past short data. Anything without the
  // marker is read as SAT.
  m_file.m_binary = m_size >= kSabMarkerLength && std::memcmp(m_data, kSabMarker, kSabMarkerLength) == 0;
  // A token takes at least two bytes of SAT text ("$1 " and the like take four): reserved once
  // so that the list is not copied while it grows (untouched pages cost nothing).
  m_file.m_tokens.reserve(m_size / 2 + 16);
  readHeader();
  if (!m_file.m_binary) skipBlanks();
  m_file.m_headerEnd = m_pos;
  const std::int32_t count = m_file.m_recordCount;
  if (count < 0) tokentext::invalid("a negative record count");
  // A record takes at least two bytes: a count beyond that is refused before anything is read.
  if (std::uint64_t(count) * 2 > std::uint64_t(m_size - m_pos))
    tokentext::invalid("the record count " + std::to_string(count) + " is larger than the data can hold");
  if (m_file.m_binary && count != 0) {
    // SAB data sets count no records; read them to the end marker all the same.
  }
  std::int32_t read = 0;
  while (true) {
    // A SAT count other than 0 ends the reading after that many records without looking for an end
    // marker, so no history is noted either. With a count of 0, the end marker decides.
    if (count != 0 && !m_file.m_binary && read == count) {
      m_file.m_trailerBegin = m_pos;
      break;
    }
    if (!(m_file.m_binary ? lexSabRecord() : lexSatRecord())) break;
    ++read;
  }
  if (m_historyBegin != 0) {
    // SAB may also spell the marker as an identifier, its parts tagged as keywords are.
    static const char kTagged[] = "\x0e\x03" "End" "\x0e\x02" "of" "\x0e\x04" "ACIS" "\x0e\x07" "History" "\x0d\x07" "Section";
    const std::size_t end = m_file.m_source.find("End-of-ACIS-History-Section", m_historyBegin);
    // The length is passed explicitly, so the search covers exactly the literal's bytes without
    // its closing zero. The literal is split because an "E" right after a hex escape would be read
    // as one of its digits.
    const std::size_t tagged = m_file.m_binary ? m_file.m_source.find(kTagged, m_historyBegin, sizeof(kTagged) - 1) : std::string::npos;
    if (end == std::string::npos && tagged == std::string::npos)
      tokentext::invalid("the history section has no end marker" + tokentext::at(m_size));
    // Whichever spelling comes first closes the section; the check of the following byte applies
    // to the plain one. When the plain one is absent, end is npos, which is not below tagged, so
    // the call is skipped.
    if (tagged == std::string::npos || end < tagged) matchHistoryEnd(std::uint32_t(end));
  }
  // Record numbers: all or none.
  std::size_t numberedCount = 0;
  for (auto& e : m_file.m_entities)
    if (e->number >= 0) {
      // An Entity whose number is still negative had none in the data; 0 counts as a number.
      ++numberedCount;
      m_maxNumber = std::max(m_maxNumber, e->number);
    }
  if (numberedCount != 0 && numberedCount != m_file.m_entities.size())
    tokentext::invalid("some records are numbered and some are not");
  m_file.m_numbered = numberedCount != 0;
  // resolve() allocates a table as long as the largest number, so a 1000-byte data set that
  // numbers a record 5000 is refused here.
  if (m_file.m_numbered && std::uint64_t(m_maxNumber) >= std::uint64_t(m_size))
    tokentext::invalid("record number " + std::to_string(m_maxNumber) + " is larger than the data can hold");
  m_pending.reserve(m_file.m_tokens.size() / 2 + 16);
  for (auto& e : m_file.m_entities) readLayout(*e);
  resolve();
  if (m_file.m_numbered) {
    // Sorted after resolve(), whose pointers do not depend on the order, and before checkChains(),
    // which replaces the numbers being compared.
    std::stable_sort(m_file.m_entities.begin(), m_file.m_entities.end(),
                     [](const std::unique_ptr<Entity>& a, const std::unique_ptr<Entity>& b) { return a->number < b->number; });
  }
  checkChains();
  normalise();
}

}  // namespace ACIS
