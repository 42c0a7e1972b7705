// Tests of the graphics text style: setter normalisations, name rules and font loading through
// the registered font services.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace
{
const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180.0;

struct AngleCase { const char* name; double given; double stored; };
const AngleCase kAngleCases[] = {
  {"negative wraps up", -0.1, 2 * kPi - 0.1},
  {"90 degrees is too steep", 90 * kDeg, 0.0},
  {"85 degrees is kept", 1.4835298641951802, 1.4835298641951802},
  {"275 degrees is kept", 4.799655442984406, 4.799655442984406},
  {"360 degrees is upright", 2 * kPi, 0.0},
  {"370 degrees is 10", 370 * kDeg, std::fmod(370 * kDeg, 2 * kPi)},
  {"just above 85 degrees", 1.4835298641951802 + 1e-9, 0.0},
};

TEST(OdGiTextStyle, ObliquingAngleIsNormalised)
{
  for (const AngleCase& c : kAngleCases) {
    SCOPED_TRACE(c.name);
    OdGiTextStyle style;
    style.setObliquingAngle(c.given);
    EXPECT_NEAR(c.stored, style.obliquingAngle(), 1e-12);
  }
}

struct ScaleCase { const char* name; double given; double xScale; double tracking; };
const ScaleCase kScaleCases[] = {
  {"zero", 0.0, 1.0, 1.0},
  {"negative", -2.0, 1.0, 1.0},
  {"below the tracking minimum", 0.5, 0.5, 1.0},
  {"tracking minimum", 0.75, 0.75, 0.75},
  {"inside", 2.5, 2.5, 2.5},
  {"above the tracking maximum", 5.0, 5.0, 4.0},
  {"not a number", std::numeric_limits<double>::quiet_NaN(), 1.0, -1.0},
};

TEST(OdGiTextStyle, WidthFactorAndTrackingAreKeptInRange)
{
  for (const ScaleCase& c : kScaleCases) {
    SCOPED_TRACE(c.name);
    OdGiTextStyle style;
    style.setXScale(c.given);
    EXPECT_EQ(c.xScale, style.xScale());
    if (c.tracking < 0) continue;   // NaN tracking is not a case of the rule
    style.setTrackingPercent(c.given);
    EXPECT_EQ(c.tracking, style.trackingPercent());
  }
}

TEST(OdGiTextStyle, FileNameAndTrueTypeFaceExcludeEachOther)
{
  OdGiTextStyle style;
  style.setFileName(OD_T("txt"));
  style.setBigFontFileName(OD_T("bigfont.shx"));
  style.setFontsLoaded(true);
  style.setTrueTypeFont(OD_T("Arial"), true, false, 0xA1, 0x22);
  EXPECT_TRUE(style.fileName().isEmpty());
  EXPECT_TRUE(style.bigFontFileName().isEmpty());
  EXPECT_FALSE(style.isShxFont());
  EXPECT_FALSE(style.fontsLoaded());
  EXPECT_EQ(0x200A122u, style.ttfDescriptor().flags());

  style.setFontsLoaded(true);
  style.setFileName(OD_T("romans.shx"));
  EXPECT_TRUE(style.typeface().isEmpty());
  EXPECT_EQ(0u, style.ttfDescriptor().flags());
  EXPECT_TRUE(style.isShxFont());
  EXPECT_FALSE(style.fontsLoaded());
}

TEST(OdGiTextStyle, SetGoesThroughTheSettersAndUnloads)
{
  OdGiTextStyle style;
  style.setFontsLoaded(true);
  style.set(OD_T("txt"), OD_T(""), 2.5, -1.0, -80 * kDeg, 9.0, true, false, true, true, false);
  EXPECT_EQ(2.5, style.textSize());
  EXPECT_EQ(1.0, style.xScale());
  EXPECT_NEAR(280 * kDeg, style.obliquingAngle(), 1e-12);
  EXPECT_EQ(4.0, style.trackingPercent());
  EXPECT_EQ(OdGiTextStyle::kBackward | OdGiTextStyle::kVertical | OdGiTextStyle::kOverlined |
                OdGiTextStyle::kShxFont,
            style.flags());
}

// A font that reports its kind and counts its references.
class TestFont : public OdFont
{
public:
  bool m_shape = true;
  OdResult loadFromStream(OdStreamBuf*) override { return eOk; }
  OdResult emitCharGeometry(OdUInt16, OdGePoint2d&, OdGiConveyorGeometry*, const OdCharDrawProps&) override
  {
    return eOk;
  }
  OdResult drawChar(OdUInt16, OdGePoint2d&, OdGiCommonDraw*, const OdCharDrawProps&) override { return eOk; }
  double aboveHeight() const override { return 1.0; }
  double belowDepth() const override { return 0.0; }
  OdInt32 listCharacters(OdArray<OdUInt16>&) const override { return 0; }
  bool containsChar(OdUInt16) const override { return false; }
  bool isShapeFont() const override { return m_shape; }
};

// Font services that hand out one font and count the loads.
class TestFontServices : public OdFontServices
{
public:
  OdSmartPtr<OdRxObjectImpl<TestFont>> m_font = OdRxObjectImpl<TestFont>::createObject();
  int m_loads = 0;
  int m_pathQueries = 0;
  void loadStyleFonts(OdGiTextStyle& style, OdRxObject*) override
  {
    ++m_loads;
    style.setFont(m_font.get());
    style.setResolvedFontPath(OD_T("/fonts/txt.shx"));
  }
  OdString fontFilePath(OdGiTextStyle&, OdRxObject*) override
  {
    ++m_pathQueries;
    return OD_T("/fonts/found.shx");
  }
  OdString bigFontFilePath(OdGiTextStyle&, OdRxObject*) override { return OdString(); }
  OdSmartPtr<OdFont> defaultFont() const override { return OdSmartPtr<OdFont>(m_font.get()); }
};

class TextStyleFonts : public ::testing::Test
{
protected:
  GraphicsKitScope m_kit;
  OdSmartPtr<OdRxObjectImpl<TestFontServices>> m_services = OdRxObjectImpl<TestFontServices>::createObject();
  void SetUp() override { odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), m_services.get()); }
  void TearDown() override { odRuntimeRegistry()->eraseByKey(odFontServicesKey()); }
};

