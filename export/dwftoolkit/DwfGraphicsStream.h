// DwfGraphicsStream: one page of DWF graphics being written (a W2D stream or a DWFx fixed page).
// The caller sets attributes on the desired rendition (colour, line weight, line style, fill,
// layer, font, clip) and writes drawing objects; before each drawing object the stream writes
// the attributes that differ from what it last wrote. Page-level records (drawing information,
// units, views, colour map, background) are written where they are called. The stream counts
// what it wrote, so that a reader's counts can be checked against them.
//
// A polyline that starts where the one before ended, under the same rendition (round joins and
// caps, no object node) and from the same drawable, goes on the one before: the strokes of a
// shape-font text arrive one by one ("from a to b, from b to c"), and one polyline through them
// draws the same with round joins and caps. A chain is written when anything else comes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DwfPoint
{
  std::int32_t x = 0, y = 0;
};

// A W2D font: the options of a TrueType text.
struct DwfFont
{
  std::u16string name;
  std::uint8_t charset = 1, pitch = 0, family = 0;
  bool bold = false, italic = false, underline = false;
  std::int32_t height = 0;
  std::uint16_t rotation = 0;      // 1/182 degree
  std::uint16_t widthScale = 1024; // 1024 = normal
  std::uint16_t oblique = 0;       // 1/182 degree
  std::uint16_t spacing = 1024;
  std::int32_t flags = 0;
  bool operator==(const DwfFont& o) const;
  bool operator!=(const DwfFont& o) const { return !(*this == o); }
};

// A raster image in one of the W2D image formats.
struct DwfImage
{
  enum Format
  {
    kBitonal = 2, kGroup3x = 3, kIndexed = 4, kMapped = 5, kRgb = 6, kRgba = 7, kJpeg = 8, kGroup4 = 9, kPng = 12,
    kGroup4x = 13
  };
  Format format = kRgb;
  std::uint32_t columns = 0, rows = 0;
  std::vector<std::uint32_t> colorMap;  // 0xAARRGGBB, bitonal, group 3X, mapped and group 4X only
  std::string data;                     // rows top first, ceil(columns * bits / 8) bytes each
  DwfPoint minCorner, maxCorner;
  std::uint32_t identifier = 0;         // 0: none given
  // The formats whose opcode carries a colour map.
  bool hasColorMap() const { return format == kBitonal || format == kGroup3x || format == kMapped || format == kGroup4x; }
  std::uint32_t bitsPerPixel() const;
};

// What a stream holds, by kind of drawing object.
struct DwfStreamCounts
{
  std::uint32_t polylines = 0, polygons = 0, ellipses = 0, triangles = 0, texts = 0, images = 0, layers = 0;
  bool operator==(const DwfStreamCounts& o) const;
};

class DwfGraphicsStream
{
public:
  DwfGraphicsStream();
  virtual ~DwfGraphicsStream();
  DwfGraphicsStream(const DwfGraphicsStream&) = delete;
  DwfGraphicsStream& operator=(const DwfGraphicsStream&) = delete;

  // The desired rendition. Colours are 0xAARRGGBB; index is the colour map's entry or -1.
  void setColor(std::uint32_t argb, int index = -1);
  void setLineWeight(std::int32_t weight);
  // 0 miter, 1 bevel, 2 round (join); 0 butt, 1 square, 2 round (caps).
  void setLineStyle(int join, int startCap, int endCap);
  void setFill(bool on);
  // A layer number above 0 with its name; the name is written with the number's first use.
  void setLayer(std::int32_t number, const std::u16string& name);
  void setFont(const DwfFont& font);
  // The clip in force: loops of logical points (counts per loop); no loops means no clip.
  void setClip(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points);
  // The URL items of the following objects (number, address, friendly name); empty: none.
  struct Link
  {
    std::int32_t number;
    std::u16string address, name;
  };
  void setLinks(const std::vector<Link>& links);
  // The object node of the following objects (0: none) with its name (empty: none). A node's
  // polylines are written one by one, unless it joins them (the strokes of one text).
  void setObjectNode(std::int32_t number, const std::u16string& name, bool joins = false);
  // Written at once.
  void setVisible(bool on);
  // The objects that follow come from another drawable: no polyline goes on one written before.
  void endDrawable() { writePendingPolyline(); }
  bool visible() const { return m_visible; }

