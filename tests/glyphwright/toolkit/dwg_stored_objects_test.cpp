// R13-R2000 DWG objects that the toolkit keeps as stored data (class objects it does not
// model, proxies): read from real files and written again, their data bits and handle
// references come back unchanged.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "tests/glyphwright/toolkit/toolkit_fixture.h"
#include "tests/glyphwright/toolkit/dwg_sample_files.h"
#include "tests/support/test_data.h"

namespace {

// One handle reference of an object's handle stream: its code and the handle it names.
struct ref_read {
  int code;
  tk_handle target;
};

// The parts of an object record that a round trip must keep.
struct object_parts {
  int16_t type = 0;
  std::vector<uint8_t> data_bits;   // one entry per bit, after the reactor count up to the handles
  std::vector<ref_read> refs;       // every reference of the handle stream
  int ok = 0;
};

object_parts parts_of(const r13_file& f, int32_t offset)
{
  object_parts out;
  const uint8_t* data;
  size_t size;
  if (!r13_object_at(&f, offset, &data, &size)) return out;
  dwg_bit_in in;
  in.open(data, size);
  out.type = in.bs();
  int32_t bitsize = 0;
  if (f.version == 7) bitsize = in.rl();
  tk_handle own = in.h();
  for (int guard = 0; guard < 10000 && !in.bad; ++guard) {
    int32_t n = uint16_t(in.bs());
    if (n == 0) break;
    in.h();
    std::vector<uint8_t> skip(static_cast<size_t>(n));
    in.bytes(skip.data(), skip.size());
  }
  if (f.version != 7) bitsize = in.rl();
  in.bl();   // reactor count
  if (in.bad || bitsize < 0 || size_t(bitsize) > size * 8 || size_t(bitsize) < in.pos) return out;
  while (in.pos < size_t(bitsize)) out.data_bits.push_back(uint8_t(in.b()));
  dwg_bit_in hs;
  hs.open(data, size);
  hs.pos = size_t(bitsize);
  while (hs.left() >= 8 && !hs.bad) {
    size_t at = hs.pos;
    int code;
    hs.pos = at;
    hs.h(&code);
    hs.pos = at;
    tk_handle target = hs.rel(own);
    out.refs.push_back({code, target});
  }
  out.ok = !hs.bad;
  return out;
}

std::string bits_text(const std::vector<uint8_t>& bits)
{
  std::string s;
  for (uint8_t b : bits) s += char('0' + b);
  return s;
}

// The references as text. The owner comes first; it may be written absolute or relative to
// the object's handle (the codes 6, 8, 10 and 12), so only the handle it names counts.
std::string refs_text(const std::vector<ref_read>& refs)
{
  std::ostringstream s;
  for (size_t i = 0; i < refs.size(); ++i) {
    if (i == 0) s << "owner";
    else s << refs[i].code;
    s << ":" << std::hex << refs[i].target << std::dec << " ";
  }
  return s.str();
}

// Class objects that the toolkit reads into records of their own.
int modelled(const char* dxf_name)
{
  static const char* const names[] = {"XRECORD", "DICTIONARYVAR", "IDBUFFER", "IMAGEDEF", "IMAGEDEF_REACTOR",
                                      "RASTERVARIABLES", "SORTENTSTABLE", "ACDBDICTIONARYWDFLT", "ACDBPLACEHOLDER",
                                      "LAYOUT", "PLOTSETTINGS", "VBA_PROJECT", "WIPEOUTVARIABLES"};
  for (const char* n : names)
    if (!std::strcmp(n, dxf_name)) return 1;
  return 0;
}

}  // namespace

