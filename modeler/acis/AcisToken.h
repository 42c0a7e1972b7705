// ACIS::Token: one token of a SAT or SAB data set, kept as the bytes it was read as (an offset
// and length into the File's source text, or into the File's own text for a token written
// anew), so that a data set goes out again byte for byte.
#pragma once
#include <cstdint>

namespace ACIS {

struct Token
{
  // The SAB tag numbers, and two kinds that only SAT text has (its numbers and its other words
  // carry no type of their own: the record's layout gives it).
  enum Kind : std::uint8_t {
    kLong = 4,
    kDouble = 6,
    kString1 = 7,
    kString2 = 8,
    kString4 = 9,
    kTrue = 10,
    kFalse = 11,
    kRef = 12,
    kIdent = 13,      // the last (or only) part of a keyword or identifier
    kIdentPart = 14,  // a leading part, joined to the next by "-"
    kSubBegin = 15,
    kSubEnd = 16,
    kTerminator = 17,
    kLiteral = 18,
    kPosition = 19,
    kVector = 20,
    kEnum = 21,
    kLong64 = 23,  // an 8-byte integer (a generic attribute's int64 value)
    kSatNumber = 100,
    kSatWord = 101,
    kSatRecordNumber = 102  // "-N" ahead of a numbered SAT record
  };
  std::uint32_t offset = 0;  // where the token's bytes start (SAB: at its tag)
  std::uint32_t length = 0;  // the token's bytes
  std::uint32_t sepLength = 0;  // SAT: the blanks after it, which belong to it
  std::uint8_t kind = 0;
  std::uint8_t ownText = 0;  // 1: the bytes lie in the File's own text, not the source
};

}  // namespace ACIS
