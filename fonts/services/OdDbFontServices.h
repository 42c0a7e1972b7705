// OdDbFontServices: finds and loads the fonts of a text style. Font files are found through
// the host application services of the style's drawing (its file search, font map and
// fallback names) and loaded through the font table; what cannot be found is replaced by a
// built-in font, and every result is cached under the style's font description key.
#pragma once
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

protected:
  OdDbFontServices();
  ~OdDbFontServices() override;
};
typedef OdSmartPtr<OdDbFontServices> OdDbFontServicesPtr;

// Module start: the font table, the font classes, the class OdDbFontServices and one service
// object registered under "OdDbFontServices". Module stop undoes it in reverse order.
void odFontsModuleStart();
void odFontsModuleStop();