TEST_F(ToolkitTest, DwgStoredObjectsKeepTheirDataBitsAndHandles)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> names = sample_files_below({"dwg/r13", "dwg/r14", "dwg/r2000"});
  ASSERT_GE(names.size(), 20u);
  int checked = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string& path = name;
    r13_file orig;
    ASSERT_EQ(r13_read_file(path.c_str(), &orig.b), 1);
    ASSERT_EQ(r13_parse_header(&orig), 1);
    ASSERT_EQ(r13_parse_map(&orig), 1);
    tk_drawing* d = open_drawing(path.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    std::map<int16_t, std::string> class_names;
    for (const class_record& c : d->classes) class_names[c.number] = c.dxf_name;
    std::string again = scratch("again.dwg");
    ASSERT_EQ(save_drawing(d, again.c_str(), 0, orig.version, 0, 6, 0, 0), 1) << toolkit_last_error();
    r13_file out;
    ASSERT_EQ(r13_read_file(again.c_str(), &out.b), 1);
    ASSERT_EQ(r13_parse_header(&out), 1);
    ASSERT_EQ(r13_parse_map(&out), 1);
    std::map<tk_handle, int32_t> written;
    for (const r13_map_entry& e : out.map) written[e.handle] = e.offset;
    for (const r13_map_entry& e : orig.map) {
      object_parts a = parts_of(orig, e.offset);
      if (!a.ok || a.type < 499) continue;
      auto cn = class_names.find(a.type);
      if (a.type >= 500 && (cn == class_names.end() || modelled(cn->second.c_str()))) continue;
      std::string what = name + " handle " + std::to_string(e.handle) + " " +
                         (cn == class_names.end() ? std::string("proxy") : cn->second);
      // Entities of unmodelled classes are not objects of this check.
      if (cn != class_names.end()) {
        int entity = 0;
        for (const class_record& c : d->classes)
          if (c.number == a.type) entity = c.item_class_id == 498;
        if (entity) continue;
      }
      auto w = written.find(e.handle);
      ASSERT_NE(w, written.end()) << what << " not written";
      object_parts b = parts_of(out, w->second);
      ASSERT_TRUE(b.ok) << what;
      EXPECT_EQ(bits_text(a.data_bits), bits_text(b.data_bits)) << what;
      EXPECT_EQ(refs_text(a.refs), refs_text(b.refs)) << what;
      ++checked;
    }
    free_drawing(d);
  }
  EXPECT_GT(checked, 0);
}

// A stored object of a real DWG file goes to DXF as a proxy object whose data size (93) is
// its number of data bits, not its bytes times eight.
TEST_F(ToolkitTest, DwgStoredObjectsGoToDxfWithTheirBitCount)
{
  MC_REQUIRE_DATA();
  std::string path = mc_data_path("dwg/r2000/Line.dwg");
  tk_drawing* d = open_drawing(path.c_str());
  ASSERT_NE(d, nullptr) << toolkit_last_error();
  std::string dxf = scratch("stored.dxf");
  ASSERT_EQ(save_drawing(d, dxf.c_str(), 1, 7, 0, 6, 1, 0), 1) << toolkit_last_error();
  std::string text = read_file(dxf);
  int checked = 0;
  for (const object_record& o : d->objects) {
    if (o.data_bits <= 0 || o.data_bits % 8 == 0) continue;
    char head[64];
    std::snprintf(head, sizeof head, "ACAD_PROXY_OBJECT\r\n  5\r\n%llX\r\n", static_cast<unsigned long long>(o.handle));
    size_t at = text.find(head);
    if (at == std::string::npos) continue;
    size_t size = text.find("\r\n 93\r\n", at);
    ASSERT_NE(size, std::string::npos);
    EXPECT_EQ(std::atoi(text.c_str() + size + 7), o.data_bits) << "object " << o.handle;
    ++checked;
  }
  free_drawing(d);
  EXPECT_GT(checked, 0);
}

