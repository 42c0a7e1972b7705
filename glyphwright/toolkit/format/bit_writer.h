// DWG bit writer: value codes of R13 to R2000 bit streams, modular chars, handle references
// and the checked writes to an output file.
#pragma once
#include <cstddef>
#include <cstdint>
#include "glyphwright/toolkit/format/dwg_format.h"
#include "glyphwright/toolkit/model/records.h"

struct toolkit_file;
struct tk_drawing;

struct bit_writer {
  uint8_t* buffer;          // 16,384-byte work buffer
  size_t current;           // index of the current byte
  uint16_t mask;            // 0x100: current byte empty; else the last bit written
  int32_t remaining;        // buffer bytes from the current byte to the end
  int16_t full_count;       // buffers filled during the current object
  byte_store* spill;        // spill store of full buffers (created on first use)
  byte_store* memory_target;  // when set, full buffers go here instead
  int32_t object_start;     // file offset of the current object
  int32_t size_slot_byte;   // bit-size slot: byte offset
  uint16_t size_slot_mask;  // bit-size slot: mask
  int32_t handle_mark;      // bits from the type field to the first handle
  toolkit_file* file;       // output file
};

enum { BW_BUFFER_SIZE = 16384 };

// The writer that the bits_put_* calls write to: set by bits_reset, or by a caller that
// switches writers for a while.
extern bit_writer* g_bits_active;

void bits_reset(bit_writer* w);          // empty writer on its buffer, no file offset
size_t bits_used_bytes(const bit_writer* w);
int64_t bits_written(const bit_writer* w);  // bits written since the reset
int bits_put_bit(int b);
int bits_put_bb(int v);
int bits_put_rc(uint8_t c);
int bits_put_rs(int16_t v);
int bits_put_rl(int32_t v);
int bits_put_rd(double x);
int bits_put_bs(int16_t v);
int bits_put_bl(int32_t v);
int bits_put_bd(double x);
int bits_put_dd(double x, double def);
int bits_put_bt(double x);
int bits_put_be(const double p[3]);
int bits_put_2bd(const double p[2]);
int bits_put_2rd(const double p[2]);
int bits_put_3bd(const double p[3]);
int bits_put_3dd(const double p[3], const double def[3]);
int bits_put_2rd_opt_z(const double p[3]);
int bits_put_line_points(const double start[3], const double end[3]);
int bits_put_text(const char* s);
int bits_put_name(const tk_drawing* d, const char* s, int32_t index, int32_t limit, int16_t file_version);
int bits_put_handle(tk_handle h, uint8_t code);
int bits_put_ref(tk_handle h, uint8_t kind);
int bits_put_rel_handle(tk_handle target, tk_handle own, uint8_t code);
int bits_put_bytes(const uint8_t* bytes, size_t n);
int mc_encode_handle_delta(uint8_t* out, uint64_t delta);
int mc_encode_offset_delta(uint8_t* out, int32_t delta);
void handle_reverse(uint8_t bytes[8]);
int dwg_write_bytes(const void* bytes, size_t n, toolkit_file* file);
