// OdGiModelTransformPush: a model transform pushed on a geometry while the guard lives (none when
// `push` is false), popped on every way out, or earlier by pop().
#pragma once
#include "graphics/gi/OdGiGeometry.h"

class OdGiModelTransformPush
{
public:
  OdGiModelTransformPush(OdGiGeometry& geometry, const OdGeMatrix3d& xfm, bool push = true)
      : m_geometry(geometry), m_pushed(push)
  {
    if (push) geometry.pushModelTransform(xfm);
  }
  ~OdGiModelTransformPush() { pop(); }
  OdGiModelTransformPush(const OdGiModelTransformPush&) = delete;
  OdGiModelTransformPush& operator=(const OdGiModelTransformPush&) = delete;
  // The transform is popped now, and not again when the guard goes.
  void pop()
  {
    if (!m_pushed) return;
    m_pushed = false;
    m_geometry.popModelTransform();
  }

private:
  OdGiGeometry& m_geometry;
  bool m_pushed;
};
