// DXF reader: entity and object records built from their groups, the inverse of the DXF
// writer's record layouts (points by their x code, angles in degrees, variable parts into the
// body's data streams in the order the writers read them back).
#include <cmath>
#include <cstring>
#include "glyphwright/toolkit/load/dxf_load_internal.h"
#include "glyphwright/toolkit/load/proxy_stream.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/model/drawing.h"

namespace {

// One row of the name table below. The name is compared exactly by type_of, which returns 0 for a
// name with no row, so a row whose type is 0 could not be told from a missing one.
struct type_name {
  const char* name;
  int16_t type;
};

// A name listed here gets its fixed type before the drawing's classes are looked at. A name that
// is missing here goes through class_number_of in dxf_build_entity, so moving a kind in or out of
// the table also changes which function reads its groups.
const type_name k_types[] = {
    {"LINE", ET_LINE},         {"POINT", ET_POINT},       {"CIRCLE", ET_CIRCLE},     {"SHAPE", ET_SHAPE},
    {"ELLIPSE", ET_ELLIPSE},   {"SPLINE", ET_SPLINE},     {"TEXT", ET_TEXT},         {"ARC", ET_ARC},
    {"TRACE", ET_TRACE},       {"REGION", ET_REGION},     {"SOLID", ET_SOLID},       {"BLOCK", ET_BLOCK},
    {"ENDBLK", ET_ENDBLK},     {"INSERT", ET_INSERT},     {"ATTDEF", ET_ATTDEF},     {"ATTRIB", ET_ATTRIB},
    {"SEQEND", ET_SEQEND},     {"POLYLINE", ET_POLYLINE}, {"VERTEX", ET_VERTEX},     {"3DLINE", ET_3DLINE},
    {"3DFACE", ET_3DFACE},     {"DIMENSION", ET_DIMENSION}, {"VIEWPORT", ET_VIEWPORT}, {"3DSOLID", ET_3DSOLID},
    {"RAY", ET_RAY},           {"XLINE", ET_XLINE},       {"MTEXT", ET_MTEXT},       {"LEADER", ET_LEADER},
    {"TOLERANCE", ET_TOLERANCE}, {"MLINE", ET_MLINE},     {"BODY", ET_BODY},
};

// Returns the number of the first declared class whose DXF name matches without regard to case, or
// 0 when there is none. `item_id` may be null, and it is left untouched when nothing matches, so
// callers set it beforehand.
int find_class_number(const tk_drawing* d, const std::string& name, int16_t* item_id)
{
  for (const class_record& c : d->classes)
    if (tk_stricmp(c.dxf_name, name.c_str()) == 0) {
      if (item_id) *item_id = c.item_class_id;
      return c.number;
    }
  return 0;
}

// The class number of a record name; a file that uses one of the toolkit's own classes
// without declaring it gets the default classes first.
int class_number_of(tk_drawing* d, const std::string& name, int16_t* item_id)
{
  int n = find_class_number(d, name, item_id);
  // A class the drawing already declares keeps its own number; the default classes are added just
  // when the first lookup fails.
  if (n) return n;
  // This changes the drawing: reading a record with an undeclared name can extend the class list,
  // even when the second lookup still finds nothing.
  add_default_classes(d);
  // An error raised while adding the defaults must not stand as an error of the load. The second
  // lookup alone decides the result, and 0 tells the caller that the class is still unknown.
  g_tk.error = 0;
  return find_class_number(d, name, item_id);
}

// `known` indexes the drawing's table of class numbers, where 0 means that the class has no number
// in this drawing. Without the test for 0, a type of 0 would match a class that was never
// declared.
int is_known(const tk_drawing* d, int16_t type, int known)
{
  return d->class_numbers[known] != 0 && type == d->class_numbers[known];
}

// Codes the stored-group replay of a class entity or object can write back.
int replayable(int c)
{
  // The codes let through here must each have a branch in store_groups, whose last branch treats
  // what is left as text. Codes such as 20, 30 and 220 are refused on their own because they are
  // taken together with their x group; 0 is refused too, which keeps it free as the end mark of
  // the list.
  return (c >= 310 && c <= 319) || (c >= 10 && c <= 18) || c == 210 || (c >= 40 && c <= 49) ||
         (c >= 140 && c <= 149) || (c >= 50 && c <= 59) || (c >= 60 && c <= 79) || (c >= 170 && c <= 179) ||
         (c >= 270 && c <= 299) || (c >= 90 && c <= 99) || (c >= 1 && c <= 9) || c == 100 || c == 102 ||
         (c >= 300 && c <= 309) || (c >= 320 && c <= 369);
}

// Appends groups [from, to) to a stored group list (code, kind, value) and the handles of
// codes 330-369 to `refs`; 20/30 parts of a point join their x group.
void store_groups(const dxf_groups& g, size_t from, size_t to, byte_store* out, std::vector<tk_handle>* refs)
{
  for (size_t i = from; i < to; ++i) {
    const dxf_grp& x = g[i];
    int c = x.code;
    if (!replayable(c)) continue;
    store_put_i16(out, int16_t(c));
    if (c >= 310 && c <= 319) {
      store_put_u8(out, 'b');
      // The chunk is cut at 1023 bytes, and the length written in front of it is the cut one, so a
      // reader that goes by the length stays in step with the list.
      size_t n = x.bytes.size() > 1023 ? 1023 : x.bytes.size();
      store_put_i16(out, int16_t(n));
      store_append(out, x.bytes.data(), n);
    } else if ((c >= 10 && c <= 18) || c == 210) {
      // Parts of the point that are not given stay 0. A y or z counts just when it directly
      // follows, so codes 10, 20, 30 at indexes 4, 5, 6 leave j at 7 and i at 6, and the loop goes
      // on with index 7.
      double p[3] = {x.rv, 0, 0};
      size_t j = i + 1;
      if (j < to && g[j].code == c + 10) p[1] = g[j++].rv;
      if (j < to && g[j].code == c + 20) p[2] = g[j++].rv;
      i = j - 1;
      store_put_u8(out, 'p');
      for (double v : p) store_put_double(out, v);
    } else if ((c >= 40 && c <= 59) || (c >= 140 && c <= 149)) {
      store_put_u8(out, 'r');
      // Of the reals, codes 50 to 59 are angles and are stored in radians: a group 50 of 180 is
      // kept as about 3.14159, while a group 40 of 180 stays 180.
      store_put_double(out, c >= 50 && c <= 59 ? dxf_radians(x.rv) : x.rv);
    } else if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299) || (c >= 90 && c <= 99)) {
      store_put_u8(out, 'i');
      store_put_i32(out, x.iv);
    } else if (c >= 320 && c <= 369) {
      store_put_u8(out, 'h');
      store_put_handle(out, x.h);
      // Handles of codes 320 to 329 are stored in the list but not added to `refs`.
      // keep_class_object relies on this exact range, because it builds a second list that must
      // run parallel to this one.
      if (c >= 330 && refs) refs->push_back(x.h);
    } else {
      store_put_u8(out, 's');
      size_t n = x.text.size() > 32767 ? 32767 : x.text.size();
      // The length is written as a signed 16-bit number, so longer text is cut at 32767 bytes to
      // keep the length and the bytes in agreement.
      store_put_i16(out, int16_t(n));
      store_append(out, x.text.data(), n);
    }
  }
  // A code of 0 ends the list. No stored group can be mistaken for it, since replayable refuses 0.
  store_put_i16(out, 0);
}

// Cursor over a record's groups for the types whose groups repeat in order.
struct cursor {
  // The cursor holds a reference, not a copy, so the groups must outlive it and must not be
  // changed while it or a pointer returned by `take` is in use.
  const dxf_groups& g;
  // Index of the next group to be read. Callers also set it directly, to rewind or to step over
  // groups, and it may equal the size of the list, which `has` checks before it looks at a group.
  size_t i;
  int has(int code) const { return i < g.size() && g[i].code == code; }
  // Steps forward just when the next group has the wanted code. On another code it returns null
  // and stays where it is, so an optional group can be asked for without losing the group that
  // stands in its place.
  const dxf_grp* take(int code)
  {
    if (!has(code)) return nullptr;
    return &g[i++];
  }
  // A missing group gives the fallback and does not move the cursor. A caller that must tell a
  // missing value from a given one has to ask `has` first.
  double real(int code, double fallback = 0)
  {
    const dxf_grp* x = take(code);
    return x ? x->rv : fallback;
  }
  int32_t integer(int code, int32_t fallback = 0)
  {
    const dxf_grp* x = take(code);
    return x ? x->iv : fallback;
  }
  // Reads x and y and steps over a z that follows them. Without that step a file that writes 10,
  // 20, 30 for a flat point would leave the cursor on 30, and the reads after it would all miss.
  void point2(int code, double* p)
  {
    p[0] = real(code);
    p[1] = real(code + 10);
    if (has(code + 20)) ++i;
  }
  // Parts that are missing are set to 0, so the values that `p` held before the call are lost even
  // when no group matches. Callers that want to keep a default test `has` first.
  void point3(int code, double* p)
  {
    p[0] = real(code);
    p[1] = real(code + 10);
    p[2] = real(code + 20);
  }
  // Moves to the next group of `code`, 0 when none is left.
  int seek(int code)
  {
    while (i < g.size() && g[i].code != code) ++i;
    // The search runs forward from the present position. When it fails the cursor is left at the
    // end, and a caller that still needs earlier groups must rewind it.
    return i < g.size();
  }
};

// Writes x, then y, and returns 0 as soon as one of the writes fails, in which case y may not have
// been tried.
int put_2d(byte_store* s, const double p[2]) { return store_put_double(s, p[0]) && store_put_double(s, p[1]); }

