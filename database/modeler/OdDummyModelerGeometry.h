// OdDummyModelerGeometry: a modeler body that only keeps a body's ACIS bytes (SAT text or SAB)
// as read and writes them back unchanged; every geometric operation answers as for no body
// (the interface's own answers: false, 0 or eNotImplementedYet).
#pragma once
#include <string>
#include "database/modeler/OdModelerGeometry.h"

class OdStreamBuf;

class OdDummyModelerGeometry : public OdModelerGeometry
{
public:
  KIT_RX_DECLARE(OdDummyModelerGeometry);

  // The form-and-version word of the kept bytes (the word of writeAcis: kSat or kSab with the
  // ACIS version in the low 24 bits): -1 before any read, 0 after a read of fewer than 15 bytes.
  OdInt32 typeVersion() const { return m_typeVersion; }
  const std::string& rawData() const { return m_rawData; }

  // Reads one body from the stream into the kept bytes: SAB ("ACIS BinaryFile") up to and with
  // its end marker (the words "End", "of", "ACIS", "data", each after a "-", or after a 13 or
  // 14 and one byte more), the stream left right after it; SAT text to the end of the stream.
  // Without a stream only the word is answered. The word goes to typeVersion when given.
  // OdError eObjectImproperlyRead for SAB without its end marker (the bytes up to the end kept,
  // the word 0). 0 otherwise.
  virtual OdResult in(OdStreamBuf* stream, OdInt32* typeVersion, bool flag);
  // Writes the kept bytes to the stream unless the word names a form other than the kept one
  // (then nothing); always 0.
  virtual OdResult out(OdStreamBuf* stream, OdInt32 typeVersion, bool flag) const;

  // The kept version (0 before a read).
  int acisVersion() const override;
  // The kept bytes when the word names the kept form or none and the kept version or none;
  // false with the reason otherwise (a placeholder converts nothing).
  bool writeAcis(OdUInt32 word, std::string& out, std::string& reason) const override;
  // No edges are given: 0.
  int edges(OdArray<OdModelerEdge>& out) const override;
  // Releases the object and answers eNotImplementedYet.
  virtual OdResult dropObject(OdRxObjectPtr object);

protected:
  OdDummyModelerGeometry() = default;
  ~OdDummyModelerGeometry() override = default;
  // Whether the word asks for the kept bytes: it names the kept form or none, and the kept
  // version or none.
  bool asksKeptForm(OdUInt32 word) const;

private:
  OdInt32 m_typeVersion = -1;
  std::string m_rawData;  // the body's bytes from the first byte of its header
};
typedef OdSmartPtr<OdDummyModelerGeometry> OdDummyModelerGeometryPtr;
