// Reading a SAT or SAB data set: lexing, record layouts, references and their checks.
#include "modeler/acis/AcisFileReader.h"
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisKeywordRegistry.h"

namespace ACIS {

namespace {

const char kSabMarker[] = "ACIS BinaryFile";
const std::uint32_t kSabMarkerLength = 15;

bool isBlank(unsigned char c) { return c <= 0x20 || c == 0x7F; }

std::string lowerCase(std::string text)
{
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

bool equalsIgnoringCase(const std::string& a, const char* b)
{
  const std::size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string at(std::uint32_t offset) { return " at byte " + std::to_string(offset); }

[[noreturn]] void invalid(const std::string& what) { throw ABException(ABException::kInvalidData, what); }

std::int32_t le32(const char* p)
{
  const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
  return std::int32_t(std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24);
}

// An IEEE double of 8 little-endian bytes; NaN and infinities are refused where a value is
// needed (finite false), zero and subnormals read as 0.
double le64(const char* p, bool* finite)
{
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  const unsigned exponent = unsigned(bits >> 52) & 0x7FF;
  if (finite) *finite = exponent != 0x7FF;
  if (exponent == 0 || exponent == 0x7FF) return 0.0;
  double value;
  std::memcpy(&value, &bits, 8);
  return value;
}

// The index of a SAT reference token ("$", an optional "-", at most 11 digits: the lexer
// checked the spelling).
std::int32_t satRefIndex(const char* text, std::uint32_t length)
{
  std::uint32_t i = 1;
  const bool negative = length > 1 && text[1] == '-';
  if (negative) ++i;
  std::int64_t value = 0;
  for (; i < length; ++i) value = value * 10 + (text[i] - '0');
  if (negative) value = -value;
  if (value > std::int64_t(INT_MAX) || value < std::int64_t(INT_MIN)) return INT_MIN;
  return std::int32_t(value);
}

// Whether a SAT word is spelled as a number: a decimal integer or real, or a NaN or infinity
// spelling (refused where a value is read). Only the spelling is looked at.
bool looksNumeric(const char* text, std::size_t length)
{
  if (length == 0 || length > 60) return false;
  std::size_t i = 0;
  if (text[0] == '-' || text[0] == '+') ++i;
  if (i < length && (text[i] == 'n' || text[i] == 'N' || text[i] == 'i' || text[i] == 'I')) {
    const std::string rest = lowerCase(std::string(text + i, length - i));
    return rest == "nan" || rest == "inf" || rest == "infinity" || rest.compare(0, 4, "nan(") == 0;
  }
  bool digit = false;
  for (; i < length; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+')
      return false;
  }
  return digit;
}

// The value of a SAT number word; false for any other word.
bool parseSatNumber(const char* text, std::size_t length, double* value)
{
  if (!looksNumeric(text, length)) return false;
  char buffer[64];
  std::memcpy(buffer, text, length);
  buffer[length] = 0;
  char* end = nullptr;
  *value = std::strtod(buffer, &end);
  return end == buffer + length;
}

}  // namespace

// Reads the fields of one record's layout from its tokens.
class FieldCursor
{
public:
  FieldCursor(FileReader& reader, const File& file, const Entity& entity)
      : m_reader(reader), m_file(file), m_tokens(file.m_tokens), m_next(entity.fieldBegin), m_end(entity.tokenEnd - 1),
        m_keyword(entity.keyword)
  {
  }

  const Token& next(const char* what)
  {
    if (m_next >= m_end)
      invalid("record \"" + m_keyword + "\" ends before its " + what + at(m_tokens[m_end].offset));
    return m_tokens[m_next++];
  }

  void ref(Entity** slot, std::uint8_t expected, const char* what)
  {
    const Token& t = next(what);
    if (t.kind != Token::kRef) invalid(std::string("expected a reference for the ") + what + at(t.offset));
    std::int32_t index;
    if (m_file.m_binary) {
      index = le32(m_reader.m_data + t.offset + 1);
    } else {
      index = satRefIndex(m_reader.m_data + t.offset, t.length);
    }
    m_reader.m_pending.push_back({slot, index, expected, t.offset});
  }

  std::int32_t integer(const char* what)
  {
    const Token& t = next(what);
    if (m_file.m_binary) {
      if (t.kind != Token::kLong && t.kind != Token::kEnum) invalid(std::string("expected an integer for the ") + what + at(t.offset));
      return le32(m_reader.m_data + t.offset + 1);
    }
    double value = 0;
    if (t.kind != Token::kSatNumber || !parseSatNumber(m_reader.m_data + t.offset, t.length, &value) ||
        value != std::floor(value) || std::fabs(value) > 2147483647.0)
      invalid(std::string("expected an integer for the ") + what + at(t.offset));
    return std::int32_t(value);
  }

  double real(const char* what)
  {
    const Token& t = next(what);
    bool finite = true;
    double value = 0;
    if (m_file.m_binary) {
      if (t.kind != Token::kDouble) invalid(std::string("expected a real for the ") + what + at(t.offset));
      value = le64(m_reader.m_data + t.offset + 1, &finite);
    } else {
      if (t.kind != Token::kSatNumber || !parseSatNumber(m_reader.m_data + t.offset, t.length, &value))
        invalid(std::string("expected a real for the ") + what + at(t.offset));
      finite = std::isfinite(value);
    }
    if (!finite) invalid(std::string("the ") + what + " is not a finite number" + at(t.offset));
    return value;
  }

  void position(double xyz[3], const char* what)
  {
    if (m_file.m_binary && m_next < m_end &&
        (m_tokens[m_next].kind == Token::kPosition || m_tokens[m_next].kind == Token::kVector)) {
      const Token& t = m_tokens[m_next++];
      for (int i = 0; i < 3; ++i) {
        bool finite = true;
        xyz[i] = le64(m_reader.m_data + t.offset + 1 + 8 * i, &finite);
        if (!finite) invalid(std::string("the ") + what + " is not a finite number" + at(t.offset));
      }
      return;
    }
    for (int i = 0; i < 3; ++i) xyz[i] = real(what);
  }

  bool logical(const char* trueName, const char* falseName, const char* what)
  {
    const Token& t = next(what);
    if (m_file.m_binary) {
      if (t.kind == Token::kTrue) return true;
      if (t.kind == Token::kFalse) return false;
      if (t.kind == Token::kLong) return le32(m_reader.m_data + t.offset + 1) != 0;
      invalid(std::string("expected a logical for the ") + what + at(t.offset));
    }
    const std::string word(m_reader.m_data + t.offset, t.length);
    if (equalsIgnoringCase(word, trueName) || word == "1") return true;
    if (equalsIgnoringCase(word, falseName) || word == "0") return false;
    invalid(std::string("\"") + word + "\" is not a logical for the " + what + at(t.offset));
  }

  void string(const char* what)
  {
    const Token& t = next(what);
    if (t.kind == Token::kString1 || t.kind == Token::kString2 || t.kind == Token::kString4) return;
    if (m_file.m_binary) invalid(std::string("expected a string for the ") + what + at(t.offset));
    // Before version 700 a SAT string is its length and that many bytes, which the lexer took
    // as words: the words that the length covers make up the string.
    double length = 0;
    if (t.kind != Token::kSatNumber || !parseSatNumber(m_reader.m_data + t.offset, t.length, &length) || length < 0)
      invalid(std::string("expected a string for the ") + what + at(t.offset));
    const std::uint64_t end = std::uint64_t(t.offset) + t.length + t.sepLength + std::uint64_t(length);
    while (length > 0 && m_next < m_end && m_tokens[m_next].offset + m_tokens[m_next].length <= end) ++m_next;
  }

private:
  FileReader& m_reader;
  const File& m_file;
  const std::vector<Token>& m_tokens;
  std::uint32_t m_next, m_end;
  const std::string& m_keyword;
};

void FileReader::need(std::uint64_t bytes, const char* what) const
{
  if (std::uint64_t(m_pos) + bytes > m_size)
    invalid(std::string(what) + " of " + std::to_string(bytes) + " bytes runs past the end of the data" + at(m_pos));
}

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
  while (m_pos < m_size && isBlank(static_cast<unsigned char>(m_data[m_pos]))) ++m_pos;
  return m_pos - start;
}

std::uint32_t FileReader::satWordEnd(std::uint32_t from, bool stopAtHash) const
{
  std::uint32_t end = from;
  while (end < m_size && !isBlank(static_cast<unsigned char>(m_data[end])) && !(stopAtHash && m_data[end] == '#')) ++end;
  return end;
}

std::string FileReader::satHeaderWord(std::size_t maxLength)
{
  skipBlanks();
  const std::uint32_t end = satWordEnd(m_pos, false);
  if (end == m_pos) invalid("the header ends early" + at(m_pos));
  if (end - m_pos > maxLength) invalid("an over-long header word" + at(m_pos));
  std::string word(m_data + m_pos, end - m_pos);
  m_pos = end;
  if (m_pos < m_size) ++m_pos;  // the blank after the word
  return word;
}

std::string FileReader::satHeaderString()
{
  skipBlanks();
  if (m_pos < m_size && m_data[m_pos] == '@') ++m_pos;
  const std::string lengthWord = satHeaderWord(29);
  double length = 0;
  if (!parseSatNumber(lengthWord.data(), lengthWord.size(), &length) || length < 0 || length != std::floor(length))
    invalid("the header's string length \"" + lengthWord + "\" is not a count" + at(m_pos));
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
  if (!parseSatNumber(word.data(), word.size(), &value)) invalid("the header value \"" + word + "\" is not a number" + at(m_pos));
  if (!std::isfinite(value)) invalid("the header value \"" + word + "\" is not a finite number" + at(m_pos));
  return value;
}

void FileReader::readSatHeader()
{
  std::int32_t counts[4];
  for (std::int32_t& count : counts) {
    const std::string word = satHeaderWord(29);
    double value = 0;
    if (!parseSatNumber(word.data(), word.size(), &value) || value != std::floor(value) || std::fabs(value) > 2147483647.0)
      invalid("the header count \"" + word + "\" is not an integer" + at(m_pos));
    count = std::int32_t(value);
  }
  m_file.m_version = counts[0];
  m_file.m_recordCount = counts[1];
  m_file.m_bodyCount = counts[2];
  m_file.m_flags = counts[3];
  const std::int32_t v = m_file.m_version;
  if (!((v >= 105 && v <= 1100) || v == 20800 || v == 21200 || v == 21500))
    throw ABException(ABException::kInvalidData, "ACIS version " + std::to_string(v) + " is not one this reader reads");
  if (v >= 200) {
    m_file.m_productId = satHeaderString();
    m_file.m_acisVersion = satHeaderString();
    m_file.m_date = satHeaderString();
    m_file.m_unitScale = satHeaderReal();
    m_file.m_absTolerance = satHeaderReal();
    m_file.m_normalTolerance = satHeaderReal();
  }
}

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
    length = std::uint32_t(le32(m_data + m_pos));
    m_pos += 4;
  } else {
    invalid("expected a string in the header, found tag " + std::to_string(tag) + at(m_pos - 1));
  }
  need(length, "a header string");
  std::string text(m_data + m_pos, std::size_t(length));
  m_pos += std::uint32_t(length);
  return text;
}

