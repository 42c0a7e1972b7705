// The sun: its DWG and DXF filing (data version, clamped time, map sizes, groups in any
// order), the mark that saves before 2007 leave and the load takes back, and its position
// from date, time and the drawing's location, or set directly.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbSun.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// Runs the sun against a fresh drawing for each test, with the location zeroed so that expected
// angles follow from date, clock time and the one setting a test changes. The helpers put a sun
// into that drawing, write it to a memory filer rewound for reading, or feed it DXF text. The
// filing tests write one sun and read another, or read hand-made data, then compare fields. The
// position tests change the drawing's variables between reads of the same sun, so a stale angle
// would show. A sun needs the drawing before its position can be asked for.
class SunTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal failure in the base setup only returns from that function, so without this check the
    // drawing would still be created on a module that did not start.
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
    db = drawing->database();
    db->setLATITUDE(0.0);
    db->setLONGITUDE(0.0);
    db->setTIMEZONE(0);
    db->setNORTHDIRECTION(0.0);
  }
  void TearDown() override
  {
    // The drawing goes before the base class takes the module down, and db dangles from here on.
    drawing.reset();
    DbModuleTest::TearDown();
  }
  OdDbSunPtr added()
  {
    OdDbSunPtr sun = OdDbSun::createObject();
    drawing->add(sun.get());
    return sun;
  }
  // Kind, database and version are set before the write, and the rewind lets the caller read from
  // the first byte.
  OdDbDwgMemoryFilerPtr dwgOf(const OdDbSun* sun)
  {
    OdDbDwgMemoryFilerPtr filer = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
    filer->setFilerKind(OdDbFiler::kFileFiler);
    filer->setDatabase(db);
    filer->setVersion(27);
    sun->writeDwgFields(filer.get());
    filer->rewind();
    return filer;
  }
  // The text must be whole code and value lines ending in a newline. The group 0 appended here
  // ends the sun's own groups.
  OdResult readDxf(OdDbSun* sun, const std::string& text)
  {
    TestFiling in = asciiReading(text + "  0\nENDSEC\n", 27);
    return sun->readDxfFields(in.filer.get());
  }
  static OdDbDateTime at(short year, short month, short day, short hour)
  {
    OdDbDateTime when;
    when.setDate(month, day, year);
    when.setTime(hour, 0, 0, 0);
    return when;
  }
  std::unique_ptr<TestDatabase> drawing;
  // Borrowed from drawing, which owns it; usable only between SetUp and TearDown.
  OdDbDatabase* db = nullptr;
};

TEST_F(SunTest, ANewSunIsOffWhiteAtThreeOnTheTwentyFirstOfSeptember2011)
{
  OdDbSunPtr sun = added();
  EXPECT_FALSE(sun->isOn());
  EXPECT_EQ(1.0, sun->intensity());
  EXPECT_EQ(255, sun->sunColor().red());
  EXPECT_EQ(2455826, sun->dateTime().julianDay());
  // 15 hours of 3,600,000 ms each.
  EXPECT_EQ(54000000, sun->dateTime().msecsPastMidnight());
  EXPECT_EQ(256, sun->shadowParameters().shadowMapSize());
}

TEST_F(SunTest, DwgKeepsEveryFieldAndReadingChecksVersionTimeAndMapSize)
{
  OdDbSunPtr sun = added();
  sun->setOn(true);
  sun->setIntensity(0.75);
  OdCmColor color;
  color.setRGB(10, 20, 30);
  sun->setSunColor(color);
  OdGiShadowParameters shadows;
  shadows.setShadowsOn(false);
  shadows.setShadowType(1);
  EXPECT_TRUE(shadows.setShadowMapSize(4096));
  // 8192 is a power of two, so this refusal shows an upper bound as well; 100 fails on its form.
  EXPECT_FALSE(shadows.setShadowMapSize(8192));
  EXPECT_FALSE(shadows.setShadowMapSize(100));
  shadows.setShadowSoftness(5);
  sun->setShadowParameters(shadows);
  sun->setDateTime(at(2011, 6, 21, 12));
  sun->setDaylightSavingsOn(true);
  OdDbDwgMemoryFilerPtr filer = dwgOf(sun.get());
  OdDbSunPtr back = added();
  ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
  // The read must stop exactly where the write did; a field handled on one side only would leave
  // the two positions apart.
  EXPECT_EQ(filer->bytes().size(), filer->tell());
  EXPECT_TRUE(back->isOn());
  EXPECT_EQ(0.75, back->intensity());
  EXPECT_EQ(color.color(), back->sunColor().color());
  EXPECT_TRUE(back->shadowParameters() == shadows);
  EXPECT_EQ(sun->dateTime(), back->dateTime());
  EXPECT_TRUE(back->isDaylightSavingsOn());

  // A data version of 0 ends the read: the values of a new sun stay.
  OdDbDwgMemoryFilerPtr old = OdRxObjectImpl<OdDbDwgMemoryFiler>::createObject();
  old->setFilerKind(OdDbFiler::kFileFiler);
  old->setDatabase(db);
  old->setVersion(27);
  OdDbSunPtr plain = added();
  // The qualified call writes just the base class part, so the data version that the sun reads
  // next can be written by hand. The true after it is there to be noticed if the read went on past
  // the version.
  plain->OdDbObject::writeDwgFields(old.get());
  old->writeInt32(0);
  old->writeBool(true);
  old->rewind();
  OdDbSunPtr untouched = added();
  ASSERT_EQ(eOk, untouched->readDwgFields(old.get()));
  EXPECT_FALSE(untouched->isOn());
}

