/*
 * Looks up installed font faces, opens them through the registered engine, and records drawing
 * calls so that tests can compare them afterwards. The suite setup has to run before openFace,
 * which takes the engine from the runtime registry. The sink and the draw context both append to
 * their own list of calls in arrival order, copying the arrays they are given. faceCounts then
 * reduces a recorded face list to its signed counts.
 */
#include "tests/fonts/truetype/TrueTypeTestSupport.h"

#include "graphics/gi/OdGiTextStyle.h"
#include "platform/fonts/FontFiles.h"
#include "platform/text/utf8.h"
#include "platform/ttgdi/TtGdi.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "tests/fonts/FontTestSupport.h"

void TrueTypeTest::SetUpTestSuite()
{
  ensureFontClasses();
  odTrueTypeInitClasses();
}

void TrueTypeTest::TearDownTestSuite() { odTrueTypeUninitClasses(); }

bool faceInstalled(const char16_t* family) { return !faceFile(family).empty(); }

namespace {
struct StyleQuery
{
  bool bold, italic, found;
};
// Enumeration callback: returning false ends the enumeration, so it stops at the first face whose
// two style bits both match. Weight 400 counts as not bold, while 500 or 700 counts as bold.
bool offerStyle(const platform::ttgdi::LogFont& face, const platform::ttgdi::TextMetric&, void* context)
{
  StyleQuery& q = *static_cast<StyleQuery*>(context);
  if ((face.weight > 400) == q.bold && (face.italic != 0) == q.italic) q.found = true;
  return !q.found;
}
}  // namespace

bool styleInstalled(const char16_t* family, bool bold, bool italic)
{
  platform::ttgdi::LogFont request;
  std::u16string name(family);
  // A family name longer than 31 units is cut here, so the request then carries only its
  // beginning.
  for (size_t i = 0; i < name.size() && i < 31; ++i) request.faceName[i] = name[i];
  request.charSet = 1;
  StyleQuery q{bold, italic, false};
  platform::ttgdi::enumFontFamilies(request, &offerStyle, &q);
  return q.found;
}

std::string faceFile(const char16_t* family)
{
  std::u16string file;
  // The empty result on failure is what faceInstalled tests for.
  if (!platform::findTrueTypeFontFile(family, file)) return std::string();
  std::string out;
  platform::utf16ToUtf8(file.c_str(), file.size(), out);
  return out;
}

OdTrueTypeFontWinPtr openFace(const OdString& typeface, OdUInt32 flags, const OdString& fileName)
{
  OdTrueTypeEnginePtr engine = odRuntimeRegistry()->valueByKey(OD_T("TT_FONT_ENGINE"));
  OdTrueTypeFontSpec spec;
  spec.setFlags(flags);
  spec.setTypeface(typeface);
  spec.setFileName(fileName);
  OdFontPtr font = engine->createFont(fileName, spec);
  // The cast is unchecked, so the engine must return an OdTrueTypeFontWin; null is passed on for
  // the caller to test.
  return OdTrueTypeFontWinPtr(font.get() ? static_cast<OdTrueTypeFontWin*>(font.get()) : nullptr);
}

OdCharDrawProps ttProps(OdUInt16 quality, OdUInt16 flags, double tracking)
{
  OdCharDrawProps p;
  p.quality = quality;
  p.flags = flags;
  p.trackingFactor = tracking;
  return p;
}

void RecordingTtSink::emitPolyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, const OdGeVector3d*,
                                   OdGsMarker)
{
  SinkCall call;
  call.kind = "polyline";
  call.points.assign(p, p + n);
  calls.push_back(call);
}

void RecordingTtSink::emitShell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f,
                                const OdGiEdgeData*, const OdGiFaceData* faceData, const OdGiVertexData*)
{
  SinkCall call;
  call.kind = "shell";
  call.points.assign(v, v + nv);
  call.faceList.assign(f, f + fs);
  call.faceData = faceData != nullptr;
  calls.push_back(call);
}

void RecordingTtSink::emitTrueTypeOutline(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f,
                                          const OdUInt8* types, const OdGiFaceData* faceData)
{
  SinkCall call;
  call.kind = "ttoutline";
  call.points.assign(v, v + nv);
  call.faceList.assign(f, f + fs);
  // There is one type byte per vertex, so types and points stay parallel.
  call.types.assign(types, types + nv);
  call.faceData = faceData != nullptr;
  calls.push_back(call);
}

bool RecordingTtSink::testBounds(OdInt32, const OdGePoint3d&, const OdGeBoundBlock3d* bounds)
{
  // Records only whether a box came along; the answer is the preset takeCharacters, whatever the
  // bounds.
  offeredBoxes.push_back(bounds != nullptr);
  return takeCharacters;
}

std::string RecordingTtSink::kinds() const
{
  std::string s;
  for (const SinkCall& c : calls) s += c.kind + " ";
  return s;
}

void RecordingTtDraw::polyline(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*, OdGsMarker)
{
  SinkCall call;
  call.kind = "polyline";
  call.points.assign(p, p + n);
  calls.push_back(call);
}

void RecordingTtDraw::shell(OdInt32 nv, const OdGePoint3d* v, OdInt32 fs, const OdInt32* f, const OdGiEdgeData*,
                            const OdGiFaceData*, const OdGiVertexData*)
{
  SinkCall call;
  call.kind = "shell";
  call.points.assign(v, v + nv);
  call.faceList.assign(f, f + fs);
  // Unlike in the sink, faceData here tells whether the fill type was kOdGiFillAlways at the time
  // of the call; the face data argument is ignored.
  call.faceData = subEntityTraits().fillType() == kOdGiFillAlways;
  calls.push_back(call);
}

std::vector<OdInt32> faceCounts(const std::vector<OdInt32>& faceList)
{
  std::vector<OdInt32> counts;
  for (size_t i = 0; i < faceList.size();) {
    const OdInt32 n = faceList[i];
    counts.push_back(n);
    // Skips the count and its indices. For 4,0,1,2,3,-3,4,5,6 the index goes 0, 5, 9, giving 4 and
    // -3.
    i += 1 + size_t(n < 0 ? -n : n);
  }
  return counts;
}
