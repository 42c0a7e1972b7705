// The annotation scale a named view keeps in its extension dictionary, looked up in the
// drawing's scale list.
#include <gtest/gtest.h>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "tests/database/support/StandInScales.h"
#include "tests/database/support/ContainerTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class ViewAnnotationScaleTest : public SymtabDrawingTest
{
protected:
  // A new drawing's scale list; its entries are no scales to the test's reader.
  ViewAnnotationScaleTest() : SymtabDrawingTest(true) {}
  void SetUp() override
  {
    SymtabDrawingTest::SetUp();
    // A fatal failure or skip in the base SetUp only returns from that call, so it is checked
    // again before the drawing is used.
    if (HasFatalFailure() || IsSkipped()) return;
    // m_registered records that the class was registered here, so TearDown takes back only its own
    // registration.
    if (!OdDbAnnotationScale::desc()) {
      odDbAnnotationScaleRxInit();
      m_registered = true;
    }
    m_hooks.reset(new StandInScaleHooks);
    view = OdDbViewTableRecord::createObject();
    view->setName(OD_T("V"));
    add(view.get());
  }
  void TearDown() override
  {
    view.release();
    standInScales().clear();
    m_hooks.reset();
    if (m_registered) odDbAnnotationScaleRxUninit();
    SymtabDrawingTest::TearDown();
  }
  // A scale of that name under the same key of the scale list.
  OdDbObjectId addScale(const OdChar* name)
  {
    OdDbDictionaryPtr list = OdDbDictionary::castFrom(db->getScaleListDictionaryId(true).openObject(OdDbObject::kForWrite).get());
    OdDbXrecordPtr entry = odDbCreateObject<OdDbXrecord>();
    const OdDbObjectId id = list->setAt(name, entry.get());
    OdDbAnnotationScaleImpl record;
    record.name = name;
    // Keyed by the stub of the list entry, this data makes a plain xrecord read as a scale;
    // erasing it later turns the entry back into no scale.
    standInScales()[id.stub()] = record;
    return id;
  }
  // The scale made here is not added to the drawing; it only points at a list entry by id. A null
  // id is allowed and gives a scale with nothing behind it.
  OdDbAnnotationScalePtr context(const OdDbObjectId& scaleId, const OdChar* name)
  {
    OdDbAnnotationScalePtr made = OdDbAnnotationScale::createObject();
    made->setName(name);
    made->setScaleId(scaleId);
    return made;
  }
  OdString nameOf(const OdDbAnnotationScalePtr& scale) { return scale.isNull() ? OdString(OD_T("none")) : scale->getName(); }

  OdDbViewTableRecordPtr view;
  bool m_registered = false;
  std::unique_ptr<StandInScaleHooks> m_hooks;
};

TEST_F(ViewAnnotationScaleTest, TheKeptScaleElseOneToOneElseTheFirst)
{
  EXPECT_EQ(OdString(OD_T("none")), nameOf(view->annotationScale()));  // an empty scale list
  // 1:2 goes in before 1:1, so the later switch to 1:1 shows that the name counts and not the
  // place in the list.
  const OdDbObjectId half = addScale(OD_T("1:2"));
  EXPECT_EQ(OdString(OD_T("1:2")), nameOf(view->annotationScale()));  // the first
  addScale(OD_T("1:1"));
  EXPECT_EQ(OdString(OD_T("1:1")), nameOf(view->annotationScale()));
  const OdDbObjectId quarter = addScale(OD_T("1:4"));
  EXPECT_EQ(eOk, view->setAnnotationScale(context(quarter, OD_T("1:4")).get()));
  EXPECT_EQ(OdString(OD_T("1:4")), nameOf(view->annotationScale()));
  EXPECT_EQ(eOk, view->setAnnotationScale(context(half, OD_T("1:2")).get()));
  EXPECT_EQ(OdString(OD_T("1:2")), nameOf(view->annotationScale()));
  // One item only: the scale replaces the one before.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(view->extensionDictionary().openObject().get());
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(dictionary->openAt(OD_T("ADSK_XREC_VTR_ANNOSCALE_DATA")).get());
  ASSERT_FALSE(xrecord.isNull());
  OdResBufPtr chain = xrecord->rbChain(db);
  ASSERT_FALSE(chain.isNull());
  // One item with code 340 holds the id of 1:2, the scale set last. With no next item, the earlier
  // 1:4 is gone.
  EXPECT_EQ(340, chain->restype());
  EXPECT_EQ(half, chain->getObjectId(db));
  EXPECT_TRUE(chain->next().isNull());
}

TEST_F(ViewAnnotationScaleTest, ScalesOutsideTheListAreRefusedAndNothingIsStored)
{
  const OdDbObjectId half = addScale(OD_T("1:2"));
  struct Case
  {
    const char* name;
    OdDbObjectId id;
    const OdChar* scaleName;
  };
  // The first case has a null id, the second an entry that is in the list but whose name, 1:8, is
  // no key there. Both are refused through the return value, before an extension dictionary is
  // made.
  const Case cases[] = {{"no scale object", OdDbObjectId(), OD_T("1:2")}, {"name not in the list", half, OD_T("1:8")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    standInScales()[half.stub()].name = c.scaleName;  // the context reads the name from its object
    EXPECT_EQ(eInvalidInput, view->setAnnotationScale(context(c.id, c.scaleName).get()));
    EXPECT_TRUE(view->extensionDictionary().isNull());
  }
}

TEST_F(ViewAnnotationScaleTest, AKeptObjectThatIsNoScaleIsReported)
{
  const OdDbObjectId half = addScale(OD_T("1:2"));
  ASSERT_EQ(eOk, view->setAnnotationScale(context(half, OD_T("1:2")).get()));
  // The list entry and the view's reference stay; only the scale data goes. The getter must then
  // throw and not fall back to 1:1 or the first entry.
  standInScales().erase(half.stub());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { view->annotationScale(); }));
}

}  // namespace
