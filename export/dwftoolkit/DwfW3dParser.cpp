// The W3D stream decoder.
#include "export/dwftoolkit/DwfW3dParser.h"

#include "export/dwftoolkit/DwfEdgebreaker.h"
#include "export/dwftoolkit/DwfInflate.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

// Decodes a W3D stream in one forward pass and reports what it finds as calls to a Sink, whose
// default methods do nothing, so a consumer overrides just those it wants. parse builds a
// W3dWalker over the bytes; its walk loop takes one opcode at a time and the opcode switch reads
// the operands, then calls the sink or steps over the record and counts it. No record can be
// resynchronised after a misread length, so each reader must consume exactly its own bytes or
// fail. A compressed part is inflated and walked by a second walker that shares the sink, which
// keeps the calls in stream order. CompressedShell turns the pieces of an edgebreaker shell into
// points and a face list.
DwfW3dParser::Sink::~Sink() = default;
void DwfW3dParser::Sink::openSegment(const std::string&) {}
void DwfW3dParser::Sink::closeSegment() {}
void DwfW3dParser::Sink::includeSegment(const std::string&) {}
void DwfW3dParser::Sink::color(std::uint32_t, float, float, float) {}
void DwfW3dParser::Sink::visibility(std::uint32_t, std::uint32_t) {}
void DwfW3dParser::Sink::matrix(const float[16]) {}
void DwfW3dParser::Sink::line(const Point&, const Point&) {}
void DwfW3dParser::Sink::polypoint(bool, const std::vector<Point>&) {}
void DwfW3dParser::Sink::circle(char, const Point&, const Point&, const Point&) {}
void DwfW3dParser::Sink::ellipse(bool, const Point&, const Point&, const Point&, float, float) {}
void DwfW3dParser::Sink::nurbsCurve(int, int, const std::vector<Point>&, const std::vector<float>&,
                                    const std::vector<float>&)
{
}
void DwfW3dParser::Sink::text(const Point&, const std::u16string&) {}
void DwfW3dParser::Sink::shell(const std::vector<Point>&, const std::vector<std::int32_t>&) {}
void DwfW3dParser::Sink::textFont(const TextFont&) {}
void DwfW3dParser::Sink::camera(bool, const Camera&) {}

namespace {

// The parts of an edgebreaker shell's block, made a shell: the triangles of its ops, the points
// plain or quantised to the table's box as 16-bit differences from their parallelogram
// prediction, the table's dummy vertices (and their triangles) left out and its patches (a
// vertex made another) applied.
struct CompressedShell
{
  // The decoder input for the connectivity; its result fixes how many vertices and triangles the
  // other pieces must match.
  std::vector<std::uint8_t> ops;
  // The points string holds 12 bytes a vertex when plain, or at least 6 bytes a vertex (three
  // 16-bit differences) when quantised is set.
  std::string mtable, points;
  bool quantised = false;
  std::uint32_t pointsScheme = 0;
  std::uint64_t pointCount = 0;

  // Assembles the word byte by byte, least significant first, so the result does not depend on the
  // machine's byte order. The caller checks that four bytes are there.
  static std::uint32_t word32(const std::string& b, std::size_t at)
  {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(b[at + std::size_t(i)])) << (8 * i);
    return v;
  }
  // The bits are copied with memcpy because reading an integer through a float pointer would break
  // the aliasing rules.
  static float real(const std::string& b, std::size_t at)
  {
    const std::uint32_t bits = word32(b, at);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }

  // Works in stages: decode the connectivity, read the table, rebuild the points, then renumber
  // the vertices and emit the triangles as runs of 3, a, b, c. Every check that can refuse the
  // data comes before anything is added to out or faces, apart from the last one for a shell
  // without points.
  bool make(std::vector<DwfW3dParser::Point>& out, std::vector<std::int32_t>& faces) const
  {
    const DwfEdgebreaker::Result r = DwfEdgebreaker::decode(ops);
    // The point count comes from the block and the vertex count from the ops. They must agree,
    // since the arrays below are sized by one and the point bytes by the other.
    if (!r.ok || r.vertices != pointCount) return false;
    // The table: flags, then what they announce.
    std::size_t at = 0;
    // The position never passes the end of the table, because each advance follows a successful
    // check; the subtraction therefore cannot wrap.
    const auto has = [&](std::uint64_t n) { return n <= mtable.size() - at; };
    std::uint32_t flags = 0;
    // A table shorter than four bytes counts as one without flags: no dummies, no patches and the
    // default box and bits.
    if (has(4)) flags = word32(mtable, at), at += 4;
    if (flags & 0x06) return false;  // forms no longer written
    std::vector<bool> dummy(r.vertices, false);
    // Starts as the identity, so that to[v] == v means the vertex was not patched.
    std::vector<std::uint32_t> to(r.vertices);
    for (std::uint32_t v = 0; v < r.vertices; ++v) to[v] = v;
    if (flags & 0x01) {  // loop lengths of handles: a mesh of a higher genus, not decoded here
      if (!has(4)) return false;
      const std::uint32_t n = word32(mtable, at);
      at += 4;
      // A zero count is harmless and reading goes on; any handle makes the shell one that is left
      // out.
      if (n != 0) return false;
    }
    // A list of dummy vertex numbers: a count, then one 32-bit number each. The sections of the
    // table follow one another without offsets, so they have to be read in this order.
    if (flags & 0x08) {
      if (!has(4)) return false;
      const std::uint64_t n = word32(mtable, at);
      at += 4;
      if (!has(n * 4)) return false;
      for (std::uint64_t k = 0; k < n; ++k, at += 4) {
        const std::uint32_t v = word32(mtable, at);
        if (v >= r.vertices) return false;
        dummy[v] = true;
      }
    }
    if (flags & 0x10) {
      if (!has(4)) return false;
      const std::uint64_t n = word32(mtable, at);
      at += 4;
      if (!has(n * 8)) return false;
      std::uint64_t old = 0;
      for (std::uint64_t k = 0; k < n; ++k, at += 8) {
        // The patched vertex is stored as the difference from the previous one, the target as a
        // plain number. Differences 3 and 2 patch vertices 3 and 5. The range check in each round
        // also keeps the running sum small.
        old += word32(mtable, at);
        const std::uint32_t now = word32(mtable, at + 4);
        if (old >= r.vertices || now >= r.vertices) return false;
        to[std::size_t(old)] = now;
      }
    }
    // Minimum x, y, z, then maximum x, y, z. Quantised points insist on the flag for a box of
    // their own, so these defaults never scale them.
    float box[6] = {0, 0, 0, 1, 1, 1};
    if (flags & 0x20) {
      if (!has(24)) return false;
      for (float& f : box) f = real(mtable, at), at += 4;
    }
    // Bits per axis, used when the table does not give its own.
    std::uint32_t bits[3] = {11, 11, 11};
    if (flags & 0x40) {
      if (!has(12)) return false;
      for (std::uint32_t& b : bits) b = word32(mtable, at), at += 4;
    }
    // The points, in the order the vertices were met.
    std::vector<DwfW3dParser::Point> p(r.vertices);
    if (!quantised) {
      // The size must match exactly here, which also makes every read in the loop below fall
      // inside the string.
      if (points.size() != std::size_t(pointCount) * 12) return false;
      for (std::size_t v = 0; v < p.size(); ++v)
        p[v].x = real(points, v * 12), p[v].y = real(points, v * 12 + 4), p[v].z = real(points, v * 12 + 8);
    } else {
      // Three 16-bit differences a vertex make 6 bytes. More bytes than that are accepted and
      // ignored, fewer are refused.
      if (pointsScheme != 0 || !(flags & 0x20) || points.size() < std::size_t(pointCount) * 6) return false;
      // The range keeps the shift in the scaling below defined and its divisor at least 1.
      for (std::uint32_t b : bits)
        if (b < 1 || b > 31) return false;
      // The rebuilt integers are kept for all vertices because later predictions add and subtract
      // them. Rounding to real coordinates first would let errors build up from vertex to vertex.
      std::vector<std::array<std::int64_t, 3>> q(r.vertices);
      for (std::size_t v = 0; v < q.size(); ++v) {
        // Three vertex numbers for the parallelogram, where a negative one means that there is
        // none.
        const std::array<std::int64_t, 3>& from = r.predictions[v];
        for (int axis = 0; axis < 3; ++axis) {
          // With all three known, the guess is first + second - third: 10, 14 and 9 give 15. With
          // fewer, the first known vertex is the guess, and with none it stays 0, so the
          // difference is then the value itself.
          std::int64_t guess = 0;
          if (from[0] >= 0 && from[1] >= 0 && from[2] >= 0)
            guess = q[std::size_t(from[0])][axis] + q[std::size_t(from[1])][axis] - q[std::size_t(from[2])][axis];
          else
            for (const std::int64_t known : from)
              if (known >= 0) {
                guess = q[std::size_t(known)][axis];
                break;
              }
          // The differences are stored x, y, z for each vertex, two bytes each: the y of vertex 2
          // is at (2 * 3 + 1) * 2 = 14.
          const std::size_t byteAt = (v * 3 + std::size_t(axis)) * 2;
          // The low byte comes first, and the cast to a signed 16-bit value restores the sign: the
          // bytes FE FF give -2.
          const std::int16_t d = std::int16_t(std::uint16_t(std::uint8_t(points[byteAt]) | std::uint8_t(points[byteAt + 1]) << 8));
          q[v][axis] = guess + d;
        }
        double* axes[3] = {&p[v].x, &p[v].y, &p[v].z};
        // Maps 0 to the box minimum and 2^bits - 1 to the maximum. With 11 bits and an axis from 0
        // to 1, the integer 2047 gives exactly 1.
        for (int axis = 0; axis < 3; ++axis)
          *axes[axis] = box[axis] + double(q[v][axis]) * (double(box[axis + 3]) - box[axis]) / double((1u << bits[axis]) - 1);
      }
    }
    // Vertices kept: neither dummies nor patched into another; triangles: none of a dummy's.
    std::vector<std::int64_t> number(r.vertices, -1);
    // Vertices keep their order but close up over the ones left out: if vertex 1 of 0, 1, 2 is a
    // dummy, vertex 2 gets number 1. Those left out keep -1.
    for (std::uint32_t v = 0; v < r.vertices; ++v)
      if (!dummy[v] && to[v] == v) number[v] = std::int64_t(out.size()), out.push_back(p[v]);
    // Corners are looked up through the patch table first, then through the new numbers. A
    // triangle goes when a corner is a dummy or its target has no number.
    for (const std::array<std::uint32_t, 3>& t : r.triangles) {
      std::int64_t corner[3];
      bool keep = true;
      for (int k = 0; k < 3; ++k) {
        const std::uint32_t v = t[std::size_t(k)];
        if (dummy[v]) keep = false;
        corner[k] = number[to[v]];
        if (corner[k] < 0) keep = false;
      }
      if (!keep) continue;
      faces.insert(faces.end(), {3, std::int32_t(corner[0]), std::int32_t(corner[1]), std::int32_t(corner[2])});
    }
    // A shell with no vertex left counts as not decoded, which makes the caller record it as left
    // out.
    return !out.empty();
  }
};

