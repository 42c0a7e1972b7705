// The creators of the module "ModelerGeometry": run-time classes and the making of bodies.
#include "modeler/geometry/OdModelerGeometryCreatorImpl.h"
#include <memory>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/modeler/OdDb3dSolid.h"
#include "database/modeler/OdDbAcisEntities.h"
#include "database/modeler/OdDbBody.h"
#include "database/modeler/OdDbRegion.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSabToSat.h"
#include "modeler/geometry/OdAcisModelerGeometry.h"
#include "modeler/geometry/OdModelerRegionLoops.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/color/OdCmEntityColor.h"

// Turns ACIS data into modeler bodies and bodies back into ACIS data. Reading ends in readBody,
// which fills a body from the virtual newGeometry; curve loops and split data sets are first
// turned into one text per body. Writing ends in writeMerged, which takes each body through bytes
// into a file object of its own and merges the rest into the first. The creators share no changing
// state between calls, and errors come back as result codes, in most paths with a reason.
KIT_RX_DEFINE_DYNAMIC(OdModelerGeometryCreatorImpl, OdModelerGeometryCreator);
KIT_RX_DEFINE_DYNAMIC(OdModelerGeometryCreatorABImpl, OdModelerGeometryCreatorImpl);

OdResult OdModelerGeometryCreatorImpl::readBody(const std::string& data, OdModelerGeometryPtr& body,
                                               std::string& reason) const
{
  body = newGeometry();
  // The cast gives null both for no body at all and for a body of another model, so one test
  // covers both.
  OdAcisModelerGeometry* acis = dynamic_cast<OdAcisModelerGeometry*>(body.get());
  if (!acis) {
    body.release();
    reason = "the creator makes no body of the ACIS model";
    return eOutOfMemory;
  }
  if (acis->read(data, reason)) return eOk;
  body.release();
  return eInvalidInput;
}

OdModelerGeometryPtr OdModelerGeometryCreatorImpl::createFromAcis(const std::string& data, std::string& reason) const
{
  OdModelerGeometryPtr body;
  // The result code is dropped: a caller sees failure as a null body, with the cause in reason.
  readBody(data, body, reason);
  return body;
}

bool OdModelerGeometryCreatorImpl::sabToSat(const std::string& sab, std::string& sat) const
{
  return ACIS::sabToSat(sab.data(), sab.size(), sat);
}

// Bodies are appended as they are made, so when a later loop fails, those of the loops before it
// stay in regions.
OdResult OdModelerGeometryCreatorImpl::regionsFromCurves(const OdArray<OdDbEntity*>& curves,
                                                         OdArray<OdModelerGeometryPtr>& regions) const
{
  std::vector<OdModelerLoop> loops;
  OdResult result = eOk;
  try {
    result = odModelerCollectLoops(curves, loops);
  } catch (const OdError&) {
    return eGeneralModelingFailure;
  }
  if (result != eOk) return result;
  for (const OdModelerLoop& loop : loops) {
    std::string sat, reason;
    if (!odModelerPlanarRegionSat(loop, sat)) return eInvalidInput;
    OdModelerGeometryPtr body;
    if (OdResult made = readBody(sat, body, reason)) return made;
    regions.append(body);
  }
  return eOk;
}

OdResult OdModelerGeometryCreatorImpl::bodiesFromAcis(const std::string& data, OdArray<OdModelerGeometryPtr>& bodies,
                                                      std::string& reason) const
{
  ACIS::File whole;
  std::vector<std::unique_ptr<ACIS::File>> parts;
  // The split runs only after a good read; either failure leaves its text in the same file object.
  if (!whole.read(data.data(), data.size()) || !whole.splitBodies(parts)) {
    reason = whole.lastError();
    return eGeneralModelingFailure;
  }
  // A data set of one body is read as it stands, each part of several as its own text.
  std::vector<std::string> texts;
  // No parts means one body or none. None is a success that appends nothing; for one, the caller's
  // own bytes are used without being written anew.
  if (parts.empty()) {
    if (!whole.firstBody()) return eOk;
    texts.push_back(data);
  }
  for (const std::unique_ptr<ACIS::File>& part : parts) {
    texts.emplace_back();
    if (!part->write(texts.back())) {
      reason = part->lastError();
      return eGeneralModelingFailure;
    }
  }
  for (const std::string& text : texts) {
    OdModelerGeometryPtr body;
    const OdResult made = readBody(text, body, reason);
    // Only the missing body keeps its code. Data that does not read comes from readBody as
    // eInvalidInput and is turned into the modeling failure here.
    if (made == eOutOfMemory) return made;
    if (made != eOk) return eGeneralModelingFailure;
    bodies.append(body);
  }
  return eOk;
}

OdResult OdModelerGeometryCreatorImpl::writeBodies(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word,
                                           std::string& out, std::string& reason) const
{
  // A scale of 0.0 leaves the unit scale of the first body's data as it is.
  return writeMerged(bodies, word, 0.0, out, reason);
}

