// Every ACIS data set of the sample drawings: read into the model, written back in its own
// version and format byte for byte, and read again with the same topology and positions; the
// round-trip property holds for each, and for each with its record count raised.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>
#include <memory>
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisBsplineSurface.h"
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisPcurve.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "tests/modeler/acis/acisRoundTrip.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/support/test_data.h"

namespace {

class AcisRealData : public AcisSampleTest
{
};

// The two Files' vertices at the same positions, within 1e-9.
void expectSameVertices(const ACIS::File& a, const ACIS::File& b)
{
  ASSERT_EQ(a.subentityCount(3), b.subentityCount(3));
  for (size_t v = 1; v <= a.subentityCount(3); ++v) {
    double p[3], q[3];
    ASSERT_TRUE(ACIS::File::vertexPosition(a.entityBySubNumber(3, v), p));
    ASSERT_TRUE(ACIS::File::vertexPosition(b.entityBySubNumber(3, v), q));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], q[k], 1e-9);
  }
}

// The intcurves of the two Files (in list order) with the same approximations.
void expectSameIntcurves(const ACIS::File& a, const ACIS::File& b)
{
  ASSERT_EQ(a.entityCount(), b.entityCount());
  for (size_t i = 0; i < a.entityCount(); ++i) {
    if (a.entityAt(i)->kind != ACIS::RecordKind::kIntcurve) continue;
    ASSERT_EQ(b.entityAt(i)->kind, ACIS::RecordKind::kIntcurve);
    std::unique_ptr<OdGeNurbCurve3d> p(ACIS::newGeIntcurve(a, *a.entityAt(i))), q(ACIS::newGeIntcurve(b, *b.entityAt(i)));
    ASSERT_EQ(p == nullptr, q == nullptr);
    if (!p) continue;
    ASSERT_EQ(p->numControlPoints(), q->numControlPoints());
    for (int k = 0; k < p->numControlPoints(); ++k) EXPECT_LE(p->controlPointAt(k).distanceTo(q->controlPointAt(k)), 1e-9);
  }
}

struct Counts
{
  std::map<std::string, int> kinds;
  size_t faces = 0, edges = 0, vertices = 0;
  bool operator==(const Counts& o) const
  {
    return kinds == o.kinds && faces == o.faces && edges == o.edges && vertices == o.vertices;
  }
};

Counts countsOf(const ACIS::File& file)
{
  Counts c;
  for (size_t i = 0; i < file.entityCount(); ++i) ++c.kinds[ACIS::recordKindName(file.entityAt(i)->kind)];
  c.faces = file.subentityCount(1);
  c.edges = file.subentityCount(2);
  c.vertices = file.subentityCount(3);
  return c;
}

