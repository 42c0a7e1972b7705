// OdGiPolyline: the drawing view of a lightweight polyline that the `pline` primitive takes:
// vertices in the polyline's own plane, bulges and widths per segment, elevation, thickness, normal.
#pragma once
#include "runtime/OdRxObject.h"

class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg2d;
class OdGeLineSeg3d;
class OdGePoint2d;
class OdGeVector3d;

class OdGiPolyline : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiPolyline);
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  virtual unsigned int numVerts() const = 0;
  virtual bool isClosed() const = 0;
  virtual OdGeVector3d normal() const = 0;
  virtual double thickness() const = 0;
  virtual double getConstantWidth() const = 0;
  virtual bool hasWidth() const = 0;
  virtual bool hasPlinegen() const = 0;
  virtual double elevation() const = 0;
  virtual SegType segType(unsigned int index) const = 0;
  virtual void getLineSegAt(unsigned int index, OdGeLineSeg3d& line) const = 0;
  virtual void getLineSegAt(unsigned int index, OdGeLineSeg2d& line) const = 0;
  virtual void getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const = 0;
  virtual void getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const = 0;
  virtual void getPointAt(unsigned int index, OdGePoint2d& point) const = 0;
  virtual double getBulgeAt(unsigned int index) const = 0;
  // OdError_InvalidIndex for an index past the vertices.
  virtual void getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const = 0;
  // The wrapped database polyline with a reference added, or null.
  virtual OdRxObjectPtr getDbPolyline() const = 0;
};
