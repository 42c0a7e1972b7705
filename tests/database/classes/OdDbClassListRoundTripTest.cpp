// The class list row by row: each row's descriptor holds the row's data and makes an object of
// its class; each filed class keeps a default and a non-default object through DWG of every
// release it supports, DXF text and binary, R12 DXF where it files there, and through its R12
// DWG sequence where R12 DWG holds it.
#include <gtest/gtest.h>
#include "runtime/gi/OdGiDrawable.h"
#include "database/services/OdDbSharedFunctions.h"
#include <functional>
#include <string>
#include <vector>
#include "database/classes/DbClassList.h"
#include "database/classes/OdDbDwgClassMap.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/entities/OdDbMInsertBlock.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbMaterial.h"
#include "database/objects/OdDbVisualStyle.h"
#include "database/objects/render/OdDbLightList.h"
#include "database/tables/OdDbCellStyleMap.h"
#include "database/datatable/OdDbDataTable.h"
#include "database/objects/OdDbBreakData.h"
#include "database/objects/OdDbFullSubentPathWithHandles.h"
#include "database/objects/OdDbVbaProject.h"
#include "database/objects/OdVLObject.h"
#include "database/objects/OdVLObjectImpl.h"
#include "database/tables/OdDbDataLink.h"
#include "database/tables/OdDbTableContent.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/objects/render/OdDbMentalRayRenderSettings.h"
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/objects/render/OdDbRenderGlobal.h"
#include "database/objects/render/OdDbSun.h"
#include "database/objects/OdDbGeoData.h"
#include "database/objects/render/OdDbLight.h"
#include "database/objects/render/OdDbGradientBackground.h"
#include "database/objects/render/OdDbGroundPlaneBackground.h"
#include "database/objects/render/OdDbImageBackground.h"
#include "database/objects/render/OdDbSkyBackground.h"
#include "database/objects/render/OdDbSolidBackground.h"
#include "database/objects/OdDbSection.h"
#include "database/objects/OdDbSectionManager.h"
#include "database/objects/OdDbSectionSettings.h"
#include "database/objects/OdGiEdgeStyleImpl.h"
#include "database/objects/OdGiFaceStyleImpl.h"
#include "database/objects/OdGiDisplayStyleImpl.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbSortentsTableImpl.h"
#include "database/fields/OdDbFieldImpl.h"
#include "database/objects/OdDbProxyObjectImpl.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/text/OdDbMText.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDbArcAlignedText.h"
#include "database/entities/OdDbHelix.h"
#include "database/entities/OdDbArcAlignedTextImpl.h"
#include "database/entities/OdDbRText.h"
#include "database/entities/OdDbMline.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/raster/OdDbRasterImageDef.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "database/objects/OdDbUnderlayDefinition.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/entities/raster/OdDbRasterVariables.h"
#include "database/entities/raster/OdDbWipeoutVariables.h"
#include "database/objects/OdDbProxyEntityData.h"
#include "database/dimensions/OdDbDimAssoc.h"
#include "database/dimensions/OdDbOsnapPointRef.h"
#include "database/core/database/OdDbDatabaseTables.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbMlineStyle.h"
#include "database/entities/OdDbXline.h"
#include "database/entities/OdDbXlineImpl.h"
#include "database/entities/OdDbShape.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/dimensions/OdDb2LineAngularDimensionImpl.h"
#include "database/dimensions/OdDbArcDimensionImpl.h"
#include "database/objects/annotation/OdDbDimensionObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbLeaderObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbHatchScaleContextDataImpl.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGePolyline2d.h"
#include "database/dimensions/OdDbRadialDimensionLargeImpl.h"
#include "database/dimensions/OdDbDiametricDimensionImpl.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeaderImpl.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/dimensions/OdDbRotatedDimensionImpl.h"
#include "database/entities/OdDbSubDMesh.h"
#include "database/hatches/OdDbHatch.h"
#include "database/hatches/OdDbHatchImpl.h"
#include "database/hatches/OdDbMPolygon.h"
#include "database/hatches/OdDbMPolygonImpl.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "database/entities/OdDbSubDMeshImpl.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/clip/OdDbSpatialFilter.h"
#include "database/proxy/OdDbProxyEditGuard.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "geometry/OdGeMatrix3d.h"
#include "filers/dwg/OdDwgProxyFiler.h"
#include "filers/dwg/OdFlatFiler.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdError.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"
#include "tests/database/module/DbModuleTestSupport.h"
#include "tests/database/support/DbTestSupport.h"
#include "tests/database/support/RealDbFixture.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbClassListRoundTripTestFile {

