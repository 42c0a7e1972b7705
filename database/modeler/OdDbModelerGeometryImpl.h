// The modeler-geometry implementation base of regions, 3D solids and bodies: the ACIS data of
// the body (kept as read, and the modeler body made from it on first use), the wireframe that
// the file caches beside it, the sub-entity references of 2007 and later, and the filing of
// all of it in DWG and DXF. Internal to database/.
#pragma once
#include <memory>
#include <string>
#include <vector>
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/modeler/OdModelerGeometry.h"
#include "database/modeler/wrSilhouetteCache.h"
#include "database/modeler/wrWire.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"

class OdDbDwgFiler;
class OdDbDxfFiler;
class OdGiWorldDraw;
class OdGiViewportDraw;
class OdGiCommonDraw;
class OdGiGeometry;
class OdGeCurve3d;

// One ACIS data set as filed: none, SAT text (plain) or SAB bytes.
struct OdDbAcisBlock
{
  bool present = false;
  bool binary = false;
  std::string data;
  // SAT text read from DWG: the sizes of the blocks it came in, which a write of the same text
  // keeps (else blocks of 4096 bytes).
  std::vector<OdUInt32> blockSizes;
};

struct OdDbModelerReference
{
  OdInt32 first = 0, second = 0;
  OdDbObjectId id;  // a hard pointer
};

// One ACIS data set in DWG: a flag for none, a spare flag, the format (1 SAT text blocks, 2 SAB
// bytes) and the data. Damaged input gives eObjectImproperlyRead or eInvalidInput.
OdResult odDbReadAcisBlock(OdDbDwgFiler* filer, OdDbAcisBlock& block);
void odDbWriteAcisBlock(OdDbDwgFiler* filer, const OdDbAcisBlock& block);
// SAT text in DXF: its lines in groups 1 and 3 (70 skipped), read up to the first other group.
void odDbReadDxfSatText(OdDbDxfFiler* filer, OdDbAcisBlock& body);
void odDbWriteDxfSatText(OdDbDxfFiler* filer, const std::string& text);
// The ACIS version the data's header names: the number that starts SAT text, the four bytes
// (little-endian) after the signature "ACIS BinaryFile" of SAB; 0 when the header names none.
int odDbAcisHeaderVersion(const OdDbAcisBlock& body);

class OdModelerGeometryCreator;
// The solid modeler's creator service, its object held in holder; null when no modeler is
// loaded.
const OdModelerGeometryCreator* odDbModelerCreator(OdRxObjectPtr& holder);

// The solid modeler's body of one ACIS data set (SAT text or SAB bytes); null with the reason
// when no modeler is loaded or the data does not read.
OdModelerGeometryPtr odDbModelerFromAcis(const std::string& data, std::string& reason);

class OdDbModelerGeometryImpl : public OdDbEntityImpl
{
public:
  // Identity transform, index -1, empty list and flag false in the cached record; the other
  // caches emptied and the cached object released.
  void resetCaches();

  // The modeler part of the DWG record (after the entity's fields) and the subclass
  // "AcDbModelerGeometry" of DXF.
  OdResult readDwgModeler(OdDbDwgFiler* filer, const OdDbObject* owner);
  void writeDwgModeler(OdDbDwgFiler* filer, const OdDbObject* owner) const;
  OdResult readDxfModeler(OdDbDxfFiler* filer, const OdDbObject* owner);
  void writeDxfModeler(OdDbDxfFiler* filer, const OdDbObject* owner) const;

  // The modeler body of the data, made by the modeler's creator on first use; null when the
  // entity holds no data, no modeler is there or the data does not read (modelerError says).
  OdModelerGeometry* modeler() const;
  const std::string& modelerError() const { return m_modelerError; }
  // Whether the modeler was asked for the body of the data held (reading and saving unchanged
  // data does not ask it).
  bool modelerAsked() const { return m_modelerTried; }
  // Replaces the data (the modeler body is made again on use) and drops the caches.
  void setAcisData(const OdDbAcisBlock& body);
  const OdDbAcisBlock& acisData() const { return m_body; }
  // No cached wireframe: nothing cached, no flag set, no edges body.
  void clearWireframe();
  // The reference point a file's wireframe gives a body that has none of its own: the middle
  // of the box of the SAT text's vertex points (the origin for SAB data or a body without
  // vertices). The modeler is not asked.
  OdGePoint3d standInReferencePoint() const;

