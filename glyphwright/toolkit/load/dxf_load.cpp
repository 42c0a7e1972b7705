// DXF reader, text and binary: groups, HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and
// OBJECTS sections. Records are gathered group by group up to the next group 0 and then
// built into the toolkit's records; the table loaders apply the shared loading rules.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "glyphwright/toolkit/load/dxf_load_internal.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for any other character, which hex_to_bytes
// takes as the end of the usable data.
int hex_digit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Decodes two digits to a byte and stops at the first pair that is not hex, keeping the bytes
// already decoded. A last digit without a partner is dropped: "1F0" gives the single byte 31.
void hex_to_bytes(const std::string& s, std::vector<uint8_t>& out)
{
  out.clear();
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int a = hex_digit(s[i]), b = hex_digit(s[i + 1]);
    if (a < 0 || b < 0) break;
    out.push_back(uint8_t(a * 16 + b));
  }
}


void copy_text(char* out, size_t size, const std::string& s) { tk_copy(out, size, s.c_str()); }

// ---- common record parts ----

// Walks a table record's groups: handles, reactors, extension dictionary and extended data
// go to the record base; every other group goes to `field`.
template <class F>
int record_groups(const dxf_groups& g, record_base* base, F field, int handle_code = 5)
{
  // The index is moved inside each branch because a braced group or a run of extended data takes
  // several groups at once. A branch that has moved it must use `continue`, or the step at the
  // bottom would skip one more group.
  size_t i = 0;
  while (i < g.size()) {
    const dxf_grp& x = g[i];
    // The inner loop stops at the closing 102 or at the end of the record, and the extra step
    // passes the closing group. When the closing group is absent the index ends beyond the size,
    // which the outer condition still handles.
    if (x.code == 102 && x.text == "{ACAD_REACTORS") {
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 330) base->reactors.push_back(g[i].h);
      ++i;
      continue;
    }
    if (x.code == 102 && x.text == "{ACAD_XDICTIONARY") {
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 360) base->xdict = g[i].h;
      ++i;
      continue;
    }
    // What stands inside another braced group goes straight to `field`, so a code 2, 70 or handle
    // code in there cannot replace the record's own name, flags or handle.
    if (x.code == 102) {
      for (++i; i < g.size() && g[i].code != 102; ++i) field(g[i]);
      ++i;
      continue;
    }
    // dxf_take_xdata moves the index past the groups it used, so there is no further step here.
    if (x.code >= 1000) {
      if (!dxf_take_xdata(g, &i, &base->xdata)) return 0;
      continue;
    }
    // The handle code is tested before the others because it differs by table: 5 by default, 105
    // for dimension styles. Group 100 is dropped here, and what none of these tests takes reaches
    // the caller's `field`.
    if (x.code == handle_code) base->handle = x.h;
    else if (x.code == 2) copy_text(base->name, sizeof base->name, x.text);
    else if (x.code == 70) base->flags = uint8_t(x.iv);
    else if (x.code != 100) field(x);
    ++i;
  }
  return 1;
}


// A point group (x, y or z) of `code` (10 to 18, 110 to 112 ...) stored into p.
int point_part(const dxf_grp& x, int code, double* p)
{
  // The axes of a point lie ten codes apart: for code 11, group 11 is x, 21 is y and 31 is z. The
  // result 1 tells the caller that the group is used up, so calls can be chained with || until one
  // matches.
  if (x.code == code) p[0] = x.rv;
  else if (x.code == code + 10) p[1] = x.rv;
  else if (x.code == code + 20) p[2] = x.rv;
  else return 0;
  return 1;
}

// ---- tables ----

int read_ltype(dxf_load_ctx& c, const dxf_groups& g)
{
  ltype_record r;
  init_ltype_record(&r);
  // Index of the dash being filled. Group 49 starts a new dash and the groups after it describe
  // that dash; while the index is -1 they have nothing to belong to and are ignored.
  int n = -1;
  size_t text_at = 0;
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    switch (x.code) {
      case 3: copy_text(r.description, sizeof r.description, x.text); break;
      case 72: r.alignment = int16_t(x.iv); break;
      case 40: r.pattern_length = x.rv; break;
      case 49:
        // The index stops at 11, so at most 12 dashes are stored.
        if (n < 11) r.dashes[++n] = x.rv;
        break;
      case 74: if (n >= 0) r.element_type[n] = int16_t(x.iv); break;
      case 75: if (n >= 0) r.shape_number[n] = int16_t(x.iv); break;
      case 340: if (n >= 0) r.style[n] = x.h; break;
      case 46: if (n >= 0) r.elem_scale[n] = x.rv; break;
      case 50: if (n >= 0) r.elem_rotation[n] = dxf_radians(x.rv); break;
      case 44: if (n >= 0) r.elem_offset[n][0] = x.rv; break;
      case 45: if (n >= 0) r.elem_offset[n][1] = x.rv; break;
      // Strings are packed one after another in text_area with their end zeros, and the dash keeps
      // the offset of its own. A first string of 3 characters takes 4 bytes, so the next one
      // starts at 4. A string that would not fit is left out and the offset stays where it was.
      case 9:
        if (n >= 0 && text_at + x.text.size() + 1 < sizeof r.text_area) {
          r.text_offset[n] = int16_t(text_at);
          std::memcpy(r.text_area + text_at, x.text.c_str(), x.text.size() + 1);
          text_at += x.text.size() + 1;
        }
        break;
      default: break;
    }
  });
  if (!ok) return 0;
  // The index of the last dash plus one; a linetype without a group 49 gets 0, a continuous line.
  r.dash_count = int16_t(n + 1);
  return load_ltype(c.ls, &r);
}

int read_layer(dxf_load_ctx& c, const dxf_groups& g)
{
  layer_record r;
  init_layer_record(c.d, &r);
  // The linetype is held by name until all groups are read, because load_layer takes the name
  // beside the record. A layer without group 6 is loaded as CONTINUOUS.
  std::string ltype;
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    switch (x.code) {
      case 62: r.colour = int16_t(x.iv); break;
      case 6: ltype = x.text; break;
      case 290: r.plot = uint8_t(x.iv); break;
      case 370: r.lineweight = int16_t(x.iv); break;
      case 390: r.plot_style = x.h; break;
      default: break;
    }
  });
  if (!ok) return 0;
  if (ltype.empty()) ltype = "CONTINUOUS";
  return load_layer(c.ls, &r, ltype.c_str());
}

int read_style(dxf_load_ctx& c, const dxf_groups& g)
{
  style_record r;
  init_style_record(&r);
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    switch (x.code) {
      case 40: r.height = x.rv; break;
      case 41: r.width_factor = x.rv; break;
      case 50: r.oblique = dxf_radians(x.rv); break;
      case 71: r.gen_flags = int16_t(x.iv); break;
      case 42: r.last_height = x.rv; break;
      case 3: copy_text(r.font, sizeof r.font, x.text); break;
      case 4: copy_text(r.bigfont, sizeof r.bigfont, x.text); break;
      default: break;
    }
  });
  return ok && load_style(c.ls, &r);
}

