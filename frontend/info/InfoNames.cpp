// The enumeration names of the drawing information report.
#include "frontend/info/InfoText.h"

namespace
{
struct Name
{
  int value;
  const char16_t* text;
};

// Describes one name array by pointer and length, since the arrays differ in size and a pointer
// alone has lost its count.
struct Table
{
  InfoEnum kind;
  // Points at one of the constant arrays below, which last as long as the program; nothing is
  // owned here.
  const Name* names;
  int count;
};

const Name kLineWeights[] = {{-3, u"kLnWtByLwDefault"}, {-2, u"kLnWtByBlock"}, {-1, u"kLnWtByLayer"},
                             {0, u"kLnWt000"},          {5, u"kLnWt005"},     {9, u"kLnWt009"},
                             {13, u"kLnWt013"},         {15, u"kLnWt015"},    {18, u"kLnWt018"},
                             {20, u"kLnWt020"},         {25, u"kLnWt025"},    {30, u"kLnWt030"},
                             {35, u"kLnWt035"},         {40, u"kLnWt040"},    {50, u"kLnWt050"},
                             {53, u"kLnWt053"},         {60, u"kLnWt060"},    {70, u"kLnWt070"},
                             {80, u"kLnWt080"},         {90, u"kLnWt090"},    {100, u"kLnWt100"},
                             {106, u"kLnWt106"},        {120, u"kLnWt120"},   {140, u"kLnWt140"},
                             {158, u"kLnWt158"},        {200, u"kLnWt200"},   {211, u"kLnWt211"}};
const Name kInsUnits[] = {{0, u"kUnitsUndefined"},   {1, u"kUnitsInches"},      {2, u"kUnitsFeet"},
                          {3, u"kUnitsMiles"},       {4, u"kUnitsMillimeters"}, {5, u"kUnitsCentimeters"},
                          {6, u"kUnitsMeters"},      {7, u"kUnitsKilometers"},  {8, u"kUnitsMicroinches"},
                          {9, u"kUnitsMils"},        {10, u"kUnitsYards"},      {11, u"kUnitsAngstroms"},
                          {12, u"kUnitsNanometers"}, {13, u"kUnitsMicrons"},    {14, u"kUnitsDecimeters"},
                          {15, u"kUnitsDekameters"}, {16, u"kUnitsHectometers"}, {17, u"kUnitsGigameters"},
                          {18, u"kUnitsAstronomical"}, {19, u"kUnitsLightYears"}, {20, u"kUnitsParsecs"}};
// Numbered differently from kInsUnits although many unit names agree: 1 is a millimeter here and
// an inch there, 4 a kilometer here and millimeters there. The two tables cannot stand in for each
// other.
const Name kResolutionUnits[] = {{0, u"kNone"},         {1, u"kMillimeter"},   {2, u"kCentimeter"},
                                 {3, u"kMeter"},        {4, u"kKilometer"},    {5, u"kInch"},
                                 {6, u"kFoot"},         {7, u"kYard"},         {8, u"kMile"},
                                 {9, u"kMicroinches"},  {10, u"kMils"},        {11, u"kAngstroms"},
                                 {12, u"kNanometers"},  {13, u"kMicrons"},     {14, u"kDecimeters"},
                                 {15, u"kDekameters"},  {16, u"kHectometers"}, {17, u"kGigameters"},
                                 {18, u"kAstronomical"}, {19, u"kLightYears"}, {20, u"kParsecs"}};
const Name kXrefStatus[] = {{0, u"kXrfNotAnXref"},    {1, u"kXrfResolved"},     {2, u"kXrfUnloaded"},
                            {3, u"kXrfUnreferenced"}, {4, u"kXrfFileNotFound"}, {5, u"kXrfUnresolved"}};
const Name kBlockScaling[] = {{0, u"kAny"}, {1, u"kUniform"}};
const Name kVisibility[] = {{0, u"kVisible"}, {1, u"kInvisible"}};
// Runs opposite to kVisibility: 0 means invisible here but visible there. Passing the wrong kind
// would turn the meaning round without any sign of an error.
const Name kGiVisibility[] = {{0, u"kOdGiInvisible"}, {1, u"kOdGiVisible"}};
const Name kPlanarity[] = {{0, u"kNonPlanar"}, {1, u"kPlanar"}, {2, u"kLinear"}};
const Name kPlotStyleNameType[] = {{0, u"kPlotStyleNameByLayer"}, {1, u"kPlotStyleNameByBlock"},
                                   {2, u"kPlotStyleNameIsDictDefault"}, {3, u"kPlotStyleNameById"}};
const Name kFillType[] = {{1, u"kOdGiFillAlways"}, {2, u"kOdGiFillNever"}};
const Name kArcType[] = {{0, u"kOdGiArcSimple"}, {1, u"kOdGiArcSector"}, {2, u"kOdGiArcChord"}};
const Name kOrientation[] = {{-1, u"kOdGiCounterClockwise"}, {0, u"kOdGiNoOrientation"}, {1, u"kOdGiClockwise"}};
const Name kShadowFlags[] = {{0, u"kShadowsCastAndReceive"}, {1, u"kShadowsDoesNotCast"},
                             {2, u"kShadowsDoesNotReceive"}, {3, u"kShadowsIgnore"}};
// The numbering jumps from 4 to 50, where the Dgn projections begin; values in the gap have no
// name.
const Name kMapperProjection[] = {{0, u"kInheritProjection"}, {1, u"kPlanar"},         {2, u"kBox"},
                                  {3, u"kCylinder"},          {4, u"kSphere"},         {50, u"kDgnParametric"},
                                  {51, u"kDgnPlanar"},        {52, u"kDgnCylinder"},   {53, u"kDgnCylinderCapped"},
                                  {54, u"kDgnSphere"}};
const Name kMapperTiling[] = {{0, u"kInheritTiling"}, {1, u"kTile"}, {2, u"kCrop"}, {3, u"kClamp"}, {4, u"kMirror"}};
// The values are 1, 2 and 4, with no row for 3. The search compares whole values, so a combination
// of two of them is not split into its names.
const Name kMapperAutoTransform[] = {{0, u"kInheritAutoTransform"}, {1, u"kNone"}, {2, u"kObject"}, {4, u"kModel"}};
const Name kRenderMode[] = {{0, u"k2DOptimized"},   {1, u"kWireframe"},     {2, u"kHiddenLine"},
                            {3, u"kFlatShaded"},    {4, u"kGouraudShaded"}, {5, u"kFlatShadedWithWireframe"},
                            {6, u"kGouraudShadedWithWireframe"}};
// Shares the text kWireframe with kRenderMode, and 1 has that name in both, but the rest differ: 2
// is kHidden here and kHiddenLine there.
const Name kShadePlot[] = {{0, u"kAsDisplayed"}, {1, u"kWireframe"}, {2, u"kHidden"}, {3, u"kRendered"}};
const Name kTextHorzMode[] = {{0, u"kTextLeft"},  {1, u"kTextCenter"}, {2, u"kTextRight"},
                              {3, u"kTextAlign"}, {4, u"kTextMid"},    {5, u"kTextFit"}};
const Name kTextVertMode[] = {{0, u"kTextBase"}, {1, u"kTextBottom"}, {2, u"kTextVertMid"}, {3, u"kTextTop"}};
// Counts from 1 and not from 0, row by row from the top: 1 to 3 top, 4 to 6 middle, 7 to 9 bottom.
// The base line and the align, fit and mid forms follow from 10 on.
const Name kAttachment[] = {{1, u"kTopLeft"},      {2, u"kTopCenter"},     {3, u"kTopRight"},
                            {4, u"kMiddleLeft"},   {5, u"kMiddleCenter"},  {6, u"kMiddleRight"},
                            {7, u"kBottomLeft"},   {8, u"kBottomCenter"},  {9, u"kBottomRight"},
                            {10, u"kBaseLeft"},    {11, u"kBaseCenter"},   {12, u"kBaseRight"},
                            {13, u"kBaseAlign"},   {14, u"kBottomAlign"},  {15, u"kMiddleAlign"},
                            {16, u"kTopAlign"},    {17, u"kBaseFit"},      {18, u"kBottomFit"},
                            {19, u"kMiddleFit"},   {20, u"kTopFit"},       {21, u"kBaseMid"},
                            {22, u"kBottomMid"},   {23, u"kMiddleMid"},    {24, u"kTopMid"}};
const Name kFlowDirection[] = {{1, u"kLtoR"}, {2, u"kRtoL"}, {3, u"kTtoB"}, {4, u"kBtoT"}, {5, u"kByStyle"}};
const Name kArcTextAlignment[] = {{1, u"kFit"}, {2, u"kLeft"}, {3, u"kRight"}, {4, u"kCenter"}};
const Name k2dVertexType[] = {{0, u"k2dVertex"}, {1, u"k2dSplineCtlVertex"}, {2, u"k2dSplineFitVertex"},
                              {3, u"k2dCurveFitVertex"}};
const Name k3dVertexType[] = {{0, u"k3dSimpleVertex"}, {1, u"k3dControlVertex"}, {2, u"k3dFitVertex"}};
const Name kSegmentType[] = {{0, u"kLine"}, {1, u"kArc"}, {2, u"kCoincident"}, {3, u"kPoint"}, {4, u"kEmpty"}};
const Name kLeaderAnnoType[] = {{0, u"kMText"}, {1, u"kFcf"}, {2, u"kBlockRef"}, {3, u"kNoAnno"}};
// These texts are descriptions and not enumerator names, unlike those of the neighbouring tables;
// the report prints them as they stand.
const Name kArcSymbol[] = {{0, u"Precedes text"}, {1, u"Above text"}, {2, u"None"}};
const Name kRotatedDimType[] = {{1, u"kParallel"}, {2, u"kPerpendicular"}};
// Each point has a bit of its own, yet infoEnum looks for an exact match. Value 4 gives
// kThirdPoint, while 3, the first and second together, matches no row.
const Name kDimAssocPoint[] = {{1, u"kFirstPoint"}, {2, u"kSecondPoint"}, {4, u"kThirdPoint"}, {8, u"kFourthPoint"}};
const Name kOsnapMode[] = {{1, u"kOsModeEnd"},      {2, u"kOsModeMid"},   {3, u"kOsModeCen"},
                           {4, u"kOsModeNode"},     {5, u"kOsModeQuad"},  {6, u"kOsModeIntersec"},
                           {7, u"kOsModeIns"},      {8, u"kOsModePerp"},  {9, u"kOsModeTan"},
                           {10, u"kOsModeNear"},    {11, u"kOsModeApint"}, {12, u"kOsModePar"},
                           {13, u"kOsModeStart"}};
const Name kSubentType[] = {{0, u"kNullSubentType"},   {1, u"kFaceSubentType"},   {2, u"kEdgeSubentType"},
                            {3, u"kVertexSubentType"}, {4, u"kMlineSubentCache"}, {5, u"kClassSubentType"}};
const Name kHatchPatternType[] = {{0, u"kUserDefined"}, {1, u"kPreDefined"}, {2, u"kCustomDefined"}};
const Name kHatchObjectType[] = {{0, u"kHatchObject"}, {1, u"kGradientObject"}};
const Name kHatchStyle[] = {{0, u"kNormal"}, {1, u"kOuter"}, {2, u"kIgnore"}};
const Name kOleType[] = {{0, u"kUnknown"}, {1, u"kLink"}, {2, u"kEmbedded"}, {3, u"kStatic"}};
const Name kClipBoundaryType[] = {{0, u"kInvalid"}, {1, u"kRect"}, {2, u"kPoly"}};

// Takes the row count from the array itself, so a name added above needs no second edit. It works
// only with a true array; for a pointer the division would give a wrong count.
#define INFO_TABLE(kind, names) {kind, names, int(sizeof(names) / sizeof(names[0]))}
const Table kTables[] = {
    INFO_TABLE(kInfoLineWeight, kLineWeights),          INFO_TABLE(kInfoInsUnits, kInsUnits),
    INFO_TABLE(kInfoResolutionUnits, kResolutionUnits), INFO_TABLE(kInfoXrefStatus, kXrefStatus),
    INFO_TABLE(kInfoBlockScaling, kBlockScaling),       INFO_TABLE(kInfoVisibility, kVisibility),
    INFO_TABLE(kInfoGiVisibility, kGiVisibility),       INFO_TABLE(kInfoPlanarity, kPlanarity),
    INFO_TABLE(kInfoPlotStyleNameType, kPlotStyleNameType), INFO_TABLE(kInfoFillType, kFillType),
    INFO_TABLE(kInfoArcType, kArcType),                 INFO_TABLE(kInfoOrientation, kOrientation),
    INFO_TABLE(kInfoShadowFlags, kShadowFlags),         INFO_TABLE(kInfoMapperProjection, kMapperProjection),
    INFO_TABLE(kInfoMapperTiling, kMapperTiling),       INFO_TABLE(kInfoMapperAutoTransform, kMapperAutoTransform),
    INFO_TABLE(kInfoRenderMode, kRenderMode),           INFO_TABLE(kInfoShadePlot, kShadePlot),
    INFO_TABLE(kInfoTextHorzMode, kTextHorzMode),       INFO_TABLE(kInfoTextVertMode, kTextVertMode),
    INFO_TABLE(kInfoAttachment, kAttachment),           INFO_TABLE(kInfoFlowDirection, kFlowDirection),
    INFO_TABLE(kInfoArcTextAlignment, kArcTextAlignment), INFO_TABLE(kInfo2dVertexType, k2dVertexType),
    INFO_TABLE(kInfo3dVertexType, k3dVertexType),       INFO_TABLE(kInfoSegmentType, kSegmentType),
    INFO_TABLE(kInfoLeaderAnnoType, kLeaderAnnoType),   INFO_TABLE(kInfoArcSymbol, kArcSymbol),
    INFO_TABLE(kInfoRotatedDimType, kRotatedDimType),   INFO_TABLE(kInfoDimAssocPoint, kDimAssocPoint),
    INFO_TABLE(kInfoOsnapMode, kOsnapMode),             INFO_TABLE(kInfoSubentType, kSubentType),
    INFO_TABLE(kInfoHatchPatternType, kHatchPatternType), INFO_TABLE(kInfoHatchObjectType, kHatchObjectType),
    INFO_TABLE(kInfoHatchStyle, kHatchStyle),           INFO_TABLE(kInfoOleType, kOleType),
    INFO_TABLE(kInfoClipBoundaryType, kClipBoundaryType)};
#undef INFO_TABLE
}  // namespace

