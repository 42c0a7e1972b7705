// OdModelerGeometryOnDemand: the body made from the kept bytes on first need, and the
// operations handed on to it.
#include "database/modeler/OdModelerGeometryOnDemand.h"
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

// Makes a modeler body from kept ACIS bytes when an operation needs one. Reads, and writes in the
// kept form, are tried in the base class first; acisVersion and clear make no body, and the other
// operations go through load(). That method stores the new body in the owner's field, displacing
// this object there, and the same operation then runs on the new body. When none can be made, the
// base class answers. The methods share the base's bytes, the address of the owner's field and the
// read flag. A reference from hold() has to be taken before load(), because the swap can release
// this object.
KIT_RX_DEFINE_DYNAMIC(OdModelerGeometryOnDemand, OdDummyModelerGeometry);

// The instance comes from the run-time class because the constructor is protected and a free
// function cannot use plain new. The slot's address is only recorded: *ownerSlot is not assigned
// here, so the caller stores the returned pointer there itself.
OdModelerGeometryPtr odCreateModelerGeometryOnDemand(OdModelerGeometryPtr* ownerSlot)
{
  OdRxClass* cls = OdModelerGeometryOnDemand::desc();
  if (!cls) throw OdError(eNotInitializedYet);
  OdModelerGeometryOnDemandPtr made = OdModelerGeometryOnDemand::castFrom(cls->createInstance().get());
  // The cast gives null when the class made an object of another kind. The calls below use the
  // pointer without a further test, so this has to stop them.
  if (made.isNull()) throw OdError(eNotThatKindOfClass);
  // Bound before in() is called, since in() can itself store a body through the slot.
  made->setOwnerSlot(ownerSlot);
  // With a null stream the start position is taken as 0 and no version is asked for. What this
  // class adds to the call is setting m_modelerFlag to true.
  made->in(nullptr, nullptr, true);
  // The result takes its own reference while the local still holds one, so the object survives the
  // local's release on return.
  return OdModelerGeometryPtr(made.get());
}

// The const_cast is there because const operations need the reference too, while the smart pointer
// takes a non-const object. Callers keep the result in a local declared ahead of the body. Locals
// are destroyed in reverse order, so the body's reference goes first and this one last; if it was
// the final one, this object is deleted only after the return value has been computed.
OdRxObjectPtr OdModelerGeometryOnDemand::hold() const
{
  return OdRxObjectPtr(const_cast<OdModelerGeometryOnDemand*>(this));
}

// Remembers no result. If a caller holds a pointer to this object and runs two operations through
// it, the first makes body A and the second makes body B from the same bytes, and the slot ends up
// holding B. After an operation, callers should therefore go on through the owner's field and not
// through a pointer taken earlier.
OdModelerGeometryPtr OdModelerGeometryOnDemand::load() const
{
  // Without bytes the modeler is not asked and the slot is not written, so the placeholder stays
  // where it is and the caller falls back to the base class.
  if (rawData().empty()) return OdModelerGeometryPtr();
  std::string reason;
  // The reason text ends here. A caller sees a failure as a null pointer, so an operation with a
  // reason argument of its own does not receive this text.
  OdModelerGeometryPtr body = odDbModelerFromAcis(rawData(), reason);
  // This assignment can drop the last counted reference to this object, which is why the callers
  // hold one. The slot is a bare address: it must stay valid for as long as it is set, and an
  // owner that moves or goes away first has to reset it through setOwnerSlot.
  if (!body.isNull() && m_ownerSlot) *m_ownerSlot = body;
  return body;
}

void OdModelerGeometryOnDemand::loadNow()
{
  const OdRxObjectPtr keep = hold();
  // The returned pointer is dropped, so the slot is what keeps the body. With a null slot the body
  // is made and this call keeps nothing of it.
  load();
}

