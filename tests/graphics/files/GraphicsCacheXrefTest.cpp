// The graphics cache and external references: a drawing saved to a temporary file, attached to
// a host and inserted in its model space, drawn through the layout helper; when the reference
// is unloaded (its drawing goes), the model keeps no node of that drawing and draws the host
// without it.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/xref/OdDbXrefOperations.h"
#include "database/xref/OdDbXrefResolution.h"
#include "frontend/kit.h"
#include "frontend/text_utf8.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBlockReferenceNode.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/graphics/files/CachePointDevice.h"

namespace
{
OdDbObjectId appendXrefLine(const OdDbObjectId& spaceId, const OdDbObjectId& layerId, double y)
{
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(spaceId.openObject(OdDbObject::kForWrite).get());
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, y, 0));
  line->setEndPoint(OdGePoint3d(10, y, 0));
  if (!layerId.isNull()) line->setLayer(layerId);
  return space->appendEntity(line.get());
}

// A temporary folder and the files in it, gone at the end.
struct XrefTemporaryFolder
{
  std::string dir;
  std::vector<std::string> files;
  XrefTemporaryFolder()
  {
    char pattern[] = "/tmp/mc-gsxref-XXXXXX";
    if (mkdtemp(pattern)) dir = pattern;
  }
  ~XrefTemporaryFolder()
  {
    for (const std::string& f : files) unlink(f.c_str());
    if (!dir.empty()) rmdir(dir.c_str());
  }
  std::string file(const std::string& name)
  {
    files.push_back(dir + "/" + name);
    return files.back();
  }
};
// A drawing saved to a temporary file with three lines on a layer of its own, attached and
// resolved as an external reference of a host drawing with a line of its own, inserted once in
// model space; the host's model space drawn through the layout helper into a cached device.
struct XrefDrawing
{
  FrontEndKit kit;
  XrefTemporaryFolder folder;
  OdDbDatabasePtr host;
  OdDbObjectId xrefId;
  OdDbObjectId insertId;
  OdDbDatabase* xrefDb = nullptr;
  OdStaticRxObject<OdGiContextForDbDatabase> context;
  OdSmartPtr<OdRxObjectImpl<CachePointDevice>> device = OdRxObjectImpl<CachePointDevice>::createObject();
  OdGsDevicePtr helper;
  OdGsBaseModel* model = nullptr;

  void build()
  {
    kit.host().meter().setQuiet(true);
    ASSERT_FALSE(folder.dir.empty());
    const std::string path = folder.file("walls.dwg");
    {
      OdDbDatabasePtr walls = kit.host().createDatabase(true, 1);
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OD_T("WALLS"));
      const OdDbObjectId layerId =
          OdDbSymbolTable::castFrom(walls->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
      layer.release();
      for (int i = 0; i < 3; ++i) appendXrefLine(walls->getModelSpaceId(), layerId, double(i));
      odDbWriteFile(walls.get(), from_utf8(path), {kDbSaveDwg, 23, false, 16});
    }
    host = kit.host().createDatabase(true, 1);
    appendXrefLine(host->getModelSpaceId(), OdDbObjectId(), -5.0);
    {
      OdDbBlockTableRecordPtr xref = attachXref(host.get(), from_utf8(path), OD_T("WALLS"), false);
      xrefId = xref->objectId();
      ASSERT_EQ(eOk, resolveXref(xref.get()));
      xrefDb = xref->xrefDatabase();
      ASSERT_NE(nullptr, xrefDb);
    }
    OdDbBlockReferencePtr insert = OdDbBlockReference::createObject();
    insert->setBlockTableRecord(xrefId);
    insertId = OdDbBlockTableRecord::castFrom(host->getModelSpaceId().openObject(OdDbObject::kForWrite).get())
                   ->appendEntity(insert.get());
    insert.release();

    context.setDatabase(host.get());
    helper = odGsSetupLayoutViews(
        OdDbBlockTableRecord::castFrom(host->getModelSpaceId().openObject().get())->getLayoutId(), device.get(), &context);
    ASSERT_FALSE(helper.isNull());
    model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
    ASSERT_NE(nullptr, model);
    helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
    for (int i = 0; i < helper->numViews(); ++i)
      helper->viewAt(i)->setView(OdGePoint3d(5, 0, 10), OdGePoint3d(5, 0, 0), OdGeVector3d::kYAxis, 30, 30);
    helper->update();
  }
};
}  // namespace

