// The byte roles of a compiled shape program. One walker serves the decompiler (which reads
// bytes and prints each value in the form its role asks) and the compiler (which checks the
// range of each source value by its role), so both read a program the same way.
#pragma once
#include <cstdint>

// How the subshape reference of code 7 is read.
enum gw_program_kind {
  GW_PROGRAM_SHAPES = 0,   // shapes file or text font: one unsigned byte
  GW_PROGRAM_UNIFONT = 1,  // unifont: one 16-bit code, high byte first
  GW_PROGRAM_BIGFONT = 2,  // bigfont: one byte, or 0 followed by the extended form
};

// Role of the next value of a program.
enum gw_byte_role {
  GW_ROLE_COMMAND = 0,  // a command or vector byte, 0..255
  GW_ROLE_U8,           // unsigned operand, 0..255
  GW_ROLE_S8,           // two's complement operand, -128..127
  GW_ROLE_SPEC,         // octant spec, sign and magnitude: -127..127 (bit 7 = clockwise)
  GW_ROLE_CODE16,       // a 16-bit shape code: two bytes in the file, one value in source
  GW_ROLE_TRAILING,     // a byte after the end command, -128..255
};

struct gw_program_walker {
  int kind;            // gw_program_kind
  int state;           // internal: what the next value is
  int pending[8];      // roles still to come for the current command
  int pending_count;   // entries of pending in use
  int pending_pos;     // next entry of pending
  int pair_first;      // first value of a (dx, dy) pair of codes 9 and 13
  int group_open;      // 1 while the current value group is open
  int ended;           // 1 once the end command was read
};

void program_walker_init(gw_program_walker* walker, int kind);
// Role of the next value.
int program_walker_role(const gw_program_walker* walker);
// 1 when the next value (given, for the bigfont subshape form) opens a parenthesised group.
int program_walker_opens_group(const gw_program_walker* walker, int next_value);
// Takes the value of the next unit (for GW_ROLE_CODE16 the whole 16-bit code). Returns 1 when
// that value closes a parenthesised group.
int program_walker_feed(gw_program_walker* walker, int value);
// 1 when the walker stands between commands (not inside a command's operands).
int program_walker_at_command(const gw_program_walker* walker);

// Byte of a source value in its role; 0 when the value is out of range for the role.
// negative_zero is set for a value written as "-0" (a clockwise spec of magnitude 0).
int program_value_to_byte(int role, long value, int negative_zero, uint8_t* out);
// Value of a byte in its role (a SPEC byte 0x80 gives 0 with *negative_zero set).
int program_byte_to_value(int role, uint8_t byte, int* negative_zero);

// 1 when a program of n bytes reaches its end command (at a command position) within them.
int program_terminated(const uint8_t* program, uint32_t n, int kind);
