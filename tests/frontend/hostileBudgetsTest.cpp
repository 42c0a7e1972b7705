// Crafted input that recursed without end, decoded pictures or repeated work without a budget,
// or converted damaged packages as if whole: each run through the command as a user runs it,
// under a time limit.
#include "export/dwftoolkit/DwfW2dWriter.h"
#include "export/dwftoolkit/DwfZipReader.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "tests/frontend/hostile_support.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace hostileBudgetsTestFile
{
using pdfcheck::writeFile;

class HostileBudgets : public ::testing::Test
{
protected:
  TempFolder folder{"febudgets"};
  const std::string& dir = folder.path;
};

// R12: a line and block X, an external reference to the drawing at path, inserted once.
std::string referenceTo(const std::string& path)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1009")(0, "ENDSEC")(0, "SECTION")(2, "BLOCKS");
  d(0, "BLOCK")(8, "0")(2, "X")(70, "4")(10, 0.0)(20, 0.0)(30, 0.0)(3, "X")(1, path)(0, "ENDBLK")(8, "0");
  d(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES")(0, "LINE")(8, "0")(10, 0.0)(20, 0.0)(30, 0.0)(11, 1.0)(21, 1.0);
  d(31, 0.0)(0, "INSERT")(8, "0")(2, "X")(10, 0.0)(20, 0.0)(30, 0.0)(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// A drawing whose external reference names itself, and two that name each other, as DXF and as
// DWG 2000: a drawing being resolved is not resolved again inside itself. Every output is
// written, the loop is named and the run exits as a lossy run does; references nested deeper
// than the bound are refused alike.
TEST_F(HostileBudgets, AnExternalReferenceLoopIsNamedAndLeftUnresolved)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "self.dxf", referenceTo("self.dxf"));
  writeFile(dir + "a.dxf", referenceTo("b.dxf"));
  writeFile(dir + "b.dxf", referenceTo("a.dxf"));
  std::string out;
  for (const char* made : {"selfd", "ad:bd", "bd:ad"}) {
    const std::string name = std::string(made).substr(0, std::string(made).find(':'));
    const std::string target = std::string(made).find(':') == std::string::npos ? name : std::string(made).substr(3);
    writeFile(dir + name + ".src.dxf", referenceTo(target + ".dwg"));
    ASSERT_EQ(0, sheetmillWithin("'" + dir + name + ".src.dxf' " + dir + name + ".dwg /2000", out)) << out;
  }
  // The loop named from the drawing converted: it, the drawing it loaded, the one refused.
  const auto loop = [&](const char* a, const char* b) { return dir + a + " -> " + dir + b + " -> " + dir + a; };
  const struct
  {
    const char* input;
    std::string loop;
  } inputs[] = {
      {"self.dxf", loop("self.dxf", "self.dxf")},
      {"a.dxf", loop("a.dxf", "b.dxf")},
      {"selfd.dwg", loop("selfd.dwg", "selfd.dwg")},
      {"ad.dwg", loop("ad.dwg", "bd.dwg")},
  };
  // The R12 DXF holds no extents: every output measures the drawing, which draws the reference.
  // The DWG holds them: only the pages draw it, and a save keeps the reference as it is.
  const struct
  {
    const char* name;
    bool page;
  } outputs[] = {{"out.dxf", false},  {"out12.dwg /12", false}, {"out.dwg /2000", false},
                 {"out10.dwg /2010", false}, {"out.pdf", true},  {"out.dwf", true},
                 {"out.dwfx", true}, {"outa.dxf /AUDIT", false}, {"outr.dwg /RECOVER", false}};
  for (const auto& input : inputs)
    for (const auto& output : outputs) {
      SCOPED_TRACE(std::string(input.input) + " -> " + output.name);
      const bool drawn = output.page || std::string(input.input).find(".dxf") != std::string::npos;
      EXPECT_EQ(drawn ? 3 : 0, sheetmillWithin("'" + dir + input.input + "' " + dir + output.name, out)) << out;
      EXPECT_EQ(drawn, out.find("Warning: External reference \"X\" left unresolved: it names ") != std::string::npos)
          << out;
      if (drawn) {
        EXPECT_NE(std::string::npos, out.find(input.loop)) << out;
      }
      EXPECT_NE(std::string::npos, out.find("End Translation.")) << out;
    }
  // A chain of twenty drawings, each naming the next.
  for (int i = 0; i < 20; ++i)
    writeFile(dir + "c" + std::to_string(i) + ".dxf", referenceTo("c" + std::to_string(i + 1) + ".dxf"));
  EXPECT_EQ(3, sheetmillWithin("'" + dir + "c0.dxf' " + dir + "chain.dxf", out)) << out;
  EXPECT_NE(std::string::npos,
            out.find("Warning: External reference \"X\" left unresolved: references nested more than 16 drawings deep"))
      << out;
}

// A PNG of width x height pixels of one bit each, all 0: its rows deflated as they come.
std::string zeroPng(std::uint32_t width, std::uint32_t height)
{
  const std::string row(1 + (width + 7) / 8, '\0');
  z_stream z{};
  if (deflateInit(&z, 9) != Z_OK) return std::string();
  std::string idat;
  char buffer[1 << 16];
  for (std::uint32_t r = 0; r <= height; ++r) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
    z.avail_in = r < height ? uInt(row.size()) : 0;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, r < height ? Z_NO_FLUSH : Z_FINISH);
      idat.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  const auto be32 = [](std::uint32_t v) {
    return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  };
  const auto chunk = [&](const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
  };
  // IHDR: the size, 1 bit, grey, deflate, no filter method of its own, not interlaced.
  const std::string header = be32(width) + be32(height) + std::string("\x01\x00\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", idat) + chunk("IEND", "");
}

