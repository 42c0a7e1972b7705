// The plot settings validator: its device and media lists, each setter with good and bad
// values, the closest media, the derived fields it works out again (scale to fit, centring,
// paper image origin), a host's device extension, and the page setups of sample drawings,
// which a valid media leaves as they are.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/layouts/OdDbPlotSettingsValidator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/utilities/OdFileDependencyManager.h"
#include "platform/paper/paper_media.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "tests/database/layouts/SampleDrawingTest.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/support/test_data.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbPlotSettingsValidatorTestFile {

namespace
{
typedef OdDbPlotSettings PS;

// The size and units a canonical media name states.
bool nameSize(const char* name, double& width, double& height, int& units)
{
  // Each byte is widened to one UTF-16 unit, which is right only for ASCII; the media names used
  // here are ASCII.
  const std::string narrow(name);
  return OdPaper::parseMediaName(std::u16string(narrow.begin(), narrow.end()), width, height, units);
}

// Narrows each UTF-16 unit to one char so that a failed comparison prints readable text. It loses
// characters beyond ASCII, so use it only for names known to be plain.
std::string text(const OdString& value)
{
  std::string out;
  for (int i = 0; i < value.getLength(); ++i) out += char(value[i]);
  return out;
}
}  // namespace

// The tests share a new drawing and the validator held by its host services. The validator's
// setters take a page setup and return a result code; several of them store the new value and
// still return an error when the fields derived from it cannot be worked out, so a test often has
// to check both.
class PlotValidatorTest : public NewDrawingTest
{
protected:
  void SetUp() override
  {
    NewDrawingTest::SetUp();
    // A fatal assertion in the base SetUp returns only from that function. Without this test the
    // next line would go on with a drawing that was not made.
    if (HasFatalFailure()) return;
    // The host services own the validator; the fixture only borrows the pointer and must not
    // delete it.
    validator = drawing->real().host()->plotSettingsValidator();
    ASSERT_NE(nullptr, validator);
  }
  // Opens the layout for writing, as the setters need. ASSERT macros cannot be used in a function
  // that returns a value, so a missing layout records a failure and the caller gets a null
  // pointer.
  OdDbLayoutPtr layout(const char16_t* name)
  {
    OdDbLayoutPtr found = OdDbLayout::castFrom(database->findLayoutNamed(name).openObject(OdDbObject::kForWrite).get());
    if (found.isNull()) ADD_FAILURE() << "no layout";
    return found;
  }
  // A page setup of the drawing (on its own in the plot-settings dictionary), of model space.
  OdDbPlotSettingsPtr modelSetup()
  {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(OD_T("Sheet"));
    settings->setModelType(true);
    // Being in the dictionary gives the page setup a database. Without one the validator's setters
    // store their value but answer eNoDatabase, and the eOk checks in these tests would fail.
    settings->addToPlotSettingsDict(database);
    return settings;
  }
  // True when the drawing lists the file under that feature; any code other than eOk counts as not
  // listed.
  bool hasDependency(const char16_t* feature, const char16_t* file)
  {
    OdFileDependencyInfoPtr entry;
    return odDbFileDependencyManager(database)->getEntry(feature, file, entry, true) == eOk;
  }
  OdDbPlotSettingsValidator* validator = nullptr;
};

TEST_F(PlotValidatorTest, HostServicesHoldOneValidatorWithTheBuiltInDevices)
{
  EXPECT_EQ(validator, drawing->real().host()->plotSettingsValidator());
  OdArray<OdString> devices, styles;
  EXPECT_EQ(eOk, validator->plotDeviceList(devices));
  // The built-in devices come first and in this order; devices described by a host are added after
  // them.
  ASSERT_EQ(2u, devices.size());
  EXPECT_EQ("None", text(devices[0]));
  EXPECT_EQ("DWF6 ePlot.pc3", text(devices[1]));
  EXPECT_EQ(eOk, validator->plotStyleSheetList(styles));
  // Without a host extension no style sheet is known, so later on any sheet name but the empty one
  // is refused.
  EXPECT_TRUE(styles.isEmpty());
}

TEST_F(PlotValidatorTest, DeviceNoneGivesLetterByDefault)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None")));
  // The validator stores the internal name for the device that callers call "None", and the getter
  // translates it back.
  EXPECT_EQ("none_device", text(implOf(settings.get())->m_plotCfgName));
  EXPECT_EQ("None", text(settings->getPlotCfgName()));
  EXPECT_EQ("Letter_(8.50_x_11.00_Inches)", text(settings->getCanonicalMediaName()));
  double width = 0, height = 0, left = 0, bottom = 0, right = 0, top = 0;
  settings->getPlotPaperSize(width, height);
  settings->getPlotPaperMargins(left, bottom, right, top);
  // Paper sizes are kept in millimetres even for a media named in inches: 8.5 x 25.4 = 215.9 and
  // 11 x 25.4 = 279.4. The margins are a quarter inch, 6.35 mm.
  EXPECT_NEAR(215.9, width, 1e-9);
  EXPECT_NEAR(279.4, height, 1e-9);
  for (double margin : {left, bottom, right, top}) EXPECT_NEAR(6.35, margin, 1e-9);
  // No media was named: none is remembered.
  EXPECT_TRUE(implOf(settings.get())->m_previousMediaName.isEmpty());
  // The absent device has no configuration file, so nothing is registered for it.
  EXPECT_FALSE(hasDependency(u"Acad:PlotConfig", u"none_device"));
}

