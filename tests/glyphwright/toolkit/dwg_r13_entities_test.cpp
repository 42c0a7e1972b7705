// R13-R2000 DWG entity and object writers: the bit layouts worked out by hand for the
// cases where a value decides the form (default flags, scale forms, widths, kinds).
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/save/dwg_r13/entity_writers.h"
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"
#include "glyphwright/toolkit/save/dwg_r13/object_writers.h"
#include "tests/glyphwright/toolkit/dwg_writer_support.h"

namespace {

class DwgEntityTest : public DwgWriterTest {
 protected:
  // Writes one entity of model space and hands back a reader placed after its common data.
  dwg_bit_reader entity(int16_t v, entity_header h, const entity_body& b, int16_t pline_kind = 0)
  {
    save_target* t = open(v, "e.dwg");
    EXPECT_NE(t, nullptr);
    if (!h.handle) h.handle = 0x40;
    if (!h.layer) h.layer = d_->layers[0].base.handle;
    dwg_entity_links l = dwg_entity_links();
    l.dwg_type = dwg_entity_type(d_, &h, &b, v, pline_kind);
    l.mode = 2;
    dwg_entity_links_finish(d_, &h, &l);
    dwg_entity_state s;
    s.pline_kind = pline_kind;
    s.pline_start_width = s.pline_end_width = 0;
    EXPECT_EQ(dwg_write_entity(d_, t, &h, &b, &l, &s, 0, nullptr), 1) << toolkit_last_error();
    std::vector<uint8_t> f = close(t);
    dwg_bit_reader r{std::vector<uint8_t>(f.begin() + 2, f.end()), 0};
    type_ = r.bs();
    if (v == 7) r.rl();
    uint8_t first;
    r.h(&first);
    EXPECT_EQ(r.bs(), 0);   // no extended data
    EXPECT_EQ(r.bits(1), 0u);   // no graphics
    if (v != 7) r.rl();
    r.bits(2);       // mode
    r.bl();          // reactors
    if (v == 7) {
      r.bits(1);
      r.bs();
      r.bd();
      r.bits(4);
      r.bs();
      r.rc();
    } else {
      r.bits(2);
      r.bs();
      r.bd();
      r.bs();
    }
    return r;
  }
  // Writes one object and hands back a reader placed after its reactor count.
  dwg_bit_reader object(int16_t v, const object_record& o)
  {
    save_target* t = open(v, "o.dwg");
    EXPECT_NE(t, nullptr);
    std::vector<dwg_xdict_owner> owners;
    EXPECT_EQ(dwg_write_object(d_, t, &o, 0, owners, nullptr), 1) << toolkit_last_error();
    std::vector<uint8_t> f = close(t);
    dwg_bit_reader r{std::vector<uint8_t>(f.begin() + 2, f.end()), 0};
    type_ = r.bs();
    if (v == 7) r.rl();
    uint8_t first;
    r.h(&first);
    r.bs();
    if (v != 7) r.rl();
    r.bl();
    return r;
  }
  entity_header header(int16_t type)
  {
    entity_header h;
    entity_body b;
    h.type = type;
    init_entity(d_, &h, &b);
    return h;
  }
  entity_body body(int16_t type)
  {
    entity_header h;
    entity_body b;
    h.type = type;
    init_entity(d_, &h, &b);
    return b;
  }
  int32_t type_ = 0;
};


TEST_F(DwgEntityTest, TextWithDefaultsWritesAllDataFlags)
{
  entity_body b = body(ET_TEXT);
  b.text = "A";
  b.height = 2;
  b.p[0][0] = 3;
  dwg_bit_reader r = entity(7, header(ET_TEXT), b);
  EXPECT_EQ(type_, 1);
  EXPECT_EQ(r.rc(), 0xFF);
  EXPECT_EQ(r.rd(), 3.0);   // insertion x, y
  EXPECT_EQ(r.rd(), 0.0);
  EXPECT_EQ(r.bits(1), 1u);   // world extrusion
  EXPECT_EQ(r.bits(1), 1u);   // no thickness
  EXPECT_EQ(r.rd(), 2.0);     // height, then the text
  EXPECT_EQ(r.t(), "A");
}

TEST_F(DwgEntityTest, InsertScaleForms)
{
  struct scale_case {
    double s[3];
    uint32_t flags;
    int rd_count, dd_count;
  };
  const scale_case cases[] = {{{1, 1, 1}, 3, 0, 0}, {{2, 2, 2}, 2, 1, 0}, {{1, 2, 2}, 1, 0, 2}, {{2, 3, 4}, 0, 1, 2}};
  for (const scale_case& c : cases) {
    SCOPED_TRACE(c.flags);
    entity_body b = body(ET_INSERT);
    b.block = d_->model_space;
    for (int i = 0; i < 3; ++i) b.scale[i] = c.s[i];
    dwg_bit_reader r = entity(7, header(ET_INSERT), b);
    EXPECT_EQ(type_, 7);
    r.bd();
    r.bd();
    r.bd();
    EXPECT_EQ(r.bits(2), c.flags);
    if (c.rd_count) {
      EXPECT_EQ(r.rd(), c.s[0]);
    }
    for (int i = 0; i < c.dd_count; ++i) {
      EXPECT_EQ(r.bits(2), 3u);   // DD with a full value
      EXPECT_EQ(r.rd(), c.s[1 + i]);
    }
  }
}

TEST_F(DwgEntityTest, VertexWidthsAndPolylineKinds)
{
  // Equal start and end widths: one negated BD; zero widths: two BD.
  for (double w : {0.5, 0.0}) {
    entity_body b = body(ET_VERTEX);
    b.rare().start_width = b.rare().end_width = w;
    b.rare().has_start_width = b.rare().has_end_width = 1;
    dwg_bit_reader r = entity(7, header(ET_VERTEX), b, 15);
    EXPECT_EQ(type_, 10);
    r.rc();
    r.bd();
    r.bd();
    r.bd();
    EXPECT_EQ(r.bd(), w ? -w : 0.0);
    if (!w) {
      EXPECT_EQ(r.bd(), 0.0);
    }
  }
  // A 3D polyline of curve type 6 writes spline kind 2 and its flags without 4 and 8.
  entity_body p = body(ET_POLYLINE);
  p.flags = 8 | 4 | 1;
  p.ext().curve_type = 6;
  dwg_bit_reader r = entity(6, header(ET_POLYLINE), p);
  EXPECT_EQ(type_, 16);
  EXPECT_EQ(r.rc(), 2);
  EXPECT_EQ(r.rc(), 1);
}

TEST_F(DwgEntityTest, LightweightPolylineFlags)
{
  int16_t lw = d_->class_numbers[KC_LWPOLYLINE];
  ASSERT_NE(lw, 0);
  entity_body b = body(lw);
  b.lw_flags = 16 | 512;
  b.vertex_count = 2;
  for (double x : {0., 0., 0.5, 1., 1., 0.}) store_put_double(&b.data, x);
  entity_header h = header(lw);
  dwg_bit_reader r = entity(7, h, b);
  EXPECT_EQ(type_, 77);
  EXPECT_EQ(r.bs(), 16 | 512);   // no width, elevation, thickness or extrusion values
  EXPECT_EQ(r.bl(), 2);
  EXPECT_EQ(r.bl(), 2);
  // With a thickness, an elevation and a tilted extrusion the flags say so.
  h.thickness = 1;
  h.extrusion[0] = 1;
  h.extrusion[2] = 0;
  b.elevation = 2;
  b.const_width = 0.25;
  r = entity(7, h, b);
  EXPECT_EQ(r.bs(), 16 | 512 | 1 | 2 | 4 | 8);
  EXPECT_EQ(r.bd(), 0.25);
  EXPECT_EQ(r.bd(), 2.0);
  EXPECT_EQ(r.bd(), 1.0);
}

TEST_F(DwgEntityTest, ModelerTextBytesAndSplineForms)
{
  entity_body b = body(ET_REGION);
  store_append(&b.data, " !~\n", 4);
  dwg_bit_reader r = entity(7, header(ET_REGION), b);
  EXPECT_EQ(type_, 37);
  EXPECT_EQ(r.bits(1), 0u);
  EXPECT_EQ(r.bits(1), 1u);
  EXPECT_EQ(r.bs(), 1);
  EXPECT_EQ(r.bl(), 4);
  EXPECT_EQ(r.rc(), ' ');
  EXPECT_EQ(r.rc(), 126);
  EXPECT_EQ(r.rc(), 33);
  EXPECT_EQ(r.rc(), '\n');
  EXPECT_EQ(r.bl(), 0);
  // A spline with fit points writes only the fit data, though knots are stored too.
  entity_body s = body(ET_SPLINE);
  s.ext().degree = 3;
  s.ext().knot_count = 1;
  s.ext().fit_count = 1;
  store_put_double(&s.data, 0.0);
  for (double x : {5., 6., 7.}) store_put_double(&s.data, x);
  r = entity(7, header(ET_SPLINE), s);
  EXPECT_EQ(r.bs(), 2);
  EXPECT_EQ(r.bs(), 3);
  r.bd();
  for (int i = 0; i < 6; ++i) r.bd();
  EXPECT_EQ(r.bl(), 1);
  EXPECT_EQ(r.bd(), 5.0);
}

TEST_F(DwgEntityTest, MultilineStyleFlagsAndNamedDictionaryEntries)
{
  struct flag_case {
    int16_t dxf, dwg;
  };
  for (const flag_case& c : {flag_case{2 | 16, 17}, flag_case{1 | 512, 1026}, flag_case{32 | 1024, 64 | 512}}) {
    object_record o = object_record();
    o.kind = OK_MLINESTYLE;
    o.handle = 0x70;
    o.flags = c.dxf;
    dwg_bit_reader r = object(7, o);
    EXPECT_EQ(type_, 73);
    r.t();
    r.t();
    EXPECT_EQ(r.bs(), c.dwg);
  }
  // R14 leaves the plot settings and plot style entries out of the named-object dictionary.
  object_record* nod = find_object_by_handle(d_, d_->named_dict);
  ASSERT_NE(nod, nullptr);
  size_t before = nod->entries.size();
  nod->entries.push_back(dict_entry{"ACAD_PLOTSETTINGS", 0x71});
  nod->entries.push_back(dict_entry{"acad_plotstylename", 0x72});
  for (int16_t v : {6, 7}) {
    dwg_bit_reader r = object(v, *nod);
    EXPECT_EQ(type_, 42);
    EXPECT_EQ(size_t(r.bl()), v == 6 ? before : before + 2);
  }
}

TEST_F(DwgEntityTest, WrappedObjectGetsItsTypeBackForItsRelease)
{
  d_->proxy_wrapper_class = 600;
  object_record o = object_record();
  o.kind = 600;
  o.handle = 0x73;
  ASSERT_EQ(xdata_add_app(&o.xdata, "ACAD"), 1);
  ASSERT_EQ(xdata_add_string(&o.xdata, "AcadProxyRoundTripData"), 1);
  ASSERT_EQ(xdata_add_int32(&o.xdata, 77), 1);
  ASSERT_EQ(xdata_add_int32(&o.xdata, 21), 1);
  for (int16_t v : {5, 6, 7}) EXPECT_EQ(dwg_object_type(d_, &o, v), v == 6 ? 77 : 600) << v;
  EXPECT_EQ(dwg_release_code_of_stored(21), 6);
  EXPECT_EQ(dwg_release_code_of_stored(9), 3);
  EXPECT_EQ(dwg_release_code_of_stored(22), 7);
}

}  // namespace
