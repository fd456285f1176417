// Filling text templates from an object's children and values.
//
// The template is read once, left to right, and every token is replaced as it is met; what a
// token is replaced with is never read again, so a value cannot pull in further data nor make
// the filling loop.
#include "objects/model/SmartObject.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "utility/Stringer.h"

#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view kValueToken = "#SmartValue:";
constexpr std::string_view kHTMLvalueToken = "#SmartHTMLvalue:";

// The values of the child tokens. The first child of a name gives the value of its token.
class ChildTokens
{
public:
  bool has(std::string const& name) const { return byName.count(name) != 0; }

  void add(std::string name, std::string value)
  {
    if (name.find('#') != std::string::npos)
      withHash.emplace_back("#" + name + "#", value);
    byName.emplace(std::move(name), std::move(value));
  }

  // The child token that begins at text[at], if any: its length, with its value in value.
  size_t match(std::string_view text, size_t at, std::string const*& value) const
  {
    // A name that holds "#" cannot be told by the next "#"; such names are rare.
    for (auto const& [token, tokenValue] : withHash) {
      if (text.substr(at, token.size()) == token) {
        value = &tokenValue;
        return token.size();
      }
    }
    size_t const closing = text.find('#', at + 1);
    if (closing == std::string_view::npos)
      return 0;
    auto const found = byName.find(std::string(text.substr(at + 1, closing - at - 1)));
    if (found == byName.end())
      return 0;
    value = &found->second;
    return closing - at + 1;
  }

private:
  std::unordered_map<std::string, std::string> byName;
  std::vector<std::pair<std::string, std::string>> withHash;
};

} // namespace

void SmartObject::replaceTokens(XString& text) const
{
  std::string const source(text.getConst(), text.getLength());
  if (source.find('#') == std::string::npos)
    return;
  ChildTokens children;
  struct Step
  {
    SmartObject const* self;
    ChildTokens* tokens;
  } const step{this, &children};
  iterateChildren(
      [](char const* name, xcptref<SmartObject> child, void const* data) {
        auto const* walk = static_cast<Step const*>(data);
        walk->self->replaceToken(name, child, walk->tokens);
      },
      &step);

  std::string filled;
  size_t at = 0;
  try {
    while (at < source.size()) {
      size_t const hash = source.find('#', at);
      if (hash == std::string::npos) {
        filled.append(source, at);
        break;
      }
      filled.append(source, at, hash - at);
      at = hash;
      std::string_view const rest = std::string_view(source).substr(at);
      bool const html = rest.starts_with(kHTMLvalueToken);
      std::string const* childValue = nullptr;
      if (size_t const length = children.match(source, at, childValue)) {
        filled += *childValue;
        at += length;
      } else if (html || rest.starts_with(kValueToken)) {
        XString whole;
        XString path;
        Stringer::ParseAttributeValueToken(source.c_str() + at, whole, path);
        XString value;
        try {
          value = getXString(path, "");
        } catch (std::exception const&) {
          value.empty();
        }
        if (html)
          Stringer::MakeHTMLsafe(value);
        filled += value.getConst();
        at += whole.getLength();
      } else {
        filled += '#';
        ++at;
      }
    }
  } catch (...) {
    // What was filled before the bad token stays, the rest as it was.
    filled.append(source, at);
    text = filled.c_str();
    throw;
  }
  text = filled.c_str();
}

// The walk's step: notes the value of child as the value of the token of name.
void SmartObject::replaceToken(char const* name, xcptref<SmartObject> child, void const* tokens) const
{
  auto& values = *static_cast<ChildTokens*>(const_cast<void*>(tokens));
  if (values.has(name))
    return;
  SmartData value;
  try {
    child->get(nullptr, value);
  } catch (SmartException const&) {
    value = SmartData();
  }
  values.add(name, value.getString());
}
