// DIMSTYLE, IMAGEQUALITY, UPDATEFIELD and TDFILEPRODUCT: a named dimension style made current
// with its variables, the raster image quality switched between high and draft, the fields of
// a selection evaluated again, and the product that last saved the drawing's file.
#include "commands/db/DbCommands.h"

#include "commands/db/DbCommandsMessages.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/editor/OdDbCommandContext.h"
#include "database/editor/OdDbUserIO.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/fields/OdFdFieldEngine.h"
#include "database/objects/OdDbDictionary.h"
#include "database/selection/OdDbSelectionSet.h"
#include "database/symtab/OdDbDimStyleTable.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Gives a command its drawing's database, raising eNoDatabase when there is none, so the callers
// use the result without a null check of their own.
OdDbDatabasePtr commandDatabase(OdDbCommandContext* drawing)
{
  OdDbDatabasePtr database = drawing->database();
  if (database.isNull()) throw OdError(eNoDatabase);
  return database;
}
}  // namespace

// Every lookup and class check comes before the first change, so an unknown name or a record of
// the wrong class raises while the current style is still the old one.
void dbCommandDimStyle(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = commandDatabase(drawing);
  const OdString name = io->getString(odDbCommandsText(20), 1, OdString());
  OdDbObjectPtr tableObject = database->getDimStyleTableId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbDimStyleTablePtr table = OdDbDimStyleTable::castFrom(tableObject.get());
  if (table.isNull()) throw OdError_NotThatKindOfClass(tableObject->isA(), OdDbDimStyleTable::desc());
  // A name the table lacks gives the null id, whose open raises.
  OdDbObjectPtr recordObject = table->getAt(name).openObjectOrThrow(OdDbObject::kForRead);
  OdDbDimStyleTableRecordPtr record = OdDbDimStyleTableRecord::castFrom(recordObject.get());
  if (record.isNull()) throw OdError_NotThatKindOfClass(recordObject->isA(), OdDbDimStyleTableRecord::desc());
  // Two steps are needed: the first records which style is current, the second hands the record's
  // settings to the database's own dimension variables. Without the second, the variables would
  // still hold the values from before the command.
  database->setCurrentDimStyle(record->objectId());
  database->setDimstyleData(record.get());
}

// Works out the present quality, offers it as the default answer, and writes only when the answer
// differs. A draft flag of true goes with keyword index 1 and a stored quality of 0; false goes
// with index 0 and a stored 1.
void dbCommandImageQuality(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = commandDatabase(drawing);
  bool draft = false;
  // This lookup only reads. A drawing with no named-objects dictionary, or none of its
  // ACAD_IMAGE_VARS entry, counts as high quality, since draft stays false.
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(database->getNamedObjectsDictionaryId().openObject().get());
  if (named.get()) {
    const OdDbObjectId varsId = named->getAt(OdString(u"ACAD_IMAGE_VARS"));
    OdDbObjectPtr object = varsId.openObject();
    if (object.get()) {
      OdDbRasterVariablesPtr vars = OdDbRasterVariables::castFrom(object.get());
      if (vars.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbRasterVariables::desc());
      draft = vars->imageQuality() == 0;
    }
  }
  const OdString current = odDbCommandsText(draft ? 55 : 54);
  const OdInt32 chosen = io->getKeyword(odDbCommandsMessage(21, current.c_str()), odDbCommandsText(50), draft ? 1 : 0, 0);
  const bool wantDraft = chosen == 1;
  // Keeping the present setting ends here, before anything is opened for write. For example, a
  // stored quality of 0 makes draft true, so answer 1 returns while answer 0 goes on and stores 1.
  if (wantDraft == draft) return;
  OdDbRasterVariablesPtr vars = OdDbRasterVariables::openImageVariables(database.get(), OdDbObject::kForWrite, true);
  vars->setImageQuality(wantDraft ? 0 : 1);
}

void dbCommandUpdateField(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = commandDatabase(drawing);
  OdDbSelectionSetPtr selection = io->select(OdString(), 0, nullptr, OdString(), nullptr);
  // A null selection leaves this list empty, and the evaluation below still receives it.
  OdArray<OdDbObjectId> ids;
  if (selection.get()) ids = selection->objectIdArray();
  // When the fields cannot be collected the counts stay 0.
  int found = 0, updated = 0;
  // The two counts are filled through the last two pointers, so the messages must come after this
  // call.
  odfdEvaluateFields(database.get(), 32, &ids, nullptr, OdString(), 1, &found, &updated);
  io->putString(odDbCommandsMessage(kMsgFieldsFound, found));
  io->putString(odDbCommandsMessage(kMsgFieldsUpdated, updated));
}

void dbCommandFileProduct(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdDbUserIO* io = drawing->dbUserIO();
  OdDbDatabasePtr database = commandDatabase(drawing);
  // Only reads the database; an empty text means no product could be told, and "Unknown" is
  // printed in its place.
  const OdString product = odDbSavedByText(database.get());
  io->putString(product.isEmpty() ? OdString(u"Unknown") : product);
}
