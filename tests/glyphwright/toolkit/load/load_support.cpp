/*
 * Builds small drawings in memory for the reader and writer tests, and reduces drawings to text
 * that can be compared. make_more_entities extends the drawing of make_reader_drawing, and both
 * hand it to the caller, who releases it with free_drawing. describe and entity_kinds share
 * entity_names: with `written` zero it lists a drawing as it stands, otherwise it predicts what a
 * copy saved for release v should contain. A test therefore describes the source with `written`
 * set and the copy read back with 0, and expects equal text. entity_diff compares two single
 * records, and the sample lists at the end supply real files.
 */
#include "load_support.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "../toolkit_fixture.h"
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "tests/support/test_data.h"

namespace {

// Gives a new entity its own handle and appends it to the block's list. The result points into
// that vector, so a later add to the same block may move the record. Fill it in before the next
// call, as the builders below do by reusing one `e`. Null comes back when the block has no list or
// the add fails.
entity_record* add_entity(tk_drawing* d, tk_handle block, int16_t type)
{
  entity_header h;
  entity_body b;
  h.type = type;
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  std::vector<entity_record>* list = entity_list_of(d, block);
  if (!list || !entity_list_add(d, list, &h, &b)) return nullptr;
  return &list->back();
}

// Only ASCII letters change, independent of the locale; other bytes pass through as they are.
std::string upper(std::string s)
{
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return s;
}

// Four decimals hide rounding noise between a source and its copy. Values that would round to
// nothing are set to 0.0 first, because -0.00001 would otherwise print as "-0.0000" and differ
// from "0.0000".
std::string num(double v)
{
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  return buf;
}

// A class number of 0 gives no match, so an entity of type 0 is not taken for an LWPOLYLINE.
int is_lw(const tk_drawing* d, const entity_header& h)
{
  return d->class_numbers[KC_LWPOLYLINE] && h.type == d->class_numbers[KC_LWPOLYLINE];
}

// Appends one line per expected entity in list order, either the kind alone or, with geometry,
// also the layer, the x,y of p[0] and a few values by type. The z coordinate is not part of the
// text.
void entity_names(tk_drawing* d, const std::vector<entity_record>& list, int16_t v, int written,
                  std::vector<std::string>* out, int with_geometry)
{
  for (const entity_record& e : list) {
    // A SHAPE without a name is expected to be absent from a written copy, except when `written`
    // is k_written_dwg.
    if (written && written != k_written_dwg && e.hdr.type == ET_SHAPE && e.body.rare().shape_name.empty()) continue;
    if (written && !release_filter(d, &e.hdr, &e.body, v)) continue;
    // A layer handle that finds no record prints as "?", so the loss shows up as a text
    // difference.
    layer_record* l = find_layer_by_handle(d, e.hdr.layer);
    std::string layer = " " + upper(l ? l->base.name : "?") + " ";
    // For releases up to 5 an LWPOLYLINE is expected as the old sequence, so one with 2 vertices
    // yields four lines: POLYLINE, VERTEX, VERTEX, SEQEND. POLYLINE and SEQEND carry a fixed zero
    // position, whatever the first vertex is.
    if (written && v <= 5 && is_lw(d, e.hdr)) {
      out->push_back(with_geometry ? "POLYLINE" + layer + "0.0000,0.0000" : "POLYLINE");
      // One reader runs through the whole vertex store, so the vertices have to be read in order
      // from the first.
      store_reader r;
      store_open(&r, &e.body.data);
      for (int32_t i = 0; i < e.body.vertex_count; ++i) {
        entity_body vb;
        lwpolyline_read_vertex(&r, &e.body, &vb);
        out->push_back(with_geometry ? "VERTEX" + layer + num(vb.p[0][0]) + "," + num(vb.p[0][1]) : "VERTEX");
      }
      out->push_back(with_geometry ? "SEQEND" + layer + "0.0000,0.0000" : "SEQEND");
      continue;
    }
    std::string line = dxf_entity_name(d, &e.hdr, &e.body, v);
    if (with_geometry) {
      line += layer + num(e.body.p[0][0]) + "," + num(e.body.p[0][1]);
      if (e.hdr.type == ET_TEXT || e.hdr.type == ET_MTEXT) line += " '" + e.body.text + "'";
      if (e.hdr.type == ET_CIRCLE || e.hdr.type == ET_ARC) line += " r" + num(e.body.radius);
    }
    out->push_back(line);
  }
}

// Sorting makes the result independent of the order of records in the table. Deleted records are
// left out, while duplicate names stay visible as repeated lines.
template <class R>
void table_lines(const char* tag, const std::vector<R>& list, std::vector<std::string>* out)
{
  std::vector<std::string> names;
  for (const R& r : list)
    if (!r.base.deleted) names.push_back(std::string(tag) + " " + upper(r.base.name));
  std::sort(names.begin(), names.end());
  out->insert(out->end(), names.begin(), names.end());
}

}  // namespace

