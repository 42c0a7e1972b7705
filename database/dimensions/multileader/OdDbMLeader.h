// OdDbMLeader: the multileader, one content (a multiline text or a block reference) joined to
// any number of leaders, each leader root with its leader lines. Its scale-dependent geometry
// lives in its context record (OdDbMLeaderImpl.h).
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdCmColor.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "database/text/OdDbMText.h"
#include "database/blocks/OdDbAttribute.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdDbMLeaderStyle;
class OdGiWorldDraw;

class OdDbMLeader : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbMLeader);

  ODDB_DECLARE_FILING;
  // Content kinds, the values of contentType.
  enum ContentType { kNoneContent = 0, kBlockContent = 1, kMTextContent = 2 };
  // Ways of moving a multileader: everything; all but the arrowhead ends; the content only.
  enum MoveType { kMoveAllPoints = 0, kMoveAllExceptArrowHeaderPoints = 1, kMoveContentAndDoglegPoints = 2 };

  // ---- entity properties; a setter of a style property marks it overridden -----------------
  void setOverride(int property, bool isOverride = true);
  bool isOverride(int property) const;
  void setLeaderLineType(int type);
  int leaderLineType() const;
  void setLeaderLineColor(const OdCmColor& color);
  OdCmColor leaderLineColor() const;
  void setLeaderLineTypeId(const OdDbObjectId& linetypeId);
  OdDbObjectId leaderLineTypeId() const;
  void setLeaderLineWeight(OdInt32 weight);
  OdInt32 leaderLineWeight() const;
  // A null id or one that names no object raises 5.
  void setArrowSymbolId(const OdDbObjectId& arrowheadId);
  OdDbObjectId arrowSymbolId() const;
  void setArrowSize(double size);
  double arrowSize() const;
  void setLandingGap(double gap);
  double landingGap() const;
  // Sets no override bit.
  OdResult setDoglegLength(double length);
  double doglegLength() const;
  // False also sets the dogleg length to 0.
  void setEnableDogleg(bool enable);
  bool enableDogleg() const;
  void setEnableFrameText(bool enable);
  bool enableFrameText() const;
  void setTextHeight(double height);
  double textHeight() const;
  // side 1 left, 2 right, 3 top, 4 bottom; any other side raises 5.
  void setTextAttachmentType(OdInt16 type, int side);
  OdInt16 textAttachmentType(int side) const;
  void setTextAttachmentDirection(OdInt16 direction);
  OdInt16 textAttachmentDirection() const;
  // Stores the style and takes its values over.
  void setMLeaderStyle(const OdDbObjectId& styleId);
  OdDbObjectId MLeaderStyle() const;

  // ---- content -----------------------------------------------------------------------------
  void setContentType(int kind);
  int contentType() const;
  bool hasContent() const;
  // The text of a text content (4 without one); the multiline text shown for it, or null.
  void setMText(const OdDbMText* mtext);
  OdDbMTextPtr mtext() const;
  OdResult setTextLocation(const OdGePoint3d& point);
  OdResult textLocation(OdGePoint3d& point) const;
  // The block of a block content; nothing happens unless the content is a block.
  void setBlockContentId(const OdDbObjectId& blockId);
  OdDbObjectId blockContentId() const;
  OdResult setBlockPosition(const OdGePoint3d& point);
  OdResult blockPosition(OdGePoint3d& point) const;
  OdGeVector3d normal() const;
  // Re-expresses the leader lines and root directions in the new plane, which becomes the
  // content plane; connection points and content stay.
  void setPlane(const OdGePlane& plane);
  // The attribute of a block content for an attribute definition of its block: 5 for an id
  // that names no label, 4 without a block content.
  OdResult getBlockAttributeValue(const OdDbObjectId& attributeDefinitionId, OdDbAttributePtr& attribute) const;
  OdResult setBlockAttributeValue(const OdDbObjectId& attributeDefinitionId, const OdDbAttribute* attribute);
  // The point where the first root of that direction meets its dogleg: 4 without roots.
  OdResult connectionPoint(const OdGeVector3d& direction, OdGePoint3d& point) const;
  OdResult moveMLeader(const OdGeVector3d& vector, int moveType);
  // Every property whose override bit is set copied into the style (open for write).
  OdResult applyOverridesToStyle(OdDbMLeaderStyle* style) const;
  // The point projected onto the content plane becomes the base point; both answer 3 (not
  // implemented yet) as their result, the change made.
  OdResult setBasePoint(const OdGePoint3d& point);
  OdResult basePoint(OdGePoint3d& point) const;
  // The context record of another multileader copied into this one (other objects ignored).
  OdResult copyContextFrom(const OdDbObject* object);
  // Appends the multileader to the drawing's current space: 62 when it is in a drawing already.
  OdResult addToCurrentSpace(OdDbDatabase* database);
  // Makes the multileader annotative (context data for the drawing's current scale when it has
  // none; OdError 122 outside a drawing) or not (its context data removed).
  OdResult setEnableAnnotationScale(bool enable);
  bool enableAnnotationScale() const;
  // The overall scale of the current context data. Setting it marks the scale overridden: the
  // entity keeps the value as its own, which a style made from the entity takes.
  double scale() const;
  void setScale(double scale);

  // ---- leaders: roots by position, lines by their line index -------------------------------
  OdResult addLeader(int& leaderIndex);
  // A line from the point to the nearer root (made when needed); its line index.
  OdResult addLeaderLine(const OdGePoint3d& point, int& lineIndex);
  // An empty line on that root: 5 beyond the roots, OdError 28 at their count.
  OdResult addLeaderLine(int leaderIndex, int& lineIndex);
  void removeLeader(int leaderIndex);
  void removeLeaderLine(int lineIndex);
  int numLeaders() const;
  void getLeaderIndexes(OdIntArray& indexes) const;
  // The position of the root that holds the line: OdError_InvalidIndex for an unknown line.
  int leaderIndexOfLine(int lineIndex) const;
  void getLeaderLineIndexes(OdIntArray& indexes) const;
  // Vertex editing: 28 for an unknown line, 72 for a vertex it lacks.
  OdResult addFirstVertex(int lineIndex, const OdGePoint3d& point);
  OdResult addLastVertex(int lineIndex, const OdGePoint3d& point);
  OdResult removeFirstVertex(int lineIndex);
  OdResult getFirstVertex(int lineIndex, OdGePoint3d& point) const;
  OdResult setFirstVertex(int lineIndex, const OdGePoint3d& point);
  OdResult getLastVertex(int lineIndex, OdGePoint3d& point) const;
  OdResult setLastVertex(int lineIndex, const OdGePoint3d& point);
  OdResult numVertices(int lineIndex, int& count) const;
  OdResult setVertex(int lineIndex, int vertexIndex, const OdGePoint3d& point);
  // The vertex count as index answers the line's end at its landing (OdError 28 / 72).
  void getVertex(int lineIndex, int vertexIndex, OdGePoint3d& point) const;
  void setDoglegDirection(int leaderIndex, const OdGeVector3d& direction);
  OdGeVector3d doglegDirection(int leaderIndex) const;
  void setDoglegLength(int leaderIndex, double length);
  double doglegLength(int leaderIndex) const;

  // ---- per-line overrides, the line named by its position (OdError 28 beyond the last) ------
  void setLeaderLineType(int position, int type);
  int leaderLineType(int position) const;
  void setLeaderLineColor(int position, const OdCmColor& color);
  OdCmColor leaderLineColor(int position) const;
  void setLeaderLineTypeId(int position, const OdDbObjectId& linetypeId);
  OdDbObjectId leaderLineTypeId(int position) const;
  void setLeaderLineWeight(int position, OdInt32 weight);
  OdInt32 leaderLineWeight(int position) const;
  void setArrowSize(int position, double size);
  double arrowSize(int position) const;
  void setArrowSymbolId(int position, const OdDbObjectId& arrowheadId);
  OdDbObjectId arrowSymbolId(int position) const;

  // Draws its content, leader lines, arrowheads and doglegs from its fields.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  void subViewportDraw(OdGiViewportDraw* viewportDraw) const override;
  OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const override;
  // Its drawn parts: the text or block reference, lines or splines, arrowheads; 153 for none.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // 137 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // 135 for a matrix that is not uniformly scaled and orthogonal.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Takes the current multileader style of the drawing ("Standard" made when there is none).
  void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents) override;
  // Markers: lineIndex+1 arrowheads, 5001+lineIndex lines, 10001+leaderIndex doglegs,
  // 15001 text, 15002 frame or underline, 15004 block.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const override;
  // The path's index is its one marker; 4 for a path without ids.
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  // A leader-line path (5001 + line index) of this multileader removes that line, and its
  // root when the root is left without lines; other paths are left alone.
  OdResult subDeleteSubentPaths(const OdDbFullSubentPathArray& subPaths) override;
  // Repairs a leader linetype that is no linetype (ByLayer), a style that is no multileader
  // style (the drawing's current one) and a content block that is no block (none).
  void audit(OdDbAuditInfo* info) override;
  // A new multileader is marked with the "ACAD_MLEADERVER" data at its first close; a new or
  // changed one gets its connection points from its content.
  void subClose() override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbMLeader(OdDbObjectImpl* impl);
  ~OdDbMLeader() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbMLeader> OdDbMLeaderPtr;

// Sets the extended data "ACAD_MLEADERVER" (one 1070 item, 2) on a multileader or a multileader
// style: an item holding 1 becomes 2, another value is left alone, an object without the data
// gets it and the application is registered in its drawing.
void stampMLeaderVersion(OdDbObject* object);
