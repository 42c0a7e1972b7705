// The viewport properties of a view and their members.
#include "graphics/gs/OdGsViewportProperties.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewportTraitsImpl.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
// Keeps a view's render setup in step with its viewport drawable. An update reads the drawable's
// traits into a record, opens the objects whose ids the record names, and creates, refreshes or
// drops a member properties object for each; display then lets those members apply themselves to a
// view. To detect changes, hasChanged reads the traits afresh and compares them with the record,
// and a difference makes update start over through clear. Display creates no members, so it has an
// effect only after an update has made some.
OdRxObjectPtr createViewportProperties()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGsViewportProperties>::createObject().get());
}

// The drawable type of image backgrounds.
const int kImageBackgroundType = 7;

struct MemberKind
{
  int type;
  const OdChar* className;
};
// The order must match the ids array in update, which is indexed in parallel: entry 1 is the
// visual style in both. A row moved here alone would open one kind's object for another kind's
// member.
const MemberKind kMembers[] = {
    {OdGsProperties::kBackground, OD_T("OdGsBackgroundProperties")},
    {OdGsProperties::kVisualStyle, OD_T("OdGsVisualStyleProperties")},
    {OdGsProperties::kRenderEnvironment, OD_T("OdGsRenderEnvironmentProperties")},
    {OdGsProperties::kRenderSettings, OD_T("OdGsRenderSettingsProperties")},
};
}  // namespace

KIT_RX_DEFINE_CONS(OdGsViewportProperties, OdGsProperties, createViewportProperties);

OdGsViewportProperties::OdGsViewportProperties() = default;
OdGsViewportProperties::~OdGsViewportProperties() = default;

void OdGsViewportProperties::Record::read(const OdGiViewportTraits& traits)
{
  background = traits.background();
  defaultLightingOn = traits.isDefaultLightingOn();
  defaultLightingType = traits.defaultLightingType();
  ambientLightColor = traits.ambientLightColor();
  brightness = traits.brightness();
  contrast = traits.contrast();
  renderEnvironment = traits.renderEnvironment();
  renderSettings = traits.renderSettings();
  visualStyle = traits.visualStyle();
}

bool OdGsViewportProperties::Record::operator==(const Record& o) const
{
  return background == o.background && defaultLightingOn == o.defaultLightingOn &&
         defaultLightingType == o.defaultLightingType && ambientLightColor == o.ambientLightColor &&
         brightness == o.brightness && contrast == o.contrast && renderEnvironment == o.renderEnvironment &&
         renderSettings == o.renderSettings && visualStyle == o.visualStyle;
}

// Lets the drawable write its settings into a temporary traits object, then copies them out, so
// the traits are not needed after the call. A null drawable yields the values a new traits object
// starts with.
OdGsViewportProperties::Record OdGsViewportProperties::readRecord(const OdGiDrawable* drawable)
{
  OdRxClass* cls = OdGiViewportTraitsImpl::desc();
  OdRxObjectPtr made = cls ? cls->createInstance() : OdRxObjectPtr();
  OdGiViewportTraitsImplPtr traits = OdGiViewportTraitsImpl::castFrom(made.get());
  // Catches both a missing class description and an instance that could not be made or cast; each
  // ends as a null pointer here.
  if (traits.isNull()) throw OdError(eNotInitializedYet);
  if (drawable) drawable->setAttributes(traits.get());
  Record record;
  record.read(*traits);
  return record;
}

// Returns the slot itself, so update can fill or release it in place. Any type other than the
// first three lands on the render settings, so callers pass only the kinds listed in kMembers.
OdGsPropertiesPtr& OdGsViewportProperties::member(int type)
{
  switch (type) {
  case kBackground: return m_background;
  case kVisualStyle: return m_visualStyle;
  case kRenderEnvironment: return m_renderEnvironment;
  default: return m_renderSettings;
  }
}

OdGsPropertiesPtr OdGsViewportProperties::propertiesForType(int type) const
{
  switch (type) {
  case kViewport: return OdGsPropertiesPtr(this);
  case kBackground: return m_background;
  case kVisualStyle: return m_visualStyle;
  case kRenderEnvironment: return m_renderEnvironment;
  case kRenderSettings: return m_renderSettings;
  default: return OdGsPropertiesPtr();
  }
}

