// Annotative entities: the mark, the annotative test, the context data of the current
// annotation scale and the loss of the mark when saving to R12.
#include <gtest/gtest.h>
#include "tests/database/support/AnnotativeXDataText.h"
#include <string>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
class AnnotativeDataTest : public DbModuleTest
{
protected:
  TestDatabase db{true};

  OdDbTextPtr text()
  {
    OdDbTextPtr made = OdDbText::createObject();
    db.add(made.get());
    return made;
  }
  OdDbAnnotationScalePtr scaleFor(const OdDbObjectId& id)
  {
    OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
    scale->setScaleId(id);
    return scale;
  }
  // Context data of the scale added to the entity's map.
  OdDbTextObjectContextDataPtr addData(OdDbEntity* entity, OdDbAnnotationScale* scale, bool isDefault)
  {
    OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(entity)->contextDataManager();
    OdDbContextDataSubManager* scales = manager->getSubManager(OD_T("ACDB_ANNOTATIONSCALES"));
    if (!scales) {
      scales = new OdDbContextDataSubManager(OD_T("ACDB_ANNOTATIONSCALES"));
      manager->addSubManager(scales);
    }
    OdDbTextObjectContextDataPtr data = OdDbTextObjectContextData::createObject();
    data->setContext(scale);
    data->setIsDefaultContext(isDefault);
    scales->addContextData(data.get());
    return data;
  }
  std::string xdataOf(const OdDbObject* object, const OdString& application)
  {
    return annotativeXDataText(object, application);
  }
};

TEST_F(AnnotativeDataTest, TheMarkAndTheAnnotativeTest)
{
  OdDbTextPtr t = text();
  EXPECT_FALSE(odDbIsAnnotative(t.get()));
  odDbMarkAnnotative(t.get(), OD_T("AcadAnnotative"));
  EXPECT_EQ("1001=AcadAnnotative 1000=AnnotativeData 1002={ 1070=1 1070=1 1002=} ", xdataOf(t.get(), OD_T("AcadAnnotative")));
  // Marked, but no scale yet.
  EXPECT_FALSE(odDbIsAnnotative(t.get()));
  OdDbAnnotationScalePtr scale = scaleFor(db.addEmpty());
  addData(t.get(), scale.get(), true);
  EXPECT_TRUE(odDbIsAnnotative(t.get()));
  // The decomposition mark does not make an entity annotative.
  OdDbTextPtr other = text();
  addData(other.get(), scale.get(), true);
  odDbMarkAnnotative(other.get(), OD_T("AcadAnnotativeDecomposition"));
  EXPECT_FALSE(odDbIsAnnotative(other.get()));
  EXPECT_TRUE(odDbHasAnnotativeMark(other.get(), OD_T("AcadAnnotativeDecomposition")));
}

TEST_F(AnnotativeDataTest, CurrentContextDataIsTheCurrentScalesElseTheDefault)
{
  OdDbTextPtr t = text();
  EXPECT_TRUE(odDbCurrentAnnotationContextData(t.get()).isNull());
  OdDbAnnotationScalePtr half = scaleFor(db.addEmpty());
  OdDbAnnotationScalePtr twice = scaleFor(db.addEmpty());
  OdDbAnnotationScalePtr absent = scaleFor(db.addEmpty());
  OdDbTextObjectContextDataPtr halfData = addData(t.get(), half.get(), true);
  OdDbTextObjectContextDataPtr twiceData = addData(t.get(), twice.get(), false);
  db.database()->setCANNOSCALE(twice.get());
  EXPECT_EQ(twiceData.get(), odDbCurrentAnnotationContextData(t.get()).get());
  db.database()->setCANNOSCALE(absent.get());
  EXPECT_EQ(halfData.get(), odDbCurrentAnnotationContextData(t.get()).get());
}

TEST_F(AnnotativeDataTest, SavingAsR12DropsTheMarkOnly)
{
  struct Case { int version; bool kept; };
  for (const Case& c : {Case{23, true}, Case{16, false}, Case{12, false}}) {
    SCOPED_TRACE(c.version);
    OdDbTextPtr t = text();
    odDbMarkAnnotative(t.get(), OD_T("AcadAnnotative"));
    odDbMarkAnnotative(t.get(), OD_T("AcadAnnotativeDecomposition"));
    OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(t.get());
    impl->setFlag(kOdDbImplGraphicsModified, false);
    impl->prepareForSave(t.get(), 0, c.version);
    EXPECT_EQ(c.kept, odDbHasAnnotativeMark(t.get(), OD_T("AcadAnnotative")));
    EXPECT_TRUE(odDbHasAnnotativeMark(t.get(), OD_T("AcadAnnotativeDecomposition")));
    EXPECT_FALSE(impl->flag(kOdDbImplGraphicsModified));
  }
}

}  // namespace
