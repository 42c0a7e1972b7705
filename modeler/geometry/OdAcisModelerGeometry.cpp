// OdAcisModelerGeometry: reading and writing through the ACIS model.
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>
#include "modeler/brep/render/OdBrepRendererImpl.h"
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "runtime/OdError.h"

OdAcisModelerGeometry::OdAcisModelerGeometry() : m_renderer(new OdBrepRendererImpl)
{
  m_brep.attachModel(&m_file);
  m_renderer->setBrep(&m_brep);
}

OdAcisModelerGeometry::~OdAcisModelerGeometry() = default;

bool OdAcisModelerGeometry::read(const std::string& data, std::string& reason)
{
  if (m_file.read(data.data(), data.size(), nullptr, true)) return true;
  reason = m_file.lastError();
  return false;
}

int OdAcisModelerGeometry::acisVersion() const { return m_file.version(); }

bool OdAcisModelerGeometry::writeAcis(OdUInt32 word, std::string& out, std::string& reason) const
{
  static_assert(kSat == ACIS::File::kSat && kSab == ACIS::File::kSab, "the format bits of the model");
  if (m_file.write(out, word)) return true;
  reason = m_file.lastError();
  return false;
}

namespace
{
double le64(const char* p)
{
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return std::isfinite(value) ? value : 0.0;
}

std::int32_t le32(const char* p)
{
  std::uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(p[i]);
  return static_cast<std::int32_t>(bits);
}

void wordsAsNumbers(const std::string& text, std::vector<double>& out)
{
  std::istringstream words(text);
  std::string word;
  while (words >> word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end && *end == '\0' && std::isfinite(value)) out.push_back(value);
  }
}

// The numbers of a record's fields in order (a position or vector gives three), the history
// number of the head left out: what the geometry records hold.
std::vector<double> numbersOf(const ACIS::File& file, const ACIS::Entity& entity)
{
  std::vector<double> out;
  bool history = file.version() >= 700;
  const std::vector<ACIS::Token>& tokens = file.tokens();
  for (std::uint32_t i = entity.fieldBegin; i < entity.tokenEnd && i < tokens.size(); ++i) {
    const ACIS::Token& token = tokens[i];
    const std::string bytes = file.tokenBytes(token);
    const size_t before = out.size();
    switch (token.kind) {
      case ACIS::Token::kSatNumber: wordsAsNumbers(bytes, out); break;
      case ACIS::Token::kLong:
        if (bytes.size() >= 5) out.push_back(le32(bytes.data() + 1));
        break;
      case ACIS::Token::kDouble:
        if (bytes.size() >= 9) out.push_back(le64(bytes.data() + 1));
        break;
      case ACIS::Token::kPosition:
      case ACIS::Token::kVector:
        if (bytes.size() >= 25)
          for (int k = 0; k < 3; ++k) out.push_back(le64(bytes.data() + 1 + 8 * k));
        break;
      case ACIS::Token::kLiteral:
        if (bytes.size() > 5) wordsAsNumbers(bytes.substr(5), out);
        break;
      default: break;
    }
    if (history && out.size() > before) {
      out.erase(out.begin() + std::ptrdiff_t(before));
      history = false;
    }
  }
  return out;
}

OdGeVector3d vectorAt(const std::vector<double>& v, size_t at) { return OdGeVector3d(v[at], v[at + 1], v[at + 2]); }

// The body's transform: three axes, a translation and a scale (identity without one).
struct BodyTransform
{
  OdGeVector3d axes[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
  OdGeVector3d translation;
  double scale = 1.0;
  OdGePoint3d point(const double xyz[3]) const
  {
    const OdGeVector3d v = (axes[0] * xyz[0] + axes[1] * xyz[1] + axes[2] * xyz[2]) * scale + translation;
    return OdGePoint3d(v.x, v.y, v.z);
  }
  OdGeVector3d vector(const OdGeVector3d& d) const { return (axes[0] * d.x + axes[1] * d.y + axes[2] * d.z) * scale; }
};
}  // namespace

int OdAcisModelerGeometry::edges(OdArray<OdModelerEdge>& out) const
{
  BodyTransform transform;
  const ACIS::Entity* body = m_file.firstBody();
  if (body && body->ref[2] && body->ref[2]->kind == ACIS::RecordKind::kTransform) {
    const std::vector<double> v = numbersOf(m_file, *body->ref[2]);
    if (v.size() >= 13) {
      for (int k = 0; k < 3; ++k) transform.axes[k] = vectorAt(v, size_t(3 * k));
      transform.translation = vectorAt(v, 9);
      transform.scale = v[12];
    }
  }
  int skipped = 0;
  for (size_t i = 0; i < m_file.entityCount(); ++i) {
    const ACIS::Entity* edge = m_file.entityAt(std::int64_t(i));
    if (!edge || edge->kind != ACIS::RecordKind::kEdge) continue;
    double a[3], b[3];
    const ACIS::Entity* curve = edge->ref[3];
    if (!ACIS::File::vertexPosition(edge->ref[0], a) || !ACIS::File::vertexPosition(edge->ref[1], b) || !curve) {
      ++skipped;
      continue;
    }
    OdModelerEdge wire;
    wire.start = transform.point(a);
    wire.end = transform.point(b);
    if (curve->kind == ACIS::RecordKind::kEllipse) {
      const std::vector<double> v = numbersOf(m_file, *curve);
      if (v.size() < 10) {
        ++skipped;
        continue;
      }
      wire.elliptical = true;
      wire.center = transform.point(v.data());
      wire.normal = transform.vector(vectorAt(v, 3));
      wire.majorAxis = transform.vector(vectorAt(v, 6));
      wire.radiusRatio = v[9];
      wire.closed = edge->ref[0] == edge->ref[1];
      // A reversed edge runs against its curve: drawn from its end to its start.
      if (edge->reversed) std::swap(wire.start, wire.end);
      if (wire.normal.isZeroLength() || wire.majorAxis.isZeroLength()) {
        ++skipped;
        continue;
      }
    } else if (curve->kind != ACIS::RecordKind::kStraight) {
      ++skipped;
      continue;
    }
    out.append(wire);
  }
  return skipped;
}

bool OdAcisModelerGeometry::draw(OdGiCommonDraw* context, unsigned mode) const
{
  try {
    return m_renderer->draw(context, mode);
  } catch (const OdError&) {
    return false;
  }
}

OdResult OdAcisModelerGeometry::transformBy(const OdGeMatrix3d& matrix, std::string& reason)
{
  std::string sat, before;
  if (!odAcisTransformedSat(m_file, matrix, sat, reason)) return eGeneralModelingFailure;
  if (!m_file.write(before)) {
    reason = m_file.lastError();
    return eGeneralModelingFailure;
  }
  const bool moved = m_file.read(sat.data(), sat.size(), nullptr, true);
  if (!moved) {
    reason = "the transformed body does not read: " + m_file.lastError();
    m_file.read(before.data(), before.size(), nullptr, true);  // the records read before, again
  }
  // The traversal root and the renderer's cache belong to the records read before.
  m_brep.attachModel(&m_file);
  m_renderer.reset(new OdBrepRendererImpl);
  m_renderer->setBrep(&m_brep);
  return moved ? eOk : eGeneralModelingFailure;
}
