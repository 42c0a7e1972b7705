// The camera entity in a real drawing: perspective views get their camera and lose it, the
// pair erases together, a pending view joins the view table under a free name, a transform
// rewrites the view, saves leave cameras out unless they came through a wblock (DWG and DXF
// of several releases, read back by our reader and the DXF by ezdxf), and the camera symbol
// with its frustum as drawn per viewport.
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/io/OdDbWriteDriver.h"
#include "database/entities/OdDbCamera.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbViewTableRecord.h"
#include "filers/dwg/OdDwgFilersInit.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdMemoryStream.h"
#include "runtime/OdStaticRxObject.h"
#include "runtime/color/OdCmColorValue.h"
#include "tests/database/support/NewDrawingTest.h"
#include "tests/database/support/RealDbFixture.h"
#include "tests/support/RecordingGiDraw.h"
#include "tests/support/python_tools.h"

// The file compiles in one unit with its neighbours: its helpers live in a namespace of its own.
namespace {
namespace odDbCameraTestFile {

namespace
{
// The leading "*" has to stay the first character: the wblock test steps over it with kLayer + 1
// to get the name expected from older releases.
const OdChar kLayer[] = OD_T("*temporary_system_cameras_layer");

// The tests work through object ids. A helper opens an object, and the object closes again when
// its smart pointer goes. Closing a changed view record is what brings its camera up to date, so
// many tests use inner scopes or temporaries to finish a write before they read the other side of
// the pair.
class CameraTest : public NewDrawingTest
{
protected:
  OdDbBlockTableRecordPtr modelSpace(OdDbDatabase* db, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(mode).get());
  }
  // The cameras of model space, live ones only.
  std::vector<OdDbObjectId> cameras(OdDbDatabase* db)
  {
    std::vector<OdDbObjectId> out;
    // The cast gives null for an entity of another class, so lines and the like drop out and
    // cameras remain, in the iterator's order.
    for (OdDbObjectIteratorPtr it = modelSpace(db)->newIterator(); !it->done(); it->step())
      if (OdDbCamera::castFrom(it->objectId().openObject().get()).get()) out.push_back(it->objectId());
    return out;
  }
  OdDbObjectId viewTable(OdDbDatabase* db) { return db->getViewTableId(); }
  // A model-space view record "name" added to the table and closed.
  OdDbObjectId addView(OdDbDatabase* db, const OdChar* name, bool perspective)
  {
    // The eye is the target plus the view direction: (10,20,0) + (0,-30,40) = (10,-10,40). The
    // direction is 50 long, so the unit vector along the line of sight is (0,0.6,-0.8). The tests
    // below reuse these numbers, so a change here means a change there.
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::createObject();
    view->setName(OdString(name));
    view->setTarget(OdGePoint3d(10, 20, 0));
    view->setViewDirection(OdGeVector3d(0, -30, 40));
    view->setLensLength(35.0);
    view->setHeight(10.0);
    view->setWidth(16.0);
    view->setPerspectiveEnabled(perspective);
    // The record and the table close when the function returns. With perspective on, the caller
    // therefore finds the camera already in model space.
    OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(viewTable(db).openObject(OdDbObject::kForWrite).get());
    return table->add(view.get());
  }
  void setPerspective(const OdDbObjectId& viewId, bool on)
  {
    // The record is held by a temporary alone, so it closes at the end of this statement and the
    // camera has been made or erased before the next check.
    OdDbViewTableRecord::castFrom(viewId.openObject(OdDbObject::kForWrite).get())->setPerspectiveEnabled(on);
  }
  OdDbViewTableRecordPtr view(const OdDbObjectId& id)
  {
    // The record stays open as long as the returned pointer lives. A caller that wants to write
    // the same record afterwards lets this pointer go first.
    return OdDbViewTableRecord::castFrom(id.openObject().get());
  }
  OdDbCameraPtr camera(const OdDbObjectId& id, OdDbObject::OpenMode mode = OdDbObject::kForRead)
  {
    return OdDbCamera::castFrom(id.openObject(mode).get());
  }
};

// Turns a thrown OdError into a comparable code, so a test can state the expected error, or eOk
// when the step returns normally. An exception of another type passes through and fails the test
// in the usual way.
OdResult codeOf(const std::function<void()>& step)
{
  try {
    step();
  } catch (const OdError& e) {
    return e.code();
  }
  return eOk;
}

TEST_F(CameraTest, APerspectiveViewGetsOneCameraOnItsLayerThatFollowsTheViewAndGoesWithThePerspective)
{
  // Nothing here creates a camera explicitly: adding and closing a perspective view is enough to
  // get one.
  const OdDbObjectId viewId = addView(database, OD_T("Front"), true);
  std::vector<OdDbObjectId> made = cameras(database);
  ASSERT_EQ(1u, made.size());
  {
    OdDbCameraPtr cam = camera(made[0]);
    // The link is held on both sides, the view id in the camera and the camera id in the view, and
    // the two must agree.
    EXPECT_EQ(viewId, cam->viewId());
    EXPECT_EQ(made[0], view(viewId)->camera());
    EXPECT_EQ(OdString(kLayer), cam->layer());
    EXPECT_TRUE(OdDbLayerTableRecord::isHidden(cam->layerId()));
    EXPECT_EQ(OdGePoint3d(10, 20, 0), cam->target());
    // The eye is derived, not stored in the view: y is 20 - 30 = -10 and z is 0 + 40 = 40.
    EXPECT_EQ(OdGePoint3d(10, -10, 40), cam->eye());
    EXPECT_DOUBLE_EQ(35.0, cam->lensLength());
    // The field of view is 2 * atan(frame / (2 * lens)) for a frame 35 wide and 24 high. With a
    // lens of 35 that gives 2 * atan(0.5), about 53.1 degrees across, and 2 * atan(24 / 70), about
    // 37.9 degrees up.
    EXPECT_DOUBLE_EQ(2 * std::atan(35.0 / 70.0), cam->horizontalFieldOfView());
    EXPECT_DOUBLE_EQ(2 * std::atan(24.0 / 70.0), cam->verticalFieldOfView());
    EXPECT_FALSE(cam->isPlottable()) << "the view's camera-plottable flag";
  }
  // A change of the view reaches its camera; a second close makes no second camera.
  {
    // The scope ends before the camera is read, because the new values arrive there when the
    // record closes.
    OdDbViewTableRecordPtr record = OdDbViewTableRecord::castFrom(viewId.openObject(OdDbObject::kForWrite).get());
    record->setLensLength(70.0);
    record->setViewTwist(0.25);
    record->setIsCameraPlottable(true);
    record->setFrontClipEnabled(true);
    record->setFrontClipDistance(3.0);
  }
  // Comparing the id lists, not just their sizes, shows that the same camera was updated and not
  // replaced by a new one.
  ASSERT_EQ(made, cameras(database));
  {
    OdDbCameraPtr cam = camera(made[0]);
    EXPECT_DOUBLE_EQ(70.0, cam->lensLength());
    EXPECT_DOUBLE_EQ(0.25, cam->twist());
    EXPECT_TRUE(cam->isPlottable());
    EXPECT_TRUE(cam->isFrontClipOn());
    EXPECT_DOUBLE_EQ(3.0, cam->frontClipDistance());
  }
  // A second perspective view gets a camera of its own on the same layer.
  addView(database, OD_T("Back"), true);
  EXPECT_EQ(2u, cameras(database).size());

  // Turning perspective off undoes the pair from the view's side: the camera is erased and the
  // view's link becomes null, while the view itself lives on. The one camera left belongs to
  // "Back".
  setPerspective(viewId, false);
  EXPECT_TRUE(made[0].isErased());
  EXPECT_TRUE(view(viewId)->camera().isNull());
  EXPECT_FALSE(viewId.isErased());
  EXPECT_EQ(1u, cameras(database).size());
  // A parallel view gets none; a paper-space view none even in perspective.
  addView(database, OD_T("Plain"), false);
  {
    OdDbViewTableRecordPtr paper = OdDbViewTableRecord::createObject();
    paper->setName(OD_T("Paper"));
    // Both flags are set before the record joins the table, so its first close already sees a
    // paper-space view in perspective.
    paper->setIsPaperspaceView(true);
    paper->setPerspectiveEnabled(true);
    OdDbSymbolTable::castFrom(viewTable(database).openObject(OdDbObject::kForWrite).get())->add(paper.get());
  }
  EXPECT_EQ(1u, cameras(database).size());
}

TEST_F(CameraTest, ErasingEitherSideOfThePairErasesTheOther)
{
  // Each pass makes a fresh pair under its own name, so the pair erased in the first pass has no
  // part in the second.
  for (bool eraseCamera : {true, false}) {
    SCOPED_TRACE(eraseCamera ? "camera erased" : "view erased");
    const OdDbObjectId viewId = addView(database, eraseCamera ? OD_T("A") : OD_T("B"), true);
    const OdDbObjectId cameraId = view(viewId)->camera();
    ASSERT_FALSE(cameraId.isNull());
    const OdDbObjectId erased = eraseCamera ? cameraId : viewId;
    // The temporary closes the object within this statement, so the partner's erasure is complete
    // when the two ids are checked.
    ASSERT_EQ(eOk, erased.openObject(OdDbObject::kForWrite)->erase(true));
    EXPECT_TRUE(cameraId.isErased());
    EXPECT_TRUE(viewId.isErased());
  }
}

TEST_F(CameraTest, APendingViewJoinsTheTableUnderANameNotYetUsed)
{
  // A parallel view takes the name "Shot" without bringing a camera, so the count after the loop
  // is that of the three cameras appended in it.
  addView(database, OD_T("Shot"), false);
  // The first collision gives "Copy of Shot" without a number. Counting starts with the next one,
  // at (1), because each name made in an earlier pass is now taken as well.
  const char* const want[] = {"Copy of Shot", "Copy (1) of Shot", "Copy (2) of Shot"};
  for (const char* name : want) {
    SCOPED_TRACE(name);
    OdDbCameraPtr cam = OdDbCamera::createObject();
    {
      // A camera outside a drawing holds its view itself, as a pending record. Opening it again,
      // even in another mode, returns the same object, so edits are not split over two records.
      OdDbViewTableRecordPtr pending = cam->openView(OdDbObject::kForWrite);
      ASSERT_FALSE(pending.isNull());
      EXPECT_EQ(pending.get(), cam->openView(OdDbObject::kForRead).get()) << "one pending view";
      pending->setName(OD_T("Shot"));
      pending->setTarget(OdGePoint3d(1, 2, 3));
      pending->setViewDirection(OdGeVector3d(0, 0, 5));
      pending->setPerspectiveEnabled(true);
    }
    // Editing the pending view does not stand in for this call, which copies the view's data into
    // the camera. The eye becomes (1,2,3) + (0,0,5) = (1,2,8).
    cam->updateFromView();
    EXPECT_EQ(OdGePoint3d(1, 2, 8), cam->eye());
    EXPECT_TRUE(cam->viewId().isNull());
    const OdDbObjectId id = modelSpace(database, OdDbObject::kForWrite)->appendEntity(cam.get());
    // The camera is closed here so that it can be opened again through its id. By then the pending
    // view has become a record of the view table with links both ways.
    cam.release();
    OdDbCameraPtr back = camera(id);
    ASSERT_FALSE(back->viewId().isNull());
    OdDbViewTableRecordPtr record = view(back->viewId());
    EXPECT_EQ(OdString(name), OdString(record->getName()));
    EXPECT_EQ(id, record->camera());
    EXPECT_EQ(OdGePoint3d(1, 2, 8), back->eye());
  }
  EXPECT_EQ(3u, cameras(database).size());

  // A pending view without a name is refused by the table: it stays pending, nothing is lost.
  OdDbCameraPtr unnamed = OdDbCamera::createObject();
  // Perspective is on but no name is set, which is the one thing the table needs from this view.
  unnamed->openView(OdDbObject::kForWrite)->setPerspectiveEnabled(true);
  const OdDbObjectId id = modelSpace(database, OdDbObject::kForWrite)->appendEntity(unnamed.get());
  unnamed.release();
  EXPECT_TRUE(camera(id)->viewId().isNull());
  // The camera itself does join model space: the refusal concerns its view, so the count goes from
  // three to four.
  EXPECT_EQ(4u, cameras(database).size());
}

TEST_F(CameraTest, ACopyOfACameraCarriesAPendingCopyOfItsView)
{
  const OdDbObjectId viewId = addView(database, OD_T("Original"), true);
  OdDbCameraPtr copy = OdDbCamera::castFrom(camera(view(viewId)->camera())->clone().get());
  ASSERT_FALSE(copy.isNull());
  // The copy must not point at the original's view, or two cameras would claim one record. It gets
  // a view of its own that stays pending until the copy joins a drawing.
  EXPECT_TRUE(copy->viewId().isNull());
  {
    OdDbViewTableRecordPtr pending = copy->openView(OdDbObject::kForRead);
    ASSERT_FALSE(pending.isNull());
    // The pending copy still bears the original name. The clash is settled on joining the table,
    // where it turns into "Copy of Original".
    EXPECT_EQ(OdString(OD_T("Original")), OdString(pending->getName()));
    EXPECT_EQ(OdGePoint3d(10, 20, 0), pending->target());
    EXPECT_TRUE(pending->perspectiveEnabled());
  }
  EXPECT_EQ(OdGePoint3d(10, -10, 40), copy->eye());
  const OdDbObjectId id = modelSpace(database, OdDbObject::kForWrite)->appendEntity(copy.get());
  copy.release();
  OdDbViewTableRecordPtr record = view(camera(id)->viewId());
  EXPECT_EQ(OdString(OD_T("Copy of Original")), OdString(record->getName()));
  EXPECT_EQ(id, record->camera());
  EXPECT_EQ(2u, cameras(database).size()) << "the original and the copy";
}

TEST_F(CameraTest, AMovedCameraMovesItsViewWhoseLensFieldAndPerspectiveStay)
{
  const OdDbObjectId viewId = addView(database, OD_T("Moved"), true);
  const OdDbObjectId cameraId = view(viewId)->camera();
  const OdGeVector3d offset(5, -2, 7);
  // The camera passes the transform on to its view and then follows it. A translation shifts the
  // target to (10+5, 20-2, 0+7) = (15,18,7) but leaves the direction, being a vector, as it was,
  // so the eye ends at (15,-12,47).
  ASSERT_EQ(eOk, camera(cameraId, OdDbObject::kForWrite)->transformBy(OdGeMatrix3d::translation(offset)));
  OdDbViewTableRecordPtr record = view(viewId);
  EXPECT_EQ(OdGePoint3d(15, 18, 7), record->target());
  EXPECT_EQ(OdGeVector3d(0, -30, 40), record->viewDirection());
  EXPECT_DOUBLE_EQ(35.0, record->lensLength());
  EXPECT_DOUBLE_EQ(10.0, record->height());
  EXPECT_TRUE(record->perspectiveEnabled());
  OdDbCameraPtr cam = camera(cameraId);
  EXPECT_EQ(OdGePoint3d(15, 18, 7), cam->target());
  EXPECT_EQ(OdGePoint3d(15, -12, 47), cam->eye());

  // A camera without a view has nothing to move.
  OdDbCameraPtr loose = OdDbCamera::createObject();
  // No view is linked and none has been opened as pending, and that counts as success, not as an
  // error.
  EXPECT_EQ(eOk, loose->transformBy(OdGeMatrix3d::translation(offset)));
}

TEST_F(CameraTest, TheLinkRefusesOtherObjectsAndTheCameraReportsNoExtents)
{
  const OdDbObjectId viewId = addView(database, OD_T("Link"), true);
  const OdDbObjectId madeId = view(viewId)->camera();
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId lineId = modelSpace(database, OdDbObject::kForWrite)->appendEntity(line.get());
  line.release();
  OdDbCameraPtr cam = OdDbCamera::createObject();
  // The pointer is kept after the append, so the camera is still open for writing and its link can
  // be changed directly below.
  const OdDbObjectId id = modelSpace(database, OdDbObject::kForWrite)->appendEntity(cam.get());
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { cam->setViewId(lineId); }));
  EXPECT_TRUE(cam->viewId().isNull()) << "a refused id is not kept";
  // The view takes the new camera; the camera made for it stays, unlinked.
  cam->setViewId(viewId);
  EXPECT_EQ(id, view(viewId)->camera());
  EXPECT_FALSE(madeId.isErased());
  EXPECT_TRUE(cam->openView(OdDbObject::kForRead).get());
  // A null id is accepted and clears the link. A resident camera then has no view at all, unlike a
  // loose one, for which openView supplies a pending record.
  cam->setViewId(OdDbObjectId());
  EXPECT_TRUE(cam->openView(OdDbObject::kForRead).isNull()) << "a camera in a drawing has no pending view";
  OdGeExtents3d extents;
  EXPECT_EQ(eInvalidExtents, cam->getGeomExtents(extents));
  // The extent is 2 * distance * tan(angle / 2). At a distance equal to the lens length this gives
  // back the frame size: 2 * 50 * tan(atan(24 / 100)) = 24. The tolerance covers rounding in the
  // atan and tan round trip.
  EXPECT_NEAR(OdDbCamera::extentAtDistance(OdDbCamera::verticalFieldOfViewOfLens(50.0), 50.0), 24.0, 1e-12);
  EXPECT_NEAR(OdDbCamera::extentAtDistance(OdDbCamera::horizontalFieldOfViewOfLens(50.0), 50.0), 35.0, 1e-12);
}

