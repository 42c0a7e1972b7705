/*
 * Gives the font tests a running kit, SHX files assembled byte by byte in memory, and fonts loaded
 * from such bytes. A global GoogleTest environment starts the kit through ensureFontClasses, which
 * the loader also calls, so a shared flag makes later calls do nothing. The three builders share
 * one set of little-endian writers and one record layout, and differ in how they index the
 * records. What they return can go straight to loadFontBytes, as can the contents of a real file
 * from readFileBytes.
 */
#include "tests/fonts/FontTestSupport.h"

#include <dirent.h>

#include <cstdarg>
#include <cstdio>

#include <gtest/gtest.h>

#include "fonts/core/OdFontClasses.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/font/OdFont.h"
#include "tests/support/test_data.h"
#include "tests/support/TestSystemServices.h"

namespace {
// A file read whole into memory, as a stream.
class FileBytesStream : public OdFlatMemStream
{
public:
  // Backing store of the stream: init is given a pointer into this vector, so fill it first and
  // don't resize it afterwards.
  std::vector<unsigned char> bytes;
};

// Host services over the real file system (files are only read).
class FontTestServices : public TestSystemServices
{
public:
  OdStreamBufPtr openFileStream(const OdString& name, OdUInt32, OdUInt32, OdUInt32) override
  {
    Bytes bytes = readFileBytes(name.ansiChars());
    // An empty result means either an empty file or one that didn't open; only the second is an
    // error, so the file is probed again.
    if (bytes.empty() && !fileAccessible(name, 0)) throw OdError(eCantOpenFile);
    OdSmartPtr<FileBytesStream> stream = OdRxObjectImpl<FileBytesStream>::createObject();
    stream->bytes = bytes;
    stream->init(stream->bytes.empty() ? nullptr : stream->bytes.data(), stream->bytes.size());
    return OdStreamBufPtr(stream.get());
  }
  bool fileAccessible(const OdString& name, int) override
  {
    std::FILE* f = std::fopen(name.ansiChars(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
};

OdStaticRxObject<FontTestServices> s_services;

bool s_running = false;

// The kit runs (it registers OdFont) with the font classes from the first test to the last.
class FontKitEnvironment : public ::testing::Environment
{
public:
  void SetUp() override { ensureFontClasses(); }
  void TearDown() override
  {
    // Classes are uninitialised before the runtime stops, the reverse of the start order. Clearing
    // the flag lets a later ensureFontClasses start the kit again.
    if (!s_running) return;
    odFontsUninitClasses();
    odRuntimeStop();
    s_running = false;
  }
};

// The comma expression runs the registration during static initialisation, before main starts the
// tests, and yields true for the constant. GoogleTest owns the environment and deletes it.
const bool s_registered = (::testing::AddGlobalTestEnvironment(new FontKitEnvironment), true);
}  // namespace

void ensureFontClasses()
{
  if (s_running) return;
  odRuntimeStart(&s_services);
  odFontsInitClasses();
  s_running = true;
}

namespace {
void put16(Bytes& b, unsigned v)
{
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void put32(Bytes& b, unsigned v)
{
  // Low word first, so all four bytes are little-endian: 0x00012345 becomes 45 23 01 00.
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}
void putHeader(Bytes& b, const std::string& text)
{
  b.insert(b.end(), text.begin(), text.end());
  b.push_back('\r');
  b.push_back('\n');
  b.push_back(0x1A);
}
// One record body: name, 0, program, 0. Name "A" with a two-byte program gives 5 bytes, and that
// total is the size the indexes store.
Bytes definition(const TestShape& s)
{
  Bytes d(s.name.begin(), s.name.end());
  d.push_back(0);
  d.insert(d.end(), s.program.begin(), s.program.end());
  d.push_back(0);
  return d;
}
}  // namespace

Bytes buildShapesFile(const std::vector<TestShape>& shapes, const std::string& header)
{
  Bytes b;
  putHeader(b, header);
  // Starting from the opposite extremes lets the first shape set both bounds. With no shapes hi
  // stays 0 and lo is written as 0 too.
  unsigned lo = 0xFFFF, hi = 0;
  for (const TestShape& s : shapes) {
    lo = s.code < lo ? s.code : lo;
    hi = s.code > hi ? s.code : hi;
  }
  put16(b, shapes.empty() ? 0 : lo);
  put16(b, hi);
  put16(b, unsigned(shapes.size()));
  // The bodies are gathered apart because the whole index of code and size pairs comes before the
  // first of them.
  Bytes defs;
  for (const TestShape& s : shapes) {
    Bytes d = definition(s);
    put16(b, s.code);
    put16(b, unsigned(d.size()));
    defs.insert(defs.end(), d.begin(), d.end());
  }
  b.insert(b.end(), defs.begin(), defs.end());
  return b;
}

Bytes buildUnifontFile(const std::string& fontName, int above, int below, int modes,
                       const std::vector<TestShape>& shapes)
{
  Bytes b;
  putHeader(b, "AutoCAD-86 unifont 1.0");
  // The count includes the font information record, which is written first and without a code of
  // its own.
  put32(b, unsigned(shapes.size() + 1));
  Bytes info(fontName.begin(), fontName.end());
  info.push_back(0);
  info.push_back(static_cast<unsigned char>(above));
  info.push_back(static_cast<unsigned char>(below));
  info.push_back(static_cast<unsigned char>(modes));
  info.push_back(0);  // encoding
  info.push_back(0);  // type
  info.push_back(0);
  // The size covers the name, its 0 and six more bytes: a one-letter name gives 8.
  put16(b, unsigned(info.size()));
  b.insert(b.end(), info.begin(), info.end());
  for (const TestShape& s : shapes) {
    Bytes d = definition(s);
    put16(b, s.code);
    put16(b, unsigned(d.size()));
    b.insert(b.end(), d.begin(), d.end());
  }
  return b;
}

Bytes buildBigFontFile(const std::vector<std::pair<unsigned, unsigned>>& ranges, const Bytes& info,
                       const std::vector<TestShape>& shapes)
{
  Bytes b;
  putHeader(b, "AutoCAD-86 bigfont 1.0");
  std::vector<TestShape> all;
  // The information record goes first under code 0, so it is counted and indexed like a shape.
  TestShape infoShape{0, "bigfont test", {}};
  all.push_back(infoShape);
  all.insert(all.end(), shapes.begin(), shapes.end());
  put16(b, unsigned(all.size()));  // header word
  put16(b, unsigned(all.size()));
  put16(b, unsigned(ranges.size()));
  for (const auto& r : ranges) {
    put16(b, r.first);
    put16(b, r.second);
  }
  // Must be taken while b ends at the ranges: each index entry is 8 bytes (code 2, size 2, offset
  // 4). With no ranges and one shape, b holds 25 + 6 = 31 bytes, and the bodies start at 31 + 2 *
  // 8 = 47.
  size_t dataStart = b.size() + 8 * all.size();
  Bytes defs;
  for (size_t i = 0; i < all.size(); ++i) {
    Bytes d(all[i].name.begin(), all[i].name.end());
    d.push_back(0);
    // The information bytes are written just as the caller gives them, with no closing 0 added;
    // shape programs get one.
    if (i == 0) d.insert(d.end(), info.begin(), info.end());
    else {
      d.insert(d.end(), all[i].program.begin(), all[i].program.end());
      d.push_back(0);
    }
    put16(b, all[i].code);
    put16(b, unsigned(d.size()));
    // Offsets count from the start of the file; defs.size() is still the length of the bodies
    // before this one.
    put32(b, unsigned(dataStart + defs.size()));
    defs.insert(defs.end(), d.begin(), d.end());
  }
  b.insert(b.end(), defs.begin(), defs.end());
  return b;
}

OdSmartPtr<OdFont> loadFontBytes(const Bytes& bytes)
{
  ensureFontClasses();
  // The stream takes a non-const pointer, hence the copy. It is declared before the stream so that
  // it is destroyed after it.
  Bytes copy = bytes;
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(copy.empty() ? nullptr : copy.data(), copy.size());
  return createShxFontFromStream(stream.get());
}

// The cast is unchecked: pass only fonts that came from the SHX loader. A null font gives a null
// pointer.
OdShxFont* shx(const OdSmartPtr<OdFont>& font) { return static_cast<OdShxFont*>(font.get()); }

std::vector<std::string> sampleShxNames()
{
  std::vector<std::string> out;
  std::string dir = mc_data_path("shx");
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      // The match is case-sensitive and needs at least one character before the extension. Names
      // come in directory order, which is not sorted.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".shx") == 0) out.push_back(name);
    }
    closedir(d);
  }
  return out;
}

// A file that can't be opened gives the same empty result as an empty one.
Bytes readFileBytes(const std::string& path)
{
  Bytes out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  unsigned char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + n);
  std::fclose(f);
  return out;
}
