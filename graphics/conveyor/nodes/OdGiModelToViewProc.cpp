// OdGiModelToViewProc: the matrices of a view, the model transform stack, the clip stages and
// the deviations of model and eye space.
#include "graphics/conveyor/nodes/OdGiModelToViewProc.h"
#include <algorithm>
#include <cmath>
#include <memory>
#include "geometry/OdGeExtents2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/nodes/OdGiOrthoClipper.h"
#include "graphics/conveyor/nodes/OdGiXform.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"

namespace
{
// The inverse of an affine matrix; a singular one (a zero scale) has none, and the identity
// stands in so that the chain stays bounded.
OdGeMatrix3d inverseOf(const OdGeMatrix3d& m)
{
  OdGeMatrix3d result;
  if (!m.inverse(result, 1e-300)) return OdGeMatrix3d();
  return result;
}

// The largest length of the three columns of the matrix's 3x3 block.
double scaleOf(const OdGeMatrix3d& m)
{
  // Lengths ignore direction, so a mirrored axis still counts as positive. Scales of 1, 2 and 3
  // along the axes give 3.
  return std::max(std::max(m.getCsXAxis().length(), m.getCsYAxis().length()), m.getCsZAxis().length());
}

// An inverse computed on first request after its source changed.
struct CachedInverse
{
  // Mutable so that const getters can fill it in. It starts valid because the identity is its own
  // inverse, matching processor matrices that also start as identity. Whoever changes the source
  // must either clear the flag or store the new inverse here, otherwise a stale matrix is handed
  // out.
  mutable OdGeMatrix3d matrix;
  mutable bool valid = true;
  const OdGeMatrix3d& of(const OdGeMatrix3d& source) const
  {
    if (!valid) {
      matrix = inverseOf(source);
      valid = true;
    }
    return matrix;
  }
};

OdGiXformPtr newXform()
{
  // The descriptor is tested first so that use before class registration ends in an OdError.
  if (!OdGiXform::desc()) throw OdError(eNotInitializedYet);
  return OdGiXform::createObject();
}

struct ModelNode
{
  // Holding the whole product, not just the pushed matrix, lets a pop return to the outer
  // transform without inverting anything.
  OdGeMatrix3d modelToWorld;   // accumulated at this depth
  ModelNode* below = nullptr;
};

// Deviations from a source, or from a fixed array by kind.
class OdGiDeviationImpl : public OdGiDeviation
{
public:
  // Null selects the fixed array below. A source is asked in world coordinates, so the derived
  // classes map the point before they call it.
  const OdGiDeviation* m_pSource = nullptr;
  OdGeDoubleArray m_deviations = fiveZeros();

  static OdGeDoubleArray fiveZeros()
  {
    OdGeDoubleArray zeros;
    zeros.resize(5, 0.0);
    return zeros;
  }
  double fixed(OdGiDeviationType type) const
  {
    // The unsigned cast turns a negative kind into a huge index, so one comparison covers both
    // ends of the range.
    if (OdUInt32(type) >= m_deviations.size()) throw OdError_InvalidIndex();
    return m_deviations[OdUInt32(type)];
  }
};

class OdGiModelDeviationImpl : public OdGiDeviationImpl
{
public:
  // Points at the processor's top-of-stack variable and not at a node, so pushes and pops are seen
  // here without any notification.
  ModelNode* const* m_ppTop = nullptr;
  double deviation(const OdGiDeviationType type, const OdGePoint3d& p) const override
  {
    const ModelNode* top = *m_ppTop;
    if (m_pSource) {
      if (!top) return m_pSource->deviation(type, p);
      return m_pSource->deviation(type, top->modelToWorld * p) * scaleOf(top->modelToWorld);
    }
    const double value = fixed(type);
    return top ? value * scaleOf(top->modelToWorld) : value;
  }
};

class OdGiModelToViewProcImpl;

class OdGiEyeDeviationImpl : public OdGiDeviationImpl
{
public:
  const OdGiModelToViewProcImpl* m_pProc = nullptr;
  double deviation(const OdGiDeviationType type, const OdGePoint3d& p) const override;
};

// One pushed clip boundary: a clipper in the boundary's clip space followed by a transform to
// the next stage (or the output).
class ClipStage : public OdGiConveyorInput, public OdGiConveyorOutput, public OdGiDeviation
{
public:
  ClipStage()
  {
    if (!OdGiOrthoClipper::desc()) throw OdError(eNotInitializedYet);
    m_pClipper = OdGiOrthoClipper::createObject();
    m_pXform = newXform();
    // Geometry enters at the clipper and leaves through the transform. The forwarding methods
    // below let callers hook up the pair as if it were one node.
    m_pXform->input().addSource(m_pClipper->output());
  }
  // The link is dropped while both nodes are still held. The members would otherwise be released
  // transform first, with the clipper still connected to it.
  ~ClipStage() override { m_pXform->input().removeSource(m_pClipper->output()); }
  ClipStage(const ClipStage&) = delete;
  ClipStage& operator=(const ClipStage&) = delete;

