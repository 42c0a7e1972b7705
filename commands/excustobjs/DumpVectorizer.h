// DumpVectorizer: vectorizes one entity through the kit's conveyor and prints, through a
// command's user output, the point list of each polyline the simplifier makes of it: a line
// "%d points:" and then "(%g,%g,%g)" per point. It lives for the drawing of one entity.
#pragma once
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"

class OdDbEntity;
class OdEdUserIO;

// The conveyor stage classes the vectorizer is made of, registered before it is built: the
// graphics-interface module is loaded when they are not, and held to the root module's stop
// (or, without one, while this object lives).
class DumpConveyorClasses
{
protected:
  DumpConveyorClasses();
  ~DumpConveyorClasses();
  DumpConveyorClasses(const DumpConveyorClasses&) = delete;
  DumpConveyorClasses& operator=(const DumpConveyorClasses&) = delete;

private:
  bool m_loaded = false;  // a load of this object's own, undone by its destructor
};

class DumpVectorizer : private DumpConveyorClasses, public OdGiGeometrySimplifier, public OdGiBaseVectorizer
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
