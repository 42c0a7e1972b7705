// The player of stored entity graphics: each record decoded into the call it recorded, with
// the faults of a damaged stream kept inside.
#include "database/proxy/OdGrDataDrawer.h"
#include <string>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/proxy/OdGrDataSaver.h"
#include "database/proxy/OdGrDataStream.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "graphics/gi/OdGiClipBoundary.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiVertexData.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "database/entities/OdDbPolyline.h"
#include "database/proxy/OdGrDataPolyline.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdCodePage.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The ids of a symbol table in its order, read once per playback.
struct TableIndex
{
  // Kept apart from the list, since an empty list can also mean a table that is missing or has no
  // records.
  bool read = false;
  std::vector<OdDbObjectId> ids;
  // Turns a stored position into an id: 0 is the table's first record. A negative position, or one
  // past the last record, gives a null id, and the callers decide what that means.
  OdDbObjectId at(OdDbDatabase* db, const OdDbObjectId& tableId, OdInt32 index)
  {
    if (!read) {
      // Set before the table is opened, so a table that fails to open is not tried again for each
      // later index.
      read = true;
      OdDbSymbolTablePtr table = db ? OdDbSymbolTable::castFrom(tableId.openObject().get()) : OdDbSymbolTablePtr();
      if (!table.isNull())
        for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) ids.push_back(it->getRecordId());
    }
    return index >= 0 && OdUInt32(index) < ids.size() ? ids[size_t(index)] : OdDbObjectId();
  }
};

// The arrays of a mesh's or shell's edge, face and vertex data, owned while the call runs.
struct PrimitiveData
{
  // The three data objects below are given pointers into these vectors, so a vector must not be
  // resized once its pointer is set, and the structure must outlive the mesh or shell call.
  std::vector<OdUInt16> edgeColors, faceColors;
  std::vector<OdDbStub*> edgeLayers, edgeLinetypes, faceLayers;
  std::vector<OdGsMarker> edgeMarkers, faceMarkers;
  std::vector<OdUInt8> edgeVisibility, faceVisibility;
  std::vector<OdGeVector3d> faceNormals, vertexNormals;
  OdGiEdgeData edges;
  OdGiFaceData faces;
  OdGiVertexData vertices;
  // Tell whether the stream gave any data of the kind; when false the call gets a null pointer in
  // place of an empty data object.
  bool hasEdges = false, hasFaces = false, hasVertices = false;
};

// Reads the stream once from front to back and repeats each record as a call on the draw object.
// It keeps references and pointers only, so the reader, the draw object and the database must
// outlive it.
class Player
{
public:
  Player(OdGrDataReader& in, OdGiWorldDraw* draw, OdDbDatabase* db) : m_in(in), m_draw(draw), m_db(db) {}

  // Plays the records until the stream ends or a fault cannot be passed over. Stream faults raised
  // as OdError end up in the returned info and do not reach the caller, and what was drawn before
  // them stays drawn.
  OdGrDataPlayInfo play()
  {
    OdGrDataPlayInfo info;
    if (m_in.size() == 0) return info;
    try {
      // The two header words are read only to step over them; the loop relies on the reader's end.
      m_in.int32();
      m_in.int32();
      while (!m_in.atEnd()) {
        // A record's size counts from its own size word. A circle takes 8 bytes for size and type,
        // 24 for the centre, 8 for the radius and 24 for the normal, 64 in all; starting at 8 it
        // ends at 72.
        const OdUInt32 start = m_in.position();
        const OdInt32 size = m_in.int32();
        const OdInt32 type = m_in.int32();
        ++info.records;
        // Added in 64 bits, so a damaged size cannot wrap to a small end. A size of -1 counts as
        // 4294967295 and lies past any shorter stream.
        const OdUInt64 end = OdUInt64(start) + OdUInt64(OdUInt32(size));
        bool failed = false;
        try {
          decode(type);
        } catch (const OdError&) {
          failed = true;
        }
        // Only a record that was decoded and used up exactly its size counts as sound. An unknown
        // type reads nothing of its body, so one with a body is skipped and marks the playback as
        // faulty.
        if (!failed && m_in.position() == end) continue;
        info.faulty = true;
        if (failed || m_in.position() < end) m_in.seek(end);  // 46 past the stream's end
        else throw OdError(eInvalidInput);
      }
    } catch (const OdError&) {
      info.faulty = true;
    }
    // A fault may have cut off the records that pop, so transforms still counted as pushed are
    // taken off here. Otherwise whatever is drawn next would be placed by them.
    if (info.faulty) {
      for (; m_pushed > 0; --m_pushed) m_draw->geometry().popModelTransform();
    }
    return info;
  }

private:
  OdGiWorldGeometry& geometry() { return m_draw->geometry(); }
  OdGiSubEntityTraits& traits() { return m_draw->subEntityTraits(); }

