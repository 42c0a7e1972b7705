// The render objects: the render settings and mental-ray settings, the render environment and
// the render global object: their checked setters, their one sequence in DWG and DXF (strict
// group order on reading), the save step for old releases and the lookups of the drawing.
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/render/OdDbMentalRayRenderSettings.h"
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/objects/render/OdDbRenderGlobal.h"
#include "database/objects/render/OdDbRenderLookups.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

namespace
{
// Each test gets its own new drawing. An object made by added() is sent through dxf() and
// readDxf(), or through throughDwg(), into a second object of the same class, and the two are
// compared. The filing helpers work at version 27; the tests for old releases call the save step
// directly instead.
class RenderObjectsTest : public DbModuleTest
{
protected:
  // The base set-up can fail with a fatal assertion, which leaves only the function it stands in.
  // Without the check for it, a drawing would be made on a module that did not start.
  void SetUp() override
  {
    odDwgFilersAttach();  // the DWG streams of the proxies
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
  }
  // Undoes SetUp in reverse: the drawing goes while the module still runs, and the DWG streams go
  // last. GoogleTest calls this after a failed SetUp too; drawing is then null and reset() does
  // nothing.
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
    odDwgFilersDetach();
  }
  template <class T>
  OdSmartPtr<T> added()
  {
    OdSmartPtr<T> object = T::createObject();
    drawing->add(object.get());
    return object;
  }
  // The DXF text from the first subclass marker of the class on.
  std::string dxf(const OdDbObject* object, const char* marker)
  {
    TestFiling out = makeAsciiFiling(27);
    object->writeDxfFields(out.filer.get());
    std::string text;
    // Carriage returns are dropped so that the marker search below, and the cuts made by the
    // tests, can rely on a bare newline after each line.
    for (char c : out.bytes())
      if (c != '\r') text += c;
    // The newline after the marker makes the match a whole line, so a longer class name that
    // begins the same way is not taken for it.
    const size_t at = text.find(std::string("100\n") + marker + "\n");
    // substr() throws when it is given npos, so a text without the marker is handed back whole.
    return at == std::string::npos ? text : text.substr(at);
  }
  OdResult readDxf(OdDbObject* object, const std::string& text)
  {
    // The closing 0/ENDSEC pair gives the reader a group to stop at. The text passed in must
    // therefore end on a complete group; an empty text is allowed and leaves the reader with
    // nothing but that end.
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", 27);
    return object->readDxfFields(in.filer.get());
  }
  // Writes the object to a DWG stream and reads it into into; every byte is read back.
  void throughDwg(const OdDbObject* object, OdDbObject* into)
  {
    // One filer serves both directions: it is filled, rewound and read. Kind, drawing and version
    // are set before writing, so both passes run under the same conditions. The position must end
    // at the stream's size; a field written but not read leaves it short even when the read
    // reports eOk.
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(drawing->database());
    filer->setVersion(27);
    object->writeDwgFields(filer.get());
    filer->rewind();
    EXPECT_EQ(eOk, into->readDwgFields(filer.get()));
    EXPECT_EQ(filer->bytes().size(), filer->tell());
  }
  // Fills a settings object for the round trips, with many values on the edge of what is accepted:
  // filter width 8.0 (8.5 is refused), tile size 512 (513 is refused), memory limit 128 (127 is
  // refused), a zero GI radius and equal final-gathering radii. The checks are EXPECT because
  // ASSERT cannot be used in a function that returns a value.
  OdDbMentalRayRenderSettingsPtr sample()
  {
    OdDbMentalRayRenderSettingsPtr s = added<OdDbMentalRayRenderSettings>();
    s->setName(OD_T("Draft"));
    s->setDescription(OD_T("Quick look"));
    s->setDisplayIndex(3);
    s->setBackFacesEnabled(false);
    s->setPreviewImageFileName(OD_T("draft.png"));
    EXPECT_EQ(eOk, s->setSampling(-3, 5));
    EXPECT_EQ(eOk, s->setSamplingFilter(2, 8.0, 0.0));
    // 0.1f has no exact binary form, so this channel shows whether the DXF text carries enough
    // digits to give the same float back.
    EXPECT_EQ(eOk, s->setSamplingContrastColor(0.1f, 0.0f, 1.0f, 0.25f));
    s->setShadowMode(2);
    EXPECT_EQ(eOk, s->setRayTraceDepth(1, 0, 7));
    s->setGlobalIlluminationEnabled(true);
    EXPECT_EQ(eOk, s->setGISampleCount(12));
    EXPECT_EQ(eOk, s->setGISampleRadius(0.0));
    EXPECT_EQ(eOk, s->setPhotonTraceDepth(0, 1, 2));
    EXPECT_EQ(eOk, s->setFGRayCount(7));
    s->setFGSampleRadiusState(true, false, true);
    EXPECT_EQ(eOk, s->setFGSampleRadius(1.0, 1.0));
    EXPECT_EQ(eOk, s->setEnergyMultiplier(2.5f));
    EXPECT_EQ(eOk, s->setDiagnosticGridMode(-2, 0.5f));
    s->setDiagnosticSamplesMode(true);
    s->setDiagnosticBSPMode(-2);  // files as 16 bits, sign extended
    s->setExportMIEnabled(true);
    s->setExportMIFileName(OD_T("scene.mi"));
    EXPECT_EQ(eOk, s->setTileSize(512));
    s->setTileOrder(3);
    EXPECT_EQ(eOk, s->setMemoryLimit(128));
    return s;
  }
  std::unique_ptr<TestDatabase> drawing;
};