int read_view(dxf_load_ctx& c, const dxf_groups& g)
{
  view_record r;
  init_view_record(&r);
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    if (point_part(x, 10, r.centre) && x.code != 30) return;
    // point_part returns 1 as soon as one of these points takes the group, so the switch below
    // sees just the single values.
    if (point_part(x, 11, r.direction) || point_part(x, 12, r.target) || point_part(x, 110, r.ucs_origin) ||
        point_part(x, 111, r.ucs_xaxis) || point_part(x, 112, r.ucs_yaxis))
      return;
    switch (x.code) {
      case 40: r.height = x.rv; break;
      case 41: r.width = x.rv; break;
      case 42: r.lens = x.rv; break;
      case 43: r.front = x.rv; break;
      case 44: r.back = x.rv; break;
      case 50: r.twist = dxf_radians(x.rv); break;
      case 71: r.view_mode = int16_t(x.iv); break;
      case 281: r.render_mode = int16_t(x.iv); break;
      case 72: r.ucs_associated = int16_t(x.iv); break;
      case 79: r.ortho_type = int16_t(x.iv); break;
      case 146: r.elevation = x.rv; break;
      case 345: r.ucs = x.h; break;
      case 346: r.base_ucs = x.h; break;
      default: break;
    }
  });
  return ok && load_view(c.ls, &r);
}

int read_ucs(dxf_load_ctx& c, const dxf_groups& g)
{
  ucs_record r;
  init_ucs_record(&r);
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    if (point_part(x, 10, r.origin) || point_part(x, 11, r.xaxis) || point_part(x, 12, r.yaxis) ||
        point_part(x, 13, r.ortho_origin))
      return;
    switch (x.code) {
      case 79: r.ortho_type = int16_t(x.iv); break;
      case 146: r.elevation = x.rv; break;
      case 346: r.base_ucs = x.h; break;
      case 71: r.ortho_view = int16_t(x.iv); break;
      default: break;
    }
  });
  return ok && load_ucs(c.ls, &r);
}

int read_vport(dxf_load_ctx& c, const dxf_groups& g)
{
  vport_record r;
  init_vport_record(&r);
  // Two-axis points in code order: entry k takes x from group 10 + k and y from 20 + k. Group 22
  // therefore stores the y of entry 2, the centre. The order of this list and of the next one is
  // the mapping itself and must not change.
  double* two[6] = {r.lower_left, r.upper_right, r.centre, r.snap_base, r.snap_spacing, r.grid_spacing};
  int16_t* shorts[8] = {&r.view_mode, &r.circle_zoom, &r.fast_zoom, &r.ucs_icon,
                        &r.snap_on,   &r.grid_on,     &r.snap_style, &r.snap_isopair};
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    for (int k = 0; k < 6; ++k)
      if (x.code == 10 + k || x.code == 20 + k) {
        // The comparison gives the axis: 0 for codes 10 to 15, 1 for codes 20 to 25.
        two[k][x.code >= 20] = x.rv;
        return;
      }
    if (point_part(x, 16, r.direction) || point_part(x, 17, r.target) || point_part(x, 110, r.ucs_origin) ||
        point_part(x, 111, r.ucs_xaxis) || point_part(x, 112, r.ucs_yaxis))
      return;
    // Codes 71 to 78 index the list directly; 73 reaches entry 2, fast_zoom.
    if (x.code >= 71 && x.code <= 78) {
      *shorts[x.code - 71] = int16_t(x.iv);
      return;
    }
    switch (x.code) {
      case 40: r.height = x.rv; break;
      case 41: r.aspect = x.rv; break;
      case 42: r.lens = x.rv; break;
      case 43: r.front = x.rv; break;
      case 44: r.back = x.rv; break;
      case 50: r.snap_rotation = dxf_radians(x.rv); break;
      case 51: r.twist = dxf_radians(x.rv); break;
      case 281: r.render_mode = int16_t(x.iv); break;
      case 65: r.ucs_per_viewport = int16_t(x.iv); break;
      case 79: r.ortho_type = int16_t(x.iv); break;
      case 146: r.elevation = x.rv; break;
      case 345: r.ucs = x.h; break;
      case 346: r.base_ucs = x.h; break;
      default: break;
    }
  });
  return ok && load_vport(c.ls, &r);
}

int read_appid(dxf_load_ctx& c, const dxf_groups& g)
{
  appid_record r;
  init_appid_record(&r);
  // An application record has no fields beyond the common ones, so whatever record_groups passes
  // on is discarded.
  int ok = record_groups(g, &r.base, [](const dxf_grp&) {});
  return ok && load_appid(c.ls, &r);
}

int read_dimstyle(dxf_load_ctx& c, const dxf_groups& g)
{
  dimstyle_record r;
  init_dimstyle_record(c.d, &r);
  // Cleared after the defaults are set, so that the text style stays 0 unless the file gives a
  // group 340.
  r.dimtxsty = 0;
  std::string arrows[3];
  // These lists are indexed by group code less the first code of their range, so position decides
  // the meaning: group 44 is entry 4 of the first list, dimexe. An entry inserted or moved shifts
  // the variables behind it to the wrong codes.
  double* d40[9] = {&r.dimscale, &r.dimasz, &r.dimexo, &r.dimdli, &r.dimexe,
                    &r.dimrnd,   &r.dimdle, &r.dimtp,  &r.dimtm};
  int16_t* i70[9] = {&r.dimtol, &r.dimlim, &r.dimtih, &r.dimtoh, &r.dimse1,
                     &r.dimse2, &r.dimtad, &r.dimzin, &r.dimazin};
  double* d140[9] = {&r.dimtxt, &r.dimcen, &r.dimtsz, &r.dimaltf, &r.dimlfac,
                     &r.dimtvp, &r.dimtfac, &r.dimgap, &r.dimaltrnd};
  int16_t* i170[10] = {&r.dimalt,  &r.dimaltd, &r.dimtofl, &r.dimsah,  &r.dimtix,
                       &r.dimsoxd, &r.dimclrd, &r.dimclre, &r.dimclrt, &r.dimadec};
  // dimlunit stands twice, for groups 270 and 277; if a record holds both, the later one in the
  // file stays.
  int16_t* i270[10] = {&r.dimlunit, &r.dimdec,   &r.dimtdec, &r.dimaltu, &r.dimalttd,
                       &r.dimaunit, &r.dimfrac,  &r.dimlunit, &r.dimdsep, &r.dimtmove};
  int16_t* i280[9] = {&r.dimjust, &r.dimsd1, &r.dimsd2, &r.dimtolj, &r.dimtzin,
                      &r.dimaltz, &r.dimalttz, &r.dimfit, &r.dimupt};
  // The handle code is 105 in this table because group 5 carries the name of an arrow block. With
  // the default code, record_groups would store that group as the handle and the arrow would be
  // lost.
  int ok = record_groups(g, &r.base, [&](const dxf_grp& x) {
    int k = x.code;
    if (k >= 40 && k <= 48) *d40[k - 40] = x.rv;
    else if (k >= 71 && k <= 79) *i70[k - 71] = int16_t(x.iv);
    else if (k >= 140 && k <= 148) *d140[k - 140] = x.rv;
    else if (k >= 170 && k <= 179) *i170[k - 170] = int16_t(x.iv);
    else if (k >= 270 && k <= 279) *i270[k - 270] = int16_t(x.iv);
    else if (k >= 280 && k <= 288) *i280[k - 280] = int16_t(x.iv);
    else if (k == 3) copy_text(r.dimpost, sizeof r.dimpost, x.text);
    else if (k == 4) copy_text(r.dimapost, sizeof r.dimapost, x.text);
    else if (k >= 5 && k <= 7) arrows[k - 5] = x.text;
    else if (k == 340) r.dimtxsty = x.h;
    else if (k == 341) r.dimldrblk = x.h;
    else if (k == 342) r.dimblk = x.h;
    else if (k == 343) r.dimblk1 = x.h;
    else if (k == 344) r.dimblk2 = x.h;
    else if (k == 371) r.dimlwd = int16_t(x.iv);
    else if (k == 372) r.dimlwe = int16_t(x.iv);
  }, 105);
  if (!ok) return 0;
  // Up to version 6 one value holds both the fit choice and the text movement. It is split into
  // the two later fields, and dimfit then takes the fit part.
  if (c.version <= 6) {
    split_dimfit(r.dimfit, &r.dimatfit, &r.dimtmove);
    r.dimfit = r.dimatfit;
  }
  // The style is stored before its arrows are looked at, since an arrow name that cannot be
  // resolved yet is remembered under the handle of the stored record.
  if (!load_dimstyle(c.ls, &r)) return 0;
  tk_handle* slots[3] = {&r.dimblk, &r.dimblk1, &r.dimblk2};
  for (int k = 0; k < 3; ++k) {
    if (arrows[k].empty()) continue;
    // The style just loaded is the last of the list; from here on changes must go to it and not to
    // the local `r`, which has already been handed over.
    dimstyle_record* stored = &c.d->dimstyles.back();
    block_record* b = find_block_by_name(c.d, arrows[k].c_str());
    if (b) {
      tk_handle* s[3] = {&stored->dimblk, &stored->dimblk1, &stored->dimblk2};
      *s[k] = b->base.handle;
    } else {
      // The block may be defined further on in the file, so the name is kept for later. The number
      // 5, 6 or 7 is the group code the name came from and tells which of the three arrows it
      // belongs to.
      remember_arrow_name(c.ls, stored->base.handle, arrows[k].c_str(), int16_t(5 + k));
    }
    (void)slots;
  }
  return 1;
}

