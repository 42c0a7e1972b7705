// The ACIS File on small data sets: header forms and versions, record counts and end markers,
// numbered records, keywords the registry knows in part or not at all, SAB tokens, reference
// resolution and ordering, the sub-entity numbering and the kind of model.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>
#include <string>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisKeywordRegistry.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisRoundTrip.h"
#include "tests/modeler/acis/acisTestText.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisFileTestFile {

namespace {

using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;

// A version-700 SAT data set of the records given (one per line).

// A planar square face body (one lump, shell, face, loop, four coedges, edges and vertices).
std::string squareRecords()
{
  // A number after "$" is the zero-based position of a record in this text, and $-1 is no
  // reference. The body is 0, lump 1, shell 2, face 3, loop 4, plane 5, coedges 6 to 9, edges 10
  // to 13, vertices 14 to 17 and points 18 to 21. Inserting or removing a record shifts the
  // references after it, and the tests below count on this order.
  return "body $-1 -1 $-1 $1 $-1 $-1 #\r\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\r\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n"
         "face $-1 -1 $-1 $-1 $4 $2 $-1 $5 forward single #\r\n"
         "loop $-1 -1 $-1 $-1 $6 $3 #\r\n"
         "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\r\n"
         "coedge $-1 -1 $-1 $7 $9 $-1 $10 forward $4 $-1 #\r\n"
         "coedge $-1 -1 $-1 $8 $6 $-1 $11 forward $4 $-1 #\r\n"
         "coedge $-1 -1 $-1 $9 $7 $-1 $12 forward $4 $-1 #\r\n"
         "coedge $-1 -1 $-1 $6 $8 $-1 $13 forward $4 $-1 #\r\n"
         "edge $-1 -1 $-1 $14 0 $15 1 $6 $-1 forward @7 unknown #\r\n"
         "edge $-1 -1 $-1 $15 0 $16 1 $7 $-1 forward @7 unknown #\r\n"
         "edge $-1 -1 $-1 $16 0 $17 1 $8 $-1 forward @7 unknown #\r\n"
         "edge $-1 -1 $-1 $17 0 $14 1 $9 $-1 forward @7 unknown #\r\n"
         "vertex $-1 -1 $-1 $10 $18 #\r\n"
         "vertex $-1 -1 $-1 $11 $19 #\r\n"
         "vertex $-1 -1 $-1 $12 $20 #\r\n"
         "vertex $-1 -1 $-1 $13 $21 #\r\n"
         "point $-1 -1 $-1 0 0 0 #\r\n"
         "point $-1 -1 $-1 1 0 0 #\r\n"
         "point $-1 -1 $-1 1 1 0 #\r\n"
         "point $-1 -1 $-1 0 1 0 #\r\n";
}

// The length goes along with the pointer, so text holding zero bytes is read in full.
bool readText(File& file, const std::string& text, std::uint32_t* word = nullptr)
{
  return file.read(text.data(), text.size(), word);
}

// A word of 0 asks for the form and version the file was read in, so most tests can compare the
// result with their input byte for byte.
std::string writeBack(const File& file, std::uint32_t word = 0)
{
  std::string out;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // stand in a function that returns a string.
  EXPECT_TRUE(file.write(out, word)) << file.lastError();
  return out;
}

// The ten bytes are a whole first header line and nothing more. The read succeeds all the same,
// and the file then reports version 400 with no entities, not the 700 in the text.
TEST(AcisFile, ShortStreamReadsAsEmptyWithoutWord)
{
  File file;
  // An arbitrary start value: finding 77 again after the read shows that the word was not written
  // to.
  std::uint32_t word = 77;
  EXPECT_TRUE(file.read("700 0 1 0 ", 10, &word));
  EXPECT_EQ(word, 77u);
  EXPECT_EQ(file.entityCount(), 0u);
  EXPECT_EQ(file.version(), 400);
}

// The table holds accepted versions and neighbours that are refused, such as 104 and 105 or 1100
// and 1101. Each accepted text must also come back unchanged, so the header lines and the record
// layout have to fit the version.
TEST(AcisFile, AcceptsTheVersionsItReadsAndRefusesTheOthers)
{
  const struct { int version; bool accepted; } cases[] = {{104, false}, {105, true}, {700, true}, {1100, true}, {1101, false},
                                                          {20800, true}, {20900, false}, {21200, true}, {21500, true}, {21600, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    // Below 700 the head has no history number nor pattern; the body record is the same.
    const std::string head = std::to_string(c.version) + " 0 1 0 \r\n" +
                             (c.version >= 200 ? "4 test 12 ACIS 7.00 NT 0 \r\n1 1e-06 1e-10 \r\n" : "");
    // From version 700 on a record has two more fields after its first reference, -1 and $-1.
    // Version 105 goes further down: its head is the single line of counts, with the body record
    // directly after it.
    const std::string body = c.version >= 700 ? "body $-1 -1 $-1 $-1 $-1 $-1 #\r\n" : "body $-1 $-1 $-1 $-1 #\r\n";
    const std::string text = head + body + "End-of-ACIS-data\r\n";
    File file;
    std::uint32_t word = 0;
    EXPECT_EQ(readText(file, text, &word), c.accepted) << file.lastError();
    if (c.accepted) {
      // The word joins the form bit and the version number, the same layout that write takes as
      // its request.
      EXPECT_EQ(word, File::kSat | std::uint32_t(c.version));
      EXPECT_EQ(writeBack(file), text);
    } else {
      // A refused version leaves an error code, a message that names the version, and a file
      // without entities.
      EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData);
      EXPECT_NE(file.lastError().find("version"), std::string::npos);
      EXPECT_EQ(file.entityCount(), 0u);
    }
  }
}

// The first header line gives 3 records, so reading stops after the second point. The next line
// would not parse as a record, yet it must be written back as it stood.
TEST(AcisFile, RecordCountReadsExactlyThatManyAndKeepsWhatFollows)
{
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 1 2 3 #\r\npoint $-1 -1 $-1 4 5 6 #\r\n"
                                  "this is no record\r\n",
                                  "700 3 1 0");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  // The asmheader is an entity of the list although this text has no such record. It takes
  // position 0 in entityAt, while the "$" numbers of the text start at the body.
  EXPECT_EQ(file.entityCount(), 4u);  // asmheader, body, two points
  EXPECT_EQ(writeBack(file), text);
}