// The table runs from top to bottom on one object, so its order matters: an accepted value comes
// before or after the refused ones, and the getters at the end show which value survived.
TEST_F(RenderObjectsTest, MentalRaySettersRefuseValuesOutOfRangeAndKeepTheOldOnes)
{
  OdDbMentalRayRenderSettingsPtr s = added<OdDbMentalRayRenderSettings>();
  struct Case
  {
    const char* what;
    OdResult result;
    // Holding the setter call as a function delays it until the loop reaches its row; a plain
    // result would run every setter while the table is built.
    std::function<OdResult()> set;
  };
  const Case cases[] = {
      {"sampling -3..5", eOk, [&] { return s->setSampling(-3, 5); }},
      {"sampling min above max", eOutOfRange, [&] { return s->setSampling(2, 1); }},
      {"sampling min -4", eOutOfRange, [&] { return s->setSampling(-4, 0); }},
      {"filter width 8.5", eOutOfRange, [&] { return s->setSamplingFilter(0, 8.5, 1.0); }},
      {"contrast 1.5", eOutOfRange, [&] { return s->setSamplingContrastColor(0.1f, 1.5f, 0.1f, 0.1f); }},
      {"ray depth -1", eOutOfRange, [&] { return s->setRayTraceDepth(0, -1, 0); }},
      {"GI count 0", eOutOfRange, [&] { return s->setGISampleCount(0); }},
      {"GI radius -1", eOutOfRange, [&] { return s->setGISampleRadius(-1.0); }},
      {"FG radii 0 and 1", eOutOfRange, [&] { return s->setFGSampleRadius(0.0, 1.0); }},
      {"FG radii 2 and 1", eOutOfRange, [&] { return s->setFGSampleRadius(2.0, 1.0); }},
      {"FG radii 1 and 1", eOk, [&] { return s->setFGSampleRadius(1.0, 1.0); }},
      {"energy 0", eOutOfRange, [&] { return s->setEnergyMultiplier(0.0f); }},
      {"grid spacing 0", eOutOfRange, [&] { return s->setDiagnosticGridMode(1, 0.0f); }},
      {"tile 3", eOutOfRange, [&] { return s->setTileSize(3); }},
      {"tile 513", eOutOfRange, [&] { return s->setTileSize(513); }},
      {"tile -1", eOutOfRange, [&] { return s->setTileSize(-1); }},
      {"tile 4", eOk, [&] { return s->setTileSize(4); }},
      {"memory 127", eOutOfRange, [&] { return s->setMemoryLimit(127); }},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.set()) << c.what;
  // The first row set -3..5. The later refusals of 2..1 and -4..0 must change neither end, so a
  // setter that stored the minimum before checking the pair would show here.
  OdInt32 minimum = 0, maximum = 0;
  s->sampling(minimum, maximum);
  EXPECT_EQ(-3, minimum);
  EXPECT_EQ(5, maximum);
  EXPECT_EQ(4, s->tileSize());
  // Nothing accepted was ever set for the memory limit or the energy multiplier, so 1048 and 1.0
  // are the values a new object starts with.
  EXPECT_EQ(1048, s->memoryLimit());
  EXPECT_FLOAT_EQ(1.0f, s->energyMultiplier());
}

