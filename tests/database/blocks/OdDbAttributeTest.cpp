// Attributes: tag, flags, field length and lock, the copy from a definition, visibility by
// ATTMODE, the multiline form's string, and the attribute's fields in DWG, DXF and R12 DXF;
// attribute definitions: the prompt after those fields in DWG of every release, the
// "AcDbAttributeDefinition" subclass of DXF and the R12 group list.
#include <algorithm>
#include <cmath>
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/text/OdDbMText.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/blocks/BlockReferenceFixture.h"
#include "tests/support/RecordingGiDraw.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbAttributeTestFile {

namespace
{
// Gives the groups that the chosen DXF writer produces for this object alone. Carriage returns are
// taken out because the expected strings below use \n only.
std::string dxfOf(const OdDbObject* object, int version, bool r12 = false)
{
  TestFiling out = makeAsciiFiling(version);
  if (r12) object->writeDxfFieldsR12(out.filer.get());
  else object->writeDxfFields(out.filer.get());
  std::string text = out.bytes();
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

// The result starts at the marker itself, not behind it, and runs to the end of the text, so an
// unexpected extra group at the end breaks a comparison. It is empty when the marker is missing.
std::string after(const std::string& text, const char* marker)
{
  const size_t at = text.find(marker);
  return at == std::string::npos ? std::string() : text.substr(at);
}

using AttributeTest = BlockReferenceTest;
using AttributeDefinitionFiling = BlockReferenceTest;

// Sets all four flags, so group 70 is 1 + 2 + 4 + 8 = 15, along with the lock and a field length.
// Each value differs from that of a new object, and one that filing drops can be told from one
// that was kept.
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

TEST_F(AttributeTest, FlagsTagAndFieldLength)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  EXPECT_TRUE(a->tag().isEmpty());
  // A new attribute starts with every flag off and unlocked, which the tests below rely on when
  // they set only some of them.
  EXPECT_FALSE(a->isInvisible() || a->isConstant() || a->isVerifiable() || a->isPreset() || a->isPositionLocked());
  a->setTag(OD_T("ROOM"));
  a->setInvisible(true);
  a->setPositionLocked(true);
  a->setFieldLength(12);
  EXPECT_EQ(OdString(OD_T("ROOM")), a->tag());
  EXPECT_TRUE(a->isInvisible());
  EXPECT_TRUE(a->isPositionLocked());
  EXPECT_EQ(12, a->fieldLength());
  EXPECT_FALSE(a->hasMTextForm());
}

// Covers both parts of the copy: the properties are taken over as they are, while the geometry
// goes through the block's transform.
TEST_F(AttributeTest, CopyFromADefinitionPlacedByTheBlockTransform)
{
  OdDbAttributeDefinitionPtr def = OdDbAttributeDefinition::createObject();
  def->setTag(OD_T("NAME"));
  def->setPrompt(OD_T("Name?"));
  def->setConstant(true);
  def->setPreset(true);
  def->setFieldLength(8);
  def->setTextString(OD_T("value"));
  def->setHeight(2.5);
  def->setPosition(OdGePoint3d(1, 0, 0));
  OdDbAttributePtr a = OdDbAttribute::createObject();
  // The position (1, 0, 0) is moved by 10 along X and ends at (11, 0, 0). The height stays 2.5
  // because a translation does not scale.
  a->setFromDefinition(def.get(), OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  EXPECT_EQ(OdString(OD_T("NAME")), a->tag());
  EXPECT_TRUE(a->isConstant());
  EXPECT_TRUE(a->isPreset());
  EXPECT_FALSE(a->isInvisible());
  EXPECT_EQ(8, a->fieldLength());
  EXPECT_EQ(OdString(OD_T("value")), a->textString());
  EXPECT_EQ(2.5, a->height());
  EXPECT_TRUE(a->position().isEqualTo(OdGePoint3d(11, 0, 0)));
  EXPECT_FALSE(a->isMirroredInX());

  // A mirroring block turns the text backward, never upside down.
  OdDbAttributePtr mirrored = OdDbAttribute::createObject();
  // A scale of -1 in X must be expressed by the X mirror flag alone.
  mirrored->setFromDefinition(def.get(), OdGeMatrix3d::scaling(-1, 1, 1));
  EXPECT_TRUE(mirrored->isMirroredInX());
  EXPECT_FALSE(mirrored->isMirroredInY());
}

// The string follows the form when one is set, so readers that know only the string still see the
// text, with its \P breaks unconverted.
TEST_F(AttributeTest, MultilineFormGivesItsContentsToTheString)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  a->setTextString(OD_T("old"));
  OdDbMTextPtr form = OdDbMText::createObject();
  form->setContents(OD_T("two\\Plines"));
  a->setMTextForm(form.get());
  EXPECT_TRUE(a->hasMTextForm());
  EXPECT_EQ(form.get(), a->mtextForm().get());
  EXPECT_EQ(OdString(OD_T("two\\Plines")), a->textString());
  // Taking the form away does not bring "old" back: the string keeps what the form gave it.
  a->setMTextForm(nullptr);
  EXPECT_FALSE(a->hasMTextForm());
  EXPECT_EQ(OdString(OD_T("two\\Plines")), a->textString());
}

TEST_F(AttributeTest, AttmodeDecidesVisibility)
{
  struct Case { OdInt16 mode; bool invisible; bool hidden; };
  // Mode 0 hides even an attribute that is not marked invisible, mode 1 follows the attribute's
  // own flag, and mode 2 shows it even when it is marked invisible.
  const Case kCases[] = {{0, false, true}, {1, true, true}, {1, false, false}, {2, true, false}, {2, false, false}};
  for (const Case& c : kCases) {
    db->database()->setATTMODE(c.mode);
    OdDbAttributePtr a = OdDbAttribute::createObject();
    // ATTMODE is a setting of the drawing, so the attribute has to belong to the database whose
    // mode was just changed.
    db->add(a.get());
    a->setInvisible(c.invisible);
    OdStaticRxObject<RecordingWorldDraw> draw;
    const OdUInt32 flags = a->subSetAttributes(&draw.subEntityTraits());
    // The answer is in the returned flags: the bit of value 16 is set when the attribute is not to
    // be drawn.
    EXPECT_EQ(c.hidden, (flags & 16u) != 0) << c.mode << " " << c.invisible;
  }
}

TEST_F(AttributeTest, DxfFlagsKeepTheirLowBitsAndTheLockComesFrom280)
{
  struct Case { const char* groups; int version; bool invisible, constant, verifiable, preset, locked; };
  // In the first case 31 is 15 plus 16: all four flags are on, and the extra bit does not lock. In
  // the second, 2 means constant only and 280 sets the lock. In the third, 280 is given twice and
  // the later 0 wins.
  const Case kCases[] = {
      {" 70\n31\n", 29, true, true, true, true, false},
      {" 70\n2\n280\n1\n", 29, false, true, false, false, true},
      {" 70\n0\n280\n1\n280\n0\n", 29, false, false, false, false, false},
  };
  for (const Case& c : kCases) {
    OdDbAttributePtr a = OdDbAttribute::createObject();
    db->add(a.get());
    // The groups under test are placed between a fixed head and tail, so the tag, the field length
    // (73) and the vertical mode (74) are also checked to be unaffected by them.
    TestFiling in = asciiReading(std::string("100\nAcDbText\n 10\n1\n 20\n2\n 30\n0\n 40\n1.5\n  1\nV\n100\nAcDbAttribute\n  2\nTAG\n") +
                                     c.groups + " 73\n6\n 74\n2\n  0\nEOF\n",
                                 c.version);
    ASSERT_EQ(eOk, a->readDxfFields(in.filer.get())) << c.groups;
    EXPECT_EQ(c.invisible, a->isInvisible()) << c.groups;
    EXPECT_EQ(c.constant, a->isConstant()) << c.groups;
    EXPECT_EQ(c.verifiable, a->isVerifiable()) << c.groups;
    EXPECT_EQ(c.preset, a->isPreset()) << c.groups;
    EXPECT_EQ(c.locked, a->isPositionLocked()) << c.groups;
    EXPECT_EQ(OdString(OD_T("TAG")), a->tag());
    EXPECT_EQ(6, a->fieldLength());
    EXPECT_EQ(OdDb::kTextVertMid, a->verticalMode());
  }
}

TEST_F(AttributeTest, DxfWritesOneTextSubclassAndTheLockFrom2007)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  db->add(a.get());
  a->setTag(OD_T("T"));
  a->setPositionLocked(true);
  const std::string now = dxfOf(a.get(), 27);
  EXPECT_EQ(now.find("AcDbText"), now.rfind("AcDbText"));  // one text subclass
  // There is no 74 here because the vertical mode still has its default value; the lock follows
  // the flags directly.
  EXPECT_EQ("AcDbAttribute\n  2\nT\n 70\n     0\n280\n     1\n", after(now, "AcDbAttribute"));
  // The attribute is still locked, but version 25 has no group for it and the output ends with the
  // flags.
  EXPECT_EQ("AcDbAttribute\n  2\nT\n 70\n     0\n", after(dxfOf(a.get(), 25), "AcDbAttribute"));
  a->setVerticalMode(OdDb::kTextTop);
  // With a vertical mode other than the default, 74 appears between the flags and the lock.
  EXPECT_EQ("AcDbAttribute\n  2\nT\n 70\n     0\n 74\n     3\n280\n     1\n", after(dxfOf(a.get(), 29), "AcDbAttribute"));
}

