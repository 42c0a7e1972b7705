// DwfXamlWriter: one page of a DWFx package: an XPS fixed page (XAML) that any XPS viewer
// draws, and its W2X companion, which keeps what XPS has no place for (layers, links, the
// drawing information, units, views and the shape-font texts). Logical points are placed on
// the page by one transform of the page's canvas (Y turned up); fonts and images become parts
// of their own, which the package writer adds and relates to the page.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfGraphicsStream.h"

// The faces the pages of one package draw their texts in: per font file, the package's part for
// it and the characters shown in it (one flag per 16-bit code), so that the package holds each
// face once, cut down to what its pages show. The part's bytes are the package writer's caller's
// to make, once every page is drawn.
struct DwfPackageFonts
{
  struct Face
  {
    std::string part;
    std::vector<bool> characters;
  };
  std::map<std::string, Face> byFile;
};

class DwfXamlWriter : public DwfGraphicsStream
{
public:
  // A part the page needs: its name in the package, content type and bytes.
  struct Part
  {
    std::string name, contentType, bytes;
    std::string sourcePath;  // the font file, for fonts
    // A part of the package's own (a font): this page refers to it, its bytes go once.
    bool shared = false;
  };

  // pageWidth, pageHeight: the page in 1/96 inch; logical: the device rectangle the drawing
  // fills (0, 0, width, height), fitted into the page keeping its proportions. resourceFolder
  // is where the parts go ("/Documents/1/Resources/").
  DwfXamlWriter(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight,
                const std::string& resourceFolder);
  // Where the caller puts the device rectangle on the page: `scale` page units a logical unit,
  // the logical origin at (x, y) page units from the page's lower-left corner.
  struct Placement
  {
    double scale = 1, x = 0, y = 0;
  };
  DwfXamlWriter(double pageWidth, double pageHeight, double logicalWidth, double logicalHeight,
                const Placement& placement, const std::string& resourceFolder);
  ~DwfXamlWriter() override;

  // The font file of a typeface, for the texts that follow (found by the caller). A text set
  // while no file is known is kept in the W2X part only.
  void setFontFile(const std::string& path);
  // The package's faces: the page refers to the part of each face its texts use (the page's
  // part entry carries no bytes) and marks the characters it shows. Without it, texts are kept
  // in the W2X part only.
  void setPackageFonts(DwfPackageFonts* fonts) { m_fonts = fonts; }

  const std::string& page() const { return m_page; }
  // The page's bytes handed over (the writer holds none after).
  std::string takePage() { return std::move(m_page); }
  // From now on the page is deflated as it is written (at the level, 1 to 9): after close its
  // deflated bytes are handed over here and page() holds nothing.
  void packPage(int level);
  std::unique_ptr<DwfDeflateStream> takePackedPage() { return std::move(m_packed); }
  // From now on the page's bytes go to `pieces` as they are written (a piece at a time, the
  // last at close); page() holds nothing after close.
  void streamPage(std::function<void(const char*, std::size_t)> pieces);
  const std::string& w2x() const { return m_w2x; }
  const std::vector<Part>& parts() const { return m_parts; }
  // Logical units per page unit.
  double scale() const { return m_scale; }

  void writeDrawingInfo(const DrawingInfo& info) override;
  void writeUnits(const double matrix[16], const std::u16string& name) override;
  void writeView(const DwfPoint& low, const DwfPoint& high) override;
  void writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high) override;
  void writeColorMap(const std::vector<std::uint32_t>& argb) override;
  void writeBackground(std::uint32_t argb, int index) override;
  void writeEmbed(const std::string& mime, const std::u16string& description, const std::u16string& fileName) override;
  void writeInkedArea(const DwfPoint& low, const DwfPoint& high) override;
  void close() override;

protected:
  void writeAttributes(unsigned changed, const Rendition& rendition, bool newLayer) override;
  void writeVisible(bool on) override;
  void writePolyline(const DwfPoint* points, std::uint32_t count, bool polygon) override;
  // One filled path of a figure a loop (its data read even-odd, the page's default rule).
  void writeContours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points) override;
  void writeEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                    std::uint32_t end, std::uint16_t tilt) override;
  void writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3]) override;
  void writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds) override;
  void writeImage(const DwfImage& image) override;

