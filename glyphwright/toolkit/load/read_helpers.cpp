// Reading helpers of the toolkit.
#include "glyphwright/toolkit/load/read_helpers.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include "glyphwright/toolkit/load/dwg_r13/r13_file.h"
#include "glyphwright/toolkit/format/releases.h"

namespace {

// Reads DXF groups from text or binary files, decodes little-endian values from files and memory,
// and picks the integrity check for a DWG file by its release. dxf_reader_open settles the format
// once; dxf_read_group then takes the text or binary path, and the kind of the group code decides
// which field of the one reused group is filled. Text values point into the reader's line buffer,
// so the next read overwrites them. Readers return 0 both at end of file and on failure, and only
// a failure sets g_tk.error.
tk_handle parse_handle(const char* s)
{
  // Sixteen hex digits fill 64 bits; a longer text gives 0 instead of the clamped maximum strtoull
  // would return. "1F" gives 31.
  if (std::strlen(s) > 16) return 0;
  return tk_handle(std::strtoull(s, nullptr, 16));
}

// Characters beyond size - 1 are still consumed, so the file ends up just after the zero byte, at
// the next group. `size` must be at least 1.
int read_cstring(FILE* fp, char* out, size_t size)
{
  size_t n = 0;
  for (;;) {
    int c = std::fgetc(fp);
    if (c == EOF) return 0;
    if (c == 0) break;
    if (n + 1 < size) out[n++] = char(c);
  }
  out[n] = '\0';
  return 1;
}

// The callback gets 6 whatever the error is, and runs before tk_fail stores the number, so
// g_tk.error still holds the earlier one during the call.
int fail_line(int32_t error)
{
  if (g_tk.on_error) g_tk.on_error(6);
  return tk_fail(error);
}

int read_text_group(dxf_reader* r)
{
  char* line = r->line;
  // Blank lines are skipped only ahead of the code; an empty value line is a valid empty string.
  do {
    if (!dxf_read_line(r)) return 0;
  } while (line[0] == '\0');
  // atoi would turn a word into 0, which is a real group code, so letters are refused first. This
  // catches a file whose code and value lines are out of step.
  for (const char* p = line; *p; ++p)
    if ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) return fail_line(TKE_DXF_NOT_NUMBER);
  r->group.code = int16_t(std::atoi(line));
  // The value overwrites the code line in the same buffer, so the code has to be converted before
  // this read.
  if (!dxf_read_line(r)) return 0;
  r->group.text = line;
  switch (dxf_value_kind_of(r->group.code)) {
    case DXV_REAL: r->group.real_value = std::strtod(line, nullptr); break;
    case DXV_INT8:
    case DXV_INT16:
    case DXV_INT32: r->group.int_value = int32_t(std::strtol(line, nullptr, 10)); break;
    case DXV_HANDLE: r->group.handle = parse_handle(line); break;
    default:
      if (r->group.code == 0 || r->group.code == 2) {
        // Only codes 0 and 2 lose trailing spaces, so "LINE  " compares equal to "LINE"; other
        // strings keep theirs.
        size_t n = std::strlen(line);
        while (n > 0 && line[n - 1] == ' ') line[--n] = '\0';
      }
      break;
  }
  return 1;
}

