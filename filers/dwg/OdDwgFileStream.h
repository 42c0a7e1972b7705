// DWG file streams: bit streams bound to the controller of a file loader or writer, whose
// object references are handle references resolved in the drawing; the split streams send
// references to a handle stream of their own (R2000 and later records) and, from the 2007
// format on, texts to a string stream.
#pragma once
#include "filers/dwg/OdDwgR21Stream.h"
#include "runtime/OdStaticRxObject.h"

class OdDbFilerController;

class OdDwgFileStream : public OdDwgStream
{
public:
  KIT_RX_DECLARE(OdDwgFileStream);
  OdDwgFileStream();
  ~OdDwgFileStream() override;

  FilerType filerKind() const override { return kFileFiler; }
  // Database, file version and maintenance release come from the controller (not owned).
  OdDbFilerController* controller() const override { return m_pController; }
  void setController(OdDbFilerController* controller) override { m_pController = controller; }

  virtual void openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller);
  virtual void openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller);
  virtual void openForWrite(OdBinaryData& bytes, OdDbFilerController* controller);
  // Finds the string stream of a record after its object type; nothing here.
  virtual void locateStringStream() {}
  // Object types as bit-shorts.
  virtual OdUInt16 readObjectType();
  virtual void writeObjectType(OdUInt16 type);
  // The null id for handle 0, else the drawing's id of the handle (none is made).
  virtual void handleToId(OdDbObjectId& id, OdUInt64 handle);

  // A handle reference taken as an absolute handle whatever its code; the kind is code & 3.
  void readHandleRef(OdDbObjectId& id, OdInt32& kind) override;
  // The ownership and hard-pointer readers register the reference with the controller.
  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
  OdDbObjectId readHardPointerId() override;
  OdDbObjectId readSoftPointerId() override;

protected:
  OdDbObjectId readRegistered();
  OdDbFilerController* m_pController = nullptr;
};

class OdDwgFileSplitStream : public OdDwgFileStream
{
public:
  KIT_RX_DECLARE(OdDwgFileSplitStream);
  OdDwgFileSplitStream();
  // Trims and detaches a data buffer still bound for writing.
  ~OdDwgFileSplitStream() override;

  // Reading binds the handle stream to the same record when references are separate.
  void openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller) override;
  void openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller) override;
  // References inline.
  void openForWrite(OdBinaryData& bytes, OdDbFilerController* controller) override;
  // References to the handle stream over its own buffer.
  void openSplitForWrite(OdBinaryData& data, OdBinaryData& handles, OdDbFilerController* controller);
  // Leaves an RL 0 at the position, patched with the data size when the record ends.
  void writeSizePlaceholder();
  void useHandleStream(bool separate);
  bool usesHandleStream() const { return m_pTarget != this; }
  // Reading: an RL with the data size in bits (the handle start) at the position; the data
  // ends there and the handle stream starts there. Nothing when references are inline.
  void locateStringStream() override;

  // Positions of the data, string (-1 without one) and handle streams.
  virtual void streamPositions(OdUInt64& data, OdInt64& strings, OdUInt64& handles) const;
  virtual void seekStreams(OdUInt64 data, OdInt64 strings, OdUInt64 handles);
  // The same through the filer's interface.
  ReadPositions readPositions() const override
  {
    ReadPositions at;
    streamPositions(at.data, at.strings, at.references);
    return at;
  }
  void restoreReadPositions(const ReadPositions& at) override { seekStreams(at.data, at.strings, at.references); }
  virtual OdDwgR21Stream* stringStream() { return nullptr; }

  // The object filed now; relative references count from its handle.
  void setCurrentObject(const OdDbObjectId& id) { m_currentObject = id; }
  const OdDbObjectId& currentObject() const { return m_currentObject; }
  OdUInt64 handleStart() const { return m_nHandleStart; }
  void setHandleStart(OdUInt64 bits) { m_nHandleStart = bits; }
  OdDwgFileStream& handleStream() { return m_handles; }

  // Codes 2 to 5 absolute, 6 / 8 the current object's handle + / - 1, 10 / 12 + / - the
  // value read; other codes throw OdError eDwgFileNeedsRecovery. Ownership references give an
  // owner to stubs that have none.
  void readHandleRef(OdDbObjectId& id, OdInt32& kind) override;
  // Ownership and hard pointers are registered with the controller (ownership as kind 3).
  OdDbObjectId readSoftOwnershipId() override;
  OdDbObjectId readHardOwnershipId() override;
  OdDbObjectId readHardPointerId() override;
  OdDbObjectId readSoftPointerId() override;
  // Codes 2, 3, 4 and 5 into the reference target. An erased owned object is written as the
  // null reference; a live one is registered so that the writer writes it too.
  void writeSoftOwnershipId(const OdDbObjectId& id) override;
  void writeHardOwnershipId(const OdDbObjectId& id) override;
  void writeSoftPointerId(const OdDbObjectId& id) override;
  void writeHardPointerId(const OdDbObjectId& id) override;
  // The link between consecutive entities: the relative form of target against reference.
  void writeRelativeReference(const OdDbObjectId& reference, const OdDbObjectId& target);
  // The next soft pointer written is the record's owner, in the relative form against the
  // current object (the form the original program gives the owners of associative objects).
  void setOwnerRelative(bool relative) { m_ownerRelative = relative; }

  // Writing with a handle stream: joins strings (2007 and later), patches the size (or keeps
  // it as the handle start), appends the handle bits and releases all buffers; the record's
  // length in bytes. Otherwise as the plain stream.
  OdUInt32 releaseBuffer() override;