  // Moves the body by the matrix: 147 for a singular matrix, 137 for one that is not uniformly
  // scaled and orthogonal (or has a perspective part), 144 when the modeler cannot move the
  // body or there is none for data that does not read (the entity then unchanged; reason
  // says why); 0 with nothing to do for an entity without data. On success the data is
  // written again in its own version and format (SAT when the body has no SAB form) and the
  // wireframe cached from the file is dropped: it showed the body where it was.
  OdResult transformBody(const OdGeMatrix3d& xform, std::string* reason = nullptr);

  // Changes the body into its union (0) or intersection (1) with other's, or into itself less
  // other's (2); other stays as it was. 5 for another code, no other, or either without data;
  // 144 when a body is missing for data that does not read; else the modeler's code (3 for
  // bodies it does not combine), the entity unchanged on failure. A result that holds nothing
  // leaves the entity without data. On success the data is the body written as SAT of its own
  // version and the caches are dropped.
  OdResult booleanBody(int operation, const OdDbModelerGeometryImpl* other, std::string* reason = nullptr);

  // The entity's explode: each face of its body an entity of its own with the entity's
  // properties (a planar face a region, a sphere's or a torus's a body, another face of a sheet
  // a surface, else a body); a region, and a body of one face, give their edges as curves
  // instead. 4 without a modeler body (no data, or data that does not read), 153 when the
  // modeler cannot copy the faces or nothing is drawn.
  OdResult explodeBody(const OdDbEntity* entity, OdArray<OdRxObjectPtr>& parts) const;

  // A new entity for the sub-entity of the body (a face as explode makes it, an edge as a
  // line, circle, arc, ellipse or spline, a vertex as a point) with the entity's properties; null
  // without a modeler body or for an id that names nothing the modeler hands out.
  OdSmartPtr<OdDbEntity> subentityEntity(const OdDbEntity* entity, const OdDbSubentId& id) const;

  // The paths of the sub-entities of the type that the selection marker picks (4 x index +
  // type, as the body is drawn), appended: each the containers (outermost first, when given)
  // and the entity's id, with the type and index; the modeler's code otherwise (28 without a
  // modeler body).
  OdResult subentPathsAtMarker(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker,
                               const OdDbObjectIdArray* containers, OdDbFullSubentPathArray& paths) const;
  // The markers of the path's face (its own, then its edges') or edge, appended.
  OdResult markersAtSubentPath(const OdDbFullSubentPath& path, OdArray<OdInt32>& markers) const;

  // The body drawn: its faces for a hidden-line or shaded view (with the drawing's FACETRES),
  // and for explode and proxy graphics when the host's "AcisSaveAsMode" is 0; else its edges
  // and, for display, its isolines (false without a modeler body).
  bool drawBody(OdGiWorldDraw* draw) const;
  // The body drawn for the graphics of a file of the version given: its faces when the host's
  // "AcisSaveAsMode" is 0, else (or without a database) its edges.
  bool drawBodyForVersion(OdGiWorldDraw* draw, int version) const;
  // The display's edges and isolines: the cached wires replayed when they were made for the
  // isoline counts (the entity's own pair, else the drawing's ISOLINES, 4 without a database),
  // else drawn by the modeler and recorded as the
  // cache when every call went into a wire.
  bool drawIsolinesCached(OdGiWorldDraw* draw, const OdModelerGeometry& body) const;
  // How the display draws the body's isolines: kDrawIsolines, with the drawing's ISOLINES both
  // ways, or kDrawIsolinePair (surfaces), with the entity's own counts that isolinePair gives.
  virtual unsigned drawingMode() const { return OdModelerGeometry::kDrawIsolines; }
  virtual bool isolinePair(OdInt32 pair[2]) const { return false; }
  // Replays the cached wires when they serve the isoline count: made for it, and either made by
  // this display or read from a file for an entity not of a true colour. Once the entity's
  // colour changed, every wire (and silhouette) takes the new colour.
  bool drawCachedWires(OdGiWorldDraw* draw, const OdInt32 isolines[2]) const;
  // Whether the entity (a 3D solid or a body with a modeler body) shows silhouettes in the
  // draw: a display or hidden-line view of a drawing with DISPSILH on.
  bool silhouettesShown(const OdDbEntity* entity, const OdGiCommonDraw* draw) const;
  // The silhouettes for the viewport: the cache's entry replayed when it was made for the
  // viewport's view, else drawn by the modeler and recorded as the viewport's entry (kept when
  // every call went into a wire).
  void drawSilhouettes(OdGiViewportDraw* draw) const;
  bool replaySilhouette(OdGiViewportDraw* draw) const;

