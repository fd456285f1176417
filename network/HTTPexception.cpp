/*
 * Pairs an exception message with a status text held only as a pointer; a null message becomes
 * empty, a null code stays null.
 */
#include "network/HTTPexception.h"

#include "network/PConnection.h"

HTTPexception::HTTPexception() : errorCode(PConnection::k404notFound) {}

HTTPexception::HTTPexception(char const* errorCode, char const* message)
  : XException(message ? message : ""), errorCode(errorCode)
{
}

HTTPexception::HTTPexception(HTTPexception const& other) = default;

HTTPexception& HTTPexception::operator=(HTTPexception const& other) = default;

HTTPexception::~HTTPexception() = default;
