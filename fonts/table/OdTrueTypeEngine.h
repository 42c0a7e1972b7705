// OdTrueTypeEngine: the service that makes TrueType fonts; the font table finds it in the
// run-time registry under "TT_FONT_ENGINE".
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include "runtime/font/OdFont.h"

class OdTrueTypeFontDescriptor;

class OdTrueTypeEngine : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdTrueTypeEngine);
  // A font of the face of the file (an empty path: found by the description), or null.
  virtual OdFontPtr createFont(const OdString& fontFilePath, OdTrueTypeFontDescriptor& description) = 0;
};
typedef OdSmartPtr<OdTrueTypeEngine> OdTrueTypeEnginePtr;
