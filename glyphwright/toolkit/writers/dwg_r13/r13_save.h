// Save driver of R13, R14 and R2000 DWG files (file version codes 5 to 7).
#pragma once
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;

// Writes the drawing into the target's open file; 1, or 0 with the error set.
int r13_save_driver(tk_drawing* d, save_target* t);
