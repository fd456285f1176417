#pragma once
// The Qt warnings that a call prints, for the tests of the forms' bare slots.
#include <QString>
#include <QStringList>
#include <QtGlobal>

inline QStringList*& warningSink()
{
  static QStringList* sink = nullptr;
  return sink;
}

template <typename Call>
QStringList warningsOf(Call const& call)
{
  QStringList lines;
  warningSink() = &lines;
  QtMessageHandler const previous =
    qInstallMessageHandler([](QtMsgType type, QMessageLogContext const&, QString const& text) {
      if (type == QtWarningMsg)
        warningSink()->append(text);
    });
  call();
  qInstallMessageHandler(previous);
  warningSink() = nullptr;
  return lines;
}
