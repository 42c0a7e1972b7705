// Non-graphical objects of R13-R2000 DWG files.
#pragma once
#include <cstdint>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"

struct save_target;
struct dwg_map_pair;
struct dwg_xdict_owner;

// Version code of a stored release value (the release an object had before it was wrapped).
int16_t dwg_release_code_of_stored(int32_t stored);

// DWG type an object is written with: its kind, the class number of its class, R2000's
// fixed XRECORD type, or the type a proxy wrapper stored for this release.
int16_t dwg_object_type(const tk_drawing* d, const object_record* o, int16_t file_version);

// Whether a file of `file_version` holds the object: R13 and R14 keep one paper space, so
// the layouts of the paper-space blocks they leave out are left out with them.
int dwg_object_written(tk_drawing* d, const object_record* o, int16_t file_version);

// One object. `owner` is the dictionary that holds it (0 for none); `owners` are the
// extension-dictionary links noted while entities and records were written.
int dwg_write_object(tk_drawing* d, save_target* t, const object_record* o, tk_handle owner,
                     const std::vector<dwg_xdict_owner>& owners, dwg_map_pair* out);
