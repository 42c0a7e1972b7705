// The W2D reader over streams built byte by byte from the format's operand layouts: every
// opcode family (single-byte binary and ASCII opcodes, extended ASCII records, extended binary
// blocks, LZ and zlib blocks) read into what it draws or sets, or stepped over with the walk
// going on to the next opcode; and damaged streams stopped with their fault and position, what
// came before kept.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfW2dLz.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "tests/export/dwftoolkit/W2dStreamBytes.h"

namespace {

using w2dbytes::Bytes;

std::string pt(const DwfPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
// Each point is written with a space before it, so the result joins straight onto a word, as in
// "polyline" + " 1,1 2,1", and an empty list adds nothing.
std::string pts(const std::vector<DwfPoint>& points)
{
  std::string out;
  for (const DwfPoint& p : points) out += " " + pt(p);
  return out;
}
// Writes exactly the given number of upper-case digits, with leading zeros, and drops higher
// digits that don't fit. digits must stay at 8 or below, since a larger count would shift a 32-bit
// value by 32 bits or more.
std::string hexDigits(std::uint32_t v, int digits)
{
  static const char d[] = "0123456789ABCDEF";
  std::string out;
  // The highest digit goes first: for 0xDF with 4 digits the shifts are 12, 8, 4 and 0, which
  // gives 00DF.
  for (int i = digits - 1; i >= 0; --i) out += d[(v >> (4 * i)) & 15];
  return out;
}
// Colours are logged through this with alpha in the top byte, so the operand bytes 255, 0, 0, 255
// (red, green, blue, alpha) read FFFF0000 in the expectations.
std::string hex8(std::uint32_t v) { return hexDigits(v, 8); }
// ASCII as it is, other code units as {XXXX}.
std::string narrow(const std::u16string& s)
{
  std::string out;
  for (char16_t c : s) out += c < 0x80 ? std::string(1, char(c)) : "{" + hexDigits(c, 4) + "}";
  return out;
}

// Every call the parser makes, one line each.
class Recorder : public DwfW2dParser::Sink
{
public:
  // Calls are kept in the order they arrive. The tests compare whole lists, so a callback that
  // comes too early, twice or not at all shows up as a difference.
  std::vector<std::string> log;
  void polyline(const std::vector<DwfPoint>& p, bool polygon, const DwfW2dParser::State&) override
  {
    log.push_back((polygon ? "polygon" : "polyline") + pts(p));
  }
  void polytriangle(const std::vector<DwfPoint>& p, const DwfW2dParser::State&) override { log.push_back("strip" + pts(p)); }
  void markers(const std::vector<DwfPoint>& p, const DwfW2dParser::State&) override { log.push_back("markers" + pts(p)); }
  // Only the first colour is logged, so the expectations don't check the later ones. The colour
  // list must not be empty, as front() on an empty vector is undefined.
  void gouraudPolyline(const std::vector<DwfPoint>& p, const std::vector<std::uint32_t>& c,
                       const DwfW2dParser::State&) override
  {
    log.push_back("gouraud line" + pts(p) + " " + hex8(c.front()));
  }
  void line(const DwfPoint& a, const DwfPoint& b, const DwfW2dParser::State& s) override
  {
    std::string l = "line " + pt(a) + " " + pt(b);
    // The index follows the colour only when the colour came from the map. A colour given as
    // 1,2,3,255 logs "colour FF010203" and no index, while index 5 logs both.
    if (s.colorSet) l += " colour " + hex8(s.color) + (s.colorIndex >= 0 ? " index " + std::to_string(s.colorIndex) : "");
    if (s.lineWeight) l += " weight " + std::to_string(s.lineWeight);
    if (!s.visible) l += " hidden";
    if (s.layer >= 0) l += " layer " + std::to_string(s.layer);
    // Pattern 1 counts as the default and stays out of the text, unlike layers, where a negative
    // number means none is set.
    if (s.linePattern != 1) l += " pattern " + std::to_string(s.linePattern);
    log.push_back(l);
  }
  void circle(const DwfPoint& c, std::uint32_t r, const DwfW2dParser::State&) override
  {
    log.push_back("circle " + pt(c) + " " + std::to_string(r));
  }
  // Full ellipses, partial circles and circle records with a range of angles arrive here, the last
  // two with both axes equal. After the centre come the two axes, the start and end angles and the
  // tilt, as the raw integers of the stream.
  void ellipse(const DwfPoint& c, std::uint32_t a, std::uint32_t b, std::uint32_t s, std::uint32_t e, std::uint16_t t,
               const DwfW2dParser::State& st) override
  {
    log.push_back(std::string(st.fill ? "filled " : "") + "ellipse " + pt(c) + " " + std::to_string(a) + "," +
                  std::to_string(b) + " " + std::to_string(s) + "," + std::to_string(e) + " " + std::to_string(t));
  }
  // Each loop gets its own brackets, so a point handed to the wrong contour changes the text even
  // when the sequence of points is the same.
  void contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State&) override
  {
    std::string l = "contours";
    for (const auto& loop : loops) l += " [" + pts(loop) + " ]";
    log.push_back(l);
  }
  // Logs all points but only the first and last colours. The cases therefore give those two
  // different values, so that a reader that stops advancing through the colours is noticed.
  void gouraud(const std::vector<DwfPoint>& p, const std::vector<std::uint32_t>& c, const DwfW2dParser::State&) override
  {
    log.push_back("gouraud" + pts(p) + " " + hex8(c.front()) + " " + hex8(c.back()));
  }
  // The box is written only when there is one. Plain texts and texts with corner points can then
  // be told apart in the log.
  void text(const DwfPoint& at, const std::u16string& s, const std::vector<DwfPoint>& box,
            const DwfW2dParser::State&) override
  {
    log.push_back("text " + pt(at) + " '" + narrow(s) + "'" + (box.empty() ? "" : " box" + pts(box)));
  }
  // Logs the number of colour map entries and data bytes, not their contents, so the image cases
  // prove where the operands begin and end rather than what the pixels are.
  void image(const DwfImage& i, const DwfW2dParser::State&) override
  {
    log.push_back("image " + std::to_string(i.format) + " " + std::to_string(i.columns) + "x" + std::to_string(i.rows) +
                  " " + pt(i.minCorner) + " " + pt(i.maxCorner) + " map " + std::to_string(i.colorMap.size()) +
                  " data " + std::to_string(i.data.size()));
  }
  void layer(std::int32_t n, const std::u16string& name, const DwfW2dParser::State&) override
  {
    log.push_back("layer " + std::to_string(n) + (name.empty() ? "" : " '" + narrow(name) + "'"));
  }
  // The font has no argument of its own and is read from the state, so the log shows the merged
  // result, including fields an earlier font set and this one left out.
  void font(const DwfW2dParser::State& s) override
  {
    const DwfFont& f = s.font;
    log.push_back("font '" + narrow(f.name) + "' height " + std::to_string(f.height) + " charset " +
                  std::to_string(f.charset) + (f.bold ? " bold" : "") + (f.italic ? " italic" : "") + " rotation " +
                  std::to_string(f.rotation) + " width " + std::to_string(f.widthScale) + " oblique " +
                  std::to_string(f.oblique) + " flags " + std::to_string(f.flags));
  }
  void objectNode(std::int32_t n, const DwfW2dParser::State&) override { log.push_back("node " + std::to_string(n)); }
  // Called for extended ASCII records, known or not, after whatever the record itself draws or
  // sets. The end record is left out so that the last log entry stays the last thing of the test's
  // own body. Only the opening parenthesis is written, since the rest of the record isn't logged
  // here.
  void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
  {
    if (node.name != "EndOfDWF") log.push_back("(" + node.name);
  }
};

// This header is 12 bytes long. The cut and flip loops start at 12 to leave it whole, and the
// expected fault positions count from it.
const char kHeader[] = "(W2D V06.00)";
// After every case: a line, so that the walk is seen to go on past the opcode.
const char kNext[] = "L 7,7 8,8";
// Needed for a walk to succeed: the cut-off test expects every stream that lacks even the last
// byte of this record to fail.
const char kEnd[] = "(EndOfDWF)";

// The parser's verdict together with the calls it made, copied out of the recorder so that both
// outlive the walk.
struct Walked
{
  DwfW2dParser::Result result;
  std::vector<std::string> log;
};
// Puts the header before the body and the end record after it, then parses the whole. The body
// must therefore end where a new opcode may begin, and positions in the result count from the
// header's first byte, not the body's.
Walked walk(const std::string& body)
{
  Recorder r;
  Walked w;
  w.result = DwfW2dParser::parse(kHeader + body + kEnd, r);
  w.log = r.log;
  return w;
}

// One opcode or short run of opcodes. made is left empty for those that only change state or are
// stepped over, and skipped tells these two apart: a colour gives 0, a marker size gives 1.
struct Case
{
  const char* what;
  std::string body;
  std::vector<std::string> made;  // what the opcode hands on (before the line after it)
  unsigned skipped = 0;          // opcodes stepped over
};

std::string lz(const std::string& literals)
{
  // Literal runs of up to 270 bytes, then the end code.
  std::string out;
  size_t at = 0;
  while (at < literals.size()) {
    // 270 is 15 + 255, the longest run that one code and one further length byte can state, so n -
    // 15 below fits in a byte.
    const size_t n = std::min<size_t>(literals.size() - at, 270);
    // The low half of the code byte holds the run's length. 9 literals take the single code 09. 23
    // literals take 0F followed by 08, as 15 + 8 = 23. The comma keeps both bytes under the one
    // condition.
    if (n >= 15) out += char(0x0F), out += char(n - 15);
    else out += char(n);
    out += literals.substr(at, n);
    at += n;
  }
  // A zero byte ends the data. The loop can't produce one as a run code, because it runs only
  // while literals remain and so n is at least 1.
  return out + '\0';
}
std::string deflated(const std::string& plain)
{
  // compressBound gives the largest size the packed data can take, so the buffer is big enough for
  // input that doesn't shrink.
  std::string packed(compressBound(uLong(plain.size())), '\0');
  uLongf size = uLongf(packed.size());
  // size goes in as the room in the buffer and comes out as the bytes written, which is why the
  // string is cut to it afterwards. Left uncut, the block would carry trailing zero bytes.
  compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(plain.data()), uLong(plain.size()));
  packed.resize(size);
  return packed;
}

