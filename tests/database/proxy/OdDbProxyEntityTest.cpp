// The proxy entity: the edits its class's proxy flags forbid are refused with 208, a move
// records the stored graphics again and keeps the matrix for the class, and the graphics draw
// (as PROXYSHOW asks) and explode.
#include <gtest/gtest.h>
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyEntityData.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyData.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/proxy/OdGrDataDrawer.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "geometry/OdGeMatrix3d.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

namespace
{
class ProxyEntityTest : public SymtabDrawingTest
{
protected:
  ProxyEntityTest() : SymtabDrawingTest(true) {}

  // A resident proxy of a class with the flags whose graphics are a circle about (1, 2, 0)
  // and a three-point polyline.
  OdDbProxyEntityPtr proxyWith(OdUInt32 flags)
  {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
    proxy->proxyStuff()->m_pOriginalClass =
        OdProxyClass::create(OD_T("AcDbCustomShape"), OD_T("CUSTOMSHAPE"), OD_T("Custom application"), flags, true);
    OdGrDataSaver saver;
    saver.init(db, 29);
    saver.circle(OdGePoint3d(1, 2, 0), 3.0, OdGeVector3d::kZAxis);
    const OdGePoint3d points[3] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
    saver.polyline(3, points, nullptr, -1);
    saver.finish(OdDbEntityImpl::getImpl(proxy.get())->graphicsDataForWrite());
    add(proxy.get(), db->getModelSpaceId());
    return proxy;
  }

  static const OdBinaryData& graphicsOf(const OdDbProxyEntity* proxy)
  {
    return OdDbEntityImpl::getImpl(proxy)->graphicsData();
  }