  // Drawing objects.
  void polyline(const DwfPoint* points, std::uint32_t count);
  void polygon(const DwfPoint* points, std::uint32_t count);
  // One filled area of several loops (counts: the points of each, in order), read by the
  // even-odd rule: a region with its holes, or regions apart, as one object. One loop is a
  // polygon; loops of fewer than 3 points are left out.
  void contours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points);
  // Angles and tilt in 1/182 degree; start == end: the whole ellipse.
  void outlineEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                      std::uint32_t end, std::uint16_t tilt);
  void gouraudTriangle(const DwfPoint points[3], const std::uint32_t argb[3]);
  // bounds: four corners, or null when the font places the text.
  void text(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds);
  void image(const DwfImage& image);

  // Page-level records.
  struct DrawingInfo
  {
    std::u16string creator, sourceFile, description, author, comments, copyright, keywords, title, subject;
    std::int64_t created = 0, modified = 0;
    std::string createdText, modifiedText;
    // The source drawing's own creation and modification times with its fingerprint and version
    // identifiers; written when `hasSourceTimes`.
    bool hasSourceTimes = false;
    std::int64_t sourceCreated = 0, sourceModified = 0;
    std::string sourceCreatedText, sourceModifiedText;
    std::u16string sourceCreatedGuid, sourceModifiedGuid;
  };
  virtual void writeDrawingInfo(const DrawingInfo& info) = 0;
  // matrix: 16 values, row by row, drawing to logical units (for row vectors: translation last).
  virtual void writeUnits(const double matrix[16], const std::u16string& name) = 0;
  virtual void writeView(const DwfPoint& low, const DwfPoint& high) = 0;
  virtual void writeNamedView(const std::u16string& name, const DwfPoint& low, const DwfPoint& high) = 0;
  virtual void writeColorMap(const std::vector<std::uint32_t>& argb) = 0;
  virtual void writeBackground(std::uint32_t argb, int index) = 0;
  virtual void writeEmbed(const std::string& mime, const std::u16string& description,
                          const std::u16string& fileName) = 0;
  virtual void writeInkedArea(const DwfPoint& low, const DwfPoint& high) = 0;
  // The paper of the plot and where the logical units lie on it.
  struct PlotInfo
  {
    int rotation = 0;  // degrees: 0, 90, 180, 270
    bool millimetres = true;
    double width = 0, height = 0;                     // the paper as the sheet shows it
    double left = 0, bottom = 0, right = 0, top = 0;  // its printable area, from the paper's corner
    // Logical units to the paper's units from the printable area's lower-left corner, 9 values
    // row by row for row vectors (x' = x m0 + y m3 + m6, y' = x m1 + y m4 + m7).
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  };
  // A page has its paper and placement of its own (written by the page itself): nothing.
  virtual void writePlotInfo(const PlotInfo&) {}

  // Ends the stream; no object may follow.
  virtual void close() = 0;

  const DwfStreamCounts& counts() const { return m_counts; }

protected:
  // The rendition as last written; a subclass writes what `flushRendition` hands it.
  struct Rendition
  {
    std::uint32_t color = 0xFF000000;
    int colorIndex = -1;
    std::int32_t lineWeight = 0;
    int join = 0, startCap = 0, endCap = 0;
    bool fill = false;
    std::int32_t layer = 0;
    std::u16string layerName;
    DwfFont font;
    std::vector<std::int32_t> clipCounts;
    std::vector<DwfPoint> clipPoints;
    std::vector<Link> links;
    std::int32_t node = 0;
    std::u16string nodeName;
    bool nodeJoins = false;
  };
  enum Changed : unsigned {
    kColor = 1, kLineWeight = 2, kLineStyle = 4, kFill = 8, kLayer = 16, kFont = 32, kClip = 64, kLinks = 128,
    kNode = 256
  };
  const Rendition& desired() const { return m_desired; }
  // The rendition in force: what the last drawing object was written under.
  const Rendition& written() const { return m_written; }
  // Writes the polyline being joined, if any: every write of a subclass but a drawing object's
  // (those come through here) calls it first, so that the stream keeps its order.
  void writePendingPolyline()
  {
    if (!m_pending.empty()) writePending();
  }
  // Writes what changed (`changed` holds the Changed bits) before a drawing object.
  virtual void writeAttributes(unsigned changed, const Rendition& rendition, bool newLayer) = 0;
  virtual void writeVisible(bool on) = 0;
  virtual void writePolyline(const DwfPoint* points, std::uint32_t count, bool polygon) = 0;
  // Two loops or more, each of 3 points or more.
  virtual void writeContours(const std::vector<std::int32_t>& counts, const std::vector<DwfPoint>& points) = 0;
  virtual void writeEllipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                            std::uint32_t end, std::uint16_t tilt) = 0;
  virtual void writeGouraud(const DwfPoint points[3], const std::uint32_t argb[3]) = 0;
  virtual void writeText(const DwfPoint& position, const std::u16string& string, const DwfPoint* bounds) = 0;
  virtual void writeImage(const DwfImage& image) = 0;
  // After each drawing object: where a subclass may hand on what it holds.
  virtual void objectWritten() {}

private:
  void flushRendition(bool usesFont);
  // The Changed bits a flush would write now.
  unsigned changes(bool usesFont) const;
  // Whether a polyline now is written under the rendition in force (no attribute to write).
  bool renditionHolds();
  void writePending();

  std::vector<DwfPoint> m_pending;  // the polyline being joined (written under m_written)

  Rendition m_desired, m_written;
  bool m_first = true;
  bool m_dirty = true;   // an attribute set since the last flush
  bool m_fontWritten = false;
  bool m_visible = true;
  std::vector<std::int32_t> m_layersNamed;
  DwfStreamCounts m_counts;
};

// Text helpers shared by the writers.
std::string dwfUtf8(const std::u16string& text);
std::u16string dwfUtf16(const std::string& utf8);
