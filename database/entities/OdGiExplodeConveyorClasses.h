// OdGiExplodeConveyorClasses: the first base of the explode collector. The conveyor stage classes
// its vectorizer is made of must be registered before the vectorizer is made: when they are not,
// the graphics-interface module is loaded, and held to the root module's stop (so that later
// explodes find them), or without a root module while this object lives. Internal to database/.
#pragma once

class OdGiExplodeConveyorClasses
{
protected:
  OdGiExplodeConveyorClasses();
  ~OdGiExplodeConveyorClasses();
  OdGiExplodeConveyorClasses(const OdGiExplodeConveyorClasses&) = delete;
  OdGiExplodeConveyorClasses& operator=(const OdGiExplodeConveyorClasses&) = delete;

private:
  bool m_loaded = false;  // a load of this object's own, undone by its destructor
};
