// The W3D stream decoder.
#include "export/dwftoolkit/DwfW3dParser.h"

#include <zlib.h>

#include <cstring>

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
// The bytes after a Start_Compression opcode inflated; false when they are no zlib stream or
// inflate beyond the limit.
bool w3dInflateRest(const std::string& in, std::size_t from, std::string& out, std::string& why)
{
  z_stream z;
  std::memset(&z, 0, sizeof z);
  if (inflateInit(&z) != Z_OK) return why = "inflate cannot start", false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data() + from));
  z.avail_in = uInt(in.size() - from);
  char buffer[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - z.avail_out);
    if (out.size() > DwfW3dParser::kMaxInflated) {
      inflateEnd(&z);
      return why = "the compressed part inflates beyond the limit", false;
    }
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return why = "the compressed part is damaged or cut off", false;
  return true;
}

class W3dWalker
{
public:
  W3dWalker(const std::string& bytes, DwfW3dParser::Sink& sink) : m_b(bytes), m_sink(sink) {}

  DwfW3dParser::Result run()
  {
    while (m_pos < m_b.size()) {
      const std::size_t at = m_pos;
      const char op = m_b[m_pos++];
      if (!opcode(op)) {
        m_r.errorAt = at;
        return m_r;
      }
      if (m_r.ended) break;
    }
    m_r.ok = true;
    return m_r;
  }

private:
  bool fail(const std::string& why)
  {
    m_r.error = why;
    return false;
  }
  bool need(std::uint64_t n) const { return n <= m_b.size() - m_pos; }
  std::uint32_t u8() { return std::uint8_t(m_b[m_pos++]); }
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
  DwfW3dParser::Point point()
  {
    DwfW3dParser::Point p;
    p.x = f32(), p.y = f32(), p.z = f32();
    return p;
  }
  bool points(std::uint64_t count, std::vector<DwfW3dParser::Point>& out)
  {
    if (!need(count * 12)) return fail("more points than bytes");
    out.resize(std::size_t(count));
    for (DwfW3dParser::Point& p : out) p = point();
    return true;
  }
  bool count(std::uint32_t& n)
  {
    if (!need(4)) return fail("truncated count");
    n = u32();
    return true;
  }
  bool name(std::string& out)
  {
    if (!need(1)) return fail("truncated name");
    std::uint32_t n = u8();
    if (n == 255 && !count(n)) return false;
    if (!need(n)) return fail("name longer than the stream");
    out = m_b.substr(m_pos, n);
    m_pos += n;
    return true;
  }
  bool mask(std::uint32_t& out)
  {
    if (!need(1)) return fail("truncated mask");
    out = u8();
    if (out & 0x80) {
      if (!need(1)) return fail("truncated mask");
      out = (out & 0x7F) | u8() << 8;
    }
    return true;
  }

  bool opcode(char op)
  {
    switch (op) {
      case ';': {
        const std::size_t end = m_b.find('\n', m_pos);
        if (end == std::string::npos) return fail("comment without its line end");
        m_pos = end + 1;
        return true;
      }
      case 'I':
        if (!need(4)) return fail("truncated file information");
        m_pos += 4;
        return true;
      case 'Z': {
        if (m_inflated) return fail("compression inside a compressed part");
        std::string rest, why;
        if (!w3dInflateRest(m_b, m_pos, rest, why)) return fail(why);
        W3dWalker inner(rest, m_sink);
        inner.m_inflated = true;
        m_r = inner.run();
        if (!m_r.ok) {
          m_r.error += " (in the compressed part)";
          return false;
        }
        m_pos = m_b.size();
        return true;
      }
      case 'z':
        return true;
      case 0x04:
        m_r.ended = true;
        return true;
      case '(': {
        std::string n;
        if (!name(n)) return false;
        m_sink.openSegment(n);
        return true;
      }
      case ')':
        m_sink.closeSegment();
        return true;
      case '<':
      case '{': {
        std::string n;
        if (!name(n)) return false;
        m_sink.includeSegment(n);
        return true;
      }
      case '~': {
        std::uint32_t m = 0;
        if (!mask(m)) return false;
        if (!need(3)) return fail("truncated colour");
        const float r = float(u8()) / 255.0f, g = float(u8()) / 255.0f, b = float(u8()) / 255.0f;
        m_sink.color(m, r, g, b);
        return true;
      }
      case 'V': {
        std::uint32_t m = 0, v = 0;
        if (!mask(m) || !mask(v)) return false;
        m_sink.visibility(m, v);
        return true;
      }
      case '%': {
        if (!need(48)) return fail("truncated matrix");
        float v[16] = {};
        for (int row = 0; row < 4; ++row)
          for (int c = 0; c < 3; ++c) v[row * 4 + c] = f32();
        v[15] = 1.0f;
        m_sink.matrix(v);
        return true;
      }
      case 'l': {
        if (!need(24)) return fail("truncated line");
        const DwfW3dParser::Point a = point(), b = point();
        m_sink.line(a, b);
        return true;
      }
      case 'L':
      case 'G': {
        std::uint32_t n = 0;
        std::vector<DwfW3dParser::Point> p;
        if (!count(n) || !points(n, p)) return false;
        m_sink.polypoint(op == 'G', p);
        return true;
      }
      case 'C':
      case 'c':
      case '\\':
      case 'w': {
        if (!need(36)) return fail("truncated circle");
        const DwfW3dParser::Point a = point(), b = point(), c = point();
        m_sink.circle(op, a, b, c);
        return true;
      }
      case 'E':
      case 'e': {
        if (!need(op == 'e' ? 44 : 36)) return fail("truncated ellipse");
        const DwfW3dParser::Point c = point(), major = point(), minor = point();
        float start = 0, end = 1;
        if (op == 'e') start = f32(), end = f32();
        m_sink.ellipse(op == 'e', c, major, minor, start, end);
        return true;
      }
      case 'N': return nurbs();
      case 'T':
      case 'x': return text(op == 'x');
      case 'S': return shell();
      case 'F': return textFont();
      case '>':
      case '}': return camera(op == '>');
      default: {
        const unsigned char u = static_cast<unsigned char>(op);
        return fail(std::string("opcode ") + (u >= 0x20 && u < 0x7F ? std::string("'") + op + "'" : std::to_string(u)) +
                    " not read");
      }
    }
  }

