// OdBrepRendererImpl: the renderer of a modeler body: it picks the mode and hands the B-rep to
// the edge drawing, the isolines or the shaded pass (whose face meshes it keeps while caching
// is on). Made with new, deleted through its virtual destructor.
#pragma once
#include "modeler/brep/render/OdBrepRenderer.h"

class wrRenderCache;

class OdBrepRendererImpl : public OdBrepRenderer
{
public:
  OdBrepRendererImpl();
  ~OdBrepRendererImpl() override;
  OdBrepRendererImpl(const OdBrepRendererImpl&) = delete;
  OdBrepRendererImpl& operator=(const OdBrepRendererImpl&) = delete;

  void setBrep(const OdBrBrep* brep) override;
  void enableCaching() override;
  void disableCaching(bool releaseCache) override;
  bool isCachingEnabled() const override;
  void setRenderParams(const wrRenderParams* params) override;
  const wrRenderParams* renderParams() const override;
  bool draw(OdGiCommonDraw* context, unsigned mode, const int* isolineCounts = nullptr) override;
  bool drawSilhouettes(OdGiViewportDraw* context) override;
  void transformBy(const OdGeMatrix3d& transform) override;

private:
  void releaseCache();

  const OdBrBrep* m_brep = nullptr;           // borrowed
  bool m_cachingEnabled = false;
  const wrRenderParams* m_params = nullptr;   // borrowed; null: the defaults
  wrRenderCache* m_cache = nullptr;           // owned: the shaded pass's face meshes
};