// The base class reads first, and the modeler is tried only after eObjectImproperlyRead. On that
// second path the body goes straight into the slot, so when the call returns the owner's field may
// no longer point to the object that was asked to read.
OdResult OdModelerGeometryOnDemand::in(OdStreamBuf* stream, OdInt32* typeVersion, bool flag)
{
  // Set ahead of the read so that it holds on both paths, even when the read throws.
  m_modelerFlag = flag;
  // Remembered because the base class moves the stream before it fails. If the read begins at
  // position 120 and breaks off at 500, the second attempt goes back to 120, not to 0, and so
  // leaves out whatever precedes the body.
  const OdUInt64 start = stream ? stream->tell() : 0;
  try {
    return OdDummyModelerGeometry::in(stream, typeVersion, flag);
  } catch (const OdError& error) {
    // Errors with another code go on to the caller unchanged. For this one the handler ends
    // normally and control continues below; a successful base read has already returned from
    // inside the try block.
    if (error.code() != eObjectImproperlyRead) throw;
  }
  // The modeler reads the body from where the read began.
  stream->seek(OdInt64(start), kOdSeekFromStart);
  // Collects everything up to the end of the stream, as there is no end marker to stop at. The
  // stream is left at its end, so on this path nothing that follows the body can be read
  // separately afterwards.
  std::string bytes;
  while (!stream->isEof()) bytes.push_back(char(stream->getByte()));
  std::string reason;
  OdModelerGeometryPtr body = odDbModelerFromAcis(bytes, reason);
  // The same code as the error caught above, so a caller handles one kind of failure whichever
  // reader gave up. The slot has not been written yet and keeps its content.
  if (body.isNull()) throw OdError(eObjectImproperlyRead);
  // Taken only now because the base read above does not go through load(); the next line is the
  // first on this path that can release this object.
  const OdRxObjectPtr keep = hold();
  if (m_ownerSlot) *m_ownerSlot = body;
  // A null typeVersion means the caller does not want the version. The value is masked as
  // unsigned, so bits outside kVersionMask do not reach the caller.
  if (typeVersion) *typeVersion = OdInt32(OdUInt32(body->acisVersion()) & kVersionMask);
  return eOk;
}

OdResult OdModelerGeometryOnDemand::out(OdStreamBuf* stream, OdInt32 typeVersion, bool flag) const
{
  // A null stream counts as success. It returns before the flag is changed or a body is made.
  if (!stream) return eOk;
  const OdRxObjectPtr keep = hold();
  if (flag == m_modelerFlag) {
    // A match sets the stored flag to true, even from this const method, so it can differ from the
    // flag of the last read. After a read with false, a first write with false matches and may use
    // the kept bytes; a second write with false no longer matches and goes to load().
    m_modelerFlag = true;
    if (asksKeptForm(OdUInt32(typeVersion))) return OdDummyModelerGeometry::out(stream, typeVersion, flag);
  }
  // Reached when the flags differ or the word asks for another form or version. Writing then
  // changes the owner's field although the method is const: the new body stays there after the
  // write, even if the conversion below fails.
  const OdModelerGeometryPtr body = load();
  if (body.isNull()) return OdDummyModelerGeometry::out(stream, typeVersion, flag);
  std::string bytes, reason;
  // The data goes into a local string first, so a failed conversion puts nothing into the stream.
  // The reason is dropped, and the caller gets eInvalidInput alone.
  if (!body->writeAcis(OdUInt32(typeVersion), bytes, reason)) return eInvalidInput;
  // An empty result skips the write but still counts as success.
  if (!bytes.empty()) stream->putBytes(bytes.data(), OdUInt32(bytes.size()));
  return eOk;
}

// Takes no reference and makes no body, so asking for the version leaves the placeholder in the
// owner's field.
int OdModelerGeometryOnDemand::acisVersion() const { return OdDummyModelerGeometry::acisVersion(); }

bool OdModelerGeometryOnDemand::writeAcis(OdUInt32 word, std::string& out, std::string& reason) const
{
  // Unlike out(), this looks at the word alone and not at the read flag. It comes before hold()
  // because the kept form does not go through load(), so nothing on this path swaps the slot.
  if (asksKeptForm(word)) return OdDummyModelerGeometry::writeAcis(word, out, reason);
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::writeAcis(word, out, reason) : body->writeAcis(word, out, reason);
}

// Going through load() would put a body into the owner's field just to empty it. Instead the
// bytes, the flag and the slot stay as they are, and the caller has to handle the refusal.
OdResult OdModelerGeometryOnDemand::clear() { return eNotImplementedYet; }

