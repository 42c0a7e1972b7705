// A font of box glyphs for the multiline-text tests, installed as the font services while a
// test runs: every character but the blank is a box from (0, 0) to (0.8, 1) in a cell 1 wide.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"

class MTextBoxFont : public OdFont
{
public:
  bool m_shape = false;  // false: draws like a TrueType font
  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  OdResult emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                            const OdCharDrawProps&) override
  {
    advance.set(1.0, 0.0);
    if (sink && character != u' ') {
      const OdGePoint3d box[5] = {{0, 0, 0}, {0.8, 0, 0}, {0.8, 1, 0}, {0, 1, 0}, {0, 0, 0}};
      sink->emitPolyline(5, box);
    }
    return eOk;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d&, OdGiCommonDraw*, const OdCharDrawProps&) override { return eOk; }
  double aboveHeight() const override { return 1.0; }
  double belowDepth() const override { return 0.25; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  bool containsChar(OdUInt16) const override { return true; }
  bool isShapeFont() const override { return m_shape; }
};

class MTextBoxFontServices : public OdFontServices
{
public:
  OdSmartPtr<OdRxObjectImpl<MTextBoxFont>> m_font = OdRxObjectImpl<MTextBoxFont>::createObject();
  OdSmartPtr<OdRxObjectImpl<MTextBoxFont>> m_shapeFont = OdRxObjectImpl<MTextBoxFont>::createObject();
  MTextBoxFontServices() { m_shapeFont->m_shape = true; }
  // Files named *.shx (and typeface-less names without a suffix) load the shape font.
  void loadStyleFonts(OdGiTextStyle& style, OdRxObject*) override
  {
    OdString name = style.fileName();
    name.makeLower();
    const bool shape = name.getLength() > 4 ? name.right(4) == OD_T(".shx") : !name.isEmpty();
    style.setFont(shape ? m_shapeFont.get() : m_font.get());
  }
  OdString fontFilePath(OdGiTextStyle&, OdRxObject*) override { return OdString(); }
  OdString bigFontFilePath(OdGiTextStyle&, OdRxObject*) override { return OdString(); }
  OdSmartPtr<OdFont> defaultFont() const override { return OdSmartPtr<OdFont>(m_font.get()); }
};

// Installs the box fonts for the life of the object.
class MTextFontScope
{
public:
  MTextFontScope()
  {
    m_fonts = OdRxObjectImpl<MTextBoxFontServices>::createObject();
    odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), m_fonts.get());
  }
  ~MTextFontScope() { odRuntimeRegistry()->eraseByKey(odFontServicesKey()); }
  OdSmartPtr<OdRxObjectImpl<MTextBoxFontServices>> m_fonts;
};
