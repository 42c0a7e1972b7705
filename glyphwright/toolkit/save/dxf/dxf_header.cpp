// DXF HEADER section.
#include <cstring>
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Writes the HEADER section of a DXF file as a fixed sequence of variable names and values,
// leaving variables out or adding them according to the target's release number R.
// dxf_write_header opens the section, writes the version, extents and drawing modes itself, then
// hands over to write_dims and write_rest before closing it. hdr_ctx carries the drawing, target,
// header record and R between them; it borrows the pointers and owns nothing. Names of current
// records (layer, style, dimension style and so on) come from the cur_ fields of the save target,
// so those must be filled before the header is written. Success is reported as 1 throughout, and
// handle settings are passed on through the target.
struct hdr_ctx {
  tk_drawing* d;
  save_target* t;
  header_record* h;
  int R;
};

// The two arrays run in parallel: names[i] labels the value that values[i] points to, and n must
// not exceed the length of either. The values are read through the pointers at the moment of
// writing, so a header field changed before the call is written with its new value.
int put_flags(save_target* t, const char* const* names, const int16_t* const* values, int n)
{
  for (int i = 0; i < n; ++i) TK_TRY(dxf_put_hdr_flag(t, names[i], *values[i]));
  return 1;
}

// Reads p[0] and p[1] for a variable whose first coordinate goes under group 10.
int put_2d(save_target* t, const char* name, const double* p) { return dxf_put_hdr_point2(t, name, 10, p); }

// Writes the variable name under group 9, then x, y and optionally z under 10, 20 and 30. With
// with_z at 0 the third group is left out altogether, not written as zero, which is how the older
// releases get flat points from the same three-element field.
int put_point(save_target* t, const char* name, const double* p, int with_z)
{
  TK_TRY(dxf_put_string(t, 9, name));
  TK_TRY(dxf_put_real(t, 10, p[0]));
  TK_TRY(dxf_put_real(t, 20, p[1]));
  if (with_z) TK_TRY(dxf_put_real(t, 30, p[2]));
  return 1;
}

// Both a zero handle and a handle with no matching block give an empty string, so callers can pass
// the result on without a null test. Otherwise the pointer leads into the block record itself and
// is valid only as long as that record stays in place.
const char* block_name_of(tk_drawing* d, tk_handle h)
{
  if (!h) return "";
  block_record* b = find_block_by_handle(d, h);
  return b ? b->base.name : "";
}

// Writes a variable that refers to a table record. The text comes from name, while h serves only
// to find the record's index in the given table, so the two must describe the same record.
int put_name(hdr_ctx& c, const char* var, int code, const char* name, int table, tk_handle h)
{
  int32_t index = h ? record_index(c.d, table, h) : 0;
  // A handle that is not found in the table gives a negative index; it is treated like a zero
  // handle, and the name still goes out with index 0.
  if (index < 0) index = 0;
  return dxf_put_string(c.t, 9, var) && dxf_put_name(c.t, c.d, code, name, index);
}

// Folds the separate DIMLUNIT and DIMFRAC settings into the single unit number used when R is 5 or
// 6. DIMLUNIT 4 with DIMFRAC 2 gives 6, and 5 with DIMFRAC 2 gives 7; with another DIMFRAC they
// stay 4 and 5. Since 6 and 7 are taken that way, an incoming DIMLUNIT of 6 has to move to 8.
// Other values pass unchanged.
int16_t dimunit_r14(header_record* h)
{
  int16_t u = h->DIMLUNIT;
  if ((u == 4 || u == 5) && h->DIMFRAC == 2) return int16_t(u + 2);
  if (u == 6) return 8;
  return u;
}

