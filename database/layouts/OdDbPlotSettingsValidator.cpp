// The plot settings validator: device, media and style sheet lists, the checked setters of a
// page setup and the derived fields they work out again.
#include "database/layouts/OdDbPlotSettingsValidatorImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbPlotSettingsImpl.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "database/symtab/OdDbViewportTable.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "platform/paper/paper_media.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
// Passed to the class definition below as the pseudo constructor, so creating an
// OdDbPlotSettingsValidator yields the implementation class.
OdRxObjectPtr createPlotSettingsValidator()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdDbPlotSettingsValidatorImpl>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdDbPlotSettingsValidator, OdRxObject, createPlotSettingsValidator);
KIT_RX_DEFINE(OdDbPlotSettingsValidatorPE, OdRxObject);

// Minus infinity marks margins that nobody has filled in yet. setMedia tests top for exactly this
// value before it asks the extension for margins, so zero stays a real margin.
OdDbPlotSettingsMediaInfo::OdDbPlotSettingsMediaInfo()
    : left(-std::numeric_limits<double>::infinity()), top(-std::numeric_limits<double>::infinity()),
      right(-std::numeric_limits<double>::infinity()), bottom(-std::numeric_limits<double>::infinity())
{
}

namespace
{
const OdChar kNoneDevice[] = u"None";
// This device has built-in handling in two places: its own default medium in setPlotCfgName and
// user-defined paper sizes in selectMedia.
const OdChar kDwfDevice[] = u"DWF6 ePlot.pc3";
// The device list shows "None", but setPlotCfgName writes this spelling into the page setup.
const OdChar kNoneDeviceStored[] = u"none_device";
// Stands for the paper size held by the page setup itself. loadMediaList adds it only on the
// device "None", and only while the page setup already names it.
const OdChar kUserMedia[] = u"none_user_media";
const double kMmPerInch = 25.4;

// One ratio of paper units to drawing units. The factor is a rounded literal, for example
// 0.03333333333333 for 1:30, so compare it with a tolerance as setStdScale does.
struct StandardScale
{
  double numerator;
  double denominator;
  double factor;
};

// Indexed by the standard scale type; the factors as the page setups of drawings hold them.
const StandardScale kStandardScales[33] = {
    {1, 1, 1.0},       {1, 1536, 0.0006510416666667}, {1, 768, 0.0013020833333333}, {1, 384, 0.0026041666666667},
    {1, 192, 0.0052083333333333}, {1, 128, 0.0078125}, {1, 96, 0.0104166666666667}, {1, 64, 0.015625},
    {1, 48, 0.0208333333333333}, {1, 32, 0.03125},    {1, 24, 0.0416666666666667}, {1, 16, 0.0625},
    {1, 12, 0.0833333333333333}, {1, 4, 0.25},        {1, 2, 0.5},                 {1, 1, 1.0},
    {1, 1, 1.0},       {1, 2, 0.5},                   {1, 4, 0.25},                {1, 8, 0.125},
    {1, 10, 0.1},      {1, 16, 0.0625},               {1, 20, 0.05},               {1, 30, 0.03333333333333},
    {1, 40, 0.025},    {1, 50, 0.02},                 {1, 100, 0.01},              {2, 1, 2.0},
    {4, 1, 4.0},       {8, 1, 8.0},                   {10, 1, 10.0},               {100, 1, 100.0},
    {1000, 1, 1000.0},
};

OdString toOd(const std::u16string& text) { return OdString(text.c_str(), int(text.size())); }
std::u16string toStd(const OdString& text) { return std::u16string(text.c_str(), size_t(text.getLength())); }

// A paper of its own size on the DWF device, named as plotters name it: "UserDefinedMetric
// (634.00 x 301.00MM)", "UserDefinedImperial (11.00 x 17.00Inches)"; its printable area is the
// whole paper. False for any other name.
bool userDefinedMediaOf(const OdString& name, OdDbPlotSettingsMediaInfo& media)
{
  const std::u16string text = toStd(name);
  static const std::u16string metricWord = u"UserDefinedMetric (", imperialWord = u"UserDefinedImperial (";
  // The comparison clamps to the length of the text, so a name shorter than the word simply fails
  // to match.
  const bool metric = text.compare(0, metricWord.size(), metricWord) == 0;
  if (!metric && text.compare(0, imperialWord.size(), imperialWord) != 0) return false;
  const std::u16string unit = metric ? u"MM)" : u"Inches)";
  const std::size_t from = metric ? metricWord.size() : imperialWord.size();
  // The length test has to come first: it keeps the subtraction after it, and the loop bound
  // below, from wrapping below zero.
  if (text.size() < from + unit.size() || text.compare(text.size() - unit.size(), unit.size(), unit) != 0) return false;
  std::string numbers;
  for (std::size_t i = from; i < text.size() - unit.size(); ++i) {
    // Characters beyond ASCII are refused before the narrowing cast, which could otherwise turn
    // them into digits.
    if (text[i] >= 0x80) return false;
    numbers += char(text[i]);
  }
  double width = 0, height = 0;
  char after = 0;
  // Exactly two conversions are wanted: the %c picks up any character left after the height, so
  // "634.00 x 301.00 y" gives 3 and is refused.
  if (std::sscanf(numbers.c_str(), "%lf x %lf %c", &width, &height, &after) != 2) return false;
  // The limit is 100000 mm for either unit, which is about 3937 for a name in inches.
  const double largest = metric ? 100000.0 : 100000.0 / kMmPerInch;
  // Written as negated comparisons so that a NaN, which sscanf can read, fails as well as zero,
  // negative and oversized values.
  if (!(width > 0) || !(height > 0) || !(width <= largest) || !(height <= largest)) return false;
  media.canonicalName = name;
  media.localName = name;
  media.width = width;
  media.height = height;
  media.left = media.top = media.right = media.bottom = 0.0;
  // Media units are 0 for inches, 1 for millimetres and 2 for pixels, the same numbers as the plot
  // paper units.
  media.units = metric ? 1 : 0;
  return true;
}

OdDbPlotSettingsMediaInfo mediaOf(const OdPaper::Media& row)
{
  OdDbPlotSettingsMediaInfo media;
  media.canonicalName = toOd(row.canonicalName);
  media.localName = toOd(row.localName);
  media.width = row.width;
  media.height = row.height;
  media.left = row.left;
  media.top = row.top;
  media.right = row.right;
  media.bottom = row.bottom;
  media.units = row.units;
  return media;
}

bool nearZero(double value) { return std::fabs(value) <= 1e-10; }

// Changes one bit and keeps the others, among them the bit that tells model from layout. It does
// not recompute; that is left to the caller.
void putValidatorFlag(OdDbPlotSettingsImpl* impl, OdUInt16 bit, bool on)
{
  impl->m_plotLayoutFlags = OdUInt16(on ? (impl->m_plotLayoutFlags | bit) : (impl->m_plotLayoutFlags & ~bit));
}

// A null id, or an object of another class, comes back as a null pointer, so callers need only one
// test after each step.
template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id)
{
  if (id.isNull()) return OdSmartPtr<T>();
  return T::castFrom(id.openObject(OdDbObject::kForRead).get());
}

