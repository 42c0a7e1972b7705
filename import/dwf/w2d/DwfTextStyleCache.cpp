// The text styles of an import's fonts.
#include "import/dwf/w2d/DwfTextStyleCache.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "import/dwf/w2d/DwfEntityBuilder.h"
#include "platform/fonts/FontFiles.h"

OdDbObjectId DwfTextStyleCache::styleFor(const DwfFont& font)
{
  if (font.name.empty()) return m_db->getTEXTSTYLE();
  auto known = m_styles.find(font.name);
  if (known != m_styles.end()) return known->second;
  const OdString name = DwfEntityBuilder::symbolName(font.name);
  OdDbSymbolTablePtr styles = m_db->getTextStyleTableId().openObject(OdDbObject::kForWrite);
  OdDbObjectId id = styles->getAt(name);
  if (id.isNull()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(name);
    style->setFont(OdString(font.name.c_str()), font.bold, font.italic, font.charset, font.pitch | (font.family << 4));
    // The file of the face (or of the face installed in its place), so that the style is drawn
    // as the TrueType font it names.
    std::u16string file, family;
    if (platform::findTrueTypeFontFile(font.name.c_str(), file) ||
        (platform::findSubstituteFontFamily(font.name.c_str(), family) &&
         platform::findTrueTypeFontFile(family.c_str(), file)))
      style->setFileName(OdString(file.substr(file.find_last_of(u'/') + 1).c_str()));
    id = styles->add(style.get());
  }
  m_styles[font.name] = id;
  return id;
}

void DwfTextStyleCache::setCurrentFont(const DwfFont& font) { m_db->setCurrentTextStyle(styleFor(font)); }
