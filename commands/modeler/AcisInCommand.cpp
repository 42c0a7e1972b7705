// AcisInCommand: the bodies of a SAT file into the drawing.
#include "commands/modeler/AcisInCommand.h"
#include "commands/modeler/ModelerCommandSupport.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/modeler/OdDbBody.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Reads the whole file into a list of entities before the drawing is opened for write, so a failed
// read ends with its message and no change. Without a user interface there is nobody to ask, and
// the command returns silently.
void AcisInCommand::execute(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbDatabasePtr database = drawing->database();
  OdDbUserIO* io = odModelerUserIO(context);
  if (!io) return;
  const OdString path = io->getFilePath(OdString(u"Enter file name: "), 0);
  OdArray<OdDbEntityPtr> entities;
  if (OdDbBody::readSatFile(path, entities) != eOk) {
    io->putString(OdString(u"Acis in error.\n"));
    return;
  }
  // The target is the block of the active layout, be it model or paper space; its type is checked
  // before the first entity is appended.
  OdDbObjectPtr space = database->getActiveLayoutBTRId().openObjectOrThrow(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(space.get());
  if (block.isNull()) throw OdError_NotThatKindOfClass(space->isA(), OdDbBlockTableRecord::desc());
  for (const OdDbEntityPtr& entity : entities) block->appendEntity(entity.get());
}
