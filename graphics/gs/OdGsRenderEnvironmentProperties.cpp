// The render-environment and render-settings properties of a view.
#include "graphics/gs/OdGsRenderEnvironmentProperties.h"
#include "graphics/gs/OdGsPropertiesDirectRenderOutput.h"
#include "graphics/gi/OdGiRenderSettingsTraitsImpl.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsRenderSettingsProperties.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
OdRxObjectPtr createEnvironmentProperties()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGsRenderEnvironmentProperties>::createObject().get());
}
OdRxObjectPtr createSettingsProperties()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGsRenderSettingsProperties>::createObject().get());
}

// The record the drawable gives through a traits object of the class. OdError 254 without it.
template <class Traits>
auto readRecord(const OdGiDrawable& drawable) -> typename std::decay<decltype(std::declval<Traits>().data())>::type
{
  // The traits object is made through its runtime class, so that class must be registered before
  // the first update. A missing class or an instance of another type ends in the exception. The
  // record is returned by value and outlives the traits object.
  OdRxClass* cls = Traits::desc();
  OdRxObjectPtr object = cls ? cls->createInstance() : OdRxObjectPtr();
  OdSmartPtr<Traits> traits = Traits::castFrom(object.get());
  if (traits.isNull()) throw OdError(eNotInitializedYet);
  drawable.setAttributes(traits.get());
  return traits->data();
}

// One update step of either kind: a record kept while its drawable and values stay.
template <class Traits, class Record>
void updateRecord(OdGsProperties& properties, std::unique_ptr<Record>& record, bool changed,
                  const OdGiDrawable* drawable, OdGsView* view)
{
  // A kept record is dropped only when another drawable comes or the values differ. While it
  // stays, nothing is bound again, so the view passed in is not taken over either.
  if (properties.hasUnderlyingDrawable() && (properties.isOtherDrawable(drawable) || changed)) record.reset();
  if (record) return;
  // Binding comes before reading: if the read throws, the record is still empty and the next
  // update tries again. A null drawable unbinds and leaves no record.
  properties.setUnderlyingDrawable(drawable, view);
  if (drawable) record.reset(new Record(readRecord<Traits>(*drawable)));
}

// Whether the bound drawable now gives another record than the one kept.
template <class Traits, class Record>
bool recordChanged(const OdGsProperties& properties, const std::unique_ptr<Record>& record)
{
  // With no record or no binding there is nothing to compare, and true makes the caller read
  // afresh.
  if (!record || !properties.hasUnderlyingDrawable()) return true;
  // A persistent drawable is reopened here, so its present values are compared; one that no longer
  // opens counts as changed.
  OdGiDrawablePtr drawable = properties.underlyingDrawable();
  if (drawable.isNull()) return true;
  return !(readRecord<Traits>(*drawable) == *record);
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGsRenderEnvironmentProperties, OdGsProperties, createEnvironmentProperties);
KIT_RX_DEFINE_CONS(OdGsRenderSettingsProperties, OdGsProperties, createSettingsProperties);

OdGsRenderEnvironmentProperties::OdGsRenderEnvironmentProperties() = default;
OdGsRenderEnvironmentProperties::~OdGsRenderEnvironmentProperties() = default;
OdGsRenderSettingsProperties::OdGsRenderSettingsProperties() = default;
OdGsRenderSettingsProperties::~OdGsRenderSettingsProperties() = default;

OdGsPropertiesPtr OdGsRenderEnvironmentProperties::propertiesForType(int type) const
{
  // The type must equal the kind exactly: kAll (31) answers null here, although update accepts it
  // as a mask.
  return type == kRenderEnvironment ? OdGsPropertiesPtr(this) : OdGsPropertiesPtr();
}

bool OdGsRenderEnvironmentProperties::hasChanged() const
{
  return recordChanged<OdGiRenderEnvironmentTraitsImpl>(*this, m_pRecord);
}

