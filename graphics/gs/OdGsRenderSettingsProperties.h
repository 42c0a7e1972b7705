// OdGsRenderSettingsProperties: the render-settings member of a view's properties: every value
// of the mental-ray render settings its drawable gives, kept until the drawable or a value
// changes. When the settings' extra flag (the diagnostic background) is on, its display draws
// an 8 by 8 checker of five colours over the viewport.
#pragma once
#include <memory>
#include "graphics/gi/OdGiRenderSettingsTraitsData.h"
#include "graphics/gs/OdGsProperties.h"

class OdGsRenderSettingsProperties : public OdGsProperties
{
public:
  KIT_RX_DECLARE(OdGsRenderSettingsProperties);
  int propertiesType() const override { return kRenderSettings; }
  // Itself for kRenderSettings, else null.
  OdGsPropertiesPtr propertiesForType(int type) const override;
  // Only with kRenderSettings in flags: a new or changed drawable is read again. OdError 254
  // without the mental-ray traits class.
  void update(const OdGiDrawable* drawable, OdGsView* view, int flags) override;
  // Only with kRenderSettings in flags: the checker, when the diagnostic background is on.
  void display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput, int flags) override;

  // The record kept, or null.
  const OdGiMentalRayRenderSettingsTraitsData* record() const { return m_pRecord.get(); }
  // Nothing is kept or bound, or the drawable now gives another value.
  bool hasChanged() const;

protected:
  OdGsRenderSettingsProperties();
  ~OdGsRenderSettingsProperties() override;

private:
  std::unique_ptr<OdGiMentalRayRenderSettingsTraitsData> m_pRecord;
};
typedef OdSmartPtr<OdGsRenderSettingsProperties> OdGsRenderSettingsPropertiesPtr;