namespace
{
// One row of the class list in a fixed field order, whichever of the two macros it came from. The
// pointers refer to string literals, which live as long as the program, so gtest can copy rows
// into its parameter list and keep them without owning any text.
struct ClassRow
{
  // The type name as the macro stringizes it. It serves three purposes: finding the row of another
  // row's parent, naming the gtest instance, and labelling failure and skip messages. It is not a
  // key of the runtime dictionary; the registered name in the next field is.
  const char* cls;             // the C++ class
  const char16_t* name;        // the registered class name
  const char* parent;          // the C++ parent
  // Rows made by ODDB_CLASS get -1 here because that macro has no type argument; ODDB_MAP_CLASS
  // rows pass theirs on. The descriptor test asks the class map for a number only when this is 0
  // or more, so -1 means that nothing is checked, not that the class is expected to be missing
  // from the map.
  int type;                    // the DWG type number, -1 off the class map
  // The first release whose files know the class, its maintenance number and the proxy flags. The
  // descriptor test compares all three with the run-time class. The filing test also uses
  // dwgVersion as a lower bound: a row with 25 is filed as 25, 27 and 29, while 19, 21 and 23 are
  // skipped.
  OdUInt32 dwgVersion, maintVersion, proxyFlags;
  const char16_t* dxfName;
  const char16_t* appName;
};

// The .def file is a list of macro calls, and the two definitions here turn each call into one
// initializer. The macros take their arguments in different orders: ODDB_CLASS has the versions
// before dxf and app, ODDB_MAP_CLASS has them after. Both expansions put them back into the order
// of the struct's fields, so a new field must be added to the struct and to both expansions in the
// same place.
const ClassRow kRows[] = {
#define ODDB_CLASS(Class, Parent, name, dwg, maint, proxy, dxf, app) \
  {#Class, OD_T(name), #Parent, -1, dwg, maint, proxy, OD_T(dxf), OD_T(app)},
#define ODDB_MAP_CLASS(type, Class, Parent, name, dxf, app, dwg, maint, proxy) \
  {#Class, OD_T(name), #Parent, type, dwg, maint, proxy, OD_T(dxf), OD_T(app)},
#include "database/classes/DbClasses.def"
};

// gtest finds this function by argument-dependent lookup, so it has to stay in the namespace of
// ClassRow. Without it a failing parameter would be printed as a dump of the struct's raw bytes.
void PrintTo(const ClassRow& row, std::ostream* out) { *out << row.cls; }

// gtest accepts only letters, digits and underscores in a parameter name and wants the names
// within one instantiation to be distinct. An unqualified C++ class name meets the first rule; the
// second holds as long as no class has two rows in the list.
std::string testName(const ::testing::TestParamInfo<ClassRow>& info) { return info.param.cls; }

OdRxClass* byName(const OdString& name)
{
  // The dictionary hands out a general run-time object, and the cast relies on its entries being
  // class descriptors. The test bodies assert that the result is not null before they use it, so a
  // row whose class was never registered fails with a clear message and not with a crash.
  return static_cast<OdRxClass*>(odRuntimeClassDictionary()->valueByKey(name).get());
}

// The registered name of a row's parent: its row's, or the run-time class of that name.
OdString parentName(const ClassRow& row)
{
  // A row names its parent by C++ name while the descriptor reports the registered name, so the
  // two can't be compared directly. The search finds the row whose C++ name is the parent's and
  // returns that row's registered name. One side is wrapped in std::string because comparing two
  // const char pointers would compare addresses, not text.
  for (const ClassRow& other : kRows)
    if (std::string(other.cls) == row.parent) return OdString(other.name);
  // The drawable base of every object is the graphics' class, registered by the runtime.
  if (std::string(row.parent) == "OdGiDrawable") return OdGiDrawable::desc()->getClassName();
  // Reached when the parent has no row of its own and is not the drawable base. The C++ name
  // itself is then taken as the registered name, which suits run-time classes that are registered
  // under the name they have in the code.
  return OdString(row.parent);
}

// The bases that make no objects of their own.
bool isAbstract(const OdString& name)
{
  // These are registered names, matched against getClassName, so the C++ name of a class would not
  // be found here. Three checks depend on the list: a class without a constructor must be in it, a
  // class in it must return null from createInstance, and the filing test leaves its members out.
  // A new abstract class in the .def file needs an entry here too.
  static const char16_t* const kAbstract[] = {
      u"AcDbObject", u"AcDbEntity", u"AcDbCurve", u"AcDbSymbolTable", u"AcDbSymbolTableRecord",
      u"AcDbAbstractViewTableRecord", u"AcDbVertex", u"AcDbDimension",
      u"AcDbFrame", u"AcDbFilter", u"AcDbImage", u"OdDbObjectContextData", u"OdDbProxyExt", u"OdApLongTransactionManager",
      u"OdDbMatchProperties", u"OdAbstractViewPE", u"OdDbAbstractViewportData",
      u"OdDbAbstractViewportDataForAbstractViewTabRec", u"OdDbAbstractViewportDataForDbViewTabRec",
      u"OdDbAbstractViewportDataForDbVpTabRec", u"OdDbAbstractViewportDataForDbViewport",
      u"OdFileDependencyManager", u"AcDbUnderlayDefinition",
      u"AcDbUnderlayReference", u"OdDbUnderlayItem", u"OdDbDgnUnderlayItem", u"OdDbUnderlayFile", u"OdDbUnderlayHostPE",
      u"OdDbHyperlinkCollection", u"OdDbEntityHyperlinkPE", u"AcDbBackground", u"OdDbLayoutManagerReactor",
      u"AcDbIndex", u"OdLyLayerFilterManager", u"OdDbPointRef", u"AcDbImpCompoundObjectId"};
  // OdString is built from each entry so that the text is compared. The scan is linear and runs a
  // few times per test, which is cheap for a list of this length.
  for (const char16_t* each : kAbstract)
    if (name == OdString(each)) return true;
  return false;
}

// The module fixture supplies the registered classes and the class map, and the gtest interface
// supplies the row. The body is empty because the test needs no state of its own: it reads its row
// with GetParam.
class ClassListRow : public DbModuleTest, public ::testing::WithParamInterface<ClassRow>
{
};
}  // namespace

// Compares the descriptor with the row field by field and then creates an object through it. The
// asserts guard the pointers that later lines dereference; the plain expects let the remaining
// fields be reported in the same run when one of them differs.
TEST_P(ClassListRow, DescriptorHoldsTheRowAndMakesItsClass)
{
  const ClassRow& row = GetParam();
  OdRxClass* cls = byName(OdString(row.name));
  ASSERT_NE(nullptr, cls);
  EXPECT_EQ(OdString(row.name), cls->getClassName());
  ASSERT_NE(nullptr, cls->getParentClass());
  EXPECT_EQ(parentName(row), cls->getParentClass()->getClassName());
  // Starts at a value unlike a usual maintenance number, so a getDwgVersion that returned the
  // release without filling its out parameter would show up in the comparison two lines below.
  // Starting at 0 would hide that for rows whose maintenance version is 0.
  OdUInt32 maint = 99;
  EXPECT_EQ(row.dwgVersion, cls->getDwgVersion(&maint));
  EXPECT_EQ(row.maintVersion, maint);
  EXPECT_EQ(row.proxyFlags, cls->getProxyFlags());
  EXPECT_EQ(OdString(row.dxfName), cls->getDxfClassName());
  EXPECT_EQ(OdString(row.appName), cls->getApplicationName());
  // The map is asked by class and must give back the row's number. The number is narrowed to 16
  // bits, the width used for the comparison, and the test on the sign keeps -1 from turning into
  // 65535 here.
  if (row.type >= 0) {
    EXPECT_EQ(OdUInt16(row.type), module().classMap().classNumber(cls));
  }
  // A null constructor function means that createInstance has nothing to call, so the test stops
  // here. It still demands that the class is in the abstract list; otherwise a concrete class that
  // lost its constructor would pass unnoticed.
  if (!cls->getConstructor()) {  // an interface class
    EXPECT_TRUE(isAbstract(cls->getClassName()));
    return;
  }
  OdRxObjectPtr made = cls->createInstance();
  // An abstract class can still have a constructor function registered, but that function has to
  // return null. Keeping this case apart from the one above lets both kinds of abstract class
  // stand in the same list.
  if (isAbstract(cls->getClassName())) {
    EXPECT_TRUE(made.isNull());
    return;
  }
  ASSERT_FALSE(made.isNull());
  // Compares descriptor addresses, not names. It fails when a constructor function makes an object
  // of a base class or of a neighbouring class, which the non-null check before it would let
  // through.
  EXPECT_EQ(cls, made->isA());
}

INSTANTIATE_TEST_SUITE_P(Rows, ClassListRow, ::testing::ValuesIn(kRows), testName);

// ---- filing -----------------------------------------------------------------------------------

namespace
{
// The values do double duty: they index kFormatNames and they are bit positions in the masks notIn
// and formatsOff. kDwg is bit 0, kDxfText bit 1, kDxfBinary bit 2 and kDxfR12 bit 3, so the three
// DXF forms together make 14. A new format has to be added at the end, with a name to match.
enum Format { kDwg, kDxfText, kDxfBinary, kDxfR12 };
const char* const kFormatNames[] = {"DWG", "DXF", "binary DXF", "R12 DXF"};
// The filing test walks this list from old to new. Its comparisons between the default and a
// changed object are written for release 29, the last entry, as a literal; adding a later release
// here extends the round trips but leaves those comparisons at 29 until the literal is changed as
// well.
const int kDwgReleases[] = {19, 21, 23, 25, 27, 29};  // R13 to 2010
// Kept out of the list above because R12 takes other entry points: the R12 DXF methods of the
// object, and the R12 DWG sequences tested at the end. It is also the lowest version passed to the
// filers here, so any dxfSince greater than 16 shuts out R12 DXF.
const int kR12 = 16;

// A DWG file filer in memory that also keeps every handle it writes, those of references
// included (the memory filer keeps them apart from its bytes).
class RefDwgFiler : public OdDbDwgMemoryFiler
{
public:
  // The handles in the order they were written, zeros and repeats included. Two filings are
  // compared as whole vectors, so a reference that is written twice, dropped, or moved past
  // another one counts as a difference.
  std::vector<OdUInt64> refs;
  // Notes the value first and then passes it on, so the memory filer still stores the handle and
  // can give it back when the same filer is read. Dropping the second call would leave the reading
  // side without its references.
  void writeHandle(OdUInt64 value) override
  {
    refs.push_back(value);
    OdDbDwgMemoryFiler::writeHandle(value);
  }
  // Has to run before an object is filed, because a class chooses its fields by the filer's kind
  // and version. The settings stay in force after a rewind, so the read that follows sees the same
  // release, kind and database as the write did.
  void open(OdDbDatabase* db, int version)
  {
    setFilerKind(kFileFiler);
    setDatabase(db);
    setVersion(version);
  }
};

// What one filing wrote: the data, the references (DWG) and, after reading it back into a new
// object, the read's result and what that object writes in turn.
struct RoundTrip
{
  // In the DXF formats this has the object's handle group removed; for a proxy in DWG it is the
  // data bytes, a bar and the string bytes. It is meant for comparison with again and is not what
  // the twin is read from.
  std::string data;
  std::vector<OdUInt64> refs;
  // The success values here and in readAll are starting values, not findings. When proxyDwgTrip is
  // asked only to write, it returns before any reading, and these two then still say eOk and true.
  OdResult read = eOk;
  // False when the reader stopped short of the end. That catches a class which writes a trailing
  // field but never reads it: the second filing could still match if the field has its default
  // value in both objects.
  bool readAll = true;
  std::string again;
  std::vector<OdUInt64> refsAgain;
};

// R12 DXF has a method of its own on the object, and passing version 16 to the general one would
// not reach it. The choice hangs on the format alone, so callers must pass kDxfR12 together with
// kR12.
void writeDxf(const OdDbObject* object, Format format, const TestFiling& out)
{
  if (format == kDxfR12) object->writeDxfFieldsR12(out.filer.get());
  else object->writeDxfFields(out.filer.get());
}

// Everything except binary DXF is written as text, R12 included. dxfIn makes the same choice, and
// the two have to stay in step: bytes made by one are always given to the other with the same
// format and version.
TestFiling dxfOut(Format format, int version)
{
  return format == kDxfBinary ? makeBinaryFiling(version) : makeAsciiFiling(version);
}

TestFiling dxfIn(Format format, const std::string& bytes, int version)
{
  return format == kDxfBinary ? binaryReading(bytes, version) : asciiReading(bytes, version);
}

// The DXF groups as the format writes them, without the object's handle (5, or 105 for a
// dimension style): the object and its read-back twin differ there only.
std::string withoutHandle(const std::string& bytes, Format format, int version)
{
  // The end marker is made by a second filing of the same format and version so that it gets the
  // right encoding, text or binary, and its bytes can simply be appended. The filer being read
  // needs it: the loop below stops at a group 0, and the object's own fields end without one.
  TestFiling end = dxfOut(format, version);
  end.filer->writeString(0, OD_T("ENDSEC"));
  TestFiling in = dxfIn(format, bytes + end.bytes(), version);
  TestFiling out = dxfOut(format, version);
  // nextCode takes the group code off the stream, so it is pushed back before nextResBuf reads the
  // code together with its value. The loop ends at the first group 0, here the appended ENDSEC, or
  // at -1. Everything after that first 0 is left out of the result.
  for (int code = in.filer->nextCode(); code != 0 && code != -1; code = in.filer->nextCode()) {
    in.filer->pushBack();
    OdResBufPtr group = in.filer->nextResBuf();
    // Drops groups by code wherever they stand, not just at the start. A class that used 5 or 105
    // for a field of its own would lose that field from the comparison on both sides.
    if (code != 5 && code != 105) out.filer->writeResBuf(group.get());
  }
  return out.bytes();
}

// Files the object, reads it into a new object of its class and files that one again.
OdProxyStuff* proxyOf(const OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->proxyStuff(); }

// A proxy record standing alone: it only gives the proxy filer its version.
struct FilerVersion : OdProxyStuff
{
  // The override is needed to make the record a concrete type. It returns a null pointer because
  // no database object stands behind this record; it lives on the stack of proxyDwgTrip and is
  // used for its version word.
  OdDbObjectPtr openOwnObject() const override { return OdDbObjectPtr(); }
};

// What one object writes through the DWG filers' proxy filer (a file filer of the version
// whose references go to a list): the data and string bits, and the handles referred to.
struct ProxyFiling
{
  // Kept beside the buffers because the reading half uses the same filer again: its list of
  // references, filled during the write, is what the twin takes its ids from. A fresh filer would
  // have the bits but no references.
  OdSmartPtr<OdDbDwgFiler> filer;
  // Two streams, since the newer releases keep strings apart from the other data. For older ones
  // strings stays empty, and an empty strings buffer later tells the reader that there is no
  // second stream.
  OdBinaryData data, strings;
  // Exact lengths in bits. A record seldom ends on a byte boundary, so the byte size of the
  // buffers is not precise enough for the reader; it gets the bit count instead.
  OdUInt32 bits = 0, stringBits = 0;
};

// The DWG filers' start installs the proxy's stream services; this program does not run it.
struct ProxyServices
{
  // Evaluated before the constructor body: true when no services were present, which means that
  // this object is the one to install them. The destructor looks at the same flag, so services
  // that somebody else had installed stay in place when this guard goes out of scope.
  bool installed = !odDbProxyDwgStreamServices();
  ProxyServices() { if (installed) odDwgInstallProxyStreamServices(); }
  ~ProxyServices() { if (installed) odDwgRemoveProxyStreamServices(); }
};

ProxyFiling proxyFilingOf(OdDbDatabase* db, const OdDbObject* object, FilerVersion& record, std::string& text,
                          std::vector<OdUInt64>& refs)
{
  // The pointer is dereferenced without a check, so a ProxyServices guard has to be alive in the
  // caller. proxyDwgTrip declares one before its first call.
  const OdProxyDwgStreamServices* services = odDbProxyDwgStreamServices();
  ProxyFiling f;
  // The attach flag makes the smart pointer take over the reference that the new filer comes with.
  // Without it the count would go up once more and the filer would never be freed.
  f.filer = OdSmartPtr<OdDbDwgFiler>(services->createProxyFiler(db, &record), kOdRxObjAttach);
  // The low 16 bits of the version word hold the release. With 25 the strings go into the main
  // stream and a null pointer is passed for the second one; with 27 or 29 they get a stream of
  // their own.
  const bool apart = (record.m_versionWord & 0xFFFF) >= 27;
  // The order of these three calls matters: the filer must be opened on its buffers before the
  // object writes, and it must be ended afterwards, because the ending call is what delivers the
  // two bit counts used below.
  services->openProxyFilerForWrite(f.filer.get(), f.data, apart ? &f.strings : nullptr);
  object->writeDwgFields(f.filer.get());
  services->endProxyFiler(f.filer.get(), &f.bits, &f.stringBits);
  // Rounds the bit count up to whole bytes: 0 bits give 0 bytes, 1 to 8 give 1, and 9 give 2. Only
  // that part of the buffer is taken, so spare room at its end can't make two equal records look
  // different. The text is replaced, while the handles further down are added to refs.
  text.assign(f.data.begin(), f.data.begin() + (f.bits + 7) / 8);
  // The bar marks where the data ends and the strings begin. Without it a byte moving from the end
  // of one stream to the start of the other would give the same joined text.
  text += "|";
  text.append(f.strings.begin(), f.strings.begin() + (f.stringBits + 7) / 8);
  // Each reference becomes one number, the handle times 4 plus the kind of reference, so a change
  // from a soft to a hard reference shows as well as a change of target. Handle 0x1F with kind 1
  // gives 31 * 4 + 1 = 125. A null id gives 0 whatever its kind.
  for (const auto& ref : static_cast<OdDwgProxyFiler*>(f.filer.get())->references())
    refs.push_back(ref.first.isNull() ? 0 : OdUInt64(ref.first.getHandle()) * 4 + OdUInt64(ref.second));
  return f;
}

// A proxy's DWG file record is a bit stream (its stored bits follow the head): it is filed
// through the proxy filer, and read back into back when it is given. A twin read through the
// head starts without its class, as a proxy read from a file does, and finds it by its number
// in the drawing's class list.
RoundTrip proxyDwgTrip(OdDbDatabase* db, const OdDbObject* object, OdDbObject* back, int version)
{
  // Used in two ways. With a twin it makes the whole trip; with a null back it stops after the
  // first filing and returns data and refs alone, which is what written needs when it compares two
  // proxies.
  RoundTrip trip;
  FilerVersion record;
  record.m_versionWord = OdUInt32(version);
  // The class the proxy stands in for, not the proxy's own class. It has to be in the drawing's
  // class dictionary before the filing, since the head refers to it by its number there. The
  // containsKey test leaves an entry of that name alone, so repeated trips in one database share
  // the first class object.
  OdRxClass* cls = proxyOf(object)->m_pOriginalClass.get();
  if (cls && !db->classDictionary()->containsKey(cls->getClassName()))
    db->classDictionary()->insertOrReplace(cls->getClassName(), cls);
  // Lives until the function returns, so it covers the first filing, the read and the second
  // filing. Moving it into a narrower scope would leave the later calls without stream services.
  ProxyServices services;
  ProxyFiling out = proxyFilingOf(db, object, record, trip.data, trip.refs);
  if (!back) return trip;  // only what the object writes
  // A record written as its original class (a release the stored data fits) is read as that
  // class; any other starts with the proxy head, which names the class.
  OdProxyStuff* written = proxyOf(object);
  // This call decides whether the object goes out as its original class at this release and leaves
  // the answer in m_bSaveAsOriginal. It is asked here again, after the writing, because the reader
  // has to know which of the two layouts it is facing.
  written->checkSaveAsOriginal(out.filer.get(), false);
  const bool asOriginal = written->m_bSaveAsOriginal;
  // The flag was set just to learn the answer. It is put back to false so that later filings of
  // the same object, at other releases, don't start with the result of this one.
  written->m_bSaveAsOriginal = false;
  // With a head in the record the twin must find its class by itself, so the one it was given
  // beforehand is taken away. When the record is in the original class's form there is no head to
  // name the class, and the twin keeps what prepare gave it.
  if (!asOriginal) proxyOf(back)->m_pOriginalClass = nullptr;
  const OdProxyDwgStreamServices* stream = odDbProxyDwgStreamServices();
  // The same filer is turned round for reading, over the same buffers and with the exact bit
  // count. An empty strings buffer is passed as null, matching the write side, which had no second
  // stream for the older releases.
  stream->openProxyFilerForRead(out.filer.get(), out.data, out.bits, out.strings.isEmpty() ? nullptr : &out.strings);
  trip.read = back->readDwgFields(out.filer.get());
  // For a proxy the completeness check looks at the references: a twin that took fewer ids than
  // were written leaves some in the filer's list. The data bits themselves are judged by comparing
  // the first and the second filing.
  trip.readAll = !static_cast<OdDwgProxyFiler*>(out.filer.get())->hasMoreReferences();
  stream->endProxyFiler(out.filer.get(), nullptr, nullptr);
  proxyFilingOf(db, back, record, trip.again, trip.refsAgain);
  return trip;
}

RoundTrip fileAndReadBack(OdDbDatabase* db, const OdDbObject* object, Format format, int version,
                          const std::function<void(OdDbObject*)>& prepare)
{
  // The central step of the filing test: write, read into a new object of the same class, write
  // again. Comparing the two filings needs no field-by-field knowledge of the class, but it can't
  // notice a field that neither write shows; the test checks that separately by comparing changed
  // objects with default ones.
  RoundTrip trip;
  // The twin is made resident first, as a loader does before reading an object's fields.
  OdDbObjectPtr back = OdDbObject::castFrom(object->isA()->createInstance().get());
  // Runs while the twin is still outside the database. It supplies what a class can't be read
  // without, such as the original class of a proxy or the version mark of a multileader style.
  prepare(back.get());
  db->addObject(back.get(), OdDbObjectId(), OdDbHandle(0));
  // Has to stand before the general DWG case, because a proxy's DWG record needs a bit stream and
  // the plain memory filer would not do. In the DXF formats a proxy takes the same path as
  // everything else.
  if (format == kDwg && proxyOf(object)) return proxyDwgTrip(db, object, back.get(), version);
  if (format == kDwg) {
    // OdStaticRxObject lets a reference-counted class live on the stack: smart pointers inside the
    // called code may add and release references without deleting it. The filer is gone at the end
    // of this block, so the results are copied into trip first.
    OdStaticRxObject<RefDwgFiler> out;
    out.open(db, version);
    object->writeDwgFields(&out);
    // Copied before the rewind and the read. The bytes go into a std::string, which may hold zero
    // bytes, so the comparison covers the full length.
    trip.data.assign(out.bytes().begin(), out.bytes().end());
    trip.refs = out.refs;
    out.rewind();
    trip.read = back->readDwgFields(&out);
    // After a complete read no byte is left. A remainder means that the reading method skipped
    // something the writing method put there, even when the call returned eOk.
    trip.readAll = out.bytesLeft() == 0;
    // A new filer for the second write, so its bytes and handles start empty. Reusing the first
    // one would append to refs and mix both filings.
    OdStaticRxObject<RefDwgFiler> again;
    again.open(db, version);
    back->writeDwgFields(&again);
    trip.again.assign(again.bytes().begin(), again.bytes().end());
    trip.refsAgain = again.refs;
    return trip;
  }
  // The DXF path. The bytes given to the reader still contain the handle group, as a real file's
  // do; it is removed only from the two texts that are compared.
  TestFiling out = dxfOut(format, version);
  writeDxf(object, format, out);
  trip.data = withoutHandle(out.bytes(), format, version);
  // Ends the stream so that the reader meets a group 0 after the object's last field. It must be
  // written before out.bytes() is taken for reading on the next line.
  out.filer->writeString(0, OD_T("ENDSEC"));
  TestFiling in = dxfIn(format, out.bytes(), version);
  trip.read = format == kDxfR12 ? back->readDxfFieldsR12(in.filer.get()) : back->readDxfFields(in.filer.get());
  // The next code after the read has to be the 0 of the end marker. If the object stopped early,
  // the code of the first unread group would come back here instead.
  trip.readAll = in.filer->nextCode() == 0;  // read up to the end of the object
  TestFiling again = dxfOut(format, version);
  writeDxf(back.get(), format, again);
  trip.again = withoutHandle(again.bytes(), format, version);
  return trip;
}

// What a plain object of the class writes in the format: empty when the class files nothing
// there beyond its base.
std::string written(const OdDbObject* object, Format format, int version, OdDbDatabase* db)
{
  // Called for many pairs of objects to decide whether they write different things, never to read
  // anything back. The proxy case passes a null twin, so proxyDwgTrip stops after writing.
  if (format == kDwg && proxyOf(object)) {
    RoundTrip trip = proxyDwgTrip(db, object, nullptr, version);
    std::string data = trip.data;
    // The handles are added to the text as decimal numbers, since a field that holds just an id
    // changes nothing in the data bytes. Without them a class whose only change is a reference
    // would seem to write the same as the default object.
    for (OdUInt64 ref : trip.refs) data += "|" + std::to_string(ref);
    return data;
  }
  if (format == kDwg) {
    OdStaticRxObject<RefDwgFiler> out;
    out.open(db, version);
    object->writeDwgFields(&out);
    std::string data(out.bytes().begin(), out.bytes().end());
    for (OdUInt64 ref : out.refs) data += "|" + std::to_string(ref);
    return data;
  }
  TestFiling out = dxfOut(format, version);
  writeDxf(object, format, out);
  return withoutHandle(out.bytes(), format, version);
}

// One field of a non-default object: the change, and the formats it does not show in (a bit
// per Format) because that format does not carry the field.
struct Context
{
  // What the changes in the table below can reach besides the object itself. The database is held
  // by reference, so a context must not outlive its TestDatabase; both are locals of the same
  // test, declared in that order.
  TestDatabase& db;
  // A plain object that stands in wherever a field wants an id: a block, a layout, a background, a
  // sun. Filing stores and reads the id without caring about the target's class, so one object
  // serves for all of these.
  OdDbObjectId target;    // an object of the database to refer to
  // Null when the context is built. The filing test fills it with a DASHED record right after;
  // code that creates a context has to do the same before it runs a change that is meant to set a
  // linetype.
  OdDbObjectId linetype;  // a linetype record of the database
};
struct FieldChange
{
  // Appears in the failure message when a change does not show in a format. The entries are
  // written as positional lists in the order name, change, required, notIn, dxfSince, twin; for
  // instance {name, fn, false, 0, 28} is an optional field that DXF carries from release 28 on.
  const char* field;
  // Takes the object as the base type and casts it itself, so one list type serves all classes. It
  // is run on the default, the full or the single-change object, and on the twin when the twin
  // flag is set, so it must work on a new object whatever was applied before it.
  std::function<void(OdDbObject*, Context&)> apply;
  // A field the class cannot be filed without: the default object gets it too (and, with
  // twin, the read-back object before it joins the database).
  bool required = false;
  // The formats (a bit per Format) that do not carry the field, and the first release whose
  // DXF carries it.
  unsigned notIn = 0;
  // Applies to the DXF formats alone; DWG ignores it. The usual value 0 means that DXF of every
  // release has the field, while any value above 16 also excludes R12 DXF without a bit in notIn.
  int dxfSince = 0;
  // Looked at on its own, not together with required: prepareTwin applies each change that has it.
  // It goes on fields the reading method needs in advance, because the twin otherwise starts as a
  // bare new object.
  bool twin = false;
};

bool carries(const FieldChange& change, Format format, int version)
{
  // Shifts the mask so that the format's own bit comes last. With notIn 8 and kDxfR12, which is 3,
  // 8 >> 3 is 1 and the field counts as absent; with the same mask and kDxfText the result is 4,
  // whose last bit is 0, so the release decides.
  if ((change.notIn >> format) & 1u) return false;
  return format == kDwg || version >= change.dxfSince;
}
OdDbDateTime indexStamp()
{
  // A fixed date and time, so the filed bytes are the same in every run and differ from the stamp
  // of a new index. Taking the current time would make a failure hard to repeat.
  OdDbDateTime stamp;
  stamp.setJulianDate(2460000, 1000);
  return stamp;
}

// One class's entry in the table. formatsOff differs from a field's notIn: it takes the whole
// format out of the test for this class, round trip of the default object included, whereas notIn
// keeps the format and just passes over one field.
struct FiledClass
{
  // The registered name, compared with the descriptor's getClassName. A misspelt entry is never
  // found, and the class then fails with the message that it files fields but has no non-default
  // object.
  const char16_t* name;
  // Applied in this order to the full object, so where two changes write the same field the later
  // one stands. Fields that need another one first, such as a bulge that needs its vertex, must
  // come after it.
  std::vector<FieldChange> fields;
  // Formats (a bit per Format) this test leaves out for the class, and why.
  unsigned formatsOff = 0;
  // Goes together with formatsOff: the filing test prints it when it marks the class as skipped at
  // the end. An entry that leaves out a format therefore needs both.
  const char* whyOff = nullptr;
};

// An annotation scale standing for the record.
OdDbAnnotationScalePtr contextOf(const OdDbObjectId& record)
{
  // Each call makes a new scale object that carries only the id. The context data is given the
  // scale, not the id itself, because setContext takes a context object.
  OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
  scale->setScaleId(record);
  return scale;
}

// The fields of every annotation-scale context data, then the kind's own.
std::vector<FieldChange> contextDataFields(std::vector<FieldChange> own, std::vector<FieldChange> more = {})
{
  // Puts the two fields of the common base first, then the kind's own. There are two lists so that
  // a caller can pass a shared set, like the text fields, and add its own special ones without
  // joining vectors itself.
  std::vector<FieldChange> fields = {
      {"default", [](OdDbObject* o, Context&) { OdDbObjectContextData::castFrom(o)->setIsDefaultContext(true); }},
      {"scale", [](OdDbObject* o, Context& c) { OdDbObjectContextData::castFrom(o)->setContext(contextOf(c.target).get()); }}};
  fields.insert(fields.end(), own.begin(), own.end());
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

// Returns the text fields without the base's two, because both users of it pass the result through
// contextDataFields, which would otherwise hold the base fields twice. The two points have four
// different coordinates, so a reader that mixes them up is noticed.
std::vector<FieldChange> textContextFields()
{
  return {
      {"mode", [](OdDbObject* o, Context&) { OdDbTextObjectContextData::castFrom(o)->setHorizontalMode(2); }},
      {"rotation", [](OdDbObject* o, Context&) { OdDbTextObjectContextData::castFrom(o)->setRotation(0.5); }},
      {"position", [](OdDbObject* o, Context&) { OdDbTextObjectContextData::castFrom(o)->setPosition(OdGePoint2d(1, 2)); }},
      {"alignment", [](OdDbObject* o, Context&) { OdDbTextObjectContextData::castFrom(o)->setAlignmentPoint(OdGePoint2d(3, 4)); }}};
}


// The dimension data's own fields (DIMATFIT and DIMTMOVE at 1, the values DWG keeps), then
// the kind's points.
std::vector<FieldChange> dimensionContextFields(std::vector<FieldChange> points = {})
{
  // Each lambda below captures this small cast by value. That matters: the vector outlives this
  // function, and a capture by reference would point at a local that is gone when the changes are
  // run.
  auto d = [](OdDbObject* o) { return OdDbDimensionObjectContextData::castFrom(o); };
  std::vector<FieldChange> fields = {
      {"block", [d](OdDbObject* o, Context& c) { d(o)->setBlockId(c.db.database()->getModelSpaceId()); }},
      {"text location", [d](OdDbObject* o, Context&) { d(o)->setTextLocation(OdGePoint2d(1.5, -2)); }},
      {"text rotation", [d](OdDbObject* o, Context&) { d(o)->setTextRotation(0.75); }},
      {"default text position", [d](OdDbObject* o, Context&) { d(o)->setDefaultTextPosition(true); }},
      {"dimtofl", [d](OdDbObject* o, Context&) { d(o)->setDimtofl(true); }},
      {"dimsoxd", [d](OdDbObject* o, Context&) { d(o)->setDimsoxd(true); }},
      {"dimatfit", [d](OdDbObject* o, Context&) { d(o)->setDimatfit(1); }},
      {"dimtix", [d](OdDbObject* o, Context&) { d(o)->setDimtix(true); }},
      {"dimtmove", [d](OdDbObject* o, Context&) { d(o)->setDimtmove(1); }},
      {"overrides", [d](OdDbObject* o, Context&) { d(o)->setOverride(0x1C, true); }},
      {"first arrow", [d](OdDbObject* o, Context&) { d(o)->setFirstArrowFlipped(true); }},
      {"second arrow", [d](OdDbObject* o, Context&) { d(o)->setSecondArrowFlipped(true); }},
      {"reserved flags", [](OdDbObject* o, Context&) {
         // These two flags are set on the implementation object directly, both in one change. They
         // are part of the filed record, so a reader that drops or swaps a flag would shift or
         // alter what the twin writes.
         implOf(OdDbDimensionObjectContextData::castFrom(o).get())->m_reservedA = true;
         implOf(OdDbDimensionObjectContextData::castFrom(o).get())->m_reservedB = true;
       }}};
  return contextDataFields(fields, points);
}

// Builds the change for a kind whose own data are points. Data is deduced from the member pointer,
// so passing a setter of a base class works for a derived object too: the large radial kind uses
// the chord setter of the plain radial one. The pointer and the point are captured by value, since
// the change runs long after this call.
template <class Data>
FieldChange contextPoint(const char* name, void (Data::*set)(const OdGePoint3d&), const OdGePoint3d& point)
{
  return {name, [set, point](OdDbObject* o, Context&) { (Data::castFrom(o).get()->*set)(point); }};
}

// The hatch scale data's own fields: two pattern lines, the scale, the direction and an edge
// loop, a polyline loop and an empty loop.
std::vector<FieldChange> hatchContextFields(std::vector<FieldChange> more = {})
{
  // Shared by the scale data and the view data, which adds its own fields through more. As in the
  // dimension version, the cast helper is captured by value in every change.
  auto d = [](OdDbObject* o) { return OdDbHatchScaleContextData::castFrom(o); };
  std::vector<FieldChange> fields = {
      {"pattern", [d](OdDbObject* o, Context&) {
         // The constructor argument reserves room for two elements; the array is still empty and
         // is filled by push_back. The same line object is added twice with only its base point
         // changed in between, so the two stored lines share angle, offset and dashes.
         OdArray<OdHatchPatternLine> lines(2);
         OdHatchPatternLine line;
         line.m_angle = 0.5;
         line.m_basePoint = OdGePoint2d(1, 1);
         line.m_offset = OdGeVector2d(0, 2);
         line.m_dashes.push_back(1.0);
         line.m_dashes.push_back(-0.5);
         lines.push_back(line);
         line.m_basePoint = OdGePoint2d(3, 1);
         lines.push_back(line);
         d(o)->setPatternLines(lines);
       }},
      {"pattern scale", [d](OdDbObject* o, Context&) { d(o)->setPatternScale(2.5); }},
      {"reference direction", [d](OdDbObject* o, Context&) { d(o)->setReferenceDirection(OdGeVector3d(0, 1, 0)); }},
      {"loops", [d](OdDbObject* o, Context&) {
         // Two segments, (0,0) to (4,0) and (4,0) to (0,3). They join at (4,0) but do not close
         // the loop; the filing needs a list of edges, not a valid hatch area.
         OdGeLineSeg2d a(OdGePoint2d(0, 0), OdGePoint2d(4, 0)), b(OdGePoint2d(4, 0), OdGePoint2d(0, 3));
         OdArray<OdGeCurve2d*> edges;
         edges.push_back(&a);
         edges.push_back(&b);
         d(o)->appendLoop(0x201, edges);
         // A loop with no edges at all, to see that a count of 0 is written and read without
         // upsetting the loop that comes after it. This is why it stands in the middle and not at
         // the end.
         d(o)->appendLoop(0x11, OdArray<OdGeCurve2d*>());
         // The polyline loop is put straight into the implementation's list. The reference to the
         // new last element is valid only until the list grows again, so all changes to this loop
         // are made before anything else is added.
         implOf(d(o).get())->m_loops.push_back(OdDbHatchImpl::Loop());
         OdDbHatchImpl::Loop& polyline = implOf(d(o).get())->m_loops.last();
         polyline.m_loopType = 0x203;
         OdGePoint2dArray points;
         points.push_back(OdGePoint2d(0, 0));
         points.push_back(OdGePoint2d(1, 0));
         points.push_back(OdGePoint2d(1, 1));
         // The curve is allocated here and handed to the loop; this function keeps no pointer to
         // it and does not delete it.
         polyline.setPolyline(new OdGePolyline2d(points));
       }}};
  return contextDataFields(fields, more);
}

// The drawing's multiline style "Standard", made when the drawing has none.
OdDbObjectId standardMlineStyle(Context& c)
{
  // Finds or creates, so every multiline made in one test database refers to the same style. The
  // dictionary is opened for write from the start because setAt may follow. If each call made a
  // new style, the default and the changed object would differ in that reference alone and hide a
  // change that does not show.
  OdDbDictionaryPtr styles = c.db.database()->getMLineStyleDictionaryId(true).openObject(OdDbObject::kForWrite);
  const OdDbObjectId found = styles->getAt(OD_T("Standard"));
  if (!found.isNull()) return found;
  OdDbMlineStylePtr style = createStandardMlineStyle(c.db.database()->getLinetypeByLayerId());
  return styles->setAt(OD_T("Standard"), style.get());
}

// The fields of a raster image, which the wipeout shares; a closed polygon of four corners as
// its clip boundary.
OdDbRasterImageImpl* rasterOf(OdDbObject* o) { return static_cast<OdDbRasterImageImpl*>(OdDbObjectImpl::getImpl(o)); }
// Each change writes the implementation's fields, except for the clip boundary, which goes through
// the public setter. The wipeout uses the same list because its implementation can be addressed as
// a raster image's, which the cast in rasterOf depends on.
std::vector<FieldChange> rasterImageFields()
{
  return {
      {"placement", [](OdDbObject* o, Context&) {
         // The two vectors have different lengths along different axes, 0.5 along X and 0.25 along
         // Y, so an exchange of the two between writing and reading is visible.
         rasterOf(o)->m_origin = OdGePoint3d(1, 2, 3);
         rasterOf(o)->m_u = OdGeVector3d(0.5, 0, 0);
         rasterOf(o)->m_v = OdGeVector3d(0, 0.25, 0);
       }},
      {"size", [](OdDbObject* o, Context&) { rasterOf(o)->m_size = OdGeVector2d(640, 480); }},
      {"display", [](OdDbObject* o, Context&) {
         // Four display values in one change, all different from each other. They are set together
         // because each is a small number of its own in the record, and a shift by one field would
         // change several at once.
         rasterOf(o)->m_displayFlags = 7;
         rasterOf(o)->m_brightness = 60;
         rasterOf(o)->m_contrast = 40;
         rasterOf(o)->m_fade = 10;
       }},
      {"clip", [](OdDbObject* o, Context&) {
         // Five points for four corners: the last repeats the first, which closes the polygon. The
         // underlay's boundary further down is given without that repetition.
         OdArray<OdGePoint2d> points;
         for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(9, 0), OdGePoint2d(9, 7), OdGePoint2d(0, 7), OdGePoint2d(0, 0)})
           points.append(p);
         OdDbRasterImage::castFrom(o)->setClipBoundary(points);
       }},
      {"inverted", [](OdDbObject* o, Context&) { rasterOf(o)->m_clipInverted = true; }, false, 0, 28},
      {"definition", [](OdDbObject* o, Context& c) { rasterOf(o)->m_defId = c.target; }}};
}

// The names of an underlay definition, which every kind shares.
std::vector<FieldChange> underlayDefinitionFields()
{
  // Used by the three kinds of underlay definition. The path is only text here; no such file needs
  // to exist, because filing keeps the name and does not open it.
  return {{"source file", [](OdDbObject* o, Context&) { OdDbUnderlayDefinition::castFrom(o)->setSourceFileName(OD_T("plans/site.pdf")); }},
          {"item", [](OdDbObject* o, Context&) { OdDbUnderlayDefinition::castFrom(o)->setItemName(OD_T("2")); }}};
}

// The fields of an underlay reference, which every kind shares (its definition link is tested
// with the class: it needs a definition object).
OdDbUnderlayReference* underlay(OdDbObject* o) { return OdDbUnderlayReference::castFrom(o).get(); }
// Used by the three kinds of underlay reference. The scale factors 2, 3 and 4 differ by axis on
// purpose, since equal factors would hide an exchange of two of them.
std::vector<FieldChange> underlayReferenceFields()
{
  return {{"position", [](OdDbObject* o, Context&) { underlay(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
          {"scale", [](OdDbObject* o, Context&) { underlay(o)->setScaleFactors(OdGeScale3d(2, 3, 4)); }},
          {"rotation", [](OdDbObject* o, Context&) { underlay(o)->setRotation(0.75); }},
          {"normal", [](OdDbObject* o, Context&) { underlay(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
          {"flags", [](OdDbObject* o, Context&) {
             // Both flags are changed together, one switched off and one switched on, so a reader
             // that filled all flag bits with the same value would be caught.
             underlay(o)->setIsOn(false);
             underlay(o)->setIsMonochrome(true);
           }},
          {"contrast and fade", [](OdDbObject* o, Context&) {
             underlay(o)->setContrast(20);
             underlay(o)->setFade(60);
           }},
          {"clip", [](OdDbObject* o, Context&) {
             // A triangle passed as a plain C array with its count, as the setter expects. The
             // count has to match the array, since nothing else tells the setter where the points
             // end.
             const OdGePoint2d points[3] = {OdGePoint2d(0, 0), OdGePoint2d(9, 0), OdGePoint2d(9, 7)};
             underlay(o)->setClipBoundary(points, 3);
           }}};
}

// These short helpers exist because the tables below call many setters on the same type. The two
// static casts do no checking, so view is for the view and viewport records and viewport for the
// viewport record alone.
OdDbAbstractViewTableRecord* view(OdDbObject* o) { return static_cast<OdDbAbstractViewTableRecord*>(o); }
OdDbViewportTableRecord* viewport(OdDbObject* o) { return static_cast<OdDbViewportTableRecord*>(o); }
OdDbMLeaderStyle* style(OdDbObject* o) { return OdDbMLeaderStyle::castFrom(o); }

// The multileader style's version mark, its application registered in the drawing.
void markMLeaderStyle(OdDbObject* o, OdDbDatabase* db)
{
  // The name has to be in the drawing's table of registered applications before extended data can
  // refer to it. The lookup comes first so that the second and later styles in a database use the
  // record that is already there.
  const OdString app(OD_T("ACAD_MLEADERVER"));
  if (OdDbAccess::regAppId(db, app).isNull()) OdDbAccess::newRegApp(db, app);
  // Builds the chain that extended data consists of: a 1001 group with the application's name,
  // followed by a 1070 group with the 16-bit value 2. The second link is attached before the chain
  // is given to the object, so the object receives both groups.
  OdResBufPtr head = OdResBuf::newRb(1001);
  head->setString(app);
  OdResBufPtr version = OdResBuf::newRb(1070);
  version->setInt16(2);
  head->setNext(version.get());
  o->setXData(head.get());
}

// The formats that do not carry a field filed in R12 DXF only.
const unsigned r12Only = (1u << kDwg) | (1u << kDxfText) | (1u << kDxfBinary);
// The DXF formats (the fields only DWG carries are in none of them).
const unsigned dxfFormats = (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12);

template <class Impl>
Impl* dimensionOf(OdDbObject* object)
{
  // Null when the object's implementation is of another type, and the callers use the result
  // without a check, so Impl must be the class the entry is for. Despite its name the helper knows
  // nothing of dimensions; the leader's entry uses it too.
  return dynamic_cast<Impl*>(OdDbObjectImpl::getImpl(object));
}

// The fields of every dimension (its style required: a file without one gives the drawing's),
// then the kind's own.
std::vector<FieldChange> dimensionFields(std::vector<FieldChange> own)
{
  // The fields are set on the implementation, past the public setters, so a change sets exactly
  // the named members and nothing is recomputed from them. The helper is captured by value because
  // the changes outlive this call.
  auto d = [](OdDbObject* o) { return dimensionOf<OdDbDimensionImpl>(o); };
  std::vector<FieldChange> fields = {
      {"style", [d](OdDbObject* o, Context& c) { d(o)->m_dimStyleId = OdDbDatabaseImpl::getImpl(c.db.database())->getDIMSTYLE(); }, true},
      {"block", [d](OdDbObject* o, Context& c) { d(o)->m_blockId = c.db.database()->getModelSpaceId(); }, false},
      {"definition point", [d](OdDbObject* o, Context&) { d(o)->m_defPoint = OdGePoint3d(1, 2, 3); }, false},
      {"text position", [d](OdDbObject* o, Context&) {
        // The text position is a 2D point and its height above the plane is kept in a separate
        // member, so both are set in one change.
        d(o)->m_textPosition = OdGePoint2d(4, 5);
        d(o)->m_elevation = 0.5;
      }, false},
      {"block position", [d](OdDbObject* o, Context&) { d(o)->m_blockPosition = OdGePoint2d(0.25, -0.75); }, false},
      {"flags", [d](OdDbObject* o, Context&) {
        // The two flags go in opposite directions, one set and one cleared, so a flags word that
        // is written as all ones or all zeros does not pass.
        d(o)->m_userTextPosition = true;
        d(o)->m_ownsBlock = false;
      }, false},
      {"text", [d](OdDbObject* o, Context&) { d(o)->m_dimText = OD_T("<> mm"); }, false},
      {"angles", [d](OdDbObject* o, Context&) {
        // Three different angles, all exact binary fractions: 1/8, 3/8 and 5/8. They come back
        // from DXF text without a rounding difference, and no two can be exchanged unnoticed.
        d(o)->m_textRotation = 0.125;
        d(o)->m_horizontalRotation = 0.375;
        d(o)->m_blockRotation = 0.625;
      }, false},
      // A normal whose plane matrix is exact: the block position goes to DXF in world coordinates.
      {"normal", [d](OdDbObject* o, Context&) { d(o)->m_normal = OdGeVector3d(1, 0, 0); }, false},
      {"measurement", [d](OdDbObject* o, Context&) { d(o)->m_measurement = 12.5; }, false, 1u << kDxfR12, 22},
      {"text layout", [d](OdDbObject* o, Context&) {
        // The three values appear from release 22 on in DXF and not at all in R12, which the mask
        // and the number after the lambda say. In DWG they are expected in each release the test
        // runs.
        d(o)->m_textAttachment = 2;
        d(o)->m_lineSpacingStyle = 2;
        d(o)->m_lineSpacingFactor = 1.5;
      }, false, 1u << kDxfR12, 22},
      {"arrows flipped", [d](OdDbObject* o, Context&) {
        d(o)->m_firstArrowFlipped = true;
        d(o)->m_secondArrowFlipped = true;
      }, false, 1u << kDxfR12, 26},
      {"block scale", [d](OdDbObject* o, Context&) { d(o)->m_blockScale = OdGeScale3d(2, 3, 4); }, false, dxfFormats},
      {"flags byte bit 6", [d](OdDbObject* o, Context&) { d(o)->m_dwgFlagBit6 = true; }, false, dxfFormats},
  };
  // Adds the kind's own changes after the common ones. They are copied, so the lists returned by
  // the templates below may be temporaries.
  for (const FieldChange& change : own) fields.push_back(change);
  return fields;
}

// Both angular kinds have members of these names but need no common base for it: the template is
// resolved by name for each implementation class. The nine coordinates run from 13 to 21 without a
// repeat.
template <class Impl>
FieldChange angularPoints()
{
  return {"extension line and centre points", [](OdDbObject* o, Context&) {
            dimensionOf<Impl>(o)->m_xLine1Point = OdGePoint3d(13, 14, 15);
            dimensionOf<Impl>(o)->m_xLine2Point = OdGePoint3d(16, 17, 18);
            dimensionOf<Impl>(o)->m_centerPoint = OdGePoint3d(19, 20, 21);
          }, false};
}

// Serves the radial and the diametric dimension, whose implementations both have a chord point and
// a leader length. The large radial dimension has a different set of points and gets its own
// entry.
template <class Impl>
std::vector<FieldChange> radialFields()
{
  return {{"chord point", [](OdDbObject* o, Context&) { dimensionOf<Impl>(o)->m_chordPoint = OdGePoint3d(24, 25, 26); }, false},
          {"leader length", [](OdDbObject* o, Context&) { dimensionOf<Impl>(o)->m_leaderLength = 2.5; }, false}};
}

// A predefined pattern of one dashed line, set on the hatch's fields.
void setSamplePattern(OdDbHatch* hatch)
{
  // Sets name, type and line definition one by one on the implementation, so what is filed are the
  // numbers given here and not a definition looked up under the name. The line is appended:
  // calling this twice on one hatch gives two lines.
  OdDbHatchImpl* h = static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch));
  h->m_patternName = OD_T("ANSI31");
  h->m_patternType = OdDbHatch::kPreDefined;
  h->m_patternAngle = 0.5;
  h->m_patternScale = 2.0;
  OdHatchPatternLine line;
  line.m_angle = 0.5;
  line.m_basePoint = OdGePoint2d(1, 2);
  line.m_offset = OdGeVector2d(-0.25, 0.75);
  line.m_dashes.push_back(0.5);
  line.m_dashes.push_back(-0.25);
  h->m_patternLines.push_back(line);
}

// An inverted cylinder gradient of an index colour and a true colour.
void setSampleGradient(OdDbHatch* hatch)
{
  // The object type is switched first, since the gradient fields describe the hatch only once it
  // is a gradient object. This function leaves the pattern fields alone, so a hatch that got a
  // sample pattern before still holds it.
  hatch->setHatchObjectType(OdDbHatch::kGradientObject);
  OdDbHatchImpl* h = static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch));
  h->m_gradientName = OD_T("INVCYLINDER");
  h->m_gradientShift = 0.25;
  h->m_gradientTint = 0.5;
  // One-colour mode is turned off so that both colours count. The first is an index colour and the
  // second a true colour, which are stored in different ways and so exercise both.
  h->m_gradientOneColorMode = false;
  OdCmColor first, second;
  first.setColorIndex(5);
  second.setRGB(10, 20, 30);
  // Colours and values are parallel arrays: the first colour belongs to 0.0 and the second to 1.0.
  // A colour added here needs a value as well.
  h->m_gradientColors.push_back(first);
  h->m_gradientColors.push_back(second);
  h->m_gradientValues.push_back(0.0);
  h->m_gradientValues.push_back(1.0);
}

// The table of non-default objects, one entry per class that files something. It is a
// function-local static, so it is built on the first call, when the runtime is up, and the
// pointers that filedClass gives out stay valid until the program ends.
const std::vector<FiledClass>& filedClasses()
{
    // A record of the symbol-table family under a name; a table with one record of its kind.
  auto named = [](const char16_t* name) {
    // Marked as required, so the default and the changed objects carry the same name and the name
    // never accounts for a difference between them. That it is filed properly is seen in the round
    // trip itself. The captured pointer refers to a literal and stays valid.
    return FieldChange{"name", [name](OdDbObject* o, Context&) { OdDbSymbolTableRecord::castFrom(o)->setName(OdString(name)); }, true};
  };
  // A record that depends on an external reference: its name carries the reference's.
  auto dependent = [](const char16_t* name) {
    return FieldChange{"xref block", [name](OdDbObject* o, Context& c) {
      // Two steps that belong together: the name gets the reference's name and a bar in front, for
      // example XREF|APP, and the record gets the id of the block it comes from. In the entries it
      // stands after the plain name and replaces it, so that change must be applied first.
      OdDbSymbolTableRecord* record = OdDbSymbolTableRecord::castFrom(o).get();
      record->setName(OdString(u"XREF|") + OdString(name));
      record->setXrefBlockId(c.target);
    }};
  };
  // Bits 1, 2 and 3, which is 14: the three DXF forms. A field with this mask is set for DWG
  // filings alone.
  const unsigned dxfNotBuilt = (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12);
  // DXF files a table's records as entries of their own: the table's groups carry their count.
  const FieldChange records{"records", [](OdDbObject* o, Context&) {
    // One change for all the symbol tables. The record's class is found from the table's, by
    // adding Record to its name: AcDbLayerTable gives AcDbLayerTableRecord. It therefore suits
    // tables whose record class follows that pattern and can be created.
    OdDbSymbolTable* table = static_cast<OdDbSymbolTable*>(o);
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(
        byName(o->isA()->getClassName() + OD_T("Record"))->createInstance().get());
    // The name is set before the record joins the table, because a symbol table finds its records
    // by name.
    record->setName(OD_T("RECORD"));
    table->add(record.get());
  }, false, (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12)};
  // Each element is the registered name, the list of changes and, where a format is left out, the
  // mask and its reason. filedClass takes the first entry of a name, so a second entry for the
  // same class would never be used.
  static const std::vector<FiledClass> kFiled = {
      {u"AcDbPlotSettings",
       {{"name", [](OdDbObject* o, Context&) { OdDbPlotSettings::castFrom(o)->setPlotSettingsName(OD_T("A3")); }},
        {"image origin", [](OdDbObject* o, Context&) { OdDbPlotSettings::castFrom(o)->setPaperImageOrigin(OdGePoint2d(0.5, 0.75)); }},
        {"flags", [](OdDbObject* o, Context&) { OdDbPlotSettings::castFrom(o)->setPlotHidden(true); }},
        {"shade plot", [](OdDbObject* o, Context&) { OdDbPlotSettings::castFrom(o)->setShadePlot(OdDbPlotSettings::kHidden); }},
        {"resolution", [](OdDbObject* o, Context&) {
          // The resolution level is set to custom in the same change as the DPI number, as the
          // number has a meaning only at that level.
          OdDbPlotSettings::castFrom(o)->setShadePlotResLevel(OdDbPlotSettings::kCustom);
          OdDbPlotSettings::castFrom(o)->setShadePlotCustomDPI(600);
        }}}},
      {u"AcDbLayout",
       {{"name", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setLayoutName(OD_T("Sheet")); }},
        {"tab order", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setTabOrder(3); }},
        {"limits", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setLimMax(OdGePoint2d(420, 297)); }},
        {"base", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setInsBase(OdGePoint3d(1, 2, 3)); }},
        {"extents", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setExtMin(OdGePoint3d(-1, -2, -3)); }},
        {"limit check", [](OdDbObject* o, Context&) { OdDbLayout::castFrom(o)->setLimCheck(true); }},
        {"block", [](OdDbObject* o, Context& c) { OdDbLayout::castFrom(o)->setBlockTableRecordId(c.target); }},
        {"plot settings name", [](OdDbObject* o, Context&) { OdDbPlotSettings::castFrom(o)->setPlotSettingsName(OD_T("A3")); }}}},
      {u"AcDbDictionary",
       {{"entries", [](OdDbObject* o, Context& c) { OdDbDictionary::castFrom(o)->setAt(OD_T("KEY"), newPlainObject().get()); }},
        // R13 DXF has no ownership group: its 360 entries read back as soft.
        {"hard", [](OdDbObject* o, Context&) { OdDbDictionary::castFrom(o)->setTreatElementsAsHard(true); }, false, 0, 21},
        {"merge style", [](OdDbObject* o, Context&) { OdDbDictionary::castFrom(o)->setMergeStyle(2); }}}},
      {u"AcDbDictionaryWithDefault",
       {{"entries", [](OdDbObject* o, Context& c) { OdDbDictionary::castFrom(o)->setAt(OD_T("KEY"), newPlainObject().get()); }},
        {"default", [](OdDbObject* o, Context& c) { OdDbDictionaryWithDefault::castFrom(o)->setDefaultId(c.target); }}}},
      {u"AcDbXrecord",
       {{"data", [](OdDbObject* o, Context& c) {
          // A chain of one text group is enough: the record's contents are filed as groups, so
          // their number doesn't change the path taken. The database is passed along because a
          // chain may also contain handles, which can be resolved only against a drawing.
          OdResBufPtr chain = OdResBuf::newRb(1);
          chain->setString(OD_T("text"));
          OdDbXrecord::castFrom(o)->setFromRbChain(chain.get(), c.db.database());
        }},
        {"merge style", [](OdDbObject* o, Context&) { OdDbXrecord::castFrom(o)->setMergeStyle(2); }}}},
      {u"AcDbFieldList",
       {{"fields", [](OdDbObject* o, Context& c) { OdDbFieldList::castFrom(o)->add(c.target); }}}},
      {u"AcDbField",
       {{"evaluator", [](OdDbObject* o, Context&) { OdDbField::castFrom(o)->setEvaluatorId(OD_T("AcVar")); }},
        {"code", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_fieldCode = OD_T("\\AcVar Date"); }},
        {"children", [](OdDbObject* o, Context& c) { implOf(OdDbField::castFrom(o).get())->m_childIds.append(c.target); }},
        {"objects", [](OdDbObject* o, Context& c) { implOf(OdDbField::castFrom(o).get())->m_objectIds.append(c.target); }},
        {"option", [](OdDbObject* o, Context&) { OdDbField::castFrom(o)->setEvaluationOption(33); }},
        {"filing option", [](OdDbObject* o, Context&) { OdDbField::castFrom(o)->setFilingOption(1); }},
        {"state", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_state = 8; }},
        {"status", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_evaluationStatus = 2; }},
        {"error", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_evaluationErrorCode = 7; }},
        {"message", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_evaluationErrorMessage = OD_T("bad"); }},
        {"value", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_value.set(OdInt32(42)); }},
        {"value text", [](OdDbObject* o, Context&) { implOf(OdDbField::castFrom(o).get())->m_valueText = OD_T("42"); }},
        {"data", [](OdDbObject* o, Context&) { OdDbField::castFrom(o)->setData(OD_T("KEY"), OdValue(2.5)); }}}},
      {u"AcDbGroup",
       {{"description", [](OdDbObject* o, Context&) { OdDbGroup::castFrom(o)->setDescription(OD_T("Parts")); }},
        {"selectable", [](OdDbObject* o, Context&) { OdDbGroup::castFrom(o)->setSelectable(false); }},
        {"anonymous", [](OdDbObject* o, Context&) { OdDbGroup::castFrom(o)->setAnonymous(); }},
        {"members", [](OdDbObject* o, Context& c) { OdDbGroup::castFrom(o)->append(c.target); }}}},
      {u"AcDbIdBuffer",
       {{"ids", [](OdDbObject* o, Context& c) { OdDbIdBuffer::castFrom(o)->addId(c.target); }}}},
      {u"AcDbDataTable",
       {{"name", [](OdDbObject* o, Context&) { OdDbDataTable::castFrom(o)->setTableName(OD_T("Cells")); }},
        {"columns", [](OdDbObject* o, Context& c) {
          // The columns come first, since a row is checked against them: cell 0 holds text for the
          // first column and cell 1 an id for the second. Using one plain value and one reference
          // covers both the data and the handle side of the filing.
          OdDbDataTable* table = OdDbDataTable::castFrom(o);
          table->appendColumn(OdDbDataCell::kText, OD_T("text"));
          table->appendColumn(OdDbDataCell::kSoftPtrId, OD_T("id"));
          OdDbDataCellArray row;
          row.push_back(OdDbDataCell::createObject());
          row[0]->setString(OD_T("a"));
          row.push_back(OdDbDataCell::createObject());
          row[1]->setSoftPtrId(c.target);
          table->appendRow(row);
        }}}},
      {u"vlo_VL",
       {{"text and values", [](OdDbObject* o, Context& c) {
         // Two values of different kinds, a real and an object id. The id goes to the references
         // of a DWG filing and the real to its data, so both parts of the record are covered.
         OdVLObjectImpl* d = implOf(OdVLObject::castFrom(o).get());
         d->m_text = OdAnsiString("(princ)");
         d->m_values.append(OdValue(2.5));
         d->m_values.append(OdValue(c.target));
       }}}},
      // A DWG file of 2004 and later keeps the bytes in a section of its own (VbaProjectSaveTest).
      {u"AcDbVbaProject",
       {{"bytes", [](OdDbObject* o, Context&) {
         // The second byte is 0 on purpose: code that treated the data as a terminated string
         // would cut it there and return one byte where two were set.
         OdBinaryData data;
         data.append(OdUInt8(7));
         data.append(OdUInt8(0));
         OdDbVbaProject::castFrom(o)->setVbaProjectData(data);
       }}},
       (1u << kDwg),
       "the bytes of DWG files of 2004 and later go to the file's VBA project section"},
      {u"AcDbBreakData",
       {{"object", [](OdDbObject* o, Context& c) { OdDbBreakData::castFrom(o)->setAssociatedObjectId(c.target); }},
        {"references", [](OdDbObject* o, Context& c) {
          // The reference is filled completely before it is added to the break data. Its path
          // holds an id as well as a raw handle, two different ways of naming an object that are
          // filed separately.
          OdDbBreakPointRefPtr reference = OdDbBreakPointRef::createObject();
          reference->setGroupIndex(3);
          OdDbFullSubentPathWithHandles path;
          path.m_objectIds.append(c.target);
          path.m_subentIndex = 2;
          path.m_handles.append(OdDbHandle(0x1F));
          reference->setSubentPath(path);
          OdDbBreakData::castFrom(o)->addPointRef(reference.get());
        }}}},
      {u"AcDbBreakPointRef",
       {{"kind", [](OdDbObject* o, Context&) { OdDbBreakPointRef::castFrom(o)->setRefKind(-4); }},
        {"group", [](OdDbObject* o, Context&) { OdDbBreakPointRef::castFrom(o)->setGroupIndex(9); }},
        {"points", [](OdDbObject* o, Context&) {
          // Six different coordinates in two points, set in one change. Points that were written
          // in one order and read in the other would make the second filing differ.
          OdDbBreakPointRef::castFrom(o)->setPoint1(OdGePoint3d(1, 2, 3));
          OdDbBreakPointRef::castFrom(o)->setPoint2(OdGePoint3d(4, 5, 6));
        }},
        {"path", [](OdDbObject* o, Context& c) {
          OdDbFullSubentPathWithHandles path;
          path.m_objectIds.append(c.target);
          path.m_subentType = 1;
          path.m_handles.append(OdDbHandle(0xA0));
          OdDbBreakPointRef::castFrom(o)->setSubentPath(path);
        }}}},
      {u"AcDbLayerIndex",
       {{"time stamp", [](OdDbObject* o, Context&) { OdDbIndex::castFrom(o)->setTimeStamp(indexStamp()); }},
        {"entries", [](OdDbObject* o, Context& c) { OdDbLayerIndex::castFrom(o)->addEntry(OD_T("Walls"), c.target, 3); }}}},
      {u"AcDbLayerFilter", {{"layers", [](OdDbObject* o, Context&) { OdDbLayerFilter::castFrom(o)->addLayer(OD_T("Walls")); }}}},
      // Its filing is tested with the class: an index read from a file erases itself.
      {u"AcDbSpatialIndex",
       {{"time stamp", [](OdDbObject* o, Context&) { OdDbIndex::castFrom(o)->setTimeStamp(indexStamp()); }}},
       (1u << kDwg) | (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12),
       "a spatial index read from a file leaves the drawing"},
      {u"AcDbSortentsTable",
       {{"block", [](OdDbObject* o, Context& c) { implOf(OdDbSortentsTable::castFrom(o).get())->m_blockId = c.target; }},
        {"pairs", [](OdDbObject* o, Context& c) {
          // The pair is entered directly and the flag then says that the maps are up to date, so
          // the table does not regard them as stale when it is filed. Handle 0x7F needs no object
          // behind it.
          OdDbSortentsTableImpl* impl = implOf(OdDbSortentsTable::castFrom(o).get());
          impl->setSortHandle(0x7F, c.target);
          impl->m_mapsCurrent = true;
        }}}},
      {u"AcDbColor",
       {{"colour", [](OdDbObject* o, Context&) {
          OdCmColor color;
          color.setColorIndex(5);
          OdDbColor::castFrom(o)->setColor(color);
        }, false, 0, 24}}},  // DXF before 2004 carries the marker only
      {u"AcDbMaterial",
       {{"name", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setName(OD_T("Brick")); }},
        {"description", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setDescription(OD_T("Red brick")); }},
        {"ambient", [](OdDbObject* o, Context&) {
          // A colour with the override method, a factor of 0.5 and its own value, so that none of
          // its three parts has the default. A colour that kept the inherited method would leave
          // the other two without effect.
          OdGiMaterialColor color;
          color.setMethod(OdGiMaterialColor::kOverride);
          color.setFactor(0.5);
          color.setColor(0xC2FF8000);
          OdDbMaterial::castFrom(o)->setAmbient(color);
        }},
        {"diffuse map", [](OdDbObject* o, Context&) {
          // A file map with a changed blend factor, projection and one matrix entry. The wood
          // change below also calls setDiffuse and replaces this one where it is carried; DXF
          // before release 26 does not carry the wood, so there the file map is the one in the
          // full object.
          OdGiMaterialMap map;
          map.setSourceFileName(OD_T("brick.png"));
          map.setBlendFactor(0.75);
          map.mapper().projection = 2;
          map.mapper().transform.entry[0][0] = 0.25;
          OdDbMaterial::castFrom(o)->setDiffuse(OdGiMaterialColor(), map);
        }},
        {"specular", [](OdDbObject* o, Context&) {
          OdGiMaterialMap map;
          map.setSource(OdGiMaterialMap::kScene);
          OdDbMaterial::castFrom(o)->setSpecular(OdGiMaterialColor(), map, 0.25);
        }},
        {"wood diffuse", [](OdDbObject* o, Context&) {
          // A procedural texture, made of nested objects: the ring colour goes into the wood, the
          // wood into the map, and the map into the material. Each has to be complete before it is
          // handed to the next.
          OdGiWoodTexturePtr wood = OdGiWoodTexture::createObject();
          OdGiMaterialColor ring;
          ring.setMethod(OdGiMaterialColor::kOverride);
          ring.setColor(0xC2804020);
          wood->setColor1(ring);
          wood->setNoiseAmplitude(0.5);
          wood->setRingSpacing(0.125);
          OdGiMaterialMap map;
          map.setSource(OdGiMaterialMap::kProcedural);
          map.setTexture(wood.get());
          OdDbMaterial::castFrom(o)->setDiffuse(OdGiMaterialColor(), map);
        }, false, 0, 26},  // DXF before 2007 has no texture groups
        {"opacity", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setOpacity(0.5, OdGiMaterialMap()); }},
        {"refraction", [](OdDbObject* o, Context&) {
          // The index and the map are set by one call, so one change covers both. The file name
          // stays text; nothing loads the image.
          OdGiMaterialMap map;
          map.setSourceFileName(OD_T("glass.png"));
          OdDbMaterial::castFrom(o)->setRefraction(1.5, map);
        }},
        {"translucence", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setTranslucence(0.25); }, false, 0, 26},
        {"channel flags", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setChannelFlags(3); }, false, 0, 26},
        {"mode", [](OdDbObject* o, Context&) { OdDbMaterial::castFrom(o)->setMode(1); }, false, 0, 26}}},
      {u"AcDbLightList",
       {{"lights", [](OdDbObject* o, Context&) {
          // Two lights, so that the count and the order of the list are tested and not just a
          // single entry. The handles are plain numbers and need not belong to existing objects.
          OdDbLightList::castFrom(o)->appendLight(0x2A, OD_T("Lamp1"));
          OdDbLightList::castFrom(o)->appendLight(0x2B, OD_T("Lamp2"));
        }}}},
      {u"AcDbRenderSettings",
       {{"name", [](OdDbObject* o, Context&) { OdDbRenderSettings::castFrom(o)->setName(OD_T("Draft")); }},
        {"flags", [](OdDbObject* o, Context&) { OdDbRenderSettings::castFrom(o)->setShadowsEnabled(false); }},
        {"index", [](OdDbObject* o, Context&) { OdDbRenderSettings::castFrom(o)->setDisplayIndex(4); }}}},
      {u"AcDbMentalRayRenderSettings",
       {{"name", [](OdDbObject* o, Context&) { OdDbRenderSettings::castFrom(o)->setName(OD_T("Final")); }},
        {"sampling", [](OdDbObject* o, Context&) { OdDbMentalRayRenderSettings::castFrom(o)->setSampling(1, 3); }},
        {"tiles", [](OdDbObject* o, Context&) { OdDbMentalRayRenderSettings::castFrom(o)->setTileSize(64); }},
        {"samples mode", [](OdDbObject* o, Context&) { OdDbMentalRayRenderSettings::castFrom(o)->setDiagnosticSamplesMode(true); }}}},
      {u"AcDbRenderEnvironment",
       {{"fog", [](OdDbObject* o, Context&) { OdDbRenderEnvironment::castFrom(o)->setFogDensity(10.0, 20.0); }},
        {"colour", [](OdDbObject* o, Context&) { OdDbRenderEnvironment::castFrom(o)->setFogColor(0xC2102030); }},
        {"image", [](OdDbObject* o, Context&) { OdDbRenderEnvironment::castFrom(o)->setEnvironmentImageFileName(OD_T("sky.png")); }}}},
      {u"AcDbRenderGlobal",
       {{"size", [](OdDbObject* o, Context&) { OdDbRenderGlobal::castFrom(o)->setDimensions(800, 600); }},
        {"file", [](OdDbObject* o, Context&) { OdDbRenderGlobal::castFrom(o)->setSaveFileName(OD_T("out.png")); }}}},
      {u"AcDbGeoData",
       {{"host block", [](OdDbObject* o, Context&) {
          // Uses the object's own database, so the object must have been added to one. The filing
          // test makes sure of that: newDefault adds the object before the optional changes are
          // run on it.
          OdDbGeoData::castFrom(o)->setBlockTableRecordId(o->database()->getModelSpaceId());
        }},
        {"coordinate type", [](OdDbObject* o, Context&) { OdDbGeoData::castFrom(o)->setCoordinateType(2); }},
        {"points", [](OdDbObject* o, Context&) {
          // The design point is in drawing units and the reference point in the coordinate
          // system's, so they are separate fields of the same type. All their coordinates differ,
          // which makes an exchange visible.
          OdDbGeoData::castFrom(o)->setDesignPoint(OdGePoint3d(1.0, 2.0, 3.0));
          OdDbGeoData::castFrom(o)->setReferencePoint(OdGePoint3d(8.5, 47.25, 400.0));
        }},
        // The older layout keeps one unit and one unit scale for both axes.
        {"units", [](OdDbObject* o, Context&) {
          OdDbGeoData::castFrom(o)->setHorizontalUnits(4);
          OdDbGeoData::castFrom(o)->setVerticalUnits(4);
          OdDbGeoData::castFrom(o)->setHorizontalUnitScale(0.001);
          OdDbGeoData::castFrom(o)->setVerticalUnitScale(0.001);
        }},
        // The north direction goes through an angle in the older layout and comes back within
        // rounding only (its own test checks it).
        {"up", [](OdDbObject* o, Context&) { OdDbGeoData::castFrom(o)->setUpDirection(OdGeVector3d(0.0, 1.0, 0.0)); }},
        {"scale", [](OdDbObject* o, Context&) {
          // Five values that describe how the scale is found. They are changed together, with the
          // sea level correction switched on so that its elevation and radius are not idle
          // numbers.
          OdDbGeoData::castFrom(o)->setScaleEstimationMethod(2);
          OdDbGeoData::castFrom(o)->setScaleFactor(0.9996);
          OdDbGeoData::castFrom(o)->setDoSeaLevelCorrection(true);
          OdDbGeoData::castFrom(o)->setSeaLevelElevation(12.5);
          OdDbGeoData::castFrom(o)->setCoordinateProjectionRadius(6378137.0);
        }},
        {"texts", [](OdDbObject* o, Context&) {
          // Five texts, each different, because they follow one another in the record and a reader
          // off by one would otherwise return the same strings. The tag contains angle brackets,
          // which must come through as ordinary characters.
          OdDbGeoData::castFrom(o)->setCoordinateSystem(OD_T("CH1903"));
          OdDbGeoData::castFrom(o)->setGeoRSSTag(OD_T("<georss:point>47.25 8.5</georss:point>"));
          OdDbGeoData::castFrom(o)->setObservationFromTag(OD_T("from"));
          OdDbGeoData::castFrom(o)->setObservationToTag(OD_T("to"));
          OdDbGeoData::castFrom(o)->setObservationCoverageTag(OD_T("coverage"));
        }},
        {"mesh", [](OdDbObject* o, Context&) {
          // Three pairs of points and then a face that names them by the indexes 0, 1 and 2, so
          // the points have to be added first. Each target is the source moved by (10, 20): (1, 0)
          // becomes (11, 20).
          OdDbGeoData::castFrom(o)->addMeshPointMap(0, OdGePoint2d(0.0, 0.0), OdGePoint2d(10.0, 20.0));
          OdDbGeoData::castFrom(o)->addMeshPointMap(1, OdGePoint2d(1.0, 0.0), OdGePoint2d(11.0, 20.0));
          OdDbGeoData::castFrom(o)->addMeshPointMap(2, OdGePoint2d(0.0, 1.0), OdGePoint2d(10.0, 21.0));
          OdDbGeoData::castFrom(o)->addMeshFace(0, 0, 1, 2);
        }}}},
      {u"AcDbSection",
       {{"state and name", [](OdDbObject* o, Context&) {
          OdDbSection::castFrom(o)->setState(OdDbSection::kVolume);
          OdDbSection::castFrom(o)->setName(OD_T("Cut A"));
        }},
        {"vertices", [](OdDbObject* o, Context&) {
          OdArray<OdGePoint3d> points;
          // Gives (0,0), (10,1), (20,0), (30,1) and (40,0), a zigzag of five vertices.
          // Neighbouring points never share a Y value, so a lost or doubled vertex changes the
          // rest of the list.
          for (int i = 0; i < 5; ++i) points.append(OdGePoint3d(i * 10.0, i % 2, 0.0));
          OdDbSection::castFrom(o)->setVertices(points);
          OdDbSection::castFrom(o)->setVerticalDirection(OdGeVector3d(0.0, 0.0, 1.0));
        }},
        {"heights", [](OdDbObject* o, Context&) {
          // The two heights are selected by an enumerator and stored apart. One is positive and
          // the other negative, so it shows when a sign is lost or the two are exchanged.
          OdDbSection::castFrom(o)->setHeight(OdDbSection::kHeightAboveSectionLine, 5.0);
          OdDbSection::castFrom(o)->setHeight(OdDbSection::kHeightBelowSectionLine, -2.5);
        }},
        {"indicator", [](OdDbObject* o, Context&) {
          OdCmColor color;
          color.setRGB(200, 10, 30);
          OdDbSection::castFrom(o)->setIndicatorFillColor(color);
          OdDbSection::castFrom(o)->setIndicatorTransparency(-3);
        }},
        {"flags", [](OdDbObject* o, Context&) { OdDbSection::castFrom(o)->enableLiveSection(true); }},
        {"settings", [](OdDbObject* o, Context&) { OdDbSection::castFrom(o)->getSettingsId(); }}}},
      {u"AcDbSectionSettings",
       {{"current type", [](OdDbObject* o, Context&) { OdDbSectionSettings::castFrom(o)->setCurrentSectionType(4); }},
        {"type record", [](OdDbObject* o, Context& c) {
          // All calls address section type 1, while the geometry change below uses type 2. In the
          // full object both type records exist, which tests a list of more than one.
          OdDbSectionSettingsPtr s = OdDbSectionSettings::castFrom(o);
          s->setGenerationOptions(1, 0x22);
          OdArray<OdDbObjectId> sources;
          sources.append(c.target);
          s->setSourceObjects(1, sources);
          s->setDestinationBlock(1, c.db.database()->getModelSpaceId());
          s->setDestinationFile(1, OD_T("cut.dwg"));
        }},
        {"geometry record", [](OdDbObject* o, Context&) {
          OdDbSectionSettingsPtr s = OdDbSectionSettings::castFrom(o);
          // The colour and the visibility are set for the mask 0x5, bits 1 and 4, and the other
          // properties for 0x4 alone. One geometry is therefore changed throughout and the other
          // in two properties, so the records of the two can't be mistaken for each other.
          OdCmColor color;
          color.setColorIndex(3);
          s->setColor(2, 0x5, color);
          s->setVisibility(2, 0x5, true);
          s->setLayer(2, 0x4, OD_T("Cuts"));
          s->setLinetype(2, 0x4, OD_T("DASHED"));
          s->setLinetypeScale(2, 0x4, 2.0);
          s->setPlotStyleName(2, 0x4, OD_T("Thin"));
          s->setLineWeight(2, 0x4, 35);
          s->setFaceTransparency(2, 0x4, 40000);
          s->setEdgeTransparency(2, 0x4, 12);
          s->setHatchPattern(2, 0x4, 2, OD_T("ANSI31"));
          s->setHatchAngle(2, 0x4, 0.5);
          s->setHatchScale(2, 0x4, 3.0);
          s->setHatchSpacing(2, 0x4, 0.25);
          s->setHatchVisibility(2, 0x4, true);
          s->setHiddenLine(2, 0x4, true);
          s->setDivisionLines(2, 0x4, false);
        }}}},
      {u"AcDbSectionManager",
       {{"sections", [](OdDbObject* o, Context& c) {
          // The manager has no setter for its sections; the change goes through the drawing. A
          // real section is added to model space, and each run of this change adds another one to
          // the same database.
          OdArray<OdGePoint3d> points;
          points.append(OdGePoint3d(0.0, 0.0, 0.0));
          points.append(OdGePoint3d(10.0, 0.0, 0.0));
          OdDbSectionPtr section = OdDbSection::createObject(points, OdGeVector3d(0.0, 0.0, 1.0));
          OdDbBlockTableRecordPtr model =
              OdDbBlockTableRecord::castFrom(c.db.database()->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
          model->appendEntity(section.get());
          // Closes the section for writing before the manager is asked about it. The count
          // returned on the next line is not used; that call is the only one made on the manager
          // itself, and the test expects the manager's record to change through it.
          section->downgradeOpen();
          OdDbSectionManager::castFrom(o)->numSections();
        }}}},
      {u"AcDbSolidBackground",
       {{"colour", [](OdDbObject* o, Context&) { OdDbSolidBackground::castFrom(o)->setColorSolid(0xC2102030); }}}},
      {u"AcDbGradientBackground",
       {{"colours", [](OdDbObject* o, Context&) {
          // Three colours in the top, middle and bottom place, none like another. The middle one
          // has a different first byte, so two kinds of packed colour value are filed.
          OdDbGradientBackground::castFrom(o)->setColorTop(0xC2FF0000);
          OdDbGradientBackground::castFrom(o)->setColorMiddle(0xC300000A);
          OdDbGradientBackground::castFrom(o)->setColorBottom(0xC20000FF);
        }},
        {"layout", [](OdDbObject* o, Context&) {
          OdDbGradientBackground::castFrom(o)->setHorizon(0.3);
          OdDbGradientBackground::castFrom(o)->setHeight(0.4);
          OdDbGradientBackground::castFrom(o)->setRotation(0.5);
        }}}},
      {u"AcDbImageBackground",
       {{"file", [](OdDbObject* o, Context&) { OdDbImageBackground::castFrom(o)->setImageFilename(OD_T("sky.jpg")); }},
        {"flags", [](OdDbObject* o, Context&) {
          OdDbImageBackground::castFrom(o)->setFitToScreen(true);
          OdDbImageBackground::castFrom(o)->setMaintainAspectRatio(true);
          OdDbImageBackground::castFrom(o)->setUseTiling(true);
        }},
        {"placement", [](OdDbObject* o, Context&) {
          // Offsets and scales for the two axes, four different numbers with one negative among
          // them. Equal values on both axes would hide an X and Y mix-up.
          OdDbImageBackground::castFrom(o)->setXOffset(1.5);
          OdDbImageBackground::castFrom(o)->setYOffset(-2.0);
          OdDbImageBackground::castFrom(o)->setXScale(3.0);
          OdDbImageBackground::castFrom(o)->setYScale(0.5);
        }}}},
      {u"AcDbGroundPlaneBackground",
       {{"colours", [](OdDbObject* o, Context&) {
          // Six colours that differ just in their last digit, 1 to 6. If two of them are exchanged
          // between the write and the read, the digit in the dump tells at once which ones.
          OdDbGroundPlaneBackgroundPtr g = OdDbGroundPlaneBackground::castFrom(o);
          g->setColorSkyZenith(0xC2000001);
          g->setColorSkyHorizon(0xC2000002);
          g->setColorUndergroundHorizon(0xC2000003);
          g->setColorUndergroundAzimuth(0xC2000004);
          g->setColorGroundPlaneNear(0xC2000005);
          g->setColorGroundPlaneFar(0xC2000006);
        }}}},
      // A sky files its sun always in DXF: the read stops with eBadDxfSequence without one.
      {u"AcDbSkyBackground",
       {{"sun", [](OdDbObject* o, Context& c) { OdDbSkyBackground::castFrom(o)->setSunId(c.target); }, true, 0, 0, true}}},
      {u"AcDbLight",
       {{"name and type", [](OdDbObject* o, Context&) {
          // The light is switched off and made plottable, so the two flags take opposite values.
          // The type is set in the same change because it decides how the target, the cone and the
          // attenuation set further down are understood.
          OdDbLight::castFrom(o)->setName(OD_T("Lamp"));
          OdDbLight::castFrom(o)->setLightType(OdDbLight::kPointLight);
          OdDbLight::castFrom(o)->setOn(false);
          OdDbLight::castFrom(o)->setPlottable(true);
        }},
        {"colour", [](OdDbObject* o, Context&) {
          OdCmColor color;
          color.setRGB(250, 200, 100);
          OdDbLight::castFrom(o)->setLightColor(color);
          OdDbLight::castFrom(o)->setIntensity(2.5);
        }},
        {"place", [](OdDbObject* o, Context&) {
          OdDbLight::castFrom(o)->setPosition(OdGePoint3d(1.0, 2.0, 3.0));
          OdDbLight::castFrom(o)->setTargetLocation(OdGePoint3d(4.0, 5.0, 0.0));
        }},
        {"attenuation", [](OdDbObject* o, Context&) { OdDbLight::castFrom(o)->setAttenuation(2, true, 3.0, 30.0); }},
        {"cone", [](OdDbObject* o, Context&) { OdDbLight::castFrom(o)->setHotspotAndFalloff(0.25, 0.5); }},
        {"shadows", [](OdDbObject* o, Context&) {
          // The shadow values are collected in a parameter object and given to the light as a
          // whole, so those not mentioned here get the parameter class's defaults.
          OdGiShadowParameters shadows;
          shadows.setShadowsOn(false);
          shadows.setShadowType(1);
          shadows.setShadowMapSize(1024);
          shadows.setShadowSoftness(4);
          OdDbLight::castFrom(o)->setShadowParameters(shadows);
        }}}},
      {u"AcDbSun",
       {{"on", [](OdDbObject* o, Context&) { OdDbSun::castFrom(o)->setOn(true); }},
        {"intensity", [](OdDbObject* o, Context&) { OdDbSun::castFrom(o)->setIntensity(0.5); }},
        {"colour", [](OdDbObject* o, Context&) {
          OdCmColor color;
          color.setColorIndex(2);
          OdDbSun::castFrom(o)->setSunColor(color);
        }},
        {"shadows", [](OdDbObject* o, Context&) {
          // Like the light's shadows but without switching them off: the type, map size and
          // softness are what differs from a new sun.
          OdGiShadowParameters shadows;
          shadows.setShadowType(1);
          shadows.setShadowMapSize(1024);
          shadows.setShadowSoftness(3);
          OdDbSun::castFrom(o)->setShadowParameters(shadows);
        }},
        {"date", [](OdDbObject* o, Context&) {
          // A fixed day and time, so the filing is the same at every run. The daylight saving flag
          // belongs to the same change because it is kept beside the date, not inside it.
          OdDbDateTime when;
          when.setJulianDate(2455734, 43200000);
          OdDbSun::castFrom(o)->setDateTime(when);
          OdDbSun::castFrom(o)->setDaylightSavingsOn(true);
        }}}},
      {u"AcDbVisualStyle",
       {{"description", [](OdDbObject* o, Context&) { OdDbVisualStyle::castFrom(o)->setDescription(OD_T("Sketch")); }},
        {"type", [](OdDbObject* o, Context&) { OdDbVisualStyle::castFrom(o)->setType(9); }},
        {"internal use", [](OdDbObject* o, Context&) { OdDbVisualStyle::castFrom(o)->setInternalUseOnly(true); }},
        {"faces", [](OdDbObject* o, Context&) {
          // A fresh face style is filled and handed over whole, which means that all its other
          // values are those of a new face style. The change replaces the visual style's faces; it
          // doesn't edit them.
          OdGiFaceStyleImplPtr face = OdGiFaceStyleImpl::createObject();
          face->setLightingModel(3);
          OdCmColor mono;
          mono.setRGB(10, 20, 30);
          face->setFaceColor2(mono, true);
          OdDbVisualStyle::castFrom(o)->setFaceStyle(*face);
        }},
        {"edges", [](OdDbObject* o, Context&) {
          // Colour, width and halo gap are each set with true as the second argument, and the edge
          // style then replaces the one in the visual style as a unit.
          OdGiEdgeStyleImplPtr edge = OdGiEdgeStyleImpl::createObject();
          OdCmColor color;
          color.setColorIndex(3);
          edge->setEdgeColor(color, true);
          edge->setEdgeWidth(4, true);
          edge->setHaloGap(2, true);
          OdDbVisualStyle::castFrom(o)->setEdgeStyle(*edge);
        }},
        // Files before 2010 keep the brightness as a whole number.
        {"display", [](OdDbObject* o, Context&) {
          // The brightness has to be a whole number to survive the releases that store it so: 25.0
          // comes back as 25.0, while 25.5 would lose its half and make the second filing differ.
          OdGiDisplayStyleImplPtr display = OdGiDisplayStyleImpl::createObject();
          display->setBrightness(25.0);
          display->setDisplaySettings(13);
          display->setShadowType(2);
          OdDbVisualStyle::castFrom(o)->setDisplayStyle(*display);
        }}}},
      {u"AcDbDimAssoc",
       {{"dimension", [](OdDbObject* o, Context& c) { OdDbDimAssoc::castFrom(o)->setDimensionId(c.target); }},
        {"rotated type", [](OdDbObject* o, Context&) { OdDbDimAssoc::castFrom(o)->setRotatedType(3); }},
        {"trans-spatial", [](OdDbObject* o, Context&) { OdDbDimAssoc::castFrom(o)->setTransSpatial(true); }},
        {"reference", [](OdDbObject* o, Context& c) {
          // One entity description serves as both the main and the intersecting entity. The
          // finished reference goes into slot 2, which leaves the slots before it empty, so the
          // filing must keep the position and not just the number of references.
          OdDbOsnapPointRefPtr ref = OdDbOsnapPointRef::createObject();
          OdDbOsnapPointRef::PointRefEntity entity;
          entity.objectIds.append(c.target);
          entity.subentIndex = 2;
          ref->setMainEntity(entity);
          ref->setOsnapMode(6);
          ref->setIntersectEntity(entity);
          ref->setOsnapPoint(OdGePoint3d(1, 2, 3));
          OdDbDimAssoc::castFrom(o)->setPointRef(2, ref.get());
        }}}},
      {u"AcDbDictionaryVar",
       {{"schema", [](OdDbObject* o, Context&) { OdDbDictionaryVar::castFrom(o)->setSchema(3); }},
        {"value", [](OdDbObject* o, Context&) { OdDbDictionaryVar::castFrom(o)->setValue(OdString(OD_T("1:4"))); }}}},
      {u"AcDbScale",
       {{"name", [](OdDbObject* o, Context&) { OdDbScale::castFrom(o)->setScaleName(OD_T("1:20")); }},
        {"paper units", [](OdDbObject* o, Context&) { OdDbScale::castFrom(o)->setPaperUnits(0.25); }},
        {"drawing units", [](OdDbObject* o, Context&) { OdDbScale::castFrom(o)->setDrawingUnits(12.0); }},
        {"unit scale", [](OdDbObject* o, Context&) { OdDbScale::castFrom(o)->setIsUnitScale(true); }}}},
      {u"AcDbAnnotScaleObjectContextData", contextDataFields({})},
      {u"AcDbTextObjectContextData", contextDataFields(textContextFields())},
      {u"AcDbMTextAttributeObjectContextData",
       contextDataFields(textContextFields(), {{"multiline data", [](OdDbObject* o, Context& c) {
          // Context data inside context data: the inner object gets a scale and a location of its
          // own and is then stored in the attribute's. It must be filled first, since this is the
          // last line that touches it.
          OdDbMTextObjectContextDataPtr mtext = OdDbMTextObjectContextData::createObject();
          mtext->setContext(contextOf(c.target).get());
          mtext->setLocation(OdGePoint3d(1, 2, 3));
          OdDbMTextAttributeObjectContextData::castFrom(o)->setMTextContextData(mtext.get());
        }, false, 1u << kDwg}})},  // DWG carries it only with a context, which no scale record here gives
      {u"AcDbMTextObjectContextData",
       contextDataFields({
           {"attachment", [](OdDbObject* o, Context&) { OdDbMTextObjectContextData::castFrom(o)->setAttachment(5); }},
           {"direction", [](OdDbObject* o, Context&) { OdDbMTextObjectContextData::castFrom(o)->setDirection(OdGeVector3d(0, 1, 0)); }},
           {"location", [](OdDbObject* o, Context&) { OdDbMTextObjectContextData::castFrom(o)->setLocation(OdGePoint3d(4, 5, 6)); }},
           {"width", [](OdDbObject* o, Context&) { OdDbMTextObjectContextData::castFrom(o)->setWidth(12); }},
           {"defined height", [](OdDbObject* o, Context&) { OdDbMTextObjectContextData::castFrom(o)->setDefinedHeight(7); }},
           {"columns", [](OdDbObject* o, Context&) {
              OdDbMTextObjectContextData::castFrom(o)->setColumnType(1);
              OdDbMTextObjectContextData::castFrom(o)->setColumnCount(3);
            }}})},
      {u"AcDbBlkRefObjectContextData",
       contextDataFields({
           {"position", [](OdDbObject* o, Context&) { OdDbBlkRefObjectContextData::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
           {"rotation", [](OdDbObject* o, Context&) { OdDbBlkRefObjectContextData::castFrom(o)->setRotation(1.25); }},
           {"scale", [](OdDbObject* o, Context&) { OdDbBlkRefObjectContextData::castFrom(o)->setScaleFactors(OdGeScale3d(2, 3, 4)); }}})},
      {u"AcDbDimensionObjectContextData", dimensionContextFields()},
      {u"AcDbAlignedDimensionObjectContextData",
       dimensionContextFields({contextPoint("dimension line", &OdDbAlignedDimensionObjectContextData::setDimLinePoint,
                                            OdGePoint3d(1, 2, 3))})},
      {u"AcDbAngularDimensionObjectContextData",
       dimensionContextFields(
           {contextPoint("arc", &OdDbAngularDimensionObjectContextData::setArcPoint, OdGePoint3d(4, 5, 6))})},
      {u"AcDbDiametricDimensionObjectContextData",
       dimensionContextFields(
           {contextPoint("far chord", &OdDbDiametricDimensionObjectContextData::setFarChordPoint, OdGePoint3d(1, 0, 0)),
            contextPoint("chord", &OdDbDiametricDimensionObjectContextData::setChordPoint, OdGePoint3d(-1, 0, 0))})},
      {u"AcDbOrdinateDimensionObjectContextData",
       dimensionContextFields(
           {contextPoint("feature", &OdDbOrdinateDimensionObjectContextData::setFeatureLocationPoint, OdGePoint3d(2, 2, 0)),
            contextPoint("leader end", &OdDbOrdinateDimensionObjectContextData::setLeaderEndPoint, OdGePoint3d(2, 7, 0))})},
      {u"AcDbRadialDimensionObjectContextData",
       dimensionContextFields(
           {contextPoint("chord", &OdDbRadialDimensionObjectContextData::setChordPoint, OdGePoint3d(3, 4, 0))})},
      {u"AcDbRadialDimensionLargeObjectContextData",
       dimensionContextFields(
           {contextPoint("chord", &OdDbRadialDimensionObjectContextData::setChordPoint, OdGePoint3d(3, 4, 0)),
            contextPoint("override centre", &OdDbRadialDimensionLargeObjectContextData::setOverrideCenter, OdGePoint3d(0, 9, 0)),
            contextPoint("jog", &OdDbRadialDimensionLargeObjectContextData::setJogPoint, OdGePoint3d(1, 8, 0))})},
      {u"AcDbFcfObjectContextData",
       contextDataFields({
           {"location", [](OdDbObject* o, Context&) { OdDbFcfObjectContextData::castFrom(o)->setLocation(OdGePoint3d(1, 2, 3)); }},
           {"direction", [](OdDbObject* o, Context&) { OdDbFcfObjectContextData::castFrom(o)->setDirection(OdGeVector3d(0, 1, 0)); }}})},
      {u"AcDbLeaderObjectContextData",
       contextDataFields({
           {"vertices", [](OdDbObject* o, Context&) {
              // Two appended vertices with one at the origin, so a list containing a point of
              // zeros is filed too.
              OdDbLeaderObjectContextData::castFrom(o)->appendVertex(OdGePoint3d(0, 0, 0));
              OdDbLeaderObjectContextData::castFrom(o)->appendVertex(OdGePoint3d(5, 5, 0));
            }},
           {"direction", [](OdDbObject* o, Context&) { OdDbLeaderObjectContextData::castFrom(o)->setHorizontalDirection(OdGeVector3d(1, 0, 0)); }},
           {"hook line", [](OdDbObject* o, Context&) { OdDbLeaderObjectContextData::castFrom(o)->setHooklineOnHorizontalDirection(true); }},
           {"block offset", [](OdDbObject* o, Context&) { OdDbLeaderObjectContextData::castFrom(o)->setBlockOffset(OdGeVector3d(1, 2, 0)); }},
           {"annotation offset", [](OdDbObject* o, Context&) { OdDbLeaderObjectContextData::castFrom(o)->setAnnotationOffset(OdGeVector3d(0, -1, 0)); }}})},
      {u"AcDbMLeaderObjectContextData",
       contextDataFields({
           {"scale", [](OdDbObject* o, Context&) { implOf(OdDbMLeaderObjectContextData::castFrom(o).get())->overallScale = 2.5; }},
           {"content base", [](OdDbObject* o, Context&) {
              implOf(OdDbMLeaderObjectContextData::castFrom(o).get())->contentBasePoint = OdGePoint3d(1, 2, 0);
            }},
           {"text height", [](OdDbObject* o, Context&) { implOf(OdDbMLeaderObjectContextData::castFrom(o).get())->textHeight = 0.5; }},
           {"landing gap", [](OdDbObject* o, Context&) { implOf(OdDbMLeaderObjectContextData::castFrom(o).get())->landingGap = 0.25; }},
           {"roots", [](OdDbObject* o, Context&) {
              auto* d = implOf(OdDbMLeaderObjectContextData::castFrom(o).get());
              // The root must be created before its members are set, because the list starts
              // without one and the next lines index element 0.
              d->setRootCount(1);
              d->roots[0].connectionPoint = OdGePoint3d(4, 4, 0);
              d->roots[0].direction = OdGeVector3d(1, 0, 0);
              d->roots[0].landingDistance = 1.5;
            }}})},
      {u"AcDbHatchScaleContextData", hatchContextFields()},
      {u"AcDbHatchViewContextData",
       hatchContextFields({
           {"referenced", [](OdDbObject* o, Context& c) { OdDbHatchViewContextData::castFrom(o)->setReferencedObject(c.target); }},
           {"direction", [](OdDbObject* o, Context&) { OdDbHatchViewContextData::castFrom(o)->setDirection(OdGeVector3d(0, 0, 1)); }},
           {"angle", [](OdDbObject* o, Context&) { OdDbHatchViewContextData::castFrom(o)->setAngle(0.75); }},
           {"flag", [](OdDbObject* o, Context&) { OdDbHatchViewContextData::castFrom(o)->setFlag(true); }}})},
      {u"AcDbSpatialFilter",
       {{"boundary", [](OdDbObject* o, Context&) {
          // A triangle with its normal and elevation, and without front or back planes. The two
          // changes after this one call defineClip as well, which sets the complete clip, so in
          // the full object the last of the three determines it.
          OdGePoint2dArray points;
          points.append(OdGePoint2d(1, 2));
          points.append(OdGePoint2d(4, 6));
          points.append(OdGePoint2d(-3, 5));
          OdDbSpatialFilter::castFrom(o)->defineClip(points, OdGeVector3d(0, 0, 1), 2.5, OdDbSpatialFilter::kNoPlane,
                                                     OdDbSpatialFilter::kNoPlane, true);
        }},
        {"planes", [](OdDbObject* o, Context&) {
          // An empty point list with both distances given, 3.0 and -1.5. It covers the case in
          // which there is no polygon but the plane flags and distances must still be filed.
          OdDbSpatialFilter::castFrom(o)->defineClip(OdGePoint2dArray(), OdGeVector3d(0, 1, 0), 0.0, 3.0, -1.5, true);
        }},
        {"disabled", [](OdDbObject* o, Context&) {
          OdDbSpatialFilter::castFrom(o)->defineClip(OdGePoint2dArray(), OdGeVector3d(0, 0, 1), 0.0, 0.0,
                                                     OdDbSpatialFilter::kNoPlane, false);
        }},
        {"transforms", [](OdDbObject* o, Context&) {
          // One matrix scales and the other moves, so they have no non-trivial entries in common.
          // Reading them in the wrong order would give clearly different numbers.
          OdDbSpatialFilter::castFrom(o)->setTransforms(OdGeMatrix3d::scaling(2.0), OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
        }}}},
      {u"AcDbProxyObject",
       {{"original class", [](OdDbObject* o, Context&) {
          // Each run makes a new class object, so the blank, the full object and the twin hold
          // separate ones with the same name. That is enough, because the drawing's class
          // dictionary goes by name. The last argument is false here and true for the proxy entity
          // below.
          static_cast<OdDbProxyObjectImpl*>(OdDbObjectImpl::getImpl(o))->m_pOriginalClass =
              OdProxyClass::create(OD_T("AcDbCustomThing"), OD_T("CUSTOMTHING"), OD_T("Custom application"), 0x81, false);
        }, true, 0, 0, true},
        {"data", [](OdDbObject* o, Context&) {
          OdProxyStuff* data = static_cast<OdDbProxyObjectImpl*>(OdDbObjectImpl::getImpl(o));
          // Size and bit count have to agree: 4 bytes are 32 bits. Fewer bits would drop the last
          // bytes from the record, more would read past the stored array.
          const OdUInt8 bytes[] = {1, 2, 3, 4};
          data->m_data.resize(4);
          for (int i = 0; i < 4; ++i) data->m_data[i] = bytes[i];
          data->m_dataBits = 32;
        }}}},
      {u"AcDbProxyEntity",
       {{"original class", [](OdDbObject* o, Context&) {
          static_cast<OdDbProxyEntity*>(o)->proxyStuff()->m_pOriginalClass =
              OdProxyClass::create(OD_T("AcDbCustomShape"), OD_T("CUSTOMSHAPE"), OD_T("Custom application"), 0x81, true);
        }, true, 0, 0, true},
        {"data", [](OdDbObject* o, Context&) {
          // The same as for the proxy object, with other byte values and reached through the
          // entity's proxyStuff. Again 4 bytes go with 32 bits.
          OdProxyStuff* data = static_cast<OdDbProxyEntity*>(o)->proxyStuff();
          const OdUInt8 bytes[] = {5, 6, 7, 8};
          data->m_data.resize(4);
          for (int i = 0; i < 4; ++i) data->m_data[i] = bytes[i];
          data->m_dataBits = 32;
        }}}},
      {u"AcDbCellStyleMap",
       {{"cell styles", [](OdDbObject* o, Context&) {
          // Room for four styles, then four are appended. The first three get the ids 1, 2 and 3
          // and the same short name; the last gets id 101 and the name Notes. The text heights are
          // 0.25, 1.25, 2.25 and 3.25, so each style can be told from the others.
          OdArray<OdCellFormat> styles(4);
          for (int i = 0; i < 4; ++i) {
            OdCellFormat style;
            style.m_kind = OdCellFormat::kCellStyle;
            style.m_hasData = 1;
            style.m_textHeight = 0.25 + i;
            style.m_cellStyleId = i == 3 ? 101 : i + 1;
            style.m_cellStyleName = i == 3 ? OdString(OD_T("Notes")) : OdString(OD_T("_X"));
            styles.push_back(style);
          }
          OdDbCellStyleMap::castFrom(o)->setCellStyles(styles);
        }}}},
      {u"AcDbTableGeometry",
       {{"cells", [](OdDbObject* o, Context&) {
          // Two rows and one column, with only the second cell filled. The first cell keeps its
          // default, so the test covers an empty and a filled cell in one record. The content is
          // added to the cell before the cell is stored in the grid.
          OdDbTableGeometry* geometry = OdDbTableGeometry::castFrom(o);
          geometry->setSize(2, 1);
          OdCellGeometry cell;
          cell.m_flags = 3;
          cell.m_width = 2.5;
          cell.m_height = 0.75;
          OdCellContentGeometry content;
          content.m_offsetA = OdGeVector3d(1.0, 2.0, 0.0);
          content.m_sizes[2] = 4.5;
          cell.m_contents.push_back(content);
          geometry->setCell(1, 0, cell);
        }}}},
      {u"AcDbLinkedData",
       {{"name", [](OdDbObject* o, Context&) { OdDbLinkedData::castFrom(o)->setName(OD_T("Parts")); }},
        {"description", [](OdDbObject* o, Context&) { OdDbLinkedData::castFrom(o)->setDescription(OD_T("List")); }}}},
      {u"AcDbLinkedTableData",
       {{"size", [](OdDbObject* o, Context&) { OdDbLinkedTableData::castFrom(o)->setSize(2, 3); }},
        {"value", [](OdDbObject* o, Context&) {
          // The size is set again here, although the change before sets the same one, because each
          // change is also tried alone on a default object. Cell (1, 2) is the last one of a grid
          // of 2 by 3, which shows whether rows and columns are kept apart.
          OdDbLinkedTableData::castFrom(o)->setSize(2, 3);
          OdDbLinkedTableData::castFrom(o)->setValue(1, 2, OdValue(OD_T("Bolt")));
        }}}},
      {u"AcDbFormattedTableData",
       {{"value", [](OdDbObject* o, Context&) { OdDbFormattedTableData::castFrom(o)->setValue(0, 0, OdValue(2.5)); }},
        {"merge", [](OdDbObject* o, Context&) {
          // The range runs from (0, 0) to (0, 1), two cells in the first row of a 2 by 2 grid. The
          // size must be set first so that both cells exist when they are merged.
          OdDbFormattedTableData::castFrom(o)->setSize(2, 2);
          OdCellRange range;
          range.m_topRow = 0;
          range.m_leftColumn = 0;
          range.m_bottomRow = 0;
          range.m_rightColumn = 1;
          OdDbFormattedTableData::castFrom(o)->mergeCells(range);
        }}}},
      {u"AcDbTableContent",
       {{"row height", [](OdDbObject* o, Context&) { OdDbTableContent::castFrom(o)->setRowHeight(0, 1.25); }},
        {"column width", [](OdDbObject* o, Context&) { OdDbTableContent::castFrom(o)->setColumnWidth(0, 6.5); }},
        {"text", [](OdDbObject* o, Context&) { OdDbTableContent::castFrom(o)->setValue(0, 0, OdValue(OD_T("Title"))); }}}},
      {u"AcDbDataLink",
       {{"texts", [](OdDbObject* o, Context&) {
          OdDbDataLink::castFrom(o)->setAdapterId(OD_T("AcExcel"));
          OdDbDataLink::castFrom(o)->setConnectionString(OD_T("parts.xls!Sheet1"));
        }},
        {"custom data", [](OdDbObject* o, Context&) {
          // The option bit kCustomDataFiled is switched on before the value is stored, as the
          // custom data belongs in the record only with it. The value is a local passed by address
          // and needs to live just for the call.
          OdDbDataLink::castFrom(o)->setOptions(OdDbDataLink::kCustomDataFiled | 1);
          const OdValue value(OdInt32(7));
          OdDbDataLink::castFrom(o)->setCustomDataValue(OD_T("rows"), &value);
        }}}},
      {u"AcDbTableStyle",
       {{"description", [](OdDbObject* o, Context&) { OdDbTableStyle::castFrom(o)->setDescription(OD_T("Report")); }},
        {"flow direction", [](OdDbObject* o, Context&) { OdDbTableStyle::castFrom(o)->setFlowDirection(1); }},
        {"text height", [](OdDbObject* o, Context&) { OdDbTableStyle::castFrom(o)->setTextHeight(0.3, 7); }},
        {"alignment", [](OdDbObject* o, Context&) { OdDbTableStyle::castFrom(o)->setAlignment(9, 2); }},
        {"grid", [](OdDbObject* o, Context&) { OdDbTableStyle::castFrom(o)->setGridLineWeight(30, 63, 4); }}},
       1u << kDxfR12, "table styles have no R12 form"},
      {u"AcDbMlineStyle",
       {{"name", [](OdDbObject* o, Context&) { OdDbMlineStyle::castFrom(o)->setName(OD_T("DOUBLE")); }},
        {"description", [](OdDbObject* o, Context&) { OdDbMlineStyle::castFrom(o)->setDescription(OD_T("two lines")); }},
        {"filled", [](OdDbObject* o, Context&) { OdDbMlineStyle::castFrom(o)->setFilled(true); }},
        {"start angle", [](OdDbObject* o, Context&) { OdDbMlineStyle::castFrom(o)->setStartAngle(1.0); }}}},
      {u"AcDbBlockTableRecord",
       {named(u"PART"),
        {"origin", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setOrigin(OdGePoint3d(1, 2, 3)); }, false, dxfNotBuilt},
        {"path", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setPathName(OD_T("part.dwg")); }, false, dxfNotBuilt},
        {"comments", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setComments(OD_T("a part")); }, false, dxfNotBuilt},
        {"layout", [](OdDbObject* o, Context& c) { OdDbBlockTableRecord::castFrom(o)->setLayoutId(c.target); }, false, 0, 22},
        {"preview", [](OdDbObject* o, Context&) {
          // Two arbitrary bytes are enough: the icon is filed as a block of bytes with its length,
          // and nothing here interprets it as an image.
          OdArray<OdUInt8> bytes;
          bytes.push_back(0x12);
          bytes.push_back(0x34);
          OdDbBlockTableRecord::castFrom(o)->setPreviewIcon(bytes);
        }, false, 0, 22},
        {"units", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setBlockInsertUnits(4); }, false, 0, 26},
        {"explodable", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setExplodable(false); }, false, 0, 26},
        {"scaling", [](OdDbObject* o, Context&) { OdDbBlockTableRecord::castFrom(o)->setBlockScaling(1); }, false, 0, 26}},
       1u << kDxfR12, "block records have no R12 DXF form of their own (R12 files hold their blocks as BLOCK entities)"},
      {u"AcDbBlockBegin", {}, dxfNotBuilt,
       "its DXF groups are its block record's fields: reading them fills the record of the name, not the object"},
      {u"AcDbLayerTableRecord",
       {named(u"WALLS"),
        {"frozen", [](OdDbObject* o, Context&) { OdDbLayerTableRecord::castFrom(o)->setIsFrozen(true); }},
        {"colour", [](OdDbObject* o, Context&) { OdDbLayerTableRecord::castFrom(o)->setColorIndex(3); }},
        {"linetype", [](OdDbObject* o, Context& c) {
          OdDbLayerTableRecord::castFrom(o)->setLinetypeObjectId(c.linetype);
        }},
        {"plottable", [](OdDbObject* o, Context&) { OdDbLayerTableRecord::castFrom(o)->setIsPlottable(false); }},
        {"lineweight", [](OdDbObject* o, Context&) { OdDbLayerTableRecord::castFrom(o)->setLineWeight(50); }}}},
      {u"AcDbTextStyleTableRecord",
       {named(u"NOTES"),
        {"size", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setTextSize(2.5); }},
        {"width", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setXScale(0.8); }},
        {"oblique", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setObliquingAngle(0.2); }},
        {"last height", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setLastHeight(3.5); }},
        {"backwards", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setIsBackwards(true); }},
        {"font file", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setFileName(OD_T("romans.shx")); }},
        {"big font", [](OdDbObject* o, Context&) { OdDbTextStyleTableRecord::castFrom(o)->setBigFontFileName(OD_T("big.shx")); }}}},
      {u"AcDbLinetypeTableRecord",
       {named(u"DASHED"),
        {"description", [](OdDbObject* o, Context&) { OdDbLinetypeTableRecord::castFrom(o)->setDescription(OD_T("__ __")); }},
        {"dashes", [](OdDbObject* o, Context&) {
          // The number of dashes is set first so that positions 0 and 1 exist. A positive length
          // is a dash and a negative one a gap; the pattern length is the sum of their absolute
          // values, 0.5 + 0.25 = 0.75.
          OdDbLinetypeTableRecord* lt = static_cast<OdDbLinetypeTableRecord*>(o);
          lt->setNumDashes(2);
          lt->setDashLengthAt(0, 0.5);
          lt->setDashLengthAt(1, -0.25);
          lt->setPatternLength(0.75);
        }},
        {"scaled to fit", [](OdDbObject* o, Context&) { OdDbLinetypeTableRecord::castFrom(o)->setIsScaledToFit(true); }}}},
      {u"AcDbUCSTableRecord",
       {named(u"FRONT"),
        {"origin", [](OdDbObject* o, Context&) { OdDbUCSTableRecord::castFrom(o)->setOrigin(OdGePoint3d(1, 2, 3)); }},
        {"axes", [](OdDbObject* o, Context&) {
          // The axes are the usual X and Y turned by a quarter about Z. They are perpendicular, of
          // unit length and have only 0 and 1 as components, so they return from any format
          // without rounding.
          OdDbUCSTableRecord::castFrom(o)->setXAxis(OdGeVector3d(0, 1, 0));
          OdDbUCSTableRecord::castFrom(o)->setYAxis(OdGeVector3d(-1, 0, 0));
        }}}},
      {u"AcDbDimStyleTableRecord",
       {named(u"ISO"),
        {"scale", [](OdDbObject* o, Context&) { static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(o))->setDimscale(2.5); }},
        {"arrow size", [](OdDbObject* o, Context&) { static_cast<OdDbDimStyleTableRecordImpl*>(OdDbObjectImpl::getImpl(o))->setDimasz(0.5); }},
        {"text fill", [](OdDbObject* o, Context&) { OdDbDimStyleTableRecord::castFrom(o)->setDimtfillAndColor(OdCmColor(), 1); }}}},
      {u"AcDbRegAppTableRecord", {named(u"APP"), dependent(u"APP")}},
      {u"AcDbViewTableRecord",
       {named(u"FRONT"), dependent(u"FRONT"),
        {"height", [](OdDbObject* o, Context&) { view(o)->setHeight(4.5); }},
        {"centre", [](OdDbObject* o, Context&) { view(o)->setCenterPoint(OdGePoint2d(3, 4)); }},
        {"width", [](OdDbObject* o, Context&) { view(o)->setWidth(7.25); }},
        {"direction", [](OdDbObject* o, Context&) { view(o)->setViewDirection(OdGeVector3d(1, 1, 1)); }},
        {"target", [](OdDbObject* o, Context&) { view(o)->setTarget(OdGePoint3d(5, 6, 7)); }},
        {"lens", [](OdDbObject* o, Context&) { view(o)->setLensLength(35.0); }},
        {"clipping", [](OdDbObject* o, Context&) {
          // Both distances are given but only the front plane is enabled. Distances and flags are
          // separate fields, and this combination shows whether the back distance is kept while
          // its plane is off.
          view(o)->setFrontClipDistance(2.0);
          view(o)->setBackClipDistance(-3.0);
          view(o)->setFrontClipEnabled(true);
        }},
        {"twist", [](OdDbObject* o, Context&) { view(o)->setViewTwist(0.5); }},
        {"perspective", [](OdDbObject* o, Context&) { view(o)->setPerspectiveEnabled(true); }},
        {"paper space", [](OdDbObject* o, Context&) { OdDbViewTableRecord::castFrom(o)->setIsPaperspaceView(true); }},
        {"render mode", [](OdDbObject* o, Context&) { view(o)->setRenderMode(3); }, false, 1u << kDxfR12, 22},
        {"ucs", [](OdDbObject* o, Context&) {
          // The saved flag is set on the implementation before the coordinate system is given. A
          // view has a coordinate system of its own only when this flag says so; the viewport
          // entry below sets its system without touching the flag.
          static_cast<OdDbAbstractViewTableRecordImpl*>(OdDbObjectImpl::getImpl(o))->m_ucsSaved = true;
          view(o)->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
          view(o)->setElevation(2.5);
        }, false, 1u << kDxfR12, 22},
        {"camera plottable", [](OdDbObject* o, Context&) { OdDbViewTableRecord::castFrom(o)->setIsCameraPlottable(true); },
         false, 1u << kDxfR12, 26},
        {"live section", [](OdDbObject* o, Context& c) { OdDbViewTableRecord::castFrom(o)->setLiveSection(c.target); },
         false, 1u << kDxfR12, 26},
        {"background", [](OdDbObject* o, Context& c) { view(o)->setBackground(c.target); }, false, 1u << kDxfR12, 26},
        {"visual style", [](OdDbObject* o, Context& c) { view(o)->setVisualStyle(c.target); }, false, 1u << kDxfR12, 26},
        // The lighting of a view is filed in DWG only.
        {"lighting", [](OdDbObject* o, Context&) {
          // Three lighting values that are filed together. They are set here for DWG alone,
          // whereas the viewport's lighting further down is also carried by DXF from release 26.
          view(o)->setBrightness(0.25);
          view(o)->setContrast(0.5);
          view(o)->setDefaultLightingOn(false);
        }, false, dxfNotBuilt}}},
      {u"AcDbViewportTableRecord",
       {named(u"*ACTIVE"),
        {"corners", [](OdDbObject* o, Context&) {
          // The corners are fractions of the screen, 0.25 to 0.75 across and 0.5 to 1.0 up. No
          // coordinate is 0, and the lower left corner stays below and left of the upper right
          // one.
          viewport(o)->setLowerLeftCorner(OdGePoint2d(0.25, 0.5));
          viewport(o)->setUpperRightCorner(OdGePoint2d(0.75, 1.0));
        }},
        {"height", [](OdDbObject* o, Context&) { view(o)->setHeight(12.0); }},
        {"width", [](OdDbObject* o, Context&) { view(o)->setWidth(24.0); }},
        {"centre", [](OdDbObject* o, Context&) { view(o)->setCenterPoint(OdGePoint2d(3, 4)); }},
        {"target", [](OdDbObject* o, Context&) { view(o)->setTarget(OdGePoint3d(5, 6, 7)); }},
        {"twist", [](OdDbObject* o, Context&) { view(o)->setViewTwist(0.5); }},
        {"snap", [](OdDbObject* o, Context&) {
          // All snap settings in one change, with different increments for X and Y. The isometric
          // switch and the snap pair go together, since the pair selects one of the isometric
          // planes.
          viewport(o)->setSnapBase(OdGePoint2d(1, 2));
          viewport(o)->setSnapIncrements(OdGePoint2d(0.25, 0.75));
          viewport(o)->setSnapAngle(0.5);
          viewport(o)->setSnapEnabled(true);
          viewport(o)->setIsometricSnapEnabled(true);
          viewport(o)->setSnapPair(2);
        }},
        {"grid", [](OdDbObject* o, Context&) {
          viewport(o)->setGridIncrements(OdGePoint2d(2, 3));
          viewport(o)->setGridEnabled(true);
        }},
        {"icon", [](OdDbObject* o, Context&) {
          viewport(o)->setIconEnabled(false);
          viewport(o)->setIconAtOrigin(false);
        }},
        {"circle sides", [](OdDbObject* o, Context&) { viewport(o)->setCircleSides(1000); }},
        {"fast zoom", [](OdDbObject* o, Context&) { viewport(o)->setFastZoomsEnabled(false); }},
        {"ucs follow", [](OdDbObject* o, Context&) { viewport(o)->setUcsFollowMode(true); }},
        {"ucs", [](OdDbObject* o, Context&) {
          view(o)->setUcs(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0));
          view(o)->setElevation(2.5);
        }, false, 1u << kDxfR12, 22},
        {"own ucs", [](OdDbObject* o, Context&) { viewport(o)->setUcsPerViewport(false); }, false, 1u << kDxfR12, 22},
        {"render mode", [](OdDbObject* o, Context&) { view(o)->setRenderMode(4); }, false, 1u << kDxfR12, 22},
        {"grid display", [](OdDbObject* o, Context&) {
          viewport(o)->setGridAdaptive(true);
          viewport(o)->setGridMajor(10);
        }, false, 1u << kDxfR12, 26},
        {"lighting", [](OdDbObject* o, Context& c) {
          // Besides the numbers this sets an index colour and a background reference, so data and
          // handles change together. The background points at the plain target object, as its
          // class doesn't matter for filing.
          view(o)->setBrightness(0.25);
          view(o)->setContrast(0.5);
          view(o)->setDefaultLightingType(2);
          OdCmColor green;
          green.setColorIndex(3);
          view(o)->setAmbientLightColor(green);
          view(o)->setBackground(c.target);
        }, false, 1u << kDxfR12, 26}}},
      {u"AcDbVXTableRecord",
       {named(u"VX"), dependent(u"VX"),
        {"on", [](OdDbObject* o, Context&) { OdDbVXTableRecord::castFrom(o)->setIsOn(true); }},
        // DXF reading takes the record's name and flags only.
        {"viewport", [](OdDbObject* o, Context& c) {
          // The record refers to a viewport entity, so a real one is created and added to the
          // database, and its id is stored. Each run of the change adds one more viewport.
          OdDbViewportPtr viewportEntity = OdDbViewport::createObject();
          OdDbVXTableRecord::castFrom(o)->setViewportId(c.db.add(viewportEntity.get()));
        }, false, dxfNotBuilt},
        {"next", [](OdDbObject* o, Context& c) { OdDbVXTableRecord::castFrom(o)->setNextId(c.target); }, false, dxfNotBuilt}}},
      {u"AcDbFontTableRecord", {named(u"FONT"), dependent(u"FONT")}},
      // The curves and the point: an object-system normal along -z keeps the centres exact.
      {u"AcDbLine",
       {{"points", [](OdDbObject* o, Context&) {
          OdDbLine::castFrom(o)->setStartPoint(OdGePoint3d(1, 2, 3));
          OdDbLine::castFrom(o)->setEndPoint(OdGePoint3d(4, -5, 0));
        }},
        {"thickness", [](OdDbObject* o, Context&) { OdDbLine::castFrom(o)->setThickness(2.5); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbLine::castFrom(o)->setNormal(OdGeVector3d(1, 0, 0)); }}}},
      {u"AcDbCircle",
       {{"centre", [](OdDbObject* o, Context&) { OdDbCircle::castFrom(o)->setCenter(OdGePoint3d(1, 2, 3)); }},
        {"radius", [](OdDbObject* o, Context&) { OdDbCircle::castFrom(o)->setRadius(4.25); }},
        {"thickness", [](OdDbObject* o, Context&) { OdDbCircle::castFrom(o)->setThickness(-1.5); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbCircle::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }}}},
      {u"AcDbArc",
       {{"centre", [](OdDbObject* o, Context&) { OdDbArc::castFrom(o)->setCenter(OdGePoint3d(1, 2, 3)); }},
        {"radius", [](OdDbObject* o, Context&) { OdDbArc::castFrom(o)->setRadius(4.25); }},
        {"angles", [](OdDbObject* o, Context&) {
          // The start is smaller than the end and neither is 0 or a full turn, so no normalising
          // of angles can alter them on the way.
          OdDbArc::castFrom(o)->setStartAngle(0.5);
          OdDbArc::castFrom(o)->setEndAngle(2.0);
        }},
        {"thickness", [](OdDbObject* o, Context&) { OdDbArc::castFrom(o)->setThickness(2.0); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbArc::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }}}},
      // A direction of length 2 stays as filed: files keep the vector as read.
      {u"AcDbRay",
       {{"base point", [](OdDbObject* o, Context&) { OdDbRay::castFrom(o)->setOriginPoint(OdGePoint3d(1, 2, 3)); }},
        {"direction", [](OdDbObject* o, Context&) { static_cast<OdDbRayImpl*>(OdDbObjectImpl::getImpl(o))->m_unitDir = OdGeVector3d(0, 2, 0); }}}},
      {u"AcDbXline",
       {{"base point", [](OdDbObject* o, Context&) { OdDbXline::castFrom(o)->setOriginPoint(OdGePoint3d(-1, 0, 4)); }},
        {"direction", [](OdDbObject* o, Context&) { OdDbXline::castFrom(o)->setDirection(OdGeVector3d(3, 4, 0)); }}}},
      // The multiline needs its style to be filed; the vertices bring their directions, miters
      // and element parameters.
      {u"AcDbMline",
       {{"style", [](OdDbObject* o, Context& c) { OdDbMline::castFrom(o)->setStyleId(standardMlineStyle(c)); }, true},
        {"scale", [](OdDbObject* o, Context&) { OdDbMline::castFrom(o)->setScale(2.5); }},
        {"justification", [](OdDbObject* o, Context&) { OdDbMline::castFrom(o)->setJustification(2); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbMline::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
        {"caps", [](OdDbObject* o, Context&) { OdDbMline::castFrom(o)->setEndCapsSuppressed(true); }},
        {"vertices", [](OdDbObject* o, Context&) {
          // A run along X followed by a right-angle turn into Y. Three vertices are needed to have
          // a corner between two segments, besides the two ends.
          OdDbMline::castFrom(o)->appendVertex(OdGePoint3d(1, 2, 0));
          OdDbMline::castFrom(o)->appendVertex(OdGePoint3d(5, 2, 0));
          OdDbMline::castFrom(o)->appendVertex(OdGePoint3d(5, 7, 0));
        }}}},
      {u"AcDbRasterImage", rasterImageFields()},
      {u"AcDbWipeout", rasterImageFields()},
      {u"AcDbRasterImageDef",
       {{"source path", [](OdDbObject* o, Context&) { OdDbRasterImageDef::castFrom(o)->setSourcePath(OD_T("pictures/plan.png")); }},
        {"pixel size", [](OdDbObject* o, Context&) { OdDbRasterImageDef::castFrom(o)->setPixelSize(OdGeVector2d(0.25, 0.5)); }},
        {"unit", [](OdDbObject* o, Context&) { OdDbRasterImageDef::castFrom(o)->setResolutionUnit(5); }}}},
      {u"AcDbRasterImageDefReactor", {}},
      {u"AcDbDwfDefinition", underlayDefinitionFields()},
      {u"AcDbDgnDefinition", underlayDefinitionFields()},
      {u"AcDbPdfDefinition", underlayDefinitionFields()},
      {u"AcDbDwfReference", underlayReferenceFields()},
      {u"AcDbDgnReference", underlayReferenceFields()},
      {u"AcDbPdfReference", underlayReferenceFields()},
      // Release 12 has no helix. The parameters only: a defined helix's curve is fitted again
      // from its fit points when DXF is read, which moves last digits (the spline's own way).
      {u"AcDbHelix",
       {{"parameters", [](OdDbObject* o, Context&) {
          // The five values are stored as they are; the curve itself is not generated from them
          // here. The twist is switched off because a new helix is expected to have the other
          // direction, and the constraint is set last.
          OdDbHelixPtr helix = OdDbHelix::castFrom(o);
          helix->setStartPoint(OdGePoint3d(2, 0, 0));
          helix->setTopRadius(3.0);
          helix->setTurns(2.5);
          helix->setTwist(false);
          helix->setConstrain(OdDbHelix::kTurns);
        }, false, 1u << kDxfR12}}},
      {u"AcDbRasterVariables",
       {{"frame", [](OdDbObject* o, Context&) { OdDbRasterVariables::castFrom(o)->setImageFrame(2); }},
        {"quality", [](OdDbObject* o, Context&) { OdDbRasterVariables::castFrom(o)->setImageQuality(0); }},
        {"units", [](OdDbObject* o, Context&) { OdDbRasterVariables::castFrom(o)->setInsertionUnits(5); }}}},
      // A new object shows frames (1), so the edit turns them off to differ from the default.
      {u"AcDbWipeoutVariables",
       {{"frame", [](OdDbObject* o, Context&) { OdDbWipeoutVariables::castFrom(o)->setShowFrame(false); }}}},
      {u"AcDbProxyEntityData",
       {{"move", [](OdDbObject* o, Context&) {
          OdDbProxyEntityData::castFrom(o)->setPendingTransform(OdGeMatrix3d::translation(OdGeVector3d(10, 20, 30)));
        }}}},
      // The shape files its fields in R12 DXF only so far. It goes there by its name, which
      // only its shape file knows: number and style are not checked.
      {u"AcDbShape",
       {{"position", [](OdDbObject* o, Context&) { OdDbShape::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }, false, r12Only},
        {"size", [](OdDbObject* o, Context&) { OdDbShape::castFrom(o)->setShapeSize(2.5); }, false, r12Only},
        {"angles", [](OdDbObject* o, Context&) {
          OdDbShape::castFrom(o)->setShapeRotation(0.5);
          OdDbShape::castFrom(o)->setObliqueAngle(0.25);
        }, false, r12Only},
        {"width factor", [](OdDbObject* o, Context&) { OdDbShape::castFrom(o)->setWidthFactor(-1.5); }, false, r12Only},
        {"thickness", [](OdDbObject* o, Context&) { OdDbShape::castFrom(o)->setThickness(0.75); }, false, r12Only},
        {"normal", [](OdDbObject* o, Context&) { OdDbShape::castFrom(o)->setNormal(OdGeVector3d(0, 0.6, 0.8)); }, false, r12Only}}},
      {u"AcDbRotatedDimension", dimensionFields({
        {"extension line points", [](OdDbObject* o, Context&) {
          // Six coordinates from 7 to 12, set on the implementation directly. The aligned
          // dimension below repeats the same numbers on its own class, since the template helper
          // is made for the angular kinds.
          dimensionOf<OdDbRotatedDimensionImpl>(o)->m_xLine1Point = OdGePoint3d(7, 8, 9);
          dimensionOf<OdDbRotatedDimensionImpl>(o)->m_xLine2Point = OdGePoint3d(10, 11, 12);
        }, false},
        {"rotation", [](OdDbObject* o, Context&) { dimensionOf<OdDbRotatedDimensionImpl>(o)->m_rotation = 0.75; }, false},
        {"oblique", [](OdDbObject* o, Context&) { dimensionOf<OdDbRotatedDimensionImpl>(o)->m_obliqueAngle = 0.5; }}})},
      {u"AcDbAlignedDimension", dimensionFields({
        {"extension line points", [](OdDbObject* o, Context&) {
          dimensionOf<OdDbAlignedDimensionImpl>(o)->m_xLine1Point = OdGePoint3d(7, 8, 9);
          dimensionOf<OdDbAlignedDimensionImpl>(o)->m_xLine2Point = OdGePoint3d(10, 11, 12);
        }, false},
        {"oblique", [](OdDbObject* o, Context&) { dimensionOf<OdDbAlignedDimensionImpl>(o)->m_obliqueAngle = 0.5; }}})},
      {u"AcDb3PointAngularDimension", dimensionFields({angularPoints<OdDb3PointAngularDimensionImpl>()})},
      {u"AcDb2LineAngularDimension", dimensionFields({angularPoints<OdDb2LineAngularDimensionImpl>(),
        {"arc point", [](OdDbObject* o, Context&) {
          dimensionOf<OdDb2LineAngularDimensionImpl>(o)->m_arcPoint = OdGePoint3d(22, 23, 0);
        }, false}})},
      {u"AcDbRadialDimension", dimensionFields(radialFields<OdDbRadialDimensionImpl>())},
      {u"AcDbRadialDimensionLarge", dimensionFields({
        {"points", [](OdDbObject* o, Context&) {
          dimensionOf<OdDbRadialDimensionLargeImpl>(o)->m_chordPoint = OdGePoint3d(24, 25, 26);
          dimensionOf<OdDbRadialDimensionLargeImpl>(o)->m_overrideCenter = OdGePoint3d(27, 28, 29);
          dimensionOf<OdDbRadialDimensionLargeImpl>(o)->m_jogPoint = OdGePoint3d(30, 31, 32);
        }}}), 1u << kDxfR12, "R12 holds no large radial dimension"},
      {u"AcDbArcDimension", dimensionFields({
        {"points", [](OdDbObject* o, Context&) {
          // Five points with the coordinates 13 to 27, each used once. The pointer is taken once
          // because all five members belong to the same implementation object.
          auto* d = dimensionOf<OdDbArcDimensionImpl>(o);
          d->m_xLine1Point = OdGePoint3d(13, 14, 15);
          d->m_xLine2Point = OdGePoint3d(16, 17, 18);
          d->m_centerPoint = OdGePoint3d(19, 20, 21);
          d->m_leader1Point = OdGePoint3d(22, 23, 24);
          d->m_leader2Point = OdGePoint3d(25, 26, 27);
        }},
        {"arc values", [](OdDbObject* o, Context&) {
          // The two arc parameters are exact binary fractions and the first is smaller than the
          // second, so they neither get rounded in text nor can be exchanged unnoticed.
          dimensionOf<OdDbArcDimensionImpl>(o)->m_arcParameter1 = 0.25;
          dimensionOf<OdDbArcDimensionImpl>(o)->m_arcParameter2 = 1.75;
        }},
        {"flags", [](OdDbObject* o, Context&) {
          dimensionOf<OdDbArcDimensionImpl>(o)->m_isPartial = true;
          dimensionOf<OdDbArcDimensionImpl>(o)->m_hasLeader = true;
        }}}), 1u << kDxfR12, "R12 holds no arc-length dimension"},
      {u"AcDbDiametricDimension", dimensionFields(radialFields<OdDbDiametricDimensionImpl>())},
      {u"AcDbOrdinateDimension", dimensionFields({
        {"points", [](OdDbObject* o, Context&) {
          // Defining point and end of the leader, with coordinates that continue those used by the
          // common dimension fields, so a number in a failing dump points to one member.
          dimensionOf<OdDbOrdinateDimensionImpl>(o)->m_definingPoint = OdGePoint3d(27, 28, 29);
          dimensionOf<OdDbOrdinateDimensionImpl>(o)->m_leaderEndPoint = OdGePoint3d(30, 31, 32);
        }, false},
        {"along X", [](OdDbObject* o, Context&) { dimensionOf<OdDbOrdinateDimensionImpl>(o)->m_ordinateUsesXAxis = true; }, false}})},
      // The multiline text: a zero height read from a file becomes the drawing's TEXTSIZE, so
      // every object gets one. R12 holds no multiline text.
      {u"AcDbMText",
       {{"height", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setTextHeight(2.5); }, true, 1u << kDxfR12},
        {"location", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setLocation(OdGePoint3d(1, 2, 3)); }, false,
         1u << kDxfR12},
        {"width", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setWidth(12.0); }, false, 1u << kDxfR12},
        {"attachment", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setAttachment(OdDbMText::kBottomRight); },
         false, 1u << kDxfR12},
        {"direction", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setDirection(OdGeVector3d(0, 1, 0)); }, false,
         1u << kDxfR12},
        {"normal", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }, false,
         1u << kDxfR12},
        {"contents", [](OdDbObject* o, Context&) { OdDbMText::castFrom(o)->setContents(OD_T("{\\H2x;A}\\Pb")); }, false,
         1u << kDxfR12}}},
      // R12 holds neither a leader nor a frame: a save replaces them by their drawing. The
      // leader's annotation size leaves 2010 DWG and its colour index R2000 and later DWG.
      {u"AcDbLeader",
       {{"style", [](OdDbObject* o, Context& c) {
          OdDbLeader::castFrom(o)->setDimensionStyle(OdDbDatabaseImpl::getImpl(c.db.database())->getDIMSTYLE());
        }, true},
        {"vertices", [](OdDbObject* o, Context&) {
          // Two vertices, which the default object gets as well because a leader with fewer is no
          // line. The next change adds a third one to make the full object's list longer than the
          // blank's.
          OdDbLeader::castFrom(o)->appendVertex(OdGePoint3d(1, 2, 0));
          OdDbLeader::castFrom(o)->appendVertex(OdGePoint3d(4, 6, 0));
        }, true},
        {"more vertices", [](OdDbObject* o, Context&) { OdDbLeader::castFrom(o)->appendVertex(OdGePoint3d(9, 6, 0)); }},
        {"spline", [](OdDbObject* o, Context&) { OdDbLeader::castFrom(o)->setToSplineLeader(); }},
        {"arrowhead off", [](OdDbObject* o, Context&) { OdDbLeader::castFrom(o)->disableArrowHead(); }},
        {"annotation", [](OdDbObject* o, Context& c) {
          // The type says block reference while the id is that of the plain target object. That is
          // enough here: the filing keeps a type number and a reference and does not compare one
          // with the other.
          OdDbLeaderImpl* impl = dimensionOf<OdDbLeaderImpl>(o);
          impl->m_annotationType = OdDbLeader::kBlockRef;
          impl->m_annotationId = c.target;
        }},
        {"hook side", [](OdDbObject* o, Context&) { dimensionOf<OdDbLeaderImpl>(o)->m_defaultContext.m_hookLineOnXDir = false; }},
        {"directions", [](OdDbObject* o, Context&) {
          // The directions belong to the leader's default context, a member of the implementation,
          // and not to the leader itself. The hook side in the change before is stored in the same
          // place.
          OdDbLeaderImpl* impl = dimensionOf<OdDbLeaderImpl>(o);
          impl->m_defaultContext.m_xDirection = OdGeVector3d(0, 1, 0);
          impl->m_defaultContext.m_blockOffset = OdGeVector3d(0.5, 0.25, 0);
        }},
        {"annotation offset", [](OdDbObject* o, Context&) { OdDbLeader::castFrom(o)->setAnnotationOffset(OdGeVector3d(1, -1, 0)); },
         false, 1u << kDwg},
        {"annotation size", [](OdDbObject* o, Context&) {
          dimensionOf<OdDbLeaderImpl>(o)->m_annotationHeight = 2.5;
          dimensionOf<OdDbLeaderImpl>(o)->m_annotationWidth = 7.0;
        }, false, 1u << kDwg},
        {"colour index", [](OdDbObject* o, Context&) { dimensionOf<OdDbLeaderImpl>(o)->m_leaderColorIndex = 3; }, false, 1u << kDwg}}},
      {u"AcDbFcf",
       {{"style", [](OdDbObject* o, Context& c) {
          // The default object needs a style because a frame read without one is given the
          // drawing's current style; the twin would then write a reference that the first object
          // did not have.
          OdDbFcf::castFrom(o)->setDimensionStyle(OdDbDatabaseImpl::getImpl(c.db.database())->getDIMSTYLE());
        }, true},
        {"text", [](OdDbObject* o, Context&) { OdDbFcf::castFrom(o)->setText(OD_T("{\\Fgdt;j}%%v0.5%%vA")); }},
        {"location", [](OdDbObject* o, Context&) { OdDbFcf::castFrom(o)->setLocation(OdGePoint3d(1, 2, 3)); }},
        {"orientation", [](OdDbObject* o, Context&) {
          // The normal comes first and the direction second. They are perpendicular, as a text
          // direction in the plane of that normal has to be.
          OdDbFcf::castFrom(o)->setOrientation(OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0));
        }}}},
      // Every style carries the version mark (a style gets it on its first close and on load):
      // without it a 2007 file read skips the text angle type and the always-left flag. The
      // format version and the attachments by direction leave 2007 files; R12 to R14 hold no style.
      {u"AcDbMLeaderStyle",
       {{"version mark", [](OdDbObject* o, Context& c) { markMLeaderStyle(o, c.db.database()); }, true, 0, 0, true},
        {"content", [](OdDbObject* o, Context&) { style(o)->setContentType(1); }},
        {"orders", [](OdDbObject* o, Context&) {
          style(o)->setDrawMLeaderOrderType(1);
          style(o)->setDrawLeaderOrderType(1);
        }},
        {"segment points", [](OdDbObject* o, Context&) { style(o)->setMaxLeaderSegmentPoints(7); }},
        {"angle steps", [](OdDbObject* o, Context&) {
          style(o)->setFirstSegmentAngleConstraint(3);
          style(o)->setSecondSegmentAngleConstraint(6);
        }},
        {"leader line", [](OdDbObject* o, Context& c) {
          // One change for everything that describes the leader line. The linetype is a reference,
          // so this alters both the data and the handles of a DWG filing.
          style(o)->setLeaderLineType(2);
          OdCmColor colour;
          colour.setColorIndex(5);
          style(o)->setLeaderLineColor(colour);
          style(o)->setLeaderLineTypeId(c.linetype);
          style(o)->setLeaderLineWeight(35);
        }},
        {"landing", [](OdDbObject* o, Context&) {
          // Both switches are turned off while their sizes are still given new values. This checks
          // that the gap and the dogleg length are filed even when the part they belong to is not
          // shown.
          style(o)->setEnableLanding(false);
          style(o)->setLandingGap(0.5);
          style(o)->setEnableDogleg(false);
          style(o)->setDoglegLength(1.5);
        }},
        {"description", [](OdDbObject* o, Context&) { style(o)->setDescription(OD_T("callouts")); }},
        {"arrowhead", [](OdDbObject* o, Context& c) {
          style(o)->setArrowheadId(c.target);
          style(o)->setArrowheadSize(0.3);
        }},
        {"text", [](OdDbObject* o, Context&) {
          // The attachments are set for two directions separately, 3 and 4, with different values,
          // so they must be kept per direction. The colour is a true colour here, while the leader
          // line's above is an index colour.
          style(o)->setDefaultMTextContents(OD_T("note"));
          style(o)->setTextAttachmentType(3, OdDbMLeaderStyle::kLeft);
          style(o)->setTextAttachmentType(4, OdDbMLeaderStyle::kRight);
          style(o)->setTextAngleType(2);
          style(o)->setTextAlignmentType(1);
          OdCmColor colour;
          colour.setRGB(16, 32, 48);
          style(o)->setTextColor(colour);
          style(o)->setTextHeight(0.25);
          style(o)->setEnableFrameText(true);
          style(o)->setTextAlignAlwaysLeft(true);
          style(o)->setAlignSpace(0.75);
        }},
        {"block", [](OdDbObject* o, Context& c) {
          // The scale and the rotation are set and their switches turned off, the same pattern as
          // for the landing: the values have to be filed independently of the flags.
          style(o)->setBlockId(c.target);
          style(o)->setBlockColor(OdCmColor::constructWithMethod(0xC0));
          style(o)->setBlockScale(OdGeScale3d(2, 3, 4));
          style(o)->setEnableBlockScale(false);
          style(o)->setBlockRotation(0.5);
          style(o)->setEnableBlockRotation(false);
          style(o)->setBlockConnectionType(1);
        }},
        {"scale", [](OdDbObject* o, Context&) { style(o)->setScale(2.0); }},
        {"annotative", [](OdDbObject* o, Context&) { style(o)->setAnnotative(true); }},
        {"break gap", [](OdDbObject* o, Context&) { style(o)->setBreakGapSize(0.2); }},
        {"attachments by direction", [](OdDbObject* o, Context&) {
          style(o)->setTextAttachmentDirection(1);
          style(o)->setTextAttachmentType(2, OdDbMLeaderStyle::kTop);
          style(o)->setTextAttachmentType(5, OdDbMLeaderStyle::kBottom);
        }, false, 0, 29}}},
      // R12 has no ellipse: its fields are not filed there.
      {u"AcDbEllipse",
       {{"centre", [](OdDbObject* o, Context&) { OdDbEllipse::castFrom(o)->setCenter(OdGePoint3d(1, 2, 3)); }, false, 1u << kDxfR12},
        {"axes", [](OdDbObject* o, Context&) {
          // set describes the whole ellipse, so in the full object it replaces the centre from the
          // change before by the origin. The normal and the major axis are perpendicular, as they
          // have to be, and 0.5 is the ratio of the minor to the major axis. The sweep below comes
          // afterwards so that it is not reset.
          OdDbEllipse::castFrom(o)->set(OdGePoint3d(), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 3, 0), 0.5);
        }, false, 1u << kDxfR12},
        {"sweep", [](OdDbObject* o, Context&) {
          OdDbEllipse::castFrom(o)->setStartParam(0.5);
          OdDbEllipse::castFrom(o)->setEndParam(2.0);
        }, false, 1u << kDxfR12}}},
      {u"AcDbPoint",
       {{"position", [](OdDbObject* o, Context&) { OdDbPoint::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
        {"thickness", [](OdDbObject* o, Context&) { OdDbPoint::castFrom(o)->setThickness(0.75); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbPoint::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
        {"x-axis angle", [](OdDbObject* o, Context&) { OdDbPoint::castFrom(o)->setXAxisAngle(0.25); }}}},
      // The 3D face (DWG after R14 in its compact form on a bit stream), and the vertices and
      // faces of 3D polylines and polyface meshes on their own.
      {u"AcDbFace",
       {{"corners", [](OdDbObject* o, Context&) {
          // The corners are (0, 0, 0), (1, 2.5, -1), (2, 5, -1) and (3, 7.5, -1). A zero and
          // non-zero heights are mixed so that a compact form which leaves out zeros or repeated
          // values is put to use.
          for (OdUInt16 i = 0; i < 4; ++i) OdDbFace::castFrom(o)->setVertexAt(i, OdGePoint3d(i, 2.5 * i, i == 0 ? 0.0 : -1.0));
        }},
        {"hidden edges", [](OdDbObject* o, Context&) {
          // Edges 1 and 3 are hidden and 0 and 2 stay visible, so the flags must keep their
          // position and not just their number.
          OdDbFace::castFrom(o)->makeEdgeInvisibleAt(1);
          OdDbFace::castFrom(o)->makeEdgeInvisibleAt(3);
        }}}},
      {u"AcDbFaceRecord",
       {{"vertex numbers", [](OdDbObject* o, Context&) {
          // Gives the vertex numbers 1, -2, 3 and -4. They count from 1 because 0 means no vertex,
          // and in a polyface mesh a negative number marks the edge starting there as invisible.
          for (OdUInt16 i = 0; i < 4; ++i) OdDbFaceRecord::castFrom(o)->setVertexAt(i, OdInt16(i % 2 ? -(i + 1) : i + 1));
        }}}},
      {u"AcDb3dPolylineVertex",
       {{"position", [](OdDbObject* o, Context&) { OdDb3dPolylineVertex::castFrom(o)->setPosition(OdGePoint3d(1, -2, 3)); }},
        {"type", [](OdDbObject* o, Context&) { OdDb3dPolylineVertex::castFrom(o)->setVertexType(k3dFitVertex); }}}},
      {u"AcDbPolyFaceMeshVertex",
       {{"position", [](OdDbObject* o, Context&) { OdDbPolyFaceMeshVertex::castFrom(o)->setPosition(OdGePoint3d(1, -2, 3)); }}}},
      {u"AcDbPolygonMeshVertex",
       {{"position", [](OdDbObject* o, Context&) { OdDbPolygonMeshVertex::castFrom(o)->setPosition(OdGePoint3d(1, -2, 3)); }},
        {"type", [](OdDbObject* o, Context&) { OdDbPolygonMeshVertex::castFrom(o)->setVertexType(k3dControlVertex); }}}},
      // The polygon mesh: its vertices go with the whole record in DXF, not with its fields.
      {u"AcDbPolygonMesh",
       {{"counts", [](OdDbObject* o, Context&) {
          // Different counts for the two directions, 3 and 4, so an exchange of M and N shows. No
          // vertices have to exist for this: the counts are fields of their own.
          OdDbPolygonMesh::castFrom(o)->setMCount(3);
          OdDbPolygonMesh::castFrom(o)->setNCount(4);
        }},
        {"densities", [](OdDbObject* o, Context&) {
          OdDbPolygonMesh::castFrom(o)->setMDensity(6);
          OdDbPolygonMesh::castFrom(o)->setNDensity(8);
        }},
        {"surface", [](OdDbObject* o, Context&) { OdDbPolygonMesh::castFrom(o)->setSurfaceType(6); }},
        {"closed", [](OdDbObject* o, Context&) {
          OdDbPolygonMesh::castFrom(o)->closeInM();
          OdDbPolygonMesh::castFrom(o)->closeInN();
        }},
        {"vertices", [](OdDbObject* o, Context&) {
          // One vertex, fewer than the counts above would ask for. The change is about the
          // references to the vertices in the DWG record, and a single one is enough for these to
          // differ from the default.
          OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::createObject();
          vertex->setPosition(OdGePoint3d(1, 2, 3));
          OdDbPolygonMesh::castFrom(o)->addVertex(vertex.get());
        }, false, (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12)}}},
      // The block reference: the position is filed in the normal's plane. The attributes go
      // with the whole record in DXF, not with its fields: only DWG carries them here.
      {u"AcDbBlockReference",
       {{"position", [](OdDbObject* o, Context&) { OdDbBlockReference::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
        {"scale", [](OdDbObject* o, Context&) { OdDbBlockReference::castFrom(o)->setScaleFactors(OdGeScale3d(2, -3, 4)); }},
        {"rotation", [](OdDbObject* o, Context&) { OdDbBlockReference::castFrom(o)->setRotation(0.5); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbBlockReference::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
        {"block", [](OdDbObject* o, Context& c) {
          OdDbBlockReference::castFrom(o)->setBlockTableRecord(c.db.database()->getModelSpaceId());
        }},
        {"attributes", [](OdDbObject* o, Context&) {
          // An attribute without text or tag is sufficient, because the block reference's own
          // record holds just the link to it; the attribute files its data itself.
          OdDbAttributePtr attribute = OdDbAttribute::createObject();
          OdDbBlockReference::castFrom(o)->appendAttribute(attribute.get());
        }, false, (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12)}}},
      // The array: R12 DWG reads a count of 0 as 1 (an array has at least one element), so
      // every object gets counts of at least 1.
      {u"AcDbMInsertBlock",
       {{"counts", [](OdDbObject* o, Context&) {
          // Applied to the default object too, so the array of the blank is 1 by 1. The change
          // below then replaces both counts in the full object, by 3 columns and 2 rows.
          OdDbMInsertBlock::castFrom(o)->setColumnCount(1);
          OdDbMInsertBlock::castFrom(o)->setRowCount(1);
        }, true},
        {"array", [](OdDbObject* o, Context&) {
          OdDbMInsertBlock* array = OdDbMInsertBlock::castFrom(o).get();
          array->setColumnCount(3);
          array->setRowCount(2);
          array->setColumnSpacing(1.5);
          array->setRowSpacing(2.5);
        }}}},
      // The table: its grid (sizes, row heights, column widths, cell texts, merges).
      {u"AcDbTable",
       {{"size", [](OdDbObject* o, Context&) { OdDbTable::castFrom(o)->setSize(2, 3); }},
        {"row height", [](OdDbObject* o, Context&) { OdDbTable::castFrom(o)->setRowHeight(0, 2.5); }},
        {"column width", [](OdDbObject* o, Context&) { OdDbTable::castFrom(o)->setColumnWidth(0, 7.5); }},
        {"text", [](OdDbObject* o, Context&) { OdDbTable::castFrom(o)->setTextString(0, 0, OD_T("Title")); }},
        {"merge", [](OdDbObject* o, Context&) {
          // The size is set again because this change is also tried alone on a default table. The
          // merge covers row 0 from column 0 to column 2, which is the whole first row of a 2 by 3
          // grid.
          OdDbTable::castFrom(o)->setSize(2, 3);
          OdDbTable::castFrom(o)->mergeCells(0, 0, 0, 2);
        }}},
       1u << kDxfR12, "tables have no R12 form (R12 files hold only the block reference)"},
      // The attribute: DXF leaves out the field length (R12 has it), R12 the lock.
      {u"AcDbAttribute",
       {{"tag", [](OdDbObject* o, Context&) { OdDbAttribute::castFrom(o)->setTag(OD_T("ROOM")); }},
        {"field length", [](OdDbObject* o, Context&) { OdDbAttribute::castFrom(o)->setFieldLength(6); }, false,
         (1u << kDxfText) | (1u << kDxfBinary)},
        {"flags", [](OdDbObject* o, Context&) { OdDbAttribute::castFrom(o)->setInvisible(true); }},
        {"lock", [](OdDbObject* o, Context&) { OdDbAttribute::castFrom(o)->setPositionLocked(true); }, false,
         1u << kDxfR12, 26},
        {"text", [](OdDbObject* o, Context&) { OdDbAttribute::castFrom(o)->setTextString(OD_T("101")); }}}},
      // The attribute definition: DXF of no form writes the field length, R12 not the lock.
      {u"AcDbAttributeDefinition",
       {{"tag", [](OdDbObject* o, Context&) { OdDbAttributeDefinition::castFrom(o)->setTag(OD_T("ROOM")); }},
        {"prompt", [](OdDbObject* o, Context&) { OdDbAttributeDefinition::castFrom(o)->setPrompt(OD_T("Room?")); }},
        {"field length", [](OdDbObject* o, Context&) { OdDbAttributeDefinition::castFrom(o)->setFieldLength(6); }, false,
         (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12)},
        {"flags", [](OdDbObject* o, Context&) {
          OdDbAttributeDefinition::castFrom(o)->setConstant(true);
          OdDbAttributeDefinition::castFrom(o)->setPreset(true);
        }},
        {"lock", [](OdDbObject* o, Context&) { OdDbAttributeDefinition::castFrom(o)->setPositionLocked(true); }, false,
         1u << kDxfR12, 26},
        {"vertical mode", [](OdDbObject* o, Context&) {
          OdDbAttributeDefinition::castFrom(o)->setVerticalMode(OdDb::kTextTop);
        }, false, 0, 20},
        {"text", [](OdDbObject* o, Context&) { OdDbAttributeDefinition::castFrom(o)->setTextString(OD_T("101")); }}}},
      // A lightweight polyline read from a file has two vertices at least; R12 gets a 2D polyline.
      {u"AcDbPolyline",
       {{"vertices", [](OdDbObject* o, Context&) {
          // The vertices are added at the positions 0 and 1 in that order. The bulge at 0 and the
          // widths at 1 in the changes below depend on both being there, which holds since every
          // object of this class gets them.
          OdDbPolylinePtr p = OdDbPolyline::castFrom(o);
          p->addVertexAt(0, OdGePoint2d(1, 2));
          p->addVertexAt(1, OdGePoint2d(3, -4));
        }, true},
        {"bulge", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setBulgeAt(0, 0.5); }},
        {"widths", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setWidthsAt(1, 0.25, 0.75); }},
        {"elevation", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setElevation(2.5); }},
        {"thickness", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setThickness(1.5); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
        {"closed", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setClosed(true); }},
        {"linetype generation", [](OdDbObject* o, Context&) { OdDbPolyline::castFrom(o)->setPlinegen(true); }}},
       1u << kDxfR12, "R12 files take a 2D polyline instead"},
      {u"AcDb2dPolyline",
       {{"type", [](OdDbObject* o, Context&) { OdDb2dPolyline::castFrom(o)->setPolyType(k2dQuadSplinePoly); }},
        {"closed", [](OdDbObject* o, Context&) { OdDb2dPolyline::castFrom(o)->makeClosed(); }},
        {"widths", [](OdDbObject* o, Context&) {
          OdDb2dPolyline::castFrom(o)->setDefaultStartWidth(0.5);
          OdDb2dPolyline::castFrom(o)->setDefaultEndWidth(1.5);
        }},
        {"elevation", [](OdDbObject* o, Context&) { OdDb2dPolyline::castFrom(o)->setElevation(-2.0); }},
        {"thickness", [](OdDbObject* o, Context&) { OdDb2dPolyline::castFrom(o)->setThickness(3.0); }},
        {"normal", [](OdDbObject* o, Context&) { OdDb2dPolyline::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }}}},
      // A vertex read from DXF on its own keeps unset widths until its polyline's read fills
      // them in, and writes its polyline's elevation: its DXF is the polyline tests'.
      {u"AcDb2dVertex",
       {{"position", [](OdDbObject* o, Context&) { OdDb2dVertex::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
        {"widths", [](OdDbObject* o, Context&) {
          // Start and end width are equal here, unlike in most other pairs of this table. Their
          // being filed at all is what this change shows.
          OdDb2dVertex::castFrom(o)->setStartWidth(2.0);
          OdDb2dVertex::castFrom(o)->setEndWidth(2.0);
        }},
        {"bulge", [](OdDbObject* o, Context&) { OdDb2dVertex::castFrom(o)->setBulge(-0.25); }},
        {"tangent", [](OdDbObject* o, Context&) {
          // The tangent's angle and the flag that it is in use are two fields. With the angle
          // alone the vertex would still count as having no tangent.
          OdDb2dVertex::castFrom(o)->setTangent(0.5);
          OdDb2dVertex::castFrom(o)->useTangent();
        }},
        {"type", [](OdDbObject* o, Context&) { OdDb2dVertex::castFrom(o)->setVertexType(k2dSplineFitVertex); }}},
       (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12), "a vertex's DXF needs its polyline"},
      // Arc-aligned text: R12 files get a block of its parts instead.
      {u"AcDbArcAlignedText",
       {{"text", [](OdDbObject* o, Context&) { OdDbArcAlignedText::castFrom(o)->setTextString(OD_T("Curved")); }},
        {"shx font", [](OdDbObject* o, Context&) { OdDbArcAlignedText::castFrom(o)->setFileName(OD_T("romans.shx")); }},
        {"big font", [](OdDbObject* o, Context&) { OdDbArcAlignedText::castFrom(o)->setBigFontFileName(OD_T("big.shx")); }},
        {"truetype font", [](OdDbObject* o, Context&) { OdDbArcAlignedText::castFrom(o)->setFont(OD_T("Arial"), true, true, 2, 34); }},
        {"sizes", [](OdDbObject* o, Context&) {
          OdDbArcAlignedText::castFrom(o)->setTextSize(2.5);
          OdDbArcAlignedText::castFrom(o)->setWidthFactor(0.75);
          OdDbArcAlignedText::castFrom(o)->setCharSpacing(0.25);
        }},
        {"offsets", [](OdDbObject* o, Context&) {
          OdDbArcAlignedText::castFrom(o)->setOffsetFromArc(0.5);
          OdDbArcAlignedText::castFrom(o)->setRightOffset(1.0);
          OdDbArcAlignedText::castFrom(o)->setLeftOffset(2.0);
        }},
        {"arc", [](OdDbObject* o, Context&) {
          // The arc's five values in one change. The normal points down, so the centre is
          // converted to the plane of the text and back, which for this direction only flips signs
          // and stays exact.
          OdDbArcAlignedTextPtr t = OdDbArcAlignedText::castFrom(o);
          t->setCenter(OdGePoint3d(1, 2, 3));
          t->setRadius(4.25);
          t->setStartAngle(0.5);
          t->setEndAngle(2.0);
          t->setNormal(OdGeVector3d(0, 0, -1));
        }},
        {"colour", [](OdDbObject* o, Context&) {
          OdCmColor green;
          green.setColorIndex(3);
          OdDbArcAlignedText::castFrom(o)->setTextColor(green);
        }},
        {"flags", [](OdDbObject* o, Context&) {
          OdDbArcAlignedText::castFrom(o)->setReversedCharOrder(true);
          OdDbArcAlignedText::castFrom(o)->setUnderlined(true);
          OdDbArcAlignedText::castFrom(o)->setExtraFlag(true);
        }},
        {"layout", [](OdDbObject* o, Context&) {
          // Three small codes, each set to a value other than 1, so that the layout does not
          // coincide with that of a new object.
          OdDbArcAlignedText::castFrom(o)->setAlignment(3);
          OdDbArcAlignedText::castFrom(o)->setTextPosition(2);
          OdDbArcAlignedText::castFrom(o)->setTextDirection(2);
        }},
        // The id of another object stands in for an arc's: filing does not open it.
        {"associated arc", [](OdDbObject* o, Context& c) {
          static_cast<OdDbArcAlignedTextImpl*>(OdDbObjectImpl::getImpl(o))->m_arcId = c.target;
        }}},
       1u << kDxfR12, "R12 files get a block of its parts instead"},
      {u"RText",
       {{"position", [](OdDbObject* o, Context&) { OdDbRText::castFrom(o)->setPosition(OdGePoint3d(1, 2, 3)); }},
        {"normal", [](OdDbObject* o, Context&) { OdDbRText::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1)); }},
        {"rotation", [](OdDbObject* o, Context&) { OdDbRText::castFrom(o)->setRotation(0.5); }},
        {"height", [](OdDbObject* o, Context&) { OdDbRText::castFrom(o)->setHeight(2.5); }},
        {"flags", [](OdDbObject* o, Context&) {
          OdDbRText::castFrom(o)->setExpression(true);
          OdDbRText::castFrom(o)->setUseMTextCodes(true);
        }},
        {"contents", [](OdDbObject* o, Context&) { OdDbRText::castFrom(o)->setContents(OD_T("notes.txt")); }}},
       1u << kDxfR12, "R12 files get a block of its parts instead"},
      {u"AcDbSubDMesh",
       {{"mesh", [](OdDbObject* o, Context&) {
          // The points come out as (0, 0, 0), (1, 0, 0.5), (0, 1, 1) and (1, 1, 1.5): the low bit
          // of i gives X and the high bit Y.
          OdGePoint3dArray points;
          for (int i = 0; i < 4; ++i) points.push_back(OdGePoint3d(i & 1, i >> 1, 0.5 * i));
          OdArray<OdInt32> faces;
          // The face list is a row of counts and indexes: 3 for a triangle, then 0, 1, 2, and
          // again 3, then 1, 3, 2. The two triangles share the edge between points 1 and 2. Each
          // index must be below 4, the number of points.
          for (OdInt32 v : {3, 0, 1, 2, 3, 1, 3, 2}) faces.push_back(v);
          OdDbSubDMesh::castFrom(o)->setMeshData(points, faces, 0);
        }, true},
        {"level", [](OdDbObject* o, Context&) { OdDbSubDMesh::castFrom(o)->increaseSmoothLevel(); }},
        {"creases", [](OdDbObject* o, Context&) { OdDbSubDMesh::castFrom(o)->setAllCreases(1.5); }},
        {"blend crease", [](OdDbObject* o, Context&) {
          static_cast<OdDbSubDMeshImpl*>(OdDbObjectImpl::getImpl(o))->m_blendCrease = 1;
        }},
        {"overrides", [](OdDbObject* o, Context& c) {
          // One overridden element with two properties of different kinds. The colour is data and
          // the material a reference, so the list has to be read with the right type for each
          // entry or what follows would shift.
          OdDbSubDMeshOverride face;
          face.m_marker = 9;
          OdDbSubDMeshProperty color, material;
          color.m_color.setColorIndex(5);
          material.m_type = OdDbSubDMeshProperty::kMaterial;
          material.m_material = c.target;
          face.m_properties.push_back(color);
          face.m_properties.push_back(material);
          static_cast<OdDbSubDMeshImpl*>(OdDbObjectImpl::getImpl(o))->m_overrides.push_back(face);
        }}}},
      // A hatch's own R12 form is its drawing (the save explodes it).
      {u"AcDbHatch",
       {{"seed point", [](OdDbObject* o, Context&) { OdDbHatch::castFrom(o)->appendSeedPoint(OdGePoint2d(0.5, 0.25)); }, true},
        {"plane", [](OdDbObject* o, Context&) {
          OdDbHatch::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1));
          OdDbHatch::castFrom(o)->setElevation(2.5);
        }},
        {"pattern", [](OdDbObject* o, Context&) { setSamplePattern(OdDbHatch::castFrom(o).get()); }},
        {"user pattern doubled", [](OdDbObject* o, Context&) {
          static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(o))->m_patternDouble = true;
        }},
        {"style", [](OdDbObject* o, Context&) { OdDbHatch::castFrom(o)->setHatchStyle(OdDbHatch::kOuter); }},
        {"not associative", [](OdDbObject* o, Context&) { OdDbHatch::castFrom(o)->setAssociative(false); }},
        {"polyline loop", [](OdDbObject* o, Context&) {
          // Four vertices with one bulge for each, all 0 except the third. The two arrays must
          // have the same length; the bulge of a vertex shapes the segment that starts there.
          OdArray<OdGePoint2d> points;
          OdArray<double> bulges;
          for (int i = 0; i < 4; ++i) {
            points.push_back(OdGePoint2d(i & 1, i >> 1));
            bulges.push_back(i == 2 ? 0.5 : 0.0);
          }
          OdDbHatch::castFrom(o)->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kExternal, points, bulges);
        }},
        {"edge loop", [](OdDbObject* o, Context& c) {
          // One edge of each kind. They follow each other: the line ends at (4, 0), where the half
          // circle about (4, 1) starts; that ends at (4, 2), where the half ellipse starts; and it
          // ends at (0, 2), the spline's first point.
          OdArray<OdGeCurve2d*> edges;
          edges.push_back(new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(4, 0)));
          edges.push_back(new OdGeCircArc2d(OdGePoint2d(4, 1), 1.0, -1.5707963267948966, 1.5707963267948966));
          edges.push_back(new OdGeEllipArc2d(OdGePoint2d(2, 2), OdGeVector2d(1, 0), OdGeVector2d(0, 1), 2.0, 0.5, 0.0, 3.141592653589793));
          OdGePoint2dArray points;
          for (int i = 0; i < 4; ++i) points.push_back(OdGePoint2d(-i * 0.1, 2 - i * 0.6));
          OdGeDoubleArray knots;
          // A degree 3 curve needs as many knots as it has points plus 4, so 8 for the four points
          // above. The fourfold knots at both ends make the curve start and end at its first and
          // last point.
          for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.push_back(k);
          edges.push_back(new OdGeNurbCurve2d(3, OdGeKnotVector(knots), points));
          OdDbHatchPtr hatch = OdDbHatch::castFrom(o);
          hatch->appendLoop(OdDbHatch::kOutermost, edges);
          static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(o))->m_loops[0].m_boundaryObjectIds.push_back(c.target);
        }},
        {"derived loop with its pixel size", [](OdDbObject* o, Context&) {
          // The points are (0, 0), (1, 1) and (2, 4), and the empty bulge array means straight
          // segments throughout. The pixel size is set in the same change because it goes with a
          // derived loop.
          OdArray<OdGePoint2d> points;
          for (int i = 0; i < 3; ++i) points.push_back(OdGePoint2d(i, i * i));
          OdDbHatch::castFrom(o)->appendLoop(OdDbHatch::kPolyline | OdDbHatch::kDerived, points, OdArray<double>());
          OdDbHatch::castFrom(o)->setPixelSize(0.125);
        }},
        {"gradient", [](OdDbObject* o, Context&) { setSampleGradient(OdDbHatch::castFrom(o).get()); }, false, 0, 24}},
       1u << kDxfR12, "R12 files get a block of its drawing instead"},
      {u"AcDbMPolygon",
       {{"plane", [](OdDbObject* o, Context&) {
          OdDbMPolygon::castFrom(o)->setNormal(OdGeVector3d(0, 0, -1));
          OdDbMPolygon::castFrom(o)->setElevation(2.5);
        }},
        {"pattern", [](OdDbObject* o, Context&) {
          // An MPolygon keeps its pattern in a hatch inside it, so the shared helper is applied to
          // that hatch and not to the object itself. The doubled flag is set on the same inner
          // implementation.
          OdDbHatchPtr hatch = OdDbMPolygon::castFrom(o)->hatch();
          setSamplePattern(hatch.get());
          static_cast<OdDbHatchImpl*>(OdDbObjectImpl::getImpl(hatch.get()))->m_patternDouble = true;
        }},
        {"loops", [](OdDbObject* o, Context&) {
          OdArray<OdGePoint2d> points;
          OdArray<double> bulges;
          for (int i = 0; i < 4; ++i) {
            points.push_back(OdGePoint2d(i & 1, i >> 1));
            bulges.push_back(i == 2 ? 0.5 : 0.0);
          }
          // The first loop has bulges and the second none, so both forms of a polyline loop stand
          // in one record. The point array is cleared and used again for (5, 0), (6, 1) and (7,
          // 4); the old bulges would not fit it and are not passed.
          OdDbHatchPtr hatch = OdDbMPolygon::castFrom(o)->hatch();
          hatch->appendLoop(OdDbHatch::kPolyline, points, bulges);
          points.clear();
          for (int i = 0; i < 3; ++i) points.push_back(OdGePoint2d(5 + i, i * i));
          hatch->appendLoop(OdDbHatch::kPolyline, points, OdArray<double>());
        }},
        {"fill colour", [](OdDbObject* o, Context&) {
          OdCmColor color;
          color.setColorIndex(3);
          OdDbMPolygon::castFrom(o)->setPatternColor(color);
        }},
        {"offset and stored count", [](OdDbObject* o, Context&) {
          // The offset is a field of the inner hatch's implementation, the stored count one of the
          // MPolygon's own. The count does not match the number of loops, which shows that it is
          // kept as read.
          OdDbMPolygonImpl* d = static_cast<OdDbMPolygonImpl*>(OdDbObjectImpl::getImpl(o));
          d->hatchImpl()->m_offsetVector = OdGeVector2d(1, 2);
          d->m_storedCount = 7;
        }},
        // The DWG record's version is read and ignored.
        {"record version", [](OdDbObject* o, Context&) {
          static_cast<OdDbMPolygonImpl*>(OdDbObjectImpl::getImpl(o))->m_version = 3;
        }, false, 1u << kDwg},
        {"gradient", [](OdDbObject* o, Context&) { setSampleGradient(OdDbMPolygon::castFrom(o)->hatch().get()); },
         false, 0, 24}},
       1u << kDxfR12, "R12 files hold no MPolygon: a save to them erases it"},
      {u"AcDbBlockTable", {records}},
      {u"AcDbLayerTable", {records}},
      {u"AcDbTextStyleTable", {records}},
      {u"AcDbFontTable", {records}},
      {u"AcDbLinetypeTable", {records}},
      // The base table alone takes any record: a view.
      {u"AcDbAbstractViewTable",
       {{"records", [](OdDbObject* o, Context&) {
          // The shared change can't serve this table: it would look for the record class by name,
          // and that one is abstract and makes no objects. A view record is used instead, through
          // the general symbol table interface.
          OdDbViewTableRecordPtr record = OdDbViewTableRecord::createObject();
          record->setName(OD_T("RECORD"));
          static_cast<OdDbSymbolTable*>(o)->add(record.get());
        }, false, (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12)}}},
      {u"AcDbViewTable", {records}},
      {u"AcDbUCSTable", {records}},
      {u"AcDbViewportTable", {records}},
      {u"AcDbRegAppTable", {records}},
      {u"AcDbDimStyleTable", {records}},
      {u"AcDbVXTable", {records}},
  };
  return kFiled;
}

