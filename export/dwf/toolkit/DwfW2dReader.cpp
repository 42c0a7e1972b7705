// The W2D grammar walked over a stream.
#include "export/dwf/toolkit/DwfW2dReader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "export/dwf/toolkit/DwfW2dGrammar.h"

namespace {

// Works through the stream with one cursor, m_pos, and writes its findings straight into the
// caller's result. Handlers start at their operands and, on success, leave the cursor just past
// them. A false return means fail has already set the error, so callers can simply pass the false
// on.
class Walker
{
public:
  Walker(const std::string& bytes, DwfW2dReader::Result& result) : m_b(bytes), m_r(result) {}

  // Blanks and line ends between opcodes are dropped here, also after the end marker. The opcode
  // byte is consumed before the dispatch, so handlers see just what follows it.
  bool run()
  {
    if (!header()) return false;
    while (m_pos < m_b.size()) {
      const unsigned char op = static_cast<unsigned char>(m_b[m_pos]);
      if (op == ' ' || op == '\t' || op == '\r' || op == '\n') {
        ++m_pos;
        continue;
      }
      // Whitespace was passed above, so trailing line ends are accepted after the end marker while
      // one more opcode is an error.
      if (m_r.ended) return fail("data after (EndOfDWF)");
      ++m_pos;
      if (!opcode(op)) return false;
    }
    if (!m_r.ended) return fail("no (EndOfDWF)");
    return true;
  }

private:
  // The offset is wherever the cursor stands at the call. A later call replaces the message of an
  // earlier one, which asciiPoints uses to turn "missing number" into "bad point".
  bool fail(const std::string& what)
  {
    m_r.error = what + " at byte " + std::to_string(m_pos);
    return false;
  }
  // Subtracts instead of computing m_pos + n, which could wrap for a large n. This relies on m_pos
  // never passing the end of the bytes.
  bool need(size_t n) { return m_b.size() - m_pos >= n; }
  bool skip(size_t n)
  {
    if (!need(n)) return fail("truncated operand");
    m_pos += n;
    return true;
  }
  // Reads without a bounds check, as do u16 and u32, so the caller must have asked need for the
  // bytes first.
  std::uint32_t u8() { return static_cast<unsigned char>(m_b[m_pos++]); }
  std::uint32_t u16()
  {
    // The low byte is fetched in a statement of its own because the operands of one expression
    // have no fixed order. Bytes 34 12 (hex) give 0x1234.
    std::uint32_t v = u8();
    return v | (u8() << 8);
  }
  std::uint32_t u32()
  {
    std::uint32_t v = u16();
    return v | (u16() << 16);
  }

  bool header()
  {
    if (!need(dwfw2d::kHeaderLength)) return fail("no header");
    const std::string h = m_b.substr(0, dwfw2d::kHeaderLength);
    // Digits stand at 6-7 and 9-10, around the point at 8. "(W2D V06.01)" gives version 6 * 100 +
    // 1 = 601 with package set, and "(DWF V06.01)" the same version with package clear.
    if ((h.compare(0, 6, "(W2D V") != 0 && h.compare(0, 6, "(DWF V") != 0) || h[8] != '.' || h[11] != ')')
      return fail("not a W2D header");
    m_r.package = h[1] == 'W';
    m_r.version = std::atoi(h.substr(6, 2).c_str()) * 100 + std::atoi(h.substr(9, 2).c_str());
    m_pos = dwfw2d::kHeaderLength;
    return true;
  }

  // Counts of 1 to 255 take one byte. A zero byte announces a 16-bit value to which 256 is added,
  // so 00 2C 01 (hex) means 300 + 256 = 556, and the largest count is 65791.
  bool count(std::uint32_t& n)
  {
    if (!need(1)) return fail("truncated count");
    n = u8();
    if (n == 0) {
      if (!need(2)) return fail("truncated count");
      n = u16() + 256;
    }
    return true;
  }

