// Classes section of R13-R2000 DWG files: framing, CRC, entries and the zombie classes.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dwg_classes_testFile {

namespace {

// Reads bits most significant first, as the bit writer puts them.
struct bit_reader {
  const std::vector<uint8_t>& b;
  size_t bit = 0;
  int get()
  {
    // Past the end it gives 0 and leaves the position where it is, so a stream that is cut short
    // reads as zeros instead of running out of the vector.
    if (bit / 8 >= b.size()) return 0;
    int v = (b[bit / 8] >> (7 - bit % 8)) & 1;
    ++bit;
    return v;
  }
  int rc()
  {
    int v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 1) | get();
    return v;
  }
  int bs()
  {
    int code = (get() << 1) | get();
    if (code == 2) return 0;
    if (code == 3) return 256;
    if (code == 1) return rc();
    // Code 00 is followed by 16 bits, low byte first: F4 01 gives 0x01F4, which is 500. The cast
    // makes the value signed, so FF FF gives -1.
    int lo = rc();
    return int16_t(lo | (rc() << 8));
  }
  std::string text()
  {
    int n = bs();
    std::string s;
    for (int i = 0; i < n; ++i) s += char(rc());
    return s;
  }
};

struct entry {
  int number, version;
  std::string app, cls, dxf;
  int zombie, item;
};

// Writes the section alone into a file for release v (5 is R13, 6 is R14, 7 is R2000), checks its
// frame and returns the decoded entries. The section writer fills ze and zo. If the target does
// not open, the result is empty.
std::vector<entry> write_classes(tk_drawing* d, int16_t v, const std::string& path, int16_t* ze, int16_t* zo)
{
  save_target* t = save_target_open(path.c_str(), v, OUT_DWG);
  EXPECT_NE(t, nullptr);
  if (!t) return {};
  save_target_set_release(t, v, t->header);
  int32_t size = 0;
  EXPECT_EQ(dwg_write_classes_section(d, t, ze, zo, &size), 1);
  save_target_free(t);
  std::string s = read_file(path);
  std::vector<uint8_t> b(s.begin(), s.end());
  EXPECT_EQ(int32_t(b.size()), size);
  EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 16), std::vector<uint8_t>(g_dwg_classes_start, g_dwg_classes_start + 16));
  EXPECT_EQ(std::vector<uint8_t>(b.end() - 16, b.end()), std::vector<uint8_t>(g_dwg_classes_end, g_dwg_classes_end + 16));
  uint32_t n = uint32_t(b[16] | (b[17] << 8) | (b[18] << 16) | (b[19] << 24));
  // Around the n data bytes stand 38 others: 16 start bytes, the 4-byte size, the 2-byte CRC and
  // 16 end bytes. The data therefore starts at 20 and the CRC at 20 + n.
  EXPECT_EQ(size_t(n) + 38, b.size());
  // The CRC covers the size and the data but not the start bytes.
  uint16_t crc = dwg_crc16(0xC0C1, &b[16], 4 + n);
  EXPECT_EQ(crc, uint16_t(b[20 + n] | (b[21 + n] << 8)));
  std::vector<uint8_t> data(b.begin() + 20, b.begin() + 20 + n);
  bit_reader r{data};
  std::vector<entry> out;
  // The last byte may hold padding, so 8 bits or fewer count as the end. No entry is lost by this:
  // even one with zero numbers and empty texts takes 13 bits. For empty data the loop does not
  // run.
  while (r.bit + 8 < data.size() * 8) {
    entry e;
    e.number = r.bs();
    e.version = r.bs();
    e.app = r.text();
    e.cls = r.text();
    e.dxf = r.text();
    e.zombie = r.get();
    e.item = r.bs();
    out.push_back(e);
  }
  return out;
}

}  // namespace

TEST_F(ToolkitTest, ClassesSectionZombiesByRelease)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  d->classes.clear();
  int16_t ze = 0, zo = 0;
  std::vector<entry> r13 = write_classes(d, 5, scratch("c13"), &ze, &zo);
  ASSERT_EQ(r13.size(), 2u);   // R13 appends both zombie classes
  EXPECT_EQ(r13[0].number, 500);
  EXPECT_EQ(r13[0].cls, "AcDbDxfZombieEntity");
  EXPECT_EQ(r13[0].item, 0x1F2);
  EXPECT_EQ(r13[1].number, 501);
  EXPECT_EQ(r13[1].dxf, "DxfZombieObject");
  EXPECT_EQ(r13[1].app, "\"AutoCAD\"");
  EXPECT_EQ(ze, 500);
  EXPECT_EQ(zo, 501);
  // An empty result also shows that the R13 call did not leave its zombie classes in the drawing's
  // list, or they would be written here.
  EXPECT_TRUE(write_classes(d, 6, scratch("c14"), &ze, &zo).empty());
  EXPECT_TRUE(write_classes(d, 7, scratch("c15"), &ze, &zo).empty());
  free_drawing(d);
}

TEST_F(ToolkitTest, ClassesSectionSubstitutesOldApplicationNames)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  ASSERT_NE(d, nullptr);
  d->classes.clear();
  ASSERT_GE(add_class(d, "IMAGE", "AcDbRasterImage", "ISM", 2047, 0x1F2, 0), 500);
  ASSERT_GE(add_class(d, "HATCH", "AcDbHatch", "ObjectDBX Classes", 0, 0x1F2, 0), 500);
  ASSERT_GE(add_class(d, "X", "AcDbX", "Mine", 0, 0x1F3, 0), 500);
  // At index 3 this class has the number 503, which ze must name. Since the drawing already holds
  // the entity zombie, R13 must not append a second one.
  ASSERT_GE(add_class(d, "DXFZOMBIE", "AcDbDxfZombieEntity", "Mine", 0, 0x1F2, 1), 500);
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    int16_t ze = 0, zo = 0;
    std::vector<entry> e = write_classes(d, v, scratch("s" + std::to_string(v)), &ze, &zo);
    ASSERT_EQ(e.size(), v == 5 ? 5u : 4u);   // only the object zombie is appended, for R13
    EXPECT_EQ(e[0].version, v <= 6 ? 127 : 2047);
    // The quotation marks are part of the stored name.
    EXPECT_EQ(e[1].app, v <= 6 ? "\"ACAD_SEDONA\"" : "ObjectDBX Classes");
    EXPECT_EQ(e[2].app, "Mine");
    EXPECT_EQ(e[3].zombie, 1);
    EXPECT_EQ(ze, 503);
    EXPECT_EQ(zo, 505);   // class count plus 501
    EXPECT_EQ(e[0].number, 500);
    EXPECT_EQ(d->classes[1].app_name, std::string("ObjectDBX Classes"));   // the list keeps its values
  }
  free_drawing(d);
}

}  // namespace dwg_classes_testFile
}  // namespace
