// The text and binary DXF filers against the group streams of real DXF files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "database/filing/OdDxfGroupCodeKind.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdError.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/support/test_data.h"

namespace {

std::string readFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The kit's file version of a $ACADVER text.
int versionOf(const OdString& acadVer)
{
  struct Row { const char16_t* text; int version; };
  const Row rows[] = {{u"AC1012", 19}, {u"AC1013", 20}, {u"AC1014", 21}, {u"AC1500", 22},
                      {u"AC1015", 23}, {u"AC1018", 25}, {u"AC1021", 27}, {u"AC1024", 29}};
  for (const Row& r : rows)
    if (acadVer.compare(r.text) == 0) return r.version;
  return acadVer.compare(u"AC1024") > 0 ? 29 : 16;
}

// Every group up to and including 0/EOF (or the end of the stream); groups of kind 0 carry
// no value and are left out.
std::vector<OdResBufPtr> readGroups(TestFiling& f)
{
  std::vector<OdResBufPtr> groups;
  for (;;) {
    if (f.stream->isEof()) break;
    OdResBufPtr rb = f.filer->nextResBuf();
    if (odDxfGroupCodeKind(rb->restype()) != kDxfNone) groups.push_back(rb);
    if (rb->restype() == 0 && rb->getString().compare(u"EOF") == 0) break;
  }
  return groups;
}

// The version named in the header, read with a first pass.
int fileVersionOf(const std::string& bytes, bool binary)
{
  TestFiling f = binary ? binaryReading(bytes, 29) : asciiReading(bytes, 29);
  if (binary) asBinary(f)->openBinary();
  for (int i = 0; i < 400 && !f.stream->isEof(); ++i) {
    OdResBufPtr rb = f.filer->nextResBuf();
    if (rb->restype() == 9 && rb->getString().compare(u"$ACADVER") == 0) {
      OdResBufPtr value = f.filer->nextResBuf();
      return versionOf(value->getString());
    }
  }
  return 16;
}

// Values equal up to the rounding of degrees and of 16-digit text.
bool nearlyEqual(const OdResBuf* a, const OdResBuf* b)
{
  if (a->restype() != b->restype()) return false;
  int kind = odDxfGroupCodeKind(a->restype());
  auto close = [](double x, double y) { return std::fabs(x - y) <= 1e-14 * std::fmax(1.0, std::fabs(x)); };
  if (kind == kDxfDouble) return close(a->getDouble(), b->getDouble());
  if (kind == kDxfAngle) {
    // R12 angles are brought into [0, 360): 359.99999999999999 may come back as 0.
    double turn = 2 * 3.14159265358979323846;
    double d = std::fabs(std::remainder(a->getDouble() - b->getDouble(), turn));
    return d <= 1e-13;
  }
  if (kind == kDxfPoint) {
    const OdGePoint3d& p = a->getPoint3d();
    const OdGePoint3d& q = b->getPoint3d();
    return close(p.x, q.x) && close(p.y, q.y) && close(p.z, q.z);
  }
  return a->isValueEqual(b);
}

struct Outcome
{
  size_t groups = 0;
  size_t mismatches = 0;
  std::string firstMismatch;
  bool stable = false;  // writing what was read back gives the same bytes again
};

Outcome roundTrip(const std::string& bytes, bool binary)
{
  TestDatabase db;  // id groups are read and written through the database's ids
  int version = fileVersionOf(bytes, binary);
  TestFiling in = binary ? binaryReading(bytes, version) : asciiReading(bytes, version);
  if (binary) asBinary(in)->openBinary();
  std::vector<OdResBufPtr> groups = readGroups(in);
  db.loadObjects();
  TestFiling out = binary ? makeBinaryFiling(version) : makeAsciiFiling(version);
  for (const OdResBufPtr& rb : groups) out.filer->writeResBuf(rb.get());
  out.rewind();
  std::vector<OdResBufPtr> again = readGroups(out);
  TestFiling second = binary ? makeBinaryFiling(version) : makeAsciiFiling(version);
  for (const OdResBufPtr& rb : again) second.filer->writeResBuf(rb.get());
  Outcome o;
  second.rewind();
  std::vector<OdResBufPtr> third = readGroups(second);
  // After one pass every value but the angles (degrees in files, radians here) comes back
  // exactly.
  o.stable = third.size() == again.size();
  for (size_t i = 0; o.stable && i < third.size(); ++i) {
    const OdResBuf* x = again[i].get();
    const OdResBuf* y = third[i].get();
    int kind = odDxfGroupCodeKind(x->restype());
    if (kind == kDxfAngle) o.stable = nearlyEqual(x, y);
    else if (kind == kDxfPoint) o.stable = x->restype() == y->restype() && x->getPoint3d().x == y->getPoint3d().x &&
                                           x->getPoint3d().y == y->getPoint3d().y && x->getPoint3d().z == y->getPoint3d().z;
    else o.stable = x->isValueEqual(y);
    if (!o.stable) o.firstMismatch += " unstable at group " + std::to_string(i);
  }
  o.groups = groups.size();
  size_t n = std::min(groups.size(), again.size());
  o.mismatches = std::max(groups.size(), again.size()) - n;
  for (size_t i = 0; i < n; ++i) {
    if (nearlyEqual(groups[i].get(), again[i].get())) continue;
    if (o.mismatches++ == 0) o.firstMismatch = "group " + std::to_string(i) + " code " + std::to_string(groups[i]->restype());
  }
  return o;
}

std::vector<std::string> filesBelow(const std::string& folder)
{
  std::vector<std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
    if (entry.is_regular_file() && mc_has_extension(entry.path().string(), {".dxf", ".dxfb"}))
      files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// Files that are not group streams, with the code reading them gives.
struct KnownRefusal { const char* name; OdResult code; };
const KnownRefusal kRefusals[] = {
  {"r1.4-entities.dxf", eInvalidGroupCode},  // R1.4 keyword lines ("EXTENTS,1"), no group codes
};

static OdResult expectedRefusal(const std::string& path)
{
  for (const KnownRefusal& r : kRefusals)
    if (std::filesystem::path(path).filename() == r.name) return r.code;
  return eOk;
}

TEST(DxfRealFiles, TextGroupStreamsRoundTrip)
{
  MC_REQUIRE_DATA();
  for (const std::string& path : filesBelow(mc_data_path("dxf/ascii"))) {
    SCOPED_TRACE(path);
    Outcome o;
    try {
      o = roundTrip(readFile(path), false);
    } catch (const OdError& e) {
      EXPECT_EQ(expectedRefusal(path), e.code());
      continue;
    }
    EXPECT_EQ(eOk, expectedRefusal(path));
    EXPECT_LT(0u, o.groups);
    EXPECT_EQ(0u, o.mismatches) << o.firstMismatch;
    EXPECT_TRUE(o.stable) << o.firstMismatch;
  }
}

TEST(DxfRealFiles, BinaryGroupStreamsRoundTrip)
{
  MC_REQUIRE_DATA();
  for (const std::string& path : filesBelow(mc_data_path("dxf/binary"))) {
    SCOPED_TRACE(path);
    Outcome o;
    try {
      o = roundTrip(readFile(path), true);
    } catch (const OdError& e) {
      ADD_FAILURE() << "error " << e.code();
      continue;
    }
    EXPECT_LT(0u, o.groups);
    EXPECT_EQ(0u, o.mismatches) << o.firstMismatch;
    EXPECT_TRUE(o.stable) << o.firstMismatch;
  }
}

// Header groups cut from a 2000 text file: the writer gives back the very bytes.
TEST(DxfRealFiles, TextWriterReproducesHeaderGroups)
{
  std::string bytes = readFile(mc_source_dir() + "/tests/database/fixtures/header_r2000_groups.dxf");
  ASSERT_FALSE(bytes.empty());
  TestDatabase db;
  TestFiling in = asciiReading(bytes, 23);
  TestFiling out = makeAsciiFiling(23);
  size_t groups = 0;
  while (!in.stream->isEof()) {
    out.filer->writeResBuf(in.filer->nextResBuf().get());
    ++groups;
  }
  EXPECT_EQ(243u, groups);
  EXPECT_EQ(bytes, out.bytes());
}

// Damaged files read as far as their groups allow; a failure is a result code, never a crash.
TEST(DxfRealFiles, DamagedFilesFailCleanly)
{
  MC_REQUIRE_DATA();
  for (const std::string& path : filesBelow(mc_data_path("dxf/damaged"))) {
    SCOPED_TRACE(path);
    std::string bytes = readFile(path);
    bool binary = bytes.compare(0, 18, "AutoCAD Binary DXF") == 0;
    try {
      Outcome o = roundTrip(bytes, binary);
      EXPECT_EQ(0u, o.mismatches) << o.firstMismatch;
    } catch (const OdError& e) {
      EXPECT_NE(eOk, e.code());
    }
  }
}

namespace {
// The (code, value) line pairs of a text group stream, line ends and code-line blanks removed.
std::vector<std::pair<std::string, std::string>> linePairs(const std::string& bytes)
{
  std::vector<std::string> lines;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    std::string code = lines[i];
    code.erase(0, code.find_first_not_of(' '));
    if (code == "999") continue;
    pairs.emplace_back(code, lines[i + 1]);
    if (code == "0" && lines[i + 1] == "EOF") break;
  }
  return pairs;
}
}  // namespace

// A text file's groups through the binary filer and back: the values survive, and the text
// written from them is line for line the text written from the groups as first read.
TEST(DxfRealFiles, TextThroughBinaryAndBack)
{
  MC_REQUIRE_DATA();
  for (const std::string& path : filesBelow(mc_data_path("dxf/ascii"))) {
    if (expectedRefusal(path) != eOk) continue;
    SCOPED_TRACE(path);
    const std::string bytes = readFile(path);
    TestDatabase db;
    const int version = fileVersionOf(bytes, false);
    TestFiling in = asciiReading(bytes, version);
    std::vector<OdResBufPtr> groups = readGroups(in);
    db.loadObjects();
    // A text's zero (the ^@ escape) cannot pass a binary stream: it is cut there.
    for (OdResBufPtr& rb : groups) {
      if (!odDxfIsTextKind(odDxfGroupCodeKind(rb->restype()))) continue;
      int zero = rb->getString().find(OdChar(0));
      if (zero >= 0) rb->setString(rb->getString().left(zero));
    }
    TestFiling binary = makeBinaryFiling(version);
    for (const OdResBufPtr& rb : groups) binary.filer->writeResBuf(rb.get());
    TestFiling back = binaryReading(binary.bytes(), version, version > 18 ? 2 : 1);
    std::vector<OdResBufPtr> again = readGroups(back);
    ASSERT_EQ(groups.size(), again.size());
    size_t mismatches = 0;
    std::string first;
    for (size_t i = 0; i < groups.size(); ++i) {
      if (nearlyEqual(groups[i].get(), again[i].get())) continue;
      if (mismatches++ == 0) first = "group " + std::to_string(i) + " code " + std::to_string(groups[i]->restype());
    }
    EXPECT_EQ(0u, mismatches) << first;

    TestFiling direct = makeAsciiFiling(version);
    for (const OdResBufPtr& rb : groups) direct.filer->writeResBuf(rb.get());
    TestFiling viaBinary = makeAsciiFiling(version);
    for (const OdResBufPtr& rb : again) viaBinary.filer->writeResBuf(rb.get());
    // Angles pass degrees and radians once more on the way, so their last digit may move;
    // every other line must be the same.
    auto x = linePairs(direct.bytes());
    auto y = linePairs(viaBinary.bytes());
    ASSERT_EQ(x.size(), y.size());
    size_t differing = 0;
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i] == y[i] || odDxfGroupCodeKind(std::atoi(x[i].first.c_str())) == kDxfAngle) continue;
      if (differing++ == 0) ADD_FAILURE() << "line pair " << i << ": " << x[i].first << " '" << x[i].second << "' / '" << y[i].second << "'";
    }
  }
}
