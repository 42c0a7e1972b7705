// Writing a File in another version or format: the header counts and record for the target,
// the asmheader from 20800, fields that versions add or drop, computed edge parameters and
// vertex end numbers, the transform's SAB literal, and the refusal of records whose fields the
// model does not list.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>
#include "modeler/acis/AcisException.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisGeGeometry.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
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

// Every version threshold of the header, each a row one below, at and one above it: the header
// record from 200 (the product, version and date texts, then the unit scale and tolerances), the
// asmheader from 20800 (written as record 0 and counted, the body count one more), the flags 0
// up to 21199, 26 from 21200 and 24 from 21500. The box holds 13 records and one body.
TEST(AcisVersionWrite, HeaderCountsAndRecordFollowTheTarget)
{
  File file;
  ASSERT_TRUE(file.read(kBox400, std::strlen(kBox400))) << file.lastError();
  struct Row
  {
    std::int32_t version;
    const char* counts;      // the first line
    bool headerRecord;       // the second and third lines are the header record
    const char* firstRecord; // the keyword of the first entity record
  };
  const Row rows[] = {
      {199, "199 13 1 0 ", false, "body"},           {200, "200 13 1 0 ", true, "body"},
      {201, "201 13 1 0 ", true, "body"},            {20799, "20799 13 1 0 ", true, "body"},
      {20800, "20800 14 2 0 ", true, "asmheader"},   {20801, "20801 14 2 0 ", true, "asmheader"},
      {21199, "21199 14 2 0 ", true, "asmheader"},   {21200, "21200 14 2 26 ", true, "asmheader"},
      {21201, "21201 14 2 26 ", true, "asmheader"},  {21499, "21499 14 2 26 ", true, "asmheader"},
      {21500, "21500 14 2 24 ", true, "asmheader"},  {21501, "21501 14 2 24 ", true, "asmheader"},
  };
  for (const Row& row : rows) {
    const std::string sat = written(file, row.version);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < sat.size();) {
      const std::size_t end = sat.find('\n', at);
      lines.push_back(sat.substr(at, (end == std::string::npos ? sat.size() : end) - at));
      if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
      at = end == std::string::npos ? sat.size() : end + 1;
    }
    ASSERT_GE(lines.size(), 4u) << row.version;
    EXPECT_EQ(row.counts, lines[0]) << row.version;
    char acisVersion[32];
    std::snprintf(acisVersion, sizeof acisVersion, "ACIS %d.%02d NT", int(row.version / 100), int(row.version % 100));
    EXPECT_EQ(row.headerRecord, lines[1].find(acisVersion) != std::string::npos) << row.version << ": " << lines[1];
    const std::string& first = lines[row.headerRecord ? 3 : 1];
    EXPECT_EQ(row.firstRecord, first.substr(0, first.find(' '))) << row.version << ": " << first;
  }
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

