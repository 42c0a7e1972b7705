// OdDbBlockBoxWalk: while one lives on this thread (the newest of nested ones counts: each keeps
// its own), the box a block reference measures of its block from a fresh start (not inside the
// measure of another block's contents) is kept by block, so that the references met in one walk
// over a block's entities measure each block they insert once: a fresh measure of the same block
// in the same walk gives the same box, and the walk changes nothing.
#pragma once

// The boxes of the blocks measured from a fresh start while a walk lives.
struct OdDbFreshBlockBoxes;

class OdDbBlockBoxWalk
{
public:
  OdDbBlockBoxWalk();
  ~OdDbBlockBoxWalk();
  OdDbBlockBoxWalk(const OdDbBlockBoxWalk&) = delete;
  OdDbBlockBoxWalk& operator=(const OdDbBlockBoxWalk&) = delete;

private:
  OdDbFreshBlockBoxes* m_outer;
  OdDbFreshBlockBoxes* m_boxes;
};
