// Parsing of SHX images into font slots.
#include "glyphwright/engine/shx_reader.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "glyphwright/engine/fonts_list.h"
#include "glyphwright/engine/shx_program.h"
#include "glyphwright/gw_errors.h"
#include "platform/fs/fs.h"

#include <unistd.h>

// Turns the bytes of an SHX file into a filled font slot. The stream reader checks the header line
// and a size limit before it allocates the image; the header text then picks one of three index
// layouts, whose parser passes each definition through one shared bounds and end-byte check and
// records it by offset. Only then are the code tables built and the slot given its final status.
// Inner functions report through an optional error string, which the two entry points taking a
// slot number copy into g_shx_reader.
shx_reader_state g_shx_reader;

namespace {

uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const uint8_t* p)
{
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

int fail_read(std::string* error, int code, const char* format, ...)
{
  char text[400];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  if (error) *error = text;
  return code;
}

// Checks a definition at [offset, offset + length) and records it. A program must hold its
// name's 0 and end with the end byte 0; the font information needs three bytes after the name.
int add_def(const uint8_t* data, size_t size, uint16_t code, size_t offset, size_t length,
            int is_info, font_slot* slot, std::string* error)
{
  // The offset is compared first so that size - offset cannot wrap. With 100 bytes, offset 90 and
  // length 20, 20 > 10 is refused without forming a sum that could overflow.
  if (length == 0 || offset > size || length > size - offset)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "shape %u: definition of %u bytes at %u lies past the end of the file (%u bytes)",
                unsigned(code), unsigned(length), unsigned(offset), unsigned(size));
  const uint8_t* def = data + offset;
  const void* zero = std::memchr(def, 0, length);
  if (!zero)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "shape %u: name without its terminating 0", unsigned(code));
  // The search stays inside the definition, so name_length is at most length - 1 and the
  // subtractions below cannot wrap. A length of 10 with the name AB gives name_length 2 and 7
  // bytes of content after the 0.
  size_t name_length = size_t(static_cast<const uint8_t*>(zero) - def);
  if (is_info) {
    // read_info reads three bytes without a check of its own and relies on this one.
    if (length - name_length - 1 < 3)
      return fail_read(error, GW_ERR_SHX_CORRUPT, "font information record too short (%u bytes)", unsigned(length));
  } else if (!program_terminated(def + name_length + 1, uint32_t(length - name_length - 1),
                                 slot->unifont ? GW_PROGRAM_UNIFONT
                                 : slot->bigfont ? GW_PROGRAM_BIGFONT : GW_PROGRAM_SHAPES)) {
    return fail_read(error, GW_ERR_SHX_CORRUPT, "shape %u: definition without its end byte 0", unsigned(code));
  }
  gw_shape_def entry;
  entry.code = code;
  // Offsets count from the start of the whole image and point at the name; the length covers the
  // name and its 0 as well as the content.
  entry.offset = uint32_t(offset);
  entry.length = uint32_t(length);
  entry.name_length = uint32_t(name_length);
  slot->defs.push_back(entry);
  return GW_OK;
}

void read_info(const uint8_t* data, font_slot* slot, const gw_shape_def& def)
{
  const uint8_t* p = data + def.offset;
  slot->description.assign(reinterpret_cast<const char*>(p), def.name_length);
  const uint8_t* b = p + def.name_length + 1;
  uint32_t count = def.length - def.name_length - 1;
  slot->has_info = true;
  // The extended layout is told apart by a 0 in the second byte and at least five bytes. There 8 0
  // 2 6 0 gives above 8, modes 2 and below 6, while the plain 8 2 0 gives above 8, below 2 and
  // modes 0.
  if (slot->bigfont && count >= 5 && b[1] == 0) {
    slot->extended_info = true;
    slot->above = b[0];
    slot->below = b[3];
    slot->modes = b[2];
  } else {
    slot->above = b[0];
    slot->below = b[1];
    slot->modes = b[2];
  }
  if (slot->bigfont) slot->char_height = b[0];
}

