// OdGiViewportTraits: what a view-like record (viewport or named view) writes when it is asked
// for its attributes: its render setup. Ids are the drawing's stubs.
#pragma once
#include "runtime/color/OdCmEntityColor.h"
#include "runtime/gi/OdGiDrawableTraits.h"

class OdDbStub;

// Each setting is a pair of setter and getter, pure here, so a record can write its setup without
// knowing how the receiver stores it.
class OdGiViewportTraits : public OdGiDrawableTraits
{
public:
  KIT_RX_DECLARE(OdGiViewportTraits);
  virtual void setVisualStyle(OdDbStub* visualStyleId) = 0;
  virtual OdDbStub* visualStyle() const = 0;
  virtual void setSun(OdDbStub* sunId) = 0;
  virtual OdDbStub* sun() const = 0;
  virtual void setBackground(OdDbStub* backgroundId) = 0;
  virtual OdDbStub* background() const = 0;
  virtual bool isDefaultLightingOn() const = 0;
  virtual void setDefaultLightingOn(bool on) = 0;
  virtual OdInt32 defaultLightingType() const = 0;
  virtual void setDefaultLightingType(OdInt32 type) = 0;
  virtual void setAmbientLightColor(const OdCmEntityColor& color) = 0;
  virtual OdCmEntityColor ambientLightColor() const = 0;
  virtual void setBrightness(double brightness) = 0;
  virtual double brightness() const = 0;
  virtual void setContrast(double contrast) = 0;
  virtual double contrast() const = 0;
  virtual void setRenderEnvironment(OdDbStub* environmentId) = 0;
  virtual OdDbStub* renderEnvironment() const = 0;
  virtual void setRenderSettings(OdDbStub* settingsId) = 0;
  virtual OdDbStub* renderSettings() const = 0;
};
typedef OdSmartPtr<OdGiViewportTraits> OdGiViewportTraitsPtr;

// Viewport traits that keep what they are given. Defaults: no ids, default lighting off with
// type 0, black ambient light (a true colour), brightness and contrast 50.
class OdGiViewportTraitsData : public OdGiViewportTraits
{
public:
  // Setters overwrite, so the last call wins, and a null id puts the setting back to its initial
  // state. No setter reads or changes another setting, which leaves the order of calls free.
  void setVisualStyle(OdDbStub* id) override { m_visualStyle = id; }
  OdDbStub* visualStyle() const override { return m_visualStyle; }
  void setSun(OdDbStub* id) override { m_sun = id; }
  OdDbStub* sun() const override { return m_sun; }
  void setBackground(OdDbStub* id) override { m_background = id; }
  OdDbStub* background() const override { return m_background; }
  bool isDefaultLightingOn() const override { return m_defaultLightingOn; }
  // The switch and the type are separate values: turning the lighting off leaves the type as it
  // was, and a type set while the lighting is off is still there when it is turned on.
  void setDefaultLightingOn(bool on) override { m_defaultLightingOn = on; }
  OdInt32 defaultLightingType() const override { return m_defaultLightingType; }
  void setDefaultLightingType(OdInt32 type) override { m_defaultLightingType = type; }
  // Assigned into a member, so the traits do not depend on the caller's colour object after the
  // call.
  void setAmbientLightColor(const OdCmEntityColor& color) override { m_ambient = color; }
  OdCmEntityColor ambientLightColor() const override { return m_ambient; }
  // Stored without clamping, as is the contrast below; code that needs a certain range has to
  // enforce it when it reads the value.
  void setBrightness(double value) override { m_brightness = value; }
  double brightness() const override { return m_brightness; }
  void setContrast(double value) override { m_contrast = value; }
  double contrast() const override { return m_contrast; }
  void setRenderEnvironment(OdDbStub* id) override { m_environment = id; }
  OdDbStub* renderEnvironment() const override { return m_environment; }
  void setRenderSettings(OdDbStub* id) override { m_settings = id; }
  OdDbStub* renderSettings() const override { return m_settings; }

private:
  // The stubs are borrowed: the type is only declared here, and the class neither looks into them
  // nor deletes them. Holding an id in these traits does not keep the object behind it alive.
  OdDbStub* m_visualStyle = nullptr;
  OdDbStub* m_sun = nullptr;
  OdDbStub* m_background = nullptr;
  bool m_defaultLightingOn = false;
  OdInt32 m_defaultLightingType = 0;
  OdCmEntityColor m_ambient{0, 0, 0};
  double m_brightness = 50.0;
  double m_contrast = 50.0;
  OdDbStub* m_environment = nullptr;
  OdDbStub* m_settings = nullptr;
};
