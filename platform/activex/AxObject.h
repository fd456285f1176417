#pragma once
#include "platform/activex/AxBase.h"

#include <QObject>

struct IDispatch;

// A control, or an object of a control, without a window.
class AxObject : public QObject, public AxBase
{
  Q_OBJECT

public:
  explicit AxObject(QObject* parent = nullptr);
  AxObject(QString const& classId, QObject* parent);
  // An object that a control handed out.
  AxObject(std::shared_ptr<AxControl> control, QObject* parent);
  // The object a control handed out in a value place (an event's "IDispatch*"); without a control
  // for a pointer no control gave.
  AxObject(IDispatch* dispatch, QObject* parent);
  ~AxObject() override;

  using AxBase::property;
  using AxBase::setProperty;

signals:
  void exception(int code, QString const& source, QString const& description, QString const& helpFile);
  // An event of the control, by its normalised signature ("Click(IDispatch*,bool&)"); a receiver
  // connected directly may set the values passed by reference.
  void signal(QString const& signature, QVariantList& values);

protected:
  void reportEvent(QString const& signature, QVariantList& values) override;
  // Connecting to signal makes the container hear its control's events.
  void connectNotify(QMetaMethod const& signal) override;
  void reportException(int code, QString const& source, QString const& description,
                       QString const& helpFile) override;
};
