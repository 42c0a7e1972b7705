// DXF writer of the toolkit: group value writers, sections, tables, entities, objects
// and the two save drivers (R2.5 to R12, R13 to R2000), text and binary.
#pragma once
#include <cstddef>
#include <cstdint>
#include "glyphwright/toolkit/save/save_target.h"

// ---- group value writers ----
// The number format of N decimal places (cut to 0 to 16).
dxf_number_format dxf_number_format_of(int16_t keep_minus_zero, int16_t decimals, int16_t force_z);
// Sets the number format of one target.
void dxf_set_number_format(save_target* t, int16_t keep_minus_zero, int16_t decimals, int16_t force_z);
// Sets the number format that targets opened from now on start with (6 places, Z always, at first).
void dxf_set_number_format(int16_t keep_minus_zero, int16_t decimals, int16_t force_z);
dxf_number_format dxf_new_target_number_format(void);
int dxf_put_line(save_target* t, const char* text, size_t n);
int dxf_put_string(save_target* t, int code, const char* s);
int dxf_put_int16(save_target* t, int code, int16_t v);
int dxf_put_byte(save_target* t, int code, int8_t v);
// An integer in the width its group code has (290-299 one byte, 90-99 four, others two).
int dxf_put_integer(save_target* t, int code, int32_t v);
int dxf_put_char(save_target* t, int code, char c);
int dxf_put_int32(save_target* t, int code, int32_t v);
int dxf_put_real(save_target* t, int code, double v);
int dxf_put_real_exact(save_target* t, int code, double v);
int dxf_put_angle(save_target* t, int code, double radians);
int dxf_put_text(save_target* t, int code, const char* s);
int dxf_put_name(save_target* t, const tk_drawing* d, int code, const char* name, int32_t index);
int dxf_put_binary(save_target* t, int code, const uint8_t* bytes, size_t n, size_t chunk);
int dxf_put_handle(save_target* t, int code, tk_handle h);
int dxf_put_point(save_target* t, int code, const double p[3]);
int dxf_put_point2(save_target* t, int code, const double p[2]);
int dxf_put_point3(save_target* t, int code, const double p[3]);
int dxf_put_point_z0(save_target* t, int code, const double p[3]);
int dxf_put_point_dims(save_target* t, int code, const double* p, int dims);
int dxf_put_point_exact(save_target* t, int code, const double p[3]);
int dxf_put_point2_exact(save_target* t, int code, const double p[2]);
int dxf_put_hdr_string(save_target* t, const char* name, int code, const char* s);
int dxf_put_hdr_int16(save_target* t, const char* name, int code, int16_t v);
int dxf_put_hdr_flag(save_target* t, const char* name, int16_t v);
int dxf_put_hdr_byte(save_target* t, const char* name, int code, int8_t v);
int dxf_put_hdr_real(save_target* t, const char* name, double v);
int dxf_put_hdr_angle(save_target* t, const char* name, double radians);
int dxf_put_hdr_point2(save_target* t, const char* name, int code, const double p[2]);
int dxf_put_hdr_point3(save_target* t, const char* name, const double p[3]);
int dxf_put_hdr_point3_exact(save_target* t, const char* name, const double p[3]);
int dxf_put_hdr_date(save_target* t, const char* name, const int32_t date[2], int elapsed);
// Formats a real in the target's decimal-places form (without line end) into out (64 bytes).
void dxf_format_real(const save_target* t, double v, char* out);
// The same in the format that new targets start with.
void dxf_format_real(double v, char* out);

// ---- sections ----
int dxf_write_header(tk_drawing* d, save_target* t, header_record* h, int extended);
int dxf_write_handseed(save_target* t);
int dxf_begin_section(save_target* t, const char* name);
int dxf_end_section(save_target* t);
int dxf_end_table(save_target* t);
int dxf_table_head(save_target* t, const char* name, int16_t count, int table);
int dxf_write_record_prefix(save_target* t, tk_handle handle, int handle_code, const char* kind, tk_handle xdict,
                            const compact_vector<tk_handle>& reactors);