TEST(AcisFile, EndMarkerInAnyCaseEndsTheRecords)
{
  // The marker is 16 characters long and is replaced by as many. Comparing with the changed text
  // also shows that the spelling read is the one written.
  std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n");
  text.replace(text.find("End-of-ACIS-data"), 16, "eND-OF-acis-DATA");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  EXPECT_EQ(file.entityCount(), 2u);
  EXPECT_EQ(writeBack(file), text);
}

// The bytes of a literal, zero bytes included.
template <std::size_t N>
std::string bytesOf(const char (&text)[N])
{
  // N counts the zero the compiler puts after a literal, so one is taken off; a "\0" spelled out
  // in the literal stays. Building the string from the pointer alone would stop at the first zero
  // byte.
  return std::string(text, N - 1);
}

TEST(AcisFile, AHistorySectionIsKeptAsReadAndMustReachItsEndMarker)
{
  // A history section ends the records too; it is not read, but kept as it stands, and its
  // end marker must follow: its characters, then a zero byte, a blank or the end of the data.
  const std::string body = "body $-1 -1 $-1 $-1 $-1 $-1 #\r\n";
  // The binary cases start from the text body written once as SAB 700, so both forms hold the same
  // model.
  std::string sab;
  {
    File file;
    ASSERT_TRUE(readText(file, acisSat700(body))) << file.lastError();
    ASSERT_TRUE(file.write(sab, File::kSab | 700)) << file.lastError();
  }
  // Keyword parts in SAB: 0x0e leads a part that others follow, 0x0d the last part, each with a
  // length byte. The literals are cut after the length because a hex escape takes in all hex
  // digits after it: "\x03End" would read the E as part of the number.
  const std::string sabEnd = bytesOf("\x0e\x03" "End" "\x0e\x02" "of" "\x0e\x04" "ACIS" "\x0d\x04" "data");
  // The replacement further down needs the marker to be there; std::string::replace throws when
  // its position is npos.
  ASSERT_NE(sab.find(sabEnd), std::string::npos);
  const std::string sabBegin = bytesOf("\x0e\x05" "Begin" "\x0e\x02" "of" "\x0e\x04" "ACIS" "\x0e\x07" "History" "\x0d\x04" "Data");
  // A history_stream record: the last keyword part with length 14, then 0x0c with four 0xff bytes
  // for the reference -1, then 0x11 for the end of the record.
  const std::string sabRecord = bytesOf("\x0d\x0e" "history_stream" "\x0c\xff\xff\xff\xff\x11");
  const std::string taggedEnd = bytesOf("\x0e\x03" "End" "\x0e\x02" "of" "\x0e\x04" "ACIS" "\x0e\x07" "History" "\x0d\x07" "Section");
  struct Case
  {
    const char* name;
    bool binary;
    std::string section;  // in place of the end marker
    bool reads;
  } cases[] = {
      {"marker last", false, "BEGIN-of-ACIS-History-Data\r\nhistory_stream $-1 #\r\nEnd-of-ACIS-History-Section", true},
      {"marker and zero byte", false, bytesOf("Begin-of-ACIS-History-Data\r\nEnd-of-ACIS-History-Section\0"), true},
      {"data marker after", false, "Begin-of-ACIS-History-Data\r\nhistory_stream $-1 #\r\nEnd-of-ACIS-History-Section\r\nEnd-of-ACIS-data\r\n", true},
      {"no end marker", false, "Begin-of-ACIS-History-Data\r\nhistory_stream $-1 #\r\n", false},
      {"marker cut short", false, "Begin-of-ACIS-History-Data\r\nEnd-of-ACIS-History-Sect", false},
      {"marker in another case", false, "Begin-of-ACIS-History-Data\r\nend-of-acis-history-section", false},
      {"marker runs on", false, "Begin-of-ACIS-History-Data\r\nEnd-of-ACIS-History-Sections", false},
      {"SAB, marker and zero byte", true, sabBegin + sabRecord + bytesOf("End-of-ACIS-History-Section\0"), true},
      {"SAB, marker as an identifier", true, sabBegin + sabRecord + taggedEnd + sabEnd, true},
      {"SAB, no end marker", true, sabBegin + sabRecord + sabEnd, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In text all from the end marker on is replaced, so the data ends exactly where the section
    // does, which "marker last" and "marker cut short" depend on. In SAB just the bytes of the
    // marker are exchanged.
    std::string data = c.binary ? sab : acisSat700(body);
    if (c.binary)
      data.replace(data.find(sabEnd), sabEnd.size(), c.section);
    else
      data.replace(data.find("End-of-ACIS-data"), std::string::npos, c.section);
    File file;
    ASSERT_EQ(file.read(data.data(), data.size()), c.reads) << file.lastError();
    if (!c.reads) {
      EXPECT_EQ(file.lastErrorCode(), 2);
      continue;
    }
    EXPECT_EQ(file.entityCount(), 2u);
    // kSab alone carries no version number, and the file then keeps the version it was read in.
    // The section has to come back byte for byte, with whatever followed its end marker.
    EXPECT_EQ(writeBack(file, c.binary ? File::kSab : 0), data);
    // Another version ends with the data marker alone: the section belongs to the version read.
    std::string other;
    // The same form but version 21500, so the records are converted. The result must read on its
    // own and have no trace of the section.
    ASSERT_TRUE(file.write(other, (c.binary ? File::kSab : File::kSat) | 21500)) << file.lastError();
    File again;
    ASSERT_TRUE(again.read(other.data(), other.size())) << again.lastError();
    EXPECT_EQ(again.entityCount(), 2u);
    EXPECT_EQ(other.find("History"), std::string::npos);
  }
}

// In the input the lump is record 0 and the body record 1; in the output they change places, so
// the body's $0 becomes $1 and the lump's $1 becomes $0.
TEST(AcisFile, AsmHeaderIsPlacedFirstAndBodiesBeforeOtherRecords)
{
  // The body comes second; every reference is renumbered when it moves to the front.
  const std::string text = acisSat700("lump $-1 -1 $-1 $-1 $-1 $1 #\r\nbody $-1 -1 $-1 $0 $-1 $-1 #\r\n");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  ASSERT_EQ(file.entityCount(), 3u);
  EXPECT_EQ(file.entityAt(0)->kind, RecordKind::kAsmHeader);
  EXPECT_EQ(file.entityAt(1)->kind, RecordKind::kBody);
  // The entries of ref count the references after the leading fields common to the records, so
  // ref[0] of the body is its lump and ref[2] of the lump its body. They are pointers to entities,
  // which is why moving a record in the list does not break them.
  EXPECT_EQ(file.entityAt(1)->ref[0], file.entityAt(2));
  EXPECT_EQ(file.entityAt(2)->ref[2], file.entityAt(1));
  EXPECT_EQ(writeBack(file), acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $-1 $0 #\r\n"));
}

TEST(AcisFile, NumberedRecordsResolveByTheirNumbers)
{
  // The body stands second but is numbered 0, and its $1 means the lump numbered 1. Taken as a
  // position, $1 would be the body itself, so the check for a lump below tells the two readings
  // apart.
  const std::string text = acisSat700("-2 point $-1 -1 $-1 7 8 9 #\r\n-0 body $-1 -1 $-1 $1 $-1 $-1 #\r\n-1 lump $-1 -1 $-1 $-1 $-1 $0 #\r\n");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  EXPECT_TRUE(file.numbered());
  Entity* body = file.firstBody();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->ref[0], nullptr);
  EXPECT_EQ(body->ref[0]->kind, RecordKind::kLump);
  // Written in list order: the numbers follow the new positions.
  EXPECT_EQ(writeBack(file, File::kNumbered | 700),
            acisSat700("-0 body $-1 -1 $-1 $1 $-1 $-1 #\r\n-1 lump $-1 -1 $-1 $-1 $-1 $0 #\r\n-2 point $-1 -1 $-1 7 8 9 #\r\n"));
  // Without the numbering bit the numbers go; with it a data set read without them gets them.
  EXPECT_EQ(writeBack(file, 700),
            acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $-1 $0 #\r\npoint $-1 -1 $-1 7 8 9 #\r\n"));
  File plain;
  ASSERT_TRUE(readText(plain, acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"))) << plain.lastError();
  EXPECT_EQ(writeBack(plain, File::kNumbered), acisSat700("-0 body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"));
  // Numbers that skip still resolve; the gaps go.
  File gaps;
  // $5 leads to the record numbered 5, which is the third in the text. The count of 4 is the
  // asmheader and these three records, so nothing is put in for the numbers 2 to 4.
  ASSERT_TRUE(readText(gaps, acisSat700("-0 body $-1 -1 $-1 $5 $-1 $-1 #\r\n-1 point $-1 -1 $-1 0 0 0 #\r\n-5 lump $-1 -1 $-1 $-1 $-1 $0 #\r\n")))
      << gaps.lastError();
  ASSERT_NE(gaps.firstBody()->ref[0], nullptr);
  EXPECT_EQ(gaps.firstBody()->ref[0]->kind, RecordKind::kLump);
  EXPECT_EQ(gaps.entityCount(), 4u);
}

// A keyword is matched from its end: the registry knows "plane-surface", and what stands before it
// is kept as a prefix. A keyword with no known ending becomes an unknown record. Both must be
// written back with their further fields, as must the capitals of "BODY".
TEST(AcisFile, KeywordsTheRegistryKnowsInPartOrNotAtAll)
{
  const std::string text = acisSat700("BODY $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
                                  "my_own-other-plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I extra 12 #\r\n"
                                  "nobody_knows_me $-1 -1 @3 a#b { $1 } #\r\n");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  ASSERT_EQ(file.entityCount(), 4u);
  EXPECT_EQ(file.entityAt(1)->kind, RecordKind::kBody);
  const Entity* plane = file.entityAt(2);
  EXPECT_EQ(plane->kind, RecordKind::kPlane);
  // The prefix comes without the dash that joined it to the known part; the writer has to put it
  // back for the text to match.
  EXPECT_EQ(plane->unknownPrefix, "my_own-other");
  EXPECT_STREQ(plane->registryKey, "plane-surface");
  // With no known part the whole keyword lands in unknownPrefix. The "#" in this record belongs to
  // the string of length 3, "a#b", and so does not end it.
  const Entity* unknown = file.entityAt(3);
  EXPECT_EQ(unknown->kind, RecordKind::kUnknown);
  EXPECT_EQ(unknown->unknownPrefix, "nobody_knows_me");
  EXPECT_EQ(writeBack(file), text);
  EXPECT_EQ(ACIS::KeywordRegistry::find("tvertex-vertex").kind, RecordKind::kVertex);
  EXPECT_EQ(ACIS::KeywordRegistry::find("x-y").kind, RecordKind::kUnknown);
}

TEST(AcisFile, StringsKeepBlanksAndHashesBecauseTheirLengthLeads)
{
  // "@9" takes in "two words" with its blank. "@6" takes in "a # b " with the last blank, so the
  // "#" inside is data and the one after it ends the record.
  const std::string text = acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
                                  "string_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 lose lose lose lose @9 two words @6 a # b  #\r\n");
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  EXPECT_EQ(file.entityCount(), 3u);
  EXPECT_EQ(writeBack(file), text);
}

// Before version 700 a string is its length and its bytes, read as words: one that starts with
// "@" reads back as itself, one holding "#" (which would end the record) is not written.
TEST(AcisFile, StringsBeforeVersion700ReadBackOrAreRefused)
{
  // Puts two strings at the end of the same attribute record, each given with its "@" and length,
  // so the cases differ in nothing else.
  const auto withStrings = [](const char* first, const char* second) {
    return acisSat700(std::string("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"
                                  "string_attrib-name_attrib-gen-attrib $-1 -1 $-1 $-1 $0 lose lose lose lose ") +
                      first + " " + second + " #\r\n");
  };
  // The first string is the four characters "@c x", the second "@@". Written for version 400 they
  // become "4 @c x 2 @@", where the "@" signs are content and must not be taken for a length.
  const std::string at = withStrings("@4 @c x", "@2 @@");
  File file;
  ASSERT_TRUE(readText(file, at)) << file.lastError();
  std::string old;
  ASSERT_TRUE(file.write(old, 400)) << file.lastError();
  EXPECT_NE(old.find(" 4 @c x 2 @@ #"), std::string::npos) << old;
  File again;
  ASSERT_TRUE(again.read(old.data(), old.size())) << again.lastError();
  const std::string back = writeBack(again, 700);
  // Cuts out the records from the body to the end marker, so that the comparison leaves out the
  // header, which has passed through version 400 and back.
  const auto records = [](const std::string& text) {
    const size_t from = text.find("body");
    return text.substr(from, text.find("End-of") - from);
  };
  EXPECT_EQ(records(back), records(at));
  EXPECT_EQ(acisRoundTripFault(at), "");

  // Reading "a#b" is no problem in version 700, where the length leads; it is the write to 400
  // that must fail, with a message naming the "#".
  const std::string hash = withStrings("@3 a#b", "@1 c");
  File refused;
  ASSERT_TRUE(readText(refused, hash)) << refused.lastError();
  std::string none;
  EXPECT_FALSE(refused.write(none, 400));
  EXPECT_NE(refused.lastError().find("\"#\""), std::string::npos) << refused.lastError();
  EXPECT_EQ(acisRoundTripFault(hash), "");
}

// Sub-entities are counted by kind: 1 for faces, 2 for edges, 3 for vertices. Their numbers start
// at 1, so 0, a number past the count and a kind of 4 all give null.
TEST(AcisFile, SquareFaceNumbersItsSubEntitiesAndClassifiesAsRegion)
{
  File file;
  ASSERT_TRUE(readText(file, acisSat700(squareRecords()))) << file.lastError();
  EXPECT_EQ(file.subentityCount(1), 1u);
  EXPECT_EQ(file.subentityCount(2), 4u);
  EXPECT_EQ(file.subentityCount(3), 4u);
  EXPECT_EQ(file.classifyModel(), 3);
  EXPECT_EQ(file.entityBySubNumber(1, 0), nullptr);
  EXPECT_EQ(file.entityBySubNumber(1, 2), nullptr);
  EXPECT_EQ(file.entityBySubNumber(4, 1), nullptr);
  ASSERT_NE(file.entityBySubNumber(3, 3), nullptr);
  double xyz[3];
  // The third vertex is record 16, whose point is record 20 at (1, 1, 0).
  ASSERT_TRUE(File::vertexPosition(file.entityBySubNumber(3, 3), xyz));
  EXPECT_EQ(xyz[0], 1.0);
  EXPECT_EQ(xyz[1], 1.0);
  // Positions outside the list, on either side, give null and no error. The count is cast because
  // entityAt takes signed positions.
  EXPECT_EQ(file.entityAt(-1), nullptr);
  EXPECT_EQ(file.entityAt(std::int64_t(file.entityCount())), nullptr);
  // A lone point has no body, and such a model is classified as 0.
  File none;
  ASSERT_TRUE(readText(none, acisSat700("point $-1 -1 $-1 0 0 0 #\r\n"))) << none.lastError();
  EXPECT_EQ(none.classifyModel(), 0);
}

TEST(AcisFile, GeneratedSheetSharesEdgesBetweenNeighbours)
{
  // Three rows of four squares have 12 * 4 = 48 coedges. The 14 edges on the outline use one each
  // and the 17 inner edges two, which is 14 + 34 = 48 over 31 edges; edges that were not shared
  // would be counted as 48.
  const std::string text = acisGeneratedSheet(3, 4);
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  EXPECT_EQ(file.subentityCount(1), 12u);
  EXPECT_EQ(file.subentityCount(2), 31u);  // 4 x 4 across, 3 x 5 up
  EXPECT_EQ(file.subentityCount(3), 20u);
  // Outer edges have one coedge: an open (sheet) body.
  EXPECT_EQ(file.classifyModel(), 4);
  // The comparison covers the header too, where the tolerances have three-digit exponents, so
  // numbers must keep the spelling they were read in.
  EXPECT_EQ(writeBack(file), text);
}

TEST(AcisFile, TwoBodiesSplitIntoOneFilePerBody)
{
  // Two bodies, each a lump with a shell and an attribute on the shell; the second body's
  // records come between the first body's.
  const std::string records = "body $-1 -1 $-1 $2 $-1 $-1 #\r\n"
                              "body $-1 -1 $-1 $3 $-1 $-1 #\r\n"
                              "lump $-1 -1 $-1 $-1 $4 $0 #\r\n"
                              "lump $-1 -1 $-1 $-1 $5 $1 #\r\n"
                              "shell $6 -1 $-1 $-1 $-1 $-1 $-1 $2 #\r\n"
                              "shell $-1 -1 $-1 $-1 $-1 $-1 $-1 $3 #\r\n"
                              "persubent-acadsolidhistory-attrib $-1 -1 $-1 $-1 $4 1 2 3 4 #\r\n";
  // The same seven records, once with a record count of 0, read up to the end marker, and once
  // with the count given. The parts are expected to follow suit: 0 stays 0, and 7 becomes the
  // part's own count of 3.
  for (const char* counts : {"700 0 2 0", "700 7 2 0"}) {
    SCOPED_TRACE(counts);
    File file;
    ASSERT_TRUE(readText(file, acisSat700(records, counts))) << file.lastError();
    std::vector<std::unique_ptr<File>> parts;
    ASSERT_TRUE(file.splitBodies(parts)) << file.lastError();
    ASSERT_EQ(parts.size(), 2u);
    // The attribute belongs to the first body's shell, so it goes to the first part alone and
    // makes the difference between 5 and 4.
    EXPECT_EQ(parts[0]->entityCount(), 5u);  // asmheader, body, lump, shell, attribute
    EXPECT_EQ(parts[1]->entityCount(), 4u);
    EXPECT_EQ(parts[0]->bodyCount(), 1);
    // The second body's records 1, 3 and 5 become 0, 1 and 2, with their references renumbered to
    // match. The character counts[4] is the first digit of the record count.
    EXPECT_EQ(writeBack(*parts[1]), acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\n"
                                               "shell $-1 -1 $-1 $-1 $-1 $-1 $-1 $1 #\r\n",
                                               counts[4] == '7' ? "700 3 1 0" : "700 0 1 0"));
    ASSERT_NE(parts[0]->firstBody()->ref[0], nullptr);
    // Follows the body to its lump and the lump's ref[1] to the shell: the attribute must still
    // hang on the copy in the part.
    EXPECT_NE(parts[0]->firstBody()->ref[0]->ref[1]->attrib, nullptr);
  }
  // The same in SAB of version 21500 (asmheader first, kept in each part).
  File sat;
  ASSERT_TRUE(readText(sat, acisSat700(records))) << sat.lastError();
  const std::string sab = writeBack(sat, File::kSab | 21500);
  File binary;
  ASSERT_TRUE(binary.read(sab.data(), sab.size())) << binary.lastError();
  std::vector<std::unique_ptr<File>> sabParts;
  ASSERT_TRUE(binary.splitBodies(sabParts)) << binary.lastError();
  ASSERT_EQ(sabParts.size(), 2u);
  EXPECT_TRUE(sabParts[1]->isBinary());
  EXPECT_EQ(sabParts[1]->entityCount(), 4u);
  // The part holds one body, yet bodyCount is 2 here against 1 in the version-700 parts. Do not
  // take it for the number of body records.
  EXPECT_EQ(sabParts[1]->bodyCount(), 2);
  File single;
  ASSERT_TRUE(readText(single, acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n"))) << single.lastError();
  std::vector<std::unique_ptr<File>> none;
  // With a single body there is nothing to split: the call succeeds and leaves the list empty, so
  // a caller must go on with the file itself.
  EXPECT_TRUE(single.splitBodies(none));
  EXPECT_TRUE(none.empty());
}

// A SAB token helper: tag and little-endian payload.
struct Sab
{
  // The signature opens the stream, and the pieces are appended in the order of the calls. The
  // methods return the object so that a record can be written as one chain.
  std::string bytes = "ACIS BinaryFile";
  Sab& raw32(std::int32_t v)
  {
    // The lowest byte goes first. The cast to unsigned makes the shift well defined for negative
    // values; -1 gives four 0xff bytes.
    for (int i = 0; i < 4; ++i) bytes += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
    return *this;
  }
  Sab& tag(int t) { bytes += char(t); return *this; }
  Sab& lng(std::int32_t v) { return tag(4).raw32(v); }
  Sab& ref(std::int32_t v) { return tag(12).raw32(v); }
  // The eight bytes are copied as they lie in memory, so the payload is little-endian on a
  // little-endian machine.
  Sab& dbl(double d)
  {
    tag(6);
    char b[8];
    std::memcpy(b, &d, 8);
    bytes.append(b, 8);
    return *this;
  }
  // Up to 255 bytes the length is one byte after tag 7, from 256 on two bytes after tag 8, low
  // byte first. A string of 300 bytes gets 0x2c 0x01, as 300 = 256 + 44. The two bytes hold
  // lengths up to 65535.
  Sab& str(const std::string& s)
  {
    if (s.size() < 256) {
      tag(7);
      bytes += char(s.size());
    } else {
      tag(8);
      bytes += char(s.size() & 0xFF);
      bytes += char(s.size() >> 8);
    }
    bytes += s;
    return *this;
  }
  // Splits at the dashes, which are not stored themselves: "note-my_own-attrib" becomes tag 14
  // with "note", tag 14 with "my_own" and tag 13 with "attrib".
  Sab& keyword(const std::string& k)
  {
    std::size_t start = 0;
    while (true) {
      const std::size_t dash = k.find('-', start);
      const std::string part = k.substr(start, dash == std::string::npos ? std::string::npos : dash - start);
      tag(dash == std::string::npos ? 13 : 14);
      bytes += char(part.size());
      bytes += part;
      if (dash == std::string::npos) break;
      start = dash + 1;
    }
    return *this;
  }
  // The first four numbers follow the signature without tags; the strings and doubles after them
  // have theirs. The first double is the unit scale, here 1.
  Sab& header(std::int32_t version)
  {
    raw32(version).raw32(0).raw32(1).raw32(0);
    return str("test").str("ACIS 7.00 NT").str("today").dbl(1).dbl(1e-6).dbl(1e-10);
  }
};

TEST(AcisFile, SabKeywordEndingInADashTravelsToAnotherVersion)
{
  Sab sab;
  sab.header(700);
  sab.keyword("body").ref(-1).lng(-1).ref(-1).ref(-1).ref(-1).ref(-1).tag(17);
  // One last part that itself ends in "-": written again as a leading part and an empty last one.
  sab.tag(13);
  // Written by hand because keyword() would split "end-" at its dash. The 4 is the length of the
  // part with the dash included.
  sab.bytes += char(4);
  sab.bytes += "end-";
  sab.ref(-1).lng(-1).ref(0).tag(17);
  sab.keyword("End-of-ACIS-data");
  File file;
  ASSERT_TRUE(file.read(sab.bytes.data(), sab.bytes.size())) << file.lastError();
  EXPECT_EQ(file.entityAt(2)->keyword, "end-");
  const std::string out = writeBack(file, File::kSab | 21500);
  File again;
  ASSERT_TRUE(again.read(out.data(), out.size())) << again.lastError();
  // Still the asmheader and two records: the conversion to 21500 and back must not add a second
  // asmheader.
  ASSERT_EQ(again.entityCount(), 3u);
  EXPECT_EQ(again.entityAt(2)->keyword, "end-");
}

TEST(AcisFile, SabDataSetReadsAndWritesBackRecordForRecord)
{
  Sab sab;
  sab.header(700);
  sab.keyword("body").ref(-1).lng(-1).ref(-1).ref(-1).ref(-1).ref(-1).tag(17);
  // After tag 19 the three coordinates follow as bare doubles with no tag of their own, so dbl()
  // cannot be used for them.
  sab.keyword("point").ref(-1).lng(-1).ref(-1).tag(19);
  for (double d : {1.5, -2.0, 3.25}) {
    char b[8];
    std::memcpy(b, &d, 8);
    sab.bytes.append(b, 8);
  }
  sab.tag(17);
  // The 300 characters need the two-byte length, so both string forms occur in this data set.
  sab.keyword("note-my_own-attrib").ref(-1).lng(-1).ref(-1).ref(-1).ref(0).str(std::string(300, 'x')).tag(17);
  sab.keyword("End-of-ACIS-data");
  File file;
  std::uint32_t word = 0;
  ASSERT_TRUE(file.read(sab.bytes.data(), sab.bytes.size(), &word)) << file.lastError();
  EXPECT_EQ(word, File::kSab | 700u);
  ASSERT_EQ(file.entityCount(), 4u);
  EXPECT_EQ(file.entityAt(2)->kind, RecordKind::kPoint);
  // Exact comparison is fine here: 1.5, -2 and 3.25 have exact binary values and are copied, not
  // computed.
  EXPECT_EQ(file.entityAt(2)->position[0], 1.5);
  EXPECT_EQ(file.entityAt(2)->position[2], 3.25);
  EXPECT_EQ(file.productId(), "test");
  EXPECT_EQ(writeBack(file, word), sab.bytes);
}

TEST(AcisFile, AChangedUnitScaleIsWrittenInTheOwnFormAndInAnother)
{
  File sat;
  const std::string text = acisSat700(squareRecords());
  ASSERT_TRUE(readText(sat, text)) << sat.lastError();
  // Zero, NaN and negative values are refused and leave the scale at 1. The one negative value
  // taken is -1, used further down.
  for (double bad : {0.0, -2.0, -0.5, std::nan("")}) EXPECT_FALSE(sat.setUnitScale(bad)) << bad;
  EXPECT_EQ(sat.unitScale(), 1.0);
  ASSERT_TRUE(sat.setUnitScale(25.4));
  std::string expected = text;
  // The scale is the first number on the third header line; the search hits the line break before
  // it and + 2 steps over that. 25.4 is written with 17 significant digits, enough for a double to
  // read back as the same value.
  expected.replace(expected.find("\r\n1 ") + 2, 1, "25.399999999999999");
  EXPECT_EQ(writeBack(sat), expected);
  for (std::uint32_t word : {0u, 21500u, File::kSab | 700u}) {
    File again;
    const std::string written = writeBack(sat, word);
    ASSERT_TRUE(again.read(written.data(), written.size(), nullptr)) << again.lastError();
    EXPECT_EQ(again.unitScale(), 25.4) << word;
  }
  // Setting the old scale must give the old text again, so a change of scale touches nothing else
  // in the data.
  ASSERT_TRUE(sat.setUnitScale(1.0));
  EXPECT_EQ(writeBack(sat), text);
  // -1: the data gives no unit.
  ASSERT_TRUE(sat.setUnitScale(-1.0));
  File noUnit;
  const std::string withoutUnit = writeBack(sat);
  ASSERT_TRUE(noUnit.read(withoutUnit.data(), withoutUnit.size(), nullptr)) << noUnit.lastError();
  EXPECT_EQ(noUnit.unitScale(), -1.0);
  ASSERT_TRUE(sat.setUnitScale(1.0));

  Sab sab;
  sab.header(700);
  sab.keyword("body").ref(-1).lng(-1).ref(-1).ref(-1).ref(-1).ref(-1).tag(17);
  sab.keyword("End-of-ACIS-data");
  File binary;
  ASSERT_TRUE(binary.read(sab.bytes.data(), sab.bytes.size(), nullptr)) << binary.lastError();
  ASSERT_TRUE(binary.setUnitScale(25.4));
  const std::string written = writeBack(binary, File::kSab);
  // In SAB the scale takes eight bytes whatever its value, so a changed scale must not change the
  // length.
  ASSERT_EQ(written.size(), sab.bytes.size());
  File again;
  ASSERT_TRUE(again.read(written.data(), written.size(), nullptr)) << again.lastError();
  EXPECT_EQ(again.unitScale(), 25.4);
  EXPECT_EQ(again.entityCount(), binary.entityCount());
}

TEST(AcisFile, FacesBecomeDoubleSidedWithTheirContainmentAndSingleWithout)
{
  const std::string text = acisSat700(squareRecords());
  // Once from the text form and once from SAB 700, as the sides of a face are stored differently
  // in the two.
  for (std::uint32_t word : {0u, File::kSab | 700u}) {
    File read;
    ASSERT_TRUE(readText(read, text)) << read.lastError();
    const std::string source = writeBack(read, word);
    File file;
    ASSERT_TRUE(file.read(source.data(), source.size(), nullptr)) << file.lastError();
    // An entity that is not a face is refused, and the reason is left in lastError.
    EXPECT_FALSE(file.setFaceDoubleSided(file.entityAt(0), true)) << "a body is no face";
    EXPECT_FALSE(file.lastError().empty());
    ASSERT_TRUE(file.setAllFacesDoubleSided(true)) << file.lastError();
    ASSERT_TRUE(file.entityBySubNumber(1, 1)->doubleSided);
    if (word == 0) {
      std::string expected = text;
      // A double-sided face has one word more than a single-sided one, its containment, here
      // "out". The 14 characters replaced are "forward single".
      expected.replace(expected.find("forward single"), 14, "forward double out");
      EXPECT_EQ(writeBack(file), expected);
    }
    File converted;
    const std::string other = writeBack(file, 21500);
    ASSERT_TRUE(converted.read(other.data(), other.size(), nullptr)) << converted.lastError();
    EXPECT_TRUE(converted.entityBySubNumber(1, 1)->doubleSided) << word;
    ASSERT_TRUE(file.setFaceDoubleSided(file.entityBySubNumber(1, 1), false)) << file.lastError();
    EXPECT_FALSE(file.entityBySubNumber(1, 1)->doubleSided);
    // Going back to single has to drop the containment too; a leftover would make the bytes differ
    // from the source.
    EXPECT_EQ(writeBack(file, word), source) << word;
  }
}

TEST(AcisFile, WritesThatCannotBeMadeAreRefusedClearly)
{
  // Raising an edge to version 500 and later needs its parameters: the model computes them on
  // lines and ellipses only.
  const std::string text =
      "400 0 1 0 \n4 test 12 ACIS 4.00 NT 0 \n1 1e-06 1e-10 \n"
      "body $-1 $-1 $-1 $-1 #\nedge $-1 $3 $3 $-1 $2 forward #\nintcurve-curve $-1 { exactcur 0 } #\nvertex $-1 $1 $4 #\n"
      "point $-1 0 0 0 #\nEnd-of-ACIS-data\n";
  File file;
  ASSERT_TRUE(readText(file, text)) << file.lastError();
  // The old content makes it visible that a refused write empties the output and does not leave it
  // as it was.
  std::string out = "kept";
  EXPECT_FALSE(file.write(out, 700));
  // Reading the version-400 text worked; the failure comes from raising it to 700, since the edge
  // lies on an intcurve, for which no parameters are computed.
  EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kNotSupported);
  EXPECT_NE(file.lastError().find("parameters of an edge"), std::string::npos) << file.lastError();
  EXPECT_TRUE(out.empty());
  // A file that has read nothing has nothing to write, not even in its own form.
  File empty;
  EXPECT_FALSE(empty.write(out, 0));
  EXPECT_EQ(empty.lastErrorCode(), ACIS::ABException::kNotSupported);
}

}  // namespace

}  // namespace acisFileTestFile
}  // namespace