// The fields of the entity base, filed by every entity class before its own.
const std::vector<FieldChange>& entityBaseFields()
{
  // Bits 1 to 3, all DXF forms, for the one field below that DXF does not write. The list is a
  // static of its own because the filing test appends it to every entity class's changes.
  const unsigned dxf = (1u << kDxfText) | (1u << kDxfBinary) | (1u << kDxfR12);
  auto entity = [](OdDbObject* o) { return OdDbEntity::castFrom(o); };
  static const std::vector<FieldChange> kFields = {
      {"layer", [entity](OdDbObject* o, Context& c) { entity(o)->setLayer(c.db.real().addLayer(OD_T("WALLS"))); }},
      {"colour", [entity](OdDbObject* o, Context&) { entity(o)->setColorIndex(3); }},
      {"linetype", [entity](OdDbObject* o, Context& c) { entity(o)->setLinetype(c.linetype); }},
      {"linetype scale", [entity](OdDbObject* o, Context&) { entity(o)->setLinetypeScale(2.5); }, false, 1u << kDxfR12},
      {"lineweight", [entity](OdDbObject* o, Context&) { entity(o)->setLineWeight(50); }, false, 1u << kDxfR12, 22},
      {"invisible", [entity](OdDbObject* o, Context&) { entity(o)->setVisibility(1); }, false, 1u << kDxfR12},
      {"transparency", [entity](OdDbObject* o, Context&) { entity(o)->setTransparency(0x02000040); }, false, 1u << kDxfR12, 24},
      // A new drawing's plot styles depend on colour, so the kind is set on the implementation.
      {"plot style", [](OdDbObject* o, Context&) {
        static_cast<OdDbEntityImpl*>(OdDbObjectImpl::getImpl(o))->m_plotStyleNameType = 1;
      }, false, 1u << kDxfR12, 22},
      {"shadows", [entity](OdDbObject* o, Context&) { entity(o)->setCastShadows(false); }, false, 1u << kDxfR12, 26},
      {"material", [entity](OdDbObject* o, Context& c) { entity(o)->setMaterial(c.target); }, false, 1u << kDxfR12, 26},
      // DXF reads the full visual style (348) but does not write it.
      {"visual style", [entity](OdDbObject* o, Context& c) { entity(o)->setVisualStyle(c.target, 0); }, false, dxf},
  };
  return kFields;
}

