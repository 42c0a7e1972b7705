// Reader of R13, R14 and R2000 DWG files: the inverse of the toolkit's writer layouts.
// The file is checked section by section, the objects are read in file order (tables
// first, then blocks with their entities, then the non-graphical objects), and every
// read is bounded by the object it belongs to.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "glyphwright/toolkit/format/bit_reader.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_header.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_filed_objects.h"
#include "glyphwright/toolkit/load/dwg_r13/r13_stored.h"
#include "glyphwright/toolkit/load/load_driver.h"
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/model/new_drawing.h"
#include "glyphwright/toolkit/model/drawing.h"
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/format/xrecord_data.h"

namespace {

// The common failure for damaged object data. Its result serves as the failing value, as in
// "o->ok() || bad_object()", where the error is set only when the check fails.
int bad_object() { return tk_fail(201); }

// An object's frame opened for reading: the data stream (up to the handles) and the
// handle stream, with the common part read.
struct obj_in {
  // Both readers are opened on the same bytes. open_object sets the end of this one to the bit
  // where the handle stream begins, so fields and references can be read in turns without
  // disturbing each other.
  dwg_bit_in in;      // data
  dwg_bit_in hs;      // handle references
  int16_t type = 0;
  tk_handle handle = 0;
  // Not a copy of the file's bits: read_xdata rebuilds each group byte-aligned as size, handle and
  // items.
  byte_store xdata;   // extended data in the toolkit's R13 form
  byte_store graphics;
  int16_t version = 0;
  // The bad flags are looked at after a batch of reads, not after each one. Both streams count,
  // since a short handle stream damages a record as much as short data.
  int ok() const { return !in.bad && !hs.bad; }
};

// A record that could not be read names its handle and type in the error's detail; 0.
int name_bad_object(const obj_in& o)
{
  // Only the general object error gets a detail, and only while none is set, so the first object
  // that failed stays the one that is named. The result is 0 on both paths, which lets read_all
  // append it to a failed read with "||".
  if (g_tk.error != 201 || g_tk.error_detail[0]) return 0;
  return tk_fail_detail(201, "object %llX of type %d", (unsigned long long)o.handle, int(o.type));
}

// Extended data: groups of BS size, H application and the encoded items.
void read_xdata(obj_in* o)
{
  dwg_bit_in& in = o->in;
  // A group size of 0 ends the extended data. The guard puts a ceiling on the number of groups,
  // and a stream that goes bad ends the loop as well.
  for (int guard = 0; guard < 100000 && !in.bad; ++guard) {
    int32_t size = uint16_t(in.bs());
    if (size == 0) return;
    int code;
    tk_handle app = in.h(&code);
    // Tested before the vector is allocated, so a damaged size can't ask for more memory than the
    // object has data. A size of 20 needs 160 bits left.
    if (size_t(size) * 8 > in.left()) {
      in.bad = 1;
      return;
    }
    store_put_i16(&o->xdata, int16_t(size));
    int n = handle_size(app);
    // The application handle is written as one byte with 5 in the high half and the byte count in
    // the low half, then its last n bytes. When handle_size gives 2, that is 0x52 followed by the
    // last two of the eight bytes in hb.
    store_put_u8(&o->xdata, uint8_t(0x50 | n));
    uint8_t hb[8];
    handle_to_bytes(app, hb);
    store_append(&o->xdata, hb + 8 - n, size_t(n));
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.bytes(bytes.data(), bytes.size());
    store_append(&o->xdata, bytes.data(), bytes.size());
  }
}

// Graphics: RL length, then RL length and chunk count in place of the stored header.
void read_graphics(obj_in* o)
{
  dwg_bit_in& in = o->in;
  int32_t n = in.rl();
  // The length is checked before it sizes the buffer: less than 8 bytes is refused, and so is a
  // length of more than 8 bytes beyond what the data has left.
  if (n < 8 || size_t(n) * 8 > in.left() + 64) {
    in.bad = 1;
    return;
  }
  std::vector<uint8_t> g(static_cast<size_t>(n));
  in.bytes(g.data(), g.size());
  o->graphics.bytes = g;
}

// Decides whether open_object looks for a graphics bit, so a wrong answer misreads the rest of the
// object. Fixed numbers are listed; from 500 on the file's class list decides, where 498 marks an
// entity class. read_classes must therefore have run before the first object is opened.
int is_entity_type(const tk_drawing* d, int16_t type)
{
  if (type >= 1 && type <= 41) return 1;
  if (type >= 43 && type <= 47) return 1;
  if (type == 74 || type == 77 || type == 78 || type == 498) return 1;
  // The zombie classes are noted in the drawing by read_classes but never passed to load_class
  // there, so the search through the class list below can't be relied on to find this one.
  if (type >= 500 && type == d->zombie_entity_class) return 1;
  if (type >= 500)
    for (const class_record& c : d->classes)
      if (c.number == type) return c.item_class_id == 498;
  return 0;
}

// Splits an object into its data and handle streams and reads the part that all objects share.
// R2000 stores the bit size before the handle, older releases after the extended data and
// graphics. Types must be known at this point, because only entities have the graphics bit.
int open_object(const r13_file* f, const tk_drawing* d, int32_t offset, obj_in* o)
{
  const uint8_t* data;
  size_t size;
  TK_TRY(r13_object_at(f, offset, &data, &size));
  o->version = f->version;
  o->in.open(data, size);
  o->type = o->in.bs();
  int32_t bitsize = 0;
  if (f->version == 7) bitsize = o->in.rl();
  o->handle = o->in.h();
  read_xdata(o);
  if (is_entity_type(d, o->type) && o->in.b()) read_graphics(o);
  if (f->version != 7) bitsize = o->in.rl();
  // The bit size must lie within the object and not before the position already reached. For an
  // object of 40 bytes (320 bits) with a bit size of 290, the data ends at bit 290 and the handle
  // stream covers bits 290 to 319.
  if (o->in.bad || bitsize < 0 || size_t(bitsize) > size * 8 || size_t(bitsize) < o->in.pos) return bad_object();
  o->in.end = size_t(bitsize);
  o->hs.open(data, size);
  o->hs.pos = size_t(bitsize);
  return 1;
}

// ---- table records ----

struct record_common {
  // The count stands in the data stream and the references in the handle stream, so it is carried
  // from read_record_common to read_record_handles.
  int32_t reactors = 0;
};

// Reads the head that every table record has, before the fields of its own type. The flag bits are
// added to those the init function set, so a record must be initialised before this call.
void read_record_common(obj_in* o, record_base* b, record_common* c)
{
  dwg_bit_in& in = o->in;
  c->reactors = in.bl();
  std::string name = in.t();
  tk_copy(b->name, sizeof b->name, name.c_str());
  if (in.b()) b->flags |= 64;
  int16_t xref = in.bs();
  // The stream holds the index plus one: 0 becomes -1, and 3 becomes 2.
  b->dependency = int16_t(xref - 1);
  if (in.b()) b->flags |= 16;
  b->handle = o->handle;
  b->xdata = o->xdata;
}

// Call it once the record's own data is read and before its own references: those follow these
// common ones in the handle stream. The owner and the last reference are read for their place only
// and not kept.
void read_record_handles(obj_in* o, record_base* b, const record_common& c)
{
  dwg_bit_in& hs = o->hs;
  hs.rel(o->handle);   // owner control
  for (int32_t i = 0; i < c.reactors && !hs.bad; ++i) b->reactors.push_back(hs.h());
  b->xdict = hs.h();
  hs.h();              // xref block
}

void read_view_common(dwg_bit_in& in, double* target, double* direction, double* twist, double* lens, double* front,
                      double* back, int16_t* view_mode)
{
  in.p3(target);
  in.p3(direction);
  *twist = in.bd();
  *lens = in.bd();
  *front = in.bd();
  *back = in.bd();
  int16_t vm = 0;
  if (in.b()) vm |= 1;
  if (in.b()) vm |= 2;
  if (in.b()) vm |= 4;
  // The fourth bit works the other way round: 16 is added when it is clear. Bits 1,0,0,1 give 1,
  // while 1,0,0,0 give 17.
  if (!in.b()) vm |= 16;
  *view_mode = vm;
}

void read_axes(dwg_bit_in& in, double* o, double* x, double* y)
{
  in.p3(o);
  in.p3(x);
  in.p3(y);
}

// State of one load, shared by the functions below. Entities and block headers leave their links
// in the last_ and block_ fields, where the next read overwrites them; read_all copies them out
// after each call. The block fields serve twice: first while headers are read, then again while
// each block is flushed.
struct reader {
  load_state* ls;
  tk_drawing* d;
  r13_file* f;
  int16_t v;
  std::vector<r13_map_entry> order;   // objects by file offset
  // The block being read: its record and entities in file order.
  int in_block = 0;
  block_record block;
  // Filled by read_all with a block's entities in chain order and emptied by flush_block, which
  // hands them to the loader.
  std::vector<entity_record> pending;
  entity_record block_entity;
  int have_block_entity = 0;
  int16_t pline_kind = 0;
  uint8_t last_mode = 0;      // entity mode and owner of the entity read last
  tk_handle last_owner = 0;
  tk_handle last_prev = 0, last_next = 0;   // its neighbours in its block or sequence
  tk_handle last_first_sub = 0, last_last_sub = 0, last_seqend = 0;   // its vertices or attributes
  tk_handle block_first = 0, block_last = 0;   // first and last entity of the block header read last
  tk_handle model_space = 0, paper_space = 0;   // as the header names them
  int space_kind = 0;                           // block being flushed: 2 model, 1 paper, 0 other
  int anonymous = 0;                            // numbers given to unnumbered anonymous blocks
};

// The cases share one order: initialise the record, common head, own data, common references, own
// references, then the check of both streams. The check comes before the load call, so a record
// that was cut short is not loaded. Types without a case here return 1 and are passed over.
int read_table_record(reader* R, obj_in* o)
{
  tk_drawing* d = R->d;
  dwg_bit_in& in = o->in;
  dwg_bit_in& hs = o->hs;
  int v7 = R->v == 7;
  record_common c;
  switch (o->type) {
    case 67: {
      appid_record r;
      init_appid_record(&r);
      read_record_common(o, &r.base, &c);
      in.rc();
      read_record_handles(o, &r.base, c);
      TK_TRY(o->ok() || bad_object());
      return load_appid(R->ls, &r);
    }
    case 51: {
      layer_record r;
      init_layer_record(d, &r);
      read_record_common(o, &r.base, &c);
      int off = 0;
      if (v7) {
        // R2000 packs the layer states into one short. With 0x72, bit 2 is set, so the layer is
        // off, bit 16 is set, so it plots, and the line-weight index in the next five bits is 3.
        // The older releases store four single bits, and neither plot flag nor line weight.
        int16_t f = in.bs();
        if (f & 1) r.base.flags |= 1;
        off = (f & 2) != 0;
        if (f & 4) r.base.flags |= 2;
        if (f & 8) r.base.flags |= 4;
        r.plot = (f & 16) ? 1 : 0;
        r.lineweight = r13_lineweight_of_index((f >> 5) & 31);
      } else {
        if (in.b()) r.base.flags |= 1;
        off = in.b();
        if (in.b()) r.base.flags |= 2;
        if (in.b()) r.base.flags |= 4;
      }
      int16_t colour = in.bs();
      // A layer that is off is kept as a negative colour, so colour 7 becomes -7. The absolute
      // value is taken first, so a colour already stored as negative does not turn positive.
      r.colour = int16_t(off ? -std::abs(int(colour)) : colour);
      read_record_handles(o, &r.base, c);
      // In R2000 the plot style comes before the linetype; taking them the other way round would
      // give the layer a wrong linetype.
      if (v7) r.plot_style = hs.h();
      r.linetype = hs.h();
      TK_TRY(o->ok() || bad_object());
      return load_layer(R->ls, &r, nullptr);
    }
    case 53: {
      style_record r;
      init_style_record(&r);
      read_record_common(o, &r.base, &c);
      if (in.b()) r.base.flags |= 1;
      if (in.b()) r.base.flags |= 4;
      r.height = in.bd();
      r.width_factor = in.bd();
      r.oblique = in.bd();
      r.gen_flags = in.rc();
      r.last_height = in.bd();
      tk_copy(r.font, sizeof r.font, in.t().c_str());
      tk_copy(r.bigfont, sizeof r.bigfont, in.t().c_str());
      read_record_handles(o, &r.base, c);
      TK_TRY(o->ok() || bad_object());
      return load_style(R->ls, &r);
    }
    case 57: {
      ltype_record r;
      init_ltype_record(&r);
      read_record_common(o, &r.base, &c);
      tk_copy(r.description, sizeof r.description, in.t().c_str());
      r.pattern_length = in.bd();
      r.alignment = in.rc();
      int n = in.rc();
      // The arrays in this case are filled by dash index and packed has 12 places, so a larger
      // count is refused before the loop.
      if (n > 12) return bad_object();
      r.dash_count = int16_t(n);
      int16_t packed[12];
      for (int i = 0; i < n; ++i) {
        r.dashes[i] = in.bd();
        // This short has two meanings, and the element type that tells them apart comes only later
        // in the same dash. It is held back until then: with bit 2 set it is a text offset,
        // otherwise a shape number.
        packed[i] = in.bs();
        r.elem_offset[i][0] = in.rd();
        r.elem_offset[i][1] = in.rd();
        r.elem_scale[i] = in.bd();
        r.elem_rotation[i] = in.bd();
        r.element_type[i] = in.bs();
        if (r.element_type[i] & 2) r.text_offset[i] = packed[i];
        else r.shape_number[i] = packed[i];
      }
      // The text area has a fixed size of 256 bytes, whatever the dash count. Its last byte is
      // overwritten with zero so that the area ends as a string.
      in.bytes(reinterpret_cast<uint8_t*>(r.text_area), 256);
      r.text_area[255] = '\0';
      read_record_handles(o, &r.base, c);
      // There is one style reference for each dash, after the common references, also for dashes
      // that have no text or shape.
      for (int i = 0; i < n; ++i) r.style[i] = hs.h();
      TK_TRY(o->ok() || bad_object());
      return load_ltype(R->ls, &r);
    }
    case 61: {
      view_record r;
      init_view_record(&r);
      read_record_common(o, &r.base, &c);
      r.height = in.bd();
      r.width = in.bd();
      in.p2(r.centre);
      read_view_common(in, r.target, r.direction, &r.twist, &r.lens, &r.front, &r.back, &r.view_mode);
      // Kept outside the branch because it is needed twice: it decides whether axes are in the
      // data, and later whether two more references are in the handle stream.
      int has_ucs = 0;
      if (v7) {
        r.render_mode = in.rc();
        if (in.b()) r.base.flags |= 1;
        has_ucs = in.b();
        r.ucs_associated = int16_t(has_ucs);
        if (has_ucs) {
          read_axes(in, r.ucs_origin, r.ucs_xaxis, r.ucs_yaxis);
          r.elevation = in.bd();
          r.ortho_type = in.bs();
        }
      } else if (in.b()) {
        r.base.flags |= 1;
      }
      read_record_handles(o, &r.base, c);
      if (v7 && has_ucs) {
        r.ucs = hs.h();
        r.base_ucs = hs.h();
      }
      TK_TRY(o->ok() || bad_object());
      return load_view(R->ls, &r);
    }
    case 63: {
      ucs_record r;
      init_ucs_record(&r);
      read_record_common(o, &r.base, &c);
      read_axes(in, r.origin, r.xaxis, r.yaxis);
      if (v7) {
        r.elevation = in.bd();
        r.ortho_view = in.bs();
        r.ortho_type = in.bs();
      }
      read_record_handles(o, &r.base, c);
      if (v7) {
        r.base_ucs = hs.h();
        hs.h();
      }
      TK_TRY(o->ok() || bad_object());
      return load_ucs(R->ls, &r);
    }
    case 65: {
      vport_record r;
      init_vport_record(&r);
      read_record_common(o, &r.base, &c);
      r.height = in.bd();
      double width = in.bd();
      // The file stores width and height, the record height and aspect: a width of 12 and a height
      // of 9 give 1.333. A height of 0 gives an aspect of 0 instead of a division by zero.
      r.aspect = r.height != 0 ? width / r.height : 0;
      in.p2(r.centre);
      read_view_common(in, r.target, r.direction, &r.twist, &r.lens, &r.front, &r.back, &r.view_mode);
      if (v7) r.render_mode = in.rc();
      in.p2(r.lower_left);
      in.p2(r.upper_right);
      // Bit 8 has to be added after read_view_common, which assigns the whole mode and would wipe
      // it out.
      if (in.b()) r.view_mode |= 8;
      r.circle_zoom = in.bs();
      r.fast_zoom = int16_t(in.b());
      // Two bits of the stream make one value: the first gives 1 and the second adds 2, so both
      // set give 3.
      r.ucs_icon = int16_t(in.b());
      if (in.b()) r.ucs_icon |= 2;
      r.grid_on = int16_t(in.b());
      in.p2(r.grid_spacing);
      r.snap_on = int16_t(in.b());
      r.snap_style = int16_t(in.b());
      r.snap_isopair = in.bs();
      r.snap_rotation = in.bd();
      in.p2(r.snap_base);
      in.p2(r.snap_spacing);
      if (v7) {
        in.b();
        r.ucs_per_viewport = int16_t(in.b());
        read_axes(in, r.ucs_origin, r.ucs_xaxis, r.ucs_yaxis);
        r.elevation = in.bd();
        r.ortho_type = in.bs();
      }
      read_record_handles(o, &r.base, c);
      if (v7) {
        // Viewports store the base coordinate system first and then the named one, the reverse of
        // the order in a view record.
        r.base_ucs = hs.h();
        r.ucs = hs.h();
      }
      TK_TRY(o->ok() || bad_object());
      return load_vport(R->ls, &r);
    }
    case 69: {
      dimstyle_record s;
      init_dimstyle_record(d, &s);
      read_record_common(o, &s.base, &c);
      // Arrow block names of R13 and R14. They come with the data, but are passed on only after
      // the handles, when the style's own handle has been set; for R2000 they stay unused, since
      // that release stores references.
      std::string names[3];
      if (v7) {
        tk_copy(s.dimpost, sizeof s.dimpost, in.t().c_str());
        tk_copy(s.dimapost, sizeof s.dimapost, in.t().c_str());
        for (double* x : {&s.dimscale, &s.dimasz, &s.dimexo, &s.dimdli, &s.dimexe, &s.dimrnd, &s.dimdle, &s.dimtp,
                          &s.dimtm})
          *x = in.bd();
        for (int16_t* x : {&s.dimtol, &s.dimlim, &s.dimtih, &s.dimtoh, &s.dimse1, &s.dimse2}) *x = int16_t(in.b());
        for (int16_t* x : {&s.dimtad, &s.dimzin, &s.dimazin}) *x = in.bs();
        for (double* x : {&s.dimtxt, &s.dimcen, &s.dimtsz, &s.dimaltf, &s.dimlfac, &s.dimtvp, &s.dimtfac, &s.dimgap,
                          &s.dimaltrnd})
          *x = in.bd();
        s.dimalt = int16_t(in.b());
        s.dimaltd = in.bs();
        for (int16_t* x : {&s.dimtofl, &s.dimsah, &s.dimtix, &s.dimsoxd}) *x = int16_t(in.b());
        for (int16_t* x : {&s.dimclrd, &s.dimclre, &s.dimclrt, &s.dimadec, &s.dimdec, &s.dimtdec, &s.dimaltu,
                           &s.dimalttd, &s.dimaunit, &s.dimfrac, &s.dimlunit, &s.dimdsep, &s.dimtmove, &s.dimjust})
          *x = in.bs();
        s.dimsd1 = int16_t(in.b());
        s.dimsd2 = int16_t(in.b());
        for (int16_t* x : {&s.dimtolj, &s.dimtzin, &s.dimaltz, &s.dimalttz}) *x = in.bs();
        s.dimupt = int16_t(in.b());
        for (int16_t* x : {&s.dimatfit, &s.dimlwd, &s.dimlwe}) *x = in.bs();
      } else {
        for (int16_t* x : {&s.dimtol, &s.dimlim, &s.dimtih, &s.dimtoh, &s.dimse1, &s.dimse2, &s.dimalt, &s.dimtofl})
          *x = int16_t(in.b());
        for (int16_t* x : {&s.dimsah, &s.dimtix, &s.dimsoxd}) *x = int16_t(in.b());
        s.dimaltd = in.rc();
        s.dimzin = in.rc();
        s.dimsd1 = int16_t(in.b());
        s.dimsd2 = int16_t(in.b());
        s.dimtolj = in.rc();
        s.dimjust = in.rc();
        s.dimfit = in.rc();
        // These releases have a single fit value, so it fills both fields.
        s.dimatfit = s.dimfit;
        s.dimupt = int16_t(in.b());
        for (int16_t* x : {&s.dimtzin, &s.dimaltz, &s.dimalttz, &s.dimtad}) *x = in.rc();
        for (int16_t* x : {&s.dimlunit, &s.dimaunit, &s.dimdec, &s.dimtdec, &s.dimaltu, &s.dimalttd}) *x = in.bs();
        for (double* x : {&s.dimscale, &s.dimasz, &s.dimexo, &s.dimdli, &s.dimexe, &s.dimrnd, &s.dimdle, &s.dimtp,
                          &s.dimtm, &s.dimtxt, &s.dimcen, &s.dimtsz, &s.dimaltf, &s.dimlfac, &s.dimtvp, &s.dimtfac,
                          &s.dimgap})
          *x = in.bd();
        tk_copy(s.dimpost, sizeof s.dimpost, in.t().c_str());
        tk_copy(s.dimapost, sizeof s.dimapost, in.t().c_str());
        for (std::string& n : names) n = in.t();
        for (int16_t* x : {&s.dimclrd, &s.dimclre, &s.dimclrt}) *x = in.bs();
      }
      in.b();
      read_record_handles(o, &s.base, c);
      s.dimtxsty = hs.h();
      if (v7) {
        s.dimldrblk = hs.h();
        s.dimblk = hs.h();
        s.dimblk1 = hs.h();
        s.dimblk2 = hs.h();
      } else {
        s.dimblk = s.dimblk1 = s.dimblk2 = 0;
        // Slots 5, 6 and 7 stand for the three arrow blocks, in the order dimblk, dimblk1,
        // dimblk2. The style's handle goes with the name; r13_load_dwg uses the same call with
        // handle 0 for the names from the header.
        for (int i = 0; i < 3; ++i) remember_arrow_name(R->ls, s.base.handle, names[i].c_str(), int16_t(5 + i));
      }
      TK_TRY(o->ok() || bad_object());
      return load_dimstyle(R->ls, &s);
    }
    default:
      return 1;
  }
}

// ---- entities ----

struct entity_common {
  // What the data stream says about references that are still to come: read_entity_common fills
  // it, and read_entity_handles uses it once the entity's own fields are read.
  uint8_t mode = 0;
  int32_t reactors = 0;
  int no_links = 0;
  int ltype_flags = 0;
};

void read_entity_common(obj_in* o, entity_header* h, entity_common* c)
{
  dwg_bit_in& in = o->in;
  c->mode = uint8_t(in.bb());
  c->reactors = in.bl();
  if (o->version == 7) {
    c->no_links = in.b();
    h->colour = in.bs();
    h->linetype_scale = in.bd();
    c->ltype_flags = in.bb();
    in.bb();
    if (in.bs() & 1) h->flags |= 4;
    h->lineweight = r13_lineweight_of_index(in.rc());
  } else {
    h->lineweight = -1;
    // Older releases have one bit where R2000 has two. Set means that no linetype reference
    // follows (0), clear means that one does (3), so read_entity_handles can treat both forms
    // alike. The no-links bit also comes after it here, and before the colour in both.
    c->ltype_flags = in.b() ? 0 : 3;
    c->no_links = in.b();
    h->colour = in.bs();
    h->linetype_scale = in.bd();
    if (in.bs() & 1) h->flags |= 4;
  }
  if (c->mode == 1) h->flags |= 1;
}

void read_entity_handles(reader* R, obj_in* o, entity_header* h, const entity_common& c)
{
  dwg_bit_in& hs = o->hs;
  int16_t v = o->version;
  // Only mode 0 stores an owner reference. For the other modes the owner is taken as 0, and
  // read_all works with the mode itself.
  R->last_owner = c.mode == 0 ? hs.rel(o->handle) : 0;
  R->last_mode = c.mode;
  // Reactors follow their count in every release (the toolkit's R13 output counts none).
  for (int32_t i = 0; i < c.reactors && !hs.bad; ++i) h->reactors.push_back(hs.h());
  h->xdict = hs.h();
  // With no links stored, the neighbours are the adjoining handles: entity 0x2F has 0x2E before it
  // and 0x30 after it. If links are stored instead, these zeros are replaced below, at a place
  // that depends on the release.
  R->last_prev = c.no_links ? o->handle - 1 : 0;
  R->last_next = c.no_links ? o->handle + 1 : 0;
  // Cleared for each entity, since only polylines and inserts with attributes set them. Otherwise
  // an entity would inherit the vertices of an earlier polyline.
  R->last_first_sub = R->last_last_sub = R->last_seqend = 0;
  if (v == 7 && !c.no_links) {
    R->last_prev = hs.rel(o->handle);
    R->last_next = hs.rel(o->handle);
  }
  h->layer = hs.h();
  // Value 3 means that a linetype reference follows; without one, the drawing's BYBLOCK or BYLAYER
  // handle is used. r13_read_header_section clears those two, so they are usable only after the
  // linetype table was read, which read_all does first.
  int ref = v == 7 ? c.ltype_flags == 3 : c.ltype_flags != 0;
  if (ref) h->linetype = hs.h();
  else h->linetype = c.ltype_flags == 1 ? R->d->byblock : R->d->bylayer;
  // R13 and R14 store the links after the layer and linetype, R2000 before the layer. Reading them
  // at the wrong place would swap them with the layer.
  if (v != 7 && !c.no_links) {
    R->last_prev = hs.rel(o->handle);
    R->last_next = hs.rel(o->handle);
  }
}

// First and last vertex or attribute and the sequence end of a polyline or an insert.
void read_sequence_handles(reader* R, dwg_bit_in& hs)
{
  R->last_first_sub = hs.h();
  R->last_last_sub = hs.h();
  R->last_seqend = hs.h();
}

// A class number of 0 means that the drawing has no such class; without the first test, a type of
// 0 would match it.
int is_class(const tk_drawing* d, int16_t type, int known)
{
  return d->class_numbers[known] != 0 && type == d->class_numbers[known];
}

// R2000 stores thickness and extrusion in short forms that can stand for the default in a bit, so
// the release picks the call as well as the argument picks the order.
void read_th_ex(dwg_bit_in& in, int r2000, entity_header* h, int thickness_first)
{
  if (thickness_first) h->thickness = r2000 ? in.bt() : in.bd();
  if (r2000) in.be(h->extrusion);
  else in.p3(h->extrusion);
  if (!thickness_first) h->thickness = r2000 ? in.bt() : in.bd();
}

void read_text_family(dwg_bit_in& in, int r2000, entity_header* h, entity_body* b)
{
  if (r2000) {
    // Each set bit says that a field is left out and takes its default. With 0x70, the width
    // factor is 1 and the generation flags and horizontal justification are 0, while all the
    // others are in the stream.
    uint8_t f = in.rc();
    b->p[0][2] = (f & 1) ? 0.0 : in.rd();
    in.p2(b->p[0]);
    if (!(f & 2)) {
      // The second point is stored relative to the first, which serves as its default, so the
      // first must be read before it.
      b->p[1][0] = in.dd(b->p[0][0]);
      b->p[1][1] = in.dd(b->p[0][1]);
    } else {
      b->p[1][0] = b->p[1][1] = 0;
    }
    in.be(h->extrusion);
    h->thickness = in.bt();
    b->oblique = (f & 4) ? 0.0 : in.rd();
    b->rotation = (f & 8) ? 0.0 : in.rd();
    b->height = in.rd();
    b->width_factor = (f & 16) ? 1.0 : in.rd();
    b->text = in.t();
    b->gen_flags = (f & 32) ? 0 : in.bs();
    b->hjust = (f & 64) ? 0 : in.bs();
    b->vjust = (f & 128) ? 0 : in.bs();
    return;
  }
  b->p[0][2] = in.bd();
  in.p2(b->p[0]);
  in.p2(b->p[1]);
  in.p3(h->extrusion);
  h->thickness = in.bd();
  b->oblique = in.bd();
  b->rotation = in.bd();
  b->height = in.bd();
  b->width_factor = in.bd();
  b->text = in.t();
  b->gen_flags = in.bs();
  b->hjust = in.bs();
  b->vjust = in.bs();
}

void read_insert(dwg_bit_in& in, int r2000, entity_header* h, entity_body* b)
{
  in.p3(b->p[0]);
  double* s = b->scale;
  if (r2000) {
    // The two-bit code says how much of the scale is stored: 3 means 1,1,1; 2 is one value for all
    // three; 1 fixes x at 1 and reads y and z with a default of 1; 0 reads x, which is then the
    // default for y and z. So code 0 with x = 2 and both others left at the default gives 2,2,2.
    switch (in.bb()) {
      case 3: s[0] = s[1] = s[2] = 1; break;
      case 1:
        s[0] = 1;
        s[1] = in.dd(1.0);
        s[2] = in.dd(1.0);
        break;
      case 2: s[0] = s[1] = s[2] = in.rd(); break;
      default:
        s[0] = in.rd();
        s[1] = in.dd(s[0]);
        s[2] = in.dd(s[0]);
        break;
    }
  } else {
    s[0] = in.bd();
    s[1] = in.bd();
    s[2] = in.bd();
  }
  b->rotation = in.bd();
  in.p3(h->extrusion);
  b->rare().attribs_follow = int16_t(in.b());
}

// A count read from the stream, refused when it cannot fit in the bits left.
int32_t count_of(dwg_bit_in& in, int32_t n, size_t min_bits_each)
{
  // Dividing the bits left, rather than multiplying the count, can't overflow. With 400 bits left
  // and 128 bits each, 3 items pass and 4 do not. A refused count comes back as 0, so the caller's
  // vectors stay empty and its loops don't run. A minimum of 0 tests the sign only, for items that
  // lie in the other stream.
  if (n < 0 || (min_bits_each && size_t(n) > in.left() / min_bits_each)) {
    in.bad = 1;
    return 0;
  }
  return n;
}

// Largest knot, control-point and fit-point count a drawing holds (the record's fields and
// the DXF groups 72 to 74 are 16-bit).
const int32_t k_spline_count_max = 32767;

// 0 when a count is larger than a drawing can hold (the stream is good otherwise).
int read_spline(dwg_bit_in& in, entity_body* b)
{
  int16_t form = in.bs();
  b->ext().degree = in.bs();
  if (form == 2) {
    b->ext().tolerance[2] = in.bd();
    in.p3(b->p[0]);
    in.p3(b->p[1]);
    // A point is three bit-coded doubles of at least 2 bits each, hence the 6.
    int32_t n = count_of(in, in.bl(), 6);
    // This returns 0 without marking the stream bad, so that read_entity reports a value out of
    // range and not a damaged object. The test must come before the count is narrowed to 16 bits.
    if (n > k_spline_count_max) return 0;
    b->ext().fit_count = int16_t(n);
    for (int32_t i = 0; i < n && !in.bad; ++i) {
      double p[3];
      in.p3(p);
      for (double x : p) store_put_double(&b->data, x);
    }
    return 1;
  }
  int rational = in.b();
  if (in.b()) b->flags |= 1;
  if (in.b()) b->flags |= 2;
  if (rational) b->flags |= 4;
  b->ext().tolerance[0] = in.bd();
  b->ext().tolerance[1] = in.bd();
  int32_t knots = count_of(in, in.bl(), 2), ctrl = count_of(in, in.bl(), 6);
  in.b();
  if (knots > k_spline_count_max || ctrl > k_spline_count_max) return 0;
  b->ext().knot_count = int16_t(knots);
  b->ext().ctrl_count = int16_t(ctrl);
  // The knots go into the store first, then the control points. A rational spline has its weight
  // right after each point, so a point takes four doubles there instead of three; flag 4 tells
  // readers of the store which it is.
  for (int32_t i = 0; i < knots && !in.bad; ++i) store_put_double(&b->data, in.bd());
  for (int32_t i = 0; i < ctrl && !in.bad; ++i) {
    double p[3];
    in.p3(p);
    for (double x : p) store_put_double(&b->data, x);
    if (rational) store_put_double(&b->data, in.bd());
  }
  return 1;
}

void read_acis(dwg_bit_in& in, entity_body* b)
{
  if (in.b()) return;   // no data: the single 0 bit of the wire data was this bit
  in.b();
  in.bs();
  for (int guard = 0; guard < 1000000 && !in.bad; ++guard) {
    // The data comes in blocks, each with its length in front, and a length of 0 ends it. A length
    // that does not fit marks the stream bad, which ends the loop too.
    int32_t n = in.bl();
    if (n == 0) break;
    n = count_of(in, n, 8);
    std::vector<uint8_t> block(static_cast<size_t>(n));
    in.bytes(block.data(), block.size());
    // Printable characters are stored mirrored within 33 to 126, so 65 becomes 94 and 94 becomes
    // 65. Spaces, line ends and other bytes outside that range are left as they are.
    for (uint8_t& c : block)
      if (c >= 33 && c <= 126) c = uint8_t(159 - c);
    store_append(&b->data, block.data(), block.size());
  }
  in.b();
}

void read_viewport(dwg_bit_in& in, int r2000, entity_body* b, int32_t* frozen)
{
  viewport_fields& v = b->ext().vp;
  in.p3(b->p[0]);
  v.width = in.bd();
  v.height = in.bd();
  *frozen = 0;
  // R13 and R14 store just the centre and size here; flush_block later fills in the view from the
  // extended data through read_mview.
  if (!r2000) return;
  in.p3(v.target);
  in.p3(v.direction);
  v.twist = in.bd();
  v.view_height = in.bd();
  v.lens = in.bd();
  v.front = in.bd();
  v.back = in.bd();
  v.snap_angle = in.bd();
  in.p2(v.view_centre);
  in.p2(v.snap_base);
  in.p2(v.snap_spacing);
  in.p2(v.grid_spacing);
  v.circle_zoom = in.bs();
  *frozen = count_of(in, in.bl(), 0);   // handles: bounded by the handle stream
  v.flags = in.bl();
  v.plot_style = in.t();
  v.render_mode = in.rc();
  if (in.b()) v.ucs_icon |= 2;
  v.ucs_per_viewport = int16_t(in.b());
  in.p3(v.ucs_origin);
  in.p3(v.ucs_xaxis);
  in.p3(v.ucs_yaxis);
  v.elevation = in.bd();
  v.ortho_type = in.bs();
}

void read_lwpolyline(dwg_bit_in& in, int r2000, entity_header* h, entity_body* b)
{
  int16_t flags = in.bs();
  // Bits 1, 2, 4 and 8 only say that a field is stored, so they are removed. Bits 16 and 32 stay,
  // because they tell how the vertex data built below is laid out. Flags of 0x14 mean that a
  // constant width and bulges are stored, and leave 0x10.
  b->lw_flags = int16_t(flags & ~(1 | 2 | 4 | 8));
  if (flags & 4) b->const_width = in.bd();
  if (flags & 8) b->elevation = in.bd();
  if (flags & 2) h->thickness = in.bd();
  if (flags & 1) in.p3(h->extrusion);
  int32_t n = count_of(in, in.bl(), 64);
  if (flags & 16) in.bl();
  if (flags & 32) in.bl();
  b->vertex_count = n;
  std::vector<double> xy(size_t(n) * 2), bulge(size_t(n), 0), w(size_t(n) * 2, 0);
  for (int32_t i = 0; i < n && !in.bad; ++i) {
    // After the first vertex, R2000 stores each coordinate with that of the vertex before as its
    // default, so the vertices can only be read in order.
    if (r2000 && i > 0) {
      xy[size_t(2 * i)] = in.dd(xy[size_t(2 * i - 2)]);
      xy[size_t(2 * i + 1)] = in.dd(xy[size_t(2 * i - 1)]);
    } else {
      xy[size_t(2 * i)] = in.rd();
      xy[size_t(2 * i + 1)] = in.rd();
    }
  }
  if (flags & 16)
    for (double& x : bulge) x = in.bd();
  if (flags & 32)
    for (double& x : w) x = in.bd();
  // The file holds all points, then all bulges, then all widths. The store wants them by vertex:
  // x, y, then the bulge if bit 16 is set, then start and end width if bit 32 is set. With both
  // bits set, a vertex takes five doubles.
  for (int32_t i = 0; i < n; ++i) {
    store_put_double(&b->data, xy[size_t(2 * i)]);
    store_put_double(&b->data, xy[size_t(2 * i + 1)]);
    if (flags & 16) store_put_double(&b->data, bulge[size_t(i)]);
    if (flags & 32) {
      store_put_double(&b->data, w[size_t(2 * i)]);
      store_put_double(&b->data, w[size_t(2 * i + 1)]);
    }
  }
}

void read_hatch_edge(dwg_bit_in& in, byte_store* s)
{
  uint8_t type = in.rc();
  // The type byte goes first, as it tells the reader of the store which fields follow. Values are
  // rewritten at fixed width: doubles, with 16-bit flags and 32-bit counts.
  store_put_u8(s, type);
  double a[2], c[2];
  switch (type) {
    case 1:
      in.p2(a);
      in.p2(c);
      for (double x : {a[0], a[1], c[0], c[1]}) store_put_double(s, x);
      return;
    case 2: {
      in.p2(a);
      double r = in.bd(), s0 = in.bd(), s1 = in.bd();
      int16_t ccw = int16_t(in.b());
      for (double x : {a[0], a[1], r, s0, s1}) store_put_double(s, x);
      store_put_i16(s, ccw);
      return;
    }
    case 3: {
      in.p2(a);
      in.p2(c);
      double ratio = in.bd(), p0 = in.bd(), p1 = in.bd();
      int16_t ccw = int16_t(in.b());
      for (double x : {a[0], a[1], c[0], c[1], ratio, p0, p1}) store_put_double(s, x);
      store_put_i16(s, ccw);
      return;
    }
    case 4: {
      int32_t degree = in.bl();
      int16_t rational = int16_t(in.b()), periodic = int16_t(in.b());
      // A knot takes at least 2 bits, and a point is two raw doubles of 64 bits each. Both counts
      // are put into the store ahead of the values, so that it can be walked without the stream.
      int32_t knots = count_of(in, in.bl(), 2), points = count_of(in, in.bl(), 128);
      store_put_i32(s, degree);
      store_put_i16(s, rational);
      store_put_i16(s, periodic);
      store_put_i32(s, knots);
      store_put_i32(s, points);
      for (int32_t i = 0; i < knots && !in.bad; ++i) store_put_double(s, in.bd());
      for (int32_t i = 0; i < points && !in.bad; ++i) {
        in.p2(a);
        store_put_double(s, a[0]);
        store_put_double(s, a[1]);
        if (rational) store_put_double(s, in.bd());
      }
      return;
    }
    default:
      // The length of an unknown edge type can't be known, so there is no way to skip it and go on
      // with the next edge.
      in.bad = 1;
  }
}

// Fills the store path by path, then with the pattern lines and the seed points. Returns the
// number of source-object references summed over all paths; read_entity takes that many from the
// handle stream afterwards.
int32_t read_hatch(dwg_bit_in& in, entity_header* h, entity_body* b)
{
  b->elevation = in.bd();
  in.p3(h->extrusion);
  b->ext().pattern = in.t();
  b->ext().solid = int16_t(in.b());
  b->ext().associative = int16_t(in.b());
  b->ext().path_count = count_of(in, in.bl(), 4);
  int pixel = 0;
  int32_t sources = 0;
  for (int32_t k = 0; k < b->ext().path_count && !in.bad; ++k) {
    int32_t flags = in.bl();
    store_put_i32(&b->data, flags);
    // Noted across all paths, because the pixel size is stored once after the pattern, and only if
    // at least one path has this flag.
    if (flags & 4) pixel = 1;
    // Flag 2 chooses between two layouts: a polyline path, with its vertices and optional bulges,
    // or a list of typed edges.
    if (flags & 2) {
      int16_t bulges = int16_t(in.b()), closed = int16_t(in.b());
      int32_t n = count_of(in, in.bl(), 128);
      store_put_i16(&b->data, bulges);
      store_put_i16(&b->data, closed);
      store_put_i32(&b->data, n);
      for (int32_t i = 0; i < n && !in.bad; ++i) {
        double xy[2];
        in.p2(xy);
        store_put_double(&b->data, xy[0]);
        store_put_double(&b->data, xy[1]);
        if (bulges) store_put_double(&b->data, in.bd());
      }
    } else {
      int32_t edges = count_of(in, in.bl(), 8);
      store_put_i32(&b->data, edges);
      for (int32_t i = 0; i < edges && !in.bad; ++i) read_hatch_edge(in, &b->data);
    }
    // The data has only the number of source objects of this path, so the bits left here can't
    // bound it. It is stored with the path, which keeps the total list of references divisible by
    // path.
    int32_t n = count_of(in, in.bl(), 0);
    store_put_i32(&b->data, n);
    sources += n;
  }
  b->ext().hatch_style = in.bs();
  b->ext().pattern_type = in.bs();
  if (!b->ext().solid) {
    b->ext().pattern_angle = in.bd();
    b->ext().pattern_scale = in.bd();
    b->ext().pattern_double = int16_t(in.b());
    // A pattern line has five bit-coded doubles of at least 2 bits each before its dashes, which
    // makes 10. Solid fills have none of this block.
    b->ext().pattern_lines = int16_t(count_of(in, in.bs(), 10));
    for (int16_t i = 0; i < b->ext().pattern_lines && !in.bad; ++i) {
      for (int k = 0; k < 5; ++k) store_put_double(&b->data, in.bd());
      int16_t dashes = int16_t(count_of(in, in.bs(), 2));
      store_put_i16(&b->data, dashes);
      for (int16_t k = 0; k < dashes && !in.bad; ++k) store_put_double(&b->data, in.bd());
    }
  }
  if (pixel) b->ext().pixel_size = in.bd();
  b->ext().seed_count = count_of(in, in.bl(), 128);
  for (int32_t i = 0; i < b->ext().seed_count && !in.bad; ++i) {
    double xy[2];
    in.p2(xy);
    store_put_double(&b->data, xy[0]);
    store_put_double(&b->data, xy[1]);
  }
  return sources;
}

void read_image(dwg_bit_in& in, entity_body* b)
{
  b->ext().class_version = in.bl();
  in.p3(b->p[0]);
  in.p3(b->p[1]);
  in.p3(b->p[2]);
  in.p2(b->p[3]);
  b->flags = in.bs();
  b->ext().clipping = int16_t(in.b());
  b->ext().brightness = in.rc();
  b->ext().contrast = in.rc();
  b->ext().fade = in.rc();
  b->ext().clip_type = in.bs();
  // Type 1 is a rectangle given by two corners. Any other type is a polygon with its own vertex
  // count, which goes into the store instead.
  if (b->ext().clip_type == 1) {
    in.p2(b->p[4]);
    in.p2(b->p[5]);
    return;
  }
  int32_t n = count_of(in, in.bl(), 128);
  std::vector<double> xy(size_t(n) * 2);
  for (double& x : xy) x = in.rd();
  // The file leaves out the closing vertex of the polygon; the toolkit keeps it closed.
  if (n > 1 && (xy[0] != xy[size_t(2 * n - 2)] || xy[1] != xy[size_t(2 * n - 1)])) {
    xy.push_back(xy[0]);
    xy.push_back(xy[1]);
  }
  b->ext().clip_count = int32_t(xy.size() / 2);
  for (double x : xy) store_put_double(&b->data, x);
}

// Class number of a fixed R2000 type that the toolkit keeps as a class; the class is added
// when the file's class list lacks it.
int16_t class_of_fixed(tk_drawing* d, int known, const char* dxf, const char* cls, int16_t item)
{
  if (!d->class_numbers[known]) add_class(d, dxf, cls, "ObjectDBX Classes", 0, item, 0);
  // Looked up again after the call, because the number was 0 before the class was added.
  return d->class_numbers[known];
}

// Maps file types to the toolkit's own, several to one: types 10 to 14 are all vertices and 20 to
// 26 all dimensions, so read_entity switches on the file type to tell them apart. The result 0, as
// for type 43, means that the kind is not kept. Types 74, 77 and 78 become class numbers and can
// add a class to the drawing.
int16_t toolkit_entity_type(tk_drawing* d, int16_t type)
{
  switch (type) {
    case 1: return ET_TEXT;
    case 2: return ET_ATTRIB;
    case 3: return ET_ATTDEF;
    case 4: return ET_BLOCK;
    case 5: return ET_ENDBLK;
    case 6: return ET_SEQEND;
    case 7: case 8: return ET_INSERT;
    case 10: case 11: case 12: case 13: case 14: return ET_VERTEX;
    case 15: case 16: case 29: case 30: return ET_POLYLINE;
    case 17: return ET_ARC;
    case 18: return ET_CIRCLE;
    case 19: return ET_LINE;
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: return ET_DIMENSION;
    case 27: return ET_POINT;
    case 28: return ET_3DFACE;
    case 31: return ET_SOLID;
    case 32: return ET_TRACE;
    case 33: return ET_SHAPE;
    case 34: return ET_VIEWPORT;
    case 35: return ET_ELLIPSE;
    case 36: return ET_SPLINE;
    case 37: return ET_REGION;
    case 38: return ET_3DSOLID;
    case 39: return ET_BODY;
    case 40: return ET_RAY;
    case 41: return ET_XLINE;
    case 44: return ET_MTEXT;
    case 45: return ET_LEADER;
    case 46: return ET_TOLERANCE;
    case 47: return ET_MLINE;
    case 74: return class_of_fixed(d, KC_OLE2FRAME, "OLE2FRAME", "AcDbOle2Frame", 498);
    case 77: return class_of_fixed(d, KC_LWPOLYLINE, "LWPOLYLINE", "AcDbPolyline", 498);
    case 78: return class_of_fixed(d, KC_HATCH, "HATCH", "AcDbHatch", 498);
    case 498: return ET_STORED_CLASS;
    default:
      if (type >= 500 && type == d->zombie_entity_class) return ET_STORED_CLASS;
      return type >= 500 ? type : 0;
  }
}

// One entity: 1, 2 for an entity kind the toolkit does not keep (left out), or 0 with the error.
int read_entity(reader* R, obj_in* o, entity_record* e)
{
  tk_drawing* d = R->d;
  dwg_bit_in& in = o->in;
  dwg_bit_in& hs = o->hs;
  int r2000 = R->v == 7;
  entity_header& h = e->hdr;
  entity_body& b = e->body;
  // The record may be reused, so it is reset first. The values set after that are defaults that
  // are not zero: extrusion along z, scale and width factor 1, and one row and column.
  h = entity_header();
  h.extrusion[2] = 1.0;
  b = entity_body();
  b.scale[0] = b.scale[1] = b.scale[2] = 1.0;
  b.width_factor = 1.0;
  b.rare().col_count = b.rare().row_count = 1;
  h.type = toolkit_entity_type(d, o->type);
  h.handle = o->handle;
  entity_common c;
  if (!h.type) {   // an entity kind the toolkit does not keep: only its links are read
    // The links are still wanted: read_all follows them through this entity to the next one of the
    // block, and without them the chain would break here. Nothing of the entity itself is read.
    read_entity_common(o, &h, &c);
    read_entity_handles(R, o, &h, c);
    return 2;
  }
  h.xdata = o->xdata;
  h.graphics = o->graphics;
  read_entity_common(o, &h, &c);
  int32_t frozen = 0, sources = 0;
  int stored = 0;
  int16_t t = o->type;
  switch (t) {
    case 1: case 2: case 3:
      read_text_family(in, r2000, &h, &b);
      // Attributes and their definitions start with the same fields as a text and then add a tag
      // and flags; only a definition has a prompt.
      if (t >= 2) {
        b.rare().tag = in.t();
        in.bs();
        b.flags = in.rc();
        if (t == 3) b.rare().prompt = in.t();
      }
      break;
    case 4:
      b.block_name = in.t();
      break;
    case 5: case 6:
      break;
    case 7: case 8:
      read_insert(in, r2000, &h, &b);
      if (t == 8) {
        b.rare().col_count = in.bs();
        b.rare().row_count = in.bs();
        // Zero rows and zero columns together are taken as a single insert, so they become 1 by 1.
        if (b.rare().col_count == 0 && b.rare().row_count == 0) b.rare().col_count = b.rare().row_count = 1;
        b.rare().col_spacing = in.bd();
        b.rare().row_spacing = in.bd();
      }
      break;
    case 10: {
      b.flags = in.rc();
      b.p[0][0] = in.bd();
      b.p[0][1] = in.bd();
      b.p[0][2] = in.bd();
      double sw = in.bd();
      // A negative start width stands for both widths, and no end width follows: -0.5 gives 0.5
      // and 0.5. Reading another value in that case would take the bulge as the width.
      if (sw < 0) {
        b.rare().start_width = b.rare().end_width = -sw;
      } else {
        b.rare().start_width = sw;
        b.rare().end_width = in.bd();
      }
      b.rare().has_start_width = b.rare().start_width != 0;
      b.rare().has_end_width = b.rare().end_width != 0;
      b.rare().bulge = in.bd();
      b.ext().tangent = in.bd();
      break;
    }
    case 11: case 12: case 13:
      b.flags = in.rc();
      in.p3(b.p[0]);
      break;
    case 14:
      b.flags = 128;
      // Four vertex numbers are always stored and unused ones are 0. The count drops the zeros at
      // the end only, so 5, 6, 7, 0 gives 3.
      for (int i = 0; i < 4; ++i) b.ext().face[i] = in.bs();
      b.ext().face_count = 4;
      while (b.ext().face_count > 0 && b.ext().face[b.ext().face_count - 1] == 0) --b.ext().face_count;
      break;
    case 15:
      b.flags = in.bs();
      b.ext().curve_type = in.bs();
      b.rare().start_width = in.bd();
      b.rare().end_width = in.bd();
      h.thickness = r2000 ? in.bt() : in.bd();
      b.elevation = in.bd();
      if (r2000) in.be(h.extrusion);
      else in.p3(h.extrusion);
      break;
    case 16: {
      int kind = in.rc();
      // The file's curve kinds 1 and 2 become 5 and 6, the DXF values for quadratic and cubic
      // B-splines, and others become 0. Flag 8, which marks a 3D polyline, is implied by the type
      // number and not stored.
      b.ext().curve_type = int16_t(kind == 1 ? 5 : kind == 2 ? 6 : 0);
      b.flags = int16_t(in.rc() | 8);
      break;
    }
    case 29:
      // Flag 64 marks a polyface mesh. As with the 16 for polygon meshes below, the file says this
      // through the type number only, so it is added here.
      b.flags = 64;
      b.ext().mesh_m = in.bs();
      b.ext().mesh_n = in.bs();
      break;
    case 30:
      b.flags = int16_t(in.bs() | 16);
      b.ext().curve_type = in.bs();
      b.ext().mesh_m = in.bs();
      b.ext().mesh_n = in.bs();
      b.ext().smooth_m = in.bs();
      b.ext().smooth_n = in.bs();
      break;
    case 17: case 18:
      in.p3(b.p[0]);
      b.radius = in.bd();
      read_th_ex(in, r2000, &h, 1);
      if (t == 17) {
        b.start_angle = in.bd();
        b.end_angle = in.bd();
      }
      break;
    case 19:
      if (r2000) {
        // R2000 stores a line axis by axis, with each end coordinate defaulting to the start one,
        // so the two points can't be read one after the other. If the flat bit is set, no z values
        // are in the stream.
        int flat = in.b();
        b.p[0][0] = in.rd();
        b.p[1][0] = in.dd(b.p[0][0]);
        b.p[0][1] = in.rd();
        b.p[1][1] = in.dd(b.p[0][1]);
        if (!flat) {
          b.p[0][2] = in.rd();
          b.p[1][2] = in.dd(b.p[0][2]);
        }
        h.thickness = in.bt();
        in.be(h.extrusion);
      } else {
        in.p3(b.p[0]);
        in.p3(b.p[1]);
        h.thickness = in.bd();
        in.p3(h.extrusion);
      }
      break;
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: {
      in.p3(h.extrusion);
      in.p2(b.p[1]);
      b.p[1][2] = in.bd();
      int flags = in.rc();
      b.text = in.t();
      b.ext().text_rotation = in.bd();
      b.ext().horiz_direction = in.bd();
      // These four values are not kept, but they have to be read to reach the fields after them.
      in.bd();
      in.bd();
      in.bd();
      in.bd();
      if (r2000) {
        b.hjust = in.bs();
        in.bs();
        in.bd();
        b.ext().measurement = in.bd();
      }
      in.p2(b.p[2]);
      // Indexed by type minus 20, this gives the DXF dimension type. Bit 32 is always added, and
      // 128 is added when bit 1 of the flags is clear. Type 22 with flags 1 gives 33; type 21 with
      // flags 0 gives 160.
      static const int16_t kinds[7] = {6, 0, 1, 5, 2, 4, 3};
      b.ext().dim_type = int16_t(kinds[t - 20] | 32 | ((flags & 1) ? 0 : 128));
      switch (t) {
        case 20:
          in.p3(b.p[0]);
          in.p3(b.p[3]);
          in.p3(b.p[4]);
          if (in.rc()) b.ext().dim_type |= 64;
          break;
        // Both types share the points and the oblique angle, but only type 21 has a rotation after
        // them. The points go into the same slots for each kind of dimension, though the file
        // stores them in different orders.
        case 21: case 22:
          in.p3(b.p[3]);
          in.p3(b.p[4]);
          in.p3(b.p[0]);
          b.ext().ext_oblique = in.bd();
          if (t == 21) b.rotation = in.bd();
          break;
        case 23:
          in.p3(b.p[0]);
          in.p3(b.p[3]);
          in.p3(b.p[4]);
          in.p3(b.p[5]);
          break;
        case 24:
          in.p2(b.p[6]);
          in.p3(b.p[3]);
          in.p3(b.p[4]);
          in.p3(b.p[5]);
          in.p3(b.p[0]);
          break;
        case 25:
          in.p3(b.p[0]);
          in.p3(b.p[5]);
          b.ext().leader_length = in.bd();
          break;
        default:
          in.p3(b.p[5]);
          in.p3(b.p[0]);
          b.ext().leader_length = in.bd();
          break;
      }
      break;
    }
    case 27:
      in.p3(b.p[0]);
      read_th_ex(in, r2000, &h, 1);
      b.rotation = in.bd();
      break;
    case 28:
      if (r2000) {
        int no_flags = in.b();
        int flat = in.b();
        in.p2(b.p[0]);
        // Each further corner has the one before as its default, so all of the first, with its z,
        // must be complete before the second is read. If the first bit is set, no edge flags are
        // stored and all edges are visible.
        b.p[0][2] = flat ? 0.0 : in.rd();
        in.dd3(b.p[1], b.p[0]);
        in.dd3(b.p[2], b.p[1]);
        in.dd3(b.p[3], b.p[2]);
        b.ext().invisible_edges = no_flags ? 0 : in.bs();
      } else {
        for (int i = 0; i < 4; ++i) in.p3(b.p[i]);
        b.ext().invisible_edges = in.bs();
      }
      break;
    case 31: case 32: {
      h.thickness = r2000 ? in.bt() : in.bd();
      // The four corners share one z, which is stored once ahead of them.
      double z = in.bd();
      for (int i = 0; i < 4; ++i) {
        in.p2(b.p[i]);
        b.p[i][2] = z;
      }
      if (r2000) in.be(h.extrusion);
      else in.p3(h.extrusion);
      break;
    }
    case 33:
      in.p3(b.p[0]);
      b.height = in.bd();
      b.rotation = in.bd();
      b.width_factor = in.bd();
      b.oblique = in.bd();
      h.thickness = in.bd();
      b.rare().shape_number = in.bs();
      in.p3(h.extrusion);
      break;
    case 34:
      read_viewport(in, r2000, &b, &frozen);
      break;
    case 35:
      in.p3(b.p[0]);
      in.p3(b.p[1]);
      in.p3(h.extrusion);
      b.rare().ratio = in.bd();
      b.rare().start_param = in.bd();
      b.rare().end_param = in.bd();
      break;
    case 36:
      // The spline reader has only met a count too large for the drawing, so this gives its own
      // error. A stream that ran short is caught by the check after the switch.
      if (!read_spline(in, &b)) return tk_fail(TKE_OUT_OF_RANGE);
      break;
    case 37: case 38: case 39:
      read_acis(in, &b);
      break;
    case 40: case 41:
      in.p3(b.p[0]);
      in.p3(b.p[1]);
      break;
    case 44: {
      in.p3(b.p[0]);
      in.p3(h.extrusion);
      in.p3(b.p[1]);
      b.width_factor = in.bd();
      b.height = in.bd();
      b.hjust = in.bs();
      b.vjust = in.bs();
      in.bd();
      in.bd();
      b.text = in.t();
      if (r2000) {
        in.bs();
        in.bd();
        in.b();
      }
      break;
    }
    case 45: {
      in.b();
      b.ext().creation = in.bs();
      b.ext().path_type = in.bs();
      int32_t n = count_of(in, in.bl(), 6);
      b.vertex_count = n;
      for (int32_t i = 0; i < n && !in.bad; ++i) {
        double p[3];
        in.p3(p);
        for (double x : p) store_put_double(&b.data, x);
      }
      double skip[3];
      in.p3(skip);
      in.p3(h.extrusion);
      in.p3(b.p[1]);
      in.p3(b.p[2]);
      // The layout differs by version in two places: version 7 has this point but not the real
      // after it, version 6 has both, and versions below 6 have only the real.
      if (R->v >= 6) in.p3(b.p[3]);
      if (R->v <= 6) in.bd();
      b.height = in.bd();
      b.ext().text_width = in.bd();
      b.ext().hook_dir = int16_t(in.b());
      b.ext().arrowhead = int16_t(in.b());
      if (r2000) {
        in.bs();
      } else {
        // In R13 and R14 the short replaces the arrowhead bit read just before.
        b.ext().arrowhead = in.bs();
        in.bd();
        in.b();
        in.b();
        in.bs();
        b.ext().leader_colour = in.bs();
      }
      in.b();
      in.b();
      break;
    }
    case 46:
      if (R->v <= 6) {
        in.bs();
        b.height = in.bd();
        in.bd();
      }
      in.p3(b.p[0]);
      in.p3(b.p[1]);
      in.p3(h.extrusion);
      b.text = in.t();
      break;
    case 47: {
      b.ext().mline_scale = in.bd();
      b.hjust = in.rc();
      in.p3(b.p[0]);
      in.p3(h.extrusion);
      b.flags = in.bs();
      int lines = in.rc();
      // The least a vertex can take is three points of 6 bits each, hence 18. For every line of
      // the style it then has two lists, each with its own count in front, and the store keeps
      // this same nesting.
      int32_t n = count_of(in, in.bl(), 18);
      b.vertex_count = n;
      for (int32_t i = 0; i < n && !in.bad; ++i) {
        for (int k = 0; k < 3; ++k) {
          double p[3];
          in.p3(p);
          for (double x : p) store_put_double(&b.data, x);
        }
        for (int e2 = 0; e2 < lines && !in.bad; ++e2)
          for (int pass = 0; pass < 2 && !in.bad; ++pass) {
            int16_t m = int16_t(count_of(in, in.bs(), 2));
            store_put_i16(&b.data, m);
            for (int16_t k = 0; k < m && !in.bad; ++k) store_put_double(&b.data, in.bd());
          }
      }
      break;
    }
    default:
      // Types 74, 77 and 78 arrive here as well as real class numbers, because h.type already
      // holds the class number for them. The classes are compared by the number the drawing gave
      // them, which may differ from file to file.
      if (is_class(d, h.type, KC_OLE2FRAME)) {
        b.flags = in.bs();
        if (r2000) b.ext().ole_type = in.bs();
        int32_t n = count_of(in, in.bl(), 8);
        std::vector<uint8_t> data(static_cast<size_t>(n));
        in.bytes(data.data(), data.size());
        b.data.bytes = data;
        if (r2000) in.rc();
        // The corners are kept in the built graphics.
        if (h.graphics.bytes.size() >= 64) {
          // Two points of 24 bytes each lie behind 16 bytes, so 64 bytes are needed. They are
          // copied out before the graphics are cleared.
          const uint8_t* g = h.graphics.bytes.data() + 16;
          std::memcpy(b.p[0], g, 24);
          std::memcpy(b.p[1], g + 24, 24);
        }
        h.graphics.bytes.clear();
      } else if (is_class(d, h.type, KC_LWPOLYLINE)) {
        read_lwpolyline(in, r2000, &h, &b);
      } else if (is_class(d, h.type, KC_HATCH)) {
        sources = read_hatch(in, &h, &b);
      } else if (is_class(d, h.type, KC_IMAGE) || is_class(d, h.type, KC_WIPEOUT)) {
        read_image(in, &b);
      } else if (is_class(d, h.type, KC_RTEXT)) {
        in.p3(b.p[0]);
        in.p3(h.extrusion);
        b.rotation = in.bd();
        b.height = in.bd();
        b.flags = in.bs();
        b.text = in.t();
      } else if (is_class(d, h.type, KC_ARCALIGNEDTEXT)) {
        arctext_fields& a = b.ext().arc_text;
        // Several numbers of this entity are stored as text. atof gives 0 for a text that does not
        // start with a number.
        a.height = std::atof(in.t().c_str());
        a.width_factor = std::atof(in.t().c_str());
        a.spacing = std::atof(in.t().c_str());
        in.t();
        a.font = in.t();
        a.bigfont = in.t();
        b.text = in.t();
        a.offset = std::atof(in.t().c_str());
        a.right_offset = std::atof(in.t().c_str());
        a.left_offset = std::atof(in.t().c_str());
        in.p3(b.p[0]);
        a.radius = in.bd();
        a.start_angle = in.bd();
        a.end_angle = in.bd();
        in.p3(h.extrusion);
        a.colour = in.bl();
        for (int16_t* x : {&a.charset, &a.pitch, &a.font_type, &a.bold, &a.italic, &a.underline, &a.alignment,
                           &a.reversed, &a.wizard, &a.side, &a.direction})
          *x = in.bs();
      } else {
        // Proxies and class entities the toolkit does not model: their data bits as stored.
        stored = 1;
        read_stored_entity_data(in, R->v, t == 498, &b);
      }
      break;
  }
  // Must come before the references: the counts that drive those loops come from the data and mean
  // nothing if it was damaged.
  if (in.bad) return bad_object();
  read_entity_handles(R, o, &h, c);
  // The entity's own references follow the common ones. Their order is that of the file, and each
  // case must consume what the data of the same type announced.
  switch (t) {
    case 1: case 2: case 3: case 33: case 44:
      b.style = hs.h();
      break;
    case 7: case 8:
      b.block = hs.h();
      if (b.rare().attribs_follow) read_sequence_handles(R, hs);
      break;
    case 15: case 16: case 29: case 30:
      read_sequence_handles(R, hs);
      break;
    case 20: case 21: case 22: case 23: case 24: case 25: case 26:
      b.dimstyle = hs.h();
      b.block = hs.h();
      break;
    case 34:
      // The number of frozen layers came with the data and was not bounded there, so the loop
      // stops as soon as the handle stream runs out.
      for (int32_t i = 0; i < frozen && !hs.bad; ++i) b.ext().vp.frozen.push_back(hs.h());
      if (r2000) b.ext().vp.clip = hs.h();
      hs.h();   // viewport entity header
      if (r2000) {
        b.ext().vp.ucs = hs.h();
        b.ext().vp.base_ucs = hs.h();
      }
      break;
    case 45:
      b.ext().annotation = hs.h();
      b.dimstyle = hs.h();
      break;
    case 46:
      b.dimstyle = hs.h();
      break;
    case 47:
      b.ext().mlstyle = hs.h();
      break;
    default:
      if (is_class(d, h.type, KC_HATCH)) {
        for (int32_t i = 0; i < sources && !hs.bad; ++i) store_put_handle(&b.ext().data2, hs.h());
      } else if (is_class(d, h.type, KC_IMAGE)) {
        b.ext().image_def = hs.h();
        b.ext().image_reactor = hs.h();
      } else if (is_class(d, h.type, KC_RTEXT)) {
        b.style = hs.h();
      } else if (is_class(d, h.type, KC_ARCALIGNEDTEXT)) {
        b.ext().arc_text.arc = hs.h();
      } else if (stored) {
        read_stored_entity_refs(hs, o->handle, &b);
      }
      break;
  }
  if (!o->ok()) return bad_object();
  // Polyline kind and vertex flags that the type number carries.
  if (t == 15 || t == 16 || t == 29 || t == 30) R->pline_kind = t;
  // Types 11, 12 and 13 share one layout, so the flags are what sets them apart later: 32 for type
  // 11, 64 for type 12, and 64 with 128 for type 13. They are added to the flags that the file
  // stored.
  if (t == 11) b.flags |= 32;
  if (t == 12) b.flags |= 64;
  if (t == 13) b.flags |= 64 | 128;
  return 1;
}

// R13 and R14 keep a viewport's view in its "MVIEW" extended data: the fields come back
// from there and the extended data is dropped (these releases write nothing else for it).
void read_mview(tk_drawing* d, entity_record* e)
{
  viewport_fields& f = e->body.ext().vp;
  std::vector<xdata_item> items;
  xdata_read_rewind(&e->hdr.xdata, XD_R13_DWG);
  xdata_item it;
  while (xdata_read_item(&it) && items.size() < 100000) items.push_back(it);
  // All items have been copied by now, so the bytes can go.
  e->hdr.xdata.bytes.clear();
  size_t i = 0;
  while (i < items.size() && !(items[i].code == 1000 && items[i].text == "MVIEW")) ++i;
  std::vector<double> reals;
  std::vector<int32_t> ints;
  // These point into items, so that list must not grow or shrink while they are in use.
  std::vector<const double*> points;
  int depth = 0;
  // Values have no names here: they are sorted by kind, and their place among those of the same
  // kind gives the meaning. Layers are the exception and go straight into the frozen list, if the
  // drawing has them.
  for (++i; i < items.size(); ++i) {
    const xdata_item& x = items[i];
    if (x.code == 1002) {
      // Braces are nested, and the section ends when the outermost one closes: an opening, a
      // second opening and two closings give depths 1, 2, 1, 0. A closing brace before any opening
      // also ends it.
      depth += x.ch == '}' ? -1 : 1;
      if (depth <= 0) break;
    } else if (x.code == 1070) {
      ints.push_back(x.i);
    } else if (x.code == 1040) {
      reals.push_back(x.v[0]);
    } else if (x.code == 1010) {
      points.push_back(x.v);
    } else if (x.code == 1003) {
      layer_record* l = find_layer_by_handle(d, x.handle);
      if (l) f.frozen.push_back(l->base.handle);
    }
  }
  // Each group is used only if it is complete. A short list leaves its fields alone and does not
  // stop the others from being taken over.
  if (points.size() >= 2) {
    std::memcpy(f.target, points[0], sizeof f.target);
    std::memcpy(f.direction, points[1], sizeof f.direction);
  }
  if (reals.size() >= 14) {
    f.twist = reals[0];
    f.view_height = reals[1];
    f.view_centre[0] = reals[2];
    f.view_centre[1] = reals[3];
    f.lens = reals[4];
    f.front = reals[5];
    f.back = reals[6];
    f.snap_angle = reals[7];
    f.snap_base[0] = reals[8];
    f.snap_base[1] = reals[9];
    f.snap_spacing[0] = reals[10];
    f.snap_spacing[1] = reals[11];
    f.grid_spacing[0] = reals[12];
    f.grid_spacing[1] = reals[13];
  }
  if (ints.size() >= 10) {
    // The status flags are put together from separate integers: the low five bits of ints[1], then
    // one bit for each non-zero entry from ints[3] to ints[9]. If ints[1], ints[3] and ints[8] are
    // 1 and the rest 0, the result is 1 + 128 + 8192 = 8321.
    int32_t st = ints[1] & 0x1F;
    f.circle_zoom = int16_t(ints[2]);
    const int bits[5] = {7, 5, 8, 9, 10};
    for (int k = 0; k < 5; ++k)
      if (ints[size_t(3 + k)]) st |= 1 << bits[k];
    if (ints[8]) st |= 1 << 13;
    if (ints[9]) st |= 1 << 11;
    f.flags = st;
  }
}

// Hands one block to the loader: the record, then its BLOCK entity, its entities and its ENDBLK.
// For the two spaces, only the handles of the framing entities are kept in the drawing and the
// entities themselves are not loaded. The caller must have set block, block_entity,
// have_block_entity, pending and space_kind.
int flush_block(reader* R)
{
  tk_drawing* d = R->d;
  R->in_block = 0;
  int model = R->space_kind == 2, paper = R->space_kind == 1;
  int space = model || paper;
  tk_handle bh = R->block_entity.hdr.handle, eh = R->block.endblk_entity;
  double base[3];
  // The base point and path are copied before load_block gets the record, since the BLOCK entity
  // needs them afterwards.
  std::memcpy(base, R->block.base_point, sizeof base);
  std::string xref_path = R->block.xref_path;
  if (space) {
    if (model) {
      d->model_block = bh;
      d->model_endblk = eh;
    } else {
      d->paper_block = bh;
      d->paper_endblk = eh;
    }
  }
  block_record* b = load_block(R->ls, &R->block);
  if (!b) return 0;
  tk_handle bhandle = b->base.handle;
  if (!space && R->have_block_entity) {
    entity_record be = R->block_entity;
    be.body.block = bhandle;
    std::memcpy(be.body.p[0], base, sizeof base);
    be.body.xref_path = xref_path;
    if (be.body.block_name.empty()) be.body.block_name = b->base.name;
    b->block_entity = be.hdr.handle;
    TK_TRY(load_entity(R->ls, b, &be));
  }
  int16_t id = 0;
  for (entity_record& e : R->pending) {
    if (e.hdr.type == ET_VIEWPORT) {
      if (R->v <= 6) read_mview(d, &e);
      // Viewport number and status live in the viewport entity headers, which the toolkit
      // does not keep: paper-space viewports are numbered in file order.
      if (paper) e.body.ext().vp.id = e.body.ext().vp.status = ++id;
    }
    // The block is looked up by handle before each entity, so no pointer to it is held across a
    // load_entity call.
    b = find_block_by_handle(d, bhandle);
    TK_TRY(load_entity(R->ls, b, &e));
  }
  R->pending.clear();
  b = find_block_by_handle(d, bhandle);
  if (!space && b) {
    // The ENDBLK takes its layer, colour and other common properties from the BLOCK entity, with
    // its own type and handle and no extended data. It is loaded last, and only if it has a
    // handle.
    entity_record ee;
    ee.hdr = R->block_entity.hdr;
    ee.hdr.type = ET_ENDBLK;
    ee.hdr.handle = eh;
    ee.hdr.xdata.bytes.clear();
    ee.body = entity_body();
    b->endblk_entity = eh;
    if (eh) TK_TRY(load_entity(R->ls, b, &ee));
  }
  return 1;
}

int read_block_header(reader* R, obj_in* o)
{
  dwg_bit_in& in = o->in;
  dwg_bit_in& hs = o->hs;
  int v7 = R->v == 7;
  block_record& r = R->block;
  r = block_record();
  init_block_record(&r);
  record_common c;
  read_record_common(o, &r.base, &c);
  if (in.b()) r.base.flags |= 1;
  if (in.b()) r.base.flags |= 2;
  int xref = in.b(), overlaid = in.b();
  if (xref) r.base.flags |= 4;
  if (overlaid) r.base.flags |= 8;
  if (v7 && in.b()) r.base.flags |= 32;
  in.p3(r.base_point);
  set_text_cut(&r.xref_path, in.t().c_str(), 259);
  int32_t refs = 0;
  if (v7) {
    while (!in.bad && in.rc() == 1) ++refs;
    set_text_cut(&r.description, in.t().c_str(), 259);
    int32_t n = count_of(in, in.bl(), 8);
    r.preview.bytes.resize(size_t(n));
    in.bytes(r.preview.bytes.data(), r.preview.bytes.size());
  }
  read_record_handles(o, &r.base, c);
  // R13 and R14 keep only "*" and the kind letter of an anonymous block: each gets a number
  // of its own so that the blocks stay apart.
  const char* nm = r.base.name;
  // Only "*" with exactly one more character is renamed, and "*M" is left out. One counter serves
  // all letters, so "*U" followed by "*D" become "*U1" and "*D2", and a name the drawing already
  // has is passed over.
  if (nm[0] == '*' && nm[1] && !nm[2] && tk_stricmp(nm, "*M") != 0) {
    char renamed[32];
    do {
      std::snprintf(renamed, sizeof renamed, "%c%c%d", nm[0], nm[1], ++R->anonymous);
    } while (R->anonymous < 1000000 && find_block_by_name(R->d, renamed));
    tk_copy(r.base.name, sizeof r.base.name, renamed);
  }
  r.block_entity = hs.h();
  R->block_first = R->block_last = 0;
  // References to external drawings have no entities, so the file leaves out the first and last
  // handle; reading them would shift the ENDBLK handle.
  if (!xref && !overlaid) {
    R->block_first = hs.h();
    R->block_last = hs.h();
  }
  r.endblk_entity = hs.h();
  if (v7) {
    for (int32_t i = 0; i < refs && !hs.bad; ++i) r.block_refs.push_back(hs.h());
    r.layout = hs.h();
  }
  TK_TRY(o->ok() || bad_object());
  R->in_block = 1;
  R->have_block_entity = 0;
  R->pending.clear();
  R->pline_kind = 0;
  return 1;
}

// ---- objects ----

void read_plot_settings(dwg_bit_in& in, plot_settings* s)
{
  s->page_setup = in.t();
  s->config = in.t();
  s->layout_flags = in.bs();
  for (double& x : s->margins) x = in.bd();
  s->paper[0] = in.bd();
  s->paper[1] = in.bd();
  s->paper_size = in.t();
  s->origin[0] = in.bd();
  s->origin[1] = in.bd();
  s->paper_units = in.bs();
  s->rotation = in.bs();
  s->plot_type = in.bs();
  s->window_min[0] = in.bd();
  s->window_min[1] = in.bd();
  s->window_max[0] = in.bd();
  s->window_max[1] = in.bd();
  s->plot_view = in.t();
  s->scale_num = in.bd();
  s->scale_den = in.bd();
  s->style_sheet = in.t();
  s->std_scale_type = in.bs();
  s->scale_factor = in.bd();
  s->image_origin[0] = in.bd();
  s->image_origin[1] = in.bd();
}

// The file and DXF number the same flags differently, in swapped pairs: 1 with 2, 32 with 64, and
// 512 with 1024. Bits 16 and 256 are the same in both, and other bits are dropped. A value of 33
// becomes 66.
int16_t dxf_mlinestyle_flags(int16_t dwg)
{
  int16_t out = int16_t(dwg & (16 | 256));
  if (dwg & 2) out |= 1;
  if (dwg & 1) out |= 2;
  if (dwg & 64) out |= 32;
  if (dwg & 32) out |= 64;
  if (dwg & 1024) out |= 512;
  if (dwg & 512) out |= 1024;
  return out;
}

int class_is(const tk_drawing* d, int16_t type, int known) { return is_class(d, type, known); }

// The class objects read into their fields when their data holds them.
int filed_kind(const tk_drawing* d, int16_t type)
{
  if (is_class(d, type, KC_SPATIAL_FILTER)) return FILED_SPATIAL_FILTER;
  if (is_class(d, type, KC_SPATIAL_INDEX)) return FILED_SPATIAL_INDEX;
  if (is_class(d, type, KC_LAYER_INDEX)) return FILED_LAYER_INDEX;
  if (is_class(d, type, KC_DIMASSOC)) return FILED_DIMASSOC;
  return FILED_NONE;
}

int read_object(reader* R, obj_in* o)
{
  tk_drawing* d = R->d;
  dwg_bit_in& in = o->in;
  dwg_bit_in& hs = o->hs;
  int16_t v = R->v;
  object_record r = object_record();
  r.handle = o->handle;
  r.xdata = o->xdata;
  int16_t t = o->type;
  // Dictionary, multiline style and group have fixed type numbers and get the toolkit's own kinds.
  // Other types keep their number, which for 500 and above is also the class number tested below.
  r.kind = t == 42 ? int16_t(OK_DICTIONARY) : t == 73 ? int16_t(OK_MLINESTYLE) : t == 72 ? int16_t(OK_GROUP) : t;
  // Type 79 is handled as a class from here on, so that one branch reads it whichever way the file
  // numbers it. This may add the class to the drawing.
  if (t == 79) r.kind = class_of_fixed(d, KC_XRECORD, "XRECORD", "AcDbXrecord", 499);
  if (t >= 500 && t == d->zombie_object_class) r.kind = 499;
  if (r.kind >= 500) r.class_number = r.kind;
  int32_t reactors = in.bl();
  int32_t n = 0;
  std::vector<std::string> names;
  int own_default = 0;
  int stored = 0;
  int filed = FILED_NONE;
  dwg_bit_in data_start;
  object_record filed_record;
  if (t == 42) {
    n = count_of(in, in.bl(), 8);
    if (v == 6) in.rc();
    if (v == 7) {
      r.cloning = in.bs();
      r.hard_owner = in.rc();
    }
    // Names are in the data and the objects they stand for in the handle stream. They are matched
    // by position below, so no name may be skipped.
    for (int32_t i = 0; i < n && !in.bad; ++i) names.push_back(in.t());
  } else if (t == 73) {
    r.name = in.t();
    r.description = in.t();
    r.flags = dxf_mlinestyle_flags(in.bs());
    r.fill_colour = in.bs();
    r.start_angle = in.bd();
    r.end_angle = in.bd();
    int lines = in.rc();
    for (int i = 0; i < lines && !in.bad; ++i) {
      mline_element e;
      e.offset = in.bd();
      e.colour = in.bs();
      e.ltype_index = in.bs();
      r.elements.push_back(e);
    }
  } else if (t == 72) {
    r.description = in.t();
    r.unnamed = in.bs();
    r.selectable = in.bs();
    // The members lie in the handle stream, so the count is measured against that one, at 8 bits
    // or more for each reference.
    n = count_of(hs, in.bl(), 8);
  } else if (class_is(d, r.kind, KC_XRECORD)) {
    int32_t size = count_of(in, in.bl(), 8);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    in.bytes(data.data(), data.size());
    // Items up to one the file cannot hold are kept; the rest of such data is lost.
    int codepage = -1;
    xrecord_unpack(data.data(), data.size(), &r.items, &codepage);
    // The code page starts at -1, so the field is 0 if unpacking gives none and one more than the
    // code page otherwise.
    r.text_codepage = int16_t(codepage + 1);
    if (v == 7) r.cloning = in.bs();
  } else if (class_is(d, r.kind, KC_DICTIONARYVAR)) {
    r.schema = in.rc();
    r.value = in.t();
  } else if (class_is(d, r.kind, KC_IDBUFFER)) {
    in.rc();
    n = count_of(hs, in.bl(), 8);
  } else if (class_is(d, r.kind, KC_IMAGEDEF)) {
    r.class_version = in.bl();
    in.p2(r.image_size);
    r.file_name = in.t();
    r.loaded = int16_t(in.b());
    r.res_units = in.rc();
    in.p2(r.pixel_size);
  } else if (class_is(d, r.kind, KC_IMAGEDEF_REACTOR)) {
    r.class_version = in.bl();
    // This object's references are read here and it is loaded at once, so the shared part below,
    // with owner, reactors and dictionary, does not apply to it.
    r.ref = hs.rel(o->handle);
    hs.h();
    TK_TRY(o->ok() || bad_object());
    return load_object(R->ls, &r);
  } else if (class_is(d, r.kind, KC_RASTERVARIABLES)) {
    r.class_version = in.bl();
    r.frame = in.bs();
    r.quality = in.bs();
    r.units = in.bs();
  } else if (class_is(d, r.kind, KC_SORTENTSTABLE)) {
    n = count_of(in, in.bl(), 8);
    // These handles stand in the data stream itself. The same count is used again below for the
    // entities, which come from the handle stream.
    for (int32_t i = 0; i < n && !in.bad; ++i) r.sort_handles.push_back(in.h());
  } else if (class_is(d, r.kind, KC_ACDBDICTIONARYWDFLT)) {
    n = count_of(in, in.bl(), 8);
    r.cloning = in.bs();
    in.rc();
    for (int32_t i = 0; i < n && !in.bad; ++i) names.push_back(in.t());
    own_default = 1;
  } else if (class_is(d, r.kind, KC_LAYOUT) || class_is(d, r.kind, KC_PLOTSETTINGS)) {
    // A layout begins with a complete set of plot settings and adds its own fields, so both
    // classes start with the same call.
    read_plot_settings(in, &r.plot);
    if (class_is(d, r.kind, KC_LAYOUT)) {
      layout_fields& l = r.layout;
      l.name = in.t();
      l.tab_order = in.bs();
      l.flags = in.bs();
      in.p3(l.ucs_origin);
      in.p2(l.lim_min);
      in.p2(l.lim_max);
      in.p3(l.ins_base);
      in.p3(l.ucs_xaxis);
      in.p3(l.ucs_yaxis);
      l.elevation = in.bd();
      l.ortho_type = in.bs();
      in.p3(l.ext_min);
      in.p3(l.ext_max);
    }
  } else if (class_is(d, r.kind, KC_VBA_PROJECT)) {
    int32_t size = count_of(in, in.bl(), 8);
    r.proxy_data.bytes.resize(size_t(size));
    in.bytes(r.proxy_data.bytes.data(), r.proxy_data.bytes.size());
  } else if (class_is(d, r.kind, KC_WIPEOUTVARIABLES)) {
    r.frame = in.bs();
  } else if ((filed = filed_kind(d, r.kind)) != FILED_NONE) {
    // Read into the fields when the data holds them; else kept as stored bits.
    data_start = in;
    // The fields are read into a second record, so a failed attempt leaves r clean for the stored
    // form. Copying the reader saves its position and its bad flag, and putting it back undoes
    // both.
    filed_record = r;
    if (!read_filed_object_data(in, filed, &filed_record)) {
      in = data_start;
      filed = FILED_NONE;
      stored = 1;
      read_stored_object_data(in, v, &r);
    }
  } else if (!class_is(d, r.kind, KC_ACDBPLACEHOLDER)) {
    // Proxy and other class objects: their data bits as stored, to the last bit.
    stored = 1;
    read_stored_object_data(in, v, &r);
  }
  // The names and counts used below are complete only if this passes; the loops over n rely on
  // that when they index names.
  if (in.bad) return bad_object();
  // Common handles: owner, reactors, extension dictionary.
  tk_handle owner = hs.rel(o->handle);
  for (int32_t i = 0; i < reactors && !hs.bad; ++i) r.reactors.push_back(hs.h());
  r.xdict = hs.h();
  r.owner = owner;
  if (filed) {
    dwg_bit_in refs_start = hs;
    // The fields are accepted only if the references fit and less than one byte is left after
    // them, which can only be padding. Anything more means that the object holds something the
    // fields would lose.
    if (read_filed_object_refs(hs, o->handle, filed, &filed_record) && hs.left() < 8) {
      // The second record was copied before the common references were read, so they are carried
      // over to it here.
      filed_record.reactors = std::move(r.reactors);
      filed_record.xdict = r.xdict;
      filed_record.owner = owner;
      r = std::move(filed_record);
    } else {
      // References that do not match the fields: the object is kept as it was stored.
      hs = refs_start;
      in = data_start;
      // The data is read again from its start, this time as raw bits, because the first pass put
      // it into fields. Setting stored makes the next line read the references from the rewound
      // handle stream.
      read_stored_object_data(in, v, &r);
      stored = 1;
    }
  }
  if (stored) read_stored_object_refs(hs, o->handle, &r);
  if (t == 42 || own_default) {
    for (int32_t i = 0; i < n && !hs.bad; ++i) r.entries.push_back(dict_entry{names[size_t(i)], hs.h()});
    // The default entry's reference comes after those of all the entries.
    if (own_default) r.ref = hs.h();
  } else if (t == 72) {
    for (int32_t i = 0; i < n && !hs.bad; ++i) r.members.push_back(hs.h());
  } else if (class_is(d, r.kind, KC_IDBUFFER)) {
    for (int32_t i = 0; i < n && !hs.bad; ++i) r.ids.push_back(hs.h());
  } else if (class_is(d, r.kind, KC_SORTENTSTABLE)) {
    r.ref = hs.h();
    for (int32_t i = 0; i < n && !hs.bad; ++i) r.members.push_back(hs.h());
  } else if (class_is(d, r.kind, KC_LAYOUT)) {
    r.layout.block_record = hs.h();
    r.layout.last_viewport = hs.h();
    r.layout.base_ucs = hs.h();
    r.layout.ucs = hs.h();
  }
  if (!o->ok()) return bad_object();
  return load_object(R->ls, &r);
}

// ---- classes ----

int read_classes(reader* R)
{
  const uint8_t* data;
  size_t size;
  TK_TRY(r13_section(R->f, R->f->seeker[1], g_dwg_classes_start, g_dwg_classes_end, 202, &data, &size));
  dwg_bit_in in;
  in.open(data, size);
  // Entries run to the end of the data; the last byte may carry pad bits.
  while (in.left() >= 8 * 8 && !in.bad) {
    class_record c = class_record();
    c.number = in.bs();
    c.proxy_flags = in.bs();
    tk_copy(c.app_name, sizeof c.app_name, in.t().c_str());
    tk_copy(c.class_name, sizeof c.class_name, in.t().c_str());
    tk_copy(c.dxf_name, sizeof c.dxf_name, in.t().c_str());
    c.was_zombie = int16_t(in.b());
    c.item_class_id = in.bs();
    if (in.bad) return tk_fail(202);
    // Numbers below 500 belong to the fixed types, and a class describes either entities (498) or
    // objects (499). Anything else would make is_entity_type misjudge the objects of that class.
    if (c.number < 500 || (c.item_class_id != 498 && c.item_class_id != 499)) return tk_fail(202);
    // The zombie classes that an R13 file appends: their objects are proxies.
    if (!std::strcmp(c.class_name, "AcDbDxfZombieEntity")) {
      R->d->zombie_entity_class = c.number;
      continue;
    }
    if (!std::strcmp(c.class_name, "AcDbDxfZombieObject")) {
      R->d->zombie_object_class = c.number;
      continue;
    }
    TK_TRY(load_class(R->ls, &c));
  }
  return 1;
}

// The second header's handle records: HANDSEED, the table controls and three dictionaries.
void read_second_header_handles(reader* R)
{
  const r13_file* f = R->f;
  // The second header follows section 3 if that one has a size, otherwise section 2. The 16 bytes
  // of its start sentinel and 4 more are skipped.
  int64_t at = (f->size[3] > 0 ? int64_t(f->seeker[3]) + f->size[3] : int64_t(f->seeker[2]) + f->size[2]) + 16 + 4;
  if (at < 0 || size_t(at) >= f->b.size()) return;
  dwg_bit_in in;
  in.open(&f->b[size_t(at)], f->b.size() - size_t(at));
  // The locators lie before the handle records and have to be read past. This function reports no
  // error: whenever it returns early, the values taken from the header section remain.
  if (!r13_second_header_locators(f, &in)) return;
  int16_t n = in.bs();
  for (int i = 0; i < n && i < 14 && !in.bad; ++i) {
    int size = in.rc(), index = in.rc();
    if (size > 8) return;
    tk_handle h = 0;
    // The bytes come with the highest first: 0x01, 0x2C gives 0x12C. More than 8 would not fit
    // into a handle, which is why the size was tested above.
    for (int k = 0; k < size; ++k) h = h << 8 | in.rc();
    if (in.bad) return;
    tk_drawing* d = R->d;
    // The seed is only ever raised, so that new handles stay above both recorded values. The table
    // and dictionary handles replace those of the header section.
    if (index == 0 && h > d->header.HANDSEED) d->header.HANDSEED = h;
    else if (index >= 1 && index <= 9) d->table_handles[index - 1] = h;
    else if (index == 11) d->named_dict = h;
    else if (index == 12) d->mlinestyle_dict = h;
    else if (index == 13) d->group_dict = h;
  }
}

// The range covers table controls as well as records. Block headers, type 49, are inside it too,
// so read_all must test for them first.
int table_type(int16_t t) { return t >= 48 && t <= 71; }

// Works in three stages: the table records, then all other objects in file order, then the blocks,
// put together from the entities collected on the way. Block headers and entities are held back
// until everything is read, because their links may point forwards in the file.
int read_all(reader* R)
{
  tk_drawing* d = R->d;
  const r13_file* f = R->f;
  // Tables first, linetypes before the layers that use them.
  static const int16_t table_order[] = {57, 53, 51, 61, 63, 65, 67, 69};
  for (int16_t want : table_order) {
    // Each pass opens every object again and takes only one type, which gives the wanted order of
    // tables whatever their order in the file.
    for (const r13_map_entry& e : R->order) {
      obj_in o;
      TK_TRY(open_object(f, d, e.offset, &o));
      if (o.type != want) continue;
      TK_TRY(read_table_record(R, &o));
    }
  }
  TK_TRY(load_reserve_linetype_handles(R->ls));
  // Block headers and entities; an entity belongs to the block of its mode, to its owner
  // block, or (attributes and vertices of other writers) to the block of its owner entity.
  struct read_ent {
    // An entity with the links that read_entity left in the reader. They are copied at once, since
    // the next entity overwrites them.
    entity_record e;
    uint8_t mode;
    tk_handle owner;
    int block;   // index into headers, -1 unknown
    tk_handle next, first_sub, last_sub, seqend;
  };
  std::vector<block_record> headers;
  std::vector<std::pair<tk_handle, tk_handle>> header_links;   // first and last entity
  std::vector<std::pair<tk_handle, tk_handle>> passed;         // entities left out: their next
  std::vector<read_ent> ents;
  size_t done = 0;
  for (const r13_map_entry& e : R->order) {
    obj_in o;
    TK_TRY(open_object(f, d, e.offset, &o));
    R->ls->position = size_t(e.offset);
    if (++done % 64 == 0) load_progress(R->ls);
    if (o.type == 49) {
      TK_TRY(read_block_header(R, &o));
      headers.push_back(std::move(R->block));
      header_links.push_back({R->block_first, R->block_last});
      continue;
    }
    if (table_type(o.type)) continue;
    if (is_entity_type(d, o.type)) {
      read_ent x;
      int got = read_entity(R, &o, &x.e);
      TK_TRY(got || name_bad_object(o));
      // Only the handle and the next link are kept, so that the walk below can step over this
      // entity.
      if (got == 2) {   // left out, but its block's chain runs through it
        passed.push_back({o.handle, R->last_next});
        continue;
      }
      x.mode = R->last_mode;
      x.owner = R->last_owner;
      x.block = -1;
      x.next = R->last_next;
      x.first_sub = R->last_first_sub;
      x.last_sub = R->last_last_sub;
      x.seqend = R->last_seqend;
      ents.push_back(std::move(x));
      continue;
    }
    TK_TRY(read_object(R, &o) || name_bad_object(o));
  }
  // The space blocks: the records the header names, else the first of each name.
  int model = -1, paper = -1;
  for (size_t i = 0; i < headers.size(); ++i) {
    // The test for a non-zero handle keeps a block without a handle from being taken for a space
    // that the header does not name.
    if (headers[i].base.handle == R->model_space && R->model_space) model = int(i);
    if (headers[i].base.handle == R->paper_space && R->paper_space) paper = int(i);
  }
  for (size_t i = 0; i < headers.size(); ++i) {
    if (model < 0 && tk_stricmp(headers[i].base.name, "*MODEL_SPACE") == 0) model = int(i);
    if (paper < 0 && tk_stricmp(headers[i].base.name, "*PAPER_SPACE") == 0) paper = int(i);
  }
  std::vector<std::pair<tk_handle, int>> block_of;   // block record handle -> header index
  for (size_t i = 0; i < headers.size(); ++i) block_of.push_back({headers[i].base.handle, int(i)});
  std::sort(block_of.begin(), block_of.end());
  auto header_index = [&](tk_handle h) {
    // Entries are sorted by handle and then by index. Searching with -1, lower than any index,
    // finds the first entry of the handle.
    auto it = std::lower_bound(block_of.begin(), block_of.end(), std::make_pair(h, -1));
    return it != block_of.end() && it->first == h ? it->second : -1;
  };
  std::vector<std::pair<tk_handle, size_t>> ent_of;
  for (size_t i = 0; i < ents.size(); ++i) ent_of.push_back({ents[i].e.hdr.handle, i});
  std::sort(ent_of.begin(), ent_of.end());
  // BLOCK and ENDBLK entities belong to the block record that names them.
  std::vector<std::pair<tk_handle, int>> framing;
  for (size_t i = 0; i < headers.size(); ++i) {
    framing.push_back({headers[i].block_entity, int(i)});
    framing.push_back({headers[i].endblk_entity, int(i)});
  }
  std::sort(framing.begin(), framing.end());
  auto ent_index = [&](tk_handle h) -> long {
    auto it = std::lower_bound(ent_of.begin(), ent_of.end(), std::make_pair(h, size_t(0)));
    // Handle 0 stands for no link and is never found, even if an entity has it.
    return it != ent_of.end() && it->first == h && h ? long(it->second) : -1;
  };
  // A block's entities are those on the chain of next links from the block header's first
  // entity to its last; a polyline's vertices and an insert's attributes are those on the
  // chain from its first to its last sub-entity, followed by its sequence end. Entities on
  // no chain are not part of the drawing.
  std::vector<std::vector<size_t>> members(headers.size());
  std::vector<uint8_t> taken(ents.size(), 0);
  auto is_sub = [](int16_t ty) { return ty == ET_VERTEX || ty == ET_ATTRIB || ty == ET_SEQEND; };
  for (const read_ent& x : ents) {
    auto it = std::lower_bound(framing.begin(), framing.end(), std::make_pair(x.e.hdr.handle, -1));
    if ((x.e.hdr.type == ET_BLOCK || x.e.hdr.type == ET_ENDBLK) && it != framing.end() &&
        it->first == x.e.hdr.handle) {
      // The position in the list follows from the address of x, so ents must not change from here
      // on. Marking the entity as taken keeps the chain walk from adding it again.
      members[size_t(it->second)].push_back(size_t(&x - ents.data()));
      taken[size_t(&x - ents.data())] = 1;
    }
  }
  std::sort(passed.begin(), passed.end());
  for (size_t b = 0; b < headers.size(); ++b) {
    std::vector<size_t>& m = members[b];
    tk_handle at = header_links[b].first;
    // Damaged links could run in a circle. The walk ends at a taken entity, and the number of
    // steps also limits circles that consist only of entities left out.
    for (size_t steps = 0; at && steps < ents.size() + passed.size(); ++steps) {
      long i = ent_index(at);
      if (i < 0) {
        // A handle that is not among the entities may be one that was left out: in the chain A, X,
        // B with X left out, its recorded next link leads on to B. If it is unknown, or the last
        // of the block, the walk ends.
        auto it = std::lower_bound(passed.begin(), passed.end(), std::make_pair(at, tk_handle(0)));
        if (it == passed.end() || it->first != at || at == header_links[b].second) break;
        at = it->second;
        continue;
      }
      if (taken[size_t(i)]) break;
      read_ent& x = ents[size_t(i)];
      taken[size_t(i)] = 1;
      // Vertices, attributes and sequence ends met on the block's own chain are marked but not
      // listed. They enter the list through the polyline or insert that names them, so that they
      // directly follow it.
      if (!is_sub(x.e.hdr.type) && x.e.hdr.type != ET_BLOCK && x.e.hdr.type != ET_ENDBLK) {
        m.push_back(size_t(i));
        tk_handle sub = x.first_sub;
        for (size_t k = 0; sub && k < ents.size(); ++k) {
          long j = ent_index(sub);
          if (j < 0 || taken[size_t(j)] || ents[size_t(j)].e.hdr.type == ET_SEQEND) break;
          taken[size_t(j)] = 1;
          m.push_back(size_t(j));
          // The last sub-entity ends this chain; its next link need not be 0. The sequence end is
          // added separately afterwards, which gives the order entity, sub-entities, sequence end.
          if (sub == x.last_sub) break;
          sub = ents[size_t(j)].next;
        }
        long q = ent_index(x.seqend);
        if (q >= 0 && !taken[size_t(q)] && ents[size_t(q)].e.hdr.type == ET_SEQEND) {
          taken[size_t(q)] = 1;
          m.push_back(size_t(q));
        }
      }
      if (at == header_links[b].second) break;
      at = x.next;
    }
  }
  // An entity of a space or of a block, or one owned by an entity, that no chain reaches is
  // left out with a warning (entities that other objects own are not the drawing's).
  size_t lost = 0;
  for (size_t i = 0; i < ents.size(); ++i)
    lost += !taken[i] && (ents[i].mode != 0 || header_index(ents[i].owner) >= 0 || ent_index(ents[i].owner) >= 0);
  // One warning is given for the whole file, however many entities were lost. The load goes on.
  if (lost && g_tk.on_warning) g_tk.on_warning(TKE_GET_ITEM);
  // The space blocks go first, so that the loader takes them as the spaces.
  std::vector<size_t> block_order;
  for (int sp : {model, paper})
    if (sp >= 0) block_order.push_back(size_t(sp));
  for (size_t b = 0; b < headers.size(); ++b)
    if (int(b) != model && int(b) != paper) block_order.push_back(b);
  for (size_t b : block_order) {
    R->space_kind = int(b) == model ? 2 : int(b) == paper ? 1 : 0;
    R->block = std::move(headers[b]);
    R->pending.clear();
    R->have_block_entity = 0;
    tk_handle end_handle = R->block.endblk_entity;
    for (size_t i : members[b]) {
      entity_record& en = ents[i].e;
      // The first BLOCK entity is taken, but one whose handle the block record names takes its
      // place. Entities are moved out of ents here, which is possible because each was listed only
      // once.
      if (en.hdr.type == ET_BLOCK && (!R->have_block_entity || en.hdr.handle == R->block.block_entity)) {
        R->block_entity = std::move(en);
        R->have_block_entity = 1;
      } else if (en.hdr.type == ET_ENDBLK) {
        // The handle of an ENDBLK entity that was actually found wins over the one in the block
        // record.
        end_handle = en.hdr.handle;
      } else {
        R->pending.push_back(std::move(en));
      }
    }
    R->block.endblk_entity = end_handle;
    if (!R->have_block_entity) {
      // A block whose BLOCK entity is missing gets a plain one: on the first layer, colour 256
      // (BYLAYER), linetype scale 1. It counts as present only if the block record gives it a
      // handle, otherwise flush_block leaves it out.
      R->block_entity = entity_record();
      R->block_entity.hdr.type = ET_BLOCK;
      R->block_entity.hdr.handle = R->block.block_entity;
      R->block_entity.hdr.layer = d->layers.empty() ? 0 : d->layers[0].base.handle;
      R->block_entity.hdr.colour = 256;
      R->block_entity.hdr.linetype_scale = 1.0;
      R->block_entity.hdr.extrusion[2] = 1.0;
      R->have_block_entity = R->block.block_entity != 0;
    }
    TK_TRY(flush_block(R));
  }
  return 1;
}

}  // namespace

