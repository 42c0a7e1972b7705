// The engine's font table and its slot operations.
#include "glyphwright/engine/fonts_list.h"

#include <algorithm>

// Keeps the table of loaded fonts: it hands out and frees slots, and looks up shapes in the data
// stored in a slot. fonts_list_init must run before the first fonts_list_add, since a zeroed
// status reads as GW_SLOT_REGISTERED and no slot would look free. Lookups by code go through the
// sorted by_code index, and the definition index they return is what the name and program
// functions take.
fonts_list_state g_fonts;

void font_slot_clear(font_slot* slot)
{
  *slot = font_slot{};
  // Value-initialisation leaves 0 in both fields, which would mean a registered slot and an
  // association with slot 0, so the "none" values are set explicitly.
  slot->status = GW_SLOT_UNUSED;
  slot->standard_slot = -1;
}

void fonts_list_init(fonts_list_state* fonts)
{
  for (font_slot& slot : fonts->slots) font_slot_clear(&slot);
  fonts->count = 0;
  fonts->replace_index = -1;
  fonts->replace_done = 0;
}

// Leaves replace_index and replace_done alone, so the progress of a replace run outlives the reset
// of the table.
void fonts_list_reset_run(fonts_list_state* fonts)
{
  for (font_slot& slot : fonts->slots) font_slot_clear(&slot);
  fonts->count = 0;
}

void fonts_list_free(fonts_list_state* fonts)
{
  fonts_list_init(fonts);
}

void fonts_list_reset_replace(fonts_list_state* fonts)
{
  fonts->replace_index = -1;
  fonts->replace_done = 0;
}

int fonts_list_add(fonts_list_state* fonts, const char* file_name)
{
  for (int i = 0; i < GW_FONT_SLOTS; ++i) {
    font_slot& slot = fonts->slots[i];
    if (slot.status != GW_SLOT_UNUSED) continue;
    font_slot_clear(&slot);
    slot.file_name = file_name ? file_name : "";
    slot.status = GW_SLOT_REGISTERED;
    // The count is one past the highest slot taken: filling slot 3 makes it 4, and reusing slot 0
    // later leaves it at 4.
    fonts->count = std::max(fonts->count, i + 1);
    return i;
  }
  return -1;
}

int font_find_shape(const font_slot* slot, uint16_t code)
{
  // The binary search relies on by_code being sorted by code. It stops at the first code not below
  // the wanted one, hence the equality test that follows.
  auto it = std::lower_bound(slot->by_code.begin(), slot->by_code.end(), code,
                             [slot](uint32_t index, uint16_t c) { return slot->defs[index].code < c; });
  if (it == slot->by_code.end() || slot->defs[*it].code != code) return -1;
  return int(*it);
}

// Skips the name and its 0: a definition of 10 bytes with a 3-byte name has its program 4 bytes
// in, 6 bytes long. The length is set even when null is returned because the slot holds no file
// bytes.
const uint8_t* font_shape_program(const font_slot* slot, int def_index, uint32_t* length)
{
  const gw_shape_def& def = slot->defs[def_index];
  *length = def.length - def.name_length - 1;
  if (slot->bytes.empty()) return nullptr;
  return slot->bytes.data() + def.offset + def.name_length + 1;
}

std::string font_shape_name(const font_slot* slot, int def_index)
{
  const gw_shape_def& def = slot->defs[def_index];
  if (slot->bytes.empty()) return std::string();
  return std::string(reinterpret_cast<const char*>(slot->bytes.data() + def.offset), def.name_length);
}

int font_is_escape(const font_slot* slot, unsigned value)
{
  for (const gw_escape_range& range : slot->escape_ranges)
    if (range.first <= value && value <= range.last) return 1;
  return 0;
}