  void addSource(OdGiConveyorOutput& source) override { m_pClipper->input().addSource(source); }
  void removeSource(OdGiConveyorOutput& source) override { m_pClipper->input().removeSource(source); }
  void setDestination(OdGiConveyorGeometry& destGeometry) override { m_pXform->output().setDestination(destGeometry); }
  OdGiConveyorGeometry& destination() override { return m_pXform->output().destination(); }
  double deviation(const OdGiDeviationType type, const OdGePoint3d& p) const override
  {
    // The point goes to world space for the source, and the answer comes back in world units.
    // Dividing by the clip-to-world scale expresses it in clip units: with a scale of 10, a world
    // deviation of 0.5 becomes 0.05. A zero scale leaves the value undivided.
    const double scale = scaleOf(m_clipToWorld);
    const double value = m_pSource->deviation(type, m_clipToWorld * p);
    return scale > 0.0 ? value / scale : value;
  }

  OdGiOrthoClipperPtr m_pClipper;
  OdGeMatrix3d m_worldToClip;
  OdGiXformPtr m_pXform;
  OdGeMatrix3d m_clipToWorld;
  const OdGiDeviation* m_pSource = nullptr;
  ClipStage* m_pPrev = nullptr;
  // 0 means the stage is hooked into the conveyor. Above 0 it is rejected and never hooked, and
  // the number counts its own push plus all pushes made on top of it.
  OdUInt32 m_rejectDepth = 0;
};

class OdGiModelToViewProcImpl : public OdGiModelToViewProc, public OdGiDeviation, public OdGiConveyorOutput
{
public:
  OdGiModelToViewProcImpl()
  {
    m_modelDeviation.m_ppTop = &m_pTop;
    m_eyeDeviation.m_pProc = this;
    m_modelDeviation.m_deviations = m_deviations;
    m_eyeDeviation.m_deviations = m_deviations;
    m_pModelXform = newXform();
    m_pEyeXform = newXform();
  }
  ~OdGiModelToViewProcImpl() override
  {
    // Innermost first, each unhooked from the stage it feeds before it goes.
    while (m_pCurrent) {
      ClipStage* gone = m_pCurrent;
      m_pCurrent = gone->m_pPrev;
      // A rejected stage was never made a source of its predecessor, so there is nothing to
      // unhook.
      if (m_pCurrent && gone->m_rejectDepth == 0) m_pCurrent->removeSource(*gone);
      delete gone;
    }
    while (m_pTop) {
      ModelNode* gone = m_pTop;
      m_pTop = gone->below;
      delete gone;
    }
  }

  // OdGiDeviation of the array mode: 0.
  double deviation(const OdGiDeviationType, const OdGePoint3d&) const override { return 0.0; }

  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    m_pDrawCtx = drawContext;
  }
  OdGiConveyorInput& modelInput() override { return m_pModelXform->input(); }
  OdGiConveyorInput& eyeInput() override { return m_pEyeXform->input(); }
  OdGiConveyorOutput& output() override { return *this; }

  void setDestination(OdGiConveyorGeometry& destGeometry) override
  {
    // Remembered even while clipping, because popping the last boundary reconnects both transform
    // nodes to it.
    m_pDest = &destGeometry;
    if (m_pBottom) {
      // Only the outermost stage feeds the output. Inner stages feed the stage around them and are
      // left alone.
      m_pBottom->setDestination(destGeometry);
    } else {
      m_pModelXform->output().setDestination(destGeometry);
      m_pEyeXform->output().setDestination(destGeometry);
    }
  }
  OdGiConveyorGeometry& destination() override { return *m_pDest; }

