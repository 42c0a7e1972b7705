// OdUnitsFormatter: lengths and angles as text in the drawing's unit styles, and back.
// The abstract interface is implemented by the database's formatter with its unit variables; the
// static operations do the work for every implementation.
#pragma once
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdGePoint3d;

class OdUnitsFormatter : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdUnitsFormatter);
  // Linear unit codes; any other code formats as decimal.
  enum LUnits { kScientific = 1, kDecimal = 2, kEngineering = 3, kArchitectural = 4, kFractional = 5 };
  // Angular unit codes; any other code gives an empty text.
  enum AUnits { kDegrees = 0, kDegMinSec = 1, kGrads = 2, kRadians = 3, kSurveyors = 4 };
  // Zero suppression bits.
  enum { kZeroFeet = 1, kZeroInches = 2, kLeadingZero = 4, kTrailingZeros = 8 };

  // Interface of an implementation (meaning given by the database's formatter).
  virtual OdString formatLinearValue(double value) const = 0;
  virtual double unformatLinearValue(const OdString& text) const = 0;
  virtual OdString formatAngleValue(double radians) const = 0;
  virtual double unformatAngleValue(const OdString& text) const = 0;
  // An angle measured from the user's angle base in the user's direction, and back.
  virtual double toUserAngle(double radians) const = 0;
  virtual double fromUserAngle(double userAngle) const = 0;
  // A point as its three formatted coordinates joined by ","; up to three such lengths back
  // (missing ones 0).
  virtual OdString formatPoint(const OdGePoint3d& point) const = 0;
  virtual OdGePoint3d unformatPoint(const OdString& text) const = 0;
  // User (current coordinate system) to world coordinates, and back.
  virtual OdGePoint3d ucsToWcs(const OdGePoint3d& point) const = 0;
  virtual OdGePoint3d wcsToUcs(const OdGePoint3d& point) const = 0;

  // Unit text of a length. Values above the style's limit fall back to scientific text.
  // `separator` 0 or '.' keeps the decimal point; any other character replaces it.
  static OdString formatLinear(double value, int units, int precision, int zeroFlags, int unitMode,
                               OdChar separator = 0);
  // The form with the area flag: feet of 144 square inches in the feet-and-inch styles.
  static OdString formatLinear(double value, bool area, int units, int precision, int zeroFlags, int unitMode,
                               OdChar separator);
  static OdString formatArea(double value, int units, int precision, int zeroFlags, int unitMode,
                             OdChar separator = 0);
  static OdString formatDecimal(double value, int precision, int zeroFlags, OdChar separator = 0);
  static OdString formatAngle(double radians, int units, int precision, int zeroFlags, int unitMode,
                              OdChar separator = 0);

  // Parsers: any deviation throws OdError code 5 (invalid input); nothing partial is returned.
  // Inches for feet-and-inch texts, else the number.
  static double unformatLinear(const OdString& text);
  // Radians.
  static double unformatAngle(const OdString& text);
  // Radians in 0 to 2 pi.
  static double unformatAngleNormalized(const OdString& text);
  // Sign characters then digits, the value within lowest..highest.
  static int unformatInt(const OdString& text, int lowest, int highest);

  // Building blocks, public for the database's formatter.
  static int clampPrecision(double value, int precision);
  static bool isZeroAtPrecision(double value, int precision);
  // x rounded to 1 / 2^precision as whole, numerator and reduced denominator.
  static void splitFraction(double x, int precision, OdInt64& whole, OdInt64& numerator, OdInt64& denominator);
  static OdString formatArchitectural(bool negative, OdInt64 feet, OdInt64 inches, OdInt64 numerator,
                                      OdInt64 denominator, int zeroFlags, int unitMode);
  static void splitDms(double degrees, int precision, OdInt64& deg, OdInt64& minutes, double& seconds);
  static OdString formatDms(double degrees, int precision);
};