TEST_F(SunTest, DxfGroupsReadInAnyOrderAndStrangeGroupsAreSkipped)
{
  OdDbSunPtr sun = added();
  // The time (92) comes before the day (91), so setting the day must not clear the time already
  // read. 999 is the DXF comment group and changes nothing.
  ASSERT_EQ(eOk, readDxf(sun.get(), "100\nAcDbSun\n 92\n3600000\n 40\n2.5\n999\nnote\n290\n1\n 71\n100\n 91\n2455734\n"
                                    " 70\n-1\n292\n1\n280\n7\n 63\n5\n"));
  EXPECT_EQ(2.5, sun->intensity());
  EXPECT_TRUE(sun->isOn());
  EXPECT_EQ(2455734, sun->dateTime().julianDay());
  EXPECT_EQ(3600000, sun->dateTime().msecsPastMidnight());
  EXPECT_EQ(256, sun->shadowParameters().shadowMapSize());  // 100 is no power of two
  EXPECT_EQ(-1, sun->shadowParameters().shadowType());
  EXPECT_EQ(7, sun->shadowParameters().shadowSoftness());
  EXPECT_EQ(5, sun->sunColor().colorIndex());
  EXPECT_TRUE(sun->isDaylightSavingsOn());
}

TEST_F(SunTest, SavesBefore2007MarkTheSunAndTheLoadTakesTheMarkBack)
{
  OdDbSunPtr sun = added();
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(sun.get());
  // The call with 0 and version 25 marks the sun and keeps it, while 1 with the same version
  // erases it further down.
  impl->prepareForSave(sun.get(), 0, 25);
  OdResBufPtr data = sun->xData(OD_T("ACAD"));
  ASSERT_FALSE(data.isNull());
  // The chain opens with the application name, so the mark is its second item, and a chain of one
  // item holds no mark.
  ASSERT_FALSE(data->next().isNull());
  EXPECT_EQ(OdString(OD_T("AcDbSavedByObjectVersion")), data->next()->getString());
  impl->completeLoad(sun.get(), 0, 25);
  data = sun->xData(OD_T("ACAD"));
  EXPECT_TRUE(data.isNull() || data->next().isNull());
  // Text DXF before 2007 and R12 drop it; 2007 leaves it alone.
  OdDbSunPtr toDxf = added();
  OdDbObjectImpl::getImpl(toDxf.get())->prepareForSave(toDxf.get(), 1, 25);
  EXPECT_TRUE(toDxf->objectId().isErased());
  OdDbSunPtr to2007 = added();
  OdDbObjectImpl::getImpl(to2007.get())->prepareForSave(to2007.get(), 1, 27);
  EXPECT_FALSE(to2007->objectId().isErased());
  EXPECT_TRUE(to2007->xData(OD_T("ACAD")).isNull());
}

TEST_F(SunTest, ThePositionComesFromDateTimeAndLocation)
{
  OdDbSunPtr sun = added();
  EXPECT_NEAR(43.31, sun->altitude(), 0.01);
  EXPECT_NEAR(-89.07, sun->azimuth(), 0.01);
  // The direction points towards the sun, with x = cos(altitude) · sin(azimuth), y = cos(altitude)
  // · cos(azimuth) and z = sin(altitude). Here 0.728 · sin(-89.07°) gives -0.728, so a negative
  // azimuth is west, as fits mid-afternoon.
  const OdGeVector3d d = sun->sunDirection();
  EXPECT_NEAR(-0.728, d.x, 0.001);
  EXPECT_NEAR(0.012, d.y, 0.001);
  EXPECT_NEAR(0.686, d.z, 0.001);

  db->setLATITUDE(51.5);
  sun->setDateTime(at(2011, 6, 21, 12));
  // Near noon at the June solstice the altitude is about 90 - 51.5 + 23.44 = 61.94, and the
  // azimuth is almost due south.
  EXPECT_NEAR(61.94, sun->altitude(), 0.01);
  EXPECT_NEAR(179.17, sun->azimuth(), 0.01);
  const OdGeVector3d london = sun->sunDirection();
  EXPECT_NEAR(0.007, london.x, 0.001);
  EXPECT_NEAR(-0.470, london.y, 0.001);
  EXPECT_NEAR(0.882, london.z, 0.001);

  db->setLATITUDE(90.0);
  // Every horizontal direction at the north pole is south, and the sun reports it with the
  // negative sign.
  EXPECT_EQ(-180.0, sun->azimuth());
}