// ---- saves -------------------------------------------------------------------------------------

// The DWG filers (with the version conversion of saves) for the life of a test; made first in
// a test, so that they stop after its drawings are gone.
struct DwgFilers
{
  DwgFilers() { odDwgFilersInit(); }
  ~DwgFilers() { odDwgFilersUninit(); }
  // A copy would stop the filers a second time for a single start.
  DwgFilers(const DwgFilers&) = delete;
  DwgFilers& operator=(const DwgFilers&) = delete;
};

// A save type of 0 writes DWG and 1 writes DXF. The release is the numeric file version, as paired
// with names in kSaves.
std::string saveBytes(OdDbDatabase* db, int saveType, int release)
{
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  odDbWriteStream(db, out.get(), {saveType, release, false, 16});
  const OdUInt64 size = out->length();
  std::string bytes(size_t(size), '\0');
  // Writing leaves the position at the end of the stream, so it goes back to the start before the
  // bytes are taken out.
  out->seek(0, kOdSeekFromStart);
  if (size) out->getBytes(&bytes[0], OdUInt32(size));
  return bytes;
}

// The same call reads DWG and DXF bytes, with no type passed in. The database belongs to the
// returned RealDb, so the caller must keep that pointer for as long as it uses ids or objects from
// it.
std::unique_ptr<RealDb> readBytes(const std::string& bytes)
{
  OdMemoryStreamPtr in = OdMemoryStream::createNew();
  in->putBytes(bytes.data(), OdUInt32(bytes.size()));
  in->seek(0, kOdSeekFromStart);
  std::unique_ptr<RealDb> read(new RealDb(false));
  read->db()->readStream(in.get());
  return read;
}

