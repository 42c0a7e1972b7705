// Test helper: the SAT text of a generated body whose first face (the curved one) is turned
// round. With `sameSolid` its surface record's normal is turned too (a cone's sine and cosine,
// a sphere's radius, a torus's minor radius negated): the same solid, described by a surface
// that faces inward and a face reversed on it. Without, only the face is reversed: the body is
// inside out. Empty when the text does not hold what is looked for.
#pragma once
#include <sstream>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"

inline std::string brepNegatedToken(const std::string& token)
{
  if (token == "0") return token;
  return token[0] == '-' ? token.substr(1) : "-" + token;
}

inline std::string brepTurnedSurfaceSat(const ACIS::File& body, bool sameSolid)
{
  std::string text;
  if (!body.write(text, 700 | ACIS::File::kSat)) return std::string();
  const std::string forward = "forward single #";
  const size_t face = text.find("\nface ");
  const size_t sense = face == std::string::npos ? face : text.find(forward, face);
  if (sense == std::string::npos || text.find('\n', face + 1) < sense) return std::string();
  text.replace(sense, forward.size(), "reversed single #");
  if (!sameSolid) return text;
  // The fields to negate, counted from the record's keyword.
  const struct
  {
    const char* keyword;
    std::vector<size_t> fields;
  } records[] = {{"cone-surface", {16, 17}}, {"sphere-surface", {7}}, {"torus-surface", {11}}};
  for (const auto& r : records) {
    const size_t at = text.find(std::string("\n") + r.keyword + " ");
    if (at == std::string::npos) continue;
    const size_t end = text.find('\n', at + 1);
    std::istringstream in(text.substr(at + 1, end - at - 1));
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    std::string line;
    for (size_t k = 0; k < tokens.size(); ++k) {
      bool negate = false;
      for (size_t f : r.fields) negate = negate || f == k;
      line += (k ? " " : "") + (negate ? brepNegatedToken(tokens[k]) : tokens[k]);
    }
    return text.replace(at + 1, end - at - 1, line);
  }
  return std::string();
}
