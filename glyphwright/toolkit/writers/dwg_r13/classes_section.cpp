// Classes section of R13-R2000 DWG files.
#include <cstring>
#include <vector>
#include "glyphwright/toolkit/save_target.h"
#include "glyphwright/toolkit/format/bit_writer.h"
#include "glyphwright/toolkit/writers/dwg_r13/dwg_r13.h"
#include "glyphwright/toolkit/writers/dxf/dxf_writer.h"

namespace {

int put_entry(int16_t number, int16_t version, const char* app, const char* cls, const char* dxf, int zombie,
              int16_t item_id)
{
  // The bit writer answers -1 for a failed spill.
  int failed = (bits_put_bs(number) < 0) | (bits_put_bs(version) < 0) | (bits_put_text(app) < 0) |
               (bits_put_text(cls) < 0) | (bits_put_text(dxf) < 0) | (bits_put_bit(zombie ? 1 : 0) < 0) |
               (bits_put_bs(item_id) < 0);
  return failed ? tk_fail(TKE_VM_FLUSH) : 1;
}

int class_entries(tk_drawing* d, int16_t v, int16_t* zombie_entity, int16_t* zombie_object)
{
  *zombie_entity = *zombie_object = 0;
  int16_t count = int16_t(d->classes.size());
  for (int16_t i = 0; i < count; ++i) {
    const class_record& c = d->classes[size_t(i)];
    // Class numbers start at 500 in list order, so a match at index 2 gives 502. No match can give
    // 0, which therefore stands for "not found" below.
    if (std::strcmp(c.class_name, "AcDbDxfZombieEntity") == 0) *zombie_entity = int16_t(500 + i);
    if (std::strcmp(c.class_name, "AcDbDxfZombieObject") == 0) *zombie_object = int16_t(500 + i);
    const char* app = c.app_name;
    int32_t version = c.proxy_flags;
    // The substitution works on the local app and version, so the drawing's own class record keeps
    // its values for a later save in another release.
    if (v <= 6) class_substitute_r14(c.dxf_name, &app, &version);
    TK_TRY(put_entry(c.number, int16_t(version), app, c.class_name, c.dxf_name, c.was_zombie, c.item_class_id));
  }
  // Remembered before the fallback numbers go in, since both outputs are nonzero afterwards. With
  // three classes and neither zombie class among them, the numbers become 503 and 504.
  int entity_found = *zombie_entity != 0, object_found = *zombie_object != 0;
  if (!entity_found) *zombie_entity = int16_t(count + 500);
  if (!object_found) *zombie_object = int16_t(count + 501);
  // Only code 5 also gets entries for the missing classes; for 6 and 7 just the numbers are handed
  // back.
  if (v == 5) {
    if (!entity_found)
      TK_TRY(put_entry(*zombie_entity, 0, "\"AutoCAD\"", "AcDbDxfZombieEntity", "DxfZombieEntity", 0, 0x1F2));
    if (!object_found)
      TK_TRY(put_entry(*zombie_object, 0, "\"AutoCAD\"", "AcDbDxfZombieObject", "DxfZombieObject", 0, 0x1F3));
  }
  return 1;
}

}  // namespace

int dwg_write_classes_section(tk_drawing* d, save_target* t, int16_t* zombie_entity, int16_t* zombie_object,
                              int32_t* section_size)
{
  int16_t v = t->file_version;
  if (v < 5 || v > 7) return tk_fail(TKE_BAD_RELEASE);
  int32_t start = tk_file_tell(&t->file);
  byte_store full;   // buffers the class data outgrew
  // The bit data begins 20 bytes in, after the 16-byte start sentinel and the 4-byte size.
  bits_begin_section(t, start + 20);
  // The size stands in front of the data, so full buffers are kept in memory until the whole
  // length is known.
  t->bits.memory_target = &full;
  int ok = class_entries(d, v, zombie_entity, zombie_object);
  // Detached before the result is tested, because the store is local and the target would
  // otherwise keep a dangling pointer after a failure.
  t->bits.memory_target = nullptr;
  if (!ok) return 0;
  TK_TRY(dwg_write_framed_section(t, g_dwg_classes_start, g_dwg_classes_end, dwg_section_bytes(t, full)));
  *section_size = tk_file_tell(&t->file) - start;
  return 1;
}
