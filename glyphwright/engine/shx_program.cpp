// Walker over the values of a shape program, by command.
#include "glyphwright/engine/shx_program.h"

namespace {

enum walker_state {
  WS_COMMAND = 0,  // next value is a command
  WS_PENDING,      // fixed operands of the current command
  WS_PAIRS,        // code 9: (dx, dy) pairs until (0, 0)
  WS_BULGE_DX,     // code 13: dx of a bulge segment
  WS_BULGE_DY,     // code 13: dy
  WS_BULGE_B,      // code 13: bulge byte
  WS_PAIR_DY,      // code 9: second value of a pair
  WS_BIG_SUB,      // bigfont code 7: first operand byte
  WS_ENDED,        // after the end command
};

void set_pending(gw_program_walker* w, const int* roles, int count, int grouped)
{
  for (int i = 0; i < count; ++i) w->pending[i] = roles[i];
  w->pending_count = count;
  w->pending_pos = 0;
  w->group_open = grouped ? -1 : 0;  // -1: a group opens with the first operand
  w->state = count > 0 ? WS_PENDING : WS_COMMAND;
}

}  // namespace

void program_walker_init(gw_program_walker* walker, int kind)
{
  *walker = gw_program_walker{};
  walker->kind = kind;
  walker->state = WS_COMMAND;
}

int program_walker_role(const gw_program_walker* w)
{
  switch (w->state) {
    case WS_COMMAND: return GW_ROLE_COMMAND;
    case WS_PENDING: return w->pending[w->pending_pos];
    case WS_BIG_SUB: return GW_ROLE_U8;
    case WS_ENDED: return GW_ROLE_TRAILING;
    default: return GW_ROLE_S8;
  }
}

int program_walker_opens_group(const gw_program_walker* w, int next_value)
{
  switch (w->state) {
    case WS_PENDING: return w->pending_pos == 0 && w->group_open == -1;
    case WS_PAIRS:
    case WS_BULGE_DX: return 1;
    case WS_BIG_SUB: return next_value == 0;
    default: return 0;
  }
}

int program_walker_at_command(const gw_program_walker* w)
{
  return w->state == WS_COMMAND || w->state == WS_ENDED;
}

int program_walker_feed(gw_program_walker* w, int value)
{
  static const int k_one_u8[] = {GW_ROLE_U8};
  static const int k_one_code16[] = {GW_ROLE_CODE16};
  static const int k_two_s8[] = {GW_ROLE_S8, GW_ROLE_S8};
  static const int k_three_s8[] = {GW_ROLE_S8, GW_ROLE_S8, GW_ROLE_S8};
  static const int k_octant[] = {GW_ROLE_U8, GW_ROLE_SPEC};
  static const int k_fraction[] = {GW_ROLE_U8, GW_ROLE_U8, GW_ROLE_U8, GW_ROLE_U8, GW_ROLE_SPEC};
  static const int k_big_ext[] = {GW_ROLE_CODE16, GW_ROLE_S8, GW_ROLE_S8, GW_ROLE_U8, GW_ROLE_U8};

  switch (w->state) {
    case WS_ENDED:
      return 0;
    case WS_COMMAND:
      switch (value) {
        case 0: w->ended = 1; w->state = WS_ENDED; return 0;
        case 3:
        case 4: set_pending(w, k_one_u8, 1, 0); return 0;
        case 7:
          if (w->kind == GW_PROGRAM_UNIFONT) set_pending(w, k_one_code16, 1, 0);
          else if (w->kind == GW_PROGRAM_BIGFONT) w->state = WS_BIG_SUB;
          else set_pending(w, k_one_u8, 1, 0);
          return 0;
        case 8: set_pending(w, k_two_s8, 2, 1); return 0;
        case 9: w->state = WS_PAIRS; return 0;
        case 10: set_pending(w, k_octant, 2, 1); return 0;
        case 11: set_pending(w, k_fraction, 5, 1); return 0;
        case 12: set_pending(w, k_three_s8, 3, 1); return 0;
        case 13: w->state = WS_BULGE_DX; return 0;
        default: return 0;  // 1, 2, 5, 6, 14 and the vector bytes
      }
    case WS_PENDING:
      if (w->group_open == -1) w->group_open = 1;
      if (++w->pending_pos >= w->pending_count) {
        int closes = w->group_open == 1;
        w->group_open = 0;
        w->state = WS_COMMAND;
        return closes;
      }
      return 0;
    case WS_BIG_SUB:
      if (value == 0) {
        set_pending(w, k_big_ext, 5, 0);
        w->group_open = 1;  // the group opened with the 0 byte
      } else {
        w->state = WS_COMMAND;
      }
      return 0;
    case WS_PAIRS:
      w->pair_first = value;
      w->state = WS_PAIR_DY;
      return 0;
    case WS_PAIR_DY:
      w->state = (w->pair_first == 0 && value == 0) ? WS_COMMAND : WS_PAIRS;
      return 1;
    case WS_BULGE_DX:
      w->pair_first = value;
      w->state = WS_BULGE_DY;
      return 0;
    case WS_BULGE_DY:
      if (w->pair_first == 0 && value == 0) {
        w->state = WS_COMMAND;
        return 1;
      }
      w->state = WS_BULGE_B;
      return 0;
    case WS_BULGE_B:
      w->state = WS_BULGE_DX;
      return 1;
  }
  return 0;
}

