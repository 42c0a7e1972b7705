// The values of a drawing's entities by handle, as the real-file sweep compares them: the layer
// of every entity; for the kinds below their points, the text and text style of texts, and
// the block and dimension style of dimensions. The
// kit's own read gives them for an input and for a DWG written; ezdxf_counts.py's VALUE lines
// give them for a DXF written, with the same field names.
#pragma once
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/blocks/OdDbBlockReference.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbShape.h"
#include "database/entities/OdDbTraceImpl.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/raster/OdDbRasterImage.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/objects/OdDbObjectImpl.h"
#include "frontend/text_utf8.h"
#include "runtime/OdRxClass.h"

// One entity: its DXF record type and its fields (points as "x,y,z").
struct EntityValues
{
  std::string type;
  std::map<std::string, std::string> fields;
};
typedef std::map<std::string, EntityValues> ValuesByHandle;

// A text with its tabs, line ends and backslashes as \t, \n, \r and \\ (as the script writes them).
inline std::string escapedValue(const std::string& text)
{
  std::string out;
  for (char c : text) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// The text of a value the script wrote (the reverse of escapedValue).
inline std::string unescapedValue(const std::string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// A text as the comparison takes it: a line end is the paragraph code "\P" (which a DXF before
// 2007 writes for it), and a "\U+XXXX" code the character it stands for (which a DXF before
// 2007 writes for a character outside its code page), in UTF-8.
inline std::string comparableText(const std::string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      out += "\\P";
    } else if (text.compare(i, 3, "\\U+") == 0 && i + 7 <= text.size() &&
               text.find_first_not_of("0123456789ABCDEFabcdef", i + 3) >= i + 7) {
      const unsigned long c = std::strtoul(text.substr(i + 3, 4).c_str(), nullptr, 16);
      if (c < 0x80) {
        out += char(c);
      } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
      } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
      }
      i += 6;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline std::string pointValue(const OdGePoint3d& p)
{
  char text[96];
  std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", p.x, p.y, p.z);
  return text;
}

inline std::string styleName(const OdDbObjectId& id)
{
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject().get());
  return record.isNull() ? std::string() : to_utf8(record->getName());
}

// The values the sweep compares of one entity of the kit (a record kept without its class's
// fields gives its layer alone).
inline EntityValues kitValuesOf(const OdDbEntity* entity)
{
  EntityValues v;
  v.type = to_utf8(entity->isA()->getDxfClassName());
  v.fields["layer"] = to_utf8(entity->layer());
  if (OdDbObjectImpl::getImpl(entity)->proxyStuff()) return v;
  auto& f = v.fields;
  if (OdDbLinePtr line = OdDbLine::castFrom(entity)) {
    f["start"] = pointValue(line->startPoint());
    f["end"] = pointValue(line->endPoint());
  } else if (OdDbPointPtr point = OdDbPoint::castFrom(entity)) {
    f["position"] = pointValue(point->position());
  } else if (OdDbArcPtr arc = OdDbArc::castFrom(entity)) {
    f["center"] = pointValue(arc->center());
  } else if (OdDbCirclePtr circle = OdDbCircle::castFrom(entity)) {
    f["center"] = pointValue(circle->center());
  } else if (OdDbEllipsePtr ellipse = OdDbEllipse::castFrom(entity)) {
    f["center"] = pointValue(ellipse->center());
  } else if (OdDbTextPtr text = OdDbText::castFrom(entity)) {
    f["position"] = pointValue(text->position());
    f["style"] = styleName(text->textStyle());
    f["text"] = to_utf8(text->textString());
  } else if (OdDbMTextPtr mtext = OdDbMText::castFrom(entity)) {
    f["position"] = pointValue(mtext->location());
    f["style"] = styleName(mtext->textStyle());
    f["text"] = to_utf8(mtext->contents());
  } else if (OdDbBlockReferencePtr insert = OdDbBlockReference::castFrom(entity)) {
    if (v.type == "INSERT") f["position"] = pointValue(insert->position());
  } else if (OdDbLeaderPtr leader = OdDbLeader::castFrom(entity)) {
    // As the DXF record holds them: with a hook line, its point before the last vertex.
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < leader->numVertices(); ++i) points.push_back(leader->vertexAt(i));
    if (leader->hasHookLine() && !points.empty()) {
      const double size = leader->isHookLineOnXDir() ? leader->dimasz() : -leader->dimasz();
      points.insert(points.end() - 1, points.back() + leader->annotationXDir() * size);
    }
    f["vertices"] = std::to_string(points.size());
    for (size_t i = 0; i < points.size(); ++i) f["vertex" + std::to_string(i)] = pointValue(points[i]);
  } else if (OdDbFcfPtr frame = OdDbFcf::castFrom(entity)) {
    f["position"] = pointValue(frame->location());
    f["text"] = to_utf8(frame->text());
  } else if (OdDbMlinePtr mline = OdDbMline::castFrom(entity)) {
    if (mline->vertexCount() > 0) f["start"] = pointValue(mline->vertexPoint(0));
  } else if (OdDbRayPtr ray = OdDbRay::castFrom(entity)) {
    f["start"] = pointValue(ray->originPoint());
    f["direction"] = pointValue(OdGePoint3d::kOrigin + ray->direction());
  } else if (OdDbXlinePtr xline = OdDbXline::castFrom(entity)) {
    f["start"] = pointValue(xline->originPoint());
    f["direction"] = pointValue(OdGePoint3d::kOrigin + xline->direction());
  } else if (OdDbRasterImagePtr image = OdDbRasterImage::castFrom(entity)) {
    OdGePoint3d origin;
    OdGeVector3d uEdge, vEdge;
    image->placement(origin, uEdge, vEdge);
    f["position"] = pointValue(origin);
  } else if (OdDbShapePtr shape = OdDbShape::castFrom(entity)) {
    f["position"] = pointValue(shape->position());
  } else if (OdDbFacePtr face = OdDbFace::castFrom(entity)) {
    for (OdUInt16 i = 0; i < 4; ++i) {
      OdGePoint3d p;
      face->getVertexAt(i, p);
      f["corner" + std::to_string(i)] = pointValue(p);
    }
  } else if (OdDbDimensionPtr dimension = OdDbDimension::castFrom(entity)) {
    const OdDbDimensionImpl* impl = static_cast<const OdDbDimensionImpl*>(OdDbObjectImpl::getImpl(entity));
    f["definition"] = pointValue(impl->m_defPoint);
    f["textpoint"] = pointValue(dimension->textPosition());
    f["block"] = styleName(dimension->blockId());
    f["dimstyle"] = styleName(dimension->dimensionStyle());
  } else if (v.type == "SOLID" || v.type == "TRACE") {
    // The corners as the record holds them, in the object system.
    const OdDbTraceImpl* impl = static_cast<const OdDbTraceImpl*>(OdDbObjectImpl::getImpl(entity));
    for (int i = 0; i < 4; ++i) f["corner" + std::to_string(i)] = pointValue(impl->m_corners[i]);
  }
  return v;
}

