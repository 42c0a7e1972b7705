// DwfW2dParser: decodes a W2D stream of either form, opcode by opcode, and hands each drawing
// object and each record to a sink together with the rendition in force (colour, layer, line
// weight, fill, visibility, font). Relative coordinates are made absolute. Every opcode of the
// format is known: single-byte opcodes are read by their operand layouts (those without an
// effect here are stepped over), extended ASCII records by their parentheses, extended binary
// records by their byte counts, and compressed blocks (the LZ scheme and zlib) are expanded
// and read on with the same state. Every count and size is checked against the bytes left
// before anything is read or reserved; the first fault ends the walk with its text and byte
// position, and what was handed over before stays handed over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfGraphicsStream.h"

// An extended ASCII opcode read as a tree: its name and its operands in order. An operand is a
// bare word or number, a string (quoted or a counted block of UTF-16 code units) or a nested
// list in parentheses (with its own name, empty for a plain list).
struct DwfW2dNode
{
  struct Item
  {
    enum Kind { kWord, kString, kList } kind = kWord;
    std::string word;
    std::u16string string;
    std::size_t list = 0;  // index into DwfW2dNode::lists
  };
  std::string name;
  std::vector<Item> items;
  std::vector<DwfW2dNode> lists;
  // The first nested list of that name, or null.
  const DwfW2dNode* child(const std::string& name) const;
  // The bare word at `index` (blank when absent or not a word).
  std::string word(std::size_t index) const;
  // The first string operand at or after `from` (empty when there is none).
  std::u16string string(std::size_t from = 0) const;
  // Every bare word of the node and its nested lists, depth first.
  std::vector<std::string> words() const;
};

class DwfW2dParser
{
public:
  // What is in force for a drawing object.
  struct State
  {
    std::uint32_t color = 0xFF000000;  // 0xAARRGGBB
    bool colorSet = false;             // a colour opcode has been met
    int colorIndex = -1;               // the entry of the colour map it came from, or -1
    std::vector<std::uint32_t> colorMap;
    std::int32_t lineWeight = 0;       // logical units
    std::int32_t linePattern = 1;      // a numbered pattern (1 continuous)
    // The dash pattern of the stream's own in force: its number (-1: none, the numbered
    // pattern holds) and one repetition of dash and gap values.
    std::int32_t dashPattern = -1;
    std::vector<std::int16_t> dashes;
    double linePatternScale = 0;       // one repetition's length, logical units; 0 or less: none
    std::int32_t fillPattern = 1;      // 1 solid ... 10 user defined
    double fillPatternScale = 0;
    bool fill = false;
    bool visible = true;
    std::int32_t layer = -1;           // -1: none given yet
    DwfFont font;
    std::vector<std::vector<DwfPoint>> clip;  // the viewport's loops; empty: no clip
    std::vector<DwfGraphicsStream::Link> links;  // the URL items in force, in order
  };

  class Sink
  {
  public:
    virtual ~Sink();
    // Points are absolute logical coordinates.
    // With fill on, a polyline of 3 points or more is a polygon.
    virtual void polyline(const std::vector<DwfPoint>& points, bool polygon, const State& state);
    // A triangle strip: each point after the second makes a triangle with the two before it.
    virtual void polytriangle(const std::vector<DwfPoint>& points, const State& state);
    // The current marker at each point.
    virtual void markers(const std::vector<DwfPoint>& points, const State& state);
    // A polyline with one colour (0xAARRGGBB) per point.
    virtual void gouraudPolyline(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
                                 const State& state);
    // The font in force changed (state.font), by either form of the font opcode.
    virtual void font(const State& state);
    // The object node in force changed (0: none), by a binary node opcode.
    virtual void objectNode(std::int32_t node, const State& state);
    virtual void line(const DwfPoint& from, const DwfPoint& to, const State& state);
    virtual void circle(const DwfPoint& centre, std::uint32_t radius, const State& state);
    // Angles and tilt count 65536 units a turn; start == end is the whole ellipse.
    virtual void ellipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
                         std::uint32_t end, std::uint16_t tilt, const State& state);
    // A contour set: its loops in order, holes among them (by default each one a polygon).
    virtual void contours(const std::vector<std::vector<DwfPoint>>& loops, const State& state);
    virtual void gouraud(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
                         const State& state);
    // bounds: empty or four corners.
    virtual void text(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>& bounds,
                      const State& state);
    // The image's format is its opcode's; its corners are absolute, its data as stored.
    virtual void image(const DwfImage& image, const State& state);
    // A layer is met: its number and, at its first use, its name.
    virtual void layer(std::int32_t number, const std::u16string& name, const State& state);
    // Every extended ASCII opcode after its own effect on the state (Text, Layer, Units, View,
    // NamedView, PlotInfo, Background, metadata, Viewport, URL ...).
    virtual void record(const DwfW2dNode& node, const State& state);
    // How far the walk has come: `read` of the stream's `size` bytes (about every hundredth,
    // and once at the end).
    virtual void progress(std::size_t read, std::size_t size);
  };

  struct Result
  {
    bool ok = false;
    std::string error;         // what was wrong, and where
    std::size_t errorAt = 0;   // byte position of the fault
    int version = 0;           // 42, 55, 600 ...
    bool package = false;      // "(W2D ...)": a stream of a package
    bool binaryOpcodes = false;
    bool ended = false;        // "(EndOfDWF)" was met
    unsigned skipped = 0;      // opcodes read and stepped over: they have no effect here
    bool laterMinor = false;   // a later minor version than kLatestVersion: what it adds is stepped over
    std::size_t expanded = 0;  // bytes that compressed blocks expanded to
  };
  // Walks the stream to "(EndOfDWF)"; what follows it is not part of the stream. A missing end
  // is a fault.
  static Result parse(const std::string& bytes, Sink& sink);
  // The limits of what one stream may ask for.
  static const std::uint32_t kMaxNesting = 64;
  // The latest version whose opcodes this reader knows (6.02); a later major one is refused.
  static const int kLatestVersion = 602;
  // Compressed blocks within compressed blocks.
  static const std::uint32_t kMaxCompressedNesting = 4;
  // All compressed blocks of a stream together expand to at most this many times the stream's
  // size, plus kExpansionBase bytes.
  static const std::uint64_t kMaxExpansion = 256;
  static const std::uint64_t kExpansionBase = 1u << 20;
};
