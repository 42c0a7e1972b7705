// OdGsLightNode: the cache node of a light (distant, point, spot or web) that a container draws.
// Besides what an entity node keeps (the light's own recordings), it keeps a copy of the light's
// values as light traits data and the transformation the light was drawn under, so that a view
// that renders lights reads them from the container's light list without opening the light.
#pragma once
#include <memory>
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiLightTraitsData.h"
#include "graphics/gs/OdGsEntityNode.h"

class OdGiDrawable;

class OdGsLightNode : public OdGsEntityNode
{
public:
  KIT_RX_DECLARE(OdGsLightNode);
  // The node of the light in the container (null: none); the light's values are loaded at once
  // (a failed load leaves the node without them).
  OdGsLightNode(OdGsBaseModel* model, OdDbStub* lightId, OdGsContainerNode* container);
  // A copy for another owner: the entity part and the transformation; the values are loaded
  // when they are next asked for.
  OdGsLightNode(const OdGsLightNode& source);
  ~OdGsLightNode() override;
  OdRxObjectPtr clone() const override;

  // The transformation the light was drawn under (the identity at first).
  const OdGeMatrix3d& modelTransform() const { return m_modelTransform; }
  void setModelTransform(const OdGeMatrix3d& transform) { m_modelTransform = transform; }

  // The light's values, loaded when none are held (null: the light did not open). Their kind
  // (lightKind) is the light's drawable type; a web light keeps only its point values unless
  // the model's first view's device renders photometric lights.
  const OdGiLightTraitsData* lightData();
  // The values held now, without loading (null: none).
  const OdGiLightTraitsData* loadedLightData() const { return m_pLightData.get(); }
  // Reads the values from the light again: the light drawable is opened through the model and
  // fills a light traits object of its kind, made through the run-time class (the photometric
  // "2" kinds when the model's first view's device renders photometric lights). OdError
  // eInvalidInput for a drawable that is no light (nothing held then), eNotInitializedYet
  // without the traits class. A light that does not open leaves nothing held.
  void loadLightData();

  // The node is in its container's lights (the container clears it when it goes first).
  bool isListedLight() const { return m_listed; }
  void setListedLight(bool listed) { m_listed = listed; }

  using OdGsEntityNode::invalidate;
  // Values held are read again at once (a failure is not passed on); then what the entity node
  // keeps goes as it does.
  void invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask) override;

private:
  struct DataDeleter
  {
    void operator()(OdGiLightTraitsData* data) const;
  };
  OdGeMatrix3d m_modelTransform;
  std::unique_ptr<OdGiLightTraitsData, DataDeleter> m_pLightData;
  bool m_listed = false;
};
