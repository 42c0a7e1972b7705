// AcisOutModelSpace: the ACIS data of the model space written into six SAT files at fixed
// paths, in the ACIS versions 400, 21200 and 21500 and by two roads: the body class's writer
// over the list of the model space's entities, and the modeler's creator over the bodies read
// back from each ACIS entity's own data.
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/modeler/OdDbAcisEntities.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdModelerGeometryCreator.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStreamBuf.h"

namespace
{
namespace acisOut
{
// Numbered SAT text (bits 31 and 24) of the version in the low bits.
struct SatOutput
{
  OdUInt32 word;
  const char16_t* entityFile;
  const char16_t* modelerFile;
};
const SatOutput kOutputs[] = {
    {0x81000190u, u"c:\\testsat400.sat", u"c:\\testsat400_M.sat"},
    {0x810052D0u, u"c:\\testsat21200.sat", u"c:\\testsat21200_M.sat"},
    {0x810053FCu, u"c:\\testsat21500.sat", u"c:\\testsat21500_M.sat"},
};
const unsigned kShareReadWrite = 0x40;
const unsigned kCreateAlways = 2;
}  // namespace acisOut
}  // namespace

void exCustCmdAcisOutModelSpace(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdRxClass* creatorClass = odDbModelerCreatorClass();
  if (!creatorClass) return;
  const OdRxObjectPtr holder = creatorClass->createInstance();
  if (holder.isNull()) return;
  const OdModelerGeometryCreator* creator = dynamic_cast<const OdModelerGeometryCreator*>(holder.get());
  if (!creator) throw OdError_NotThatKindOfClass(holder->isA(), creatorClass);

  OdDbBlockTableRecordPtr model =
      exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  OdArray<OdDbEntityPtr> entities;
  OdArray<OdModelerGeometryPtr> bodies;
  for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done(); it->step()) {
    OdDbEntityPtr entity = exCustOpenAs<OdDbEntity>(it->objectId(), OdDbObject::kForRead);
    entities.append(entity);
    // Each ACIS entity's data in its own version, read back into bodies; an entity whose data
    // does not write or read adds none.
    const OdModelerGeometry* body = odDbAcisBodyOf(entity.get(), true);
    std::string data, reason;
    OdArray<OdModelerGeometryPtr> read;
    if (body && body->writeAcis(0, data, reason) && creator->bodiesFromAcis(data, read, reason) == eOk)
      for (const OdModelerGeometryPtr& one : read) bodies.append(one);
  }
  for (const acisOut::SatOutput& output : acisOut::kOutputs)
    OdDbBody::writeSatFile(OdString(output.entityFile), entities, output.word);

  OdArray<const OdModelerGeometry*> list;
  for (const OdModelerGeometryPtr& body : bodies) list.append(body.get());
  for (const acisOut::SatOutput& output : acisOut::kOutputs) {
    OdStreamBufPtr file =
        exCustOpenForWrite(OdString(output.modelerFile), acisOut::kShareReadWrite, acisOut::kCreateAlways);
    std::string data, reason;
    if (creator->writeBodies(list, output.word, data, reason) == eOk && !data.empty() && data.size() <= 0xFFFFFFFFu)
      file->putBytes(data.data(), OdUInt32(data.size()));
  }
}