double FileReader::sabHeaderReal()
{
  need(9, "a header real");
  if (m_data[m_pos] != 6) invalid("expected a real in the header" + at(m_pos));
  const double value = le64(m_data + m_pos + 1, nullptr);
  m_pos += 9;
  return value;
}

void FileReader::readSabHeader()
{
  m_pos = kSabMarkerLength;
  need(16, "the header counts");
  m_file.m_version = le32(m_data + m_pos);
  m_file.m_recordCount = le32(m_data + m_pos + 4);
  m_file.m_bodyCount = le32(m_data + m_pos + 8);
  m_file.m_flags = le32(m_data + m_pos + 12);
  m_pos += 16;
  const std::int32_t v = m_file.m_version;
  if (!((v >= 105 && v <= 1100) || v == 20800 || v == 21200 || v == 21500))
    throw ABException(ABException::kInvalidData, "ACIS version " + std::to_string(v) + " is not one this reader reads");
  if (v >= 200) {
    m_file.m_productId = sabHeaderString();
    m_file.m_acisVersion = sabHeaderString();
    m_file.m_date = sabHeaderString();
    m_file.m_unitScale = sabHeaderReal();
    m_file.m_absTolerance = sabHeaderReal();
    m_file.m_normalTolerance = sabHeaderReal();
  }
}

