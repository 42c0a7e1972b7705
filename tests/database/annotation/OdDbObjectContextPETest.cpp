// The object context protocol through a real drawing: which objects answer it, adding,
// removing and choosing contexts, the data each class makes, and the annotative protocol that
// sets and clears the flag with the context data.
#include <gtest/gtest.h>
#include <string>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/annotation/OdDbScale.h"
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbAlignedDimension.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/dimensions/OdDbDiametricDimension.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/dimensions/OdDbRadialDimensionLarge.h"
#include "database/dimensions/OdDbRotatedDimension.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/objects/annotation/OdDbDimensionObjectContextData.h"
#include "database/objects/annotation/OdDbLeaderObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextDimPE.h"
#include "database/objects/annotation/OdDbHatchScaleContextData.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/AnnotativeXDataText.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
// The extension methods that ask about a whole family of contexts take the collection's name, and
// this is the one used for plain annotation scales. The hatch test at the end also asks for a
// second collection by its own name.
const OdString kScaleCollection(OD_T("ACDB_ANNOTATIONSCALES"));

// Fixture that gives each test a fresh drawing and small builders for objects and extended data.
// The tests hold no state in common beyond what SetUp makes, so their order does not matter.
class ObjectContextPETest : public DbModuleTest
{
protected:
  // Null until SetUp has passed its early return, so TearDown must cope with an empty pointer;
  // reset() on one does nothing.
  std::unique_ptr<TestDatabase> db;

  void SetUp() override
  {
    DbModuleTest::SetUp();
    // A fatal assertion or a skip in the base SetUp only leaves that function, not this one.
    // Without this check a drawing would be created on top of a base fixture that did not come up.
    if (HasFatalFailure() || IsSkipped()) return;
    db = std::make_unique<TestDatabase>(true);
  }
  void TearDown() override
  {
    // The drawing goes before the base fixture is torn down, in the reverse order of SetUp.
    // Leaving it to the destructor would release it after the base TearDown had already run.
    db.reset();
    DbModuleTest::TearDown();
  }
  // A scale of the drawing's list by name.
  OdDbAnnotationScalePtr scale(const OdChar* name)
  {
    // The lookup goes by scale name and not by dictionary key: the multiline text test stores a
    // scale named "flat" under the key "Z9" and still finds it here.
    OdDbAnnotationScalePtr found = odDbAnnotationScaleByName(db->database()->getScaleListDictionaryId(true), name);
    // A function that returns a value cannot use the ASSERT macros, so a failed lookup is only
    // recorded and the null pointer is still returned. Callers that dereference the result rely on
    // the name being in the list.
    EXPECT_FALSE(found.isNull()) << OdString(name).ansiChars();
    return found;
  }
  // Creates an object of class T and adds it to the drawing before handing it out, since contexts,
  // extended data and the current scale are all worked on through an object's drawing. The caller
  // can go on changing the object through the returned pointer.
  template <class T>
  OdSmartPtr<T> resident()
  {
    OdSmartPtr<T> object = T::createObject();
    db->add(object.get());
    return object;
  }
  // Renders the AcadAnnotative group as "code=value " pieces in chain order, so one string
  // comparison checks the content, the order and the length of the group. An object without the
  // group gives an empty string.
  static std::string xdataOf(const OdDbObject* object)
  {
    return annotativeXDataText(object, OD_T("AcadAnnotative"));
  }
  // Builds one string item of extended data: 1001 is the application name, 1000 a string and 1002
  // an opening or closing brace.
  static OdResBufPtr item(int code, const OdChar* text)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setString(text);
    return rb;
  }
  // Builds one 16-bit integer item; the version and the flags inside the braces are all of this
  // kind.
  static OdResBufPtr value(OdInt16 number)
  {
    OdResBufPtr rb = OdResBuf::newRb(1070);
    rb->setInt16(number);
    return rb;
  }
  // Links the items in the order given and returns the first. An empty list returns a null
  // pointer, which is why the caller checks the size before setting the result.
  static OdResBufPtr chain(std::initializer_list<OdResBufPtr> items)
  {
    OdResBufPtr head, last;
    for (const OdResBufPtr& each : items) {
      if (head.isNull()) head = each;
      else last->setNext(each.get());
      // Moving the tail along keeps each link a single step; head stays on the first item because
      // it is what gets returned.
      last = each;
    }
    return head;
  }
};

