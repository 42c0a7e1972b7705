// OdGiHLRemover: lines and triangles are collected while the stage is enabled; process() then
// splits every segment of every line at the triangles that cover it, through a box tree over
// the triangles, so that each segment meets only the triangles near it: about n log m for n
// segments and m triangles spread over the view, n * m at worst (every triangle over every
// segment).
#include "graphics/conveyor/nodes/OdGiHLRemover.h"
#include <algorithm>
#include <exception>
#include <cmath>
#include <utility>
#include <vector>
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/conveyor/OdGiSubEntityTraitsValues.h"
#include "graphics/conveyor/nodes/OdGiHLRemoverStore.h"
#include "graphics/conveyor/nodes/OdGiSimplifierNode.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "platform/sync/OdMutex.h"
#include "runtime/OdApcAtom.h"
#include "runtime/OdApcQueue.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxThreadPoolService.h"
#include "runtime/OdStaticRxObject.h"

using namespace OdGiHlr;

namespace
{
// Used as it stands for line parameters, where a segment runs from 0 to 1 whatever its length. For
// x, y and z, process() multiplies it by the largest coordinate of the triangles' box.
const double kBaseTolerance = 1e-9;

bool finite(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

typedef std::pair<double, double> Interval;
typedef std::vector<Interval> Intervals;

// Sorted, disjoint parameter intervals; gaps narrower than tol close. Additions are gathered
// and merged in batches that double in size, so that k additions cost about k log k.
class IntervalList
{
public:
  // Forgets the additions but keeps the vector's storage, as one list serves segment after
  // segment.
  void clear()
  {
    m_list.clear();
    m_merged = 0;
  }
  // The list must already be sorted and disjoint: it is marked as merged without being looked at,
  // so merged() would hand a disordered list straight back.
  void assign(const Intervals& list)
  {
    m_list = list;
    m_merged = m_list.size();
  }
  bool empty() const { return m_list.empty(); }
  void add(double a, double b, double tol)
  {
    m_list.push_back(Interval(a, b));
    // With nothing merged yet the first merge comes at the 8th interval; if those 8 stay apart,
    // the next comes at the 24th (2 * 8 + 8).
    if (m_list.size() >= 2 * m_merged + 8) merge(tol);
  }
  // True once the merged intervals cover [0, 1]; may answer false for a while after additions.
  bool covers(double tol) const
  {
    // Pending additions sit unsorted at the back, so the front interval can be trusted only when
    // nothing is pending. After a merge, a cover of [0, 1] must be the front interval alone, since
    // any break in it would have started a second one.
    return m_merged == m_list.size() && !m_list.empty() && m_list.front().first < tol &&
           m_list.front().second > 1.0 - tol;
  }
  const Intervals& merged(double tol)
  {
    if (m_merged != m_list.size()) merge(tol);
    return m_list;
  }

private:
  void merge(double tol)
  {
    std::sort(m_list.begin(), m_list.end());
    size_t out = 0;
    // Compacts in place: out never passes i, so no interval is overwritten before it is read. The
    // larger end is kept because a later interval can lie inside an earlier one: (0.1, 0.9)
    // followed by (0.2, 0.3) must still end at 0.9.
    for (size_t i = 0; i < m_list.size(); ++i) {
      if (out && m_list[i].first <= m_list[out - 1].second + tol)
        m_list[out - 1].second = std::max(m_list[out - 1].second, m_list[i].second);
      else
        m_list[out++] = m_list[i];
    }
    m_list.resize(out);
    m_merged = out;
  }

  Intervals m_list;
  size_t m_merged = 0;
};

// Replaces the list by its gaps in [0, 1].
void toGaps(Intervals& list, double tol)
{
  Intervals gaps;
  double from = 0.0;
  size_t k = 0;
  // Expects a merged list. An interval reaching the start leaves no gap before it, so the walk
  // begins at its end. For example (0.2, 0.4) gives the gaps (0, 0.2) and (0.4, 1), while (-0.5,
  // 0.4) gives only (0.4, 1).
  if (!list.empty() && list[0].first < tol) from = list[k++].second;
  for (; k < list.size() && 1.0 > from + tol; ++k) {
    gaps.push_back(Interval(from, list[k].first));
    from = list[k].second;
  }
  if (1.0 > from + tol) gaps.push_back(Interval(from, 1.0));
  list.swap(gaps);
}

void appendPair(OdGePoint3dArray& pairs, const OdGePoint3d& a, const OdGePoint3d& b)
{
  pairs.append(a);
  pairs.append(b);
}

// The parts of P..P+D outside the intervals, as point pairs.
void appendComplement(OdGePoint3dArray& pairs, const Intervals& list, const OdGePoint3d& P, const OdGeVector3d& D,
                      double tol)
{
  // Nothing covered means the whole segment is output. The list must be merged, as the pairs are
  // read between neighbours: (0.2, 0.4) yields P to P + 0.2 D and P + 0.4 D to P + D. Ends outside
  // 0 to 1 add no piece, and pieces no longer than tol at either end are dropped.
  if (list.empty()) {
    appendPair(pairs, P, P + D);
    return;
  }
  if (list.front().first > tol) appendPair(pairs, P, P + D * list.front().first);
  for (size_t i = 0; i + 1 < list.size(); ++i) appendPair(pairs, P + D * list[i].second, P + D * list[i + 1].first);
  if (list.back().second < 1.0 - tol) appendPair(pairs, P + D * list.back().second, P + D);
}

enum Hiding { kNotHidden, kWhollyHidden, kPartlyHidden };

// What the visibility of a line reads of the remover.
struct Scene
{
  // Borrowed from the remover; it is replaced at the end of process(), so a Scene must not outlive
  // that call.
  BoxTree* index = nullptr;
  double tol = kBaseTolerance;
  double xyTol = kBaseTolerance;
  // Both depth and plane tolerances keep these defaults when the tree has no extents, that is,
  // when there is nothing that could hide a line.
  double zTol = 0.0;
  bool zInverted = false;
  bool collectHidden = false;
};

// Collects the candidates of one segment.
class TriangleCollector : public Visitor
{
public:
  explicit TriangleCollector(std::vector<const Triangle*>& out) : m_out(out) {}
  // The cast holds because triangleOut() is the one place that inserts into the tree, and it
  // inserts triangles only.
  void visit(Entity* entity, bool) override { m_out.push_back(static_cast<const Triangle*>(entity)); }

private:
  std::vector<const Triangle*>& m_out;
};

// The visibility of lines, with scratch reused from line to line.
class Worker
{
public:
  explicit Worker(const Scene& scene) : m_scene(scene), m_collector(m_candidates)
  {
    m_candidates.reserve(100);
  }

  // Looks up the triangles near each segment and lets segment() sort its parts into m_visible and
  // m_hidden. The line's points are replaced at the end, so a line can be decided only once;
  // process() sees to that by skipping the first m_processed lines.
  void computeLine(OdGiHlrLine& line)
  {
    const OdUInt32 n = line.points.size();
    if (n == 0) return;
    m_visible.clear();
    m_hidden.clear();
    m_visible.reserve(2 * n);
    OverLineSeg normal;
    OverLineSegZInv inverted;
    OverLineSeg& shape = m_scene.zInverted ? inverted : normal;
    const OdGePoint3d* p = line.points.getPtr();
    for (OdUInt32 i = 0; i + 1 < n; ++i) {
      shape.set(p[i], p[i + 1]);
      m_candidates.clear();
      // A segment with a point that is not finite is not looked up; with no candidates it counts
      // as wholly visible.
      if (finite(p[i]) && finite(p[i + 1]) && m_scene.index) m_scene.index->query(shape, m_collector);
      segment(p[i], p[i + 1] - p[i]);
    }
    // Stored only after the loop, because p points into line.points until then.
    line.visible = m_visible;
    if (m_scene.collectHidden)
      line.points = m_hidden;
    else
      line.points.clear();
  }

  // One segment against one triangle, in x and y; depths compared along z.
  Hiding test(const OdGePoint3d& P, const OdGeVector3d& D, const Triangle& tri, bool wantSide, double& a, double& b,
              bool& side) const
  {
    const double tol = m_scene.tol;
    const OdGePoint3d* V[3] = {tri.v[0], tri.v[1], tri.v[2]};
    const OdGeVector3d E[3] = {*V[1] - *V[0], *V[2] - *V[1], *V[0] - *V[2]};
    double s[3], t[3];
    int k[3];
    int crossed = 0;
    // Solves P + s * D = V[e] + t * E[e] in x and y for each side. With P (0, 0), D (10, 0), V (4,
    // -1) and E (0, 2), det is -20, s is 0.4 and t is 0.5: the side is met 0.4 along the segment,
    // at its own middle.
    for (int e = 0; e < 3; ++e) {
      const double det = D.y * E[e].x - D.x * E[e].y;
      // A side parallel to the segment gives no crossing; a line running along it is still caught
      // where it meets the other two sides.
      if (det == 0.0) continue;
      const OdGeVector3d W = *V[e] - P;
      const double se = (W.y * E[e].x - E[e].y * W.x) / det;
      const double te = (D.x * W.y - W.x * D.y) / det;
      // Written as a negated test so that a t that is not a number is rejected too. The tolerance
      // lets a line through a corner count on both sides that meet there, so three crossings can
      // occur.
      if (!(te > -tol && te < 1.0 + tol)) continue;
      s[crossed] = se;
      t[crossed] = te;
      k[crossed] = e;
      ++crossed;
    }
    if (crossed < 2) return kNotHidden;
    // The outermost crossings bound the stretch of the line over the triangle, which also settles
    // the case of three crossings.
    int ia = 0, ib = 0;
    for (int i = 1; i < crossed; ++i) {
      if (s[i] < s[ia]) ia = i;
      if (s[i] > s[ib]) ib = i;
    }
    const double sA = s[ia], sB = s[ib];
    // The stretch must be longer than tol and overlap the segment itself; sA and sB belong to the
    // endless line and may lie below 0 or above 1.
    if (!(std::fabs(sA - sB) > tol && sB >= tol && sA <= 1.0 - tol)) return kNotHidden;
    // At both ends of the stretch, takes the depth of the segment and that of the triangle, the
    // latter along the side that was crossed.
    const double zSA = P.z + sA * D.z, zTA = V[k[ia]]->z + t[ia] * E[k[ia]].z;
    const double zSB = P.z + sB * D.z, zTB = V[k[ib]]->z + t[ib] * E[k[ib]].z;
    const double dA = zSA - zTA, dB = zSB - zTB, zTol = m_scene.zTol;
    if ((dA > zTol && dB < -zTol) || (dA < -zTol && dB > zTol)) {
      // The segment pierces the triangle's plane between sA and sB.
      const double u = -dA / (dB - dA);
      const double c = sA + u * (sB - sA);
      const bool behindAtA = m_scene.zInverted ? zSA > zTA : zSA < zTA;
      a = behindAtA ? sA : c;
      b = behindAtA ? c : sB;
    } else {
      // In front, or in the plane (equal depths hide nothing).
      const double zS = (zSA + zSB) / 2.0, zT = (zTA + zTB) / 2.0;
      // The mean depths decide, as the two do not clearly change places along the stretch. The
      // tolerance keeps the outline of a face from being hidden by the face itself.
      if (m_scene.zInverted ? zS <= zT + zTol : zS >= zT - zTol) return kNotHidden;
      a = sA;
      b = sB;
    }
    // Cutting at the piercing point can leave a hidden part that lies wholly before or after the
    // segment.
    if (!(a <= 1.0 && b >= 0.0)) return kNotHidden;
    if (wantSide) {
      const double tA = t[ia], tB = t[ib];
      // The sides run head to tail round the triangle. A segment along one side is parallel to it
      // and meets the next side at its start (t 0) and the previous one at its end (t 1), so one
      // crossing at 0 and the other at 1 marks that case.
      side = (std::fabs(tA) < tol && std::fabs(tB - 1.0) < tol) || (std::fabs(tA - 1.0) < tol && std::fabs(tB) < tol);
    }
    // a and b are handed back unclipped; callers must allow for values outside 0 to 1.
    return (a <= 0.0 && b >= 1.0) ? kWhollyHidden : kPartlyHidden;
  }

private:
  void segment(const OdGePoint3d& P, const OdGeVector3d& D)
  {
    const double tol = m_scene.tol;
    if (m_candidates.empty()) {
      appendPair(m_visible, P, P + D);
      return;
    }
    bool side = false;
    double a = 0.0, b = 0.0;
    // Such a segment has no usable direction in x and y, so test() could not find crossings for
    // it.
    if (std::fabs(D.x) <= m_scene.xyTol && std::fabs(D.y) <= m_scene.xyTol) {
      // Seen end-on: a short probe at the depth of its nearer end.
      const OdGePoint3d Q = P + D;
      const double z = m_scene.zInverted ? std::min(P.z, Q.z) : std::max(P.z, Q.z);
      const OdGePoint3d probe(P.x, P.y, z);
      const OdGeVector3d along(3.0 * m_scene.xyTol, 0.0, 0.0);
      for (const Triangle* tri : m_candidates) {
        const Hiding h = test(probe, along, *tri, false, a, b, side);
        // Only the start of the probe stands for the point, so a partly hidden probe counts when
        // the hidden part includes parameter 0. A hidden point is dropped altogether, even when
        // hidden parts are collected.
        if (h == kWhollyHidden || (h == kPartlyHidden && a < tol && b > -tol)) return;
      }
      appendPair(m_visible, P, P);
      return;
    }
    // Turns false once the segment is known to be covered. Without collecting, the loop can then
    // stop; with it, the remaining triangles are still needed, as one of them may have the segment
    // along its side.
    bool mayBeVisible = true;
    const bool collecting = m_scene.collectHidden;
    m_hiddenParts.clear();
    m_edgeParts.clear();
    for (const Triangle* tri : m_candidates) {
      side = false;
      const Hiding h = test(P, D, *tri, collecting, a, b, side);
      if (h == kNotHidden) continue;
      if (collecting && h == kWhollyHidden) {
        if (side) return;   // along a front face's side: neither visible nor hidden
        // Stands for the whole segment as hidden, so that the list is not empty when the hidden
        // parts are worked out below.
        m_hiddenParts.assign(Intervals(1, Interval(0.0, 1.0)));
      }
      if (collecting && h == kPartlyHidden && side) {
        // Stretches along a side of a triangle in front are kept apart, to be taken out of the
        // hidden output later. They also go into m_hiddenParts below, so they are not drawn as
        // visible either.
        m_edgeParts.add(a, b, tol);
        if (m_edgeParts.covers(tol)) return;
      }
      if (mayBeVisible) {
        if (h == kWhollyHidden) {
          mayBeVisible = false;
        } else {
          m_hiddenParts.add(a, b, tol);
          if (m_hiddenParts.covers(tol)) mayBeVisible = false;
        }
      }
      if (!mayBeVisible && !collecting) return;
    }
    if (mayBeVisible) appendComplement(m_visible, m_hiddenParts.merged(tol), P, D, tol);
    if (collecting && !m_hiddenParts.empty()) {
      // The hidden output is the hidden parts less the edge parts, found by turning to gaps and
      // back. Hidden (0.2, 0.6) with edge (0.5, 0.6) gives the gaps (0, 0.2) and (0.6, 1); adding
      // the edge makes them (0, 0.2) and (0.5, 1), whose complement is 0.2 to 0.5. The copy is
      // needed because toGaps() rewrites its list.
      Intervals parts = m_hiddenParts.merged(tol);
      toGaps(parts, tol);
      m_hiddenParts.assign(parts);
      for (const Interval& e : m_edgeParts.merged(tol)) m_hiddenParts.add(e.first, e.second, tol);
      appendComplement(m_hidden, m_hiddenParts.merged(tol), P, D, tol);
    }
  }

  const Scene& m_scene;
  std::vector<const Triangle*> m_candidates;
  TriangleCollector m_collector;
  OdGePoint3dArray m_visible;
  OdGePoint3dArray m_hidden;
  IntervalList m_hiddenParts;
  IntervalList m_edgeParts;
};

class OdGiHLRemoverImpl;

// The job that decides the lines: each run takes lines from a shared cursor, one at a time
// under the lock, until none is left, with scratch of its own. Runs on the calling thread or,
// several at once, on the threads of a pool; it lives on the caller's stack.
class Proc : public OdStaticRxObject<OdApcAtom>
{
public:
  typedef PagedArray<OdGiHlrLine, 1024> Lines;
  Proc(const Scene& scene, Lines& lines, OdUInt32 first) : m_scene(scene), m_cursor(lines.begin()), m_end(lines.end())
  {
    // Steps over the lines that an earlier process() has decided.
    for (OdUInt32 i = 0; i < first && m_cursor != m_end; ++i) Lines::advance(m_cursor);
  }
  void apcEntryPointVoid(void*) override
  {
    try {
      // Made inside the try so that a failed allocation here is also carried to the caller. Lines
      // are computed outside the lock; that works because take() gives each line to one run only.
      Worker worker(m_scene);
      while (OdGiHlrLine* line = take()) worker.computeLine(*line);
    } catch (...) {
      OdMutexAutoLock lock(m_lock);
      // Only the first exception is kept; later ones from other runs are dropped.
      if (!m_failure) m_failure = std::current_exception();
      m_cursor = m_end;   // the other runs stop at their next line
    }
  }
  // What a run raised, raised again on the caller's thread.
  void rethrow()
  {
    if (m_failure) std::rethrow_exception(m_failure);
  }

private:
  OdGiHlrLine* take()
  {
    OdMutexAutoLock lock(m_lock);
    if (m_cursor == m_end) return nullptr;
    OdGiHlrLine* line = &Lines::at(m_cursor);
    Lines::advance(m_cursor);
    return line;
  }
  const Scene& m_scene;
  OdMutex m_lock;
  Lines::Cursor m_cursor;
  Lines::Cursor m_end;
  std::exception_ptr m_failure;
};

// Reads the line store of a remover; answers nothing once the store was cleared.
class DataIterator : public OdGiHlrResults
{
public:
  void init(OdGiHLRemoverImpl* remover);
  OdGiHlrLine* next() override;
  void start() override;

private:
  typedef PagedArray<OdGiHlrLine, 1024> Lines;
  // Keeps the remover alive for as long as the iterator is held; m_impl is the same object, typed
  // for access to its line store.
  OdSmartPtr<OdGiHLRemover> m_remover;
  OdGiHLRemoverImpl* m_impl = nullptr;
  OdUInt64 m_generation = 0;
  Lines::Cursor m_cursor;
  Lines::Cursor m_end;
};

class OdGiHLRemoverImpl : public OdGiSimplifierNode<OdGiHLRemover>
{
public:
  typedef PagedArray<OdGiHlrLine, 1024> Lines;

  OdGiHLRemoverImpl()
  {
    newIndex();
    m_threadPool = odThreadPoolService();
    // At least 1, and it stays 1 without a pool, so that process() then works on the calling
    // thread and never touches the null pool.
    if (!m_threadPool.isNull()) m_threadCount = std::max<OdUInt32>(1, m_threadPool->numThreads());
  }

  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiSimplifierNode<OdGiHLRemover>::setDrawContext(drawContext);
  }
  void enable(bool on) override
  {
    // Set before the links are updated, because inputGeometry() answers by this flag.
    m_enabled = on;
    updateLinks();
  }
  bool enabled() const override { return m_enabled; }
  void setZInverted(bool inverted) override { m_zInverted = inverted; }
  bool zInverted() const override { return m_zInverted; }
  void setCollectHidden(bool collect) override { m_collectHidden = collect; }
  bool collectsHidden() const override { return m_collectHidden; }

  OdGiHlrResultsPtr results(OdUInt32* count) override
  {
    // Counts every collected line, including those that turned out to have no visible part.
    if (count) *count = m_lines.size();
    OdSmartPtr<DataIterator> it = OdRxObjectImpl<DataIterator>::createObject();
    it->init(this);
    return OdGiHlrResultsPtr(it.get());
  }
  void clear() override
  {
    m_lines.clear();
    m_processed = 0;
    m_triangles.clear();
    m_vertices.clear();
    m_copy = nullptr;
    newIndex();
    // Ends the iterators handed out so far: their cursors belong to the pages just cleared, and
    // next() compares this number before using them.
    ++m_generation;
  }

  void process() override
  {
    Scene scene;
    scene.index = m_index.get();
    scene.zInverted = m_zInverted;
    scene.collectHidden = m_collectHidden;
    OdGeExtents3d box;
    if (m_index->extents(box)) {
      const OdGePoint3d& lo = box.minPoint();
      const OdGePoint3d& hi = box.maxPoint();
      // Scaled to the coordinates, since rounding errors grow with them: with a largest x or y of
      // 5000 the tolerance is 5e-6.
      scene.xyTol = kBaseTolerance * std::max({0.0, std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
      scene.zTol = kBaseTolerance * std::max({0.0, std::fabs(lo.z), std::fabs(hi.z)});
    }
    // Lines decided by an earlier process (kept for results) are not decided again.
    const OdUInt32 pending = m_lines.size() - m_processed;
    // No more runs than lines; with nothing pending the job is skipped altogether.
    const OdUInt32 workers = std::min(m_threadCount, pending);
    if (workers > 0) {
      // Done once on the calling thread, before several runs query the same tree.
      m_index->prepare();
      Proc job(scene, m_lines, m_processed);
      if (workers == 1) {
        job.apcEntryPointVoid(this);
      } else {
        OdApcQueuePtr queue = m_threadPool->newQueue();
        OdGiConveyorContext* context = drawContext();
        for (OdUInt32 i = 0; i < workers; ++i) {
          if (context && context->regenAbort()) break;
          // The same job is queued several times, and each entry is one run. Every run takes lines
          // until none is left, so the split among threads need not be planned.
          queue->addEntryPointVoid(&job, this);
        }
        // The job and the scene are on this stack frame, so the runs must be over before it is
        // left.
        queue->wait();
      }
      // Comes before anything is drawn, so a failed run sends no lines to the destination.
      job.rethrow();
      m_processed = m_lines.size();
    }
    OdGiConveyorGeometry& dest = destGeometry();
    // Without a destination the lines stay in the store for results(), and lines collected later
    // are appended after them.
    if (&dest != &OdGiEmptyGeometry::kVoid()) {
      draw(dest);
      clear();
    }
    newIndex();
    m_vertices.clear();
    // It pointed into the vertex store just emptied; null makes currentCopy() take a new copy
    // instead of matching a stale address.
    m_copy = nullptr;
  }

  // The collected geometry.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override
  {
    if (n <= 0 || !points) return;
    OdGiHlrLine& line = appendLine();
    line.points.reserve(OdUInt32(n == 1 ? 2 : n));
    for (OdInt32 i = 0; i < n; ++i) line.points.append(points[i]);
    if (n == 1) line.points.append(points[0]);   // a dot: a segment seen end-on
  }
  void polylineOutIndexed(OdInt32 n, const OdInt32* indices) override
  {
    if (n <= 0 || !indices) return;
    const OdGePoint3d* vertices = currentCopy();
    // All indices are checked before appendLine(), so a bad one leaves no half-filled line in the
    // store.
    for (OdInt32 i = 0; i < n; ++i)
      if (indices[i] < 0 || indices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
    OdGiHlrLine& line = appendLine();
    for (OdInt32 i = 0; i < n; ++i) line.points.append(vertices[indices[i]]);
    if (n == 1) line.points.append(vertices[indices[0]]);
  }
  void triangleOut(const OdInt32* indices, const OdGeVector3d*) override
  {
    for (int i = 0; i < 3; ++i)
      if (indices[i] < 0 || indices[i] >= m_vertexCount) throw OdError(eInvalidIndex);
    // Triangles keep pointers to their corners, not the points, and are read only in process().
    // They must therefore point into the remover's own copy, not at the caller's list.
    const OdGePoint3d* vertices = currentCopy();
    Triangle& tri = m_triangles.append();
    tri.set(vertices + indices[0], vertices + indices[1], vertices + indices[2]);
    // A triangle without area seen along z, or with a point that is not a number, hides nothing.
    if (!finite(*tri.v[0]) || !finite(*tri.v[1]) || !finite(*tri.v[2])) return;
    if (*tri.hi[0] - *tri.lo[0] <= 1e-10 || *tri.hi[1] - *tri.lo[1] <= 1e-10) return;
    m_index->insert(&tri);
  }
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                 const OdGiVertexData* vertexData) override
  {
    if (numVertices < 0 || (numVertices > 0 && !vertexList)) throw OdError(eInvalidInput);
    // Copied before the simplifier runs, so that the triangles it generates can refer to the copy
    // directly.
    const OdGePoint3d* copy = storeVertices(OdUInt32(numVertices), vertexList);
    bool drawEdges = true, secondaryFill = false;
    const bool fill = faceFillMode(drawEdges, secondaryFill);
    OdGiGeometrySimplifier::emitShell(numVertices, copy, faceListSize, faceList, edgeData, faceData, vertexData);
    // An unfilled face hides what lies behind it all the same.
    if (!fill && !secondaryFill && drawEdges) {
      setVertexData(numVertices, copy, vertexData);
      generateShellFaces(faceListSize, faceList, edgeData, faceData);
    }
  }
  void emitMesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData* vertexData) override
  {
    if (numRows <= 0 || numColumns <= 0) return;
    // Multiplied in 64 bits so that the limit below sees the true product: 65536 by 65536 would
    // wrap to 0 in 32 bits.
    const OdInt64 count = OdInt64(numRows) * numColumns;
    if (count > 0x7FFFFFFF || !vertexList) throw OdError(eInvalidInput);
    const OdGePoint3d* copy = storeVertices(OdUInt32(count), vertexList);
    bool drawEdges = true, secondaryFill = false;
    const bool fill = faceFillMode(drawEdges, secondaryFill);
    OdGiGeometrySimplifier::emitMesh(numRows, numColumns, copy, edgeData, faceData, vertexData);
    if (!fill && drawEdges) {
      setVertexData(OdInt32(count), copy, vertexData);
      generateMeshFaces(numRows, numColumns, faceData);
    }
  }

  const Lines& lines() const { return m_lines; }
  OdUInt64 generation() const { return m_generation; }

protected:
  OdGiConveyorGeometry* inputGeometry() override { return ownGeometry(m_enabled); }

private:
  void newIndex() { m_index.reset(new BoxTree(30, 30, 1e-10)); }

  const OdGePoint3d* storeVertices(OdUInt32 n, const OdGePoint3d* points)
  {
    OdGePoint3dArray& copy = m_vertices.append();
    copy.reserve(n);
    for (OdUInt32 i = 0; i < n; ++i) copy.append(points[i]);
    // Taken after the last append, as a growing array may move its points.
    m_copy = copy.getPtr();
    return m_copy;
  }
  // The stored copy of the current vertex list (copied now when it came another way).
  const OdGePoint3d* currentCopy()
  {
    // Equal pointers mean the current list is the copy already, as when it came through
    // emitShell() or emitMesh().
    if (m_copy && m_copy == m_vertexList) return m_copy;
    const OdGePoint3d* copy = storeVertices(OdUInt32(std::max<OdInt32>(m_vertexCount, 0)), m_vertexList);
    // Points the simplifier's list at the copy, so that the next triangle of the same list finds
    // it above; otherwise every triangle would copy the whole list again.
    m_vertexList = copy;
    return copy;
  }

  OdGiHlrLine& appendLine()
  {
    OdGiHlrTraits key;
    if (OdGiConveyorContext* ctx = drawContext()) {
      const OdGiPathNode* path = ctx->currentGiPath();
      key.marker = OdInt32(path ? path->selectionMarker() : currentMarker());
      const OdGiSubEntityTraitsValues& t = ctx->effectiveTraits();
      key.color = t.m_color.color();
      key.lineweight = OdInt32(t.m_lineWeight);
    }
    OdGiHlrLine& line = m_lines.append();
    // Lines with equal marker, colour and lineweight share one entry. The lines hold pointers into
    // the table, which clear() leaves alone.
    line.traits = m_traitsTable.intern(key);
    return line;
  }

  void draw(OdGiConveyorGeometry& dest)
  {
    OdGiConveyorContext* ctx = drawContext();
    OdGiSubEntityTraits* traits = ctx ? &ctx->subEntityTraits() : nullptr;
    if (traits) traits->setFillType(kOdGiFillNever);
    for (Lines::Cursor c = m_lines.begin(); c != m_lines.end(); Lines::advance(c)) {
      const OdGiHlrLine& line = Lines::at(c);
      // A fully hidden line causes no trait changes.
      if (line.visible.isEmpty()) continue;
      if (traits) {
        traits->setLineWeight(OdDb::LineWeight(line.traits->lineweight));
        traits->setTrueColor(OdCmEntityColor(line.traits->color));
        // Announced after both values are set and before the line's first polyline, so that its
        // parts are drawn with its own traits.
        ctx->onTraitsModified();
      }
      const OdGePoint3d* p = line.visible.getPtr();
      // Steps by two, as the points are separate pairs and not a chain. A segment seen end-on
      // comes out as a pair of equal points.
      for (OdUInt32 i = 0; i + 1 < line.visible.size(); i += 2) dest.emitPolyline(2, p + i, nullptr, nullptr, -1);
    }
  }

  std::unique_ptr<BoxTree> m_index;
  Lines m_lines;
  // The tree points at these triangles and they point into m_vertices, so they are usable only
  // while the vertex copies stand.
  PagedArray<Triangle, 1024> m_triangles;
  PagedArray<OdGePoint3dArray, 512> m_vertices;
  const OdGePoint3d* m_copy = nullptr;   // the newest vertex copy
  TraitsTable m_traitsTable;
  OdUInt64 m_generation = 0;
  OdUInt32 m_processed = 0;   // lines already decided
  OdRxThreadPoolServicePtr m_threadPool;   // null without a "ThreadPool" module
  OdUInt32 m_threadCount = 1;
  bool m_enabled = false;
  bool m_zInverted = false;
  bool m_collectHidden = false;
};

void DataIterator::init(OdGiHLRemoverImpl* remover)
{
  m_remover = remover;
  m_impl = remover;
  m_generation = remover->generation();
  m_cursor = remover->lines().begin();
  // The end is fixed here; the iterator stops at it.
  m_end = remover->lines().end();
}

OdGiHlrLine* DataIterator::next()
{
  // The generation is compared before the cursor is used, because after a clear() the cursor
  // refers to pages that are no longer filled.
  if (!m_impl || m_impl->generation() != m_generation || m_cursor == m_end) return nullptr;
  OdGiHlrLine& line = Lines::at(m_cursor);   // eInvalidIndex past the page's lines
  Lines::advance(m_cursor);
  return &line;
}

void DataIterator::start()
{
  // Goes back to the first line but keeps the recorded generation, so an iterator outdated by
  // clear() stays at its end.
  if (m_impl) m_cursor = m_impl->lines().begin();
}

OdRxObjectPtr createHLRemover()
{
  return OdRxObjectPtr(OdRxObjectImpl<OdGiHLRemoverImpl, OdGiHLRemover>::createObject().get());
}
}  // namespace

KIT_RX_DEFINE(OdGiHlrResults, OdRxObject);
// Answers null, since the class is abstract; iterators come from OdGiHLRemover::results().
OdSmartPtr<OdGiHlrResults> OdGiHlrResults::createObject() { return OdSmartPtr<OdGiHlrResults>(); }
KIT_RX_DEFINE_CONS(OdGiHLRemover, OdGiConveyorNode, createHLRemover);

void odGiHLRemoverStart(OdGiHLRemover& remover, OdGiConveyorContext* drawContext, bool enable)
{
  remover.setDrawContext(drawContext);
  remover.clear();
  // Enabled last, so that the sources are connected to a remover that is already empty and has its
  // context.
  remover.enable(enable);
}

void odGiHLRemoverDetach(OdGiHLRemover& remover, OdGiConveyorOutput& source)
{
  remover.input().removeSource(source);
  remover.output().setDestination(OdGiEmptyGeometry::kVoid());
}

void odGiHLRemoverFinish(OdGiHLRemover& remover)
{
  if (remover.enabled()) {
    try {
      // Must run while the draw context is still set, because drawing takes the traits from it.
      remover.process();
    } catch (...) {
      remover.clear();
      remover.enable(false);
      remover.setDrawContext(nullptr);
      throw;
    }
    remover.enable(false);
  }
  // Also reached when the remover was disabled; then nothing is processed and only the context is
  // dropped.
  remover.setDrawContext(nullptr);
}
