// OdGsProperties: settings of a view that live in a drawable (a viewport, a visual style ...),
// read once and kept until the drawable changes; the view applies them when it draws. Each
// properties object is bound to one drawable: persistent drawables by id (reopened when
// needed, through the open function or the view's context), transient ones held.
#pragma once
#include "runtime/OdRxObject.h"

class OdDbStub;
class OdGiDrawable;
class OdGsBaseVectorizeView;
class OdGsView;
class OdGsPropertiesDirectRenderOutput;   // a device's own way of drawing behind the view

typedef OdSmartPtr<OdGiDrawable> OdGiDrawablePtr;
// Opens the drawable of an id into out; the answer is &out.
typedef OdGiDrawablePtr* (*OdGsOpenDrawableFn)(OdGiDrawablePtr& out, OdDbStub* id);

class OdGsProperties : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGsProperties);
  // Kinds of properties (bits of the masks update and display take).
  enum PropertiesType {
    kViewport = 1,
    kBackground = 2,
    kVisualStyle = 4,
    kRenderEnvironment = 8,
    kRenderSettings = 16,
    kAll = 31
  };

  virtual int propertiesType() const = 0;
  // The properties of that kind this object holds (itself, or a member); null here.
  virtual OdSmartPtr<OdGsProperties> propertiesForType(int type) const;
  // Reads the drawable's settings for the kinds in flags (kept while it is unchanged).
  virtual void update(const OdGiDrawable* drawable, OdGsView* view, int flags) = 0;
  // Applies the kept settings of the kinds in flags to the view.
  virtual void display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput, int flags) = 0;

  // Binds the drawable (null: unbinds, forgetting the view and the open function too).
  void setUnderlyingDrawable(const OdGiDrawable* drawable, OdGsView* view);
  void setOpenDrawableFn(OdGsOpenDrawableFn fn) { m_openFn = fn; }
  OdGsOpenDrawableFn openDrawableFn() const { return m_openFn; }
  bool hasUnderlyingDrawable() const { return m_pDrawable && (m_id || !m_transient.isNull()); }
  bool isOtherDrawable(const OdGiDrawable* drawable) const { return drawable != m_pDrawable; }
  bool isPersistent() const { return m_persistent; }
  OdDbStub* underlyingId() const { return m_persistent ? m_id : nullptr; }
  // The type the drawable answered when bound (-1: none bound).
  int drawableType() const { return m_drawableType; }
  OdGsView* view() const { return m_pView; }
  // The bound drawable: a transient one as held, a persistent one reopened; null without a
  // view and an open function, or when it no longer opens.
  OdGiDrawablePtr underlyingDrawable() const;
  // The object of an id, opened through the open function when set, else through the view's
  // context; null when it does not open.
  OdGiDrawablePtr openDrawable(OdDbStub* id, OdGsView* view) const;

protected:
  OdGsProperties();
  ~OdGsProperties() override;

private:
  OdDbStub* m_id = nullptr;            // the persistent drawable's id
  OdGiDrawablePtr m_transient;         // a transient drawable, held while bound
  const OdGiDrawable* m_pDrawable = nullptr;   // only to recognise the drawable again
  OdGsView* m_pView = nullptr;         // not owned: the view the properties belong to
  OdGsOpenDrawableFn m_openFn = nullptr;
  bool m_persistent = false;
  int m_drawableType = -1;
};
typedef OdSmartPtr<OdGsProperties> OdGsPropertiesPtr;

// A new properties object of the class registered under the name; OdError 254 when none is.
OdGsPropertiesPtr odGsCreateProperties(const OdChar* className);
