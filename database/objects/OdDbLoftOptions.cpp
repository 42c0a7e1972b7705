// OdDbLoftOptions: the values, their exchange with the header variables, and the curve checks.
#include "database/objects/OdDbLoftOptions.h"
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDbModelerCreatorClass.h"
#include "database/modeler/OdModelerGeometry.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"

// Keeps the parameters of a loft in a heap-allocated struct that each options object owns alone,
// so copies are independent. The accessors read and store without checks; setOptionsFromSysvars
// and setSysvarsFromOptions translate between the struct and the six header variables, so a change
// to one mapping needs the matching change in the other. checkLoftCurves uses none of this state:
// it hands the planned curves to the modeler and stops at the first failure.
struct OdDbLoftOptionsValues
{
  OdInt32 normalOption = 0;
  double startAngle = M_PI / 2;
  double endAngle = M_PI / 2;
  double startMagnitude = 0.0;
  double endMagnitude = 0.0;
  // Like trailing below, left out of the exchange with the header variables; only its setter,
  // assignment and reset change it.
  bool leading = false;
  // The four parameter flags are the bits 1, 2, 4 and 8 of LOFTPARAM; these defaults make 7.
  bool parameter1 = true;
  bool parameter2 = true;
  bool parameter4 = true;
  bool parameter8 = false;
  bool zeroNormals = false;
  bool trailing = true;
};

OdDbLoftOptions::OdDbLoftOptions() : m_values(new OdDbLoftOptionsValues) {}
OdDbLoftOptions::OdDbLoftOptions(const OdDbLoftOptions& other) : m_values(new OdDbLoftOptionsValues(*other.m_values)) {}
// Copies the values, not the pointer, so both objects keep their own struct and self-assignment
// changes nothing.
OdDbLoftOptions& OdDbLoftOptions::operator=(const OdDbLoftOptions& other)
{
  *m_values = *other.m_values;
  return *this;
}
// Defined here, where the struct is complete, because unique_ptr must see the full type to delete
// it.
OdDbLoftOptions::~OdDbLoftOptions() = default;
void OdDbLoftOptions::reset() { *m_values = OdDbLoftOptionsValues(); }

OdInt32 OdDbLoftOptions::normalOption() const { return m_values->normalOption; }
void OdDbLoftOptions::setNormalOption(OdInt32 option) { m_values->normalOption = option; }
double OdDbLoftOptions::startAngle() const { return m_values->startAngle; }
void OdDbLoftOptions::setStartAngle(double angle) { m_values->startAngle = angle; }
double OdDbLoftOptions::endAngle() const { return m_values->endAngle; }
void OdDbLoftOptions::setEndAngle(double angle) { m_values->endAngle = angle; }
double OdDbLoftOptions::startMagnitude() const { return m_values->startMagnitude; }
void OdDbLoftOptions::setStartMagnitude(double magnitude) { m_values->startMagnitude = magnitude; }
double OdDbLoftOptions::endMagnitude() const { return m_values->endMagnitude; }
void OdDbLoftOptions::setEndMagnitude(double magnitude) { m_values->endMagnitude = magnitude; }
bool OdDbLoftOptions::leadingFlag() const { return m_values->leading; }
void OdDbLoftOptions::setLeadingFlag(bool flag) { m_values->leading = flag; }
bool OdDbLoftOptions::parameterFlag1() const { return m_values->parameter1; }
void OdDbLoftOptions::setParameterFlag1(bool flag) { m_values->parameter1 = flag; }
bool OdDbLoftOptions::parameterFlag2() const { return m_values->parameter2; }
void OdDbLoftOptions::setParameterFlag2(bool flag) { m_values->parameter2 = flag; }
bool OdDbLoftOptions::parameterFlag4() const { return m_values->parameter4; }
void OdDbLoftOptions::setParameterFlag4(bool flag) { m_values->parameter4 = flag; }
bool OdDbLoftOptions::parameterFlag8() const { return m_values->parameter8; }
void OdDbLoftOptions::setParameterFlag8(bool flag) { m_values->parameter8 = flag; }
bool OdDbLoftOptions::zeroNormals() const { return m_values->zeroNormals; }
void OdDbLoftOptions::setZeroNormals(bool flag) { m_values->zeroNormals = flag; }
bool OdDbLoftOptions::trailingFlag() const { return m_values->trailing; }
void OdDbLoftOptions::setTrailingFlag(bool flag) { m_values->trailing = flag; }

