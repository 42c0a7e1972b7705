// Conversion of multiline-text contents held in the narrow form of older files to wide text and
// back: each font code's run takes the code page of its character set, a text of a style with
// a big font the big font's code page.
#include <string>
#include "runtime/OdArray.h"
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

// The contents with the characters from 0x80 up that the code page does not hold (page 0:
// every one of them) as \U+ escapes; escapes already in the contents stay as they are written.
static OdString withEscapes(const OdString& contents, int page)
{
  OdString out;
  static const char kHex[] = "0123456789ABCDEF";
  for (int i = 0; i < contents.getLength(); ++i) {
    const OdChar c = contents[i];
    OdUInt16 code = 0;
    if (c < 0x80 || (page != 0 && OdCodePageMapper::toMultiByteChar(c, OdCodePageId(page), code) == eOk)) {
      out += c;
      continue;
    }
    out += OD_T("\\U+");
    for (int shift = 12; shift >= 0; shift -= 4) out += OdChar(kHex[(c >> shift) & 0xF]);
  }
  return out;
}

OdString odMTextToCodePageForm(const OdString& contents, OdDbDatabase* database)
{
  const int page = OdDbAccess::codePage(database);
  return page == 0 ? contents : withEscapes(contents, page);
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

namespace
{
// The next font code of the wide contents at or after from, as nextFontCode finds it in bytes.
int findPair(const OdString& contents, OdChar second, int from)
{
  for (int i = from; i + 1 < contents.getLength(); ++i)
    if (contents[i] == OdChar('\\') && contents[i + 1] == second) return i;
  return -1;
}
int nextWideFontCode(const OdString& contents, int from)
{
  const int lower = findPair(contents, OdChar('f'), from);
  return lower >= 0 ? lower : findPair(contents, OdChar('F'), from);
}

// Appends the characters [from, to) of the contents in the code page; false when one of them
// has no code there.
bool appendEncoded(std::string& bytes, const OdString& contents, int from, int to, int page)
{
  for (int i = from; i < to; ++i) {
    OdUInt16 code = 0;
    if (contents[i] >= 0x80 && OdCodePageMapper::toMultiByteChar(contents[i], OdCodePageId(page), code) != eOk)
      return false;
  }
  if (to > from) odCodePageWideToNarrow(contents.c_str() + from, to - from, page, bytes);
  return true;
}

OdString fontCodePageForm(const OdString& contents, OdDbDatabase* database, const OdDbObjectId& textStyle)
{
  const int drawingPage = OdDbAccess::codePage(database);
  if (drawingPage == 0 || contents.isEmpty()) return contents;
  // The runs and their code pages exactly as odMTextContentsToUnicode reads them back.
  struct Run
  {
    int from, to, page;
  };
  OdArray<Run> runs;
  const bool fontCodes = nextWideFontCode(contents, 0) >= 0;
  if (!fontCodes) {
    if (contents.find(OD_T("\\U+")) >= 0 || contents.find(OD_T("\\M+")) >= 0)
      return odMTextToCodePageForm(contents, database);
    OdDbTextStyleTableRecordPtr style = openStyle(database, textStyle);
    const OdString bigFont = style.isNull() ? OdString() : style->bigFontFileName();
    const int bigPage = bigFont.isEmpty() ? 0 : OdCodePageMapper::bigFontCodePageId(bigFont.c_str());
    if (bigPage == 0 || bigPage == drawingPage) return odMTextToCodePageForm(contents, database);
    runs.append(Run{0, contents.getLength(), bigPage});
  } else {
    int at = 0;
    while (at < contents.getLength()) {
      const int code = nextWideFontCode(contents, at);
      if (code < 0) {
        runs.append(Run{at, contents.getLength(), drawingPage});
        break;
      }
      runs.append(Run{at, code, drawingPage});
      const int brace = contents.find(OdChar('}'), code);
      const int following = nextWideFontCode(contents, code + 2);
      int end = brace < 0 ? contents.getLength() : brace + 1;
      if (following >= 0 && (brace < 0 || following <= brace)) end = following;
      // The code's character set, read from its ASCII text up to the first ";".
      std::string fontCode;
      for (int i = code; i < end && contents[i] < 0x80 && contents[i] != OdChar(';'); ++i) fontCode += char(contents[i]);
      int page = odFontCodeCodepage(fontCode.c_str());
      if (page == 0) page = drawingPage;
      runs.append(Run{code, end, page});
      at = end;
    }
  }
  bool ownPageOnly = true;
  for (const Run& run : runs) ownPageOnly = ownPageOnly && run.page == drawingPage;
  if (ownPageOnly) return odMTextToCodePageForm(contents, database);
  // Each run in its own code page; the result is those bytes as the drawing's code page reads
  // them, so that the file holds the bytes of the font's code page.
  std::string bytes;
  bool encoded = true;
  for (const Run& run : runs) encoded = encoded && appendEncoded(bytes, contents, run.from, run.to, run.page);
  if (encoded) {
    const OdString asRead = decoded(bytes, 0, bytes.size(), drawingPage);
    std::string again;
    odCodePageWideToNarrow(asRead.c_str(), asRead.getLength(), drawingPage, again);
    if (again == bytes) return asRead;
  }
  // A character the font's code page lacks, or bytes the drawing's code page does not carry
  // unchanged: every character past ASCII as its escape, which reads back the same.
  return withEscapes(contents, 0);
}
}  // namespace

void toCodePageText(OdString& out, const OdString& contents, OdDbDatabase* database, const OdDbObjectId& textStyle)
{
  out = fontCodePageForm(contents, database, textStyle);
}