// The operands of the binary drawables are relative: each point is an offset from the one before,
// and the first from the current point, which starts at 0,0. The expected lines show absolute
// points, so a wrong or missing addition shows in the text.
// EveryCaseCutOffOrFlippedEndsWithAResult uses this table too, so a new row is also cut and
// flipped.
std::vector<Case> singleByteCases()
{
  std::vector<Case> c;
  // Expects no call, since a colour only changes the state. The line that check adds will carry
  // the colour, which its comparison of just the beginning allows. The value itself is tested in
  // AttributesReachTheNextDrawable.
  c.push_back({"0x03 colour", Bytes().u8(0x03).rgba(255, 0, 0, 255).b, {}});
  // The 16 bits after the opcode say which fields follow, so only name, charset and height are in
  // the data. The others keep their defaults, here a width of 1024 and no rotation, slant or
  // flags.
  c.push_back({"0x06 font, fields name charset height (a real plot's bytes) and 0x78 text",
               Bytes().u8(0x06).u16(0x0023).text("'Times New Roman'").u8(0).u32(209)
                   .u8(0x78).s32(-178).s32(-1823).text("'D'").b,
               {"font 'Times New Roman' height 209 charset 0 rotation 0 width 1024 oblique 0 flags 0",
                "text -178,-1823 'D'"}});
  // All eleven field bits are set and eleven values follow. The values 2, 0x20 and 1024 don't
  // appear in the expected text because the recorder doesn't log them, but reading any of them at
  // the wrong width would shift the fields after it. Charset 0xA1 reads as 161.
  c.push_back({"0x06 font, every field",
               Bytes().u8(0x06).u16(0x07FF).text("'Arial'").u8(0xA1).u8(2).u8(0x20).u8(0x0C).u32(100).u16(16384)
                   .u16(512).u16(1024).u16(2048).u32(8).b,
               {"font 'Arial' height 100 charset 161 bold italic rotation 16384 width 512 oblique 2048 flags 8"}});
  // From 1,1 the offset 10,0 leads to 11,1, and -5,10 from there to 6,11. The colours sit between
  // the points and take no part in the addition.
  c.push_back({"0x07 Gouraud polytriangle, 16-bit",
               Bytes().u8(0x07).u8(3).s16(1).s16(1).rgba(255, 0, 0, 255).s16(10).s16(0).rgba(0, 0, 255, 255)
                   .s16(-5).s16(10).rgba(0, 0, 255, 255).b,
               {"gouraud 1,1 11,1 6,11 FFFF0000 FF0000FF"}});
  // All the counts come before all the points: two contours, then 3 and 3. The second contour goes
  // on from the first one's last point, not from its start, so 10,10 plus 1,-9 gives 11,1.
  c.push_back({"0x0B contour set, 16-bit",
               Bytes().u8(0x0B).u8(2).u8(3).u8(3).s16(0).s16(0).s16(10).s16(0).s16(0).s16(10)
                   .s16(1).s16(-9).s16(2).s16(0).s16(-2).s16(2).b,
               {"contours [ 0,0 10,0 10,10 ] [ 11,1 13,1 11,3 ]"}});
  c.push_back({"0x0C line, 16-bit", Bytes().u8(0x0C).s16(5).s16(6).s16(-1).s16(-1).b, {"line 5,6 4,5"}});
  // Three ways to set the node: 0x0E steps to the next number, which gives 1 at the start, N sets
  // 5 outright, and n adds its signed offset, 5 - 2 = 3.
  c.push_back({"0x0E, N, n object nodes", Bytes().u8(0x0E).u8('N').s32(5).u8('n').s16(-2).b,
               {"node 1", "node 5", "node 3"}});
  c.push_back({"0x10 polyline, 16-bit", Bytes().u8(0x10).u8(3).s16(1).s16(1).s16(1).s16(0).s16(0).s16(1).b,
               {"polyline 1,1 2,1 2,2"}});
  // The same bytes as the row above, but F before them turns the polyline into a polygon. The f at
  // the end switches filling off again.
  c.push_back({"0x10 under fill: a polygon", Bytes().text("F").u8(0x10).u8(3).s16(1).s16(1).s16(1).s16(0).s16(0).s16(1).text("f").b,
               {"polygon 1,1 2,1 2,2"}});
  // A count byte of 0 means that a 16-bit count follows, holding the number less 256. The value 0
  // there stands for 256 points, the smallest count that the escaped form can state. Layers and
  // line patterns are escaped the same way, so 4 becomes layer 260.
  c.push_back({"0x10 with an escaped count of 256",
               [] {
                 Bytes b;
                 b.u8(0x10).u8(0).u16(0);
                 for (int i = 0; i < 256; ++i) b.s16(0).s16(0);
                 return b.b;
               }(),
               {"polyline" + [] {
                  std::string s;
                  for (int i = 0; i < 256; ++i) s += " 0,0";
                  return s;
                }()}});
  c.push_back({"0x11 Gouraud polyline, 16-bit",
               Bytes().u8(0x11).u8(2).s16(0).s16(0).rgba(1, 2, 3, 255).s16(4).s16(4).rgba(4, 5, 6, 255).b,
               {"gouraud line 0,0 4,4 FF010203"}});
  c.push_back({"0x12 circle, 16-bit", Bytes().u8(0x12).s16(100).s16(200).u16(50).b, {"circle 100,200 50"}});
  // Marker sizes and glyphs are read past without a callback. The 1 expects the opcode to be
  // counted as stepped over, while its operand must still be consumed in full for the next line to
  // be found.
  c.push_back({"0x13 marker size", Bytes().u8(0x13).u32(9).b, {}, 1});
  c.push_back({"0x14 polytriangle, 16-bit", Bytes().u8(0x14).u8(4).s16(0).s16(0).s16(1).s16(0).s16(0).s16(1).s16(1).s16(0).b,
               {"strip 0,0 1,0 1,1 2,1"}});
  c.push_back({"0x17 line weight", Bytes().u8(0x17).s32(12).b, {}});
  // The lists of overscore (one position) and underscore (none), the box's corners chained one
  // from the other, then the reserved list.
  c.push_back({"0x18 text with its lists and box",
               Bytes().u8(0x18).s32(10).s32(20).text("'AB'").u8(2).u8(1).u8(1)
                   .s32(0).s32(0).s32(30).s32(0).s32(0).s32(10).s32(-30).s32(0).u8(1).b,
               {"text 10,20 'AB' box 10,20 40,20 40,30 10,30"}});
  // The current point makes no call of its own. It shows only in the line after it, where 1,1 is
  // added to 1000,2000 and then 1,1 once more.
  c.push_back({"0x4F current point before a 16-bit run", Bytes().u8('O').s32(1000).s32(2000).u8(0x0C).s16(1).s16(1).s16(1).s16(1).b,
               {"line 1001,2001 1002,2002"}});
  c.push_back({"0x63 colour index", Bytes().u8('c').u8(1).b, {}});
  c.push_back({"0x65 ellipse, 32-bit", Bytes().u8('e').s32(10).s32(10).u32(30).u32(20).u16(0).u16(16384).u16(8192).b,
               {"ellipse 10,10 30,20 0,16384 8192"}});
  c.push_back({"0x65 under fill: a filled ellipse", Bytes().text("F").u8('e').s32(10).s32(10).u32(30).u32(20).u16(0).u16(0).u16(0).text("f").b,
               {"filled ellipse 10,10 30,20 0,0 0"}});
  c.push_back({"0x67 Gouraud polytriangle, 32-bit",
               Bytes().u8('g').u8(3).s32(0).s32(0).rgba(9, 9, 9, 255).s32(5).s32(0).rgba(9, 9, 9, 255).s32(0).s32(5).rgba(8, 8, 8, 255).b,
               {"gouraud 0,0 5,0 5,5 FF090909 FF080808"}});
  c.push_back({"0x6B contour set, 32-bit",
               Bytes().u8('k').u8(1).u8(3).s32(0).s32(0).s32(100000).s32(0).s32(0).s32(100000).b,
               {"contours [ 0,0 100000,0 100000,100000 ]"}});
  c.push_back({"0x6C line, 32-bit", Bytes().u8('l').s32(100000).s32(0).s32(1).s32(1).b, {"line 100000,0 100001,1"}});
  c.push_back({"0x6D polymarker, 32-bit", Bytes().u8('m').u8(2).s32(3).s32(3).s32(1).s32(1).b, {"markers 3,3 4,4"}});
  c.push_back({"0x70 polyline, 32-bit", Bytes().u8('p').u8(2).s32(100000).s32(1).s32(1).s32(1).b, {"polyline 100000,1 100001,2"}});
  c.push_back({"0x71 Gouraud polyline, 32-bit",
               Bytes().u8('q').u8(2).s32(0).s32(0).rgba(1, 1, 1, 1).s32(1).s32(1).rgba(2, 2, 2, 2).b,
               {"gouraud line 0,0 1,1 01010101"}});
  c.push_back({"0x72 circle, 32-bit", Bytes().u8('r').s32(7).s32(8).u32(70000).b, {"circle 7,8 70000"}});
  c.push_back({"0x73 marker size", Bytes().u8('s').u32(9).b, {}, 1});
  c.push_back({"0x74 polytriangle, 32-bit", Bytes().u8('t').u8(3).s32(0).s32(0).s32(9).s32(0).s32(0).s32(9).b,
               {"strip 0,0 9,0 9,9"}});
  c.push_back({"0x77 textured polytriangle", Bytes().u8('w').u8(3).s32(0).s32(0).s32(9).s32(0).s32(0).s32(9).b,
               {"strip 0,0 9,0 9,9"}});
  // Within double quotes the text is written as hexadecimal digits, four to a code unit, so twelve
  // digits make three characters.
  c.push_back({"0x78 text with a Unicode string", Bytes().u8('x').s32(1).s32(2).text("\"00DF03A96C34\"").b,
               {"text 1,2 '{00DF}{03A9}{6C34}'"}});
  c.push_back({"0x87 marker glyph", Bytes().u8(0x87).u16(3).b, {}, 1});
  // The lines of one opcode are chained as well: the second begins at an offset from the end of
  // the first, 5,5 plus 1,0, which gives 6,5.
  c.push_back({"0x8C lines, 16-bit", Bytes().u8(0x8C).u8(2).s16(0).s16(0).s16(5).s16(5).s16(1).s16(0).s16(0).s16(1).b,
               {"line 0,0 5,5", "line 6,5 6,6"}});
  c.push_back({"0x8D polymarker, 16-bit", Bytes().u8(0x8D).u8(2).s16(3).s16(3).s16(1).s16(1).b, {"markers 3,3 4,4"}});
  c.push_back({"0x92 partial circle (a real plot's bytes)",
               std::string("\x92\x16\x04\x00\x00\xEF\x00\x00\x00\x07\x02\x00\x00\xFB\x99\x67\x9C", 17),
               {"ellipse 1046,239 519,519 39419,40039 0"}});
  // Two opcodes in a row, the second with its number escaped. Had the first read a byte too many,
  // the second would not be found.
  c.push_back({"0xAC layer, one byte and escaped", Bytes().u8(0xAC).u8(3).u8(0xAC).u8(0).u16(4).b, {"layer 3", "layer 260"}});
  c.push_back({"0xCC line pattern", Bytes().u8(0xCC).u8(2).b, {}});
  c.push_back({"ASCII C index and C r,g,b,a", "C 5 C 1,2,3,255", {}});
  // Points in the ASCII forms are absolute, unlike those of the binary opcodes: in the polyline
  // row below, 0,0 1,0 0,1 comes out unchanged, with nothing added up.
  c.push_back({"ASCII E ellipse", "E 10,10 5,3", {"ellipse 10,10 5,3 0,0 0"}});
  c.push_back({"ASCII G marker glyph", "G 4", {}, 1});
  c.push_back({"ASCII M polymarker", "M 2 1,1 2,2", {"markers 1,1 2,2"}});
  c.push_back({"ASCII P polyline, a polygon under fill", "P 2 1,1 2,2 F P 3 0,0 1,0 0,1 f", {"polyline 1,1 2,2", "polygon 0,0 1,0 0,1"}});
  c.push_back({"ASCII R circle", "R 5,5 2", {"circle 5,5 2"}});
  c.push_back({"ASCII S marker size", "S 7", {}, 1});
  c.push_back({"ASCII T polytriangle", "T 3 0,0 1,0 0,1", {"strip 0,0 1,0 0,1"}});
  c.push_back({"ASCII V, v visibility", "v", {}});
  return c;
}