  // Allocates by n, so a count from the stream must be checked against the bytes left before it
  // comes here.
  std::vector<OdGePoint3d> points(OdUInt32 n)
  {
    std::vector<OdGePoint3d> out(n);
    for (OdUInt32 i = 0; i < n; ++i) out[i] = m_in.point();
    return out;
  }

  OdDbObjectId layerAt(OdInt32 index) { return m_layers.at(m_db, m_db ? m_db->getLayerTableId() : OdDbObjectId(), index); }
  OdDbObjectId linetypeAt(OdInt32 index)
  {
    return m_linetypes.at(m_db, m_db ? m_db->getLinetypeTableId() : OdDbObjectId(), index);
  }

  // A zero vector is returned as it is, because it has no direction to normalize.
  static OdGeVector3d unit(OdGeVector3d v)
  {
    if (!v.isZeroLength()) v.normalize();
    return v;
  }

  // Without a database the narrow texts are decoded with kCpCnt, as the font names are.
  int codePage() const { return m_db ? OdDbAccess::codePage(m_db) : int(kCpCnt); }

  // The fields must be read in the order they were stored. They are therefore taken in separate
  // statements or declarators, since C++ leaves the order of evaluating call arguments open. A new
  // case must use up its record exactly, or play treats the record as faulty.
  void decode(OdInt32 type)
  {
    switch (type) {
    case kGrExtents: {
      OdGePoint3d box[2];
      box[0] = m_in.point();
      box[1] = m_in.point();
      geometry().setExtents(box);
      break;
    }
    case kGrCircle: {
      const OdGePoint3d center = m_in.point();
      const double radius = m_in.real();
      const OdGeVector3d normal = m_in.vector();
      // The fields are all read before the test, so a circle without a direction is left out while
      // the record still ends where it should.
      if (!normal.isZeroLength()) geometry().circle(center, radius, normal);
      break;
    }
    case kGrCircle3Points: {
      const std::vector<OdGePoint3d> p = points(3);
      geometry().circle(p[0], p[1], p[2]);
      break;
    }
    case kGrCircularArc: {
      const OdGePoint3d center = m_in.point();
      const double radius = m_in.real();
      const OdGeVector3d normal = m_in.vector();
      const OdGeVector3d start = m_in.vector();
      const double sweep = m_in.real();
      const OdInt32 arcType = m_in.int32();
      geometry().circularArc(center, radius, normal, start, sweep, OdGiArcType(arcType));
      break;
    }
    case kGrCircularArc3Points: {
      const std::vector<OdGePoint3d> p = points(3);
      geometry().circularArc(p[0], p[1], p[2], OdGiArcType(m_in.int32()));
      break;
    }
    case kGrPolyline:
    case kGrPolylineNormal:
    case kGrPolygon: {
      // The three kinds share a layout of a count and then points of 24 bytes; only the kind with
      // a normal has a further vector, which follows the points.
      const OdUInt32 n = m_in.count(24);
      const std::vector<OdGePoint3d> p = points(n);
      if (type == kGrPolygon) {
        geometry().polygon(OdInt32(n), p.data());
      } else if (type == kGrPolylineNormal) {
        const OdGeVector3d normal = m_in.vector();
        geometry().polyline(OdInt32(n), p.data(), &normal, -1);
      } else {
        geometry().polyline(OdInt32(n), p.data(), nullptr, -1);
      }
      break;
    }
    case kGrMesh: {
      const OdInt32 rows = m_in.int32(), columns = m_in.int32();
      if (rows < 0 || columns < 0) throw OdError(eInvalidInput);
      const OdUInt64 n = OdUInt64(rows) * OdUInt64(columns);
      if (n * 24 > m_in.left()) throw OdError(eUnexpectedEndOfFile);
      const std::vector<OdGePoint3d> p = points(OdUInt32(n));
      // Edges along the rows' direction and across it are counted apart. A mesh of 3 rows and 4
      // columns has 4 * 2 + 3 * 3 = 17 edges and 2 * 3 = 6 faces. These counts set how many
      // entries the arrays below hold, so a wrong one would shift everything read after it.
      const OdUInt32 edges = rows && columns ? OdUInt32(columns * (rows - 1) + rows * (columns - 1)) : 0;
      const OdUInt32 faces = rows && columns ? OdUInt32((rows - 1) * (columns - 1)) : 0;
      PrimitiveData data;
      readPrimitiveData(data, edges, faces, OdUInt32(n), true);
      geometry().mesh(rows, columns, p.data(), data.hasEdges ? &data.edges : nullptr,
                      data.hasFaces ? &data.faces : nullptr, data.hasVertices ? &data.vertices : nullptr);
      break;
    }
    case kGrShell: {
      const OdUInt32 nv = m_in.count(24);
      const std::vector<OdGePoint3d> p = points(nv);
      const OdUInt32 nf = m_in.count(4);
      std::vector<OdInt32> faceList(nf);
      for (OdUInt32 i = 0; i < nf; ++i) faceList[i] = m_in.int32();
      // The list holds loops, each a count followed by that many vertex indices; a negative count
      // is a loop that adds edges but no face. The list 4, 0, 1, 2, 3, -3, 4, 5, 6 gives 7 edges
      // and 1 face, with i going from 0 to 5 to 9.
      OdUInt64 edges = 0;
      OdUInt32 faces = 0;
      for (OdUInt32 i = 0; i < nf;) {
        const OdInt32 loop = faceList[i];
        // Widened before the sign is turned, since the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        const OdUInt32 count = OdUInt32(loop < 0 ? -OdInt64(loop) : loop);
        edges += count;
        if (loop > 0) ++faces;
        // Must precede the index test, which would otherwise read past the end of the list. Both
        // tests keep the geometry from getting a loop or a vertex that does not exist.
        if (OdUInt64(i) + 1 + count > nf) throw OdError(eInvalidInput);
        for (OdUInt32 k = 1; k <= count; ++k)
          if (faceList[i + k] < 0 || OdUInt32(faceList[i + k]) >= nv) throw OdError(eInvalidInput);
        i += 1 + count;
      }
      PrimitiveData data;
      readPrimitiveData(data, OdUInt32(edges), faces, nv, false);
      geometry().shell(OdInt32(nv), p.data(), OdInt32(nf), faceList.data(), data.hasEdges ? &data.edges : nullptr,
                       data.hasFaces ? &data.faces : nullptr, data.hasVertices ? &data.vertices : nullptr);
      break;
    }
    case kGrText:
    case kGrTextWide: {
      const OdGePoint3d position = m_in.point();
      // Text directions are brought to unit length here, while the arcs and circles above pass
      // their vectors on as stored.
      const OdGeVector3d normal = unit(m_in.vector());
      const OdGeVector3d direction = unit(m_in.vector());
      const double height = m_in.real(), width = m_in.real(), oblique = m_in.real();
      OdString text;
      if (type == kGrText) {
        OdUInt32 n = 0;
        // The length comes with the bytes, so the text is built from exactly n of them and then
        // decoded by the drawing's code page.
        const char* bytes = m_in.narrowString(n);
        text = OdString(bytes, int(n), codePage());
      } else {
        text = m_in.wideString();
      }
      geometry().text(position, normal, direction, height, width, oblique, text);
      break;
    }
    case kGrTextStyled:
    case kGrTextStyledWide: decodeStyledText(type == kGrTextStyledWide); break;
    case kGrXline:
    case kGrRay: {
      const OdGePoint3d a = m_in.point();
      const OdGePoint3d b = m_in.point();
      if (type == kGrXline) geometry().xline(a, b);
      else geometry().ray(a, b);
      break;
    }
    case kGrColor: traits().setColor(OdUInt16(m_in.int32())); break;
    case kGrLayer: {
      // Only the low 16 bits count and they are signed: 0xFFFF becomes -1, which names no layer.
      // The layer set before then stays in force.
      const OdDbObjectId id = layerAt(OdInt16(m_in.int32()));
      if (!id.isNull()) traits().setLayer(id);
      break;
    }
    // The mask keeps 15 bits, so the position is never negative: 0x8002 reads as 2.
    case kGrLinetype: traits().setLineType(linetypeAt(m_in.int32() & 0x7FFF)); break;
    case kGrMarker: traits().setSelectionMarker(m_in.int32()); break;
    case kGrFillType: traits().setFillType(OdGiFillType(m_in.int32())); break;
    case kGrTrueColor: {
      const OdUInt32 value = OdUInt32(m_in.int32());
      // The top byte says how the rest is read. Methods 0xC0 and 0xC1 keep the method alone, 0xC2
      // takes the whole value, and 0xC3 takes the low bits as a colour index, so 0xC3000001 sets
      // index 1. 0xC5 is drawn as index 7. Other methods leave the colour as it was.
      const OdUInt8 method = OdUInt8(value >> 24);
      switch (method) {
      case 0xC0:
      case 0xC1: traits().setTrueColor(OdCmEntityColor(OdUInt32(method) << 24)); break;
      case 0xC5: traits().setTrueColor(OdCmEntityColor::fromIndex(7)); break;
      case 0xC2: traits().setTrueColor(OdCmEntityColor(value)); break;
      case 0xC3: traits().setColor(OdUInt16(value & 0xFFFFFF)); break;
      default: break;
      }
      break;
    }
    case kGrLineWeight: traits().setLineWeight(OdDb::LineWeight(m_in.int32())); break;
    case kGrLinetypeScale: traits().setLineTypeScale(m_in.real()); break;
    case kGrThickness: traits().setThickness(m_in.real()); break;
    case kGrPlotStyle: {
      const OdInt32 kind = m_in.int32();
      const OdInt32 position = m_in.int32();
      traits().setPlotStyleName(OdDb::PlotStyleNameType(kind), odGrDataPlotStyleAt(m_db, position));
      break;
    }
    case kGrPushClip: {
      OdGiClipBoundary clip;
      clip.m_vNormal = m_in.vector();
      clip.m_ptPoint = m_in.point();
      // A clip point has two coordinates, 16 bytes, unlike the 24 of the points elsewhere.
      const OdUInt32 n = m_in.count(16);
      for (OdUInt32 i = 0; i < n; ++i) clip.m_Points.append(m_in.point2d());
      clip.m_xToClipSpace = m_in.matrix();
      clip.m_xInverseBlockRefXForm = m_in.matrix();
      clip.m_bClippingFront = m_in.int32() != 0;
      clip.m_bClippingBack = m_in.int32() != 0;
      clip.m_dFrontClipZ = m_in.real();
      clip.m_dBackClipZ = m_in.real();
      clip.m_bDrawBoundary = m_in.int32() != 0;
      geometry().pushClipBoundary(&clip);
      break;
    }
    case kGrPopClip: geometry().popClipBoundary(); break;
    case kGrPushMatrix: {
      const OdGeMatrix3d m = m_in.matrix();
      geometry().pushModelTransform(m);
      // Counted only after the push has succeeded, so a push that throws is not popped by play.
      ++m_pushed;
      break;
    }
    case kGrPushNormal: {
      const OdGeVector3d normal = m_in.vector();
      geometry().pushModelTransform(normal);
      ++m_pushed;
      break;
    }
    case kGrPopMatrix:
      --m_pushed;
      geometry().popModelTransform();
      break;
    case kGrLwPolyline: {
      // The polyline's own bit-coded fields; without the DWG streams the record is passed over.
      const OdUInt32 b = m_in.count(1);
      const OdUInt8* fields = m_in.bytes(b);
      // These bytes follow the fields and are not used, but they belong to the record's size and
      // so must be read.
      m_in.bytes(3);
      OdDbPolylinePtr polyline = odGrDataPolylineFromBytes(fields, b, m_db);
      // The polyline draws itself, so it may set traits and make several geometry calls for this
      // one record.
      if (!polyline.isNull()) polyline->worldDraw(m_draw);
      break;
    }
    case kGrMaterial: {
      const OdUInt8* p = m_in.bytes(8);
      // Most significant byte first, as the recorder writes it.
      OdUInt64 handle = 0;
      // Each step moves the value up by one byte, so the final bytes 01 2A after six zeros give
      // 0x12A. A handle of 0, or no database to look it up in, sets a null material.
      for (int i = 0; i < 8; ++i) handle = (handle << 8) | p[i];
      traits().setMaterial(m_db && handle ? OdDbAccess::idFromHandle(m_db, handle, false) : OdDbObjectId());
      break;
    }
    case kGrMapper: {
      OdGiMapperData mapper;
      m_in.int32();
      m_in.int32();
      mapper.projection = m_in.int32();
      // The stream has one tiling for both directions. The words read without a target around it
      // only keep the position right.
      mapper.uTiling = mapper.vTiling = m_in.int32();
      mapper.autoTransform = m_in.int32();
      m_in.int32();
      mapper.transform = m_in.matrix();
      traits().setMapper(&mapper);
      break;
    }
    default: break;  // never written, or unknown: passed over by the record size
    }
  }

