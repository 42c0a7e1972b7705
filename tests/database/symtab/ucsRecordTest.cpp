// UCS records: axes and origin, the orthographic origins list, DWG of each release, DXF and
// R12 DXF filing.
#include <gtest/gtest.h>
#include "database/filers/OdDbDwgFiler.h"
#include "database/symtab/OdDbUCSTableRecord.h"
#include "database/symtab/OdDbUCSTableRecordImpl.h"
#include "tests/database/containers/ContainerTestSupport.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"

namespace
{
OdDbUCSTableRecordImpl* implOf(const OdDbUCSTableRecordPtr& record)
{
  return static_cast<OdDbUCSTableRecordImpl*>(OdDbObjectImpl::getImpl(record.get()));
}

OdDbUCSTableRecordPtr tiltedUcs()
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setName(OD_T("Tilted"));
  ucs->setOrigin(OdGePoint3d(1, 2, 3));
  ucs->setXAxis(OdGeVector3d(0, 1, 0));
  ucs->setYAxis(OdGeVector3d(-1, 0, 0));
  ucs->setUcsBaseOrigin(OdGePoint3d(5, 0, 0), 3);
  ucs->setUcsBaseOrigin(OdGePoint3d(0, 7, 0), 5);
  implOf(ucs)->m_elevation = 2.5;
  implOf(ucs)->m_orthoViewType = 1;
  return ucs;
}

// Filing that writes the record's class name needs the registered classes.
class UcsModuleTest : public DbModuleTest
{
};
}  // namespace

TEST(UcsRecord, NewRecordIsTheWorldSystem)
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  EXPECT_EQ(OdGePoint3d(0, 0, 0), ucs->origin());
  EXPECT_EQ(OdGeVector3d(1, 0, 0), ucs->xAxis());
  EXPECT_EQ(OdGeVector3d(0, 1, 0), ucs->yAxis());
  EXPECT_TRUE(implOf(ucs)->m_orthoOrigins.isEmpty());
}

TEST(UcsRecord, OrthographicOriginsAreReplacedAddedAndRemoved)
{
  OdDbUCSTableRecordPtr ucs = OdDbUCSTableRecord::createObject();
  ucs->setOrigin(OdGePoint3d(9, 9, 9));
  EXPECT_EQ(OdGePoint3d(9, 9, 9), ucs->ucsBaseOrigin(3));  // no entry: the record's origin
  ucs->setUcsBaseOrigin(OdGePoint3d(1, 0, 0), 3);
  ucs->setUcsBaseOrigin(OdGePoint3d(2, 0, 0), 3);
  ASSERT_EQ(1u, implOf(ucs)->m_orthoOrigins.size());
  EXPECT_EQ(OdGePoint3d(2, 0, 0), ucs->ucsBaseOrigin(3));
  ucs->setUcsBaseOrigin(OdGePoint3d(0, 0, 0), 3);
  EXPECT_TRUE(implOf(ucs)->m_orthoOrigins.isEmpty());
  EXPECT_EQ(OdGePoint3d(9, 9, 9), ucs->ucsBaseOrigin(3));
}

TEST(UcsRecord, ZeroOriginForAnAbsentTypeNeedsNoWriteAccess)
{
  OdDbUCSTableRecordPtr made = OdDbUCSTableRecord::createObject();
  StubDatabase db;
  OdDbObjectId id = db.add(made.get());
  made.release();
  OdDbObjectPtr reader = id.openObject(OdDbObject::kForRead);
  OdDbUCSTableRecord* ucs = static_cast<OdDbUCSTableRecord*>(reader.get());
  EXPECT_NO_THROW(ucs->setUcsBaseOrigin(OdGePoint3d(0, 0, 0), 2));
  EXPECT_EQ(eNotOpenedForWrite, codeOf([&] { ucs->setUcsBaseOrigin(OdGePoint3d(1, 0, 0), 2); }));
}

TEST(UcsRecord, DwgCarriesTheOrthographicDataAfterR14Only)
{
  for (OdInt32 version : {21, 23}) {
    SCOPED_TRACE(version);
    OdDbUCSTableRecordPtr ucs = tiltedUcs();
    RecordingDwgFilerPtr filer = RecordingDwgFiler::create(OdDbFiler::kFileFiler, version);
    ucs->writeDwgFields(filer.get());
    filer->rewind();
    OdDbUCSTableRecordPtr back = OdDbUCSTableRecord::createObject();
    back->setUcsBaseOrigin(OdGePoint3d(4, 4, 4), 1);  // replaced by what the file holds
    ASSERT_EQ(eOk, back->readDwgFields(filer.get()));
    EXPECT_EQ(ucs->origin(), back->origin());
    EXPECT_EQ(ucs->xAxis(), back->xAxis());
    EXPECT_EQ(ucs->yAxis(), back->yAxis());
    if (version == 21) {
      EXPECT_TRUE(implOf(back)->m_orthoOrigins.isEmpty());
      EXPECT_EQ(0.0, implOf(back)->m_elevation);
      EXPECT_EQ(0, implOf(back)->m_orthoViewType);
    } else {
      ASSERT_EQ(2u, implOf(back)->m_orthoOrigins.size());
      EXPECT_EQ(OdGePoint3d(0, 7, 0), back->ucsBaseOrigin(5));
      EXPECT_EQ(2.5, implOf(back)->m_elevation);
      EXPECT_EQ(1, implOf(back)->m_orthoViewType);
    }
  }
}