int OdModelerGeometryOnDemand::edges(OdArray<OdModelerEdge>& out) const
{
  // The operations from here on repeat these three steps in this order: hold, load, then choose
  // who answers. A new operation has to follow them as well.
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  // A null body means the slot was not changed, so the base class can answer on this object.
  // Otherwise the call goes to the local body and this object is not used again. The base call
  // must stay qualified with its class name: a plain edges(out) would be dispatched back to this
  // override and recurse without end.
  return body.isNull() ? OdDummyModelerGeometry::edges(out) : body->edges(out);
}

bool OdModelerGeometryOnDemand::edgeCurves(std::vector<std::shared_ptr<OdGeCurve3d>>& curves) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::edgeCurves(curves) : body->edgeCurves(curves);
}

// Drawing is const for the caller, yet a first draw can put a different object into the owner's
// field. A raw pointer read from that field before the call may be stale after it.
bool OdModelerGeometryOnDemand::draw(OdGiCommonDraw* context, unsigned mode, const OdInt32* isolinePair) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::draw(context, mode, isolinePair) : body->draw(context, mode, isolinePair);
}

bool OdModelerGeometryOnDemand::drawSilhouettes(OdGiViewportDraw* context) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::drawSilhouettes(context) : body->drawSilhouettes(context);
}

// The resolution is set on the new body, and this object records nothing of it. The setting lasts
// because the slot keeps that body; with a null slot, this method lets its reference go on return.
bool OdModelerGeometryOnDemand::setFacetRes(double facetRes)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setFacetRes(facetRes) : body->setFacetRes(facetRes);
}

int OdModelerGeometryOnDemand::bodyKind() const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::bodyKind() : body->bodyKind();
}

OdResult OdModelerGeometryOnDemand::explodeFaces(std::vector<OdModelerFacePart>& parts, std::string& reason) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::explodeFaces(parts, reason) : body->explodeFaces(parts, reason);
}

OdResult OdModelerGeometryOnDemand::subentity(int type, OdInt64 number, OdModelerFacePart& face, OdModelerEdge& edge, OdGePoint3d& point) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::subentity(type, number, face, edge, point) : body->subentity(type, number, face, edge, point);
}

OdResult OdModelerGeometryOnDemand::getArea(double& area) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getArea(area) : body->getArea(area);
}

OdResult OdModelerGeometryOnDemand::getPerimeter(double& perimeter) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getPerimeter(perimeter) : body->getPerimeter(perimeter);
}

OdResult OdModelerGeometryOnDemand::getPlane(OdGePoint3d& origin, OdGeVector3d& normal) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getPlane(origin, normal) : body->getPlane(origin, normal);
}

// Makes a body for this side only. The other operand is passed on as it came, so if it is a
// placeholder too, this method leaves it one.
OdResult OdModelerGeometryOnDemand::booleanOperation(int operation, const OdModelerGeometry* other, std::string& reason)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::booleanOperation(operation, other, reason) : body->booleanOperation(operation, other, reason);
}

// The other body is again passed on unconverted. The interfere and common results are left to
// whichever object answers; this method presets neither of them.
OdResult OdModelerGeometryOnDemand::checkInterference(const OdModelerGeometry* other, bool makeCommon, bool& interfere, OdSmartPtr<OdModelerGeometry>& common, std::string& reason) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkInterference(other, makeCommon, interfere, common, reason) : body->checkInterference(other, makeCommon, interfere, common, reason);
}

// Even this question has the body made and put into the owner's field, so it is not a cheap test
// to run over many unopened bodies.
bool OdModelerGeometryOnDemand::isEmpty() const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::isEmpty() : body->isEmpty();
}

OdResult OdModelerGeometryOnDemand::getMassProp(MassProperties& properties) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getMassProp(properties) : body->getMassProp(properties);
}

OdResult OdModelerGeometryOnDemand::getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis, AreaProperties& properties) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getAreaProp(origin, xAxis, yAxis, properties) : body->getAreaProp(origin, xAxis, yAxis, properties);
}

// The matrix is applied to the new body and not to the bytes kept here. A later load() through an
// old pointer to this object starts again from the untransformed bytes.
OdResult OdModelerGeometryOnDemand::transformBy(const OdGeMatrix3d& matrix, std::string& reason)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::transformBy(matrix, reason) : body->transformBy(matrix, reason);
}

// The region is an argument, but the call still needs a body to run on, and that body is first
// made from the kept bytes.
bool OdModelerGeometryOnDemand::extrudeRegion(const OdDbEntity* region, double height, double taperAngle)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::extrudeRegion(region, height, taperAngle) : body->extrudeRegion(region, height, taperAngle);
}

