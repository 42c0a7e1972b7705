// OdGiClipPushed: a clip boundary pushed on a geometry for the life of a draw, popped on every
// way out of it (a nested drawable that throws among them).
#pragma once
#include "graphics/gi/OdGiGeometry.h"

// The clip boundary pushed just before the guard was made (when `pushed`), popped on every way out.
class OdGiClipPushed
{
public:
  OdGiClipPushed(OdGiGeometry& geometry, bool pushed) : m_geometry(geometry), m_pushed(pushed) {}
  ~OdGiClipPushed()
  {
    if (m_pushed) m_geometry.popClipBoundary();
  }
  OdGiClipPushed(const OdGiClipPushed&) = delete;
  OdGiClipPushed& operator=(const OdGiClipPushed&) = delete;

private:
  OdGiGeometry& m_geometry;
  bool m_pushed;
};
