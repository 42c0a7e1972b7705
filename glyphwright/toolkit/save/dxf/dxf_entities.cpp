// DXF entity records: common data, extended data, built-in types and class entities.
#include <cmath>
#include <cstring>
#include <new>
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

namespace {

// Indexed directly by the entity type number, so a name's position is its meaning: 1 gives LINE,
// 35 gives BODY. Empty strings hold the place of numbers without a name here (0, 18 and 32 to 34);
// dxf_entity_name treats them as no match and goes on to the class lookup.
const char* const k_type_names[36] = {
    "",         "LINE",     "POINT",  "CIRCLE",   "SHAPE",  "ELLIPSE", "SPLINE",    "TEXT",   "ARC",
    "TRACE",    "REGION",   "SOLID",  "BLOCK",    "ENDBLK", "INSERT",  "ATTDEF",    "ATTRIB", "SEQEND",
    "",         "POLYLINE", "VERTEX", "3DLINE",   "3DFACE", "DIMENSION", "VIEWPORT", "3DSOLID", "RAY",
    "XLINE",    "MTEXT",    "LEADER", "TOLERANCE", "MLINE", "",        "",          "",       "BODY"};


// Takes the magnitude, so negative values pass as well: with a threshold of 0.001, -0.5 is written
// and 0.0004 is dropped. The comparison is >=, hence a threshold of 0 lets even 0.0 through and
// the optional group is then written for each entity that reaches the test.
int at_least_z(const save_target* t, double v) { return std::fabs(v) >= t->numbers.zero_threshold; }
// Same test as at_least_z, but against the threshold for angles. Angles are compared as they are
// held in the record, before dxf_put_angle gets them.
int at_least_a(const save_target* t, double v) { return std::fabs(v) >= t->numbers.angle_threshold; }

// Class entities have no fixed type number: the drawing maps each known class to a number of its
// own. A 0 in class_numbers means the drawing has no number for that class; without the first test
// an entity of type 0 would match such a class.
int is_class(const tk_drawing* d, int16_t type, int known)
{
  return d->class_numbers[known] != 0 && type == d->class_numbers[known];
}

// Picks the one z value that stands for the whole entity. The place differs by type: the first
// point for simple entities, the separate elevation field for POLYLINE, and the second point for
// DIMENSION. Other types give 0. The result goes into t->elevation, from which
// dxf_write_entity_common writes group 38.
double entity_elevation(const entity_header* h, const entity_body* b)
{
  switch (h->type) {
    case ET_LINE: case ET_POINT: case ET_CIRCLE: case ET_SHAPE: case ET_TEXT: case ET_ARC: case ET_TRACE:
    case ET_SOLID: case ET_BLOCK: case ET_ATTDEF: case ET_ATTRIB: case ET_VERTEX: case ET_INSERT:
      return b->p[0][2];
    case ET_POLYLINE:
      return b->elevation;
    case ET_DIMENSION:
      return b->p[1][2];
    default:
      return 0;
  }
}

// Writes group 39 inside the subclass data for file_version 5 and up. Older versions get the same
// group from dxf_write_entity_common, which tests for R < 5, so the two conditions must stay
// complementary or the thickness is written twice or lost.
int thickness_r13(save_target* t, const entity_header* h)
{
  if (t->file_version >= 5 && at_least_z(t, h->thickness)) return dxf_put_real(t, 39, h->thickness);
  return 1;
}

// Subclass markers (group 100) exist from file_version 5 on. For older files this does nothing and
// reports success, so callers can name their subclasses without a version test of their own.
int subclass(save_target* t, const char* name)
{
  return t->file_version >= 5 ? dxf_put_string(t, 100, name) : 1;
}

// Turns a handle into a table position for dxf_put_name. A negative result from record_index
// becomes 0, so a handle that is not found can't be told from the first record; use record_index
// directly where that difference matters.
int32_t index_or_zero(const tk_drawing* d, int table, tk_handle h)
{
  int32_t i = record_index(d, table, h);
  return i < 0 ? 0 : i;
}

// Leaves group 7 out when the style is the one a reader assumes by default. The name comes from
// t->ent_style and the index from b->style, so t->ent_style must already be filled in for this
// same entity.
int write_style_name(tk_drawing* d, save_target* t, const entity_body* b)
{
  if (dxf_is_default_style(d, t)) return 1;
  return dxf_put_name(t, d, 7, t->ent_style, index_or_zero(d, TBL_STYLE, b->style));
}

// The second point has a meaning only for justified text, so with both justifications 0 nothing is
// written. Its x and y come from p[1] but its z from p[0], because text lies in one plane. From
// file_version 3 on, z is written unless it is 0.0 and force_z is off.
int write_alignment_point(save_target* t, const entity_body* b)
{
  if (b->hjust == 0 && b->vjust == 0) return 1;
  TK_TRY(dxf_put_real(t, 11, b->p[1][0]));
  TK_TRY(dxf_put_real(t, 21, b->p[1][1]));
  if (t->file_version >= 3 && !(t->numbers.force_z == 0 && b->p[0][2] == 0.0)) TK_TRY(dxf_put_real(t, 31, b->p[0][2]));
  return 1;
}

int write_text(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  TK_TRY(subclass(t, "AcDbText"));
  TK_TRY(thickness_r13(t, h));
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  TK_TRY(dxf_put_real(t, 40, b->height));
  TK_TRY(dxf_put_text(t, 1, b->text.c_str()));
  if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
  if (b->width_factor != 1.0) TK_TRY(dxf_put_real(t, 41, b->width_factor));
  if (at_least_a(t, b->oblique)) TK_TRY(dxf_put_angle(t, 51, b->oblique));
  TK_TRY(write_style_name(d, t, b));
  if (b->gen_flags) TK_TRY(dxf_put_int16(t, 71, b->gen_flags));
  if (b->hjust) TK_TRY(dxf_put_int16(t, 72, b->hjust));
  TK_TRY(write_alignment_point(t, b));
  if (R >= 3) TK_TRY(dxf_write_extrusion(t, h));
  // The marker comes a second time because vertical justification sits in a further AcDbText
  // section. TEXT carries it as group 73, while attributes use 74.
  TK_TRY(subclass(t, "AcDbText"));
  if (R >= 4 && b->vjust) TK_TRY(dxf_put_int16(t, 73, b->vjust));
  return 1;
}

// Writes the BLOCK record from two sources: name, flags and description come from t, which must
// have been set up for the current block, and the base point, xref path and second name from b.
int write_block(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  TK_TRY(subclass(t, "AcDbBlockBegin"));
  char name[300];
  // Several paper space blocks may share the name *PAPER_SPACE. The drawing's own paper block
  // keeps the plain name; another one gets its index added, so index 3 gives *PAPER_SPACE3 and the
  // names in the file stay distinct. The comparison ignores case.
  if (h->handle != d->paper_block && tk_stricmp(t->block_name, "*PAPER_SPACE") == 0)
    std::snprintf(name, sizeof name, "%s%d", t->block_name, int(t->block_index));
  else
    tk_copy(name, sizeof name, t->block_name);
  TK_TRY(dxf_put_name(t, d, 2, name, t->block_index));
  TK_TRY(dxf_put_int16(t, 70, t->block_flags));
  if (t->block_flags2) TK_TRY(dxf_put_int16(t, 71, 1));
  TK_TRY(dxf_put_real(t, 10, b->p[0][0]));
  TK_TRY(dxf_put_real(t, 20, b->p[0][1]));
  if (R >= 4) TK_TRY(dxf_put_real(t, 30, b->p[0][2]));
  // The tail of the record depends on the version. Up to 3 there is just the description, at 4 the
  // xref path is written when it is not empty, and from 5 on group 3 comes before group 1 and the
  // path is written even when empty. An empty b->block_name falls back to the name built above.
  if (R <= 3) {
    if (t->block_description[0]) TK_TRY(dxf_put_string(t, 4, t->block_description));
  } else if (R == 4) {
    if (!b->xref_path.empty()) TK_TRY(dxf_put_string(t, 1, b->xref_path.c_str()));
    TK_TRY(dxf_put_string(t, 3, b->block_name.empty() ? name : b->block_name.c_str()));
    if (t->block_description[0]) TK_TRY(dxf_put_string(t, 4, t->block_description));
  } else {
    TK_TRY(dxf_put_name(t, d, 3, b->block_name.empty() ? name : b->block_name.c_str(), t->block_index));
    TK_TRY(dxf_put_string(t, 1, b->xref_path.c_str()));
    if (t->block_description[0]) TK_TRY(dxf_put_string(t, 4, t->block_description));
  }
  return 1;
}

// One stored type covers both the single insert and the array. Exactly one column and one row make
// it an AcDbBlockReference; other counts make it an AcDbMInsertBlock and bring in groups 70 and
// 71.
int write_insert(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  int single = b->rare().col_count == 1 && b->rare().row_count == 1;
  TK_TRY(subclass(t, single ? "AcDbBlockReference" : "AcDbMInsertBlock"));
  // Group 66 tells a reader that ATTRIB entities and a SEQEND follow. It has to agree with what
  // the caller writes after this entity.
  if (b->rare().attribs_follow) TK_TRY(dxf_put_int16(t, 66, 1));
  TK_TRY(dxf_put_name(t, d, 2, t->ent_block, index_or_zero(d, TBL_BLOCK, b->block)));
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  if (b->scale[0] != 1.0) TK_TRY(dxf_put_real(t, 41, b->scale[0]));
  if (b->scale[1] != 1.0) TK_TRY(dxf_put_real(t, 42, b->scale[1]));
  // The same two groups in both branches; just their order changes. Up to file_version 4 the
  // rotation precedes the z scale, from 5 on it follows it.
  if (R <= 4) {
    if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
    if (b->scale[2] != 1.0) TK_TRY(dxf_put_real(t, 43, b->scale[2]));
  } else {
    if (b->scale[2] != 1.0) TK_TRY(dxf_put_real(t, 43, b->scale[2]));
    if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
  }
  if (!single) {
    TK_TRY(dxf_put_int16(t, 70, b->rare().col_count));
    TK_TRY(dxf_put_int16(t, 71, b->rare().row_count));
  }
  if (at_least_z(t, b->rare().col_spacing)) TK_TRY(dxf_put_real(t, 44, b->rare().col_spacing));
  if (at_least_z(t, b->rare().row_spacing)) TK_TRY(dxf_put_real(t, 45, b->rare().row_spacing));
  if (R >= 3) TK_TRY(dxf_write_extrusion(t, h));
  return 1;
}

// ATTDEF and ATTRIB share the text part, but the place of the remaining groups depends on the
// version. From 5 on the text extras must come before the second subclass marker, since they
// belong to AcDbText; up to 4 there are no markers and they come last.
int write_attribute(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  TK_TRY(subclass(t, "AcDbText"));
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  TK_TRY(dxf_put_real(t, 40, b->height));
  TK_TRY(dxf_put_text(t, 1, b->text.c_str()));
  if (h->type == ET_ATTDEF) {
    if (R >= 5) {
      TK_TRY(dxf_write_text_extras(d, t, h, b));
      TK_TRY(subclass(t, "AcDbAttributeDefinition"));
    }
    TK_TRY(dxf_put_string(t, 3, b->rare().prompt.c_str()));
    TK_TRY(dxf_put_string(t, 2, b->rare().tag.c_str()));
    TK_TRY(dxf_put_int16(t, 70, b->flags));
    // Vertical justification is split between two methods: here from file_version 5 on, inside the
    // attribute's own subclass, and in dxf_write_text_extras for version 4. Each version thus gets
    // group 74 at most once.
    if (R >= 5 && b->vjust) TK_TRY(dxf_put_int16(t, 74, b->vjust));
    if (R <= 4) TK_TRY(dxf_write_text_extras(d, t, h, b));
    return 1;
  }
  if (R <= 4) {
    TK_TRY(dxf_put_string(t, 2, b->rare().tag.c_str()));
    TK_TRY(dxf_put_int16(t, 70, b->flags));
    return dxf_write_text_extras(d, t, h, b);
  }
  TK_TRY(dxf_write_text_extras(d, t, h, b));
  TK_TRY(subclass(t, "AcDbAttribute"));
  TK_TRY(dxf_put_string(t, 2, b->rare().tag.c_str()));
  TK_TRY(dxf_put_int16(t, 70, b->flags));
  if (b->vjust) TK_TRY(dxf_put_int16(t, 74, b->vjust));
  return 1;
}

// Writes the head of a polyline; its vertices are entities of their own that follow it. Group 66
// is therefore written as 1 without a condition.
int write_polyline(save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  const char* sub = "AcDb2dPolyline";
  // The tests run from weakest to strongest and a later one overwrites an earlier one, so their
  // order is the priority. Flags of 24 (8 + 16) end as AcDbPolygonMesh, flags of 72 (8 + 64) as
  // AcDbPolyFaceMesh.
  if (b->flags & 8) sub = "AcDb3dPolyline";
  if (b->flags & 64) sub = "AcDbPolyFaceMesh";
  if (b->flags & 16) sub = "AcDbPolygonMesh";
  TK_TRY(subclass(t, sub));
  TK_TRY(dxf_put_int16(t, 66, 1));
  if (R >= 3) {
    // The point is a carrier for the elevation: x and y are 0 and z holds the height of the whole
    // polyline.
    const double p[3] = {0, 0, b->elevation};
    TK_TRY(dxf_put_point3(t, 10, p));
    TK_TRY(thickness_r13(t, h));
  }
  if (b->flags) TK_TRY(dxf_put_int16(t, 70, b->flags));
  if (at_least_z(t, b->rare().start_width)) TK_TRY(dxf_put_real(t, 40, b->rare().start_width));
  if (at_least_z(t, b->rare().end_width)) TK_TRY(dxf_put_real(t, 41, b->rare().end_width));
  if (R >= 3) {
    TK_TRY(dxf_write_extrusion(t, h));
    const int16_t v[5] = {b->ext().mesh_m, b->ext().mesh_n, b->ext().smooth_m, b->ext().smooth_n, b->ext().curve_type};
    // Position in the array decides the group code, from 71 for mesh_m to 75 for curve_type. Zero
    // values are left out, so a plain polyline writes none of the five.
    for (int i = 0; i < 5; ++i)
      if (v[i]) TK_TRY(dxf_put_int16(t, 71 + i, v[i]));
  }
  return 1;
}

// A nonzero face_count turns the vertex into a face record, which holds vertex indices instead of
// standing for a point of its own. The count selects both the subclass above and the closing
// groups below.
int write_vertex(save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  if (R >= 5) {
    if (b->ext().face_count) {
      TK_TRY(dxf_put_string(t, 100, "AcDbFaceRecord"));
    } else {
      TK_TRY(dxf_put_string(t, 100, "AcDbVertex"));
      const char* sub = "AcDb2dVertex";
      if (b->flags & 32) sub = "AcDb3dPolylineVertex";
      // Bit 64 overrides the choice made for bit 32, and bit 128 then separates the two mesh
      // kinds: flags of 192 (64 + 128) give AcDbPolyFaceMeshVertex, flags of 64 alone give
      // AcDbPolygonMeshVertex.
      if (b->flags & 64) sub = (b->flags & 128) ? "AcDbPolyFaceMeshVertex" : "AcDbPolygonMeshVertex";
      TK_TRY(dxf_put_string(t, 100, sub));
    }
  }
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  // Presence is kept apart from the value: a width of 0 that was set for this vertex is still
  // written, as it differs from having no width, where the polyline's default applies.
  if (b->rare().has_start_width) TK_TRY(dxf_put_real(t, 40, b->rare().start_width));
  if (b->rare().has_end_width) TK_TRY(dxf_put_real(t, 41, b->rare().end_width));
  if (at_least_z(t, b->rare().bulge)) TK_TRY(dxf_put_real(t, 42, b->rare().bulge));
  if (b->flags) TK_TRY(dxf_put_int16(t, 70, b->flags));
  if (at_least_a(t, b->ext().tangent)) TK_TRY(dxf_put_angle(t, 50, b->ext().tangent));
  if (R == 3) TK_TRY(dxf_write_extrusion(t, h));
  if (R >= 4) {
    if (b->ext().face_count == 0) {
      TK_TRY(dxf_write_extrusion(t, h));
    } else {
      // Indices go to groups 71 to 74. The limit of 4 keeps both the array access and the group
      // codes in range whatever face_count says.
      for (int i = 0; i < b->ext().face_count && i < 4; ++i) TK_TRY(dxf_put_int16(t, 71 + i, b->ext().face[i]));
    }
  }
  return 1;
}

// The opening groups are common to the versions; after them the order splits. Up to file_version 4
// the definition points come early, from 5 on they must follow the marker of the concrete
// dimension subclass. The lambda def_points lets both branches share the choice of points.
int write_dimension(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  TK_TRY(subclass(t, "AcDbDimension"));
  TK_TRY(dxf_put_string(t, 2, t->ent_block));
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  TK_TRY(dxf_put_real(t, 11, b->p[1][0]));
  TK_TRY(dxf_put_real(t, 21, b->p[1][1]));
  if (R >= 3) TK_TRY(dxf_put_real(t, 31, b->p[1][2]));
  if (b->flags & 1) TK_TRY(dxf_put_point(t, 12, b->p[2]));
  if (b->ext().dim_type) TK_TRY(dxf_put_int16(t, 70, b->ext().dim_type));
  if (R == 7) {
    TK_TRY(dxf_put_int16(t, 71, b->hjust ? b->hjust : 5));
    TK_TRY(dxf_put_int16(t, 72, 1));
    TK_TRY(dxf_put_real(t, 41, 1.0));
    TK_TRY(dxf_put_real(t, 42, b->ext().measurement));
  }
  // The low three bits hold the kind of dimension; higher bits are flags. A dim_type of 34 (32 +
  // 2) gives kind 2, while group 70 above still gets the full 34.
  int ty = b->ext().dim_type & 7;
  int has_name = !std::string(t->ent_dimstyle).empty() && tk_stricmp(t->ent_dimstyle, "*UNNAMED") != 0;
  // Which points have a meaning depends on the kind. Kinds 0, 1 and 6 use 13 and 14, kind 2 uses
  // 13 to 16, kinds 3 and 4 use 15 and the leader length, and kind 5 uses 13 to 15. Relies on p[]
  // having these points at fixed places, whatever the kind.
  auto def_points = [&]() -> int {
    if (ty < 3 || ty == 5 || ty == 6) {
      TK_TRY(dxf_put_point(t, 13, b->p[3]));
      TK_TRY(dxf_put_point(t, 14, b->p[4]));
    }
    if (ty >= 2 && ty <= 5) TK_TRY(dxf_put_point(t, 15, b->p[5]));
    if (ty == 2) TK_TRY(dxf_put_point(t, 16, b->p[6]));
    if ((ty == 3 || ty == 4) && (R >= 5 || at_least_z(t, b->ext().leader_length))) TK_TRY(dxf_put_real(t, 40, b->ext().leader_length));
    return 1;
  };
  // Layout for versions without subclass markers. Extension line and text angles exist for version
  // 4 alone, as does the dimension style name; the horizontal direction and the extrusion start at
  // 3.
  if (R <= 4) {
    if (!b->text.empty()) TK_TRY(dxf_put_text(t, 1, b->text.c_str()));
    TK_TRY(def_points());
    if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
    if (R == 4) {
      if (at_least_a(t, b->ext().ext_oblique)) TK_TRY(dxf_put_angle(t, 52, b->ext().ext_oblique));
      if (at_least_a(t, b->ext().text_rotation)) TK_TRY(dxf_put_angle(t, 53, b->ext().text_rotation));
    }
    if (R >= 3) {
      if (at_least_a(t, b->ext().horiz_direction)) TK_TRY(dxf_put_angle(t, 51, b->ext().horiz_direction));
      TK_TRY(dxf_write_extrusion(t, h));
    }
    if (R == 4 && has_name) TK_TRY(dxf_put_string(t, 3, t->ent_dimstyle));
    return 1;
  }
  if (at_least_a(t, b->ext().horiz_direction)) TK_TRY(dxf_put_angle(t, 51, b->ext().horiz_direction));
  TK_TRY(dxf_write_extrusion(t, h));
  if (at_least_a(t, b->ext().ext_oblique)) TK_TRY(dxf_put_angle(t, 52, b->ext().ext_oblique));
  if (at_least_a(t, b->ext().text_rotation)) TK_TRY(dxf_put_angle(t, 53, b->ext().text_rotation));
  if (!b->text.empty()) TK_TRY(dxf_put_text(t, 1, b->text.c_str()));
  if (has_name) TK_TRY(dxf_put_name(t, d, 3, t->ent_dimstyle, index_or_zero(d, TBL_DIMSTYLE, b->dimstyle)));
  static const char* const subs[7] = {"AcDbAlignedDimension", "AcDbAlignedDimension", "AcDb2LineAngularDimension",
                                      "AcDbDiametricDimension", "AcDbRadialDimension",
                                      "AcDb3PointAngularDimension", "AcDbOrdinateDimension"};
  // Here four bits are kept, against three for ty. A value above 6 has no entry in subs, and the
  // test on the next line keeps the lookup inside the array.
  int t4 = b->ext().dim_type & 15;
  if (t4 <= 6) TK_TRY(dxf_put_string(t, 100, subs[t4]));
  TK_TRY(def_points());
  if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
  // A rotated dimension carries two markers: AcDbAlignedDimension, under which its points stand,
  // and then this one. It must come after the points and the rotation angle.
  if (t4 == 0) TK_TRY(dxf_put_string(t, 100, "AcDbRotatedDimension"));
  return 1;
}

// The text comes either from b->text or, when it is held in the data stream, from b->data; the
// stream wins if it is not empty. Unlike write_text, group 41 is written without a test for 1.0,
// and a justification of 0 is replaced by 1.
int write_mtext(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  TK_TRY(dxf_put_string(t, 100, "AcDbMText"));
  TK_TRY(dxf_put_point_z0(t, 10, b->p[0]));
  TK_TRY(dxf_put_real(t, 40, b->height));
  TK_TRY(dxf_put_real(t, 41, b->width_factor));
  TK_TRY(dxf_put_int16(t, 71, b->hjust ? b->hjust : 1));
  TK_TRY(dxf_put_int16(t, 72, b->vjust ? b->vjust : 1));
  // Contents: chunks of up to 249 bytes (group 3) and the last (group 1); a text held in
  // the data stream is read whole first.
  std::string streamed;
  if (!b->data.bytes.empty()) {
    try {
      streamed.assign(b->data.bytes.begin(), b->data.bytes.end());
    } catch (const std::bad_alloc&) {
      // Allocation is the one failure caught here, and it is reported twice: through the callback,
      // if one is set, and as the error code returned to the caller.
      if (g_tk.on_error) g_tk.on_error(2);
      return tk_fail(TKE_MTEXT_MEMORY);
    }
  }
  const std::string& s = b->data.bytes.empty() ? b->text : streamed;
  size_t at = 0;
  // With 600 plain bytes the loop writes two group 3 chunks of 249 and leaves 102 for group 1.
  // Exactly 249 bytes never enter the loop. As more than 249 remain here, at least one byte
  // follows the chunk, which makes the extension below stay within the string.
  while (s.size() - at > 249) {
    size_t n = 249;
    // A lead byte at the end would be parted from its second byte and both chunks would show wrong
    // characters. The chunk then grows to 250 bytes.
    if (is_lead_byte(d->codepage, (uint8_t)s[at + n - 1])) ++n;
    TK_TRY(dxf_write_text_line(t, 3, s.substr(at, n).c_str()));
    at += n;
  }
  TK_TRY(dxf_write_text_line(t, 1, s.substr(at).c_str()));
  if (t->ent_style[0] && !dxf_is_default_style(d, t))
    TK_TRY(dxf_put_name(t, d, 7, t->ent_style, index_or_zero(d, TBL_STYLE, b->style)));
  TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
  // The x axis direction is left out when it is the default (1, 0, 0), and also when it is the
  // zero vector, which gives no direction.
  if (!(b->p[1][0] == 1 && b->p[1][1] == 0 && b->p[1][2] == 0) &&
      !(b->p[1][0] == 0 && b->p[1][1] == 0 && b->p[1][2] == 0))
    TK_TRY(dxf_put_point_z0(t, 11, b->p[1]));
  if (t->file_version == 7) {
    TK_TRY(dxf_put_int16(t, 73, 1));
    TK_TRY(dxf_put_real(t, 44, 1.0));
  }
  return 1;
}

// Counts go out first, then the items are copied from the stream in the order knots, control
// points, fit points. The stream has no separators, so the counts in b->ext() must match the data
// exactly: one knot too many would be read from the first control point.
int write_spline(save_target* t, const entity_header* h, const entity_body* b)
{
  TK_TRY(dxf_put_string(t, 100, "AcDbSpline"));
  TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
  TK_TRY(dxf_put_int16(t, 70, b->flags));
  TK_TRY(dxf_put_int16(t, 71, b->ext().degree));
  TK_TRY(dxf_put_int16(t, 72, b->ext().knot_count));
  TK_TRY(dxf_put_int16(t, 73, b->ext().ctrl_count));
  TK_TRY(dxf_put_int16(t, 74, b->ext().fit_count));
  if (b->ext().knot_count) TK_TRY(dxf_put_real_exact(t, 42, b->ext().tolerance[0]));
  if (b->ext().ctrl_count) TK_TRY(dxf_put_real_exact(t, 43, b->ext().tolerance[1]));
  if (b->ext().fit_count) TK_TRY(dxf_put_real_exact(t, 44, b->ext().tolerance[2]));
  static const double zero[3] = {0, 0, 0};
  // The start and end tangents are optional, and a zero vector means there is none. The comparison
  // is bytewise, so a negative zero counts as a value and is written.
  if (std::memcmp(b->p[0], zero, sizeof zero) != 0) TK_TRY(dxf_put_point_exact(t, 12, b->p[0]));
  if (std::memcmp(b->p[1], zero, sizeof zero) != 0) TK_TRY(dxf_put_point_exact(t, 13, b->p[1]));
  store_reader r;
  store_open(&r, &b->data);
  for (int i = 0; i < b->ext().knot_count; ++i) {
    double k;
    if (!store_read_double(&r, &k)) return tk_fail(TKE_GET_ITEM);
    TK_TRY(dxf_put_real_exact(t, 40, k));
  }
  for (int i = 0; i < b->ext().ctrl_count; ++i) {
    double p[3], w;
    if (!store_read_3d(&r, p)) return tk_fail(TKE_GET_ITEM);
    TK_TRY(dxf_put_point_exact(t, 10, p));
    // Bit 4 of the flags says that the spline has weights. The weight is stored right after its
    // point, so it must be read here for the next point to start at the right place.
    if (b->flags & 4) {
      if (!store_read_double(&r, &w)) return tk_fail(TKE_GET_ITEM);
      TK_TRY(dxf_put_real_exact(t, 41, w));
    }
  }
  for (int i = 0; i < b->ext().fit_count; ++i) {
    double p[3];
    if (!store_read_3d(&r, p)) return tk_fail(TKE_GET_ITEM);
    TK_TRY(dxf_put_point_exact(t, 11, p));
  }
  return 1;
}

// Modeler text: lines of up to 255 bytes, bytes above 32 (but not 127) as 159 minus the byte;
// group 1 ends a line, group 3 carries a part of a longer one.
int write_modeler_data(save_target* t, const byte_store* data)
{
  const auto& s = data->bytes;
  size_t i = 0;
  while (i < s.size()) {
    std::string part;
    int ended = 0;
    while (i < s.size() && part.size() < 255) {
      uint8_t c = s[i];
      if (c == '\r' || c == '\n') {
        ++i;
        // Two different line end bytes in a row count as one line end, two equal ones as two. So
        // \r\n ends one line, while \n\n also yields an empty line.
        if (i < s.size() && (s[i] == '\r' || s[i] == '\n') && s[i] != c) ++i;
        ended = 1;
        break;
      }
      // The mapping is its own inverse for printable characters: 'A' (65) becomes 94, and 94
      // becomes 65 again. Spaces and control bytes pass unchanged.
      part += char(c > 32 && c != 127 ? uint8_t(159 - c) : c);
      ++i;
    }
    // The data need not finish with a line end; the last part is closed with group 1 even so.
    if (i >= s.size()) ended = 1;
    TK_TRY(dxf_put_string(t, ended ? 1 : 3, part.c_str()));
  }
  return 1;
}

// Writes the stored preview graphics of an entity as a byte count (92) followed by the bytes
// (310). An entity without graphics gets neither group.
int proxy_graphics(save_target* t, const entity_header* h)
{
  if (h->graphics.bytes.empty()) return 1;
  TK_TRY(dxf_put_int32(t, 92, int32_t(h->graphics.bytes.size())));
  return dxf_put_binary(t, 310, h->graphics.bytes.data(), h->graphics.bytes.size(), 127);
}

int read_fail(void) { return tk_fail(TKE_GET_ITEM); }

// Copies one boundary edge from the hatch stream and leaves the reader at the start of the next.
// Reads must take exactly the stored fields of the edge type, since the edges after it, the
// pattern lines and the seed points come from the same reader.
int write_hatch_edge(save_target* t, store_reader* r)
{
  uint8_t type;
  if (!store_read_u8(r, &type)) return read_fail();
  TK_TRY(dxf_put_int16(t, 72, type));
  double a[2], b[2];
  switch (type) {
    case 1:
      if (!store_read_2d(r, a) || !store_read_2d(r, b)) return read_fail();
      return dxf_put_point2_exact(t, 10, a) && dxf_put_point2_exact(t, 11, b);
    case 2: {
      double rad[3];
      int16_t ccw;
      if (!store_read_2d(r, a) || !store_read_3d(r, rad) || !store_read_i16(r, &ccw)) return read_fail();
      return dxf_put_point2_exact(t, 10, a) && dxf_put_real_exact(t, 40, rad[0]) && dxf_put_angle(t, 50, rad[1]) &&
             dxf_put_angle(t, 51, rad[2]) && dxf_put_int16(t, 73, ccw);
    }
    case 3: {
      double ratio, p0, p1;
      int16_t ccw;
      if (!store_read_2d(r, a) || !store_read_2d(r, b) || !store_read_double(r, &ratio) ||
          !store_read_double(r, &p0) || !store_read_double(r, &p1) || !store_read_i16(r, &ccw))
        return read_fail();
      // The stored limits are ellipse parameters, but the file wants angles as seen from the
      // centre. With a ratio of 0.5, a parameter of 45 degrees becomes atan2(0.5 * 0.7071,
      // 0.7071), about 26.6 degrees. On a circle (ratio 1) both are equal.
      double s0 = std::atan2(ratio * std::sin(p0), std::cos(p0));
      double s1 = std::atan2(ratio * std::sin(p1), std::cos(p1));
      // atan2 returns values from -pi to pi. Both angles are shifted by a full turn together,
      // which keeps their difference: 0.2 and -1.0 become about 6.48 and 5.28. One pass is enough.
      while (s0 < 0 || s1 < 0) {
        s0 += 6.283185307179586;
        s1 += 6.283185307179586;
      }
      return dxf_put_point2_exact(t, 10, a) && dxf_put_point2_exact(t, 11, b) && dxf_put_real(t, 40, ratio) &&
             dxf_put_angle(t, 50, s0) && dxf_put_angle(t, 51, s1) && dxf_put_int16(t, 73, ccw);
    }
    case 4: {
      int32_t degree, knots, points;
      int16_t rational, periodic;
      if (!store_read_i32(r, &degree) || !store_read_i16(r, &rational) || !store_read_i16(r, &periodic) ||
          !store_read_i32(r, &knots) || !store_read_i32(r, &points))
        return read_fail();
      TK_TRY(dxf_put_int32(t, 94, degree));
      TK_TRY(dxf_put_int16(t, 73, rational));
      TK_TRY(dxf_put_int16(t, 74, periodic));
      TK_TRY(dxf_put_int32(t, 95, knots));
      TK_TRY(dxf_put_int32(t, 96, points));
      for (int32_t i = 0; i < knots; ++i) {
        double k;
        if (!store_read_double(r, &k)) return read_fail();
        TK_TRY(dxf_put_real(t, 40, k));
      }
      for (int32_t i = 0; i < points; ++i) {
        if (!store_read_2d(r, a)) return read_fail();
        TK_TRY(dxf_put_point2_exact(t, 10, a));
        // Weights are stored for rational splines alone, one behind each point. Reading one for a
        // plain spline would take the x of the next point.
        if (rational) {
          double w;
          if (!store_read_double(r, &w)) return read_fail();
          TK_TRY(dxf_put_real_exact(t, 42, w));
        }
      }
      return 1;
    }
    default:
      return 1;
  }
}

// Works through two streams side by side: r holds boundary paths, then pattern lines, then seed
// points, and src holds the handles of the source objects. The loops below must keep this order,
// as neither stream can be searched.
int write_hatch(save_target* t, const entity_header* h, const entity_body* b)
{
  TK_TRY(dxf_put_string(t, 100, "AcDbHatch"));
  const double elev[3] = {0, 0, b->elevation};
  TK_TRY(dxf_put_point_exact(t, 10, elev));
  TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
  TK_TRY(dxf_put_string(t, 2, b->ext().pattern.c_str()));
  TK_TRY(dxf_put_int16(t, 70, b->ext().solid));
  TK_TRY(dxf_put_int16(t, 71, b->ext().associative));
  TK_TRY(dxf_put_int32(t, 91, b->ext().path_count));
  store_reader r, src;
  store_open(&r, &b->data);
  store_open(&src, &b->ext().data2);
  int pixel = 0;
  for (int32_t p = 0; p < b->ext().path_count; ++p) {
    int32_t flags;
    if (!store_read_i32(&r, &flags)) return read_fail();
    TK_TRY(dxf_put_int32(t, 92, flags));
    // One path with this bit is enough to have the pixel size written after the pattern, so the
    // result is gathered over the whole loop.
    if (flags & 4) pixel = 1;
    // Bit 2 marks a polyline path, stored as a list of points with optional bulges. Without it the
    // path is a list of edges with types of their own. In both cases group 93 holds the number of
    // items that follow.
    if (flags & 2) {
      int16_t has_bulge, closed;
      int32_t n;
      if (!store_read_i16(&r, &has_bulge) || !store_read_i16(&r, &closed) || !store_read_i32(&r, &n))
        return read_fail();
      TK_TRY(dxf_put_int16(t, 72, has_bulge));
      TK_TRY(dxf_put_int16(t, 73, closed));
      TK_TRY(dxf_put_int32(t, 93, n));
      for (int32_t i = 0; i < n; ++i) {
        double xy[2];
        if (!store_read_2d(&r, xy)) return read_fail();
        TK_TRY(dxf_put_point2_exact(t, 10, xy));
        if (has_bulge) {
          double bulge;
          if (!store_read_double(&r, &bulge)) return read_fail();
          TK_TRY(dxf_put_real_exact(t, 42, bulge));
        }
      }
    } else {
      int32_t edges;
      if (!store_read_i32(&r, &edges)) return read_fail();
      TK_TRY(dxf_put_int32(t, 93, edges));
      for (int32_t i = 0; i < edges; ++i) TK_TRY(write_hatch_edge(t, &r));
    }
    int32_t sources;
    if (!store_read_i32(&r, &sources)) return read_fail();
    TK_TRY(dxf_put_int32(t, 97, sources));
    // The count of source objects comes from r, their handles from src. Both readers advance once
    // per path, which keeps them in step.
    for (int32_t i = 0; i < sources; ++i) {
      tk_handle hs;
      if (!store_read_handle(&src, &hs)) return read_fail();
      TK_TRY(dxf_put_handle(t, 330, hs));
    }
  }
  TK_TRY(dxf_put_int16(t, 75, b->ext().hatch_style));
  TK_TRY(dxf_put_int16(t, 76, b->ext().pattern_type));
  if (!b->ext().solid) TK_TRY(dxf_put_angle(t, 52, b->ext().pattern_angle));
  if (b->ext().pattern_scale != 0) TK_TRY(dxf_put_real(t, 41, b->ext().pattern_scale));
  // A solid fill has no pattern data in the stream, so nothing is read for it and the seed points
  // follow the paths directly.
  if (!b->ext().solid) {
    TK_TRY(dxf_put_int16(t, 77, b->ext().pattern_double));
    TK_TRY(dxf_put_int16(t, 78, b->ext().pattern_lines));
    for (int16_t i = 0; i < b->ext().pattern_lines; ++i) {
      double abc[3], off[2];
      int16_t dashes;
      if (!store_read_3d(&r, abc) || !store_read_2d(&r, off) || !store_read_i16(&r, &dashes)) return read_fail();
      TK_TRY(dxf_put_angle(t, 53, abc[0]));
      TK_TRY(dxf_put_real(t, 43, abc[1]));
      TK_TRY(dxf_put_real(t, 44, abc[2]));
      TK_TRY(dxf_put_real_exact(t, 45, off[0]));
      TK_TRY(dxf_put_real_exact(t, 46, off[1]));
      TK_TRY(dxf_put_int16(t, 79, dashes));
      for (int16_t k = 0; k < dashes; ++k) {
        double dash;
        if (!store_read_double(&r, &dash)) return read_fail();
        TK_TRY(dxf_put_real(t, 49, dash));
      }
    }
  }
  if (pixel) TK_TRY(dxf_put_real(t, 47, b->ext().pixel_size));
  TK_TRY(dxf_put_int32(t, 98, b->ext().seed_count));
  for (int32_t i = 0; i < b->ext().seed_count; ++i) {
    double xy[2];
    if (!store_read_2d(&r, xy)) return read_fail();
    TK_TRY(dxf_put_point2_exact(t, 10, xy));
  }
  return 1;
}

// Raster images and wipeouts have the same fields. A wipeout shows no picture, so its image
// definition and reactor handles are written as 0, whatever the record holds.
int write_image(save_target* t, const entity_header* h, const entity_body* b, int wipeout)
{
  TK_TRY(proxy_graphics(t, h));
  TK_TRY(dxf_put_string(t, 100, wipeout ? "AcDbWipeout" : "AcDbRasterImage"));
  TK_TRY(dxf_put_int32(t, 90, b->ext().class_version));
  TK_TRY(dxf_put_point3(t, 10, b->p[0]));
  TK_TRY(dxf_put_point3(t, 11, b->p[1]));
  TK_TRY(dxf_put_point3(t, 12, b->p[2]));
  TK_TRY(dxf_put_point2(t, 13, b->p[3]));
  TK_TRY(dxf_put_handle(t, 340, wipeout ? 0 : b->ext().image_def));
  TK_TRY(dxf_put_int16(t, 70, b->flags));
  TK_TRY(dxf_put_int16(t, 280, b->ext().clipping));
  TK_TRY(dxf_put_int16(t, 281, b->ext().brightness));
  TK_TRY(dxf_put_int16(t, 282, b->ext().contrast));
  TK_TRY(dxf_put_int16(t, 283, b->ext().fade));
  TK_TRY(dxf_put_handle(t, 360, wipeout ? 0 : b->ext().image_reactor));
  TK_TRY(dxf_put_int16(t, 71, b->ext().clip_type));
  // Clip type 1 is a rectangle, given by two opposite corners in p[4] and p[5], and the count is
  // then fixed at 2. Other types are polygons whose clip_count points come from the data stream.
  if (b->ext().clip_type == 1) {
    TK_TRY(dxf_put_int32(t, 91, 2));
    TK_TRY(dxf_put_point2(t, 14, b->p[4]));
    return dxf_put_point2(t, 14, b->p[5]);
  }
  TK_TRY(dxf_put_int32(t, 91, b->ext().clip_count));
  store_reader r;
  store_open(&r, &b->data);
  for (int32_t i = 0; i < b->ext().clip_count; ++i) {
    double xy[2];
    if (!store_read_2d(&r, xy)) return read_fail();
    TK_TRY(dxf_put_point2(t, 14, xy));
  }
  return 1;
}

// Arrow size of a leader: its dimension style's DIMASZ, overridden by its DSTYLE data.
double leader_arrow_size(tk_drawing* d, const entity_header* h, const entity_body* b)
{
  leader_values lv;
  return leader_style_values(d, h, b, &lv) ? lv.dimasz : 0.09;
}

int is_zero3(const double p[3]) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

// Reads the vertices into memory before writing them, because the hook point is derived from the
// last one and has to go out ahead of it.
int write_leader(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  TK_TRY(dxf_put_string(t, 100, "AcDbLeader"));
  TK_TRY(dxf_put_string(t, 3, t->ent_dimstyle));
  if (b->ext().arrowhead != 1) TK_TRY(dxf_put_int16(t, 71, b->ext().arrowhead));
  if (b->ext().path_type) TK_TRY(dxf_put_int16(t, 72, b->ext().path_type));
  TK_TRY(dxf_put_int16(t, 73, b->ext().creation));
  TK_TRY(dxf_put_int16(t, 74, b->ext().hook_dir));
  TK_TRY(dxf_put_int16(t, 75, b->ext().hook_flag));
  TK_TRY(dxf_put_real(t, 40, b->height));
  if (b->ext().text_width != 0) TK_TRY(dxf_put_real(t, 41, b->ext().text_width));
  // The hook line adds one point that is not stored, so the count must include it. Three stored
  // vertices with a hook give 4 and the output order v0, v1, hook, v2.
  TK_TRY(dxf_put_int16(t, 76, int16_t(b->vertex_count + (b->ext().hook_flag ? 1 : 0))));
  std::vector<double> v(size_t(b->vertex_count) * 3);
  store_reader r;
  store_open(&r, &b->data);
  for (double& x : v)
    if (!store_read_double(&r, &x)) return tk_fail(TKE_GET_ITEM);
  for (int32_t i = 0; i < b->vertex_count; ++i) {
    if (b->ext().hook_flag && i == b->vertex_count - 1) {
      double s = b->ext().hook_dir ? 1.0 : -1.0, a = leader_arrow_size(d, h, b);
      double hook[3];
      // Shifts the last vertex along the direction in p[1] by one arrow size, forwards or
      // backwards depending on hook_dir. With x = 5, direction (1, 0, 0), an arrow size of 0.18
      // and hook_dir set, the hook lies at x = 5.18.
      for (int k = 0; k < 3; ++k) hook[k] = v[size_t(3 * i + k)] + s * a * b->p[1][k];
      TK_TRY(dxf_put_point_z0(t, 10, hook));
    }
    TK_TRY(dxf_put_point_z0(t, 10, &v[size_t(3 * i)]));
  }
  TK_TRY(dxf_put_int16(t, 77, b->ext().leader_colour));
  if (b->ext().annotation) TK_TRY(dxf_put_handle(t, 340, b->ext().annotation));
  // The direction and offset vectors are optional and are left out when they are exactly zero.
  if (!is_zero3(b->p[1])) TK_TRY(dxf_put_point_exact(t, 211, b->p[1]));
  if (!is_zero3(b->p[2])) TK_TRY(dxf_put_point_exact(t, 212, b->p[2]));
  if (!is_zero3(b->p[3])) TK_TRY(dxf_put_point_exact(t, 213, b->p[3]));
  return dxf_write_extrusion(t, h);
}

// The number of elements is not stored with the entity but taken from its style; a style that is
// not found counts as 0 elements. That number controls how much is read per vertex, so the style
// must be the one the data was built with.
int write_mline(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  object_record* style = find_object_by_handle(d, b->ext().mlstyle);
  int16_t elements = style ? int16_t(style->elements.size()) : 0;
  TK_TRY(dxf_put_string(t, 100, "AcDbMline"));
  TK_TRY(dxf_put_string(t, 2, t->ent_mlstyle));
  TK_TRY(dxf_put_handle(t, 340, b->ext().mlstyle));
  TK_TRY(dxf_put_real(t, 40, b->ext().mline_scale));
  TK_TRY(dxf_put_int16(t, 70, b->hjust));
  TK_TRY(dxf_put_int16(t, 71, b->flags));
  TK_TRY(dxf_put_int16(t, 72, int16_t(b->vertex_count)));
  TK_TRY(dxf_put_int16(t, 73, elements));
  TK_TRY(dxf_put_point_exact(t, 10, b->p[0]));
  TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
  store_reader r;
  store_open(&r, &b->data);
  for (int32_t i = 0; i < b->vertex_count; ++i) {
    // Per vertex the stream holds three 3D values, for groups 11, 12 and 13, and then two counted
    // lists for each style element.
    for (int code = 11; code <= 13; ++code) {
      double p[3];
      if (!store_read_3d(&r, p)) return tk_fail(TKE_GET_ITEM);
      TK_TRY(dxf_put_point_exact(t, code, p));
    }
    for (int16_t e = 0; e < elements; ++e) {
      // The first pass copies the element parameters (count 74, values 41), the second the fill
      // parameters (count 75, values 42). A count of 0 is valid and writes no values; a negative
      // one is treated as damaged data.
      for (int pass = 0; pass < 2; ++pass) {
        int16_t n;
        if (!store_read_i16(&r, &n) || n < 0) return tk_fail(TKE_GET_ITEM);
        TK_TRY(dxf_put_int16(t, pass ? 75 : 74, n));
        for (int16_t k = 0; k < n; ++k) {
          double x;
          if (!store_read_double(&r, &x)) return tk_fail(TKE_GET_ITEM);
          TK_TRY(pass ? dxf_put_real(t, 42, x) : dxf_put_real_exact(t, 41, x));
        }
      }
    }
  }
  return 1;
}

int xd_real(save_target* t, int code, double v) { return dxf_put_real(t, code, v); }
int xd_int(save_target* t, int16_t v) { return dxf_put_int16(t, 1070, v); }

// Has two quite different layouts. Up to file_version 6 the view settings go out as extended data
// under the application name ACAD; version 7 has group codes for them. Position, size, status and
// id are common to both.
int write_viewport(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  const viewport_fields& v = b->ext().vp;
  if (R == 4) TK_TRY(dxf_put_int16(t, 68, v.status));
  TK_TRY(subclass(t, "AcDbViewport"));
  TK_TRY(dxf_put_point(t, 10, b->p[0]));
  TK_TRY(dxf_put_real(t, 40, v.width));
  TK_TRY(dxf_put_real(t, 41, v.height));
  if (R >= 5) TK_TRY(dxf_put_int16(t, 68, v.status));
  TK_TRY(dxf_put_int16(t, 69, v.id));
  if (R <= 6) {
    // Points in extended data need their z even when it is 0, hence force_z for this block. It is
    // shared state of the target, so the calls are chained with && instead of TK_TRY: an early
    // return would leave it switched on for later entities.
    int16_t keep = t->numbers.force_z;
    t->numbers.force_z = 1;
    int32_t f = v.flags;
    int ok = dxf_put_string(t, 1001, "ACAD") && dxf_put_string(t, 1000, "MVIEW") && dxf_put_char(t, 1002, '{') &&
             xd_int(t, 16) && dxf_put_point(t, 1010, v.target) && dxf_put_point(t, 1010, v.direction) &&
             xd_real(t, 1040, v.twist) && xd_real(t, 1040, v.view_height) && xd_real(t, 1040, v.view_centre[0]) &&
             xd_real(t, 1040, v.view_centre[1]) && xd_real(t, 1040, v.lens) && xd_real(t, 1040, v.front) &&
             xd_real(t, 1040, v.back) && xd_int(t, int16_t(f & 31)) && xd_int(t, v.circle_zoom) &&
             xd_int(t, int16_t((f >> 7) & 1)) && xd_int(t, int16_t((f >> 5) & 1)) &&
             xd_int(t, int16_t((f >> 8) & 1)) && xd_int(t, int16_t((f >> 9) & 1)) &&
             xd_int(t, int16_t((f >> 10) & 1)) && xd_int(t, int16_t((f & 0x1000) ? 1 : (f >> 13) & 1)) &&
             xd_real(t, 1040, v.snap_angle) && xd_real(t, 1040, v.snap_base[0]) &&
             xd_real(t, 1040, v.snap_base[1]) && xd_real(t, 1040, v.snap_spacing[0]) &&
             xd_real(t, 1040, v.snap_spacing[1]) && xd_real(t, 1040, v.grid_spacing[0]) &&
             xd_real(t, 1040, v.grid_spacing[1]) && xd_int(t, int16_t((f >> 11) & 1)) &&
             dxf_put_char(t, 1002, '{');
    // The layers stand in the inner pair of braces, one name each. A handle that no longer leads
    // to a layer is skipped without an error. The two closing braces that follow match the two
    // opened above.
    for (size_t i = 0; ok && i < v.frozen.size(); ++i) {
      layer_record* l = find_layer_by_handle(d, v.frozen[i]);
      if (!l) continue;
      ok = dxf_put_name(t, d, 1003, l->base.name, record_index(d, TBL_LAYER, v.frozen[i]));
    }
    ok = ok && dxf_put_char(t, 1002, '}') && dxf_put_char(t, 1002, '}');
    t->numbers.force_z = keep;
    return ok;
  }
  TK_TRY(dxf_put_point2(t, 12, v.view_centre));
  TK_TRY(dxf_put_point2(t, 13, v.snap_base));
  TK_TRY(dxf_put_point2(t, 14, v.snap_spacing));
  TK_TRY(dxf_put_point2(t, 15, v.grid_spacing));
  TK_TRY(dxf_put_point3(t, 16, v.direction));
  TK_TRY(dxf_put_point3(t, 17, v.target));
  TK_TRY(dxf_put_real(t, 42, v.lens));
  TK_TRY(dxf_put_real(t, 43, v.front));
  TK_TRY(dxf_put_real(t, 44, v.back));
  TK_TRY(dxf_put_real(t, 45, v.view_height));
  TK_TRY(dxf_put_angle(t, 50, v.snap_angle));
  TK_TRY(dxf_put_angle(t, 51, v.twist));
  TK_TRY(dxf_put_int16(t, 72, v.circle_zoom));
  // Version 7 names the frozen layers by handle, so no lookup is made here and the handles are
  // written as they are stored.
  for (tk_handle f : v.frozen) TK_TRY(dxf_put_handle(t, 341, f));
  TK_TRY(dxf_put_int32(t, 90, v.flags));
  TK_TRY(dxf_put_handle(t, 340, v.clip));
  TK_TRY(dxf_put_string(t, 1, v.plot_style.c_str()));
  TK_TRY(dxf_put_int16(t, 281, v.render_mode));
  TK_TRY(dxf_put_int16(t, 71, v.ucs_per_viewport));
  TK_TRY(dxf_put_int16(t, 74, v.ucs_icon));
  TK_TRY(dxf_put_point3(t, 110, v.ucs_origin));
  TK_TRY(dxf_put_point3(t, 111, v.ucs_xaxis));
  TK_TRY(dxf_put_point3(t, 112, v.ucs_yaxis));
  TK_TRY(dxf_put_handle(t, 345, v.ucs));
  TK_TRY(dxf_put_handle(t, 346, v.base_ucs));
  TK_TRY(dxf_put_int16(t, 79, v.ortho_type));
  return dxf_put_real(t, 146, v.elevation);
}

// Two arrays carry most of the fields, and position decides the group code: 40 to 46 for the
// reals, 70 to 79 for the integers. Inserting a field in the middle would shift the codes of those
// behind it.
int write_arc_text(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  const arctext_fields& a = b->ext().arc_text;
  TK_TRY(proxy_graphics(t, h));
  TK_TRY(dxf_put_string(t, 100, "AcDbArcAlignedText"));
  TK_TRY(dxf_put_string(t, 1, b->text.c_str()));
  TK_TRY(dxf_put_string(t, 2, a.font.c_str()));
  TK_TRY(dxf_put_string(t, 3, a.bigfont.c_str()));
  TK_TRY(dxf_put_name(t, d, 7, t->ent_style, index_or_zero(d, TBL_STYLE, b->style)));
  TK_TRY(dxf_put_point3(t, 10, b->p[0]));
  const double r[7] = {a.radius, a.width_factor, a.height, a.spacing, a.offset, a.right_offset, a.left_offset};
  for (int i = 0; i < 7; ++i) TK_TRY(dxf_put_real(t, 40 + i, r[i]));
  TK_TRY(dxf_put_angle(t, 50, a.start_angle));
  TK_TRY(dxf_put_angle(t, 51, a.end_angle));
  const int16_t v[10] = {a.reversed, a.direction, a.alignment, a.side,    a.bold,
                         a.italic,   a.underline, a.charset,   a.pitch, a.font_type};
  for (int i = 0; i < 10; ++i) TK_TRY(dxf_put_int16(t, 70 + i, v[i]));
  TK_TRY(dxf_put_int32(t, 90, a.colour));
  TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
  TK_TRY(dxf_put_int16(t, 280, a.wizard));
  return dxf_put_handle(t, 330, a.arc);
}

}  // namespace

