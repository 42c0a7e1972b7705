// OdGeKnotVector: editing, searching and splitting of knot sequences.
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeInterval.h"
#include "runtime/OdError_InvalidIndex.h"
#include <cmath>

// Holds and edits an ascending run of knots and answers questions about its spans. The order is
// the caller's duty: insert keeps it, but append, insertAt and setAt store what they are given.
// search relies on that order, and insert and isOn build on search, each making up for the fact
// that it never looks at index 0. The knot tolerance decides when neighbouring knots count as one,
// while search and split compare exactly.
OdGeKnotVector::OdGeKnotVector(double tol) : m_tol(tol) {}

OdGeKnotVector::OdGeKnotVector(int size, int growSize, double tol) : m_tol(tol)
{
  if (growSize > size && physicalLength() < growSize) m_data.setPhysicalLength(OdUInt32(growSize));
  if (size > 0) m_data.resize(OdUInt32(size), 0.0);
}

OdGeKnotVector::OdGeKnotVector(int count, const double* values, double tol) : m_tol(tol)
{
  set(count, values, tol);
}

OdGeKnotVector::OdGeKnotVector(int plusMult, const OdGeKnotVector& other) : m_tol(other.m_tol)
{
  // Copies of a knot stay side by side, which keeps the order: {0, 1} taken twice becomes {0, 0,
  // 1, 1}.
  for (int i = 0; i < other.length(); ++i)
    for (int j = 0; j < plusMult; ++j) m_data.append(other.knotAt(i));
}

OdGeKnotVector::OdGeKnotVector(const OdGeDoubleArray& knots, double tol) : m_data(knots), m_tol(tol) {}

OdGeKnotVector& OdGeKnotVector::operator=(const OdGeDoubleArray& knots)
{
  m_data = knots;
  return *this;
}

