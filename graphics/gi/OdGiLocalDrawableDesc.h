// OdGiLocalDrawableDesc: a level of the vectorizer's stack of drawables, linked while it lives on
// the stack of the drawing (or selecting) operation: made, it becomes the top with the previous
// top as its parent; gone, it gives the top back. Every level of the stack is one of these, so
// the stack is also the path from the top drawable down.
#pragma once
#include "graphics/gi/OdGiDrawableDesc.h"
#include "graphics/gi/OdGiPathNode.h"
#include "runtime/gi/OdGiDrawable.h"

class OdGiLocalDrawableDesc : public OdGiPathNode, public OdGiDrawableDesc
{
public:
  // top: the variable that holds the top of the stack. persistentId: the drawable's object id
  // when it is persistent, else null.
  OdGiLocalDrawableDesc(OdGiDrawableDesc*& top, OdDbStub* persistentId, const OdGiDrawable* drawable) : m_top(top)
  {
    pParent = top;
    pTransientDrawable = drawable;
    persistId = persistentId;
    top = this;
  }
  // The level of a drawable, named by its id when it is persistent.
  OdGiLocalDrawableDesc(OdGiDrawableDesc*& top, const OdGiDrawable* drawable)
      : OdGiLocalDrawableDesc(top, drawable->isPersistent() ? drawable->id() : nullptr, drawable)
  {
  }
  ~OdGiLocalDrawableDesc() override { m_top = pParent; }
  OdGiLocalDrawableDesc(const OdGiLocalDrawableDesc&) = delete;
  OdGiLocalDrawableDesc& operator=(const OdGiLocalDrawableDesc&) = delete;

  const OdGiPathNode* parent() const override { return static_cast<OdGiLocalDrawableDesc*>(pParent); }
  OdDbStub* persistentDrawableId() const override { return persistId; }
  const OdGiDrawable* transientDrawable() const override { return pTransientDrawable; }
  OdGsMarker selectionMarker() const override { return m_marker; }

  OdGsMarker m_marker = -1;   // the marker in force when the next level was drawn

private:
  OdGiDrawableDesc*& m_top;
};
