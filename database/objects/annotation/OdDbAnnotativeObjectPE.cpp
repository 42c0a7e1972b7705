// The annotative protocol extensions: the flag in the "AcadAnnotative" extended data, and for
// entities the context data that go with it.
#include "database/objects/annotation/OdDbAnnotativeObjectPE.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/annotation/OdDbContextDataManager.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbFcf.h"
#include "database/dimensions/OdDbLeader.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/filing/OdResBuf.h"
#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Keeps an object's annotative state in an extended data chain and answers questions about it
// through protocol extensions attached to the drawing classes. The flag is written through
// ChainWalker, which follows the chain item by item, keeps the fitting part and rebuilds the rest
// before the chain is stored again. Entities go further than the flag: switching it on gives an
// object without scales the database's current one, and switching it off empties its scale data.
// Styles and block records write just the flag, while multileaders use their own switch. The
// extensions work once the attach function has run, and the detach function undoes it.
KIT_RX_DEFINE(OdDbAnnotativeObjectPE, OdRxObject)
KIT_RX_DEFINE(OdDbPaperOrientationPE, OdRxObject)

bool OdDbAnnotativeObjectPE::isVisibleAtAllScales(const OdDbObject*) const { return false; }
OdResult OdDbAnnotativeObjectPE::setVisibleAtAllScales(OdDbObject*, bool) { return eNotImplementedYet; }
OdResult OdDbAnnotativeObjectPE::reservedAction(OdDbObject*) { return eNotImplementedYet; }

namespace
{
// Name of the sub-manager that holds an entity's per-scale data. Lookup and creation in
// setAnnotative have to use the same name, or a second sub-manager would appear beside the first.
const OdChar* const kScales = OD_T("ACDB_ANNOTATIONSCALES");

OdResBufPtr newItem(int code)
{
  return OdResBuf::newRb(code);
}

// Walks an "AcadAnnotative" chain, keeping what matches and replacing the rest.
class ChainWalker
{
public:
  // Starts on the stored chain, or on a new one holding just the 1001 item. The cursor stands on
  // the last accepted item and the tests look one item ahead, so a mismatch can be replaced from
  // the cursor on.
  explicit ChainWalker(const OdDbObject* object)
  {
    m_head = OdDbObjectImpl::getImpl(object)->xData(OdString(kOdDbAnnotativeApp), false);
    if (m_head.isNull()) {
      m_head = newItem(1001);
      m_head->setString(OdString(kOdDbAnnotativeApp));
    }
    m_cursor = m_head;
  }

  // The item after the cursor has the code (and, when a text or value is given, that one).
  bool nextIs(int code) const
  {
    // Reading past the last item gives false, so a chain that ends early is treated like one with
    // a wrong item and gets completed.
    OdResBufPtr next = m_cursor->next();
    return !next.isNull() && next->restype() == code;
  }
  bool nextIsText(int code, const OdChar* text) const
  {
    return nextIs(code) && m_cursor->next()->getString() == OdString(text);
  }
  bool nextIsValue(int code, OdInt16 value) const { return nextIs(code) && m_cursor->next()->getInt16() == value; }

