// DXF TABLES section records, CLASSES section and block framing.
#include <cstring>
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

// Emits the framing and contents of the DXF symbol tables, the class records and the BLOCK/ENDBLK
// pair of a space block, as a strict sequence of group code and value pairs sent through the
// dxf_put_* writers. A table head resets a counter in the save target, and the record writers
// called after it raise that counter once their record is out. The target's file_version decides
// which groups appear: 5 and up adds handles and subclass markers, 7 adds the R2000 fields.
// Results are 1 for success and 0 for failure, so a caller can stop at the first failed write.
int dxf_begin_section(save_target* t, const char* name)
{
  return dxf_put_string(t, 0, "SECTION") && dxf_put_string(t, 2, name);
}

int dxf_end_section(save_target* t) { return dxf_put_string(t, 0, "ENDSEC"); }
int dxf_end_table(save_target* t) { return dxf_put_string(t, 0, "ENDTAB"); }

// The index given in table selects the counter, while count is written as passed and is not
// checked against the records that follow. The caller must therefore write the head before the
// records of that table, and dxf_end_table after them.
int dxf_table_head(save_target* t, const char* name, int16_t count, int table)
{
  // The reset comes before any output because the record writers only increment; without it, a
  // second use of the same target would continue from the old total.
  t->table_counters[table] = 0;
  TK_TRY(dxf_put_string(t, 0, "TABLE"));
  TK_TRY(dxf_put_string(t, 2, name));
  if (t->file_version >= 5) {
    TK_TRY(dxf_put_handle(t, 5, t->table_handle));
    TK_TRY(dxf_put_string(t, 100, "AcDbSymbolTable"));
  }
  TK_TRY(dxf_put_int16(t, 70, count));
  // The dimension style table alone carries a second subclass marker in R2000 files, and it has to
  // follow the common 70 group, since the groups after a marker belong to that subclass.
  if (table == TBL_DIMSTYLE && t->file_version == 7) {
    TK_TRY(dxf_put_string(t, 100, "AcDbDimStyleTable"));
    TK_TRY(dxf_put_int16(t, 71, 0));
  }
  return 1;
}

int dxf_write_reactors(save_target* t, const compact_vector<tk_handle>& reactors)
{
  // An empty list writes nothing at all, not even an empty pair of braces. Past this point the
  // opening and closing 102 groups must stay paired, because a reader takes everything between
  // them as part of the reactors group.
  if (t->file_version < 5 || reactors.empty()) return 1;
  TK_TRY(dxf_put_string(t, 102, "{ACAD_REACTORS"));
  for (tk_handle h : reactors) TK_TRY(dxf_put_handle(t, 330, h));
  return dxf_put_string(t, 102, "}");
}

// The order is fixed: handle, extension dictionary, reactors, then the two subclass markers.
// Callers put their 0 group before this and the record's own fields after it, so those fields fall
// under the last marker. Below version 5 nothing is written, and the record goes straight from its
// 0 group to its name.
int dxf_write_record_prefix(save_target* t, tk_handle handle, int handle_code, const char* kind, tk_handle xdict,
                            const compact_vector<tk_handle>& reactors)
{
  if (t->file_version < 5) return 1;
  TK_TRY(dxf_put_handle(t, handle_code, handle));
  // A null dictionary handle drops the whole braced group, so no 360 group with a null handle
  // appears here.
  if (xdict) {
    TK_TRY(dxf_put_string(t, 102, "{ACAD_XDICTIONARY"));
    TK_TRY(dxf_put_handle(t, 360, xdict));
    TK_TRY(dxf_put_string(t, 102, "}"));
  }
  TK_TRY(dxf_write_reactors(t, reactors));
  TK_TRY(dxf_put_string(t, 100, "AcDbSymbolTableRecord"));
  char sub[64];
  // The marker is built from kind, so "Linetype" gives "AcDbLinetypeTableRecord". The fixed parts
  // take 15 characters, which leaves room for 48 in kind before snprintf cuts the text.
  std::snprintf(sub, sizeof sub, "AcDb%sTableRecord", kind);
  return dxf_put_string(t, 100, sub);
}

