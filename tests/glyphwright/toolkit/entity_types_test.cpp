// Further entity types: groups by release, and the independent reader on a varied drawing.
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "toolkit_fixture.h"
#include "tests/support/python_tools.h"

namespace {

// Adds one entity to model space. fill runs after init_entity, so it sets only what differs from
// the defaults. It is a plain function pointer, so the lambdas passed in can't capture anything.
// The caller's header and body remain separate from the stored record.
void add(tk_drawing* d, int16_t type, entity_body* out_body, entity_header* out_hdr, void (*fill)(entity_body*))
{
  entity_header h;
  h.type = type;
  init_entity(d, &h, out_body);
  allocate_handle(d, &h.handle);
  fill(out_body);
  *out_hdr = h;
  entity_list_add(d, entity_list_of(d, d->model_space), &h, out_body);
}

// Extends the sample drawing with entities whose values exercise escaping, splitting and streamed
// data. The caller must free the result. b and h are just scratch space here, reused by each add.
tk_drawing* varied_drawing()
{
  tk_drawing* d = make_sample_drawing(7);
  entity_header h;
  entity_body b;
  add(d, ET_TEXT, &b, &h, [](entity_body* e) {
    e->text = "Hello^world";
    e->height = 2.5;
    e->hjust = 1;
    e->p[1][0] = 4;
  });
  add(d, ET_MTEXT, &b, &h, [](entity_body* e) {
    // Long enough to need splitting: 600 characters go out as two pieces of 249 in group 3 and the
    // last 102 in group 1.
    e->text = std::string(600, 'm');
    e->height = 1;
    e->width_factor = 10;
  });
  add(d, ET_MTEXT, &b, &h, [](entity_body* e) {
    // Here the text is in the data stream and not in e->text. The 13 bytes include the newline,
    // which the text output drops, giving "streamedtext".
    store_append(&e->data, "streamed\ntext", 13);
    e->height = 1;
  });
  add(d, ET_POINT, &b, &h, [](entity_body* e) { e->p[0][0] = 3; });
  add(d, ET_ELLIPSE, &b, &h, [](entity_body* e) {
    e->p[1][0] = 2;
    e->rare().ratio = 0.5;
  });
  add(d, ET_SOLID, &b, &h, [](entity_body* e) {
    e->p[1][0] = 1;
    e->p[2][1] = 1;
    e->p[3][0] = e->p[3][1] = 1;
  });
  add(d, ET_3DFACE, &b, &h, [](entity_body* e) {
    e->p[1][0] = 1;
    e->p[2][1] = 1;
    // The fourth corner is lifted off the plane, so this face has a z value that a flat outline
    // would not show.
    e->p[3][2] = 1;
  });
  add(d, ET_SPLINE, &b, &h, [](entity_body* e) {
    e->flags = 8;
    e->ext().degree = 3;
    // The counts must agree with each other and with the data: 4 control points plus degree 3 plus
    // 1 makes 8 knots.
    e->ext().knot_count = 8;
    e->ext().ctrl_count = 4;
    const double knots[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    // The order in the stream is fixed: first the 8 knots, then the control points as x, y, z, 20
    // doubles in total.
    for (double k : knots) store_put_double(&e->data, k);
    const double pts[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    for (const auto& p : pts)
      for (double c : p) store_put_double(&e->data, c);
  });
  return d;
}

}  // namespace

TEST_F(ToolkitTest, FurtherEntityGroups)
{
  tk_drawing* d = varied_drawing();
  entity_header h;
  entity_body b;
  // The 8 bytes hold two lines. The expected output below has them encoded with the space kept,
  // and the line break ends one group 1 and starts another.
  add(d, ET_REGION, &b, &h, [](entity_body* e) { store_append(&e->data, "abc\r\nx y", 8); });
  add(d, ET_TOLERANCE, &b, &h, [](entity_body* e) {
    e->text = "a\nb";
    e->p[1][0] = 1;
  });
  ASSERT_EQ(save_drawing(d, scratch("f.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string s = read_file(scratch("f.dxf"));
  EXPECT_NE(s.find("AcDbModelerGeometry\r\n 70\r\n     1\r\n  1\r\n\x3E\x3D\x3C\r\n  1\r\n\x27 \x26\r\n"),
            std::string::npos);
  // A newline in a tolerance is written as ^J, unlike the one in the streamed MTEXT, which
  // disappears.
  EXPECT_NE(s.find("  1\r\na^Jb\r\n"), std::string::npos);
  EXPECT_NE(s.find("  3\r\n" + std::string(249, 'm') + "\r\n  3\r\n" + std::string(249, 'm') + "\r\n  1\r\n" +
                   std::string(102, 'm') + "\r\n"),
            std::string::npos);
  EXPECT_NE(s.find("Hello^ world"), std::string::npos);
  EXPECT_NE(s.find("  1\r\nstreamedtext\r\n"), std::string::npos);
  // The fill function sets no normal, so the default 0, 0, 1 is expected, ahead of the flags and
  // the degree.
  EXPECT_NE(s.find("AcDbSpline\r\n210\r\n0.0\r\n220\r\n0.0\r\n230\r\n1.0\r\n 70\r\n     8\r\n 71\r\n     3\r\n"),
            std::string::npos);
  // R12 output leaves out the types it lacks.
  ASSERT_EQ(save_drawing(d, scratch("f12.dxf").c_str(), 1, 4, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string r12 = read_file(scratch("f12.dxf"));
  // Unsupported types are skipped without failing the save. The names are searched with their line
  // ends, so that a longer name containing one of them doesn't match.
  for (const char* gone : {"\r\nMTEXT\r\n", "\r\nSPLINE\r\n", "\r\nELLIPSE\r\n", "\r\nREGION\r\n", "\r\nTOLERANCE\r\n"})
    EXPECT_EQ(r12.find(gone), std::string::npos) << gone;
  EXPECT_NE(r12.find("\r\n3DFACE\r\n"), std::string::npos);
  // A 3D line goes out as the LINE that R12 readers know, with its z values.
  add(d, ET_3DLINE, &b, &h, [](entity_body* e) {
    // The start's z of 2 is the value looked for in group 30, which shows that changing the type
    // to LINE doesn't flatten the line.
    e->p[0][2] = 2;
    e->p[1][0] = 4;
  });
  ASSERT_EQ(save_drawing(d, scratch("l12.dxf").c_str(), 1, 4, 0, 6, 1, 0), 1) << toolkit_last_error();
  r12 = read_file(scratch("l12.dxf"));
  EXPECT_EQ(r12.find("3DLINE"), std::string::npos);
  EXPECT_NE(r12.find("\r\nLINE\r\n"), std::string::npos);
  EXPECT_NE(r12.find(" 30\r\n2.0\r\n"), std::string::npos) << "the start's z";
  free_drawing(d);
}

TEST_F(ToolkitTest, IndependentReaderLoadsVariedEntities)
{
  struct stat st;
  if (stat("/usr/bin/python3", &st) != 0 || !mc_ezdxf_available())
    GTEST_SKIP() << "/usr/bin/python3 with ezdxf not installed";
  std::string files;
  // Three releases in two kinds give 6 files, each from a newly built drawing and all checked in
  // one Python run.
  for (int16_t v : {4, 6, 7}) {
    for (int kind = 1; kind <= 2; ++kind) {
      tk_drawing* d = varied_drawing();
      std::string path = scratch("v" + std::to_string(v) + "_" + std::to_string(kind) + ".dxf");
      ASSERT_EQ(save_drawing(d, path.c_str(), kind, v, 0, 6, kind, 0), 1) << toolkit_last_error();
      free_drawing(d);
      files += " '" + path + "'";
    }
  }
  std::string cmd = "/usr/bin/python3 '" GW_TOOLKIT_TEST_DIR "/ezdxf_check.py' GLYPH_65" + files;
  int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc));
  EXPECT_EQ(WEXITSTATUS(rc), 0);
}

TEST_F(ToolkitTest, LeaderHookAndMline)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  entity_header h;
  entity_body b;
  add(d, ET_LEADER, &b, &h, [](entity_body* e) {
    e->ext().arrowhead = 1;
    e->ext().hook_flag = 1;
    e->ext().hook_dir = 1;
    // Must match the stream: 9 doubles make 3 vertices. With the hook flag set, the output has a
    // fourth point inserted before the last one.
    e->vertex_count = 3;
    e->p[1][0] = 1;  // horizontal direction
    const double v[9] = {0, 0, 0, 5, 5, 0, 10, 5, 0};
    for (double x : v) store_put_double(&e->data, x);
  });
  add(d, ET_MLINE, &b, &h, [](entity_body* e) {
    e->ext().mlstyle = 0x9999;  // missing: the first multiline style answers
    e->ext().mline_scale = 1;
    e->vertex_count = 1;
    // Nine doubles for the single vertex, as three triples: (0,0,0), (1,0,0) and (0,0,0).
    for (int i = 0; i < 9; ++i) store_put_double(&e->data, i == 3 ? 1.0 : 0.0);
    // Each of the two elements stores a count of 1, its one value 0.25 and a second count of 0.
    // They come out as groups 74, 41 and 75, and the number of elements as 73.
    for (int el = 0; el < 2; ++el) {
      store_put_i16(&e->data, 1);
      store_put_double(&e->data, 0.25);
      store_put_i16(&e->data, 0);
    }
  });
  ASSERT_EQ(save_drawing(d, scratch("l.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string s = read_file(scratch("l.dxf"));
  // 76 4, the hook point (10 + 0.18 arrow size, 5) third.
  EXPECT_NE(s.find(" 76\r\n     4\r\n 10\r\n0.0\r\n 20\r\n0.0\r\n 30\r\n0.0\r\n 10\r\n5.0\r\n 20\r\n5.0\r\n 30\r\n0.0\r\n"
                   " 10\r\n10.18\r\n 20\r\n5.0\r\n 30\r\n0.0\r\n 10\r\n10.0\r\n"),
            std::string::npos);
  // The style name shows that the unknown handle was replaced by an existing style, and group 340
  // still follows it.
  EXPECT_NE(s.find("AcDbMline\r\n  2\r\nStandard\r\n340\r\n"), std::string::npos);
  EXPECT_NE(s.find(" 73\r\n     2\r\n"), std::string::npos);
  EXPECT_NE(s.find(" 74\r\n     1\r\n 41\r\n0.25\r\n 75\r\n     0\r\n"), std::string::npos);
  free_drawing(d);
}

TEST_F(ToolkitTest, LeaderValuesTakeTheDstyleOverrides)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  entity_header h;
  entity_body b;
  add(d, ET_LEADER, &b, &h, [](entity_body*) {});
  const dimstyle_record* ds = find_dimstyle_by_handle(d, b.dimstyle);
  ASSERT_NE(ds, nullptr);
  leader_values lv;
  // Without extended data the values are those of the style itself, which gives the baseline for
  // the overrides below.
  ASSERT_EQ(leader_style_values(d, &h, &b, &lv), 1);
  EXPECT_EQ(lv.dimasz, ds->dimasz);
  EXPECT_EQ(lv.dimgap, ds->dimgap);
  // "ACAD" data with a DSTYLE list: code/value pairs, other applications' data ignored.
  ASSERT_TRUE(xdata_add_app(&h.xdata, "ACAD") && xdata_add_string(&h.xdata, "DSTYLE") &&
              xdata_add_brace(&h.xdata, 1) && xdata_add_int16(&h.xdata, 41) &&
              xdata_add_real(&h.xdata, 1040, 0.5) && xdata_add_int16(&h.xdata, 147) &&
              xdata_add_real(&h.xdata, 1040, 0.25) && xdata_add_int16(&h.xdata, 176) &&
              xdata_add_int16(&h.xdata, 3) && xdata_add_int16(&h.xdata, 40) &&
              xdata_add_real(&h.xdata, 1040, 2.0) && xdata_add_brace(&h.xdata, 0));
  // The overrides were added to the test's own header, and the function reads the header and body
  // it is passed, so the record in the drawing needn't change.
  ASSERT_EQ(leader_style_values(d, &h, &b, &lv), 1);
  // Each pair is an int16 code and then its value: 41 sets dimasz, 147 dimgap, 176 dimclrd and 40
  // dimscale.
  EXPECT_EQ(lv.dimasz, 0.5);
  EXPECT_EQ(lv.dimgap, 0.25);
  EXPECT_EQ(lv.dimclrd, 3);
  EXPECT_EQ(lv.dimscale, 2.0);
  // An unknown dimension style makes the call return 0. There is no fallback to the first style,
  // as there is for multilines.
  b.dimstyle = 0x7777;  // no such style
  EXPECT_EQ(leader_style_values(d, &h, &b, &lv), 0);
  free_drawing(d);
}

TEST_F(ToolkitTest, ViewportViewDataByRelease)
{
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, 7);
  entity_header h;
  entity_body b;
  add(d, ET_VIEWPORT, &b, &h, [](entity_body* e) {
    e->ext().vp.width = 10;
    e->ext().vp.height = 5;
    e->ext().vp.id = 2;
    e->ext().vp.direction[2] = 1;
    // 0x1000 is 4096 and 0x80 is 128; their sum, 4224, is what group 90 must show in the R2000
    // file.
    e->ext().vp.flags = 0x1000 | 0x80;
  });
  // Added to the stored record and not to b, which is no longer connected to the drawing once add
  // has returned.
  entity_list_of(d, d->model_space)->back().body.ext().vp.frozen.push_back(d->layers[0].base.handle);
  ASSERT_EQ(save_drawing(d, scratch("v12.dxf").c_str(), 1, 4, 0, 6, 1, 0), 1) << toolkit_last_error();
  ASSERT_EQ(save_drawing(d, scratch("v20.dxf").c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string r12 = read_file(scratch("v12.dxf")), r20 = read_file(scratch("v20.dxf"));
  // R12 carries the view data as extended data under ACAD, in a braced MVIEW list; R2000 has
  // groups of its own for it and must not write MVIEW.
  EXPECT_NE(r12.find("1001\r\nACAD\r\n1000\r\nMVIEW\r\n1002\r\n{\r\n1070\r\n    16\r\n"), std::string::npos);
  // The frozen layers form an inner list that closes just before the outer one. The layer is given
  // by name here, while R2000 gives its handle, 14, in group 341.
  EXPECT_NE(r12.find("1002\r\n{\r\n1003\r\n0\r\n1002\r\n}\r\n1002\r\n}\r\n"), std::string::npos);
  EXPECT_EQ(r20.find("MVIEW"), std::string::npos);
  EXPECT_NE(r20.find("AcDbViewport\r\n 10\r\n"), std::string::npos);
  EXPECT_NE(r20.find("341\r\n14\r\n 90\r\n     4224\r\n"), std::string::npos);
  free_drawing(d);
  // Before file version code 4 no VIEWPORT is written at all.
  d = create_drawing(nullptr, nullptr, 0, 7);
  add(d, ET_VIEWPORT, &b, &h, [](entity_body*) {});
  ASSERT_EQ(save_drawing(d, scratch("v10.dxf").c_str(), 1, 3, 0, 6, 1, 0), 1);
  EXPECT_EQ(read_file(scratch("v10.dxf")).find("VIEWPORT"), std::string::npos);
  free_drawing(d);
}
