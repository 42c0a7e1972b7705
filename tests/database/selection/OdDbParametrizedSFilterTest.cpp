// Filter lists: what they store, their space bits, the simple evaluation on an entity's
// properties and the evaluation with relational operators, logical groups and extended-data
// applications on its DXF data.
#include <gtest/gtest.h>
#include "database/selection/OdDbParametrizedSFilter.h"
#include "database/selection/OdDbSelectionSet.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "tests/database/selection/SelectionTestSupport.h"

namespace
{
class FilterTest : public SelectionDrawingTest
{
protected:
  void SetUp() override
  {
    SelectionDrawingTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the entities would be added to a drawing that may not exist.
    if (HasFatalFailure()) return;
    // The lines differ in both layer and colour, and the circles in both radius and layer, so one
    // condition is enough to tell either pair apart. The layer names in lower case also serve to
    // test patterns in upper case.
    wallLine = line(u"walls2", 1);
    otherLine = line(u"B", 3);
    smallCircle = circle(1.0, u"A");
    bigCircle = circle(2.5, u"walls2");
    arcDim = arcDimension();
    alignedDim = alignedDimension();
    filter = OdDbParametrizedSFilter::createObject();
  }
  // Replaces the stored list before testing, so one filter can serve a whole table of cases.
  // Errors from either step pass through to the caller.
  bool accepts(const OdResBufPtr& list, const OdDbObjectId& id)
  {
    filter->setFilter(list.get(), database);
    return filter->accept(id);
  }
  // eOk means only that nothing was raised; whether the entity was accepted is dropped. An error
  // counts the same whether it comes from storing the list or from evaluating it.
  OdResult errorOf(const OdResBufPtr& list, const OdDbObjectId& id)
  {
    try {
      accepts(list, id);
    } catch (const OdError& e) {
      return e.code();
    }
    return eOk;
  }
public:
  // Public because the case tables form pointers such as &FilterTest::wallLine inside the classes
  // TEST_F derives, and C++ does not let a derived class name a protected member through its base
  // in that way.
  OdDbObjectId wallLine, otherLine, smallCircle, bigCircle, arcDim, alignedDim;
  OdDbParametrizedSFilterPtr filter;
};

TEST_F(FilterTest, StoresACopyAndItsFlags)
{
  EXPECT_TRUE(filter->filter().isNull());
  OdResBufPtr list = filterList({{0, u"LINE", 0}, {67, nullptr, 1}});
  filter->setFilter(list.get(), database);
  // Changes the caller's list after it was set; the stored copy must still say LINE.
  list->setString(OdString(u"CIRCLE"));  // the caller's chain is not the stored one
  OdResBufPtr stored = filter->filter();
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(OdString(u"LINE"), stored->getString());
  EXPECT_NE(stored.get(), filter->filter().get());  // a fresh copy each time
  EXPECT_EQ(database, filter->database());
  // The cases in this test show the bits: 4 for a list that simple evaluation can handle, 1 for
  // model space (67 with 0) and 2 for paper space (67 with 1). A complex list has none of them,
  // and an empty one has only the 4.
  EXPECT_EQ(4u | 2u, filter->flags());

  struct Case { const char* name; OdResBufPtr list; OdUInt32 flags; };
  const Case cases[] = {
      {"model space", filterList({{67, nullptr, 0}}), 5},
      {"an operator makes it complex", filterList({{-4, u"<OR", 0}, {8, u"A", 0}, {-4, u"OR>", 0}}), 0},
      {"a radius makes it complex", filterList({{40, nullptr, 1.0}}), 0},
      {"empty", OdResBufPtr(), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter->setFilter(c.list.get(), database);
    EXPECT_EQ(c.flags, filter->flags());
  }
  // A shorter list leaves nothing of the longer one behind.
  filter->setFilter(filterList({{0, u"LINE", 0}, {8, u"A", 0}, {62, nullptr, 1}}).get(), database);
  // Only one item may remain, so the stored list must have no second link.
  filter->setFilter(filterList({{8, u"B", 0}}).get(), database);
  EXPECT_TRUE(filter->filter()->next().isNull());
}

TEST_F(FilterTest, SimpleListsTestTheProperties)
{
  // The entity is given as a pointer to a fixture member and read with this->*c.id in the loop.
  struct Case { const char* name; OdResBufPtr list; OdDbObjectId FilterTest::*id; bool accepted; };
  // Names match without regard to case (WALL* finds walls2), a comma separates alternatives and a
  // leading ~ negates. DIMENSION stands for all dimension kinds, so both the arc and the aligned
  // one pass. 67 with 0 rejects nothing here, while 67 with 1 rejects an entity in model space.
  const Case cases[] = {
      {"type and layer pattern", filterList({{0, u"LINE,ARC", 0}, {8, u"WALL*", 0}}), &FilterTest::wallLine, true},
      {"type and layer pattern, other layer", filterList({{0, u"LINE,ARC", 0}, {8, u"WALL*", 0}}), &FilterTest::otherLine, false},
      {"type negated", filterList({{0, u"~LINE", 0}}), &FilterTest::smallCircle, true},
      {"any dimension class", filterList({{0, u"dimension", 0}}), &FilterTest::arcDim, true},
      {"aligned dimension", filterList({{0, u"DIMENSION", 0}}), &FilterTest::alignedDim, true},
      {"a line is no dimension", filterList({{0, u"Dimension", 0}}), &FilterTest::wallLine, false},
      {"colour", filterList({{62, nullptr, 1}}), &FilterTest::wallLine, true},
      {"other colour", filterList({{62, nullptr, 1}}), &FilterTest::otherLine, false},
      {"visible", filterList({{60, nullptr, 0}}), &FilterTest::otherLine, true},
      {"invisible", filterList({{60, nullptr, 1}}), &FilterTest::otherLine, false},
      {"model space is left to the search", filterList({{67, nullptr, 0}}), &FilterTest::otherLine, true},
      {"paper space", filterList({{67, nullptr, 1}}), &FilterTest::otherLine, false},
      {"empty list", OdResBufPtr(), &FilterTest::otherLine, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.accepted, accepts(c.list, this->*c.id));
  }
}

TEST_F(FilterTest, ComplexListsTestTheDxfData)
{
  // Shared by the first two cases: the list is the same and only the entity decides.
  const OdResBufPtr orAB = filterList({{-4, u"<OR", 0}, {8, u"A", 0}, {8, u"B", 0}, {-4, u"OR>", 0}});
  struct Case { const char* name; OdResBufPtr list; OdDbObjectId FilterTest::*id; bool accepted; };
  // A relational operator governs the items after it, so >= with 2.5 accepts the circle of radius
  // 2.5 and refuses the one of radius 1. A property the entity lacks fails the test, and * asks
  // only for presence, so 99 does not matter. An empty AND accepts and an empty OR refuses. An OR
  // left open accepts even wallLine, which is on neither layer.
  const Case cases[] = {
      {"or group", orAB, &FilterTest::otherLine, true},
      {"or group, neither", orAB, &FilterTest::wallLine, false},
      {"open or group accepts", filterList({{-4, u"<OR", 0}, {8, u"A", 0}, {8, u"B", 0}}), &FilterTest::wallLine, true},
      {"and group", filterList({{-4, u"<and", 0}, {0, u"CIRCLE", 0}, {8, u"A", 0}, {-4, u"and>", 0}}), &FilterTest::smallCircle, true},
      {"and group, one fails", filterList({{-4, u"<AND", 0}, {0, u"CIRCLE", 0}, {8, u"B", 0}, {-4, u"AND>", 0}}), &FilterTest::smallCircle, false},
      {"empty and", filterList({{-4, u"<AND", 0}, {-4, u"AND>", 0}}), &FilterTest::smallCircle, true},
      {"empty or", filterList({{-4, u"<OR", 0}, {-4, u"OR>", 0}}), &FilterTest::smallCircle, false},
      {"xor of one", filterList({{-4, u"<XOR", 0}, {8, u"A", 0}, {8, u"B", 0}, {-4, u"XOR>", 0}}), &FilterTest::otherLine, true},
      {"not", filterList({{-4, u"<NOT", 0}, {8, u"A", 0}, {-4, u"NOT>", 0}}), &FilterTest::otherLine, true},
      {"nested", filterList({{-4, u"<OR", 0}, {-4, u"<AND", 0}, {8, u"B", 0}, {62, nullptr, 3}, {-4, u"AND>", 0}, {8, u"Z", 0}, {-4, u"OR>", 0}}), &FilterTest::otherLine, true},
      {">= on the radius", filterList({{-4, u">=", 0}, {40, nullptr, 2.5}}), &FilterTest::bigCircle, true},
      {">= on a smaller radius", filterList({{-4, u">=", 0}, {40, nullptr, 2.5}}), &FilterTest::smallCircle, false},
      {"no radius", filterList({{-4, u">=", 0}, {40, nullptr, 2.5}}), &FilterTest::wallLine, false},
      {"present", filterList({{-4, u"*", 0}, {40, nullptr, 99}}), &FilterTest::smallCircle, true},
      {"& fails a double", filterList({{-4, u"&", 0}, {40, nullptr, 1.0}}), &FilterTest::smallCircle, false},
      {"& is ignored before a text", filterList({{-4, u"&", 0}, {8, u"A", 0}}), &FilterTest::smallCircle, true},
      {"&= equals an integer", filterList({{-4, u"&=", 0}, {62, nullptr, 3}, {40, nullptr, -1}, {-4, u"<>", 0}}), &FilterTest::otherLine, false},
      {"<> on an integer", filterList({{-4, u"<>", 0}, {62, nullptr, 3}, {-4, u"*", 0}, {10, nullptr, 0}}), &FilterTest::otherLine, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An operator left over from one case must not affect the next, since all of them run on the
    // same filter.
    EXPECT_EQ(c.accepted, accepts(c.list, this->*c.id));
  }
}

TEST_F(FilterTest, ExtendedDataApplications)
{
  // The application name has to be in the drawing before extended data can be attached under it.
  drawing->real().addRegApp(OdString(u"APPX"));
  try {
    // Opened inside the try block, so the pointer lets go of the entity before the filter opens
    // the same id below.
    OdDbObjectPtr entity = otherLine.openObject(OdDbObject::kForWrite);
    ASSERT_EQ(eOk, entity->setXData(filterList({{1001, u"APPX", 0}, {1000, u"v", 0}}).get()));
  } catch (const OdError& e) { FAIL() << selectionNarrow(e.description()); }
  // The -3 item opens the extended-data part, and the 1001 items after it are patterns for
  // application names: AP* finds APPX. Without the -3 the same 1001 item is an error, as the last
  // check shows.
  const OdResBufPtr apps = filterList({{-3, nullptr, 0}, {1001, u"AP*", 0}});
  EXPECT_TRUE(accepts(apps, otherLine));
  EXPECT_FALSE(accepts(apps, wallLine));
  EXPECT_EQ(eInvalidResBuf, errorOf(filterList({{1001, u"AP*", 0}}), otherLine));
}

TEST_F(FilterTest, MalformedListsRaiseTheirCodes)
{
  struct Case { const char* name; OdResBufPtr list; OdResult code; };
  // XOR takes exactly two operands and NOT exactly one, and a group must be closed by its own
  // token. The wrong count or a stray token is an error, not a refusal, and so is a handle item
  // (5).
  const Case cases[] = {
      {"xor of three", filterList({{-4, u"<XOR", 0}, {8, u"A", 0}, {8, u"B", 0}, {8, u"C", 0}, {-4, u"XOR>", 0}}), eInvalidResBuf},
      {"not of two", filterList({{-4, u"<NOT", 0}, {8, u"A", 0}, {8, u"B", 0}, {-4, u"NOT>", 0}}), eInvalidResBuf},
      {"closing the wrong group", filterList({{-4, u"<OR", 0}, {8, u"B", 0}, {-4, u"AND>", 0}}), eInvalidResBuf},
      {"closing nothing", filterList({{-4, u"AND>", 0}}), eInvalidResBuf},
      {"unknown token", filterList({{-4, u"<MAYBE", 0}}), eInvalidResBuf},
      {"a handle", filterList({{5, u"1F", 0}}), eInvalidResBuf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.code, errorOf(c.list, otherLine));
  }
  // Opening a non-entity is refused.
  EXPECT_EQ(eNotThatKindOfClass, errorOf(filterList({{8, u"*", 0}}), database->getLayoutDictionaryId(false)));
}

TEST_F(FilterTest, ComplexListsNeedTheBagFiler)
{
  // Takes the static module list away, so that the filer cannot come from there when the filter
  // asks for it.
  odRuntimeSetStaticModules(nullptr);
  // Looks under both forms of the name, with and without the extension. If the module is already
  // loaded, the error expected below cannot occur.
  if (odRuntimeLinker()->findModule(OdString(u"OdBagFiler.tx")).get() || odRuntimeLinker()->findModule(OdString(u"OdBagFiler")).get())
    GTEST_SKIP() << "the bag filer module is already loaded";
  try {
    // A radius makes the list complex, and so needs the DXF data that the filer supplies; a simple
    // list would be answered from the properties.
    accepts(filterList({{40, nullptr, 1.0}}), smallCircle);
    FAIL() << "no error";
  } catch (const OdError& e) {
    EXPECT_EQ(eExtendedError, e.code());
    // eExtendedError is a general code, so the text has to show that the missing module is the
    // reason.
    EXPECT_NE(std::string::npos, selectionNarrow(e.description()).find("OdBagFiler module must be loaded"));
  }
}
}  // namespace