// Unpacks the fields that the records share in their base. The code defaults to 5; dimension
// styles pass 105 instead.
static int prefix(save_target* t, const record_base& b, const char* kind, int code = 5)
{
  return dxf_write_record_prefix(t, b.handle, code, kind, b.xdict, b.reactors);
}

int dxf_write_vport(tk_drawing* d, save_target* t, const vport_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "VPORT"));
  TK_TRY(prefix(t, r->base, "Viewport"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_point2(t, 10, r->lower_left));
  TK_TRY(dxf_put_point2(t, 11, r->upper_right));
  TK_TRY(dxf_put_point2(t, 12, r->centre));
  TK_TRY(dxf_put_point2(t, 13, r->snap_base));
  TK_TRY(dxf_put_point2(t, 14, r->snap_spacing));
  TK_TRY(dxf_put_point2(t, 15, r->grid_spacing));
  TK_TRY(dxf_put_point3(t, 16, r->direction));
  TK_TRY(dxf_put_point3(t, 17, r->target));
  TK_TRY(dxf_put_real(t, 40, r->height));
  TK_TRY(dxf_put_real(t, 41, r->aspect));
  TK_TRY(dxf_put_real(t, 42, r->lens));
  TK_TRY(dxf_put_real(t, 43, r->front));
  TK_TRY(dxf_put_real(t, 44, r->back));
  TK_TRY(dxf_put_angle(t, 50, r->snap_rotation));
  TK_TRY(dxf_put_angle(t, 51, r->twist));
  // The position in this array decides the group code: view_mode goes out as 71 and snap_isopair
  // as 78. Reordering the entries would silently give the values other meanings.
  const int16_t v[8] = {r->view_mode, r->circle_zoom, r->fast_zoom, r->ucs_icon,
                        r->snap_on,   r->grid_on,     r->snap_style, r->snap_isopair};
  for (int i = 0; i < 8; ++i) TK_TRY(dxf_put_int16(t, 71 + i, v[i]));
  if (t->file_version == 7) {
    TK_TRY(dxf_put_int16(t, 281, r->render_mode));
    TK_TRY(dxf_put_int16(t, 65, r->ucs_per_viewport));
    TK_TRY(dxf_put_point_exact(t, 110, r->ucs_origin));
    TK_TRY(dxf_put_point_exact(t, 111, r->ucs_xaxis));
    TK_TRY(dxf_put_point_exact(t, 112, r->ucs_yaxis));
    // Both UCS handles are optional here and are left out when null, unlike in dxf_write_view,
    // which writes them whenever the view has an associated UCS.
    if (r->ucs) TK_TRY(dxf_put_handle(t, 345, r->ucs));
    if (r->base_ucs) TK_TRY(dxf_put_handle(t, 346, r->base_ucs));
    TK_TRY(dxf_put_int16(t, 79, r->ortho_type));
    TK_TRY(dxf_put_real(t, 146, r->elevation));
  }
  t->table_counters[TBL_VPORT]++;
  return 1;
}

int dxf_write_ltype(tk_drawing* d, save_target* t, const ltype_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "LTYPE"));
  TK_TRY(prefix(t, r->base, "Linetype"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_string(t, 3, r->description));
  TK_TRY(dxf_put_int16(t, 72, r->alignment));
  // The count is held to 0 to 12 before it is written, so group 73 agrees with the number of 49
  // groups below. A stored count of 15 writes 73 as 12 and then 12 dashes; a negative one writes 0
  // and no dashes.
  int16_t n = r->dash_count < 0 ? 0 : r->dash_count > 12 ? 12 : r->dash_count;
  TK_TRY(dxf_put_int16(t, 73, n));
  TK_TRY(dxf_put_real(t, 40, r->pattern_length));
  for (int i = 0; i < n; ++i) {
    TK_TRY(dxf_put_real(t, 49, r->dashes[i]));
    // Files before version 5 get dash lengths alone; the 74 group and the shape or text details
    // exist only from there on.
    if (t->file_version < 5) continue;
    TK_TRY(dxf_put_int16(t, 74, r->element_type[i]));
    // Element type 0 is a plain dash with nothing more to say, so the style, scale, rotation and
    // offset groups are skipped for it.
    if (r->element_type[i] == 0) continue;
    TK_TRY(dxf_put_int16(t, 75, r->shape_number[i]));
    TK_TRY(dxf_put_handle(t, 340, r->style[i]));
    TK_TRY(dxf_put_real(t, 46, r->elem_scale[i]));
    TK_TRY(dxf_put_angle(t, 50, r->elem_rotation[i]));
    TK_TRY(dxf_put_real(t, 44, r->elem_offset[i][0]));
    TK_TRY(dxf_put_real(t, 45, r->elem_offset[i][1]));
    if (r->element_type[i] & 2) {
      int off = r->text_offset[i];
      // Element texts are stored in one shared area and found by offset. An offset outside that
      // area falls back to its start, which keeps the read from beginning beyond the array.
      if (off < 0 || off >= int(sizeof r->text_area)) off = 0;
      char text[256];
      tk_copy(text, sizeof text, r->text_area + off);
      TK_TRY(dxf_put_string(t, 9, text));
    }
  }
  t->table_counters[TBL_LTYPE]++;
  return 1;
}

