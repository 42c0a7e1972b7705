// OdGeInterval: a parameter range, possibly unbounded on either side, with its own tolerance.
#pragma once

class OdGeInterval
{
public:
  // Unbounded on both sides, bounds 0.
  explicit OdGeInterval(double tol = 1e-12);
  OdGeInterval(double lower, double upper, double tol = 1e-12);
  // Bounded on one side only at the bound (see set (boundedBelow, bound)).
  OdGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

  double lowerBound() const { return m_lower; }
  double upperBound() const { return m_upper; }
  void getBounds(double& lower, double& upper) const { lower = m_lower; upper = m_upper; }
  // The upper bound when bounded above, else the lower when bounded below, else 0.
  double element() const;
  // upper - lower when bounded on both sides, else -1.
  double length() const;
  double tolerance() const { return m_tol; }

  OdGeInterval& set(double lower, double upper);
  // upper = bound always; boundedBelow: bounded below at bound only, else bounded above only.
  OdGeInterval& set(bool boundedBelow, double bound);
  OdGeInterval& set();  // unbounded, bounds 0, tolerance kept
  OdGeInterval& setUpper(double upper);
  OdGeInterval& setLower(double lower);
  OdGeInterval& setTolerance(double tol) { m_tol = tol; return *this; }

  void getMerge(const OdGeInterval& other, OdGeInterval& result) const;
  // Pieces of this minus the other, both read as bounded: 0, 1 or 2.
  int subtract(const OdGeInterval& other, OdGeInterval& left, OdGeInterval& right) const;
  bool intersectWith(const OdGeInterval& other, OdGeInterval& result) const;

  bool isBounded() const { return m_boundedAbove && m_boundedBelow; }
  bool isBoundedAbove() const { return m_boundedAbove; }
  bool isBoundedBelow() const { return m_boundedBelow; }
  bool isUnBounded() const { return !isBounded(); }
  bool isSingleton() const;
  bool isDisjoint(const OdGeInterval& other) const;
  bool contains(const OdGeInterval& other) const;
  bool contains(double value) const;
  bool isContinuousAtUpper(const OdGeInterval& other) const;
  bool isOverlapAtUpper(const OdGeInterval& other, OdGeInterval& overlap) const;
  // Flags equal and both bounds within a fixed 1e-10.
  bool operator==(const OdGeInterval& other) const;
  bool operator!=(const OdGeInterval& other) const { return !(*this == other); }
  bool isEqualAtUpper(const OdGeInterval& other) const;
  bool isEqualAtUpper(double value) const;
  bool isEqualAtLower(const OdGeInterval& other) const;
  bool isEqualAtLower(double value) const;
  // Not provided: reports 3 through the error handler and returns false.
  bool isPeriodicallyOn(double period, double& value);

  bool operator>(double value) const;
  bool operator<(double value) const;

private:
  double m_lower;
  double m_upper;
  double m_tol;
  bool m_boundedAbove;
  bool m_boundedBelow;
};