TEST_F(PlotValidatorTest, DwfDeviceRegistersItsConfigurationFile)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  // The device is found in any letter case, but the name is kept as the caller spelled it, and the
  // dependency goes by that spelling too.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("dwf6 eplot.PC3")));
  EXPECT_EQ("ANSI_A_(8.50_x_11.00_Inches)", text(settings->getCanonicalMediaName()));
  EXPECT_TRUE(hasDependency(u"Acad:PlotConfig", u"dwf6 eplot.PC3"));
  double left = 0, bottom = 0, right = 0, top = 0;
  settings->getPlotPaperMargins(left, bottom, right, top);
  // This device's margins are uneven, about 5.79 mm on the left and 17.79 mm at the top, so a
  // mix-up of sides would show.
  EXPECT_NEAR(0.2281 * 25.4, left, 1e-3);
  EXPECT_NEAR(0.70054 * 25.4, top, 1e-3);
  // Back to no device: the drawing no longer depends on the file.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None"), OD_T("ISO_A3_(420.00_x_297.00_MM)")));
  EXPECT_FALSE(hasDependency(u"Acad:PlotConfig", u"dwf6 eplot.PC3"));
  // A media passed by the caller is remembered as the previous one, unlike the default media
  // chosen in the test above.
  EXPECT_EQ("ISO_A3_(420.00_x_297.00_MM)", text(implOf(settings.get())->m_previousMediaName));
  // A device change returns to the media last chosen when the device has it.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("DWF6 ePlot.pc3")));
  // No media was passed this time: the remembered A3 sheet wins over the device's default ANSI A.
  EXPECT_EQ("ISO_A3_(420.00_x_297.00_MM)", text(settings->getCanonicalMediaName()));
}

TEST_F(PlotValidatorTest, UnknownDevicesAndMediaAreRefused)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  // A known device and media to start from, so that the refusals below have something to leave
  // unchanged.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None"), OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  struct Case
  {
    const char16_t* device;
    const char16_t* media;
  };
  // In turn: an empty device, an unknown device, an unknown media, a listed media in the wrong
  // letter case, and a media that only the other device has. Device names may vary in case,
  // canonical media names may not.
  const Case cases[] = {{u"", u""},
                        {u"Adobe PDF", u"A4"},
                        {u"None", u"A4"},
                        {u"None", u"iso_a4_(210.00_x_297.00_mm)"},
                        {u"DWF6 ePlot.pc3", u"Letter_(8.50_x_11.00_Inches)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.device) + " / " + text(c.media));
    EXPECT_EQ(eInvalidInput, validator->setPlotCfgName(settings, c.device, c.media));
    EXPECT_EQ(eInvalidInput, validator->setPlotCfgName(nullptr, c.device, c.media));
  }
  EXPECT_EQ(eInvalidInput, validator->setCanonicalMediaName(settings, OD_T("")));
  EXPECT_EQ(eInvalidInput, validator->setCanonicalMediaName(settings, OD_T("A4")));
  EXPECT_EQ(eInvalidInput, validator->setCanonicalMediaName(nullptr, OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  // The media survives every refusal (the device changed only where it was known).
  double width = 0, height = 0;
  settings->getPlotPaperSize(width, height);
  // Exact comparison is possible because a millimetre media needs no conversion.
  EXPECT_EQ(210.0, width);
  EXPECT_EQ(297.0, height);
  EXPECT_EQ("ISO_A4_(210.00_x_297.00_MM)", text(settings->getCanonicalMediaName()));
  // A page setup naming a device the validator does not know has no media list.
  implOf(settings.get())->m_plotCfgName = OD_T("Adobe PDF");
  OdArray<OdString> names;
  EXPECT_EQ(eInvalidInput, validator->canonicalMediaNameList(settings, names));
  EXPECT_TRUE(names.isEmpty());
  // Lookups that return a string report failure as an empty one, not through a code.
  EXPECT_TRUE(validator->getLocaleMediaName(settings, 0).isEmpty());
  // Units are judged against the media, and an unknown device has none, so even millimetres are
  // refused.
  EXPECT_EQ(eInvalidInput, validator->setPlotPaperUnits(settings, PS::kMillimeters));
}

TEST_F(PlotValidatorTest, CanonicalAndLocalMediaNames)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None")));
  OdArray<OdString> names;
  ASSERT_EQ(eOk, validator->canonicalMediaNameList(settings, names));
  // 46 media make 45 the last good index; 46 and -1 below probe just outside both ends.
  ASSERT_EQ(46u, names.size());
  EXPECT_EQ("Letter_(8.50_x_11.00_Inches)", text(names[0]));
  // The local name is the canonical one with its underscores shown as blanks.
  EXPECT_EQ("Letter (8.50 x 11.00 Inches)", text(validator->getLocaleMediaName(settings, 0)));
  EXPECT_EQ("Sun Standard (900.00 x 1152.00 Pixels)", text(validator->getLocaleMediaName(settings, 45)));
  EXPECT_TRUE(validator->getLocaleMediaName(settings, 46).isEmpty());
  EXPECT_TRUE(validator->getLocaleMediaName(settings, -1).isEmpty());
  EXPECT_TRUE(validator->getLocaleMediaName(nullptr, 0).isEmpty());
  // This lookup ignores letter case and answers with the listed spelling, while
  // setCanonicalMediaName wants the exact name.
  EXPECT_EQ("ISO A4 (297.00 x 210.00 MM)",
            text(validator->getLocaleMediaName(settings, OdString(u"iso_a4_(297.00_x_210.00_mm)"))));
  EXPECT_TRUE(validator->getLocaleMediaName(settings, OdString(u"A4")).isEmpty());
  EXPECT_TRUE(validator->getLocaleMediaName(settings, OdString()).isEmpty());
  EXPECT_EQ(eInvalidInput, validator->canonicalMediaNameList(nullptr, names));

  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("DWF6 ePlot.pc3")));
  // Emptied first, so that the count below is that of the second device alone.
  names.clear();
  ASSERT_EQ(eOk, validator->canonicalMediaNameList(settings, names));
  EXPECT_EQ(94u, names.size());
}

