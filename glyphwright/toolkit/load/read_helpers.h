// Reading helpers: DXF groups (text and binary), raw values, stored-group replay,
// handle lists and the DWG file check.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>
#include "glyphwright/toolkit/format/group_codes.h"
#include "glyphwright/toolkit/save_target.h"

struct dxf_reader {
  FILE* fp;              // input file
  int binary;            // 1 for binary DXF
  int two_byte_codes;    // 1 when group codes are two bytes
  int16_t release;       // file version code of the file (-1 unknown)
};

// Opens a DXF file and recognises the binary sentinel; 0 when it cannot be opened.
int dxf_reader_open(dxf_reader* r, const char* path);
void dxf_reader_close(dxf_reader* r);
int dxf_read_line(dxf_reader* r);    // one text line into the line buffer
int dxf_read_group(dxf_reader* r);   // the next group into g_tk.group (comments skipped)

int raw_read_double(FILE* fp, double* v);
int raw_read_long(FILE* fp, int32_t* v);
int raw_read_short(FILE* fp, int16_t* v);
double valid_double(double v);   // zero, denormal, infinite and NaN values read as 0.0
double mem_read_double(void);
void mem_read_2d(double out[2]);
void mem_read_3d(double out[3]);
int mc_read_signed(FILE* fp, int32_t* v);

// Copies h to out, or the null handle when h is among the listed handles.
void handle_in_list(tk_handle h, const std::vector<tk_handle>& list, tk_handle* out);
int count_low_bits(int32_t value);

// Stored group list: per group a code (int16), a kind byte ('s' text, 'p' point, 'r' real,
// 'i' integer, 'h' handle, 'b' bytes) and the value. Group 0 ends the list.
int write_roundtrip_groups(save_target* t, const byte_store* groups, const std::vector<tk_handle>& refs);

// Integrity check of a DWG file: 1 an error was found (code in the control block),
// 0 sound, -1 a release without a check.
int dwg_check_file(const char* path, int mode);
// Check of a whole "AC1009" DWG image: 1 with the error set (184 to 200), 0 when sound.
int r12_check_image(const std::vector<uint8_t>& image, int mode);
// The version text at the start of a DWG image as found there (up to 6 characters, bytes that
// are not printable as \xNN), for messages; `out` holds at least 32 bytes.
const char* dwg_release_found(const uint8_t* image, size_t size, char* out);
// Fails with `error` and a printf-style detail after the release found in the image; returns 0.
int dwg_fail_detail(const uint8_t* image, size_t size, int32_t error, const char* format, ...);
