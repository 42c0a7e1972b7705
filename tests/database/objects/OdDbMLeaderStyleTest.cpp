// The multileader style: its defaults, angle steps and attachments, its name in its dictionary,
// its DWG record of 2010 and of 2007 (with the version mark), its DXF colours, and the data it keeps
// through an older release's save and load.
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "runtime/OdError.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/support/FileBitStream.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbMLeaderStyleTestFile {

namespace
{
// Builds multileader styles in a test drawing and sends them through the DWG and DXF field filers
// and through the save and load hooks, at several release numbers. A typical test posts a style
// under a name, changes it, then reads the result into a second posted style or back into the same
// one. The values set differ from the defaults, so a default found after the read shows that the
// value was not carried. Refusals arrive as thrown errors, which the tests compare by code.
class MLeaderStyleTest : public SymtabDrawingTest
{
protected:
  MLeaderStyleTest() : SymtabDrawingTest(true) {}

  // The name must be new to the drawing, which is why each twin below gets its own. The style
  // comes back ready to be changed further, without being opened again.
  OdDbMLeaderStylePtr posted(const OdString& name)
  {
    OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
    style->postMLeaderStyleToDb(db, name);
    return style;
  }
  std::string dxfOf(const OdDbObject* object, int version)
  {
    TestFiling out = makeAsciiFiling(version);
    object->writeDxfFields(out.filer.get());
    // Carriage returns are dropped so that the tests can search for a code line such as 271
    // followed by a plain newline.
    return withoutCr(out.bytes());
  }
  OdResult readDxf(OdDbObject* object, const std::string& text)
  {
    // The closing group 0 is added here, so the text passed in must not bring its own. The text is
    // read as release 29 whatever version wrote it.
    TestFiling in = inDrawing(asciiReading(text + "  0\nEOF\n", 29));
    return object->readDxfFields(in.filer.get());
  }
  // The groups of the style's round-trip xrecord, code and value, or "" without it.
  static std::string roundTripOf(OdDbObject* object)
  {
    OdDbDictionaryPtr dictionary;
    OdSmartPtr<OdDbXrecord> xrecord;
    if (!odDbOpenRoundTrip(object, dictionary, xrecord)) return "";
    std::string groups;
    for (OdResBufPtr item = xrecord->rbChain(); !item.isNull(); item = item->next()) {
      groups += std::to_string(item->restype()) + "=";
      // The value getter has to fit the group code: 102 is text, 298 a flag, and the rest is read
      // as a 16-bit integer. A record with a group of another type would need its own branch here.
      if (item->restype() == 102) groups += textOf(item->getString());
      else if (item->restype() == 298) groups += item->getBool() ? "1" : "0";
      else groups += std::to_string(item->getInt16());
      // A space follows the last group too, so the expected strings end with one.
      groups += " ";
    }
    return groups;
  }
};

TEST_F(MLeaderStyleTest, IsMadeWithTheImperialDefaults)
{
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  EXPECT_EQ(2, style->maxLeaderSegmentPoints());
  EXPECT_DOUBLE_EQ(0.09, style->landingGap());
  EXPECT_DOUBLE_EQ(0.36, style->doglegLength());
  EXPECT_DOUBLE_EQ(0.18, style->textHeight());
  EXPECT_DOUBLE_EQ(0.125, style->breakGapSize());
  EXPECT_EQ(1, style->textAttachmentType(OdDbMLeaderStyle::kLeft));
  EXPECT_EQ(6, style->textAttachmentType(OdDbMLeaderStyle::kRight));
  EXPECT_EQ(9, style->textAttachmentType(OdDbMLeaderStyle::kTop));
  EXPECT_EQ(9, style->textAttachmentType(OdDbMLeaderStyle::kBottom));
  EXPECT_TRUE(style->leaderLineColor().isByBlock());
  EXPECT_EQ(-2, style->leaderLineWeight());
  EXPECT_TRUE(style->enableLanding());
  EXPECT_TRUE(style->enableDogleg());
  // The drawing's defaults give its text style and linetype.
  style->setDatabaseDefaults(db);
  EXPECT_EQ(db->getTEXTSTYLE(), style->textStyleId());
  EXPECT_EQ(db->getCELTYPE(), style->leaderLineTypeId());
  // A style outside a drawing has no database to fall back on when none is passed, so the call
  // throws.
  OdDbMLeaderStylePtr alone = OdDbMLeaderStyle::createObject();
  EXPECT_EQ(eNoDatabase, codeOf([&] { alone->setDatabaseDefaults(); }));
}

TEST_F(MLeaderStyleTest, AngleStepsAndAttachmentsByDirection)
{
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
  style->setFirstSegmentAngleConstraint(3);
  EXPECT_EQ(3, style->firstSegmentAngleConstraint());
  style->setSecondSegmentAngleConstraint(12);
  EXPECT_EQ(12, style->secondSegmentAngleConstraint());
  // A step outside the range does not throw and does not keep the old one: 13 replaces the 3 set
  // above with 0, and -1 does the same to the 12.
  style->setFirstSegmentAngleConstraint(13);
  EXPECT_EQ(0, style->firstSegmentAngleConstraint());
  style->setSecondSegmentAngleConstraint(-1);
  EXPECT_EQ(0, style->secondSegmentAngleConstraint());
  // Each direction has its own attachment: setting the top to 4 leaves the bottom at its default
  // 9. Directions 5 and 0 are refused, in the setter and in the getter.
  style->setTextAttachmentType(4, OdDbMLeaderStyle::kTop);
  EXPECT_EQ(4, style->textAttachmentType(OdDbMLeaderStyle::kTop));
  EXPECT_EQ(9, style->textAttachmentType(OdDbMLeaderStyle::kBottom));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->setTextAttachmentType(1, 5); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { style->textAttachmentType(0); }));
}