bool FileReader::isEndKeyword(const std::string& lower)
{
  return lower == "end-of-acis-data" || lower == "end-of-asm-data" || lower == "begin-of-acis-history-data";
}

void FileReader::lexSatField()
{
  const std::uint32_t start = m_pos;
  const char c = m_data[m_pos];
  std::uint8_t kind;
  if (c == '#') {
    m_pos += 1;
    kind = Token::kTerminator;
  } else if (c == '@') {
    // "@", the length, one blank, exactly that many bytes.
    std::uint32_t end = satWordEnd(m_pos + 1, false);
    const std::string lengthWord(m_data + m_pos + 1, end - m_pos - 1);
    char* stop = nullptr;
    const long long length = lengthWord.empty() || lengthWord.size() > 29 ? -1 : std::strtoll(lengthWord.c_str(), &stop, 10);
    if (length < 0 || stop != lengthWord.c_str() + lengthWord.size())
      invalid("the string length \"" + lengthWord + "\" is not a count" + at(start));
    m_pos = end;
    if (m_pos < m_size) ++m_pos;
    need(std::uint64_t(length), "a string");
    m_pos += std::uint32_t(length);
    kind = length < 256 ? Token::kString1 : length < 65536 ? Token::kString2 : Token::kString4;
  } else {
    m_pos = satWordEnd(m_pos, true);
    const std::uint32_t length = m_pos - start;
    if (c == '$') {
      bool digits = length > 1;
      for (std::uint32_t i = 1; i < length; ++i) {
        const char d = m_data[start + i];
        if (!((d >= '0' && d <= '9') || (i == 1 && d == '-' && length > 2))) digits = false;
      }
      kind = digits && length <= 12 ? Token::kRef : Token::kSatWord;
    } else if (length == 1 && c == '{') {
      kind = Token::kSubBegin;
    } else if (length == 1 && c == '}') {
      kind = Token::kSubEnd;
    } else {
      kind = looksNumeric(m_data + start, length) ? Token::kSatNumber : Token::kSatWord;
    }
  }
  addToken(kind, start, m_pos - start);
  m_file.m_tokens.back().sepLength = skipBlanks();
}

