// Stored-data objects of R13-R2000 DWG files.
#include "glyphwright/toolkit/load/dwg_r13/r13_stored.h"

#include "glyphwright/toolkit/format/bit_reader.h"

namespace {

// A proxy's class number and version: R13 and R14 repeat the proxy type first, R2000 ends
// with one flag bit.
void read_proxy_head(dwg_bit_in& in, int16_t file_version, int16_t* class_number, int32_t* version)
{
  if (file_version <= 6) {
    in.bl();
    *class_number = int16_t(in.bl());
  } else {
    *class_number = int16_t(in.bl());
    *version = in.bl();
    in.b();
  }
}

void read_refs(dwg_bit_in& hs, tk_handle own, std::vector<tk_handle>* refs, std::vector<uint8_t>* kinds)
{
  // Every reference takes at least its code byte; what is left after the last one is padding.
  while (hs.left() >= 8 && !hs.bad) {
    size_t at = hs.pos;
    int code = 0;
    hs.h(&code);
    hs.pos = at;
    tk_handle target = hs.rel(own);
    if (hs.bad) break;
    // Reference kinds: 1 soft pointer, 2 hard pointer, 3 soft owner, 4 hard owner.
    uint8_t kind = code == 4 ? 1 : code == 5 ? 2 : code == 2 ? 3 : code == 3 ? 4 : 0;
    refs->push_back(target);
    kinds->push_back(kind);
  }
}

}  // namespace

int32_t read_remaining_bits(dwg_bit_in& in, byte_store* out)
{
  size_t bits = in.left();
  out->bytes.assign((bits + 7) / 8, 0);
  for (size_t i = 0; i < bits; ++i)
    if (in.b()) out->bytes[i / 8] = uint8_t(out->bytes[i / 8] | (0x80 >> (i % 8)));
  return int32_t(bits);
}

void read_stored_object_data(dwg_bit_in& in, int16_t file_version, object_record* o)
{
  if (o->kind == 499) read_proxy_head(in, file_version, &o->class_number, &o->format_flags);
  o->data_bits = read_remaining_bits(in, &o->proxy_data);
}

void read_stored_object_refs(dwg_bit_in& hs, tk_handle own, object_record* o) { read_refs(hs, own, &o->ids, &o->id_kinds); }

void read_stored_entity_data(dwg_bit_in& in, int16_t file_version, int proxy, entity_body* b)
{
  if (proxy) read_proxy_head(in, file_version, &b->ext().class_id, &b->ext().proxy_version);
  b->ext().data_bits = read_remaining_bits(in, &b->data);
}

void read_stored_entity_refs(dwg_bit_in& hs, tk_handle own, entity_body* b) { read_refs(hs, own, &b->ext().refs, &b->ext().ref_kinds); }
