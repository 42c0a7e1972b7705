// The layout of an R13, R14 or R2000 DWG file held in memory: file header and locators,
// framed sections, object map and object frames. Every read is bounded by the image.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/records.h"

struct r13_map_entry {
  tk_handle handle;
  int32_t offset;
};

struct r13_file {
  std::vector<uint8_t> b;         // the whole file
  int16_t version = -1;           // file version code 5, 6 or 7
  int locators = 0;
  int32_t seeker[6] = {0}, size[6] = {0};
  int32_t preview = 0;
  int16_t codepage = 0;
  std::vector<r13_map_entry> map; // in file order of the map (ascending handles per section)
};

// Reads a file whole (at most 1 GB); 0 with error 3 when it cannot be read.
int r13_read_file(const char* path, std::vector<uint8_t>* out);

// File header: version, locators (each within the file) and the header CRC; 0 with 186.
int r13_parse_header(r13_file* f);
// A framed section at `at` (start sentinel, RL size, data, CRC, end sentinel): its data.
// 0 with `error` when a sentinel, the size or the CRC is wrong.
int r13_section(const r13_file* f, int32_t at, const uint8_t start[16], const uint8_t end[16], int32_t error,
                const uint8_t** data, size_t* size);
// The object map (locator 2): every section's size and CRC; 0 with 201.
int r13_parse_map(r13_file* f);
// The object frame at `offset`: MS size, data and CRC; 0 with 201.
int r13_object_at(const r13_file* f, int32_t offset, const uint8_t** data, size_t* size);
// The second header after the 53-byte section: sentinels, size and CRC; 0 with 200.
int r13_check_second_header(const r13_file* f);
// Reads the second header's bits from their start (`in` just after the RL size) up to the
// end of its locators. Writers differ in how many fixed bytes come before the locators;
// the last of them is the locator count, and the records that follow must name the
// sections that the file header names. 1 with `in` after the locators (their seekers and
// sizes in `seeker` and `size` when given), 0 when no such records are found.
struct dwg_bit_in;
int r13_second_header_locators(const r13_file* f, dwg_bit_in* in, int32_t* seeker = nullptr, int32_t* size = nullptr);

// The preview-image section: its sentinels and size; 0 with 186.
int r13_check_preview(const r13_file* f);

// Lineweight of a stored lineweight index (the inverse of the toolkit's lineweight_index).
int16_t r13_lineweight_of_index(int index);

// Integrity check of a whole R13-R2000 image: 1 with the error set, 0 when sound. Mode 2
// stops after the header-variable section.
int r13_check_image(const std::vector<uint8_t>& image, int mode);
