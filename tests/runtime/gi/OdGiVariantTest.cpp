// Graphics variants: values, element tables and the value copy.
#include <gtest/gtest.h>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiVariant.h"
#include "runtime/gi/OdGiVariantColorContainer.h"
#include "runtime/gi/OdGiVariantTableContainer.h"
#include "runtime/variant/OdRxVariant.h"
#include "runtime/variant/OdError_InvalidVariantType.h"

namespace {
class GiVariant : public ::testing::Test
{
protected:
  void SetUp() override { OdGiVariant::rxInit(); }
  void TearDown() override { OdGiVariant::rxUninit(); }
  static OdGiVariantPtr make() { return OdGiVariant::createObject(); }
};

TEST_F(GiVariant, SetElemTurnsAValueIntoATable)
{
  OdGiVariantPtr v = make();
  v->set(OdInt32(5));
  OdGiVariantPtr e = make();
  e->set(1.5);
  v->setElem(u"a", *e);
  EXPECT_EQ(OdGiVariant::kTable, v->type());
  EXPECT_EQ(1, v->getElemCount());
  EXPECT_THROW(v->asInt(), OdError_InvalidVariantType);
  e->set(OdInt32(7));
  v->setElem(u"b", *e);
  e->set(2.5);
  v->setElem(u"a", *e);  // same name: replaced in place
  EXPECT_EQ(2, v->getElemCount());
  OdString name;
  EXPECT_EQ(2.5, v->getElem(0, name)->asDouble());
  EXPECT_EQ(u"a", std::u16string(name.c_str()));
  v->setElem(u"A", *e);  // case counts
  EXPECT_EQ(3, v->getElemCount());
  OdGiVariantPtr out = make();
  EXPECT_FALSE(v->getElem(3, name, *out));
  EXPECT_FALSE(v->getElem(u"zz", *out));
  EXPECT_TRUE(v->getElem(u"b", *out));
  EXPECT_EQ(7, out->asInt());
  v->deleteElem(u"a");
  v->deleteElem(u"zz");
  EXPECT_EQ(2, v->getElemCount());
  EXPECT_EQ(nullptr, v->getElem(u"a"));
}

TEST_F(GiVariant, TableOperationsOnOtherTypesRaise68)
{
  OdGiVariantPtr v = make();
  v->set(true);
  for (auto call : {+[](OdGiVariant* x) { x->getElemCount(); }, +[](OdGiVariant* x) { x->deleteElem(u"a"); },
                    +[](OdGiVariant* x) { x->getElem(u"a"); }}) {
    try {
      call(v.get());
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(eInvalidResBuf, e.code());
    }
  }
}

TEST_F(GiVariant, CopiesAreDeepAndEmptyTablesCopyAsUndefined)
{
  OdGiVariantPtr src = make();
  OdGiVariantPtr inner = make();
  inner->set(OdString(u"text"));
  src->setElem(u"s", *inner);
  inner->set(OdCmEntityColor(1, 2, 3));
  src->setElem(u"c", *inner);
  OdGiVariantPtr copy = make();
  copy->copyFrom(src.get());
  ASSERT_EQ(2, copy->getElemCount());
  copy->getElem(u"s")->set(OdInt32(1));
  EXPECT_EQ(u"text", std::u16string(src->getElem(u"s")->asString().c_str()));
  EXPECT_EQ(OdCmEntityColor(1, 2, 3), copy->getElem(u"c")->asColor());

  OdGiVariantPtr emptyTable = make();
  emptyTable->setElem(u"x", *inner);
  emptyTable->deleteElem(u"x");
  OdGiVariantPtr target = make();
  target->set(3.0);
  target->copyFrom(emptyTable.get());
  EXPECT_EQ(OdGiVariant::kUndefined, target->type());

  try {
    target->copyFrom(nullptr);
    ADD_FAILURE();
  } catch (const OdError& e) {
    EXPECT_EQ(eNullObjectPointer, e.code());
  }
  OdRxVariant::rxInit();
  {
    OdRxVariantPtr foreign = OdRxVariant::createObject();
    try {
      target->copyFrom(foreign.get());
      ADD_FAILURE();
    } catch (const OdError& e) {
      EXPECT_EQ(eWrongObjectType, e.code());
    }
  }
  OdRxVariant::rxUninit();
}

TEST_F(GiVariant, EqualityIsByKindAndValueAndTablesByKeyInAnyOrder)
{
  OdGiVariantPtr a = OdGiVariant::createVariant(OD_T("x"));
  EXPECT_EQ(OdGiVariant::kString, a->type());
  EXPECT_TRUE(a->isEqualTo(*OdGiVariant::createVariant(OdString(OD_T("x")))));
  EXPECT_FALSE(a->isEqualTo(*OdGiVariant::createVariant(OD_T("X"))));
  OdGiVariantPtr undefined = OdRxObjectImpl<OdGiVariant>::createObject();
  EXPECT_TRUE(undefined->isEqualTo(*OdRxObjectImpl<OdGiVariant>::createObject()));
  EXPECT_FALSE(undefined->isEqualTo(*OdGiVariant::createVariant(false)));   // the kinds differ
  EXPECT_FALSE(OdGiVariant::createVariant(OdInt32(1))->isEqualTo(*OdGiVariant::createVariant(1.0)));
  OdGiVariantPtr first = OdRxObjectImpl<OdGiVariant>::createObject();
  OdGiVariantPtr second = OdRxObjectImpl<OdGiVariant>::createObject();
  first->setElem(OD_T("a"), *OdGiVariant::createVariant(OdInt32(1)));
  first->setElem(OD_T("b"), *OdGiVariant::createVariant(2.5));
  second->setElem(OD_T("b"), *OdGiVariant::createVariant(2.5));
  second->setElem(OD_T("a"), *OdGiVariant::createVariant(OdInt32(1)));
  EXPECT_TRUE(first->isEqualTo(*second));
  OdGiVariantPtr copy = OdGiVariant::createVariant(*first);
  EXPECT_TRUE(copy->isEqualTo(*first));
  copy->setElem(OD_T("a"), *OdGiVariant::createVariant(OdInt32(7)));
  EXPECT_EQ(1, first->getElem(OD_T("a"))->asInt());   // the copy is deep
  second->setElem(OD_T("c"), *OdGiVariant::createVariant(true));
  EXPECT_FALSE(first->isEqualTo(*second));
}

TEST(GiVariantContainers, ClassesPseudoConstructorsAndDefaults)
{
  OdGiVariantColorContainer::rxInit();
  OdGiVariantTableContainer::rxInit();
  ASSERT_NE(nullptr, OdGiVariantColorContainer::desc());
  EXPECT_EQ(OdString(OD_T("OdGiVariantColorContainer")), OdGiVariantColorContainer::desc()->getClassName());
  EXPECT_EQ(OdString(OD_T("OdGiVariantTableContainer")), OdGiVariantTableContainer::desc()->getClassName());
  EXPECT_EQ(OdRxObject::desc(), OdGiVariantTableContainer::desc()->getParentClass());
  // A new colour container holds a true colour with all colour bits 0; a new table is empty.
  OdRxObjectPtr colour = OdGiVariantColorContainer::desc()->createInstance();
  ASSERT_FALSE(colour.isNull());
  EXPECT_EQ(0xC2000000u, static_cast<OdGiVariantColorContainer*>(colour.get())->color().color());
  OdRxObjectPtr table = OdGiVariantTableContainer::desc()->createInstance();
  ASSERT_FALSE(table.isNull());
  EXPECT_EQ(0u, static_cast<OdGiVariantTableContainer*>(table.get())->length());
  EXPECT_EQ(-1, static_cast<OdGiVariantTableContainer*>(table.get())->find(OD_T("a")));
  OdGiVariantTableContainer::rxUninit();
  OdGiVariantColorContainer::rxUninit();
}

TEST(GiVariantContainers, EveryColourSetGetsAContainerOfItsOwn)
{
  OdCmEntityColor red, blue;
  red.setColor(0xC2FF0000u);
  blue.setColor(0xC20000FFu);
  OdGiVariantPtr a = OdRxObjectImpl<OdGiVariant>::createObject();
  a->setColor(red);
  EXPECT_EQ(OdGiVariant::kColor, a->type());
  const OdCmEntityColor* held = &a->asColor();
  OdGiVariantPtr copy = OdGiVariant::createVariant(*a);
  EXPECT_NE(held, &copy->asColor());   // the copy's container is not shared
  EXPECT_TRUE(copy->isEqualTo(*a));
  copy->setColor(blue);
  EXPECT_EQ(red.color(), a->asColor().color());
  EXPECT_EQ(blue.color(), copy->asColor().color());
  EXPECT_FALSE(copy->isEqualTo(*a));
  // A colour inside a table is copied with the table.
  OdGiVariantPtr t = OdRxObjectImpl<OdGiVariant>::createObject();
  t->setElem(OD_T("c"), *a);
  OdGiVariantPtr tc = OdGiVariant::createVariant(*t);
  EXPECT_NE(&t->getElem(OD_T("c"))->asColor(), &tc->getElem(OD_T("c"))->asColor());
  EXPECT_EQ(red.color(), tc->getElem(OD_T("c"))->asColor().color());
  // Another value replaces the container.
  a->set(OdInt32(3));
  EXPECT_THROW(a->asColor(), OdError_InvalidVariantType);
}

TEST(GiVariantContainers, TableElementsKeepTheirPlaceAndValueObject)
{
  OdGiVariantPtr v = OdGiVariant::createVariant(true);
  v->setElem(OD_T("b"), *OdGiVariant::createVariant(OdInt32(1)));
  v->setElem(OD_T("a"), *OdGiVariant::createVariant(2.0));
  OdGiVariant* before = v->getElem(OD_T("b"));
  v->setElem(OD_T("b"), *OdGiVariant::createVariant(OD_T("s")));
  ASSERT_EQ(2, v->getElemCount());
  OdString key;
  EXPECT_EQ(before, v->getElem(0, key));
  EXPECT_EQ(OdString(OD_T("b")), key);
  EXPECT_EQ(OdString(OD_T("s")), before->asString());
  EXPECT_EQ(nullptr, v->getElem(2, key));
  EXPECT_EQ(nullptr, v->getElem(OD_T("B")));   // keys compare case-sensitively
}

}  // namespace