TEST_F(PlotValidatorTest, UserMediaOfDeviceNoneKeepsThePageSize)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  OdDbPlotSettingsImpl* impl = implOf(settings.get());
  // A page that keeps a size of its own under device None: the name says only that, and the size
  // comes from the width and height fields.
  impl->m_canonicalMediaName = OD_T("none_user_media");
  impl->m_paperWidth = 215.9;
  impl->m_paperHeight = 279.4;
  impl->m_plotPaperUnits = 0;
  OdArray<OdString> names;
  ASSERT_EQ(eOk, validator->canonicalMediaNameList(settings, names));
  // The page's own size is added after the 46 listed media and so has index 46.
  ASSERT_EQ(47u, names.size());
  EXPECT_EQ("none_user_media", text(names[46]));
  // The label is made from the stored size in the page's units: 215.9 / 25.4 = 8.50 and 279.4 /
  // 25.4 = 11.00 inches.
  EXPECT_EQ("Previous paper size (8.50 x 11.00 Inches)", text(validator->getLocaleMediaName(settings, 46)));
  // Leaving the page's own size for a listed media drops the extra entry.
  ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, OD_T("ISO_A2_(594.00_x_420.00_MM)")));
  names.clear();
  ASSERT_EQ(eOk, validator->canonicalMediaNameList(settings, names));
  EXPECT_EQ(46u, names.size());
}

// The DWF device takes a paper of its own size by the name plotters give it (the whole paper
// printable); other names of that form, and the device None, refuse it.
TEST_F(PlotValidatorTest, UserDefinedMediaOfTheDwfDeviceHaveTheirNamedSize)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("DWF6 ePlot.pc3")));
  const struct
  {
    // The size comes from the name itself. Inches are converted, so 11.00 x 17.00 becomes 279.4 x
    // 431.8 mm.
    const char16_t* name;
    double width, height;  // millimetres
  } good[] = {{u"UserDefinedMetric (634.00 x 301.00MM)", 634.0, 301.0},
              {u"UserDefinedImperial (11.00 x 17.00Inches)", 279.4, 431.8},
              {u"UserDefinedMetric (100.50 x 2000.25MM)", 100.5, 2000.25}};
  for (const auto& g : good) {
    SCOPED_TRACE(text(g.name));
    ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, g.name));
    // The margins start at 1 so that the zero sum below proves they were written.
    double width = 0, height = 0, left = 1, bottom = 1, right = 1, top = 1;
    settings->getPlotPaperSize(width, height);
    EXPECT_NEAR(g.width, width, 1e-9);
    EXPECT_NEAR(g.height, height, 1e-9);
    settings->getPlotPaperMargins(left, bottom, right, top);
    EXPECT_EQ(0.0, left + bottom + right + top);
    EXPECT_EQ(text(g.name), text(settings->getCanonicalMediaName()));
    OdArray<OdString> names;
    ASSERT_EQ(eOk, validator->canonicalMediaNameList(settings, names));
    // The 94 listed media and the page's own one, which is last. It replaces the one of the round
    // before, so the count stays at 95.
    EXPECT_EQ(95u, names.size()) << "the device's media and this one";
    EXPECT_EQ(text(g.name), text(names.last()));
  }
  // Each name breaks one rule: a missing height, a zero width, a third size, a unit word that does
  // not fit the prefix, a trailing blank, an exponent, or a number that is none. The last two
  // matter because common number parsers accept them.
  for (const char16_t* bad : {u"UserDefinedMetric (634.00 x MM)", u"UserDefinedMetric (0.00 x 301.00MM)",
                              u"UserDefinedMetric (634.00 x 301.00 x 5MM)", u"UserDefinedMetric (634.00 x 301.00Inches)",
                              u"UserDefinedMetric (634.00 x 301.00MM) ", u"UserDefinedImperial (11.00 x 17.00MM)",
                              u"UserDefinedMetric (1e9 x 301.00MM)", u"UserDefinedMetric (nan x 301.00MM)"}) {
    SCOPED_TRACE(text(bad));
    EXPECT_EQ(eInvalidInput, validator->setCanonicalMediaName(settings, bad));
  }
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None")));
  // A name that was good a moment ago is refused once the device is None: the form belongs to the
  // DWF device.
  EXPECT_EQ(eInvalidInput, validator->setCanonicalMediaName(settings, OD_T("UserDefinedMetric (634.00 x 301.00MM)")));
}

