// The W2D opcodes in their binary and ASCII forms.
#include "export/dwftoolkit/DwfW2dWriter.h"

#include <cstdio>
#include <stdexcept>

#include "export/dwftoolkit/DwfW2dGrammar.h"
#include "export/dwftoolkit/DwfW2dLz.h"

namespace {
// Builds a W2D stream in m_out: the constructor puts the header there, the write methods append
// opcodes in binary or ASCII form, and close() adds the end record. Binary coordinates are mostly
// differences from m_last, the last point written that way, so the order of calls is part of the
// data. ASCII coordinates are absolute and leave m_last alone. The stream is either handed to a
// sink or, when compressed, kept whole until close() packs everything after the header into one
// block.
std::string w2dNumber(double value)
{
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}
std::string w2dInteger(std::int64_t value) { return std::to_string(value); }
}  // namespace

DwfW2dWriter::DwfW2dWriter(int version, bool binary, bool compressed) : m_binary(binary), m_compressed(compressed)
{
  char header[32];
  // Version 600 gives "(W2D V06.00)" and version 55 gives "(DWF V00.55)".
  if (version >= 600)
    std::snprintf(header, sizeof(header), "(W2D V%02d.%02d)", version / 100, version % 100);
  else
    std::snprintf(header, sizeof(header), "(DWF V%02d.%02d)", version / 100, version % 100);
  m_out = header;
  // close() compresses only what follows this position, so the header stays readable as plain
  // text.
  m_headerLength = m_out.size();
}

DwfW2dWriter::~DwfW2dWriter() = default;

void DwfW2dWriter::int16(std::int32_t value)
{
  byte(unsigned(value)), byte(unsigned(value) >> 8);
}

void DwfW2dWriter::int32(std::int64_t value)
{
  // The low 32 bits are kept, lowest byte first, so negative differences go out in two's
  // complement: -2 becomes FE FF FF FF.
  const std::uint32_t v = std::uint32_t(value);
  byte(v), byte(v >> 8), byte(v >> 16), byte(v >> 24);
}

std::string DwfW2dWriter::point(const DwfPoint& p) const { return w2dInteger(p.x) + "," + w2dInteger(p.y); }

void DwfW2dWriter::relative32(const DwfPoint& p)
{
  // The subtraction is done in 64 bits so that two far-apart 32-bit coordinates cannot overflow
  // it. From -2000000000 to 2000000000 the difference 4000000000 is written as -294967296, which
  // leads back to the same point when added modulo 2^32.
  int32(std::int64_t(p.x) - m_last.x);
  int32(std::int64_t(p.y) - m_last.y);
  m_last = p;
}

void DwfW2dWriter::count(std::uint32_t n)
{
  // A zero byte announces the long form, so n must be from 1 to 65791 (256 + 65535). 300 is
  // written as 00, then 44 in two bytes.
  if (n < 256) {
    byte(n);
  } else {
    byte(0);
    int16(std::int32_t(n - 256));
  }
}

std::string DwfW2dWriter::quoted(const std::u16string& text)
{
  bool ascii = true;
  // One character outside printable ASCII, a tab or line break included, sends the whole string to
  // the counted form. An empty string stays ASCII and gives ''.
  for (char16_t c : text) ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) {
    std::string out = "'";
    for (char16_t c : text) {
      // An unescaped quote would end the string early, and an unescaped backslash would be taken
      // as the start of an escape.
      if (c == '\'' || c == '\\') out += '\\';
      out += char(c);
    }
    return out + "'";
  }
  // "{", a 4-byte count of UTF-16 code units, the units (both little-endian) and "}", as plots
  // write it; a reader steps over the units by the count.
  if (text.size() > 0xFFFFFFFFu) throw std::length_error("W2D string too long");
  const std::uint32_t units = std::uint32_t(text.size());
  std::string out = "{";
  for (int i = 0; i < 4; ++i) out += char((units >> (8 * i)) & 0xFF);
  for (char16_t c : text) out += char(c & 0xFF), out += char(c >> 8);
  return out + "}";
}

std::string DwfW2dWriter::contours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points) const
{
  // All loop sizes come first, then the points of all loops in one run, so the sizes must add up
  // to points.size(). Loops of 4 and 3 points start "(Contour 2 4 3" and seven points follow.
  std::string out = "(Contour " + w2dInteger(std::int64_t(counts.size()));
  for (std::int32_t c : counts) out += " " + w2dInteger(c);
  for (const DwfPoint& p : points) out += " " + point(p);
  return out + ")";
}