int read_block_record(dxf_load_ctx& c, const dxf_groups& g)
{
  block_record r;
  init_block_record(&r);
  // Set by the group that opens the block reference list and cleared by the next 102 of another
  // text, including the closing one. Group 331 counts as a block reference just between the two.
  int in_refs = 0;
  size_t i = 0;
  for (; i < g.size(); ++i) {
    const dxf_grp& x = g[i];
    if (x.code == 102) {
      in_refs = x.text == "{BLKREFS";
      if (x.text == "{ACAD_XDICTIONARY") {
        // This loop stops on the closing 102 and the outer loop's step then passes it.
        for (++i; i < g.size() && g[i].code != 102; ++i)
          if (g[i].code == 360) r.base.xdict = g[i].h;
      }
      continue;
    }
    // dxf_take_xdata leaves the index after the groups it used, and the loop adds one more;
    // stepping back first keeps the following group from being lost.
    if (x.code >= 1000) {
      if (!dxf_take_xdata(g, &i, &r.base.xdata)) return 0;
      --i;
      continue;
    }
    switch (x.code) {
      case 5: r.base.handle = x.h; break;
      case 2: copy_text(r.base.name, sizeof r.base.name, x.text); break;
      case 70: r.base.flags = uint8_t(x.iv); break;
      case 330: r.owner = x.h; break;
      case 340: r.layout = x.h; break;
      // A preview comes in several groups, and their bytes are joined in file order.
      case 310: store_append(&r.preview, x.bytes.data(), x.bytes.size()); break;
      case 331: if (in_refs) r.block_refs.push_back(x.h); break;
      default: break;
    }
  }
  // A record without a name is passed over and counts as success, so reading goes on.
  if (!r.base.name[0]) return 1;
  return load_block(c.ls, &r) != nullptr;
}

int read_tables(dxf_load_ctx& c)
{
  dxf_groups g;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code != 0) continue;
    if (c.cur.text == "ENDSEC") return 1;
    if (c.cur.text != "TABLE") continue;
    // The group after TABLE names the table. It is copied at once because dxf_read_record
    // overwrites c.cur while it gathers the table's own groups.
    if (!dxf_next(c)) return dxf_fail_truncated();
    std::string table = c.cur.text;
    if (!dxf_read_record(c, g)) return 0;
    int index = -1;
    if (table == "LAYER") index = TBL_LAYER;
    else if (table == "LTYPE") index = TBL_LTYPE;
    else if (table == "STYLE") index = TBL_STYLE;
    else if (table == "VIEW") index = TBL_VIEW;
    else if (table == "UCS") index = TBL_UCS;
    else if (table == "VPORT") index = TBL_VPORT;
    else if (table == "APPID") index = TBL_APPID;
    else if (table == "DIMSTYLE") index = TBL_DIMSTYLE;
    else if (table == "BLOCK_RECORD") index = TBL_BLOCK;
    // The table keeps the handle from its head record if the table is known, has no handle yet,
    // and the handle is neither 0 nor taken by something else.
    for (const dxf_grp& x : g)
      if (x.code == 5 && index >= 0 && !c.d->table_handles[index] && !handle_in_use(c.d, x.h) && x.h)
        c.d->table_handles[index] = x.h;
    for (;;) {
      if (!dxf_next(c)) return dxf_fail_truncated();
      if (c.cur.code != 0) continue;
      if (c.cur.text == "ENDTAB") break;
      // A table that ends with the section instead of ENDTAB is accepted. ENDSEC is put back so
      // that the outer loop finds it and returns.
      if (c.cur.text == "ENDSEC") {
        dxf_unread(c);
        break;
      }
      std::string kind = c.cur.text;
      if (!dxf_read_record(c, g)) return 0;
      // A record kind that matches no reader below has been read to its end and is dropped without
      // an error.
      int ok = 1;
      if (kind == "LTYPE") ok = read_ltype(c, g);
      else if (kind == "LAYER") ok = read_layer(c, g);
      else if (kind == "STYLE") ok = read_style(c, g);
      else if (kind == "VIEW") ok = read_view(c, g);
      else if (kind == "UCS") ok = read_ucs(c, g);
      else if (kind == "VPORT") ok = read_vport(c, g);
      else if (kind == "APPID") ok = read_appid(c, g);
      else if (kind == "DIMSTYLE") ok = read_dimstyle(c, g);
      else if (kind == "BLOCK_RECORD") ok = read_block_record(c, g);
      if (!ok) return 0;
      load_progress(c.ls);
    }
  }
}

// ---- header ----

int16_t codepage_index(const std::string& name)
{
  // Compares without regard to case and gives -1 for an unknown name, on which header_value leaves
  // the code page as it was.
  for (int16_t i = 0; i < 46; ++i) {
    const char* n = codepage_name(i);
    if (n && *n && tk_stricmp(n, name.c_str()) == 0) return i;
  }
  return -1;
}

