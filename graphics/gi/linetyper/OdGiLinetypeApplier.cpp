// OdGiLinetypeApplier: the layout of the repetitions along the curve and the walk of the
// pattern's elements.
#include "graphics/gi/linetyper/OdGiLinetypeApplier.h"
#include <cmath>
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidIndex.h"
#include "runtime/OdRxClass.h"

namespace
{
const double kTol = 1e-10;
const OdUInt32 kMaxRepetitions = 50000;

bool embedded(const OdGiLinetyperDash& e) { return (e.flags & (OdGiLinetyperDash::kText | OdGiLinetyperDash::kShape)) != 0; }

class OdGiLinetypeApplierImpl : public OdGiLinetypeApplier
{
public:
  void setDeviation(double deviation) override { m_deviation = deviation; }
  void setLinetype(const OdGiLinetyperDashes& pattern, double linetypeScale) override
  {
    m_pattern = pattern;
    m_scale = linetypeScale;
    normalise();
  }
  void setPreparedLinetype(const OdGiLinetyperDashes& pattern, double linetypeScale) override
  {
    m_pattern = pattern;
    m_scale = linetypeScale;
  }
  void getLinetype(OdGiLinetyperDashes& pattern) const override { pattern = m_pattern; }
  double linetypeScale() const override { return m_scale; }

  bool apply(double length, bool closed, SegTaker& taker, int mode) override
  {
    if (!std::isfinite(length) || length < 0.0) throw OdError(eDegenerateGeometry);
    m_hi = length;
    m_pTaker = &taker;
    if (mode == 0) m_fit = closed;
    else if (mode == 1) m_fit = true;
    else if (mode == 2) m_fit = false;
    if (layout()) {
      walk();
      return true;
    }
    for (OdUInt32 i = 0; i < elements().size(); ++i)
      if (elements()[i].length > kTol) {
        if (m_hi > kTol) taker.addSegment(0.0, m_hi);
        else taker.addPoint(0.0);
        return true;
      }
    return false;
  }

private:
  const OdArray<OdGiLinetyperDash>& elements() const { return m_pattern.m_dashes; }
  const OdGiLinetyperDash& at(OdUInt32 i) const
  {
    if (i >= elements().size()) throw OdError_InvalidIndex();
    return elements()[i];
  }

  void normalise()
  {
    OdArray<OdGiLinetyperDash>& e = m_pattern.m_dashes;
    for (OdUInt32 i = 0; i + 1 < e.size(); ++i) {
      const bool shapeOfNoLength = (e[i].flags & OdGiLinetyperDash::kShape) && std::fabs(e[i].length) <= kTol;
      if (e[i].length >= 0.0 && !shapeOfNoLength) return;
    }
    e.insertAt(0, OdGiLinetyperDash());
    m_pattern.m_flags &= ~OdUInt32(OdGiLinetyperDashes::kLengthValid);
  }

  bool layout()
  {
    if (0.0 > m_hi - kTol) return false;
    const double total = m_hi;
    double sum = 0.0;
    bool gapOrEmbedded = false;
    for (OdUInt32 i = 0; i < elements().size(); ++i) {
      sum += std::fabs(elements()[i].length);
      gapOrEmbedded = gapOrEmbedded || elements()[i].length < 0.0 || embedded(elements()[i]);
    }
    if (elements().isEmpty() || !gapOrEmbedded) return false;
    const double p = m_pattern.patternLength();
    double e = (std::fabs(sum - p) > kTol && p > kTol) ? p : sum;
    e *= m_scale;
    m_effectiveScale = m_scale;
    m_repetitions = 0;
    if (!(std::fabs(e) > kTol) || total < e) return false;
    if (m_fit) {
      const double n = std::floor(total / e + 0.5);
      if (!(n <= kMaxRepetitions) || n < 1.0) return false;
      m_effectiveScale = m_scale * total / (e * n);
      m_startOffset = 0.0;
      m_repetitions = OdUInt32(n);
      return true;
    }
    const double n = std::floor(total / e + 1e-10);
    if (!(n <= kMaxRepetitions)) return false;
    const double r = total - n * e;
    const double d0 = at(0).length * m_effectiveScale;
    if (d0 > 0.0) {
      m_startOffset = (r + d0) / 2.0;
    } else if (d0 < 0.0) {
      const double h = (r + d0) / 2.0;
      m_startOffset = h >= 0.0 ? h : h + d0;
    } else {
      const double d1 = std::fabs(at(1).length * m_effectiveScale);
      m_startOffset = -(r + 2.0 * d1) / 2.0;
    }
    m_repetitions = OdUInt32(n);
    return true;
  }

  double clampHi(double t) const { return t - m_hi > kTol ? m_hi : t; }

  void walk()
  {
    const OdUInt32 count = elements().size();
    double e = 0.0, prev = 0.0;
    int abortCounter = 10;
    bool done = false;
    for (OdUInt32 g = 0; g < m_repetitions && !done; ++g) {
      for (OdUInt32 i = 0; i < count; ++i) {
        if (--abortCounter == 0) {
          if (m_pTaker->isAborted()) return;
          abortCounter = 10;
        }
        const OdGiLinetyperDash& element = at(i);
        bool walked = false;
        if (g == 0 && i == 0) {
          if (m_startOffset > 0.0) {
            const double t = clampHi(m_startOffset);
            m_pTaker->addSegment(prev, t);
            e = t;
            walked = true;
          } else if (element.length < 0.0 && m_startOffset < 0.0) {
            e += -m_startOffset;
            m_startOffset = -m_startOffset;
            walked = true;
          }
        }
        if (!walked) {
          if (g + 1 == m_repetitions && i + 1 == count && m_startOffset < 0.0) {
            done = true;
            break;
          }
          if (g == 0 && i == 1 && m_startOffset < 0.0) {
            e += -m_startOffset;
          } else {
            const double u = m_effectiveScale * element.length;
            if (u > 0.0) {
              const double t = clampHi(e + u);
              if (prev < t) m_pTaker->addSegment(prev, t);
              e = t;
            } else if (u < 0.0) {
              e += -u;
            } else {
              const OdGiLinetyperDash& before = at(i > 0 ? i - 1 : count - 1);
              const bool afterDash = (i > 0 || g > 0) && before.length * m_effectiveScale > kTol;
              if (!(e - m_hi > kTol) && !afterDash) m_pTaker->addPoint(e);
            }
          }
        }
        if (embedded(element) && !(e > m_hi)) {
          OdGiLinetyperDash copy = element;
          copy.shapeOffset *= m_effectiveScale;
          copy.shapeScale *= m_effectiveScale;
          m_pTaker->addElement(e, copy);
        }
        prev = e;
        if (e >= m_hi) {
          done = true;
          break;
        }
      }
    }
    if (m_startOffset > 0.0) {
      double t = e + m_startOffset;
      if (at(0).length < 0.0) t += m_startOffset;
      t = clampHi(t);
      if (prev < t) m_pTaker->addSegment(prev, t);
    } else if (m_startOffset < 0.0) {
      m_pTaker->addPoint(clampHi(e - m_startOffset));
    }
  }

  OdGiLinetyperDashes m_pattern;
  double m_scale = 1.0;
  double m_deviation = 0.0;
  bool m_fit = false;
  double m_hi = 0.0;
  double m_effectiveScale = 1.0;
  OdUInt32 m_repetitions = 0;
  double m_startOffset = 0.0;
  SegTaker* m_pTaker = nullptr;
};

OdRxObjectPtr createApplier()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiLinetypeApplierImpl, OdGiLinetypeApplier>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE_CONS(OdGiLinetypeApplier, OdRxObject, createApplier);