  void setEyeToOutputTransform(const OdGeMatrix3d& xfm) override
  {
    m_eyeToOutput = xfm;
    updateXforms();
  }
  const OdGeMatrix3d& eyeToOutputTransform() const override { return m_eyeToOutput; }
  void setEyeCoordinateSystem(const OdGePoint3d& origin, const OdGeVector3d& x, const OdGeVector3d& y,
                              const OdGeVector3d& z) override
  {
    OdGeMatrix3d eyeToWorld;
    eyeToWorld.setCoordSystem(origin, x, y, z);
    const bool wasIdentity = !m_worldToEyeNotIdentity;
    m_worldToEye = inverseOf(eyeToWorld);
    m_worldToEyeNotIdentity = !isIdentity(m_worldToEye);
    // Identity before and after means that no matrix changed, so the caches and nodes are still
    // right.
    if (!m_worldToEyeNotIdentity && wasIdentity) return;
    // The caller supplied this direction itself, so it is stored as the ready inverse and needs no
    // computation. It also serves as eye-to-model, but only while the model stack is empty and
    // model space equals world space.
    m_eyeToWorld.matrix = eyeToWorld;
    m_eyeToWorld.valid = true;
    m_eyeToModel.matrix = eyeToWorld;
    m_eyeToModel.valid = !m_pTop;
    updateXforms();
  }
  void setWorldToEyeTransform(const OdGeMatrix3d& xfm) override
  {
    const bool wasIdentity = !m_worldToEyeNotIdentity;
    m_worldToEye = xfm;
    m_worldToEyeNotIdentity = !isIdentity(xfm);
    if (!m_worldToEyeNotIdentity && wasIdentity) return;
    m_eyeToModel.valid = false;
    m_eyeToWorld.matrix = OdGeMatrix3d();
    // The identity just stored is right only for an identity view. For other views it is
    // recomputed on the next request.
    m_eyeToWorld.valid = !m_worldToEyeNotIdentity;
    updateXforms();
  }
  const OdGeMatrix3d& worldToEyeTransform() const override { return m_worldToEye; }
  const OdGeMatrix3d& eyeToWorldTransform() const override { return m_eyeToWorld.of(m_worldToEye); }
  const OdGeMatrix3d& modelToEyeTransform() const override { return m_modelToEye; }
  const OdGeMatrix3d& eyeToModelTransform() const override { return m_eyeToModel.of(m_modelToEye); }
  void pushModelTransform(const OdGeMatrix3d& xfm) override
  {
    ModelNode* node = new ModelNode;
    // The new matrix goes on the right, so it acts on points first. With a shift of 10 in x on the
    // stack and a scale of 2 pushed, x = 1 becomes 2 and then 12.
    node->modelToWorld = m_pTop ? m_pTop->modelToWorld * xfm : xfm;
    node->below = m_pTop;
    m_pTop = node;
    // Both inverses that involve model space are out of date now. Eye-to-world does not depend on
    // the model stack and keeps its cached value.
    m_worldToModel.valid = false;
    m_eyeToModel.valid = false;
    updateXforms();
  }
  void popModelTransform() override
  {
    // Popping an empty stack does nothing, unlike popClipBoundary, which throws.
    if (!m_pTop) return;
    ModelNode* gone = m_pTop;
    m_pTop = gone->below;
    delete gone;
    m_worldToModel.valid = false;
    m_eyeToModel.valid = false;
    updateXforms();
  }
  const OdGeMatrix3d& modelToWorldTransform() const override
  {
    // The reference may point into the top node, so it must not be kept across a pop.
    return m_pTop ? m_pTop->modelToWorld : OdGeMatrix3d::kIdentity;
  }
  const OdGeMatrix3d& worldToModelTransform() const override
  {
    return m_worldToModel.of(m_pTop ? m_pTop->modelToWorld : OdGeMatrix3d::kIdentity);
  }
  OdGiXform& modelTransformNode() override { return *m_pModelXform; }
  OdGiXform& eyeTransformNode() override { return *m_pEyeXform; }

