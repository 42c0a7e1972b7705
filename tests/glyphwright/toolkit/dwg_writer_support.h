// Test support of the R13-R2000 DWG writers: a bit-stream reader (most significant bit of
// each byte first) and a fixture with a drawing and a DWG save target in the scratch folder.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/toolkit.h"
#include "glyphwright/toolkit/glyph_blocks.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"

// Decodes the packed values of a DWG bit stream and builds drawings for writer tests to save. A
// reader is set up with the file bytes and a bit position, and every read goes through `bits`,
// which advances that position, so values must be read in the order they were written. The fixture
// opens a target on a scratch file, the test writes to it, and closing it returns the bytes for
// such a reader. The free functions below fill a drawing with entities and objects whose raw data
// follows the counts set beside it.
struct dwg_bit_reader {
  std::vector<uint8_t> b;
  size_t pos;
  // Returns the next `n` bits with the first one read as the highest; `n` may be at most 32, or
  // the earliest bits are shifted out. `b.at` throws when the position runs past the last byte, so
  // an overrun ends the test instead of yielding invented bits.
  uint32_t bits(int n)
  {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i, ++pos) v = (v << 1) | ((b.at(pos / 8) >> (7 - pos % 8)) & 1);
    return v;
  }
  uint8_t rc() { return uint8_t(bits(8)); }
  uint16_t rs()
  {
    // The low byte comes first: 34 12 gives 0x1234. It is read in a statement of its own because
    // C++ leaves the order of the two operands of `|` open.
    uint16_t lo = rc();
    return uint16_t(lo | rc() << 8);
  }
  uint32_t rl()
  {
    uint32_t lo = rs();
    return lo | uint32_t(rs()) << 16;
  }
  double rd()
  {
    // Assembles the eight bytes as a number, lowest first, and copies the bit pattern; a cast
    // would convert the integer's value instead.
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(rc()) << (8 * i);
    double x;
    std::memcpy(&x, &v, 8);
    return x;
  }
  // A two-bit selector decides how much follows: 0 a full 16-bit value, sign-extended, 1 a single
  // unsigned byte, 2 nothing for the value 0, 3 nothing for 256. So 200 fits the byte form, while
  // -1 needs the full one.
  int32_t bs()
  {
    switch (bits(2)) {
      case 0: return int16_t(rs());
      case 1: return rc();
      case 2: return 0;
      default: return 256;
    }
  }
  // Like `bs` but with a 32-bit full form; selectors 2 and 3 both yield 0 and take no further
  // bits.
  int32_t bl()
  {
    switch (bits(2)) {
      case 0: return int32_t(rl());
      case 1: return rc();
      default: return 0;
    }
  }
  // The common values 1.0 and 0.0 cost only the two selector bits; any other number follows as
  // eight raw bytes.
  double bd()
  {
    switch (bits(2)) {
      case 0: return rd();
      case 1: return 1.0;
      default: return 0.0;
    }
  }
  std::string t()
  {
    // The count is a `bs` value, so it takes 2, 10 or 18 bits; a count of zero or less gives an
    // empty text and reads no characters.
    int32_t n = bs();
    std::string s;
    for (int32_t i = 0; i < n; ++i) s += char(rc());
    return s;
  }
  // First byte (code << 4 | size) in `first`, the handle as returned value.
  uint64_t h(uint8_t* first)
  {
    *first = rc();
    // Handle bytes run from high to low, the reverse of `rs` and `rl`: 42 1A 2B gives the first
    // byte 0x42 and the handle 0x1A2B. A size of 0 gives handle 0.
    uint64_t v = 0;
    for (int i = 0; i < (*first & 15); ++i) v = v << 8 | rc();
    return v;
  }
  // The reference code alone in `code`.
  uint64_t h(int* code)
  {
    uint8_t first;
    // The type of the pointer passed selects the overload; here the size half of the first byte is
    // dropped, so 0x42 leaves the code 4.
    uint64_t v = h(&first);
    *code = first >> 4;
    return v;
  }
};

