#pragma once
// The whole state of a part of the service as one text, to be kept and given back: numbers and
// texts in order, each text after its length, the whole headed by the part's format name. Read
// back in the same order; a text of another format, cut short or with bytes left over throws
// std::invalid_argument.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

class StateText
{
public:
  // A text to write, headed by format.
  static StateText Writing(std::string const& format);
  // The text of a snapshot to read, which must be headed by format.
  static StateText Reading(std::string text, std::string const& format);

  void put(uint32_t number);
  void put(std::string const& text);
  // Its count, then each key and value.
  void put(std::map<uint32_t, std::string> const& texts);
  void put(std::map<std::string, std::string> const& texts);
  uint32_t number();
  std::string text();
  std::map<uint32_t, std::string> numberedTexts();
  std::map<std::string, std::string> namedTexts();
  // What was written; or, after reading, checks that nothing is left over.
  std::string const& written() const { return content; }
  void finishReading() const;

private:
  explicit StateText(std::string text) : content(std::move(text)) {}

  std::string content;
  size_t read = 0;
};
