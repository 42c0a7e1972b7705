// OdTrueTypeFontWin: one character drawn into a conveyor sink or a draw context, measured, and
// strings shaped. Coordinates are face units; the advance grows by the tracking term.
#include <vector>

#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "fonts/truetype/OdTtfGdiState.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"

namespace {
// The sink's capability bit: the whole character is offered with its box.
const OdInt32 kWantsBox = 0x2;

// A factor of 1 adds nothing; 1.5 with an average width of 600 adds 300 face units, and a factor
// below 1 draws the characters together.
double trackingTerm(const OdCharDrawProps& props, double averageWidth)
{
  return (props.trackingFactor - 1.0) * averageWidth;
}
}  // namespace

// Has glyphFor prepare the glyph, then works from the cached copy under the font's lock. A control
// character returns at once with advance untouched, unless the face needs reordering.
OdResult OdTrueTypeFontWin::emitCharGeometry(OdUInt16 character, OdGePoint2d& advance, OdGiConveyorGeometry* sink,
                                             const OdCharDrawProps& props)
{
  OdMutexAutoLock hold(m_lock);
  if (character < 32 && !needsReordering()) return eOk;
  OdGeBoundBlock3d scratch;
  glyphFor(character, advance, scratch, props);
  // What glyphFor put into advance is dropped, so a character with no cached glyph advances by the
  // tracking term alone.
  advance.set(0.0, 0.0);
  const OdTtfGlyph* glyph = cachedGlyph(character);
  if (glyph) {
    advance = glyph->advance;
    if (sink) {
      const OdInt32 mask = sink->boundsTestLevel();
      bool taken = false;
      // The sink is asked only when its bounds test level is not 0. If it answers true the shell
      // is left out, but the underline and overline below are still sent.
      if (mask != 0)
        taken = sink->testBounds(OdInt32(character), OdGePoint3d(0.0, 0.0, 0.0),
                                 (mask & kWantsBox) ? &glyph->box : nullptr);
      if (!taken) emitGlyphShell(*glyph, sink, props);
    }
  }
  advance.x += trackingTerm(props, m_averageWidth);
  if (sink && glyph) {
    OdGePoint3d line[2];
    if (props.flags & OdCharDrawProps::kUnderline) {
      line[0].set(0.0, m_below, 0.0);
      // The advance already holds the tracking term here, so the lines of characters placed one
      // advance apart meet without gaps.
      line[1].set(advance.x, m_below, 0.0);
      sink->emitPolyline(2, line, nullptr, nullptr, -1);
    }
    if (props.flags & OdCharDrawProps::kOverline) {
      line[0].set(0.0, m_ascent, 0.0);
      line[1].set(advance.x, m_ascent, 0.0);
      sink->emitPolyline(2, line, nullptr, nullptr, -1);
    }
  }
  return eOk;
}

// Sends the filled shape and, for simulated bold, each contour again as a polyline over it. The
// face list is used as the glyph holds it; without kPlainShell an empty list sends no shell.
void OdTrueTypeFontWin::emitGlyphShell(const OdTtfGlyph& glyph, OdGiConveyorGeometry* sink,
                                       const OdCharDrawProps& props)
{
  if (glyph.outline.numContours() == 0) return;
  const OdGePoint3d* points = glyph.outline.points().getPtr();
  const OdInt32 faceListSize = OdInt32(glyph.faceList.length());
  const OdInt32* faceList = glyph.faceList.getPtr();
  const bool withTypes = !glyph.pathTypes.isEmpty();
  auto send = [&](const OdGiFaceData* faceData) {
    if (withTypes)
      sink->emitTrueTypeOutline(glyph.vertexCount, points, faceListSize, faceList, glyph.pathTypes.getPtr(), faceData);
    else
      sink->emitShell(glyph.vertexCount, points, faceListSize, faceList, nullptr, faceData, nullptr);
  };
  if (props.flags & OdCharDrawProps::kPlainShell) {
    send(nullptr);
  } else if (faceListSize > 0) {
    // One +Z normal for each contour. The vector must stay in scope until send returns, because
    // faceData is given its bare pointer.
    std::vector<OdGeVector3d> normals(size_t(glyph.outline.numContours()), OdGeVector3d::kZAxis);
    OdGiFaceData faceData;
    faceData.setNormals(normals.data());
    send(&faceData);
  }
  if (m_simulateBold) {
    const OdArray<OdInt32>& counts = glyph.outline.counts();
    const OdGePoint3d* p = points;
    const OdUInt8* types = withTypes ? glyph.pathTypes.getPtr() : nullptr;
    std::vector<OdGePoint3d> flat;
    for (OdInt32 n : counts) {
      if (!types) {
        sink->emitPolyline(n, p, nullptr, nullptr, -1);
      } else {
        // The contour's stroke follows its curves (their control points are off the outline).
        flat.clear();
        for (OdInt32 i = 0; i < n; ++i) {
          // Type 4, with or without bit 0, marks the first of three points that finish a cubic:
          // two control points and the end point. The curve starts at the last point already in
          // flat, so a contour cannot begin with one.
          if ((types[i] & ~1u) == 4 && i + 2 < n && !flat.empty()) {
            const OdGePoint3d a = flat.back(), b = p[i], c = p[i + 1], d = p[i + 2];
            const int kSteps = 8;
            for (int k = 1; k <= kSteps; ++k) {
              const double t = double(k) / kSteps, u = 1.0 - t;
              // The Bernstein weights add up to 1: at k = 4, t is 0.5 and they are 0.125, 0.375,
              // 0.375 and 0.125. At k = 8 only d counts, so the curve ends exactly on its end
              // point.
              const double wa = u * u * u, wb = 3.0 * u * u * t, wc = 3.0 * u * t * t, wd = t * t * t;
              flat.push_back(OdGePoint3d(wa * a.x + wb * b.x + wc * c.x + wd * d.x,
                                         wa * a.y + wb * b.y + wc * c.y + wd * d.y,
                                         wa * a.z + wb * b.z + wc * c.z + wd * d.z));
            }
            // Together with the loop's own step this passes all three points of the curve.
            i += 2;
          } else {
            flat.push_back(p[i]);
          }
        }
        sink->emitPolyline(OdInt32(flat.size()), flat.data(), nullptr, nullptr, -1);
        // The types run parallel to the points, so both pointers must move on by the same contour
        // length.
        types += n;
      }
      p += n;
    }
  }
}