TEST_F(ObjectContextPETest, EachClassAnswersWithItsOwnExtension)
{
  // The objects are left with their default values, because the extension is chosen by class and
  // not by content.
  OdDbTextPtr text = resident<OdDbText>();
  OdDbAttributePtr attribute = resident<OdDbAttribute>();
  OdDbMTextPtr mtext = resident<OdDbMText>();
  OdDbBlockReferencePtr reference = resident<OdDbBlockReference>();
  OdDbLinePtr line = resident<OdDbLine>();
  // isA() names the exact class, so these checks would fail if an object were answered by a base
  // class's extension. Text and attribute are expected to give the same extension class.
  EXPECT_EQ(OdDbObjectContextTextPE::desc(), odDbObjectContextInterface(text.get())->isA());
  EXPECT_EQ(OdDbObjectContextTextPE::desc(), odDbObjectContextInterface(attribute.get())->isA());
  EXPECT_EQ(OdDbObjectContextMTextPE::desc(), odDbObjectContextInterface(mtext.get())->isA());
  EXPECT_EQ(OdDbObjectContextBlkRefPE::desc(), odDbObjectContextInterface(reference.get())->isA());
  // A line has no context extension of its own kind and falls back to the default one, so the
  // interface is still not null.
  EXPECT_EQ(OdDbObjectContextDefaultPE::desc(), odDbObjectContextInterface(line.get())->isA());
  // The annotative protocol: entities, and the style and block records.
  EXPECT_FALSE(odDbAnnotativeObjectPE(text.get()).isNull());
  EXPECT_FALSE(odDbAnnotativeObjectPE(attribute.get()).isNull());
  // Unlike the context interface, the annotative protocol has no fallback: for a line the query
  // gives null, and callers have to test for that.
  EXPECT_TRUE(odDbAnnotativeObjectPE(line.get()).isNull());
  OdDbObjectPtr styles = db->database()->getTextStyleTableId().openObject();
  OdDbSymbolTablePtr styleTable = OdDbSymbolTable::castFrom(styles.get());
  ASSERT_FALSE(styleTable.isNull());
  OdDbObjectPtr standard = styleTable->getAt(OD_T("Standard")).openObject();
  ASSERT_FALSE(standard.isNull());
  EXPECT_FALSE(odDbAnnotativeObjectPE(standard.get()).isNull());
}

TEST_F(ObjectContextPETest, AnObjectOfAnotherClassSupportsNothing)
{
  // A layer record stands for the objects that are not entities. It is opened for writing because
  // addContext and removeContext are tried on it below.
  OdDbObjectPtr layer = db->database()->getLayerZeroId().openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(layer.isNull());
  OdDbAnnotationScalePtr one = scale(OD_T("1:1"));
  OdDbObjectContextInterfacePtr pe = odDbObjectContextInterface(layer.get());
  // The interface exists even here, so a non-null result does not mean that contexts are
  // supported; supportsCollection answers that.
  ASSERT_FALSE(pe.isNull());
  EXPECT_FALSE(pe->supportsCollection(layer.get(), kScaleCollection));
  EXPECT_FALSE(pe->hasContext(layer.get(), *one));
  EXPECT_EQ(eNotApplicable, pe->addContext(layer.get(), *one));
  EXPECT_EQ(eNotApplicable, pe->removeContext(layer.get(), *one));
  // odDbObjectContextPE asks for the narrower extension type. The layer's interface is not of that
  // type, so the call throws where odDbObjectContextInterface returned an object.
  EXPECT_THROW(odDbObjectContextPE(layer.get()), OdError_NotThatKindOfClass);
}

TEST_F(ObjectContextPETest, TheFirstContextIsTheDefaultAndRemovingItPassesTheFlagOn)
{
  OdDbTextPtr text = resident<OdDbText>();
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  OdDbAnnotationScalePtr one = scale(OD_T("1:1")), half = scale(OD_T("1:2")), quarter = scale(OD_T("1:4"));
  // Before the first context is added there is nothing for this collection, so it counts as
  // unsupported and has no default data. Support appears with the first addContext and not with
  // the class.
  EXPECT_FALSE(pe->supportsCollection(text.get(), kScaleCollection));
  EXPECT_TRUE(pe->getDefaultContextData(text.get(), kScaleCollection).isNull());
  // No call to setDefaultContext follows: the first context added becomes the default by itself,
  // and the second leaves that flag where it is.
  ASSERT_EQ(eOk, pe->addContext(text.get(), *one));
  EXPECT_TRUE(pe->supportsCollection(text.get(), kScaleCollection));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  EXPECT_TRUE(pe->hasContext(text.get(), *one));
  EXPECT_TRUE(pe->hasContext(text.get(), *half));
  EXPECT_FALSE(pe->hasContext(text.get(), *quarter));
  // Both pointers are held through the changes below. The flag is later seen to move through these
  // same pointers, so getContextData hands out the map's own data and not copies.
  OdDbObjectContextDataPtr first = pe->getContextData(text.get(), *one);
  OdDbObjectContextDataPtr second = pe->getContextData(text.get(), *half);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(first->isDefaultContext());
  EXPECT_FALSE(second->isDefaultContext());
  EXPECT_EQ(first.get(), pe->getDefaultContextData(text.get(), kScaleCollection).get());
  EXPECT_TRUE(pe->getContextData(text.get(), *quarter).isNull());

  // A context the text does not have: nothing changes.
  EXPECT_EQ(eOk, pe->setDefaultContext(text.get(), *quarter));
  EXPECT_TRUE(first->isDefaultContext());
  EXPECT_EQ(eKeyNotFound, pe->removeContext(text.get(), *quarter));
  // Choosing the second moves the flag.
  EXPECT_EQ(eOk, pe->setDefaultContext(text.get(), *half));
  EXPECT_FALSE(first->isDefaultContext());
  EXPECT_TRUE(second->isDefaultContext());
  // The flag goes back to the first context so that the removal below takes away the default one.
  EXPECT_EQ(eOk, pe->setDefaultContext(text.get(), *one));

  // Removing the default: the remaining first data becomes the default.
  EXPECT_EQ(eOk, pe->removeContext(text.get(), *one));
  EXPECT_FALSE(pe->hasContext(text.get(), *one));
  EXPECT_TRUE(second->isDefaultContext());
  EXPECT_EQ(second.get(), pe->getDefaultContextData(text.get(), kScaleCollection).get());
}

