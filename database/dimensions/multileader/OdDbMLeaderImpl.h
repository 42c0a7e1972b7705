// The multileader's fields: the entity's own values, its embedded context record with the
// leader roots, their leader lines and the content (a text or a block), and the override bits.
#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

// A line uses its own value for a set bit and the multileader's for a clear one.
enum MLLineOverrideBits : OdInt32
{
  kMLLineType = 0x1,
  kMLLineColor = 0x2,
  kMLLinetype = 0x4,
  kMLLineWeight = 0x8,
  kMLLineArrowSize = 0x10,
  kMLLineArrowhead = 0x20
};

// A multileader uses its own value for a set bit and its style's for a clear one.
enum MLeaderOverrideBits : OdUInt32
{
  kOvLineType = 0x1,
  kOvLineColor = 0x2,
  kOvLinetype = 0x4,
  kOvLineWeight = 0x8,
  kOvLanding = 0x10,
  kOvLandingGap = 0x20,
  kOvDogleg = 0x40,
  kOvDoglegLength = 0x80,
  kOvArrowhead = 0x100,
  kOvArrowSize = 0x200,
  kOvContentType = 0x400,
  kOvTextStyle = 0x800,
  kOvTextLeft = 0x1000,
  kOvTextAlignment = 0x4000,
  kOvTextColor = 0x8000,
  kOvTextHeight = 0x10000,
  kOvFrameText = 0x20000,
  kOvDefaultText = 0x40000,
  kOvBlockContent = 0x80000,
  kOvBlockColor = 0x100000,
  kOvBlockScale = 0x200000,
  kOvBlockRotation = 0x400000,
  kOvScale = 0x1000000,
  kOvTextRight = 0x2000000,
  kOvTextTop = 0x10000000,
  kOvTextBottom = 0x20000000,
};

// A colour that takes the drawing's: by block, or colour index 0.
inline bool odMLeaderIsByBlock(const OdCmColor& color)
{
  return color.isByBlock() || (color.isByACI() && color.colorIndex() == 0);
}

inline OdGeVector3d odMLeaderUnit(OdGeVector3d v)
{
  if (!v.isZeroLength()) v.normalize();
  return v;
}

// The kind of a context's content.
enum MLContentKind : OdInt16 { kMLNoContent = 0, kMLBlockContent = 1, kMLTextContent = 2 };

inline OdCmColor odMLeaderByBlock() { return OdCmColor::constructWithMethod(0xC1); }

// One leader line of a root: its points from the arrowhead end towards the root.
struct MLLeaderLine
{
  double landingAtCreation = 0.0;  // not filed
  OdArray<OdGePoint3d> vertices;   // 10
  OdInt32 breakInfoCount = 0;      // always 0 in memory
  OdInt32 lineIndex = 0;           // 91, unique within the multileader
  OdInt32 rootIndex = 0;           // not filed
  OdInt16 leaderLineType = 1;      // 170
  OdCmColor lineColor = odMLeaderByBlock();  // 92
  OdDbObjectId linetypeId;         // 340
  OdInt32 lineWeight = -2;         // 171
  double arrowSize = 0.0;          // 40
  OdDbObjectId arrowheadId;        // 341
  OdInt32 overrideFlags = 0;       // 93, MLLineOverrideBits
};

// One leader root: where its leader lines meet the content.
struct MLLeaderRoot
{
  bool connectionSet = false;      // 290
  bool directionSet = false;       // 291
  OdGePoint3d connectionPoint;     // 10
  OdGeVector3d direction;          // 11
  OdInt32 branchValue = 0;         // 90
  OdInt32 leaderIndex = 0;         // DWG only
  double landingDistance = 0.0;    // 40
  std::vector<MLLeaderLine> lines;
  OdInt16 attachmentDirection = 0; // 271, 2010 format
};

// The content of a context: the common part of a text and a block content.
class CMLContent
{
public:
  explicit CMLContent(OdInt16 kind) : contentKind(kind) {}
  virtual ~CMLContent() = default;
  // A new content of the same class with every field copied.
  virtual std::unique_ptr<CMLContent> clone() const = 0;

  OdInt16 contentKind;
  OdGePoint3d location;
  OdGeVector3d normal;
  double rotation = 0.0;
};

