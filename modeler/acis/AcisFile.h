// ACIS::File: the in-memory model of one SAT (text) or SAB (binary) data set: the header, the
// records in order with their references resolved, and the sub-entity numbering of faces,
// edges and vertices. A data set read is kept token by token, so that writing it in its own
// version and format gives back the bytes that were read, and records of classes the model
// does not know travel along unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "modeler/acis/AcisEntity.h"
#include "modeler/acis/AcisToken.h"
#include "modeler/acis/OdIBrFile.h"

class OdGeCurve3d;

class OdGeCurve3d;
class OdGePoint3d;

namespace ACIS {

struct CurveGeometry;
struct SurfaceGeometry;
class FieldCursor;
class TokenWriter;

class File : public OdIBrFile
{
public:
  // The format-and-version word: low 24 bits the ACIS version, then the format.
  static const std::uint32_t kVersionMask = 0xFFFFFF;
  static const std::uint32_t kSat = 0x1000000;
  static const std::uint32_t kSab = 0x2000000;
  static const std::uint32_t kNumbered = 0x80000000u;

  File();
  ~File() override;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads a data set (the File is cleared first). On success the word gets the format bit and
  // the version. With singleBody, a second body fails the read. On failure the File is
  // cleared, false is answered and lastError tells why; the input is never changed. Less
  // than 15 bytes read as an empty File with success and no word.
  bool read(const void* data, std::size_t size, std::uint32_t* word = nullptr, bool singleBody = false);
  // Writes the model as the word asks (version 0: the File's own; kSab: binary; kNumbered: a
  // record number in front of every SAT record). In the version and format read, and with
  // kNumbered when the data set was numbered, an unedited File gives back the bytes read. Other versions or
  // formats fail with code 3 (not supported) for now. False with lastError on failure.
  bool write(std::string& out, std::uint32_t word = 0) const;

  // One File per body when the File holds two bodies or more (each with the records its body
  // reaches, in the version and format read, the references renumbered); nothing (and true)
  // for a File of one body. False with lastError when a part does not read.
  bool splitBodies(std::vector<std::unique_ptr<File>>& parts) const;
  // A new File with a copy of the body and what it reaches (other bodies left out); null
  // with lastError when the body is not one of this File's or the copy does not read.
  std::unique_ptr<File> extractBody(const Entity* body) const;
  // One File per lump when the first body holds two lumps or more: each a copy of the body
  // (its transform and attributes) with that lump alone, the body's wires going with the first,
  // in the version and format read; nothing (and true) for a body of one lump or none. False
  // with lastError when a copy does not read.
  bool splitLumps(std::vector<std::unique_ptr<File>>& parts) const;
  // A new File of one body made of a copy of the face alone (its loops, coedges, edges,
  // vertices, geometry and attributes; no partner outside it), double-sided; null with
  // lastError as above.
  std::unique_ptr<File> extractFace(const Entity* face) const;
  // The face's sidedness (a double-sided face is written with its containment "out"); false
  // with lastError for an entity that is no face of this File or a File not read from data.
  // The model is read again, so entity pointers taken before are no longer valid.
  bool setFaceDoubleSided(const Entity* face, bool doubleSided);
  // setFaceDoubleSided for every face in sub-entity order.
  bool setAllFacesDoubleSided(bool doubleSided);
  // The face of that sub-entity number copied as above; false for a kind other than 1 (face)
  // or a number that names no face.
  bool extractFaceBySubNumber(int kind, std::int64_t number, std::unique_ptr<File>& out) const;
  // Takes the model apart: the curves of the edges of its wires (an edge without a curve gives
  // its start vertex's point instead); then, when there are none and the model has one face,
  // the curves (or start points) of that face's edges loop by loop, or the face copied alone
  // (extractFace) when it has no loop; otherwise every face copied alone, in sub-entity
  // order. The outputs are appended to, in that order. False with lastError when an edge's curve
  // is one the model does not evaluate or a face copy does not read (what could be made is
  // appended still).
  bool explode(std::vector<std::unique_ptr<File>>& files, std::vector<std::unique_ptr<OdGeCurve3d>>& curves,
               std::vector<OdGePoint3d>& points) const;
  // Makes this File hold its own records and those of every File given, in this File's
  // version and format (each brought to it first), as one data set with the bodies first;
  // the others are not changed. False with lastError when one cannot be brought to this
  // version or the whole does not read (this File then as it was).
  bool merge(const std::vector<const File*>& files);