TEST_F(ObjectContextPETest, TextAndBlockReferenceDataCopyTheObjectAsItIs)
{
  // A scale other than 1:1 shows that positions, rotations and block factors are copied without
  // being divided by it, unlike multiline text sizes.
  OdDbAnnotationScalePtr half = scale(OD_T("1:2"));
  OdDbTextPtr text = resident<OdDbText>();
  text->setPosition(OdGePoint3d(3, 4, 0));
  text->setRotation(0.5);
  OdDbObjectContextPEPtr textPE = odDbObjectContextPE(text.get());
  // createContextData only builds the data. Nothing is attached to the text, which is why the
  // result below is not a default and has no object id.
  OdDbTextObjectContextDataPtr textData =
      OdDbTextObjectContextData::castFrom(textPE->createContextData(text.get(), *half).get());
  ASSERT_FALSE(textData.isNull());
  EXPECT_EQ(OdDbTextObjectContextData::desc(), textData->isA());
  // Text data keeps a 2D position, so (3, 4, 0) is expected as (3, 4); the block reference below
  // keeps all three coordinates.
  EXPECT_EQ(OdGePoint2d(3, 4), textData->position());
  EXPECT_DOUBLE_EQ(0.5, textData->rotation());
  EXPECT_FALSE(textData->isDefaultContext());
  EXPECT_TRUE(textData->objectId().isNull());
  ASSERT_NE(nullptr, textData->context());
  // The contexts are compared by identifier, since the data may refer to the same scale through
  // another object.
  EXPECT_EQ(half->uniqueIdentifier(), textData->context()->uniqueIdentifier());

  OdDbBlockReferencePtr reference = resident<OdDbBlockReference>();
  reference->setPosition(OdGePoint3d(1, 2, 3));
  reference->setRotation(0.25);
  // Three different factors, so that a swapped or repeated axis would show.
  reference->setScaleFactors(OdGeScale3d(2, 3, 4));
  OdDbBlkRefObjectContextDataPtr referenceData = OdDbBlkRefObjectContextData::castFrom(
      odDbObjectContextPE(reference.get())->createContextData(reference.get(), *half).get());
  ASSERT_FALSE(referenceData.isNull());
  EXPECT_EQ(OdGePoint3d(1, 2, 3), referenceData->position());
  EXPECT_DOUBLE_EQ(0.25, referenceData->rotation());
  EXPECT_EQ(OdGeScale3d(2, 3, 4), referenceData->scaleFactors());
}

TEST_F(ObjectContextPETest, AnAttributeGetsAttributeDataWithoutMultilineData)
{
  OdDbAttributePtr attribute = resident<OdDbAttribute>();
  attribute->setPosition(OdGePoint3d(5, 6, 0));
  OdDbAnnotationScalePtr one = scale(OD_T("1:1"));
  ASSERT_EQ(eOk, odDbObjectContextPE(attribute.get())->addContext(attribute.get(), *one));
  // The attribute shares the text extension class, yet the data it gets is of the attribute kind.
  // The cast and the isA() check below pin that choice.
  OdDbMTextAttributeObjectContextDataPtr data = OdDbMTextAttributeObjectContextData::castFrom(
      odDbObjectContextPE(attribute.get())->getContextData(attribute.get(), *one).get());
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(OdDbMTextAttributeObjectContextData::desc(), data->isA());
  EXPECT_EQ(OdGePoint2d(5, 6), data->position());
  // An attribute without multiline content gets no nested multiline data, so code that reads it
  // must allow for null.
  EXPECT_TRUE(data->mtextContextData().isNull());
  EXPECT_TRUE(data->isDefaultContext());
}