  // The tallies in counts rise only after the operands were passed, so a truncated shape is not
  // counted. binaryOpcodes is set earlier and stays set even when the operand then fails.
  bool opcode(unsigned char op)
  {
    using namespace dwfw2d;
    std::uint32_t n = 0;
    switch (op) {
      case kColorRgba: m_r.binaryOpcodes = true; return skip(4);
      case kColorIndex: m_r.binaryOpcodes = true; return skip(1);
      case kLineWeight: m_r.binaryOpcodes = true; return skip(4);
      case kFillOn: case kFillOff: case kVisibleOn: case kVisibleOff: return true;
      case kPolyline16: case kPolygon16:
        m_r.binaryOpcodes = true;
        // Four bytes a point: a count of 3 skips 12 bytes. The 32-bit forms below take eight.
        if (!count(n) || !skip(size_t(n) * 4)) return false;
        ++(op == kPolyline16 ? m_r.counts.polylines : m_r.counts.polygons);
        return true;
      case kPolyline32: case kPolygon32:
        m_r.binaryOpcodes = true;
        if (!count(n) || !skip(size_t(n) * 8)) return false;
        ++(op == kPolyline32 ? m_r.counts.polylines : m_r.counts.polygons);
        return true;
      case kOutlineEllipse:
        m_r.binaryOpcodes = true;
        if (!skip(26)) return false;
        ++m_r.counts.ellipses;
        return true;
      case kGouraud:
        m_r.binaryOpcodes = true;
        // Twelve bytes for each of the n entries, yet the whole run raises triangles by one,
        // whatever n is.
        if (!count(n) || !skip(size_t(n) * 12)) return false;
        ++m_r.counts.triangles;
        return true;
      case kExtendedBinary: m_r.binaryOpcodes = true; return extendedBinary();
      case kExtendedAscii: return extendedAscii();
      case kAsciiPolyline: case kAsciiPolygon:
        if (!asciiPoints(1, 0)) return false;
        ++(op == kAsciiPolyline ? m_r.counts.polylines : m_r.counts.polygons);
        return true;
      case kAsciiGouraud:
        if (!asciiPoints(1, 1)) return false;
        ++m_r.counts.triangles;
        return true;
      case kAsciiEllipse:
        if (!asciiFields(4)) return false;
        ++m_r.counts.ellipses;
        return true;
      case kAsciiColor: return asciiFields(1);
      // Steps back onto the opcode so that the reported offset is that of the unknown byte and not
      // of the one after it.
      default: --m_pos; return fail("unknown opcode " + std::to_string(op));
    }
  }

  // One blank-separated field of digits, signs and commas.
  bool field(std::string& out)
  {
    while (m_pos < m_b.size() && m_b[m_pos] == ' ') ++m_pos;
    // Blanks alone are skipped before a field, not tabs or line ends. A comma belongs to the
    // field, so "10,20" comes back as one piece.
    const size_t start = m_pos;
    while (m_pos < m_b.size() && (std::isdigit(static_cast<unsigned char>(m_b[m_pos])) || m_b[m_pos] == '-' || m_b[m_pos] == ','))
      ++m_pos;
    out = m_b.substr(start, m_pos - start);
    if (out.empty()) return fail("missing number");
    return true;
  }
  bool asciiFields(int n)
  {
    std::string f;
    for (int i = 0; i < n; ++i)
      if (!field(f)) return false;
    return true;
  }
  // A count, then per point one field and `extra` more.
  bool asciiPoints(int, int extra)
  {
    std::string f;
    if (!field(f)) return false;
    const long n = std::strtol(f.c_str(), nullptr, 10);
    // A point takes at least one byte, so a count above the bytes left cannot be met and is
    // refused before the loop.
    if (n < 0 || size_t(n) > m_b.size() - m_pos) return fail("bad count");
    for (long i = 0; i < n; ++i) {
      if (!field(f) || f.find(',') == std::string::npos) return fail("bad point");
      if (extra && !asciiFields(extra)) return false;
    }
    return true;
  }

  // The size counts what follows it: a two-byte code, the content and the closing brace, hence at
  // least 3. Blocks with codes other than the five image ones are stepped over unread.
  bool extendedBinary()
  {
    if (!need(4)) return fail("truncated block size");
    const std::uint32_t size = u32();
    if (size < 3 || !need(size)) return fail("block larger than the stream");
    const size_t start = m_pos, end = m_pos + size;
    if (m_b[end - 1] != '}') return fail("block without its closing brace");
    const std::uint32_t code = u16();
    if (code == 2 || code == 5 || code == 6 || code == 7 || code == 8) {
      if (size < 2 + 4 * 8 + 4 + 1) return fail("short image");
      // The size check above covers these reads and the 20 bytes skipped next, so they need no
      // check of their own.
      const std::uint32_t columns = u32(), rows = u32();
      m_pos += 20;
      std::uint64_t mapSize = 0;
      // These two codes carry a colour map before the data: a 16-bit entry count, then four bytes
      // an entry.
      if (code == 2 || code == 5) {
        if (end - m_pos < 2) return fail("short image");
        mapSize = u16();
        if (end - m_pos < mapSize * 4) return fail("short colour map");
        m_pos += size_t(mapSize) * 4;
      }
      if (end - m_pos < 5) return fail("short image");
      const std::uint32_t dataSize = u32();
      // The data must fill the block up to its brace. The sum is made in 64 bits, as 0xFFFFFFFF +
      // 1 would wrap to 0 in 32.
      if (std::uint64_t(dataSize) + 1 != end - m_pos) return fail("image data size disagrees with its block");
      const std::uint64_t bits = code == 2 ? 1 : code == 5 ? 8 : code == 6 ? 24 : code == 7 ? 32 : 0;
      // Rows are padded to whole bytes: 10 columns of 1 bit take (10 + 7) / 8 = 2 bytes, so 5 rows
      // need 10. Code 8 has bits 0 and skips the test.
      if (bits && (std::uint64_t(columns) * bits + 7) / 8 * rows != dataSize) return fail("image rows disagree with its data");
      ++m_r.counts.images;
    }
    (void)start;
    m_pos = end;
    return true;
  }

