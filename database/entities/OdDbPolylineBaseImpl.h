// The owned-entity container part of polylines and meshes, and the polyline and mesh
// implementations built on it. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdArray.h"

// The ids of the entities an object owns, in order.
class OdEntityContainer
{
public:
  virtual ~OdEntityContainer();
  // The object implementation that owns this container part.
  virtual OdDbObjectImpl* ownerImpl() = 0;

  OdArray<OdDbObjectId> m_entityIds;
};

// A container whose list is ended by a sequence-end entity.
class OdEntitySeqEndContainer : public OdEntityContainer
{
public:
  OdDbObjectId m_sequenceEndId;  // null until the list is ended
};

class OdPolylineBaseImpl : public OdDbCurveImpl, public OdEntitySeqEndContainer
{
public:
  OdEntityContainer* entityContainer() override;
  OdDbObjectImpl* ownerImpl() override;
};

class OdDb2dPolylineImpl : public OdPolylineBaseImpl, public OdDb2dEntityImpl
{
};

class OdDb3dPolylineImpl : public OdPolylineBaseImpl
{
};

class OdDbPolyFaceMeshImpl : public OdPolylineBaseImpl
{
};

class OdDbPolygonMeshImpl : public OdPolylineBaseImpl
{
};
