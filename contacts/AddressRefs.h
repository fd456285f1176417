#pragma once
// The names under which the address searches' signals and the General tab's slots carry the
// chosen home or office.
#include "objects/model/xcptref.h"
#include "officedata/contacts/Home.h"
#include "officedata/contacts/Office.h"

using HomeRef = xcptref<Home>;
using OfficeRef = xcptref<Office>;