int dxf_write_layer(tk_drawing* d, save_target* t, const layer_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "LAYER"));
  TK_TRY(prefix(t, r->base, "Layer"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_int16(t, 62, r->colour));
  // The linetype name itself comes from t->ent_ltype, not from the lookup, so the caller must have
  // filled that field for this layer beforehand. The lookup only supplies the index that goes with
  // the name, with 0 standing in when the linetype is not found.
  int32_t li = record_index(d, TBL_LTYPE, r->linetype);
  TK_TRY(dxf_put_name(t, d, 6, t->ent_ltype, li < 0 ? 0 : li));
  if (t->file_version == 7) {
    // The DefPoints layer is written as not plotting whatever its stored plot flag says, and the
    // name is compared without regard to case.
    TK_TRY(dxf_put_byte(t, 290, tk_stricmp(r->base.name, "DefPoints") == 0 ? 0 : int8_t(r->plot)));
    TK_TRY(dxf_put_int16(t, 370, r->lineweight));
    TK_TRY(dxf_put_handle(t, 390, r->plot_style));
  }
  t->table_counters[TBL_LAYER]++;
  return 1;
}

int dxf_write_style(tk_drawing* d, save_target* t, const style_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "STYLE"));
  TK_TRY(prefix(t, r->base, "TextStyle"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_real(t, 40, r->height));
  TK_TRY(dxf_put_real(t, 41, r->width_factor));
  // Oblique is held in radians, which is why it goes through dxf_put_angle and not dxf_put_real.
  TK_TRY(dxf_put_angle(t, 50, r->oblique));
  TK_TRY(dxf_put_int16(t, 71, r->gen_flags));
  TK_TRY(dxf_put_real(t, 42, r->last_height));
  TK_TRY(dxf_put_string(t, 3, r->font));
  TK_TRY(dxf_put_string(t, 4, r->bigfont));
  t->table_counters[TBL_STYLE]++;
  return 1;
}

int dxf_write_view(tk_drawing* d, save_target* t, const view_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "VIEW"));
  TK_TRY(prefix(t, r->base, "View"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_real(t, 40, r->height));
  TK_TRY(dxf_put_point2(t, 10, r->centre));
  TK_TRY(dxf_put_real(t, 41, r->width));
  TK_TRY(dxf_put_point3(t, 11, r->direction));
  // Versions below 3 stop at the direction, so target, lens, clipping distances, twist and view
  // mode are not stored in them.
  if (t->file_version >= 3) {
    TK_TRY(dxf_put_point3(t, 12, r->target));
    TK_TRY(dxf_put_real(t, 42, r->lens));
    TK_TRY(dxf_put_real(t, 43, r->front));
    TK_TRY(dxf_put_real(t, 44, r->back));
    TK_TRY(dxf_put_angle(t, 50, r->twist));
    TK_TRY(dxf_put_int16(t, 71, r->view_mode));
  }
  if (t->file_version == 7) {
    TK_TRY(dxf_put_int16(t, 281, r->render_mode));
    TK_TRY(dxf_put_int16(t, 72, r->ucs_associated));
    // The UCS groups follow only when 72 was written as 1; any other value ends the record there.
    if (r->ucs_associated == 1) {
      TK_TRY(dxf_put_point_exact(t, 110, r->ucs_origin));
      TK_TRY(dxf_put_point_exact(t, 111, r->ucs_xaxis));
      TK_TRY(dxf_put_point_exact(t, 112, r->ucs_yaxis));
      TK_TRY(dxf_put_int16(t, 79, r->ortho_type));
      TK_TRY(dxf_put_real(t, 146, r->elevation));
      TK_TRY(dxf_put_handle(t, 345, r->ucs));
      TK_TRY(dxf_put_handle(t, 346, r->base_ucs));
    }
  }
  t->table_counters[TBL_VIEW]++;
  return 1;
}