bool OdModelerGeometryOnDemand::revolveRegion(const OdDbEntity* region, const OdGePoint3d& axisPoint, const OdGeVector3d& axisDirection, double angle)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::revolveRegion(region, axisPoint, axisDirection, angle) : body->revolveRegion(region, axisPoint, axisDirection, angle);
}

OdResult OdModelerGeometryOnDemand::extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::extrudeRegionAlongPath(region, path, taperAngle) : body->extrudeRegionAlongPath(region, path, taperAngle);
}

OdResult OdModelerGeometryOnDemand::createExtrudedSolid(const OdDbEntity* profile, const OdGeVector3d& direction, const SweepOptionsRecord& options)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createExtrudedSolid(profile, direction, options) : body->createExtrudedSolid(profile, direction, options);
}

OdResult OdModelerGeometryOnDemand::createExtrudedSheet(const OdDbEntity* profile, const OdGeVector3d& sweep)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createExtrudedSheet(profile, sweep) : body->createExtrudedSheet(profile, sweep);
}

OdResult OdModelerGeometryOnDemand::createRevolvedSheet(const OdDbEntity* profile, const OdGePoint3d& axisPoint, const OdGeVector3d& axisVec, double revolveAngle, double startAngle, const OdDbRevolveOptions& options)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createRevolvedSheet(profile, axisPoint, axisVec, revolveAngle, startAngle, options) : body->createRevolvedSheet(profile, axisPoint, axisVec, revolveAngle, startAngle, options);
}

OdResult OdModelerGeometryOnDemand::createSweptSheet(const OdDbEntity* profile, const OdDbEntity* path, const SweepOptionsRecord& options)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createSweptSheet(profile, path, options) : body->createSweptSheet(profile, path, options);
}

// Both markers are passed through untouched, so their meaning is up to the object that answers.
OdResult OdModelerGeometryOnDemand::intersectWithPlane(const OdDbEntity* entity, int intType, const OdGePlane& projPlane, OdArray<OdGePoint3d>& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::intersectWithPlane(entity, intType, projPlane, points, thisGsMarker, otherGsMarker) : body->intersectWithPlane(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

OdResult OdModelerGeometryOnDemand::intersectWithEntity(const OdDbEntity* entity, int intType, OdArray<OdGePoint3d>& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::intersectWithEntity(entity, intType, points, thisGsMarker, otherGsMarker) : body->intersectWithEntity(entity, intType, points, thisGsMarker, otherGsMarker);
}

OdResult OdModelerGeometryOnDemand::imprintEntity(const OdDbEntity* entity)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::imprintEntity(entity) : body->imprintEntity(entity);
}

OdResult OdModelerGeometryOnDemand::queryProperty(OdRxObjectPtr& property) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::queryProperty(property) : body->queryProperty(property);
}

OdResult OdModelerGeometryOnDemand::queryRelation(const OdModelerGeometry* other, OdInt32& relation) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::queryRelation(other, relation) : body->queryRelation(other, relation);
}

OdUInt64 OdModelerGeometryOnDemand::pairValue(OdInt32 query) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::pairValue(query) : body->pairValue(query);
}

OdInt32 OdModelerGeometryOnDemand::flagValue(OdInt32 query) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::flagValue(query) : body->flagValue(query);
}

// The edge numbers are applied to a body newly made from the kept bytes. Numbers taken from a body
// that has been edited since need not name the same edges here.
OdResult OdModelerGeometryOnDemand::editEdges(const OdArray<OdInt64>& edges, const OdArray<const OdDbEntity*>& curves, bool extend, double tolerance)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::editEdges(edges, curves, extend, tolerance) : body->editEdges(edges, curves, extend, tolerance);
}

OdResult OdModelerGeometryOnDemand::cleanBody()
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::cleanBody() : body->cleanBody();
}

OdResult OdModelerGeometryOnDemand::offsetBody(double distance)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::offsetBody(distance) : body->offsetBody(distance);
}

OdResult OdModelerGeometryOnDemand::separateBody(OdArray<OdSmartPtr<OdModelerGeometry>>& parts)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::separateBody(parts) : body->separateBody(parts);
}

