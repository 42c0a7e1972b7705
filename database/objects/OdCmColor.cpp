// OdCmColor: methods, names, text forms and filing of colour values.
#include "database/objects/OdCmColor.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbObjectTexts.h"
#include "runtime/OdError.h"

#include <cstdio>
#include <string>

typedef OdCmColorValue V;

OdCmColor::OdCmColor() : m_color(OdUInt32(V::kByLayer) << 24) {}
OdCmColor::OdCmColor(const OdCmColor& other) = default;

OdCmColor::OdCmColor(const OdCmColorBase& other) : OdCmColor()
{
  *this = other;
}

OdCmColor OdCmColor::constructWithMethod(OdUInt8 method)
{
  OdCmColor c;
  c.m_color = 0;
  c.setColorMethod(method);
  return c;
}

OdCmColor& OdCmColor::operator=(const OdCmColor& other)
{
  if (this == &other) return *this;
  setColor(other.m_color);
  m_colorName = other.m_colorName;
  m_bookName = other.m_bookName;
  return *this;
}

OdCmColor& OdCmColor::operator=(const OdCmColorBase& other)
{
  if (const OdCmColor* same = dynamic_cast<const OdCmColor*>(&other)) return *this = *same;
  setColor(other.color());
  m_colorName.empty();
  m_bookName.empty();
  return *this;
}

bool OdCmColor::operator==(const OdCmColor& other) const
{
  return m_color == other.m_color && m_colorName.compare(other.m_colorName) == 0 &&
         m_bookName.compare(other.m_bookName) == 0;
}

OdUInt32 OdCmColor::color() const { return m_color; }
void OdCmColor::setColor(OdUInt32 value) { V::setColor(m_color, value); }
void OdCmColor::setColorMethod(OdUInt8 method) { V::setColorMethod(m_color, method); }
bool OdCmColor::isByAltIndex() const { return false; }

void OdCmColor::setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue) { m_color = V::rgbValue(red, green, blue); }

static void replaceByte(OdUInt32& word, int shift, OdUInt8 value)
{
  if (V::colorMethod(word) != V::kByColor) throw OdError(eNotApplicable);
  word = (word & ~(OdUInt32(0xFF) << shift)) | (OdUInt32(value) << shift);
}

void OdCmColor::setRed(OdUInt8 red) { replaceByte(m_color, 16, red); }
void OdCmColor::setGreen(OdUInt8 green) { replaceByte(m_color, 8, green); }
void OdCmColor::setBlue(OdUInt8 blue) { replaceByte(m_color, 0, blue); }

// The RGB of a true colour, or the palette's of an index colour; 0 otherwise.
static OdUInt32 rgbOf(OdUInt32 word)
{
  if (V::colorMethod(word) == V::kByColor) return word & 0xFFFFFF;
  if (V::colorMethod(word) == V::kByACI) return V::lookUpRGB(OdUInt8(V::colorIndex(word))) & 0xFFFFFF;
  return 0;
}

OdUInt8 OdCmColor::red() const { return OdUInt8(rgbOf(m_color) >> 16); }
OdUInt8 OdCmColor::green() const { return OdUInt8(rgbOf(m_color) >> 8); }
OdUInt8 OdCmColor::blue() const { return OdUInt8(rgbOf(m_color)); }
void OdCmColor::setColorIndex(OdInt16 index) { V::setColorIndex(m_color, index); }

bool OdCmColor::setNames(const OdString& colorName, const OdString& bookName)
{
  m_colorName = colorName;
  if (!colorName.isEmpty()) {
    m_bookName = bookName;
    return true;
  }
  m_bookName.empty();
  return bookName.isEmpty();
}

OdString OdCmColor::colorName() const { return m_colorName; }
OdString OdCmColor::bookName() const { return m_bookName; }

static OdString asciiText(const char* text)
{
  std::u16string wide;
  for (const char* p = text; *p; ++p) wide += char16_t(static_cast<unsigned char>(*p));
  return OdString(wide.c_str(), int(wide.size()));
}

OdString OdCmColor::colorNameForDisplay() const
{
  if (!m_colorName.isEmpty()) return m_colorName;
  char text[48];
  switch (colorMethod()) {
  case V::kByLayer: return asciiText("BYLAYER");
  case V::kByBlock: return asciiText("BYBLOCK");
  case V::kByColor:
    std::snprintf(text, sizeof text, "%d,%d,%d", red(), green(), blue());
    return asciiText(text);
  case V::kByACI:
  case V::kForeground: {
    static const char* const kNames[] = {"red", "yellow", "green", "cyan", "blue", "magenta", "white"};
    int index = colorIndex();
    if (index >= 1 && index <= 7) return asciiText(kNames[index - 1]);
    std::snprintf(text, sizeof text, "%d", index);
    return asciiText(text);
  }
  case V::kByPen:
  case V::kByDgnIndex:
    std::snprintf(text, sizeof text, "%d", colorIndex());
    return asciiText(text);
  case V::kNone: return asciiText("None");
  default: return OdString();
  }
}

