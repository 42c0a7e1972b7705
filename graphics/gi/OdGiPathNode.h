// OdGiPathNode: one level of the path from the top drawable to the one being drawn.
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdGiDrawable;

class OdGiPathNode
{
public:
  virtual ~OdGiPathNode() = default;
  // The level above, or null at the top (borrowed).
  virtual const OdGiPathNode* parent() const = 0;
  // The object id of the drawable, or null for a transient one.
  virtual OdDbStub* persistentDrawableId() const = 0;
  virtual const OdGiDrawable* transientDrawable() const = 0;
  virtual OdGsMarker selectionMarker() const = 0;
};
