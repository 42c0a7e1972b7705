// Writing a File in another version or format: the header counts and record for the target,
// the asmheader from 20800, fields that versions add or drop, computed edge parameters and
// vertex end numbers, the transform's SAB literal, and the refusal of records whose fields the
// model does not list.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisTestText.h"

namespace {

using ACIS::File;

std::string written(const File& file, std::uint32_t word)
{
  std::string out;
  EXPECT_TRUE(file.write(out, word)) << file.lastError();
  return out;
}

// The records of a written SAT data set (after its header lines), CR LF removed.
std::string recordsOf(const std::string& sat)
{
  std::string out;
  std::size_t line = 0, start = 0;
  for (std::size_t i = 0; i < sat.size(); ++i)
    if (sat[i] == '\n') {
      if (line++ >= 3) out += sat.substr(start, i - start - 1) + "\n";
      start = i + 1;
    }
  return out;
}

std::string firstLine(const std::string& sat) { return sat.substr(0, sat.find('\r')); }

const char kBox400[] =
    "400 0 1 0 \n4 test 12 ACIS 4.00 NT 0 \n1 1e-06 1e-10 \n"
    "body $-1 $1 $-1 $-1 #\n"
    "lump $-1 $-1 $2 $0 #\n"
    "shell $-1 $-1 $-1 $3 $-1 $1 #\n"
    "face $-1 $-1 $4 $2 $-1 $5 forward double in #\n"
    "loop $-1 $-1 $6 $3 #\n"
    "plane-surface $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "coedge $-1 $6 $6 $-1 $7 reversed $4 $-1 #\n"
    "edge $-1 $8 $9 $6 $10 forward #\n"
    "vertex $-1 $7 $11 #\n"
    "vertex $-1 $7 $12 #\n"
    "straight-curve $-1 1 2 0 2 0 0 I I #\n"
    "point $-1 3 2 0 #\n"
    "point $-1 7 2 0 #\n"
    "End-of-ACIS-data\n";

TEST(AcisVersionWrite, HeaderCountsAndRecordFollowTheTarget)
{
  File file;
  ASSERT_TRUE(file.read(kBox400, std::strlen(kBox400))) << file.lastError();
  EXPECT_EQ(firstLine(written(file, 700)), "700 13 1 0 ");
  EXPECT_EQ(firstLine(written(file, 21199)), "21199 14 2 0 ");
  EXPECT_EQ(firstLine(written(file, 21200)), "21200 14 2 26 ");
  EXPECT_EQ(firstLine(written(file, 21499)), "21499 14 2 26 ");
  EXPECT_EQ(firstLine(written(file, 21500)), "21500 14 2 24 ");
  const std::string sat = written(file, 700);
  EXPECT_NE(sat.find("@33 Vizo Zedavi Zudaviza ACIS Builder @12 ACIS 7.00 NT @24 "), std::string::npos);
  EXPECT_EQ(sat.find("test"), std::string::npos);  // the date and product are the writer's
  // SAB counts no records.
  const std::string sab = written(file, File::kSab | 700);
  ASSERT_GT(sab.size(), 31u);
  EXPECT_EQ(sab.compare(0, 15, "ACIS BinaryFile"), 0);
  const std::int32_t counts[4] = {700, 0, 1, 0};
  EXPECT_EQ(std::memcmp(sab.data() + 15, counts, 16), 0);
}

TEST(AcisVersionWrite, FieldsTheVersionsAddAreFilledAndTheOnesTheyDropLeftOut)
{
  File file;
  ASSERT_TRUE(file.read(kBox400, std::strlen(kBox400))) << file.lastError();
  const std::string at21500 = recordsOf(written(file, 21500));
  EXPECT_EQ(at21500,
            "asmheader $-1 -1 @12 208.0.4.7009 #\n"
            "body $-1 -1 $-1 $2 $-1 $-1 #\n"
            "lump $-1 -1 $-1 $-1 $3 $1 #\n"
            "shell $-1 -1 $-1 $-1 $-1 $4 $-1 $2 #\n"
            "face $-1 -1 $-1 $-1 $5 $3 $-1 $6 forward double out #\n"
            "loop $-1 -1 $-1 $-1 $7 $4 #\n"
            "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
            "coedge $-1 -1 $-1 $7 $7 $-1 $8 reversed $5 $-1 #\n"
            // Parameters along the line from the vertices: (3 - 1) / 2 and (7 - 1) / 2.
            "edge $-1 -1 $-1 $9 1 $10 3 $7 $11 forward @7 unknown #\n"
            "vertex $-1 -1 $-1 $8 0 $12 #\n"
            "vertex $-1 -1 $-1 $8 1 $13 #\n"
            "straight-curve $-1 -1 $-1 1 2 0 2 0 0 I I #\n"
            "point $-1 -1 $-1 3 2 0 #\n"
            "point $-1 -1 $-1 7 2 0 #\n"
            "End-of-ACIS-data \n");
  // Read back and lowered again: the fields of version 400 only.
  File again;
  const std::string full = written(file, 21500);
  ASSERT_TRUE(again.read(full.data(), full.size())) << again.lastError();
  const std::string at400 = recordsOf(written(again, 400));
  EXPECT_NE(at400.find("edge $-1 $8 $9 $6 $10 forward #\n"), std::string::npos) << at400;
  EXPECT_NE(at400.find("vertex $-1 $7 $11 #\n"), std::string::npos) << at400;
  EXPECT_EQ(at400.find("asmheader"), std::string::npos);
}

TEST(AcisVersionWrite, CoedgeSenseBefore202IsAnInteger)
{
  const std::string text =
      "201 0 1 0 \n4 test 12 ACIS 2.01 NT 0 \n1 1e-06 1e-10 \n"
      "body $-1 $-1 $-1 $-1 #\ncoedge $-1 $1 $1 $-1 $-1 7 $-1 $-1 #\nEnd-of-ACIS-data\n";
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  EXPECT_TRUE(file.entityAt(2)->reversed);
  EXPECT_NE(recordsOf(written(file, 202)).find("coedge $-1 $1 $1 $-1 $-1 reversed $-1 $-1 #"), std::string::npos);
  File lowered;
  const std::string at202 = written(file, 202);
  ASSERT_TRUE(lowered.read(at202.data(), at202.size())) << lowered.lastError();
  EXPECT_NE(recordsOf(written(lowered, 201)).find("coedge $-1 $1 $1 $-1 $-1 1 $-1 $-1 #"), std::string::npos);
}

TEST(AcisVersionWrite, SabAndSatCarryTheSameModel)
{
  File file;
  ASSERT_TRUE(file.read(kBox400, std::strlen(kBox400))) << file.lastError();
  const std::string sab = written(file, File::kSab | 21500);
  File binary;
  std::uint32_t word = 0;
  ASSERT_TRUE(binary.read(sab.data(), sab.size(), &word)) << binary.lastError();
  EXPECT_EQ(word, File::kSab | 21500u);
  const std::string sat = written(binary, 21500);
  EXPECT_EQ(recordsOf(sat), recordsOf(written(file, 21500)));
  double xyz[3];
  ASSERT_TRUE(File::vertexPosition(binary.entityBySubNumber(3, 2), xyz));
  EXPECT_EQ(xyz[0], 7.0);
}

TEST(AcisVersionWrite, TransformGoesAsOneSabLiteralAndReadsBack)
{
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $1 #\r\n"
                                      "transform $-1 -1 0 1 0 -1 0 0 0 0 1 10.5 -3 2 2 rotate no_reflect no_shear #\r\n");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const std::string sab = written(file, File::kSab | 700);
  const std::string literal = "0 1 0 -1 0 0 0 0 1 10.5 -3 2 2 rotate no_reflect no_shear ";
  const std::size_t at = sab.find(literal);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(sab[at - 5], char(18));
  File binary;
  ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
  EXPECT_NE(recordsOf(written(binary, 700)).find("transform $-1 -1 0 1 0 -1 0 0 0 0 1 10.5 -3 2 2 rotate no_reflect no_shear #"),
            std::string::npos);
}

