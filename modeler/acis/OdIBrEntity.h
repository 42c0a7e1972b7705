// OdIBrEntity: the base of the B-rep query interfaces through which the B-rep renderer and the
// modeler walk a solid model without knowing its record classes. The answers given here are
// the base ones; the model's File and topology views override what they know.
#pragma once
#include <cstdint>

class OdIBrFile;

class OdIBrEntity
{
public:
  // The status codes of subentityMarker.
  enum : int {
    kMarkerOk = 0,
    kMarkerUnnumbered = 3,
    kMarkerNotAvailable = 15
  };

  virtual ~OdIBrEntity();
  // Whether other is this same interface object.
  virtual bool isSame(const OdIBrEntity* other) const;
  virtual bool isEmpty() const;
  virtual bool firstFlagQuery() const;
  // The File the entity belongs to (none here).
  virtual OdIBrFile* owningBrFile() const;
  virtual bool secondFlagQuery() const;
  // The sub-entity kind (1 face, 2 edge, 3 vertex) and number: a status (kMarker...); the
  // outputs are left alone unless the status is kMarkerOk.
  virtual int subentityMarker(int& kind, std::int32_t& number) const;
};
