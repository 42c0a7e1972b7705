// Fixtures of the DWF import tests: a stream or package in memory imported into a drawing.
#pragma once
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"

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
}  // namespace dwftest