int recordCount(std::string dxf, const std::string& name)
{
  // With carriage returns removed, one search pattern fits both line endings. The text is taken by
  // value because it is edited here.
  dxf.erase(std::remove(dxf.begin(), dxf.end(), '\r'), dxf.end());
  int count = 0;
  // A name counts as a record when the line before it is group code 0. In "  0\nCAMERA\n" the
  // match starts at index 3 and the three characters before it are "  0". The same name under
  // another code, as in a class entry, is passed over. The test for at >= 3 keeps the subtraction
  // from going below zero.
  for (size_t at = dxf.find("\n" + name + "\n"); at != std::string::npos; at = dxf.find("\n" + name + "\n", at + 1))
    if (at >= 3 && dxf.compare(at - 3, 3, "  0") == 0) ++count;
  return count;
}

// What ezdxf (Debian's python3-ezdxf, a black box) makes of a DXF file: "errors N cameras M"
// (its audit's error count and the CAMERA entities of model space); empty when it did not run.
std::string ezdxfCameraReport(const std::string& dxf, const std::string& name)
{
  // mkdtemp writes the final name over the X characters, so this must be a writable array and not
  // a pointer to a literal.
  char folder[] = "/tmp/camera_ezdxf_XXXXXX";
  if (!mkdtemp(folder)) return std::string();
  const std::string path = std::string(folder) + "/" + name + ".dxf";
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return std::string();
    const bool written = std::fwrite(dxf.data(), 1, dxf.size(), out) == dxf.size();
    // fclose stands first in the condition so that it runs even after a short write. Its result
    // matters too, since buffered data may reach the disk only at this point.
    if (std::fclose(out) != 0 || !written) return std::string();
  }
  // The script sits in double quotes for the shell and so uses single quotes inside. The path is
  // passed as an argument in single quotes, so the name must not contain one. Error output is
  // merged in, which puts a Python traceback into the returned text.
  const std::string command =
      "/usr/bin/python3 -c \"import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "errors = len(doc.audit().errors)\n"
      "print('errors', errors, 'cameras', sum(1 for e in doc.modelspace() if e.dxftype() == 'CAMERA'))\" '" +
      path + "' 2>&1";
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // A nonzero exit status marks the text, so output from a failed run cannot equal the expected
    // report.
    if (pclose(pipe) != 0) text = "failed: " + text;
  }
  // The file goes first because rmdir removes only an empty folder.
  std::remove(path.c_str());
  rmdir(folder);
  return text;
}