TEST_F(ObjectContextPETest, MultilineTextSizesAreDividedByTheScaleUnlessItIsAboutZero)
{
  // One paper unit to zero drawing units gives no usable factor. This scale drives the branch in
  // which the sizes are copied undivided.
  OdDbScalePtr flat = OdDbScale::createObject();
  flat->setScaleName(OD_T("flat"));
  flat->setPaperUnits(1.0);
  flat->setDrawingUnits(0.0);
  {
    // The inner block closes the dictionary, which is open for writing, before the rows below look
    // scales up in the same list.
    OdDbDictionaryPtr list = OdDbDictionary::castFrom(
        db->database()->getScaleListDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    ASSERT_FALSE(list.isNull());
    // The key differs from the scale's name on purpose, as the lookup for the "flat" row goes by
    // name.
    list->setAt(OD_T("Z9"), flat.get());
  }
  // Expected sizes for a text 10 wide and 4 high. 1:2 is a factor of 0.5, so 10 / 0.5 = 20 and 4 /
  // 0.5 = 8; 2:1 is a factor of 2 and gives 5 and 2. The flat row keeps 10 and 4.
  const struct
  {
    const OdChar* scale;
    double width, height;
  } rows[] = {{OD_T("1:2"), 20, 8}, {OD_T("2:1"), 5, 2}, {OD_T("1:1"), 10, 4}, {OD_T("flat"), 10, 4}};
  for (const auto& row : rows) {
    SCOPED_TRACE(OdString(row.scale).ansiChars());
    // A new text for each row, so every scale is the first context of its object and no earlier
    // row influences the sizes.
    OdDbMTextPtr mtext = resident<OdDbMText>();
    mtext->setWidth(10);
    mtext->setDefinedHeight(4);
    mtext->setLocation(OdGePoint3d(7, 8, 9));
    OdDbAnnotationScalePtr context = scale(row.scale);
    ASSERT_FALSE(context.isNull());
    ASSERT_EQ(eOk, odDbObjectContextPE(mtext.get())->addContext(mtext.get(), *context));
    OdDbMTextObjectContextDataPtr data = OdDbMTextObjectContextData::castFrom(
        odDbObjectContextPE(mtext.get())->getContextData(mtext.get(), *context).get());
    ASSERT_FALSE(data.isNull());
    EXPECT_DOUBLE_EQ(row.width, data->width());
    EXPECT_DOUBLE_EQ(row.height, data->definedHeight());
    // Only sizes are divided; the location is copied unchanged.
    EXPECT_EQ(OdGePoint3d(7, 8, 9), data->location());
    // The text itself keeps its sizes.
    EXPECT_DOUBLE_EQ(10, static_cast<const OdDbMTextImpl*>(OdDbObjectImpl::getImpl(mtext.get()))->m_definedWidth);
  }
}

TEST_F(ObjectContextPETest, MakingATextAnnotativeGivesItTheCurrentScaleAndUndoingItErasesTheData)
{
  OdDbTextPtr text = resident<OdDbText>();
  OdDbAnnotativeObjectPEPtr annotative = odDbAnnotativeObjectPE(text.get());
  ASSERT_FALSE(annotative.isNull());
  EXPECT_FALSE(annotative->isAnnotative(text.get()));
  // One call does two things: it writes the flag into the extended data and adds the drawing's
  // current scale as the first, and so default, context.
  ASSERT_EQ(eOk, annotative->setAnnotative(text.get(), true));
  // The first integer inside the braces is the version and the second is the annotative flag.
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1002=} ", xdataOf(text.get()));
  OdDbObjectPtr regApps = db->database()->getRegAppTableId().openObject();
  ASSERT_FALSE(OdDbSymbolTable::castFrom(regApps.get()).isNull());
  // Extended data needs its application name in the drawing's table, and here the test itself has
  // registered nothing.
  EXPECT_TRUE(OdDbSymbolTable::castFrom(regApps.get())->has(OD_T("AcadAnnotative")));
  EXPECT_TRUE(annotative->isAnnotative(text.get()));
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  OdDbAnnotationScalePtr current = OdDbAnnotationScale::castFrom(db->database()->getCANNOSCALE().get());
  ASSERT_FALSE(current.isNull());
  EXPECT_TRUE(pe->hasContext(text.get(), *current));
  OdDbObjectContextDataPtr data = pe->getDefaultContextData(text.get(), kScaleCollection);
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(current->uniqueIdentifier(), data->context()->uniqueIdentifier());

  // Again: only the flag is written; the one context stays.
  OdDbAnnotationScalePtr half = scale(OD_T("1:2"));
  // Changing the current scale first makes a wrongly added second context visible: it would be
  // 1:2, which the text does not have yet.
  db->database()->setCANNOSCALE(half.get());
  ASSERT_EQ(eOk, annotative->setAnnotative(text.get(), true));
  EXPECT_FALSE(pe->hasContext(text.get(), *half));

  // Clearing the flag removes the context data but keeps the group, with the flag written as 0.
  // The presence of the group therefore does not tell whether an object is annotative; the flag's
  // value does.
  ASSERT_EQ(eOk, annotative->setAnnotative(text.get(), false));
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=0 1002=} ", xdataOf(text.get()));
  EXPECT_FALSE(pe->hasContext(text.get(), *current));
  EXPECT_TRUE(pe->getDefaultContextData(text.get(), kScaleCollection).isNull());
  EXPECT_FALSE(annotative->isAnnotative(text.get()));
}