// The view a page setup plots from, as the view protocol gives it: the reference point (the
// stored target), the view's centre, field and eye matrix, and its extents.
struct ReferenceView
{
  OdGePoint3d reference;
  OdGePoint3d centre;
  OdGeVector3d direction;
  double fieldWidth = 0.0;
  double fieldHeight = 0.0;
  OdGeMatrix3d worldToEye;
  // While this is false, extents holds nothing usable; fromExtents in recomputeOrThrow checks it
  // first.
  bool hasExtents = false;
  OdGeBoundBlock3d extents;
};

// Leaves out.reference alone: recomputeOrThrow has already set it from the stored target, which
// may differ from the centre read here.
void fromProtocol(const OdRxObject* view, const OdAbstractViewPE* pe, ReferenceView& out)
{
  out.centre = pe->target(view);
  out.direction = pe->direction(view);
  out.fieldWidth = pe->fieldWidth(view);
  out.fieldHeight = pe->fieldHeight(view);
  out.worldToEye = pe->worldToEye(view);
  out.hasExtents = pe->viewExtents(view, out.extents);
}

// A viewport entity whose class has no view protocol attached: its own view, without extents.
void fromViewport(const OdDbViewport* viewport, ReferenceView& out)
{
  OdGeVector3d direction = viewport->viewDirection();
  // A zero direction defines no view plane, so the view from above is used instead.
  if (direction.isZeroLength()) direction = OdGeVector3d(0.0, 0.0, 1.0);
  const OdGeMatrix3d plane = OdGeMatrix3d::planeToWorld(direction);
  // The twist turns the up vector about the line of sight, and x is then derived from the turned
  // up vector so that x, up and direction stay right-handed.
  const OdGeVector3d up = plane.getCsYAxis().rotateBy(viewport->twistAngle(), -direction);
  const OdGeVector3d x = up.crossProduct(direction).normal();
  const OdGePoint2d offset = viewport->viewCenter();
  out.direction = direction;
  // The view centre is an offset within the view plane, so it is applied along the twisted axes
  // rather than along world X and Y.
  out.centre = viewport->viewTarget() + x * offset.x + up * offset.y;
  out.fieldHeight = viewport->viewHeight();
  // The field takes the viewport's proportions: a 200 x 100 viewport with a view height of 50 sees
  // a width of 100. A viewport without height gives 0 instead of a division by zero.
  out.fieldWidth = viewport->height() > 0.0 ? out.fieldHeight * viewport->width() / viewport->height() : 0.0;
  OdGeMatrix3d eyeToWorld;
  // Eye space has its origin at the view centre. The field in recomputeOrThrow relies on this when
  // it runs from minus half to plus half of the field size.
  eyeToWorld.setCoordSystem(out.centre, x, up, direction.normal());
  out.worldToEye = eyeToWorld.inverse();
  out.hasExtents = false;
}
}  // namespace

bool odDbStandardScale(int scaleType, double& factor, double& numerator, double& denominator)
{
  // The three outputs are left untouched when the type is out of range.
  if (scaleType < 0 || scaleType > 32) return false;
  factor = kStandardScales[scaleType].factor;
  numerator = kStandardScales[scaleType].numerator;
  denominator = kStandardScales[scaleType].denominator;
  return true;
}

// ---- lists --------------------------------------------------------------------------------------

OdDbPlotSettingsValidatorPEPtr OdDbPlotSettingsValidatorImpl::extension() const
{
  // Null when no extension is attached to this class; every caller tests for that and carries on
  // with the built-in devices and media.
  return OdDbPlotSettingsValidatorPE::castFrom(this);
}

