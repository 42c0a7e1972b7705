// The three dialogs of the replace mode: the confirmation of a font ("IDD_CONFIRM"), the
// font that cannot be found (dialog 399) and the unresolved character ("IDD_BAD_GLYPH").
#pragma once

struct ui_window_rec;

// Buttons of "Confirm Replacement"; each button's id is its answer, but Cancel.
#define GW_CONFIRM_REPLACE 4
#define GW_CONFIRM_REPLACE_ALL 5
#define GW_CONFIRM_SKIP 1
#define GW_CONFIRM_SKIP_ALL 3  // answers 2
#define GW_CONFIRM_CANCEL 2    // "Cancel Translation" (and Esc): answers -1
#define GW_CONFIRM_NAME 201    // the font's name

// Buttons of "Shape/Font file not found".
#define GW_NOT_FOUND_SKIP 1
#define GW_NOT_FOUND_SKIP_ALL 3   // answers 2
#define GW_NOT_FOUND_BROWSE 4     // answers 3
#define GW_NOT_FOUND_CANCEL 2     // answers -1
#define GW_NOT_FOUND_TEXT 116

// Controls of "Unresolved Character Warning".
#define GW_BAD_GLYPH_OK 1
#define GW_BAD_GLYPH_OK_TO_ALL 3
#define GW_BAD_GLYPH_CANCEL 2  // "Cancel Translation": answers -1
#define GW_BAD_GLYPH_FONT 411
#define GW_BAD_GLYPH_HEX 528
#define GW_BAD_GLYPH_DECIMAL 414
#define GW_BAD_GLYPH_TEXT 415

// Registers the three templates (done by the calls below when needed).
void register_replace_templates(void);
// "Replace this Shape/Font file?": 4 Replace, 5 Replace All, 1 Skip, 2 Skip All, -1 Cancel.
// With skip_disabled the two Skip buttons are greyed.
int show_confirm_font(ui_window_rec* owner, const char* name, int skip_disabled);
// "Unable to locate Shape/Font file  %s" (with a beep): 1 Skip, 2 Skip All, 3 Browse, -1 Cancel.
int show_font_not_found(ui_window_rec* owner, const char* name);
// The character the font lacks (with a beep): 1 OK, 3 OK to All, -1 Cancel Translation.
int show_unresolved_character(ui_window_rec* owner, const char* font, unsigned code, const char* text);
