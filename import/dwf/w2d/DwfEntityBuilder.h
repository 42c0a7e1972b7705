// DwfEntityBuilder: the receiver of one W2D stream's opcodes. In the extents pass it grows the
// sheet transform's box by the visible drawing objects and takes the units and the plot paper;
// in the drawing pass it makes each drawing object an entity of the target block, with the
// layer, colour, line weight and text style of the rendition in force. Invisible objects become
// invisible entities (the searchable copy of a text drawn as vectors keeps its string). Images
// become raster images over their rectangles (DwfImageCache).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "runtime/OdArray.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "runtime/OdString.h"

class DwfImageCache;
class DwfImportProgress;
class DwfLineBuilder;
class DwfTextStyleCache;
class OdDbMText;
class DwfSheetTransform;
class OdDbDatabase;
class OdDbEntity;
class OdDbHatch;
class OdGePoint3d;

class DwfEntityBuilder : public DwfW2dParser::Sink
{
public:
  struct Counts
  {
    unsigned lines = 0, polylines = 0, hatches = 0, circles = 0, arcs = 0, ellipses = 0, points = 0, texts = 0;
    unsigned gouraudPolylines = 0;  // 2D polylines of Gouraud polylines
    unsigned gradients = 0;  // hatches of Gouraud triangles
    unsigned images = 0;
    unsigned imagesLeftOut = 0;  // images without pixels or area
  };
  DwfEntityBuilder(OdDbDatabase* database, DwfSheetTransform& transform);
  ~DwfEntityBuilder() override;

  // Each pass reads a stream from its start: no construction line's node is in force.
  void setExtentsPass(bool on)
  {
    m_extentsPass = on;
    m_construction = kNoConstruction;
    m_textNode = false;
    m_openText = OpenText();
  }
  // The block that receives the entities (null id: none; the drawing pass makes nothing).
  void setTargetBlock(const OdDbObjectId& block) { m_target = m_sheetBlock = block; }
  const OdDbObjectId& targetBlock() const { return m_target; }
  void setPreserveColorIndices(bool on) { m_preserveIndices = on; }
  // Gouraud triangles become hatches (solid or gradient); off: they make nothing.
  void setProcessGradients(bool on) { m_processGradients = on; }
  // The drawing pass of a stream advances the import's meter from `start` by up to `share` steps
  // as it reads; null: none.
  void setProgress(DwfImportProgress* progress, int start, double share)
  {
    m_progress = progress, m_progressStart = start, m_progressShare = share;
  }
  void progress(std::size_t read, std::size_t size) override;
  // Image definitions keyed by their dictionary names (else numbered files on save).
  void setStableImageNames(bool on);
  // The sheet's background as 0x00BBGGRR when a background record was met, else -1.
  OdInt32 background() const { return m_background; }
  const Counts& counts() const { return m_counts; }
  // The vertices the drawing passes may make from here on, together: each object spends its
  // points (an R12 save makes a VERTEX of each), a text its letters, an ellipse the segments of
  // its outline, an image 100; once spent, the objects after it are not made. Unlimited until
  // set.
  void setVertexBudget(std::uint64_t vertices)
  {
    m_vertexBudget = vertices;
    m_vertexBudgetSpent = false;
  }
  bool vertexBudgetSpent() const { return m_vertexBudgetSpent; }
  // Forgets the sheet's target, background and groups; layers, linetypes and text styles stay
  // for the import.
  void resetSheet();

