// Stored extended data: item reader (R12 DWG, R13-and-later DWG and DXF byte forms)
// and the builder of the DXF byte form that drawings made in memory use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include "glyphwright/toolkit/model/drawing.h"

// One buffered extended-data item (group code and value).
struct xdata_item {
  int16_t code;          // group code 1000 to 1071
  std::string text;      // strings; 1001 application and 1003 layer names as resolved
  char ch;               // 1002: '{' or '}'
  tk_handle handle;      // 1005, and the application or layer handle of R13 data
  std::vector<uint8_t> bytes;  // 1004
  double v[3];           // reals and points
  int32_t i;             // 1070, 1071
};

enum { XD_R12_DWG = 0, XD_R13_DWG = 1, XD_DXF = 2 };

// Starts reading `store` in the given encoding.
void xdata_read_rewind(const byte_store* store, int encoding);
// The next item: 1, or 0 at the end or for an unknown type byte. For R12 data the 1001
// and 1003 items carry the application or layer index in `i`; for R13 data the 1001
// item carries the application handle in `handle` and 1003 the layer handle.
int xdata_read_item(xdata_item* out);

// Builders of the DXF byte form (each 1, or 0 when memory runs out or a value is too long).
int xdata_add_app(byte_store* s, const char* app_name);
int xdata_add_string(byte_store* s, const char* text);
int xdata_add_brace(byte_store* s, int open);
int xdata_add_layer(byte_store* s, const char* layer_name);
int xdata_add_bytes(byte_store* s, const uint8_t* bytes, size_t n);
int xdata_add_handle(byte_store* s, tk_handle h);
int xdata_add_point(byte_store* s, int16_t code, const double p[3]);
int xdata_add_real(byte_store* s, int16_t code, double v);
int xdata_add_int16(byte_store* s, int16_t v);
int xdata_add_int32(byte_store* s, int32_t v);
