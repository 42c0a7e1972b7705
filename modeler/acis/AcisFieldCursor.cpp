// Typed field reads over a record's tokens.
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisSplineNames.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

// Hands out a record's fields one after another as typed values, from text (SAT) and binary (SAB)
// data alike. A value comes from the words of a SAB literal, which readLiteralWord splits at
// blanks, from the bytes behind a binary token's tag, or from the text of a SAT token. m_next is
// the next token, m_end the record's terminator, and m_literal with m_literalLeft the place inside
// a literal that is not used up. Reads therefore have to follow the record's field order, skipHead
// first where the head is not wanted. m_data points into the File's source, which must stay
// unchanged meanwhile.
FieldCursor::FieldCursor(const File& file, const Entity& entity)
    : m_file(file), m_data(file.m_source.data()), m_next(entity.fieldBegin), m_end(entity.tokenEnd - 1), m_keyword(entity.keyword),
      m_entity(entity)
{
}

// Starts in the middle of a record. A token outside its fields, the terminator included, is
// ignored and the cursor stays at the first field.
FieldCursor::FieldCursor(const File& file, const Entity& entity, std::uint32_t firstToken) : FieldCursor(file, entity)
{
  if (firstToken >= entity.fieldBegin && firstToken < m_end) m_next = firstToken;
}

// Passes the common head by reading its fields and dropping the values. The conditions have to
// match what the record really holds: one field too many or too few would shift all that is read
// after it.
void FieldCursor::skipHead()
{
  const std::int32_t v = m_file.version();
  ref("attribute");
  if (v >= 700) integer("history number");
  if (RecordLayout::hasPattern(m_entity.kind) && v >= 700) ref("pattern");
  // The count depends on how the data set was read, not on its version alone, so the File is
  // asked.
  if (m_file.readWithGeometryCounts() && File::hasGeometryCount(m_entity)) integer("geometry count");
}

// Names the terminator's offset in the message; that token exists even when no field is left.
void FieldCursor::endsBefore(const char* what) const
{
  tokentext::invalid("record \"" + m_keyword + "\" ends before its " + what +
                     tokentext::at(m_file.m_tokens[m_end].offset));
}

// Takes the next blank-separated word of a literal, opening a new literal token when none is in
// progress. False means that nothing was taken, because the data is SAT or another kind of token
// is next; the caller then reads an ordinary token.
bool FieldCursor::readLiteralWord(std::string& word, const char* what)
{
  if (!m_file.m_binary) return false;
  if (m_literalLeft == 0) {
    if (m_next >= m_end || m_file.m_tokens[m_next].kind != Token::kLiteral) return false;
    const Token& t = m_file.m_tokens[m_next++];
    // The text starts five bytes into the token: a literal of length 12 has 7 bytes of text.
    m_literal = m_data + t.offset + 5;
    m_literalLeft = t.length - 5;
  }
  while (m_literalLeft > 0 && tokentext::isBlank(static_cast<unsigned char>(*m_literal))) {
    ++m_literal;
    --m_literalLeft;
  }
  // Reached for a literal that is empty or holds blanks only.
  if (m_literalLeft == 0)
    tokentext::invalid(std::string("the text of record \"") + m_keyword + "\" ends before its " + what);
  const char* start = m_literal;
  while (m_literalLeft > 0 && !tokentext::isBlank(static_cast<unsigned char>(*m_literal))) {
    ++m_literal;
    --m_literalLeft;
  }
  word.assign(start, std::size_t(m_literal - start));
  // The blanks behind the word are dropped at once, so that m_literalLeft is 0 after the last
  // word. Otherwise the next read would find only blanks left and fail, instead of going on to the
  // next token.
  while (m_literalLeft > 0 && tokentext::isBlank(static_cast<unsigned char>(*m_literal))) {
    ++m_literal;
    --m_literalLeft;
  }
  return true;
}