// Tries the sources from the most certain to the least: the fixed name table, the classes this
// toolkit models, the name kept with a stored class, and last a generic proxy name, which is spelt
// differently for version 5.
const char* dxf_entity_name(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t v)
{
  int16_t ty = h->type;
  // A 3D line is a LINE from R10 on: the later readers know no 3DLINE record.
  if (ty == ET_3DLINE && v >= 3) return "LINE";
  if (ty >= 1 && ty <= 35 && k_type_names[ty][0]) return k_type_names[ty];
  static const int order[7] = {KC_OLE2FRAME, KC_ARCALIGNEDTEXT, KC_LWPOLYLINE, KC_HATCH,
                               KC_IMAGE,     KC_WIPEOUT,        KC_RTEXT};
  static const char* const names[7] = {"OLE2FRAME", "ARCALIGNEDTEXT", "LWPOLYLINE", "HATCH",
                                       "IMAGE",     "WIPEOUT",        "RTEXT"};
  for (int i = 0; i < 7; ++i)
    if (is_class(d, ty, order[i])) return names[i];
  // The class list is searched by number. If no class has this class_id, the entity falls through
  // to the proxy name.
  if (ty == ET_STORED_CLASS && b->ext().data_bits == 0) {   // groups kept from DXF, not DWG data
    for (const class_record& c : d->classes)
      if (c.number == b->ext().class_id) return c.dxf_name;
  }
  return v == 5 ? "ACAD_ZOMBIE_ENTITY" : "ACAD_PROXY_ENTITY";
}

