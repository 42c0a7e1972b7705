// OdGeKnotVector: the knot sequence of splines, a shared array of doubles with a knot tolerance.
#pragma once
#include "geometry/OdGeArrays.h"

class OdGeInterval;

class OdGeKnotVector
{
public:
  explicit OdGeKnotVector(double tol = 1e-9);
  // size knots of 0.0; reserves growSize when it is larger than size.
  OdGeKnotVector(int size, int growSize, double tol = 1e-9);
  OdGeKnotVector(int count, const double* values, double tol = 1e-9);
  // Every knot of other repeated plusMult times.
  OdGeKnotVector(int plusMult, const OdGeKnotVector& other);
  // Shares the array's buffer.
  OdGeKnotVector(const OdGeDoubleArray& knots, double tol = 1e-9);
  OdGeKnotVector(const OdGeKnotVector& other) = default;
  OdGeKnotVector& operator=(const OdGeKnotVector& other) = default;
  // Shares the buffer; the tolerance is kept.
  OdGeKnotVector& operator=(const OdGeDoubleArray& knots);

  OdGeKnotVector& set(int count, const double* values, double tol = 1e-9);
  double tolerance() const { return m_tol; }
  OdGeKnotVector& setTolerance(double tol) { m_tol = tol; return *this; }

  int length() const { return int(m_data.length()); }
  int logicalLength() const { return length(); }
  int physicalLength() const { return int(m_data.physicalLength()); }
  int growLength() const { return m_data.growLength(); }
  bool isEmpty() const { return m_data.isEmpty(); }
  OdGeKnotVector& setLogicalLength(int n);
  OdGeKnotVector& setPhysicalLength(int n);
  // 0 is ignored.
  OdGeKnotVector& setGrowLength(int n);
  bool isValid(OdUInt32 index) const { return index < m_data.length(); }
  double* getPtr();
  const double* getPtr() const { return m_data.getPtr(); }
  const OdGeDoubleArray& getArray() const { return m_data; }

  // Both throw the invalid-index error at or past the length.
  double& operator[](int i);
  double operator[](int i) const { return knotAt(i); }
  double knotAt(int i) const;
  OdGeKnotVector& setAt(int i, double value);
  // Requires a non-empty vector.
  double startParam() const { return m_data.getPtr()[0]; }
  // Throws the invalid-index error on an empty vector.
  double endParam() const;

  int append(double value);
  OdGeKnotVector& append(const OdGeKnotVector& tail, double knotRatio = 0.0);
  // Before the first knot not below value, keeping the order.
  int insert(double value);
  OdGeKnotVector& insertAt(int index, double value, int multiplicity = 1);
  OdGeKnotVector& removeAt(int index);
  OdGeKnotVector& removeSubArray(int startIndex, int endIndex);
  // k'(i) = -k(n-1-i).
  OdGeKnotVector& reverse();
  // Linear map of the first knot to lower and the last to upper; nothing unless upper > lower.
  OdGeKnotVector& setRange(double lower, double upper);

  bool contains(double param) const;
  bool isOn(double knot) const;
  int numIntervals() const;
  int multiplicityAt(int i) const;
  // The span index, or -1 (a parameter equal to a knot lies in no span).
  int getInterval(int order, double param, OdGeInterval& interval) const;
  void getDistinctKnots(OdGeDoubleArray& knots, OdArray<int>* multiplicity = nullptr) const;
  // Knots below param to head plus multLast copies; multFirst copies then the knots above to tail.
  int split(double param, OdGeKnotVector* head, int multLast, OdGeKnotVector* tail, int multFirst) const;

private:
  // First index i >= 1 with x <= k(i) by bisection (index 0 is never examined).
  int search(double x) const;

  OdGeDoubleArray m_data;
  double m_tol;
};