bool ezdxfInstalled() { return mc_ezdxf_available(); }

struct SaveCase
{
  const char* name;
  int saveType;
  int release;
};
// The names also serve as trace labels and, for DXF, as file names for ezdxf, so they should stay
// plain and distinct.
const SaveCase kSaves[] = {{"dwg2010", 0, 29}, {"dwg2007", 0, 27}, {"dwg2004", 0, 25},
                           {"dwg2000", 0, 23}, {"dxf2010", 1, 29}, {"dxf2000", 1, 23}};

TEST_F(CameraTest, ASaveLeavesOutCamerasThatDidNotComeThroughAWblockAndKeepsThemInMemory)
{
  const DwgFilers filers;
  const OdDbObjectId viewId = addView(database, OD_T("Saved"), true);
  const OdDbObjectId cameraId = view(viewId)->camera();
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    const std::string bytes = saveBytes(database, c.saveType, c.release);
    // Records can be counted in DXF because it is text. For DWG the proof is the drawing read
    // back.
    if (c.saveType == 1) {
      EXPECT_EQ(0, recordCount(bytes, "CAMERA"));
    }
    std::unique_ptr<RealDb> read = readBytes(bytes);
    EXPECT_TRUE(cameras(read->db()).empty());
    OdDbSymbolTablePtr views = OdDbSymbolTable::castFrom(viewTable(read->db()).openObject().get());
    EXPECT_TRUE(views->has(OD_T("Saved"))) << "the view stays";
    // The views read come without cameras until the drawing's cameras are synced.
    odDbSyncAllCameras(read->db());
    ASSERT_EQ(1u, cameras(read->db()).size());
    OdDbCameraPtr made = camera(cameras(read->db())[0]);
    // The new camera is tied to the view found by name, so the sync works from the views that
    // survived the save.
    EXPECT_EQ(views->getAt(OD_T("Saved")), made->viewId());
    EXPECT_EQ(OdGePoint3d(10, -10, 40), made->eye());
    odDbSyncAllCameras(read->db());
    EXPECT_EQ(1u, cameras(read->db()).size()) << "a second sync makes no second camera";
    // The drawing saved keeps its camera and the link.
    EXPECT_FALSE(cameraId.isErased());
    EXPECT_EQ(viewId, camera(cameraId)->viewId());
    EXPECT_FALSE(viewId.isErased());
  }
}