// Stores one header variable from the groups that followed its name. Variables that name a record
// are kept as text in the context, because the tables come later in the file; resolve_names turns
// them into handles at the end.
void header_value(dxf_load_ctx& c, const std::string& var, const dxf_groups& g)
{
  header_record& h = c.d->header;
  if (g.empty()) return;
  const dxf_grp& x = g.front();
  std::string* name_slot = nullptr;
  if (var == "CLAYER") name_slot = &c.hdr_layer;
  else if (var == "CELTYPE") name_slot = &c.hdr_ltype;
  else if (var == "TEXTSTYLE") name_slot = &c.hdr_style;
  else if (var == "DIMSTYLE") name_slot = &c.hdr_dimstyle;
  else if (var == "DIMTXSTY") name_slot = &c.hdr_dimtxsty;
  else if (var == "UCSNAME") name_slot = &c.hdr_ucs;
  else if (var == "PUCSNAME") name_slot = &c.hdr_pucs;
  else if (var == "CMLSTYLE") name_slot = &c.hdr_mlstyle;
  else if (var == "DIMBLK") name_slot = &c.hdr_arrows[0];
  else if (var == "DIMBLK1") name_slot = &c.hdr_arrows[1];
  else if (var == "DIMBLK2") name_slot = &c.hdr_arrows[2];
  if (name_slot) {
    *name_slot = x.text;
    return;
  }
  if (var == "ACADVER") return;
  // Up to version 6 DIMFIT also decides DIMATFIT and DIMTMOVE. This depends on c.version, so
  // ACADVER has to be read before this variable.
  if (var == "DIMFIT" && c.version <= 6) {
    split_dimfit(int16_t(x.iv), &h.DIMATFIT, &h.DIMTMOVE);
    h.DIMFIT = int16_t(x.iv);
    return;
  }
  if (var == "DWGCODEPAGE") {
    int16_t cp = codepage_index(x.text);
    if (cp >= 0) h.DWGCODEPAGE = cp;
    return;
  }
  const header_var_info* info = header_var_find(var.c_str());
  // A variable missing from the table of known ones is ignored.
  if (!info) return;
  // The table gives the place of the field in the header as a byte offset, and `kind` tells how
  // many bytes may be written there. Both must match the declared field, because the compiler
  // cannot check the copies below.
  char* field = reinterpret_cast<char*>(&h) + info->offset;
  // Chooses the member that the group code fills: code 40 uses the real value, code 70 the
  // integer. This lets a variable be read although the file wrote it with the other type of
  // number.
  auto num = [](const dxf_grp& y) {
    int k = y.code;
    int real = (k >= 10 && k <= 59) || (k >= 110 && k <= 149) || (k >= 210 && k <= 239);
    return real ? y.rv : double(y.iv);
  };
  // A value for a small integer: its whole part kept in the field's bits (65535 in a 16-bit
  // field is -1); a real beyond any integer or not a number gives 0.
  auto whole = [&num](const dxf_grp& y) {
    const double v = num(y);
    return std::isfinite(v) && std::fabs(v) < 9.0e18 ? int64_t(v) : int64_t(0);
  };
  switch (info->kind) {
    case HV_I16: {
      int16_t v = int16_t(whole(x));
      std::memcpy(field, &v, 2);
      break;
    }
    case HV_I8: field[0] = char(int8_t(whole(x))); break;
    case HV_RD: {
      double v = num(x);
      // These two angles are degrees in the file and radians in the drawing.
      if (var == "ANGBASE" || var == "SNAPANG") v = dxf_radians(v);
      std::memcpy(field, &v, 8);
      break;
    }
    case HV_P2:
    case HV_P3: {
      // The present value is loaded first, so an axis that the file leaves out keeps what it had.
      double p[3];
      std::memcpy(p, field, info->kind == HV_P2 ? 16 : 24);
      for (const dxf_grp& y : g) {
        if (y.code >= 10 && y.code <= 39) {
          // The tens digit gives the axis: codes 10, 20 and 30 give 0, 1 and 2. A two-axis
          // variable ignores a z value, which would lie outside its 16 bytes.
          int axis = (y.code / 10) - 1;
          if (axis < (info->kind == HV_P2 ? 2 : 3)) p[axis] = y.rv;
        }
      }
      std::memcpy(field, p, info->kind == HV_P2 ? 16 : 24);
      break;
    }
    case HV_S16: tk_copy(field, 16, x.text.c_str()); break;
    case HV_S32: tk_copy(field, 32, x.text.c_str()); break;
    case HV_S64: tk_copy(field, 64, x.text.c_str()); break;
    case HV_S260: tk_copy(field, 260, x.text.c_str()); break;
    // A date is a count of days with a fraction, stored as whole days and milliseconds. The
    // divisor is one millisecond as part of a day, so 2451545.5 becomes day 2451545 and 43200000
    // milliseconds.
    case HV_DATE: {
      double v = num(x);
      if (x.code != 40) v = std::strtod(x.text.c_str(), nullptr);
      int32_t date[2];
      double day = std::floor(v);
      // The test is written as a negation so that a value that is not a number fails it too; the
      // day is then 0 and the conversion to 32 bits stays defined.
      if (!(day > -2e9 && day < 2e9)) day = 0;
      date[0] = int32_t(day);
      double ms = std::floor((v - day) / 1.1574074074074074e-8 + 0.5);
      date[1] = (ms >= 0 && ms < 86400000.0) ? int32_t(ms) : 0;
      std::memcpy(field, date, sizeof date);
      break;
    }
    case HV_H: {
      tk_handle v = x.h;
      std::memcpy(field, &v, 8);
      break;
    }
  }
}

// A variable is complete only when the next group 9 or 0 arrives, so its values are gathered and
// stored one step late. The last variable is stored by the group 0 that ends the section.
int read_header(dxf_load_ctx& c)
{
  std::string var;
  dxf_groups values;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code == 9 || c.cur.code == 0) {
      if (!var.empty()) header_value(c, var, values);
      values.clear();
      if (c.cur.code == 0) break;
      // The leading $ is cut off. A name without it, or a lone $, leaves `var` empty, and the
      // values that follow are thrown away.
      var = c.cur.text.size() > 1 && c.cur.text[0] == '$' ? c.cur.text.substr(1) : std::string();
      continue;
    }
    // The release is taken as soon as its value arrives instead of with the finished variable,
    // since the variables after it are read according to c.version.
    if (var == "ACADVER" && c.cur.code == 1) {
      int16_t v = release_code_of(c.cur.text.c_str());
      if (v < 0) {
        // Releases before the version table start with "AC1.", "AC2."; newer ones are refused.
        if (c.cur.text.size() >= 6 && std::strncmp(c.cur.text.c_str(), "AC10", 4) == 0 &&
            std::atoi(c.cur.text.c_str() + 2) > 1015)
          return tk_fail(TKE_BAD_RELEASE);
        // Any other unknown release is read as version 0. The test above refuses codes such as
        // AC1018, because 1018 is greater than 1015.
        v = 0;
      }
      c.version = v;
    }
    values.push_back(c.cur);
  }
  // The seed is only ever raised, so a low value in the file cannot bring back handles already
  // given out.
  if (c.d->header.HANDSEED > c.d->handle_seed) c.d->handle_seed = c.d->header.HANDSEED;
  // ENDSEC is used up here; another group 0 is put back for the main loop to deal with.
  return c.cur.text == "ENDSEC" ? 1 : (dxf_unread(c), 1);
}

// ---- classes ----

