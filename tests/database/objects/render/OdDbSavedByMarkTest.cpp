// The saved-by mark: appended at the end of an object's "ACAD" extended data whatever the
// object held before, packed as the general extended-data path packs it, and taken out again.
#include <gtest/gtest.h>
#include <memory>
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbXDataBuffer.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
class SavedByMarkTest : public DbModuleTest
{
protected:
  void SetUp() override
  {
    DbModuleTest::SetUp();
    if (HasFatalFailure()) return;
    drawing.reset(new TestDatabase(true));
    drawing->database()->newRegApp(OD_T("OTHER"));
  }
  void TearDown() override
  {
    drawing.reset();
    DbModuleTest::TearDown();
  }
  // A resident object holding the chain as its extended data (none for a null chain).
  OdDbXrecordPtr holding(const OdResBuf* chain)
  {
    OdDbXrecordPtr object = OdDbXrecord::createObject();
    drawing->add(object.get());
    if (chain) object->setXData(chain);
    return object;
  }
  static OdBinaryData packed(const OdDbObject* object)
  {
    const OdDbXDataBuffer* data = OdDbObjectImpl::getImpl(object)->m_pXData;
    return data ? data->bytes() : OdBinaryData();
  }
  static OdResBufPtr markItems()
  {
    return odResBufChain({odResBufText(1000, OD_T("AcDbSavedByObjectVersion")), odResBufInt16(1070, 0)});
  }
  // The texts and codes of a chain, for comparing.
  static OdString described(const OdResBuf* chain)
  {
    OdString text;
    for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
      OdString item;
      item.format(OD_T("%d "), rb->restype());
      text += item;
      if (rb->restype() == 1070) text += OD_T("0 ");
      else text += rb->getString() + OD_T(" ");
    }
    return text;
  }
  std::unique_ptr<TestDatabase> drawing;
};

TEST_F(SavedByMarkTest, TheMarkEndsTheAcadDataWhateverTheObjectHeld)
{
  const struct
  {
    const char* name;
    bool acad, other;
  } cases[] = {{"none", false, false}, {"another application", false, true}, {"ACAD items", true, false},
               {"both", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdResBufPtr start;
    const auto add = [&start](const OdResBufPtr& chain) {
      if (start.isNull()) {
        start = chain;
        return;
      }
      OdResBufPtr last = start;
      while (!last->next().isNull()) last = last->next();
      last->setNext(chain.get());
    };
    if (c.other) add(odResBufChain({odResBufText(1001, OD_T("OTHER")), odResBufText(1000, OD_T("kept"))}));
    if (c.acad) add(odResBufChain({odResBufText(1001, OD_T("ACAD")), odResBufText(1000, OD_T("first"))}));
    const OdString before = described(start.get());
    OdDbXrecordPtr marked = holding(start.get());
    OdDbXrecordPtr twin = holding(start.get());
    odDbAppendSavedByMark(marked.get());

    // The same bytes as the mark appended through the chain of the object's "ACAD" data.
    OdResBufPtr acad = twin->xData(OD_T("ACAD"));
    if (acad.isNull()) acad = odResBufText(1001, OD_T("ACAD"));
    OdResBufPtr last = acad;
    while (!last->next().isNull()) last = last->next();
    last->setNext(markItems().get());
    twin->setXData(acad.get());
    EXPECT_EQ(packed(twin.get()), packed(marked.get()));
    EXPECT_TRUE(OdDbObjectImpl::getImpl(marked.get())->m_pXData != nullptr);

    const OdString expected = OdString(c.acad ? OD_T("1001 ACAD 1000 first ") : OD_T("1001 ACAD ")) +
                              OD_T("1000 AcDbSavedByObjectVersion 1070 0 ");
    EXPECT_EQ(expected, described(marked->xData(OD_T("ACAD")).get()));
    if (c.other) {
      EXPECT_EQ(OdString(OD_T("1001 OTHER 1000 kept ")), described(marked->xData(OD_T("OTHER")).get()));
    }

    // Taking the mark out leaves what the object held.
    odDbRemoveSavedByMark(marked.get());
    OdResBufPtr left = marked->xData(OdString());
    if (c.acad || c.other) {
      EXPECT_EQ(before, described(left.get()));
    } else {
      EXPECT_TRUE(left.isNull() || left->next().isNull());
    }
  }
}
}  // namespace
