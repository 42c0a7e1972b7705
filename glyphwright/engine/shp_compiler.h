// SHP to SHX: compiles shape source text of every kind (shapes file, text font, unifont,
// bigfont with escape ranges and extended subshapes) into the bytes of an SHX file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What a compilation produced.
struct gw_compile_info {
  int source_kind;   // gw_source_kind
  int shape_count;   // definitions written, font information included
};

// 0 with the file bytes in *out, or GW_ERR_SHP_SYNTAX with "line N: ..." in *error.
int compile_shp_text(const std::string& text, std::vector<uint8_t>* out, gw_compile_info* info,
                     std::string* error);
