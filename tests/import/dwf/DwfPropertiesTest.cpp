// The importer's property dictionary: its twelve entries in order with their defaults, names
// found in any letter case, values of the wrong type or class refused with the field kept.
#include <gtest/gtest.h>

#include <functional>

#include "database/core/database/OdDbDatabase.h"
#include "frontend/kit.h"
#include "import/dwf/DwfImportModule.h"
#include "import/dwf/DwfProperties.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/variant/OdRxVariant.h"

namespace {

// Each test builds a fresh dictionary, writes entries through insertOrReplace and reads them back
// both by name and through the typed getters, so the two views have to agree. Three helpers carry
// the values: one boxes an OdVariant in the object the dictionary takes, one unboxes what a lookup
// returns, and one turns a thrown OdError into a number that can be compared. The last test goes
// through importers instead, to show that the dictionary belongs to the importer that hands it
// out.
OdRxVariantPtr value(const OdVariant& v)
{
  OdRxVariantPtr out = OdRxObjectImpl<OdRxVariant>::createObject();
  *out = v;
  return out;
}

// The reference points into the object, so it may be used only while something holds that object;
// the callers read it within the same expression as the lookup. A null entry or one of another
// class fails the cast and throws, which fails the test instead of reading through a null pointer.
const OdVariant& variantOf(const OdRxObjectPtr& object)
{
  const OdRxVariant* v = dynamic_cast<const OdRxVariant*>(object.get());
  if (!v) throw OdError(eInvalidInput);
  return *v;
}

// Gives 0 when nothing is thrown, so a refusal that stops happening shows up as 0 against the
// expected code. Exceptions other than OdError pass through to the test framework.
int codeOf(const std::function<void()>& f)
{
  try {
    f();
  } catch (const OdError& e) {
    return int(e.code());
  }
  return 0;
}

TEST(DwfProperties, TwelveEntriesInOrderWithTheirDefaults)
{
  DwfPropertiesPtr p = DwfProperties::createObject();
  const char16_t* const names[] = {u"DwfPath", u"Password", u"PaperWidth", u"PaperHeight", u"Database",
                                   u"Background", u"PreserveColorIndices", u"LayoutNumber", u"ImportW3d",
                                   u"Stream", u"UseStableImageNames", u"ProcessGradients"};
  ASSERT_EQ(12u, p->entryCount());
  // Ids are positions counted from 0, so keyOfId(0) is DwfPath and keyOfId(11) is
  // ProcessGradients.
  for (OdUInt32 i = 0; i < 12; ++i) EXPECT_EQ(OdString(names[i]), p->keyOfId(i));
  EXPECT_EQ(297.0, variantOf(p->valueByKey(u"PaperWidth")).getDouble());
  EXPECT_EQ(210.0, variantOf(p->valueByKey(u"PaperHeight")).getDouble());
  EXPECT_EQ(-1, variantOf(p->valueByKey(u"LayoutNumber")).getInt32());
  EXPECT_EQ(-1, variantOf(p->valueByKey(u"Background")).getInt32());
  EXPECT_TRUE(variantOf(p->valueByKey(u"ImportW3d")).getBool());
  EXPECT_TRUE(variantOf(p->valueByKey(u"PreserveColorIndices")).getBool());
  EXPECT_TRUE(variantOf(p->valueByKey(u"DwfPath")).getString().isEmpty());
  EXPECT_TRUE(variantOf(p->valueByKey(u"Password")).getString().isEmpty());
  // Database holds an object itself and not a boxed value, so its default is a null pointer;
  // variantOf would throw here.
  EXPECT_TRUE(p->valueByKey(u"Database").isNull());
  EXPECT_FALSE(p->comparesCase());
  // Every entry is walked.
  unsigned walked = 0;
  for (OdRxDictionaryIteratorPtr it = p->createIterator(kOdRxDictIterSequential); !it->atEnd(); it->advance()) ++walked;
  EXPECT_EQ(12u, walked);
}

TEST(DwfProperties, NamesAreFoundInAnyLetterCase)
{
  DwfPropertiesPtr p = DwfProperties::createObject();
  p->insertOrReplace(u"paperwidth", value(OdVariant(420.0)).get());
  // The lower-case name has to reach the existing PaperWidth entry: the getter and the upper-case
  // lookup both see 420 in place of 297.
  EXPECT_EQ(420.0, p->paperWidth());
  EXPECT_EQ(420.0, variantOf(p->valueByKey(u"PAPERWIDTH")).getDouble());
  EXPECT_EQ(DwfProperties::kPaperWidth, p->idOfKey(u"pApErWiDtH"));
}

TEST(DwfProperties, WrongValuesAreRefusedAndTheFieldKept)
{
  FrontEndKit kit;
  DwfPropertiesPtr p = DwfProperties::createObject();
  struct Case
  {
    const char* what;
    const char16_t* name;
    // Holds a reference of its own, because the temporaries made by value() and createNew() are
    // gone before the loop runs.
    OdRxObjectPtr object;
    // The expected codes tell the refusals apart: 68 for a boxed value of the wrong type, 63 for
    // an object of the wrong class, 5 for a name the dictionary does not have. No conversion is
    // tried, so even the integer 5 is refused for a double.
    int code;
  } cases[] = {
      {"an integer for a double", u"PaperWidth", OdRxObjectPtr(value(OdVariant(OdInt32(5))).get()), 68},
      {"a string for an integer", u"LayoutNumber", OdRxObjectPtr(value(OdVariant(OdString(u"1"))).get()), 68},
      {"a double for a bool", u"ImportW3d", OdRxObjectPtr(value(OdVariant(1.0)).get()), 68},
      {"a stream as the database", u"Database", OdRxObjectPtr(OdMemoryStream::createNew(16).get()), 63},
      {"a value as the stream", u"Stream", OdRxObjectPtr(value(OdVariant(1.0)).get()), 63},
      {"a name outside the twelve", u"PaperDepth", OdRxObjectPtr(value(OdVariant(1.0)).get()), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.code, codeOf([&] { p->insertOrReplace(c.name, c.object.get()); }));
  }
  // Read after all the refusals, so a setter that stored the value before checking it would show
  // here.
  EXPECT_EQ(297.0, p->paperWidth());
  EXPECT_EQ(-1, p->layoutNumber());
  EXPECT_TRUE(p->importW3d());
  EXPECT_EQ(nullptr, p->database());
  // The set of names is fixed: renaming an entry and erasing one by name or by id all end in the
  // same code.
  EXPECT_EQ(4, codeOf([&] { p->renameEntry(0, u"Path"); }));
  EXPECT_EQ(4, codeOf([&] { p->eraseByKey(u"DwfPath"); }));
  EXPECT_EQ(4, codeOf([&] { p->eraseById(1); }));
  // The right kinds go in.
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  p->insertOrReplace(u"Database", db.get());
  EXPECT_EQ(db.get(), p->database());
  EXPECT_EQ(db.get(), p->valueByKey(u"database").get());
}

TEST(DwfProperties, TwoImportersHaveDictionariesOfTheirOwn)
{
  FrontEndKit kit;
  OdDwfImportPtr a = odDwfCreateImporter(), b = odDwfCreateImporter();
  ASSERT_FALSE(a.isNull());
  ASSERT_FALSE(b.isNull());
  a->properties()->insertOrReplace(u"LayoutNumber", value(OdVariant(OdInt32(3))).get());
  // properties() is called anew for each access, so the 3 is found only if the importer hands out
  // the same dictionary every time; the -1 of the other importer shows that the two share none.
  EXPECT_EQ(3, variantOf(a->properties()->valueByKey(u"LayoutNumber")).getInt32());
  EXPECT_EQ(-1, variantOf(b->properties()->valueByKey(u"LayoutNumber")).getInt32());
}

}  // namespace
