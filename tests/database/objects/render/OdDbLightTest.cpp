// The light entity: its cone and lamp rules, the plan direction, the photometric part that
// copies carry (and files leave to their xrecord), bad shadow map sizes, and the saves that
// drop it or mark it.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/render/OdDbLight.h"
#include "runtime/OdError.h"
#include "database/filing/OdResBuf.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Checks a light's setters directly, then its filing through memory DWG filers and DXF text, then
// the steps around a save. The photometric part is the thread that joins them: the first lamp
// value creates it, a copy filer carries it, and for a file prepareForSave moves it to an xrecord
// from which completeLoad restores it. Tests of the save steps call the two on the implementation
// object in that order, with the save type and version given by hand.
class LightTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // The kind is the caller's choice because the light files different data by it: a copy filer
  // gets the photometric part, a file filer does not.
  OdDbDwgMemoryFilerPtr filerOf(OdDbFiler::FilerType kind)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(kind);
    filer->setDatabase(drawing->database());
    filer->setVersion(29);
    return filer;
  }
  std::unique_ptr<TestDatabase> drawing;
};

const double kDeg = M_PI / 180.0;

TEST_F(LightTest, TheConeKeepsTheFalloffAboveTheHotspotWithinItsLimits)
{
  struct Case
  {
    double hotspot, falloff, wantHotspot, wantFalloff;
  };
  // Degrees as given and as kept. In 170 and 10 both angles are moved, to 159 and 160, the upper
  // limits. In 30 and 20 the hotspot stays and the falloff is raised to one degree above it. In -5
  // and 0.5 the hotspot is lifted to 0 and the falloff to 1. The last pair is valid and stays as
  // it is.
  const Case cases[] = {{170, 10, 159, 160}, {30, 20, 30, 31}, {-5, 0.5, 0, 1}, {20, 40, 20, 40}};
  OdDbLightPtr light = OdDbLight::createObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    light->setHotspotAndFalloff(c.hotspot * kDeg, c.falloff * kDeg);
    EXPECT_NEAR(c.wantHotspot * kDeg, light->hotspotAngle(), 1e-12);
    EXPECT_NEAR(c.wantFalloff * kDeg, light->falloffAngle(), 1e-12);
  }
}

