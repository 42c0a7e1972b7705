// The move a proxy entity keeps for its class: its DXF groups (the angle codes in degrees) and
// DWG values, the record the proxy's move makes, and the move an entity takes back from it.
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbProxyEntityData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/NewDrawingTest.h"

namespace
{
namespace proxyEntityDataTestFile
{
// Checks the matrix that a proxy entity's pending move is stored as, from its filing to its use.
// The fixture plants a line and a record in its extension dictionary, and the tests then let the
// proxy's own transforms build such a record or let a line take the move back. Both ends meet at
// the same dictionary key, so a record of the wrong class under it must stop the call.
class ProxyEntityDataTest : public NewDrawingTest
{
protected:
  // A line in model space.
  OdDbObjectId addLine()
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 2, 3));
    line->setEndPoint(OdGePoint3d(4, 5, 6));
    return drawing->add(line.get(), database->getModelSpaceId());
  }
  // A record of the move under the entity's "ACAD_PROXY_DATA".
  void keep(const OdDbObjectId& entityId, const OdGeMatrix3d& move)
  {
    OdDbObjectPtr entity = entityId.openObject(OdDbObject::kForWrite);
    // The extension dictionary has to exist before its id can be opened on the next line.
    entity->createExtensionDictionary();
    OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(entity->extensionDictionary().openObject(OdDbObject::kForWrite).get());
    OdDbProxyEntityDataPtr data = OdDbProxyEntityData::createObject();
    data->setPendingTransform(move);
    dictionary->setAt(OdString(kOdDbProxyDataKey), data.get());
  }
};

// The value of one group in the DXF text, or NaN.
double groupValue(const std::string& text, int code)
{
  char head[8];
  std::snprintf(head, sizeof head, "%3d\n", code);
  // The code is padded to three characters and followed by a newline, as in " 44\n", so the value
  // starts four characters after the match.
  const size_t at = text.find(head);
  return at == std::string::npos ? std::nan("") : std::stod(text.substr(at + 4));
}

TEST_F(ProxyEntityDataTest, DxfGroupsHoldTheMatrixWithTheAngleCodesInDegrees)
{
  const double degrees = 180.0 / M_PI;
  OdDbProxyEntityDataPtr data = OdDbProxyEntityData::createObject();
  std::string text = dxfFieldsFrom(data.get(), "AcDbProxyEntityData");
  ASSERT_EQ(0u, text.find("100\nAcDbProxyEntityData\n")) << text;
  // Codes 41 to 56 run through the matrix row by row. The ones at indexes 10 and 15 fall on codes
  // 51 and 56, which are angle codes, so 1 is written as about 57.2958; those at indexes 0 and 5
  // fall on 41 and 46 and stay 1.
  const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, degrees, 0, 0, 0, 0, degrees};
  for (int code = 41; code <= 56; ++code) EXPECT_NEAR(identity[code - 41], groupValue(text, code), 1e-4) << code;
  OdDbProxyEntityDataPtr back = OdDbProxyEntityData::createObject();
  // Starting from a translation proves that the read overwrites the matrix, since a fresh record
  // might hold the identity anyway.
  back->setPendingTransform(OdGeMatrix3d::translation(OdGeVector3d(1, 1, 1)));
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), text));
  EXPECT_TRUE(back->pendingTransform().isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-12, 1e-12}));

  data->setPendingTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30)));
  text = dxfFieldsFrom(data.get(), "AcDbProxyEntityData");
  EXPECT_NEAR(10.0, groupValue(text, 44), 1e-9);
  EXPECT_NEAR(20.0, groupValue(text, 48), 1e-9);
  // The z translation is at index 11, code 41 + 11 = 52, an angle code: 30 is written as about
  // 1718.87. The x and y parts at 44 and 48 are plain numbers.
  EXPECT_NEAR(30.0 * degrees, groupValue(text, 52), 1e-3);
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), text));
  EXPECT_TRUE(back->pendingTransform().isEqualTo(data->pendingTransform(), OdGeTolerance{1e-9, 1e-9}));

  // Without the marker nothing is read, and that is no failure.
  ASSERT_EQ(eOk, readDxfFieldsText(back.get(), " 44\n5.0\n"));
  EXPECT_TRUE(back->pendingTransform().isEqualTo(data->pendingTransform(), OdGeTolerance{1e-9, 1e-9}));
}

