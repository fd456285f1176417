#pragma once
// The form of the recognition progress popup: the recognised page, its bookmark in large italic type
// and a certainty bar.
#include "utility/XObject.h"

#include <QWidget>

class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QVBoxLayout;

class PDFprogressPopupBase : public QWidget, public XObject
{
  Q_OBJECT

public:
  PDFprogressPopupBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~PDFprogressPopupBase() override;

  QLabel* mRecognizedPage;
  QLabel* mBookmark;
  QGroupBox* mCertaintyGroup;
  QProgressBar* mCertaintyMeter;

protected:
  QVBoxLayout* PDFprogressPopupBaseLayout;
  QHBoxLayout* mCertaintyGroupLayout;

protected slots:
  virtual void languageChange();
};