TEST_F(LightTest, LampRulesAndThePlanDirection)
{
  OdDbLightPtr light = OdDbLight::createObject();
  EXPECT_FALSE(light->hasPhotometricData());
  // Turns a thrown error into its code and a normal return into eOk, so that a refusal can be
  // compared in one line.
  auto code = [](const std::function<void()>& step) {
    try {
      step();
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  };
  // 999 lies just under the lowest temperature taken, 1000 K.
  EXPECT_EQ(eInvalidInput, code([&] { light->setLampColorTemp(999.0); }));
  // Preset 14 is refused by itself; its neighbours 13 and 15 can be set.
  EXPECT_EQ(eNotApplicable, code([&] { light->setLampColorPreset(14); }));
  EXPECT_FALSE(light->hasPhotometricData()) << "a refused value changes nothing";
  light->setLampColorTemp(6500.0);
  // The first accepted value creates the photometric part, which the two refused ones above did
  // not.
  EXPECT_TRUE(light->hasPhotometricData());
  light->setPosition(OdGePoint3d(1, 1, 0));
  light->setLightDirection(OdGeVector3d(3, 0, 5));
  // The direction (3,0,5) loses its height and becomes (1,0) in plan. The stored pair is that
  // vector turned a quarter clockwise, so the cosine is 0 and the sine -1.
  EXPECT_NEAR(0.0, light->planDirectionCos(), 1e-12);
  EXPECT_NEAR(-1.0, light->planDirectionSin(), 1e-12);
  light->setTargetLocation(OdGePoint3d(1, 1, 9));  // straight up: no plan direction
  // Target minus position is (0,0,9), with no length in plan to divide by, so the pair falls back
  // to exactly 1 and 0.
  EXPECT_EQ(1.0, light->planDirectionCos());
  EXPECT_EQ(0.0, light->planDirectionSin());
}

TEST_F(LightTest, CopiesCarryThePhotometricPartAndFilesDoNot)
{
  OdDbLightPtr light = OdDbLight::createObject();
  drawing->add(light.get());
  // Three values that differ from the defaults, so the loop can tell a carried value from a fresh
  // light's own.
  light->setWebFile(OD_T("lamp.ies"));
  light->setPhysicalIntensity(800.0);
  light->setGlyphDisplay(2);
  for (OdDbFiler::FilerType kind : {OdDbFiler::kCopyFiler, OdDbFiler::kFileFiler}) {
    SCOPED_TRACE(int(kind));
    OdDbDwgMemoryFilerPtr filer = filerOf(kind);
    light->writeDwgFields(filer.get());
    filer->rewind();
    OdDbLightPtr back = OdDbLight::createObject();
    drawing->add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    // The reader must end exactly where the writer did. This catches a photometric part that one
    // side files and the other leaves out.
    EXPECT_EQ(filer->bytes().size(), filer->tell());
    const bool copy = kind != OdDbFiler::kFileFiler;
    EXPECT_EQ(copy, back->hasPhotometricData());
    EXPECT_EQ(copy ? OdString(OD_T("lamp.ies")) : OdString(), back->webFile());
    // 1500 is what a new light answers, so the file case shows that nothing of the 800 came
    // through.
    EXPECT_EQ(copy ? 800.0 : 1500.0, back->physicalIntensity());
    EXPECT_EQ(copy ? 2 : 0, back->glyphDisplay());
  }
  const std::string text = dxfFieldsFrom(light.get(), "AcDbLight");
  EXPECT_EQ(std::string::npos, text.find("295\n")) << "a file holds no photometric block";
  OdDbLightPtr back = OdDbLight::createObject();
  // Although the writer leaves the block out, the reader takes one. Here it is appended by hand to
  // the light's own text: 295 opens it, 300 is the web file, 70 the intensity method, 40 the
  // intensity and 42 the lamp temperature.
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(),
                                   text + "295\n0\n300\nweb.ies\n 70\n1\n 40\n900\n 41\n2\n 71\n0\n 42\n4000\n"));
  EXPECT_TRUE(back->hasPhotometricData());
  EXPECT_EQ(OdString(OD_T("web.ies")), back->webFile());
  EXPECT_EQ(1, back->physicalIntensityMethod());
  EXPECT_EQ(900.0, back->physicalIntensity());
  EXPECT_EQ(4000.0, back->lampColorTemp());
}

TEST_F(LightTest, ASaveKeepsThePhotometricDataInTheXrecordThatTheLoadTakesBack)
{
  OdDbLightPtr light = OdDbLight::createObject();
  drawing->add(light.get());
  light->setPhysicalIntensity(800.0);
  light->setWebFile(OD_T("lamp.ies"));
  light->setHotspotAndFalloff(0.5, 0.75);
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(light.get());
  // Moves the photometric part into an xrecord in the light's extension dictionary, which is made
  // if need be.
  impl->prepareForSave(light.get(), 0, 29);
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(light->extensionDictionary().openObject().get());
  ASSERT_FALSE(extension.isNull());
  OdDbXrecordPtr record =
      OdDbXrecord::castFrom(extension->getAt(OD_T("ADSK_XREC_PHOTOMETRICLIGHTINFO")).openObject().get());
  ASSERT_FALSE(record.isNull());
  int groups = 0;
  bool glyph = false;
  for (OdResBufPtr item = record->rbChain(); !item.isNull(); item = item->next()) {
    ++groups;
    // Group 77 is the glyph display. It is looked for because a display of 0 must not be written.
    glyph = glyph || item->restype() == 77;
    EXPECT_NE(295, item->restype()) << "no block marker in the xrecord";
  }
  EXPECT_EQ(23, groups) << "the web file and the fields but the glyph display of 0";
  EXPECT_FALSE(glyph);
  // Both pointers are let go before the load step, which takes the record out and erases the
  // dictionary when nothing else is in it.
  extension.release();
  record.release();
  // Overwrites what the light still holds in memory, so the 800 and the file name checked below
  // can come from the xrecord alone.
  light->setPhysicalIntensity(5.0);
  light->setWebFile(OdString());
  impl->completeLoad(light.get(), 0, 29);
  EXPECT_EQ(800.0, light->physicalIntensity());
  EXPECT_EQ(OdString(OD_T("lamp.ies")), light->webFile());
  EXPECT_TRUE(light->extensionDictionary().isNull() || light->extensionDictionary().isErased())
      << "the emptied dictionary goes";
}

