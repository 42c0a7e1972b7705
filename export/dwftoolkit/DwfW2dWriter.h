// DwfW2dWriter: a W2D stream in memory, in its binary form (single-byte binary opcodes with
// coordinates relative to the last point, extended binary blocks for images) or its ASCII form
// (single-letter opcodes with absolute coordinates, extended ASCII opcodes in parentheses).
// Both forms use the extended ASCII opcodes for the records that have no binary form here.
// The stream starts with its header ("(W2D V06.00)" in packages, "(DWF V00.55)" alone) and
// ends with "(EndOfDWF)"; compressed, what follows the header is one LZ block.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "export/dwftoolkit/DwfGraphicsStream.h"

class DwfW2dWriter : public DwfGraphicsStream
{
public:
  // version: 42, 55 (a single-stream DWF) or 600 to 602 (a W2D stream of a package).
  // compressed: everything after the header goes, at close, into one block of the LZ scheme
  // (extended binary opcode 0x0010).
  DwfW2dWriter(int version, bool binary, bool compressed = false);
  ~DwfW2dWriter() override;

  bool binary() const { return m_binary; }
  // The extended binary opcode of a block of LZ-compressed stream bytes.
  static const unsigned kLzBlock = 0x0010;
  // The bytes written so far (the whole stream after close).
  const std::string& bytes() const { return m_out; }
  // The stream's bytes handed over (the writer holds none after).
  std::string takeBytes() { return std::move(m_out); }
  // From now on (and with what it holds) the stream's bytes go to `sink` a piece at a time as
  // they are written, the last with close; bytes() then holds only what has not gone yet. Not
  // for a compressed stream, whose block is made of the whole stream at close.
  void streamTo(std::function<void(const char* data, std::size_t size)> sink);

  void writeDrawingInfo(const DrawingInfo& info) override;
  void writeUnits(const double matrix[16], const std::u16string& name) override;
  void writeView(const DwfPoint& low, const DwfPoint& high) override;
  void writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high) override;
  void writeColorMap(const std::vector<std::uint32_t>& argb) override;
  void writeBackground(std::uint32_t argb, int index) override;
  void writeEmbed(const std::string& mime, const std::u16string& description, const std::u16string& fileName) override;
  void writeInkedArea(const DwfPoint& low, const DwfPoint& high) override;
  void writePlotInfo(const PlotInfo& info) override;
  void close() override;

  // The W2D string form: 'text' quoted with ' (\ and ' escaped by \) when every code is
  // printable ASCII, else "{", a 4-byte little-endian count of UTF-16 code units, the units
  // (little-endian) and "}".
  static std::string quoted(const std::u16string& text);

protected:
  void writeAttributes(unsigned changed, const Rendition& rendition, bool newLayer) override;
  void writeVisible(bool on) override;
  void writePolyline(const DwfPoint* points, std::uint32_t count, bool polygon) override;
  // A contour set in its record form (absolute points, also in a binary stream, as the clip's):
  // the current point stays where it was.
  void writeContours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points) override;
  void writeEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                    std::uint32_t end, std::uint16_t tilt) override;
  void writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3]) override;
  void writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds) override;
  void writeImage(const DwfImage& image) override;
  void objectWritten() override
  {
    if (m_sink && m_out.size() >= kPiece) handOn();
  }

private:
  static const std::size_t kPiece = 1 << 20;
  void handOn();
  std::function<void(const char*, std::size_t)> m_sink;
  void byte(unsigned value) { m_out += char(value & 0xFF); }
  void int16(std::int32_t value);
  void int32(std::int64_t value);
  void text(const std::string& text) { m_out += text; }
  std::string point(const DwfPoint& p) const;
  // Binary: the point relative to the last one, which it becomes.
  void relative32(const DwfPoint& p);
  // The count of a binary polyline: 1 to 255 in one byte, else 0 and count - 256 in 16 bits.
  void count(std::uint32_t n);
  void writeBinaryPolyline(const DwfPoint* points, std::uint32_t count, bool polygon);
  std::string contours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points) const;

  std::string m_out;
  // The font records written lately, but for their turns: each one's text before and after
  // the turn (a page of turned texts in a few fonts and heights writes the same records under
  // many turns). A few are kept, the oldest giving way.
  struct FontRecord
  {
    DwfFont font;
    std::string before, after;
  };
  std::vector<FontRecord> m_fontRecords;
  std::size_t m_nextFontRecord = 0;
  bool m_binary;
  bool m_compressed;
  std::size_t m_headerLength = 0;
  bool m_closed = false;
  DwfPoint m_last;
};