std::int32_t FieldCursor::ref(const char* what, std::uint32_t* offset)
{
  if (atLiteral()) return literalRef(what, offset);
  const Token& t = next(what);
  if (t.kind != Token::kRef)
    tokentext::invalid(std::string("expected a reference for the ") + what + tokentext::at(t.offset));
  if (offset) *offset = t.offset;
  // The SAB index is the four bytes behind the tag byte; the SAT one is parsed from the token's
  // text.
  return m_file.m_binary ? tokentext::le32(m_data + t.offset + 1)
                         : tokentext::satRefIndex(m_data + t.offset, t.length);
}

std::int32_t FieldCursor::literalRef(const char* what, std::uint32_t* offset)
{
  std::string word;
  readLiteralWord(word, what);
  // Twelve characters are enough for "$", a minus sign and ten digits. "$-1" passes, while "$" and
  // "$-" do not.
  bool digits = word.size() > 1 && word[0] == '$' && word.size() <= 12;
  for (std::size_t i = 1; i < word.size(); ++i)
    if (!((word[i] >= '0' && word[i] <= '9') || (i == 1 && word[i] == '-' && word.size() > 2))) digits = false;
  if (!digits)
    tokentext::invalid(std::string("expected a reference for the ") + what + " in record \"" + m_keyword +
                       "\"");
  // The reference has no token of its own inside a literal, so no offset can be given for it.
  if (offset) *offset = 0;
  return tokentext::satRefIndex(word.data(), std::uint32_t(word.size()));
}

std::int32_t FieldCursor::integer(const char* what)
{
  std::string word;
  if (literalWord(word, what)) {
    // The text is parsed as a real and must then be whole: 4.5 is refused. The range is tested
    // before the cast, because converting a double that does not fit a 32-bit integer is
    // undefined.
    double value = 0;
    if (!tokentext::parseSatNumber(word.data(), word.size(), &value) || value != std::floor(value) ||
        (value < -2147483648.0 || value > 2147483647.0))
      tokentext::invalid(std::string("expected an integer for the ") + what + " in record \"" + m_keyword +
                         "\"");
    return std::int32_t(value);
  }
  const Token& t = next(what);
  if (m_file.m_binary) {
    // An enumeration token holds its value in the same four bytes, so it is taken as an integer
    // too.
    if (t.kind != Token::kLong && t.kind != Token::kEnum)
      tokentext::invalid(std::string("expected an integer for the ") + what + tokentext::at(t.offset));
    return tokentext::le32(m_data + t.offset + 1);
  }
  double value = 0;
  if (t.kind != Token::kSatNumber || !tokentext::parseSatNumber(m_data + t.offset, t.length, &value) ||
      value != std::floor(value) || (value < -2147483648.0 || value > 2147483647.0))
    tokentext::invalid(std::string("expected an integer for the ") + what + tokentext::at(t.offset));
  return std::int32_t(value);
}

std::int64_t FieldCursor::integer64(const char* what)
{
  std::string word;
  std::int64_t value = 0;
  if (literalWord(word, what)) {
    // Parsed as an integer from the start: a double would lose digits above 2^53.
    if (!tokentext::parseSatInteger64(word.data(), word.size(), &value))
      tokentext::invalid(std::string("expected an integer for the ") + what + " in record \"" + m_keyword +
                         "\"");
    return value;
  }
  const Token& t = next(what);
  if (m_file.m_binary) {
    // A 32-bit token is accepted and widened with its sign.
    if (t.kind == Token::kLong) return tokentext::le32(m_data + t.offset + 1);
    if (t.kind != Token::kLong64)
      tokentext::invalid(std::string("expected an integer for the ") + what + tokentext::at(t.offset));
    std::uint64_t bits = 0;
    // The lowest byte comes first, behind the tag, so the loop runs from byte 8 down to byte 1:
    // bytes 2, 1 and six zeros give 258.
    for (int i = 8; i >= 1; --i) bits = bits << 8 | static_cast<unsigned char>(m_data[t.offset + std::uint32_t(i)]);
    return std::int64_t(bits);
  }
  if (t.kind != Token::kSatNumber || !tokentext::parseSatInteger64(m_data + t.offset, t.length, &value))
    tokentext::invalid(std::string("expected an integer for the ") + what + tokentext::at(t.offset));
  return value;
}