int read_classes(dxf_load_ctx& c)
{
  dxf_groups g;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code != 0) continue;
    if (c.cur.text == "ENDSEC") return 1;
    if (c.cur.text != "CLASS") continue;
    if (!dxf_read_record(c, g)) return 0;
    class_record r;
    std::memset(&r, 0, sizeof r);
    // Stays 499 unless group 281 holds a nonzero value, which marks an entity class and gives 498.
    r.item_class_id = 499;
    for (const dxf_grp& x : g) {
      if (x.code == 1) copy_text(r.dxf_name, sizeof r.dxf_name, x.text);
      else if (x.code == 2) copy_text(r.class_name, sizeof r.class_name, x.text);
      else if (x.code == 3) copy_text(r.app_name, sizeof r.app_name, x.text);
      else if (x.code == 90) r.proxy_flags = int16_t(x.iv);
      else if (x.code == 280) r.was_zombie = int16_t(x.iv);
      else if (x.code == 281) r.item_class_id = x.iv ? 498 : 499;
    }
    // A class without a DXF name is skipped.
    if (!r.dxf_name[0]) continue;
    if (!load_class(c.ls, &r)) return 0;
  }
}

// ---- blocks and entities ----

int is_space_name(const char* name, const char* space)
{
  // Both space names are 12 characters long. The length test keeps out longer names with the same
  // start, such as *PAPER_SPACE0, which are ordinary blocks here; case does not matter.
  return tk_strnicmp(name, space, 12) == 0 && std::strlen(name) == 12;
}

// State carried from one entity to the next, so that the parts of a complex entity follow their
// parent into its list. One sink serves the ENTITIES section, and every block gets a fresh one.
struct entity_sink {
  block_record* block;   // list the entities go to (null: by paper-space flag)
  tk_handle parent_list; // list of the open complex entity (POLYLINE, INSERT with attributes)
  int complex_open;
  int16_t polyline_flags; // flags of the open POLYLINE (0 for an INSERT)
};

// Chooses in this order: the block being read, the list of the open complex entity, then paper or
// model space by the lowest header flag. The result is null if that space block cannot be found,
// which add_entity reports as an error.
block_record* list_for(dxf_load_ctx& c, entity_sink& s, const entity_record& e)
{
  if (s.block) return s.block;
  if (s.complex_open) {
    block_record* b = find_block_by_handle(c.d, s.parent_list);
    if (b) return b;
  }
  tk_handle h = (e.hdr.flags & 1) ? c.d->paper_space : c.d->model_space;
  return find_block_by_handle(c.d, h);
}

int add_entity(dxf_load_ctx& c, entity_sink& s, entity_record& e, const std::string& name)
{
  block_record* b = list_for(c, s, e);
  if (!b) return tk_fail(TKE_BLOCK_NOT_FOUND);
  int16_t ty = e.hdr.type;
  // Opens a complex entity. Its list is remembered because the vertices or attributes after it
  // have to end up beside it, whatever their own paper-space flag says.
  if (ty == ET_POLYLINE || (ty == ET_INSERT && e.body.rare().attribs_follow)) {
    s.complex_open = 1;
    s.parent_list = b->base.handle;
    s.polyline_flags = ty == ET_POLYLINE ? e.body.flags : 0;
  } else if (ty == ET_VERTEX && s.complex_open && (s.polyline_flags & 8) && !(e.body.flags & (32 | 64))) {
    // A vertex of a 3D polyline whose file left out its vertex flag is still a 3D vertex:
    // later releases write it with that subclass.
    e.body.flags = int16_t(e.body.flags | 32);
  } else if (ty == ET_SEQEND) {
    // The list was chosen above while the entity was still open, so SEQEND itself goes to the
    // parent's list and just the entities after it are free again.
    s.complex_open = 0;
  } else if (ty != ET_VERTEX && ty != ET_ATTRIB) {
    // An entity that cannot be part of a complex one closes it even if SEQEND is missing. The list
    // is then chosen again, because the first choice may have been the parent's.
    s.complex_open = 0;
    b = list_for(c, s, e);
  }
  tk_handle list = b->base.handle;
  // The named block may not have been read yet. Such a reference is noted in c.block_refs with the
  // list and the entity, and resolve_names fills in the block handle later.
  int pending = (ty == ET_INSERT || ty == ET_DIMENSION) && e.body.block == 0 && !e.body.block_name.empty();
  std::string block_name;
  if (ty == ET_INSERT || ty == ET_DIMENSION) {
    block_name = e.body.block_name;
    e.body.block_name.clear();
  }
  if (!load_entity(c.ls, b, &e)) return 0;
  if (pending) {
    // The list is looked up again by its handle after loading. The new entity is its last one, and
    // its handle is read from the stored copy because the file need not have given one.
    block_record* holder = find_block_by_handle(c.d, list);
    c.block_refs.push_back(dxf_block_ref{list, holder->entities.back().hdr.handle, block_name});
  }
  (void)name;
  return 1;
}

int read_entity_record(dxf_load_ctx& c, entity_sink& s, dxf_groups& g)
{
  // The name must be copied before dxf_read_record replaces c.cur.
  std::string name = c.cur.text;
  if (!dxf_read_record(c, g)) return 0;
  entity_record e;
  int r = dxf_build_entity(c, name, g, &e);
  // A negative result means that no entity came of the record: it is left out and reading goes on.
  // Zero is a real failure and ends the load.
  if (r < 0) return 1;
  if (r == 0) return 0;
  return add_entity(c, s, e, name);
}

// The two space blocks, made when the file has no block records for them (before R13).
int ensure_spaces(dxf_load_ctx& c)
{
  const char* names[2] = {"*MODEL_SPACE", "*PAPER_SPACE"};
  tk_handle* spaces[2] = {&c.d->model_space, &c.d->paper_space};
  for (int i = 0; i < 2; ++i) {
    // Both the BLOCKS and the ENTITIES reader call this, so a space whose handle names a stored
    // block is left alone. A handle that leads to no block is cleared before a new block is made.
    if (*spaces[i] && find_block_by_handle(c.d, *spaces[i])) continue;
    *spaces[i] = 0;
    block_record r;
    init_block_record(&r);
    tk_copy(r.base.name, sizeof r.base.name, names[i]);
    if (!load_block(c.ls, &r)) return 0;
  }
  return 1;
}

int read_entities(dxf_load_ctx& c)
{
  dxf_groups g;
  // Without a fixed block, the entities are sorted into the spaces by their own flag. The sink
  // lives as long as the section, so an open polyline is remembered across records.
  entity_sink s{nullptr, 0, 0, 0};
  if (!load_reserve_linetype_handles(c.ls) || !ensure_spaces(c)) return 0;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code != 0) continue;
    if (c.cur.text == "ENDSEC") return 1;
    // A section that runs into EOF is accepted; the group is put back so that dxf_load sees it and
    // stops.
    if (c.cur.text == "EOF") {
      dxf_unread(c);
      return 1;
    }
    if (!read_entity_record(c, s, g)) return 0;
    load_progress(c.ls);
  }
}

