// Multiline-style library files: trailing blanks dropped on reading, the minimal controller, and
// the text encodings a library file may come in.
#include <gtest/gtest.h>
#include <string>
#include "database/symtab/OdDbMlineStyleFiles.h"
#include "filers/dxf/OdDbMlnDxfFilerImpl.h"
#include "runtime/OdMemoryStream.h"

namespace {
OdStreamBufPtr streamOf(const std::string& bytes)
{
  OdMemoryStreamPtr memory = OdMemoryStream::createNew();
  if (!bytes.empty()) memory->putBytes(bytes.data(), OdUInt32(bytes.size()));
  // Writing leaves the position at the end, so without this seek a reader would find nothing left.
  memory->seek(0, kOdSeekFromStart);
  return OdStreamBufPtr(memory.get());
}

std::string rest(OdStreamBuf* stream)
{
  // Counts from the current position, so a mark that was already skipped does not show up in the
  // result.
  std::string out(size_t(stream->length() - stream->tell()), '\0');
  if (!out.empty()) stream->getBytes(&out[0], OdUInt32(out.size()));
  return out;
}

std::string utf16(const std::string& ascii, bool bigEndian)
{
  std::string out = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  // Each ASCII character gets one zero byte, in front for big-endian and behind for little-endian:
  // 'A' becomes 00 41 or 41 00.
  for (char c : ascii) out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  return out;
}
}  // namespace

TEST(OdDbMlineStyleFiles, StringsLoseTrailingBlanks)
{
  OdSmartPtr<OdDbMlnDxfFilerImpl> filer = OdDbMlnDxfFilerImpl::createObject();
  // The checks below only compare the address of this int, which takes the place of a database.
  int database = 0;
  OdDbFilerControllerPtr controller = LStyleFilerController::create(filer.get(), reinterpret_cast<OdDbDatabase*>(&database));
  EXPECT_EQ(controller.get(), filer->controller());
  EXPECT_EQ(reinterpret_cast<OdDbDatabase*>(&database), filer->database());
  EXPECT_EQ(29, filer->fileVersion());
  // The three blanks after STANDARD are dropped, while the two in front of "lead kept" stay.
  controller->setStream(streamOf("  2\r\nSTANDARD   \r\n  3\r\n  lead kept  \r\n").get());
  EXPECT_EQ(2, filer->nextCode());
  EXPECT_EQ(OdString(OD_T("STANDARD")), filer->readString());
  EXPECT_EQ(3, filer->nextCode());
  EXPECT_EQ(OdString(OD_T("  lead kept")), filer->readString());
}

TEST(OdDbMlineStyleFiles, EncodingsOfALibraryFile)
{
  const std::string text = "MLSTYLE\r\n  2\r\nSTANDARD\r\n";
  struct Case { const char* what; std::string bytes; };
  const Case cases[] = {
      {"plain", text},
      {"UTF-8 mark", "\xEF\xBB\xBF" + text},
      {"UTF-16 little-endian", utf16(text, false)},
      {"UTF-16 big-endian", utf16(text, true)},
  };
  for (const Case& c : cases) {
    OdStreamBufPtr source = streamOf(c.bytes);
    OdStreamBufPtr readable = odDbMlineStyleTextStream(source.get());
    EXPECT_EQ(text, rest(readable.get())) << c.what;
  }
  // UTF-32 and a character beyond the basic plane.
  std::string wide("\xFF\xFE\x00\x00", 4);
  // Each code point is written as four bytes, lowest first: 0x20AC gives AC 20 00 00. The mark
  // above begins with the same two bytes as the UTF-16 little-endian mark, so this case also shows
  // that the two are told apart.
  for (OdUInt32 cp : {OdUInt32('A'), OdUInt32(0x20AC), OdUInt32(0x1F600)})
    for (int i = 0; i < 4; ++i) wide += char((cp >> (8 * i)) & 0xFF);
  OdStreamBufPtr source = streamOf(wide);
  EXPECT_EQ("A\xE2\x82\xAC\xF0\x9F\x98\x80", rest(odDbMlineStyleTextStream(source.get()).get()));
}
