// Spatial filters, spatial and layer indexes and dimension associations of R13-R2000 DWG files.
// Data that does not read as the fields of its kind is left to the caller, which keeps it as
// stored bits; so nothing a file holds is lost.
#include "glyphwright/toolkit/load/dwg_r13/r13_filed_objects.h"

#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_stored.h"
#include "glyphwright/toolkit/model/stores.h"

namespace {

// A count that cannot fit in the bits left is refused.
int count_fits(const dwg_bit_in& in, int32_t n, size_t min_bits_each)
{
  return n >= 0 && size_t(n) <= in.left() / min_bits_each;
}

// A flag written as BL 0 or BL 1.
int flag(dwg_bit_in& in, int* out)
{
  int32_t v = in.bl();
  *out = int(v);
  return v == 0 || v == 1;
}

int read_spatial_filter(dwg_bit_in& in, object_record* o)
{
  int32_t n = uint16_t(in.bs());
  if (!count_fits(in, n, 128)) return 0;
  o->boundary.resize(size_t(2 * n));
  for (int32_t i = 0; i < n; ++i) in.p2(&o->boundary[size_t(2 * i)]);
  in.p3(o->normal);
  in.p3(o->filter_origin);
  o->display_boundary = in.bs();
  o->front_clip = in.bs();
  if (o->front_clip) o->front_dist = in.bd();
  o->back_clip = in.bs();
  if (o->back_clip) o->back_dist = in.bd();
  // Each 3-by-4 matrix is written row by row and kept column by column.
  for (double* m : {o->inverse, o->clip_bound})
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) m[col * 3 + row] = in.bd();
  return 1;
}

int read_spatial_index(dwg_bit_in& in, object_record* o)
{
  o->stamp[0] = in.bl();
  o->stamp[1] = in.bl();
  for (double& e : o->extents) e = in.bd();
  int32_t n = in.bl();
  if (!count_fits(in, n, 8)) return 0;
  o->index_data.bytes.resize(size_t(n));
  in.bytes(o->index_data.bytes.data(), o->index_data.bytes.size());
  int has_ref = 0;
  if (!flag(in, &has_ref)) return 0;
  o->ref = has_ref;   // a placeholder until the references are read
  o->index_rest_bits = read_remaining_bits(in, &o->index_rest);
  return 1;
}

int read_layer_index(dwg_bit_in& in, object_record* o)
{
  o->stamp[0] = in.bl();
  o->stamp[1] = in.bl();
  int32_t n = in.bl();
  if (!count_fits(in, n, 4)) return 0;
  for (int32_t i = 0; i < n && !in.bad; ++i) {
    o->entry_counts.push_back(in.bl());
    o->entries.push_back(dict_entry{in.t(), 0});
  }
  return 1;
}

int read_dimassoc(dwg_bit_in& in, object_record* o)
{
  o->assoc_flags = in.bl();
  o->trans_space = int16_t(in.b());
  o->rotated_type = in.rc();
  int count = 0;
  for (int i = 0; i < 4; ++i) count += (o->assoc_flags >> i) & 1;
  for (int i = 0; i < count && !in.bad; ++i) {
    dimassoc_ref r = dimassoc_ref();
    r.class_name = in.t();
    r.snap_type = in.rc();
    int main = 0;
    if (!flag(in, &main)) return 0;
    r.main = tk_handle(main);   // placeholder until the references are read
    if (main) {
      r.subent_type = int16_t(in.bl());
      r.marker = in.bl();
      int32_t paths = in.bl();
      if (!count_fits(in, paths, 18)) return 0;
      for (int32_t k = 0; k < paths && !in.bad; ++k) {
        tk_handle h = 0;
        if (!handle_from_text(in.t().c_str(), &h)) return 0;
        r.transient.push_back(h);
      }
    }
    r.param = in.bd();
    in.p3(r.point);
    if (r.snap_type == 6 || r.snap_type == 11) {
      int second = 0;
      if (!flag(in, &second)) return 0;
      r.intersect = tk_handle(second);
      if (second) {
        r.intersect_subent = int16_t(in.bl());
        r.intersect_marker = in.bl();
        int xref = 0;
        if (!flag(in, &xref)) return 0;
        if (xref && !handle_from_text(in.t().c_str(), &r.intersect2)) return 0;
        if (xref && !r.intersect2) return 0;
      }
    }
    r.has_last = int16_t(in.b());
    if (r.has_last) {
      if (count >= 64) return 0;
      ++count;
    }
    o->point_refs.push_back(r);
  }
  return 1;
}

// A reference; one whose presence the data announced is not null, or a write would leave
// it out.
int ref(dwg_bit_in& hs, tk_handle own, tk_handle* out, int may_be_null = 0)
{
  *out = hs.rel(own);
  return !hs.bad && (may_be_null || *out != 0);
}

}  // namespace

int read_filed_object_data(dwg_bit_in& in, int which, object_record* o)
{
  int ok = 0;
  switch (which) {
    case FILED_SPATIAL_FILTER: ok = read_spatial_filter(in, o); break;
    case FILED_SPATIAL_INDEX: ok = read_spatial_index(in, o); break;
    case FILED_LAYER_INDEX: ok = read_layer_index(in, o); break;
    case FILED_DIMASSOC: ok = read_dimassoc(in, o); break;
    default: return 0;
  }
  return ok && !in.bad && in.left() == 0;
}

int read_filed_object_refs(dwg_bit_in& hs, tk_handle own, int which, object_record* o)
{
  switch (which) {
    case FILED_SPATIAL_INDEX:
      return !o->ref || ref(hs, own, &o->ref);
    case FILED_LAYER_INDEX:
      for (dict_entry& e : o->entries)
        if (!ref(hs, own, &e.handle, 1)) return 0;
      return 1;
    case FILED_DIMASSOC:
      if (!ref(hs, own, &o->ref, 1)) return 0;
      for (dimassoc_ref& r : o->point_refs) {
        if (r.main && !ref(hs, own, &r.main)) return 0;
        if (r.intersect && !ref(hs, own, &r.intersect)) return 0;
      }
      return 1;
    default:
      return which == FILED_SPATIAL_FILTER;
  }
}
