// Runs the shapes of a font read by Glyphwright's SHX reader through its interpreter, for the
// fuzz targets of the reader and the compiler.
#pragma once

struct font_slot;

// Runs the first few hundred shapes (enough for every command kind, few enough for a quick
// run), vertical forms on every second one; what they draw is dropped.
void fuzz_run_shapes(const font_slot& slot);