TEST_F(RenderObjectsTest, MentalRaySettingsComeBackWholeThroughDwgAndDxf)
{
  OdDbMentalRayRenderSettingsPtr s = sample();
  // The target is a new object with starting values, so equality with the sample can come only
  // from what was read.
  OdDbMentalRayRenderSettingsPtr fromDwg = added<OdDbMentalRayRenderSettings>();
  throughDwg(s.get(), fromDwg.get());
  EXPECT_TRUE(*fromDwg == *s);
  // As 16 bits, -2 is 0xFFFE; read back without sign extension it would be 65534.
  EXPECT_EQ(-2, fromDwg->diagnosticBSPMode());
  OdDbMentalRayRenderSettingsPtr fromDxf = added<OdDbMentalRayRenderSettings>();
  // The text is cut at the base class marker, so it holds the base part as well as the mental-ray
  // part that follows. Starting later would lose the name, the description and the other base
  // values.
  ASSERT_EQ(eOk, readDxf(fromDxf.get(), dxf(s.get(), "AcDbRenderSettings")));
  EXPECT_TRUE(*fromDxf == *s);
  EXPECT_TRUE(fromDxf->diagnosticSamplesMode());
  float red = 0, green = 0, blue = 0, alpha = 0;
  fromDxf->samplingContrastColor(red, green, blue, alpha);
  // Compared exactly, not within a tolerance: the float must survive the way through text
  // unchanged.
  EXPECT_EQ(0.1f, red);  // the float nearest to 0.1
  EXPECT_EQ(OdString(OD_T("scene.mi")), fromDxf->exportMIFileName());
}

TEST_F(RenderObjectsTest, TheTransientFlagIsNotFiledAndTheNameComparesWithLetterCase)
{
  OdDbRenderSettingsPtr s = added<OdDbRenderSettings>();
  s->setName(OD_T("Mine"));
  s->setTransientFlag(true);
  OdDbRenderSettingsPtr back = added<OdDbRenderSettings>();
  throughDwg(s.get(), back.get());
  // The flag is true in the source and false in the copy, so the two differ until it is cleared
  // below. This shows that the comparison looks at the flag although filing leaves it out.
  EXPECT_FALSE(back->transientFlag());
  EXPECT_FALSE(*back == *s);
  s->setTransientFlag(false);
  EXPECT_TRUE(*back == *s);
  back->setName(OD_T("MINE"));
  EXPECT_FALSE(*back == *s);
}

TEST_F(RenderObjectsTest, DxfGroupsOutOfOrderOrCutShortFailWithBadSequence)
{
  OdDbMentalRayRenderSettingsPtr s = sample();
  const std::string text = dxf(s.get(), "AcDbRenderSettings");
  // Without the last two groups (the diagnostic samples mode and the energy multiplier).
  const size_t last290 = text.rfind("290\n");
  ASSERT_NE(std::string::npos, last290);
  OdDbMentalRayRenderSettingsPtr cut = added<OdDbMentalRayRenderSettings>();
  // The reader still expects a 290 group here but meets the closing 0 group, and reports that as a
  // bad sequence.
  EXPECT_EQ(eBadDxfSequence, readDxf(cut.get(), text.substr(0, last290)));
  // A failed read does not roll the object back, so a caller that gets eBadDxfSequence holds a
  // partly filled object.
  EXPECT_EQ(512, cut->tileSize());  // what came before the break is kept
  // A render settings record whose name comes before its data version.
  OdDbRenderSettingsPtr swapped = added<OdDbRenderSettings>();
  EXPECT_EQ(eBadDxfSequence, readDxf(swapped.get(), "100\nAcDbRenderSettings\n  1\nX\n 90\n2\n"));
  // Without the subclass marker nothing is read.
  OdDbRenderSettingsPtr bare = added<OdDbRenderSettings>();
  // Nothing but the end group is read, which counts as success and leaves the starting values in
  // place.
  EXPECT_EQ(eOk, readDxf(bare.get(), ""));
  EXPECT_TRUE(bare->materialsEnabled());
}

