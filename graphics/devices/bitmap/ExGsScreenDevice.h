// ExGsScreenDevice: completes a window device base for devices that draw into a window: it takes
// the window's context itself when none was given and gives it back when the device goes.
#pragma once
#include "graphics/devices/bitmap/ExGsWin32Device.h"
#include "runtime/OdError.h"

template <class T>
class ExGsScreenDevice : public T
{
public:
  ~ExGsScreenDevice() override { releaseOwnContext(); }
  bool isScreenDevice() const override { return true; }
  // OdError eNotInitializedYet without a context and without a window.
  void createContext() override
  {
    if (this->m_hWnd && !this->m_hDC) {
      this->m_hDC = OdGdi::GetDC(this->m_hWnd);
      m_bDCOwned = this->m_hDC != nullptr;
    }
    if (!this->m_hDC) throw OdError(eNotInitializedYet);
    this->m_colorDepth = this->dcColorDepth();
  }
  void deleteContext() override
  {
    T::deleteContext();
    releaseOwnContext();
  }

private:
  void releaseOwnContext()
  {
    if (!m_bDCOwned) return;
    OdGdi::ReleaseDC(this->m_hWnd, this->m_hDC);
    this->m_hDC = nullptr;
    m_bDCOwned = false;
  }
  bool m_bDCOwned = false;
};
