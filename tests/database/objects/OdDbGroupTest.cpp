// Groups: the member list (live members, duplicates refused, the link to each member), the
// name taken from the owner dictionary, and the DXF groups read and written.
#include <gtest/gtest.h>
#include <string>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/objects/OdDbGroupImpl.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
class GroupTest : public DbModuleTest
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
  // A group in the drawing's group dictionary under the key, open for write.
  OdDbGroupPtr addGroup(const OdChar* key)
  {
    OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbDictionaryPtr groups =
        OdDbDictionary::castFrom(drawing->database()->getGroupDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    groups->setAt(OdString(key), group.get());
    return group;
  }
  OdDbObjectId addMember() { return drawing->add(newPlainObject().get()); }

  std::unique_ptr<TestDatabase> drawing;
};

std::string unix(std::string text)
{
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}
}  // namespace

TEST_F(GroupTest, AppendLinksTheMemberAndRefusesAnIdListedAlready)
{
  OdDbGroupPtr group = addGroup(OD_T("PARTS"));
  const OdDbObjectId a = addMember(), b = addMember();
  group->append(a);
  group->append(b);
  EXPECT_EQ(2u, group->numEntities());
  try {
    group->append(a);
    ADD_FAILURE() << "a member added twice";
  } catch (const OdError& e) {
    EXPECT_EQ(eEntityAlreadyInGroup, e.code());
  }
  EXPECT_EQ(2u, group->numEntities());
  EXPECT_TRUE(a.openObject()->hasPersistentReactor(group->objectId()));

  // An erased member stays in the list but is no live member, and is not written.
  a.openObject(OdDbObject::kForWrite)->erase();
  OdArray<OdDbObjectId> ids;
  EXPECT_EQ(1u, group->allEntityIds(ids));
  EXPECT_EQ(b, ids[0]);
  EXPECT_EQ(2u, implOf(group.get())->m_members.size());
  TestFiling out = makeAsciiFiling(29);
  group->writeDxfFields(out.filer.get());
  const std::string groups = unix(out.bytes());
  EXPECT_NE(std::string::npos, groups.find("100\nAcDbGroup\n300\n\n 70\n")) << groups;
  ASSERT_NE(std::string::npos, groups.find("340\n")) << groups;
  EXPECT_EQ(groups.find("340\n"), groups.rfind("340\n")) << groups;
}

TEST_F(GroupTest, NameIsTheKeyOfTheOwnerAndAnonymousGroupsTakeANumberedKey)
{
  OdDbGroupPtr loose = OdDbGroup::createObject();
  EXPECT_EQ(OdString(OD_T("*A")), loose->name());
  loose->setAnonymous();
  EXPECT_TRUE(loose->isAnonymous());

  OdDbGroupPtr group = addGroup(OD_T("PARTS"));
  EXPECT_EQ(OdString(OD_T("PARTS")), group->name());
  EXPECT_FALSE(group->isAnonymous());
  group->setAnonymous();
  EXPECT_TRUE(group->isAnonymous());
  const OdString key = group->name();
  EXPECT_EQ(0, key.find(OD_T("*A")));
  EXPECT_LT(2, key.getLength()) << "the dictionary numbers the key";
}

TEST_F(GroupTest, DxfReadsEachMemberOnceAndSkipsGroupsOfNoMeaning)
{
  const OdDbObjectId a = drawing->idOf(0x2A), b = drawing->idOf(0x2B);
  const std::string text = "100\nAcDbGroup\n300\nParts\n 70\n1\n 71\n0\n 72\n5\n340\n2A\n340\n2B\n340\n2A\n  0\nENDSEC\n";
  TestFiling in = asciiReading(text, 29);
  OdDbGroupPtr group = OdDbGroup::createObject();
  ASSERT_EQ(eOk, group->readDxfFields(in.filer.get()));
  EXPECT_EQ(OdString(OD_T("Parts")), group->description());
  EXPECT_TRUE(group->isAnonymous());
  EXPECT_FALSE(group->isSelectable());
  OdArray<OdDbObjectId> ids;
  ASSERT_EQ(2u, group->allEntityIds(ids));
  EXPECT_EQ(a, ids[0]);
  EXPECT_EQ(b, ids[1]);

  // Without its subclass marker nothing of the group is read.
  TestFiling bare = asciiReading("300\nParts\n  0\nENDSEC\n", 29);
  OdDbGroupPtr other = OdDbGroup::createObject();
  ASSERT_EQ(eOk, other->readDxfFields(bare.filer.get()));
  EXPECT_TRUE(other->description().isEmpty());
  EXPECT_TRUE(other->isSelectable());
}