TEST_F(PlotValidatorTest, PaperUnitsFollowTheMedia)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None"), OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  struct Case
  {
    const char16_t* media;
    int units;
    OdResult expected;
  };
  // Units are 0 for inches, 1 for millimetres and 2 for pixels. A paper media allows either of the
  // first two whatever its name says, a pixel media only the last, and 3 and -1 lie outside the
  // range.
  const Case cases[] = {
      {u"ISO_A4_(210.00_x_297.00_MM)", 2, eInvalidInput}, {u"ISO_A4_(210.00_x_297.00_MM)", 0, eOk},
      {u"ISO_A4_(210.00_x_297.00_MM)", 1, eOk},           {u"ISO_A4_(210.00_x_297.00_MM)", 3, eInvalidInput},
      {u"ISO_A4_(210.00_x_297.00_MM)", -1, eInvalidInput}, {u"VGA_(480.00_x_640.00_Pixels)", 2, eOk},
      {u"VGA_(480.00_x_640.00_Pixels)", 0, eInvalidInput}, {u"Letter_(8.50_x_11.00_Inches)", 1, eOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(text(c.media) + " " + std::to_string(c.units));
    ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, c.media));
    // Read after the media is selected, as that call can change the units itself. A refused setter
    // must leave this value, not the one from the round before.
    const PS::PlotPaperUnits before = settings->plotPaperUnits();
    EXPECT_EQ(c.expected, validator->setPlotPaperUnits(settings, PS::PlotPaperUnits(c.units)));
    EXPECT_EQ(c.expected == eOk ? c.units : int(before), int(settings->plotPaperUnits()));
  }
  // A pixel media turns the units to pixels; a paper media turns them back by MEASUREMENT.
  ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  // The paper media selected just before makes the change of units below come from this call.
  ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, OD_T("XGA_(768.00_x_1024.00_Pixels)")));
  EXPECT_EQ(PS::kPixels, settings->plotPaperUnits());
  double width = 0, height = 0;
  settings->getPlotPaperSize(width, height);
  // A pixel media keeps its pixel counts as its size; nothing is converted to millimetres.
  EXPECT_EQ(768.0, width);
  EXPECT_EQ(1024.0, height);
  ASSERT_EQ(eOk, validator->setCanonicalMediaName(settings, OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  // The drawing's own setting decides here, not the "MM" in the media name.
  EXPECT_EQ(database->getMEASUREMENT() ? PS::kMillimeters : PS::kInches, settings->plotPaperUnits());
}

TEST_F(PlotValidatorTest, RotationTypeScaleAndFlagSetters)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None"), OD_T("ISO_A3_(420.00_x_297.00_MM)")));
  for (int rotation = 0; rotation < 4; ++rotation) {
    EXPECT_EQ(eOk, validator->setPlotRotation(settings, PS::PlotRotation(rotation)));
    EXPECT_EQ(rotation, int(settings->plotRotation()));
  }
  EXPECT_EQ(eInvalidInput, validator->setPlotRotation(settings, PS::PlotRotation(4)));
  EXPECT_EQ(eInvalidInput, validator->setPlotRotation(settings, PS::PlotRotation(-1)));
  // The last good rotation of the loop is still there, so neither refusal stored anything.
  EXPECT_EQ(3, int(settings->plotRotation()));

  struct TypeCase
  {
    bool model;
    int type;
    OdResult expected;
  };
  // Type 5 is accepted for a paper layout and refused for model space, type 2 the other way round;
  // 6 and -1 are refused wherever they are tried.
  const TypeCase types[] = {{true, 0, eOk},  {true, 1, eOk},  {true, 2, eOk},  {true, 4, eOk},
                            {true, 5, eInvalidInput},       {true, 6, eInvalidInput}, {true, -1, eInvalidInput},
                            {false, 2, eInvalidInput},      {false, 6, eInvalidInput}, {false, 0, eOk}, {false, 5, eOk}};
  OdDbLayoutPtr sheet = layout(u"Layout1");
  for (const TypeCase& c : types) {
    SCOPED_TRACE(std::to_string(c.model) + " " + std::to_string(c.type));
    OdDbPlotSettings* target = c.model ? settings.get() : sheet.get();
    const int before = int(target->plotType());
    const OdResult result = validator->setPlotType(target, PS::PlotType(c.type));
    // Paper space without a viewport of its own has no view to work from.
    if (c.expected == eOk && !c.model) {
      EXPECT_TRUE(result == eOk || result == eNullObjectId) << result;
    } else {
      EXPECT_EQ(c.expected, result);
    }
    // A type that was accepted is stored even when the call answers eNullObjectId; a refused one
    // leaves the field alone.
    EXPECT_EQ(c.expected == eOk ? c.type : before, int(target->plotType()));
  }

  // Standard scales: by type and by factor, the table searched from its top.
  ASSERT_EQ(eOk, validator->setStdScale(settings, 1.0));
  EXPECT_EQ(16, settings->stdScaleType());
  ASSERT_EQ(eOk, validator->setStdScale(settings, 0.0625));
  // 0.0625 is 1/16, found as entry 21. A factor with no entry, such as 0.3 below, is refused
  // rather than rounded to the nearest.
  EXPECT_EQ(21, settings->stdScaleType());
  EXPECT_EQ(eInvalidInput, validator->setStdScale(settings, 0.3));
  EXPECT_EQ(21, settings->stdScaleType());
  // The types tried at the edges, 33 and -1, are out of range and refused.
  EXPECT_EQ(eInvalidInput, validator->setStdScaleType(settings, 33));
  EXPECT_EQ(eInvalidInput, validator->setStdScaleType(settings, -1));
  // Choosing a type fills in all that hangs on it: entry 27 is the factor 2, so the custom scale
  // becomes 2 : 1 and the standard-scale flag stays on.
  ASSERT_EQ(eOk, validator->setStdScaleType(settings, 27));
  double factor = 0, numerator = 0, denominator = 0;
  settings->getStdScale(factor);
  settings->getCustomPrintScale(numerator, denominator);
  EXPECT_EQ(2.0, factor);
  EXPECT_EQ(2.0, numerator);
  EXPECT_EQ(1.0, denominator);
  EXPECT_TRUE(settings->useStandardScale());

  // Both parts must be above zero. NaN is among them because it compares false with everything, so
  // a check written as "refuse if <= 0" would let it in.
  const double badScales[][2] = {{0, 1}, {1, 0}, {-1, 2}, {1, -2}, {std::nan(""), 1}};
  for (const auto& scale : badScales) EXPECT_EQ(eInvalidInput, validator->setCustomPrintScale(settings, scale[0], scale[1]));
  // The refused scales must not have switched the page setup to a custom scale; the good one below
  // does.
  EXPECT_TRUE(settings->useStandardScale());
  ASSERT_EQ(eOk, validator->setCustomPrintScale(settings, 1, 50));
  settings->getCustomPrintScale(numerator, denominator);
  EXPECT_EQ(50.0, denominator);
  EXPECT_FALSE(settings->useStandardScale());
  // The flag can be turned back on by itself, without choosing a scale again.
  ASSERT_EQ(eOk, validator->setUseStandardScale(settings, true));
  EXPECT_TRUE(settings->useStandardScale());

  ASSERT_EQ(eOk, validator->setPlotCentered(settings, true));
  EXPECT_TRUE(settings->plotCentered());
  ASSERT_EQ(eOk, validator->setZoomToPaperOnUpdate(settings, true));
  EXPECT_TRUE(implOf(settings.get())->m_plotLayoutFlags & kOdDbZoomToPaperOnUpdate);
  ASSERT_EQ(eOk, validator->setPlotOrigin(settings, 3, 4));

  // The corners may come in any order: (10, -2) and (-5, 8) are sorted on each axis into a minimum
  // of (-5, -2) and a maximum of (10, 8).
  ASSERT_EQ(eOk, validator->setPlotWindowArea(settings, 10, -2, -5, 8));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  settings->getPlotWindowArea(x1, y1, x2, y2);
  EXPECT_EQ(-5.0, x1);
  EXPECT_EQ(-2.0, y1);
  EXPECT_EQ(10.0, x2);
  EXPECT_EQ(8.0, y2);

  // Every setter refuses a null page setup.
  EXPECT_EQ(eInvalidInput, validator->setPlotOrigin(nullptr, 0, 0));
  EXPECT_EQ(eInvalidInput, validator->setPlotPaperUnits(nullptr, PS::kInches));
  EXPECT_EQ(eInvalidInput, validator->setPlotRotation(nullptr, PS::k0degrees));
  EXPECT_EQ(eInvalidInput, validator->setPlotCentered(nullptr, true));
  EXPECT_EQ(eInvalidInput, validator->setPlotType(nullptr, PS::kDisplay));
  EXPECT_EQ(eInvalidInput, validator->setPlotWindowArea(nullptr, 0, 0, 1, 1));
  EXPECT_EQ(eInvalidInput, validator->setPlotViewName(nullptr, OD_T("V")));
  EXPECT_EQ(eInvalidInput, validator->setUseStandardScale(nullptr, true));
  EXPECT_EQ(eInvalidInput, validator->setCustomPrintScale(nullptr, 1, 1));
  EXPECT_EQ(eInvalidInput, validator->setCurrentStyleSheet(nullptr, OD_T("")));
  EXPECT_EQ(eInvalidInput, validator->setStdScaleType(nullptr, 0));
  EXPECT_EQ(eInvalidInput, validator->setStdScale(nullptr, 1.0));
  EXPECT_EQ(eInvalidInput, validator->setZoomToPaperOnUpdate(nullptr, true));
  EXPECT_EQ(eInvalidInput, validator->setDefaultPlotConfig(nullptr));
}

