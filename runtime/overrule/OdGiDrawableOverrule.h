// OdGiDrawableOverrule: the overrule kind of the drawing operations of drawables. Each operation of
// the base forwards to the next overrule of the chain being dispatched, or finally to the
// drawable's own operation; a derived overrule forwards by calling the base.
#pragma once
#include "runtime/overrule/OdRxOverrule.h"

class OdGiDrawable;
class OdGiDrawableTraits;
class OdGiViewportDraw;
class OdGiWorldDraw;

class OdGiDrawableOverrule : public OdRxOverrule
{
public:
  KIT_RX_DECLARE(OdGiDrawableOverrule);
  virtual OdUInt32 setAttributes(const OdGiDrawable* subject, OdGiDrawableTraits* traits);
  virtual bool worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* worldDraw);
  virtual void viewportDraw(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw);
  virtual OdUInt32 viewportDrawFlags(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw);
};
