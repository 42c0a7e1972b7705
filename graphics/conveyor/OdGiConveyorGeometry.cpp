// OdGiConveyorGeometry: the forwarding defaults of the sink.
#include "graphics/conveyor/OdGiConveyorGeometry.h"

void OdGiConveyorGeometry::emitTextWithExtents(const OdGePoint3d& position, const OdGeVector3d& direction,
                                               const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length,
                                               bool raw, const OdGiTextStyle* textStyle,
                                               const OdGeVector3d* extrusion, const OdGeExtents3d*)
{
  emitText(position, direction, upVector, msg, length, raw, textStyle, extrusion);
}

OdInt32 OdGiConveyorGeometry::boundsTestLevel() const { return 0; }

bool OdGiConveyorGeometry::testBounds(OdInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) { return false; }

void OdGiConveyorGeometry::emitTrueTypeOutline(OdInt32 numVertices, const OdGePoint3d* vertexList,
                                               OdInt32 faceListSize, const OdInt32* faceList, const OdUInt8*,
                                               const OdGiFaceData* faceData)
{
  emitShell(numVertices, vertexList, faceListSize, faceList, nullptr, faceData, nullptr);
}