TEST_F(ObjectContextPETest, ABlockReferenceIsNotMadeAnnotativeItself)
{
  OdDbBlockReferencePtr reference = resident<OdDbBlockReference>();
  // The call reports eOk although nothing is written and no context is added, so the return value
  // does not show that a block reference became annotative.
  EXPECT_EQ(eOk, odDbAnnotativeObjectPE(reference.get())->setAnnotative(reference.get(), true));
  EXPECT_EQ("", xdataOf(reference.get()));
  EXPECT_FALSE(odDbObjectContextPE(reference.get())->supportsCollection(reference.get(), kScaleCollection));
}

TEST_F(ObjectContextPETest, TheFlagWriterRepairsTheChainAsItWalksIt)
{
  // Each row holds a starting chain, the flag to write and the whole chain expected afterwards. A
  // tag in another case is accepted as the same group and rewritten in the standard spelling. With
  // version 2 the version goes back to 1 and the item after the flag is dropped, while with
  // version 1 that third integer is kept.
  const struct
  {
    const char* name;
    std::initializer_list<OdResBufPtr> before;
    bool annotative;
    const char* after;
  } rows[] = {
      {"none", {}, true, "1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1002=} "},
      {"tag in other case",
       {item(1001, OD_T("AcadAnnotative")), item(1000, OD_T("annotativedata")), item(1002, OD_T("{")), value(1),
        value(1), item(1002, OD_T("}"))},
       false,
       "1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=0 1002=} "},
      {"version 2",
       {item(1001, OD_T("AcadAnnotative")), item(1000, OD_T("AnnotativeData")), item(1002, OD_T("{")), value(2),
        value(0), value(1), item(1002, OD_T("}"))},
       true,
       "1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1002=} "},
      {"visible flag kept",
       {item(1001, OD_T("AcadAnnotative")), item(1000, OD_T("AnnotativeData")), item(1002, OD_T("{")), value(1),
        value(1), value(1), item(1002, OD_T("}"))},
       false,
       "1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=0 1070=1 1002=} "},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    OdDbTextPtr text = resident<OdDbText>();
    // The first row starts from a text without extended data, so the writer has to build the whole
    // group.
    if (row.before.size()) {
      // The application name is registered before the group is set, as extended data may only name
      // a registered application.
      db->database()->newRegApp(OD_T("AcadAnnotative"));
      ASSERT_EQ(eOk, text->setXData(chain(row.before).get()));
    }
    // The writer is called directly and not through setAnnotative, so the outcome depends on the
    // chain alone and not on adding or removing contexts.
    odDbWriteAnnotativeFlag(text.get(), row.annotative);
    EXPECT_EQ(row.after, xdataOf(text.get()));
  }
}

// Counting from the application name, the items are name, tag, opening brace, version, annotative
// flag and then the visibility flag, if there is one.
TEST_F(ObjectContextPETest, TheVisibleAtAllScalesFlagIsTheSixthItem)
{
  OdDbTextPtr text = resident<OdDbText>();
  OdDbAnnotativeObjectPEPtr pe = odDbAnnotativeObjectPE(text.get());
  odDbWriteAnnotativeFlag(text.get(), true);
  // After the plain writer the sixth item is the closing brace, which has to be read as "not
  // visible at all scales".
  EXPECT_FALSE(pe->isVisibleAtAllScales(text.get()));
  // The new item goes in before the closing brace, and the version and annotative flag in front of
  // it stay as they were.
  EXPECT_EQ(eOk, pe->setVisibleAtAllScales(text.get(), true));
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1070=1 1002=} ", xdataOf(text.get()));
  EXPECT_TRUE(pe->isVisibleAtAllScales(text.get()));
  bool flag = true;
  // The out parameter is set to false even though the call reports that it is not implemented;
  // starting from true makes that visible.
  EXPECT_EQ(eNotImplementedYet, pe->reservedQuery(text.get(), flag));
  EXPECT_FALSE(flag);
  EXPECT_EQ(eNotImplementedYet, pe->reservedAction(text.get()));

  OdDbTextPtr fresh = resident<OdDbText>();
  // On a text without the group even a value of false writes a full group, and the annotative flag
  // in it comes out as 1. The extension object keeps no text of its own, so the one obtained for
  // the first text also serves this one.
  EXPECT_EQ(eOk, pe->setVisibleAtAllScales(fresh.get(), false));
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1070=0 1002=} ", xdataOf(fresh.get()));
}