protected:
  // The step of the 2007 and later records before the size: the strings and their trailer.
  virtual void appendStrings() {}
  // Whether the size is patched into the placeholder (else kept as the handle start).
  virtual bool patchesSize() const { return true; }
  void writeOwnership(const OdDbObjectId& id, OdUInt8 code);
  OdDbObjectId readRegisteredAs(ReferenceType kind);
  void bindHandlesForRead();

  OdDwgFileStream* m_pTarget;
  OdUInt64 m_nPlaceholder = 0;
  OdUInt64 m_nHandleStart = 0;
  OdDbObjectId m_currentObject;
  bool m_ownerRelative = false;
  OdStaticRxObject<OdDwgFileStream> m_handles;
  const OdBinaryData* m_pRecordBytes = nullptr;
  OdUInt64 m_nRecordBits = 0;
};

class OdDwgR21FileSplitStream : public OdDwgFileSplitStream
{
public:
  KIT_RX_DECLARE(OdDwgR21FileSplitStream);
  OdDwgR21FileSplitStream();
  ~OdDwgR21FileSplitStream() override;

  OdString readString() override { return m_strings.readString(); }
  void writeString(const OdString& value) override { m_strings.writeString(value); }
  // Data, handle and string streams over the one record.
  void openForReadBytes(const OdBinaryData& bytes, OdDbFilerController* controller) override;
  void openForRead(const OdDwgBitBuffer& record, OdDbFilerController* controller) override;
  void openSplitForWrite(OdBinaryData& data, OdBinaryData& handles, OdBinaryData& strings,
                         OdDbFilerController* controller);
  // The RL handle start, then the string stream from the trailer that ends there.
  void locateStringStream() override;
  void streamPositions(OdUInt64& data, OdInt64& strings, OdUInt64& handles) const override;
  void seekStreams(OdUInt64 data, OdInt64 strings, OdUInt64 handles) override;
  OdDwgR21Stream* stringStream() override { return &m_strings; }

protected:
  void appendStrings() override;
  // The trailer ending at the handle start: string stream end and data end.
  void findStrings();
  OdStaticRxObject<OdDwgR21Stream> m_strings;
};

class OdDwgR24FileSplitStream : public OdDwgR21FileSplitStream
{
public:
  KIT_RX_DECLARE(OdDwgR24FileSplitStream);
  OdDwgR24FileSplitStream();
  ~OdDwgR24FileSplitStream() override;

  // Two bits, then a byte (0..255), a byte plus 0x1F0, or a raw short.
  OdUInt16 readObjectType() override;
  void writeObjectType(OdUInt16 type) override;
  // The trailer ends at the handle start the loader set; no size is read.
  void locateStringStream() override;

protected:
  bool patchesSize() const override { return false; }
};
