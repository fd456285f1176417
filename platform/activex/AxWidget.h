#pragma once
#include "platform/activex/AxBase.h"

#include <QPointer>
#include <QWidget>

// A control in a widget: the control's view fills the widget.
class AxWidget : public QWidget, public AxBase
{
  Q_OBJECT

public:
  explicit AxWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  AxWidget(QString const& classId, QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~AxWidget() override;

  using AxBase::property;
  using AxBase::setProperty;

  QSize sizeHint() const override;
  // The control's view; null without one.
  QWidget* view() const { return mView; }

signals:
  void exception(int code, QString const& source, QString const& description, QString const& helpFile);

protected:
  void reportException(int code, QString const& source, QString const& description,
                       QString const& helpFile) override;
  void controlChanged() override;

private:
  // The control may delete its view itself when it goes.
  QPointer<QWidget> mView;
};