  // Whether the curve and surface records of the data sets read and written from now on carry
  // one integer (their geometry count) after their head; off at first. A File keeps the form
  // it was read in: written with the setting changed, its data set is written field by field.
  void setGeometryCounts(bool present) { m_geometryCounts = present; }
  bool geometryCounts() const { return m_geometryCounts; }
  // The form of the data set read.
  bool readWithGeometryCounts() const { return m_readGeometryCounts; }
  // Whether a record is a curve or surface record (one that may carry a geometry count).
  static bool hasGeometryCount(const Entity& entity);

  // The code (ABException) and text of the last failure; 0 after a success.
  int lastErrorCode() const { return m_errorCode; }
  const std::string& lastError() const { return m_error; }

  void clear();

  // Header counts and record.
  std::int32_t version() const { return m_version; }
  std::int32_t recordCount() const { return m_recordCount; }
  std::int32_t bodyCount() const { return m_bodyCount; }
  std::int32_t flags() const { return m_flags; }
  bool isBinary() const { return m_binary; }
  const std::string& productId() const { return m_productId; }
  const std::string& acisVersion() const { return m_acisVersion; }
  const std::string& date() const { return m_date; }
  double unitScale() const { return m_unitScale; }
  // The unit scale the next write gives its header (1.0 metric, 25.4 imperial drawings, -1 no
  // unit given); a scale that is neither a finite positive number nor -1 is refused with false.
  bool setUnitScale(double scale);
  double absTolerance() const { return m_absTolerance; }
  double normalTolerance() const { return m_normalTolerance; }
  // Whether the data set carried a record number in front of every record.
  bool numbered() const { return m_numbered; }

  // The entities in list order (a read File starts with an asmheader, then its bodies).
  std::size_t entityCount() const { return m_entities.size(); }
  // The entity at the position; null for a negative position or one at or past the end.
  Entity* entityAt(std::int64_t position) const;
  Entity* firstBody() const;
  // The record read with that record number; null for none.
  Entity* entityByReadNumber(std::int32_t number) const
  {
    return number >= 0 && std::size_t(number) < m_byReadNumber.size() ? m_byReadNumber[std::size_t(number)] : nullptr;
  }

  // The tokens of the data set and their bytes (a SAB token starts with its tag).
  const std::vector<Token>& tokens() const { return m_tokens; }
  std::string tokenBytes(const Token& token) const;
  // The record number a reference token holds (-1 for none).
  std::int32_t refIndex(const Token& token) const;

  // Sub-entity lists: faces (kind 1), edges (2), vertices (3) of the first body, numbered
  // from 1 in walking order; entityBySubNumber answers null for any kind or number that
  // names nothing.
  void rebuildSubentityLists();
  Entity* entityBySubNumber(int kind, std::int64_t number) const;
  std::size_t subentityCount(int kind) const;
  // 0 no body, 1 wire body, 2 closed solid, 3 region, 4 open (sheet) body.
  int classifyModel() const;
  // A vertex's position (through its point); false without one.
  static bool vertexPosition(const Entity* vertex, double xyz[3]);

  // The B-rep query interfaces. The File is its own OdIBrFile; each body, lump, shell, face,
  // loop, coedge, edge and vertex has one interface object, made when first asked for and
  // kept until the File is cleared or read again (not safe for queries from two threads).
  OdIBrFile* owningBrFile() const override;
  bool secondFlagQuery() const override;
  int subentityMarker(int& kind, std::int32_t& number) const override;
  OdIBrComplex* nextComplex(OdIBrComplex* first, OdIBrComplex*& cursor) const override;
  void nextEdge(OdIBrEdge* first, OdIBrEdge*& cursor) const override;
  void nextFace(OdIBrFace* first, OdIBrFace*& cursor) const override;
  OdIBrShell* nextShell(OdIBrShell* first, OdIBrShell*& cursor) const override;
  OdIBrVertex* nextVertex(OdIBrVertex* first, OdIBrVertex*& cursor) const override;
  OdIBrBrep* nextBrep(OdIBrBrep* first, OdIBrBrep*& cursor) const override;
  OdIBrEntity* brEntityBySubNumber(int kind, std::int64_t number) const override;
  // The interface of a topology entity of this File (none for other records or none given),
  // and the entity of an interface of this File (none for any other).
  OdIBrEntity* brEntity(const Entity* entity) const;
  Entity* entityOf(const OdIBrEntity* entity) const;

