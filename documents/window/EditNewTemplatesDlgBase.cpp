/*
 * Builds the frame, the button row and the connections of a template dialog, and leaves both the
 * frame's content and the button actions to a subclass. The constructor creates the widgets first,
 * then sets their texts, then the size.
 */
#include "documents/window/EditNewTemplatesDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/FormButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

EditNewTemplatesDlgBase::EditNewTemplatesDlgBase(QWidget* parent, char const* name, bool modal,
                                                 Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "EditNewTemplatesDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  EditNewTemplatesDlgBaseLayout = new QVBoxLayout(this);
  EditNewTemplatesDlgBaseLayout->setObjectName(QStringLiteral("EditNewTemplatesDlgBaseLayout"));
  EditNewTemplatesDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  EditNewTemplatesDlgBaseLayout->setSpacing(6);

  // Only the empty frame is made here; a subclass installs its own layout in it.
  mFrame = new QFrame(this);
  mFrame->setObjectName(QStringLiteral("mFrame"));
  mFrame->setFrameShape(QFrame::StyledPanel);
  mFrame->setFrameShadow(QFrame::Plain);
  EditNewTemplatesDlgBaseLayout->addWidget(mFrame);

  // Created without a parent: addLayout below hands the row to the outer layout, which then owns
  // it.
  Layout3 = new QHBoxLayout();
  Layout3->setObjectName(QStringLiteral("Layout3"));
  Layout3->setContentsMargins(0, 0, 0, 0);
  Layout3->setSpacing(6);
  // The expanding spacer takes up the spare width and keeps the buttons at the right edge.
  Layout3->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = addFormButton(this, Layout3, "mOKButton", "ok.png");
  mOKButton->setAutoDefault(true);
  mOKButton->setDefault(true);
  mHelpButton = addFormButton(this, Layout3, "mHelpButton", "help.png");
  EditNewTemplatesDlgBaseLayout->addLayout(Layout3);

  // Needs both buttons to exist, and comes before the resize because the minimum size depends on
  // their texts.
  languageChange();
  resize(QSize(656, 415).expandedTo(minimumSizeHint()));

  // The slots are virtual, so connecting the base's member functions still reaches a subclass's
  // override.
  connect(mOKButton, &QPushButton::clicked, this, &EditNewTemplatesDlgBase::onOKButtonClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &EditNewTemplatesDlgBase::onHelpButtonClicked);
}

EditNewTemplatesDlgBase::~EditNewTemplatesDlgBase() = default;

void EditNewTemplatesDlgBase::onOKClicked()
{
}

void EditNewTemplatesDlgBase::onHelpClicked()
{
}

// Does nothing by itself: unless a subclass overrides it, pressing OK leaves the dialog open.
void EditNewTemplatesDlgBase::onOKButtonClicked()
{
}

void EditNewTemplatesDlgBase::onHelpButtonClicked()
{
}

void EditNewTemplatesDlgBase::languageChange()
{
  // Another call sets this title again, over any caption given after construction.
  setWindowTitle(tr("New Templates"));
  // The "&" makes the next letter the shortcut: Alt+O here and Alt+H for help.
  mOKButton->setText(tr("&OK"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
