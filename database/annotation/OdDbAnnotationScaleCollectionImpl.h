// The state and behaviour shared by the two annotation-scale collections (which differ only
// in the class of the contexts they make) and by their iterators. Internal to database/.
#pragma once
#include "database/core/database/OdDbObjectContextCollection.h"

class OdDbDatabase;
class OdDbDictionaryIterator;
class OdRxClass;

class OdDbAnnotationScaleCollectionImpl
{
public:
  virtual ~OdDbAnnotationScaleCollectionImpl();
  // The class of the contexts the collection makes: OdDbAnnotationScale.
  virtual OdRxClass* contextClass() const;

  OdDbObjectContextPtr currentContext(const OdDbObject* requestingObject);
  OdResult setCurrentContext(const OdDbObjectContext* context);
  OdResult addContext(const OdDbObjectContext* context);
  OdResult removeContext(const OdString& contextName);
  OdDbObjectContextPtr contextForId(const OdDbObjectId& id) const;
  OdDbObjectContextPtr getContext(const OdString& contextName) const;
  bool hasContext(const OdString& contextName) const;
  // A new walk over the scale list (null when the list does not open).
  OdSmartPtr<OdDbDictionaryIterator> scaleListIterator() const;

  // A new context of the collection's class standing for the scale.
  OdDbObjectContextPtr createContext(const OdDbObjectId& scaleId) const;

  OdDbDatabase* m_pDatabase = nullptr;  // borrowed: the database owns the collection
  OdDbObjectContextPtr m_pCurrent;      // cached current context, null until asked
};

// The same for the view collection: it makes OdDbAnnotationScaleView contexts.
class OdDbAnnotationScaleViewCollectionImpl : public OdDbAnnotationScaleCollectionImpl
{
public:
  OdRxClass* contextClass() const override;
};

// What both iterators do with the dictionary iterator they hold (null: nothing walked).
bool odDbScaleListIteratorNext(OdRxObject* holder);
bool odDbScaleListIteratorDone(const OdRxObject* holder);
OdDbObjectContextPtr odDbScaleListIteratorContext(const OdRxObject* holder);

// The collection class's members, each handing over to the Impl.
#define OD_DB_SCALE_COLLECTION_MEMBERS(Class, ImplClass, Iterator, Name)                                    \
  Class::Class() : m_pImpl(new ImplClass) {}                                                               \
  Class::~Class() { delete m_pImpl; }                                                                      \
  OdString Class::name() const { return OdString(Name); }                                                  \
  OdDbObjectContextPtr Class::currentContext(const OdDbObject* object) const                               \
  {                                                                                                        \
    return m_pImpl->currentContext(object);                                                                \
  }                                                                                                        \
  OdResult Class::setCurrentContext(const OdDbObjectContext* context)                                      \
  {                                                                                                        \
    return m_pImpl->setCurrentContext(context);                                                            \
  }                                                                                                        \
  OdResult Class::addContext(const OdDbObjectContext* context) { return m_pImpl->addContext(context); }    \
  OdResult Class::removeContext(const OdString& contextName) { return m_pImpl->removeContext(contextName); } \
  OdResult Class::lockContext(const OdDbObjectContext*) { return eNotImplementedYet; }                     \
  OdResult Class::unlockContext() { return eNotImplementedYet; }                                           \
  bool Class::locked() const { return true; }                                                              \
  OdDbObjectContextPtr Class::contextForId(const OdDbObjectId& id) const { return m_pImpl->contextForId(id); } \
  OdDbObjectContextPtr Class::getContext(const OdString& contextName) const                                \
  {                                                                                                        \
    return m_pImpl->getContext(contextName);                                                               \
  }                                                                                                        \
  bool Class::hasContext(const OdString& contextName) const { return m_pImpl->hasContext(contextName); }   \
  OdDbObjectContextCollectionIteratorPtr Class::newIterator() const                                        \
  {                                                                                                        \
    OdSmartPtr<Iterator> iterator = Iterator::createObject();                                              \
    iterator->setDictionaryIterator(m_pImpl->scaleListIterator().get());                                   \
    return OdDbObjectContextCollectionIteratorPtr(iterator.get());                                         \
  }                                                                                                        \
  void Class::setDatabase(OdDbDatabase* database) { m_pImpl->m_pDatabase = database; }                     \
  OdDbDatabase* Class::database() const { return m_pImpl->m_pDatabase; }

// The iterator class's members over the dictionary iterator it holds.
#define OD_DB_SCALE_ITERATOR_MEMBERS(Class)                                                               \
  Class::Class() = default;                                                                                \
  Class::~Class() = default;                                                                               \
  OdResult Class::start() { return eOk; }                                                                  \
  bool Class::next() { return odDbScaleListIteratorNext(m_pHolder.get()); }                                \
  bool Class::done() const { return odDbScaleListIteratorDone(m_pHolder.get()); }                          \
  OdDbObjectContextPtr Class::getContext() const { return odDbScaleListIteratorContext(m_pHolder.get()); } \
  void Class::setDictionaryIterator(OdDbDictionaryIterator* iterator) { m_pHolder = iterator; }
