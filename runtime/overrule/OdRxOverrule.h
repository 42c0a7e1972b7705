// OdRxOverrule: replaces one family of operations for the objects of a class and its descendants.
// Overrules are kept per class descriptor, one ordered list per kind; the lists hold no reference,
// so an overrule must stay alive until it is removed.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"

struct OdRxOverruleNode;

class OdRxOverrule : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdRxOverrule);
  // Kinds, by the class directly under OdRxOverrule in the overrule's ancestry.
  enum Kind {
    kDrawable = 0, kObject, kProperties, kGeometry, kHighlight, kSubentity, kGrip, kTransform, kOsnap,
    kKindCount
  };

  virtual bool isApplicable(const OdRxObject* subject) const = 0;

  // Adds to every registered class that inherits from `cls`: eInvalidInput for a null argument or
  // an overrule of no kind, else eOk.
  static OdResult addOverrule(OdRxClass* cls, OdRxOverrule* overrule, bool addAtLast = false);
  // eOk when a node went, eKeyNotFound when the overrule was in no list, eInvalidInput as above.
  static OdResult removeOverrule(OdRxClass* cls, OdRxOverrule* overrule);
  // Whether the subject's class has an overrule of the kind of `overruleClass`.
  static bool hasOverrule(const OdRxObject* subject, const OdRxClass* overruleClass);
  static void setIsOverruling(bool on);
  static bool isOverruling();
  // The kind of an overrule class, or -1.
  static int kindOf(const OdRxClass* overruleClass);
  // Whether a list of any class holds an overrule of the kind: the dispatch asks this before it
  // looks the subject's class up.
  static bool anyInstalled(int kind) { return s_installed[kind] != 0; }

  // The node after this overrule in the chain being dispatched (set just before the call).
  OdRxOverruleNode* nextNode() const { return m_pNext; }
  void setNextNode(OdRxOverruleNode* node) { m_pNext = node; }

private:
  friend void odClearAllOverrules();
  static int s_installed[kKindCount];  // the nodes in all lists, by kind
  OdRxOverruleNode* m_pNext = nullptr;
};

struct OdRxOverruleNode
{
  OdRxOverrule* overrule;  // no reference held
  OdRxOverruleNode* next;
};

// Null when overruling is off or the subject's class has no overrule of the kind; otherwise the
// first overrule, with the list's second node stored as its next node.
OdRxOverrule* odFirstOverrule(const OdRxObject* subject, int kind);
// The next overrule of the chain after `current` (its next node's overrule, with the node after
// that stored in it), or null: the caller then runs the subject's own implementation.
OdRxOverrule* odNextOverrule(const OdRxOverrule* current);
// Empties every list of every class.
void odClearAllOverrules();
