#pragma once
// The form of the PDF document wrapper: the control's host widget alone in a box layout.
#include "utility/XObject.h"

#include <QWidget>

class AxWidget;
class QVBoxLayout;

class PDFcreatorBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  PDFcreatorBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~PDFcreatorBase() override;

  AxWidget* mPDFview;

protected:
  QVBoxLayout* PDFcreatorBaseLayout;

protected slots:
  virtual void languageChange();
};
