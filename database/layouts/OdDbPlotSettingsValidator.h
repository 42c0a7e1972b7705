// OdDbPlotSettingsValidator: the service through which the device- and paper-dependent fields
// of a page setup change. It keeps the plot devices, the media of the current device and the
// plot style tables, checks every value against them and, after most changes, works out the
// derived fields again (paper image origin, scale to fit, centred origin). The host services
// make one on the first request. Two devices are built in, "None" and "DWF6 ePlot.pc3"; a host
// describes further devices through OdDbPlotSettingsValidatorPE attached to this class.
#pragma once
#include "database/layouts/OdDbPlotSettings.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbPlotSettingsValidator : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbPlotSettingsValidator);

  // Each setter takes the page setup first (5, invalid input, for null), needs it open for
  // write and, unless it says otherwise, ends by working out the derived fields, whose code it
  // returns: 122 without a database, 21 without a view to plot from.

  // The device and a media of it; with no media name: the media last chosen for the page
  // setup when the device has it, else the device's default, else its first media.
  virtual OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName,
                                  const OdString& mediaName = OdString()) = 0;
  // A media of the current device, by its exact canonical name; remembered as the last chosen.
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName) = 0;
  virtual OdResult setPlotOrigin(OdDbPlotSettings* settings, double x, double y) = 0;
  // Pixels only for a pixel media, and a pixel media only in pixels.
  virtual OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units) = 0;
  virtual OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation) = 0;
  virtual OdResult setPlotCentered(OdDbPlotSettings* settings, bool on) = 0;
  // Limits only for model space, the layout only for paper space.
  virtual OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) = 0;
  // Stores the corners' minimum and maximum; nothing is worked out again.
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* settings, double x1, double y1, double x2, double y2) = 0;
  // OdError eNoDatabase for a page setup outside a drawing; a name the view table lacks
  // stores the null view.
  virtual OdResult setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) = 0;
  virtual OdResult setUseStandardScale(OdDbPlotSettings* settings, bool on) = 0;
  // Both above 0; the custom scale then replaces the standard one.
  virtual OdResult setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator) = 0;
  // A name of the style sheet list (letter case ignored), or empty; nothing is worked out again.
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheetName) = 0;
  // An index of the standard scale table, 0 (scale to fit) to 32.
  virtual OdResult setStdScaleType(OdDbPlotSettings* settings, OdInt16 scaleType) = 0;
  // The standard scale of that factor (within 1e-5), searched from the top of the table.
  virtual OdResult setStdScale(OdDbPlotSettings* settings, double standardScale) = 0;
  // Appends the device names.
  virtual OdResult plotDeviceList(OdArray<OdString>& deviceNames) = 0;
  // Appends the canonical names of the media of the page setup's device (read access).
  virtual OdResult canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& mediaNames) = 0;
  // The local name of a media of the page setup's device; empty when there is none.
  virtual OdString getLocaleMediaName(OdDbPlotSettings* settings, int index) = 0;
  virtual OdString getLocaleMediaName(OdDbPlotSettings* settings, const OdString& canonicalName) = 0;
  // Selects the media nearest to the size (turned or not; with matchPrintableArea its
  // printable area) and writes its size and units back; a turned match plots at 90 degrees.
  virtual OdResult setClosestMediaName(OdDbPlotSettings* settings, double& paperWidth, double& paperHeight,
                                       OdDbPlotSettings::PlotPaperUnits& units, bool matchPrintableArea) = 0;
  // Appends the plot style table names.
  virtual OdResult plotStyleSheetList(OdArray<OdString>& styleSheetNames) = 0;
  // Rebuilds the lists; the page setup may be null.
  virtual void refreshLists(OdDbPlotSettings* settings) = 0;
  // Nothing is worked out again.
  virtual OdResult setZoomToPaperOnUpdate(OdDbPlotSettings* settings, bool on) = 0;
  // Resets device, media, scale, area and placement to the defaults of no device; nothing is
  // worked out again.
  virtual OdResult setDefaultPlotConfig(OdDbPlotSettings* settings) = 0;
};
typedef OdSmartPtr<OdDbPlotSettingsValidator> OdDbPlotSettingsValidatorPtr;

// A media of a device as the validator lists it. The margins of a new entry are minus
// infinity: not known yet (a host's extension completes them when the media is chosen).
struct OdDbPlotSettingsMediaInfo
{
  OdString canonicalName;
  OdString localName;
  double width = 0.0;
  double height = 0.0;
  double left;
  double top;
  double right;
  double bottom;
  OdInt32 units = 1;  // 0 inches, 1 millimetres, 2 pixels
  OdDbPlotSettingsMediaInfo();
};

// A host's description of its plot devices, attached to OdDbPlotSettingsValidator's class.
class OdDbPlotSettingsValidatorPE : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbPlotSettingsValidatorPE);
  typedef OdDbPlotSettingsMediaInfo MediaInfo;
  // Appends the host's device names.
  virtual void getDeviceList(OdArray<OdString>& deviceNames) = 0;
  // Fills the list with the device's media; non-zero means failure.
  virtual OdResult getMediaList(const OdString& deviceName, OdArray<MediaInfo>& media, int flags) = 0;
  virtual void getDefaultMediaName(const OdString& deviceName, OdString& mediaName) = 0;
  // Completes the entry's margins (and may change its size).
  virtual OdResult getMediaMargins(const OdString& deviceName, MediaInfo& media) = 0;
  // Appends the plot style table names the host offers.
  virtual void getPlotStyleSheetList(OdArray<OdString>& styleSheetNames) = 0;
};
typedef OdSmartPtr<OdDbPlotSettingsValidatorPE> OdDbPlotSettingsValidatorPEPtr;

// The factor, numerator and denominator of a standard scale type (0 to 32); false otherwise.
bool odDbStandardScale(int scaleType, double& factor, double& numerator, double& denominator);