TEST_F(ObjectContextPETest, AStyleRecordOnlyCarriesTheFlag)
{
  OdDbObjectPtr styles = db->database()->getTextStyleTableId().openObject();
  // The record is opened for writing because setAnnotative changes its extended data.
  OdDbObjectPtr standard = OdDbSymbolTable::castFrom(styles.get())->getAt(OD_T("Standard")).openObject(OdDbObject::kForWrite);
  ASSERT_FALSE(standard.isNull());
  OdDbAnnotativeObjectPEPtr pe = odDbAnnotativeObjectPE(standard.get());
  ASSERT_FALSE(pe.isNull());
  EXPECT_FALSE(pe->isAnnotative(standard.get()));
  // A style record takes the same flag as an entity, but no scale contexts are involved, so only
  // the flag and the chain are checked.
  EXPECT_EQ(eOk, pe->setAnnotative(standard.get(), true));
  EXPECT_TRUE(pe->isAnnotative(standard.get()));
  EXPECT_EQ(eOk, pe->setAnnotative(standard.get(), false));
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=0 1002=} ", xdataOf(standard.get()));
  EXPECT_FALSE(pe->isAnnotative(standard.get()));
}

// The map hands out its data held in memory; the objects that store them under the text's
// extension dictionary take each change of the default and are closed again, so a later save
// finds none left open.
TEST_F(ObjectContextPETest, StoredDataFollowTheDefaultAndAreClosedAgain)
{
  OdDbTextPtr text = resident<OdDbText>();
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
  OdDbAnnotationScalePtr one = scale(OD_T("1:1")), half = scale(OD_T("1:2"));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(text.get(), *half));
  // The map belongs to the text's implementation object, so this raw pointer is good only while
  // the text is alive; the text pointer is held to the end of the test.
  OdDbContextDataManager* map = OdDbObjectImpl::getImpl(text.get())->contextDataManager();
  ASSERT_EQ(eOk, map->saveToExtensionDictionary(text.get()));
  // Each state is looked at through pointers let go before the next change: the data in
  // memory, then the stored object.
  const auto state = [&](const OdDbAnnotationScale& context) {
    OdDbObjectContextDataPtr data = pe->getContextData(text.get(), context);
    // A removed context ends here, before its index is sought. The conversion of findContext's
    // result to unsigned below therefore only happens for a context the map has.
    if (data.isNull()) return std::string("none");
    const OdDbContextDataSubManager* scales = odDbAnnotationScalesOf(map);
    const OdDbObjectId id = scales->entryAt(unsigned(scales->findContext(context.uniqueIdentifier()))).m_id;
    // The stored object is opened through its id, apart from the data in memory, so the two copies
    // of the default flag can be compared.
    OdDbObjectContextDataPtr stored = OdDbObjectContextData::castFrom(id.openObject().get());
    if (stored.isNull()) return std::string("not stored");
    return std::string(data->objectId().isNull() ? "memory" : "resident") + (data->isDefaultContext() ? " default" : "") +
           ", stored" + (stored->isDefaultContext() ? " default" : "") + (stored->isWriteEnabled() ? " open" : "");
  };
  EXPECT_EQ("memory default, stored default", state(*one));
  EXPECT_EQ("memory, stored", state(*half));
  // 1:2 was added second, so it is entry 1. The id is taken now because the entry is gone after
  // the removal, when the id is needed to see that the stored object was erased.
  const OdDbObjectId halfId = odDbAnnotationScalesOf(map)->entryAt(1).m_id;
  // Both stored objects have to change here: one loses the flag and the other gains it. Updating
  // only the data in memory would leave two answers about which is the default.
  EXPECT_EQ(eOk, pe->setDefaultContext(text.get(), *half));
  EXPECT_EQ("memory, stored", state(*one));
  EXPECT_EQ("memory default, stored default", state(*half));
  // Removing the default erases its stored object and passes the flag to the remaining context, in
  // memory and in the stored object alike.
  EXPECT_EQ(eOk, pe->removeContext(text.get(), *half));
  EXPECT_TRUE(halfId.isErased());
  EXPECT_EQ("none", state(*half));
  EXPECT_EQ("memory default, stored default", state(*one));
}

