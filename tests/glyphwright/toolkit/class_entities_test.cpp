// Class entities: hatches, images, wipeouts, OLE frames, RText and lightweight polylines.
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include "glyphwright/toolkit/glyph_blocks.h"
#include "toolkit_fixture.h"
#include "tests/support/python_tools.h"

namespace {

entity_record* add_class_entity(tk_drawing* d, int known)
{
  entity_header h;
  entity_body b;
  // The type number of a class entity belongs to the drawing, so it is looked up there. It must be
  // set before init_entity, which gets the entity's kind from the header.
  h.type = d->class_numbers[known];
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  std::vector<entity_record>* list = entity_list_of(d, d->model_space);
  entity_list_add(d, list, &h, &b);
  // The pointer leads into the list's own storage. Adding another entity to model space can move
  // that storage, so callers finish filling one entity before they add the next.
  return &list->back();
}

// A solid hatch with one closed polyline path (a unit square).
void fill_square_hatch(entity_body* b)
{
  b->ext().pattern = "SOLID";
  b->ext().solid = 1;
  b->ext().path_count = 1;
  b->ext().pattern_type = 1;
  // The path is a plain run of values, read back by position: flags (1 external, 2 polyline), no
  // bulges, closed, 4 vertices, their x and y, then 0 source objects. With bulges marked as
  // present, each vertex would need a third number.
  store_put_i32(&b->data, 2 | 1);
  store_put_i16(&b->data, 0);
  store_put_i16(&b->data, 1);
  store_put_i32(&b->data, 4);
  const double pts[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : pts) {
    store_put_double(&b->data, p[0]);
    store_put_double(&b->data, p[1]);
  }
  store_put_i32(&b->data, 0);
}

}  // namespace

TEST_F(ToolkitTest, ClassEntityGroups)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  entity_record* lw = add_class_entity(d, KC_LWPOLYLINE);
  // The stored flags are 816, but group 70 in the file must be 129, that is 128 + 1.
  lw->body.lw_flags = 0x300 | 16 | 32;
  lw->body.vertex_count = 1;
  const double v[5] = {1, 2, 0.5, 0.1, 0.2};  // x, y, bulge, start and end width
  for (double x : v) store_put_double(&lw->body.data, x);
  // The solid hatch goes in before the patterned one; the search below cuts its record at the next
  // HATCH.
  fill_square_hatch(&add_class_entity(d, KC_HATCH)->body);
  entity_record* eh = add_class_entity(d, KC_HATCH);
  eh->body.ext().pattern = "ANSI31";
  eh->body.ext().path_count = 1;
  eh->body.ext().pattern_scale = 2;
  // The flags lack the polyline bit, so a count of edges follows, and each edge starts with its
  // type. Type 3 is an elliptic arc: centre, end of the major axis, axis ratio, start and end
  // angle, then direction.
  store_put_i32(&eh->body.data, 1);
  store_put_i32(&eh->body.data, 1);
  store_put_u8(&eh->body.data, 3);
  for (double x : {0.0, 0.0, 2.0, 0.0, 0.5, -M_PI / 2, M_PI / 2}) store_put_double(&eh->body.data, x);
  store_put_i16(&eh->body.data, 1);
  store_put_i32(&eh->body.data, 0);
  entity_record* ole = add_class_entity(d, KC_OLE2FRAME);
  std::vector<uint8_t> data(100, 0x5A);
  store_append(&ole->body.data, data.data(), data.size());
  entity_record* img = add_class_entity(d, KC_IMAGE);
  img->body.ext().clip_type = 1;
  entity_record* wipe = add_class_entity(d, KC_WIPEOUT);
  wipe->body.ext().clip_type = 2;
  wipe->body.ext().clip_count = 5;
  // Ten numbers make the five x, y pairs that clip_count promises.
  for (int i = 0; i < 10; ++i) store_put_double(&wipe->body.data, i);
  ASSERT_EQ(save_drawing(d, scratch("c.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string s = read_file(scratch("c.dxf"));
  // The file order differs from the stored order: both widths, 40 and 41, come before the bulge,
  // 42.
  EXPECT_NE(s.find(" 70\r\n   129\r\n 10\r\n1.0\r\n 20\r\n2.0\r\n 40\r\n0.1\r\n 41\r\n0.2\r\n 42\r\n0.5\r\n"),
            std::string::npos);
  size_t solid = s.find("\r\nSOLID\r\n");
  ASSERT_NE(solid, std::string::npos);
  size_t next = s.find("\r\nHATCH\r\n", solid);
  std::string solid_rec = s.substr(solid, next - solid);
  // A solid fill has no pattern angle (52) and no count of pattern lines (78).
  EXPECT_EQ(solid_rec.find(" 52\r\n"), std::string::npos);
  EXPECT_EQ(solid_rec.find(" 78\r\n"), std::string::npos);
  // The angles -90 and 90 are written with 360 added, which keeps the sweep of 180 degrees.
  EXPECT_NE(s.find(" 50\r\n270.0\r\n 51\r\n450.0\r\n"), std::string::npos);
  EXPECT_NE(s.find(" 41\r\n2.0\r\n 77\r\n"), std::string::npos);
  EXPECT_NE(s.find(" 90\r\n      100\r\n"), std::string::npos);
  size_t ole_at = s.find("AcDbOle2Frame");
  int chunks = 0;
  // Counting stops at the OLE end mark, so 310 groups of later entities are left out.
  for (size_t at = s.find("310\r\n", ole_at); at != std::string::npos && at < s.find("\r\nOLE\r\n", ole_at);
       at = s.find("310\r\n", at + 1))
    ++chunks;
  EXPECT_EQ(chunks, 4);
  // No clip vertices were stored for the image, yet two are written.
  EXPECT_NE(s.find(" 71\r\n     1\r\n 91\r\n        2\r\n 14\r\n"), std::string::npos);
  EXPECT_NE(s.find(" 71\r\n     2\r\n 91\r\n        5\r\n 14\r\n"), std::string::npos);
  // R13 keeps the proxy name of zombie entities; unknown classes become proxies.
  free_drawing(d);
}

TEST_F(ToolkitTest, IndependentReaderLoadsHatch)
{
  struct stat st;
  // The order matters: ezdxf is looked for only once the interpreter is known to exist.
  if (stat("/usr/bin/python3", &st) != 0 || !mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  std::string files;
  for (int16_t v : {6, 7}) {
    for (int kind = 1; kind <= 2; ++kind) {
      tk_drawing* d = make_sample_drawing(7);
      fill_square_hatch(&add_class_entity(d, KC_HATCH)->body);
      std::string path = scratch("h" + std::to_string(v) + "_" + std::to_string(kind) + ".dxf");
      ASSERT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1) << toolkit_last_error();
      free_drawing(d);
      files += " '" + path + "'";
    }
  }
  std::string cmd = "/usr/bin/python3 '" GW_TOOLKIT_TEST_DIR "/ezdxf_check.py' GLYPH_65" + files;
  int rc = std::system(cmd.c_str());
  // std::system returns a wait status, whose exit code has meaning only after a normal exit.
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
}
