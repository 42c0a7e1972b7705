// Plot settings: defaults, the configuration name, flags, the shaded-plot rules, copying,
// and DWG / DXF filing of each release.
#include <gtest/gtest.h>
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettings.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// A page setup with a value in every field.
OdDbPlotSettingsPtr filledSettings()
{
  // Like fields get different values (margins 1.5, 2.5, 3.5, 4.5), so a filer that swaps two
  // neighbours fails the comparison. The fractions are exact in binary, which lets the tests
  // compare doubles without a tolerance.
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  // Most fields are written straight into the implementation object: no setter checks them, and
  // names need not belong to a known device.
  OdDbPlotSettingsImpl* impl = implOf(settings.get());
  settings->setPlotSettingsName(OD_T("A3 sheet"));
  impl->m_plotCfgName = OD_T("DWF6 ePlot.pc3");
  impl->m_canonicalMediaName = OD_T("ISO_A3_(420.00_x_297.00_MM)");
  impl->m_previousMediaName = OD_T("ISO_A4_(210.00_x_297.00_MM)");
  impl->m_currentStyleSheet = OD_T("monochrome.ctb");
  impl->m_leftMargin = 1.5;
  impl->m_bottomMargin = 2.5;
  impl->m_rightMargin = 3.5;
  impl->m_topMargin = 4.5;
  impl->m_paperWidth = 420;
  impl->m_paperHeight = 297;
  impl->m_plotOriginX = 7;
  impl->m_plotOriginY = 8;
  impl->m_plotWindowMinX = -1;
  impl->m_plotWindowMinY = -2;
  impl->m_plotWindowMaxX = 11;
  impl->m_plotWindowMaxY = 12;
  impl->m_customScaleNumerator = 2;
  impl->m_customScaleDenominator = 3;
  impl->m_stdScale = 0.25;
  impl->m_stdScaleType = 9;
  impl->m_plotType = 4;
  impl->m_plotRotation = 3;
  impl->m_plotPaperUnits = 1;
  // The default word 0x2B0 with two more bits, 0x82B8 in all. A filer that masks the word down to
  // the bits it knows would lose 0x8000.
  impl->m_plotLayoutFlags = 0x2B0 | 0x8 | 0x8000;  // an unnamed bit travels too
  // The three shaded-plot values 2, 5 and 600 differ from the defaults 0, 2 and 300, so a test can
  // tell a value that travelled from one the receiving object had at creation.
  impl->m_shadePlot = 2;
  impl->m_shadePlotResLevel = 5;
  impl->m_shadePlotCustomDpi = 600;
  settings->setPaperImageOrigin(OdGePoint2d(0.5, 0.75));
  return settings;
}

// Compares what each filer and release carries. The shaded-plot values and the previous media name
// are left out because some filings drop them; the tests that care check those separately. Doubles
// are compared exactly, so a filer must give back the same value, not a near one.
void expectSamePlotFields(const OdDbPlotSettingsImpl* a, const OdDbPlotSettingsImpl* b)
{
  EXPECT_EQ(a->m_plotSettingsName, b->m_plotSettingsName);
  EXPECT_EQ(a->m_plotCfgName, b->m_plotCfgName);
  EXPECT_EQ(a->m_canonicalMediaName, b->m_canonicalMediaName);
  EXPECT_EQ(a->m_currentStyleSheet, b->m_currentStyleSheet);
  EXPECT_EQ(a->m_leftMargin, b->m_leftMargin);
  EXPECT_EQ(a->m_bottomMargin, b->m_bottomMargin);
  EXPECT_EQ(a->m_rightMargin, b->m_rightMargin);
  EXPECT_EQ(a->m_topMargin, b->m_topMargin);
  EXPECT_EQ(a->m_paperWidth, b->m_paperWidth);
  EXPECT_EQ(a->m_paperHeight, b->m_paperHeight);
  EXPECT_EQ(a->m_plotOriginX, b->m_plotOriginX);
  EXPECT_EQ(a->m_plotOriginY, b->m_plotOriginY);
  EXPECT_EQ(a->m_plotWindowMinX, b->m_plotWindowMinX);
  EXPECT_EQ(a->m_plotWindowMaxY, b->m_plotWindowMaxY);
  EXPECT_EQ(a->m_customScaleNumerator, b->m_customScaleNumerator);
  EXPECT_EQ(a->m_customScaleDenominator, b->m_customScaleDenominator);
  EXPECT_EQ(a->m_stdScale, b->m_stdScale);
  EXPECT_EQ(a->m_stdScaleType, b->m_stdScaleType);
  EXPECT_EQ(a->m_plotType, b->m_plotType);
  EXPECT_EQ(a->m_plotRotation, b->m_plotRotation);
  EXPECT_EQ(a->m_plotPaperUnits, b->m_plotPaperUnits);
  EXPECT_EQ(a->m_plotLayoutFlags, b->m_plotLayoutFlags);
  EXPECT_EQ(a->m_paperImageOriginX, b->m_paperImageOriginX);
  EXPECT_EQ(a->m_paperImageOriginY, b->m_paperImageOriginY);
}