TEST_F(SunTest, TimeZonesAndDaylightSavingShiftUniversalTime)
{
  OdDbSunPtr sun = added();
  db->setLATITUDE(40.0);
  sun->setDateTime(at(2011, 6, 21, 12));
  // 5 h 30 min ahead of Greenwich at 12:00 is 6:30 universal time.
  db->setTIMEZONE(5030);
  const double ahead = sun->altitude();
  // The longitude stays 0 throughout, so two settings with the same universal time must give the
  // same altitude.
  db->setTIMEZONE(0);
  OdDbDateTime early = at(2011, 6, 21, 6);
  early.setMinute(30);
  sun->setDateTime(early);
  EXPECT_NEAR(ahead, sun->altitude(), 1e-9);
  // Daylight saving is the same clock one hour earlier, behind Greenwich too.
  db->setTIMEZONE(-3030);
  sun->setDateTime(at(2011, 6, 21, 12));
  sun->setDaylightSavingsOn(true);
  const double saving = sun->altitude();
  sun->setDaylightSavingsOn(false);
  sun->setDateTime(at(2011, 6, 21, 11));
  EXPECT_NEAR(saving, sun->altitude(), 1e-9);
  // The last two digits are minutes and 75 is out of range; the error comes when the altitude is
  // worked out.
  db->setTIMEZONE(5075);
  EXPECT_THROW(sun->altitude(), OdError);
}

TEST_F(SunTest, ASetPositionHoldsUntilAnInputChanges)
{
  OdDbSunPtr sun = added();
  EXPECT_EQ(eInvalidInput, sun->setAzimuth(181.0));
  EXPECT_EQ(eInvalidInput, sun->setAltitude(-91.0));
  ASSERT_EQ(eOk, sun->setAzimuth(30.0));
  EXPECT_EQ(30.0, sun->azimuth());
  // A change of latitude discards the azimuth set by hand, and the next read computes it again.
  db->setLATITUDE(10.0);
  EXPECT_NE(30.0, sun->azimuth());

  sun->setSunDirection(OdGeVector3d(1.0, 0.0, 0.0));
  // Azimuth runs from the y axis towards x, so +x is 90 degrees.
  EXPECT_NEAR(90.0, sun->azimuth(), 1e-9);
  EXPECT_NEAR(0.0, sun->altitude(), 1e-9);
  EXPECT_EQ(OdGeVector3d(1.0, 0.0, 0.0), sun->sunDirection());

  OdDbSunPtr loose = OdDbSun::createObject();
  // Outside a database there is no location to compute from, so the read throws.
  EXPECT_THROW(loose->azimuth(), OdError);
}
TEST_F(SunTest, SkyParametersLiveInTheSkyRecord)
{
  OdDbSunPtr sun = added();
  OdGiSkyParameters plain;
  // A value unlike the default, to show that the call overwrites what the caller passed in.
  plain.haze = 7.0;
  sun->skyParameters(plain);
  EXPECT_EQ(0.0, plain.haze);  // no record: the default sky with the sun's direction
  EXPECT_EQ(sun->sunDirection(), plain.sunDirection);

  OdGiSkyParameters sky;
  sky.illumination = true;
  sky.haze = 2.5;
  sky.setGroundColor(0xC2102030);
  sky.setNightColor(0xC2040506);
  sky.solarDiskSamples = 12;
  sky.redBlueShift = 0.5;
  sky.setSunDirection(OdGeVector3d(1.0, 0.0, 0.0));
  ASSERT_EQ(eOk, sun->setSkyParameters(sky));
  ASSERT_EQ(eOk, sun->setSkyParameters(sky));  // the record is replaced, not added
  OdGiSkyParameters back;
  sun->skyParameters(back);
  EXPECT_TRUE(back.illumination);
  EXPECT_EQ(2.5, back.haze);
  EXPECT_EQ(0xC2102030u, back.groundColorValue());
  EXPECT_EQ(0xC2040506u, back.nightColorValue());
  EXPECT_EQ(12, back.solarDiskSamples);
  EXPECT_EQ(0.0, back.redBlueShift);  // not filed
  EXPECT_EQ(OdGeVector3d(1.0, 0.0, 0.0), back.sunDirection);

  // A record cut short leaves the caller's parameters as they were.
  {
    OdDbDictionaryPtr extension = sun->extensionDictionary().openObject(OdDbObject::kForWrite);
    OdDbXrecordPtr record = extension->openAt(OD_T("ADSK_XREC_SKYINFO"), OdDbObject::kForWrite);
    OdResBufPtr chain = record->rbChain();
    chain->next()->setNext(nullptr);  // 70 and 40 only
    record->setFromRbChain(chain.get());
  }
  OdGiSkyParameters kept;
  kept.haze = 9.0;
  sun->skyParameters(kept);
  EXPECT_EQ(9.0, kept.haze);
}
}  // namespace