OdResult OdModelerGeometryCreatorImpl::writeMerged(const OdArray<const OdModelerGeometry*>& bodies, OdUInt32 word, double scale,
                                           std::string& out, std::string& reason) const
{
  // Only the version and format bits shape the parts in between; any other bits of the word count
  // just in the final write.
  const OdUInt32 form = word & (ACIS::File::kVersionMask | ACIS::File::kSab);
  const OdUInt32 version = word & ACIS::File::kVersionMask;
  // The parts in the word's version and format, read again to be merged.
  std::vector<std::unique_ptr<ACIS::File>> parts;
  for (const OdModelerGeometry* body : bodies) {
    std::string bytes;
    if (!body || !body->writeAcis(form, bytes, reason)) {
      if (!body) reason = "no body";
      return eGeneralModelingFailure;
    }
    parts.push_back(std::make_unique<ACIS::File>());
    if (!parts.back()->read(bytes.data(), bytes.size())) {
      reason = parts.back()->lastError();
      return eGeneralModelingFailure;
    }
  }
  if (parts.empty()) {
    // A data set of no body, brought from this form to the word's.
    static const char kNone[] = "700 0 0 0 \n@33 Vizo Zedavi Zudaviza ACIS Builder @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 1970 \n"
                                "1 9.9999999999999995e-007 1e-010 \nEnd-of-ACIS-data\n";
    parts.push_back(std::make_unique<ACIS::File>());
    // The size less one keeps the literal's closing null character out of the data.
    if (!parts.back()->read(kNone, sizeof kNone - 1)) {
      reason = parts.back()->lastError();
      return eGeneralModelingFailure;
    }
    // A word without a version takes 700, the version in the header of the text above. Its version
    // bits are all zero here, so the OR gives exactly 700.
    if (version == 0) word |= 700;
  }
  std::vector<const ACIS::File*> rest;
  // Starts at 1 because part 0 is the target of the merge. These pointers are borrowed, so parts
  // must live until the write is done.
  for (std::size_t i = 1; i < parts.size(); ++i) rest.push_back(parts[i].get());
  // The scale goes on part 0, since that is the file written out for the whole set.
  if (scale != 0.0 && !parts[0]->setUnitScale(scale)) {
    reason = "no such unit scale";
    return eInvalidInput;
  }
  if (!parts[0]->merge(rest) || !parts[0]->write(out, word)) {
    reason = parts[0]->lastError();
    return eGeneralModelingFailure;
  }
  return eOk;
}

OdResult OdModelerGeometryCreatorImpl::entitiesToStream(const OdArray<OdDbEntityPtr>& entities, OdUInt32 word, std::string& out,
                                                std::string& reason) const
{
  try {
    OdDbDatabase* database = nullptr;
    std::vector<OdSmartPtr<OdAcisModelerGeometry>> copies;
    copies.reserve(entities.size());
    for (const OdDbEntityPtr& entity : entities) {
      if (entity.isNull()) continue;
      // Taken before the test for ACIS entities, so an entity of another kind can also supply the
      // database that decides the unit scale.
      if (!database) database = entity->database();
      const bool acis = !OdDb3dSolid::castFrom(entity.get()).isNull() || !OdDbBody::castFrom(entity.get()).isNull() ||
                        !OdDbRegion::castFrom(entity.get()).isNull();
      if (!acis) continue;
      // An entity whose body does not read or write is left out.
      const OdModelerGeometry* body = odDbAcisBodyOf(entity.get(), false);
      std::string text, ignored;
      if (!body || !body->writeAcis(OdModelerGeometry::kSat, text, ignored)) continue;
      // Colors are stamped on this copy, so the entity's own body keeps its colors.
      OdSmartPtr<OdAcisModelerGeometry> copy = OdRxObjectImpl<OdAcisModelerGeometry>::createObject();
      if (!copy->read(text, ignored)) continue;
      // Unlike a body that does not read, which is skipped, a failed color step ends the whole
      // call.
      if (!copy->applyEntityColorToBody(OdCmEntityColor(entity->entityColor()), true) ||
          !copy->convertColorsToRgb(entity.get())) {
        reason = copy->file().lastError();
        return eGeneralModelingFailure;
      }
      copies.push_back(copy);
    }
    OdArray<const OdModelerGeometry*> bodies;
    // The array holds bare pointers; copies owns the bodies and must outlive the call to
    // writeMerged.
    for (const auto& copy : copies) bodies.append(copy.get());
    // MEASUREMENT 1 (metric) gives 1.0 and any other value 25.4, the millimetres in an inch.
    // Without a database the 0.0 makes writeMerged leave the scale alone.
    const double scale = database ? (database->getMEASUREMENT() == 1 ? 1.0 : 25.4) : 0.0;
    return writeMerged(bodies, word, scale, out, reason);
  } catch (const OdError& error) {
    reason = "an entity failed: error " + std::to_string(int(error.code()));
    return eGeneralModelingFailure;
  }
}

OdModelerGeometryPtr OdModelerGeometryCreatorImpl::newGeometry() const { return OdModelerGeometryPtr(); }

OdModelerGeometryCreatorABImpl::OdModelerGeometryCreatorABImpl()
{
  if (OdRxClass* cls = desc()) m_module = cls->getModule();
  // One reference per instance, matched by one release in the destructor; a copied creator would
  // release twice for a single addRef, hence the deleted copy operations.
  if (m_module) m_module->addRef();
}

OdModelerGeometryCreatorABImpl::~OdModelerGeometryCreatorABImpl()
{
  if (m_module) m_module->release();
}

OdModelerGeometryPtr OdModelerGeometryCreatorABImpl::newGeometry() const
{
  // The temporary smart pointer lives to the end of this statement, so the object still exists
  // while the returned pointer is built from it; that pointer needs its own reference by then.
  return OdModelerGeometryPtr(OdRxObjectImpl<OdAcisModelerGeometry>::createObject().get());
}