  // A quoted string or a {count bytes} block; the position past it.
  bool string(std::u16string& out)
  {
    out.clear();
    if (m_pos >= m_b.size()) return fail("missing string");
    if (m_b[m_pos] == '\'') {
      ++m_pos;
      while (m_pos < m_b.size() && m_b[m_pos] != '\'') {
        // A backslash is dropped and the byte after it taken as it is, so an escaped quote does
        // not end the string.
        if (m_b[m_pos] == '\\') ++m_pos;
        if (m_pos >= m_b.size()) break;
        out += char16_t(static_cast<unsigned char>(m_b[m_pos++]));
      }
      if (m_pos >= m_b.size()) return fail("unterminated string");
      ++m_pos;
      return true;
    }
    if (m_b[m_pos] == '{') {
      ++m_pos;
      std::string f;
      if (!field(f)) return false;
      const unsigned long bytes = std::strtoul(f.c_str(), nullptr, 10);
      // The count is in bytes and must be even, two to a UTF-16 unit: "{4 " is followed by two
      // units. The - 1 is for the blank the cursor still stands on.
      if (m_pos >= m_b.size() || m_b[m_pos] != ' ' || bytes % 2 || bytes > m_b.size() - m_pos - 1) return fail("bad string block");
      ++m_pos;
      for (unsigned long i = 0; i < bytes; i += 2) out += char16_t(u16());
      if (m_pos >= m_b.size() || m_b[m_pos] != '}') return fail("bad string block");
      ++m_pos;
      return true;
    }
    return fail("missing string");
  }

  // From after "(": the name, then operands up to the matching ")" with nested opcodes,
  // strings and blocks.
  bool extendedAscii()
  {
    const size_t nameStart = m_pos;
    while (m_pos < m_b.size() && std::isalnum(static_cast<unsigned char>(m_b[m_pos]))) ++m_pos;
    const std::string name = m_b.substr(nameStart, m_pos - nameStart);
    if (name.empty()) return fail("extended opcode without a name");
    // Noted before the operands are read, so the list also holds the name of an opcode that then
    // fails.
    m_r.extendedNames.push_back(name);
    if (name == "EndOfDWF") {
      if (m_pos >= m_b.size() || m_b[m_pos] != ')') return fail("bad (EndOfDWF)");
      ++m_pos;
      m_r.ended = true;
      return true;
    }
    std::vector<std::u16string> strings;
    // The opening parenthesis was consumed as the opcode, so the count starts inside it.
    int depth = 1;
    const bool wantsStrings = name == "Text" || name == "Layer";
    while (depth > 0) {
      if (m_pos >= m_b.size()) return fail("unbalanced (" + name);
      const char c = m_b[m_pos];
      // Strings are consumed whole, so parentheses inside them do not disturb the depth. A brace
      // without a digit after it is passed like any other character.
      if (c == '\'' || (c == '{' && m_pos + 1 < m_b.size() && std::isdigit(static_cast<unsigned char>(m_b[m_pos + 1])))) {
        std::u16string s;
        if (!string(s)) return false;
        // Strings of nested opcodes are left out: (Text 1,2 'a' (X 'b')) keeps just "a".
        if (depth == 1 && wantsStrings) strings.push_back(s);
        continue;
      }
      if (c == '(') ++depth;
      else if (c == ')') --depth;
      ++m_pos;
    }
    if (name == "Text") {
      if (strings.empty()) return fail("(Text without its string");
      m_r.texts.push_back(strings[0]);
      ++m_r.counts.texts;
    } else if (name == "Layer" && !strings.empty()) {
      // A Layer without a string is accepted but adds nothing, which keeps layerNames and the
      // layer count in step.
      m_r.layerNames.push_back(strings[0]);
      ++m_r.counts.layers;
    } else if (name == "Image") {
      ++m_r.counts.images;
    }
    return true;
  }

  // Borrowed, like the result: both must outlive the walker.
  const std::string& m_b;
  DwfW2dReader::Result& m_r;
  size_t m_pos = 0;
};

}  // namespace

// After a failure the result still holds the counts and names gathered up to that point, so
// callers must look at ok first.
DwfW2dReader::Result DwfW2dReader::read(const std::string& bytes)
{
  Result result;
  Walker walker(bytes, result);
  result.ok = walker.run();
  return result;
}
