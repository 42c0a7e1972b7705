// OdGsBackgroundProperties: the background member of a view's properties. The update pass lets
// the background drawable fill the background traits of its kind and keeps them with the
// drawing object of that kind; the display pass draws it behind the view's geometry unless
// the view's visual style turns backgrounds off.
#pragma once
#include "graphics/gs/OdGsBackground.h"
#include "graphics/gs/OdGsProperties.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdGsBackgroundProperties : public OdGsProperties
{
public:
  KIT_RX_DECLARE(OdGsBackgroundProperties);
  // Drawable types of the backgrounds.
  enum { kSolidType = 5, kGradientType = 6, kImageType = 7, kGroundPlaneType = 8, kSkyType = 11 };

  int propertiesType() const override { return kBackground; }
  // Itself for kBackground, else null.
  OdGsPropertiesPtr propertiesForType(int type) const override;
  // Only with kBackground in flags: a new or changed drawable is read again. OdError 5 for a
  // drawable of another type, 254 when its traits or drawing class is not registered.
  void update(const OdGiDrawable* drawable, OdGsView* view, int flags) override;
  // Only with kBackground in flags and unless the view's visual style hides backgrounds.
  void display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput, int flags) override;

  // The traits as the drawable filled them, or null.
  const OdGiDrawableTraits* backgroundData() const { return m_data.get(); }
  const OdGsBackground* background() const { return m_background.get(); }
  // Nothing is kept or bound, or the drawable now gives other values.
  bool hasChanged() const;

protected:
  OdGsBackgroundProperties();
  ~OdGsBackgroundProperties() override;

private:
  OdGiDrawableTraitsPtr m_data;
  OdGsBackgroundPtr m_background;
};
typedef OdSmartPtr<OdGsBackgroundProperties> OdGsBackgroundPropertiesPtr;
