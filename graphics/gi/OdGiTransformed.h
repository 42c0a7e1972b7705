// OdGiTransformed: a world-draw base with a stack of model transforms, newest first.
#pragma once
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"

// Each push allocates a node that holds the composition of everything pushed so far, so the
// current transform is read from the top node and a pop goes back to the earlier one without
// inverting anything. The object owns the nodes, hence no copying.
template <class Base>
class OdGiTransformed : public Base
{
public:
  OdGiTransformed() = default;
  OdGiTransformed(const OdGiTransformed&) = delete;
  OdGiTransformed& operator=(const OdGiTransformed&) = delete;
  ~OdGiTransformed() override
  {
    while (m_pTop) popTransform();
  }

  // The composition of every pushed transform; identity when none is pushed.
  OdGeMatrix3d getModelToWorldTransform() const override { return m_pTop ? m_pTop->modelToWorld : OdGeMatrix3d(); }
  // Its inverse, computed on first request.
  OdGeMatrix3d getWorldToModelTransform() const override
  {
    if (!m_pTop) return OdGeMatrix3d();
    // The inverse is cached per node: a push starts with none, while a pop uncovers the older node
    // with whatever inverse it had already computed.
    if (!m_pTop->inverseValid) {
      m_pTop->worldToModel = m_pTop->modelToWorld.inverse();
      m_pTop->inverseValid = true;
    }
    return m_pTop->worldToModel;
  }
  void pushModelTransform(const OdGeMatrix3d& xfm) override
  {
    Node* node = new Node;
    // After pushing A and then B the top holds A * B; popping B leaves A.
    node->modelToWorld = m_pTop ? m_pTop->modelToWorld * xfm : xfm;
    node->next = m_pTop;
    m_pTop = node;
  }
  void pushModelTransform(const OdGeVector3d& normal) override
  {
    pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
  }
  void popModelTransform() override { popTransform(); }

protected:
  bool hasTransform() const { return m_pTop != nullptr; }

private:
  struct Node
  {
    OdGeMatrix3d modelToWorld;
    mutable OdGeMatrix3d worldToModel;
    mutable bool inverseValid = false;
    Node* next = nullptr;
  };
  void popTransform()
  {
    // A pop without a matching push does nothing.
    if (!m_pTop) return;
    Node* gone = m_pTop;
    m_pTop = gone->next;
    delete gone;
  }
  Node* m_pTop = nullptr;   // owned list
};
