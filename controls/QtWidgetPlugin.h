#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The table by which a form designer offers eleven of this library's controls in the widget group
// "Varsket Custom Widgets": their keys, how each is made, its picture, header, tool tip and
// description. Keys are compared exactly, letter case included; any other key gives a null answer.
// The running program never loads it.
class QtWidgetPlugin : public QObject
{
public:
  QtWidgetPlugin();
  ~QtWidgetPlugin() override;

  virtual QStringList keys() const;
  // A new control owned by `parent`, or null for an unknown key.
  virtual QWidget* create(QString const& key, QWidget* parent = nullptr, char const* name = nullptr);
  virtual QString group(QString const& key) const;
  virtual QIcon iconSet(QString const& key) const;
  virtual QString includeFile(QString const& key) const;
  virtual QString toolTip(QString const& key) const;
  virtual QString whatsThis(QString const& key) const;
  virtual bool isContainer(QString const& key) const;
};
