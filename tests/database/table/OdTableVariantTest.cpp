// OdTableVariant: colour, id and value-format codes, their factories, type changes and copying.
#include <gtest/gtest.h>

#include "database/table/OdTableVariant.h"
#include "tests/database/support/VariantTestSupport.h"

namespace {
// Exposes the type change so that a test can tell whether a factory ran.
class Probe : public OdTableVariant
{
public:
  // Calls the type change on the variant's own type and data members. A value that survives shows
  // that no factory replaced it.
  void retype(int type) { changeType(type, m_type, m_data); }
};

OdCmColor namedColor(const OdString& name, const OdString& book)
{
  OdCmColor color;
  color.setRGB(10, 20, 30);
  color.setNames(name, book);
  return color;
}

OdTableVariant::FormatData format(OdInt32 dataType, OdInt32 unitType, const OdString& text)
{
  OdTableVariant::FormatData f;
  f.m_dataType = dataType;
  f.m_unitType = unitType;
  f.m_format = text;
  return f;
}

}  // namespace

TEST(OdTableVariant, FactoriesOfTheTableCodesAndFallback)
{
  for (int code = 10; code <= 12; ++code) {
    SCOPED_TRACE(code);
    ASSERT_NE(nullptr, OdTableVariant::typeFactory(code));
    // Each of the codes 10 to 12 is compared with all others from 0 to 12, so the three table
    // factories must differ from one another and from whatever the base codes return.
    for (int other = 0; other <= 12; ++other)
      if (other != code) {
        EXPECT_NE(OdTableVariant::typeFactory(other), OdTableVariant::typeFactory(code));
      }
  }
  // A base code gives the same factory as in OdVariant, while 13, just past the table codes, gives
  // none.
  EXPECT_EQ(OdVariant::typeFactory(OdVariant::kString), OdTableVariant::typeFactory(OdVariant::kString));
  EXPECT_EQ(nullptr, OdTableVariant::typeFactory(13));
  const OdTableVariant empty;
  EXPECT_EQ(0, empty.varType());
  EXPECT_NE(nullptr, empty.valueStorage());
}

TEST(OdTableVariant, GettersOfAnotherKindRaise68AndKeepTheValue)
{
  const OdString name(u"RED");
  OdTableVariant v;
  v.setCmColor(namedColor(name, OdString(u"BOOK")));
  // The variant holds a colour. The other table getters and a base getter must refuse it with
  // error 68, and a base value must refuse the colour getter in turn.
  EXPECT_EQ(68, variantTypeError([&] { v.getObjectId(); }));
  EXPECT_EQ(68, variantTypeError([&] { v.getFormatData(); }));
  EXPECT_EQ(68, variantTypeError([&] { v.getInt32(); }));
  EXPECT_EQ(68, variantTypeError([] { OdTableVariant(OdVariant(true)).getCmColor(); }));
  // The refused calls must not have changed the kind or the contents.
  EXPECT_EQ(OdTableVariant::kCmColor, v.varType());
  EXPECT_EQ(name, v.getCmColor().colorName());
  EXPECT_EQ(20, v.getCmColor().green());
}

TEST(OdTableVariant, KindChangesRebuildTheValueOnlyAcrossFactories)
{
  int first = 0, second = 0;
  Probe v;
  v.setObjectId(fakeObjectId(first));
  v.retype(OdTableVariant::kObjectId);  // same factory: the id stays
  EXPECT_EQ(fakeObjectId(first).stub(), v.getObjectId().stub());
  v.setObjectId(fakeObjectId(second));
  EXPECT_EQ(fakeObjectId(second).stub(), v.getObjectId().stub());

  // 12 then 10: the format text is released, the colour is the default one.
  const OdString text(u"%lu2%pr3");
  v.setFormatData(format(4, 1, text));
  // One reference is the local string and the other the copy inside the variant; the temporary
  // that carried it is gone by the end of the statement above.
  EXPECT_EQ(2, text.refCount());
  v.retype(OdTableVariant::kCmColor);
  EXPECT_EQ(1, text.refCount());
  EXPECT_TRUE(v.getCmColor().isByLayer());
  EXPECT_TRUE(v.getCmColor().colorName().isEmpty());
  EXPECT_TRUE(v.getCmColor().bookName().isEmpty());
  v.retype(OdTableVariant::kFormatData);
  // Coming back to the format kind gives default contents, not the 4 and 1 stored before the
  // change to a colour.
  EXPECT_EQ(0, v.getFormatData().m_dataType);
  EXPECT_EQ(0, v.getFormatData().m_unitType);
  EXPECT_TRUE(v.getFormatData().m_format.isEmpty());
  v.retype(OdTableVariant::kObjectId);
  EXPECT_TRUE(v.getObjectId().isNull());
}