// The order of steps is fixed by what each needs: the header section gives the space handles and
// arrow names, the second header then corrects its handles, and the classes must be known before
// any object can be opened. Each step that fails ends the load with its own error.
int r13_load_dwg(load_state* ls, const uint8_t* image, size_t size)
{
  r13_file f;
  f.b.assign(image, image + size);
  TK_TRY(r13_parse_header(&f));
  TK_TRY(r13_check_second_header(&f));
  TK_TRY(r13_check_preview(&f));
  tk_drawing* d = ls->d;
  ls->file_version = f.version;
  d->file_version = f.version;
  d->xdata_encoding = XD_R13_DWG;
  r13_header_extra extra;
  TK_TRY(r13_read_header_section(&f, d, &extra));
  // Handle 0 marks these names as belonging to the header and not to a dimension style.
  for (int16_t i = 0; i < 3; ++i) remember_arrow_name(ls, 0, extra.arrow_names[i], int16_t(5 + i));
  TK_TRY(r13_parse_map(&f));
  reader R;
  R.ls = ls;
  R.d = d;
  R.f = &f;
  R.v = f.version;
  R.model_space = extra.model_space;
  R.paper_space = extra.paper_space;
  read_second_header_handles(&R);
  TK_TRY(read_classes(&R));
  R.order = f.map;
  // The map comes in its own order; reading by offset follows the file from front to back. Since
  // equal offsets end up side by side, the loop below finds them by comparing neighbours.
  std::stable_sort(R.order.begin(), R.order.end(),
                   [](const r13_map_entry& a, const r13_map_entry& b) { return a.offset < b.offset; });
  // Two map entries at one offset would load the same object twice, so the file is refused. The
  // loop starts at 1, so an empty map or a single entry passes.
  for (size_t i = 1; i < R.order.size(); ++i)
    if (R.order[i].offset == R.order[i - 1].offset) return bad_object();
  return read_all(&R);
}