TEST_F(PlotValidatorTest, ClosestMedia)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None")));
  struct Case
  {
    double width, height;
    int units;
    // When true, the wanted size is compared with the printable area of a media instead of the
    // whole sheet.
    bool printable;
    const char* media;
    int rotation;
  };
  // A4 is found lying or standing without a turn, while 800 x 600 pixels lands on the 600 x 800
  // media turned by 90 degrees. In the last row 195 x 257 is the A4 sheet less its margins: 210 -
  // 15 and 297 - 40.
  const Case cases[] = {
      {297, 210, 1, false, "ISO_A4_(297.00_x_210.00_MM)", 0},
      {210, 297, 1, false, "ISO_A4_(210.00_x_297.00_MM)", 0},
      {11, 8.5, 0, false, "ANSI_A_(11.00_x_8.50_Inches)", 0},
      {800, 600, 2, false, "Super_VGA_(600.00_x_800.00_Pixels)", 1},
      {195, 257, 1, true, "ISO_A4_(210.00_x_297.00_MM)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.media);
    // A case can leave the page turned, so each one starts from no rotation.
    ASSERT_EQ(eOk, validator->setPlotRotation(settings, PS::k0degrees));
    // Copies, because the call writes the size and units of the media it chose back into its
    // arguments.
    double width = c.width, height = c.height;
    PS::PlotPaperUnits units = PS::PlotPaperUnits(c.units);
    ASSERT_EQ(eOk, validator->setClosestMediaName(settings, width, height, units, c.printable));
    EXPECT_EQ(c.media, text(settings->getCanonicalMediaName()));
    EXPECT_EQ(c.media, text(implOf(settings.get())->m_previousMediaName));
    EXPECT_EQ(c.rotation, int(settings->plotRotation()));
    double mediaWidth = 0, mediaHeight = 0;
    int mediaUnits = -1;
    // The expected size is read out of the media name, which spares the table a second set of
    // numbers.
    ASSERT_TRUE(nameSize(c.media, mediaWidth, mediaHeight, mediaUnits));
    EXPECT_EQ(mediaWidth, width);
    EXPECT_EQ(mediaHeight, height);
    EXPECT_EQ(mediaUnits, int(units));
  }
  double width = 1, height = 1;
  // Units outside the range are refused before any search, even with a usable size.
  PS::PlotPaperUnits units = PS::PlotPaperUnits(3);
  EXPECT_EQ(eInvalidInput, validator->setClosestMediaName(settings, width, height, units, false));
  EXPECT_EQ(eInvalidInput, validator->setClosestMediaName(nullptr, width, height, units, false));
}