// Reads one boundary edge, starting at its group 72, and appends it to the body's data as a type
// byte followed by the values of that type. Groups are taken in file order into locals first,
// because the stored order is fixed by whoever reads the data back and need not match the file's.
// The count of edges is kept by read_hatch.
void hatch_edge(cursor& k, entity_body* b)
{
  int16_t type = int16_t(k.integer(72));
  store_put_u8(&b->data, uint8_t(type));
  double a[2], e[2];
  switch (type) {
    case 1:
      k.point2(10, a);
      k.point2(11, e);
      put_2d(&b->data, a);
      put_2d(&b->data, e);
      break;
    case 2: {
      k.point2(10, a);
      // The declarators are evaluated from left to right, so groups 40, 50 and 51 are taken in
      // that order. Merging these reads into the arguments of a single call would lose the
      // guarantee.
      double r = k.real(40), s0 = dxf_radians(k.real(50)), s1 = dxf_radians(k.real(51));
      int16_t ccw = int16_t(k.integer(73));
      put_2d(&b->data, a);
      store_put_double(&b->data, r);
      store_put_double(&b->data, s0);
      store_put_double(&b->data, s1);
      store_put_i16(&b->data, ccw);
      break;
    }
    case 3: {
      k.point2(10, a);
      k.point2(11, e);
      double ratio = k.real(40), s0 = dxf_radians(k.real(50)), s1 = dxf_radians(k.real(51));
      int16_t ccw = int16_t(k.integer(73));
      // A ratio of 0 is replaced by 1 for the division below; the ratio that is stored stays as
      // read.
      double q = ratio != 0 ? ratio : 1;
      // Turns an angle into the ellipse's parameter by scaling the sine with the axis ratio; atan2
      // keeps the quadrant and gives a result from -pi to pi. With a ratio of 0.5, an angle of 45
      // degrees becomes atan2(1.4142, 0.7071), about 63.4 degrees.
      double p0 = std::atan2(std::sin(s0) / q, std::cos(s0)), p1 = std::atan2(std::sin(s1) / q, std::cos(s1));
      put_2d(&b->data, a);
      put_2d(&b->data, e);
      store_put_double(&b->data, ratio);
      store_put_double(&b->data, p0);
      store_put_double(&b->data, p1);
      store_put_i16(&b->data, ccw);
      break;
    }
    case 4: {
      int32_t degree = k.integer(94);
      int16_t rational = int16_t(k.integer(73)), periodic = int16_t(k.integer(74));
      // Both groups have to be taken to move the cursor on to the knots. Their values are replaced
      // further down by the numbers of knots and points really found.
      int32_t knots = k.integer(95), points = k.integer(96);
      std::vector<double> kv;
      while (k.has(40)) kv.push_back(k.real(40));
      std::vector<double> pv;
      int32_t np = 0;
      while (k.has(10)) {
        double p[2];
        k.point2(10, p);
        pv.push_back(p[0]);
        pv.push_back(p[1]);
        // A weight is pushed for every point, 1 when the file gives none, so `pv` holds exactly
        // three values per point and the index 3 * j below stays right.
        pv.push_back(k.real(42, 1.0));
        ++np;
      }
      // The stored counts come from what was read, not from what the file announced. If it
      // announces 10 knots and holds 8, then 8 is stored, and the values that follow still line up
      // for the reader of the data.
      knots = int32_t(kv.size());
      points = np;
      store_put_i32(&b->data, degree);
      store_put_i16(&b->data, rational);
      store_put_i16(&b->data, periodic);
      store_put_i32(&b->data, knots);
      store_put_i32(&b->data, points);
      for (double v : kv) store_put_double(&b->data, v);
      for (int32_t j = 0; j < np; ++j) {
        store_put_double(&b->data, pv[size_t(3 * j)]);
        store_put_double(&b->data, pv[size_t(3 * j + 1)]);
        // The weight is stored for rational splines alone, so the rational flag written above also
        // tells a reader whether a point takes two or three values.
        if (rational) store_put_double(&b->data, pv[size_t(3 * j + 2)]);
      }
      // Fit data of newer files follows; it is not kept.
      while (k.i < k.g.size() && (k.g[k.i].code == 97 || k.g[k.i].code == 11 || k.g[k.i].code == 21 ||
                                  k.g[k.i].code == 12 || k.g[k.i].code == 22 || k.g[k.i].code == 13 ||
                                  k.g[k.i].code == 23)) {
        if (k.g[k.i].code == 97) break;
        ++k.i;
      }
      break;
    }
    default: break;
  }
}

// Reads a hatch strictly in file order through the cursor, with subclass markers already removed
// by the caller. Boundary paths, pattern lines and seed points go one after another into the
// body's data, and the matching counts into the extended fields or in front of the values.
// Changing the order of the writes changes the layout of that data.
void read_hatch(const dxf_groups& body, entity_header* h, entity_body* b)
{
  cursor k{body, 0};
  double elev[3] = {0, 0, 0};
  if (k.has(10)) k.point3(10, elev);
  // The hatch's point supplies just its z, as the elevation; x and y are not kept.
  b->elevation = elev[2];
  if (k.has(210)) {
    k.point3(210, h->extrusion);
  }
  if (const dxf_grp* x = k.take(2)) b->ext().pattern = x->text;
  b->ext().solid = int16_t(k.integer(70));
  b->ext().associative = int16_t(k.integer(71));
  int32_t paths = k.integer(91);
  int32_t done = 0;
  // Ends at the announced number of paths or at the first place where no group 92 follows,
  // whichever comes first. `done` is then the number of paths really stored and becomes
  // path_count.
  for (; done < paths && k.has(92); ++done) {
    int32_t flags = k.integer(92);
    store_put_i32(&b->data, flags);
    // Bit 2 marks a polyline path, stored as a vertex list; other paths are stored as a list of
    // edges. Flags of 7 have the bit set and take the first branch, flags of 5 do not and take the
    // second.
    if (flags & 2) {
      int16_t has_bulge = int16_t(k.integer(72)), closed = int16_t(k.integer(73));
      int32_t n = k.integer(93);
      std::vector<double> v;
      int32_t got = 0;
      while (got < n && k.has(10)) {
        double p[2];
        k.point2(10, p);
        v.push_back(p[0]);
        v.push_back(p[1]);
        // The bulge is optional for a vertex and counts as 0 when absent. It is collected in
        // either case to keep three values per vertex, and written out just when the path says
        // that it has bulges.
        v.push_back(k.real(42));
        ++got;
      }
      store_put_i16(&b->data, has_bulge);
      store_put_i16(&b->data, closed);
      // The number of vertices found is stored, not `n`, so a path that breaks off early still has
      // a count that fits its values.
      store_put_i32(&b->data, got);
      for (int32_t j = 0; j < got; ++j) {
        store_put_double(&b->data, v[size_t(3 * j)]);
        store_put_double(&b->data, v[size_t(3 * j + 1)]);
        if (has_bulge) store_put_double(&b->data, v[size_t(3 * j + 2)]);
      }
    } else {
      int32_t edges = k.integer(93);
      int32_t got = 0;
      // hatch_edge appends straight to the same data, so the real number of edges is known only
      // after the count has been written. Its place is remembered as an offset, because a pointer
      // could go stale when the vector grows.
      size_t count_at = b->data.bytes.size();
      store_put_i32(&b->data, edges);
      while (got < edges && k.has(72)) {
        hatch_edge(k, b);
        ++got;
      }
      if (got != edges) {
        int32_t v = got;
        // Overwrites the four bytes of the count in place. If 4 edges were announced and 3 read,
        // the 4 written before becomes 3.
        std::memcpy(&b->data.bytes[count_at], &v, 4);
      }
    }
    int32_t sources = k.integer(97);
    int32_t got = 0;
    while (got < sources && k.has(330)) {
      // The handles of the path's source objects go to a separate store, while their count stays
      // with the path in the main data. The two must be read side by side, path by path.
      store_put_handle(&b->ext().data2, k.take(330)->h);
      ++got;
    }
    store_put_i32(&b->data, got);
  }
  b->ext().path_count = done;
  b->ext().hatch_style = int16_t(k.integer(75));
  b->ext().pattern_type = int16_t(k.integer(76));
  // This angle and the next two values are assigned just when their groups are present, so that
  // the defaults set up by init_entity survive a file that omits them.
  if (k.has(52)) b->ext().pattern_angle = dxf_radians(k.real(52));
  if (k.has(41)) b->ext().pattern_scale = k.real(41);
  if (k.has(77)) b->ext().pattern_double = int16_t(k.integer(77));
  int16_t lines = int16_t(k.integer(78));
  int16_t got_lines = 0;
  for (; got_lines < lines && k.has(53); ++got_lines) {
    // Elements of a braced list are evaluated in order, so 53, 43 and 44 are taken as they stand
    // in the file, and 45 and 46 follow in the next statement.
    double abc[3] = {dxf_radians(k.real(53)), k.real(43), k.real(44)};
    double off[2] = {k.real(45), k.real(46)};
    int16_t dashes = int16_t(k.integer(79));
    std::vector<double> dv;
    while (int16_t(dv.size()) < dashes && k.has(49)) dv.push_back(k.real(49));
    for (double v : abc) store_put_double(&b->data, v);
    put_2d(&b->data, off);
    // The number of dashes that were read replaces the announced one, as with the other counts in
    // this data.
    store_put_i16(&b->data, int16_t(dv.size()));
    for (double v : dv) store_put_double(&b->data, v);
  }
  b->ext().pattern_lines = b->ext().solid ? 0 : got_lines;
  if (k.seek(47)) b->ext().pixel_size = k.real(47);
  // The search for group 47 may have moved the cursor past the seed points, or to the end of the
  // list when there is no such group, so the search for group 98 starts again from the front.
  k.i = 0;
  // Seed points follow group 98.
  while (k.i < body.size() && body[k.i].code != 98) ++k.i;
  int32_t seeds = k.integer(98);
  int32_t got_seeds = 0;
  while (got_seeds < seeds && k.has(10)) {
    double p[2];
    k.point2(10, p);
    put_2d(&b->data, p);
    ++got_seeds;
  }
  // Seed points come last in the data, and this count tells a reader how many pairs to expect
  // there.
  b->ext().seed_count = got_seeds;
}

// R12 to R14 viewports carry their view in "ACAD" extended data under "MVIEW".
}  // namespace

