// Materials of a drawing drawn through the vectorizer: an entity's by-layer material resolves to
// its layer's, a by-block one inside a block to the reference's, and the resolved material's
// data is what the drawing's material record holds.
#include <gtest/gtest.h>
#include <map>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterial.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "runtime/OdStaticRxObject.h"

namespace material_drawing_tests
{
// Notes, per primitive, the effective material and the diffuse file of the resolved data.
class MaterialVectorizer : public OdGiBaseVectorizer
{
public:
  std::vector<std::pair<OdDbStub*, OdString>> m_seen;
  void onTraitsModified() override
  {
    m_seen.emplace_back(effectiveTraits().m_material, resolvedMaterialCache().data().m_diffuseMap.sourceFileName());
  }
};

OdDbObjectId addMaterial(OdDbDatabase* db, const OdChar* name, const OdChar* file)
{
  OdDbDictionaryPtr root = db->getNamedObjectsDictionaryId().openObject(OdDbObject::kForWrite);
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(root->openAt(OD_T("ACAD_MATERIAL"), OdDbObject::kForWrite).get());
  if (dictionary.isNull()) {
    dictionary = OdDbDictionary::createObject();
    root->setAt(OD_T("ACAD_MATERIAL"), dictionary.get());
  }
  OdDbMaterialPtr material = OdDbMaterial::createObject();
  material->setName(OdString(name));
  OdGiMaterialMap map;
  map.setSourceFileName(OdString(file));
  material->setDiffuse(OdGiMaterialColor(), map);
  return dictionary->setAt(OdString(name), material.get());
}

OdDbLinePtr line()
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setEndPoint(OdGePoint3d(1, 0, 0));
  return line;
}

TEST(MaterialDrawing, ByLayerAndByBlockMaterialsResolveToTheDrawingsRecords)
{
  FrontEndKit kit;
  OdDbDatabasePtr db = kit.host().createDatabase(true, 1);
  const OdDbObjectId oak = addMaterial(db.get(), OD_T("Oak"), OD_T("oak.png"));
  const OdDbObjectId slate = addMaterial(db.get(), OD_T("Slate"), OD_T("slate.png"));
  OdDbLayerTableRecordPtr stone = OdDbLayerTableRecord::createObject();
  stone->setName(OD_T("STONE"));
  stone->setMaterialId(slate);
  const OdDbObjectId stoneId =
      OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(stone.get());

  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PANEL"));
  const OdDbObjectId blockId =
      OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get())->add(block.get());
  OdDbLinePtr inner = line();
  block->appendEntity(inner.get());
  inner->setMaterial(db->byBlockMaterial());

  OdDbBlockTableRecordPtr model = db->getModelSpaceId().openObject(OdDbObject::kForWrite);
  std::vector<OdDbObjectId> drawn;
  OdDbLinePtr byLayer = line();
  drawn.push_back(model->appendEntity(byLayer.get()));
  byLayer->setLayer(stoneId);
  OdDbLinePtr direct = line();
  drawn.push_back(model->appendEntity(direct.get()));
  direct->setMaterial(oak);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(blockId);
  drawn.push_back(model->appendEntity(reference.get()));
  reference->setMaterial(oak);
  byLayer = nullptr;
  direct = nullptr;
  reference = nullptr;
  inner = nullptr;
  block = nullptr;
  model = nullptr;
  stone = nullptr;

  OdStaticRxObject<OdGiContextForDbDatabase> context;
  context.setDatabase(db.get());
  OdStaticRxObject<MaterialVectorizer> vectorizer;
  OdGiEmptyGeometry sink;
  vectorizer.setContext(&context);
  vectorizer.output().setDestination(sink);
  vectorizer.startVectorization();
  for (const OdDbObjectId& id : drawn) {
    OdSmartPtr<OdGiDrawable> drawable = context.openDrawable(id.stub());
    ASSERT_FALSE(drawable.isNull());
    vectorizer.draw(drawable.get());
  }
  vectorizer.finishVectorization();
  ASSERT_EQ(3u, vectorizer.m_seen.size());
  const std::pair<OdDbStub*, const char*> expected[] = {
      {slate.stub(), "slate.png"}, {oak.stub(), "oak.png"}, {oak.stub(), "oak.png"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(expected[i].first, vectorizer.m_seen[i].first) << i;
    EXPECT_EQ(OdString(expected[i].second), vectorizer.m_seen[i].second) << i;
  }
}
}  // namespace material_drawing_tests
