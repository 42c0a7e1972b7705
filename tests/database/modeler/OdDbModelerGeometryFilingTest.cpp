// The modeler part of 3D solids, regions and bodies in DWG and DXF, without a solid modeler
// loaded (the data goes as it was read): the ACIS data blocks of each form, the cached
// wireframe, the cut of SAT lines into DXF groups, and damaged data.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDb3dSolidImpl.h"
#include "database/modeler/OdDbRegion.h"
#include "database/modeler/OdDbRegionImpl.h"
#include "database/filing/OdBagFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace modeler_filing_tests
{
// A SAT text of the header's version whose one line of records holds count characters.
std::string satText(int version, size_t count)
{
  std::string text = std::to_string(version) + " 0 1 0\n@4 test @12 ACIS 4.00 NT @24 Thu Jan 01 00:00:00 2026\n1 1e-06 1e-10\n";
  std::string line = "body $-1 $-1 $-1 $-1 ";
  while (line.size() < count - 1) line += 'x';
  return text + line + "#\nEnd-of-ACIS-data\n";
}

// The stored form of SAT text in files: bytes from 0x21 on become 0x9F minus them.
std::string stored(const std::string& text)
{
  std::string out = text;
  for (char& c : out)
    if (static_cast<unsigned char>(c) >= 0x21 && static_cast<unsigned char>(c) <= 0x7F) c = char(0x9F - static_cast<unsigned char>(c));
  return out;
}

const char kSabEnd[] = "\x0e\x03" "End\x0e\x02" "of\x0e\x04" "ACIS\x0d\x04" "data";

class ModelerFiling : public DbModuleTest
{
protected:
  OdDb3dSolidPtr solidWith(const OdDbAcisBlock& body)
  {
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    implOf(solid.get())->setAcisData(body);
    return solid;
  }
  static OdDbAcisBlock sat(const std::string& text) { return OdDbAcisBlock{true, false, text, {}}; }
  static OdDbAcisBlock sab(const std::string& bytes) { return OdDbAcisBlock{true, true, bytes, {}}; }
  // A file-kind memory filer of the version.
  static void fileFiler(OdDbDwgMemoryFiler& filer, int version, OdDbFiler::FilerType kind = OdDbFiler::kFileFiler)
  {
    filer.setFilerKind(kind);
    filer.setVersion(version);
  }
};

TEST_F(ModelerFiling, SatTextGoesToDwgInBlocksOf4096StoredBytesEndedByAZeroLength)
{
  const std::string text = satText(400, 9000);
  OdDb3dSolidPtr solid = solidWith(sat(text));
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  fileFiler(filer, 23);
  implOf(solid.get())->writeDwgModeler(&filer, solid.get());
  filer.rewind();
  EXPECT_FALSE(filer.readBool());  // a body
  EXPECT_TRUE(filer.readBool());   // the spare flag of SAT text
  EXPECT_EQ(1, filer.readInt16());
  std::string bytes;
  std::vector<OdInt32> sizes;
  for (OdInt32 n = filer.readInt32(); n != 0; n = filer.readInt32()) {
    sizes.push_back(n);
    std::string block(size_t(n), '\0');
    filer.readBytes(&block[0], OdUInt32(n));
    bytes += block;
  }
  const std::vector<OdInt32> expected = {4096, 4096, OdInt32(text.size() - 8192)};
  EXPECT_EQ(expected, sizes);
  EXPECT_EQ(stored(text), bytes);
  EXPECT_TRUE(filer.readBool());  // the wire part a file gives every body
  EXPECT_TRUE(filer.readBool());
  EXPECT_EQ(OdGePoint3d(), filer.readPoint3d());  // no vertex: the origin
  // Read back: the text and the blocks it came in.
  OdDb3dSolidPtr back = OdDb3dSolid::createObject();
  filer.rewind();
  ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
  EXPECT_EQ(text, implOf(back.get())->acisData().data);
  EXPECT_FALSE(implOf(back.get())->acisData().binary);
}

// A body without a wire part of its own (read from DXF or SAT) gets in files the one the
// original program's files give every body: the reference point at the middle of the box of
// the vertices as the body's transform places them, 4 isolines, no wires (the wires-present flag
// clear in R13, set from R14 on), no silhouettes, an empty edges body. Read back and written
// again it is the same; copies and files that hold a wire part of their own are left as they
// were. SAT text before version 200 has one header line and gives the transform's flags as
// numbers.
TEST_F(ModelerFiling, ABodyWithoutWiresGetsTheWirePartOfTheOriginalProgramsFiles)
{
  const std::string records =
      "body $-1 $-1 $-1 $1 #\ntransform $-1 0 1 0 -1 0 0 0 0 1 10 20 30 2 rotate no_reflect no_shear #\n"
      "point $-1 1 0 0 #\npoint $-1 3 -4 2 #\n-7 point $-1 2 6 -2 #\nEnd-of-ACIS-data\n";
  const std::string text = "400 3 1 0\n@4 test @12 ACIS 4.00 NT @24 Thu Jan 01 00:00:00 2026\n1 1e-06 1e-10\n" + records;
  const std::string old =
      "106 4 1 0 \npoint $-1 100 100 100 #\ntransform $-1 0 1 0 -1 0 0 0 0 1 10 20 30 2 1 0 0 #\n"
      "point $-1 1 0 0 #\npoint $-1 3 -4 2 #\npoint $-1 2 6 -2 #\nEnd-of-ACIS-data\n";
  // (x, y, z) goes to (-2y + 10, 2x + 20, 2z + 30): the box (-2, 22, 26) to (18, 26, 34).
  const OdGePoint3d middle(8, 24, 30);
  OdDb3dSolidPtr solid = solidWith(sat(text));
  EXPECT_TRUE(implOf(solid.get())->standInReferencePoint().isEqualTo(middle));
  // Version 106: the first line after the counts is a record.
  const OdGePoint3d oldMiddle(-86, 121, 128);
  EXPECT_TRUE(implOf(solidWith(sat(old)).get())->standInReferencePoint().isEqualTo(oldMiddle));
  const struct { int version; OdDbFiler::FilerType kind; bool part; bool wires; } kCases[] = {
      {23, OdDbFiler::kFileFiler, true, true}, {25, OdDbFiler::kFileFiler, true, true},
      {29, OdDbFiler::kFileFiler, true, true}, {21, OdDbFiler::kFileFiler, true, true},
      {19, OdDbFiler::kFileFiler, true, false}, {29, OdDbFiler::kCopyFiler, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.version);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    fileFiler(filer, c.version, c.kind);
    implOf(solid.get())->writeDwgModeler(&filer, solid.get());
    const OdUInt64 written = filer.tell();
    filer.rewind();
    OdDbAcisBlock body;
    ASSERT_EQ(eOk, odDbReadAcisBlock(&filer, body));
    ASSERT_EQ(c.part, filer.readBool());
    if (c.part) {
      EXPECT_TRUE(filer.readBool());
      EXPECT_TRUE(filer.readPoint3d().isEqualTo(middle));
      EXPECT_EQ(4, filer.readInt32());
      ASSERT_EQ(c.wires, filer.readBool());
      if (c.wires) {
        EXPECT_EQ(0, filer.readInt32());
      }
      EXPECT_EQ(0, filer.readInt32());
      EXPECT_TRUE(filer.readBool());  // the edges body empty
    }
    if (c.version >= 26) {
      EXPECT_EQ(0, filer.readInt32());  // no subentity references
    }
    EXPECT_EQ(written, filer.tell());
    if (!c.part || c.kind != OdDbFiler::kFileFiler) continue;
    // Read back and written again: the same bytes.
    OdDb3dSolidPtr back = OdDb3dSolid::createObject();
    filer.rewind();
    ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    OdStaticRxObject<OdDbDwgMemoryFiler> again;
    fileFiler(again, c.version, c.kind);
    implOf(back.get())->writeDwgModeler(&again, back.get());
    EXPECT_EQ(written, again.tell());
    std::string first(size_t(written), '\0'), second(size_t(written), '\0');
    filer.rewind();
    again.rewind();
    filer.readBytes(&first[0], OdUInt32(written));
    again.readBytes(&second[0], OdUInt32(written));
    EXPECT_EQ(first, second);
  }
}

// Text read in blocks of other sizes, and presence flags set for nothing, go back as they came.
TEST_F(ModelerFiling, WrittenAgainTheDataKeepsItsBlocksAndFlags)
{
  const std::string text = satText(400, 60);
  OdStaticRxObject<OdDbDwgMemoryFiler> in;
  fileFiler(in, 23);
  in.writeBool(false);
  in.writeBool(true);
  in.writeInt16(1);
  for (size_t at = 0; at < text.size(); at += 50) {
    const std::string block = stored(text.substr(at, 50));
    in.writeInt32(OdInt32(block.size()));
    in.writeBytes(block.data(), OdUInt32(block.size()));
  }
  in.writeInt32(0);
  in.writeBool(true);   // a wireframe
  in.writeBool(false);  // no reference point
  in.writeInt32(-1);    // no isolines
  in.writeBool(true);   // wires present, though none follow
  in.writeInt32(0);
  in.writeInt32(0);     // no silhouettes
  in.writeBool(true);   // no edges body
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  in.rewind();
  ASSERT_EQ(eOk, implOf(solid.get())->readDwgModeler(&in, solid.get()));
  EXPECT_EQ(0u, in.bytesLeft());
  OdStaticRxObject<OdDbDwgMemoryFiler> out;
  fileFiler(out, 23);
  implOf(solid.get())->writeDwgModeler(&out, solid.get());
  EXPECT_EQ(in.bytes(), out.bytes());
}

TEST_F(ModelerFiling, ACopyFilerKeepsTheTextPlainAndSabCounted)
{
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "SAB" : "SAT");
    const std::string data = binary ? std::string("ACIS BinaryFile") + "\x04\x01\x00\x00\x00" + kSabEnd : satText(700, 40);
    OdDb3dSolidPtr solid = solidWith(binary ? sab(data) : sat(data));
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    fileFiler(filer, 29, OdDbFiler::kCopyFiler);
    implOf(solid.get())->writeDwgModeler(&filer, solid.get());
    filer.rewind();
    EXPECT_FALSE(filer.readBool());
    EXPECT_EQ(!binary, filer.readBool());
    EXPECT_EQ(binary ? 2 : 1, filer.readInt16());
    EXPECT_EQ(OdInt32(data.size()), filer.readInt32());
    std::string bytes(data.size(), '\0');
    filer.readBytes(&bytes[0], OdUInt32(bytes.size()));
    EXPECT_EQ(data, bytes);
  }
}