// Sorts the groups by their code into points, reals, integers and layer names, and then assigns
// them by their position within each kind. The layer table has to be loaded already, since frozen
// layers are looked up by name.
void dxf_read_mview(tk_drawing* d, const dxf_groups& g, size_t from, viewport_fields* v)
{
  cursor k{g, from};
  // When there is no string group, or the first one is not MVIEW, the viewport is left as it was.
  if (!k.seek(1000) || g[k.i].text != "MVIEW") return;
  ++k.i;
  std::vector<double> reals;
  std::vector<int32_t> ints;
  std::vector<std::string> layers;
  double pts[2][3] = {{0, 0, 0}, {0, 0, 0}};
  int np = 0, depth = 0;
  for (; k.i < g.size(); ++k.i) {
    const dxf_grp& x = g[k.i];
    // A group 1001 starts the data of another application, which is not part of the view.
    if (x.code == 1001) break;
    if (x.code == 1002) {
      // A brace that is not an opening one counts as closing. With an outer list that holds an
      // inner list of layers, the depth goes 1, 2, 1, 0, and the reading ends at the last brace.
      depth += x.text.find('{') != std::string::npos ? 1 : -1;
      if (depth <= 0) break;
    } else if (x.code == 1010 && np < 2) {
      // The first point is the target and the second the direction. Their y and z are taken from
      // the groups directly after, and the index steps over them.
      pts[np][0] = x.rv;
      if (k.i + 1 < g.size() && g[k.i + 1].code == 1020) pts[np][1] = g[++k.i].rv;
      if (k.i + 1 < g.size() && g[k.i + 1].code == 1030) pts[np][2] = g[++k.i].rv;
      ++np;
    } else if (x.code == 1040) {
      reals.push_back(x.rv);
    } else if (x.code == 1070) {
      ints.push_back(x.iv);
    } else if (x.code == 1003) {
      layers.push_back(x.text);
    }
  }
  std::memcpy(v->target, pts[0], sizeof v->target);
  std::memcpy(v->direction, pts[1], sizeof v->direction);
  // Values missing at the end of a short list read as 0, so a cut-off MVIEW block still fills the
  // view without reading past the lists.
  auto R = [&](size_t i) { return i < reals.size() ? reals[i] : 0.0; };
  auto I = [&](size_t i) { return i < ints.size() ? ints[i] : 0; };
  v->twist = R(0);
  v->view_height = R(1);
  v->view_centre[0] = R(2);
  v->view_centre[1] = R(3);
  v->lens = R(4);
  v->front = R(5);
  v->back = R(6);
  v->snap_angle = R(7);
  v->snap_base[0] = R(8);
  v->snap_base[1] = R(9);
  v->snap_spacing[0] = R(10);
  v->snap_spacing[1] = R(11);
  v->grid_spacing[0] = R(12);
  v->grid_spacing[1] = R(13);
  // ints: 0 the version (16), then view mode, circle zoom and the flag bits.
  int32_t f = I(1) & 31;
  v->circle_zoom = int16_t(I(2));
  // The integers from index 3 to 9 are single switches, each moved to its own bit of the flags.
  // With a view mode of 1 and a 1 at index 3, the flags become 1 + 128 = 129.
  f |= (I(3) & 1) << 7;
  f |= (I(4) & 1) << 5;
  f |= (I(5) & 1) << 8;
  f |= (I(6) & 1) << 9;
  f |= (I(7) & 1) << 10;
  f |= (I(8) & 1) << 13;
  f |= (I(9) & 1) << 11;
  v->flags = f;
  for (const std::string& name : layers) {
    // A name that is not in the layer table is skipped. Handles are added to whatever the frozen
    // list holds already.
    layer_record* l = find_layer_by_name(d, name.c_str());
    if (l) v->frozen.push_back(l->base.handle);
  }
}

namespace {

// Common entity groups; the others are collected in `body` in their order, extended data
// from the first group 1000 on in `xd_from` (index into g, g.size() when none).
void entity_common(dxf_load_ctx& c, const dxf_groups& g, entity_header* h, dxf_groups& body, double* elevation,
                   int* has_elevation, size_t* xd_from)
{
  tk_drawing* d = c.d;
  // Files may leave out both names. The layer then is "0", and the empty linetype name is handed
  // to dxf_ltype_handle, which decides what it means.
  std::string layer = "0", ltype;
  // Before the first subclass marker a group 330 belongs to the entity's common part; after it, to
  // the data of its type.
  int seen_subclass = 0;
  *xd_from = g.size();
  for (size_t i = 0; i < g.size(); ++i) {
    const dxf_grp& x = g[i];
    if (x.code == 102 && x.text == "{ACAD_REACTORS") {
      // The inner loop stops on the closing 102, and the step of the outer loop then passes it. A
      // list that is not closed ends with the record.
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 330) h->reactors.push_back(g[i].h);
      continue;
    }
    if (x.code == 102 && x.text == "{ACAD_XDICTIONARY") {
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 360) h->xdict = g[i].h;
      continue;
    }
    if (x.code == 102) {
      // Other bracketed lists are skipped as a whole, so the groups in them cannot be mistaken for
      // fields of the entity.
      for (++i; i < g.size() && g[i].code != 102; ++i) {
      }
      continue;
    }
    // From the first code of 1000 or more the record holds extended data. Its start is handed back
    // instead of being read here, because dxf_build_entity may first take a viewport's view out of
    // it.
    if (x.code >= 1000) {
      *xd_from = i;
      break;
    }
    switch (x.code) {
      case 5: h->handle = x.h; break;
      case 8: layer = x.text; break;
      case 6: ltype = x.text; break;
      case 62: h->colour = int16_t(x.iv); break;
      case 48: h->linetype_scale = x.rv; break;
      case 39: h->thickness = x.rv; break;
      case 38:
        *elevation = x.rv;
        *has_elevation = 1;
        break;
      // The header flags gather three facts: bit 1 for a non-zero group 67, bit 4 for a non-zero
      // group 60, and bit 2 for an extrusion other than the z axis, set at the end.
      case 67: if (x.iv) h->flags |= 1; break;
      case 60: if (x.iv) h->flags |= 4; break;
      case 370: h->lineweight = int16_t(x.iv); break;
      case 210: h->extrusion[0] = x.rv; break;
      case 220: h->extrusion[1] = x.rv; break;
      case 230: h->extrusion[2] = x.rv; break;
      case 100:
        seen_subclass = 1;
        body.push_back(x);
        break;
      case 330:
        // A 330 in front of the markers is dropped here; one behind them is passed on, because
        // types such as the hatch and the arc-aligned text read it as data.
        if (seen_subclass) body.push_back(x);
        break;
      default: body.push_back(x); break;
    }
  }
  // Both names are resolved after the loop, when the last group 8 and the last group 6 are known.
  // The layer and linetype tables must have been read by then.
  h->layer = dxf_layer_handle(c, layer);
  h->linetype = dxf_ltype_handle(c, ltype);
  // This compares the final vector, so the header must hold its default before the groups are
  // read. A mirrored entity with 0, 0, -1 gets the flag; one that gives 0, 0, 1 outright does not.
  if (!(h->extrusion[0] == 0 && h->extrusion[1] == 0 && h->extrusion[2] == 1)) h->flags |= 2;
  (void)d;
}

// A name that is not found falls back to the first text style in the drawing, so the result is 0
// only if there are no styles at all, or if the style chosen has no handle yet.
tk_handle style_by_name(dxf_load_ctx& c, const std::string& name)
{
  style_record* s = find_style_by_name(c.d, name.c_str());
  if (s) return s->base.handle;
  return c.d->styles.empty() ? 0 : c.d->styles.front().base.handle;
}

// In contrast to text styles there is no fallback: an unknown dimension style gives 0.
tk_handle dimstyle_by_name(dxf_load_ctx& c, const std::string& name)
{
  for (const dimstyle_record& s : c.d->dimstyles)
    if (tk_stricmp(s.base.name, name.c_str()) == 0) return s.base.handle;
  return 0;
}

// Sets the block's handle or its name, but not both. A reference to a block that is not in the
// drawing yet keeps the name and a handle of 0, which marks it as still to be resolved; a resolved
// one has its name cleared.
void block_by_name(dxf_load_ctx& c, const std::string& name, entity_body* b)
{
  block_record* r = name.empty() ? nullptr : find_block_by_name(c.d, name.c_str());
  b->block = r ? r->base.handle : 0;
  b->block_name = r ? std::string() : name;
}

// Decodes one line of modeler text by turning each byte x into 159 - x. The mapping is its own
// inverse: 'A' (65) gives '^' (94) and '^' gives 'A'. A space would give 127, so it is left as it
// is.
std::string modeler_line(const std::string& s)
{
  std::string out;
  for (char ch : s) {
    uint8_t x = uint8_t(ch);
    uint8_t back = uint8_t(159 - x);
    out += char(back > 32 && back != 127 ? back : x);
  }
  return out;
}

