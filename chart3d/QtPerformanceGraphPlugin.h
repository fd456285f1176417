#pragma once
#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The form designer's entry for the chart container, in the widget group "Varsket Custom Widgets",
// under the one key "QtPerformanceGraph"; any other key gives a null answer. Only the designer
// loads it, through the library's exported ucm_instantiate; the program never does.
class QtPerformanceGraphPlugin : public QObject
{
public:
  QtPerformanceGraphPlugin();
  ~QtPerformanceGraphPlugin() override;

  virtual QStringList keys() const;
  // A new container owned by parent, or null for another key.
  virtual QWidget* create(QString const& key, QWidget* parent = nullptr, char const* name = nullptr);
  virtual QString group(QString const& key) const;
  // The 22 x 22 "PG" picture, for any key.
  virtual QIcon iconSet(QString const& key) const;
  virtual QString includeFile(QString const& key) const;
  virtual QString toolTip(QString const& key) const;
  virtual QString whatsThis(QString const& key) const;
  virtual bool isContainer(QString const& key) const;
};

extern "C" {
// A new plug-in, owned by the caller.
QObject* ucm_instantiate();
// The Qt build the plug-in was made with ("version=", "buildkey=" lines), for the loader to check.
char const* qt_ucm_query_verification_data();
}
