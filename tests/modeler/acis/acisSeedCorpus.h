// The seed corpus of the ACIS fuzz targets, made from generated bodies: sheets as SAT (also with
// a face on a spline surface, and with that spline shared by a second face through a sub-type
// reference), those sheets written as SAB in versions 700 and 21500, and a small SAB data set
// with a 64-bit integer attribute (the SAB inputs without the binary marker, which the target
// adds). The seed tool writes it into the corpus folders; the round-trip test reads it whole.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisGeneratedBody.h"

struct AcisSeedCorpus
{
  std::map<std::string, std::string> sat, sab;  // file name: bytes
  bool complete = true;                         // false when a SAB form could not be written
};

namespace acisSeed {
inline void tag32(std::string& s, int tag, std::int32_t v)
{
  if (tag >= 0) s += char(tag);
  for (int i = 0; i < 4; ++i) s += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
}

inline void real(std::string& s, double d)
{
  s += char(6);
  char b[8];
  std::memcpy(b, &d, 8);
  s.append(b, 8);
}

inline void word(std::string& s, int tag, const char* text)
{
  s += char(tag);
  s += char(std::strlen(text));
  s += text;
}

}  // namespace acisSeed

inline AcisSeedCorpus acisSeedCorpus()
{
  using namespace acisSeed;
  AcisSeedCorpus corpus;
  corpus.sat["sheet-1x1.sat"] = acisGeneratedSheet(1, 1);
  corpus.sat["sheet-2x3.sat"] = acisGeneratedSheet(2, 3);
  corpus.sat["sheet-spline.sat"] = acisSheetWith(acisExactPatch(1.0));
  // The spline shared by a second face through a sub-type reference.
  std::string shared = acisSheetWith(acisExactPatch(1.0));
  const std::string secondPlane = "plane-surface $-1 -1 $-1 1 0 0 0 0 1 1 0 0 forward_v I I I I #";
  const std::size_t at = shared.find(secondPlane);
  if (at != std::string::npos) shared.replace(at, secondPlane.size(), "spline-surface $-1 -1 $-1 reversed { ref 0 } I I I I #");
  corpus.sat["sheet-shared-spline.sat"] = shared;
  const std::string marker = "ACIS BinaryFile";
  int n = 0;
  for (const std::string& text : {acisGeneratedSheet(1, 1), acisGeneratedSheet(2, 3), shared}) {
    ACIS::File file;
    for (const std::uint32_t version : {700u, 21500u}) {
      std::string out;
      if (!file.read(text.data(), text.size()) || !file.write(out, ACIS::File::kSab | version) ||
          out.compare(0, marker.size(), marker) != 0)
        corpus.complete = false;
      else
        corpus.sab["sheet-" + std::to_string(n) + ".sab"] = out.substr(marker.size());
      ++n;
    }
  }
  std::string s;
  for (std::int32_t v : {700, 0, 1, 0}) tag32(s, -1, v);
  for (const char* t : {"seed", "ACIS 7.00 NT", "today"}) word(s, 7, t);
  real(s, 1.0);
  real(s, 1e-6);
  real(s, 1e-10);
  word(s, 13, "body");
  tag32(s, 12, -1);
  tag32(s, 4, -1);
  for (int i = 0; i < 4; ++i) tag32(s, 12, i == 1 ? 2 : -1);
  s += char(17);
  word(s, 14, "plane");
  word(s, 13, "surface");
  tag32(s, 12, -1);
  tag32(s, 4, -1);
  tag32(s, 12, -1);
  s += char(19);
  for (int i = 0; i < 3; ++i) {
    double d = i;
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
  }
  s += char(10);
  s += char(15);
  word(s, 13, "exactcur");
  s += char(16);
  s += char(17);
  word(s, 13, "lump");
  tag32(s, 12, -1);
  tag32(s, 4, -1);
  for (std::int32_t r : {-1, -1, -1, 0}) tag32(s, 12, r);
  s += char(17);
  // A 64-bit integer attribute on the body (tag 23).
  for (const char* part : {"int64_attrib", "name_attrib", "gen"}) word(s, 14, part);
  word(s, 13, "attrib");
  tag32(s, 12, -1);
  tag32(s, 4, -1);
  for (std::int32_t r : {-1, -1, 0}) tag32(s, 12, r);
  for (std::int32_t action : {2, 4, 1, 2}) tag32(s, 21, action);
  word(s, 7, "AcProfileEdgeIndex");
  s += char(23);
  for (int i = 0; i < 8; ++i) s += char(i == 0 ? 3 : 0);
  s += char(17);
  for (const char* part : {"End", "of", "ACIS"}) word(s, 14, part);
  word(s, 13, "data");
  corpus.sab["small.sab"] = s;
  return corpus;
}
