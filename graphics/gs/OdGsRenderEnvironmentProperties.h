// OdGsRenderEnvironmentProperties: the render-environment member of a view's properties: the
// fog settings and environment texture its drawable gives, kept until the drawable or its
// values change. It draws nothing.
#pragma once
#include <memory>
#include "graphics/gi/OdGiRenderSettingsTraitsData.h"
#include "graphics/gs/OdGsProperties.h"

class OdGsRenderEnvironmentProperties : public OdGsProperties
{
public:
  KIT_RX_DECLARE(OdGsRenderEnvironmentProperties);
  int propertiesType() const override { return kRenderEnvironment; }
  // Itself for kRenderEnvironment, else null.
  OdGsPropertiesPtr propertiesForType(int type) const override;
  // Only with kRenderEnvironment in flags: a new or changed drawable is read again. OdError 254
  // without the environment traits class.
  void update(const OdGiDrawable* drawable, OdGsView* view, int flags) override;
  void display(OdGsBaseVectorizeView*, OdGsPropertiesDirectRenderOutput*, int) override {}

  // The record kept, or null.
  const OdGiRenderEnvironmentTraitsData* record() const { return m_pRecord.get(); }
  // Nothing is kept or bound, or the drawable now gives other values (its texture compared by
  // the textures' own equality).
  bool hasChanged() const;

protected:
  OdGsRenderEnvironmentProperties();
  ~OdGsRenderEnvironmentProperties() override;

private:
  std::unique_ptr<OdGiRenderEnvironmentTraitsData> m_pRecord;
};
typedef OdSmartPtr<OdGsRenderEnvironmentProperties> OdGsRenderEnvironmentPropertiesPtr;