  void polyline(const std::vector<DwfPoint>& points, bool polygon, const DwfW2dParser::State& state) override;
  // A triangle strip: one hatch whose outline runs through the even points, then back through
  // the odd ones.
  void polytriangle(const std::vector<DwfPoint>& points, const DwfW2dParser::State& state) override;
  // A point entity at each marker.
  void markers(const std::vector<DwfPoint>& points, const DwfW2dParser::State& state) override;
  // With gradients not made hatches: a 2D polyline whose vertices carry the point colours.
  void gouraudPolyline(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
                       const DwfW2dParser::State& state) override;
  // The font's text style becomes the current one.
  void font(const DwfW2dParser::State& state) override;
  void objectNode(std::int32_t node, const DwfW2dParser::State& state) override;
  void line(const DwfPoint& from, const DwfPoint& to, const DwfW2dParser::State& state) override;
  void circle(const DwfPoint& centre, std::uint32_t radius, const DwfW2dParser::State& state) override;
  void ellipse(const DwfPoint& centre, std::uint32_t major, std::uint32_t minor, std::uint32_t start,
               std::uint32_t end, std::uint16_t tilt, const DwfW2dParser::State& state) override;
  // One hatch of every loop that keeps more than 2 vertices and an area (holes among them).
  void contours(const std::vector<std::vector<DwfPoint>>& loops, const DwfW2dParser::State& state) override;
  void gouraud(const std::vector<DwfPoint>& points, const std::vector<std::uint32_t>& argb,
               const DwfW2dParser::State& state) override;
  void text(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>& bounds,
            const DwfW2dParser::State& state) override;
  void image(const DwfImage& image, const DwfW2dParser::State& state) override;
  void layer(std::int32_t number, const std::u16string& name, const DwfW2dParser::State& state) override;
  void record(const DwfW2dNode& node, const DwfW2dParser::State& state) override;

  // The text styles of the import's fonts (also the model sections').
  DwfTextStyleCache& textStyles() { return *m_textStyles; }

  // A symbol name made of a W2D name: | < > / \ * ? = ' " : ; , become _.
  static OdString symbolName(const std::u16string& name);

  // An object node: the group that the entities after it join (node -1: none). A node met
  // again in the sheet takes its group again; a new one gets a group keyed by its name, or by
  // "Node" and the first free number from the node's on when the name is empty or taken.
  void setObjectNode(std::int32_t node, const OdString& name);

private:
  // Whether the loop of logical points encloses anything: false when its points lie on one line
  // (a fill drawn along a line fills nothing, and a hatch of it would draw nothing).
  static bool hasArea(const std::vector<DwfPoint>& points);
  // The loop in drawing units, each run of equal consecutive vertices kept once.
  OdArray<OdGePoint2d> hatchLoop(const std::vector<DwfPoint>& points) const;
  // A hatch with the fill pattern's hatch pattern, appended with the rendition's properties;
  // the caller adds its loops.
  OdSmartPtr<OdDbHatch> createHatch(const DwfW2dParser::State& state);
  // A viewport record: with a contour, the entities after it go into a new block "ViewportN"
  // whose reference the contour clips; without one, back into the sheet's block.
  void viewport(const DwfW2dParser::State& state);
  // The sheet's view record: the view of the model or of the layout drawn.
  void view(const DwfW2dNode& node);
  // A named view record: the view table's record of its name (made when missing) over its box.
  void namedView(const DwfW2dNode& node);
  // The clip loops are a rectangle along the axes round the whole of the sheet's drawing.
  bool clipIsPage(const std::vector<std::vector<DwfPoint>>& clip) const;
  // An ellipse with one radius 0 (as plots draw a line): a line over the points of its arc.
  void flatEllipse(const OdGePoint3d& centre, std::uint32_t major, std::uint32_t minor, bool whole, std::uint32_t start,
                   std::uint32_t end, std::uint16_t tilt, const DwfW2dParser::State& state);
  void gouraudTriangle(const DwfPoint* corners, const std::uint32_t* colours, const DwfW2dParser::State& state);
  // A text placed and shaped by its box (the font's flag 0x2000): turned along its baseline,
  // slanted, its height from the box and its width fitted to it.
  void fitTextToBounds(OdDbMText& text, const std::vector<DwfPoint>& box);
  // The searchable copy of a text node as a text: its height, turn, slant and width from its
  // box, in the style of the font in force. False (nothing made) for a box without a height or
  // a baseline, mirrored or slanted beyond what a text takes.
  bool shapeText(const DwfPoint& position, const std::u16string& string, const std::vector<DwfPoint>& box,
                 const DwfW2dParser::State& state);
  // A formatting code of a multiline text, the value by the printf form.
  static OdString formatCode(const char* format, double value);
  // False (the budget spent) when `vertices` more pass the vertex budget; else they are spent.
  bool spend(std::uint64_t vertices);
  // Sets the rendition's properties and appends the entity to the target block.
  void add(OdDbEntity* entity, const DwfW2dParser::State& state, std::uint32_t argb);