// Refuses infinity and NaN from each source. Callers build on this: a NaN would pass a check such
// as "value < previous", which is false for it.
double FieldCursor::real(const char* what)
{
  std::string word;
  if (literalWord(word, what)) {
    double value = 0;
    if (!tokentext::parseSatNumber(word.data(), word.size(), &value))
      tokentext::invalid(std::string("expected a real for the ") + what + " in record \"" + m_keyword + "\"");
    if (!std::isfinite(value))
      tokentext::invalid(std::string("the ") + what + " is not a finite number in record \"" + m_keyword +
                         "\"");
    return value;
  }
  const Token& t = next(what);
  bool finite = true;
  double value = 0;
  if (m_file.m_binary) {
    // SAB has to hold a double here; an integer token is not converted.
    if (t.kind != Token::kDouble)
      tokentext::invalid(std::string("expected a real for the ") + what + tokentext::at(t.offset));
    value = tokentext::le64(m_data + t.offset + 1, &finite);
  } else {
    if (t.kind != Token::kSatNumber || !tokentext::parseSatNumber(m_data + t.offset, t.length, &value))
      tokentext::invalid(std::string("expected a real for the ") + what + tokentext::at(t.offset));
    finite = std::isfinite(value);
  }
  if (!finite)
    tokentext::invalid(std::string("the ") + what + " is not a finite number" + tokentext::at(t.offset));
  return value;
}

void FieldCursor::position(double xyz[3], const char* what)
{
  // SAB may hold the three coordinates in one token. It is looked for only when no literal is in
  // progress, as the words left there come first; otherwise three reals are read.
  if (m_file.m_binary && m_literalLeft == 0 && m_next < m_end &&
      (m_file.m_tokens[m_next].kind == Token::kPosition || m_file.m_tokens[m_next].kind == Token::kVector)) {
    const Token& t = m_file.m_tokens[m_next++];
    for (int i = 0; i < 3; ++i) {
      bool finite = true;
      // The coordinates lie 1, 9 and 17 bytes into the token.
      xyz[i] = tokentext::le64(m_data + t.offset + 1 + 8 * i, &finite);
      if (!finite)
        tokentext::invalid(std::string("the ") + what + " is not a finite number" + tokentext::at(t.offset));
    }
    return;
  }
  for (int i = 0; i < 3; ++i) xyz[i] = real(what);
}

// Accepts either name in any case, or 1 and 0, from text; SAB has tokens of its own for the two
// values.
bool FieldCursor::logical(const char* trueName, const char* falseName, const char* what)
{
  std::string literal;
  if (literalWord(literal, what)) {
    if (tokentext::equalsIgnoringCase(literal, trueName) || literal == "1") return true;
    if (tokentext::equalsIgnoringCase(literal, falseName) || literal == "0") return false;
    tokentext::invalid(std::string("\"") + literal + "\" is not a logical for the " + what + " in record \"" +
                       m_keyword + "\"");
  }
  const Token& t = next(what);
  if (m_file.m_binary) {
    if (t.kind == Token::kTrue) return true;
    if (t.kind == Token::kFalse) return false;
    // An integer token counts as true for any value but 0.
    if (t.kind == Token::kLong) return tokentext::le32(m_data + t.offset + 1) != 0;
    tokentext::invalid(std::string("expected a logical for the ") + what + tokentext::at(t.offset));
  }
  const std::string word(m_data + t.offset, t.length);
  if (tokentext::equalsIgnoringCase(word, trueName) || word == "1") return true;
  if (tokentext::equalsIgnoringCase(word, falseName) || word == "0") return false;
  tokentext::invalid(std::string("\"") + word + "\" is not a logical for the " + what +
                     tokentext::at(t.offset));
}

