// R12 DWG saves set beside the original release's files of the data folder: the one-entity
// drawings' records come back field by field (handles aside, which the originals do not
// keep), and every save, like every original, holds the layout its header states.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBufChain.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "tests/filers/dwg/layout/LayoutTestSupport.h"
#include "tests/filers/dwg/r12/R12DwgRecordWalk.h"

namespace
{
// An entity record of an R12 file: type, flags (handle bit aside), options and the type's
// fields after the common part.
struct R12Record
{
  int type = 0;
  int flags = 0;
  int options = 0;
  std::string body;
  size_t xdataAt = 0;  // where the extended data bytes start in the file (0: none)
  std::string xdata;
  size_t at = 0;  // where the record starts in the file
  bool operator==(const R12Record& o) const
  {
    return type == o.type && flags == o.flags && options == o.options && body == o.body;
  }
};

std::ostream& operator<<(std::ostream& out, const R12Record& r)
{
  out << "type " << r.type << " flags " << r.flags << " options " << r.options << " body";
  for (unsigned char c : r.body) out << ' ' << std::hex << int(c) << std::dec;
  return out;
}

unsigned le(const std::string& b, size_t at, int n)
{
  unsigned v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + size_t(i)]);
  return v;
}

// The live records of the entities section, in file order.
std::vector<R12Record> entityRecords(const std::string& b)
{
  std::vector<R12Record> out;
  const unsigned end = le(b, 0x18, 4);
  for (unsigned at = le(b, 0x14, 4); at + 8 <= end;) {
    const unsigned length = le(b, at + 2, 2);
    if (length < 8 || at + length > end) {
      ADD_FAILURE() << "a broken record at " << at;
      break;
    }
    const std::string record = b.substr(at, length);
    at += length;
    const int type = static_cast<unsigned char>(record[0]), flags = static_cast<unsigned char>(record[1]);
    if (type & 0x80) continue;  // erased
    // The common part: extension and extended data, colour, linetype, elevation, thickness,
    // handle, paper-space flag.
    size_t c = 8, xdataAt = 0;
    std::string xdata;
    int extension = 0;
    if (flags & 0x40) {
      extension = static_cast<unsigned char>(record[c++]);
      if (extension & 0x02) {
        xdataAt = at - length + c + 2;
        xdata = record.substr(c + 2, le(record, c, 2));
        c += 2 + le(record, c, 2);
      }
    }
    if (flags & 0x01) c += 1;
    if (flags & 0x02) c += 2;
    if ((flags & 0x04) && type != 1 && type != 2 && type != 21 && type != 22) c += 8;
    if (flags & 0x08) c += 8;
    if (flags & 0x20) c += 1 + static_cast<unsigned char>(record[c]);
    if (extension & 0x04) c += 2;
    R12Record r;
    r.type = type;
    r.flags = flags & ~0x20;
    r.options = int(le(record, 6, 2));
    r.body = record.substr(c, record.size() - 2 - c);
    r.xdataAt = xdataAt;
    r.xdata = xdata;
    r.at = at - length;
    out.push_back(r);
  }
  return out;
}

std::string asString(const DwgBytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class R12RecordLayout : public DwgWriterTest
{
};

// Each drawing of one entity or header setting read and saved as R12: its records are the
// original's. (DIM1's dimension names its dimension style and its block record the block's
// name only when they differ; JUMP1's records follow a jump record, which a save does not
// make.)
TEST_F(R12RecordLayout, OneEntityDrawingsKeepTheOriginalsRecords)
{
  MC_REQUIRE_DATA();
  for (const char* name : {"3DFACE1.DWG", "ARC1.DWG", "BLANK.DWG", "CIRCLE1.DWG", "LINE1.DWG", "PL1.DWG", "POINT1.DWG",
                           "SHAPE1.DWG", "TD1.DWG", "TEXT1.DWG", "UM1.DWG"}) {
    SCOPED_TRACE(name);
    DwgBytes original = dwgFileBytes(mc_data_path(std::string("dwg/r12/") + name));
    ASSERT_FALSE(original.empty());
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), original));
    const std::vector<R12Record> theirs = entityRecords(asString(original));
    const std::vector<R12Record> ours = entityRecords(asString(dwgSave(loaded.db(), 16)));
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < theirs.size(); ++i) EXPECT_EQ(theirs[i], ours[i]) << "record " << i;
  }
}

