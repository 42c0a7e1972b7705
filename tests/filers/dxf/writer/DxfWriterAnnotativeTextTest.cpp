// An annotative single-line text with the scales 1:1 and 1:2 saved as 2010 DWG and DXF and
// read back: it is still annotative, keeps both per-scale records with their values and shows
// each as the current annotation scale switches; the independent reader (ezdxf, a black box)
// reads the DXF without errors.
#include <string>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/filers/dxf/writer/DxfWriterTestSupport.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace dxfWriterAnnotativeTextTestFile {

namespace
{
OdDbAnnotationScalePtr scaleOf(OdDbDatabase* db, const OdChar* name)
{
  return odDbAnnotationScaleByName(db->getScaleListDictionaryId(true), name);
}

// In model space: an annotative text at (1, 2), height 2, rotation 0.5 (1:1, its default), and
// at 1:2 at (5, 6), rotation 1, centred on (7, 8).
void annotativeTextDrawing(OdDbDatabase* db)
{
  OdDbAnnotationScalePtr one = scaleOf(db, OD_T("1:1")), half = scaleOf(db, OD_T("1:2"));
  ASSERT_FALSE(one.isNull() || half.isNull());
  db->setCANNOSCALE(one.get());
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(db);
  text->setTextString(OD_T("Scaled"));
  text->setPosition(OdGePoint3d(1, 2, 0));
  text->setHeight(2.0);
  text->setRotation(0.5);
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  ASSERT_FALSE(model.isNull());
  model->appendEntity(text.get());
  ASSERT_EQ(eOk, odDbAnnotativeObjectPE(text.get())->setAnnotative(text.get(), true));
  ASSERT_EQ(eOk, odDbObjectContextPE(text.get())->addContext(text.get(), *half));
  OdDbObjectImpl::getImpl(text.get())->contextDataManager()->saveToExtensionDictionary(text.get());
  db->setCANNOSCALE(half.get());
  text->setPosition(OdGePoint3d(5, 6, 0));
  text->setRotation(1.0);
  text->setHorizontalMode(OdDb::kTextCenter);
  text->setAlignmentPoint(OdGePoint3d(7, 8, 0));
  db->setCANNOSCALE(one.get());
}

OdDbTextPtr onlyText(OdDbDatabase* db)
{
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject().get());
  OdDbTextPtr found;
  int count = 0;
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbTextPtr text = OdDbText::castFrom(it->entity().get());
    if (text.isNull()) continue;
    found = text;
    ++count;
  }
  EXPECT_EQ(1, count);
  return found;
}

void expectPoint(const OdGePoint3d& expected, const OdGePoint3d& actual)
{
  EXPECT_NEAR(expected.x, actual.x, 1e-9);
  EXPECT_NEAR(expected.y, actual.y, 1e-9);
  EXPECT_NEAR(expected.z, actual.z, 1e-9);
}
}  // namespace