TEST_F(CameraTest, AWblockedCameraKeepsThroughDwgAndDxfSavesWithItsView)
{
  const DwgFilers filers;
  const OdDbObjectId sourceView = addView(database, OD_T("Kept"), true);
  const OdDbObjectId sourceCamera = view(sourceView)->camera();
  OdDbDatabasePtr copy;
  // The whole drawing is cloned into a new database. The clone's camera carries the flag that
  // makes later saves keep it, while the source camera stays unflagged.
  ASSERT_EQ(eOk, codeOf([&] { copy = database->wblock(); }));
  EXPECT_EQ(sourceCamera, view(sourceView)->camera()) << "the source keeps its own link";
  EXPECT_FALSE(camera(sourceCamera)->isFromWblock());
  ASSERT_EQ(1u, cameras(copy.get()).size());
  {
    OdDbCameraPtr cam = camera(cameras(copy.get())[0]);
    EXPECT_TRUE(cam->isFromWblock());
    ASSERT_FALSE(cam->viewId().isNull());
    // The link is translated to ids of the new database on both sides, so the copied pair refers
    // to itself and not to the source.
    EXPECT_EQ(cameras(copy.get())[0], view(cam->viewId())->camera());
  }
  std::map<std::string, std::string> dxfFiles;
  for (const SaveCase& c : kSaves) {
    SCOPED_TRACE(c.name);
    std::string bytes;
    ASSERT_EQ(eOk, codeOf([&] { bytes = saveBytes(copy.get(), c.saveType, c.release); }));
    if (c.saveType == 1) {
      EXPECT_EQ(1, recordCount(bytes, "CAMERA"));
      dxfFiles[c.name] = bytes;
    }
    std::unique_ptr<RealDb> read;
    ASSERT_EQ(eOk, codeOf([&] { read = readBytes(bytes); }));
    std::vector<OdDbObjectId> back = cameras(read->db());
    ASSERT_EQ(1u, back.size());
    OdDbCameraPtr cam = camera(back[0]);
    // Releases before 2007 hold no hidden layers: the name loses its "*".
    EXPECT_EQ(OdString(c.release > 25 ? kLayer : kLayer + 1), cam->layer());
    if (c.saveType == 0) {
      // DWG keeps the link, relinked on reading.
      EXPECT_FALSE(cam->viewId().isNull());
      // The expectation above has already recorded the failure. Going on to the next case avoids
      // opening a null id and still lets the other formats run.
      if (cam->viewId().isNull()) continue;
      OdDbViewTableRecordPtr record = view(cam->viewId());
      EXPECT_EQ(OdString(OD_T("Kept")), OdString(record->getName()));
      EXPECT_EQ(back[0], record->camera());
    } else {
      EXPECT_TRUE(cam->viewId().isNull()) << "DXF holds the entity's common fields only";
    }
  }
  // R14 and R13 keep the camera (DWG with its class entry, as newer classes go); R12 has no
  // camera record: the camera is left out, and the host is told.
  for (const SaveCase& c : {SaveCase{"dwg14", 0, 21}, SaveCase{"dwg13", 0, 19}, SaveCase{"dxf14", 1, 21},
                            SaveCase{"dxf12", 1, 16}, SaveCase{"dwg12", 0, 16}}) {
    SCOPED_TRACE(c.name);
    // Warnings pile up in the fixture's host, which also hears about saves of the copy, so they
    // are cleared to count those of one case.
    drawing->real().warnings.clear();
    std::string bytes;
    ASSERT_EQ(eOk, codeOf([&] { bytes = saveBytes(copy.get(), c.saveType, c.release); }));
    std::unique_ptr<RealDb> read;
    ASSERT_EQ(eOk, codeOf([&] { read = readBytes(bytes); }));
    const bool r12 = c.release == 16;
    EXPECT_EQ(r12 ? 0u : 1u, cameras(read->db()).size());
    if (c.saveType == 1) {
      EXPECT_EQ(r12 ? 0 : 1, recordCount(bytes, "CAMERA"));
    }
    const std::vector<std::string> told = drawing->real().warnings;
    // R12 must give exactly one message, naming one camera, and the other releases none. The total
    // number of warnings is printed on a mismatch.
    EXPECT_EQ(r12 ? 1 : 0, std::count_if(told.begin(), told.end(), [](const std::string& text) {
                return text.find("1 CAMERA record(s) left out: ") != std::string::npos;
              })) << told.size();
    EXPECT_EQ(1u, cameras(copy.get()).size()) << "the drawing saved keeps its camera";
  }
  // The skip comes last so that the checks with our own reader run on machines without ezdxf too.
  if (!ezdxfInstalled()) GTEST_SKIP() << "/usr/bin/python3 with ezdxf (python3-ezdxf) not installed";
  for (const auto& file : dxfFiles) {
    SCOPED_TRACE(file.first);
    const std::string report = ezdxfCameraReport(file.second, file.first);
    // The whole report is compared, including the newline from print, so an empty or "failed: "
    // text does not match.
    EXPECT_EQ("errors 0 cameras 1\n", report);
  }
}

