// The text styles of the open drawing, the font files they name, the drawing's release and
// the font listing "styles_list.txt".
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "glyphwright/app/bridge/release_probe.h"
#include "glyphwright/app/replace/replace_fonts.h"
#include "glyphwright/app/settings.h"
#include "glyphwright/app/toolkit_glue.h"
#include "glyphwright/engine/mode_drivers.h"
#include "glyphwright/util/gw_viewer.h"

// Gathers the text styles of the open drawing and the font files they name into g_replace, which
// the rest of the replace run shares. collect_drawing_fonts resets that state, walks the drawing's
// style table and registers fonts through add_font; styles then point to fonts by slot, and fonts
// list their styles by handle. The listing functions only read those tables, so they need a
// collect first. drawing_release stands apart and looks only at the open drawing.
replace_state g_replace;

namespace {

void copy_text(char* out, size_t capacity, const char* text)
{
  // Text too long for the buffer is cut but still terminated, and null copies as an empty string.
  std::snprintf(out, capacity, "%s", text ? text : "");
}

bool ends_with_ci(const std::string& text, const char* tail)
{
  size_t n = std::strlen(tail);
  // The length test comes first because a text shorter than the tail would make the compare start
  // before its beginning. For "a.ttf" and ".ttf" the compare starts at offset 5 - 4 = 1.
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

// Clears field by field because the entry holds strings and vectors, which a memset would corrupt.
void clear_font(replace_font_entry* f)
{
  f->name.clear();
  f->path.clear();
  f->status = RF_SKIPPED;
  f->bigfont = 0;
  f->styles.clear();
  f->engine_slot = -1;
  f->shape_block_names.clear();
  f->shape_blocks.clear();
}

}  // namespace

void replace_state_reset(void)
{
  int no_dialogs = g_replace.no_dialogs;
  ui_window_rec* owner = g_replace.owner;
  // memset suits the rows only while replace_style_row stays plain data; a string or vector member
  // would need clearing as in clear_font.
  for (replace_style_row& row : g_replace.styles) std::memset(&row, 0, sizeof row);
  for (replace_font_entry& f : g_replace.fonts) clear_font(&f);
  g_replace.style_count = 0;
  g_replace.font_count = 0;
  g_replace.shape_fonts.clear();
  g_replace.release = GW_RELEASE_R12;
  g_replace.block_counter = 0;
  g_replace.used_block_names.clear();
  g_replace.replaced = 0;
  g_replace.unresolved = 0;
  g_replace.not_kept = 0;
  g_replace.ok_to_all = 0;
  g_replace.browse_only = 0;
  g_replace.drawing_path[0] = 0;
  g_replace.open_path[0] = 0;
  g_replace.file_size = 0;
  g_replace.no_dialogs = no_dialogs;
  g_replace.owner = owner;
}

// Finds or creates the entry for a font file and adds the style to its users, once per handle.
// Names match without regard to case, so romans.shx and ROMANS.SHX share one slot. The kind 8
// marks the main font of a style that also has a bigfont.
int add_font(const char* name, int kind, tk_handle style)
{
  std::string base = path_file_name(name);
  int slot = -1;
  for (int i = 0; i < g_replace.font_count; ++i)
    if (strcasecmp(g_replace.fonts[i].name.c_str(), base.c_str()) == 0) slot = i;
  if (slot < 0) {
    if (g_replace.font_count >= GW_REPLACE_MAX_FONTS) return 0;
    slot = g_replace.font_count++;
    replace_font_entry& f = g_replace.fonts[slot];
    clear_font(&f);
    f.name = base;
    f.status = kind == 8 ? RF_PRIMARY_OF_BIG : kind;
    f.bigfont = kind == RF_BIGFONT ? 1 : 0;
  } else if (kind == 0 && g_replace.fonts[slot].status == RF_PRIMARY_OF_BIG) {
    // A font first met beside a bigfont and now used with kind 0 serves both roles, so its status
    // changes to shared. Other repeat uses keep the status set first.
    g_replace.fonts[slot].status = RF_PRIMARY_SHARED;
  }
  std::vector<tk_handle>& users = g_replace.fonts[slot].styles;
  bool listed = false;
  for (tk_handle h : users) listed = listed || h == style;
  if (!listed) users.push_back(style);
  return slot;
}

int collect_drawing_fonts(void)
{
  int no_dialogs = g_replace.no_dialogs;
  char drawing[GW_MAX_PATH], open[GW_MAX_PATH];
  // The reset below empties both paths in place and zeroes the size, so they are copied out first
  // and put back afterwards.
  copy_text(drawing, sizeof drawing, g_replace.drawing_path);
  copy_text(open, sizeof open, g_replace.open_path);
  long long size = g_replace.file_size;
  replace_state_reset();
  g_replace.no_dialogs = no_dialogs;
  copy_text(g_replace.drawing_path, sizeof g_replace.drawing_path, drawing);
  copy_text(g_replace.open_path, sizeof g_replace.open_path, open);
  g_replace.file_size = size;
  tk_drawing* d = g_glue.dwghandle;
  if (!d || d->styles.empty()) return -1;
  table_rewind(d, TBL_STYLE);
  while (g_replace.style_count < GW_REPLACE_MAX_STYLES) {
    const style_record* s = static_cast<const style_record*>(table_next(d, TBL_STYLE));
    if (!s) break;
    // Deleted styles take no row and so do not count towards GW_REPLACE_MAX_STYLES.
    if (s->base.deleted) continue;
    replace_style_row& row = g_replace.styles[g_replace.style_count];
    std::memset(&row, 0, sizeof row);
    copy_text(row.name, sizeof row.name, s->base.name);
    row.handle = s->base.handle;
    row.vertical = (s->base.flags & 4) ? 1 : 0;
    row.shape_file = (s->base.flags & 1) ? 1 : 0;
    row.backward = (s->gen_flags & 2) ? 1 : 0;
    row.upside_down = (s->gen_flags & 4) ? 1 : 0;
    row.height = s->height;
    row.width_factor = s->width_factor;
    row.oblique = s->oblique;
    row.gen_flags = s->gen_flags;
    // Slot 0 is a real font, so the zero left by memset could not mean "none"; -1 does.
    row.bigfont_slot = -1;
    row.shape_font_index = -1;
    if (s->bigfont[0]) {
      copy_text(row.bigfont, sizeof row.bigfont, s->bigfont);
      row.bigfont_slot = add_font(s->bigfont, RF_BIGFONT, row.handle);
      row.has_bigfont = RF_BIGFONT;
    }
    // Needs has_bigfont, so the bigfont is handled first. A shape file takes precedence over both
    // other kinds.
    int kind = row.shape_file ? RF_SHAPE_FILE : row.has_bigfont ? 8 : RF_TEXT_FONT;
    std::string font = s->font;
    if (g_settings.replace_ttf_fonts && (ends_with_ci(font, ".ttf") || ends_with_ci(font, ".pfb"))) {
      // With the setting on, a style naming arial.ttf is registered under simplex.shx, and the row
      // keeps the real name in original_font.
      copy_text(row.original_font, sizeof row.original_font, s->font);
      font = "simplex.shx";
    }
    row.primary_slot = add_font(font.c_str(), kind, row.handle);
    if (row.shape_file) {
      // The index is the list size before the push, so it points at the handle added on the next
      // line.
      row.shape_font_index = int(g_replace.shape_fonts.size());
      g_replace.shape_fonts.push_back(row.handle);
      copy_text(row.name, sizeof row.name, "x_dum_x");
    }
    ++g_replace.style_count;
  }
  return g_replace.style_count ? g_replace.style_count : -1;
}

int drawing_release(void)
{
  tk_drawing* d = g_glue.dwghandle;
  if (!d) return GW_RELEASE_R12;
  // The header's version text wins when present; the numeric file version is only the fallback.
  if (d->header.ACADVER[0]) return release_index_of_text(d->header.ACADVER);
  // A reader that leaves "$ACADVER" empty still notes the file version code, which equals the
  // release index for every release the toolkit opens.
  return d->file_version >= 0 && d->file_version <= 7 ? d->file_version : GW_RELEASE_R12;
}

std::string font_listing_text(const char* drawing_path)
{
  std::string out;
  char line[640];
  std::snprintf(line, sizeof line, "Fonts for drawing %s\n", drawing_path ? drawing_path : "");
  out += line;
  out += std::string(57, '-') + "\n\n";
  std::snprintf(line, sizeof line, "Number of fonts = %d\n\n", g_replace.font_count);
  out += line;
  out += "Font                        Bigfont\n";
  out += std::string(55, '-') + "\n";
  // Style records may name a font without its extension: "romans" is shown as "romans.shx", while
  // a name with a dot is left alone.
  auto shown = [](const std::string& name) {
    return name.find('.') == std::string::npos ? name + ".shx" : name;
  };
  for (int i = 0; i < g_replace.font_count; ++i) {
    const replace_font_entry& f = g_replace.fonts[i];
    if (f.bigfont) {
      // The standard font of the first style that uses this bigfont.
      std::string standard;
      // Stops at the first match, so a bigfont shared by several styles is paired with only one
      // standard font. That standard font also gets a line of its own, as it has its own slot.
      for (int s = 0; s < g_replace.style_count && standard.empty(); ++s)
        if (g_replace.styles[s].bigfont_slot == i && g_replace.styles[s].primary_slot >= 0)
          standard = shown(g_replace.fonts[g_replace.styles[s].primary_slot].name);
      std::snprintf(line, sizeof line, "%-27s %-27s ", standard.c_str(), shown(f.name).c_str());
    } else {
      std::snprintf(line, sizeof line, "%s", shown(f.name).c_str());
    }
    out += line;
    out += "\n";
  }
  return out;
}

int show_font_listing(ui_window_rec* dialog)
{
  char path[GW_MAX_PATH];
  std::string settings = g_paths.settings_file;
  size_t cut = settings.find_last_of("/\\");
  // Keeps the separator: "/a/b.ini" gives "/a/". A settings path without one gives an empty
  // folder, and the listing goes to the current directory.
  std::string folder = cut == std::string::npos ? std::string() : settings.substr(0, cut + 1);
  int n = std::snprintf(path, sizeof path, "%s%s", folder.c_str(), GW_LISTING_FILE);
  // A path that does not fit is refused, since a cut one would name some other file.
  if (n < 0 || n >= int(sizeof path)) return -1;
  std::string text = font_listing_text(g_replace.drawing_path);
  // The viewer opens only after the file has been written; a failed write returns -1 instead.
  if (write_file_replacing(path, text.data(), text.size()) != GW_OK) return -1;
  open_in_viewer(dialog, "", path, "");
  return 0;
}