tk_drawing* make_reader_drawing(int16_t version)
{
  // The sample drawing: block GLYPH_65, then an INSERT of it and a LINE in model space.
  tk_drawing* d = make_sample_drawing(version);
  if (!d) return nullptr;
  ltype_record lt;
  init_ltype_record(&lt);
  tk_copy(lt.base.name, sizeof lt.base.name, "DASHED");
  tk_copy(lt.description, sizeof lt.description, "__ __ __");
  lt.alignment = 'A';
  lt.dash_count = 2;
  lt.dashes[0] = 0.5;
  lt.dashes[1] = -0.25;
  // The length of one repeat is the sum of the dash magnitudes: 0.5 + 0.25 = 0.75.
  lt.pattern_length = 0.75;
  // The handle must exist before the layer below takes it as its linetype; the style and layer
  // handles are likewise used by entities further down.
  allocate_handle(d, &lt.base.handle);
  add_ltype(d, &lt, ADD_FIRST);
  layer_record ly;
  init_layer_record(d, &ly);
  tk_copy(ly.base.name, sizeof ly.base.name, "RED");
  ly.colour = 1;
  ly.linetype = lt.base.handle;
  allocate_handle(d, &ly.base.handle);
  add_layer(d, &ly, ADD_LAST);
  style_record st;
  init_style_record(&st);
  tk_copy(st.base.name, sizeof st.base.name, "ROMANS");
  tk_copy(st.font, sizeof st.font, "romans.shx");
  st.width_factor = 0.8;
  allocate_handle(d, &st.base.handle);
  add_style(d, &st, ADD_LAST);
  appid_record app;
  init_appid_record(&app);
  tk_copy(app.base.name, sizeof app.base.name, "GLYPHAPP");
  allocate_handle(d, &app.base.handle);
  add_appid(d, &app, ADD_LAST);
  const double base[3] = {0, 0, 0};
  tk_handle tagged = 0;
  // On failure the drawing is released here, so a null result leaves the caller nothing to free.
  if (!tk_begin_block(d, "TAGGED", base, &tagged) || !tk_end_block(d)) {
    free_drawing(d);
    return nullptr;
  }
  // An ATTDEF before the ENDBLK of TAGGED.
  {
    block_record* br = find_block_by_handle(d, tagged);
    entity_header h;
    entity_body e;
    h.type = ET_ATTDEF;
    init_entity(d, &h, &e);
    allocate_handle(d, &h.handle);
    e.rare().tag = "NAME";
    e.rare().prompt = "Name?";
    e.text = "none";
    e.height = 0.5;
    e.p[0][0] = 1;
    // The record goes in by a direct insert instead of entity_list_add, so its handle is
    // registered by hand.
    handle_register(d, h.handle);
    // The last record of a finished block is its ENDBLK; end() - 1 puts the ATTDEF just before it
    // and keeps ENDBLK last.
    br->entities.insert(br->entities.end() - 1, entity_record{h, e});
  }
  // The model-space LINE goes on layer RED with colour 3 and extended data.
  entity_record& line = entity_list_of(d, d->model_space)->back();
  // `line` refers into the model-space vector, so all changes through it come before the first
  // add_entity below, which may move the records.
  line.hdr.layer = ly.base.handle;
  line.hdr.colour = 3;
  line.body.p[0][0] = 10;
  std::vector<entity_record>* ms = entity_list_of(d, d->model_space);
  // The application name comes first and the values after it belong to it. It matches the APPID
  // record added above.
  xdata_add_app(&ms->back().hdr.xdata, "GLYPHAPP");
  xdata_add_string(&ms->back().hdr.xdata, "hello");
  xdata_add_int16(&ms->back().hdr.xdata, 42);
  const double xp[3] = {1, 2, 3};
  xdata_add_point(&ms->back().hdr.xdata, 1010, xp);

  entity_record* e = add_entity(d, d->model_space, ET_TEXT);
  e->body.text = "Hello";
  e->body.height = 2.5;
  e->body.p[0][0] = 1;
  e->body.p[0][1] = 2;
  e->body.style = st.base.handle;
  e = add_entity(d, d->model_space, ET_MTEXT);
  // 303 characters exceed the 250 that one text group of a DXF MTEXT holds, so a writer has to
  // split the text and a reader has to join it; the "end" shows whether the tail survived.
  e->body.text = std::string(300, 'm') + "end";
  e->body.height = 1;
  e->body.width_factor = 10;
  e->body.p[0][0] = 4;
  e->body.hjust = e->body.vjust = 1;
  e = add_entity(d, d->model_space, ET_POINT);
  e->body.p[0][0] = 3;
  e->body.p[0][1] = 1;
  e = add_entity(d, d->model_space, ET_ELLIPSE);
  e->body.p[0][0] = 7;
  e->body.p[1][0] = 2;
  e->body.rare().ratio = 0.5;
  e = add_entity(d, d->model_space, ET_SOLID);
  e->body.p[0][0] = 20;
  e->body.p[1][0] = 21;
  e->body.p[2][1] = 1;
  e->body.p[3][0] = e->body.p[3][1] = 1;
  e = add_entity(d, d->model_space, ET_3DFACE);
  e->body.p[0][0] = 30;
  e->body.p[1][0] = 31;
  e->body.p[2][1] = 1;
  e->body.p[3][2] = 1;
  e = add_entity(d, d->model_space, ET_SPLINE);
  e->body.flags = 8;
  e->body.ext().degree = 3;
  // The counts must agree: knots = control points + degree + 1, here 4 + 3 + 1 = 8. The store
  // takes the 8 knots first and then the 4 points of 3 doubles.
  e->body.ext().knot_count = 8;
  e->body.ext().ctrl_count = 4;
  for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) store_put_double(&e->body.data, k);
  const double pts[4][3] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (const auto& p : pts)
    for (double x : p) store_put_double(&e->body.data, x);
  e = add_entity(d, d->model_space, d->class_numbers[KC_HATCH]);
  e->body.ext().pattern = "SOLID";
  e->body.ext().solid = 1;
  e->body.ext().path_count = 1;
  e->body.ext().pattern_type = 1;
  store_put_i32(&e->body.data, 2 | 1);
  store_put_i16(&e->body.data, 0);
  store_put_i16(&e->body.data, 1);
  // This count has to match the rows of `sq`, whose x,y pairs follow it directly in the store.
  store_put_i32(&e->body.data, 4);
  const double sq[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& p : sq) {
    store_put_double(&e->body.data, p[0]);
    store_put_double(&e->body.data, p[1]);
  }
  store_put_i32(&e->body.data, 0);
  e = add_entity(d, d->model_space, d->class_numbers[KC_LWPOLYLINE]);
  // Two vertices of three doubles each: 40, 0, 0 and 41, 1, 0.5. Changing the count means changing
  // the list below with it.
  e->body.vertex_count = 2;
  e->body.lw_flags = 16;
  for (double x : {40.0, 0.0, 0.0, 41.0, 1.0, 0.5}) store_put_double(&e->body.data, x);
  return d;
}