int read_blocks(dxf_load_ctx& c)
{
  dxf_groups g;
  if (!load_reserve_linetype_handles(c.ls) || !ensure_spaces(c)) return 0;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code != 0) continue;
    if (c.cur.text == "ENDSEC") return 1;
    if (c.cur.text != "BLOCK") continue;
    if (!dxf_read_record(c, g)) return 0;
    entity_record be;
    if (dxf_build_entity(c, "BLOCK", g, &be) != 1) return 0;
    std::string name;
    for (const dxf_grp& x : g)
      if (x.code == 2) name = x.text;
    int model = is_space_name(name.c_str(), "*MODEL_SPACE");
    int paper = is_space_name(name.c_str(), "*PAPER_SPACE");
    block_record* b = nullptr;
    if (!name.empty()) {
      // The block usually exists already from the BLOCK_RECORD table and is completed here. Files
      // without that table get the record made now.
      b = find_block_by_name(c.d, name.c_str());
      if (!b) {
        block_record r;
        init_block_record(&r);
        copy_text(r.base.name, sizeof r.base.name, name);
        b = load_block(c.ls, &r);
        if (!b) return 0;
      }
      if (model) c.d->model_space = b->base.handle;
      if (paper) c.d->paper_space = b->base.handle;
      // Bit 8, the overlay mark, is taken out of the flags and kept in a field of its own from
      // version 6 on. Flags of 12 become 4 with overlay 1; before version 6 the bit is just
      // dropped.
      int flags = int(be.body.flags);
      b->base.flags = uint8_t(flags & ~8);
      b->overlay = uint8_t((flags & 8) && c.version >= 6 ? 1 : 0);
      std::memcpy(b->base_point, be.body.p[0], sizeof b->base_point);
      set_text_cut(&b->xref_path, be.body.xref_path.c_str(), 259);
      set_text_cut(&b->description, be.body.rare().prompt.c_str(), 259);
      b->flags2 = uint8_t(be.body.gen_flags ? 1 : 0);
      // These values now belong to the block record, so the BLOCK entity keeps the handle of its
      // block and gives up its own copies.
      be.body.block = b->base.handle;
      be.body.flags = 0;
      be.body.gen_flags = 0;
      be.body.rare().prompt.clear();
    }
    // The handle is what stays valid throughout the block. The pointer is looked up again from it
    // after loads that may change the drawing's lists.
    tk_handle block_handle = b ? b->base.handle : 0;
    int space = b && (b->base.handle == c.d->model_space || b->base.handle == c.d->paper_space);
    // The two spaces keep the handles of their BLOCK and ENDBLK in the drawing, not in the entity
    // list. For other blocks both are loaded as entities, BLOCK first and ENDBLK last.
    if (space) {
      (b->base.handle == c.d->model_space ? c.d->model_block : c.d->paper_block) = be.hdr.handle;
    } else if (b) {
      if (!load_entity(c.ls, b, &be)) return 0;
      b = find_block_by_handle(c.d, block_handle);
      b->block_entity = b->entities.back().hdr.handle;
    }
    entity_sink s{b, 0, 0, 0};
    for (;;) {
      if (!dxf_next(c)) return dxf_fail_truncated();
      if (c.cur.code != 0) continue;
      // A block without ENDBLK ends at the next BLOCK or at the end of the section. The group is
      // put back so that the outer loop handles it.
      if (c.cur.text == "ENDSEC" || c.cur.text == "BLOCK") {
        dxf_unread(c);
        break;
      }
      if (c.cur.text == "ENDBLK") {
        if (!dxf_read_record(c, g)) return 0;
        entity_record ee;
        if (dxf_build_entity(c, "ENDBLK", g, &ee) != 1) return 0;
        if (space) {
          (block_handle == c.d->model_space ? c.d->model_endblk : c.d->paper_endblk) = ee.hdr.handle;
        } else if (b) {
          if (!load_entity(c.ls, b, &ee)) return 0;
          b = find_block_by_handle(c.d, block_handle);
          b->endblk_entity = b->entities.back().hdr.handle;
        }
        break;
      }
      if (!b) {
        if (!dxf_read_record(c, g)) return 0;  // a block without a name: its entities are left out
        continue;
      }
      // Looked up afresh for each entity, since loading the one before, or a layer that it named,
      // may have changed the lists.
      s.block = find_block_by_handle(c.d, block_handle);
      if (!read_entity_record(c, s, g)) return 0;
      b = find_block_by_handle(c.d, block_handle);
    }
    load_progress(c.ls);
  }
}

int read_objects(dxf_load_ctx& c)
{
  dxf_groups g;
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code != 0) continue;
    if (c.cur.text == "ENDSEC") return 1;
    if (c.cur.text == "EOF") {
      dxf_unread(c);
      return 1;
    }
    std::string name = c.cur.text;
    if (!dxf_read_record(c, g)) return 0;
    object_record o = object_record();
    // As for entities, a negative result drops the object and 0 fails the load; a positive one is
    // stored.
    int r = dxf_build_object(c, name, g, &o);
    if (r == 0) return 0;
    if (r > 0 && !load_object(c.ls, &o)) return 0;
    load_progress(c.ls);
  }
}

int skip_section(dxf_load_ctx& c)
{
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code == 0 && c.cur.text == "ENDSEC") return 1;
  }
}

// Applications that extended data names but the APPID table lacks are added (with warning
// 71), so that every record's extended data can be written again.
int add_missing_appids(dxf_load_ctx& c)
{
  tk_drawing* d = c.d;
  std::vector<std::string> missing;
  // Goes through one record's extended data and collects the application names that have no
  // record. `missing` holds a name once however often it is used, so one record and one warning
  // come of it.
  auto scan = [&](const byte_store& xdata) {
    if (xdata.bytes.empty()) return;
    xdata_read_rewind(&xdata, XD_DXF);
    xdata_item it;
    while (xdata_read_item(&it)) {
      if (it.code != 1001 || it.text.empty() || find_appid_by_name(d, it.text.c_str())) continue;
      if (std::find(missing.begin(), missing.end(), it.text) == missing.end()) missing.push_back(it.text);
    }
  };
  auto records = [&](const auto& list) {
    for (const auto& r : list) scan(r.base.xdata);
  };
  records(d->ltypes);
  records(d->layers);
  records(d->styles);
  records(d->views);
  records(d->ucss);
  records(d->vports);
  records(d->dimstyles);
  records(d->blocks);
  for (const block_record& b : d->blocks)
    for (const entity_record& e : b.entities) scan(e.hdr.xdata);
  for (const object_record& o : d->objects) scan(o.xdata);
  // Loading waits until the scan is finished, so the application table does not change while names
  // are still being compared with it.
  for (const std::string& name : missing) {
    appid_record r;
    init_appid_record(&r);
    copy_text(r.base.name, sizeof r.base.name, name);
    if (!load_appid(c.ls, &r)) return 0;
    if (g_tk.on_warning) g_tk.on_warning(TKE_APP_NOT_FOUND);
  }
  return 1;
}

// Block records of the BLOCK_RECORD table that the BLOCKS section never defines: every
// record of a DWG needs its BLOCK and ENDBLK entities, and they get handles of their own.
int complete_undefined_blocks(dxf_load_ctx& c)
{
  tk_drawing* d = c.d;
  // The handles are gathered first because load_block_ends changes the drawing. A block that
  // BLOCKS defined has at least its BLOCK entity and is not empty; the spaces are left out because
  // their ends are kept in the drawing.
  std::vector<tk_handle> empty;
  for (const block_record& b : d->blocks)
    if (b.base.handle != d->model_space && b.base.handle != d->paper_space && b.entities.empty())
      empty.push_back(b.base.handle);
  for (tk_handle h : empty)
    if (!load_block_ends(c.ls, h)) return 0;
  return 1;
}

