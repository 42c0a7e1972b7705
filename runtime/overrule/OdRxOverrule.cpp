// The overrule registry: kinds, the per-class lists, the switch and the dispatch chain.
#include "runtime/overrule/OdRxOverrule.h"

#include <map>
#include <mutex>

#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryIterator.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/overrule/OdGiDrawableOverrule.h"

// Keeps, for each class descriptor, one linked list of overrules per kind, and walks such a list
// during dispatch. Adding an overrule puts a node into the list of every descendant class
// registered at that moment, so dispatch needs a single lookup by the subject's exact class. The
// walk starts with odFirstOverrule and goes on with odNextOverrule, its position being stored in
// the overrules themselves. The lists and the overruling switch are shared by the whole process.
KIT_RX_DEFINE(OdRxOverrule, OdRxObject);
KIT_RX_DEFINE(OdGiDrawableOverrule, OdRxOverrule);

// Counts nodes, not overrules: one overrule added to three classes counts 3. Each place that
// creates or deletes a node must keep this in step.
int OdRxOverrule::s_installed[OdRxOverrule::kKindCount] = {};

namespace {
struct ClassLists
{
  // Indexed by Kind; null means an empty list, which is also how a newly created map entry starts.
  OdRxOverruleNode* heads[OdRxOverrule::kKindCount] = {};
};

// The lists of every class that has one, by descriptor. Emptied by odClearAllOverrules.
struct Registry
{
  std::map<const OdRxClass*, ClassLists> lists;
  bool overruling = false;
};

Registry& registry()
{
  // Built on first use, so it is ready even when called during static initialisation.
  static Registry s_registry;
  return s_registry;
}

// The position of a name is the kind that kindOf returns, so the order must match the Kind
// enumeration.
const char16_t* const kKindNames[OdRxOverrule::kKindCount] = {
    u"OdGiDrawableOverrule", u"OdDbObjectOverrule", u"OdDbPropertiesOverrule",
    u"OdDbGeometryOverrule", u"OdDbHighlightOverrule", u"OdDbSubentityOverrule",
    u"OdDbGripOverrule",     u"OdDbTransformOverrule", u"OdDbOsnapOverrule"};

// Every registered class that inherits from `cls`, in the class dictionary's id order.
template <class Visit>
void forEachDescendant(const OdRxClass* cls, Visit visit)
{
  // Without a running runtime nothing is visited: addOverrule then still returns eOk, while
  // removeOverrule returns eKeyNotFound.
  OdRxDictionaryPtr classes = odRuntimeIsRunning() ? odRuntimeClassDictionary() : OdRxDictionaryPtr();
  if (classes.get() == nullptr) return;
  for (OdRxDictionaryIteratorPtr it = classes->createIterator(kOdRxDictIterSequential); !it->atEnd();
       it->advance()) {
    OdRxClassPtr d = OdRxClass::castFrom(it->currentObject().get());
    if (d.get() != nullptr && d->inheritsFrom(cls)) visit(d.get());
  }
}
}  // namespace

int OdRxOverrule::kindOf(const OdRxClass* c)
{
  const OdRxClass* base = OdRxOverrule::desc();
  if (c == nullptr || base == nullptr) return -1;
  while (c->getParentClass() != nullptr && c->getParentClass() != base) c = c->getParentClass();
  // Reached with no parent when the class does not descend from OdRxOverrule, and also for
  // OdRxOverrule itself. A class derived from OdGiDrawableOverrule climbs to that class and gets
  // kind 0.
  if (c->getParentClass() != base) return -1;
  const OdString name = c->getClassName();
  for (int k = 0; k < kKindCount; ++k)
    if (name == OdString(kKindNames[k])) return k;
  return -1;
}

