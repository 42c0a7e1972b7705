// New-drawing defaults, the standard records and the class list.
#pragma once
#include <cstddef>
#include <cstdint>
#include "glyphwright/toolkit/model/records.h"

// Application names of the Express Tools classes: tool, "AutoCAD Express Tool", contact.
#define TK_TOOL_CONTACT "expresstools@glyphwright.invalid"
// Gives the steps that fill a drawing with its standard records, the calls on its class list, and
// the application names used for the Express Tools classes. The standard records depend on each
// other: linetypes come before layer 0, the text style before the dimension style, and the header
// before the active viewport. The steps return 0 on failure.
#define TK_WIPEOUT_APP "WipeOut|AutoCAD Express Tool|" TK_TOOL_CONTACT
#define TK_RTEXT_APP "RText|AutoCAD Express Tool|" TK_TOOL_CONTACT
#define TK_ATEXT_APP "ATEXT|AutoCAD Express Tool|" TK_TOOL_CONTACT

void init_header_defaults(header_record* h);
// In this and the other standard-record calls sh may be null; a null sh or a 0 field takes a new
// handle.
int add_linetypes_byblock_bylayer(tk_drawing* d, const standard_handles* sh);
int add_linetype_continuous(tk_drawing* d, const standard_handles* sh);
int add_layer_zero(tk_drawing* d, const standard_handles* sh);
int add_vport_active(tk_drawing* d, const standard_handles* sh);
int add_appid_acad(tk_drawing* d, const standard_handles* sh);
int add_style_standard(tk_drawing* d, const standard_handles* sh);
int add_dimstyle_standard(tk_drawing* d, const standard_handles* sh);
int add_named_linetype(tk_drawing* d, const char* name, tk_handle handle);

void class_list_rewind(tk_drawing* d);
int class_list_next(tk_drawing* d, class_record* out);
int32_t class_list_count(const tk_drawing* d);
int find_class_by_name(const tk_drawing* d, const char* dxf_name, class_record* out);
int replace_class_record(tk_drawing* d, const class_record* r);
int class_name_by_number(const tk_drawing* d, int16_t number, char* out, size_t size);
int16_t next_class_number(const tk_drawing* d);
// Appends without looking for a duplicate name or number; add_class does the name check.
int store_class_record(tk_drawing* d, const class_record* r);
void note_class_number(tk_drawing* d, const char* dxf_name, int16_t number);
int add_class(tk_drawing* d, const char* dxf_name, const char* class_name, const char* app_name,
              int16_t proxy_flags, int16_t item_class_id, int16_t was_zombie);
int add_default_classes(tk_drawing* d);