// Lists the tables with sorted names, then the named blocks with their entity kinds, then model
// space with geometry. Blocks and entities keep the drawing's order, so a reordering counts as a
// difference here, unlike in entity_kinds.
std::vector<std::string> describe(tk_drawing* d, int16_t v, int written)
{
  std::vector<std::string> out;
  std::vector<ltype_record> ltypes;
  // The BYLAYER and BYBLOCK linetypes are filtered out by handle, so their presence or spelling
  // does not affect the comparison.
  for (const ltype_record& r : d->ltypes)
    if (r.base.handle != d->bylayer && r.base.handle != d->byblock) ltypes.push_back(r);
  table_lines("LTYPE", ltypes, &out);
  table_lines("LAYER", d->layers, &out);
  table_lines("STYLE", d->styles, &out);
  // A copy for a release below 4 is not expected to carry these two tables; VPORT below has its
  // own limit of 3.
  if (!written || v >= 4) {
    table_lines("APPID", d->appids, &out);
    table_lines("DIMSTYLE", d->dimstyles, &out);
  }
  if (!written || v >= 3) table_lines("VPORT", d->vports, &out);
  for (const block_record& b : d->blocks) {
    // Model space gets its detailed listing at the end, and paper space is not described at all.
    if (b.base.handle == d->model_space || b.base.handle == d->paper_space) continue;
    std::vector<std::string> kinds;
    entity_names(d, b.entities, v, written, &kinds, 0);
    std::string line = "BLOCK " + upper(b.base.name) + ":";
    for (const std::string& k : kinds) line += " " + k;
    out.push_back(line);
  }
  block_record* ms = find_block_by_handle(d, d->model_space);
  if (ms) entity_names(d, ms->entities, v, written, &out, 1);
  return out;
}

