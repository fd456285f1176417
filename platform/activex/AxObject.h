#pragma once
#include "platform/activex/AxBase.h"

#include <QObject>

// A control, or an object of a control, without a window.
class AxObject : public QObject, public AxBase
{
  Q_OBJECT

public:
  explicit AxObject(QObject* parent = nullptr);
  AxObject(QString const& classId, QObject* parent);
  // An object that a control handed out.
  AxObject(std::shared_ptr<AxControl> control, QObject* parent);
  ~AxObject() override;

  using AxBase::property;
  using AxBase::setProperty;

signals:
  void exception(int code, QString const& source, QString const& description, QString const& helpFile);

protected:
  void reportException(int code, QString const& source, QString const& description,
                       QString const& helpFile) override;
};