// Writes one record for each bit set in `changed`, in a fixed order. Clip, layer, node, links,
// line style and font use their ASCII records even in a binary stream; colour and line weight
// follow m_binary.
void DwfW2dWriter::writeAttributes(unsigned changed, const Rendition& r, bool newLayer)
{
  if (changed & kClip) text("(Viewport '' " + (r.clipCounts.empty() ? std::string() : contours(r.clipCounts, r.clipPoints)) + ")");
  if (changed & kLayer) {
    text("(Layer " + w2dInteger(r.layer));
    if (newLayer) text(" " + quoted(r.layerName));
    text(")");
  }
  if (changed & kNode) {
    // (Node number 'name'); node 0 ends the one before.
    text("(Node " + w2dInteger(r.node) + (r.nodeName.empty() ? std::string() : " " + quoted(r.nodeName)) + ")");
  }
  if (changed & kLinks) {
    text("(URL");
    // An empty list still writes "(URL)", so a change to no links also reaches the stream.
    for (const Link& link : r.links)
      text(" (" + w2dInteger(link.number) + " " + quoted(link.address) + " " + quoted(link.name) + ")");
    text(")");
  }
  if (changed & kColor) {
    // A map index has to fit the single byte of the binary opcode; any other value falls back to
    // the explicit colour.
    if (r.colorIndex >= 0 && r.colorIndex < 256) {
      if (m_binary) byte(dwfw2d::kColorIndex), byte(unsigned(r.colorIndex));
      else text("C " + w2dInteger(r.colorIndex) + " ");
    } else {
      const std::uint32_t c = r.color;
      if (m_binary) {
        byte(dwfw2d::kColorRgba);
        // The colour is held as 0xAARRGGBB but written red, green, blue, alpha: 0xFF336699 goes
        // out as 33 66 99 FF.
        byte(c >> 16), byte(c >> 8), byte(c), byte(c >> 24);
      } else {
        text("C " + w2dInteger((c >> 16) & 0xFF) + "," + w2dInteger((c >> 8) & 0xFF) + "," + w2dInteger(c & 0xFF) + "," +
             w2dInteger(c >> 24) + " ");
      }
    }
  }
  if (changed & kLineWeight) {
    if (m_binary) byte(dwfw2d::kLineWeight), int32(r.lineWeight);
    else text("(LineWeight " + w2dInteger(r.lineWeight) + ")");
  }
  if (changed & kLineStyle) {
    // The values index these tables directly, and the two orders differ: 1 is a bevel join but a
    // square cap. The masks below keep the index from 0 to 3.
    static const char* const joins[] = {"miter", "bevel", "round", "diamond"};
    static const char* const caps[] = {"butt", "square", "round", "diamond"};
    text(std::string("(LineStyle (LineJoin ") + joins[r.join & 3] + ") (LineStartCap " + caps[r.startCap & 3] +
         ") (LineEndCap " + caps[r.endCap & 3] + "))");
  }
  if (changed & kFill) byte(r.fill ? dwfw2d::kFillOn : dwfw2d::kFillOff);
  if (changed & kFont) {
    const DwfFont& f = r.font;
    FontRecord* record = nullptr;
    for (FontRecord& known : m_fontRecords) {
      // Taking over the wanted rotation makes the comparison ignore it. Texts that differ only in
      // angle then share one cached record, whose text is split around the rotation value.
      known.font.rotation = f.rotation;
      if (known.font == f) {
        record = &known;
        break;
      }
    }
    if (!record) {
      // Up to 16 fonts are kept, then slots are reused in turn, oldest first. The pointer is taken
      // only after emplace_back(), since growing the vector may move its records.
      const std::size_t kept = 16;
      if (m_fontRecords.size() < kept) {
        m_fontRecords.emplace_back();
        record = &m_fontRecords.back();
      } else {
        record = &m_fontRecords[m_nextFontRecord];
        m_nextFontRecord = (m_nextFontRecord + 1) % kept;
      }
      record->font = f;
      record->before = "(Font " + quoted(f.name) + " (Charset " + w2dInteger(f.charset) + ") (Pitch " +
                       w2dInteger(f.pitch) + ") (Family " + w2dInteger(f.family) + ") (Style " +
                       w2dInteger(f.bold) + " " + w2dInteger(f.italic) + " " + w2dInteger(f.underline) +
                       ") (Height " + w2dInteger(f.height) + ") (Rotation ";
      record->after = ") (WidthScale " + w2dInteger(f.widthScale) + ") (Oblique " + w2dInteger(f.oblique) +
                      ") (Spacing " + w2dInteger(f.spacing) + ") (Flags " + w2dInteger(f.flags) + "))";
    }
    text(record->before);
    text(w2dInteger(f.rotation));
    text(record->after);
  }
}

