// Hyperlinks: the value class's display string, the collection's positions, and the "PE_URL"
// extended data written and read through the entity protocol extension.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbHyperlink.h"
#include "database/entities/OdDbLine.h"
#include "database/fields/OdDbField.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbRegAppTable.h"
#include "runtime/OdError.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace hyperlink_tests
{
// Checks hyperlink collections and the way they are stored as extended data on an object, through
// the entity protocol extension. Some tests build a collection by hand and look at its positions
// and strings. Others pass one to setHyperlinks, flatten the stored chain to text and read it back
// through the same extension. One test skips the writer and links its own chain, so the reader
// meets nesting that the writer test does not produce. The field tests use the field's own
// methods, yet count the links through the extension as well.
class HyperlinkTest : public DbModuleTest
{
protected:
  // A fixture member, so each test gets its own database, built after the DbModuleTest base and
  // destroyed before it.
  TestDatabase db{true};

  // The line goes into model space so that it has a database and an object id; the path queries
  // need that id.
  OdDbLinePtr placedLine()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
    space->appendEntity(line.get());
    return line;
  }

  static OdDbEntityHyperlinkPEPtr extension(const OdDbObject* object)
  {
    return OdDbEntityHyperlinkPE::castFrom(object);
  }

  static OdResBufPtr item(int code, const OdString& text)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setString(text);
    return rb;
  }

  // Group codes and texts of the object's "PE_URL" data, one "code:text" per item.
  static std::vector<std::string> groups(const OdDbObject* object)
  {
    std::vector<std::string> out;
    for (OdResBufPtr rb = object->xData(OD_T("PE_URL")); !rb.isNull(); rb = rb->next()) {
      std::string text = std::to_string(rb->restype()) + ":";
      // Only these codes are read as strings; an item with another code shows as its number and a
      // colon, such as "1071:". The cast to char below keeps plain ASCII texts only, which is what
      // the tests use.
      if (rb->restype() >= 1000 && rb->restype() <= 1003)
        for (OdChar c : std::u16string(rb->getString().c_str())) text += char(c);
      out.push_back(text);
    }
    return out;
  }
};
}  // namespace hyperlink_tests

using hyperlink_tests::HyperlinkTest;

TEST_F(HyperlinkTest, DisplayStringPrefersTheDescriptionThenNameAndSubLocation)
{
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  links->addTail(OD_T("http://a"), OdString(), OD_T("sheet 2"));
  links->addTail(OD_T("http://b"), OD_T("Plans"), OD_T("sheet 3"));
  links->addTail(OD_T("http://c"), OdString(), OdString());
  // With no description the sub-location is joined to the name by " - "; the second link shows
  // that a description wins even when a sub-location is present.
  EXPECT_EQ(OdString(OD_T("http://a - sheet 2")), links->item(0)->displayString());
  EXPECT_EQ(OdString(OD_T("Plans")), links->item(1)->displayString());
  EXPECT_EQ(OdString(OD_T("http://c")), links->item(2)->displayString());
  EXPECT_EQ(0, links->item(0)->flags());
  EXPECT_THROW(links->item(0)->nestedLevel(), OdError);
}

TEST_F(HyperlinkTest, CollectionPositions)
{
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  // Removing from an empty collection is an error, not a silent no-op.
  EXPECT_THROW(links->removeHead(), OdError);
  EXPECT_THROW(links->removeTail(), OdError);
  links->addTail(OD_T("b"), OdString(), OdString());
  links->addHead(OD_T("a"), OdString(), OdString());
  links->addAt(2, OD_T("c"), OdString(), OdString());  // one past the last: appends
  links->addAt(4, OD_T("x"), OdString(), OdString());  // two past: nothing
  // Three and not four: addAt(4) met a count of 3 and left the collection alone without an error.
  ASSERT_EQ(3, links->count());
  EXPECT_EQ(OdString(OD_T("a")), links->item(0)->name());
  EXPECT_EQ(OdString(OD_T("c")), links->item(2)->name());
  // Caught by hand because EXPECT_THROW checks the type of the exception but not its code. Index 3
  // equals the count, the first position out of range.
  try {
    links->item(3);
    FAIL();
  } catch (const OdError& e) {
    EXPECT_EQ(eInvalidIndex, e.code());
  }
  // Taking out "b" moves "c" from position 2 to 1 and leaves two links, so index 2 is now out of
  // range.
  links->removeAt(1);
  EXPECT_EQ(OdString(OD_T("c")), links->item(1)->name());
  EXPECT_THROW(links->removeAt(2), OdError);
}

