#pragma once
// qpdf's Buffer at work, in a file of its own (the utility library's Buffer is another class of the
// same name).
#include <string>

// The bytes given, made into a qpdf Buffer, copied, assigned, moved and read back.
std::string QpdfBufferRoundTrip(std::string const& bytes);