std::string FieldCursor::string(const char* what)
{
  const Token& t = next(what);
  const char* p = m_data + t.offset;
  if (m_file.m_binary) {
    // The bytes of the string follow a head of 2, 3 or 5 bytes, depending on the token's kind.
    if (t.kind == Token::kString1) return std::string(p + 2, t.length - 2);
    if (t.kind == Token::kString2) return std::string(p + 3, t.length - 3);
    if (t.kind == Token::kString4) return std::string(p + 5, t.length - 5);
    tokentext::invalid(std::string("expected a string for the ") + what + tokentext::at(t.offset));
  }
  if (t.kind == Token::kString1 || t.kind == Token::kString2 || t.kind == Token::kString4) {
    // "@", the length, one blank, the bytes.
    std::uint32_t i = 1;
    while (i < t.length && p[i] >= '0' && p[i] <= '9') ++i;
    // For "@5 hello" the digits end at index 2, so the string is the 5 bytes from index 3. A token
    // that ends with its digits gives an empty string.
    return i < t.length ? std::string(p + i + 1, t.length - i - 1) : std::string();
  }
  // Before version 700 a SAT string is its length and that many bytes, which the lexer took
  // as words: the words that the length covers make up the string.
  double length = 0;
  if (t.kind != Token::kSatNumber || !tokentext::parseSatNumber(p, t.length, &length) || length < 0 ||
      length != std::floor(length))
    tokentext::invalid(std::string("expected a string for the ") + what + tokentext::at(t.offset));
  // A length beyond the whole data set is refused before it is turned into a count.
  if (length > double(m_file.m_source.size()))
    tokentext::invalid(std::string("the ") + what + " runs past the end of the data" +
                       tokentext::at(t.offset));
  // One separator at most is skipped; further blanks belong to the string. A length of 5 at offset
  // 100 followed by "a b c" gives the bytes from 102 up to 107, and the tokens a, b and c are
  // passed over.
  const std::uint64_t begin = std::uint64_t(t.offset) + t.length + (t.sepLength ? 1 : 0);
  const std::uint64_t end = begin + std::uint64_t(length);
  if (end > m_file.m_source.size())
    tokentext::invalid(std::string("the ") + what + " runs past the end of the data" +
                       tokentext::at(t.offset));
  while (length > 0 && m_next < m_end && m_file.m_tokens[m_next].offset + m_file.m_tokens[m_next].length <= end) ++m_next;
  // Copied from the source and not put together from the tokens, so the blanks between the words
  // are kept.
  return std::string(m_data + begin, std::size_t(end - begin));
}

// Returns the position of the value in names, which ends with a null pointer. Only a word is
// compared with the list: the number of a SAB token, or of SAT data below version 106, is returned
// as it stands, so the caller has to expect values outside the list.
std::int32_t FieldCursor::enumeration(const char* const* names, std::int32_t version, const char* what)
{
  std::int32_t count = 0;
  while (names[count]) ++count;
  std::string word;
  const bool fromLiteral = literalWord(word, what);
  if (!fromLiteral) {
    if (m_file.m_binary) {
      const Token& t = next(what);
      if (t.kind != Token::kEnum)
        tokentext::invalid(std::string("expected an enumeration for the ") + what + tokentext::at(t.offset));
      return tokentext::le32(m_data + t.offset + 1);
    }
    if (version < 106) return integer(what);
    const Token& t = next(what);
    word.assign(m_data + t.offset, t.length);
  }
  for (std::int32_t i = 0; i < count; ++i)
    if (tokentext::equalsIgnoringCase(word, names[i])) return i;
  // A value in the list's range, written as it would be written back.
  for (std::int32_t i = 0; i < count; ++i)
    if (word == std::to_string(i)) return i;
  tokentext::invalid(std::string("\"") + word + "\" is not a value of the " + what + " in record \"" +
                     m_keyword + "\"");
}