// Per-type groups into the body. `zset` marks the points whose z was given.
int entity_fields(dxf_load_ctx& c, entity_header* h, entity_body* b, const dxf_groups& body, int zset[8])
{
  tk_drawing* d = c.d;
  int16_t ty = h->type;
  // Takes a point group by its code: 10 to 17 set x, 20 to 27 y and 30 to 37 z of the point given
  // by the last digit, so 21 sets the y of point 1. It returns 1 when the group was used, and
  // callers then skip their own tests; a type that uses one of these codes for something else must
  // look at it first.
  auto pt = [&](const dxf_grp& x) -> int {
    int k = x.code;
    if (k >= 10 && k <= 17) b->p[k - 10][0] = x.rv;
    else if (k >= 20 && k <= 27) b->p[k - 20][1] = x.rv;
    else if (k >= 30 && k <= 37) {
      b->p[k - 30][2] = x.rv;
      // Records that the file gave this z, even if it is 0, so that a separate elevation in group
      // 38 does not replace it afterwards.
      zset[k - 30] = 1;
    } else return 0;
    return 1;
  };
  switch (ty) {
    case ET_LINE: case ET_3DLINE: case ET_SOLID: case ET_TRACE: case ET_3DFACE: case ET_RAY: case ET_XLINE:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        // Group 70 is read for 3DFACE alone; in the other types of this branch it is ignored.
        if (x.code == 70 && ty == ET_3DFACE) b->ext().invisible_edges = int16_t(x.iv);
      }
      return 1;
    case ET_POINT:
      for (const dxf_grp& x : body)
        if (!pt(x) && x.code == 50) b->rotation = dxf_radians(x.rv);
      return 1;
    case ET_CIRCLE: case ET_ARC:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        if (x.code == 40) b->radius = x.rv;
        else if (x.code == 50) b->start_angle = dxf_radians(x.rv);
        else if (x.code == 51) b->end_angle = dxf_radians(x.rv);
      }
      return 1;
    case ET_SHAPE:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        // The shape name read below ends at its first null byte and is then cut to 63 characters.
        if (x.code == 40) b->height = x.rv;
        else if (x.code == 2) b->rare().shape_name = std::string(x.text.c_str()).substr(0, 63);
        else if (x.code == 50) b->rotation = dxf_radians(x.rv);
        else if (x.code == 41) b->width_factor = x.rv;
        else if (x.code == 51) b->oblique = dxf_radians(x.rv);
      }
      return 1;
    case ET_ELLIPSE:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        // The start and end values of an ellipse are parameters, not angles in degrees, and so are
        // stored without the conversion that arcs get.
        if (x.code == 40) b->rare().ratio = x.rv;
        else if (x.code == 41) b->rare().start_param = x.rv;
        else if (x.code == 42) b->rare().end_param = x.rv;
      }
      return 1;
    case ET_TEXT: case ET_ATTDEF: case ET_ATTRIB: {
      std::string style;
      for (const dxf_grp& x : body) {
        int k = x.code;
        if (k == 31) continue;  // the alignment point shares the insertion point's z
        if (pt(x)) continue;
        // The vertical justification is group 73 in TEXT but group 74 in ATTDEF and ATTRIB, so the
        // tests below depend on the type as well as on the code.
        if (k == 40) b->height = x.rv;
        else if (k == 1) b->text = x.text;
        else if (k == 50) b->rotation = dxf_radians(x.rv);
        else if (k == 41) b->width_factor = x.rv;
        else if (k == 51) b->oblique = dxf_radians(x.rv);
        else if (k == 7) style = x.text;
        else if (k == 71) b->gen_flags = int16_t(x.iv);
        else if (k == 72) b->hjust = int16_t(x.iv);
        else if (k == 73 && ty == ET_TEXT) b->vjust = int16_t(x.iv);
        else if (k == 74 && ty != ET_TEXT) b->vjust = int16_t(x.iv);
        else if (k == 3 && ty == ET_ATTDEF) b->rare().prompt = x.text;
        else if (k == 2 && ty != ET_TEXT) b->rare().tag = x.text;
        else if (k == 70 && ty != ET_TEXT) b->flags = int16_t(x.iv);
      }
      b->style = style.empty() ? (d->styles.empty() ? 0 : d->styles.front().base.handle) : style_by_name(c, style);
      if (!style.empty() && c.version <= 4) {
        style_record* s = find_style_by_name(d, style.c_str());
        if (s) b->style = s->base.handle;
      } else if (style.empty()) {
        // For file version codes up to 4, a text that names no style takes the one called STANDARD
        // if there is one, even if another style comes first in the table.
        style_record* s = c.version <= 4 ? find_style_by_name(d, "STANDARD") : nullptr;
        if (s) b->style = s->base.handle;
      }
      // Done after the loop, so the alignment point gets the final z of the insertion point
      // wherever group 30 stands in the record.
      b->p[1][2] = b->p[0][2];
      return 1;
    }
    case ET_BLOCK:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        if (x.code == 70) b->flags = int16_t(x.iv);
        else if (x.code == 71) b->gen_flags = int16_t(x.iv);
        else if (x.code == 1) b->xref_path = x.text;
        else if (x.code == 3) b->block_name = x.text;
        else if (x.code == 4) b->rare().prompt = x.text;
      }
      return 1;
    case ET_ENDBLK: case ET_SEQEND:
      return 1;
    case ET_INSERT: {
      std::string name;
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        switch (x.code) {
          // Any non-zero value is stored as 1.
          case 66: b->rare().attribs_follow = int16_t(x.iv ? 1 : 0); break;
          case 2: name = x.text; break;
          case 41: b->scale[0] = x.rv; break;
          case 42: b->scale[1] = x.rv; break;
          case 43: b->scale[2] = x.rv; break;
          case 50: b->rotation = dxf_radians(x.rv); break;
          case 70: b->rare().col_count = int16_t(x.iv); break;
          case 71: b->rare().row_count = int16_t(x.iv); break;
          case 44: b->rare().col_spacing = x.rv; break;
          case 45: b->rare().row_spacing = x.rv; break;
          default: break;
        }
      }
      // Counts that are missing, zero or negative become 1, so a plain insert is an array of one
      // column and one row.
      if (b->rare().col_count < 1) b->rare().col_count = 1;
      if (b->rare().row_count < 1) b->rare().row_count = 1;
      block_by_name(c, name, b);
      return 1;
    }
    case ET_POLYLINE:
      for (const dxf_grp& x : body) {
        switch (x.code) {
          // A polyline's point supplies its elevation and nothing else, which is why `pt` is not
          // used here. Marking entry 0 lets this z win over a group 38 in dxf_build_entity.
          case 30: b->elevation = x.rv; zset[0] = 1; break;
          case 70: b->flags = int16_t(x.iv); break;
          case 40: b->rare().start_width = x.rv; break;
          case 41: b->rare().end_width = x.rv; break;
          case 71: b->ext().mesh_m = int16_t(x.iv); break;
          case 72: b->ext().mesh_n = int16_t(x.iv); break;
          case 73: b->ext().smooth_m = int16_t(x.iv); break;
          case 74: b->ext().smooth_n = int16_t(x.iv); break;
          case 75: b->ext().curve_type = int16_t(x.iv); break;
          default: break;
        }
      }
      return 1;
    case ET_VERTEX:
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        switch (x.code) {
          // The extra mark tells a vertex with a given width of 0 from one that gives no width at
          // all.
          case 40: b->rare().start_width = x.rv; b->rare().has_start_width = 1; break;
          case 41: b->rare().end_width = x.rv; b->rare().has_end_width = 1; break;
          case 42: b->rare().bulge = x.rv; break;
          case 70: b->flags = int16_t(x.iv); break;
          case 50: b->ext().tangent = dxf_radians(x.rv); break;
          case 71: case 72: case 73: case 74:
            b->ext().face[x.code - 71] = int16_t(x.iv);
            // The count is the highest index seen, not the number of groups. With 71, 72 and 74
            // present it becomes 4, and the third entry keeps its initial value.
            if (b->ext().face_count < x.code - 70) b->ext().face_count = int16_t(x.code - 70);
            break;
          default: break;
        }
      }
      return 1;
    case ET_DIMENSION: {
      std::string name, dimstyle;
      for (const dxf_grp& x : body) {
        // This has to come before `pt`, which takes group 12 as a point and skips the rest of the
        // loop. The flag records that the point was given in the file.
        if (x.code == 12) b->flags |= 1;
        if (pt(x)) continue;
        switch (x.code) {
          case 2: name = x.text; break;
          case 3: dimstyle = x.text; break;
          case 1: b->text = x.text; break;
          case 70: b->ext().dim_type = int16_t(x.iv); break;
          case 71: b->hjust = int16_t(x.iv); break;
          case 42: b->ext().measurement = x.rv; break;
          case 40: b->ext().leader_length = x.rv; break;
          case 50: b->rotation = dxf_radians(x.rv); break;
          case 51: b->ext().horiz_direction = dxf_radians(x.rv); break;
          case 52: b->ext().ext_oblique = dxf_radians(x.rv); break;
          case 53: b->ext().text_rotation = dxf_radians(x.rv); break;
          default: break;
        }
      }
      block_by_name(c, name, b);
      b->dimstyle = dimstyle.empty() ? 0 : dimstyle_by_name(c, dimstyle);
      return 1;
    }
    case ET_MTEXT: {
      std::string text, style;
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        switch (x.code) {
          case 40: b->height = x.rv; break;
          case 41: b->width_factor = x.rv; break;
          case 71: b->hjust = int16_t(x.iv); break;
          case 72: b->vjust = int16_t(x.iv); break;
          // Long text comes in several pieces, which are joined in the order of the file, so group
          // 3 pieces must precede the closing group 1 as they do in a normal record.
          case 3: text += x.text; break;
          case 1: text += x.text; break;
          case 7: style = x.text; break;
          case 50:
            // The rotation is used when no direction has been read so far, and is turned into a
            // unit vector: 90 degrees gives 0, 1 apart from rounding. A direction group that
            // follows later overwrites it.
            if (b->p[1][0] == 0 && b->p[1][1] == 0) {
              b->p[1][0] = std::cos(dxf_radians(x.rv));
              b->p[1][1] = std::sin(dxf_radians(x.rv));
            }
            break;
          default: break;
        }
      }
      b->text = text;
      b->style = style.empty() ? 0 : style_by_name(c, style);
      if (!b->style && !d->styles.empty()) b->style = d->styles.front().base.handle;
      return 1;
    }
    case ET_SPLINE: {
      // The point groups of a spline repeat, so they are collected in lists instead of going
      // through `pt`, which would keep just the last one.
      std::vector<double> knots, ctrl, fit;
      for (size_t i = 0; i < body.size(); ++i) {
        const dxf_grp& x = body[i];
        switch (x.code) {
          case 70: b->flags = int16_t(x.iv); break;
          case 71: b->ext().degree = int16_t(x.iv); break;
          case 42: b->ext().tolerance[0] = x.rv; break;
          case 43: b->ext().tolerance[1] = x.rv; break;
          case 44: b->ext().tolerance[2] = x.rv; break;
          // The tens digit picks the axis: for code 22, (22 - 12) / 10 is 1, the y part. Codes 13,
          // 23 and 33 work the same way on the second vector.
          case 12: case 22: case 32: b->p[0][(x.code - 12) / 10] = x.rv; break;
          case 13: case 23: case 33: b->p[1][(x.code - 13) / 10] = x.rv; break;
          case 40: knots.push_back(x.rv); break;
          // An x group opens a new control point of four values, with y and z at 0 and a weight of
          // 1. The groups after it fill in these places counted from the end of the list, and are
          // ignored if no point has been opened.
          case 10: ctrl.push_back(x.rv); ctrl.push_back(0); ctrl.push_back(0); ctrl.push_back(1); break;
          case 20: if (!ctrl.empty()) ctrl[ctrl.size() - 3] = x.rv; break;
          case 30: if (!ctrl.empty()) ctrl[ctrl.size() - 2] = x.rv; break;
          case 41: if (!ctrl.empty()) ctrl.back() = x.rv; break;
          case 11: fit.push_back(x.rv); fit.push_back(0); fit.push_back(0); break;
          case 21: if (!fit.empty()) fit[fit.size() - 2] = x.rv; break;
          case 31: if (!fit.empty()) fit.back() = x.rv; break;
          default: break;
        }
      }
      // A drawing holds at most 32,767 of each; more are refused as the DWG reader does.
      if (knots.size() > 32767 || ctrl.size() / 4 > 32767 || fit.size() / 3 > 32767)
        return tk_fail(TKE_OUT_OF_RANGE);
      // The counts come from the lists and not from the count groups of the file. The limit
      // checked above makes these casts exact.
      b->ext().knot_count = int16_t(knots.size());
      b->ext().ctrl_count = int16_t(ctrl.size() / 4);
      b->ext().fit_count = int16_t(fit.size() / 3);
      for (int i = 0; i < b->ext().knot_count; ++i) store_put_double(&b->data, knots[size_t(i)]);
      for (int i = 0; i < b->ext().ctrl_count; ++i) {
        for (int k = 0; k < 3; ++k) store_put_double(&b->data, ctrl[size_t(4 * i + k)]);
        // Bit 4 of the flags decides whether a control point takes three or four values in the
        // data. It is tested after the loop, so the position of group 70 does not matter.
        if (b->flags & 4) store_put_double(&b->data, ctrl[size_t(4 * i + 3)]);
      }
      for (int i = 0; i < b->ext().fit_count * 3; ++i) store_put_double(&b->data, fit[size_t(i)]);
      return 1;
    }
    case ET_REGION: case ET_3DSOLID: case ET_BODY: {
      std::string all;
      for (const dxf_grp& x : body) {
        if (x.code == 1) {
          all += modeler_line(x.text);
          all += '\n';
        } else if (x.code == 3) {
          all += modeler_line(x.text);
        }
      }
      // The newline after the last line is dropped, so newlines separate the lines and do not end
      // the text.
      if (!all.empty() && all.back() == '\n') all.pop_back();
      store_append(&b->data, all.data(), all.size());
      return 1;
    }
    case ET_VIEWPORT: {
      viewport_fields& v = b->ext().vp;
      for (const dxf_grp& x : body) {
        int k = x.code;
        // Just the viewport's own centre goes through `pt`. Codes 12 to 17 would be accepted there
        // too, but in a viewport they belong to the view and are sorted below.
        if (k == 10 || k == 20 || k == 30) {
          pt(x);
          continue;
        }
        // The comparison serves as the index: code 12 gives 0 and sets x, code 22 gives 1 and sets
        // y. Three-part values use the tens digit instead, so 26 gives (26 - 16) / 10 = 1.
        if (k == 12 || k == 22) v.view_centre[k == 22] = x.rv;
        else if (k == 13 || k == 23) v.snap_base[k == 23] = x.rv;
        else if (k == 14 || k == 24) v.snap_spacing[k == 24] = x.rv;
        else if (k == 15 || k == 25) v.grid_spacing[k == 25] = x.rv;
        else if (k == 16 || k == 26 || k == 36) v.direction[(k - 16) / 10] = x.rv;
        else if (k == 17 || k == 27 || k == 37) v.target[(k - 17) / 10] = x.rv;
        else if (k == 110 || k == 120 || k == 130) v.ucs_origin[(k - 110) / 10] = x.rv;
        else if (k == 111 || k == 121 || k == 131) v.ucs_xaxis[(k - 111) / 10] = x.rv;
        else if (k == 112 || k == 122 || k == 132) v.ucs_yaxis[(k - 112) / 10] = x.rv;
        else if (k == 40) v.width = x.rv;
        else if (k == 41) v.height = x.rv;
        else if (k == 68) v.status = int16_t(x.iv);
        else if (k == 69) v.id = int16_t(x.iv);
        else if (k == 42) v.lens = x.rv;
        else if (k == 43) v.front = x.rv;
        else if (k == 44) v.back = x.rv;
        else if (k == 45) v.view_height = x.rv;
        else if (k == 50) v.snap_angle = dxf_radians(x.rv);
        else if (k == 51) v.twist = dxf_radians(x.rv);
        else if (k == 72) v.circle_zoom = int16_t(x.iv);
        else if (k == 341) v.frozen.push_back(x.h);
        else if (k == 90) v.flags = x.iv;
        else if (k == 340) v.clip = x.h;
        else if (k == 1) v.plot_style = x.text;
        else if (k == 281) v.render_mode = int16_t(x.iv);
        else if (k == 71) v.ucs_per_viewport = int16_t(x.iv);
        else if (k == 74) v.ucs_icon = int16_t(x.iv);
        else if (k == 345) v.ucs = x.h;
        else if (k == 346) v.base_ucs = x.h;
        else if (k == 79) v.ortho_type = int16_t(x.iv);
        else if (k == 146) v.elevation = x.rv;
      }
      return 1;
    }
    case ET_LEADER: {
      std::string dimstyle;
      std::vector<double> v;
      // Set before the loop as the default for a file without group 71.
      b->ext().arrowhead = 1;
      for (const dxf_grp& x : body) {
        switch (x.code) {
          case 3: dimstyle = x.text; break;
          case 71: b->ext().arrowhead = int16_t(x.iv); break;
          case 72: b->ext().path_type = int16_t(x.iv); break;
          case 73: b->ext().creation = int16_t(x.iv); break;
          case 74: b->ext().hook_dir = int16_t(x.iv); break;
          case 75: b->ext().hook_flag = int16_t(x.iv); break;
          case 40: b->height = x.rv; break;
          case 41: b->ext().text_width = x.rv; break;
          case 10: v.push_back(x.rv); v.push_back(0); v.push_back(0); break;
          case 20: if (!v.empty()) v[v.size() - 2] = x.rv; break;
          case 30: if (!v.empty()) v.back() = x.rv; break;
          case 77: b->ext().leader_colour = int16_t(x.iv); break;
          case 340: b->ext().annotation = x.h; break;
          case 211: case 221: case 231: b->p[1][(x.code - 211) / 10] = x.rv; break;
          case 212: case 222: case 232: b->p[2][(x.code - 212) / 10] = x.rv; break;
          case 213: case 223: case 233: b->p[3][(x.code - 213) / 10] = x.rv; break;
          default: break;
        }
      }
      size_t n = v.size() / 3;
      // The writer puts the hook point before the last vertex.
      if (b->ext().hook_flag && n >= 2) {
        // With 4 vertices this erases values 6 to 8, the third vertex, and leaves the first,
        // second and fourth. With fewer than 2 vertices there is nothing to remove, and the start
        // of the range would fall before the list.
        v.erase(v.begin() + long(3 * (n - 2)), v.begin() + long(3 * (n - 1)));
        --n;
      }
      // The count is taken after the hook point is gone, so it matches the number of triples
      // written next.
      b->vertex_count = int32_t(n);
      for (double x : v) store_put_double(&b->data, x);
      b->dimstyle = dimstyle.empty() ? 0 : dimstyle_by_name(c, dimstyle);
      return 1;
    }
    case ET_MLINE: {
      cursor k{body, 0};
      std::string style;
      int16_t elements = 0;
      for (; k.i < body.size(); ++k.i) {
        const dxf_grp& x = body[k.i];
        // The first group 11 starts the data of the vertices, which repeats and has to be read in
        // order. The loop stops without stepping over it, so that the next loop finds it.
        if (x.code == 11) break;
        switch (x.code) {
          case 2: style = x.text; break;
          case 340: b->ext().mlstyle = x.h; break;
          case 40: b->ext().mline_scale = x.rv; break;
          case 70: b->hjust = int16_t(x.iv); break;
          case 71: b->flags = int16_t(x.iv); break;
          case 72: b->vertex_count = x.iv; break;
          case 73: elements = int16_t(x.iv); break;
          case 10: case 20: case 30: pt(x); break;
          default: break;
        }
      }
      int32_t got = 0;
      while (got < b->vertex_count && k.has(11)) {
        // Three vectors belong to a vertex, in codes 11, 12 and 13. One that is missing is stored
        // as zeros, so a vertex begins with nine values in the data whatever the file leaves out.
        for (int code = 11; code <= 13; ++code) {
          double p[3] = {0, 0, 0};
          if (k.has(code)) k.point3(code, p);
          for (double x : p) store_put_double(&b->data, x);
        }
        for (int16_t e = 0; e < elements; ++e) {
          // An element has two lists for a vertex: the first pass reads a count in 74 with values
          // in 41, the second a count in 75 with values in 42. The number found is stored in front
          // of the values.
          for (int pass = 0; pass < 2; ++pass) {
            int16_t n = int16_t(k.integer(pass ? 75 : 74));
            std::vector<double> vals;
            while (int16_t(vals.size()) < n && k.has(pass ? 42 : 41)) vals.push_back(k.real(pass ? 42 : 41));
            store_put_i16(&b->data, int16_t(vals.size()));
            for (double x : vals) store_put_double(&b->data, x);
          }
        }
        ++got;
      }
      // Replaces the announced number of vertices by the number that was read and stored.
      b->vertex_count = got;
      // A style handle from group 340 wins over the name; the name is looked up when the handle is
      // 0.
      if (!b->ext().mlstyle && !style.empty()) {
        for (const object_record& o : d->objects)
          if (o.kind == OK_MLINESTYLE && tk_stricmp(o.name.c_str(), style.c_str()) == 0) b->ext().mlstyle = o.handle;
      }
      return 1;
    }
    case ET_TOLERANCE: {
      std::string dimstyle;
      // The direction starts as the x axis and is replaced when the file gives groups 11 and 21.
      b->p[1][0] = 1;
      for (const dxf_grp& x : body) {
        if (pt(x)) continue;
        if (x.code == 3) dimstyle = x.text;
        else if (x.code == 1) {
          std::string t;
          for (size_t i = 0; i < x.text.size(); ++i) {
            // The two characters ^J stand for a line break and become one newline, so "a^Jb" is
            // stored as three characters. A ^ at the end of the text or in front of another
            // character is kept.
            if (x.text[i] == '^' && i + 1 < x.text.size() && x.text[i + 1] == 'J') {
              t += '\n';
              ++i;
            } else {
              t += x.text[i];
            }
          }
          b->text = t;
        }
      }
      b->dimstyle = dimstyle.empty() ? 0 : dimstyle_by_name(c, dimstyle);
      return 1;
    }
    default: break;
  }
  return 1;
}