// Writes the dimension variables in layers: a base set for all releases, then additions from R 1,
// 3, 4 and 5 upward, and a last set for R 7 alone. A new variable belongs in the layer of the
// first release that knows it, because the thresholds are the sole thing keeping it out of older
// files.
int write_dims(hdr_ctx& c)
{
  save_target* t = c.t;
  header_record* h = c.h;
  int R = c.R;
  TK_TRY(dxf_put_hdr_real(t, "$DIMSCALE", h->DIMSCALE));
  TK_TRY(dxf_put_hdr_real(t, "$DIMASZ", h->DIMASZ));
  TK_TRY(dxf_put_hdr_real(t, "$DIMEXO", h->DIMEXO));
  TK_TRY(dxf_put_hdr_real(t, "$DIMDLI", h->DIMDLI));
  TK_TRY(dxf_put_hdr_real(t, "$DIMRND", h->DIMRND));
  TK_TRY(dxf_put_hdr_real(t, "$DIMDLE", h->DIMDLE));
  TK_TRY(dxf_put_hdr_real(t, "$DIMEXE", h->DIMEXE));
  TK_TRY(dxf_put_hdr_real(t, "$DIMTP", h->DIMTP));
  TK_TRY(dxf_put_hdr_real(t, "$DIMTM", h->DIMTM));
  TK_TRY(dxf_put_hdr_real(t, "$DIMTXT", h->DIMTXT));
  TK_TRY(dxf_put_hdr_real(t, "$DIMCEN", h->DIMCEN));
  TK_TRY(dxf_put_hdr_real(t, "$DIMTSZ", h->DIMTSZ));
  // Names and value pointers must stay in the same order, and the count of 8 passed below must
  // follow if an entry is added or removed; nothing checks them against each other.
  const char* n30[] = {"$DIMTOL", "$DIMLIM", "$DIMTIH", "$DIMTOH", "$DIMSE1", "$DIMSE2", "$DIMTAD", "$DIMZIN"};
  const int16_t* v30[] = {&h->DIMTOL, &h->DIMLIM, &h->DIMTIH, &h->DIMTOH,
                          &h->DIMSE1, &h->DIMSE2, &h->DIMTAD, &h->DIMZIN};
  TK_TRY(put_flags(t, n30, v30, 8));
  // The header stores the arrow block as a handle, so its name is looked up here. With no block
  // set, the variable is still written, with an empty name.
  TK_TRY(put_name(c, "$DIMBLK", 1, block_name_of(c.d, h->DIMBLK), TBL_BLOCK, h->DIMBLK));
  if (R >= 1) {
    TK_TRY(dxf_put_hdr_flag(t, "$DIMASO", h->DIMASO));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMSHO", h->DIMSHO));
    TK_TRY(dxf_put_hdr_string(t, "$DIMPOST", 1, h->DIMPOST));
    TK_TRY(dxf_put_hdr_string(t, "$DIMAPOST", 1, h->DIMAPOST));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMALT", h->DIMALT));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMALTD", h->DIMALTD));
    TK_TRY(dxf_put_hdr_real(t, "$DIMALTF", h->DIMALTF));
    TK_TRY(dxf_put_hdr_real(t, "$DIMLFAC", h->DIMLFAC));
  }
  if (R >= 3) {
    TK_TRY(dxf_put_hdr_flag(t, "$DIMTOFL", h->DIMTOFL));
    TK_TRY(dxf_put_hdr_real(t, "$DIMTVP", h->DIMTVP));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMTIX", h->DIMTIX));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMSOXD", h->DIMSOXD));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMSAH", h->DIMSAH));
    TK_TRY(put_name(c, "$DIMBLK1", 1, block_name_of(c.d, h->DIMBLK1), TBL_BLOCK, h->DIMBLK1));
    TK_TRY(put_name(c, "$DIMBLK2", 1, block_name_of(c.d, h->DIMBLK2), TBL_BLOCK, h->DIMBLK2));
  }
  if (R >= 4) {
    // Here the text is taken from the save target and the index from the header's handle, unlike
    // the arrow blocks above, whose name and index both come from the handle.
    TK_TRY(put_name(c, "$DIMSTYLE", 2, t->cur_dimstyle, TBL_DIMSTYLE, h->DIMSTYLE));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMCLRD", h->DIMCLRD));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMCLRE", h->DIMCLRE));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMCLRT", h->DIMCLRT));
    TK_TRY(dxf_put_hdr_real(t, "$DIMTFAC", h->DIMTFAC));
    TK_TRY(dxf_put_hdr_real(t, "$DIMGAP", h->DIMGAP));
  }
  if (R >= 5) {
    // Seven names matched by position with the seven pointers on the next line, under the same
    // rule as the base set above.
    const char* n43[] = {"$DIMJUST", "$DIMSD1", "$DIMSD2", "$DIMTOLJ", "$DIMTZIN", "$DIMALTZ", "$DIMALTTZ"};
    const int16_t* v43[] = {&h->DIMJUST, &h->DIMSD1, &h->DIMSD2, &h->DIMTOLJ, &h->DIMTZIN, &h->DIMALTZ, &h->DIMALTTZ};
    TK_TRY(put_flags(t, n43, v43, 7));
    // R 5 and 6 have one fit variable where R 7 has DIMTMOVE and DIMATFIT, so their sum is
    // written: 1 and 3 give 4. The cast through uint8_t keeps the low eight bits of the sum.
    if (R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$DIMFIT", int16_t(uint8_t(h->DIMTMOVE + h->DIMATFIT))));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMUPT", h->DIMUPT));
    if (R <= 6) {
      // The converted unit is stored back into the header record as well as written, so saving
      // with R 5 or 6 changes h->DIMUNIT. DIMLUNIT and DIMFRAC, from which it is derived, are left
      // as they were, and repeating the save gives the same result.
      h->DIMUNIT = dimunit_r14(h);
      TK_TRY(dxf_put_hdr_flag(t, "$DIMUNIT", h->DIMUNIT));
    }
    TK_TRY(dxf_put_hdr_flag(t, "$DIMDEC", h->DIMDEC));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMTDEC", h->DIMTDEC));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMALTU", h->DIMALTU));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMALTTD", h->DIMALTTD));
    TK_TRY(put_name(c, "$DIMTXSTY", 7, t->cur_dimtxsty, TBL_STYLE, h->DIMTXSTY));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMAUNIT", h->DIMAUNIT));
  }
  // These are the split forms of settings that were written in combined form for R 5 and 6:
  // DIMLUNIT and DIMFRAC replace DIMUNIT, and DIMATFIT and DIMTMOVE replace DIMFIT. The tests for
  // R <= 6 above and R == 7 here keep both forms from appearing in one file.
  if (R == 7) {
    TK_TRY(dxf_put_hdr_flag(t, "$DIMADEC", h->DIMADEC));
    TK_TRY(dxf_put_hdr_real(t, "$DIMALTRND", h->DIMALTRND));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMAZIN", h->DIMAZIN));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMDSEP", h->DIMDSEP));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMATFIT", h->DIMATFIT));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMFRAC", h->DIMFRAC));
    TK_TRY(dxf_put_hdr_string(t, "$DIMLDRBLK", 1, h->DIMLDRBLK));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMLUNIT", h->DIMLUNIT));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMLWD", h->DIMLWD));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMLWE", h->DIMLWE));
    TK_TRY(dxf_put_hdr_flag(t, "$DIMTMOVE", h->DIMTMOVE));
  }
  return 1;
}