  // Draws the wires through the context, each with its colour and sub-entity marker (the
  // context's true colour restored after); a wire of an edge curve draws that curve of the
  // edges body (a NURBS curve or an elliptical arc) when it has one at its index.
  void replayWires(OdGiCommonDraw* draw, const wrWireArray& wires) const;

  // What stands for the entity in a file of the version: for R12 and older the reference of an
  // anonymous block of its wire form (its one part when it has one); null for later versions
  // and for an entity without a wire form.
  OdDbObjectPtr decomposeForVersion(OdDbEntity* entity, int version) const;

  // Before a save as R12, which has none of these entities: the entity gives way to a block of
  // its wire form (decomposeForVersion), or is left out (with a warning) when it has none.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

  // The data to file for the ACIS version and format a file asks (version 0: as held). The
  // body's own version serves when the modeler cannot write the one asked; data that does
  // not read goes as it was read. False when nothing of the format can be given; note says
  // how the data went when not as asked.
  bool acisFor(int version, bool binary, bool otherFormatToo, OdDbAcisBlock& out, std::string& note) const;

  OdGeMatrix3d m_cachedTransform;           // identity when nothing is cached
  OdInt32 m_cachedIndex = -1;
  OdArray<OdInt32> m_cachedList;
  bool m_cachedRecordValid = false;
  OdArray<OdInt32> m_secondCache;
  OdRxObjectPtr m_pCachedObject;            // one reference held
  OdArray<double> m_cachedArray;
  bool m_cacheFlag = false;

  // The wireframe cached in the file beside the body (the presence flags as read: a file may
  // set them for nothing).
  bool m_wireframePresent = false;
  bool m_wiresPresent = false;
  bool m_hasReferencePoint = false;
  OdGePoint3d m_referencePoint;
  mutable OdInt32 m_isolines = -1;
  // With the entity's own counts, the V count the wires were made with (m_isolines the U
  // count); -1 otherwise, and for wires read from a file, which serve the drawing's ISOLINES.
  mutable OdInt32 m_isolinesV = -1;
  mutable wrWireArray m_wires;
  // The wires carry the colours they were drawn with (false for wires read from a file), and
  // the entity colour then in force.
  mutable bool m_wireColoursApplied = false;
  mutable OdUInt32 m_wiresEntityColor = 0;
  mutable wrSilhouetteCache m_silhouettes;  // numbered by viewport order when written
  // The body whose edge curves the wires of kind 4 name, read with them; dropped when the
  // display records wires that name the body's own edges.
  mutable OdDbAcisBlock m_edgesBody;
  OdArray<OdDbModelerReference> m_references;

private:
  OdDbAcisBlock m_body;
  mutable OdModelerGeometryPtr m_modeler;
  mutable bool m_modelerTried = false;
  mutable std::string m_modelerError;
  // The curves of the edges body, made on the first replay that needs them, or the body's own
  // when the display recorded them.
  mutable std::vector<std::shared_ptr<OdGeCurve3d>> m_edgeCurves;

  void replayEdgeCurve(OdGiGeometry& geometry, const wrWire& wire) const;
};

// The drawing of a modeler entity (its wire form) and its stand-in for R12.
// The explode of a modeler entity into its faces or curves, and the entity of one of its
// sub-entities.
#define ODDB_DEFINE_MODELER_EXPLODE(Class)                                                    \
  OdResult Class::subExplode(OdRxObjectPtrArray& entitySet) const                             \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    return readImpl(this)->explodeBody(this, entitySet);                                      \
  }                                                                                           \
  OdDbEntityPtr Class::subSubentPtr(const OdDbFullSubentPath& subPath) const                  \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    return readImpl(this)->subentityEntity(this, subPath.subentId());                         \
  }