void DwfW2dWriter::writeVisible(bool on) { byte(on ? dwfw2d::kVisibleOn : dwfw2d::kVisibleOff); }

void DwfW2dWriter::writePolyline(const DwfPoint* points, std::uint32_t n, bool polygon)
{
  if (n == 1 && !polygon) {
    // A point (a dot of a dotted line): a line of no length, which a viewer draws as a dot as
    // wide as the line; a polyline of one point draws nothing.
    const DwfPoint twice[2] = {points[0], points[0]};
    writePolyline(twice, 2, false);
    return;
  }
  // A polyline under fill is a polygon: the fill is set for the one object and put back.
  const bool fill = written().fill;
  // A polyline met while fill is on becomes fill off, the object, fill on. Putting the fill back
  // keeps the stream in step with written(), which later changes are judged against.
  const bool switchFill = polygon != fill;
  if (switchFill) byte(polygon ? dwfw2d::kFillOn : dwfw2d::kFillOff);
  if (!m_binary) {
    text("P ");
    text(w2dInteger(n));
    for (std::uint32_t i = 0; i < n; ++i) text(" " + point(points[i]));
    text(" ");
  } else {
    writeBinaryPolyline(points, n, polygon);
  }
  if (switchFill) byte(fill ? dwfw2d::kFillOn : dwfw2d::kFillOff);
}

void DwfW2dWriter::writeContours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points)
{
  text(contours(counts, points));
}

void DwfW2dWriter::writeBinaryPolyline(const DwfPoint* points, std::uint32_t n, bool polygon)
{
  // One object carries at most 65791 points: a longer polyline goes on in the next one from
  // its last point, a longer polygon is cut into pieces of its outline.
  std::uint32_t done = 0;
  while (done < n) {
    const std::uint32_t take = std::min<std::uint32_t>(n - done, dwfw2d::kMaxBinaryCount);
    // Two-byte differences are used only if every step of this piece fits. The walk starts at
    // m_last and takes the same steps as the writing loop below; a single step of 40000 makes the
    // whole piece four-byte.
    bool small = true;
    DwfPoint last = m_last;
    for (std::uint32_t i = 0; i < take && small; ++i) {
      const std::int64_t dx = std::int64_t(points[done + i].x) - last.x, dy = std::int64_t(points[done + i].y) - last.y;
      small = dx >= -32768 && dx <= 32767 && dy >= -32768 && dy <= 32767;
      last = points[done + i];
    }
    // The object's bytes are placed in one piece (a text's stroke is a few points: one byte
    // appended at a time would cost more than the points).
    const std::size_t at = m_out.size(), size = small ? 2 : 4;
    // Opcode, count of one or three bytes, then two coordinates a point. Three points with small
    // steps take 1 + 1 + 12 = 14 bytes, and 300 take 1 + 3 + 1200 = 1204. The size must match what
    // put() writes exactly, as put() checks no bounds.
    m_out.resize(at + 1 + (take < 256 ? 1 : 3) + 2 * size * std::size_t(take));
    // The pointer holds only until m_out grows again, so nothing may be appended before the last
    // put() of this piece.
    unsigned char* out = reinterpret_cast<unsigned char*>(&m_out[at]);
    const auto put = [&out](std::uint32_t value, std::size_t bytes) {
      for (std::size_t b = 0; b < bytes; ++b) *out++ = static_cast<unsigned char>(value >> (8 * b));
    };
    put(small ? dwfw2d::kPolyline16 : dwfw2d::kPolyline32, 1);
    if (take < 256) {
      put(take, 1);
    } else {
      put(0, 1);
      put(take - 256, 2);
    }
    for (std::uint32_t i = 0; i < take; ++i) {
      const DwfPoint& p = points[done + i];
      put(std::uint32_t(std::int64_t(p.x) - m_last.x), size);
      put(std::uint32_t(std::int64_t(p.y) - m_last.y), size);
      m_last = p;
    }
    done += take;
    // With 65792 points the first piece takes 65791 and done goes back to 65790, so the second
    // piece writes the last two points, the first of them with a zero difference.
    if (done < n && !polygon) --done;  // the next piece starts where this one ended
  }
}