// ---- drawing -----------------------------------------------------------------------------------

class CameraDrawTest : public CameraTest
{
protected:
  void SetUp() override
  {
    CameraTest::SetUp();
    // A fatal failure in the base SetUp leaves that function only, so it is checked here before
    // the database is used.
    if (HasFatalFailure()) return;
    // With this setting off the camera draws nothing, and the symbol tests would have no output to
    // look at.
    database->setCAMERADISPLAY(true);
    cameraId = view(addView(database, OD_T("Drawn"), true))->camera();
    draw.m_context.m_database = database;
  }
  std::vector<std::string> drawViewport(const OdDbCamera* cam)
  {
    // The log is emptied and a new viewport built on each call, so the result covers one drawing
    // with the current values of cameraLocation and density. A test changes those fields and calls
    // again.
    draw.log.clear();
    RecordingViewportDraw viewport(draw);
    viewport.m_viewport.m_cameraLocation = cameraLocation;
    viewport.m_viewport.m_pixelDensity = density;
    cam->viewportDraw(&viewport);
    return draw.log;
  }
  OdDbObjectId cameraId;
  OdStaticRxObject<RecordingColourWorldDraw> draw;
  // Kept away from the camera's eye at (10,-10,40), since a viewport placed there draws no symbol.
  OdGePoint3d cameraLocation = OdGePoint3d(100, 100, 100);
  // Pixels per drawing unit along x and y: at 2.0 a pixel is half a unit wide.
  OdGePoint2d density = OdGePoint2d(2.0, 2.0);
};