int dxf_write_ucs(tk_drawing* d, save_target* t, const ucs_record* r, int32_t index)
{
  TK_TRY(dxf_put_string(t, 0, "UCS"));
  TK_TRY(prefix(t, r->base, "UCS"));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_point_exact(t, 10, r->origin));
  TK_TRY(dxf_put_point_exact(t, 11, r->xaxis));
  TK_TRY(dxf_put_point_exact(t, 12, r->yaxis));
  if (t->file_version == 7) {
    TK_TRY(dxf_put_int16(t, 79, r->ortho_type));
    TK_TRY(dxf_put_real(t, 146, r->elevation));
    // The base UCS matters only to an orthographic UCS, so group 346 is tied to a nonzero
    // ortho_type. Likewise 71 and 13 below form a pair that appears only with a nonzero
    // ortho_view.
    if (r->ortho_type != 0) TK_TRY(dxf_put_handle(t, 346, r->base_ucs));
    if (r->ortho_view != 0) {
      TK_TRY(dxf_put_int16(t, 71, r->ortho_view));
      TK_TRY(dxf_put_point_exact(t, 13, r->ortho_origin));
    }
  }
  t->table_counters[TBL_UCS]++;
  return 1;
}

int dxf_write_appid(save_target* t, const appid_record* r)
{
  TK_TRY(dxf_put_string(t, 0, "APPID"));
  TK_TRY(prefix(t, r->base, "RegApp"));
  // The name goes through dxf_put_string, not dxf_put_name, which is why this writer needs neither
  // the drawing nor a record index.
  TK_TRY(dxf_put_string(t, 2, r->base.name));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  t->table_counters[TBL_APPID]++;
  return 1;
}

// Both a null handle and one that matches no block give an empty string, so the caller always has
// text to write. A name that is found still belongs to the block record and must not be freed.
static const char* block_name_or_empty(tk_drawing* d, tk_handle h)
{
  if (!h) return "";
  block_record* b = find_block_by_handle(d, h);
  return b ? b->base.name : "";
}

