#pragma once
#include <QEvent>
#include <QMap>
#include <QString>
#include <QStringList>

// A set of named texts (attributes and values) that a worker hands to a window under an event number
// of its choice, for example 1025 with "NumProjects" and "ProjectID" after a project was started.
// The poster fills the event completely before posting it and keeps no copy: the shared strings are
// not meant to be touched by two threads.
class QtAVevent : public QEvent
{
public:
  explicit QtAVevent(int eventNumber);
  // A copy shares its attributes with the source until either changes them.
  QtAVevent(QtAVevent const& other);
  QtAVevent& operator=(QtAVevent const& other);
  ~QtAVevent() override;
  QtAVevent* clone() const override;

  // Names and values are UTF-8; a null pointer gives a null string. A name set again keeps one
  // attribute with the last value. Names are compared exactly, letter case included.
  void setAttributeValue(char const* name, char const* value);
  // The value, or a null string when the name is absent.
  QString getValueFor(char const* name) const;
  // Whether the name is present, also with a null or empty value.
  bool hasAttribute(char const* name) const;
  int getCount() const;
  // The names in ascending order (by UTF-16 code units: upper-case before lower-case initials).
  QStringList getKeyList() const;

private:
  QMap<QString, QString> m_attributes;
};