  void pushClipBoundary(OdGiClipBoundary* boundary) override;
  void popClipBoundary() override;
  bool isClipping() const override { return m_pCurrent != nullptr; }
  bool isClippedOut() const override { return m_pCurrent && m_pCurrent->m_rejectDepth > 0; }

  void setDeviation(const OdGeDoubleArray& deviations) override
  {
    m_deviations = deviations;
    m_modelDeviation.m_deviations = deviations;
    m_eyeDeviation.m_deviations = deviations;
    m_modelDeviation.m_pSource = nullptr;
    m_eyeDeviation.m_pSource = nullptr;
    // Pointing at the processor itself marks array mode. pushClipBoundary tests for exactly this
    // to decide how a new stage gets its deviations.
    m_pDeviation = this;
  }
  void setDeviation(const OdGiDeviation* deviation) override
  {
    // The pointer is kept but not owned, so the source must outlive its use here and in the clip
    // stages pushed while it is set.
    m_pDeviation = deviation;
    m_modelDeviation.m_pSource = deviation;
    m_eyeDeviation.m_pSource = deviation;
  }
  const OdGiDeviation& deviation() const override { return *m_pDeviation; }
  const OdGiDeviation& modelDeviation() const override { return m_modelDeviation; }
  const OdGiDeviation& eyeDeviation() const override { return m_eyeDeviation; }

private:
  static bool isIdentity(const OdGeMatrix3d& m)
  {
    // The comparison is exact. A matrix off by a rounding error counts as not identity, which only
    // costs the extra multiplications.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        if (m.entry[r][c] != (r == c ? 1.0 : 0.0)) return false;
    return true;
  }

  // Recomputes model-to-eye and the matrices of both input nodes from the current stacks. Each
  // change of the view or of the model stack has to end here, after the cache flags are set,
  // because eyeToWorldTransform below may compute its inverse.
  void updateXforms()
  {
    if (m_pTop && m_worldToEyeNotIdentity) m_modelToEye = m_worldToEye * m_pTop->modelToWorld;
    else if (m_pTop) m_modelToEye = m_pTop->modelToWorld;
    else m_modelToEye = m_worldToEye;
    if (m_pCurrent) {
      // While clipping, both inputs lead into the clip space of the innermost stage: model points
      // through world, eye points back through world. The way on to the output belongs to the
      // transforms of the stages.
      const OdGeMatrix3d& s = m_pCurrent->m_worldToClip;
      m_pModelXform->setTransform(m_pTop ? s * m_pTop->modelToWorld : s);
      m_pEyeXform->setTransform(s * eyeToWorldTransform());
    } else {
      m_pModelXform->setTransform(m_eyeToOutput * m_modelToEye);
      m_pEyeXform->setTransform(m_eyeToOutput);
    }
  }

  OdGiModelDeviationImpl m_modelDeviation;
  const OdGiDeviation* m_pDeviation = this;
  OdGeDoubleArray m_deviations = OdGiDeviationImpl::fiveZeros();
  OdGiEyeDeviationImpl m_eyeDeviation;
  OdGiXformPtr m_pModelXform;
  OdGiXformPtr m_pEyeXform;
  OdGeMatrix3d m_eyeToOutput;
  OdGeMatrix3d m_worldToEye;
  CachedInverse m_eyeToWorld;
  OdGeMatrix3d m_modelToEye;
  CachedInverse m_eyeToModel;
  bool m_worldToEyeNotIdentity = false;
  ModelNode* m_pTop = nullptr;   // owned list
  CachedInverse m_worldToModel;
  ClipStage* m_pCurrent = nullptr;   // owned stack through m_pPrev
  // Outermost stage, the one connected to the destination. It is never a rejected one, since
  // rejection needs an enclosing boundary to compare with.
  ClipStage* m_pBottom = nullptr;
  // Starts at the empty geometry so that destination() can be dereferenced before a destination is
  // set.
  OdGiConveyorGeometry* m_pDest = &OdGiEmptyGeometry::kVoid();
  OdGiConveyorContext* m_pDrawCtx = nullptr;
};

double OdGiEyeDeviationImpl::deviation(const OdGiDeviationType type, const OdGePoint3d& p) const
{
  // The source expects world points, so the eye point is mapped first. The body stands here
  // because it needs the complete processor class.
  if (m_pSource) return m_pSource->deviation(type, m_pProc->eyeToWorldTransform() * p);
  return fixed(type);
}

