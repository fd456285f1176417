#pragma once
// Enigma: RC5 encryption of buffers, the cipher of the member's encrypted documents.
//
// Byte layout of a cipher text, fixed for good (every member's client of a firm reads what the
// others wrote):
//
//   IV || C1 || C2 || ... || Cn
//
//   IV   8 bytes, new for every encryption, from a cryptographic random generator
//   Ci   RC5-32/12/b (RC5.h) of (Pi xor C(i-1)), with C0 = IV (cipher block chaining)
//   P    the plain bytes followed by k bytes of the value k, 1 <= k <= 8, so that its length is
//        a multiple of 8 (PKCS#7 padding); P1 is its first 8 bytes, P2 the next 8 and so on
//
// A plain text of L bytes therefore gives 16 + 8 * floor(L / 8) bytes. Nothing in the layout
// authenticates the text: a wrong key shows only as padding that does not verify (for about 255
// keys in 256), so callers that must refuse every wrong key add a check of their own.
#include "utility/Buffer.h"

class Enigma
{
public:
  Enigma() = delete;

  // cipher becomes the cipher text of plain under the key (plain and cipher may be one buffer).
  // Throws XException when no random IV can be had, when the text is too long for a buffer, or
  // for a key longer than 255 bytes.
  static void EncryptUsingRC5(Buffer const& plain, Buffer& cipher, unsigned char const* key,
                              unsigned long keyLength);
  // plain becomes the plain text of cipher under the key (they may be one buffer). False, with
  // plain empty, when cipher is shorter than two blocks, not a whole number of blocks, or its
  // padding does not verify. Throws XException for a key longer than 255 bytes.
  static bool DecryptUsingRC5(Buffer const& cipher, Buffer& plain, unsigned char const* key,
                              unsigned long keyLength);
};
