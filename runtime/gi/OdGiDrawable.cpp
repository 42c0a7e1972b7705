// OdGiDrawable: defaults, the overrule dispatch, and the forwarding of the drawable overrule base.
#include "runtime/gi/OdGiDrawable.h"
#include "runtime/OdRxClass.h"
#include "runtime/overrule/OdGiDrawableOverrule.h"

// The class registers under the name "AcGiDrawable", so its run-time members are written out.
OdRxClass* OdGiDrawable::s_pDesc = nullptr;
// Null until rxInit has run and again after rxUninit.
OdRxClass* OdGiDrawable::desc() { return s_pDesc; }
OdRxClass* OdGiDrawable::isA() const { return s_pDesc; }
OdRxObject* OdGiDrawable::queryProtocol(const OdRxClass* cls) const
{
  // This class's own descriptor is tried first; a request it doesn't answer goes on to the base
  // class.
  if (OdRxObject* own = odRxOwnProtocol(this, cls, s_pDesc)) return own;
  return OdRxObject::queryProtocol(cls);
}
OdSmartPtr<OdGiDrawable> OdGiDrawable::castFrom(const OdRxObject* object)
{
  // A null object or an unregistered class gives a null pointer instead of a failure.
  OdRxObject* found = (object && s_pDesc) ? object->queryProtocol(s_pDesc) : nullptr;
  // The pointer from queryProtocol already carries a reference for the caller, so it is attached
  // and not counted again.
  return OdSmartPtr<OdGiDrawable>(static_cast<OdGiDrawable*>(found), kOdRxObjAttach);
}
// There is no default object to create for this class; rxInit likewise passes null as the
// constructor.
OdPseudoConstructorType OdGiDrawable::pseudoConstructor() { return nullptr; }
void OdGiDrawable::rxInit()
{
  rxInit(0, 0, 0, OdString(), OdString());
}
void OdGiDrawable::rxInit(OdUInt32 dwgVersion, OdUInt32 maintVersion, OdUInt32 proxyFlags, const OdString& dxfName,
                          const OdString& appName)
{
  // Registering twice without rxUninit in between throws, so an existing descriptor is never
  // overwritten.
  if (s_pDesc) throw OdError(eExtendedError);
  s_pDesc = odCreateClassDescriptor(OD_T("AcGiDrawable"), OdRxObject::desc(), nullptr, dwgVersion, maintVersion,
                                    proxyFlags, dxfName, appName);
}
void OdGiDrawable::rxUninit()
{
  if (!s_pDesc) throw OdError(eNotInitializedYet);
  OdRxClass* old = s_pDesc;
  // The static is cleared before the deletion, so desc() and castFrom see null and not a
  // descriptor that is being destroyed.
  s_pDesc = nullptr;
  odDeleteClassDescriptor(old);
}

OdUInt32 OdGiDrawable::drawableType() const { return 0; }
// The extents are left as they were, so the caller has to check the result before using them.
OdResult OdGiDrawable::geomExtents(OdGeExtents3d&) const { return eInvalidExtents; }
bool OdGiDrawable::drawnWithin(OdGeExtents3d&, unsigned&) const { return false; }
OdUInt32 OdGiDrawable::viewportDrawFlags(OdGiViewportDraw*) const { return 0; }

static OdGiDrawableOverrule* firstDrawableOverrule(const OdGiDrawable* subject)
{
  // The cast is unchecked: it relies on overrules listed under kDrawable being
  // OdGiDrawableOverrule objects.
  return static_cast<OdGiDrawableOverrule*>(odFirstOverrule(subject, OdRxOverrule::kDrawable));
}

static OdGiDrawableOverrule* nextDrawableOverrule(const OdGiDrawableOverrule* current)
{
  return static_cast<OdGiDrawableOverrule*>(odNextOverrule(current));
}

OdUInt32 OdGiDrawable::dispatchSetAttributes(OdGiDrawableTraits* traits) const
{
  // Just the first overrule is called; it decides whether the rest run. With overrules A and B
  // that both call their base method, control goes A, B, then the drawable's own setAttributes. If
  // A doesn't call its base, B and the drawable are skipped.
  if (OdGiDrawableOverrule* overrule = firstDrawableOverrule(this)) return overrule->setAttributes(this, traits);
  return setAttributes(traits);
}

bool OdGiDrawable::dispatchWorldDraw(OdGiWorldDraw* worldDraw) const
{
  if (OdGiDrawableOverrule* overrule = firstDrawableOverrule(this)) return overrule->worldDraw(this, worldDraw);
  // The parameter hides the method of the same name, so the call needs "this->".
  return this->worldDraw(worldDraw);
}

void OdGiDrawable::dispatchViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  if (OdGiDrawableOverrule* overrule = firstDrawableOverrule(this)) {
    overrule->viewportDraw(this, viewportDraw);
    return;
  }
  this->viewportDraw(viewportDraw);
}

OdUInt32 OdGiDrawable::dispatchViewportDrawFlags(OdGiViewportDraw* viewportDraw) const
{
  if (OdGiDrawableOverrule* overrule = firstDrawableOverrule(this))
    return overrule->viewportDrawFlags(this, viewportDraw);
  return viewportDrawFlags(viewportDraw);
}

OdUInt32 OdGiDrawableOverrule::setAttributes(const OdGiDrawable* subject, OdGiDrawableTraits* traits)
{
  // Called when an overrule doesn't replace this method or calls the base version: it passes the
  // request along the chain.
  if (OdGiDrawableOverrule* next = nextDrawableOverrule(this)) return next->setAttributes(subject, traits);
  // The end of the chain calls the plain method. Calling dispatchSetAttributes here would start
  // again at the first overrule and never end.
  return subject->setAttributes(traits);
}

bool OdGiDrawableOverrule::worldDraw(const OdGiDrawable* subject, OdGiWorldDraw* worldDraw)
{
  if (OdGiDrawableOverrule* next = nextDrawableOverrule(this)) return next->worldDraw(subject, worldDraw);
  return subject->worldDraw(worldDraw);
}

void OdGiDrawableOverrule::viewportDraw(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw)
{
  if (OdGiDrawableOverrule* next = nextDrawableOverrule(this)) {
    next->viewportDraw(subject, viewportDraw);
    return;
  }
  // Reached when no overrule follows; the return above keeps the subject from being drawn a second
  // time.
  subject->viewportDraw(viewportDraw);
}

OdUInt32 OdGiDrawableOverrule::viewportDrawFlags(const OdGiDrawable* subject, OdGiViewportDraw* viewportDraw)
{
  // The flags come from one responder and are not merged along the chain; an overrule that wants
  // to add bits must combine them with the result of this base call.
  if (OdGiDrawableOverrule* next = nextDrawableOverrule(this)) return next->viewportDrawFlags(subject, viewportDraw);
  return subject->viewportDrawFlags(viewportDraw);
}
