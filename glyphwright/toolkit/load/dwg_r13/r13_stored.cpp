// Stored-data objects of R13-R2000 DWG files.
#include "glyphwright/toolkit/load/dwg_r13/r13_stored.h"

#include "glyphwright/toolkit/load/dwg_r13/bit_reader.h"

void read_stored_object_data(dwg_bit_in& in, int16_t file_version, object_record* o)
{
  if (o->kind == 499) {
    if (file_version <= 6) {
      in.bl();   // 499 again
      o->class_number = int16_t(in.bl());
    } else {
      o->class_number = int16_t(in.bl());
      o->format_flags = in.bl();
      in.b();
    }
  }
  size_t bits = in.left();
  o->proxy_data.bytes.assign((bits + 7) / 8, 0);
  for (size_t i = 0; i < bits; ++i)
    if (in.b()) o->proxy_data.bytes[i / 8] = uint8_t(o->proxy_data.bytes[i / 8] | (0x80 >> (i % 8)));
  o->data_bits = int32_t(bits);
}

void read_stored_object_refs(dwg_bit_in& hs, tk_handle own, object_record* o)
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
    o->ids.push_back(target);
    o->id_kinds.push_back(kind);
  }
}