// Our R12 saves of the drawings of the folders that read hold what their headers state;
// the number of saves made.
int expectSavesHoldTheirLayout(std::initializer_list<const char*> folders)
{
  int saves = 0;
  for (const std::string& path : mc_sample_paths(folders, {".dwg", ".dxf", ".dxfb"})) {
    if (path.find("/newer/") != std::string::npos) continue;
    SCOPED_TRACE(path);
    DwgBytes input = dwgFileBytes(path);
    RealDb loaded(false);
    if (dwgReadInto(loaded.db(), input) != eOk) continue;
    DwgBytes saved;
    EXPECT_EQ(eOk, dwgErrorOf([&] { saved = dwgSave(loaded.db(), 16); }));
    EXPECT_EQ("", r12LayoutFault(asString(saved)));
    ++saves;
  }
  return saves;
}

// The original release's files hold what their headers state (so the checks are theirs;
// JUMP1.DWG, whose records run on in the extra entities, has no second header behind the
// sentinel), and so do our R12 saves of every DWG and DXF of the data folder that reads.
TEST_F(R12RecordLayout, FilesHoldTheLayoutTheirHeaderStates)
{
  MC_REQUIRE_DATA();
  for (const std::string& path : mc_sample_paths({"dwg/r12"}, {".dwg"})) {
    if (path.find("JUMP1") != std::string::npos) continue;
    SCOPED_TRACE(path);
    const DwgBytes original = dwgFileBytes(path);
    EXPECT_EQ("", r12LayoutFault(asString(original)));
  }
  EXPECT_GT(expectSavesHoldTheirLayout({"dwg"}), 50);
}

TEST_F(R12RecordLayout, SavesOfOlderDxfHoldTheLayoutTheirHeaderStates)
{
  MC_REQUIRE_DATA();
  EXPECT_GT(expectSavesHoldTheirLayout({"dxf/ascii/pre-r12", "dxf/ascii/r12", "dxf/ascii/r13", "dxf/ascii/r14",
                                        "dxf/binary"}),
            20);
}

TEST_F(R12RecordLayout, SavesOfLaterDxfHoldTheLayoutTheirHeaderStates)
{
  MC_REQUIRE_DATA();
  EXPECT_GT(expectSavesHoldTheirLayout({"dxf/ascii/r2000", "dxf/ascii/r2004", "dxf/ascii/r2007", "dxf/ascii/r2010"}), 20);
}
}  // namespace