// Adds a VALUE line of ezdxf_counts.py ("VALUE <handle>\t<type>\t<field>\t<value>", the word
// already taken) to values.
inline void addValueLine(const std::string& line, ValuesByHandle& values)
{
  std::istringstream parts(line.substr(6));
  std::string handle, type, field, value;
  std::getline(parts, handle, '\t');
  std::getline(parts, type, '\t');
  std::getline(parts, field, '\t');
  std::getline(parts, value);
  EntityValues& v = values[handle];
  v.type = type;
  v.fields[field] = unescapedValue(value);
}

// True when two points "x,y,z" agree within a part in a million of their size (at least 1e-9).
inline bool samePoint(const std::string& a, const std::string& b)
{
  double p[3] = {}, q[3] = {};
  if (std::sscanf(a.c_str(), "%lf,%lf,%lf", &p[0], &p[1], &p[2]) != 3 ||
      std::sscanf(b.c_str(), "%lf,%lf,%lf", &q[0], &q[1], &q[2]) != 3)
    return a == b;
  for (int i = 0; i < 3; ++i)
    if (std::fabs(p[i] - q[i]) > 1e-9 + 1e-6 * std::max(std::fabs(p[i]), std::fabs(q[i]))) return false;
  return true;
}

// One value that differs: the entity's handle and type, the field and both values.
struct ValueDifference
{
  std::string handle, type, field, input, output;
};

// A symbol name in upper case: names of records compare without regard to case.
inline std::string upperName(std::string text)
{
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

// A name as a release before R2000 holds it: upper case, and every ASCII character other than a
// letter, a digit or one of "$-_|" made "_" (a leading asterisk kept).
inline std::string oldStyleName(std::string text)
{
  for (size_t i = 0; i < text.size(); ++i) {
    char& c = text[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (unsigned char)c >= 0x80 ||
                      std::strchr("$-_|", c) || (c == '*' && i == 0);
    if (!kept) c = '_';
  }
  return text;
}

// The fields that differ between the input's entities and the output's of the same handle and
// type; a handle the output lacks, or holds as another type (a stand-in), is not compared.
// A field the output lacks counts as a difference. Layer and style names compare without regard
// to case, as records are found by them; with oldNames (an output before R2000) in the
// old-style form the save gives them.
inline std::vector<ValueDifference> compareValues(const ValuesByHandle& input, const ValuesByHandle& output,
                                                  bool oldNames = false)
{
  std::vector<ValueDifference> out;
  for (const auto& in : input) {
    const auto found = output.find(in.first);
    if (found == output.end() || found->second.type != in.second.type) continue;
    for (const auto& field : in.second.fields) {
      const auto got = found->second.fields.find(field.first);
      const std::string value = got == found->second.fields.end() ? std::string("(none)") : got->second;
      const bool name = field.first == "layer" || field.first == "style" || field.first == "block" ||
                        field.first == "dimstyle";
      const bool point = !name && field.first != "text";
      const bool same = point ? samePoint(field.second, value)
                              : name && oldNames ? oldStyleName(field.second) == oldStyleName(value)
                              : name ? upperName(field.second) == upperName(value)
                                     : comparableText(field.second) == comparableText(value);
      if (!same)
        out.push_back({in.first, in.second.type, field.first, escapedValue(field.second), escapedValue(value)});
    }
  }
  return out;
}