// In a file SAB data runs to its end marker without a length: the reader stops there and the
// wireframe after it reads as it was written.
TEST_F(ModelerFiling, SabOfAFileEndsAtItsMarkerAndTheWireframeFollows)
{
  const std::string data = std::string("ACIS BinaryFile") + "\x04\x15\x53\x00\x00" + kSabEnd;
  OdDb3dSolidPtr solid = solidWith(sab(data));
  OdDb3dSolidImpl* impl = implOf(solid.get());
  impl->m_hasReferencePoint = true;
  impl->m_referencePoint = OdGePoint3d(1, 2, 3);
  impl->m_isolines = 4;
  wrWire wire;
  wire.kind = 2;
  wire.color = OdInt32(OdCmEntityColor::fromIndex(5).color());
  wire.points.append(OdGePoint3d(0, 0, 0));
  wire.points.append(OdGePoint3d(1, 1, 0));
  impl->m_wires.append(wire);
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  fileFiler(filer, 25);
  impl->writeDwgModeler(&filer, solid.get());
  filer.rewind();
  OdDb3dSolidPtr back = OdDb3dSolid::createObject();
  OdDb3dSolidImpl* read = implOf(back.get());
  ASSERT_EQ(eOk, read->readDwgModeler(&filer, back.get()));
  EXPECT_EQ(data, read->acisData().data);
  EXPECT_TRUE(read->acisData().binary);
  EXPECT_TRUE(read->m_hasReferencePoint);
  EXPECT_EQ(OdGePoint3d(1, 2, 3), read->m_referencePoint);
  EXPECT_EQ(4, read->m_isolines);
  ASSERT_EQ(1u, read->m_wires.size());
  EXPECT_EQ(2, read->m_wires[0].kind);
  EXPECT_EQ(OdInt32(OdCmEntityColor::fromIndex(5).color()), read->m_wires[0].color);  // filed as index 5
  ASSERT_EQ(2u, read->m_wires[0].points.size());
  EXPECT_EQ(OdGePoint3d(1, 1, 0), read->m_wires[0].points[1]);
  EXPECT_EQ(0u, filer.bytesLeft());
}

