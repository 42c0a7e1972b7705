// OdBrBrep: the model and its body's placement.
#include "modeler/brep/OdBrBrep.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/acis/OdIBrBrep.h"
#include "modeler/acis/OdIBrFile.h"

// Keeps the model in the base handle's entity pointer and recovers the File by a dynamic cast on
// each use, so a handle pointed at another kind of entity yields no model and no transform.
OdBrBrep::~OdBrBrep() = default;

void OdBrBrep::attachModel(OdIBrFile* file)
{
  setModelEntity(file);
}

OdIBrFile* OdBrBrep::file() const
{
  return dynamic_cast<OdIBrFile*>(modelEntity());
}

bool OdBrBrep::getTransformation(OdGeMatrix3d& transform) const
{
  const auto* model = dynamic_cast<const OdIBrFile*>(checked());
  if (!model) return false;
  OdIBrBrep* body = nullptr;
  model->nextBrep(nullptr, body);
  double m[16];
  if (!body || !body->transformation(m)) return false;
  // The sixteen values are row-major: m[7] goes to entry[1][3].
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) transform.entry[row][column] = m[4 * row + column];
  return true;
}