// Splits the binary chunks of a proxy entity by the group that came before them. After a 92 they
// are graphics, after a 93 they are data, and a 90 changes nothing. Chunks in front of both are
// dropped. The sizes in those groups are not compared with the bytes received.
void graphics_and_data(const dxf_groups& body, entity_header* h, entity_body* b)
{
  int target = 0;  // 1 graphics, 2 data
  for (const dxf_grp& x : body) {
    if (x.code == 92) target = 1;
    else if (x.code == 93 || x.code == 90) target = x.code == 93 ? 2 : target;
    else if (x.code == 310) {
      if (target == 1) store_append(&h->graphics, x.bytes.data(), x.bytes.size());
      else if (target == 2) store_append(&b->data, x.bytes.data(), x.bytes.size());
    }
  }
}

// Reads the entities whose type is a class number of this drawing and not a fixed one. A result of
// 0 means that the class has no reader here, and dxf_build_entity then stores the groups as they
// are.
int class_entity_fields(dxf_load_ctx& c, entity_header* h, entity_body* b, const dxf_groups& body)
{
  tk_drawing* d = c.d;
  int16_t ty = h->type;
  if (is_known(d, ty, KC_LWPOLYLINE)) {
    std::vector<double> v;  // x, y, bulge, sw, ew
    int bulges = 0, widths = 0;
    for (const dxf_grp& x : body) {
      switch (x.code) {
        case 70:
          // The file's bits are moved to those of the drawing: 1 becomes 512 and 128 becomes 256,
          // so a value of 129 gives 768.
          b->lw_flags = int16_t(((x.iv & 1) ? 512 : 0) | ((x.iv & 128) ? 256 : 0));
          break;
        case 43: b->const_width = x.rv; break;
        case 38: b->elevation = x.rv; break;
        case 39: h->thickness = x.rv; break;
        // Each x opens a vertex of five values, and the groups after it set their places counted
        // from the end of the list.
        case 10: v.insert(v.end(), {x.rv, 0, 0, 0, 0}); break;
        case 20: if (!v.empty()) v[v.size() - 4] = x.rv; break;
        // Bulges count as present when one of them is not 0, so a polyline of straight segments
        // stores none even if the file writes a 0 for each vertex. Widths count as present as soon
        // as a group is seen, whatever its value.
        case 42: if (!v.empty()) { v[v.size() - 3] = x.rv; bulges |= x.rv != 0; } break;
        case 40: if (!v.empty()) { v[v.size() - 2] = x.rv; widths = 1; } break;
        case 41: if (!v.empty()) { v[v.size() - 1] = x.rv; widths = 1; } break;
        default: break;
      }
    }
    // Set after the loop, because group 70 assigns the whole flag word. Bits 16 and 32 say which
    // optional values follow x and y in the data, so they must agree with the tests in the loop
    // below.
    if (bulges) b->lw_flags |= 16;
    if (widths) b->lw_flags |= 32;
    b->vertex_count = int32_t(v.size() / 5);
    for (size_t i = 0; i + 4 < v.size(); i += 5) {
      store_put_double(&b->data, v[i]);
      store_put_double(&b->data, v[i + 1]);
      if (bulges) store_put_double(&b->data, v[i + 2]);
      if (widths) {
        store_put_double(&b->data, v[i + 3]);
        store_put_double(&b->data, v[i + 4]);
      }
    }
    return 1;
  }
  if (is_known(d, ty, KC_HATCH)) {
    // The cursor in read_hatch expects the next group to be the one it asks for, so a subclass
    // marker between two fields would make the later reads miss. The markers are therefore taken
    // out first.
    dxf_groups rest;
    for (const dxf_grp& x : body)
      if (x.code != 100) rest.push_back(x);
    read_hatch(rest, h, b);
    return 1;
  }
  if (is_known(d, ty, KC_IMAGE) || is_known(d, ty, KC_WIPEOUT)) {
    std::vector<double> clip;
    // Binary chunks are graphics just between a group 92 and the next subclass marker; outside
    // that part they are ignored.
    int in_graphics = 0;
    for (const dxf_grp& x : body) {
      int k = x.code;
      if (k == 92) in_graphics = 1;
      else if (k == 310 && in_graphics) store_append(&h->graphics, x.bytes.data(), x.bytes.size());
      else if (k == 100) in_graphics = 0;
      else if (k >= 10 && k <= 13) b->p[k - 10][0] = x.rv;
      else if (k >= 20 && k <= 23) b->p[k - 20][1] = x.rv;
      else if (k >= 30 && k <= 32) b->p[k - 30][2] = x.rv;
      else if (k == 14) clip.insert(clip.end(), {x.rv, 0});
      else if (k == 24 && !clip.empty()) clip.back() = x.rv;
      else if (k == 90) b->ext().class_version = x.iv;
      else if (k == 340) b->ext().image_def = x.h;
      else if (k == 360) b->ext().image_reactor = x.h;
      else if (k == 70) b->flags = int16_t(x.iv);
      else if (k == 280) b->ext().clipping = int16_t(x.iv);
      else if (k == 281) b->ext().brightness = int16_t(x.iv);
      else if (k == 282) b->ext().contrast = int16_t(x.iv);
      else if (k == 283) b->ext().fade = int16_t(x.iv);
      else if (k == 71) b->ext().clip_type = int16_t(x.iv);
    }
    // A rectangular boundary with both corners is kept in points 4 and 5, 16 bytes for each x, y
    // pair. Other boundaries, and a rectangle with too few values, are stored as a counted list in
    // the data.
    if (b->ext().clip_type == 1 && clip.size() >= 4) {
      std::memcpy(b->p[4], &clip[0], 16);
      std::memcpy(b->p[5], &clip[2], 16);
    } else {
      b->ext().clip_count = int32_t(clip.size() / 2);
      for (double x : clip) store_put_double(&b->data, x);
    }
    return 1;
  }
  if (is_known(d, ty, KC_OLE2FRAME)) {
    for (const dxf_grp& x : body) {
      int k = x.code;
      if (k == 70) b->flags = int16_t(x.iv);
      else if (k == 10 || k == 20 || k == 30) b->p[0][(k - 10) / 10] = x.rv;
      else if (k == 11 || k == 21 || k == 31) b->p[1][(k - 11) / 10] = x.rv;
      else if (k == 73) b->ext().ole_type = int16_t(x.iv);
      else if (k == 310) store_append(&b->data, x.bytes.data(), x.bytes.size());
    }
    return 1;
  }
  if (is_known(d, ty, KC_ARCALIGNEDTEXT)) {
    arctext_fields& a = b->ext().arc_text;
    // The position in this table is the code less 40, so group 44 sets the offset at index 4. The
    // order of the entries is the mapping and must not be changed on its own.
    double* r40[7] = {&a.radius, &a.width_factor, &a.height, &a.spacing, &a.offset, &a.right_offset, &a.left_offset};
    // The same scheme for the codes from 70 on: group 72 sets the alignment at index 2.
    int16_t* i70[10] = {&a.reversed, &a.direction, &a.alignment, &a.side,    &a.bold,
                        &a.italic,   &a.underline, &a.charset,   &a.pitch, &a.font_type};
    std::string style;
    int in_graphics = 0;
    for (const dxf_grp& x : body) {
      int k = x.code;
      if (k == 92) in_graphics = 1;
      else if (k == 310 && in_graphics) store_append(&h->graphics, x.bytes.data(), x.bytes.size());
      else if (k == 100) in_graphics = 0;
      else if (k == 1) b->text = x.text;
      else if (k == 2) a.font = x.text;
      else if (k == 3) a.bigfont = x.text;
      else if (k == 7) style = x.text;
      else if (k == 10 || k == 20 || k == 30) b->p[0][(k - 10) / 10] = x.rv;
      else if (k >= 40 && k <= 46) *r40[k - 40] = x.rv;
      else if (k == 50) a.start_angle = dxf_radians(x.rv);
      else if (k == 51) a.end_angle = dxf_radians(x.rv);
      else if (k >= 70 && k <= 79) *i70[k - 70] = int16_t(x.iv);
      else if (k == 90) a.colour = x.iv;
      else if (k == 280) a.wizard = int16_t(x.iv);
      else if (k == 330) a.arc = x.h;
    }
    b->style = style_by_name(c, style);
    return 1;
  }
  if (is_known(d, ty, KC_RTEXT)) {
    std::string style;
    int in_graphics = 0;
    for (const dxf_grp& x : body) {
      int k = x.code;
      if (k == 92) in_graphics = 1;
      else if (k == 310 && in_graphics) store_append(&h->graphics, x.bytes.data(), x.bytes.size());
      else if (k == 100) in_graphics = 0;
      else if (k == 10 || k == 20 || k == 30) b->p[0][(k - 10) / 10] = x.rv;
      else if (k == 50) b->rotation = dxf_radians(x.rv);
      else if (k == 40) b->height = x.rv;
      else if (k == 7) style = x.text;
      else if (k == 70) b->flags = int16_t(x.iv);
      else if (k == 1) b->text = x.text;
    }
    b->style = style_by_name(c, style);
    return 1;
  }
  return 0;
}

