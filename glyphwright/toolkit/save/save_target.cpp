// Save target: the output file of one save, its release settings and the DWG writes tied to it.
#include "glyphwright/toolkit/save/save_target.h"
#include "glyphwright/toolkit/format/releases.h"
#include "glyphwright/toolkit/save/dxf/dxf_writer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// R12 DWG record sizes per release (BLOCK, LAYER, STYLE, LTYPE, VIEW, UCS, VPORT, APPID,
// DIMSTYLE, VX), the header image size and six zero slots.
const int16_t k_r12_sizes[5][17] = {
    {38, 38, 194, 188, 92, 0, 0, 0, 0, 0, 929},
    {38, 38, 194, 188, 92, 0, 0, 0, 0, 0, 981},
    {37, 37, 194, 187, 91, 0, 0, 0, 0, 0, 1007},
    {37, 37, 194, 187, 149, 105, 249, 0, 0, 0, 1310},
    {45, 41, 198, 191, 153, 109, 253, 37, 324, 43, 1727},
};

}  // namespace

// The target is built in stages, and each failure releases what the earlier stages acquired, so
// the caller gets either a complete target or null with the error set. A complete target belongs
// to the caller until save_target_free.
static save_target* open_target(const char* file_name, const char* mode, int16_t file_version, uint8_t output_kind)
{
  // The parentheses zero the plain fields, so text_used starts at 0 and a flush before any text is
  // written finds nothing.
  save_target* t = new (std::nothrow) save_target();
  if (!t) return tk_fail(TKE_NO_MEMORY), nullptr;
  t->header = new (std::nothrow) header_record();
  if (!t->header) {
    delete t;
    return tk_fail(TKE_NO_MEMORY), nullptr;
  }
  t->output_kind = output_kind;
  t->file_version = file_version;
  if (!tk_file_open(&t->file, file_name, mode)) {
    delete t->header;
    delete t;
    return tk_fail(TKE_OPEN_FAILED), nullptr;
  }
  t->work_buffer = static_cast<uint8_t*>(std::calloc(16384, 1));
  if (!t->work_buffer) {
    tk_file_close(&t->file);
    delete t->header;
    delete t;
    return tk_fail(TKE_NO_WORK_BUFFER), nullptr;
  }
  save_target_clear_names(t);
  t->numbers = dxf_new_target_number_format();
  t->final_path = file_name;
  t->temp_path = file_name;
  t->bits.buffer = t->work_buffer;
  // The bit writer points into the target itself, so a target has to stay at its address and must
  // not be copied by value.
  t->bits.file = &t->file;
  g_tk.error = 0;
  return t;
}

save_target* save_target_open(const char* file_name, int16_t file_version, uint8_t output_kind)
{
  return open_target(file_name, "w+b", file_version, output_kind);
}

save_target* save_target_create(const char* file_name, int16_t file_version, uint8_t output_kind)
{
  return open_target(file_name, "w+bx", file_version, output_kind);
}

int save_target_set_release(save_target* t, int16_t file_version, header_record* header)
{
  t->file_version = file_version;
  if (file_version < 0 || file_version > 7) return 1;
  if (header) tk_copy(header->ACADVER, sizeof header->ACADVER, release_text_of(file_version));
  t->special_bylayer = file_version <= 3 ? 256 : 32767;
  t->special_byblock = file_version <= 3 ? 255 : 32766;
  // The table has rows for codes 0 to 4 only. Code 2, for instance, puts 1007 in r12_sizes[10];
  // codes 5 to 7 leave the array as it was.
  if (file_version <= 4) std::memcpy(t->r12_sizes, k_r12_sizes[file_version], sizeof t->r12_sizes);
  return 1;
}

int save_target_flush_text(save_target* t)
{
  size_t n = t->text_used;
  // Emptied before the write, so that after a failure the flush in save_target_close does not send
  // the same lines again.
  t->text_used = 0;
  return n == 0 || dwg_write_bytes(t->text_out, n, &t->file);
}

int save_target_close(save_target* t)
{
  // A target with no open file counts as closed, which lets save_target_free come after an
  // explicit close.
  if (!t->file.fp) return 1;
  int ok = save_target_flush_text(t);
  // A failed write may have closed the file already (the error callback decides).
  if (!t->file.fp) return 0;
  // The close stands first in the condition so that it also runs when the flush failed; the other
  // order would leave the file open.
  return tk_file_close(&t->file) && ok;
}

// A fresh target needs this too, because zeroing alone would leave the indexes at 0 instead of -1.
void save_target_clear_names(save_target* t)
{
  for (int i = 0; i < 6; ++i) {
    t->cache_handle[i] = 0;
    t->cache_index[i] = -1;
    t->cache_name[i][0] = '\0';
    t->cache_out[i] = nullptr;
  }
}

void save_target_free(save_target* t)
{
  if (!t) return;
  // The result is dropped here, so a caller that must know whether the last lines were written
  // calls save_target_close first.
  save_target_close(t);
  std::free(t->work_buffer);
  delete t->header;
  delete t;
}

void bits_begin_object(save_target* t)
{
  bits_reset(&t->bits);
  t->bits.object_start = tk_file_tell(&t->file);
}

// The start is passed in because a section's bits can be gathered before the bytes in front of
// them are in the file.
void bits_begin_section(save_target* t, int32_t start)
{
  bits_reset(&t->bits);
  t->bits.object_start = start;
}

// Notes the count written so far, so it belongs after an object's last data field and before its
// first handle.
void bits_mark_handles(save_target* t) { t->bits.handle_mark = int32_t(bits_written(&t->bits)); }

int dwg_write_raw_double(save_target* t, double x)
{
  uint64_t bits;
  // Shifting the copied bit pattern gives low byte first on any host: 1.0 is 0x3FF0000000000000
  // and goes out as six zero bytes, F0, 3F.
  std::memcpy(&bits, &x, 8);
  uint8_t b[8];
  for (int i = 0; i < 8; ++i) b[i] = uint8_t(bits >> (8 * i));
  return dwg_write_bytes(b, 8, &t->file);
}

int dwg_write_raw_long(save_target* t, int32_t v)
{
  uint8_t b[4];
  for (int i = 0; i < 4; ++i) b[i] = uint8_t(uint32_t(v) >> (8 * i));
  return dwg_write_bytes(b, 4, &t->file);
}

int dwg_write_raw_short(save_target* t, int16_t v)
{
  uint8_t b[2] = {uint8_t(v), uint8_t(uint16_t(v) >> 8)};
  return dwg_write_bytes(b, 2, &t->file);
}