  // Call it after a test has shown that there is a next item. Stepping off the end leaves a null
  // cursor, which the tests and link() dereference.
  void step() { m_cursor = m_cursor->next(); }
  // Links a new item after the cursor (dropping what followed) and moves onto it.
  void link(const OdResBufPtr& item)
  {
    // The link is made before the cursor moves, since it belongs to the old item. m_head keeps
    // hold of the chain's start while the cursor goes forward.
    m_cursor->setNext(item.get());
    m_cursor = item;
  }
  void linkText(int code, const OdChar* text)
  {
    OdResBufPtr item = newItem(code);
    item->setString(OdString(text));
    link(item);
  }
  void linkValue(OdInt16 value)
  {
    OdResBufPtr item = newItem(1070);
    item->setInt16(value);
    link(item);
  }
  // A mismatch costs the whole tail: once linkText has run nothing follows the cursor, so the
  // later steps find no next item and create theirs too.
  void keepOrLinkText(int code, const OdChar* text)
  {
    if (nextIsText(code, text)) step();
    else linkText(code, text);
  }
  // Items 2 to 4.
  void header()
  {
    keepOrLinkText(1000, OD_T("AnnotativeData"));
    keepOrLinkText(1002, OD_T("{"));
    if (nextIsValue(1070, 1)) step();
    else linkValue(1);
  }
  // The 1070 after the cursor set to the value (or kept, when keep), else a new one.
  void flag(OdInt16 value, bool keep)
  {
    // The code alone decides here, not the value. With keep, an existing flag stays as it is and
    // the value serves as the default for a missing one.
    if (nextIs(1070)) {
      step();
      if (!keep) m_cursor->setInt16(value);
    } else {
      linkValue(value);
    }
  }
  void closing()
  {
    // An existing closing brace is left in place together with whatever follows it. With any other
    // item next, a new brace ends the chain there.
    if (!nextIsText(1002, OD_T("}"))) linkText(1002, OD_T("}"));
  }
  const OdResBufPtr& head() const { return m_head; }

private:
  OdResBufPtr m_head, m_cursor;
};

// A null descriptor gives false before isDerivedFrom is asked, so the test also works while the
// entity class has no run-time class.
bool isEntity(const OdDbObject* object)
{
  return OdDbEntity::desc() && object->isA()->isDerivedFrom(OdDbEntity::desc());
}

// The extension of the annotative entities.
class OdDbAnnotativeObjectPEImpl : public OdDbAnnotativeObjectPE
{
public:
  bool isAnnotative(const OdDbObject* object) const override
  {
    if (!object) return false;
    // Block references are asked about first because they are entities too and would otherwise be
    // judged by a flag of their own.
    OdDbBlockReferencePtr reference = OdDbBlockReference::castFrom(object);
    // A reference is annotative as its block is (the block it holds, when it holds one).
    if (!reference.isNull()) return implOf(reference.get())->isAnnotative();
    if (isEntity(object)) return odDbIsAnnotative(object);
    return odDbIsAnnotativeByXData(object);
  }

  OdResult setAnnotative(OdDbObject* object, bool annotative) override
  {
    // A reference takes its state from its block, so there is nothing to set. The call reports
    // success without writing.
    if (!OdDbBlockReference::castFrom(object).isNull()) return eOk;
    OdDbContextDataManager* manager = OdDbObjectImpl::getImpl(object)->contextDataManager();
    if (!manager) return eNotImplementedYet;
    OdDbContextDataSubManager* scales = manager->getSubManager(OdString(kScales));
    if (!scales) {
      scales = new OdDbContextDataSubManager(OdString(kScales));
      manager->addSubManager(scales);
    }
    // Both directions write the flag first. It raises eNoDatabase for an object outside a
    // database, and then the scale data below are not touched.
    odDbWriteAnnotativeFlag(object, annotative);
    if (!annotative) {
      scales->removeAll(true);
      return eOk;
    }
    // Switching on an object that has scale data already keeps those scales. The current scale is
    // added just to an object with none, so repeating the call adds nothing.
    if (scales->getDataCount() > 0) return eOk;
    OdDbDatabase* database = object->database();
    if (!database) throw OdError(eNoDatabase);
    OdDbObjectContextPEPtr pe = odDbObjectContextPE(object);
    OdRxObjectPtr current = database->getCANNOSCALE();
    OdDbObjectContextPtr scale = OdDbObjectContext::castFrom(current.get());
    if (!scale.isNull()) pe->addContext(object, *scale);
    return eOk;
  }

  OdResult reservedQuery(const OdDbObject*, bool& flag) override
  {
    flag = false;
    return eNotImplementedYet;
  }

  bool isVisibleAtAllScales(const OdDbObject* object) const override
  {
    OdResBufPtr item = OdDbObjectImpl::getImpl(object)->xData(OdString(kOdDbAnnotativeApp), false);
    // Five steps lead from the 1001 item past the name, the opening brace, the version and the
    // annotative flag. In a chain without the optional flag the closing brace stands there, and
    // its code 1002 gives false.
    for (int i = 0; i < 5 && !item.isNull(); ++i) item = item->next();
    return !item.isNull() && item->restype() == 1070 && item->getInt16() == 1;
  }

  OdResult setVisibleAtAllScales(OdDbObject* object, bool visible) override
  {
    ChainWalker chain(object);
    chain.header();
    // Passes over the annotative flag without changing it, or creates it as 1 when it is missing,
    // since the visible flag is recognised by its place after it. If the closing brace comes next,
    // the second call replaces it with the new flag and closing() adds another.
    chain.flag(1, true);
    chain.flag(visible ? 1 : 0, false);
    chain.closing();
    object->setXData(chain.head().get());
    return eOk;
  }

