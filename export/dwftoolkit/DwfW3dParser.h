// DwfW3dParser: decodes the binary W3D stream of a DWF model section, opcode by opcode, and
// hands the segment tree, its attributes and its geometry to a sink. All numbers are
// little-endian; coordinates are single-precision floats. The opcodes read, with their data:
//   ';' comment, up to its line end      'I' file information: 4 bytes of flags
//   'Z' the rest of the stream deflated (zlib); 'z' the end of that part; 0x04 the stream's end
//   '(' open segment: length (1 byte; 255: 4 bytes follow) and name; ')' close segment
//   '<' include, '{' style segment: length and name as for '('
//   '~' colour: geometry mask (1 byte, 0x80: a second byte above it) and red, green, blue bytes
//   'V' visibility: mask and value, each as the colour's mask
//   '%' modelling matrix: 12 floats, the rows of a 4 x 4 matrix without its last column
//   'l' line: 2 points; 'L' polyline, 'G' polygon: count (4 bytes) and points
//   'C' circle, 'c' arc, '\' chord, 'w' wedge: start, middle and end point
//   'E' ellipse: centre, major and minor axis ends; 'e' elliptical arc: also start and end (floats)
//   'N' NURBS curve: options (1 byte: 0x01 weights, 0x02 knots), degree (1 byte), control point
//       count (4 bytes), points, weights, count + degree + 1 knots
//   'T' text: position, length (4 bytes) and bytes; 'x' text with encoding: position, encoding
//       (1 byte; 4 and 5: 16-bit units), length in bytes and bytes
//   'S' shell: form (1 byte, 0: plain), point count (4 bytes), points, face list length (4 bytes)
//       and entries (4 bytes each): n and n point indices, a negative -n a hole of n indices
//   'F' text font: mask (4 bytes), then for the bits set, in this order: 0x0001 names (length
//       and bytes as for '('), 0x0002 size, 0x0010 rotation (degrees), 0x0040 width scale,
//       0x0100 extra space (floats); the bits 0x0400, 0x0800 and 0x2000 carry no data
//   '>' camera: position, target, up vector, field width and height (floats), projection
//       (1 byte: 1 perspective) and a name as for '('; '}' view: the same without the name
// Every count is checked against the bytes left before anything is reserved; an opcode this
// reader does not know (or a shell in a compressed form) ends the walk with its text and byte
// position, and what was handed over before stays.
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
    std::string name;  // a camera's; empty for a view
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
    // named: a camera ('>'), else the view ('}').
    virtual void camera(bool named, const Camera& camera);
  };
  struct Result
  {
    bool ok = false;
    std::string error;
    std::size_t errorAt = 0;
    bool ended = false;  // the end opcode was met
  };
  static Result parse(const std::string& bytes, Sink& sink);
  // The largest inflated part read: a bigger one is refused, not allocated.
  static const std::uint64_t kMaxInflated = 1024ull << 20;
};
