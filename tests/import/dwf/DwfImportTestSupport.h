// Fixtures of the DWF import tests: a stream or package in memory imported into a drawing.
#pragma once
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"

#include "runtime/OdString.h"

class OdDbDatabase;

namespace dwftest {
// Writes the bytes to a file of the test's folder and imports it into the drawing; the
// importer's result.
OdInt32 importInto(OdDbDatabase* db, const std::string& bytes, const std::string& name = "input.w2d");
// The entities of a block in order, those of the clipped blocks the import makes for
// viewports ("Viewport1" ...) in place of their references.
std::vector<OdDbObjectId> importedEntities(const OdDbObjectId& block);
}  // namespace dwftest