// A cursor over one byte string. The readers return false after fail has set the message, and that
// false has to travel up to walk unchanged, since nothing resets the position for another try. The
// u8 to point group reads without checking; its callers must have called need first.
class W3dWalker
{
public:
  W3dWalker(const std::string& bytes, DwfW3dParser::Sink& sink) : m_b(bytes), m_sink(sink)
  {
    const std::uint64_t most = DwfW3dParser::kMaxInflated;
    // The inflation limit grows with the length of the stream, plus a base that lets short streams
    // expand well, and is capped by the fixed maximum.
    m_budget = std::min(most, std::uint64_t(bytes.size()) * DwfW3dParser::kMaxExpansion + DwfW3dParser::kInflatedBase);
  }

  // Running out of bytes between two opcodes is a success as well; whether the termination opcode
  // was met is told by the ended member of the result.
  DwfW3dParser::Result run()
  {
    if (walk(false)) m_r.ok = true;
    return m_r;
  }

private:
  // Opcodes to the end of the bytes in hand, the termination opcode, or (inside a compressed
  // part) 'z'.
  bool walk(bool inflated)
  {
    while (m_pos < m_b.size()) {
      // Kept before the operands are read, because fail names the opcode from this position and
      // edgebreaker shells are reported by it.
      m_opAt = m_pos;
      const unsigned char op = static_cast<unsigned char>(m_b[m_pos++]);
      // In the plain stream this byte is left to the switch, which refuses it as an unknown
      // opcode.
      if (op == 'z' && inflated) return true;
      if (!opcode(op)) {
        // Positions inside an inflated part mean nothing to a caller, so the error is placed at
        // the 'Z' that began the part; the message carries the inner position.
        m_r.errorAt = m_inflatedAt ? m_inflatedAt : m_opAt;
        return false;
      }
      // Bytes after the termination opcode are not looked at.
      if (m_r.ended) return true;
    }
    return true;
  }