// Counts the records of all blocks, model and paper space included, and so also records such as
// ENDBLK.
size_t entity_total(tk_drawing* d)
{
  size_t n = 0;
  for (const block_record& b : d->blocks) n += b.entities.size();
  return n;
}

size_t entity_total_kept(tk_drawing* d, int16_t v)
{
  size_t n = 0;
  for (const block_record& b : d->blocks) {
    // Up to release 6 only the current paper space is counted. A further block such as
    // "*Paper_Space0" matches the first 12 characters regardless of case and is skipped, but
    // counts again from release 7.
    if (v <= 6 && b.base.handle != d->paper_space && tk_strnicmp(b.base.name, "*PAPER_SPACE", 12) == 0) continue;
    n += b.entities.size();
  }
  return n;
}

std::string entity_kinds(tk_drawing* d, int16_t v, int written)
{
  std::vector<std::string> names;
  for (const block_record& b : d->blocks) {
    if (written && v <= 6 && b.base.handle != d->paper_space && tk_strnicmp(b.base.name, "*PAPER_SPACE", 12) == 0)
      continue;
    entity_names(d, b.entities, v, written, &names, 0);
  }
  // The counting below measures runs of equal names, so it needs them sorted: LINE, LINE, TEXT
  // gives j - i = 2, then 1.
  std::sort(names.begin(), names.end());
  std::string out;
  for (size_t i = 0; i < names.size();) {
    size_t j = i;
    while (j < names.size() && names[j] == names[i]) ++j;
    out += (out.empty() ? "" : ", ") + names[i] + " " + std::to_string(j - i);
    i = j;
  }
  return out;
}