// Draws through a draw context and, unlike emitCharGeometry, returns the result of glyphFor. The
// box that glyphFor fills goes to m_drawExtents.
OdResult OdTrueTypeFontWin::drawChar(OdUInt16 character, OdGePoint2d& advance, OdGiCommonDraw* draw,
                                     const OdCharDrawProps& props)
{
  OdMutexAutoLock hold(m_lock);
  if (character < 32 && !needsReordering()) return eOk;
  const OdResult result = glyphFor(character, advance, m_drawExtents, props);
  advance.set(0.0, 0.0);
  OdTtfGlyph* glyph = nullptr;
  if (m_gdiState) {
    // The cache is searched directly because drawGlyphShell needs a glyph it can change: it may
    // have to build the face list.
    auto found = m_gdiState->glyphCache.find(character);
    if (found != m_gdiState->glyphCache.end()) glyph = found->second.get();
  }
  if (glyph && draw) {
    if (draw->regenType() != kOdGiForExtents) {
      drawGlyphShell(*glyph, draw);
      drawTextLines(glyph->advance.x, draw, props);
    } else if (glyph->outline.numContours() > 0) {
      // For extents the box is all that matters, so its diagonal stands for the whole outline and
      // no face list is built.
      OdGePoint3d diagonal[2] = {glyph->box.minPoint(), glyph->box.maxPoint()};
      draw->geometry().polyline(2, diagonal, nullptr, -1);
    }
  }
  if (glyph) advance = glyph->advance;
  advance.x += trackingTerm(props, m_averageWidth);
  return result;
}

void OdTrueTypeFontWin::drawGlyphShell(OdTtfGlyph& glyph, OdGiCommonDraw* draw)
{
  if (glyph.outline.numContours() == 0) return;
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  // The fill type belongs to the caller's traits: it is forced on for the shell and must be put
  // back, or whatever is drawn next would be filled too.
  const OdGiFillType saved = traits.fillType();
  traits.setFillType(kOdGiFillAlways);
  buildFaceList(glyph);
  if (!glyph.faceList.isEmpty())
    draw->geometry().shell(glyph.vertexCount, glyph.outline.points().getPtr(), OdInt32(glyph.faceList.length()),
                           glyph.faceList.getPtr());
  traits.setFillType(saved);
}

void OdTrueTypeFontWin::drawTextLines(double lineLength, OdGiCommonDraw* draw, const OdCharDrawProps& props)
{
  OdGePoint3d line[2];
  if (props.flags & OdCharDrawProps::kUnderline) {
    line[0].set(0.0, m_below, 0.0);
    line[1].set(lineLength, m_below, 0.0);
    draw->geometry().polyline(2, line, nullptr, -1);
  }
  if (props.flags & OdCharDrawProps::kOverline) {
    line[0].set(0.0, m_ascent, 0.0);
    line[1].set(lineLength, m_ascent, 0.0);
    draw->geometry().polyline(2, line, nullptr, -1);
  }
}

// A character for which cachedGlyph gives nothing leaves advance and both lines as the caller set
// them. Each line pointer, when given, must lead to two points; their z is not written.
void OdTrueTypeFontWin::measureChar(OdUInt16 character, OdGePoint2d& advance, OdGePoint3d* overline,
                                    OdGePoint3d* underline, const OdCharDrawProps& props)
{
  const OdTtfGlyph* glyph = cachedGlyph(character);
  if (!glyph) return;
  advance = glyph->advance;
  advance.x += trackingTerm(props, m_averageWidth);
  if (underline) {
    underline[0].x = 0.0;
    underline[0].y = m_below;
    underline[1].x = advance.x;
    underline[1].y = m_below;
  }
  if (overline) {
    overline[0].x = 0.0;
    overline[0].y = m_ascent;
    overline[1].x = advance.x;
    overline[1].y = m_ascent;
  }
}
