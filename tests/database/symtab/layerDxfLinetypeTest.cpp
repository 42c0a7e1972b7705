// Layers read from DXF before the linetype table: the record queues a fix-up with the loader,
// which gives it its linetype once the whole file is read.
#include <gtest/gtest.h>
#include <string>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/symtab/SymtabDrawingTest.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace layerDxfLinetypeTestFile {

namespace
{
class LinetypeLoader : public OdDbFilerController, public OdDbDxfResolverQueue
{
};

const char kHead[] = "100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\nWALLS\n 70\n0\n 62\n1\n";

// An empty drawing whose linetype table comes "later in the file".
class LayerDxfLinetype : public SymtabDrawingTest
{
protected:
  OdDbLayerTableRecordPtr read(const std::string& groups, bool r12 = false)
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    add(layer.get());
    TestFiling f = asciiReading(groups + "  0\nENDTAB\n", r12 ? 16 : 23);
    loader = OdRxObjectImpl<LinetypeLoader>::createObject();
    loader->setDatabase(db);
    loader->setStream(f.stream.get());
    loader->setDwgVersion(r12 ? 16 : 23, 0);
    f.filer->setController(loader.get());
    EXPECT_EQ(eOk, r12 ? layer->readDxfFieldsR12(f.filer.get()) : layer->readDxfFields(f.filer.get()));
    return layer;
  }
  // The linetype table with "DASHED".
  void readLinetypes()
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::createObject();
    OdDbDatabaseImpl::getImpl(db)->m_tableIds[kLinetypeTable] = add(table.get());
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(OD_T("DASHED"));
    dashedId = table->add(dashed.get());
  }

  OdSmartPtr<LinetypeLoader> loader;
  OdDbObjectId dashedId;
};
}  // namespace

TEST_F(LayerDxfLinetype, ALinetypeNamedBeforeTheTableIsSetOnceTheFileIsRead)
{
  OdDbLayerTableRecordPtr layer = read(std::string(kHead) + "  6\ndashed\n");
  ASSERT_EQ(1u, loader->size());
  EXPECT_TRUE(layer->linetypeObjectId().isNull());
  readLinetypes();
  loader->resolveAll();
  EXPECT_EQ(0u, loader->size());
  EXPECT_EQ(dashedId, layer->linetypeObjectId());
  EXPECT_EQ(1, layer->colorIndex());
}

TEST_F(LayerDxfLinetype, WithTheTableReadTheNameIsLookedUpAtOnce)
{
  readLinetypes();
  OdDbLayerTableRecordPtr layer = read(std::string(kHead) + "  6\nDASHED\n");
  EXPECT_EQ(0u, loader->size());
  EXPECT_EQ(dashedId, layer->linetypeObjectId());
  // A name the table lacks gives no linetype.
  OdDbLayerTableRecordPtr other = read(std::string(kHead) + "  6\nHIDDEN\n");
  EXPECT_EQ(0u, loader->size());
  EXPECT_TRUE(other->linetypeObjectId().isNull());
}

TEST_F(LayerDxfLinetype, ANameTheLateTableLacksLeavesNoLinetype)
{
  OdDbLayerTableRecordPtr layer = read(std::string(kHead) + "  6\nHIDDEN\n");
  ASSERT_EQ(1u, loader->size());
  readLinetypes();
  loader->resolveAll();
  EXPECT_TRUE(layer->linetypeObjectId().isNull());
}

TEST_F(LayerDxfLinetype, AnR12LayerQueuesNoFixUp)
{
  OdDbLayerTableRecordPtr old = read("  2\nOLD\n 70\n0\n 62\n3\n  6\nDASHED\n", true);
  EXPECT_EQ(0u, loader->size());
  EXPECT_EQ(3, old->colorIndex());
  EXPECT_TRUE(old->linetypeObjectId().isNull());
}

TEST_F(LayerDxfLinetype, AFixUpWithoutALinetypeTableRaisesTheOpenError)
{
  OdDbLayerTableRecordPtr layer = read(std::string(kHead) + "  6\nDASHED\n");
  ASSERT_EQ(1u, loader->size());
  EXPECT_THROW(loader->resolveAll(), OdError);
  EXPECT_EQ(0u, loader->size());
}

}  // namespace layerDxfLinetypeTestFile
}  // namespace