TEST_F(AttributeTest, R12ElevationAndHeight)
{
  struct Case { const char* groups; double elevation; };
  // A Z group goes before group 38 even when 38 comes later: 30 = 4 and 38 = 5 give 4. Without a
  // Z, 38 supplies the elevation. The last case has only the second point, whose Z of 3 is used.
  const Case kCases[] = {{" 10\n1\n 20\n2\n 30\n4\n 38\n5\n", 4.0}, {" 10\n1\n 20\n2\n 38\n5\n", 5.0}, {" 11\n1\n 21\n2\n 31\n3\n", 3.0}};
  for (const Case& c : kCases) {
    OdDbAttributePtr a = OdDbAttribute::createObject();
    db->add(a.get());
    // Locked in advance: the R12 list has no lock group, so the reader itself has to reset the
    // lock and not leave the old value.
    a->setPositionLocked(true);
    // The flags 9 are 1 + 8, invisible and preset. No group 40 is given, so the height has to fall
    // back to the drawing's TEXTSIZE.
    TestFiling in = asciiReading(std::string(c.groups) + "  1\nV\n  2\nTAG\n 70\n9\n 73\n4\n 74\n1\n  0\nEOF\n", 16);
    ASSERT_EQ(eOk, a->readDxfFieldsR12(in.filer.get())) << c.groups;
    EXPECT_NEAR(c.elevation, a->position().z, 1e-12) << c.groups;
    EXPECT_EQ(db->database()->getTEXTSIZE(), a->height());
    EXPECT_FALSE(a->isPositionLocked());
    EXPECT_TRUE(a->isInvisible());
    EXPECT_TRUE(a->isPreset());
    EXPECT_EQ(4, a->fieldLength());
    EXPECT_EQ(OdDb::kTextBottom, a->verticalMode());
  }
}