TEST(GraphicsCacheXref, AnUnloadedReferenceLeavesNoNodeOfItsDrawing)
{
  XrefDrawing d;
  d.build();
  if (HasFatalFailure()) return;
  OdGsBaseModel* model = d.model;
  OdGsDevicePtr helper = d.helper;
  auto& device = d.device;
  OdDbDatabase* xrefDb = d.xrefDb;
  // What the model keeps of the referenced drawing is found by these ids (compared, never
  // opened, once the drawing is gone).
  OdDbStub* const xrefSpace = xrefDb->getModelSpaceId().stub();
  OdDbStub* const xrefLayer =
      OdDbSymbolTable::castFrom(xrefDb->getLayerTableId().openObject().get())->getAt(OD_T("WALLS")).stub();
  ASSERT_NE(nullptr, xrefLayer);
  const size_t withXref = device->m_terminal.points.size();
  EXPECT_TRUE(model->isXrefDatabaseWatched(xrefDb)) << "a cached reference drew its entities";
  EXPECT_NE(nullptr, model->blockNode(xrefSpace)) << "the block the reference drew";
  EXPECT_NE(nullptr, model->layerNode(xrefLayer)) << "the layer its lines were recorded under";
  const size_t blocks = model->numBlockNodes();
  const size_t layers = model->numLayerNodes();
  const size_t nodes = model->numNodes();
  // A copy of the host's reference node, as another owner keeps one, shows the same block node.
  auto* reference = dynamic_cast<OdGsBlockReferenceNode*>(model->entityNode(d.insertId.stub(), false));
  ASSERT_NE(nullptr, reference);
  ASSERT_NE(nullptr, reference->blockNode());
  std::unique_ptr<OdGsBlockReferenceNode, void (*)(OdGsNode*)> copy(odGsCloneNode(*reference), odGsDeleteNode);
  EXPECT_EQ(reference->blockNode(), copy->blockNode());

  // Unloading lets the drawing go: the model hears it and forgets its nodes.
  unloadXref(OdDbBlockTableRecord::castFrom(d.xrefId.openObject(OdDbObject::kForWrite).get()).get());
  EXPECT_FALSE(model->isXrefDatabaseWatched(xrefDb)) << "the drawing went";
  EXPECT_EQ(nullptr, model->blockNode(xrefSpace));
  EXPECT_EQ(nullptr, model->layerNode(xrefLayer));
  EXPECT_EQ(blocks - 1, model->numBlockNodes()) << "the host's block of the reference stays";
  EXPECT_EQ(layers - 1, model->numLayerNodes());
  EXPECT_EQ(nodes - 2, model->numNodes());
  for (const OdGsNode* n = model->firstNode(); n; n = n->nextNode())
    EXPECT_NE(xrefSpace, n->drawableId()) << "no node of the drawing is left in the list";
  // The host's block of the reference stays; reference and copy show it as the model holds it.
  EXPECT_EQ(model->blockNode(reference->blockId()), reference->blockNode());
  EXPECT_EQ(reference->blockNode(), copy->blockNode());
  EXPECT_NE(xrefSpace, copy->blockId());

  // The host draws again without the reference's lines; the model watches nothing.
  device->m_terminal.points.clear();
  model->resetCounters();
  // (The unload changes the block record without telling of a change: the device is made
  // invalid here.)
  helper->invalidate();
  helper->update();
  EXPECT_EQ(8u, withXref) << "the host's line and the reference's three";
  EXPECT_EQ(2u, device->m_terminal.points.size()) << "the host's line alone";
  EXPECT_GE(model->regenerationCount(), 1u) << "the reference is drawn anew";
  model->resetCounters();
  helper->invalidate();
  helper->update();
  EXPECT_EQ(0u, model->regenerationCount());
}

// The host goes first, taking its reference's drawing with it, while the helper and its model
// live on: the model hears the referenced drawing go and reads no id of a drawing already gone.
TEST(GraphicsCacheXref, TheHostGoingFirstTakesTheReferencesDrawingWithIt)
{
  XrefDrawing d;
  d.build();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(d.model->isXrefDatabaseWatched(d.xrefDb));
  OdDbDatabase* const xrefDb = d.xrefDb;
  d.context.setDatabase(nullptr);
  d.host.release();
  EXPECT_FALSE(d.model->isXrefDatabaseWatched(xrefDb));
  EXPECT_EQ(0, d.helper->numViews()) << "the views went with the host";
}