// A file holds a wire of 256 points or more thinned: every b-th point, b = ceil((m + 1) / 255),
// and the last; a shorter wire, and any wire of a copy in memory, keeps every point.
TEST_F(ModelerFiling, AFileHoldsAWireOf256PointsOrMoreThinned)
{
  const std::string data = std::string("ACIS BinaryFile") + "\x04\x15\x53\x00\x00" + kSabEnd;
  struct Row
  {
    OdUInt32 points;
    bool file;
    OdUInt32 kept;
    OdUInt32 step;
  };
  const Row rows[] = {{255, true, 255, 1}, {256, true, 129, 2}, {600, true, 201, 3},
                      {1000, true, 251, 4}, {600, false, 600, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.points) + (row.file ? " file" : " copy"));
    OdDb3dSolidPtr solid = solidWith(sab(data));
    OdDb3dSolidImpl* impl = implOf(solid.get());
    wrWire wire;
    wire.kind = 2;
    for (OdUInt32 i = 0; i < row.points; ++i) wire.points.append(OdGePoint3d(i, 0, 0));
    impl->m_wires.append(wire);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    if (row.file) fileFiler(filer, 25);
    impl->writeDwgModeler(&filer, solid.get());
    filer.rewind();
    OdDb3dSolidPtr back = OdDb3dSolid::createObject();
    OdDb3dSolidImpl* read = implOf(back.get());
    ASSERT_EQ(eOk, read->readDwgModeler(&filer, back.get()));
    ASSERT_EQ(1u, read->m_wires.size());
    const OdArray<OdGePoint3d>& points = read->m_wires[0].points;
    ASSERT_EQ(row.kept, points.size());
    for (OdUInt32 i = 0; i + 1 < points.size(); ++i) EXPECT_EQ(double(i * row.step), points[i].x);
    EXPECT_EQ(double(row.points - 1), points.last().x);
  }
}