// A record that draws or sets something gives two entries, first its effect and then the record
// itself, so the order in each list matters. An unknown record still gives its "(" entry and also
// counts as skipped. Binary blocks give no record entry, only their effect or a skip.
std::vector<Case> extendedCases()
{
  std::vector<Case> c;
  // The counted string's two code units are the bytes ") } ) (": only its count ends it.
  c.push_back({"unknown record with quotes, nesting and a counted string",
               Bytes().text("(Foo 'a)b\\'(' (nested (x y)) {").u32(2).u16(0x7D29).u16(0x2829).text("}").text(" z)").b,
               {"(Foo"}, 1});
  // The count of 3 covers "))" and the closing brace. In a counted string the brace comes on top
  // of the count, so the two forms can't share one way of finding the end.
  c.push_back({"embedded file: its braces hold bytes, counted with the closing brace",
               Bytes().text("(EmbedFile (image/png) ('d') ('f.png') {").u32(3).text("))}").text(")").b, {"(EmbedFile"}, 1});
  // The extension maps the name Arial to a longer one, and the font after it is told under that
  // longer name. The charset may be a word, here GREEK for 161. The option it doesn't know is
  // passed over without failing the record or raising the skip count.
  c.push_back({"font extension then font by its options",
               "(FontExtension 'Arial' 'Arial Unicode MS')(Font (Name Arial) (Charset GREEK) (Style bold) (Height 100) "
               "(Widthscale 819) (Oblique 2048) (Flags 8) (Unknown 1))",
               {"(FontExtension", "font 'Arial Unicode MS' height 100 charset 161 bold rotation 0 width 819 oblique 2048 flags 8", "(Font"}});
  // Here the style is three numbers instead of words, and the second one being 1 makes the font
  // italic.
  c.push_back({"an older writer's font", "(Font 'Sans' (Charset 0) (Style 0 1 0) (Height 50) (Rotation 100) (WidthScale 1024))",
               {"font 'Sans' height 50 charset 0 italic rotation 100 width 1024 oblique 0 flags 0", "(Font"}});
  c.push_back({"circle record", "(Circle 10,10 5 0,16384)", {"ellipse 10,10 5,5 0,16384 0", "(Circle"}});
  c.push_back({"ellipse record", "(Ellipse 10,10 5,3 0,0 100)", {"ellipse 10,10 5,3 0,0 100", "(Ellipse"}});
  c.push_back({"Gouraud record", "(Gouraud 3 0,0 255,0,0,255 9,0 0,0,255,255 0,9 0,0,255,255)",
               {"gouraud 0,0 9,0 0,9 FFFF0000 FF0000FF", "(Gouraud"}});
  // The colour is written red, green, blue, alpha but logged with alpha first, so 1,2,3,4 becomes
  // 04010203. Using four different values shows up any swap between them.
  c.push_back({"Gouraud line record", "(GourLine 2 0,0 1,2,3,4 9,0 5,6,7,8)", {"gouraud line 0,0 9,0 04010203", "(GourLine"}});
  c.push_back({"textured triangles record", "(Texture 3 0,0 9,0 0,9)", {"strip 0,0 9,0 0,9", "(Texture"}});
  c.push_back({"contour record", "(Contour 1 3 0,0 9,0 0,9)", {"contours [ 0,0 9,0 0,9 ]", "(Contour"}});
  c.push_back({"colour record", "(Color 1,2,3,255)", {"(Color"}});
  c.push_back({"layer record", "(Layer 4 'Walls')", {"layer 4 'Walls'", "(Layer"}});
  c.push_back({"named view record", "(NamedView 0,0 10,10 'North')", {"(NamedView"}});
  // The 6 states how many raw bytes follow. Among them are a zero byte, both parentheses and a
  // quote, so a reader that looked for the closing parenthesis or an end of string would stop in
  // the wrong place.
  c.push_back({"embedded font with raw bytes", Bytes().text("(Embedded_Font 1 2 3 5 'Arial' 5 'Arial' (6 ").text(std::string("\x00)(\xff'x", 6)).text("))").b,
               {"(Embedded_Font"}, 1});
  // The count is of decoded bytes, so 6 bytes are written as twelve hexadecimal digits.
  c.push_back({"image record", "(Image 'RGB' 7 2,1 0,0 20,10 (6 FF000000FF00))", {"image 6 2x1 0,0 20,10 map 0 data 6", "(Image"}});
  c.push_back({"PNG record", "(Group4PNGImage PNG 7 1,1 0,0 9,9 0 (4 89504E47))", {"image 12 1x1 0,0 9,9 map 0 data 4", "(Group4PNGImage"}});
  c.push_back({"extended binary: unknown opcode skipped by its size", Bytes().block(0x0142, Bytes().u16(1).b).b, {}, 1});
  // The data ends in braces and a parenthesis of its own. Only the block's stated size tells where
  // it really ends.
  c.push_back({"extended binary: embedded font skipped by its size", Bytes().block(0x013E, Bytes().u32(1).u8(0).u8(0).u32(2).text("Ab").u32(3).text("}})").b).b, {}, 1});
  // The block replaces the colours that an index refers to, and entries count from 0, so index 1
  // picks the second, 4,5,6. The extra line is in the body because check looks only at the
  // beginning of the line it adds.
  c.push_back({"extended binary: colour map and an index into it",
               Bytes().block(0x0001, Bytes().u8(2).rgba(1, 2, 3, 255).rgba(4, 5, 6, 255).b).u8('c').u8(1).text("L 0,0 1,1").b,
               {"line 0,0 1,1 colour FF040506 index 1"}});
  // This format has no colour map, so the data size follows the image's number directly. In the
  // next rows a map, or at least its size, comes between the two, and the width of the map's count
  // differs: one byte, 32 bits or 16 bits.
  c.push_back({"extended binary: RGB image",
               Bytes().block(0x0006, Bytes().u16(2).u16(1).s32(0).s32(0).s32(20).s32(10).s32(0).u32(6).text("abcdef").b).b,
               {"image 6 2x1 0,0 20,10 map 0 data 6"}});
  c.push_back({"extended binary: mapped image with its own map (count byte)",
               Bytes().block(0x0005, Bytes().u16(1).u16(1).s32(0).s32(0).s32(5).s32(5).s32(3).u8(2).rgba(0, 0, 0, 255)
                                         .rgba(9, 9, 9, 255).u32(1).text("\x01").b).b,
               {"image 5 1x1 0,0 5,5 map 2 data 1"}});
  c.push_back({"extended binary: PNG image with its map size",
               Bytes().block(0x000C, Bytes().u16(1).u16(1).s32(0).s32(0).s32(5).s32(5).s32(3).u32(0).u32(4).text("\x89PNG").b).b,
               {"image 12 1x1 0,0 5,5 map 0 data 4"}});
  c.push_back({"extended binary: an older writer's bitonal image (16-bit map count)",
               Bytes().block(0x0002, Bytes().u16(8).u16(1).s32(0).s32(0).s32(5).s32(5).s32(3).u16(2).rgba(0, 0, 0, 255)
                                         .rgba(9, 9, 9, 255).u32(1).text("\x55").b).b,
               {"image 2 8x1 0,0 5,5 map 2 data 1"}});
  c.push_back({"extended binary 0x0003 as a marker glyph definition",
               Bytes().block(0x0003, Bytes().u16(2).s32(0).s32(0).u32(1).text("(L 0,0 1,1)").b).b, {}, 1});
  // The opcodes of a block are walked as if they stood in the stream itself, so the record inside
  // it is read and reported as usual, and the walk then goes on after the block.
  c.push_back({"LZ block holding opcodes", Bytes().block(0x0010, lz("L 1,1 2,2 (Layer 2 'A')")).b,
               {"line 1,1 2,2", "layer 2 'A'", "(Layer"}});
  // The first code means 15 + 11 = 26 literals: the 11 bytes of the record's beginning and 15 of
  // the text. Copies count back from the end of what is already written, so the extra bytes in
  // front leave their distances unchanged. The lengths 30 and 17 must be given because the bytes
  // contain zeros.
  c.push_back({"LZ block with a copy (the scheme's example) inside a record",
               Bytes().block(0x0010, std::string("\x2F\x0B" "(Text 0,0 'SHE SELLS SEASH" "\x09\x00", 30) +
                                         std::string("\x24" "BY T" "\x16\x00" "\x08" "ASHORE')" "\x00", 17)).b,
               {"text 0,0 'SHE SELLS SEASHELLS BY THE SEASHORE'", "(Text"}});
  c.push_back({"obsolete LZ opcode", Bytes().block(0x0123, lz("L 1,1 2,2")).b, {"line 1,1 2,2"}});
  c.push_back({"zlib block holding opcodes", Bytes().block(0x0011, deflated("L 1,1 2,2 v")).b, {"line 1,1 2,2"}});
  // With a size of 0 the block's end can't be computed in advance. The closing brace is found
  // where the zlib data itself says it ends.
  c.push_back({"zlib block of size 0, ended by its data", Bytes().u8('{').u32(0).u16(0x0011).text(deflated("L 3,3 4,4")).u8('}').b,
               {"line 3,3 4,4"}});
  return c;
}

