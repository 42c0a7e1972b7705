// TrueType text in a simple (one-byte) font, through the front end's whole PDF path: a font whose
// only Windows character map is of format 0 cannot become a composite font, so its text is shown
// with one-byte codes. The font is made from an installed face by replacing its character map,
// and is the only face fontconfig offers this program (FONTCONFIG_FILE, set before the program
// first reads fontconfig's configuration, which it does once: the installed face is looked up
// in a child process, and the test has a program of its own).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>
#include <regex>
#include <string>

#include "platform/fonts/FontFiles.h"
#include "tests/export/PdfTestSupport.h"
#include "tests/frontend/pdf_support.h"
#include "tests/frontend/temp_folder.h"

namespace
{
// The file of DejaVu Sans or else Liberation Sans, empty when neither is installed, looked up by a
// child process so that this one has not read fontconfig's configuration yet.
std::string installedSansFile()
{
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::string();
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    std::u16string file;
    if (platform::findTrueTypeFontFile(u"DejaVu Sans", file) || platform::findTrueTypeFontFile(u"Liberation Sans", file)) {
      const std::string path(file.begin(), file.end());
      if (write(pipeEnds[1], path.data(), path.size()) != ssize_t(path.size())) _exit(1);
    }
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string path;
  char buffer[512];
  for (ssize_t n; child > 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) path.append(buffer, size_t(n));
  close(pipeEnds[0]);
  int status = 0;
  if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::string();
  return path;
}

uint32_t be16(const std::string& b, size_t at) { return uint32_t(uint8_t(b[at])) << 8 | uint8_t(b[at + 1]); }
uint32_t be32(const std::string& b, size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
void put16(std::string& b, uint32_t v) { b += char(v >> 8), b += char(v); }
void put32(std::string& b, uint32_t v) { put16(b, v >> 16), put16(b, v & 0xFFFF); }

// The glyph of a character in a format-4 subtable, 0 when unmapped.
uint32_t format4Glyph(const std::string& t, uint32_t c)
{
  const uint32_t segments = be16(t, 6) / 2;
  for (uint32_t k = 0; k < segments; ++k) {
    const size_t end = 14 + 2 * k, start = 16 + 2 * segments + 2 * k, delta = start + 2 * segments,
                 range = delta + 2 * segments;
    if (be16(t, end) < c) continue;
    if (c < be16(t, start)) return 0;
    if (be16(t, range) == 0) return (c + be16(t, delta)) & 0xFFFF;
    const uint32_t g = be16(t, range + be16(t, range) + 2 * (c - be16(t, start)));
    return g ? (g + be16(t, delta)) & 0xFFFF : 0;
  }
  return 0;
}

// The font file with its character map replaced by one (3,1) subtable of format 0 that maps
// the characters 0 to 255 as the font's own map did; empty when the font does not lend itself.
std::string withFormat0Map(const std::string& font)
{
  if (font.size() < 12) return std::string();
  std::map<std::string, std::string> tables;
  const uint32_t count = be16(font, 4);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t record = 12 + 16 * size_t(i);
    if (record + 16 > font.size()) return std::string();
    const uint32_t offset = be32(font, record + 8), length = be32(font, record + 12);
    if (size_t(offset) + length > font.size()) return std::string();
    tables[font.substr(record, 4)] = font.substr(offset, length);
  }
  const std::string& cmap = tables["cmap"];
  std::string unicode;
  for (uint32_t i = 0; cmap.size() >= 4 && i < be16(cmap, 2) && 12 + 8 * i <= cmap.size(); ++i)
    if (be16(cmap, 4 + 8 * i) == 3 && be16(cmap, 6 + 8 * i) == 1 && be16(cmap, be32(cmap, 8 + 8 * i)) == 4)
      unicode = cmap.substr(be32(cmap, 8 + 8 * i));
  if (unicode.empty()) return std::string();
  std::string glyphs;
  for (uint32_t c = 0; c < 256; ++c) {
    const uint32_t g = format4Glyph(unicode, c);
    if (g > 255) return std::string();
    glyphs += char(g);
  }
  std::string map;
  put16(map, 0), put16(map, 1), put16(map, 3), put16(map, 1), put32(map, 12);
  put16(map, 0), put16(map, 262), put16(map, 0);
  tables["cmap"] = map + glyphs;
  std::string out;
  put32(out, 0x10000), put16(out, uint32_t(tables.size())), put16(out, 0), put16(out, 0), put16(out, 0);
  std::string body;
  const size_t start = 12 + 16 * tables.size();
  for (const auto& table : tables) {
    out += table.first;
    put32(out, 0), put32(out, uint32_t(start + body.size())), put32(out, uint32_t(table.second.size()));
    body += table.second;
    body.resize((body.size() + 3) & ~size_t(3), '\0');
  }
  return out + body;
}

// A one-text R12 drawing in the TrueType style "SANS".
std::string drawing(const std::string& fontFile, const std::string& text)
{
  std::string dxf;
  const auto pair = [&dxf](int code, const std::string& value) { dxf += std::to_string(code) + "\n" + value + "\n"; };
  for (const auto& p : std::initializer_list<std::pair<int, std::string>>{
           {0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1009"}, {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
           {0, "ENDSEC"}, {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {70, "1"}, {0, "STYLE"},
           {2, "SANS"}, {70, "0"}, {40, "0.0"}, {41, "1.0"}, {50, "0.0"}, {71, "0"}, {42, "2.5"}, {3, fontFile},
           {4, ""}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "TEXT"}, {8, "0"},
           {10, "10.0"}, {20, "10.0"}, {30, "0.0"}, {40, "5.0"}, {1, text}, {7, "SANS"}, {0, "LINE"}, {8, "0"},
           {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {11, "100.0"}, {21, "50.0"}, {31, "0.0"}, {0, "ENDSEC"},
           {0, "EOF"}})
    pair(p.first, p.second);
  return dxf;
}
}  // namespace

TEST(PdfSimpleFont, TextInAOneByteFontIsWrittenOneByteACodeAndReadsBack)
{
  const std::string installed = installedSansFile();
  if (installed.empty()) GTEST_SKIP() << "no DejaVu Sans or Liberation Sans installed (fontconfig)";
  const std::string pdftotext = pdfcheck::tool("pdftotext"), pdffonts = pdfcheck::tool("pdffonts");
  if (pdftotext.empty() || pdffonts.empty()) GTEST_SKIP() << "poppler-utils is not installed";
  TempFolder folder("pdfbyte");
  const std::string dir = folder.path;
  ASSERT_FALSE(dir.empty());
  const std::string font = withFormat0Map(pdfcheck::readAll(installed));
  ASSERT_FALSE(font.empty()) << "the installed face has no (3,1) map of glyphs below 256";
  ASSERT_EQ(0, mkdir((dir + "fonts").c_str(), 0700));
  pdfcheck::writeFile(dir + "fonts/ByteSans.ttf", font);
  pdfcheck::writeFile(dir + "fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir + "fonts</dir><cachedir>" +
                                              dir + "cache</cachedir></fontconfig>\n");
  ASSERT_EQ(0, setenv("FONTCONFIG_FILE", (dir + "fonts.conf").c_str(), 1));
  pdfcheck::writeFile(dir + "shtmill.ini", "[PDF]\nEmbedFonts=1\n");
  pdfcheck::writeFile(dir + "in.dxf", drawing(dir + "fonts/ByteSans.ttf", "Plain (one byte) \\ caf\\U+00E9 \\U+0416"));
  std::string out;
  ASSERT_EQ(0, pdfcheck::convert(dir, "\"" + dir + "in.dxf\" \"" + dir + "out.pdf\" /LAYOUT=Model", out)) << out;
  unsetenv("FONTCONFIG_FILE");
  const std::string file = pdfcheck::readAll(dir + "out.pdf");
  EXPECT_EQ("", pdftest::checkStructure(file));

  int status = 0;
  const std::string fonts = pdftest::runCommand(pdffonts + " " + dir + "out.pdf", status);
  EXPECT_EQ(0, status);
  // Embedded, a subset, with a ToUnicode map.
  EXPECT_TRUE(std::regex_search(fonts, std::regex("\\n[A-Z]{6}\\+(DejaVuSans|LiberationSans)\\S* +TrueType +\\S+ +yes +yes +yes")))
      << fonts;
  EXPECT_EQ(std::string::npos, fonts.find("CID")) << "the one-byte font is not a composite font\n" << fonts;
  // One byte a code: ( ) and \ escaped, e-acute as its byte, a character beyond the font's 256
  // codes as code 0.
  std::string shown;
  for (const std::string& stream : pdftest::inflatedStreams(file)) {
    const size_t at = stream.find(" Tj");
    if (at != std::string::npos) shown = stream.substr(stream.rfind('\n', at) + 1, at - stream.rfind('\n', at) - 1);
  }
  EXPECT_EQ("(Plain \\(one byte\\) \\\\ caf\\351 \\000)", shown);
  const std::string text = pdftest::runCommand(pdftotext + " " + dir + "out.pdf -", status);
  EXPECT_EQ(0, status);
  EXPECT_NE(std::string::npos, text.find("Plain (one byte) \\ caf\xC3\xA9")) << text;
  EXPECT_EQ(std::string::npos, text.find("P l a i n")) << text;
  const std::string qpdf = pdfcheck::tool("qpdf");
  if (qpdf.empty()) GTEST_SKIP() << "qpdf is not installed";
  const std::string check = pdftest::runCommand(qpdf + " --check " + dir + "out.pdf", status);
  EXPECT_EQ(0, status) << check;
}