// The box of boundary points mapped by a matrix, x and y kept; two points stand for their
// rectangle's four corners.
OdGeExtents2d boxOf(const OdGePoint2dArray& points, const OdGeMatrix3d* xfm)
{
  OdGeExtents2d box;
  auto add = [&](double x, double y) {
    OdGePoint3d p(x, y, 0.0);
    if (xfm) p = *xfm * p;
    box.addPoint(OdGePoint2d(p.x, p.y));
  };
  for (OdUInt32 i = 0; i < points.size(); ++i) add(points[i].x, points[i].y);
  // Under a rotation two opposite corners no longer bound the rectangle. Turned by 45 degrees,
  // (0,0) and (1,1) land on (0,0) and (0,1.41), a box without width, while the other two corners
  // reach x = -0.71 and x = 0.71.
  if (points.size() == 2) {
    add(points[0].x, points[1].y);
    add(points[1].x, points[0].y);
  }
  return box;
}

void OdGiModelToViewProcImpl::pushClipBoundary(OdGiClipBoundary* boundary)
{
  if (!boundary) return;
  if (m_pCurrent && m_pCurrent->m_rejectDepth > 0) {
    // Whatever is nested in a rejected boundary is rejected too, so the push is only counted and
    // popClipBoundary counts it down again.
    ++m_pCurrent->m_rejectDepth;
    return;
  }
  // The smart pointer frees the stage if setBoundary throws. Members of the processor are touched
  // only after that call has succeeded.
  std::unique_ptr<ClipStage> made(new ClipStage);
  // The back plane is the lower limit, the front plane the upper one. A refused boundary leaves
  // the processor as it was.
  made->m_pClipper->setBoundary(boundary->m_Points, boundary->m_bClippingBack, boundary->m_dBackClipZ,
                                boundary->m_bClippingFront, boundary->m_dFrontClipZ);
  ClipStage* stage = made.release();
  stage->m_pPrev = m_pCurrent;
  ClipStage* prev = m_pCurrent;
  m_pCurrent = stage;
  if (!prev) m_pBottom = stage;
  const OdGeMatrix3d& c = boundary->m_xToClipSpace;
  const OdGeMatrix3d& j = boundary->m_xInverseBlockRefXForm;
  // Takes model points through the inverse of the block reference matrix and then into clip space.
  // If that matrix scales by 2 and the clip matrix shifts x by -5, x = 14 becomes 7 and then 2.
  const OdGeMatrix3d toClip = c * inverseOf(j);
  // The world matrices are fixed with the model transform in force at the push, so the boundary
  // stays in place in the world when further model transforms are pushed.
  stage->m_worldToClip = toClip * worldToModelTransform();
  stage->m_clipToWorld = (m_pTop ? m_pTop->modelToWorld * j : j) * inverseOf(c);
  if (prev && boundary->m_Points.size() > 1) {
    // Leads from the new clip space through world into the enclosing one, so that both outlines
    // can be compared in the same coordinates.
    const OdGeMatrix3d q = prev->m_worldToClip * stage->m_clipToWorld;
    OdGePoint2dArray outer;
    bool clipLower = false, clipUpper = false;
    double lowerZ = 0.0, upperZ = 0.0;
    prev->m_pClipper->getBoundary(outer, clipLower, lowerZ, clipUpper, upperZ);
    const OdGeVector3d z = q * OdGeVector3d::kZAxis;
    // The test looks at x and y only, so it runs just when the new depth axis keeps a z component
    // of 1 or -1 in the enclosing space. A boundary tilted by 45 degrees gives about 0.71, skips
    // the test and is clipped normally.
    if (outer.size() > 1 && z.length() > 1e-10 && std::fabs(std::fabs(z.z) - 1.0) <= 1e-10) {
      OdGeExtents2d k;
      // These points are already in the enclosing clip space, so two opposite corners suffice here
      // without the extra ones from boxOf.
      for (OdUInt32 i = 0; i < outer.size(); ++i) k.addPoint(outer[i]);
      const OdGeExtents2d n = boxOf(boundary->m_Points, &q);
      // Only a real gap rejects. Boxes over x from 0 to 10 and from 10 to 20 touch and are kept,
      // while one starting at 11 is rejected. Overlapping boxes may still hold outlines that miss
      // each other, which is left to the clippers.
      if (k.maxPoint().x < n.minPoint().x || k.maxPoint().y < n.minPoint().y || n.maxPoint().x < k.minPoint().x ||
          n.maxPoint().y < k.minPoint().y)
        stage->m_rejectDepth = 1;
    }
  }
  // A rejected stage stays on the stack for the matching pop, while the input nodes remain
  // connected to the enclosing stage.
  if (stage->m_rejectDepth > 0) return;
  m_pModelXform->setTransform(toClip);
  m_pEyeXform->setTransform(stage->m_worldToClip * eyeToWorldTransform());
  if (prev) {
    // The new stage is spliced in between the input nodes and the enclosing stage. Both inputs
    // leave the old stage before they join the new one, whose output then becomes the old stage's
    // only source.
    prev->removeSource(m_pModelXform->output());
    prev->removeSource(m_pEyeXform->output());
    stage->addSource(m_pModelXform->output());
    stage->addSource(m_pEyeXform->output());
    stage->m_pXform->setTransform(prev->m_worldToClip * stage->m_clipToWorld);
    prev->addSource(*stage);
  } else {
    stage->addSource(m_pModelXform->output());
    stage->addSource(m_pEyeXform->output());
    // With no enclosing stage, the output leaves clip space through world and eye space directly
    // to the output.
    stage->m_pXform->setTransform(m_eyeToOutput * m_worldToEye * stage->m_clipToWorld);
    stage->setDestination(*m_pDest);
  }
  stage->m_pClipper->setDrawContext(m_pDrawCtx);
  if (m_pDeviation == this) {
    // Fixed deviations are in world units and are divided into clip units once: a scale of 4 turns
    // 0.2 into 0.05. A scale of 1 needs no new array, and a scale of 0 cannot be divided by.
    const double scale = scaleOf(stage->m_clipToWorld);
    if (m_deviations.isEmpty() || scale == 1.0 || scale == 0.0) {
      stage->m_pClipper->setDeviation(m_deviations);
    } else {
      OdGeDoubleArray scaled;
      for (OdUInt32 i = 0; i < m_deviations.size(); ++i) scaled.append(m_deviations[i] / scale);
      stage->m_pClipper->setDeviation(scaled);
    }
  } else {
    // Here the stage acts as the deviation source and converts at each request, so its own source
    // must be set before the clipper is given the stage.
    stage->m_pSource = m_pDeviation;
    stage->m_pClipper->setDeviation(static_cast<const OdGiDeviation*>(stage));
  }
}

