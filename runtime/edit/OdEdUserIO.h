// OdEdUserIO: the interface through which a command asks its user for values; hosts implement it.
// Answers that are no value arrive as the exceptions of OdEdException.h.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdEdInputTracker;

class OdEdUserIO : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdEdUserIO);
  virtual OdInt32 getKeyword(const OdString& prompt, const OdString& keywords, OdInt32 defaultValue = 0,
                             int options = 0, OdEdInputTracker* tracker = nullptr) = 0;
  virtual int getInt(const OdString& prompt, int options = 0, int defaultValue = 0,
                     const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  virtual double getReal(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                         const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  virtual OdString getString(const OdString& prompt, int options = 0, const OdString& defaultValue = OdString(),
                             const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  virtual void putString(const OdString& text) = 0;
  // Default: builds "Enter name of file to open<name.ext>:" when no prompt is given, asks through
  // getString and adds the default extension to an answer without a ".". The options, caption
  // and filter are not used.
  virtual OdString getFilePath(const OdString& prompt, int options = 0, const OdString& caption = OdString(),
                               const OdString& defaultExtension = OdString(),
                               const OdString& fileName = OdString(), const OdString& filter = OdString(),
                               const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr);
};
typedef OdSmartPtr<OdEdUserIO> OdEdUserIOPtr;
