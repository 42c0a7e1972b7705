// Resolving external references: the drawing that an external-reference block record stands
// for is loaded into a database of its own and kept by the record; its layers (with what they
// use) and registered applications join the host as records that depend on the reference
// ("BLOCK|NAME"), and its own external references become external-reference blocks of the
// host. A nested reference that leads back to the host drawing, or round a loop, is broken:
// it maps to a placeholder block and the host's services are warned. Every operation reports
// a result code and never raises.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdDbBlockTableRecord;
class OdDbDatabase;
class OdString;

// The words of the warning that a reference is not loaded: it names a drawing it is nested in
// (a loop), or it is nested too deep.
inline const char* odDbXrefLeftUnresolvedNote() { return " left unresolved: "; }

// Loads and merges one reference (open for write). 0 on success or when nothing was to be done
// (loaded already); 105 for a block that is no external reference, 122 without a database,
// 57 when the file is not found (the record notes it), 5 when the reference is refused (the
// drawing holding it is loaded for a reference and the file is one of the drawings it is nested
// in, or the nesting is 16 drawings deep: the record notes a failed load and the host's services
// are warned with the note below), else the code of what failed while
// loading or merging (the record notes a failed load; nothing merged stays in the host).
OdResult resolveXref(OdDbBlockTableRecord* block);
// The drawing of an external-reference block that is drawn, when it was never tried: not
// resolved, unloaded, missing or failed before. Nothing while the host is being read or
// converted for a save (the drawing is then not to change). 0 when nothing was to be done,
// else resolveXref's result.
OdResult loadXrefForDrawing(const OdDbBlockTableRecord* block);
// The named record of the block table; the open error of the null id when there is none.
OdResult resolveXrefByName(OdDbDatabase* database, const OdString& blockName);
// Each record; the last result that is not 0, else 0.
OdResult resolveXrefs(const OdArray<OdDbObjectId>& ids);
// Each record (with only-unresolved, those not resolved, failed or unloaded), then the nested
// references of those loaded, to any depth, each record at most once per call.
OdResult resolveXrefTree(const OdArray<OdDbObjectId>& ids, bool onlyUnresolved);
// Every external reference of the drawing (attached or overlaid) that has a block reference.
OdResult resolveAllXrefs(OdDbDatabase* database, bool onlyUnresolved);

// Merges a drawing loaded for an external reference into its host again, after its records
// were edited in place: its registered applications and layers (with what they use) join the
// host as on the first load, in a transaction of the host, and the drawing keeps the new
// pairs. Raises (the transaction aborted): eNoDatabase for a drawing not loaded for a host's
// reference, eNotApplicable when that record no longer holds it, else what the merge raised.
// Unlike the operations above it raises, as its callers (the long transactions) expect.
void remergeXrefDatabase(OdDbDatabase* xrefDatabase);
// Forgets the pairs the external drawing kept from its merge, after recording them on the
// drawing's undo filer (the attached-mapping record, which gives them back when replayed): its
// layer, linetype and text style tables sort their name index again at their next lookup, and
// the ids the drawing caches of its standard records are looked up again. A null drawing does
// nothing.
void releaseXrefMapping(OdDbDatabase* xrefDatabase);

// The path under which a nested reference of the external drawing is kept in the host, and the
// file found for it: a path that is found becomes relative to the host's folder when both
// share a root (".\" or "..\" steps), else the found path; an empty path or one naming a drive
// stays; one not found for the external drawing is searched for the host and stays.
void resolveNestedPath(OdString& pathName, OdString& found, OdDbDatabase* xrefDatabase, OdDbDatabase* host);