int16_t type_of(const std::string& name)
{
  for (const type_name& t : k_types)
    if (name == t.name) return t.type;
  return 0;
}

}  // namespace

// Finds the kind of the record, sets up defaults, takes the common groups, and then hands what is
// left to the reader for that kind. Elevation and extended data come last, because they depend on
// what the type's own groups have set.
int dxf_build_entity(dxf_load_ctx& c, const std::string& name, const dxf_groups& g, entity_record* e)
{
  tk_drawing* d = c.d;
  entity_header* h = &e->hdr;
  entity_body* b = &e->body;
  int16_t ty = type_of(name);
  int16_t item = 0;
  int proxy = name == "ACAD_PROXY_ENTITY" || name == "ACAD_ZOMBIE_ENTITY";
  int cls = 0;
  // The classes are searched just for names that are neither in the fixed table nor a proxy, since
  // the search may add the default classes to the drawing.
  if (!ty && !proxy) {
    cls = class_number_of(d, name, &item);
    if (!cls) return -1;  // an entity of a kind the drawing does not declare: left out
  }
  h->type = ty ? ty : int16_t(proxy ? 499 : cls);
  init_entity(d, h, b);
  // The type is set before init_entity, which is given the header, and again after it, so that it
  // holds whatever that call leaves there.
  h->type = ty ? ty : int16_t(proxy ? 499 : cls);
  dxf_groups body;
  double elevation = 0;
  int has_elevation = 0;
  size_t xd_from = g.size();
  // This must follow init_entity, since groups that are absent leave the defaults in place and the
  // extrusion is compared at the end.
  entity_common(c, g, h, body, &elevation, &has_elevation, &xd_from);
  int zset[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  size_t xd_used_to = xd_from;
  if (ty) {
    if (!entity_fields(c, h, b, body, zset)) return 0;
    if (has_elevation) {
      if (ty == ET_POLYLINE) {
        // The z of the polyline's own point, marked in entry 0, goes before group 38.
        if (!zset[0]) b->elevation = elevation;
      } else if (ty == ET_DIMENSION) {
        for (int i = 0; i < 8; ++i)
          if (!zset[i]) b->p[i][2] = elevation;
      } else {
        for (int i = 0; i < 8; ++i)
          if (!zset[i]) b->p[i][2] = elevation;
        // Group 31 of a text is not read, so its second point has just taken the elevation and has
        // to follow the first again. With a z of 5 in group 30 and 2 in group 38, it goes from 2
        // back to 5.
        if (ty == ET_TEXT || ty == ET_ATTDEF || ty == ET_ATTRIB) b->p[1][2] = b->p[0][2];
      }
    }
    if (ty == ET_VIEWPORT && xd_from < g.size() && c.version <= 6) {
      // The view of an R12 to R14 viewport is its "ACAD" "MVIEW" data; other data stays.
      size_t i = xd_from;
      if (g[i].code == 1001 && g[i].text == "ACAD") {
        dxf_read_mview(d, g, i + 1, &b->ext().vp);
        // Moves to the next application's data, so that the view just read is not stored a second
        // time as extended data.
        for (++i; i < g.size() && g[i].code != 1001; ++i) {
        }
        xd_used_to = i;
      }
    }
  } else if (proxy) {
    for (const dxf_grp& x : body)
      if (x.code == 91) b->ext().class_id = int16_t(x.iv);
    graphics_and_data(body, h, b);
  } else if (!class_entity_fields(c, h, b, body)) {
    // A declared class the toolkit does not model: its groups are kept for the writer.
    h->type = ET_STORED_CLASS;
    b->ext().class_id = int16_t(cls);
    // Leading AcDbEntity markers are passed over: the groups that belong to them have been taken
    // into the header by entity_common.
    size_t from = 0;
    while (from < body.size() && body[from].code == 100 && body[from].text == "AcDbEntity") ++from;
    store_groups(body, from, body.size(), &b->data, &b->ext().refs);
    (void)item;
  }
  if (xd_used_to < g.size()) {
    size_t i = xd_used_to;
    dxf_take_xdata(g, &i, &h->xdata);
  }
  return 1;
}

// ---- objects ----

namespace {

// Takes the links that objects share out of the groups and leaves the rest, in order, in `body`.
// It does for objects what entity_common does for entities, but keeps the owner instead of
// dropping it.
void object_links(const dxf_groups& g, object_record* o, dxf_groups& body, size_t* xd_from)
{
  int seen_subclass = 0;
  *xd_from = g.size();
  for (size_t i = 0; i < g.size(); ++i) {
    const dxf_grp& x = g[i];
    if (x.code == 102 && x.text == "{ACAD_REACTORS") {
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 330) o->reactors.push_back(g[i].h);
      continue;
    }
    if (x.code == 102 && x.text == "{ACAD_XDICTIONARY") {
      for (++i; i < g.size() && g[i].code != 102; ++i)
        if (g[i].code == 360) o->xdict = g[i].h;
      continue;
    }
    if (x.code == 102) {
      for (++i; i < g.size() && g[i].code != 102; ++i) {
      }
      continue;
    }
    if (x.code >= 1000) {
      *xd_from = i;
      break;
    }
    // The first group 5 is the object's handle. Later ones stay in `body`, where the reader of the
    // sort table needs them as data.
    if (x.code == 5 && !o->handle) {
      o->handle = x.h;
      continue;
    }
    // The owner is the 330 in front of the first subclass marker. After a marker the same code is
    // data, for instance a layout's block record or an id of a buffer.
    if (x.code == 330 && !seen_subclass) {
      o->owner = x.h;
      continue;
    }
    if (x.code == 100) seen_subclass = 1;
    body.push_back(x);
  }
}

// Sets one plot value by its code and ignores codes it does not know. It must not be given the
// groups of the layout part, where the same codes mean other things: group 1 is the page setup
// here and the layout's name there.
void plot_fields(const dxf_grp& x, plot_settings* p)
{
  switch (x.code) {
    case 1: p->page_setup = x.text; break;
    case 2: p->config = x.text; break;
    case 4: p->paper_size = x.text; break;
    case 6: p->plot_view = x.text; break;
    case 7: p->style_sheet = x.text; break;
    case 40: case 41: case 42: case 43: p->margins[x.code - 40] = x.rv; break;
    case 44: p->paper[0] = x.rv; break;
    case 45: p->paper[1] = x.rv; break;
    case 46: p->origin[0] = x.rv; break;
    case 47: p->origin[1] = x.rv; break;
    case 48: p->window_min[0] = x.rv; break;
    case 49: p->window_min[1] = x.rv; break;
    case 140: p->window_max[0] = x.rv; break;
    case 141: p->window_max[1] = x.rv; break;
    case 142: p->scale_num = x.rv; break;
    case 143: p->scale_den = x.rv; break;
    case 70: p->layout_flags = int16_t(x.iv); break;
    case 72: p->paper_units = int16_t(x.iv); break;
    case 73: p->rotation = int16_t(x.iv); break;
    case 74: p->plot_type = int16_t(x.iv); break;
    case 75: p->std_scale_type = int16_t(x.iv); break;
    case 147: p->scale_factor = x.rv; break;
    case 148: p->image_origin[0] = x.rv; break;
    case 149: p->image_origin[1] = x.rv; break;
    default: break;
  }
}

// Stores the items as code, kind letter and value, like store_groups, but with other rules: no
// code is filtered out, angles stay as they were read, binary chunks take the letter of strings,
// and no end mark is written.
void xrecord_items(const dxf_groups& body, size_t from, byte_store* out)
{
  for (size_t i = from; i < body.size(); ++i) {
    const dxf_grp& x = body[i];
    int c = x.code;
    store_put_i16(out, int16_t(c));
    if ((c >= 10 && c <= 19) || (c >= 1010 && c <= 1019)) {
      double p[3] = {x.rv, 0, 0};
      // The y and z are joined to the point when they follow directly, and the index steps over
      // them so that they are not stored again as items of their own.
      if (i + 1 < body.size() && body[i + 1].code == c + 10) p[1] = body[++i].rv;
      if (i + 1 < body.size() && body[i + 1].code == c + 20) p[2] = body[++i].rv;
      store_put_u8(out, 'p');
      for (double v : p) store_put_double(out, v);
    } else if ((c >= 38 && c <= 59) || (c >= 140 && c <= 149) || (c >= 210 && c <= 239) || (c >= 1039 && c <= 1059)) {
      store_put_u8(out, 'r');
      store_put_double(out, x.rv);
    } else if ((c >= 60 && c <= 99) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299) || (c >= 1060 && c <= 1071)) {
      store_put_u8(out, 'i');
      store_put_i32(out, x.iv);
    } else if ((c >= 320 && c <= 369) || (c >= 390 && c <= 399) || c == 105 || c == 5) {
      store_put_u8(out, 'h');
      store_put_handle(out, x.h);
    } else if ((c >= 310 && c <= 319) || c == 1004) {
      store_put_u8(out, 's');
      store_put_i16(out, int16_t(x.bytes.size()));
      store_append(out, x.bytes.data(), x.bytes.size());
    } else {
      store_put_u8(out, 's');
      size_t n = x.text.size() > 32767 ? 32767 : x.text.size();
      store_put_i16(out, int16_t(n));
      store_append(out, x.text.data(), n);
    }
  }
}