  // The centre of the circle record that the graphics start with.
  static OdGePoint3d circleCentre(const OdDbProxyEntity* proxy)
  {
    const OdBinaryData& bytes = graphicsOf(proxy);
    OdGrDataReader in(bytes.getPtr(), bytes.size());
    in.seek(12);
    EXPECT_EQ(kGrCircle, in.int32());
    return in.point();
  }
};

TEST_F(ProxyEntityTest, AProxyWithoutFlagsRefusesEveryGuardedEdit)
{
  OdDbProxyEntityPtr proxy = proxyWith(0);
  const OdInt16 colour = proxy->colorIndex();
  const double scale = proxy->linetypeScale();
  const OdDbObjectId layer = proxy->layerId();
  const OdBinaryData graphics = graphicsOf(proxy.get());
  OdCmColor red;
  red.setColorIndex(1);
  const OdResult results[] = {
      proxy->setColor(red),
      proxy->setColorIndex(1),
      proxy->setColorId(OdDbObjectId()),
      proxy->setLayer(layer),
      proxy->setLayer(OdString(OD_T("0"))),
      proxy->setLinetype(db->getLinetypeByLayerId()),
      proxy->setLinetypeScale(2.0),
      proxy->setVisibility(1),
      proxy->setLineWeight(50),
      proxy->setPlotStyleName(0),
      proxy->setMaterial(OdDbObjectId()),
      proxy->transformBy(OdGeMatrix3d().setToTranslation(OdGeVector3d(1, 0, 0))),
      proxy->erase(true),
  };
  for (OdResult r : results) EXPECT_EQ(eNotAllowedForThisProxy, r);
  EXPECT_EQ(colour, proxy->colorIndex());
  EXPECT_EQ(scale, proxy->linetypeScale());
  EXPECT_EQ(0, proxy->visibility());
  EXPECT_FALSE(proxy->isErased());
  EXPECT_EQ(graphics, graphicsOf(proxy.get()));
  EXPECT_EQ(OdString(OD_T("AcDbCustomShape")), proxy->originalClassName());
  EXPECT_EQ(OdString(OD_T("CUSTOMSHAPE")), proxy->originalDxfName());
}

// The entity base keeps the same guard: a caller holding the proxy as an entity (the audit, a
// property copy, a command) changes nothing its flags protect.
TEST_F(ProxyEntityTest, EditsThroughTheEntityBaseAreRefusedToo)
{
  OdDbProxyEntityPtr proxy = proxyWith(OdDbProxyEntity::kLinetypeScaleChangeAllowed);
  OdDbEntity* entity = proxy.get();
  const OdInt16 colour = entity->colorIndex();
  const OdDbObjectId layer = entity->layerId(), linetype = entity->linetypeId();
  const OdInt16 weight = entity->lineWeight();
  OdCmColor red;
  red.setColorIndex(1);
  entity->setColor(red);
  entity->setColorIndex(2);
  const OdResult results[] = {
      entity->setLayer(layer),
      entity->setLayer(OdString(OD_T("0"))),
      entity->setLinetype(db->getLinetypeContinuousId()),
      entity->setVisibility(1),
      entity->setLineWeight(50),
      entity->setPlotStyleName(0),
      entity->setMaterial(OdDbObjectId()),
  };
  for (OdResult r : results) EXPECT_EQ(eNotAllowedForThisProxy, r);
  EXPECT_EQ(colour, entity->colorIndex());
  EXPECT_EQ(layer, entity->layerId());
  EXPECT_EQ(linetype, entity->linetypeId());
  EXPECT_EQ(0, entity->visibility());
  EXPECT_EQ(weight, entity->lineWeight());
  // What the flags allow goes through.
  EXPECT_EQ(eOk, entity->setLinetypeScale(3.0));
  EXPECT_EQ(3.0, entity->linetypeScale());
}

TEST_F(ProxyEntityTest, FlagsAllowTheirEdits)
{
  OdDbProxyEntityPtr proxy = proxyWith(OdDbProxyEntity::kColorChangeAllowed | OdDbProxyEntity::kLinetypeScaleChangeAllowed |
                                       OdDbProxyEntity::kEraseAllowed);
  EXPECT_EQ(eOk, proxy->setColorIndex(3));
  EXPECT_EQ(3, proxy->colorIndex());
  EXPECT_EQ(eOk, proxy->setLinetypeScale(2.0));
  EXPECT_EQ(2.0, proxy->linetypeScale());
  EXPECT_EQ(eNotAllowedForThisProxy, proxy->setLineWeight(50));
  EXPECT_EQ(eOk, proxy->erase(true));
}

TEST_F(ProxyEntityTest, MovesRecordTheGraphicsAgainAndKeepTheProductOfTheMatrices)
{
  OdDbProxyEntityPtr proxy = proxyWith(OdDbProxyEntity::kTransformAllowed);
  OdGeMatrix3d first, second;
  first.setToTranslation(OdGeVector3d(10, 0, 0));
  second.setToRotation(1.5707963267948966, OdGeVector3d::kZAxis);
  ASSERT_EQ(eOk, proxy->transformBy(first));
  ASSERT_EQ(eOk, proxy->transformBy(second));
  const OdGePoint3d centre = circleCentre(proxy.get());
  EXPECT_TRUE((centre - OdGePoint3d(-2, 11, 0)).length() < 1e-9) << centre.x << " " << centre.y;
  // One record of the kept move: the product, the first move on the left.
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(proxy->extensionDictionary().openObject().get());
  ASSERT_FALSE(dictionary.isNull());
  EXPECT_EQ(1u, dictionary->numEntries());
  OdDbProxyEntityDataPtr kept = OdDbProxyEntityData::castFrom(dictionary->openAt(OD_T("ACAD_PROXY_DATA")).get());
  ASSERT_FALSE(kept.isNull());
  const OdGeMatrix3d stored = kept->pendingTransform();
  EXPECT_TRUE(stored.isEqualTo(first * second));
  // A skewing matrix and a proxy outside a database are refused.
  OdGeMatrix3d skew;
  skew.entry[0][1] = 0.5;
  EXPECT_EQ(eCannotTransformByNonUniformScalingMatrix, proxy->transformBy(skew));
  OdDbProxyEntityPtr loose = OdDbProxyEntity::createObject();
  loose->proxyStuff()->m_pOriginalClass = proxy->proxyStuff()->m_pOriginalClass;
  EXPECT_EQ(eObjectNotInDatabase, loose->transformBy(first));
}

TEST_F(ProxyEntityTest, ExplodeGivesTheRecordedPrimitivesWhateverProxyShowSays)
{
  OdDbProxyEntityPtr proxy = proxyWith(0);
  for (OdInt32 show : {1, 0}) {
    SCOPED_TRACE(show);
    real->host()->setPROXYSHOW(show);
    OdRxObjectPtrArray parts;
    ASSERT_EQ(eOk, proxy->explode(parts));
    // The circle and the polyline as one 2D polyline.
    ASSERT_EQ(2u, parts.size());
    EXPECT_TRUE(parts[0]->isA()->getClassName() == OD_T("AcDbCircle"));
    EXPECT_TRUE(parts[1]->isA()->getClassName() == OD_T("AcDb2dPolyline"));
  }
  real->host()->setPROXYSHOW(1);
  OdDbProxyEntityPtr empty = OdDbProxyEntity::createObject();
  OdDbEntityImpl::getImpl(empty.get())->setGraphicsData(odGrDataEmptyStream());
  OdRxObjectPtrArray none;
  EXPECT_EQ(eCanNotExplodeEntity, empty->explode(none));
}

TEST_F(ProxyEntityTest, DrawingFollowsProxyShow)
{
  OdDbProxyEntityPtr proxy = proxyWith(0);
  struct Case
  {
    OdInt32 show;
    std::vector<OdInt32> drawn;
  };
  // 2: the class name, then the flat extents as a rectangle.
  const Case cases[] = {{1, {kGrCircle, kGrPolyline}}, {0, {}}, {2, {kGrTextStyledWide, kGrPolyline}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    real->host()->setPROXYSHOW(c.show);
    // A draw for display: a recorder that reports the ordinary display regeneration.
    struct Display : OdGrDataSaver
    {
      OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    } display;
    display.init(db, 29);
    proxy->worldDraw(&display);
    OdBinaryData bytes;
    display.finish(bytes);
    std::vector<OdInt32> types;
    OdGrDataReader in(bytes.getPtr(), bytes.size());
    in.seek(8);
    while (!in.atEnd()) {
      const OdUInt32 at = in.position();
      const OdInt32 size = in.int32();
      const OdInt32 type = in.int32();
      if (type != kGrColor && type != kGrLayer && type != kGrLinetype && type != kGrTrueColor) types.push_back(type);
      in.seek(at + OdUInt32(size));
    }
    EXPECT_EQ(c.drawn, types);
  }
  real->host()->setPROXYSHOW(1);
}

TEST_F(ProxyEntityTest, AMaterialRecordReadsBackTheHandleItWasWrittenWith)
{
  // Any resident object stands in for the material: the record carries its handle.
  const OdDbObjectId material = db->getLayerZeroId();
  OdGrDataSaver saver;
  saver.init(db, 29);
  saver.setMaterial(material);
  saver.polygon(3, std::vector<OdGePoint3d>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}.data());
  OdBinaryData bytes;
  saver.finish(bytes);
  OdGrDataSaver again;
  again.init(db, 29);
  odGrDataPlay(bytes, &again, db);
  OdBinaryData replayed;
  again.finish(replayed);
  EXPECT_EQ(bytes, replayed);
}

}  // namespace
