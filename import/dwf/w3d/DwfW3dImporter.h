// DwfW3dImporter: the receiver of a DWF model section's W3D stream. The segment tree becomes
// blocks: each segment a block inserted (an identity reference) into its parent's block or, at
// the top, into model space; segments named "_Include Library_..." or "_Style Library_..." get
// no reference and are inserted where an include or style opcode names them. Geometry becomes
// entities of the current segment's block in world coordinates, with the segment's colour and
// visibility for its kind (0x01 faces, 0x04 lines, 0x10 text): lines, 3D polylines (and solids
// for polygons of 3 or 4 points), circles and arcs, ellipses (a whole one filled by a solid
// hatch), splines, texts and polyface meshes of shells (faces of more than 4 points or with
// holes triangulated). A text font makes its font's text style current and gives the segment's
// texts its size; a camera sets the named view of its name, the view the active viewport. A modelling matrix that arrives after geometry moves what its segment
// and the segments within it hold, so that every segment's matrix applies to all it holds.
// Segment names persist from one section to the next; entities that refuse their matrix and
// other faults are counted for the importer's problems.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "export/dwftoolkit/DwfW3dParser.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdString.h"

class DwfTextStyleCache;
class OdDbDatabase;
class OdDbEntity;

class DwfW3dImporter : public DwfW3dParser::Sink
{
public:
  // The text fonts' styles come from `styles` (the W2D sheets' cache), else from a cache of
  // its own.
  explicit DwfW3dImporter(OdDbDatabase* database, DwfTextStyleCache* styles = nullptr);
  ~DwfW3dImporter() override;

  // Reads one stream; what went wrong is appended to problems, prefixed with the name.
  void read(const std::string& bytes, const std::string& name, std::vector<std::string>& problems);

  void openSegment(const std::string& name) override;
  void closeSegment() override;
  void includeSegment(const std::string& name) override;
  void color(std::uint32_t mask, float red, float green, float blue) override;
  void visibility(std::uint32_t mask, std::uint32_t value) override;
  void matrix(const float values[16]) override;
  void line(const DwfW3dParser::Point& from, const DwfW3dParser::Point& to) override;
  void polypoint(bool polygon, const std::vector<DwfW3dParser::Point>& points) override;
  void circle(char opcode, const DwfW3dParser::Point& start, const DwfW3dParser::Point& middle,
              const DwfW3dParser::Point& end) override;
  void ellipse(bool arc, const DwfW3dParser::Point& centre, const DwfW3dParser::Point& major,
               const DwfW3dParser::Point& minor, float start, float end) override;
  void nurbsCurve(int options, int degree, const std::vector<DwfW3dParser::Point>& points,
                  const std::vector<float>& weights, const std::vector<float>& knots) override;
  void text(const DwfW3dParser::Point& position, const std::u16string& text) override;
  void shell(const std::vector<DwfW3dParser::Point>& points, const std::vector<std::int32_t>& faces) override;
  // The font's text style becomes the drawing's current one; its size the segment's text height.
  void textFont(const DwfW3dParser::TextFont& font) override;
  // A camera: the named view of its name (made when missing); the view: the active viewport's.
  void camera(bool named, const DwfW3dParser::Camera& camera) override;

  // A block name made of a segment name: characters a symbol name cannot hold become _.
  static OdString blockName(const std::string& segmentName);

private:
  struct Segment
  {
    int parent = -1;
    OdGeMatrix3d matrix;  // accumulated: the parents' and the segment's own
    OdCmColor color;      // by layer until a colour arrives
    std::uint32_t colorMask = 0, visibilityMask = 0, visibilityValues = 0xFFFFFFFFu;
    double textHeight = 0;
    std::vector<OdDbObjectId> entities;  // the segment's own, in world coordinates
    std::vector<int> children;
    OdDbObjectId block;
  };
  // Appends the entity to the current segment's block with the segment's colour and
  // visibility for the kind, transformed by its matrix unless `inWorld`.
  void add(OdDbEntity* entity, std::uint32_t kind, bool inWorld = false);
  // Transforms an entity made in the segment's coordinates by the segment's matrix.
  void place(OdDbEntity* entity);
  // Moves the segment's entities and those within it by `by`, and their matrices with them.
  void moveSegment(int index, const OdGeMatrix3d& by);
  Segment& current() { return m_segments[size_t(m_current)]; }

  OdDbDatabase* m_db;                 // borrowed
  std::unique_ptr<DwfTextStyleCache> m_ownStyles;
  DwfTextStyleCache* m_styles;        // borrowed, or m_ownStyles
  std::vector<Segment> m_segments;    // [0]: the root, model space
  std::map<std::string, int> m_table; // segment name to segment
  std::map<OdString, int> m_nextNumber;  // upper-cased block name to the next number to try
  int m_current = 0;
  unsigned m_refused = 0;             // entities that refused their data or their matrix
  std::string m_fault;                // the first fault of the database met in this stream
};
