// Drawing passwords: the cache of passwords that worked in this run, the encryption service
// a reader turns a password into a key with, and the order in which a reader tries
// passwords for a protected file.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

struct OdDbPasswordParams;
class OdDbHostAppServices;

class OdPwdIterator : public OdRxObject
{
public:
  virtual bool done() const = 0;
  virtual void next() = 0;
  // Leaves the argument untouched at the end.
  virtual void get(OdString& password) const = 0;
};
typedef OdSmartPtr<OdPwdIterator> OdPwdIteratorPtr;

class OdPwdCache : public OdRxObject
{
public:
  virtual void add(const OdString& password) = 0;
  virtual OdPwdIteratorPtr newIterator() = 0;
};
typedef OdSmartPtr<OdPwdCache> OdPwdCachePtr;

// Passwords in the order added: no limit, no duplicate check, no removal. Iterators see the
// array itself, so a password added while iterating is visited too.
class OdPwdCacheImpl : public OdPwdCache
{
public:
  void add(const OdString& password) override { m_passwords.append(password); }
  OdPwdIteratorPtr newIterator() override;
  static OdPwdCachePtr createObject();

private:
  OdArray<OdString> m_passwords;
};

// Encryption of a protected drawing's data: a key derived from the password's UTF-16 bytes
// by MD5, then RC4 with the file's key length.
class OdCrypt : public OdRxObject
{
public:
  virtual bool initialize(const OdDbPasswordParams& params) = 0;
  virtual bool encryptBuffer(OdUInt8* buffer, OdUInt32 length) = 0;
  virtual bool decryptBuffer(OdUInt8* buffer, OdUInt32 length) = 0;
};
typedef OdSmartPtr<OdCrypt> OdCryptPtr;

// The platform's implementation.
OdCryptPtr odCreateCrypt();

// Tells whether a candidate password is the file's.
class OdDbPasswordCheck
{
public:
  virtual ~OdDbPasswordCheck();
  virtual bool isRight(const OdString& password) = 0;
};

// The password of a protected file: the given one alone when not empty (wrong: a pause of
// wrongDelayMs, then OdError 306); else the cached ones in order; else the host's answers
// until one is right, which is then cached. A host that answers false gives OdError 305.
OdString odDbObtainPassword(OdDbHostAppServices* services, const OdString& fileName, const OdString& given,
                            OdDbPasswordCheck& check, unsigned wrongDelayMs = 2000);
