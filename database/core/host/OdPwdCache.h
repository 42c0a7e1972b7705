// Drawing passwords: the cache of passwords that worked in this run, the lookup of the
// encryption service a reader turns a password into a key with, the check of a candidate,
// and the order in which a reader tries passwords for a protected file.
#pragma once
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"
#include "runtime/crypt/OdCrypt.h"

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

// The encryption service the readers decrypt with: the class registered under "OdCrypt" in
// the service dictionary, made through that class. OdError eHostAppCannotDecryptData when no such service is
// registered, it is no class, or what it makes is no OdCrypt.
OdCryptPtr odDbCryptService();
// The parameters the service reads, from a drawing's security parameters.
OdCryptParams odDbCryptParams(const OdDbPasswordParams& params);

// Tells whether a candidate password is the file's.
class OdDbPasswordCheck
{
public:
  virtual ~OdDbPasswordCheck();
  virtual bool isRight(const OdString& password) = 0;
};

// The check of a protected DWG file: a candidate is right when the 16-byte check block of
// the file, decrypted with the key of the candidate, equals the 16-byte known text. A
// service that refuses the parameters raises OdError eHostAppCannotDecryptData.
class OdDbCryptPasswordCheck : public OdDbPasswordCheck
{
public:
  OdDbCryptPasswordCheck(OdCrypt* crypt, const OdDbPasswordParams& params, const OdUInt8 (&checkBlock)[16],
                         const OdUInt8 (&knownText)[16]);
  bool isRight(const OdString& password) override;

private:
  OdCryptPtr m_crypt;
  OdCryptParams m_params;
  OdUInt8 m_checkBlock[16];
  OdUInt8 m_knownText[16];
};

// The password of a protected file: the given one alone when not empty (wrong: a pause of
// wrongDelayMs, then OdError eThePasswordIsIncorrect); else the cached ones in order; else the host's answers
// until one is right, which is then cached. A host that answers false at once gives OdError
// eDwgFileIsEncrypted; one that stops answering after wrong answers eThePasswordIsIncorrect.
OdString odDbObtainPassword(OdDbHostAppServices* services, const OdString& fileName, const OdString& given,
                            OdDbPasswordCheck& check, unsigned wrongDelayMs = 2000);