int read_binary_group(dxf_reader* r)
{
  int code;
  // Codes take two bytes when the probe at opening found so or the release is above 4. Otherwise a
  // code is one byte, with 255 announcing a two-byte code: FF E8 03 gives 1000. A release of -1
  // leaves the choice to the probe.
  if (r->two_byte_codes || r->release > 4) {
    int16_t c;
    if (!raw_read_short(r->fp, &c)) return 0;
    code = c;
  } else {
    int c = std::fgetc(r->fp);
    if (c == EOF) return 0;
    code = c;
    if (c == 255) {
      int16_t c2;
      if (!raw_read_short(r->fp, &c2)) return 0;
      code = c2;
    }
  }
  r->group.code = int16_t(code);
  char* text = r->line;
  // Emptied so that a numeric group does not show the string of the group before it.
  text[0] = '\0';
  r->group.text = text;
  switch (dxf_value_kind_of(code)) {
    case DXV_REAL: return raw_read_double(r->fp, &r->group.real_value);
    case DXV_INT8: {
      int c = std::fgetc(r->fp);
      if (c == EOF) return 0;
      // The cast keeps the sign: byte FF becomes -1.
      r->group.int_value = int8_t(c);
      return 1;
    }
    case DXV_INT16: {
      int16_t v;
      if (!raw_read_short(r->fp, &v)) return 0;
      r->group.int_value = v;
      return 1;
    }
    case DXV_INT32: return raw_read_long(r->fp, &r->group.int_value);
    case DXV_HANDLE:
      if (!read_cstring(r->fp, text, DXF_LINE_BUFFER)) return 0;
      r->group.handle = parse_handle(text);
      return 1;
    // The length is a single byte, so at most 255 bytes follow; they fit the array here and, as
    // 510 hex digits and a terminator, the line buffer.
    case DXV_CHUNK: {
      int n = std::fgetc(r->fp);
      if (n == EOF) return 0;
      uint8_t bytes[256];
      if (std::fread(bytes, 1, size_t(n), r->fp) != size_t(n)) return 0;
      // Code 1004 keeps its raw bytes and leaves the text empty; other chunks become hex text,
      // byte 3A giving "3A". The text path fills no bytes for 1004.
      if (code == 1004) {
        r->group.byte_count = n;
        std::memcpy(r->group.bytes, bytes, size_t(n));
        return 1;
      }
      static const char digits[] = "0123456789ABCDEF";
      for (int i = 0; i < n; ++i) {
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
      }
      text[2 * n] = '\0';
      return 1;
    }
    default: break;
  }
  return read_cstring(r->fp, text, DXF_LINE_BUFFER);
}

}  // namespace

int dxf_reader_open(dxf_reader* r, const char* path)
{
  // Closing first releases an earlier file, so the reader's pointers must be null or valid on
  // entry.
  dxf_reader_close(r);
  r->binary = 0;
  r->two_byte_codes = 0;
  r->release = -1;
  r->group = dxf_group{};
  r->line = static_cast<char*>(std::calloc(DXF_LINE_BUFFER, 1));
  if (!r->line) return tk_fail(TKE_NO_MEMORY);
  r->group.text = r->line;
  r->fp = std::fopen(path, "rb");
  if (!r->fp) return tk_fail(TKE_OPEN_FAILED);
  char head[22];
  if (std::fread(head, 1, 22, r->fp) == 22 && std::memcmp(head, "AutoCAD Binary DXF\r\n\x1a", 21) == 0) {
    r->binary = 1;
    // Two-byte codes: the first group 0 of "SECTION" is 00 00 then the text.
    int a = std::fgetc(r->fp), b = std::fgetc(r->fp);
    // With one-byte codes the second byte is already the "S" of "SECTION", so the test fails.
    r->two_byte_codes = (a == 0 && b == 0);
    std::fseek(r->fp, 22, SEEK_SET);
  } else {
    std::fseek(r->fp, 0, SEEK_SET);
  }
  return 1;
}

// Pointers are nulled after release, so closing twice does no harm.
void dxf_reader_close(dxf_reader* r)
{
  if (r->fp) std::fclose(r->fp);
  r->fp = nullptr;
  std::free(r->line);
  r->line = nullptr;
  r->group.text = nullptr;
}

int dxf_read_line(dxf_reader* r)
{
  char* line = r->line;
  size_t n = 0;
  int c;
  for (;;) {
    c = std::fgetc(r->fp);
    if (c == EOF) {
      // A last line without a newline still counts; only end of file with nothing read returns 0.
      if (n == 0) return 0;
      break;
    }
    if (c == '\n') break;
    if (n < DXF_LINE_BUFFER - 1) line[n++] = char(c);
  }
  line[n] = '\0';
  // The length is tested before control characters are cut, so a carriage return counts towards
  // the limit.
  if (n >= 2051) return fail_line(TKE_DXF_LINE_TOO_LONG);
  for (size_t i = 0; i < n; ++i) {
    // The file is opened in binary mode, so this cut also drops the carriage return of a CR LF
    // ending. The unsigned cast keeps bytes of 128 and up from looking like control characters.
    if ((uint8_t)line[i] < 32 && line[i] != '\t') {
      line[i] = '\0';
      break;
    }
  }
  return 1;
}

