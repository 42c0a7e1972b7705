// The loops of a viewport's clip entity.
#include "graphics/gs/db/OdGsClipBoundaryBuilder.h"
#include "database/entities/OdDbEntity.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
class LoopCollector : public OdGiGeometrySimplifier
{
public:
  OdArray<int>* m_sizes = nullptr;
  OdGePoint3dArray* m_points = nullptr;
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override
  {
    if (n < 2) return;
    if (!m_sizes->empty() && p[0].isEqualTo(m_points->last()) && !p[0].isEqualTo(p[n - 1])) {
      m_sizes->last() += n - 1;
      for (OdInt32 i = 1; i < n; ++i) m_points->append(p[i]);
      return;
    }
    m_sizes->append(n);
    for (OdInt32 i = 0; i < n; ++i) m_points->append(p[i]);
  }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
  }
};

// Draws the clip entity whatever its layer's state says.
class BoundaryVectorizer : public OdGiBaseVectorizer
{
public:
  BoundaryVectorizer() { setVectorizerFlags(kDrawLayerOff | kDrawLayerFrozen, true); }
};
}  // namespace

bool ClippingBoundaryBuilder::build(OdGiContext* context, const OdDbObjectId& entityId, double deviation)
{
  m_sizes.clear();
  m_points.clear();
  OdDbObjectPtr object = entityId.openObject();
  if (object.isNull()) return false;
  if (!OdDbEntity::castFrom(object.get()))
    throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
  OdSmartPtr<OdGiDrawable> drawable = context->openDrawable(entityId.stub());
  if (drawable.isNull()) return false;
  BoundaryVectorizer vectorizer;
  vectorizer.setContext(context);
  LoopCollector collector;
  collector.m_sizes = &m_sizes;
  collector.m_points = &m_points;
  OdGeDoubleArray deviations;
  deviations.resize(5, deviation > 0.0 ? deviation : 1e-6);
  vectorizer.modelToViewProc().setDeviation(deviations);
  collector.setDeviation(deviations);
  vectorizer.output().setDestination(collector);
  vectorizer.startVectorization();
  collector.setDrawContext(&vectorizer);
  vectorizer.draw(drawable.get());
  collector.setDrawContext(nullptr);
  vectorizer.finishVectorization();
  return !m_sizes.empty();
}
