// The modelling operations of the modeler entities: the entity's body (an empty one for an
// entity without data) handed to one operation of the modeler, and on success the body's new
// data kept as the entity's. Internal to database/.
#pragma once
#include <functional>
#include <string>
#include "database/modeler/OdModelerGeometry.h"
#include "database/objects/OdDbObjectImpl.h"

class OdDbModelerGeometryImpl;

// The operation's code; 144 when the entity's data does not read or no modeler is there.
OdResult odDbModelerOperation(OdDbModelerGeometryImpl* impl, const std::function<OdResult(OdModelerGeometry&)>& operation);

// The body's data (SAT text in its own version) made the entity's: false when the body cannot
// be written so (the entity then unchanged).
bool odDbTakeModelerData(OdDbModelerGeometryImpl* impl, const OdModelerGeometry* body);

// A new entity of the class given holding the body's data, with the properties of `like` when one
// is given; null when the body cannot be written so. The class's implementation header must be
// included where this is used.
template <class Entity>
OdSmartPtr<Entity> odDbNewModelerEntity(const OdModelerGeometry* body, const OdDbEntity* like = nullptr)
{
  OdSmartPtr<Entity> made = Entity::createObject();
  if (like) made->setPropertiesFrom(like);
  if (!odDbTakeModelerData(implOf(made.get()), body)) return OdSmartPtr<Entity>();
  return made;
}

// Whether the entity is a modeler entity holding ACIS data.
bool odDbHasModelerBody(const OdDbEntity* entity);

// The body of a procedural surface: read from the ACIS data when given (SAT text or SAB bytes),
// else an empty body handed to the construction. 144 for data that does not read or no modeler;
// else the construction's code.
OdResult odDbProceduralBody(const std::string* acisData, const std::function<OdResult(OdModelerGeometry&)>& make,
                            OdModelerGeometryPtr& body);