TEST_F(ProxyEntityDataTest, AProxysMoveIsKeptInItsRecord)
{
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  OdProxyStuff* data = proxy->proxyStuff();
  data->m_pOriginalClass = OdProxyClass::create(OD_T("AcDbShape"), OD_T("SHAPE"), OD_T("Shapes"), 0x2, true).get();
  const OdDbObjectId id = drawing->add(proxy.get(), database->getModelSpaceId());
  const OdGeMatrix3d first = OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3));
  const OdGeMatrix3d second = OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis);
  ASSERT_EQ(eOk, proxy->transformBy(first));
  ASSERT_EQ(eOk, proxy->transformBy(second));
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(proxy->extensionDictionary().openObject().get());
  ASSERT_FALSE(dictionary.isNull());
  OdDbProxyEntityDataPtr kept = OdDbProxyEntityData::castFrom(dictionary->openAt(OdString(kOdDbProxyDataKey)).get());
  ASSERT_FALSE(kept.isNull());
  // A translation and a rotation do not commute, so this also fixes the order of the product:
  // first times second keeps the translation (1, 2, 3), while the reverse would rotate it.
  OdGeMatrix3d total = first;
  total.postMultBy(second);
  EXPECT_TRUE(kept->pendingTransform().isEqualTo(total));
  kept.release();
  dictionary.release();

  // A proxy takes nothing back.
  odDbApplyPendingProxyTransform(proxy.get());
  // The dictionary is still there, so the record was not used up by the call.
  EXPECT_FALSE(proxy->extensionDictionary().isNull());
  (void)id;
}

TEST_F(ProxyEntityDataTest, AnEntityOfItsOwnClassTakesTheMoveBackAndTheRecordGoes)
{
  const OdDbObjectId lineId = addLine();
  keep(lineId, OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  OdDbLinePtr line = OdDbLine::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
  odDbApplyPendingProxyTransform(line.get());
  // The x values become 1 + 10 = 11 and 4 + 10 = 14. The record was the dictionary's one entry, so
  // the dictionary goes with it.
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(11, 2, 3)));
  EXPECT_TRUE(line->endPoint().isEqualTo(OdGePoint3d(14, 5, 6)));
  EXPECT_TRUE(line->extensionDictionary().isNull());

  // An empty extension dictionary goes too.
  line->createExtensionDictionary();
  ASSERT_FALSE(line->extensionDictionary().isNull());
  odDbApplyPendingProxyTransform(line.get());
  EXPECT_TRUE(line->extensionDictionary().isNull());
  // Still 11 and not 21: the second call found no move to apply again.
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(11, 2, 3)));
}

TEST_F(ProxyEntityDataTest, ARecordOfAnotherClassIsRefused)
{
  const OdDbObjectId lineId = addLine();
  {
    // The inner block ends this write open before the line is opened for write again below.
    OdDbObjectPtr entity = lineId.openObject(OdDbObject::kForWrite);
    entity->getOrCreateXrecord(OdString(kOdDbProxyDataKey));
  }
  OdDbLinePtr line = OdDbLine::castFrom(lineId.openObject(OdDbObject::kForWrite).get());
  EXPECT_THROW(odDbApplyPendingProxyTransform(line.get()), OdError);
  // The refusal comes before the geometry is touched, so the line keeps its place.
  EXPECT_TRUE(line->startPoint().isEqualTo(OdGePoint3d(1, 2, 3)));
}
}  // namespace proxyEntityDataTestFile
}  // namespace
