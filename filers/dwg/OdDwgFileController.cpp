// OdDwgFileController: the text forms of the byte-aligned sections.
#include "filers/dwg/OdDwgFileController.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "runtime/OdAnsiString.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"

OdDwgFileController::OdDwgFileController() = default;
OdDwgFileController::~OdDwgFileController() = default;

namespace {
OdAnsiString narrowText(OdDbFilerController* controller, const OdString& text)
{
  int codePage = controller->database() ? OdDbAccess::codePage(controller->database()) : 0;
  return codePage ? OdAnsiString(text, codePage) : OdAnsiString(text, int(kCpCnt));
}
}  // namespace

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
  putFileInt32(this, OdInt32(narrow.getLength()));
  putFileBytes(this, narrow.c_str(), OdUInt32(narrow.getLength()));
}
