// The members the ray and the construction line declare alike, stated once: each class's body
// holds ODDB_RAY_MEMBERS (the curve, drawing, transform and filing overrides).
#pragma once

#define ODDB_RAY_MEMBERS                                                                            \
  OdGePoint3d originPoint() const;                                                                  \
  void setOriginPoint(const OdGePoint3d& point);                                                    \
  OdGeVector3d direction() const;                                                                   \
  /* Stores the vector normalised; one of length at most 1e-10 goes to the geometry error */        \
  /* handler (5). */                                                                                \
  void setDirection(const OdGeVector3d& direction);                                                 \
                                                                                                    \
  bool isPlanar() const override;                                                                   \
  /* The plane through the base point whose normal is the direction's perpendicular; planarity 2. */\
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;                               \
                                                                                                    \
  /* ---- curve -------------------------------------------------------------------------------- */ \
  bool isClosed() const override;                                                                   \
  bool isPeriodic() const override;                                                                 \
  /* The ray starts at its base point (parameter 0); the construction line has no start */          \
  /* (4). Neither has an end (4). */                                                                \
  OdResult getStartParam(double& param) const override;                                             \
  OdResult getEndParam(double& param) const override;                                               \
  OdResult getStartPoint(OdGePoint3d& point) const override;                                        \
  OdResult getEndPoint(OdGePoint3d& point) const override;                                          \
  /* The ray answers 5 for a parameter below -1e-10. */                                             \
  OdResult getPointAtParam(double param, OdGePoint3d& point) const override;                        \
  /* 5 for a point off the line, or behind the base point of a ray. */                              \
  OdResult getParamAtPoint(const OdGePoint3d& point, double& param) const override;                 \
  OdResult getDistAtParam(double param, double& dist) const override;                               \
  OdResult getParamAtDist(double dist, double& param) const override;                               \
  /* The unit direction; the second derivative is zero. */                                          \
  OdResult getFirstDeriv(double param, OdGeVector3d& deriv) const override;                         \
  using OdDbCurve::getFirstDeriv;                                                                   \
  OdResult getSecondDeriv(double param, OdGeVector3d& deriv) const override;                        \
  using OdDbCurve::getSecondDeriv;                                                                  \
  OdResult getArea(double& area) const override;                                                    \
                                                                                                    \
  /* ---- drawing, transform, extents ---------------------------------------------------------- */ \
  /* The ray or xline primitive through the base point and base + direction. */                     \
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;                                       \
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;                                      \
  /* Always 35: the line has no bounded extents. */                                                 \
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;                                \
                                                                                                    \
  /* ---- filing (no R12 form: a save to R12 replaces the entity by a line) ----------------- */    \
  OdResult readDwgFields(OdDbDwgFiler* filer) override;                                             \
  void writeDwgFields(OdDbDwgFiler* filer) const override;                                          \
  OdResult readDxfFields(OdDbDxfFiler* filer) override;                                             \
  void writeDxfFields(OdDbDxfFiler* filer) const override;