int dxf_write_reactors(save_target* t, const compact_vector<tk_handle>& reactors);
int dxf_write_vport(tk_drawing* d, save_target* t, const vport_record* r, int32_t index);
int dxf_write_ltype(tk_drawing* d, save_target* t, const ltype_record* r, int32_t index);
int dxf_write_layer(tk_drawing* d, save_target* t, const layer_record* r, int32_t index);
int dxf_write_style(tk_drawing* d, save_target* t, const style_record* r, int32_t index);
int dxf_write_view(tk_drawing* d, save_target* t, const view_record* r, int32_t index);
int dxf_write_ucs(tk_drawing* d, save_target* t, const ucs_record* r, int32_t index);
int dxf_write_appid(save_target* t, const appid_record* r);
int dxf_write_dimstyle(tk_drawing* d, save_target* t, const dimstyle_record* r, int32_t index);
int dxf_write_block_record(tk_drawing* d, save_target* t, const block_record* r, const char* name, int32_t index);
int dxf_write_class_r13(save_target* t, const class_record* c);
int dxf_write_class_r2000(save_target* t, const class_record* c);
void dxf_set_current_block(save_target* t, const block_record* b, const char* name, int16_t position);
int dxf_write_space_block(tk_drawing* d, save_target* t, tk_handle block, tk_handle block_entity,
                          tk_handle endblk_entity, int paper);

// ---- entities ----
// Owner that the next entities name (R13 and later): the block record they belong to; a
// POLYLINE or INSERT becomes the owner of the VERTEX, ATTRIB and SEQEND entities after it.
void dxf_set_entity_owner(tk_handle block);
int dxf_write_entity_common(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b);
int dxf_write_extrusion(save_target* t, const entity_header* h);
int dxf_write_xdata_items(save_target* t);
int dxf_write_xdata_item(save_target* t, const xdata_item* item);
int dxf_is_default_style(const tk_drawing* d, const save_target* t);
int dxf_write_text_extras(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b);
int dxf_write_text_line(save_target* t, int code, const char* text);
int dxf_write_entity_body(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b);
int dxf_write_class_entity(tk_drawing* d, save_target* t, int16_t file_version, const entity_header* h,
                           const entity_body* b);
int dxf_write_entity(tk_drawing* d, save_target* t, const entity_header* h, const entity_body* b);
const char* dxf_entity_name(const tk_drawing* d, const entity_header* h, const entity_body* b, int16_t v);

// ---- objects ----
// Notes which record each extension dictionary belongs to, for the owners the objects name.
void dxf_note_object_owners(const tk_drawing* d);
int dxf_write_dictionary(tk_drawing* d, save_target* t, const object_record* o);
int dxf_write_mlinestyle(tk_drawing* d, save_target* t, const object_record* o);
int dxf_write_group(tk_drawing* d, save_target* t, const object_record* o);
int dxf_write_object(tk_drawing* d, save_target* t, const object_record* o);
int dxf_write_object_links(save_target* t, const object_record* o);
int dxf_write_plot_settings(save_target* t, const plot_settings* p);
int dxf_put_handle_list(save_target* t, const std::vector<tk_handle>& list);
int dxf_put_id_list(save_target* t, const std::vector<tk_handle>& ids, const std::vector<uint8_t>& kinds);

// ---- name resolution and extended data (save driver) ----
int dxf_resolve_entity_names(tk_drawing* d, save_target* t, entity_header* h, entity_body* b);
int dxf_buffer_xdata(tk_drawing* d, save_target* t, const byte_store* xdata);
// Application name and version that R13 and R14 files give a well-known class; 0 for others.
int class_substitute_r14(const char* dxf_name, const char** app, int32_t* version);
int dxf_write_record_xdata(tk_drawing* d, save_target* t, const byte_store* xdata);

// ---- drivers ----
int dxf_save_r12(tk_drawing* d, save_target* t, int extended, int16_t keep_minus_zero, int16_t decimals,
                 int16_t force_z);
int dxf_save_r13(tk_drawing* d, save_target* t, int16_t keep_minus_zero, int16_t decimals, int16_t force_z);
int dxf_finish(save_target* t);

// Copies h to out, or the null handle when h is among the listed handles.
void handle_in_list(tk_handle h, const std::vector<tk_handle>& list, tk_handle* out);
int count_low_bits(int32_t value);

// Stored group list: per group a code (int16), a kind byte ('s' text, 'p' point, 'r' real,
// 'i' integer, 'h' handle, 'b' bytes) and the value. Group 0 ends the list.
int write_roundtrip_groups(save_target* t, const byte_store* groups, const std::vector<tk_handle>& refs);
