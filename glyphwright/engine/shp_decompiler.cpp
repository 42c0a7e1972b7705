// The decompiler: font slot to SHP text.
#include "glyphwright/engine/shp_decompiler.h"

#include <cstdio>
#include <set>
#include <vector>

#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shx_layout.h"
#include "glyphwright/engine/shx_program.h"
#include "glyphwright/gw_errors.h"

namespace {

#define GW_SHP_LINE_WIDTH 100  // definition lines are wrapped before this many characters

// The special signs: degree, plus-minus and diameter, in a unifont and in a shapes font.
const unsigned k_unicode_specials[3] = {176, 177, 8709};
// Paired by index with the unifont table above: 176 and 127, 177 and 128, 8709 and 129. Both
// tables must keep the same order.
const unsigned k_86_specials[3] = {127, 128, 129};

int program_kind_of(int source_kind)
{
  return source_kind == GW_SOURCE_UNIFONT ? GW_PROGRAM_UNIFONT
         : source_kind == GW_SOURCE_BIGFONT ? GW_PROGRAM_BIGFONT
                                            : GW_PROGRAM_SHAPES;
}

// The unifont flag is tested first, so it wins if both flags are set; a slot with neither is a
// shapes font.
int source_kind_of(const font_slot* slot)
{
  return slot->unifont ? GW_SOURCE_UNIFONT : slot->bigfont ? GW_SOURCE_BIGFONT : GW_SOURCE_SHAPES;
}

// Writes a value in the notation of its role, where a leading 0 marks hexadecimal. Command 9
// becomes "9", vector byte 0x14 becomes "014" and the 16-bit code 0x41 becomes "00041".
std::string format_value(int role, int value, int negative_zero)
{
  char text[16];
  switch (role) {
    case GW_ROLE_COMMAND:
      if (value < 16) std::snprintf(text, sizeof text, "%d", value);
      else std::snprintf(text, sizeof text, "0%02X", value);
      break;
    case GW_ROLE_SPEC:
      // A spec byte keeps its sign in the top bit, so 0x80 is a minus zero. It is written "-000",
      // because a plain "000" would come back as byte 0x00.
      if (value < 0 || negative_zero) std::snprintf(text, sizeof text, "-0%02X", -value);
      else std::snprintf(text, sizeof text, "0%02X", value);
      break;
    case GW_ROLE_CODE16:
      std::snprintf(text, sizeof text, "0%04X", value);
      break;
    default:
      std::snprintf(text, sizeof text, "%d", value);
      break;
  }
  return text;
}

// Maps codes of the source font to the codes written (the special-sign translation).
struct code_map {
  // Parallel arrays; just the first count entries are valid. With count 0, map returns its
  // argument unchanged.
  unsigned from[3];
  unsigned to[3];
  int count;
  unsigned map(unsigned code) const
  {
    for (int i = 0; i < count; ++i)
      if (from[i] == code) return to[i];
    return code;
  }
};

// Rewrites a program of one kind as a program of another: only the subshape references of
// code 7 change form. 0, or GW_ERR_CONVERSION with the reason.
int convert_program(const uint8_t* p, uint32_t n, int from_kind, int to_kind, const code_map& codes,
                    std::vector<uint8_t>* out, std::string* error)
{
  // The walker follows the source form, since p still holds source bytes. It must be fed each
  // value, including the ones that are dropped, or it would lose its place.
  gw_program_walker walker;
  program_walker_init(&walker, from_kind);
  out->clear();
  uint32_t i = 0;
  bool after_seven = false;
  while (i < n) {
    int role = program_walker_role(&walker);
    // True only for the operand right after a command 7. A byte 7 among other operands, or after
    // the end command, is copied as it is.
    if (after_seven && program_walker_at_command(&walker) == 0) {
      // The reference of code 7, in the source form.
      unsigned code = 0;
      if (role == GW_ROLE_CODE16) {
        if (i + 1 >= n) break;
        code = unsigned(p[i] << 8 | p[i + 1]);
        program_walker_feed(&walker, int(code));
        i += 2;
      } else {
        unsigned first = p[i++];
        program_walker_feed(&walker, int(first));
        code = first;
        if (from_kind == GW_PROGRAM_BIGFONT && first == 0) {
          // Extended form: code, origin and size; only the code is kept.
          if (i + 5 >= n) break;
          // Six bytes follow the 0: two for the code, then four for origin and size. They are fed
          // as five values, matching the five operands the walker expects here.
          code = unsigned(p[i] << 8 | p[i + 1]);
          program_walker_feed(&walker, int(code));
          for (int k = 0; k < 4; ++k) program_walker_feed(&walker, p[i + 2 + k]);
          i += 6;
        }
      }
      // References go through the same map as the definitions' own codes, so a shape that moved
      // from 176 to 127 is still found by its callers.
      code = codes.map(code);
      if (to_kind == GW_PROGRAM_SHAPES) {
        // A unifont reference can be as large as 65535, but the shapes form has one byte. Failing
        // here avoids cutting the code down to a different shape's number.
        if (code > 255) {
          char text[120];
          std::snprintf(text, sizeof text, "subshape code %u does not fit the one-byte reference of a shapes font", code);
          *error = text;
          return GW_ERR_CONVERSION;
        }
        out->push_back(uint8_t(code));
      } else {
        // High byte first, the order in which 16-bit codes are read above. A shapes program 7,65,0
        // thus grows from three bytes to four: 7,0,65,0.
        out->push_back(uint8_t(code >> 8));
        out->push_back(uint8_t(code & 0xFF));
      }
      after_seven = false;
      continue;
    }
    uint8_t byte = p[i++];
    bool at_command = role == GW_ROLE_COMMAND;
    if (role == GW_ROLE_CODE16) break;
    program_walker_feed(&walker, byte);
    out->push_back(byte);
    // Uses the role taken before the feed, because feeding the byte has already moved the walker
    // on to the operand.
    after_seven = at_command && byte == 7;
  }
  if (i < n) {
    *error = "a subshape reference is cut off by the end of the definition";
    return GW_ERR_CONVERSION;
  }
  return GW_OK;
}

// Items of a program in source form, groups in parentheses.
int program_items(const uint8_t* p, uint32_t n, int kind, std::vector<std::string>* items, std::string* error)
{
  gw_program_walker walker;
  program_walker_init(&walker, kind);
  std::string group;
  bool in_group = false;
  uint32_t i = 0;
  while (i < n) {
    int role = program_walker_role(&walker);
    int value, negative_zero = 0;
    if (role == GW_ROLE_CODE16) {
      if (i + 1 >= n) {
        *error = "a 16-bit subshape code is cut off by the end of the definition";
        return GW_ERR_CONVERSION;
      }
      value = p[i] << 8 | p[i + 1];
      i += 2;
    } else {
      value = program_byte_to_value(role, p[i], &negative_zero);
      ++i;
    }
    // Asked before the feed, while the walker still stands in front of this value. For a bigfont
    // the value itself decides: a 0 after command 7 opens the group of the extended form.
    if (program_walker_opens_group(&walker, value)) {
      in_group = true;
      group = "(";
    }
    std::string text = format_value(role, value, negative_zero);
    int closes = program_walker_feed(&walker, value);
    // Bytes 8, 0xFE, 3 give the items "8" and "(-2,3)". The whole group is one item, so line
    // wrapping can't split it.
    if (in_group) {
      if (group.size() > 1) group += ',';
      group += text;
      if (closes) {
        items->push_back(group + ")");
        in_group = false;
      }
    } else {
      items->push_back(text);
    }
  }
  // A program that ends inside a group still gets its closing parenthesis, and the values read so
  // far are kept.
  if (in_group) items->push_back(group + ")");
  return GW_OK;
}

void append_items(std::string* out, const std::vector<std::string>& items)
{
  size_t line = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    if (k > 0) {
      // The 1 stands for the comma. At 96 characters a three-character item still fits (96 + 1 + 3
      // = 100), while at 97 it moves to the next line. The line break then takes the place of the
      // comma.
      if (line + 1 + items[k].size() > GW_SHP_LINE_WIDTH) {
        *out += '\n';
        line = 0;
      } else {
        *out += ',';
        ++line;
      }
    }
    *out += items[k];
    line += items[k].size();
  }
  *out += '\n';
}