bool FileReader::lexSatRecord()
{
  if (m_pos >= m_size) invalid("the data ends before the end marker" + at(m_pos));
  auto entity = std::make_unique<Entity>();
  entity->tokenBegin = std::uint32_t(m_file.m_tokens.size());
  // The record number of a numbered data set: "-" and decimal digits.
  if (m_data[m_pos] == '-') {
    const std::uint32_t end = satWordEnd(m_pos, true);
    bool digits = end - m_pos > 1 && end - m_pos <= 11;
    for (std::uint32_t i = m_pos + 1; i < end; ++i)
      if (m_data[i] < '0' || m_data[i] > '9') digits = false;
    if (digits) {
      entity->number = std::int32_t(std::strtol(m_data + m_pos + 1, nullptr, 10));
      addToken(Token::kSatRecordNumber, m_pos, end - m_pos);
      m_pos = end;
      m_file.m_tokens.back().sepLength = skipBlanks();
      if (m_pos >= m_size) invalid("the data ends after a record number" + at(m_pos));
    }
  }
  const std::uint32_t keywordStart = m_pos;
  const std::uint32_t end = satWordEnd(m_pos, true);
  if (end == m_pos) invalid("a record without a keyword" + at(m_pos));
  if (end - m_pos > 255) invalid("an over-long keyword" + at(m_pos));
  entity->keyword = lowerCase(std::string(m_data + m_pos, end - m_pos));
  if (isEndKeyword(entity->keyword)) {
    m_file.m_tokens.resize(entity->tokenBegin);
    if (entity->number >= 0) invalid("a record number in front of the end marker" + at(keywordStart));
    m_file.m_trailerBegin = keywordStart;
    return false;
  }
  addToken(Token::kIdent, m_pos, end - m_pos);
  m_pos = end;
  m_file.m_tokens.back().sepLength = skipBlanks();
  entity->fieldBegin = std::uint32_t(m_file.m_tokens.size());
  while (true) {
    if (m_pos >= m_size) invalid("the data ends inside the record \"" + entity->keyword + "\"" + at(m_pos));
    lexSatField();
    if (m_file.m_tokens.back().kind == Token::kTerminator) break;
  }
  entity->tokenEnd = std::uint32_t(m_file.m_tokens.size());
  m_file.m_entities.push_back(std::move(entity));
  return true;
}