  OdDbDatabase* m_db;             // borrowed
  DwfSheetTransform& m_transform; // borrowed
  bool m_extentsPass = true;
  bool m_preserveIndices = true;
  bool m_processGradients = true;
  DwfImportProgress* m_progress = nullptr;
  int m_progressStart = 0;
  double m_progressShare = 0;
  OdDbObjectId m_target;
  OdDbObjectId m_sheetBlock;                       // the block of the sheet's layout
  // The viewport in force clips none of the sheet's drawing objects (a rectangle round all of
  // them: the page of a model sheet, the paper of a layout): a construction line drawn in it
  // runs on beyond the page as it did in the drawing, in the sheet's block, not in the clip's.
  bool m_clipIsPage = false;
  OdDbObjectId m_group;                            // the current object node's group
  // The object node of a construction line ("AcDbXline", "AcDbRay"): its segments are the
  // line's parts on the sheet; the first gives the line back, the others (its dashes) are in it.
  enum Construction { kNoConstruction, kXline, kRay };
  Construction m_construction = kNoConstruction;
  bool m_constructionDrawn = false;
  // The object node of a shape-font text ("AcDbText", as the DWF export writes it): its
  // invisible searchable copy comes back as the visible text, shaped by the copy's box, and the
  // strokes of its glyphs are left out (they would draw the text a second time).
  bool m_textNode = false;
  // The multiline text last made (its id null once anything else is made): a multiline text is
  // drawn a word at a time, each word with its blanks after it one text of the stream; a text
  // that goes on along the baseline where such a word ends, in the same font, rendition and
  // object node, is the next word of the line and joins it, as the text was one before.
  struct OpenText
  {
    OdDbObjectId id;
    DwfFont font;
    OdDbObjectId style, group, block;
    std::int32_t layer = -1;
    std::uint32_t color = 0;
    bool colorSet = false, visible = true;
    std::vector<std::u16string> links;
    double baseX = 0.0, baseY = 0.0;  // the first word's point on the baseline, in the drawing
    double rotation = 0.0, height = 0.0;
    double inkEnd = 0.0;   // where the last word's characters end, along the baseline
    bool blankAtEnd = false;
  };
  OpenText m_openText;
  // Joins the string to the open text where it goes on its line; false where it does not.
  bool joinOpenText(const OpenText& next, const std::u16string& escaped, double ink);
  bool textStroke() const { return !m_extentsPass && m_textNode; }
  // A construction line in place of a segment: true when the segment belongs to one.
  bool constructionSegment(const DwfPoint& from, const DwfPoint& to, const DwfW2dParser::State& state);
  std::map<std::int32_t, OdDbObjectId> m_groups;   // object node to group, for the sheet
  // "Node" numbers known to be keys of the group dictionary: each leads to the next one to try.
  std::map<long long, long long> m_nodeKeysTaken;
  int m_nextViewport = 1;  // where the search for the next free "Viewport" number starts
  OdInt32 m_background = -1;
  std::map<std::int32_t, OdDbObjectId> m_layers;    // W2D layer number to layer record
  Counts m_counts;
  std::uint64_t m_vertexBudget = ~std::uint64_t(0);
  bool m_vertexBudgetSpent = false;
  std::unique_ptr<DwfImageCache> m_images;
  std::unique_ptr<DwfLineBuilder> m_lines;
  std::unique_ptr<DwfTextStyleCache> m_textStyles;
};