TEST_F(PlotValidatorTest, ScaleToFitAndCentringFromTheActiveViewport)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  // The sheet is 297 x 210 mm with margins of 15 mm across and 40 mm up, which leaves the
  // printable 282 x 170 used below.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("None"), OD_T("ISO_A4_(297.00_x_210.00_MM)")));
  ASSERT_EQ(eOk, validator->setPlotPaperUnits(settings, PS::kMillimeters));
  ASSERT_EQ(eOk, validator->setPlotType(settings, PS::kDisplay));
  // Type 0 is scale to fit: the factor is worked out from the plotted area instead of being looked
  // up.
  ASSERT_EQ(eOk, validator->setStdScaleType(settings, 0));
  // The active viewport's field, fitted into the printable 282 x 170 mm.
  OdSmartPtr<OdDbViewportTable> table = OdDbViewportTable::castFrom(database->getViewportTableId().openObject().get());
  ASSERT_FALSE(table.isNull());
  OdDbViewportTableRecordPtr active = OdDbViewportTableRecord::castFrom(table->activeViewportId().openObject().get());
  ASSERT_FALSE(active.isNull());
  const double fieldW = active->width(), fieldH = active->height();
  ASSERT_GT(fieldW, 0.0);
  // Drawing units per millimetre for each direction. The larger one is taken so that the field
  // fits both ways; the smaller would push the other direction off the paper.
  const double denominator = std::max(fieldH / 170.0, fieldW / 282.0);
  double numerator = 0, denom = 0, factor = 0;
  settings->getCustomPrintScale(numerator, denom);
  settings->getStdScale(factor);
  EXPECT_EQ(1.0, numerator);
  EXPECT_NEAR(denominator, denom, 1e-12);
  EXPECT_NEAR(1.0 / denominator, factor, 1e-12);
  // A fitted scale still counts as a standard one, with type 0, though its factor is in no table.
  EXPECT_TRUE(settings->useStandardScale());
  EXPECT_EQ(0, settings->stdScaleType());
  // The reference point is the viewport's target: the paper image origin is its place in the field.
  const OdGePoint2d centre = active->centerPoint();
  const OdGePoint2d origin = settings->getPaperImageOrigin();
  // The field's lower left corner lies at centre minus half its size, so the target, at zero in
  // view coordinates, is half the size minus the centre away from it.
  EXPECT_NEAR(fieldW / 2.0 - centre.x, origin.x, 1e-9);
  EXPECT_NEAR(fieldH / 2.0 - centre.y, origin.y, 1e-9);

  // Centred at 1 : 1 the plot origin takes the leftover paper halved; turned, the offsets swap.
  ASSERT_EQ(eOk, validator->setCustomPrintScale(settings, 1, 1));
  // Centring overwrites the plot origin, and later changes of scale or rotation work it out again,
  // as the turned page below shows.
  ASSERT_EQ(eOk, validator->setPlotCentered(settings, true));
  double x = 0, y = 0;
  settings->getPlotOrigin(x, y);
  EXPECT_NEAR((282.0 - fieldW) / 2.0, x, 1e-9);
  EXPECT_NEAR((170.0 - fieldH) / 2.0, y, 1e-9);
  ASSERT_EQ(eOk, validator->setPlotRotation(settings, PS::k90degrees));
  settings->getPlotOrigin(x, y);
  // Turned, the sheet is 210 wide with 40 mm of margins across it, and 297 high with 15.
  EXPECT_NEAR((282.0 - fieldH) / 2.0, x, 1e-9);
  // A quarter turn lays the field's height along the 282 mm side and its width along the 170 mm
  // side.
  EXPECT_NEAR((170.0 - fieldW) / 2.0, y, 1e-9);

  // Inches: the fitted denominator counts drawing units per inch.
  ASSERT_EQ(eOk, validator->setPlotRotation(settings, PS::k0degrees));
  ASSERT_EQ(eOk, validator->setPlotPaperUnits(settings, PS::kInches));
  // The 1 : 1 scale set above ended the fit, so type 0 has to be chosen again to get a fitted
  // denominator.
  ASSERT_EQ(eOk, validator->setStdScaleType(settings, 0));
  settings->getCustomPrintScale(numerator, denom);
  EXPECT_NEAR(denominator * 25.4, denom, 1e-9);

  // The window plot: the window's size fitted.
  ASSERT_EQ(eOk, validator->setPlotPaperUnits(settings, PS::kMillimeters));
  // The window is given before the plot type is switched to it, so the fit has a window to work
  // on. Scale type 0 is still in force, and changing the plot type alone refits the scale.
  ASSERT_EQ(eOk, validator->setPlotWindowArea(settings, 0, 0, 564, 170));
  ASSERT_EQ(eOk, validator->setPlotType(settings, PS::kWindow));
  settings->getCustomPrintScale(numerator, denom);
  // 564 / 282 = 2 across and 170 / 170 = 1 up; the larger one wins.
  EXPECT_NEAR(2.0, denom, 1e-12);
}

TEST_F(PlotValidatorTest, WithoutAViewOrADatabase)
{
  // Outside a drawing the setters store and then report that there is no database.
  OdDbPlotSettingsPtr loose = OdDbPlotSettings::createObject();
  // The code tells of the derived fields that could not be worked out, not of a refusal: the
  // rotation is already stored.
  EXPECT_EQ(eNoDatabase, validator->setPlotRotation(loose, PS::k180degrees));
  EXPECT_EQ(PS::k180degrees, loose->plotRotation());
  EXPECT_EQ(eNoDatabase, validator->setPlotCfgName(loose, OD_T("None"), OD_T("ISO_A1_(841.00_x_594.00_MM)")));
  EXPECT_EQ(PS::kMillimeters, loose->plotPaperUnits());  // the media's units
  // This setter has to look the view up in a database and raises an error where the others return
  // a code, so callers must handle both.
  try {
    validator->setPlotViewName(loose, OD_T("Front"));
    ADD_FAILURE() << "no error";
  } catch (const OdError& error) {
    EXPECT_EQ(eNoDatabase, error.code());
  }

  // A paper layout without its own viewport has no view to plot from.
  OdDbLayoutPtr sheet = layout(u"Layout1");
  OdArray<OdDbObjectId> viewports;
  sheet->getViewportArray(viewports);
  // The skip ends the whole test, so the named-view checks below run only when the layout has no
  // viewports.
  if (!viewports.isEmpty()) GTEST_SKIP() << "the new drawing's layout has viewports";
  ASSERT_EQ(database->getPaperSpaceId(), sheet->getBlockTableRecordId());
  EXPECT_EQ(eNullObjectId, validator->setPlotCfgName(sheet, OD_T("None"), OD_T("ISO_A4_(210.00_x_297.00_MM)")));
  // The media is stored although the call did not answer eOk: only the part that needs a view was
  // left undone.
  EXPECT_EQ("ISO_A4_(210.00_x_297.00_MM)", text(sheet->getCanonicalMediaName()));

  // Plotting a named view the drawing lacks: the failed open's code.
  OdDbPlotSettingsPtr settings = modelSetup();
  // An unknown view name is not an error here, but it is not stored either; the failure appears
  // only when the plot type asks for the view.
  ASSERT_EQ(eOk, validator->setPlotViewName(settings, OD_T("No such view")));
  EXPECT_TRUE(settings->getPlotViewName().isEmpty());
  EXPECT_NE(eOk, validator->setPlotType(settings, PS::kView));
  EXPECT_EQ(PS::kView, settings->plotType());
}

