// OdDimRecomputor: the base of the per-kind dimension recomputors: the data every dimension
// kind shares, read from and written back to the dimension, typed access to the dimension
// variables of the working record, the measurement text, and the entity builders (extension
// and dimension lines, arrowheads, the text and its frames) that the kinds' block builds use.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDimension;
class OdDbDimStyleTableRecord;
class OdDbEntity;
class OdDbLine;
class OdDbMText;
class OdDbObjectContextData;
class OdRecomputorEngine;
class OdAngularRecomputorEngine;
struct OdGePoint2d;
class OdGeExtents3d;

typedef OdArray<OdSmartPtr<OdDbEntity>> OdDbEntityPtrArray;

class OdDimRecomputor : public OdRxObject
{
public:
  OdDimRecomputor();
  ~OdDimRecomputor() override;

  // Reads the common data of the dimension (and of the context data when given; no kind of
  // context data is read yet). Each kind reads its own points after this part.
  virtual void getDimParams(const OdDbDimension* dimension, const OdDbObjectContextData* context);
  // Writes the text position back (world coordinates).
  virtual void setDimParams(OdDbDimension* dimension, OdDbObjectContextData* context) const;
  // Appends the block's entities in drawing order; they are in the dimension's plane.
  virtual void buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record) = 0;
  virtual void preprocessDimPoints(OdDbDimStyleTableRecord* record) = 0;
  virtual void updateMeasurement(OdDbDimStyleTableRecord* record) = 0;
  // The whole text: user text with "<>" and "[]", primary and alternate values, tolerances.
  // The first "\X" becomes "\P" unless the kind keeps it (linear dimensions).
  virtual void formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const;
  virtual int dimTypeCode() const = 0;
  // One number in a unit format (1 scientific ... 7 fractional unstacked; others empty).
  virtual void formatValue(OdString& result, double value, int unit, int precision, double roundOff,
                           int zeroSuppression, OdChar separator, int fractionFormat, bool slashed,
                           bool unstacked, double fractionFactor) const;
  // One value with its tolerance or limits and the DIMPOST-like template.
  virtual void formatMeasurement(OdString& result, bool limits, bool tolerance, double value, int unit,
                                 double lower, double upper, int toleranceZeros, double dimtfac,
                                 int tolerancePrecision, double roundOff, OdChar separator, int fractionFormat,
                                 double textHeight, int zeroSuppression, int precision,
                                 const OdString& templ) const;

  void setMeasurement(double value) { m_dMeasurement = value; }
  double measurement() const { return m_dMeasurement; }
  void setUserText(const OdString& text) { m_dimText = text; }
  const OdGePoint3d& textPosition() const { return m_textPosition; }
  const OdGeVector3d& normal() const { return m_normal; }
  OdDbDatabase* database() const { return m_pDb; }

  // The dimension variables of the working record; the nine lengths DIMASZ, DIMCEN, DIMDLE,
  // DIMEXE, DIMEXO, DIMGAP, DIMTSZ, DIMTXT and DIMFXL come multiplied by its DIMSCALE.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  static Type name(const OdDbDimStyleTableRecord* record);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // Rounding and the number forms the formats share.
  static double roundValue(double value, double roundOff, int precision);
  static void formatDecimal(OdString& result, bool suppressLeading, bool suppressTrailing, int precision,
                            double value, double roundOff, OdChar separator);
  static void formatScientific(OdString& result, int precision, double value, double roundOff);
  static void formatFraction(OdString& result, int precision, double value, double roundOff, int fractionFormat,
                             bool slashed, bool unstacked, double factor);
  static void formatArchitectural(OdString& result, int precision, double value, double roundOff,
                                  int fractionFormat, bool slashed, bool unstacked, bool suppressZeroFeet,
                                  bool suppressZeroInches, double factor);
  static void splitFraction(double value, int& whole, int& numerator, int& denominator, int precision);

  // Whether the arrowhead block takes no room on the dimension line ("_None", "_Oblique",
  // "_ArchTick", "_DotSmall", "_Integral", "_Small", any case); null (closed filled) is not.
  static bool isTickArrowhead(const OdDbObjectId& block);
  // The crossings of the 2D segment with the box's sides, each point once.
  static void intersectSegmentWithBox(const OdGePoint2d& start, const OdGePoint2d& end, const OdGeExtents3d& box,
                                      OdArray<OdGePoint2d>& points);

