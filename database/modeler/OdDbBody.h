// OdDbBody: the body entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "runtime/OdArray.h"

class OdDbBody : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBody);
  ODDB_DECLARE_FILING;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void saveAs(OdGiWorldDraw* worldDraw, int version) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;
  // The body moved by the matrix (137 for a non-uniform one, 147 for a singular one, 144 for
  // a body the modeler cannot move), then the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its faces as regions, surfaces and bodies, or its edges as curves when it has one face or
  // is a region (4 without a modeler body, 153 when nothing comes of it).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // A face as a region, surface or body, an edge as a line, circle, arc or ellipse, a vertex as
  // a point, each with the entity's properties; null for a path that names nothing of the body.
  OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const override;
  // The faces, edges and vertices a selection marker picks (4 x index + type, as the body is
  // drawn; faces about an edge for an edge's marker), and the markers of a face or an edge.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;

  // The bodies of a SAT or SAB file, each a new entity of its kind (a body for a wire body, a
  // region, a surface for a sheet, else a 3D solid) in the order of the file, in entities
  // (emptied first): 48 when the file cannot be opened (entities untouched), a file error's
  // code, 144 without a modeler or for data that does not read.
  static OdResult readSatFile(const OdString& fileName, OdArray<OdSmartPtr<OdDbEntity>>& entities);
  // The bodies of the 3D solids, bodies and regions of the list (other entities passed over)
  // written as one SAT or SAB data set into a new file, in the ACIS version and format of the
  // word (see OdModelerGeometryCreator::writeBodies): 50 when the file cannot be made, a file
  // error's code, 144 without a modeler or when an entity's body cannot be written so.
  static OdResult writeSatFile(const OdString& fileName, const OdArray<OdSmartPtr<OdDbEntity>>& entities,
                               OdUInt32 word);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBody(OdDbObjectImpl* impl);
  ~OdDbBody() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;