void FileReader::lexSabField()
{
  const std::uint32_t start = m_pos;
  need(1, "a token");
  const unsigned char tag = static_cast<unsigned char>(m_data[m_pos++]);
  std::uint64_t payload = 0;
  switch (tag) {
    case 4: case 12: case 21: payload = 4; break;
    case 6: payload = 8; break;
    case 19: case 20: payload = 24; break;
    case 10: case 11: case 15: case 16: case 17: payload = 0; break;
    case 7: case 13: case 14:
      need(1, "a length");
      payload = 1 + std::uint64_t(static_cast<unsigned char>(m_data[m_pos]));
      break;
    case 8:
      need(2, "a length");
      payload = 2 + (std::uint64_t(static_cast<unsigned char>(m_data[m_pos])) | std::uint64_t(static_cast<unsigned char>(m_data[m_pos + 1])) << 8);
      break;
    case 9: case 18:
      need(4, "a length");
      payload = 4 + std::uint64_t(std::uint32_t(le32(m_data + m_pos)));
      break;
    default:
      invalid("unknown tag " + std::to_string(tag) + at(start));
  }
  need(payload, "a token");
  m_pos += std::uint32_t(payload);
  addToken(tag, start, m_pos - start);
}

bool FileReader::lexSabRecord()
{
  if (m_pos >= m_size) invalid("the data ends before the end marker" + at(m_pos));
  auto entity = std::make_unique<Entity>();
  entity->tokenBegin = std::uint32_t(m_file.m_tokens.size());
  const std::uint32_t keywordStart = m_pos;
  std::string keyword;
  while (true) {
    need(2, "a keyword");
    const unsigned char tag = static_cast<unsigned char>(m_data[m_pos]);
    if (tag != 13 && tag != 14) invalid("expected a keyword, found tag " + std::to_string(tag) + at(m_pos));
    const std::uint32_t length = static_cast<unsigned char>(m_data[m_pos + 1]);
    m_pos += 2;
    need(length, "a keyword");
    keyword.append(m_data + m_pos, length);
    m_pos += length;
    if (keyword.size() > 255) invalid("an over-long keyword" + at(keywordStart));
    addToken(tag, m_pos - length - 2, length + 2);
    if (tag == 13) break;
    keyword += '-';
  }
  entity->keyword = lowerCase(keyword);
  if (isEndKeyword(entity->keyword)) {
    m_file.m_tokens.resize(entity->tokenBegin);
    m_file.m_trailerBegin = keywordStart;
    return false;
  }
  entity->fieldBegin = std::uint32_t(m_file.m_tokens.size());
  while (true) {
    if (m_pos >= m_size) invalid("the data ends inside the record \"" + entity->keyword + "\"" + at(m_pos));
    lexSabField();
    if (m_file.m_tokens.back().kind == Token::kTerminator) break;
  }
  entity->tokenEnd = std::uint32_t(m_file.m_tokens.size());
  m_file.m_entities.push_back(std::move(entity));
  return true;
}