// A W2D stream of PNG pictures of the given sizes, each of its own identifier.
std::string streamOfPictures(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sizes)
{
  DwfW2dWriter w(600, true);
  std::uint32_t identifier = 0;
  for (const auto& size : sizes) {
    DwfImage image;
    image.format = DwfImage::kPng;
    image.columns = size.first, image.rows = size.second;
    image.data = zeroPng(size.first, size.second);
    image.minCorner = {0, 0};
    image.maxCorner = {1000, 1000};
    image.identifier = ++identifier;
    w.image(image);
  }
  w.close();
  return w.bytes();
}

// A DWF 6 package of one section holding the stream.
std::string packageOf(const std::string& stream)
{
  DwfZipWriter zip("(DWF V06.00)");
  zip.add("s1\\a.w2d", stream);
  zip.add("manifest.xml",
          "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections><dwf:Section "
          "type=\"com.autodesk.dwf.ePlot\" name=\"s1\" title=\"Sheet\"><dwf:Toc><dwf:Resource role=\"2d streaming "
          "graphics\" mime=\"application/x-w2d\" href=\"s1\\a.w2d\"/></dwf:Toc></dwf:Section></dwf:Sections>"
          "</dwf:Manifest>");
  return zip.finish();
}

// R2000: an IMAGE of the picture file beside the drawing, 16,000 x 16,000 pixels.
std::string imageOf(const std::string& file)
{
  DxfText d;
  d(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1015")(9, "$HANDSEED")(5, "FFFF")(0, "ENDSEC");
  d(0, "SECTION")(2, "ENTITIES")(0, "IMAGE")(5, "30")(100, "AcDbEntity")(8, "0")(100, "AcDbRasterImage")(90, "0");
  d(10, 0.0)(20, 0.0)(30, 0.0)(11, 0.001)(21, 0.0)(31, 0.0)(12, 0.0)(22, 0.001)(32, 0.0)(13, 16000.0)(23, 16000.0);
  d(340, "31")(70, "7")(280, "0")(281, "50")(282, "50")(283, "0")(0, "ENDSEC")(0, "SECTION")(2, "OBJECTS");
  d(0, "DICTIONARY")(5, "C")(330, "0")(100, "AcDbDictionary")(3, "ACAD_IMAGE_DICT")(350, "D");
  d(0, "DICTIONARY")(5, "D")(330, "C")(100, "AcDbDictionary")(3, "big")(350, "31");
  d(0, "IMAGEDEF")(5, "31")(330, "D")(100, "AcDbRasterImageDef")(90, "0")(1, file)(10, 16000.0)(20, 16000.0);
  d(11, 1.0)(21, 1.0)(280, "1")(281, "0")(0, "ENDSEC")(0, "EOF");
  return d.str();
}

// The package with each member's bytes as the change makes them of its name and bytes.
std::string rewritten(const std::string& path,
                      const std::function<std::string(const std::string&, const std::string&)>& change)
{
  DwfZipReader zip;
  std::string error;
  if (!zip.open(path, error)) return std::string();
  DwfZipWriter out;
  for (const DwfZipReader::Member& m : zip.members()) {
    std::string bytes;
    if (!zip.read(m.name, bytes, 1u << 30, error)) return std::string();
    out.add(m.name, change(m.name, bytes));
  }
  return out.finish();
}

bool endsWith(const std::string& text, const std::string& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The text with the first attribute of the name (a space, the name, its quoted value) taken out.
std::string withoutAttribute(std::string text, const std::string& name)
{
  const size_t at = text.find(" " + name + "=\"");
  if (at == std::string::npos) return text;
  const size_t end = text.find('"', at + name.size() + 3);
  return text.erase(at, end + 1 - at);
}

// One picture of 16,000 x 16,000 pixels of zeros (a few KB) reaching the outputs from a DWF 6
// section, a bare W2D stream, a DWFx picture part and a PNG file beside a DXF IMAGE, and forty
// pictures of about a megapixel each: the pixels decoded are charged against the budget (32 M
// pixels for an input this small), a picture that would pass it is left out with a line and the
// run exits as a lossy run does; within the budget the picture is there.
TEST_F(HostileBudgets, PicturesAreDecodedUnderABudgetOfPixels)
{
  ASSERT_FALSE(dir.empty());
  const std::string big = streamOfPictures({{16000, 16000}});
  writeFile(dir + "big.dwf", packageOf(big));
  writeFile(dir + "big.w2d", big);
  writeFile(dir + "small.dwf", packageOf(streamOfPictures({{64, 64}})));
  std::vector<std::pair<std::uint32_t, std::uint32_t>> many;
  for (std::uint32_t i = 0; i < 40; ++i) many.emplace_back(1024, 1024 + i);
  writeFile(dir + "many.dwf", packageOf(streamOfPictures(many)));
  writeFile(dir + "big.png", zeroPng(16000, 16000));
  writeFile(dir + "image.dxf", imageOf("big.png"));
  std::string out;
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "small.dwf' " + dir + "small.dwfx", out)) << out;
  // The export writes JPEG parts; the import reads a part by what its bytes hold.
  const std::string bigPng = zeroPng(16000, 16000);
  const std::string part = rewritten(dir + "small.dwfx", [&](const std::string& name, const std::string& bytes) {
    return endsWith(name, ".jpg") || endsWith(name, ".png") ? bigPng : bytes;
  });
  ASSERT_FALSE(part.empty());
  writeFile(dir + "big.dwfx", part);
  const struct
  {
    const char* input;
    const char* output;
    const char* said;
  } cases[] = {
      {"big.dwf", "out.pdf", "1 pictures left out"},    {"big.dwf", "out.dxf", "1 pictures left out"},
      {"big.dwf", "out.dwfx", "1 pictures left out"},   {"big.w2d", "out.pdf", "1 pictures left out"},
      {"big.dwfx", "out.pdf", "1 pictures left out"},   {"image.dxf", "out.pdf", "1 pictures left out"},
      {"image.dxf", "out.dwfx", "1 pictures left out"}, {"many.dwf", "out.pdf", "9 pictures left out"},
      {"small.dwf", "out.pdf", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
    EXPECT_EQ(c.said ? 3 : 0, sheetmillWithin("'" + dir + c.input + "' " + dir + c.output, out)) << out;
    if (c.said) {
      EXPECT_NE(std::string::npos, out.find(std::string(c.said) + ": decoding them would pass 33554432 pixels, the "
                                                                   "budget of decoded pixels of an input of its size"))
          << out;
    } else {
      EXPECT_EQ(std::string::npos, out.find("pictures left out")) << out;
    }
    EXPECT_TRUE(pdfcheck::exists(dir + c.output)) << out;
    unlink((dir + c.output).c_str());
  }
}

// A package whose manifest lost a section's type or a graphics resource's role (one bit flipped
// in a name would do) names what it skips and exits as a lossy run does; with nothing left to
// read it fails (exit 1) instead of converting an empty drawing as whole. DWF 6 and DWFx alike.
TEST_F(HostileBudgets, ASectionOrResourceWithoutItsKindIsNamedAndSkipped)
{
  ASSERT_FALSE(dir.empty());
  const std::string stream = streamOfPictures({{8, 8}});
  std::string section = "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s1\" title=\"Sheet\"><dwf:Toc>"
                        "<dwf:Resource role=\"2d streaming graphics\" mime=\"application/x-w2d\" href=\"s1\\a.w2d\"/>"
                        "</dwf:Toc></dwf:Section>";
  const auto package = [&](const std::string& sections) {
    DwfZipWriter zip("(DWF V06.00)");
    zip.add("s1\\a.w2d", stream);
    zip.add("manifest.xml", "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>" + sections +
                                "</dwf:Sections></dwf:Manifest>");
    return zip.finish();
  };
  std::string renamed = section;
  renamed.replace(renamed.find("name=\"s1\""), 9, "name=\"s2\"");
  writeFile(dir + "notype.dwf", package(withoutAttribute(section, "type")));
  writeFile(dir + "norole.dwf", package(withoutAttribute(section, "role")));
  writeFile(dir + "onegood.dwf", package(withoutAttribute(renamed, "type") + section));
  writeFile(dir + "good.dwf", package(section));
  std::string out;
  ASSERT_EQ(0, sheetmillWithin("'" + dir + "good.dwf' " + dir + "good.dwfx", out)) << out;
  for (const char* attribute : {"type", "role"})
    writeFile(dir + "no" + attribute + ".dwfx",
              rewritten(dir + "good.dwfx", [&](const std::string& name, const std::string& bytes) {
                return endsWith(name, "manifest.xml") ? withoutAttribute(bytes, attribute) : bytes;
              }));
  const struct
  {
    const char* input;
    int status;
    const char* said;
  } cases[] = {
      {"notype.dwf", 1, "Warning: the section s1 names no type: skipped"},
      {"norole.dwf", 1, "Warning: the section s1 names the graphics s1\\a.w2d without a role: skipped"},
      {"onegood.dwf", 3, "Warning: the section s2 names no type: skipped"},
      {"notype.dwfx", 1, "names no type: skipped"},
      {"norole.dwfx", 1, "without a role: skipped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(c.status, sheetmillWithin("'" + dir + c.input + "' " + dir + "out.dxf", out)) << out;
    EXPECT_NE(std::string::npos, out.find(c.said)) << out;
    EXPECT_EQ(c.status == 1, out.find("0:Error: DWF import result 1: the package cannot be read") != std::string::npos)
        << out;
  }
}

// A log named as an image the save writes beside its output stays the log: the image is not
// written over it, a line says so and the run exits as a lossy run does.
TEST_F(HostileBudgets, ALogNamedAsASideImageIsNotReplacedByIt)
{
  ASSERT_FALSE(dir.empty());
  writeFile(dir + "small.dwf", packageOf(streamOfPictures({{8, 8}})));
  std::string out;
  EXPECT_EQ(3, sheetmillWithin("'" + dir + "small.dwf' " + dir + "out.dxf '/LOG=" + dir + "out_Image1.png'", out)) << out;
  EXPECT_NE(std::string::npos,
            out.find("Warning: the output " + dir + "out_Image1.png is the log of the run and is not replaced"))
      << out;
  EXPECT_NE(std::string::npos, out.find("1 file(s) beside the output not written")) << out;
  EXPECT_EQ(0u, pdfcheck::readAll(dir + "out_Image1.png").find("Start: "));
}

std::uint32_t le32(const std::string& b, size_t at)
{
  return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
         std::uint32_t(std::uint8_t(b[at + 2])) << 16 | std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

// 200 sections, each of its own stream, whose directory entries all point at the first stream's
// bytes (members that overlap): the members that cannot be read are one line for their one cause,
// naming the first of them, not a line each.
TEST_F(HostileBudgets, MembersUnreadForOneCauseAreOneLine)
{
  ASSERT_FALSE(dir.empty());
  DwfZipWriter zip("(DWF V06.00)");
  std::string sections;
  for (int i = 0; i < 200; ++i) {
    const std::string n = std::to_string(i);
    zip.add("s" + n + "\\a.w2d", "(W2D V06.00)(Line 0,0 100," + n + ")(EndOfDWF)");
    sections += "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s" + n + "\" title=\"Sheet" + n +
                "\"><dwf:Toc><dwf:Resource role=\"2d streaming graphics\" mime=\"application/x-w2d\" href=\"s" + n +
                "\\a.w2d\"/></dwf:Toc></dwf:Section>";
  }
  zip.add("manifest.xml", "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>" + sections +
                              "</dwf:Sections></dwf:Manifest>");
  std::string bytes = zip.finish();
  // Each central directory entry of a stream after the first takes the first one's local offset.
  const std::string entry("PK\x01\x02", 4);
  bool first = true;
  std::uint32_t offset = 0;
  for (size_t at = bytes.find(entry); at != std::string::npos; at = bytes.find(entry, at + 46)) {
    const size_t nameLength = std::uint8_t(bytes[at + 28]) | std::uint8_t(bytes[at + 29]) << 8;
    if (!endsWith(bytes.substr(at + 46, nameLength), ".w2d")) continue;
    if (first) {
      offset = le32(bytes, at + 42);
      first = false;
    } else {
      for (int k = 0; k < 4; ++k) bytes[at + 42 + size_t(k)] = char(offset >> (8 * k));
    }
  }
  writeFile(dir + "overlap.dwf", bytes);
  std::string out;
  EXPECT_EQ(3, sheetmillWithin("'" + dir + "overlap.dwf' " + dir + "out.dxf", out)) << out;
  size_t warnings = 0;
  for (size_t at = 0; (at = out.find("\nWarning: ", at)) != std::string::npos; ++at) ++warnings;
  EXPECT_EQ(1u, warnings) << out;
  EXPECT_NE(std::string::npos, out.find("Warning: 199 graphics members are not read (s1\\a.w2d, s2\\a.w2d, s3\\a.w2d "
                                        "and 196 more): cannot open"))
      << out;
}

}  // namespace hostileBudgetsTestFile
}  // namespace
