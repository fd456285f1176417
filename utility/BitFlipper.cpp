#include "utility/BitFlipper.h"

BitFlipper::~BitFlipper()
{
  *flag = !*flag;
}
