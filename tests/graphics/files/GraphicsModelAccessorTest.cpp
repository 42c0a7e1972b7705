// What the graphics model asks the drawing databases' accessor: which objects are block
// references and the blocks they show (erased ones too), and the node a changed object needs.
#include <gtest/gtest.h>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "frontend/kit.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gsdb/OdGsIndirectEntityAccessorForDbDatabase.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Model space holds a reference to the block "PART" of one line, and a line.
struct ReferenceDrawing
{
  OdDbDatabasePtr db;
  OdDbObjectId blockId, referenceId, lineId;
};

ReferenceDrawing makeReferenceDrawing(FrontEndKit& kit)
{
  ReferenceDrawing d;
  d.db = kit.host().createDatabase(true, 1);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("PART"));
  d.blockId = OdDbSymbolTable::castFrom(d.db->getBlockTableId().openObject(OdDbObject::kForWrite).get())
                  ->add(block.get());
  block->appendEntity(OdDbLine::createObject().get());
  OdDbBlockTableRecordPtr model =
      OdDbBlockTableRecord::castFrom(d.db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setBlockTableRecord(d.blockId);
  d.referenceId = model->appendEntity(reference.get());
  d.lineId = model->appendEntity(OdDbLine::createObject().get());
  return d;
}

// A model that knows owners from the database and asks the accessor the rest.
OdGsBaseModelPtr accessorModel()
{
  OdGsBaseModelPtr model = OdRxObjectImpl<OdGsBaseModel>::createObject();
  model->setResolvers([](OdDbStub* id) -> OdDbStub* {
    OdDbObjectPtr object = OdDbObjectId(id).openObject(OdDbObject::kForRead, true);
    return object.isNull() ? nullptr : object->ownerId().stub();
  });
  model->setIndirectEntityAccessor(OdGsIndirectEntityAccessorForDbDatabase::instance());
  return model;
}

// The entity node of the object in model space's container, drawn once (a reference's node
// becomes a block-reference node).
void drawnNode(OdGsBaseModel& model, const ReferenceDrawing& d, const OdDbObjectId& id)
{
  model.addContainer(d.db->getModelSpaceId().stub());
  model.entityNode(id.stub(), true, d.db->getModelSpaceId().stub());
  model.countRegeneration(id.stub());
  model.noteRecorded(id.stub());
}
}  // namespace

// The accessor answers the block of a reference, also once the reference is erased; a line
// is no reference. Without an accessor and without a block resolver nothing is a reference.
TEST(GraphicsModelAccessor, ReferencesAndTheirBlocksComeFromTheAccessorErasedOnesToo)
{
  FrontEndKit kit;
  ReferenceDrawing d = makeReferenceDrawing(kit);
  OdGsBaseModelPtr model = accessorModel();
  EXPECT_EQ(d.blockId.stub(), model->referencedBlock(d.referenceId.stub()));
  EXPECT_EQ(nullptr, model->referencedBlock(d.lineId.stub()));
  EXPECT_EQ(nullptr, model->referencedBlock(nullptr));
  // Erased as an undoable step, the reference keeps its object, which still shows its block.
  d.db->startUndoRecord();
  ASSERT_EQ(eOk, d.referenceId.openObject(OdDbObject::kForWrite)->erase());
  ASSERT_TRUE(d.referenceId.isErased());
  EXPECT_EQ(d.blockId.stub(), model->referencedBlock(d.referenceId.stub())) << "erased";
  EXPECT_TRUE(model->isBlockReference(d.referenceId.stub()));

  OdGsBaseModelPtr bare = OdRxObjectImpl<OdGsBaseModel>::createObject();
  bare->setResolvers([](OdDbStub*) -> OdDbStub* { return nullptr; });
  EXPECT_EQ(nullptr, bare->referencedBlock(d.referenceId.stub()));
}

// A recorded reference gets a block-reference node; when its id is handed over to a line (or
// a drawn line's to a reference) a change of the object replaces its node: the old one goes
// and the container lists the object again.
TEST(GraphicsModelAccessor, AnObjectThatChangesKindLosesItsNode)
{
  struct Case
  {
    const char* what;
    bool fromReference;   // the node is a reference's, and the id goes to a line
  };
  for (const Case& k : {Case{"reference to line", true}, Case{"line to reference", false}}) {
    SCOPED_TRACE(k.what);
    FrontEndKit kit;
    ReferenceDrawing d = makeReferenceDrawing(kit);
    OdGsBaseModelPtr model = accessorModel();
    const OdDbObjectId id = k.fromReference ? d.referenceId : d.lineId;
    drawnNode(*model, d, id);
    ASSERT_NE(nullptr, model->nodeOf(id.stub()));
    ASSERT_EQ(k.fromReference, model->nodeOf(id.stub())->isBlockReference());
    OdGsContainerNode* container = model->containerNode(d.db->getModelSpaceId().stub());
    container->setFlags(OdGsNode::kValid, true);

    // The same kind: the node stays and drops its recording.
    model->onModified(id.stub(), d.db->getModelSpaceId().stub(), id.openObject().get());
    ASSERT_NE(nullptr, model->nodeOf(id.stub()));
    EXPECT_EQ(k.fromReference, model->nodeOf(id.stub())->isBlockReference());

    OdDbObjectPtr replacement;
    if (k.fromReference) {
      replacement = OdDbLine::createObject();
    } else {
      OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
      reference->setBlockTableRecord(d.blockId);
      replacement = reference;
    }
    id.openObject(OdDbObject::kForWrite)->handOverTo(replacement.get());
    model->onModified(id.stub(), d.db->getModelSpaceId().stub(), replacement.get());
    const OdGsNode* now = model->nodeOf(id.stub());
    EXPECT_TRUE(!now || now->isBlockReference() != k.fromReference) << "the node of the old kind went";
    EXPECT_TRUE(container->hasFlags(OdGsContainerNode::kMergeChildren)) << "the container lists it again";
  }
}