namespace
{
// The vertices of the polyface meshes of a 2004 drawing saved as R12: each face record is
// marked (option 0x4000) and carries the face flags 0x80 (option 0x08), its indexes and no
// coordinates; each mesh vertex carries the flags 0xC0 of its kind.
TEST_F(R12RecordLayout, PolyfaceVerticesAndFaceRecordsCarryTheirKind)
{
  MC_REQUIRE_DATA();
  DwgBytes input = dwgFileBytes(mc_data_path("dwg/r2004/HatchG.dwg"));
  RealDb loaded(false);
  ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
  const std::string b = asString(dwgSave(loaded.db(), 16));
  ASSERT_EQ("", r12LayoutFault(b));
  int faces = 0, vertices = 0, wrong = 0;
  unsigned firstWrong = 0;
  const auto check = [&](bool good, unsigned at) {
    if (!good && !wrong++) firstWrong = at;
  };
  bool inMesh = false;
  const auto walk = [&](unsigned from, unsigned to) {
    for (unsigned at = from; at + 8 <= to;) {
      const unsigned length = le(b, at + 2, 2);
      const int type = static_cast<unsigned char>(b[at]), flags = static_cast<unsigned char>(b[at + 1]);
      const unsigned options = le(b, at + 6, 2);
      // The body after layer, options, colour and handle (what these records carry).
      size_t c = at + 8 + ((flags & 0x01) ? 1 : 0) + ((flags & 0x02) ? 2 : 0);
      if (flags & 0x20) c += 1 + static_cast<unsigned char>(b[c]);
      if (type == 19) inMesh = (options & 0x01) && (static_cast<unsigned char>(b[c]) & 0x40);
      if (type == 20 && inMesh) {
        ASSERT_EQ(0, flags & 0x44) << "at " << at;  // no elevation, no extension
        check(options & 0x08, at);
        if (options & 0x4000) {
          ++faces;
          check(static_cast<unsigned char>(b[c]) == 0x80, at);
          int indexes = 0;
          for (unsigned i = 0; i < 4; ++i) indexes += (options >> (5 + i)) & 1;
          check(at + length - 2 == c + 1 + 2 * size_t(indexes), at);
        } else {
          ++vertices;
          check(static_cast<unsigned char>(b[c + 16]) == 0xC0, at);  // after x and y
        }
      }
      if (type == 17) inMesh = false;
      at += length;
    }
  };
  walk(le(b, 0x14, 4), le(b, 0x18, 4));
  walk(le(b, 0x1C, 4), le(b, 0x1C, 4) + (le(b, 0x20, 4) & 0x3FFFFFFF));
  EXPECT_GT(faces, 0);
  EXPECT_GT(vertices, 0);
  EXPECT_EQ(0, wrong) << "vertex records not of their kind, the first at " << firstWrong;
}
// The items of R12 extended data: code less 1000, then the value (texts and binary data of a
// length byte, no code page; applications and layers as 16-bit indexes). The codes, or a
// failure when the items do not fill the bytes.
std::vector<int> r12ItemCodes(const std::string& x)
{
  std::vector<int> codes;
  size_t at = 0;
  while (at < x.size()) {
    const int code = 1000 + static_cast<unsigned char>(x[at++]);
    codes.push_back(code);
    if (code == 1000 || code == 1004) at += 1 + (at < x.size() ? static_cast<unsigned char>(x[at]) : 0);
    else if (code == 1001 || code == 1003 || (code >= 1060 && code <= 1070)) at += 2;
    else if (code == 1002) at += 1;
    else if (code == 1005) at += 8;
    else if (code >= 1010 && code <= 1013) at += 24;
    else if (code >= 1020 && code <= 1059) at += 8;
    else if (code == 1071) at += 4;
    else {
      ADD_FAILURE() << "unknown item code " << code;
      return codes;
    }
  }
  EXPECT_EQ(at, x.size()) << "the items run past their bytes";
  return codes;
}

// Extended data of every kind an R12 file holds (a layer item names its layer, which the file
// gives by index), saved by our R12 writer: the record holds it
// in the R12 form (a text's length byte right before its bytes), and reads back item by item.
// The file patched as another writer may leave it reads as the R12 form says: a closing
// brace of any value other than 0 is "}", and data whose first item is not an application
// is not taken.
TEST_F(R12RecordLayout, ExtendedDataIsWrittenAndReadInTheR12Form)
{
  RealDb drawing;
  ASSERT_TRUE(drawing.db()->newRegApp(OD_T("MC_TEST")));
  OdBinaryData binary;
  for (OdUInt8 b : {1, 2, 3}) binary.append(b);
  const auto item = [](int code) { return OdResBuf::newRb(code); };
  OdResBufPtr chain = odResBufChain({odResBufText(1001, OD_T("MC_TEST")), odResBufText(1000, OD_T("abc")),
                                     odResBufText(1002, OD_T("{")), odResBufText(1003, OD_T("0")), item(1040), odResBufInt16(1070, 7),
                                     OdResBuf::newRbInt32(1071, 70000),
                                     OdResBuf::newRbPoint3d(1010, OdGePoint3d(1, 2, 3)), item(1004),
                                     odResBufText(1002, OD_T("}"))});
  OdResBufPtr at = chain->next()->next()->next();
  at->next()->setDouble(2.5);
  OdResBufPtr tail = at;
  while (tail->restype() != 1004) tail = tail->next();
  tail->setBinaryChunk(binary);
  {
    OdDbBlockTableRecordPtr space = drawing.db()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    space->appendOdDbEntity(line.get());
    line->setXData(chain.get());
  }
  const DwgBytes saved = dwgSave(drawing.db(), 16);
  const std::string file = asString(saved);
  const R12Record* line = nullptr;
  const std::vector<R12Record> records = entityRecords(file);
  for (const R12Record& r : records)
    if (r.type == 1) line = &r;
  ASSERT_NE(nullptr, line);
  ASSERT_NE(0u, line->xdataAt);
  EXPECT_EQ((std::vector<int>{1001, 1000, 1002, 1003, 1040, 1070, 1071, 1010, 1004, 1002}), r12ItemCodes(line->xdata));
  EXPECT_EQ(0, std::memcmp(line->xdata.data() + 3, "\x00\x03" "abc", 5)) << "the text right after its length";

  // Reads the file's line back with its extended data of the application.
  const auto readBack = [](const DwgBytes& bytes) {
    DwgBytes copy = bytes;
    RealDb read(false);
    EXPECT_EQ(eOk, dwgReadInto(read.db(), copy));
    std::vector<std::string> items;
    OdDbBlockTableRecordPtr space = read.db()->getModelSpaceId().openObject();
    for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step()) {
      OdDbObjectPtr entity = it->objectId().openObject();
      for (OdResBufPtr rb = entity->xData(OD_T("MC_TEST")); !rb.isNull(); rb = rb->next()) {
        const int code = rb->restype();
        std::string value;
        if (code >= 1000 && code <= 1003) value = dwgNarrow(rb->getString());
        else if (code == 1040) value = std::to_string(rb->getDouble());
        else if (code == 1070) value = std::to_string(rb->getInt16());
        else if (code == 1071) value = std::to_string(rb->getInt32());
        else if (code == 1010) value = std::to_string(rb->getPoint3d().z);
        else if (code == 1004) value = std::to_string(rb->getBinaryChunk().length());
        items.push_back(std::to_string(code) + " " + value);
      }
    }
    return items;
  };
  const std::vector<std::string> all = {"1001 MC_TEST", "1000 abc", "1002 {", "1003 0", "1040 2.500000",
                                        "1070 7", "1071 70000", "1010 3.000000", "1004 3", "1002 }"};
  EXPECT_EQ(all, readBack(saved));
  // The record's byte at AT set to VALUE, its CRC made again.
  const auto patched = [&](size_t offset, OdUInt8 value) {
    DwgBytes bytes = saved;
    bytes[line->xdataAt + offset] = value;
    const size_t length = size_t(bytes[line->at + 2] | (bytes[line->at + 3] << 8));
    const OdUInt16 crc = odCrc16Update(0xC0C1, bytes.data() + line->at, OdUInt32(length - 2));
    bytes[line->at + length - 2] = OdUInt8(crc);
    bytes[line->at + length - 1] = OdUInt8(crc >> 8);
    return bytes;
  };
  EXPECT_EQ(all, readBack(patched(line->xdata.size() - 1, 5)));
  EXPECT_EQ(std::vector<std::string>(), readBack(patched(0, 70)));
}

// The R12 DXF sample with extended data saved as R12 DWG (the save whose extended data
// another reader did not decode): every record's extended data decodes in the R12 form.
TEST_F(R12RecordLayout, TheR12DxfSamplesExtendedDataDecodesInTheR12Form)
{
  MC_REQUIRE_DATA();
  for (const char* sample : {"dxf/ascii/r12/example_r12.dxf"}) {
    SCOPED_TRACE(sample);
    DwgBytes input = dwgFileBytes(mc_data_path(sample));
    RealDb loaded(false);
    ASSERT_EQ(eOk, dwgReadInto(loaded.db(), input));
    int records = 0;
    for (const R12Record& r : entityRecords(asString(dwgSave(loaded.db(), 16)))) {
      if (r.xdata.empty()) continue;
      ++records;
      const std::vector<int> codes = r12ItemCodes(r.xdata);
      ASSERT_FALSE(codes.empty());
      EXPECT_EQ(1001, codes.front()) << "the record at " << r.at;
    }
    EXPECT_GT(records, 0);
  }
}
}  // namespace
