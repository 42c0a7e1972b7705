// ACIS::RenderTransform: the transform of a render attribute: a count and, when it is
// positive, a transform (four vectors, the scale and the rotation, reflection and shear
// logicals; in SAB written as one text literal). Internal to modeler/acis/.
#pragma once
#include <cstdint>

namespace ACIS {

class FieldCursor;
class TokenWriter;

struct RenderTransform
{
  std::int32_t count = 0;
  double rows[4][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}};
  double scale = 1;
  bool rotate = false, reflect = false, shear = false;

  void read(FieldCursor& f);
  void write(TokenWriter& w) const;
};

}  // namespace ACIS