// Creating a shape also goes through load(). With no kept bytes it returns null, and the base
// class answers the request in place of a modeler body; the same holds for the other create
// operations.
OdResult OdModelerGeometryOnDemand::createBox(double xLength, double yLength, double zLength)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createBox(xLength, yLength, zLength) : body->createBox(xLength, yLength, zLength);
}

OdResult OdModelerGeometryOnDemand::createSphere(double radius)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createSphere(radius) : body->createSphere(radius);
}

OdResult OdModelerGeometryOnDemand::createWedge(double xLength, double yLength, double zLength)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createWedge(xLength, yLength, zLength) : body->createWedge(xLength, yLength, zLength);
}

OdResult OdModelerGeometryOnDemand::createTorus(double majorRadius, double minorRadius)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createTorus(majorRadius, minorRadius) : body->createTorus(majorRadius, minorRadius);
}

OdResult OdModelerGeometryOnDemand::createFrustum(double height, double xRadius, double yRadius, double topXRadius)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createFrustum(height, xRadius, yRadius, topXRadius) : body->createFrustum(height, xRadius, yRadius, topXRadius);
}

OdResult OdModelerGeometryOnDemand::createPyramid(double height, int sides, double radius, double topRadius)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::createPyramid(height, sides, radius, topRadius) : body->createPyramid(height, sides, radius, topRadius);
}

// The checks concern the curves passed in, but they still need a body to answer them, so a mere
// check can also swap the owner's field.
OdResult OdModelerGeometryOnDemand::checkCrossSectionCurves(const OdArray<OdDbEntity*>& crossSections, bool& allOpen, bool& allClosed, bool& allPlanar, bool displayErrorMessages) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkCrossSectionCurves(crossSections, allOpen, allClosed, allPlanar, displayErrorMessages) : body->checkCrossSectionCurves(crossSections, allOpen, allClosed, allPlanar, displayErrorMessages);
}

OdResult OdModelerGeometryOnDemand::checkGuideCurves(const OdArray<OdDbEntity*>& guides, bool displayErrorMessages) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkGuideCurves(guides, displayErrorMessages) : body->checkGuideCurves(guides, displayErrorMessages);
}

OdResult OdModelerGeometryOnDemand::checkPathCurve(OdDbEntity* path, bool displayErrorMessages) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkPathCurve(path, displayErrorMessages) : body->checkPathCurve(path, displayErrorMessages);
}

OdResult OdModelerGeometryOnDemand::checkSweepProfile(OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point, OdGeVector3d& normal, bool& closed, double& approxArcLength, bool displayErrorMessages) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkSweepProfile(profile, planarity, point, normal, closed, approxArcLength, displayErrorMessages) : body->checkSweepProfile(profile, planarity, point, normal, closed, approxArcLength, displayErrorMessages);
}

OdResult OdModelerGeometryOnDemand::checkSweepPath(OdDbEntity* path, bool displayErrorMessages) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::checkSweepPath(path, displayErrorMessages) : body->checkSweepPath(path, displayErrorMessages);
}

bool OdModelerGeometryOnDemand::removeColorAttributes()
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::removeColorAttributes() : body->removeColorAttributes();
}

bool OdModelerGeometryOnDemand::removeMaterialAttributes()
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::removeMaterialAttributes() : body->removeMaterialAttributes();
}

bool OdModelerGeometryOnDemand::removeMapperAttributes()
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::removeMapperAttributes() : body->removeMapperAttributes();
}

// A pure query, yet it makes the body like the operations that change colours do. Asking it first
// saves no work compared with calling removeColorAttributes directly.
bool OdModelerGeometryOnDemand::hasTrueColorAttributes() const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::hasTrueColorAttributes() : body->hasTrueColorAttributes();
}

bool OdModelerGeometryOnDemand::setUnitsScale(double scale)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setUnitsScale(scale) : body->setUnitsScale(scale);
}

// Reads the scale of a body made from the kept bytes. A scale set earlier with setUnitsScale is on
// the body that call stored in the slot, so it has to be asked for through the owner's field.
bool OdModelerGeometryOnDemand::getUnitsScale(double& scale) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getUnitsScale(scale) : body->getUnitsScale(scale);
}

bool OdModelerGeometryOnDemand::getTransformation(OdGeMatrix3d& matrix) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getTransformation(matrix) : body->getTransformation(matrix);
}

