// Object framing and common object data of R13-R2000 DWG files.
#include "glyphwright/toolkit/save/dwg_r13/object_frame.h"

#include <cstring>
#include "glyphwright/toolkit/model/xdata.h"
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/save/dwg_r13/dwg_r13.h"

namespace {

// Collects the bit writer's -1 answers (a spill that could not be stored).
struct bit_status {
  // Sticky flag: after one negative answer it stays 1, so a long run of puts needs a single check
  // through result() at the end.
  int failed = 0;
  void operator()(int rc) { failed |= rc < 0; }
  int result() const { return failed ? tk_fail(TKE_VM_FLUSH) : 1; }
};

void put_u16(std::vector<uint8_t>& out, uint16_t v)
{
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

void put_u32(std::vector<uint8_t>& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

void put_handle_bytes(std::vector<uint8_t>& out, tk_handle h)
{
  uint8_t b[8];
  handle_to_bytes(h, b);
  out.insert(out.end(), b, b + 8);
}

void put_double(std::vector<uint8_t>& out, double x)
{
  uint64_t bits;
  // Copying the bits into an integer and shifting them out puts the low byte first whatever the
  // byte order of the host.
  std::memcpy(&bits, &x, 8);
  for (int i = 0; i < 8; ++i) out.push_back(uint8_t(bits >> (8 * i)));
}

// Handle of the application that a 1001 item names, in the drawing's encoding.
tk_handle resolve_app(tk_drawing* d, const xdata_item& it)
{
  appid_record* a = nullptr;
  // The drawing's encoding decides which field of the item is valid: the name in DXF data, the
  // handle in R13 data, otherwise an index into the table, which is checked against its bounds.
  if (d->xdata_encoding == XD_DXF) a = find_appid_by_name(d, it.text.c_str());
  else if (d->xdata_encoding == XD_R13_DWG) a = find_appid_by_handle(d, it.handle);
  else if (it.i >= 0 && size_t(it.i) < d->appids.size()) a = &d->appids[size_t(it.i)];
  return a ? a->base.handle : 0;
}

// Handle of the layer that a 1003 item names; R13 data keeps the handle itself.
tk_handle resolve_layer(tk_drawing* d, const xdata_item& it)
{
  // No lookup is made here, so a handle without a layer record passes through; encode_item refuses
  // just the zero handle.
  if (d->xdata_encoding == XD_R13_DWG) return it.handle;
  layer_record* l = nullptr;
  if (d->xdata_encoding == XD_DXF) l = find_layer_by_name(d, it.text.c_str());
  else if (it.i >= 0 && size_t(it.i) < d->layers.size()) l = &d->layers[size_t(it.i)];
  return l ? l->base.handle : 0;
}

// One item in the R13 byte form (the 1001 items start groups and are not encoded).
int encode_item(tk_drawing* d, const xdata_item& it, uint8_t codepage, std::vector<uint8_t>& out)
{
  out.push_back(uint8_t(it.code - 1000));
  switch (it.code) {
    case 1000: {
      // The length takes one byte, so longer text is cut: of 300 bytes the first 255 are kept. The
      // limit counts bytes, not characters.
      size_t n = it.text.size() > 255 ? 255 : it.text.size();
      out.push_back(uint8_t(n));
      out.push_back(0);
      out.push_back(codepage);
      out.insert(out.end(), it.text.begin(), it.text.begin() + long(n));
      return 1;
    }
    case 1002:
      out.push_back(it.ch == '}' ? 1 : 0);
      return 1;
    case 1003: {
      tk_handle h = resolve_layer(d, it);
      // A layer that cannot be resolved fails the whole xdata write instead of dropping the item.
      if (!h) return tk_fail(TKE_LAYER_NOT_FOUND);
      put_handle_bytes(out, h);
      return 1;
    }
    case 1004: {
      size_t n = it.bytes.size() > 255 ? 255 : it.bytes.size();
      out.push_back(uint8_t(n));
      out.insert(out.end(), it.bytes.begin(), it.bytes.begin() + long(n));
      return 1;
    }
    case 1005:
      put_handle_bytes(out, it.handle);
      return 1;
    case 1070:
      put_u16(out, uint16_t(it.i));
      return 1;
    case 1071:
      put_u32(out, uint32_t(it.i));
      return 1;
    // The code byte is already in `out`, so a branch that writes no value has to take it back;
    // otherwise a reader would take the next item for this one's value.
    default:
      if (it.code >= 1010 && it.code <= 1013) {
        for (int k = 0; k < 3; ++k) put_double(out, it.v[k]);
        return 1;
      }
      if (it.code >= 1040 && it.code <= 1042) {
        put_double(out, it.v[0]);
        return 1;
      }
      out.pop_back();   // an item kind these releases cannot carry
      return 1;
  }
}

int flush_group(tk_handle app, const std::vector<uint8_t>& bytes, bit_status& st)
{
  // This also covers the first 1001 item, when `app` is still 0. An application without encoded
  // items leaves nothing in the file.
  if (bytes.empty()) return 1;
  // The size is stored as a signed 16-bit value, so 32767 bytes is the largest group. It counts
  // the item bytes and not the application handle.
  if (bytes.size() > 0x7FFF) return tk_fail(TKE_OUT_OF_RANGE);
  st(bits_put_bs(int16_t(bytes.size())));
  st(bits_put_handle(app, 0x50));
  st(bits_put_bytes(bytes.data(), bytes.size()));
  return 1;
}

// Notes where the next bit will go, so it must be called directly before the placeholder is put.
// With 19 bits written the slot is byte 2, mask 0x80 >> 3 = 0x10.
void record_size_slot(save_target* t)
{
  int64_t at = bits_written(&t->bits);
  t->bits.size_slot_byte = int32_t(at / 8);
  t->bits.size_slot_mask = uint16_t(0x80 >> (at % 8));
}

// Writes `v` as 32 bits (low byte first, each byte from its top bit) at the bit offset.
void patch_rl(uint8_t* data, size_t bit_at, uint32_t v)
{
  // Step i = 0 takes bit 7 of `v`, i = 7 takes bit 0 and i = 8 takes bit 15. Bits are cleared as
  // well as set, so the result does not depend on what the slot held.
  for (int i = 0; i < 32; ++i) {
    int byte = i / 8, bit = 7 - i % 8;
    int on = int((v >> (8 * byte + bit)) & 1);
    size_t at = bit_at + size_t(i);
    uint8_t m = uint8_t(0x80 >> (at % 8));
    if (on) data[at / 8] |= m;
    else data[at / 8] &= uint8_t(~m);
  }
}

// A missing neighbour (0) is replaced by the entity's own handle, which is also the base of the
// relative reference.
int put_neighbours(const entity_header* h, const dwg_entity_links* l, bit_status& st)
{
  st(bits_put_rel_handle(l->prev ? l->prev : h->handle, h->handle, 0x40));
  st(bits_put_rel_handle(l->next ? l->next : h->handle, h->handle, 0x40));
  return 1;
}

}  // namespace

void dwg_entity_links_finish(const tk_drawing* d, const entity_header* h, dwg_entity_links* l)
{
  // Handle 0x20 between 0x1F and 0x21 needs no stored links. The first and last entity of a chain
  // have a 0 neighbour, so theirs are written out. `prev` and `next` must be set before this call.
  l->no_links = l->prev != 0 && l->next != 0 && l->prev == h->handle - 1 && l->next == h->handle + 1;
  if (h->linetype == 0 || h->linetype == d->bylayer) l->ltype_flags = 0;
  else if (h->linetype == d->byblock) l->ltype_flags = 1;
  else l->ltype_flags = 3;
}

// Each application becomes a size, its handle and its item bytes. The size comes first but is
// known last, hence the items are collected in `group`.
int dwg_put_xdata(tk_drawing* d, const byte_store* xdata, int16_t file_version)
{
  bit_status st;
  if (xdata && !xdata->bytes.empty()) {
    uint8_t codepage = file_version <= 5 ? 12 : 30;
    // xdata_read_item takes no store argument and continues from this rewind, so nothing inside
    // the loop may start another xdata read.
    xdata_read_rewind(xdata, d->xdata_encoding);
    xdata_item it;
    tk_handle app = 0;
    std::vector<uint8_t> group;
    while (xdata_read_item(&it)) {
      if (it.code == 1001) {
        // The collected group belongs to the previous application, so it goes out before `app` is
        // replaced.
        TK_TRY(flush_group(app, group, st));
        group.clear();
        app = resolve_app(d, it);
        if (!app) return tk_fail(TKE_APP_NOT_FOUND);
        continue;
      }
      if (!app) continue;   // items before any application belong to none
      TK_TRY(encode_item(d, it, codepage, group));
    }
    // No 1001 item follows the last group, so it is flushed here.
    TK_TRY(flush_group(app, group, st));
  }
  // A zero size ends the list; it is written even when there is no xdata at all.
  st(bits_put_bs(0));
  return st.result();
}

int dwg_put_graphics(const byte_store* graphics)
{
  const auto& g = graphics->bytes;
  size_t n = g.size();
  if (n < 8 || n > 0x7FFFFFFF) return tk_fail(TKE_OUT_OF_RANGE);
  int32_t chunks = 0;
  for (size_t at = 8; at + 4 <= n;) {
    uint32_t len = uint32_t(g[at]) | uint32_t(g[at + 1]) << 8 | uint32_t(g[at + 2]) << 16 | uint32_t(g[at + 3]) << 24;
    // A length includes its own 4 bytes. With n = 40, lengths 12 at 8 and 20 at 20 give 2 chunks.
    // A length of 0 would never advance, and one past the end stops the count, while the bytes
    // below are still written in full.
    if (len < 4 || len > n - at) break;
    ++chunks;
    at += len;
  }
  bit_status st;
  // The first value is the size of what follows; the next two stand in for the store's first 8
  // bytes, so 4 + 4 + (n - 8) gives n again.
  st(bits_put_rl(int32_t(n)));
  st(bits_put_rl(int32_t(n)));
  st(bits_put_rl(chunks));
  for (size_t at = 8; at < n; at += 256) st(bits_put_bytes(g.data() + at, n - at < 256 ? n - at : 256));
  return st.result();
}

// Opens the frame that dwg_end_object closes. Release 7 has the size slot right after the type,
// the others after xdata and graphics; the zero put there is patched at the end.
int dwg_begin_object(tk_drawing* d, save_target* t, int16_t type, tk_handle own, const byte_store* xdata,
                     const byte_store* graphics, int is_entity)
{
  int16_t v = t->file_version;
  if (v < 5 || v > 7) return tk_fail(TKE_BAD_RELEASE);
  bits_begin_object(t);
  bit_status st;
  st(bits_put_bs(type));
  if (v == 7) {
    record_size_slot(t);
    st(bits_put_rl(0));
  }
  st(bits_put_handle(own, 0x00));
  TK_TRY(st.result());
  TK_TRY(dwg_put_xdata(d, xdata, v));
  if (is_entity) {
    // The same minimum as in dwg_put_graphics, so a shorter store is marked as absent instead of
    // failing the save.
    int has = graphics && graphics->bytes.size() >= 8;
    st(bits_put_bit(has));
    if (has) TK_TRY(dwg_put_graphics(graphics));
  }
  if (v != 7) {
    record_size_slot(t);
    st(bits_put_rl(0));
  }
  return st.result();
}

int dwg_put_entity_common(save_target* t, const entity_header* h, const dwg_entity_links* l)
{
  int16_t v = t->file_version;
  bit_status st;
  st(bits_put_bb(l->mode));
  int32_t reactors = int32_t(h->reactors.size());
  // dwg_put_entity_handles must leave out the reactors under this same condition, or the count and
  // the references disagree.
  if (v == 5 && l->dwg_type < 498) reactors = 0;
  st(bits_put_bl(reactors));
  int invisible = (h->flags & 4) ? 1 : 0;
  if (v == 7) {
    st(bits_put_bit(l->no_links));
    st(bits_put_bs(h->colour));
    st(bits_put_bd(h->linetype_scale));
    st(bits_put_bb(l->ltype_flags));
    st(bits_put_bb(0));
    st(bits_put_bs(int16_t(invisible)));
    st(bits_put_rc(uint8_t(lineweight_index(h->lineweight))));
  } else {
    // Before release 7 one bit says by-layer or not, so a by-block linetype has to be given by its
    // handle.
    st(bits_put_bit(l->ltype_flags == 0));
    st(bits_put_bit(l->no_links));
    st(bits_put_bs(h->colour));
    st(bits_put_bd(h->linetype_scale));
    st(bits_put_bs(int16_t(invisible)));
  }
  return st.result();
}

int dwg_put_entity_handles(save_target* t, const entity_header* h, const dwg_entity_links* l,
                           std::vector<dwg_xdict_owner>* owners)
{
  int16_t v = t->file_version;
  bit_status st;
  // Only mode 0 names an owner; in the other modes the mode itself tells the space.
  if (l->mode == 0) st(bits_put_rel_handle(l->owner, h->handle, 0x30));
  if (!h->reactors.empty() && (v >= 6 || l->dwg_type >= 498))
    for (tk_handle r : h->reactors) st(bits_put_handle(r, 0x40));
  if (v == 5) {
    st(bits_put_handle(0, 0x30));
  } else {
    st(bits_put_handle(h->xdict, 0x30));
    // write_dictionary looks up this pair to find the entity that owns the dictionary, so entities
    // have to be written before such dictionaries.
    if (h->xdict && owners) owners->push_back({h->handle, h->xdict});
  }
  if (v == 7 && !l->no_links) put_neighbours(h, l, st);
  st(bits_put_handle(h->layer, 0x50));
  int ltype_ref = v == 7 ? l->ltype_flags == 3 : l->ltype_flags != 0;
  if (ltype_ref) st(bits_put_handle(h->linetype, 0x50));
  if (v != 7 && !l->no_links) put_neighbours(h, l, st);
  return st.result();
}

int dwg_end_object(save_target* t, tk_handle own, dwg_map_pair* out)
{
  bit_writer* w = &t->bits;
  std::vector<uint8_t> spilled;  // the object's bytes when it outgrew the work buffer
  int ok = 1;
  if (w->full_count > 0) {
    // The spill must hold exactly the full buffers counted; otherwise part of the object is lost
    // and the save fails.
    if (!w->spill || w->spill->bytes.size() != size_t(w->full_count) * BW_BUFFER_SIZE) ok = tk_fail(TKE_VM_FLUSH);
    else spilled.assign(w->spill->bytes.begin(), w->spill->bytes.end());
  }
  delete w->spill;   // released whatever happens
  w->spill = nullptr;
  TK_TRY(ok);
  // Most objects fit the work buffer: they are finished there, without a copy.
  uint8_t* data = w->buffer;
  size_t size = bits_used_bytes(w);
  if (w->full_count > 0) {
    spilled.insert(spilled.end(), w->buffer, w->buffer + size);
    data = spilled.data();
    size = spilled.size();
  }
  size_t bit_at = size_t(w->size_slot_byte) * 8;
  // Turns the mask back into a bit offset: 0x10 takes three steps (0x80, 0x40, 0x20), so 3 is
  // added.
  for (uint16_t m = 0x80; m > w->size_slot_mask && m; m = uint16_t(m >> 1)) ++bit_at;
  // The patch has to come before the checksum, which covers these bytes.
  if (bit_at + 32 <= size * 8) patch_rl(data, bit_at, uint32_t(w->handle_mark));
  // Two words carry 15 bits each, so sizes from 0x40000000 on cannot be expressed.
  if (size / 0x8000 >= 0x8000) return tk_fail(TKE_OUT_OF_RANGE);
  // The size as one word, or two when it needs more than 15 bits (low byte first).
  uint8_t ms[4];
  size_t ms_size = 2;
  // The top bit says that a second word follows. Size 0x12345 gives 0xA345 and then 2, stored as
  // 45 A3 02 00.
  uint16_t first = uint16_t(size < 0x8000 ? size : size % 0x8000 + 0x8000);
  ms[0] = uint8_t(first);
  ms[1] = uint8_t(first >> 8);
  if (size >= 0x8000) {
    uint16_t second = uint16_t(size / 0x8000);
    ms[2] = uint8_t(second);
    ms[3] = uint8_t(second >> 8);
    ms_size = 4;
  }
  uint16_t crc = dwg_crc16(0xC0C1, ms, ms_size);
  crc = dwg_crc16(crc, data, size);
  uint8_t crc_bytes[2] = {uint8_t(crc), uint8_t(crc >> 8)};
  TK_TRY(dwg_write_bytes(ms, ms_size, &t->file));
  TK_TRY(dwg_write_bytes(data, size, &t->file));
  TK_TRY(dwg_write_bytes(crc_bytes, 2, &t->file));
  // The pair is filled only after all three writes have succeeded.
  if (out) {
    out->handle = own;
    out->offset = w->object_start;
  }
  return 1;
}