TEST_F(MLeaderStyleTest, ItsNameIsItsDictionaryKey)
{
  OdDbMLeaderStylePtr loose = OdDbMLeaderStyle::createObject();
  // The name is looked up through the owner, so a style that was not posted cannot answer.
  EXPECT_EQ(eOwnerNotSet, codeOf([&] { loose->getName(); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { loose->postMLeaderStyleToDb(db, OdString()); }));
  OdDbMLeaderStylePtr callouts = posted(OD_T("Callouts"));
  // This style is here to occupy the key that the rename below tries to take.
  OdDbMLeaderStylePtr notes = posted(OD_T("Notes"));
  EXPECT_EQ("Callouts", textOf(callouts->getName()));
  // Posting again keeps the id.
  EXPECT_EQ(callouts->objectId(), callouts->postMLeaderStyleToDb(db, OD_T("Other")));
  // The first name fails on its character, the second because it is already a key. The rename to a
  // free name after them still works.
  EXPECT_EQ(eInvalidInput, codeOf([&] { callouts->setName(OD_T("a<b")); }));
  EXPECT_EQ(eInvalidInput, codeOf([&] { callouts->setName(OD_T("Notes")); }));
  callouts->setName(OD_T("Balloons"));
  EXPECT_EQ("Balloons", textOf(callouts->getName()));
}

TEST_F(MLeaderStyleTest, DwgOf2010AndOf2007WithTheMark)
{
  OdDbMLeaderStylePtr style = posted(OD_T("Callouts"));
  style->setTextAngleType(2);
  style->setTextAlignAlwaysLeft(true);
  style->setTextAttachmentDirection(1);
  style->setTextAttachmentType(3, OdDbMLeaderStyle::kBottom);
  style->setBreakGapSize(0.5);
  {
    SCOPED_TRACE("2010 carries everything");
    OdDbMLeaderStylePtr twin = posted(OD_T("Twin2010"));
    // 29 selects the 2010 record; the 27 further down selects the 2007 one.
    EXPECT_EQ(eOk, readFileBitsInto(style.get(), twin.get(), 29));
    EXPECT_EQ(2, twin->textAngleType());
    EXPECT_TRUE(twin->textAlignAlwaysLeft());
    EXPECT_EQ(1, twin->textAttachmentDirection());
    EXPECT_EQ(3, twin->textAttachmentType(OdDbMLeaderStyle::kBottom));
    EXPECT_DOUBLE_EQ(0.5, twin->breakGapSize());
  }
  {
    SCOPED_TRACE("2007 without the direction; the mark tells the angle type is there");
    OdDbMLeaderStylePtr twin = posted(OD_T("Twin2007"));
    // Extended data opens with a 1001 group that names a registered application, so the name has
    // to be in the drawing's table before setXData. It is added only when missing, since the
    // drawing may have it already.
    if (OdDbAccess::regAppId(db, OD_T("ACAD_MLEADERVER")).isNull()) OdDbAccess::newRegApp(db, OD_T("ACAD_MLEADERVER"));
    OdResBufPtr mark = OdResBuf::newRb(1001);
    mark->setString(OD_T("ACAD_MLEADERVER"));
    OdResBufPtr version = OdResBuf::newRb(1070);
    version->setInt16(2);
    mark->setNext(version.get());
    // The mark goes on the style that reads, and before the read, because it decides how the 2007
    // record is taken. Set afterwards it would come too late for the angle type.
    twin->setXData(mark.get());
    EXPECT_EQ(eOk, readFileBitsInto(style.get(), twin.get(), 27));
    EXPECT_EQ(2, twin->textAngleType());
    EXPECT_TRUE(twin->textAlignAlwaysLeft());
    // The source has direction 1 and bottom attachment 3; the twin still shows its own defaults, 0
    // and 9. The break gap of 0.5 does come across.
    EXPECT_EQ(0, twin->textAttachmentDirection());
    EXPECT_EQ(9, twin->textAttachmentType(OdDbMLeaderStyle::kBottom));
    EXPECT_DOUBLE_EQ(0.5, twin->breakGapSize());
  }
}

TEST_F(MLeaderStyleTest, DxfColoursOfAnUnknownMethodReadAsByLayer)
{
  OdDbMLeaderStylePtr style = posted(OD_T("Callouts"));
  OdCmColor rgb;
  rgb.setRGB(16, 32, 48);
  style->setTextColor(rgb);
  std::string dxf = dxfOf(style.get(), 29);
  // These two make sure that the 2010 text has the groups at all, so that the missing 271 in the
  // 2007 text below means something.
  ASSERT_NE(std::string::npos, dxf.find("179\n"));
  ASSERT_NE(std::string::npos, dxf.find("271\n"));
  EXPECT_EQ(std::string::npos, dxfOf(style.get(), 27).find("271\n"));
  // The leader line colour (91) given an unknown method, the text colour (93) kept.
  const std::string leaderColour = " 91\n" + std::to_string(OdInt32(0xC1000000u)) + "\n";
  const size_t at = dxf.find(leaderColour);
  ASSERT_NE(std::string::npos, at) << dxf;
  // The new value has 0xC4 as its method and 5 in the low byte. The reader must turn the whole
  // colour into by-layer and not keep the 5.
  dxf.replace(at, leaderColour.size(), " 91\n" + std::to_string(OdInt32(0xC4000005u)) + "\n");
  OdDbMLeaderStylePtr back = posted(OD_T("Back"));
  EXPECT_EQ(eOk, readDxf(back.get(), dxf));
  EXPECT_TRUE(back->leaderLineColor().isByLayer());
  EXPECT_EQ(rgb.color(), back->textColor().color());
}

TEST_F(MLeaderStyleTest, OlderSavesKeepTheNewerDataInTheRoundTripRecord)
{
  real->host()->setSAVEROUNDTRIP(true);
  OdDbMLeaderStylePtr style = posted(OD_T("Callouts"));
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(style.get());
  {
    SCOPED_TRACE("defaults: nothing to keep");
    // The save hook is called directly and no file is written. With the newer properties at their
    // defaults it does not even create an extension dictionary.
    impl->prepareForSave(style.get(), 0, 27);
    EXPECT_TRUE(style->extensionDictionary().isNull());
  }
  style->setTextAttachmentDirection(1);
  style->setTextAttachmentType(10, OdDbMLeaderStyle::kTop);
  impl->prepareForSave(style.get(), 0, 27);
  // 272 carries the direction and 274 the top attachment, behind a 102 that names the record.
  EXPECT_EQ("102=ACAD_ROUNDTRIP_2010_MLEADER_STYLE 272=1 274=10 ", roundTripOf(style.get()));
  // An older file's load gives the values back and the record goes with its dictionary.
  style->setTextAttachmentDirection(0);
  style->setTextAttachmentType(9, OdDbMLeaderStyle::kTop);
  impl->completeLoad(style.get(), 0, 27);
  EXPECT_EQ(1, style->textAttachmentDirection());
  EXPECT_EQ(10, style->textAttachmentType(OdDbMLeaderStyle::kTop));
  EXPECT_EQ("", roundTripOf(style.get()));
  // The version mark stays on the style as extended data after the load, while the round-trip
  // record is gone.
  EXPECT_FALSE(style->xData(OD_T("ACAD_MLEADERVER")).isNull());
  // The 2010 save keeps only the newer-release flag.
  style->setRoundTrip2012Flag(true);
  impl->prepareForSave(style.get(), 0, 29);
  EXPECT_EQ("102=ACAD_ROUNDTRIP_2012_MLEADER_STYLE 298=1 ", roundTripOf(style.get()));
  // Cleared so that the load has to bring it back from the 298 group.
  style->setRoundTrip2012Flag(false);
  impl->completeLoad(style.get(), 0, 29);
  EXPECT_TRUE(style->roundTrip2012Flag());
  // Either outcome is accepted: no extension dictionary, or one without the record.
  EXPECT_TRUE(style->extensionDictionary().isNull() || roundTripOf(style.get()).empty());
}

TEST_F(MLeaderStyleTest, R12SavesEraseTheStyle)
{
  OdDbMLeaderStylePtr style = posted(OD_T("Callouts"));
  // The id is taken before the hook runs, and the erased state is then asked of the id and not of
  // the style.
  const OdDbObjectId id = style->objectId();
  OdDbObjectImpl::getImpl(style.get())->prepareForSave(style.get(), 0, 16);
  EXPECT_TRUE(id.isErased());
}
}  // namespace

}  // namespace odDbMLeaderStyleTestFile
}  // namespace
