// The text styles of an import's fonts.
#include "import/dwf/w2d/DwfTextStyleCache.h"

#include <cmath>

#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "import/dwf/w2d/DwfLineBuilder.h"
#include "import/dwf/w2d/DwfSheetTransform.h"
#include "platform/fonts/FontFiles.h"
#include "runtime/font/OdFont.h"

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
  // The file of the face (or of the face installed in its place), so that the style is drawn
  // as the TrueType font it names, and the face itself.
  std::u16string file, family;
  if (!font.name.empty() &&
      (platform::findTrueTypeFontFile(font.name.c_str(), file) ||
       (platform::findSubstituteFontFamily(font.name.c_str(), family) &&
        platform::findTrueTypeFontFile(family.c_str(), file))))
    style->setFileName(OdString(file.substr(file.find_last_of(u'/') + 1).c_str()));
  // After the file, which clears the face.
  style->setFont(OdString(font.name.c_str()), font.bold, font.italic, font.charset, font.pitch | font.family);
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
