// Proxies and class entities the toolkit does not model, in R13-R2000 DWG files: every record
// written is at least as large as its own header and reads back; entities read from DXF with no
// DWG data are left out with a warning; those read from DWG keep their data bits and references.
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"
#include "tests/glyphwright/toolkit/dwg_sample_files.h"
#include "tests/support/test_data.h"

namespace {

using drawing_ptr = std::unique_ptr<tk_drawing, void (*)(tk_drawing*)>;

int g_dropped = 0;
void count_warning(int code) { g_dropped += code == TKW_CLASS_ENTITY_DROPPED; }

// Whether a DWG type number is an entity in the file whose classes `d` was read from.
int entity_type(const tk_drawing* d, int16_t type)
{
  if ((type >= 1 && type <= 41) || (type >= 43 && type <= 47) || type == 74 || type == 77 || type == 78 ||
      type == 498)
    return 1;
  if (type >= 500 && type == d->zombie_entity_class) return 1;
  for (const class_record& c : d->classes)
    if (c.number == type) return c.item_class_id == 498;
  return 0;
}

// Every object of the file: a sound frame whose bit size lies between the end of its common
// header (type, handle, extended data, graphics) and the end of its data. Empty when all are.
std::string bad_records(const std::string& path, const tk_drawing* d)
{
  r13_file f;
  if (!r13_read_file(path.c_str(), &f.b) || !r13_parse_header(&f) || !r13_parse_map(&f)) return "file";
  std::string bad;
  for (const r13_map_entry& e : f.map) {
    const uint8_t* data;
    size_t size;
    if (!r13_object_at(&f, e.offset, &data, &size)) {
      bad += " frame " + std::to_string(e.handle);
      continue;
    }
    dwg_bit_in in;
    in.open(data, size);
    int16_t type = in.bs();
    int32_t bitsize = f.version == 7 ? in.rl() : 0;
    in.h();
    for (int32_t n = uint16_t(in.bs()); n != 0 && !in.bad; n = uint16_t(in.bs())) {
      in.h();
      std::vector<uint8_t> skip(static_cast<size_t>(n));
      in.bytes(skip.data(), skip.size());
    }
    if (entity_type(d, type) && in.b()) {
      int32_t n = in.rl();
      if (n < 0 || size_t(n) * 8 > in.left()) in.bad = 1;
      else in.pos += size_t(n) * 8;
    }
    if (f.version != 7) bitsize = in.rl();
    if (in.bad || bitsize < 0 || size_t(bitsize) < in.pos || size_t(bitsize) > size * 8)
      bad += " record " + std::to_string(e.handle) + " type " + std::to_string(type);
  }
  return bad;
}

struct stored_entity {
  int16_t type;
  int16_t class_id;
  int32_t data_bits;
  std::vector<uint8_t> data;
  std::vector<tk_handle> refs;
  std::vector<uint8_t> kinds;
};

// The proxies and unmodelled class entities of a drawing by handle, with what they keep.
std::map<tk_handle, stored_entity> stored_entities(tk_drawing* d)
{
  std::map<tk_handle, stored_entity> out;
  for (const block_record& blk : d->blocks)
    for (const entity_record& e : blk.entities)
      if (e.body.ext().data_bits > 0)
        out[e.hdr.handle] = {e.hdr.type, e.body.ext().class_id, e.body.ext().data_bits,
                             std::vector<uint8_t>(e.body.data.bytes.begin(), e.body.data.bytes.end()), e.body.ext().refs,
                             e.body.ext().ref_kinds};
  return out;
}

}  // namespace

// Class entities read from real DXF files (multileaders, tables, arc dimensions...) have no DWG
// data: they are left out, each with a warning, and every record written reads back.
TEST_F(ToolkitTest, DwgClassEntitiesFromDxfAreLeftOutWithAWarningAndEveryRecordReads)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = sample_files_below({"dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000"});
  for (const char* f : {"dxf/binary/bin_dxf_r13.dxf", "dxf/binary/bin_dxf_r14.dxf", "dxf/binary/bin_dxf_r2000.dxf"})
    files.push_back(mc_data_path(f));
  int dropped_total = 0;
  set_warning_callback(count_warning);
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    drawing_ptr d(open_drawing(path.c_str()), free_drawing);
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    int lacking = 0;
    for (const block_record& blk : d->blocks)
      for (const entity_record& e : blk.entities) lacking += dwg_entity_lacks_data(d.get(), &e.hdr, &e.body);
    for (int16_t v : {5, 6, 7}) {
      SCOPED_TRACE(v);
      std::string out = scratch("c" + std::to_string(v) + ".dwg");
      g_dropped = 0;
      ASSERT_EQ(save_drawing(d.get(), out.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
      EXPECT_EQ(g_dropped, lacking);
      dropped_total += g_dropped;
      drawing_ptr r(open_drawing(out.c_str()), free_drawing);
      ASSERT_NE(r, nullptr) << toolkit_last_error();
      EXPECT_EQ(bad_records(out, r.get()), "");
      EXPECT_EQ(dwg_check_file(out.c_str(), 0), 0) << toolkit_last_error();
    }
  }
  set_warning_callback(nullptr);
  EXPECT_GT(dropped_total, 0);
}

// Proxies and unmodelled class entities of real DWG files keep their data bits and references
// through a save in every release, and every record written reads back.
TEST_F(ToolkitTest, DwgClassEntitiesFromDwgKeepTheirDataBits)
{
  MC_REQUIRE_DATA();
  size_t kept = 0;
  for (const std::string& path : sample_files_below({"dwg/r13", "dwg/r14", "dwg/r2000"})) {
    SCOPED_TRACE(path);
    drawing_ptr d(open_drawing(path.c_str()), free_drawing);
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    std::map<tk_handle, stored_entity> before = stored_entities(d.get());
    for (int16_t v : {5, 6, 7}) {
      SCOPED_TRACE(v);
      std::string out = scratch("e" + std::to_string(v) + ".dwg");
      ASSERT_EQ(save_drawing(d.get(), out.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
      drawing_ptr r(open_drawing(out.c_str()), free_drawing);
      ASSERT_NE(r, nullptr) << toolkit_last_error();
      EXPECT_EQ(bad_records(out, r.get()), "");
      std::map<tk_handle, stored_entity> after = stored_entities(r.get());
      for (const auto& x : before) {
        auto it = after.find(x.first);
        if (it == after.end()) {
          ADD_FAILURE() << "entity " << x.first << " lost";
          continue;
        }
        EXPECT_EQ(it->second.data_bits, x.second.data_bits) << x.first;
        EXPECT_EQ(it->second.data, x.second.data) << x.first;
        EXPECT_EQ(it->second.refs, x.second.refs) << x.first;
        EXPECT_EQ(it->second.kinds, x.second.kinds) << x.first;
        // A proxy keeps its class except in R13, whose zombie entities carry none.
        if (x.second.type == ET_STORED_CLASS && v != 5) {
          EXPECT_EQ(it->second.class_id, x.second.class_id) << x.first;
        }
      }
    }
    kept += before.size();
  }
  EXPECT_GT(kept, 0u);
}