int program_value_to_byte(int role, long value, int negative_zero, uint8_t* out)
{
  switch (role) {
    case GW_ROLE_COMMAND:
    case GW_ROLE_U8:
      if (value < 0 || value > 255 || negative_zero) return 0;
      *out = uint8_t(value);
      return 1;
    case GW_ROLE_S8:
      if (value < -128 || value > 127) return 0;
      *out = uint8_t(value & 0xFF);
      return 1;
    case GW_ROLE_SPEC:
      if (value < -127 || value > 127) return 0;
      *out = (value < 0 || negative_zero) ? uint8_t(0x80 | -value) : uint8_t(value);
      return 1;
    case GW_ROLE_TRAILING:
      if (value < -128 || value > 255) return 0;
      *out = uint8_t(value & 0xFF);
      return 1;
    default:
      return 0;  // 16-bit codes are written by the caller
  }
}

int program_byte_to_value(int role, uint8_t byte, int* negative_zero)
{
  *negative_zero = 0;
  switch (role) {
    case GW_ROLE_S8: return int(int8_t(byte));
    case GW_ROLE_SPEC:
      if (byte & 0x80) {
        *negative_zero = (byte & 0x7F) == 0;
        return -int(byte & 0x7F);
      }
      return byte;
    default: return byte;
  }
}

int program_terminated(const uint8_t* program, uint32_t n, int kind)
{
  // The walker's reading, by the bytes each command takes (every font's programs are checked
  // when it loads): a program that runs out inside a command is not terminated.
  uint32_t i = 0;
  auto take = [&](uint32_t count) { i = n - i >= count ? i + count : n + 1; };
  while (i < n) {
    switch (program[i++]) {
      case 0: return 1;
      case 3:
      case 4: take(1); break;
      case 7:
        if (kind == GW_PROGRAM_UNIFONT) {
          take(2);
        } else if (kind == GW_PROGRAM_BIGFONT) {
          if (i >= n) return 0;
          if (program[i++] == 0) take(6);  // the extended form: code, x, y, width, height
        } else {
          take(1);
        }
        break;
      case 8:
      case 10: take(2); break;
      case 11: take(5); break;
      case 12: take(3); break;
      case 9:  // (dx, dy) pairs up to (0, 0)
        for (;;) {
          if (n - i < 2) return 0;
          int end = program[i] == 0 && program[i + 1] == 0;
          i += 2;
          if (end) break;
        }
        break;
      case 13:  // (dx, dy, bulge) up to (0, 0)
        for (;;) {
          if (n - i < 2) return 0;
          int end = program[i] == 0 && program[i + 1] == 0;
          i += 2;
          if (end) break;
          take(1);
          if (i > n) return 0;
        }
        break;
      default: break;  // 1, 2, 5, 6, 14 and the vector bytes
    }
  }
  return 0;
}
