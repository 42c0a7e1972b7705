// Fixtures of the DWF import tests: a stream or package in memory imported into a drawing.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfXamlReader.h"

#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbEntity;

namespace dwftest {
// Writes the bytes to a file of the test's folder and imports it into the drawing; the
// importer's result.
OdInt32 importInto(OdDbDatabase* db, const std::string& bytes, const std::string& name = "input.w2d");
// The entities of a block in order, those of the clipped blocks the import makes for
// viewports ("Viewport1" ...) in place of their references.
std::vector<OdDbObjectId> importedEntities(const OdDbObjectId& block);
// The string of an imported text (a multiline text's contents without its leading formatting
// codes and escapes) and its height; false for any other entity.
bool importedText(const OdDbEntity* entity, std::string& text, double* height = nullptr);
// The shape-font texts a DWFx page (its name in the package) marks: those of the graphics
// extension its relationships name; none without one.
std::vector<DwfXamlMarkedText> pageMarkedTexts(const DwfPackageReader::Package& package, const std::string& page);
}  // namespace dwftest
