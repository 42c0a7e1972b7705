// Every real DWG of R12 to R2000 in the shared sample folder saves as DWG R13, R14 and R2000 and opens again with the entities of each kind that the
// release carries. The reader finds a block's entities through the block record's links and a
// polyline's vertices or an insert's attributes through their owner's, so a file whose links
// are missing loses them here.
#include <algorithm>
#include <dirent.h>
#include <string>
#include <vector>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/load/read_helpers.h"
#include "load_support.h"
#include "tests/support/test_data.h"

namespace {

std::vector<std::string> sample_files(const std::string& folder)
{
  std::vector<std::string> out;
  DIR* d = opendir(folder.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") out.push_back(folder + "/" + n);
  }
  closedir(d);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> real_dwg_inputs()
{
  std::vector<std::string> files;
  for (const char* f : {"dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000"})
    for (const std::string& p : sample_files(mc_data_path(f))) files.push_back(p);
  return files;
}

// Takes out what no DWG R13-R2000 file can hold: vertices, attributes and sequence ends
// without their polyline or insert. SHAPE entities are left out of the comparison: whether
// their shape is found depends on the shape font of the style, not on these files' layout.
void drop_unlinkable(tk_drawing* d)
{
  for (block_record& b : d->blocks) {
    std::vector<entity_record> kept;
    int open = 0;
    for (entity_record& e : b.entities) {
      int16_t t = e.hdr.type;
      if (t == ET_SHAPE) continue;
      if (t == ET_VERTEX || t == ET_ATTRIB || t == ET_SEQEND) {
        if (!open) continue;
        if (t == ET_SEQEND) open = 0;
      } else {
        open = t == ET_POLYLINE || (t == ET_INSERT && e.body.attribs_follow);
      }
      kept.push_back(e);
    }
    b.entities.swap(kept);
  }
}

int g_lost_warnings = 0;
void count_warning(int32_t code)
{
  if (code == TKE_GET_ITEM) ++g_lost_warnings;
}

}  // namespace

TEST_F(ToolkitTest, RealDwgDrawingsSaveAsDwgR13ToR2000WithTheirEntityCounts)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> files = real_dwg_inputs();
  ASSERT_GT(files.size(), 30u);
  set_warning_callback(count_warning);
  int n = 0;
  for (const std::string& path : files) {
    SCOPED_TRACE(path);
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    drop_unlinkable(d);
    for (int16_t v : {5, 6, 7}) {
      SCOPED_TRACE(v);
      std::string out = scratch("rt" + std::to_string(n++) + ".dwg");
      ASSERT_EQ(save_drawing(d, out.c_str(), 0, v, 0, 6, 0, 0), 1) << toolkit_last_error();
      EXPECT_EQ(dwg_check_file(out.c_str(), 0), 0) << toolkit_last_error();
      g_lost_warnings = 0;
      tk_drawing* again = open_drawing(out.c_str());
      ASSERT_NE(again, nullptr) << toolkit_last_error();
      EXPECT_EQ(g_lost_warnings, 0) << "entities no link reaches";
      EXPECT_EQ(entity_kinds(again, v, 0), entity_kinds(d, v, 1));
      free_drawing(again);
    }
    free_drawing(d);
  }
  set_warning_callback(nullptr);
}
