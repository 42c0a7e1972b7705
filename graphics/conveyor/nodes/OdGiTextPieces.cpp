// OdGiTextPieces: kept pieces of drawn texts, looked up by their call.
#include "graphics/conveyor/nodes/OdGiTextPieces.h"
#include <algorithm>
#include <cstring>
#include "graphics/conveyor/OdGiEmptyGeometry.h"

// Stores the polylines and polygons that drawn texts consist of, so that an equal later call can
// play them without drawing the characters. Points, characters, pieces and texts lie in shared
// arrays, and a Text or Piece refers to its part by index, which stays right when the arrays grow.
// To keep a text, call capture(), draw into what it returns, then call keep(), which adds the text
// or drops what was taken down. play() searches forward from m_next, so it works best when texts
// come back in the order they were kept.
struct OdGiTextPieces::Piece
{
  bool polygon = false;
  bool hasNormal = false;
  bool hasExtrusion = false;
  OdInt32 count = 0;
  size_t first = 0;   // in the points
  OdGeVector3d normal;
  OdGeVector3d extrusion;
  OdGsMarker marker = -1;
};

struct OdGiTextPieces::Text
{
  // Copies the style, so that a later change to the caller's object can be noticed by comparing
  // values.
  explicit Text(const OdGiTextStyle& s) : style(s) {}
  OdGePoint3d position;
  OdGeVector3d direction, upVector;
  // An index into m_chars, with length counted in characters; a pointer would go stale when the
  // array grows.
  size_t firstChar = 0;
  size_t length = 0;
  bool raw = false;
  bool hasExtrusion = false;
  OdGeVector3d extrusion;
  // Only ever compared as an address and never followed, so it does no harm if the style object is
  // gone.
  const OdGiTextStyle* stylePointer = nullptr;
  OdGiTextStyle style;
  size_t firstPiece = 0;
  size_t pieceCount = 0;
};

// Takes polylines and polygons down behind those kept; anything else spoils the capture.
class OdGiTextPieces::Capture : public OdGiEmptyGeometry
{
public:
  explicit Capture(OdGiTextPieces& owner) : m_owner(owner) {}
  size_t firstPiece = 0;
  size_t firstPoint = 0;
  bool spoiled = false;

