// Every ACIS data set of the sample drawings: read into the model, written back in its own
// version and format byte for byte, and read again with the same topology and positions.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/support/test_data.h"

namespace {

// Releases before R12 and after 2010, which the drawing reader refuses: the release word of a
// DWG file's first bytes or of a DXF file's $ACADVER.
bool outsideReadReleases(const std::string& relative)
{
  const std::string head = mc_read_file(mc_data_path(relative)).substr(0, 4096);
  for (const char* newer : {"AC1027", "AC1032"})
    if (head.find(newer) != std::string::npos) return true;
  return relative.find("/pre-r12/") != std::string::npos;
}

class AcisRealData : public ::testing::TestWithParam<std::string>
{
};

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
  int skipped = 0;
  std::string reason;
  if (!acisSamplesOf(GetParam(), samples, skipped, reason)) {
    if (outsideReadReleases(GetParam())) GTEST_SKIP() << reason << " (a release the drawing reader does not read)";
    FAIL() << reason;
  }
  if (samples.empty()) GTEST_SKIP() << "no ACIS data in the drawing (" << skipped << " solids without data of their own)";
  std::map<std::string, int> keywords;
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
    for (size_t v = 1; v <= file.subentityCount(3); ++v) {
      double a[3], b[3];
      ASSERT_TRUE(ACIS::File::vertexPosition(file.entityBySubNumber(3, v), a));
      ASSERT_TRUE(ACIS::File::vertexPosition(again.entityBySubNumber(3, v), b));
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], 1e-9);
    }
    for (size_t i = 0; i < file.entityCount(); ++i) ++keywords[file.entityAt(i)->keyword];
  }
  // The record kinds met, for the table of kinds in the data.
  std::string table;
  for (const auto& k : keywords) table += k.first + "=" + std::to_string(k.second) + " ";
  RecordProperty("acis_keywords", table);
  std::printf("acis-keywords %s %zu data sets: %s\n", GetParam().c_str(), samples.size(), table.c_str());
}

INSTANTIATE_TEST_SUITE_P(Samples, AcisRealData, ::testing::ValuesIn(mc_sample_params({"dwg", "dxf"}, {".dwg", ".dxf", ".dxfb"})),
                         McSampleName());

}  // namespace