// Runs one case with a line after it and compares what the parser handed over. A failed ASSERT
// returns from this function only, so the loops that call it go on to their next case.
void check(const Case& c)
{
  SCOPED_TRACE(c.what);
  const Walked w = walk(c.body + kNext);
  ASSERT_TRUE(w.result.ok) << w.result.error;
  ASSERT_FALSE(w.log.empty());
  std::vector<std::string> made = w.log;
  // The last entry belongs to the added line and is taken off, which leaves only what the case
  // itself made.
  const std::string next = made.back();
  made.pop_back();
  // rfind with position 0 tests for a beginning. Cases that set a colour, weight, layer or
  // visibility leave their mark at the end of this line, so an exact comparison would fail them.
  EXPECT_EQ(0u, next.rfind("line 7,7 8,8", 0)) << "the walk goes on after the opcode: " << next;
  EXPECT_EQ(c.made, made);
  // Compared even when 0 is expected, so an opcode that is stepped over when it should have been
  // read fails here although the walk goes on correctly.
  EXPECT_EQ(c.skipped, w.result.skipped);
}

// Each single-byte opcode of the table: the walk reads it into the callbacks its row names
// (or counts it as stepped over) and goes on to the line that follows it (check asserts each).
TEST(DwfW2dOpcodes, EverySingleByteOpcodeIsReadOrSteppedOver)
{
  const std::vector<Case> cases = singleByteCases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) check(c);
}