OdResult OdDbLoftOptions::setOptionsFromSysvars(OdDbDatabase* database)
{
  if (!database) return eNoDatabase;
  const OdInt32 parameters = database->getLOFTPARAM();
  // A LOFTPARAM of 7 sets the first three flags and clears the fourth; higher bits are ignored.
  m_values->parameter1 = (parameters & 1) != 0;
  m_values->parameter2 = (parameters & 2) != 0;
  m_values->parameter4 = (parameters & 4) != 0;
  m_values->parameter8 = (parameters & 8) != 0;
  const OdInt32 normals = database->getLOFTNORMALS();
  // LOFTNORMALS 0 becomes the zeroNormals flag, while 1 to 6 become the options 0 to 5: 4 gives
  // option 3. Values outside 0 to 6 end as option 0 with the flag off, just like 1.
  m_values->zeroNormals = normals == 0;
  m_values->normalOption = normals >= 2 && normals <= 6 ? normals - 1 : 0;
  m_values->startAngle = database->getLOFTANG1();
  m_values->endAngle = database->getLOFTANG2();
  m_values->startMagnitude = database->getLOFTMAG1();
  m_values->endMagnitude = database->getLOFTMAG2();
  return eOk;
}

OdResult OdDbLoftOptions::setSysvarsFromOptions(OdDbDatabase* database) const
{
  if (!database) return eNoDatabase;
  const OdDbLoftOptionsValues& v = *m_values;
  // The reverse of the bit tests in setOptionsFromSysvars: the defaults give 1 + 2 + 4 + 0 = 7.
  // For the normals below, zeroNormals wins over normalOption; without it, option 3 is written as
  // 4.
  database->setLOFTPARAM(OdInt32(v.parameter1) + 2 * OdInt32(v.parameter2) + 4 * OdInt32(v.parameter4) +
                         8 * OdInt32(v.parameter8));
  // The variable holds 0 to 6: option 6 (which would be 7) is left out like the others
  // outside the options it can name.
  if (v.zeroNormals) database->setLOFTNORMALS(0);
  else if (v.normalOption == 0) database->setLOFTNORMALS(1);
  else if (v.normalOption >= 1 && v.normalOption <= 5) database->setLOFTNORMALS(v.normalOption + 1);
  database->setLOFTANG1(v.startAngle);
  database->setLOFTANG2(v.endAngle);
  database->setLOFTMAG1(v.startMagnitude);
  database->setLOFTMAG2(v.endMagnitude);
  return eOk;
}


// Each check on a scratch body of the modeler: the cross sections, then the guides when there
// are any, then the path when there is one; the first failure is the answer.
OdResult OdDbLoftOptions::checkLoftCurves(const OdArray<OdDbEntity*>& crossSections, const OdArray<OdDbEntity*>& guides,
                                          OdDbEntity* path, bool& allOpen, bool& allClosed, bool& allPlanar,
                                          bool displayErrorMessages)
{
  // Only this check is given the three output flags; the guide and path checks do not touch them.
  OdResult result = odDbCheckWithScratchModeler([&](const OdModelerGeometry& scratch) {
    return scratch.checkCrossSectionCurves(crossSections, allOpen, allClosed, allPlanar, displayErrorMessages);
  });
  if (result != eOk) return result;
  if (!guides.isEmpty()) {
    result = odDbCheckWithScratchModeler(
        [&](const OdModelerGeometry& scratch) { return scratch.checkGuideCurves(guides, displayErrorMessages); });
    if (result != eOk) return result;
  }
  // A null path skips its check, as an empty guide list does above, so a loft from cross sections
  // alone ends after the first check.
  if (path) {
    result = odDbCheckWithScratchModeler(
        [&](const OdModelerGeometry& scratch) { return scratch.checkPathCurve(path, displayErrorMessages); });
    if (result != eOk) return result;
  }
  return eOk;
}
