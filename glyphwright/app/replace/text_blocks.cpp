// The walk over the block definitions, model space and paper space of the open drawing,
// replacing each text, attribute and shape whose font takes part by an INSERT of a block
// that holds its glyph geometry.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glyphwright/app/panel.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/replace/replace_internal.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/app/trace.h"
#include "glyphwright/engine/convert_modes.h"
#include "glyphwright/engine/engine_state.h"
#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/toolkit/glyph_blocks.h"

namespace {

const double kDegrees = 57.29577951308232;
const double kPi = 3.14159265358979323846;
const char* const kTags[14] = {"TEXTSTRING", "SIZE", "WIDTHSCALE", "OBLIQUE", "GENERATION", "ALIGNMENT", "VERTALIGN",
                               "XP1",        "YP1",  "XP2",        "YP2",     "ANGLE",      "STYLE",     "FONT"};

// Entities made by this run have handles from here on; the walk leaves them alone.
tk_handle s_first_new_handle = 0;
// Set when a block of glyphs could not be written: the run stops.
int s_write_failed = 0;

bool name_used(const std::string& name)
{
  for (const std::string& n : g_replace.used_block_names)
    if (strcasecmp(n.c_str(), name.c_str()) == 0) return true;
  return false;
}

std::string next_text_block_name(void)
{
  char name[64];
  do {
    std::snprintf(name, sizeof name, "TEXT%ld", ++g_replace.block_counter);
  } while (name_used(name));
  g_replace.used_block_names.push_back(name);
  return name;
}

std::vector<entity_record>* list_of(tk_handle block)
{
  block_record* b = g_glue.dwghandle ? find_block_by_handle(g_glue.dwghandle, block) : nullptr;
  return b ? &b->entities : nullptr;
}

int find_row_by_handle_or_name(tk_handle style, const char* name)
{
  for (int i = 0; i < g_replace.style_count; ++i)
    if (style && g_replace.styles[i].handle == style) return i;
  for (int i = 0; i < g_replace.style_count; ++i)
    if (strcasecmp(g_replace.styles[i].name, name) == 0) return i;
  return -1;
}

bool takes_part(int entry)
{
  return entry >= 0 && entry < g_replace.font_count && g_replace.fonts[entry].status != RF_SKIPPED &&
         g_replace.fonts[entry].engine_slot >= 0;
}

// An INSERT with the common properties (and the handle) of the entity it stands for.
void insert_from(const entity_record& e, tk_handle block, entity_record* out)
{
  out->hdr = entity_header();
  out->body = entity_body();
  out->hdr.type = ET_INSERT;
  init_entity(g_glue.dwghandle, &out->hdr, &out->body);
  entity_header& h = out->hdr;
  h.handle = e.hdr.handle;
  h.xdict = e.hdr.xdict;
  h.reactors = e.hdr.reactors;
  h.layer = e.hdr.layer;
  h.linetype = e.hdr.linetype;
  h.colour = e.hdr.colour;
  h.linetype_scale = e.hdr.linetype_scale;
  h.thickness = e.hdr.thickness;
  h.lineweight = e.hdr.lineweight;
  h.flags = e.hdr.flags;
  std::memcpy(h.extrusion, e.hdr.extrusion, sizeof h.extrusion);
  h.xdata = e.hdr.xdata;
  out->body.block = block;
  out->body.scale[0] = out->body.scale[1] = out->body.scale[2] = 1;
}

// The open block's glyphs of a text, from the pen's start point; 0, or -1 when a glyph
// could not be written.
int draw_text_glyphs(const std::vector<decoded_glyph>& glyphs, double x, double y, int vertical, double slant)
{
  const double base_y = y;
  bool first = true;
  for (const decoded_glyph& g : glyphs) {
    if (g.code == 10) {
      y += line_feed_offset(g.entry);
      continue;
    }
    int slot = g_replace.fonts[g.entry].engine_slot;
    // The pen moves by the glyph's width: along the baseline, or downwards for a vertical
    // font, whose column is centred on the start by half the first glyph's width.
    double width = 0, left = 0, right = 0;
    glyph_metrics(g.entry, g.code, &width, &left, &right);
    if (vertical && first) x -= width / 2;
    std::string why;
    int rc = draw_glyph_slanted(slot, uint16_t(g.code), x, y, vertical, slant, base_y, g_engine.convert, &why);
    if (rc == GW_ERR_FAILED) {
      panel_print("Error: a glyph of %s could not be written: %s\n", g_replace.fonts[g.entry].name.c_str(),
                  why.c_str());
      return -1;
    }
    if (vertical) y -= width;
    else x += width;
    first = false;
  }
  return 0;
}

// The attribute records of the text's definition behind an INSERT.
void attribute_records(const entity_record& text, const entity_record& insert, const char* style, const char* font,
                       std::vector<entity_record>* out)
{
  tk_drawing* d = g_glue.dwghandle;
  const entity_body& b = text.body;
  static const char* kAlign[6] = {"LEFT", "CENTER", "RIGHT", "ALIGNED", "MIDDLE", "FIT"};
  static const char* kVert[4] = {"BASELINE", "BOTTOM", "MIDDLE", "TOP"};
  bool second = b.hjust != 0 || b.vjust != 0;
  double width = (b.gen_flags & 2) ? -b.width_factor : b.width_factor;
  char v[14][300];
  std::snprintf(v[0], sizeof v[0], "%s", b.text.c_str());
  std::snprintf(v[1], sizeof v[1], "%lf", b.height);
  std::snprintf(v[2], sizeof v[2], "%lf", width);
  std::snprintf(v[3], sizeof v[3], "%lf", b.oblique);
  std::snprintf(v[4], sizeof v[4], "%s", b.gen_flags == 2 ? "BACKWARD" : b.gen_flags == 4 ? "UPSIDEDOWN" : "NORMAL");
  std::snprintf(v[5], sizeof v[5], "%s", b.hjust >= 0 && b.hjust <= 5 ? kAlign[b.hjust] : "LEFT");
  std::snprintf(v[6], sizeof v[6], "%s", b.vjust >= 0 && b.vjust <= 3 ? kVert[b.vjust] : "BASELINE");
  std::snprintf(v[7], sizeof v[7], "%lf", b.p[0][0]);
  std::snprintf(v[8], sizeof v[8], "%lf", b.p[0][1]);
  if (second) {
    std::snprintf(v[9], sizeof v[9], "%lf", b.p[1][0]);
    std::snprintf(v[10], sizeof v[10], "%lf", b.p[1][1]);
  } else {
    std::snprintf(v[9], sizeof v[9], " ");
    std::snprintf(v[10], sizeof v[10], " ");
  }
  std::snprintf(v[11], sizeof v[11], "%lf", b.rotation * kDegrees);
  std::snprintf(v[12], sizeof v[12], "%s", style);
  std::snprintf(v[13], sizeof v[13], "%s", font);
  for (int i = 0; i < 14; ++i) {
    entity_record a;
    a.hdr.type = ET_ATTRIB;
    init_entity(d, &a.hdr, &a.body);
    allocate_handle(d, &a.hdr.handle);
    a.hdr.layer = insert.hdr.layer;
    a.hdr.colour = insert.hdr.colour;
    a.hdr.flags = uint8_t(insert.hdr.flags & 1);
    std::memcpy(a.hdr.extrusion, insert.hdr.extrusion, sizeof a.hdr.extrusion);
    a.body.flags = 1;  // invisible
    a.body.rare().tag = kTags[i];
    a.body.text = v[i];
    a.body.height = b.height > 0 ? b.height : 1;
    a.body.width_factor = 1;
    std::memcpy(a.body.p[0], b.p[0], sizeof a.body.p[0]);
    a.body.style = b.style;
    out->push_back(std::move(a));
  }
  entity_record s;
  s.hdr.type = ET_SEQEND;
  init_entity(d, &s.hdr, &s.body);
  allocate_handle(d, &s.hdr.handle);
  s.hdr.layer = insert.hdr.layer;
  s.hdr.flags = uint8_t(insert.hdr.flags & 1);
  out->push_back(std::move(s));
}

// Places the INSERT of a text (kind 0, in place of the text) or of an attribute (kind 2,
// behind the attribute sequence it belongs to, which stays as it is). *index is moved to the
// entity the walk stands on.
int place_insert(tk_handle list_block, size_t* index, int kind, entity_record&& insert,
                 std::vector<entity_record>&& attributes)
{
  std::vector<entity_record>* list = list_of(list_block);
  if (!list || *index >= list->size()) return -1;
  size_t at = *index;
  if (kind == 0) {
    (*list)[at] = std::move(insert);
  } else {
    size_t end = at;
    while (end < list->size() && (*list)[end].hdr.type != ET_SEQEND) ++end;
    at = end < list->size() ? end + 1 : list->size();
    list->insert(list->begin() + std::ptrdiff_t(at), std::move(insert));
  }
  for (size_t i = 0; i < attributes.size(); ++i)
    list->insert(list->begin() + std::ptrdiff_t(at + 1 + i), std::move(attributes[i]));
  if (kind == 0) *index = at + attributes.size();
  return 0;
}

// The length an aligned or fitted text spans at height 1, as the text measures itself for
// its second point: from its start to the right edge of its last glyph, or to the end of the
// last advance when it ends in a blank.
double aligned_length(const std::vector<decoded_glyph>& glyphs)
{
  double pen = 0, end = 0;
  for (const decoded_glyph& g : glyphs) {
    if (g.code == 10) continue;
    double w = 0, left = 0, right = 0;
    glyph_metrics(g.entry, g.code, &w, &left, &right);
    end = g.code == ' ' ? pen + w : pen + right;
    pen += w;
  }
  return end;
}

// Direction, height and width factor of an aligned (3) or fitted (5) text from its two
// points, as the text itself sets them: it runs from the first point to the second, an
// aligned text scaled as a whole, a fitted one only along its baseline. False when the
// points coincide or the text has no length (the text's own values stay).
bool aligned_geometry(const entity_body& b, double length, int backward, double* rotation, double* height,
                      double* factor)
{
  double dx = b.p[1][0] - b.p[0][0], dy = b.p[1][1] - b.p[0][1];
  double span = std::hypot(dx, dy);
  if (span == 0 || length <= 0) return false;
  *rotation = std::atan2(dy, dx) + (backward ? kPi : 0);
  if (*rotation < 0) *rotation += 2 * kPi;
  if (*rotation >= 2 * kPi) *rotation -= 2 * kPi;
  if (b.hjust == 3) {
    *height = span / length;
    *factor = 1;
  } else {
    *factor = span / (length * *height);
  }
  return true;
}

// The shear of an oblique text in block units (the width factor scales x after it), none
// beyond 85 degrees either way.
double oblique_slant(double oblique, double factor)
{
  const double limit = 85 * kPi / 180;
  double a = std::fmod(oblique, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  if (std::fabs(a) <= 1e-10 || !(a < limit || a > 2 * kPi - limit)) return 0;
  return std::tan(a) / (factor != 0 ? std::fabs(factor) : 1);
}

// 0 replaced, 1 left alone, -1 cancelled, -2 a block could not be written.
int replace_text(tk_handle list_block, size_t* index, int kind)
{
  tk_drawing* d = g_glue.dwghandle;
  std::vector<entity_record>* list = list_of(list_block);
  entity_record e = (*list)[*index];
  const style_record* style = e.body.style ? find_style_by_handle(d, e.body.style) : nullptr;
  std::string style_name = style ? style->base.name : "STANDARD";
  int row = find_row_by_handle_or_name(e.body.style, style_name.c_str());
  if (row < 0) return 1;
  const replace_style_row& r = g_replace.styles[row];
  int use_bigfont = r.has_bigfont && r.bigfont_slot >= 0;
  int entry = use_bigfont ? r.bigfont_slot : r.primary_slot;
  if (!takes_part(entry)) return 1;
  int primary = takes_part(r.primary_slot) ? r.primary_slot : entry;
  std::vector<decoded_glyph> glyphs;
  if (decode_text(e.body.text.c_str(), primary, use_bigfont ? r.bigfont_slot : -1, use_bigfont, &glyphs) != 0)
    return -1;
  std::string font = path_file_name(g_replace.fonts[r.primary_slot].path.c_str());
  std::string name = next_text_block_name();

  // Measure and place: block units are the text height.
  double width = 0, height = 1, left = 0;
  measure_glyphs(glyphs, &width, &height, &left);
  const entity_body& b = e.body;
  double text_height = 1;
  double sx = 0, sy = 0;
  const double* pos = b.p[0];
  switch (b.hjust) {
    case 1: pos = b.p[1]; sx = -width / 2; break;
    case 2: pos = b.p[1]; sx = -width; break;
    case 4: pos = b.p[1]; sx = -width / 2; sy = -text_height / 2; break;
    case 0:
      if (b.vjust == 2 || b.vjust == 3) pos = b.p[1];
      break;
    default: break;
  }
  bool two_points = b.hjust == 3 || b.hjust == 5;
  if (!two_points && b.vjust == 2) sy -= text_height / 2;
  else if (!two_points && b.vjust == 3) sy -= text_height;
  // The measured width runs from the first glyph's ink, not from the pen: a centred or
  // right-aligned text starts that much further left, so its ink centres on or ends at its
  // point.
  if (b.hjust == 1 || b.hjust == 2 || b.hjust == 4) sx -= left;
  int backward = (b.gen_flags & 2) != 0, upside_down = (b.gen_flags & 4) != 0;
  double height_scale = b.height > 0 ? b.height : (r.height > 0 ? r.height : 1);
  double factor = b.width_factor != 0 ? b.width_factor : 1;
  double rotation = b.rotation;
  if (two_points) aligned_geometry(b, aligned_length(glyphs), backward, &rotation, &height_scale, &factor);

  tk_handle block = 0;
  double origin[3] = {0, 0, 0};
  if (!tk_begin_block(d, name.c_str(), origin, &block)) {
    trace_printf("Error write a Block header\n");
    report_toolkit_error(1);
    return -2;
  }
  int drawn = draw_text_glyphs(glyphs, sx, sy, r.vertical, oblique_slant(b.oblique, factor));
  if (!tk_end_block(d) || drawn != 0) return -2;

  entity_record insert;
  insert_from(e, block, &insert);
  // Backward mirrors the glyphs and their offset along the baseline, upside down across it.
  insert.body.scale[0] = height_scale * factor * (backward ? -1 : 1);
  insert.body.scale[1] = height_scale * (upside_down ? -1 : 1);
  insert.body.scale[2] = height_scale;
  insert.body.rotation = rotation;
  std::memcpy(insert.body.p[0], pos, sizeof insert.body.p[0]);
  std::vector<entity_record> attributes;
  if (g_settings.attach_attribs) {
    insert.body.rare().attribs_follow = 1;
    attribute_records(e, insert, style_name.c_str(), font.c_str(), &attributes);
  }
  if (kind != 0) allocate_handle(d, &insert.hdr.handle);  // the attribute itself stays
  if (kind != 0) insert.hdr.xdict = 0, insert.hdr.reactors.clear();
  if (place_insert(list_block, index, kind, std::move(insert), std::move(attributes)) != 0) return -2;
  ++g_replace.replaced;
  return 0;
}

int shape_font_entry(tk_handle style)
{
  for (int i = 0; i < g_replace.style_count; ++i)
    if (g_replace.styles[i].handle == style && g_replace.styles[i].shape_file) return g_replace.styles[i].primary_slot;
  return -1;
}

// The shape font entry that defines a shape name, -1 none.
int shape_entry_by_name(const char* name, int* code)
{
  for (int i = 0; i < g_replace.font_count; ++i) {
    const replace_font_entry& f = g_replace.fonts[i];
    if ((f.status & ~(RF_TRUETYPE | RF_POSTSCRIPT)) != RF_SHAPE_FILE || f.engine_slot < 0) continue;
    const font_slot* font = &g_fonts.slots[f.engine_slot];
    for (size_t k = 0; k < font->defs.size(); ++k)
      if (strcasecmp(font_shape_name(font, int(k)).c_str(), name) == 0) {
        *code = font->defs[k].code;
        return i;
      }
  }
  return -1;
}

int replace_shape(tk_handle list_block, size_t* index)
{
  std::vector<entity_record>* list = list_of(list_block);
  const entity_record& e = (*list)[*index];
  int code = e.body.rare().shape_number;
  int entry = e.body.style ? shape_font_entry(e.body.style) : -1;
  if (entry < 0 && e.body.style) {
    bool listed = false;
    for (tk_handle h : g_replace.shape_fonts) listed = listed || h == e.body.style;
    if (!listed) trace_printf("ERROR:i == nCountShapeFonts :\n");
  }
  if (entry < 0 || code <= 0) entry = shape_entry_by_name(e.body.rare().shape_name.c_str(), &code);
  if (!takes_part(entry) || code <= 0 || code >= GW_REPLACE_SHAPE_CODES) return 1;
  const replace_font_entry& f = g_replace.fonts[entry];
  if (f.shape_blocks.size() != GW_REPLACE_SHAPE_CODES || !f.shape_blocks[size_t(code)]) return 1;
  entity_record insert;
  insert_from(e, f.shape_blocks[size_t(code)], &insert);
  double size = e.body.height > 0 ? e.body.height : 1;
  double factor = e.body.width_factor != 0 ? e.body.width_factor : 1;
  insert.body.scale[0] = size * factor;
  insert.body.scale[1] = size;
  insert.body.scale[2] = size;
  insert.body.rotation = e.body.rotation;
  std::memcpy(insert.body.p[0], e.body.p[0], sizeof insert.body.p[0]);
  (*list)[*index] = std::move(insert);
  ++g_replace.replaced;
  return 0;
}

int replace_entity(tk_handle list_block, size_t* index)
{
  std::vector<entity_record>* list = list_of(list_block);
  const entity_record& e = (*list)[*index];
  if (s_first_new_handle && e.hdr.handle >= s_first_new_handle) return 1;
  int rc = 1;
  switch (e.hdr.type) {
    case ET_SHAPE: rc = replace_shape(list_block, index); break;
    case ET_TEXT: if (!g_settings.replace_shapes_only) rc = replace_text(list_block, index, 0); break;
    case ET_ATTRIB: if (!g_settings.replace_shapes_only) rc = replace_text(list_block, index, 2); break;
    default: break;
  }
  if (rc == -2) s_write_failed = 1;
  return rc < 0 ? -1 : rc;
}

int walk_list(tk_handle block)
{
  for (size_t i = 0;; ++i) {
    std::vector<entity_record>* list = list_of(block);
    if (!list || i >= list->size()) return 0;
    if ((*list)[i].hdr.type == ET_ENDBLK) return 0;
    if (replace_entity(block, &i) < 0) return -1;
  }
}

void note_walk_start(void)
{
  if (!s_first_new_handle && g_glue.dwghandle) s_first_new_handle = g_glue.dwghandle->handle_seed;
}

}  // namespace

void gather_block_names(void)
{
  g_replace.used_block_names.clear();
  tk_drawing* d = g_glue.dwghandle;
  if (!d) return;
  for (size_t i = 0; i + 2 < d->blocks.size(); ++i) g_replace.used_block_names.push_back(d->blocks[i].base.name);
  s_first_new_handle = 0;
  s_write_failed = 0;
}

int make_shape_blocks(void)
{
  tk_drawing* d = g_glue.dwghandle;
  if (!d) return -1;
  note_walk_start();
  std::vector<std::string> taken;
  int font_index = 0;
  for (int i = 0; i < g_replace.font_count; ++i) {
    replace_font_entry& f = g_replace.fonts[i];
    if ((f.status & ~(RF_TRUETYPE | RF_POSTSCRIPT)) != RF_SHAPE_FILE || f.engine_slot < 0) continue;
    const font_slot* font = &g_fonts.slots[f.engine_slot];
    f.shape_block_names.assign(GW_REPLACE_SHAPE_CODES, std::string());
    f.shape_blocks.assign(GW_REPLACE_SHAPE_CODES, 0);
    std::string base = path_file_name(f.name.c_str());
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    for (size_t k = 0; k < font->defs.size(); ++k) {
      uint16_t code = font->defs[k].code;
      if (code == 0 || code >= GW_REPLACE_SHAPE_CODES) continue;
      std::string name = glyph_block_name(font, int(k), base.c_str(), &taken);
      if (name_used(name)) {
        char again[300];
        if (font_index == 0) std::snprintf(again, sizeof again, "%s_%d", name.c_str(), int(code));
        else std::snprintf(again, sizeof again, "%s_%d_%d", name.c_str(), font_index, int(code));
        name = again;
        while (name_used(name)) name += "_";
      }
      g_replace.used_block_names.push_back(name);
      double origin[3] = {0, 0, 0};
      tk_handle block = 0;
      if (!tk_begin_block(d, name.c_str(), origin, &block)) {
        panel_print("Error: the shape block %s could not be made: %s\n", name.c_str(),
                    toolkit_error_text(toolkit_last_error()));
        return -1;
      }
      std::string why;
      int rc = draw_glyph(f.engine_slot, code, g_engine.convert, &why);
      if (!tk_end_block(d) || rc == GW_ERR_FAILED) {
        panel_print("Error: the shape block %s could not be written: %s\n", name.c_str(), why.c_str());
        return -1;
      }
      f.shape_block_names[code] = name;
      f.shape_blocks[code] = block;
    }
    ++font_index;
  }
  return 0;
}

int replace_in_blocks(void)
{
  tk_drawing* d = g_glue.dwghandle;
  if (!d) return 0;
  note_walk_start();
  // The blocks of this run go in before the two spaces, behind the ones walked here.
  std::vector<tk_handle> blocks;
  for (size_t i = 0; i + 2 < d->blocks.size(); ++i) {
    const block_record& b = d->blocks[i];
    if (b.base.handle >= s_first_new_handle && s_first_new_handle) continue;
    if (b.base.flags & 4) continue;  // an external reference holds no entities of its own
    blocks.push_back(b.base.handle);
  }
  for (tk_handle h : blocks) {
    if (walk_list(h) < 0) return -1;
    if (s_write_failed) return -2;
  }
  return 0;
}

int replace_in_spaces(void)
{
  tk_drawing* d = g_glue.dwghandle;
  if (!d || !list_of(d->model_space)) return 0;
  note_walk_start();
  if (walk_list(d->model_space) < 0) return -1;
  if (s_write_failed) return -2;
  if (list_of(d->paper_space) && walk_list(d->paper_space) < 0) return -1;
  return s_write_failed ? -2 : 0;
}
