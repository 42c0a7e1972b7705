// The transform of a render attribute.
#include "modeler/acis/AcisRenderTransform.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisTokenWriter.h"

namespace ACIS {

// Reads and writes the transform in one shared field order, so both methods must change together.
// Reading first resets the object, so a count of zero or less leaves the identity defaults and no
// old values.
void RenderTransform::read(FieldCursor& f)
{
  *this = RenderTransform();
  count = f.integer("render transform count");
  if (count <= 0) return;
  for (double* row : rows) f.position(row, "render transform");
  scale = f.real("render transform scale");
  rotate = f.logical("rotate", "no_rotate", "render transform rotation");
  reflect = f.logical("reflect", "no_reflect", "render transform reflection");
  shear = f.logical("shear", "no_shear", "render transform shear");
}

void RenderTransform::write(TokenWriter& w) const
{
  w.writeLong(count);
  if (count <= 0) return;
  // The block opens after the count and the early return, so an absent transform leaves no empty
  // block.
  w.beginTextBlock();
  for (const double* row : rows) w.writeVector(row);
  w.writeDouble(scale);
  w.writeLogical(rotate, "rotate", "no_rotate");
  w.writeLogical(reflect, "reflect", "no_reflect");
  w.writeLogical(shear, "shear", "no_shear");
  w.endTextBlock();
}

}  // namespace ACIS