tk_drawing* make_more_entities(int16_t version)
{
  tk_drawing* d = make_reader_drawing(version);
  if (!d) return nullptr;
  tk_handle ms = d->model_space, ps = d->paper_space;
  tk_handle tagged = find_block_by_name(d, "TAGGED")->base.handle;
  entity_record* e = add_entity(d, ms, ET_DIMENSION);
  e->body.block = tagged;
  e->body.ext().dim_type = 1;
  e->body.flags = 1;  // the text position p[2] is given
  // Gives each point different coordinates, from (1,0) for p[0] to (5,8) for p[4], so that swapped
  // points are noticed.
  for (int i = 0; i < 5; ++i) e->body.p[i][0] = i + 1, e->body.p[i][1] = 2 * i;
  // In dimension text "<>" stands for the measured value, so it must survive unchanged.
  e->body.text = "<>mm";
  e->body.rotation = 0.25;
  e->body.hjust = 5;
  e = add_entity(d, ms, ET_LEADER);
  e->body.ext().hook_flag = 1;
  e->body.ext().hook_dir = 1;
  // Three vertices take the nine doubles stored below.
  e->body.vertex_count = 3;
  e->body.p[1][0] = 1;
  e->body.ext().arrowhead = 1;
  for (double x : {0.0, 0.0, 0.0, 5.0, 5.0, 0.0, 10.0, 5.0, 0.0}) store_put_double(&e->body.data, x);
  e = add_entity(d, ms, ET_MLINE);
  // The last MLINESTYLE in the object list wins; without one the field keeps its initial value.
  for (const object_record& o : d->objects)
    if (o.kind == OK_MLINESTYLE) e->body.ext().mlstyle = o.handle;
  e->body.ext().mline_scale = 1;
  e->body.vertex_count = 2;
  e->body.p[0][0] = 1;
  // Each vertex stores nine doubles (its point, then two direction vectors), followed by one group
  // for each of the two elements with the offsets 0.5 and -0.5.
  for (int v = 0; v < 2; ++v) {
    for (double x : {double(v), 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0}) store_put_double(&e->body.data, x);
    for (int el = 0; el < 2; ++el) {
      store_put_i16(&e->body.data, 1);
      store_put_double(&e->body.data, el ? -0.5 : 0.5);
      store_put_i16(&e->body.data, 0);
    }
  }
  e = add_entity(d, ps, ET_VIEWPORT);
  // Bit 1 marks the entity as lying in paper space; entity_diff compares it as "paper".
  e->hdr.flags |= 1;
  e->body.p[0][0] = 5;
  e->body.p[0][1] = 4;
  e->body.ext().vp.width = 10;
  e->body.ext().vp.height = 8;
  e->body.ext().vp.status = 1;
  e->body.ext().vp.id = 1;
  e->body.ext().vp.direction[2] = 1;
  // Equal to the viewport height of 8, so the view is shown at a scale of 1.
  e->body.ext().vp.view_height = 8;
  e->body.ext().vp.view_centre[0] = 5;
  e->body.ext().vp.lens = 50;
  e->body.ext().vp.flags = 0x20 | 0x80;
  e = add_entity(d, ms, ET_TOLERANCE);
  e->body.text = "{\\Fgdt;j}%%v0.1\nA";
  e->body.p[1][0] = 1;
  e->body.p[0][0] = 2;
  e = add_entity(d, ms, ET_RAY);
  e->body.p[1][0] = 1;
  e = add_entity(d, ms, ET_XLINE);
  e->body.p[0][1] = 3;
  e->body.p[1][1] = 1;
  e = add_entity(d, ms, ET_REGION);
  // The length of 32 counts the newline but not the terminating zero, and has to follow any change
  // of the text.
  store_append(&e->body.data, "400 26 1 0\nbody $-1 $1 $-1 $-1 #", 32);
  e = add_entity(d, ms, ET_SHAPE);
  // Without a name entity_names would not expect this SHAPE in a DXF copy.
  e->body.rare().shape_name = "BOX";
  e->body.height = 2;
  e = add_entity(d, ms, ET_TRACE);
  e->body.p[1][0] = 1;
  e->body.p[2][1] = 0.1;
  e->body.p[3][0] = 1;
  e->body.p[3][1] = 0.1;
  // The INSERT, its ATTRIB and the SEQEND must stay adjacent and in this order, since
  // attribs_follow announces that the sequence comes next. The tag NAME is the one the ATTDEF in
  // block TAGGED defines.
  e = add_entity(d, ms, ET_INSERT);
  e->body.block = tagged;
  e->body.rare().attribs_follow = 1;
  e->body.p[0][0] = 30;
  e = add_entity(d, ms, ET_ATTRIB);
  e->body.rare().tag = "NAME";
  e->body.text = "value";
  e->body.height = 0.5;
  e->body.p[0][0] = 31;
  e = add_entity(d, ms, ET_SEQEND);
  // The entities below take their type from class_numbers and are added only from release 5 on.
  if (version >= 5) {
    e = add_entity(d, ms, d->class_numbers[KC_IMAGE]);
    e->body.ext().class_version = 0;
    // At 0.01 units per pixel, 640 by 480 pixels cover 6.4 by 4.8 units.
    e->body.p[1][0] = e->body.p[2][1] = 0.01;
    e->body.p[3][0] = 640;
    e->body.p[3][1] = 480;
    e->body.ext().clip_type = 1;
    e->body.p[5][0] = 640;
    e->body.p[5][1] = 480;
    e->body.ext().brightness = 50;
    e->body.ext().contrast = 50;
    e->body.flags = 7;
    e = add_entity(d, ms, d->class_numbers[KC_WIPEOUT]);
    e->body.p[1][0] = e->body.p[2][1] = 1;
    e->body.p[3][0] = e->body.p[3][1] = 1;
    e->body.ext().clip_type = 2;
    // Three clip corners, stored as the six doubles below.
    e->body.ext().clip_count = 3;
    for (double x : {-0.5, -0.5, 0.5, -0.5, 0.0, 0.5}) store_put_double(&e->body.data, x);
    e = add_entity(d, ms, d->class_numbers[KC_OLE2FRAME]);
    e->body.p[0][1] = 2;
    e->body.p[1][0] = 2;
    e->body.ext().ole_type = 2;
    // Four single bytes and eight letters make 12. The "\x04" escape ends before "o" because that
    // is not a hex digit; a letter from a to f there would be absorbed into the byte.
    store_append(&e->body.data, "\x01\x02\x03\x04olebytes", 12);
    e = add_entity(d, ms, d->class_numbers[KC_RTEXT]);
    e->body.text = "$(getvar, \"dwgname\")";
    e->body.height = 1;
    e->body.flags = 1;
    e = add_entity(d, ms, d->class_numbers[KC_ARCALIGNEDTEXT]);
    e->body.text = "ARC";
    e->body.ext().arc_text.font = "Arial";
    e->body.ext().arc_text.radius = 5;
    e->body.ext().arc_text.height = 1;
    e->body.ext().arc_text.width_factor = 1;
    e->body.ext().arc_text.end_angle = 1.5;
    e->body.ext().arc_text.colour = 7;
  }
  return d;
}

