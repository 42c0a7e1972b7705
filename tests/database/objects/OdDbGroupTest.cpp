// Groups: the member list (live members by member index, duplicates refused, the link to each
// member kept through removal, replacement, erasing and copies), one property set on every
// member, the name taken from the owner dictionary, the iterator, the audit, a clone into the
// group dictionary, and the DXF groups read and written.
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbGroup.h"
#include "database/objects/OdDbGroupImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbGroupTestFile {

namespace
{
// Exercises groups against a real drawing, with plain objects or model space lines as members.
// Tests put a group into the drawing's group dictionary, change its member list, and check the
// list as well as the persistent reactor that ties each member to the group. addLines() records a
// batch of ids as letters and order() spells the group's raw list with them, so an expected order
// is a short string such as "a-cde". The links depend on the group having an id, and a group that
// gets one late makes its links when it closes. The drawing is released before the module it
// relies on.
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
    // Entering the group in the dictionary gives it an owner and an id. The id is what members
    // store as their link, and the key becomes the group's name.
    groups()->setAt(OdString(key), group.get());
    return group;
  }
  OdDbObjectId addMember() { return drawing->add(newPlainObject().get()); }
  OdDbDictionaryPtr groups()
  {
    return OdDbDictionary::castFrom(
        drawing->database()->getGroupDictionaryId(true).openObject(OdDbObject::kForWrite).get());
  }
  // A line of model space, closed.
  OdDbObjectId addLine()
  {
    OdDbBlockTableRecordPtr model =
        OdDbBlockTableRecord::castFrom(drawing->database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
    OdDbLinePtr line = OdDbLine::createObject();
    return model->appendOdDbEntity(line.get());
  }
  // Lines named by letters, the names kept for reading orders back.
  std::vector<OdDbObjectId> addLines(int count)
  {
    std::vector<OdDbObjectId> out;
    for (int i = 0; i < count; ++i) out.push_back(addLine());
    // Replaces the previous batch, so order() can name only the lines of the latest call. A test
    // that calls this again has to build a new group from the new lines.
    letters = out;
    return out;
  }
  // The group's entries as letters ("-" for a null entry).
  std::string order(const OdDbGroup* group) const
  {
    std::string out;
    // Reads the stored list itself, since the public calls pass over removed and erased members.
    // An id outside the current batch shows as "-" too, just like a null entry.
    for (const OdDbObjectId& id : implOf(group)->m_members) {
      char c = '-';
      for (size_t i = 0; i < letters.size(); ++i)
        if (letters[i] == id) c = char('a' + i);
      out += c;
    }
    return out;
  }
  bool linked(const OdDbObjectId& member, const OdDbGroup* group)
  {
    // The second argument allows an erased member to be opened, so its link can still be examined.
    return member.openObject(OdDbObject::kForRead, true)->hasPersistentReactor(group->objectId());
  }

  std::unique_ptr<TestDatabase> drawing;
  std::vector<OdDbObjectId> letters;
};

// Drops carriage returns, so the expected text can be written with plain line feeds.
std::string unix(std::string text)
{
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}
// Returns the code of a thrown OdError, or 0 when the call succeeds. Exceptions of other types
// pass through and fail the test.
template <class F>
int errorOf(F f)
{
  try {
    f();
  } catch (const OdError& e) {
    return e.code();
  }
  return 0;
}

OdArray<OdDbObjectId> idList(std::initializer_list<OdDbObjectId> ids)
{
  OdArray<OdDbObjectId> out;
  for (const OdDbObjectId& id : ids) out.append(id);
  return out;
}

TEST_F(GroupTest, AppendLinksTheMemberAndRefusesAnIdListedAlready)
{
  OdDbGroupPtr group = addGroup(OD_T("PARTS"));
  const OdDbObjectId a = addMember(), b = addMember();
  group->append(a);
  group->append(b);
  // Both members count at this point; the refused append below must leave the number at two.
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
  // Erasing leaves the entry in place, so the stored list still holds two ids while the live count
  // is one.
  EXPECT_EQ(2u, implOf(group.get())->m_members.size());
  TestFiling out = makeAsciiFiling(29);
  group->writeDxfFields(out.filer.get());
  const std::string groups = unix(out.bytes());
  EXPECT_NE(std::string::npos, groups.find("100\nAcDbGroup\n300\n\n 70\n")) << groups;
  ASSERT_NE(std::string::npos, groups.find("340\n")) << groups;
  // The first and the last match being the same means that exactly one member was written.
  EXPECT_EQ(groups.find("340\n"), groups.rfind("340\n")) << groups;
}

