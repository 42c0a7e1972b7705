// OdDbOle2Frame: run-time class, construction, the accessors of the frame data, the document
// through the item handler, resizing, drawing, transform and the first close.
#include "database/entities/ole/OdDbOle2Frame.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseOperations.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/ole/OdDbOle2FrameImpl.h"
#include "database/objects/OdDbDictionaryVar.h"
#include "database/objects/OdDbSaveLosses.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// The frame's own data lives in the implementation object. Methods here reach it through readImpl
// to look and writeImpl to change, so a new accessor should pick the one that matches its effect.
ODDB_DEFINE_MAP_CLASS(OdDbOle2Frame, OdDbOle2FrameImpl)

OdDbOle2Frame::OdDbOle2Frame(OdDbObjectImpl* impl) : OdDbOleFrame(impl) {}
OdDbOle2Frame::~OdDbOle2Frame() = default;


// ---- the implementation ----------------------------------------------------------------------

OdDbOle2FrameImpl::OdDbOle2FrameImpl() : m_itemHandler(odOleItemHandlerCreate()) {}

OdOleItemHandler* OdDbOle2FrameImpl::itemHandler()
{
  // The constructor already makes a handler; this replaces one that has since been emptied. Code
  // that reads m_itemHandler directly skips this step and must test for null itself.
  if (m_itemHandler.isNull()) m_itemHandler = odOleItemHandlerCreate();
  return m_itemHandler.get();
}

OdInt32 OdDbOle2FrameImpl::itemNumber() const
{
  // The number belongs to the handler's base implementation, so a handler of another kind, or
  // none, reads as 0.
  OdOleItemHandlerBasePtr base = OdOleItemHandlerBase::castFrom(m_itemHandler.get());
  return base.isNull() ? 0 : base->itemNumber();
}

void OdDbOle2FrameImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // For these versions the frame is erased instead of prepared, and the base class step is
  // skipped. Erasing needs write access, hence the upgrade when the object is not yet open for
  // write.
  if (version <= kDbRelease12) {
    // Counted under its kind, so that the save names it.
    odDbNoteSaveLoss(object);
    if (!object->isWriteEnabled()) object->upgradeOpen();
    object->erase(true);
    return;
  }
  OdDbOleFrameImpl::prepareForSave(object, saveType, version);
}

// ---- accessors -------------------------------------------------------------------------------

void OdDbOle2Frame::position(OdGePoint3d corners[4]) const
{
  // The order is upper left, upper right, lower left, lower right. It goes row by row, not round
  // the frame, so joining the points in turn would cross the middle. setPosition expects the same
  // order.
  const OdDbOle2FrameImpl* impl = readImpl(this);
  corners[0] = impl->m_corners[OdDbOle2FrameImpl::kUpperLeft];
  corners[1] = impl->m_corners[OdDbOle2FrameImpl::kUpperRight];
  corners[2] = impl->m_corners[OdDbOle2FrameImpl::kLowerLeft];
  corners[3] = impl->m_corners[OdDbOle2FrameImpl::kLowerRight];
}

void OdDbOle2Frame::setPosition(const OdGePoint3d corners[4])
{
  // The four points are stored as given, with no check that they form a rectangle.
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_corners[OdDbOle2FrameImpl::kUpperLeft] = corners[0];
  impl->m_corners[OdDbOle2FrameImpl::kUpperRight] = corners[1];
  impl->m_corners[OdDbOle2FrameImpl::kLowerLeft] = corners[2];
  impl->m_corners[OdDbOle2FrameImpl::kLowerRight] = corners[3];
}

OdGePoint3d OdDbOle2Frame::lowerLeftCorner() const
{
  return readImpl(this)->m_corners[OdDbOle2FrameImpl::kLowerLeft];
}

double OdDbOle2Frame::wcsWidth() const
{
  // Measured along the bottom edge in space, so a rotated frame gives the length of its side and
  // not its extent in x. wcsHeight does the same with the left edge.
  const OdDbOle2FrameImpl* impl = readImpl(this);
  return (impl->m_corners[OdDbOle2FrameImpl::kLowerRight] - impl->m_corners[OdDbOle2FrameImpl::kLowerLeft])
      .length();
}

double OdDbOle2Frame::wcsHeight() const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  return (impl->m_corners[OdDbOle2FrameImpl::kUpperLeft] - impl->m_corners[OdDbOle2FrameImpl::kLowerLeft])
      .length();
}

