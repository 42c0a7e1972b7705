// OdDbSurface: its ACIS data through streams, and the queries and the edge edit it hands its
// body.
#include <new>
#include <string>
#include "database/modeler/OdDbModelerOperations.h"
#include "database/modeler/OdDbSurface.h"
#include "database/modeler/OdDbSurfaceImpl.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Moves a surface's ACIS data between the entity and a stream, and passes queries and edge edits
// on to its modeler body. Reading collects and checks a separate block and gives it to the surface
// as the last step; writing asks for the data in the wanted version and format before it puts any
// bytes. The queries first settle whether a body can be had and answer with a code or 0 when it
// cannot.
const char kSabSignature[] = "ACIS BinaryFile";

// The surface's body for a query; null with the code for its absence (5 without data, 144 for
// data that does not read).
const OdModelerGeometry* queriedBody(const OdDbSurfaceImpl* impl, OdResult& missing)
{
  // The code is chosen before the body is asked for: with data present, a null body can only mean
  // that the data gave none.
  missing = impl->acisData().present ? eGeneralModelingFailure : eInvalidInput;
  return impl->acisData().present ? impl->modeler() : nullptr;
}
}  // namespace

OdResult OdDbSurface::readBodyFromStream(OdStreamBuf* stream, int& version)
{
  OdDbSurfaceImpl* impl = implOf(this);
  assertWriteEnabled();
  if (!stream) return eInvalidInput;
  // Only the part from the current position on is taken: at position 100 of 350 bytes, 250 are
  // read.
  const OdUInt64 start = stream->tell(), end = stream->length();
  // Also keeps the unsigned subtraction below from wrapping round.
  if (end <= start) return eInvalidInput;
  OdDbAcisBlock block;
  try {
    block.data.resize(size_t(end - start));
  } catch (const std::bad_alloc&) {
    return eOutOfMemory;
  } catch (const std::length_error&) {
    return eOutOfMemory;
  }
  // The stream is read in pieces a 32-bit count can name.
  for (size_t done = 0; done < block.data.size();) {
    // At most 1 GiB at a time: 2.5 GiB are read as 1, 1 and 0.5.
    const OdUInt32 piece = OdUInt32(std::min<size_t>(block.data.size() - done, 0x40000000));
    stream->getBytes(&block.data[done], piece);
    done += piece;
  }
  block.present = true;
  // sizeof counts the closing zero, which the data do not have: 16 - 1 = 15 characters are
  // compared.
  const size_t signature = sizeof(kSabSignature) - 1;
  // Data shorter than the signature compare unequal and so count as text.
  block.binary = block.data.compare(0, signature, kSabSignature) == 0;
  const int read = odDbAcisHeaderVersion(block);
  if (read <= 0) return eInvalidInput;
  // With a modeler the data must make a body; without one they are kept for later.
  OdRxObjectPtr holder;
  if (odDbModelerCreator(holder)) {
    std::string reason;
    if (odDbModelerFromAcis(block.data, reason).isNull()) return eGeneralModelingFailure;
  }
  // Reached only when every check has passed, so a failed read leaves both the surface and the
  // caller's version untouched.
  impl->setAcisData(block);
  version = read;
  return eOk;
}

OdResult OdDbSurface::writeBodyToStream(OdStreamBuf* stream, OdUInt32 versionWord) const
{
  const OdDbSurfaceImpl* impl = readImpl(this);
  if (!stream) return eInvalidInput;
  if (!impl->acisData().present) return eOk;
  const bool sat = (versionWord & OdModelerGeometry::kSat) != 0, sab = (versionWord & OdModelerGeometry::kSab) != 0;
  // Neither format bit, or both, means the data's own format. With just one set, sab alone
  // decides: false gives text, true gives binary.
  const bool binary = sat == sab ? impl->acisData().binary : sab;
  OdDbAcisBlock out;
  std::string note;
  // The whole output is prepared first, so a failed conversion puts nothing in the stream.
  if (!impl->acisFor(int(versionWord & OdModelerGeometry::kVersionMask), binary, false, out, note) || !out.present)
    return eGeneralModelingFailure;
  for (size_t done = 0; done < out.data.size();) {
    const OdUInt32 piece = OdUInt32(std::min<size_t>(out.data.size() - done, 0x40000000));
    stream->putBytes(out.data.data() + done, piece);
    done += piece;
  }
  return eOk;
}

OdResult OdDbSurface::queryBodyProperty(OdRxObjectPtr& property) const
{
  OdResult missing;
  const OdModelerGeometry* body = queriedBody(readImpl(this), missing);
  return body ? body->queryProperty(property) : missing;
}

OdResult OdDbSurface::queryBodyRelation(const OdDbEntity* other, OdInt32& relation) const
{
  OdResult missing;
  const OdModelerGeometry* body = queriedBody(readImpl(this), missing);
  // This surface's own lack of a body is reported before the other entity is looked at.
  if (!body) return missing;
  if (!other) return eInvalidInput;
  other->assertReadEnabled();
  // The other entity may be of any kind; one that is not a modeler entity gives null here and ends
  // in eInvalidInput.
  const OdDbModelerGeometryImpl* otherImpl = dynamic_cast<const OdDbModelerGeometryImpl*>(OdDbObjectImpl::getImpl(other));
  const OdModelerGeometry* otherBody = otherImpl && otherImpl->acisData().present ? otherImpl->modeler() : nullptr;
  if (!otherBody) return eInvalidInput;
  return body->queryRelation(otherBody, relation);
}

OdUInt64 OdDbSurface::bodyPairValue(OdInt32 query) const
{
  const OdDbSurfaceImpl* impl = implOf(this);
  const OdModelerGeometry* body = impl->acisData().present ? impl->modeler() : nullptr;
  return body ? body->pairValue(query) : 0;
}

OdInt32 OdDbSurface::bodyFlagValue(OdInt32 query) const
{
  const OdDbSurfaceImpl* impl = implOf(this);
  const OdModelerGeometry* body = impl->acisData().present ? impl->modeler() : nullptr;
  return body ? body->flagValue(query) : 0;
}

OdResult OdDbSurface::editEdges(const OdArray<OdDbSubentId>& edgeIds, const OdArray<const OdDbEntity*>& curves,
                                bool extendToFaces, double tolerance)
{
  assertWriteEnabled();
  // Edges and curves are paired by position, so three edges with two curves are refused, as are
  // empty lists.
  if (edgeIds.isEmpty() || edgeIds.size() != curves.size()) return eInvalidInput;
  OdArray<OdInt64> edges;
  for (unsigned i = 0; i < edgeIds.size(); ++i) {
    // Edge indices count from 1. All pairs are checked before the body is touched, so one bad pair
    // refuses the whole edit.
    if (edgeIds[i].type() != OdDb::kEdgeSubentType || edgeIds[i].index() < 1 || !curves[i]) return eInvalidInput;
    edges.append(edgeIds[i].index());
  }
  OdDbSurfaceImpl* impl = implOf(this);
  if (!impl->acisData().present) return eInvalidInput;
  return odDbModelerOperation(impl, [&](OdModelerGeometry& body) {
    return body.editEdges(edges, curves, extendToFaces, tolerance);
  });
}