const FiledClass* filedClass(const OdString& name)
{
  // Returns a pointer into the static table, so it stays valid and nothing is copied. Null is a
  // meaningful answer: the filing test takes it as the statement that the class files nothing
  // beyond its base.
  for (const FiledClass& each : filedClasses())
    if (name == OdString(each.name)) return &each;
  return nullptr;
}

// Makes the object without adding it to a database, so that required fields can be set first. The
// cast gives null for a class that is not a database object, a case the filing test has already
// left by then.
OdDbObjectPtr newObjectOf(OdRxClass* cls) { return OdDbObject::castFrom(cls->createInstance().get()); }

// Makes one trip and judges it by four checks: the read reports success, nothing is left unread,
// and both data and references come out the same when the twin is written.
void expectSameAfterReading(OdDbDatabase* db, const OdDbObject* object, Format format, int version,
                            const std::function<void(OdDbObject*)>& prepare)
{
  // Adds the format and the release to every failure message below, for example R12 DXF 16.
  // Without it the failures of one class in the different filings could not be told apart.
  SCOPED_TRACE(std::string(kFormatNames[format]) + " " + std::to_string(version));
  RoundTrip trip;
  // An error thrown during the filing becomes a failure of this one case. FAIL leaves just this
  // helper, so the loop in the test goes on with the remaining formats and releases.
  try {
    trip = fileAndReadBack(db, object, format, version, prepare);
  } catch (const OdError& error) {
    FAIL() << "OdError " << error.code();
  }
  // These are expects, so all four results are seen together. A read error along with unread data
  // usually tells more about the place than either of them alone.
  EXPECT_EQ(eOk, trip.read);
  EXPECT_TRUE(trip.readAll);
  EXPECT_EQ(trip.data, trip.again);
  EXPECT_EQ(trip.refs, trip.refsAgain);
}