// Bit 2 of the header flags says that the entity has an extrusion to be written. Without it the
// group is left out and a reader assumes the z axis. Some entity writers put group 210 directly
// instead, and so write it in every case.
int dxf_write_extrusion(save_target* t, const entity_header* h)
{
  if (!(h->flags & 2)) return 1;
  return dxf_put_point_exact(t, 210, h->extrusion);
}

// Looks at t->ent_style, the name prepared for the current entity, and ignores case. Up to
// file_version 4 the default is fixed as Standard; later it is what the drawing names as its
// default.
int dxf_is_default_style(const tk_drawing* d, const save_target* t)
{
  int16_t file_version = t->file_version;
  if (file_version <= 4) return tk_stricmp(t->ent_style, "Standard") == 0;
  return tk_stricmp(t->ent_style, d->default_style) == 0;
}

// Second half of the text groups for ATTDEF and ATTRIB. write_attribute calls it before or after
// its own groups, depending on the version.
int dxf_write_text_extras(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
  if (b->width_factor != 1.0) TK_TRY(dxf_put_real(t, 41, b->width_factor));
  if (at_least_a(t, b->oblique)) TK_TRY(dxf_put_angle(t, 51, b->oblique));
  TK_TRY(write_style_name(d, t, b));
  if (b->gen_flags) TK_TRY(dxf_put_int16(t, 71, b->gen_flags));
  if (b->hjust) TK_TRY(dxf_put_int16(t, 72, b->hjust));
  TK_TRY(write_alignment_point(t, b));
  if (t->file_version >= 3) TK_TRY(dxf_write_extrusion(t, h));
  // For version 4 alone; from 5 on write_attribute adds this group after its own subclass marker.
  if (t->file_version == 4 && b->vjust) TK_TRY(dxf_put_int16(t, 74, b->vjust));
  return 1;
}

