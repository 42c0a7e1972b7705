// OdDbPolyFaceMeshVertex: one vertex position of a polyface mesh (world coordinates).
#pragma once
#include "database/entities/OdDbVertex.h"

class OdDbPolyFaceMeshVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDbPolyFaceMeshVertex);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);

  // The position and the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 116 while the owning mesh has faces; otherwise the mesh's vertex count follows.
  OdResult subErase(bool erasing) override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyFaceMeshVertex(OdDbObjectImpl* impl);
  ~OdDbPolyFaceMeshVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyFaceMeshVertex> OdDbPolyFaceMeshVertexPtr;