TEST_F(CameraDrawTest, TheSymbolIsTwoRimsAndThirtyEightSegmentsOfConstantScreenSize)
{
  OdDbCameraPtr cam = camera(cameraId);
  const std::vector<std::string> log = drawViewport(cam.get());
  EXPECT_EQ(2, countLinesStarting(log, "circle "));
  EXPECT_EQ(38, countLinesStarting(log, "polyline 2 "));
  EXPECT_EQ(1, countLinesStarting(log, "colour 51,102,255"));
  EXPECT_EQ(0, countLinesStarting(log, "colour 255,102,102")) << "no frustum for a resident camera";
  EXPECT_EQ(1, countLinesStarting(log, "fill 2"));
  // sigma = 7 pixel diagonals: 7 * hypot(1/2, 1/2); the first rim at the eye, normal along
  // the view (eye (10,-10,40) towards target (10,20,0)).
  const double sigma = 7.0 * std::hypot(0.5, 0.5);
  // The log position is part of the check: two entries come before the first circle.
  EXPECT_EQ("circle (10,-10,40) r" + gi_recording::num(sigma) + " n(0,0.6,-0.8)", log[2]);
  // The first barrel segment from P(0,0,1) to P(1,0,1): the up vector of the view's frame
  // times sigma, then one sigma along the view.
  const std::string first = log[4];
  EXPECT_EQ(0u, first.find("polyline 2 ")) << first;

  // Zoomed in twice as far: the symbol halves in drawing units.
  density = OdGePoint2d(4.0, 4.0);
  // At a density of 4 the pixel diagonal is about 0.354 and the radius about 2.47, which keeps the
  // size on screen the same.
  const std::vector<std::string> zoomed = drawViewport(cam.get());
  EXPECT_EQ("circle (10,-10,40) r" + gi_recording::num(sigma / 2) + " n(0,0.6,-0.8)", zoomed[2]);
}

