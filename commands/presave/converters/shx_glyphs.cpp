// The glyph interpreter of the SHX text explode: runs a shape's definition bytes with its
// subshapes spliced in, measuring an ink box or collecting pen-down runs whose arcs are
// flattened into chords. Fonts are read by the kit's SHX reader; this walk only needs the
// definitions that its index points at.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "commands/presave/converters/shx_explode.h"
#include "fonts/shx/OdShxBigFont.h"
#include "runtime/OdError.h"
#include "runtime/OdFlatMemStream.h"

namespace shx_explode {

namespace {
const double kPi = 3.14159265358979323846;
const size_t kWorkBufferLimit = 131072;
const size_t kStackDepth = 4;
// Bytes a glyph may copy while splicing subshapes: empty subshapes called over and over would
// otherwise copy the work buffer once per call.
const size_t kSpliceBudget = 8 * kWorkBufferLimit;
// Subshape calls of one glyph: a shape that calls itself would never end.
const int kMaxSplices = 1024;
const double kDirX[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
const double kDirY[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};

bool is_big(const OdShxFont* font) { return (font->getFlags() & 1) != 0; }
bool is_unifont(const OdShxFont* font) { return (font->getFlags() & 2) != 0; }

// The bytes of one command starting at pos (its code included), or 0 past the end.
size_t command_length(const OdUInt8* b, size_t n, size_t pos, const OdShxFont* font)
{
  if (pos >= n) return 0;
  const OdUInt8 c = b[pos];
  if (c > 15) return 1;
  switch (c) {
    case 3:
    case 4: return 2;
    case 7:
      if (is_big(font)) return pos + 1 < n && b[pos + 1] == 0 ? 7 : 2;
      return is_unifont(font) ? 3 : 2;
    case 8:
    case 10: return 3;
    case 9: {
      size_t p = pos + 1;
      while (p + 1 < n && (b[p] != 0 || b[p + 1] != 0)) p += 2;
      return p + 2 - pos;
    }
    case 11: return 6;
    case 12: return 4;
    case 13: {
      size_t p = pos + 1;
      while (p + 1 < n && (b[p] != 0 || b[p + 1] != 0)) p += 3;
      return p + 2 - pos;
    }
    default: return 1;
  }
}

// A shape's definition bytes after its name, through its end code (or the file's end).
bool definition_of(const OdShxFont* font, OdUInt16 code, std::vector<OdUInt8>& out)
{
  const OdShxShapeEntry* entry = font->findShape(code);
  if (!entry) return false;
  const OdUInt8* bytes = font->bytes();
  const size_t size = font->byteCount();
  size_t p = size_t(entry->offset < 0 ? 0 : entry->offset);
  while (p < size && bytes[p] != 0) ++p;
  ++p;  // the name's zero
  if (p > size) p = size;
  // Walk the commands to find the end code: a zero inside a command's arguments is no end.
  size_t q = p;
  while (q < size && bytes[q] != 0) {
    const size_t len = bytes[q] == 14 ? 1 : command_length(bytes, size, q, font);
    q += len ? len : 1;
  }
  if (q > size) q = size;
  out.assign(bytes + p, bytes + q);
  out.push_back(0);
  return true;
}

struct interpreter
{
  int fontIndex;
  const OdShxFont* font;
  bool drawing;
  int segments;
  pen& at;
  const std::function<void(const std::vector<OdGePoint2d>&)>& flushTo;
  shape_measure* box;
  std::vector<OdUInt8> work;
  size_t pos = 0;
  bool down = true;
  double scale = 1.0;
  std::vector<pen> stack;
  std::vector<OdGePoint2d> stroke;
  bool loggedDefault = false;
  size_t spliced = 0;
  int splices = 0;

  void flush()
  {
    if (drawing && stroke.size() >= 2) flushTo(stroke);
    stroke.clear();
  }
  void widen(double x, double y)
  {
    if (!box) return;
    if (x < box->minX) box->minX = x;
    if (y < box->minY) box->minY = y;
    if (x > box->maxX) box->maxX = x;
    if (y > box->maxY) box->maxY = y;
  }
  // A straight move; draws with the pen down.
  void move(double dx, double dy, bool draws)
  {
    const pen from = at;
    at.x += dx;
    at.y += dy;
    if (!draws) {
      // A move without ink ends the run: what follows must not join across the gap.
      flush();
      return;
    }
    widen(from.x, from.y);
    widen(at.x, at.y);
    if (drawing) {
      if (stroke.empty()) stroke.push_back(OdGePoint2d(from.x, from.y));
      stroke.push_back(OdGePoint2d(at.x, at.y));
    }
  }
  // An arc from the pen about the centre to the end point, counter-clockwise or not.
  void arc(const OdGePoint2d& c, const OdGePoint2d& end, bool clockwise)
  {
    const OdGePoint2d start(at.x, at.y);
    const OdGePoint2d from = clockwise ? end : start;
    const OdGePoint2d to = clockwise ? start : end;
    const double r = std::hypot(from.x - c.x, from.y - c.y);
    const double a0 = std::atan2(from.y - c.y, from.x - c.x);
    double s = std::atan2(to.y - c.y, to.x - c.x) - a0;
    while (s < 0) s += 2 * kPi;
    while (s >= 2 * kPi) s -= 2 * kPi;
    if (std::fabs(from.x - to.x) <= 1e-6 && std::fabs(from.y - to.y) <= 1e-6) s = 2 * kPi;
    const int n = int(s / (kPi / segments) + 1e-9);  // a half circle is exactly Segments chords
    std::vector<OdGePoint2d> pts;
    pts.push_back(from);
    for (int i = 1; n >= 2 && i < n; ++i)
      pts.push_back(OdGePoint2d(c.x + r * std::cos(a0 + s * i / n), c.y + r * std::sin(a0 + s * i / n)));
    pts.push_back(to);
    if (clockwise) std::reverse(pts.begin(), pts.end());
    if (box) {
      widen(from.x, from.y);
      widen(to.x, to.y);
      for (int q = 0; q < 4; ++q) {
        double d = q * kPi / 2 - a0;
        while (d < 0) d += 2 * kPi;
        if (d <= s) widen(c.x + r * std::cos(q * kPi / 2), c.y + r * std::sin(q * kPi / 2));
      }
    }
    if (drawing) {
      if (stroke.empty()) stroke.push_back(pts.front());
      stroke.insert(stroke.end(), pts.begin() + 1, pts.end());
    }
    at.x = end.x;
    at.y = end.y;
  }
  void octant_arc(OdUInt8 startOffset, OdUInt8 endOffset, double radius, OdUInt8 spec)
  {
    const bool clockwise = (spec & 0x80) != 0;
    const int s = (spec >> 4) & 7;
    int n = spec & 15;
    if (n == 0) n = 8;
    if (endOffset != 0) --n;
    const double octant = kPi / 4;
    double a1, a2;
    if (!clockwise) {
      a1 = (s + startOffset / 256.0) * octant;
      a2 = ((s + n) % 8 + endOffset / 256.0) * octant;
    } else {
      a1 = (s - startOffset / 256.0) * octant;
      a2 = (((s - n) % 8 + 8) % 8 - endOffset / 256.0) * octant;
    }
    const double r = radius * scale;
    const OdGePoint2d c(at.x - r * std::cos(a1), at.y - r * std::sin(a1));
    arc(c, OdGePoint2d(c.x + r * std::cos(a2), c.y + r * std::sin(a2)), clockwise);
  }
  void bulge_arc(double dx, double dy, OdInt8 bulgeByte)
  {
    const double b = bulgeByte / 127.0;
    if (b == 0.0) {
      move(dx, dy, down);
      return;
    }
    const double cl = std::hypot(dx, dy);
    if (cl == 0.0) return;
    const OdGePoint2d mid(at.x + dx / 2, at.y + dy / 2);
    const double d = cl / 4 * (1 - b * b) / b;
    const OdGePoint2d c(mid.x - dy / cl * d, mid.y + dx / cl * d);
    arc(c, OdGePoint2d(at.x + dx, at.y + dy), b < 0);
  }
  OdUInt8 next() { return pos < work.size() ? work[pos++] : 0; }
  OdInt8 nexts() { return OdInt8(next()); }

  // Splices the subshape's bytes in front of the rest; -1 when missing or too long.
  int subshape(OdUInt16 code)
  {
    std::vector<OdUInt8> def;
    bool found = definition_of(font, code, def);
    if (!found && is_big(font) && code <= 258) {
      const font_record& self = state().fonts[size_t(fontIndex)];
      if (self.associated >= 0 && state().fonts[size_t(self.associated)].font.get())
        found = definition_of(state().fonts[size_t(self.associated)].shx(), code, def);
    }
    if (!found) return -1;
    def.pop_back();  // its end code
    const size_t rebuilt = def.size() + (work.size() - pos);
    if (rebuilt > kWorkBufferLimit || spliced + rebuilt > kSpliceBudget || ++splices > kMaxSplices) return -1;
    spliced += rebuilt;
    def.insert(def.end(), work.begin() + long(pos), work.end());
    work.swap(def);
    pos = 0;
    down = true;
    return 0;
  }

  int run(OdUInt16 code)
  {
    bool skip = false;
    while (pos < work.size()) {
      const OdUInt8 c = next();
      if (c == 0) break;
      if (skip) {
        // Read but not executed; the flush before it still happens.
        if (c == 6 || c == 7 || (c >= 10 && c <= 13)) flush();
        pos += command_length(work.data(), work.size(), pos - 1, font) - 1;
        skip = false;
        continue;
      }
      if (c > 15) {
        const int len = c >> 4, dir = c & 15;
        move(kDirX[dir] * len * scale, kDirY[dir] * len * scale, down);
        continue;
      }
      switch (c) {
        case 1: down = true; break;
        case 2:
          down = false;
          flush();
          break;
        case 3: {
          const OdUInt8 n = next();
          if (n) scale /= n;
          break;
        }
        case 4: scale *= next(); break;
        case 5:
          if (stack.size() < kStackDepth) stack.push_back(at);
          break;
        case 6:
          flush();
          if (!stack.empty()) {
            at = stack.back();
            stack.pop_back();
          }
          break;
        case 7: {
          flush();
          OdUInt16 ref;
          if (is_big(font)) {
            ref = next();
            if (ref == 0) {
              // The extended reference (number, origin and size) is not spliced.
              for (int i = 0; i < 6; ++i) next();
              down = true;
              break;
            }
          } else if (is_unifont(font)) {
            ref = OdUInt16(next() << 8);
            ref = OdUInt16(ref | next());
          } else {
            ref = next();
          }
          if (!drawing && ref == code) break;  // measuring a shape that calls itself
          if (subshape(ref) != 0) return -1;
          break;
        }
        case 8: {
          const double dx = nexts() * scale, dy = nexts() * scale;
          move(dx, dy, down);
          break;
        }
        case 9:
          for (;;) {
            const double dx = nexts() * scale, dy = nexts() * scale;
            if (dx == 0 && dy == 0) break;
            move(dx, dy, down);
          }
          break;
        case 10: {
          flush();
          const OdUInt8 r = next();
          octant_arc(0, 0, r, next());
          break;
        }
        case 11: {
          flush();
          const OdUInt8 so = next(), eo = next(), hi = next(), lo = next();
          octant_arc(so, eo, hi * 256.0 + lo, next());
          break;
        }
        case 12: {
          flush();
          const double dx = nexts() * scale, dy = nexts() * scale;
          bulge_arc(dx, dy, nexts());
          break;
        }
        case 13:
          flush();
          for (;;) {
            const double dx = nexts() * scale, dy = nexts() * scale;
            if (dx == 0 && dy == 0) break;
            bulge_arc(dx, dy, nexts());
          }
          break;
        case 14: skip = true; break;
        default:
          if (drawing && !loggedDefault) {
            loggedDefault = true;
            report("ERROR SHOULD NEVER BE DEFAULT");
          }
          break;
      }
    }
    flush();
    return 0;
  }
};

OdSmartPtr<OdFont> load_font(const std::string& path)
{
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return OdSmartPtr<OdFont>();
  std::vector<OdUInt8> bytes;
  OdUInt8 chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
  std::fclose(f);
  try {
    OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.empty() ? nullptr : bytes.data(), bytes.size());
    return createShxFontFromStream(stream.get());
  } catch (const OdError&) {
    return OdSmartPtr<OdFont>();  // a damaged file counts as no font
  }
}

void load(font_record& f)
{
  if (f.font.get() || f.path.empty()) return;
  f.font = load_font(f.path);
  if (!f.font.get()) return;
  const OdShxFont* shx = f.shx();
  if (is_big(shx)) f.height = shx->characterHeight() ? double(shx->characterHeight()) : 1.0;
  else f.height = shx->aboveHeight() > 0 ? shx->aboveHeight() : 1.0;
}
}  // namespace

int run_shape(int fontIndex, OdUInt16 code, bool drawing, pen& at,
              const std::function<void(const std::vector<OdGePoint2d>&)>& flush, shape_measure* measure)
{
  font_record& f = state().fonts[size_t(fontIndex)];
  if (!f.font.get()) return -1;
  interpreter run{fontIndex, f.shx(), drawing, state().config.segments, at, flush, measure, {}, 0, true, 1.0, {}, {}, false, 0, 0};
  if (!definition_of(run.font, code, run.work)) return -1;
  run.scale = 1.0 / f.height;
  return run.run(code);
}

int measure_fonts()
{
  std::vector<font_record>& fonts = state().fonts;
  for (font_record& f : fonts)
    if (f.kind != kFontDropped) load(f);
  for (font_record& f : fonts)
    if (f.bigFont && f.kind != kFontDropped && f.associated >= 0) load(fonts[size_t(f.associated)]);
  int result = 0;
  const std::function<void(const std::vector<OdGePoint2d>&)> none = [](const std::vector<OdGePoint2d>&) {};
  for (size_t i = 0; i < fonts.size(); ++i) {
    font_record& f = fonts[i];
    if (f.kind == kFontDropped || !f.font.get()) continue;
    OdArray<OdUInt16> codes;
    f.font->listCharacters(codes);
    for (OdUInt32 k = 0; k < codes.length(); ++k) {
      if (codes[k] == 0) continue;
      pen at;
      shape_measure m;
      // A shape that fails keeps the measure of what ran; the font's other shapes are still measured.
      result = run_shape(int(i), codes[k], false, at, none, &m);
      m.advance = at.x;
      f.measures[codes[k]] = m;
      if (codes[k] == 10) f.lineAdvance = at.y;
    }
  }
  return result;
}

}  // namespace shx_explode