TEST_F(DxfWriterTest, AnAnnotativeTextKeepsItsScalesThrough2010DwgAndDxf)
{
  RealDb source;
  annotativeTextDrawing(source.db());
  if (HasFatalFailure()) return;
  const struct
  {
    const char* name;
    int saveType;
  } rows[] = {{"DWG", 0}, {"DXF", 1}, {"binary DXF", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string bytes = dbSaveBytes(source.db(), row.saveType, 29);
    int code = 0;
    std::unique_ptr<RealDb> read = dbReadBytes(bytes, &code);
    ASSERT_TRUE(read) << code;
    OdDbDatabase* db = read->db();
    OdDbTextPtr text = onlyText(db);
    ASSERT_FALSE(text.isNull());
    EXPECT_TRUE(odDbAnnotativeObjectPE(text.get())->isAnnotative(text.get()));
    OdDbAnnotationScalePtr one = scaleOf(db, OD_T("1:1")), half = scaleOf(db, OD_T("1:2"));
    ASSERT_FALSE(one.isNull() || half.isNull());
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(text.get());
    OdDbTextObjectContextDataPtr oneRecord = OdDbTextObjectContextData::castFrom(pe->getContextData(text.get(), *one).get());
    OdDbTextObjectContextDataPtr halfRecord =
        OdDbTextObjectContextData::castFrom(pe->getContextData(text.get(), *half).get());
    ASSERT_FALSE(oneRecord.isNull());
    ASSERT_FALSE(halfRecord.isNull());
    EXPECT_TRUE(oneRecord->isDefaultContext());
    EXPECT_FALSE(halfRecord->isDefaultContext());
    EXPECT_EQ(OdGePoint2d(5, 6), halfRecord->position());
    EXPECT_EQ(OdGePoint2d(7, 8), halfRecord->alignmentPoint());
    EXPECT_EQ(1, halfRecord->horizontalMode());
    EXPECT_DOUBLE_EQ(1.0, halfRecord->rotation());

    db->setCANNOSCALE(one.get());
    expectPoint(OdGePoint3d(1, 2, 0), text->position());
    EXPECT_DOUBLE_EQ(0.5, text->rotation());
    EXPECT_DOUBLE_EQ(2.0, text->height());
    EXPECT_EQ(OdDb::kTextLeft, text->horizontalMode());
    db->setCANNOSCALE(half.get());
    expectPoint(OdGePoint3d(5, 6, 0), text->position());
    expectPoint(OdGePoint3d(7, 8, 0), text->alignmentPoint());
    EXPECT_DOUBLE_EQ(1.0, text->rotation());
    EXPECT_DOUBLE_EQ(4.0, text->height());
    EXPECT_EQ(OdDb::kTextCenter, text->horizontalMode());

    // The read records are the drawing's objects: a move reaches each of them. (The records
    // are let go first: one still held by a caller would stay open for write after the text
    // writes to it.)
    oneRecord.release();
    halfRecord.release();
    text->upgradeOpen();
    ASSERT_EQ(eOk, text->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 0))));
    expectPoint(OdGePoint3d(6, 7, 0), text->position());
    db->setCANNOSCALE(one.get());
    expectPoint(OdGePoint3d(2, 3, 0), text->position());
    EXPECT_EQ(OdGePoint2d(6, 7), OdDbTextObjectContextData::castFrom(pe->getContextData(text.get(), *half).get())->position());
    {
      // The stored record took the move and is closed again.
      const OdDbContextDataSubManager* scales =
          odDbAnnotationScalesOf(OdDbObjectImpl::getImpl(text.get())->contextDataManager());
      ASSERT_NE(nullptr, scales);
      const int at = scales->findContext(half->uniqueIdentifier());
      ASSERT_LE(0, at);
      OdDbTextObjectContextDataPtr stored =
          OdDbTextObjectContextData::castFrom(scales->entryAt(unsigned(at)).m_id.openObject().get());
      ASSERT_FALSE(stored.isNull());
      EXPECT_EQ(OdGePoint2d(6, 7), stored->position());
      EXPECT_FALSE(stored->isWriteEnabled());
    }

    // The moved records were closed again: the drawing saves, and the move is in the file.
    text.release();
    std::unique_ptr<RealDb> again = dbReadBytes(dbSaveBytes(db, row.saveType, 29), &code);
    ASSERT_TRUE(again) << code;
    OdDbTextPtr moved = onlyText(again->db());
    ASSERT_FALSE(moved.isNull());
    OdDbAnnotationScalePtr againHalf = scaleOf(again->db(), OD_T("1:2"));
    ASSERT_FALSE(againHalf.isNull());
    OdDbTextObjectContextDataPtr movedHalf =
        OdDbTextObjectContextData::castFrom(odDbObjectContextPE(moved.get())->getContextData(moved.get(), *againHalf).get());
    ASSERT_FALSE(movedHalf.isNull());
    EXPECT_EQ(OdGePoint2d(6, 7), movedHalf->position());
  }
}

TEST_F(DxfWriterTest, EzdxfReadsAnAnnotativeTextWithoutErrors)
{
  if (!mc_ezdxf_available()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  RealDb source;
  annotativeTextDrawing(source.db());
  if (HasFatalFailure()) return;
  const EzdxfReport report = ezdxfRead(dxfSave(source.db(), 29, false), "annotative_text");
  ASSERT_TRUE(report.ran) << report.text;
  EXPECT_EQ(0, report.errors) << report.text;
  const auto it = report.counts.find("MODEL TEXT");
  EXPECT_EQ(1, it == report.counts.end() ? 0 : it->second) << report.text;
}

}  // namespace dxfWriterAnnotativeTextTestFile
}  // namespace