// The thresholds of the records' fields the box holds, each a row one below, at and one above:
// the face's sidedness and containment from 105, the shell's wire from 107, the logicals as
// their keywords from 200 (the integers 1 and 0 before), the coedge's sense as a logical from
// 202, the edge's parameters (computed from its vertices) and its convexity text from 500, the
// history number after every record's attribute and the "@" ahead of a string from 700.
TEST(AcisVersionWrite, RecordFieldsFollowTheTargetAtEachThreshold)
{
  File file;
  ASSERT_TRUE(file.read(kBox400, std::strlen(kBox400))) << file.lastError();
  struct Row
  {
    std::int32_t version;
    const char* record;  // the record as written, found by its keyword
  };
  const Row rows[] = {
      {104, "face $-1 $-1 $4 $2 $-1 $5 0 #"},
      {105, "face $-1 $-1 $4 $2 $-1 $5 0 1 0 #"},
      {106, "face $-1 $-1 $4 $2 $-1 $5 0 1 0 #"},
      {106, "shell $-1 $-1 $-1 $3 $1 #"},
      {107, "shell $-1 $-1 $-1 $3 $-1 $1 #"},
      {108, "shell $-1 $-1 $-1 $3 $-1 $1 #"},
      {199, "face $-1 $-1 $4 $2 $-1 $5 0 1 0 #"},
      {200, "face $-1 $-1 $4 $2 $-1 $5 forward double out #"},
      {201, "face $-1 $-1 $4 $2 $-1 $5 forward double out #"},
      {201, "coedge $-1 $6 $6 $-1 $7 1 $4 $-1 #"},
      {202, "coedge $-1 $6 $6 $-1 $7 reversed $4 $-1 #"},
      {203, "coedge $-1 $6 $6 $-1 $7 reversed $4 $-1 #"},
      {499, "edge $-1 $8 $9 $6 $10 forward #"},
      {500, "edge $-1 $8 1 $9 3 $6 $10 forward 7 unknown #"},
      {501, "edge $-1 $8 1 $9 3 $6 $10 forward 7 unknown #"},
      {699, "edge $-1 $8 1 $9 3 $6 $10 forward 7 unknown #"},
      {700, "edge $-1 -1 $-1 $8 1 $9 3 $6 $10 forward @7 unknown #"},
      {701, "edge $-1 -1 $-1 $8 1 $9 3 $6 $10 forward @7 unknown #"},
  };
  for (const Row& row : rows) {
    const std::string records = "\n" + recordsOf(written(file, row.version));
    const std::string keyword(row.record, std::strchr(row.record, ' ') + 1);
    const std::size_t line = records.find("\n" + keyword);
    ASSERT_NE(std::string::npos, line) << row.version << " " << keyword;
    const std::size_t at = line + 1;
    EXPECT_EQ(row.record, records.substr(at, records.find('\n', at) - at)) << row.version;
  }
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

// The attributes of one long, two longs, none, and the generic ones holding a real, a
// position, a vector and an entity travel to the other versions and formats and come back.
TEST(AcisVersionWrite, AttributesOfEveryValueKindTravelWithTheirValues)
{
  const std::string records =
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $4 -1 $-1 $-1 $-1 $2 $-1 $12 forward single #\r\n"
      "display_attribute-st-attrib $-1 -1 $5 $-1 $3 5 #\r\n"
      "ole_attribute-st-attrib $-1 -1 $6 $4 $3 #\r\n"
      "colour-tsl-attrib $-1 -1 $7 $5 $3 3 #\r\n"
      "entityId-bsi-attrib $-1 -1 $8 $6 $3 1 -2 #\r\n"
      "real_attrib-name_attrib-gen-attrib $-1 -1 $9 $7 $3 keep keep_all apply lose @4 mass 1.5 #\r\n"
      "position_attrib-name_attrib-gen-attrib $-1 -1 $10 $8 $3 lose keep_one ignore lose @3 pos 1 2 3 #\r\n"
      "vector_attrib-name_attrib-gen-attrib $-1 -1 $11 $9 $3 copy keep_lost lose lose @3 dir 0 0 1 #\r\n"
      "entity_attrib-name_attrib-gen-attrib $-1 -1 $-1 $10 $3 custom custom custom lose @4 link $2 #\r\n"
      "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n";
  File file;
  const std::string text = acisSat700(records);
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  for (std::uint32_t target : {400u, 21500u, 400u | File::kSab, 21500u | File::kSab}) {
    SCOPED_TRACE(target);
    const std::string out = written(file, target);
    // Below 600 the generic attributes hold no copy action.
    if (target == 400u) {
      EXPECT_NE(out.find("real_attrib-name_attrib-gen-attrib $-1 $9 $7 $3 keep keep_all apply 4 mass 1.5 #"), std::string::npos) << out;
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    const std::string back = recordsOf(written(again, 700));
    EXPECT_EQ(back.substr(0, back.find("End-of")), recordsOf(text).substr(0, recordsOf(text).find("End-of")));
  }
}

// Blend attributes: the fields later versions add get their defaults ("set" setbacks, the
// "default" mode, zero values, "bl_v_auto_unset"), the support surface goes as its definition, and
// back in the source's version each record is as it was.
TEST(AcisVersionWrite, BlendAttributesTakeTheFieldsOfTheTarget)
{
  const std::string round = "const_round-ffblend-blend-sys-attrib";
  const std::string chamfer = "const_chamfer-ffblend-blend-sys-attrib";
  const std::string at106 = "106 0 1 0 \n"
                            "body $-1 $-1 $-1 $-1 #\n"
                            "edge $1 $-1 $-1 $-1 $-1 forward #\n" +
                            round + " $-1 $2 $-1 $1 convex $-1 $-1 0.5 0.25 null_surface 2 #\n" + chamfer +
                            " $-1 $3 $1 $1 concave $1 $-1 1 2 plane 0 0 0 0 0 1 1 0 0 forward_v I I I I 0.5 0.75 #\n"
                            "vblend-blend-sys-attrib $-1 $-1 $2 $1 0.125 slope_continuous #\n"
                            "End-of-ACIS-data\n";
  File file;
  ASSERT_TRUE(file.read(at106.data(), at106.size())) << file.lastError();
  const std::string at21500 = written(file, 21500);
  // (At 21500 the asmheader is record 0: the body is 1, the edge 2.)
  EXPECT_NE(at21500.find(round + " $-1 -1 $3 $-1 $2 convex $-1 $-1 0.5 0.25 0 0 set set 0 0 default null_surface 0 0 2 #"),
            std::string::npos)
      << at21500;
  EXPECT_NE(at21500.find(chamfer + " $-1 -1 $4 $2 $2 concave $2 $-1 1 2 0 0 set set 0 0 default plane 0 0 0 0 0 1 1 0 0 forward_v I I I I "
                                   "0 0 0.5 0.75 #"),
            std::string::npos)
      << at21500;
  EXPECT_NE(at21500.find("vblend-blend-sys-attrib $-1 -1 $-1 $3 $2 0.125 slope_continuous bl_v_auto_unset #"), std::string::npos)
      << at21500;
  // Through SAB and version 400 and back: the same records.
  for (std::uint32_t target : {21500u | File::kSab, 400u | File::kSab, 400u}) {
    SCOPED_TRACE(target);
    const std::string out = written(file, target);
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_EQ(recordsOf(written(again, 21500)), recordsOf(at21500));
  }
  // Written back at 106 from 21500: the fields of 106 only (logicals as integers below 200).
  File back;
  ASSERT_TRUE(back.read(at21500.data(), at21500.size())) << back.lastError();
  const std::string again106 = written(back, 106);
  EXPECT_NE(again106.find(round + " $-1 $2 $-1 $1 convex $-1 $-1 0.5 0.25 null_surface 2 #"), std::string::npos) << again106;
  EXPECT_NE(again106.find("vblend-blend-sys-attrib $-1 $-1 $2 $1 0.125 slope_continuous #"), std::string::npos) << again106;
}

// System attributes: a tag keeps its tag number or its origin reference (renumbered with the
// records), a vertex-edge list its references, with flags from 21200 (2 where the source has none).
TEST(AcisVersionWrite, TagsAndVertexEdgeListsFollowTheRecords)
{
  const std::string text = acisSat700(
      "body $1 -1 $-1 $-1 $-1 $-1 #\r\n"
      "tag-sys-attrib $-1 -1 $2 $-1 $0 origin_live $0 #\r\n"
      "tag-sys-attrib $-1 -1 $3 $1 $0 origin_lost 7 #\r\n"
      "vertedge-sys-attrib $-1 -1 $-1 $2 $0 2 $0 $-1 #\r\n",
      "700 4 1 0");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  EXPECT_EQ(written(file, 700), text);
  const std::string at21500 = written(file, 21500);
  // (At 21500 the asmheader is record 0 and the body record 1.)
  EXPECT_NE(at21500.find("tag-sys-attrib $-1 -1 $3 $-1 $1 origin_live $1 #"), std::string::npos) << at21500;
  EXPECT_NE(at21500.find("tag-sys-attrib $-1 -1 $4 $2 $1 origin_lost 7 #"), std::string::npos) << at21500;
  EXPECT_NE(at21500.find("vertedge-sys-attrib $-1 -1 $-1 $3 $1 2 $1 2 $-1 2 #"), std::string::npos) << at21500;
  for (std::uint32_t target : {21500u | File::kSab, 400u, 400u | File::kSab}) {
    SCOPED_TRACE(target);
    const std::string out = written(file, target);
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_EQ(recordsOf(written(again, 21500)), recordsOf(at21500));
  }
  // A count larger than the record is refused.
  const std::string bad = acisSat700("body $1 -1 $-1 $-1 $-1 $-1 #\r\nvertedge-sys-attrib $-1 -1 $-1 $-1 $0 9 $0 #\r\n", "700 2 1 0");
  File refused;
  EXPECT_FALSE(refused.read(bad.data(), bad.size()));
}

// Healing markers: the flag from version 500 (written "T" or "F", read as false where the source
// lacks it); a flag that does not read leaves the rest of the record as its tokens, which then
// travel only between later versions of one format.
TEST(AcisVersionWrite, HealingMarkersCarryTheirFlagFrom500)
{
  const std::string aggregate = "aggregate_stitch_attribute-aggregate_stitch_base_attribute-attrib_HH-attrib";
  const std::string entity =
      "attrib_hh_face_geombuild-attrib_entity_geombuild-individual_entity_attribute-attrib_HH-attrib";
  const std::string records = "body $1 -1 $-1 $-1 $-1 $-1 #\r\n" + aggregate + " $-1 -1 $2 $-1 $0 T #\r\n" + entity +
                              " $-1 -1 $-1 $1 $0 F #\r\n";
  const std::string text = acisSat700(records);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  EXPECT_EQ(written(file, 700), text);
  for (std::uint32_t target : {400u, 21500u, 21500u | File::kSab}) {
    SCOPED_TRACE(target);
    const std::string out = written(file, target);
    if (target == 400u) {
      EXPECT_NE(out.find(aggregate + " $-1 $2 $-1 $0 #"), std::string::npos) << out;
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    const std::string back = recordsOf(written(again, 700));
    // From 400 the flags come back false.
    EXPECT_NE(back.find(aggregate + " $-1 -1 $2 $-1 $0 " + (target == 400u ? "F" : "T") + " #"), std::string::npos) << back;
    EXPECT_NE(back.find(entity + " $-1 -1 $-1 $1 $0 F #"), std::string::npos) << back;
  }
  // A word that is no flag: read, kept, written back, and refused where its form changes.
  const std::string odd = acisSat700("body $1 -1 $-1 $-1 $-1 $-1 #\r\n" + aggregate + " $-1 -1 $-1 $-1 $0 maybe 3 #\r\n");
  File tolerant;
  ASSERT_TRUE(tolerant.read(odd.data(), odd.size())) << tolerant.lastError();
  EXPECT_EQ(written(tolerant, 700), odd);
  // (At 21500 the asmheader is record 0 and the body record 1.)
  const std::string at21500 = written(tolerant, 21500);
  EXPECT_NE(at21500.find(aggregate + " $-1 -1 $-1 $-1 $1 maybe 3 #"), std::string::npos) << at21500;
  std::string out;
  EXPECT_FALSE(tolerant.write(out, 21500u | File::kSab));
  EXPECT_EQ(tolerant.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion);
}

// A version-106 data set with a display-mesh attribute, a generic attribute and a refinement.
const char kAttributes106[] =
    "106 0 1 0 \n"
    "body $-1 $1 $-1 $-1 #\n"
    "lump $-1 $-1 $2 $0 #\n"
    "shell $-1 $-1 $-1 $3 $1 #\n"
    "face $4 $-1 $-1 $2 $-1 $7 forward single #\n"
    "fmesh-lwd-attrib $-1 $5 $-1 $3 #\n"
    "integer_attrib-name_attrib-gen-attrib $-1 $-1 $4 $3 keep lose apply 4 bdmu 20 #\n"
    "refinement $-1 1 2 0.5 0.25 0.125 0.375 0.75 4 0 #\n"
    "plane-surface $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
    "End-of-ACIS-data\n";

// The group names, the copy action that version 600 adds, and the refinement's keyword form
// from version 107.
TEST(AcisVersionWrite, AttributesAndRefinementTakeTheFormOfTheTarget)
{
  File file;
  ASSERT_TRUE(file.read(kAttributes106, std::strlen(kAttributes106))) << file.lastError();
  const std::string out = recordsOf(written(file, 700));
  EXPECT_NE(out.find("fmesh-eye-attrib $-1 -1 $5 $-1 $3 #"), std::string::npos) << out;
  EXPECT_NE(out.find("integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $4 $3 keep lose apply lose @4 bdmu 20 #"), std::string::npos)
      << out;
  EXPECT_NE(out.find("eye_refinement $-1 -1 @5 grid  1 @3 tri 3 @4 surf 0 @3 adj 0 @4 grad 0 @9 postcheck 0 @4 stol 0.125 "
                     "@4 ntol 0.375 @4 dsil 0.25 @8 flatness 0.5 @7 pixarea 0.75 @4 hmax 0 @6 gridar 0 @5 mgrid 512 @5 ugrid 0 "
                     "@5 vgrid 0 @10 end_fields #"),
            std::string::npos)
      << out;
  // In SAB and back: the same records.
  File binary;
  const std::string sab = written(file, 21500 | File::kSab);
  ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
  const std::string back = recordsOf(written(binary, 700));
  EXPECT_EQ(back.substr(back.find("\n") + 1), out.substr(out.find("\n") + 1));
  // Down to version 106 again: the old names and the positional refinement.
  File again;
  const std::string text700 = written(file, 700);
  ASSERT_TRUE(again.read(text700.data(), text700.size())) << again.lastError();
  const std::string old = recordsOf(written(again, 106));
  EXPECT_NE(old.find("fmesh-lwd-attrib $-1 $5 $-1 $3 #"), std::string::npos) << old;
  EXPECT_NE(old.find("integer_attrib-name_attrib-gen-attrib $-1 $-1 $4 $3 keep lose apply 4 bdmu 20 #"), std::string::npos) << old;
  EXPECT_NE(old.find("refinement $-1 0 0 0.5 0.25 0.125 0.375 0.75 4 0 #"), std::string::npos) << old;
}

// Values an enumeration, a refinement or a count cannot hold are refused with code 2.
TEST(AcisVersionWrite, BadEnumerationsRefinementKeywordsAndCountsAreRefused)
{
  const char* bad[] = {
      "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 keep lose apply nothing @4 bdmu 20 #",
      "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 keep lose apply 4 @4 bdmu 20 #",
      "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 keep lose apply 01 @4 bdmu 20 #",
      "eye_refinement $-1 -1 @5 grid  1 @6 xtreme 3 @10 end_fields #",
      "eye_refinement $-1 -1 @2 ab 1 @10 end_fields #",
      "eye_refinement $-1 -1 @5 grid  1 #",
      "vertex_template $-1 -1 5 1 2 #",
      "vertex_template $-1 -1 -1 #",
  };
  for (const char* record : bad) {
    SCOPED_TRACE(record);
    const std::string text = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + record + "\r\n");
    File file;
    EXPECT_FALSE(file.read(text.data(), text.size()));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData) << file.lastError();
  }
  // The same records well formed read: a value named by its number, "end_fields" in any case.
  for (const char* record : {"integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 keep lose apply 3 @4 bdmu 20 #",
                             "eye_refinement $-1 -1 @5 grid  1 @6 GRIDAR 3 @10 END_FIELDS #", "vertex_template $-1 -1 2 1 2 #"}) {
    SCOPED_TRACE(record);
    const std::string text = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + record + "\r\n");
    File file;
    EXPECT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  }
}