// Searches the tables in a plain linear scan, which the small tables allow. Example:
// kInfoHatchStyle with 1 passes over the other kinds, reaches kHatchStyle and returns kOuter. A
// value without a name is no error, so a drawing with unexpected data still gets its report.
OdString infoEnum(InfoEnum kind, int value)
{
  // Only the low byte of this kind takes part in the comparison; higher bits would spoil the exact
  // match. For example 0x101 becomes 1 and gives kOdGiVisible.
  if (kind == kInfoGiVisibility) value = value & 0xFF;
  for (const Table& table : kTables) {
    if (table.kind != kind) continue;
    for (int i = 0; i < table.count; ++i)
      if (table.names[i].value == value) return OdString(table.names[i].text);
  }
  // Reached for an unlisted value and for a kind without a table alike; the text does not tell the
  // two apart.
  return OdString(u"???");
}

// Builds the text from the lowest bit upwards, so the order of names does not depend on the loop.
// Flags 17 are bits 0 and 4 and give kExternal | kOutermost.
OdString infoHatchLoopType(int flags)
{
  static const char16_t* const kFlagNames[] = {u" | kExternal",     u" | kPolyline",  u" | kDerived",
                                               u" | kTextbox",      u" | kOutermost", u" | kNotClosed",
                                               u" | kSelfIntersecting", u" | kTextIsland", u" | kDuplicate"};
  OdString text;
  // The limit must equal the number of entries in kFlagNames, whose position is the bit number.
  // Bits from 512 upwards are ignored.
  for (int bit = 0; bit < 9; ++bit)
    if (flags & (1 << bit)) text += OdString(kFlagNames[bit]);
  // Every name carries a leading separator of three characters, and mid(3) drops the first one.
  // With none of the nine bits set the text is empty and kDefault is returned.
  return text.isEmpty() ? OdString(u"kDefault") : text.mid(3);
}