  // Geometry records as values: false for none or a record of another category; a curve or
  // surface the model does not evaluate answers true with only its kind.
  bool curveGeometry(const Entity* curve, CurveGeometry& out) const;
  bool surfaceGeometry(const Entity* surface, SurfaceGeometry& out) const;
  // A transform record's matrix, row by row (axes in columns 0 to 2 times the scale,
  // translation in column 3); false for none or another record.
  bool transformMatrix(const Entity* transform, double matrix[16]) const;

  // The primitive solids: each fills the File (cleared first) with one body, as reading its
  // version-700 SAT data set gives it; false with lastError when the data set does not read
  // (the File then empty). A box spans [-a/2, a/2] x [-b/2, b/2] x [-c/2, c/2]; a wedge is the
  // part of that box where x / a + z / c <= 0; a frustum of height a has the bottom radii b
  // (x) and c (y) and the top x radius d (a cone when |d| <= 1e-6); a sphere and a torus lie
  // about the origin (a torus's radii that make no torus, or a negative minor radius, are
  // refused with code 4 and leave the File as it was). Every face and edge of the box, wedge,
  // frustum, cone and sphere carries a colour attribute (ByLayer).
  bool buildSphere(double radius);
  bool buildBox(double a, double b, double c);
  bool buildWedge(double a, double b, double c);
  bool buildFrustum(double a, double b, double c, double d);
  bool buildTorus(double major, double minor);
  // Reads a data set of one body from SAT text (a second body fails).
  bool buildFromSat(const std::string& text);
  // Fills the File (cleared first) with a region: one double-sided face on the plane of the
  // curves (line segments, circular and elliptical arcs, NURBS curves of the geometry library,
  // in order, each ending where the next starts, the last where the first starts), bounded by
  // the plane parameters of points sampled along them, with one edge per curve. False with
  // lastError, the File empty, for curves not in one plane (code 2) or of another kind.
  bool buildRegion(const std::vector<const OdGeCurve3d*>& curves);

  // The attributes on an entity's chain, in order: the first one, and the one after an
  // attribute (none at the end of the chain or for a record that is not an attribute).
  const Entity* firstAttribute(const Entity* owner) const { return owner ? owner->attrib : nullptr; }
  const Entity* nextAttribute(const Entity* attribute) const;
  // The first attribute of the class (registry key) on the entity's chain; none without one.
  const Entity* findAttribute(const Entity* owner, const char* registryKey) const;
  // The numbers of a record whose fields the model lists, in field order: its integers,
  // reals and enumeration values (references, logicals, strings and positions left out);
  // false for a record without a field list.
  bool recordNumbers(const Entity* record, std::vector<double>& numbers) const;

  // The sub-type block numbered number (sub-types written in full are numbered from 0 in the
  // order of their "{" in the data set; a "ref" names one by its number): the record that holds
  // it and the index of its "{" token; false for a number that names none.
  bool subtypeAt(std::int32_t number, const Entity** record, std::uint32_t* token) const;
  // How many sub-types written in full open before the token (an index into the tokens).
  std::int32_t subtypesBefore(std::uint32_t token) const;
  // The name of the sub-type whose "{" is the token; the token of the numbered sub-type's "}".
  std::string subtypeName(std::uint32_t token) const;
  std::uint32_t subtypeEnd(std::int32_t number) const;

  // Deletes every material mapper, material or colour attribute (index, true colour and RGB
  // colour) that has an owner, the owners' attribute chains closed over the gap; the other
  // records keep their order, references and sub-entity numbers. True when done (also with
  // nothing to remove); false with lastError when the File was not read or the result does not
  // read (the File then as it was).
  bool removeMaterialMappers();
  bool removeMaterials();
  bool removeColours();

