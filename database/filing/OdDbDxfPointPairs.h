// The second y and z that some R12 writers put after an extended-data point (1010 to 1013):
// the file filers take the pair with the point and tell the reader of the extended data which
// one they kept, so that a pair whose values went is named with its application and object.
#pragma once

class OdDbDxfPointPairs
{
public:
  virtual ~OdDbDxfPointPairs() = default;
  // The y code of the pair that the last point read passed over because its values differ from
  // the pair kept (0 when none), and whether a z came with it; answered once.
  virtual int takeDroppedPointPair(bool& withZ) = 0;
};

// Of a point read as x, y, z and then a second y2 (and z2): the pair the point keeps. The
// first, unless it is zero and the second is not (one CAD program's R12 files hold zeros first
// and the point's y and z after them; another's the point's first and zeros after them; this
// kit's own R12 writer the same pair twice). True when the pair not kept differs from the kept.
inline bool odDbDxfChoosePointPair(double& y, double& z, double y2, double z2)
{
  const bool differ = y != y2 || z != z2;
  if (y == 0.0 && z == 0.0) {
    y = y2;
    z = z2;
  }
  return differ;
}
