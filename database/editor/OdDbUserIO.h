// OdDbUserIO: a drawing's user input and output: the requests of the editor interface plus
// distances, angles, points, colours and selections. Hosts implement it. A typed keyword
// arrives as OdEdKeyword, an empty answer under the option 0x80000000 as OdEdEmptyInput, a
// cancel as OdEdCancel.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/edit/OdEdUserIO.h"

class OdCmColor;
class OdDbSelectionSet;

class OdDbUserIO : public OdEdUserIO
{
public:
  KIT_RX_DECLARE(OdDbUserIO);
  ~OdDbUserIO() override;

  virtual double getDistance(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                             const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  // Radians.
  virtual double getAngle(const OdString& prompt, int options = 0, double defaultValue = 0.0,
                          const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  // World coordinates; defaultValue may be null (no default).
  virtual OdGePoint3d getPoint(const OdString& prompt, int options = 0, const OdGePoint3d* defaultValue = nullptr,
                               const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  virtual OdCmColor getColor(const OdString& prompt, int options = 0, const OdCmColor* defaultValue = nullptr,
                             const OdString& keywords = OdString(), OdEdInputTracker* tracker = nullptr) = 0;
  // The selection the user makes; the filter (may be null; an OdSSetTracker when it is one
  // that decides) is asked about every object that is to enter or leave it.
  virtual OdSmartPtr<OdDbSelectionSet> select(const OdString& prompt = OdString(), int options = 0,
                                              const OdDbSelectionSet* defaultValue = nullptr,
                                              const OdString& keywords = OdString(),
                                              OdEdInputTracker* filter = nullptr) = 0;

protected:
  OdDbUserIO();
};
typedef OdSmartPtr<OdDbUserIO> OdDbUserIOPtr;
