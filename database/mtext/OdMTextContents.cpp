// Conversion of multiline-text contents held in the narrow form of older files to wide text:
// each font code's run takes the code page of its character set.
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"

OdInt32 odFontCodeCodepage(const char* fontCode)
{
  if (!fontCode) return 0;
  for (const char* p = fontCode; *p && *p != ';'; ++p) {
    if (*p != '|') continue;
    for (const char* q = p + 1; *q && *q != ';'; ++q) {
      if (*q != 'c') continue;
      int charset = 0;
      for (const char* d = q + 1; *d >= '0' && *d <= '9' && charset < 0x10000; ++d) charset = charset * 10 + (*d - '0');
      return OdCodePageMapper::idFromCharset(OdUInt16(charset));
    }
    return 0;
  }
  return 0;
}

static OdString decoded(const std::string& bytes, size_t from, size_t to, int codePage)
{
  std::u16string wide;
  if (to > from) odCodePageNarrowToWide(bytes.data() + from, int(to - from), codePage, wide);
  return OdString(reinterpret_cast<const OdChar*>(wide.c_str()), int(wide.size()));
}

// The next font code at or after from: "\f", or "\F" only when no "\f" remains.
static size_t nextFontCode(const std::string& bytes, size_t from)
{
  const size_t lower = bytes.find("\\f", from);
  return lower != std::string::npos ? lower : bytes.find("\\F", from);
}

static OdDbTextStyleTableRecordPtr openStyle(OdDbDatabase* database, const OdDbObjectId& styleId)
{
  OdDbObjectPtr object = styleId.openObject();
  if (object.isNull() && database) object = database->getFirstTextStyleId().openObject();
  if (object.isNull()) return OdDbTextStyleTableRecordPtr();
  return OdDbTextStyleTableRecord::castFrom(object.get());
}

void odMTextContentsToUnicode(OdString& out, const OdString& contents, OdDbDatabase* database,
                              const OdDbObjectId& textStyle)
{
  const int drawingPage = OdDbAccess::codePage(database);
  std::string bytes;
  odCodePageWideToNarrow(contents.c_str(), contents.getLength(), drawingPage, bytes);
  if (bytes.find("\\f") == std::string::npos && bytes.find("\\F") == std::string::npos) {
    out = contents;
    if (bytes.find("\\U+") != std::string::npos || bytes.find("\\M+") != std::string::npos) return;
    OdDbTextStyleTableRecordPtr style = openStyle(database, textStyle);
    if (style.isNull()) return;
    const OdString bigFont = style->bigFontFileName();
    if (bigFont.isEmpty()) return;
    const int bigPage = OdCodePageMapper::bigFontCodePageId(bigFont.c_str());
    if (bigPage != 0 && bigPage != drawingPage) out = decoded(bytes, 0, bytes.size(), bigPage);
    return;
  }
  out.empty();
  size_t at = 0;
  while (at < bytes.size()) {
    const size_t code = nextFontCode(bytes, at);
    if (code == std::string::npos) {
      out += decoded(bytes, at, bytes.size(), drawingPage);
      break;
    }
    out += decoded(bytes, at, code, drawingPage);
    // The code's run: up to its "}" (included), or to the next font code when that comes first.
    const size_t brace = bytes.find('}', code);
    const size_t following = nextFontCode(bytes, code + 2);
    size_t end = brace == std::string::npos ? bytes.size() : brace + 1;
    if (following != std::string::npos && (brace == std::string::npos || following <= brace)) end = following;
    int page = odFontCodeCodepage(bytes.c_str() + code);
    if (page == 0) page = drawingPage;
    out += decoded(bytes, code, end, page);
    at = end;
  }
}

OdString odMTextToCodePageForm(const OdString& contents, OdDbDatabase* database)
{
  // Escapes already in the contents stay as they are written.
  const int page = OdDbAccess::codePage(database);
  if (page == 0) return contents;
  OdString out;
  static const char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < contents.getLength(); ++i) {
    const OdChar c = contents[i];
    OdUInt16 code = 0;
    if (c < 0x80 || OdCodePageMapper::toMultiByteChar(c, OdCodePageId(page), code) == eOk) {
      out += c;
      continue;
    }
    out += OD_T("\\U+");
    for (int shift = 12; shift >= 0; shift -= 4) out += OdChar(kHex[(c >> shift) & 0xF]);
  }
  return out;
}

double odMTextByteChecksum(const OdString& contents, OdDbDatabase* database, bool wide)
{
  double sum = 0.0;
  if (wide) {
    for (int i = 0; i < contents.getLength(); ++i) sum += double(OdUInt16(contents[i])) * double(i + 1);
    return sum;
  }
  std::string bytes;
  odCodePageWideToNarrow(contents.c_str(), contents.getLength(), OdDbAccess::codePage(database), bytes);
  for (size_t i = 0; i < bytes.size(); ++i) sum += double(static_cast<unsigned char>(bytes[i])) * double(i + 1);
  return sum;
}
