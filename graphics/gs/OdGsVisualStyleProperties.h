// OdGsVisualStyleProperties: the visual style a view (or a graphics model) draws with, as the
// visual-style drawable delivered it when asked for its attributes; kept until the drawable
// changes or another one is given.
#pragma once
#include "graphics/gs/OdGsProperties.h"
#include "runtime/gi/OdGiVisualStyle.h"

class OdGsVisualStyleProperties : public OdGsProperties
{
public:
  KIT_RX_DECLARE(OdGsVisualStyleProperties);
  int propertiesType() const override { return kVisualStyle; }
  // Itself for kVisualStyle, else null.
  OdGsPropertiesPtr propertiesForType(int type) const override;
  // Only with kVisualStyle in flags: a new or changed drawable is read again.
  void update(const OdGiDrawable* drawable, OdGsView* view, int flags) override;
  // With kVisualStyle in flags and a style kept: the view applies it.
  void display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput, int flags) override;

  // A style is kept (possibly none delivered).
  bool isCached() const { return m_cached; }
  // The description kept, or null.
  const OdGiVisualStyle* visualStyle() const { return m_pStyle.get(); }
  // Keeps this description (a model's own style); null forgets what was kept.
  void setVisualStyle(const OdGiVisualStyle* style);
  // Nothing is kept, no drawable is bound, or the drawable now delivers another description.
  bool hasChanged() const;

protected:
  OdGsVisualStyleProperties();
  ~OdGsVisualStyleProperties() override;

private:
  // The description the drawable delivers now (null: none). OdError 254 without the traits class.
  static OdGiVisualStylePtr readStyle(const OdGiDrawable* drawable);
  bool m_cached = false;
  OdGiVisualStylePtr m_pStyle;
};
typedef OdSmartPtr<OdGsVisualStyleProperties> OdGsVisualStylePropertiesPtr;
