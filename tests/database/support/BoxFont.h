// A test font of square glyphs and the font services that hand it to every text style, for
// tests that measure or draw text.
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"

// Every character but the blank is a stroke box from (0, 0) to (0.8, 1) in a cell 1 wide;
// 1 above the baseline, 0.25 below.
class BoxFont : public OdFont
{
public:
  bool m_shape = true;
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

class BoxFontServices : public OdFontServices
{
public:
  OdSmartPtr<OdRxObjectImpl<BoxFont>> m_font = OdRxObjectImpl<BoxFont>::createObject();  // made with the services
  void loadStyleFonts(OdGiTextStyle& style, OdRxObject*) override { style.setFont(m_font.get()); }
  OdString fontFilePath(OdGiTextStyle&, OdRxObject*) override { return OdString(); }
  OdString bigFontFilePath(OdGiTextStyle&, OdRxObject*) override { return OdString(); }
  OdSmartPtr<OdFont> defaultFont() const override { return OdSmartPtr<OdFont>(m_font.get()); }
};

// The box font services registered in the run time from install() (once it runs) to remove().
class BoxFontInstall
{
public:
  void install()
  {
    m_fonts = OdRxObjectImpl<BoxFontServices>::createObject();
    odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), m_fonts.get());
  }
  void remove()
  {
    if (!m_fonts.isNull()) odRuntimeRegistry()->eraseByKey(odFontServicesKey());
    m_fonts.release();
  }
  BoxFontServices* services() const { return m_fonts.get(); }

private:
  OdSmartPtr<OdRxObjectImpl<BoxFontServices>> m_fonts;
};
