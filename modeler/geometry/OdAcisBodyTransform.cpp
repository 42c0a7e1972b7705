// The transform of a body through its transform record: the body's SAT text read again, the
// record's fields (or a new record and the body's reference to it) put in as text.
#include "modeler/geometry/OdAcisBodyTransform.h"
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

std::string odSatTriple(const OdGeVector3d& v) { return odSatNumber(v.x) + " " + odSatNumber(v.y) + " " + odSatNumber(v.z); }
std::string odSatTriple(const OdGePoint3d& p) { return odSatNumber(p.x) + " " + odSatNumber(p.y) + " " + odSatNumber(p.z); }
std::string odSatRef(size_t index) { return "$" + std::to_string(index); }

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

// The values of a transform record: axes, translation, scale and the rotate and reflect flags
// (a uniformly scaled orthogonal matrix has no shear).
struct TransformValues
{
  OdGeVector3d axes[3];
  OdGeVector3d move;
  double scale = 1.0;
  bool rotate = false, reflect = false;
};

TransformValues transformValues(const OdGeMatrix3d& total, double scale)
{
  TransformValues v;
  v.axes[0] = total.getCsXAxis() / scale;
  v.axes[1] = total.getCsYAxis() / scale;
  v.axes[2] = total.getCsZAxis() / scale;
  v.move = total.translation();
  v.scale = scale;
  v.rotate = !v.axes[0].isEqualTo(OdGeVector3d::kXAxis) || !v.axes[1].isEqualTo(OdGeVector3d::kYAxis) ||
             !v.axes[2].isEqualTo(OdGeVector3d::kZAxis);
  v.reflect = v.axes[0].crossProduct(v.axes[1]).dotProduct(v.axes[2]) < 0;
  return v;
}

// The fields of a transform record after its head, as SAT text.
std::string transformFields(const OdGeMatrix3d& total, double scale)
{
  const TransformValues v = transformValues(total, scale);
  std::string out;
  for (const OdGeVector3d& axis : v.axes) out += odSatNumber(axis.x) + " " + odSatNumber(axis.y) + " " + odSatNumber(axis.z) + " ";
  out += odSatNumber(v.move.x) + " " + odSatNumber(v.move.y) + " " + odSatNumber(v.move.z) + " " + odSatNumber(scale) + " ";
  out += v.rotate ? "rotate " : "no_rotate ";
  out += v.reflect ? "reflect " : "no_reflect ";
  out += "no_shear ";
  return out;
}

// The matrix that takes the body where the matrix given takes it, and its scale: false when it
// has none.
bool totalOf(const ACIS::File& file, const OdGeMatrix3d& matrix, OdGeMatrix3d& total, double& scale, std::string& reason)
{
  total = matrix * odAcisBodyPlacement(file);
  scale = total.getCsXAxis().length();
  if (!std::isfinite(scale) || scale <= 0.0) {
    reason = "the transformed body has no size";
    return false;
  }
  return true;
}

void putLe32(std::string& bytes, std::size_t at, std::int32_t value)
{
  for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
}

void putLe64(std::string& bytes, std::size_t at, double value)
{
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) bytes[at + std::size_t(i)] = char((bits >> (8 * i)) & 0xFF);
}

// The end of a token with the blanks that belong to it.
std::size_t tokenEnd(const ACIS::Token& token) { return std::size_t(token.offset) + token.length + token.sepLength; }
}  // namespace

namespace
{
// The file written again in its own version, as SAT text or SAB bytes, and read into copy: its
// body, the matrix that takes the body where the matrix given takes it and that matrix's
// scale. Null with the reason when it does not go to the format or holds no body, or its
// transform record does not read.
const ACIS::Entity* writtenAgain(const ACIS::File& file, bool binary, const OdGeMatrix3d& matrix, std::string& data,
                                 ACIS::File& copy, OdGeMatrix3d& total, double& scale, std::string& reason)
{
  if (!file.write(data, (binary ? ACIS::File::kSab : ACIS::File::kSat) | std::uint32_t(file.version()))) {
    reason = std::string(binary ? "the body does not go to SAB bytes: " : "the body does not go to SAT text: ") + file.lastError();
    return nullptr;
  }
  if (!copy.read(data.data(), data.size())) {
    reason = std::string(binary ? "its SAB bytes do not read: " : "its SAT text does not read: ") + copy.lastError();
    return nullptr;
  }
  const ACIS::Entity* body = copy.firstBody();
  if (!body) {
    reason = "the data holds no body";
    return nullptr;
  }
  double m[16];
  if (body->ref[2] && !copy.transformMatrix(body->ref[2], m)) {
    reason = "the body's transform record does not read";
    return nullptr;
  }
  return totalOf(copy, matrix, total, scale, reason) ? body : nullptr;
}

// Where a new transform record goes: after the last record (its number records, its bytes from
// end), named by the body's third reference (after the attribute, the pattern from 700 on, the
// lump and the wire), the token at.
bool newRecordPlace(const ACIS::File& file, const ACIS::Entity& body, std::int32_t& records, std::size_t& end,
                    std::uint32_t& at, std::string& reason)
{
  const std::vector<ACIS::Token>& tokens = file.tokens();
  records = 0;
  end = 0;
  for (const ACIS::Token& token : tokens)
    if (token.kind == ACIS::Token::kTerminator) {
      ++records;
      end = tokenEnd(token);
    }
  int refs = 0;
  const int wanted = file.version() >= 700 ? 5 : 4;
  for (at = body.fieldBegin; at < body.tokenEnd; ++at)
    if (tokens[at].kind == ACIS::Token::kRef && ++refs == wanted) break;
  if (at >= body.tokenEnd || end == 0) {
    reason = "the body record has no transform reference";
    return false;
  }
  return true;
}
}  // namespace