// Drops newline bytes, as a DXF value ends at the line end and a newline inside it would be read
// as the next group code.
int dxf_write_text_line(save_target* t, int code, const char* text)
{
  std::string s;
  for (const char* p = text; *p; ++p)
    if (*p != '\n') s += *p;
  return dxf_put_text(t, code, s.c_str());
}

namespace {

// Owner of the entities being written: the block record of the list, or the POLYLINE or INSERT
// whose VERTEX, ATTRIB and SEQEND entities follow it.
tk_handle g_owner_block = 0;
tk_handle g_owner_complex = 0;

// Has a side effect: it reads and updates the current complex owner, so it must be called once per
// entity and in file order. After an INSERT with handle 40, the ATTRIB entities and the SEQEND get
// 40; the SEQEND then clears it, and a LINE that follows belongs to the block again.
tk_handle entity_owner(const entity_header* h)
{
  int ty = h->type;
  tk_handle owner = g_owner_block;
  if (ty == ET_VERTEX || ty == ET_ATTRIB || ty == ET_SEQEND) {
    if (g_owner_complex) owner = g_owner_complex;
    if (ty == ET_SEQEND) g_owner_complex = 0;
  } else {
    // Other entities reset the owner too, so an INSERT without attributes leaves nothing behind
    // for later ones.
    g_owner_complex = (ty == ET_POLYLINE || ty == ET_INSERT) ? h->handle : 0;
  }
  return owner;
}

}  // namespace

