// R13-R2000 DWG objects that the toolkit keeps as stored data (class objects it does not
// model, proxies): read from real files and written again, their data bits and handle
// references come back unchanged.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"
#include "tests/glyphwright/toolkit/dwg_sample_files.h"
#include "tests/support/test_data.h"

namespace {

// One handle reference of an object's handle stream: its code and the handle it names.
struct ref_read {
  int code;
  tk_handle target;
};

// The parts of an object record that a round trip must keep.
struct object_parts {
  int16_t type = 0;
  std::vector<uint8_t> data_bits;   // one entry per bit, after the reactor count up to the handles
  std::vector<ref_read> refs;       // every reference of the handle stream
  int ok = 0;
};

object_parts parts_of(const r13_file& f, int32_t offset)
{
  object_parts out;
  const uint8_t* data;
  size_t size;
  if (!r13_object_at(&f, offset, &data, &size)) return out;
  dwg_bit_in in;
  in.open(data, size);
  out.type = in.bs();
  int32_t bitsize = 0;
  if (f.version == 7) bitsize = in.rl();
  tk_handle own = in.h();
  for (int guard = 0; guard < 10000 && !in.bad; ++guard) {
    int32_t n = uint16_t(in.bs());
    if (n == 0) break;
    in.h();
    std::vector<uint8_t> skip(static_cast<size_t>(n));
    in.bytes(skip.data(), skip.size());
  }
  if (f.version != 7) bitsize = in.rl();
  in.bl();   // reactor count
  if (in.bad || bitsize < 0 || size_t(bitsize) > size * 8 || size_t(bitsize) < in.pos) return out;
  while (in.pos < size_t(bitsize)) out.data_bits.push_back(uint8_t(in.b()));
  dwg_bit_in hs;
  hs.open(data, size);
  hs.pos = size_t(bitsize);
  while (hs.left() >= 8 && !hs.bad) {
    size_t at = hs.pos;
    int code;
    hs.pos = at;
    hs.h(&code);
    hs.pos = at;
    tk_handle target = hs.rel(own);
    out.refs.push_back({code, target});
  }
  out.ok = !hs.bad;
  return out;
}

std::string bits_text(const std::vector<uint8_t>& bits)
{
  std::string s;
  for (uint8_t b : bits) s += char('0' + b);
  return s;
}

// The references as text. The owner comes first; it may be written absolute or relative to
// the object's handle (the codes 6, 8, 10 and 12), so only the handle it names counts.
std::string refs_text(const std::vector<ref_read>& refs)
{
  std::ostringstream s;
  for (size_t i = 0; i < refs.size(); ++i) {
    if (i == 0) s << "owner";
    else s << refs[i].code;
    s << ":" << std::hex << refs[i].target << std::dec << " ";
  }
  return s.str();
}

// Class objects that the toolkit reads into records of their own.
int modelled(const char* dxf_name)
{
  static const char* const names[] = {"XRECORD", "DICTIONARYVAR", "IDBUFFER", "IMAGEDEF", "IMAGEDEF_REACTOR",
                                      "RASTERVARIABLES", "SORTENTSTABLE", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER",
                                      "LAYOUT", "PLOTSETTINGS", "VBA_PROJECT", "WIPEOUTVARIABLES"};
  for (const char* n : names)
    if (!std::strcmp(n, dxf_name)) return 1;
  return 0;
}

}  // namespace

TEST_F(ToolkitTest, DwgStoredObjectsKeepTheirDataBitsAndHandles)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> names = sample_files_below({"dwg/r13", "dwg/r14", "dwg/r2000"});
  ASSERT_GE(names.size(), 20u);
  int checked = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string& path = name;
    r13_file orig;
    ASSERT_EQ(r13_read_file(path.c_str(), &orig.b), 1);
    ASSERT_EQ(r13_parse_header(&orig), 1);
    ASSERT_EQ(r13_parse_map(&orig), 1);
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    std::map<int16_t, std::string> class_names;
    for (const class_record& c : d->classes) class_names[c.number] = c.dxf_name;
    std::string again = scratch("again.dwg");
    ASSERT_EQ(save_drawing(d, again.c_str(), 0, orig.version, 0, 6, 0, 0), 1) << toolkit_last_error();
    r13_file out;
    ASSERT_EQ(r13_read_file(again.c_str(), &out.b), 1);
    ASSERT_EQ(r13_parse_header(&out), 1);
    ASSERT_EQ(r13_parse_map(&out), 1);
    std::map<tk_handle, int32_t> written;
    for (const r13_map_entry& e : out.map) written[e.handle] = e.offset;
    for (const r13_map_entry& e : orig.map) {
      object_parts a = parts_of(orig, e.offset);
      if (!a.ok || a.type < 499) continue;
      auto cn = class_names.find(a.type);
      if (a.type >= 500 && (cn == class_names.end() || modelled(cn->second.c_str()))) continue;
      std::string what = name + " handle " + std::to_string(e.handle) + " " +
                         (cn == class_names.end() ? std::string("proxy") : cn->second);
      // Entities of unmodelled classes are not objects of this check.
      if (cn != class_names.end()) {
        int entity = 0;
        for (const class_record& c : d->classes)
          if (c.number == a.type) entity = c.item_class_id == 498;
        if (entity) continue;
      }
      auto w = written.find(e.handle);
      ASSERT_NE(w, written.end()) << what << " not written";
      object_parts b = parts_of(out, w->second);
      ASSERT_TRUE(b.ok) << what;
      EXPECT_EQ(bits_text(a.data_bits), bits_text(b.data_bits)) << what;
      EXPECT_EQ(refs_text(a.refs), refs_text(b.refs)) << what;
      ++checked;
    }
    free_drawing(d);
  }
  EXPECT_GT(checked, 0);
}

// A stored object of a real DWG file goes to DXF as a proxy object whose data size (93) is
// its number of data bits, not its bytes times eight.
TEST_F(ToolkitTest, DwgStoredObjectsGoToDxfWithTheirBitCount)
{
  MC_REQUIRE_DATA();
  std::string path = mc_data_path("dwg/r2000/Line.dwg");
  tk_drawing* d = open_drawing(path.c_str());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  std::string dxf = scratch("stored.dxf");
  ASSERT_EQ(save_drawing(d, dxf.c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string text = read_file(dxf);
  int checked = 0;
  for (const object_record& o : d->objects) {
    if (o.data_bits <= 0 || o.data_bits % 8 == 0) continue;
    char head[64];
    std::snprintf(head, sizeof head, "ACAD_PROXY_OBJECT\r\n  5\r\n%llX\r\n", static_cast<unsigned long long>(o.handle));
    size_t at = text.find(head);
    if (at == std::string::npos) continue;
    size_t size = text.find("\r\n 93\r\n", at);
    ASSERT_NE(size, std::string::npos);
    EXPECT_EQ(std::atoi(text.c_str() + size + 7), o.data_bits) << "object " << o.handle;
    ++checked;
  }
  free_drawing(d);
  EXPECT_GT(checked, 0);
}
