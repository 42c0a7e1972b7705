// Layout defaults and the layout note line.
#include "glyphwright/engine/shx_layout.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string shx_default_header(int source_kind, unsigned max_code)
{
  if (source_kind == GW_SOURCE_UNIFONT) return "AutoCAD-86 unifont 1.0\r\n";
  if (source_kind == GW_SOURCE_BIGFONT) return "AutoCAD-86 bigfont 1.0\r\n";
  // The highest code decides: 255 still gives 1.0, 256 gives 1.1. The other kinds ignore max_code.
  return max_code > 255 ? "AutoCAD-86 shapes 1.1\r\n" : "AutoCAD-86 shapes 1.0\r\n";
}

std::string shx_default_tail(int source_kind)
{
  return source_kind == GW_SOURCE_SHAPES ? "EOF" : "";
}

namespace {

// The result holds printable ASCII only, with no raw line end or inner quote that could break the
// note line.
std::string quote(const std::string& text)
{
  std::string out = "\"";
  // Read as unsigned, so bytes from 0x80 up reach the hex branch as 128 to 255 and not as negative
  // numbers.
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      out += '\\';
      out += char(c);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char hex[8];
      // Exactly two digits, as unquote expects: byte 0x1A becomes \x1A.
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

int hex_digit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at line[pos] (pos on the opening quote); advances pos past it.
int unquote(const std::string& line, size_t* pos, std::string* out)
{
  size_t i = *pos + 1;
  out->clear();
  while (i < line.size() && line[i] != '"') {
    char c = line[i++];
    if (c != '\\') {
      *out += c;
      continue;
    }
    // A backslash at the very end has nothing to escape, so the text is malformed.
    if (i >= line.size()) return 0;
    char e = line[i++];
    if (e == 'r') *out += '\r';
    else if (e == 'n') *out += '\n';
    else if (e == 'x') {
      // Both digits must lie inside the line; "\x4" at its end is refused.
      if (i + 1 >= line.size() + 0 || hex_digit(line[i]) < 0 || hex_digit(line[i + 1]) < 0) return 0;
      *out += char(hex_digit(line[i]) * 16 + hex_digit(line[i + 1]));
      i += 2;
    } else {
      *out += e;
    }
  }
  // The closing quote is missing. *pos moves only on success, though *out may hold part of the
  // text.
  if (i >= line.size()) return 0;
  *pos = i + 1;
  return 1;
}

}  // namespace

std::string layout_note_text(const gw_layout_note& note)
{
  std::string out = GW_LAYOUT_NOTE_PREFIX;
  if (note.has_header) out += " header=" + quote(note.header);
  if (note.has_first) out += " first=" + std::to_string(note.first_code);
  if (note.has_last) out += " last=" + std::to_string(note.last_code);
  // An empty tail is still written, as tail="", which tells a shapes file without "EOF" from one
  // with the default tail.
  if (note.has_tail) out += " tail=" + quote(note.tail);
  if (note.keep_noname) out += " names=kept";
  if (note.keep_order) out += " order=source";
  return out;
}

// Accepts fields in any order, and a repeated key overwrites the earlier value. On failure *note
// may be partly filled, so use it only after a 1.
int layout_note_parse(const std::string& line, gw_layout_note* note)
{
  *note = gw_layout_note{};
  size_t prefix = std::strlen(GW_LAYOUT_NOTE_PREFIX);
  if (line.compare(0, prefix, GW_LAYOUT_NOTE_PREFIX) != 0) return 0;
  size_t pos = prefix;
  while (pos < line.size()) {
    // Skipping '\r' lets a line from a CRLF file parse with its carriage return still attached.
    if (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '\r') {
      ++pos;
      continue;
    }
    size_t eq = line.find('=', pos);
    if (eq == std::string::npos) return 0;
    std::string key = line.substr(pos, eq - pos);
    pos = eq + 1;
    if (key == "header" || key == "tail") {
      if (pos >= line.size() || line[pos] != '"') return 0;
      std::string value;
      if (!unquote(line, &pos, &value)) return 0;
      if (key == "header") {
        note->has_header = true;
        note->header = value;
      } else {
        note->has_tail = true;
        note->tail = value;
      }
      continue;
    }
    size_t end = line.find_first_of(" \t\r", pos);
    std::string value = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? line.size() : end;
    if (key == "first" || key == "last") {
      char* stop = nullptr;
      unsigned long v = std::strtoul(value.c_str(), &stop, 10);
      // An empty value needs its own test, because strtoul gives 0 for it and stops at the
      // terminator. "12x" fails on *stop, and 65536 exceeds a 16-bit code field.
      if (value.empty() || *stop || v > 65535) return 0;
      if (key == "first") {
        note->has_first = true;
        note->first_code = unsigned(v);
      } else {
        note->has_last = true;
        note->last_code = unsigned(v);
      }
    } else if (key == "names" && value == "kept") {
      note->keep_noname = true;
    } else if (key == "order" && value == "source") {
      note->keep_order = true;
    } else {
      // One unknown key or value rejects the whole note, so a misspelt field is not silently
      // ignored.
      return 0;
    }
  }
  return 1;
}