// The index holds only codes and lengths, so each definition's place is the running sum of the
// lengths before it. h is the position just after the 0x1A, as in the other two parsers.
int parse_shapes(const uint8_t* data, size_t size, size_t h, font_slot* slot, std::string* error)
{
  if (size < h + 6) return fail_read(error, GW_ERR_SHX_CORRUPT, "file ends inside the shape header");
  slot->first_code = le16(data + h);
  slot->last_code = le16(data + h + 2);
  size_t n = le16(data + h + 4);
  size_t index_end = h + 6 + 4 * n;
  if (index_end > size)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "index of %u shapes runs past the end of the file", unsigned(n));
  size_t offset = index_end;
  for (size_t i = 0; i < n; ++i) {
    uint16_t code = le16(data + h + 6 + 4 * i);
    // Read as signed, so a stored 0x8000 becomes -32768 and is refused along with 0;
    // font_size_bound counts on the resulting maximum of 32767.
    int16_t length = int16_t(le16(data + h + 8 + 4 * i));
    if (length <= 0)
      return fail_read(error, GW_ERR_SHX_CORRUPT, "shape %u has the length %d", unsigned(code), int(length));
    // Only the first record of code 0 is font information. read_info sets has_info, so a later
    // code 0 is checked as an ordinary shape program.
    int is_info = code == 0 && !slot->has_info;
    int rc = add_def(data, size, code, offset, size_t(length), is_info, slot, error);
    if (rc != GW_OK) return rc;
    if (is_info) read_info(data, slot, slot->defs.back());
    offset += size_t(length);
  }
  slot->tail.assign(reinterpret_cast<const char*>(data + offset), size - offset);
  slot->shapes_file = !slot->has_info;
  return GW_OK;
}

int parse_unifont(const uint8_t* data, size_t size, size_t h, font_slot* slot, std::string* error)
{
  if (size < h + 6) return fail_read(error, GW_ERR_SHX_CORRUPT, "file ends inside the unifont header");
  uint32_t count = le32(data + h);
  size_t info_length = le16(data + h + 4);
  if (count == 0) return fail_read(error, GW_ERR_SHX_CORRUPT, "unifont with a record count of 0");
  // The information record has no code of its own and is entered as code 0. It is included in
  // count, which is why the loop starts at 1 and a count of 0 is refused.
  int rc = add_def(data, size, 0, h + 6, info_length, 1, slot, error);
  if (rc != GW_OK) return rc;
  read_info(data, slot, slot->defs.back());
  size_t pos = h + 6 + info_length;
  for (uint32_t i = 1; i < count; ++i) {
    if (size < 4 || pos > size - 4)
      return fail_read(error, GW_ERR_SHX_CORRUPT, "record %u of %u lies past the end of the file", unsigned(i), unsigned(count));
    uint16_t code = le16(data + pos);
    size_t length = le16(data + pos + 2);
    rc = add_def(data, size, code, pos + 4, length, 0, slot, error);
    if (rc != GW_OK) return rc;
    pos += 4 + length;
  }
  slot->tail.assign(reinterpret_cast<const char*>(data + pos), size - pos);
  return GW_OK;
}

// Unlike the other layouts, each index entry gives an absolute file offset, so definitions may
// come in any order, leave gaps or share bytes.
int parse_bigfont(const uint8_t* data, size_t size, size_t h, font_slot* slot, std::string* error)
{
  if (size < h + 6) return fail_read(error, GW_ERR_SHX_CORRUPT, "file ends inside the bigfont header");
  slot->header_word = le16(data + h);
  int entries = int16_t(le16(data + h + 2));
  int ranges = int16_t(le16(data + h + 4));
  if (entries < 0 || ranges < 0)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "bigfont with %d entries and %d ranges", entries, ranges);
  size_t pos = h + 6;
  if (size_t(ranges) * 4 > size - pos)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "escape ranges run past the end of the file");
  for (int i = 0; i < ranges; ++i, pos += 4)
    slot->escape_ranges.push_back(gw_escape_range{le16(data + pos), le16(data + pos + 2)});
  if (size_t(entries) * 8 > size - pos)
    return fail_read(error, GW_ERR_SHX_CORRUPT, "index of %d entries runs past the end of the file", entries);
  size_t data_start = pos + size_t(entries) * 8;
  size_t end = data_start;
  for (int i = 0; i < entries; ++i, pos += 8) {
    uint16_t code = le16(data + pos);
    size_t length = le16(data + pos + 2);
    size_t offset = le32(data + pos + 4);
    if (offset < data_start)
      return fail_read(error, GW_ERR_SHX_CORRUPT, "shape %u points into the index", unsigned(code));
    int is_info = code == 0 && !slot->has_info;
    int rc = add_def(data, size, code, offset, length, is_info, slot, error);
    if (rc != GW_OK) return rc;
    if (is_info) read_info(data, slot, slot->defs.back());
    // Entries need not be in file order, so the tail starts at the highest end seen. Definitions
    // at 100 to 120 and then 60 to 80 leave end at 120.
    end = std::max(end, offset + length);
  }
  slot->tail.assign(reinterpret_cast<const char*>(data + end), size - end);
  return GW_OK;
}