// A fixture type of its own, so its tests form a suite separate from the descriptor test. Two
// tests use it: the filing test below and the R12 DWG test at the end.
class ClassListFiling : public DbModuleTest, public ::testing::WithParamInterface<ClassRow>
{
};
}  // namespace

// Runs in three stages: the default object goes through every filing, then an object with all the
// fields that the filing carries, and last each field is set alone and must change what is
// written. The first two show that nothing is lost in a trip, the third that the table's changes
// reach the file at all.
TEST_P(ClassListFiling, DefaultAndNonDefaultObjectsKeepEveryFieldInEveryFormat)
{
  const ClassRow& row = GetParam();
  OdRxClass* cls = byName(OdString(row.name));
  ASSERT_NE(nullptr, cls);
  // Abstract classes can't be created and classes outside the database hierarchy have no filing
  // methods, so both leave here and count as passed. Their rows are covered by the descriptor
  // test.
  if (isAbstract(cls->getClassName()) || !cls->isDerivedFrom(OdDbObject::desc())) return;
  // The fields are set through the entity base, which a proxy without edit flags refuses
  // (its own test covers that); the filing of what it holds is checked here.
  const OdDbProxyRepairScope settingFields;
  TestDatabase db(true);
  // The plain object is added as part of building the context, so target is a valid id before any
  // change runs. The linetype is still null at this point and is filled in the block below.
  Context context{db, db.add(newPlainObject().get()), OdDbObjectId()};
  {
    // The block limits the life of the two smart pointers: the table is open for write only inside
    // it. Later changes and filings then find the linetype table closed.
    OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName(OD_T("DASHED"));
    OdDbSymbolTablePtr linetypes = db.database()->getLinetypeTableId().openObject(OdDbObject::kForWrite);
    ASSERT_FALSE(linetypes.isNull());
    context.linetype = linetypes->add(dashed.get());
  }
  const FiledClass* entry = filedClass(cls->getClassName());
  // An entity class's own changes, then those of the entity base.
  FiledClass withEntityBase{row.name, {}};
  if (cls->isDerivedFrom(OdDbEntity::desc())) {
    // Copies the whole entry, formatsOff and the reason included, and only then are the entity
    // base's changes appended. An entity class without an entry of its own still gets one here
    // that holds just the base fields.
    if (entry) withEntityBase = *entry;
    for (const FieldChange& change : entityBaseFields()) withEntityBase.fields.push_back(change);
    entry = &withEntityBase;
  }
  // The default object: new, in the database, with only the fields it cannot be filed without.
  auto newDefault = [&]() {
    OdDbObjectPtr object = newObjectOf(cls);
    if (entry)
      for (const FieldChange& change : entry->fields)
        if (change.required) change.apply(object.get(), context);
    db.add(object.get());
    return object;
  };
  // Handed to fileAndReadBack, which calls it on the twin before the reading. It captures entry by
  // reference, and entry has its final value by now.
  auto prepareTwin = [&](OdDbObject* twin) {
    if (entry)
      for (const FieldChange& change : entry->fields)
        if (change.twin) change.apply(twin, context);
  };
  // The yardstick for whether a class files anything of its own: an object with only the object
  // base's fields. It is in the database like the others, so its base fields are filed under the
  // same conditions.
  OdDbObjectPtr plain = newPlainObject();
  db.add(plain.get());
  OdDbObjectPtr blank = newDefault();
  ASSERT_FALSE(blank.isNull());

  // The formats and releases the class files in (those this test leaves out for it aside).
  const unsigned off = entry ? entry->formatsOff : 0u;
  // Reads the class's mask by the same bit order as carries does for a field. A class without an
  // entry has the mask 0 and so takes part in every format.
  auto isOff = [off](Format format) { return ((off >> format) & 1u) != 0; };
  std::vector<std::pair<Format, int>> filings;
  for (int version : kDwgReleases) {
    // A release older than the class's first one does not know it, so there is nothing to check.
    // The loop goes on to the later releases, since the list runs upwards.
    if (OdUInt32(version) < row.dwgVersion) continue;
    for (Format format : {kDwg, kDxfText, kDxfBinary})
      if (!isOff(format)) filings.push_back({format, version});
  }
  // The R12 form is tried only when the format is not left out, because the second half really
  // files the object. An empty result means that the class writes no groups there, and the filing
  // is then not added to the list.
  const bool filesR12 = !isOff(kDxfR12) && !written(blank.get(), kDxfR12, kR12, db.database()).empty();
  if (filesR12) filings.push_back({kDxfR12, kR12});
  // Filed: it writes more than the object base in some format.
  bool filed = filesR12;
  // DWG or DXF text at the newest release is enough to find out whether the class adds something
  // to the base. Binary DXF holds the same groups as the text form, so asking it would tell
  // nothing new.
  for (Format format : {kDwg, kDxfText})
    if (!isOff(format))
      filed = filed || written(blank.get(), format, 29, db.database()) != written(plain.get(), format, 29, db.database());

  // The first stage: the default object through every filing. It comes before the check on the
  // table entry, so a class that has no entry yet still gets this part tested.
  for (const auto& filing : filings) expectSameAfterReading(db.database(), blank.get(), filing.first, filing.second, prepareTwin);

  // A class with every format left out is checked by its own tests.
  if (filed) {
    ASSERT_NE(nullptr, entry) << row.cls << " files fields but has no non-default object here";
  } else if (!entry || !entry->formatsOff) {
    EXPECT_EQ(nullptr, entry) << row.cls << " files nothing of its own";
  }
  if (!entry) return;

  // Every field the filing carries set, then each field alone against the default object.
  for (const auto& filing : filings) {
    // A new object for each filing, because the set of fields differs from one to the next: DXF of
    // an old release may carry fewer of them. A field the format lacks would be set in the object
    // but lost in the file.
    OdDbObjectPtr full = newDefault();
    int carried = 0;
    for (const FieldChange& change : entry->fields) {
      // Required changes are skipped, as newDefault has already made them; repeating one like the
      // vertex list of a polyline would add its data a second time. The rest are filtered by
      // format and release.
      if (change.required || !carries(change, filing.first, filing.second)) continue;
      change.apply(full.get(), context);
      ++carried;
    }
    expectSameAfterReading(db.database(), full.get(), filing.first, filing.second, prepareTwin);
    // Older releases may lack fields.
    if (carried == 0 || (filing.second != 29 && filing.first != kDxfR12)) continue;
    EXPECT_NE(written(blank.get(), filing.first, filing.second, db.database()),
              written(full.get(), filing.first, filing.second, db.database()))
        << kFormatNames[filing.first] << " " << filing.second;
  }
  // The third stage. A difference in the full object could come from a single field and hide the
  // others, so each change is tried by itself. Its name is in the message, which points straight
  // at the line of the table.
  for (const FieldChange& change : entry->fields) {
    if (change.required) continue;
    OdDbObjectPtr one = newDefault();
    change.apply(one.get(), context);
    for (Format format : {kDwg, kDxfText}) {
      if (isOff(format) || !carries(change, format, 29)) continue;
      EXPECT_NE(written(blank.get(), format, 29, db.database()), written(one.get(), format, 29, db.database()))
          << change.field << " does not show in " << kFormatNames[format];
    }
  }
  // Stands at the end so that the formats which are tested have run by now. The class is then
  // reported as skipped with the reason, which keeps the left-out formats in view; a failure that
  // was recorded earlier still makes the test fail.
  if (entry->formatsOff) GTEST_SKIP() << row.cls << ": " << entry->whyOff;
}