namespace
{
// Scales the width side (or the height side) of the frame to the length, and the other side
// by the same factor when the aspect is locked; the upper-left corner stays.
void resizeFrame(OdDbOle2Frame* frame, double length, bool width)
{
  // Both sides are taken as vectors from the upper-left corner, so scaling them keeps the frame's
  // rotation. A 4 x 2 frame set to width 6 has f = 1.5 and becomes 6 x 3 when locked, 6 x 2 when
  // not.
  OdDbOle2FrameImpl* impl = writeImpl(frame);
  const bool locked = frame->lockAspect();
  const OdGePoint3d ul = impl->m_corners[OdDbOle2FrameImpl::kUpperLeft];
  OdGeVector3d w = impl->m_corners[OdDbOle2FrameImpl::kUpperRight] - ul;
  OdGeVector3d h = impl->m_corners[OdDbOle2FrameImpl::kLowerLeft] - ul;
  const double side = (width ? w : h).length();
  // A side of no length has no direction to scale along.
  if (!(side > 0.0)) throw OdError(eInvalidInput);
  const double f = length / side;
  if (width || locked) w *= f;
  if (!width || locked) h *= f;
  impl->m_corners[OdDbOle2FrameImpl::kUpperRight] = ul + w;
  impl->m_corners[OdDbOle2FrameImpl::kLowerLeft] = ul + h;
  // Rebuilt from the two sides instead of scaled itself, so the result is always a parallelogram,
  // even if the stored corners were not one.
  impl->m_corners[OdDbOle2FrameImpl::kLowerRight] = ul + h + w;
}
}  // namespace

void OdDbOle2Frame::setWcsWidth(double width) { resizeFrame(this, width, true); }
void OdDbOle2Frame::setWcsHeight(double height) { resizeFrame(this, height, false); }

int OdDbOle2Frame::type() const
{
  // The handler's answer comes first and 0 from it means it has none; the stored type then stands
  // in. No handler is created just to ask. userType follows the same rule with an empty text.
  const OdDbOle2FrameImpl* impl = readImpl(this);
  const int fromHandler = impl->m_itemHandler.isNull() ? 0 : int(impl->m_itemHandler->type());
  return fromHandler != 0 ? fromHandler : impl->m_storedType;
}

OdString OdDbOle2Frame::userType() const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  const OdString fromHandler = impl->m_itemHandler.isNull() ? OdString() : impl->m_itemHandler->userType();
  return fromHandler.isEmpty() ? impl->m_storedUserType : fromHandler;
}

// The link texts and the compound document are held by the handler, not by the frame. These
// readers go through the const itemHandler, which makes a handler when there is none.
OdString OdDbOle2Frame::linkName() const { return itemHandler()->linkName(); }
OdString OdDbOle2Frame::linkPath() const { return itemHandler()->linkPath(); }
OdUInt8 OdDbOle2Frame::outputQuality() const { return readImpl(this)->m_outputQuality; }
void OdDbOle2Frame::setOutputQuality(OdUInt8 quality) { writeImpl(this)->m_outputQuality = quality; }

void OdDbOle2Frame::prefixValues(OdInt32& value, OdUInt8& byte1, OdUInt8& byte2) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  value = impl->m_prefixValue;
  byte1 = impl->m_dataByte1;
  byte2 = impl->m_dataByte2;
}

void OdDbOle2Frame::setPrefixValues(OdInt32 value, OdUInt8 byte1, OdUInt8 byte2)
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_prefixValue = value;
  impl->m_dataByte1 = byte1;
  impl->m_dataByte2 = byte2;
}

void OdDbOle2Frame::suffixValues(OdInt16& value1, OdInt16& value2) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  value1 = impl->m_suffixValue1;
  value2 = impl->m_suffixValue2;
}

void OdDbOle2Frame::setSuffixValues(OdInt16 value1, OdInt16 value2)
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  impl->m_suffixValue1 = value1;
  impl->m_suffixValue2 = value2;
}

OdUInt32 OdDbOle2Frame::getCompoundDocumentDataSize() const { return itemHandler()->getCompoundDocumentDataSize(); }
void OdDbOle2Frame::getCompoundDocument(OdStreamBuf* stream) const { itemHandler()->getCompoundDocument(stream); }

void OdDbOle2Frame::setCompoundDocument(OdUInt32 size, OdStreamBuf* stream)
{
  // Goes through writeImpl first because replacing the document changes the frame, although the
  // bytes end up in the handler.
  writeImpl(this)->itemHandler()->setCompoundDocument(size, stream);
}

// Asks for write access even if the caller only wants to look, so readers should call the const
// overload through a const frame.
OdOleItemHandler* OdDbOle2Frame::itemHandler() { return writeImpl(this)->itemHandler(); }