  // The wide and narrow records share the middle part and differ in their texts and font fields.
  // Narrow text stays as bytes until its length word is known, because that length cuts the bytes
  // before they are decoded.
  void decodeStyledText(bool wide)
  {
    const OdGePoint3d position = m_in.point();
    const OdGeVector3d normal = unit(m_in.vector());
    const OdGeVector3d direction = unit(m_in.vector());
    OdString text;
    const char* narrow = nullptr;
    OdUInt32 narrowCount = 0;
    if (wide) text = m_in.wideString();
    else narrow = m_in.narrowString(narrowCount);
    const OdInt32 length = m_in.int32();
    const bool raw = m_in.int32() != 0;
    OdGiTextStyle style;
    style.setTextSize(m_in.real());
    style.setXScale(m_in.real());
    style.setObliquingAngle(m_in.real());
    style.setTrackingPercent(m_in.real());
    style.setBackward(m_in.int32() != 0);
    style.setUpsideDown(m_in.int32() != 0);
    style.setVertical(m_in.int32() != 0);
    style.setUnderlined(m_in.int32() != 0);
    style.setOverlined(m_in.int32() != 0);
    if (wide) {
      const bool bold = m_in.int32() != 0, italic = m_in.int32() != 0;
      const int charset = m_in.int32() & 0xFF, pitch = m_in.int32() & 0xFF;
      const OdString typeface = m_in.wideString();
      const OdString fontFile = m_in.wideString();
      const OdString bigFont = m_in.wideString();
      // An empty font file name is not set, so the style keeps what it had; the typeface and big
      // font are set in any case.
      if (!fontFile.isEmpty()) style.setFileName(fontFile);
      style.setTrueTypeFont(typeface, bold, italic, charset, pitch);
      style.setBigFontFileName(bigFont);
    } else {
      OdUInt32 n = 0;
      const char* fontBytes = m_in.narrowString(n);
      // Font names are decoded with kCpCnt and not with the drawing's code page, which serves the
      // text alone.
      const OdString fontFile(fontBytes, int(n), int(kCpCnt));
      const char* bigBytes = m_in.narrowString(n);
      const OdString bigFont(bigBytes, int(n), int(kCpCnt));
      if (!fontFile.isEmpty() || !bigFont.isEmpty()) {
        style.setFileName(fontFile);
        style.setBigFontFileName(bigFont);
      }
      OdUInt32 count = narrowCount;
      // Of 10 stored bytes a length of 4 keeps 4; a length of -1 or 25 keeps all 10.
      if (length != -1 && length >= 0 && OdUInt32(length) < count) count = OdUInt32(length);
      text = OdString(narrow, int(count), codePage());
    }
    // Comes after the style's fields are set, since the fonts are found from its names. Without a
    // database this step is left out.
    if (m_db) style.loadFonts(m_db);
    // Narrow text has been cut already, so its whole length is drawn. For wide text a negative or
    // too large length means the whole text, which keeps the call inside the string.
    const OdInt32 drawn = wide ? length : text.getLength();
    geometry().text(position, normal, direction, text.c_str(),
                    drawn < 0 || drawn > text.getLength() ? text.getLength() : drawn, raw, &style);
  }