// The end search reads SAB in runs that stop where a marker could first end: beginnings of a
// marker, one marker's beginning turning into the other's, and a marker's own bytes repeated
// before it must all stop at the first whole marker and leave the bytes after it unread.
TEST_F(ModelerFiling, SabEndsAtTheFirstWholeMarkerWhateverComesBeforeIt)
{
  const std::string acis = kSabEnd;
  const std::string asmEnd = std::string("\x0e\x03" "End\x0e\x02" "of\x0e\x03" "ASM\x0d\x04" "data");
  const std::string head = std::string("ACIS BinaryFile") + "\x04\x15\x53\x00\x00";
  const struct
  {
    const char* name;
    std::string data;
  } cases[] = {
      {"the marker right after the header", head + acis},
      {"the ASM marker", head + asmEnd},
      {"a marker cut short before the marker", head + acis.substr(0, 19) + acis},
      {"the ACIS beginning ending as ASM", head + acis.substr(0, 10) + asmEnd},
      {"the ASM beginning ending as ACIS", head + asmEnd.substr(0, 14) + acis},
      {"repeated beginnings", head + "\x0e\x0e\x03\x0e\x03" "End\x0e\x03" "End\x0e\x02" "of\x0e" + acis},
      {"the word data before the marker", head + "\x0d\x04" "data" + acis},
      {"long runs without a marker's first byte between lone ones", head + std::string(300, 'x') + "\x0e" + std::string(70, '\x0d') +
                                                                     "\x0e\x03" "En" + std::string(40, 'd') + acis},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDb3dSolidPtr solid = solidWith(sab(c.data));
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    fileFiler(filer, 25);
    implOf(solid.get())->writeDwgModeler(&filer, solid.get());
    filer.rewind();
    OdDb3dSolidPtr back = OdDb3dSolid::createObject();
    ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    EXPECT_EQ(c.data, implOf(back.get())->acisData().data);
    EXPECT_EQ(0u, filer.bytesLeft());
  }
}