class MLContent_Text : public CMLContent
{
public:
  MLContent_Text() : CMLContent(kMLTextContent) {}
  std::unique_ptr<CMLContent> clone() const override { return std::make_unique<MLContent_Text>(*this); }

  OdString contents;                   // 304
  OdDbObjectId textStyleId;            // 340
  OdGeVector3d direction;              // 13
  double boundaryWidth = 0.0;          // 43
  double boundaryHeight = 0.0;         // 44
  double lineSpacingFactor = 0.0;      // 45
  OdInt16 lineSpacingStyle = 1;        // 170
  OdCmColor textColor = odMLeaderByBlock();  // 90
  OdInt16 alignment = 0;               // 171
  OdInt16 flowDirection = 5;           // 172
  OdCmColor backgroundColor = OdCmColor::constructWithMethod(0xC0);  // 91
  double backgroundScaleFactor = 0.0;  // 141
  OdInt32 backgroundTransparency = 0x01000000;  // 92
  bool backgroundFillOn = false;       // 291
  bool backgroundMaskFillOn = false;   // 292
  OdInt16 columnType = 0;              // 173
  bool textHeightAutomatic = false;    // 293
  double columnWidth = 0.0;            // 142
  double columnGutter = 0.0;           // 143
  bool columnFlowReversed = false;     // 294
  OdInt32 columnSizeCount = 0;         // DWG only
  bool wordBreak = false;              // 295
};

class MLContent_Block : public CMLContent
{
public:
  MLContent_Block() : CMLContent(kMLBlockContent) {}
  std::unique_ptr<CMLContent> clone() const override { return std::make_unique<MLContent_Block>(*this); }

  OdDbObjectId blockId;                // 341
  OdGeScale3d blockScale;              // 16
  OdCmColor blockColor = odMLeaderByBlock();  // 93
  double blockTransform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // 47, row by row
};

// The scale-dependent geometry of a multileader: its roots, the content and its plane.
class OdDbMLeaderAnnotContextImpl
{
public:
  OdDbMLeaderAnnotContextImpl() = default;
  OdDbMLeaderAnnotContextImpl(const OdDbMLeaderAnnotContextImpl& other) { copyFrom(other); }
  OdDbMLeaderAnnotContextImpl& operator=(const OdDbMLeaderAnnotContextImpl& other)
  {
    copyFrom(other);
    return *this;
  }

  // The content of that kind, replacing one of another kind by an empty new one (kind 1 a
  // block, 2 a text, any other none); the present content when it has the kind already.
  CMLContent* ensureContent(int kind);
  // A copy of the source's content (none for a source of another kind).
  void assignContent(const CMLContent* source);
  void clearContent();
  // The content when it is of that kind, else null.
  CMLContent* contentOfKind(int kind) const;
  void copyFrom(const OdDbMLeaderAnnotContextImpl& other);
  // Grows with default roots or keeps the first n.
  void setRootCount(unsigned n) { roots.resize(n); }
  // The plane through basePoint spanned by baseDirection and baseVertical (the xy plane when
  // they span none).
  void rebuildPlane();

  std::vector<MLLeaderRoot> roots;
  double overallScale = 1.0;           // 40
  OdGePoint3d contentBasePoint;        // 10
  double textHeight = 0.0;             // 41
  double arrowSize = 0.0;              // 140
  double landingGap = 0.0;             // 145
  OdInt16 textLeftAttachment = 0;      // 174
  OdInt16 textRightAttachment = 0;     // 175
  OdInt16 textAlignmentType = 0;       // 176
  OdInt16 blockConnectionType = 0;     // 177
  bool hasTextContent = false;         // 290
  bool hasBlockContent = false;        // 296
  OdGePlane contentPlane;
  OdGePoint3d basePoint;               // 110
  OdGeVector3d baseDirection;          // 111
  OdGeVector3d baseVertical;           // 112
  bool normalReversed = false;         // 297
  OdInt16 contentKind = kMLNoContent;
  OdInt16 textTopAttachment = 9;       // 273
  OdInt16 textBottomAttachment = 9;    // 272
  std::unique_ptr<CMLContent> content;
};

