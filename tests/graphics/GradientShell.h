// A filled shell of two triangles over world (-100, 20) to (100, 80), red on its left side and
// blue on its right, in the shell's own colour green: what a device draws of it shows whether it
// interpolates vertex colours.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/color/OdCmEntityColor.h"

inline void drawGradientShell(OdGiWorldDraw* wd)
{
  wd->subEntityTraits().setTrueColor(OdCmEntityColor(0, 255, 0));
  wd->subEntityTraits().setFillType(kOdGiFillAlways);
  const OdGePoint3d p[4] = {OdGePoint3d(-100, 20, 0), OdGePoint3d(100, 20, 0), OdGePoint3d(100, 80, 0),
                            OdGePoint3d(-100, 80, 0)};
  const OdCmEntityColor colors[4] = {OdCmEntityColor(255, 0, 0), OdCmEntityColor(0, 0, 255),
                                     OdCmEntityColor(0, 0, 255), OdCmEntityColor(255, 0, 0)};
  OdGiVertexData vertexData;
  vertexData.setTrueColors(colors);
  const OdInt32 faces[8] = {3, 0, 1, 2, 3, 0, 2, 3};
  wd->geometry().shell(4, p, 8, faces, nullptr, nullptr, &vertexData);
}
