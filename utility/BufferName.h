#pragma once
// The utility library's Buffer named for a header that refers to it alone (Buffer.h defines it).
namespace tobrine
{
class Buffer;
}
using tobrine::Buffer;