OdResult OdModelerGeometryOnDemand::getRegionPlane(OdGePlane& plane) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getRegionPlane(plane) : body->getRegionPlane(plane);
}

// The brep is bound to the new body and not to this object. With a null slot this method's
// reference to the body ends on return, so the body then lives on only if something else holds a
// reference to it.
bool OdModelerGeometryOnDemand::bindBrep(OdBrBrep& brep) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::bindBrep(brep) : body->bindBrep(brep);
}

OdResult OdModelerGeometryOnDemand::bindSubentity(OdBrEntity& entity, const OdDbFullSubentPath& path) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::bindSubentity(entity, path) : body->bindSubentity(entity, path);
}

OdResult OdModelerGeometryOnDemand::setFacesDoubleSided(bool doubleSided)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setFacesDoubleSided(doubleSided) : body->setFacesDoubleSided(doubleSided);
}

bool OdModelerGeometryOnDemand::applyEntityColorToBody(const OdCmEntityColor& color, bool onlyUncoloured)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::applyEntityColorToBody(color, onlyUncoloured) : body->applyEntityColorToBody(color, onlyUncoloured);
}

bool OdModelerGeometryOnDemand::convertColorsToRgb(const OdDbEntity* entity)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::convertColorsToRgb(entity) : body->convertColorsToRgb(entity);
}

// Markers and indices belong to the body that gave them. This method and getSubentsAtMarker each
// load for themselves, so a round trip between the two should go through the body in the owner's
// field.
OdResult OdModelerGeometryOnDemand::getMarkersAtSubent(int type, OdInt64 index, OdArray<OdInt32>& markers) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getMarkersAtSubent(type, index, markers) : body->getMarkersAtSubent(type, index, markers);
}

OdResult OdModelerGeometryOnDemand::getSubentsAtMarker(int type, OdInt32 marker, OdArray<OdInt64>& indices) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getSubentsAtMarker(type, marker, indices) : body->getSubentsAtMarker(type, marker, indices);
}

// Does not test the type, the number or the colour values; the object that answers decides what is
// valid.
OdResult OdModelerGeometryOnDemand::setSubentColor(int type, OdInt64 number, OdUInt32 colorWord, OdUInt16 colorIndex)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setSubentColor(type, number, colorWord, colorIndex) : body->setSubentColor(type, number, colorWord, colorIndex);
}

OdResult OdModelerGeometryOnDemand::getSubentColor(int type, OdInt64 number, bool& isColorWord, OdUInt32& colorWord, OdUInt16& colorIndex) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getSubentColor(type, number, isColorWord, colorWord, colorIndex) : body->getSubentColor(type, number, isColorWord, colorWord, colorIndex);
}

OdResult OdModelerGeometryOnDemand::setSubentMaterial(int type, OdInt64 number, OdUInt64 materialHandle)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setSubentMaterial(type, number, materialHandle) : body->setSubentMaterial(type, number, materialHandle);
}

OdResult OdModelerGeometryOnDemand::getSubentMaterial(int type, OdInt64 number, OdUInt64& materialHandle) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getSubentMaterial(type, number, materialHandle) : body->getSubentMaterial(type, number, materialHandle);
}

// An array parameter is only a pointer in C++, so the 16 is not checked: the caller has to supply
// sixteen doubles.
OdResult OdModelerGeometryOnDemand::setSubentMaterialMapper(int type, OdInt64 number, const double matrix[16], OdUInt8 projection, OdUInt8 tiling, OdUInt8 autoTransform)
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::setSubentMaterialMapper(type, number, matrix, projection, tiling, autoTransform) : body->setSubentMaterialMapper(type, number, matrix, projection, tiling, autoTransform);
}

// The caller provides room for sixteen doubles in matrix. Look at the result before using the
// outputs, because this method does not initialise them when the call fails.
OdResult OdModelerGeometryOnDemand::getSubentMaterialMapper(int type, OdInt64 number, double matrix[16], OdUInt8& projection, OdUInt8& tiling, OdUInt8& autoTransform) const
{
  const OdRxObjectPtr keep = hold();
  const OdModelerGeometryPtr body = load();
  return body.isNull() ? OdDummyModelerGeometry::getSubentMaterialMapper(type, number, matrix, projection, tiling, autoTransform) : body->getSubentMaterialMapper(type, number, matrix, projection, tiling, autoTransform);
}
