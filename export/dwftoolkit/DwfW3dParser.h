// DwfW3dParser: decodes the binary W3D stream of a DWF model section, opcode by opcode, and
// hands the segment tree, its attributes and its geometry to a sink. All numbers are
// little-endian; coordinates are single-precision floats. Every opcode of the format is known
// by its operand layout: those without an effect here are stepped over (records that carry
// their length, such as callbacks, user data and XML, by that length), so the walk goes on to
// the next opcode. The stream starts with its ";; HSF V..." comment line and ends with the
// termination opcode 0; 'Z' starts a zlib part that 'z' ends. Shells are read in every form:
// the standard one with plain or quantised points, its face list as polygons with holes or as
// triangle strips and fans, the bounding-only and null forms and collections of geometry; the
// attributes after them are stepped over. A shell whose connectivity is compressed
// (edgebreaker) is decoded (DwfEdgebreaker) with its plain or quantised points; one of a form
// not decoded (handles, the variable-length point code) is stepped over by its lengths and
// reported. Every count is checked against
// the bytes left before anything is reserved; an opcode outside the format or a record that
// cannot be sized ends the walk with its opcode and byte position, and what was handed over
// before stays.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class DwfW3dParser
{
public:
  struct Point
  {
    double x = 0, y = 0, z = 0;
  };
  struct TextFont
  {
    std::uint32_t mask = 0;
    std::string names;
    float size = 0, rotation = 0, widthScale = 1, extraSpace = 0;
  };
  struct Camera
  {
    Point position, target, up;
    float fieldWidth = 0, fieldHeight = 0;
    int projection = 0;
    std::string name;  // a named view's; empty for a camera
  };
  class Sink
  {
  public:
    virtual ~Sink();
    virtual void openSegment(const std::string& name);
    virtual void closeSegment();
    virtual void includeSegment(const std::string& name);
    // red, green, blue from 0 to 1.
    virtual void color(std::uint32_t mask, float red, float green, float blue);
    virtual void visibility(std::uint32_t mask, std::uint32_t value);
    // 16 values row by row, the translation in elements 12 to 14.
    virtual void matrix(const float values[16]);
    virtual void line(const Point& from, const Point& to);
    virtual void polypoint(bool polygon, const std::vector<Point>& points);
    // opcode: 'C', 'c', '\\' or 'w'.
    virtual void circle(char opcode, const Point& start, const Point& middle, const Point& end);
    // start and end: fractions of a turn (0 and 1 for a whole ellipse).
    virtual void ellipse(bool arc, const Point& centre, const Point& major, const Point& minor, float start, float end);
    virtual void nurbsCurve(int options, int degree, const std::vector<Point>& points, const std::vector<float>& weights,
                            const std::vector<float>& knots);
    virtual void text(const Point& position, const std::u16string& text);
    virtual void shell(const std::vector<Point>& points, const std::vector<std::int32_t>& faces);
    virtual void textFont(const TextFont& font);
    // named: a named view ('}', the one named "default" the initial view), else a camera ('>').
    virtual void camera(bool named, const Camera& camera);
  };
  struct Result
  {
    bool ok = false;
    std::string error;
    std::size_t errorAt = 0;
    bool ended = false;     // the end opcode was met
    unsigned skipped = 0;   // opcodes read and stepped over: they have no effect here
    // Compressed shells read but not made (a form not decoded), with the first one's position.
    unsigned shellsLeftOut = 0;
    std::size_t firstShellLeftOut = 0;
  };
  static Result parse(const std::string& bytes, Sink& sink);
  // The largest inflated part read: a bigger one is refused, not allocated.
  static const std::uint64_t kMaxInflated = 1024ull << 20;
  // The inflated part may be at most this many times the stream's size, plus kInflatedBase.
  static const std::uint64_t kMaxExpansion = 256;
  static const std::uint64_t kInflatedBase = 1u << 20;
  // Nested records (shell collections, polyhedron attributes) deeper than this are refused.
  static const unsigned kMaxNesting = 8;
};
