// OdGiDrawObjectForExplodeAsR12: the explode collector for drawings saved as R12. Only kinds an
// R12 file holds come out: nested entities are drawn into their primitives, polylines into
// lines, polylines and arcs, ellipses and splines into polylines through sample points, xlines
// and rays into lines, texts into single-line texts; sector and chord arcs get no fill hatch.
// Internal to database/.
#pragma once
#include "database/entities/OdGiDrawObjectForExplode.h"

class OdGiDrawObjectForExplodeAsR12 : public OdGiDrawObjectForExplode
{
public:
  // The accuracy comes from the host of the database (R12SaveAccuracy, 8 without one); the
  // deviation is the caller's (R12SaveDeviation; 0: the accuracy alone decides), set as all five
  // deviations of the simplifier.
  OdGiDrawObjectForExplodeAsR12(OdDbDatabase* database, double deviation);

  // Elliptical arcs and NURBS curves go down the conveyor to the simplifier, which samples them.
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type) override;
  void nurbs(const OdGeNurbCurve3d& curve) override;
  // At least the accuracy's points a quarter turn, more where the deviation asks for them.
  void emitEllipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdGiArcType type,
                    const OdGeVector3d* extrusion) override;
  // The accuracy's points a control-point span.
  void emitNurbs(const OdGeNurbCurve3d& curve) override;
  // The line from the base point through the second point.
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
  // Always the single-line form.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* style) override;
  using OdGiDrawObjectForExplode::text;

protected:
  bool takesNestedWhole() const override;
  bool copiesPolylines() const override;
  bool makesFillHatches() const override;

private:
  int m_accuracy;
};
