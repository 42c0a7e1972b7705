// OdDbPolygonMeshVertex: one vertex of a polygon mesh, a world point with its flag byte.
#pragma once
#include "database/entities/OdDb3dPolylineVertex.h"

class OdDbPolygonMeshVertex : public OdDbVertex
{
public:
  KIT_RX_DECLARE(OdDbPolygonMeshVertex);

  OdGePoint3d position() const;
  void setPosition(const OdGePoint3d& position);
  // 0x10 a control point of the frame, else 0x08 a surface-fit point, else simple.
  OdDb3dVertexType vertexType() const;
  // OdError eInvalidInput for another value (the flags unchanged).
  void setVertexType(OdDb3dVertexType type);

  // The position and the extended data; any matrix.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolygonMeshVertex(OdDbObjectImpl* impl);
  ~OdDbPolygonMeshVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolygonMeshVertex> OdDbPolygonMeshVertexPtr;