// Returns an empty string for equal records, otherwise one " name a/b" piece per difference. With
// `r12` set, values not expected to survive an old release are left out.
std::string entity_diff(const entity_record& a, const entity_record& b, int r12)
{
  std::string out;
  // The tolerance grows with the value: 1e-9 at 0, about 1e-6 at 1000. As num prints four
  // decimals, a reported pair can look equal, such as "1.0000/1.0000".
  auto real = [&](const char* what, double x, double y) {
    if (std::fabs(x - y) > 1e-9 * (1 + std::fabs(x))) out += std::string(" ") + what + " " + num(x) + "/" + num(y);
  };
  auto whole = [&](const char* what, long x, long y) {
    if (x != y) out += std::string(" ") + what + " " + std::to_string(x) + "/" + std::to_string(y);
  };
  const entity_body& p = a.body;
  const entity_body& q = b.body;
  whole("type", a.hdr.type, b.hdr.type);
  whole("colour", a.hdr.colour, b.hdr.colour);
  whole("paper", a.hdr.flags & 1, b.hdr.flags & 1);
  real("thickness", a.hdr.thickness, b.hdr.thickness);
  for (int i = 0; i < 7; ++i)
    for (int k = 0; k < 3; ++k) {
      char what[32];
      std::snprintf(what, sizeof what, "p%d.%d", i, k);
      real(what, p.p[i][k], q.p[i][k]);
    }
  real("radius", p.radius, q.radius);
  real("start", p.start_angle, q.start_angle);
  real("end", p.end_angle, q.end_angle);
  real("height", p.height, q.height);
  real("rotation", p.rotation, q.rotation);
  real("width", p.width_factor, q.width_factor);
  for (int k = 0; k < 3; ++k) real("scale", p.scale[k], q.scale[k]);
  whole("flags", p.flags, q.flags);
  whole("attribs", p.rare().attribs_follow, q.rare().attribs_follow);
  if (!(r12 && a.hdr.type == ET_DIMENSION)) whole("hjust", p.hjust, q.hjust);
  whole("dimtype", p.ext().dim_type, q.ext().dim_type);
  if (p.text != q.text) out += " text '" + p.text + "'/'" + q.text + "'";
  if (p.rare().tag != q.rare().tag) out += " tag";
  if (!r12) whole("block", long(p.block), long(q.block));  // old releases give blocks new handles
  if (!r12) {
    whole("vertices", p.vertex_count, q.vertex_count);
    // Only the sizes are printed, so "data(12/12)" means the same length with different bytes.
    if (p.data.bytes != q.data.bytes) out += " data(" + std::to_string(p.data.bytes.size()) + "/" +
                                             std::to_string(q.data.bytes.size()) + ")";
    whole("hook", p.ext().hook_flag, q.ext().hook_flag);
    whole("clip", p.ext().clip_type, q.ext().clip_type);
    whole("ole", p.ext().ole_type, q.ext().ole_type);
    if (p.ext().arc_text.font != q.ext().arc_text.font) out += " font";
    real("arc radius", p.ext().arc_text.radius, q.ext().arc_text.radius);
    real("arc end", p.ext().arc_text.end_angle, q.ext().arc_text.end_angle);
  }
  if (a.hdr.type == ET_VIEWPORT) {
    real("vp width", p.ext().vp.width, q.ext().vp.width);
    real("vp view height", p.ext().vp.view_height, q.ext().vp.view_height);
    real("vp lens", p.ext().vp.lens, q.ext().vp.lens);
    real("vp centre", p.ext().vp.view_centre[0], q.ext().vp.view_centre[0]);
    real("vp dir", p.ext().vp.direction[2], q.ext().vp.direction[2]);
    // Status is compared only as on or off, so 1 and 2 count as equal.
    whole("vp status", p.ext().vp.status != 0, q.ext().vp.status != 0);
    whole("vp flags", p.ext().vp.flags, q.ext().vp.flags);
  }
  return out;
}

std::vector<std::string> real_dwg_samples()
{
  return mc_sample_paths({"dwg/r12", "dwg/r13", "dwg/r14", "dwg/r2000"}, {".dwg", ".dxf"});
}

std::vector<std::string> real_dxf_samples()
{
  std::vector<std::string> files =
      mc_sample_paths({"dxf/ascii/r12", "dxf/ascii/r13", "dxf/ascii/r14", "dxf/ascii/r2000"}, {".dwg", ".dxf"});
  // These are named one by one; the ".dxfb" file would not match the extensions asked for above.
  for (const char* f : {"dxf/binary/bin_dxf_r12.dxf", "dxf/binary/bin_dxf_r13.dxf", "dxf/binary/bin_dxf_r14.dxf",
                        "dxf/binary/bin_dxf_r2000.dxf", "dxf/binary/example_2000.dxfb"})
    files.push_back(mc_data_path(f));
  return files;
}
