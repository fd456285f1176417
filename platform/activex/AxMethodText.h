#pragma once
#include <QByteArray>
#include <QVariantList>

// A method text taken apart: the name, the normalised signature and how many values it takes, or
// the values written in the text ("Name(5, -90)", "Name(\"text\", 0)") with an empty signature.
struct AxMethodText
{
  QByteArray name;
  QByteArray signature;
  int arity = 0;
  QVariantList literals;
  bool valid = false;

  static AxMethodText Parse(char const* text);
  // Whether a control's method declared as declaredSignature ("Name(type,type)") is the one called.
  bool calls(char const* declaredSignature) const;
};
