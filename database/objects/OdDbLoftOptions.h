// OdDbLoftOptions: the parameters of a loft as one value, exchanged with the drawing's
// "LOFTPARAM", "LOFTNORMALS", "LOFTANG1", "LOFTANG2", "LOFTMAG1" and "LOFTMAG2"; and the
// checks of a planned loft's curves, which only a solid modeler can make.
#pragma once
#include <memory>
#include "database/entities/OdDbEntity.h"

class OdDbCurve;
class OdDbDatabase;
struct OdDbLoftOptionsValues;

class OdDbLoftOptions
{
public:
  OdDbLoftOptions();
  OdDbLoftOptions(const OdDbLoftOptions& other);
  OdDbLoftOptions& operator=(const OdDbLoftOptions& other);
  ~OdDbLoftOptions();
  // Back to the defaults.
  void reset();

  // How the surface meets its cross sections: 0 to 5 when the normals are not zero.
  OdInt32 normalOption() const;
  void setNormalOption(OdInt32 option);
  double startAngle() const;  // radians
  void setStartAngle(double angle);
  double endAngle() const;
  void setEndAngle(double angle);
  double startMagnitude() const;
  void setStartMagnitude(double magnitude);
  double endMagnitude() const;
  void setEndMagnitude(double magnitude);
  bool leadingFlag() const;
  void setLeadingFlag(bool flag);
  // The "LOFTPARAM" bits 0 to 3.
  bool parameterFlag1() const;
  void setParameterFlag1(bool flag);
  bool parameterFlag2() const;
  void setParameterFlag2(bool flag);
  bool parameterFlag4() const;
  void setParameterFlag4(bool flag);
  bool parameterFlag8() const;
  void setParameterFlag8(bool flag);
  // "LOFTNORMALS" 0.
  bool zeroNormals() const;
  void setZeroNormals(bool flag);
  bool trailingFlag() const;
  void setTrailingFlag(bool flag);

  // From the six header variables; 0.
  OdResult setOptionsFromSysvars(OdDbDatabase* database);
  // To them; 0. A normal option outside 0 to 5 leaves "LOFTNORMALS" as it is.
  OdResult setSysvarsFromOptions(OdDbDatabase* database) const;

  // The cross-section, guide and path checks of the modeler, in that order; the first result
  // that is not 0 is returned. Without a modeler: 5 (invalid input).
  static OdResult checkLoftCurves(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                                  OdDbEntity* path, bool& allOpen, bool& allClosed, bool& allPlanar,
                                  bool displayErrorMessages = false);

private:
  std::unique_ptr<OdDbLoftOptionsValues> m_values;
};