OdString OdCmColor::bookAndColorName() const
{
  if (m_colorName.isEmpty()) return OdString();
  std::u16string out;
  OdString book = m_bookName.isEmpty() ? asciiText("UNNAMED") : m_bookName;
  out.append(book.c_str(), size_t(book.getLength()));
  out += u'$';
  out.append(m_colorName.c_str(), size_t(m_colorName.getLength()));
  return OdString(out.c_str(), int(out.size()));
}

bool OdCmColor::setNamesFromBookAndColorName(const OdString& text)
{
  int dollar = text.find(u'$');
  if (dollar < 0) return false;
  OdString book(text.c_str(), dollar);
  OdString name(text.c_str() + dollar + 1, text.getLength() - dollar - 1);
  if (book.compare(u"UNNAMED") == 0) book.empty();
  return setNames(name, book);
}

OdInt16 odCmCheckedColorIndex(int index) { return OdInt16(index >= 0 && index <= 257 ? index : 256); }

OdInt16 odCmCheckedColorIndex(int index, const OdDbFiler* filer, const OdDbObject* object)
{
  if (index >= 0 && index <= 257) return OdInt16(index);
  OdDbObject* reported = const_cast<OdDbObject*>(object);
  OdString value = odDbFormatMessage(eColorIndex, index);
  if (OdDbAuditInfo* audit = filer ? filer->auditInfo() : nullptr) {
    OdDbAccess::auditPrintError(audit, reported, value, odDbFormatMessage(eNot1To255ByBlockOrByLayer),
                                odDbFormatMessage(eSetTo503, 256));
    OdDbAccess::auditErrorsFound(audit, 1);
    OdDbAccess::auditErrorsFixed(audit, 1);
  } else {
    OdString text = object ? odDbObjectToStr(object) + OdString(OD_T(": ")) + value : value;
    OdDbAccess::warning(filer ? filer->database() : nullptr, text);
  }
  return 256;
}

// ---- filing --------------------------------------------------------------------------

void OdCmColor::writeDwg(OdDbDwgFiler* filer) const
{
  if (filer->fileVersion() <= kDbRelease2000) {
    filer->writeInt16(colorIndex());
    return;
  }
  filer->writeInt16(0);
  filer->writeInt32(OdInt32(m_color));
  OdUInt8 flags = 0;
  if (isByColor()) flags = OdUInt8((m_colorName.isEmpty() ? 0 : 1) | (m_bookName.isEmpty() ? 0 : 2));
  filer->writeUInt8(flags);
  if (flags & 1) filer->writeString(m_colorName);
  if (flags & 2) filer->writeString(m_bookName);
}

OdResult OdCmColor::readDwg(OdDbDwgFiler* filer, const OdDbObject* object)
{
  if (filer->fileVersion() >= kDbRelease2004Early) {
    filer->readInt16();
    m_color = OdUInt32(filer->readInt32());  // taken as stored
    OdUInt8 flags = filer->readUInt8();
    if (flags & 1) m_colorName = filer->readString();
    if (flags & 2) m_bookName = filer->readString();
    return eOk;
  }
  setColorIndex(odCmCheckedColorIndex(filer->readInt16(), filer, object));
  return eOk;
}

void OdCmColor::writeDxf(OdDbDxfFiler* filer, int n) const
{
  filer->writeInt16(62 + n, colorIndex());
  if (filer->fileVersion() >= kDbRelease2004Early && isByColor()) {
    filer->writeInt32(420 + n, OdInt32(m_color & 0xFFFFFF));
    if (!m_colorName.isEmpty()) filer->writeString(430 + n, bookAndColorName());
  }
}

OdResult OdCmColor::readDxf(OdDbDxfFiler* filer, int n, const OdDbObject* object)
{
  // Each group is optional, but only in this order.
  auto next = [filer](int wanted) {
    if (filer->atEndOfObjectData()) return false;
    if (filer->nextCode() == wanted) return true;
    filer->pushBack();
    return false;
  };
  if (next(62 + n)) setColorIndex(odCmCheckedColorIndex(filer->readInt16(), filer, object));
  if (next(420 + n)) m_color = (OdUInt32(filer->readInt32()) & 0xFFFFFF) | (OdUInt32(V::kByColor) << 24);
  if (next(430 + n)) {
    setNamesFromBookAndColorName(filer->readString());
  } else {
    m_colorName.empty();
    m_bookName.empty();
  }
  return eOk;
}