// Makes header text fit for a one-line comment: line ends are dropped, since they would end the
// comment early, and other control characters become '?'. Bytes from 0x80 up pass unchanged.
std::string printable(const std::string& name)
{
  std::string out;
  for (unsigned char c : name)
    if (c != '\r' && c != '\n') out += (c < 0x20 || c == 0x7F) ? '?' : char(c);
  return out;
}

}  // namespace

int decompile_shx_slot(const font_slot* slot, const gw_decompile_options& options,
                       const char* source_name, std::string* out, std::string* error)
{
  // Cleared first, so old text never survives a call. A failure in a later shape leaves the text
  // written up to that point in *out.
  out->clear();
  if (slot->bytes.empty()) {
    *error = "the font is not loaded";
    return GW_ERR_FAILED;
  }
  int from = source_kind_of(slot);
  int to = from;
  // Each option acts on one source kind only; with none that applies, the target stays equal to
  // the source.
  if (from == GW_SOURCE_UNIFONT && options.decompile_unicode_to_86) to = GW_SOURCE_SHAPES;
  else if (from == GW_SOURCE_SHAPES && options.decompile_86_to_unicode) to = GW_SOURCE_UNIFONT;
  else if (from == GW_SOURCE_BIGFONT && options.decompile_bigfont_to_unicode) to = GW_SOURCE_UNIFONT;
  bool converted = to != from;

  // Special-sign translation between unifont and shapes codes, unless the target code is
  // taken already.
  code_map codes{};
  // Two shapes must not end up with one code: if a unifont defines both 176 and 127, 176 keeps its
  // number.
  std::set<unsigned> present(slot->codes.begin(), slot->codes.end());
  if (converted && !options.ignore_unifont_special_trans && from != GW_SOURCE_BIGFONT) {
    const unsigned* src = from == GW_SOURCE_UNIFONT ? k_unicode_specials : k_86_specials;
    const unsigned* dst = from == GW_SOURCE_UNIFONT ? k_86_specials : k_unicode_specials;
    for (int i = 0; i < 3; ++i)
      if (present.count(src[i]) && !present.count(dst[i])) {
        codes.from[codes.count] = src[i];
        codes.to[codes.count] = dst[i];
        ++codes.count;
      }
  }

  // The first definition with code 0 is taken as the font information. The loop below recognises
  // it by address, so slot->defs must not change meanwhile.
  const gw_shape_def* info = nullptr;
  for (const gw_shape_def& def : slot->defs)
    if (def.code == 0) {
      info = &def;
      break;
    }

  // Layout note for an exact round trip.
  unsigned min_code = 0xFFFF, max_code = 0;
  bool keep_noname = false;
  for (size_t i = 0; i < slot->defs.size(); ++i) {
    unsigned code = slot->defs[i].code;
    if (code < min_code) min_code = code;
    if (code > max_code) max_code = code;
    if (slot->unifont && code != 0 && font_shape_name(slot, int(i)) == "noname") keep_noname = true;
  }
  if (slot->defs.empty()) min_code = 0;
  // A converted font has no original bytes to reproduce, so it gets no note.
  if (!converted) {
    gw_layout_note note{};
    std::string header = slot->header_line;
    if (header != shx_default_header(from, max_code)) {
      note.has_header = true;
      note.header = header;
    }
    if (from == GW_SOURCE_SHAPES) {
      // A shapes file with codes 65 to 90 whose first field says 0 gets "first=0", while a field
      // equal to the lowest code needs no entry.
      note.has_first = slot->first_code != min_code;
      note.first_code = slot->first_code;
      note.has_last = slot->last_code != max_code;
      note.last_code = slot->last_code;
    }
    note.has_tail = slot->tail != shx_default_tail(from);
    note.tail = slot->tail;
    note.keep_noname = keep_noname;
    // Starts by comparing records 1 and 2, so record 0 takes no part. Codes 65, 67, 66 set the
    // flag, as 66 is below 67.
    if (from == GW_SOURCE_UNIFONT)
      for (size_t i = 2; i < slot->defs.size(); ++i)
        if (slot->defs[i].code < slot->defs[i - 1].code) note.keep_order = true;
    if (note.has_header || note.has_first || note.has_last || note.has_tail || note.keep_noname || note.keep_order)
      *out += layout_note_text(note) + "\n";
  }

  if (options.comment_shp) {
    char text[600];
    std::snprintf(text, sizeof text, ";; Shape source of %s\n;; Font file type: %s\n",
                  source_name && *source_name ? source_name : "(unnamed font)",
                  printable(slot->header_line).c_str());
    *out += text;
    size_t shapes = slot->defs.size() - (info ? 1 : 0);
    std::snprintf(text, sizeof text, ";; %u shapes; above %d, below %d, modes %d\n", unsigned(shapes),
                  slot->above, slot->below, slot->modes);
    *out += text;
    if (converted) *out += ";; Converted to another font kind by the decompiler options.\n";
    *out += "\n";
  }

  // Font header.
  const uint8_t* bytes = slot->bytes.data();
  if (to == GW_SOURCE_BIGFONT) {
    char text[64];
    std::snprintf(text, sizeof text, "*BIGFONT %u,%u", unsigned(slot->header_word),
                  unsigned(slot->escape_ranges.size()));
    std::string line = text;
    for (const gw_escape_range& range : slot->escape_ranges) {
      // Codes above 255 take four hex digits and others two: 0x81 is written 081 and 0x8140 is
      // written 08140.
      std::snprintf(text, sizeof text, range.first > 255 ? ",0%04X" : ",0%02X", range.first);
      line += text;
      std::snprintf(text, sizeof text, range.last > 255 ? ",0%04X" : ",0%02X", range.last);
      line += text;
    }
    *out += line + "\n";
  }
  // The font information changes layout between kinds, so it is rebuilt here instead of being
  // converted as a program. Without a source record, the unifont still gets one, with an empty
  // name and zeros.
  if (converted && to == GW_SOURCE_UNIFONT) {
    int above = 0, below = 0, modes = 0;
    std::string name;
    if (info) {
      // The record starts with the name and one more byte; the values follow.
      const uint8_t* b = bytes + info->offset + info->name_length + 1;
      name.assign(reinterpret_cast<const char*>(bytes + info->offset), info->name_length);
      above = b[0];
      below = slot->extended_info ? 0 : b[1];
      modes = b[2];
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d,%d,%d,0,0,0\n", above, below, modes);
    *out += "*UNIFONT,6," + name + "\n" + text;
  } else if (converted && to == GW_SOURCE_SHAPES) {
    // Four values match the 4 in the head. Unlike the unifont case, nothing is written when the
    // source has no font information.
    if (info) {
      const uint8_t* b = bytes + info->offset + info->name_length + 1;
      char text[64];
      std::snprintf(text, sizeof text, "%d,%d,%d,0\n", b[0], b[1], b[2]);
      *out += "*0,4," + std::string(reinterpret_cast<const char*>(bytes + info->offset), info->name_length) + "\n" + text;
    }
  }

  int from_program = program_kind_of(from), to_program = program_kind_of(to);
  for (size_t i = 0; i < slot->defs.size(); ++i) {
    const gw_shape_def& def = slot->defs[i];
    std::string name = font_shape_name(slot, int(i));
    uint32_t length = 0;
    const uint8_t* program = font_shape_program(slot, int(i), &length);
    bool is_info = &def == info;
    // Already written above in the target's layout.
    if (is_info && converted) continue;
    unsigned code = codes.map(def.code);
    // Declared outside the branch because program points into it until the items are built.
    std::vector<uint8_t> converted_program;
    if (converted && !is_info) {
      int rc = convert_program(program, length, from_program, to_program, codes, &converted_program, error);
      if (rc != GW_OK) {
        *error = "shape " + std::to_string(def.code) + ": " + *error;
        return rc;
      }
      program = converted_program.data();
      // The head must state the converted size, which differs once a reference changes width.
      length = uint32_t(converted_program.size());
    }
    if (options.comment_shp) {
      char text[300];
      if (is_info) std::snprintf(text, sizeof text, "; font information\n");
      else if (code >= 32 && code < 127)
        std::snprintf(text, sizeof text, "; shape %u (0x%X) '%c', %u bytes\n", code, code, char(code), length);
      else std::snprintf(text, sizeof text, "; shape %u (0x%X), %u bytes\n", code, code, length);
      *out += text;
    }
    char head[64];
    // The length counts bytes, not items: a 16-bit code is one item but two bytes. Shapes heads
    // use decimal codes, the others hexadecimal, so 65 is "*65," or "*00041,".
    if (is_info && to == GW_SOURCE_UNIFONT) std::snprintf(head, sizeof head, "*UNIFONT,%u,", length);
    else if (to == GW_SOURCE_SHAPES) std::snprintf(head, sizeof head, "*%u,%u,", code, length);
    else std::snprintf(head, sizeof head, "*0%04X,%u,", code, length);
    *out += head + name + "\n";
    std::vector<std::string> items;
    if (is_info) {
      // These bytes are plain numbers. The walker would take a height of 8 for a command with two
      // operands.
      for (uint32_t k = 0; k < length; ++k) items.push_back(std::to_string(program[k]));
    } else {
      // Read as the target kind, since the references already have the target's form.
      int rc = program_items(program, length, to_program, &items, error);
      if (rc != GW_OK) {
        *error = "shape " + std::to_string(def.code) + ": " + *error;
        return rc;
      }
    }
    append_items(out, items);
    *out += "\n";
  }
  return GW_OK;
}

#undef GW_SHP_LINE_WIDTH