void FileReader::readLayout(Entity& e)
{
  const KeywordRegistry::Match match = KeywordRegistry::find(e.keyword);
  e.kind = match.kind;
  e.registryKey = match.key;
  e.unknownPrefix = match.unknownPrefix;
  const std::int32_t v = m_file.m_version;
  FieldCursor f(*this, m_file, e);
  f.ref(&e.attrib, kExpectAny, "attribute");
  if (v >= 700) e.history = f.integer("history number");
  bool pattern = false;
  switch (e.kind) {
    case RecordKind::kUnknown: case RecordKind::kAsmHeader: case RecordKind::kSubshell: case RecordKind::kAttrib:
    case RecordKind::kOther: case RecordKind::kTransform:
      break;
    default:
      pattern = true;
  }
  if (pattern && v >= 700) f.ref(&e.pattern, kExpectAny, "pattern");
  const auto K = [](RecordKind kind) { return std::uint8_t(kind); };
  switch (e.kind) {
    case RecordKind::kBody:
      ++m_bodies;
      if (m_singleBody && m_bodies > 1) throw ABException(ABException::kInvalidData, "a second body in a single-body read");
      f.ref(&e.ref[0], K(RecordKind::kLump), "lump");
      f.ref(&e.ref[1], K(RecordKind::kWire), "wire");
      f.ref(&e.ref[2], K(RecordKind::kTransform), "transform");
      break;
    case RecordKind::kLump:
      f.ref(&e.ref[0], K(RecordKind::kLump), "next lump");
      f.ref(&e.ref[1], K(RecordKind::kShell), "shell");
      f.ref(&e.ref[2], K(RecordKind::kBody), "body");
      break;
    case RecordKind::kShell:
      f.ref(&e.ref[0], K(RecordKind::kShell), "next shell");
      f.ref(&e.ref[1], K(RecordKind::kSubshell), "subshell");
      f.ref(&e.ref[2], K(RecordKind::kFace), "face");
      if (v >= 107) f.ref(&e.ref[3], K(RecordKind::kWire), "wire");
      f.ref(&e.ref[4], K(RecordKind::kLump), "lump");
      break;
    case RecordKind::kSubshell:
      f.ref(&e.ref[0], K(RecordKind::kSubshell), "parent subshell");
      f.ref(&e.ref[1], K(RecordKind::kSubshell), "next subshell");
      f.ref(&e.ref[2], K(RecordKind::kSubshell), "child subshell");
      f.ref(&e.ref[3], K(RecordKind::kFace), "face");
      if (v >= 107) f.ref(&e.ref[4], K(RecordKind::kWire), "wire");
      break;
    case RecordKind::kFace:
      f.ref(&e.ref[0], K(RecordKind::kFace), "next face");
      f.ref(&e.ref[1], K(RecordKind::kLoop), "loop");
      f.ref(&e.ref[2], K(RecordKind::kShell), "shell");
      f.ref(&e.ref[3], K(RecordKind::kSubshell), "subshell");
      f.ref(&e.ref[4], kExpectSurface, "surface");
      e.reversed = f.logical("reversed", "forward", "sense");
      if (v >= 105) {
        e.doubleSided = f.logical("double", "single", "sidedness");
        if (e.doubleSided) f.logical("in", "out", "containment");
      }
      break;
    case RecordKind::kLoop:
      f.ref(&e.ref[0], K(RecordKind::kLoop), "next loop");
      f.ref(&e.ref[1], K(RecordKind::kCoedge), "coedge");
      f.ref(&e.ref[2], K(RecordKind::kFace), "face");
      break;
    case RecordKind::kCoedge:
      f.ref(&e.ref[0], K(RecordKind::kCoedge), "next coedge");
      f.ref(&e.ref[1], K(RecordKind::kCoedge), "previous coedge");
      f.ref(&e.ref[2], K(RecordKind::kCoedge), "partner coedge");
      f.ref(&e.ref[3], K(RecordKind::kEdge), "edge");
      e.reversed = v >= 202 ? f.logical("reversed", "forward", "sense") : f.integer("sense") != 0;
      f.ref(&e.ref[4], kExpectLoopOrWire, "owner");
      f.ref(&e.ref[5], K(RecordKind::kPcurve), "pcurve");
      break;
    case RecordKind::kEdge:
      f.ref(&e.ref[0], K(RecordKind::kVertex), "start vertex");
      if (v >= 500) e.param[0] = f.real("start parameter");
      f.ref(&e.ref[1], K(RecordKind::kVertex), "end vertex");
      if (v >= 500) e.param[1] = f.real("end parameter");
      e.paramsKnown = v >= 500;
      f.ref(&e.ref[2], K(RecordKind::kCoedge), "coedge");
      f.ref(&e.ref[3], kExpectCurve, "curve");
      e.reversed = f.logical("reversed", "forward", "sense");
      if (v >= 500) f.string("convexity");
      break;
    case RecordKind::kWire:
      f.ref(&e.ref[0], K(RecordKind::kWire), "next wire");
      f.ref(&e.ref[1], K(RecordKind::kCoedge), "coedge");
      f.ref(&e.ref[2], kExpectAny, "owner");
      if (v >= 107) {
        f.ref(&e.ref[3], K(RecordKind::kSubshell), "subshell");
        f.logical("in", "out", "containment");
      }
      break;
    case RecordKind::kVertex:
      f.ref(&e.ref[0], K(RecordKind::kEdge), "edge");
      if (v >= 21200) f.integer("end number");
      f.ref(&e.ref[1], K(RecordKind::kPoint), "point");
      break;
    case RecordKind::kPoint:
      f.position(e.position, "point position");
      break;
    case RecordKind::kAsmHeader:
      f.string("modeller version");
      break;
    default:
      break;
  }
}

