#include "toolkit_fixture.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include "glyphwright/toolkit/glyph_blocks.h"

void ToolkitTest::SetUp()
{
  int32_t err = 0;
  ASSERT_EQ(toolkit_init(GW_TOOLKIT_DATA_DIR "/adinit26.dat", &err), 1) << err;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  char tmpl[] = "/tmp/gwtk_XXXXXX";
  char* made = mkdtemp(tmpl);
  ASSERT_NE(made, nullptr);
  dir_ = made;
  (void)info;
}

void ToolkitTest::TearDown()
{
  toolkit_term();
  std::string cmd = "rm -rf '" + dir_ + "'";
  if (!dir_.empty()) (void)std::system(cmd.c_str());
}

std::string ToolkitTest::scratch(const std::string& name) const { return dir_ + "/" + name; }

std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

tk_drawing* make_sample_drawing(int16_t version)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, version);
  if (!d) return nullptr;
  const double base[3] = {0, 0, 0};
  tk_handle block = 0;
  int ok = tk_begin_block(d, "GLYPH_65", base, &block);
  const double xyb[] = {0, 0, 0, 1, 0, 0.5, 1, 1, 0, 0, 1, 0};
  ok = ok && tk_add_lwpolyline(d, nullptr, xyb, 4, 1, 0);
  const double xyzb[] = {0, 0, 0, 0, 2, 0, 0, 0.25, 2, 2, 0, 0};
  ok = ok && tk_add_polyline(d, nullptr, xyzb, 3, 0);
  const double c[3] = {0.5, 0.5, 0};
  ok = ok && tk_add_arc(d, nullptr, c, 0.25, 0, 3.14159);
  const double a[3] = {0, 0, 0}, b[3] = {1, 2, 0};
  ok = ok && tk_add_line(d, nullptr, a, b);
  ok = ok && tk_add_circle(d, nullptr, c, 0.1);
  ok = ok && tk_end_block(d);
  const double pos[3] = {5, 5, 0}, scale[3] = {2, 2, 1};
  ok = ok && tk_add_insert(d, nullptr, "GLYPH_65", pos, scale, 0.5);
  ok = ok && tk_add_line(d, nullptr, a, b);
  if (!ok) {
    free_drawing(d);
    return nullptr;
  }
  return d;
}

int add_named_layer(tk_drawing* d, const char* name)
{
  layer_record l;
  init_layer_record(d, &l);
  tk_copy(l.base.name, sizeof l.base.name, name);
  return allocate_handle(d, &l.base.handle) == 1 && add_layer(d, &l, ADD_LAST) == 1;
}
