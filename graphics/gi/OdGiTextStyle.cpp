// OdGiTextStyle: setters with their normalisations, and font loading through the font services.
#include "graphics/gi/OdGiTextStyle.h"
#include <cmath>
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxDictionaryChanges.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/font/OdFont.h"
#include "runtime/font/OdFontServices.h"

static const double kTextStyleTwoPi = 6.283185307179586476925286766559;
static const double k85Degrees = 1.4835298641951802;
static const double k275Degrees = 4.799655442984406;

// The registered font services, or null when none is registered. The service is looked for in the
// run time's root dictionary and then in its service dictionary. An object that is no font
// services raises OdError_NotThatKindOfClass.
// Every new style asks, so the answer is kept (per thread) while no dictionary of the kit has
// changed since it was looked up: the dictionaries then hold the same services object, alive.
// Without stamped dictionaries it is looked up each time.
static OdFontServicesPtr fontServices()
{
  if (!odRuntimeIsRunning()) return OdFontServicesPtr();
  struct Answer
  {
    bool kept = false;
    OdUInt64 stamp = 0;
    OdFontServices* services = nullptr;
  };
  thread_local Answer answer;
  if (answer.kept && answer.stamp == odRxDictionaryChangeCount()) return OdFontServicesPtr(answer.services);
  answer = Answer();
  OdUInt64 stamp = 0;
  bool stamped = true;
  OdRxObjectPtr found;
  if (OdRxDictionary* root = odRuntimeRegistry()) {
    stamped = odRxDictionaryChangeStamp(root, stamp);
    found = root->valueByKey(odFontServicesKey());
  }
  if (found.isNull()) {
    OdRxDictionaryPtr services = odRuntimeServiceDictionary();
    if (!services.isNull()) {
      stamped = stamped && odRxDictionaryChangeStamp(services.get(), stamp);
      found = services->valueByKey(odFontServicesKey());
    }
  }
  OdFontServicesPtr result = found.isNull() ? OdFontServicesPtr() : OdFontServicesPtr(found);
  // Taking the services may not change a dictionary; if it did, nothing is kept.
  if (stamped && stamp == odRxDictionaryChangeCount()) {
    answer.kept = true;
    answer.stamp = stamp;
    answer.services = result.get();
  }
  return result;
}

OdFontServicesPtr OdGiTextStyle::fontServicesInForce() { return fontServices(); }

OdGiTextStyle::OdGiTextStyle()
{
  if (OdFontServicesPtr services = fontServices()) m_font = services->defaultFont();
}

OdGiTextStyle::~OdGiTextStyle() = default;

OdGiTextStyle::OdGiTextStyle(const OdGiTextStyle& other) = default;

OdGiTextStyle& OdGiTextStyle::operator=(const OdGiTextStyle& other)
{
  // Smart-pointer assignment references the new font before it releases the old one, so a style
  // assigned to itself keeps its fonts.
  m_descriptor = other.m_descriptor;
  m_font = other.m_font;
  m_bigFont = other.m_bigFont;
  m_resolvedFontPath = other.m_resolvedFontPath;
  m_resolvedBigFontPath = other.m_resolvedBigFontPath;
  m_bigFontFileName = other.m_bigFontFileName;
  m_textSize = other.m_textSize;
  m_xScale = other.m_xScale;
  m_obliquingAngle = other.m_obliquingAngle;
  m_trackingPercent = other.m_trackingPercent;
  m_flags = other.m_flags;
  m_codePage = other.m_codePage;
  m_styleName = other.m_styleName;
  return *this;
}

void OdGiTextStyle::set(const OdString& fontFileName, const OdString& bigFontFileName, double textSize,
                        double xScale, double obliquingAngle, double trackingPercent, bool isBackward,
                        bool isUpsideDown, bool isVertical, bool isOverlined, bool isUnderlined)
{
  setFileName(fontFileName);
  setBigFontFileName(bigFontFileName);
  m_textSize = textSize;
  setXScale(xScale);
  setObliquingAngle(obliquingAngle);
  setTrackingPercent(trackingPercent);
  setBackward(isBackward);
  setUpsideDown(isUpsideDown);
  setVertical(isVertical);
  setOverlined(isOverlined);
  setUnderlined(isUnderlined);
  setFontsLoaded(false);
}

