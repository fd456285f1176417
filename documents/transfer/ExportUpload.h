#pragma once
// The requests whose body is an object's export text: the object's own, or that of a transient
// string value holding a text (the value is removed again, whatever the outcome). The query is
// sent by PUT and the answer must be "200 OK"; every failure throws an XException.
#include "objects/model/xcptref.h"

class SmartObject;
class VeskserverComm;

class ExportUpload
{
public:
  static void Send(VeskserverComm& session, char const* query, xcptref<SmartObject> const& object);
  static void SendText(VeskserverComm& session, char const* query, char const* text);
};