// Data sets whose curve and surface records carry a geometry count after their head: read
// and written back as they are, written without the counts when the setting is changed, and
// with a count of 1 when it is added.
TEST(AcisVersionWrite, GeometryCountsAreReadAndWrittenAsTheSettingSays)
{
  const std::string withCounts = acisSat700(
      "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
      "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
      "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
      "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\r\n"
      "plane-surface $-1 -1 $-1 7 0 0 5 0 0 1 1 0 0 forward_v I I I I #\r\n"
      "straight-curve $-1 -1 $-1 7 1 2 3 0 0 1 I I #\r\n");
  File file;
  file.setGeometryCounts(true);
  ASSERT_TRUE(file.read(withCounts.data(), withCounts.size())) << file.lastError();
  ACIS::SurfaceGeometry plane;
  ASSERT_TRUE(file.surfaceGeometry(file.entityAt(5), plane));
  EXPECT_EQ(plane.origin[2], 5);
  EXPECT_EQ(written(file, 700), withCounts);
  file.setGeometryCounts(false);
  const std::string without = recordsOf(written(file, 700));
  EXPECT_NE(without.find("plane-surface $-1 -1 $-1 0 0 5 0 0 1 1 0 0 forward_v I I I I #"), std::string::npos) << without;
  EXPECT_NE(without.find("straight-curve $-1 -1 $-1 1 2 3 0 0 1 I I #"), std::string::npos) << without;
  // The written set reads without counts, and gets counts of 1 when they are asked for.
  File plain;
  const std::string text = written(file, 700);
  ASSERT_TRUE(plain.read(text.data(), text.size())) << plain.lastError();
  plain.setGeometryCounts(true);
  const std::string again = recordsOf(written(plain, 21500));
  EXPECT_NE(again.find("plane-surface $-1 -1 $-1 1 0 0 5 0 0 1 1 0 0 forward_v I I I I #"), std::string::npos) << again;
}

