// Byte stores and their readers, text and handle helpers, and the buffered file wrapper.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "glyphwright/toolkit/model/records.h"

// Byte stores and streams.
int store_append(byte_store* s, const void* bytes, size_t n);
void store_free(byte_store* s);
void store_open(store_reader* r, const byte_store* s);
size_t store_size(const store_reader* r);
int store_read(store_reader* r, void* out, size_t n);   // 0 when fewer remain
int store_read_u8(store_reader* r, uint8_t* v);
int store_read_i16(store_reader* r, int16_t* v);
int store_read_i32(store_reader* r, int32_t* v);
int store_read_double(store_reader* r, double* v);
int store_read_handle(store_reader* r, tk_handle* v);
int store_read_2d(store_reader* r, double v[2]);
int store_read_3d(store_reader* r, double v[3]);
int store_put_u8(byte_store* s, uint8_t v);
int store_put_i16(byte_store* s, int16_t v);
int store_put_i32(byte_store* s, int32_t v);
int store_put_double(byte_store* s, double v);
int store_put_handle(byte_store* s, tk_handle v);

// Text helpers.
int tk_stricmp(const char* a, const char* b);
int tk_strnicmp(const char* a, const char* b, size_t n);
int is_lead_byte(int16_t codepage, uint8_t c);
void upper_ascii(char* s, int16_t codepage);
const char* codepage_name(int16_t index);
int tk_copy(char* dst, size_t size, const char* src);   // 0 when src was cut

// Handle helpers.
int handle_size(tk_handle h);
void handle_to_text(tk_handle h, char out[17]);
// The handle of a text in exactly the form handle_to_text gives (upper-case hexadecimal
// without leading zeros); 0 for any other text.
int handle_from_text(const char* text, tk_handle* out);
void handle_to_bytes(tk_handle h, uint8_t out[8]);
tk_handle handle_from_bytes(const uint8_t in[8]);

// File wrapper (8,192-byte stream buffer); writes report failure as 0.
struct toolkit_file {
  FILE* fp;          // open stream, null when closed
  char* buffer;      // stream buffer
};
int tk_file_open(toolkit_file* f, const char* path, const char* mode);
int tk_file_write(toolkit_file* f, const void* bytes, size_t n);
int tk_file_close(toolkit_file* f);   // 0 when the final flush failed
int32_t tk_file_tell(toolkit_file* f);