// With digits set, a SAT number is taken as an identifier too; the text is returned as it is
// written, in its own case.
std::string FieldCursor::identifier(const char* what, bool digits)
{
  std::string word;
  if (literalWord(word, what)) return word;
  const Token& t = next(what);
  if (!m_file.m_binary) {
    if (t.kind != Token::kSatWord && t.kind != Token::kIdent && !(digits && t.kind == Token::kSatNumber))
      tokentext::invalid(std::string("expected an identifier for the ") + what + tokentext::at(t.offset));
    return std::string(m_data + t.offset, t.length);
  }
  // SAB: leading keyword parts, then the last part (or a string).
  for (const Token* part = &t;; part = &next(what)) {
    if (part->kind == Token::kString1 || part->kind == Token::kIdent) {
      word.append(m_data + part->offset + 2, part->length - 2);
      return word;
    }
    if (part->kind != Token::kIdentPart) break;
    // The parts are joined with hyphens: a part "plane" followed by the last part "surface" gives
    // "plane-surface", as it would be spelled in SAT.
    word.append(m_data + part->offset + 2, part->length - 2);
    word += '-';
  }
  tokentext::invalid(std::string("expected an identifier for the ") + what + tokentext::at(t.offset));
}

// Takes the opening token alone; the fields inside and the closing token are left to the caller.
void FieldCursor::subtypeBegin(const char* what)
{
  const Token& t = next(what);
  if (t.kind != Token::kSubBegin)
    tokentext::invalid(std::string("expected \"{\" before the ") + what + tokentext::at(t.offset));
}

// Reads a count and that many integers, replacing what the vector held; a count of 0 empties it.
void FieldCursor::integers(std::vector<std::int32_t>& values, const char* what)
{
  const std::int32_t n = integer(what);
  // Each value takes a token, or two bytes of a literal.
  if (n < 0 || std::uint64_t(n) > std::uint64_t(m_end - m_next) + m_literalLeft)
    tokentext::invalid("the count " + std::to_string(n) + " of the " + what + " in record \"" + m_keyword +
                       "\" is larger than the record");
  // Resized only after the check, so a count of 1000 with 12 tokens left is refused before memory
  // is asked for.
  values.resize(std::size_t(n));
  for (std::int32_t& v : values) v = integer(what);
}

void FieldCursor::positions(std::vector<double>& xyz, const char* what)
{
  const std::int32_t n = integer(what);
  // Each position takes three tokens, or one literal.
  if (n < 0 || std::uint64_t(n) > std::uint64_t(m_end - m_next) + m_literalLeft)
    tokentext::invalid("the count " + std::to_string(n) + " of the " + what + " in record \"" + m_keyword +
                       "\" is larger than the record");
  // The coordinates are stored flat, three to a position: a count of 2 gives 6 values. The check
  // above allows one token for a position because a SAB token can hold all three.
  xyz.resize(std::size_t(n) * 3);
  for (std::size_t i = 0; i < xyz.size(); i += 3) position(&xyz[i], what);
}

// The return value tells what was stored: a tag number when true, a record reference when false.
// The two are not interchangeable, so callers have to keep them apart.
bool FieldCursor::tagOrigin(std::int32_t* value)
{
  const bool lost = logical("origin_lost", "origin_live", "origin state");
  *value = lost ? integer("tag number") : ref("origin");
  return lost;
}

void FieldCursor::vertedges(std::vector<std::int32_t>& refs, std::vector<std::int32_t>& flags, std::int32_t version)
{
  const std::int32_t n = integer("vertex-edge count");
  // Each entry takes a token at least.
  if (n < 0 || std::uint64_t(n) > std::uint64_t(m_end - m_next) + m_literalLeft)
    tokentext::invalid("the count " + std::to_string(n) + " of the vertex-edge list in record \"" +
                       m_keyword + "\" is larger than the record");
  refs.resize(std::size_t(n));
  // Below version 21200 the record has no flags and each entry keeps the 2 set here, so both
  // vectors have the same length for any version.
  flags.assign(std::size_t(n), 2);
  for (std::int32_t i = 0; i < n; ++i) {
    refs[std::size_t(i)] = ref("vertex-edge reference");
    if (version >= 21200) flags[std::size_t(i)] = integer("vertex-edge flag");
  }
}