// One instantiation serves the whole suite, including the R12 DWG test that is defined further
// down, because gtest combines tests and parameters only when the program starts.
INSTANTIATE_TEST_SUITE_P(Rows, ClassListFiling, ::testing::ValuesIn(kRows), testName);

// ---- R12 DWG ------------------------------------------------------------------------------------

namespace
{
// The file framing's part for a sequence filed on its own: no table records, no owner.
struct R12AloneContext : OdDbR12DwgContext
{
  // The three answers stand for a sequence outside any file: no record is found for an index,
  // every record has the index -1, and there is no owning entity. A reference to a table record is
  // thus written the same way both times and can't disturb the comparison.
  bool r12RecordId(int, int, OdDbObjectId&) override { return false; }
  int r12RecordIndex(int, const OdDbObjectId&) const override { return -1; }
  const OdDbEntity* r12SequenceOwner() const override { return nullptr; }
};

// What the object's R12 sequence writes: the body, then the common part's options,
// elevation and thickness.
std::string r12Written(const OdDbR12DwgClass& row, const OdDbObject* object, OdDbDatabase* db,
                       OdDbR12DwgRecord& record)
{
  // Lives as long as the writer that refers to it, both being locals. The record belongs to the
  // caller, because reading the sequence back needs it along with the body.
  R12AloneContext context;
  std::string body;
  // Cleared first, so a record used for an earlier object leaves nothing behind. The writer takes
  // the body and the record by reference and fills both, and for that reason the type must be in
  // place before the row's write function runs.
  record = OdDbR12DwgRecord();
  record.type = row.type;
  R12DwgWriter io(body, record, context, db);
  row.write(object, io);
  // Options, elevation and thickness are stored in the common part of an R12 entity and not in its
  // body, so they are added to the text. Otherwise a change of thickness alone would not show.
  // to_string prints real numbers with six decimals.
  return body + "|" + std::to_string(record.options) + "|" + std::to_string(record.elevation) + "|" +
         std::to_string(record.thickness);
}

// The object filed through its R12 sequence, read into a twin and filed again: the same.
void expectSameAfterR12Dwg(OdDbDatabase* db, const OdDbR12DwgClass& row, const OdDbObject* object,
                           const std::function<void(OdDbObject*)>& prepare)
{
  // Filled by the first write and then given to the reader, which takes the options, elevation and
  // thickness from it, since the body does not contain them.
  OdDbR12DwgRecord record;
  const std::string written = r12Written(row, object, db, record);
  std::string body = written.substr(0, written.find('|'));
  OdDbObjectPtr back = OdDbObject::castFrom(object->isA()->createInstance().get());
  // As in the other round trip, the twin gets its prerequisites first, then joins the database,
  // and only then is it read.
  prepare(back.get());
  db->addObject(back.get(), OdDbObjectId(), OdDbHandle(0));
  // An empty body is passed as a null pointer with size 0, because there is no first character to
  // take the address of. A class whose fields all lie in the common part can have such a body.
  OdFlatMemStreamPtr memory = OdFlatMemStream::createNew(body.empty() ? nullptr : &body[0], body.size());
  OdStaticRxObject<OdFlatFiler> filer;
  filer.setStream(memory.get());
  R12AloneContext context;
  // The reader is given release 16, the stream filer, the record from the write and a context of
  // the same kind as the writer's, so both directions answer questions about table records alike.
  R12DwgReader io(&filer, 16, record, context, db, nullptr);
  EXPECT_EQ(eOk, row.read(back.get(), io));
  // The stream position must have reached the end. A reader that stops early leaves bytes which,
  // in a real file, would be taken for the start of whatever follows.
  EXPECT_EQ(memory->length(), memory->tell()) << "the body is read to its end";
  OdDbR12DwgRecord again;
  // Uses a second record, so what the twin writes is independent of the first one. The comparison
  // covers body and common part at once, since r12Written returns them as one text.
  EXPECT_EQ(written, r12Written(row, back.get(), db, again));
}
}  // namespace

