// OdBrepRenderer: draws one B-rep through the graphics draw interfaces: its edges (once each,
// or per face loop), its face isolines or its shaded faces, as the mode asks.
#pragma once

class OdBrBrep;
class OdGeMatrix3d;
class OdGiCommonDraw;
class OdGiViewportDraw;
struct wrRenderParams;

class OdBrepRenderer
{
public:
  // The draw modes: a bit set of which the first found in the order kRenderShaded,
  // kRenderIsolinesExplicit, kRenderIsolines, kRenderLoopEdges, kRenderEdges is drawn.
  enum Mode : unsigned {
    kRenderIsolines = 0x01,          // isolines, the draw context's count both ways
    kRenderEdges = 0x02,             // every edge once, in B-rep edge order
    kRenderShaded = 0x04,            // faces as filled shells (outlined), then the free edges (every edge when a face could not be meshed)
    kRenderLoopEdges = 0x08,         // every edge of every face loop, along the loop
    kRenderIsolinesExplicit = 0x10   // isolines, the caller's counts
  };

  virtual ~OdBrepRenderer();
  // The B-rep to draw (borrowed; it must stay valid while it is drawn).
  virtual void setBrep(const OdBrBrep* brep) = 0;
  virtual void enableCaching() = 0;
  // Clears the caching switch; releaseCache also drops what is cached.
  virtual void disableCaching(bool releaseCache) = 0;
  virtual bool isCachingEnabled() const = 0;
  // The parameters record (borrowed and read at each draw; null: the defaults).
  virtual void setRenderParams(const wrRenderParams* params) = 0;
  virtual const wrRenderParams* renderParams() const = 0;
  // Draws the B-rep in the mode: true when something was drawn or nothing had to be; false
  // when the mode holds none of the modes (or a mode this renderer does not draw). Errors of
  // the model or the draw context pass to the caller.
  virtual bool draw(OdGiCommonDraw* context, unsigned mode, const int* isolineCounts = nullptr) = 0;
  // The silhouettes of the cached tessellation for the viewport; false when none can be made.
  virtual bool drawSilhouettes(OdGiViewportDraw* context) = 0;
  // Moves what is cached with the body.
  virtual void transformBy(const OdGeMatrix3d& transform) = 0;
};
