// Small operations of the database (security parameters, partial load, wblock-clone body)
// and the multiline-style text filer.
#include <gtest/gtest.h>

#include <string>

#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filers/OdDbFilerController.h"
#include "runtime/OdMemoryStream.h"

namespace {
class OperationsTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odDbCoreInit(); }
  void SetUp() override { db = OdDbDatabase::createObject(); }
  OdDbDatabasePtr db;
};
}  // namespace

TEST_F(OperationsTest, SecurityParametersProtectOnlyWithFlagsAndPassword)
{
  OdDbPasswordParams out;
  EXPECT_FALSE(db->getSecurityParameters(out));
  struct Case
  {
    OdUInt32 flags;
    const char16_t* password;
    bool protects;
  };
  for (const Case& c : {Case{0, u"secret", false}, Case{1, u"", false}, Case{3, u"secret", true}}) {
    OdDbPasswordParams in;
    in.flags = c.flags;
    in.password = OdString(c.password);
    in.keyLength = 128;
    db->setSecurityParameters(in, true);
    EXPECT_EQ(c.protects, db->getSecurityParameters(out));
    EXPECT_EQ(c.flags, out.flags);
    EXPECT_EQ(in.password, out.password);
    EXPECT_EQ(128u, out.keyLength);
  }
}

TEST_F(OperationsTest, PartialLoadNeedsAnAttachedController)
{
  EXPECT_FALSE(db->isPartiallyLoaded());
  OdDbDatabaseImpl::getImpl(db.get())->m_partialLoad = true;
  EXPECT_FALSE(db->isPartiallyLoaded());
}

TEST_F(OperationsTest, DatabaseIsNeverWblockClonedAsAnObject)
{
  EXPECT_TRUE(db->cloneForWblock(nullptr).isNull());
}

TEST_F(OperationsTest, PreviewRetentionAndBitmap)
{
  EXPECT_FALSE(db->retainOriginalPreview());
  db->setRetainOriginalPreview(true);
  EXPECT_TRUE(db->retainOriginalPreview());
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(db.get());
  impl->m_previewOther.resize(3, 7);
  impl->m_previewHeader.resize(5, 9);
  const OdUInt8 bytes[] = {1, 2, 3, 4};
  db->setPreviewBitmap(bytes, 4);
  ASSERT_EQ(4u, impl->m_previewBitmap.size());
  EXPECT_EQ(4, impl->m_previewBitmap[3]);
  ASSERT_EQ(80u, impl->m_previewHeader.size());
  EXPECT_EQ(0, impl->m_previewHeader[0]);
  EXPECT_EQ(3u, impl->m_previewOther.size());
  db->setRetainOriginalPreview(false);
  EXPECT_FALSE(db->retainOriginalPreview());
}

TEST_F(OperationsTest, OrthographicOriginsByViewCode)
{
  for (OdInt16 view = 1; view <= 6; ++view) {
    db->setUcsOriginForView(view, OdGePoint3d(view, 0, 0));
    db->setPaperUcsOriginForView(view, OdGePoint3d(0, view, 0));
  }
  EXPECT_EQ(OdGePoint3d(1, 0, 0), db->getUCSORGTOP());
  EXPECT_EQ(OdGePoint3d(6, 0, 0), db->getUCSORGRIGHT());
  EXPECT_EQ(OdGePoint3d(0, 4, 0), db->getPUCSORGBACK());
  for (OdInt16 view = 1; view <= 6; ++view) {
    EXPECT_EQ(OdGePoint3d(view, 0, 0), db->getUcsOriginForView(view));
    EXPECT_EQ(OdGePoint3d(0, view, 0), db->getPaperUcsOriginForView(view));
  }
  db->setUcsOriginForView(9, OdGePoint3d(5, 5, 5));
  EXPECT_EQ(OdGePoint3d(), db->getUcsOriginForView(0));
  EXPECT_EQ(OdGePoint3d(), db->getUcsOriginForView(9));
}

TEST_F(OperationsTest, RawCodePageAndStyleForwarders)
{
  db->setDrawingCodePageRaw(44);
  EXPECT_EQ(44, db->getDWGCODEPAGE());
  db->setTablestyle(db->objectId());
  EXPECT_EQ(db->objectId(), db->getCTABLESTYLE());
  EXPECT_EQ(db->objectId(), db->tablestyle());
  db->setMLeaderstyle(db->objectId());
  EXPECT_EQ(db->objectId(), db->mleaderstyle());
  EXPECT_FALSE(db->isEMR());
  EXPECT_TRUE(db->attachedObjectId().isNull());
}