// The same for the extended records (ASCII and binary) and the LZ and zlib blocks: what each
// holds reaches the callbacks, an unknown record is stepped over by its size or its braces.
TEST(DwfW2dOpcodes, ExtendedRecordsAndCompressedBlocksAreReadOrSteppedOver)
{
  const std::vector<Case> cases = extendedCases();
  ASSERT_FALSE(cases.empty());
  for (const Case& c : cases) check(c);
}

// Every case cut off at every byte, and with every byte flipped: the walk ends with a result,
// never past the bytes it was given (the address checks see a read beyond them).
TEST(DwfW2dOpcodes, EveryCaseCutOffOrFlippedEndsWithAResult)
{
  std::vector<Case> all = singleByteCases();
  for (const Case& c : extendedCases()) all.push_back(c);
  for (const Case& c : all) {
    SCOPED_TRACE(c.what);
    const std::string whole = kHeader + c.body + kNext + kEnd;
    // Each length from the bare header up to one byte short of the whole must fail. None of them
    // may pass for a complete stream, since the end record is never complete.
    for (std::size_t n = 12; n < whole.size(); ++n) {
      Recorder r;
      const std::string cut(whole.data(), n);  // a copy of exactly that size
      EXPECT_FALSE(DwfW2dParser::parse(cut, r).ok) << n;
    }
    for (std::size_t i = 12; i < whole.size(); ++i) {
      std::string flipped = whole;
      // XOR with a value other than zero changes every byte, whatever it was.
      flipped[i] = char(flipped[i] ^ 0xA5);
      Recorder r;
      const DwfW2dParser::Result result = DwfW2dParser::parse(flipped, r);
      // A flipped byte may still leave a readable stream, so success is allowed. What is not
      // allowed is a failure without words to explain it.
      EXPECT_TRUE(result.ok || !result.error.empty()) << i;
    }
  }
}