bool odAcisTransformedSat(const ACIS::File& file, const OdGeMatrix3d& matrix, std::string& sat, std::string& reason)
{
  std::string text;
  ACIS::File plain;
  OdGeMatrix3d total;
  double scale;
  const ACIS::Entity* body = writtenAgain(file, false, matrix, text, plain, total, scale, reason);
  if (!body) return false;
  const ACIS::Entity* record = body->ref[2];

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
    std::int32_t records;
    std::size_t end;
    std::uint32_t at;
    if (!newRecordPlace(plain, *body, records, end, at, reason)) return false;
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

bool odAcisTransformedSab(const ACIS::File& file, const OdGeMatrix3d& matrix, std::string& sab, std::string& reason)
{
  if (!file.isBinary()) {
    reason = "the body is not SAB";
    return false;
  }
  std::string bytes;
  ACIS::File binary;
  OdGeMatrix3d total;
  double scale;
  const ACIS::Entity* body = writtenAgain(file, true, matrix, bytes, binary, total, scale, reason);
  if (!body) return false;
  const TransformValues v = transformValues(total, scale);
  const std::vector<ACIS::Token>& tokens = binary.tokens();
  const bool history = binary.version() >= 700;
  if (!body->ref[2]) {
    // SAB counts no records in its header.
    std::int32_t records;
    std::size_t end;
    std::uint32_t at;
    if (!newRecordPlace(binary, *body, records, end, at, reason)) return false;
    if (tokens[at].length < 5) {
      reason = "the body record has no transform reference";
      return false;
    }
    auto tagged = [](int tag, std::size_t size) { return std::string(1, char(tag)) + std::string(size, '\0'); };
    std::string record = std::string(1, char(ACIS::Token::kIdent)) + char(9) + "transform";
    std::string field = tagged(ACIS::Token::kRef, 4);
    putLe32(field, 1, -1);
    record += field;
    if (history) {
      field = tagged(ACIS::Token::kLong, 4);
      putLe32(field, 1, -1);
      record += field;
    }
    for (const OdGeVector3d& axis : {v.axes[0], v.axes[1], v.axes[2], v.move}) {
      field = tagged(ACIS::Token::kVector, 24);
      for (unsigned k = 0; k < 3; ++k) putLe64(field, 1 + 8 * k, axis[k]);
      record += field;
    }
    field = tagged(ACIS::Token::kDouble, 8);
    putLe64(field, 1, v.scale);
    record += field;
    for (bool flag : {v.rotate, v.reflect, false}) record += char(flag ? ACIS::Token::kTrue : ACIS::Token::kFalse);
    record += char(ACIS::Token::kTerminator);
    putLe32(bytes, tokens[at].offset + 1, records);
    bytes.insert(end, record);
    sab.swap(bytes);
    return true;
  }
  // The record's values after its head, each token rewritten in place: four vectors (axes and
  // translation), the scale and three logicals.
  const double numbers[13] = {v.axes[0].x, v.axes[0].y, v.axes[0].z, v.axes[1].x, v.axes[1].y, v.axes[1].z, v.axes[2].x,
                              v.axes[2].y, v.axes[2].z, v.move.x,    v.move.y,    v.move.z,    v.scale};
  const bool flags[3] = {v.rotate, v.reflect, false};
  const ACIS::Entity* record = body->ref[2];
  const std::uint32_t first = record->fieldBegin + (history ? 2 : 1);
  size_t number = 0, flag = 0;
  for (std::uint32_t i = first; i < record->tokenEnd && i < tokens.size(); ++i) {
    const ACIS::Token& token = tokens[i];
    if (token.ownText) break;
    const std::size_t at = token.offset + 1;  // past the tag
    if ((token.kind == ACIS::Token::kVector || token.kind == ACIS::Token::kPosition) && number + 3 <= 12 &&
        token.length >= 25) {
      for (int k = 0; k < 3; ++k) putLe64(bytes, at + 8 * std::size_t(k), numbers[number++]);
    } else if (token.kind == ACIS::Token::kDouble && number == 12 && token.length >= 9) {
      putLe64(bytes, at, numbers[number++]);
    } else if ((token.kind == ACIS::Token::kTrue || token.kind == ACIS::Token::kFalse) && number == 13 && flag < 3) {
      bytes[token.offset] = char(flags[flag++] ? ACIS::Token::kTrue : ACIS::Token::kFalse);
    } else if (token.kind == ACIS::Token::kLong && number == 13 && flag < 3 && token.length >= 5) {
      bytes[at] = char(flags[flag++] ? 1 : 0);
      bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    } else if (token.kind != ACIS::Token::kTerminator) {
      break;
    }
  }
  if (number != 13 || flag != 3) {
    reason = "the body's transform record is not laid out as expected";
    return false;
  }
  sab.swap(bytes);
  return true;
}