// Writes one locked attribute through several fillers of memory and reads each back, to see which
// version and filer kind keep the lock.
TEST_F(AttributeTest, DwgCarriesTheLockFrom2007AndTheFormOnlyInMemory)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  db->add(a.get());
  a->setTag(OD_T("T"));
  a->setFieldLength(3);
  a->setInvisible(true);
  a->setPositionLocked(true);
  struct Case { int version; OdDbFiler::FilerType kind; bool locked; };
  // With a file filer the lock is lost in 25 and kept in 27 and 29. The page filer is tried with
  // version 29 and keeps it as well.
  for (const Case& c : {Case{25, OdDbFiler::kFileFiler, false}, Case{27, OdDbFiler::kFileFiler, true},
                        Case{29, OdDbFiler::kFileFiler, true}, Case{29, OdDbFiler::kPageFiler, true}}) {
    OdStaticRxObject<OdDbDwgMemoryFiler> filer;
    filer.setDatabase(db->database());
    filer.setFilerKind(c.kind);
    filer.setVersion(c.version);
    a->writeDwgFields(&filer);
    // The same filer is used for both directions, so it goes back to its start before the read.
    filer.rewind();
    OdDbAttributePtr back = OdDbAttribute::createObject();
    db->add(back.get());
    ASSERT_EQ(eOk, back->readDwgFields(&filer)) << c.version;
    EXPECT_EQ(OdString(OD_T("T")), back->tag());
    EXPECT_EQ(3, back->fieldLength());
    EXPECT_TRUE(back->isInvisible());
    EXPECT_EQ(c.locked, back->isPositionLocked()) << c.version;
  }
}