TEST_P(AcisRealData, ReadsAndWritesEveryDataSetBackUnchanged)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  std::map<std::string, int> keywords, untyped;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    ACIS::File file;
    std::uint32_t word = 0;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size(), &word)) << file.lastError();
    EXPECT_NE(word, 0u);
    ASSERT_NE(file.firstBody(), nullptr);
    std::string out;
    ASSERT_TRUE(file.write(out, word)) << file.lastError();
    EXPECT_TRUE(out == s.bytes) << "the written data set differs from the one read";
    ACIS::File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_TRUE(countsOf(file) == countsOf(again));
    expectSameVertices(file, again);
    for (size_t i = 0; i < file.entityCount(); ++i) {
      ++keywords[file.entityAt(i)->keyword];
      int count = 0;
      bool complete = false;
      ACIS::RecordLayout::fields(*file.entityAt(i), &count, &complete);
      // An intcurve whose approximation the model reads, a spline surface whose B-spline it
      // reads and a pcurve it reads are typed (they convert field by field).
      const ACIS::Entity& e = *file.entityAt(i);
      ACIS::BsplineSurface surface;
      ACIS::Pcurve pcurve;
      bool reversed = false;
      const bool walked = (e.kind == ACIS::RecordKind::kIntcurve && std::unique_ptr<OdGeNurbCurve3d>(ACIS::newGeIntcurve(file, e)) != nullptr) ||
                          (e.kind == ACIS::RecordKind::kSpline && ACIS::BsplineSurface::ofSpline(file, e, surface, &reversed)) ||
                          (e.kind == ACIS::RecordKind::kPcurve && ACIS::Pcurve::read(file, e, pcurve));
      if (!complete && !walked) ++untyped[e.keyword];
    }
    // The round-trip property, also with a SAT record count larger than the records.
    EXPECT_EQ(acisRoundTripFault(s.bytes), "");
    if (!file.isBinary()) {
      std::string raised = s.bytes;
      const std::size_t count = raised.find(' ') + 1;
      raised.insert(count, "1");
      EXPECT_EQ(acisRoundTripFault(raised), "");
    }
  }
  // The record kinds met, for the table of kinds in the data.
  std::string table;
  for (const auto& k : keywords) table += k.first + "=" + std::to_string(k.second) + " ";
  RecordProperty("acis_keywords", table);
  std::printf("acis-keywords %s %zu data sets: %s\n", GetParam().c_str(), samples.size(), table.c_str());
  // The records whose fields the model does not list (they travel only as their tokens).
  std::string unlisted;
  int unlistedCount = 0;
  for (const auto& k : untyped) {
    unlisted += k.first + "=" + std::to_string(k.second) + " ";
    unlistedCount += k.second;
  }
  std::printf("acis-untyped %s: %d records: %s\n", GetParam().c_str(), unlistedCount, unlisted.c_str());
  // Every record of the data folder's data sets is read field by field.
  EXPECT_EQ(unlistedCount, 0) << unlisted;
}

// The records of a SAT data set as its text gives them: the offset of each record's first
// word, from the first line that starts with the first record's keyword (or a record number)
// to the end marker; a record ends at a "#" word, and a counted string ("@N " and N bytes) is
// passed over whole. Empty when the text has no such line.
std::vector<size_t> satRecordStarts(const std::string& text, const std::string& firstKeyword)
{
  std::vector<size_t> starts;
  size_t at = 0;
  for (size_t line = text.find('\n'); line != std::string::npos; line = text.find('\n', line + 1)) {
    size_t word = line + 1;
    while (word < text.size() && (text[word] == '\r' || text[word] == '\n')) ++word;
    if (text.compare(word, firstKeyword.size() + 1, firstKeyword + " ") == 0 || (word < text.size() && text[word] == '-')) {
      at = word;
      break;
    }
  }
  if (!at) return starts;
  bool inRecord = false;
  while (at < text.size()) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (at >= text.size()) break;
    size_t end = at;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
    const std::string word = text.substr(at, end - at);
    if (!inRecord) {
      if (word.rfind("End-of-", 0) == 0) break;
      starts.push_back(at);
      inRecord = true;
    } else if (word == "#") {
      inRecord = false;
    } else if (word.size() > 1 && word[0] == '@' && std::all_of(word.begin() + 1, word.end(), ::isdigit)) {
      end += 1 + std::stoul(word.substr(1));
    }
    at = end;
  }
  return starts;
}