// The attributes set by single-byte opcodes, as the next drawable sees them.
TEST(DwfW2dOpcodes, AttributesReachTheNextDrawable)
{
  // The index rows define no map, so they also fix two default colours: index 1 is FF800000 and
  // index 5 is FF800080. The last row uses the escaped form, 256 + 1 = 257.
  const struct
  {
    std::string body;
    const char* line;
  } cases[] = {
      {Bytes().u8(0x03).rgba(255, 0, 0, 255).b, "line 7,7 8,8 colour FFFF0000"},
      {"c\x01", "line 7,7 8,8 colour FF800000 index 1"},
      {"C 5", "line 7,7 8,8 colour FF800080 index 5"},
      {"C 1,2,3,255", "line 7,7 8,8 colour FF010203"},
      {Bytes().u8(0x17).s32(12).b, "line 7,7 8,8 weight 12"},
      {"v", "line 7,7 8,8 hidden"},
      {"vV", "line 7,7 8,8"},
      {Bytes().u8(0xAC).u8(3).b, "line 7,7 8,8 layer 3"},
      {Bytes().u8(0xCC).u8(0).u16(1).b, "line 7,7 8,8 pattern 257"},
  };
  for (const auto& c : cases) {
    const Walked w = walk(c.body + kNext);
    ASSERT_TRUE(w.result.ok) << w.result.error;
    // Here the line is compared whole, so an attribute that appears without having been set fails
    // the test, as does a wrong value.
    EXPECT_EQ(c.line, w.log.back()) << c.line;
  }
}

// One curve whose points add up to 0,0, 0,16, 16,16 and 16,0. No line is added after it, so the
// log holds a single polyline.
TEST(DwfW2dOpcodes, APolyBezierIsDrawnByChords)
{
  const Walked w = walk(Bytes().u8('b').u8(1).s32(0).s32(0).s32(0).s32(16).s32(16).s32(0).s32(0).s32(-16).b);
  ASSERT_TRUE(w.result.ok) << w.result.error;
  ASSERT_EQ(1u, w.log.size());
  // 16 chords from (0,0) to (16,0) through (4,12) at the middle.
  EXPECT_EQ(0u, w.log[0].rfind("polyline 0,0 ", 0)) << w.log[0];
  // At its middle the curve weighs its four points 1, 3, 3, 1 over 8: x is (0 + 0 + 48 + 16) / 8 =
  // 8 and y is (0 + 48 + 48 + 0) / 8 = 12.
  EXPECT_NE(std::string::npos, w.log[0].find(" 8,12 ")) << w.log[0];
  EXPECT_EQ(" 16,0", w.log[0].substr(w.log[0].size() - 5));
}

// The LZ scheme's own example from the format's description, and its faults.
TEST(DwfW2dOpcodes, TheLzSchemeDecodesItsExampleAndRefusesBadCopies)
{
  // A code's high half gives a copy's length less 3 and its low half the literals after the copy;
  // the stored distance is one less than the real one. 0x2F starts with 15 literals, then copies 2
  // + 3 = 5 bytes from 9 + 1 = 10 back, which is "ELLS ". The literals are split where the next
  // letter is a hexadecimal digit, as the B after \x24 would otherwise join the escape.
  const std::string example = std::string("\x2F\x00" "SHE SELLS SEASH\x09\x00", 19) +
                              std::string("\x24" "BY T\x16\x00\x06" "ASHORE\x00", 15);
  std::string out;
  const DwfW2dLzResult r = dwfW2dLzDecode(example.data(), example.size(), out, 1000);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ("SHE SELLS SEASHELLS BY THE SEASHORE", out);
  // The end code counts as consumed. A caller relies on this to find what follows the data.
  EXPECT_EQ(example.size(), r.consumed);
  // An overlapping copy repeats what it writes.
  out.clear();
  // One literal, then a copy of 7 + 3 = 10 bytes from a distance of 1. Only one byte exists when
  // the copy starts, so it must go byte by byte and read what it has just written, giving 11 in
  // all.
  ASSERT_TRUE(dwfW2dLzDecode("\x71" "a\x00\x00\x00", 5, out, 1000).ok);
  EXPECT_EQ(std::string(11, 'a'), out);
  // The first row asks for a distance of 6 with one byte written. The second promises nine
  // literals and holds two. The last is the only one that fails because of the budget of 100 given
  // below.
  const struct
  {
    const char* what;
    std::string bytes;
    const char* said;
  } bad[] = {
      {"copy from before the data", std::string("\x11" "a\x05\x00\x00", 5), "copy from before"},
      {"literals past the end", std::string("\x09" "ab", 3), "literals past the end"},
      {"no end code", std::string("\x01" "a", 2), "without its end code"},
      {"beyond the budget", std::string("\xF1" "a\xFF\x00\x00\x00", 6), "beyond its budget"},
  };
  for (const auto& b : bad) {
    out.clear();
    const DwfW2dLzResult f = dwfW2dLzDecode(b.bytes.data(), b.bytes.size(), out, 100);
    EXPECT_FALSE(f.ok) << b.what;
    EXPECT_NE(std::string::npos, f.error.find(b.said)) << b.what << ": " << f.error;
  }
}

