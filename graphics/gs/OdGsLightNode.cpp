// OdGsLightNode: a light's cache node and the copy of its values.
#include "graphics/gs/OdGsLightNode.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsContainerNode.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/gi/OdGiDrawable.h"

KIT_RX_DEFINE(OdGsLightNode, OdGsEntityNode);

namespace
{
// A traits object of the class, filled by the drawable.
template <class Traits>
OdSmartPtr<Traits> filledTraits(OdRxClass* cls, const OdGiDrawable& drawable)
{
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdSmartPtr<Traits> traits = Traits::castFrom(made.get());
  if (traits.isNull()) throw OdError(eNotInitializedYet);
  drawable.setAttributes(traits.get());
  return traits;
}

// The point values of a light record into another point record (of the web kind, whose kind
// code stays).
void copyPointValues(const OdGiPointLightTraitsData& from, OdGiPointLightTraitsData& to)
{
  to.setOn(from.isOn());
  to.setIntensity(from.intensity());
  to.setLightColor(from.lightColor());
  to.setShadowParameters(from.shadowParameters());
  to.setPhysicalIntensity(from.physicalIntensity());
  to.setLampColor(from.lampColor());
  to.setPosition(from.position());
  to.setAttenuation(from.attenuation());
  to.setHasTarget(from.hasTarget());
  to.setTargetLocation(from.targetLocation());
}

// The values of the light's kind as a traits object of class Extended or Basic fills them.
template <class Data, class Extended, class Basic>
void loadKind(bool extended, const OdGiDrawable& drawable, Data& data)
{
  if (extended)
    data = filledTraits<Extended>(Extended::desc(), drawable)->data();
  else
    data = filledTraits<Basic>(Basic::desc(), drawable)->data();
}
}  // namespace

void OdGsLightNode::DataDeleter::operator()(OdGiLightTraitsData* data) const
{
  // The records have no common destructor: each goes as its kind.
  switch (data->lightKind()) {
    case OdGiLightTraitsData::kDistantLight: delete static_cast<OdGiDistantLightTraitsData*>(data); break;
    case OdGiLightTraitsData::kSpotLight: delete static_cast<OdGiSpotLightTraitsData*>(data); break;
    case OdGiLightTraitsData::kWebLight: delete static_cast<OdGiWebLightTraitsData*>(data); break;
    default: delete static_cast<OdGiPointLightTraitsData*>(data); break;
  }
}

OdGsLightNode::OdGsLightNode(OdGsBaseModel* model, OdDbStub* lightId, OdGsContainerNode* container)
    : OdGsEntityNode(model, lightId, container)
{
  // A light whose values do not load still has its node (it draws as any entity); asked for
  // its values, it tries again.
  try {
    loadLightData();
  } catch (const OdError&) {
  }
}

OdGsLightNode::OdGsLightNode(const OdGsLightNode& source)
    : OdGsEntityNode(source), m_modelTransform(source.m_modelTransform)
{
}

OdGsLightNode::~OdGsLightNode()
{
  if (m_listed && container()) container()->removeLight(this);
}

OdRxObjectPtr OdGsLightNode::clone() const { return OdRxObjectPtr(new OdGsLightNode(*this)); }

const OdGiLightTraitsData* OdGsLightNode::lightData()
{
  if (!m_pLightData) loadLightData();
  return m_pLightData.get();
}

void OdGsLightNode::loadLightData()
{
  m_pLightData.reset();
  OdGsBaseModel* model = baseModel();
  OdGiDrawablePtr drawable = model ? model->openDrawable(drawableId()) : OdGiDrawablePtr();
  if (drawable.isNull()) return;
  const bool extended = model->rendersPhotometricLights();
  // The record is held from the start: a traits class that is missing leaves it as made.
  switch (drawable->drawableType()) {
    case OdGiLightTraitsData::kDistantLight: {
      auto* data = new OdGiDistantLightTraitsData;
      m_pLightData.reset(data);
      loadKind<OdGiDistantLightTraitsData, OdGiDistantLightTraits2Impl, OdGiDistantLightTraitsImpl>(extended, *drawable,
                                                                                                    *data);
      break;
    }
    case OdGiLightTraitsData::kPointLight: {
      auto* data = new OdGiPointLightTraitsData;
      m_pLightData.reset(data);
      loadKind<OdGiPointLightTraitsData, OdGiPointLightTraits2Impl, OdGiPointLightTraitsImpl>(extended, *drawable, *data);
      break;
    }
    case OdGiLightTraitsData::kSpotLight: {
      auto* data = new OdGiSpotLightTraitsData;
      m_pLightData.reset(data);
      loadKind<OdGiSpotLightTraitsData, OdGiSpotLightTraits2Impl, OdGiSpotLightTraitsImpl>(extended, *drawable, *data);
      break;
    }
    case OdGiLightTraitsData::kWebLight: {
      auto* data = new OdGiWebLightTraitsData;
      m_pLightData.reset(data);
      if (extended)
        *data = filledTraits<OdGiWebLightTraitsImpl>(OdGiWebLightTraitsImpl::desc(), *drawable)->data();
      else
        copyPointValues(filledTraits<OdGiPointLightTraitsImpl>(OdGiPointLightTraitsImpl::desc(), *drawable)->data(),
                        *data);
      break;
    }
    default: throw OdError(eInvalidInput);
  }
}

void OdGsLightNode::invalidate(OdGsContainerNode* parent, const void* view, OdUInt32 mask)
{
  // A light that no longer loads keeps what the failed load left; the recordings go anyway.
  if (m_pLightData) try {
      loadLightData();
    } catch (const OdError&) {
    }
  OdGsEntityNode::invalidate(parent, view, mask);
}
