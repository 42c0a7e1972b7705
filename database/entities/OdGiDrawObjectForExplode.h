// OdGiDrawObjectForExplode: the explode collector. An entity draws itself into it (regeneration
// type 5) and every primitive becomes a new entity that is not in a database (lines, 2D and 3D
// polylines, solids, circles, arcs and their fill hatches, 3D faces, meshes, texts, multiline
// texts, xlines, rays, splines) with the traits current when it was drawn. It is a vectorizer
// whose conveyor ends in its own geometry simplifier: the primitives it takes at the entry become
// entities there (model coordinates, under the model transform); whatever else is drawn goes
// down the conveyor and arrives at the simplifier's outputs in world coordinates. The traits stay
// as the drawable set them (by layer, by block), and entities on layers that are off or frozen
// and invisible ones are drawn too. One object serves one explode call, on the stack. The
// variants override single steps. Internal to database/.
#pragma once
#include <utility>
#include <vector>
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdGiExplodeConveyorClasses.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/conveyor/vectorizer/OdGiBaseVectorizer.h"
#include "graphics/gi/OdGiDrawBudget.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiTextStyle.h"

class OdDbCurve;
class OdDbFaceRecord;
class OdDbPolyFaceMesh;

class OdGiDrawObjectForExplode : private OdGiExplodeConveyorClasses,
                                 public OdGiBaseVectorizer,
                                 public OdGiGeometrySimplifier
{
public:
  // An explode makes at most a million primitives and nested drawables (a grid of 32,767 x
  // 32,767 cells would make a billion entities): beyond that it hands out nothing.
  static const OdUInt64 kExplodeLimit = 1000000;

  // The drawing flags for invisible entities and layers that are off or frozen, the vectorizer
  // bound to the context over the drawing, the simplifier to the vectorizer and made the end of
  // its conveyor.
  OdGiDrawObjectForExplode();
  virtual ~OdGiDrawObjectForExplode();
  OdGiDrawObjectForExplode(const OdGiDrawObjectForExplode&) = delete;
  OdGiDrawObjectForExplode& operator=(const OdGiDrawObjectForExplode&) = delete;

  // Regeneration for explode (5).
  OdGiRegenType regenType() const override;
  // The traits are taken as the drawable set them: nothing resolved, no layer looked up.
  void resolveTraits(const OdGiSubEntityTraitsValues* byBlockSource, OdGiSubEntityTraitsValues& traits) override;

  // Draws the entity and appends what it made behind what the set holds: 0 when the set grew,
  // else 153 (also when the explode would pass its limit). Errors of the drawing pass out; what
  // was made so far is not handed out then.
  OdResult explode(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet);

  // The world draw; when that asks for more, the viewport draw (no viewport to ask about).
  virtual void drawWithFallback(const OdDbEntity* entity);
  // A nested drawable: an entity as its copy under the model transform (with its own
  // properties); one that cannot be copied so is exploded and its parts are drawn, on any
  // failure or (explodeOnlyBeforeTransform) only when it asks to be exploded first (135), else
  // (and when its explode gives nothing) drawn into its primitives. Any other drawable draws
  // its world graphics with its own traits.
  virtual void drawNestedDrawable(const OdGiDrawable* drawable, bool explodeOnlyBeforeTransform);
  // Appends an entity unchanged.
  virtual void listEntity(OdDbEntity* entity);
  // The text style record whose fonts and direction flags match the drawn style: the record
  // of the style's name when it matches, else the first that does; null when none does or
  // there is no database.
  virtual OdDbObjectId findTextStyle(const OdGiTextStyle& style);
  // Resets the traits and lets the entity set its own (at the start of the explode).
  virtual void prepareTraits(const OdDbEntity* entity);

  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdGsMarker) override;
  // Three or four corners make a solid; other outlines their closed curve, a filled one its face
  // as a shell of one face too.
  void polygon(OdInt32 n, const OdGePoint3d* points) override;
  void worldLine(const OdGePoint3d points[2]) override;
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override;
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type) override;
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep, OdGiArcType type) override;
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) override;
  // A styled text: a single-line text for backward, upside-down and vertical styles, else a
  // multiline text whose inline codes carry the style's font, width, tracking, obliquing and
  // decorations.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool raw, const OdGiTextStyle* style) override;
  // A text without a style object: a single-line text in the drawing's first text style.
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override;
  void draw(const OdGiDrawable* drawable) override;
  // A polyline: a copy of the database polyline it shows when it is drawn whole (widths,
  // bulges and all), else drawn down the conveyor: runs of straight segments as curves, arc
  // segments as arcs, wide segments as faces.
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) override;
  // A mesh: a polygon mesh of its grid, or a polyface mesh of its cells when its faces carry
  // their own properties; grids too large for 16-bit vertex numbers are left out.
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*,
            const OdGiFaceData* faceData, const OdGiVertexData*) override;
  // A shell: one 3D face when it is a single face of up to four corners without properties of
  // its own, else a polyface mesh of its faces cut to at most four corners; a shell of too many
  // vertices for 16-bit vertex numbers is cut into shells of fewer.
  void shell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
             const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*) override;
  // The unbounded lines themselves.
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override;
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override;
  // A spline of the same control data.
  void nurbs(const OdGeNurbCurve3d& curve) override;
  void pushClipBoundary(OdGiClipBoundary*) override;
  void popClipBoundary() override;

  // The simplifier's outputs, in world coordinates: points as curves, shells and meshes as the
  // entry makes them, circles and arcs as circles, arcs and their fill hatches.
  void polylineOut(OdInt32 n, const OdGePoint3d* points) override;
  void emitShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                 const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData*) override;
  void emitMesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* edgeData,
                const OdGiFaceData* faceData, const OdGiVertexData*) override;
  void emitCircle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d*) override;
  void emitCircleThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c,
                               const OdGeVector3d*) override;
  void emitCircularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                       const OdGeVector3d& start, double sweep, OdGiArcType type, const OdGeVector3d*) override;
  void emitArcThroughPoints(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType type,
                            const OdGeVector3d*) override;