// Each SAT data set of the samples holds as many records as its text counts, and so does the
// same data set with its records numbered in the longest form a record number takes ("-" and
// ten digits, its index with leading zeros), with the same vertices.
TEST_P(AcisRealData, RecordsReadAsTheirTextCountsThemNumberedOrNot)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  int text = 0;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    ACIS::File file;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size())) << file.lastError();
    if (file.isBinary() || file.numbered() || file.entityCount() == 0) continue;
    ++text;
    // A data set without a header record reads with one made for it in front.
    const bool madeHeader = file.entityAt(0)->keyword == "asmheader" && s.bytes.find("asmheader") == std::string::npos;
    ASSERT_GT(file.entityCount(), size_t(madeHeader));
    const std::vector<size_t> starts = satRecordStarts(s.bytes, file.entityAt(madeHeader ? 1 : 0)->keyword);
    ASSERT_EQ(starts.size() + size_t(madeHeader), file.entityCount()) << s.bytes.substr(0, 100);
    std::string numbered = s.bytes;
    for (size_t i = starts.size(); i-- > 0;) {
      char number[32];
      std::snprintf(number, sizeof number, "-%010zu ", i);
      numbered.insert(starts[i], number);
    }
    ACIS::File again;
    ASSERT_TRUE(again.read(numbered.data(), numbered.size())) << again.lastError();
    EXPECT_TRUE(again.numbered());
    EXPECT_EQ(starts.size() + size_t(madeHeader), again.entityCount());
    expectSameVertices(file, again);
  }
  RecordProperty("sat_data_sets", text);
}

// Whether every record of the File is of a class whose fields the model lists.
bool everyRecordListed(const ACIS::File& file)
{
  for (size_t i = 0; i < file.entityCount(); ++i) {
    int count = 0;
    bool complete = false;
    ACIS::RecordLayout::fields(*file.entityAt(i), &count, &complete);
    if (!complete) return false;
  }
  return true;
}

// Every data set written in the versions that releases 2000 to 2010 store (400, 700, 20800,
// 21500), SAT and SAB, and read again: the same topology, record kinds and vertex positions.
TEST_P(AcisRealData, WritesEveryDataSetInTheOtherVersionsAndFormats)
{
  MC_REQUIRE_SAMPLE(GetParam());
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  int converted = 0, refused = 0;
  for (const AcisSample& s : samples) {
    ACIS::File file;
    std::uint32_t word = 0;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size(), &word)) << file.lastError();
    const Counts counts = countsOf(file);
    for (std::uint32_t version : {400u, 700u, 20800u, 21500u})
      for (std::uint32_t format : {0u, ACIS::File::kSab}) {
        const std::uint32_t target = version | format;
        if ((target & ~ACIS::File::kSat) == (word & ~ACIS::File::kSat)) continue;
        SCOPED_TRACE(s.className + " " + s.handle + " to " + std::to_string(version) + (format ? " SAB" : " SAT"));
        std::string out;
        if (!file.write(out, target)) {
          // Only a record of a class whose fields the model does not list may stop it (code 8),
          // or below 500 a curve or surface kept without its approximation (code 6): both say
          // the data set cannot be converted.
          const bool unlisted = file.lastErrorCode() == ACIS::ABException::kUnknownEntityToOtherVersion;
          EXPECT_TRUE(unlisted || (version < 500 && file.lastErrorCode() == ACIS::ABException::kInternalError)) << file.lastError();
          if (unlisted) {
            EXPECT_FALSE(everyRecordListed(file)) << file.lastError();
          }
          ++refused;
          continue;
        }
        ++converted;
        ACIS::File again;
        std::uint32_t againWord = 0;
        ASSERT_TRUE(again.read(out.data(), out.size(), &againWord)) << again.lastError();
        EXPECT_EQ(againWord & ACIS::File::kVersionMask, version);
        EXPECT_EQ((againWord & ACIS::File::kSab) != 0, format != 0);
        EXPECT_TRUE(countsOf(again) == counts);
        expectSameVertices(file, again);
        expectSameIntcurves(file, again);
        // Back in the version and format read.
        std::string back;
        ASSERT_TRUE(again.write(back, word)) << again.lastError();
        ACIS::File third;
        ASSERT_TRUE(third.read(back.data(), back.size())) << third.lastError();
        EXPECT_TRUE(countsOf(third) == counts);
      }
  }
  std::printf("acis-versions %s: %d written, %d refused (cannot be converted)\n", GetParam().c_str(), converted,
              refused);
  // Every data set of the data folder goes to every other version and format.
  EXPECT_EQ(refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Samples, AcisRealData, ::testing::ValuesIn(acisDataSampleParams()),
                         McSampleName());

}  // namespace
