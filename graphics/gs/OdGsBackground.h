// OdGsBackground: what draws a viewport's background behind its geometry, one class per kind
// (solid colour, gradient, image; ground-plane and sky backgrounds are kept but draw nothing).
// It draws from the background traits a background drawable filled, over the view's viewport
// rectangle in device coordinates: through the device's direct render output when it offers
// the operation, else through the view's own device-coordinate geometry.
#pragma once
#include "runtime/OdRxObject.h"

class OdGiDrawable;
class OdGiRasterImage;
class OdGiDrawableTraits;
class OdGsBaseVectorizeView;
class OdGsPropertiesDirectRenderOutput;

class OdGsBackground : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsBackground);
  // The drawing kinds.
  enum Kind { kSolid = 0, kGradient = 1, kImage = 2, kGroundPlane = 3, kSky = 4 };
  virtual OdInt32 backgroundKind() const = 0;
  // traits: the background traits of the kind, as the drawable filled them.
  virtual void draw(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, const OdGiDrawableTraits& traits,
                    OdGsPropertiesDirectRenderOutput* directOutput) = 0;
};
typedef OdSmartPtr<OdGsBackground> OdGsBackgroundPtr;

class OdGsSolidBackgroundImpl : public OdGsBackground
{
public:
  KIT_RX_DECLARE(OdGsSolidBackgroundImpl);
  OdInt32 backgroundKind() const override { return kSolid; }
  // The viewport filled with the colour.
  void draw(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, const OdGiDrawableTraits& traits,
            OdGsPropertiesDirectRenderOutput* directOutput) override;
};

class OdGsGradientBackgroundImpl : public OdGsBackground
{
public:
  KIT_RX_DECLARE(OdGsGradientBackgroundImpl);
  OdInt32 backgroundKind() const override { return kGradient; }
  // A band from the bottom colour (through the middle one when the band has a height) to the
  // top colour across the viewport, at the horizon and turned by the rotation, with the top
  // and bottom colours filling what lies above and below it.
  void draw(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, const OdGiDrawableTraits& traits,
            OdGsPropertiesDirectRenderOutput* directOutput) override;
};

class OdGsImageBackgroundImpl : public OdGsBackground
{
public:
  KIT_RX_DECLARE(OdGsImageBackgroundImpl);
  OdInt32 backgroundKind() const override { return kImage; }
  // The picture of the file (loaded on the first draw through the view's context; nothing is
  // drawn while it does not load): fitted to the viewport (keeping its pixels square, cropped
  // equally on the long side, when the aspect ratio is kept), or at its offsets and scales in
  // device pixels from the viewport's centre, once or tiled over the viewport.
  void draw(OdGsBaseVectorizeView& view, const OdGiDrawable* drawable, const OdGiDrawableTraits& traits,
            OdGsPropertiesDirectRenderOutput* directOutput) override;

private:
  OdSmartPtr<OdGiRasterImage> m_image;
};

class OdGsGroundPlaneBackgroundImpl : public OdGsBackground
{
public:
  KIT_RX_DECLARE(OdGsGroundPlaneBackgroundImpl);
  OdInt32 backgroundKind() const override { return kGroundPlane; }
  void draw(OdGsBaseVectorizeView&, const OdGiDrawable*, const OdGiDrawableTraits&,
            OdGsPropertiesDirectRenderOutput*) override {}
};

class OdGsSkyBackgroundImpl : public OdGsBackground
{
public:
  KIT_RX_DECLARE(OdGsSkyBackgroundImpl);
  OdInt32 backgroundKind() const override { return kSky; }
  void draw(OdGsBaseVectorizeView&, const OdGiDrawable*, const OdGiDrawableTraits&,
            OdGsPropertiesDirectRenderOutput*) override {}
};
