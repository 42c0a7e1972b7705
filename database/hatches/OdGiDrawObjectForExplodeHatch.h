// OdGiDrawObjectForExplodeHatch: the explode collector of hatches: a solid or gradient fill,
// which the hatch draws as a shell, becomes one solid per face of at most four corners (larger
// faces and faces with holes cut into triangles); pattern strokes and everything else as the
// general collector makes them. Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplodeHatch : public OdGiDrawObjectForExplode
{
public:
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override;

private:
  // One solid of a face of three or four corners in model coordinates.
  void faceOut(OdInt32 n, const OdGePoint3d* points);
};
