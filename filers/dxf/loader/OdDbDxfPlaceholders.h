// The placeholder entities of the DXF loader for the record types that name a family of
// classes: POLYLINE, VERTEX, INSERT and DIMENSION. A placeholder reads the record far
// enough to learn the real class (a subclass marker, or a flag group in R12 files), creates
// that object, hands it its id and lets it read the same groups again from the start.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbDxfBase : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbDxfBase);

  // Reads the record through the placeholder, then through the real object bound to the
  // placeholder's id (the placeholder keeps none); 69 when no real class fits.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  // The common part of the subclasses' readers (files of release R13 and later): owner,
  // paper-space flag and the entity's groups.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // The real object from the kind flags; false when none fits.
  virtual bool createTarget(OdDbObjectPtr& target) = 0;
  // Reads the record as far as its groups choose the real class and makes that object (for a
  // class that does not file its own fields yet, R13 and later files: a proxy of it), the
  // filer left where the reading stopped; 69 when no real class fits. A placeholder outside
  // the database reads without setting anything of the database.
  OdResult readTarget(OdDbDxfFiler* filer, OdDbObjectPtr& target);

  OdInt16 kindFlags() const { return m_kind; }

protected:
  explicit OdDbDxfBase(OdDbObjectImpl* impl);
  ~OdDbDxfBase() override;
  // Skips groups up to the next group 0, 100 or 1001.
  static void skipToDataEnd(OdDbDxfFiler* filer);
  // Sets the kind flags from every group 70 up to the next group 0, 100 or 1001.
  void takeFlags(OdDbDxfFiler* filer);
  // Reads R12 groups up to the end of the record or its extended data; stops at the first
  // of the codes given (after taking its 16-bit value as the kind flags) when first is set.
  bool readFlagsR12(OdDbDxfFiler* filer, int codeA, int codeB, bool first);

  OdInt16 m_kind = 0;
};

#define ODDB_DXF_PLACEHOLDER(Name)                                 \
  class Name : public OdDbDxfBase                                  \
  {                                                                \
  public:                                                          \
    KIT_RX_DECLARE(Name);                                          \
    OdResult readDxfFields(OdDbDxfFiler* filer) override;          \
    OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;       \
    bool createTarget(OdDbObjectPtr& target) override;             \
                                                                   \
  protected:                                                       \
    explicit Name(OdDbObjectImpl* impl) : OdDbDxfBase(impl) {}     \
    ~Name() override;                                              \
    template <class, class>                                        \
    friend class OdObjectWithImpl;                                 \
  };

ODDB_DXF_PLACEHOLDER(OdDbDxfVertex)
ODDB_DXF_PLACEHOLDER(OdDbDxfPolyline)
ODDB_DXF_PLACEHOLDER(OdDbDxfInsert)
ODDB_DXF_PLACEHOLDER(OdDbDxfDimension)
#undef ODDB_DXF_PLACEHOLDER

// Registers the five classes under OdDbEntity (which must be registered); the removal
// takes them out.
void odDbDxfPlaceholdersInit();
void odDbDxfPlaceholdersUninit();