  bool nurbs()
  {
    if (!need(2)) return fail("truncated NURBS curve");
    const int options = int(u8()), degree = int(u8());
    std::uint32_t n = 0;
    std::vector<DwfW3dParser::Point> p;
    if (!count(n) || !points(n, p)) return false;
    std::vector<float> weights, knots;
    if (options & 0x01) {
      if (!need(std::uint64_t(n) * 4)) return fail("truncated weights");
      weights.resize(n);
      for (float& w : weights) w = f32();
    }
    if (options & 0x02) {
      const std::uint64_t k = std::uint64_t(n) + std::uint64_t(degree) + 1;
      if (!need(k * 4)) return fail("truncated knots");
      knots.resize(std::size_t(k));
      for (float& v : knots) v = f32();
    }
    m_sink.nurbsCurve(options, degree, p, weights, knots);
    return true;
  }

  bool text(bool encoded)
  {
    if (!need(encoded ? 13 : 12)) return fail("truncated text");
    const DwfW3dParser::Point at = point();
    const std::uint32_t encoding = encoded ? u8() : 0;
    std::uint32_t n = 0;
    if (!count(n)) return false;
    if (!need(n)) return fail("text longer than the stream");
    std::u16string s;
    if (encoding == 4 || encoding == 5) {
      if (n % 2) return fail("odd length of 16-bit text");
      for (std::uint32_t i = 0; i < n; i += 2) s += char16_t(u8() | u8() << 8);
    } else {
      // Narrow text: each byte a character of Latin-1.
      for (std::uint32_t i = 0; i < n; ++i) s += char16_t(u8());
    }
    m_sink.text(at, s);
    return true;
  }

  bool textFont()
  {
    DwfW3dParser::TextFont f;
    if (!count(f.mask)) return false;
    if ((f.mask & 0x0001) && !name(f.names)) return false;
    float* values[] = {&f.size, &f.rotation, &f.widthScale, &f.extraSpace};
    const std::uint32_t bits[] = {0x0002, 0x0010, 0x0040, 0x0100};
    for (int i = 0; i < 4; ++i) {
      if (!(f.mask & bits[i])) continue;
      if (!need(4)) return fail("truncated text font");
      *values[i] = f32();
    }
    m_sink.textFont(f);
    return true;
  }

  bool camera(bool named)
  {
    if (!need(45)) return fail("truncated camera");
    DwfW3dParser::Camera c;
    c.position = point(), c.target = point(), c.up = point();
    c.fieldWidth = f32(), c.fieldHeight = f32();
    c.projection = int(u8());
    if (named && !name(c.name)) return false;
    m_sink.camera(named, c);
    return true;
  }

  bool shell()
  {
    if (!need(1)) return fail("truncated shell");
    const std::uint32_t form = u8();
    if (form != 0) return fail("shell in compressed form " + std::to_string(form) + " not read");
    std::uint32_t n = 0, length = 0;
    std::vector<DwfW3dParser::Point> p;
    if (!count(n) || !points(n, p) || !count(length)) return false;
    if (!need(std::uint64_t(length) * 4)) return fail("face list longer than the stream");
    std::vector<std::int32_t> faces(length);
    for (std::int32_t& f : faces) f = std::int32_t(u32());
    m_sink.shell(p, faces);
    return true;
  }

  const std::string& m_b;
  DwfW3dParser::Sink& m_sink;
  std::size_t m_pos = 0;
  bool m_inflated = false;
  DwfW3dParser::Result m_r;
};
}  // namespace

DwfW3dParser::Result DwfW3dParser::parse(const std::string& bytes, Sink& sink)
{
  W3dWalker walker(bytes, sink);
  return walker.run();
}