TEST(AcisVersionWrite, RecordsWhoseFieldsAreNotListedTravelOnlyBetweenLaterVersionsOfOneFormat)
{
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nmy_own_record $-1 -1 $0 @4 text 2.5 #\r\n"
                                      "fmesh-eye-attrib $-1 -1 $-1 $-1 $0 #\r\n");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const std::string at21500 = written(file, 21500);
  EXPECT_NE(recordsOf(at21500).find("my_own_record $-1 -1 $1 @4 text 2.5 #"), std::string::npos) << at21500;
  EXPECT_NE(recordsOf(at21500).find("fmesh-eye-attrib $-1 -1 $-1 $-1 $1 #"), std::string::npos) << at21500;
  std::string out = "kept";
  for (std::uint32_t word : {400u, File::kSab | 700u}) {
    EXPECT_FALSE(file.write(out, word));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion);
    EXPECT_NE(file.lastError().find("my_own_record"), std::string::npos);
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace

// The attribute classes whose own fields are listed travel to every other version and
// format with their values: colour index, true colour, material, named, RGB colour, id.
TEST(AcisVersionWrite, ListedAttributesTravelWithTheirValues)
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $4 -1 $-1 $-1 $-1 $2 $-1 $10 forward single #\r\n"
      "color-adesk-attrib $-1 -1 $5 $-1 $3 65535 #\r\n"
      "truecolor-adesk-attrib $-1 -1 $6 $4 $3 -1040187392 #\r\n"
      "material-adesk-attrib $-1 -1 $7 $5 $3 7 1 #\r\n"
      "named_attribute-st-attrib $-1 -1 $8 $6 $3 @4 wall #\r\n"
      "rgb_color-st-attrib $-1 -1 $9 $7 $3 0.25 0.5 1 #\r\n"
      "id_attribute-st-attrib $-1 -1 $-1 $8 $3 42 #\r\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n";
  File file;
  const std::string text = acisSat700(records);
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  for (std::uint32_t target : {400u, 21500u, 400u | File::kSab, 21500u | File::kSab}) {
    SCOPED_TRACE(target);
    const std::string out = written(file, target);
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    // Back as version-700 SAT: the records as they were.
    const std::string back = recordsOf(written(again, 700));
    EXPECT_EQ(back.substr(0, back.find("End-of")), recordsOf(text).substr(0, recordsOf(text).find("End-of")));
  }
}
