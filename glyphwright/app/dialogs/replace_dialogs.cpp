// The replace mode's dialogs over the UI seam.
#include "glyphwright/app/dialogs/replace_dialogs.h"

#include <cstdio>

#include "glyphwright/app/dialog_ids.h"
#include "platform/ui/ui.h"

namespace {

// Asks the user three modal questions during a font replacement run: whether to replace a font,
// what to do about a font that was not found, and what to do about an unresolved character. Each
// show function packs its arguments into a dialog_texts on its own stack and passes the address
// through run to a window procedure, which fills the labels on UI_EV_INIT. Other events go on to
// button_proc, which ends the dialog with an id that the show function turns into its answer.
// Templates are registered on the way, so callers need no set-up call.
const ui_control_def kConfirm[] = {
    {200, UI_CTL_LABEL, 12, 12, 300, 20, "Replace this Shape/Font file?"},
    {GW_CONFIRM_NAME, UI_CTL_LABEL, 12, 36, 300, 20, ""},
    {GW_CONFIRM_REPLACE, UI_CTL_BUTTON, 12, 68, 96, 28, "&Replace"},
    {GW_CONFIRM_REPLACE_ALL, UI_CTL_BUTTON, 114, 68, 96, 28, "Replace &All"},
    {GW_CONFIRM_SKIP, UI_CTL_BUTTON, 216, 68, 96, 28, "&Skip"},
    {GW_CONFIRM_SKIP_ALL, UI_CTL_BUTTON, 12, 102, 96, 28, "Skip A&ll"},
    {GW_CONFIRM_CANCEL, UI_CTL_BUTTON, 114, 102, 198, 28, "Cancel Translation"},
};
const ui_control_def kNotFound[] = {
    {GW_NOT_FOUND_TEXT, UI_CTL_LABEL, 12, 12, 400, 20, ""},
    {GW_NOT_FOUND_SKIP, UI_CTL_BUTTON, 12, 44, 96, 28, "&Skip"},
    {GW_NOT_FOUND_SKIP_ALL, UI_CTL_BUTTON, 114, 44, 196, 28, "Skip &All not found files"},
    {GW_NOT_FOUND_BROWSE, UI_CTL_BUTTON, 316, 44, 96, 28, "&Browse"},
    {GW_NOT_FOUND_CANCEL, UI_CTL_BUTTON, 12, 78, 196, 28, "Cancel Translation"},
};
const ui_control_def kBadGlyph[] = {
    {410, UI_CTL_LABEL, 12, 12, 120, 20, "Font:"},
    {GW_BAD_GLYPH_FONT, UI_CTL_LABEL, 136, 12, 276, 20, ""},
    {412, UI_CTL_LABEL, 12, 36, 120, 20, "Character code:"},
    {GW_BAD_GLYPH_HEX, UI_CTL_LABEL, 136, 36, 80, 20, ""},
    {GW_BAD_GLYPH_DECIMAL, UI_CTL_LABEL, 220, 36, 80, 20, ""},
    {413, UI_CTL_LABEL, 12, 60, 120, 20, "Text:"},
    {GW_BAD_GLYPH_TEXT, UI_CTL_LABEL, 136, 60, 276, 20, ""},
    {GW_BAD_GLYPH_OK, UI_CTL_BUTTON, 12, 92, 96, 28, "OK"},
    {GW_BAD_GLYPH_OK_TO_ALL, UI_CTL_BUTTON, 114, 92, 96, 28, "OK to All"},
    {GW_BAD_GLYPH_CANCEL, UI_CTL_BUTTON, 216, 92, 196, 28, "Cancel Translation"},
};

// Each height leaves 12 pixels under the last button row: the confirmation's ends at 102 + 28 =
// 130 in a height of 142. A new row needs the height raised here, while the control counts follow
// the arrays.
const ui_template kTemplates[] = {
    {GW_IDD_CONFIRM, "Confirm Replacement", 424, 142, kConfirm, int(sizeof kConfirm / sizeof kConfirm[0])},
    {GW_IDD_UNRESOLVED, "Shape/Font file not found", 424, 118, kNotFound, int(sizeof kNotFound / sizeof kNotFound[0])},
    {GW_IDD_BAD_GLYPH, "Unresolved Character Warning", 424, 132, kBadGlyph,
     int(sizeof kBadGlyph / sizeof kBadGlyph[0])},
};

// Arguments for whichever dialog is running; fields that dialog does not show are left empty or 0.
// The string pointers are borrowed, so the strings must last until the dialog ends.
struct dialog_texts {
  const char* name;
  int skip_disabled;
  const char* font;
  unsigned code;
  const char* text;
};

// Each button ends the dialog with its own id; the caller maps ids to answers.
long long button_proc(ui_window_rec* dialog, const ui_event* e)
{
  if (e->kind == UI_EV_COMMAND) {
    ui_dialog_end(dialog, e->id);
    return 1;
  }
  if (e->kind == UI_EV_CLOSE) {
    // A window close carries no button id, so UI_IDCANCEL stands in for one.
    ui_dialog_end(dialog, UI_IDCANCEL);
    return 1;
  }
  return 0;
}

long long confirm_proc(ui_window_rec* dialog, const ui_event* e)
{
  if (e->kind == UI_EV_INIT) {
    // The init event's param is the address that run passed in, so this cast must match the type
    // used there.
    const dialog_texts* t = reinterpret_cast<const dialog_texts*>(e->param);
    ui_set_window_title(dialog, "Confirm Replacement");
    ui_item_set_text(dialog, GW_CONFIRM_NAME, t->name);
    ui_item_enable(dialog, GW_CONFIRM_SKIP, !t->skip_disabled);
    ui_item_enable(dialog, GW_CONFIRM_SKIP_ALL, !t->skip_disabled);
    return 1;
  }
  return button_proc(dialog, e);
}

long long not_found_proc(ui_window_rec* dialog, const ui_event* e)
{
  if (e->kind == UI_EV_INIT) {
    const dialog_texts* t = reinterpret_cast<const dialog_texts*>(e->param);
    char text[400];
    // A very long name is cut to fit the buffer, still with its terminator.
    std::snprintf(text, sizeof text, "Unable to locate Shape/Font file  %s", t->name);
    ui_set_window_title(dialog, "Shape/Font file not found");
    ui_item_set_text(dialog, GW_NOT_FOUND_TEXT, text);
    return 1;
  }
  return button_proc(dialog, e);
}

long long bad_glyph_proc(ui_window_rec* dialog, const ui_event* e)
{
  if (e->kind == UI_EV_INIT) {
    const dialog_texts* t = reinterpret_cast<const dialog_texts*>(e->param);
    char number[32];
    ui_set_window_title(dialog, "Unresolved Character Warning");
    ui_item_set_text(dialog, GW_BAD_GLYPH_FONT, t->font);
    // The code is shown in both bases: 0x41 gives "0041" and then "65". Four digits is a minimum,
    // so 0x1F600 shows as "1F600".
    std::snprintf(number, sizeof number, "%04X", t->code);
    ui_item_set_text(dialog, GW_BAD_GLYPH_HEX, number);
    std::snprintf(number, sizeof number, "%u", t->code);
    ui_item_set_text(dialog, GW_BAD_GLYPH_DECIMAL, number);
    ui_item_set_text(dialog, GW_BAD_GLYPH_TEXT, t->text);
    return 1;
  }
  return button_proc(dialog, e);
}

int run(int id, ui_window_rec* owner, ui_proc proc, const dialog_texts& t)
{
  // Must come before ui_dialog_run, which is given only the template's id.
  register_replace_templates();
  // The address of t may point into the caller's stack because this call returns only with the id
  // that ended the dialog.
  return ui_dialog_run(id, owner, proc, reinterpret_cast<long long>(&t));
}

}  // namespace

