// OdGiTransformPushed: a model transform pushed on a geometry for the life of a draw, popped on
// every way out of it (a nested drawable that throws among them).
#pragma once
#include "graphics/gi/OdGiGeometry.h"

// A model transform pushed while the guard lives (none when `push` is false), popped on every
// way out, or earlier by pop().
class OdGiTransformPushed
{
public:
  OdGiTransformPushed(OdGiGeometry& geometry, const OdGeMatrix3d& xform, bool push = true)
      : m_geometry(geometry), m_pushed(push)
  {
    if (push) geometry.pushModelTransform(xform);
  }
  ~OdGiTransformPushed() { pop(); }
  OdGiTransformPushed(const OdGiTransformPushed&) = delete;
  OdGiTransformPushed& operator=(const OdGiTransformPushed&) = delete;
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