// Block references and header names resolved once every record is known.
int resolve_names(dxf_load_ctx& c)
{
  tk_drawing* d = c.d;
  if (!complete_undefined_blocks(c)) return 0;
  for (const dxf_block_ref& r : c.block_refs) {
    block_record* target = find_block_by_name(d, r.name.c_str());
    if (!target) {
      // A block that is referred to but never defined becomes an empty block.
      block_record nb;
      init_block_record(&nb);
      copy_text(nb.base.name, sizeof nb.base.name, r.name);
      // A name starting with * marks an anonymous block, which is flag 1.
      if (r.name[0] == '*') nb.base.flags = 1;
      target = load_block(c.ls, &nb);
      if (!target) return 0;
      // The handle is taken before the ends are loaded and the block is found again after it, so
      // that no pointer is used across the change.
      tk_handle bh = target->base.handle;
      if (!load_block_ends(c.ls, bh)) return 0;
      target = find_block_by_handle(d, bh);
    }
    tk_handle th = target->base.handle;
    block_record* holder = find_block_by_handle(d, r.list);
    if (!holder) continue;
    // The entity is searched for by the handle noted in add_entity; if it or its list is gone, the
    // reference is passed over.
    for (entity_record& e : holder->entities)
      if (e.hdr.handle == r.entity) e.body.block = th;
  }
  c.block_refs.clear();
  header_record& h = d->header;
  // From here the names kept by header_value become handles. A name that matches nothing gives 0,
  // apart from the linetype, which falls back to ByLayer.
  layer_record* l = find_layer_by_name(d, c.hdr_layer.c_str());
  h.CLAYER = l ? l->base.handle : 0;
  h.CELTYPE = c.hdr_ltype.empty() ? d->bylayer : dxf_ltype_handle(c, c.hdr_ltype);
  style_record* s = find_style_by_name(d, c.hdr_style.c_str());
  h.TEXTSTYLE = s ? s->base.handle : 0;
  s = find_style_by_name(d, c.hdr_dimtxsty.c_str());
  h.DIMTXSTY = s ? s->base.handle : 0;
  h.DIMSTYLE = 0;
  for (const dimstyle_record& ds : d->dimstyles)
    if (tk_stricmp(ds.base.name, c.hdr_dimstyle.c_str()) == 0) h.DIMSTYLE = ds.base.handle;
  h.UCSNAME = h.PUCSNAME = 0;
  for (const ucs_record& u : d->ucss) {
    // The test for an empty name keeps a header without a current coordinate system from matching
    // a record that has no name.
    if (!c.hdr_ucs.empty() && tk_stricmp(u.base.name, c.hdr_ucs.c_str()) == 0) h.UCSNAME = u.base.handle;
    if (!c.hdr_pucs.empty() && tk_stricmp(u.base.name, c.hdr_pucs.c_str()) == 0) h.PUCSNAME = u.base.handle;
  }
  h.CMLSTYLE = 0;
  for (const object_record& o : d->objects)
    if (o.kind == OK_MLINESTYLE && tk_stricmp(o.name.c_str(), c.hdr_mlstyle.c_str()) == 0) h.CMLSTYLE = o.handle;
  tk_handle* arrows[3] = {&h.DIMBLK, &h.DIMBLK1, &h.DIMBLK2};
  for (int k = 0; k < 3; ++k) {
    *arrows[k] = 0;
    // Owner 0 stands for the header here, where read_dimstyle gives a style's handle. The numbers
    // 5 to 7 again choose among the three arrows.
    remember_arrow_name(c.ls, 0, c.hdr_arrows[k].c_str(), int16_t(5 + k));
  }
  return 1;
}

// Notes every handle the rest of the file gives a record or refers to, so that records read
// without a handle of their own take other handles: every reference in the file then still
// names what it named there (or nothing). The file position is restored.
void note_file_handles(dxf_load_ctx& c)
{
  // This reads ahead with dxf_read_group itself, so c.cur and the put-back mark stay untouched. It
  // must be called when no group is put back and before the first record is loaded.
  long at = std::ftell(c.dr.fp);
  if (at < 0) return;
  // The error is saved and put back, so that damage or the plain end of the file met while reading
  // ahead does not count against the load.
  int32_t error = g_tk.error;
  tk_error_callback on_error = g_tk.on_error;
  g_tk.on_error = nullptr;  // the reading proper reports what is wrong with the file
  std::vector<tk_handle>& seen = c.d->file_handles;
  while (dxf_read_group(&c.dr))
    if (c.dr.group.handle && dxf_value_kind_of(c.dr.group.code) == DXV_HANDLE)
      seen.push_back(c.dr.group.handle);
  g_tk.on_error = on_error;
  g_tk.error = error;
  // Sorted and without repeats, so that a handle met many times is kept once.
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  std::fseek(c.dr.fp, at, SEEK_SET);
}

}  // namespace

// ---- groups ----

int dxf_fail_truncated(void) { return tk_fail(g_tk.error ? g_tk.error : TKE_GET_ITEM); }

int dxf_next(dxf_load_ctx& c)
{
  // The group put back is still in c.cur, so clearing the mark is enough to deliver it again.
  if (c.pushed) {
    c.pushed = 0;
    return 1;
  }
  if (!dxf_read_group(&c.dr)) return 0;
  dxf_grp& g = c.cur;
  g.code = c.dr.group.code;
  // The text is copied because the reader uses its line buffer again for the next group; a missing
  // text becomes an empty one.
  g.text = c.dr.group.text ? c.dr.group.text : "";
  g.iv = c.dr.group.int_value;
  g.rv = c.dr.group.real_value;
  g.h = c.dr.group.handle;
  g.bytes.clear();
  int code = g.code;
  // These codes carry binary data. Code 1004 of a binary file brings the bytes themselves, with
  // the count held between 0 and 256; in the other cases they are decoded from hex digits in the
  // text.
  if ((code >= 310 && code <= 319) || code == 1004) {
    if (c.dr.binary && code == 1004) {
      int n = c.dr.group.byte_count;
      if (n < 0) n = 0;
      if (n > 256) n = 256;
      g.bytes.assign(c.dr.group.bytes, c.dr.group.bytes + n);
    } else {
      hex_to_bytes(g.text, g.bytes);
    }
  }
  long at = std::ftell(c.dr.fp);
  if (at > 0) c.ls->position = size_t(at);
  return 1;
}

// Puts back exactly one group, the one in c.cur. Nothing may change c.cur before the next
// dxf_next.
void dxf_unread(dxf_load_ctx& c) { c.pushed = 1; }

// Gathers the groups up to the next group 0 and puts that one back for the caller's loop. It
// overwrites c.cur, so callers copy the record's name first. A file that ends inside a record is
// an error, not a short record.
int dxf_read_record(dxf_load_ctx& c, dxf_groups& out)
{
  out.clear();
  for (;;) {
    if (!dxf_next(c)) return dxf_fail_truncated();
    if (c.cur.code == 0) {
      dxf_unread(c);
      return 1;
    }
    // A limit on the memory one record can take when no group 0 follows.
    if (out.size() > 4000000) return tk_fail(TKE_OUT_OF_RANGE);
    out.push_back(c.cur);
  }
}