TEST_F(RenderObjectsTest, EnvironmentChecksPercentagesAndFilesOnlyTheColourChannels)
{
  OdDbRenderEnvironmentPtr e = added<OdDbRenderEnvironment>();
  // Both values lie within 0 to 100, but the near one is above the far one. The next line fails
  // for the other reason, 100.5 being over the limit.
  EXPECT_EQ(eOutOfRange, e->setFogDensity(60.0, 40.0));
  EXPECT_EQ(eOutOfRange, e->setDistances(0.0, 100.5));
  EXPECT_EQ(eOk, e->setFogDensity(0.0, 100.0));
  EXPECT_EQ(eOk, e->setDistances(10.0, 20.0));
  e->setFogColor(0xC3123456u);
  e->setEnvironmentImageEnabled(true);
  e->setEnvironmentImageFileName(OD_T("sky.jpg"));
  OdDbRenderEnvironmentPtr back = added<OdDbRenderEnvironment>();
  throughDwg(e.get(), back.get());
  // The lower three bytes, 12 34 56, come back as set, while the top byte goes in as C3 and
  // returns as C2. Code that compares whole colour values across a save must allow for this.
  EXPECT_EQ(0xC2123456u, back->fogColor());
  double nearPercent = 0, farPercent = 0;
  back->distances(nearPercent, farPercent);
  EXPECT_EQ(10.0, nearPercent);
  EXPECT_EQ(20.0, farPercent);
  OdDbRenderEnvironmentPtr fromDxf = added<OdDbRenderEnvironment>();
  const std::string text = dxf(e.get(), "AcDbRenderEnvironment");
  ASSERT_EQ(eOk, readDxf(fromDxf.get(), text));
  EXPECT_EQ(0xC2123456u, fromDxf->fogColor());
  EXPECT_EQ(OdString(OD_T("sky.jpg")), fromDxf->environmentImageFileName());
}

TEST_F(RenderObjectsTest, GlobalChecksImageSizeAndFilesEveryValue)
{
  OdDbRenderGlobalPtr g = added<OdDbRenderGlobal>();
  // 4096 and 1 are the accepted ends, with 4097 and 0 just outside. The three refusals that follow
  // must leave 4096 by 1 in place, which the round trips below confirm.
  EXPECT_EQ(eOk, g->setDimensions(4096, 1));
  EXPECT_EQ(eOutOfRange, g->setDimensions(0, 10));
  EXPECT_EQ(eOutOfRange, g->setDimensions(4097, 10));
  EXPECT_EQ(eOutOfRange, g->setDimensions(10, -1));
  g->setProcedureAndDestination(2, 1);
  g->setSaveEnabled(true);
  g->setSaveFileName(OD_T("out.png"));
  g->setHighInfoLevel(false);
  // The first pass goes through DWG and the second through DXF, each into a new object so that
  // neither can profit from the other's values.
  for (int dxfForm = 0; dxfForm < 2; ++dxfForm) {
    OdDbRenderGlobalPtr back = added<OdDbRenderGlobal>();
    if (dxfForm)
      ASSERT_EQ(eOk, readDxf(back.get(), dxf(g.get(), "AcDbRenderGlobal")));
    else
      throughDwg(g.get(), back.get());
    OdInt32 width = 0, height = 0, procedure = 0, destination = 0;
    back->dimensions(width, height);
    back->procedureAndDestination(procedure, destination);
    EXPECT_EQ(4096, width);
    EXPECT_EQ(1, height);
    EXPECT_EQ(2, procedure);
    EXPECT_EQ(1, destination);
    EXPECT_TRUE(back->saveEnabled());
    EXPECT_EQ(OdString(OD_T("out.png")), back->saveFileName());
    // This value was never set above, so its starting value must survive the filing too.
    EXPECT_TRUE(back->predefinedPresetsFirst());
    EXPECT_FALSE(back->highInfoLevel());
  }
}