class DwgWriterTest : public ToolkitTest {
 protected:
  void SetUp() override
  {
    // The base fixture is set up first and torn down last, so the drawing lives entirely inside
    // its lifetime.
    ToolkitTest::SetUp();
    d_ = create_drawing(nullptr, nullptr, 0, 7);
    ASSERT_NE(d_, nullptr);
  }
  void TearDown() override
  {
    free_drawing(d_);
    ToolkitTest::TearDown();
  }
  // A save target of release `v` with the drawing's header.
  save_target* open(int16_t v, const std::string& name)
  {
    // `close` reads the file back from this path, so only one target should be open at a time; a
    // second `open` would redirect the reading.
    path_ = scratch(name);
    save_target* t = save_target_open(path_.c_str(), v, OUT_DWG);
    if (t) {
      *t->header = d_->header;
      // Comes after the header copy, so the release is applied to the drawing's values and not to
      // those the target was opened with.
      save_target_set_release(t, v, t->header);
    }
    return t;
  }
  // Closes and frees the target; the bytes written.
  std::vector<uint8_t> close(save_target* t)
  {
    // A non-fatal check: when closing fails the target is still freed and the file still read, so
    // the test can go on to compare its bytes.
    EXPECT_EQ(save_target_close(t), 1);
    save_target_free(t);
    std::string s = read_file(path_);
    return std::vector<uint8_t>(s.begin(), s.end());
  }
  tk_drawing* d_ = nullptr;
  std::string path_;
};

// Adds an entity of `type` to the given block (model space when 0) after `fill` set its body.
template <class F>
tk_handle dwg_test_add(tk_drawing* d, int16_t type, F fill, tk_handle block = 0, uint8_t flags = 0)
{
  entity_header h;
  entity_body b;
  h.type = type;
  // The type is set before this call, and the handle and flags after it, so `fill` sees a prepared
  // entity and may override any of these.
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  h.flags = flags;
  fill(&h, &b);
  // Copied before the entity is handed to the list, so the result does not depend on what that
  // call does with `h`.
  tk_handle own = h.handle;
  entity_list_add(d, entity_list_of(d, block ? block : d->model_space), &h, &b);
  return own;
}

// A drawing with tables, a block with an attribute definition and one entity of every kind
// the toolkit writes to R13-R2000 DWG files.
inline void dwg_test_put3(byte_store* s, double x, double y, double z)
{
  // One point of raw entity data is three doubles in the order x, y, z, with no count of its own.
  store_put_double(s, x);
  store_put_double(s, y);
  store_put_double(s, z);
}