// Drops what was read but leaves the drawable binding alone; the null record is what makes update
// bind and read again.
void OdGsViewportProperties::clear()
{
  m_pRecord.reset();
  m_background.release();
  m_visualStyle.release();
  m_renderEnvironment.release();
  m_renderSettings.release();
}

bool OdGsViewportProperties::hasChanged() const
{
  if (!m_pRecord || !hasUnderlyingDrawable()) return true;
  OdGiDrawablePtr drawable = underlyingDrawable();
  // A drawable that can no longer be opened counts as changed, so its old record is not relied on.
  if (drawable.isNull()) return true;
  return !(readRecord(drawable.get()) == *m_pRecord);
}

void OdGsViewportProperties::update(const OdGiDrawable* drawable, OdGsView* view, int flags)
{
  if (!(flags & kViewport)) return;
  // Skipped while no drawable is bound. The cheaper identity test comes first; the traits are read
  // again only when the drawable is the same one.
  if (hasUnderlyingDrawable() && (isOtherDrawable(drawable) || hasChanged())) clear();
  if (!m_pRecord) {
    setUnderlyingDrawable(drawable, view);
    if (!drawable) return;
    m_pRecord.reset(new Record(readRecord(drawable)));
  }
  // Members are opened by id, which takes a view or an open function. With neither, the record is
  // kept and the members stay as they were.
  if (!drawable || (!this->view() && !openDrawableFn())) return;
  OdDbStub* const ids[] = {m_pRecord->background, m_pRecord->visualStyle, m_pRecord->renderEnvironment,
                           m_pRecord->renderSettings};
  for (int i = 0; i < 4; ++i) {
    const MemberKind& kind = kMembers[i];
    if (!(flags & kind.type)) continue;
    OdGsPropertiesPtr& slot = member(kind.type);
    OdDbStub* id = ids[i];
    // A null id is not passed on; it and an id that does not open both lead to the release below,
    // so display stops applying a setting that was removed.
    OdGiDrawablePtr object = id ? openDrawable(id, this->view()) : OdGiDrawablePtr();
    if (object.isNull()) {
      slot.release();
      continue;
    }
    // An existing member is reused and simply updated with the object now named, even if the id is
    // a new one.
    if (slot.isNull()) {
      OdRxObjectPtr made = odRuntimeCreateFromClassName(OdString(kind.className));
      slot = OdGsProperties::castFrom(made.get());
      if (slot.isNull()) continue;   // a kind this system does not draw
      // Handed over before the member's first update, so it is already in place when that update
      // runs.
      slot->setOpenDrawableFn(openDrawableFn());
    }
    slot->update(object.get(), this->view(), flags);
  }
}

void OdGsViewportProperties::display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput,
                                     int flags)
{
  if ((flags & kVisualStyle) && !m_visualStyle.isNull()) m_visualStyle->display(view, directOutput, flags);
  if ((flags & kBackground) && !m_background.isNull()) {
    OdGiContext* context = view ? view->userGiContext() : nullptr;
    // Without a view or a context this counts as not plotting, and the background is still
    // displayed.
    const bool plotting = context && context->plotGeneration();
    OdGiDrawablePtr own = underlyingDrawable();
    // Only an image background is held back for a viewport entity; other background types are
    // displayed there. The null test on the view precedes the call made through it.
    const bool imageInViewport = m_background->drawableType() == kImageBackgroundType && view &&
                                 view->isIndirectEntity(own.get(), OdGsBaseVectorizeView::kViewportEntity);
    if (!plotting && !imageInViewport) m_background->display(view, directOutput, flags);
  }
  if ((flags & kRenderEnvironment) && !m_renderEnvironment.isNull())
    m_renderEnvironment->display(view, directOutput, flags);
  if ((flags & kRenderSettings) && !m_renderSettings.isNull()) m_renderSettings->display(view, directOutput, flags);
}
