// OdIdComplexEntity: many lines, circular arcs and circles of a drawing view in one entity.
// Each kind has a list whose leading records (its head) are kept and filed but never drawn;
// world draw emits the rest, the same way in every view. DWG carries the lists, DXF only the
// common entity data.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdIdComplexEntity : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdIdComplexEntity);
  struct Line
  {
    OdGePoint3d start;
    OdGePoint3d end;
    OdDbObjectId object;  // filed, never followed; null for records added here
  };
  struct Arc
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    OdGeVector3d startVector;  // from the center towards the start of the arc
    double sweep = 0.0;        // radians about the normal from the start vector
  };
  struct Circle
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
  };

  // A record put at the end of the undrawn head of its list.
  void addHeadLine(const OdGePoint3d& start, const OdGePoint3d& end);
  void addHeadArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                  const OdGeVector3d& startVector, double sweep);
  void addHeadCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  // A drawn record at the end of its list; the reference stays valid until the list changes.
  Line& appendLine(const OdGePoint3d& start, const OdGePoint3d& end);
  Arc& appendArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, const OdGeVector3d& startVector,
                 double sweep);
  Circle& appendCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);

  OdUInt32 numLines() const;
  OdUInt32 numArcs() const;
  OdUInt32 numCircles() const;
  OdUInt32 lineHeadCount() const;
  OdUInt32 arcHeadCount() const;
  OdUInt32 circleHeadCount() const;
  // The record of an index; OdError eInvalidIndex past the end.
  Line lineAt(OdUInt32 index) const;
  Arc arcAt(OdUInt32 index) const;
  Circle circleAt(OdUInt32 index) const;

  // Lines, arcs and circles behind their heads; true.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Six counted groups after the entity fields: the heads of lines, circles and arcs, then the
  // rest of each. A count beyond the data left answers eObjectImproperlyRead.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // Explodes into nothing (eOk).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

protected:
  explicit OdIdComplexEntity(OdDbObjectImpl* impl);
  ~OdIdComplexEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdIdComplexEntity> OdIdComplexEntityPtr;