namespace {

// The data of an R2000 object record after its reactor count, and its handle references.
struct object_data {
  dwg_bit_in in;
  std::vector<ref_read> refs;
};

bool open_object_data(const r13_file& f, int32_t offset, object_data* out)
{
  const uint8_t* data;
  size_t size;
  if (!r13_object_at(&f, offset, &data, &size)) return false;
  object_parts parts = parts_of(f, offset);
  out->refs = parts.refs;
  dwg_bit_in& in = out->in;
  in.open(data, size);
  in.bs();
  int32_t bitsize = in.rl();
  in.h();
  while (!in.bad) {
    int32_t n = uint16_t(in.bs());
    if (n == 0) break;
    in.h();
    std::vector<uint8_t> skip(static_cast<size_t>(n));
    in.bytes(skip.data(), skip.size());
  }
  in.bl();  // reactor count
  in.end = size_t(bitsize);
  return parts.ok && !in.bad;
}

}  // namespace

// Spatial filters, spatial and layer indexes and dimension associations made in the drawing
// (no stored data) are written from their fields.
TEST_F(ToolkitTest, DwgIndexFilterAndAssociationObjectsAreWrittenFromTheirFields)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  ASSERT_GT(add_class(d, "DIMASSOC", "AcDbDimAssoc", "AcDbDimAssoc", 0, 499, 0), 1);
  object_record filter = object_record();
  filter.kind = d->class_numbers[KC_SPATIAL_FILTER];
  filter.boundary = {1, 2, 3, 4};
  filter.normal[2] = 1;
  filter.filter_origin[0] = 5;
  filter.display_boundary = 1;
  filter.front_clip = 1;
  filter.front_dist = 2.5;
  for (int i = 0; i < 12; ++i) filter.inverse[i] = i + 1, filter.clip_bound[i] = i + 13;
  object_record layers = object_record();
  layers.kind = d->class_numbers[KC_LAYER_INDEX];
  layers.stamp[0] = 2451545;
  layers.stamp[1] = 3600000;
  layers.entries = {{"0", 0}, {"WALLS", 0}};
  layers.entry_counts = {3, 7};
  object_record index = object_record();
  index.kind = d->class_numbers[KC_SPATIAL_INDEX];
  index.stamp[0] = 2451546;
  for (int i = 0; i < 6; ++i) index.extents[i] = i - 2.5;
  object_record assoc = object_record();
  assoc.kind = d->class_numbers[KC_DIMASSOC];
  assoc.assoc_flags = 1;
  assoc.rotated_type = 2;
  dimassoc_ref r = dimassoc_ref();
  r.class_name = "AcDbOsnapPointRef";
  r.snap_type = 6;
  r.subent_type = 1;
  r.marker = 9;
  r.transient = {0x2A};
  r.param = 0.5;
  r.point[0] = 10;
  r.has_last = 0;
  block_record* model = find_block_by_handle(d, d->model_space);
  ASSERT_NE(model, nullptr);
  ASSERT_FALSE(model->entities.empty());
  r.main = model->entities.front().hdr.handle;
  r.intersect = model->entities.back().hdr.handle;
  assoc.point_refs = {r};
  for (object_record* o : {&filter, &layers, &index, &assoc}) {
    allocate_handle(d, &o->handle);
    ASSERT_EQ(add_object(d, o), 1);
  }
  // The layer index lists id buffers; they stand for themselves here.
  layers.entries[0].handle = filter.handle;
  layers.entries[1].handle = index.handle;
  find_object_by_handle(d, layers.handle)->entries = layers.entries;
  std::string path = scratch("fields.dwg");
  ASSERT_EQ(save_drawing(d, path.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  r13_file f;
  std::string image = read_file(path);
  f.b.assign(image.begin(), image.end());
  ASSERT_EQ(r13_parse_header(&f), 1);
  ASSERT_EQ(r13_parse_map(&f), 1);
  int seen = 0;
  for (const r13_map_entry& m : f.map) {
    object_data o;
    if (m.handle != filter.handle && m.handle != layers.handle && m.handle != index.handle && m.handle != assoc.handle)
      continue;
    ASSERT_TRUE(open_object_data(f, m.offset, &o)) << std::hex << m.handle;
    dwg_bit_in& in = o.in;
    ++seen;
    if (m.handle == filter.handle) {
      ASSERT_EQ(in.bs(), 2);
      double p[3];
      in.p2(p);
      EXPECT_EQ(p[0], 1);
      in.p2(p);
      EXPECT_EQ(p[1], 4);
      in.p3(p);
      EXPECT_EQ(p[2], 1);
      in.p3(p);
      EXPECT_EQ(p[0], 5);
      EXPECT_EQ(in.bs(), 1);
      EXPECT_EQ(in.bs(), 1);
      EXPECT_EQ(in.bd(), 2.5);
      EXPECT_EQ(in.bs(), 0);  // no back clip, so no distance
      // Row by row of the 3-by-4 matrices kept column by column.
      for (int k = 0; k < 24; ++k) {
        int row = (k % 12) / 4, col = k % 4;
        EXPECT_EQ(in.bd(), (k < 12 ? 1 : 13) + col * 3 + row) << k;
      }
    } else if (m.handle == layers.handle) {
      EXPECT_EQ(in.bl(), 2451545);
      EXPECT_EQ(in.bl(), 3600000);
      ASSERT_EQ(in.bl(), 2);
      EXPECT_EQ(in.bl(), 3);
      EXPECT_EQ(in.t(), "0");
      EXPECT_EQ(in.bl(), 7);
      EXPECT_EQ(in.t(), "WALLS");
      ASSERT_GE(o.refs.size(), 3u);
      EXPECT_EQ(o.refs[o.refs.size() - 2].code, 3);
      EXPECT_EQ(o.refs[o.refs.size() - 2].target, filter.handle);
      EXPECT_EQ(o.refs.back().target, index.handle);
    } else if (m.handle == index.handle) {
      EXPECT_EQ(in.bl(), 2451546);
      EXPECT_EQ(in.bl(), 0);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(in.bd(), i - 2.5);
      EXPECT_EQ(in.bl(), 0);
      EXPECT_EQ(in.bl(), 0);  // no reference handle
    } else {
      EXPECT_EQ(in.bl(), 1);
      EXPECT_EQ(in.b(), 0);
      EXPECT_EQ(in.rc(), 2);
      EXPECT_EQ(in.t(), "AcDbOsnapPointRef");
      EXPECT_EQ(in.rc(), 6);
      EXPECT_EQ(in.bl(), 1);
      EXPECT_EQ(in.bl(), 1);
      EXPECT_EQ(in.bl(), 9);
      ASSERT_EQ(in.bl(), 1);
      EXPECT_EQ(in.t(), "2A");
      EXPECT_EQ(in.bd(), 0.5);
      double p[3];
      in.p3(p);
      EXPECT_EQ(p[0], 10);
      EXPECT_EQ(in.bl(), 1);  // the intersection object
      EXPECT_EQ(in.bl(), 0);
      EXPECT_EQ(in.bl(), 0);
      EXPECT_EQ(in.bl(), 0);  // without an xref object
      EXPECT_EQ(in.b(), 0);
      ASSERT_GE(o.refs.size(), 3u);
      EXPECT_EQ(o.refs[o.refs.size() - 2].target, r.main);
      EXPECT_EQ(o.refs.back().target, r.intersect);
    }
    EXPECT_FALSE(in.bad);
    EXPECT_EQ(in.pos, in.end) << std::hex << m.handle << ": the data ends with the fields";
  }
  EXPECT_EQ(seen, 4);
  // The drawing reads back, each object into its fields.
  tk_drawing* back = open_drawing(path.c_str());
  ASSERT_NE(back, nullptr) << toolkit_error_text(toolkit_last_error());
  const object_record* rf = find_object_by_handle(back, filter.handle);
  const object_record* l = find_object_by_handle(back, layers.handle);
  const object_record* x = find_object_by_handle(back, index.handle);
  const object_record* a = find_object_by_handle(back, assoc.handle);
  ASSERT_TRUE(rf && l && x && a);
  for (const object_record* o : {rf, l, x, a}) {
    EXPECT_EQ(o->data_bits, 0) << std::hex << o->handle;
    EXPECT_TRUE(o->proxy_data.bytes.empty()) << std::hex << o->handle;
  }
  EXPECT_EQ(rf->boundary, filter.boundary);
  EXPECT_EQ(rf->normal[2], 1);
  EXPECT_EQ(rf->filter_origin[0], 5);
  EXPECT_EQ(rf->front_clip, 1);
  EXPECT_EQ(rf->front_dist, 2.5);
  EXPECT_EQ(rf->back_clip, 0);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(rf->inverse[i], filter.inverse[i]) << i;
    EXPECT_EQ(rf->clip_bound[i], filter.clip_bound[i]) << i;
  }
  EXPECT_EQ(l->stamp[1], 3600000);
  ASSERT_EQ(l->entries.size(), 2u);
  EXPECT_EQ(l->entries[1].name, "WALLS");
  EXPECT_EQ(l->entries[1].handle, index.handle);
  EXPECT_EQ(l->entry_counts, layers.entry_counts);
  EXPECT_EQ(x->stamp[0], 2451546);
  EXPECT_EQ(x->extents[5], 2.5);
  EXPECT_EQ(x->ref, 0u);
  EXPECT_EQ(a->assoc_flags, 1);
  EXPECT_EQ(a->rotated_type, 2);
  ASSERT_EQ(a->point_refs.size(), 1u);
  const dimassoc_ref& ra = a->point_refs[0];
  EXPECT_EQ(ra.class_name, "AcDbOsnapPointRef");
  EXPECT_EQ(ra.snap_type, 6);
  EXPECT_EQ(ra.marker, 9);
  EXPECT_EQ(ra.transient, r.transient);
  EXPECT_EQ(ra.point[0], 10);
  EXPECT_EQ(ra.main, r.main);
  EXPECT_EQ(ra.intersect, r.intersect);
  free_drawing(back);
  free_drawing(d);
}

