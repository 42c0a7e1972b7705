// OdList: the kit's list template. Elements are held by value in insertion order and keep their
// addresses while they stay in the list; the list destroys every element when it goes.
#pragma once
#include <list>
#include <stdexcept>

template <class T>
class OdList : public std::list<T>
{
public:
  using std::list<T>::list;

  // Appending checks the size first: a list that cannot grow raises the standard length error.
  void push_back(const T& value)
  {
    checkGrowth();
    std::list<T>::push_back(value);
  }
  void push_back(T&& value)
  {
    checkGrowth();
    std::list<T>::push_back(static_cast<T&&>(value));
  }
  template <class... Args>
  T& emplace_back(Args&&... args)
  {
    checkGrowth();
    return std::list<T>::emplace_back(static_cast<Args&&>(args)...);
  }

private:
  void checkGrowth() const
  {
    if (this->size() >= this->max_size()) throw std::length_error("list<T> too long");
  }
};