void FieldCursor::refinement(Refinement& values, std::int32_t version)
{
  // Older records hold a fixed list without keywords, so the values have to be taken in exactly
  // this order.
  if (version < 107) {
    values.oldLong[0] = integer("refinement value");
    values.oldLong[1] = integer("refinement value");
    for (int field : {Refinement::kFlatness, Refinement::kDsil, Refinement::kStol, Refinement::kNtol, Refinement::kPixarea})
      values.value[field] = real("refinement value");
    values.oldReal = real("refinement value");
    values.oldLast = integer("refinement value");
    return;
  }
  // Each pair takes two tokens: the list ends within the record.
  while (true) {
    const std::string word = string("refinement keyword");
    // A negative result is no field: -2 ends the list, -1 is an unknown keyword and is refused, -3
    // is one whose value is dropped. Fields that the list does not name keep what values held
    // before the call.
    const int field = Refinement::fieldOf(word.data(), word.size());
    if (field == -2) return;
    if (field == -1)
      tokentext::invalid("\"" + word + "\" is not a refinement keyword in record \"" + m_keyword + "\"");
    if (field == -3) {
      // The value still has to be taken, or the next keyword would be read from it.
      integer("refinement value");
      continue;
    }
    values.value[field] = Refinement::isReal(field) ? real("refinement value") : integer("refinement value");
  }
}

// Up to version 105 a bound is a plain number. Later ones put a mark before it: "F" and 2.5 give
// 2.5 and true, while "I" stands alone and gives 0 and false. The 0 is then no bound, so callers
// have to look at the return value.
bool FieldCursor::bound(double* value, std::int32_t version, const char* what)
{
  if (version <= 105) {
    *value = real(what);
    return true;
  }
  if (!logical("F", "I", what)) {
    *value = 0;
    return false;
  }
  *value = real(what);
  return true;
}

// Copies a reference to an earlier sub-type under the same number. That holds only while the
// output numbers its sub-types like the source, hence the checks before anything is written.
void FieldCursor::copySubtypeReference(TokenWriter& w, bool (*accepts)(const std::string& name))
{
  // Taken before the first read moves m_next, as both values describe the place of the reference
  // itself.
  const std::int32_t before = m_file.subtypesBefore(m_next);
  const std::uint32_t here = m_next;
  const std::int32_t number = integer("sub-type number");
  const Token& end = next("end of the sub-type reference");
  if (end.kind != Token::kSubEnd)
    tokentext::invalid("a sub-type reference holds more than its number" + tokentext::at(end.offset));
  const Entity* record = nullptr;
  // Filled by subtypeAt, so in the condition below that call has to come before the name is looked
  // up.
  std::uint32_t token = 0;
  // The sub-type named must be closed before the reference (not one that holds it) and of
  // the family the reference stands in.
  if (number < 0 || number >= before || !m_file.subtypeAt(number, &record, &token) || m_file.subtypeEnd(number) >= here ||
      !accepts(tokentext::lowerCase(m_file.subtypeName(token))))
    splinenames::notConverted("a sub-type reference to number " + std::to_string(number) + ", which names no earlier sub-type of its kind",
                              w.version());
  // If the source had 7 sub-types before this place and only 6 were written, the number could name
  // a different one in the output.
  if (w.subtypesWritten() != before) splinenames::notConverted("a sub-type reference after sub-types not written in full", w.version());
  w.beginSubtype("ref");
  w.writeLong(number);
  w.endSubtype();
}

}  // namespace ACIS
