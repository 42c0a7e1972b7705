// A font of box glyphs for the multiline-text tests, installed as the font services while a
// test runs: every character but the blank is a box from (0, 0) to (0.8, 1) in a cell 1 wide.
#pragma once
#include "tests/database/support/BoxFont.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"
#include "tests/support/RecordingGiDraw.h"

// The box font drawing like a TrueType font unless made a shape font.
class MTextBoxFont : public BoxFont
{
public:
  MTextBoxFont() { m_shape = false; }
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

// The ink of the box glyphs of the texts a drawing hands over, and the polygons it fills: each
// character but the blank a box 0.8 wide and 1 high in a cell 1 wide, at the style's size and
// width factor, along the text's direction.
class BoxInkRecorder : public RecordingWorldDraw
{
public:
  OdGeExtents3d ink;
  std::vector<OdGePoint3d> polygonCorners;
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
            const OdChar* chars, OdInt32 length, bool raw, const OdGiTextStyle* style) override
  {
    RecordingWorldDraw::text(position, normal, direction, chars, length, raw, style);
    if (!style || !chars) return;
    const double size = style->textSize(), wide = size * style->xScale();
    const OdGeVector3d x = direction.normal(), y = normal.normal().crossProduct(x);
    if (length < 0)
      for (length = 0; chars[length]; ++length) {
      }
    for (OdInt32 i = 0; i < length; ++i) {
      if (chars[i] == ' ') continue;
      ink.addPoint(position + x * (wide * i));
      ink.addPoint(position + x * (wide * (i + 0.8)) + y * size);
    }
  }
  void polygon(OdInt32 n, const OdGePoint3d* points) override
  {
    RecordingWorldDraw::polygon(n, points);
    polygonCorners.insert(polygonCorners.end(), points, points + n);
  }
};