// Takes the same rows and the same table of changes as the filing test, but goes through the write
// and read functions that the R12 class list holds for the class. Most of the work lies in
// expectSameAfterR12Dwg; this test chooses the class and builds the two objects.
TEST_P(ClassListFiling, R12DwgClassesKeepTheirFieldsThroughTheirR12Sequence)
{
  const ClassRow& row = GetParam();
  OdRxClass* cls = byName(OdString(row.name));
  ASSERT_NE(nullptr, cls);
  const OdDbR12DwgClass* r12 = odDbR12DwgClassOf(cls);
  // A null entry is no failure: many classes came after R12 and have no form there. The next line
  // differs from that case: an entry without a read function is reported as skipped, so it stays
  // visible in the results.
  if (!r12) return;  // R12 DWG does not hold the class
  if (!r12->read) GTEST_SKIP() << row.cls << ": the R12 file framing still files its body by hand";
  const OdDbProxyRepairScope settingFields;
  TestDatabase db(true);
  Context context{db, db.add(newPlainObject().get()), OdDbObjectId()};
  const FiledClass* entry = filedClass(cls->getClassName());
  // With false this makes the object with the required fields alone, with true the one with all
  // changes. There is no filter by format: a field that R12 does not hold is set as well, is
  // absent from both writes and so does no harm.
  auto newWith = [&](bool all) {
    OdDbObjectPtr object = newObjectOf(cls);
    if (entry)
      for (const FieldChange& change : entry->fields)
        if (change.required || all) change.apply(object.get(), context);
    db.add(object.get());
    return object;
  };
  auto prepareTwin = [&](OdDbObject* twin) {
    if (entry)
      for (const FieldChange& change : entry->fields)
        if (change.twin) change.apply(twin, context);
  };
  OdDbObjectPtr blank = newWith(false);
  OdDbObjectPtr full = newWith(true);
  {
    // The trace names which of the two objects failed, since both go through the same helper. The
    // braces end the first trace before the second one begins.
    SCOPED_TRACE("default");
    expectSameAfterR12Dwg(db.database(), *r12, blank.get(), prepareTwin);
  }
  {
    SCOPED_TRACE("every field set");
    expectSameAfterR12Dwg(db.database(), *r12, full.get(), prepareTwin);
  }
  // A scratch record for the two calls below, whose contents are not looked at. Each call clears
  // it and returns a finished text, so the order in which the two arguments are evaluated does not
  // matter.
  OdDbR12DwgRecord record;
  // An entry with an empty list has nothing that could differ, so it is left out. For the others
  // at least one change must reach the R12 sequence; otherwise the round trips above would have
  // compared two default objects.
  if (entry && !entry->fields.empty()) {
    EXPECT_NE(r12Written(*r12, blank.get(), db.database(), record), r12Written(*r12, full.get(), db.database(), record));
  }
}

}  // namespace odDbClassListRoundTripTestFile
}  // namespace