  // Colour kinds of the colour editing: 1 colour index, 2 true colour, 4 RGB colour.
  // Every face and edge: the first colour attribute of each kind in kinds takes the colour (an
  // RGB one the true colour's components), a missing one is added at the end of the chain, and
  // the others are deleted; with onlyUncoloured a face or edge that has a colour index or true
  // colour is left alone. True when done; false with lastError when the File was not read or
  // the result does not read (the File then as it was).
  bool setColourAll(std::uint32_t trueColour, std::uint16_t colourIndex, int kinds, bool onlyUncoloured);
  // The same for one face or edge (a face's first loop's edges as well), the other colour
  // attributes kept; false for an entity that is neither.
  bool setColour(const Entity* entity, std::uint32_t trueColour, std::uint16_t colourIndex, int kinds, bool onlyUncoloured);
  // Each face or edge of the list alone (not a face's edges) takes its own colour as setColour
  // gives it, all in one edit of the model; false as setColour says.
  bool setColoursOf(const std::vector<std::pair<const Entity*, std::uint32_t>>& colours, std::uint16_t colourIndex, int kinds);
  // The face with that sub-entity number (kind 1 only) gets a new material (its id in two
  // halves) or material mapper (settings and a 4x4 matrix by rows) at the end of its chain, its
  // old ones deleted; false for another kind or a number that names no face.
  bool setFaceMaterial(int kind, std::int64_t number, std::uint32_t idLow, std::uint32_t idHigh);
  bool setFaceMaterialMapper(int kind, std::int64_t number, const double matrix[16], std::uint8_t projection, std::uint8_t tiling,
                             std::uint8_t autoTransform);

  // The first coedge of a loop: where the walk along next from the loop's coedge closes on
  // itself (the loop's coedge for a sound ring); none when the walk ends.
  Entity* loopFirstCoedge(const Entity* loop) const;

private:
  friend struct BrAccess;
  struct BrState;
  BrState& brState() const;
  void clearBrep();
  mutable std::unique_ptr<BrState> m_br;
  friend class FileReader;
  friend class FieldCursor;
  void setEntityNumbersToPositions();
  bool writeConverted(std::string& out, std::int32_t version, bool binary, bool numbered) const;
  // Reads the SAT text of a built body (one body, no geometry counts whatever the setting,
  // which stays as it was).
  bool readBuilt(const std::string& text);
  // The fields of an intcurve record after its head, read at the cursor in the File's version
  // and written for version to (the approximation, surfaces, parameter curves, ranges and the
  // members' own fields; a member of another form or a sub-type by reference: code 8).
  void writeIntcurveConverted(FieldCursor& f, TokenWriter& w, const Entity& e, std::int32_t to) const;
  // The records marked in keep (all when null) in the version and format read, as read; with
  // a selection the header counts are made for it.
  // Changes made to the records while they are written as read: references given other
  // targets, and tokens given other bytes (with their separator), by token index.
  // Records appended after the others: an attribute (keyword, next, previous and owner, its
  // integers and then its reals), its links to records read or to other appended ones.
  struct Link
  {
    const Entity* entity = nullptr;
    std::int32_t appended = -1;
  };
  struct AppendedAttribute
  {
    std::string keyword;
    Link next, previous;
    const Entity* owner = nullptr;
    std::vector<std::int32_t> integers;
    std::vector<double> reals;
  };
  struct TokenEdits
  {
    std::map<std::uint32_t, const Entity*> refs;
    std::map<std::uint32_t, std::string> bytes;
    std::map<std::uint32_t, std::int32_t> toAppended;  // references given an appended record
    std::vector<AppendedAttribute> appended;
  };
  // The source header bytes from from to the end of the header record, the unit scale token
  // written anew when the scale was changed.
  void appendHeaderFrom(std::string& out, std::size_t from) const;
  // Edits giving the face the sidedness (and the containment a double-sided face holds).
  void sidednessEdit(const Entity& face, bool doubleSided, TokenEdits& edits) const;
  void writeAsRead(std::string& out, bool numbered, const std::vector<std::uint8_t>* keep, const TokenEdits* edits = nullptr) const;
  // The records marked in keep, as read, numbered from first on (the numbers of the kept
  // records given in numbers, -1 for the others); a reference to a record not kept is -1.
  void writeRecordsAsRead(std::string& out, const std::vector<std::int32_t>& numbers, bool numbered, const TokenEdits* edits) const;
  // What the entity reaches through its references, other bodies left out (and, with
  // faceOnly, shells, lumps, subshells, wires, other faces, coedge partners and edges' first
  // coedges), marked in keep. The records marked in stop (by position) are neither kept nor
  // walked through.
  void collectClosure(const Entity* start, bool faceOnly, std::vector<std::uint8_t>& keep,
                      const std::vector<std::uint8_t>* stop = nullptr) const;
  // The attributes of the classes (registry keys) removed as removeColours says.
  bool removeAttributes(std::initializer_list<const char*> keys);
  // The File written as read with the records of keep and the edits, then read again; false
  // with lastError when the result does not read (the File then as it was).
  bool rereadEdited(const std::vector<std::uint8_t>& keep, const TokenEdits& edits);
  // Whether the File can be edited (read from data); else false with lastError.
  bool editable() const;
  // The owner's attribute chain as edits: its first attribute and the next and previous
  // references of each attribute kept (keep) among chain, appended ones linked too.
  void relinkChain(const Entity* owner, const std::vector<Link>& chain, TokenEdits& edits) const;
  // A token of a record given the bytes of an integer or a real in the File's form (its
  // separator kept).
  std::string valueBytes(std::uint32_t token, bool real, double value) const;
  // The colour edits of one face or edge (see setColourAll), its removed attributes cleared in
  // keep.
  void colourEdits(const Entity* owner, std::uint32_t trueColour, std::uint16_t colourIndex, bool removeOthers, bool onlyUncoloured,
                   int kinds, std::vector<std::uint8_t>& keep, TokenEdits& edits) const;
  // The face numbered number (kind 1) given a new attribute of the class, its old ones deleted.
  bool replaceFaceAttribute(int kind, std::int64_t number, const char* key, const std::vector<std::int32_t>& integers,
                            const std::vector<double>& reals);
  // For every kept edge: a kept vertex of it without an edge, or whose edge is left out, is
  // given this edge (the first such edge of the list).
  void repairVertexEdges(const std::vector<std::uint8_t>& keep, TokenEdits& edits) const;
  // The index of the entity's token that refers to target (the first after its head); -1.
  std::int64_t refTokenTo(const Entity& e, const Entity* target) const;
  // The parameter of a point on a straight or elliptical curve record; false for other curves.
  bool curveParameter(const Entity& curve, const double point[3], double* t, bool* periodic) const;
  // An edge's start and end parameters from its curve and vertices (code 3 for a curve whose
  // parameters the model cannot compute).
  void edgeParameters(const Entity& edge, double* start, double* end) const;

