// The "dwfIn" dialogue.
#include "import/dwf/DwfImportCommand.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/editor/OdDbCommandContext.h"
#include "import/dwf/DwfImportModule.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/edit/OdEdException.h"
#include "runtime/edit/OdEdUserIO.h"
#include "runtime/variant/OdRxVariant.h"

namespace {
// Boxes a plain value in a new OdRxVariant object, because the importer's property dictionary
// stores objects rather than bare values.
OdRxVariantPtr commandValue(const OdVariant& v)
{
  OdRxVariantPtr out = OdRxObjectImpl<OdRxVariant>::createObject();
  *out = v;
  return out;
}
}  // namespace

OdString DwfImportCommand::groupName() const { return OD_T("IMPORTS"); }

OdString DwfImportCommand::globalName() const { return OD_T("dwfIn"); }

// Each answer goes into the importer's property dictionary, and import() runs only after the last
// question. An exception from a question, other than a keyword given for the sheet number,
// therefore leaves before anything is imported.
void DwfImportCommand::execute(OdEdCommandContext* context)
{
  OdDbCommandContext* drawing = OdDbCommandContext::cast(context);
  OdEdUserIO* io = drawing->userIO();
  if (!io) throw OdError(eNotThatKindOfClass);
  const OdString path = io->getFilePath(OD_T("Enter file name:"), 0, OD_T("Dwf file to load"), OD_T("dwf"), OdString(),
                                        OD_T("Design Web Format (*.dwf)|*.dwf|DWF 2d sheet (*.w2d)|*.w2d|DWFx (*.dwfx)|*.dwfx||"));
  // An empty answer ends the command (the user input's own file question makes it ".dwf").
  if (path.isEmpty() || path == OD_T(".dwf")) return;
  const OdString password = io->getString(OD_T("password <>:"));
  OdDwfImportPtr importer = odDwfCreateImporter();
  if (importer.isNull()) return;
  OdRxDictionaryPtr properties = importer->properties();
  OdSmartPtr<OdDbDatabase> database = drawing->database();
  if (database.isNull()) throw OdError(eNotThatKindOfClass);
  properties->insertOrReplace(OD_T("Database"), database.get());
  properties->insertOrReplace(OD_T("DwfPath"), commandValue(OdVariant(path)).get());
  properties->insertOrReplace(OD_T("Password"), commandValue(OdVariant(password)).get());
  // Only a bare W2D stream is laid out on this size, taken as millimetres; the sheets of a package
  // use their section's paper or the importer's own default.
  properties->insertOrReplace(OD_T("PaperWidth"),
                              commandValue(OdVariant(io->getReal(OD_T("Paper width <297>:"), 0, 297.0))).get());
  properties->insertOrReplace(OD_T("PaperHeight"),
                              commandValue(OdVariant(io->getReal(OD_T("Paper height <210>:"), 0, 210.0))).get());
  // getKeyword answers with the position in the keyword list, so 0 is Yes; the last argument is
  // the position of the default.
  const bool keepIndices = io->getKeyword(OD_T("Preserve color indices [Yes/No] <Yes>:"), OD_T("Yes No"), 0) == 0;
  properties->insertOrReplace(OD_T("PreserveColorIndices"), commandValue(OdVariant(keepIndices)).get());
  // The keyword arrives as an OdEdKeyword exception, which skips the insert and leaves
  // LayoutNumber as the importer had it. A number counts plot sheets from 0, so 2 picks the third.
  try {
    // The position of the sheet from 0; "All" keeps every sheet.
    const int sheet = io->getInt(OD_T("Select layout to import <All>:"), 0, 0, OD_T("All"));
    properties->insertOrReplace(OD_T("LayoutNumber"), commandValue(OdVariant(OdInt32(sheet))).get());
  } catch (const OdEdKeyword&) {
  }
  const bool models = io->getKeyword(OD_T("Import 3d DWF (HSF) model? [Yes/No] <No>:"), OD_T("Yes No"), 1) == 0;
  properties->insertOrReplace(OD_T("ImportW3d"), commandValue(OdVariant(models)).get());
  importer->import();
  // Stays -1, shown as ffffffff, when the property holds no variant. The importer stores a sheet's
  // paper colour with red in the low byte, so RGB FF8000 appears as 80ff.
  OdInt32 background = -1;
  OdRxObjectPtr value = properties->valueByKey(OD_T("Background"));
  if (OdRxVariant* v = dynamic_cast<OdRxVariant*>(value.get())) background = v->getInt32();
  OdString message;
  message.format(OD_T("Background = %x"), unsigned(background));
  io->putString(message);
}
