#pragma once

// Inverts a flag for the life of a block, and inverts it back however the block is left.
class BitFlipper
{
public:
  explicit BitFlipper(bool& flag) : flag(&flag) { *this->flag = !*this->flag; }
  virtual ~BitFlipper();
  BitFlipper(BitFlipper const&) = delete;
  BitFlipper& operator=(BitFlipper const&) = delete;

private:
  bool* flag;
};