struct MLBlockLabel
{
  OdDbObjectId attributeDefinitionId;  // 330
  OdString labelText;                  // 302
  OdInt16 uiIndex = 0;                 // 177
  double labelWidth = 0.0;             // 44
};

struct MLArrowheadEntry
{
  bool isDefault = false;              // 94
  OdDbObjectId arrowheadId;            // 345
};

class OdDbMLeaderImpl;
class OdGiCommonDraw;
class OdDbMLeaderStyle;
ODDB_IMPL_OF(OdDbMLeader, OdDbMLeaderImpl);

class OdDbMLeaderImpl : public OdDbEntityImpl
{
public:
  OdDbMLeaderImpl();

  OdDbMLeaderAnnotContextImpl context;
  OdInt16 version = 2;                        // 270
  std::vector<MLBlockLabel> blockLabels;
  std::vector<MLArrowheadEntry> arrowheadEntries;  // 94/345
  OdInt16 contentType = 0;                    // 172
  OdUInt32 overrideFlags = 0;                 // 90
  OdDbObjectId styleId;                       // 340
  OdInt16 leaderLineType = 1;                 // 170
  OdCmColor leaderLineColor = odMLeaderByBlock();  // 91
  OdDbObjectId leaderLinetypeId;              // 341
  OdInt32 leaderLineWeight = -2;              // 171
  bool enableDogleg = true;                   // 291
  bool enableLanding = true;                  // 290
  double doglegLength = 0.0;                  // 41
  OdDbObjectId arrowheadId;                   // 342
  double arrowSize = 4.0;                     // 42
  OdDbObjectId textStyleId;                   // 343
  OdInt16 textAngleType = 0;                  // 174
  OdCmColor textColor = odMLeaderByBlock();   // 92
  bool enableFrameText = false;               // 292
  OdDbObjectId blockContentId;                // 344
  OdCmColor blockColor = odMLeaderByBlock();  // 93
  OdGeScale3d blockScale;                     // 10
  double blockRotationValue = 0.0;            // not filed
  bool textDirectionNegative = false;         // 294
  double blockRotation = 0.0;                 // 43
  OdInt16 blockConnectionValue = 0;           // 176
  OdInt16 ipeAlign = 0;                       // 178
  bool enableAnnotationScale = false;         // 293
  OdInt16 justification = 1;                  // 179
  double scaleFactor = 1.0;                   // 45
  OdInt16 attachmentDirection = 0;            // 271
  bool extendToText = false;                  // kept by the round trip only

  // R14 and older hold no multileader: it becomes a reference to an anonymous block of its
  // drawn geometry. 2000 to 2007 keep what their record lacks (vertical attachments, the
  // per-line overrides, extending to the text) in the round-trip xrecord, with a vertical
  // text attachment drawn as a horizontal one; 2010 keeps there only the extension to text.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // Marks a multileader loaded from a file with its format version and takes back what the
  // round-trip xrecord kept.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The layout of a vertical text attachment as a horizontal one, and back.
  void convertToHorizontal(OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner);
  void convertFromHorizontal(OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner);

  // A new style holding every property of the multileader whose override bit is clear.
  OdSmartPtr<OdDbMLeaderStyle> styleFromEntity() const;
  // The properties of the bits copied into the style.
  void copyPropertiesToStyle(OdDbMLeaderStyle* style, OdUInt32 bits) const;