TEST_F(TextStyleFonts, ConstructionTakesTheDefaultFont)
{
  OdGiTextStyle style;
  EXPECT_EQ(static_cast<OdFont*>(m_services->m_font.get()), style.getFont());
  EXPECT_EQ(0.2, style.textSize());
}

// The services found are kept between styles, but a change of the registry is seen by the next.
TEST_F(TextStyleFonts, EachNewStyleTakesTheFontOfTheServicesRegisteredThen)
{
  OdGiTextStyle first;
  auto other = OdRxObjectImpl<TestFontServices>::createObject();
  odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), other.get());
  OdGiTextStyle second;
  odRuntimeRegistry()->eraseByKey(odFontServicesKey());
  OdGiTextStyle third;
  odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), m_services.get());
  OdGiTextStyle fourth;
  EXPECT_EQ(static_cast<OdFont*>(m_services->m_font.get()), first.getFont());
  EXPECT_EQ(static_cast<OdFont*>(other->m_font.get()), second.getFont());
  EXPECT_EQ(nullptr, third.getFont());
  EXPECT_EQ(static_cast<OdFont*>(m_services->m_font.get()), fourth.getFont());
}

TEST_F(TextStyleFonts, LoadFontsLoadsOnceUntilANameChanges)
{
  OdGiTextStyle style;
  style.setFileName(OD_T("txt"));
  style.loadFonts(nullptr);
  style.loadFonts(nullptr);
  EXPECT_EQ(1, m_services->m_loads);
  EXPECT_TRUE(style.fontsLoaded());
  EXPECT_TRUE(style.isShxFont());
  style.setBigFontFileName(OD_T("big.shx"));
  style.loadFonts(nullptr);
  EXPECT_EQ(2, m_services->m_loads);
}

TEST_F(TextStyleFonts, ShxFlagFollowsTheLoadedFont)
{
  m_services->m_font->m_shape = false;
  OdGiTextStyle style;
  style.setFileName(OD_T("arial.ttf"));
  style.loadFonts(nullptr);
  EXPECT_FALSE(style.isShxFont());
}

TEST_F(TextStyleFonts, PathOfAnUnloadedStyleIsAskedEveryTime)
{
  OdGiTextStyle style;
  style.setFileName(OD_T("txt"));
  EXPECT_EQ(OdString(OD_T("/fonts/found.shx")), style.fontFilePath(nullptr));
  style.fontFilePath(nullptr);
  EXPECT_EQ(2, m_services->m_pathQueries);
  style.loadFonts(nullptr);
  EXPECT_EQ(OdString(OD_T("/fonts/txt.shx")), style.fontFilePath(nullptr));
  EXPECT_EQ(2, m_services->m_pathQueries);
}

TEST_F(TextStyleFonts, CopiesHoldTheirOwnFontReferences)
{
  const int before = m_services->m_font->numRefs();
  OdGiTextStyle* original = new OdGiTextStyle;
  OdGiTextStyle copy(*original);
  OdGiTextStyle assigned;
  assigned = *original;
  assigned = assigned;
  EXPECT_EQ(before + 3, m_services->m_font->numRefs());
  delete original;
  EXPECT_EQ(before + 2, m_services->m_font->numRefs());
  EXPECT_EQ(static_cast<OdFont*>(m_services->m_font.get()), copy.getFont());
}

TEST(OdGiTextStyleServices, AnObjectThatIsNoFontServicesIsRefused)
{
  GraphicsKitScope kit;
  odRuntimeRegistry()->insertOrReplace(odFontServicesKey(), OdRxObjectImpl<TestFont>::createObject().get());
  try {
    OdGiTextStyle style;
    ADD_FAILURE() << "no error";
  } catch (const OdError_NotThatKindOfClass&) {
  }
  odRuntimeRegistry()->eraseByKey(odFontServicesKey());
}
}  // namespace
