// The compiler: SHP text to SHX bytes.
#include "glyphwright/engine/shp_compiler.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "glyphwright/engine/shx_layout.h"
#include "glyphwright/engine/shx_program.h"
#include "glyphwright/gw_errors.h"

namespace {

// One number of a definition as written.
struct source_value {
  long value;         // the number
  // Kept apart because a long cannot tell -0 from 0. It is set for "-0" and "-000", but not for
  // "-010", which is -16.
  int negative_zero;  // written as "-0..."
  int line;           // source line
};

// One shape header with its compiled program. The length is what the header claims;
// compile_program checks it against the bytes produced.
struct source_shape {
  int line;            // line of the header
  long code;           // shape code
  long length;         // length field: bytes of the program
  std::string name;    // name as written
  bool is_info;        // font information record
  std::vector<uint8_t> program;  // compiled bytes
  int compile_rc;      // result of compiling its values (GW_OK or the error code)
};

// Formats the message with its line number and returns the syntax error code, so that callers can
// write "return fail(...)". Overlong text is cut to the buffer; error must not be null.
int fail(std::string* error, int line, const char* format, ...)
{
  char text[400];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  char full[480];
  std::snprintf(full, sizeof full, "line %d: %s", line, text);
  *error = full;
  return GW_ERR_SHP_SYNTAX;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string trim(const std::string& text)
{
  size_t a = 0, b = text.size();
  while (a < b && blank(text[a])) ++a;
  while (b > a && blank(text[b - 1])) --b;
  return text.substr(a, b - a);
}

// A number of n characters at s, without blanks around it: decimal, or hexadecimal when
// written with a leading 0; an optional sign.
int parse_number_at(const char* s, size_t n, long* value, int* negative_zero)
{
  bool negative = false;
  size_t i = 0;
  if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  // Empty text or a lone sign is no number. The outputs are written only on success.
  if (i >= n) return 0;
  // A lone 0 stays decimal, while a 0 with more behind it selects hexadecimal: "10" is ten, "010"
  // is sixteen and "-0A" is -10.
  int base = (s[i] == '0' && n - i > 1) ? 16 : 10;
  if (base == 16) ++i;
  long v = 0;
  for (; i < n; ++i) {
    int c = s[i], d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return 0;
    v = v * base + d;
    // Checked after every digit, so the next multiplication by 16 cannot overflow even a 32-bit
    // long.
    if (v > 0xFFFFFF) return 0;
  }
  *value = negative ? -v : v;
  *negative_zero = negative && v == 0;
  return 1;
}

// A number written with blanks around it, or none.
int parse_number(const std::string& token, long* value, int* negative_zero)
{
  size_t a = 0, b = token.size();
  while (a < b && blank(token[a])) ++a;
  while (b > a && blank(token[b - 1])) --b;
  return parse_number_at(token.data() + a, b - a, value, negative_zero);
}

// Splits a data line into numbers: commas and line ends separate, parentheses group only
// for the eye (they count as blanks). One empty item at the end of a line (a trailing comma)
// is allowed. The values are read in place: data lines are most of a font's source.
int parse_values(const std::string& line, int line_no, std::vector<source_value>* out, std::string* error)
{
  // Parentheses are dropped only at the ends of an item: "(1,2),3" gives 1, 2 and 3, but "1(2" is
  // refused as not a number.
  auto value_blank = [](char c) { return blank(c) || c == '(' || c == ')'; };
  const char* s = line.data();
  const size_t size = line.size();
  size_t pos = 0;
  // The bound includes size so that the empty item after a trailing comma is reached and handled
  // like any last item.
  while (pos <= size) {
    const void* found = std::memchr(s + pos, ',', size - pos);
    bool last = found == nullptr;
    size_t a = pos, b = last ? size : size_t(static_cast<const char*>(found) - s);
    size_t comma = b;
    while (a < b && value_blank(s[a])) ++a;
    while (b > a && value_blank(s[b - 1])) --b;
    // "1,2," ends quietly here and so does an empty line, but "1,,2" has an empty item before a
    // comma and is refused.
    if (a == b) {
      if (!last) return fail(error, line_no, "empty value in \"%s\"", trim(line).c_str());
      break;
    }
    source_value v{};
    v.line = line_no;
    if (!parse_number_at(s + a, b - a, &v.value, &v.negative_zero)) {
      std::string token(s + a, b - a);
      // The message shows the item with its parentheses as blanks, in the way they were read.
      for (char& c : token)
        if (c == '(' || c == ')') c = ' ';
      return fail(error, line_no, "'%s' is not a number", token.c_str());
    }
    out->push_back(v);
    if (last) break;
    pos = comma + 1;
  }
  return GW_OK;
}

const char* role_text(int role)
{
  switch (role) {
    case GW_ROLE_COMMAND: return "a command byte (0 to 255)";
    case GW_ROLE_U8: return "an unsigned byte (0 to 255)";
    case GW_ROLE_S8: return "a signed byte (-128 to 127)";
    case GW_ROLE_SPEC: return "an octant spec (-0127 to 0127 hex)";
    case GW_ROLE_CODE16: return "a shape code (0 to 65535)";
    default: return "a byte (-128 to 255)";
  }
}

// A shape code as the source writes it: decimal in shapes files, hex with a leading 0 in
// unifonts and bigfonts.
std::string code_text(int program_kind, long code)
{
  // Code 65 appears as 65 in a shapes file and as 00041 in the other kinds.
  char text[16];
  if (program_kind == GW_PROGRAM_SHAPES) std::snprintf(text, sizeof text, "%ld", code);
  else std::snprintf(text, sizeof text, "0%04lX", code);
  return text;
}

// Turns the values of one definition into program bytes and checks them against the header's
// length. Information records are plain bytes; other programs go through the walker, since the
// range allowed for a value depends on the commands before it.
int compile_program(source_shape* shape, const std::vector<source_value>& values, int program_kind,
                    std::string* error)
{
  std::string code = code_text(program_kind, shape->code);
  // What is missing at the end of a definition is reported at its last data line.
  int last_line = values.empty() ? shape->line : values.back().line;
  shape->program.clear();
  if (shape->is_info) {
    for (const source_value& v : values) {
      // "-0" is refused here as well, although its value is 0.
      if (v.value < 0 || v.value > 255 || v.negative_zero)
        return fail(error, v.line, "font information value %ld out of range (0 to 255)", v.value);
      shape->program.push_back(uint8_t(v.value));
    }
    if (shape->program.size() < 3)
      return fail(error, last_line, "font information needs above, below and modes bytes");
  } else {
    gw_program_walker walker;
    program_walker_init(&walker, program_kind);
    for (const source_value& v : values) {
      // The role must be asked before the value is fed, because feeding moves the walker on to the
      // next value.
      int role = program_walker_role(&walker);
      if (role == GW_ROLE_CODE16) {
        if (v.value < 0 || v.value > 65535 || v.negative_zero)
          return fail(error, v.line, "shape %s: value %ld out of range for %s", code.c_str(), v.value, role_text(role));
        // A two-byte code is stored high byte first, the order in which the interpreter reads it:
        // 321 becomes 1 and 65. The 16-bit fields of the file around it are written low byte
        // first.
        shape->program.push_back(uint8_t(v.value >> 8));
        shape->program.push_back(uint8_t(v.value & 0xFF));
      } else {
        uint8_t byte;
        if (!program_value_to_byte(role, v.value, v.negative_zero, &byte))
          return fail(error, v.line, "shape %s: value %ld out of range for %s", code.c_str(), v.value, role_text(role));
        shape->program.push_back(byte);
      }
      // The walker gets the number as written, not the byte made from it.
      program_walker_feed(&walker, int(v.value));
    }
    if (!walker.ended)
      return fail(error, last_line, "shape %s: definition is not terminated by the end byte 0", code.c_str());
  }
  // The length counts bytes, not values, so a 16-bit shape code adds two to it. The name and its
  // closing 0 are not included.
  if (long(shape->program.size()) != shape->length)
    return fail(error, shape->line, "shape %s: the length field says %ld bytes but the definition has %u",
                code.c_str(), shape->length, unsigned(shape->program.size()));
  return GW_OK;
}

// The keyword must be given in capitals; the line may use either case. A separator or the end of
// the line has to follow, so "*UNIFONTS" does not match "*UNIFONT".
bool starts_with_keyword(const std::string& line, const char* keyword)
{
  size_t n = std::strlen(keyword);
  if (line.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::toupper((unsigned char)line[i]) != keyword[i]) return false;
  return line.size() == n || line[n] == ',' || line[n] == ' ' || line[n] == '\t';
}

// Low byte first: 0x0102 is written as 02 01. Higher bits are dropped, so callers must have
// checked the range.
void put16(std::vector<uint8_t>* out, unsigned v)
{
  out->push_back(uint8_t(v & 0xFF));
  out->push_back(uint8_t(v >> 8 & 0xFF));
}
// The low half goes first, which makes the whole number little-endian.
void put32(std::vector<uint8_t>* out, uint32_t v)
{
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}
// Writes neither a length nor a closing 0; callers add what the format needs.
void put_text(std::vector<uint8_t>* out, const std::string& text)
{
  out->insert(out->end(), text.begin(), text.end());
}

}  // namespace

// Works in two passes: the lines are parsed and each shape compiled as its values end, then the
// shapes are checked together and written. No byte goes to *out before the last check has passed,
// so it is empty after a failure, and info is filled only on success.
int compile_shp_text(const std::string& text, std::vector<uint8_t>* out, gw_compile_info* info,
                     std::string* error)
{
  out->clear();
  int kind = GW_SOURCE_SHAPES;
  // Set by the first header of any sort, after which *UNIFONT and *BIGFONT are refused.
  bool kind_known = false;
  gw_layout_note note{};
  std::vector<source_shape> shapes;
  long bigfont_chars = 0;
  std::vector<long> ranges;
  int bigfont_line = 0;

  // Each shape is compiled as soon as its values are complete (at the next header or the end),
  // so that only one shape's values are held; what its compile found is reported in the same
  // order as before, after the whole source has parsed.
  std::vector<source_value> pending;  // values of the last shape
  int first_failure = -1;             // the first shape whose compile failed, and why
  std::string failure;
  auto compile_last = [&]() {
    if (shapes.empty()) return;
    source_shape& last = shapes.back();
    // The kind can be relied on here: only the first header can change it, and no shape is
    // compiled before a later header or the end of the text.
    int program_kind = kind == GW_SOURCE_UNIFONT ? GW_PROGRAM_UNIFONT
                       : kind == GW_SOURCE_BIGFONT ? GW_PROGRAM_BIGFONT
                                                   : GW_PROGRAM_SHAPES;
    std::string why;
    last.compile_rc = compile_program(&last, pending, program_kind, &why);
    // One message is enough, because the final check goes through the shapes in order and stops at
    // the first that failed.
    if (last.compile_rc != GW_OK && first_failure < 0) {
      first_failure = int(shapes.size() - 1);
      failure = why;
    }
    pending.clear();
  };
  size_t pos = 0;
  int line_no = 0;
  std::string line;  // one buffer for every line
  const size_t note_prefix = std::strlen(GW_LAYOUT_NOTE_PREFIX);
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    line.assign(text, pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    ++line_no;
    // Accepts sources with CR LF line ends as well as plain LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();

    // Must come before the tests for comments and data, and matches only at the very start of a
    // line. A later note that parses replaces an earlier one as a whole; one that does not is
    // passed over.
    if (line.compare(0, note_prefix, GW_LAYOUT_NOTE_PREFIX) == 0) {
      gw_layout_note parsed;
      if (layout_note_parse(line, &parsed)) note = parsed;
      continue;
    }
    size_t first = 0;
    while (first < line.size() && blank(line[first])) ++first;
    if (first == line.size() || line[first] == ';') continue;

    if (line[first] == '*') {
      std::string body = trim(line);
      bool unifont = starts_with_keyword(body, "*UNIFONT");
      bool bigfont = starts_with_keyword(body, "*BIGFONT");
      // Shapes already read would have been compiled under another kind, so a kind header is
      // accepted only in first place.
      if ((unifont || bigfont) && (kind_known || !shapes.empty()))
        return fail(error, line_no, "%s must be the first header of the file", unifont ? "*UNIFONT" : "*BIGFONT");
      if (bigfont) {
        kind = GW_SOURCE_BIGFONT;
        kind_known = true;
        bigfont_line = line_no;
        // 8 is the length of "*BIGFONT". Blanks become commas so that the first number may follow
        // the keyword after either separator; the commas this leaves in front are removed.
        std::string rest = body.substr(8);
        for (char& c : rest)
          if (c == ' ' || c == '\t') c = ',';
        while (!rest.empty() && rest[0] == ',') rest.erase(0, 1);
        std::vector<source_value> values;
        int rc = parse_values(rest, line_no, &values, error);
        if (rc != GW_OK) return rc;
        if (values.size() < 2) return fail(error, line_no, "*BIGFONT needs the character count and the range count");
        bigfont_chars = values[0].value;
        long count = values[1].value;
        if (bigfont_chars < 0 || bigfont_chars > 65535) return fail(error, line_no, "*BIGFONT character count out of range");
        // Each range is a start and an end, so one range needs four values in all: the two counts
        // and the pair. The sign is tested before the conversion to an unsigned size.
        if (count < 0 || size_t(count) * 2 != values.size() - 2)
          return fail(error, line_no, "*BIGFONT declares %ld escape ranges but gives %u values", count,
                      unsigned(values.size() - 2));
        for (size_t i = 2; i < values.size(); ++i) {
          if (values[i].value < 0 || values[i].value > 65535)
            return fail(error, line_no, "escape range value %ld out of range", values[i].value);
          ranges.push_back(values[i].value);
        }
        // This header describes the file and adds no shape record, unlike *UNIFONT, which becomes
        // the first record.
        continue;
      }
      source_shape shape{};
      shape.line = line_no;
      size_t c1 = body.find(',');
      if (unifont) {
        kind = GW_SOURCE_UNIFONT;
        kind_known = true;
        // The *UNIFONT line is kept as shape 0, so its data lines are compiled as font
        // information.
        shape.is_info = true;
        shape.code = 0;
      }
      if (c1 == std::string::npos)
        return fail(error, line_no, unifont ? "*UNIFONT needs a length and a name" : "unknown header \"%s\"", body.c_str());
      if (!unifont) {
        long code;
        int nz;
        if (!parse_number(body.substr(1, c1 - 1), &code, &nz))
          return fail(error, line_no, "unknown header \"%s\"", body.c_str());
        if (code < 0 || code > 65535) return fail(error, line_no, "shape code %ld out of range (0 to 65535)", code);
        shape.code = code;
        // In shapes files and bigfonts it is code 0 that marks the font information.
        shape.is_info = code == 0 && kind != GW_SOURCE_UNIFONT;
      }
      // The name is the rest of the raw line after the second comma, kept as written.
      std::string raw = line.substr(line.find('*'));
      size_t r1 = raw.find(',');
      // The first comma is known to exist from the check above; the second is optional, and
      // without it the rest is the length and the name stays empty.
      size_t r2 = raw.find(',', r1 + 1);
      std::string length_text = raw.substr(r1 + 1, r2 == std::string::npos ? std::string::npos : r2 - r1 - 1);
      int nz;
      if (!parse_number(length_text, &shape.length, &nz) || shape.length < 0)
        return fail(error, line_no, "bad length field \"%s\"", trim(length_text).c_str());
      shape.name = r2 == std::string::npos ? std::string() : raw.substr(r2 + 1);
      // In a unifont "noname" is treated as no name and stored empty, unless the layout note asks
      // to keep it.
      if (kind == GW_SOURCE_UNIFONT && !shape.is_info && shape.name == "noname" && !note.keep_noname)
        shape.name.clear();
      kind_known = true;
      // Has to run before the new shape is added, since it compiles the last shape in the list
      // with the values gathered so far.
      compile_last();
      shapes.push_back(shape);
      continue;
    }

    if (shapes.empty()) return fail(error, line_no, "data before the first shape header");
    // Only data lines lose what follows a semicolon; in a header it stays part of the name.
    size_t semicolon = line.find(';');
    if (semicolon != std::string::npos) line.erase(semicolon);
    // Values are appended, so a definition may run over as many lines as it likes.
    int rc = parse_values(line, line_no, &pending, error);
    if (rc != GW_OK) return rc;
  }
  // The last shape has no header after it that would trigger its compile.
  compile_last();

  if (shapes.empty()) return fail(error, line_no > 0 ? line_no : 1, "no shape definitions");
  int program_kind = kind == GW_SOURCE_UNIFONT ? GW_PROGRAM_UNIFONT
                     : kind == GW_SOURCE_BIGFONT ? GW_PROGRAM_BIGFONT
                                                 : GW_PROGRAM_SHAPES;
  // Maps each code to the line of its header, so that the message can name the first definition.
  std::unordered_map<long, int> seen;
  unsigned min_code = 0xFFFF, max_code = 0;
  for (size_t i = 0; i < shapes.size(); ++i) {
    source_shape& shape = shapes[i];
    auto found = seen.find(shape.code);
    if (found != seen.end())
      return fail(error, shape.line, "shape code %s is defined twice (first on line %d)",
                  code_text(program_kind, shape.code).c_str(), found->second);
    seen[shape.code] = shape.line;
    // Reported here and not while parsing, so a syntax error anywhere in the source, or a fault in
    // an earlier shape, takes precedence.
    if (shape.compile_rc != GW_OK) {
      *error = int(i) == first_failure ? failure : std::string();
      return shape.compile_rc;
    }
    // The stored size is the name, its closing 0 and the program. It goes into a 16-bit field,
    // hence the limit of 65535, with a lower one for shapes files.
    size_t length = shape.name.size() + 1 + shape.program.size();
    size_t limit = kind == GW_SOURCE_SHAPES ? 32767 : 65535;
    if (length > limit)
      return fail(error, shape.line, "shape %s: definition of %u bytes is too long (at most %u)",
                  code_text(program_kind, shape.code).c_str(),
                  unsigned(length), unsigned(limit));
    // Starting from 0xFFFF and 0, the first shape sets both ends of the code range.
    min_code = std::min(min_code, unsigned(shape.code));
    max_code = std::max(max_code, unsigned(shape.code));
  }
  if (kind == GW_SOURCE_UNIFONT && !shapes.front().is_info)
    return fail(error, shapes.front().line, "a unifont starts with its *UNIFONT header");
  if (kind == GW_SOURCE_BIGFONT && shapes.size() > 32767)
    return fail(error, bigfont_line, "too many shapes for a bigfont");
  if (kind == GW_SOURCE_UNIFONT && shapes.size() > 65535)
    return fail(error, shapes.back().line, "too many shapes for a unifont (at most 65534)");
  if (kind == GW_SOURCE_SHAPES && shapes.size() > 65535)
    return fail(error, shapes.back().line, "too many shapes");

  // Unifont records are written in code order after the font information.
  if (kind == GW_SOURCE_UNIFONT && !note.keep_order)
    std::stable_sort(shapes.begin() + 1, shapes.end(),
                     [](const source_shape& a, const source_shape& b) { return a.code < b.code; });

  std::string header = note.has_header ? note.header : shx_default_header(kind, max_code);
  // 0x1A marks the end of the header in the file, so it must not occur within it.
  if (header.size() > 32 || header.find('\x1a') != std::string::npos)
    return fail(error, 1, "layout note header line is longer than 32 characters");
  put_text(out, header);
  out->push_back(0x1A);

  // Writes exactly the number of bytes that def_length reports. The length fields and bigfont
  // offsets rest on this, so the two have to be changed together.
  auto def_bytes = [](const source_shape& shape, std::vector<uint8_t>* to) {
    put_text(to, shape.name);
    to->push_back(0);
    to->insert(to->end(), shape.program.begin(), shape.program.end());
  };
  auto def_length = [](const source_shape& shape) { return unsigned(shape.name.size() + 1 + shape.program.size()); };

  // The table of codes and lengths holds no offsets, so the definitions must follow in the same
  // order as their entries.
  if (kind == GW_SOURCE_SHAPES) {
    put16(out, note.has_first ? note.first_code : min_code);
    put16(out, note.has_last ? note.last_code : max_code);
    put16(out, unsigned(shapes.size()));
    for (const source_shape& shape : shapes) {
      put16(out, unsigned(shape.code));
      put16(out, def_length(shape));
    }
    for (const source_shape& shape : shapes) def_bytes(shape, out);
  } else if (kind == GW_SOURCE_UNIFONT) {
    // The count includes the font information record, which is written first and without a code.
    put32(out, uint32_t(shapes.size()));
    put16(out, def_length(shapes.front()));
    def_bytes(shapes.front(), out);
    // Here each definition directly follows its own code and length; there is no table in front.
    for (size_t i = 1; i < shapes.size(); ++i) {
      put16(out, unsigned(shapes[i].code));
      put16(out, def_length(shapes[i]));
      def_bytes(shapes[i], out);
    }
  } else {
    put16(out, unsigned(bigfont_chars));
    put16(out, unsigned(shapes.size()));
    put16(out, unsigned(ranges.size() / 2));
    for (long value : ranges) put16(out, unsigned(value));
    // Offsets count from the start of the file. An index entry takes 8 bytes (code 2, length 2,
    // offset 4), so with 60 bytes written and 2 shapes the first definition lies at 60 + 16 = 76.
    uint32_t offset = uint32_t(out->size() + 8 * shapes.size());
    for (const source_shape& shape : shapes) {
      put16(out, unsigned(shape.code));
      put16(out, def_length(shape));
      put32(out, offset);
      // The next definition starts where this one ends, so the definitions below must be written
      // in index order.
      offset += def_length(shape);
    }
    for (const source_shape& shape : shapes) def_bytes(shape, out);
  }
  put_text(out, note.has_tail ? note.tail : shx_default_tail(kind));
  if (info) {
    info->source_kind = kind;
    info->shape_count = int(shapes.size());
  }
  // Removes any text left from an earlier call, so an empty message goes with success.
  error->clear();
  return GW_OK;
}
