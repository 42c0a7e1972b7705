// The modeler part of regions, 3D solids and bodies in DWG and DXF: the ACIS data set (SAT text
// blocks or SAB bytes in DWG, SAT text lines in groups 1 and 3 of DXF) in the ACIS version each
// release stores, the cached wireframe and the sub-entity references.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "database/modeler/OdDbAcisDataNotes.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "runtime/color/OdCmEntityColor.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdError.h"

namespace
{
// The character form of SAT text in files (both ways): bytes from 0x21 to 0x7F become 0x9F
// minus them, a tab a blank; the others stay.
// (Written without branches, so that loops over text are vectorized.)
inline unsigned char satByte(unsigned char b)
{
  return b >= 0x21 && b <= 0x7F ? static_cast<unsigned char>(0x9F - b) : b == 0x09 ? static_cast<unsigned char>(' ') : b;
}

inline char satByte(char c)
{
  return static_cast<char>(satByte(static_cast<unsigned char>(c)));
}

void satByteTransform(std::string& text)
{
  for (char& c : text) c = satByte(c);
}

// The ACIS version a file of the release stores (0 for other filers: the body's own).
int satVersionFor(bool file, int fileVersion)
{
  if (!file) return 0;
  if (fileVersion <= kDbRelease14) return 106;
  if (fileVersion <= kDbRelease2000) return 400;
  if (fileVersion <= kDbRelease2004) return 20800;
  if (fileVersion <= kDbRelease2007) return 21200;
  if (fileVersion <= kDbRelease2010) return 21500;
  throw OdError(eInvalidInput);
}

// The text of an empty body, filed when nothing of a body can be given in SAT text.
const char kEmptyBody[] =
    "400 1 1 0\n33 Vizo Zedavi Zudaviza ACIS Builder 12 ACIS 4.00 NT 24 Wed May 02 09:40:07 2007\n"
    "25.399999999999999 9.9999999999999995e-007 1e-010\nbody $-1 $-1 $-1 $-1 #\nEnd-of-ACIS-data\n";

void tellNote(const OdDbObject* owner, const std::string& note)
{
  if (note.empty() || !owner) return;
  OdString text;
  text.format(OD_T("%ls %llX: %hs"), owner->isA()->getDxfClassName().c_str(),
              static_cast<unsigned long long>(OdUInt64(owner->objectId().getHandle())), note.c_str());
  OdDbAccess::warning(owner->database(), text);
}

// SAB data in a file has no length: it runs to the first of its end markers (the last token of
// a data set). Each marker is followed through the bytes read by its prefix table, so the
// search knows how many bytes can come before a marker could end and reads them in one run.
class SabEndSearch
{
public:
  // The most bytes needed can ask for: the longer marker's length.
  static const size_t kLongestMarker = 21;
  SabEndSearch()
  {
    static const char kAcis[] = "\x0e\x03" "End\x0e\x02" "of\x0e\x04" "ACIS\x0d\x04" "data";
    static const char kAsm[] = "\x0e\x03" "End\x0e\x02" "of\x0e\x03" "ASM\x0d\x04" "data";
    static_assert(sizeof(kAcis) - 1 == kLongestMarker && sizeof(kAsm) - 1 <= kLongestMarker, "the longest marker");
    m_markers[0].start(kAcis, sizeof(kAcis) - 1);
    m_markers[1].start(kAsm, sizeof(kAsm) - 1);
  }
  // Takes the bytes from FROM to END; true when they end the data with a marker.
  bool feed(const char* from, const char* end)
  {
    bool found = false;
    for (Marker& m : m_markers) found = m.feed(from, end) || found;
    return found;
  }
  // The fewest bytes still to come before the data can end with a marker.
  size_t needed() const
  {
    return std::min(m_markers[0].needed(), m_markers[1].needed());
  }

private:
  struct Marker
  {
    const char* text = nullptr;
    size_t length = 0;
    size_t matched = 0;
    size_t fallback[24] = {};  // fallback[i]: the longest proper border of the first i bytes
    void start(const char* t, size_t n)
    {
      text = t;
      length = n;
      for (size_t i = 2, k = 0; i <= n; ++i) {
        while (k && t[i - 1] != t[k]) k = fallback[k];
        if (t[i - 1] == t[k]) ++k;
        fallback[i] = k;
      }
    }
    bool feed(const char* from, const char* end)
    {
      for (; from != end; ++from) {
        if (matched == length) matched = fallback[matched];
        // Nothing matched: no byte before the next one like the marker's first can start it.
        if (!matched) {
          const void* first = std::memchr(from, text[0], size_t(end - from));
          if (!first) return false;
          from = static_cast<const char*>(first);
        }
        while (matched && *from != text[matched]) matched = fallback[matched];
        if (*from == text[matched]) ++matched;
      }
      return matched == length;
    }
    size_t needed() const { return matched == length ? length - fallback[length] : length - matched; }
  };
  Marker m_markers[2];
};

// The points of a wire of m >= 256 points as a file holds them: those at 0, b, 2b, ... below
// m - 1 with b = ceil((m + 1) / 255), then the last (1 + ceil((m - 1) / b) points, at most 256).
template <class Points>
Points thinnedWirePoints(const Points& points)
{
  const size_t m = points.size();
  const size_t step = (m + 1 + 254) / 255;
  Points out;
  out.reserve(OdUInt32(1 + (m - 1 + step - 1) / step));
  for (size_t i = 0; i < m - 1; i += step) out.push_back(points[OdUInt32(i)]);
  out.push_back(points[OdUInt32(m - 1)]);
  return out;
}

// A wire: kind, marker, colour (an index in files, the packed colour elsewhere and in memory:
// an index outside 0 to 256 reads as by layer), edge index, points (a file's thinned when they
// are 256 or more; copies in memory keep them all) and the optional transform.
template <class Io, class W>
void fileWire(Io& io, W& w)
{
  io.int8(w.kind);
  io.int32(w.marker);
  if (io.isFile()) {
    OdInt16 index = io.written([&] { return OdInt16(OdCmColorValue::colorIndex(OdUInt32(w.color))); });
    io.int16(index);
    io.onRead(w, [&](auto& read) {
      if (index < 0 || index > 256) index = 256;
      read.color = OdInt32(OdCmEntityColor::fromIndex(index).color());
    });
  } else {
    io.int32(w.color);
  }
  io.int32(w.edgeIndex);
  const auto point = [](auto& in, auto& p) { in.point3d(p); };
  if (io.isFile() && io.written([&] { return w.points.size() >= 256; })) {
    auto thinned = thinnedWirePoints(w.points);
    io.array32(thinned, 6, point);
  } else {
    io.array32(w.points, 6, point);
  }
  io.boolean(w.hasTransform);
  if (!w.hasTransform) return;
  io.vector3d(w.xAxis);
  io.vector3d(w.yAxis);
  io.vector3d(w.zAxis);
  io.point3d(w.origin);
  io.real(w.scale);
  for (auto& flag : w.flags) io.boolean(flag);
}

template <class Io, class S>
void fileSilhouette(Io& io, S& s)
{
  if (io.version() < kDbRelease2010Early)
    io.int32(s.viewportNumber);
  else
    io.int64(s.viewportNumber);
  io.point3d(s.cameraLocation);
  io.point3d(s.cameraTarget);
  io.vector3d(s.upVector);
  io.boolean(s.perspective);
  bool wires = io.written([&] { return s.wiresPresent || !s.wires.isEmpty(); });
  io.boolean(wires);
  io.onRead(s, [&](auto& read) { read.wiresPresent = wires; });
  if (wires) io.array32(s.wires, 40, [](auto& in, auto& wire) { fileWire(in, wire); });
}

// Wires of edge curves go only with the edges body they name: without one (the display's own
// capture names the body's edges) the wires are left out and the isoline count written is -1.
bool wiresUnnamed(const OdDbModelerGeometryImpl& d)
{
  if (d.m_edgesBody.present) return false;
  for (const wrWire& wire : d.m_wires)
    if (wire.kind == wrWire::kWireEdgeCurve) return true;
  return false;
}

// Whether the wireframe written holds anything: a reference point, wires or silhouettes.
bool wireframeHeld(const OdDbModelerGeometryImpl& d)
{
  return d.m_wireframePresent || d.m_hasReferencePoint || (!wiresUnnamed(d) && !d.m_wires.isEmpty()) ||
         !d.m_silhouettes.isEmpty();
}

// The wireframe of a file's body that holds none (a body read from DXF or SAT, or made here):
// the form the original program's files give every body, so that readers that always read the
// part find the record's end: the reference point, 4 isolines, no wires (R13 files clear the
// wires-present flag, R14 and later set it), no silhouettes and an empty edges body.
void writeStandInWireframe(OdDbDwgFiler* filer, const OdGePoint3d& referencePoint, int version)
{
  filer->writeBool(true);
  filer->writeBool(true);
  filer->writePoint3d(referencePoint);
  filer->writeInt32(4);
  const bool wires = version >= kDbRelease14;
  filer->writeBool(wires);
  if (wires) filer->writeInt32(0);
  filer->writeInt32(0);
  odDbWriteAcisBlock(filer, OdDbAcisBlock());
}

// The tokens of one SAT record, from AT up to its '#'.
std::vector<std::string> satTokens(const std::string& text, size_t at, size_t stop)
{
  std::vector<std::string> tokens;
  while (at < stop) {
    const size_t first = text.find_first_not_of(" \r\n\t", at);
    if (first == std::string::npos || first >= stop) break;
    size_t last = text.find_first_of(" \r\n\t", first);
    if (last == std::string::npos || last > stop) last = stop;
    tokens.push_back(text.substr(first, last - first));
    at = last;
  }
  return tokens;
}

bool satNumber(const std::string& token, double& value)
{
  if (token.empty() || token[0] == '$') return false;
  char* parsed = nullptr;
  value = std::strtod(token.c_str(), &parsed);
  return parsed && !*parsed;
}

// The middle of the box of the vertex points of SAT text ("point" records, the coordinates
// their last three values) placed by the body's transform record (its 3 by 3 matrix of rows,
// translation and scale, before its three flags: words from version 200 on, numbers before);
// false when it has no vertex.
bool satVertexMiddle(const std::string& text, OdGePoint3d& middle)
{
  std::vector<OdGePoint3d> points;
  double placing[13] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  bool placed = false;
  // The records follow the header: the counts line, and from version 200 on the product's
  // line and the units line. Each record ends with '#'.
  const int headerLines = std::strtol(text.c_str(), nullptr, 10) < 200 ? 1 : 3;
  size_t at = 0;
  for (int line = 0; line < headerLines && at != std::string::npos; ++line) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  while (at != std::string::npos && at < text.size()) {
    const size_t end = text.find('#', at);
    const size_t stop = end == std::string::npos ? text.size() : end;
    std::vector<std::string> tokens = satTokens(text, at, stop);
    // An indexed record starts with its number.
    double index = 0;
    if (!tokens.empty() && satNumber(tokens[0], index)) tokens.erase(tokens.begin());
    if (!tokens.empty() && tokens[0] == "point" && tokens.size() >= 4) {
      double xyz[3];
      bool numbers = true;
      for (int i = 0; i < 3; ++i) numbers = satNumber(tokens[tokens.size() - 3 + size_t(i)], xyz[i]) && numbers;
      if (numbers) points.emplace_back(xyz[0], xyz[1], xyz[2]);
    } else if (!tokens.empty() && tokens[0] == "transform" && !placed) {
      size_t word = 1;
      double value = 0;
      while (word < tokens.size() && (tokens[word][0] == '$' || satNumber(tokens[word], value))) ++word;
      // Flags given as numbers (version 106) end the record in place of the words.
      if (word == tokens.size() && word >= 17) word -= 3;
      double read[13];
      bool numbers = word >= 14;
      for (size_t i = 0; numbers && i < 13; ++i) numbers = satNumber(tokens[word - 13 + i], read[i]);
      if (numbers) std::copy(read, read + 13, placing);
      placed = true;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  if (points.empty()) return false;
  double low[3] = {0, 0, 0}, high[3] = {0, 0, 0};
  for (size_t n = 0; n < points.size(); ++n) {
    const OdGePoint3d& p = points[n];
    for (int i = 0; i < 3; ++i) {
      const double v = (p.x * placing[i] + p.y * placing[3 + i] + p.z * placing[6 + i]) * placing[12] + placing[9 + i];
      low[i] = n ? std::min(low[i], v) : v;
      high[i] = n ? std::max(high[i], v) : v;
    }
  }
  middle.set((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
  return true;
}

// The wireframe after the body: present when it holds a reference point, wires or silhouettes.
template <class Io, class Self>
bool fileWireframe(Io& io, Self& d)
{
  const bool unnamed = io.written([&] { return wiresUnnamed(d); });
  bool present = io.written([&] { return wireframeHeld(d); });
  io.boolean(present);
  io.onRead(d, [&](auto& read) { read.m_wireframePresent = present; });
  if (!present) return false;
  io.boolean(d.m_hasReferencePoint);
  if (d.m_hasReferencePoint) io.point3d(d.m_referencePoint);
  OdInt32 isolines = io.written([&] { return unnamed ? OdInt32(-1) : d.m_isolines; });
  io.int32(isolines);
  // Wires from a file serve the drawing's ISOLINES, not an entity's own counts.
  io.onRead(d, [&](auto& read) {
    read.m_isolines = isolines;
    read.m_isolinesV = -1;
  });
  bool wires = io.written([&] { return !unnamed && (d.m_wiresPresent || !d.m_wires.isEmpty()); });
  io.boolean(wires);
  io.onRead(d, [&](auto& read) {
    read.m_wiresPresent = wires;
    read.m_wireColoursApplied = false;
  });
  if (wires) io.array32(d.m_wires, 40, [](auto& in, auto& wire) { fileWire(in, wire); });
  io.array32(d.m_silhouettes, 40, [](auto& in, auto& s) { fileSilhouette(in, s); });
  return true;
}

template <class Io, class Self>
void fileReferences(Io& io, Self& d)
{
  if (io.version() < kDbRelease2007Early) return;
  io.array32(d.m_references, 3, [](auto& in, auto& r) {
    in.int32(r.first);
    in.int32(r.second);
    in.hardPointer(r.id);
  });
}

bool skipsBody(OdDbFiler::FilerType kind)
{
  return kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler;
}
}  // namespace

// One ACIS data set: a flag for none; else a spare flag, the format (1 SAT blocks, 2 SAB), and
// the blocks (each a length and its bytes, ended by a length of 0) or the SAB bytes (a file's
// run to the data set's end marker, another filer's counted bytes).
OdResult odDbReadAcisBlock(OdDbDwgFiler* filer, OdDbAcisBlock& block)
{
  block = OdDbAcisBlock();
  if (filer->readBool()) return eOk;
  filer->readBool();
  const int format = filer->readInt16();
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  std::string data;
  if (format == 1) {
    for (;;) {
      const OdInt32 n = filer->readInt32();
      if (n == 0) break;
      if (n < 0 || OdUInt64(n) > filer->bytesLeft()) return eObjectImproperlyRead;
      const size_t at = data.size();
      data.resize(at + size_t(n));
      filer->readBytes(&data[at], OdUInt32(n));
      block.blockSizes.push_back(OdUInt32(n));
    }
    if (file) satByteTransform(data);
  } else if (format == 2) {
    if (file) {
      SabEndSearch search;
      char chunk[SabEndSearch::kLongestMarker];
      for (bool ended = false; !ended;) {
        const size_t run = search.needed();
        if (run > filer->bytesLeft()) return eObjectImproperlyRead;
        filer->readBytes(chunk, OdUInt32(run));
        data.append(chunk, run);
        ended = search.feed(chunk, chunk + run);
      }
    } else {
      const OdInt32 n = filer->readInt32();
      if (n < 0 || OdUInt64(n) > filer->bytesLeft()) return eObjectImproperlyRead;
      data.resize(size_t(n));
      if (n) filer->readBytes(&data[0], OdUInt32(n));
    }
  } else {
    return eInvalidInput;
  }
  block.present = true;
  block.binary = format == 2;
  block.data.swap(data);
  return eOk;
}

void odDbWriteAcisBlock(OdDbDwgFiler* filer, const OdDbAcisBlock& block)
{
  filer->writeBool(!block.present);
  if (!block.present) return;
  filer->writeBool(!block.binary);
  filer->writeInt16(block.binary ? 2 : 1);
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  if (block.binary) {
    if (!file) filer->writeInt32(OdInt32(block.data.size()));
    if (!block.data.empty()) filer->writeBytes(block.data.data(), OdUInt32(block.data.size()));
    return;
  }
  size_t kept = 0;
  for (OdUInt32 n : block.blockSizes) kept += n;
  const bool asRead = kept == block.data.size();
  for (size_t at = 0, i = 0; at < block.data.size(); ++i) {
    std::string chunk = block.data.substr(at, asRead ? block.blockSizes[i] : 4096);
    at += chunk.size();
    if (file) satByteTransform(chunk);
    filer->writeInt32(OdInt32(chunk.size()));
    filer->writeBytes(chunk.data(), OdUInt32(chunk.size()));
  }
  filer->writeInt32(0);
}

OdResult OdDbModelerGeometryImpl::readDwgModeler(OdDbDwgFiler* filer, const OdDbObject* owner)
{
  DwgReader io(filer, owner);
  if (!skipsBody(io.kind())) {
    OdDbAcisBlock body;
    const OdResult read = odDbReadAcisBlock(filer, body);
    if (read != eOk) return read;
    setAcisData(body);
    // A damaged wireframe is dropped; the body stands.
    bool sound = true;
    try {
      sound = !fileWireframe(io, *this) || (io.status() == eOk && odDbReadAcisBlock(filer, m_edgesBody) == eOk);
    } catch (const OdError&) {
      sound = false;
    }
    if (!sound || io.status() != eOk) {
      clearWireframe();
      return eOk;
    }
  }
  fileReferences(io, *this);
  return io.status();
}

void OdDbModelerGeometryImpl::writeDwgModeler(OdDbDwgFiler* filer, const OdDbObject* owner) const
{
  DwgWriter io(filer, owner);
  if (!skipsBody(io.kind())) {
    const bool file = io.isFile();
    const int version = satVersionFor(file, io.version());
    OdDbAcisBlock body;
    std::string note;
    acisFor(version, file && io.version() >= kDbRelease2004Early, true, body, note);
    tellNote(owner, note);
    odDbWriteAcisBlock(filer, body);
    if (body.present) {
      if (file && owner) m_silhouettes.numberByViewportOrder(owner->database());
      if (file && !wireframeHeld(*this))
        writeStandInWireframe(filer, standInReferencePoint(), io.version());
      else if (fileWireframe(io, *this))
        odDbWriteAcisBlock(filer, m_edgesBody);
    } else {
      filer->writeBool(false);
    }
  }
  fileReferences(io, *this);
}

OdGePoint3d OdDbModelerGeometryImpl::standInReferencePoint() const
{
  OdGePoint3d middle;
  if (m_body.present && !m_body.binary) satVertexMiddle(m_body.data, middle);
  return middle;
}

namespace
{
// The low bytes of TEXT on the end of OUT, in their file form when FILE.
void appendNarrow(std::string& out, const OdString& text, bool file)
{
  const int n = text.getLength();
  const OdChar* wide = text.c_str();
  const size_t at = out.size();
  out.resize(at + size_t(n));
  char* to = &out[at];
  for (int i = 0; i < n; ++i) to[i] = static_cast<char>(wide[i] & 0xFF);
  if (file)
    for (int i = 0; i < n; ++i) to[i] = satByte(to[i]);
}

// LENGTH bytes (at most 255) of TEXT from AT put into GROUP, each byte one character, in their
// file form when FILE. The group's own buffer is taken again when no one else holds it.
void setWide(OdString& group, const std::string& text, size_t at, size_t length, bool file)
{
  const unsigned char* from = reinterpret_cast<const unsigned char*>(text.data()) + at;
  OdChar* to = group.getBuffer(255);  // the longest group: one buffer serves them all
  if (file)
    for (size_t i = 0; i < length; ++i) to[i] = satByte(from[i]);
  else
    for (size_t i = 0; i < length; ++i) to[i] = from[i];
  group.releaseBuffer(int(length));
}

const OdChar kModelerSubclass[] = u"AcDbModelerGeometry";
}  // namespace

// Groups 1 end a line and 3 carry 255 characters of a line that goes on; 70 is skipped.
void odDbReadDxfSatText(OdDbDxfFiler* filer, OdDbAcisBlock& body)
{
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  // Each group's characters go straight onto the text; LINE is where the line they continue began.
  std::string text;
  size_t line = 0;
  bool any = false;
  auto endLine = [&] {
    text += '\n';
    line = text.size();
    any = true;
  };
  while (!filer->atEndOfObjectData()) {
    const int code = filer->nextCode();
    if (code == 1) {
      appendNarrow(text, filer->readString(), file);
      endLine();
    } else if (code == 3) {
      appendNarrow(text, filer->readString(), file);
      if (text.size() - line <= 254) endLine();
    } else if (code == 70) {
      filer->readInt16();
    } else {
      filer->pushBack();
      break;
    }
  }
  if (text.size() > line) endLine();
  body = OdDbAcisBlock();
  body.present = any;
  body.data.swap(text);
}

OdResult OdDbModelerGeometryImpl::readDxfModeler(OdDbDxfFiler* filer, const OdDbObject*)
{
  if (!filer->atSubclass(OdString(kModelerSubclass))) return eOk;
  OdDbAcisBlock body;
  odDbReadDxfSatText(filer, body);
  setAcisData(body);
  return eOk;
}

void OdDbModelerGeometryImpl::writeDxfModeler(OdDbDxfFiler* filer, const OdDbObject* owner) const
{
  filer->writeSubclassMarker(OdString(kModelerSubclass));
  filer->writeInt16(70, 1);
  if (!m_body.present) return;
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  OdDbAcisBlock body;
  std::string note;
  if (!acisFor(satVersionFor(file, filer->fileVersion()), false, false, body, note)) {
    body.data = kEmptyBody;
    note = std::string(odDbAcisDataLeftOutNote()) + ": it has no SAT text form (" + note + ")";
  }
  tellNote(owner, note);
  odDbWriteDxfSatText(filer, body.data);
}

// Each line of the text in groups 3 of 255 characters and a last group 1; empty lines are left out.
void odDbWriteDxfSatText(OdDbDxfFiler* filer, const std::string& text)
{
  const bool file = filer->filerKind() == OdDbFiler::kFileFiler;
  const size_t size = text.size();
  OdString group;
  size_t at = 0;
  const char* const data = text.data();
  while (at < size) {
    // The line ends at the first '\n' or '\r' (found by two searches of whole runs).
    const void* newline = std::memchr(data + at, '\n', size - at);
    size_t end = newline ? size_t(static_cast<const char*>(newline) - data) : size;
    if (const void* ret = std::memchr(data + at, '\r', end - at)) end = size_t(static_cast<const char*>(ret) - data);
    const size_t begin = at, length = end - at;
    at = end + 1;
    if (end < size && at < size && (text[at] == '\r' || text[at] == '\n')) ++at;
    for (size_t from = 0; from < length; from += 255) {
      const bool last = length - from <= 255;
      setWide(group, text, begin + from, std::min<size_t>(255, length - from), file);
      filer->writeString(last ? 1 : 3, group);
    }
  }
}