// A point record ends in one more integer in the data sets whose geometry records carry
// counts: read and kept in SAT and SAB, dropped when written without the counts, 1 where the
// source lacks it; a point without it does not read as such a data set.
TEST(AcisVersionWrite, APointEndsInAnIntegerWhereTheGeometryCarriesCounts)
{
  const std::string body = "body $-1 -1 $-1 $-1 $-1 $-1 #\r\n";
  const std::string counted = acisSat700(body + "point $-1 -1 $-1 1 2 3 5 #\r\n");
  const std::string plain = acisSat700(body + "point $-1 -1 $-1 1 2 3 #\r\n");
  File source;
  source.setGeometryCounts(true);
  ASSERT_TRUE(source.read(counted.data(), counted.size())) << source.lastError();
  for (const std::uint32_t word : {std::uint32_t(700), std::uint32_t(21500), File::kSab | 21500, File::kSab | 700}) {
    SCOPED_TRACE(word);
    const std::string data = written(source, word);
    File file;
    file.setGeometryCounts(true);
    ASSERT_TRUE(file.read(data.data(), data.size())) << file.lastError();
    EXPECT_EQ(written(file, word), data);
    EXPECT_NE(recordsOf(written(file, 700)).find("\npoint $-1 -1 $-1 1 2 3 5 #\n"), std::string::npos);
    file.setGeometryCounts(false);
    EXPECT_NE(recordsOf(written(file, 700)).find("\npoint $-1 -1 $-1 1 2 3 #\n"), std::string::npos);
  }
  File added;
  ASSERT_TRUE(added.read(plain.data(), plain.size())) << added.lastError();
  added.setGeometryCounts(true);
  EXPECT_NE(recordsOf(written(added, 700)).find("\npoint $-1 -1 $-1 1 2 3 1 #\n"), std::string::npos);
  File refused;
  refused.setGeometryCounts(true);
  EXPECT_FALSE(refused.read(plain.data(), plain.size()));
  EXPECT_EQ(refused.lastErrorCode(), ACIS::ABException::kInvalidData) << refused.lastError();
}

// An enumeration value that SAB carries without a name has no SAT text: writing it as SAT
// fails with code 3 instead of giving a data set that does not read.
TEST(AcisVersionWrite, AnEnumerationValueWithoutNameIsNotWrittenAsText)
{
  File file;
  const std::string text = acisSat700(
      "body $-1 -1 $-1 $-1 $-1 $-1 #\r\nname_attrib-gen-attrib $-1 -1 $-1 $-1 $0 lose lose apply lose @4 side #\r\n");
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  std::string sab = written(file, File::kSab | 21500);
  // The merge action's tag-21 value: 1 ("lose" is 0) becomes 131072.
  const std::string lose = std::string("\x15\x00\x00\x00\x00", 5);
  const std::size_t at = sab.find(lose);
  ASSERT_NE(at, std::string::npos);
  sab.replace(at + lose.size(), 5, std::string("\x15\x00\x00\x02\x00", 5));
  File binary;
  ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
  std::string out;
  EXPECT_FALSE(binary.write(out, 700));
  EXPECT_EQ(binary.lastErrorCode(), ACIS::ABException::kNotSupported) << binary.lastError();
  // As SAB it travels, and below version 106 as its number.
  EXPECT_TRUE(binary.write(out, File::kSab | 700)) << binary.lastError();
  EXPECT_TRUE(binary.write(out, 105)) << binary.lastError();
  EXPECT_NE(out.find("$0 0 131072 2 4 side #"), std::string::npos) << out;
}

// Found by the fuzz target: an asmheader record in a data set below version 20800 is written
// back with the others (the record count counts it), and the smallest integer reads as one.
TEST(AcisVersionWrite, AnAsmheaderReadBelow20800AndTheSmallestIntegerTravelBack)
{
  const std::string text = acisSat700(
      "asmheader $-1 -1 @12 208.0.4.7009 #\r\nbody $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
      "integer_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $1 lose lose lose lose @4 side -2147483648 #\r\n",
      "700 3 1 0");
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  EXPECT_EQ(written(file, 700), text);
  File again;
  const std::string sab = written(file, File::kSab | 21500);
  ASSERT_TRUE(again.read(sab.data(), sab.size())) << again.lastError();
  const std::string back = written(again, 700);
  EXPECT_NE(back.find("@4 side -2147483648 #"), std::string::npos) << back;
}

// A 64-bit integer attribute (SAB tag 23, as drawings of later releases store their profile
// indices): read in both forms, written back unchanged and converted between them with its
// value whole, the largest magnitudes included; a SAT value beyond 64 bits is refused.
TEST(AcisVersionWrite, SixtyFourBitIntegerAttributesTravelBetweenTheForms)
{
  for (const char* value : {"0", "-9223372036854775808", "9223372036854775807", "4294967296"}) {
    SCOPED_TRACE(value);
    const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
                                        "int64_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy keep_all ignore copy @4 edge " +
                                            std::string(value) + " #\r\n",
                                        "700 2 1 0");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    EXPECT_EQ(written(file, 700), text);
    const std::string sab = written(file, File::kSab | 21500);
    const std::size_t tag = sab.find(std::string("edge") + char(23));
    ASSERT_NE(tag, std::string::npos);
    File binary;
    ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
    EXPECT_EQ(written(binary, File::kSab | 21500), sab);
    const std::string back = written(binary, 700);
    EXPECT_NE(back.find(std::string("@4 edge ") + value + " #"), std::string::npos) << back;
  }
  const std::string tooLarge = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
                                          "int64_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 copy keep_all ignore copy @4 edge "
                                          "9223372036854775808 #\r\n",
                                          "700 2 1 0");
  File file;
  EXPECT_FALSE(file.read(tooLarge.data(), tooLarge.size()));
}

