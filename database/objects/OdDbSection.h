// OdDbSection (DXF record "SECTIONOBJECT"): a section plane, the entity that marks where a
// drawing is cut. Its vertices are the section line (the leading section-line count of them)
// followed by the back line; it extends along its vertical direction by a top and a bottom
// height. State 1 is a plane, 2 a boundary, 4 a volume. It owns its section settings, made on
// demand, and registers with the drawing's section manager on its first close after creation.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdDbSectionSettings;
typedef OdSmartPtr<OdDbSectionSettings> OdDbSectionSettingsPtr;

class OdDbSection : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSection);

  enum State { kPlane = 1, kBoundary = 2, kVolume = 4 };
  enum Height { kHeightAboveSectionLine = 1, kHeightBelowSectionLine = 2 };

  // setVertices then setVerticalDirection (and setViewingDirection), results ignored.
  static OdSmartPtr<OdDbSection> createObject(const OdArray<OdGePoint3d>& vertices, const OdGeVector3d& verticalDir);
  static OdSmartPtr<OdDbSection> createObject(const OdArray<OdGePoint3d>& vertices, const OdGeVector3d& verticalDir,
                                              const OdGeVector3d& viewingDir);

  OdInt32 state() const;
  void setState(OdInt32 state);
  OdString getName() const;
  void setName(const OdString& name);
  OdGeVector3d verticalDirection() const;
  // eInvalidInput, and nothing changes, when the first segment is zero or parallel to it.
  OdResult setVerticalDirection(const OdGeVector3d& direction);
  // First segment x vertical direction (not made unit); zero when that is undefined.
  OdGeVector3d normal() const;
  OdGeVector3d viewingDirection() const;
  // Only the side is kept: eDegenerateGeometry without a normal, eInvalidInput in the plane.
  OdResult setViewingDirection(const OdGeVector3d& direction);
  // The unit first segment and the unit vertical direction; eDegenerateGeometry when undefined.
  OdResult getPlane(OdGeVector3d& uAxis, OdGeVector3d& vAxis) const;

  int numVertices() const;
  void getVertices(OdArray<OdGePoint3d>& vertices) const;
  // Replaces every vertex; the section-line count becomes 2.
  void setVertices(const OdArray<OdGePoint3d>& vertices);
  OdResult getVertex(int index, OdGePoint3d& vertex) const;
  OdResult setVertex(int index, const OdGePoint3d& vertex);
  // An index outside the vertices appends; always eOk.
  OdResult addVertex(int index, const OdGePoint3d& vertex);
  OdResult removeVertex(int index);

  // Kinds 1 (top) and 2 (bottom); another raises OdError eInvalidInput.
  double height(OdInt32 kind) const;
  void setHeight(OdInt32 kind, double height);
  OdInt32 indicatorTransparency() const;
  void setIndicatorTransparency(OdInt32 transparency);
  OdCmColor indicatorFillColor() const;
  void setIndicatorFillColor(const OdCmColor& color);
  bool isLiveSectionEnabled() const;
  void enableLiveSection(bool enable);

  // Creates the settings object (owned by the section) when there is none and the section is
  // in a database; null outside a database.
  OdDbObjectId getSettingsId();
  OdDbSectionSettingsPtr getSettings(OdDbObject::OpenMode mode);

  // Faces between the heights (not in a 2D-optimised viewport), the section line, and for a
  // boundary or volume the back line and the outlines.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // A singular matrix changes nothing; always eOk.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // The first close of a new section registers it with the manager (creating the manager).
  void subClose() override;

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbSection(OdDbObjectImpl* impl);
  ~OdDbSection() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSection> OdDbSectionPtr;