// To be called before the entities of a list are written. It also clears the complex owner, so
// that one left over from an unfinished sequence can't reach into the next list.
void dxf_set_entity_owner(tk_handle block)
{
  g_owner_block = block;
  g_owner_complex = 0;
}

// Writes the groups that come before the type's own data. Names are read from t (ent_layer,
// ent_ltype) while the matching handles come from h, so t must have been prepared for this entity.
// t->elevation must be set as well, which dxf_write_entity_body does just before the call.
int dxf_write_entity_common(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  TK_TRY(dxf_put_string(t, 0, dxf_entity_name(d, h, b, t->file_version)));
  if (R >= 5) {
    TK_TRY(dxf_put_handle(t, 5, h->handle));
    if (h->xdict) {
      TK_TRY(dxf_put_string(t, 102, "{ACAD_XDICTIONARY"));
      TK_TRY(dxf_put_handle(t, 360, h->xdict));
      TK_TRY(dxf_put_string(t, 102, "}"));
    }
    // Version 5 gets reactors for class entities alone (type 498 and up); from 6 on they are
    // written for other types as well.
    if ((R >= 6 || h->type >= 498) && !h->reactors.empty()) {
      TK_TRY(dxf_put_string(t, 102, "{ACAD_REACTORS"));
      for (tk_handle r : h->reactors) TK_TRY(dxf_put_handle(t, 330, r));
      TK_TRY(dxf_put_string(t, 102, "}"));
    }
    // Must stay the single call to entity_owner for this entity, since that call moves the owner
    // state on.
    TK_TRY(dxf_put_handle(t, 330, entity_owner(h)));
    TK_TRY(dxf_put_string(t, 100, "AcDbEntity"));
    if (h->flags & 1) TK_TRY(dxf_put_int16(t, 67, 1));
  }
  TK_TRY(dxf_put_name(t, d, 8, t->ent_layer, index_or_zero(d, TBL_LAYER, h->layer)));
  if (R == 7 && uint16_t(h->lineweight) != 65535 && h->lineweight != 28 && h->lineweight != -1)
    TK_TRY(dxf_put_int16(t, 370, h->lineweight));
  // Most entities are BYLAYER, spelt as the file or the name resolver spells it: the exact
  // comparisons spare the case-blind one.
  if (std::memcmp(t->ent_ltype, "ByLayer", 8) != 0 && std::memcmp(t->ent_ltype, "BYLAYER", 8) != 0 &&
      tk_stricmp(t->ent_ltype, "BYLAYER") != 0)
    TK_TRY(dxf_put_name(t, d, 6, t->ent_ltype, index_or_zero(d, TBL_LTYPE, h->linetype)));
  if (h->colour != 256) TK_TRY(dxf_put_int16(t, 62, h->colour));
  if (h->linetype_scale != 1.0) TK_TRY(dxf_put_real(t, 48, h->linetype_scale));
  int ty = h->type;
  // Before file_version 3 points carry no height of their own here, so the entity's elevation is
  // written as group 38. BLOCK still needs this at version 3, and SEQEND and ENDBLK are tested in
  // all versions.
  if ((R < 3 || (R == 3 && ty == ET_BLOCK) || ty == ET_SEQEND || ty == ET_ENDBLK) && at_least_z(t, t->elevation))
    TK_TRY(dxf_put_real(t, 38, t->elevation));
  if (R < 5 && at_least_z(t, h->thickness)) TK_TRY(dxf_put_real(t, 39, h->thickness));
  if (R == 3 || R == 4) {
    // In versions 3 and 4 the handle follows the common properties instead of leading them, and it
    // depends on handles being enabled. Version 3 leaves it out inside block definitions.
    if (h->handle && t->handles_enabled && !(R == 3 && t->in_blocks)) TK_TRY(dxf_put_handle(t, 5, h->handle));
    if (h->flags & 1) TK_TRY(dxf_put_int16(t, 67, 1));
  }
  if (R >= 5 && (h->flags & 4)) TK_TRY(dxf_put_int16(t, 60, 1));
  return 1;
}

