/*
 * Writes PDF documents to memory and takes the bytes apart again as plain text, so that tests
 * judge the written file and not the objects behind it. The text checks rely on the writer's exact
 * CRLF layout and on fixed marker lengths. The font helpers share one process-wide kit, which
 * ensureFontKit starts on first use and stopFontKit ends. FlatFont reads the TrueType tables by
 * itself, so that a glyph's outline can be compared between a font and its subset.
 */
#include "tests/export/PdfTestSupport.h"
#include "tests/support/test_data.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <zlib.h>

#include "export/2d/Od2dFontSubset.h"
#include "export/2d/Od2dTrueTypeFontData.h"
#include "export/pdf/PdfImages.h"
#include "fonts/core/OdFontClasses.h"
#include "fonts/shx/OdShxFont.h"
#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/font/OdFont.h"
#include "tests/support/TestSystemServices.h"

using namespace RI_ZAZ;

namespace pdftest {

namespace {
// Declared ahead because writeToBytes uses it before its definition.
std::string allBytes(PDFIStream* stream);
}  // namespace

std::string writeToBytes(PDFDocument& document, OdUInt32 version)
{
  PDFIStreamPtr out(new PDFMemoryStream());
  document.exportTo(out.get(), version);
  return allBytes(out.get());
}

namespace {
// Reads from the start whatever the current position is, since a stream that was just written
// stands at its end. An empty stream gives an empty string without a read.
std::string allBytes(PDFIStream* stream)
{
  std::string bytes(size_t(stream->length()), '\0');
  stream->rewind();
  if (!bytes.empty()) stream->getBytes(&bytes[0], OdUInt32(bytes.size()));
  return bytes;
}
}  // namespace

std::string streamData(PDFStream* stream) { return allBytes(stream->dataStream().get()); }

std::string directBytes(PDFObject* object)
{
  PDFIStreamPtr out(new PDFMemoryStream());
  object->exportDirect(out.get());
  return allBytes(out.get());
}

// The line break before the number is part of the search text, so looking for object 1 does not
// stop at "11 0 obj". The returned text leaves out the line breaks next to "obj" and "endobj".
std::string objectText(const std::string& file, int number)
{
  const std::string head = "\r\n" + std::to_string(number) + " 0 obj\r\n";
  const size_t at = file.find(head);
  if (at == std::string::npos) return std::string();
  const size_t from = at + head.size();
  const size_t end = file.find("\r\nendobj", from);
  return end == std::string::npos ? std::string() : file.substr(from, end - from);
}

// Stops at the first failure. The order matters: the place of the xref table gives the object
// count, and the entry, reference and trailer checks all use that count.
std::string checkStructure(const std::string& file)
{
  if (file.compare(0, 5, "%PDF-") != 0) return "no %PDF- header";
  const size_t sx = file.rfind("startxref\r\n");
  if (sx == std::string::npos) return "no startxref";
  // 11 is the length of "startxref" and its CRLF.
  const long xrefAt = std::atol(file.c_str() + sx + 11);
  // The range is tested before the compare, because std::string::compare throws when its position
  // lies past the end.
  if (xrefAt <= 0 || size_t(xrefAt) >= file.size() || file.compare(size_t(xrefAt), 6, "xref\r\n") != 0)
    return "startxref does not point at xref";
  if (file.size() < 7 || file.compare(file.size() - 7, 7, "%%EOF\r\n") != 0) return "no %%EOF line at the end";
  int first = -1, count = -1;
  // The count includes the free entry 0, so the objects are numbered 1 to count - 1.
  if (sscanf(file.c_str() + xrefAt + 6, "%d %d", &first, &count) != 2 || first != 0 || count < 1)
    return "bad xref subsection line";
  // Steps over the subsection line to entry 0. Each entry takes exactly 20 bytes: ten offset
  // digits, a space, five generation digits, a space, the type letter and CRLF. Entry 3 therefore
  // starts 60 bytes further on.
  const size_t entries = file.find("\r\n", size_t(xrefAt) + 6) + 2;
  if (file.compare(entries, 20, "0000000000 65535 f\r\n") != 0) return "no free entry";
  for (int n = 1; n < count; ++n) {
    const size_t line = entries + size_t(n) * 20;
    if (line + 20 > file.size()) return "xref table cut short";
    const long offset = std::atol(file.substr(line, 10).c_str());
    const std::string expect = std::to_string(n) + " 0 obj\r\n";
    if (file.compare(size_t(offset), expect.size(), expect) != 0)
      return "xref entry " + std::to_string(n) + " does not point at its object";
    // Streams: Length equals the bytes between "stream\r\n" and "\r\nendstream".
    const std::string body = objectText(file, n);
    // The closing ">>" belongs to the search text so that it marks the end of the stream's
    // dictionary. The text is 12 bytes long, so the data starts at s + 12.
    const size_t s = body.find(">>\r\nstream\r\n");
    if (s != std::string::npos) {
      // The space after the key keeps "/Length1 " from matching, and the key must stand before the
      // data, or it would be data bytes that look like one.
      const size_t lengthAt = body.find("/Length ");
      if (lengthAt == std::string::npos || lengthAt > s) return "stream without Length in object " + std::to_string(n);
      const long length = std::atol(body.c_str() + lengthAt + 8);
      const size_t data = s + 12;
      if (body.size() < data + size_t(length) + 11 || body.compare(data + size_t(length), 11, "\r\nendstream") != 0)
        return "Length of object " + std::to_string(n) + " does not match its data";
    }
  }
  // Every reference "n 0 R" names an object of the table.
  for (size_t r = file.find(" 0 R"); r != std::string::npos; r = file.find(" 0 R", r + 4)) {
    // Walks back from " 0 R" to the first digit of the object number: in "/Root 5 0 R" it stops at
    // the 5.
    size_t digits = r;
    while (digits > 0 && file[digits - 1] >= '0' && file[digits - 1] <= '9') --digits;
    // A match counts as a reference only when it has a number that follows a space, a bracket or
    // the start of the file. "/F1 0 R" is passed over because an F stands before the digit.
    if (digits == r || (digits > 0 && file[digits - 1] != ' ' && file[digits - 1] != '[')) continue;
    const int n = std::atoi(file.c_str() + digits);
    if (n < 1 || n >= count) return "reference to missing object " + std::to_string(n);
  }
  // The trailer dictionary stands just before "startxref", so the search begins 200 bytes ahead of
  // it. The condition keeps the unsigned subtraction from wrapping in a short file.
  const size_t size = file.find("/Size ", sx > 200 ? sx - 200 : 0);
  if (size == std::string::npos || std::atoi(file.c_str() + size + 6) != count) return "trailer Size is not the count";
  return std::string();
}

// The results keep the order of the streams in the file. A stream without a Length is skipped and
// takes no place in the list; one with another filter, or with its filters in an array, comes back
// as it stands.
std::vector<std::string> inflatedStreams(const std::string& file)
{
  std::vector<std::string> result;
  for (size_t at = file.find(">>\r\nstream\r\n"); at != std::string::npos; at = file.find(">>\r\nstream\r\n", at + 1)) {
    // The nearest " obj" line before the data opens the object that owns this stream, so the
    // Length and Filter found below are its own.
    const size_t dictStart = file.rfind(" obj\r\n", at);
    const std::string dict = file.substr(dictStart, at - dictStart);
    const size_t lengthAt = dict.find("/Length ");
    if (lengthAt == std::string::npos) continue;
    const size_t length = size_t(std::atol(dict.c_str() + lengthAt + 8));
    std::string data = file.substr(at + 12, length);
    if (dict.find("/Filter /FlateDecode") != std::string::npos) {
      // Room for 20 times the deflated size, more while it is too little (operators that repeat
      // deflate far smaller), up to 1 GB.
      int status = Z_BUF_ERROR;
      std::string out;
      uLongf outLength = 0;
      for (size_t room = data.size() * 20 + 1024; status == Z_BUF_ERROR && room <= (size_t(1) << 30); room *= 4) {
        out.assign(room, '\0');
        // uncompress reads the capacity from outLength and writes the true length back, so it has
        // to be set again on each round. 1000 deflated bytes get 21024 bytes of room, then 84096,
        // and so on; a status other than Z_BUF_ERROR ends the loop.
        outLength = uLongf(out.size());
        status = uncompress(reinterpret_cast<Bytef*>(&out[0]), &outLength, reinterpret_cast<const Bytef*>(data.data()),
                            uLong(data.size()));
      }
      // A failed stream leaves a marker in its place, so the streams after it keep their positions
      // in the list.
      data = status == Z_OK ? out.substr(0, outLength) : "<inflate failed>";
    }
    result.push_back(data);
  }
  return result;
}

// The process id in the folder name keeps test programs running side by side apart. Within one
// program, a second file of the same name replaces the first.
std::string writeTempFile(const std::string& name, const std::string& bytes)
{
  const char* base = std::getenv("TEST_TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/export_tests_" + std::to_string(getpid());
  // The result is not looked at, since from the second call on the folder already exists.
  mkdir(dir.c_str(), 0700);
  const std::string path = dir + "/" + name;
  // The unnamed stream is destroyed at the end of this statement, so the bytes are written out
  // before another program is given the path.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string findTool(const char* name)
{
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = dir + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

// Width and height are bounded before the pixel buffer is sized from them. Bytes after the last
// pixel are ignored, while a file that ends too early gives false.
bool readGrayImage(const std::string& path, int& width, int& height, std::vector<unsigned char>& pixels)
{
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  width = height = 0;
  in >> magic >> width >> height >> maxValue;
  // Exactly one whitespace byte separates the header from the pixels. Skipping more would swallow
  // pixels whose value happens to be that of a space or line break.
  in.get();
  if (!in.good() || magic != "P5" || width <= 0 || height <= 0 || width > 100000 || height > 100000) return false;
  pixels.resize(size_t(width) * size_t(height));
  in.read(reinterpret_cast<char*>(pixels.data()), std::streamsize(pixels.size()));
  return in.good();
}

// The status is -1 when the pipe cannot be opened or the command does not exit normally, for
// example when a signal ends it.
std::string runCommand(const std::string& commandLine, int& status)
{
  std::string output;
  // The error output is merged into the result. In a pipeline the shell applies this redirection
  // to the last command alone.
  FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
  if (!pipe) {
    status = -1;
    return output;
  }
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  const int raw = pclose(pipe);
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return output;
}

namespace {
OdStaticRxObject<TestSystemServices> s_kitServices;
// Widens byte by byte without decoding UTF-8. The step through OdUInt8 keeps bytes above 0x7F from
// turning into sign-extended values.
OdString asciiText(const std::string& text)
{
  OdString result;
  for (char c : text) result += OdChar(OdUInt8(c));
  return result;
}
bool s_kitRunning = false;
}  // namespace

// Repeated calls do nothing. The runtime starts before the font classes, and stopFontKit undoes
// the steps in reverse; after that, another call starts the kit afresh.
void ensureFontKit()
{
  if (s_kitRunning) return;
  odRuntimeStart(&s_kitServices);
  odFontsInitClasses();
  odTrueTypeInitClasses();
  s_kitRunning = true;
}

void stopFontKit()
{
  if (!s_kitRunning) return;
  odTrueTypeUninitClasses();
  odFontsUninitClasses();
  odRuntimeStop();
  s_kitRunning = false;
}

OdSmartPtr<OdFont> openTrueTypeFile(const std::string& path, const OdString& typeface)
{
  ensureFontKit();
  OdTrueTypeFontWinPtr font = OdTrueTypeFontWin::createObject();
  OdTrueTypeFontSpec spec;
  spec.setTypeface(typeface);
  spec.setFileName(asciiText(path));
  if (font->openFont(asciiText(path), spec) != eOk) return OdSmartPtr<OdFont>();
  return OdSmartPtr<OdFont>(static_cast<OdFont*>(font.get()));
}

// A missing file and an empty one both end as null, because mc_read_file's result is tested only
// for being empty.
OdSmartPtr<OdFont> openShxFile(const std::string& path)
{
  ensureFontKit();
  const std::string bytes = mc_read_file(path);
  if (bytes.empty()) return OdSmartPtr<OdFont>();
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  // Writing left the position behind the last byte, and the font has to be read from the first.
  stream->rewind();
  OdShxFontPtr font = OdShxFont::createObject();
  if (font->loadFromStream(stream.get()) != eOk) return OdSmartPtr<OdFont>();
  return OdSmartPtr<OdFont>(static_cast<OdFont*>(font.get()));
}

// The families are tried in the order of the list, and typeface is set only when one is found.
std::string installedTrueTypeFile(OdString& typeface)
{
  static const char16_t* const kFamilies[] = {u"DejaVu Sans", u"Liberation Sans"};
  for (const char16_t* family : kFamilies) {
    std::u16string file;
    if (!platform::findTrueTypeFontFile(family, file)) continue;
    std::string narrow;
    for (char16_t c : file) narrow += char(c);  // font paths of the machine are ASCII
    typeface = OdString(reinterpret_cast<const OdChar*>(family));
    return narrow;
  }
  return std::string();
}

std::string readWholeFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  return bytes.str();
}

// A glyph's length is the difference of two neighbouring loca entries. With two-byte entries glyph
// 5 uses bytes 10 to 13; if they hold 100 and 130, the outline is (130 - 100) * 2 = 60 bytes long.
long glyphOutlineLength(const std::string& program, char16_t character)
{
  const TrueTypeTables tables = readSubsetTables(fontFileTableReader(program), true);
  Od2dTrueTypeFontData data;
  if (data.loadTables(tables, 1u << 8) != 0 || data.selectCharMap(1) != 0) return -1;
  const OdUInt16 glyph = data.glyphOfCode(character);
  const auto head = tables.find(trueTypeTag("head")), loca = tables.find(trueTypeTag("loca"));
  // Glyph 0 stands for a character without a glyph. The head table must have its full 54 bytes, as
  // the loca format is read from bytes 50 and 51.
  if (glyph == 0 || head == tables.end() || loca == tables.end() || head->second.size() < 54) return -1;
  const std::vector<uint8_t>& h = head->second;
  const std::vector<uint8_t>& l = loca->second;
  const bool longOffsets = (h[50] << 8 | h[51]) != 0;
  const size_t at = size_t(glyph) * (longOffsets ? 4 : 2), step = longOffsets ? 4 : 2;
  // Both this glyph's entry and the next one must lie inside the table.
  if (at + 2 * step > l.size()) return -1;
  auto offset = [&](size_t i) {
    return longOffsets ? long(uint32_t(l[i]) << 24 | uint32_t(l[i + 1]) << 16 | uint32_t(l[i + 2]) << 8 | l[i + 3])
                       : long(uint32_t(l[i] << 8 | l[i + 1]) * 2);
  };
  return offset(at + step) - offset(at);
}

namespace
{
// Reads the font through a reference, so the program string must outlive this object. open() has
// to succeed first, since the other methods use the offsets it fills in; these count from the
// start of the file, and 0 means that the table was not found.
struct FlatFont
{
  const std::string& b;
  size_t cmap = 0, loca = 0, glyf = 0, glyfEnd = 0;
  bool longOffsets = false;
  // A read past the end gives 0 instead of touching memory outside the string, so the methods
  // below need few range checks of their own.
  unsigned u16(size_t at) const { return at + 2 <= b.size() ? unsigned(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]) : 0; }
  uint32_t u32(size_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }
  bool open()
  {
    const unsigned count = u16(4);
    size_t head = 0;
    for (unsigned i = 0; i < count; ++i) {
      // The table directory starts at byte 12 with 16-byte records: tag, checksum, offset and
      // length.
      const size_t record = 12 + 16 * size_t(i);
      if (record + 16 > b.size()) return false;
      const std::string tag = b.substr(record, 4);
      const size_t at = u32(record + 8), length = u32(record + 12);
      if (tag == "cmap") cmap = at;
      if (tag == "loca") loca = at;
      if (tag == "glyf") glyf = at, glyfEnd = at + length;
      if (tag == "head") head = at;
    }
    // With glyfEnd inside the file, flat() needs to check outlines against glyfEnd alone.
    if (!cmap || !loca || !glyf || !head || glyfEnd > b.size()) return false;
    longOffsets = u16(head + 50) != 0;
    return true;
  }
  // Uses only the map of platform 3, encoding 1, and only in format 4. A result of 0 means that
  // the character has no glyph.
  unsigned glyphOf(char16_t c) const
  {
    const unsigned tables = u16(cmap + 2);
    for (unsigned i = 0; i < tables; ++i) {
      const size_t record = cmap + 4 + 8 * size_t(i);
      if (u16(record) != 3 || u16(record + 2) != 1) continue;
      const size_t sub = cmap + u32(record + 4);
      if (u16(sub) != 4) return 0;
      const unsigned segments = u16(sub + 6) / 2;
      // Four parallel arrays of two-byte values follow the 14-byte header, with two padding bytes
      // after the first. For three segments they start at 14, 22, 28 and 34.
      const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                   ranges = deltas + 2 * segments;
      for (unsigned k = 0; k < segments; ++k) {
        if (c > u16(ends + 2 * k) || c < u16(starts + 2 * k)) continue;
        const unsigned delta = u16(deltas + 2 * k), range = u16(ranges + 2 * k);
        // The sum wraps at 16 bits, which is how a delta lowers a number: 0x41 + 0xFFE3 = 0x10024,
        // giving glyph 0x24.
        if (!range) return (c + delta) & 0xFFFF;
        // The range value counts bytes from its own place in the array, hence the position of that
        // entry in the sum. A glyph of 0 found there stays 0 and gets no delta.
        const unsigned g = u16(ranges + 2 * k + range + 2 * (c - u16(starts + 2 * k)));
        return g ? (g + delta) & 0xFFFF : 0;
      }
      return 0;
    }
    return 0;
  }
  size_t offset(unsigned g) const { return longOffsets ? u32(loca + 4 * size_t(g)) : size_t(u16(loca + 2 * size_t(g))) * 2; }
  // Appends to out while it walks, so after false the text may be half built and the caller must
  // drop it.
  bool flat(unsigned g, int depth, std::string& out) const
  {
    // Ends the recursion for a composite glyph that contains itself, directly or through others.
    if (depth > 8) return false;
    const size_t from = glyf + offset(g), to = glyf + offset(g + 1);
    if (to < from || to > glyfEnd) return false;
    if (from == to) return true;  // an empty outline
    // A contour count of zero or more marks a simple outline; a negative one marks a composite.
    if (int16_t(u16(from)) >= 0) {
      out += b.substr(from, to - from);
      return true;
    }
    out += b.substr(from, 10);  // the contour count and the box
    for (size_t at = from + 10;;) {
      if (at + 4 > to) return false;
      const unsigned flags = u16(at);
      // The arguments take two words or two bytes, and the transform one, two or four words, or
      // nothing. With flags 0x0009 rest is 4 + 2 = 6, so the next record starts 10 bytes further
      // on.
      size_t rest = (flags & 0x0001) ? 4 : 2;
      rest += (flags & 0x0008) ? 2 : (flags & 0x0040) ? 4 : (flags & 0x0080) ? 8 : 0;
      if (at + 4 + rest > to) return false;
      // Copies the flags, jumps over the two-byte glyph number, then copies the arguments and
      // transform.
      out += b.substr(at, 2) + b.substr(at + 4, rest) + "[";
      if (!flat(u16(at + 2), depth + 1, out)) return false;
      out += "]";
      at += 4 + rest;
      // Without the flag for more components this was the last one; instructions that follow it
      // are not part of the result.
      if (!(flags & 0x0020)) return true;
    }
  }
};
}  // namespace

// A mapped glyph with an empty outline, such as a space, also gives an empty string;
// glyphOutlineLength tells the two apart with 0 and -1.
std::string flatGlyphOutline(const std::string& program, char16_t character)
{
  FlatFont font{program};
  if (!font.open()) return std::string();
  const unsigned glyph = font.glyphOf(character);
  std::string out;
  if (!glyph || !font.flat(glyph, 0, out)) return std::string();
  return out;
}

void buildSkeleton(PDFDocument& document, const std::vector<PdfPageSize>& pages)
{
  createPages(document, pages.data(), OdUInt32(pages.size()));
  PdfDocumentTexts texts;
  texts.title = OdString(u"Export test");
  createDocumentInformation(document, texts);
  OdUInt32 palette[256];
  for (OdUInt32 i = 0; i < 256; ++i) palette[i] = i | i << 8 | i << 16;
  PDFSmartPtr<PDFResourceDictionary> resources = createSharedResources(document, palette);
  // Set on the root of the page tree so that the pages inherit the resources.
  document.root()->pages()->setResources(resources.get());
}

// Pages count from 0. The cast relies on the root's children being pages themselves, as
// buildSkeleton is expected to have made them.
PDFContentStream* pageContents(PDFDocument& document, int page)
{
  PDFArray* kids = document.root()->pages()->kids();
  return static_cast<PDFPageDictionary*>((*kids)[OdUInt32(page)].get())->contents();
}

}  // namespace pdftest
