#include "platform/activex/AxWidget.h"

#include "platform/activex/AxControl.h"
#include "platform/activex/IDispatch.h"

#include <QVBoxLayout>

AxWidget::AxWidget(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), AxBase(this)
{
  qRegisterMetaType<IDispatch*>("IDispatch*");
  qRegisterMetaType<IDispatch**>("IDispatch**");
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

AxWidget::AxWidget(QString const& classId, QWidget* parent, Qt::WindowFlags flags) : AxWidget(parent, flags)
{
  setControl(classId);
}

AxWidget::~AxWidget()
{
  // The view belongs to the control's work and goes before it.
  delete mView.data();
}

QSize AxWidget::sizeHint() const
{
  return mView ? mView->sizeHint() : QSize(100, 100);
}

void AxWidget::reportException(int code, QString const& source, QString const& description, QString const& helpFile)
{
  emit exception(code, source, description, helpFile);
}

void AxWidget::controlChanged()
{
  delete mView.data();
  mView = heldControl() ? heldControl()->createView(this) : nullptr;
  if (mView) {
    layout()->addWidget(mView);
    mView->setVisible(true);
  }
}