// A spatial index read from a DWG keeps its index bytes and the bits after its fields: saved
// to the release it was read from they come back, saved to another the index bytes go.
TEST_F(ToolkitTest, DwgSpatialIndexKeepsItsIndexBytesForItsOwnRelease)
{
  tk_drawing* d = make_sample_drawing(7);
  ASSERT_NE(d, nullptr);
  object_record index = object_record();
  index.kind = d->class_numbers[KC_SPATIAL_INDEX];
  ASSERT_NE(index.kind, 0);
  index.stamp[0] = 7;
  index.extents[0] = -1;
  allocate_handle(d, &index.handle);
  ASSERT_EQ(add_object(d, &index), 1);
  std::string first = scratch("index.dwg");
  ASSERT_EQ(save_drawing(d, first.c_str(), 0, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
  free_drawing(d);
  // Read back (a drawing of the release it is saved to), given index bytes, a reference and
  // five bits that follow the fields, and saved again.
  d = open_drawing(first.c_str());
  ASSERT_NE(d, nullptr) << toolkit_error_text(toolkit_last_error());
  object_record* o = find_object_by_handle(d, index.handle);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->data_bits, 0);
  EXPECT_EQ(o->extents[0], -1);
  o->index_data.bytes = {0xDE, 0xAD, 0x01};
  o->index_rest.bytes = {0xA8};
  o->index_rest_bits = 5;
  o->ref = d->model_space;
  for (int v : {7, 6}) {
    SCOPED_TRACE(v);
    std::string again = scratch("again" + std::to_string(v) + ".dwg");
    ASSERT_EQ(save_drawing(d, again.c_str(), 0, int16_t(v), 0, 6, 0, 0), 1) << toolkit_last_error();
    tk_drawing* back = open_drawing(again.c_str());
    ASSERT_NE(back, nullptr) << toolkit_error_text(toolkit_last_error());
    const object_record* x = find_object_by_handle(back, index.handle);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->data_bits, 0);
    EXPECT_EQ(x->stamp[0], 7);
    EXPECT_EQ(x->ref, d->model_space);
    EXPECT_EQ(x->index_data.bytes, v == 7 ? o->index_data.bytes : std::vector<uint8_t>{});
    EXPECT_EQ(x->index_rest_bits, 5);
    ASSERT_EQ(x->index_rest.bytes.size(), 1u);
    EXPECT_EQ(x->index_rest.bytes[0], 0xA8);
    free_drawing(back);
  }
  free_drawing(d);
}

