// OdAsSurfBody: the AutoSurf body ("ASSURFACE"), an ACIS body that also carries an AutoSurf
// surface definition: a header of three values, one surface record and, from DWG files, a
// NURBS surface with trim loops. The kit keeps and files these values and draws the trim
// loops on the NURBS surface; it does not interpret them.
#pragma once
#include "database/modeler/OdDbBody.h"
#include "modeler/enablers/OdAsTrimCurve.h"

class OdAsSurface;
class OdGeNurbSurface;
class OdResBuf;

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
  // A body whose ACIS data has faces is written as itself; any other goes out as a proxy of
  // its 2010 DWG data (the proxy's groups in the file's form, the body's object groups among
  // them, patched; then the body's extended data), since a DXF reader takes no AutoSurf body
  // without faces. R12 files take the body's own path.
  void writeDxf(OdDbDxfFiler* filer) const override;
  // R12 and older: the body's decomposition; R13 and R14: a proxy holding the 2010 DWG data;
  // later releases keep the body.
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;

  // The proxy's groups made fit for the file, at most three patches from the head: a zero
  // handle (5) becomes the body's, the class name (1) becomes 91 with 500 plus the class's
  // number, a zero owner (330) becomes the body's owner, followed by 67 = 1 when the body lies
  // in paper space. Internal.
  OdResBuf* patchProxyChain(OdDbDxfFiler* filer, OdResBuf* chain) const;
  // The place of the class (letter case ignored) in the drawing's class list; 0 when it is
  // not listed. Internal.
  static int dxfClassNumber(const OdString& className, OdDbDatabase* database);

protected:
  explicit OdAsSurfBody(OdDbObjectImpl* impl);
  ~OdAsSurfBody() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdAsSurfBody> OdAsSurfBodyPtr;