// Writes the six origins belonging to the orthographic views, for model space or, with paper
// nonzero, for paper space. The prefix and the paper flag are independent arguments, so the caller
// has to keep them in step: "$UCS" with 0, "$PUCS" with 1.
int write_ucs_orthos(save_target* t, const char* prefix, header_record* h, int paper)
{
  static const char* const sides[6] = {"TOP", "BOTTOM", "LEFT", "RIGHT", "FRONT", "BACK"};
  const double* pts[6];
  if (paper) {
    const double* p[6] = {h->PUCSORGTOP, h->PUCSORGBOTTOM, h->PUCSORGLEFT,
                          h->PUCSORGRIGHT, h->PUCSORGFRONT, h->PUCSORGBACK};
    // This copies six pointers, not coordinates. The local array p ends with its branch, but the
    // points it refers to live in the header record, so pts stays usable in the loop. Both
    // branches must list the points in the order of sides.
    std::memcpy(pts, p, sizeof pts);
  } else {
    const double* p[6] = {h->UCSORGTOP, h->UCSORGBOTTOM, h->UCSORGLEFT,
                          h->UCSORGRIGHT, h->UCSORGFRONT, h->UCSORGBACK};
    std::memcpy(pts, p, sizeof pts);
  }
  for (int i = 0; i < 6; ++i) {
    char name[32];
    // Prefix "$UCS" and side "TOP" give "$UCSORGTOP". The longest name, "$PUCSORGBOTTOM", has 14
    // characters and fits the buffer with room to spare.
    std::snprintf(name, sizeof name, "%sORG%s", prefix, sides[i]);
    TK_TRY(dxf_put_hdr_point3_exact(t, name, pts[i]));
  }
  return 1;
}

