// Writing a File in a version or format other than the one it was read in: every record of a
// class whose fields the model lists is written field by field for the target version (fields
// the target lacks are left out, fields it adds get their values: computed edge parameters and
// vertex end numbers, "unknown" convexity, empty references); the header is made for the
// target; other records travel as their tokens only where their form cannot differ.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include "modeler/acis/AcisException.h"
#include "modeler/acis/AcisFieldCursor.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisRecordLayout.h"
#include "modeler/acis/AcisTokenText.h"
#include "modeler/acis/AcisTokenWriter.h"
#include "modeler/acis/AcisVectorMath.h"

namespace ACIS {

using namespace tokentext;
using vectormath::dot;

namespace {

const double kTwoPi = 6.283185307179586;

// The head of a curve record read, so that its definition fields follow.
void skipHead(FieldCursor& f, const Entity& e, std::int32_t version, bool geometryCount)
{
  f.ref("attribute");
  if (version >= 700) f.integer("history number");
  if (RecordLayout::hasPattern(e.kind) && version >= 700) f.ref("pattern");
  if (geometryCount && File::hasGeometryCount(e)) f.integer("geometry count");
}

}  // namespace

bool File::curveParameter(const Entity& curve, const double point[3], double* t, bool* periodic) const
{
  if (curve.kind != RecordKind::kStraight && curve.kind != RecordKind::kEllipse) return false;
  FieldCursor f(*this, curve);
  skipHead(f, curve, m_version, m_readGeometryCounts);
  double origin[3], axis[3];
  f.position(origin, "root point");
  f.position(axis, "direction");
  const double v[3] = {point[0] - origin[0], point[1] - origin[1], point[2] - origin[2]};
  if (curve.kind == RecordKind::kStraight) {
    const double length2 = dot(axis, axis);
    if (length2 == 0) return false;
    *t = dot(v, axis) / length2;
    *periodic = false;
    return true;
  }
  if (curve.kind == RecordKind::kEllipse) {
    double major[3];
    f.position(major, "major axis");
    const double ratio = f.real("radius ratio");
    const double radius = std::sqrt(dot(major, major));
    const double normalLength = std::sqrt(dot(axis, axis));
    if (radius == 0 || normalLength == 0 || ratio == 0) return false;
    const double u[3] = {major[0] / radius, major[1] / radius, major[2] / radius};
    const double n[3] = {axis[0] / normalLength, axis[1] / normalLength, axis[2] / normalLength};
    const double w[3] = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
    *t = std::atan2(dot(v, w) / ratio, dot(v, u));
    *periodic = true;
    return true;
  }
  return false;
}

void File::edgeParameters(const Entity& edge, double* start, double* end) const
{
  *start = 0;
  *end = 0;
  const Entity* curve = edge.ref[3];
  if (!curve) return;
  double p0[3], p1[3];
  const bool have0 = vertexPosition(edge.ref[0], p0), have1 = vertexPosition(edge.ref[1], p1);
  bool periodic = false;
  double t0 = 0, t1 = 1;
  if ((have0 && !curveParameter(*curve, p0, &t0, &periodic)) || (have1 && !curveParameter(*curve, p1, &t1, &periodic)))
    throw ABException(ABException::kNotSupported, "the parameters of an edge on a \"" + curve->keyword + "\" record");
  if (edge.reversed) {
    t0 = -t0;
    t1 = -t1;
  }
  if (periodic) {
    if (edge.ref[0] == edge.ref[1] || t0 == t1)
      t1 = t0 + kTwoPi;
    else
      while (t1 < t0) t1 += kTwoPi;
  }
  *start = t0;
  *end = t1;
}

bool File::writeConverted(std::string& out, std::int32_t version, bool binary, bool numbered) const
{
  out.clear();
  TokenWriter w(out, binary, version, m_absTolerance);
  // Numbering: an asmheader is written from version 20800 only.
  const bool writeHeader = version >= 20800;
  std::vector<std::int32_t> numbers(m_entities.size(), -1);
  std::int32_t written = 0, lastBody = -1;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    const Entity& e = *m_entities[i];
    if (e.kind == RecordKind::kAsmHeader && i == 0 && !writeHeader) continue;
    if (e.kind == RecordKind::kBody) lastBody = written;
    numbers[i] = written++;
  }
  const auto numberOf = [&](const Entity* target) { return target ? numbers[std::size_t(target->number)] : -1; };
  const auto readTarget = [&](std::int32_t index) -> const Entity* {
    return index >= 0 && std::size_t(index) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(index)] : nullptr;
  };
  // Header counts and record.
  const std::int32_t flags = version >= 21500 ? 24 : version >= 21200 ? 26 : 0;
  const std::int32_t bodies = lastBody >= 0 ? lastBody + 1 : m_bodyCount;
  if (binary) {
    w.writeRaw("ACIS BinaryFile");
    for (std::int32_t v : {version, 0, bodies, flags}) w.writeRaw32(v);
  } else {
    char counts[64];
    std::snprintf(counts, sizeof(counts), "%d %d %d %d ", int(version), int(written), int(bodies), int(flags));
    w.writeRaw(counts);
    w.newLine();
  }
  if (version >= 200) {
    char acisVersion[48];
    std::snprintf(acisVersion, sizeof(acisVersion), "ACIS %d.%02d NT", int(version / 100), int(version % 100));
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char date[64];
    std::strftime(date, sizeof(date), "%a %b %d %H:%M:%S %Y", &utc);
    w.writeString("Vizo Zedavi Zudaviza ACIS Builder");
    w.writeString(acisVersion);
    w.writeString(date);
    w.newLine();
    w.writeDouble(m_unitScale);
    w.writeDouble(m_absTolerance);
    w.writeDouble(m_normalTolerance);
    w.newLine();
  }
  const bool sameForm = binary == m_binary;
  for (std::size_t i = 0; i < m_entities.size(); ++i) {
    if (numbers[i] < 0) continue;
    const Entity& e = *m_entities[i];
    if (numbered) {
      char text[24];
      std::snprintf(text, sizeof(text), "-%d ", int(numbers[i]));
      w.writeRaw(text);
    }
    int count = 0;
    bool complete = false;
    const FieldSpec* fields = RecordLayout::fields(e, &count, &complete);
    // A record whose own fields the model does not list keeps its tokens: only between
    // versions of one form (700 and later) and in its own format.
    if (!complete && !(sameForm && m_version >= 700 && version >= 700 && (m_geometryCounts == m_readGeometryCounts || !File::hasGeometryCount(e))))
      throw ABException(ABException::kUnknownEntityToOtherVersion,
                        "record \"" + e.keyword + "\" in version " + std::to_string(version) + (binary ? " SAB" : " SAT"));
    std::string keyword = e.kind == RecordKind::kUnknown ? e.keyword : e.registryKey;
    if (e.kind != RecordKind::kUnknown && !e.unknownPrefix.empty()) keyword = e.unknownPrefix + "-" + keyword;
    // The refinement record is "refinement" before version 107, "eye_refinement" from it; the
    // display-mesh attributes are of the "lwd" group before 107, "eye" from it.
    if (keyword == "refinement" || keyword == "eye_refinement") keyword = version >= 107 ? "eye_refinement" : "refinement";
    const std::size_t group = keyword.rfind(version >= 107 ? "-lwd-attrib" : "-eye-attrib");
    if (e.kind == RecordKind::kAttrib && group != std::string::npos && group + 11 == keyword.size())
      keyword.replace(group + 1, 3, version >= 107 ? "eye" : "lwd");
    w.writeKeyword(keyword);
    const bool synthetic = e.tokenBegin == e.tokenEnd;  // the asmheader placed first
    if (synthetic) {
      w.writePointer(-1);
      w.writeLong(-1);
      w.writeString("208.0.4.7009");
      w.writeTerminator();
      continue;
    }
    FieldCursor f(*this, e);
    // Head.
    w.writePointer(numberOf(readTarget(f.ref("attribute"))));
    const std::int32_t history = m_version >= 700 ? f.integer("history number") : -1;
    if (version >= 700) w.writeLong(history);
    if (RecordLayout::hasPattern(e.kind)) {
      const Entity* pattern = m_version >= 700 ? readTarget(f.ref("pattern")) : nullptr;
      if (version >= 700) w.writePointer(numberOf(pattern));
    }
    if (File::hasGeometryCount(e)) {
      const std::int32_t geometryCount = m_readGeometryCounts ? f.integer("geometry count") : 1;
      if (m_geometryCounts) w.writeLong(geometryCount);
    }
    if (e.kind == RecordKind::kTransform) w.beginTextBlock();
    double params[2] = {e.param[0], e.param[1]};
    if (e.kind == RecordKind::kEdge && version >= 500 && !e.paramsKnown) edgeParameters(e, &params[0], &params[1]);
    for (int k = 0; k < count; ++k) {
      const FieldSpec& spec = fields[k];
      if ((spec.flags & FieldSpec::kIfDoubleSided) && !e.doubleSided) continue;
      const bool in = m_version >= spec.since, outField = version >= spec.since;
      switch (spec.type) {
        case FieldSpec::kRef: {
          const Entity* target = in ? readTarget(f.ref(spec.what)) : nullptr;
          if (outField) w.writePointer(numberOf(target));
          break;
        }
        case FieldSpec::kLong: {
          const std::int32_t value = in ? f.integer(spec.what) : 0;
          if (outField) w.writeLong(value);
          break;
        }
        case FieldSpec::kEndNumber: {
          if (in) f.integer(spec.what);
          const Entity* edge = e.ref[0];
          if (outField) w.writeLong(edge && edge->ref[0] == &e ? 0 : edge && edge->ref[1] == &e ? 1 : 2);
          break;
        }
        case FieldSpec::kReal: {
          double value = in ? f.real(spec.what) : 0;
          if (spec.flags & FieldSpec::kEdgeStartParam) value = params[0];
          if (spec.flags & FieldSpec::kEdgeEndParam) value = params[1];
          if (!in && !(spec.flags & (FieldSpec::kEdgeStartParam | FieldSpec::kEdgeEndParam)))
            throw ABException(ABException::kNotSupported, std::string("the ") + spec.what + " of a version " + std::to_string(m_version) +
                                                              " \"" + e.keyword + "\" record");
          if (outField) w.writeDouble(value);
          break;
        }
        case FieldSpec::kLogical:
        case FieldSpec::kSense: {
          bool value = false;
          if (in) value = spec.type == FieldSpec::kSense && m_version < 202 ? f.integer(spec.what) != 0
                                                                            : f.logical(spec.trueName, spec.falseName, spec.what);
          if (spec.flags & FieldSpec::kIfDoubleSided) value = false;  // containment: "out"
          if (!outField) break;
          if (spec.type == FieldSpec::kSense && version < 202)
            w.writeLong(value ? 1 : 0);
          else
            w.writeLogical(value, spec.trueName, spec.falseName);
          break;
        }
        case FieldSpec::kString: {
          const std::string value = in ? f.string(spec.what) : std::string("unknown");
          if (outField) w.writeString(value);
          break;
        }
        case FieldSpec::kPosition:
        case FieldSpec::kVector: {
          double xyz[3] = {0, 0, 0};
          if (in)
            f.position(xyz, spec.what);
          else if (outField)
            throw ABException(ABException::kNotSupported, std::string("the ") + spec.what + " of a version " + std::to_string(m_version) +
                                                              " \"" + e.keyword + "\" record");
          if (!outField) break;
          if (spec.type == FieldSpec::kPosition)
            w.writePosition(xyz);
          else
            w.writeVector(xyz);
          break;
        }
        case FieldSpec::kEnum: {
          const std::int32_t value = in ? f.enumeration(spec.enumNames, m_version, spec.what) : 0;
          if (outField) w.writeEnum(value, spec.enumNames);
          break;
        }
        case FieldSpec::kRefinement: {
          Refinement values;
          if (in) f.refinement(values, m_version);
          if (!outField) break;
          if (version < 107) {
            w.writeLong(values.oldLong[0]);
            w.writeLong(values.oldLong[1]);
            for (int field : {Refinement::kFlatness, Refinement::kDsil, Refinement::kStol, Refinement::kNtol, Refinement::kPixarea})
              w.writeDouble(values.value[field]);
            w.writeDouble(values.oldReal);
            w.writeLong(values.oldLast);
            break;
          }
          for (int field = 0; field < Refinement::kFieldCount; ++field) {
            w.writeString(Refinement::keyword(field));
            if (Refinement::isReal(field))
              w.writeDouble(values.value[field]);
            else
              w.writeLong(std::int32_t(values.value[field]));
          }
          w.writeString("end_fields");
          break;
        }
        case FieldSpec::kLongList: {
          std::vector<std::int32_t> values;
          if (in) f.integers(values, spec.what);
          if (!outField) break;
          w.writeLong(std::int32_t(values.size()));
          for (std::int32_t value : values) w.writeLong(value);
          break;
        }
        case FieldSpec::kInterval: {
          double value = 0;
          const bool bounded = in ? f.bound(&value, m_version, spec.what) : false;
          if (!outField) break;
          if (version <= 105 && !bounded)
            throw ABException(ABException::kNotSupported, "an unbounded interval in version " + std::to_string(version));
          w.writeBound(bounded, value);
          break;
        }
      }
    }
    // The rest of a record the layout does not cover: its tokens, references renumbered.
    if (!complete) {
      char text[24];
      for (std::uint32_t t = f.tokenIndex(); t + 1 < e.tokenEnd; ++t) {
        const Token& token = m_tokens[t];
        const char* bytes = m_source.data() + token.offset;
        if (token.kind == Token::kRef) {
          const std::int32_t index = refIndex(token);
          const Entity* target = readTarget(index);
          w.writePointer(target ? numberOf(target) : index);
          continue;
        }
        if (binary) {
          out.append(bytes, token.length);
        } else {
          out.append(bytes, token.length);
          out += ' ';
        }
        (void)text;
      }
    }
    w.writeTerminator();
  }
  if (binary) {
    w.writeKeyword("End-of-ACIS-data");
  } else {
    w.writeKeyword("End-of-ACIS-data");
    w.newLine();
  }
  return true;
}

}  // namespace ACIS