// A header line as its bytes in hex, with its printable characters in quotes after them:
// 41 43 1A... names even a header of control characters.
std::string header_bytes_text(const std::string& header)
{
  std::string hex, shown;
  char byte[4];
  for (size_t i = 0; i < header.size(); ++i) {
    unsigned char c = (unsigned char)header[i];
    std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", c);
    hex += byte;
    shown += c >= 32 && c < 127 ? char(c) : '.';
  }
  return "(bytes " + (hex.empty() ? std::string("none") : hex) + ", \"" + shown + "\")";
}

// The header line: the bytes before the 0x1A that ends it within the first 33 bytes. Sets *h
// to the position of the 0x1A.
int check_header_line(const uint8_t* data, size_t size, size_t* h, std::string* error)
{
  if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0x27 && data[3] == 0x0A)
    return fail_read(error, GW_ERR_SHX_REFUSED, "the file starts with the bytes 00 00 27 0A and is not a shape font");
  // One more than the longest line, to take in the 0x1A itself: a mark at index 32 is accepted,
  // one at index 33 is not.
  size_t limit = std::min(size, size_t(GW_SHX_HEADER_MAX + 1));
  const void* mark = (data && limit) ? std::memchr(data, 0x1A, limit) : nullptr;
  if (!mark) {
    std::string first = header_bytes_text(std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 16)));
    if (size <= GW_SHX_HEADER_MAX)
      return fail_read(error, GW_ERR_SHX_HEADER, "not a shape font: the file (%u bytes) is too short for a header line %s",
                  unsigned(size), first.c_str());
    return fail_read(error, GW_ERR_SHX_HEADER,
                "not a shape font: no header line ending within the first %d characters; it starts %s",
                GW_SHX_HEADER_MAX, first.c_str());
  }
  *h = size_t(static_cast<const uint8_t*>(mark) - data);
  return GW_OK;
}

// Bytes allowed after the last definition (padding of old copies).
const uint64_t kTailRoom = 65536;

// The largest file a font of this header can be: its index with every definition of the
// greatest length the index can give, plus room for a tail. `head` holds the header line,
// its 0x1A at `h` and the six bytes after it.
uint64_t font_size_bound(const uint8_t* head, size_t h)
{
  // Here h is the position of the 0x1A itself, one less than what the parsers get, so the fixed
  // header fields start at h + 1 and end before h + 7.
  const uint8_t* p = head + h + 1;
  uint64_t start = h + 7;
  std::string header_text(reinterpret_cast<const char*>(head), h);
  int type = shx_type_of_header(header_text);
  if (type == GW_SHX_UNIFONT) {
    // Without the cap a damaged 32-bit count would push the limit so high that it refuses next to
    // nothing.
    uint64_t records = std::min<uint64_t>(le32(p), 65537);  // the information and every 16-bit code
    uint64_t info = le16(p + 4);
    // The information is counted in records but sized by its own field, so it is taken out of the
    // product; the test for 0 stops the subtraction from wrapping.
    return start + info + (records > 0 ? records - 1 : 0) * (4 + 65535) + kTailRoom;
  }
  if (type == GW_SHX_BIGFONT) {
    uint64_t entries = int16_t(le16(p + 2)) < 0 ? 0 : le16(p + 2);
    uint64_t ranges = int16_t(le16(p + 4)) < 0 ? 0 : le16(p + 4);
    return start + ranges * 4 + entries * (8 + 65535) + kTailRoom;
  }
  uint64_t shapes = le16(p + 4);
  // Unknown headers are measured this way too, since they are parsed with the shapes layout. With
  // h 24 and two shapes the limit is 31 + 2 * 32771 + 65536 = 131109 bytes.
  return start + shapes * (4 + 32767) + kTailRoom;  // lengths are positive 16-bit signed values
}