void DwfW2dWriter::writeEllipse(const DwfPoint& c, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                                std::uint32_t end, std::uint16_t tilt)
{
  // The angles in 16 bits: a whole turn (start == end, or end a turn or more past start) is
  // written as equal angles.
  const bool whole = start == end || (end > start && end - start >= 65536);
  // An arc from 60000 to 70000 spans 10000 units and is written as 60000 to 4464, running on
  // through zero. An arc from 1000 to 67000 spans more than a turn, so both angles become 1000.
  const std::uint32_t from = start & 0xFFFF, to = whole ? from : end & 0xFFFF;
  // An outline: under fill the ellipse would be a filled one.
  const bool fill = written().fill;
  if (fill) byte(dwfw2d::kFillOff);
  if (m_binary) {
    byte(dwfw2d::kOutlineEllipse);
    relative32(c);
    int32(major), int32(minor), int16(std::int32_t(from)), int16(std::int32_t(to)), int16(tilt);
  } else {
    text("(Ellipse " + point(c) + " " + w2dInteger(major) + "," + w2dInteger(minor) + " " + w2dInteger(from) + "," +
         w2dInteger(to) + " " + w2dInteger(tilt) + ")");
  }
  if (fill) byte(dwfw2d::kFillOn);
}

void DwfW2dWriter::writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3])
{
  if (m_binary) {
    byte(dwfw2d::kGouraud);
    count(3);
    for (int i = 0; i < 3; ++i) {
      relative32(points[i]);
      const std::uint32_t c = argb[i];
      byte(c >> 16), byte(c >> 8), byte(c), byte(c >> 24);
    }
  } else {
    text("(Gouraud 3");
    for (int i = 0; i < 3; ++i) {
      const std::uint32_t c = argb[i];
      text(" " + point(points[i]) + " " + w2dInteger((c >> 16) & 0xFF) + "," + w2dInteger((c >> 8) & 0xFF) + "," +
           w2dInteger(c & 0xFF) + "," + w2dInteger(c >> 24));
    }
    text(")");
  }
}

// Text is an ASCII record in both forms, with absolute coordinates, so m_last does not move.
// `bounds` is null or points to four corners.
void DwfW2dWriter::writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds)
{
  text("(Text " + point(position) + " " + quoted(string));
  if (bounds) {
    text(" (Bounds");
    for (int i = 0; i < 4; ++i) text(" " + point(bounds[i]));
    text(")");
  }
  text(")");
}