OdGeKnotVector& OdGeKnotVector::set(int count, const double* values, double tol)
{
  // The old knots go before values is read, so values must not point into this vector. A null
  // pointer or a count of 0 or less leaves it empty, with the new tolerance.
  m_data.clear();
  if (count > 0 && values) m_data.insertRange(0, values, values + count);
  m_tol = tol;
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setLogicalLength(int n)
{
  m_data.resize(OdUInt32(n < 0 ? 0 : n), 0.0);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setPhysicalLength(int n)
{
  m_data.setPhysicalLength(OdUInt32(n < 0 ? 0 : n));
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setGrowLength(int n)
{
  if (n != 0) m_data.setGrowLength(n);
  return *this;
}

double* OdGeKnotVector::getPtr()
{
  return m_data.isEmpty() ? nullptr : m_data.mutableData();
}

double& OdGeKnotVector::operator[](int i)
{
  if (i < 0 || i >= length()) throw OdError_InvalidIndex();
  return m_data[OdUInt32(i)];
}

double OdGeKnotVector::knotAt(int i) const
{
  if (i < 0 || i >= length()) throw OdError_InvalidIndex();
  return m_data[OdUInt32(i)];
}

OdGeKnotVector& OdGeKnotVector::setAt(int i, double value)
{
  (*this)[i] = value;
  return *this;
}

double OdGeKnotVector::endParam() const
{
  if (isEmpty()) throw OdError_InvalidIndex();
  return m_data.last();
}

// Returns the new length, not the index of the added knot, which is one less.
int OdGeKnotVector::append(double value)
{
  m_data.append(value);
  return length();
}

OdGeKnotVector& OdGeKnotVector::append(const OdGeKnotVector& tail, double)
{
  m_data.append(tail.m_data);
  return *this;
}

int OdGeKnotVector::search(double x) const
{
  int lo = 0, hi = length();
  // Knots from hi on are not below x, and those up to lo are below it, except that index 0 is
  // assumed so without a test. For {0, 0, 1, 2} and x = 1, hi goes 4, 2 and lo goes 0, 1, giving
  // 2. An x above every knot gives the length.
  while (lo < hi - 1) {
    const int mid = (lo + hi) / 2;
    if (x <= m_data[OdUInt32(mid)])
      hi = mid;
    else
      lo = mid;
  }
  return hi;
}

int OdGeKnotVector::insert(double value)
{
  int index = search(value);
  // search returns at least 1 on a non-empty vector, so a value not above the first knot is sent
  // to the front here: 0 goes before {1, 2}.
  if (!isEmpty() && value <= m_data[0]) index = 0;
  if (index > length()) index = length();
  m_data.insertAt(OdUInt32(index), value);
  return index;
}

OdGeKnotVector& OdGeKnotVector::insertAt(int index, double value, int multiplicity)
{
  // An index equal to the length is allowed and appends; other indices outside the vector change
  // nothing.
  if (index < 0 || index > length()) return *this;
  for (int i = 0; i < multiplicity; ++i) m_data.insertAt(OdUInt32(index), value);
  return *this;
}

OdGeKnotVector& OdGeKnotVector::removeAt(int index)
{
  if (index >= 0 && index < length()) m_data.removeAt(OdUInt32(index));
  return *this;
}

OdGeKnotVector& OdGeKnotVector::removeSubArray(int startIndex, int endIndex)
{
  if (startIndex >= 0 && endIndex >= startIndex && endIndex < length())
    m_data.removeSubArray(OdUInt32(startIndex), OdUInt32(endIndex));
  return *this;
}

OdGeKnotVector& OdGeKnotVector::reverse()
{
  const int n = length();
  if (n == 0) return *this;
  double* k = m_data.mutableData();
  for (int i = 0, j = n - 1; i < j; ++i, --j) {
    const double t = k[i];
    k[i] = k[j];
    k[j] = t;
  }
  // Swapping alone would leave the knots descending; negating them restores the order: {0, 1, 3}
  // becomes {-3, -1, 0}.
  for (int i = 0; i < n; ++i) k[i] = -k[i];
  return *this;
}

OdGeKnotVector& OdGeKnotVector::setRange(double lower, double upper)
{
  if (!(upper > lower) || isEmpty()) return *this;
  // Both ends are read before the loop overwrites them. Mapping {0, 1, 4} to [10, 18] gives s = 2
  // and the knots {10, 12, 18}.
  const double first = startParam(), last = endParam();
  const double s = (upper - lower) / (last - first);
  double* k = m_data.mutableData();
  for (int i = 0; i < length(); ++i) k[i] = k[i] * s + (lower - first * s);
  return *this;
}

bool OdGeKnotVector::contains(double param) const
{
  return !isEmpty() && startParam() - m_tol <= param && param <= endParam() + m_tol;
}

bool OdGeKnotVector::isOn(double knot) const
{
  if (isEmpty()) return false;
  const int i = search(knot);
  if (i < length() && std::fabs(knot - m_data[OdUInt32(i)]) < m_tol) return true;
  // A knot slightly below the value lies just before the found index. With {0, 1} and a value of 1
  // + 5e-10, search returns 2, the length, and the match is at index 1.
  return i - 1 >= 0 && i - 1 < length() && std::fabs(knot - m_data[OdUInt32(i - 1)]) < m_tol;
}

int OdGeKnotVector::numIntervals() const
{
  int count = 0;
  for (int i = 1; i < length(); ++i)
    if (std::fabs(m_data[OdUInt32(i)] - m_data[OdUInt32(i - 1)]) > m_tol) ++count;
  return count;
}

int OdGeKnotVector::multiplicityAt(int i) const
{
  if (i < 0 || i >= length()) return 0;
  const double k = knotAt(i);
  int m = 1;
  // Both scans compare with knot i itself rather than with the previous neighbour, so a chain of
  // small steps cannot stretch the run beyond the tolerance.
  for (int j = i - 1; j >= 0 && std::fabs(k - knotAt(j)) <= m_tol; --j) ++m;
  for (int j = i + 1; j < length() && std::fabs(k - knotAt(j)) <= m_tol; ++j) ++m;
  return m;
}

int OdGeKnotVector::getInterval(int order, double param, OdGeInterval& interval) const
{
  const int n = length();
  if (order < 1 || 2 * order >= n) return -1;
  if (param < knotAt(order - 1) - m_tol) return -1;
  int count = 0;
  // Only the spans between knots order - 1 and n - order are tried. The result counts the
  // non-empty spans before the match and is no knot index: for order 3, {0, 0, 0, 1, 2, 2, 2} and
  // 1.5 it is 1, with the interval [1, 2].
  for (int i = order - 1; i < n - order; ++i) {
    const double a = knotAt(i), b = knotAt(i + 1);
    if (a < param && param < b) {
      interval.set(a, b);
      return count;
    }
    if (std::fabs(a - b) > m_tol) ++count;
  }
  return -1;
}

void OdGeKnotVector::getDistinctKnots(OdGeDoubleArray& knots, OdArray<int>* multiplicity) const
{
  knots.clear();
  if (multiplicity) multiplicity->clear();
  if (isEmpty()) return;
  knots.append(knotAt(0));
  int run = 1;
  for (int i = 1; i < length(); ++i) {
    if (std::fabs(knotAt(i) - knots.last()) > m_tol) {
      knots.append(knotAt(i));
      if (multiplicity) multiplicity->append(run);
      run = 1;
    } else {
      ++run;
    }
  }
  // A run is written when the next distinct knot appears, so the last one is still open here: {0,
  // 0, 1, 1, 1} gives knots {0, 1} and multiplicities {2, 3}.
  if (multiplicity) multiplicity->append(run);
}

int OdGeKnotVector::split(double param, OdGeKnotVector* head, int multLast, OdGeKnotVector* tail, int multFirst) const
{
  if (!head || !tail) return 0;
  // Both outputs are emptied before this vector is read, so neither may be this vector.
  head->m_data.clear();
  tail->m_data.clear();
  int i = 0;
  while (i < length() && knotAt(i) < param) head->m_data.append(knotAt(i++));
  const int count = i;
  for (int j = 0; j < multLast; ++j) head->m_data.append(param);
  for (int j = 0; j < multFirst; ++j) tail->m_data.append(param);
  // Knots equal to param are skipped, as the requested copies replace them. Splitting {0, 0, 1, 2,
  // 2} at 1 with two copies each gives {0, 0, 1, 1} and {1, 1, 2, 2}, and returns 2, the number of
  // knots below param.
  for (; i < length(); ++i)
    if (knotAt(i) > param) tail->m_data.append(knotAt(i));
  return count;
}