void FileReader::resolve()
{
  std::vector<Entity*> byNumber;
  if (m_file.m_numbered) {
    byNumber.assign(std::size_t(m_maxNumber) + 1, nullptr);
    for (auto& e : m_file.m_entities) {
      if (byNumber[std::size_t(e->number)]) invalid("two records numbered " + std::to_string(e->number));
      byNumber[std::size_t(e->number)] = e.get();
    }
  } else {
    byNumber.reserve(m_file.m_entities.size());
    for (auto& e : m_file.m_entities) byNumber.push_back(e.get());
  }
  for (const PendingRef& p : m_pending) {
    if (p.index == -1) continue;
    if (p.index < 0 || std::size_t(p.index) >= byNumber.size() || !byNumber[std::size_t(p.index)])
      invalid("record number " + std::to_string(p.index) + " is out of range" + at(p.offset));
    Entity* target = byNumber[std::size_t(p.index)];
    bool ok;
    switch (p.expected) {
      case kExpectAny: ok = true; break;
      case kExpectCurve: ok = recordCategory(target->kind) == RecordCategory::kCurve; break;
      case kExpectSurface: ok = recordCategory(target->kind) == RecordCategory::kSurface; break;
      case kExpectLoopOrWire: ok = target->kind == RecordKind::kLoop || target->kind == RecordKind::kWire; break;
      default: ok = std::uint8_t(target->kind) == p.expected;
    }
    if (!ok && target->kind == RecordKind::kUnknown) {
      // A class the registry does not know whose keyword ends in the expected category.
      const std::string& k = target->keyword;
      const auto endsWith = [&](const char* s) {
        const std::size_t n = std::strlen(s);
        return k.size() > n && k.compare(k.size() - n, n, s) == 0 && k[k.size() - n - 1] == '-';
      };
      ok = (p.expected == kExpectCurve && endsWith("curve")) || (p.expected == kExpectSurface && endsWith("surface"));
    }
    if (!ok)
      invalid("record " + std::to_string(p.index) + " (\"" + target->keyword + "\") is not the kind of record this reference needs" +
              at(p.offset));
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
  std::vector<std::uint8_t> state(m_file.m_entities.size(), 0);
  for (std::size_t i = 0; i < m_file.m_entities.size(); ++i) m_file.m_entities[i]->number = std::int32_t(i);
  for (auto& start : m_file.m_entities) {
    switch (start->kind) {
      case RecordKind::kLump: case RecordKind::kShell: case RecordKind::kFace: case RecordKind::kLoop:
      case RecordKind::kWire: break;
      case RecordKind::kSubshell: break;
      default: continue;
    }
    const int slot = start->kind == RecordKind::kSubshell ? 1 : 0;
    if (state[std::size_t(start->number)] != 0) continue;
    Entity* e = start.get();
    while (e && state[std::size_t(e->number)] == 0) {
      state[std::size_t(e->number)] = 1;
      e = e->ref[slot];
    }
    if (e && state[std::size_t(e->number)] == 1)
      invalid("the chain of \"" + e->keyword + "\" records through record " + std::to_string(e->number) + " comes back to itself");
    for (e = start.get(); e && state[std::size_t(e->number)] == 1; e = e->ref[slot]) state[std::size_t(e->number)] = 2;
  }
}

void FileReader::normalise()
{
  auto& list = m_file.m_entities;
  // Bodies first, after a leading asmheader; then an asmheader first in every File read.
  const bool asmFirst = !list.empty() && list.front()->kind == RecordKind::kAsmHeader;
  std::stable_partition(list.begin() + (asmFirst ? 1 : 0), list.end(),
                        [](const std::unique_ptr<Entity>& e) { return e->kind == RecordKind::kBody; });
  if (!asmFirst) {
    auto header = std::make_unique<Entity>();
    header->kind = RecordKind::kAsmHeader;
    header->keyword = "asmheader";
    header->registryKey = "asmheader";
    list.insert(list.begin(), std::move(header));
    m_file.m_addedAsmHeader = true;
  }
  m_file.setEntityNumbersToPositions();
}

void FileReader::read()
{
  m_data = m_file.m_source.data();
  m_size = std::uint32_t(m_file.m_source.size());
  m_file.m_binary = m_size >= kSabMarkerLength && std::memcmp(m_data, kSabMarker, kSabMarkerLength) == 0;
  // A token takes at least two bytes of SAT text ("$1 " and the like take four): reserved once
  // so that the list is not copied while it grows (untouched pages cost nothing).
  m_file.m_tokens.reserve(m_size / 2 + 16);
  if (m_file.m_binary)
    readSabHeader();
  else
    readSatHeader();
  if (!m_file.m_binary) skipBlanks();
  m_file.m_headerEnd = m_pos;
  const std::int32_t count = m_file.m_recordCount;
  if (count < 0) invalid("a negative record count");
  // A record takes at least two bytes: a count beyond that is refused before anything is read.
  if (std::uint64_t(count) * 2 > std::uint64_t(m_size - m_pos))
    invalid("the record count " + std::to_string(count) + " is larger than the data can hold");
  if (m_file.m_binary && count != 0) {
    // SAB data sets count no records; read them to the end marker all the same.
  }
  std::int32_t read = 0;
  while (true) {
    if (count != 0 && !m_file.m_binary && read == count) {
      m_file.m_trailerBegin = m_pos;
      break;
    }
    if (!(m_file.m_binary ? lexSabRecord() : lexSatRecord())) break;
    ++read;
  }
  // Record numbers: all or none.
  std::size_t numberedCount = 0;
  for (auto& e : m_file.m_entities)
    if (e->number >= 0) {
      ++numberedCount;
      m_maxNumber = std::max(m_maxNumber, e->number);
    }
  if (numberedCount != 0 && numberedCount != m_file.m_entities.size()) invalid("some records are numbered and some are not");
  m_file.m_numbered = numberedCount != 0;
  if (m_file.m_numbered && std::uint64_t(m_maxNumber) >= std::uint64_t(m_size))
    invalid("record number " + std::to_string(m_maxNumber) + " is larger than the data can hold");
  m_pending.reserve(m_file.m_tokens.size() / 2 + 16);
  for (auto& e : m_file.m_entities) readLayout(*e);
  resolve();
  if (m_file.m_numbered) {
    std::stable_sort(m_file.m_entities.begin(), m_file.m_entities.end(),
                     [](const std::unique_ptr<Entity>& a, const std::unique_ptr<Entity>& b) { return a->number < b->number; });
  }
  checkChains();
  normalise();
}

}  // namespace ACIS