  // Flag words that the stream's end cuts off count as 0.
  OdInt32 flagWord() { return m_in.atEnd() ? 0 : m_in.int32(); }

  void int16Array(std::vector<OdUInt16>& out, OdUInt32 n)
  {
    out.resize(n);
    if (OdUInt64(n) * 2 > m_in.left()) throw OdError(eUnexpectedEndOfFile);
    for (OdUInt32 i = 0; i < n; ++i) out[i] = OdUInt16(m_in.int16());
    // An odd count is followed by one more 16-bit value, which brings the array to a multiple of 4
    // bytes: 3 values take 8 bytes.
    if (n % 2) m_in.int16();
  }

  // The indices are stored as 16-bit values, padded like the colours, and looked up as signed
  // ones. In a mesh an index that names nothing becomes layer 0 or the ByLayer linetype when there
  // is a database; in a shell it stays null.
  void idArray(std::vector<OdDbStub*>& out, OdUInt32 n, bool layers, bool mesh)
  {
    std::vector<OdUInt16> indices;
    int16Array(indices, n);
    out.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) {
      OdDbObjectId id = layers ? layerAt(OdInt16(indices[i])) : linetypeAt(OdInt16(indices[i]));
      if (id.isNull() && mesh && m_db) id = layers ? m_db->getLayerZeroId() : m_db->getLinetypeByLayerId();
      out[i] = id;
    }
  }

  // Each entry takes 4 bytes in the stream whatever T is, so visibilities are narrowed to a byte
  // each. The check comes before the resize, so a count larger than the stream allocates nothing.
  template <class T>
  void int32Array(std::vector<T>& out, OdUInt32 n)
  {
    if (OdUInt64(n) * 4 > m_in.left()) throw OdError(eUnexpectedEndOfFile);
    out.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) out[i] = T(m_in.int32());
  }

  void vectorArray(std::vector<OdGeVector3d>& out, OdUInt32 n)
  {
    if (OdUInt64(n) * 24 > m_in.left()) throw OdError(eUnexpectedEndOfFile);
    out.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) out[i] = m_in.vector();
  }

  // Reads three groups in a fixed order: edges, faces, vertices. Each has a flag word followed by
  // the arrays its bits name, in the order tested here. The arrays carry no counts of their own,
  // so the counts passed in must match those the recorder used.
  void readPrimitiveData(PrimitiveData& d, OdUInt32 edges, OdUInt32 faces, OdUInt32 vertices, bool mesh)
  {
    const OdInt32 edgeFlags = flagWord();
    // The array is filled before its pointer is taken, because the resize inside can move its
    // storage. The comma keeps both steps under the one condition.
    if (edgeFlags & kGrColors) int16Array(d.edgeColors, edges), d.edges.setColors(d.edgeColors.data());
    if (edgeFlags & kGrLayers) idArray(d.edgeLayers, edges, true, mesh), d.edges.setLayers(d.edgeLayers.data());
    if (edgeFlags & kGrLinetypes) idArray(d.edgeLinetypes, edges, false, mesh), d.edges.setLinetypes(d.edgeLinetypes.data());
    if (edgeFlags & kGrMarkers) int32Array(d.edgeMarkers, edges), d.edges.setSelectionMarkers(d.edgeMarkers.data());
    if (edgeFlags & kGrVisibilities) int32Array(d.edgeVisibility, edges), d.edges.setVisibility(d.edgeVisibility.data());
    // Only bits this group reads are counted, so a word with other bits alone does not pass an
    // empty data object on.
    d.hasEdges = (edgeFlags & (kGrColors | kGrLayers | kGrLinetypes | kGrMarkers | kGrVisibilities)) != 0;
    const OdInt32 faceFlags = flagWord();
    if (faceFlags & kGrColors) int16Array(d.faceColors, faces), d.faces.setColors(d.faceColors.data());
    if (faceFlags & kGrLayers) idArray(d.faceLayers, faces, true, mesh), d.faces.setLayers(d.faceLayers.data());
    if (faceFlags & kGrMarkers) int32Array(d.faceMarkers, faces), d.faces.setSelectionMarkers(d.faceMarkers.data());
    if (faceFlags & kGrNormals) vectorArray(d.faceNormals, faces), d.faces.setNormals(d.faceNormals.data());
    if (faceFlags & kGrVisibilities) int32Array(d.faceVisibility, faces), d.faces.setVisibility(d.faceVisibility.data());
    d.hasFaces = (faceFlags & (kGrColors | kGrLayers | kGrMarkers | kGrNormals | kGrVisibilities)) != 0;
    const OdInt32 vertexFlags = flagWord();
    if (vertexFlags & kGrNormals) vectorArray(d.vertexNormals, vertices), d.vertices.setNormals(d.vertexNormals.data());
    // The orientation is one word for the whole primitive, not one for each vertex.
    if (vertexFlags & kGrOrientation) d.vertices.setOrientationFlag(OdGiOrientationType(m_in.int32()));
    d.hasVertices = (vertexFlags & (kGrNormals | kGrOrientation)) != 0;
  }

  OdGrDataReader& m_in;
  OdGiWorldDraw* m_draw;
  OdDbDatabase* m_db;
  OdInt32 m_pushed = 0;
  TableIndex m_layers, m_linetypes;
};

