// Damaged ACIS data sets: every fault ends the read with a clear error (code and what was
// wrong), an empty File and the input untouched; the work stays linear in the data's size.
#include <gtest/gtest.h>
#include <chrono>
#include <cstring>
#include <limits>
#include <string>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFile.h"
#include "tests/modeler/acis/acisGeneratedBody.h"
#include "tests/modeler/acis/acisTestText.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace acisBadInputTestFile {

namespace {

using ACIS::File;


// Records are numbered by position, and $n refers to record n: body 0 points to lump 1, lump 1 to
// shell 2 and back to body 0, shell 2 back to lump 1. $-1 is a null reference. Inserting a record
// before these would shift every number.
const char kBodyLumpShell[] = "body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\nshell $-1 -1 $-1 $-1 $-1 $-1 $-1 $1 #\r\n";

// One damaged input and the error it must give, shared by the text and the binary tests.
struct BadCase
{
  const char* name;
  // In the text test an empty string selects the two-body input, read with the single-body flag
  // set.
  std::string text;
  const char* message;  // a part of the error text
};

TEST(AcisBadInput, EveryFaultGivesItsErrorAndAnEmptyFile)
{
  // The undamaged text that the truncation cases cut. Adding 12 to the position of "lump" keeps
  // "lump $-1 -1 ", so the cut falls before that record's closing #.
  const std::string good = acisSat700(kBodyLumpShell);
  const BadCase cases[] = {
      {"ends inside a record", good.substr(0, good.find("lump") + 12), "ends inside the record"},
      {"ends before the end marker", good.substr(0, good.find("End-of")), "ends before the end marker"},
      {"ends inside the header", "700 0 1 0 \r\n@4 test @12 ACIS 7.00 NT", "ends early"},
      {"record number out of range", acisSat700("body $-1 -1 $-1 $9 $-1 $-1 #\r\n"), "record number 9 is out of range"},
      {"negative record number", acisSat700("body $-1 -1 $-1 $-7 $-1 $-1 #\r\n"), "record number -7 is out of range"},
      {"reference to a record of the wrong kind", acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\npoint $-1 -1 $-1 0 0 0 #\r\n"),
       "not the kind of record"},
      {"face on a curve instead of a surface",
       acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nface $-1 -1 $-1 $-1 $-1 $-1 $-1 $2 forward single #\r\n"
              "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\r\n"),
       "not the kind of record"},
      {"lump chain that loops", acisSat700("body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $2 $-1 $0 #\r\nlump $-1 -1 $-1 $1 $-1 $0 #\r\n"),
       "comes back to itself"},
      {"face that is its own next face", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nface $-1 -1 $-1 $1 $-1 $-1 $-1 $-1 forward single #\r\n"),
       "comes back to itself"},
      {"string longer than the data", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nname_attrib-gen-attrib $-1 -1 @900 abc #\r\n"),
       "runs past the end"},
      {"record count beyond the data", acisSat700(kBodyLumpShell, "700 100000 1 0"), "larger than the data can hold"},
      {"record number beyond the data", acisSat700("-0 body $-1 -1 $-1 $-1 $-1 $-1 #\r\n-99999999 point $-1 -1 $-1 0 0 0 #\r\n"),
       "larger than the data can hold"},
      {"version out of range", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n", "2100 0 1 0"), "version 2100"},
      {"non-numeric header count", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\n", "700 zero 1 0"), "is not an integer"},
      {"non-numeric coordinate", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 0 one 0 #\r\n"), "expected a real"},
      {"non-numeric reference", acisSat700("body $-1 -1 $-1 $x $-1 $-1 #\r\n"), "expected a reference"},
      {"NaN coordinate", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 0 nan 0 #\r\n"), "not a finite number"},
      {"infinite coordinate", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\npoint $-1 -1 $-1 0 0 -inf #\r\n"), "not a finite number"},
      {"edge parameter NaN",
       acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nedge $-1 -1 $-1 $-1 NaN $-1 1 $-1 $-1 forward @7 unknown #\r\n"), "not a finite number"},
      {"logical that is none", acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nface $-1 -1 $-1 $-1 $-1 $-1 $-1 $-1 sideways single #\r\n"),
       "is not a logical"},
      {"record that ends before its fields", acisSat700("body $-1 -1 $-1 $-1 #\r\n"), "ends before its"},
      {"second body in a single-body read", "", "second body"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    File file;
    // Two bodies are valid in an ordinary read, so this input fails only because the last argument
    // of read is true for it.
    const std::string input = c.text.empty() ? acisSat700("body $-1 -1 $-1 $-1 $-1 $-1 #\r\nbody $-1 -1 $-1 $-1 $-1 $-1 #\r\n") : c.text;
    const std::string copy = input;
    // A value the reader would not plausibly write, so a failed read that touches the output word
    // shows up below.
    std::uint32_t word = 123;
    EXPECT_FALSE(file.read(input.data(), input.size(), &word, c.text.empty()));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData);
    EXPECT_NE(file.lastError().find(c.message), std::string::npos) << file.lastError();
    EXPECT_EQ(file.entityCount(), 0u);
    EXPECT_EQ(word, 123u);
    EXPECT_EQ(input, copy);
  }
}

// Builds a 67-byte binary header: 15 characters of signature, four untagged 32-bit integers (bytes
// 15 to 30), three tagged strings of 3 bytes each and three tagged doubles of 9 bytes each. The
// tests below cut and patch by these offsets, so a change of layout here must be followed there.
std::string sabHeader()
{
  std::string s = "ACIS BinaryFile";
  // Low byte first: 700 is 0x02BC and gives BC 02 00 00. The cast to unsigned keeps the shift free
  // of sign extension.
  for (std::int32_t v : {700, 0, 1, 0})
    for (int i = 0; i < 4; ++i) s += char((std::uint32_t(v) >> (8 * i)) & 0xFF);
  for (const char* t : {"t", "v", "d"}) {
    s += char(7);
    s += char(1);
    s += t;
  }
  for (double d : {1.0, 1e-6, 1e-10}) {
    s += char(6);
    char b[8];
    std::memcpy(b, &d, 8);
    s.append(b, 8);
  }
  return s;
}

// The binary form of "body $-1 -1 $-1 $-1 $-1 $-1 #": a tagged name with its length, a reference,
// the history number, four more references and the closing tag 17.
std::string sabBody()
{
  std::string s;
  s += char(13);
  s += char(4);
  s += "body";
  // Tag 12 marks a reference; four bytes of 0xFF are the 32-bit value -1, a null reference.
  const char ref[] = {12, -1, -1, -1, -1};
  s.append(ref, 5);
  const char history[] = {4, -1, -1, -1, -1};
  s.append(history, 5);
  for (int i = 0; i < 4; ++i) s.append(ref, 5);
  // The closing tag has to stay the last byte: the test below inserts its faults at size() - 1,
  // which puts them inside the record.
  s += char(17);
  return s;
}

// The end marker is a name in parts: the leading parts carry tag 14 and the last one tag 13, like
// the single-part name of the body. No closing tag 17 follows it.
std::string sabEnd()
{
  std::string s;
  for (const char* part : {"End", "of", "ACIS"}) {
    s += char(14);
    s += char(std::strlen(part));
    s += part;
  }
  s += char(13);
  s += char(4);
  s += "data";
  return s;
}

TEST(AcisBadInput, SabFaultsGiveTheirErrors)
{
  const std::string good = sabHeader() + sabBody() + sabEnd();
  // The undamaged stream must read first; otherwise the failures below could come from a mistake
  // in the builders instead of the planted fault.
  File check;
  ASSERT_TRUE(check.read(good.data(), good.size())) << check.lastError();
  std::string nan = sabBody();
  nan.pop_back();
  {
    // A point whose y is a NaN bit pattern.
    std::string point;
    point += char(13);
    point += char(5);
    point += "point";
    const char ref[] = {12, -1, -1, -1, -1};
    const char history[] = {4, -1, -1, -1, -1};
    point.append(ref, 5);
    point.append(history, 5);
    point.append(ref, 5);
    const double values[] = {0.0, std::numeric_limits<double>::quiet_NaN(), 0.0};
    // One tag 19 covers all three coordinates, so the doubles follow without tags of their own.
    point += char(19);
    for (double d : values) {
      char b[8];
      std::memcpy(b, &d, 8);
      point.append(b, 8);
    }
    point += char(17);
    nan = sabHeader() + sabBody() + point + sabEnd();
  }
  std::string badTag = sabHeader() + sabBody();
  // Tag 99 lands just before the body's closing tag, where the reader expects another field or the
  // end of the record.
  badTag.insert(badTag.size() - 1, 1, char(99));
  std::string hugeLiteral = sabHeader() + sabBody();
  // Tag 18 with a 32-bit length of 0x7FFFFFFF, low byte first: 2147483647 bytes claimed where only
  // the closing tag and the end marker remain.
  hugeLiteral.insert(hugeLiteral.size() - 1, std::string("\x12\xff\xff\xff\x7f", 5));
  std::string version = good;
  // The version starts right after the 15-character signature. 2100 is 0x0834, and the upper two
  // bytes are already zero from 700, so two bytes are enough.
  version[15] = char(0x34);  // 2100
  version[16] = char(0x08);
  // The first cut leaves 9 bytes of the body: 6 of its name, then the tag and two of the four
  // bytes of a reference. The cut at 20 ends one byte into the second header integer.
  const BadCase cases[] = {
      {"ends inside a record", good.substr(0, sabHeader().size() + 9), "runs past the end"},
      {"ends before the end marker", sabHeader() + sabBody(), "ends before the end marker"},
      {"ends inside the header counts", good.substr(0, 20), "runs past the end"},
      {"unknown tag", badTag + sabEnd(), "unknown tag 99"},
      {"literal longer than the data", hugeLiteral + sabEnd(), "runs past the end"},
      {"NaN coordinate", nan, "not a finite number"},
      {"version out of range", version, "version"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    File file;
    EXPECT_FALSE(file.read(c.text.data(), c.text.size()));
    EXPECT_EQ(file.lastErrorCode(), ACIS::ABException::kInvalidData);
    EXPECT_NE(file.lastError().find(c.message), std::string::npos) << file.lastError();
    EXPECT_EQ(file.entityCount(), 0u);
  }
}

// A long chain of faces and a long run of nested braces read in time that grows with the size
// (no walk revisits a record, no recursion).
TEST(AcisBadInput, LongChainsAndDeepNestingStayLinear)
{
  // The text is built before the call and stays out of the time. EXPECT is needed here, since a
  // fatal ASSERT cannot be used in a function that returns a value.
  const auto seconds = [](const std::string& text, bool expect) {
    File file;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(file.read(text.data(), text.size()), expect) << file.lastError();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const double small = seconds(acisGeneratedSheet(20, 50), true);
  const double large = seconds(acisGeneratedSheet(200, 50), true);
  // The first size grows tenfold, so linear work takes about 10 times as long and quadratic work
  // about 100 times. The factor 40 lies between, and the half second absorbs noise when the small
  // time is tiny.
  EXPECT_LT(large, 40 * small + 0.5);
  // Loops that all lead into one coedge ring that does not close at its start: the ring is
  // walked once, not once per loop.
  const int faces = 40000;
  // Body, lump and shell take records 0 to 2, then each face is followed by its loop: face i is
  // record 3 + 2i, its loop 4 + 2i. With 40000 faces the first coedge is record 80003.
  const int coedge0 = 3 + 2 * faces;
  std::string shared = "body $-1 -1 $-1 $1 $-1 $-1 #\r\nlump $-1 -1 $-1 $-1 $2 $0 #\r\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\r\n";
  for (int i = 0; i < faces; ++i) {
    const int face = 3 + 2 * i;
    shared += "face $-1 -1 $-1 $" + std::to_string(i + 1 < faces ? face + 2 : -1) + " $" + std::to_string(face + 1) +
              " $2 $-1 $-1 forward single #\r\nloop $-1 -1 $-1 $-1 $" + std::to_string(coedge0) + " $" + std::to_string(face) + " #\r\n";
  }
  for (int k = 0; k < 3; ++k) {
    // The last coedge leads back to the second: 80003, 80004, 80005, 80004 and so on. A walk that
    // waits only for its start, 80003, would never end.
    const int next = coedge0 + (k == 2 ? 1 : k + 1);
    shared += "coedge $-1 -1 $-1 $" + std::to_string(next) + " $-1 $-1 $-1 forward $4 $-1 #\r\n";
  }
  // The read has to succeed although the ring never returns to its first coedge.
  EXPECT_LT(seconds(acisSat700(shared), true), 2.0);
  // The record has an unfamiliar type and 200000 braces that are never closed before the #; the
  // read must still accept it. A reader recursing once per brace could exhaust the stack.
  std::string deep = "body $-1 -1 $-1 $-1 $-1 $-1 #\r\nmy_curve $-1 -1 ";
  for (int i = 0; i < 200000; ++i) deep += "{ ";
  deep += "#\r\n";
  EXPECT_LT(seconds(acisSat700(deep), true), 5.0);
}

}  // namespace

}  // namespace acisBadInputTestFile
}  // namespace