TEST(OdTableVariant, DestructionAndPlainValuesReleaseTheTableValues)
{
  const OdString name(u"Named");
  const OdString text(u"%lu2");
  {
    OdTableVariant color;
    color.setCmColor(namedColor(name, OdString(u"B")));
    // The count goes from 1 to 2 while the variant holds the name, which makes its release visible
    // once the block ends.
    EXPECT_EQ(2, name.refCount());
    OdTableVariant formatted;
    formatted.setFormatData(format(1, 2, text));
    EXPECT_EQ(2, text.refCount());
    OdTableVariant id;
    int anchor = 0;
    id.setObjectId(fakeObjectId(anchor));
  }
  // Back to the local reference alone: the destructors gave up their copies.
  EXPECT_EQ(1, name.refCount());
  EXPECT_EQ(1, text.refCount());  // released once

  // A plain integer over a colour: the colour goes through its factory before the integer is kept.
  OdTableVariant v;
  v.setCmColor(namedColor(name, OdString(u"B")));
  // Assigning a value of a base kind must release the colour name, which the count of 1 below
  // shows.
  v = OdTableVariant(OdVariant(OdInt16(7)));
  EXPECT_EQ(1, name.refCount());
  EXPECT_EQ(OdVariant::kInt16, v.varType());
  EXPECT_EQ(7, v.getInt16());
  v = OdTableVariant(OdVariant(text));  // a base kind with a value of its own
  EXPECT_EQ(text, v.getString());
}

TEST(OdTableVariant, CopiesKeepEveryKind)
{
  int anchor = 0;
  OdTableVariant sources[5];
  sources[0].setCmColor(namedColor(OdString(u"C"), OdString(u"K")));
  sources[1].setObjectId(fakeObjectId(anchor));
  sources[2].setFormatData(format(-3, 9, OdString(u"%f2")));
  sources[3].setDouble(2.5);
  sources[4].setBool(true);
  for (const OdTableVariant& s : sources) {
    SCOPED_TRACE(s.varType());
    OdTableVariant t;
    // The target starts with a format, so the assignment replaces a value of another kind for four
    // of the sources and one of the same kind for sources[2].
    t.setFormatData(format(1, 1, OdString(u"old")));
    t = s;
    OdTableVariant u(s);
    // t went through assignment and u through the copy constructor; both must pass the same
    // checks.
    for (const OdTableVariant* c : {&t, &u}) {
      ASSERT_EQ(s.varType(), c->varType());
      switch (s.varType()) {
        case OdTableVariant::kCmColor: EXPECT_EQ(s.getCmColor(), c->getCmColor()); break;
        case OdTableVariant::kObjectId: EXPECT_EQ(s.getObjectId().stub(), c->getObjectId().stub()); break;
        case OdTableVariant::kFormatData:
          EXPECT_EQ(-3, c->getFormatData().m_dataType);
          EXPECT_EQ(9, c->getFormatData().m_unitType);
          EXPECT_EQ(OdString(u"%f2"), c->getFormatData().m_format);
          break;
        case OdVariant::kDouble: EXPECT_EQ(2.5, c->getDouble()); break;
        // Stands for the bool in sources[4]. A source of a new kind needs its own case, or it
        // would be read as a bool here.
        default: EXPECT_TRUE(c->getBool()); break;
      }
    }
  }
  // The plain variant's assignment does not know the table codes.
  const OdVariant& plain = sources[0];
  // Through the base reference the constructor taking an OdVariant is chosen over the copy
  // constructor, and it raises error 68 on the colour code.
  EXPECT_EQ(68, variantTypeError([&] { OdTableVariant copy(plain); }));
}
