#pragma once
// Lets the resident images of stored objects go ahead of the object cache's own trimming, for
// work filed on disk that the process takes up much later, if at all: a queue of any length then
// costs no memory meanwhile. An image that a transaction holds stays; a dropped one loads again
// when it is used.
#include "objects/model/xcptref.h"

#include <span>

class SmartObject;

class SmartImages
{
public:
  // Drops the images of the stored objects, with those of their values (the objects that only
  // they hold); their handles live on.
  static void Drop(std::span<xcptref<SmartObject> const> objects);
};
