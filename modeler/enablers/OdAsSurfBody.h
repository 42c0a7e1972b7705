// OdAsSurfBody: the AutoSurf body ("ASSURFACE"), an ACIS body that also carries an AutoSurf
// surface definition: a header of three values, one surface record and, from DWG files, a
// NURBS surface with trim loops. The kit keeps and files these values and draws the trim
// loops on the NURBS surface; it does not interpret them.
#pragma once
#include "database/modeler/OdDbBody.h"
#include "modeler/enablers/OdAsTrimCurve.h"

class OdAsSurface;
class OdGeNurbSurface;

class OdAsSurfBody : public OdDbBody
{
public:
  KIT_RX_DECLARE(OdAsSurfBody);

  // Answers eUnsupportedMethod whatever it is given.
  virtual OdResult unsupportedRequest(void* first, void* second);
  // The surface record (borrowed; null when none).
  virtual const OdAsSurface* surface() const;
  virtual double realParam() const;
  virtual OdInt16 intParam1() const;
  virtual OdInt16 intParam2() const;
  // False without NURBS data; else the surface and true.
  virtual bool getNurbSurface(OdGeNurbSurface& nurbs) const;
  // False without NURBS data; else the loops (sharing the buffer) and true.
  virtual bool getTrimLoops(OdAsTrimLoopArray& loops) const;

  // The version of the AutoSurf data: 1 for a body never read, 2 after a read.
  OdInt32 dataVersion() const;
  void setHeader(double realParam, OdInt16 intParam1, OdInt16 intParam2);
  // Takes ownership of the record (null drops the one held).
  void setSurface(OdAsSurface* surface);
  // The NURBS block and the trim block; the body then has NURBS data.
  void setNurbs(OdInt32 nurbsParam1, OdInt32 nurbsParam2, const OdGeNurbSurface& nurbs, OdInt16 trimParam,
                double trimRealParam, const OdAsTrimLoopArray& loops);

  // With NURBS data: each trim curve as a polyline of 40 samples (39 for a closed curve)
  // lifted onto the surface, and true; without it the body's own drawing.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Files of R14 and older answer eMakeMeProxy with nothing read; a data version other than
  // 2 or a surface type outside 0 to 5 answers eMakeMeProxy; a count beyond the data left
  // answers eObjectImproperlyRead. The data version is written as 2.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The body's part, then the subclass "AcAsSurfBody" (eBadDxfSequence without it), the header
  // and the surface record; DXF holds no NURBS data. Groups out of their place answer
  // eMakeMeProxy.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;

protected:
  explicit OdAsSurfBody(OdDbObjectImpl* impl);
  ~OdAsSurfBody() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdAsSurfBody> OdAsSurfBodyPtr;
