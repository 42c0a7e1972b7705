// Decoding the escapes of pre-2007 texts.
#include "database/symtab/OdDbPre2007Text.h"
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectId.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdCodePageMapper.h"

namespace
{
int hexDigit(OdChar c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// count hexadecimal digits of text at i, or -1.
int hexAt(const OdString& text, int i, int count)
{
  if (i + count > text.getLength()) return -1;
  int v = 0;
  for (int k = 0; k < count; ++k) {
    const int d = hexDigit(text.getAt(i + k));
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The code page of a "\M+n" escape's digit; 0 for another digit.
OdCodePageId escapeCodePage(OdChar digit)
{
  switch (digit) {
  case '1': return kCpAnsi932;
  case '2': return kCpAnsi950;
  case '3': return kCpAnsi949;
  case '4': return kCpAnsi1361;
  case '5': return kCpAnsi936;
  default: return OdCodePageId(0);
  }
}
}  // namespace

OdChar odDbNextTextCharacter(const OdString& text, int& i)
{
  const OdChar c = text.getAt(i);
  if (c == '\\' && i + 1 < text.getLength()) {
    const OdChar kind = text.getAt(i + 1);
    if ((kind == 'U' || kind == 'u') && i + 2 < text.getLength() && text.getAt(i + 2) == '+') {
      const int code = hexAt(text, i + 3, 4);
      if (code >= 0) {
        i += 7;
        return OdChar(code);
      }
    } else if ((kind == 'M' || kind == 'm') && i + 3 < text.getLength() && text.getAt(i + 2) == '+') {
      const int code = hexAt(text, i + 4, 4);
      const OdCodePageId page = escapeCodePage(text.getAt(i + 3));
      OdChar decoded = 0;
      if (code >= 0 && page != OdCodePageId(0) &&
          OdCodePageMapper::toUnicodeChar(OdUInt16(code), page, decoded) == eOk) {
        i += 8;
        return decoded;
      }
    }
  }
  ++i;
  return c;
}

namespace
{
// The code page of a charset; the fallback for one the kit has no code page for.
OdCodePageId charsetCodePage(int charset, OdCodePageId fallback)
{
  const OdCodePageId id = OdCodePageMapper::idFromCharset(OdUInt16(charset));
  return id == kCpUndefined ? fallback : id;
}

// The code page a text style's font stores its characters in: a TrueType font's charset, else
// its big font's code page, else the drawing's.
OdCodePageId styleCodePage(const OdDbObjectId& styleId, OdCodePageId drawing)
{
  if (styleId.isNull()) return drawing;
  OdDbObjectPtr object = styleId.openObject(OdDbObject::kForRead, true);
  const OdDbTextStyleTableRecord* style = dynamic_cast<const OdDbTextStyleTableRecord*>(object.get());
  if (!style) return drawing;
  OdString typeface;
  bool bold = false, italic = false;
  int charset = 0, pitch = 0;
  style->font(typeface, bold, italic, charset, pitch);
  if (!typeface.isEmpty()) return charsetCodePage(charset, drawing);
  const OdString bigFont = style->bigFontFileName();
  const OdCodePageId big = bigFont.isEmpty() ? OdCodePageId(0) : OdCodePageMapper::bigFontCodePageId(bigFont.c_str());
  return big == OdCodePageId(0) ? drawing : big;
}

// The code page a font switch's body names: "\f" a TrueType font with "|c<charset>", "\F" a
// shape font with ",<big font>"; the drawing's when it names none.
OdCodePageId switchCodePage(OdChar kind, const OdString& body, OdCodePageId drawing)
{
  if (kind == 'f') {
    for (int i = body.find(OdChar('|')); i >= 0; i = body.find(OdChar('|'), i + 1)) {
      if (i + 2 >= body.getLength() || body.getAt(i + 1) != 'c') continue;
      int charset = 0, digits = 0;
      for (int k = i + 2; k < body.getLength() && body.getAt(k) >= '0' && body.getAt(k) <= '9'; ++k, ++digits)
        charset = charset * 10 + (body.getAt(k) - '0');
      if (digits > 0 && digits < 6) return charsetCodePage(charset, drawing);
    }
    return drawing;
  }
  int end = body.find(OdChar('|'));
  const OdString files = end < 0 ? body : body.left(end);
  const int comma = files.find(OdChar(','));
  if (comma < 0) return drawing;
  const OdString bigFont = files.mid(comma + 1);
  const OdCodePageId big = bigFont.isEmpty() ? OdCodePageId(0) : OdCodePageMapper::bigFontCodePageId(bigFont.c_str());
  return big == OdCodePageId(0) ? drawing : big;
}

// The run's characters as the bytes they were in the drawing's code page, read again in the
// font's. Runs of plain ASCII, and runs whose font uses the drawing's code page, stay.
void appendRun(OdString& out, const OdString& text, int from, int to, OdCodePageId font, OdCodePageId drawing)
{
  if (to <= from) return;
  bool ascii = true;
  for (int i = from; i < to && ascii; ++i) ascii = text.getAt(i) < 0x80;
  const std::u16string run(reinterpret_cast<const char16_t*>(text.c_str()) + from, size_t(to - from));
  if (ascii || font == drawing) {
    out += OdString(run.c_str(), int(run.size()));
    return;
  }
  std::string bytes;
  OdCodePageMapper::encodeText(drawing, reinterpret_cast<const OdChar*>(run.c_str()), run.size(), bytes);
  std::u16string recoded;
  OdCodePageMapper::decodeText(font, bytes.data(), bytes.size(), recoded);
  out += OdString(recoded.c_str(), int(recoded.size()));
}

// Each run of the text recoded from the drawing's code page to its font's: the text style's
// font at the start, a font switch's font after it up to the next switch or the end of the
// group ("}") that holds it. Switches, braces and escaped backslashes stay as they are.
OdString recodeRuns(const OdString& text, OdCodePageId style, OdCodePageId drawing)
{
  std::vector<OdCodePageId> groups;
  OdCodePageId current = style;
  OdString out;
  int runStart = 0;
  const int n = text.getLength();
  for (int i = 0; i < n;) {
    const OdChar c = text.getAt(i);
    if (c == '\\' && i + 1 < n && (text.getAt(i + 1) == 'f' || text.getAt(i + 1) == 'F')) {
      const int end = text.find(OdChar(';'), i + 2);
      if (end < 0) break;
      appendRun(out, text, runStart, i, current, drawing);
      out += text.mid(i, end + 1 - i);
      current = switchCodePage(text.getAt(i + 1), text.mid(i + 2, end - i - 2), drawing);
      i = runStart = end + 1;
    } else if (c == '\\') {
      i += 2;  // an escaped character or another switch's letter
    } else if (c == '{' || c == '}') {
      appendRun(out, text, runStart, i, current, drawing);
      out += OdString(reinterpret_cast<const char16_t*>(text.c_str()) + i, 1);
      if (c == '{') {
        groups.push_back(current);
      } else if (!groups.empty()) {
        current = groups.back();
        groups.pop_back();
      }
      runStart = ++i;
    } else {
      ++i;
    }
  }
  appendRun(out, text, runStart, n, current, drawing);
  return out;
}
}  // namespace

OdString odDbDecodePre2007Text(const OdString& stored, OdDbDatabase* database, const OdDbObjectId& textStyleId)
{
  OdString text = stored;
  if (database) {
    const OdCodePageId drawing = OdCodePageId(OdDbAccess::codePage(database));
    text = recodeRuns(stored, styleCodePage(textStyleId, drawing), drawing);
  }
  if (text.find(OdChar('\\')) < 0) return text;
  OdString decoded;
  for (int i = 0; i < text.getLength();) {
    const OdChar one[2] = {odDbNextTextCharacter(text, i), 0};
    decoded += one;
  }
  return decoded;
}
