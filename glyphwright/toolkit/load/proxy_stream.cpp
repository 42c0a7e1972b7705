// Proxy data stream over the bit writer.
#include "glyphwright/toolkit/load/proxy_stream.h"

#include <new>
#include "glyphwright/toolkit/model/drawing.h"

proxy_stream* proxy_stream_open(tk_drawing* d)
{
  (void)d;
  proxy_stream* s = new (std::nothrow) proxy_stream();
  if (!s) return tk_fail(TKE_NO_MEMORY), nullptr;
  s->bits.buffer = s->buffer;
  s->bits.spill = nullptr;
  bits_reset(&s->bits);
  s->bits.memory_target = &s->spill;
  return s;
}

int64_t proxy_stream_close(proxy_stream* s, byte_store* out)
{
  int64_t length = bits_written(&s->bits);
  store_append(&s->spill, s->buffer, bits_used_bytes(&s->bits));
  out->bytes.swap(s->spill.bytes);
  if (g_bits_active == &s->bits) g_bits_active = nullptr;
  delete s->bits.spill;
  delete s;
  return length;
}

int proxy_put_bs(int16_t v) { return bits_put_bs(v), 1; }
int proxy_put_bl(int32_t v) { return bits_put_bl(v), 1; }
int proxy_put_bd(double v) { return bits_put_bd(v), 1; }
int proxy_put_3bd(const double p[3]) { return bits_put_3bd(p), 1; }
int proxy_put_text(const char* s) { return bits_put_text(s), 1; }

int proxy_put_binary(const uint8_t* bytes, size_t n)
{
  bits_put_bs(int16_t(n));
  bits_put_bytes(bytes, n);
  return 1;
}

int proxy_put_handle(tk_handle h) { return bits_put_handle(h, 0x40), 1; }
