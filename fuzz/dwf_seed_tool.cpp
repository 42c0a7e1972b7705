// fuzz_dwf_seed PACKAGES W2D W3D [DRAWING ...]: writes the seed corpora of the DWF targets.
// PACKAGES gets, for each drawing, its DWF 6 package (binary and ASCII W2D streams), its DWFx
// package and its single W2D stream as the export writes them, and crafted packages: many
// sections each with a stream of its own, many sections that name one stream, a DWFx package of
// many pages. W2D gets the body (without the 12-byte header) of every W2D stream written and a
// crafted body of every opcode family, binary and ASCII. W3D gets crafted streams of every opcode
// family (segments, includes, matrices, lines, polylines, circles, ellipses, NURBS curves, texts,
// fonts, cameras, shells, colours, visibility, a compressed part). A form that fails is left out.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <zlib.h>

#include "database/core/database/OdDbDatabase.h"
#include "export/dwftoolkit/DwfZipWriter.h"
#include "frontend/dwf_export.h"
#include "frontend/kit.h"
#include "frontend/switches.h"
#include "frontend/text_utf8.h"
#include "fuzz/fuzz_kit.h"
#include "runtime/OdError.h"

namespace
{
bool writeBytes(const std::string& path, const std::string& bytes)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

std::string readBytes(const std::string& path)
{
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

// The drawing exported in each DWF form; the W2D streams' bodies go to the W2D folder.
int exportForms(const std::string& input, const std::string& packages, const std::string& w2d)
{
  std::string base = input.substr(input.find_last_of('/') + 1);
  base = base.substr(0, base.rfind('.'));
  const struct
  {
    const char* suffix;
    const char* release;
  } forms[] = {{"-60b.dwf", "/60B"}, {"-60c.dwf", "/60C"}, {"-60d.dwfx", "/60D"}, {"-55b.dwf", "/55B"},
               {"-55c.dwf", "/55C"}, {"-42b.dwf", "/42B"}};
  int written = 0;
  for (const auto& form : forms) {
    try {
      OdDbDatabasePtr db = fuzzKit().host().readFile(from_utf8(input));
      ConversionOptions o;
      o.kept.push_back(from_utf8(form.release));
      const std::string path = packages + "/" + base + form.suffix;
      int layouts = 0;
      std::string what;
      if (export_dwf_file(db.get(), path, o, &fuzzKit().system(), layouts, what) != 0) continue;
      ++written;
      const std::string bytes = readBytes(path);
      if (form.release[1] != '6' && bytes.size() > 12)
        written += writeBytes(w2d + "/" + base + (form.suffix + 1) + ".body", bytes.substr(12));
    } catch (const OdError&) {
    }
  }
  return written;
}

// A W2D body of every opcode family the reader takes, binary then ASCII.
std::string w2dBody()
{
  std::string b;
  const auto u8 = [&](unsigned v) { b += char(v & 0xFF); };
  const auto i16 = [&](int v) { u8(unsigned(v)), u8(unsigned(v) >> 8); };
  const auto i32 = [&](std::int32_t v) {
    for (int i = 0; i < 4; ++i) u8(unsigned(std::uint32_t(v) >> (8 * i)));
  };
  u8(0x03), u8(255), u8(0), u8(0), u8(255);           // colour RGBA
  u8('c'), u8(7);                                     // colour index
  u8(0x17), i32(40);                                  // line weight
  u8('l'), i32(100), i32(100), i32(200), i32(300);    // line, 32-bit
  u8(0x0C), i16(10), i16(10), i16(-5), i16(20);       // line, 16-bit
  u8(0x10), u8(3), i16(1), i16(2), i16(3), i16(4), i16(5), i16(6);  // polyline, 16-bit
  u8('F');
  u8(0x14), u8(3), i16(10), i16(0), i16(0), i16(10), i16(-10), i16(0);  // polygon, 16-bit
  u8('f');
  u8('p'), u8(2), i32(0), i32(0), i32(1000), i32(1000);  // polyline, 32-bit
  u8('t'), u8(3), i32(0), i32(0), i32(500), i32(0), i32(0), i32(500);  // polygon, 32-bit
  u8(0x12), i16(50), i16(50), i16(25);                // circle, 16-bit
  u8('r'), i32(300), i32(300), i32(120);              // circle, 32-bit
  u8('e'), i32(10), i32(10), i32(80), i32(40), i32(0), i32(65536), i16(1000);  // ellipse
  u8('g'), u8(3);                                     // Gouraud triangle
  for (int i = 0; i < 3; ++i) i32(i * 100), i32(i * 50), u8(255), u8(unsigned(i * 80)), u8(0), u8(255);
  u8('v'), u8('V');
  b += "(Layer 1 Walls)(Color 3)(LineWeight 25)(LinePattern Dashed)(Font \"Arial\" 0 0 1 100 0 0 0)"
       "(Text 100,100 \"hello\")(URL 1 \"http://example.com\" \"here\")(View 0,0 1000,1000)"
       "(Node 2 \"part\")(Viewport \"v\" 3 0,0 100,0 100,100)(Units \"mm\" 1 0 0 0 1 0 0 0 1 0 0 0 1)"
       "(Named_View 0,0 100,100 \"INITIAL\")(Background 0)(Owner_Dwg_Guid 1)(Projection 0)"
       "(Fill_Pattern 1 3)(Line_Cap 1)(Line_Join 2)(Dash_Pattern 1 10,5)(Merge_Control 1)";
  b += "C 5 L 0,0 100,100 P 3 0,0 10,10 20,0 Y 3 0,0 0,10 10,0 R 50,50 10 E 0,0 20,10 0,360 0 "
       "G 3 0,0 255,0,0,255 10,0 0,255,0,255 0,10 0,0,255,255 C 255,0,0,255 ";
  b += "(EndOfDWF)";
  return b;
}


// A W3D stream written opcode by opcode, in the forms the W3D reader takes.
struct W3d
{
  std::string b = ";; HSF V6.30 \n";
  W3d& op(char c) { return b += c, *this; }
  W3d& u8(unsigned v) { return b += char(v), *this; }
  W3d& u32(std::uint32_t v)
  {
    for (int i = 0; i < 4; ++i) b += char((v >> (8 * i)) & 0xFF);
    return *this;
  }
  W3d& f(float v)
  {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return u32(bits);
  }
  W3d& p(float x, float y, float z = 0) { return f(x).f(y).f(z); }
  W3d& name(const std::string& n) { return u8(unsigned(n.size())), b += n, *this; }
};

std::string w3dFamilies()
{
  W3d w;
  w.op('I').u32(630);
  w.op('(').name("part").op('~').u8(0x01).u8(200).u8(10).u8(10).op('V').u8(0x01).u8(0x01);
  w.op('%').p(1, 0, 0).p(0, 1, 0).p(0, 0, 1).p(5, 5, 0);
  w.op('l').p(0, 0).p(1, 1);
  w.op('L').u32(3).p(0, 0).p(1, 0).p(1, 1);
  w.op('G').u32(3).p(0, 0).p(2, 0).p(2, 2);
  for (char c : {'C', 'c', '\\', 'w'}) w.op(c).p(1, 0).p(0, 1).p(-1, 0);
  w.op('E').p(0, 0).p(2, 0).p(0, 1);
  w.op('e').p(0, 0).p(2, 0).p(0, 1).f(0).f(0.5f);
  w.op('N').u8(0x03).u8(2).u32(3).p(0, 0).p(1, 2).p(2, 0).f(1).f(0.7f).f(1);
  for (int i = 0; i < 6; ++i) w.f(i < 3 ? 0.0f : 1.0f);
  w.op('F').u32(0x0153).name("Arial").f(2).f(0).f(1).f(0);
  w.op('T').p(0, 0).u8(5);
  w.b += "hello";
  w.op('x').p(1, 1).u8(4).u8(4);
  w.b += std::string("h\0i\0", 4);
  w.op('S').u8(0).u32(3).p(0, 0).p(1, 0).p(0, 1).u32(4).u32(3).u32(0).u32(1).u32(2);
  w.op('>').u8(0).p(0, 0, 10).p(0, 0, 0).p(0, 1, 0).f(10).f(10);
  w.op('}').u8(1).p(0, 0, 10).p(0, 0, 0).p(0, 1, 0).f(10).f(10).name("front");
  w.op(')');
  w.op('<').name("part").op('{').name("part").op('z');
  // The rest compressed.
  W3d rest;
  rest.b.clear();
  rest.op('(').name("packed").op('l').p(0, 0).p(3, 3).op(')').u8(0x00);
  std::string packed(compressBound(uLong(rest.b.size())), '\0');
  uLongf length = uLongf(packed.size());
  if (compress(reinterpret_cast<Bytef*>(&packed[0]), &length, reinterpret_cast<const Bytef*>(rest.b.data()),
               uLong(rest.b.size())) == Z_OK) {
    packed.resize(length);
    w.op('Z');
    w.b += packed;
  } else {
    w.u8(0x00);
  }
  return w.b;
}

// A W3D stream of nested segments, each including the one before.
std::string w3dNested(int depth)
{
  W3d w;
  for (int i = 0; i < depth; ++i) w.op('(').name("s" + std::to_string(i)).op('l').p(0, 0).p(float(i), 1);
  for (int i = 0; i < depth; ++i) w.op(')');
  for (int i = 1; i < depth; ++i) w.op('(').name("i" + std::to_string(i)).op('<').name("s" + std::to_string(i - 1)).op(')');
  w.u8(0x00);
  return w.b;
}

// A DWF 6 package of sections plot sections; with oneStream every section names the same W2D.
std::string manySections(int sections, bool oneStream)
{
  DwfZipWriter zip("(DWF V06.00)");
  std::string manifest = "<dwf:Manifest xmlns:dwf=\"DWF-Manifest:6.0\" version=\"6.0\"><dwf:Sections>";
  for (int i = 0; i < sections; ++i) {
    const std::string stream = oneStream ? "s\\one.w2d" : "s" + std::to_string(i) + "\\page.w2d";
    manifest += "<dwf:Section type=\"com.autodesk.dwf.ePlot\" name=\"s" + std::to_string(i) + "\" title=\"Layout" +
                std::to_string(i % 3) + "\"><dwf:Toc><dwf:Resource role=\"2d streaming graphics\" "
                "mime=\"application/x-w2d\" href=\"" + stream + "\"/></dwf:Toc></dwf:Section>";
    if (!oneStream || i == 0) zip.add(stream, "(W2D V06.00)" + std::string("l") + std::string(16, '\x01') + "(EndOfDWF)");
  }
  manifest += "</dwf:Sections></dwf:Manifest>";
  zip.add("manifest.xml", manifest);
  return zip.finish();
}

// A DWFx package of pages, each a fixed page of paths, glyphs and a brush.
std::string dwfxPages(int pages)
{
  DwfZipWriter zip;
  zip.add("[Content_Types].xml",
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
          "<Default Extension=\"fpage\" ContentType=\"application/vnd.ms-package.xps-fixedpage+xml\"/>"
          "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
          "</Types>");
  zip.add("_rels/.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"r0\" Type=\"http://schemas.microsoft.com/xps/2005/06/fixedrepresentation\" "
          "Target=\"/FixedDocumentSequence.fdseq\"/></Relationships>");
  zip.add("FixedDocumentSequence.fdseq",
          "<FixedDocumentSequence xmlns=\"http://schemas.microsoft.com/xps/2005/06\">"
          "<DocumentReference Source=\"/Documents/1/FixedDocument.fdoc\"/></FixedDocumentSequence>");
  std::string doc = "<FixedDocument xmlns=\"http://schemas.microsoft.com/xps/2005/06\">";
  for (int i = 0; i < pages; ++i) {
    const std::string page = "/Documents/1/Pages/" + std::to_string(i + 1) + ".fpage";
    doc += "<PageContent Source=\"" + page + "\"/>";
    zip.add(page.substr(1),
            "<FixedPage xmlns=\"http://schemas.microsoft.com/xps/2005/06\" Width=\"816\" Height=\"1056\">"
            "<Canvas RenderTransform=\"1,0,0,1,0,0\"><Path Data=\"M 0,0 L 100,100 L 0,100 Z\" Stroke=\"#FF0000\" "
            "StrokeThickness=\"2\" Fill=\"#8000FF00\"/><Path Data=\"M 10,10 C 20,40 40,40 50,10 A 5,5 0 0 1 60,20\" "
            "Stroke=\"#000000\"/><Glyphs OriginX=\"10\" OriginY=\"20\" FontRenderingEmSize=\"12\" "
            "UnicodeString=\"text\" Fill=\"#000000\"/></Canvas></FixedPage>");
  }
  doc += "</FixedDocument>";
  zip.add("Documents/1/FixedDocument.fdoc", doc);
  return zip.finish();
}
}  // namespace

int main(int argc, char** argv)
{
  if (argc < 4) {
    std::fprintf(stderr, "usage: fuzz_dwf_seed PACKAGES W2D W3D [DRAWING ...]\n");
    return 2;
  }
  const std::string packages = argv[1], w2d = argv[2], w3d = argv[3];
  int written = 0;
  for (int i = 4; i < argc; ++i) written += exportForms(argv[i], packages, w2d);
  written += writeBytes(w2d + "/families.body", w2dBody());
  written += writeBytes(packages + "/families.w2d", "(W2D V06.00)" + w2dBody());
  written += writeBytes(w3d + "/families.w3d", w3dFamilies());
  written += writeBytes(w3d + "/nested.w3d", w3dNested(40));
  try {
    written += writeBytes(packages + "/sections-200.dwf", manySections(200, false));
    written += writeBytes(packages + "/sections-one-stream.dwf", manySections(200, true));
    written += writeBytes(packages + "/pages-20.dwfx", dwfxPages(20));
  } catch (const std::exception&) {
  }
  std::printf("%d seeds\n", written);
  return written > 0 ? 0 : 1;
}