  OdResult reservedAction(OdDbObject*) override { return eNotImplementedYet; }
};

// The extension of the style and block records: only the flag.
class OdDbAnnotativeStylePE : public OdDbAnnotativeObjectPEImpl
{
public:
  // Replaces the entity version so that no context data manager is needed. Reading stays
  // inherited: a record is no entity, so isAnnotative ends at the extended data test.
  OdResult setAnnotative(OdDbObject* object, bool annotative) override
  {
    odDbWriteAnnotativeFlag(object, annotative);
    return eOk;
  }
};

// The multileader's extension: its own annotative switch, nothing of the flag data.
class OdDbAnnotativeMLeaderPEImpl : public OdDbAnnotativeObjectPE
{
public:
  bool isAnnotative(const OdDbObject* object) const override
  {
    // An object of another class gives a null cast: it reads as not annotative, and setting it
    // changes nothing but still returns eOk.
    const OdDbMLeader* leader = dynamic_cast<const OdDbMLeader*>(object);
    return leader && leader->enableAnnotationScale();
  }
  OdResult setAnnotative(OdDbObject* object, bool annotative) override
  {
    if (OdDbMLeader* leader = dynamic_cast<OdDbMLeader*>(object)) leader->setEnableAnnotationScale(annotative);
    return eOk;
  }
  OdResult reservedQuery(const OdDbObject*, bool& flag) override
  {
    flag = false;
    return eNotImplementedYet;
  }
  bool isVisibleAtAllScales(const OdDbObject*) const override { return false; }
  OdResult setVisibleAtAllScales(OdDbObject*, bool) override { return eNotImplementedYet; }
  OdResult reservedAction(OdDbObject*) override { return eNotImplementedYet; }
};

// One instance of each extension serves all objects of its classes. The extensions therefore have
// no fields and get the object with each call.
OdStaticRxObject<OdDbAnnotativeObjectPEImpl> s_objectPE;
OdStaticRxObject<OdDbAnnotativeStylePE> s_stylePE;
OdStaticRxObject<OdDbAnnotativeMLeaderPEImpl> s_mleaderPE;

}  // namespace

void odDbWriteAnnotativeFlag(OdDbObject* object, bool annotative)
{
  OdDbDatabase* database = object->database();
  // Checked before the chain is walked, so a failing call changes nothing. The database is needed
  // further down to register the application name.
  if (!database) throw OdError(eNoDatabase);
  ChainWalker chain(object);
  chain.header();
  chain.flag(annotative ? 1 : 0, false);
  if (chain.nextIs(1070)) chain.step();  // the visible-at-all-scales flag stays
  chain.closing();
  // Extended data belong to a registered application, so the name is registered before the chain
  // is stored under it.
  database->newRegApp(OdString(kOdDbAnnotativeApp));
  object->setXData(chain.head().get());
}

OdDbAnnotativeObjectPEPtr odDbAnnotativeObjectPE(const OdDbObject* object)
{
  // The protocol has no descriptor until its class is registered. The result is then null, and
  // callers have to test it before use.
  if (!object || !OdDbAnnotativeObjectPE::desc()) return OdDbAnnotativeObjectPEPtr();
  return OdDbAnnotativeObjectPE::castFrom(object);
}

void odDbAttachAnnotativeExtensions()
{
  // The protocol class and the listed classes have to be registered by now. A listed class without
  // a descriptor is skipped and gets no extension.
  OdRxClass* const protocol = OdDbAnnotativeObjectPE::desc();
  for (OdRxClass* each : {OdDbMText::desc(), OdDbText::desc(), OdDbHatch::desc(), OdDbBlockReference::desc(),
                          OdDbDimension::desc(), OdDbFcf::desc(), OdDbLeader::desc()})
    if (each) each->attachExtension(protocol, &s_objectPE);
  if (OdDbMLeader::desc()) OdDbMLeader::desc()->attachExtension(protocol, &s_mleaderPE);
  for (OdRxClass* each : {OdDbDimStyleTableRecord::desc(), OdDbTextStyleTableRecord::desc(), OdDbBlockTableRecord::desc()})
    if (each) each->attachExtension(protocol, &s_stylePE);
}

void odDbDetachAnnotativeExtensions()
{
  OdRxClass* const protocol = OdDbAnnotativeObjectPE::desc();
  if (!protocol) return;
  // Detaching needs the protocol but not the instance, so one loop covers the three groups. A
  // class added to the attach function belongs in this list too.
  for (OdRxClass* each : {OdDbMText::desc(), OdDbText::desc(), OdDbHatch::desc(), OdDbBlockReference::desc(),
                          OdDbDimension::desc(), OdDbFcf::desc(), OdDbLeader::desc(), OdDbMLeader::desc(),
                          OdDbDimStyleTableRecord::desc(),
                          OdDbTextStyleTableRecord::desc(), OdDbBlockTableRecord::desc()})
    if (each) each->detachExtension(protocol);
}