void OdGsRenderEnvironmentProperties::update(const OdGiDrawable* drawable, OdGsView* view, int flags)
{
  if (!(flags & kRenderEnvironment)) return;
  // hasChanged reads the whole record again, so it is asked only when the same drawable comes
  // back. For another one updateRecord drops the record anyway, and the old drawable need not be
  // opened.
  const bool changed = hasUnderlyingDrawable() && !isOtherDrawable(drawable) && hasChanged();
  updateRecord<OdGiRenderEnvironmentTraitsImpl>(*this, m_pRecord, changed, drawable, view);
}

OdGsPropertiesPtr OdGsRenderSettingsProperties::propertiesForType(int type) const
{
  return type == kRenderSettings ? OdGsPropertiesPtr(this) : OdGsPropertiesPtr();
}

bool OdGsRenderSettingsProperties::hasChanged() const
{
  return recordChanged<OdGiMentalRayRenderSettingsTraitsImpl>(*this, m_pRecord);
}

void OdGsRenderSettingsProperties::update(const OdGiDrawable* drawable, OdGsView* view, int flags)
{
  if (!(flags & kRenderSettings)) return;
  // As for the environment, the costly comparison is skipped when the drawable is another one.
  const bool changed = hasUnderlyingDrawable() && !isOtherDrawable(drawable) && hasChanged();
  updateRecord<OdGiMentalRayRenderSettingsTraitsImpl>(*this, m_pRecord, changed, drawable, view);
}

void OdGsRenderSettingsProperties::display(OdGsBaseVectorizeView* view, OdGsPropertiesDirectRenderOutput* directOutput,
                                           int flags)
{
  if (!(flags & kRenderSettings) || !view || !m_pRecord || !m_pRecord->extraFlag) return;
  // The viewport's corners in eye coordinates, or in device coordinates for a direct output.
  OdGePoint2d lowerLeft, upperRight;
  view->getViewportDcCorners(lowerLeft, upperRight);
  // A direct output without the polygon bit is passed over, and the cells are then drawn through
  // the view in eye coordinates.
  const bool direct = directOutput && (directOutput->supportedOutputs() & OdGsPropertiesDirectRenderOutput::kPolygon);
  // Three corners are enough: the steps from p0 to p1 and from p0 to p3 span the whole grid.
  OdGePoint3d p0(lowerLeft.x, lowerLeft.y, 0.0), p1(upperRight.x, lowerLeft.y, 0.0), p3(lowerLeft.x, upperRight.y, 0.0);
  if (direct) {
    const OdGeMatrix3d eyeToDevice = view->screenMatrix() * view->parallelProjectionMatrix();
    // The corners are transformed before the steps are derived, so every cell comes out in device
    // coordinates without a transform of its own.
    p0.transformBy(eyeToDevice);
    p1.transformBy(eyeToDevice);
    p3.transformBy(eyeToDevice);
  }
  const OdGePoint3d origin = p0;
  // For corners (0, 0) and (80, 40) the steps are 10 across and 5 up, so the cell at row 2, column
  // 3 starts at (30, 10).
  const OdGeVector3d stepU = (p1 - p0) / 8.0, stepV = (p3 - p0) / 8.0;
  // Red, green and blue; the direct output takes a pixel's bytes (blue, green, red).
  static const OdUInt8 kColors[5][3] = {{0, 128, 0}, {0, 0, 128}, {0, 0, 0}, {128, 128, 128}, {128, 0, 0}};
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const OdGePoint3d corner = origin + stepU * column + stepV * row;
      const OdGePoint3d cell[4] = {corner, corner + stepU, corner + stepU + stepV, corner + stepV};
      // Cells with the same row + column share a colour, which gives diagonal bands. Row 0 starts
      // with entry 3 (128, 128, 128), then entry 4 (128, 0, 0), then wraps to entry 0 (0, 128, 0).
      const OdUInt8* color = kColors[(row + column + 3) % 5];
      if (direct) {
        const OdUInt8 bytes[3] = {color[2], color[1], color[0]};
        directOutput->outputPolygon(4, cell, bytes);
      } else {
        // The colour is set before the polygon because polygonEye receives only points.
        view->subEntityTraits().setTrueColor(OdCmEntityColor(color[0], color[1], color[2]));
        view->polygonEye(4, cell);
      }
    }
  }
}
