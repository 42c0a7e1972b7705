// Fixtures of the TrueType font tests: the TrueType classes and engine registered for the
// suite, faces opened by name, a recording conveyor sink and a recording draw context.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/conveyor/OdGiEmptyGeometry.h"
#include "graphics/gi/OdGiFastExtCalc.h"

// Registers the TrueType classes and "TT_FONT_ENGINE" for the suite.
class TrueTypeTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
};

// True when fontconfig finds an installed file of the family.
bool faceInstalled(const char16_t* family);
// True when a face of the family with exactly these style bits is installed.
bool styleInstalled(const char16_t* family, bool bold, bool italic);
// The installed file of the family (UTF-8), empty when none.
std::string faceFile(const char16_t* family);
// A font of the typeface through the registered engine (null when no face can be used).
OdTrueTypeFontWinPtr openFace(const OdString& typeface, OdUInt32 flags = 0, const OdString& fileName = OdString());

OdCharDrawProps ttProps(OdUInt16 quality, OdUInt16 flags = 0, double tracking = 1.0);

struct SinkCall
{
  std::string kind;  // polyline, shell, ttoutline
  std::vector<OdGePoint3d> points;
  std::vector<OdInt32> faceList;
  std::vector<OdUInt8> types;
  bool faceData = false;
};

class RecordingTtSink : public OdGiEmptyGeometry
{
public:
  std::vector<SinkCall> calls;
  OdInt32 level = 0;          // the text capability answered
  bool takeCharacters = false;
  std::vector<bool> offeredBoxes;  // per offered character: whether a box came with it

  void emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d*, OdGsMarker) override;
  void emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData*,
                 const OdGiFaceData* faceData, const OdGiVertexData*) override;
  void emitTrueTypeOutline(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdUInt8* types,
                           const OdGiFaceData* faceData) override;
  OdInt32 boundsTestLevel() const override { return level; }
  bool testBounds(OdInt32, const OdGePoint3d&, const OdGeBoundBlock3d* bounds) override;
  std::string kinds() const;
};

class RecordingTtDraw : public OdGiFastExtCalc
{
public:
  OdGiRegenType type = kOdGiStandardDisplay;
  std::vector<SinkCall> calls;
  OdGiRegenType regenType() const override { return type; }
  void polyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, OdGsMarker) override;
  void shell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData*,
             const OdGiFaceData*, const OdGiVertexData*) override;
};

// The faces of a shell face list: point counts with their signs (negative: a hole).
std::vector<OdInt32> faceCounts(const std::vector<OdInt32>& faceList);
