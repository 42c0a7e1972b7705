// Shared pieces of the replace-fonts tests: a clean application state, small fonts compiled
// from shape source, drawings built through the toolkit, and the geometry checks that compare
// a replaced text's block with the glyphs of its font.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/string_table.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shape_interpreter.h"
#include "glyphwright/engine/shp_compiler.h"
#include "glyphwright/engine/shx_reader.h"
#include "glyphwright/toolkit/glyph_blocks.h"
#include "glyphwright/toolkit/toolkit.h"
#include "platform/ui/ui.h"
#include "tests/glyphwright/util/temp_folder.h"

// A text font (height 8; the compiler writes it as a "shapes 1.1" font): space, A (strokes),
// B (bulge arcs), the degree sign 256, the line feed and code 352 (the Unicode place of S
// caron).
inline const char* test_text_font_source()
{
  return "*0,4,Test Font\n8,2,0,0\n"
         "*10,5,lf\n2,8,(0,-12),0\n"
         "*32,5,spc\n2,8,(8,0),0\n"
         "*65,12,ua\n1,8,(3,8),8,(3,-8),2,8,(2,0),0\n"
         "*66,17,ub\n1,8,(0,8),12,(0,-4,-127),12,(0,-4,-127),2,8,(8,0),0\n"
         "*256,9,degree\n1,8,(1,1),2,8,(4,-1),0\n"
         "*352,9,scaron\n1,8,(2,2),2,8,(4,-2),0\n";
}

// A shapes file: BOX (1) and BULGES (3).
inline const char* test_shape_file_source()
{
  return "*1,5,BOX\n014,010,01C,018,0\n"
         "*3,17,BULGES\n12,(5,5,127),13,(3,0,-60),(0,4,0),(2,-2,10),(0,0),0\n";
}

