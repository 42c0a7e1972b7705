// OdHatchPatternManager: the line families of hatch patterns by type and name, read from
// pattern files (".pat") and kept in a cache.
#pragma once
#include "geometry/OdHatchPatternLine.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbHostAppServices;
class OdStreamBuf;

class OdHatchPatternManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdHatchPatternManager);

  // The host whose file search finds the pattern files (borrowed; may be null: the names are
  // taken as paths).
  virtual void setHostServices(OdDbHostAppServices* host) = 0;
  // The lines of a pattern in its own frame: type 1 (predefined) from "acad.pat" (measurement
  // 0) or "acadiso.pat" (otherwise), type 2 (custom) from the file named after the pattern.
  // eInvalidInput for type 0 (user-defined), eFileNotFound, eBadNameForHatchPattern; the
  // lines are left as they were on failure. Names compare without regard to case.
  virtual OdResult getPattern(int patternType, const OdString& name, int measurement,
                              OdArray<OdHatchPatternLine>& pattern) = 0;
  // Adds a pattern to the cache, unless one of the name (and set) is there already;
  // OdError eInvalidInput for type 0.
  virtual void addPattern(int patternType, const OdString& name, const OdArray<OdHatchPatternLine>& pattern,
                          int measurement) = 0;
  // The names the cache holds of the type (and set); eInvalidInput for type 0. The names are
  // emptied first.
  virtual OdResult listPatternNames(int patternType, int measurement, OdArray<OdString>& names) = 0;
};
typedef OdSmartPtr<OdHatchPatternManager> OdHatchPatternManagerPtr;

// A new manager through the registered class; OdError eNotInitializedYet when the class is not
// registered.
OdHatchPatternManagerPtr odCreateHatchPatternManager();

// Adds every pattern of a pattern file's stream to the manager under the type (and set):
// "*NAME" headers, then lines "angle (degrees), base x, base y, offset x, offset y, dashes";
// ";" starts a comment. The number of patterns read.
int odAddHatchPatterns(OdHatchPatternManager* manager, OdStreamBuf* stream, int patternType, int measurement);
