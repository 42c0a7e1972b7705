// OdGsModel: the graphics cache of drawables that views share; what an entity tells it.
#pragma once
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdRxObject.h"

class OdGiDrawable;
class OdGiPathNode;
class OdGsView;

class OdGsModel : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsModel);
  // Highlights (or unhighlights) the sub-entity at the end of the path; null view: every view.
  virtual void highlight(const OdGiPathNode& path, bool on = true, const OdGsView* view = nullptr) = 0;
  // The drawable changed (moved, among others) within its parent.
  virtual void onModified(OdGiDrawable* modified, OdGiDrawable* parent) = 0;
  virtual void onModified(OdGiDrawable* modified, OdDbStub* parentId) = 0;
};
typedef OdSmartPtr<OdGsModel> OdGsModelPtr;
