// OdDbParametrizedSFilter: a selection filter given as a list of DXF groups (entity type,
// layer, colour, relational operators, logical groups, extended-data applications). Lists
// that test only type, layer, visibility, colour and space are evaluated on the entity's
// properties; others on its DXF data, which needs the bag filer module.
#pragma once
#include "database/selection/OdDbSelectionFilter.h"

class OdResBuf;

class OdDbParametrizedSFilter : public OdDbSelectionFilter
{
public:
  KIT_RX_DECLARE(OdDbParametrizedSFilter);
  ~OdDbParametrizedSFilter() override;

  // createObject() makes an empty filter (the run-time class itself has no constructor).

  // Opens the entity for read (the open's code raised as OdError; a non-entity raises
  // eNotThatKindOfClass) and evaluates the list: eInvalidResBuf for a malformed list or a
  // group that cannot be compared, eInvalidGroupCode for a code without a kind, and
  // eExtendedError when a complex list finds no bag filer module. An empty list accepts.
  bool accept(const OdDbObjectId& id) const override;
  // Keeps a copy of the chain (never the chain itself) and the database (borrowed).
  virtual void setFilter(const OdResBuf* chain, OdDbDatabase* database);
  // A fresh copy of the stored list; null when none.
  virtual OdSmartPtr<OdResBuf> filter() const;
  virtual OdDbDatabase* database() const;

  // Bit 0: the list restricts to model space; bit 1: to paper space; bit 2: the list is
  // simple (evaluated on the entity's properties).
  OdUInt32 flags() const;

protected:
  OdDbParametrizedSFilter();

private:
  struct Data;
  Data* m_data;
};
typedef OdSmartPtr<OdDbParametrizedSFilter> OdDbParametrizedSFilterPtr;