// Damaged ACIS data in DWG: an error, no crash, nothing allocated for a length the record does
// not hold.
TEST_F(ModelerFiling, DamagedDwgDataIsRefused)
{
  const struct
  {
    const char* name;
    int version;
    OdInt16 format;
    std::vector<OdInt32> lengths;  // SAT block lengths written (no bytes behind them)
    bool sabWithoutMarker;
    OdResult expected;
  } cases[] = {
      {"an unknown format", 23, 3, {}, false, eInvalidInput},
      {"a block longer than the record", 23, 1, {1 << 30}, false, eObjectImproperlyRead},
      {"a negative block length", 23, 1, {-5}, false, eObjectImproperlyRead},
      {"SAB without its end marker", 25, 2, {}, true, eObjectImproperlyRead},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    fileFiler(filer, c.version);
    filer.writeBool(false);
    filer.writeBool(true);
    filer.writeInt16(c.format);
    for (OdInt32 n : c.lengths) filer.writeInt32(n);
    if (c.sabWithoutMarker) filer.writeBytes("ACIS BinaryFile\x04\x01\x00\x00\x00", 20);
    filer.rewind();
    OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    EXPECT_EQ(c.expected, implOf(solid.get())->readDwgModeler(&filer, solid.get()));
  }
}

// SAT lines in DXF: at most 255 characters a group, a line that goes on in groups 3, its last
// part in group 1; empty lines give no group; a text DXF file stores the characters transformed.
TEST_F(ModelerFiling, SatLinesAreCutIntoGroupsOf255)
{
  const std::string header = "400 0 1 0\n";
  const struct
  {
    size_t length;
    std::vector<std::pair<int, size_t>> groups;  // after the header's group
  } cases[] = {
      {600, {{3, 255}, {3, 255}, {1, 90}}},
      {255, {{1, 255}}},
      {254, {{1, 254}}},
      {256, {{3, 255}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string line(c.length, 'a');
    OdDb3dSolidPtr solid = solidWith(sat(header + "\n" + line + "\n"));
    const std::string text = dxfFieldsFrom(solid.get(), "AcDbModelerGeometry");
    std::vector<std::pair<int, size_t>> groups;
    std::string joined;
    size_t at = text.find("AcDbModelerGeometry\n 70\n");
    ASSERT_NE(std::string::npos, at) << text;
    at = text.find('\n', at + 24) + 1;  // past the value of group 70
    while (at < text.size()) {
      const size_t codeEnd = text.find('\n', at);
      const int code = std::stoi(text.substr(at, codeEnd - at));
      const size_t valueEnd = text.find('\n', codeEnd + 1);
      const std::string value = text.substr(codeEnd + 1, valueEnd - codeEnd - 1);
      at = valueEnd + 1;
      if (code != 1 && code != 3) break;
      groups.emplace_back(code, value.size());
      joined += value;
    }
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(stored("400 0 1 0"), joined.substr(0, 9));
    groups.erase(groups.begin());
    EXPECT_EQ(c.groups, groups);
    EXPECT_EQ(stored(line), joined.substr(9));
  }
}

// Lines end at "\n", "\r" or a pair of them ("\r\n", "\n\n"); what stands between two ends
// is a line of its own (none when empty), whichever end comes first.
TEST_F(ModelerFiling, SatLinesEndAtEitherLineEndAndEmptyLinesAreLeftOut)
{
  const struct
  {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"pairs and lone ends", "400 0 1 0\r\nab\rcd\n\nef\r\n\r\ngh", {"400 0 1 0", "ab", "cd", "ef", "gh"}},
      {"a return before a newline further on", "400 0 1 0\rab cd\n", {"400 0 1 0", "ab cd"}},
      {"a newline before a return further on", "400 0 1 0\nab\rcd", {"400 0 1 0", "ab", "cd"}},
      {"three ends in a row", "400 0 1 0\n\n\nab\n", {"400 0 1 0", "ab"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdDb3dSolidPtr solid = solidWith(sat(c.text));
    const std::string text = dxfFieldsFrom(solid.get(), "AcDbModelerGeometry");
    size_t at = text.find("AcDbModelerGeometry\n 70\n");
    ASSERT_NE(std::string::npos, at) << text;
    at = text.find('\n', at + 24) + 1;  // past the value of group 70
    std::vector<std::string> lines;
    while (at < text.size()) {
      const size_t codeEnd = text.find('\n', at);
      const int code = std::stoi(text.substr(at, codeEnd - at));
      const size_t valueEnd = text.find('\n', codeEnd + 1);
      if (code != 1) break;
      lines.push_back(text.substr(codeEnd + 1, valueEnd - codeEnd - 1));
      at = valueEnd + 1;
    }
    std::vector<std::string> expected;
    for (const std::string& line : c.lines) expected.push_back(stored(line));
    EXPECT_EQ(expected, lines);
  }
}

// A filer that keeps the groups it is given (result buffers) holds each group's own text,
// though the writer fills one string group after group.
TEST_F(ModelerFiling, AFilerThatKeepsTheGroupsHoldsEachGroupsOwnText)
{
  const std::string longLine = std::string(200, 'a') + std::string(100, 'b');
  const std::string text = "400 0 1 0\n" + longLine + "\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";
  OdDb3dSolidPtr solid = solidWith(sat(text));
  OdSmartPtr<OdBagFiler> bag = OdRxObjectImpl<OdBagFiler>::createObject();
  bag->setup(nullptr, 23, nullptr);
  implOf(solid.get())->writeDxfModeler(bag.get(), solid.get());
  std::vector<std::pair<int, std::string>> groups;
  for (OdResBufPtr item = bag->head(); !item.isNull(); item = item->next()) {
    if (item->restype() != 1 && item->restype() != 3) continue;
    const OdString value = item->getString();
    std::string narrow;
    for (int i = 0; i < value.getLength(); ++i) narrow += static_cast<char>(value.c_str()[i] & 0xFF);
    groups.emplace_back(item->restype(), narrow);
  }
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "400 0 1 0"}, {3, longLine.substr(0, 255)}, {1, longLine.substr(255)}, {1, "body $-1 $-1 $-1 $-1 #"}, {1, "End-of-ACIS-data"}};
  EXPECT_EQ(expected, groups);
}

// Reading groups back: a group 3 of 255 characters goes on in the next group, a shorter one
// ends its line.
TEST_F(ModelerFiling, Groups3And1JoinIntoLinesAsTheyCame)
{
  const std::string a200(200, 'a'), b255(255, 'b');
  const struct
  {
    std::string groups;
    std::string text;
  } cases[] = {
      {"  3\n" + stored(a200) + "\n  1\n" + stored("cd") + "\n", a200 + "\ncd\n"},
      {"  3\n" + stored(b255) + "\n  1\n" + stored("cd") + "\n", b255 + "cd\n"},
      {"  3\n" + stored(b255) + "\n  3\n" + stored(b255) + "\n  1\n" + stored("e") + "\n", b255 + b255 + "e\n"},
  };
  for (const auto& c : cases) {
    OdDbRegionPtr region = OdDbRegion::createObject();
    ASSERT_EQ(eOk, readDxfFieldsText(region.get(), "100\nAcDbEntity\n100\nAcDbModelerGeometry\n 70\n1\n" + c.groups));
    EXPECT_EQ(c.text, implOf(region.get())->acisData().data);
  }
}

// Without a modeler the data goes as it was read in every release: the SAT text of version 700
// is written to an R2000 file unchanged (and the save is told why).
TEST_F(ModelerFiling, DataThatNoModelerReadsGoesAsItCame)
{
  const std::string text = satText(700, 60);
  OdDb3dSolidPtr solid = solidWith(sat(text));
  for (int version : {21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    fileFiler(filer, version);
    implOf(solid.get())->writeDwgModeler(&filer, solid.get());
    filer.rewind();
    OdDb3dSolidPtr back = OdDb3dSolid::createObject();
    ASSERT_EQ(eOk, implOf(back.get())->readDwgModeler(&filer, back.get()));
    EXPECT_EQ(text, implOf(back.get())->acisData().data);
  }
}
}  // namespace modeler_filing_tests