int dxf_write_dimstyle(tk_drawing* d, save_target* t, const dimstyle_record* r, int32_t index)
{
  int R = t->file_version;
  TK_TRY(dxf_put_string(t, 0, "DIMSTYLE"));
  // The handle uses 105 because this record already uses group 5 for the dimblk name in versions
  // up to 6.
  TK_TRY(prefix(t, r->base, "DimStyle", 105));
  TK_TRY(dxf_put_name(t, d, 2, r->base.name, index));
  TK_TRY(dxf_put_int16(t, 70, r->base.flags));
  TK_TRY(dxf_put_string(t, 3, r->dimpost));
  TK_TRY(dxf_put_string(t, 4, r->dimapost));
  // Arrowhead blocks are stored by name up to version 6. Version 7 stores them by handle instead,
  // in groups 342 to 344 near the end of the record.
  if (R <= 6) {
    TK_TRY(dxf_put_string(t, 5, block_name_or_empty(d, r->dimblk)));
    TK_TRY(dxf_put_string(t, 6, block_name_or_empty(d, r->dimblk1)));
    TK_TRY(dxf_put_string(t, 7, block_name_or_empty(d, r->dimblk2)));
  }
  // In this and the arrays below, the code is the base plus the position: dimscale is 40, dimtm is
  // 48, dimtxt is 140 and dimclrt is 178. Entries may be neither moved nor inserted; the fields
  // added in version 7 use the next free code after each run, such as 79 and 148.
  const double r40[9] = {r->dimscale, r->dimasz, r->dimexo, r->dimdli, r->dimexe,
                         r->dimrnd,   r->dimdle, r->dimtp,  r->dimtm};
  for (int i = 0; i < 9; ++i) TK_TRY(dxf_put_real(t, 40 + i, r40[i]));
  const int16_t i71[8] = {r->dimtol, r->dimlim, r->dimtih, r->dimtoh, r->dimse1, r->dimse2, r->dimtad, r->dimzin};
  for (int i = 0; i < 8; ++i) TK_TRY(dxf_put_int16(t, 71 + i, i71[i]));
  if (R == 7) TK_TRY(dxf_put_int16(t, 79, r->dimazin));
  const double r140[8] = {r->dimtxt, r->dimcen, r->dimtsz, r->dimaltf, r->dimlfac, r->dimtvp, r->dimtfac, r->dimgap};
  for (int i = 0; i < 8; ++i) TK_TRY(dxf_put_real(t, 140 + i, r140[i]));
  if (R == 7) TK_TRY(dxf_put_real(t, 148, r->dimaltrnd));
  const int16_t i170[9] = {r->dimalt, r->dimaltd, r->dimtofl, r->dimsah, r->dimtix,
                           r->dimsoxd, r->dimclrd, r->dimclre, r->dimclrt};
  for (int i = 0; i < 9; ++i) TK_TRY(dxf_put_int16(t, 170 + i, i170[i]));
  if (R == 7) TK_TRY(dxf_put_int16(t, 179, r->dimadec));
  // Versions up to 4 end here, and this early exit must count the record itself because it never
  // reaches the increment at the bottom.
  if (R <= 4) {
    t->table_counters[TBL_DIMSTYLE]++;
    return 1;
  }
  // The same dimlunit value moves between codes: 270 up to version 6, 277 in version 7.
  if (R <= 6) TK_TRY(dxf_put_int16(t, 270, r->dimlunit));
  TK_TRY(dxf_put_int16(t, 271, r->dimdec));
  TK_TRY(dxf_put_int16(t, 272, r->dimtdec));
  TK_TRY(dxf_put_int16(t, 273, r->dimaltu));
  TK_TRY(dxf_put_int16(t, 274, r->dimalttd));
  TK_TRY(dxf_put_int16(t, 275, r->dimaunit));
  if (R == 7) {
    TK_TRY(dxf_put_int16(t, 276, r->dimfrac));
    TK_TRY(dxf_put_int16(t, 277, r->dimlunit));
    TK_TRY(dxf_put_int16(t, 278, r->dimdsep));
    TK_TRY(dxf_put_int16(t, 279, r->dimtmove));
  }
  const int16_t i280[7] = {r->dimjust, r->dimsd1, r->dimsd2, r->dimtolj, r->dimtzin, r->dimaltz, r->dimalttz};
  for (int i = 0; i < 7; ++i) TK_TRY(dxf_put_int16(t, 280 + i, i280[i]));
  // Older files hold one combined fit value where version 7 writes dimtmove separately as 279.
  // With dimtmove 1 and dimfit 3 the group holds 4; the cast keeps the sum within 0 to 255.
  if (R <= 6) TK_TRY(dxf_put_int16(t, 287, int16_t(uint8_t(r->dimtmove + r->dimfit))));
  TK_TRY(dxf_put_int16(t, 288, r->dimupt));
  TK_TRY(dxf_put_handle(t, 340, r->dimtxsty));
  if (R == 7) {
    if (r->dimldrblk) TK_TRY(dxf_put_handle(t, 341, r->dimldrblk));
    if (r->dimblk) TK_TRY(dxf_put_handle(t, 342, r->dimblk));
    if (r->dimblk1) TK_TRY(dxf_put_handle(t, 343, r->dimblk1));
    if (r->dimblk2) TK_TRY(dxf_put_handle(t, 344, r->dimblk2));
    TK_TRY(dxf_put_int16(t, 371, r->dimlwd));
    TK_TRY(dxf_put_int16(t, 372, r->dimlwe));
  }
  t->table_counters[TBL_DIMSTYLE]++;
  return 1;
}