void OdGiTextStyle::setXScale(double xScale)
{
  m_xScale = xScale > 0.0 ? xScale : 1.0;   // NaN fails the test too
}

void OdGiTextStyle::setObliquingAngle(double obliquingAngle)
{
  double r = std::fmod(obliquingAngle, kTextStyleTwoPi);
  if (r < 0.0) r += kTextStyleTwoPi;
  // Slants steeper than 85 degrees either way are not drawable; they become upright.
  m_obliquingAngle = (r > k85Degrees && r < k275Degrees) ? 0.0 : r;
}

void OdGiTextStyle::setTrackingPercent(double trackingPercent)
{
  if (trackingPercent < 0.75)
    m_trackingPercent = 1.0;
  else if (trackingPercent > 4.0)
    m_trackingPercent = 4.0;
  else
    m_trackingPercent = trackingPercent;
}

void OdGiTextStyle::setFileName(const OdString& fontFileName)
{
  m_descriptor.setFileName(fontFileName);
  m_descriptor.clearTypeface();
  m_descriptor.setFlags(0);
  setShxFont(true);
  setFontsLoaded(false);
}

void OdGiTextStyle::setBigFontFileName(const OdString& bigFontFileName)
{
  m_bigFontFileName = bigFontFileName;
  setShxFont(true);
  setFontsLoaded(false);
}

void OdGiTextStyle::setTrueTypeFont(const OdString& typeface, bool bold, bool italic, int charset,
                                    int pitchAndFamily)
{
  m_descriptor.setTypeface(typeface);
  setShxFont(false);
  m_bigFontFileName.empty();
  m_descriptor.clearFileName();
  OdUInt32 flags = m_descriptor.flags() & ~OdUInt32(OdTrueTypeFontDescriptor::kBold |
                                                    OdTrueTypeFontDescriptor::kItalic | 0xffffu);
  if (bold) flags |= OdTrueTypeFontDescriptor::kBold;
  if (italic) flags |= OdTrueTypeFontDescriptor::kItalic;
  flags |= (OdUInt32(charset) & 0xffu) << 8;
  flags |= OdUInt32(pitchAndFamily) & 0xffu;
  m_descriptor.setFlags(flags);
  setFontsLoaded(false);
}

void OdGiTextStyle::trueTypeFont(OdString& typeface, bool& bold, bool& italic, int& charset,
                                 int& pitchAndFamily) const
{
  typeface = m_descriptor.typeface();
  bold = m_descriptor.isBold();
  italic = m_descriptor.isItalic();
  charset = m_descriptor.characterSet();
  pitchAndFamily = m_descriptor.pitchAndFamily();
}

void OdGiTextStyle::setFont(OdFont* font) { m_font = font; }

void OdGiTextStyle::setBigFont(OdFont* font) { m_bigFont = font; }

OdString OdGiTextStyle::fontFilePath(OdRxObject* database)
{
  if (fontsLoaded()) return m_resolvedFontPath;
  if (OdFontServicesPtr services = fontServices()) m_resolvedFontPath = services->fontFilePath(*this, database);
  return m_resolvedFontPath;
}

OdString OdGiTextStyle::bigFontFilePath(OdRxObject* database)
{
  if (fontsLoaded()) return m_resolvedBigFontPath;
  if (OdFontServicesPtr services = fontServices())
    m_resolvedBigFontPath = services->bigFontFilePath(*this, database);
  return m_resolvedBigFontPath;
}

void OdGiTextStyle::loadFonts(OdRxObject* database)
{
  if (fontsLoaded()) return;
  // Without font services the style stays unloaded, so that a later call can load it.
  OdFontServicesPtr services = fontServices();
  if (services.isNull()) return;
  services->loadStyleFonts(*this, database);
  setShxFont(!m_font.isNull() && m_font->isShapeFont());
  setFontsLoaded(true);
}
