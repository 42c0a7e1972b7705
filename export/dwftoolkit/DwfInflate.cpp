// Inflating the compressed parts of the graphics streams.
#include "export/dwftoolkit/DwfInflate.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

bool dwfInflate(const char* in, std::size_t size, std::string& out, std::uint64_t limit, std::size_t& used,
                std::string& why)
{
  z_stream z;
  std::memset(&z, 0, sizeof z);
  used = 0;
  if (inflateInit(&z) != Z_OK) return why = "inflate cannot start", false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
  z.avail_in = uInt(std::min<std::size_t>(size, 0x7FFFFFFF));
  const std::size_t start = out.size();
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const std::size_t got = sizeof buffer - z.avail_out;
    if (out.size() - start + got > limit) {
      inflateEnd(&z);
      return why = "compressed data expanding beyond its budget", false;
    }
    out.append(buffer, got);
    if (rc == Z_OK && z.avail_in == 0 && got == 0) break;
  }
  used = std::size_t(z.total_in);
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return why = "compressed data damaged or cut off", false;
  return true;
}