protected:
  // The entity builders; each appends what it makes to the array.
  void makeExtensionLine(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint, OdDbEntityPtrArray& entities,
                         const OdDbDimStyleTableRecord* record, double extra, const OdGeVector3d& fallback,
                         double oblique) const;
  void makeExtensionLine1(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint, OdDbEntityPtrArray& entities,
                          const OdDbDimStyleTableRecord* record, double extra) const;
  void makeExtensionLine2(const OdGePoint3d& origin, const OdGePoint3d& dimLinePoint, OdDbEntityPtrArray& entities,
                          const OdDbDimStyleTableRecord* record, double extra) const;
  void makeArrowhead(const OdGePoint3d& tip, const OdGeVector3d& direction, OdDbEntityPtrArray& entities,
                     const OdDbDimStyleTableRecord* record, const OdDbObjectId& block) const;
  void makeArrowhead1(const OdGePoint3d& tip, const OdGeVector3d& direction, OdDbEntityPtrArray& entities,
                      const OdDbDimStyleTableRecord* record) const;
  void makeArrowhead2(const OdGePoint3d& tip, const OdGeVector3d& direction, OdDbEntityPtrArray& entities,
                      const OdDbDimStyleTableRecord* record) const;
  void makeDimLineSegment(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd, OdDbEntityPtrArray& entities,
                          const OdDbDimStyleTableRecord* record) const;
  void makeDimLine(const OdGePoint3d& end1, const OdGePoint3d& end2, OdDbEntityPtrArray& entities,
                   const OdDbDimStyleTableRecord* record) const;
  void makeDimLine1(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd, OdDbEntityPtrArray& entities,
                    const OdDbDimStyleTableRecord* record) const;
  void makeDimLine2(const OdGePoint3d& farEnd, const OdGePoint3d& arrowEnd, OdDbEntityPtrArray& entities,
                    const OdDbDimStyleTableRecord* record) const;
  // A line of the colour, lineweight and linetype, with the dimension's linetype scale.
  OdSmartPtr<OdDbLine> newLine(const OdGePoint3d& start, const OdGePoint3d& end, const OdCmColor& color,
                               OdInt16 lineWeight, const OdDbObjectId& linetype) const;
  // A line of DIMCLRD, DIMLWD, DIMLTYPE and the dimension's linetype scale.
  void addDimLine(const OdGePoint3d& start, const OdGePoint3d& end, OdDbEntityPtrArray& entities,
                  const OdDbDimStyleTableRecord* record) const;
  // The same with the dimension's own linetype (text frames).
  void addFrameLine(const OdGePoint3d& start, const OdGePoint3d& end, OdDbEntityPtrArray& entities,
                    const OdDbDimStyleTableRecord* record) const;
  // A new MText with the dimension text's properties (style, colour, height, attachment 5,
  // spacing, lineweight, background).
  void initMText(OdSmartPtr<OdDbMText>& text, const OdDbDimStyleTableRecord* record) const;
  // The dimension's text at the text position; none for a user text of one blank.
  void createDimText(OdSmartPtr<OdDbMText>& text, const OdDbDimStyleTableRecord* record) const;
  void createInspectionTexts(OdSmartPtr<OdDbMText>& label, OdSmartPtr<OdDbMText>& rate,
                             const OdDbDimStyleTableRecord* record) const;
  // Four lines around the text when DIMGAP is negative.
  void makeTextFrame(const OdDbDimStyleTableRecord* record, OdDbMText* text, OdDbEntityPtrArray& entities) const;
  // The inspection frame flags (label shown, rate shown, framed) into the engine.
  void passInspectionFrame(OdRecomputorEngine& engine) const;
  // The frame of an inspection dimension; places the label, value and rate through the engine.
  void makeInspectionFrame(OdRecomputorEngine& engine, const OdDbDimStyleTableRecord* record,
                           OdDbEntityPtrArray& entities) const;
  // Appends the value, label and rate texts of an inspection dimension (those that exist) at
  // the engine's text centre, label and rate points; the label and rate, and the value when
  // asked, read along the engine's text direction.
  void appendInspectionTexts(const OdRecomputorEngine& engine, OdDbMText* text, OdDbMText* label, OdDbMText* rate,
                             bool valueDirection, OdDbEntityPtrArray& entities) const;
  // The extension arc of a radius kind: DIMLWE, DIMCLRE, the dimension-line linetype and the
  // dimension's linetype scale; an angle beyond one turn is taken back by one.
  void addExtensionArc(const OdGePoint3d& center, double radius, double start, double end,
                       OdDbEntityPtrArray& entities, const OdDbDimStyleTableRecord* record) const;
  // The texts of the block: for an inspection dimension the frame and its three texts with the
  // value at the point (the engine's text points are kept); otherwise the text and, for a
  // negative DIMGAP, its frame.
  void appendDimTexts(OdRecomputorEngine& engine, const OdGePoint3d& at, OdDbMText* text, OdDbMText* label,
                      OdDbMText* rate, const OdDbDimStyleTableRecord* record, OdDbEntityPtrArray& entities) const;
  // The parts angular and arc length blocks share: the arrowhead fit lengths and text flags
  // into the engine; an arc of the dimension line about the engine's centre; the leader and
  // the line to moved text; the arrowhead sides, stubs and whether the dimension arc is drawn
  // (stubs dropped by DIMSD1/DIMSD2 when asked; user-placed text with DIMTMOVE 2 keeping the
  // arc when asked); the dimension arc in its pieces (DIMSD1/DIMSD2 cleared for outside text,
  // for default text only when asked).
  // The text of an angular or arc length block at the user's place or its default one
  // (measured, turned by a rotation of its own, moved by DIMTMOVE); the arc length kind keeps
  // the text-inside flag of user-placed text and lets the arrowheads make way for it.
  void placeAngularText(OdAngularRecomputorEngine& engine, OdDbMText* text, OdDbMText* label, OdDbMText* rate,
                        const OdDbDimStyleTableRecord* record, bool arcLength);
  void passAngularArrowParams(OdAngularRecomputorEngine& engine, const OdDbDimStyleTableRecord* record) const;
  void addEngineArc(const OdAngularRecomputorEngine& engine, double start, double end, OdDbEntityPtrArray& entities,
                    const OdDbDimStyleTableRecord* record) const;
  void addEngineLeader(const OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                       const OdDbDimStyleTableRecord* record) const;
  bool prepareAngularArcs(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                          const OdDbDimStyleTableRecord* record, bool suppressStubs, bool userTextKeepsArc) const;
  void addAngularArcs(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                      OdDbDimStyleTableRecord* record, bool skipArc, bool onlyForDefaultText) const;
  OdDbObjectId defpointsLayerId() const;
  // The X and Y axes turned by minus the horizontal rotation.
  void horizontalAxes(OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  // A definition point (colour by block, on "Defpoints").
  void addDefPoint(const OdGePoint3d& point, OdDbEntityPtrArray& entities) const;
  // The "\X" to "\P" step of the kinds that show the second line as a paragraph.
  static void breakFirstX(OdString& text);

  double m_dMeasurement = 0.0;
  OdString m_dimText;
  OdDbObjectId m_linetypeId;
  double m_dLinetypeScale = 0.0;
  OdInt16 m_lineWeight = 0;
  OdGeVector3d m_normal;
  OdGePoint3d m_dimLinePoint;
  bool m_bUserTextPosition = false;
  OdGePoint3d m_textPosition;
  double m_dHorizontalRotation = 0.0;
  double m_dTextRotation = 0.0;
  OdDbDatabase* m_pDb = nullptr;  // borrowed
  double m_dDimlfac = 0.0;
  bool m_bDimtaln = false;
  OdInt32 m_lineSpacingStyle = 0;
  double m_dLineSpacingFactor = 0.0;
  OdInt32 m_attachmentPoint = 0;
  OdInt16 m_dimtfill = 0;
  OdCmColor m_dimtfillclr;
  bool m_bDimfxlon = false;
  double m_dDimfxl = 0.0;
  OdDbObjectId m_dimltype;
  OdDbObjectId m_dimltex1;
  OdDbObjectId m_dimltex2;
  bool m_bFlipArrow1 = false;
  bool m_bFlipArrow2 = false;
  bool m_bInspection = false;
  OdInt32 m_inspectionFrame = 0;
  OdString m_inspectionLabel;
  OdString m_inspectionRate;
  bool m_bHasContextData = false;
};
typedef OdSmartPtr<OdDimRecomputor> OdDimRecomputorPtr;