// Each dimension kind, leader, multileader and frame answers with its own extension and gets
// its own kind of data.
TEST_F(ObjectContextPETest, DimensionsLeadersAndFramesGetDataOfTheirKind)
{
  OdDbAnnotationScalePtr one = scale(OD_T("1:1"));
  // Expected extension and data class for each entity. Several classes share a kind: rotated and
  // aligned dimensions use the aligned one, and the two-line, three-point and arc dimensions use
  // the angular one.
  const struct
  {
    OdDbEntityPtr entity;
    OdRxClass* extension;
    OdRxClass* data;
  } cases[] = {
      {resident<OdDbRotatedDimension>(), OdDbObjectContextAlDimPE::desc(), OdDbAlignedDimensionObjectContextData::desc()},
      {resident<OdDbAlignedDimension>(), OdDbObjectContextAlDimPE::desc(), OdDbAlignedDimensionObjectContextData::desc()},
      {resident<OdDb2LineAngularDimension>(), OdDbObjectContextAngDimPE::desc(), OdDbAngularDimensionObjectContextData::desc()},
      {resident<OdDb3PointAngularDimension>(), OdDbObjectContextAngDimPE::desc(), OdDbAngularDimensionObjectContextData::desc()},
      {resident<OdDbArcDimension>(), OdDbObjectContextAngDimPE::desc(), OdDbAngularDimensionObjectContextData::desc()},
      {resident<OdDbDiametricDimension>(), OdDbObjectContextDmDimPE::desc(), OdDbDiametricDimensionObjectContextData::desc()},
      {resident<OdDbOrdinateDimension>(), OdDbObjectContextOrdDimPE::desc(), OdDbOrdinateDimensionObjectContextData::desc()},
      {resident<OdDbRadialDimension>(), OdDbObjectContextRaDimPE::desc(), OdDbRadialDimensionObjectContextData::desc()},
      {resident<OdDbRadialDimensionLarge>(), OdDbObjectContextRaDimLrgPE::desc(),
       OdDbRadialDimensionLargeObjectContextData::desc()},
      {resident<OdDbLeader>(), OdDbObjectContextLeaderPE::desc(), OdDbLeaderObjectContextData::desc()},
      {resident<OdDbMLeader>(), OdDbObjectContextMLeaderPE::desc(), OdDbMLeaderObjectContextData::desc()},
      {resident<OdDbFcf>(), OdDbObjectContextFcfPE::desc(), OdDbFcfObjectContextData::desc()},
  };
  for (const auto& c : cases) {
    // The class name goes into the failure message, since the loop would not otherwise tell which
    // row failed.
    SCOPED_TRACE(c.entity->isA()->getClassName().ansiChars());
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(c.entity.get());
    EXPECT_EQ(c.extension, pe->isA());
    // Each entity is new, so 1:1 is its first context and the data must come out as the default.
    ASSERT_EQ(eOk, pe->addContext(c.entity.get(), *one));
    OdDbObjectContextDataPtr data = pe->getContextData(c.entity.get(), *one);
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(c.data, data->isA());
    EXPECT_TRUE(data->isDefaultContext());
  }
}

// Each angular kind and the rotated dimension carry extension objects of their own; the text
// classes share one.
TEST_F(ObjectContextPETest, AngularKindsAndTheRotatedDimensionHaveExtensionObjectsOfTheirOwn)
{
  // Returns the extension object itself and not its class. Two classes can have extensions of the
  // same class that are still separate objects, and only the addresses tell them apart.
  const auto extensionOf = [](OdRxClass* cls) { return cls->findExtension(OdDbObjectContextInterface::desc()).get(); };
  OdRxObject* aligned = extensionOf(OdDbAlignedDimension::desc());
  OdRxObject* rotated = extensionOf(OdDbRotatedDimension::desc());
  ASSERT_NE(nullptr, aligned);
  ASSERT_NE(nullptr, rotated);
  EXPECT_NE(aligned, rotated);
  EXPECT_EQ(OdDbObjectContextAlDimPE::desc(), rotated->isA());
  OdRxObject* angular[3] = {extensionOf(OdDb2LineAngularDimension::desc()),
                            extensionOf(OdDb3PointAngularDimension::desc()), extensionOf(OdDbArcDimension::desc())};
  for (OdRxObject* each : angular) {
    ASSERT_NE(nullptr, each);
    EXPECT_EQ(OdDbObjectContextAngDimPE::desc(), each->isA());
  }
  // All three pairs are compared, because two inequalities would not rule out that the first and
  // last are the same object.
  EXPECT_NE(angular[0], angular[1]);
  EXPECT_NE(angular[1], angular[2]);
  EXPECT_NE(angular[0], angular[2]);
  EXPECT_EQ(extensionOf(OdDbText::desc()), extensionOf(OdDbAttribute::desc()));
}

