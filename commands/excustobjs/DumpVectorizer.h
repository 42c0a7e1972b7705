// DumpVectorizer: vectorizes one entity through the kit's conveyor and prints, through a
// command's user output, the point list of each polyline the simplifier makes of it: a line
// "%d points:" and then "(%g,%g,%g)" per point. It lives for the drawing of one entity.
#pragma once
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"

class OdDbEntity;
class OdEdUserIO;

// Its first base registers the conveyor stage classes before the vectorizer is built.
class DumpVectorizer : private OdGiExplodeConveyorClasses, public OdGiGeometrySimplifier, public OdGiBaseVectorizer
{
public:
  // io is borrowed and outlives the vectorizer.
  explicit DumpVectorizer(OdEdUserIO* io);
  ~DumpVectorizer() override;

  // Draws the entity (its drawing's errors pass out); context is the drawing's graphics
  // context, borrowed.
  void dump(const OdDbEntity* entity, OdGiContext* context);

  void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList) override;
  // Filled areas print nothing (the simplifier's own polygon output would hand them back to
  // its shell breakdown without end).
  void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* normal = nullptr) override;

private:
  OdEdUserIO* m_io;
};
