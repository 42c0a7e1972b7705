// OdDbgReactorMsg and OdDbgReactorIOMsg: the outputs of the debug tracers. The first hands
// each trace line to the warning of the host application services, the second prints it
// through a command's user input and output. Both outputs are borrowed and set by the
// "setreactor" command before it attaches or detaches the tracer; a tracer that was never
// attached receives nothing, so a null output is never used.
#pragma once
#include "database/core/host/OdDbHostAppServices.h"
#include "runtime/edit/OdEdUserIO.h"

template <class T>
class OdDbgReactorMsg : public T
{
public:
  OdDbHostAppServices* m_services = nullptr;  // borrowed
  void traceMessage(const OdString& line) override
  {
    if (m_services) m_services->warningText(line);
  }
};

template <class T>
class OdDbgReactorIOMsg : public T
{
public:
  OdEdUserIO* m_io = nullptr;  // borrowed
  void traceMessage(const OdString& line) override
  {
    if (m_io) m_io->putString(line);
  }
};
