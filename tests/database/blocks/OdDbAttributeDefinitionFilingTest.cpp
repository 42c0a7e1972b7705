// Attribute definitions in files: the prompt after the attribute's fields in DWG of every
// release, the "AcDbAttributeDefinition" subclass of DXF and the R12 group list.
#include <algorithm>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/blocks/BlockReferenceFixture.h"

namespace
{
// Runs either the ordinary or the R12 DXF writer on the object alone, so the result holds just its
// own groups, with no section or end-of-file marker. Carriage returns are removed so that expected
// strings can be written with plain \n.
std::string dxfOf(const OdDbObject* object, int version, bool r12 = false)
{
  TestFiling out = makeAsciiFiling(version);
  if (r12) object->writeDxfFieldsR12(out.filer.get());
  else object->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// Returns the text from the first marker to the very end, marker included. Comparing that tail
// with a whole string therefore also proves that no group follows the expected ones. A missing
// marker gives an empty string instead of an exception from substr.
std::string from(const std::string& text, const char* marker)
{
  const size_t at = text.find(marker);
  return at == std::string::npos ? std::string() : text.substr(at);
}

using AttributeDefinitionFiling = BlockReferenceTest;

// Every property has a value other than its default, so a field lost in filing shows up. The four
// flags add up to 1 + 2 + 4 + 8 = 15 in group 70; the position lock is kept apart from them.
OdDbAttributeDefinitionPtr fullDefinition()
{
  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  d->setTag(OD_T("ROOM"));
  d->setPrompt(OD_T("Room number?"));
  d->setTextString(OD_T("101"));
  d->setFieldLength(7);
  d->setInvisible(true);
  d->setConstant(true);
  d->setVerifiable(true);
  d->setPreset(true);
  d->setPositionLocked(true);
  return d;
}
}  // namespace

TEST_F(AttributeDefinitionFiling, DwgOfEveryReleaseCarriesTagPromptFlagsAndFieldLength)
{
  OdDbAttributeDefinitionPtr d = fullDefinition();
  db->add(d.get());
  // The same definition is written once per release into a new filer and read into a new object,
  // so nothing can carry over from the previous round.
  for (int version : {19, 21, 23, 25, 27, 29}) {
    SCOPED_TRACE(version);
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setDatabase(db->database());
    filer.setFilerKind(OdDbFiler::kFileFiler);
    filer.setVersion(version);
    d->writeDwgFields(&filer);
    filer.writeInt16(0x1234);  // the reader must stop exactly where the record ends
    filer.rewind();
    OdDbAttributeDefinitionPtr back = OdDbAttributeDefinition::createObject();
    db->add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(&filer));
    EXPECT_EQ(0x1234, filer.readInt16());
    EXPECT_EQ(OdString(OD_T("ROOM")), back->tag());
    EXPECT_EQ(OdString(OD_T("Room number?")), back->prompt());
    EXPECT_EQ(OdString(OD_T("101")), back->textString());
    EXPECT_EQ(7, back->fieldLength());
    EXPECT_TRUE(back->isInvisible() && back->isConstant() && back->isVerifiable() && back->isPreset());
    // The source is locked in every round, but the lock survives only in versions 27 and 29. From
    // 19 to 25 the object reads back unlocked.
    EXPECT_EQ(version > 25, back->isPositionLocked());
  }
}

