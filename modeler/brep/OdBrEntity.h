// OdBrEntity: the base of the B-rep handles. A handle points at one entity of a model that
// implements the B-rep query interfaces (OdIBr*) and forwards questions to it; it owns nothing,
// so the model must outlive it. A default handle is null. A handle may carry the object-id path
// of the drawing object the model belongs to, shared by its copies and handed on to every
// handle reached from it, so that each can name itself as a sub-entity of that object.
#pragma once
#include <memory>
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"

class OdBrBrep;
class OdDbFullSubentPath;
class OdIBrEntity;

class OdBrEntity
{
public:
  OdBrEntity() = default;
  OdBrEntity(const OdBrEntity& other) = default;
  OdBrEntity& operator=(const OdBrEntity& other) = default;
  virtual ~OdBrEntity();

  // True when the handle holds no model entity or the entity says it is empty.
  bool isNull() const;
  // Two null handles are equal; otherwise the model entities decide (identity).
  bool isEqualTo(const OdBrEntity* other) const;
  // The model that owns the entity, into brep; false for a null handle.
  bool getBrep(OdBrBrep& brep) const;
  // The model entity's second yes/no state query, unchanged (an ACIS entity answers false);
  // throws OdBrException (10) on a null handle.
  bool queryStateB() const;

  // The handle's path with the sub-entity the model numbers it as (1 face, 2 edge, 3 vertex,
  // from 1): 3 without a model entity or a path (or an empty one), 1 when the model does not
  // number the entity, else 0.
  int getSubentPath(OdDbFullSubentPath& path) const;
  // Takes the path's object ids (always) and points the handle at the brep's model (type 0) or
  // at the model's face, edge or vertex of the path's index (1, 2, 3): 0; 7, the handle null,
  // when the model has none of that index; 1, the entity kept, for another type.
  int setSubentPath(const OdBrBrep& brep, const OdDbFullSubentPath& path);

  typedef std::shared_ptr<const OdArray<OdDbObjectId>> Path;
  const Path& objectIdPath() const { return m_path; }
  void setObjectIdPath(const Path& path) { m_path = path; }

  // The model entity (borrowed; null for a null handle).
  OdIBrEntity* modelEntity() const { return m_pImp; }
  // Points the handle at a model entity (null makes it null).
  void setModelEntity(OdIBrEntity* entity) { m_pImp = entity; }

protected:
  // The model entity; throws OdBrException (10) when there is none.
  OdIBrEntity* checked() const;

private:
  OdIBrEntity* m_pImp = nullptr;  // borrowed from the model
  Path m_path;                    // shared with the handles it came from and gives on
};