private:
  std::string color(std::uint32_t argb) const;
  const std::string& strokeAttributes();
  // The part of the current font file, the string's characters marked in its face.
  std::string fontPart(const std::u16string& shown);
  // Every element but a stroke's lines ends the open path first.
  void element(const std::string& text)
  {
    endPath();
    m_page += text;
    if (m_pieces && m_page.size() >= kPackedPiece) packPiece();
  }
  // The page so far into the deflated stream.
  void packPiece();
  static const std::size_t kPackedPiece = 1 << 20;
  std::unique_ptr<DwfDeflateStream> m_packed;
  std::function<void(const char*, std::size_t)> m_pieces;   // where the page goes, when it streams
  // A figure of the open stroke path (a new path when none is open or it is full).
  void writeFigure(const DwfPoint* points, std::uint32_t count);
  class PathText;
  // The figure's points after `from` (where it stands) by steps, a whole point now and then.
  void appendSteps(PathText& out, DwfPoint from, const DwfPoint* points, std::uint32_t count);
  char m_command = 0;  // the figure's current command letter
  // The most steps a relative chain holds after its whole starting point.
  static const std::uint32_t kRelativeSteps = 32;
  std::uint32_t m_relativeSteps = 0;  // the steps since the chain's whole point
  std::vector<DwfPoint> m_scratch;    // an ellipse's points
  // Ends the open stroke path (its stroke written), the searchable copies that waited for it after.
  void endPath();
  static const int kFiguresPerPath = 1000;
  std::string m_waitingGlyphs;
  static const std::size_t kWaitingGlyphs = 1 << 16;
  int m_openFigures = 0;  // the lines of the open path (its stroke not yet written)
  DwfPoint m_pen;         // where its last figure ended

  std::string m_page, m_w2x;
  std::vector<Part> m_parts;
  std::string m_folder;
  double m_scale = 1.0;
  double m_logicalWidth = 1.0, m_logicalHeight = 1.0;
  bool m_clipOpen = false;
  bool m_closed = false;
  int m_imageCount = 0;
  Rendition m_current;
  std::string m_fontFile;
  DwfPackageFonts* m_fonts = nullptr;
  // A shape-font text's object node (named "AcDbText", its strokes joined) changes nothing on
  // the page. The W2X part gets a Text element with what a reader needs to give the text back
  // (its string, insertion point, box and shape font) and where the page draws it: the figures
  // of the page's Path elements (counted in the page's order from 0) that hold its strokes, the
  // first point of each run of them, and the glyph run (counted likewise) of its transparent copy.
  static bool textNode(const Rendition& rendition);
  struct TextFigures
  {
    std::uint32_t path, first, count;
    DwfPoint start;
  };
  struct TextRecord
  {
    bool open = false;
    std::string element;  // the Text element up to its figures (empty: no copy yet)
    std::int64_t glyphs = -1;
    std::vector<TextFigures> figures;
  };
  TextRecord m_text;
  void endTextRecord();
  // A figure begun on the page (of the path counted so, the figure counted in it from 0).
  void figureWritten(std::uint32_t path, std::uint32_t figure, const DwfPoint& start);
  // A Path element begun: its number.
  std::uint32_t pathBegun() { return m_paths++; }
  std::uint32_t m_paths = 0;
  std::uint32_t m_glyphRuns = 0;
  // The stroke attributes of m_current, made from what the key holds.
  struct StrokeKey
  {
    std::uint32_t color;
    std::int32_t lineWeight;
    int join, startCap, endCap;
    bool operator==(const StrokeKey& o) const
    {
      return color == o.color && lineWeight == o.lineWeight && join == o.join && startCap == o.startCap && endCap == o.endCap;
    }
  };
  std::string m_stroke;
  StrokeKey m_strokeKey{};
  bool m_strokeValid = false;
};