// The code decides which member of the item holds the value: text, ch, bytes, handle, v or i.
// Points need force_z to be set by the caller, as dxf_write_xdata_items does. A code without a
// case is skipped and counts as success.
int dxf_write_xdata_item(save_target* t, const xdata_item* it)
{
  switch (it->code) {
    case 1000: return dxf_put_text(t, 1000, it->text.c_str());
    case 1001: return dxf_put_string(t, 1001, it->text.c_str());
    case 1002: return dxf_put_char(t, 1002, it->ch);
    case 1003: return dxf_put_string(t, 1003, it->text.c_str());
    case 1004: return dxf_put_binary(t, 1004, it->bytes.data(), it->bytes.size(), 127);
    case 1005: return dxf_put_handle(t, 1005, it->handle);
    case 1010: case 1011: case 1012: case 1013: return dxf_put_point(t, it->code, it->v);
    case 1040: case 1041: case 1042: return dxf_put_real(t, it->code, it->v[0]);
    case 1070: return dxf_put_int16(t, 1070, int16_t(it->i));
    case 1071: return dxf_put_int32(t, 1071, it->i);
    default: return 1;
  }
}

// Writes the decoded list in t->xdata, which must belong to the current entity. After a failure
// the loop runs on without writing, so that force_z is put back before the result is returned.
int dxf_write_xdata_items(save_target* t)
{
  int16_t keep = t->numbers.force_z;
  t->numbers.force_z = 1;
  int ok = 1;
  for (const xdata_item& it : t->xdata)
    if (ok) ok = dxf_write_xdata_item(t, &it);
  t->numbers.force_z = keep;
  return ok;
}