protected:
  // What the R12 form turns off: copies of nested entities and of whole polylines, fill hatches.
  virtual bool takesNestedWhole() const;
  virtual bool copiesPolylines() const;
  virtual bool makesFillHatches() const;

  // Points in model coordinates: none for fewer than two; a line for two; else a 2D polyline in
  // the points' plane, or a 3D polyline when they have none; closed when the last point repeats
  // the first. The points are taken to world coordinates first, so that the plane is the drawn one.
  void makeCurveFromPoints(OdInt32 n, const OdGePoint3d* points);
  // A solid of three or four corners in model coordinates, its corners in outline order.
  void makeSolidFromPolygon(OdInt32 n, const OdGePoint3d* points);
  // The same with the normal given (null: the solid's default normal).
  void makeSolidWithNormal(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal);
  // A spline of the curve's definition, closed when its ends meet, under the model transform.
  void makeSplineFromNurbs(const OdGeNurbCurve3d& curve);
  // The single-line form of a styled text: the style found for it (else TEXTSTYLE), its size,
  // width, obliquing and mirroring; decorations as "%%O" and "%%U", a raw message's "%%" doubled.
  void makeTextEntity(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle& style);
  // A new text style record "EXPLODED<n>" (the first free n) of the style's fonts and flags.
  OdDbObjectId createExplodedTextStyle(const OdGiTextStyle& style);
  // The base look-up, else (in a drawing) a new exploded text style.
  OdDbObjectId findOrCreateTextStyle(const OdGiTextStyle& style);

  // False for a shell without vertices or faces, or whose face list has counts that run past
  // its end or numbers that name no vertex (such a shell gives nothing).
  static bool isSoundShell(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                           const OdInt32* faceList);
  // The triangles (shell vertex numbers, three each) of one shell face whose hole loops follow
  // it in the list of size numbers.
  static void triangulateFace(OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 size, const OdInt32* face,
                              std::vector<OdInt32>& triangles);

  // Takes a made entity: under the current model transform when asked (a copy when it cannot
  // take it in place; dropped when neither works), with the current traits.
  void collectEntity(OdDbEntity* entity, bool transform);
  // The drawn traits: layer, colour, linetype and its scale, lineweight, plot style, material and
  // transparency.
  void applyCurrentTraits(OdDbEntity* entity);

  // Whether entities made at the entry are taken under the model transform (false while the
  // simplifier's outputs, already in world coordinates, are made into entities).
  bool m_inModel = true;
  OdDbDatabase* m_database = nullptr;
  OdRxObjectPtrArray m_made;

  OdGiDrawBudget* drawBudget() const override { return &m_budget; }
  // A spent budget ends the explode's drawing.
  bool regenAbort() const override { return m_budget.spent() || OdGiBaseVectorizer::regenAbort(); }

