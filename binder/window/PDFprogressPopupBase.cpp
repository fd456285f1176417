/*
 * Lays out a pale yellow card of fixed size with a line for the page, a line for the bookmark and
 * a titled bar from 0 to 100. The two lines and the bar's value are only samples here;
 * PDFprogressPopup::startAnimation replaces them with those of a message.
 */
#include "binder/window/PDFprogressPopupBase.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Asked for by family; where the family is not installed, fontconfig's match for a serif face stands in.
QFont serifFont(int pointSize, bool italic)
{
  QFont font(QStringLiteral("Times New Roman"), pointSize, QFont::Bold, italic);
  font.setStyleHint(QFont::Serif);
  return font;
}

}  // namespace

PDFprogressPopupBase::PDFprogressPopupBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "PDFprogressPopupBase"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
  setSizePolicy(policy);
  // Equal limits fix the size, so neither the layout nor the resize at the end can change it.
  setMinimumSize(QSize(360, 180));
  setMaximumSize(QSize(360, 180));
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(255, 253, 219));
  setPalette(colours);
  // Makes the widget paint the Window colour set above even when it is shown inside another
  // widget.
  setAutoFillBackground(true);

  PDFprogressPopupBaseLayout = new QVBoxLayout(this);
  PDFprogressPopupBaseLayout->setObjectName(QStringLiteral("PDFprogressPopupBaseLayout"));
  PDFprogressPopupBaseLayout->setContentsMargins(11, 11, 11, 11);
  PDFprogressPopupBaseLayout->setSpacing(6);

  mRecognizedPage = new QLabel(this);
  mRecognizedPage->setObjectName(QStringLiteral("mRecognizedPage"));
  mRecognizedPage->setFont(serifFont(18, false));
  mRecognizedPage->setAlignment(Qt::AlignCenter);
  PDFprogressPopupBaseLayout->addWidget(mRecognizedPage);

  mBookmark = new QLabel(this);
  mBookmark->setObjectName(QStringLiteral("mBookmark"));
  mBookmark->setFont(serifFont(16, true));
  mBookmark->setAlignment(Qt::AlignCenter);
  PDFprogressPopupBaseLayout->addWidget(mBookmark);

  mCertaintyGroup = new QGroupBox(this);
  mCertaintyGroup->setObjectName(QStringLiteral("mCertaintyGroup"));
  auto* groupColumn = new QVBoxLayout(mCertaintyGroup);
  groupColumn->setContentsMargins(11, 11, 11, 11);
  groupColumn->setSpacing(6);
  // Created without a parent because the group box already has groupColumn as its layout;
  // addLayout hands it to that column.
  mCertaintyGroupLayout = new QHBoxLayout();
  mCertaintyGroupLayout->setObjectName(QStringLiteral("mCertaintyGroupLayout"));
  mCertaintyGroupLayout->setAlignment(Qt::AlignTop);
  groupColumn->addLayout(mCertaintyGroupLayout);
  mCertaintyMeter = new QProgressBar(mCertaintyGroup);
  mCertaintyMeter->setObjectName(QStringLiteral("mCertaintyMeter"));
  // PDFprogressPopup writes the certainty to the bar unscaled, so this range makes it a
  // percentage.
  mCertaintyMeter->setRange(0, 100);
  mCertaintyMeter->setValue(12);
  mCertaintyGroupLayout->addWidget(mCertaintyMeter);
  PDFprogressPopupBaseLayout->addWidget(mCertaintyGroup);

  languageChange();
  resize(QSize(360, 180).expandedTo(minimumSizeHint()));
}

PDFprogressPopupBase::~PDFprogressPopupBase() = default;

void PDFprogressPopupBase::languageChange()
{
  setWindowTitle(tr("Recognition Engine Progress ..."));
  // A later call puts the sample texts back over a page being shown, until the next
  // startAnimation.
  mRecognizedPage->setText(tr("Recognized Page 1 as"));
  mBookmark->setText(tr("W-2"));
  mCertaintyGroup->setTitle(tr("Certainty"));
}