// Writes the general variables that follow the dimension settings. X is the caller's extended flag
// and matters only for R 4, where it adds a few variables. Ranges such as R <= 2 mark variables
// dropped later, and R >= 5 those that came in later, so a release bound must be checked at both
// ends when one is moved.
int write_rest(hdr_ctx& c, int X)
{
  save_target* t = c.t;
  header_record* h = c.h;
  int R = c.R;
  TK_TRY(dxf_put_hdr_flag(t, "$LUNITS", h->LUNITS));
  TK_TRY(dxf_put_hdr_flag(t, "$LUPREC", h->LUPREC));
  if (R <= 4) {
    TK_TRY(dxf_put_hdr_flag(t, "$AXISMODE", h->AXISMODE));
    TK_TRY(put_2d(t, "$AXISUNIT", h->AXISUNIT));
  }
  TK_TRY(dxf_put_hdr_real(t, "$SKETCHINC", h->SKETCHINC));
  TK_TRY(dxf_put_hdr_real(t, "$FILLETRAD", h->FILLETRAD));
  TK_TRY(dxf_put_hdr_flag(t, "$AUNITS", h->AUNITS));
  TK_TRY(dxf_put_hdr_flag(t, "$AUPREC", h->AUPREC));
  TK_TRY(dxf_put_hdr_string(t, "$MENU", 1, h->MENU));
  TK_TRY(dxf_put_hdr_real(t, "$ELEVATION", h->ELEVATION));
  if (R >= 4) TK_TRY(dxf_put_hdr_real(t, "$PELEVATION", h->PELEVATION));
  TK_TRY(dxf_put_hdr_real(t, "$THICKNESS", h->THICKNESS));
  if (R <= 2) TK_TRY(dxf_put_hdr_point3(t, "$VIEWDIR", h->VIEWDIR));
  TK_TRY(dxf_put_hdr_flag(t, "$LIMCHECK", h->LIMCHECK));
  if (R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$BLIPMODE", h->BLIPMODE));
  TK_TRY(dxf_put_hdr_real(t, "$CHAMFERA", h->CHAMFERA));
  TK_TRY(dxf_put_hdr_real(t, "$CHAMFERB", h->CHAMFERB));
  if (R >= 5) {
    TK_TRY(dxf_put_hdr_real(t, "$CHAMFERC", h->CHAMFERC));
    TK_TRY(dxf_put_hdr_real(t, "$CHAMFERD", h->CHAMFERD));
  }
  if (R <= 2) TK_TRY(dxf_put_hdr_flag(t, "$FASTZOOM", h->FASTZOOM));
  TK_TRY(dxf_put_hdr_flag(t, "$SKPOLY", h->SKPOLY));
  // The last argument tells two sorts of time apart: 0 for a moment, such as creation or update,
  // and 1 for an elapsed time, such as the editing time and user timer below.
  TK_TRY(dxf_put_hdr_date(t, "$TDCREATE", h->TDCREATE, 0));
  if (R == 7) TK_TRY(dxf_put_hdr_date(t, "$TDUCREATE", h->TDUCREATE, 0));
  TK_TRY(dxf_put_hdr_date(t, "$TDUPDATE", h->TDUPDATE, 0));
  if (R == 7) TK_TRY(dxf_put_hdr_date(t, "$TDUUPDATE", h->TDUUPDATE, 0));
  TK_TRY(dxf_put_hdr_date(t, "$TDINDWG", h->TDINDWG, 1));
  TK_TRY(dxf_put_hdr_date(t, "$TDUSRTIMER", h->TDUSRTIMER, 1));
  TK_TRY(dxf_put_hdr_flag(t, "$USRTIMER", h->USRTIMER));
  TK_TRY(dxf_put_hdr_angle(t, "$ANGBASE", h->ANGBASE));
  TK_TRY(dxf_put_hdr_flag(t, "$ANGDIR", h->ANGDIR));
  TK_TRY(dxf_put_hdr_flag(t, "$PDMODE", h->PDMODE));
  TK_TRY(dxf_put_hdr_real(t, "$PDSIZE", h->PDSIZE));
  TK_TRY(dxf_put_hdr_real(t, "$PLINEWID", h->PLINEWID));
  if (R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$COORDS", h->COORDS));
  if (R >= 2) TK_TRY(dxf_put_hdr_flag(t, "$SPLFRAME", h->SPLFRAME));
  if (R >= 3) TK_TRY(dxf_put_hdr_flag(t, "$SPLINETYPE", h->SPLINETYPE));
  if (R >= 2) TK_TRY(dxf_put_hdr_flag(t, "$SPLINESEGS", h->SPLINESEGS));
  if (R >= 2 && R <= 6) {
    TK_TRY(dxf_put_hdr_flag(t, "$ATTDIA", h->ATTDIA));
    TK_TRY(dxf_put_hdr_flag(t, "$ATTREQ", h->ATTREQ));
  }
  // The target's handle settings are taken from the header for every release that gets here, even
  // those whose files carry neither variable. They have to be set before dxf_write_handseed below,
  // which reads the seed from the target and not from the header record.
  t->handles_enabled = uint8_t(h->HANDLING != 0);
  t->handle_seed = h->HANDSEED;
  if (R >= 3 && R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$HANDLING", h->HANDLING));
  if (R >= 3) TK_TRY(dxf_write_handseed(t));
  if (R >= 3) {
    TK_TRY(dxf_put_hdr_flag(t, "$SURFTAB1", h->SURFTAB1));
    TK_TRY(dxf_put_hdr_flag(t, "$SURFTAB2", h->SURFTAB2));
    TK_TRY(dxf_put_hdr_flag(t, "$SURFTYPE", h->SURFTYPE));
    TK_TRY(dxf_put_hdr_flag(t, "$SURFU", h->SURFU));
    TK_TRY(dxf_put_hdr_flag(t, "$SURFV", h->SURFV));
  }
  if (R == 3) TK_TRY(dxf_put_hdr_flag(t, "$FLATLAND", h->FLATLAND));
  if (R == 7) TK_TRY(dxf_put_hdr_string(t, "$UCSBASE", 2, ""));
  if (R >= 3) {
    // This name goes through put_name and so gets a table index; the paper space name further down
    // is written as a plain string from the target.
    TK_TRY(put_name(c, "$UCSNAME", 2, t->cur_ucs, TBL_UCS, h->UCSNAME));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$UCSORG", h->UCSORG));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$UCSXDIR", h->UCSXDIR));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$UCSYDIR", h->UCSYDIR));
  }
  if (R == 7) {
    TK_TRY(dxf_put_hdr_string(t, "$UCSORTHOREF", 2, ""));
    TK_TRY(dxf_put_hdr_flag(t, "$UCSORTHOVIEW", h->UCSORTHOVIEW));
    TK_TRY(write_ucs_orthos(t, "$UCS", h, 0));
    TK_TRY(dxf_put_hdr_string(t, "$PUCSBASE", 2, ""));
  }
  if (R >= 4) {
    TK_TRY(dxf_put_hdr_string(t, "$PUCSNAME", 2, t->cur_pucs));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$PUCSORG", h->PUCSORG));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$PUCSXDIR", h->PUCSXDIR));
    TK_TRY(dxf_put_hdr_point3_exact(t, "$PUCSYDIR", h->PUCSYDIR));
  }
  if (R == 7) {
    TK_TRY(dxf_put_hdr_string(t, "$PUCSORTHOREF", 2, ""));
    TK_TRY(dxf_put_hdr_flag(t, "$PUCSORTHOVIEW", h->PUCSORTHOVIEW));
    TK_TRY(write_ucs_orthos(t, "$PUCS", h, 1));
  }
  // The numbered fields are gathered into arrays so that one loop can build their names: index 0
  // gives "$USERI1" and index 4 gives "$USERI5". Two loops are used so that the five integers come
  // out together before the five reals.
  const int16_t useri[5] = {h->USERI1, h->USERI2, h->USERI3, h->USERI4, h->USERI5};
  const double userr[5] = {h->USERR1, h->USERR2, h->USERR3, h->USERR4, h->USERR5};
  for (int i = 0; i < 5; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "$USERI%d", i + 1);
    TK_TRY(dxf_put_hdr_flag(t, name, useri[i]));
  }
  for (int i = 0; i < 5; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "$USERR%d", i + 1);
    TK_TRY(dxf_put_hdr_real(t, name, userr[i]));
  }
  if (R >= 3) TK_TRY(dxf_put_hdr_flag(t, "$WORLDVIEW", h->WORLDVIEW));
  if (R >= 4) {
    TK_TRY(dxf_put_hdr_flag(t, "$SHADEDGE", h->SHADEDGE));
    TK_TRY(dxf_put_hdr_flag(t, "$SHADEDIF", h->SHADEDIF));
    TK_TRY(dxf_put_hdr_flag(t, "$TILEMODE", h->TILEMODE));
    TK_TRY(dxf_put_hdr_flag(t, "$MAXACTVP", h->MAXACTVP));
    TK_TRY(dxf_put_hdr_point3(t, "$PINSBASE", h->PINSBASE));
    TK_TRY(dxf_put_hdr_flag(t, "$PLIMCHECK", h->PLIMCHECK));
    TK_TRY(dxf_put_hdr_point3(t, "$PEXTMIN", h->PEXTMIN));
    TK_TRY(dxf_put_hdr_point3(t, "$PEXTMAX", h->PEXTMAX));
    TK_TRY(put_2d(t, "$PLIMMIN", h->PLIMMIN));
    TK_TRY(put_2d(t, "$PLIMMAX", h->PLIMMAX));
    TK_TRY(dxf_put_hdr_flag(t, "$UNITMODE", h->UNITMODE));
    TK_TRY(dxf_put_hdr_flag(t, "$VISRETAIN", h->VISRETAIN));
  }
  // R 4 gets these three variables only in an extended save; from R 5 they are written regardless
  // of X.
  if (R >= 5 || (R == 4 && X)) {
    TK_TRY(dxf_put_hdr_flag(t, "$PLINEGEN", h->PLINEGEN));
    TK_TRY(dxf_put_hdr_flag(t, "$PSLTSCALE", h->PSLTSCALE));
    TK_TRY(dxf_put_hdr_flag(t, "$TREEDEPTH", h->TREEDEPTH));
  }
  if (R == 5 || R == 6) TK_TRY(dxf_put_hdr_flag(t, "$PICKSTYLE", h->PICKSTYLE));
  if (R >= 5) {
    TK_TRY(dxf_put_hdr_string(t, "$CMLSTYLE", 2, t->cur_mlstyle));
    TK_TRY(dxf_put_hdr_flag(t, "$CMLJUST", h->CMLJUST));
    TK_TRY(dxf_put_hdr_real(t, "$CMLSCALE", h->CMLSCALE));
  }
  if (R >= 6) {
    TK_TRY(dxf_put_hdr_flag(t, "$PROXYGRAPHICS", h->PROXYGRAPHICS));
    TK_TRY(dxf_put_hdr_flag(t, "$MEASUREMENT", h->MEASUREMENT));
  }
  // For R 5 the PROXYGRAPHICS field goes out under the name $SAVEIMAGES; from R 6 the same field
  // is written above under its own name. The two conditions do not overlap, so a file has one or
  // the other.
  if (R == 5) TK_TRY(dxf_put_hdr_flag(t, "$SAVEIMAGES", h->PROXYGRAPHICS));
  if (R == 7) {
    // The variables in this group need particular group codes, so the code is passed along with
    // the value: 290 for the on/off bytes, 280 for small integers, 370 for the lineweight. A
    // reader goes by the code to interpret the value, so it must match the variable.
    TK_TRY(dxf_put_hdr_int16(t, "$CELWEIGHT", 370, h->CELWEIGHT));
    TK_TRY(dxf_put_hdr_int16(t, "$ENDCAPS", 280, h->ENDCAPS));
    TK_TRY(dxf_put_hdr_int16(t, "$JOINSTYLE", 280, h->JOINSTYLE));
    TK_TRY(dxf_put_hdr_byte(t, "$LWDISPLAY", 290, h->LWDISPLAY));
    TK_TRY(dxf_put_hdr_flag(t, "$INSUNITS", h->INSUNITS));
    TK_TRY(dxf_put_hdr_string(t, "$HYPERLINKBASE", 1, h->HYPERLINKBASE));
    TK_TRY(dxf_put_hdr_string(t, "$STYLESHEET", 1, h->STYLESHEET));
    TK_TRY(dxf_put_hdr_byte(t, "$XEDIT", 290, h->XEDIT));
    TK_TRY(dxf_put_hdr_int16(t, "$CEPSNTYPE", 380, h->CEPSNTYPE));
    TK_TRY(dxf_put_hdr_byte(t, "$PSTYLEMODE", 290, h->PSTYLEMODE));
    TK_TRY(dxf_put_hdr_string(t, "$FINGERPRINTGUID", 2, h->FINGERPRINTGUID));
    TK_TRY(dxf_put_hdr_string(t, "$VERSIONGUID", 2, h->VERSIONGUID));
    TK_TRY(dxf_put_hdr_byte(t, "$EXTNAMES", 290, h->EXTNAMES));
    TK_TRY(dxf_put_hdr_real(t, "$PSVPSCALE", h->PSVPSCALE));
  }
  if (R == 4 && X) TK_TRY(dxf_put_hdr_string(t, "$DWGCODEPAGE", 3, codepage_name(h->DWGCODEPAGE)));
  return 1;
}

}  // namespace

