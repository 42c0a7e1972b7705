// Common entity groups by release, anonymous block names and progress.
#include "glyphwright/toolkit/glyph_blocks.h"
#include "toolkit_fixture.h"

namespace {

// Global because the progress callback is a plain function taking only the percentage, with no
// argument to carry a context.
std::vector<int> g_progress;
void record_progress(int p) { g_progress.push_back(p); }

// Cuts out one record, from start up to the next group 0, or to the end of the file if none
// follows. The result is empty when start isn't found.
std::string record_of(const std::string& file, const char* start)
{
  size_t at = file.find(start);
  if (at == std::string::npos) return "";
  size_t end = file.find("\r\n  0\r\n", at + 1);
  return file.substr(at, end - at);
}

}  // namespace

TEST_F(ToolkitTest, CommonGroupsByRelease)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  const double a[3] = {0, 0, 0}, b[3] = {1, 1, 0};
  ASSERT_EQ(tk_add_line(d, nullptr, a, b), 1);
  entity_record& e = entity_list_of(d, d->model_space)->back();
  e.hdr.reactors.push_back(d->named_dict);
  e.hdr.lineweight = 28;
  e.hdr.colour = 3;
  entity_header h;
  entity_body t;
  h.type = ET_TEXT;
  // The type is set before init_entity is called, and the test's own values after it, so that they
  // aren't overwritten by defaults.
  init_entity(d, &h, &t);
  allocate_handle(d, &h.handle);
  t.text = "T";
  ASSERT_EQ(entity_list_add(d, entity_list_of(d, d->model_space), &h, &t), 1);
  // Fetched again after the second add instead of going on with e: a container that moves its
  // elements as it grows would leave the earlier reference invalid.
  entity_record& line = entity_list_of(d, d->model_space)->front();
  ASSERT_EQ(save_drawing(d, scratch("13.dxf").c_str(), 1, 5, 0, 6, 1, 0), 1);
  ASSERT_EQ(save_drawing(d, scratch("14.dxf").c_str(), 1, 6, 0, 6, 1, 0), 1);
  ASSERT_EQ(save_drawing(d, scratch("20.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1);
  ASSERT_EQ(save_drawing(d, scratch("12.dxf").c_str(), 1, 4, 0, 6, 1, 0), 1);
  // The start text includes the code of the handle that follows LINE in these releases. R12 writes
  // the layer first, so its record is looked up by the type name alone.
  std::string l13 = record_of(read_file(scratch("13.dxf")), "LINE\r\n  5");
  std::string l14 = record_of(read_file(scratch("14.dxf")), "LINE\r\n  5");
  std::string l20 = record_of(read_file(scratch("20.dxf")), "LINE\r\n  5");
  EXPECT_EQ(l13.find("{ACAD_REACTORS"), std::string::npos);
  EXPECT_NE(l14.find("{ACAD_REACTORS"), std::string::npos);
  // A lineweight of 28 leaves no group 370 in the R2000 record, while the 50 set further down
  // does.
  EXPECT_EQ(l20.find("370"), std::string::npos);
  EXPECT_NE(l20.find(" 62\r\n     3\r\n"), std::string::npos);
  // The first text style is the default: no group 7 in R12 ("Standard") nor R2000.
  EXPECT_EQ(record_of(read_file(scratch("12.dxf")), "\r\nTEXT\r\n").find("\r\n  7\r\n"), std::string::npos);
  EXPECT_EQ(record_of(read_file(scratch("20.dxf")), "TEXT\r\n  5").find("\r\n  7\r\n"), std::string::npos);
  line.hdr.lineweight = 50;
  ASSERT_EQ(save_drawing(d, scratch("20.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1);
  EXPECT_NE(record_of(read_file(scratch("20.dxf")), "LINE\r\n  5").find("370\r\n    50\r\n"), std::string::npos);
  free_drawing(d);
}

TEST_F(ToolkitTest, AnonymousBlocksAreRenumberedAndProgressRises)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0};
  for (const char* name : {"A", "B", "C", "*U12"}) {
    ASSERT_EQ(tk_begin_block(d, name, o, nullptr), 1) << name;
    ASSERT_EQ(tk_add_line(d, nullptr, o, x), 1);
    ASSERT_EQ(tk_end_block(d), 1);
  }
  // All the inserts refer to the block by its old name, so the save must rename the references
  // together with the definition: *U12 may not remain anywhere in the file.
  for (int i = 0; i < 40; ++i) ASSERT_EQ(tk_add_insert(d, nullptr, "*U12", o, nullptr, 0), 1);
  // The list is global and may hold values from an earlier save; the callback is removed after
  // this one so that later saves don't add to it.
  g_progress.clear();
  set_progress_callback(record_progress);
  ASSERT_EQ(save_drawing(d, scratch("a.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1);
  set_progress_callback(nullptr);
  std::string s = read_file(scratch("a.dxf"));
  EXPECT_NE(s.find("  2\r\n*U3\r\n"), std::string::npos);
  EXPECT_EQ(s.find("*U12"), std::string::npos);
  // Asserted so that front() and back() are never called on an empty list. Equal neighbours are
  // allowed below, as progress may repeat but not fall.
  ASSERT_GE(g_progress.size(), 5u);
  EXPECT_EQ(g_progress.front(), 0);
  EXPECT_EQ(g_progress.back(), 100);
  for (size_t i = 1; i < g_progress.size(); ++i) EXPECT_LE(g_progress[i - 1], g_progress[i]);
  free_drawing(d);
}