// The two numbers differ, 4 for the length and 2 for the vertical mode, so a mix-up of groups 73
// and 74 in either direction would show in what is read back.
TEST_F(AttributeTest, R12KeepsTheFieldLengthApartFromTheVerticalMode)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  db->add(a.get());
  a->setTag(OD_T("T"));
  a->setFieldLength(4);
  a->setVerticalMode(OdDb::kTextVertMid);
  TestFiling out = makeAsciiFiling(16);
  a->writeDxfFieldsR12(out.filer.get());
  // The writer does not end the record, so the test adds the group 0 that the reader stops at.
  out.filer->writeString(0, OD_T("EOF"));
  OdDbAttributePtr back = OdDbAttribute::createObject();
  db->add(back.get());
  TestFiling in = asciiReading(out.bytes(), 16);
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdDb::kTextVertMid, back->verticalMode());
  EXPECT_EQ(0, back->fieldLength());  // R12 writing has no field length group
}

// Besides the values, this checks the length of the record: the number written behind it can be
// read correctly only if the reader took exactly as many bits as the writer gave, prompt included.
TEST_F(AttributeDefinitionFiling, DwgOfEveryReleaseCarriesTagPromptFlagsAndFieldLength)
{
  OdDbAttributeDefinitionPtr d = fullDefinition();
  db->add(d.get());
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
    // True for 27 and 29 only. For the older versions the lock set on the source must come back as
    // false, and the data behind it must still line up.
    EXPECT_EQ(version > 25, back->isPositionLocked());
  }
}