// The sub-entity paths and selection markers of a modeler entity; CONTAINERS is the id path the
// paths start with (the caller's, or null for the entity's id alone).
#define ODDB_DEFINE_MODELER_MARKERS(Class, CONTAINERS)                                        \
  OdResult Class::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,        \
                                              const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,        \
                                              const OdDbObjectIdArray* entAndInsertStack) const                 \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    (void)entAndInsertStack;                                                                  \
    return readImpl(this)->subentPathsAtMarker(this, type, gsMark, CONTAINERS, subentPaths);  \
  }                                                                                           \
  OdResult Class::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    return readImpl(this)->markersAtSubentPath(subPath, gsMarkers);                           \
  }

// The transform of a modeler entity: its body, then on success its extended data.
#define ODDB_DEFINE_MODELER_TRANSFORM(Class)                                                  \
  OdResult Class::subTransformBy(const OdGeMatrix3d& xform)                                   \
  {                                                                                           \
    const OdResult result = writeImpl(this)->transformBody(xform);                            \
    if (result == eOk) xDataTransformBy(xform);                                               \
    return result;                                                                            \
  }

#define ODDB_DEFINE_MODELER_DRAW(Class)                                                       \
  bool Class::subWorldDraw(OdGiWorldDraw* worldDraw) const                                    \
  {                                                                                           \
    readImpl(this)->drawBody(worldDraw);                                                      \
    return !readImpl(this)->silhouettesShown(this, worldDraw);                                \
  }                                                                                           \
  OdDbObjectPtr Class::decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) \
  {                                                                                           \
    replaceId = OdDbObjectId();                                                               \
    exchangeXData = false;                                                                    \
    return readImpl(this)->decomposeForVersion(this, version);                                \
  }

// The graphics of a modeler entity for an older file.
#define ODDB_DEFINE_MODELER_DRAW_FOR_VERSION(Class)                                           \
  void Class::saveAs(OdGiWorldDraw* worldDraw, int version) const                             \
  {                                                                                           \
    assertReadEnabled();                                                                      \
    readImpl(this)->drawBodyForVersion(worldDraw, version);                                   \
  }

// The filing of a class whose fields are the modeler part alone: the entity's part, then the
// modeler's (DXF from release 13 on; an R12 save replaces the entity before it is written).
#define ODDB_DEFINE_MODELER_FILING(Class)                                   \
  OdResult Class::readDwgFields(OdDbDwgFiler* filer)                        \
  {                                                                         \
    const OdResult result = OdDbEntity::readDwgFields(filer);               \
    if (result != eOk) return result;                                       \
    return implOf(this)->readDwgModeler(filer, this);                       \
  }                                                                         \
  void Class::writeDwgFields(OdDbDwgFiler* filer) const                     \
  {                                                                         \
    OdDbEntity::writeDwgFields(filer);                                      \
    readImpl(this)->writeDwgModeler(filer, this);                           \
  }                                                                         \
  OdResult Class::readDxfFields(OdDbDxfFiler* filer)                        \
  {                                                                         \
    const OdResult result = OdDbEntity::readDxfFields(filer);               \
    if (result != eOk) return result;                                       \
    return implOf(this)->readDxfModeler(filer, this);                       \
  }                                                                         \
  void Class::writeDxfFields(OdDbDxfFiler* filer) const                     \
  {                                                                         \
    OdDbEntity::writeDxfFields(filer);                                      \
    readImpl(this)->writeDxfModeler(filer, this);                           \
  }

// The viewport draw of a modeler entity: its silhouettes for the viewport's view.
#define ODDB_DEFINE_MODELER_VIEWPORT_DRAW(Class)                                              \
  void Class::subViewportDraw(OdGiViewportDraw* viewportDraw) const                           \
  {                                                                                           \
    readImpl(this)->drawSilhouettes(viewportDraw);                                            \
  }
