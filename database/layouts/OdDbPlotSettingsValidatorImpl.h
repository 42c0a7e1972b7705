// The plot settings validator's implementation: the device, media and style sheet lists and the
// current device and media. Internal to database/.
#pragma once
#include "database/layouts/OdDbPlotSettingsValidator.h"

// Holds in memory the device names, the style sheet names and the media of one device, with an
// index for the current device and one for the current media. The media list belongs to the
// current device and not to a page setup, so one object serves many page setups and its state has
// to be brought in line with the one at hand; refreshFromObject is there for that. The public
// setters take the page setup as an argument, and this class declares no member that keeps it.
class OdDbPlotSettingsValidatorImpl : public OdDbPlotSettingsValidator
{
public:
  // The same struct that OdDbPlotSettingsValidatorPE::getMediaList fills, so m_media can be handed
  // to a host's extension without conversion.
  typedef OdDbPlotSettingsMediaInfo MediaInfo;

  // The empty default for the media name is declared in the base class only: a call through this
  // type has to pass all three arguments.
  OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName, const OdString& mediaName) override;
  OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName) override;
  OdResult setPlotOrigin(OdDbPlotSettings* settings, double x, double y) override;
  OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units) override;
  OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation) override;
  OdResult setPlotCentered(OdDbPlotSettings* settings, bool on) override;
  OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) override;
  OdResult setPlotWindowArea(OdDbPlotSettings* settings, double x1, double y1, double x2, double y2) override;
  OdResult setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) override;
  OdResult setUseStandardScale(OdDbPlotSettings* settings, bool on) override;
  OdResult setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator) override;
  OdResult setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheetName) override;
  OdResult setStdScaleType(OdDbPlotSettings* settings, OdInt16 scaleType) override;
  OdResult setStdScale(OdDbPlotSettings* settings, double standardScale) override;
  OdResult plotDeviceList(OdArray<OdString>& deviceNames) override;
  OdResult canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& mediaNames) override;
  OdString getLocaleMediaName(OdDbPlotSettings* settings, int index) override;
  OdString getLocaleMediaName(OdDbPlotSettings* settings, const OdString& canonicalName) override;
  OdResult setClosestMediaName(OdDbPlotSettings* settings, double& paperWidth, double& paperHeight,
                               OdDbPlotSettings::PlotPaperUnits& units, bool matchPrintableArea) override;
  OdResult plotStyleSheetList(OdArray<OdString>& styleSheetNames) override;
  void refreshLists(OdDbPlotSettings* settings) override;
  OdResult setZoomToPaperOnUpdate(OdDbPlotSettings* settings, bool on) override;
  OdResult setDefaultPlotConfig(OdDbPlotSettings* settings) override;

private:
  OdDbPlotSettingsValidatorPEPtr extension() const;
  // The page setup's device made current (its media list loaded), and with media its media.
  OdResult refreshFromObject(const OdDbPlotSettings* settings, bool withMedia);
  // A media name has meaning only within one device, so the device is settled before its media are
  // loaded and one of them is selected.
  OdResult selectDevice(const OdString& deviceName, const OdDbPlotSettings* settings);
  OdResult loadMediaList(const OdDbPlotSettings* settings);
  OdResult selectMedia(const OdString& canonicalName);
  OdResult setMedia(OdDbPlotSettings* settings, const OdString& mediaName, bool recordPrevious);
  // The derived fields worked out again from the page setup's view, paper and scale.
  OdResult recompute(OdDbPlotSettings* settings);
  OdResult recomputeOrThrow(OdDbPlotSettings* settings);
  void clearMedia();

  OdArray<OdString> m_styleSheets;
  OdArray<OdString> m_devices;
  // m_currentMedia counts into this list, so a change of the list's contents leaves the old index
  // without meaning.
  OdArray<MediaInfo> m_media;
  // -1 stands for no current media, since 0 is already the first entry of m_media.
  OdInt32 m_currentMedia = -1;
  // An index into m_devices with the same convention; a rebuilt device list can put the same name
  // at another index.
  OdInt32 m_currentDevice = -1;
};
