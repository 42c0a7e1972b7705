// The text styles of an import's fonts.
#include "import/dwf/w2d/DwfTextStyleCache.h"

#include <cmath>
#include <utility>

#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "import/dwf/w2d/DwfLineBuilder.h"
#include "import/dwf/w2d/DwfSheetTransform.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/font/OdFont.h"

namespace {
// The installed file of the face, or of the face the font configuration puts in its place.
bool faceFile(const std::u16string& face, std::u16string& file)
{
  std::u16string family;
  return !face.empty() && (platform::findTrueTypeFontFile(face.c_str(), file) ||
                           (platform::findSubstituteFontFamily(face.c_str(), family) &&
                            platform::findTrueTypeFontFile(family.c_str(), file)));
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool sameNoCase(const std::u16string& a, const char* b)
{
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (lowerAscii(a[i]) != lowerAscii(char16_t(static_cast<unsigned char>(b[i])))) return false;
  return i == a.size() && !b[i];
}

// The face without the style words a plot writes after the family ("Arial Bold", "SansSerif
// Bold Italic"): the family that is installed under its own name.
std::u16string familyOf(std::u16string face)
{
  static const char* const words[] = {"bold", "italic", "oblique", "regular", "normal"};
  for (;;) {
    const std::size_t blank = face.find_last_of(u' ');
    if (blank == std::u16string::npos || blank == 0) return face;
    bool style = false;
    for (const char* w : words) style = style || sameNoCase(face.substr(blank + 1), w);
    if (!style) return face;
    face.erase(face.find_last_not_of(u' ', blank) + 1);
  }
}

// The generic family that a logical face of Java programs names ("SansSerif", "Dialog"), or null.
const char* genericOf(const std::u16string& family)
{
  static const std::pair<const char*, const char*> names[] = {
      {"sansserif", "sans-serif"}, {"sans-serif", "sans-serif"}, {"dialog", "sans-serif"}, {"serif", "serif"},
      {"monospaced", "monospace"}, {"monospace", "monospace"}, {"dialoginput", "monospace"}};
  for (const auto& n : names)
    if (sameNoCase(family, n.first)) return n.second;
  return nullptr;
}

// The language of an East Asian face, by its character set, else by the characters of its name;
// null for any other.
const char* languageOf(const DwfFont& font)
{
  switch (font.charset) {
    case 0x80: return "ja";
    case 0x81: case 0x82: return "ko";
    case 0x86: return "zh-cn";
    case 0x88: return "zh-tw";
    default: break;
  }
  bool han = false;
  for (char16_t c : font.name) {
    if (c >= 0x3040 && c <= 0x30FF) return "ja";
    if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF)) return "ko";
    han = han || (c >= 0x3400 && c <= 0x9FFF);
  }
  return han ? "zh-cn" : nullptr;
}

// A TrueType file for the face: the face's own or its substitute, else the family's without the
// style words, else the generic family a logical face names, else for an East Asian face one
// that covers its language (the serif form for the Song and Ming faces). False when none is
// installed: the style then has no file.
bool fontFileOf(const DwfFont& font, std::u16string& file)
{
  if (faceFile(font.name, file)) return true;
  const std::u16string family = familyOf(font.name);
  if (family != font.name && faceFile(family, file)) return true;
  const char* language = languageOf(font);
  if (const char* generic = genericOf(family)) return platform::findGenericFontFile(generic, language, file);
  if (!language) return false;
  const bool serif = family.find(u'\u5B8B') != std::u16string::npos || family.find(u'\u660E') != std::u16string::npos ||
                     family.find(u"Song") != std::u16string::npos || family.find(u"Ming") != std::u16string::npos;
  return platform::findGenericFontFile(serif ? "serif" : "sans-serif", language, file);
}
}  // namespace

double DwfTextStyleCache::scale() const { return m_transform ? m_transform->scale() : 1.0; }

OdDbObjectId DwfTextStyleCache::currentStyle() const
{
  return m_current >= 0 ? m_records[size_t(m_current)].style : OdDbObjectId();
}