namespace {

// An intcurve of the exact member on a cone and a plane, with discontinuities, in the form
// the writer gives at version 700.
const char kIntcurve700[] =
    "intcurve-curve $-1 -1 $-1 forward { exactcur full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 "
    "cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I plane 0 0 0 0 0 1 1 0 0 forward_v I I I I "
    "nullbs nubs 1 open 2 0 1 1 1 0 0 1 1 F 0 F 2 1 0.5 2 0.25 0.75 0 F 0 F 2 } F 0 F 2 #\r\n";

// The intcurve record of a SAT data set, to its terminator.
std::string intcurveOf(const std::string& sat)
{
  const std::size_t at = sat.find("intcurve-curve");
  return at == std::string::npos ? std::string() : sat.substr(at, sat.find('#', at) + 1 - at);
}

// An intcurve written in every version and format and back at 700: the same record; its
// sub-type keyword and the shared part follow the version (the revision from 21500, the level
// from 500, the safe range from 107, the discontinuities from 300, the trailing integer from
// 21200); a shared sub-type goes as the same reference; references that name no earlier sub-type
// of their kind are refused with code 8.
TEST(AcisVersionWrite, IntcurvesTakeTheFormOfTheTarget)
{
  const std::string text = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + kIntcurve700);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const struct
  {
    std::uint32_t word;
    const char* part;  // a part of the intcurve record written (SAT only)
  } cases[] = {
      {400, "forward { exactcur nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 cone"},
      {21200, "{ exact_int_cur full nubs"},
      {21500, "{ exact_int_cur 21500 full nubs"},
      {21500, "nullbs nubs 1 open 2 0 1 1 1 0 0 1 1 F 0 F 2 1 0.5 2 0.25 0.75 0 0 F 0 F 2 UNEXTENDED UNEXTENDED } F 0 F 2 #"},
      {File::kSab | 700, nullptr},
      {File::kSab | 21500, nullptr},
      {File::kSab | 400, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    const std::string out = written(file, c.word);
    if (c.part) {
      EXPECT_NE(out.find(c.part), std::string::npos) << out;
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_EQ(intcurveOf(written(again, 700)), intcurveOf(kIntcurve700));
  }
  // A second intcurve sharing the first one's sub-type: the same reference in every form.
  const std::string shared = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + kIntcurve700 +
                                        "intcurve-curve $-1 -1 $-1 reversed { ref 0 } I I #\r\n");
  File sharing;
  ASSERT_TRUE(sharing.read(shared.data(), shared.size())) << sharing.lastError();
  for (std::uint32_t word : {400u, 21500u, File::kSab | 21500u}) {
    File again;
    const std::string out = written(sharing, word);
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    // The same records (the header and the end line are the writer's).
    const auto records = [](const std::string& sat) { return sat.substr(sat.find("body"), sat.find("End-of-ACIS-data") - sat.find("body")); };
    EXPECT_EQ(records(written(again, 700)), records(shared));
  }
  // Refused: a reference to no earlier sub-type, to the sub-type holding it, to one of another kind.
  for (const char* record : {"intcurve-curve $-1 -1 $-1 forward { ref 0 } I I #\r\n",
                             "spline-surface $-1 -1 $-1 forward { ref 0 } I I I I #\r\n",
                             "intcurve-curve $-1 -1 $-1 forward { exactcur full nullbs 0.001 spline forward { ref 0 } I I I I "
                             "null_surface nullbs nullbs I I 0 0 0 I I } I I #\r\n"}) {
    const std::string other = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") +
                                         (std::strncmp(record, "spline", 6) == 0 ? kIntcurve700 : "") + record);
    File refused;
    ASSERT_TRUE(refused.read(other.data(), other.size())) << refused.lastError();
    std::string out;
    EXPECT_FALSE(refused.write(out, 21500));
    EXPECT_EQ(refused.lastErrorCode(), ACIS::ABException::kUnknownEntityToOtherVersion) << refused.lastError();
  }
}

// The data set of the exact intcurve written in 21500 (empty when that fails).
std::string intcurve21500()
{
  File seed;
  const std::string text = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + kIntcurve700);
  std::string out;
  if (!seed.read(text.data(), text.size()) || !seed.write(out, 21500)) return std::string();
  return out;
}

// A spring intcurve's middle edge side, which versions below 21200 cannot hold, goes there as
// "left".
TEST(AcisVersionWrite, ASpringIntcurvesMiddleSideGoesBelow21200AsLeft)
{
  std::string text = intcurve21500();
  ASSERT_FALSE(text.empty());
  const std::size_t open = text.find("{ exact_int_cur"), end = text.find("UNEXTENDED UNEXTENDED ", open);
  ASSERT_NE(end, std::string::npos);
  text.replace(end, std::string("UNEXTENDED UNEXTENDED ").size(), "middle ");
  text.replace(open, std::string("{ exact_int_cur").size(), "{ spring_int_cur");
  // The exact member's parameter range goes too.
  const std::size_t range = text.rfind("F 0 F 2 middle");
  ASSERT_NE(range, std::string::npos);
  text.erase(range, std::string("F 0 F 2 ").size());
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  const std::string out = written(file, 20800);
  EXPECT_NE(intcurveOf(out).find("left }"), std::string::npos) << intcurveOf(out);
  File again;
  ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
  EXPECT_NE(intcurveOf(written(again, 21500)).find(" left }"), std::string::npos);
}

// A helix intcurve (no shared part) travels between 20800, 21200 and 21500: what 21200 adds
// (the axis, two surfaces, two parameter-space curves) made again from the pitch; below 20800 it
// has no form (code 8).
TEST(AcisVersionWrite, HelixIntcurvesTravelFrom20800)
{
  std::string text = intcurve21500();
  ASSERT_FALSE(text.empty());
  const std::size_t open = text.find("{ exact_int_cur"), close = text.find("} F 0 F 2 #", open);
  ASSERT_NE(close, std::string::npos);
  const std::string helix = "{ helix_int_cur 20900 F 0 F 12.5 0 0 0 1 0 0 0 1 0 0 0 2 0 0 0 1 null_surface null_surface nullbs nullbs ";
  text.replace(open, close - open, helix);
  File file;
  ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
  for (std::uint32_t word : {20800u, 21200u, 20800u | File::kSab}) {
    SCOPED_TRACE(word);
    const std::string out = written(file, word);
    if (word == 20800u) {
      EXPECT_NE(out.find("{ helixintcur F 0 F 12.5 0 0 0 1 0 0 0 1 0 0 0 2 0 } F 0 F 2 #"), std::string::npos) << intcurveOf(out);
    }
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    EXPECT_EQ(intcurveOf(written(again, 21500)), intcurveOf(text));
  }
}