int dxf_read_group(dxf_reader* r)
{
  do {
    if (!(r->binary ? read_binary_group(r) : read_text_group(r))) return 0;
  } while (r->group.code == 999);
  return 1;
}

double valid_double(double v)
{
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  // The 11 exponent bits: 1.0 has 0x3FF and passes. Negative zero comes out as plain 0.0.
  unsigned e = unsigned((bits >> 52) & 0x7FF);
  return (e == 0 || e == 0x7FF) ? 0.0 : v;
}

int raw_read_double(FILE* fp, double* v)
{
  uint8_t b[8];
  if (std::fread(b, 1, 8, fp) != 8) return 0;
  uint64_t bits = 0;
  // Starting from the last byte makes the result independent of the host's byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | b[i];
  std::memcpy(v, &bits, 8);
  *v = valid_double(*v);
  return 1;
}

int raw_read_long(FILE* fp, int32_t* v)
{
  uint8_t b[4];
  if (std::fread(b, 1, 4, fp) != 4) return 0;
  *v = int32_t(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24));
  return 1;
}

int raw_read_short(FILE* fp, int16_t* v)
{
  uint8_t b[2];
  if (std::fread(b, 1, 2, fp) != 2) return 0;
  *v = int16_t(b[0] | (b[1] << 8));
  return 1;
}

// Nothing checks the length: the caller must have 8 bytes left at *cursor.
double mem_read_double(const uint8_t** cursor)
{
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | (*cursor)[i];
  *cursor += 8;
  double v;
  std::memcpy(&v, &bits, 8);
  return valid_double(v);
}

void mem_read_2d(const uint8_t** cursor, double out[2])
{
  out[0] = mem_read_double(cursor);
  out[1] = mem_read_double(cursor);
}

void mem_read_3d(const uint8_t** cursor, double out[3])
{
  out[0] = mem_read_double(cursor);
  out[1] = mem_read_double(cursor);
  out[2] = mem_read_double(cursor);
}

// Seven bits per byte, lowest first, while the top bit is set; the last byte holds six bits and
// the sign in 0x40. 85 41 gives 5 + 128 = 133, negated to -133. Five bytes without a last one fail
// and leave *v alone.
int mc_read_signed(FILE* fp, int32_t* v)
{
  uint32_t value = 0;
  int shift = 0;
  for (int i = 0; i < 5; ++i) {
    int c = std::fgetc(fp);
    if (c == EOF) return 0;
    if (c & 0x80) {
      value |= uint32_t(c & 0x7F) << shift;
      shift += 7;
      continue;
    }
    value |= uint32_t(c & 0x3F) << shift;
    *v = (c & 0x40) ? -int32_t(value) : int32_t(value);
    return 1;
  }
  return 0;
}

int dwg_check_file(const char* path, int mode)
{
  FILE* fp = std::fopen(path, "rb");
  // The comma turns tk_fail's 0 into 1, which here means an error was found.
  if (!fp) return tk_fail(TKE_OPEN_FAILED), 1;
  uint8_t head[24];
  size_t got = std::fread(head, 1, 24, fp);
  g_tk.error = 0;
  int16_t release = got >= 6 ? release_code_of(reinterpret_cast<const char*>(head)) : -1;
  int result = -1;
  if (release >= 5) {
    std::fclose(fp);
    std::vector<uint8_t> image;
    if (!r13_read_file(path, &image)) return 1;
    return r13_check_image(image, mode);
  } else if (release == 4 || (got >= 0x13 && head[0x11] == 0xCD)) {
    result = 0;
    // Both bytes must match for the full check; otherwise the result stays 0 without the image
    // being read.
    if (got >= 0x13 && head[0x11] == 0xCD && head[0x12] == 0) {
      std::vector<uint8_t> image;
      std::fseek(fp, 0, SEEK_END);
      int64_t n = std::ftell(fp);
      if (n > 0 && n < (int64_t(1) << 30)) {
        image.resize(size_t(n));
        std::fseek(fp, 0, SEEK_SET);
        // A short read passes on an empty image instead of a partly filled one, as does a file of
        // 1 GiB or more.
        if (std::fread(image.data(), 1, image.size(), fp) != image.size()) image.clear();
      }
      result = r12_check_image(image, mode);
    }
  }
  std::fclose(fp);
  return result;
}