// The name is a parameter so that the caller can write one that differs from r->base.name. The
// reactor list passed on is empty, so a block record never gets a reactors group. Layout, preview
// and insert references are limited to version 7.
int dxf_write_block_record(tk_drawing* d, save_target* t, const block_record* r, const char* name, int32_t index)
{
  static const std::vector<tk_handle> none;
  TK_TRY(dxf_put_string(t, 0, "BLOCK_RECORD"));
  TK_TRY(dxf_write_record_prefix(t, r->base.handle, 5, "Block", r->base.xdict, none));
  TK_TRY(dxf_put_name(t, d, 2, name, index));
  if (t->file_version == 7) {
    TK_TRY(dxf_put_handle(t, 340, r->layout));
    // The preview is split into pieces of at most 127 bytes, so 300 bytes become 127, 127 and 46.
    // An empty preview writes no 310 group.
    if (!r->preview.bytes.empty())
      TK_TRY(dxf_put_binary(t, 310, r->preview.bytes.data(), r->preview.bytes.size(), 127));
    if (!r->block_refs.empty()) {
      TK_TRY(dxf_put_string(t, 102, "{BLKREFS"));
      for (tk_handle h : r->block_refs) TK_TRY(dxf_put_handle(t, 331, h));
      TK_TRY(dxf_put_string(t, 102, "}"));
    }
  }
  // Extended data must close the record, after the last ordinary group.
  TK_TRY(dxf_write_record_xdata(d, t, &r->base.xdata));
  t->table_counters[TBL_BLOCK]++;
  return 1;
}

// ---- CLASSES ----

namespace {

// Maps a class's DXF name to the application string and the flags written for it. Quotation marks
// inside some app strings are part of the value and reach the file.
struct class_substitute {
  const char* name;
  const char* app;
  int32_t flags;
};

const class_substitute k_r14_classes[] = {
    {"LWPOLYLINE", "\"AutoCAD\"", 0},
    {"IMAGE", "ISM", 127},
    {"OLE2FRAME", "\"\"", 0},
    {"HATCH", "\"ACAD_SEDONA\"", 0},
    {"DICTIONARYVAR", "\"AutoCAD\"", 0},
    {"RASTERVARIABLES", "ISM", 0},
    {"IMAGEDEF", "ISM", 0},
    {"IMAGEDEF_REACTOR", "ISM", 1},
    {"IDBUFFER", "\"Acad\"", 0},
    {"SPATIAL_FILTER", "\"Acad\"", 0},
    {"XRECORD", "\"<Built In>\"", 0},
    {"SORTENTSTABLE", "\"AutoCAD\"", 0},
    {"LAYER_INDEX", "\"Acad\"", 0},
    {"SPATIAL_INDEX", "\"Acad\"", 0},
    {"OBJECT_PTR", "\"ASE-LPNTableRecord\"", 1},
    {"LAYOUT", "\"AutoCAD 2000\"", 1},
    {"PLOTSETTINGS", "\"AutoCAD 2000\"", 1},
    {"ACDBDICTIONARYWDFLT", "\"AutoCAD 2000\"", 1},
    {"ACDBPLACEHOLDER", "\"AutoCAD 2000\"", 1},
    {"VBA_PROJECT", "\"acadvba\"", 1},
    {"WIPEOUT", TK_WIPEOUT_APP, 127},
    {"WIPEOUTVARIABLES", TK_WIPEOUT_APP, 0},
    {"RTEXT", TK_RTEXT_APP, 0},
    {"ARCALIGNEDTEXT", TK_ATEXT_APP, 0},
};

// Application and flags are separate parameters because they may come from the substitute table
// and not from the record. Group 281 is 1 only for an item_class_id of 498 and 0 for every other
// value.
int write_class(save_target* t, const class_record* c, const char* app, int32_t flags)
{
  TK_TRY(dxf_put_string(t, 0, "CLASS"));
  TK_TRY(dxf_put_string(t, 1, c->dxf_name));
  TK_TRY(dxf_put_string(t, 2, c->class_name));
  TK_TRY(dxf_put_string(t, 3, app));
  TK_TRY(dxf_put_int32(t, 90, flags));
  TK_TRY(dxf_put_int16(t, 280, c->was_zombie));
  return dxf_put_int16(t, 281, c->item_class_id == 498 ? 1 : 0);
}

}  // namespace