// Picks the writer by the class numbers of the drawing, since the type number alone does not tell
// the class. Versions below 5 have no class entities, so nothing is added and success is returned.
int dxf_write_class_entity(tk_drawing* d, save_target* t, int16_t v, const entity_header* h, const entity_body* b)
{
  if (v < 5) return 1;
  // Zero data_bits marks an entity whose groups were kept from a DXF file. They are written back
  // as they were, after the graphics, and need no knowledge of the class.
  if (h->type == ET_STORED_CLASS && b->ext().data_bits == 0) {
    if (!h->graphics.bytes.empty()) {
      TK_TRY(dxf_put_int32(t, 92, int32_t(h->graphics.bytes.size())));
      TK_TRY(dxf_put_binary(t, 310, h->graphics.bytes.data(), h->graphics.bytes.size(), 127));
    }
    return write_roundtrip_groups(t, &b->data, b->ext().refs);
  }
  if (is_class(d, h->type, KC_HATCH)) return write_hatch(t, h, b);
  if (is_class(d, h->type, KC_IMAGE)) return write_image(t, h, b, 0);
  if (is_class(d, h->type, KC_WIPEOUT)) return write_image(t, h, b, 1);
  if (is_class(d, h->type, KC_OLE2FRAME)) {
    TK_TRY(dxf_put_string(t, 100, "AcDbOle2Frame"));
    TK_TRY(dxf_put_int16(t, 70, b->flags));
    TK_TRY(dxf_put_point_z0(t, 10, b->p[0]));
    TK_TRY(dxf_put_point_z0(t, 11, b->p[1]));
    TK_TRY(dxf_put_int16(t, 71, 2));
    TK_TRY(dxf_put_int16(t, 72, 0));
    TK_TRY(dxf_put_int16(t, 73, b->ext().ole_type));
    TK_TRY(dxf_put_int32(t, 90, int32_t(b->data.bytes.size())));
    TK_TRY(dxf_put_binary(t, 310, b->data.bytes.data(), b->data.bytes.size(), 32));
    return dxf_put_string(t, 1, "OLE");
  }
  if (is_class(d, h->type, KC_ARCALIGNEDTEXT)) return write_arc_text(d, t, h, b);
  if (is_class(d, h->type, KC_RTEXT)) {
    TK_TRY(proxy_graphics(t, h));
    TK_TRY(dxf_put_string(t, 100, "RText"));
    TK_TRY(dxf_put_point3(t, 10, b->p[0]));
    TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
    TK_TRY(dxf_put_angle(t, 50, b->rotation));
    TK_TRY(dxf_put_real(t, 40, b->height));
    TK_TRY(dxf_put_name(t, d, 7, t->ent_style, index_or_zero(d, TBL_STYLE, b->style)));
    TK_TRY(dxf_put_int16(t, 70, b->flags));
    return dxf_put_string(t, 1, b->text.c_str());
  }
  if (is_class(d, h->type, KC_LWPOLYLINE)) {
    TK_TRY(dxf_put_string(t, 100, "AcDbPolyline"));
    TK_TRY(dxf_put_int32(t, 90, b->vertex_count));
    // Moves two stored bits to their DXF places: bit 9 becomes bit 0 and bit 8 becomes bit 7. So
    // 0x200 gives 1, 0x100 gives 128 and 0x300 gives 129.
    int16_t flags = int16_t(((b->lw_flags >> 9) & 1) | (((b->lw_flags >> 8) & 1) << 7));
    TK_TRY(dxf_put_int16(t, 70, flags));
    if (b->const_width != 0) TK_TRY(dxf_put_real(t, 43, b->const_width));
    if (b->elevation != 0) TK_TRY(dxf_put_real(t, 38, b->elevation));
    if (h->thickness != 0) TK_TRY(dxf_put_real(t, 39, h->thickness));
    store_reader r;
    store_open(&r, &b->data);
    for (int32_t i = 0; i < b->vertex_count; ++i) {
      double xy[2], bulge = 0, w[2] = {0, 0};
      if (!store_read_2d(&r, xy)) return tk_fail(TKE_GET_ITEM);
      // Bits 16 and 32 tell which optional values each vertex has in the stream. They are stored
      // with the bulge first and the widths second, but written the other way round; the reading
      // order here must follow the storage.
      if ((b->lw_flags & 16) && !store_read_double(&r, &bulge)) return tk_fail(TKE_GET_ITEM);
      if ((b->lw_flags & 32) && !store_read_2d(&r, w)) return tk_fail(TKE_GET_ITEM);
      TK_TRY(dxf_put_real(t, 10, xy[0]));
      TK_TRY(dxf_put_real(t, 20, xy[1]));
      if (b->lw_flags & 32) {
        TK_TRY(dxf_put_real(t, 40, w[0]));
        TK_TRY(dxf_put_real(t, 41, w[1]));
      }
      if ((b->lw_flags & 16) && bulge != 0) TK_TRY(dxf_put_real(t, 42, bulge));
    }
    return dxf_write_extrusion(t, h);
  }
  // A class the toolkit does not model: a proxy entity with its data.
  TK_TRY(dxf_put_string(t, 100, v == 5 ? "AcDbZombieEntity" : "AcDbProxyEntity"));
  TK_TRY(dxf_put_int32(t, 90, 498));
  // Names the class by its number. An entity without a class_id uses its own type number instead.
  TK_TRY(dxf_put_int32(t, 91, b->ext().class_id ? b->ext().class_id : h->type));
  if (v == 7) {
    TK_TRY(dxf_put_int32(t, 95, 0));
    TK_TRY(dxf_put_int16(t, 70, 0));
  }
  if (!h->graphics.bytes.empty()) {
    TK_TRY(dxf_put_int32(t, 92, int32_t(h->graphics.bytes.size())));
    TK_TRY(dxf_put_binary(t, 310, h->graphics.bytes.data(), h->graphics.bytes.size(), 127));
  }
  TK_TRY(dxf_put_int32(t, 93, b->ext().data_bits > 0 ? b->ext().data_bits : int32_t(b->data.bytes.size())));
  TK_TRY(dxf_put_binary(t, 310, b->data.bytes.data(), b->data.bytes.size(), 127));
  return dxf_put_int32(t, 94, 0);
}

