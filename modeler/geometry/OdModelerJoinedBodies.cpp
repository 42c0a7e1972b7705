// Two solid bodies joined into one: the records of both read as tokens (strings kept whole), the
// second's references numbered anew, its lumps chained after the first's and owned by its body.
#include "modeler/geometry/OdModelerJoinedBodies.h"
#include <cctype>
#include <cstdlib>
#include <vector>

namespace
{
struct SatText
{
  std::vector<std::string> header;                // the header's three lines
  std::vector<std::vector<std::string>> records;  // each record's tokens, its "#" left off
};

// The header lines and the records of SAT text without record numbers; false for another form.
bool parseSat(const std::string& text, SatText& sat)
{
  size_t at = 0;
  for (int line = 0; line < 3; ++line) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) return false;
    sat.header.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  std::vector<std::string> record;
  while (at < text.size()) {
    if (std::isspace(static_cast<unsigned char>(text[at]))) {
      ++at;
      continue;
    }
    if (text.compare(at, 16, "End-of-ACIS-data") == 0) return record.empty();
    size_t end = at;
    if (text[at] == '@' && at + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1]))) {
      // A string: its length, a blank and that many characters.
      char* after = nullptr;
      const unsigned long length = std::strtoul(text.c_str() + at + 1, &after, 10);
      end = size_t(after - text.c_str()) + 1 + length;
      if (end > text.size()) return false;
    } else {
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    }
    std::string token = text.substr(at, end - at);
    at = end;
    if (token == "#") {
      if (record.empty()) return false;
      sat.records.push_back(record);
      record.clear();
    } else {
      record.push_back(token);
    }
  }
  return false;
}

bool isReference(const std::string& token) { return token.size() > 1 && token[0] == '$'; }
long referenceOf(const std::string& token) { return std::strtol(token.c_str() + 1, nullptr, 10); }

// The only body record of the text and the records its lump chain runs through; false when it
// has another body, attributes, wires or a chain that does not end.
bool bodyAndLumps(const SatText& sat, long& body, std::vector<long>& lumps)
{
  body = -1;
  for (size_t r = 0; r < sat.records.size(); ++r) {
    if (sat.records[r][0] != "body") continue;
    if (body >= 0 || sat.records[r].size() < 7 || sat.records[r][1] != "$-1" || sat.records[r][5] != "$-1") return false;
    body = long(r);
  }
  if (body < 0) return false;
  for (long lump = referenceOf(sat.records[size_t(body)][4]); lump >= 0; ) {
    if (size_t(lump) >= sat.records.size() || lumps.size() > sat.records.size()) return false;
    const std::vector<std::string>& record = sat.records[size_t(lump)];
    if (record[0] != "lump" || record.size() < 7) return false;
    lumps.push_back(lump);
    lump = referenceOf(record[4]);
  }
  return !lumps.empty();
}
}  // namespace

bool odModelerJoinedSat(const std::string& first, const std::string& second, std::string& out, std::string& reason)
{
  SatText a, b;
  long bodyA = -1, bodyB = -1;
  std::vector<long> lumpsA, lumpsB;
  if (!parseSat(first, a) || !parseSat(second, b) || !bodyAndLumps(a, bodyA, lumpsA) || !bodyAndLumps(b, bodyB, lumpsB) ||
      std::atoi(a.header[0].c_str()) < 700 || std::atoi(a.header[0].c_str()) != std::atoi(b.header[0].c_str())) {
    reason = "the bodies are not SAT text of one version with a body of lumps each";
    return false;
  }
  // The second's records after the first's, its body and transform left out.
  const long transform = isReference(b.records[size_t(bodyB)][6]) ? referenceOf(b.records[size_t(bodyB)][6]) : -1;
  std::vector<long> renumbered(b.records.size(), -1);
  long next = long(a.records.size());
  for (size_t r = 0; r < b.records.size(); ++r)
    if (long(r) != bodyB && long(r) != transform) renumbered[r] = next++;
  for (size_t r = 0; r < b.records.size(); ++r) {
    if (renumbered[r] < 0) continue;
    std::vector<std::string> record = b.records[r];
    for (std::string& token : record) {
      if (!isReference(token)) continue;
      const long target = referenceOf(token);
      if (target < 0) continue;
      // Only its lumps refer to the second body (as their owner, given the first's below).
      if (size_t(target) >= b.records.size() || renumbered[size_t(target)] < 0) {
        if (target == bodyB && record[0] == "lump") continue;
        reason = "a record refers to the second body, its transform or to nothing";
        return false;
      }
      token = "$" + std::to_string(renumbered[size_t(target)]);
    }
    a.records.push_back(record);
  }
  // Every lump of the second owned by the first's body, chained after the first's last lump.
  for (long lump : lumpsB) a.records[size_t(renumbered[size_t(lump)])][6] = "$" + std::to_string(bodyA);
  a.records[size_t(lumpsA.back())][4] = "$" + std::to_string(renumbered[size_t(lumpsB.front())]);
  // The header counts no records (they are read to the end) and one body.
  std::string text = std::to_string(std::atoi(a.header[0].c_str())) + " 0 1 0 \n" + a.header[1] + "\n" + a.header[2] + "\n";
  for (const std::vector<std::string>& record : a.records) {
    for (const std::string& token : record) text += token + " ";
    text += "#\n";
  }
  text += "End-of-ACIS-data\n";
  out.swap(text);
  return true;
}
