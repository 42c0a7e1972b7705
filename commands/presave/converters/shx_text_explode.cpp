// The SHX text explode: every single-line text of model space is replaced by lightweight
// polylines, one per pen-down run of its characters drawn with the SHX fonts of its style.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "commands/presave/converters/shx_explode.h"
#include "commands/presave/presave_converters.h"
#include "commands/presave/presave_pass.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPolyline.h"
#include "database/text/OdDbText.h"
#include "fonts/shx/OdShxBigFont.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdAnsiString.h"

using namespace shx_explode;

namespace {
// The conversion buffer of a text's narrow form; a longer text is left as it is.
const size_t kTextBuffer = 1024;
const OdUInt16 kLineFeed = 10;

struct glyph
{
  int font;
  OdUInt16 code;
};

struct text_fonts
{
  int primary;
  int big;
  bool hasBig;
};

bool font_has(int index, OdUInt16 code)
{
  const font_record& f = state().fonts[size_t(index)];
  return f.font.get() && f.shx()->findShape(code) != nullptr;
}

// The glyph of a code: above 258 in the big font, else in the primary font; a few codes
// of the old code page are tried again at their Unicode places.
bool lookup(const text_fonts& t, OdUInt16 code, glyph& g)
{
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int font = code > 258 && t.hasBig ? t.big : t.primary;
    if (font_has(font, code)) {
      g = glyph{font, code};
      return true;
    }
    if (attempt == 1) break;
    switch (code) {
      case 138: code = 352; break;
      case 154: code = 353; break;
      case 142: code = 381; break;
      case 158: code = 382; break;
      default: return false;
    }
  }
  return false;
}

