/*
 * Fills the whole widget with the host of the PDF control: the constructor installs the control
 * class, creates the host, names the control by its class id and lets the host take the spare
 * height.
 */
#include "binder/window/PDFcreatorBase.h"

#include "platform/activex/AxWidget.h"
#include "platform/pdfcontrol/PdfControlClass.h"

#include <QVBoxLayout>

PDFcreatorBase::PDFcreatorBase(QWidget* parent, char const* name, Qt::WindowFlags flags) : QWidget(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "PDFcreatorBase"));
  PDFcreatorBaseLayout = new QVBoxLayout(this);
  PDFcreatorBaseLayout->setObjectName(QStringLiteral("PDFcreatorBaseLayout"));
  PDFcreatorBaseLayout->setContentsMargins(0, 0, 0, 0);
  PDFcreatorBaseLayout->setSpacing(0);

  PdfControlClass::Install();
  mPDFview = new AxWidget(this);
  mPDFview->setObjectName(QStringLiteral("mPDFview"));
  mPDFview->setControl(QString::fromLatin1(PdfControlClass::kClassId));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  policy.setHorizontalStretch(0);
  policy.setVerticalStretch(0);
  policy.setHeightForWidth(mPDFview->sizePolicy().hasHeightForWidth());
  mPDFview->setSizePolicy(policy);
  mPDFview->setProperty("FitToParent", 1);
  PDFcreatorBaseLayout->addWidget(mPDFview);
  // mPDFview has to exist by now, since languageChange uses it.
  languageChange();
  resize(QSize(324, 199).expandedTo(minimumSizeHint()));
}

PDFcreatorBase::~PDFcreatorBase() = default;

void PDFcreatorBase::languageChange()
{
  setWindowTitle(tr("PDFcreatorBase"));
  // tr returns its argument when it finds no translation, so the host is then given the same class
  // id as in the constructor.
  mPDFview->setControl(tr(PdfControlClass::kClassId));
}