// Searches without regard to case and stops at the first match, storing the table's flags in
// *version. On a miss it returns 0 and leaves both outputs untouched, which dxf_write_class_r13
// relies on.
int class_substitute_r14(const char* dxf_name, const char** app, int32_t* version)
{
  for (const class_substitute& s : k_r14_classes)
    if (tk_stricmp(s.name, dxf_name) == 0) {
      *app = s.app;
      *version = s.flags;
      return 1;
    }
  return 0;
}

int dxf_write_class_r13(save_target* t, const class_record* c)
{
  const char* app = c->app_name;
  // The cast to an unsigned 16-bit value prevents sign extension: the bits 0xFFFF are written as
  // 65535, not as -1.
  int32_t flags = uint16_t(c->proxy_flags);
  // The result can be ignored because app and flags already hold the record's own values, which
  // survive when the class is not in the table. "IMAGE", for example, gets "ISM" and 127 in place
  // of its stored values.
  class_substitute_r14(c->dxf_name, &app, &flags);
  return write_class(t, c, app, flags);
}

int dxf_write_class_r2000(save_target* t, const class_record* c)
{
  return write_class(t, c, c->app_name, uint16_t(c->proxy_flags));
}

// Loads the block's data into the target for the entity writes that follow, so it must run before
// the BLOCK entity is written. The owner handle is set by a call that takes no target, so it is
// state shared beyond t. Here b must not be null.
void dxf_set_current_block(save_target* t, const block_record* b, const char* name, int16_t position)
{
  tk_copy(t->block_name, sizeof t->block_name, name);
  dxf_set_entity_owner(b->base.handle);
  t->block_flags = b->base.flags;
  // The overlay bit is added to the copy in the target, from version 6 on; the drawing's record
  // keeps its flags. Flags of 4 on an overlay block become 12.
  if (t->file_version >= 6 && b->overlay) t->block_flags |= 8;
  t->block_index = position;
  tk_copy(t->block_description, sizeof t->block_description, b->description.c_str());
  t->block_flags2 = b->flags2;
}

// Writes the BLOCK entity of a model or paper space block and directly after it the ENDBLK, with
// no entities between them. An unknown block handle fails before anything is written.
int dxf_write_space_block(tk_drawing* d, save_target* t, tk_handle block, tk_handle block_entity,
                          tk_handle endblk_entity, int paper)
{
  block_record* b = find_block_by_handle(d, block);
  if (!b) return tk_fail(TKE_BLOCK_NOT_FOUND);
  dxf_set_current_block(t, b, b->base.name, 0);
  entity_header h;
  entity_body body;
  h.type = ET_BLOCK;
  // init_entity runs with current_block set to this block's index, found by pointer distance from
  // the start of the blocks array. It is put back to -1 at once, before any writing that could
  // fail, so an error exit cannot leave the drawing pointing at this block.
  d->current_block = int32_t(b - d->blocks.data());
  init_entity(d, &h, &body);
  d->current_block = -1;
  // Handle and paper flag are set after init_entity so that the initialisation cannot overwrite
  // them; the same order is repeated for the ENDBLK below.
  h.handle = block_entity;
  if (paper) h.flags |= 1;
  // Names must be resolved into the target before dxf_write_entity is called for the same header
  // and body.
  TK_TRY(dxf_resolve_entity_names(d, t, &h, &body));
  TK_TRY(dxf_write_entity(d, t, &h, &body));
  // The header and body are reused for the ENDBLK, so the type is changed and init_entity runs
  // again before the second handle is set.
  h.type = ET_ENDBLK;
  init_entity(d, &h, &body);
  h.handle = endblk_entity;
  if (paper) h.flags |= 1;
  TK_TRY(dxf_resolve_entity_names(d, t, &h, &body));
  return dxf_write_entity(d, t, &h, &body);
}