  // Composes the message and returns false, so that a reader can write "return fail(...)". A
  // printable opcode is shown as a quoted character, another as its decimal number. The error's
  // position is set by walk, not here.
  bool fail(const std::string& why)
  {
    const unsigned char op = static_cast<unsigned char>(m_b[m_opAt]);
    m_r.error = why + " (opcode " + (op >= 0x20 && op < 0x7F ? std::string("'") + char(op) + "'" : std::to_string(op)) +
                (m_inflatedAt ? " at byte " + std::to_string(m_opAt) + " of the compressed part" : std::string()) + ")";
    return false;
  }
  // The position never exceeds the size, so the difference cannot wrap. The count is 64 bits wide
  // so that a 32-bit count times an item size can be compared without being cut.
  bool need(std::uint64_t n) const { return n <= m_b.size() - m_pos; }
  // Steps over bytes after checking them. Records the sink has no use for are still measured to
  // the byte this way, because the next opcode starts right behind them.
  bool skip(std::uint64_t n, const char* what)
  {
    if (!need(n)) return fail(std::string("truncated ") + what);
    m_pos += std::size_t(n);
    return true;
  }
  std::uint32_t u8() { return std::uint8_t(m_b[m_pos++]); }
  std::uint32_t u16()
  {
    // The low byte is read in a statement of its own, since the order in which the operands of one
    // expression are evaluated is not fixed.
    std::uint32_t v = u8();
    return v | u8() << 8;
  }
  std::uint32_t u32()
  {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(std::uint8_t(m_b[m_pos++])) << (8 * i);
    return v;
  }
  float f32()
  {
    const std::uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
  // The comma operators fix the order of the three reads as x, y, z.
  DwfW3dParser::Point point()
  {
    DwfW3dParser::Point p;
    p.x = f32(), p.y = f32(), p.z = f32();
    return p;
  }
  bool points(std::uint64_t count, std::vector<DwfW3dParser::Point>& out)
  {
    // Checked before the resize, so that a count the stream cannot back does not reserve memory
    // for it.
    if (!need(count * 12)) return fail("more points than bytes");
    out.resize(std::size_t(count));
    for (DwfW3dParser::Point& p : out) p = point();
    return true;
  }
  // From here to real are the checked forms of the plain readers; what is the field name put after
  // "truncated" in the message.
  bool byte(std::uint32_t& v, const char* what)
  {
    if (!need(1)) return fail(std::string("truncated ") + what);
    v = u8();
    return true;
  }
  bool word(std::uint32_t& v, const char* what)
  {
    if (!need(2)) return fail(std::string("truncated ") + what);
    v = u16();
    return true;
  }
  bool count(std::uint32_t& n)
  {
    if (!need(4)) return fail("truncated count");
    n = u32();
    return true;
  }
  bool real(float& v, const char* what)
  {
    if (!need(4)) return fail(std::string("truncated ") + what);
    v = f32();
    return true;
  }
  // Str8: a length byte and the bytes.
  bool name(std::string& out)
  {
    std::uint32_t n = 0;
    if (!byte(n, "name")) return false;
    if (!need(n)) return fail("name longer than the stream");
    out = m_b.substr(m_pos, n);
    m_pos += n;
    return true;
  }
  // A length byte; 254: a 16-bit length follows, 255: a 32-bit one.
  bool varLength(std::uint32_t& n)
  {
    if (!byte(n, "length")) return false;
    if (n == 254) return word(n, "length");
    if (n == 255) return count(n);
    return true;
  }
  // A 16-bit length; 65535: a 32-bit one follows.
  bool varLength16(std::uint32_t& n)
  {
    if (!word(n, "length")) return false;
    if (n == 65535) return count(n);
    return true;
  }
  // A geometry mask: a byte, and another above it while the top bit of the last is set (at most
  // three).
  bool mask(std::uint32_t& out, unsigned* bytes = nullptr)
  {
    out = 0;
    unsigned n = 0;
    for (;;) {
      std::uint32_t b = 0;
      if (!byte(b, "mask")) return false;
      out |= (b & (n < 2 ? 0x7F : 0xFF)) << (8 * n);
      ++n;
      if (!(b & 0x80) || n == 3) break;
    }
    if (bytes) *bytes = n;
    return true;
  }
  // A size whose negative value carries a units byte after it.
  bool sized(const char* what)
  {
    float v = 0;
    if (!real(v, what)) return false;
    return v < 0 ? skip(1, what) : true;
  }
  // Counts a record that was stepped over, and does so after its last read succeeded, so a
  // truncated record is not counted.
  bool stepped(bool ok)
  {
    if (ok) ++m_r.skipped;
    return ok;
  }

  // Dispatches on one opcode whose byte has been consumed. Besides walk, collections and
  // whole-shell attributes call it for their nested opcodes. In the chained conditions the order
  // of && is the order of the fields in the stream.
  bool opcode(unsigned char op)
  {
    switch (op) {
      case 0x00: m_r.ended = true; return true;
      case 0x01: return true;  // pause
      // The comment runs to the next newline, which is consumed with it. It is not counted among
      // the skipped records.
      case ';': {
        const std::size_t end = m_b.find('\n', m_pos);
        if (end == std::string::npos) return fail("comment without its line end");
        m_pos = end + 1;
        return true;
      }
      case 0x07: {  // callback: a 16-bit length and the text
        std::uint32_t n = 0;
        return stepped(word(n, "callback") && skip(n, "callback"));
      }
      case 0x08: { std::uint32_t m = 0; return stepped(mask(m) && skip(1, "colour index")); }
      case 0x09: { std::uint32_t m = 0; return stepped(mask(m) && skip(2, "colour index")); }
      case 0x0A: { std::uint32_t m = 0; return stepped(mask(m) && skip(4, "colour index")); }
      case 0x0B: { std::uint32_t m = 0; return stepped(mask(m) && skip(13, "colour")); }
      case 0x0C: {  // colour map: format, count, RGB triples
        std::uint32_t n = 0;
        return stepped(skip(1, "colour map") && count(n) && skip(std::uint64_t(n) * 3, "colour map"));
      }
      case 0x0D: case '-': return stepped(skip(2, "pattern"));
      case 0x0E: case '=': case '+': return stepped(sized("size"));
      case 0x10: return polyPolyline();
      case 0x12: case 0x15: {  // external reference, URL
        std::uint32_t n = 0;
        return stepped(varLength(n) && skip(n, "text"));
      }
      case 0x16: {  // Unicode user options: 16-bit units
        std::uint32_t n = 0;
        return stepped(varLength16(n) && skip(std::uint64_t(n) * 2, "user options"));
      }
      case 'U': {
        std::uint32_t n = 0;
        return stepped(varLength16(n) && skip(n, "user options"));
      }
      case 0x18: {  // XML
        std::uint32_t n = 0;
        return stepped(count(n) && skip(n, "XML"));
      }
      case ' ': return stepped(skip(4, "text spacing"));
      // The mask reader also reports how many bytes it took, as the five fields behind it have the
      // same width: a two-byte mask is followed by ten bytes.
      case '!': {  // selectability: a mask and five more of its size
        std::uint32_t m = 0;
        unsigned size = 0;
        return stepped(mask(m, &size) && skip(5 * size, "selectability"));
      }
      case '"': return colour();
      case '#': case '*': case ',': case '@': case 'P': case 'h': case 'p': return stepped(skip(1, "attribute"));
      case '$': return stepped(skip(48, "texture matrix"));
      // Twelve floats fill the first three columns of four rows; the last column is not stored and
      // is 0, 0, 0, 1. The tenth float therefore lands in v[12].
      case '%': {
        if (!need(48)) return fail("truncated matrix");
        float v[16] = {};
        for (int row = 0; row < 4; ++row)
          for (int c = 0; c < 3; ++c) v[row * 4 + c] = f32();
        v[15] = 1.0f;
        m_sink.matrix(v);
        return true;
      }
      case '&': return stepped(skip(16 + 1 + 48, "repeat object"));
      case '(': {
        std::string n;
        if (!name(n)) return false;
        m_sink.openSegment(n);
        return true;
      }
      case ')': m_sink.closeSegment(); return true;
      case '<': case '{': {
        std::string n;
        if (!name(n)) return false;
        m_sink.includeSegment(n);
        return true;
      }
      case '.': case 'X': case 'd': case '|': return stepped(skip(12, "point"));
      case '/': { std::uint32_t m = 0; return stepped(mask(m) && skip(16, "cutting plane")); }
      case 'W': { std::uint32_t m = 0; return stepped(mask(m) && skip(16, "window")); }
      case '>': case '}': return camera(op == '}');
      case 'A': return nurbsSurface();
      // A box is two points of 12 bytes, a sphere a centre and a radius, 16 bytes.
      case 'B': case 'b': {  // bounding: a box or a sphere
        std::uint32_t type = 0;
        if (!byte(type, "bounding")) return false;
        return stepped(skip(type == 0 ? 24 : 16, "bounding"));
      }
      case 'C': case 'c': case '\\': case 'w': {
        if (!need(36)) return fail("truncated circle");
        // Declarators in one declaration are evaluated from left to right, so the three points are
        // read in stream order. The sink gets the opcode to tell the four kinds of circle record
        // apart.
        const DwfW3dParser::Point a = point(), b = point(), c = point();
        m_sink.circle(char(op), a, b, c);
        return true;
      }
      case 'D': return dictionary();
      // The lower-case form carries two more floats, its start and end; the other form reports the
      // full range 0 to 1.
      case 'E': case 'e': {
        if (!need(op == 'e' ? 44 : 36)) return fail("truncated ellipse");
        const DwfW3dParser::Point c = point(), major = point(), minor = point();
        float start = 0, end = 1;
        if (op == 'e') start = f32(), end = f32();
        m_sink.ellipse(op == 'e', c, major, minor, start, end);
        return true;
      }
      case 'F': return textFont();
      // Both forms share one layout, a count and the points; the flag passed to the sink is true
      // for 'G'.
      case 'G': case 'L': {
        std::uint32_t n = 0;
        std::vector<DwfW3dParser::Point> p;
        if (!count(n) || !points(n, p)) return false;
        m_sink.polypoint(op == 'G', p);
        return true;
      }
      case 'H': return heuristics();
      case 'I': case 'K': case 'k': case 'v': case 's': return stepped(skip(4, "value"));
      case 'M': return mesh();
      case 'N': return nurbsCurve();
      case 'O': {  // clip region: options, points
        std::uint32_t n = 0;
        return stepped(skip(1, "clip region") && count(n) && skip(std::uint64_t(n) * 12, "clip region"));
      }
      case 'Q': return polyCylinder();
      case 'R': return renderingOptions();
      case 'S': return shell(0);
      case 'T': case 'x': return text(op == 'x');
      // With the top bit set, each of the two bytes is widened by a 16-bit word placed from bit 8.
      // Mask byte 81 with word 0002 gives 0x0201. Both bytes come before both words.
      case 'V': {
        std::uint32_t m = 0, v = 0;
        if (!byte(m, "visibility") || !byte(v, "visibility")) return false;
        if (m & 0x80) {
          std::uint32_t mh = 0, vh = 0;
          if (!word(mh, "visibility") || !word(vh, "visibility")) return false;
          m = (m & 0x7F) | mh << 8, v = (v & 0x7F) | vh << 8;
        }
        m_sink.visibility(m, v);
        return true;
      }
      case 'Y': return stepped(skip(24 + 4 + 1, "cylinder"));
      case 'Z': return compressed();
      case '[': {  // user data: its length, the bytes and ']'
        std::uint32_t n = 0;
        // The closing bracket is stepped over with the data and checked afterwards: with a length
        // of 3 the position moves by 4 and the byte just passed must be ']'. A wrong length shows
        // up here instead of as a strange opcode later.
        if (!count(n) || !skip(std::uint64_t(n) + 1, "user data")) return false;
        if (m_b[m_pos - 1] != ']') return fail("user data without its closing ']'");
        ++m_r.skipped;
        return true;
      }
      case ']': case 'q': return true;  // stray end of user data; tag
      // Two points, then an options byte, where each of three groups of bits adds one float.
      // Options 0x25 touch all three groups and add 12 bytes.
      case '^': {  // spot light
        std::uint32_t o = 0;
        if (!skip(24, "spot light") || !byte(o, "spot light")) return false;
        return stepped(skip(((o & 0x03) ? 4 : 0) + ((o & 0x0C) ? 4 : 0) + ((o & 0x20) ? 4 : 0), "spot light"));
      }
      case 'a': {  // area light
        std::uint32_t n = 0;
        return stepped(count(n) && skip(std::uint64_t(n) * 12 + 1, "area light"));
      }
      // The same string takes all three names in turn, as only the lengths are of use.
      case 'f': {  // font definition
        std::string n;
        return stepped(skip(1, "font") && name(n) && skip(1, "font") && name(n) && name(n));
      }
      case 'g': return stepped(skip(1 + 36 + 8, "grid"));
      case 'i': return image();
      case 'l': {
        if (!need(24)) return fail("truncated line");
        const DwfW3dParser::Point a = point(), b = point();
        m_sink.line(a, b);
        return true;
      }
      case 'n': {  // user indices: count, indices, values
        std::uint32_t n = 0;
        return stepped(count(n) && skip(std::uint64_t(n) * 8, "user index"));
      }
      case 'o': return stepped(skip(1 + 16, "clip rectangle"));
      case 't': return texture();
      case '~': {
        std::uint32_t m = 0;
        if (!mask(m)) return false;
        if (!need(3)) return fail("truncated colour");
        const float r = float(u8()) / 255.0f, g = float(u8()) / 255.0f, b = float(u8()) / 255.0f;
        m_sink.color(m, r, g, b);
        return true;
      }
      default: return fail("opcode not in the format");
    }
  }

  // 'Z': the rest deflated; its opcodes up to 'z', then the plain bytes after the zlib data.
  bool compressed()
  {
    // One level is the limit, so the position of a single 'Z' is enough to place every error of
    // the inner part.
    if (m_inflatedAt) return fail("compression inside a compressed part");
    std::string rest, why;
    std::size_t used = 0;
    if (!dwfInflate(m_b.data() + m_pos, m_b.size() - m_pos, rest, m_budget, used, why)) return fail(why);
    const std::size_t after = m_pos + used, at = m_opAt;
    // The inner walker refers to the inflated string without copying it, so that string has to
    // outlive it. Using the same sink lets segments opened in the inner part be closed after it.
    W3dWalker inner(rest, m_sink);
    inner.m_inflatedAt = at;
    // The nesting already reached carries over, so compression does not restart the nesting limit.
    inner.m_depth = m_depth;
    const bool ok = inner.walk(true);
    // A termination opcode inside the compressed part ends the outer stream too, as walk tests
    // this flag after each opcode.
    m_r.ended = inner.m_r.ended;
    m_r.skipped += inner.m_r.skipped;
    m_r.shellsLeftOut += inner.m_r.shellsLeftOut;
    // The inner walker already reports this position as that of the 'Z', so it can be taken over
    // unchanged. An earlier shell keeps its place.
    if (!m_r.firstShellLeftOut) m_r.firstShellLeftOut = inner.m_r.firstShellLeftOut;
    if (!ok) {
      // The text alone is passed on; the outer walk adds the position when this returns false.
      m_r.error = inner.m_r.error;
      return false;
    }
    m_pos = after;
    return true;
  }

  // '"': a geometry mask, the channels, then per channel a colour (by value or name) or a real.
  bool colour()
  {
    std::uint32_t m = 0, channels = 0;
    if (!mask(m) || !byte(channels, "colour")) return false;
    if (channels & 0x80) {
      std::uint32_t high = 0;
      if (!byte(high, "colour")) return false;
      // Bit 7 is the continuation mark and not a channel, which is why the table below goes from
      // 0x40 to 0x0100.
      channels = (channels & 0x7F) | high << 8;
    }
    // The channels follow in the stream in this order, lowest bit first.
    static const std::uint32_t order[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x0100, 0x0200};
    for (std::uint32_t bit : order) {
      if (!(channels & bit)) continue;
      // These two channels hold a float instead of a colour.
      if (bit == 0x20 || bit == 0x40) {
        if (!skip(4, "colour")) return false;
        continue;
      }
      std::uint32_t n = 0;
      if (!byte(n, "colour")) return false;
      // A zero length means three colour bytes follow; otherwise it is the length of a colour
      // name, which is skipped.
      if (n == 0) {
        if (!need(3)) return fail("truncated colour");
        const float r = float(u8()) / 255.0f, g = float(u8()) / 255.0f, b = float(u8()) / 255.0f;
        if (bit == 0x01) m_sink.color(m, r, g, b);
      } else if (!skip(n, "colour name")) {
        return false;
      }
    }
    return true;
  }

  // The 44 bytes are three points of 12 and two field sizes of 4. Two more floats may follow by
  // the projection's bits, and the name, in the named form, comes after them.
  bool camera(bool named)
  {
    DwfW3dParser::Camera c;
    std::uint32_t projection = 0;
    if (!byte(projection, "camera")) return false;
    if (!need(44)) return fail("truncated camera");
    c.projection = int(projection);
    c.position = point(), c.target = point(), c.up = point();
    c.fieldWidth = f32(), c.fieldHeight = f32();
    if (!skip(((projection & 0x04) ? 4 : 0) + ((projection & 0x08) ? 4 : 0), "camera")) return false;
    if (named && !name(c.name)) return false;
    m_sink.camera(named, c);
    return true;
  }

  // The encoded form has one more byte between the position and the length. The length is in bytes
  // in both forms, also for 16-bit text.
  bool text(bool encoded)
  {
    // Covers the position and, where present, the encoding byte, so both can be read unchecked.
    if (!need(encoded ? 13 : 12)) return fail("truncated text");
    const DwfW3dParser::Point at = point();
    const std::uint32_t encoding = encoded ? u8() : 0;
    std::uint32_t n = 0;
    if (!varLength(n)) return false;
    if (!need(n)) return fail("text longer than the stream");
    std::u16string s;
    if (encoding == 4 || encoding == 5) {
      // Raw 16-bit and Unicode: UTF-16 code units.
      if (n % 2) return fail("odd length of 16-bit text");
      for (std::uint32_t i = 0; i < n; i += 2) s += char16_t(u8() | u8() << 8);
    } else {
      // Narrow text: each byte a character of Latin-1.
      for (std::uint32_t i = 0; i < n; ++i) s += char16_t(u8());
    }
    m_sink.text(at, s);
    return true;
  }

  // 'F': mask and value bytes (a second pair when the mask's top bit is set), then the fields
  // whose mask bits are set, in their order; sizes and spacing carry a units byte.
  bool textFont()
  {
    DwfW3dParser::TextFont f;
    std::uint32_t m = 0, v = 0;
    if (!byte(m, "text font") || !byte(v, "text font")) return false;
    if (m & 0x80) {
      std::uint32_t mh = 0, vh = 0;
      if (!byte(mh, "text font") || !byte(vh, "text font")) return false;
      m = (m & 0x7F) | mh << 8;
    }
    // The sink gets the mask along with the values, so that it can tell a field that was read from
    // one left at its default.
    f.mask = m;
    if ((m & 0x0001) && !name(f.names)) return false;
    if (m & 0x0002) {
      if (!real(f.size, "text font") || !skip(1, "text font")) return false;
    }
    if ((m & 0x0004) && !skip(5, "text font")) return false;
    if ((m & 0x0008) && !skip(1, "text font")) return false;
    if ((m & 0x0010) && !real(f.rotation, "text font")) return false;
    if ((m & 0x0020) && !skip(4, "text font")) return false;
    if ((m & 0x0040) && !real(f.widthScale, "text font")) return false;
    // This bit and the next can come only from the second mask byte; a one-byte mask is below 0x80
    // and fails both tests.
    if (m & 0x0100) {
      if (!real(f.extraSpace, "text font") || !skip(1, "text font")) return false;
    }
    if ((m & 0x0200) && !skip(4, "text font")) return false;
    m_sink.textFont(f);
    return true;
  }

  // 'H': mask and value (16 bits, 32 when the top bit is set), then the fields they name.
  bool heuristics()
  {
    std::uint32_t m = 0, v = 0;
    if (!word(m, "heuristics")) return false;
    // The top bit of the first word announces a second, which moves in from bit 16. Both mask
    // words precede the value words, whose size depends on this as well.
    const bool wide = (m & 0x8000) != 0;
    if (wide) {
      std::uint32_t high = 0;
      if (!word(high, "heuristics")) return false;
      m = (m & 0x7FFF) | high << 16;
    }
    if (!skip(wide ? 4 : 2, "heuristics")) return false;
    (void)v;
    // Each float adds four bytes, and the two bits of 0x0C share one byte between them. Mask 0xC4
    // gives 4 + 4 + 1 = 9 bytes.
    const std::uint64_t n = ((m & 0x40) ? 4 : 0) + ((m & 0x80) ? 4 : 0) + ((m & 0x0C) ? 1 : 0) + ((m & 0x00010000) ? 1 : 0);
    return stepped(skip(n, "heuristics"));
  }

  // 'R': mask and value words (a second pair when the top bit is set), then the options the
  // mask names, in their order.
  bool renderingOptions()
  {
    // The second mask stays 0 when it is absent, so all the tests on it at the end fail without a
    // special case.
    std::uint32_t m = 0, m2 = 0;
    if (!count(m) || !skip(4, "rendering options")) return false;
    if (m & 0x80000000u) {
      if (!count(m2) || !skip(4, "rendering options")) return false;
    }
    if ((m & 0x3000) && !skip(1, "hidden surface option")) return false;
    if ((m & 0xC0000) && !skip(1, "technology option")) return false;
    if ((m & 0x200000) && !skip(4, "face displacement")) return false;
    // The lock mask and its value are four bytes each; two of its bits bring further pairs of
    // words.
    if (m & 0x100000) {  // locks
      std::uint32_t lockMask = 0;
      if (!count(lockMask) || !skip(4, "locks")) return false;
      if ((lockMask & 0x04) && !skip(8, "colour locks")) return false;
      if ((lockMask & 0x08000000) && !skip(8, "visibility locks")) return false;
    }
    if ((m & 0x400000) && !skip(8, "fog")) return false;
    if ((m & 0x20000) && !skip(4, "debug")) return false;
    if ((m & 0x40000000) && !skip(4, "stereo separation")) return false;
    if (m & 0x800000) {  // buffer options
      std::uint32_t bm = 0;
      if (!byte(bm, "buffer options") || !skip(1, "buffer options")) return false;
      if ((bm & 0x01) && !skip(4, "buffer size")) return false;
    }
    if (m & 0x1000000) {  // hidden-line options
      std::uint32_t hm = 0;
      if (!byte(hm, "hidden line options")) return false;
      if (hm & 0x80) {
        std::uint32_t high = 0;
        if (!byte(high, "hidden line options")) return false;
        hm = (hm & 0x7F) | high << 8;
      }
      if (!skip(((hm & 0x04) ? 4 : 0) + ((hm & 0x10) ? 4 : 0) + ((hm & 0x08) ? 4 : 0), "hidden line options")) return false;
    }
    // Either bit brings one shared block. Its mask may take a second byte and so may the value
    // byte behind it, each by its own top bit.
    if (m & 0x18000000) {  // NURBS curve or surface options
      std::uint32_t nm = 0, nv = 0;
      if (!byte(nm, "NURBS options")) return false;
      if (nm & 0x80) {
        std::uint32_t high = 0;
        if (!byte(high, "NURBS options")) return false;
        nm = (nm & 0x7F) | high << 8;
      }
      if (!byte(nv, "NURBS options")) return false;
      if ((nv & 0x80) && !skip(1, "NURBS options")) return false;
      const std::uint64_t n = ((nm & 0x01) ? 4 : 0) + ((nm & 0x02) ? 4 : 0) + ((nm & 0x10) ? 4 : 0) + ((nm & 0x20) ? 4 : 0) +
                              ((nm & 0x40) ? 4 : 0) + ((nm & 0x0100) ? 4 : 0) + ((nm & 0x0200) ? 4 : 0) + ((nm & 0x0400) ? 4 : 0);
      if (!skip(n, "NURBS options")) return false;
    }
    if (m & 0x04000000) {  // level of detail
      std::uint32_t lm = 0;
      if (!count(lm) || !skip(4, "level of detail")) return false;
      // Reads a count byte and that many 4-byte values; three of the fields below have this shape.
      const auto list = [&](const char* what) {
        std::uint32_t n = 0;
        return byte(n, what) && skip(std::uint64_t(n) * 4, what);
      };
      if ((lm & 0x0001) && !skip(1, "LOD algorithm")) return false;
      if ((lm & 0x0002) && !skip(24, "LOD box")) return false;
      if ((lm & 0x0004) && !list("LOD cutoffs")) return false;
      if ((lm & 0x0008) && !skip(1, "LOD clamp")) return false;
      if ((lm & 0x0010) && !skip(1, "LOD fallback")) return false;
      if ((lm & 0x0020) && !skip(4, "LOD degree")) return false;
      if ((lm & 0x0040) && !skip(4, "LOD triangles")) return false;
      if ((lm & 0x0080) && !skip(1, "LOD levels")) return false;
      if ((lm & 0x0100) && !list("LOD ratios")) return false;
      if (lm & 0x0200) {
        if (!list("LOD thresholds") || !skip(1, "LOD thresholds")) return false;
      }
      if ((lm & 0x0400) && !skip(1, "LOD heuristic")) return false;
    }
    if (m2 & 0x01) {  // tessellation
      std::uint32_t t = 0;
      if (!byte(t, "tessellation")) return false;
      if (t & 0x01) {
        std::uint32_t n = 0;
        if (!byte(n, "tessellation") || !skip(std::uint64_t(n) * 4, "tessellation")) return false;
      }
    }
    if ((m2 & 0x02) && !skip(1, "transparency style")) return false;
    if (m2 & 0x08) {
      std::uint32_t o = 0;
      if (!byte(o, "cut geometry") || !skip(((o & 0x01) ? 1 : 0) + ((o & 0x02) ? 1 : 0), "cut geometry")) return false;
    }
    if ((m2 & 0x10) && !skip(8, "depth range")) return false;
    // Counted once for the whole record, when every option has been read.
    ++m_r.skipped;
    return true;
  }

  // 'D': the dictionary of a stream's objects and their offsets.
  bool dictionary()
  {
    std::uint32_t format = 0, n = 0;
    if (!byte(format, "dictionary")) return false;
    if (format == 2) {
      std::uint32_t pauses = 0;
      if (!word(pauses, "dictionary") || !skip(std::uint64_t(pauses) * 4, "dictionary")) return false;
    }
    if (!count(n)) return false;
    // An entry takes at least five bytes, four and the presence byte. An impossible count is thus
    // refused before the loop starts.
    if (n > (m_b.size() - m_pos) / 5) return fail("dictionary entries past the end");
    for (std::uint32_t i = 0; i < n; ++i) {
      std::uint32_t presence = 0;
      if (!skip(4, "dictionary") || !byte(presence, "dictionary")) return false;
      unsigned offsets = 0;
      // Counts the set bits, one 4-byte offset for each: presence 0x05 means two offsets, 8 bytes.
      for (std::uint32_t b = presence; b; b >>= 1) offsets += b & 1;
      if (!skip(offsets * 4, "dictionary")) return false;
      // From format 1 on, an entry has an options byte, and its lowest bit adds a box of 24 bytes.
      if (format >= 1) {
        std::uint32_t options = 0;
        if (!byte(options, "dictionary")) return false;
        if ((options & 0x01) && !skip(24, "dictionary")) return false;
      }
    }
    if (format == 1 && !skip(4, "dictionary")) return false;
    return stepped(skip(4, "dictionary"));
  }

  bool image()
  {
    std::uint32_t format = 0, width = 0, height = 0;
    if (!skip(12, "image") || !byte(format, "image")) return false;
    // The high bit marks an image with a name.
    if (format & 0x80) {
      std::string n;
      if (!name(n)) return false;
    }
    // Indexed by the format without its high bit; the check on the kind below must come before the
    // table is used.
    static const unsigned bytesPerPixel[] = {1, 2, 3, 4, 4};
    const unsigned kind = format & 0x7F;
    if (kind > 4) return fail("image of an unknown format");
    std::uint32_t compression = 0;
    if (!count(width) || !count(height) || !byte(compression, "image")) return false;
    // The record's size is worked out from its dimensions, which holds for plain pixels but not
    // for compressed ones.
    if (compression != 0) return fail("compressed image");
    return stepped(skip(std::uint64_t(width) * height * bytesPerPixel[kind], "image pixels"));
  }

  bool texture()
  {
    std::string n;
    std::uint32_t options = 0;
    if (!name(n) || !name(n) || !word(options, "texture")) return false;
    std::uint64_t bytes = 0;
    // Each of these bits adds one byte, and 0x0800 adds two: options 0x0805 make 4 bytes. The name
    // announced by 0x0400 comes after all of them, hence its separate test.
    for (std::uint32_t bit : {0x01u, 0x02u, 0x04u, 0x08u, 0x10u, 0x20u, 0x40u, 0x80u, 0x0100u, 0x0200u})
      if (options & bit) ++bytes;
    if (options & 0x0800) bytes += 2;
    if (!skip(bytes, "texture")) return false;
    if ((options & 0x0400) && !name(n)) return false;
    ++m_r.skipped;
    return true;
  }

  // Weights and knots that are absent reach the sink as empty vectors, and the options say which
  // were present. The two optional floats at the end are stepped over.
  bool nurbsCurve()
  {
    std::uint32_t options = 0, degree = 0, n = 0;
    if (!byte(options, "NURBS curve") || !byte(degree, "NURBS curve") || !count(n)) return false;
    std::vector<DwfW3dParser::Point> p;
    if (!points(n, p)) return false;
    std::vector<float> weights, knots;
    if (options & 0x01) {
      if (!need(std::uint64_t(n) * 4)) return fail("truncated weights");
      weights.resize(n);
      for (float& w : weights) w = f32();
    }
    if (options & 0x02) {
      // A curve has as many knots as points plus its degree plus one: 4 points of degree 3 need 8.
      const std::uint64_t k = std::uint64_t(n) + degree + 1;
      if (!need(k * 4)) return fail("truncated knots");
      knots.resize(std::size_t(k));
      for (float& v : knots) v = f32();
    }
    if (!skip(((options & 0x04) ? 4 : 0) + ((options & 0x08) ? 4 : 0), "NURBS curve")) return false;
    m_sink.nurbsCurve(int(options), int(degree), p, weights, knots);
    return true;
  }

  // Measures the surface without keeping it. A 4 by 4 grid of degree 3 both ways with knots has 48
  // floats for the points and 8 + 8 for the knots, 64 in all or 256 bytes.
  bool nurbsSurface()
  {
    std::uint32_t options = 0, ud = 0, vd = 0, u = 0, v = 0;
    if (!byte(options, "NURBS surface") || !byte(ud, "NURBS surface") || !byte(vd, "NURBS surface") || !count(u) || !count(v))
      return false;
    const std::uint64_t n = std::uint64_t(u) * v;
    std::uint64_t floats = n * 3 + ((options & 0x01) ? n : 0);
    if (options & 0x02) floats += std::uint64_t(u) + ud + 1 + v + vd + 1;
    if (!skip(floats * 4, "NURBS surface")) return false;
    if (options & 0x04)
      for (;;) {  // trims, ended by type 0
        std::uint32_t type = 0;
        if (!byte(type, "trim")) return false;
        if (type == 0) break;
        // A trim given by points: one byte, a count and two floats a point.
        if (type == 1) {
          std::uint32_t k = 0;
          if (!skip(1, "trim") || !count(k) || !skip(std::uint64_t(k) * 8, "trim")) return false;
        } else if (type == 2) {
          std::uint32_t o = 0, deg = 0, k = 0;
          if (!byte(o, "trim") || !byte(deg, "trim") || !count(k)) return false;
          // A trim curve has two floats a point, then by its options one more a point, a knot
          // list, and two single floats. Four points of degree 3 with options 0x06 make 8 + 4 + 8
          // = 20 floats.
          std::uint64_t f = std::uint64_t(k) * 2 + ((o & 0x02) ? k : 0) + ((o & 0x04) ? std::uint64_t(k) + deg + 1 : 0) +
                            ((o & 0x08) ? 1 : 0) + ((o & 0x10) ? 1 : 0);
          if (!skip(f * 4, "trim")) return false;
        } else if (type != 3) {
          // Type 3 has nothing after its type byte. The size of any other type is not known, so
          // reading cannot go on past it.
          return fail("trim of an unknown type");
        }
      }
    ++m_r.skipped;
    return true;
  }

  bool polyCylinder()
  {
    std::uint32_t n = 0, radii = 0, flags = 0;
    if (!count(n) || !skip(std::uint64_t(n) * 12, "poly-cylinder") || !count(radii) ||
        !skip(std::uint64_t(radii) * 4, "poly-cylinder") || !byte(flags, "poly-cylinder"))
      return false;
    if (!skip(((flags & 0x04) ? 12 : 0) + ((flags & 0x08) ? 12 : 0), "poly-cylinder")) return false;
    // The length of such colours is not worked out here, so the start of the next opcode could not
    // be found.
    if (flags & 0x10) return fail("poly-cylinder vertex colours not read");
    ++m_r.skipped;
    return true;
  }

  // Quantised samples: `bits` each, most significant bit first, packed without gaps; each
  // value min + q (max - min) / (2^bits - 1).
  static float sampleAt(const std::string& data, std::uint64_t index, unsigned bits, float low, float high)
  {
    std::uint64_t bit = index * bits, q = 0;
    for (unsigned i = 0; i < bits; ++i, ++bit) q = q << 1 | ((std::uint8_t(data[std::size_t(bit / 8)]) >> (7 - bit % 8)) & 1);
    const double steps = double((std::uint64_t(1) << bits) - 1);
    return float(low + double(q) * (double(high) - double(low)) / steps);
  }

  // Points of a shell or mesh: plain (a count and xyz floats), or quantised (scheme, count,
  // bits per sample, the box unless the stream's box holds, then the samples).
  bool shellPoints(bool compressed, bool globalBox, std::vector<DwfW3dParser::Point>& out)
  {
    std::uint32_t n = 0;
    if (!compressed) return count(n) && points(n, out);
    std::uint32_t scheme = 0, bits = 0;
    if (!byte(scheme, "shell points")) return false;
    if (scheme != 1 && scheme != 2) return fail("points quantised by scheme " + std::to_string(scheme) + " not read");
    if (!count(n) || !byte(bits, "shell points")) return false;
    if (bits < 1 || bits > 31) return fail("points of " + std::to_string(bits) + " bits a sample");
    float box[6] = {0, 0, 0, 1, 1, 1};
    if (scheme == 1 && !globalBox) {
      if (!need(24)) return fail("truncated point box");
      for (float& b : box) b = f32();
    } else if (globalBox) {
      return fail("points in the stream's quantisation box not read");
    }
    // The samples are packed across points and only the end is rounded up to a byte: 3 points of
    // 11 bits are 99 bits, 13 bytes.
    const std::uint64_t size = (std::uint64_t(n) * 3 * bits + 7) / 8;
    if (!need(size)) return fail("more points than bytes");
    const std::string data = m_b.substr(m_pos, std::size_t(size));
    m_pos += std::size_t(size);
    out.resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      // The samples are interleaved, so point i owns samples 3i, 3i + 1 and 3i + 2, each scaled by
      // its own axis of the box.
      out[i].x = sampleAt(data, 3ull * i, bits, box[0], box[3]);
      out[i].y = sampleAt(data, 3ull * i + 1, bits, box[1], box[4]);
      out[i].z = sampleAt(data, 3ull * i + 2, bits, box[2], box[5]);
    }
    return true;
  }