void OdGiModelToViewProcImpl::popClipBoundary()
{
  ClipStage* stage = m_pCurrent;
  if (!stage) throw OdError(eNotApplicable);
  // Undoes one counted push. A rejected boundary with two more pushed on it stands at 3; two pops
  // bring it to 1 and the third removes the stage.
  if (stage->m_rejectDepth > 1) {
    --stage->m_rejectDepth;
    return;
  }
  ClipStage* prev = stage->m_pPrev;
  // Only a hooked stage has connections to undo. They are all dropped before the delete, and the
  // inputs go back to the enclosing stage or straight to the destination.
  if (stage->m_rejectDepth == 0) {
    stage->m_pClipper->setDrawContext(nullptr);
    stage->removeSource(m_pEyeXform->output());
    stage->removeSource(m_pModelXform->output());
    if (prev) {
      prev->removeSource(*stage);
      prev->addSource(m_pModelXform->output());
      prev->addSource(m_pEyeXform->output());
      m_pEyeXform->setTransform(prev->m_worldToClip * eyeToWorldTransform());
    } else {
      m_pModelXform->output().setDestination(*m_pDest);
      m_pEyeXform->output().setDestination(*m_pDest);
    }
  }
  m_pCurrent = prev;
  if (!prev) m_pBottom = nullptr;
  delete stage;
  // Must follow the change of m_pCurrent, since it chooses the input matrices by the stage that is
  // now innermost.
  updateXforms();
}

// The implementation class is local to this namespace, so instances are made through this
// function, which is handed to the class definition below.
OdRxObjectPtr createModelToViewProc()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiModelToViewProcImpl, OdGiModelToViewProc>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiModelToViewProc, OdRxObject, createModelToViewProc);
