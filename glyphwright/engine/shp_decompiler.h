// SHX to SHP: writes a loaded font slot as shape source text.
#pragma once
#include <string>

struct font_slot;

// The decompiler options of the settings.
struct gw_decompile_options {
  int comment_shp;                   // "CommentSHP": header comments and one comment per shape
  int decompile_unicode_to_86;       // "DecompileUnicodeTo86": a unifont becomes shapes source
  int decompile_86_to_unicode;       // "Decompile86ToUnicode": a shapes file or text font becomes unifont source
  int decompile_bigfont_to_unicode;  // "DecompileBigfontToUnicode": a bigfont becomes unifont source
  int ignore_unifont_special_trans;  // "ignoreUnifontSpecialTrans": keep the codes of the degree,
                                     // plus-minus and diameter signs when converting
};

// Source text of a font loaded with its definitions. source_name is only quoted in comments.
// 0, or a negative code with the reason in *error.
int decompile_shx_slot(const font_slot* slot, const gw_decompile_options& options,
                       const char* source_name, std::string* out, std::string* error);
