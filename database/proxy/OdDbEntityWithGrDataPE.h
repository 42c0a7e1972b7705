// The drawing of entities whose own drawing is their stored graphics: the entity base's world
// draw asks the entity's class for this extension and, when the class has one, returns what
// its draw returns. The database module attaches it to proxy entities, RText and SubD meshes.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbEntity;
class OdGiWorldDraw;

class OdDbEntityWithGrDataPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbEntityWithGrDataPE);

  virtual bool draw(const OdDbEntity* entity, OdGiWorldDraw* worldDraw) const = 0;
};
typedef OdSmartPtr<OdDbEntityWithGrDataPE> OdDbEntityWithGrDataPEPtr;

// The object the class's pseudo-constructor makes: draws the entity's stored graphics as PROXYSHOW asks (odDbDrawGrData).
class OdDbEntityWithGrDataPEImpl : public OdDbEntityWithGrDataPE
{
public:
  bool draw(const OdDbEntity* entity, OdGiWorldDraw* worldDraw) const override;
};

// The module's steps: a new extension object (the class's pseudo-constructor) attached to each
// of the three classes, and taken off them (nothing for a class that is not registered).
void odDbAttachGraphicsDataExtensions();
void odDbDetachGraphicsDataExtensions();
