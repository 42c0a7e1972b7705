// Test support: the kit started with the graphics interfaces, and the traits interfaces of
// lights, backgrounds and render settings registered as the database module's start does, so
// that traits objects made by class name can be cast to them.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "graphics/gi/OdGiBackgroundTraitsImpl.h"
#include "graphics/gi/OdGiLightTraitsImpl.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "runtime/OdRxClass.h"
#include "tests/graphics/GraphicsTestSupport.h"

class RenderTraitsScope : public ::testing::Test
{
protected:
  void SetUp() override
  {
    kit.reset(new GraphicsKitScope);
    for (const Interface& i : kInterfaces)
      if (!i.desc()) i.init(), m_registered.push_back(i);
  }
  void TearDown() override
  {
    for (auto i = m_registered.rbegin(); i != m_registered.rend(); ++i) i->uninit();
    m_registered.clear();
    kit.reset();
  }
  // A new traits object made through the class the graphics system registered.
  template <class T>
  OdSmartPtr<T> made()
  {
    OdRxClass* cls = T::desc();
    if (!cls) {
      ADD_FAILURE() << "not registered";
      return OdSmartPtr<T>();
    }
    OdRxObjectPtr object = cls->createInstance();
    EXPECT_EQ(1, object->numRefs());
    return T::castFrom(object.get());
  }

private:
  struct Interface
  {
    OdRxClass* (*desc)();
    void (*init)();
    void (*uninit)();
  };
#define TRAITS_INTERFACE(Class) {&Class::desc, &Class::rxInit, &Class::rxUninit}
  const std::vector<Interface> kInterfaces = {
      TRAITS_INTERFACE(OdGiLightTraits),
      TRAITS_INTERFACE(OdGiStandardLightTraits),
      TRAITS_INTERFACE(OdGiPointLightTraits),
      TRAITS_INTERFACE(OdGiSpotLightTraits),
      TRAITS_INTERFACE(OdGiDistantLightTraits),
      TRAITS_INTERFACE(OdGiPointLightTraits2),
      TRAITS_INTERFACE(OdGiSpotLightTraits2),
      TRAITS_INTERFACE(OdGiDistantLightTraits2),
      TRAITS_INTERFACE(OdGiWebLightTraits),
      TRAITS_INTERFACE(OdGiSolidBackgroundTraits),
      TRAITS_INTERFACE(OdGiGradientBackgroundTraits),
      TRAITS_INTERFACE(OdGiImageBackgroundTraits),
      TRAITS_INTERFACE(OdGiGroundPlaneBackgroundTraits),
      TRAITS_INTERFACE(OdGiSkyBackgroundTraits),
      TRAITS_INTERFACE(OdGiRenderSettingsTraits),
      TRAITS_INTERFACE(OdGiMentalRayRenderSettingsTraits),
      TRAITS_INTERFACE(OdGiRenderEnvironmentTraits),
  };
#undef TRAITS_INTERFACE
  std::vector<Interface> m_registered;
  std::unique_ptr<GraphicsKitScope> kit;
};