TEST_F(RenderObjectsTest, SavesToOldReleasesEraseTheSettingsOrKeepThemAsProxies)
{
  drawing->real().host()->setSAVEROUNDTRIP(true);
  const struct
  {
    const char* name;
    int saveType, version;
    // The two flags exclude each other; when both are false the object must stay in the drawing
    // under its own class.
    bool erased, proxy;
  } cases[] = {
      {"R12 DWG", 0, 16, true, false},
      {"R14 DWG", 0, 21, false, false},
      {"R14 DXF", 1, 21, false, true},
      {"R14 binary DXF", 2, 21, false, true},
      {"2000 DXF", 1, 23, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (int kind = 0; kind < 3; ++kind) {
      OdDbObjectPtr object;
      if (kind == 0) object = added<OdDbRenderSettings>();
      if (kind == 1) object = added<OdDbMentalRayRenderSettings>();
      if (kind == 2) object = added<OdDbRenderGlobal>();
      // The id is taken while the object is held, because it is the handle by which the result is
      // found once the pointer is released.
      const OdDbObjectId id = object->objectId();
      OdDbObjectImpl::getImpl(object.get())->prepareForSave(object.get(), c.saveType, c.version);
      // The pointer is let go before the result is examined, so that the id is opened anew and
      // shows what now stands behind it: the same object or a proxy.
      object.release();
      EXPECT_EQ(c.erased, id.isErased());
      if (c.erased) continue;
      OdDbObjectPtr now = id.openObject(OdDbObject::kForRead, true);
      ASSERT_FALSE(now.isNull());
      // castFrom gives null for an object of another class, so a non-null result means that a
      // proxy has taken the place.
      EXPECT_EQ(c.proxy, !OdDbProxyObject::castFrom(now.get()).isNull());
    }
  }
  // Without round-trip data R14 drops them.
  drawing->real().host()->setSAVEROUNDTRIP(false);
  OdDbRenderSettingsPtr dropped = added<OdDbRenderSettings>();
  const OdDbObjectId id = dropped->objectId();
  // The same save as the R14 DWG row above, where the object stayed; the round-trip setting alone
  // makes the difference.
  OdDbObjectImpl::getImpl(dropped.get())->prepareForSave(dropped.get(), 0, 21);
  EXPECT_TRUE(id.isErased());
}

TEST_F(RenderObjectsTest, LookupsMakeMissingEntriesOnRequestAndNeverReplaceOthers)
{
  OdDbDatabase* db = drawing->database();
  // Without the second argument the lookup makes nothing, so a new drawing answers with a null id.
  EXPECT_TRUE(getActiveRenderSettingsId(db).isNull());
  const OdDbObjectId active = getActiveRenderSettingsId(db, true);
  ASSERT_FALSE(active.isNull());
  // A second request must find the entry made by the first one and not add another.
  EXPECT_EQ(active, getActiveRenderSettingsId(db, true));
  OdDbRenderSettingsPtr settings = getActiveRenderSettings(db, OdDbObject::kForRead);
  ASSERT_FALSE(settings.isNull());
  // The entry made on request is of the mental-ray class, although the lookup returns it as the
  // base class.
  EXPECT_FALSE(OdDbMentalRayRenderSettings::castFrom(settings.get()).isNull());
  EXPECT_FALSE(getRenderSettingsDictionary(db, OdDbObject::kForRead, true).isNull());
  EXPECT_FALSE(getRenderEnvironment(db, OdDbObject::kForRead, true).isNull());
  // A dictionary under the global object's key stays and opens as nothing.
  {
    // The inner block releases both dictionaries at its end, before the lookups below go to the
    // named objects dictionary themselves.
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
    OdDbDictionaryPtr other = OdDbDictionary::createObject();
    named->setAt(OD_T("ACAD_RENDER_GLOBAL"), other.get());
  }
  const OdDbObjectId before = getRenderGlobalId(db);
  EXPECT_TRUE(getRenderGlobal(db, OdDbObject::kForRead, true).isNull());
  // The id must be the same before and after a request to make the entry, which shows that the
  // foreign dictionary was not replaced.
  EXPECT_EQ(before, getRenderGlobalId(db, true));
  EXPECT_TRUE(getRenderGlobalId(nullptr, true).isNull());
}
}  // namespace
