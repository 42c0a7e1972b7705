// The SAB to SAT transcoder against the model's writer: for every data set it takes, the same
// text as reading the SAB into the model and writing it as SAT of its own version; for what it
// does not take, no text (the model then converts the body).
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSabToSat.h"
#include "tests/modeler/acis/acisSamples.h"
#include "tests/support/test_data.h"

namespace {

// The save date of both writers fixed, so that two writes a second apart give the same header.
void fixClock() { setenv("SOURCE_DATE_EPOCH", "1700000000", 1); }

// What the model writes for the SAB data (read as one body, written as SAT of its own version);
// false when it does not read or write.
bool modelSat(const std::string& sab, std::string& sat)
{
  ACIS::File file;
  std::uint32_t word = 0;
  if (!file.read(sab.data(), sab.size(), &word, true)) return false;
  return file.write(sat, (word & ACIS::File::kVersionMask) | ACIS::File::kSat);
}

// The transcoder's answer for the data compared with the model's: the same text when it takes
// the data; taken counts the data sets it took.
void expectSameAsModel(const std::string& sab, int& taken)
{
  std::string fast, model;
  const bool fastDone = ACIS::sabToSat(sab.data(), sab.size(), fast);
  const bool modelDone = modelSat(sab, model);
  if (!fastDone) return;
  ++taken;
  ASSERT_TRUE(modelDone) << "the transcoder took data the model does not convert";
  EXPECT_EQ(fast, model);
}

// A body of one planar face bounded by a line and an elliptical arc, no attributes.
const char kHalfDisc[] =
    "700 0 1 0\n@4 test @11 ACIS 7.0 NT @24 Thu Jan 01 00:00:00 2026\n1 9.9999999999999995e-07 1e-10\n"
    "body $-1 -1 $-1 $1 $-1 $-1 #\n"
    "lump $-1 -1 $-1 $-1 $2 $0 #\n"
    "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward double out #\n"
    "loop $-1 -1 $-1 $-1 $6 $3 #\n"
    "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 -1 $-1 $7 $7 $-1 $8 forward $4 $-1 #\n"
    "coedge $-1 -1 $-1 $6 $6 $-1 $9 forward $4 $-1 #\n"
    "edge $-1 -1 $-1 $10 -2 $11 2 $6 $12 forward @7 unknown #\n"
    "edge $-1 -1 $-1 $11 0 $10 3.1415926535897931 $7 $13 forward @7 unknown #\n"
    "vertex $-1 -1 $-1 $8 $14 #\n"
    "vertex $-1 -1 $-1 $8 $15 #\n"
    "straight-curve $-1 -1 $-1 0 0 0 0.5 0 0 I I #\n"
    "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 1 0 0 1 I I #\n"
    "point $-1 -1 $-1 -1 0 0 #\n"
    "point $-1 -1 $-1 1 0 0 #\n"
    "End-of-ACIS-data\n";

// The half disc as SAB of the version (the model's own conversion).
std::string halfDiscSab(std::uint32_t version)
{
  ACIS::File file;
  std::string sab;
  if (!file.read(kHalfDisc, sizeof(kHalfDisc) - 1) || !file.write(sab, version | ACIS::File::kSab)) return std::string();
  return sab;
}

TEST(AcisSabToSat, TakesPlainBodiesOfEveryVersionAsTheModelWritesThem)
{
  fixClock();
  for (std::uint32_t version : {400u, 700u, 20800u, 21200u, 21500u}) {
    SCOPED_TRACE(version);
    const std::string sab = halfDiscSab(version);
    ASSERT_FALSE(sab.empty());
    int taken = 0;
    ASSERT_NO_FATAL_FAILURE(expectSameAsModel(sab, taken));
    EXPECT_EQ(taken, 1);
  }
}

TEST(AcisSabToSat, LeavesToTheModelWhatItDoesNotTake)
{
  fixClock();
  const std::string sab = halfDiscSab(21500);
  ASSERT_FALSE(sab.empty());
  std::string out;
  // Every cut of the data: never taken (no end marker), never a crash.
  for (std::size_t n = 0; n < sab.size(); ++n) EXPECT_FALSE(ACIS::sabToSat(sab.data(), n, out)) << n;
  // SAT text, and a body with a colour attribute (a record of its own fields).
  EXPECT_FALSE(ACIS::sabToSat(kHalfDisc, sizeof(kHalfDisc) - 1, out));
  ACIS::File box;
  std::string boxSab;
  ASSERT_TRUE(box.buildBox(1, 2, 3));
  ASSERT_TRUE(box.write(boxSab, 21500 | ACIS::File::kSab));
  int taken = 0;
  ASSERT_NO_FATAL_FAILURE(expectSameAsModel(boxSab, taken));
  // Changed bytes: each byte of the data set given another value, the answers checked
  // against the model's (what is taken is written as the model writes it).
  for (std::size_t i = 15; i < sab.size(); ++i) {
    std::string changed = sab;
    changed[i] = char(changed[i] ^ 0x5A);
    ASSERT_NO_FATAL_FAILURE(expectSameAsModel(changed, taken)) << i;
  }
}

// A face chain that comes back to itself: the model refuses the data, so the transcoder does.
TEST(AcisSabToSat, RefusesAChainThatComesBackToItself)
{
  fixClock();
  ACIS::File file;
  std::string sab;
  // The SAB form of the data is made from the sound half disc with the one reference changed.
  ASSERT_TRUE(file.read(kHalfDisc, sizeof(kHalfDisc) - 1));
  ASSERT_TRUE(file.write(sab, 21500 | ACIS::File::kSab));
  std::string out;
  ASSERT_TRUE(ACIS::sabToSat(sab.data(), sab.size(), out));
  // The face's next reference made the face itself.
  const std::size_t faceAt = sab.find("\x0d\x04" "face");
  ASSERT_NE(faceAt, std::string::npos);
  // keyword (6 bytes), attribute (5), history (5), pattern (5), then next face (5).
  std::size_t next = faceAt + 6 + 15;
  ASSERT_EQ(sab[next], char(12));
  const std::int32_t self = 4;  // the face (after the asmheader, body, lump and shell)
  for (int b = 0; b < 4; ++b) sab[next + 1 + b] = char((self >> (8 * b)) & 0xFF);
  ACIS::File refused;
  EXPECT_FALSE(refused.read(sab.data(), sab.size(), nullptr, true));
  EXPECT_FALSE(ACIS::sabToSat(sab.data(), sab.size(), out));
}

class AcisSabToSatSamples : public AcisSampleTest
{
};

// Every data set of the data folder: SAB as stored, or the SAB the model makes of SAT text.
TEST_P(AcisSabToSatSamples, WritesEveryBodyItTakesAsTheModelDoes)
{
  MC_REQUIRE_SAMPLE(GetParam());
  fixClock();
  std::vector<AcisSample> samples;
  ASSERT_NO_FATAL_FAILURE(samplesOrSkip(samples, true));
  if (IsSkipped()) return;
  int taken = 0, total = 0;
  for (const AcisSample& s : samples) {
    SCOPED_TRACE(s.className + " " + s.handle);
    ACIS::File file;
    std::uint32_t word = 0;
    ASSERT_TRUE(file.read(s.bytes.data(), s.bytes.size(), &word)) << file.lastError();
    std::string sab = s.bytes;
    if (!(word & ACIS::File::kSab) && !file.write(sab, (word & ACIS::File::kVersionMask) | ACIS::File::kSab)) continue;
    ++total;
    ASSERT_NO_FATAL_FAILURE(expectSameAsModel(sab, taken));
  }
  std::printf("sab-to-sat %s: %d of %d data sets taken\n", GetParam().c_str(), taken, total);
}

INSTANTIATE_TEST_SUITE_P(Samples, AcisSabToSatSamples, ::testing::ValuesIn(acisDataSampleParams()), McSampleName());

}  // namespace
