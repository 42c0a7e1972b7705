// VBAEXTRACT, ISEMR, ADS_TEST and NumHatchLines of the group "DrxDebug", and EvaluateNetwork of
// "Constraints tests".
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/filing/OdBinaryData.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbVbaProject.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

void exCustCmdVBAEXTRACT(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbDictionaryPtr named = exCustOpenAs<OdDbDictionary>(cmd.database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  const OdDbObjectId vbaId = named->getAt(OdString(u"ACAD_VBA"));
  if (vbaId.isNull()) return;
  OdDbDictionaryPtr vba = exCustOpenAs<OdDbDictionary>(vbaId, OdDbObject::kForRead);
  OdDbVbaProjectPtr project = exCustOpenAs<OdDbVbaProject>(vba->getAt(OdString(u"VBAProject")), OdDbObject::kForRead);
  OdBinaryData bytes;
  project->vbaProjectData(bytes);
  const OdString path = cmd.io->getFilePath(OdString(u"Select path to save vba project contents"), 1);
  // Write, others may read and write, an existing file replaced.
  OdStreamBufPtr stream = odRuntimeSystemServices()->openFileStream(path, 0x40000000, 0x40, 2);
  if (stream.isNull()) throw OdError(eCantOpenFile);
  stream->putBytes(bytes.isEmpty() ? nullptr : bytes.getPtr(), bytes.size());
}

void exCustCmdISEMR(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  cmd.io->putString(OdString(cmd.database->isEMR() ? u"isEMR() = true" : u"isEMR() = false"));
}

void exCustCmdADS_TEST(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  for (OdDbObjectId id = odDbNextEntityId(OdDbObjectId(), cmd.database.get()); id.isValid();
       id = odDbNextEntityId(id, cmd.database.get()))
    cmd.io->putString(odDbHandleToStr(id.openObjectOrThrow()->handle()));
}

void exCustCmdNumHatchLines(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForRead);
  for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr object = it->objectId().openObjectOrThrow();
    OdDbHatchPtr hatch = OdDbHatch::castFrom(object.get());
    if (hatch.isNull()) continue;
    OdString line;
    line.format(u"Hatch %X has %d lines", unsigned(OdUInt64(hatch->handle()) & 0xFFFFFFFFu), hatch->numHatchLines());
    cmd.io->putString(line);
  }
}

void exCustCmdEvaluateNetwork(OdEdCommandContext*) {}