double DwfTextStyleCache::textHeight(double fontHeight) const
{
  const double h = fontHeight * scale();
  return m_current >= 0 ? h / m_records[size_t(m_current)].ratio : h;
}

void DwfTextStyleCache::setCurrentFont(const DwfFont& font)
{
  const auto key = std::make_tuple(font.name, font.bold, font.italic, font.flags);
  const auto known = m_byFont.find(key);
  if (known != m_byFont.end()) {
    m_current = long(known->second);
    m_db->setCurrentTextStyle(m_records[known->second].style);
    return;
  }
  OdDbSymbolTablePtr styles = m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(uniqueTableRecordName(OD_T("style"), styles.get(), int(m_records.size())));
  style->setIsShapeFile(false);
  const OdDbObjectId id = styles->add(style.get());
  m_records.push_back({font, id, 1.0});
  m_byFont[key] = m_records.size() - 1;
  m_current = long(m_records.size() - 1);
  const std::u16string& n = font.name;
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
  if (n.size() > 4 && n[n.size() - 4] == u'.' && lower(n[n.size() - 3]) == u's' && lower(n[n.size() - 2]) == u'h' &&
      lower(n[n.size() - 1]) == u'x') {
    // A shape font's file: the style draws with it, each text at its own height.
    style->setFileName(OdString(n.c_str()));
    style->setTextSize(0.0);
    style.release();
    styles.release();
    m_db->setCurrentTextStyle(id);
    return;
  }
  const auto endsIn = [&](const char16_t* extension) {
    if (n.size() <= 4 || n[n.size() - 4] != u'.') return false;
    for (size_t i = 0; i < 3; ++i)
      if (lower(n[n.size() - 3 + i]) != extension[i]) return false;
    return true;
  };
  if (endsIn(u"ttf") || endsIn(u"otf") || endsIn(u"ttc")) {
    // A font named by its file (another writer's, or a style that names no face): the style's
    // file, its face the one the file holds.
    style->setFileName(OdString(n.substr(n.find_last_of(u"/\\") + 1).c_str()));
  } else {
    // The file of the face (or of a face installed in its place), so that the style is drawn as
    // the TrueType font it names, and the face itself.
    std::u16string file;
    if (!font.name.empty() && fontFileOf(font, file))
      style->setFileName(OdString(file.substr(file.find_last_of(u'/') + 1).c_str()));
    // After the file, which clears the face.
    style->setFont(OdString(font.name.c_str()), font.bold, font.italic, font.charset, font.pitch | font.family);
  }
  if (!(font.flags & 0x2000)) {
    // The text's own box gives its shape under flag 0x2000; otherwise the font does.
    if (font.widthScale > 0) style->setXScale(font.widthScale / 1024.0);
    style->setObliquingAngle(font.oblique * 6.283185307179586 / 65536.0);
    style->setIsVertical((font.flags & 0x1) != 0);
    style->setIsBackwards((font.flags & 0x2) != 0);
    style->setIsUpsideDown((font.flags & 0x4) != 0);
  }
  style.release();
  styles.release();
  calibrateHeight(m_records.back());
  m_db->setCurrentTextStyle(id);
}

void DwfTextStyleCache::calibrateHeight(Record& record)
{
  const double target = std::fabs(double(record.font.height)) * scale();
  OdDbTextStyleTableRecordPtr style = record.style.openObject(OdDbObject::kForWrite);
  style->setTextSize(100.0);
  OdGiTextStyle gi;
  odDbGetGiTextStyle(record.style, gi);
  const OdFont* font = gi.getFont();
  double ratio = 1.0;
  if (font && font->aboveHeight() > 0.0) {
    const double r = (font->fullHeight() - font->internalLeading()) / font->aboveHeight();
    if (r > 0.0 && std::isfinite(r)) ratio = r;
  }
  record.ratio = ratio;
  style->setTextSize(target / ratio);
}
