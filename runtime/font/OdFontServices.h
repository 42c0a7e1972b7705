// OdFontServices: the service that finds and loads the fonts of a text style. One object of a
// derived class is registered in the run time's registry under odFontServicesKey() by the module
// that owns the fonts; the graphics text style finds it there, so code below the fonts calls it
// without linking them.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdFont;
class OdGiTextStyle;

class OdFontServices : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFontServices);
  // Sets the style's fonts and resolved paths; `database` is the drawing the style belongs to.
  virtual void loadStyleFonts(OdGiTextStyle& style, OdRxObject* database) = 0;
  // The found path of the style's main font, or empty.
  virtual OdString fontFilePath(OdGiTextStyle& style, OdRxObject* database) = 0;
  // The found path of the style's big font, or empty.
  virtual OdString bigFontFilePath(OdGiTextStyle& style, OdRxObject* database) = 0;
  // The font table's default font.
  virtual OdSmartPtr<OdFont> defaultFont() const = 0;
  // A count that changes whenever loading a style's fonts could give another answer than
  // before (a font table changed, a font searched for afresh, what a loaded font was told):
  // fonts loaded for a description at one count may be kept for it while the count is the
  // same. 0 (the base): the services cannot tell, and loaded fonts are not kept.
  virtual OdUInt64 lookupStamp() const { return 0; }
};
typedef OdSmartPtr<OdFontServices> OdFontServicesPtr;