  void start()
  {
    // Marks where this capture begins: undo() cuts back to these sizes, and keep() counts the
    // text's pieces from firstPiece.
    firstPiece = m_owner.m_pieces.size();
    firstPoint = m_owner.m_points.size();
    spoiled = false;
  }
  // Forgets what was taken down since the start.
  void undo()
  {
    // Both arrays must be cut together, or the points of dropped pieces would stay behind. Earlier
    // texts lie below the marks and are not touched.
    m_owner.m_pieces.resize(firstPiece);
    m_owner.m_points.resize(firstPoint);
  }
  void add(bool polygon, OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
           OdGsMarker marker)
  {
    // A negative count or missing points cannot be copied, so the whole text is given up. Zero
    // points are accepted, and the piece is kept so that playback makes the same call.
    if (n < 0 || (n > 0 && !p)) {
      spoiled = true;
      return;
    }
    Piece piece;
    piece.polygon = polygon;
    piece.count = n;
    // Read before the points are added, so that it is the index of the first of them: with 20
    // points stored and 4 coming, first is 20 and the next piece starts at 24.
    piece.first = m_owner.m_points.size();
    // Whether a normal or extrusion was given is kept apart from its value, because playback must
    // pass null where null was passed.
    piece.hasNormal = normal != nullptr;
    if (normal) piece.normal = *normal;
    piece.hasExtrusion = extrusion != nullptr;
    if (extrusion) piece.extrusion = *extrusion;
    piece.marker = marker;
    m_owner.m_points.insert(m_owner.m_points.end(), p, p + n);
    m_owner.m_pieces.push_back(piece);
  }

  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* extrusion,
                    OdGsMarker marker) override
  {
    add(false, n, p, normal, extrusion, marker);
  }
  void emitPolygon(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d* normal, const OdGeVector3d* extrusion) override
  {
    add(true, n, p, normal, extrusion, -1);
  }
  // Pieces can hold only polylines and polygons. The other calls must be overridden to set
  // spoiled, or a text would be kept with part of its drawing lost; a new kind of primitive needs
  // the same.
  void emitPline(const OdGiPolyline&, const OdGeMatrix3d*, OdUInt32, OdUInt32) override { spoiled = true; }
  void emitXline(const OdGePoint3d&, const OdGePoint3d&) override { spoiled = true; }
  void emitRay(const OdGePoint3d&, const OdGePoint3d&) override { spoiled = true; }
  void emitMesh(OdInt32, OdInt32, const OdGePoint3d*, const OdGiEdgeData*, const OdGiFaceData*,
                const OdGiVertexData*) override
  {
    spoiled = true;
  }
  void emitShell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
                 const OdGiVertexData*) override
  {
    spoiled = true;
  }
  void emitCircleThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&,
                               const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitCircle(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d*) override { spoiled = true; }
  void emitArcThroughPoints(const OdGePoint3d&, const OdGePoint3d&, const OdGePoint3d&, OdGiArcType,
                            const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitCircularArc(const OdGePoint3d&, double, const OdGeVector3d&, const OdGeVector3d&, double, OdGiArcType,
                       const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitEllipArc(const OdGeEllipArc3d&, const OdGePoint3d*, OdGiArcType, const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitNurbs(const OdGeNurbCurve3d&) override { spoiled = true; }
  void emitText(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                const OdGiTextStyle*, const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitTextWithExtents(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                           const OdGiTextStyle*, const OdGeVector3d*, const OdGeExtents3d*) override
  {
    spoiled = true;
  }
  void emitShape(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32, const OdGiTextStyle*,
                 const OdGeVector3d*) override
  {
    spoiled = true;
  }
  void emitRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                       const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
    spoiled = true;
  }
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
    spoiled = true;
  }
  bool testBounds(OdInt32, const OdGePoint3d&, const OdGeBoundBlock3d*) override
  {
    // What is drawn after this question may depend on the answer, and the capture has no bounds to
    // answer from, so the text is not kept.
    spoiled = true;
    return false;
  }
  void emitTrueTypeOutline(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdUInt8*,
                           const OdGiFaceData*) override
  {
    spoiled = true;
  }

private:
  // The owner holds this capture in m_pCapture, so the reference stays good for the capture's
  // whole life.
  OdGiTextPieces& m_owner;
};

namespace
{
// Equality is exact, with no tolerance: a coordinate that differs in its last bit gives a miss,
// and the text is merely drawn again. NaN equals nothing, so such a text is never matched.
bool same(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool same(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Every value of the style that the drawing of its characters reads.
bool sameStyle(const OdGiTextStyle& a, const OdGiTextStyle& b)
{
  // A value that drawing reads but this list lacks would let pieces made with the old value be
  // played for the new one, so a new style property that affects characters belongs here.
  return a.getFont() == b.getFont() && a.getBigFont() == b.getBigFont() && a.textSize() == b.textSize() &&
         a.xScale() == b.xScale() && a.obliquingAngle() == b.obliquingAngle() &&
         a.trackingPercent() == b.trackingPercent() && a.flags() == b.flags() && a.codePage() == b.codePage() &&
         a.ttfDescriptor().flags() == b.ttfDescriptor().flags() && a.fileName() == b.fileName() &&
         a.typeface() == b.typeface() && a.bigFontFileName() == b.bigFontFileName() &&
         a.resolvedFontPath() == b.resolvedFontPath() && a.resolvedBigFontPath() == b.resolvedBigFontPath() &&
         a.styleName() == b.styleName();
}

// A text lost among those kept is looked for this many texts on at most.
const size_t kLookAhead = 16;
}  // namespace

OdGiTextPieces::OdGiTextPieces() = default;
// Defined here, where Piece, Text and Capture are complete types, as destroying the members that
// hold them requires.
OdGiTextPieces::~OdGiTextPieces() = default;

bool OdGiTextPieces::matches(const Text& t, const OdGePoint3d& position, const OdGeVector3d& direction,
                             const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                             const OdGiTextStyle& style, const OdGeVector3d* extrusion) const
{
  // A null extrusion and a zero one count as different, since the pieces were drawn with one or
  // the other. These cheap tests come before the characters and the style are compared.
  if (!same(t.position, position) || !same(t.direction, direction) || !same(t.upVector, upVector) || t.raw != raw ||
      t.hasExtrusion != (extrusion != nullptr) || (extrusion && !same(t.extrusion, *extrusion)))
    return false;
  // The lengths must be equal before memcmp runs, so it stays within the kept characters. For an
  // empty text it is skipped, as firstChar may then be the end of m_chars.
  if (length < 0 || t.length != size_t(length) ||
      (length && std::memcmp(&m_chars[t.firstChar], msg, sizeof(OdChar) * size_t(length)) != 0))
    return false;
  // Both tests are needed: the same object may have been changed since, and another object with
  // equal values is not accepted either.
  return t.stylePointer == &style && sameStyle(t.style, style);
}

bool OdGiTextPieces::play(OdGiConveyorGeometry& geometry, const OdGePoint3d& position, const OdGeVector3d& direction,
                          const OdGeVector3d& upVector, const OdChar* msg, OdInt32 length, bool raw,
                          const OdGiTextStyle& style, const OdGeVector3d* extrusion)
{
  // With 40 texts and m_next at 10 the search covers 10 to 25; with m_next at 30 it stops at 40.
  // The limit keeps a miss from scanning the whole store.
  const size_t end = std::min(m_texts.size(), m_next + kLookAhead);
  for (size_t i = m_next; i < end; ++i) {
    const Text& t = m_texts[i];
    if (!matches(t, position, direction, upVector, msg, length, raw, style, extrusion)) continue;
    // Moves past the match, so equal texts are played one after another. If m_next is 3 and text 5
    // matches, the next search starts at 6 and texts 3 and 4 are passed over; after a miss m_next
    // stays where it is.
    m_next = i + 1;
    playText(t, geometry);
    return true;
  }
  return false;
}

void OdGiTextPieces::playText(const Text& t, OdGiConveyorGeometry& geometry) const
{
  for (size_t i = t.firstPiece; i < t.firstPiece + t.pieceCount; ++i) {
    const Piece& p = m_pieces[i];
    // A piece with no points may have first at the end of the array, where there is no element to
    // take the address of. The pointer leads into m_points, so nothing may be captured while a
    // text is being played.
    const OdGePoint3d* points = p.count ? &m_points[p.first] : nullptr;
    const OdGeVector3d* normal = p.hasNormal ? &p.normal : nullptr;
    const OdGeVector3d* extrusion = p.hasExtrusion ? &p.extrusion : nullptr;
    if (p.polygon) geometry.emitPolygon(p.count, points, normal, extrusion);
    else geometry.emitPolyline(p.count, points, normal, extrusion, p.marker);
  }
}

void OdGiTextPieces::playLast(OdGiConveyorGeometry& geometry) const
{
  // Leaves m_next alone: playing a text just kept is no step in the search that play() makes.
  if (!m_texts.empty()) playText(m_texts.back(), geometry);
}

OdGiConveyorGeometry& OdGiTextPieces::capture()
{
  // Made once and used again; start() sets new marks each time, so a second capture() before
  // keep() would leave the first one's pieces belonging to no text.
  if (!m_pCapture) m_pCapture.reset(new Capture(*this));
  m_pCapture->start();
  return *m_pCapture;
}

bool OdGiTextPieces::keep(const OdGePoint3d& position, const OdGeVector3d& direction, const OdGeVector3d& upVector,
                          const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style,
                          const OdGeVector3d* extrusion)
{
  // Needs an earlier capture(), which creates the object and sets the marks read below.
  Capture& c = *m_pCapture;
  if (c.spoiled || length < 0 || (length && !msg)) {
    // Pieces taken down before the capture was spoiled are removed as well, so a refused text
    // leaves nothing in the store.
    c.undo();
    return false;
  }
  m_texts.emplace_back(style);
  Text& t = m_texts.back();
  t.position = position;
  t.direction = direction;
  t.upVector = upVector;
  t.firstChar = m_chars.size();
  t.length = size_t(length);
  m_chars.insert(m_chars.end(), msg, msg + length);
  t.raw = raw;
  t.hasExtrusion = extrusion != nullptr;
  if (extrusion) t.extrusion = *extrusion;
  t.stylePointer = &style;
  t.firstPiece = c.firstPiece;
  // With 12 pieces at the start and 15 now, the text owns pieces 12 to 14. A count of zero is
  // valid: a text that drew nothing is kept and plays nothing.
  t.pieceCount = m_pieces.size() - c.firstPiece;
  return true;
}