const OdOleItemHandler* OdDbOle2Frame::itemHandler() const
{
  // Called only for its read access; the result is dropped. implOf then gives a pointer through
  // which the handler can still be created on demand.
  readImpl(this);
  return implOf(this)->itemHandler();
}

// ---- drawing, transform, close ---------------------------------------------------------------

bool OdDbOle2Frame::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  // All four corners are added because a rotated frame's box is not spanned by two opposite
  // corners alone.
  OdGeExtents3d extents;
  extents.addPoint(impl->m_corners[OdDbOle2FrameImpl::kLowerLeft]);
  extents.addPoint(impl->m_corners[OdDbOle2FrameImpl::kUpperLeft]);
  extents.addPoint(impl->m_corners[OdDbOle2FrameImpl::kUpperRight]);
  extents.addPoint(impl->m_corners[OdDbOle2FrameImpl::kLowerRight]);
  const OdGePoint3d box[2] = {extents.minPoint(), extents.maxPoint()};
  worldDraw->geometry().setExtents(box);
  // True ends the drawing here, which is enough when only extents are wanted. Otherwise false
  // sends the drawing on to subViewportDraw, where the content and outline are made.
  return worldDraw->regenType() == kOdGiForExtents;
}

void OdDbOle2Frame::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbOle2FrameImpl* impl = readImpl(this);
  const OdGePoint3d ul = impl->m_corners[OdDbOle2FrameImpl::kUpperLeft],
                    ur = impl->m_corners[OdDbOle2FrameImpl::kUpperRight];
  const OdGePoint3d ll = impl->m_corners[OdDbOle2FrameImpl::kLowerLeft],
                    lr = impl->m_corners[OdDbOle2FrameImpl::kLowerRight];
  // While dragging only the frame follows the cursor.
  if (!viewportDraw->isDragging())
    viewportDraw->geometry().ownerDrawDc(ll, lr - ll, ul - ll, impl->m_itemHandler.get(), true, false);
  // The drawing's "OLEFRAME" variable: 0 no frame, 1 always, otherwise on screen but not in plots.
  int mode = 2;
  OdRxObject* context = viewportDraw->context()->database();
  // Without a database, or without the variable in it, the mode stays 2. A context object that is
  // not a database raises an error.
  if (context) {
    OdDbDatabasePtr database = OdDbDatabase::castFrom(context);
    if (database.isNull()) throw OdError_NotThatKindOfClass(context->isA(), OdDbDatabase::desc());
    OdDbDictionaryVarPtr variable =
        OdDbDictionaryVar::castFrom(getDictionaryVariable(database.get(), OD_T("OLEFRAME"), OdDbObject::kForRead).get());
    if (!variable.isNull()) {
      OdInt32 value = 0;  // an empty text reads as 0
      variable->valueAsInt(value);
      mode = value;
    }
  }
  if (mode == 0 || (mode != 1 && viewportDraw->context()->plotGeneration())) return;
  // The corners are listed round the frame, with the first repeated to close the outline. It is
  // drawn after the content, and also while dragging, as long as the mode allows it.
  const OdGePoint3d frame[5] = {ll, ul, ur, lr, ll};
  viewportDraw->geometry().polyline(5, frame, nullptr, 1);
}

OdResult OdDbOle2Frame::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbOle2FrameImpl* impl = writeImpl(this);
  // Moving each corner on its own lets the frame take any matrix here, unlike the transformed copy
  // below. The extended data is transformed with it so that points and distances held there stay
  // in step.
  for (OdGePoint3d& corner : impl->m_corners) corner.transformBy(xform);
  xDataTransformBy(xform);
  return eOk;
}

OdResult OdDbOle2Frame::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  // Tested before the base class makes anything, so a refused matrix leaves the caller's copy
  // pointer untouched.
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  return OdDbOleFrame::subGetTransformedCopy(xform, copy);
}

void OdDbOle2Frame::subClose()
{
  OdDbOleFrame::subClose();
  // Only the first close of a newly made frame gets past this test; later closes, read-only closes
  // and erased frames keep the number they have.
  if (!isWriteEnabled() || !isNewObject() || isErased()) return;
  OdDbOle2FrameImpl* impl = implOf(this);
  // The number is drawn per database, so a frame outside one gets none. During loading none is
  // given either, so that frames being read do not use up new numbers.
  if (!impl->database() || odDbIsDatabaseLoading(impl->database())) return;
  OdOleItemHandlerBasePtr base = OdOleItemHandlerBase::castFrom(impl->m_itemHandler.get());
  // The next number is asked for only once there is a handler to take it.
  if (!base.isNull()) base->setItemNumber(odDbOleNextItemNumber(impl->database()));
}