// The DXF, copy and class registration tests run on this fixture; the tests written with plain
// TEST do without it.
class PlotSettingsModuleTest : public DbModuleTest
{
};
}  // namespace

TEST(PlotSettings, NewObjectCarriesTheDefaultPageSetup)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  const OdDbPlotSettingsImpl* impl = implOf(settings.get());
  // 0x2B0 is 0x200 + 0x80 + 0x20 + 0x10. The first three are the bits that the flag test below
  // ties to drawViewportsFirst, printLineweights and plotPlotStyles, which is why those getters
  // answer true further down.
  EXPECT_EQ(0x2B0, impl->m_plotLayoutFlags);
  EXPECT_EQ(OdDbPlotSettings::kLayout, settings->plotType());
  // Type and factor must agree: entry 16 of the standard scales is the factor 1.0, so the custom
  // scale beside it is 1 : 1.
  EXPECT_EQ(16, settings->stdScaleType());
  double scale = 0, numerator = 0, denominator = 0;
  settings->getStdScale(scale);
  settings->getCustomPrintScale(numerator, denominator);
  EXPECT_EQ(1.0, scale);
  EXPECT_EQ(1.0, numerator);
  EXPECT_EQ(1.0, denominator);
  // The stored name and the answered one differ: the field keeps "none_device" while the getter
  // turns it into "None". Code that compares names has to know which of the two it holds.
  EXPECT_EQ(OdString(OD_T("none_device")), impl->m_plotCfgName);
  EXPECT_EQ(OdString(OD_T("None")), settings->getPlotCfgName());
  EXPECT_EQ(OdDbPlotSettings::kAsDisplayed, settings->shadePlot());
  EXPECT_EQ(OdDbPlotSettings::kNormal, settings->shadePlotResLevel());
  EXPECT_EQ(300, settings->shadePlotCustomDPI());
  EXPECT_TRUE(settings->useStandardScale());
  EXPECT_TRUE(settings->plotPlotStyles());
  EXPECT_TRUE(settings->printLineweights());
  EXPECT_TRUE(settings->drawViewportsFirst());
  EXPECT_FALSE(settings->plotCentered());
  EXPECT_FALSE(settings->modelType());
  EXPECT_TRUE(settings->getPlotViewName().isEmpty());
}

TEST(PlotSettings, ConfigurationNameNoneDeviceInAnyCaseAnswersNone)
{
  // The match ignores case but takes the whole name, so "none_device2" comes back as stored, and
  // so does a real device.
  struct Case { const char16_t* stored; const char16_t* answered; };
  for (const Case& c : {Case{u"none_device", u"None"}, Case{u"NONE_Device", u"None"},
                        Case{u"DWF6 ePlot.pc3", u"DWF6 ePlot.pc3"}, Case{u"none_device2", u"none_device2"}}) {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    implOf(settings.get())->m_plotCfgName = OdString(c.stored);
    EXPECT_EQ(OdString(c.answered), settings->getPlotCfgName());
  }
}

