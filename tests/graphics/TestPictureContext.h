// Test support: a drawing context whose picture loader gives one blue test image for one file
// name (and nothing for any other), counting the loads and keeping the last search hint.
#pragma once
#include "graphics/gi/OdGiRasterImageLoaderPE.h"
#include "runtime/OdRxObjectImpl.h"
#include "tests/graphics/GraphicsTestSupport.h"
#include "tests/graphics/TestRasterImage.h"

class TestPictureLoader : public OdGiRasterImageLoaderPE
{
public:
  OdString name;
  OdUInt32 width = 2, height = 2;
  mutable int loads = 0;
  mutable OdUInt32 lastHint = 0;
  OdSmartPtr<OdGiRasterImage> loadRasterImage(const OdString& fileName, OdRxObject*, OdUInt32 hint) const override
  {
    ++loads;
    lastHint = hint;
    if (fileName != name) return OdSmartPtr<OdGiRasterImage>();
    OdSmartPtr<TestRasterImage> image = OdRxObjectImpl<TestRasterImage>::createObject();
    image->w = width;
    image->h = height;
    image->fill([](OdUInt32, OdUInt32, OdUInt8* bgr) { bgr[0] = 255; });
    return OdSmartPtr<OdGiRasterImage>(image.get());
  }
};

class TestPictureContext : public TestGiContext
{
public:
  mutable OdStaticRxObject<TestPictureLoader> loader;
  TestPictureContext(const OdChar* name, OdUInt32 width, OdUInt32 height)
  {
    loader.name = name;
    loader.width = width;
    loader.height = height;
  }
  OdRxObject* queryProtocol(const OdRxClass* cls) const override
  {
    if (cls && cls == OdGiRasterImageLoaderPE::desc()) {
      loader.addRef();
      return &loader;
    }
    return TestGiContext::queryProtocol(cls);
  }
};
