// The transform of a body through its transform record: the body's SAT text read again, the
// record's fields (or a new record and the body's reference to it) put in as text.
#include "modeler/geometry/OdAcisBodyTransform.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include "modeler/acis/AcisFile.h"

std::string odSatNumber(double value)
{
  if (value == 0.0 || !std::isfinite(value)) return "0";  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

OdGeMatrix3d odAcisBodyPlacement(const ACIS::File& file)
{
  OdGeMatrix3d placement;
  const ACIS::Entity* body = file.firstBody();
  double m[16];
  if (body && body->ref[2] && file.transformMatrix(body->ref[2], m))
    for (int row = 0; row < 3; ++row)
      for (int column = 0; column < 4; ++column) placement.entry[row][column] = m[4 * row + column];
  return placement;
}

namespace
{

// The fields of a transform record after its head: axes, translation, scale and the three flags.
std::string transformFields(const OdGeMatrix3d& total, double scale)
{
  const OdGeVector3d axes[3] = {total.getCsXAxis() / scale, total.getCsYAxis() / scale, total.getCsZAxis() / scale};
  const OdGeVector3d move = total.translation();
  std::string out;
  for (const OdGeVector3d& axis : axes) out += odSatNumber(axis.x) + " " + odSatNumber(axis.y) + " " + odSatNumber(axis.z) + " ";
  out += odSatNumber(move.x) + " " + odSatNumber(move.y) + " " + odSatNumber(move.z) + " " + odSatNumber(scale) + " ";
  const bool rotate = !axes[0].isEqualTo(OdGeVector3d::kXAxis) || !axes[1].isEqualTo(OdGeVector3d::kYAxis) ||
                      !axes[2].isEqualTo(OdGeVector3d::kZAxis);
  const bool reflect = axes[0].crossProduct(axes[1]).dotProduct(axes[2]) < 0;
  out += rotate ? "rotate " : "no_rotate ";
  out += reflect ? "reflect " : "no_reflect ";
  out += "no_shear ";
  return out;
}

// The end of a token with the blanks that belong to it.
std::size_t tokenEnd(const ACIS::Token& token) { return std::size_t(token.offset) + token.length + token.sepLength; }
}  // namespace

bool odAcisTransformedSat(const ACIS::File& file, const OdGeMatrix3d& matrix, std::string& sat, std::string& reason)
{
  std::string text;
  if (!file.write(text, ACIS::File::kSat | std::uint32_t(file.version()))) {
    reason = "the body does not go to SAT text: " + file.lastError();
    return false;
  }
  ACIS::File plain;
  if (!plain.read(text.data(), text.size())) {
    reason = "its SAT text does not read: " + plain.lastError();
    return false;
  }
  const ACIS::Entity* body = plain.firstBody();
  if (!body) {
    reason = "the data holds no body";
    return false;
  }
  const ACIS::Entity* record = body->ref[2];
  double m[16];
  if (record && !plain.transformMatrix(record, m)) {
    reason = "the body's transform record does not read";
    return false;
  }
  const OdGeMatrix3d total = matrix * odAcisBodyPlacement(plain);
  const double scale = total.getCsXAxis().length();
  if (!std::isfinite(scale) || scale <= 0.0) {
    reason = "the transformed body has no size";
    return false;
  }

  // Edits by offset in the text, made from the back so that earlier offsets hold.
  std::map<std::size_t, std::pair<std::size_t, std::string>> edits;  // offset -> (length, new text)
  const std::vector<ACIS::Token>& tokens = plain.tokens();
  const bool history = plain.version() >= 700;
  if (record) {
    // The fields after the head (the attribute, and the history number from 700 on) up to the
    // terminator.
    const std::uint32_t first = record->fieldBegin + (history ? 2 : 1);
    const std::uint32_t last = record->tokenEnd - 1;
    if (first >= last || last >= tokens.size() || tokens[last].kind != ACIS::Token::kTerminator) {
      reason = "the body's transform record does not read";
      return false;
    }
    const std::size_t from = tokens[first].offset, to = tokens[last].offset;
    edits[from] = {to - from, transformFields(total, scale)};
  } else {
    // A new record after the last, which the body's third reference (after the attribute, the
    // pattern from 700 on, the lump and the wire) names.
    std::int32_t records = 0;
    std::size_t end = 0;
    for (const ACIS::Token& token : tokens)
      if (token.kind == ACIS::Token::kTerminator) {
        ++records;
        end = tokenEnd(token);
      }
    int refs = 0;
    const int wanted = history ? 5 : 4;
    std::uint32_t at = body->fieldBegin;
    for (; at < body->tokenEnd; ++at)
      if (tokens[at].kind == ACIS::Token::kRef && ++refs == wanted) break;
    if (at >= body->tokenEnd || end == 0) {
      reason = "the body record has no transform reference";
      return false;
    }
    edits[tokens[at].offset] = {tokens[at].length, "$" + std::to_string(records)};
    edits[end] = {0, "transform $-1 " + std::string(history ? "-1 " : "") + transformFields(total, scale) + "#\n"};
    // The header's record count, when it gives one, counts the new record.
    const std::size_t lineEnd = text.find('\n');
    const std::size_t countAt = text.find_first_not_of(' ', text.find(' '));
    if (countAt < lineEnd) {
      const std::size_t countEnd = text.find(' ', countAt);
      const long count = std::strtol(text.c_str() + countAt, nullptr, 10);
      if (count > 0 && countEnd < lineEnd) edits[countAt] = {countEnd - countAt, std::to_string(count + 1)};
    }
  }
  for (auto it = edits.rbegin(); it != edits.rend(); ++it) text.replace(it->first, it->second.first, it->second.second);
  sat.swap(text);
  return true;
}
