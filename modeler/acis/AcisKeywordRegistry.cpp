// The keyword registry: one sorted table, searched by binary search.
#include "modeler/acis/AcisKeywordRegistry.h"
#include <algorithm>
#include <cstring>

namespace ACIS {

namespace {

// Finds the record kind for a lower-case keyword from one constant table of literals. find hands
// lookup the whole keyword and then ever shorter tails of it, and lookup searches an index of row
// pointers that is sorted once, on the first call. The table itself is not moved or changed, so
// the key pointer a Match carries stays valid for the life of the program.
struct Row
{
  // Compared byte for byte with no folding of case, so a key must be written in lower case to be
  // found.
  const char* key;
  RecordKind kind;
};

// Adjacent string literals are joined at compile time, so both arguments must be literals: "x" and
// "y" give the one key "x-y-attrib_hh-attrib".
#define HH_AGG(a, b) a "-" b "-attrib_hh-attrib"
// Rows may stand in any order, as the search uses the sorted index, but a key must occur once:
// std::sort does not keep equal keys in order, so either duplicate could be found. A compound such
// as "tcoedge-coedge" has its own row so that it matches whole; without it the tail "coedge" would
// match and "tcoedge" would be reported as an unknown prefix.
const Row kRows[] = {
    {"asmheader", RecordKind::kAsmHeader},
    {"body", RecordKind::kBody},
    {"lump", RecordKind::kLump},
    {"shell", RecordKind::kShell},
    {"subshell", RecordKind::kSubshell},
    {"face", RecordKind::kFace},
    {"loop", RecordKind::kLoop},
    {"coedge", RecordKind::kCoedge},
    {"tcoedge-coedge", RecordKind::kCoedge},
    {"edge", RecordKind::kEdge},
    {"tedge-edge", RecordKind::kEdge},
    {"vertex", RecordKind::kVertex},
    {"tvertex-vertex", RecordKind::kVertex},
    {"wire", RecordKind::kWire},
    {"point", RecordKind::kPoint},
    {"transform", RecordKind::kTransform},
    {"straight-curve", RecordKind::kStraight},
    {"ellipse-curve", RecordKind::kEllipse},
    {"intcurve-curve", RecordKind::kIntcurve},
    {"pcurve", RecordKind::kPcurve},
    {"plane-surface", RecordKind::kPlane},
    {"cone-surface", RecordKind::kCone},
    {"sphere-surface", RecordKind::kSphere},
    {"torus-surface", RecordKind::kTorus},
    {"spline-surface", RecordKind::kSpline},
    {"attrib", RecordKind::kAttrib},
    {"name_attrib-gen-attrib", RecordKind::kAttrib},
    {"string_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"integer_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"int64_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"entity_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"pointer_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"position_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"real_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"vector_attrib-name_attrib-gen-attrib", RecordKind::kAttrib},
    {"fmesh-eye-attrib", RecordKind::kAttrib},
    {"ptlist-eye-attrib", RecordKind::kAttrib},
    {"ref_vt-eye-attrib", RecordKind::kAttrib},
    {"fmesh-lwd-attrib", RecordKind::kAttrib},
    {"ptlist-lwd-attrib", RecordKind::kAttrib},
    {"ref_vt-lwd-attrib", RecordKind::kAttrib},
    {"color-adesk-attrib", RecordKind::kAttrib},
    {"truecolor-adesk-attrib", RecordKind::kAttrib},
    {"material-adesk-attrib", RecordKind::kAttrib},
    {"materialmapper-adesk-attrib", RecordKind::kAttrib},
    {"spline_data-adesk-attrib", RecordKind::kAttrib},
    {"vertedge-sys-attrib", RecordKind::kAttrib},
    {"tag-sys-attrib", RecordKind::kAttrib},
    {"const_chamfer-ffblend-blend-sys-attrib", RecordKind::kAttrib},
    {"const_round-ffblend-blend-sys-attrib", RecordKind::kAttrib},
    {"const_blend-ffblend-blend-sys-attrib", RecordKind::kAttrib},
    {"const_round-const_blend-ffblend-blend-sys-attrib", RecordKind::kAttrib},
    {"vblend-blend-sys-attrib", RecordKind::kAttrib},
    {HH_AGG("aggregate_simgeom_attribute-aggregate_simgeom_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {HH_AGG("aggregate_analytic_solver_attribute-aggregate_geombuild_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {HH_AGG("aggregate_advspl_attribute-aggregate_geombuild_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {HH_AGG("aggregate_isospline_attribute-aggregate_geombuild_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {HH_AGG("aggregate_sharped_attribute-aggregate_geombuild_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {"aggregate_simgeom_attribute-aggregate_simgeom_base_attribute-attrib_hh-attrib", RecordKind::kAttrib},
    {"aggregate_stitch_attribute-aggregate_stitch_base_attribute-attrib_hh-attrib", RecordKind::kAttrib},
    {HH_AGG("aggregate_secndry_attribute-aggregate_geombuild_base_attribute", "aggregate_body_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_coedge_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_curve_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_edge_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_face_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_loop_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_lump_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_pcurve_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_shell_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_surface_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("attrib_hh_vertex_geombuild-attrib_entity_geombuild", "individual_entity_attribute"), RecordKind::kAttrib},
    {HH_AGG("individual_simgeom_attribute-simgeom_base_entity_attribute", "individual_entity_attribute"), RecordKind::kAttrib},
    {"ole_attribute-st-attrib", RecordKind::kAttrib},
    {"rgb_color-st-attrib", RecordKind::kAttrib},
    {"id_attribute-st-attrib", RecordKind::kAttrib},
    {"id_attribute-st-attrib-attrib", RecordKind::kAttrib},
    {"display_attribute-st-attrib", RecordKind::kAttrib},
    {"display_attribute-st-attrib-attrib", RecordKind::kAttrib},
    {"named_attribute-st-attrib", RecordKind::kAttrib},
    {"persubent-acadsolidhistory-attrib", RecordKind::kAttrib},
    {"entityid-bsi-attrib", RecordKind::kAttrib},
    {"colour-tsl-attrib", RecordKind::kAttrib},
    {"render-rbase-attrib", RecordKind::kAttrib},
    {"eye_refinement", RecordKind::kOther},
    {"refinement", RecordKind::kOther},
    {"vertex_template", RecordKind::kOther},
    {"rh_entity", RecordKind::kOther},
    {"rh_background-rh_entity", RecordKind::kOther},
    {"rh_material-rh_entity", RecordKind::kOther},
    {"rh_light-rh_entity", RecordKind::kOther},
};
#undef HH_AGG

// Taken from the array, so a new row needs no count changed. It must stay a compile-time constant
// because it sizes the index below.
const int kRowCount = int(sizeof(kRows) / sizeof(kRows[0]));

// The table's rows by pointer in ascending key order; sorting pointers leaves the rows in place.
struct Sorted
{
  const Row* rows[kRowCount];
  Sorted()
  {
    for (int i = 0; i < kRowCount; ++i) rows[i] = &kRows[i];
    // strcmp's byte order must agree with the strncmp test in lookup, or the binary search would
    // miss listed keys.
    std::sort(rows, rows + kRowCount, [](const Row* a, const Row* b) { return std::strcmp(a->key, b->key) < 0; });
  }
};

// Exact match of the length characters at key, or null. A zero length finds nothing: the search
// stops at the first row, whose key is not empty.
const Row* lookup(const char* key, std::size_t length)
{
  // Built on the first call, which the language makes safe between threads, and only read
  // afterwards.
  static const Sorted sorted;
  const Row* const* end = sorted.rows + kRowCount;
  // The searched value 0 is a placeholder; the comparison takes the key and its length from the
  // capture. A row that is a shorter beginning of the key sorts before it, since its terminator is
  // below any further character.
  const Row* const* it = std::lower_bound(sorted.rows, end, 0, [&](const Row* row, int) {
    const int c = std::strncmp(row->key, key, length);
    return c < 0 || (c == 0 && std::strlen(row->key) < length);
  });
  if (it == end) return nullptr;
  // The search gives the first row not below the key, which may just begin with it: "ref" lands on
  // "ref_vt-eye-attrib", and the length test rejects that.
  if (std::strlen((*it)->key) != length || std::strncmp((*it)->key, key, length) != 0) return nullptr;
  return *it;
}

}  // namespace

// Tails are tried from longest to shortest, so the most specific listed class wins. For
// "foo-plane-surface" the whole fails, start moves to 4, and "plane-surface" gives kPlane with the
// prefix "foo".
KeywordRegistry::Match KeywordRegistry::find(const std::string& lowerKeyword)
{
  Match match;
  std::size_t start = 0;
  while (true) {
    if (const Row* row = lookup(lowerKeyword.c_str() + start, lowerKeyword.size() - start)) {
      match.kind = row->kind;
      match.key = row->key;
      // The dash before the match is dropped. With start at 0 the subtraction would wrap round and
      // make the whole keyword the prefix, hence the test.
      if (start > 0) match.unknownPrefix = lowerKeyword.substr(0, start - 1);
      return match;
    }
    const std::size_t dash = lowerKeyword.find('-', start);
    if (dash == std::string::npos) break;
    // After a trailing dash start equals the size; the empty tail matches nothing and the next
    // search for a dash ends the loop.
    start = dash + 1;
  }
  // No tail is listed, so kind and key keep their defaults.
  match.unknownPrefix = lowerKeyword;
  return match;
}

int KeywordRegistry::size() { return kRowCount; }

}  // namespace ACIS
