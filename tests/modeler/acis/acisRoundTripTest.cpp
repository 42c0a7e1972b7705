// The round-trip property over damaged and generated data sets: whatever the reader accepts is
// written in a form that reads again (acisRoundTrip.h). The data sets are the small fixtures,
// the primitives in SAT and SAB, a generated sheet, a few thousand deterministic mutations of
// them, and the fuzz corpus: its seeds, and what the fuzzer kept when MC_ACIS_CORPUS names its
// folder.
#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"
#include "tests/modeler/acis/acisSeedCorpus.h"
#include "tests/modeler/acis/acisTestText.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisRoundTripTestFile {

namespace {

using ACIS::File;

const char kRoundTripBody[] = "body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\nshell $-1 -1 $-1 $-1 $-1 $-1 $-1 $1 #\r\n";

// Data sets the reader accepts whose first writing the reader used to refuse or read otherwise.
TEST(AcisRoundTrip, DataSetsWhoseCountIsLargerThanTheirRecords)
{
  struct Case
  {
    const char* name;
    std::string text;
  };
  // The largest count the records can hold (a record takes at least two bytes) for records
  // that take fewer bytes when written as read: record numbers from 100 numbered from 0 again,
  // references to records that move to the front.
  const auto largestCount = [](const std::string& records) {
    const std::string remaining = records + "End-of-ACIS-data\r\n";
    const std::string counts = "700 " + std::to_string(remaining.size() / 2) + " 1 0";
    return acisSat700(records, counts.c_str());
  };
  std::string numbered = "-100 body $-1 -1 $-1 $-1 $-1 $-1 #\r\n";
  for (int i = 1; i < 8; ++i) numbered += "-" + std::to_string(100 + i) + " point $-1 -1 $-1 0 0 0 #\r\n";
  std::string moved;
  for (int i = 0; i < 12; ++i) moved += "point $-1 -1 $-1 0 0 0 #\r\n";
  moved += "body $-1 -1 $-1 $-1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $-1 $12 #\r\n";
  const Case cases[] = {
      {"numbers that shrink", largestCount(numbered)},
      {"references that shrink", largestCount(moved)},
      {"a count 26 above the records", acisSat700(kRoundTripBody, "700 29 1 0")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File file;
    ASSERT_TRUE(file.read(c.text.data(), c.text.size())) << file.lastError();
    EXPECT_EQ(acisRoundTripFault(c.text), "");
    // The count written is the records'; the rest is as read.
    std::string out;
    ASSERT_TRUE(file.write(out, file.numbered() ? File::kNumbered : 0)) << file.lastError();
    const std::string records = std::to_string(file.entityCount() - 1);
    EXPECT_EQ(out.substr(0, out.find(" \r\n")), "700 " + records + " 1 0");
  }
  // A count that matches, or 0 (read to the end marker), is written as it was read.
  for (const char* counts : {"700 3 1 0", "700 0 1 0"}) {
    const std::string text = acisSat700(kRoundTripBody, counts);
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    std::string out;
    ASSERT_TRUE(file.write(out)) << file.lastError();
    EXPECT_EQ(out, text);
  }
}

// Data sets the fuzz target found that read, but whose text form the reader refused or read
// otherwise: a record number of ten digits ("-3871767367" read as a negative number, so the
// record counted as unnumbered and its number was written as its keyword), and a keyword in
// the form of a record number ("-3" after the record's number: without numbers, as version
// 700 is written, it read as one). Both are refused, as are the largest numbers past 32 bits
// and keywords SAT could not give back; the largest numbers that fit read and come back.
TEST(AcisRoundTrip, DataSetsWhoseTextFormCouldNotBeReadAgainAreRefused)
{
  const struct
  {
    const char* name;
    std::string text;
    const char* error;
  } cases[] = {
      {"a number of ten digits (fuzz, 29 bytes)", std::string("106 1 0 0\n-3871767367\0-1 $0#0", 29),
       "larger than the data can hold"},
      {"a keyword like a number (fuzz, 48 bytes)", std::string("1061 1 0 0 0 0 0 0\0 0 0\n-1 -3 $-1 3 0 1  $00 0#\x1a", 48),
       "a keyword in the form of a record number"},
      {"the first number past 32 bits", "106 1 0 0\n-2147483648 body $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n",
       "larger than the data can hold"},
      {"a keyword like a number, numbered", "106 2 0 0\n-0 body $-1 $-1 $-1 $-1 #\n-1 -70 $-1 #\nEnd-of-ACIS-data\n",
       "a keyword in the form of a record number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    File file;
    EXPECT_FALSE(file.read(c.text.data(), c.text.size()));
    EXPECT_NE(file.lastError().find(c.error), std::string::npos) << file.lastError();
    EXPECT_EQ(acisRoundTripFault(c.text), "");
  }
  for (const char* fits : {"106 1 0 0\n-0 body $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n",
                           "106 1 0 0\n-0 -5x $-1 #\nEnd-of-ACIS-data\n"}) {
    File file;
    ASSERT_TRUE(file.read(fits, std::strlen(fits))) << fits << file.lastError();
    EXPECT_TRUE(file.numbered());
    EXPECT_EQ(acisRoundTripFault(fits), "") << fits;
  }
}

// The seeds of the mutations: small fixtures of several versions, the primitives in SAT and
// SAB of several versions, and a generated sheet.
std::vector<std::string> roundTripSeeds()
{
  std::vector<std::string> out = {
      acisSat700(kRoundTripBody),
      acisSat700(kRoundTripBody, "700 3 1 0"),
      acisSat700("-0 body $-1 -1 $-1 $1 $-1 $-1 #\r\n-1 lump $-1 -1 $-1 $-1 $-1 $0 #\r\n-2 point $-1 -1 $-1 7 8 9 #\r\n"),
      acisGeneratedSheet(1, 2),
  };
  File box;
  if (box.buildBox(1, 2, 3))
    for (std::uint32_t word : {400u, 21500u, File::kSab | 700u, File::kSab | 21500u}) {
      std::string text;
      if (box.write(text, word)) out.push_back(text);
    }
  File torus;
  if (torus.buildTorus(1, 2)) {
    std::string text;
    if (torus.write(text, 106)) out.push_back(text);
  }
  return out;
}

// A deterministic mutation of the seed: bytes replaced by ones that matter to the lexers,
// ranges cut or doubled, the header count changed, the end cut off.
std::string roundTripMutation(const std::string& seed, std::uint64_t& state)
{
  const auto next = [&state](std::uint64_t bound) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return bound ? (state >> 33) % bound : 0;
  };
  static const char kBytes[] = "$-#@ 09{}\n\x0c\x04\x0d\x0e\x11\x07";
  std::string s = seed;
  const int edits = 1 + int(next(3));
  for (int k = 0; k < edits && !s.empty(); ++k) {
    const std::size_t at = std::size_t(next(s.size()));
    const std::size_t length = std::size_t(1 + next(12));
    switch (next(6)) {
      case 0: s[at] = kBytes[next(sizeof(kBytes) - 1)]; break;
      case 1: s.erase(at, length); break;
      case 2: s.insert(at, s.substr(at, length)); break;
      case 3: s.insert(at, std::to_string(next(100000))); break;
      case 4: s.resize(at); break;
      default: {
        // The second header count (SAT) raised.
        const std::size_t blank = s.find(' ');
        if (blank != std::string::npos && blank + 1 < s.size()) s.insert(blank + 1, std::to_string(1 + next(200)));
      }
    }
  }
  return s;
}

TEST(AcisRoundTrip, EveryMutationTheReaderAcceptsWritesAFormThatReadsAgain)
{
  std::uint64_t state = 89;
  int accepted = 0, tried = 0;
  for (const std::string& seed : roundTripSeeds()) {
    ASSERT_EQ(acisRoundTripFault(seed), "");
    for (int m = 0; m < 600; ++m) {
      const std::string text = roundTripMutation(seed, state);
      ++tried;
      File file;
      if (file.read(text.data(), text.size())) ++accepted;
      const std::string fault = acisRoundTripFault(text);
      ASSERT_EQ(fault, "") << "mutation " << m << " of a seed of " << seed.size() << " bytes:\n" << text;
    }
  }
  // The mutations reach the writer: a fair share of them still reads.
  EXPECT_GT(accepted, tried / 20);
  std::printf("acis-round-trip %d mutations, %d accepted by the reader\n", tried, accepted);
}

// The fuzz corpus: the seeds the fuzz targets start from (made here as the seed tool makes
// them), and what the fuzzer kept when MC_ACIS_CORPUS names its folder (fuzz/run.sh keeps it
// in build/fuzz/corpus/acis_sat and acis_sab). The SAB target's inputs lack the binary marker,
// which is put in front as the target does. Each input the reader takes writes a form that
// reads again; the seeds are all taken but one.
TEST(AcisRoundTrip, FuzzCorpus)
{
  const std::string marker = "ACIS BinaryFile";
  const AcisSeedCorpus seeds = acisSeedCorpus();
  ASSERT_TRUE(seeds.complete);
  EXPECT_EQ(4u, seeds.sat.size());
  EXPECT_EQ(7u, seeds.sab.size());
  for (const auto* set : {&seeds.sat, &seeds.sab})
    for (const auto& seed : *set) {
      const std::string text = set == &seeds.sab ? marker + seed.second : seed.second;
      // The small SAB set stops at its plane, which holds a root point only: the fuzzer starts
      // from its attribute records, the reader refuses it.
      File file;
      EXPECT_EQ(seed.first != "small.sab", file.read(text.data(), text.size())) << seed.first << ": " << file.lastError();
      EXPECT_EQ(acisRoundTripFault(text), "") << seed.first;
    }
  const char* folder = std::getenv("MC_ACIS_CORPUS");
  if (!folder || !*folder) return;
  for (const char* sub : {"acis_sat", "acis_sab"}) {
    const std::string dir = std::string(folder) + "/" + sub;
    DIR* d = opendir(dir.c_str());
    if (!d) continue;
    int files = 0;
    while (dirent* entry = readdir(d)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream in(dir + "/" + entry->d_name, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (std::string(sub) == "acis_sab") text = marker + text;
      EXPECT_EQ(acisRoundTripFault(text), "") << dir << "/" << entry->d_name;
      ++files;
    }
    closedir(d);
    std::printf("acis-round-trip corpus %s: %d inputs\n", sub, files);
  }
}

}  // namespace

}  // namespace acisRoundTripTestFile
}  // namespace