TEST_F(PlotValidatorTest, StyleSheetsAndDefaults)
{
  OdDbPlotSettingsPtr settings = modelSetup();
  // The list of sheets is empty without a host extension, so a common name is refused. The empty
  // name means no sheet and is accepted.
  EXPECT_EQ(eInvalidInput, validator->setCurrentStyleSheet(settings, OD_T("monochrome.ctb")));
  EXPECT_EQ(eOk, validator->setCurrentStyleSheet(settings, OD_T("")));
  EXPECT_TRUE(settings->getCurrentStyleSheet().isEmpty());

  // Device, media, scale and rotation are moved off their defaults first, so that the checks after
  // the reset mean something.
  ASSERT_EQ(eOk, validator->setPlotCfgName(settings, OD_T("DWF6 ePlot.pc3"), OD_T("ISO_A1_(841.00_x_594.00_MM)")));
  ASSERT_EQ(eOk, validator->setStdScaleType(settings, 9));
  ASSERT_EQ(eOk, validator->setPlotRotation(settings, PS::k270degrees));
  ASSERT_EQ(eOk, validator->setDefaultPlotConfig(settings));
  // Width and height start at 1, so the zeros below must come from the page setup.
  double width = 1, height = 1, factor = 0;
  settings->getPlotPaperSize(width, height);
  settings->getStdScale(factor);
  EXPECT_EQ(0.0, width);
  EXPECT_EQ(0.0, height);
  EXPECT_EQ(1.0, factor);
  // The reset gives type 0 with the factor 1.0, while a newly created object has type 16 with the
  // same factor.
  EXPECT_EQ(0, settings->stdScaleType());
  EXPECT_EQ(PS::k0degrees, settings->plotRotation());
  EXPECT_EQ(PS::kDisplay, settings->plotType());
  EXPECT_EQ("None", text(settings->getPlotCfgName()));
  EXPECT_TRUE(settings->getCanonicalMediaName().isEmpty());
  EXPECT_TRUE(settings->getPlotSettingsName().isEmpty());
  EXPECT_TRUE(settings->useStandardScale());  // flags stay
}

namespace
{
// A host's description of one more device with two media, margins given on request, and two
// plot style tables.
class HostDevices : public OdDbPlotSettingsValidatorPE
{
public:
  void getDeviceList(OdArray<OdString>& names) override { names.append(OdString(u"Plotter A")); }
  // Appends the media without margins, which the validator asks for separately. Devices other than
  // its own are refused, and the name is compared as it stands, so the validator has to pass the
  // listed spelling even when its caller wrote "plotter a".
  OdResult getMediaList(const OdString& device, OdArray<MediaInfo>& media, int) override
  {
    ++mediaLoads;
    if (device != OdString(u"Plotter A")) return eInvalidInput;
    for (const char16_t* name : {u"Roll 36", u"Sheet B"}) {
      MediaInfo entry;
      entry.canonicalName = name;
      entry.localName = name;
      // Units are 0, so sizes and margins are in inches and the validator must convert them to
      // millimetres.
      entry.width = 36;
      entry.height = 48;
      entry.units = 0;
      media.append(entry);
    }
    return eOk;
  }
  // The default is the second media, which tells a validator that asks for it from one that just
  // takes the first.
  void getDefaultMediaName(const OdString&, OdString& name) override { name = u"Sheet B"; }
  OdResult getMediaMargins(const OdString&, MediaInfo& media) override
  {
    media.left = media.right = media.top = media.bottom = 0.5;
    return eOk;
  }
  void getPlotStyleSheetList(OdArray<OdString>& names) override
  {
    names.append(OdString(u"monochrome.ctb"));
    names.append(OdString(u"acad.stb"));
  }
  // Reference counting is switched off because the object lives on the test's stack; a count that
  // reached zero must not delete it.
  void addRef() override {}
  void release() override {}
  // Counts the requests for a media list, which lets the test see whether the validator used its
  // stored list.
  int mediaLoads = 0;
};
}  // namespace

TEST_F(PlotValidatorTest, HostDeviceExtension)
{
  HostDevices host;
  // The extension hangs on the class, not on one validator, so it affects each validator that
  // loads its lists while it is attached.
  OdDbPlotSettingsValidator::desc()->attachExtension(OdDbPlotSettingsValidatorPE::desc(), &host);
  struct Detach
  {
    // Detaching in a destructor also covers an early return from a failed ASSERT. Otherwise the
    // class would keep a pointer to a dead stack object into the next tests. It is declared after
    // the host, so it runs while the host still exists.
    ~Detach() { OdDbPlotSettingsValidator::desc()->detachExtension(OdDbPlotSettingsValidatorPE::desc()); }
  } detach;
  // A validator of its own keeps the host's device out of the lists of the shared one.
  OdDbPlotSettingsValidatorPtr own = OdDbPlotSettingsValidator::createObject();
  // The lists are loaded here, with the extension already attached; the other way round they could
  // lack the host's device.
  own->refreshLists(nullptr);
  OdArray<OdString> devices, styles;
  own->plotDeviceList(devices);
  // The two built-in devices keep their places and the host's one follows.
  ASSERT_EQ(3u, devices.size());
  EXPECT_EQ("Plotter A", text(devices[2]));
  own->plotStyleSheetList(styles);
  EXPECT_EQ(2u, styles.size());

  OdDbPlotSettingsPtr settings = modelSetup();
  ASSERT_EQ(eOk, own->setPlotCfgName(settings, OD_T("plotter a")));
  EXPECT_EQ("plotter a", text(implOf(settings.get())->m_plotCfgName));
  EXPECT_EQ("Sheet B", text(settings->getCanonicalMediaName()));
  double width = 0, height = 0;
  settings->getPlotPaperSize(width, height);
  // 36 inches become 914.4 mm and the half-inch margin 12.7 mm.
  EXPECT_NEAR(36 * 25.4, width, 1e-9);
  EXPECT_NEAR(0.5 * 25.4, settings->getLeftMargin(), 1e-9);
  // The media list of the current device is reused while the stored name matches it exactly.
  ASSERT_EQ(eOk, own->setPlotCfgName(settings, OD_T("Plotter A")));
  // Read after the exact spelling is stored. With "plotter a" in the page setup the count could
  // still rise on the next call.
  const int loads = host.mediaLoads;
  ASSERT_EQ(eOk, own->setCanonicalMediaName(settings, OD_T("Roll 36")));
  EXPECT_EQ(loads, host.mediaLoads);
  // Exact case is needed for a host's media names too.
  EXPECT_EQ(eInvalidInput, own->setCanonicalMediaName(settings, OD_T("roll 36")));

  // Style sheets: any letter case of a listed name, stored as given, kept as a dependency.
  ASSERT_EQ(eOk, own->setCurrentStyleSheet(settings, OD_T("Monochrome.CTB")));
  EXPECT_EQ("Monochrome.CTB", text(settings->getCurrentStyleSheet()));
  EXPECT_TRUE(hasDependency(u"Acad:PlotStyle", u"Monochrome.CTB"));
  EXPECT_EQ(eInvalidInput, own->setCurrentStyleSheet(settings, OD_T("other.ctb")));
  ASSERT_EQ(eOk, own->setCurrentStyleSheet(settings, OD_T("")));
  // Clearing the sheet also takes its file off the drawing's dependencies.
  EXPECT_FALSE(hasDependency(u"Acad:PlotStyle", u"Monochrome.CTB"));
}