// The SHX type of a font for the symbol codes: unifont, "shapes 1.1" or any other.
void symbol_codes(const font_record& f, OdUInt16& diameter, OdUInt16& degree, OdUInt16& plusMinus)
{
  const OdUInt32 flags = f.font.get() ? f.font->getFlags() : 0;
  if (flags & 2) {
    diameter = 8709, degree = 176, plusMinus = 177;
  } else if (flags & 8) {
    diameter = 258, degree = 256, plusMinus = 257;
  } else {
    diameter = 129, degree = 127, plusMinus = 128;
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
int hex_value(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The glyphs of a narrow text, control forms decoded; missing characters are left out.
std::vector<glyph> decode(const std::string& s, const text_fonts& t)
{
  std::vector<glyph> out;
  const font_record& primary = state().fonts[size_t(t.primary)];
  const OdShxFont* big = t.hasBig ? state().fonts[size_t(t.big)].shx() : nullptr;
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    OdUInt16 code = OdUInt8(s[i]);
    size_t used = 1;
    if (!t.hasBig) {
      if (s[i] == '%' && i + 2 < n && s[i + 1] == '%') {
        const char c = s[i + 2];
        const char lower = char(c | 0x20);
        if (lower == 'o' || lower == 'u') {
          i += 3;
          continue;
        }
        if (is_digit(c)) {
          size_t k = i + 2;
          unsigned value = 0;
          while (k < n && k < i + 5 && is_digit(s[k])) value = value * 10 + unsigned(s[k++] - '0');
          code = OdUInt16(value);
          used = k - i;
        } else if (c == '%') {
          code = '%';
          used = 3;
        } else if (lower == 'c' || lower == 'd' || lower == 'p') {
          OdUInt16 diameter, degree, plusMinus;
          symbol_codes(primary, diameter, degree, plusMinus);
          code = lower == 'c' ? diameter : lower == 'd' ? degree : plusMinus;
          used = 3;
        }
      } else if (s[i] == '^' && i + 1 < n) {
        const char c = s[i + 1];
        code = c == ' ' ? OdUInt16('^') : OdUInt16(OdUInt8(c >= 'a' && c <= 'z' ? c - 32 : c) - 65);
        used = 2;
      }
    } else {
      if (s[i] == '\\' && i + 6 < n && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+' &&
          hex_value(s[i + 3]) >= 0 && hex_value(s[i + 4]) >= 0 && hex_value(s[i + 5]) >= 0 &&
          hex_value(s[i + 6]) >= 0) {
        code = OdUInt16((hex_value(s[i + 3]) << 12) | (hex_value(s[i + 4]) << 8) | (hex_value(s[i + 5]) << 4) |
                        hex_value(s[i + 6]));
        used = 7;
      } else if (big && i + 1 < n && big->isEscapeByte(OdUInt8(s[i]))) {
        code = OdUInt16((OdUInt8(s[i]) << 8) | OdUInt8(s[i + 1]));
        used = 2;
      }
    }
    i += used;
    glyph g;
    if (code == kLineFeed && !font_has(t.primary, code)) {
      out.push_back(glyph{t.primary, code});
    } else if (lookup(t, code, g)) {
      out.push_back(g);
    }
  }
  return out;
}

const shape_measure* measure_of(const glyph& g)
{
  const font_record& f = state().fonts[size_t(g.font)];
  auto it = f.measures.find(g.code);
  return it == f.measures.end() ? nullptr : &it->second;
}

// Width and height of the glyphs in glyph units, and the ink's left edge of the first glyph.
void measure_text(const std::vector<glyph>& glyphs, double& w, double& h, double& left)
{
  w = 0, h = 1, left = 0;
  double line = 0;
  bool first = true;
  const glyph* last = nullptr;
  double lastAdvance = 0;
  auto closeLine = [&]() {
    if (last) {
      // The last glyph counts to its ink's right edge; one without ink to its advance.
      const shape_measure* m = measure_of(*last);
      line += (m && m->maxX >= m->minX) ? m->maxX - lastAdvance : 0;
    }
    if (line > w) w = line;
    line = 0;
    last = nullptr;
  };
  for (const glyph& g : glyphs) {
    const shape_measure* m = measure_of(g);
    if (g.code == kLineFeed) {
      closeLine();
      h += std::fabs(state().fonts[size_t(g.font)].lineAdvance);
      continue;
    }
    const double advance = m ? m->advance : 0;
    const bool ink = m && m->maxX >= m->minX;
    if (first) {
      left = ink ? m->minX : 0;
      line += advance - left;
      first = false;
    } else {
      line += advance;
    }
    last = &g;
    lastAdvance = advance;
  }
  closeLine();
}

struct text_layout
{
  OdDbBlockTableRecord* block;
  const OdDbText* text;
  OdGeMatrix3d toDrawing;  // glyph units to drawing coordinates
};

void flush_stroke(const text_layout& l, const std::vector<OdGePoint2d>& stroke)
{
  if (stroke.size() < 2) return;
  OdDbPolylinePtr pline = OdDbPolyline::createObject();
  pline->setPropertiesFrom(l.text, true);
  for (size_t i = 0; i < stroke.size(); ++i) {
    const OdGePoint3d p = OdGePoint3d(stroke[i].x, stroke[i].y, 0).transformBy(l.toDrawing);
    pline->addVertexAt(unsigned(i), OdGePoint2d(p.x, p.y), 0.0, -1.0, -1.0);
  }
  l.block->appendEntity(pline.get());
}

// The name of a font that the text needs but that could not be loaded, or empty.
std::string unloaded_font(const text_fonts& t)
{
  const font_record& f = state().fonts[size_t(t.hasBig ? t.big : t.primary)];
  return f.font.get() ? std::string() : f.name;
}

// 0 when the text is to be erased, -1 when it stays.
int explode_text(OdDbBlockTableRecord* block, OdDbText* text)
{
  const OdString wide = text->textString();
  const std::string narrowText = OdAnsiString(wide, 45).c_str();
  if (narrowText.size() + 1 > kTextBuffer) {
    report("A text of " + std::to_string(narrowText.size()) + " characters is too long to explode: it stays");
    return -1;
  }
  const style_record* style = find_style(text->textStyle(), OdString());
  if (!style) return -1;
  text_fonts t{style->primary, style->big, style->hasBigFont};
  if (state().fonts[size_t(t.hasBig ? t.big : t.primary)].kind == kFontDropped) return -1;
  // A font that could not be read would turn the text into nothing: it stays, and a line says why.
  const std::string missing = unloaded_font(t);
  if (!missing.empty()) {
    font_record& f = state().fonts[size_t(t.hasBig ? t.big : t.primary)];
    if (!f.reported) {
      f.reported = true;
      report("SHX font " + missing + " could not be read (" + f.path + "): its texts are not exploded");
    }
    return -1;
  }

  const std::vector<glyph> glyphs = decode(narrowText, t);
  double w, h, left;
  measure_text(glyphs, w, h, left);
  const int horz = int(text->horizontalMode());
  const int vert = int(text->verticalMode());
  double height = text->height();
  double xScale = height * text->widthFactor() * (text->isMirroredInX() ? -1 : 1);
  double rotation = text->rotation();
  OdGePoint3d anchor = text->alignmentPoint();
  const bool stretched = horz == OdDb::kTextAlign || horz == OdDb::kTextFit;
  if ((horz == OdDb::kTextLeft && vert <= OdDb::kTextBottom) || stretched) anchor = text->position();
  double dx = 0, dy = 0;
  if (stretched) {
    // The string, from its first glyph's origin to the last one's ink, spans from the position
    // to the alignment point; aligned texts keep their proportions, fitted ones their height.
    const OdGeVector3d span = text->alignmentPoint() - text->position();
    const double length = std::hypot(span.x, span.y);
    const double extent = w + left;
    if (length > 1e-12 && extent > 1e-12) {
      rotation = std::atan2(span.y, span.x);
      xScale = length / extent * (text->isMirroredInX() ? -1 : 1);
      const double factor = std::fabs(text->widthFactor()) > 1e-12 ? std::fabs(text->widthFactor()) : 1.0;
      if (horz == OdDb::kTextAlign) height = length / extent / factor;
    }
  } else if (horz == OdDb::kTextCenter || horz == OdDb::kTextMid) {
    dx = -left - w / 2;
    if (horz == OdDb::kTextMid) dy = -h / 2;
  } else if (horz == OdDb::kTextRight) {
    dx = -left - w;
  }
  if (vert == OdDb::kTextVertMid) dy -= h / 2;
  if (vert == OdDb::kTextTop) dy -= h;

  text_layout layout{block, text, OdGeMatrix3d()};
  layout.toDrawing = OdGeMatrix3d::translation(OdGeVector3d(anchor.x, anchor.y, 0)) *
                     OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis) *
                     OdGeMatrix3d::scaling(xScale, height, height);
  const std::function<void(const std::vector<OdGePoint2d>&)> flush = [&](const std::vector<OdGePoint2d>& s) {
    flush_stroke(layout, s);
  };
  pen at{dx, dy};
  for (const glyph& g : glyphs) {
    if (g.code == kLineFeed) continue;
    run_shape(g.font, g.code, true, at, flush, nullptr);
  }
  return 0;
}

void explode_model_space_texts(OdDbDatabase* database, std::map<std::string, long>& drawn)
{
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(database->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  if (model.isNull()) return;
  OdDbObjectIteratorPtr it = model->newIterator(true, true);
  while (!it->done()) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    it->step();
    OdDbTextPtr text = OdDbText::castFrom(entity.get());
    if (text.isNull() || explode_text(model.get(), text.get()) != 0) continue;
    ++drawn[OdAnsiString(text->isA()->getDxfClassName(), 45).c_str()];
    text->erase(true);
  }
}
}  // namespace

std::map<std::string, long> explode_shx_texts(OdDbDatabase* database, const presave_options& options)
{
  pass_state& s = state();
  s.report = options.report;
  read_shx_settings(options);
  read_ttf_mapping_settings();
  if (!s.config.settingsFile.empty()) {
    const size_t slash = s.config.settingsFile.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : s.config.settingsFile.substr(0, slash + 1);
    extract_font_archive(folder + "stdfonts.csz");
  }
  free_fonts();
  collect_text_styles(database);
  resolve_font_files();
  measure_fonts();
  std::map<std::string, long> drawn;
  explode_model_space_texts(database, drawn);
  remove_archive_folder();
  return drawn;
}