// The spatial filters and dimension associations of the sample DWG files are read into their
// fields; one whose data does not read as its fields (a point reference with two main objects)
// keeps its data bits. A DXF written from such a drawing carries the filter with its boundary
// and the kept object as a proxy object (the round trip of the bits is checked above).
TEST_F(ToolkitTest, DwgSampleFiltersAndAssociationsAreReadIntoTheirFields)
{
  MC_REQUIRE_DATA();
  std::vector<std::string> names = sample_files_below({"dwg/r13", "dwg/r14", "dwg/r2000"});
  int filters = 0, assocs = 0, kept = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    tk_drawing* d = open_drawing(name.c_str());
    ASSERT_NE(d, nullptr) << toolkit_last_error();
    const object_record* filter = nullptr;
    const object_record* stored = nullptr;
    for (const object_record& o : d->objects) {
      int is_filter = d->class_numbers[KC_SPATIAL_FILTER] && o.kind == d->class_numbers[KC_SPATIAL_FILTER];
      int is_assoc = d->class_numbers[KC_DIMASSOC] && o.kind == d->class_numbers[KC_DIMASSOC];
      if (!is_filter && !is_assoc) continue;
      if (o.data_bits != 0) {
        EXPECT_TRUE(o.point_refs.empty() && o.boundary.empty()) << std::hex << o.handle;
        ++kept;
        stored = &o;
      } else if (is_filter) {
        ++filters;
        EXPECT_GE(o.boundary.size(), 4u) << std::hex << o.handle;
        EXPECT_TRUE(o.proxy_data.bytes.empty());
        filter = &o;
      } else {
        ++assocs;
        EXPECT_NE(o.ref, 0u) << std::hex << o.handle;
        EXPECT_FALSE(o.point_refs.empty()) << std::hex << o.handle;
        for (const dimassoc_ref& r : o.point_refs) EXPECT_EQ(r.class_name.c_str(), std::string("AcDbOsnapPointRef"));
      }
    }
    if ((filter || stored) && d->file_version >= 6) {
      std::string dxf = scratch("filter.dxf");
      ASSERT_EQ(save_drawing(d, dxf.c_str(), 1, 7, 0, 6, 0, 0), 1) << toolkit_last_error();
      std::string text = read_file(dxf);
      char head[80];
      if (filter) {
        std::snprintf(head, sizeof head, "SPATIAL_FILTER\r\n  5\r\n%llX\r\n", (unsigned long long)filter->handle);
        size_t at = text.find(head);
        ASSERT_NE(at, std::string::npos);
        size_t count = text.find("\r\n 70\r\n", at);
        ASSERT_NE(count, std::string::npos);
        EXPECT_EQ(std::atoi(text.c_str() + count + 8), int(filter->boundary.size() / 2));
      }
      if (stored) {
        std::snprintf(head, sizeof head, "ACAD_PROXY_OBJECT\r\n  5\r\n%llX\r\n", (unsigned long long)stored->handle);
        EXPECT_NE(text.find(head), std::string::npos) << std::hex << stored->handle;
      }
    }
    free_drawing(d);
  }
  EXPECT_GE(filters, 2);
  EXPECT_GE(assocs, 20);
  EXPECT_LE(kept, 5);
}
