// OdDbEntityDrawable: an entity handed to a draw context as a nested drawable. Entities are
// not drawables themselves; owners that draw other entities (a block reference its block's
// entities and its attributes) wrap each one for the nested draw, so that the context saves
// and restores its traits around it and the explode collector can tell which entity it got.
// Internal to database/.
#pragma once
#include <typeinfo>
#include "database/entities/OdDbDrawnBounds.h"
#include "database/entities/OdDbEntity.h"
#include "database/objects/render/OdDbLight.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

class OdDbEntityDrawable : public OdGiDrawable
{
public:
  // The entity is borrowed: it stays open for read while the wrapper is drawn.
  explicit OdDbEntityDrawable(const OdDbEntity* entity) : m_entity(entity) {}
  // Lives on the stack: references are not counted.
  void addRef() override {}
  void release() override {}

  bool isPersistent() const override { return !m_entity->objectId().isNull(); }
  OdDbStub* id() const override
  {
    const OdDbObjectId id = m_entity->objectId();
    return id.isNull() ? nullptr : id.stub();
  }
  void setGsNode(OdGsCache* gsNode) override { m_gsNode = gsNode; }
  OdGsCache* gsNode() const override { return m_gsNode; }
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override { return m_entity->setAttributes(traits); }
  // A light tells its light type, as the drawing context's drawables do; other entities 0.
  OdUInt32 drawableType() const override
  {
    // The class tree says first whether the entity is a light: the cast is the slow part.
    const OdDbLight* light =
        m_entity->isA()->inheritsFrom(OdDbLight::desc()) ? dynamic_cast<const OdDbLight*>(m_entity) : nullptr;
    return light ? OdUInt32(light->lightType()) : 0;
  }
  bool worldDraw(OdGiWorldDraw* worldDraw) const override { return m_entity->worldDraw(worldDraw); }
  // Told for plain curves only (odDbDrawnWithin); asked of entities at the top of a space.
  bool drawnWithin(OdGeExtents3d& box, unsigned& metAxes) const override
  {
    return odDbDrawnWithin(m_entity, box, metAxes);
  }
  void viewportDraw(OdGiViewportDraw* viewportDraw) const override { m_entity->viewportDraw(viewportDraw); }

  // The entity of a wrapper; null for any other drawable. (A wrapper is told by its type first:
  // the cast is the slow part, and every drawable drawn into a DWF is asked.)
  static const OdDbEntity* entityOf(const OdGiDrawable* drawable)
  {
    if (drawable && typeid(*drawable) == typeid(OdDbEntityDrawable))
      return static_cast<const OdDbEntityDrawable*>(drawable)->m_entity;
    const OdDbEntityDrawable* wrapper = dynamic_cast<const OdDbEntityDrawable*>(drawable);
    return wrapper ? wrapper->m_entity : nullptr;
  }

private:
  const OdDbEntity* m_entity;
  OdGsCache* m_gsNode = nullptr;  // not counted
};