TEST_F(AttributeDefinitionFiling, DxfSubclassByRelease)
{
  OdDbAttributeDefinitionPtr d = fullDefinition();
  db->add(d.get());
  d->setVerticalMode(OdDb::kTextTop);
  struct Case { int version; const char* subclass; };
  // The tails grow with the release: 19 stops after the flags, 21 adds the vertical mode 3 set
  // above, and 29 adds the lock. An added or missing group in any release changes the comparison.
  const Case kCases[] = {
      {19, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n"},
      {21, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     3\n"},
      {29, "AcDbAttributeDefinition\n  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     3\n280\n     1\n"},
  };
  for (const Case& c : kCases) {
    const std::string text = dxfOf(d.get(), c.version);
    EXPECT_EQ(text.find("AcDbText"), text.rfind("AcDbText")) << c.version;  // one text subclass
    EXPECT_EQ(c.subclass, after(text, "AcDbAttributeDefinition")) << c.version;
  }
}

TEST_F(AttributeDefinitionFiling, DxfReadsTheSubclassGroupsAndSkipsOthers)
{
  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  db->add(d.get());
  // Groups 73 and 74 come after the flags, and the unknown 99 stands before 280, so the lock is
  // found only if the reader goes on past a group it does not know. The 16 contained in 31 must be
  // ignored.
  TestFiling in = asciiReading(
      "100\nAcDbText\n 10\n1\n 20\n2\n 30\n0\n 40\n1.5\n  1\nV\n100\nAcDbAttributeDefinition\n  3\nWhat?\n  2\nTAG\n"
      " 70\n31\n 73\n6\n 74\n2\n 99\n5\n280\n1\n  0\nEOF\n",
      29);
  ASSERT_EQ(eOk, d->readDxfFields(in.filer.get()));
  // The next record's group 0 must still be waiting, because the code that reads the following
  // object needs it.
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
  // The search starts at the prompt, so the text groups before it are left out. What follows is
  // complete: no field length and no lock, although both are set.
  EXPECT_EQ("  3\nRoom number?\n  2\nROOM\n 70\n    15\n 74\n     2\n", after(text, "  3\nRoom"));
  OdDbAttributeDefinitionPtr back = OdDbAttributeDefinition::createObject();
  db->add(back.get());
  // The output is read back as it was written, with only the closing group 0 added, so writer and
  // reader are tested against each other.
  TestFiling in = asciiReading(text + "  0\nEOF\n", 16);
  ASSERT_EQ(eOk, back->readDxfFieldsR12(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("ROOM")), back->tag());
  EXPECT_EQ(OdString(OD_T("Room number?")), back->prompt());
  EXPECT_EQ(OdString(OD_T("101")), back->textString());
  EXPECT_TRUE(back->isInvisible() && back->isPreset());
  // The lock and the field length are lost on the way through R12, and the new object shows its
  // defaults for both.
  EXPECT_FALSE(back->isPositionLocked());
  EXPECT_EQ(0, back->fieldLength());  // not written in DXF
  EXPECT_EQ(OdDb::kTextVertMid, back->verticalMode());
}

TEST_F(AttributeDefinitionFiling, R12ElevationFromTheZGroupsOrGroup38)
{
  struct Case { const char* groups; double elevation; };
  // The order of preference is 31, then 30, then 38, then zero. In the third case 38 is read first
  // and 30 must still replace it: the result is 5, not 3.
  const Case kCases[] = {{" 10\n1\n 20\n2\n 30\n5\n 11\n1\n 21\n2\n 31\n7\n", 7.0},
                         {" 10\n1\n 20\n2\n 38\n3\n", 3.0},
                         {" 10\n1\n 20\n2\n 38\n3\n 30\n5\n", 5.0},
                         {" 10\n1\n 20\n2\n", 0.0}};
  for (const Case& c : kCases) {
    OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
    db->add(d.get());
    TestFiling in = asciiReading(std::string(c.groups) + "  1\nV\n  2\nTAG\n  3\nP\n 73\n4\n  0\nEOF\n", 16);
    ASSERT_EQ(eOk, d->readDxfFieldsR12(in.filer.get())) << c.groups;
    EXPECT_NEAR(c.elevation, d->position().z, 1e-12) << c.groups;
    EXPECT_EQ(OdString(OD_T("P")), d->prompt());
    EXPECT_EQ(4, d->fieldLength());
  }
}

// R12 records of both kinds: the normal gathered from 210, 220 and 230, the rotation and the
// oblique angle in degrees, and group 67 (the insert's space) left to the owner.
TEST_F(AttributeDefinitionFiling, R12TakesTheNormalAndTheAnglesOfBothKinds)
{
  const double kPi = 3.14159265358979323846;
  // The rotation of 90 degrees becomes pi / 2 and the oblique angle of 15 degrees becomes pi / 12.
  // The three parts of the normal arrive as separate groups and make (0, 0, -1).
  const char* groups = " 67\n1\n 10\n1\n 20\n2\n 50\n90\n 51\n15\n210\n0\n220\n0\n230\n-1\n  1\nV\n  2\nTAG\n  0\nEOF\n";
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  // Both objects are read through their common base class, so one loop body serves them and the
  // call still reaches each kind's own reader, as the tags checked at the end show.
  for (OdDbText* text : {static_cast<OdDbText*>(attribute.get()), static_cast<OdDbText*>(definition.get())}) {
    db->add(text);
    // Made anew for each object, since reading uses the groups up.
    TestFiling in = asciiReading(groups, 16);
    ASSERT_EQ(eOk, text->readDxfFieldsR12(in.filer.get())) << (text == attribute.get() ? "attribute" : "definition");
    EXPECT_EQ(OdGeVector3d(0.0, 0.0, -1.0), text->normal());
    EXPECT_NEAR(kPi / 2.0, text->rotation(), 1e-12);
    EXPECT_NEAR(kPi / 12.0, text->oblique(), 1e-12);
    EXPECT_EQ(OdString(OD_T("V")), text->textString());
  }
  EXPECT_EQ(OdString(OD_T("TAG")), attribute->tag());
  EXPECT_EQ(OdString(OD_T("TAG")), definition->tag());
  // The list has no group 3, so the definition's prompt stays empty; a group meant for another
  // field must not end up in it.
  EXPECT_TRUE(definition->prompt().isEmpty());
}

}  // namespace

}  // namespace odDbAttributeTestFile
}  // namespace