// Takes the seed from the target, so t->handle_seed must hold its value before the call;
// write_rest sets it just before calling this.
int dxf_write_handseed(save_target* t)
{
  return dxf_put_string(t, 9, "$HANDSEED") && dxf_put_handle(t, 5, t->handle_seed);
}

// Entry point for the section. The header mode M in g_tk decides how much is written: 0 gives the
// full header, 1 the version variables and extents, 2 the extents alone.
int dxf_write_header(tk_drawing* d, save_target* t, header_record* h, int extended)
{
  // The mark that opens a binary DXF file: 18 characters of text, carriage return, line feed, 0x1A
  // and a zero byte, 22 in all. The closing zero is part of the mark, which is why the length is
  // given explicitly. It must come before the first group; text output does not get it.
  static const uint8_t sentinel[22] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'B', 'i', 'n',
                                       'a', 'r', 'y', ' ', 'D', 'X', 'F', '\r', '\n', 0x1A, 0};
  if (t->output_kind == OUT_BINARY_DXF) TK_TRY(dwg_write_bytes(sentinel, 22, &t->file));
  hdr_ctx c{d, t, h, t->file_version};
  int R = c.R, M = g_tk.header_mode;
  TK_TRY(dxf_begin_section(t, "HEADER"));
  if (M != 2) TK_TRY(dxf_put_hdr_string(t, "$ACADVER", 1, release_text_of(int16_t(R))));
  // Saving as R 7 writes the fixed maintenance number 6, whatever the header holds; R 6 writes the
  // header's own number.
  if (R >= 6 && M != 2) TK_TRY(dxf_put_hdr_flag(t, "$ACADMAINTVER", R == 7 ? int16_t(6) : h->ACADMAINTVER));
  if (R >= 3 && M == 0) {
    char cp[32];
    // The name is copied to a local buffer because upper_ascii changes it in place. R 3 to 5 keep
    // the spelling that codepage_name returns, and R 6 and 7 get it in capitals.
    tk_copy(cp, sizeof cp, codepage_name(h->DWGCODEPAGE));
    if (R >= 6) upper_ascii(cp, h->DWGCODEPAGE);
    TK_TRY(dxf_put_hdr_string(t, "$DWGCODEPAGE", 3, cp));
  }
  // The insertion base gains its z value at R 3, one release before the extents below do, so the
  // two conditions are not interchangeable.
  if (M == 0) TK_TRY(put_point(t, "$INSBASE", h->INSBASE, R >= 3));
  TK_TRY(put_point(t, "$EXTMIN", h->EXTMIN, R >= 4));
  TK_TRY(put_point(t, "$EXTMAX", h->EXTMAX, R >= 4));
  // The reduced modes stop here but still close the section, so that the file stays well formed.
  // The dimension and general variables are not reached, and with them the updates to h->DIMUNIT
  // and to the target's handle fields.
  if (M == 1 || M == 2) return dxf_end_section(t);
  TK_TRY(put_2d(t, "$LIMMIN", h->LIMMIN));
  TK_TRY(put_2d(t, "$LIMMAX", h->LIMMAX));
  // View, snap and grid settings are header variables only up to R 3; later releases get none of
  // them here.
  if (R <= 3) {
    TK_TRY(put_2d(t, "$VIEWCTR", h->VIEWCTR));
    TK_TRY(dxf_put_hdr_real(t, "$VIEWSIZE", h->VIEWSIZE));
    TK_TRY(dxf_put_hdr_flag(t, "$SNAPMODE", h->SNAPMODE));
    TK_TRY(put_2d(t, "$SNAPUNIT", h->SNAPUNIT));
    TK_TRY(put_2d(t, "$SNAPBASE", h->SNAPBASE));
    TK_TRY(dxf_put_hdr_angle(t, "$SNAPANG", h->SNAPANG));
    TK_TRY(dxf_put_hdr_flag(t, "$SNAPSTYLE", h->SNAPSTYLE));
    TK_TRY(dxf_put_hdr_flag(t, "$SNAPISOPAIR", h->SNAPISOPAIR));
    TK_TRY(dxf_put_hdr_flag(t, "$GRIDMODE", h->GRIDMODE));
    TK_TRY(put_2d(t, "$GRIDUNIT", h->GRIDUNIT));
  }
  TK_TRY(dxf_put_hdr_flag(t, "$ORTHOMODE", h->ORTHOMODE));
  TK_TRY(dxf_put_hdr_flag(t, "$REGENMODE", h->REGENMODE));
  TK_TRY(dxf_put_hdr_flag(t, "$FILLMODE", h->FILLMODE));
  TK_TRY(dxf_put_hdr_flag(t, "$QTEXTMODE", h->QTEXTMODE));
  if (R >= 3) TK_TRY(dxf_put_hdr_flag(t, "$MIRRTEXT", h->MIRRTEXT));
  if (R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$DRAGMODE", h->DRAGMODE));
  TK_TRY(dxf_put_hdr_real(t, "$LTSCALE", h->LTSCALE));
  if (R <= 6) TK_TRY(dxf_put_hdr_flag(t, "$OSMODE", h->OSMODE));
  TK_TRY(dxf_put_hdr_flag(t, "$ATTMODE", h->ATTMODE));
  TK_TRY(dxf_put_hdr_real(t, "$TEXTSIZE", h->TEXTSIZE));
  TK_TRY(dxf_put_hdr_real(t, "$TRACEWID", h->TRACEWID));
  // For the text style, layer and linetype, the target supplies the name and the header's handle
  // supplies the index.
  TK_TRY(put_name(c, "$TEXTSTYLE", 7, t->cur_style, TBL_STYLE, h->TEXTSTYLE));
  TK_TRY(put_name(c, "$CLAYER", 8, t->cur_layer, TBL_LAYER, h->CLAYER));
  TK_TRY(put_name(c, "$CELTYPE", 6, t->cur_ltype, TBL_LTYPE, h->CELTYPE));
  TK_TRY(dxf_put_hdr_int16(t, "$CECOLOR", 62, h->CECOLOR));
  if (R >= 5) TK_TRY(dxf_put_hdr_real(t, "$CELTSCALE", h->CELTSCALE));
  if (R == 5 || R == 6) TK_TRY(dxf_put_hdr_flag(t, "$DELOBJ", h->DELOBJ));
  if (R >= 5) TK_TRY(dxf_put_hdr_flag(t, "$DISPSILH", h->DISPSILH));
  TK_TRY(write_dims(c));
  TK_TRY(write_rest(c, extended));
  return dxf_end_section(t);
}
