// Layout defaults shared by the compiler and the decompiler, and the layout note: a comment
// line ";;shx-layout ..." that the decompiler writes when a font's file differs from what the
// compiler would produce by default (header text, code fields, bytes after the data), so that
// decompiling and compiling again gives the same bytes. Other compilers see only a comment.
#pragma once
#include <string>

#define GW_LAYOUT_NOTE_PREFIX ";;shx-layout"

// Target kinds of the compiler.
enum gw_source_kind {
  GW_SOURCE_SHAPES = 0,   // shapes file or text font
  GW_SOURCE_UNIFONT = 1,  // *UNIFONT
  GW_SOURCE_BIGFONT = 2,  // *BIGFONT
};

struct gw_layout_note {
  bool has_header;      // header text given
  std::string header;   // header line bytes before the 0x1A byte
  bool has_first;       // first code field given (shapes files)
  unsigned first_code;
  bool has_last;        // last code field given (shapes files)
  unsigned last_code;
  bool has_tail;        // bytes after the data given
  std::string tail;
  bool keep_noname;     // unifont shapes named "noname" keep that name
  bool keep_order;      // unifont records stay in source order instead of being sorted by code
};

// Header line (without 0x1A) that the compiler writes by default.
std::string shx_default_header(int source_kind, unsigned max_code);
// Bytes after the data that the compiler writes by default ("EOF" for shapes files).
std::string shx_default_tail(int source_kind);

// Text of a note line (without line end) for the fields that are set.
std::string layout_note_text(const gw_layout_note& note);
// Parses a note line; 1 when the line is a well-formed note, 0 otherwise.
int layout_note_parse(const std::string& line, gw_layout_note* note);
