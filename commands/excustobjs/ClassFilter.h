// ClassFilter and ViewportSelFilter: selection filters that admit into a selection, and let
// leave it, only the objects of one run-time class (or a class derived from it). A command keeps
// one on its stack for the length of a prompt; reference counting does nothing.
#pragma once
#include "database/editor/OdSSetTracker.h"

class OdRxClass;

class ClassFilter : public OdSSetTracker
{
public:
  // A null class admits every object that opens.
  explicit ClassFilter(OdRxClass* accepted = nullptr) : m_accepted(accepted) {}
  void addRef() override {}
  void release() override {}

  void setAcceptedClass(OdRxClass* accepted) { m_accepted = accepted; }
  OdRxClass* acceptedClass() const { return m_accepted; }

  // An object that does not open (an erased one, say) is refused.
  bool acceptsAppendId(const OdDbObjectId& id, const OdDbSelectionMethod* method) override;
  bool acceptsRemoveId(const OdDbObjectId& id, const OdDbSelectionMethod* method) override;
  // No feedback: 0, the view unchanged.
  int addDrawables(OdGsView* view) override;
  void removeDrawables(OdGsView* view) override;

private:
  OdRxClass* m_accepted;  // borrowed; registered while the filter is used
};

class ViewportSelFilter : public ClassFilter
{
public:
  ViewportSelFilter();
};