inline bool compile_font_file(const char* source, const std::string& path)
{
  std::vector<uint8_t> bytes;
  gw_compile_info info{};
  std::string error;
  if (compile_shp_text(source, &bytes, &info, &error) != 0) {
    ADD_FAILURE() << error;
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

// Application state for one replace run: settings, panel, seam, engine hooks and the
// toolkit with its data file from the source tree.
class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override
  {
    settings_init();
    panel_clear();
    ui_reset();
    string_table_install();
    engine_state_init();
    fonts_list_init(&g_fonts);
    g_engine_hooks.panel_write = [](const char* t) { panel_print("%s", t); };
    g_engine_hooks.string_text = gw_string_text;
    toolkit_glue_init();
    std::snprintf(g_glue.init_folder, sizeof g_glue.init_folder, "%s", GW_TOOLKIT_DATA_DIR);
    g_replace.no_dialogs = 0;
    g_replace.owner = nullptr;
    replace_state_reset();
    g_settings.replace_shapes_only = 0;
    g_settings.flg_ask_replace = 0;
    g_settings.decimal_places = 12;
    fonts_ = m_tmp.file("fonts");
    std::system(("mkdir -p '" + fonts_ + "'").c_str());
    std::snprintf(g_settings.search_paths[0], GW_MAX_PATH, "%s/", fonts_.c_str());
    g_settings.search_path_count = 1;
  }
  void TearDown() override
  {
    close_drawing();
    toolkit_glue_free();
    fonts_list_free(&g_fonts);
    settings_free();
    ui_reset();
  }

  void set_paths(const std::string& input, const std::string& output)
  {
    std::snprintf(g_engine.input_path, GW_MAX_PATH, "%s", input.c_str());
    std::snprintf(g_engine.output_path, GW_MAX_PATH, "%s", output.c_str());
  }

  TempFolder m_tmp;
  std::string fonts_;
};

// A drawing of release code 4 with the given styles (name, font, bigfont, flags).
struct style_spec {
  const char* name;
  const char* font;
  const char* bigfont;
  int flags;
};
inline tk_drawing* make_drawing(const std::vector<style_spec>& styles, int16_t release = 4)
{
  if (start_toolkit() != 0) return nullptr;
  tk_drawing* d = create_drawing(nullptr, nullptr, 0, release);
  if (!d) return nullptr;
  for (const style_spec& s : styles) {
    style_record r;
    init_style_record(&r);
    tk_copy(r.base.name, sizeof r.base.name, s.name);
    tk_copy(r.font, sizeof r.font, s.font);
    tk_copy(r.bigfont, sizeof r.bigfont, s.bigfont ? s.bigfont : "");
    r.base.flags = uint8_t(s.flags);
    allocate_handle(d, &r.base.handle);
    if (!add_style(d, &r, ADD_LAST)) return nullptr;
  }
  return d;
}

inline tk_handle style_handle(tk_drawing* d, const char* name)
{
  style_record* s = find_style_by_name(d, name);
  return s ? s->base.handle : 0;
}

// Adds an entity to model space (or the given block); its handle.
template <class F>
tk_handle add_model_entity(tk_drawing* d, int16_t type, F fill, tk_handle block = 0)
{
  entity_header h;
  entity_body b;
  h.type = type;
  init_entity(d, &h, &b);
  allocate_handle(d, &h.handle);
  fill(&b);
  tk_handle handle = h.handle;
  std::vector<entity_record>* list = entity_list_of(d, block ? block : d->model_space);
  if (!list || !entity_list_add(d, list, &h, &b)) return 0;
  return handle;
}

// Axis-aligned box.
struct box2 {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  bool empty() const { return x0 > x1; }
  void add(double x, double y)
  {
    x0 = std::min(x0, x); y0 = std::min(y0, y);
    x1 = std::max(x1, x); y1 = std::max(y1, y);
  }
  void add(const box2& b)
  {
    if (!b.empty()) { add(b.x0, b.y0); add(b.x1, b.y1); }
  }
};

// Box of a bulged segment from (x0, y0) to (x1, y1).
inline void add_bulge_segment(box2* box, double x0, double y0, double x1, double y1, double bulge)
{
  box->add(x0, y0);
  box->add(x1, y1);
  if (std::fabs(bulge) < 1e-12) return;
  double dx = x1 - x0, dy = y1 - y0, chord = std::hypot(dx, dy);
  if (chord < 1e-15) return;
  double sagitta = bulge * chord / 2;
  double radius = (chord * chord / 4 + sagitta * sagitta) / (2 * std::fabs(sagitta));
  double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
  double nx = dy / chord, ny = -dx / chord;  // right of the direction of travel
  double offset = radius - std::fabs(sagitta);
  double side = bulge > 0 ? -1 : 1;  // counter-clockwise arcs have their centre on the left
  double cx = mx + side * nx * offset, cy = my + side * ny * offset;
  double a0 = std::atan2(y0 - cy, x0 - cx);
  double sweep = 4 * std::atan(bulge);
  const double pi = 3.14159265358979323846;
  for (int k = -8; k <= 8; ++k) {
    double t = k * pi / 2;
    double rel = sweep > 0 ? t - a0 : a0 - t;
    while (rel < 0) rel += 2 * pi;
    while (rel >= 2 * pi) rel -= 2 * pi;
    if (rel <= std::fabs(sweep)) box->add(cx + radius * std::cos(t), cy + radius * std::sin(t));
  }
}

// Box of the geometry of a block (lines, arcs, circles, polylines with bulges).
inline box2 block_geometry_box(tk_drawing* d, const block_record* b)
{
  box2 box;
  const std::vector<entity_record>& list = b->entities;
  const double pi = 3.14159265358979323846;
  for (size_t i = 0; i < list.size(); ++i) {
    const entity_record& e = list[i];
    int16_t t = e.hdr.type;
    if (t == ET_LINE) {
      box.add(e.body.p[0][0], e.body.p[0][1]);
      box.add(e.body.p[1][0], e.body.p[1][1]);
    } else if (t == ET_CIRCLE) {
      box.add(e.body.p[0][0] - e.body.radius, e.body.p[0][1] - e.body.radius);
      box.add(e.body.p[0][0] + e.body.radius, e.body.p[0][1] + e.body.radius);
    } else if (t == ET_ARC) {
      double c[2] = {e.body.p[0][0], e.body.p[0][1]}, r = e.body.radius;
      double a = e.body.start_angle, z = e.body.end_angle;
      while (z < a) z += 2 * pi;
      box.add(c[0] + r * std::cos(a), c[1] + r * std::sin(a));
      box.add(c[0] + r * std::cos(z), c[1] + r * std::sin(z));
      for (int k = -8; k <= 16; ++k) {
        double q = k * pi / 2;
        if (q > a && q < z) box.add(c[0] + r * std::cos(q), c[1] + r * std::sin(q));
      }
    } else if (t == ET_POLYLINE) {
      std::vector<entity_record> v;
      size_t j = i + 1;
      for (; j < list.size() && list[j].hdr.type == ET_VERTEX; ++j) v.push_back(list[j]);
      for (size_t k = 0; k + 1 < v.size(); ++k)
        add_bulge_segment(&box, v[k].body.p[0][0], v[k].body.p[0][1], v[k + 1].body.p[0][0], v[k + 1].body.p[0][1],
                          v[k].body.rare().bulge);
      if (v.size() == 1) box.add(v[0].body.p[0][0], v[0].body.p[0][1]);
      i = j;
    } else if (d->class_numbers[KC_LWPOLYLINE] && t == d->class_numbers[KC_LWPOLYLINE]) {
      store_reader r;
      store_open(&r, &e.body.data);
      std::vector<entity_body> v;
      for (int32_t k = 0; k < e.body.vertex_count; ++k) {
        entity_body vb;
        if (!lwpolyline_read_vertex(&r, &e.body, &vb)) break;
        v.push_back(vb);
      }
      for (size_t k = 0; k + 1 < v.size(); ++k)
        add_bulge_segment(&box, v[k].p[0][0], v[k].p[0][1], v[k + 1].p[0][0], v[k + 1].p[0][1], v[k].rare().bulge);
    }
  }
  return box;
}

class box_sink : public gw_shape_sink {
 public:
  void line(double, double, double, double) override {}
  void arc(const gw_arc_event&) override {}
};

// The expected box of a text of plain characters in block units (text height 1), with the
// pen start of its justification, from the glyphs of the font; codes the font lacks are
// left out. Empty when nothing is drawn.
inline box2 expected_text_box(const font_slot* font, const std::vector<unsigned>& codes, int hjust, int vjust)
{
  struct glyph { double advance, min_x, min_y, max_x, max_y; bool drew; };
  std::vector<glyph> glyphs;
  for (unsigned c : codes) {
    if (font_find_shape(font, c) < 0) continue;
    box_sink sink;
    gw_shape_result r{};
    gw_interpreter_options io{};
    run_shape_codes(font, uint16_t(c), 0, 0, &io, &sink, &r, nullptr);
    glyphs.push_back(glyph{r.advance_x, r.min_x, r.min_y, r.max_x, r.max_y, r.drew != 0});
  }
  if (glyphs.empty()) return box2();
  // Measured width: from the first glyph's left ink to the last glyph's right ink.
  double left = glyphs.front().drew ? glyphs.front().min_x : 0;
  double width = 0;
  for (size_t i = 0; i + 1 < glyphs.size(); ++i) width += glyphs[i].advance;
  width += glyphs.back().drew ? glyphs.back().max_x : glyphs.back().advance;
  width -= left;
  double sx = 0, sy = 0;
  if (hjust == 1) sx = -width / 2;
  if (hjust == 2) sx = -width;
  if (hjust == 4) { sx = -width / 2; sy = -0.5; }
  if (vjust == 2) sy -= 0.5;
  if (vjust == 3) sy -= 1;
  if (hjust == 1 || hjust == 2 || hjust == 4) sx -= left;
  box2 box;
  double x = sx;
  for (const glyph& g : glyphs) {
    if (g.drew) { box.add(x + g.min_x, sy + g.min_y); box.add(x + g.max_x, sy + g.max_y); }
    x += g.advance;
  }
  return box;
}

inline box2 expected_text_box(const font_slot* font, const std::string& text, int hjust, int vjust)
{
  std::vector<unsigned> codes;
  for (unsigned char c : text) codes.push_back(c);
  return expected_text_box(font, codes, hjust, vjust);
}

inline const entity_record* find_entity(tk_drawing* d, tk_handle block, tk_handle handle)
{
  std::vector<entity_record>* list = entity_list_of(d, block);
  if (!list) return nullptr;
  for (const entity_record& e : *list)
    if (e.hdr.handle == handle) return &e;
  return nullptr;
}