// A helix holds no approximation: it hands out the cubic B-spline on its samples (20 a turn, at
// least 10, turned from its first radius vector about its pitch). Below 20800 it is written as
// the law curve of its turns, from 500 over its range at the level "none", below 500 with that
// approximation.
TEST(AcisVersionWrite, HelixIntcurvesGoBelow20800AsLawCurves)
{
  const double pi = 3.14159265358979323846;
  const struct
  {
    double end;
    int samples;
  } cases[] = {{2 * pi, 20}, {pi / 2, 10}, {12.5, 39}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.end);
    std::string text = intcurve21500();
    ASSERT_FALSE(text.empty());
    const std::size_t open = text.find("{ exact_int_cur"), close = text.find("} F 0 F 2 #", open);
    ASSERT_NE(close, std::string::npos);
    char helix[160];
    std::snprintf(helix, sizeof(helix), "{ helix_int_cur 20900 F 0 F %.17g 0 0 0 1 0 0 0 1 0 0 0 2 0 0 0 1 null_surface null_surface nullbs nullbs ", c.end);
    text.replace(open, close - open, helix);
    // Its samples are (cos t, sin t, t / pi): the radius turned by t, a pitch of 2 a turn.
    const auto expectSamples = [&](const File& data) {
      std::unique_ptr<OdGeNurbCurve3d> curve;
      for (std::size_t i = 0; i < data.entityCount(); ++i)
        if (data.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kIntcurve) curve.reset(ACIS::newGeIntcurve(data, *data.entityAt(std::int64_t(i))));
      ASSERT_NE(curve, nullptr);
      ASSERT_EQ(curve->numControlPoints(), c.samples);
      EXPECT_EQ(curve->numKnots(), c.samples + 4);
      EXPECT_EQ(curve->degree(), 3);
      for (int i = 0; i < c.samples; ++i) {
        const double t = c.end * i / (c.samples - 1);
        EXPECT_LE(curve->controlPointAt(i).distanceTo(OdGePoint3d(std::cos(t), std::sin(t), t / pi)), 1e-12) << i;
      }
    };
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    expectSamples(file);
    const std::string law = written(file, 700);
    EXPECT_NE(law.find("{ lawintcur none F 0 F "), std::string::npos) << intcurveOf(law);
    EXPECT_NE(law.find("(VEC(1.000000,0.000000,0.000000)*COS(X)+VEC(0.000000,1.000000,0.000000)*SIN(X))*(1+X*0.000000)+"
                       "X*VEC(0.000000,0.000000,0.318310)+VEC(0.000000,0.000000,0.000000) 0 0 }"),
              std::string::npos)
        << intcurveOf(law);
    File lawCurve;
    ASSERT_TRUE(lawCurve.read(law.data(), law.size())) << lawCurve.lastError();
    for (std::uint32_t word : {400u, 400u | File::kSab}) {
      SCOPED_TRACE(word);
      const std::string out = written(file, word);
      File again;
      ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
      expectSamples(again);
    }
  }
  // Beyond 5,000 turns no approximation (below 500 none to write, code 6); a root far out goes
  // into the law in full.
  std::string text = intcurve21500();
  const std::size_t open = text.find("{ exact_int_cur"), close = text.find("} F 0 F 2 #", open);
  ASSERT_NE(close, std::string::npos);
  text.replace(open, close - open, "{ helix_int_cur 20900 F 0 F 1e9 1e300 0 0 1 0 0 0 1 0 0 0 2 0 0 0 1 null_surface null_surface nullbs nullbs ");
  File far;
  ASSERT_TRUE(far.read(text.data(), text.size())) << far.lastError();
  EXPECT_EQ(std::unique_ptr<OdGeNurbCurve3d>(ACIS::newGeIntcurve(far, *far.entityAt(1))), nullptr);
  const std::string law = written(far, 700);
  char root[400];
  std::snprintf(root, sizeof(root), "+VEC(%.6f,0.000000,0.000000) 0 0 }", 1e300);
  EXPECT_GT(std::strlen(root), 300u);
  EXPECT_NE(law.find(root), std::string::npos) << intcurveOf(law);
  std::string out;
  EXPECT_FALSE(far.write(out, 400));
  EXPECT_EQ(far.lastErrorCode(), ACIS::ABException::kInternalError) << far.lastError();
}

// The other members whose own fields are converted, each written in other versions and forms
// and back at 700: the same record (a projection's interval, which only versions below 21200
// hold, made again from its base curve).
TEST(AcisVersionWrite, MoreIntcurveMembersTravel)
{
  const std::string common = "full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 cone 0 0 0 0 0 1 1 0 0 1 I I 0 1 1 forward I I I I "
                             "plane 0 0 0 0 0 1 1 0 0 forward_v I I I I nullbs nubs 1 open 2 0 1 1 1 0 0 1 1 F 0 F 2 1 0.5 2 0.25 0.75 0 ";
  const struct
  {
    const char* name;  // from 21200
    const char* oldName;
    const char* own;
  } members[] = {
      {"offset_int_cur", "offsetintcur", "straight 0 0 0 1 0 0 I I 0.5 0.25 0 0 1 @8 null_law @1 x 0 "},
      {"persp_silh_int_cur", "perspsil", "1 2 3 "},
      {"para_silh_int_cur", "parasil", "0 0 1 0.5 "},
      {"off_surf_int_cur", "offsurfintcur", "F 0 F 1 F 0 F 1 straight 0 0 0 1 0 0 I I F 0 F 1 0.5 0.25 1 "},
      {"proj_int_cur", "projcur", "straight 0 0 0 1 0 0 F 0 F 2 F 0 F 2 surf1 "},
      {"subset_int_cur", "subsetintcur", "tangent straight 0 0 0 1 0 0 F 0 F 2 "},
      {"spring_int_cur", "blndsprngcur", "right "},
      {"int_int_cur", "surfintcur", ""},
      {"blend_int_cur", "bldcur", "surf2 "},
      {"par_int_cur", "parcur", "surf1 "},
      {"surf_int_cur", "surfcur", "surf2 "},
      {"off_int_cur", "offintcur", "0.5 0.25 "},
      // Its range below 500 is the approximation's, [0, 2].
      {"law_int_cur", "lawintcur", "@3 t*2 1 @4 EDGE straight 0 0 0 1 0 0 I I 0 1 1 @8 null_law "},
  };
  for (const auto& m : members) {
    SCOPED_TRACE(m.name);
    const std::string record = std::string("intcurve-curve $-1 -1 $-1 forward { ") + m.oldName + " " + common + m.own + "} F 0 F 2 #";
    const std::string text = acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n") + record + "\r\n");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    for (std::uint32_t word : {21500u, 21500u | File::kSab, 400u}) {
      SCOPED_TRACE(word);
      const std::string out = written(file, word);
      if (word == 21500u) {
        EXPECT_NE(out.find(std::string("{ ") + m.name + " 21500 full"), std::string::npos) << intcurveOf(out);
      }
      File again;
      ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
      EXPECT_EQ(intcurveOf(written(again, 700)), record);
    }
  }
}