// Entry point for one entity: elevation, common groups, the type's own groups, then extended data.
// The caller must first fill t with what belongs to this entity, such as the resolved layer,
// linetype and style names and the decoded xdata list. A failing step ends the method with groups
// already written.
int dxf_write_entity_body(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b)
{
  int R = t->file_version;
  int16_t ty = h->type;
  // Types that the target version does not know are refused before anything is written. The return
  // is 0 without a call to tk_fail, unlike the default case at the end of the switch.
  if (ty < 498 && ((ty >= 21 && R == 0) || (ty >= 24 && R < 4))) return 0;
  // Must come before the common groups, which read t->elevation for group 38.
  t->elevation = entity_elevation(h, b);
  TK_TRY(dxf_write_entity_common(d, t, h, b));
  switch (ty) {
    case ET_LINE:
    case ET_3DLINE: {
      int16_t keep = t->numbers.force_z;
      // If one end has a height, both ends need a z: from (0, 0, 0) to (0, 0, 5) the first z would
      // otherwise be a candidate for omission, and the two points would differ in form.
      if (b->p[0][2] != 0 || b->p[1][2] != 0) t->numbers.force_z = 1;
      int ok = subclass(t, "AcDbLine") && (ty == ET_3DLINE || thickness_r13(t, h)) &&
               (ty == ET_LINE ? dxf_put_point(t, 10, b->p[0]) && dxf_put_point(t, 11, b->p[1])
                              : dxf_put_point_z0(t, 10, b->p[0]) && dxf_put_point_z0(t, 11, b->p[1])) &&
               (R < 3 || dxf_write_extrusion(t, h));
      // Put back before the result is checked, because TK_TRY may leave the method and the setting
      // would stay on for the entities that follow.
      t->numbers.force_z = keep;
      TK_TRY(ok);
      break;
    }
    case ET_POINT:
      TK_TRY(subclass(t, "AcDbPoint"));
      TK_TRY(dxf_put_point(t, 10, b->p[0]));
      TK_TRY(thickness_r13(t, h));
      if (R >= 3) {
        TK_TRY(dxf_write_extrusion(t, h));
        if (b->rotation != 0) TK_TRY(dxf_put_angle(t, 50, b->rotation));
      }
      break;
    case ET_CIRCLE:
    case ET_ARC:
      TK_TRY(subclass(t, "AcDbCircle"));
      TK_TRY(thickness_r13(t, h));
      TK_TRY(dxf_put_point(t, 10, b->p[0]));
      TK_TRY(dxf_put_real(t, 40, b->radius));
      if (ty == ET_CIRCLE) {
        if (R >= 3) TK_TRY(dxf_write_extrusion(t, h));
        break;
      }
      // The extrusion belongs to the circle part, so with subclass markers it has to precede
      // AcDbArc. Versions 3 and 4 have no markers and get it after the angles.
      if (R >= 5) TK_TRY(dxf_write_extrusion(t, h));
      TK_TRY(subclass(t, "AcDbArc"));
      TK_TRY(dxf_put_angle(t, 50, b->start_angle));
      TK_TRY(dxf_put_angle(t, 51, b->end_angle));
      if (R == 3 || R == 4) TK_TRY(dxf_write_extrusion(t, h));
      break;
    case ET_SHAPE:
      TK_TRY(subclass(t, "AcDbShape"));
      TK_TRY(thickness_r13(t, h));
      TK_TRY(dxf_put_point(t, 10, b->p[0]));
      TK_TRY(dxf_put_real(t, 40, b->height));
      TK_TRY(dxf_put_string(t, 2, b->rare().shape_name.c_str()));
      if (at_least_a(t, b->rotation)) TK_TRY(dxf_put_angle(t, 50, b->rotation));
      if (b->width_factor != 1.0) TK_TRY(dxf_put_real(t, 41, b->width_factor));
      if (at_least_a(t, b->oblique)) TK_TRY(dxf_put_angle(t, 51, b->oblique));
      if (R >= 3) TK_TRY(dxf_write_extrusion(t, h));
      break;
    case ET_ELLIPSE:
      TK_TRY(dxf_put_string(t, 100, "AcDbEllipse"));
      TK_TRY(dxf_put_point_z0(t, 10, b->p[0]));
      TK_TRY(dxf_put_point_exact(t, 11, b->p[1]));
      TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
      TK_TRY(dxf_put_real(t, 40, b->rare().ratio));
      TK_TRY(dxf_put_real_exact(t, 41, b->rare().start_param));
      TK_TRY(dxf_put_real_exact(t, 42, b->rare().end_param));
      break;
    case ET_TEXT:
      TK_TRY(write_text(d, t, h, b));
      break;
    case ET_TRACE:
    case ET_SOLID:
      TK_TRY(subclass(t, "AcDbTrace"));
      for (int i = 0; i < 4; ++i) TK_TRY(dxf_put_point(t, 10 + i, b->p[i]));
      TK_TRY(thickness_r13(t, h));
      if (R >= 3) TK_TRY(dxf_write_extrusion(t, h));
      break;
    case ET_BLOCK:
      TK_TRY(write_block(d, t, h, b));
      break;
    case ET_ENDBLK:
      TK_TRY(subclass(t, "AcDbBlockEnd"));
      break;
    case ET_INSERT:
      TK_TRY(write_insert(d, t, h, b));
      break;
    case ET_ATTDEF:
    case ET_ATTRIB:
      TK_TRY(write_attribute(d, t, h, b));
      break;
    case ET_SEQEND:
      break;
    case ET_POLYLINE:
      TK_TRY(write_polyline(t, h, b));
      break;
    case ET_VERTEX:
      TK_TRY(write_vertex(t, h, b));
      break;
    case ET_3DFACE:
      TK_TRY(subclass(t, "AcDbFace"));
      for (int i = 0; i < 4; ++i) TK_TRY(dxf_put_point_z0(t, 10 + i, b->p[i]));
      if (R >= 3 && b->ext().invisible_edges) TK_TRY(dxf_put_int16(t, 70, b->ext().invisible_edges));
      break;
    case ET_DIMENSION:
      TK_TRY(write_dimension(d, t, h, b));
      break;
    case ET_RAY:
    case ET_XLINE:
      TK_TRY(dxf_put_string(t, 100, ty == ET_RAY ? "AcDbRay" : "AcDbXline"));
      TK_TRY(dxf_put_point_z0(t, 10, b->p[0]));
      TK_TRY(dxf_put_point_exact(t, 11, b->p[1]));
      break;
    case ET_MTEXT:
      TK_TRY(write_mtext(d, t, h, b));
      break;
    case ET_SPLINE:
      TK_TRY(write_spline(t, h, b));
      break;
    case ET_REGION:
    case ET_3DSOLID:
    case ET_BODY:
      // The three solid types share one form and differ just in the record name. An entity without
      // modeler data still gets the marker and its version group.
      TK_TRY(dxf_put_string(t, 100, "AcDbModelerGeometry"));
      TK_TRY(dxf_put_int16(t, 70, 1));
      if (!b->data.bytes.empty()) TK_TRY(write_modeler_data(t, &b->data));
      break;
    case ET_VIEWPORT:
      TK_TRY(write_viewport(d, t, h, b));
      break;
    case ET_LEADER:
      TK_TRY(write_leader(d, t, h, b));
      break;
    case ET_MLINE:
      TK_TRY(write_mline(d, t, h, b));
      break;
    case ET_TOLERANCE: {
      TK_TRY(dxf_put_string(t, 100, "AcDbFcf"));
      TK_TRY(dxf_put_string(t, 3, t->ent_dimstyle));
      TK_TRY(dxf_put_point_z0(t, 10, b->p[0]));
      std::string text;
      // A newline can't stand inside a DXF value, so it is written as the two characters ^J, which
      // keeps the line break. "a\nb" becomes a^Jb.
      for (char c : b->text.str()) text += c == '\n' ? std::string("^J") : std::string(1, c);
      TK_TRY(dxf_put_string(t, 1, text.c_str()));
      TK_TRY(dxf_put_point_exact(t, 210, h->extrusion));
      if (!(b->p[1][0] == 1 && b->p[1][1] == 0 && b->p[1][2] == 0)) TK_TRY(dxf_put_point_z0(t, 11, b->p[1]));
      break;
    }
    default:
      // Numbers from 498 up are class entities and go to the class writer, which has a proxy form
      // for classes it does not know. A lower number that got here has no writer, so it is an
      // error.
      if (ty < 498) return tk_fail(TKE_OUT_OF_RANGE);  // a type this writer does not model
      TK_TRY(dxf_write_class_entity(d, t, int16_t(R), h, b));
      break;
  }
  // Extended data must close the entity, after the type's own groups. The test looks at the raw
  // bytes in the header, while the items written come from t->xdata.
  if (!h->xdata.bytes.empty() && R >= 4) TK_TRY(dxf_write_xdata_items(t));
  return 1;
}