TEST_F(GroupTest, NameIsTheKeyOfTheOwnerAndAnonymousGroupsTakeANumberedKey)
{
  OdDbGroupPtr loose = OdDbGroup::createObject();
  // A group without an owner dictionary has no key to take its name from and answers with the bare
  // "*A".
  EXPECT_EQ(OdString(OD_T("*A")), loose->name());
  // With no dictionary entry to rename, this still has to succeed and leave the group anonymous.
  loose->setAnonymous();
  EXPECT_TRUE(loose->isAnonymous());

  OdDbGroupPtr group = addGroup(OD_T("PARTS"));
  EXPECT_EQ(OdString(OD_T("PARTS")), group->name());
  EXPECT_FALSE(group->isAnonymous());
  group->setAnonymous();
  EXPECT_TRUE(group->isAnonymous());
  const OdString key = group->name();
  // The key must begin with "*A" and, by the next check, be longer than those two characters, so
  // several anonymous groups can share one dictionary.
  EXPECT_EQ(0, key.find(OD_T("*A")));
  EXPECT_LT(2, key.getLength()) << "the dictionary numbers the key";
}

TEST_F(GroupTest, DxfReadsEachMemberOnceAndSkipsGroupsOfNoMeaning)
{
  const OdDbObjectId a = drawing->idOf(0x2A), b = drawing->idOf(0x2B);
  // The member 2A is listed twice and must be kept once, at its first place. The 72 group has no
  // meaning for a group and is passed over without upsetting the 340 groups after it.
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

TEST_F(GroupTest, MemberIndexesCountLiveMembersAndRefusalsChangeNothing)
{
  const std::vector<OdDbObjectId> m = addLines(6);
  OdDbGroupPtr group = addGroup(OD_T("G"));
  // The list grows from "bc" to "abc" with the prepend, to "abce" when e goes in at 3, and to
  // "abcde" when d goes in at 3 and pushes e back.
  group->append(idList({m[1], m[2]}));
  group->prepend(m[0]);
  group->insertAt(3, m[4]);  // the live count: appends
  group->insertAt(3, idList({m[3]}));
  EXPECT_EQ("abcde", order(group.get()));
  group->removeAt(1);  // b leaves a null entry; later indexes drop by one
  EXPECT_EQ("a-cde", order(group.get()));
  EXPECT_FALSE(linked(m[1], group.get()));
  EXPECT_TRUE(linked(m[2], group.get()));
  OdUInt32 index = 99;
  // Only a and c are live ahead of d, so its index is 2 although it is the fourth stored entry.
  group->getIndex(m[3], index);
  EXPECT_EQ(2u, index);
  EXPECT_EQ(4u, group->numEntities());

  struct Refusal
  {
    const char* what;
    int code;
    std::function<void()> call;
  };
  // The live members are a, c, d and e at indexes 0 to 3, so inserting is allowed up to 4 and
  // removing up to 3. Array calls check the whole array first: f is not added when a follows it in
  // the array, and e is not removed when a lies before the start index 2.
  const Refusal refusals[] = {
      {"insert past the live count", eInvalidIndex, [&] { group->insertAt(5, m[5]); }},
      {"removeAt at the live count", eInvalidIndex, [&] { group->removeAt(4); }},
      {"an array holding a member", eEntityAlreadyInGroup, [&] { group->append(idList({m[5], m[0]})); }},
      {"a removed entry is still listed", eThereIsNoEntityWithThisId, [&] { group->remove(m[1]); }},
      {"a null id", eInvalidInput, [&] { group->remove(OdDbObjectId()); }},
      {"a member before the index", eInvalidInput, [&] { group->remove(2, idList({m[4], m[0]})); }},
      {"an id not listed", eThereIsNoEntityWithThisId, [&] { group->remove(0, idList({m[5]})); }},
      {"replaced by itself", eEntityAlreadyInGroup, [&] { group->replace(m[2], m[2]); }},
      {"replacing one not listed", eThereIsNoEntityWithThisId, [&] { group->replace(m[5], m[1]); }},
      {"index of one not listed", eThereIsNoEntityWithThisId, [&] { group->getIndex(m[5], index); }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.code, errorOf(r.call));
    // A refused call must leave the order as it was and, by the next check, must not have linked
    // f, the line that several of the calls try to bring in.
    EXPECT_EQ("a-cde", order(group.get()));
    EXPECT_FALSE(linked(m[5], group.get()));
  }

  // The ids may come in any order as long as each lies at or after live index 1. Here c is at 1
  // and e at 3, and both leave null entries behind.
  group->remove(1, idList({m[4], m[2]}));
  EXPECT_EQ("a--d-", order(group.get()));
  EXPECT_FALSE(linked(m[2], group.get()));
  group->reverse();  // null entries move too
  EXPECT_EQ("-d--a", order(group.get()));
  // The new member takes the exact place of the old one, and the link moves with it: a loses its
  // reactor and f gains one.
  group->replace(m[0], m[5]);
  EXPECT_EQ("-d--f", order(group.get()));
  EXPECT_FALSE(linked(m[0], group.get()));
  EXPECT_TRUE(linked(m[5], group.get()));
  OdDbEntity* none = nullptr;
  // The list holds null entries at this point, and a null entity must not be taken for one of
  // them.
  EXPECT_FALSE(group->has(none));
  group->clear();
  EXPECT_EQ("", order(group.get()));
  // Covers the members removed or replaced earlier as well as those just cleared, so no step has
  // left a link behind.
  for (const OdDbObjectId& id : m) EXPECT_FALSE(linked(id, group.get()));
}

TEST_F(GroupTest, TransferMovesOverlappingRunsAndExchangesSeparateOnes)
{
  // Separate runs change places: from 0 to 3 with two members, "ab" and "de" swap and "abcdef"
  // becomes "decabf". The same result comes from 3 to 0. When the runs overlap, the block moves
  // and the rest closes up: from 0 to 1 with two members, "abcd" becomes "cabd". Equal indexes or
  // a count of zero change nothing.
  const struct
  {
    int members;
    OdUInt32 from, to, count;
    const char* result;
  } cases[] = {
      {6, 0, 3, 2, "decabf"}, {4, 0, 1, 2, "cabd"}, {6, 3, 0, 2, "decabf"}, {5, 1, 2, 3, "aebcd"},
      {4, 2, 2, 2, "abcd"},   {4, 0, 2, 0, "abcd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    const std::vector<OdDbObjectId> m = addLines(c.members);
    // The group is never put into a dictionary; ordering its members needs no id.
    OdDbGroupPtr group = OdDbGroup::createObject();
    for (const OdDbObjectId& id : m) group->append(id);
    group->transfer(c.from, c.to, c.count);
    EXPECT_EQ(c.result, order(group.get()));
  }
  const std::vector<OdDbObjectId> m = addLines(3);
  OdDbGroupPtr group = OdDbGroup::createObject();
  group->append(idList({m[0], m[1], m[2]}));
  // Two members starting at index 2 would need four places and there are three, so the call is
  // refused before anything moves.
  EXPECT_EQ(eInvalidIndex, errorOf([&] { group->transfer(0, 2, 2); }));
  EXPECT_EQ("abc", order(group.get()));
}

TEST_F(GroupTest, ErasingTheGroupUnlinksItsMembersAndANewGroupLinksThemWhenClosed)
{
  const std::vector<OdDbObjectId> m = addLines(2);
  OdDbObjectId groupId;
  {
    // Members appended before the group has an id are linked when the new group closes.
    OdDbGroupPtr group = OdDbGroup::createObject();
    group->append(idList({m[0], m[1]}));
    groups()->setAt(OD_T("G"), group.get());
    groupId = group->objectId();
  }
  // The group has been closed by the end of the block above, and that is when its members received
  // their links.
  for (const OdDbObjectId& id : m) EXPECT_TRUE(id.openObject()->hasPersistentReactor(groupId));
  groupId.openObject(OdDbObject::kForWrite)->erase();
  // Erasing the group must take its id off the members, or they would go on naming an erased
  // object as their reactor.
  for (const OdDbObjectId& id : m) EXPECT_FALSE(id.openObject()->hasPersistentReactor(groupId));
}

TEST_F(GroupTest, PropertiesGoToEveryLiveMemberUntilOneIsNoEntity)
{
  const std::vector<OdDbObjectId> m = addLines(3);
  OdDbGroupPtr group = addGroup(OD_T("G"));
  group->append(idList({m[0], m[1], m[2]}));
  group->removeAt(1);
  group->setColorIndex(3);
  EXPECT_EQ(3, OdDbEntity::castFrom(m[0].openObject().get())->colorIndex());
  // The removed line must keep its own colour, since the property goes to live members only.
  EXPECT_NE(3, OdDbEntity::castFrom(m[1].openObject().get())->colorIndex());
  EXPECT_EQ(3, OdDbEntity::castFrom(m[2].openObject().get())->colorIndex());
  EXPECT_EQ(eInvalidInput, errorOf([&] { group->setColorIndex(258); }));
  group->setLinetypeScale(2.5);
  EXPECT_DOUBLE_EQ(2.5, OdDbEntity::castFrom(m[2].openObject().get())->linetypeScale());

  const OdDbObjectId plain = drawing->add(newPlainObject().get());
  // The plain object lands between the two live lines, giving the order first line, plain object,
  // third line.
  group->insertAt(1, plain);
  // The members are changed one after another with no rollback: the first line already has colour
  // 5 when the plain object raises the error, and the third line keeps 3.
  EXPECT_THROW(group->setColorIndex(5), OdError_NotThatKindOfClass);
  EXPECT_EQ(5, OdDbEntity::castFrom(m[0].openObject().get())->colorIndex());
  EXPECT_EQ(3, OdDbEntity::castFrom(m[2].openObject().get())->colorIndex());
}

TEST_F(GroupTest, TheIteratorWalksTheLiveMembers)
{
  const std::vector<OdDbObjectId> m = addLines(4);
  OdDbGroupPtr group = addGroup(OD_T("G"));
  group->append(idList({m[0], m[1], m[2], m[3]}));
  // Leaves both kinds of entry the iterator has to skip: a null one at the front, and an erased
  // member in the middle from the next line. Only the second and fourth lines remain to be seen.
  group->removeAt(0);
  m[2].openObject(OdDbObject::kForWrite)->erase();
  std::vector<OdDbObjectId> seen;
  OdDbGroupIteratorPtr it = group->newIterator();
  for (; !it->done(); it->next()) {
    seen.push_back(it->objectId());
    EXPECT_FALSE(it->getObject(OdDbObject::kForRead).isNull());
  }
  EXPECT_EQ((std::vector<OdDbObjectId>{m[1], m[3]}), seen);
  // Past the end, a further step returns false and the object is null, so neither call raises an
  // error.
  EXPECT_FALSE(it->next());
  EXPECT_TRUE(it->getObject(OdDbObject::kForRead).isNull());
}

TEST_F(GroupTest, NamesFollowTheDictionaryEntry)
{
  OdDbGroupPtr loose = OdDbGroup::createObject();
  EXPECT_EQ(OdString(OD_T("*A")), loose->name());
  // Renaming means changing a key in the owner dictionary, so a group without an owner refuses it.
  EXPECT_EQ(eInvalidOwnerObject, errorOf([&] { loose->setName(OD_T("X")); }));

  OdDbGroupPtr group = addGroup(OD_T("PARTS"));
  group->setName(OD_T("BOLTS"));
  EXPECT_EQ(OdString(OD_T("BOLTS")), group->name());
  EXPECT_FALSE(group->isAnonymous());
  group->setAnonymous();
  const OdString anonymous = group->name();
  group->setName(OD_T("*X"));  // an anonymous group keeps its name
  EXPECT_EQ(anonymous, group->name());
  // A name without the leading asterisk does rename an anonymous group, and with that the group is
  // no longer anonymous.
  group->setName(OD_T("NUTS"));
  EXPECT_EQ(OdString(OD_T("NUTS")), group->name());
  EXPECT_FALSE(group->isAnonymous());
}

TEST_F(GroupTest, AuditAddsAMissingLinkAndDropsAMemberThatIsNoEntity)
{
  // The first round only reports and the second also repairs. Each has its own lines and its own
  // group key, so the damage left by the first does not reach the second.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    const std::vector<OdDbObjectId> m = addLines(2);
    const OdDbObjectId plain = drawing->add(newPlainObject().get());
    OdDbGroupPtr group = addGroup(fix ? OD_T("FIXED") : OD_T("SEEN"));
    // Appending does not check that an id belongs to an entity, so the plain object gets in and is
    // left for the audit to find.
    group->append(idList({m[0], m[1], plain}));
    // Breaks the link from the member's side only; the group still lists the line.
    m[1].openObject(OdDbObject::kForWrite)->removePersistentReactor(group->objectId());
    OdDbAuditInfo* info = drawing->real().restartAudit(fix);
    std::vector<std::string>& reports = drawing->real().printed;
    group->audit(info);
    ASSERT_EQ(2u, reports.size());
    EXPECT_NE(std::string::npos, reports[0].find("in group does not have group as persistent reactor | Invalid | "
                                                 "Add persistent reactor"))
        << reports[0];
    EXPECT_EQ(0u, reports[1].find("Entry object (")) << reports[1];
    EXPECT_NE(std::string::npos, reports[1].find("| Invalid | Removed")) << reports[1];
    // Both rounds count two errors, but fixes are counted only when fixing is on. Then the link is
    // back and the plain object is gone, which leaves two members instead of three.
    EXPECT_EQ(2, info->numErrors());
    EXPECT_EQ(fix ? 2 : 0, info->numFixes());
    EXPECT_EQ(fix, linked(m[1], group.get()));
    EXPECT_EQ(fix ? 2u : 3u, group->numEntities());
  }
}

TEST_F(GroupTest, ACopiedMemberIsNoMemberAndACopiedGroupArrivesAnonymous)
{
  const std::vector<OdDbObjectId> m = addLines(1);
  OdDbObjectId groupId;
  {
    OdDbGroupPtr group = addGroup(OD_T("G"));
    group->append(m[0]);
    // The id outlives the block, while the group itself is closed at its end, before the cloning
    // starts.
    groupId = group->objectId();
  }
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  drawing->database()->deepCloneObjects(idList({m[0]}), drawing->database()->getModelSpaceId(), *map, false);
  // The entry goes in with the source id alone, and the lookup fills in the id of the copy.
  OdDbIdMapEntry entry(m[0], OdDbObjectId());
  ASSERT_TRUE(map->lookup(entry));
  ASSERT_FALSE(entry.value().isNull());
  // The copied line must not carry over the reactor, since the group does not list it. The
  // original keeps its link.
  EXPECT_FALSE(entry.value().openObject()->hasPersistentReactor(groupId));
  EXPECT_TRUE(m[0].openObject()->hasPersistentReactor(groupId));

  OdDbIdMappingPtr groupMap = odDbCreateIdMapping(8);
  const OdDbObjectId dictionary = drawing->database()->getGroupDictionaryId(true);
  drawing->database()->deepCloneObjects(idList({groupId}), dictionary, *groupMap, false);
  OdDbIdMapEntry copied(groupId, OdDbObjectId());
  ASSERT_TRUE(groupMap->lookup(copied));
  OdDbGroupPtr copy = OdDbGroup::castFrom(copied.value().openObject().get());
  ASSERT_FALSE(copy.isNull());
  // The copy goes into the same dictionary, where the original still holds the key "G", and takes
  // a numbered "*A" key of its own.
  EXPECT_TRUE(copy->isAnonymous());
  const OdString key = copy->name();
  EXPECT_EQ(0, key.find(OD_T("*A")));
  EXPECT_LT(2, key.getLength());
  EXPECT_EQ(OdString(OD_T("G")), OdDbGroup::castFrom(groupId.openObject().get())->name());
}

}  // namespace

}  // namespace odDbGroupTestFile
}  // namespace