// The split of a rebuilt approximation to the parameter-space curve's span matches a surface
// knot within the curve's knot tolerance: 1e-9, or a third of its smallest knot span when less.
// v = 1 - 5e-10 is taken for the knot 1 (the curve ends on the surface's corner) unless the
// curve's knots lie closer than 3e-9.
TEST(AcisVersionWrite, RebuiltApproximationsSplitWithTheParameterSpaceCurvesKnotTolerance)
{
  const std::string spline = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  const struct
  {
    const char* knots;
    bool onTheCorner;
  } cases[] = {{"0 1 1 1", true}, {"0 1 1e-10 1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.knots);
    const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nintcurve-curve $-1 -1 $-1 forward { exactcur summary 2 0 1 0.001 open " +
                                        spline + "null_surface nubs 1 open 2 " + c.knots + " 0.5 0 0.5 0.99999999950000002 nullbs I I 0 0 0 I I } I I #\r\n");
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    const std::string out = written(file, 400);
    File again;
    ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
    std::unique_ptr<OdGeNurbCurve3d> curve;
    for (std::size_t i = 0; i < again.entityCount(); ++i)
      if (again.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kIntcurve) curve.reset(ACIS::newGeIntcurve(again, *again.entityAt(std::int64_t(i))));
    ASSERT_NE(curve, nullptr);
    OdGeInterval range;
    curve->getInterval(range);
    const double off = curve->evalPoint(range.upperBound()).distanceTo(OdGePoint3d(0.5, 1, 0));
    if (c.onTheCorner) {
      EXPECT_EQ(off, 0.0);
    } else {
      EXPECT_GT(off, 1e-10);
    }
    EXPECT_LT(off, 1e-8);
  }
}

// An intcurve whose base curve is an intcurve, and so on: 64 levels of curves inside curves
// convert; one more is refused (code 2), however the chain is written.
TEST(AcisVersionWrite, CurvesInsideCurvesNestAtMost64Deep)
{
  const std::string common = "full nubs 1 open 2 0 1 2 1 0 0 0 2 0 0 0.001 null_surface null_surface nullbs nullbs F 0 F 2 0 0 0 ";
  const auto chain = [&](int levels) {
    std::string base = "straight 0 0 0 1 0 0 F 0 F 2 ";
    for (int k = 0; k < levels; ++k) base = "intcurve forward { subsetintcur " + common + "tangent " + base + "} F 0 F 2 ";
    return acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nintcurve-curve $-1 -1 $-1 forward { subsetintcur " + common + "tangent " + base +
                      "} F 0 F 2 #\r\n");
  };
  for (const int levels : {64, 65}) {
    SCOPED_TRACE(levels);
    const std::string text = chain(levels);
    File file;
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    std::string out;
    EXPECT_EQ(file.write(out, 21500), levels == 64) << file.lastError();
    if (levels == 65) {
      EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData) << file.lastError();
      EXPECT_NE(file.lastError().find("nested more than 64 deep"), std::string::npos) << file.lastError();
    }
  }
}