// ---- sample drawings -----------------------------------------------------------------------------

class PlotValidatorRealFiles : public SampleDrawingTest
{
};

namespace
{
// A copy of the paper fields by value, so that the state from before a call can still be compared
// once the layout has changed.
struct PageState
{
  OdString device, media;
  double width, height, left, bottom, right, top;
  int units, rotation, type;
};

PageState stateOf(const OdDbPlotSettings* settings)
{
  PageState state;
  state.device = settings->getPlotCfgName();
  state.media = settings->getCanonicalMediaName();
  settings->getPlotPaperSize(state.width, state.height);
  settings->getPlotPaperMargins(state.left, state.bottom, state.right, state.top);
  state.units = settings->plotPaperUnits();
  state.rotation = settings->plotRotation();
  state.type = settings->plotType();
  return state;
}

// Text is compared exactly, sizes with a tolerance: the validator works in double precision, while
// 215.9 read from single precision is off by a little under 1e-5, well within 1e-4.
void expectSame(const PageState& a, const PageState& b)
{
  EXPECT_EQ(text(a.device), text(b.device));
  EXPECT_EQ(text(a.media), text(b.media));
  // The files hold the sizes and margins in single precision.
  for (auto pair : {std::make_pair(a.width, b.width), std::make_pair(a.height, b.height), std::make_pair(a.left, b.left),
                    std::make_pair(a.bottom, b.bottom), std::make_pair(a.right, b.right), std::make_pair(a.top, b.top)})
    EXPECT_NEAR(pair.first, pair.second, 1e-4);
  EXPECT_EQ(a.units, b.units);
  EXPECT_EQ(a.rotation, b.rotation);
  EXPECT_EQ(a.type, b.type);
}
}  // namespace

// The layouts of a few samples: a page setup on a built-in device with a listed media is valid,
// and selecting its own media again changes none of its paper fields; one on a device of the
// machine that saved it ("Adobe PDF", a system printer's ".pc3") is refused and left alone.
TEST_F(PlotValidatorRealFiles, SampleLayoutsStayAsTheyAre)
{
  MC_REQUIRE_DATA();
  const char* samples[] = {"dxf/ascii/r2000/PolyLine2D.dxf", "dxf/ascii/r2010/example_2010.dxf",
                           "dxf/ascii/r2004/Surface.dxf", "dxf/ascii/r2004/text_alignments.dxf"};
  int valid = 0, recomputed = 0, refused = 0;
  for (const char* sample : samples) {
    SCOPED_TRACE(sample);
    std::ifstream in(mc_data_path(sample), std::ios::binary);
    ASSERT_TRUE(in.good()) << "missing sample";
    OdResult code = eOk;
    OdDbDatabase* db = read(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), code);
    ASSERT_NE(nullptr, db) << "not read: " << code;
    // Taken from the host of the drawing just read, so each sample is checked by its own
    // validator.
    OdDbPlotSettingsValidator* validator = drawings.back()->host()->plotSettingsValidator();
    ASSERT_NE(nullptr, validator);
    OdDbDictionaryPtr layouts = OdDbDictionary::castFrom(db->getLayoutDictionaryId(false).openObject().get());
    ASSERT_FALSE(layouts.isNull());
    for (OdDbDictionaryIteratorPtr it = layouts->newIterator(); !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
      if (layout.isNull()) continue;
      SCOPED_TRACE(text(layout->getLayoutName()));
      // Taken before any validator call, as the calls below may write to the layout.
      const PageState before = stateOf(layout);
      // Without a media name there is nothing to select again; an empty name would be refused even
      // on a built-in device.
      if (before.media.isEmpty()) continue;
      const bool builtIn = before.device == OdString(u"None") || before.device == OdString(u"DWF6 ePlot.pc3");
      OdArray<OdString> names;
      OdResult listed = eOk, result = eOk;
      // A raised error is recorded and the loop goes on with the next layout, so one bad layout
      // does not hide the others. It is left out of the counts and the comparison.
      try {
        listed = validator->canonicalMediaNameList(layout, names);
        result = validator->setCanonicalMediaName(layout, before.media);
      } catch (const OdError& error) {
        ADD_FAILURE() << "error " << error.code();
        continue;
      }
      if (builtIn) {
        EXPECT_EQ(eOk, listed);
        // A paper layout whose sheet has no viewport of its own has no view to work from.
        EXPECT_TRUE(result == eOk || result == eNullObjectId) << result;
        ++valid;
        // Counts those whose derived fields could also be worked out; the other valid layouts had
        // no view.
        if (result == eOk) ++recomputed;
      } else {
        EXPECT_EQ(eInvalidInput, listed);
        EXPECT_EQ(eInvalidInput, result);
        ++refused;
      }
      // Checked for valid and refused layouts alike: selecting the same media must change nothing,
      // and neither must a refusal.
      expectSame(before, stateOf(layout));
    }
  }
  // Lower limits on the counts keep the test from passing when the loop found no layouts or
  // skipped them all.
  EXPECT_GE(valid, 8);
  EXPECT_GE(recomputed, 4);
  EXPECT_GE(refused, 2);
  std::printf("layouts: %d valid (%d worked out again), %d refused\n", valid, recomputed, refused);
}

}  // namespace odDbPlotSettingsValidatorTestFile
}  // namespace
