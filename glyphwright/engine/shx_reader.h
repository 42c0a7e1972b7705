// The engine's SHX reader: shapes files (1.0 and other headers), unifonts, bigfonts and the
// extended bigfont, into a slot of the font table. Every read is checked against the data;
// a damaged file gives an error text and a negative code, never a read past the buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct font_slot;
struct fonts_list_state;

#define GW_SHX_HEADER_MAX 32  // characters of the header line before its 0x1A byte

// The reader's last error text (not shown by the reader itself).
struct shx_reader_state {
  char last_error[512];  // empty after a successful read
};
extern shx_reader_state g_shx_reader;  // defined in shx_reader.cpp

// The SHX type of a header line text (the bytes before 0x1A).
int shx_type_of_header(const std::string& header_text);

// Parses a whole file image into the slot (which is cleared first, its file name and path
// kept). keep_bytes 0 reads the header, font information and the code list only. Returns 0,
// or a negative GW_ERR_ code with the reason in *error.
int parse_shx_image(const uint8_t* data, size_t size, font_slot* slot, int keep_bytes,
                    std::string* error);

// Reads the font header, font information and code list of an open stream (from its start,
// noting its size) into a slot. 0, or a negative code (reason in g_shx_reader).
int read_shx_header(fonts_list_state* fonts, int slot, std::FILE* stream);
// Opens the file and reads it whole into the slot (found path set). 0, or a negative code;
// on failure the slot keeps its name but no shapes.
int load_shx_font(fonts_list_state* fonts, int slot, const char* path);

// Reads a font file into memory: its header line is checked before anything else is read,
// and a file larger than a font with that header can be is refused. 0, or a negative code
// with the reason in *error.
int read_shx_file(const char* path, std::string* image, std::string* error);
// Reads a whole file into memory; 0, or GW_ERR_OPEN_INPUT.
int read_whole_file(const char* path, std::string* out);
