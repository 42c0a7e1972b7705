// R13-R2000 DWG reader: write-then-read round trips by release, and damaged files that must
// fail with the toolkit's error instead of crashing or reading out of bounds.
#include <gtest/gtest.h>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>
#include "glyphwright/toolkit/load/read_helpers.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"

// The loader's own header declares the R13 reader weak, which does not link it in from the
// toolkit archive; this file names it strongly (and opens files through the loader).
struct load_state;
int r13_load_dwg(load_state* ls, const uint8_t* image, size_t size);
tk_drawing* open_drawing(const char* path);
int (*volatile g_r13_reader)(load_state*, const uint8_t*, size_t) = &r13_load_dwg;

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
    // The save takes handles of its own above the seed.
    const std::regex seed("\\$HANDSEED\\r\\n  5\\r\\n[0-9A-F]+");
    ta = std::regex_replace(ta, seed, "$$HANDSEED");
    tb = std::regex_replace(tb, seed, "$$HANDSEED");
    if (v == 5) {
      // The vertices of R13's converted polylines take handles of a range set aside by each
      // save, so their numbers differ between the two DXF files.
      const std::regex sub("(VERTEX|SEQEND)\r\n  5\r\n[0-9A-F]+");
      ta = std::regex_replace(ta, sub, "$1");
      tb = std::regex_replace(tb, sub, "$1");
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