// Returns null when the sample drawing cannot be made; otherwise the caller owns the result.
// Model-space entities are added in the order they stand here, and several depend on their
// neighbours: attributes and vertices belong to the entity before them and end with a SEQEND.
inline tk_drawing* dwg_rich_drawing(int16_t version)
{
  tk_drawing* d = make_sample_drawing(version);
  if (!d) return nullptr;
  layer_record layer;
  init_layer_record(d, &layer);
  tk_copy(layer.base.name, sizeof layer.base.name, "WALLS");
  layer.colour = 3;
  allocate_handle(d, &layer.base.handle);
  add_layer(d, &layer, ADD_LAST);
  style_record style;
  init_style_record(&style);
  tk_copy(style.base.name, sizeof style.base.name, "ROMANS");
  tk_copy(style.font, sizeof style.font, "romans.shx");
  style.height = 0;
  allocate_handle(d, &style.base.handle);
  add_style(d, &style, ADD_LAST);
  // Index 0 is the style used by the attribute, MTEXT, SHAPE and RTEXT entities; ROMANS went in
  // with ADD_LAST and is reached through `back()`, as is the layer WALLS.
  tk_handle std_style = d->styles[0].base.handle;
  tk_handle wall = d->layers.back().base.handle;
  // A block with an attribute definition, inserted with its attribute.
  const double base[3] = {1, 2, 0};
  tk_handle blk = 0;
  tk_begin_block(d, "DOOR", base, &blk);
  tk_end_block(d);
  block_record* door = find_block_by_name(d, "DOOR");
  tk_handle door_h = door->base.handle;
  // `dwg_test_add` appends, so the end record is taken out first; otherwise the line and the
  // attribute definition would land behind the end of the block.
  std::vector<entity_record> keep_end;
  keep_end.push_back(door->entities.back());   // ENDBLK goes back last
  door->entities.pop_back();
  dwg_test_add(d, ET_LINE, [](entity_header*, entity_body* b) { b->p[1][0] = 3; }, door_h);
  dwg_test_add(d, ET_ATTDEF, [&](entity_header*, entity_body* b) {
    b->text = "1";
    b->rare().tag = "NUMBER";
    b->rare().prompt = "Door number";
    b->height = 0.5;
    b->style = std_style;
  }, door_h);
  // Looked up again instead of reusing the pointer from before the two additions; the handle
  // `door_h` is what the entities keep.
  door = find_block_by_name(d, "DOOR");
  door->entities.push_back(keep_end[0]);
  // With `attribs_follow` set, the ATTRIB and the SEQEND must come directly after this insert.
  dwg_test_add(d, ET_INSERT, [&](entity_header*, entity_body* b) {
    b->block = door_h;
    b->p[0][0] = 10;
    b->scale[0] = b->scale[1] = b->scale[2] = 2;
    b->rare().attribs_follow = 1;
  });
  dwg_test_add(d, ET_ATTRIB, [&](entity_header*, entity_body* b) {
    b->text = "17";
    b->rare().tag = "NUMBER";
    b->height = 0.5;
    b->style = std_style;
    b->p[0][0] = 10;
  });
  dwg_test_add(d, ET_SEQEND, [](entity_header*, entity_body*) {});
  // An array of 3 columns by 2 rows, six copies, with three different scales, whereas the insert
  // above has the same scale on each axis and no array.
  dwg_test_add(d, ET_INSERT, [&](entity_header*, entity_body* b) {
    b->block = door_h;
    b->rare().col_count = 3;
    b->rare().row_count = 2;
    b->rare().col_spacing = 5;
    b->rare().row_spacing = 4;
    b->scale[0] = 1;
    b->scale[1] = 2;
    b->scale[2] = 3;
  });
  // Sets its own colour 5 on a layer of colour 3, so the two cannot be mistaken for each other in
  // the output.
  dwg_test_add(d, ET_TEXT, [&](entity_header* h, entity_body* b) {
    b->text = "Hello";
    b->height = 2.5;
    b->hjust = 1;
    b->p[0][0] = 1;
    b->p[1][0] = 4;
    b->rotation = 0.5;
    b->style = d->styles.back().base.handle;
    h->layer = wall;
    h->colour = 5;
  });
  dwg_test_add(d, ET_POINT, [](entity_header* h, entity_body* b) {
    b->p[0][0] = 3;
    h->thickness = 2;
  });
  dwg_test_add(d, ET_ELLIPSE, [](entity_header*, entity_body* b) {
    b->p[1][0] = 2;
    b->rare().ratio = 0.5;
    b->rare().end_param = 6.283185307179586;
  });
  // The corners go in the crossed order of a SOLID: the third lies above the first and the fourth
  // above the second, not around the outline.
  dwg_test_add(d, ET_SOLID, [](entity_header*, entity_body* b) {
    b->p[1][0] = 1;
    b->p[2][1] = 1;
    b->p[3][0] = b->p[3][1] = 1;
  });
  dwg_test_add(d, ET_TRACE, [](entity_header*, entity_body* b) {
    b->p[1][0] = 2;
    b->p[2][1] = 2;
    b->p[3][0] = b->p[3][1] = 2;
  });
  dwg_test_add(d, ET_3DFACE, [](entity_header*, entity_body* b) {
    b->p[1][0] = 1;
    b->p[2][1] = 1;
    b->p[3][2] = 1;
    // A bit for each edge: 5 is 1 + 4, which hides the first and the third.
    b->ext().invisible_edges = 5;
  });
  dwg_test_add(d, ET_SPLINE, [](entity_header*, entity_body* b) {
    b->flags = 4;   // rational (the DWG spline keeps rational, closed and periodic only)
    b->ext().degree = 3;
    // Knots number control points plus degree plus one: 4 + 3 + 1 = 8. The data must hold just
    // these 8 doubles, then 4 for each control point, the last being its weight.
    b->ext().knot_count = 8;
    b->ext().ctrl_count = 4;
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) store_put_double(&b->data, k);
    const double pts[4][4] = {{0, 0, 0, 1}, {1, 2, 0, 0.5}, {3, 2, 0, 0.5}, {4, 0, 0, 1}};
    for (const auto& q : pts)
      for (double c : q) store_put_double(&b->data, c);
  });
  dwg_test_add(d, ET_SPLINE, [](entity_header*, entity_body* b) {
    b->ext().degree = 3;
    // The other form of spline, given by fit points: three points make nine doubles, and the knot
    // and control counts are left unset.
    b->ext().fit_count = 3;
    b->ext().tolerance[2] = 1e-6;
    b->p[0][0] = 1;
    b->p[1][1] = 1;
    dwg_test_put3(&b->data, 0, 0, 0);
    dwg_test_put3(&b->data, 1, 1, 0);
    dwg_test_put3(&b->data, 2, 0, 0);
  });
  dwg_test_add(d, ET_RAY, [](entity_header*, entity_body* b) { b->p[1][0] = 1; });
  dwg_test_add(d, ET_XLINE, [](entity_header*, entity_body* b) { b->p[1][1] = 1; });
  dwg_test_add(d, ET_MTEXT, [&](entity_header*, entity_body* b) {
    // The text holds a single backslash; `\P` is MTEXT's paragraph break, so it reads as two
    // lines, "Multi" and "line".
    b->text = "Multi\\Pline";
    b->height = 1;
    b->width_factor = 10;
    b->p[1][0] = 1;
    b->hjust = 1;
    b->vjust = 1;
    b->style = std_style;
  });
  dwg_test_add(d, ET_SHAPE, [&](entity_header*, entity_body* b) {
    b->rare().shape_number = 132;
    b->height = 1;
    b->width_factor = 1;
    b->style = std_style;
  });
  dwg_test_add(d, ET_DIMENSION, [&](entity_header*, entity_body* b) {
    // The low bits choose the kind of dimension and 32 is a flag on top. Kind 0 here and kind 3 in
    // the next entity fill different points, and only the latter sets a leader length.
    b->ext().dim_type = 0 | 32;
    b->p[0][0] = 5;
    b->p[1][0] = 2.5;
    b->p[3][0] = 0;
    b->p[4][0] = 5;
    b->dimstyle = d->dimstyles[0].base.handle;
    b->block = door_h;
  });
  dwg_test_add(d, ET_DIMENSION, [&](entity_header*, entity_body* b) {
    b->ext().dim_type = 3 | 32;
    b->p[0][0] = 1;
    b->p[5][0] = -1;
    b->ext().leader_length = 0.5;
    b->text = "<>";
    b->dimstyle = d->dimstyles[0].base.handle;
    b->block = door_h;
  });
  // Flag 8 marks a 3D polyline and 32 on each vertex marks a vertex of one, so the two must agree;
  // the SEQEND closes the run.
  dwg_test_add(d, ET_POLYLINE, [](entity_header*, entity_body* b) { b->flags = 8; });
  dwg_test_add(d, ET_VERTEX, [](entity_header*, entity_body* b) {
    b->flags = 32;
    b->p[0][2] = 1;
  });
  dwg_test_add(d, ET_VERTEX, [](entity_header*, entity_body* b) {
    b->flags = 32;
    b->p[0][0] = 1;
  });
  dwg_test_add(d, ET_SEQEND, [](entity_header*, entity_body*) {});
  dwg_test_add(d, ET_REGION, [](entity_header*, entity_body* b) { store_append(&b->data, "abc\r\nx y~!", 10); });
  dwg_test_add(d, ET_TOLERANCE, [&](entity_header*, entity_body* b) {
    b->text = "{\\Fgdt;j}";
    b->p[1][0] = 1;
    b->height = 0.2;
    b->dimstyle = d->dimstyles[0].base.handle;
  });
  dwg_test_add(d, ET_LEADER, [&](entity_header*, entity_body* b) {
    b->ext().arrowhead = 1;
    // Must match the data: three vertices of three doubles each, the nine numbers stored below.
    b->vertex_count = 3;
    b->p[1][0] = 1;
    b->dimstyle = d->dimstyles[0].base.handle;
    for (double x : {0., 0., 0., 5., 5., 0., 10., 5., 0.}) store_put_double(&b->data, x);
  });
  // Class entities.
  dwg_test_add(d, d->class_numbers[KC_HATCH], [](entity_header*, entity_body* b) {
    // The data carries no type marks, so the order and width of each value matter, and the counts
    // set here must agree with it: two paths, one pattern line, one seed point.
    b->ext().pattern = "ANSI31";
    b->ext().path_count = 2;
    b->ext().pattern_angle = 0.25;
    b->ext().pattern_scale = 2;
    b->ext().pattern_lines = 1;
    b->ext().seed_count = 1;
    store_put_i32(&b->data, 2 | 1);   // polyline path
    store_put_i16(&b->data, 1);
    store_put_i16(&b->data, 1);
    // Three vertices of x, y and bulge follow; the second, (4, 0), has bulge 0.5, so the segment
    // leaving it is an arc. The 32-bit 0 after them ends the path with no source objects.
    store_put_i32(&b->data, 3);
    for (double x : {0., 0., 0., 4., 0., 0.5, 4., 4., 0.}) store_put_double(&b->data, x);
    store_put_i32(&b->data, 0);
    store_put_i32(&b->data, 1);       // edge path: a line and an arc
    store_put_i32(&b->data, 2);
    // Each edge starts with a type byte that fixes its length: 1, a line, takes four doubles; 2,
    // an arc, takes five and a 16-bit direction.
    store_put_u8(&b->data, 1);
    for (double x : {0., 0., 1., 0.}) store_put_double(&b->data, x);
    store_put_u8(&b->data, 2);
    for (double x : {0., 0., 1., 0., 3.14}) store_put_double(&b->data, x);
    store_put_i16(&b->data, 1);
    store_put_i32(&b->data, 0);
    for (double x : {0.785, 0., 0., -0.1, 0.1}) store_put_double(&b->data, x);   // pattern line
    // Two dash lengths follow: 0.5 drawn, then a gap of 0.25, written as a negative number.
    store_put_i16(&b->data, 2);
    store_put_double(&b->data, 0.5);
    store_put_double(&b->data, -0.25);
    store_put_double(&b->data, 1);   // seed point
    store_put_double(&b->data, 1);
  });
  dwg_test_add(d, d->class_numbers[KC_RTEXT], [&](entity_header*, entity_body* b) {
    b->text = "$(getvar,dwgname)";
    b->height = 1;
    b->flags = 1;
    b->style = std_style;
  });
  dwg_test_add(d, d->class_numbers[KC_WIPEOUT], [](entity_header*, entity_body* b) {
    b->ext().class_version = 0;
    b->p[1][0] = b->p[2][1] = 1;
    b->p[3][0] = b->p[3][1] = 1;
    b->ext().clip_type = 2;
    // Five points of two doubles; the last repeats the first to close the square.
    b->ext().clip_count = 5;
    for (double x : {0., 0., 1., 0., 1., 1., 0., 1., 0., 0.}) store_put_double(&b->data, x);
    b->flags = 7;
    b->ext().brightness = 50;
    b->ext().contrast = 50;
  });
  // Objects: a group and an extended record in the named-object dictionary.
  object_record x = object_record();
  x.kind = d->class_numbers[KC_XRECORD];
  // An item is a 16-bit group code, a tag byte and the value; for the tag 's' that is a 16-bit
  // length, which must equal the number of characters appended.
  store_put_i16(&x.items, 1);
  store_put_u8(&x.items, uint8_t('s'));
  store_put_i16(&x.items, 2);
  store_append(&x.items, "hi", 2);
  allocate_handle(d, &x.handle);
  add_object(d, &x);
  object_record g = object_record();
  g.kind = OK_GROUP;
  g.description = "doors";
  g.selectable = 1;
  // The group's one member is the first entity of model space, so that list must not be empty when
  // a model space exists.
  g.members.push_back(d->model_space ? entity_list_of(d, d->model_space)->front().hdr.handle : 0);
  allocate_handle(d, &g.handle);
  add_object(d, &g);
  // The dictionaries are looked up after both objects have been added, so neither pointer is held
  // while the object list grows. The entries refer to the objects by handle.
  object_record* nod = find_object_by_handle(d, d->named_dict);
  nod->entries.push_back(dict_entry{"MY_DATA", x.handle});
  object_record* groups = find_object_by_handle(d, d->group_dict);
  if (groups) groups->entries.push_back(dict_entry{"DOORS", g.handle});
  object_list_load(d);
  // Goes to paper space, unlike the entities before it; the trailing 1 becomes its header flags.
  dwg_test_add(d, ET_VIEWPORT, [](entity_header*, entity_body* b) {
    b->ext().vp.width = 10;
    b->ext().vp.height = 5;
    b->ext().vp.id = 1;
    b->ext().vp.status = 1;
    b->ext().vp.direction[2] = 1;
    b->ext().vp.view_height = 5;
  }, d->paper_space, 1);
  return d;
}