TEST_F(CameraDrawTest, WhatLeavesTheCameraOut)
{
  OdDbCameraPtr cam = camera(cameraId);
  struct Case
  {
    const char* name;
    std::function<void()> setUp;
  };
  // Each step changes one condition through the captured fixture. In the last one x alone is zero,
  // which is enough to leave the symbol out although y is usable.
  const Case cases[] = {
      {"camera display off", [&] { database->setCAMERADISPLAY(false); }},
      {"the viewport looks through the camera", [&] { cameraLocation = OdGePoint3d(10, -10, 40); }},
      {"a plot of a camera that is not plottable", [&] { draw.m_context.m_plot = true; }},
      {"no pixel density", [&] { density = OdGePoint2d(0.0, 3.0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The defaults are restored and the symbol is seen drawn before each change, so an empty log
    // afterwards is due to that one condition.
    database->setCAMERADISPLAY(true);
    cameraLocation = OdGePoint3d(100, 100, 100);
    draw.m_context.m_plot = false;
    density = OdGePoint2d(2.0, 2.0);
    ASSERT_EQ(2, countLinesStarting(drawViewport(cam.get()), "circle "));
    c.setUp();
    // The log must be wholly empty, without even a colour or fill entry.
    EXPECT_EQ(0u, drawViewport(cam.get()).size());
  }
  // Displays leave the camera to the viewport; the extents hold its eye point alone.
  draw.m_context.m_plot = false;
  draw.log.clear();
  draw.m_regenType = kOdGiStandardDisplay;
  // A false result tells the caller that viewportDraw is still needed. For extents the result is
  // true, as the zero-length line at the eye is the complete answer.
  EXPECT_FALSE(cam->worldDraw(&draw));
  EXPECT_TRUE(draw.log.empty());
  draw.m_regenType = kOdGiForExtents;
  EXPECT_TRUE(cam->worldDraw(&draw));
  EXPECT_EQ((std::vector<std::string>{"lineweight 0", "polyline 2 (10,-10,40) (10,-10,40)"}), draw.log);
  // A context whose database is something else.
  OdDbLinePtr other = OdDbLine::createObject();
  // The context now names a line as its database, and drawing must raise an error for it instead
  // of quietly leaving the camera out.
  draw.m_context.m_database = other.get();
  EXPECT_EQ(eNotThatKindOfClass, codeOf([&] { drawViewport(cam.get()); }));
}

TEST_F(CameraDrawTest, HighlightedOrOutsideADrawingTheCameraShowsItsFrustum)
{
  {
    OdDbCameraPtr cam = camera(cameraId);
    cam->highlight(true);
    EXPECT_TRUE(cam->isHighlighted());
    const std::vector<std::string> log = drawViewport(cam.get());
    // The frustum adds nine segments to the 38 of the symbol and has a colour of its own.
    EXPECT_EQ(38 + 9, countLinesStarting(log, "polyline 2 "));
    ASSERT_EQ(1, countLinesStarting(log, "colour 255,102,102"));
    // The last ray runs from the eye to the target.
    EXPECT_EQ("polyline 2 (10,-10,40) (10,20,0)", log.back());
    cam->highlight(false);
    EXPECT_EQ(38, countLinesStarting(drawViewport(cam.get()), "polyline 2 "));
  }
  // A camera outside a drawing (refreshed from its pending view) shows its frustum too.
  OdDbCameraPtr loose = OdDbCamera::createObject();
  {
    // The scope closes the pending view before updateFromView reads it. The eye is then (0,0,0) +
    // (0,0,10).
    OdDbViewTableRecordPtr pending = loose->openView(OdDbObject::kForWrite);
    pending->setTarget(OdGePoint3d(0, 0, 0));
    pending->setViewDirection(OdGeVector3d(0, 0, 10));
  }
  loose->updateFromView();
  // This camera is neither highlighted nor appended, so the frustum appears because it is outside
  // a drawing.
  const std::vector<std::string> log = drawViewport(loose.get());
  EXPECT_EQ(38 + 9, countLinesStarting(log, "polyline 2 "));
  EXPECT_EQ("polyline 2 (0,0,10) (0,0,0)", log.back());
}
}  // namespace

}  // namespace odDbCameraTestFile
}  // namespace
