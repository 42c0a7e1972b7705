// OdGiVertexData: optional per-vertex attributes of a shell or mesh (borrowed arrays, one element
// per vertex, or null) and the orientation of the faces.
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdCmEntityColor;
class OdGeVector3d;

class OdGiVertexData
{
public:
  void setNormals(const OdGeVector3d* normals) { m_normals = normals; }
  void setOrientationFlag(OdGiOrientationType flag) { m_orientation = flag; }
  void setTrueColors(const OdCmEntityColor* colors) { m_trueColors = colors; }

  const OdGeVector3d* normals() const { return m_normals; }
  OdGiOrientationType orientationFlag() const { return m_orientation; }
  const OdCmEntityColor* trueColors() const { return m_trueColors; }

private:
  const OdGeVector3d* m_normals = nullptr;
  OdGiOrientationType m_orientation = kOdGiNoOrientation;
  const OdCmEntityColor* m_trueColors = nullptr;
};