private:
  mutable OdGiDrawBudget m_budget;

  void appendFaceVertex(OdDbPolyFaceMesh* mesh, const OdGePoint3d& point);
  // One face record of n (3 or 4) vertex numbers counted from 0; an edge is hidden when it has
  // no edge of the shell (-1) or the shell's edge is invisible.
  void appendFaceRecord(OdDbPolyFaceMesh* mesh, OdInt32 n, const OdInt32* corners, const OdInt32* edges,
                        const OdUInt8* edgeVisibility, const OdGiFaceData* faceData, OdInt32 faceNumber);
  // The face's own colour, material and transparency.
  static void applyFaceData(OdDbFaceRecord* record, const OdGiFaceData* faceData, OdInt32 face);
  // The number of the shell edge from a to b when they follow each other in a loop of the face
  // between pos and end (edges numbered from first), else -1.
  static OdInt32 loopEdge(const OdInt32* faceList, OdInt32 pos, OdInt32 end, OdInt32 first, OdInt32 a, OdInt32 b);
  // Consecutive runs of faces of fewer than the limit's vertex numbers in all, each a shell of
  // its own with the vertices it uses renumbered in order of first use; a hole loop ends it.
  void splitLargeShell(const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                       const OdGiEdgeData* edgeData, const OdGiFaceData* faceData);
  // Draws a drawable's own primitives with its own traits, the current ones restored after.
  void drawIntoPrimitives(const OdGiDrawable* drawable);
  // An arc (a circle for a full turn) in world coordinates; a sector or chord arc gets its
  // solid-filled area as a hatch too.
  void addArc(const OdGePoint3d& modelCenter, double radius, const OdGeVector3d& modelNormal,
              const OdGeVector3d& modelStart, double sweep, OdGiArcType type);
  // The solid fill of a sector or chord arc (already in world coordinates) in the arc's plane.
  void addFillHatch(const OdDbCurve* curve, OdGiArcType type);
  static bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                            OdGeVector3d& normal, double& radius);

  // The text style of a record with its fonts loaded, made once a record.
  const OdGiTextStyle* recordStyle(const OdDbObjectId& id);

  // The context over the drawing: its database, nothing opened by id (no layer is looked up).
  class Context : public OdGiContext
  {
  public:
    void addRef() override {}
    void release() override {}
    OdRxObject* database() const override;
    OdSmartPtr<OdGiDrawable> drawableById(OdDbStub*) const override;
    OdDbDatabase* m_database = nullptr;
  };
  // The model-to-world transform for entities made at the entry; the identity for those of the
  // simplifier's outputs.
  OdGeMatrix3d entryTransform() const;
  // Runs the body with the simplifier's world coordinates taken as they are.
  template <class Body>
  void inWorld(Body body)
  {
    const bool saved = m_inModel;
    m_inModel = false;
    body();
    m_inModel = saved;
  }

  Context m_context;
  int m_nestedDepth = 0;  // explodes of nested entities under way
  std::vector<std::pair<OdDbObjectId, OdGiTextStyle>> m_recordStyles;
};