// Reads a font image from an open stream. The header line is read and checked first; the
// rest only when the file is no larger than a font with that header can be.
int read_font_image(std::FILE* stream, std::string* image, std::string* error)
{
  image->clear();
  if (!stream || std::fseek(stream, 0, SEEK_END) != 0)
    return fail_read(error, GW_ERR_OPEN_INPUT, "cannot read the font file");
  long long size = ftello(stream);
  if (size < 0 || std::fseek(stream, 0, SEEK_SET) != 0) return fail_read(error, GW_ERR_OPEN_INPUT, "cannot read the font file");
  uint8_t head[GW_SHX_HEADER_MAX + 7];
  size_t want = size_t(std::min<long long>(size, sizeof head));
  if (std::fread(head, 1, want, stream) != want) return fail_read(error, GW_ERR_OPEN_INPUT, "cannot read the font file");
  size_t h = 0;
  int rc = check_header_line(head, want, &h, error);
  if (rc != GW_OK) return rc;
  if (want >= h + 7) {
    uint64_t bound = font_size_bound(head, h);
    if (uint64_t(size) > bound)
      return fail_read(error, GW_ERR_SHX_CORRUPT,
                  "the file holds %lld bytes, more than a font with this header and index can (%llu)", size,
                  (unsigned long long)bound);
  }
  // The head bytes are already consumed from the stream, so they are copied and only the remainder
  // is read behind them: for 1000 bytes, 39 are copied and 961 read at index 39.
  image->assign(reinterpret_cast<const char*>(head), want);
  image->resize(size_t(size));
  size_t rest = size_t(size) - want;
  if (rest && std::fread(&(*image)[want], 1, rest, stream) != rest) {
    image->clear();
    return fail_read(error, GW_ERR_OPEN_INPUT, "cannot read the font file");
  }
  return GW_OK;
}

// Clears what a read fills, keeping the slot's name, path, status and companion slot.
void clear_keeping_identity(font_slot* slot)
{
  std::string name = slot->file_name, path = slot->found_path;
  int standard = slot->standard_slot;
  font_slot_clear(slot);
  slot->file_name = name;
  slot->found_path = path;
  slot->status = GW_SLOT_REGISTERED;  // loaded again only by a successful read
  slot->standard_slot = standard;
}

}  // namespace

int shx_type_of_header(const std::string& header_text)
{
  // Only the start is compared, so line-end characters after the version do not matter. A header
  // such as AutoCAD-86 shapes 1.1 matches none and becomes GW_SHX_OTHER.
  auto starts = [&](const char* text) { return header_text.compare(0, std::strlen(text), text) == 0; };
  if (starts("AutoCAD-86 bigfont 1.0")) return GW_SHX_BIGFONT;
  if (starts("AutoCAD-86 unifont 1.0")) return GW_SHX_UNIFONT;
  if (starts("AutoCAD-86 shapes 1.0")) return GW_SHX_SHAPES;
  return GW_SHX_OTHER;
}

int parse_shx_image(const uint8_t* data, size_t size, font_slot* slot, int keep_bytes,
                    std::string* error)
{
  // The parsers append to defs and escape_ranges and test has_info, so remains of an earlier font
  // would mix with the new one.
  clear_keeping_identity(slot);
  slot->file_size = (long long)size;

  size_t h = 0;
  int head_rc = check_header_line(data, size, &h, error);
  if (head_rc != GW_OK) return head_rc;
  // Must come before h is advanced: until then h is also the length of the line.
  slot->header_line.assign(reinterpret_cast<const char*>(data), h);
  slot->shx_type = shx_type_of_header(slot->header_line);
  slot->bigfont = slot->shx_type == GW_SHX_BIGFONT;
  slot->unifont = slot->shx_type == GW_SHX_UNIFONT;
  ++h;

  int rc;
  if (slot->unifont) rc = parse_unifont(data, size, h, slot, error);
  else if (slot->bigfont) rc = parse_bigfont(data, size, h, slot, error);
  else rc = parse_shapes(data, size, h, slot, error);
  // An unknown header is still tried as shapes. If that fails, the header is the likelier cause
  // and is put before the message, except for other 1.x shapes headers, whose family is known.
  if (rc != GW_OK && slot->shx_type == GW_SHX_OTHER && error &&
      slot->header_line.compare(0, 20, "AutoCAD-86 shapes 1.") != 0)
    *error = "unknown font header " + header_bytes_text(slot->header_line) + ": " + *error;
  if (rc != GW_OK) {
    // The font is left without shapes; its name, path and header line stay.
    std::string header = slot->header_line;
    int type = slot->shx_type;
    clear_keeping_identity(slot);
    slot->header_line = header;
    slot->shx_type = type;
    return rc;
  }

  for (const gw_shape_def& def : slot->defs) slot->codes.push_back(def.code);
  // by_code lists indexes into defs in ascending code order. The stable sort keeps file order
  // among equal codes and unique keeps the first, so codes 65, 0, 66, 65 give 1, 0, 3, 2 and then
  // 1, 0, 2.
  slot->by_code.resize(slot->defs.size());
  for (uint32_t i = 0; i < slot->by_code.size(); ++i) slot->by_code[i] = i;
  std::stable_sort(slot->by_code.begin(), slot->by_code.end(),
                   [slot](uint32_t a, uint32_t b) { return slot->defs[a].code < slot->defs[b].code; });
  slot->by_code.erase(std::unique(slot->by_code.begin(), slot->by_code.end(),
                                  [slot](uint32_t a, uint32_t b) { return slot->defs[a].code == slot->defs[b].code; }),
                      slot->by_code.end());
  // One entry per definition, in step with defs, so all can share an index. The values are zeros
  // here; the reader does not measure shapes.
  slot->widths.assign(slot->defs.size(), 0.0);
  slot->left_offsets.assign(slot->defs.size(), 0.0);
  slot->right_extents.assign(slot->defs.size(), 0.0);
  if (keep_bytes) {
    slot->bytes.assign(data, data + size);
    slot->status = GW_SLOT_LOADED;
  } else {
    slot->status = GW_SLOT_HEADER;
  }
  if (error) error->clear();
  return GW_OK;
}

