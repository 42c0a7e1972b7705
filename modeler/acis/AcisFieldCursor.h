// ACIS::FieldCursor: reads the typed fields of one record from its tokens, in SAT or SAB form
// (the File read them). Each read names the field for the message of the error it throws.
// Internal to modeler/acis/.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisRefinement.h"

namespace ACIS {

class TokenWriter;

class FieldCursor
{
public:
  FieldCursor(const File& file, const Entity& entity);
  // A cursor over the record's tokens from the token given (one of the record's own) on.
  FieldCursor(const File& file, const Entity& entity, std::uint32_t firstToken);
  const File& file() const { return m_file; }

  bool atEnd() const { return m_next >= m_end; }
  // Reads past the common head (attribute, history number and pattern from version 700, the
  // geometry count of a curve or surface read with counts), so that the class's fields follow.
  void skipHead();
  // The index of the next token.
  std::uint32_t tokenIndex() const { return m_next; }
  const Token& next(const char* what)
  {
    if (m_next >= m_end) endsBefore(what);
    return m_file.m_tokens[m_next++];
  }
  // A reference's index (-1 for none); offset gets the token's position.
  std::int32_t ref(const char* what, std::uint32_t* offset = nullptr);
  std::int32_t integer(const char* what);
  // An integer of up to 64 bits: SAB tag 23 (or a 4-byte integer), a SAT integer word.
  std::int64_t integer64(const char* what);
  double real(const char* what);
  void position(double xyz[3], const char* what);
  bool logical(const char* trueName, const char* falseName, const char* what);
  std::string string(const char* what);
  // One bound of an interval: up to version 105 a plain real (always bounded); then "F" and
  // the real, or "I" for an unbounded side.
  bool bound(double* value, std::int32_t version, const char* what);
  // A keyword enumeration: before version 106 (SAT) an integer; from 106 a name of the list
  // (without regard to case) or the decimal form of a value in the list's range; in SAB tag
  // 21 and its value.
  std::int32_t enumeration(const char* const* names, std::int32_t version, const char* what);
  // An identifier: a SAT word, a SAB keyword (its parts joined by "-") or a SAB string.
  // With digits, a SAT word made of digits (a name such as "1") is taken too.
  std::string identifier(const char* what, bool digits = false);
  // The "{" that opens a sub-type block.
  void subtypeBegin(const char* what);
  // The tokens of the record not read yet (its terminator left out).
  std::uint32_t tokensLeft() const { return m_end - m_next; }
  // A count and that many integers (a count larger than what the record holds is refused).
  void integers(std::vector<std::int32_t>& values, const char* what);
  // A count and that many positions (three reals each).
  void positions(std::vector<double>& xyz, const char* what);
  // A tag's origin: true with the tag number for "origin_lost", false with the origin
  // reference's index for "origin_live".
  bool tagOrigin(std::int32_t* value);
  // A vertex-edge list: a count, then each reference's index and, from version 21200, its flag
  // (2 before). A count larger than what the record holds is refused.
  void vertedges(std::vector<std::int32_t>& refs, std::vector<std::int32_t>& flags, std::int32_t version);
  // The values of a mesh refinement record.
  void refinement(Refinement& values, std::int32_t version);
  // The rest of a sub-type reference whose "ref" was read (its number and "}"), written as the
  // same reference: a conversion writes every sub-type it meets in full in the order read, so
  // the numbers agree while as many went out as came before in the data set. A number that
  // names no sub-type closed before the reference, or one whose name accepts refuses, is not
  // converted (code 8).
  void copySubtypeReference(TokenWriter& w, bool (*accepts)(const std::string& name));

private:
  [[noreturn]] void endsBefore(const char* what) const;
  // A SAB record may carry fields as one literal of SAT text (tag 18): the words read from it
  // while it lasts. False when no literal is open (one at the cursor is opened).
  bool literalWord(std::string& word, const char* what) { return atLiteral() && readLiteralWord(word, what); }
  // Whether a literal is open or one is at the cursor.
  bool atLiteral() const
  {
    return m_literalLeft != 0 || (m_file.m_binary && m_next < m_end && m_file.m_tokens[m_next].kind == Token::kLiteral);
  }
  bool readLiteralWord(std::string& word, const char* what);
  // A reference read from the literal open or at the cursor.
  std::int32_t literalRef(const char* what, std::uint32_t* offset);

  const File& m_file;
  const char* m_literal = nullptr;
  std::uint32_t m_literalLeft = 0;
  const char* m_data;
  std::uint32_t m_next, m_end;
  const std::string& m_keyword;
  const Entity& m_entity;
};

}  // namespace ACIS
