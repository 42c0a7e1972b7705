// Reading helpers: DXF groups (text and binary), raw values and the DWG file check.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>
#include "glyphwright/toolkit/format/group_codes.h"
#include "glyphwright/toolkit/model/drawing.h"

// Current DXF group as its reader leaves it.
struct dxf_group {
  int16_t code;        // group code
  char* text;          // value as text (points into the reader's line buffer)
  int32_t int_value;   // 16- and 32-bit integer values
  double real_value;   // doubles
  tk_handle handle;    // handles
  int32_t byte_count;  // 1004 byte chunks: length
  uint8_t bytes[256];  // 1004 byte chunks: bytes
};

enum { DXF_LINE_BUFFER = 0x20000 };

// One DXF file being read, with its own line buffer and current group.
struct dxf_reader {
  FILE* fp = nullptr;        // input file
  int binary = 0;            // 1 for binary DXF
  int two_byte_codes = 0;    // 1 when group codes are two bytes
  int16_t release = -1;      // file version code of the file (-1 unknown)
  char* line = nullptr;      // DXF_LINE_BUFFER bytes: the last line or value read
  dxf_group group = {};      // the group read last
};

// Opens a DXF file and recognises the binary sentinel; 0 when it cannot be opened or its line
// buffer cannot be had. dxf_reader_close frees what the reader holds (also after a failed open).
int dxf_reader_open(dxf_reader* r, const char* path);
void dxf_reader_close(dxf_reader* r);
int dxf_read_line(dxf_reader* r);    // one text line into the reader's line buffer
int dxf_read_group(dxf_reader* r);   // the next group into r->group (comments skipped)

int raw_read_double(FILE* fp, double* v);
int raw_read_long(FILE* fp, int32_t* v);
int raw_read_short(FILE* fp, int16_t* v);
double valid_double(double v);   // zero, denormal, infinite and NaN values read as 0.0
// Little-endian doubles read from memory at *cursor, which moves past them.
double mem_read_double(const uint8_t** cursor);
void mem_read_2d(const uint8_t** cursor, double out[2]);
void mem_read_3d(const uint8_t** cursor, double out[3]);
int mc_read_signed(FILE* fp, int32_t* v);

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
