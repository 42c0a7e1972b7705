// OdGsViewportProperties: the root of a view's properties. It keeps the render setup its
// viewport object (a viewport entity or a view record) delivers as viewport traits, and one
// member properties object for each setting that names another object: background, visual
// style, render environment and render settings. Members whose class is not registered (the
// background and render kinds are not drawn by this system) are not made.
#pragma once
#include <memory>
#include "graphics/gs/OdGsProperties.h"
#include "runtime/color/OdCmEntityColor.h"

class OdGiViewportTraits;

class OdGsViewportProperties : public OdGsProperties
{
public:
  KIT_RX_DECLARE(OdGsViewportProperties);
  // The viewport's render setup as its traits delivered it.
  struct Record
  {
    OdDbStub* background = nullptr;
    bool defaultLightingOn = false;
    OdInt32 defaultLightingType = 0;
    OdCmEntityColor ambientLightColor{0, 0, 0};
    double brightness = 50.0;
    double contrast = 50.0;
    OdDbStub* renderEnvironment = nullptr;
    OdDbStub* renderSettings = nullptr;
    OdDbStub* visualStyle = nullptr;
    void read(const OdGiViewportTraits& traits);
    // Every field equal (the doubles exactly).
    bool operator==(const Record& other) const;
  };

  int propertiesType() const override { return kViewport; }
  // Itself for kViewport; the member of kBackground, kVisualStyle, kRenderEnvironment or
  // kRenderSettings (null when absent); null for anything else.
  OdGsPropertiesPtr propertiesForType(int type) const override;
  // Only with kViewport in flags: a new or changed viewport is read again (members dropped);
  // then, when the viewport can be reopened, each member named in flags follows its id.
  void update(const OdGiDrawable* drawable, OdGsView* view, int flags) override;
  // The members of the kinds in flags apply themselves to the view; a background is not
  // drawn while the context generates a plot, nor an image background for a viewport entity.
  void display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput, int flags) override;

  // The record kept, or null.
  const Record* record() const { return m_pRecord.get(); }
  // Nothing is kept, no drawable is bound, or the drawable now delivers other values.
  bool hasChanged() const;

protected:
  OdGsViewportProperties();
  ~OdGsViewportProperties() override;

private:
  // The drawable's record now. OdError 254 without the viewport traits class.
  static Record readRecord(const OdGiDrawable* drawable);
  void clear();
  OdGsPropertiesPtr& member(int type);
  std::unique_ptr<Record> m_pRecord;
  OdGsPropertiesPtr m_background;
  OdGsPropertiesPtr m_visualStyle;
  OdGsPropertiesPtr m_renderEnvironment;
  OdGsPropertiesPtr m_renderSettings;
};
typedef OdSmartPtr<OdGsViewportProperties> OdGsViewportPropertiesPtr;