TEST(PlotSettings, FlagSettersSetAndClearOnlyTheirBit)
{
  struct Case
  {
    // Each row ties a bit to its setter and getter through member pointers, so a new flag needs
    // only a new row.
    OdUInt16 bit;
    void (OdDbPlotSettings::*set)(bool);
    bool (OdDbPlotSettings::*get)() const;
  };
  const Case cases[] = {
      {0x1, &OdDbPlotSettings::setPlotViewportBorders, &OdDbPlotSettings::plotViewportBorders},
      {0x2, &OdDbPlotSettings::setShowPlotStyles, &OdDbPlotSettings::showPlotStyles},
      {0x8, &OdDbPlotSettings::setPlotHidden, &OdDbPlotSettings::plotHidden},
      {0x20, &OdDbPlotSettings::setPlotPlotStyles, &OdDbPlotSettings::plotPlotStyles},
      {0x40, &OdDbPlotSettings::setScaleLineweights, &OdDbPlotSettings::scaleLineweights},
      {0x80, &OdDbPlotSettings::setPrintLineweights, &OdDbPlotSettings::printLineweights},
      {0x200, &OdDbPlotSettings::setDrawViewportsFirst, &OdDbPlotSettings::drawViewportsFirst},
      {0x400, &OdDbPlotSettings::setModelType, &OdDbPlotSettings::modelType},
  };
  for (const Case& c : cases) {
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    // A reference into the object, not a copy: the checks below see what the setters do to the
    // word.
    OdUInt16& flags = implOf(settings.get())->m_plotLayoutFlags;
    const OdUInt16 before = flags;
    ((*settings).*c.set)(true);
    // The whole word is compared, so a setter that touches a neighbouring bit fails. For 0x8 the
    // word goes 0x2B0, 0x2B8, 0x2B0.
    EXPECT_EQ(OdUInt16(before | c.bit), flags) << c.bit;
    EXPECT_TRUE(((*settings).*c.get)()) << c.bit;
    ((*settings).*c.set)(false);
    // Clearing is measured against the starting word less the bit, not the starting word itself,
    // since some bits are set by default: for 0x20 the word stays 0x2B0 when set and becomes 0x290
    // when cleared.
    EXPECT_EQ(OdUInt16(before & ~c.bit), flags) << c.bit;
    EXPECT_FALSE(((*settings).*c.get)()) << c.bit;
  }
}

TEST(PlotSettings, ShadePlotModesThatNeedAnObjectTakeItOnlyWithTheId)
{
  TestDatabase db;
  // A plain object stands in as the style or preset: the setter accepts the id without asking for
  // a particular class.
  const OdDbObjectId style = db.add(newPlainObject().get());
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style));
  EXPECT_EQ(style, settings->shadePlotId());
  // Without the object mode 4 is refused and nothing changes.
  EXPECT_EQ(eInvalidInput, settings->setShadePlot(OdDbPlotSettings::kVisualStyle));
  // Both the mode and the id must survive the refusal, so the setter has to check its arguments
  // before it stores either.
  EXPECT_EQ(OdDbPlotSettings::kVisualStyle, settings->shadePlot());
  EXPECT_EQ(style, settings->shadePlotId());
  // A mode that needs no object drops the id, also when one is given.
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kWireframe, style));
  EXPECT_EQ(OdDbPlotSettings::kWireframe, settings->shadePlot());
  EXPECT_TRUE(settings->shadePlotId().isNull());
  // The id is stored again first, so that the next call shows it being dropped when no id is
  // passed at all.
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kRenderPreset, style));
  ASSERT_EQ(eOk, settings->setShadePlot(OdDbPlotSettings::kHidden));
  EXPECT_TRUE(settings->shadePlotId().isNull());
}