void register_replace_templates(void)
{
  // Comparing addresses lets this run before every dialog: a template already in place is skipped.
  // The registry is handed pointers, so the table must have static storage.
  for (const ui_template& t : kTemplates)
    if (ui_find_template(t.id) != &t) ui_register_template(&t);
}

int show_confirm_font(ui_window_rec* owner, const char* name, int skip_disabled)
{
  dialog_texts t{name ? name : "", skip_disabled, "", 0, ""};
  int id = run(GW_IDD_CONFIRM, owner, confirm_proc, t);
  // Ids and answers differ for Skip All: its id is 3 because 2 is Cancel's, yet it answers 2. An
  // id without a case answers -1.
  switch (id) {
    case GW_CONFIRM_REPLACE: return 4;
    case GW_CONFIRM_REPLACE_ALL: return 5;
    case GW_CONFIRM_SKIP: return 1;
    case GW_CONFIRM_SKIP_ALL: return 2;
    default: return -1;
  }
}

int show_font_not_found(ui_window_rec* owner, const char* name)
{
  ui_beep(UI_MB_ICONWARNING);
  dialog_texts t{name ? name : "", 0, "", 0, ""};
  int id = run(GW_IDD_UNRESOLVED, owner, not_found_proc, t);
  switch (id) {
    case GW_NOT_FOUND_SKIP: return 1;
    case GW_NOT_FOUND_SKIP_ALL: return 2;
    case GW_NOT_FOUND_BROWSE: return 3;
    default: return -1;
  }
}

int show_unresolved_character(ui_window_rec* owner, const char* font, unsigned code, const char* text)
{
  ui_beep(UI_MB_ICONWARNING);
  dialog_texts t{"", 0, font ? font : "", code, text ? text : ""};
  int id = run(GW_IDD_BAD_GLYPH, owner, bad_glyph_proc, t);
  if (id == GW_BAD_GLYPH_OK) return GW_BAD_GLYPH_OK;
  if (id == GW_BAD_GLYPH_OK_TO_ALL) return GW_BAD_GLYPH_OK_TO_ALL;
  return -1;
}