TEST_F(HyperlinkTest, WrittenLayoutAndReadBack)
{
  OdDbLinePtr line = placedLine();
  OdDbEntityHyperlinkPEPtr pe = extension(line.get());
  ASSERT_FALSE(pe.isNull());
  OdDbHyperlinkCollectionPtr links = OdDbHyperlinkCollection::createNew();
  links->addTail(OdString(), OdString(), OD_T("lost"));  // empty description: name alone
  links->addTail(OD_T("http://b"), OD_T("Plans"), OD_T("sheet 3"));
  links->addTail(OD_T("http://c"), OD_T("Notes"), OdString());
  pe->setHyperlinks(line.get(), links.get());
  // After the application name comes each link's name, written even when empty ("1000:"). A pair
  // of braces follows only when there is a description, and holds it and then the sub-location if
  // there is one. The first link has no description, so its "lost" is not written.
  const std::vector<std::string> expected = {"1001:PE_URL", "1000:",      "1000:http://b", "1002:{", "1000:Plans",
                                             "1000:sheet 3", "1002:}",     "1000:http://c", "1002:{", "1000:Notes",
                                             "1002:}"};
  EXPECT_EQ(expected, groups(line.get()));
  // The test never registers "PE_URL" itself, so setHyperlinks must have done it.
  EXPECT_TRUE(OdDbRegAppTablePtr(db.database()->getRegAppTableId().openObject())->has(OD_T("PE_URL")));

  OdDbHyperlinkCollectionPtr read = pe->hyperlinksOf(line.get(), false);
  ASSERT_EQ(3, read->count());
  EXPECT_TRUE(read->item(0)->subLocation().isEmpty());
  EXPECT_EQ(OdString(OD_T("sheet 3")), read->item(1)->subLocation());
  EXPECT_EQ(OdString(OD_T("Notes")), read->item(2)->description());
  // The flag cuts the returned collection to one link, while the count on the next line stays 3
  // with the same flag.
  EXPECT_EQ(1, pe->hyperlinksOf(line.get(), true)->count());
  EXPECT_EQ(3, pe->hyperlinkCount(line.get(), true));
  EXPECT_TRUE(pe->hasHyperlink(line.get(), false));

  OdArray<OdDbObjectId> path;
  path.append(line->objectId());
  // The same line twice on purpose: the links of each step are added up, 3 + 3 = 6, and duplicates
  // are not merged. With the flag set the whole path yields one.
  path.append(line->objectId());
  EXPECT_EQ(6, pe->hyperlinkCountOfPath(path, false));
  EXPECT_EQ(6, pe->hyperlinksOfPath(path, false)->count());
  EXPECT_EQ(1, pe->hyperlinksOfPath(path, true)->count());
  EXPECT_TRUE(pe->hasHyperlinkOnPath(path, false));

  pe->setHyperlinks(line.get(), OdDbHyperlinkCollection::createNew().get());
  // A chain of the application name alone replaces the data with nothing: it is removed.
  EXPECT_TRUE(groups(line.get()).empty());
  EXPECT_FALSE(pe->hasHyperlink(line.get(), false));
  EXPECT_EQ(0, pe->hyperlinksOf(line.get(), false)->count());
}

TEST_F(HyperlinkTest, NestedFlagsAndTheSecondClosingItemEndReading)
{
  OdDbLinePtr line = placedLine();
  // The chain is set by setXData and not by the extension, so the name is registered here first.
  db.database()->newRegApp(OD_T("PE_URL"));
  OdResBufPtr chain = item(1001, OD_T("PE_URL"));
  OdResBuf* last = chain.get();
  auto add = [&](const OdResBufPtr& rb) {
    // Each item comes in as a temporary or local pointer and the tail is a raw one, so the item
    // must be linked before the tail moves on to it.
    last->setNext(rb.get());
    last = rb.get();
  };
  add(item(1000, OD_T("http://a")));
  add(item(1002, OD_T("{")));
  add(item(1000, OD_T("Plans")));
  add(item(1002, OD_T("{")));
  // The flags are a 32-bit integer in an inner pair of braces, so the string helper does not fit
  // here.
  OdResBufPtr flags = OdResBuf::newRb(1071);
  flags->setInt32(5);
  add(flags);
  add(item(1002, OD_T("}")));
  add(item(1002, OD_T("}")));
  // Stands after the brace that closes the outer group; a reader that went on would return two
  // links.
  add(item(1000, OD_T("http://never")));
  ASSERT_EQ(eOk, line->setXData(chain.get()));
  OdDbHyperlinkCollectionPtr read = extension(line.get())->hyperlinksOf(line.get(), false);
  ASSERT_EQ(1, read->count());
  EXPECT_EQ(5, read->item(0)->flags());
  EXPECT_EQ(OdString(OD_T("Plans")), read->item(0)->description());
}

TEST_F(HyperlinkTest, FieldsAndBlockRecordsCarryTheExtension)
{
  OdDbBlockTableRecordPtr space = db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite);
  EXPECT_FALSE(extension(space.get()).isNull());
  EXPECT_EQ(0, extension(space.get())->hyperlinkCount(space.get(), false));
}

// A field keeps one hyperlink: setting replaces what it had, an empty name or a removal leaves
// none.
TEST_F(HyperlinkTest, AFieldSetsReadsAndRemovesItsHyperlink)
{
  OdDbFieldPtr field = OdDbField::createObject();
  ASSERT_EQ(eOk, field->postInDatabase(db.database()));
  OdString name, description, subLocation, shown;
  EXPECT_EQ(eKeyNotFound, field->getHyperlink(name, description, subLocation, shown));
  EXPECT_FALSE(field->hasHyperlink());

  field->setHyperlink(OD_T("http://a"), OD_T("Plans"), OD_T("#2"));
  // Set over an existing link, so the count of 1 below proves replacement and not addition.
  field->setHyperlink(OD_T("http://b"), OD_T("Sections"), OD_T("#3"));
  EXPECT_TRUE(field->hasHyperlink());
  EXPECT_EQ(1, extension(field.get())->hyperlinkCount(field.get(), false));
  ASSERT_EQ(eOk, field->getHyperlink(name, description, subLocation, shown));
  EXPECT_EQ(OdString(OD_T("http://b")), name);
  EXPECT_EQ(OdString(OD_T("Sections")), description);
  EXPECT_EQ(OdString(OD_T("#3")), subLocation);
  EXPECT_EQ(OdString(OD_T("Sections")), shown);

  field->setHyperlink(OdString(), OD_T("Plans"), OD_T("#2"));
  EXPECT_FALSE(field->hasHyperlink());
  // Gives removeHyperlink something to remove, as the call before left the field without a link.
  field->setHyperlink(OD_T("http://a"), OdString(), OdString());
  field->removeHyperlink();
  EXPECT_FALSE(field->hasHyperlink());
  EXPECT_EQ(eKeyNotFound, field->getHyperlink(name, description, subLocation, shown));
}
