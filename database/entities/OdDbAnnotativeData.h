// Annotative entities: the mark that makes an entity annotative, the test for it, the context
// data of the current annotation scale, and what saving to R12 and older does to the mark.
// Internal to database/.
#pragma once
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbAnnotationScale;
class OdDbDatabase;
class OdDbEntity;
class OdDbEntityImpl;
class OdDbObject;
class OdDbObjectId;
class OdDbObjectContextData;
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;

extern const OdChar* const kOdDbAnnotativeApp;               // "AcadAnnotative"
extern const OdChar* const kOdDbAnnotativeDecompositionApp;  // "AcadAnnotativeDecomposition"

// Writes the mark as extended data of the application ("AnnotativeData", then 1, 1 between
// braces), registering the application name in the object's database first.
void odDbMarkAnnotative(OdDbObject* object, const OdString& application);
// The object carries extended data of the application.
bool odDbHasAnnotativeMark(const OdDbObject* object, const OdString& application);
// The flag of the "AcadAnnotative" extended data (else of "AcadAnnotativeDecomposition"):
// true when its fifth item is a 16-bit 1; false without the data or for a shorter chain. An
// item of another kind there raises eInvalidResBuf.
bool odDbIsAnnotativeByXData(const OdDbObject* object);
// The map's "ACDB_ANNOTATIONSCALES" collection has an entry and the object carries the
// "AcadAnnotative" mark (the decomposition mark does not count for an entity).
bool odDbIsAnnotative(const OdDbObject* object);
// The context data for the database's current annotation scale; without an entry for it, the
// default context's; null when the object has neither (or no map).
OdDbObjectContextDataPtr odDbCurrentAnnotationContextData(const OdDbObject* object);
// Makes the entity show the context data: its scale-dependent fields (texts and attributes,
// multiline texts, block references, dimensions, feature control frames, leaders) take the
// data's values. Other kinds stay as they are.
void odDbApplyContextData(OdDbEntity* entity, const OdDbObjectContextData* data);
// The layer that holds the entity's form at one annotation scale for files that have no
// annotation scales: a copy of the source layer named "<layer> @ <factor>", marked with
// "AcadAnnotativeDecomposition" and whose "ASDK_XREC_ANNO_SCALE_INFO" names the scale and the
// source layer. A layer already made for the same scale is reused.
OdDbObjectId odDbDecompositionLayer(OdDbDatabase* database, const OdDbObjectId& sourceLayer,
                                    const OdDbAnnotationScale& scale);
// The annotative step that runs first when an entity is prepared for saving to a release
// before 2010. R12 and older lose the "AcadAnnotative" mark (an entity whose graphics were
// not modified before stays so). Newer ones keep the look of an annotative entity: with
// SAVEFIDELITY on and several scales the entity is replaced by a reference to a "*U" block
// of one copy per scale, marked "AcadAnnotativeDecomposition"; otherwise it takes the data of
// the current scale (and, with SAVEFIDELITY on, that scale's decomposition layer). Either way
// the object is listed in the drawing's recompose data. True when the entity was replaced:
// the caller then has nothing more to prepare.
bool odDbPrepareAnnotativeForSave(OdDbEntityImpl& impl, OdDbObject* object, int saveType, int version);
