// R13-R2000 DWG reader: write-then-read round trips by release, and damaged files that must
// fail with the toolkit's error instead of crashing or reading out of bounds.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"

namespace {

// The text of one DXF section (from its name to ENDSEC).
std::string dxf_section(const std::string& s, const char* name)
{
  size_t at = s.find(std::string("\r\n  2\r\n") + name + "\r\n");
  if (at == std::string::npos) return std::string();
  size_t end = s.find("\r\nENDSEC\r\n", at);
  return s.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// First differing line of two texts, for the failure message.
std::string first_difference(const std::string& a, const std::string& b)
{
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  size_t from = i > 120 ? i - 120 : 0;
  return "original: " + a.substr(from, 200) + "\n---- read: " + b.substr(from, 200);
}

std::string upper(std::string s)
{
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// Removes the value line after every occurrence of `key`.
void mask_value(std::string* s, const char* key)
{
  size_t n = std::strlen(key);
  for (size_t at = s->find(key); at != std::string::npos; at = s->find(key, at + n)) {
    size_t end = s->find("\r\n", at + n);
    if (end == std::string::npos) break;
    s->erase(at + n, end - (at + n));
  }
}

struct table_names {
  std::vector<std::string> names[TBL_COUNT];
};

table_names names_of(const tk_drawing* d)
{
  table_names t;
  for (const block_record& r : d->blocks) t.names[TBL_BLOCK].push_back(r.base.name);
  for (const layer_record& r : d->layers) t.names[TBL_LAYER].push_back(r.base.name);
  for (const style_record& r : d->styles) t.names[TBL_STYLE].push_back(r.base.name);
  for (const ltype_record& r : d->ltypes) t.names[TBL_LTYPE].push_back(r.base.name);
  for (const vport_record& r : d->vports) t.names[TBL_VPORT].push_back(r.base.name);
  for (const appid_record& r : d->appids) t.names[TBL_APPID].push_back(r.base.name);
  for (const dimstyle_record& r : d->dimstyles) t.names[TBL_DIMSTYLE].push_back(r.base.name);
  return t;
}

}  // namespace

TEST_F(ToolkitTest, DwgR13ReadBackEveryRelease)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    tk_drawing* d = dwg_rich_drawing(v);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("rt" + std::to_string(v) + ".dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    tk_drawing* r = open_drawing(path.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error() << " " << toolkit_error_text(toolkit_last_error());
    EXPECT_EQ(r->file_version, v);
    // R13 and R14 files keep names in upper case.
    table_names a = names_of(d), b = names_of(r);
    for (int i = 0; i < TBL_COUNT; ++i) {
      if (v <= 6)
        for (std::vector<std::string>* n : {&a.names[i], &b.names[i]})
          for (std::string& x : *n) x = upper(x);
      EXPECT_EQ(a.names[i], b.names[i]) << "table " << i;
    }
    // Blocks and entities: the DXF text of both drawings, written the same way (in the
    // release read, so that R13's polylines without a lightweight form match).
    std::string da = scratch("a.dxf"), db = scratch("b.dxf");
    ASSERT_EQ(save_drawing(d, da.c_str(), 1, v, 0, 6, 1, 0), 1) << toolkit_last_error();
    ASSERT_EQ(save_drawing(r, db.c_str(), 1, v, 0, 6, 1, 0), 1) << toolkit_last_error();
    std::string ta = read_file(da), tb = read_file(db);
    if (v <= 6) {
      ta = upper(ta);
      tb = upper(tb);
    }
    // The save takes handles of its own above the seed; the vertices of R13's converted
    // polylines take handles of a range set aside by each save.
    for (std::string* t : {&ta, &tb}) {
      mask_value(t, "$HANDSEED\r\n  5\r\n");
      if (v == 5) {
        mask_value(t, "VERTEX\r\n  5\r\n");
        mask_value(t, "SEQEND\r\n  5\r\n");
      }
    }
    for (const char* section : {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}) {
      std::string sa = dxf_section(ta, section), sb = dxf_section(tb, section);
      EXPECT_FALSE(sa.empty()) << section;
      EXPECT_EQ(sa == sb, true) << section << "\n" << first_difference(sa, sb);
    }
    // The file read saves again to the same release and passes the file check.
    std::string again = scratch("again.dwg");
    ASSERT_EQ(save_drawing(r, again.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    EXPECT_EQ(dwg_check_file(again.c_str(), 0), 0) << toolkit_last_error();
    free_drawing(r);
    free_drawing(d);
  }
}

namespace {

// Opens a file image; the drawing is freed at once. 1 opened, 0 refused.
int opens(const std::string&, const std::string& bytes)
{
  // A copy of exactly the image's size, so that ASan sees any read past its end.
  std::vector<uint8_t> image(bytes.begin(), bytes.end());
  tk_drawing* d = open_drawing_image(image.data(), image.size());
  if (!d) return 0;
  free_drawing(d);
  return 1;
}

uint16_t crc16(uint16_t seed, const std::string& b, size_t at, size_t n)
{
  return dwg_crc16(seed, reinterpret_cast<const uint8_t*>(b.data()) + at, n);
}

}  // namespace

TEST_F(ToolkitTest, DwgR13DamagedFilesFailCleanly)
{
  for (int16_t v : {5, 6, 7}) {
    SCOPED_TRACE(v);
    tk_drawing* d = dwg_rich_drawing(v);
    ASSERT_NE(d, nullptr);
    std::string path = scratch("f.dwg");
    ASSERT_EQ(save_drawing(d, path.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
    free_drawing(d);
    const std::string good = read_file(path);
    std::string bad = scratch("bad.dwg");
    ASSERT_EQ(opens(bad, good), 1);
    // Truncated copies fail with an error.
    for (size_t n = 0; n < good.size(); n += 1 + n / 4) {
      EXPECT_EQ(opens(bad, good.substr(0, n)), 0) << n;
      EXPECT_NE(toolkit_last_error(), 0);
    }
    // Bit flips: caught by a CRC or a sentinel, or harmless; never a crash.
    for (size_t at = 0; at < good.size(); at += 41) {
      std::string b = good;
      b[at] = char(b[at] ^ (1 << (at % 8)));
      int r = opens(bad, b);
      EXPECT_GE(r, 0);
      if (r == 0) {
        EXPECT_NE(toolkit_last_error(), 0) << at;
      }
    }
    // Damaged object data whose CRC is made to match: the reader's own bounds must hold.
    r13_file f;
    f.b.assign(good.begin(), good.end());
    ASSERT_EQ(r13_parse_header(&f), 1);
    ASSERT_EQ(r13_parse_map(&f), 1);
    uint32_t seed = 12345;
    for (const r13_map_entry& e : f.map) {
      const uint8_t* data;
      size_t size;
      ASSERT_EQ(r13_object_at(&f, e.offset, &data, &size), 1);
      size_t start = size_t(data - f.b.data());
      for (int round = 0; round < 4; ++round) {
        std::string b = good;
        seed = seed * 1103515245u + 12345u;
        size_t at = start + (seed >> 8) % size;
        b[at] = char(b[at] ^ uint8_t(1 + (seed >> 3) % 255));
        if (round == 3) b[start] = char(0xFF);   // a type that does not exist
        size_t head = start - size_t(e.offset);
        uint16_t crc = crc16(0xC0C1, b, size_t(e.offset), head + size);
        b[start + size] = char(crc & 0xFF);
        b[start + size + 1] = char(crc >> 8);
        int r = opens(bad, b);
        EXPECT_GE(r, 0);
        if (r == 0) {
          EXPECT_NE(toolkit_last_error(), 0);
        }
      }
    }
  }
}

#include "tests/support/test_data.h"

namespace {

// Entity count of every block by name (the loader may order the blocks differently).
std::vector<std::pair<std::string, size_t>> entity_counts(const tk_drawing* d)
{
  std::vector<std::pair<std::string, size_t>> n;
  for (const block_record& b : d->blocks) {
    // Files keep an anonymous block's "*" and kind letter only: the reader numbers them anew.
    std::string name = b.base.name;
    if (name.size() > 2 && name[0] == '*' && name.find_first_not_of("0123456789", 2) == std::string::npos)
      name.resize(2);
    n.push_back({name, b.entities.size()});
  }
  std::sort(n.begin(), n.end());
  return n;
}

}  // namespace

// Real R13, R14 and R2000 files (saved by other programs) pass the file check, open, and
// keep their blocks and entity counts when saved again as R2000 DWG and read back.
TEST_F(ToolkitTest, DwgR13RealFilesOpenAndKeepTheirEntities)
{
  MC_REQUIRE_DATA();
  const char* names[] = {"dwg/r13/example_r13.dwg", "dwg/r14/Leader.dwg", "dwg/r14/example_r14.dwg",
                         "dwg/r14/sample_AC1014.dwg", "dwg/r14/v.dwg", "dwg/r2000/Arc.dwg",
                         "dwg/r2000/Constraints.dwg", "dwg/r2000/Ellipse.dwg", "dwg/r2000/Leader.dwg",
                         "dwg/r2000/Line.dwg", "dwg/r2000/Multiline.dwg", "dwg/r2000/PolyLine2D.dwg",
                         "dwg/r2000/PolyLine3D.dwg", "dwg/r2000/Polyline.dwg", "dwg/r2000/Spline.dwg",
                         "dwg/r2000/TS1.dwg", "dwg/r2000/Text.dwg", "dwg/r2000/circle.dwg",
                         "dwg/r2000/entities-2d.dwg", "dwg/r2000/entities-3d.dwg", "dwg/r2000/example_2000.dwg",
                         "dwg/r2000/sample_2000.dwg", "dwg/r2000/sample_AC1015.dwg"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::string path = mc_data_path(name);
    EXPECT_EQ(dwg_check_file(path.c_str(), 0), 0) << toolkit_last_error();
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error() << " " << toolkit_error_text(toolkit_last_error());
    size_t total = 0;
    for (const block_record& b : d->blocks) total += b.entities.size();
    EXPECT_GT(total, 0u);
    std::string again = scratch("again.dwg");
    ASSERT_EQ(save_drawing(d, again.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
    EXPECT_EQ(dwg_check_file(again.c_str(), 0), 0) << toolkit_last_error();
    tk_drawing* r = open_drawing(again.c_str());
    ASSERT_NE(r, nullptr) << toolkit_last_error();
    EXPECT_EQ(entity_counts(d), entity_counts(r));
    // The older releases take the same drawing too.
    for (int16_t v : {5, 6}) {
      ASSERT_EQ(save_drawing(d, again.c_str(), 0, v, 0, 6, 0, 0), 1) << v << " " << toolkit_last_error();
      EXPECT_EQ(dwg_check_file(again.c_str(), 0), 0) << v << " " << toolkit_last_error();
    }
    free_drawing(r);
    free_drawing(d);
  }
}