// A missing draw, context or database gives null, which the callers treat as no database. An
// object of another class is raised as an error.
OdDbDatabase* databaseOfDraw(OdGiWorldDraw* draw)
{
  OdGiContext* context = draw ? draw->context() : nullptr;
  OdRxObject* object = context ? context->database() : nullptr;
  if (!object) return nullptr;
  OdDbDatabase* db = dynamic_cast<OdDbDatabase*>(object);
  if (!db) throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
  return db;
}
}  // namespace

// A database given by the caller wins over the draw's own; it serves to look up layers, linetypes,
// handles and the code page. Null data counts as size 0 and returns an info without records or
// fault.
OdGrDataPlayInfo odGrDataPlay(const OdUInt8* data, OdUInt32 size, OdGiWorldDraw* draw, OdDbDatabase* database)
{
  if (!draw) throw OdError(eNullObjectPointer);
  if (!database) database = databaseOfDraw(draw);
  OdGrDataReader in(data, data ? size : 0);
  Player player(in, draw, database);
  return player.play();
}

bool odDbDrawGrData(const OdDbEntity* entity, OdGiWorldDraw* draw)
{
  OdDbDatabase* db = databaseOfDraw(draw);
  // The entity's own database is only the fallback, so PROXYSHOW is taken from the drawing being
  // drawn. With no database or host at all, show is 1 and the graphics are played.
  if (!db) db = entity->database();
  OdDbHostAppServices* host = db ? db->appServices() : nullptr;
  const OdInt32 show = host ? host->getPROXYSHOW() : 1;
  const OdGiRegenType regen = draw->regenType();
  const OdBinaryData& bytes = OdDbEntityImpl::getImpl(entity)->graphicsData();
  // Exploding, recording and measuring need the real graphics, so they play them whatever
  // PROXYSHOW says. In other draws 1 plays them, 2 draws the box with the class name, and another
  // value such as 0 draws nothing.
  if (show == 1 || regen == kOdGiForExplode || regen == kOdGiSaveWorldDrawForProxy || regen == kOdGiForExtents) {
    odGrDataPlay(bytes, draw, db);
  } else if (show == 2) {
    odGrDrawClassNameBox(entity, draw, db);
  }
  // True in each of these cases, also when nothing was drawn; the fault info of the playback is
  // not passed on.
  return true;
}
