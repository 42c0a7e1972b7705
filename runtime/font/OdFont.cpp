// OdFont and OdFontServices: the run-time classes and the defaults of the font interface.
#include "runtime/font/OdFont.h"
#include "runtime/OdRxClass.h"
#include "runtime/font/OdFontServices.h"

// Registers the font classes and gives the optional font queries cautious defaults, so a font kind
// overrides just what it supports.
KIT_RX_DEFINE(OdFont, OdRxObject);
KIT_RX_DEFINE(OdFontServices, OdRxObject);

OdFont::~OdFont() = default;

// Both parts are virtual calls, so a subclass that changes either one changes the full height as
// well.
double OdFont::fullHeight() const { return aboveHeight() + belowDepth(); }
double OdFont::internalLeading() const { return 0.0; }
// For a text height of 10 the underline offset is -2 and the overline offset is 12.
double OdFont::underlineOffset(double textHeight) const { return -0.2 * textHeight; }
double OdFont::overlineOffset(double textHeight) const { return 1.2 * textHeight; }
bool OdFont::isShapeFont() const { return true; }
double OdFont::averageWidth() const { return 0.0; }
bool OdFont::drawsCharAlike(OdUInt16, const OdCharDrawProps&) const { return false; }
// On false the advance and the box stay untouched, so the caller must not read them.
bool OdFont::strokeBox(OdUInt16, const OdCharDrawProps&, OdGePoint2d&, OdFontPointBox&) { return false; }
void OdFont::measureChar(OdUInt16, OdGePoint2d&, OdGePoint3d*, OdGePoint3d*, const OdCharDrawProps&) {}
OdInt32 OdFont::fontTableData(OdUInt32, OdUInt32, void*, OdUInt32) const { return -1; }
bool OdFont::supportsVertical() const { return false; }
bool OdFont::isEscapeByte(OdUInt16) const { return false; }
OdInt32 OdFont::fileCodePage() const { return 0; }
bool OdFont::drawsFromAnotherFace(OdUInt16) const { return false; }
OdString& OdFont::fontDescription(OdString& description) const
{
  // Here empty() clears the text; the test for an empty text is isEmpty().
  description.empty();
  return description;
}