  // ---- operations on the context record -----------------------------------------------------
  // The record that operations use: without annotation scaling the embedded one; else that of
  // the context data of the annotation scale (the scale of the viewport drawn into when a draw
  // is given, else the drawing's current one), else of the default context data, else the
  // embedded one.
  OdDbMLeaderAnnotContextImpl& currentContext(OdGiCommonDraw* draw = nullptr) const;
  // The record to draw: the embedded one without annotation scaling; else the record of the
  // draw's scale, or the default one when the multileader is shown at every scale; null when
  // there is none to draw.
  const OdDbMLeaderAnnotContextImpl* drawContext(const OdDbObject* entity, OdGiCommonDraw* draw) const;
  // The record of a context-data object of the multileader (null for an object of another
  // class); the embedded one without annotation scaling.
  OdDbMLeaderAnnotContextImpl* contextOfObject(const OdDbObject* data);
  // The smallest line index that no line uses.
  OdInt32 nextLineIndex() const;
  // The line with that line index, or null.
  MLLeaderLine* lineByIndex(int lineIndex, int* rootPosition = nullptr);
  // The line at that position, counting the lines of all roots in order, or null.
  MLLeaderLine* lineAtPosition(int position);
  // The multiline text that shows the text content, or null without one. Values the text
  // cannot take (content defaults not yet laid out) are left at the text's own.
  OdDbMTextPtr buildMText(const OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner) const;
  // Recomputes every root's connection point from the content.
  void updateConnectionPoints(OdDbMLeaderAnnotContextImpl& c, const OdDbEntity* owner);
  // Appends a root in the default direction; its position in leaderIndex.
  MLLeaderRoot& addLeader(OdDbMLeaderAnnotContextImpl& c, int& leaderIndex);
  // A line from the point (projected onto the content plane) to the nearer root; its index.
  OdInt32 addLeaderLine(OdDbMLeaderAnnotContextImpl& c, const OdGePoint3d& point, const OdDbEntity* owner);
  // 4 (OdError) unless the context holds a text content.
  void setTextLocation(OdDbMLeaderAnnotContextImpl& c, const OdGePoint3d& point, const OdDbEntity* owner);
  void setBlockPosition(OdDbMLeaderAnnotContextImpl& c, const OdGePoint3d& point, const OdDbEntity* owner);
  void setMTextContent(OdDbMLeaderAnnotContextImpl& c, const OdDbMText* mtext, const OdDbEntity* owner);
  // Takes the values of the style of styleId (left unchanged when it does not open).
  void applyStyle(OdDbEntity* owner);
  void rebuildBlockLabels(const OdDbObjectId& blockId);
  // OdError 28 for a root it does not have.
  void removeLeaderRoot(OdDbMLeaderAnnotContextImpl& c, int rootIndex);
  // Transforms the context's roots, lines, plane and content: 0, or 4 for a content that does
  // not match its kind.
  OdResult transformContext(OdDbMLeaderAnnotContextImpl& c, const OdGeMatrix3d& xform);
  // The embedded record and that of every annotation-scale context data in turn; the first
  // result that is not 0 stops it.
  OdResult transformContexts(const OdGeMatrix3d& xform);
  // The step on the embedded record, then (annotative) on that of every annotation-scale
  // context data, each open for write while the step runs; a step that answers false ends it.
  void eachContext(const std::function<bool(OdDbMLeaderAnnotContextImpl&)>& step);
};

// The landing of a root: its end towards the content, where its lines end when no dogleg is
// drawn, and whether the dogleg (from the connection point to the end) is drawn.
struct MLLanding
{
  OdGePoint3d end;         // connectionPoint + landingDistance * direction
  OdGePoint3d attachment;  // where the lines end
  bool dogleg = false;
};
MLLanding odMLeaderLanding(const OdDbMLeaderImpl& d, const MLLeaderRoot& root);

// The context record's own DWG fields and DXF groups, as the multileader files them; also
// the record of a stand-alone multileader context data object. wrapped: the DXF groups inside
// their "CONTEXT_DATA{" ... "}" wrapper (reading then also takes a record that starts with its
// group 40 directly, and refuses anything else with eInvalidInput).
class OdDbDwgFiler;
// The record of a multileader context data object, or null for an object of another class.
// Defined with the data's implementation.
OdDbMLeaderAnnotContextImpl* odDbMLeaderRecordOf(const OdDbObject* data);
OdResult odDbMLeaderReadContextDwg(OdDbDwgFiler* filer, const OdDbObject* object, OdDbMLeaderAnnotContextImpl& c);
void odDbMLeaderWriteContextDwg(OdDbDwgFiler* filer, const OdDbObject* object, const OdDbMLeaderAnnotContextImpl& c);
OdResult odDbMLeaderReadContextDxf(OdDbDxfFiler* filer, OdDbMLeaderAnnotContextImpl& c, bool wrapped);
void odDbMLeaderWriteContextDxf(OdDbDxfFiler* filer, const OdDbMLeaderAnnotContextImpl& c, bool wrapped);