// Intcurves held at the level "summary" go below 500 with their approximation rebuilt from an
// iso-parametric parameter-space curve on its surface (the first curve on a spline, else the
// second on a plane or a cone): the surface's curve at the fixed value over the other's span,
// from the curve's first point to its last, over the summary's range. A curve that is not
// iso-parametric leaves nothing to write (code 6).
TEST(AcisVersionWrite, SummaryIntcurvesGoBelow500OnTheirParameterSpaceCurves)
{
  const std::string spline = "spline forward { exactsur full " + acisPatchBlock(1.0) + "0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  const double kHalfPi = 1.5707963267948966, kThirdPi = 1.0471975511965976, kRoot3 = 1.7320508075688772;
  const auto segment = [](const char* points) { return std::string("nubs 1 open 2 0 1 1 1 ") + points + " "; };
  // Closed both ways (its last row of v the first): at u = 0.5 the point (0.5, v (1 - v), v (1 - v)).
  const std::string closed = "spline forward { exactsur full nubs 2 2 closed closed none none 2 2 0 2 1 2 0 2 1 2 0 0 0 0.5 0 0 1 0 0 "
                             "0 0.5 0 0.5 0.5 1 1 0.5 0 0 0 0 0.5 0 0 1 0 0 0 0 0 0 0 0 0 F 0 F 1 F 0 F 1 } I I I I ";
  const std::string cylinder = "cone 0 0 0 0 0 1 1 0 0 1 I I 0 %s 1 forward I I I I ";
  const struct
  {
    const char* what;
    std::string summary, surfaces, pcurves;
    double start, end;  // the curve's range
    OdGePoint3d first, middle, last;
    double inside = -1;  // where the middle point is, when not half way
    double major = 0, minor = 0;  // a torus the whole curve lies on: (radius - major)^2 + z^2 = minor^2
  } cases[] = {
      {"constant u on a spline", "2 0 1", spline + "null_surface ", segment("0.5 0 0.5 1") + "nullbs ", 0, 1,
       OdGePoint3d(0.5, 0, 0), OdGePoint3d(0.5, 0.5, 0.25), OdGePoint3d(0.5, 1, 0)},
      {"running back", "2 0 1", spline + "null_surface ", segment("0.5 1 0.5 0") + "nullbs ", 0, 1,
       OdGePoint3d(0.5, 1, 0), OdGePoint3d(0.5, 0.5, 0.25), OdGePoint3d(0.5, 0, 0)},
      {"constant v, the summary elsewhere", "2 0 0.6", spline + "null_surface ", segment("0.2 0.5 0.8 0.5") + "nullbs ", 0, 0.6,
       OdGePoint3d(0.2, 0.5, 0.16), OdGePoint3d(0.5, 0.5, 0.25), OdGePoint3d(0.8, 0.5, 0.16)},
      {"the second on a plane", "2 0 3", "null_surface plane 0 0 1 0 0 1 1 0 0 forward_v I I I I ", "nullbs " + segment("2 0 2 3"), 0, 3,
       OdGePoint3d(2, 0, 1), OdGePoint3d(2, 1.5, 1), OdGePoint3d(2, 3, 1)},
      {"a cylinder of cosine -1", "2 0 2", "null_surface " + std::string(cylinder).replace(cylinder.find("%s"), 2, "-1"), "nullbs " + segment("0 0 2 0"), 0, 2,
       OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1), OdGePoint3d(1, 0, 2)},
      {"a cylinder of cosine 1", "2 0 2", "null_surface " + std::string(cylinder).replace(cylinder.find("%s"), 2, "1"), "nullbs " + segment("0 0 2 0"), 0, 2,
       OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 1), OdGePoint3d(1, 0, 2)},
      // A sphere's meridian (v = pi / 2: through the reference axis) from pole to pole, and a
      // torus's tube circle (major radius 3, minor 1; v = pi / 2: about the point (0, 3, 0)).
      {"a sphere's meridian", "2 -1.5707963267948966 1.5707963267948966", "sphere 0 0 0 2 1 0 0 0 0 1 forward_v I I I I null_surface ",
       segment("-1.5707963267948966 1.5707963267948966 1.5707963267948966 1.5707963267948966") + "nullbs ", -kHalfPi, kHalfPi,
       OdGePoint3d(0, 0, -2), OdGePoint3d(2, 0, 0), OdGePoint3d(0, 0, 2)},
      {"a torus's tube", "2 -1.5707963267948966 1.5707963267948966", "torus 0 0 0 0 0 1 3 1 1 0 0 forward_v I I I I null_surface ",
       segment("-1.5707963267948966 1.5707963267948966 1.5707963267948966 1.5707963267948966") + "nullbs ", -kHalfPi, kHalfPi,
       OdGePoint3d(0, 3, 1), OdGePoint3d(0, 4, 0), OdGePoint3d(0, 3, -1), -1, 3, 1},
      // A lemon (major -1, minor 2) from pole to pole (0, 0, +-sqrt 3) through (0, -1, 0), the
      // far side of the axis at v = pi / 2; an apple (major 1, minor 2) from pole to pole round
      // its outside through (0, -3, 0) (its axis turned round: a positive minor radius).
      {"a lemon torus", "2 -1.0471975511965976 1.0471975511965976", "torus 0 0 0 0 0 1 -1 2 1 0 0 forward_v I I I I null_surface ",
       segment("-1.0471975511965976 1.5707963267948966 1.0471975511965976 1.5707963267948966") + "nullbs ", -kThirdPi, kThirdPi,
       OdGePoint3d(0, 0, kRoot3), OdGePoint3d(0, -1, 0), OdGePoint3d(0, 0, -kRoot3), -1, -1, 2},
      {"an apple torus", "2 1.0471975511965976 5.2359877559829888", "torus 0 0 0 0 0 1 1 2 1 0 0 forward_v I I I I null_surface ",
       segment("1.0471975511965976 1.5707963267948966 5.2359877559829888 1.5707963267948966") + "nullbs ", kThirdPi, 5 * kThirdPi,
       OdGePoint3d(0, 0, -kRoot3), OdGePoint3d(0, -3, 0), OdGePoint3d(0, 0, kRoot3), -1, 1, 2},
      // u = 1.5 is the surface's 0.5; the span [0.5, 1.5] is [-0.5, 0.5], taken from the curve
      // over three periods.
      {"over the end of a closed spline", "2 0.5 1.5", closed + "null_surface ", segment("1.5 0.5 1.5 1.5") + "nullbs ", 0.5, 1.5,
       OdGePoint3d(0.5, 0.25, 0.25), OdGePoint3d(0.5, 0.1875, 0.1875), OdGePoint3d(0.5, 0.25, 0.25), 1.25},
  };
  const auto record = [](const std::string& summary, const std::string& surfaces, const std::string& pcurves) {
    return acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nintcurve-curve $-1 -1 $-1 forward { exactcur summary " + summary + " 0.001 open " + surfaces +
                      pcurves + "I I 0 0 0 I I } I I #\r\n");
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The curve of the data set read (the summary's, rebuilt) and of it written in 400.
    const auto expectCurve = [&](const File& data) {
      std::unique_ptr<OdGeNurbCurve3d> curve;
      for (std::size_t i = 0; i < data.entityCount(); ++i)
        if (data.entityAt(std::int64_t(i))->kind == ACIS::RecordKind::kIntcurve) curve.reset(ACIS::newGeIntcurve(data, *data.entityAt(std::int64_t(i))));
      ASSERT_NE(curve, nullptr);
      OdGeInterval range;
      curve->getInterval(range);
      EXPECT_NEAR(range.lowerBound(), c.start, 1e-12);
      EXPECT_NEAR(range.upperBound(), c.end, 1e-12);
      const double at[3] = {c.start, c.inside >= 0 ? c.inside : (c.start + c.end) / 2, c.end};
      const OdGePoint3d expected[3] = {c.first, c.middle, c.last};
      for (int k = 0; k < 3; ++k) EXPECT_LE(curve->evalPoint(at[k]).distanceTo(expected[k]), 1e-12) << k;
      for (int k = 0; c.minor > 0 && k <= 8; ++k) {
        const OdGePoint3d p = curve->evalPoint(c.start + (c.end - c.start) * k / 8);
        EXPECT_NEAR(std::hypot(std::hypot(p.x, p.y) - c.major, p.z), c.minor, 1e-9) << k;
      }
    };
    File file;
    const std::string text = record(c.summary, c.surfaces, c.pcurves);
    ASSERT_TRUE(file.read(text.data(), text.size())) << file.lastError();
    expectCurve(file);
    for (std::uint32_t word : {400u, 400u | File::kSab}) {
      SCOPED_TRACE(word);
      const std::string out = written(file, word);
      File again;
      ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
      if (!(word & File::kSab)) {
        EXPECT_EQ(out.find("summary"), std::string::npos);
      }
      expectCurve(again);
    }
  }
  // Refused: a curve across the surface's parameters, and an intcurve at the level "none".
  const std::string noneLevel = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nintcurve-curve $-1 -1 $-1 forward { exactcur none F 0 F 1 open " + spline +
                                           "null_surface " + segment("0.5 0 0.5 1") + "nullbs I I 0 0 0 I I } I I #\r\n");
  for (const std::string& text : {record("2 0 1", spline + "null_surface ", segment("0 0 1 1") + "nullbs "), noneLevel}) {
    File refused;
    ASSERT_TRUE(refused.read(text.data(), text.size())) << refused.lastError();
    std::string out;
    EXPECT_FALSE(refused.write(out, 400));
    EXPECT_EQ(refused.lastErrorCode(), ACIS::ABException::kInternalError) << refused.lastError();
  }
}

}  // namespace