void DwfW2dWriter::writeImage(const DwfImage& image)
{
  if (m_binary) {
    // { size opcode columns rows min max id [map] data-size data }: size counts from the opcode
    // to the closing brace; columns and rows take 16 bits, the corners are relative points.
    // The fields before the data are gathered apart to be counted; the data goes straight
    // after them (a picture copied once more would be held twice).
    std::string stream;
    std::swap(stream, m_out);
    // m_out is empty after the swap, so the helpers that append to it now build the head alone,
    // while the stream waits aside without being copied. relative32() still moves m_last, just as
    // if it wrote to the stream itself.
    int16(image.format);
    int16(std::int32_t(image.columns)), int16(std::int32_t(image.rows));
    relative32(image.minCorner);
    relative32(image.maxCorner);
    int32(std::int64_t(image.identifier));
    // The colour map: a count byte (0: 256) in the bitonal, group 3X and mapped forms, a
    // 32-bit count in the group 4 and PNG forms, none in the others.
    const bool byteCount = image.format == DwfImage::kBitonal || image.format == DwfImage::kGroup3x ||
                           image.format == DwfImage::kMapped;
    const bool longCount =
        image.format == DwfImage::kGroup4 || image.format == DwfImage::kPng || image.format == DwfImage::kGroup4x;
    // A map of 256 colours wraps to the byte 0, which stands for 256. The map must therefore hold
    // from 1 to 256 colours in these formats.
    if (byteCount) byte(unsigned(image.colorMap.size() & 0xFF));
    if (longCount) int32(std::int64_t(image.colorMap.size()));
    if (byteCount || longCount)
      for (std::uint32_t c : image.colorMap) byte(c >> 16), byte(c >> 8), byte(c), byte(c >> 24);
    int32(std::int64_t(image.data.size()));
    std::string head;
    std::swap(head, m_out);
    std::swap(stream, m_out);
    // The 5 is the opening opcode byte and the four-byte size; the 1 is the closing brace.
    m_out.reserve(m_out.size() + 5 + head.size() + image.data.size() + 1);
    byte(dwfw2d::kExtendedBinary);
    // Without a colour map the head is 30 bytes: format 2, columns and rows 4, corners 16,
    // identifier 4, data size 4. With 100 bytes of data the size written is 131, the brace
    // included.
    int32(std::int64_t(head.size() + image.data.size() + 1));
    m_out += head;
    m_out += image.data;
    byte('}');
    return;
  }
  static const char hex[] = "0123456789ABCDEF";
  text("(Image " + w2dInteger(image.format) + " " + w2dInteger(image.columns) + "," + w2dInteger(image.rows) + " " +
       point(image.minCorner) + " " + point(image.maxCorner) + " " +
       w2dInteger(image.identifier) + " (ColorMap " + w2dInteger(std::int64_t(image.colorMap.size())));
  for (std::uint32_t c : image.colorMap)
    text(" " + w2dInteger((c >> 16) & 0xFF) + "," + w2dInteger((c >> 8) & 0xFF) + "," + w2dInteger(c & 0xFF) + "," + w2dInteger(c >> 24));
  text(") " + w2dInteger(std::int64_t(image.data.size())) + " ");
  // Each byte becomes two digits, high half first, while the size before them counts bytes.
  // Reading the data as unsigned char keeps the table index from going negative.
  for (unsigned char b : image.data) m_out += hex[b >> 4], m_out += hex[b & 15];
  text(")");
}

void DwfW2dWriter::writeDrawingInfo(const DrawingInfo& info)
{
  // This comes before anything is appended, so that whatever it writes stands ahead of these
  // records. The other drawing-level writers begin the same way.
  writePendingPolyline();
  const std::pair<const char*, const std::u16string*> texts[] = {
      {"Description", &info.description}, {"Author", &info.author},     {"Comments", &info.comments},
      {"Copyright", &info.copyright},     {"Keywords", &info.keywords}, {"Title", &info.title},
      {"Subject", &info.subject}};
  // Empty descriptive texts are left out, while the creator, the times and the source file name
  // below are written even when empty.
  for (const auto& t : texts)
    if (!t.second->empty()) text(std::string("(") + t.first + " " + quoted(*t.second) + ")");
  text("(Creator " + quoted(info.creator) + ")");
  text("(Created " + w2dInteger(info.created) + " " + quoted(dwfUtf16(info.createdText)) + ")");
  text("(Modified " + w2dInteger(info.modified) + " " + quoted(dwfUtf16(info.modifiedText)) + ")");
  text("(SourceFilename " + quoted(info.sourceFile) + ")");
  if (info.hasSourceTimes) {
    text("(SourceCreated " + w2dInteger(info.sourceCreated) + " " + quoted(dwfUtf16(info.sourceCreatedText)) + " " +
         quoted(info.sourceCreatedGuid) + ")");
    text("(SourceModified " + w2dInteger(info.sourceModified) + " " + quoted(dwfUtf16(info.sourceModifiedText)) + " " +
         quoted(info.sourceModifiedGuid) + ")");
  }
}

void DwfW2dWriter::writeUnits(const double matrix[16], const std::u16string& name)
{
  writePendingPolyline();
  text("(Units " + quoted(name) + " (");
  // The matrix is read row by row: row 1, column 2 is matrix[6].
  for (int row = 0; row < 4; ++row) {
    text("(");
    for (int col = 0; col < 4; ++col) text((col ? " " : "") + w2dNumber(matrix[row * 4 + col]));
    text(")");
  }
  text("))");
}

void DwfW2dWriter::writeView(const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  text("(View " + point(low) + " " + point(high) + ")");
}

void DwfW2dWriter::writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  text("(NamedView " + point(low) + " " + point(high) + " " + quoted(name) + ")");
}