// The factor is pi / 180, so 90 degrees give about 1.5708.
double dxf_radians(double degrees) { return degrees * 0.017453292519943295; }

tk_handle dxf_layer_handle(dxf_load_ctx& c, const std::string& name)
{
  // An entity without a layer name belongs to layer 0.
  const char* n = name.empty() ? "0" : name.c_str();
  layer_record* l = find_layer_by_name(c.d, n);
  if (l) return l->base.handle;
  // A layer an entity names but the table lacks is made with the defaults.
  layer_record r;
  init_layer_record(c.d, &r);
  tk_copy(r.base.name, sizeof r.base.name, n);
  if (!load_layer(c.ls, &r, "CONTINUOUS")) return 0;
  // The new layer is the last of the list; its handle was settled while loading, so it is read
  // from there and not from `r`.
  return c.d->layers.back().base.handle;
}

// Unlike a layer, an unknown linetype is not created: the result is then ByLayer, the same as for
// an empty name.
tk_handle dxf_ltype_handle(dxf_load_ctx& c, const std::string& name)
{
  if (name.empty() || tk_stricmp(name.c_str(), "BYLAYER") == 0) return c.d->bylayer;
  if (tk_stricmp(name.c_str(), "BYBLOCK") == 0) return c.d->byblock;
  ltype_record* l = find_ltype_by_name(c.d, name.c_str());
  return l ? l->base.handle : c.d->bylayer;
}

int dxf_take_xdata(const dxf_groups& g, size_t* at, byte_store* out)
{
  size_t i = *at;
  int ok = 1;
  // The loop also ends when a value is refused, with the index already past it. Callers come back
  // while the next group is still 1000 or higher, so the values after it are read all the same.
  while (ok && i < g.size() && g[i].code >= 1000) {
    const dxf_grp& x = g[i];
    int code = x.code;
    if (code >= 1010 && code <= 1013) {
      // A point is one item made of up to three groups: 1011 is followed by 1021 for y and 1031
      // for z. At most two groups are looked at, and the first one that does not belong ends the
      // point; missing axes stay 0.
      double p[3] = {x.rv, 0, 0};
      size_t j = i + 1;
      for (; j < g.size() && j <= i + 2; ++j) {
        if (g[j].code == code + 10) p[1] = g[j].rv;
        else if (g[j].code == code + 20) p[2] = g[j].rv;
        else break;
      }
      ok = xdata_add_point(out, int16_t(code), p);
      i = j;
      continue;
    }
    switch (code) {
      case 1000: ok = xdata_add_string(out, x.text.c_str()); break;
      case 1001: ok = xdata_add_app(out, x.text.c_str()); break;
      // A text containing { opens a list and any other text closes one.
      case 1002: ok = xdata_add_brace(out, x.text.find('{') != std::string::npos); break;
      case 1003: ok = xdata_add_layer(out, x.text.c_str()); break;
      case 1004: ok = xdata_add_bytes(out, x.bytes.data(), x.bytes.size()); break;
      case 1005: ok = xdata_add_handle(out, x.h); break;
      case 1040: case 1041: case 1042: ok = xdata_add_real(out, int16_t(code), x.rv); break;
      case 1070: ok = xdata_add_int16(out, int16_t(x.iv)); break;
      case 1071: ok = xdata_add_int32(out, x.iv); break;
      default: break;
    }
    ++i;
  }
  *at = i;
  if (!ok) {
    // A value too long for its item is cut rather than failing the whole drawing.
    g_tk.error = 0;
  }
  return 1;
}

// ---- the reader ----

int dxf_load(load_state* ls, const uint8_t* image, size_t size)
{
  dxf_load_ctx c;
  c.ls = ls;
  c.d = ls->d;
  c.image = image;
  c.size = size;
  c.pushed = 0;
  // Used as long as no ACADVER has been read, so a file without a header is treated as older than
  // R13.
  c.version = 4;
  c.cur.code = 0;
  // The image is opened for reading only, which is why its const can be cast away.
  c.dr.fp = fmemopen(const_cast<uint8_t*>(image), size, "rb");
  c.dr.binary = ls->input_kind == LOAD_BINARY_DXF;
  c.dr.two_byte_codes = 0;
  c.dr.release = -1;
  c.dr.line = static_cast<char*>(std::calloc(DXF_LINE_BUFFER, 1));
  if (!c.dr.fp || !c.dr.line) {
    dxf_reader_close(&c.dr);
    return tk_fail(TKE_NO_MEMORY);
  }
  c.dr.group.text = c.dr.line;
  if (c.dr.binary) {
    // A binary file starts with a 22-byte signature, followed by group code 0. If the two bytes
    // after the signature are both 0, codes take two bytes; with one-byte codes the second would
    // be the first letter of the text.
    c.dr.two_byte_codes = size >= 24 && image[22] == 0 && image[23] == 0;
    std::fseek(c.dr.fp, 22, SEEK_SET);
  }
  c.d->xdata_encoding = XD_DXF;
  int ok = 1, seen_eof = 0, sections = 0, noted = 0;
  while (ok) {
    if (!dxf_next(c)) {
      // Running out of groups without an error ends the reading normally, so a missing EOF is
      // tolerated.
      if (g_tk.error) ok = 0;
      break;
    }
    if (c.cur.code != 0) continue;
    if (c.cur.text == "EOF") {
      seen_eof = 1;
      break;
    }
    if (c.cur.text != "SECTION") continue;
    if (!dxf_next(c)) {
      ok = dxf_fail_truncated();
      break;
    }
    std::string section = c.cur.text;
    ++sections;
    // The handles are noted once, at the first section that is not HEADER: late enough for the
    // header to be read, early enough that no record has been given a handle yet.
    if (section != "HEADER" && !noted) {
      note_file_handles(c);
      noted = 1;
    }
    if (section == "HEADER") {
      ok = read_header(c);
      // The later sections and the loaders depend on the version, so it is passed on as soon as
      // the header is done.
      c.ls->file_version = c.version;
      c.d->file_version = c.version;
    } else if (section == "CLASSES") {
      ok = read_classes(c);
    } else if (section == "TABLES") {
      // Files before R13 have no ByBlock and ByLayer records: their handles come first.
      ok = (c.version >= 5 || load_reserve_linetype_handles(ls)) && read_tables(c);
    } else if (section == "BLOCKS") {
      ok = read_blocks(c);
    } else if (section == "ENTITIES") {
      ok = read_entities(c);
    } else if (section == "OBJECTS") {
      ok = read_objects(c);
    } else {
      ok = skip_section(c);
    }
  }
  dxf_reader_close(&c.dr);
  if (!ok) return 0;
  // With neither a section nor an EOF group, the input was not a DXF file in any useful sense and
  // is refused.
  if (!sections && !seen_eof) return tk_fail(TKE_GET_ITEM);
  // The order matters: the reserved linetypes must exist before names are resolved, even in a file
  // without tables or entities, and the extended data can be scanned only once all records are
  // loaded.
  if (!load_reserve_linetype_handles(ls) || !add_missing_appids(c)) return 0;
  return resolve_names(c);
}