TEST(PlotSettings, CustomDpiNeedsTheCustomLevelAndAtLeastOneHundred)
{
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  // At the default level even a good value such as 400 is refused, and with another code than a
  // value that is too small. The level therefore has to be set to custom first.
  EXPECT_EQ(eNotApplicable, codeOf([&] { settings->setShadePlotCustomDPI(400); }));
  settings->setShadePlotResLevel(OdDbPlotSettings::kCustom);
  // 99 and 100 stand on both sides of the limit; the refused 99 leaves the default 300 in place.
  EXPECT_EQ(eInvalidInput, codeOf([&] { settings->setShadePlotCustomDPI(99); }));
  EXPECT_EQ(300, settings->shadePlotCustomDPI());
  settings->setShadePlotCustomDPI(100);
  EXPECT_EQ(100, settings->shadePlotCustomDPI());
}

TEST(PlotSettings, AccessorsCheckTheOpenMode)
{
  OdDbPlotSettingsPtr made = OdDbPlotSettings::createObject();
  TestDatabase db;
  const OdDbObjectId id = db.add(made.get());
  // The creating pointer is let go before the object is opened again by its id, so that the
  // read-only opening is the one being tested.
  made.release();
  OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
  OdDbPlotSettings* settings = static_cast<OdDbPlotSettings*>(reader.get());
  EXPECT_EQ(eOk, codeOf([&] { settings->getPlotCfgName(); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { settings->setPlotSettingsName(OD_T("x")); }));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { settings->setShadePlot(OdDbPlotSettings::kHidden); }));
}

TEST(PlotSettings, DwgRoundTripOfEachReleaseAndFilerKind)
{
  struct Case
  {
    OdDbFiler::FilerType kind;
    OdInt32 version;
    // When false, the release has no place for the values and the object read back keeps those it
    // was created with.
    bool shadeValues;  // the three shaded-plot values travel
  };
  // Releases 23, 25 and 27 go through a file filer; the copy filer stands for filing in memory,
  // which carries more than a file does.
  for (const Case& c : {Case{OdDbFiler::kFileFiler, 23, false}, Case{OdDbFiler::kFileFiler, 25, true},
                        Case{OdDbFiler::kFileFiler, 27, true}, Case{OdDbFiler::kCopyFiler, 29, true}}) {
    SCOPED_TRACE(c.version);
    OdDbPlotSettingsPtr settings = filledSettings();
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(c.kind, c.version);
    settings->writeDwgFields(filer.get());
    // One recording filer serves both directions: the items written are played back from the start
    // in the same order.
    filer->rewind();
    OdDbPlotSettingsPtr back = OdDbPlotSettings::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(filer->size(), size_t(filer->tell()));  // every item read, in step
    expectSamePlotFields(implOf(settings.get()), implOf(back.get()));
    // With release 23 nothing is read for these three, so the new object's 0, 2 and 300 remain;
    // otherwise the 2, 5 and 600 of filledSettings arrive.
    EXPECT_EQ(c.shadeValues ? 2 : 0, back->shadePlot());
    EXPECT_EQ(c.shadeValues ? 5 : 2, back->shadePlotResLevel());
    EXPECT_EQ(c.shadeValues ? 600 : 300, back->shadePlotCustomDPI());
    // Only the in-memory filers carry the medium last chosen.
    EXPECT_EQ(c.kind != OdDbFiler::kFileFiler, implOf(back.get())->m_previousMediaName == implOf(settings.get())->m_previousMediaName);
  }
}

