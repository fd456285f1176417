#pragma once
#include <QMetaType>

// The automation interface of a control's object as the container hands it out in a value place.
// Nothing is reached through it here: it only gives the method texts that name it a type.
struct IDispatch
{
};

Q_DECLARE_METATYPE(IDispatch*)
Q_DECLARE_METATYPE(IDispatch**)