  // The face list: scheme, its length, bits per value, then the values (8, 16 or 32 bits).
  bool faceList(std::size_t pointCount, bool signedValues, std::vector<std::int32_t>& out)
  {
    std::uint32_t scheme = 0, n = 0, bits = 0;
    if (!byte(scheme, "faces") || !count(n) || !byte(bits, "faces")) return false;
    // Any other width byte leaves the width to the point count. With 200 points, unsigned values
    // take 8 bits, but signed ones take 16, as a signed byte ends at 127.
    if (bits != 8 && bits != 16 && bits != 32) {
      // The width the point count sets.
      bits = pointCount < 256 ? 8 : pointCount < 65536 ? 16 : 32;
      if (signedValues) bits = pointCount < 128 ? 8 : pointCount < 32768 ? 16 : 32;
    }
    if (!need(std::uint64_t(n) * (bits / 8))) return fail("face list longer than the stream");
    out.resize(n);
    for (std::int32_t& f : out) {
      if (bits == 8) f = signedValues ? std::int8_t(u8()) : std::int32_t(u8());
      else if (bits == 16) f = signedValues ? std::int16_t(u16()) : std::int32_t(u16());
      else f = std::int32_t(u32());
    }
    return true;
  }

  // Strips (n points, each after the second a triangle with the two before it, every second
  // one turned) and fans (-n points, each after the second a triangle with the first and the
  // one before) as triangles.
  static std::vector<std::int32_t> triangles(const std::vector<std::int32_t>& strips)
  {
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < strips.size();) {
      const std::int32_t n = strips[i++];
      // Negated in 64 bits, because the lowest 32-bit value has no positive counterpart.
      const std::size_t k = std::size_t(n < 0 ? -std::int64_t(n) : n);
      // A run that claims more points than are left ends the conversion; the triangles made so far
      // stay.
      if (k > strips.size() - i) break;
      for (std::size_t j = 2; j < k; ++j) {
        std::int32_t a = strips[i + j - 2], b = strips[i + j - 1], c = strips[i + j];
        if (n < 0) a = strips[i];
        else if (j % 2) std::swap(a, b);
        out.insert(out.end(), {3, a, b, c});
      }
      i += k;
    }
    return out;
  }

  // Opcodes one level deeper, each taken by `step`, up to a 0 byte; `what` names the read in
  // a failure, `tooDeep` the failure past the nesting limit.
  template <class Step>
  bool opcodesToZero(const char* what, const char* tooDeep, Step step)
  {
    // The depth is given back on success alone. That is enough, since a failure ends the whole
    // parse.
    if (++m_depth > DwfW3dParser::kMaxNesting) return fail(tooDeep);
    for (;;) {
      std::uint32_t op = 0;
      if (!byte(op, what)) return false;
      // The closing 0 must be caught here: passed on to the opcode switch, it would mean the end
      // of the stream.
      if (op == 0) break;
      // Set for each nested opcode, as walk does for its own, so that messages name the nested
      // one.
      m_opAt = m_pos - 1;
      if (!step(static_cast<unsigned char>(op))) return false;
    }
    --m_depth;
    return true;
  }

  // Vertex and face attributes after a shell or mesh, ended by 0: each a code, a scheme and
  // bits per sample, then samples of every vertex or face ("some": a count and their indices
  // first). Only their sizes matter here.
  bool attributes(std::size_t vertices, std::size_t faces)
  {
    for (;;) {
      std::uint32_t code = 0;
      if (!byte(code, "attributes")) return false;
      if (code == 0) return true;
      if (code == 0x63) {  // attributes of the whole polyhedron: ordinary opcodes to 0
        if (!opcodesToZero("attributes", "attributes nested too deeply",
                           [this](unsigned char op) { return opcode(op); }))
          return false;
        continue;
      }
      if (code == 0x33) {  // face regions
        std::uint32_t scheme = 0;
        if (!byte(scheme, "face regions")) return false;
        // The scheme packs two things: its upper bits give the size of a value, its lowest three
        // the layout. Scheme 0x13 with a count of 5 means pairs of 2-byte values, 20 bytes; layout
        // 2 has one more value in front.
        const unsigned size = (scheme & 0xF8) == 8 ? 1 : (scheme & 0xF8) == 16 ? 2 : 4;
        std::uint32_t n = std::uint32_t(faces);
        if ((scheme & 0x07) != 0 && !count(n)) return false;
        const unsigned per = (scheme & 0x07) == 3 ? 2 : 1;
        if (!skip(((scheme & 0x07) == 2 ? size : 0) + std::uint64_t(n) * per * size, "face regions")) return false;
        continue;
      }
      const bool faceAttribute = code >= 0x21 && code <= 0x24;
      // The even codes are the partial ones, with a count and an index list before the samples.
      const bool some = code % 2 == 0;
      std::uint32_t scheme = 0, bits = 0;
      if (!byte(scheme, "attributes") || !byte(bits, "attributes")) return false;
      const std::size_t items = faceAttribute ? faces : vertices;
      std::uint32_t n = std::uint32_t(items);
      if (some) {
        if (!count(n)) return false;
        // An index is as wide as the number of vertices or faces needs, not as the count of
        // indices: 3 indices into 300 vertices take 6 bytes.
        const unsigned width = items < 256 ? 1 : items < 65536 ? 2 : 4;
        if (!skip(std::uint64_t(n) * width, "attribute indices")) return false;
      }
      unsigned components = 0, box = 0;
      if (code <= 0x02 || code == 0x11 || code == 0x12) components = scheme == 3 ? 1 : 3;                 // normals
      else if (code >= 0x05 && code <= 0x0A) components = 3;                                               // vertex colours
      else if ((code >= 0x0B && code <= 0x10) || code == 0x23 || code == 0x24) components = 1, box = 2;    // colour indices
      else if (code == 0x21 || code == 0x22) components = 3;                                               // face colours
      else return fail("shell attribute " + std::to_string(code) + " not read");
      if (bits < 1 || bits > 32) return fail("shell attribute of " + std::to_string(bits) + " bits a sample");
      // The samples are bit-packed and rounded up to a byte once: 10 normals of 3 components at 11
      // bits are 330 bits, 42 bytes. Colour indices have two floats in front.
      if (!skip(box * 4 + (std::uint64_t(n) * components * bits + 7) / 8, "attribute samples")) return false;
    }
  }

  // 'S': suboptions, [suboptions2], [tag index], then its form.
  bool shell(unsigned depth)
  {
    // Saved now, because opcodes nested in the attributes move the current opcode position before
    // a left-out shell is recorded.
    const std::size_t at = m_opAt;
    std::uint32_t s = 0, s2 = 0, lod = 0;
    if (!byte(s, "shell")) return false;
    if ((s & 0x80) && !word(s2, "shell")) return false;
    if (!(s & 0x10) && !skip(4, "shell")) return false;  // refines a tagged shell
    // The short forms are settled first: they have neither a level byte nor points. Their order
    // matters, since a record may have several of these bits set.
    if (s2 & 0x0002) return stepped(skip(1, "null shell"));
    if (s & 0x20) return stepped(skip(1 + 24, "bounding shell"));
    if (s2 & 0x0001) {  // a collection of geometry, ended by 0
      if (depth > 0) return fail("a collection inside a collection");
      // Shells in the collection are called directly with a greater depth, so that a collection
      // among them is refused; the other opcodes go through the common switch.
      return opcodesToZero("collection", "shells nested too deeply", [this, depth](unsigned char op) {
        return op == 'S' ? shell(depth + 1) : opcode(op);
      });
    }
    if (!byte(lod, "shell")) return false;
    if (s & 0x40) return edgebreaker(s, at);
    std::vector<DwfW3dParser::Point> p;
    std::vector<std::int32_t> faces;
    // Suboptions2 0x0004 is read as the signed face list: quantised points carry their box.
    if (!shellPoints((s & 0x01) != 0, false, p)) return false;
    if (!faceList(p.size(), (s2 & 0x0004) != 0, faces)) return false;
    // Done before the faces are counted, so the count is one of triangles and not of strips.
    if (s & 0x04) faces = triangles(faces);
    std::size_t faceCount = 0;
    // Steps from one corner count to the next, taking the size of a negative one: 3, 0, 1, 2, 4,
    // 0, 2, 3, 4 goes from 0 to 4 to 9 and finds two faces.
    for (std::size_t i = 0; i < faces.size(); i += std::size_t(std::abs(std::int64_t(faces[i]))) + 1) ++faceCount;
    if ((s & 0x08) && !attributes(p.size(), faceCount)) return false;
    // Coarser levels of a shell refine it: the whole one is kept.
    if (lod == 0) m_sink.shell(p, faces);
    else ++m_r.skipped;
    return true;
  }

  // A shell whose connectivity is compressed: its block read by the lengths it gives, then the
  // triangles decoded and the shell made; a form this reader does not decode (handles, the
  // variable-length point code, data that disagree) is stepped over and counted.
  bool edgebreaker(std::uint32_t s, std::size_t at)
  {
    const std::size_t block = m_pos;
    // The fixed head: two bytes passed over, the point scheme, one more byte passed over, and five
    // 32-bit lengths and counts, 24 in all.
    if (!need(24)) return fail("truncated compressed shell");
    m_pos += 2;
    const std::uint32_t pointsScheme = u8();
    m_pos += 1;
    const std::uint64_t ops = u32(), mtable = u32(), pointsLength = u32(), pointCount = u32(), normals = u32();
    // Rounds up to a multiple of 4 counted from the start of the block, not of the stream: an
    // offset of 29 becomes 32. It moves without a check, which is why each call has a test for the
    // padding bytes before it.
    const auto pad = [&]() { m_pos = block + (m_pos - block + 3) / 4 * 4; };
    const std::size_t opsAt = m_pos;
    if (!skip(ops, "compressed shell")) return false;
    if (!need(((m_pos - block + 3) / 4 * 4) - (m_pos - block))) return fail("truncated compressed shell");
    pad();
    const std::size_t mtableAt = m_pos;
    if (!skip(mtable, "compressed shell")) return false;
    if (!need(((m_pos - block + 3) / 4 * 4) - (m_pos - block))) return fail("truncated compressed shell");
    pad();
    const std::size_t pointsAt = m_pos;
    if (!skip(pointsLength, "compressed shell")) return false;
    if (!need(((m_pos - block + 3) / 4 * 4) - (m_pos - block))) return fail("truncated compressed shell");
    pad();
    if (!skip(normals, "compressed shell")) return false;
    const std::size_t plainAt = m_pos;
    // No compressed point bytes means the points stand as plain floats behind the normals, 12
    // bytes each.
    if (pointsLength == 0 && !skip(pointCount * 12, "compressed shell points")) return false;
    // The number of faces is not known before decoding, so it is given as 0.
    if ((s & 0x08) && !attributes(std::size_t(pointCount), 0)) return false;
    CompressedShell shell;
    shell.ops.assign(m_b.begin() + std::ptrdiff_t(opsAt), m_b.begin() + std::ptrdiff_t(opsAt + ops));
    shell.mtable = m_b.substr(mtableAt, std::size_t(mtable));
    shell.points = pointsLength == 0 ? m_b.substr(plainAt, std::size_t(pointCount * 12)) : m_b.substr(pointsAt, std::size_t(pointsLength));
    shell.quantised = pointsLength != 0;
    shell.pointsScheme = pointsScheme;
    shell.pointCount = pointCount;
    std::vector<DwfW3dParser::Point> p;
    std::vector<std::int32_t> faces;
    if (shell.make(p, faces)) {
      m_sink.shell(p, faces);
      return true;
    }
    // The post-increment makes the condition true for the first such shell alone, whose position
    // is kept; later ones are just counted.
    if (!m_r.shellsLeftOut++) m_r.firstShellLeftOut = m_inflatedAt ? m_inflatedAt : at;
    return true;
  }

  // 'M': rows x columns points, made a shell of quadrilaterals.
  bool mesh()
  {
    std::uint32_t s = 0, rows = 0, columns = 0;
    if (!byte(s, "mesh") || !count(rows) || !count(columns)) return false;
    std::vector<DwfW3dParser::Point> p;
    if (s & 0x01) return fail("mesh with quantised points not read");
    if (!shellPoints(false, false, p)) return false;
    // The grid size and the number of points are stored separately. Their agreement is what keeps
    // the corner numbers made below within the points.
    if (std::uint64_t(rows) * columns != p.size()) return fail("mesh of " + std::to_string(p.size()) + " points for its grid");
    std::vector<std::int32_t> faces;
    // A grid of fewer than two columns has no quadrilateral: its rows, as many as 2^32 of no
    // points, are not walked.
    for (std::uint32_t r = 0; columns > 1 && r + 1 < rows; ++r)
      for (std::uint32_t c = 0; c + 1 < columns; ++c) {
        // Points run row by row. With 3 columns, row 0 and column 1 give the corners 1, 2, 5, 4,
        // going around the quadrilateral.
        const std::int32_t i = std::int32_t(r * columns + c);
        faces.insert(faces.end(), {4, i, i + 1, i + std::int32_t(columns) + 1, i + std::int32_t(columns)});
      }
    // Each quadrilateral takes five entries, its corner count and four corners.
    if ((s & 0x08) && !attributes(p.size(), faces.size() / 5)) return false;
    m_sink.shell(p, faces);
    return true;
  }

  // 0x10: polylines sharing one point list; axes that are all zero, constant, or constant per
  // polyline leave their values out of the points.
  bool polyPolyline()
  {
    std::uint32_t sub = 0, total = 0, primitives = 1;
    if (!word(sub, "poly-polyline") || !count(total)) return false;
    if ((sub & 0x0002) && !count(primitives)) return false;
    std::vector<std::uint32_t> lengths;
    if (sub & 0x0004) {
      // One polyline of every point: a count of primitives beside it names lengths never given.
      if (primitives != 1) return fail("poly-polyline of one polyline with " + std::to_string(primitives) + " primitives");
      lengths.push_back(total);
    } else {
      std::uint64_t sum = 0;
      const bool counted = (sub & 0x0002) != 0;
      // With a count given, exactly that many lengths are read; without one, lengths are read
      // until they add up to the total or pass it. The comparison after the loop refuses the
      // second case.
      while (counted ? lengths.size() < primitives : sum < total) {
        std::uint32_t n = 0;
        if (!count(n)) return false;
        lengths.push_back(n);
        sum += n;
      }
      if (sum != total) return fail("poly-polyline lengths disagree with its point count");
      primitives = std::uint32_t(lengths.size());
    }
    if (sub & 0x0001) return fail("poly-polyline with quantised points not read");
    // Two bits per axis: 0 for a value with each point, 1 for zero, 2 for one constant, 3 for one
    // value per polyline. A sub value of 0x1000 puts z at zero, so each point stores x and y, 8
    // bytes.
    const unsigned form[3] = {(sub >> 8) & 3, (sub >> 10) & 3, (sub >> 12) & 3};
    unsigned free = 0;
    for (unsigned f : form) free += f == 0 ? 1 : 0;
    if (!need(std::uint64_t(total) * free * 4)) return fail("more points than bytes");
    // Axes that carry no values of their own leave the point count unbacked by bytes: it is
    // bounded by the stream's size all the same, so that the work stays linear in the input.
    if (std::uint64_t(total) > 16 * std::uint64_t(m_b.size()) + 4096) return fail("more points than bytes");
    std::vector<float> values(std::size_t(total) * free);
    for (float& v : values) v = f32();
    float constant[3] = {0, 0, 0};
    std::vector<float> perPrimitive[3];
    for (int axis = 0; axis < 3; ++axis) {
      if (form[axis] == 2 && !real(constant[axis], "poly-polyline")) return false;
      if (form[axis] == 3) {
        if (!need(std::uint64_t(primitives) * 4)) return fail("truncated poly-polyline");
        perPrimitive[axis].resize(primitives);
        for (float& v : perPrimitive[axis]) v = f32();
      }
    }
    // Runs on across all polylines, through the values stored point by point. The lengths add up
    // to the total, so it ends exactly at the end of the values.
    std::size_t at = 0;
    for (std::uint32_t k = 0; k < primitives; ++k) {
      std::vector<DwfW3dParser::Point> line(lengths[k]);
      for (DwfW3dParser::Point& p : line) {
        double* axes[3] = {&p.x, &p.y, &p.z};
        for (int axis = 0; axis < 3; ++axis)
          *axes[axis] = form[axis] == 0 ? values[at++] : form[axis] == 2 ? constant[axis] : form[axis] == 3 ? perPrimitive[axis][k] : 0.0;
      }
      m_sink.polypoint(false, line);
    }
    return true;
  }

  // A reference, not a copy: the bytes must stay alive and unchanged while the walker is in use.
  const std::string& m_b;
  DwfW3dParser::Sink& m_sink;
  std::size_t m_pos = 0;
  std::size_t m_opAt = 0;        // the opcode being read
  std::size_t m_inflatedAt = 0;  // the 'Z' of the compressed part being read (0: none)
  // Raised by opcodesToZero and handed on to the walker of a compressed part.
  unsigned m_depth = 0;          // nested records being read
  std::uint64_t m_budget = 0;    // the bytes the compressed part may inflate to
  DwfW3dParser::Result m_r;
};
}  // namespace

// The sink is called while reading goes on, so after a failure it has already received everything
// before the error. The caller has to look at the result before relying on what was collected.
DwfW3dParser::Result DwfW3dParser::parse(const std::string& bytes, Sink& sink)
{
  W3dWalker walker(bytes, sink);
  return walker.run();
}
