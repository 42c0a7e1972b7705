// Header-variable section of R13-R2000 DWG files, read into the drawing's header.
#pragma once
#include "glyphwright/toolkit/model/drawing.h"

struct r13_file;

// Reads the section at locator 0 (sentinels, size, CRC and the variables); 0 with 185.
// Hands back the handles the header names for the model-space and paper-space blocks and,
// for R13 and R14, the names of the three arrow blocks (resolved once the blocks are read).
struct r13_header_extra {
  tk_handle model_space = 0, paper_space = 0;
  char arrow_names[3][256] = {{0}, {0}, {0}};
};
int r13_read_header_section(const r13_file* f, tk_drawing* d, r13_header_extra* extra);
