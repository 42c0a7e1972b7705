// Every real DWG and DXF of R12 to R2000 in the shared sample folder saves as DWG R13, R14
// and R2000, passes the file check and opens again with the entities of each kind that the
// release carries. The reader finds a block's entities through the block record's links and a
// polyline's vertices or an insert's attributes through their owner's, so a file whose links
// are missing loses them here.
#include <algorithm>
#include <string>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"
#include "load_support.h"
#include "tests/support/test_data.h"

namespace {

// Takes out what no DWG R13-R2000 file can hold: vertices, attributes and sequence ends
// without their polyline or insert, and class entities read from DXF without DWG data (the
// writer leaves them out with a warning).
void drop_unlinkable(tk_drawing* d)
{
  for (block_record& b : d->blocks) {
    std::vector<entity_record> kept;
    int open = 0;
    for (entity_record& e : b.entities) {
      int16_t t = e.hdr.type;
      if (dwg_entity_lacks_data(d, &e.hdr, &e.body)) continue;
      if (t == ET_VERTEX || t == ET_ATTRIB || t == ET_SEQEND) {
        if (!open) continue;
        if (t == ET_SEQEND) open = 0;
      } else {
        open = t == ET_POLYLINE || (t == ET_INSERT && e.body.rare().attribs_follow);
      }
      kept.push_back(e);
    }
    b.entities.swap(kept);
  }
}

// Layouts whose block record the drawing lacks. A copy has the same as its source: R13 and
// R14 keep one paper space, so the layouts of the others go with their blocks.
std::string layouts_without_block(tk_drawing* d)
{
  std::string out;
  int16_t layout = d->class_numbers[KC_LAYOUT];
  for (const object_record& o : d->objects)
    if (layout && o.kind == layout && !find_block_by_handle(d, o.layout.block_record)) out += " " + o.layout.name;
  return out;
}

int g_lost_warnings = 0;
void count_warning(int32_t code)
{
  if (code == TKE_GET_ITEM) ++g_lost_warnings;
}

class DwgRealRoundTrip : public ToolkitTest {
 protected:
  // Opens each file, saves it as DWG R13, R14 and R2000, checks every copy and compares the
  // entity kinds of the copy read back with those of the drawing saved.
  void round_trip(const std::vector<std::string>& files, const char* stem)
  {
    set_warning_callback(count_warning);
    int n = 0;
    for (const std::string& path : files) {
      SCOPED_TRACE(path);
      tk_drawing* d = open_drawing(path.c_str());
      ASSERT_NE(d, nullptr) << toolkit_last_error();
      drop_unlinkable(d);
      for (int16_t v : {5, 6, 7}) {
        SCOPED_TRACE(v);
        std::string out = scratch(std::string(stem) + std::to_string(n++) + ".dwg");
        int saved = save_drawing(d, out.c_str(), 0, v, 0, 6, 0, 0);
        EXPECT_EQ(saved, 1) << toolkit_last_error();
        if (saved != 1) continue;
        EXPECT_EQ(dwg_check_file(out.c_str(), 0), 0) << toolkit_last_error();
        g_lost_warnings = 0;
        tk_drawing* again = open_drawing(out.c_str());
        EXPECT_NE(again, nullptr) << toolkit_last_error();
        if (!again) continue;
        EXPECT_EQ(g_lost_warnings, 0) << "entities no link reaches";
        EXPECT_EQ(layouts_without_block(again), layouts_without_block(d));
        EXPECT_EQ(entity_kinds(again, v, 0), entity_kinds(d, v, k_written_dwg));
        free_drawing(again);
      }
      free_drawing(d);
    }
    set_warning_callback(nullptr);
  }
};


TEST_F(DwgRealRoundTrip, SampleDwgDrawingsSaveAsDwgR13ToR2000WithTheirEntityCounts)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = real_dwg_samples();
  ASSERT_GT(files.size(), 30u);
  round_trip(files, "rt");
}

TEST_F(DwgRealRoundTrip, RealDxfDrawingsSaveAsDwgR13ToR2000WithTheirEntityCounts)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = real_dxf_samples();
  ASSERT_GT(files.size(), 20u);
  round_trip(files, "dxfrt");
}

}  // namespace
