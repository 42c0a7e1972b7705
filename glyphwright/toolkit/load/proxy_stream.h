// Proxy data stream: DXF groups of an unknown class re-encoded as a DWG bit stream.
#pragma once
#include <cstddef>
#include <cstdint>
#include "glyphwright/toolkit/format/bit_writer.h"

struct proxy_stream {
  bit_writer bits;        // bit writer over `buffer`
  uint8_t buffer[16384];  // current buffer
  byte_store spill;       // full buffers, then the used bytes of the last one
};

// Opens a stream (null when memory runs out) and makes its writer the active one.
proxy_stream* proxy_stream_open(tk_drawing* d);
// Closes the stream: the bytes go to *out, the length in bits is returned; frees the stream.
int64_t proxy_stream_close(proxy_stream* s, byte_store* out);
int proxy_put_bs(int16_t v);
int proxy_put_bl(int32_t v);
int proxy_put_bd(double v);
int proxy_put_3bd(const double p[3]);
int proxy_put_text(const char* s);
int proxy_put_binary(const uint8_t* bytes, size_t n);
int proxy_put_handle(tk_handle h);