// m_currentMedia is an index into m_media, so the two are reset together. An emptied list also
// makes the next selectDevice load the media again, even for the same device.
void OdDbPlotSettingsValidatorImpl::clearMedia()
{
  m_media.clear();
  m_currentMedia = -1;
}

void OdDbPlotSettingsValidatorImpl::refreshLists(OdDbPlotSettings* settings)
{
  // A null page setup is accepted; the lists are then rebuilt without selecting a device or a
  // medium.
  if (settings) settings->assertReadEnabled();
  m_devices.clear();
  // The two built-in devices come first and the extension appends its own after them. Without an
  // extension they are the whole list, and the style sheet names stay as they were.
  m_devices.append(OdString(kNoneDevice));
  m_devices.append(OdString(kDwfDevice));
  clearMedia();
  m_currentDevice = -1;
  OdDbPlotSettingsValidatorPEPtr pe = extension();
  if (pe.isNull()) return;
  pe->getDeviceList(m_devices);
  // The result is not used: when the page setup names a device that is not listed, the lists are
  // still refreshed and no device is current.
  if (settings) refreshFromObject(settings, true);
  m_styleSheets.clear();
  pe->getPlotStyleSheetList(m_styleSheets);
}

// Brings the current device, and on request the current medium, in line with this page setup. The
// validator keeps one selection for all page setups, so it may still be that of another one.
// Callers about to change or search the media pass false, because the stored media name need not
// be found then.
OdResult OdDbPlotSettingsValidatorImpl::refreshFromObject(const OdDbPlotSettings* settings, bool withMedia)
{
  if (selectDevice(settings->getPlotCfgName(), settings) != eOk) return eInvalidInput;
  if (withMedia && selectMedia(settings->getCanonicalMediaName()) != eOk) return eInvalidInput;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::selectDevice(const OdString& deviceName, const OdDbPlotSettings* settings)
{
  // An exact match with the current device skips the search. Any other spelling goes through the
  // search without regard to case, and finding it reloads the media.
  const bool current = m_currentDevice >= 0 && m_currentDevice < OdInt32(m_devices.size()) &&
                       m_devices[OdUInt32(m_currentDevice)] == deviceName;
  if (!current) {
    OdInt32 found = -1;
    for (OdUInt32 i = 0; i < m_devices.size() && found < 0; ++i)
      if (m_devices[i].compareNoCase(deviceName) == 0) found = OdInt32(i);
    // An unknown name leaves the previous device and its media current.
    if (found < 0) return eInvalidInput;
    m_currentDevice = found;
    clearMedia();
    return loadMediaList(settings);
  }
  // The media of an unchanged device are reused. Whoever needs them read afresh has to call
  // clearMedia first, as setMedia does for the page setup's own paper.
  if (!m_media.isEmpty()) return eOk;
  return loadMediaList(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::loadMediaList(const OdDbPlotSettings* settings)
{
  if (m_currentDevice < 0 || m_currentDevice >= OdInt32(m_devices.size())) return eInvalidInput;
  const OdString device = m_devices[OdUInt32(m_currentDevice)];
  const OdPaper::MediaTable table = OdPaper::builtInMedia(toStd(device));
  // Built-in media take precedence; the extension is asked only for a device that has none.
  if (table.count) {
    clearMedia();
    for (const OdPaper::Media& row : table) m_media.append(mediaOf(row));
    // The page setup's own paper size, kept as a media of its own on the device "None".
    if (device == kNoneDevice && settings && settings->getCanonicalMediaName() == kUserMedia) {
      MediaInfo user;
      user.canonicalName = kUserMedia;
      // The page setup holds its sizes and margins in millimetres whatever its units are, since
      // setMedia stores them that way.
      settings->getPlotPaperSize(user.width, user.height);
      settings->getPlotPaperMargins(user.left, user.bottom, user.right, user.top);
      user.units = settings->plotPaperUnits();
      // Media in inches carry inch sizes, so 215.9 mm becomes 8.5 here and setMedia multiplies it
      // back by 25.4.
      if (user.units == 0) {
        user.width /= kMmPerInch;
        user.height /= kMmPerInch;
        user.left /= kMmPerInch;
        user.top /= kMmPerInch;
        user.right /= kMmPerInch;
        user.bottom /= kMmPerInch;
      }
      const OdChar* word = user.units == 0 ? u"Inches" : user.units == 1 ? u"Millimeters" : u"Pixels";
      user.localName.format(u"Previous paper size (%.2f x %.2f %ls)", user.width, user.height, word);
      m_media.append(user);
    }
  } else if (OdDbPlotSettingsValidatorPEPtr pe = extension()) {
    clearMedia();
    // A list that failed halfway is dropped, so that a later call does not take its remains for a
    // loaded one.
    if (pe->getMediaList(device, m_media, 0) != eOk) {
      clearMedia();
      return eInvalidInput;
    }
  }
  // A device without media counts as a failure, which covers a device that neither the built-in
  // table nor an extension knows.
  return m_media.isEmpty() ? eInvalidInput : eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::selectMedia(const OdString& canonicalName)
{
  // The name is compared with case here, unlike device names and unlike the lookup in
  // getLocaleMediaName.
  if (m_currentMedia >= 0 && m_currentMedia < OdInt32(m_media.size()) &&
      m_media[OdUInt32(m_currentMedia)].canonicalName == canonicalName)
    return eOk;
  for (OdUInt32 i = 0; i < m_media.size(); ++i) {
    if (m_media[i].canonicalName == canonicalName) {
      m_currentMedia = OdInt32(i);
      return eOk;
    }
  }
  // The DWF device takes a paper of any size by its user-defined name.
  MediaInfo own;
  if (m_currentDevice >= 0 && m_currentDevice < OdInt32(m_devices.size()) &&
      m_devices[OdUInt32(m_currentDevice)].compareNoCase(kDwfDevice) == 0 && userDefinedMediaOf(canonicalName, own)) {
    // One such entry at a time: it follows the device's own media.
    MediaInfo before;
    // Choosing a 634 x 301 paper and then a 500 x 300 one replaces the last entry, so the list
    // does not grow with each size tried.
    if (!m_media.isEmpty() && userDefinedMediaOf(m_media.last().canonicalName, before)) m_media.removeLast();
    m_media.append(own);
    m_currentMedia = OdInt32(m_media.size() - 1);
    return eOk;
  }
  return eInvalidInput;
}

OdResult OdDbPlotSettingsValidatorImpl::plotDeviceList(OdArray<OdString>& deviceNames)
{
  // Names are appended, so whatever the caller's array already holds stays in front. The list is
  // as refreshLists last left it.
  for (const OdString& name : m_devices) deviceNames.append(name);
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::plotStyleSheetList(OdArray<OdString>& styleSheetNames)
{
  for (const OdString& name : m_styleSheets) styleSheetNames.append(name);
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& mediaNames)
{
  if (!settings) return eInvalidInput;
  settings->assertReadEnabled();
  // Loads the media of the page setup's device if they are not current. The stored medium is not
  // looked up, so the list is available even when that name is unknown.
  if (refreshFromObject(settings, false) != eOk) return eInvalidInput;
  for (const MediaInfo& media : m_media) mediaNames.append(media.canonicalName);
  return eOk;
}

OdString OdDbPlotSettingsValidatorImpl::getLocaleMediaName(OdDbPlotSettings* settings, int index)
{
  if (!settings) return OdString();
  settings->assertReadEnabled();
  if (refreshFromObject(settings, false) != eOk) return OdString();
  // The index counts in the order in which canonicalMediaNameList appends the names. Out of range
  // gives an empty string, as does an unknown device.
  if (index < 0 || index >= int(m_media.size())) return OdString();
  return m_media[OdUInt32(index)].localName;
}

OdString OdDbPlotSettingsValidatorImpl::getLocaleMediaName(OdDbPlotSettings* settings, const OdString& canonicalName)
{
  if (!settings || canonicalName.isEmpty()) return OdString();
  settings->assertReadEnabled();
  if (refreshFromObject(settings, false) != eOk) return OdString();
  for (const MediaInfo& media : m_media)
    if (media.canonicalName.compareNoCase(canonicalName) == 0) return media.localName;
  return OdString();
}

// ---- device and media -------------------------------------------------------------------------

OdResult OdDbPlotSettingsValidatorImpl::setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName,
                                                       const OdString& mediaName)
{
  if (!settings || deviceName.isEmpty()) return eInvalidInput;
  settings->assertWriteEnabled();
  // The device is selected before anything is written, so an unknown name leaves the page setup
  // unchanged.
  if (selectDevice(deviceName, settings) != eOk) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = implOf(settings);
  // Written before setMedia is called, which selects the device again by the name the page setup
  // holds.
  impl->m_plotCfgName = deviceName.compareNoCase(kNoneDevice) == 0 ? OdString(kNoneDeviceStored) : deviceName;
  impl->updatePlotCfgDependency(settings->database());

  OdString media = mediaName;
  auto listed = [&](const OdString& name) {
    for (const MediaInfo& each : m_media)
      if (each.canonicalName == name) return true;
    return false;
  };
  // Without a given medium, the one last chosen explicitly is used again if the new device offers
  // it.
  if (media.isEmpty() && !impl->m_previousMediaName.isEmpty() && listed(impl->m_previousMediaName))
    media = impl->m_previousMediaName;
  if (media.isEmpty()) {
    if (deviceName.compareNoCase(kNoneDevice) == 0) {
      media = u"Letter_(8.50_x_11.00_Inches)";
    } else if (deviceName.compareNoCase(kDwfDevice) == 0) {
      media = u"ANSI_A_(8.50_x_11.00_Inches)";
    } else if (OdDbPlotSettingsValidatorPEPtr pe = extension()) {
      pe->getDefaultMediaName(deviceName, media);
      // empty() clears the string here. A default that the device does not list is given up in
      // favour of its first medium below.
      if (!listed(media)) media.empty();
    }
  }
  if (media.isEmpty() && !m_media.isEmpty()) media = m_media[0].canonicalName;
  // Only a medium named by the caller is remembered. If A3 was chosen and a device without A3
  // falls back to its default, returning to a device with A3 brings A3 back.
  return setMedia(settings, media, !mediaName.isEmpty());
}

OdResult OdDbPlotSettingsValidatorImpl::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName)
{
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled();
  return setMedia(settings, mediaName, true);
}

OdResult OdDbPlotSettingsValidatorImpl::setMedia(OdDbPlotSettings* settings, const OdString& mediaName,
                                                 bool recordPrevious)
{
  if (!settings || mediaName.isEmpty()) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = implOf(settings);
  const bool toUser = mediaName == kUserMedia;
  const bool fromUser = impl->m_canonicalMediaName == kUserMedia;
  // The name has to be in the page setup before the reload, because loadMediaList adds the entry
  // for its own paper only when it finds that name there.
  if (toUser && !fromUser) {
    impl->m_canonicalMediaName = kUserMedia;
    clearMedia();
  } else if (fromUser && !toUser) {
    // Cleared for the opposite reason: the reload must leave out the entry for the page setup's
    // own paper.
    impl->m_canonicalMediaName.empty();
    clearMedia();
  } else if (toUser) {
    // The entry may carry the size of another page setup, so it is built again from this one.
    clearMedia();
  }
  // The stored medium is not selected here, since it is about to be replaced and may just have
  // been cleared.
  if (refreshFromObject(settings, false) != eOk) return eInvalidInput;
  if (selectMedia(mediaName) != eOk) return eInvalidInput;
  if (recordPrevious) impl->m_previousMediaName = mediaName;
  impl->m_canonicalMediaName = mediaName;

  // A reference into the list, so margins fetched below stay with the entry and are not asked for
  // again while the list lasts.
  MediaInfo& media = m_media[OdUInt32(m_currentMedia)];
  if (media.top == -std::numeric_limits<double>::infinity()) {
    if (OdDbPlotSettingsValidatorPEPtr pe = extension()) {
      const OdResult margins = pe->getMediaMargins(m_devices[OdUInt32(m_currentDevice)], media);
      if (margins != eOk) return margins;
    }
  }
  OdDbDatabase* db = settings->database();
  if (!db) {
    impl->m_plotPaperUnits = OdInt16(media.units);
  } else if (impl->m_plotPaperUnits == 2 && media.units != 2) {
    impl->m_plotPaperUnits = OdInt16(db->getMEASUREMENT() != 0 ? 1 : 0);
  } else if (impl->m_plotPaperUnits != 2 && media.units == 2) {
    impl->m_plotPaperUnits = 2;
  }
  // Paper size and margins are stored in millimetres: 8.5 x 11 inches becomes 215.9 x 279.4. Pixel
  // sizes are stored as they are.
  const double f = media.units == 0 ? kMmPerInch : 1.0;
  impl->m_paperWidth = media.width * f;
  impl->m_paperHeight = media.height * f;
  impl->m_leftMargin = media.left * f;
  impl->m_topMargin = media.top * f;
  impl->m_rightMargin = media.right * f;
  impl->m_bottomMargin = media.bottom * f;
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setClosestMediaName(OdDbPlotSettings* settings, double& paperWidth,
                                                            double& paperHeight,
                                                            OdDbPlotSettings::PlotPaperUnits& units,
                                                            bool matchPrintableArea)
{
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled();
  if (int(units) < 0 || int(units) > 2) return eInvalidInput;
  if (refreshFromObject(settings, false) != eOk) return eInvalidInput;
  // Brings the requested size to millimetres, the unit in which the media are compared.
  const double c = units == OdDbPlotSettings::kInches ? kMmPerInch : 1.0;
  double best = std::numeric_limits<double>::infinity();
  const MediaInfo* candidate = nullptr;
  bool turned = false;
  for (const MediaInfo& media : m_media) {
    // A request in pixels can only be met by a pixel medium.
    if (units == OdDbPlotSettings::kPixels && media.units != 2) continue;
    const double f = media.units == 0 ? kMmPerInch : 1.0;
    double w = media.width, h = media.height;
    if (matchPrintableArea) {
      w -= media.left + media.right;
      h -= media.top + media.bottom;
    }
    w *= f;
    h *= f;
    // The distance is the sum of the differences in width and height, once upright and once
    // turned. A request for 11 x 8.5 inches against an 8.5 x 11 sheet gives 127 mm straight and 0
    // across, so the sheet is taken turned.
    const double straight = std::fabs(c * paperHeight - h) + std::fabs(c * paperWidth - w);
    const double across = std::fabs(c * paperWidth - h) + std::fabs(c * paperHeight - w);
    // On a tie a later medium replaces the earlier one when it fits upright, but a turned one has
    // to be strictly closer.
    if (best >= straight || best > across) {
      candidate = &media;
      turned = across < straight;
      best = std::min(straight, across);
    }
  }
  OdString name;
  if (candidate) {
    // The caller gets the full size and units of the medium found, even when printable areas were
    // compared.
    paperWidth = candidate->width;
    paperHeight = candidate->height;
    units = OdDbPlotSettings::PlotPaperUnits(candidate->units);
    // Copied because setMedia may clear and reload m_media, after which candidate would point at
    // nothing.
    name = candidate->canonicalName;
    // Set before setMedia so that its recompute already works with the turned sheet. For an
    // upright match the rotation stays as it was.
    if (turned) implOf(settings)->m_plotRotation = 1;
  }
  // Without a candidate the name is empty, so setMedia returns eInvalidInput and the caller's size
  // and units are unchanged.
  return setMedia(settings, name, true);
}

// ---- placement, scale and style ---------------------------------------------------------------

OdResult OdDbPlotSettingsValidatorImpl::setPlotOrigin(OdDbPlotSettings* settings, double x, double y)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // While the plot is centred, recompute overwrites both values with the centring offset.
  impl->m_plotOriginX = x;
  impl->m_plotOriginY = y;
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                          OdDbPlotSettings::PlotPaperUnits units)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // The current medium is needed for the test below, so the stored device and medium must both be
  // found.
  if (refreshFromObject(settings, true) != eOk) return eInvalidInput;
  if (m_currentMedia < 0 || m_currentDevice < 0) return eInvalidInput;
  if (int(units) < 0 || int(units) > 2) return eInvalidInput;
  const bool pixelMedia = m_media[OdUInt32(m_currentMedia)].units == 2;
  // Pixels are accepted only with a pixel medium, and a pixel medium accepts nothing else. Inches
  // and millimetres are interchangeable on the others.
  if ((units == OdDbPlotSettings::kPixels) != pixelMedia) return eInvalidInput;
  impl->m_plotPaperUnits = OdInt16(units);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotRotation(OdDbPlotSettings* settings,
                                                        OdDbPlotSettings::PlotRotation rotation)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // Of the four values, recomputeOrThrow treats 1 and 3 as quarter turns that swap the sides of
  // the paper.
  if (int(rotation) < 0 || int(rotation) > 3) return eInvalidInput;
  impl->m_plotRotation = OdInt16(rotation);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotCentered(OdDbPlotSettings* settings, bool on)
{
  if (!settings) return eInvalidInput;
  putValidatorFlag(writeImpl(settings), kOdDbPlotCentered, on);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  const bool model = (impl->m_plotLayoutFlags & kOdDbModelType) != 0;
  if (int(type) < 0 || int(type) > 5) return eInvalidInput;
  // Limits can be plotted only from a model page setup, and a layout only from one that is not
  // model.
  if (!model && type == OdDbPlotSettings::kLimits) return eInvalidInput;
  if (model && type == OdDbPlotSettings::kLayout) return eInvalidInput;
  impl->m_plotType = OdInt16(type);
  if (type == OdDbPlotSettings::kLayout) {
    putValidatorFlag(impl, kOdDbPlotCentered, false);
    // Type 0 means scale to fit, but recomputeOrThrow returns early for a layout plot and would
    // leave the last fitted scale in place. It is therefore set to 1:1 here.
    if ((impl->m_plotLayoutFlags & kOdDbUseStandardScale) && impl->m_stdScaleType == 0) {
      impl->m_stdScale = 1.0;
      impl->m_customScaleNumerator = 1.0;
      impl->m_customScaleDenominator = 1.0;
    }
  }
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotWindowArea(OdDbPlotSettings* settings, double x1, double y1, double x2,
                                                          double y2)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // The corners may come in any order: (10, 5) and (2, 8) are stored as minimum (2, 5) and maximum
  // (10, 8).
  impl->m_plotWindowMinX = std::min(x1, x2);
  impl->m_plotWindowMinY = std::min(y1, y2);
  impl->m_plotWindowMaxX = std::max(x1, x2);
  impl->m_plotWindowMaxY = std::max(y1, y2);
  // No recompute takes place here, so the image origin and a fitted scale follow the new window at
  // the next setter that recomputes.
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  OdDbDatabase* db = settings->database();
  // This is thrown rather than returned, and it happens outside recompute, so it reaches the
  // caller as an exception.
  if (!db) throw OdError(eNoDatabase);
  impl->setPlotViewName(db, viewName);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setUseStandardScale(OdDbPlotSettings* settings, bool on)
{
  if (!settings) return eInvalidInput;
  putValidatorFlag(writeImpl(settings), kOdDbUseStandardScale, on);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setCustomPrintScale(OdDbPlotSettings* settings, double numerator,
                                                            double denominator)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // The negated form refuses NaN too. A positive denominator is needed because recomputeOrThrow
  // divides by it.
  if (!(numerator > 0.0) || !(denominator > 0.0)) return eInvalidInput;
  impl->m_customScaleNumerator = numerator;
  impl->m_customScaleDenominator = denominator;
  // With the flag set, recomputeOrThrow would use m_stdScale and ignore the ratio just stored.
  putValidatorFlag(impl, kOdDbUseStandardScale, false);
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheetName)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  if (styleSheetName.isEmpty()) {
    impl->m_currentStyleSheet.empty();
    // The file the page setup no longer uses leaves the drawing's dependencies.
    impl->m_plotStyleDependency.setFileName(OdString(), settings->database(), true);
    // A fresh holder for the same kind of dependency takes the place of the released one, ready
    // for the next style sheet.
    impl->m_plotStyleDependency = OdFileDependencyHolder(OD_T("Acad:PlotStyle"));
    return eOk;
  }
  bool listed = false;
  // Found without regard to case, but the caller's spelling is what gets stored. Only names
  // collected by the last refreshLists are accepted.
  for (const OdString& name : m_styleSheets) listed = listed || name.compareNoCase(styleSheetName) == 0;
  if (!listed) return eInvalidInput;
  impl->m_currentStyleSheet = styleSheetName;
  impl->m_plotStyleDependency.setFileName(styleSheetName, settings->database(), true);
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::setStdScaleType(OdDbPlotSettings* settings, OdInt16 scaleType)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  double factor = 0.0, numerator = 0.0, denominator = 0.0;
  if (!odDbStandardScale(scaleType, factor, numerator, denominator)) return eInvalidInput;
  putValidatorFlag(impl, kOdDbUseStandardScale, true);
  // For type 0 the 1:1 values stored here are provisional; recompute replaces them with the scale
  // that fits the plotted area.
  impl->m_stdScaleType = scaleType;
  impl->m_stdScale = factor;
  impl->m_customScaleNumerator = numerator;
  impl->m_customScaleDenominator = denominator;
  return recompute(settings);
}

OdResult OdDbPlotSettingsValidatorImpl::setStdScale(OdDbPlotSettings* settings, double standardScale)
{
  if (!settings) return eInvalidInput;
  settings->assertWriteEnabled();
  // Several factors occur twice, and searching from the end lets the higher type win: 1.0 gives
  // type 16 and 0.5 gives type 17. Scale to fit, type 0, is therefore not reachable this way.
  for (int type = 32; type >= 0; --type)
    if (std::fabs(kStandardScales[type].factor - standardScale) <= 1e-5) return setStdScaleType(settings, OdInt16(type));
  return eInvalidInput;
}

OdResult OdDbPlotSettingsValidatorImpl::setZoomToPaperOnUpdate(OdDbPlotSettings* settings, bool on)
{
  if (!settings) return eInvalidInput;
  // None of the derived fields depends on this flag, so nothing is recomputed.
  putValidatorFlag(writeImpl(settings), kOdDbZoomToPaperOnUpdate, on);
  return eOk;
}

OdResult OdDbPlotSettingsValidatorImpl::setDefaultPlotConfig(OdDbPlotSettings* settings)
{
  if (!settings) return eInvalidInput;
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  // Resets the fields directly, without recompute, as there is no paper left to work with. The
  // layout flags are kept, so a model page setup stays one, and so is the remembered media name,
  // which a later setPlotCfgName may pick up.
  impl->m_paperImageOriginX = impl->m_paperImageOriginY = 0.0;
  impl->m_stdScale = 1.0;
  impl->m_stdScaleType = 0;
  impl->m_currentStyleSheet.empty();
  impl->m_customScaleNumerator = impl->m_customScaleDenominator = 1.0;
  impl->m_plotType = impl->m_plotRotation = impl->m_plotPaperUnits = 0;
  impl->m_plotWindowMinX = impl->m_plotWindowMinY = impl->m_plotWindowMaxX = impl->m_plotWindowMaxY = 0.0;
  impl->m_plotOriginX = impl->m_plotOriginY = 0.0;
  impl->m_paperWidth = impl->m_paperHeight = 0.0;
  impl->m_leftMargin = impl->m_topMargin = impl->m_rightMargin = impl->m_bottomMargin = 0.0;
  impl->m_canonicalMediaName.empty();
  impl->m_plotCfgName = kNoneDeviceStored;
  impl->m_plotSettingsName.empty();
  return eOk;
}

// ---- derived fields ---------------------------------------------------------------------------

OdResult OdDbPlotSettingsValidatorImpl::recompute(OdDbPlotSettings* settings)
{
  // Turns exceptions into result codes, so that the setters ending in a call to this report a
  // failure in opening objects as a return value.
  try {
    return recomputeOrThrow(settings);
  } catch (const OdError& error) {
    return error.code();
  } catch (...) {
    return eInvalidInput;
  }
}

// Works out the paper image origin, the fitted scale and the centred plot origin from the stored
// fields. It picks a reference view, finds the plotted area in that view's eye coordinates, then
// scales and places it on the printable area. The scale must be settled before centring, which
// uses it.
OdResult OdDbPlotSettingsValidatorImpl::recomputeOrThrow(OdDbPlotSettings* settings)
{
  OdDbPlotSettingsImpl* impl = writeImpl(settings);
  OdDbDatabase* db = settings->database();
  // The setters write their own field first, so without a database the new value stays in place
  // although eNoDatabase is returned.
  if (!db) return eNoDatabase;
  const bool model = (impl->m_plotLayoutFlags & kOdDbModelType) != 0;

  // The reference view.
  ReferenceView view;
  // Holds the chosen view open until its data has been read, whichever class it has.
  OdDbObjectPtr viewObject;
  if (model) {
    OdSmartPtr<OdDbViewportTable> table = openAs<OdDbViewportTable>(db->getViewportTableId());
    if (table.isNull()) return eNullObjectId;
    OdDbViewportTableRecordPtr record = openAs<OdDbViewportTableRecord>(table->activeViewportId());
    if (record.isNull()) return eNullObjectId;
    view.reference = record->target();
    viewObject = record;
  } else {
    // Paper space leads through its block and layout to the overall viewport; a break anywhere in
    // that chain ends with eNullObjectId.
    OdDbBlockTableRecordPtr block = openAs<OdDbBlockTableRecord>(db->getPaperSpaceId());
    if (block.isNull()) return eNullObjectId;
    OdDbLayoutPtr layout = openAs<OdDbLayout>(block->getLayoutId());
    if (layout.isNull()) return eNullObjectId;
    OdDbViewportPtr viewport = openAs<OdDbViewport>(layout->overallViewportId());
    if (viewport.isNull()) return eNullObjectId;
    view.reference = viewport->viewTarget();
    viewObject = viewport;
  }
  // A named view replaces the viewport found above, but that viewport must still exist, since its
  // absence has already returned an error.
  if (impl->m_plotType == OdDbPlotSettings::kView) {
    OdDbObjectPtr named;
    const OdResult opened = impl->m_plotViewId.openObjectResult(named, OdDbObject::kForRead);
    if (opened != eOk) return opened;
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::castFrom(named.get());
    if (record.isNull()) return eNullObjectId;
    view.reference = record->target();
    viewObject = record;
  }
  OdAbstractViewPEPtr pe = OdAbstractViewPE::castFrom(viewObject.get());
  if (!pe.isNull())
    fromProtocol(viewObject.get(), pe.get(), view);
  else if (OdDbViewportPtr viewport = OdDbViewport::castFrom(viewObject.get()))
    fromViewport(viewport.get(), view);
  else
    return eNullObjectId;

  // The printable area and the plot scale.
  double paperW = impl->m_paperWidth, paperH = impl->m_paperHeight;
  double marginsW = impl->m_leftMargin + impl->m_rightMargin, marginsH = impl->m_topMargin + impl->m_bottomMargin;
  const bool quarter = impl->m_plotRotation == 1 || impl->m_plotRotation == 3;
  // Swapping the sides lets everything below work in the orientation of the plot instead of that
  // of the sheet.
  if (quarter) {
    std::swap(paperW, paperH);
    std::swap(marginsW, marginsH);
  }
  const double printableW = paperW - marginsW, printableH = paperH - marginsH;
  double scale = (impl->m_plotLayoutFlags & kOdDbUseStandardScale)
                     ? impl->m_stdScale
                     : impl->m_customScaleNumerator / impl->m_customScaleDenominator;

  // The plotted area.
  OdGePoint2d low, high;
  // Eye space is centred on the view, so a field of 100 x 50 runs from (-50, -25) to (50, 25).
  auto field = [&] {
    low.set(-view.fieldWidth / 2.0, -view.fieldHeight / 2.0);
    high.set(view.fieldWidth / 2.0, view.fieldHeight / 2.0);
  };
  // Returns false and leaves low and high alone when the view has no extents.
  auto fromExtents = [&] {
    if (!view.hasExtents) return false;
    OdGePoint3d a, b;
    view.extents.getMinMaxPoints(a, b);
    low.set(a.x, a.y);
    high.set(b.x, b.y);
    return true;
  };
  auto window = [&] {
    low.set(std::min(impl->m_plotWindowMinX, impl->m_plotWindowMaxX), std::min(impl->m_plotWindowMinY, impl->m_plotWindowMaxY));
    high.set(std::max(impl->m_plotWindowMinX, impl->m_plotWindowMaxX), std::max(impl->m_plotWindowMinY, impl->m_plotWindowMaxY));
  };
  switch (impl->m_plotType) {
  case OdDbPlotSettings::kDisplay:
  case OdDbPlotSettings::kView:
    field();
    break;
  case OdDbPlotSettings::kExtents:
    // A layout without extents keeps its previous derived fields, and that counts as success.
    if (!fromExtents() && !model) return eOk;
    break;
  case OdDbPlotSettings::kLimits:
    if (model) {
      // The limits are a rectangle in the XY plane, so they are used only when looking straight
      // down on it; from any other direction the extents serve instead.
      if (view.direction.isCodirectionalTo(OdGeVector3d::kZAxis)) {
        low = db->getLIMMIN();
        high = db->getLIMMAX();
      } else {
        fromExtents();
      }
    }
    break;
  case OdDbPlotSettings::kWindow:
    window();
    // In a layout the image origin is measured from the view centre instead of the stored target.
    if (!model) view.reference = view.centre;
    break;
  case OdDbPlotSettings::kLayout:
    // A layout plot outside model keeps its origin and scale as stored; nothing is derived for it.
    if (!model) return eOk;
    break;
  default:
    break;
  }
  const OdGePoint3d eyeReference = view.worldToEye * view.reference;
  const double plottedW = high.x - low.x, plottedH = high.y - low.y;
  // Converts plot paper units to the millimetres in which the paper is stored.
  const double unitFactor = impl->m_plotPaperUnits == 0 ? kMmPerInch : 1.0;

  // Scale to fit.
  if ((impl->m_plotLayoutFlags & kOdDbUseStandardScale) && impl->m_stdScaleType == 0) {
    double denominator = 1.0;
    // Without a printable width or height there is nothing to fit into, so the scale stays at 1:1
    // and no division by zero occurs.
    if (!nearZero(printableW) && !nearZero(printableH)) {
      // The larger ratio is the side that limits the fit. An area of 100 x 50 on a printable 200 x
      // 250 mm gives the greater of 0.2 and 0.5, hence 0.5 and a scale of 2. In inches the
      // denominator becomes 12.7.
      denominator = std::max(plottedH / printableH, plottedW / printableW);
      if (nearZero(denominator)) denominator = 1.0;
      denominator *= unitFactor;
    }
    impl->m_customScaleNumerator = 1.0;
    impl->m_customScaleDenominator = denominator;
    impl->m_stdScale = 1.0 / denominator;
    // Centring below has to use the fitted scale, not the one read before the fit.
    scale = impl->m_stdScale;
  }

  // The distance from the lower left corner of the plotted area to the reference point. With the
  // reference at (0, 0) and low at (-50, -25) it is (50, 25) in millimetres and (1270, 635) in
  // inches.
  impl->m_paperImageOriginX = (eyeReference.x - low.x) * unitFactor;
  impl->m_paperImageOriginY = (eyeReference.y - low.y) * unitFactor;

  if (impl->m_plotLayoutFlags & kOdDbPlotCentered) {
    // Millimetres of paper per drawing unit. In the example above, 1 / 12.7 times 25.4 gives 2
    // again, so the offsets are (200 - 200) / 2 = 0 and (250 - 100) / 2 = 75 mm.
    const double s = scale * unitFactor;
    const double offsetX = (printableW - s * plottedW) / 2.0;
    const double offsetY = (printableH - s * plottedH) / 2.0;
    // The offsets were measured on the swapped sides, so after a quarter turn they are exchanged
    // to return to the sheet's own axes.
    impl->m_plotOriginX = quarter ? offsetY : offsetX;
    impl->m_plotOriginY = quarter ? offsetX : offsetY;
  }
  return eOk;
}