// Damaged streams: the walk stops at the fault with its words and position, and what came
// before it was handed over.
TEST(DwfW2dOpcodes, DamagedStreamsStopAtTheirFaultAndKeepWhatCameBefore)
{
  // 40 MiB of blanks deflate to a few kilobytes but expand beyond the stream's budget.
  const std::string blanks = deflated(std::string(40u << 20, ' '));
  // 12 + 9 is where the body begins, after the header and the leading line. For a fault within a
  // compressed block the expected position is that of the block, since a position in the expanded
  // bytes would mean nothing in the stream.
  const struct
  {
    const char* what;
    std::string body;
    const char* said;
    std::size_t at;  // byte position of the fault, from the start of the stream (0: not checked)
  } cases[] = {
      {"unknown single-byte opcode", std::string("\x01", 1), "unknown opcode 1 (0x01)", 12 + 9},
      {"count past the bytes left", Bytes().u8(0x10).u8(200).s16(1).b, "points past the end", 0},
      {"escaped count past the bytes left", Bytes().u8(0x70).u8(0).u16(60000).b, "points past the end", 0},
      {"contour counts past the bytes left", Bytes().u8(0x6B).u8(0).u16(65000).b, "contour counts past the end", 0},
      {"extended binary size past the stream", Bytes().u8('{').u32(0x7FFFFFFF).u16(0x0142).b, "larger than the stream", 12 + 9},
      {"extended binary without its size", Bytes().u8('{').u32(0).u16(0x0142).text("}").b, "without its size", 12 + 9},
      {"unbalanced parenthesis", "(Layer 1 'a' (Nested", "unbalanced (Nested", 12 + 9},
      {"unterminated quote", "(Text 0,0 'abc)", "unterminated string", 0},
      {"font fields misread", Bytes().u8(0x06).u16(0x0021).text("'A'").u32(5).u8(0x01).b, "not followed by an opcode", 0},
      {"LZ copy from before its data", Bytes().block(0x0010, std::string("\x11" "a\x05\x00\x00", 5)).b, "copy from before", 12 + 9},
      {"zlib data damaged", Bytes().block(0x0011, "not zlib").b, "damaged or cut off", 12 + 9},
      {"compressed block expanding beyond the budget", Bytes().block(0x0011, blanks).b, "beyond its budget", 12 + 9},
      {"an opcode cut off at the end of its compressed block", Bytes().block(0x0010, lz(Bytes().u8(0x0C).s16(1).b)).b,
       "points past the end", 12 + 9},
      {"counted string inside a record past the stream", Bytes().text("(Foo {").u32(999).b, "counted string larger", 0},
      {"counted string without its closing brace", Bytes().text("(Foo {").u32(1).text("ab)").b, "without its closing brace", 0},
      {"embedded file's data past the stream", Bytes().text("(EmbedFile {").u32(999).b, "binary data larger", 0},
      {"a record without a name", "(()", "extended opcode without a name", 12 + 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The line in front proves that earlier drawables are kept. The one behind gives a misread
    // opcode bytes to run into, so a fault isn't found merely because the stream ends.
    const Walked w = walk(std::string(kNext) + c.body + kNext);
    EXPECT_FALSE(w.result.ok);
    EXPECT_NE(std::string::npos, w.result.error.find(c.said)) << w.result.error;
    if (c.at) {
      EXPECT_EQ(c.at, w.result.errorAt) << w.result.error;
    }
    ASSERT_FALSE(w.log.empty());
    EXPECT_EQ("line 7,7 8,8", w.log.front()) << "what came before stays";
  }
  // Nesting within one record is bounded.
  std::string deep = "(A";
  for (int i = 0; i < 100; ++i) deep += " (B";
  // One opening record and 100 nested ones are matched by 101 closing parentheses. The record is
  // balanced, so only the depth can be what stops it.
  const Walked w = walk(deep + std::string(101, ')'));
  EXPECT_FALSE(w.result.ok);
  EXPECT_NE(std::string::npos, w.result.error.find("nested too deeply")) << w.result.error;
}

// Each record's strings, after its name.
class RecordStrings : public Recorder
{
public:
  // Replaces the base's shorter entry, so that a record's strings can be checked. Items of other
  // kinds, such as numbers, are left out, and an empty string still shows as ''.
  void record(const DwfW2dNode& node, const DwfW2dParser::State&) override
  {
    if (node.name == "EndOfDWF") return;
    std::string l = "(" + node.name;
    for (const DwfW2dNode::Item& item : node.items)
      if (item.kind == DwfW2dNode::Item::kString) l += " '" + narrow(item.string) + "'";
    log.push_back(l);
  }
};

// A plot's strings as a CAD program writes them: a string holding a character beyond ASCII is
// counted (a 32-bit count of UTF-16 units, the units, "}"), any other is quoted; both kinds in
// records (several in one, with units whose bytes are ")" and "}"), in the binary font's name
// and in both binary texts. The bytes of the font and of two texts are a real plot's.
TEST(DwfW2dOpcodes, StringsOfAPlotAreCountedOrQuotedByTheirFirstByte)
{
  // Two characters beyond ASCII, used for the font's name and on both sides of a font extension,
  // so the name comes out the same after the mapping.
  const std::u16string song = u"\u5B8B\u4F53";  // the face SimSun
  Bytes b;
  b.text("(Creator ").counted(u"CAD 2026 \u6253\u5370").text(")");
  b.text("(SourceFilename ").counted(u"D:\\\u9879\u76EE\\A.dwg").text(")");
  b.text("(SourceFilename 'plain name.dwg')");
  // The unit 7D29 is stored low byte first, as 29 7D, which are ")" and "}". A reader that
  // searched for either would end the string or the record there. The empty string checks that a
  // count of 0 is still followed by its brace.
  b.text("(Embed ").counted(u"image/vnd.dwg;").text(" ").counted(u"\u914D\u7535").text(" ").counted(u"\u7D29)")
      .text(" ").counted(u"").text(")");
  b.text("(FontExtension ").counted(song).text(" ").counted(song).text(")");
  // The length is passed because the bytes contain zeros, at which a plain literal would end.
  b.text(std::string("\x06\xAB\x05\x7B\x02\x00\x00\x00\x8B\x5B\x53\x4F\x7D\x86\x00\xCA\x00\x00\x00\xCC\x02\xCC\x04\x00\x20\x00\x00", 27));
  // All the positions below build on this point. The first text is expected at 778,1914, which is
  // 222 to the left and 86 down from it.
  b.u8('O').s32(1000).s32(2000);
  b.text(std::string("\x78\x22\xFF\xFF\xFF\xAA\xFF\xFF\xFF", 9)).counted(u"5kV \u914D\u7535\u5BA4");
  // This font gives only its name and height. Charset 134, width 716 and flags 8192 are expected
  // again because fields left out keep the values of the font before. The extension just ahead
  // makes the name come out as Arial Bold.
  b.text("(FontExtension 'Arial' 'Arial Bold')").u8(0x06).u16(0x0021).text("'Arial'").u32(150);
  b.text(std::string("\x18\x10\x00\x00\x00\x81\x00\x00\x00\x27NORTH\x27\x01\x01"
                     "\xFF\xFF\xFF\xFF\xF7\xFF\xFF\xFF\x96\x00\x00\x00\x00\x00\x00\x00"
                     "\x00\x00\x00\x00\x30\x00\x00\x00\x6A\xFF\xFF\xFF\x00\x00\x00\x00\x01", 51));
  // The last corner of the box before was 793,2082, so 7,-82 leads to 800,2000. Had the current
  // point stayed at the text's own position, 794,2043, this would give 801,1961. A backslash in a
  // quoted string makes the next character plain, so each pair in the data comes out as one.
  b.u8('x').s32(7).s32(-82).text("'{\\\\Fsimplex|c134;\\\\W0.65;R322}'");
  // Only the name is given, so the height of 150 also stays from the font before.
  b.u8(0x06).u16(0x0001).counted(song);
  b.u8(0x18).s32(0).s32(100).counted(u"\u914D\u7535\u5BA4").u8(1).u8(1)
      .s32(0).s32(-5).s32(300).s32(0).s32(0).s32(100).s32(-300).s32(0).u8(1);
  // Starts from the last corner of the box above, 800,2195, so 10,5 gives 810,2200. A wrong step
  // in any text before it would show up here too.
  b.u8(0x0C).s16(10).s16(5).s16(10).s16(10);
  RecordStrings r;
  const DwfW2dParser::Result result = DwfW2dParser::parse(kHeader + b.b + kNext + kEnd, r);
  ASSERT_TRUE(result.ok) << result.error;
  const std::vector<std::string> expected = {
      "(Creator 'CAD 2026 {6253}{5370}'",
      "(SourceFilename 'D:\\{9879}{76EE}\\A.dwg'",
      "(SourceFilename 'plain name.dwg'",
      "(Embed 'image/vnd.dwg;' '{914D}{7535}' '{7D29})' ''",
      "(FontExtension '{5B8B}{4F53}' '{5B8B}{4F53}'",
      "font '{5B8B}{4F53}' height 202 charset 134 rotation 0 width 716 oblique 0 flags 8192",
      "text 778,1914 '5kV {914D}{7535}{5BA4}'",
      "(FontExtension 'Arial' 'Arial Bold'",
      "font 'Arial Bold' height 150 charset 134 rotation 0 width 716 oblique 0 flags 8192",
      "text 794,2043 'NORTH' box 793,2034 943,2034 943,2082 793,2082",
      "text 800,2000 '{\\Fsimplex|c134;\\W0.65;R322}'",
      "font '{5B8B}{4F53}' height 150 charset 134 rotation 0 width 716 oblique 0 flags 8192",
      "text 800,2100 '{914D}{7535}{5BA4}' box 800,2095 1100,2095 1100,2195 800,2195",
      "line 810,2200 820,2210",
      "line 7,7 8,8"};
  EXPECT_EQ(expected, r.log);
}

// Every relative point moves the current point: the insertion points of both binary texts,
// the four corners of the advanced text's box (the last is the current point after it) and the
// centres of the partial circle and of the ellipse. Lines between them that were drawn end to
// end come back end to end.
TEST(DwfW2dOpcodes, TheCurrentPointGoesThroughTextsArcsAndEllipses)
{
  // Errors add up along the stream: one text or ellipse that fails to move the current point, or
  // moves it wrongly, shifts every drawable after it. The ends of the lines, at 1100, 1200 and so
  // on with y at 1000, show whether each move was made.
  const Walked w = walk(w2dbytes::linesBetweenTextsArcsAndEllipses());
  ASSERT_TRUE(w.result.ok) << w.result.error;
  const std::vector<std::string> expected = {
      "line 1000,1000 1100,1000",
      "text 1150,1020 'A'",
      "line 1100,1000 1200,1000",
      "text 1200,1010 'B' box 1199,1001 1349,1001 1349,1049 1199,1049",
      "line 1200,1000 1300,1000",
      "ellipse 1300,1050 20,20 0,16384 0",
      "line 1300,1000 1400,1000",
      "ellipse 1400,1050 30,10 0,0 0",
      "line 1400,1000 1500,1000",
      "text 1510,1010 '{5317}' box 1510,1010 1550,1010 1550,1050 1510,1050",
      "line 1500,1000 1600,1000"};
  EXPECT_EQ(expected, w.log);
}

// A later major version is refused, a later minor one read and told; older stand-alone streams
// read.
TEST(DwfW2dOpcodes, HeadersOfBothKindsAndLaterVersions)
{
  // The recorder is shared by all the parses and its log keeps growing, which does no harm here
  // because only the results are looked at.
  Recorder r;
  EXPECT_TRUE(DwfW2dParser::parse(std::string("(DWF V00.55)") + kNext + kEnd, r).ok);
  const DwfW2dParser::Result later = DwfW2dParser::parse(std::string("(W2D V07.00)") + kNext + kEnd, r);
  EXPECT_FALSE(later.ok);
  EXPECT_NE(std::string::npos, later.error.find("later than")) << later.error;
  // A later minor version reads, and says so.
  EXPECT_FALSE(DwfW2dParser::parse(std::string("(W2D V06.02)") + kNext + kEnd, r).laterMinor);
  // Minor version 2 above must not be reported as later, while 10 must be, and neither stops the
  // reading.
  const DwfW2dParser::Result minor = DwfW2dParser::parse(std::string("(W2D V06.10)") + kNext + kEnd, r);
  EXPECT_TRUE(minor.ok) << minor.error;
  EXPECT_TRUE(minor.laterMinor);
}

// A font file of one naming table that gives the family.
std::string tinyFont(const std::u16string& family)
{
  Bytes name;
  // The strings begin at 18 because the table's header takes 6 bytes and its one record 12.
  name.u8(0).u8(0).u8(0).u8(1).u8(0).u8(18);  // format 0, one record, strings at 18 (big-endian)
  // The record holds platform 3, encoding 1, language 0x0409 and name 1, which is the family, then
  // the length in bytes and an offset of 0. The length is two bytes per unit and must fit in one
  // byte here.
  name.u8(0).u8(3).u8(0).u8(1).u8(0x04).u8(0x09).u8(0).u8(1).u8(0).u8(std::uint8_t(2 * family.size())).u8(0).u8(0);
  // Names for this platform are UTF-16 with the high byte first, the opposite of the order in W2D
  // streams.
  for (char16_t c : family) name.u8(c >> 8).u8(c & 0xFF);
  Bytes f;
  f.u8(0).u8(1).u8(0).u8(0).u8(0).u8(1).u8(0).u8(16).u8(0).u8(0).u8(0).u8(0);  // version 1.0, one table
  // The table starts at 28, after the 12 bytes of the font's header and the 16 of this entry. Its
  // length is also written in one byte, so the family may have at most 118 units: 18 + 2 * 118 =
  // 254.
  f.text("name").u32(0).u8(0).u8(0).u8(0).u8(28).u8(0).u8(0).u8(0).u8(std::uint8_t(name.b.size()));
  return f.b + name.b;
}

// A glyph run's face is the family its font part names, also when the part is obfuscated with
// the GUID of its name; each change of face is told before the text.
TEST(DwfXamlPage, GlyphRunsTakeTheFaceOfTheirFontPart)
{
  const std::string guid = "0123ABCD-4567-89EF-0123-456789ABCDEF";
  std::string obfuscated = tinyFont(u"Other Face");
  std::string digits;
  for (char ch : guid)
    if (ch != '-') digits += ch;
  // The first 32 bytes are combined with the GUID's 16 bytes, taken from the last to the first,
  // twice over. Byte 0 takes the final pair EF, byte 15 the first pair 01, and byte 16 EF again.
  // XOR undoes itself, so the reader gets the font back by the same step. The font must have at
  // least 32 bytes; this one has 66.
  for (int i = 0; i < 32; ++i)
    obfuscated[std::size_t(i)] = char(obfuscated[std::size_t(i)] ^ std::stoi(digits.substr(2 * std::size_t(15 - i % 16), 2), nullptr, 16));
  const std::string page =
      "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"100\" Height=\"100\">"
      "<Glyphs FontUri=\"/R/plain.ttf\" FontRenderingEmSize=\"10\" OriginX=\"1\" OriginY=\"90\" UnicodeString=\"a\" Fill=\"#FF000000\"/>"
      "<Glyphs FontUri=\"/R/plain.ttf\" FontRenderingEmSize=\"10\" OriginX=\"1\" OriginY=\"80\" UnicodeString=\"b\" Fill=\"#FF000000\"/>"
      "<Glyphs FontUri=\"/R/" + guid + ".odttf\" FontRenderingEmSize=\"10\" OriginX=\"1\" OriginY=\"70\" UnicodeString=\"c\" Fill=\"#FF000000\"/>"
      "<Glyphs FontUri=\"/R/missing.ttf\" FontRenderingEmSize=\"10\" OriginX=\"1\" OriginY=\"60\" UnicodeString=\"d\" Fill=\"#FF000000\"/>"
      "</FixedPage>";
  const DwfXamlReader::PartSource parts = [&](const std::string& name, std::string& bytes) {
    if (name == "/R/plain.ttf") return bytes = tinyFont(u"Test Face"), true;
    if (name == "/R/" + guid + ".odttf") return bytes = obfuscated, true;
    return false;
  };
  Recorder r;
  ASSERT_TRUE(DwfXamlReader::read(page, r, parts).ok);
  // Four runs with three changes of face: font, text, text, font, text, font, text. The count is
  // asserted first because the checks below index into the log.
  ASSERT_EQ(7u, r.log.size());
  EXPECT_EQ(0u, r.log[0].rfind("font 'Test Face'", 0)) << r.log[0];
  EXPECT_EQ(0u, r.log[1].rfind("text ", 0)) << "the same face again is not told again";
  EXPECT_EQ(0u, r.log[2].rfind("text ", 0));
  EXPECT_EQ(0u, r.log[3].rfind("font 'Other Face'", 0)) << "the obfuscated part's face: " << r.log[3];
  EXPECT_EQ(0u, r.log[5].rfind("font ''", 0)) << "a part that is missing gives no face: " << r.log[5];
}

}  // namespace
