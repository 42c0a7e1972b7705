// SubentPaths_GsMarker and SubentPaths_GsMarker_Block of the group "Subentity tests": the
// sub-entity paths at a fixed graphics marker (face type, marker 5) of a selected solid, or of
// an entity reached through a chain of block references, and the markers of the first path.
#include <utility>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdDb3dSolid.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError_InvalidIndex.h"

namespace
{
const OdInt32 kMarker = 5;

// The first selected object opened as an entity; null when nothing is selected.
OdDbEntityPtr firstSelectedEntity(ExCustDrawingCommand& cmd, OdDbObject::OpenMode mode)
{
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(u"Select first entity"), 2);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) return OdDbEntityPtr();
  return exCustOpenAs<OdDbEntity>(it->objectId(), mode);
}

// The reference, then the first entity of its block, going on through references of the block
// reference class itself (not a derived one); a block without entities ends the chain.
void collectInsertStack(const OdDbBlockReference* reference, OdDbObjectIdArray& stack)
{
  OdDbBlockReferencePtr at(const_cast<OdDbBlockReference*>(reference));
  // A block that leads back to a reference met before would never end the chain.
  for (unsigned depth = 0; !at.isNull() && depth < 1024; ++depth) {
    stack.append(at->objectId());
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(at->blockTableRecord(), OdDbObject::kForRead);
    OdDbObjectIteratorPtr first = block->createEntityIterator();
    if (first->done()) return;
    OdDbEntityPtr entity = exCustOpenAs<OdDbEntity>(first->objectId(), OdDbObject::kForRead);
    if (entity->isA() != OdDbBlockReference::desc()) {
      stack.append(entity->objectId());
      return;
    }
    at = OdDbBlockReference::castFrom(entity.get());
  }
}

// Path 0 of the list; OdError_InvalidIndex when the list is empty.
const OdDbFullSubentPath& firstPath(const OdDbFullSubentPathArray& paths)
{
  if (paths.isEmpty()) throw OdError_InvalidIndex();
  return paths[0];
}
}  // namespace

void exCustCmdSubentPaths_GsMarker(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  OdDbEntityPtr entity = firstSelectedEntity(cmd, OdDbObject::kForWrite);
  if (entity.isNull() || OdDb3dSolid::castFrom(entity.get()).isNull()) return;
  OdDbFullSubentPathArray paths;
  const OdResult result = entity->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, kMarker, OdGePoint3d::kOrigin,
                                                           OdGeMatrix3d::kIdentity, paths);
  OdArray<OdInt32> markers;
  entity->getGsMarkersAtSubentPath(firstPath(paths), markers);
  cmd.io->putString(OdString(result == eOk ? u"eOk" : u"Error"));
}

void exCustCmdSubentPaths_GsMarker_Block(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
  OdDbEntityPtr entity = firstSelectedEntity(cmd, OdDbObject::kForRead);
  OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(entity.get());
  if (reference.isNull()) return;
  OdDbObjectIdArray stack;
  collectInsertStack(reference.get(), stack);
  // Innermost entity first, the selected reference last.
  for (unsigned i = 0, j = stack.size(); i + 1 < j; ++i, --j) std::swap(stack[i], stack[j - 1]);
  OdDbFullSubentPathArray paths;
  if (reference->getSubentPathsAtGsMarker(OdDb::kFaceSubentType, kMarker, OdGePoint3d::kOrigin, OdGeMatrix3d::kIdentity,
                                          paths, &stack) != eOk) {
    cmd.io->putString(OdString(u"Error"));
    return;
  }
  cmd.io->putString(OdString(u"eOk"));
  OdArray<OdInt32> markers;
  reference->getGsMarkersAtSubentPath(firstPath(paths), markers);
}