  std::string m_source;      // the bytes read
  std::string m_ownText;     // bytes of tokens written anew
  std::vector<Token> m_tokens;
  std::vector<Entity*> m_byReadNumber;  // the records by the numbers they were read with
  std::vector<std::unique_ptr<Entity>> m_entities;
  std::uint32_t m_countsEnd = 0;    // source bytes up to the end of the header counts
  std::uint32_t m_headerEnd = 0;    // source bytes of the marker, header counts and header record
  std::uint32_t m_scaleBegin = 0, m_scaleEnd = 0;  // the unit scale token of the header (none: equal)
  std::uint32_t m_trailerBegin = 0; // source bytes from the end marker on
  bool m_addedAsmHeader = false;    // the asmheader at position 0 was not read
  bool m_binary = false;
  bool m_numbered = false;
  bool m_readFromData = false;
  bool m_geometryCounts = false;      // the setting for the next read and write
  bool m_readGeometryCounts = false;  // the form of the data set read

  std::int32_t m_version = 400;
  std::int32_t m_recordCount = 0;
  std::int32_t m_bodyCount = 1;
  std::int32_t m_flags = 0;
  std::string m_productId, m_acisVersion, m_date;
  double m_unitScale = 1.0;
  double m_readUnitScale = 1.0;  // the scale the header read holds
  double m_normalTolerance = 1e-10;
  double m_absTolerance = 1e-7;

  std::vector<std::int32_t> m_faceNumbers, m_edgeNumbers, m_vertexNumbers;
  // The sub-type blocks by number, made when first asked for.
  struct SubtypeAt
  {
    std::uint32_t token;
    std::uint32_t end;  // its "}"
    const Entity* record;
  };
  mutable std::vector<SubtypeAt> m_subtypes;
  void indexSubtypes() const;
  mutable bool m_subtypesIndexed = false;

  mutable int m_errorCode = 0;
  mutable std::string m_error;
};

}  // namespace ACIS
