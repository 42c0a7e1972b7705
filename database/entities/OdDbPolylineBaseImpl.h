// The implementation part that polylines and meshes share: a curve owning its vertices,
// ended by a sequence end. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdArray.h"

class OdDbEntity;

// The ids of the entities an object owns, in order.
class OdEntityContainer
{
public:
  virtual ~OdEntityContainer();
  // The object implementation that owns this container part.
  virtual OdDbObjectImpl* ownerImpl() = 0;
  // Takes the entity into the list of the owner (open for write; the container's object):
  // the entity's owner becomes the owner's id. An entity already listed is not listed twice.
  virtual void appendEntity(OdDbObject* owner, OdDbEntity* entity);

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
