// OdDwgFileController: the text forms of the byte-aligned sections.
#include "filers/dwg/OdDwgFileController.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include <string>
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

// Reads and writes length-prefixed 8-bit text on the controller's stream, and gives the CRC
// constant for a section-locator count. Both readers decode their little-endian length themselves
// and leave the checks and the conversion to readText; both writers narrow the text first and then
// put the length and the bytes. Each call works at the stream's current position and moves it on,
// so calls must follow the order of the fields in the section.
KIT_RX_DEFINE(OdDwgFileController, OdDbDatabaseFilerController);

// Defined for counts 3 to 6; another count gets 0 and raises no error.
OdUInt16 odDwgLocatorCrcConstant(OdUInt32 count)
{
  switch (count) {
  case 3: return 0xA598;
  case 4: return 0x8101;
  case 5: return 0x3CC4;
  case 6: return 0x8461;
  default: return 0;
  }
}

OdDwgFileController::OdDwgFileController() = default;
OdDwgFileController::~OdDwgFileController() = default;

namespace {
OdAnsiString narrowText(OdDbFilerController* controller, const OdString& text)
{
  // Code page 0, or no database, falls back to kCpCnt.
  int codePage = controller->database() ? OdDbAccess::codePage(controller->database()) : 0;
  return codePage ? OdAnsiString(text, codePage) : OdAnsiString(text, int(kCpCnt));
}
}  // namespace

namespace {
OdStreamBuf& sourceOf(OdDbFilerController* controller)
{
  OdStreamBuf* source = controller->stream();
  if (!source) throw OdError(eNullObjectPointer);
  return *source;
}

// The next bytes of the controller's stream as text of the code page.
OdString readText(OdDbFilerController* controller, OdInt32 length, int codePage, bool terminated)
{
  if (length < 0) throw OdError(eObjectImproperlyRead);
  // Returning here also keeps the terminated form from computing a used length of -1 below.
  if (length == 0) return OdString();
  OdStreamBuf& source = sourceOf(controller);
  const OdUInt64 left = source.length() - source.tell();
  if (OdUInt64(length) > left) throw OdError(eUnexpectedEndOfFile);
  std::string buffer(size_t(length), '\0');
  source.getBytes(&buffer[0], OdUInt32(length));
  // The last byte is dropped without looking at its value: length 4 with "abc" and a zero gives
  // "abc".
  const int used = terminated ? length - 1 : length;
  return OdString(buffer.data(), used, codePage);
}
}  // namespace

OdString OdDwgFileController::readTerminatedText()
{
  OdUInt8 bytes[2];
  sourceOf(this).getBytes(bytes, 2);
  // The length is signed: FF FF becomes -1, which readText refuses.
  const OdInt16 length = OdInt16(bytes[0] | (bytes[1] << 8));
  const int codePage = database() ? OdDbAccess::codePage(database()) : 0;
  return readText(this, length, codePage ? codePage : int(kCpCnt), true);
}

OdString OdDwgFileController::readCountedText()
{
  OdUInt8 bytes[4];
  sourceOf(this).getBytes(bytes, 4);
  const OdInt32 length = OdInt32(OdUInt32(bytes[0]) | (OdUInt32(bytes[1]) << 8) | (OdUInt32(bytes[2]) << 16) |
                                 (OdUInt32(bytes[3]) << 24));
  return readText(this, length, int(kCpCnt), false);
}

void OdDwgFileController::writeTerminatedText(const OdString& text)
{
  const OdAnsiString narrow = narrowText(this, text);
  const int length = narrow.getLength();
  if (length >= 0xFFFF) throw OdError(eOutOfRange);
  putFileInt16(this, OdInt16(length + 1));
  putFileBytes(this, narrow.c_str(), OdUInt32(length));
  putFileByte(this, 0);
}

void OdDwgFileController::writeCountedText(const OdString& text)
{
  const OdAnsiString narrow = narrowText(this, text);
  // The length is that of the narrowed text, since a character can take more than one byte in a
  // multibyte code page.
  putFileInt32(this, OdInt32(narrow.getLength()));
  putFileBytes(this, narrow.c_str(), OdUInt32(narrow.getLength()));
}