TEST(PlotSettings, DwgCarriesThePlotViewAsANameBeforeR2004AndTheShadeObjectFromR2007)
{
  TestDatabase db;
  const OdDbObjectId shade = db.add(newPlainObject().get());
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  settings->setShadePlot(OdDbPlotSettings::kVisualStyle, shade);
  // The extra items are counted against release 23: three more for the shaded-plot values in
  // release 25, and a fourth for the object id in 27. The plot view adds nothing to the count,
  // being one item either as a name or as an id.
  struct Case { OdInt32 version; size_t extra; bool shadeId; };
  size_t oldSize = 0;
  for (const Case& c : {Case{23, 0, false}, Case{25, 3, false}, Case{27, 4, true}}) {
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, c.version);
    settings->writeDwgFields(filer.get());
    // The first case sets the size that the others are measured against, so release 23 has to stay
    // first in the list.
    if (c.version == 23) oldSize = filer->size();
    EXPECT_EQ(oldSize + c.extra, filer->size()) << c.version;
    filer->rewind();
    OdDbPlotSettingsPtr back = OdDbPlotSettings::createObject();
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(c.shadeId, back->shadePlotId() == shade) << c.version;
  }
}

namespace
{
TEST_F(PlotSettingsModuleTest, DxfWritesTheShadedPlotGroupsByRelease)
{
  TestDatabase db;
  const OdDbObjectId shade = db.add(newPlainObject().get());
  // withId says whether a shade object is set before writing, groups333 whether its group is then
  // expected. Group 333 needs both release 27 and an id: release 23 leaves it out even with the id
  // set.
  struct Case { int version; bool shadeGroups; bool withId; bool groups333; };
  for (const Case& c : {Case{23, false, true, false}, Case{27, true, false, false}, Case{27, true, true, true}}) {
    OdDbPlotSettingsPtr settings = filledSettings();
    // This also replaces the mode 2 of filledSettings, which goes without an object.
    if (c.withId) settings->setShadePlot(OdDbPlotSettings::kVisualStyle, shade);
    TestFiling out = makeAsciiFiling(c.version);
    settings->writeDxfFields(out.filer.get());
    // Carriage returns are removed so that the searches below can use plain line ends.
    const std::string groups = withoutCr(out.bytes());
    EXPECT_NE(std::string::npos, groups.find("100\nAcDbPlotSettings\n")) << c.version;
    EXPECT_NE(std::string::npos, groups.find("  2\nDWF6 ePlot.pc3\n")) << c.version;
    // The blank before the code is part of the search, as ASCII DXF pads short group codes; it
    // keeps a longer code ending in 76 from matching.
    EXPECT_EQ(c.shadeGroups, groups.find(" 76\n") != std::string::npos) << c.version;
    EXPECT_EQ(c.shadeGroups, groups.find(" 78\n") != std::string::npos) << c.version;
    EXPECT_EQ(c.groups333, groups.find("333\n") != std::string::npos) << c.version;
    // The flags come after the scale and before the units.
    EXPECT_LT(groups.find("143\n"), groups.find(" 70\n"));
    EXPECT_LT(groups.find(" 70\n"), groups.find(" 72\n"));
  }
}

TEST_F(PlotSettingsModuleTest, DxfRoundTripKeepsEveryFieldAndSkipsUnknownGroups)
{
  TestDatabase db;
  OdDbPlotSettingsPtr settings = filledSettings();
  TestFiling out = makeAsciiFiling(27);
  settings->writeDxfFields(out.filer.get());
  std::string groups = out.bytes();
  // Group 999 is a DXF comment that belongs to no field: the reader has to pass over it and then
  // stop at the group 0 that follows.
  groups += "999\nsomething\n  0\nENDSEC\n";
  TestFiling in = asciiReading(groups, 27);
  OdDbPlotSettingsPtr back = OdDbPlotSettings::createObject();
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  expectSamePlotFields(implOf(settings.get()), implOf(back.get()));
  EXPECT_EQ(2, back->shadePlot());
  EXPECT_EQ(600, back->shadePlotCustomDPI());
}

TEST_F(PlotSettingsModuleTest, DxfOfAnOlderReleaseResetsTheShadedPlotValues)
{
  TestDatabase db;
  // Just a name and the flags, 688 being 0x2B0 in decimal, with no shaded-plot group at all.
  const std::string text = "100\nAcDbPlotSettings\n  1\nOld\n 70\n688\n  0\nENDSEC\n";
  TestFiling in = asciiReading(text, 23);
  OdDbPlotSettingsPtr back = OdDbPlotSettings::createObject();
  // Values other than the defaults go in first, so that the 0 and 300 below can come only from the
  // read resetting them.
  implOf(back.get())->m_shadePlot = 3;
  implOf(back.get())->m_shadePlotCustomDpi = 150;
  ASSERT_EQ(eOk, back->readDxfFields(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("Old")), back->getPlotSettingsName());
  EXPECT_EQ(0, back->shadePlot());
  EXPECT_EQ(300, back->shadePlotCustomDPI());
}

TEST_F(PlotSettingsModuleTest, CopyTakesThePlotSettingsPartOfALayoutAndRefusesOtherClasses)
{
  OdDbLayoutPtr layout = OdDbLayout::createObject();
  OdDbPlotSettingsPtr filled = filledSettings();
  // Extended data is a chain: group 1001 names the application, and the values after it, here a
  // 32-bit 7, belong to that name.
  OdResBufPtr data = OdResBuf::newRb(1001);
  data->setString(OdString(OD_T("PAGEAPP")));
  data->setNext(OdResBuf::newRbInt32(1071, 7).get());
  filled->setXData(data.get());
  // Give the layout the filled plot-settings part through a copy filer of its own.
  layout->OdDbPlotSettings::copyFrom(filled.get());
  OdDbPlotSettingsPtr copy = OdDbPlotSettings::createObject();
  // The source is of a derived class, which is allowed: only the plot-settings part is taken. An
  // object of an unrelated class or a null pointer is refused at the end of the test.
  copy->copyFrom(layout.get());
  expectSamePlotFields(implOf(filled.get()), implOf(copy.get()));
  // The extended data goes across too.
  OdResBufPtr copied = copy->xData(OdString(OD_T("PAGEAPP")));
  ASSERT_FALSE(copied.isNull());
  ASSERT_FALSE(copied->next().isNull());
  EXPECT_EQ(7, copied->next()->getInt32());
  // A copy behaves like the in-memory filers and keeps the media last chosen, which a file filer
  // drops.
  EXPECT_EQ(implOf(filled.get())->m_previousMediaName, implOf(copy.get())->m_previousMediaName);
  EXPECT_EQ(eWrongObjectType, codeOf([&] { copy->copyFrom(newPlainObject().get()); }));
  EXPECT_EQ(eNullObjectPointer, codeOf([&] { copy->copyFrom(nullptr); }));
}

TEST_F(PlotSettingsModuleTest, RegisteredWithItsClassData)
{
  OdRxClass* cls = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbPlotSettings")).get());
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(OdDbPlotSettings::desc(), cls);
  EXPECT_EQ(OdString(OD_T("PLOTSETTINGS")), cls->getDxfClassName());
  EXPECT_EQ(OdString(OD_T("ObjectDBX Classes")), cls->getApplicationName());
  EXPECT_EQ(0x8000u, cls->getProxyFlags());
  OdUInt32 maintenance = 0;
  // The release is the return value and the maintenance number comes back through the pointer.
  EXPECT_EQ(22u, cls->getDwgVersion(&maintenance));
  EXPECT_EQ(42u, maintenance);
  // Creating through the class object shows that the registration also supplies a working
  // constructor, as a reader that knows only the class name needs.
  OdRxObjectPtr made = cls->createInstance();
  ASSERT_FALSE(made.isNull());
  EXPECT_EQ(OdDbPlotSettings::desc(), made->isA());
  OdRxClass* layout = static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(OD_T("AcDbLayout")).get());
  ASSERT_NE(nullptr, layout);
  EXPECT_EQ(cls, layout->getParentClass());
  EXPECT_FALSE(OdDbLayout::castFrom(layout->createInstance().get()).isNull());
}

}  // namespace