namespace {
// A file to read, opened only when it is a regular file: a FIFO or a device would block the read.
std::FILE* openRegularFile(const char* path)
{
  const int fd = path && *path ? fs_open_regular_read(path) : -1;
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  // A successful fdopen takes over the descriptor, and fclose then closes it; after a failure it
  // still has to be closed here.
  if (!file) close(fd);
  return file;
}
}  // namespace

int read_whole_file(const char* path, std::string* out)
{
  out->clear();
  std::FILE* file = openRegularFile(path);
  if (!file) return GW_ERR_OPEN_INPUT;
  // Room for the whole file at once when its size is known: the text is not regrown as it
  // is read.
  if (std::fseek(file, 0, SEEK_END) == 0) {
    long size = std::ftell(file);
    if (size > 0) {
      try {
        out->reserve(size_t(size));
      } catch (const std::exception&) {
      }
    }
    std::rewind(file);
  }
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out->append(buffer, got);
  int bad = std::ferror(file);
  std::fclose(file);
  return bad ? GW_ERR_OPEN_INPUT : GW_OK;
}

int read_shx_file(const char* path, std::string* image, std::string* error)
{
  image->clear();
  std::FILE* file = openRegularFile(path);
  if (!file) {
    if (error) *error = std::string("cannot open ") + (path ? path : "");
    return GW_ERR_OPEN_INPUT;
  }
  int rc = read_font_image(file, image, error);
  std::fclose(file);
  return rc;
}

namespace {

void set_last_error(const std::string& text)
{
  // The text goes through %s because it may hold a path with percent signs; anything past 511
  // characters is cut.
  std::snprintf(g_shx_reader.last_error, sizeof g_shx_reader.last_error, "%s", text.c_str());
}

}  // namespace

int read_shx_header(fonts_list_state* fonts, int slot, std::FILE* stream)
{
  if (!fonts || slot < 0 || slot >= GW_FONT_SLOTS) {
    set_last_error("no such font slot");
    return GW_ERR_NO_SLOT;
  }
  std::string image, error;
  font_slot* target = &fonts->slots[slot];
  // count covers the highest slot used, so slot 5 makes it at least 6, and this holds even when
  // the read below fails.
  fonts->count = std::max(fonts->count, slot + 1);
  int rc = read_font_image(stream, &image, &error);
  if (rc != GW_OK) {
    // parse_shx_image clears the slot itself, but it is not reached on this path.
    clear_keeping_identity(target);
    set_last_error(error);
    return rc;
  }
  // The whole image is parsed even though its bytes are not kept, because each definition must be
  // checked to its end byte.
  rc = parse_shx_image(reinterpret_cast<const uint8_t*>(image.data()), image.size(), target, 0, &error);
  set_last_error(error);
  return rc;
}

int load_shx_font(fonts_list_state* fonts, int slot, const char* path)
{
  if (!fonts || slot < 0 || slot >= GW_FONT_SLOTS) {
    set_last_error("no such font slot");
    return GW_ERR_NO_SLOT;
  }
  font_slot* target = &fonts->slots[slot];
  fonts->count = std::max(fonts->count, slot + 1);
  std::string image, error;
  int rc = read_shx_file(path, &image, &error);
  if (rc != GW_OK) {
    set_last_error(error);
    target->defs.clear();
    target->codes.clear();
    target->bytes.clear();
    target->by_code.clear();
    if (target->status == GW_SLOT_UNUSED) target->status = GW_SLOT_REGISTERED;
    return rc;
  }
  // Set before parsing, because the clearing there carries found_path over. A null path cannot get
  // here, as the open has already failed for it.
  target->found_path = path;
  rc = parse_shx_image(reinterpret_cast<const uint8_t*>(image.data()), image.size(), target, 1, &error);
  set_last_error(error);
  return rc;
}
