/*
 * Turns numbers, texts and maps into one byte string and back. Writing() and Reading() both deal
 * with the format name first, so afterwards `read` stands at the first value. The map functions
 * are built on those for single values, and number() and text() move `read` forward past what they
 * took. Values carry no type mark, so the reading calls must mirror the put() calls, with
 * finishReading() last.
 */
#include "services/StateText.h"

#include <stdexcept>
#include <utility>

StateText StateText::Writing(std::string const& format)
{
  StateText made{std::string()};
  made.put(format);
  return made;
}

StateText StateText::Reading(std::string text, std::string const& format)
{
  StateText made{std::move(text)};
  if (made.text() != format)
    throw std::invalid_argument("the kept state is not of the " + format);
  return made;
}

void StateText::put(uint32_t number)
{
  // Lowest byte first, whatever the machine's own order: 258 becomes the bytes 2, 1, 0, 0.
  for (int shift = 0; shift < 32; shift += 8)
    content += char((number >> shift) & 0xff);
}

void StateText::put(std::string const& text)
{
  put(uint32_t(text.size()));
  content += text;
}

void StateText::put(std::map<uint32_t, std::string> const& texts)
{
  put(uint32_t(texts.size()));
  for (auto const& [number, text] : texts) {
    put(number);
    put(text);
  }
}

void StateText::put(std::map<std::string, std::string> const& texts)
{
  put(uint32_t(texts.size()));
  for (auto const& [name, text] : texts) {
    put(name);
    put(text);
  }
}

std::map<uint32_t, std::string> StateText::numberedTexts()
{
  std::map<uint32_t, std::string> texts;
  for (uint32_t count = number(); count > 0; --count) {
    // The key needs a statement of its own: in texts[number()] = text() the right side would be
    // read first.
    uint32_t const key = number();
    texts[key] = text();
  }
  return texts;
}

std::map<std::string, std::string> StateText::namedTexts()
{
  std::map<std::string, std::string> texts;
  for (uint32_t count = number(); count > 0; --count) {
    std::string const key = text();
    texts[key] = text();
  }
  return texts;
}

uint32_t StateText::number()
{
  // `read` never passes the end, so this difference cannot wrap around.
  if (content.size() - read < 4)
    throw std::invalid_argument("the kept state is cut short");
  uint32_t number = 0;
  for (int shift = 0; shift < 32; shift += 8)
    number |= uint32_t(static_cast<unsigned char>(content[read++])) << shift;
  return number;
}

std::string StateText::text()
{
  uint32_t const length = number();
  if (content.size() - read < length)
    throw std::invalid_argument("the kept state is cut short");
  std::string taken = content.substr(read, length);
  read += length;
  return taken;
}

void StateText::finishReading() const
{
  if (read != content.size())
    throw std::invalid_argument("the kept state has more than its format holds");
}
