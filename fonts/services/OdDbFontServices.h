// OdDbFontServices: finds and loads the fonts of a text style. Font files are found through
// the host application services of the style's drawing (its file search, font map and
// fallback names) and loaded through the font table; what cannot be found is replaced by a
// built-in font, and every result is cached under the style's font description key.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/font/OdFontServices.h"

class OdDbFontServices : public OdFontServices
{
public:
  KIT_RX_DECLARE(OdDbFontServices);

  // Runs under the font table's lock. A database without host services raises
  // OdError_NotThatKindOfClass; without a database nothing is searched and the style gets
  // the built-in fonts.
  void loadStyleFonts(OdGiTextStyle& style, OdRxObject* database) override;
  OdString fontFilePath(OdGiTextStyle& style, OdRxObject* database) override;
  OdString bigFontFilePath(OdGiTextStyle& style, OdRxObject* database) override;
  OdSmartPtr<OdFont> defaultFont() const override;
  // The font table's change count: it notes every change of the table and every search of the
  // host this class makes.
  OdUInt64 lookupStamp() const override;

protected:
  OdDbFontServices();
  ~OdDbFontServices() override;
};
typedef OdSmartPtr<OdDbFontServices> OdDbFontServicesPtr;

// The shape readers of linetype shapes: the number of a shape name (0 when the file has none;
// the name compares exactly) and the name of a shape number (empty when none) in the shape
// file at the path, loaded into the font table on first use. eFileInternalError when the file
// does not load as a shape file, eNotInitializedYet before the module start.
OdResult odFontsShapeNumberOfName(const OdString& path, const OdString& shapeName, OdUInt16& number);
OdResult odFontsShapeNameOfNumber(const OdString& path, OdUInt16 number, OdString& shapeName);

// Module start: the font table, the font classes, the class OdDbFontServices, one service
// object registered under "OdDbFontServices" and the shape readers above as the database's
// shape font readers. Module stop undoes it in reverse order.
void odFontsModuleStart();
void odFontsModuleStop();