TEST_F(LightTest, AShadowMapSizeThatIsNoPowerOfTwoInRangeIsIgnored)
{
  // Each size fails in its own way: 100 is no power of two, 8192 is one but too large, 32 is one
  // but too small.
  for (int size : {100, 8192, 32}) {
    SCOPED_TRACE(size);
    OdDbLightPtr back = OdDbLight::createObject();
    ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbLight\n 91\n" + std::to_string(size) + "\n"));
    // The read still succeeds. A bad size is passed over and the default of 256 stays.
    EXPECT_EQ(256, back->shadowParameters().shadowMapSize());
  }
  OdDbLightPtr back = OdDbLight::createObject();
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), "100\nAcDbLight\n 91\n512\n"));
  EXPECT_EQ(512, back->shadowParameters().shadowMapSize());
  // Seeded with values the light does not hold, so the 1 and 10 below are seen to come from the
  // light's defaults; the text has no attenuation groups.
  double start = 0, end = 0;
  OdInt32 type = 0;
  bool limits = true;
  back->attenuation(type, limits, start, end);
  EXPECT_EQ(1.0, start);
  EXPECT_EQ(10.0, end);
}

// R2000 files give the version as the first 90 and the colour, packed, as a 90 after the 290
// (as the light of the example drawing's R2000 DXF: 90 1, 290 1, 90 -1023410171, index 5);
// later releases give the colour as 63.
TEST_F(LightTest, TheNinetyAfterTheOnFlagIsThePackedColour)
{
  // -1023410171 is 0xC3000005 as a signed 32-bit number: C3 on top marks an index colour and the
  // low byte is the index 5. Both texts must therefore give the same colour.
  const struct { const char* groups; OdInt16 index; } kCases[] = {
      {"100\nAcDbLight\n 90\n1\n  1\nSpotlight1\n 70\n3\n290\n1\n 90\n-1023410171\n291\n0\n", 5},
      {"100\nAcDbLight\n 90\n1\n  1\nSpotlight1\n 70\n3\n290\n1\n 63\n5\n291\n0\n", 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.groups);
    OdDbLightPtr back = OdDbLight::createObject();
    ASSERT_EQ(eOk, readDxfFieldsText(back.get(), c.groups));
    EXPECT_EQ(c.index, back->lightColor().colorIndex());
    EXPECT_TRUE(back->isOn());
    const std::string text = dxfFieldsFrom(back.get(), "AcDbLight");
    EXPECT_NE(std::string::npos, text.find("AcDbLight\n 90\n        1\n")) << text;  // the version stays 1
  }
}

TEST_F(LightTest, OldReleasesDropTheLightOrMarkIt)
{
  struct Case
  {
    int saveType;
    int version;
    bool erased;
    bool marked;
  };
  // Version and save type act together. Version 21 erases the light for save type 1 but marks it
  // for type 0; 16 erases it, 23 with type 1 marks it, and 27 leaves it as it is.
  const Case cases[] = {{0, 16, true, false}, {1, 21, true, false}, {0, 21, false, true},
                        {1, 23, false, true}, {0, 27, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.saveType) + " " + std::to_string(c.version));
    OdDbLightPtr light = OdDbLight::createObject();
    // The id outlives the erasure, so it can be asked about the light after the save step.
    const OdDbObjectId id = drawing->add(light.get());
    OdDbObjectImpl::getImpl(light.get())->prepareForSave(light.get(), c.saveType, c.version);
    EXPECT_EQ(c.erased, id.isErased());
    // An erased light has no mark to look for and no load to follow.
    if (c.erased) continue;
    // The mark is extended data under the application name ACAD.
    EXPECT_EQ(c.marked, !light->xData(OD_T("ACAD")).isNull());
    OdDbObjectImpl::getImpl(light.get())->completeLoad(light.get(), 0, c.version);
    OdResBufPtr left = light->xData(OD_T("ACAD"));
    // The chain begins with the application name itself, so a chain of one item means that the
    // name is left with no data behind it.
    EXPECT_TRUE(left.isNull() || left->next().isNull()) << "the load takes the mark back";
  }
}
}  // namespace