OdResult OdRxOverrule::addOverrule(OdRxClass* cls, OdRxOverrule* overrule, bool addAtLast)
{
  if (cls == nullptr || overrule == nullptr) return eInvalidInput;
  const int k = kindOf(overrule->isA());
  if (k < 0) return eInvalidInput;
  forEachDescendant(cls, [&](OdRxClass* d) {
    // Indexing the map creates the entry for a class that has none yet. Adding the same overrule
    // again is not detected and gives a second node.
    OdRxOverruleNode*& head = registry().lists[d].heads[k];
    OdRxOverruleNode* node = new OdRxOverruleNode{overrule, nullptr};
    ++s_installed[k];
    if (head == nullptr) {
      head = node;
    } else if (addAtLast) {
      OdRxOverruleNode* last = head;
      while (last->next) last = last->next;
      last->next = node;
    } else {
      // By default the newest overrule comes first: adding A and then B gives B, A, whereas with
      // addAtLast it gives A, B.
      node->next = head;
      head = node;
    }
  });
  return eOk;
}

OdResult OdRxOverrule::removeOverrule(OdRxClass* cls, OdRxOverrule* overrule)
{
  if (cls == nullptr || overrule == nullptr) return eInvalidInput;
  const int k = kindOf(overrule->isA());
  if (k < 0) return eInvalidInput;
  bool removed = false;
  forEachDescendant(cls, [&](OdRxClass* d) {
    // Uses find rather than indexing, so that a removal creates no empty entries.
    auto found = registry().lists.find(d);
    if (found == registry().lists.end()) return;
    // Walking the links instead of the nodes lets the head and a later node be unlinked in the
    // same way.
    for (OdRxOverruleNode** link = &found->second.heads[k]; *link; link = &(*link)->next) {
      if ((*link)->overrule == overrule) {
        OdRxOverruleNode* gone = *link;
        *link = gone->next;
        delete gone;
        --s_installed[k];
        removed = true;
        // Ends the work for this class only, after one node; an overrule added twice needs two
        // removals.
        return;
      }
    }
  });
  return removed ? eOk : eKeyNotFound;
}

static OdRxOverruleNode* headOf(const OdRxClass* cls, int kind)
{
  // Also covers the -1 that kindOf gives for a class of no kind.
  if (cls == nullptr || kind < 0 || kind >= OdRxOverrule::kKindCount) return nullptr;
  auto found = registry().lists.find(cls);
  return found == registry().lists.end() ? nullptr : found->second.heads[kind];
}

bool OdRxOverrule::hasOverrule(const OdRxObject* subject, const OdRxClass* overruleClass)
{
  if (subject == nullptr) return false;
  // Looks at the lists alone: neither the overruling switch nor isApplicable is consulted.
  return headOf(subject->isA(), kindOf(overruleClass)) != nullptr;
}

void OdRxOverrule::setIsOverruling(bool on)
{
  registry().overruling = on;
}

bool OdRxOverrule::isOverruling()
{
  return registry().overruling;
}

OdRxOverrule* odFirstOverrule(const OdRxObject* subject, int kind)
{
  if (!registry().overruling || subject == nullptr) return nullptr;
  OdRxOverruleNode* head = headOf(subject->isA(), kind);
  if (head == nullptr) return nullptr;
  // Must be set before the overrule is handed out, since odNextOverrule finds the rest of the
  // chain only through it.
  head->overrule->setNextNode(head->next);
  return head->overrule;
}

OdRxOverrule* odNextOverrule(const OdRxOverrule* current)
{
  OdRxOverruleNode* node = current ? current->nextNode() : nullptr;
  if (node == nullptr) return nullptr;
  // With a chain A, B: the first call left B's node in A; this call stores null in B and returns
  // B, and the call after that returns null.
  node->overrule->setNextNode(node->next);
  return node->overrule;
}

void odClearAllOverrules()
{
  for (auto& entry : registry().lists) {
    for (OdRxOverruleNode*& head : entry.second.heads) {
      while (head) {
        OdRxOverruleNode* gone = head;
        // The head moves on before the node is deleted, because the link is read from that node.
        head = head->next;
        delete gone;
      }
    }
  }
  registry().lists.clear();
  // The counts return to zero with the lists; the overruling switch keeps its setting and the
  // overrules themselves are not deleted.
  for (int& count : OdRxOverrule::s_installed) count = 0;
}