// As is_known, but with the test for 0 on the object's number.
int known_class(const tk_drawing* d, int16_t number, int known) { return d->class_numbers[known] == number && number; }

// The groups of an object the toolkit does not model, as the DWG bit stream of a proxy's data:
// each group's code as a bit short and its value by the code; references are collected apart.
int proxy_data_of(tk_drawing* d, const std::string& name, const dxf_groups& body, object_record* o)
{
  proxy_stream* s = proxy_stream_open(d);
  if (!s) return 0;
  // The writing calls below take no stream and go to the active bit writer, so the one in use is
  // saved and put back at the end. A return added in between would leave later writes going to the
  // wrong stream.
  bit_writer* active = g_bits_active;
  g_bits_active = &s->bits;
  proxy_put_bs(0);
  proxy_put_text(name.c_str());
  for (size_t i = 0; i < body.size(); ++i) {
    const dxf_grp& x = body[i];
    int c = x.code;
    // References are left out of the bits because keep_class_object has collected them in the
    // object's id list.
    if (c >= 330 && c <= 369) continue;
    proxy_put_bs(int16_t(c));
    if ((c >= 10 && c <= 18) || c == 210) {
      double p[3] = {x.rv, 0, 0};
      if (i + 1 < body.size() && body[i + 1].code == c + 10) p[1] = body[++i].rv;
      if (i + 1 < body.size() && body[i + 1].code == c + 20) p[2] = body[++i].rv;
      proxy_put_3bd(p);
    } else if ((c >= 40 && c <= 49) || (c >= 140 && c <= 149)) {
      proxy_put_bd(x.rv);
    } else if (c >= 50 && c <= 59) {
      proxy_put_bd(dxf_radians(x.rv));
    } else if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 299)) {
      proxy_put_bs(int16_t(x.iv));
    } else if (c >= 90 && c <= 99) {
      proxy_put_bl(x.iv);
    } else if (c >= 310 && c <= 319) {
      proxy_put_binary(x.bytes.data(), x.bytes.size());
    } else if (c >= 320 && c <= 329) {
      proxy_put_handle(x.h);
    } else {
      proxy_put_text(x.text.c_str());
    }
  }
  // A code of 0 marks the end of the groups.
  proxy_put_bs(0);
  // Closing hands the bytes to the object and returns the length in bits, which is kept because
  // the last byte need not be full.
  o->data_bits = int32_t(proxy_stream_close(s, &o->proxy_data));
  g_bits_active = active;
  return 1;
}

// An object of a declared class that the toolkit does not model: kept as a proxy whose groups
// the DXF writer gives back as they were read, and whose data the DWG writer stores.
int keep_class_object(tk_drawing* d, const std::string& name, const dxf_groups& body, int16_t number,
                      object_record* o)
{
  o->kind = 499;
  o->class_number = number;
  // This keeps the groups twice: here in the form that is written back as DXF, and below as a bit
  // stream. The handles of codes 330 to 369 are added to `ids` on the way.
  store_groups(body, 0, body.size(), &o->stored, &o->ids);
  for (const dxf_grp& x : body)
    if (x.code >= 330 && x.code <= 369) o->id_kinds.push_back(uint8_t(x.code / 10 - 32));
  return proxy_data_of(d, name, body, o);
}