TEST_F(AttributeDefinitionFiling, DxfSubclassByRelease)
{
  OdDbAttributeDefinitionPtr d = fullDefinition();
  db->add(d.get());
  d->setVerticalMode(OdDb::kTextTop);
  struct Case { int version; const char* subclass; };
  // Each string is the whole rest of the output. Version 19 has neither the vertical mode (74) nor
  // the lock (280), 21 adds 74, and 29 adds 280 after it. The prompt (3) comes before the tag (2).
  const Case kCases[] = {
      {19, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n"},
      {21, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     3\n"},
      {29, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     3\n280\n     1\n"},
  };
  for (const Case& c : kCases) {
    const std::string text = dxfOf(d.get(), c.version);
    EXPECT_EQ(text.find("AcDbText"), text.rfind("AcDbText")) << c.version;  // one text subclass
    EXPECT_EQ(c.subclass, from(text, "AcDbAttributeDefinition")) << c.version;
  }
}

TEST_F(AttributeDefinitionFiling, DxfReadsTheSubclassGroupsAndSkipsOthers)
{
  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  db->add(d.get());
  // Flag value 31 is 15 plus a bit of 16, which must not disturb the four flags. Group 99 is
  // foreign to the subclass and has to be passed over without ending the read, since 280 comes
  // after it.
  TestFiling in = asciiReading(
      "100\nAcDbText\n 10\n1\n 20\n2\n 30\n0\n 40\n1.5\n  1\nV\n100\nAcDbAttributeDefinition\n  3\nWhat?\n  2\nTAG\n"
      " 70\n31\n 73\n6\n 74\n2\n 99\n5\n280\n1\n  0\nEOF\n",
      29);
  ASSERT_EQ(eOk, d->readDxfFields(in.filer.get()));
  // The reader stops at the group 0 of the next record and leaves it unread for its caller.
  EXPECT_EQ(0, in.filer->nextCode());
  EXPECT_EQ(OdString(OD_T("TAG")), d->tag());
  EXPECT_EQ(OdString(OD_T("What?")), d->prompt());
  EXPECT_EQ(OdString(OD_T("V")), d->textString());
  EXPECT_TRUE(d->isInvisible() && d->isConstant() && d->isVerifiable() && d->isPreset());
  EXPECT_TRUE(d->isPositionLocked());
  EXPECT_EQ(6, d->fieldLength());
  EXPECT_EQ(OdDb::kTextVertMid, d->verticalMode());
}

TEST_F(AttributeDefinitionFiling, R12WritesPromptTagFlagsAndReadsThemBack)
{
  OdDbAttributeDefinitionPtr d = fullDefinition();
  db->add(d.get());
  d->setVerticalMode(OdDb::kTextVertMid);
  const std::string text = dxfOf(d.get(), 16, true);
  // The definition is locked and has a field length of 7, yet the R12 list has no 280 and no 73:
  // it ends with the vertical mode in 74.
  EXPECT_EQ("  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     2\n", from(text, "  3\nRoom"));
  OdDbAttributeDefinitionPtr back = OdDbAttributeDefinition::createObject();
  db->add(back.get());
  // The writer gives only the object's groups, so a group 0 is added for the reader to stop at.
  TestFiling in = asciiReading(text + "  0\nEOF\n", 16);
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("ROOM")), back->tag());
  EXPECT_EQ(OdString(OD_T("Room number?")), back->prompt());
  EXPECT_EQ(OdString(OD_T("101")), back->textString());
  EXPECT_TRUE(back->isInvisible() && back->isPreset());
  EXPECT_FALSE(back->isPositionLocked());
  EXPECT_EQ(0, back->fieldLength());  // not written in DXF
  EXPECT_EQ(OdDb::kTextVertMid, back->verticalMode());
}

TEST_F(AttributeDefinitionFiling, R12ElevationFromTheZGroupsOrGroup38)
{
  struct Case { const char* groups; double elevation; };
  // With both points present the Z of the second one (31) wins: 7, not 5. Group 38 counts only
  // when no Z group is given, so 38 = 3 followed by 30 = 5 yields 5. With none of them the
  // elevation is 0.
  const Case kCases[] = {{" 10\n1\n 20\n2\n 30\n5\n 11\n1\n 21\n2\n 31\n7\n", 7.0},
                         {" 10\n1\n 20\n2\n 38\n3\n", 3.0},
                         {" 10\n1\n 20\n2\n 38\n3\n 30\n5\n", 5.0},
                         {" 10\n1\n 20\n2\n", 0.0}};
  for (const Case& c : kCases) {
    OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
    db->add(d.get());
    // Here 73 is read as the field length, although the R12 writer does not produce it.
    TestFiling in = asciiReading(std::string(c.groups) + "  1\nV\n  2\nTAG\n  3\nP\n 73\n4\n  0\nEOF\n", 16);
    ASSERT_EQ(eOk, d->readDxfFieldsR12(in.filer.get())) << c.groups;
    EXPECT_NEAR(c.elevation, d->position().z, 1e-12) << c.groups;
    EXPECT_EQ(OdString(OD_T("P")), d->prompt());
    EXPECT_EQ(4, d->fieldLength());
  }
}