void DwfW2dWriter::writeColorMap(const std::vector<std::uint32_t>& argb)
{
  writePendingPolyline();
  text("(ColorMap " + w2dInteger(std::int64_t(argb.size())));
  for (std::uint32_t c : argb)
    text(" " + w2dInteger((c >> 16) & 0xFF) + "," + w2dInteger((c >> 8) & 0xFF) + "," + w2dInteger(c & 0xFF) + "," + w2dInteger(c >> 24));
  text(")");
}

void DwfW2dWriter::writeBackground(std::uint32_t argb, int index)
{
  writePendingPolyline();
  // An index of 0 or more wins and argb is then ignored; a negative index selects the explicit
  // colour.
  if (index >= 0) {
    text("(Background " + w2dInteger(index) + ")");
    return;
  }
  text("(Background " + w2dInteger((argb >> 16) & 0xFF) + "," + w2dInteger((argb >> 8) & 0xFF) + "," + w2dInteger(argb & 0xFF) +
       "," + w2dInteger(argb >> 24) + ")");
}

void DwfW2dWriter::writeEmbed(const std::string& mime, const std::u16string& description, const std::u16string& fileName)
{
  writePendingPolyline();
  text("(Embed " + quoted(dwfUtf16(mime + ";")) + " " + quoted(description) + " " + quoted(fileName) + " '')");
}

void DwfW2dWriter::writePlotInfo(const PlotInfo& info)
{
  writePendingPolyline();
  // (PlotInfo show rotation units width height left bottom right top ((a b c)(d e f)(g h i)))
  text("(PlotInfo show " + w2dInteger(info.rotation) + (info.millimetres ? " mm " : " in ") + w2dNumber(info.width) + " " +
       w2dNumber(info.height) + " " + w2dNumber(info.left) + " " + w2dNumber(info.bottom) + " " + w2dNumber(info.right) +
       " " + w2dNumber(info.top) + " (");
  for (int row = 0; row < 3; ++row) {
    text("(");
    for (int col = 0; col < 3; ++col) text((col ? " " : "") + w2dNumber(info.matrix[row * 3 + col]));
    text(")");
  }
  text("))");
}

void DwfW2dWriter::writeInkedArea(const DwfPoint& low, const DwfPoint& high)
{
  writePendingPolyline();
  // The corners go round the rectangle: low 0,0 and high 10,5 give 0,0 10,0 10,5 0,5.
  text("(InkedArea " + point(low) + " " + point({high.x, low.y}) + " " + point(high) + " " + point({low.x, high.y}) + ")");
}

void DwfW2dWriter::streamTo(std::function<void(const char*, std::size_t)> sink)
{
  // Compression needs the header and the whole body still in m_out when close() runs, so nothing
  // may be handed on before then.
  if (m_compressed) throw std::logic_error("a compressed W2D stream is made whole");
  m_sink = std::move(sink);
}

void DwfW2dWriter::handOn()
{
  // After this, positions in m_out no longer match positions in the stream. m_headerLength is not
  // affected, because close() uses it only for compressed streams, which cannot have a sink.
  m_sink(m_out.data(), m_out.size());
  m_out.clear();
}

void DwfW2dWriter::close()
{
  writePendingPolyline();
  // A second call must not add another end record or compress the finished block again.
  if (m_closed) return;
  m_closed = true;
  text("(EndOfDWF)");
  // Hands on the remainder, with the end record as its last bytes.
  if (m_sink) handOn();
  if (!m_compressed) return;
  // "{", the block's size (its opcode, data and closing brace), the opcode, the data, "}".
  const std::string data = dwfW2dLzEncode(m_out.data() + m_headerLength, m_out.size() - m_headerLength);
  if (data.size() > 0xFFFFFFFFu - 3) throw std::length_error("W2D stream too large for one compressed block");
  m_out.resize(m_headerLength);
  // The 8 is the opening brace, four bytes of size, two of opcode and the closing brace. The size
  // field counts only what follows it, so 1000 bytes of data give 1003.
  m_out.reserve(m_headerLength + data.size() + 8);
  byte('{');
  int32(std::int64_t(data.size() + 3));
  byte(kLzBlock & 0xFF);
  byte(kLzBlock >> 8);
  m_out += data;
  byte('}');
}