// The first scale of a dimension shares its block; a later one starts without a block.
TEST_F(ObjectContextPETest, ALaterScaleOfADimensionStartsWithoutABlock)
{
  OdDbRotatedDimensionPtr dimension = resident<OdDbRotatedDimension>();
  // Model space serves only as a block id that is known and not null, to see which data takes it
  // over.
  dimension->setBlockId(db->database()->getModelSpaceId(), false);
  OdDbAnnotationScalePtr one = scale(OD_T("1:1")), half = scale(OD_T("1:2"));
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(dimension.get());
  // The order matters: the context added first takes the dimension's block id, and the one added
  // second starts with a null id.
  ASSERT_EQ(eOk, pe->addContext(dimension.get(), *one));
  ASSERT_EQ(eOk, pe->addContext(dimension.get(), *half));
  OdDbDimensionObjectContextDataPtr first = OdDbDimensionObjectContextData::castFrom(pe->getContextData(dimension.get(), *one).get());
  OdDbDimensionObjectContextDataPtr second =
      OdDbDimensionObjectContextData::castFrom(pe->getContextData(dimension.get(), *half).get());
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(first->isDefaultContext());
  EXPECT_EQ(db->database()->getModelSpaceId(), first->blockId());
  EXPECT_FALSE(second->isDefaultContext());
  EXPECT_TRUE(second->blockId().isNull());
  EXPECT_TRUE(second->block().isNull());
}

// A scale of 1:2 doubles the copied pattern about the first line's base point; the view
// collection gets data without pattern lines, default in its own sub-manager.
TEST_F(ObjectContextPETest, AHatchScaleSizesItsPatternLinesForTheScale)
{
  // The hatch gets its pattern lines straight through its implementation object, so the copy can
  // be checked against known numbers without a boundary or a named pattern.
  OdDbHatchPtr hatch = resident<OdDbHatch>();
  OdArray<OdHatchPatternLine> lines;
  OdHatchPatternLine line;
  line.m_basePoint = OdGePoint2d(1, 1);
  line.m_offset = OdGeVector2d(0, 1);
  line.m_dashes.push_back(1.0);
  line.m_dashes.push_back(-0.5);
  lines.push_back(line);
  // The second line differs from the first only in its base point, two units along X, which tests
  // that scaling is done about the first line and not about the origin.
  line.m_basePoint = OdGePoint2d(3, 1);
  lines.push_back(line);
  implOf(hatch.get())->m_patternLines = lines;
  OdDbObjectContextPEPtr pe = odDbObjectContextPE(hatch.get());
  EXPECT_EQ(OdDbObjectContextHatchPE::desc(), pe->isA());
  OdDbAnnotationScalePtr half = scale(OD_T("1:2"));
  ASSERT_EQ(eOk, pe->addContext(hatch.get(), *half));
  OdDbHatchScaleContextDataPtr data = OdDbHatchScaleContextData::castFrom(pe->getContextData(hatch.get(), *half).get());
  ASSERT_FALSE(data.isNull());
  EXPECT_EQ(OdDbHatchScaleContextData::desc(), data->isA());
  EXPECT_TRUE(data->isDefaultContext());
  ASSERT_EQ(2u, data->patternLines().size());
  const OdHatchPatternLine& first = data->patternLines()[0];
  // The first base point is the centre of the scaling and stays at (1, 1). Scaling about the
  // origin would have moved it to (2, 2).
  EXPECT_EQ(OdGePoint2d(1, 1), first.m_basePoint);
  EXPECT_TRUE(first.m_offset.isEqualTo(OdGeVector2d(0, 2)));
  EXPECT_NEAR(0.0, first.m_angle, 1e-12);
  ASSERT_EQ(2u, first.m_dashes.size());
  // The dash of 1 becomes 2 and the gap of -0.5 becomes -1: lengths are doubled and the sign that
  // marks a gap is kept.
  EXPECT_NEAR(2.0, first.m_dashes[0], 1e-12);
  EXPECT_NEAR(-1.0, first.m_dashes[1], 1e-12);
  // The second line lies (2, 0) from the first; doubled that is (4, 0), and added to (1, 1) it
  // gives (5, 1).
  EXPECT_TRUE(data->patternLines()[1].m_basePoint.isEqualTo(OdGePoint2d(5, 1)));
  // The pattern scale of the copy: 1 over the scale.
  EXPECT_NEAR(2.0, data->patternScale(), 1e-12);

  // The name is the same as before, but the class argument selects the view scale, whose contexts
  // go into another collection.
  OdDbAnnotationScalePtr view = odDbAnnotationScaleByName(db->database()->getScaleListDictionaryId(true), OD_T("1:2"),
                                                          OdDbAnnotationScaleView::desc());
  ASSERT_FALSE(view.isNull());
  ASSERT_EQ(eOk, pe->addContext(hatch.get(), *view));
  OdDbObjectContextDataPtr viewData = pe->getDefaultContextData(hatch.get(), OD_T("ACDB_ANNOTATIONSCALE_VIEW_COLLECTION"));
  ASSERT_FALSE(viewData.isNull());
  EXPECT_EQ(OdDbHatchViewContextData::desc(), viewData->isA());
  EXPECT_TRUE(OdDbHatchViewContextData::castFrom(viewData.get())->patternLines().isEmpty());
  // Each collection has its own default, so making the view data a default leaves the flag of the
  // 1:2 scale data in place.
  EXPECT_TRUE(data->isDefaultContext());
}

}  // namespace