// A proxy object as written by another program: its class, data and references.
int keep_proxy_object(const dxf_groups& body, object_record* o)
{
  o->kind = 499;
  int in_data = 0;
  for (const dxf_grp& x : body) {
    switch (x.code) {
      case 91: o->class_number = int16_t(x.iv); break;
      case 95: o->format_flags = x.iv; break;
      // The size in bits also marks the start of the data part. Handles in front of it are not
      // references of the proxy and are passed over.
      case 93: o->data_bits = x.iv; in_data = 1; break;
      case 310: store_append(&o->proxy_data, x.bytes.data(), x.bytes.size()); break;
      default:
        if (in_data && x.code >= 330 && x.code <= 369) {
          o->ids.push_back(x.h);
          o->id_kinds.push_back(uint8_t(x.code / 10 - 32));
        }
        break;
    }
  }
  return 1;
}

}  // namespace

// Takes the links and extended data first, and then reads by name the kinds with a fixed number,
// and the others by the class number their name has in this drawing. A declared class without a
// reader here ends up in keep_class_object.
int dxf_build_object(dxf_load_ctx& c, const std::string& name, const dxf_groups& g, object_record* o)
{
  tk_drawing* d = c.d;
  dxf_groups body;
  size_t xd_from;
  object_links(g, o, body, &xd_from);
  if (xd_from < g.size()) dxf_take_xdata(g, &xd_from, &o->xdata);
  int16_t item = 0;
  if (name == "DICTIONARY" || name == "ACDBDICTIONARYWDFLT") {
    o->kind = OK_DICTIONARY;
    if (name == "ACDBDICTIONARYWDFLT") {
      // This dictionary belongs to a class, so its kind is the class number. If the class cannot
      // be found it is kept as a plain dictionary with a class number of 0.
      o->kind = int16_t(class_number_of(d, name, nullptr));
      if (!o->kind) o->kind = OK_DICTIONARY;
      o->class_number = o->kind == OK_DICTIONARY ? 0 : o->kind;
    }
    std::string entry;
    for (const dxf_grp& x : body) {
      if (x.code == 3) entry = x.text;
      else if ((x.code == 350 || x.code == 360) && !entry.empty()) {
        o->entries.push_back(dict_entry{entry, x.h});
        entry.clear();
      } else if (x.code == 280) o->hard_owner = int16_t(x.iv);
      else if (x.code == 281) o->cloning = int16_t(x.iv);
      else if (x.code == 340) o->ref = x.h;
    }
    // The first plain dictionary read while the drawing has no named dictionary becomes that one,
    // so the order of the objects in the file matters.
    if (!d->named_dict && o->kind == OK_DICTIONARY) d->named_dict = o->handle;
    return 1;
  }
  if (name == "MLINESTYLE") {
    o->kind = OK_MLINESTYLE;
    int in_elements = 0;
    for (const dxf_grp& x : body) {
      switch (x.code) {
        case 2: o->name = x.text; break;
        case 70: o->flags = int16_t(x.iv); break;
        case 3: o->description = x.text; break;
        case 62:
          // The same code serves two purposes: before the elements it is the fill colour, and
          // after a group 49 it is the colour of the latest element.
          if (in_elements && !o->elements.empty()) o->elements.back().colour = int16_t(x.iv);
          else o->fill_colour = int16_t(x.iv);
          break;
        case 51: o->start_angle = dxf_radians(x.rv); break;
        case 52: o->end_angle = dxf_radians(x.rv); break;
        case 71: in_elements = 1; break;
        case 49:
          in_elements = 1;
          // A group 49 opens an element with its offset. Colour 256 and linetype index 32767 hold
          // until a group 62 or 6 changes them.
          o->elements.push_back(mline_element{x.rv, 256, 32767});
          break;
        case 6:
          if (!o->elements.empty()) {
            // 32767 stands for BYLAYER and also serves a name that is not found; 32766 stands for
            // BYBLOCK. Other names give their position in the linetype table, so the third
            // linetype is 2, and the table must be read before this.
            int16_t index = 32767;
            if (tk_stricmp(x.text.c_str(), "BYBLOCK") == 0) index = 32766;
            else if (tk_stricmp(x.text.c_str(), "BYLAYER") != 0) {
              for (size_t i = 0; i < d->ltypes.size(); ++i)
                if (tk_stricmp(d->ltypes[i].base.name, x.text.c_str()) == 0) index = int16_t(i);
            }
            o->elements.back().ltype_index = index;
          }
          break;
        default: break;
      }
    }
    return 1;
  }
  if (name == "GROUP") {
    o->kind = OK_GROUP;
    for (const dxf_grp& x : body) {
      if (x.code == 300) o->description = x.text;
      else if (x.code == 70) o->unnamed = int16_t(x.iv);
      else if (x.code == 71) o->selectable = int16_t(x.iv);
      else if (x.code == 340) o->members.push_back(x.h);
    }
    return 1;
  }
  if (name == "ACAD_PROXY_OBJECT") return keep_proxy_object(body, o);
  int16_t number = int16_t(class_number_of(d, name, &item));
  // An object of a kind the file does not declare has no class to be written under.
  if (!number) return -1;
  o->kind = number;
  o->class_number = number;
  if (known_class(d, number, KC_XRECORD)) {
    size_t from = 0;
    while (from < body.size() && body[from].code == 100) ++from;
    // In files of version code 7 a group 280 right after the markers is the cloning flag, and
    // stepping over it keeps it out of the items. In other versions, or further on, a 280 is an
    // item like the rest.
    if (c.version == 7 && from < body.size() && body[from].code == 280) o->cloning = int16_t(body[from++].iv);
    xrecord_items(body, from, &o->items);
    return 1;
  }
  if (known_class(d, number, KC_DICTIONARYVAR)) {
    for (const dxf_grp& x : body) {
      if (x.code == 280) o->schema = int16_t(x.iv);
      else if (x.code == 1) o->value = x.text;
    }
    return 1;
  }
  if (known_class(d, number, KC_LAYOUT) || known_class(d, number, KC_PLOTSETTINGS)) {
    // A layout holds plot settings first and its own fields after the AcDbLayout marker, and both
    // parts use the same codes with different meanings. Each marker sets the part anew; a plot
    // settings object without that marker stays in the first part throughout.
    int layout_part = 0;
    layout_fields& l = o->layout;
    for (const dxf_grp& x : body) {
      if (x.code == 100) {
        layout_part = x.text == "AcDbLayout";
        continue;
      }
      if (!layout_part) {
        plot_fields(x, &o->plot);
        continue;
      }
      int k = x.code;
      if (k == 1) l.name = x.text;
      else if (k == 70) l.flags = int16_t(x.iv);
      else if (k == 71) l.tab_order = int16_t(x.iv);
      else if (k == 10 || k == 20) l.lim_min[k == 20] = x.rv;
      else if (k == 11 || k == 21) l.lim_max[k == 21] = x.rv;
      else if (k == 12 || k == 22 || k == 32) l.ins_base[(k - 12) / 10] = x.rv;
      else if (k == 14 || k == 24 || k == 34) l.ext_min[(k - 14) / 10] = x.rv;
      else if (k == 15 || k == 25 || k == 35) l.ext_max[(k - 15) / 10] = x.rv;
      else if (k == 146) l.elevation = x.rv;
      else if (k == 13 || k == 23 || k == 33) l.ucs_origin[(k - 13) / 10] = x.rv;
      else if (k == 16 || k == 26 || k == 36) l.ucs_xaxis[(k - 16) / 10] = x.rv;
      else if (k == 17 || k == 27 || k == 37) l.ucs_yaxis[(k - 17) / 10] = x.rv;
      else if (k == 76) l.ortho_type = int16_t(x.iv);
      else if (k == 330) l.block_record = x.h;
      else if (k == 331) l.last_viewport = x.h;
      else if (k == 345) l.ucs = x.h;
      else if (k == 346) l.base_ucs = x.h;
    }
    return 1;
  }
  if (known_class(d, number, KC_IMAGEDEF)) {
    for (const dxf_grp& x : body) {
      int k = x.code;
      if (k == 90) o->class_version = x.iv;
      else if (k == 1) o->file_name = x.text;
      else if (k == 10 || k == 20) o->image_size[k == 20] = x.rv;
      else if (k == 11 || k == 21) o->pixel_size[k == 21] = x.rv;
      else if (k == 280) o->loaded = int16_t(x.iv);
      else if (k == 281) o->res_units = int16_t(x.iv);
    }
    return 1;
  }
  if (known_class(d, number, KC_IMAGEDEF_REACTOR)) {
    for (const dxf_grp& x : body) {
      if (x.code == 90) o->class_version = x.iv;
      else if (x.code == 330) o->ref = x.h;
    }
    return 1;
  }
  if (known_class(d, number, KC_RASTERVARIABLES) || known_class(d, number, KC_WIPEOUTVARIABLES)) {
    for (const dxf_grp& x : body) {
      if (x.code == 90) o->class_version = x.iv;
      else if (x.code == 70) o->frame = int16_t(x.iv);
      else if (x.code == 71) o->quality = int16_t(x.iv);
      else if (x.code == 72) o->units = int16_t(x.iv);
    }
    return 1;
  }
  if (known_class(d, number, KC_SORTENTSTABLE)) {
    for (const dxf_grp& x : body) {
      if (x.code == 330) o->ref = x.h;
      else if (x.code == 331) o->members.push_back(x.h);
      else if (x.code == 5) o->sort_handles.push_back(x.h);
    }
    return 1;
  }
  if (known_class(d, number, KC_IDBUFFER)) {
    for (const dxf_grp& x : body)
      if (x.code == 330) o->ids.push_back(x.h);
    return 1;
  }
  // Nothing is read from the body for these two classes; the object keeps its kind, links and
  // extended data.
  if (known_class(d, number, KC_OBJECT_PTR) || known_class(d, number, KC_ACDBPLACEHOLDER)) return 1;
  if (known_class(d, number, KC_VBA_PROJECT)) {
    // The binary chunks are joined in file order into one block, whose length is not compared with
    // a size given in the file.
    for (const dxf_grp& x : body)
      if (x.code == 310) store_append(&o->proxy_data, x.bytes.data(), x.bytes.size());
    return 1;
  }
  if (known_class(d, number, KC_SPATIAL_FILTER) || known_class(d, number, KC_SPATIAL_INDEX) ||
      known_class(d, number, KC_LAYER_INDEX) || known_class(d, number, KC_DIMASSOC)) {
    // Index and filter objects are rebuilt by the programs that use them; they are not kept
    // (the dictionaries that list them drop the entries when the load ends).
    return -1;
  }
  (void)item;
  return keep_class_object(d, name, body, number, o) ? 1 : 0;
}
