/*
 * Builds the box in code: the constructor lays a column of pictures beside the explanation and a
 * row of buttons below, lets languageChange fill in the words, then sizes the box and connects the
 * buttons. The visible texts are set in languageChange alone, so they can be set again without
 * building anything anew. The widgets are children of the box and the inner layouts end up below
 * its outer layout, so Qt deletes them all with the box.
 */
#include "documents/transfer/SelectPrintTargetDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* targetPicture(QWidget* parent, char const* name, char const* image)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(QtMIMEfactory::GetPixmap(QString::fromLatin1(image)));
  return label;
}

QPushButton* targetButton(QWidget* parent, char const* name, char const* icon)
{
  auto* const made = new QPushButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
  return made;
}

// Takes up spare width. The layout that receives the item owns and deletes it, so a new one is
// made for each gap.
QSpacerItem* targetHorizontalSpacer()
{
  return new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Takes up spare height. One above and one below the row of small pictures share what the logo
// leaves, which keeps that row in the middle.
QSpacerItem* targetVerticalSpacer()
{
  return new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

SelectPrintTargetDlgBase::SelectPrintTargetDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A null name, as SelectPrintTargetDlg passes it, falls back to the class's own name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("SelectPrintTargetDlgBase"));
  setModal(modal);

  SelectPrintTargetDlgBaseLayout = new QVBoxLayout(this);
  SelectPrintTargetDlgBaseLayout->setObjectName(QStringLiteral("SelectPrintTargetDlgBaseLayout"));
  SelectPrintTargetDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  SelectPrintTargetDlgBaseLayout->setSpacing(6);

  // Made without a parent, since the box can have only one layout of its own; addLayout below
  // gives this one its owner.
  layout6 = new QHBoxLayout();
  layout6->setObjectName(QStringLiteral("layout6"));
  layout6->setContentsMargins(0, 0, 0, 0);
  layout6->setSpacing(6);
  layout5 = new QVBoxLayout();
  layout5->setObjectName(QStringLiteral("layout5"));
  layout5->setContentsMargins(0, 0, 0, 0);
  layout5->setSpacing(6);
  textLabel1 = targetPicture(this, "textLabel1", "VerezizLogo.png");
  textLabel1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  textLabel1->setMaximumSize(80, 60);
  // The picture is stretched to the label, whose size is fixed and capped at 80 by 60: one of 200
  // by 100 would be drawn at 80 by 60, its proportions not kept.
  textLabel1->setScaledContents(true);
  layout5->addWidget(textLabel1);
  layout5->addItem(targetVerticalSpacer());
  layout4 = new QHBoxLayout();
  layout4->setObjectName(QStringLiteral("layout4"));
  layout4->setContentsMargins(0, 0, 0, 0);
  layout4->setSpacing(6);
  textLabel1_2 = targetPicture(this, "textLabel1_2", "report.png");
  layout4->addWidget(textLabel1_2);
  textLabel2_2 = targetPicture(this, "textLabel2_2", "next.png");
  layout4->addWidget(textLabel2_2);
  textLabel3 = targetPicture(this, "textLabel3", "folder.png");
  layout4->addWidget(textLabel3);
  layout5->addLayout(layout4);
  layout5->addItem(targetVerticalSpacer());
  layout6->addLayout(layout5);
  textLabel2 = new QLabel(this);
  textLabel2->setObjectName(QStringLiteral("textLabel2"));
  textLabel2->setWordWrap(true);
  textLabel2->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
  layout6->addWidget(textLabel2);
  SelectPrintTargetDlgBaseLayout->addLayout(layout6);

  layout5_2 = new QHBoxLayout();
  layout5_2->setObjectName(QStringLiteral("layout5_2"));
  layout5_2->setContentsMargins(0, 0, 0, 0);
  layout5_2->setSpacing(6);
  layout5_2->addItem(targetHorizontalSpacer());
  mOKbutton = targetButton(this, "mOKbutton", "ok.png");
  layout5_2->addWidget(mOKbutton);
  layout5_2->addItem(targetHorizontalSpacer());
  mCancelButton = targetButton(this, "mCancelButton", "cancel.png");
  layout5_2->addWidget(mCancelButton);
  layout5_2->addItem(targetHorizontalSpacer());
  mHelpButton = targetButton(this, "mHelpButton", "help.png");
  layout5_2->addWidget(mHelpButton);
  layout5_2->addItem(targetHorizontalSpacer());
  SelectPrintTargetDlgBaseLayout->addLayout(layout5_2);

  // Must come before the measuring below: without the explanation's text the wrapped height would
  // come out too small.
  languageChange();
  // The explanation wraps: its height follows from the designed width.
  int const wrappedHeight = SelectPrintTargetDlgBaseLayout->totalHeightForWidth(500);
  // The height is at least 238: a wrapped height of 200 gives 238, one of 300 stays 300. The
  // layout's own minimum can still raise either side.
  resize(QSize(500, std::max(238, wrappedHeight)).expandedTo(minimumSizeHint()));

  connect(mCancelButton, &QPushButton::clicked, this, &SelectPrintTargetDlgBase::reject);
  // accept is virtual, so a click on OK reaches the override of a derived dialog.
  connect(mOKbutton, &QPushButton::clicked, this, &SelectPrintTargetDlgBase::accept);
  connect(mHelpButton, &QPushButton::clicked, this, &SelectPrintTargetDlgBase::help);
}

SelectPrintTargetDlgBase::~SelectPrintTargetDlgBase() = default;

void SelectPrintTargetDlgBase::languageChange()
{
  setWindowTitle(tr("Select where the item should be stored ..."));
  OutsideText::ShowBuilt(textLabel2,
    tr("Vesk is receiving a scanned or printed document, but where this document should be stored is a mystery.  "
       "Please select a destination for this document.  You have two alternatives:\n\n\n<p>\n\n\n<ol>\n\n\n"
       "<li> Open a digital folder and make sure no items are selected.  The document will be stored in a new "
       "digital item named using today's date.\n\n\n<li> Open a digital folder and select an existing digital item "
       "with a .pdf extension.  The document will be appended to the existing digital item.\n\n\n</ol>\n\n\n"
       "Once you've selected a destination, press the OK button below.  Press the Cancel button to discard the "
       "document."));
  mOKbutton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
}

void SelectPrintTargetDlgBase::help()
{
  qWarning("SelectPrintTargetDlgBase::help(): Not implemented yet");
}
