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

// Of a point read as x, y, z and then a second y2 (and z2): the pair the point keeps. Genuine
// R12 files hold the point's y and z in the second pair, the first being a filler: zeros (as in
// dxf/ascii/r12/sample_AC1009_ascii.dxf) or values no drawing has (8.8e12 in example_r12.dxf);
// the second pair is then kept, unnamed. The same pair twice (this kit's own R12 writer) is one
// point. Otherwise the first pair is the point's (one CAD program's fill inserts put zeros in
// the second) and the answer is true, so that the reader names the pair that went.
inline bool odDbDxfChoosePointPair(double& y, double& z, double y2, double z2)
{
  const double kNoDrawing = 1e10;
  const auto far = [&](double v) { return !(v > -kNoDrawing && v < kNoDrawing); };
  const bool filler = (y == 0.0 && z == 0.0) || ((far(y) || far(z)) && !far(y2) && !far(z2));
  if (filler) {
    y = y2;
    z = z2;
    return false;
  }
  return y != y2 || z != z2;
}
